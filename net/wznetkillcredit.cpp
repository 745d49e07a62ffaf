/*
 * Records kills reported by other machines in this flight's weapon holder. WzNetCreditScoredKill
 * looks up the objects a score report names by key and type, then passes them to
 * WzNetCreditReportedKill, which filters the victim and appends the credit.
 */
#include "net/wznetkillcredit.h"

#include <string>

#include "base/kxprintf.h"
#include "net/wznetworkscorelog.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "weapon/wzkillcredit.h"
#include "world/wzexistence.h"

namespace {

// Whether obj is of the vehicle type that a score report names, cut as the report cuts it.
bool IsOfReportedType(const WzExistence *obj, const std::string &vehicle)
{
    return obj != nullptr && std::string(obj->GetIdentifier()).substr(0, WzNetworkScoreLog::textWidth - 1) == vehicle;
}

// The airplane, else the ground object, of a score report's key and type; null when the
// flight holds neither.
WzExistence *FindReportedObject(const WzSimulation &sim, int key, const std::string &vehicle)
{
    // A negative key must not reach the casts below, which would turn it into a large unsigned
    // key.
    if (key < 0) {
        return nullptr;
    }
    WzExistence *air = sim.FindAirplane((unsigned int)key);
    WzExistence *obj = air != nullptr ? air : sim.FindGround((unsigned int)key);
    // The type is checked after the choice: an airplane with this key but another type gives null,
    // and the ground object isn't tried.
    return IsOfReportedType(obj, vehicle) ? obj : nullptr;
}

}  // namespace

void WzNetCreditReportedKill(WzSimulation &sim, WzExistence *victim, WzExistence *killer, int weaponType)
{
    if (victim == nullptr || (sim.GetLookup().IsAirplane(victim) != KXTRUE && sim.GetLookup().IsNonGameObject(victim) == KXTRUE)) {
        return;
    }
    // Only airplanes are checked for an earlier credit; each call for a ground object appends one.
    if (sim.GetLookup().IsAirplane(victim) == KXTRUE && WzKillCreditsHold(sim.GetWeaponHolder().GetKillCredit(), victim)) {
        return;
    }
    WzKillCredit credit;
    credit.killer = killer;
    credit.victim = victim;
    credit.creditOwner = WZWEAPON_CREDIT_OWNER_UNKNOWN;
    credit.weaponType = weaponType;
    credit.where = victim->GetPosition();
    credit.when = sim.CurrentTime();
    if (sim.GetWeaponHolder().AppendKillCredit(credit) != KXOK) {
        KxPrintf("Out of memory: the kill of %s was not recorded.\n", sim.GetLookup().GetIdentifier(victim));
    }
}

void WzNetCreditScoredKill(WzSimulation &sim, const WzNetworkScoreLog &log)
{
    WzExistence *victim = log.victimKey >= 0 ? sim.FindAirplane((unsigned int)log.victimKey) : nullptr;
    // Also rejects a null victim, so a negative or unknown key ends here.
    if (IsOfReportedType(victim, log.victimVehicle)) {
        WzNetCreditReportedKill(sim, victim, FindReportedObject(sim, log.killerKey, log.killerVehicle), log.weapon);
        // Runs even when the call above added nothing because the airplane was already credited;
        // that earlier credit may still lack its weapon.
        sim.GetWeaponHolder().NameKillWeapon(victim, log.weapon);
    }
}
