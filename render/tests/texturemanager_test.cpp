/*
 * Exercises a store of textures reached by handle and by label, and the text form in which they
 * are saved. The first groups check labels, stored pictures, pixel effects and the padding to
 * powers of two through return codes and getters. The line tests save a manager, load the text
 * into a second one and compare, or feed in damaged text and streams that refuse lines. Managers
 * are built inside the tests, so no units pass from one to another; the allocation counter is
 * shared, and the test that sets it puts it back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"
#include "image/tests/image_support.h"
#include "render/kxtexturemanager.h"
#include "render/tests/texman_support.h"

namespace {

typedef KxTextureManager::Handle Handle;
typedef KxTextureManager::Unit Unit;

// Two RGBA pixels, 2 * 1 * 4 = 8 bytes with no two alike, so a byte lost or moved shows in a
// comparison.
const unsigned char twoPixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};

// Tells the form of a label the manager makes up: exactly 16 characters from 0-9 and A-Z. A
// lower-case letter or another length fails.
bool IsUniqueLabelText(const std::string &label)
{
    if (label.size() != 16) {
        return false;
    }
    for (char c : label) {
        if (!(('0' <= c && c <= '9') || ('A' <= c && c <= 'Z'))) {
            return false;
        }
    }
    return true;
}

std::vector<unsigned char> Bytes(const KxArray<unsigned char> &array)
{
    return std::vector<unsigned char>(array.begin(), array.end());
}

TEST(TextureManagerLabels, AnEmptyLabelBecomesSixteenDigitsAndCapitalsThatNoUnitBears)
{
    KxTextureManager manager;
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        const Handle h = manager.AddTexture("");
        ASSERT_FALSE(h.IsNull());
        const std::string label = manager.GetLabel(h).Txt();
        EXPECT_TRUE(IsUniqueLabelText(label)) << label;
        // insert gives false for a label already in the set, so this proves that the 20 labels
        // differ.
        EXPECT_TRUE(seen.insert(label).second) << label;
        EXPECT_EQ(h, manager.FindTextureFromLabel(label.c_str()));
    }
}

// The lookup names one unit for a label. Freezing the first unit gives the label up and a second
// can take it; melting brings the first back under its handle, while the lookup goes on naming the
// second.
TEST(TextureManagerLabels, AFrozenUnitFreesItsLabelAndAMeltedOneDoesNotTakeItBack)
{
    KxTextureManager manager;
    const Handle first = manager.AddTexture("tile");
    ASSERT_FALSE(first.IsNull());
    EXPECT_TRUE(manager.AddTexture("tile").IsNull());

    EXPECT_EQ(KXOK, manager.FreezeTexture(first));
    EXPECT_EQ(KXERR, manager.FreezeTexture(first));
    EXPECT_EQ(nullptr, manager.GetTexture(first));
    EXPECT_EQ(KXFALSE, manager.IsLabelUsed("tile"));
    const Handle second = manager.AddTexture("tile");
    ASSERT_FALSE(second.IsNull());

    EXPECT_EQ(KXOK, manager.MeltTexture(first));
    EXPECT_EQ(KXERR, manager.MeltTexture(first));
    EXPECT_NE(nullptr, manager.GetTexture(first));
    EXPECT_EQ(second, manager.FindTextureFromLabel("tile"));

    // Freezing or deleting the melted unit leaves the label with the unit that holds it.
    EXPECT_EQ(KXOK, manager.FreezeTexture(first));
    EXPECT_EQ(second, manager.FindTextureFromLabel("tile"));
    EXPECT_EQ(KXOK, manager.MeltTexture(first));
    // Removing the label by its text alone would cut the second unit off from the lookup, so the
    // label may go only when the lookup still names the unit being deleted.
    manager.Delete(first);
    EXPECT_EQ(nullptr, manager.GetTexture(first));
    EXPECT_EQ(second, manager.FindTextureFromLabel("tile"));
}

TEST(TextureManagerLabels, ADeletedSlotIsReusedAndIterationSkipsFrozenUnits)
{
    KxTextureManager manager;
    const Handle a = manager.AddTexture("a"), b = manager.AddTexture("b"), c = manager.AddTexture("c");
    manager.Delete(b);
    EXPECT_EQ(KXFALSE, manager.IsLabelUsed("b"));
    EXPECT_EQ(KXERR, manager.FreezeTexture(b));
    const Handle d = manager.AddTexture("d");
    // The new unit takes the freed slot and its handle equals the old one. A handle kept after
    // Delete can therefore come to name another unit.
    EXPECT_EQ(b, d);
    EXPECT_EQ(KXOK, manager.FreezeTexture(a));
    std::vector<Handle> live;
    for (Handle h : manager.AllTexture()) {
        live.push_back(h);
    }
    // Iteration goes by slot, not by age: d sits in b's old place and comes before c, though it
    // was added last.
    EXPECT_EQ((std::vector<Handle>{d, c}), live);

    manager.CleanUp();
    EXPECT_EQ(nullptr, manager.GetTexture(c));
    EXPECT_EQ(KXFALSE, manager.IsLabelUsed("c"));
    EXPECT_FALSE(manager.AddTexture("c").IsNull());
}

// Raw RGBA needs width × height × 4 bytes, computed without overflow; PNG bytes are kept
// as they are (they are checked when decoded); no other format holds a picture.
TEST(TextureManagerPictures, OnlyWholePicturesAreStored)
{
    const std::vector<unsigned char> bytes(64, 9);
    // 4 * 4 * 4 = 64 fits exactly; 3 * 5 * 4 = 60 leaves 4 bytes over, which are kept. -4 * -4 * 4
    // is 64 again, so the sides need a sign test of their own. INT_MAX * INT_MAX * 4 goes past a
    // signed 64-bit integer, and 2^30 * 2^30 would wrap to 0 in 32 bits and seem to fit.
    struct Case {
        const char *name;
        KxTextureManager::DATA_FORMAT format;
        int w, h;
        long long nByte;
        bool stored;
    } cases[] = {
        {"raw exact", KxTextureManager::FORMAT_RAWRGBA, 4, 4, 64, true},
        {"raw longer", KxTextureManager::FORMAT_RAWRGBA, 3, 5, 64, true},
        {"raw empty", KxTextureManager::FORMAT_RAWRGBA, 0, 0, 0, true},
        {"raw short by one", KxTextureManager::FORMAT_RAWRGBA, 4, 4, 63, false},
        {"raw negative width", KxTextureManager::FORMAT_RAWRGBA, -4, -4, 64, false},
        {"raw product overflows", KxTextureManager::FORMAT_RAWRGBA, INT_MAX, INT_MAX, 64, false},
        {"raw product overflows by four", KxTextureManager::FORMAT_RAWRGBA, 1 << 30, 1 << 30, 64, false},
        {"png", KxTextureManager::FORMAT_PNG, 0, 0, 64, true},
        {"png negative count", KxTextureManager::FORMAT_PNG, 0, 0, -1, false},
        {"depth map", KxTextureManager::FORMAT_RAWZ, 4, 4, 64, false},
        {"unknown", KxTextureManager::FORMAT_UNKNOWN, 4, 4, 64, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KxTextureManager manager;
        // The unit is made even when its picture is refused; it then has FORMAT_UNKNOWN and no
        // bytes. The handle is valid either way, so the format is what tells the two apart.
        const Handle h = manager.AddTexture(c.name, c.format, c.w, c.h, c.nByte, bytes.data());
        ASSERT_FALSE(h.IsNull());
        EXPECT_EQ(c.stored ? c.format : KxTextureManager::FORMAT_UNKNOWN, manager.GetTextureFormat(h));
        EXPECT_EQ(c.stored ? (size_t)c.nByte : 0u, (size_t)manager.GetTextureFileData(h).GetN());

        Unit unit;
        // The unit's own SetData reports the refusal, while the manager's setter below answers
        // KXOK for this valid handle in both cases.
        EXPECT_EQ(c.stored ? KXOK : KXERR, unit.SetData(c.format, c.w, c.h, c.nByte, bytes.data()));
        EXPECT_EQ(KXOK, manager.SetTextureFileData(h, c.format, c.w, c.h, c.nByte, bytes.data()));
    }
}

TEST(TextureManagerPictures, ARefusedPictureKeepsTheOneBefore)
{
    KxTextureManager manager;
    const Handle h = manager.AddTexture("t", KxTextureManager::FORMAT_RAWRGBA, 2, 1, 8, twoPixels);
    // 3 * 1 * 4 = 12 bytes are needed and 8 are given. Taking over the new size with the old bytes
    // would let a later reader run past their end, so neither may change.
    manager.SetTextureFileData(h, KxTextureManager::FORMAT_RAWRGBA, 3, 1, 8, twoPixels);
    EXPECT_EQ((std::pair<int, int>(2, 1)), manager.GetTextureSize(h));
    EXPECT_EQ(std::vector<unsigned char>(twoPixels, twoPixels + 8), Bytes(manager.GetTextureFileData(h)));
}

TEST(TextureManagerPictures, SettersAndGettersOnAnInvalidHandle)
{
    KxTextureManager manager;
    const Handle frozen = manager.AddTexture("frozen");
    manager.FreezeTexture(frozen);
    // Three handles without a usable unit: null, a number not given out here, and a unit that
    // exists but is frozen. The getters answer with defaults such as an empty label,
    // FILTER_NEAREST and EFFECT_NONE.
    for (Handle h : {Handle(), Handle(7), frozen}) {
        EXPECT_EQ(KXERR, manager.SetTextureFilterType(h, Unit::FILTER_LINEAR));
        EXPECT_EQ(KXOK, manager.SetTextureEffectType(h, Unit::EFFECT_RANDOMNOISE));
        EXPECT_EQ(KXOK, manager.SetRandomNoiseLevel(h, 0.5));
        EXPECT_EQ(KXERR, manager.SetDontSave(h, KXTRUE));
        EXPECT_EQ(KXERR, manager.SetTextureFileName(h, L"x.png"));
        EXPECT_EQ(KXERR, manager.SetTextureFileData(h, KxTextureManager::FORMAT_PNG, 0, 0, 8, twoPixels));
        EXPECT_STREQ("", manager.GetLabel(h).Txt());
        EXPECT_EQ(Unit::FILTER_NEAREST, manager.GetTextureFilterType(h));
        EXPECT_EQ(Unit::EFFECT_NONE, manager.GetTextureEffectType(h));
        EXPECT_EQ(nullptr, manager.GetTextureReady(h));
        EXPECT_EQ(KXFALSE, manager.IsReady(h));
        EXPECT_TRUE(manager.Duplicate(h, "copy").IsNull());
    }
    manager.MeltTexture(frozen);
    EXPECT_EQ(Unit::FILTER_NEAREST, manager.GetTextureFilterType(frozen));  // the frozen unit's settings were not touched
    EXPECT_EQ(Unit::EFFECT_NONE, manager.GetTextureEffectType(frozen));
}

TEST(TextureManagerPictures, ADuplicateCopiesAllButTheEffectUnderItsOwnLabel)
{
    KxTextureManager manager;
    const Handle h = manager.AddTexture("source", KxTextureManager::FORMAT_RAWRGBA, 2, 1, 8, twoPixels);
    manager.SetTextureFilterType(h, Unit::FILTER_LINEAR);
    manager.SetTextureEffectType(h, Unit::EFFECT_ALPHA_FROM_MAXVALUE);
    manager.SetRandomNoiseLevel(h, 0.25);
    manager.SetDontSave(h, KXTRUE);
    manager.SetTextureFileName(h, L"tile.raw");
    EXPECT_TRUE(manager.Duplicate(h, "source").IsNull());

    const Handle copy = manager.Duplicate(h, "copy");
    ASSERT_FALSE(copy.IsNull());
    const Unit *unit = manager.GetTexture(copy);
    EXPECT_STREQ("copy", unit->GetLabel().Txt());
    EXPECT_EQ(copy, manager.FindTextureFromLabel("copy"));
    EXPECT_EQ(h, manager.FindTextureFromLabel("source"));
    EXPECT_EQ(KxTextureManager::FORMAT_RAWRGBA, unit->GetFileType());
    EXPECT_EQ(std::vector<unsigned char>(twoPixels, twoPixels + 8), Bytes(unit->GetFileData()));
    EXPECT_EQ(Unit::FILTER_LINEAR, unit->GetFilterType());
    // The source has EFFECT_ALPHA_FROM_MAXVALUE, yet the copy starts from EFFECT_NONE; the noise
    // level is copied all the same.
    EXPECT_EQ(Unit::EFFECT_NONE, unit->GetEffectType());
    EXPECT_EQ(0.25, unit->GetRandomNoiseLevel());
    EXPECT_EQ(KXTRUE, unit->MustNotBeSavedToFile());
    EXPECT_STREQ(L"tile.raw", unit->GetFileName().Txt());

    const Handle shadow = manager.AddShadowMapTexture("shadow", KxTextureManager::FORMAT_PNG, 64, 32);
    const Unit *target = manager.GetTexture(shadow);
    EXPECT_EQ(KXTRUE, target->IsRenderTarget());
    // The format argument does not decide here: FORMAT_PNG was passed, and the target still holds
    // FORMAT_RAWZ.
    EXPECT_EQ(KxTextureManager::FORMAT_RAWZ, target->GetFileType());
    EXPECT_EQ(Unit::FILTER_LINEAR, target->GetFilterType());
    EXPECT_EQ((std::pair<int, int>(64, 32)), target->GetSize());
    EXPECT_EQ(0, target->GetFileData().GetN());
}

TEST(TextureManagerPictures, FormatWords)
{
    // One leading dot is dropped and case is ignored, then the whole word must match. So ".PnG" is
    // known, while "..png" still has a dot left and "pngx" has a letter too many. Null is accepted
    // as an unknown word.
    const struct {
        const char *word;
        KxTextureManager::DATA_FORMAT format;
    } cases[] = {
        {".png", KxTextureManager::FORMAT_PNG},        {"png", KxTextureManager::FORMAT_PNG},       {".PnG", KxTextureManager::FORMAT_PNG},
        {"RawRGBA", KxTextureManager::FORMAT_RAWRGBA}, {"RAWZ", KxTextureManager::FORMAT_RAWZ},     {".", KxTextureManager::FORMAT_UNKNOWN},
        {"", KxTextureManager::FORMAT_UNKNOWN},        {"pngx", KxTextureManager::FORMAT_UNKNOWN},  {"..png", KxTextureManager::FORMAT_UNKNOWN},
        {"raw", KxTextureManager::FORMAT_UNKNOWN},     {nullptr, KxTextureManager::FORMAT_UNKNOWN},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.format, KxTextureManager::GetFormatFromString(c.word)) << (c.word != nullptr ? c.word : "(null)");
    }
    EXPECT_STREQ(".png", KxTextureManager::GetStringFromFormat(KxTextureManager::FORMAT_PNG));
    EXPECT_STREQ("rawrgba", KxTextureManager::GetStringFromFormat(KxTextureManager::FORMAT_RAWRGBA));
    EXPECT_STREQ("rawz", KxTextureManager::GetStringFromFormat(KxTextureManager::FORMAT_RAWZ));
    EXPECT_STREQ("unknown", KxTextureManager::GetStringFromFormat((KxTextureManager::DATA_FORMAT)7));
}

TEST(TextureManagerPictures, GetBitmapPutsTheBottomRowFirst)
{
    const unsigned char rows[2 * 2 * 4] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4};  // top row 1 2, bottom row 3 4
    Unit raw;
    ASSERT_EQ(KXOK, raw.SetData(KxTextureManager::FORMAT_RAWRGBA, 2, 2, sizeof(rows), rows));
    // Stored rows run from the top, bitmap rows from the bottom. Pixel (0, 0) is thus the first of
    // the last stored row, value 3, and (1, 1) the second of the first row, value 2.
    const KxBitmap fromRaw = raw.GetBitmap();
    ASSERT_EQ(2, fromRaw.GetHeight());
    EXPECT_EQ(3, fromRaw.GetRGBAPixelPointer(0, 0)[0]);
    EXPECT_EQ(2, fromRaw.GetRGBAPixelPointer(1, 1)[0]);

    const kxtest::Bytes png = kxtest::WritePngWithLibpng(2, 2, 8, 6, kxtest::Bytes(rows, rows + sizeof(rows)), 0, 0, 6);
    Unit fromFile;
    ASSERT_EQ(KXOK, fromFile.SetData(KxTextureManager::FORMAT_PNG, 0, 0, (long long)png.size(), png.data()));
    EXPECT_EQ(fromRaw, fromFile.GetBitmap());
    EXPECT_EQ((std::pair<int, int>(0, 0)), fromFile.GetSize());  // known once the texture is made

    Unit target;
    target.MakeShadowMap(4, 4);
    // A render target has a size but no stored bytes, so its bitmap is empty and not 4 by 4.
    EXPECT_EQ(0, target.GetBitmap().GetWidth());
}

TEST(TextureManagerEffects, AlphaFromTheBrightestChannel)
{
    // The brightest of 10, 200 and 30 is 200, and both functions put it in alpha; the old alpha of
    // 17 takes no part. The mask also turns the colour white. Both work in place, hence two
    // copies.
    unsigned char mask[4] = {10, 200, 30, 17}, alpha[4] = {10, 200, 30, 17};
    Unit::MakeAlphaMaskMaxValue(1, mask);
    Unit::AlphaFromMaxRGB(1, alpha);
    EXPECT_EQ((std::vector<int>{255, 255, 255, 200}), std::vector<int>(mask, mask + 4));
    EXPECT_EQ((std::vector<int>{10, 200, 30, 200}), std::vector<int>(alpha, alpha + 4));
}

TEST(TextureManagerEffects, NoiseDarkensEachPixelByOneFactorAndRepeats)
{
    const int n = 64;
    std::vector<unsigned char> original(n * 4);
    for (int i = 0; i < n; ++i) {
        original[i * 4 + 0] = 250;
        original[i * 4 + 1] = 200;
        original[i * 4 + 2] = 100;
        original[i * 4 + 3] = (unsigned char)i;
    }
    std::vector<unsigned char> none = original, full = original, again = original, wild = original;
    Unit::ApplyRandomNoise(0.0, n, none.data());
    EXPECT_EQ(original, none);

    Unit::ApplyRandomNoise(1.0, n, full.data());
    // The same input must give the same bytes again, so the noise may not depend on how many calls
    // came before.
    Unit::ApplyRandomNoise(1.0, n, again.data());
    EXPECT_EQ(full, again);
    EXPECT_NE(original, full);
    for (int i = 0; i < n; ++i) {
        // Red 125 would mean a factor of 0.5, with green near 100 and blue near 50. One step in
        // red moves the expected green by 0.8, and green is rounded itself, which the tolerance of
        // 2 covers.
        const double f = full[i * 4] / 250.0;  // within one step of the factor the red channel shows
        EXPECT_NEAR(f * 200, full[i * 4 + 1], 2.0) << i;
        EXPECT_NEAR(f * 100, full[i * 4 + 2], 2.0) << i;
        EXPECT_EQ(original[i * 4 + 3], full[i * 4 + 3]);
    }

    Unit::ApplyRandomNoise(-3.0, n, wild.data());  // factors from 1 to 4: brighter, held at 255
    int nHeld = 0;
    for (int i = 0; i < n; ++i) {
        // With factors of 1 or more no channel may fall below its start. A product that wrapped in
        // its byte would: 250 * 2 = 500 becomes 244.
        EXPECT_LE(250, wild[i * 4]);
        EXPECT_LE(100, wild[i * 4 + 2]);
        nHeld += wild[i * 4] == 255 ? 1 : 0;
    }
    // Red is held at 255 from a factor of 1.02 on, so more than 32 of the 64 pixels are expected
    // there.
    EXPECT_LT(n / 2, nHeld);
}

TEST(TextureManagerPowerOfTwo, UpscaledSides)
{
    // The result is the smallest power of two not below n, and 1 for zero or negative sides. 2^30
    // is the largest power an int holds, so a side above it gives 0, which a caller has to treat
    // as a refusal.
    const struct {
        int n, expected;
    } cases[] = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {5, 8}, {8, 8}, {1000, 1024}, {1 << 30, 1 << 30}, {(1 << 30) + 1, 0}, {INT_MAX, 0}};
    for (const auto &c : cases) {
        EXPECT_EQ(c.expected, Unit::UpscaleDimension(c.n)) << c.n;
    }
}

TEST(TextureManagerPowerOfTwo, ThePictureFillsTheFirstColumnsAndTheLastRows)
{
    const int w = 3, h = 5;
    std::vector<unsigned char> picture(w * h * 4);
    for (size_t i = 0; i < picture.size(); ++i) {
        // The 60 bytes get the values 1 to 60, so a picture byte cannot be mistaken for the zero
        // padding.
        picture[i] = (unsigned char)(i + 1);
    }
    KxArray<unsigned char> padded;
    ASSERT_EQ(KXOK, Unit::PadToPowerOfTwo(w, h, picture.data(), padded));
    ASSERT_EQ(4 * 8 * 4, padded.GetN());
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 4; ++c) {
            for (int k = 0; k < 4; ++k) {
                // Sides 3 and 5 become 4 and 8. The picture's 5 rows go to the end, from row 8 - 5
                // = 3 on: padded row 3 holds picture row 0 and row 7 holds row 4. Column 3 and
                // rows 0 to 2 are zero.
                const int expected = (c < w && 3 <= r) ? picture[((r - 3) * w + c) * 4 + k] : 0;
                EXPECT_EQ(expected, padded[(r * 4 + c) * 4 + k]) << r << " " << c << " " << k;
            }
        }
    }
    // An empty picture still gives 1 by 1 pixel, 4 bytes; null is accepted because there is
    // nothing to copy.
    EXPECT_EQ(KXOK, Unit::PadToPowerOfTwo(0, 0, nullptr, padded));
    EXPECT_EQ(4, padded.GetN());
    EXPECT_EQ(KXERR, Unit::PadToPowerOfTwo((1 << 30) + 1, 1, picture.data(), padded));
    // UpscaleDimension turns a negative side into 1, so the padding has to refuse one by a test of
    // its own.
    EXPECT_EQ(KXERR, Unit::PadToPowerOfTwo(-1, 1, picture.data(), padded));
}

TEST(TextureManagerPowerOfTwo, ScaledTexCoordsStartAtOne)
{
    const Unit unit;
    const KxVec2 st = unit.ScaleTexCoord(0.5, 2.0);
    EXPECT_EQ(0.5, st.x);
    EXPECT_EQ(2.0, st.y);
}

// ---- TEXMAN lines

KxTextureManager::Handle AddRaw(KxTextureManager &manager, const char *label)
{
    return manager.AddTexture(label, KxTextureManager::FORMAT_RAWRGBA, 2, 1, 8, twoPixels);
}

TEST(TextureManagerLines, ARawPictureIsWrittenAndReadBack)
{
    KxTextureManager manager;
    const Handle h = AddRaw(manager, "two");
    manager.SetTextureFileName(h, L"tw\u00f6.raw");
    manager.SetTextureFilterType(h, Unit::FILTER_LINEAR);
    manager.SetTextureEffectType(h, Unit::EFFECT_MAKEALPHA_MAXVALUE);
    manager.SetRandomNoiseLevel(h, 1.0 / 3.0);
    // The order of the lines is checked along with their text. The file name is written as UTF-8,
    // so its one non-ASCII character takes two bytes. Three data bytes make four characters and
    // the end is not padded, so 8 bytes take 11 characters.
    const std::vector<std::string> expected = {
        "TEXMAN TEXTURE \"two\"",       "TEXMAN TEXTUREFORMAT rawrgba",
        "TEXMAN TEXTURERESOLUTION 2 1", "TEXMAN TEXTUREFILE \"tw\xc3\xb6.raw\"",
        "TEXMAN TEXTUREFILTER LINEAR",  "TEXMAN TEXTUREEFFECT MAKEALPHA_MAXVALUE",
        "TEXMAN TEXTUREDATA 1",         "TEXMAN AQIDBAUGBwg",
        "TEXMAN RANDOMNOISE 0.33",      "TEXMAN ENDTEXTURE",
    };
    const std::vector<std::string> lines = SaveTexManLines(manager);
    EXPECT_EQ(expected, lines);

    std::string text;
    for (const std::string &line : lines) {
        text += line + "\n";
    }
    KxTextureManager read;
    EXPECT_EQ(0, LoadTexManText(read, text));
    const Handle r = read.FindTextureFromLabel("two");
    ASSERT_FALSE(r.IsNull());
    EXPECT_EQ(KxTextureManager::FORMAT_RAWRGBA, read.GetTextureFormat(r));
    EXPECT_EQ((std::pair<int, int>(2, 1)), read.GetTextureSize(r));
    EXPECT_EQ(std::vector<unsigned char>(twoPixels, twoPixels + 8), Bytes(read.GetTextureFileData(r)));
    EXPECT_STREQ(L"tw\u00f6.raw", read.GetTextureFileName(r).Txt());
    EXPECT_EQ(Unit::FILTER_LINEAR, read.GetTextureFilterType(r));
    EXPECT_EQ(Unit::EFFECT_MAKEALPHA_MAXVALUE, read.GetTextureEffectType(r));
    // The first save rounds 1/3 to two decimals, so 0.33 comes back. Written again it gives the
    // same text, which is why the second save can be compared line by line.
    EXPECT_NEAR(0.33, read.GetRandomNoiseLevel(r), 1e-12);
    EXPECT_EQ(lines, SaveTexManLines(read));
}

TEST(TextureManagerLines, PngBytesAndEmptyUnitsRoundTrip)
{
    KxTextureManager manager;
    const kxtest::Bytes png = kxtest::WritePngWithLibpng(2, 1, 8, 6, kxtest::Bytes(twoPixels, twoPixels + 8), 0, 0, 6);
    manager.AddTexture("picture", KxTextureManager::FORMAT_PNG, 0, 0, (long long)png.size(), png.data());
    manager.AddTexture("empty");
    const std::vector<std::string> lines = SaveTexManLines(manager);
    EXPECT_EQ("TEXMAN TEXTUREFORMAT .png", lines[1]);
    EXPECT_EQ("TEXMAN TEXTUREFILTER NEAREST", lines[2]);  // no size line for a PNG
    // The last 7 lines are the empty unit's block: it has no resolution or file name line, and a
    // data count of 0 with no data line after it.
    const std::vector<std::string> emptyBlock(lines.end() - 7, lines.end());
    EXPECT_EQ((std::vector<std::string>{"TEXMAN TEXTURE \"empty\"", "TEXMAN TEXTUREFORMAT unknown", "TEXMAN TEXTUREFILTER NEAREST", "TEXMAN TEXTUREEFFECT NONE",
                                        "TEXMAN TEXTUREDATA 0", "TEXMAN RANDOMNOISE 0.05", "TEXMAN ENDTEXTURE"}),
              emptyBlock);

    std::string text;
    for (const std::string &line : lines) {
        text += line + "\n";
    }
    KxTextureManager read;
    EXPECT_EQ(0, LoadTexManText(read, text));
    const Handle p = read.FindTextureFromLabel("picture");
    ASSERT_FALSE(p.IsNull());
    EXPECT_EQ(KxTextureManager::FORMAT_PNG, read.GetTextureFormat(p));
    EXPECT_EQ(png, Bytes(read.GetTextureFileData(p)));
    EXPECT_EQ(KxTextureManager::FORMAT_UNKNOWN, read.GetTextureFormat(read.FindTextureFromLabel("empty")));
    EXPECT_EQ(lines, SaveTexManLines(read));
}

TEST(TextureManagerLines, DataLinesHoldSeventySixCharacters)
{
    // At four characters for three bytes, 57 bytes fill a line of 76. One byte more starts a
    // second line of 2 characters, and 114 bytes fill two lines with no empty third.
    const struct {
        int nByte;
        std::vector<size_t> lengths;
    } cases[] = {{57, {76}}, {58, {76, 2}}, {1, {2}}, {114, {76, 76}}};
    for (const auto &c : cases) {
        KxTextureManager manager;
        const std::vector<unsigned char> bytes = kxtest::RandomBytes(7, (size_t)c.nByte);
        manager.AddTexture("d", KxTextureManager::FORMAT_PNG, 0, 0, c.nByte, bytes.data());
        const std::vector<std::string> lines = SaveTexManLines(manager);
        // This unit has no resolution or file name line, so the data count is at index 4 and the
        // data starts at 5. The 7 added below is the length of "TEXMAN ".
        EXPECT_EQ("TEXMAN TEXTUREDATA " + std::to_string(c.lengths.size()), lines[4]) << c.nByte;
        for (size_t i = 0; i < c.lengths.size(); ++i) {
            EXPECT_EQ(c.lengths[i] + 7, lines[5 + i].size()) << c.nByte << " line " << i;
        }
    }
}

TEST(TextureManagerLines, RenderTargetsUnsavedAndFrozenUnitsWriteNothing)
{
    KxTextureManager manager;
    manager.AddShadowMapTexture("shadow", KxTextureManager::FORMAT_RAWZ, 16, 16);
    manager.SetDontSave(AddRaw(manager, "private"), KXTRUE);
    manager.FreezeTexture(AddRaw(manager, "frozen"));
    EXPECT_TRUE(SaveTexManLines(manager).empty());
    manager.SetDontSave(manager.FindTextureFromLabel("private"), KXFALSE);
    // Taking the mark off brings the unit back into the output: the ten lines of a full block less
    // the file name.
    EXPECT_EQ(9u, SaveTexManLines(manager).size());  // no file name line
}

// One text and what loading it must give. A label of "*" stands for one the manager makes up,
// which cannot be known beforehand.
struct LoadCase {
    const char *name;
    const char *text;
    int refused;                      // lines answered KXERR
    std::vector<std::string> labels;  // the units made, in store order
};

std::vector<std::string> Labels(const KxTextureManager &manager)
{
    std::vector<std::string> labels;
    for (Handle h : manager.AllTexture()) {
        labels.push_back(manager.GetLabel(h).Txt());
    }
    return labels;
}

// Damaged and truncated blocks: refused lines are reported and change nothing; a block
// that never ends makes no unit.
TEST(TextureManagerLines, DamagedAndTruncatedBlocks)
{
    // The unit is made at ENDTEXTURE, so a block cut off earlier leaves nothing and counts no
    // refusal. Lines announced by TEXTUREDATA are taken as data whatever they hold: with a count
    // of 2 and one data line, ENDTEXTURE itself is eaten and the block never ends. ENDTEXTURE
    // alone makes a unit with a made-up label. A second block with a taken label adds no unit, and
    // its lines are not refused.
    const LoadCase cases[] = {
        {"unknown command", "TEXMAN TEXTURE a\nTEXMAN TEXTUREKIND png\nTEXMAN ENDTEXTURE\n", 1, {"a"}},
        {"no command word", "TEXMAN\nTEXMAN TEXTURE a\nTEXMAN ENDTEXTURE\n", 1, {"a"}},
        {"command in lower case", "TEXMAN texture a\nTEXMAN TEXTURE b\nTEXMAN ENDTEXTURE\n", 1, {"b"}},
        {"label missing", "TEXMAN TEXTURE\nTEXMAN TEXTURE b\nTEXMAN ENDTEXTURE\n", 1, {"b"}},
        {"resolution short", "TEXMAN TEXTURE a\nTEXMAN TEXTURERESOLUTION 2\nTEXMAN ENDTEXTURE\n", 1, {"a"}},
        {"unknown effect", "TEXMAN TEXTURE a\nTEXMAN TEXTUREEFFECT BLUR\nTEXMAN ENDTEXTURE\n", 1, {"a"}},
        {"cut before the end", "TEXMAN TEXTURE a\nTEXMAN TEXTUREFORMAT png\nTEXMAN TEXTUREDATA 1\nTEXMAN AAAA\n", 0, {}},
        {"cut inside the data", "TEXMAN TEXTURE a\nTEXMAN TEXTUREDATA 3\nTEXMAN AAAA\nTEXMAN AAAA\n", 0, {}},
        {"data count too large eats the end", "TEXMAN TEXTURE a\nTEXMAN TEXTUREDATA 2\nTEXMAN AAAA\nTEXMAN ENDTEXTURE\n", 0, {}},
        {"end alone", "TEXMAN ENDTEXTURE\n", 0, {"*"}},
        {"label taken", "TEXMAN TEXTURE a\nTEXMAN ENDTEXTURE\nTEXMAN TEXTURE a\nTEXMAN ENDTEXTURE\n", 0, {"a"}},
        {"other lines ignored", "FIELD\nTEXMAN TEXTURE a\n\nTEXMAN ENDTEXTURE\n", 0, {"a"}},
    };
    for (const LoadCase &c : cases) {
        SCOPED_TRACE(c.name);
        KxTextureManager manager;
        KxRecordingOutput output;
        EXPECT_EQ(c.refused, LoadTexManText(manager, c.text));
        const std::string printed = output.Take();
        // In these cases at most one line is refused, so the count can be compared with whether
        // something was printed, 0 or 1.
        EXPECT_EQ(c.refused, (int)(printed.size() > 0));
        const std::vector<std::string> labels = Labels(manager);
        ASSERT_EQ(c.labels.size(), labels.size());
        for (size_t i = 0; i < labels.size(); ++i) {
            EXPECT_TRUE(c.labels[i] == "*" ? IsUniqueLabelText(labels[i]) : c.labels[i] == labels[i]) << labels[i];
        }
    }
}

TEST(TextureManagerLines, ARefusedLineIsPrintedWhole)
{
    KxTextureManager manager;
    KxRecordingOutput output;
    manager.BeginLoadTexMan();
    const KxString line("TEXMAN TEXTURE");
    KxArray<KxString> words;
    line.Arguments(words, " \t", ",");
    // Handed over directly, not through LoadTexManText, so the answer for this one line is seen.
    // TEXTURE without a label is refused, and the message repeats the line after two blanks.
    EXPECT_EQ(KXERR, manager.LoadTexManOneLine(line, words.GetN(), words.GetArray()));
    EXPECT_EQ("Error in Texture command.\n  TEXMAN TEXTURE\n", output.Take());
}

TEST(TextureManagerLines, ShortRawDataIsRefusedNotStored)
{
    // The data line gives 8 bytes. 2 * 1 * 4 = 8 is stored, and 3 * 1 * 4 = 12 is more than there
    // is. -2 * -1 * 4 is 8 again, so the product alone cannot decide. The width of twenty nines
    // does not fit in 64 bits.
    const struct {
        const char *resolution;
        KxTextureManager::DATA_FORMAT format;
    } cases[] = {
        {"2 1", KxTextureManager::FORMAT_RAWRGBA},
        {"3 1", KxTextureManager::FORMAT_UNKNOWN},
        {"2147483647 2147483647", KxTextureManager::FORMAT_UNKNOWN},
        {"99999999999999999999 2", KxTextureManager::FORMAT_UNKNOWN},
        {"-2 -1", KxTextureManager::FORMAT_UNKNOWN},
    };
    for (const auto &c : cases) {
        KxTextureManager manager;
        const std::string text = std::string("TEXMAN TEXTURE r\nTEXMAN TEXTUREFORMAT rawrgba\nTEXMAN TEXTURERESOLUTION ") + c.resolution +
                                 "\nTEXMAN TEXTUREDATA 1\nTEXMAN AQIDBAUGBwg\nTEXMAN ENDTEXTURE\n";
        // No line counts as refused, though size and data may not match. The unit is still made
        // under its label, but without a picture.
        EXPECT_EQ(0, LoadTexManText(manager, text));
        const Handle h = manager.FindTextureFromLabel("r");
        ASSERT_FALSE(h.IsNull()) << c.resolution;
        EXPECT_EQ(c.format, manager.GetTextureFormat(h)) << c.resolution;
        EXPECT_EQ(c.format == KxTextureManager::FORMAT_RAWRGBA ? 8 : 0, manager.GetTextureFileData(h).GetN()) << c.resolution;
    }
}

TEST(TextureManagerLines, WordsAndValuesCarriedFromBlockToBlock)
{
    KxTextureManager manager;
    // The second block gives no format or effect of its own, so it shows which values carry over.
    // It also has a quoted label with a blank in it, and a comma that separates words.
    const char *text = "TEXMAN TEXTURE first\n"
                       "TEXMAN TEXTUREFORMAT .PNG\n"
                       "TEXMAN TEXTUREFILTER linear\n"
                       "TEXMAN TEXTUREEFFECT randomnoise\n"
                       "TEXMAN RANDOMNOISE 0.5\n"
                       "TEXMAN TEXTUREDATA 1\n"
                       "TEXMAN AQID\n"
                       "TEXMAN ENDTEXTURE\n"
                       "TEXMAN TEXTURE \"second one\"\n"
                       "TEXMAN TEXTUREDATA 0\n"
                       "TEXMAN RANDOMNOISE,0.25\n"
                       "TEXMAN ENDTEXTURE\n";
    EXPECT_EQ(0, LoadTexManText(manager, text));
    const Handle first = manager.FindTextureFromLabel("first"), second = manager.FindTextureFromLabel("second one");
    ASSERT_FALSE(first.IsNull());
    ASSERT_FALSE(second.IsNull());
    EXPECT_EQ(Unit::FILTER_NEAREST, manager.GetTextureFilterType(first));
    EXPECT_EQ(Unit::EFFECT_RANDOMNOISE, manager.GetTextureEffectType(first));
    EXPECT_EQ(0.5, manager.GetRandomNoiseLevel(first));
    EXPECT_EQ((std::vector<unsigned char>{1, 2, 3}), Bytes(manager.GetTextureFileData(first)));
    EXPECT_EQ(KxTextureManager::FORMAT_PNG, manager.GetTextureFormat(second));  // the format of the block before
    EXPECT_EQ(Unit::EFFECT_NONE, manager.GetTextureEffectType(second));         // reset by TEXTURE
    EXPECT_EQ(0.25, manager.GetRandomNoiseLevel(second));
    EXPECT_EQ(0, manager.GetTextureFileData(second).GetN());
}

// A unit whose bytes cannot be encoded is not written as a cut-short block under KXOK.
TEST(TextureManagerLines, AUnitThatCannotBeEncodedFailsTheSave)
{
    KxTextureManager manager;
    AddRaw(manager, "small");
    const std::vector<unsigned char> bytes = kxtest::RandomBytes(3, 200);
    // Added second, so the small unit is written before the encoding of this one fails.
    manager.AddTexture("large", KxTextureManager::FORMAT_PNG, 0, 0, (long long)bytes.size(), bytes.data());
    KxStringOutput whole;
    ASSERT_EQ(KXOK, manager.Save(whole));

    KxStringOutput out;
    KxRecordingOutput output;
    kxAllocationsBeforeFailure = 0;  // the small unit's one line fits in the arrays' own room
    const KXRESULT res = manager.Save(out);
    // Put back before the checks, so that allocations from here on do not fail.
    kxAllocationsBeforeFailure = -1;
    EXPECT_EQ(KXERR, res);
    EXPECT_NE("", output.Take());
    // The output must stop right before the large unit's TEXTURE line. The encoding therefore has
    // to succeed before that line is written, or an opened block would be left behind.
    EXPECT_EQ(whole.text.substr(0, whole.text.find("TEXMAN TEXTURE \"large\"")), out.text);
}

// A stream that takes a given number of lines and refuses the rest, as a full disk does.
class LimitedOutput : public KxTextOutputStream {
public:
    // left is the number of lines still accepted. A refused line changes neither left nor text, so
    // text is what reached the stream.
    explicit LimitedOutput(int lines) : left(lines) {}
    KXRESULT Puts(const char *t) override
    {
        if (left <= 0) {
            return KXERR;
        }
        --left;
        text += t;
        return KXOK;
    }
    using KxTextOutputStream::Puts;
    KXRESULT Printf(const char *fmt, ...) override __attribute__((format(printf, 2, 3)))
    {
        // The formatted line goes through Puts, so both ways of writing draw on the same count.
        // vsnprintf cuts at 255 characters; the lines this test writes are far shorter.
        char line[256];
        va_list args;
        va_start(args, fmt);
        vsnprintf(line, sizeof(line), fmt, args);
        va_end(args);
        return Puts(line);
    }
    int left;
    std::string text;
};

// A save whose stream refuses a line fails, with nothing written after that line.
TEST(TextureManagerLines, ARefusedLineFailsTheSave)
{
    KxTextureManager manager;
    AddRaw(manager, "first");
    AddRaw(manager, "second");
    KxStringOutput whole;
    ASSERT_EQ(KXOK, manager.Save(whole));
    const std::vector<std::string> lines = SaveTexManLines(manager);
    // Tries a refusal at each line of the save in turn, because a single unchecked write would let
    // Save go on and answer KXOK.
    for (int taken = 0; taken < (int)lines.size(); ++taken) {
        SCOPED_TRACE(taken);
        LimitedOutput out(taken);
        EXPECT_EQ(KXERR, manager.Save(out));
        // Zero left shows that the save used up all the lines allowed before it failed. The text
        // taken must then stand at position 0 of the whole save, which holds for the empty text
        // too.
        EXPECT_EQ(0, out.left);
        EXPECT_EQ(0u, whole.text.find(out.text)) << "the lines taken are the save's first ones";
    }
    LimitedOutput enough((int)lines.size());
    EXPECT_EQ(KXOK, manager.Save(enough));
    EXPECT_EQ(whole.text, enough.text);
}

// Every label that can be written reads back as it was, a double quote inside included; a
// label no form of which reads back fails the save with a message, and nothing of its block
// is written.
TEST(TextureManagerLines, LabelsReadBackOrTheSaveIsRefused)
{
    // Quotes keep a blank or a comma inside one word. A label with a quote inside cannot rely on
    // them, but 6"gun has no blank or comma and can be written bare.
    for (const char *label : {"two words", "6\"gun", "a,b", "caf\xc3\xa9"}) {
        SCOPED_TRACE(label);
        KxTextureManager manager;
        AddRaw(manager, label);
        std::string text;
        for (const std::string &line : SaveTexManLines(manager)) {
            text += line + "\n";
        }
        KxTextureManager read;
        EXPECT_EQ(0, LoadTexManText(read, text));
        const Handle r = read.FindTextureFromLabel(label);
        ASSERT_FALSE(r.IsNull());
        EXPECT_EQ(std::vector<unsigned char>(twoPixels, twoPixels + 8), Bytes(read.GetTextureFileData(r)));
    }
    // Neither form reads back here. A quote inside rules out the quoted form, and the blank or
    // comma in the same label would split the bare one. A leading quote would be taken for the
    // start of a quoted word, and a line feed would end the line.
    for (const char *label : {"\"quoted\"", "6\" gun", "6\"gun,2", "line\nend"}) {
        SCOPED_TRACE(label);
        KxTextureManager manager;
        AddRaw(manager, "first");
        AddRaw(manager, label);
        KxStringOutput out;
        KxRecordingOutput output;
        EXPECT_EQ(KXERR, manager.Save(out));
        EXPECT_NE(std::string::npos, output.Take().find("Cannot save the texture"));
        // The search starts at 1 to pass over the first block's own TEXTURE line at position 0.
        EXPECT_EQ(std::string::npos, out.text.find("TEXMAN TEXTURE ", 1)) << "only the first block is written";
        EXPECT_EQ(0u, out.text.find("TEXMAN TEXTURE \"first\""));
    }
}

}  // namespace
