#include "base/kxbase64.h"

#include <utility>

namespace {

const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const int lineLength = 76;

}  // namespace

KxBase64Decoder::KxBase64Decoder()
{
    for (unsigned char &t : table) {
        t = 255;
    }
    for (int i = 0; i < 64; ++i) {
        table[(unsigned char)alphabet[i]] = (unsigned char)i;
    }
    CleanUp();
}

void KxBase64Decoder::CleanUp()
{
    pendingBytes = 0;
    pendingBits = 0;
    block[0] = 0;
}

KXRESULT KxBase64Decoder::DecodeString(KxArray<unsigned char> &out, const char *text)
{
    KXRESULT result = KXOK;
    for (const unsigned char *p = (const unsigned char *)text; p != nullptr && *p != 0; ++p) {
        const unsigned char v = table[*p];
        if (v <= 63 && WriteBit(out, v, 6) != KXOK) {
            result = KXERR;
        }
    }
    return result;
}

KXRESULT KxBase64Decoder::DecodeString(KxArray<unsigned char> &out, const KxString &text)
{
    return DecodeString(out, text.Txt());
}

// Fills the byte being made from the highest of the remaining bits; every full byte is
// completed, so a count of any size is taken in pieces of at most eight bits.
KXRESULT KxBase64Decoder::WriteBit(KxArray<unsigned char> &out, unsigned int value, int count)
{
    KXRESULT result = KXOK;
    while (count > 0) {
        const int free = 8 - pendingBits;
        const int take = count < free ? count : free;
        const int shift = count - take;
        const unsigned int bits = shift >= 32 ? 0u : (value >> shift) & ((1u << take) - 1u);
        block[pendingBytes] = (unsigned char)(block[pendingBytes] | (bits << (free - take)));
        pendingBits += take;
        count -= take;
        if (pendingBits == 8 && CompleteByte(out) != KXOK) {
            result = KXERR;
        }
    }
    return result;
}

// A full block goes to the output at once. When the output cannot grow the block is given
// up (the output keeps what it had) and the failure is returned.
KXRESULT KxBase64Decoder::CompleteByte(KxArray<unsigned char> &out)
{
    KXRESULT result = KXOK;
    pendingBits = 0;
    ++pendingBytes;
    if (pendingBytes == blockSize) {
        result = out.Add(blockSize, block);
        pendingBytes = 0;
    }
    block[pendingBytes] = 0;
    return result;
}

KXRESULT KxBase64Decoder::Flush(KxArray<unsigned char> &out)
{
    return pendingBytes > 0 ? out.Add(pendingBytes, block) : KXOK;
}

KXRESULT KxEncodeBase64(KxArray<KxString> &lines, long n, const unsigned char bytes[])
{
    lines.CleanUp();
    char line[lineLength + 1];
    int length = 0;
    unsigned int bits = 0;  // pending bits, the newest lowest
    int nBits = 0;
    auto put = [&](unsigned int group) -> KXRESULT {
        line[length++] = alphabet[group & 63];
        if (length == lineLength) {
            line[length] = 0;
            length = 0;
            return lines.Append(KxString(line));
        }
        return KXOK;
    };
    for (long i = 0; i < n; ++i) {
        bits = (bits << 8) | bytes[i];
        nBits += 8;
        while (nBits >= 6) {
            nBits -= 6;
            if (put(bits >> nBits) != KXOK) {
                return KXERR;
            }
        }
        bits &= (1u << nBits) - 1u;
    }
    if (nBits > 0 && put(bits << (6 - nBits)) != KXOK) {
        return KXERR;
    }
    if (length > 0) {
        line[length] = 0;
        return lines.Append(KxString(line));
    }
    return KXOK;
}
