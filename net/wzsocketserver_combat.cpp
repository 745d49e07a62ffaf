// The server's handlers of a user's launches, damage reports, lock-ons and weapon loadings. A
// user launches only from the airplane it flies and only weapons the server's settings allow;
// a damage report names as the firing object an airplane the user's joins made and a damage
// that is not negative, and a kill it causes is scored; a lock-on comes from an airplane the
// user's joins made; a loading is that of its airplane.

#include "app/wzsimulationlookup.h"
#include "net/wznetstatepass.h"
#include "net/wzsocketserver.h"
#include "sim/wzflightevents.h"
#include "sim/wzflightextensions.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "sim/wzsimulationevent.h"
#include "weapon/wzweaponrecordpacket.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

enum : uint32_t { WZNET_VERSION_DAMAGEWEAPON = 20100630 };  // damage reports name the weapon: this and later

bool IsGuidedMissile(WZWEAPONTYPE kind)
{
    return kind == WZWEAPON_AIM9 || kind == WZWEAPON_AIM9X || kind == WZWEAPON_AIM120 || kind == WZWEAPON_AGM65;
}

bool IsUnguidedWeapon(WZWEAPONTYPE kind)
{
    return kind == WZWEAPON_RKT || kind == WZWEAPON_B500 || kind == WZWEAPON_B250 || kind == WZWEAPON_B500HD;
}

}  // namespace

KXBOOL WzSocketServer::OnMissileLaunch(int user, const unsigned char *payload, uint32_t length)
{
    if (sim == nullptr) {
        return KXFALSE;
    }
    WzWeaponRecord record;
    unsigned int ownerKey = 0;
    KXBOOL ownerIsAirplane = KXFALSE;
    if (const char *reason = WzNetDecodeLaunch(record, ownerKey, ownerIsAirplane, payload, length, sim->GetLookup())) {
        return Malformed(user, WZNETCMD_MISSILELAUNCH, length, reason);
    }
    if (ownerIsAirplane != KXTRUE || FlownAirplane(user, ownerKey) == nullptr) {
        return Refuse(user, "launch from an object the user does not fly");
    }
    if ((IsGuidedMissile(record.type) && cfg.useMissile != KXTRUE) || (IsUnguidedWeapon(record.type) && cfg.useUnguidedWeapon != KXTRUE)) {
        return Refuse(user, "launch of a weapon the server does not allow");
    }
    sim->GetExtensions().NetWeaponLaunch(record);
    return ForwardPacket(user, length, payload);
}

KXBOOL WzSocketServer::OnGetDamage(int user, const unsigned char *payload, uint32_t length)
{
    WzNetGetDamage hit;
    if (const char *reason = WzNetDecodeGetDamage(hit, payload, length)) {
        return Malformed(user, WZNETCMD_GETDAMAGE, length, reason);
    }
    // A missile flies on after its airplane was shot down and left: its hit counts as long
    // as one of the sender's joins made the airplane that fired it.
    WzExistence *firer = sim != nullptr && hit.firerIsAirplane != 0 ? WzNetFindObjectByKey(*sim, hit.firerKey, true) : nullptr;
    if (!JoinedBy(user, firer)) {
        return Refuse(user, "damage by an object the user's joins did not make");
    }
    if (hit.damage < 0) {
        return Refuse(user, "negative damage");
    }
    WzExistence *victim = WzNetFindObjectByKey(*sim, hit.victimKey, hit.victimIsAirplane != 0);
    // Older users do not name the weapon; 127 names none, so the kill's messages read "NULL".
    const int weapon = users[(size_t)user].version >= WZNET_VERSION_DAMAGEWEAPON && hit.withWeapon ? hit.weapon : 127;
    KXBOOL killed = KXFALSE;
    if (victim != nullptr && victim->GetDamage(killed, hit.damage, hit.Cause()) == KXTRUE) {
        RememberHit(victim, firer, weapon, hit.damage);
        if (killed == KXTRUE) {
            ScoreReportedKill(victim, firer, weapon);
        }
    }
    return ForwardPacket(user, length, payload);
}

// A lock-on counts only from an airplane the user's joins made. It goes unchanged to the
// other logged-on users; then the locker aims at the target here (a released lock, or a
// target this server does not hold, leaves it without one).
KXBOOL WzSocketServer::OnLockOn(int user, const unsigned char *payload, uint32_t length)
{
    WzNetLockOn lock;
    if (const char *reason = WzNetDecodeLockOn(lock, payload, length)) {
        return Malformed(user, WZNETCMD_LOCKON, length, reason);
    }
    if (lock.lockerIsAirplane != 1 || lock.lockerKey < 0 || !WzNetHasKey(users[(size_t)user].joinedAir, (uint32_t)lock.lockerKey)) {
        return Refuse(user, "lock-on by an object the user's joins did not make");
    }
    for (int other = 0; other < maxUser; ++other) {
        if (other != user && users[(size_t)other].state == WZNETUSER_LOGGEDON) {
            SendPacket(other, length, payload);
        }
    }
    WzAirplane *locker = sim != nullptr ? sim->FindAirplane((uint32_t)lock.lockerKey) : nullptr;
    if (locker == nullptr || lock.targetIsAirplane > 1) {
        return KXTRUE;
    }
    const WzExistence *target = nullptr;
    if (lock.targetKey >= 0) {
        target = lock.targetIsAirplane == 1 ? static_cast<const WzExistence *>(sim->FindAirplane((uint32_t)lock.targetKey))
                                            : sim->FindGround((uint32_t)lock.targetKey);
    }
    const unsigned int targetKey = WzExistence::GetSearchKey(target);
    if (lock.targetIsAirplane == 1) {
        locker->Prop().SetAirTargetKey(targetKey);
    } else {
        locker->Prop().SetGroundTargetKey(targetKey);
    }
    return KXTRUE;
}

// The loading is the user's own airplane's, as far as its hard points and the server's
// settings allow: what the airplane then carries is recorded and goes to every user, the
// sender included, so that its client loads the same.
KXBOOL WzSocketServer::OnWeaponConfig(int user, const unsigned char *payload, uint32_t length)
{
    int key = 0;
    KxArray<int, 64> config;
    if (const char *reason = WzDecodeWeaponConfig(key, config, payload, length)) {
        return Malformed(user, WZNETCMD_WEAPONCONFIG, length, reason);
    }
    WzAirplane *air = FlownAirplane(user, (uint32_t)key);
    if (air == nullptr) {
        return Refuse(user, "weapon configuration of an airplane the user does not fly");
    }
    air->AutoSendCommand((int)config.GetN(), config.GetArray());
    UnloadForbiddenWeapons(*air);
    air->Prop().GetWeaponConfig(config);
    if (cfg.recordWhenServerMode == KXTRUE && sim != nullptr) {
        WzSimulationEvent event;
        event.eventType = WZSIMEVENT_WPNCFG;
        event.objKey = (unsigned int)key;
        event.weaponCfg = config;
        sim->GetEvents().AddEvent(event);
    }
    return BroadcastWeaponConfig((uint32_t)key, (long)config.GetN(), config.GetArray());
}

KXBOOL WzSocketServer::BroadcastWeaponConfig(uint32_t key, long n, const int *config)
{
    WzNetPayload p;
    p.length = (uint32_t)WzEncodeWeaponConfig(p.bytes, (int)key, n, config);
    const KXBOOL sent = BroadcastPacket(p, WZNET_VERSION_COLORS);
    if (cfg.useUnguidedWeapon != KXTRUE) {
        BroadcastAirCmd(key, "INITIGUN 0");
    }
    return sent;
}
