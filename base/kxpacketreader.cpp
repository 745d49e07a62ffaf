#include "base/kxpacketreader.h"

#include <cstring>

#include "base/kxlittleendian.h"
#include "base/kxstring.h"

KxPacketReader::KxPacketReader(const unsigned char *data, size_t length) : data(data), length(data != nullptr ? length : 0) {}

const unsigned char *KxPacketReader::Take(size_t n)
{
    if (shortRead || n > length - offset) {
        shortRead = true;
        return nullptr;
    }
    const unsigned char *at = data + offset;
    offset += n;
    return at;
}

unsigned int KxPacketReader::Get8(void)
{
    const unsigned char *p = Take(1);
    return p != nullptr ? p[0] : 0;
}

unsigned int KxPacketReader::Get16(void)
{
    const unsigned char *p = Take(2);
    return p != nullptr ? KxGetLe16(p) : 0;
}

int KxPacketReader::GetSigned16(void)
{
    const unsigned char *p = Take(2);
    return p != nullptr ? KxGetLeSigned16(p) : 0;
}

uint32_t KxPacketReader::Get32(void)
{
    const unsigned char *p = Take(4);
    return p != nullptr ? KxGetLe32(p) : 0;
}

float KxPacketReader::GetFloat(void)
{
    const unsigned char *p = Take(4);
    return p != nullptr ? KxGetLeFloat(p) : 0.0f;
}

void KxPacketReader::Skip(size_t n)
{
    Take(n);
}

KXRESULT KxPacketReader::GetString(KxString &text)
{
    const size_t remaining = (shortRead ? 0 : length - offset);
    const void *zero = (remaining > 0 ? memchr(data + offset, 0, remaining) : nullptr);
    const unsigned char *p = Take(zero != nullptr ? (size_t)((const unsigned char *)zero - (data + offset)) + 1 : remaining + 1);
    return text.Set(p != nullptr ? (long)remaining : 0, (const char *)p);  // Set stops at the zero byte
}

KXRESULT KxPacketReader::GetString(KxString &text, size_t width)
{
    const unsigned char *p = Take(width);
    return text.Set(p != nullptr ? (long)width : 0, (const char *)p);  // up to the first zero byte within the field
}
