// A received turret-state payload applied to a vehicle. The first input byte chooses the
// receiver's turret count (0 to 63); the rest is the payload. Whatever arrives, every decoded
// angle lies within a half turn, a payload that is not a header and whole records is refused
// and changes nothing, turrets beyond the payload's records stay alone, and a payload
// re-encoded from the receiver reads back the same flags and angles within one code step (the
// codes are truncated, so a relayed angle may drop a step).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "vehicle/tests/testvehicle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxFuzzSilenceMessages();
    if (size < 1) {
        return 0;
    }
    const int numTurret = data[0] % 64;
    const std::vector<unsigned char> payload(data + 1, data + size);
    TestVehicle receiver;
    receiver.SetNumTurret(numTurret);
    const bool wellFormed = payload.size() >= 12 && (payload.size() - 12) % 8 == 0;
    const KXRESULT result = receiver.DecodeTurretState(payload.data(), (unsigned int)payload.size());
    KxFuzzCheck(result == (wellFormed ? KXOK : KXERR));

    const size_t whole = wellFormed ? (payload.size() - 12) / 8 : 0;
    for (int k = 0; k < numTurret; ++k) {
        const WzRotatingTurretState &state = receiver.GetTurretState(k);
        KxFuzzCheck(fabs(state.heading) <= M_PI && fabs(state.pitch) <= M_PI);
        if ((size_t)k >= whole) {
            KxFuzzCheck(state.flags == 0 && state.heading == 0.0 && state.pitch == 0.0);
        }
    }

    unsigned char sent[256];
    const int length = receiver.EncodeTurretState(sent, 99, 40);
    KxFuzzCheck(length == (numTurret == 0 ? 0 : 12 + 8 * (numTurret < 29 ? numTurret : 29)));
    TestVehicle again;
    again.SetNumTurret(numTurret);
    again.DecodeTurretState(sent, (unsigned int)length);
    for (int k = 0; k < numTurret && k < 29; ++k) {
        KxFuzzCheck(again.GetTurretState(k).flags == receiver.GetTurretState(k).flags);
        const double step = M_PI / 32768.0 * 1.000001;
        KxFuzzCheck(fabs(again.GetTurretState(k).heading - receiver.GetTurretState(k).heading) <= step);
        KxFuzzCheck(fabs(again.GetTurretState(k).pitch - receiver.GetTurretState(k).pitch) <= step);
    }
    return 0;
}
