#include <gtest/gtest.h>

#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "gui/wzguiclipboard.h"
#include "gui/wzguiobject.h"

namespace {

TEST(GuiObjectTest, BuiltInRendererGivesTheCharacterCells)
{
    int w = -1, h = -1;
    EXPECT_EQ(KXOK, WzGuiObject::GetAsciiCharacterBitmapSize(w, h));
    EXPECT_EQ(12, w);
    EXPECT_EQ(16, h);
    EXPECT_EQ(KXERR, WzGuiObject::GetUnicodeCharacterBitmapSize(w, h));
    EXPECT_EQ(0, w);
    EXPECT_EQ(0, h);
    EXPECT_EQ(KXOK, WzGuiObject::GetAsciiStringBitmapSize(w, h, "OK\nabc"));
    EXPECT_EQ(36, w);
    EXPECT_EQ(32, h);

    KxBitmap bmp;
    EXPECT_EQ(KXOK, WzGuiObject::RenderAsciiString(bmp, (const char *)nullptr, WzGuiObject::defFgCol, WzGuiObject::defBgCol));
    EXPECT_EQ(0, bmp.GetWidth());
    EXPECT_EQ(KXERR, WzGuiObject::RenderUnicodeString(bmp, L"X", WzGuiObject::defFgCol, WzGuiObject::defBgCol));
    int tw = 7, th = 7;
    EXPECT_EQ(KXERR, WzGuiObject::GetTightUnicodeRenderSize(tw, th, L"X"));
    EXPECT_EQ(7, tw);
    EXPECT_EQ(7, th);
}

// The built-in 12-pixel-wide font measures the lines: 60 pixels hold five characters.
TEST(GuiObjectTest, WrappedTextBreaksAtSpacesThenInsideWordsWiderThanALine)
{
    const struct {
        const wchar_t *text;
        int width;
        const wchar_t *wrapped;
    } cases[] = {
        {L"Short", 60, L"Short"},
        {L"Gear up now", 60, L"Gear\nup\nnow"},
        {L"Gear up now", 84, L"Gear up\nnow"},
        {L"F-15C_EAGLE", 60, L"F-15C\n_EAGL\nE"},
        {L"One\nTwo three", 60, L"One\nTwo\nthree"},
        {L"One\n", 60, L"One\n"},
        {L"Gear up now", 0, L"Gear up now"},
        {L"", 60, L""},
        {nullptr, 60, L""},
    };
    for (const auto &c : cases) {
        const KxWString wrapped = WzGuiWrapText(c.text, c.width);
        EXPECT_EQ(std::wstring(c.wrapped), std::wstring(wrapped.Txt())) << (c.text != nullptr ? c.text : L"(null)") << " in " << c.width;
    }
}

TEST(GuiObjectTest, MissingAsciiRendererWarnsAtEverySizeQuestion)
{
    KxRecordingOutput out;
    KxFontRenderer *const kept = WzGuiObject::defAsciiRenderer;
    WzGuiObject::defAsciiRenderer = nullptr;
    const WzGuiFont font;
    EXPECT_EQ(0, font.GetWidth());
    EXPECT_EQ(0, font.GetHeight());
    KxBitmap bmp;
    EXPECT_EQ(KXERR, WzGuiObject::RenderAsciiString(bmp, L"X", WzGuiObject::defFgCol, WzGuiObject::defBgCol));
    WzGuiObject::defAsciiRenderer = kept;
    EXPECT_EQ("Warning: ASCII Renderer is not set!\nWarning: ASCII Renderer is not set!\n", out.Take());
    EXPECT_EQ(12, font.GetWidth());
}

std::vector<std::pair<double, double>> PointPairs(const KxArray<KxVec2, 1> &a)
{
    std::vector<std::pair<double, double>> p;
    for (const KxVec2 &v : a) {
        p.push_back({v.x, v.y});
    }
    return p;
}

TEST(GuiObjectTest, TouchesMatchGreedilyInThePreviousOrder)
{
    typedef std::vector<std::pair<double, double>> P;
    struct Case {
        const char *name;
        P now, prev;
        P from, to, began, ended;
    } cases[] = {
        {"one continues, one begins", {{10, 10}, {100, 100}}, {{90, 90}}, {{90, 90}}, {{100, 100}}, {{10, 10}}, {}},
        {"greedy, not globally nearest", {{90, 90}}, {{10, 10}, {100, 100}}, {{10, 10}}, {{90, 90}}, {}, {{100, 100}}},
        {"nothing at all", {}, {}, {}, {}, {}, {}},
        {"all new", {{1, 2}, {3, 4}}, {}, {}, {}, {{1, 2}, {3, 4}}, {}},
        {"a tie goes to the earlier point", {{0, 10}, {10, 0}}, {{0, 0}}, {{0, 0}}, {{0, 10}}, {{10, 0}}, {}},
    };
    for (const Case &c : cases) {
        KxArray<KxVec2> now, prev;
        for (const auto &p : c.now) {
            now.AppendItem(KxVec2(p.first, p.second));
        }
        for (const auto &p : c.prev) {
            prev.AppendItem(KxVec2(p.first, p.second));
        }
        const WzGuiObject::TouchState state = WzGuiObject::MatchTouch(now, prev);
        P from, to;
        for (const WzGuiObject::TouchMovement &m : state.movement) {
            from.push_back({m.from.x, m.from.y});
            to.push_back({m.to.x, m.to.y});
        }
        EXPECT_EQ(c.from, from) << c.name;
        EXPECT_EQ(c.to, to) << c.name;
        EXPECT_EQ(c.began, PointPairs(state.newTouch)) << c.name;
        EXPECT_EQ(c.ended, PointPairs(state.endedTouch)) << c.name;
    }
    const WzVec2i raw[2] = {{3, 4}, {-5, 6}};
    const KxArray<KxVec2> converted = WzGuiObject::ConvertTouch(2, raw);
    ASSERT_EQ(2, converted.GetN());
    EXPECT_EQ(-5.0, converted[1].x);
    EXPECT_EQ(0, WzGuiObject::ConvertTouch(-1, raw).GetN());
}

TEST(GuiObjectTest, ClockKeepsTheLow31BitsWithoutOverflow)
{
    EXPECT_EQ(1999, WzGuiClockFromTime(1, 999999));
    EXPECT_EQ(2147483647, WzGuiClockFromTime(2147483, 647000));
    EXPECT_EQ(0, WzGuiClockFromTime(2147483, 648000));  // wraps: the next reading is smaller
    // A present-day time: seconds × 1000 is far beyond 32 bits.
    const long long s = 1797000000LL;
    EXPECT_EQ((int)((s * 1000 + 123) % 2147483648LL), WzGuiClockFromTime(s, 123456));
    const int now = WzGuiClock();
    EXPECT_GE(now, 0);
}

TEST(GuiObjectTest, PicturesCutIntoTilesAndRecolourOnlyVisiblePixels)
{
    KxBitmap bmp;
    ASSERT_EQ(KXOK, bmp.PrepareBitmap(100, 30));
    bmp.Clear(255, 255, 255, 0);
    bmp.SetRGBA(70, 5, 255, 255, 255, 255);
    bmp.SetRGBA(71, 5, 255, 255, 255, 2);
    WzGuiBitmapType picture;
    EXPECT_EQ(KXTRUE, picture.IsEmpty());
    ASSERT_EQ(KXOK, picture.SetBitmap(bmp));
    EXPECT_EQ(100, picture.GetWidth());
    EXPECT_EQ(30, picture.GetHeight());
    EXPECT_EQ(2, picture.GetNumBlockX());
    EXPECT_EQ(KXTRUE, picture.IsLoaded());
    EXPECT_EQ(KXFALSE, picture.IsEmpty());

    EXPECT_EQ(KXOK, WzGuiChangeBmpNonTransparentColor(picture, KxRed()));
    const KxBitmap *tile = picture.GetTileBitmap(1, 0);
    ASSERT_NE(nullptr, tile);
    const int tx = 70 - picture.GetTileWidth();
    const unsigned char *ink = tile->GetRGBAPixelPointer(tx, 5), *faint = tile->GetRGBAPixelPointer(tx + 1, 5), *clear = tile->GetRGBAPixelPointer(tx + 2, 5);
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), (std::vector<int>{ink[0], ink[1], ink[2], ink[3]}));
    EXPECT_EQ((std::vector<int>{255, 255, 255, 2}), (std::vector<int>{faint[0], faint[1], faint[2], faint[3]}));
    EXPECT_EQ(255, clear[1]);

    KxBitmap none;
    EXPECT_EQ(KXERR, picture.SetBitmap(none));
    EXPECT_EQ(KXTRUE, picture.IsEmpty());
    picture.MakeSmallEmptyBitmap();
    EXPECT_EQ(8, picture.GetWidth());
    EXPECT_EQ(0, picture.GetTileBitmap(0, 0)->GetRGBAPixelPointer(3, 3)[3]);
}

}  // namespace
