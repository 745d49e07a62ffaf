// An untrusted payload read field by field with the bounded packet reader, in an order of
// field kinds that the first byte chooses. The harness traps when a field differs from the
// bytes at its offset, when the reader moves past the end or on after a short read, or when
// the fields read, written again with the packet writer, are not the bytes they came from.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/kxlittleendian.h"
#include "base/kxpacketreader.h"
#include "base/kxpacketwriter.h"
#include "base/kxstring.h"

namespace {

void CheckPacket(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

enum { kind8, kind16, kindSigned16, kind32, kindFloat, kindText, kindField, numKind };
const size_t fieldWidth = 5;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxPacketReader in(data, size);
    std::vector<unsigned char> again(size + 1);
    KxPacketWriter out(again.data(), size);
    const unsigned int order = size > 0 ? data[0] : 0;
    for (unsigned int i = 0; !in.ShortRead(); ++i) {
        const size_t at = in.GetOffset();
        const unsigned char *p = data + at;
        const size_t left = size - at;
        KxString text;
        switch ((order + i * (1 + order / numKind)) % numKind) {
        case kind8: {
            const unsigned int v = in.Get8();
            CheckPacket(in.ShortRead() ? v == 0 && left < 1 : v == p[0]);
            if (!in.ShortRead()) {
                out.Put8(v);
            }
            break;
        }
        case kind16: {
            const unsigned int v = in.Get16();
            CheckPacket(in.ShortRead() ? v == 0 && left < 2 : v == KxGetLe16(p));
            if (!in.ShortRead()) {
                out.Put16(v);
            }
            break;
        }
        case kindSigned16: {
            const int v = in.GetSigned16();
            CheckPacket(in.ShortRead() ? v == 0 && left < 2 : v == KxGetLeSigned16(p));
            if (!in.ShortRead()) {
                out.Put16((unsigned int)v);
            }
            break;
        }
        case kind32: {
            const uint32_t v = in.Get32();
            CheckPacket(in.ShortRead() ? v == 0 && left < 4 : v == KxGetLe32(p));
            if (!in.ShortRead()) {
                out.Put32(v);
            }
            break;
        }
        case kindFloat: {
            const float v = in.GetFloat();
            uint32_t bits;
            memcpy(&bits, &v, sizeof(bits));
            CheckPacket(in.ShortRead() ? bits == 0 && left < 4 : bits == KxGetLe32(p));
            if (!in.ShortRead()) {
                out.PutFloat(v);
            }
            break;
        }
        case kindText: {
            CheckPacket(in.GetString(text) == KXOK);
            const bool ended = left > 0 && memchr(p, 0, left) != nullptr;
            CheckPacket(in.ShortRead() != ended && (ended ? strcmp(text.Txt(), (const char *)p) == 0 : text.Strlen() == 0));
            if (!in.ShortRead()) {
                out.PutString(text.Txt());
            }
            break;
        }
        default: {
            CheckPacket(in.GetString(text, fieldWidth) == KXOK);
            CheckPacket(in.ShortRead() ? left < fieldWidth && text.Strlen() == 0
                                       : (size_t)text.Strlen() == strnlen((const char *)p, fieldWidth) && memcmp(text.Txt(), p, (size_t)text.Strlen()) == 0);
            if (!in.ShortRead()) {
                out.PutString(text.Txt(), fieldWidth);
                if ((size_t)text.Strlen() < fieldWidth) {
                    memcpy(again.data() + at, p, fieldWidth);  // what followed the field's zero byte is not the text's
                }
            }
            break;
        }
        }
        CheckPacket(in.ShortRead() ? in.GetOffset() == at : in.GetOffset() > at);
        CheckPacket(in.GetOffset() <= size && in.GetRemaining() == size - in.GetOffset());
    }
    CheckPacket(in.Get8() == 0 && in.ShortRead());  // short for good
    CheckPacket(!out.Overflowed() && out.GetLength() == in.GetOffset());
    CheckPacket(in.GetOffset() == 0 || memcmp(again.data(), data, in.GetOffset()) == 0);
    return 0;
}
