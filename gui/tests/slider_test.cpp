/*
 * Exercises a slider's geometry, its mapping between pixels, positions and values, and its mouse
 * and keyboard handling. A position runs from 0 to 1 along the groove, and the scaled value is
 * derived from it by the minimum and maximum. Setting a position from code is silent, whereas
 * drags and keys report to the dialog, which logs the state before the move. Dragging takes an
 * LButtonDown to start it, followed by SetMouseState polls until one arrives with the button up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gui/tests/gui_support.h"
#include "gui/wzguidialog.h"
#include "platform/wzkeycode.h"

namespace {

// A dialog that writes down the position and value before each reported move.
class SliderDialog : public WzGuiDialog {
public:
    void OnSliderPositionChange(WzGuiSlider *, const double &position, const double &value) override
    {
        // The two vectors grow together, so the same index in both refers to the same report.
        positions.push_back(position);
        values.push_back(value);
    }
    std::vector<double> positions, values;
};

// A slider of any size, for grooves the builders never make.
class SizedSlider : public WzGuiSlider {
public:
    // Writes the item's size directly, without the cell arithmetic of the builders, so a groove
    // can be made as short as the cursor itself.
    void Resize(int w, int h)
    {
        wid = w;
        hei = h;
    }
};

TEST(SliderTest, BuildersSizeTheSliderByItsCells)
{
    SliderDialog dlg;
    WzGuiSlider *const h = dlg.AddHorizontalSlider(0, 0, 10, 0.0, 1.0, KXTRUE);
    WzGuiSlider *const v = dlg.AddVerticalSlider(0, 0, 5, 0.0, 1.0, KXTRUE);
    EXPECT_EQ(10 * 12 + 6, h->GetWidth());  // the built-in font's 12 x 16 cell
    EXPECT_EQ(16 + 6, h->GetHeight());
    EXPECT_EQ(12 + 8, v->GetWidth());
    EXPECT_EQ(5 * 16 + 6, v->GetHeight());
    EXPECT_EQ(KXTRUE, h->IsHorizontal());
    EXPECT_EQ(KXFALSE, v->IsHorizontal());
    EXPECT_EQ(WZGUIITEMTYPE_SLIDER, h->GetItemType());
    int a, b;
    // The range is that of the cursor's centre, not of its edges. Here it runs from 5 to 126 - 6 =
    // 120, which leaves 115 pixels of travel for positions 0 to 1.
    h->GetCursorMovingRange(a, b);
    EXPECT_EQ(h->GetX0() + 5, a);
    EXPECT_EQ(h->GetX0() + 126 - 6, b);
    v->GetCursorMovingRange(a, b);
    // Screen coordinates grow downward, so the first end of a vertical range is the larger number:
    // 86 - 6 = 80 down to 5, a travel of 75 pixels.
    EXPECT_EQ(v->GetY0() + 86 - 6, a);  // position 0 at the bottom
    EXPECT_EQ(v->GetY0() + 5, b);
}

// The cursor centre is truncated toward zero: 5 + 115 p pixels from the item's left edge.
TEST(SliderTest, CursorCentreRoundsTowardZero)
{
    SliderDialog dlg;
    WzGuiSlider *const s = dlg.AddHorizontalSlider(0, 0, 10, 0.0, 1.0, KXTRUE);
    // Position 0.999 gives 5 + 114.885 = 119.885 and lands on 119, and 0.3 gives 39.5 and lands on
    // 39. Rounding to the nearest pixel would give 120 and 40 instead.
    const struct {
        double p;
        int offset;
    } cases[] = {{0.0, 5}, {0.5, 62}, {0.01, 6}, {0.999, 119}, {1.0, 120}, {0.3, 39}, {0.2, 28}};
    for (const auto &c : cases) {
        s->SetPosition(c.p);
        int cx, cy;
        s->GetCursorCenter(cx, cy);
        EXPECT_EQ(s->GetX0() + c.offset, cx) << c.p;
        int x0, y0, x1, y1;
        s->GetCursorRect(x0, y0, x1, y1);
        // The corners are inclusive, so the cursor is 7 pixels wide. With a height of 22 it
        // reaches from 2 to 19 below the item's top.
        EXPECT_EQ(cx - 3, x0);
        EXPECT_EQ(cx + 3, x1);
        EXPECT_EQ(s->GetY0() + 2, y0);
        EXPECT_EQ(s->GetY0() + s->GetHeight() - 3, y1);
    }
    // The way back from pixels uses the same origin and travel: (62 - 5) / 115. It does not return
    // the 0.5 that produced pixel 62, because the centre had been truncated from 62.5.
    EXPECT_DOUBLE_EQ(57.0 / 115.0, s->CalculatePositionFromScreenCoord(s->GetX0() + 62, 0));
    EXPECT_DOUBLE_EQ(-5.0 / 115.0, s->CalculatePositionFromScreenCoord(s->GetX0(), 0));  // not limited

    WzGuiSlider *const v = dlg.AddVerticalSlider(0, 0, 5, 0.0, 1.0, KXTRUE);
    v->SetPosition(1.0);
    int cx, cy, sx0, sy0, sx1, sy1;
    v->GetCursorCenter(cx, cy);
    v->GetSliderRect(sx0, sy0, sx1, sy1);
    EXPECT_EQ(sy0 + 3, cy);  // at the top of the groove
    EXPECT_EQ((sx0 + sx1) / 2, cx);
}

TEST(SliderTest, PositionsAreLimitedAndMapOntoTheValueRange)
{
    SliderDialog dlg;
    // The minimum may be greater than the maximum; the value then falls as the position rises.
    // Position 0.25 gives 10 + 0.25 * (0 - 10) = 7.5.
    WzGuiSlider *const s = dlg.AddHorizontalSlider(0, 0, 10, 10.0, 0.0, KXTRUE);
    const struct {
        double set, position, value;
    } cases[] = {{0.0, 0.0, 10.0}, {1.0, 1.0, 0.0}, {0.25, 0.25, 7.5}, {-0.5, 0.0, 10.0}, {7.0, 1.0, 0.0}};
    for (const auto &c : cases) {
        s->SetPosition(c.set);
        EXPECT_DOUBLE_EQ(c.position, s->GetPosition()) << c.set;
        EXPECT_DOUBLE_EQ(c.value, s->GetScaledValue()) << c.set;
    }
    s->SetMinMax(-20.0, 20.0);
    // The inverse mapping over a range of 40: value 10 gives (10 + 20) / 40 = 0.75, and -40 lies
    // below the minimum and is held at position 0.
    const struct {
        double value, position;
    } byValue[] = {{0.0, 0.5}, {20.0, 1.0}, {-40.0, 0.0}, {10.0, 0.75}};
    for (const auto &c : byValue) {
        s->SetPositionByScaledValue(c.value);
        EXPECT_DOUBLE_EQ(c.position, s->GetPosition()) << c.value;
    }
    EXPECT_TRUE(dlg.positions.empty());  // none of these notify
}

// A range of one value and a groove with no room for the cursor to move give position 0,
// never a division by zero.
TEST(SliderTest, ZeroLengthRangeAndTrackAreGuarded)
{
    SliderDialog dlg;
    WzGuiSlider *const s = dlg.AddHorizontalSlider(0, 0, 10, 3.0, 3.0, KXTRUE);
    s->SetPosition(0.7);
    // With minimum equal to maximum no position can be worked out from a value, so this call drops
    // the 0.7 set above and falls back to 0.
    s->SetPositionByScaledValue(3.0);
    EXPECT_EQ(0.0, s->GetPosition());
    EXPECT_EQ(3.0, s->GetScaledValue());

    for (KXBOOL horizontal : {KXTRUE, KXFALSE}) {
        SizedSlider narrow;
        narrow.SetHorizontal(horizontal);
        // By the ends seen in BuildersSizeTheSliderByItsCells, a length of 11 gives a range from 5
        // to 11 - 6 = 5, so the travel is zero pixels in both directions.
        narrow.Resize(11, 11);  // the groove is exactly as long as the cursor
        int a, b;
        narrow.GetCursorMovingRange(a, b);
        ASSERT_EQ(a, b);
        const double p = narrow.CalculatePositionFromScreenCoord(40, 40);
        EXPECT_FALSE(std::isnan(p));
        EXPECT_EQ(0.0, p);
        narrow.LButtonDown(1, 1);  // off the cursor but on the groove's edge
        EXPECT_EQ(0.0, narrow.GetPosition());
        // A held poll after the press goes through the drag path, which has to cope with the zero
        // travel as well.
        narrow.SetMouseState(KXTRUE, KXFALSE, KXFALSE, 9, 9);
        EXPECT_EQ(0.0, narrow.GetPosition());
    }
}

TEST(SliderTest, PressOnTheGrooveJumpsThereAndEveryHeldPollReports)
{
    SliderDialog dlg;
    WzGuiSlider *const s = dlg.AddHorizontalSlider(0, 0, 10, 0.0, 100.0, KXTRUE);
    // Half the height is well inside the groove; the last press of this test uses the item's top
    // edge instead, which misses it.
    const int y = s->GetY0() + s->GetHeight() / 2;
    s->LButtonDown(s->GetX0() + 62, y);
    EXPECT_DOUBLE_EQ(57.0 / 115.0, s->GetPosition());
    // The report carries the position before the jump, which is why 0.0 is logged although the
    // slider already stands at 57/115.
    EXPECT_EQ(std::vector<double>{0.0}, dlg.positions);
    EXPECT_EQ(KXTRUE, s->IsDragging());
    s->SetMouseState(KXTRUE, KXFALSE, KXFALSE, s->GetX0() + 62, y);  // held, not moved: reported again
    EXPECT_EQ(2u, dlg.positions.size());
    s->SetMouseState(KXTRUE, KXFALSE, KXFALSE, s->GetX0() + 500, y);  // dragged past the end
    EXPECT_DOUBLE_EQ(1.0, s->GetPosition());
    // This third report was made before the position was limited to 1, so it still shows the
    // position from the press. The value beside it is the same fraction of the range 0 to 100.
    EXPECT_DOUBLE_EQ(57.0 / 115.0, dlg.positions.back());
    EXPECT_DOUBLE_EQ(100.0 * 57.0 / 115.0, dlg.values.back());
    s->SetMouseState(KXFALSE, KXFALSE, KXFALSE, s->GetX0() + 10, y);  // released: the drag ends
    EXPECT_EQ(KXFALSE, s->IsDragging());
    EXPECT_DOUBLE_EQ(1.0, s->GetPosition());
    // The button is down again, but no LButtonDown came first, so no drag begins and the slider
    // ignores the pointer.
    s->SetMouseState(KXTRUE, KXFALSE, KXFALSE, s->GetX0() + 10, y);
    EXPECT_DOUBLE_EQ(1.0, s->GetPosition());
    EXPECT_EQ(3u, dlg.positions.size());
    s->LButtonDown(s->GetX0() + 10, s->GetY0());  // outside the groove: nothing
    EXPECT_EQ(KXFALSE, s->IsDragging());
}

TEST(SliderTest, PressOnTheCursorKeepsItsOffsetWhileDragging)
{
    SliderDialog dlg;
    WzGuiSlider *const s = dlg.AddHorizontalSlider(0, 0, 10, 0.0, 1.0, KXTRUE);
    s->SetPosition(0.5);
    int cx, cy;
    s->GetCursorCenter(cx, cy);
    // The centre is at pixel 62 for position 0.5, so the press is at 64. A press on the cursor
    // must not move it, or the slider would twitch by the grab offset.
    s->LButtonDown(cx + 2, cy);  // grabbed 2 pixels right of its centre
    EXPECT_DOUBLE_EQ(0.5, s->GetPosition());
    EXPECT_TRUE(dlg.positions.empty());
    // The pointer moves to pixel 87; subtracting the 2 pixels of the grab gives a centre of 85 and
    // a position of (85 - 5) / 115 = 80/115.
    s->SetMouseState(KXTRUE, KXFALSE, KXFALSE, cx + 2 + 23, cy);
    EXPECT_DOUBLE_EQ((cx + 23 - (s->GetX0() + 5)) / 115.0, s->GetPosition());
    EXPECT_EQ(std::vector<double>{0.5}, dlg.positions);
}

TEST(SliderTest, ArrowKeysOfItsDirectionStepAndStopAtTheEnds)
{
    SliderDialog dlg;
    WzGuiSlider *const s = dlg.AddHorizontalSlider(0, 0, 10, 0.0, 1.0, KXTRUE);
    s->SetPosition(0.98);
    // The default step would pass the end, so the result is held at exactly 1.0 and the move is
    // still reported once.
    EXPECT_EQ(KXTRUE, s->KeyIn(WZKEY_RIGHT, KXFALSE, KXFALSE, KXFALSE));
    EXPECT_EQ(1.0, s->GetPosition());
    EXPECT_EQ(std::vector<double>{0.98}, dlg.positions);
    // At the end the key still counts as handled, but nothing moved and so no further report is
    // made.
    EXPECT_EQ(KXTRUE, s->KeyIn(WZKEY_RIGHT, KXFALSE, KXFALSE, KXFALSE));
    EXPECT_EQ(1u, dlg.positions.size());
    // Keys across the slider's direction are returned as not handled and leave the position alone.
    EXPECT_EQ(KXFALSE, s->KeyIn(WZKEY_UP, KXFALSE, KXFALSE, KXFALSE));
    EXPECT_EQ(KXFALSE, s->KeyIn(WZKEY_DOWN, KXFALSE, KXFALSE, KXFALSE));
    s->SetPosition(0.02);
    EXPECT_EQ(KXTRUE, s->KeyIn(WZKEY_LEFT, KXFALSE, KXFALSE, KXFALSE));
    EXPECT_EQ(0.0, s->GetPosition());

    WzGuiSlider *const v = dlg.AddVerticalSlider(0, 0, 4, 0.0, 1.0, KXTRUE);
    // A step is a fraction of the travel, not an amount of the value range, so 0.25 needs four
    // presses from end to end.
    v->SetStep(0.25);
    EXPECT_EQ(KXTRUE, v->KeyIn(WZKEY_UP, KXFALSE, KXFALSE, KXFALSE));
    EXPECT_DOUBLE_EQ(0.25, v->GetPosition());
    EXPECT_EQ(KXTRUE, v->KeyIn(WZKEY_DOWN, KXFALSE, KXFALSE, KXFALSE));
    EXPECT_DOUBLE_EQ(0.0, v->GetPosition());
    EXPECT_EQ(KXFALSE, v->KeyIn(WZKEY_RIGHT, KXFALSE, KXFALSE, KXFALSE));
}

TEST(SliderTest, RebuiltSliderStartsAfresh)
{
    SliderDialog dlg;
    WzGuiSlider *const s = dlg.AddHorizontalSlider(0, 0, 10, 0.0, 1.0, KXTRUE);
    s->SetPosition(0.5);
    s->SetStep(0.5);
    s->Hide();
    // Empties the dialog, as the item count of 1 below confirms. The next slider must not inherit
    // the position, hidden state or direction of the one before.
    dlg.Initialize();
    WzGuiSlider *const again = dlg.AddVerticalSlider(0, 0, 3, 2.0, 4.0, KXTRUE);
    EXPECT_EQ(0.0, again->GetPosition());
    EXPECT_EQ(2.0, again->GetScaledValue());
    EXPECT_EQ(KXTRUE, again->IsVisible());
    EXPECT_EQ(KXFALSE, again->IsHorizontal());
    EXPECT_EQ(1, dlg.GetNumItem());
}

TEST(SliderTest, DrawsTheGrooveAndTheCursor)
{
    SliderDialog dlg;
    WzGuiSlider *const s = dlg.AddHorizontalSlider(0, 0, 10, 0.0, 1.0, KXTRUE);
    s->SetPosition(1.0);
    for (KXBOOL focus : {KXFALSE, KXTRUE}) {
        // A new recorder for each pass, so the calls of the unfocused drawing are not counted with
        // the focused one.
        RecordingDrawing rec;
        s->Draw(focus, KXFALSE, KxColor(), KxColor(), KxColor(), KxColor(), KxColor());
        // The focus adds four lines to the five of the groove. The cursor comes last, filled and
        // then outlined, so that it lies on top of the groove.
        std::vector<std::string> expected(focus == KXTRUE ? 9 : 5, "Line");
        expected.push_back("FillRect");
        expected.push_back("Rect");
        EXPECT_EQ(expected, rec.Ops());
        int x0, y0, x1, y1;
        s->GetCursorRect(x0, y0, x1, y1);
        // The last recorded call is the outline, and its numbers must be the corners that
        // GetCursorRect gives.
        EXPECT_EQ((std::vector<double>{(double)x0, (double)y0, (double)x1, (double)y1}), rec.calls.back().v);
    }
}

}  // namespace
