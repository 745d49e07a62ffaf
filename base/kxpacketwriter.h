#ifndef KX_BASE_KXPACKETWRITER_H
#define KX_BASE_KXPACKETWRITER_H

#include <cstddef>
#include <cstdint>

// Writes a binary payload field by field into a buffer of a fixed capacity: each Put
// appends its field, little-endian (floats as their IEEE single-precision bits), and moves
// on. A field that does not fit is not written, and from then on nothing is: the writer
// overflowed, which the caller asks once, when the payload is complete. So an encoder reads
// as its packet's field table and never writes past the buffer. Single thread; the buffer
// belongs to the caller and must outlive the writer.
class KxPacketWriter {
public:
    KxPacketWriter(unsigned char *buffer, size_t capacity);  // empty; capacity 0 for a null buffer

    void Put8(unsigned int v);                       // the low 8 bits of v
    void Put16(unsigned int v);                      // the low 16 bits of v
    void Put32(uint32_t v);                          // 4 bytes
    void PutFloat(float f);                          // 4 bytes of its bits
    void PutString(const char *text);                // the text and its zero byte (null: the zero byte alone)
    void PutString(const char *text, size_t width);  // a field of width bytes: the text cut to it, then zeros

    size_t GetLength(void) const { return length; }      // bytes written
    size_t GetCapacity(void) const { return capacity; }  // bytes the buffer holds
    bool Overflowed(void) const { return overflowed; }   // a field did not fit; nothing was written from it on

private:
    unsigned char *Reserve(size_t n);  // room for n more bytes, or null (and overflowed) when they do not fit

    unsigned char *buffer;
    size_t capacity;
    size_t length = 0;
    bool overflowed = false;
};

#endif
