// Both inflaters (the bit-by-bit reference and the table inflater) against zlib's streams,
// hand-made streams of the edge cases, and damaged streams, which both must refuse alike.
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/kxprintf.h"
#include "image/kxpng.h"
#include "image/kxpnginflater.h"
#include "image/kxpnguncompressor.h"
#include "image_support.h"

using kxtest::Bytes;

namespace {

// Collects an inflater's output, refusing bytes beyond a limit. The room for the limit is
// taken at once: growing it as the bytes came (copies and fresh pages under the sanitizers)
// was much of this file's time.
class CollectingDecoder : public KxGenericPngDecoder {
public:
    explicit CollectingDecoder(size_t limit) : limit(limit) { bytes.reserve(limit); }
    KXRESULT Output(unsigned char byte) override
    {
        // The refusal comes before the byte is stored, so bytes never grows past limit, and the
        // room reserved in the constructor is enough.
        if (bytes.size() >= limit) {
            return KXERR;
        }
        bytes.push_back(byte);
        return KXOK;
    }
    KXRESULT OutputScanLines(size_t length, const unsigned char *data) override
    {
        // Since bytes.size() never exceeds limit, the difference cannot wrap, whereas adding
        // length to the size could. A piece that does not fit is refused whole; no part of it is
        // kept.
        if (length > limit - bytes.size()) {
            return KXERR;
        }
        bytes.insert(bytes.end(), data, data + length);
        return KXOK;
    }
    Bytes bytes;
    size_t limit;
};

// The result together with whatever was put out before it, so that a test can look at both.
struct Inflated {
    KXRESULT res;
    Bytes bytes;
};

Inflated InflateReference(const Bytes &stream, size_t limit)
{
    CollectingDecoder sink(limit);
    KxPngUncompressor uncompressor;
    // This inflater finds its sink through a member, which has to be set before Uncompress; the
    // table inflater takes it as an argument.
    uncompressor.output = &sink;
    const KXRESULT res = uncompressor.Uncompress(stream.size(), stream.data());
    return {res, std::move(sink.bytes)};
}

Inflated InflateFast(const Bytes &stream, size_t limit)
{
    CollectingDecoder sink(limit);
    KxPngInflater inflater;
    const KXRESULT res = inflater.Inflate(stream.size(), stream.data(), &sink);
    return {res, std::move(sink.bytes)};
}

// Bits written lowest first, for hand-made deflate data.
class BitWriter {
public:
    void Bits(unsigned int value, int n)
    {
        for (int i = 0; i < n; ++i) {
            // bit is the next free position in the last byte; 0 means that there is no byte yet or
            // that the last one is full. Bits(1, 1) and then Bits(1, 2), a final block with the
            // fixed code, set bits 0 and 1 and leave 0x03 with bit at 3.
            if (bit == 0) {
                bytes.push_back(0);
            }
            bytes.back() = (unsigned char)(bytes.back() | (((value >> i) & 1) << bit));
            bit = (bit + 1) & 7;
        }
    }
    // Deflate packs numbers from the lowest bit but Huffman codes from the highest, so a code goes
    // out bit by bit in reverse: Code(15, 5) writes 0, 1, 1, 1, 1.
    void Code(unsigned int code, int n)  // a Huffman code, highest bit first
    {
        for (int i = n - 1; i >= 0; --i) {
            Bits((code >> i) & 1, 1);
        }
    }
    // Adds no byte itself: with bit at 0 the next write opens a new one, and the unused bits of
    // the last byte stay 0.
    void Align() { bit = 0; }
    void Byte(unsigned char b)
    {
        Align();
        bytes.push_back(b);
    }
    Bytes bytes;
    int bit = 0;
};

// A zlib stream around deflate data, with the Adler-32 of the given output.
Bytes ZlibWrap(const Bytes &deflate, const Bytes &output, unsigned char cmf = 0x78, unsigned char flg = 0x9C)
{
    // output is what the deflate data should unpack to, and it is not checked here, so a test can
    // pair any data with any checksum. The default header 0x78 0x9C announces a 32 KB window.
    Bytes out(2 + deflate.size());
    out[0] = cmf;
    out[1] = flg;
    std::copy(deflate.begin(), deflate.end(), out.begin() + 2);
    const uint32_t adler = KxPngAdler32(1, output.size(), output.data());
    // The trailer goes high byte first, against the low-first order of the deflate data: the
    // shifts are 24, 16, 8, 0.
    for (int s = 24; s >= 0; s -= 8) {
        out.push_back((unsigned char)(adler >> s));
    }
    return out;
}

// Fixed-code literal/length symbol.
void FixedSymbol(BitWriter &w, unsigned int symbol)
{
    // The four ranges of the fixed code start at 48 (8 bits), 400 (9 bits), 0 (7 bits) and 192 (8
    // bits). The letter x, 120, becomes 168 in 8 bits, end-of-block 256 is seven zero bits, and
    // length symbol 285 is 197. 286 and 287 can be written too, which the damaged streams use.
    if (symbol < 144) {
        w.Code(48 + symbol, 8);
    } else if (symbol < 256) {
        w.Code(400 + symbol - 144, 9);
    } else if (symbol < 280) {
        w.Code(symbol - 256, 7);
    } else {
        w.Code(192 + symbol - 280, 8);
    }
}

// Silences KxPrintf during each test, as damaged streams are refused by the hundred, and holds the
// checks that run a stream through both inflaters.
class InflateTest : public ::testing::Test {
protected:
    void SetUp() override { KxPrintf::masterSwitch = KXFALSE; }
    void TearDown() override { KxPrintf::masterSwitch = KXTRUE; }

    void ExpectBothInflate(const Bytes &stream, const Bytes &expected)
    {
        // The limit is exactly the expected size, so an inflater that puts out a single byte too
        // many fails instead of being noticed only in the comparison.
        const Inflated ref = InflateReference(stream, expected.size());
        const Inflated fast = InflateFast(stream, expected.size());
        EXPECT_EQ(KXOK, ref.res);
        EXPECT_EQ(KXOK, fast.res);
        EXPECT_TRUE(expected == ref.bytes);
        EXPECT_TRUE(expected == fast.bytes);
    }
    void ExpectBothRefuse(const Bytes &stream, size_t limit)
    {
        // Only the refusal is compared; how much each path had put out before it is left open.
        EXPECT_EQ(KXERR, InflateReference(stream, limit).res);
        EXPECT_EQ(KXERR, InflateFast(stream, limit).res);
    }
};

// Data that compress in different ways: noise, text-like runs, long repeats.
std::vector<Bytes> SampleData()
{
    // The order matters: several tests take the text by its index 1. The last two samples, five
    // equal bytes and none at all, cover very short streams.
    std::vector<Bytes> samples;
    samples.push_back(kxtest::RandomBytes(1, 70000));
    Bytes text;
    const std::string words[] = {"runway ", "heading ", "altitude ", "flaps ", "gear down ", "\n"};
    Bytes noise = kxtest::RandomBytes(2, 60000);
    for (unsigned char r : noise) {
        text.insert(text.end(), words[r % 6].begin(), words[r % 6].end());
    }
    samples.push_back(text);
    Bytes runs;
    for (int i = 0; i < 100000; ++i) {
        // Runs of 700 equal bytes cycling through 0, 1 and 2, so copies can reach back by 1 within
        // a run or by 2100 to the last run of the same value.
        runs.push_back((unsigned char)((i / 700) % 3));
    }
    samples.push_back(runs);
    samples.push_back(Bytes(5, 'a'));
    samples.push_back(Bytes());
    return samples;
}

// Many of the combinations give the same bytes (zlib's Huffman-only and run-length
// strategies ignore the level, and every strategy stores at level 0): each distinct stream
// is inflated once.
TEST_F(InflateTest, ZlibStreamsOfEveryLevelStrategyAndWindowInflateToTheOriginal)
{
    const int strategies[] = {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED};
    const auto samples = SampleData();
    for (size_t s = 0; s < samples.size(); ++s) {
        // Made anew for each sample, so streams are compared only with others of the same data.
        std::set<Bytes> streams;
        for (int level = 0; level <= 9; ++level) {
            for (int strategy : strategies) {
                // Window sizes of 512, 4096 and 32768 bytes, which also change the header the
                // inflaters read.
                for (int windowBits = 9; windowBits <= 15; windowBits += 3) {
                    SCOPED_TRACE("sample " + std::to_string(s) + " level " + std::to_string(level) + " strategy " + std::to_string(strategy) + " window " +
                                 std::to_string(windowBits));
                    const Bytes stream = kxtest::ZlibCompress(samples[s], level, strategy, windowBits, 8);
                    // ZlibCompress reports failure as an empty vector. Without this check, a
                    // combination zlib refused would show up as a fault of the inflaters.
                    ASSERT_FALSE(stream.empty());
                    // insert reports whether the stream was new, and only then is it inflated.
                    if (streams.insert(stream).second) {
                        ExpectBothInflate(stream, samples[s]);
                    }
                }
            }
        }
    }
}

TEST_F(InflateTest, SmallMemoryLevelsGiveManyBlocks)
{
    const Bytes data = SampleData()[1];
    // Levels 1, 5 and 9. A smaller one gives zlib a smaller symbol buffer, so it closes blocks
    // sooner, and the inflaters have to build new code tables many times in one stream.
    for (int memLevel = 1; memLevel <= 9; memLevel += 4) {
        SCOPED_TRACE(memLevel);
        ExpectBothInflate(kxtest::ZlibCompress(data, 6, Z_DEFAULT_STRATEGY, 15, memLevel), data);
    }
}

TEST_F(InflateTest, StoredBlockPassesItsBytesWithoutLookingPastTheChecksum)
{
    const Bytes payload = {'h', 'e', 'l', 'l', 'o'};
    // A final stored block: the flag byte, LEN 5, and NLEN 0xFFFA, its complement, low bytes
    // first.
    Bytes deflate = {0x01, 5, 0, 0xFA, 0xFF};
    deflate.insert(deflate.end(), payload.begin(), payload.end());
    Bytes stream = ZlibWrap(deflate, payload);
    stream.push_back(0x55);  // trailing bytes are not read
    ExpectBothInflate(stream, payload);
}

TEST_F(InflateTest, FixedBlockCopyOfLength258AtDistance1RepeatsTheLiteral)
{
    BitWriter w;
    w.Bits(1, 1);
    w.Bits(1, 2);
    FixedSymbol(w, 'x');
    // Symbol 285 stands for length 258 without extra bits. Together with the literal that gives
    // 259 bytes. At distance 1 the copy reads bytes it has only just written, so copying it as one
    // plain block of memory would give wrong output.
    FixedSymbol(w, 285);
    w.Code(0, 5);  // distance code 0: distance 1
    FixedSymbol(w, 256);
    const Bytes expected(259, 'x');
    ExpectBothInflate(ZlibWrap(w.bytes, expected), expected);
}

TEST_F(InflateTest, SmallWindowsFromTheHeader)
{
    // CMF 0x08 gives a window of 256 bytes: a copy 256 back is fine, 257 back is refused.
    Bytes data = kxtest::RandomBytes(3, 300);
    // The two streams differ in the distance alone and are otherwise correct, header and checksum
    // included, so the refusal of 257 can come only from the window.
    for (unsigned int distance : {256u, 257u}) {
        SCOPED_TRACE(distance);
        Bytes expected(data.begin(), data.begin() + 300);
        // A second, fixed block copying 3 bytes from `distance` back.
        BitWriter tail;
        tail.Bits(1, 1);
        tail.Bits(1, 2);
        FixedSymbol(tail, 257);
        // Distance code 15 starts at 193 and has 6 extra bits: 193 + 63 = 256. Code 16 starts at
        // 257, so its 7 extra bits are 0.
        if (distance == 256) {
            tail.Code(15, 5);  // 193 … 256
            tail.Bits(63, 6);
        } else {
            tail.Code(16, 5);  // 257 … 384
            tail.Bits(0, 7);
        }
        FixedSymbol(tail, 256);
        // A stored block that is not final, with LEN 44 + 1 × 256 = 300. Stored data end on a byte
        // boundary, so the second block's bytes can simply be appended.
        Bytes deflate = {0x00, 44, 1, (unsigned char)~44, (unsigned char)~1};
        deflate.insert(deflate.end(), data.begin(), data.end());
        deflate.insert(deflate.end(), tail.bytes.begin(), tail.bytes.end());
        for (int k = 0; k < 3; ++k) {
            // The vector grows with each round, so the source moves on by one as well, just as a
            // copy does.
            expected.push_back(expected[expected.size() - distance]);
        }
        // CMF 0x08 means a window of 256 bytes. 0x1D completes the header check: 0x081D is 2077 =
        // 31 × 67.
        const Bytes stream = ZlibWrap(deflate, expected, 0x08, 0x1D);
        if (distance == 256) {
            ExpectBothInflate(stream, expected);
        } else {
            ExpectBothRefuse(stream, expected.size());
        }
    }
}

// Each case spoils one thing in a short stream, and both inflaters must refuse it. The names go
// into the failure message through SCOPED_TRACE.
TEST_F(InflateTest, DamagedStreamsAreRefusedByBoth)
{
    const Bytes payload = {'a', 'b', 'c'};
    struct Case {
        const char *name;
        Bytes stream;
    };
    std::vector<Case> cases;
    {
        Bytes d = {0x01, 3, 0, 0xFC, 0xFF, 'a', 'b', 'c'};
        cases.push_back({"compression method 7", ZlibWrap(d, payload, 0x77, 0x01)});
        // 0xBB has the dictionary bit 0x20 set and still passes the check modulo 31, so the
        // refusal must come from the bit itself.
        cases.push_back({"preset dictionary", ZlibWrap(d, payload, 0x78, 0xBB)});
        Bytes badNlen = {0x01, 3, 0, 0xFC, 0xFE, 'a', 'b', 'c'};
        cases.push_back({"NLEN not the complement of LEN", ZlibWrap(badNlen, payload)});
        // LEN 30 and NLEN agree, but only three data bytes and the checksum follow.
        Bytes longLen = {0x01, 30, 0, 0xE1, 0xFF, 'a', 'b', 'c'};
        cases.push_back({"stored LEN past the end", ZlibWrap(longLen, payload)});
        Bytes wrong = ZlibWrap(d, payload);
        // One flipped bit in the last byte: the data inflate completely, and only the final
        // comparison can tell.
        wrong.back() ^= 1;
        cases.push_back({"Adler-32 mismatch", wrong});
        Bytes noAdler = ZlibWrap(d, payload);
        noAdler.resize(noAdler.size() - 2);
        cases.push_back({"Adler-32 cut short", noAdler});
        cases.push_back({"header only", Bytes{0x78, 0x9C}});
        cases.push_back({"one byte", Bytes{0x78}});
    }
    {
        BitWriter w;
        w.Bits(1, 1);
        w.Bits(3, 2);
        cases.push_back({"block type 3", ZlibWrap(w.bytes, payload)});
    }
    // The fixed code has bit patterns for 286 and 287, but deflate gives them no length. A
    // distance and an end-of-block follow, so the stream is not cut short at that point.
    for (unsigned int symbol : {286u, 287u}) {
        BitWriter w;
        w.Bits(1, 1);
        w.Bits(1, 2);
        FixedSymbol(w, 'a');
        FixedSymbol(w, symbol);
        w.Code(0, 5);
        FixedSymbol(w, 256);
        cases.push_back({"fixed length code 286/287", ZlibWrap(w.bytes, payload)});
    }
    // All 32 five-bit patterns can be read as fixed distance codes, but only 0 to 29 have a
    // distance.
    for (unsigned int distCode : {30u, 31u}) {
        BitWriter w;
        w.Bits(1, 1);
        w.Bits(1, 2);
        FixedSymbol(w, 'a');
        FixedSymbol(w, 257);
        w.Code(distCode, 5);
        FixedSymbol(w, 256);
        cases.push_back({"fixed distance code 30/31", ZlibWrap(w.bytes, payload)});
    }
    {
        BitWriter w;
        w.Bits(1, 1);
        w.Bits(1, 2);
        FixedSymbol(w, 'a');
        FixedSymbol(w, 257);
        w.Code(1, 5);  // distance 2 with one byte produced
        FixedSymbol(w, 256);
        cases.push_back({"distance before the first byte", ZlibWrap(w.bytes, payload)});
    }
    {
        BitWriter w;
        w.Bits(1, 1);
        w.Bits(1, 2);
        // Nothing marks the end, so what follows is read as more symbols: the five padding bits
        // and the first two bits of checksum byte 0x02 form 0000001, length symbol 257. The
        // decoder has to stop by itself when the input runs out.
        FixedSymbol(w, 'a');
        cases.push_back({"no end-of-block", ZlibWrap(w.bytes, payload)});
    }
    // Dynamic headers: code-length codes all of length 1 for symbols 16, 17, 18 and 0
    // (over-full), then a header whose first code length is a repeat.
    {
        BitWriter w;
        w.Bits(1, 1);
        w.Bits(2, 2);
        // The three counts are stored less their minimum, so zeros mean 257 literal/length codes,
        // 1 distance code and 4 code-length lengths. Those four get one bit each, where only two
        // codes of one bit exist.
        w.Bits(0, 5);
        w.Bits(0, 5);
        w.Bits(0, 4);
        for (int i = 0; i < 4; ++i) {
            w.Bits(1, 3);
        }
        cases.push_back({"over-full code-length code", ZlibWrap(w.bytes, payload)});
    }
    {
        // Code lengths: 16 → 1 bit (code 0), 1 → 1 bit (code 1): repeat first.
        BitWriter w;
        w.Bits(1, 1);
        w.Bits(2, 2);
        w.Bits(0, 5);
        w.Bits(0, 5);
        // The lengths come in the fixed order below, where symbol 1 stands at index 17. To reach
        // it, 18 lengths are needed, stored as 18 - 4 = 14.
        w.Bits(14, 4);  // 18 lengths, up to symbol 1
        const unsigned int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        for (int i = 0; i < 18; ++i) {
            w.Bits((order[i] == 16 || order[i] == 1) ? 1 : 0, 3);
        }
        // Symbol 16 repeats the previous length, and at the very start there is none. The two bits
        // after it would ask for three repeats.
        w.Code(1, 1);  // symbol 16 (symbol 1 has code 0)
        w.Bits(0, 2);
        cases.push_back({"repeat before the first length", ZlibWrap(w.bytes, payload)});
    }
    {
        BitWriter w;
        w.Bits(1, 1);
        w.Bits(2, 2);
        // The field holds up to 31, which would mean 288 codes, but only 286 are allowed: 30 + 257
        // = 287 is the first count too many.
        w.Bits(30, 5);  // 287 literal/length codes
        w.Bits(0, 5);
        w.Bits(0, 4);
        cases.push_back({"hLit of 287 codes", ZlibWrap(w.bytes, payload)});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The limit of 1000 is far above the three-byte payload, so that the sink's limit does not
        // stand in for the inflaters' own checks.
        ExpectBothRefuse(c.stream, 1000);
    }
}

TEST_F(InflateTest, OutputBeyondTheExpectedSizeIsRefused)
{
    const Bytes data = SampleData()[1];
    const Bytes stream = kxtest::ZlibCompress(data, 6, Z_DEFAULT_STRATEGY, 15, 8);
    // The stream itself is sound; one byte too little room is the only reason to refuse. The
    // sink's KXERR has to reach the caller through both inflaters.
    ExpectBothRefuse(stream, data.size() - 1);
}

TEST_F(InflateTest, EveryTruncationIsRefusedByBoth)
{
    const Bytes data = SampleData()[1];
    const Bytes sample(data.begin(), data.begin() + 3000);
    // Level 0 gives stored blocks, 1 and 9 compressed ones, so the cuts fall inside raw data, code
    // tables and symbols alike.
    for (int level : {0, 1, 9}) {
        const Bytes stream = kxtest::ZlibCompress(sample, level, Z_DEFAULT_STRATEGY, 15, 8);
        // Runs from the empty stream to one byte short. With a cut inside the last four bytes all
        // the data are already there, and the missing checksum alone must lead to the refusal.
        for (size_t cut = 0; cut < stream.size(); ++cut) {
            SCOPED_TRACE("level " + std::to_string(level) + " cut at " + std::to_string(cut));
            ExpectBothRefuse(Bytes(stream.begin(), stream.begin() + long(cut)), sample.size());
        }
    }
}

TEST_F(InflateTest, CorruptedStreamsGiveTheSameResultOnBothPaths)
{
    const Bytes data = SampleData()[1];
    const Bytes sample(data.begin(), data.begin() + 4000);
    const Bytes stream = kxtest::ZlibCompress(sample, 9, Z_DEFAULT_STRATEGY, 15, 8);
    const Bytes noise = kxtest::RandomBytes(7, 3 * 400);
    for (size_t k = 0; k < 400; ++k) {
        Bytes damaged = stream;
        // Picks a byte between the two header bytes and the four checksum bytes, hence 2 + … %
        // (size - 6). Noise bytes 1 and 44 make 300, so in a stream of 1006 bytes the position is
        // 302. The third noise byte selects the bit.
        const size_t at = 2 + (size_t(noise[3 * k]) << 8 | noise[3 * k + 1]) % (damaged.size() - 6);
        damaged[at] ^= (unsigned char)(1 << (noise[3 * k + 2] & 7));
        SCOPED_TRACE("bit flipped in byte " + std::to_string(at));
        const Inflated ref = InflateReference(damaged, sample.size());
        const Inflated fast = InflateFast(damaged, sample.size());
        // Agreement is the point here, not refusal: the reference decides what a damaged stream
        // should give. Output is compared only on success, as the two may have passed on different
        // amounts before failing.
        ASSERT_EQ(ref.res, fast.res);
        if (ref.res == KXOK) {
            EXPECT_TRUE(ref.bytes == fast.bytes);
        }
    }
}

TEST_F(InflateTest, TreesAreFreedAfterEveryRun)
{
    // The counter is shared by the whole program, so it is compared with its value at the start
    // and not with 0.
    const int before = KxPngHuffmanTree::leakTracker.load();
    const Bytes data = SampleData()[1];
    const Bytes stream = kxtest::ZlibCompress(data, 6, Z_DEFAULT_STRATEGY, 15, 8);
    EXPECT_EQ(KXOK, InflateReference(stream, data.size()).res);
    EXPECT_EQ(before, KxPngHuffmanTree::leakTracker.load());
    Bytes damaged = stream;
    // Inverts a whole byte in the middle, so the run may stop while trees exist. Its result does
    // not matter; the count must return to its start either way.
    damaged[damaged.size() / 2] ^= 0xFF;
    InflateReference(damaged, data.size());
    EXPECT_EQ(before, KxPngHuffmanTree::leakTracker.load());
}

TEST(HuffmanCodes, CanonicalCodesAndTheFixedCode)
{
    unsigned int lengths[288], codes[288];
    KxPngUncompressor::MakeFixedHuffmanCode(lengths, codes);
    // The checks take the first symbol of the first three ranges of the fixed code and the last
    // symbol of the fourth: 287 has 192 + 7 = 199.
    EXPECT_EQ(8u, lengths[0]);
    EXPECT_EQ(48u, codes[0]);
    EXPECT_EQ(9u, lengths[144]);
    EXPECT_EQ(400u, codes[144]);
    EXPECT_EQ(7u, lengths[256]);
    EXPECT_EQ(0u, codes[256]);
    EXPECT_EQ(199u, codes[287]);
    unsigned int fromLengths[288];
    // The fixed code is itself canonical, so building it from its lengths must give the same
    // codes. The same array serves as input and as output for the lengths, which the call has to
    // cope with.
    KxPngUncompressor::MakeDynamicHuffmanCode(lengths, fromLengths, 288, lengths);
    for (int i = 0; i < 288; ++i) {
        EXPECT_EQ(codes[i], fromLengths[i]) << i;
    }
    // RFC 1951 example: lengths 3, 3, 3, 3, 3, 2, 4, 4 give 010 … 110, 00, 1110, 1111.
    const unsigned int example[8] = {3, 3, 3, 3, 3, 2, 4, 4};
    unsigned int exampleLengths[8], exampleCodes[8];
    KxPngUncompressor::MakeDynamicHuffmanCode(exampleLengths, exampleCodes, 8, example);
    // There is one code of 2 bits, five of 3 and two of 4. The first code of each length follows
    // from the one before: 0, then (0 + 1) × 2 = 2, then (2 + 5) × 2 = 14.
    const unsigned int expected[8] = {2, 3, 4, 5, 6, 0, 14, 15};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(expected[i], exampleCodes[i]) << i;
    }
}

TEST(HuffmanCodes, CodeLengthChecks)
{
    struct Case {
        std::vector<unsigned int> lengths;
        KXBOOL allowSingle, allowEmpty;
        KXRESULT expected;
    };
    // A code must use its space exactly: 1, 2, 2 fills it, 1, 2 leaves a quarter free. The two
    // flags open exceptions that deflate needs for distances: a block with a single distance code
    // of one bit, and a block with none. Each flag is tested both ways, so one must not stand in
    // for the other.
    const Case cases[] = {
        {{1, 1}, KXFALSE, KXFALSE, KXOK},  {{1, 2, 2}, KXFALSE, KXFALSE, KXOK}, {{1, 1, 1}, KXTRUE, KXTRUE, KXERR},  // over-full
        {{1, 2}, KXTRUE, KXTRUE, KXERR},                                                                             // incomplete, two codes
        {{0, 1}, KXTRUE, KXFALSE, KXOK},                                                                             // a single code of length 1
        {{0, 1}, KXFALSE, KXFALSE, KXERR}, {{0, 2}, KXTRUE, KXTRUE, KXERR},                                          // a single code longer than 1
        {{0, 0}, KXFALSE, KXTRUE, KXOK},                                                                             // no code at all
        {{0, 0}, KXTRUE, KXFALSE, KXERR},  {{16, 1}, KXTRUE, KXTRUE, KXERR},                                         // beyond the length limit
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.expected, KxPngUncompressor::CheckCodeLengths(int(c.lengths.size()), c.lengths.data(), 15, c.allowSingle, c.allowEmpty));
    }
}

}  // namespace

namespace {

// The checksum against zlib's: lengths around the 16-byte steps and the 5552-byte runs,
// starting values whose sums are near the modulus, and a stream summed in uneven pieces,
// from every alignment of the first byte.
TEST(Adler32, MatchesZlibForEveryLengthStartAndSplit)
{
    const Bytes data = kxtest::RandomBytes(11, 20000);
    // Bytes of 0xFF make the sums grow fastest, so a modulus taken too late would overflow here
    // first.
    const Bytes ones(20000, 0xFF);
    // 5552 is the longest run for which the 32-bit sums cannot overflow before the modulus is
    // taken. The lengths fall just before, on and after such steps, and 19990 plus the offset of 3
    // stays within the 20000 bytes.
    const size_t lengths[] = {0, 1, 7, 15, 16, 17, 31, 33, 5551, 5552, 5553, 11104, 11121, 19990};
    // The two halves are the two sums, and 0xFFF0 is 65520, one below the modulus 65521, so the
    // first nonzero byte already forces a reduction.
    const uint32_t starts[] = {1, 0xFFF0FFF0u, 0x0001FFF0u};
    for (const Bytes *bytes : {&data, &ones}) {
        for (size_t offset : {0, 3}) {
            for (size_t n : lengths) {
                for (uint32_t start : starts) {
                    SCOPED_TRACE(testing::Message() << "length " << n << ", offset " << offset << ", start " << start << (bytes == &ones ? ", all 0xFF" : ""));
                    const unsigned char *p = bytes->data() + offset;
                    const uint32_t expected = uint32_t(adler32(start, p, uInt(n)));
                    EXPECT_EQ(expected, KxPngAdler32(start, n, p));
                    // The checksum of the first piece is the starting value of the second. For
                    // lengths 0 and 1 the cut is 0, so an empty piece must give its starting value
                    // back unchanged.
                    const size_t cut = n / 3;
                    EXPECT_EQ(expected, KxPngAdler32(KxPngAdler32(start, cut, p), n - cut, p + cut));
                }
            }
        }
    }
}

}  // namespace
