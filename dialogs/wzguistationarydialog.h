#ifndef WZ_DIALOGS_WZGUISTATIONARYDIALOG_H
#define WZ_DIALOGS_WZGUISTATIONARYDIALOG_H

#include "base/kxdefs.h"
#include "sim/wzguiinflightdialog.h"
#include "sim/wzstationarydialogs.h"

class WzGuiButton;
class WzSimulation;

// Shown while the player stands still on the ground, on one line: End Flight (ident
// "endFlight") enables Confirm End Flight ("confirmEndFlight"), which ends the flight;
// Re-supply ("supply") opens the refuel and rearm chooser when a supply vehicle is near;
// Change Vehicle ("changeVehicle") lists the vehicles near. The simulation makes one with
// itself and shows it by itself. Main thread only.
class WzGuiStationaryDialog : public WzGuiInFlightDialog, public WzStationaryDialog {
public:
    static WzGuiStationaryDialog *Create(void);
    static void Delete(WzGuiStationaryDialog *dlg);  // null does nothing

    void Make(WzSimulation *sim);  // emptied, then built for sim (null: the buttons do only their own part)
    WzGuiInFlightDialog &GetInFlightDialog(void) override { return *this; }
    void SetUp(KXBOOL supplyAvailable, KXBOOL vehicleChangeAvailable) override;
    void SetChoicesAvailable(KXBOOL supplyAvailable, KXBOOL vehicleChangeAvailable) override;
    void OnButtonClick(WzGuiButton *button) override;

    KXBOOL CheckConfirmEndButtonPressed(void) const { return confirmEndPressed; }
    KXBOOL CheckSupplyButtonPressed(void) const { return supplyPressed; }
    KXBOOL CheckChangeVehicleButtonPressed(void) const { return changeVehiclePressed; }

    // Items, null until Make
    WzGuiButton *endFlightButton = nullptr;
    WzGuiButton *confirmEndFlightButton = nullptr;
    WzGuiButton *supplyButton = nullptr;
    WzGuiButton *changeVehicleButton = nullptr;

private:
    WzSimulation *sim = nullptr;  // not owned; set by Make
    KXBOOL confirmEndPressed = KXFALSE;
    KXBOOL supplyPressed = KXFALSE;
    KXBOOL changeVehiclePressed = KXFALSE;
};

#endif
