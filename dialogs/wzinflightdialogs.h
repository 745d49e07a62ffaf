#ifndef WZ_DIALOGS_WZINFLIGHTDIALOGS_H
#define WZ_DIALOGS_WZINFLIGHTDIALOGS_H

#include "sim/wzinflightdialogmaker.h"

// The dialogs that a simulation creates with itself, as this folder builds them; the
// program registers Make with WzInFlightDialogMaker::maker at start-up.
class WzInFlightDialogs : public WzInFlightDialogMaker {
public:
    static WzInFlightDialogMaker *Make(void);  // a new maker, the caller owning it

    WzLoadingDialog *MakeLoadingDialog(WzWorld *world) const override;                               // an aircraft chooser in its refuel and rearm form
    WzGuiInFlightDialog *MakeAutoPilotDialog(WzSimulation *sim, AUTOPILOTMENU kind) const override;  // made, then Make with sim; null for another kind
    WzContinueQuestion *MakeContinueDialog(void) const override;                                     // the end-of-flight question
    WzRadioCommCommandDialog *MakeRadioCommCommandDialog(WzSimulation *sim) const override;          // made, then Make with sim
    WzGuiInFlightDialog *MakeRadioCommToFormationDialog(WzSimulation *sim) const override;           // made, then Make with sim
    WzReplayDialogBase *MakeReplayDialog(WzSimulation *sim, KXBOOL editForm) const override;         // a WzReplayDialog in that form
    WzStationaryDialog *MakeStationaryDialog(WzSimulation *sim) const override;                      // each made, then built for sim
    WzVehicleChangeDialog *MakeVehicleChangeDialog(WzSimulation *sim) const override;
    WzChatDialog *MakeChatDialog(WzSimulation *sim) const override;
    WzRadioCommTargetDialog *MakeRadioCommTargetDialog(void) const override;
    WzRadioCommFuelTruckDialog *MakeRadioCommFuelTruckDialog(WzSimulation *sim) const override;
    WzAtcRequestDialog *MakeAtcRequestDialog(void) const override;
    WzSelectApproachDialog *MakeSelectApproachDialog(WzSimulation *sim) const override;  // made, then Make with sim
};

#endif
