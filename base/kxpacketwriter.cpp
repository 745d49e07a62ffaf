#include "base/kxpacketwriter.h"

#include <cstring>

#include "base/kxlittleendian.h"

KxPacketWriter::KxPacketWriter(unsigned char *buffer, size_t capacity) : buffer(buffer), capacity(buffer != nullptr ? capacity : 0) {}

unsigned char *KxPacketWriter::Reserve(size_t n)
{
    if (overflowed || n > capacity - length) {
        overflowed = true;
        return nullptr;
    }
    unsigned char *at = buffer + length;
    length += n;
    return at;
}

void KxPacketWriter::Put8(unsigned int v)
{
    if (unsigned char *p = Reserve(1)) {
        p[0] = (unsigned char)(v & 0xff);
    }
}

void KxPacketWriter::Put16(unsigned int v)
{
    if (unsigned char *p = Reserve(2)) {
        KxPutLe16(p, v);
    }
}

void KxPacketWriter::Put32(uint32_t v)
{
    if (unsigned char *p = Reserve(4)) {
        KxPutLe32(p, v);
    }
}

void KxPacketWriter::PutFloat(float f)
{
    if (unsigned char *p = Reserve(4)) {
        KxPutLeFloat(p, f);
    }
}

void KxPacketWriter::PutString(const char *text)
{
    const size_t n = (text != nullptr ? strlen(text) : 0);
    if (unsigned char *p = Reserve(n + 1)) {
        memcpy(p, text != nullptr ? text : "", n);
        p[n] = 0;
    }
}

void KxPacketWriter::PutString(const char *text, size_t width)
{
    const size_t n = (text != nullptr ? strnlen(text, width) : 0);
    if (unsigned char *p = Reserve(width)) {
        memcpy(p, text != nullptr ? text : "", n);
        memset(p + n, 0, width - n);
    }
}
