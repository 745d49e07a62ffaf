// An untrusted airplane-state payload read into the received-state record. The harness traps
// when the reader goes past the payload (the sanitizers), when it takes a payload shorter
// than the short form, or when a taken record holds a number that is not finite.
#include <cmath>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "vehicle/wznetreceivedairplanestate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 8188) {
        return 0;
    }
    WzNetReceivedAirplaneState s;
    if (s.Decode(data, (uint32_t)size, 1.0) != KXTRUE) {
        KxFuzzCheck(s.remoteTime == -1.0 && s.localTime == -1.0);
        return 0;
    }
    KxFuzzCheck(size >= 72 && s.localTime == 1.0);
    const double numbers[] = {s.remoteTime, s.x,        s.y, s.z,    s.h,       s.p,   s.b,       s.vx,   s.vy,    s.vz,      s.pitchRate,
                              s.yawRate,    s.rollRate, s.g, s.fuel, s.payload, s.vgw, s.spoiler, s.flap, s.brake, s.throttle};
    for (double v : numbers) {
        KxFuzzCheck(std::isfinite(v));
    }
    return 0;
}
