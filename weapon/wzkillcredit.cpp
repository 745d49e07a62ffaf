/*
 * Scores a single kill for the result dialog and builds the line of text that explains the score.
 * Both scorers first turn away kills that do not count for the player or that belong to the other
 * scorer, then give a fixed penalty for a kill of the killer's own side. What is left earns a base
 * from one of the class tables, multiplied by a factor for the weapon. Each table returns its
 * words and its number together, so one choice feeds both the line and the score.
 */
#include "weapon/wzkillcredit.h"

#include "app/wzsimulationlookup.h"

namespace {

// The weapon's part of a score line and its factor in tenths (the score is base x factor
// rounded down, so integers keep 5 x 1.2 at exactly 6).
struct WeaponFactor {
    const char *text;
    int tenths;
};

// A type without a case keeps the base unchanged at ten tenths. A gun kill at middle altitude
// gives 20 * 15 / 10 = 30.
WeaponFactor AntiAirFactor(int type)
{
    switch (type) {
    case WZWEAPON_GUN:
        return {" By GUN (Times 1.5) ", 15};
    case WZWEAPON_AIM9:
    case WZWEAPON_AIM120:
    case WZWEAPON_AIM9X:
        return {" By AAM (Times 1.0) ", 10};
    case WZWEAPON_AGM65:
        return {" By AGM (Times 2.0) ", 20};
    case WZWEAPON_RKT:
        return {" By Rocket (Times 2.0) ", 20};
    case WZWEAPON_B500:
    case WZWEAPON_B250:
    case WZWEAPON_B500HD:
        return {" By Bomb (Times 1.2) ", 12};
    default:
        return {" By ? (Times 1.0) ", 10};
    }
}

// Kept apart from the airplane factors because the same weapon weighs differently: a rocket has 20
// tenths there and 15 here.
WeaponFactor AntiGroundFactor(int type)
{
    switch (type) {
    case WZWEAPON_GUN:
        return {" By GUN (Times 1.0) ", 10};
    case WZWEAPON_AIM9:
    case WZWEAPON_AIM120:
    case WZWEAPON_AIM9X:
        return {" By AAM (Times 1.0) ", 10};
    case WZWEAPON_AGM65:
        return {" By AGM (Times 1.2) ", 12};
    case WZWEAPON_RKT:
        return {" By Rocket (Times 1.5) ", 15};
    case WZWEAPON_B500:
    case WZWEAPON_B250:
    case WZWEAPON_B500HD:
        return {" By Bomb (Times 1.5) ", 15};
    default:
        return {" By ? (Times 1.0) ", 10};
    }
}

struct ClassPart {
    const char *text;
    int base;
};

// An airplane's kill by the height of the kill, m.
ClassPart ByAltitude(double y)
{
    // Both limits belong to the middle class: exactly 909.1 or 3300.0 scores 20.
    if (y < 909.1) {
        return {"@Low Altitude(10) ", 10};
    }
    if (y > 3300.0) {
        return {"@High Altitude(30) ", 30};
    }
    return {"@Mid Altitude(20) ", 20};
}

// A kill by a ground object by what the victim was.
ClassPart ByCategory(WZAIRPLANECATEGORY category)
{
    switch (category) {
    case WZAIRPLANECATEGORY_FIGHTER:
    case WZAIRPLANECATEGORY_WW2FIGHTER:
        return {"Fighter (20) ", 20};
    case WZAIRPLANECATEGORY_ATTACKER:
    case WZAIRPLANECATEGORY_WW2ATTACKER:
    case WZAIRPLANECATEGORY_WW2DIVEBOMBER:
        return {"Fighter (30) ", 30};
    case WZAIRPLANECATEGORY_TRAINER:
        return {"Trainer (10) ", 10};
    case WZAIRPLANECATEGORY_HEAVYBOMBER:
    case WZAIRPLANECATEGORY_WW2BOMBER:
        return {"Bomber (40) ", 40};
    default:
        return {"Non-Combat Airplane(5) ", 5};
    }
}

// A ground object by its approximate collision radius, m.
ClassPart BySize(double radius)
{
    // A limit belongs to the larger class: a radius of exactly 20.0 gives 10, and 100.0 gives 20.
    if (radius < 20.0) {
        return {"(5) ", 5};
    }
    if (radius < 100.0) {
        return {"(10) ", 10};
    }
    return {"(20) ", 20};
}

}  // namespace

bool WzKillCredit::CountsFor(const WzExistence *playerObject) const
{
    // The null tests come first, so the scorers can hand both objects to the lookup untested. They
    // also keep a null playerObject from matching a null killer.
    return killer != nullptr && victim != nullptr &&
           (creditOwner == WZWEAPON_CREDIT_OWNER_PLAYER || (creditOwner == WZWEAPON_CREDIT_OWNER_UNKNOWN && killer == playerObject));
}

int WzKillCredit::GetAntiAirScore(KxString &text, const WzSimulationLookup &sim, const WzExistence *playerObject) const
{
    text.Set("");
    // The scorers divide the kills by IsAirplane on the victim, so one kill cannot score in both.
    if (!CountsFor(playerObject) || sim.IsAirplane(victim) != KXTRUE) {
        return 0;
    }
    if (sim.GetIFF(killer) == sim.GetIFF(victim)) {
        text.Set("Killed Friendly Airplane   -100");
        return -100;
    }
    const ClassPart part = (sim.IsAirplane(killer) == KXTRUE) ? ByAltitude(where.y) : ByCategory(sim.GetAirplaneCategory(victim));
    const WeaponFactor factor = AntiAirFactor(weaponType);
    // Multiplying before dividing keeps the tenths: 5 * 12 / 10 is 6, while 12 / 10 taken first
    // would be cut to 1 and leave 5.
    const int score = part.base * factor.tenths / 10;
    text.Printf("Killed %s%s%s= %d", sim.GetIdentifier(victim), part.text, factor.text, score);
    return score;
}

int WzKillCredit::GetAntiGroundScore(KxString &text, const WzSimulationLookup &sim, const WzExistence *playerObject) const
{
    text.Set("");
    if (!CountsFor(playerObject) || sim.IsAirplane(victim) == KXTRUE) {
        return 0;
    }
    if (sim.GetIFF(killer) == sim.GetIFF(victim)) {
        text.Set("Destroyed Friendly Facility    -200");
        return -200;
    }
    const ClassPart part = BySize(sim.GetApproximatedCollideRadius(victim));
    const WeaponFactor factor = AntiGroundFactor(weaponType);
    // The division drops the fraction: a base of 5 with a rocket's 15 tenths is 75 / 10, which
    // scores 7.
    const int score = part.base * factor.tenths / 10;
    text.Printf("Destroyed %s%s%s=%d", sim.GetIdentifier(victim), part.text, factor.text, score);
    return score;
}

bool WzKillCreditsHold(const KxArray<WzKillCredit> &credits, const WzExistence *victim)
{
    // Compares pointers only, so a null victim matches a credit whose victim is null. An empty
    // array gives false.
    for (const WzKillCredit &credit : credits) {
        if (credit.victim == victim) {
            return true;
        }
    }
    return false;
}
