#ifndef KX_BASE_KXPACKETREADER_H
#define KX_BASE_KXPACKETREADER_H

#include <cstddef>
#include <cstdint>

#include "base/kxdefs.h"

class KxString;

// Reads a binary payload field by field from a buffer of a known length: each Get takes its
// field, little-endian (floats from their IEEE single-precision bits), and moves on. A field
// that the payload does not hold whole is not read: it gives 0 (an empty text), and so does
// every field after it, so a short or hostile payload is never read past its end. The caller
// asks once, after the fields it needs, whether the read came up short. Single thread; the
// buffer belongs to the caller and must outlive the reader.
class KxPacketReader {
public:
    KxPacketReader(const unsigned char *data, size_t length);  // at the first byte; a null buffer holds nothing

    unsigned int Get8(void);   // 0 .. 255
    unsigned int Get16(void);  // 0 .. 65535
    int GetSigned16(void);     // -32768 .. 32767
    uint32_t Get32(void);      // 4 bytes
    float GetFloat(void);      // 4 bytes of its bits, whatever they are (not a number included)
    void Skip(size_t n);       // passes over n bytes
    // The text up to its zero byte, which is passed over too; without a zero byte before the
    // end the read is short and text empty. KXERR when text cannot hold it (read or not).
    KXRESULT GetString(KxString &text);
    // A field of width bytes holding a text up to its first zero byte or the field's end.
    KXRESULT GetString(KxString &text, size_t width);

    size_t GetOffset(void) const { return offset; }              // bytes read or passed over
    size_t GetLength(void) const { return length; }              // bytes the payload holds
    size_t GetRemaining(void) const { return length - offset; }  // bytes not read yet
    bool ShortRead(void) const { return shortRead; }             // a field lay beyond the end; nothing was read from it on

private:
    const unsigned char *Take(size_t n);  // the next n bytes, or null (and short) when the payload does not hold them

    const unsigned char *data;
    size_t length;
    size_t offset = 0;
    bool shortRead = false;
};

#endif
