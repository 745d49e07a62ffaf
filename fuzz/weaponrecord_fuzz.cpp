// A weapon launch payload from an untrusted peer. Whatever the decoder accepts must encode
// again into a payload that decodes to the same launch: the harness traps when it does not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/tests/fakelookup.h"
#include "fuzz/fuzz_check.h"
#include "weapon/wzweaponrecordpacket.h"

namespace {

// The launch decoded, encoded again and decoded once more; the harness traps where the two
// decoded launches differ.
void WeaponRecordRoundTrip(const uint8_t *data, size_t size)
{
    FakeLookup sim;
    sim.AddAirplane(7, KxVec3());
    sim.AddAirplane(9, KxVec3());
    sim.AddGround(0x01020304, KxVec3());

    WzWeaponRecord r;
    unsigned int ownerKey = 0, targetKey = 0;
    KXBOOL ownerIsAirplane = KXFALSE, targetIsAirplane = KXFALSE;
    if (WzDecodeWeaponRecord(r, ownerKey, ownerIsAirplane, targetKey, targetIsAirplane, data, (long long)size, sim) != KXTRUE) {
        return;
    }
    if (size < (size_t)WzGetWeaponRecordPayloadLength(r.type)) {
        std::abort();
    }
    unsigned char again[wzWeaponRecordMaxPayload];
    const int n = WzEncodeWeaponRecord(again, sim, r);
    WzWeaponRecord back;
    if (WzDecodeWeaponRecord(back, ownerKey, ownerIsAirplane, targetKey, targetIsAirplane, again, n, sim) != KXTRUE) {
        std::abort();
    }
    const float a[] = {r.x, r.y, r.z, r.h, r.p, r.b, r.speed, r.lifeRemain, r.maxSpeed, r.turnRate, r.seekerAngle};
    const float b[] = {back.x, back.y, back.z, back.h, back.p, back.b, back.speed, back.lifeRemain, back.maxSpeed, back.turnRate, back.seekerAngle};
    if (memcmp(a, b, sizeof(a)) != 0 || back.type != r.type || back.destructivePower != r.destructivePower || back.firedBy != r.firedBy ||
        back.target != r.target) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxFuzzSilenceMessages();
    static KxFuzzQuietSink sink;  // the refusal line of every broken launch
    KxStreamSink *before = KxStreamSink::Install(&sink);
    WeaponRecordRoundTrip(data, size);
    KxStreamSink::Install(before);
    return 0;
}
