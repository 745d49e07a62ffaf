#ifndef WZ_SIM_WZINFLIGHTDIALOGMAKER_H
#define WZ_SIM_WZINFLIGHTDIALOGMAKER_H

#include "base/kxdefs.h"
#include "base/kxmaker.h"

class WzAtcRequestDialog;
class WzChatDialog;
class WzContinueQuestion;
class WzGuiInFlightDialog;
class WzLoadingDialog;
class WzRadioCommCommandDialog;
class WzRadioCommFuelTruckDialog;
class WzRadioCommTargetDialog;
class WzReplayDialogBase;
class WzSelectApproachDialog;
class WzSimulation;
class WzStationaryDialog;
class WzVehicleChangeDialog;
class WzWorld;

// The maker of the dialogs that a simulation creates with itself and dialogs/ implements:
// one Make per dialog, the caller owning what it makes. The program registers dialogs/'s
// maker at start-up; a simulation made without it (a test of the lower folders) has none of
// these dialogs. Main thread only.
class WzInFlightDialogMaker {
public:
    // The autopilot menus, one for each way an aircraft is flown
    enum AUTOPILOTMENU {
        AUTOPILOTMENU_AIRPLANE = 0,    // thrust along the airplane's axis
        AUTOPILOTMENU_VTOL = 1,        // an airplane that vectors its thrust
        AUTOPILOTMENU_HELICOPTER = 2,  // a helicopter
        NUM_AUTOPILOTMENU = 3
    };

    virtual ~WzInFlightDialogMaker() = default;

    virtual WzLoadingDialog *MakeLoadingDialog(WzWorld *world) const = 0;  // the refuel and rearm chooser of the world's types
    // The autopilot menu of that kind, built for sim, whose player's airplane its choices fly.
    virtual WzGuiInFlightDialog *MakeAutoPilotDialog(WzSimulation *sim, AUTOPILOTMENU kind) const = 0;
    virtual WzContinueQuestion *MakeContinueDialog(void) const = 0;  // the end-of-flight question: continue or end
    // The radio's menus built for sim: the orders to wingmen, and those to the player's formation.
    virtual WzRadioCommCommandDialog *MakeRadioCommCommandDialog(WzSimulation *sim) const = 0;
    virtual WzGuiInFlightDialog *MakeRadioCommToFormationDialog(WzSimulation *sim) const = 0;
    // The replay's control strip for sim: the record-editing form for editForm KXTRUE, else the replay form.
    virtual WzReplayDialogBase *MakeReplayDialog(WzSimulation *sim, KXBOOL editForm) const = 0;
    // The dialogs made once with the simulation, built for sim
    virtual WzStationaryDialog *MakeStationaryDialog(WzSimulation *sim) const = 0;
    virtual WzVehicleChangeDialog *MakeVehicleChangeDialog(WzSimulation *sim) const = 0;
    virtual WzChatDialog *MakeChatDialog(WzSimulation *sim) const = 0;
    virtual WzRadioCommTargetDialog *MakeRadioCommTargetDialog(void) const = 0;  // built at each opening
    virtual WzRadioCommFuelTruckDialog *MakeRadioCommFuelTruckDialog(WzSimulation *sim) const = 0;
    // The air-traffic-control menus: the requests, built at each opening, and the approach list built for sim.
    virtual WzAtcRequestDialog *MakeAtcRequestDialog(void) const = 0;
    virtual WzSelectApproachDialog *MakeSelectApproachDialog(WzSimulation *sim) const = 0;

    static KxMaker<WzInFlightDialogMaker> maker;  // the registered set's maker; Make gives null without one
};

#endif
