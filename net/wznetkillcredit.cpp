#include "net/wznetkillcredit.h"

#include "base/kxprintf.h"
#include "sim/wzsimulation.h"
#include "weapon/wzkillcredit.h"
#include "world/wzexistence.h"

namespace {

bool NetKillAlreadyCredited(const WzWeaponHolder &holder, const WzExistence *victim)
{
    for (const WzKillCredit &credit : holder.GetKillCredit()) {
        if (credit.victim == victim) {
            return true;
        }
    }
    return false;
}

}  // namespace

void WzNetCreditReportedKill(WzSimulation &sim, WzExistence *victim, WzExistence *killer, int weaponType)
{
    if (victim == nullptr || (sim.IsAirplane(victim) != KXTRUE && sim.IsNonGameObject(victim) == KXTRUE)) {
        return;
    }
    if (sim.IsAirplane(victim) == KXTRUE && NetKillAlreadyCredited(sim.GetWeaponHolder(), victim)) {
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
        KxPrintf("Out of memory: the kill of %s was not recorded.\n", sim.GetIdentifier(victim));
    }
}
