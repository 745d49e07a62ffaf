#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "base/kxbytedigest.h"

namespace {

// The digest of one run of bytes added in one piece.
uint64_t DigestOf(const std::vector<unsigned char> &bytes)
{
    KxByteDigest digest;
    digest.Add(bytes.data(), bytes.size());
    return digest.Get();
}

// Bytes 0 to n-1 of a fixed pattern.
std::vector<unsigned char> DigestTestBytes(size_t n)
{
    std::vector<unsigned char> bytes(n);
    for (size_t i = 0; i < n; ++i) {
        bytes[i] = (unsigned char)(i * 37 + 11);
    }
    return bytes;
}

// Runs of every length around the whole blocks and words that the digest takes at once:
// the same bytes give the same digest, and every single changed bit, every length, and two
// words or blocks that trade places give another.
TEST(KxByteDigest, EveryBitLengthAndOrderOfTheBytesCounts)
{
    std::set<uint64_t> byLength;
    for (size_t n = 0; n <= 100; ++n) {
        SCOPED_TRACE(n);
        const std::vector<unsigned char> bytes = DigestTestBytes(n);
        const uint64_t digest = DigestOf(bytes);
        EXPECT_EQ(digest, DigestOf(bytes));
        EXPECT_TRUE(byLength.insert(digest).second) << "the same digest as a shorter run";
        for (size_t bit = 0; bit < 8 * n; ++bit) {
            std::vector<unsigned char> flipped = bytes;
            flipped[bit / 8] ^= (unsigned char)(1u << (bit % 8));
            ASSERT_NE(digest, DigestOf(flipped)) << "bit " << bit;
        }
    }
    const std::vector<unsigned char> bytes = DigestTestBytes(96);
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
        EXPECT_NE(DigestOf(bytes), DigestOf(swapped));
    }
}

// A run added in two pieces is another digest than added at once only where a piece's end
// falls: the pieces' lengths count, so that arrays added one after another stay apart.
TEST(KxByteDigest, PiecesOfOtherLengthsDiffer)
{
    const std::vector<unsigned char> bytes = DigestTestBytes(48);
    KxByteDigest a, b;
    a.Add(bytes.data(), 16);
    a.Add(bytes.data() + 16, 32);
    b.Add(bytes.data(), 24);
    b.Add(bytes.data() + 24, 24);
    EXPECT_NE(a.Get(), b.Get());
    KxByteDigest again;
    again.Add(bytes.data(), 16);
    again.Add(bytes.data() + 16, 32);
    EXPECT_EQ(a.Get(), again.Get());
}

}  // namespace
