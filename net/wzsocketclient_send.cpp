// What the client tells the server of the objects it simulates (network type 0: the airplane
// its player flies): their states and turrets, their deaths and lock-on changes, and, as the
// flight's launch sink, their launches and the damage their weapons give. Kills are the
// server's to score, and only the server adds objects to a network flight.

#include "net/wznetstatepass.h"
#include "net/wznetworkuser.h"
#include "net/wzsocketclient.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "weapon/wzweaponrecordpacket.h"
#include "world/wzairplane.h"

KXBOOL WzSocketClient::NotifyAirplaneState(void)
{
    for (WzAirplane *air = sim != nullptr ? sim->FindNextAirplane(nullptr) : nullptr; air != nullptr; air = sim->FindNextAirplane(air)) {
        if (air->netType != 0 || air->IsAlive() != KXTRUE) {
            continue;
        }
        WzNetPayload p;
        WzNetEncodeAirplaneState(p, *air, sim->CurrentTime());
        SendPacket(p);
        if (WzNetTakeTurretChange(p, *air)) {
            SendPacket(p);
        }
    }
    return KXTRUE;
}

KXBOOL WzSocketClient::NotifyGroundState(void)
{
    if (sim != nullptr) {
        WzNetSendGroundChanges(*sim, sim->CurrentTime(), [this](const WzNetPayload &p) { SendPacket(p); });
    }
    return KXTRUE;
}

KXBOOL WzSocketClient::SendStateChange(void)
{
    if (sim == nullptr) {
        return KXFALSE;
    }
    WzNetStateChangeActions actions;
    actions.removeAirplane = [this](unsigned int key) { SendRemoveAirplane(key, KXFALSE); };
    actions.removeGround = [this](unsigned int key) { SendRemoveGround(key, KXFALSE); };
    actions.lockOn = [this](const WzNetPayload &lockOn) { SendPacket(lockOn); };
    WzNetScanStateChange(*sim, actions);
    return KXTRUE;
}

KXBOOL WzSocketClient::SendLockOn(int lockerKey, KXBOOL lockerIsAirplane, int targetKey, KXBOOL targetIsAirplane)
{
    WzNetLockOn lock;
    lock.lockerKey = lockerKey;
    lock.lockerIsAirplane = lockerIsAirplane == KXTRUE ? 1u : 0u;
    lock.targetKey = targetKey;
    lock.targetIsAirplane = targetIsAirplane == KXTRUE ? 1u : 0u;
    WzNetPayload p;
    WzNetEncodeLockOn(p, lock);
    return SendPacket(p);
}

KXBOOL WzSocketClient::SendWeaponConfig(int key, long n, const int *config)
{
    WzNetPayload p;
    p.length = (uint32_t)WzEncodeWeaponConfig(p.bytes, key, n, config);
    return SendPacket(p);
}

// A removal stays pending until the server reads it back.
KXBOOL WzSocketClient::SendRemove(uint32_t code, uint32_t key, KXBOOL flag)
{
    WzNetAddKey(code == WZNETCMD_REMOVEAIRPLANE ? pendingRemoveAir : pendingRemoveGround, key);
    WzNetPayload p;
    WzNetEncodeRemove(p, code, key, flag == KXTRUE);
    return SendPacket(p);
}

void WzSocketClient::SendMissileLaunch(const WzWeaponRecord &record)
{
    if (sim == nullptr) {
        return;
    }
    WzNetPayload p;
    p.length = (uint32_t)WzEncodeWeaponRecord(p.bytes, sim->GetLookup(), record);
    if (p.length > 0) {
        SendPacket(p);
    }
}

void WzSocketClient::SendGetDamage(WzExistence *victim, WzExistence *firer, int damage, WZDIEDOF diedOf, int weaponType)
{
    if (sim == nullptr) {
        return;
    }
    WzNetGetDamage report;
    WzNetFindObject(sim->GetLookup(), victim, report.victimKey, report.victimIsAirplane);
    WzNetFindObject(sim->GetLookup(), firer, report.firerKey, report.firerIsAirplane);
    report.damage = damage;
    report.diedOf = (int)diedOf;
    report.withWeapon = true;
    report.weapon = weaponType >= 0 ? weaponType : 127;
    WzNetPayload p;
    WzNetEncodeGetDamage(p, report);
    SendPacket(p);
}
