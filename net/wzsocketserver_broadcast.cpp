// What the server sends of its flight while it runs: the passes of airplane and ground
// states, the scan of deaths and lock-on changes, the weapon pool's launches and damage, and
// the test airplane a user may ask for. A user never gets the state of the airplane it flies
// from a pass: it simulates that airplane itself.

#include <iterator>

#include "ai/wzdogfight.h"
#include "net/wznetstatepass.h"
#include "net/wzsocketserver.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "weapon/wzweaponrecordpacket.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

enum : uint32_t {
    WZNET_VERSION_AIM120 = 20050207,  // AIM120 and B250 launches: this and later; older users get AIM9 and B500
    WZNET_VERSION_ROCKET = 20010624   // rocket launches: this and later
};

}  // namespace

KXBOOL WzSocketServer::BroadcastAirplaneState(void)
{
    for (WzAirplane *air = sim != nullptr ? sim->FindNextAirplane(nullptr) : nullptr; air != nullptr; air = sim->FindNextAirplane(air)) {
        if (air->Prop().GetFlightState() == WZDEAD) {
            continue;
        }
        WzNetPayload state, turret;
        WzNetEncodeAirplaneState(state, *air, SimTime());
        const bool turretMoved = WzNetTakeTurretChange(turret, *air);
        for (int user = 0; user < maxUser; ++user) {
            const WzNetworkUser &u = users[(size_t)user];
            if (u.state != WZNETUSER_LOGGEDON || u.air == air) {
                continue;
            }
            if (SendPacket(user, state) == KXTRUE && turretMoved) {
                SendPacket(user, turret);
            }
        }
    }
    return KXTRUE;
}

KXBOOL WzSocketServer::BroadcastGroundState(void)
{
    if (sim != nullptr) {
        WzNetSendGroundChanges(*sim, SimTime(), [this](const WzNetPayload &p) { BroadcastPacket(p, 0); });
    }
    return KXTRUE;
}

KXBOOL WzSocketServer::BroadcastStateChange(void)
{
    if (sim == nullptr) {
        return KXTRUE;
    }
    WzNetStateChangeActions actions;
    actions.removeAirplane = [this](unsigned int key) { BroadcastRemoveAirplane(key, KXFALSE); };
    actions.removeGround = [this](unsigned int key) { BroadcastRemoveGround(key, KXFALSE); };
    actions.lockOn = [this](const WzNetPayload &lockOn) { BroadcastPacket(lockOn, 0); };
    WzNetScanStateChange(*sim, actions);
    return KXTRUE;
}

KXBOOL WzSocketServer::BroadcastRemoveGround(uint32_t key, KXBOOL flag)
{
    if (WzGround *gnd = sim != nullptr ? sim->FindGround(key) : nullptr) {
        gnd->Prop().SetState(WZGNDDEAD);
    }
    for (int user = 0; user < maxUser; ++user) {
        if (users[(size_t)user].state != WZNETUSER_NOTLOGGEDON) {
            SendRemoveGround(user, key, flag);
        }
    }
    return KXTRUE;
}

KXBOOL WzSocketServer::BroadcastReviveGround(void)
{
    WzNetPayload p;
    WzNetEncodeCode(p, WZNETCMD_REVIVEGROUND);
    BroadcastPacket(p, WZNET_VERSION_REVIVEGROUND);
    for (auto scored = scoredVictims.begin(); scored != scoredVictims.end();) {
        scored = scored->first ? std::next(scored) : scoredVictims.erase(scored);
    }
    for (WzGround *gnd = sim != nullptr ? sim->FindNextGround(nullptr) : nullptr; gnd != nullptr; gnd = sim->FindNextGround(gnd)) {
        gnd->netGroundState = gnd->Prop().GetDamageTolerance() + 1;
        const KxVec3 pos = gnd->initPosition;
        const KxAtt3 att = gnd->initAttitude;
        gnd->Settle(pos);
        gnd->Settle(att);
        gnd->motionPathIndex = 0;
    }
    return KXTRUE;
}

// Launches and damage of the server's flight ----------------------------------------------------

void WzSocketServer::SendMissileLaunch(const WzWeaponRecord &record)
{
    BroadcastMissileLaunch(record);
}

// Users older than the AIM120 and the B250 get the AIM9 and the B500 in their place, encoded
// once for all of them; users older than the rocket get no rocket.
KXBOOL WzSocketServer::BroadcastMissileLaunch(const WzWeaponRecord &record)
{
    if (sim == nullptr) {
        return KXTRUE;
    }
    WzNetPayload p;
    p.length = (uint32_t)WzEncodeWeaponRecord(p.bytes, sim->GetLookup(), record);
    if (p.length == 0) {
        return KXTRUE;
    }
    if (record.type == WZWEAPON_AIM120 || record.type == WZWEAPON_B250) {
        BroadcastPacket(p, WZNET_VERSION_AIM120);
        WzWeaponRecord older = record;
        older.type = record.type == WZWEAPON_AIM120 ? WZWEAPON_AIM9 : WZWEAPON_B500;
        WzNetPayload old;
        old.length = (uint32_t)WzEncodeWeaponRecord(old.bytes, sim->GetLookup(), older);
        for (int user = 0; user < maxUser && old.length > 0; ++user) {
            if (users[(size_t)user].state == WZNETUSER_LOGGEDON && users[(size_t)user].version < WZNET_VERSION_AIM120) {
                SendPacket(user, old);
            }
        }
        return KXTRUE;
    }
    return BroadcastPacket(p, record.type == WZWEAPON_RKT ? (uint32_t)WZNET_VERSION_ROCKET : 0u);
}

void WzSocketServer::SendGetDamage(WzExistence *victim, WzExistence *firer, int damage, WZDIEDOF diedOf, int weaponType)
{
    RememberHit(victim, firer, weaponType, damage);
    BroadcastGetDamage(victim, firer, damage, diedOf);
}

KXBOOL WzSocketServer::BroadcastGetDamage(WzExistence *victim, WzExistence *firer, int damage, WZDIEDOF diedOf)
{
    if (sim == nullptr) {
        return KXFALSE;
    }
    WzNetGetDamage report;
    WzNetFindObject(sim->GetLookup(), victim, report.victimKey, report.victimIsAirplane);
    WzNetFindObject(sim->GetLookup(), firer, report.firerKey, report.firerIsAirplane);
    report.damage = damage;
    report.diedOf = (int)diedOf;
    WzNetPayload p;
    WzNetEncodeGetDamage(p, report);
    return BroadcastPacket(p, 0);
}

// The test airplane -------------------------------------------------------------------------------

// A fighter of the server's side flown by a dogfight pilot, on every client; a user has at
// most one living test airplane.
KXBOOL WzSocketServer::OnRequestTestAirplane(int user, const unsigned char *, uint32_t)
{
    WzNetworkUser &u = users[(size_t)user];
    const WzAirplane *earlier = u.testAir != 0 && sim != nullptr ? sim->FindAirplane(u.testAir) : nullptr;
    if (earlier != nullptr && earlier->IsAlive() == KXTRUE) {
        return Refuse(user, "a second living test airplane");
    }
    WzExistence *obj = World() != nullptr ? World()->AddAirplane(testAirplaneType, KXFALSE, 0) : nullptr;
    WzAirplane *air = obj != nullptr && obj->IsAirplane() == KXTRUE ? static_cast<WzAirplane *>(obj) : nullptr;
    if (air == nullptr) {
        messages.Addf("Cannot make the test airplane %s.", testAirplaneType);
        return KXFALSE;
    }
    air->SetIff(WZIFF(3));
    World()->SettleAirplane(air, "NORTH10000_01");
    air->netType = 0;
    air->name.Set("TEST AIRPLANE");
    if (cfg.useMissile != KXTRUE) {
        air->Prop().UnloadGuidedAAM();
        air->Prop().UnloadGuidedAGM();
    }
    u.testAir = air->SearchKey();
    BroadcastAddAirplane(air, 1);
    WzDogfight *pilot = WzDogfight::Create();
    pilot->SetGLimit(7.0);
    pilot->minimumAltitude = 100.0;
    air->SetAutopilot(pilot);
    return KXTRUE;
}
