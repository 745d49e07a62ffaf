/*
 * Turns objects into references by search key and writes combat reports about them in a fixed
 * field order. Callers encode the objects first, then pass the references to a report function,
 * which sets the payload's length from what was written.
 */
#include "net/wznetcombatpayload.h"

#include "app/wzsimulationlookup.h"
#include "base/kxpacketwriter.h"
#include "world/wzexistence.h"

namespace {

void PutObject(KxPacketWriter &w, const WzNetObjectRef &obj)
{
    // No object, key -1, goes out as 0xFFFFFFFF.
    w.Put32((uint32_t)obj.key);
    w.Put32(obj.isAirplane ? 1u : 0u);
}

}  // namespace

WzNetObjectRef WzNetEncodeObject(const WzSimulationLookup &sim, const WzExistence *obj)
{
    WzNetObjectRef ref;
    if (obj == nullptr) {
        return ref;
    }
    const unsigned int key = obj->SearchKey();
    if (sim.FindAirplane(key) != nullptr) {
        ref.key = (int32_t)key;
        ref.isAirplane = true;
    } else if (sim.FindGround(key) != nullptr) {
        ref.key = (int32_t)key;
    }
    return ref;
}

void WzNetEncodeLockOn(WzNetPayload &out, const WzNetObjectRef &locker, const WzNetObjectRef &target)
{
    KxPacketWriter w(out.bytes, WZNET_LOCKON_SIZE);
    w.Put32(WZNETCMD_LOCKON);
    PutObject(w, locker);
    PutObject(w, target);
    out.length = (uint32_t)w.GetLength();
}

void WzNetEncodeGetDamage(WzNetPayload &out, const WzNetGetDamage &report)
{
    KxPacketWriter w(out.bytes, WZNET_GETDAMAGE_CLIENT_SIZE);
    w.Put32(WZNETCMD_GETDAMAGE);
    // Here the flag precedes the key, the reverse of PutObject, so that helper cannot be used.
    w.Put32(report.victim.isAirplane ? 1u : 0u);
    w.Put32((uint32_t)report.victim.key);
    w.Put32(report.firer.isAirplane ? 1u : 0u);
    w.Put32((uint32_t)report.firer.key);
    w.Put16((unsigned int)report.damage);
    w.Put16((unsigned int)report.diedOf);
    if (report.weaponType >= 0) {
        w.Put16((unsigned int)report.weaponType);
    }
    out.length = (uint32_t)w.GetLength();
}
