/*
 * Exercises the colour palette item through its files, mouse, keys, layout and drawing. Colours
 * are compared as strings of three numbers, taken from the stored components and not from a
 * KxColor, so values outside 0 to 255 stay visible. The fixture's item starts at 250 0 0 with a
 * step of 10, and its dialog counts the change notifications. Time comes from FakeGuiInput::now,
 * which a test sets by hand to reach the repeats of a held arrow without waiting.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "base/kxtextinputstream.h"
#include "base/kxtextmemoryoutputstream.h"
#include "base/tests/kxrecordingoutput.h"
#include "gui/tests/gui_support.h"
#include "gui/wzguidialog.h"
#include "platform/wzkeycode.h"

namespace {

class ColorPaletteDialog : public WzGuiDialog {
public:
    void OnColorPaletteChange(WzGuiColorPalette *) override { ++changes; }
    int changes = 0;
};

std::string Components(const WzGuiColorPalette *pal)
{
    int c[3];
    pal->GetComponents(c);
    return std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + std::to_string(c[2]);
}

// The components start at -1, so an entry the palette did not fill in would show up as -1 -1 -1.
std::string Entry(const WzGuiColorPalette *pal, int index)
{
    int c[3] = {-1, -1, -1};
    pal->GetPaletteComponents(c, index);
    return std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + std::to_string(c[2]);
}

// Feeds the lines to the item as if they were a file. The pointer array ends with a null, and its
// pointers refer to the caller's strings, which outlive the stream. Success is expected even when
// some of the lines cannot be used.
void Load(WzGuiColorPalette *pal, const std::vector<std::string> &lines)
{
    std::vector<const char *> texts;
    for (const std::string &l : lines) {
        texts.push_back(l.c_str());
    }
    texts.push_back(nullptr);
    KxTextMemoryInputStream in(texts.data());
    EXPECT_EQ(KXOK, pal->LoadFile(in));
}

class ColorPaletteTest : public ::testing::Test {
protected:
    void SetUp() override { pal = dlg.AddColorPalette(dlg.MakeIdent("colour"), 0, nullptr, 250, 0, 0, 10, KXTRUE, KXTRUE); }
    // Gives a point two pixels inside the upper right corner of the component's rectangle, where a
    // press steps the value up. LowerArrow does the same at the lower right corner for a step
    // down.
    void UpperArrow(int component, int &x, int &y) const
    {
        int x0, y0, x1, y1;
        pal->GetComponentRect(x0, y0, x1, y1, component);
        x = x1 - 2;
        y = y0 + 2;
    }
    void LowerArrow(int component, int &x, int &y) const
    {
        int x0, y0, x1, y1;
        pal->GetComponentRect(x0, y0, x1, y1, component);
        x = x1 - 2;
        y = y1 - 2;
    }
    FakeGuiInput input;
    ColorPaletteDialog dlg;
    WzGuiColorPalette *pal;
};

TEST_F(ColorPaletteTest, SavingAFreshItemWritesWhiteAndTheDefaultPalette)
{
    WzGuiColorPalette fresh;
    KxTextMemoryOutputStream out;
    ASSERT_EQ(KXOK, fresh.SaveFile(out));
    // The eight colours at full level, then at level 127.
    const char *const names[8][3] = {{"0", "0", "0"}, {"0", "0", "1"}, {"1", "0", "0"}, {"1", "0", "1"},
                                     {"0", "1", "0"}, {"0", "1", "1"}, {"1", "1", "0"}, {"1", "1", "1"}};
    ASSERT_EQ(18, out.GetNumLine());  // 17 lines and the empty line after the last line feed
    EXPECT_STREQ("S 255 255 255", out[0].Txt());
    for (int i = 0; i < 16; ++i) {
        const int level = (i < 8 ? 255 : 127);
        char expected[64];
        // i % 8 picks the colour and i / 8 the level: entry 10 takes row 2, "1 0 0", at level 127
        // and is expected as "C10 127 0 0".
        snprintf(expected, sizeof(expected), "C%02d %d %d %d", i, names[i % 8][0][0] == '1' ? level : 0, names[i % 8][1][0] == '1' ? level : 0,
                 names[i % 8][2][0] == '1' ? level : 0);
        EXPECT_STREQ(expected, out[i + 1].Txt()) << i;
    }
    // These two lines are written out in full, so they hold the format and the order without the
    // loop's arithmetic.
    EXPECT_STREQ("C15 127 127 127", out[16].Txt());
    EXPECT_STREQ("C02 255 0 0", out[3].Txt());
}

TEST_F(ColorPaletteTest, ReadingSkipsLinesItCannotUseAndKeepsValuesAsRead)
{
    // Has to exist before Load, so that it catches the messages about the skipped lines.
    KxRecordingOutput messages;
    // Commas and tabs separate as blanks do, and words after the third value are ignored. An
    // unknown letter, an empty line and a line with too few values are passed over, so "S 9 9"
    // leaves the 1 2 3 read before it.
    Load(pal, {"C3 10 20 30", "C16 1 2 3", "S,1,2,3", "", "X 7 7 7", "S 9 9", "C-1 4 4 4", "C5 99999999999 1 2", "C7\t300 -5 x extra words"});
    EXPECT_EQ("10 20 30", Entry(pal, 3));
    EXPECT_EQ("1 2 3", Components(pal));
    EXPECT_EQ("0 0 127", Entry(pal, 9));    // untouched
    EXPECT_EQ("0 255 255", Entry(pal, 5));  // the value too large for a number: skipped
    EXPECT_EQ("300 -5 0", Entry(pal, 7));   // kept as read, a word without digits as 0
    KxColor col;
    // GetPalette limits what it returns, 300 to 255 and -5 to 0, although the stored entry keeps
    // both numbers.
    pal->GetPalette(col, 7);
    EXPECT_EQ(255, col.Ri());
    EXPECT_EQ(0, col.Gi());
    // An index past the last entry still sets the colour: blue was 0 from entry 7 and is 255 now.
    pal->GetPalette(col, 16);
    EXPECT_EQ(255, col.Bi());
    const std::string text = messages.Take();
    EXPECT_NE(std::string::npos, text.find("line 2: palette index 16")) << text;
    EXPECT_NE(std::string::npos, text.find("line 7: palette index -1")) << text;
    EXPECT_NE(std::string::npos, text.find("line 8: a colour value out of range")) << text;
    EXPECT_EQ(0, dlg.changes);  // loading does not notify
}

TEST_F(ColorPaletteTest, FilesRoundTripAndFailuresLeaveTheItemAlone)
{
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::string name = "/tmp/kx_palette_test_" + std::to_string(getpid());
    Load(pal, {"S 1 2 3", "C4 40 50 60"});
    ASSERT_EQ(KXOK, pal->SaveFile(name.c_str()));
    WzGuiColorPalette other;
    ASSERT_EQ(KXOK, other.LoadFile(name.c_str()));
    EXPECT_EQ("1 2 3", Components(&other));
    EXPECT_EQ("40 50 60", Entry(&other, 4));
    unlink(name.c_str());
    // The file is gone by now, so the load fails, and the components read earlier must survive
    // that.
    EXPECT_EQ(KXERR, other.LoadFile(name.c_str()));
    EXPECT_EQ("1 2 3", Components(&other));
    // On Linux /dev/full can be opened but refuses every write, so this error comes from writing.
    // The path below already fails at opening.
    EXPECT_EQ(KXERR, other.SaveFile("/dev/full"));
    EXPECT_EQ(KXERR, other.SaveFile("/nonexistent-dir/palette.txt"));
}

TEST_F(ColorPaletteTest, AHeldArrowStepsAtOnceAfter400MsAndThenEvery100Ms)
{
    int x, y;
    UpperArrow(0, x, y);
    // The press steps at once: 250 + 10 is limited to 255.
    pal->LButtonDown(x, y);
    EXPECT_EQ("255 0 0", Components(pal));
    EXPECT_EQ(1, dlg.changes);
    const int start = FakeGuiInput::now;
    // A repeat is due when strictly more than the delay has passed: not at 400 but at 401, then
    // not at 501, which is 100 after the last repeat, but at 502. The 198 ms up to 700 bring one
    // repeat, not more.
    const struct {
        int at, changes;
    } polls[] = {{400, 1}, {401, 2}, {450, 2}, {501, 2}, {502, 3}, {700, 4}};
    for (const auto &p : polls) {
        FakeGuiInput::now = start + p.at;
        pal->SetMouseState(KXTRUE, KXFALSE, KXFALSE, x, y);
        EXPECT_EQ(p.changes, dlg.changes) << "at " << p.at;
    }
    EXPECT_EQ("255 0 0", Components(pal));  // every repeat notifies though the value stays
    // Blue is already 0, so the step down stays at 0. The press also moves the focus to the
    // component it hit.
    LowerArrow(2, x, y);
    pal->LButtonDown(x, y);
    EXPECT_EQ("255 0 0", Components(pal));
    EXPECT_EQ(2, pal->GetFocusComponent());
}

TEST_F(ColorPaletteTest, StepsOnValuesReadFromAFileStayWithinTheLimits)
{
    // Loading keeps these numbers as they are, and each step then limits the component in focus
    // alone. The first two are the ends of a 32-bit int, where simply adding or subtracting the
    // step would overflow. KeyIn reports the key as used either way, and three moves to the right
    // bring the focus back to 0.
    Load(pal, {"S 2147483647 -2147483648 300"});
    const struct {
        int key;
        const char *components;
    } steps[] = {{WZKEY_UP, "255 -2147483648 300"}, {WZKEY_RIGHT, "255 -2147483648 300"},
                 {WZKEY_DOWN, "255 0 300"},         {WZKEY_RIGHT, "255 0 300"},
                 {WZKEY_UP, "255 0 255"},           {WZKEY_RIGHT, "255 0 255"}};
    for (const auto &s : steps) {
        EXPECT_EQ(KXTRUE, pal->KeyIn(s.key, KXFALSE, KXFALSE, KXFALSE));
        EXPECT_EQ(s.components, Components(pal)) << s.key;
    }
    EXPECT_EQ(0, pal->GetFocusComponent());
}

TEST_F(ColorPaletteTest, LeftAndRightChooseTheComponentCyclically)
{
    // The focus starts at 0, so the first move to the left wraps round to 2.
    const struct {
        int key, focus;
    } steps[] = {{WZKEY_LEFT, 2}, {WZKEY_RIGHT, 0}, {WZKEY_RIGHT, 1}, {WZKEY_RIGHT, 2}, {WZKEY_RIGHT, 0}, {WZKEY_LEFT, 2}, {WZKEY_LEFT, 1}};
    for (const auto &s : steps) {
        EXPECT_EQ(KXTRUE, pal->KeyIn(s.key, KXFALSE, KXFALSE, KXFALSE));
        EXPECT_EQ(s.focus, pal->GetFocusComponent());
    }
    // Moving the focus is not a change of colour, so the owner hears nothing.
    EXPECT_EQ(0, dlg.changes);
    EXPECT_EQ(KXFALSE, pal->KeyIn(WZKEY_A, KXFALSE, KXFALSE, KXFALSE));
}

TEST_F(ColorPaletteTest, ACellOfTheBandCopiesItsColour)
{
    int bx0, by0, bx1, by1;
    pal->GetPaletteRect(bx0, by0, bx1, by1);
    const int W = bx1 - bx0, H = by1 - by0;
    for (int k = 0; k < 16; ++k) {
        const int c = k % 8, r = k / 8;
        // Presses the middle of cell k. With eight columns the centre of column c is (2c + 1) / 16
        // of the width, and with two rows that of row r is (2r + 1) / 4 of the height: k = 10
        // gives c = 2, r = 1 and the point 5W/16, 3H/4.
        pal->LButtonDown(bx0 + (2 * c + 1) * W / 16, by0 + (2 * r + 1) * H / 4);
        EXPECT_EQ(Entry(pal, k), Components(pal)) << k;
    }
    pal->LButtonDown(bx0 + 5 * W / 16, by0 + 3 * H / 4);  // lower row, third column
    EXPECT_EQ(Entry(pal, 10), Components(pal));
    EXPECT_EQ("127 0 0", Components(pal));
    // Sixteen cells in the loop and one after it, each press notifying once.
    EXPECT_EQ(17, dlg.changes);
    pal->LButtonDown(bx1, by0);  // the right edge is outside
    EXPECT_EQ(17, dlg.changes);
}

TEST_F(ColorPaletteTest, BuildersSizeTheThreeForms)
{
    const int cw = 12, ch = 16, hA = WzGuiObject::defHAnnotation, hS = WzGuiObject::defHSpaceUnit, vS = WzGuiObject::defVSpaceUnit;
    EXPECT_EQ(3 * (5 * cw + hA + hS) + 5 * cw + 2 * hS, pal->GetWidth());
    EXPECT_EQ(vS + vS / 2 + 2 * hA + 2 * hA, pal->GetHeight());
    WzGuiColorPalette *noCells = dlg.AddColorPalette(0, 0, nullptr, 1, 2, 3, 1, KXFALSE, KXTRUE);
    EXPECT_EQ(pal->GetHeight() - 2 * hA, noCells->GetHeight());
    EXPECT_EQ("1 2 3", Components(noCells));
    int bx0, by0, bx1, by1;
    noCells->GetPaletteRect(bx0, by0, bx1, by1);
    // Without cells the place where the band would be does not react, and the components stay.
    noCells->LButtonDown(bx0 + 2, by0 + 2);
    EXPECT_EQ("1 2 3", Components(noCells));
    WzGuiColorPalette *compact = dlg.AddCompactColorPalette(0, 0, "Tint", 9, 8, 7, KXTRUE);
    int w, h;
    WzGuiObject::GetAsciiStringBitmapSize(w, h, "Tint");
    EXPECT_EQ((5 * cw > w ? 5 * cw : w) + 2 * hS, compact->GetWidth());
    EXPECT_EQ(h + 2 * vS + ch, compact->GetHeight());
    // A step of 0 is why the arrow key below leaves the components as they are.
    EXPECT_EQ(0, compact->GetComponentStep());
    int x0, y0, x1, y1;
    compact->GetComponentRect(x0, y0, x1, y1, 0);
    EXPECT_EQ(x0, x1);
    EXPECT_EQ(y0, y1);
    EXPECT_EQ(KXTRUE, compact->KeyIn(WZKEY_UP, KXFALSE, KXFALSE, KXFALSE));  // notifies, changes nothing
    EXPECT_EQ("9 8 7", Components(compact));
}

// A component other than 0, 1 and 2 has an empty rectangle at the item's corner, as a palette
// without the component bar has; no output is left as the caller had it.
TEST_F(ColorPaletteTest, NoComponentHasAnEmptyRectangle)
{
    // The outputs start at a value no rectangle here has, so one left unset would be noticed.
    for (const int component : {-1, 3}) {
        int x0 = -999, y0 = -999, x1 = -999, y1 = -999;
        pal->GetComponentRect(x0, y0, x1, y1, component);
        EXPECT_EQ(pal->GetX0(), x0) << component;
        EXPECT_EQ(pal->GetY0(), y0) << component;
        EXPECT_EQ(x0, x1) << component;
        EXPECT_EQ(y0, y1) << component;
    }
}

TEST_F(ColorPaletteTest, DrawingShowsTheComponentsAndTheCells)
{
    RecordingDrawing out;
    pal->Draw(KXTRUE, KXFALSE, KxBlack(), KxWhite(), KxBlack(), KxWhite(), KxWhite());
    int cells = 0, swatch = 0, texts = 0;
    int sx0, sy0, sx1, sy1;
    pal->GetColorRect(sx0, sy0, sx1, sy1);
    for (const RecordedDrawing &c : out.calls) {
        // The swatch is recognised by its upper left corner, the cells below by lying within the
        // band's rectangle.
        if (c.op == "FillRect" && c.v[0] == sx0 && c.v[1] == sy0) {
            ++swatch;
            EXPECT_EQ(250, c.col[0].Ri());
        }
        int bx0, by0, bx1, by1;
        pal->GetPaletteRect(bx0, by0, bx1, by1);
        cells += (c.op == "FillRect" && c.v[1] >= by0 && c.v[3] <= by1 && c.v[0] >= bx0) ? 1 : 0;
        texts += (c.op == "Bitmap") ? 1 : 0;
    }
    EXPECT_EQ(1, swatch);
    EXPECT_EQ(16, cells);
    EXPECT_EQ(3, texts);  // R:250, G:000, B:000
}

}  // namespace
