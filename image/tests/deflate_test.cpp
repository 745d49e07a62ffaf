// The deflate compressor (its streams read back by zlib and by our inflaters, its matcher's
// tokens, its header and stored-block framing, taking a block back) and the depth-limited
// Huffman code builder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/kxprintf.h"
#include "image/kxpngcompressor.h"
#include "image/kxpnghuffmantreemanager.h"
#include "image/kxpng.h"
#include "image/kxpnginflater.h"
#include "image_support.h"

using kxtest::Bytes;

namespace {

// Silences KxPrintf for the length of each test. masterSwitch is a static shared by the whole test
// program, so TearDown sets it to KXTRUE again for the tests that run without this fixture.
class QuietTest : public ::testing::Test {
protected:
    void SetUp() override { KxPrintf::masterSwitch = KXFALSE; }
    void TearDown() override { KxPrintf::masterSwitch = KXTRUE; }
};

// Compresses data in blocks of blockSize, as the PNG encoder does with its units.
Bytes Compress(const Bytes &data, size_t blockSize, bool stored)
{
    // Drives one compressor through the order a stream needs: the header from the total size, then
    // the blocks, of which the last alone carries the final flag, then EndCompression. With 2500
    // bytes in blocks of 1000, at takes 0, 1000 and 2000, n is 1000, 1000 and 500, and final turns
    // 1 at 2000 + 500.
    KxPngCompressor compressor;
    compressor.BeginCompression(unsigned(data.size()));
    // The second half of the condition lets empty data through once, so even an empty stream gets
    // its one final block of length 0.
    for (size_t at = 0; at < data.size() || (at == 0 && data.empty()); at += blockSize) {
        const size_t n = data.size() - at < blockSize ? data.size() - at : blockSize;
        const int final = at + n >= data.size() ? 1 : 0;
        const KXRESULT res = stored ? compressor.AddNonCompressionBlock(unsigned(n), data.data() + at, final)
                                    : compressor.AddCompressionBlock(unsigned(n), data.data() + at, final);
        EXPECT_EQ(KXOK, res);
        if (data.empty()) {
            break;
        }
    }
    compressor.EndCompression();
    // The pointer leads into the compressor's own storage, so the bytes are copied out before the
    // compressor goes out of scope.
    const unsigned char *p = compressor.GetCompressedData();
    return Bytes(p, p + compressor.GetCompressedLength());
}

// Five inputs that stress different parts: noise with next to nothing to match, text from five
// repeated phrases, a slowly shifting ramp, one long run, and a single byte. The order matters, as
// RestoreStateTakesABlockBackByteForByte takes the text by its index 1.
std::vector<Bytes> Samples()
{
    std::vector<Bytes> samples;
    samples.push_back(kxtest::RandomBytes(11, 40000));
    Bytes text;
    const std::string words[] = {"taxi ", "hold short ", "cleared to land ", "wind calm ", "\n"};
    // Each random byte picks one phrase, so 20000 draws at 8.6 characters on average give roughly
    // 172,000 bytes, well over the 65535 a stored block can hold.
    for (unsigned char r : kxtest::RandomBytes(12, 20000)) {
        text.insert(text.end(), words[r % 5].begin(), words[r % 5].end());
    }
    samples.push_back(text);
    Bytes gradient;
    for (int i = 0; i < 90000; ++i) {
        // Rows of 300 bytes climb from 0 to 99, each value three times, and every tenth row the
        // whole ramp moves up by one. The largest value is 99 + 29 = 128, so the cast loses
        // nothing, and most rows repeat the one 300 bytes before.
        gradient.push_back((unsigned char)((i % 300) / 3 + (i / 3000)));
    }
    samples.push_back(gradient);
    // Longer than 65536, so at that block size the run is split into blocks of 65536 and 4464
    // bytes.
    samples.push_back(Bytes(70000, 0xAB));
    samples.push_back(Bytes{1});
    return samples;
}

using DeflateTest = QuietTest;

// A sink without a size limit: it accepts every piece and joins them in order, so the test can
// compare the whole output at the end.
class Collector : public KxGenericPngDecoder {
public:
    KXRESULT OutputScanLines(size_t length, const unsigned char *data) override
    {
        bytes.insert(bytes.end(), data, data + length);
        return KXOK;
    }
    Bytes bytes;
};

// Round trip of every sample at three block sizes. 1000 gives many small blocks, 65536 lies just
// past the stored limit, and 1 << 20 exceeds every sample, so each becomes a single block.
TEST_F(DeflateTest, OurStreamsAreReadBackByZlibAndByBothInflaters)
{
    const auto samples = Samples();
    for (size_t s = 0; s < samples.size(); ++s) {
        for (size_t blockSize : {size_t(1000), size_t(65536), size_t(1) << 20}) {
            for (bool stored : {false, true}) {
                // LEN of a stored block is a 16-bit field, so stored blocks are tried with the
                // 1000-byte size alone.
                if (stored && blockSize > 65535) {
                    continue;
                }
                SCOPED_TRACE("sample " + std::to_string(s) + " block " + std::to_string(blockSize) + (stored ? " stored" : " compressed"));
                const Bytes stream = Compress(samples[s], blockSize, stored);
                Bytes back;
                // An assertion, since a stream zlib rejects leaves nothing worth comparing; the
                // sizes of the two vectors are checked by the comparison that follows.
                ASSERT_TRUE(kxtest::ZlibUncompress(stream, samples[s].size(), back));
                EXPECT_TRUE(samples[s] == back);
                Collector ours;
                KxPngInflater inflater;
                EXPECT_EQ(KXOK, inflater.Inflate(stream.size(), stream.data(), &ours));
                EXPECT_TRUE(samples[s] == ours.bytes);
            }
        }
    }
}

// CMF holds the method 8 in its low half and log2(window) - 8 in its high half. The cases expect
// the smallest window that holds the total, from 256 bytes up to 32768: 257 needs 512, hence 0x18.
// FLG keeps level bits 10 and fills its low five bits so that CMF × 256 + FLG is a multiple of 31:
// 0x0899 is 2201 = 31 × 71.
TEST_F(DeflateTest, HeaderBytesFollowTheTotalSize)
{
    struct Case {
        unsigned int total;
        unsigned char cmf, flg;
    };
    // The totals sit on both sides of the steps at 256 and 16384. 4000000000 does not fit a signed
    // int, so a signed comparison on the way would pick the wrong window.
    const Case cases[] = {{0, 0x08, 0x99},    {256, 0x08, 0x99},  {257, 0x18, 0x95},   {1024, 0x28, 0x91},  {2048, 0x38, 0x8D},
                          {4096, 0x48, 0x89}, {8192, 0x58, 0x85}, {16384, 0x68, 0x81}, {16385, 0x78, 0x9C}, {4000000000u, 0x78, 0x9C}};
    for (const Case &c : cases) {
        KxPngCompressor compressor;
        EXPECT_EQ(KXOK, compressor.BeginCompression(c.total));
        // Must hold before bytes 0 and 1 are read below; it also shows that the header is written
        // at once, before any block.
        ASSERT_EQ(2, compressor.GetCompressedLength());
        EXPECT_EQ(c.cmf, compressor.GetCompressedData()[0]) << c.total;
        EXPECT_EQ(c.flg, compressor.GetCompressedData()[1]) << c.total;
    }
}

// One matcher result in unpacked form. A length and distance of 0 mean that the entry is no copy
// but a literal or the end-of-block code.
struct Token {
    unsigned int code, length, distance;
};

std::vector<Token> Tokens(const Bytes &data)
{
    // One entry more than the data has bytes: in the worst case each byte is a literal, and the
    // end-of-block code 256 follows. The copy array starts out filled with 0xFFFFFFFF, the mark
    // for an entry that is no copy.
    std::vector<unsigned int> code(data.size() + 1), copy(data.size() + 1, 0xFFFFFFFF);
    unsigned int n = 0;
    KxPngCompressor compressor;
    EXPECT_EQ(KXOK, compressor.EncodeWithLazyMatchAsDescribedInRFC1951(n, code.data(), copy.data(), unsigned(data.size()), data.data()));
    std::vector<Token> tokens;
    for (unsigned int i = 0; i < n; ++i) {
        // A copy is packed as length << 16 | distance, so 0x00060006 unpacks to length 6 at
        // distance 6. The mark has to be tested first, or it would unpack to 65535 and 65535.
        tokens.push_back({code[i], copy[i] == 0xFFFFFFFF ? 0 : copy[i] >> 16, copy[i] == 0xFFFFFFFF ? 0 : copy[i] & 0xFFFF});
    }
    return tokens;
}

TEST_F(DeflateTest, MatcherNeverOverlapsAndRemembersOnlyLiterals)
{
    // Each copy is as long as the distance back to position 0 allows; the last one (108
    // bytes, limited by the end of the data) is equally long from positions 0, 1 and 2, and
    // the newest of them, position 2, wins.
    const std::vector<Token> tokens = Tokens(Bytes(300, 'z'));
    const unsigned int lengths[] = {3, 6, 12, 24, 48, 96, 108};
    const unsigned int distances[] = {3, 6, 12, 24, 48, 96, 190};
    // Three literals, seven copies and the end-of-block code. The copies add up to 3 + 6 + 12 + 24
    // + 48 + 96 + 108 = 297, which with the literals makes the 300 bytes.
    ASSERT_EQ(3u + 7u + 1u, tokens.size());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(unsigned('z'), tokens[size_t(i)].code);
    }
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(lengths[i], tokens[size_t(3 + i)].length);
        // The last copy starts at position 192, so distance 190 leads to position 2. Its source
        // ends at 110, still short of 192, so it does not overlap its target either.
        EXPECT_EQ(distances[i], tokens[size_t(3 + i)].distance);
    }
    EXPECT_EQ(256u, tokens.back().code);
}

// A copy may run up to the end of the data, as in the test above, but none may start when just
// three bytes are left. In 1, 2, 3, 1, 2, 3 the second half therefore stays literal, though it
// repeats the first.
TEST_F(DeflateTest, TheLastThreeBytesAreNeverMatched)
{
    for (const Bytes &data : {Bytes{}, Bytes{7}, Bytes{7, 7, 7}, Bytes{1, 2, 3, 1, 2, 3}}) {
        const std::vector<Token> tokens = Tokens(data);
        // As many tokens as bytes plus the end-of-block code means that no copy was made; empty
        // data gives that one code.
        ASSERT_EQ(data.size() + 1, tokens.size());
        for (size_t i = 0; i < data.size(); ++i) {
            EXPECT_EQ(data[i], tokens[i].code);
        }
    }
}

TEST_F(DeflateTest, CopyAndDistanceCodesMatchTheDeflateTables)
{
    struct Case {
        unsigned int value, code, nExtra, extra;
    };
    // Each row is value, code, number of extra bits and their content. Length 130 lies in the
    // range of code 280, which starts at 115, so its 4 extra bits hold 15. Length 258 has code 285
    // to itself, though 284 with its five bits full would also come to 227 + 31 = 258.
    const Case lengths[] = {{3, 257, 0, 0},  {10, 264, 0, 0}, {11, 265, 1, 0},   {12, 265, 1, 1},  {18, 268, 1, 1},   {19, 269, 2, 0},
                            {34, 272, 2, 3}, {35, 273, 3, 0}, {130, 280, 4, 15}, {131, 281, 5, 0}, {257, 284, 5, 30}, {258, 285, 0, 0}};
    for (const Case &c : lengths) {
        unsigned int code = 0, nExtra = 0, extra = 0;
        ASSERT_EQ(KXOK, KxPngCompressor::GetCopyCodeAndExtraBit(code, nExtra, extra, c.value));
        EXPECT_EQ(c.code, code) << c.value;
        EXPECT_EQ(c.nExtra, nExtra) << c.value;
        EXPECT_EQ(c.extra, extra) << c.value;
    }
    // Both ends of the distance range: 24577 is the base of code 29, and 32768 is that base plus
    // 8191, all 13 extra bits set.
    const Case distances[] = {{1, 0, 0, 0}, {4, 3, 0, 0}, {5, 4, 1, 0}, {6, 4, 1, 1}, {7, 5, 1, 0}, {9, 6, 2, 0}, {24577, 29, 13, 0}, {32768, 29, 13, 8191}};
    for (const Case &c : distances) {
        unsigned int code = 0, nExtra = 0, extra = 0;
        ASSERT_EQ(KXOK, KxPngCompressor::GetDistCodeAndExtraBit(code, nExtra, extra, c.value));
        EXPECT_EQ(c.code, code) << c.value;
        EXPECT_EQ(c.nExtra, nExtra) << c.value;
        EXPECT_EQ(c.extra, extra) << c.value;
    }
    // 99 is a value to recognise afterwards: the closing check shows that the three refused calls
    // left code as it was.
    unsigned int code = 99, nExtra = 99, extra = 99;
    // The valid ranges are 3 to 258 for lengths and 1 to 32768 for distances; these three calls
    // step just outside them.
    EXPECT_EQ(KXERR, KxPngCompressor::GetCopyCodeAndExtraBit(code, nExtra, extra, 259));
    EXPECT_EQ(KXERR, KxPngCompressor::GetDistCodeAndExtraBit(code, nExtra, extra, 0));
    EXPECT_EQ(KXERR, KxPngCompressor::GetDistCodeAndExtraBit(code, nExtra, extra, 32769));
    EXPECT_EQ(99u, code);
}

TEST_F(DeflateTest, StoredBlocksStartOnByteBoundariesWithFiveBytesOfFraming)
{
    KxPngCompressor compressor;
    compressor.BeginCompression(10);
    const unsigned char data[7] = {1, 2, 3, 4, 5, 6, 7};
    compressor.AddNonCompressionBlock(7, data, 0);
    // An empty final block closes the stream, because the block before it was added with final 0.
    // It still takes its five bytes of framing.
    compressor.AddNonCompressionBlock(0, data, 1);
    compressor.EndCompression();
    const Bytes stream(compressor.GetCompressedData(), compressor.GetCompressedData() + compressor.GetCompressedLength());
    // After the two header bytes, each block is a flag byte (bit 0 is final, the type bits are 0,
    // the rest padding), LEN, and NLEN as its complement, both low byte first: 7 gives 07 00 F8
    // FF. The Adler-32 ends the stream high byte first: the low sum is 1 + 28 = 29 = 0x1D, the
    // high sum 91 = 0x5B.
    const Bytes expected = {0x08, 0x99, 0x00, 7, 0, 0xF8, 0xFF, 1, 2, 3, 4, 5, 6, 7, 0x01, 0, 0, 0xFF, 0xFF, 0x00, 0x5B, 0x00, 0x1D};
    EXPECT_TRUE(expected == stream);
}

TEST_F(DeflateTest, RestoreStateTakesABlockBackByteForByte)
{
    // Random bytes make a first block whose end can fall inside a byte, so the saved state has to
    // cover a partly filled byte too.
    const Bytes first = kxtest::RandomBytes(21, 3000);
    const Bytes second = Samples()[1];
    KxPngCompressor compressor;
    compressor.BeginCompression(unsigned(first.size() + second.size()));
    compressor.AddCompressionBlock(unsigned(first.size()), first.data(), 0);
    // A copy rather than a pointer, as the next block goes on writing to the same compressor.
    const Bytes before(compressor.GetCompressedData(), compressor.GetCompressedData() + compressor.GetCompressedLength());
    KxPngCompressorState state;
    compressor.SaveState(state);
    // The block to be taken back is a final one and much longer than the first, so RestoreState
    // has to undo the flag, the length and a large stretch of output.
    compressor.AddCompressionBlock(unsigned(second.size()), second.data(), 1);
    compressor.RestoreState(state);
    // Has to hold first: the next line reads before.size() bytes from the compressor.
    ASSERT_EQ(int(before.size()), compressor.GetCompressedLength());
    EXPECT_TRUE(before == Bytes(compressor.GetCompressedData(), compressor.GetCompressedData() + before.size()));
    // The buffer behind the saved position is zero again, and the Adler-32 value is back.
    KxPngCompressor fresh;
    fresh.BeginCompression(unsigned(first.size() + second.size()));
    fresh.AddCompressionBlock(unsigned(first.size()), first.data(), 0);
    // fresh has seen the first block alone, so equal checksums mean that the second block's bytes
    // no longer count.
    EXPECT_EQ(fresh.GetAdler32(), compressor.GetAdler32());
    // The restored compressor must be able to go on, here with another kind of block. The length
    // is cut to 65535 for the 16-bit LEN; whole, the expected output, is cut the same way.
    compressor.AddNonCompressionBlock(unsigned(second.size() > 65535 ? 65535 : second.size()), second.data(), 1);
    compressor.EndCompression();
    Bytes back;
    const Bytes stream(compressor.GetCompressedData(), compressor.GetCompressedData() + compressor.GetCompressedLength());
    Bytes whole = first;
    whole.insert(whole.end(), second.begin(), second.begin() + long(second.size() > 65535 ? 65535 : second.size()));
    ASSERT_TRUE(kxtest::ZlibUncompress(stream, whole.size(), back));
    EXPECT_TRUE(whole == back);
}

// A dynamic block always sends at least one distance length, as its count field stores the number
// minus one. Without any copy that one length is 0, which tells the decoder that no distance code
// exists.
TEST_F(DeflateTest, BlockWithoutCopiesHasOneZeroDistanceLength)
{
    std::vector<unsigned int> copy(10, 0xFFFFFFFF);
    unsigned int lengths[30];
    int hDist = 0;
    KxPngCompressor compressor;
    ASSERT_EQ(KXOK, compressor.MakeLengthBackDist(hDist, lengths, 10, copy.data()));
    EXPECT_EQ(1, hDist);
    EXPECT_EQ(0u, lengths[0]);
}

////////////////////////////////////////////////////////////

std::vector<unsigned int> CodeLengths(const std::vector<unsigned int> &frequencies)
{
    // The manager keeps the tree between the two calls, so the lengths can be asked for only after
    // the build. It writes one length per symbol, which is why the result has the size of the
    // frequency table.
    KxPngHuffmanTreeManager manager;
    EXPECT_EQ(KXOK, manager.MakeTreeFromFrequencyTable(unsigned(frequencies.size()), frequencies.data()));
    std::vector<unsigned int> lengths(frequencies.size());
    manager.MakeCodeLengthArray(lengths.data());
    return lengths;
}

// Kraft sum of the lengths in units of 2^-limit: 2^limit for a complete code.
unsigned long long KraftSum(const unsigned int *lengths, int n, int limit)
{
    unsigned long long sum = 0;
    for (int i = 0; i < n; ++i) {
        // Symbols without a code have length 0 and take no room. For lengths 1, 2, 2 with limit 2
        // the sum is 2 + 1 + 1 = 4 = 2^2; less means unused codes, more an impossible code. No
        // length may exceed limit, or the shift would be negative.
        if (0 < lengths[i]) {
            sum += 1ull << (limit - int(lengths[i]));
        }
    }
    return sum;
}

TEST(HuffmanBuilder, LengthsOfSmallFrequencyTables)
{
    struct Case {
        std::vector<unsigned int> frequencies, lengths;
    };
    // Three equal counts pin the tie-break: the first symbol gets the short code. For 20, 5, 4, 3,
    // 3 the merges are 3 + 3, 4 + 5, 6 + 9, then 15 + 20, giving 1, 3, 3, 3, 3. A lone symbol gets
    // length 1, not 0, as it would otherwise have no code at all.
    const Case cases[] = {
        {{5, 5, 5}, {1, 2, 2}}, {{20, 5, 4, 3, 3}, {1, 3, 3, 3, 3}}, {{10, 9, 8, 2, 2}, {2, 2, 2, 3, 3}}, {{0, 7, 0}, {0, 1, 0}}, {{3, 0, 1}, {1, 0, 1}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.lengths, CodeLengths(c.frequencies));
    }
}

TEST(HuffmanBuilder, EqualFrequenciesGiveBalancedTrees)
{
    struct Case {
        int symbols, depth;
        unsigned int shortLength, longLength;
    };
    // For n equal symbols and depth d, 2^d - n symbols get the shorter length. With 19 symbols, 13
    // have 4 bits and 6 have 5: 13 × 2 + 6 = 32 = 2^5.
    const Case cases[] = {{19, 5, 4, 5}, {30, 5, 4, 5}, {286, 9, 8, 9}};
    for (const Case &c : cases) {
        const std::vector<unsigned int> frequencies(size_t(c.symbols), 1);
        KxPngHuffmanTreeManager manager;
        manager.MakeTreeFromFrequencyTable(unsigned(c.symbols), frequencies.data());
        EXPECT_EQ(c.depth, manager.GetTreeDepth());
        std::vector<unsigned int> lengths(size_t(c.symbols));
        manager.MakeCodeLengthArray(lengths.data());
        for (unsigned int len : lengths) {
            EXPECT_TRUE(len == c.shortLength || len == c.longLength) << len;
        }
        EXPECT_EQ(1ull << c.depth, KraftSum(lengths.data(), c.symbols, c.depth));
    }
}

TEST_F(DeflateTest, BuildsStayWithinTheirLimitsAndGiveCompleteCodes)
{
    // Fibonacci frequencies make the deepest trees; every symbol must keep a code.
    std::vector<unsigned int> codes;
    // Symbol k occurs as often as the Fibonacci number says, until the cap of 40000 replaces 46368
    // at symbol 23. The cap keeps the list short, while the uncapped part alone is deep enough to
    // need more than 15 levels without a limit.
    unsigned int a = 1, b = 1;
    for (unsigned int symbol = 0; symbol < 30; ++symbol) {
        for (unsigned int k = 0; k < a; ++k) {
            codes.push_back(symbol);
        }
        const unsigned int c = a + b;
        a = b;
        b = c > 40000 ? 40000 : c;
    }
    codes.push_back(256);
    int hLit = 0;
    unsigned int litLengths[286];
    KxPngCompressor compressor;
    ASSERT_EQ(KXOK, compressor.MakeLengthLiteral(hLit, litLengths, int(codes.size()), codes.data()));
    // Counts the lengths up to the highest symbol in use, so the single 256 gives 257, although
    // symbols 30 to 255 are absent.
    EXPECT_EQ(257, hLit);
    for (unsigned int symbol = 0; symbol < 30; ++symbol) {
        EXPECT_GE(litLengths[symbol], 1u);
        EXPECT_LE(litLengths[symbol], 15u);
    }
    // Runs over all 286 entries, so the build must also have set the unused ones to 0.
    EXPECT_EQ(1ull << 15, KraftSum(litLengths, 286, 15));

    // Distances with Fibonacci counts over all 30 codes.
    std::vector<unsigned int> copy;
    unsigned int fa = 1, fb = 1;
    // The smallest distance of each of the 30 distance codes, so that base[d] is certain to be
    // counted under code d.
    const unsigned int base[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                   193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    for (int d = 0; d < 30; ++d) {
        for (unsigned int k = 0; k < fa; ++k) {
            copy.push_back((3u << 16) | base[d]);
        }
        const unsigned int c = fa + fb;
        fa = fb;
        fb = c > 20000 ? 20000 : c;
    }
    int hDist = 0;
    unsigned int distLengths[30];
    ASSERT_EQ(KXOK, compressor.MakeLengthBackDist(hDist, distLengths, int(copy.size()), copy.data()));
    EXPECT_EQ(30, hDist);
    EXPECT_EQ(1ull << 15, KraftSum(distLengths, 30, 15));

    // Code-length values with skewed counts, limit 7.
    std::vector<unsigned int> values;
    for (unsigned int v = 0; v < 16; ++v) {
        // Counts double from 1 to 1024 for the values 0 to 10; above that a step of 101 thins them
        // out, to 325 entries for 15. Without a limit the tree would be 11 levels deep, so the
        // limit of 7 has to act.
        for (unsigned int k = 0; k < (1u << v); k += 1 + (v > 10 ? 100 : 0)) {
            values.push_back(v);
        }
    }
    int hCLen = 0;
    unsigned int clLengths[19];
    ASSERT_EQ(KXOK, compressor.MakeLengthCodeLength(hCLen, clLengths, int(values.size()), values.data(), 0, nullptr));
    // The lengths are sent in the fixed order 16, 17, 18, 0, 8 … 1, 15. Value 15 comes last in it
    // and is used here, so none of the 19 can be left off.
    EXPECT_EQ(19, hCLen);
    for (int v = 0; v < 16; ++v) {
        EXPECT_GE(clLengths[v], 1u);
        EXPECT_LE(clLengths[v], 7u);
    }
    EXPECT_EQ(1ull << 7, KraftSum(clLengths, 19, 7));
}

TEST_F(DeflateTest, OutOfRangeDataFailsTheBuild)
{
    // 286 is the first value beyond the literal/length alphabet of 0 to 285.
    const unsigned int codes[] = {1, 286};
    int hLit = 0;
    unsigned int lengths[286];
    KxPngCompressor compressor;
    EXPECT_EQ(KXERR, compressor.MakeLengthLiteral(hLit, lengths, 2, codes));
    KxPngHuffmanTreeManager manager;
    const unsigned int second[] = {19};
    // Values up to 18 are accepted here, and both lists hold a larger one. The failed build must
    // leave no half-made tree behind, which the depth of 0 shows.
    EXPECT_EQ(KXERR, manager.MakeTreeFromData(2, codes, 1, second, 18));
    EXPECT_EQ(0, manager.GetTreeDepth());
}

}  // namespace
