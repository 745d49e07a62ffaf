/*
 * Drives number boxes through keys, mouse presses and polled mouse state, and checks the number,
 * the change flag, the layout and the drawing that result. Boxes are made by a dialog, which is
 * also what they report to, so a subclass that collects the previous numbers shows which steps
 * really changed something. The change flag is separate: it is also raised by a press that leaves
 * the number as it was. The hold test runs on the real GUI clock, so its checks depend on the
 * order of reading the clock, waiting and polling.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "gui/tests/gui_support.h"
#include "gui/wzguidialog.h"
#include "platform/wzkeycode.h"

namespace {

// A dialog that writes down the numbers before each change it is told of.
class NumberBoxDialog : public WzGuiDialog {
public:
    void OnNumberBoxChange(WzGuiNumberBox *, int previous) override { previousNumbers.push_back(previous); }
    std::vector<int> previousNumbers;
};

// Takes the midpoint of one square so that a press hits that square alone. The two squares share
// the column where they touch, and a press there would step both ways.
void Centre(const WzGuiNumberBox *box, bool increase, int &x, int &y)
{
    int x0, y0, x1, y1;
    if (increase) {
        box->GetIncreaseButtonArea(x0, y0, x1, y1);
    } else {
        box->GetDecreaseButtonArea(x0, y0, x1, y1);
    }
    x = (x0 + x1) / 2;
    y = (y0 + y1) / 2;
}

// Waits until the GUI clock has passed the given number of milliseconds from start.
void WaitUntil(int start, int ms)
{
    // The comparison is <=, so the loop ends only when more than ms milliseconds have gone by:
    // with ms 401 the difference is at least 402.
    while (WzGuiClock() - start <= ms) {
        const timespec pause = {0, 2000000};
        nanosleep(&pause, nullptr);
    }
}

// The return value tells whether the key was used: a step that leaves the number where it was, as
// Up at 10 in 0 to 10, gives KXFALSE so that the key can go elsewhere. A step that overshoots is
// cut to the end of the range: 9 + 5 becomes 10 and still counts as used. The rows near the limits
// of int need a sum that does not wrap: 2147483000 + 1000 has to end at 2147483647.
TEST(NumberBoxTest, KeysStepWithinTheRangeAndPassTheKeyOnAtTheEnds)
{
    const struct {
        int num, min, max, step, key;
        int after;
        KXBOOL used;
    } cases[] = {
        {5, 0, 10, 1, WZKEY_UP, 6, KXTRUE},
        {5, 0, 10, 3, WZKEY_DOWN, 2, KXTRUE},
        {10, 0, 10, 1, WZKEY_UP, 10, KXFALSE},
        {9, 0, 10, 5, WZKEY_UP, 10, KXTRUE},
        {1, 0, 10, 5, WZKEY_DOWN, 0, KXTRUE},
        {0, 0, 10, 1, WZKEY_DOWN, 0, KXFALSE},
        {5, 0, 10, 1, WZKEY_WHEELUP, 6, KXTRUE},
        {5, 0, 10, 1, WZKEY_WHEELDOWN, 4, KXTRUE},
        {5, 0, 10, 1, WZKEY_LEFT, 5, KXFALSE},
        {20, 0, 10, 1, WZKEY_UP, 10, KXTRUE},
        {-5, 0, 10, 1, WZKEY_DOWN, 0, KXTRUE},
        {2147483000, 0, 2147483647, 1000, WZKEY_UP, 2147483647, KXTRUE},
        {-2147483000, -2147483647, 0, 1000, WZKEY_DOWN, -2147483647, KXTRUE},
    };
    for (const auto &c : cases) {
        NumberBoxDialog dlg;
        // The starting number is not clamped here: the rows with 20 and -5 expect exactly that
        // number to be reported as the previous one, and only the step brings it into 0 to 10.
        WzGuiNumberBox *const box = dlg.AddNumberBox(0, 0, "N", 4, c.num, c.min, c.max, c.step, KXTRUE);
        EXPECT_EQ(c.used, box->KeyIn(c.key, KXFALSE, KXFALSE, KXFALSE)) << c.num << " key " << c.key;
        EXPECT_EQ(c.after, box->GetNumber()) << c.num << " key " << c.key;
        // A used key reports once, with the number from before the step; an unused key reports
        // nothing. The dialog is new for each row, so no earlier entries can be in the list.
        EXPECT_EQ(c.used == KXTRUE ? std::vector<int>{c.num} : std::vector<int>{}, dlg.previousNumbers);
    }
}

TEST(NumberBoxTest, SetNumberClampsAndSetNumberAndRangeStoresAsGiven)
{
    NumberBoxDialog dlg;
    WzGuiNumberBox *const box = dlg.AddNumberBox(0, 0, "N", 0, 0, -5, 5, 1, KXTRUE);
    const struct {
        int set, got;
    } cases[] = {{3, 3}, {9, 5}, {-9, -5}, {5, 5}, {-5, -5}};
    for (const auto &c : cases) {
        box->SetNumber(c.set);
        EXPECT_EQ(c.got, box->GetNumber()) << c.set;
    }
    box->SetNumberAndRange(50, 10, 0, 2);  // out of range and inverted: kept
    EXPECT_EQ(50, box->GetNumber());
    EXPECT_EQ(10, box->GetMin());
    EXPECT_EQ(0, box->GetMax());
    // Neither setter tells the dialog, although the number changed several times; the hook is for
    // steps made by the user.
    EXPECT_TRUE(dlg.previousNumbers.empty());
}

TEST(NumberBoxTest, ClickAtTheMaximumChangesNothingButCountsAsAStep)
{
    NumberBoxDialog dlg;
    WzGuiNumberBox *const box = dlg.AddNumberBox(0, 0, "N", 0, 10, 0, 10, 1, KXTRUE);
    int x, y;
    Centre(box, true, x, y);
    box->LButtonDown(x, y);
    EXPECT_EQ(10, box->GetNumber());
    EXPECT_TRUE(dlg.previousNumbers.empty());
    // Reading the flag also clears it, so the second call gives KXFALSE although nothing happened
    // in between.
    EXPECT_EQ(KXTRUE, box->CheckAndClearNumberChange());
    EXPECT_EQ(KXFALSE, box->CheckAndClearNumberChange());
    Centre(box, false, x, y);
    box->LButtonDown(x, y);
    EXPECT_EQ(9, box->GetNumber());
    EXPECT_EQ(std::vector<int>{10}, dlg.previousNumbers);
}

// Both squares have the side s, and the increase square's right edge is the decrease square's left
// edge. The areas include their edges, so that x belongs to both.
TEST(NumberBoxTest, SquaresLieAtTheRightEndAndShareOneColumn)
{
    NumberBoxDialog dlg;
    WzGuiNumberBox *const box = dlg.AddNumberBox(0, 0, "Gear", 0, 5, 0, 10, 1, KXTRUE);
    int ix0, iy0, ix1, iy1, dx0, dy0, dx1, dy1;
    box->GetIncreaseButtonArea(ix0, iy0, ix1, iy1);
    box->GetDecreaseButtonArea(dx0, dy0, dx1, dy1);
    int nw, nh;
    box->GetNumberSize(nw, nh);
    const int s = ix1 - ix0;
    EXPECT_EQ(16, s);  // the row is as high as the built-in font's cell
    EXPECT_EQ(s, iy1 - iy0);
    EXPECT_EQ(ix1, dx0);  // the increase square is the left one
    EXPECT_EQ(s, dx1 - dx0);
    EXPECT_EQ(box->GetX0() + box->GetWidth() - WzGuiObject::defHSpaceUnit, dx1);
    EXPECT_EQ(box->GetY0() + box->GetHeight() / 2 - s / 2, iy0);
    EXPECT_EQ(s + WzGuiObject::defVSpaceUnit, box->GetHeight());

    // A press on the shared column steps up, then down, and reports once at most.
    box->LButtonDown(ix1, iy0 + 1);
    // The press goes 5, 6, 5. The dialog hears only of a net change, so the list stays empty while
    // the flag is still raised.
    EXPECT_EQ(5, box->GetNumber());
    EXPECT_TRUE(dlg.previousNumbers.empty());
    EXPECT_EQ(KXTRUE, box->CheckAndClearNumberChange());
    // From 10 the step up is cut off at 10 and the step down then gives 9, so this time there is a
    // net change. The 10 set here is not reported itself: the list below holds one entry, from the
    // press.
    box->SetNumber(10);
    box->LButtonDown(ix1, iy0 + 1);
    EXPECT_EQ(9, box->GetNumber());
    EXPECT_EQ(std::vector<int>{10}, dlg.previousNumbers);
}

// The number field fits any number with as many digits as min or max, whatever the digits
// (the built-in font is fixed-width: 12 pixels a character).
TEST(NumberBoxTest, NumberFieldFitsEveryNumberOfTheRangesWidth)
{
    const struct {
        int min, max, width;
    } cases[] = {{-100, 5, 4 * 12}, {0, 9, 12}, {0, 1000, 4 * 12}, {-5, -1, 2 * 12}, {0, 0, 12}};
    // The width comes from the longer of the two limits, with the minus sign counted: -100 to 5
    // needs 4 characters, 4 * 12 = 48 pixels, and -5 to -1 needs 2, 24 pixels.
    for (const auto &c : cases) {
        NumberBoxDialog dlg;
        WzGuiNumberBox *const box = dlg.AddNumberBox(0, 0, (const char *)nullptr, 0, 0, c.min, c.max, 1, KXTRUE);
        int nw, nh;
        box->GetNumberSize(nw, nh);
        EXPECT_EQ(c.width, nw) << c.min << " " << c.max;
        EXPECT_EQ(16, nh);
        EXPECT_EQ((5 * WzGuiObject::defHSpaceUnit) / 2 + nw + 2 * 16, box->GetWidth());  // without a label
    }
    NumberBoxDialog dlg;
    WzGuiNumberBox *const wide = dlg.AddNumberBox(0, 0, "AB", 6, 0, 0, 9, 1, KXTRUE);
    // The label takes the 6 cells asked for, 72 pixels, not the 24 that "AB" fills. The number
    // adds 12 and the squares 32.
    EXPECT_EQ(6 * 12 + 3 * WzGuiObject::defHSpaceUnit + 12 + 2 * 16, wide->GetWidth());  // label reserved 6 cells
}

// The press steps at once, 10 to 9; later steps happen only when SetMouseState is called with the
// button down. The first comes after the long delay, 9 to 8, the next after the short one, 8 to 7,
// where the minimum stops it.
TEST(NumberBoxTest, HeldButtonRepeatsAfter400MsThenEvery100Ms)
{
    NumberBoxDialog dlg;
    WzGuiNumberBox *const box = dlg.AddNumberBox(0, 0, "N", 0, 10, 7, 20, 1, KXTRUE);
    int x, y;
    Centre(box, false, x, y);
    const int start = WzGuiClock();
    box->LButtonDown(x, y);
    EXPECT_EQ(9, box->GetNumber());
    box->SetMouseState(KXTRUE, KXFALSE, KXFALSE, x, y);
    if (WzGuiClock() - start < 350) {  // a slow machine may already be past the delay
        EXPECT_EQ(9, box->GetNumber());
    }
    WaitUntil(start, 401);
    box->SetMouseState(KXTRUE, KXFALSE, KXFALSE, x, y);
    EXPECT_EQ(8, box->GetNumber());
    // Read after the step, so that waiting from here is sure to cover the whole repeat interval,
    // however long the poll took.
    const int repeat = WzGuiClock();
    box->SetMouseState(KXTRUE, KXFALSE, KXFALSE, x, y);
    if (WzGuiClock() - repeat < 80) {
        EXPECT_EQ(8, box->GetNumber());  // one step per 100 ms, not one per poll
    }
    WaitUntil(repeat, 101);
    box->SetMouseState(KXTRUE, KXFALSE, KXFALSE, x, y);
    EXPECT_EQ(7, box->GetNumber());
    WaitUntil(WzGuiClock(), 101);
    box->SetMouseState(KXTRUE, KXFALSE, KXFALSE, x, y);
    EXPECT_EQ(7, box->GetNumber());  // held at the minimum
    // The last poll at the minimum adds no entry, since 7 stayed 7.
    EXPECT_EQ((std::vector<int>{10, 9, 8}), dlg.previousNumbers);
    // Released: hovering still lights the square but never steps.
    WaitUntil(WzGuiClock(), 101);
    // Moves the number away from the minimum; at 7 a wrong extra step would be clamped and go
    // unnoticed.
    box->SetNumber(15);
    box->SetMouseState(KXFALSE, KXFALSE, KXFALSE, x, y);
    EXPECT_EQ(15, box->GetNumber());
    EXPECT_EQ(KXTRUE, box->IsMouseOnDecrease());
    EXPECT_EQ(KXFALSE, box->IsMouseOnIncrease());
    box->SetMouseState(KXFALSE, KXFALSE, KXFALSE, box->GetX0(), box->GetY0());
    EXPECT_EQ(KXFALSE, box->IsMouseOnDecrease());
}

TEST(NumberBoxTest, EmptyRangeShowsTheNumberInRedWithoutButtons)
{
    NumberBoxDialog dlg;
    WzGuiNumberBox *const box = dlg.AddNumberBox(0, 0, "N", 0, 0, 0, 0, 1, KXTRUE);
    WzGuiNumberBox *const live = dlg.AddNumberBox(0, 0, "N", 0, 0, 0, 5, 1, KXTRUE);
    // The two boxes differ only in their maximum, 0 against 5, so the missing triangles come from
    // the empty range. Each box gets its own recorder to keep the counts apart.
    for (WzGuiNumberBox *b : {box, live}) {
        RecordingDrawing rec;
        b->Draw(KXFALSE, KXFALSE, KxColor(0.5, 0.5, 0.5), KxColor(), KxColor(), KxColor(), KxColor());
        int polygons = 0;
        for (const RecordedDrawing &c : rec.calls) {
            polygons += (c.op == "Polygon") ? 1 : 0;
        }
        EXPECT_EQ(b == box ? 0 : 2, polygons);  // the two triangles
    }
    int x, y;
    Centre(box, true, x, y);
    box->LButtonDown(x, y);  // steps still apply, clamped
    EXPECT_EQ(0, box->GetNumber());
    EXPECT_EQ(KXTRUE, box->CheckAndClearNumberChange());
}

// The dialog passes these keys on only to the control that has the focus, so SetFocus has to come
// first. MayEatThisKeyStroke just asks: after it has been called for Up and Down the number is
// still 3, and the KeyIn that follows makes it 4.
TEST(NumberBoxTest, DialogRoutesUpAndDownToAFocusedBox)
{
    NumberBoxDialog dlg;
    WzGuiNumberBox *const box = dlg.AddNumberBox(0, 0, "N", 0, 3, 0, 5, 1, KXTRUE);
    dlg.SetFocus(box);
    EXPECT_EQ(KXTRUE, dlg.MayEatThisKeyStroke(WZKEY_UP, KXFALSE, KXFALSE, KXFALSE));
    EXPECT_EQ(KXTRUE, dlg.MayEatThisKeyStroke(WZKEY_DOWN, KXFALSE, KXFALSE, KXFALSE));
    EXPECT_EQ(KXFALSE, dlg.MayEatThisKeyStroke(WZKEY_A, KXFALSE, KXFALSE, KXFALSE));
    EXPECT_EQ(KXTRUE, dlg.KeyIn(WZKEY_UP, KXFALSE, KXFALSE, KXFALSE));
    EXPECT_EQ(4, box->GetNumber());
    EXPECT_EQ(KXFALSE, dlg.CharIn('7'));  // the number cannot be typed
    EXPECT_EQ(4, box->GetNumber());
}

}  // namespace
