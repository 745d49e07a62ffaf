#ifndef WZ_DIALOGS_WZWEAPONALLOWANCE_H
#define WZ_DIALOGS_WZWEAPONALLOWANCE_H

#include "base/kxarray.h"
#include "base/kxdefs.h"

// The weapon groups a chooser may load: air-to-air missiles (AIM9, AIM9X, AIM120), guided
// air-to-ground missiles (AGM65), bombs (B500, B250, B500HD) and rockets (RKT); each flag
// allows its group only when it is 1. Any other code is always allowed.
struct WzWeaponAllowance {
    int aam, agm, bomb, rocket;

    KXBOOL Allows(int code) const;
    void RemoveDisallowed(KxArray<int, 64> &config) const;  // the (kind, count) pairs of disallowed groups removed
};

#endif
