/*
 * Turns the state of simulated objects into network payloads and finds out which of them have
 * something new to tell. The last reported values sit in the objects themselves (netPrevPos,
 * netLastAlive, netLastAirTarget and their like), so a change is a difference between the live
 * object and its own record. The Take functions test, encode and update that record in one call: a
 * payload they return has to be sent, because the same change is not offered again. The two walks
 * over the flight skip objects whose network type is not 0 and hand results out through the
 * caller's callbacks.
 */
#include "net/wznetstatepass.h"

#include <cmath>
#include <cstdio>

#include "base/kxtolerance.h"
#include "net/wznetcommand.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

// The sign is tested before the cast: -1, which a lock-on report carries for "no target", would
// otherwise be looked up as key 4294967295.
WzExistence *WzNetFindObjectByKey(WzSimulation &sim, int32_t key, bool isAirplane)
{
    if (key < 0) {
        return nullptr;
    }
    return isAirplane ? static_cast<WzExistence *>(sim.FindAirplane((uint32_t)key)) : sim.FindGround((uint32_t)key);
}

void WzNetEncodeAirplaneState(WzNetPayload &out, const WzAirplane &air, double time, bool preferShort)
{
    const WzAirplaneProperty &prop = air.Prop();
    // A length of 0 is the signal that no short form was made, either because the caller declined
    // it or because the encoder returned 0. Both cases fall through to the full form, which
    // overwrites the same buffer.
    out.length = preferShort ? (uint32_t)prop.NetworkEncode(out.bytes, (int)air.SearchKey(), time, KXTRUE) : 0;
    if (out.length == 0) {
        out.length = (uint32_t)prop.NetworkEncode(out.bytes, (int)air.SearchKey(), time, KXFALSE);
    }
}

void WzNetEncodeAirplaneSmokeColor(WzNetPayload &out, const WzAirplane &air, int generator)
{
    const KxColor &c = air.Prop().GetSmokeColor(generator);
    WzNetSmokeColor color;
    color.key = air.SearchKey();
    color.generator = (unsigned int)generator;
    color.r = (unsigned int)c.Ri();
    color.g = (unsigned int)c.Gi();
    color.b = (unsigned int)c.Bi();
    WzNetEncodeSmokeColor(out, color);
}

void WzNetSetChosenSmokeColors(WzAirplane &air, const std::vector<int> &loading)
{
    // The generators are set through the airplane's command interface, one text line each:
    // generator 2 with a colour of 255, 0, 0 sends "SMOKECOL 2 255 0 0". The size handed over
    // counts single integers, so three (code, value) pairs give 6.
    for (int i = 0; !loading.empty() && i < air.Prop().GetNumSmokeGenerator(); ++i) {
        const KxColor c = WzAirplaneProperty::SmokeColorInWeaponConfig((long)loading.size(), loading.data(), i);
        char line[64];
        snprintf(line, sizeof(line), "SMOKECOL %d %d %d %d", i, c.Ri(), c.Gi(), c.Bi());
        air.SendCommand(line);
    }
}

bool WzNetTakeTurretChange(WzNetPayload &out, const WzExistence &obj)
{
    const WzVehicleProperty &prop = obj.CommonProp();
    if (prop.GetNumTurret() == 0 || prop.TurretStateChanged() != KXTRUE) {
        return false;
    }
    // Saving makes the present turret position the one later calls compare with. Without it
    // TurretStateChanged would keep reporting the same movement and the state would go out in each
    // pass.
    prop.SaveTurretState();
    const uint32_t code = obj.IsAirplane() == KXTRUE ? WZNETCMD_AIRTURRETSTATE : WZNETCMD_GNDTURRETSTATE;
    out.length = (uint32_t)prop.EncodeTurretState(out.bytes, (int)obj.SearchKey(), (int)code);
    return out.length > 0;
}

namespace {

bool GroundChanged(const WzGround &gnd)
{
    // The product of the vector with itself is the squared distance, compared with the squared
    // tolerance to spare a square root. The angles are compared one by one without wrapping, so a
    // heading that jumps across the end of its range counts as a change and costs one extra
    // packet. The firing flags are brought to 0 or 1 first because the record keeps them in that
    // form.
    const WzGroundProperty &prop = gnd.Prop();
    const KxVec3 moved = gnd.GetPosition() - gnd.netPrevPos;
    const KxAtt3 &att = gnd.GetAttitude();
    return moved * moved >= KxTolerance * KxTolerance || std::fabs(att.h() - gnd.netPrevAtt.h()) > KxTolerance ||
           std::fabs(att.p() - gnd.netPrevAtt.p()) > KxTolerance || std::fabs(att.b() - gnd.netPrevAtt.b()) > KxTolerance ||
           (prop.IsFiringAaa() == KXTRUE ? 1 : 0) != gnd.netPrevFiringAaa || (prop.IsFiringCannon() == KXTRUE ? 1 : 0) != gnd.netPrevFiringCannon ||
           prop.GetDamageTolerance() != gnd.netGroundState;
}

// The lock-on of an airplane on a target of that kind; a null target releases the lock.
void ReportLockOn(const WzNetStateChangeActions &actions, const WzAirplane &locker, const WzExistence *target, bool targetIsAirplane)
{
    WzNetLockOn lock;
    lock.lockerKey = (int32_t)locker.SearchKey();
    lock.lockerIsAirplane = 1;
    // -1 tells the receiver that the lock is released; WzNetFindObjectByKey gives null for it.
    lock.targetKey = target != nullptr ? (int32_t)target->SearchKey() : -1;
    lock.targetIsAirplane = targetIsAirplane ? 1u : 0u;
    WzNetPayload p;
    WzNetEncodeLockOn(p, lock);
    actions.lockOn(p);
}

}  // namespace

bool WzNetTakeGroundChange(WzNetPayload &out, WzGround &gnd, double time)
{
    if (gnd.Prop().IsAlive() != KXTRUE || !GroundChanged(gnd)) {
        return false;
    }
    const WzGroundProperty &prop = gnd.Prop();
    out.length = (uint32_t)prop.NetworkEncode(out.bytes, gnd.SearchKey(), time, KXTRUE);
    if (out.length == 0) {
        out.length = (uint32_t)prop.NetworkEncode(out.bytes, gnd.SearchKey(), time, KXFALSE);
    }
    // These are the same values GroundChanged compares. A new condition there needs its record
    // updated here, or the object would count as changed in each pass from then on.
    gnd.netPrevPos = gnd.GetPosition();
    gnd.netPrevAtt = gnd.GetAttitude();
    gnd.netPrevFiringAaa = prop.IsFiringAaa() == KXTRUE ? 1 : 0;
    gnd.netPrevFiringCannon = prop.IsFiringCannon() == KXTRUE ? 1 : 0;
    gnd.netGroundState = prop.GetDamageTolerance();
    return out.length > 0;
}

// The payload passed to send is a local that the turret state may overwrite straight afterwards,
// so send must transmit or copy it before it returns. One object can cause two calls, ground state
// first.
void WzNetSendGroundChanges(WzSimulation &sim, double time, const std::function<void(const WzNetPayload &payload)> &send)
{
    for (WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        // Dead objects are left out here; their removal is reported by WzNetScanStateChange.
        if (gnd->netType != 0 || gnd->Prop().IsAlive() != KXTRUE) {
            continue;
        }
        WzNetPayload p;
        if (WzNetTakeGroundChange(p, *gnd, time)) {
            send(p);
        }
        if (WzNetTakeTurretChange(p, *gnd)) {
            send(p);
        }
    }
}

void WzNetScanStateChange(WzSimulation &sim, const WzNetStateChangeActions &actions)
{
    for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (air->netType != 0) {
            continue;
        }
        // Only the step from alive to dead is reported. Clearing netLastAlive right after keeps
        // the next scan from reporting the same death again.
        if (air->netLastAlive == KXTRUE && air->IsAlive() != KXTRUE) {
            actions.removeAirplane(air->SearchKey());
            air->netLastAlive = KXFALSE;
        }
        // The target is looked up afresh by key, so one that has left the flight comes back null,
        // differs from the remembered pointer and is reported as a released lock. The remembered
        // pointer is only compared here, never followed, since its airplane may be gone.
        WzAirplane *airTarget = sim.FindAirplane(air->Prop().GetAirTargetKey());
        if (airTarget != air->netLastAirTarget) {
            ReportLockOn(actions, *air, airTarget, true);
            air->netLastAirTarget = airTarget;
        }
        WzGround *groundTarget = sim.FindGround(air->Prop().GetGroundTargetKey());
        if (groundTarget != air->netLastGroundTarget) {
            ReportLockOn(actions, *air, groundTarget, false);
            air->netLastGroundTarget = groundTarget;
        }
    }
    for (WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        if (gnd->netType == 0 && gnd->netLastAlive == KXTRUE && gnd->Prop().IsAlive() != KXTRUE) {
            actions.removeGround(gnd->SearchKey());
            gnd->netLastAlive = KXFALSE;
        }
    }
}
