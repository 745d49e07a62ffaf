#ifndef WZ_WEAPON_WZKILLCREDIT_H
#define WZ_WEAPON_WZKILLCREDIT_H

#include "base/kxvec3.h"
#include "weapon/wzweapontype.h"

class WzExistence;

// One kill of a flight: who fired the weapon that killed what, with which kind, where and
// when. The weapon holder keeps them in the order of the kills; they are written and read
// with its flight-file block.
class WzKillCredit {
public:
    WzExistence *killer = nullptr;   // the weapon's firing object, not owned; may be null
    WzExistence *victim = nullptr;   // the object killed, not owned; may be null when read from a file
    int creditOwner = 0;             // WZWEAPON_CREDIT_OWNER
    int weaponType = WZWEAPON_NULL;  // WZWEAPONTYPE
    KxVec3 where;                    // the weapon's position at the kill, m
    double when = 0.0;               // simulated time of the kill, s
};

#endif
