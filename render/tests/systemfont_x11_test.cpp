// The system font cache and renderer on the test command's X server, whose core fonts are
// the misc-fixed fonts of xfonts-base. No window: the cache has a display connection of its
// own. The texts are wide strings, so the tests run in the UTF-8 locale.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "render/kxsystemfontrenderer.h"
#include "render/kxunixsystemfont.h"

namespace {

class SystemFontTest : public ::testing::Test {
protected:
    // Overwrites LC_ALL before each test, so the unknown locale that one test puts there does not
    // reach the next. The process locale is left to the cache, which sets it at first use.
    void SetUp() override { setenv("LC_ALL", "en_US.UTF-8", 1); }
};

// Ink is an alpha byte of 255, the last of a pixel's 4 bytes. A bitmap of 8 by 13 has 104 pixels,
// so the last alpha read is dat[415]. The grey and single-bit forms cannot be counted this way.
int CountInk(const KxSystemFontTextBitmap &bmp)
{
    int n = 0;
    for (unsigned int i = 0; i < bmp.wid * bmp.hei; ++i) {
        n += (bmp.dat[i * 4 + 3] == 255 ? 1 : 0);
    }
    return n;
}

// The two colours differ in all three channels, so a pixel given the wrong one shows in each
// colour byte.
const unsigned char yellow[3] = {255, 255, 0}, blue[3] = {0, 0, 255};

// The font sets asked of the X server in this process: each costs the server seconds.
int fontSetsMade = 0;

}  // namespace

// Takes the place of Xlib's function in this program, counts the call and hands it on.
extern "C" XFontSet XCreateFontSet(Display *display, const char *names, char ***missing, int *nMissing, char **defaultString)
{
    using Create = XFontSet (*)(Display *, const char *, char ***, int *, char **);
    // RTLD_NEXT looks for the name in the libraries after this program in the search order; the
    // default search would find this very function and call it without end. The static keeps the
    // address, so the lookup runs once.
    static const Create xlibCreate = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "XCreateFontSet"));
    // Counted before the call, so a set that cannot be made counts too.
    ++fontSetsMade;
    return xlibCreate(display, names, missing, nMissing, defaultString);
}

namespace {

TEST_F(SystemFontTest, EachSizeAskedForMakesOneFontSetAndTheSameSizeAgainNone)
{
    // The counter belongs to the process and is not reset, so the test works with differences from
    // this value.
    const int before = fontSetsMade;
    KxSystemFontCache cache;  // pending size 16
    ASSERT_EQ(KXOK, cache.RequestDefaultFontWithHeight(13));
    EXPECT_EQ(before + 1, fontSetsMade) << "the first request makes only the size asked for";
    ASSERT_EQ(KXOK, cache.RequestDefaultFontWithHeight(13));
    EXPECT_EQ(before + 1, fontSetsMade) << "the same size again keeps its set";
    ASSERT_EQ(KXOK, cache.RequestDefaultFontWithHeight(20));
    EXPECT_EQ(before + 2, fontSetsMade);

    KxSystemFontRenderer renderer;
    renderer.Initialize();  // its first font, 10 pixels
    EXPECT_EQ(before + 3, fontSetsMade);
    EXPECT_EQ(10, renderer.GetFontHeight());
}

TEST_F(SystemFontTest, AFirstRequestForAMissingSizeKeepsThePendingSize)
{
    KxSystemFontCache cache(13);
    // The failed request must not replace the 13 given to the constructor: the size query that
    // follows has to answer with the 13 pixel font.
    EXPECT_EQ(KXERR, cache.RequestDefaultFontWithHeight(-1));
    int wid = 0, hei = 0;
    ASSERT_EQ(KXOK, cache.GetTightBitmapSize(wid, hei, L"X"));
    EXPECT_EQ(13, hei);
}

// The process locale is put to "C" first, so a change made by the constructor would show. LC_ALL
// names a locale that does not exist, so the font request has to settle on en_US.UTF-8. A null
// second argument to setlocale asks for the current name and changes nothing.
TEST_F(SystemFontTest, NothingHappensBeforeTheFirstUseThenTheLocaleFallsBack)
{
    setenv("LC_ALL", "xx_YY.NoSuchCharset", 1);
    setlocale(LC_CTYPE, "C");
    KxSystemFontCache cache;
    EXPECT_EQ(std::string("C"), setlocale(LC_CTYPE, nullptr)) << "construction sets no locale";
    EXPECT_EQ(KXOK, cache.RequestDefaultFontWithHeight(13));
    EXPECT_EQ(std::string("en_US.UTF-8"), setlocale(LC_CTYPE, nullptr));
}

TEST_F(SystemFontTest, AsciiAndOtherScriptsRenderInk)
{
    KxSystemFontCache cache;
    ASSERT_EQ(KXOK, cache.RequestDefaultFontWithHeight(13));
    for (const wchar_t *text : {L"Ag", L"\u00e9\u00df", L"\u0416\u044f", L"\u03a9\u03bb", L"\u0141\u0151"}) {
        KxSystemFontTextBitmap bmp;
        ASSERT_EQ(KXOK, cache.MakeRGBABitmap(bmp, text, yellow, blue, KXFALSE)) << (int)text[0];
        EXPECT_LT(4, CountInk(bmp)) << (int)text[0];
        EXPECT_EQ(32, bmp.bitPerPixel);
    }
}

TEST_F(SystemFontTest, RgbaFormIsForegroundInkOnTransparentBackgroundRaisedToAMultipleOfFour)
{
    KxSystemFontCache cache;
    ASSERT_EQ(KXOK, cache.RequestDefaultFontWithHeight(13));
    int wid = 0, hei = 0;
    ASSERT_EQ(KXOK, cache.GetTightBitmapSize(wid, hei, L"Hello"));  // 6, 7 or 8 pixels a character
    EXPECT_NE(0, wid % 4) << "the case needs a width that is not a multiple of 4";
    KxSystemFontTextBitmap bmp;
    ASSERT_EQ(KXOK, cache.MakeRGBABitmap(bmp, L"Hello", yellow, blue, KXFALSE));
    // With 6 pixels a character the text is 30 wide, and (30 + 3) / 4 * 4 = 32, so columns 30 and
    // 31 are padding and must hold no ink. With 8 pixels it would be 40, already a multiple of 4,
    // and there would be no padding to test.
    EXPECT_EQ((unsigned int)((wid + 3) / 4 * 4), bmp.wid);
    EXPECT_EQ((unsigned int)hei, bmp.hei);
    EXPECT_EQ(bmp.wid * 4, bmp.bytePerLine);
    for (unsigned int i = 0; i < bmp.wid * bmp.hei; ++i) {
        const unsigned char *p = bmp.dat + i * 4;
        // Alpha is 255 or 0 with no shades between. The background colour is written under alpha 0
        // as well, so a transparent pixel reads 0, 0, 255, 0.
        const bool ink = (p[3] == 255);
        ASSERT_TRUE(ink || p[3] == 0) << i;
        ASSERT_EQ(ink ? 255 : 0, p[0]) << i;
        ASSERT_EQ(ink ? 255 : 0, p[1]) << i;
        ASSERT_EQ(ink ? 0 : 255, p[2]) << i;
        if ((int)(i % bmp.wid) >= wid) {
            ASSERT_FALSE(ink) << "padding column " << i % bmp.wid;
        }
    }
}

TEST_F(SystemFontTest, LinesAddTheirHeightsAndBottomUpFlipsTheRows)
{
    KxSystemFontCache cache;
    ASSERT_EQ(KXOK, cache.RequestDefaultFontWithHeight(13));
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0, wEmpty = 0, hEmpty = 0;
    ASSERT_EQ(KXOK, cache.GetTightBitmapSize(w1, h1, L"A"));
    ASSERT_EQ(KXOK, cache.GetTightBitmapSize(w2, h2, L"A\nWide line"));
    EXPECT_EQ(2 * h1, h2);
    EXPECT_LT(w1, w2);
    ASSERT_EQ(KXOK, cache.GetTightBitmapSize(wEmpty, hEmpty, L"A\n"));  // a second line, empty: its logical height is 0 here
    EXPECT_EQ(w1, wEmpty);
    EXPECT_EQ(h1, hEmpty);
    // Started at 5, so the zeros must have been written by the call. Measuring empty text
    // succeeds, although rendering it is refused.
    int w0 = 5, h0 = 5;
    EXPECT_EQ(KXOK, cache.GetTightBitmapSize(w0, h0, L""));
    EXPECT_EQ(0, w0 + h0);

    KxSystemFontTextBitmap down, up;
    ASSERT_EQ(KXOK, cache.MakeRGBABitmap(down, L"Ag\nq", yellow, blue, KXFALSE));
    ASSERT_EQ(KXOK, cache.MakeRGBABitmap(up, L"Ag\nq", yellow, blue, KXTRUE));
    ASSERT_EQ(down.hei, up.hei);
    // Row k of the bottom-up form is row hei - 1 - k of the other: with 26 rows, row 0 matches row
    // 25.
    for (unsigned int k = 0; k < up.hei; ++k) {
        EXPECT_EQ(0, memcmp(up.dat + k * up.bytePerLine, down.dat + (down.hei - 1 - k) * down.bytePerLine, up.bytePerLine)) << k;
    }
    int topInk = 0;  // "Ag" is wider than "q": more ink in the upper half without bottom-up
    // The two lines are equally high, so the first half of the pixels is the line "Ag". The total
    // less this count is the ink of "q", which must be the smaller part.
    for (unsigned int i = 0; i < down.wid * down.hei / 2; ++i) {
        topInk += (down.dat[i * 4 + 3] == 255 ? 1 : 0);
    }
    EXPECT_LT(CountInk(down) - topInk, topInk);
}

// The rows of a top-down rendering that hold ink: first and last, -1 and -1 for none.
void InkRows(const KxSystemFontTextBitmap &bmp, unsigned int firstRow, unsigned int endRow, int &top, int &bottom)
{
    top = -1;
    bottom = -1;
    // endRow is excluded and also cut at the bitmap's height. The rows reported count from the top
    // of the bitmap, not from firstRow.
    for (unsigned int y = firstRow; y < endRow && y < bmp.hei; ++y) {
        for (unsigned int x = 0; x < bmp.wid; ++x) {
            if (bmp.dat[(y * bmp.wid + x) * 4 + 3] == 255) {
                top = (top < 0 ? (int)y : top);
                bottom = (int)y;
                break;
            }
        }
    }
}

// Every line holds its whole logical box: the underscore and the descenders below the
// baseline are drawn, and a line's descent neither falls into the next line nor is lost.
TEST_F(SystemFontTest, DescendersAndUnderscoresAreDrawnWithinTheirLine)
{
    for (int size : {13, 20}) {
        KxSystemFontCache cache;
        ASSERT_EQ(KXOK, cache.RequestDefaultFontWithHeight(size));
        KxSystemFontTextBitmap o, g, underscore, twoLines;
        ASSERT_EQ(KXOK, cache.MakeRGBABitmap(o, L"o", yellow, blue, KXFALSE));
        ASSERT_EQ(KXOK, cache.MakeRGBABitmap(g, L"g", yellow, blue, KXFALSE));
        ASSERT_EQ(KXOK, cache.MakeRGBABitmap(underscore, L"_", yellow, blue, KXFALSE));
        ASSERT_EQ(KXOK, cache.MakeRGBABitmap(twoLines, L"g_\ng_", yellow, blue, KXFALSE));
        int oTop, oBottom, gTop, gBottom, lineTop, lineBottom;
        InkRows(o, 0, o.hei, oTop, oBottom);
        InkRows(g, 0, g.hei, gTop, gBottom);
        // The letter o stands on the baseline, so its last ink row marks it, and g has to reach at
        // least 2 rows lower. A blank o would give -1 and let that comparison pass too easily.
        ASSERT_LE(0, oBottom) << size;
        EXPECT_LE(oBottom + 2, gBottom) << size << ": the descender of g goes below the baseline";
        EXPECT_LT(0, CountInk(underscore)) << size;
        EXPECT_LT(gBottom, (int)g.hei) << size;

        ASSERT_EQ(2 * g.hei, twoLines.hei) << size;
        for (unsigned int line = 0; line < 2; ++line) {
            InkRows(twoLines, line * g.hei, (line + 1) * g.hei, lineTop, lineBottom);
            // The single g gives the expected rows, moved down by the height of the line above. If
            // g is 13 high with ink in rows 5 to 12, the second line must show rows 18 to 25; a
            // descent spilling into row 13 would move lineTop.
            EXPECT_EQ(gTop + (int)(line * g.hei), lineTop) << size << " line " << line;
            EXPECT_EQ(gBottom + (int)(line * g.hei), lineBottom) << size << " line " << line << ": the descent of the line is its own";
        }
    }
}

TEST_F(SystemFontTest, SingleBitAndGreyFormsHoldTheSameInk)
{
    KxSystemFontCache cache;
    ASSERT_EQ(KXOK, cache.RequestDefaultFontWithHeight(13));
    KxSystemFontTextBitmap rgba, bits, grey;
    const wchar_t *text = L"Ready \u00e4";  // wider than 32 pixels: two words a row
    ASSERT_EQ(KXOK, cache.MakeRGBABitmap(rgba, text, yellow, blue, KXTRUE));
    ASSERT_EQ(KXOK, cache.MakeSingleBitBitmap(bits, text, KXTRUE));
    ASSERT_EQ(KXOK, cache.MakeGrayScaleAndAlphaBitmap(grey, text, 200, 10, KXTRUE));
    EXPECT_EQ(1, bits.bitPerPixel);
    EXPECT_EQ(16, grey.bitPerPixel);
    // Rows are padded to whole 32-bit words. Seven characters of 6 pixels give 42, raised to 44 in
    // the RGBA form, and (44 + 31) / 32 * 4 = 8 bytes.
    EXPECT_EQ((rgba.wid + 31) / 32 * 4, bits.bytePerLine);
    EXPECT_EQ(rgba.wid * 2, grey.bytePerLine);
    ASSERT_EQ(rgba.wid, bits.wid);
    for (unsigned int y = 0; y < rgba.hei; ++y) {
        for (unsigned int x = 0; x < rgba.wid; ++x) {
            const bool ink = rgba.dat[(y * rgba.wid + x) * 4 + 3] == 255;
            // The leftmost pixel is the highest bit of its byte: x = 10 lies in byte 1 under the
            // mask 0x80 >> 2, which is 0x20.
            ASSERT_EQ(ink, (bits.dat[y * bits.bytePerLine + x / 8] & (0x80 >> (x % 8))) != 0) << x << "," << y;
            const unsigned char *g = grey.dat + y * grey.bytePerLine + x * 2;
            ASSERT_EQ(ink ? 200 : 10, g[0]);
            ASSERT_EQ(ink ? 255 : 0, g[1]);
        }
    }
}

TEST_F(SystemFontTest, MissingSizeKeepsTheFontAndEmptyTextIsRefused)
{
    KxSystemFontCache cache;
    ASSERT_EQ(KXOK, cache.RequestDefaultFontWithHeight(13));
    int w13 = 0, h13 = 0, w = 0, h = 0;
    ASSERT_EQ(KXOK, cache.GetTightBitmapSize(w13, h13, L"Size"));
    EXPECT_EQ(KXERR, cache.RequestDefaultFontWithHeight(-1));  // no font has that size (the server scales its fonts to any other)
    ASSERT_EQ(KXOK, cache.GetTightBitmapSize(w, h, L"Size"));
    EXPECT_EQ(w13, w);
    EXPECT_EQ(h13, h);

    KxSystemFontTextBitmap bmp;
    ASSERT_EQ(KXOK, cache.MakeRGBABitmap(bmp, L"x", yellow, blue, KXFALSE));
    // Kept to show that the refusals below neither replace the picture's buffer nor set it to
    // null.
    const unsigned char *kept = bmp.dat;
    EXPECT_EQ(KXERR, cache.MakeRGBABitmap(bmp, L"", yellow, blue, KXFALSE));
    EXPECT_EQ(KXERR, cache.MakeSingleBitBitmap(bmp, nullptr, KXFALSE));
    EXPECT_EQ(kept, bmp.dat) << "a refused rendering leaves the record";
}

// A pixmap side is 16 bits in the protocol: a taller one would be cut short and its image
// read-back refused with an X error, which ends the program.
TEST_F(SystemFontTest, TextTooLargeForAPixmapIsRefusedInsteadOfEndingTheProgram)
{
    KxSystemFontCache cache;
    ASSERT_EQ(KXOK, cache.RequestDefaultFontWithHeight(13));
    std::wstring tall;
    // 6000 lines of 13 pixels make 78000, more than 65535. The empty line after the last line feed
    // adds nothing.
    for (int i = 0; i < 6000; ++i) {
        tall += L"x\n";  // 13 pixels a line
    }
    int wid = 0, hei = 0;
    ASSERT_EQ(KXOK, cache.GetTightBitmapSize(wid, hei, tall.c_str()));
    EXPECT_LT(65535, hei);
    KxSystemFontTextBitmap bmp;
    EXPECT_EQ(KXERR, cache.MakeRGBABitmap(bmp, tall.c_str(), yellow, blue, KXFALSE));
    EXPECT_EQ(KXERR, cache.MakeSingleBitBitmap(bmp, tall.c_str(), KXFALSE));
    EXPECT_EQ(nullptr, bmp.dat);
}

TEST_F(SystemFontTest, WithoutADisplayEveryRequestAndRenderingFails)
{
    // Copied into a string, because the setenv below can invalidate the pointer getenv returned.
    const std::string display = getenv("DISPLAY") != nullptr ? getenv("DISPLAY") : "";
    setenv("DISPLAY", ":65000", 1);  // no server there
    {
        // The inner block ends the cache and the renderer while DISPLAY still names the absent
        // server. Its checks are EXPECT, which go on after a failure, so the line that puts
        // DISPLAY back is reached.
        KxSystemFontCache cache;
        KxSystemFontTextBitmap bmp;
        EXPECT_EQ(KXERR, cache.MakeRGBABitmap(bmp, L"x", yellow, blue, KXFALSE));
        EXPECT_EQ(KXERR, cache.MakeSingleBitBitmap(bmp, L"x", KXFALSE));
        EXPECT_EQ(KXERR, cache.MakeGrayScaleAndAlphaBitmap(bmp, L"x", 1, 2, KXFALSE));
        EXPECT_EQ(KXERR, cache.RequestDefaultFont());
        // Without a font the size query still answers KXOK and leaves both variables alone, so a
        // caller has to set them beforehand.
        int w = 7, h = 9;
        EXPECT_EQ(KXOK, cache.GetTightBitmapSize(w, h, L"x"));
        EXPECT_EQ(7, w);
        EXPECT_EQ(9, h);

        KxSystemFontRenderer renderer;
        KxBitmap picture;
        // Prepared at 3 by 3, so the zeros below show that a failed rendering empties the picture
        // instead of leaving the old one.
        picture.PrepareBitmap(3, 3);
        EXPECT_EQ(KXERR, renderer.RenderString(picture, L"x", KxColor(1.0, 1.0, 1.0), KxColor(0.0, 0.0, 0.0)));
        EXPECT_EQ(0, picture.GetWidth());
        EXPECT_EQ(0, picture.GetHeight());
    }
    setenv("DISPLAY", display.c_str(), 1);
}

TEST_F(SystemFontTest, RendererTakesTheRgbaBitmapOverBottomUp)
{
    KxSystemFontRenderer renderer;
    int wid = 0, hei = 0;
    // Initialize is not called here: the first size query brings in the 10 pixel font by itself.
    ASSERT_EQ(KXOK, renderer.GetTightRenderSize(wid, hei, L"X"));
    EXPECT_EQ(10, hei) << "the renderer's first font is 10 pixels high";
    EXPECT_EQ(hei, renderer.GetFontHeight());
    ASSERT_EQ(KXOK, renderer.RequestDefaultFontWithPixelHeight(13));
    ASSERT_EQ(KXOK, renderer.GetTightRenderSize(wid, hei, L"X"));
    EXPECT_EQ(hei, renderer.GetFontHeight());
    EXPECT_EQ(13, hei);

    KxColor fg, bg;
    // The alpha values 40 and 80 must have no effect: the expected bitmap is made from three
    // channels, with alpha 255 for ink and 0 elsewhere.
    fg.SetIntRGBA(10, 20, 30, 40);
    bg.SetIntRGBA(50, 60, 70, 80);
    KxBitmap picture;
    ASSERT_EQ(KXOK, renderer.RenderString(picture, L"Ab\u00fc", fg, bg));
    KxSystemFontCache cache;
    ASSERT_EQ(KXOK, cache.RequestDefaultFontWithHeight(13));
    KxSystemFontTextBitmap expected;
    const unsigned char fgCol[3] = {10, 20, 30}, bgCol[3] = {50, 60, 70};
    ASSERT_EQ(KXOK, cache.MakeRGBABitmap(expected, L"Ab\u00fc", fgCol, bgCol, KXTRUE));
    ASSERT_EQ((int)expected.wid, picture.GetWidth());
    ASSERT_EQ((int)expected.hei, picture.GetHeight());
    EXPECT_EQ(0, memcmp(expected.dat, picture.GetRGBABitmapPointer(), expected.wid * expected.hei * 4));
    EXPECT_EQ(picture.GetRGBABitmapPointer() + picture.GetWidth() * 4, picture.GetTopOfLine(1));
}

}  // namespace
