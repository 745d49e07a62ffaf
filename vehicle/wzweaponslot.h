#ifndef WZ_VEHICLE_WZWEAPONSLOT_H
#define WZ_VEHICLE_WZWEAPONSLOT_H

#include "base/kxdefs.h"
#include "base/kxvec3.h"
#include "weapon/wzweapontype.h"

// One hard point of an airplane: how many of each kind below 48 it holds (0: that kind
// cannot hang there), the sub-units of one loaded unit (the kilograms of a fuel tank), where
// it sits and whether it hangs outside the airframe (drawn, seen by radar).
class WzWeaponSlot {
public:
    static constexpr int numKind = 48;  // kinds 0 to 47 may sit on hard points

    WzWeaponSlot();  // holds nothing, default sub-units, at the origin, external

    int maxLoad[numKind];
    int subUnitPerLoad[numKind];
    KxVec3 position;  // airplane axes, m
    KXBOOL isExternal;
};

// What one hard point carries; loading i belongs to hard point i.
class WzWeaponSlotLoading {
public:
    WzWeaponSlotLoading() { Clear(); }
    void Clear(void)
    {
        kind = WZWEAPON_GUN;
        count = 0;
        launcherCode = 127;
        keepLauncher = 0;
        fuel = 0.0;
    }  // nothing carried

    WZWEAPONTYPE kind;  // meaningful while count > 0
    int count;          // stores carried (1 for a fuel tank)
    int launcherCode;   // 11 while flares are loaded, else 127
    int keepLauncher;   // 1 once flares were loaded: the empty pod stays on the hard point
    double fuel;        // kg in a fuel tank
};

#endif
