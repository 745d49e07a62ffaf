// The PNG encoder: random pictures of odd sizes in every kind it writes, read back by
// libpng and by our decoder; the chunk layout; stored units; refused input; the memory
// sink; write errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/kxprintf.h"
#include "image/kxpng.h"
#include "image/kxpngenc.h"
#include "image/kxrawpngdecoder.h"
#include "image_support.h"

using kxtest::Bytes;

namespace {

// Checks the PNG encoder by encoding generated rows and reading the result back, through libpng,
// the project's own decoder and a walk over the raw chunks. Most tests go through EncodeToMemory,
// whose empty result stands for a refusal, and the layout tests pass that result on to ListChunks.
// The fixture turns KxPrintf's static master switch off for each test and sets it to KXTRUE
// afterwards, whatever it was before.
class PngEncoderTest : public ::testing::Test {
protected:
    void SetUp() override { KxPrintf::masterSwitch = KXFALSE; }
    void TearDown() override { KxPrintf::masterSwitch = KXTRUE; }
};

Bytes EncodeToMemory(int width, int height, int bitDepth, int colorType, const Bytes &rows, int dontCompress = 0)
{
    KxMemoryPngEncoder encoder;
    encoder.SetDontCompress(dontCompress);
    if (encoder.Encode(width, height, bitDepth, colorType, rows.data()) != 1) {
        return Bytes();
    }
    return Bytes(encoder.GetByteData(), encoder.GetByteData() + encoder.GetLength());
}

struct ChunkInfo {
    std::string type;
    Bytes data;
};

// Starts behind the 8-byte signature and steps by 12 + n: length, type and CRC take 4 bytes each,
// around n bytes of data. The CRC covers type and data but not the length, hence 4 + n bytes from
// pos + 4. Ending exactly at the file size shows that no stray bytes follow the last chunk.
std::vector<ChunkInfo> ListChunks(const Bytes &file)
{
    std::vector<ChunkInfo> chunks;
    size_t pos = 8;
    while (pos + 12 <= file.size()) {
        const uint32_t n = KxPngGetUInt32BE(file.data() + pos);
        chunks.push_back(
            {std::string(file.begin() + long(pos) + 4, file.begin() + long(pos) + 8), Bytes(file.begin() + long(pos) + 8, file.begin() + long(pos) + 8 + n)});
        EXPECT_EQ(KxPngCRCCalculator::Compute(4 + n, file.data() + pos + 4), KxPngGetUInt32BE(file.data() + pos + 8 + n));
        pos += 12 + n;
    }
    EXPECT_EQ(file.size(), pos);
    return chunks;
}

// Random samples with some repetition, so that units compress as well as store.
Bytes PictureRows(uint32_t seed, size_t n)
{
    Bytes rows = kxtest::RandomBytes(seed, n);
    for (size_t i = 0; i < n; ++i) {
        // Bytes 0 to 96 are overwritten, 97 to 290 stay random, and 291 starts the next
        // overwritten run. The value written changes only every 1000 bytes, so a run is nearly
        // constant.
        if ((i / 97) % 3 == 0) {
            rows[i] = (unsigned char)(i / 1000);
        }
    }
    return rows;
}

TEST_F(PngEncoderTest, RandomPicturesOfEveryKindReadBackAlike)
{
    struct Kind {
        int colorType, bitDepth;
        bool weDecode;  // kinds our decoder converts; the others are checked by libpng only
    };
    const Kind kinds[] = {{0, 1, true},  {0, 2, false}, {0, 4, false},  {0, 8, true}, {0, 16, false}, {2, 8, true},
                          {2, 16, true}, {4, 8, true},  {4, 16, false}, {6, 8, true}, {6, 16, false}};
    // Heights 257, 300 and 513 cross the encoder's 256-row units: 513 is two full units and a
    // single row. Odd widths leave the last byte of a row partly used at depths below 8.
    const int sizes[][2] = {{1, 1}, {3, 5}, {17, 1}, {1, 300}, {61, 257}, {129, 513}};
    uint32_t seed = 100;
    for (const Kind &kind : kinds) {
        for (const auto &size : sizes) {
            for (int dontCompress : {0, 1}) {
                SCOPED_TRACE("colour type " + std::to_string(kind.colorType) + " depth " + std::to_string(kind.bitDepth) + " size " + std::to_string(size[0]) +
                             "x" + std::to_string(size[1]) + (dontCompress ? " stored" : ""));
                const int bpr = KxGenericPngEncoder::CalculateBytePerLine(size[0], kind.bitDepth, kind.colorType);
                ASSERT_GT(bpr, 0);
                // A new seed for each picture keeps the data different between cases yet the same
                // on every run.
                const Bytes rows = PictureRows(++seed, size_t(bpr) * size_t(size[1]));
                const Bytes file = EncodeToMemory(size[0], size[1], kind.bitDepth, kind.colorType, rows, dontCompress);
                ASSERT_FALSE(file.empty());
                const kxtest::RgbaImage ref = kxtest::ReadPngWithLibpng(file);
                ASSERT_TRUE(ref.ok);
                ASSERT_EQ(size[0], ref.width);
                ASSERT_EQ(size[1], ref.height);
                if (!kind.weDecode) {
                    continue;
                }
                KxRawPngDecoder decoder;
                KxPngBinaryMemoryStream source(file.size(), file.data());
                ASSERT_EQ(KXOK, decoder.Decode(source));
                // This compares the two decoders' outputs with each other, over as many bytes as
                // libpng's picture holds.
                EXPECT_EQ(0, std::memcmp(ref.pixels.data(), decoder.rgba, ref.pixels.size()));
            }
        }
    }
}

TEST_F(PngEncoderTest, ChunkLayoutIsSignatureIhdrIdatTextIend)
{
    const Bytes rows(4 * 3 * 2, 0x40);
    const Bytes file = EncodeToMemory(3, 2, 8, 6, rows);
    ASSERT_GE(file.size(), 8u);
    EXPECT_EQ(0, std::memcmp(file.data(), "\x89PNG\r\n\x1a\n", 8));
    const auto chunks = ListChunks(file);
    ASSERT_EQ(4u, chunks.size());
    EXPECT_EQ("IHDR", chunks[0].type);
    EXPECT_TRUE(kxtest::IhdrData(3, 2, 8, 6, 0) == chunks[0].data);
    EXPECT_EQ("IDAT", chunks[1].type);
    EXPECT_EQ("tEXt", chunks[2].type);
    // The eighth byte is the zero that separates keyword from text.
    EXPECT_EQ(0, std::memcmp(chunks[2].data.data(), "Comment\0", 8));
    EXPECT_EQ("IEND", chunks[3].type);
    // IEND carries no data, so its CRC is the same in every PNG file.
    EXPECT_EQ(0, std::memcmp(file.data() + file.size() - 4, "\xAE\x42\x60\x82", 4));
}

TEST_F(PngEncoderTest, StoredUnitsHaveTheExpectedIdatLength)
{
    struct Case {
        int width, height;
        // Blocks are counted per unit, each unit rounding up by itself. For 2000x300, 256 rows of
        // 8001 bytes make 2048256 bytes, or 63 pieces; the other 44 rows make 352044 bytes, or 11.
        size_t storedBlocks;
    };
    // RGBA rows of 4w + 1 bytes; units of 256 rows, each cut into pieces of 32768 bytes.
    const Case cases[] = {{1, 1, 1}, {100, 256, 4}, {100, 257, 5}, {2000, 300, 63 + 11}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const Bytes rows = kxtest::RandomBytes(5, size_t(c.width) * size_t(c.height) * 4);
        const auto chunks = ListChunks(EncodeToMemory(c.width, c.height, 8, 6, rows, 1));
        ASSERT_EQ(4u, chunks.size());
        const size_t raw = size_t(c.height) * (size_t(c.width) * 4 + 1);
        // The zlib header takes 2 bytes, each stored block 5 (one for the header bits, four for
        // the length and its complement) and the Adler-32 4. For 100x257 that is 2 + 25 + 103057 +
        // 4 = 103088.
        EXPECT_EQ(2 + 5 * c.storedBlocks + raw + 4, chunks[1].data.size());
    }
}

TEST_F(PngEncoderTest, ASinglePixelIsStoredAndAFlatUnitIsOneHuffmanBlock)
{
    const Bytes pixel = {1, 2, 3, 4};
    const auto one = ListChunks(EncodeToMemory(1, 1, 8, 6, pixel));
    ASSERT_EQ(4u, one.size());
    // The raw data is 5 bytes, a filter byte and four samples. Storing was not requested here, so
    // the encoder chose it.
    EXPECT_EQ(2u + 5u + 5u + 4u, one[1].data.size());
    EXPECT_EQ(0x01, one[1].data[2]);  // final stored block

    // 256 rows fill exactly one unit, so the first block must also be the last. The size limit
    // below is 65536 / 50, or 1310 bytes.
    const Bytes flat(64 * 256 * 4, 0x77);
    const auto chunks = ListChunks(EncodeToMemory(64, 256, 8, 6, flat));
    ASSERT_EQ(4u, chunks.size());
    EXPECT_EQ(0x05, chunks[1].data[2] & 0x07);  // final dynamic block
    EXPECT_LT(chunks[1].data.size(), flat.size() / 50);
}

TEST_F(PngEncoderTest, LongKeywordIsCutTo79Bytes)
{
    KxMemoryPngEncoder encoder;
    const std::string keyword(100, 'k');
    // Called alone, this writes no signature, so the chunk starts at byte 0 of the sink.
    ASSERT_EQ(1, encoder.WritetEXtChunk(keyword.c_str(), "text"));
    const Bytes chunk(encoder.GetByteData(), encoder.GetByteData() + encoder.GetLength());
    ASSERT_EQ(12u + 79u + 1u + 4u, chunk.size());
    EXPECT_EQ(79u + 1u + 4u, KxPngGetUInt32BE(chunk.data()));
    EXPECT_EQ(0, chunk[8 + 79]);
}

TEST_F(PngEncoderTest, RefusedPicturesStreamNothing)
{
    struct Case {
        int width, height, bitDepth, colorType;
    };
    // The first three have a colour type or depth that is refused, the rest a zero or negative
    // dimension. A length of 0 shows that refusal comes before even the signature is written.
    const Case cases[] = {{4, 4, 8, 3}, {4, 4, 4, 2}, {4, 4, 16, 5}, {0, 4, 8, 6}, {4, 0, 8, 6}, {-3, 4, 8, 6}, {4, -1, 8, 6}};
    const Bytes rows(1024, 0);
    for (const Case &c : cases) {
        KxMemoryPngEncoder encoder;
        EXPECT_EQ(0, encoder.Encode(c.width, c.height, c.bitDepth, c.colorType, rows.data()));
        EXPECT_EQ(0u, encoder.GetLength());
    }
}

TEST_F(PngEncoderTest, MemorySinkDoublesAndDetaches)
{
    KxMemoryPngEncoder encoder;
    ASSERT_EQ(1, encoder.WritePngSignature());
    EXPECT_EQ(8u, encoder.GetLength());
    ASSERT_EQ(1, encoder.WriteIHDRChunk(5, 5, 8, 6));
    // IHDR adds 25 bytes: 13 of data and 12 around them.
    EXPECT_EQ(33u, encoder.GetLength());
    unsigned char *data = encoder.GetByteData();
    // Detach hands the buffer to the caller, who must free it with delete[]. The encoder is left
    // empty and can be used again, as the encodings below show.
    encoder.Detach();
    EXPECT_EQ(0u, encoder.GetLength());
    EXPECT_EQ(nullptr, encoder.GetByteData());
    EXPECT_EQ(0, std::memcmp(data + 12, "IHDR", 4));
    delete[] data;

    // A second encoding without CleanUp appends behind the first.
    const Bytes rows(4 * 4, 9);
    ASSERT_EQ(1, encoder.Encode(2, 2, 8, 6, rows.data()));
    const uint64_t once = encoder.GetLength();
    ASSERT_EQ(1, encoder.Encode(2, 2, 8, 6, rows.data()));
    EXPECT_EQ(2 * once, encoder.GetLength());
}

TEST_F(PngEncoderTest, FileEncoderWritesAndReportsWriteErrors)
{
    const Bytes rows = kxtest::RandomBytes(9, 7 * 5 * 3);
    const std::string path = kxtest::TempPath("encoder.png");
    KxRawPngEncoder encoder;
    ASSERT_EQ(1, encoder.EncodeToFile(path.c_str(), 7, 5, 8, 2, rows.data()));
    EXPECT_TRUE(kxtest::ReadFile(path) == EncodeToMemory(7, 5, 8, 2, rows));
    std::remove(path.c_str());

    EXPECT_EQ(0, encoder.EncodeToFile(static_cast<FILE *>(nullptr), 7, 5, 8, 2, rows.data()));
    EXPECT_EQ(0, encoder.EncodeToFile("/nonexistent-folder/x.png", 7, 5, 8, 2, rows.data()));
    // On Linux this device opens normally but fails writes as if the disk were full. So small a
    // picture can sit in stdio's buffer, where the error shows only on flushing. The stream passed
    // in stays the caller's to close.
    FILE *full = std::fopen("/dev/full", "wb");
    ASSERT_NE(nullptr, full);
    EXPECT_EQ(0, encoder.EncodeToFile(full, 7, 5, 8, 2, rows.data()));
    std::fclose(full);
    EXPECT_EQ(0, encoder.EncodeToFile("/dev/full", 7, 5, 8, 2, rows.data()));
}

}  // namespace
