#include "render/kxgldrawkey.h"

#include <cstring>
#include <unordered_map>

namespace {

const uint64_t keySeed = 0x9e3779b97f4a7c15ull;
bool making = false;
bool insteadOfDrawing = false;
bool arraysKeyedByCaller = false;
uint64_t key = keySeed;

// The changes noted by buffer object name; never destroyed, for the buffers that shared
// managers free at the program's exit.
std::unordered_map<uint32_t, uint64_t> &BufferChanges(void)
{
    static auto *changes = new std::unordered_map<uint32_t, uint64_t>;
    return *changes;
}

// One 8-byte word mixed into a running state: a multiply and shifts, so that a changed bit
// anywhere changes the whole state.
uint64_t Mixed(uint64_t state, uint64_t word)
{
    state ^= word + keySeed + (state << 6) + (state >> 2);
    state *= 0xff51afd7ed558ccdull;
    return state ^ (state >> 33);
}

void Mix(uint64_t word)
{
    key = Mixed(key, word);
}

// The whole 32-byte blocks of a run of bytes, each word into one of four lanes started from
// the key, then the lanes into the key: four chains of multiplies that the processor runs
// side by side, for the vertex arrays of a frame. Returns the bytes mixed.
std::size_t MixBlocks(const unsigned char *p, std::size_t n)
{
    const int numLane = 4;
    uint64_t lane[numLane] = {key, key + 1, key + 2, key + 3};
    std::size_t done = 0;
    for (; n - done >= numLane * sizeof(uint64_t); done += numLane * sizeof(uint64_t)) {
        for (int j = 0; j < numLane; ++j) {
            uint64_t word;
            memcpy(&word, p + done + j * sizeof(uint64_t), sizeof(word));
            lane[j] = Mixed(lane[j], word);
        }
    }
    if (done > 0) {
        key = lane[0];
        for (int j = 1; j < numLane; ++j) {
            Mix(lane[j]);
        }
    }
    return done;
}

}  // namespace

void KxGLBeginDrawKey(void)
{
    making = true;
    insteadOfDrawing = true;
    key = keySeed;
}

void KxGLBeginDrawKeyWhileDrawing(void)
{
    making = true;
    insteadOfDrawing = false;
    key = keySeed;
}

uint64_t KxGLEndDrawKey(void)
{
    making = false;
    insteadOfDrawing = false;
    return key != 0 ? key : 1;
}

void KxGLNoteBufferObjectChanged(uint32_t name)
{
    ++BufferChanges()[name];
}

uint64_t KxGLBufferObjectChanges(uint32_t name)
{
    const std::unordered_map<uint32_t, uint64_t> &changes = BufferChanges();
    const auto found = changes.find(name);
    return found != changes.end() ? found->second : 0;
}

bool KxGLIsMakingDrawKey(void)
{
    return making;
}

bool KxGLIsDrawKeyInsteadOfDrawing(void)
{
    return insteadOfDrawing;
}

void KxGLBeginArraysKeyedByCaller(void)
{
    arraysKeyedByCaller = true;
}

void KxGLEndArraysKeyedByCaller(void)
{
    arraysKeyedByCaller = false;
}

bool KxGLAreArraysKeyedByCaller(void)
{
    return arraysKeyedByCaller;
}

void KxGLAddToDrawKey(const void *bytes, std::size_t n)
{
    if (!making) {
        return;
    }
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
