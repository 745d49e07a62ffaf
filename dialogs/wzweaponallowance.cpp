/*
 * Filters a flat weapon list in place, asking Allows about each kind code.
 */
#include "dialogs/wzweaponallowance.h"

#include "weapon/wzweapontype.h"

KXBOOL WzWeaponAllowance::Allows(int code) const
{
    switch (code) {
    case WZWEAPON_AIM9:
    case WZWEAPON_AIM9X:
    case WZWEAPON_AIM120:
        return aam == 1 ? KXTRUE : KXFALSE;
    case WZWEAPON_AGM65:
        return agm == 1 ? KXTRUE : KXFALSE;
    case WZWEAPON_B500:
    case WZWEAPON_B250:
    case WZWEAPON_B500HD:
        return bomb == 1 ? KXTRUE : KXFALSE;
    case WZWEAPON_RKT:
        return rocket == 1 ? KXTRUE : KXFALSE;
    default:
        return KXTRUE;
    }
}

void WzWeaponAllowance::RemoveDisallowed(KxArray<int, 64> &config) const
{
    for (long i = 0; i + 1 < (long)config.GetN();) {
        if (Allows(config[i]) != KXTRUE) {
            // The count at i + 1 goes first so that i still names the kind. The index then stays,
            // because the next pair has moved into its place.
            config.Delete(i + 1);
            config.Delete(i);
        } else {
            i += 2;
        }
    }
}
