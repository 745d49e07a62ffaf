/*
 * Checks a status bar made of equal cells, each with its own text and a picture rendered from it.
 * Texts go in through SetString, which renders a picture when the text differs, and Show then
 * draws background, picture and separator cell by cell. The fixture installs a counting renderer
 * in a static pointer shared by the GUI classes, so the tests can tell a cached picture from a
 * fresh rendering. A redraw flag is raised by real changes and cleared by Show.
 */
#include <gtest/gtest.h>

#include <string>

#include "gui/tests/gui_support.h"
#include "gui/wzguistatusbar.h"

namespace {

// The built-in font as the wide-text renderer, counting what it renders.
class CountingRenderer : public KxFontRenderer {
public:
    // Nothing to load: the drawing is delegated to the built-in renderer, so the request simply
    // succeeds.
    KXRESULT RequestDefaultFontWithPixelHeight(unsigned int) override { return KXOK; }
    KXRESULT RenderString(KxBitmap &bmp, const wchar_t *text, const KxColor &fg, const KxColor &bg) const override
    {
        ++renders;
        return WzGuiObject::DefaultRenderer().RenderString(bmp, text, fg, bg);
    }
    KXRESULT GetTightRenderSize(int &w, int &h, const wchar_t *text) const override { return WzGuiObject::DefaultRenderer().GetTightRenderSize(w, h, text); }
    // Mutable because RenderString is const and still has to count. Measuring a text does not add
    // to the count.
    mutable int renders = 0;
};

class StatusBarTest : public ::testing::Test {
protected:
    // The pointer is static and outlives the fixture, so TearDown has to clear it before the
    // renderer member is destroyed.
    void SetUp() override { WzGuiObject::defUnicodeRenderer = &renderer; }
    void TearDown() override { WzGuiObject::defUnicodeRenderer = nullptr; }
    CountingRenderer renderer;
    RecordingDrawing rec;
};

TEST_F(StatusBarTest, CellsSplitTheWidthWithASeparatorAtEachRightEdge)
{
    WzGuiStatusBar bar;
    bar.Make(3, 100);
    EXPECT_EQ(16 + 8, bar.GetHeight());
    EXPECT_EQ(KXTRUE, bar.SetString(1, "mid"));
    bar.Show(50);
    // Each right edge is the width times the cell number, divided by three and rounded down: 33,
    // 66, 100. The last cell takes the spare pixel, so the bar is filled without a gap.
    const int edges[4] = {0, 33, 66, 100};
    std::vector<std::string> ops;
    for (int i = 0; i < 3; ++i) {
        ops.push_back("FillRect");
        if (i == 1) {
            ops.push_back("Bitmap");
        }
        ops.push_back("Line");
    }
    // An ASSERT, since the loop below indexes rec.calls on the strength of this sequence.
    ASSERT_EQ(ops, rec.Ops());
    long call = 0;
    for (int i = 0; i < 3; ++i) {
        const std::vector<double> rect = {(double)edges[i], 50, (double)edges[i + 1], 74};
        EXPECT_EQ(rect, rec.calls[call++].v) << "cell " << i;
        if (i == 1) {
            // Three characters of 12 pixels make a width of 36. The text is 16 high in a bar of
            // 24, which leaves 4 above it.
            const std::vector<double> picture = {33, 50 + 4, 36, 16};  // vertically centred, no margin
            EXPECT_EQ(picture, rec.calls[call++].v);
        }
        const std::vector<double> separator = {(double)edges[i + 1], 50, (double)edges[i + 1], 74};
        EXPECT_EQ(separator, rec.calls[call++].v) << "cell " << i;
    }
    EXPECT_EQ(KXFALSE, bar.NeedRedraw());
    // Without a text renderer the bar is 8 pixels high.
    WzGuiObject::defUnicodeRenderer = nullptr;
    WzGuiStatusBar plain;
    plain.Make(1, 10);
    EXPECT_EQ(8, plain.GetHeight());
}

TEST_F(StatusBarTest, TextsAreRenderedOnlyWhenTheyChange)
{
    WzGuiStatusBar bar;
    bar.Make(2, 200);
    // Rows are cumulative. The same text in another cell is rendered again, because each cell
    // keeps its own picture. Null counts as an empty text: it replaces "ready" with one rendering,
    // and the "" after it is no change. Indices -1 and 2 are refused without touching the flag.
    const struct {
        long index;
        const char *text;
        KXBOOL result;
        int renders;  // renderings the call made
        KXBOOL redraw;
    } steps[] = {
        {0, "ready", KXTRUE, 1, KXTRUE}, {0, "ready", KXTRUE, 0, KXFALSE}, {1, "ready", KXTRUE, 1, KXTRUE}, {0, nullptr, KXTRUE, 1, KXTRUE},
        {0, "", KXTRUE, 0, KXFALSE},     {-1, "x", KXFALSE, 0, KXFALSE},   {2, "x", KXFALSE, 0, KXFALSE},
    };
    for (const auto &s : steps) {
        // Lowered before each call, so that a raised flag can be blamed on this row alone.
        bar.SetNeedRedraw(KXFALSE);
        const int before = renderer.renders;
        EXPECT_EQ(s.result, bar.SetString(s.index, s.text)) << s.index << " " << (s.text != nullptr ? s.text : "null");
        EXPECT_EQ(s.renders, renderer.renders - before) << s.index;
        EXPECT_EQ(s.redraw, bar.NeedRedraw()) << s.index;
    }
    KxString utf8;
    KxWString wide;
    EXPECT_STREQ("ready", bar.GetString(utf8, 1).Txt());
    EXPECT_STREQ(L"ready", bar.GetString(wide, 1).Txt());
    // utf8 still holds "ready" from above, so this also shows that an index out of range empties
    // the caller's string.
    EXPECT_STREQ("", bar.GetString(utf8, 2).Txt());
    EXPECT_STREQ("", bar.GetString(utf8, -1).Txt());
    EXPECT_EQ(KXTRUE, bar.SetString(0, L"\u00e9t\u00e9"));
    EXPECT_STREQ("\xc3\xa9t\xc3\xa9", bar.GetString(utf8, 0).Txt());

    bar.SetNeedRedraw(KXFALSE);
    const int before = renderer.renders;
    bar.ClearStringAll();
    EXPECT_EQ(2, renderer.renders - before);  // only the cells that had a text
    EXPECT_EQ(KXTRUE, bar.NeedRedraw());
    EXPECT_STREQ("", bar.GetString(utf8, 1).Txt());
}

TEST_F(StatusBarTest, WidthColourCleanUpAndRemake)
{
    WzGuiStatusBar bar;
    // Before Make the bar has a background of its own, an opaque 180; Make then takes over the
    // shared default colour.
    EXPECT_EQ(180, bar.GetBackgroundColor().Ri());
    EXPECT_EQ(255, bar.GetBackgroundColor().Ai());
    bar.Make(2, 100);
    EXPECT_EQ(WzGuiObject::defBgCol.Bi(), bar.GetBackgroundColor().Bi());
    bar.SetNeedRedraw(KXFALSE);
    // Setting the width or colour that the bar already has must not cause a redraw.
    bar.SetWidth(100);
    EXPECT_EQ(KXFALSE, bar.NeedRedraw());
    bar.SetWidth(120);
    EXPECT_EQ(KXTRUE, bar.NeedRedraw());
    bar.SetNeedRedraw(KXFALSE);
    bar.SetBackgroundColor(bar.GetBackgroundColor());
    EXPECT_EQ(KXFALSE, bar.NeedRedraw());
    bar.SetBackgroundColor(KxColor(0.5, 0.5, 0.5));
    EXPECT_EQ(KXTRUE, bar.NeedRedraw());

    bar.SetString(1, "kept?");
    // Drops the cells, the height and the chosen colour, but the width of 120 stays.
    bar.CleanUp();
    EXPECT_EQ(0, bar.GetHeight());
    EXPECT_EQ(120, bar.GetWidth());
    EXPECT_EQ(180, bar.GetBackgroundColor().Gi());
    bar.Show(0);
    EXPECT_TRUE(rec.calls.empty());  // no cells, nothing drawn
    // Cells that come back into range start empty.
    bar.Make(2, 100);
    KxString text;
    EXPECT_STREQ("", bar.GetString(text, 1).Txt());
    bar.Show(0);
    EXPECT_EQ(4u, rec.calls.size());  // two backgrounds and two separators, no picture
}

}  // namespace
