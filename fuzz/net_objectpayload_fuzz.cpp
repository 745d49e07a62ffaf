// An untrusted payload decoded by every decoder of the per-object commands and the
// add-object command. The harness traps when a decoder reads past the payload (the
// sanitizers), when a record it takes does not encode and decode again to the same record
// (where the encoding is canonical), when a taken key lies outside 1 to 0x7FFFFFFE, when a
// taken number is not finite, or when a command line holds a control character.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "net/wznetpayload.h"

namespace {

void CheckSmokeAndKey(const uint8_t *data, uint32_t size)
{
    WzNetSmokeColor color, again;
    if (WzNetDecodeSmokeColor(color, data, size) == nullptr) {
        WzNetPayload p;
        WzNetEncodeSmokeColor(p, color);
        KxFuzzCheck(p.length == WZNET_SMOKECOLOR_SIZE && WzNetDecodeSmokeColor(again, p.bytes, p.length) == nullptr);
        KxFuzzCheck(again.key == color.key && again.generator == color.generator && again.r == color.r && again.g == color.g && again.b == color.b);
    }
    uint32_t key = 0, keyAgain = 0;
    if (WzNetDecodeObjectKey(key, data, size) == nullptr) {
        WzNetPayload p;
        WzNetEncodeObjectKey(p, WZNETCMD_RESENDAIRREQUEST, key);
        KxFuzzCheck(WzNetDecodeObjectKey(keyAgain, p.bytes, p.length) == nullptr && keyAgain == key);
    }
}

void CheckLine(const uint8_t *data, uint32_t size)
{
    WzNetObjectLine line, again;
    if (WzNetDecodeObjectLine(line, data, size) != nullptr) {
        return;
    }
    for (unsigned char c : line.line) {
        KxFuzzCheck(c >= 0x20 && c != 0x7f);
    }
    KxFuzzCheck(line.line.size() <= 255);
    WzNetPayload p;
    WzNetEncodeObjectLine(p, WZNETCMD_AIRCMD, line.key, line.line.c_str());
    KxFuzzCheck(WzNetDecodeObjectLine(again, p.bytes, p.length) == nullptr && again.key == line.key);
    KxFuzzCheck(again.line == line.line.substr(0, WZNET_OBJECTLINE_LIMIT));
}

void CheckQuery(const uint8_t *data, uint32_t size)
{
    std::vector<uint32_t> keys, again;
    if (WzNetDecodeQueryAirState(keys, data, size) != nullptr) {
        return;
    }
    KxFuzzCheck(8 + 4 * keys.size() <= size);
    WzNetPayload p;
    const size_t written = WzNetEncodeQueryAirState(p, keys);
    KxFuzzCheck(p.length <= WZNET_QUERYAIRSTATE_LIMIT && WzNetDecodeQueryAirState(again, p.bytes, p.length) == nullptr);
    KxFuzzCheck(again == std::vector<uint32_t>(keys.begin(), keys.begin() + (long)written));
}

void CheckSideWindow(const uint8_t *data, uint32_t size)
{
    WzNetSideWindow view, again;
    if (WzNetDecodeSideWindowRequest(view, data, size) == nullptr) {
        KxFuzzCheck(std::isfinite(view.heading) && std::isfinite(view.pitch));
    }
    if (WzNetDecodeAssignSideWindow(view, data, size) == nullptr) {
        KxFuzzCheck(std::isfinite(view.heading) && std::isfinite(view.pitch));
        WzNetPayload p;
        WzNetEncodeAssignSideWindow(p, view);
        KxFuzzCheck(p.length == WZNET_ASSIGNSIDEWINDOW_SIZE && WzNetDecodeAssignSideWindow(again, p.bytes, p.length) == nullptr);
        KxFuzzCheck(again.key == view.key && again.heading == view.heading && again.pitch == view.pitch);
    }
}

void CheckAddObject(const uint8_t *data, uint32_t size)
{
    WzNetAddObject add;
    if (WzNetDecodeAddObject(add, data, size) != nullptr) {
        return;
    }
    KxFuzzCheck(add.kind == 0 || add.kind == 1);
    KxFuzzCheck(add.key >= 1 && add.key <= WZNET_ADDOBJECT_KEY_LIMIT && add.iff >= 0 && add.iff <= 3);
    KxFuzzCheck(std::isfinite(add.radius));
    for (int i = 0; i < 3; ++i) {
        KxFuzzCheck(std::isfinite(add.pos[i]) && std::isfinite(add.att[i]));
    }
    KxFuzzCheck(add.type.size() <= 32 && add.substitute.size() <= 32 && add.name.size() <= 48);  // the widths of their fields
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > WZNET_PAYLOAD_LIMIT) {
        return 0;
    }
    const uint32_t n = (uint32_t)size;
    CheckSmokeAndKey(data, n);
    CheckLine(data, n);
    CheckQuery(data, n);
    CheckSideWindow(data, n);
    CheckAddObject(data, n);
    return 0;
}
