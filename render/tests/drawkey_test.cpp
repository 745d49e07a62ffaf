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

// Bytes added outside a key change nothing, and a key is never 0.
TEST(DrawKey, OnlyBytesAddedWhileMakingAKeyCount)
{
    const std::vector<unsigned char> bytes = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3, 2, 3, 8, 4};
    const uint64_t key = KeyOf(bytes);
    KxGLAddToDrawKey(bytes.data(), bytes.size());
    EXPECT_FALSE(KxGLIsMakingDrawKey());
    EXPECT_EQ(key, KeyOf(bytes));
    KxGLBeginDrawKey();
    EXPECT_NE(0u, KxGLEndDrawKey());
}

}  // namespace
