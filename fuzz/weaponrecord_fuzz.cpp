// A weapon launch payload from an untrusted peer. Whatever the decoder accepts must encode
// again into a payload that decodes to the same launch: the harness traps when it does not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/tests/fakelookup.h"
#include "base/kxprintf.h"
#include "weapon/wzweaponrecordpacket.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxTurnOffErrorOutput();
    FakeLookup sim;
    sim.AddAirplane(7, KxVec3());
    sim.AddAirplane(9, KxVec3());
    sim.AddGround(0x01020304, KxVec3());

    WzWeaponRecord r;
    unsigned int ownerKey = 0, targetKey = 0;
    KXBOOL ownerIsAirplane = KXFALSE, targetIsAirplane = KXFALSE;
    if (WzDecodeWeaponRecord(r, ownerKey, ownerIsAirplane, targetKey, targetIsAirplane, data, (long long)size, sim) != KXTRUE) {
        return 0;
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
    return 0;
}
