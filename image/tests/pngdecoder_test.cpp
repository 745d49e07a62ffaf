// The PNG decoder against libpng on the PNG test suite (tests/data/pngsuite) and on
// pictures that libpng writes with every filter, and the fast path against the
// byte-at-a-time path.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/kxprintf.h"
#include "image/kxbitmap.h"
#include "image/kxrawpngdecoder.h"
#include "image_support.h"

using kxtest::Bytes;

namespace {

struct Decoded {
    KXRESULT res = KXERR;
    int width = 0, height = 0;
    Bytes pixels;
};

Decoded DecodeBytes(const Bytes &file, KXBOOL reference)
{
    KxRawPngDecoder decoder;
    decoder.SetReferenceDecoding(reference);
    KxPngBinaryMemoryStream source(file.size(), file.data());
    Decoded out;
    out.res = decoder.Decode(source);
    if (out.res == KXOK) {
        out.width = decoder.width;
        out.height = decoder.height;
        out.pixels.assign(decoder.rgba, decoder.rgba + size_t(decoder.width) * size_t(decoder.height) * 4);
    }
    return out;
}

// Kinds that this decoder refuses: grey of 2, 4 and 16 bits and 16-bit alpha kinds.
bool IsRefusedKind(int colorType, int bitDepth)
{
    if (colorType == 0) {
        return bitDepth != 1 && bitDepth != 8;
    }
    return (colorType == 4 || colorType == 6) && bitDepth == 16;
}

class QuietOutput : public ::testing::Test {
protected:
    void SetUp() override { KxPrintf::masterSwitch = KXFALSE; }
    void TearDown() override { KxPrintf::masterSwitch = KXTRUE; }
};

using PngSuiteTest = QuietOutput;

TEST_F(PngSuiteTest, EveryImageMatchesLibpngOrIsRefused)
{
    const std::string dir = std::string(KX_TEST_DATA_DIR) + "/pngsuite";
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    const auto files = kxtest::ListPngFiles(dir);
    ASSERT_EQ(60u, files.size()) << "the suite's 30 plain images and their 30 interlaced forms";
    for (const std::string &path : files) {
        SCOPED_TRACE(path);
        const Bytes file = kxtest::ReadFile(path);
        ASSERT_GT(file.size(), 33u);
        const int bitDepth = file[24], colorType = file[25];
        for (KXBOOL reference : {KXFALSE, KXTRUE}) {
            SCOPED_TRACE(reference == KXTRUE ? "byte-at-a-time path" : "fast path");
            const Decoded ours = DecodeBytes(file, reference);
            if (IsRefusedKind(colorType, bitDepth)) {
                EXPECT_EQ(KXERR, ours.res);
                continue;
            }
            const kxtest::RgbaImage ref = kxtest::ReadPngWithLibpng(file);
            ASSERT_TRUE(ref.ok);
            ASSERT_EQ(KXOK, ours.res);
            ASSERT_EQ(ref.width, ours.width);
            ASSERT_EQ(ref.height, ours.height);
            EXPECT_TRUE(ref.pixels == ours.pixels);
        }
    }
}

}  // namespace

namespace {

using DecoderTest = QuietOutput;

// Pictures written by libpng with each filter choice (and all of them, chosen per row),
// plain and interlaced, in every kind this decoder converts; both paths match libpng.
TEST_F(DecoderTest, LibpngPicturesWithEveryFilterMatch)
{
    struct Kind {
        int colorType, bitDepth;
    };
    const Kind kinds[] = {{0, 1}, {0, 8}, {2, 8}, {2, 16}, {3, 1}, {3, 2}, {3, 4}, {3, 8}, {4, 8}, {6, 8}};
    const int filters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_FILTER_PAETH, PNG_ALL_FILTERS};
    const int sizes[][2] = {{1, 1}, {3, 3}, {9, 2}, {37, 23}};
    uint32_t seed = 1;
    for (const Kind &kind : kinds) {
        for (const auto &size : sizes) {
            const int bitsPerPixel = kind.bitDepth * (kind.colorType == 2 ? 3 : kind.colorType == 4 ? 2 : kind.colorType == 6 ? 4 : 1);
            const size_t rowBytes = (size_t(size[0]) * size_t(bitsPerPixel) + 7) / 8;
            const Bytes rows = kxtest::RandomBytes(++seed, rowBytes * size_t(size[1]));
            for (int filter : filters) {
                for (int interlace : {0, 1}) {
                    SCOPED_TRACE("colour type " + std::to_string(kind.colorType) + " depth " + std::to_string(kind.bitDepth) + " size " +
                                 std::to_string(size[0]) + "x" + std::to_string(size[1]) + " filter " + std::to_string(filter) +
                                 (interlace ? " interlaced" : ""));
                    const Bytes file = kxtest::WritePngWithLibpng(size[0], size[1], kind.bitDepth, kind.colorType, rows, interlace, filter, 6);
                    ASSERT_FALSE(file.empty());
                    const kxtest::RgbaImage ref = kxtest::ReadPngWithLibpng(file);
                    ASSERT_TRUE(ref.ok);
                    for (KXBOOL reference : {KXFALSE, KXTRUE}) {
                        const Decoded ours = DecodeBytes(file, reference);
                        ASSERT_EQ(KXOK, ours.res);
                        EXPECT_TRUE(ref.pixels == ours.pixels);
                    }
                }
            }
        }
    }
}

// The Adam7 passes written out independently of the decoder: first column, first row,
// column step, row step.
constexpr int adam7[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

struct PictureKind {
    int colorType, bitDepth;
    Bytes trns;  // empty for none
};

int BitsPerPixel(const PictureKind &kind)
{
    const int samples = kind.colorType == 2 ? 3 : kind.colorType == 4 ? 2 : kind.colorType == 6 ? 4 : 1;
    return samples * kind.bitDepth;
}

// The inflated image data of a picture: for every line of every pass that holds pixels, a
// filter type and the line's bytes, all drawn from next(). Unused bits at the end of a line
// of fewer than 8 bits per pixel get whatever next() gives too, as a careless encoder
// leaves them.
template <class Next>
Bytes ScanLines(int width, int height, int bitsPerPixel, bool interlaced, Next next)
{
    Bytes lines;
    for (int pass = 0; pass < (interlaced ? 7 : 1); ++pass) {
        const int *p = interlaced ? adam7[pass] : adam7[0];
        const int step = interlaced ? p[2] : 1, rowStep = interlaced ? p[3] : 1;
        const int columns = width > p[0] ? (width - p[0] + step - 1) / step : 0;
        const int rows = height > p[1] ? (height - p[1] + rowStep - 1) / rowStep : 0;
        if (columns == 0) {
            continue;
        }
        for (int row = 0; row < rows; ++row) {
            lines.push_back((unsigned char)(next() % 5));
            for (int k = 0; k < (columns * bitsPerPixel + 7) / 8; ++k) {
                lines.push_back((unsigned char)next());
            }
        }
    }
    return lines;
}

Bytes PictureFile(int width, int height, const PictureKind &kind, bool interlaced, const Bytes &lines, uint32_t seed)
{
    std::vector<kxtest::Chunk> chunks = {{"IHDR", kxtest::IhdrData(uint32_t(width), uint32_t(height), kind.bitDepth, kind.colorType, interlaced ? 1 : 0)}};
    if (kind.colorType == 3) {
        chunks.push_back({"PLTE", kxtest::RandomBytes(seed, size_t(3) << kind.bitDepth)});
    }
    if (!kind.trns.empty()) {
        chunks.push_back({"tRNS", kind.trns});
    }
    chunks.push_back({"IDAT", kxtest::ZlibCompress(lines, 6, 0, 15, 8)});
    chunks.push_back({"IEND", {}});
    return kxtest::MakePng(chunks);
}

// Every kind the decoder converts, with and without transparency, plain and interlaced, in
// sizes where passes are empty, one pixel wide or one line high and where lines of fewer
// than 8 bits per pixel end inside a byte: lines of random filter types and bytes, and for
// the transparent kinds also lines of unfiltered bytes of two levels, which the
// transparent colours match. The fast path, the byte-at-a-time path and libpng give the
// same pixels.
TEST_F(DecoderTest, RandomScanLinesOfEveryKindAndSmallSizeDecodeAlike)
{
    const PictureKind kinds[] = {
        {0, 1, {}},
        {0, 1, {0, 1}},
        {0, 8, {}},
        {0, 8, {0, 0xFF}},
        {2, 8, {}},
        {2, 8, {0, 0xFF, 0, 0, 0, 0xFF}},
        {2, 16, {}},
        {2, 16, {0xFF, 0xFF, 0, 0, 0xFF, 0xFF}},
        {3, 1, {}},
        {3, 2, {}},
        {3, 4, {}},
        {3, 8, {}},
        {3, 8, {0, 100, 200}},
        {4, 8, {}},
        {6, 8, {}},
    };
    const int sides[] = {1, 2, 3, 4, 5, 9, 17};
    uint32_t seed = 500;
    for (const PictureKind &kind : kinds) {
        for (int width : sides) {
            for (int height : sides) {
                for (bool interlaced : {false, true}) {
                    for (bool twoLevels : {false, true}) {
                        if (twoLevels && kind.trns.empty()) {
                            continue;
                        }
                        const std::string name = "colour type " + std::to_string(kind.colorType) + " depth " + std::to_string(kind.bitDepth) +
                                                 (kind.trns.empty() ? "" : " tRNS") + " size " + std::to_string(width) + "x" + std::to_string(height) +
                                                 (interlaced ? " interlaced" : "") + (twoLevels ? " two levels" : " noise");
                        SCOPED_TRACE(name);
                        const Bytes noise = kxtest::RandomBytes(++seed, size_t(2 * width * height * 8 + 64));
                        size_t at = 0;
                        auto next = [&]() -> unsigned int {
                            const unsigned int r = noise[at++ % noise.size()];
                            return twoLevels ? (r & 1) * 0xFF : r;  // two levels: every filter type 255 % 5 = 0
                        };
                        const Bytes file = PictureFile(width, height, kind, interlaced, ScanLines(width, height, BitsPerPixel(kind), interlaced, next), seed);
                        const kxtest::RgbaImage ref = kxtest::ReadPngWithLibpng(file);
                        ASSERT_TRUE(ref.ok);
                        for (KXBOOL reference : {KXFALSE, KXTRUE}) {
                            const Decoded ours = DecodeBytes(file, reference);
                            ASSERT_EQ(KXOK, ours.res) << (reference == KXTRUE ? "byte-at-a-time path" : "fast path");
                            ASSERT_TRUE(ref.pixels == ours.pixels) << (reference == KXTRUE ? "byte-at-a-time path" : "fast path");
                        }
                    }
                }
            }
        }
    }
}

// Pictures of one colour in every kind, and of one repeated byte in the kinds of fewer
// than 8 bits (every index the same, or alternating), in widths that end a line inside a
// byte and in whole bytes, plain and interlaced: the fast path converts a byte of packed
// pixels at once and one colour repeated for a byte of equal indices. It gives the
// byte-at-a-time path's pixels, and libpng's where the palette covers every index; with a
// palette of one entry the missing index is transparent black on both paths.
TEST_F(DecoderTest, OneColourAndRepeatedBytePicturesOfEveryKindDecodeAlike)
{
    struct Kind {
        PictureKind picture;
        int paletteEntries;  // for palettes: 0 for all that the depth indexes
    };
    const Kind kinds[] = {{{0, 1, {}}, 0}, {{0, 1, {0, 1}}, 0}, {{0, 8, {}}, 0}, {{2, 8, {}}, 0}, {{2, 16, {}}, 0}, {{3, 1, {}}, 0}, {{3, 1, {}}, 1},
                          {{3, 2, {}}, 0}, {{3, 2, {}}, 1},     {{3, 4, {}}, 0}, {{3, 4, {}}, 3}, {{3, 8, {}}, 0},  {{4, 8, {}}, 0}, {{6, 8, {}}, 0}};
    const unsigned char bytes[] = {0x00, 0xFF, 0x55, 0xAA};  // each a multiple of 5: every line's filter type is 0
    const int widths[] = {1, 3, 8, 9, 17, 64, 67};
    uint32_t seed = 900;
    for (const Kind &kind : kinds) {
        for (unsigned char byte : bytes) {
            for (int width : widths) {
                for (int height : {1, 5}) {
                    for (bool interlaced : {false, true}) {
                        SCOPED_TRACE("colour type " + std::to_string(kind.picture.colorType) + " depth " + std::to_string(kind.picture.bitDepth) + " palette " +
                                     std::to_string(kind.paletteEntries) + " byte " + std::to_string(byte) + " size " + std::to_string(width) + "x" +
                                     std::to_string(height) + (interlaced ? " interlaced" : ""));
                        const Bytes lines = ScanLines(width, height, BitsPerPixel(kind.picture), interlaced, [byte]() -> unsigned int { return byte; });
                        Bytes file = PictureFile(width, height, kind.picture, interlaced, lines, ++seed);
                        if (kind.paletteEntries != 0) {
                            std::vector<kxtest::Chunk> chunks = {
                                {"IHDR", kxtest::IhdrData(uint32_t(width), uint32_t(height), kind.picture.bitDepth, 3, interlaced ? 1 : 0)},
                                {"PLTE", kxtest::RandomBytes(seed, size_t(3 * kind.paletteEntries))},
                                {"IDAT", kxtest::ZlibCompress(lines, 6, 0, 15, 8)},
                                {"IEND", {}}};
                            file = kxtest::MakePng(chunks);
                        }
                        const Decoded fast = DecodeBytes(file, KXFALSE);
                        const Decoded byByte = DecodeBytes(file, KXTRUE);
                        ASSERT_EQ(KXOK, fast.res);
                        ASSERT_EQ(KXOK, byByte.res);
                        ASSERT_TRUE(fast.pixels == byByte.pixels);
                        if (kind.paletteEntries == 0) {
                            const kxtest::RgbaImage ref = kxtest::ReadPngWithLibpng(file);
                            ASSERT_TRUE(ref.ok);
                            ASSERT_TRUE(ref.pixels == fast.pixels);
                        } else if (byte == 0xFF) {
                            // every index is the highest, beyond the palette
                            ASSERT_TRUE(Bytes(fast.pixels.size(), 0) == fast.pixels);
                        }
                    }
                }
            }
        }
    }
}

// A 2 × 2 palette picture, built chunk by chunk, with its scan lines compressed by zlib.
struct PaletteFixture {
    Bytes ihdr = kxtest::IhdrData(2, 2, 8, 3, 0);
    Bytes plte = {10, 20, 30, 40, 50, 60, 70, 80, 90};
    Bytes lines = {0, 0, 1, 0, 2, 2};  // filter byte, then two indices per line
    Bytes Idat() const { return kxtest::ZlibCompress(lines, 9, 0, 15, 8); }
    Bytes File(const Bytes &trns = Bytes()) const
    {
        std::vector<kxtest::Chunk> chunks = {{"IHDR", ihdr}, {"PLTE", plte}};
        if (!trns.empty()) {
            chunks.push_back({"tRNS", trns});
        }
        chunks.push_back({"IDAT", Idat()});
        chunks.push_back({"IEND", {}});
        return kxtest::MakePng(chunks);
    }
};

TEST_F(DecoderTest, PaletteTransparencyGivesEachEntryItsAlpha)
{
    const PaletteFixture f;
    struct Case {
        Bytes trns;
        unsigned char alpha[3];
    };
    const Case cases[] = {
        {{}, {255, 255, 255}},
        {{0}, {0, 255, 255}},
        {{128, 7}, {128, 7, 255}},
        {Bytes(256, 33), {33, 33, 33}},
    };
    for (const Case &c : cases) {
        const Decoded d = DecodeBytes(f.File(c.trns), KXFALSE);
        ASSERT_EQ(KXOK, d.res);
        // Pixels: row 0 = indices 0, 1; row 1 = indices 2, 2.
        const int index[4] = {0, 1, 2, 2};
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(f.plte[size_t(3 * index[p])], d.pixels[size_t(4 * p)]);
            EXPECT_EQ(c.alpha[index[p]], d.pixels[size_t(4 * p + 3)]) << "pixel " << p;
        }
    }
}

TEST_F(DecoderTest, GreyAndTruecolourTransparencyAndSixteenBitSamples)
{
    // Grey 8 bits with tRNS grey level 0: alpha 0 exactly for the black pixels.
    const Bytes grey =
        kxtest::MakePng({{"IHDR", kxtest::IhdrData(3, 1, 8, 0, 0)}, {"tRNS", {0, 0}}, {"IDAT", kxtest::ZlibCompress({0, 0, 1, 0}, 6, 0, 15, 8)}, {"IEND", {}}});
    const Decoded g = DecodeBytes(grey, KXFALSE);
    ASSERT_EQ(KXOK, g.res);
    EXPECT_EQ(0, g.pixels[3]);
    EXPECT_EQ(255, g.pixels[7]);
    EXPECT_EQ(0, g.pixels[11]);

    // A 16-bit truecolour pixel keeps the high bytes; a full-sample tRNS match is transparent.
    const Bytes line = {0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBD};
    const Bytes rgb16 = kxtest::MakePng({{"IHDR", kxtest::IhdrData(2, 1, 16, 2, 0)},
                                         {"tRNS", {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}},
                                         {"IDAT", kxtest::ZlibCompress(line, 6, 0, 15, 8)},
                                         {"IEND", {}}});
    const Decoded t = DecodeBytes(rgb16, KXFALSE);
    ASSERT_EQ(KXOK, t.res);
    const Bytes expected = {0x12, 0x56, 0x9A, 0, 0x12, 0x56, 0x9A, 255};
    EXPECT_TRUE(expected == t.pixels);
}

TEST_F(DecoderTest, IdatChunksAreJoinedAndBytesAfterIendAreNotRead)
{
    const PaletteFixture f;
    const Bytes idat = f.Idat();
    const Bytes a(idat.begin(), idat.begin() + 3), b(idat.begin() + 3, idat.end());
    Bytes file = kxtest::MakePng({{"IHDR", f.ihdr}, {"PLTE", f.plte}, {"IDAT", a}, {"tEXt", {'x', 0, 'y'}}, {"IDAT", b}, {"IEND", {}}});
    file.insert(file.end(), 50, 0xEE);
    const Decoded joined = DecodeBytes(file, KXFALSE);
    const Decoded plain = DecodeBytes(f.File(), KXFALSE);
    ASSERT_EQ(KXOK, joined.res);
    ASSERT_EQ(KXOK, plain.res);
    EXPECT_TRUE(joined.pixels == plain.pixels);
}

TEST_F(DecoderTest, DamagedAndUnsupportedFilesFailOnBothPaths)
{
    const PaletteFixture f;
    const Bytes good = f.File();
    struct Case {
        const char *name;
        Bytes file;
    };
    std::vector<Case> cases;
    Bytes badSignature = good;
    badSignature[1] = 81;
    cases.push_back({"second signature byte", badSignature});
    cases.push_back({"signature only", Bytes(good.begin(), good.begin() + 8)});
    cases.push_back({"cut inside the IDAT", Bytes(good.begin(), good.end() - 20)});
    cases.push_back({"no IEND", Bytes(good.begin(), good.end() - 12)});
    Bytes badCrc = good;
    badCrc[8 + 8 + 13] ^= 1;  // IHDR's CRC
    cases.push_back({"IHDR CRC", badCrc});
    cases.push_back({"PLTE of 7 bytes", kxtest::MakePng({{"IHDR", f.ihdr}, {"PLTE", Bytes(7, 1)}, {"IDAT", f.Idat()}, {"IEND", {}}})});
    cases.push_back({"no PLTE", kxtest::MakePng({{"IHDR", f.ihdr}, {"IDAT", f.Idat()}, {"IEND", {}}})});
    cases.push_back({"no IHDR", kxtest::MakePng({{"PLTE", f.plte}, {"IDAT", f.Idat()}, {"IEND", {}}})});
    cases.push_back({"width 0", kxtest::MakePng({{"IHDR", kxtest::IhdrData(0, 2, 8, 3, 0)}, {"PLTE", f.plte}, {"IDAT", f.Idat()}, {"IEND", {}}})});
    cases.push_back(
        {"huge picture", kxtest::MakePng({{"IHDR", kxtest::IhdrData(0x7FFFFFFF, 0x7FFFFFFF, 8, 3, 0)}, {"PLTE", f.plte}, {"IDAT", f.Idat()}, {"IEND", {}}})});
    cases.push_back({"too little data for the size",
                     kxtest::MakePng({{"IHDR", kxtest::IhdrData(40000, 40000, 8, 3, 0)}, {"PLTE", f.plte}, {"IDAT", f.Idat()}, {"IEND", {}}})});
    cases.push_back({"interlace method 2", kxtest::MakePng({{"IHDR", kxtest::IhdrData(2, 2, 8, 3, 2)}, {"PLTE", f.plte}, {"IDAT", f.Idat()}, {"IEND", {}}})});
    cases.push_back({"grey of 4 bits", kxtest::MakePng({{"IHDR", kxtest::IhdrData(2, 2, 4, 0, 0)}, {"IDAT", f.Idat()}, {"IEND", {}}})});
    Bytes extra = f.lines;
    extra.push_back(0);
    cases.push_back({"a byte after the last line",
                     kxtest::MakePng({{"IHDR", f.ihdr}, {"PLTE", f.plte}, {"IDAT", kxtest::ZlibCompress(extra, 6, 0, 15, 8)}, {"IEND", {}}})});
    Bytes shortData(f.lines.begin(), f.lines.end() - 1);
    cases.push_back(
        {"a line short", kxtest::MakePng({{"IHDR", f.ihdr}, {"PLTE", f.plte}, {"IDAT", kxtest::ZlibCompress(shortData, 6, 0, 15, 8)}, {"IEND", {}}})});
    Bytes badAdler = f.Idat();
    badAdler.back() ^= 0x10;
    cases.push_back({"Adler-32", kxtest::MakePng({{"IHDR", f.ihdr}, {"PLTE", f.plte}, {"IDAT", badAdler}, {"IEND", {}}})});
    Bytes longChunk = good;
    longChunk[8 + 25 + 1] = 0x40;  // PLTE length far beyond the file
    cases.push_back({"chunk longer than the file", longChunk});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KXERR, DecodeBytes(c.file, KXFALSE).res);
        EXPECT_EQ(KXERR, DecodeBytes(c.file, KXTRUE).res);
    }
    EXPECT_EQ(KXOK, DecodeBytes(good, KXFALSE).res);
}

TEST_F(DecoderTest, DamagedAncillaryChunkIsSkipped)
{
    const PaletteFixture f;
    Bytes file = f.File({0});
    // The tRNS chunk follows IHDR (25 bytes) and PLTE (21 bytes): break its CRC.
    const size_t trnsCrc = 8 + 25 + 21 + 8 + 1;
    file[trnsCrc] ^= 0xFF;
    const Decoded d = DecodeBytes(file, KXFALSE);
    ASSERT_EQ(KXOK, d.res);
    EXPECT_EQ(255, d.pixels[3]);  // the transparency was not applied
}

TEST_F(DecoderTest, PaletteIndexBeyondThePaletteIsTransparentBlack)
{
    PaletteFixture f;
    f.plte.resize(6);  // two entries; index 2 is beyond
    const Decoded d = DecodeBytes(f.File(), KXFALSE);
    ASSERT_EQ(KXOK, d.res);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(0, d.pixels[size_t(8 + c)]);
    }
    EXPECT_TRUE(d.pixels == DecodeBytes(f.File(), KXTRUE).pixels);
}

TEST_F(DecoderTest, FileAndMemoryGiveTheSameBitmapWithRowZeroAtTheBottom)
{
    const PaletteFixture f;
    const Bytes file = f.File();
    const std::string path = kxtest::TempPath("palette.png");
    FILE *fp = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, fp);
    std::fwrite(file.data(), 1, file.size(), fp);
    std::fclose(fp);
    KxBitmap fromPath, fromFile, fromMemory;
    ASSERT_EQ(KXOK, fromPath.LoadPng(path.c_str()));
    fp = std::fopen(path.c_str(), "rb");
    ASSERT_EQ(KXOK, fromFile.LoadPng(fp));
    std::fclose(fp);
    std::remove(path.c_str());
    ASSERT_EQ(KXOK, fromMemory.LoadPng(file.size(), file.data()));
    EXPECT_TRUE(fromPath == fromMemory);
    EXPECT_TRUE(fromFile == fromMemory);
    ASSERT_EQ(2, fromMemory.GetWidth());
    // The file's first row (indices 0, 1) is the bitmap's top row, row 1.
    EXPECT_EQ(10, fromMemory.GetRGBAPixelPointer(0, 1)[0]);
    EXPECT_EQ(70, fromMemory.GetRGBAPixelPointer(0, 0)[0]);

    KxBitmap kept = fromMemory;
    Bytes broken = file;
    broken[1] = 0;
    EXPECT_EQ(KXERR, kept.LoadPng(broken.size(), broken.data()));
    EXPECT_TRUE(kept == fromMemory);
}

TEST_F(DecoderTest, SavePngThenLoadPngGivesTheSameBitmap)
{
    const int sizes[][2] = {{1, 1}, {13, 7}, {300, 259}};
    uint32_t seed = 40;
    for (const auto &size : sizes) {
        KxBitmap bitmap;
        ASSERT_EQ(KXOK, bitmap.PrepareBitmap(size[0], size[1]));
        const Bytes noise = kxtest::RandomBytes(++seed, size_t(size[0]) * size_t(size[1]) * 4);
        std::memcpy(bitmap.GetEditableRGBABitmapPointer(), noise.data(), noise.size());
        const std::string path = kxtest::TempPath("roundtrip.png");
        FILE *fp = std::fopen(path.c_str(), "wb");
        ASSERT_NE(nullptr, fp);
        ASSERT_EQ(1, bitmap.SavePng(fp));
        std::fclose(fp);
        KxBitmap back;
        ASSERT_EQ(KXOK, back.LoadPng(path.c_str()));
        EXPECT_TRUE(back == bitmap);
        // libpng sees row 0 of the bitmap as the bottom row.
        const kxtest::RgbaImage ref = kxtest::ReadPngWithLibpng(kxtest::ReadFile(path));
        ASSERT_TRUE(ref.ok);
        EXPECT_EQ(0, std::memcmp(ref.pixels.data(), bitmap.GetTopOfLine(size[1] - 1), size_t(size[0]) * 4));
        std::remove(path.c_str());
    }
}

TEST_F(DecoderTest, DecoderHandsItsBufferOverWithoutCopying)
{
    const PaletteFixture f;
    const Bytes file = f.File();
    KxRawPngDecoder decoder;
    KxPngBinaryMemoryStream source(file.size(), file.data());
    ASSERT_EQ(KXOK, decoder.Decode(source));
    const unsigned char *buffer = decoder.rgba;
    KxBitmap bitmap;
    bitmap = std::move(decoder);
    EXPECT_EQ(buffer, bitmap.GetRGBABitmapPointer());
    EXPECT_EQ(0, decoder.autoDeleteRgbaBuffer);
}

TEST(DecoderRows, FlipReversesRowsAndKeepsTheMiddle)
{
    KxRawPngDecoder decoder;
    decoder.width = 1;
    decoder.height = 3;
    decoder.rgba = new unsigned char[12]{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    decoder.Flip();
    const unsigned char expected[12] = {3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1};
    EXPECT_EQ(0, std::memcmp(expected, decoder.rgba, 12));
}

}  // namespace

namespace {

// Hands the inflated bytes on in pieces of random sizes, some of them byte by byte through
// Output, so that lines start and end anywhere in a piece.
class ChoppingDecoder : public KxRawPngDecoder {
public:
    explicit ChoppingDecoder(uint32_t seed) : noise(kxtest::RandomBytes(seed, 4096)) {}
    KXRESULT OutputScanLines(size_t length, const unsigned char *bytes) override
    {
        while (0 < length) {
            const unsigned char r = noise[next++ % noise.size()];
            size_t n = size_t(r % 97) + 1;
            n = n < length ? n : length;
            if (r % 5 == 0) {
                for (size_t i = 0; i < n; ++i) {
                    if (Output(bytes[i]) != KXOK) {
                        return KXERR;
                    }
                }
            } else if (KxRawPngDecoder::OutputScanLines(n, bytes) != KXOK) {
                return KXERR;
            }
            bytes += n;
            length -= n;
        }
        return KXOK;
    }

private:
    Bytes noise;
    size_t next = 0;
};

TEST_F(DecoderTest, LinesSplitAcrossPiecesGiveTheSamePixels)
{
    struct Kind {
        int colorType, bitDepth, channels;
    };
    const Kind kinds[] = {{0, 1, 1}, {0, 8, 1}, {2, 8, 3}, {2, 16, 6}, {3, 1, 1}, {3, 2, 1}, {3, 4, 1}, {3, 8, 1}, {4, 8, 2}, {6, 8, 4}};
    uint32_t seed = 70;
    for (const Kind &kind : kinds) {
        for (int interlace : {0, 1}) {
            SCOPED_TRACE("colour type " + std::to_string(kind.colorType) + (interlace ? " interlaced" : ""));
            // Large enough for the inflater to hand its window over several times.
            const int w = 301, h = 220;
            const size_t rowBytes = (size_t(w) * size_t(kind.channels) * size_t(kind.bitDepth) + 7) / 8;
            const Bytes rows = kxtest::RandomBytes(++seed, rowBytes * size_t(h));
            const Bytes file = kxtest::WritePngWithLibpng(w, h, kind.bitDepth, kind.colorType, rows, interlace, PNG_ALL_FILTERS, 1);
            const kxtest::RgbaImage ref = kxtest::ReadPngWithLibpng(file);
            ASSERT_TRUE(ref.ok);
            const Decoded whole = DecodeBytes(file, KXFALSE);
            ASSERT_EQ(KXOK, whole.res);
            EXPECT_TRUE(ref.pixels == whole.pixels);
            ChoppingDecoder chopped(seed);
            KxPngBinaryMemoryStream source(file.size(), file.data());
            ASSERT_EQ(KXOK, chopped.Decode(source));
            EXPECT_EQ(0, std::memcmp(ref.pixels.data(), chopped.rgba, ref.pixels.size()));
        }
    }
}

}  // namespace
