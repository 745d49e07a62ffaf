// Untrusted base64 text through the streaming decoder, split at a point the input chooses,
// and the decoded bytes back through the encoder. The harness traps when the two halves
// decode differently from the whole, or when encoding and decoding lose a byte.
#include <cstdint>
#include <cstring>
#include <string>

#include "base/kxbase64.h"

namespace {

std::string Decode(const std::string &a, const std::string &b)
{
    KxBase64Decoder decoder;
    KxArray<unsigned char> out;
    decoder.DecodeString(out, a.c_str());
    decoder.DecodeString(out, b.c_str());
    decoder.Flush(out);
    return std::string((const char *)out.GetArray(), (size_t)out.GetN());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string text((const char *)data, size);
    text = text.substr(0, text.find('\0'));  // the decoder reads zero-terminated texts
    const size_t split = size > 0 ? data[0] % (text.size() + 1) : 0;
    const std::string whole = Decode(text, "");
    if (Decode(text.substr(0, split), text.substr(split)) != whole) {
        __builtin_trap();
    }
    KxArray<KxString> lines;
    KxEncodeBase64(lines, (long)size, data);
    std::string encoded;
    for (const KxString &line : lines) {
        if (line.Strlen() > 76) {
            __builtin_trap();
        }
        encoded += line.Txt();
    }
    if (Decode(encoded, "") != std::string((const char *)data, size)) {
        __builtin_trap();
    }
    return 0;
}
