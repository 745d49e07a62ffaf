// A received ground-state payload (command 21) applied to a ground object. The first input
// byte chooses the receiver's history (bit 0: a packet was accepted before, sent at 1 s and
// received at 100 s; else none) and the current time (101 s plus the byte's upper bits in
// tenths); the rest is the payload. Whatever arrives: a refused payload changes nothing, an
// accepted one leaves finite numbers and moves both times on, and the object re-encoded in
// the form it came in decodes to the same position and attitude (compact angles within one
// code step).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/kxtolerance.h"
#include "fuzz/fuzz_check.h"
#include "vehicle/wzgroundproperty.h"

namespace {

bool SameAngle(double a, double b, double step)
{
    const double d = std::remainder(a - b, 2.0 * M_PI);
    return fabs(d) <= step;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxFuzzSilenceMessages();
    if (size < 1) {
        return 0;
    }
    const bool received = (data[0] & 1) != 0;
    const double now = 101.0 + (data[0] >> 1) / 10.0;
    const std::vector<unsigned char> payload(data + 1, data + size);

    WzGroundProperty receiver;
    receiver.SetPosition(KxVec3(1.0, 2.0, 3.0));
    double lastPacket = received ? 1.0 : -1.0, lastReceive = received ? 100.0 : 0.0;
    const KXRESULT result = receiver.NetworkDecode((unsigned int)payload.size(), payload.data(), lastPacket, lastReceive, now);
    const bool moved = lastReceive == now;
    if (result != KXOK || !moved) {
        KxFuzzCheck(receiver.GetPosition().x == 1.0 && receiver.GetPosition().z == 3.0);
        KxFuzzCheck(lastPacket == (received ? 1.0 : -1.0));
        return 0;
    }
    KxFuzzCheck(payload.size() >= 36);
    KxFuzzCheck(std::isfinite(lastPacket) && (!received || lastPacket > 1.0 + KxTolerance));
    KxFuzzCheck(KxFuzzFinite(receiver.GetPosition()) && KxFuzzFinite(receiver.GetRelativeVelocity()) && std::isfinite(receiver.GetRotation()));
    const KxAtt3 att = receiver.GetAttitude();
    KxFuzzCheck(std::isfinite(att.h()) && std::isfinite(att.p()) && std::isfinite(att.b()));

    const bool compact = payload[14] == 1 && payload[15] == 0;
    unsigned char sent[WzGroundProperty::maxNetworkPayload];
    const int length = receiver.NetworkEncode(sent, 9, lastPacket, compact ? KXTRUE : KXFALSE);
    KxFuzzCheck(length == 36 || length == 42 || length == 44 || length == 58);
    WzGroundProperty again;
    double p = -1.0, r = 0.0;
    KxFuzzCheck(again.NetworkDecode((unsigned int)length, sent, p, r, 0.0) == KXOK);
    KxFuzzCheck(again.GetPosition().x == receiver.GetPosition().x && again.GetPosition().z == receiver.GetPosition().z);
    KxFuzzCheck(again.GetDamageTolerance() == receiver.GetDamageTolerance());
    KxFuzzCheck(again.IsFiringAaa() == receiver.IsFiringAaa() && again.IsFiringCannon() == receiver.IsFiringCannon());
    const double step = compact ? M_PI / 32768.0 * 1.000001 : 0.0;
    KxFuzzCheck(SameAngle(again.GetAttitude().h(), att.h(), step) && SameAngle(again.GetAttitude().b(), att.b(), step));
    return 0;
}
