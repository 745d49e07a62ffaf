#ifndef KX_BASE_KXBASE64_H
#define KX_BASE_KXBASE64_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"

// Binary data inside text files as base64 lines (the standard alphabet "A".."Z", "a".."z",
// "0".."9", "+", "/"): lines of 76 characters, the last one shorter, without "=".

// A streaming decoder: fed any number of text lines, it appends the decoded bytes to the
// caller's array, gathering up to 4096 bytes before it grows the array. Characters outside
// the alphabet ("=", blanks, line ends, anything else) are skipped wherever they stand.
// Use: construct (or CleanUp), DecodeString once per line in order, Flush once at the end.
class KxBase64Decoder {
public:
    KxBase64Decoder();  // ready for a stream

    void CleanUp();                                                                 // forgets pending bits: ready for a new stream
    KXRESULT DecodeString(KxArray<unsigned char> &out, const char *text);           // decodes the alphabet characters of text
    KXRESULT DecodeString(KxArray<unsigned char> &out, const KxString &text);       // the same for a string
    KXRESULT WriteBit(KxArray<unsigned char> &out, unsigned int value, int count);  // appends the low count bits, highest first
    KXRESULT Flush(KxArray<unsigned char> &out);                                    // appends the complete pending bytes

private:
    KXRESULT CompleteByte(KxArray<unsigned char> &out);

    enum { blockSize = 4096 };
    int pendingBytes;                    // complete bytes waiting in the block
    int pendingBits;                     // bits (0 to 7) already in the byte being filled
    unsigned char block[blockSize + 1];  // complete bytes, then the byte being filled
    unsigned char table[256];            // 6-bit value of each alphabet byte, 255 for every other byte
};

// Replaces the lines by the encoding of the n bytes; KXERR when the lines cannot grow (the
// lines made so far stay).
KXRESULT KxEncodeBase64(KxArray<KxString> &lines, long n, const unsigned char bytes[]);

#endif
