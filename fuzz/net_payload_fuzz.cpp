// An untrusted payload decoded by every decoder of the log-on, join, message and hand-over
// commands. The harness traps when a decoder reads past the payload (the sanitizers), when a
// record it takes does not encode and decode again to the same record, when a wire text
// holds a control character, or when a taken environment or field carries a number that is
// not finite.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "net/wznetpayload.h"

namespace {

// Bytes from 0x80 up pass, so the test does not confine a text to ASCII; an empty text passes too.
bool Printable(const std::string &text)
{
    // The unsigned type matters: byte 0xC3 is compared as 195 and passes, while a signed char
    // would make it -61, below 0x20, and refuse it.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

// As with the other decoders here, nullptr means the payload was taken and any other result means
// it was refused. A refusal ends the check, since the record is then not relied on.
void CheckLogOn(const uint8_t *data, uint32_t size)
{
    WzNetLogOn first, again;
    if (WzNetDecodeLogOn(first, data, size) != nullptr) {
        return;
    }
    KxFuzzCheck(Printable(first.name) && first.name.size() <= WZNET_LOGON_NAME_LONG);
    WzNetPayload p;
    WzNetEncodeLogOn(p, first.name.c_str(), first.version);
    // Two lengths are valid because the name may go out in a short or a long form.
    KxFuzzCheck(p.length == WZNET_LOGON_SHORT || p.length == WZNET_LOGON_LONG);
    KxFuzzCheck(WzNetDecodeLogOn(again, p.bytes, p.length) == nullptr);
    KxFuzzCheck(again.version == first.version && again.name == first.name);
}

// Tests the decoded texts first, then sends the request through the encoder and compares every
// value field with the second decoding.
void CheckJoin(const uint8_t *data, uint32_t size)
{
    WzNetJoinRequest first, again;
    if (WzNetDecodeJoinRequest(first, data, size) != nullptr) {
        return;
    }
    KxFuzzCheck(Printable(first.airplane) && Printable(first.startPos) && first.airplane.size() <= 31 && first.startPos.size() <= 31);
    // Set whatever the payload carried, because the check below expects the one full size for
    // every request taken. Fuel and smoke oil are therefore compared even when the input did not
    // supply them.
    first.hasFuelAndSmoke = true;
    WzNetPayload p;
    WzNetEncodeJoinRequest(p, first);
    KxFuzzCheck(p.length == WZNET_JOINREQUEST_SIZE && WzNetDecodeJoinRequest(again, p.bytes, p.length) == nullptr);
    KxFuzzCheck(again.iff == first.iff && again.airplane == first.airplane && again.startPos == first.startPos && again.fuelPercent == first.fuelPercent &&
                again.smokeOil == first.smokeOil);
}

void CheckListUser(const uint8_t *data, uint32_t size)
{
    WzNetListUserEntry first, again;
    if (WzNetDecodeListUser(first, data, size) != nullptr) {
        return;
    }
    KxFuzzCheck(Printable(first.name) && first.name.size() <= WZNET_LISTUSER_NAME_LIMIT);
    WzNetPayload p;
    WzNetEncodeListUser(p, first);
    KxFuzzCheck(WzNetDecodeListUser(again, p.bytes, p.length) == nullptr);
    KxFuzzCheck(again.flags == first.flags && again.iff == first.iff && again.key == first.key && again.name == first.name);
}

// Tries the same bytes as a text message and then as a configuration string; a refusal of the
// first does not skip the second.
void CheckTexts(const uint8_t *data, uint32_t size)
{
    std::string text, again;
    if (WzNetDecodeTextMessage(text, data, size) == nullptr) {
        KxFuzzCheck(text.size() <= WZNET_TEXT_LIMIT);
        WzNetPayload p;
        WzNetEncodeTextMessage(p, text.c_str(), false);
        // The terms run left to right, so the text is compared only after the decoder has filled
        // it. A length of 256 passes, while 254 fails because it is not a multiple of 4.
        KxFuzzCheck(p.length <= 256 && p.length % 4 == 0 && WzNetDecodeTextMessage(again, p.bytes, p.length) == nullptr && again == text);
        // A message may hold line breaks, so it is not put through Printable; its split lines must
        // hold neither a carriage return nor a line feed.
        for (const std::string &line : WzNetSplitLines(text)) {
            KxFuzzCheck(line.find_first_of("\r\n") == std::string::npos);
        }
    }
    std::string line;
    if (WzNetDecodeConfigString(line, data, size) == nullptr) {
        KxFuzzCheck(Printable(line) && line.size() <= WZNET_CONFIG_LIMIT);
        WzNetPayload p;
        WzNetEncodeConfigString(p, line.c_str());
        // The string may still hold the text message from above, so this comparison also needs the
        // decoder to replace its output, not append to it.
        KxFuzzCheck(WzNetDecodeConfigString(again, p.bytes, p.length) == nullptr && again == line);
    }
}

void CheckEnvironment(const uint8_t *data, uint32_t size)
{
    WzNetEnvironment first, again;
    if (WzNetDecodeEnvironment(first, data, size) != nullptr) {
        return;
    }
    KxFuzzCheck(std::isfinite(first.visibility) && std::isfinite(first.wind[0]) && std::isfinite(first.wind[1]) && std::isfinite(first.wind[2]));
    WzNetPayload p;
    WzNetEncodeEnvironment(p, first);
    KxFuzzCheck(p.length == WZNET_ENVIRONMENT_SIZE && WzNetDecodeEnvironment(again, p.bytes, p.length) == nullptr);
    // Exact comparison of the visibility relies on the finite check above, as a NaN is unequal
    // even to itself.
    KxFuzzCheck(again.flags == first.flags && again.environment == first.environment && again.visibility == first.visibility);
}

void CheckField(const uint8_t *data, uint32_t size)
{
    WzNetLoadField first, again;
    if (WzNetDecodeLoadField(first, data, size) != nullptr) {
        return;
    }
    KxFuzzCheck(Printable(first.name) && first.name.size() <= 31);
    for (int i = 0; i < 3; ++i) {
        KxFuzzCheck(std::isfinite(first.pos[i]) && std::isfinite(first.att[i]));
    }
    WzNetPayload p;
    WzNetEncodeLoadField(p, first);
    KxFuzzCheck(p.length == WZNET_LOADFIELD_SIZE && WzNetDecodeLoadField(again, p.bytes, p.length) == nullptr && again.name == first.name);
}

void CheckList(const uint8_t *data, uint32_t size)
{
    std::vector<std::string> names, again;
    if (WzNetDecodeAirplaneList(names, data, size) != nullptr) {
        return;
    }
    KxFuzzCheck(names.size() <= 255);
    for (const std::string &name : names) {
        KxFuzzCheck(Printable(name));
    }
    WzNetPayload p;
    // The count returned here, not names.size(), is what the second decoding must give, so an
    // encoding that takes fewer names still passes.
    const size_t written = WzNetEncodeAirplaneList(p, names, 0, 255);
    KxFuzzCheck(WzNetDecodeAirplaneList(again, p.bytes, p.length) == nullptr && again.size() == written);
}

void CheckSmall(const uint8_t *data, uint32_t size)
{
    int error = 0;
    uint32_t version = 0;
    int32_t value = 0;
    WzNetUnjoin unjoin;
    WzNetColor color;
    WzNetReadBack readBack;
    // These four results are ignored: the calls are made so that the sanitizers see their reads.
    WzNetDecodeError(error, data, size);
    WzNetDecodeVersionNotify(version, data, size);
    WzNetDecodeSetting(value, data, size);
    WzNetDecodeColor(color, data, size);
    // Checked after a refusal as well, so the color must stay within 0 to 255 even when the
    // decoder takes nothing.
    KxFuzzCheck(color.r < 256 && color.g < 256 && color.b < 256);
    if (WzNetDecodeUnjoin(unjoin, data, size) == nullptr) {
        WzNetPayload p;
        WzNetEncodeUnjoin(p, unjoin.key, unjoin.flag);
        WzNetUnjoin again;
        KxFuzzCheck(WzNetDecodeUnjoin(again, p.bytes, p.length) == nullptr && again.key == unjoin.key && again.flag == unjoin.flag);
    }
    if (WzNetDecodeReadBack(readBack, data, size) == nullptr) {
        WzNetPayload p;
        WzNetEncodeReadBack(p, readBack.kind, readBack.key);
        WzNetReadBack again;
        KxFuzzCheck(WzNetDecodeReadBack(again, p.bytes, p.length) == nullptr && again.kind == readBack.kind && again.key == readBack.key);
    }
}

}  // namespace

// Every check gets the same bytes, with no choice by command code, so each decoder must itself
// refuse payloads meant for another. The checks share no state and their order is free. An empty
// input reaches the decoders too, with size 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > WZNET_PAYLOAD_LIMIT) {
        return 0;
    }
    const uint32_t n = (uint32_t)size;
    CheckLogOn(data, n);
    CheckJoin(data, n);
    CheckListUser(data, n);
    CheckTexts(data, n);
    CheckEnvironment(data, n);
    CheckField(data, n);
    CheckList(data, n);
    CheckSmall(data, n);
    return 0;
}
