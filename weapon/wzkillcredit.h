#ifndef WZ_WEAPON_WZKILLCREDIT_H
#define WZ_WEAPON_WZKILLCREDIT_H

#include "base/kxarray.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"
#include "weapon/wzweapontype.h"

class WzExistence;
class WzSimulationLookup;

// One kill of a flight: who fired the weapon that killed what, with which kind, where and
// when. The weapon holder keeps them in the order of the kills; they are written and read
// with its flight-file block.
//
// The scores of the result dialog: a kill counts for the player when its credit owner is
// the player, or is unknown and the killer is the given player object; otherwise the score
// is 0 with an empty text. A kill of the killer's own side scores -100 (airplane) or -200
// (ground object). Implemented in wzkillcredit.cpp.
class WzKillCredit {
public:
    int GetAntiAirScore(KxString &text, const WzSimulationLookup &sim, const WzExistence *playerObject) const;     // an airplane shot down, with its line
    int GetAntiGroundScore(KxString &text, const WzSimulationLookup &sim, const WzExistence *playerObject) const;  // a ground object destroyed, with its line

    WzExistence *killer = nullptr;   // the weapon's firing object, not owned; may be null
    WzExistence *victim = nullptr;   // the object killed, not owned; may be null when read from a file
    int creditOwner = 0;             // WZWEAPON_CREDIT_OWNER
    int weaponType = WZWEAPON_NULL;  // WZWEAPONTYPE
    KxVec3 where;                    // the weapon's position at the kill, m
    double when = 0.0;               // simulated time of the kill, s

private:
    bool CountsFor(const WzExistence *playerObject) const;  // a kill of the player's
};

bool WzKillCreditsHold(const KxArray<WzKillCredit> &credits, const WzExistence *victim);  // whether one of the credits is of victim's kill

#endif
