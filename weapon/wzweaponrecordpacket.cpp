/*
 * Turns a weapon launch into the payload for network peers and back into a record. Objects travel
 * as a kind word and a search key, because a pointer means nothing on another machine, and each
 * side resolves them through its own lookup. The weapon kind fixes the length, which encoder and
 * decoder take from one function, so their fields must change together. Decoding hands out results
 * only after length, kind and numbers have passed.
 */
#include "weapon/wzweaponrecordpacket.h"

#include <cmath>
#include <cstdint>

#include "app/wzpacketfield.h"
#include "base/kxpacketreader.h"
#include "base/kxpacketwriter.h"
#include "base/kxprintf.h"

namespace {

// A rocket carries the full set of fields here, though its flight-file line has only a maximum
// speed.
bool CarriesGuidance(int kind)
{
    return kind == WZWEAPON_AIM9 || kind == WZWEAPON_AGM65 || kind == WZWEAPON_RKT || kind == WZWEAPON_AIM120 || kind == WZWEAPON_AIM9X;
}

// A 16-bit field beyond its range goes as the field's end.
void PutClamped16(KxPacketWriter &out, int v)
{
    out.Put16((unsigned int)WzClampToField(v, -32768, 32767));
}

// The kind word (1 ground object, 0 airplane or none) and the key of an object.
void PutObject(KxPacketWriter &out, const WzSimulationLookup &sim, const WzExistence *object)
{
    uint32_t kind = 0, key = wzWeaponRecordNoObjectKey;
    if (object != nullptr) {
        // The key is sent only if looking it up leads back to this very object; otherwise the
        // object goes out as none.
        const unsigned int k = sim.GetSearchKey(object);
        if (sim.FindAirplane(k) == object) {
            key = k;
        } else if (sim.FindGround(k) == object) {
            kind = 1;
            key = k;
        }
    }
    out.Put32(kind);
    out.Put32(key);
}

// The next float of the payload; the offset of the first one that is not finite is kept in
// badAt (-1 while all are).
float GetFinite(KxPacketReader &in, long &badAt)
{
    const long at = (long)in.GetOffset();
    const float f = in.GetFloat();
    if (!std::isfinite(f) && badAt < 0) {
        badAt = at;
    }
    return f;
}

WzExistence *FindObject(const WzSimulationLookup &sim, unsigned int key, KXBOOL isAirplane)
{
    // A key with its top bit set names no object, so it is not looked up.
    if ((key & 0x80000000u) != 0) {
        return nullptr;
    }
    return isAirplane == KXTRUE ? sim.FindAirplane(key) : sim.FindGround(key);
}

}  // namespace

// The 48 bytes are command 4, kind 2, eight floats 32, power 2 and firing object 8. A flare adds 4
// for the maximum speed; guidance adds another 8 for turn rate and seeker angle and 8 for the
// target, which makes 68.
int WzGetWeaponRecordPayloadLength(int kind)
{
    if (CarriesGuidance(kind)) {
        return 68;
    }
    return kind == WZWEAPON_FLR ? 52 : 48;
}

// buffer needs room for wzWeaponRecordMaxPayload bytes whatever the kind, since that is the
// writer's limit. The result is 0 on overflow. creditOwner is not sent, so the decoder sets it to
// unknown.
int WzEncodeWeaponRecord(unsigned char buffer[], const WzSimulationLookup &sim, const WzWeaponRecord &r)
{
    const int length = WzGetWeaponRecordPayloadLength(r.type);
    KxPacketWriter out(buffer, wzWeaponRecordMaxPayload);
    out.Put32(wzWeaponRecordCommand);
    PutClamped16(out, (int)r.type);
    out.PutFloat(r.x);
    out.PutFloat(r.y);
    out.PutFloat(r.z);
    out.PutFloat(r.h);
    out.PutFloat(r.p);
    out.PutFloat(r.b);
    out.PutFloat(r.speed);
    out.PutFloat(r.lifeRemain);
    PutClamped16(out, r.destructivePower);
    PutObject(out, sim, r.firedBy);
    if (length >= 52) {
        out.PutFloat(r.maxSpeed);
    }
    if (length >= 68) {
        out.PutFloat(r.turnRate);
        out.PutFloat(r.seekerAngle);
        PutObject(out, sim, r.target);
    }
    return out.Overflowed() ? 0 : (int)out.GetLength();
}

KXBOOL WzDecodeWeaponRecord(WzWeaponRecord &record, unsigned int &ownerKey, KXBOOL &ownerIsAirplane, unsigned int &targetKey, KXBOOL &targetIsAirplane,
                            const unsigned char buffer[], long long length, const WzSimulationLookup &sim)
{
    KxPacketReader in(buffer, length > 0 ? (size_t)length : 0);
    long badAt = -1;  // offset of the first number that is not finite
    WzWeaponRecord r;
    in.Skip(4);  // the command, which brought the payload here
    const int kind = in.GetSigned16();
    r.x = GetFinite(in, badAt);
    r.y = GetFinite(in, badAt);
    r.z = GetFinite(in, badAt);
    r.h = GetFinite(in, badAt);
    r.p = GetFinite(in, badAt);
    r.b = GetFinite(in, badAt);
    r.speed = GetFinite(in, badAt);
    r.lifeRemain = GetFinite(in, badAt);
    r.destructivePower = in.GetSigned16();
    const uint32_t ownerKind = in.Get32();
    const uint32_t owner = in.Get32();
    // Tested before the kind is judged, since a payload cut short may have ended before its kind.
    if (in.ShortRead()) {
        KxErrOut("Weapon launch refused: payload of %lld bytes, shorter than the 48 of its fields\n", buffer == nullptr ? 0LL : length);
        return KXFALSE;
    }
    if (kind < WZWEAPON_GUN || kind > WZWEAPON_AIM9X) {
        KxErrOut("Weapon launch refused: kind %d is no weapon that can be launched\n", kind);
        return KXFALSE;
    }
    const int need = WzGetWeaponRecordPayloadLength(kind);
    // A 48-byte launch brings no maximum speed and gets the launch speed, as ReadSample does for
    // kinds without a third line.
    r.maxSpeed = (need >= 52 ? GetFinite(in, badAt) : r.speed);
    uint32_t targetKind = 0, target = wzWeaponRecordNoObjectKey;
    if (need >= 68) {
        r.turnRate = GetFinite(in, badAt);
        r.seekerAngle = GetFinite(in, badAt);
        targetKind = in.Get32();
        target = in.Get32();
    }
    if (in.ShortRead()) {
        KxErrOut("Weapon launch refused: payload of %lld bytes, shorter than the %d of a %s launch\n", length, need, WzGetWeaponString(kind));
        return KXFALSE;
    }
    // One NaN or infinity refuses the whole launch. A bad z is reported at byte 14: 4 for the
    // command, 2 for the kind, 8 for x and y.
    if (badAt >= 0) {
        KxErrOut("Weapon launch refused: the number at byte %ld is not finite\n", badAt);
        return KXFALSE;
    }

    r.type = (WZWEAPONTYPE)kind;
    r.creditOwner = WZWEAPON_CREDIT_OWNER_UNKNOWN;
    // A kind word other than 0 is taken as a ground object, for the owner and the target alike.
    ownerIsAirplane = (ownerKind == 0 ? KXTRUE : KXFALSE);
    ownerKey = owner;
    targetIsAirplane = (targetKind == 0 ? KXTRUE : KXFALSE);
    targetKey = target;
    r.firedBy = FindObject(sim, ownerKey, ownerIsAirplane);
    r.target = (need >= 68 ? FindObject(sim, targetKey, targetIsAirplane) : nullptr);
    record = r;
    return KXTRUE;
}
