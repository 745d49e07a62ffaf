#include "base/kxbytedigest.h"

#include <cstring>

namespace {

const uint64_t digestSeed = 0x9e3779b97f4a7c15ull;

// One 8-byte word mixed into a running state: a multiply and shifts, so that a changed bit
// anywhere changes the whole state.
uint64_t Mixed(uint64_t state, uint64_t word)
{
    state ^= word + digestSeed + (state << 6) + (state >> 2);
    state *= 0xff51afd7ed558ccdull;
    return state ^ (state >> 33);
}

}  // namespace

uint64_t KxByteDigest::Get(void) const
{
    return state;
}

void KxByteDigest::Mix(uint64_t word)
{
    state = Mixed(state, word);
}

// The whole 32-byte blocks of a run of bytes, each word into one of four lanes started from
// the state, then the lanes into the state: four chains of multiplies that the processor
// runs side by side, for the vertex arrays of a frame. Returns the bytes mixed.
std::size_t KxByteDigest::MixBlocks(const unsigned char *p, std::size_t n)
{
    const int numLane = 4;
    uint64_t lane[numLane] = {state, state + 1, state + 2, state + 3};
    std::size_t done = 0;
    for (; n - done >= numLane * sizeof(uint64_t); done += numLane * sizeof(uint64_t)) {
        for (int j = 0; j < numLane; ++j) {
            uint64_t word;
            memcpy(&word, p + done + j * sizeof(uint64_t), sizeof(word));
            lane[j] = Mixed(lane[j], word);
        }
    }
    if (done > 0) {
        state = lane[0];
        for (int j = 1; j < numLane; ++j) {
            Mix(lane[j]);
        }
    }
    return done;
}

void KxByteDigest::Add(const void *bytes, std::size_t n)
{
    const unsigned char *p = static_cast<const unsigned char *>(bytes);
    const std::size_t blocks = MixBlocks(p, n);
    p += blocks;
    n -= blocks;
    for (; n >= sizeof(uint64_t); n -= sizeof(uint64_t), p += sizeof(uint64_t)) {
        uint64_t word;
        memcpy(&word, p, sizeof(word));
        Mix(word);
    }
    uint64_t rest = 0;
    if (n > 0) {
        memcpy(&rest, p, n);  // never from a null pointer: an empty array may have none
    }
    Mix(rest ^ ((uint64_t)(n + 1) << 56));  // the length of the rest too, so that trailing zero bytes count
}
