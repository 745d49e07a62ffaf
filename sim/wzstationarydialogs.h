#ifndef WZ_SIM_WZSTATIONARYDIALOGS_H
#define WZ_SIM_WZSTATIONARYDIALOGS_H

#include "base/kxdefs.h"

class WzExistence;
class WzGuiInFlightDialog;

// The in-flight dialogs that the simulation opens by itself or on a button function while
// the player stands still or talks, as the simulation sees them: each is made and built once
// with the simulation through WzInFlightDialogMaker, made current, fed and drawn as an
// in-flight dialog, and prepared by the operations below before it is shown. The dialogs
// of dialogs/ implement them. Main thread only.

// End the flight, re-supply or change vehicle while standing still.
class WzStationaryDialog {
public:
    virtual ~WzStationaryDialog() = default;
    virtual WzGuiInFlightDialog &GetInFlightDialog(void) = 0;
    // The confirmation disabled again, the two choices enabled by what is near, at the top
    // centre of the window.
    virtual void SetUp(KXBOOL supplyAvailable, KXBOOL vehicleChangeAvailable) = 0;
    // The two choices enabled by what is near now, the rest as it is: a called fuel truck
    // that arrives, a vehicle that drives up or away while the dialog is shown.
    virtual void SetChoicesAvailable(KXBOOL supplyAvailable, KXBOOL vehicleChangeAvailable) = 0;
};

// The nearby vehicles the player may board.
class WzVehicleChangeDialog {
public:
    virtual ~WzVehicleChangeDialog() = default;
    virtual WzGuiInFlightDialog &GetInFlightDialog(void) = 0;
    virtual void SetUp(long n, WzExistence *const vehicle[]) = 0;  // listed in this order, the first selected
};

// The one-line message editor.
class WzChatDialog {
public:
    virtual ~WzChatDialog() = default;
    virtual WzGuiInFlightDialog &GetInFlightDialog(void) = 0;
    virtual void FocusMessageBox(void) = 0;  // typing goes into the message
};

#endif
