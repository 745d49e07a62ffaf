/*
 * Holds one digest and the flags that steer how drawings join it: a Begin empties the digest,
 * KxGLAddToDrawKey feeds it, and KxGLEndDrawKey returns its value. Keys do not nest, as a second
 * Begin discards the bytes added so far. The change counts by buffer name outlive every key.
 */
#include "render/kxgldrawkey.h"

#include <unordered_map>

#include "base/kxbytedigest.h"

namespace {

bool making = false;
bool insteadOfDrawing = false;
bool arraysKeyedByCaller = false;
KxByteDigest key;

// The changes noted by buffer object name; never destroyed, for the buffers that shared
// managers free at the program's exit.
std::unordered_map<uint32_t, uint64_t> &BufferChanges(void)
{
    static auto *changes = new std::unordered_map<uint32_t, uint64_t>;
    return *changes;
}

}  // namespace

void KxGLBeginDrawKey(void)
{
    making = true;
    insteadOfDrawing = true;
    key = KxByteDigest();
}

void KxGLBeginDrawKeyWhileDrawing(void)
{
    making = true;
    insteadOfDrawing = false;
    key = KxByteDigest();
}

uint64_t KxGLEndDrawKey(void)
{
    making = false;
    insteadOfDrawing = false;
    // A digest of 0 is returned as 1, so a caller can let 0 stand for no key.
    return key.Get() != 0 ? key.Get() : 1;
}

void KxGLNoteBufferObjectChanged(uint32_t name)
{
    // A name not seen before starts at 0, so its first note makes 1.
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
    // A plain flag, not a depth: an inner End would end an outer pair too.
    arraysKeyedByCaller = false;
}

bool KxGLAreArraysKeyedByCaller(void)
{
    return arraysKeyedByCaller;
}

void KxGLAddToDrawKey(const void *bytes, std::size_t n)
{
    if (making) {
        key.Add(bytes, n);
    }
}
