#include <gtest/gtest.h>

#include <cstdint>
#include <set>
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

// Runs of every length around the whole blocks and words that the key takes at once: the
// same bytes give the same key, and every single changed bit, every length, and two words
// or blocks that trade places give another.
TEST(DrawKey, EveryBitLengthAndOrderOfTheBytesCounts)
{
    std::set<uint64_t> byLength;
    for (size_t n = 0; n <= 100; ++n) {
        SCOPED_TRACE(n);
        const std::vector<unsigned char> bytes = Pattern(n);
        const uint64_t key = KeyOf(bytes);
        EXPECT_EQ(key, KeyOf(bytes));
        EXPECT_TRUE(byLength.insert(key).second) << "the same key as a shorter run";
        for (size_t bit = 0; bit < 8 * n; ++bit) {
            std::vector<unsigned char> flipped = bytes;
            flipped[bit / 8] ^= (unsigned char)(1u << (bit % 8));
            ASSERT_NE(key, KeyOf(flipped)) << "bit " << bit;
        }
    }
    const std::vector<unsigned char> bytes = Pattern(96);
    const struct {
        const char *what;
        size_t first, second, length;  // the two runs of bytes that trade places
    } swaps[] = {
        {"two words of one block", 0, 8, 8},
        {"two words of two blocks in the same lane", 0, 32, 8},
        {"two blocks", 0, 32, 32},
        {"the words after the blocks", 64, 72, 8},
    };
    for (const auto &s : swaps) {
        SCOPED_TRACE(s.what);
        std::vector<unsigned char> swapped = bytes;
        for (size_t i = 0; i < s.length; ++i) {
            std::swap(swapped[s.first + i], swapped[s.second + i]);
        }
        EXPECT_NE(KeyOf(bytes), KeyOf(swapped));
    }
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
