#ifndef WZ_SIM_WZRADIOCOMMDIALOGS_H
#define WZ_SIM_WZRADIOCOMMDIALOGS_H

#include "base/kxarray.h"
#include "base/kxdefs.h"

class WzExistence;
class WzGuiInFlightDialog;
class WzSimulation;

// One party the player may call on the radio: its kind and, for a wingman or a fuel truck,
// its search key.
struct WzRadioCommCallable {
    enum TYPE {
        TYPE_WINGMAN = 0,     // one wingman
        TYPE_ALLWINGMEN = 1,  // every wingman
        TYPE_FORMATION = 2,   // every airplane in the player's formation
        TYPE_GUNNER = 3,      // the gunner of the player's airplane
        TYPE_ATC = 4,         // air traffic control
        TYPE_FUELTRUCK = 5    // a fuel truck
    };
    enum { noKey = 2147483647 };  // the key of the group entries, the gunner and air traffic control

    int type = TYPE_ATC;
    int key = noKey;
};

// The radio menus as the simulation sees them: each is made with the simulation through
// WzInFlightDialogMaker, prepared by the operation below each time it opens, and made
// current, fed and drawn as an in-flight dialog. The menus of dialogs/ implement them.
// Main thread only.

// Whom to call: one numbered entry per party.
class WzRadioCommTargetDialog {
public:
    virtual ~WzRadioCommTargetDialog() = default;
    virtual WzGuiInFlightDialog &GetInFlightDialog(void) = 0;
    // The parties the player (an airplane; none for another object or null) may call, in
    // the order the menu lists them.
    virtual void GetCallable(KxArray<WzRadioCommCallable> &callable, WzSimulation &sim, const WzExistence *player) const = 0;
    virtual void Make(WzSimulation *sim, long n, const WzRadioCommCallable callable[]) = 0;  // rebuilt for these parties
};

// Call the fuel truck to the player or send it away.
class WzRadioCommFuelTruckDialog {
public:
    virtual ~WzRadioCommFuelTruckDialog() = default;
    virtual WzGuiInFlightDialog &GetInFlightDialog(void) = 0;
    virtual void CacheCallableFuelTruck(void) = 0;  // the truck it talks to chosen, unless one is held already
};

#endif
