#include <gtest/gtest.h>

#include <cmath>

#include "gui/tests/gui_support.h"
#include "gui/wzguidialog.h"
#include "gui/wzguishape.h"

namespace {

typedef std::vector<std::pair<double, double>> Points;

Points RoundRect(int x0, int y0, int x1, int y1, double ratio, double offset, const KXBOOL *flags)
{
    double xy[56];
    WzGetRoundRectCoord(xy, x0, y0, x1, y1, ratio, offset, flags);
    Points p;
    for (int i = 0; i < 28; ++i) {
        p.push_back({xy[i * 2], xy[i * 2 + 1]});
    }
    return p;
}

TEST(DrawingTest, RoundRectangleOutlinePoints)
{
    // Radius 0: each corner seven times, lower left, lower right, upper right, upper left.
    const Points square = RoundRect(30, 40, 10, 20, 0.0, 0.0, nullptr);
    for (int i = 0; i < 28; ++i) {
        const std::pair<double, double> corner[4] = {{10, 40}, {30, 40}, {30, 20}, {10, 20}};
        EXPECT_EQ(corner[i / 7], square[i]) << "point " << i;
    }
    // All flags off: a square rectangle whatever the radius (y values of the arcs kept).
    const KXBOOL off[4] = {KXFALSE, KXFALSE, KXFALSE, KXFALSE};
    for (const auto &p : RoundRect(0, 0, 100, 20, 0.0, 5.0, off)) {
        EXPECT_TRUE(p.first == 0.0 || p.first == 100.0) << p.first;
    }
    // Only the upper corners round: the lower half keeps its x on the sides.
    const KXBOOL upper[4] = {KXFALSE, KXFALSE, KXTRUE, KXTRUE};
    const Points top = RoundRect(0, 0, 100, 20, 0.0, 5.0, upper);
    EXPECT_EQ(0.0, top[3].first);
    EXPECT_NEAR(5.0 - 5.0 * 0.707106781187, top[24].first, 1e-9);
    // Height 21 from y 10 to 31: middle 20 (integer), half 10.5.
    const Points odd = RoundRect(0, 10, 50, 31, 0.0, 0.0, nullptr);
    EXPECT_EQ(30.5, odd[0].second);
    EXPECT_EQ(9.5, odd[27].second);
}

TEST(DrawingTest, HalfHeightRadiusOnASquareGivesACircle)
{
    const Points circle = RoundRect(0, 0, 40, 40, 0.5, 0.0, nullptr);  // R = 20 = half
    for (int i = 0; i < 28; ++i) {
        EXPECT_NEAR(20.0, std::hypot(circle[i].first - 20.0, circle[i].second - 20.0), 1e-9) << "point " << i;
    }
    // The 15-degree steps: the first arc point lies at 15 degrees below the left end.
    EXPECT_NEAR(20.0 + 20.0 * 0.258819045103, circle[1].second, 1e-9);
    // The capsule of a scroll bar: ends are half circles of radius half the width.
    RecordingDrawing rec;
    WzGuiDrawEmptyRoundRect(0, 0, 10, 100, KxWhite(), 0.0, 5.0, nullptr);
    ASSERT_EQ(1u, rec.calls.size());
    ASSERT_EQ(58u, rec.calls[0].v.size());  // 29 points, closed
    EXPECT_EQ(rec.calls[0].v[0], rec.calls[0].v[56]);
    EXPECT_NEAR(5.0, std::hypot(rec.calls[0].v[14] - 5.0, rec.calls[0].v[15] - 95.0), 1e-9);
}

TEST(DrawingTest, FlashyRectangleLightsOneHalf)
{
    RecordingDrawing rec;
    WzGuiDrawFlashyRect(0, 0, 60, 30, KxBlue(), KxWhite(), 0.0, 4.0, KXTRUE, KXFALSE, nullptr);
    EXPECT_EQ((std::vector<std::string>{"Gradation", "LineStrip", "Gradation", "Line", "Line", "Polygon", "Line", "Line", "Polygon", "LineStrip"}), rec.Ops());
    const RecordedDrawing &band = rec.calls[2];  // the lit band: middle line gets lift 0.1
    EXPECT_EQ(15.0, band.v[1]);
    EXPECT_EQ(25, band.col[0].Ri());
    EXPECT_EQ(255, band.col[0].Bi());
    const RecordedDrawing &lit = rec.calls[0];
    EXPECT_GT(lit.v[13], 15.0);                          // the lower half
    EXPECT_EQ(51, lit.col[6].Ri());                      // at the edge: the full lift 0.2
    EXPECT_EQ(KxBlue().Ri(), rec.calls[5].col[0].Ri());  // the flat parts in the colour itself

    rec.calls.clear();
    WzGuiDrawFlashyRect(0, 0, 60, 30, KxBlue(), KxWhite(), 0.0, 4.0, KXFALSE, KXTRUE, nullptr);
    EXPECT_EQ((std::vector<std::string>{"Gradation", "Gradation", "Polygon", "Polygon"}), rec.Ops());
    EXPECT_LT(rec.calls[0].v[13], 15.0);  // flipped: the upper half is lit
}

TEST(DrawingTest, ItemFrameScrollBarAndArrows)
{
    class Item : public WzGuiDialogItem {
    } item;
    WzGuiDialog dlg;
    dlg.AddCustomControl(1, 0, &item, 20, 10, KXTRUE);
    dlg.Move(dlg.GetLeftX() + 10 - item.GetX0(), dlg.GetTopY() + 10 - item.GetY0());
    ASSERT_EQ(10, item.GetX0());
    RecordingDrawing rec;
    item.DrawRect(KXTRUE, KxWhite());
    ASSERT_EQ(3u, rec.calls.size());
    EXPECT_EQ((std::vector<double>{10, 10, 29, 19}), rec.calls[0].v);
    EXPECT_EQ((std::vector<double>{12, 12, 27, 17}), rec.calls[1].v);
    EXPECT_EQ((std::vector<double>{8, 8, 31, 21}), rec.calls[2].v);

    int top, bottom;
    item.GetScrollBarBugPosition(top, bottom, 0, 99, 10, 8, 5);
    EXPECT_EQ(80, top);
    EXPECT_EQ(99, bottom);
    EXPECT_EQ(17, item.GetShowTopFromPosition(0, 100, 100, 20, 6));
    EXPECT_EQ(0, item.GetShowTopFromPosition(0, 100, -10, 20, 6));
    const struct {
        int x, y;
        KXBOOL hit, up, down;
    } arrows[] = {{95, 10, KXTRUE, KXTRUE, KXFALSE}, {95, 11, KXTRUE, KXFALSE, KXTRUE}, {89, 5, KXFALSE, KXFALSE, KXFALSE}, {100, 19, KXTRUE, KXFALSE, KXTRUE}};
    for (const auto &a : arrows) {
        KXBOOL up, down;
        EXPECT_EQ(a.hit, item.IsInRightSideArrow(up, down, a.x, a.y, 0, 0, 100, 19)) << a.x << ", " << a.y;
        EXPECT_EQ(a.up, up);
        EXPECT_EQ(a.down, down);
    }
    EXPECT_EQ(KXFALSE, item.IsInRange(30, 15));
    EXPECT_EQ(KXTRUE, item.Highlight(30, 15));

    for (int scheme : {0, 1}) {
        rec.calls.clear();
        WzGuiObject::scheme = scheme;
        item.DrawVerticalScrollBar(0, 0, 12, 100, KxBlack(), KxWhite());
        const std::vector<std::string> plain{"FillRect", "Rect", "Polygon", "Rect", "Polygon", "Rect"}, round{"Polygon", "LineStrip", "Polygon", "Polygon"};
        EXPECT_EQ(scheme == 0 ? plain : round, rec.Ops()) << "scheme " << scheme;
    }
    WzGuiObject::scheme = 0;
}

TEST(DrawingTest, DialogDrawsBackgroundTitleBoxesItemsThenVeilAndModalDialog)
{
    WzGuiDialog dlg, modal;
    dlg.SetTopLeftCorner(10, 20);
    dlg.SetTextMessage("T");
    WzGuiButton *const check = dlg.AddTextButton(1, 0, WZGUIBUTTONTYPE_CHECK, "C", KXTRUE);
    WzGuiStatic *const text = dlg.AddStaticText(2, 0, "S", KXTRUE);
    dlg.AddGroupBox()->AddGuiItem(text);
    dlg.Fit();
    check->SetCheck(KXTRUE);
    RecordingDrawing rec;
    dlg.Show(nullptr);
    EXPECT_EQ((std::vector<std::string>{"FillRect", "Rect", "Bitmap", "Rect",          // background, frame, title, group box
                                        "FillRect", "Rect", "Line", "Line", "Bitmap",  // check box with its cross and face
                                        "Bitmap"}),
              rec.Ops());
    EXPECT_EQ((std::vector<double>{10, 20, 10.0 + dlg.GetWidth() - 1, 20.0 + dlg.GetHeight() - 1}), rec.calls[0].v);
    EXPECT_EQ(20.0, rec.calls[2].v[0]);
    EXPECT_EQ(36.0, rec.calls[2].v[1]);
    EXPECT_EQ(KXFALSE, dlg.NeedRedraw());

    rec.calls.clear();
    dlg.SetTransparency(KXTRUE);
    check->Disable();
    dlg.Show(nullptr);
    EXPECT_EQ((std::vector<std::string>{"Bitmap", "Rect", "FillRect", "Rect", "Line", "Line", "Bitmap", "Mask", "Bitmap"}), rec.Ops());

    dlg.AttachModalDialog(&modal);
    rec.calls.clear();
    dlg.Show(&dlg);
    EXPECT_TRUE(rec.calls.empty());
    dlg.Show(nullptr);
    ASSERT_GE(rec.calls.size(), 2u);
    const RecordedDrawing &veil = rec.calls[rec.calls.size() - 3];
    EXPECT_EQ("Mask", veil.op);
    EXPECT_EQ((std::vector<double>{10, 20, (double)dlg.GetWidth(), (double)dlg.GetHeight()}), veil.v);
    EXPECT_EQ("FillRect", rec.calls[rec.calls.size() - 2].op);  // the modal dialog over the veil
    dlg.DetachModalDialog();
}

TEST(DrawingTest, RoundedRadioGroupFormsOneBar)
{
    UseGuiScheme(1);
    WzGuiDialog dlg;
    WzGuiButton *r[3];
    for (int i = 0; i < 3; ++i) {
        r[i] = dlg.AddTextButton(i, 0, WZGUIBUTTONTYPE_RADIO, "R", KXFALSE);
    }
    dlg.SetRadioButtonGroup(3, r);
    RecordingDrawing rec;
    std::vector<std::pair<double, double>> spans;
    std::vector<bool> roundLeft;
    for (WzGuiButton *btn : r) {
        rec.calls.clear();
        btn->Draw(KXFALSE, KXFALSE, KxBlue(), KxWhite(), KxBlack(), KxWhite(), KxWhite());
        const std::vector<double> &lit = rec.calls[0].v;  // lit half: left side end first, right side end last
        spans.push_back({lit[0], lit[26]});
        roundLeft.push_back(lit[2] != lit[0]);
    }
    UseGuiScheme(0);
    const int gap = r[1]->GetX0() - (r[0]->GetX0() + r[0]->GetWidth() - 1);
    EXPECT_EQ(spans[0].second, spans[1].first);  // each gap closed halfway from each side
    EXPECT_EQ(spans[1].second, spans[2].first);
    EXPECT_EQ(r[0]->GetX0() + r[0]->GetWidth() - 1 + gap / 2, spans[0].second);
    EXPECT_EQ((std::vector<bool>{true, false, false}), roundLeft);
    EXPECT_EQ(r[2]->GetX0() + r[2]->GetWidth() - 1, spans[2].second);
}

}  // namespace
