#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "render/kxgldrawkey.h"

namespace {

// The key of one run of bytes added in one piece.
uint64_t KeyOf(const std::vector<unsigned char> &bytes)
{
    KxGLBeginDrawKey();
    KxGLAddToDrawKey(bytes.data(), bytes.size());
    return KxGLEndDrawKey();
}

// Bytes 0 to n-1 of a fixed pattern.
std::vector<unsigned char> Pattern(size_t n)
{
    std::vector<unsigned char> bytes(n);
    for (size_t i = 0; i < n; ++i) {
        bytes[i] = (unsigned char)(i * 37 + 11);
    }
    return bytes;
}

// Bytes added outside a key change nothing, and a key is never 0.
TEST(DrawKey, OnlyBytesAddedWhileMakingAKeyCount)
{
    const std::vector<unsigned char> bytes = Pattern(40);
    const uint64_t key = KeyOf(bytes);
    KxGLAddToDrawKey(bytes.data(), bytes.size());
    EXPECT_FALSE(KxGLIsMakingDrawKey());
    EXPECT_EQ(key, KeyOf(bytes));
    KxGLBeginDrawKey();
    EXPECT_NE(0u, KxGLEndDrawKey());
}

}  // namespace
