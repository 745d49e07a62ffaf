// The client's handlers of the combat commands: lock-ons, launches and damage of the other
// machines' objects, weapon loadings, and the kill reports of the server. An object the
// client does not hold is passed over.

#include "app/wzsound.h"
#include "net/wznetkillcredit.h"
#include "net/wznetstatepass.h"
#include "net/wzsocketclient.h"
#include "sim/wzflightevents.h"
#include "sim/wzflightextensions.h"
#include "sim/wzflightmessages.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "sim/wzsimulationevent.h"
#include "weapon/wzweaponrecordpacket.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

// An airplane may lock onto either kind of object, a ground object only onto an airplane; any
// other pairing returns KXFALSE and changes nothing. A negative lockerKey is turned down before
// the cast to unsigned, where -1 would become 4294967295 and be looked up as a key.
KXBOOL WzSocketClient::OnLockOn(const unsigned char *payload, uint32_t length)
{
    WzNetLockOn lock;
    if (const char *reason = WzNetDecodeLockOn(lock, payload, length)) {
        return Malformed(WZNETCMD_LOCKON, length, reason);
    }
    if (sim == nullptr || lock.lockerKey < 0) {
        return KXFALSE;
    }
    // A negative key wraps here, but targetKey is read only where lock.targetKey >= 0 holds.
    // Otherwise the target is null, the same as for a key that finds no object.
    const uint32_t targetKey = (uint32_t)lock.targetKey;
    if (lock.lockerIsAirplane == 1) {
        WzAirplane *locker = sim->FindAirplane((uint32_t)lock.lockerKey);
        if (locker == nullptr || locker->IsAirplane() != KXTRUE) {
            return KXFALSE;
        }
        if (lock.targetIsAirplane == 1) {
            // The airplane is given its target as a search key, while the ground locker below is
            // handed the object itself.
            locker->Prop().SetAirTargetKey(WzExistence::GetSearchKey(lock.targetKey >= 0 ? sim->FindAirplane(targetKey) : nullptr));
        } else {
            locker->Prop().SetGroundTargetKey(WzExistence::GetSearchKey(lock.targetKey >= 0 ? sim->FindGround(targetKey) : nullptr));
        }
        return KXTRUE;
    }
    WzGround *locker = sim->FindGround((uint32_t)lock.lockerKey);
    if (locker == nullptr || locker->IsAirplane() == KXTRUE || lock.targetIsAirplane != 1) {
        return KXFALSE;
    }
    return locker->Prop().SetAirTarget(lock.targetKey >= 0 ? sim->FindAirplane(targetKey) : nullptr);
}

// The decoder needs the flight's lookup, so the test for a flight comes first here. The other
// handlers decode first and report a malformed payload even without a flight.
KXBOOL WzSocketClient::OnMissileLaunch(const unsigned char *payload, uint32_t length)
{
    if (sim == nullptr) {
        return KXFALSE;
    }
    WzWeaponRecord record;
    unsigned int ownerKey = 0;
    KXBOOL ownerIsAirplane = KXFALSE;
    if (const char *reason = WzNetDecodeLaunch(record, ownerKey, ownerIsAirplane, payload, length, sim->GetLookup())) {
        return Malformed(WZNETCMD_MISSILELAUNCH, length, reason);
    }
    sim->GetExtensions().NetWeaponLaunch(record);
    return KXTRUE;
}

// The hit is applied here as it was on the machine that saw it, with its sound: a blast when
// it destroyed the object (and the kill into the flight's credits), the own-damage sound for
// the player's airplane, else a hit.
KXBOOL WzSocketClient::OnGetDamage(const unsigned char *payload, uint32_t length)
{
    WzNetGetDamage hit;
    if (const char *reason = WzNetDecodeGetDamage(hit, payload, length)) {
        return Malformed(WZNETCMD_GETDAMAGE, length, reason);
    }
    if (sim == nullptr) {
        return KXFALSE;
    }
    // A key alone does not name an object, since airplanes and ground objects are looked up
    // separately; the flag has to go with it.
    WzExistence *victim = WzNetFindObjectByKey(*sim, hit.victimKey, hit.victimIsAirplane != 0);
    KXBOOL killed = KXFALSE;
    // A hit that GetDamage does not accept ends here, with neither sound nor credit.
    if (victim == nullptr || victim->GetDamage(killed, hit.damage, hit.Cause()) != KXTRUE) {
        return KXFALSE;
    }
    if (killed == KXTRUE) {
        WzSoundSetOneTime(WZSND_BLAST);
        // The firer matters only for the credit, so it is looked up once the kill is known. A
        // report without a weapon is credited as WZWEAPON_NULL.
        WzExistence *firer = WzNetFindObjectByKey(*sim, hit.firerKey, hit.firerIsAirplane != 0);
        WzNetCreditReportedKill(*sim, victim, firer, hit.withWeapon ? hit.weapon : (int)WZWEAPON_NULL);
    } else {
        WzSoundSetOneTime(victim == sim->GetPlayerAirplane() ? WZSND_OWNDAMAGE : WZSND_DAMAGE);
    }
    return KXTRUE;
}

KXBOOL WzSocketClient::OnWeaponConfig(const unsigned char *payload, uint32_t length)
{
    int key = 0;
    KxArray<int, 64> config;
    if (const char *reason = WzDecodeWeaponConfig(key, config, payload, length)) {
        return Malformed(WZNETCMD_WEAPONCONFIG, length, reason);
    }
    WzAirplane *air = sim != nullptr ? sim->FindAirplane((uint32_t)key) : nullptr;
    if (air == nullptr) {
        return KXFALSE;
    }
    air->Prop().ApplyWeaponConfig((long)config.GetN(), config.GetArray());
    // The event repeats the key and list just applied, so the record agrees with the flight. sim
    // cannot be null here, because air was found through it.
    if (cfg.recordWhenClientMode == KXTRUE) {
        WzSimulationEvent event;
        event.eventType = WZSIMEVENT_WPNCFG;
        event.objKey = (unsigned int)key;
        event.weaponCfg = config;
        sim->GetEvents().AddEvent(event);
    }
    return KXTRUE;
}

// The logs and the client's message list are filled even without a flight; only the timed message
// and the credit need one.
KXBOOL WzSocketClient::OnReportScore(const unsigned char *payload, uint32_t length)
{
    unsigned int scored = 0;
    WzNetworkScoreLog log;
    if (const char *reason = WzNetDecodeReportScore(scored, log, payload, length)) {
        return Malformed(WZNETCMD_REPORTSCORE, length, reason);
    }
    // Only 0 (a loss) and 1 (a kill) are taken. A 2 is passed over before either log is touched,
    // and is not reported as malformed.
    if (scored > 1) {
        return KXFALSE;
    }
    std::string text;
    if (scored == 0) {
        lossLog.push_back(log);
        log.FormatKilledMessage(text);
    } else {
        killLog.push_back(log);
        log.FormatScoredMessage(text);
    }
    messages.Add(text.c_str());
    if (sim != nullptr) {
        sim->GetMessages().AddTimedMessage(text.c_str());
        WzNetCreditScoredKill(*sim, log);
    }
    return KXTRUE;
}
