#ifndef KX_BASE_KXLITTLEENDIAN_H
#define KX_BASE_KXLITTLEENDIAN_H

#include <cstdint>
#include <cstring>

// Little-endian byte fields of binary files and network payloads, read and written byte by
// byte so that neither the host's byte order nor the buffer's alignment matters.

inline void KxPutLe16(unsigned char *p, unsigned int v)  // the low 16 bits of v
{
    p[0] = (unsigned char)(v & 0xff);
    p[1] = (unsigned char)((v >> 8) & 0xff);
}

inline void KxPutLe32(unsigned char *p, uint32_t v)
{
    p[0] = (unsigned char)(v & 0xff);
    p[1] = (unsigned char)((v >> 8) & 0xff);
    p[2] = (unsigned char)((v >> 16) & 0xff);
    p[3] = (unsigned char)((v >> 24) & 0xff);
}

inline void KxPutLeFloat(unsigned char *p, float f)  // the IEEE single-precision bits
{
    uint32_t bits;
    memcpy(&bits, &f, sizeof(bits));
    KxPutLe32(p, bits);
}

inline unsigned int KxGetLe16(const unsigned char *p)
{
    return (unsigned int)p[0] | ((unsigned int)p[1] << 8);
}

inline int KxGetLeSigned16(const unsigned char *p)  // -32768 .. 32767
{
    return (int)(int16_t)(uint16_t)KxGetLe16(p);
}

inline uint32_t KxGetLe32(const unsigned char *p)
{
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

inline float KxGetLeFloat(const unsigned char *p)
{
    const uint32_t bits = KxGetLe32(p);
    float f;
    memcpy(&f, &bits, sizeof(f));
    return f;
}

#endif
