#include "weapon/wzweaponrecordpacket.h"

#include <cmath>
#include <cstdint>

#include "app/wzpacketfield.h"
#include "base/kxlittleendian.h"
#include "base/kxprintf.h"

namespace {

bool CarriesGuidance(int kind)
{
    return kind == WZWEAPON_AIM9 || kind == WZWEAPON_AGM65 || kind == WZWEAPON_RKT || kind == WZWEAPON_AIM120 || kind == WZWEAPON_AIM9X;
}

// A 16-bit field beyond its range goes as the field's end.
void PutClamped16(unsigned char *p, int v)
{
    KxPutLe16(p, (unsigned int)WzClampToField(v, -32768, 32767));
}

// The kind word (1 ground object, 0 airplane or none) and the key of an object.
void PutObject(unsigned char *p, const WzSimulationLookup &sim, const WzExistence *object)
{
    uint32_t kind = 0, key = wzWeaponRecordNoObjectKey;
    if (object != nullptr) {
        const unsigned int k = sim.GetSearchKey(object);
        if (sim.FindAirplane(k) == object) {
            key = k;
        } else if (sim.FindGround(k) == object) {
            kind = 1;
            key = k;
        }
    }
    KxPutLe32(p, kind);
    KxPutLe32(p + 4, key);
}

WzExistence *FindObject(const WzSimulationLookup &sim, unsigned int key, KXBOOL isAirplane)
{
    if ((key & 0x80000000u) != 0) {
        return nullptr;
    }
    return isAirplane == KXTRUE ? sim.FindAirplane(key) : sim.FindGround(key);
}

}  // namespace

int WzGetWeaponRecordPayloadLength(int kind)
{
    if (CarriesGuidance(kind)) {
        return 68;
    }
    return kind == WZWEAPON_FLR ? 52 : 48;
}

int WzEncodeWeaponRecord(unsigned char buffer[], const WzSimulationLookup &sim, const WzWeaponRecord &r)
{
    KxPutLe32(buffer, wzWeaponRecordCommand);
    PutClamped16(buffer + 4, (int)r.type);
    const float f[8] = {r.x, r.y, r.z, r.h, r.p, r.b, r.speed, r.lifeRemain};
    for (int i = 0; i < 8; ++i) {
        KxPutLeFloat(buffer + 6 + 4 * i, f[i]);
    }
    PutClamped16(buffer + 38, r.destructivePower);
    PutObject(buffer + 40, sim, r.firedBy);
    const int length = WzGetWeaponRecordPayloadLength(r.type);
    if (length >= 52) {
        KxPutLeFloat(buffer + 48, r.maxSpeed);
    }
    if (length >= 68) {
        KxPutLeFloat(buffer + 52, r.turnRate);
        KxPutLeFloat(buffer + 56, r.seekerAngle);
        PutObject(buffer + 60, sim, r.target);
    }
    return length;
}

KXBOOL WzDecodeWeaponRecord(WzWeaponRecord &record, unsigned int &ownerKey, KXBOOL &ownerIsAirplane, unsigned int &targetKey, KXBOOL &targetIsAirplane,
                            const unsigned char buffer[], long long length, const WzSimulationLookup &sim)
{
    if (buffer == nullptr || length < 48) {
        KxErrOut("Weapon launch refused: payload of %lld bytes, shorter than the 48 of its fields\n", buffer == nullptr ? 0LL : length);
        return KXFALSE;
    }
    const int kind = KxGetLeSigned16(buffer + 4);
    if (kind < WZWEAPON_GUN || kind > WZWEAPON_AIM9X) {
        KxErrOut("Weapon launch refused: kind %d is no weapon that can be launched\n", kind);
        return KXFALSE;
    }
    const int need = WzGetWeaponRecordPayloadLength(kind);
    if (length < need) {
        KxErrOut("Weapon launch refused: payload of %lld bytes, shorter than the %d of a %s launch\n", length, need, WzGetWeaponString(kind));
        return KXFALSE;
    }
    float f[11] = {};
    const int nFloat = (need >= 68 ? 11 : (need >= 52 ? 9 : 8));
    for (int i = 0; i < nFloat; ++i) {
        const int at = (i < 8 ? 6 + 4 * i : 48 + 4 * (i - 8));
        f[i] = KxGetLeFloat(buffer + at);
        if (!std::isfinite(f[i])) {
            KxErrOut("Weapon launch refused: the number at byte %d is not finite\n", at);
            return KXFALSE;
        }
    }

    WzWeaponRecord r;
    r.type = (WZWEAPONTYPE)kind;
    r.x = f[0];
    r.y = f[1];
    r.z = f[2];
    r.h = f[3];
    r.p = f[4];
    r.b = f[5];
    r.speed = f[6];
    r.lifeRemain = f[7];
    r.destructivePower = KxGetLeSigned16(buffer + 38);
    r.creditOwner = WZWEAPON_CREDIT_OWNER_UNKNOWN;
    r.maxSpeed = (need >= 52 ? f[8] : f[6]);
    r.turnRate = (need >= 68 ? f[9] : 0.0f);
    r.seekerAngle = (need >= 68 ? f[10] : 0.0f);

    ownerIsAirplane = (KxGetLe32(buffer + 40) == 0 ? KXTRUE : KXFALSE);
    ownerKey = KxGetLe32(buffer + 44);
    targetIsAirplane = KXTRUE;
    targetKey = wzWeaponRecordNoObjectKey;
    if (need >= 68) {
        targetIsAirplane = (KxGetLe32(buffer + 60) == 0 ? KXTRUE : KXFALSE);
        targetKey = KxGetLe32(buffer + 64);
    }
    r.firedBy = FindObject(sim, ownerKey, ownerIsAirplane);
    r.target = (need >= 68 ? FindObject(sim, targetKey, targetIsAirplane) : nullptr);
    record = r;
    return KXTRUE;
}
