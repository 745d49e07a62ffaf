/*
 * Checks Base64 in both directions, first against fixed texts and then by round trips over random
 * bytes. The encoder fills an array with separate lines and replaces what was there, while the
 * decoder appends to its output and carries unfinished bits from one call to the next. Data may
 * therefore be cut anywhere between characters, provided the same decoder receives the pieces in
 * order and is flushed before the output is read.
 */
#include "base/kxbase64.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Encode(const std::string &bytes)
{
    KxArray<KxString> lines;
    EXPECT_EQ(KXOK, KxEncodeBase64(lines, (long)bytes.size(), (const unsigned char *)bytes.data()));
    std::vector<std::string> out;
    for (const KxString &l : lines) {
        out.push_back(l.Txt());
    }
    return out;
}

std::string Decode(const std::vector<std::string> &pieces)
{
    // One decoder serves all pieces, since a piece may end in the middle of a byte. The result is
    // built from pointer and count, so zero bytes in the data survive.
    KxBase64Decoder decoder;
    KxArray<unsigned char> out;
    for (const std::string &p : pieces) {
        EXPECT_EQ(KXOK, decoder.DecodeString(out, p.c_str()));
    }
    EXPECT_EQ(KXOK, decoder.Flush(out));
    return std::string((const char *)out.GetArray(), (size_t)out.GetN());
}

TEST(KxBase64, KnownVectors)
{
    // The encoder writes no padding, but the decoder accepts text with or without it. 'M' is
    // 01001101: the first six bits give 19, 'T', and the remaining 01 is filled with zeros to
    // 010000, 16, 'Q'.
    struct Case {
        const char *bytes, *text, *padded;
    } cases[] = {
        {"", "", ""},
        {"M", "TQ", "TQ=="},
        {"Ma", "TWE", "TWE="},
        {"Man", "TWFu", "TWFu"},
        {"f", "Zg", "Zg=="},
        {"fo", "Zm8", "Zm8="},
        {"foo", "Zm9v", "Zm9v"},
        {"foob", "Zm9vYg", "Zm9vYg=="},
        {"fooba", "Zm9vYmE", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
        {"\xff\xfe\x00\x80", "//4AgA", "//4AgA=="},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // The last case contains a zero byte at which strlen would stop after two, so its length
        // is given explicitly.
        const std::string bytes(c.bytes, c.bytes[0] == '\xff' ? 4 : strlen(c.bytes));
        const std::vector<std::string> lines = Encode(bytes);
        if (bytes.empty()) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(1u, lines.size());
            EXPECT_EQ(c.text, lines[0]);
        }
        EXPECT_EQ(bytes, Decode({c.text}));
        EXPECT_EQ(bytes, Decode({c.padded}));
    }
}

TEST(KxBase64, LineLengths)
{
    struct Case {
        size_t n;
        std::vector<size_t> lengths;
    } cases[] = {
        {57, {76}}, {58, {76, 2}}, {56, {75}}, {114, {76, 76}}, {115, {76, 76, 2}}, {1, {2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.n);
        const std::vector<std::string> lines = Encode(std::string(c.n, 'x'));
        ASSERT_EQ(c.lengths.size(), lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(c.lengths[i], lines[i].size());
            EXPECT_EQ(std::string::npos, lines[i].find_first_of("=\r\n"));
        }
    }
}

TEST(KxBase64, EncodeReplacesOldLines)
{
    KxArray<KxString> lines;
    const unsigned char a[] = {'a'};
    KxEncodeBase64(lines, 1, a);
    KxEncodeBase64(lines, 1, a);
    EXPECT_EQ(1, lines.GetN());
    // Zero bytes still clear the array, so lines from an earlier call do not remain.
    EXPECT_EQ(KXOK, KxEncodeBase64(lines, 0, a));
    EXPECT_EQ(0, lines.GetN());
}

TEST(KxBase64, RandomBinaryRoundTrips)
{
    std::mt19937 gen(64);
    const size_t sizes[] = {0, 1, 2, 3, 4095, 4096, 4097, 8192, 12289, 30001};
    for (size_t n : sizes) {
        SCOPED_TRACE(n);
        std::string bytes(n, '\0');
        for (char &b : bytes) {
            b = (char)(gen() & 0xff);
        }
        const std::vector<std::string> lines = Encode(bytes);
        EXPECT_EQ(bytes, Decode(lines));  // one call per line, across the 4096-byte block seam
        std::string joined;
        for (const std::string &l : lines) {
            joined += l;
        }
        // Bits divided by six, rounded up: 4096 bytes are 32768 bits and give 5462 characters.
        // Full lines hold a multiple of three bytes, so joining them leaves no filler bits in the
        // middle.
        EXPECT_EQ((n * 8 + 5) / 6, joined.size());
        EXPECT_EQ(bytes, Decode({joined}));
        // Split at arbitrary character boundaries, with junk between the characters.
        std::vector<std::string> pieces;
        size_t pos = 0;
        while (pos < joined.size()) {
            const size_t len = 1 + gen() % 13;
            // Each piece ends in '=' although more data follows, so the decoder has to skip that
            // character and not treat it as the end.
            pieces.push_back(" \t" + joined.substr(pos, len) + "=\r\n");
            pos += len;
        }
        EXPECT_EQ(bytes, Decode(pieces));
    }
}

TEST(KxBase64, DecoderStateAndBits)
{
    KxBase64Decoder decoder;
    KxArray<unsigned char> out;
    decoder.DecodeString(out, KxString("TW"));  // one byte and four bits pending
    // Two characters carry 12 bits. Flush delivers the one whole byte and does not turn the other
    // four bits into another.
    decoder.Flush(out);
    ASSERT_EQ(1, out.GetN());
    EXPECT_EQ('M', out[0]);
    decoder.CleanUp();  // the four pending bits are forgotten
    decoder.DecodeString(out, "TWFu");
    decoder.Flush(out);
    EXPECT_EQ(4, out.GetN());  // the decoder appends, never empties
    EXPECT_EQ('n', out[3]);

    KxArray<unsigned char> bits;
    decoder.CleanUp();
    // Bits are packed from the highest down: A and 5 make A5, nine ones fill FF and leave one bit
    // over, and seven more complete the second FF. The 40-bit write adds eight zeros and then 32
    // ones, for 64 bits or 8 bytes in total.
    decoder.WriteBit(bits, 0xA, 4);
    decoder.WriteBit(bits, 0x5, 4);
    decoder.WriteBit(bits, 0x1FF, 9);  // spans a byte boundary
    decoder.WriteBit(bits, 0x7F, 7);
    decoder.WriteBit(bits, 0xFFFFFFFFu, 40);  // more bits than the value holds: zeros lead
    decoder.Flush(bits);
    ASSERT_EQ(8, bits.GetN());
    const unsigned char want[] = {0xA5, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(want[i], bits[i]) << i;
    }
    KxArray<unsigned char> none;
    decoder.CleanUp();
    // A null pointer and text without a single Base64 character both count as success and produce
    // no bytes.
    EXPECT_EQ(KXOK, decoder.DecodeString(none, (const char *)nullptr));
    EXPECT_EQ(KXOK, decoder.DecodeString(none, "!!!***"));
    decoder.Flush(none);
    EXPECT_EQ(0, none.GetN());
}

}  // namespace
