#ifndef KX_BASE_KXBYTEDIGEST_H
#define KX_BASE_KXBYTEDIGEST_H

#include <cstddef>
#include <cstdint>

// A 64-bit digest of runs of bytes mixed in one after the other, to tell contents apart
// cheaply (the keys of drawings, the contents of drawing arrays): a changed bit anywhere,
// another length, or words that trade places change the whole digest. Two contents may
// share a digest, at odds of about one in 2^64; not for secrets.
class KxByteDigest {
public:
    uint64_t Get(void) const;                    // the digest of what was added
    void Add(const void *bytes, std::size_t n);  // n bytes join (none read when n is 0); runs of other lengths differ

private:
    void Mix(uint64_t word);
    std::size_t MixBlocks(const unsigned char *p, std::size_t n);

    uint64_t state = 0x9e3779b97f4a7c15ull;
};

#endif
