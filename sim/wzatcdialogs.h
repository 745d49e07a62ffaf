#ifndef WZ_SIM_WZATCDIALOGS_H
#define WZ_SIM_WZATCDIALOGS_H

class WzGuiInFlightDialog;
class WzSimulation;

// The air-traffic-control menus as the simulation sees them: each is made through
// WzInFlightDialogMaker, prepared by the operation below each time it opens, and made
// current, fed and drawn as an in-flight dialog. The menus of dialogs/ implement them.
// Main thread only.

// What the player may ask the controller that handles the player's airplane.
class WzAtcRequestDialog {
public:
    virtual ~WzAtcRequestDialog() = default;
    virtual WzGuiInFlightDialog &GetInFlightDialog(void) = 0;
    virtual void Make(WzSimulation *sim) = 0;  // rebuilt for the airplane's present state under control
};

// The field's ILS facilities, nearest first, of which the player picks the approach.
class WzSelectApproachDialog {
public:
    virtual ~WzSelectApproachDialog() = default;
    virtual WzGuiInFlightDialog &GetInFlightDialog(void) = 0;
    virtual void Reset(void) = 0;  // no facilities listed, the first page; filled at the next refresh
};

#endif
