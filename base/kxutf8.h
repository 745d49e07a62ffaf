#ifndef KX_BASE_KXUTF8_H
#define KX_BASE_KXUTF8_H

#include <cstdint>

// The only conversions between UTF-8 and wide text. Wide text holds one code point per
// character. Both functions take the buffer length (at least 1), always write a terminator
// and never write more than the buffer length; a length below 1 writes nothing and gives 0.

// Decodes the UTF-8 text (one to six bytes per character) into buf. Decoding stops without
// an error at a byte that cannot start a character, at a malformed character (one whose
// following bytes are not all of the form 10xxxxxx: a zero byte, an ASCII character or
// another lead byte inside it; the malformed character is dropped, and the byte that
// ended it is never taken as part of it), at an overlong form of the zero character (so
// the result never holds a zero before its end) or when the buffer is full. Returns the number of wide
// characters written, terminator included. A null text decodes as the empty text.
template <class W>
long KxUTF8ToWChar(long n, W *buf, const char *utf8)
{
    if (n < 1) {
        return 0;
    }
    long written = 0;
    const unsigned char *p = (const unsigned char *)utf8;
    while (p != nullptr && written < n - 1 && *p != 0) {
        const unsigned b = *p;
        int follow;
        uint32_t code;
        if (b < 0x80) {
            follow = 0;
            code = b;
        } else if ((b & 0xE0) == 0xC0) {
            follow = 1;
            code = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            follow = 2;
            code = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            follow = 3;
            code = b & 0x07;
        } else if ((b & 0xFC) == 0xF8) {
            follow = 4;
            code = b & 0x03;
        } else if ((b & 0xFE) == 0xFC) {
            follow = 5;
            code = b & 0x01;
        } else {
            break;
        }
        int i = 1;
        for (; i <= follow && (p[i] & 0xC0) == 0x80; ++i) {
            code = (code << 6) | (p[i] & 0x3F);
        }
        if (i <= follow || code == 0) {
            break;  // a malformed character, or an overlong form of the terminator
        }
        buf[written++] = (W)code;
        p += 1 + follow;
    }
    buf[written] = 0;
    return written + 1;
}

// Encodes the wide text into buf. A character is written only when all its bytes and the
// terminator still fit, so no character is split. Values up to 0x7F, negative ones
// included, become their low byte. Returns the number of bytes written, terminator
// included. A null text encodes as the empty text.
template <class W>
long KxWCharToUTF8(long n, char *buf, const W *wide)
{
    if (n < 1) {
        return 0;
    }
    long written = 0;
    for (const W *p = wide; p != nullptr && *p != 0; ++p) {
        const int32_t c = (int32_t)*p;
        unsigned char bytes[6];
        int count;
        if (c <= 0x7F) {
            bytes[0] = (unsigned char)c;
            count = 1;
        } else {
            int follow = c <= 0x7FF ? 1 : c <= 0xFFFF ? 2 : c <= 0x1FFFFF ? 3 : c <= 0x3FFFFFF ? 4 : 5;
            static const unsigned char leadMarks[6] = {0, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
            static const unsigned char leadMasks[6] = {0, 0x1F, 0x0F, 0x07, 0x03, 0x01};
            bytes[0] = (unsigned char)(leadMarks[follow] | ((c >> (6 * follow)) & leadMasks[follow]));
            for (int i = 1; i <= follow; ++i) {
                bytes[i] = (unsigned char)(0x80 | ((c >> (6 * (follow - i))) & 0x3F));
            }
            count = follow + 1;
        }
        if (written + count + 1 > n) {
            break;
        }
        for (int i = 0; i < count; ++i) {
            buf[written++] = (char)bytes[i];
        }
    }
    buf[written] = 0;
    return written + 1;
}

#endif
