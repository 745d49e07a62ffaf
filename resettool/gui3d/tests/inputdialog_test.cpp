/*
 * Drives the box, point and rotation dialogs through their buttons and text boxes and checks what
 * reaches the manipulator. A test opens an input on a fresh ManipulatorBench, types or clicks, and
 * then reads both the interface's value and the text shown. Typed text is applied by clicking a
 * set button, while buttons for a form, a unit or a preset act at once. Counters are attached
 * after the begin call and the preparing clicks, because a begin clears the callback and those
 * clicks notify too.
 */
#include <gtest/gtest.h>

#include <math.h>

#include <string>

#include "gui/tests/clipboard_support.h"
#include "resettool/gui3d/tests/gui3d_support.h"
#include "resettool/gui3d/wzgui3dinputboxdialog.h"
#include "resettool/gui3d/wzgui3dinputcoorddialog.h"
#include "resettool/gui3d/wzgui3drotationdialog.h"

namespace {

// The cast is unchecked, so index must be that of a text box.
WzGuiTextBox *TextBoxAt(WzGuiDialog &dialog, long index)
{
    return static_cast<WzGuiTextBox *>(dialog.GetItem(index));
}

std::string Shown(WzGuiDialog &dialog, long index)
{
    return TextBoxAt(dialog, index)->GetString().Txt();
}

void Type(WzGuiDialog &dialog, long index, const char *text)
{
    TextBoxAt(dialog, index)->SetText(text);
}

// ASSERT_EQ needs a function returning void and leaves only this helper on failure, so the test
// itself goes on without the click.
void Click(WzGuiDialog &dialog, long index)
{
    ASSERT_EQ(WZGUIITEMTYPE_BUTTON, dialog.GetItem(index)->GetItemType()) << "item " << index;
    dialog.ClickEquivalent(dialog.GetItem(index));
}

// The items of the box dialog in creation order.
enum { BOX_FIRST_ROW = 0, BOX_CENTER = 3, BOX_FIRST_CORNER = 4, BOX_ASPECT = 5, BOX_SECOND_ROW = 6, BOX_SIZE = 9, BOX_SECOND_CORNER = 10, BOX_SET = 11 };
// The items of the rotation dialog in creation order.
enum {
    // A row of three text boxes takes three numbers, so the axis covers 0 to 2 and the next item
    // starts at 3; the centre likewise covers 7 to 9. A new item in the dialog shifts the numbers
    // after it.
    ROT_AXIS = 0,
    ROT_XAXIS = 3,
    ROT_YAXIS = 4,
    ROT_ZAXIS = 5,
    ROT_SET_AXIS = 6,
    ROT_CENTER = 7,
    ROT_SET_CENTER = 10,
    ROT_ANGLE = 11,
    ROT_SET_ANGLE = 12,
    ROT_DEGREE = 13,
    ROT_RADIAN = 14,
    ROT_MIRROR = 15,
    ROT_90 = 16,
    ROT_180 = 17,
    ROT_270 = 18,
    ROT_0 = 19,
    ROT_PLUS1 = 20,
    ROT_MINUS1 = 21,
    ROT_PLUS5 = 22,
    ROT_MINUS5 = 23,
};

TEST(CoordDialogTest, ItemsCarryTheirIdentsAndStartStates)
{
    ManipulatorBench bench;
    WzGui3DInputCoordDialog1 &one = *bench.itfc.point1Dlg;
    WzGui3DInputCoordDialog2 &two = *bench.itfc.point2Dlg;
    EXPECT_STREQ("inputPoint", one.GetIdent().Txt());
    EXPECT_STREQ("inputPoint", two.GetIdent().Txt());
    // The order is the creation order, and tests that address boxes by index, such as
    // Shown(dialog, 0) for x, depend on it.
    const char *const names1[] = {"x", "y", "z", "absolute", "relative", "set", "xyPlane", "xzPlane", "yzPlane", "copy", "paste", "vertHandle"};
    ASSERT_EQ(12, one.GetNumItem());
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(one.FindIdent(names1[i]), one.GetItem(i)->GetIdent()) << names1[i];
    }
    const char *const names2[] = {"x", "y", "z", "absolute", "relative", "set", "customOrientation", "copy", "paste"};
    ASSERT_EQ(9, two.GetNumItem());
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(two.FindIdent(names2[i]), two.GetItem(i)->GetIdent()) << names2[i];
    }
    EXPECT_EQ(1, one.GetBasePlane());  // XZ checked at first
    EXPECT_EQ(KXFALSE, one.ShowVerticalHandle());
    EXPECT_EQ(KXFALSE, one.ShowRelativeCoord());
    EXPECT_EQ(KXFALSE, two.UseCustomOrientation());
    EXPECT_EQ(WZDIALOG_ARRANGE_BOTTOM_LEFT, one.GetArrangeType());
    EXPECT_EQ(WZGUITEXTTYPE_ASCII, TextBoxAt(one, 0)->GetTextType());
    EXPECT_EQ("0.0", Shown(*bench.itfc.boxDlg, BOX_SECOND_ROW));
}

// Numbers 0 to 2 check one button each. With 3 or -1 no button is checked, and the dialog then
// answers as for plane 0 with the normal along z, so only IsBasePlaneChecked tells the two states
// apart.
TEST(CoordDialogTest, BasePlaneButtonsGiveThePlaneAndItsNormal)
{
    const struct {
        int set, plane;
        bool checked;
        KxVec3 normal;
    } cases[] = {
        {0, 0, true, KxVec3(0, 0, 1)},  {1, 1, true, KxVec3(0, 1, 0)},   {2, 2, true, KxVec3(1, 0, 0)},
        {3, 0, false, KxVec3(0, 0, 1)}, {-1, 0, false, KxVec3(0, 0, 1)},  // none checked
    };
    for (const auto &c : cases) {
        ManipulatorBench bench;
        bench.itfc.SetPoint1BasePlane(c.set);
        EXPECT_EQ(c.plane, bench.itfc.point1Dlg->GetBasePlane()) << c.set;
        EXPECT_EQ(c.checked ? KXTRUE : KXFALSE, bench.itfc.point1Dlg->IsBasePlaneChecked()) << c.set;
        EXPECT_TRUE(Near(c.normal, bench.itfc.point1Dlg->GetNormalDirection())) << c.set;
    }
}

// After BeginInputPoint1 at (1, 2, 3) and a drag in the XY plane to (4, 2, 3).
TEST(CoordDialogTest, RelativeFormShowsAndTakesDifferencesFromTheOriginalPoint)
{
    ManipulatorBench bench;
    WzGui3DInputCoordDialog1 &dialog = *bench.itfc.point1Dlg;
    bench.itfc.BeginInputPoint1(KxVec3(1, 2, 3));
    bench.itfc.SetPoint1BasePlane(0);
    ASSERT_EQ(KXTRUE, dialog.VirtualClick("relative"));
    // The plane of the drag passes through the point, so z stays 3 although the mouse positions
    // are taken at z = 0. The boxes then show 4 - 1 = 3, 2 - 2 = 0 and 3 - 3 = 0.
    bench.Drag(bench.Pixel(KxVec3(0, 0, 0)), bench.Pixel(KxVec3(4, 2, 0)), KXTRUE, KXFALSE);
    ASSERT_TRUE(Near(KxVec3(4, 2, 3), bench.itfc.GetPoint()));
    EXPECT_EQ("3.000000", Shown(dialog, 0));
    EXPECT_EQ("0.000000", Shown(dialog, 1));
    EXPECT_EQ("0.000000", Shown(dialog, 2));

    NotificationCounter counter;
    counter.Listen(bench.itfc);
    bench.itfc.SetNeedRedraw(KXFALSE);
    // Set adds the original point back: 3 + 1, 0 + 2 and 0 + 3 give the same (4, 2, 3). It
    // notifies and asks for a redraw even though the point has not moved.
    ASSERT_EQ(KXTRUE, dialog.VirtualClick("set"));
    EXPECT_TRUE(Near(KxVec3(4, 2, 3), bench.itfc.GetPoint()));
    EXPECT_EQ(1, counter.calls);
    EXPECT_EQ(KXTRUE, bench.itfc.NeedRedraw());

    ASSERT_EQ(KXTRUE, dialog.VirtualClick("absolute"));  // the same point in the other form
    EXPECT_EQ("4.000000", Shown(dialog, 0));
    EXPECT_EQ("2.000000", Shown(dialog, 1));
    Type(dialog, 0, "-1.5");
    ASSERT_EQ(KXTRUE, dialog.VirtualClick("set"));
    EXPECT_TRUE(Near(KxVec3(-1.5, 2, 3), bench.itfc.GetPoint()));
    EXPECT_EQ("-1.5", Shown(dialog, 0));  // the boxes keep what was typed
}

TEST(CoordDialogTest, CopyPutsTheAbsolutePointWithTenDecimals)
{
    FakeClipBoard clipboard;
    ManipulatorBench bench;
    bench.itfc.BeginInputPoint2(KxVec3(1, 2, 3), nullptr, nullptr);
    WzGui3DInputCoordDialog2 &dialog = *bench.itfc.point2Dlg;
    // The relative form must not affect the copy: as differences from (1, 2, 3) the point set
    // below would read 3, -4.5, -2.875.
    ASSERT_EQ(KXTRUE, dialog.VirtualClick("relative"));
    bench.itfc.point = KxVec3(4, -2.5, 0.125);
    ASSERT_EQ(KXTRUE, dialog.VirtualClick("copy"));
    EXPECT_EQ("4.0000000000, -2.5000000000, 0.1250000000", clipboard.contents);
}

// A text moves the point if it holds three numbers; brackets, commas, blanks and tabs may stand
// between them, and text after the third is ignored. Fewer than three numbers, or numbers equal to
// the present point, leave the point alone and notify nobody.
TEST(CoordDialogTest, PasteTakesThreeNumbersSeparatedAnyWay)
{
    const struct {
        const char *text;
        bool moves;
    } cases[] = {
        {"1 2 3", true},   {"1,2,3", true},         {"1, 2, 3", true}, {"(1, 2, 3)", true}, {"(1,2,3)", true},
        {"1\t2\t3", true}, {" (1 ,2 , 3) x", true}, {"1 2", false},    {"", false},         {"0.5 0.25 0", false},  // the point already
    };
    for (const auto &c : cases) {
        FakeClipBoard clipboard;
        clipboard.contents = c.text;
        clipboard.empty = false;
        ManipulatorBench bench;
        bench.itfc.BeginInputPoint1(KxVec3(0.5, 0.25, 0));
        ASSERT_EQ(KXTRUE, bench.itfc.point1Dlg->VirtualClick("relative"));  // pasted numbers are absolute whatever the form
        NotificationCounter counter;
        counter.Listen(bench.itfc);
        ASSERT_EQ(KXTRUE, bench.itfc.point1Dlg->VirtualClick("paste"));
        EXPECT_TRUE(Near(c.moves ? KxVec3(1, 2, 3) : KxVec3(0.5, 0.25, 0), bench.itfc.GetPoint())) << '"' << c.text << '"';
        EXPECT_EQ(c.moves ? 1 : 0, counter.calls) << '"' << c.text << '"';
        // The box shows the difference from the original point: 1 - 0.5 = 0.5 after a move, 0
        // otherwise.
        EXPECT_EQ(c.moves ? "0.500000" : "0.000000", Shown(*bench.itfc.point1Dlg, 0)) << '"' << c.text << '"';
    }
}

// The four cases pair the two forms of each row. A size is halved about a centre, so 4 gives y
// from -2 to 2; a corner with a centre gives the half extent, so centre 1 and corner 3 give x from
// -1 to 3. Corners are sorted axis by axis, and a negative size runs the other way: 1 with -2
// gives y from -1 to 1.
TEST(BoxDialogTest, SetTakesTheRowsInTheirForms)
{
    const struct {
        const char *what;
        bool firstIsCorner, secondIsCorner;
        const char *first[3], *second[3];
        KxVec3 min, max;
    } cases[] = {
        {"centre and size", false, false, {"0", "0", "0"}, {"2", "4", "6"}, KxVec3(-1, -2, -3), KxVec3(1, 2, 3)},
        {"corner and corner", true, true, {"3", "0", "1"}, {"1", "2", "-1"}, KxVec3(1, 0, -1), KxVec3(3, 2, 1)},
        {"centre and corner", false, true, {"1", "1", "1"}, {"3", "2", "1"}, KxVec3(-1, 0, 1), KxVec3(3, 2, 1)},
        {"corner and size", true, false, {"1", "1", "1"}, {"1", "-2", "3"}, KxVec3(1, -1, 1), KxVec3(2, 1, 4)},
    };
    for (const auto &c : cases) {
        ManipulatorBench bench;
        WzGui3DInputBoxDialog &dialog = *bench.itfc.boxDlg;
        bench.itfc.BeginInputBox(KxVec3(), KxVec3(1, 1, 1), KXTRUE, KXFALSE);
        // The forms are chosen before typing, because a form button writes the current box into
        // the rows again and would replace the typed text.
        Click(dialog, c.firstIsCorner ? BOX_FIRST_CORNER : BOX_CENTER);
        Click(dialog, c.secondIsCorner ? BOX_SECOND_CORNER : BOX_SIZE);
        for (int i = 0; i < 3; ++i) {
            Type(dialog, BOX_FIRST_ROW + i, c.first[i]);
            Type(dialog, BOX_SECOND_ROW + i, c.second[i]);
        }
        NotificationCounter counter;
        counter.Listen(bench.itfc);
        Click(dialog, BOX_SET);
        KxVec3 box[2];
        bench.itfc.GetBox(box);
        EXPECT_TRUE(Near(c.min, box[0])) << c.what;
        EXPECT_TRUE(Near(c.max, box[1])) << c.what;
        EXPECT_EQ(1, counter.calls) << c.what;
        EXPECT_EQ(c.second[1], Shown(dialog, BOX_SECOND_ROW + 1)) << c.what;  // the rows keep what was typed
    }
}

// The typed box gives the centre and the largest extent, the original box the proportions. In the
// first case the typed extents are 2, 1, 1 and the original ones 1, 2, 3: x is largest and scales
// by 2 / 1, so the extents become 2, 4, 6 about (1, 0.5, 0.5), and y runs from -1.5 to 2.5. An
// original extent of zero allows no ratio, and the typed box is taken as it is.
TEST(BoxDialogTest, SetKeepingTheAspectScalesByTheLargestExtent)
{
    const struct {
        const char *what;
        KxVec3 original[2];
        const char *first[3], *second[3];  // corners
        KxVec3 min, max;
    } cases[] = {
        {"x largest, twice", {KxVec3(0, 0, 0), KxVec3(1, 2, 3)}, {"0", "0", "0"}, {"2", "1", "1"}, KxVec3(0, -1.5, -2.5), KxVec3(2, 2.5, 3.5)},
        {"z largest, half", {KxVec3(0, 0, 0), KxVec3(2, 2, 2)}, {"0", "0", "0"}, {"1", "1", "1"}, KxVec3(0, 0, 0), KxVec3(1, 1, 1)},
        {"y largest, no original extent", {KxVec3(0, 0, 0), KxVec3(1, 0, 1)}, {"0", "0", "0"}, {"1", "4", "1"}, KxVec3(0, 0, 0), KxVec3(1, 4, 1)},
    };
    for (const auto &c : cases) {
        ManipulatorBench bench;
        WzGui3DInputBoxDialog &dialog = *bench.itfc.boxDlg;
        bench.itfc.BeginInputBox(c.original[0], c.original[1], KXTRUE, KXTRUE);
        // A fresh box dialog reads both rows as corners, so no form button is needed.
        for (int i = 0; i < 3; ++i) {
            Type(dialog, BOX_FIRST_ROW + i, c.first[i]);
            Type(dialog, BOX_SECOND_ROW + i, c.second[i]);
        }
        Click(dialog, BOX_SET);
        KxVec3 box[2];
        bench.itfc.GetBox(box);
        EXPECT_TRUE(Near(c.min, box[0])) << c.what;
        EXPECT_TRUE(Near(c.max, box[1])) << c.what;
    }
}

// The corners given sort to (1, 0, -1) and (3, 2, 1), so the centre is (2, 1, 0) and the size (2,
// 2, 2). The steps run on one dialog and build on each other: a click changes the form of its own
// row and leaves the other row's form alone.
TEST(BoxDialogTest, FormButtonsReshowTheSameBoxAndNotify)
{
    ManipulatorBench bench;
    WzGui3DInputBoxDialog &dialog = *bench.itfc.boxDlg;
    bench.itfc.BeginInputBox(KxVec3(3, 0, 1), KxVec3(1, 2, -1), KXTRUE, KXFALSE);
    EXPECT_EQ(KXFALSE, dialog.GetItem(BOX_ASPECT)->IsEnabled());
    NotificationCounter counter;
    counter.Listen(bench.itfc);
    const struct {
        long click;
        const char *first[3], *second[3];
    } steps[] = {
        {BOX_CENTER, {"2", "1", "0"}, {"3", "2", "1"}},
        {BOX_SIZE, {"2", "1", "0"}, {"2", "2", "2"}},
        {BOX_FIRST_CORNER, {"1", "0", "-1"}, {"2", "2", "2"}},
        {BOX_SECOND_CORNER, {"1", "0", "-1"}, {"3", "2", "1"}},
    };
    int calls = 0;
    for (const auto &s : steps) {
        Click(dialog, s.click);
        ++calls;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(s.first[i], Shown(dialog, BOX_FIRST_ROW + i)) << "after item " << s.click;
            EXPECT_EQ(s.second[i], Shown(dialog, BOX_SECOND_ROW + i)) << "after item " << s.click;
        }
        EXPECT_EQ(calls, counter.calls);
    }
    // The aspect button starts disabled here and is enabled before the click, which turns the
    // KXFALSE given to BeginInputBox into KXTRUE.
    bench.itfc.EnableMaintainAspectRatioButton();
    Click(dialog, BOX_ASPECT);
    EXPECT_EQ(KXTRUE, bench.itfc.maintainAspectRatio);
}

// The preset buttons start from 0.3, which none of them yields, so the result cannot be a
// leftover. The step buttons start from a right angle or zero and add to it: 90 + 5 shows 95, and
// 0 - 5 goes below zero to -5.
TEST(RotationDialogTest, AngleButtonsSetAndShowTheAngleInTheSelectedUnit)
{
    const struct {
        const char *what;
        bool radian;
        long click;
        double start, angle;
        const char *shown;
    } cases[] = {
        {"90 in degrees", false, ROT_90, 0.3, M_PI / 2, "90"},
        {"90 in radians", true, ROT_90, 0.3, M_PI / 2, "1.570796"},
        {"180", false, ROT_180, 0.3, M_PI, "180"},
        {"270", true, ROT_270, 0.3, 3 * M_PI / 2, "4.712389"},
        {"0", false, ROT_0, 0.3, 0.0, "0"},
        {"+1", false, ROT_PLUS1, M_PI / 2, M_PI / 2 + M_PI / 180, "91"},
        {"-1", false, ROT_MINUS1, M_PI / 2, M_PI / 2 - M_PI / 180, "89"},
        {"+5", false, ROT_PLUS5, M_PI / 2, M_PI / 2 + M_PI / 36, "95"},
        {"-5 below zero", false, ROT_MINUS5, 0.0, -M_PI / 36, "-5"},
    };
    for (const auto &c : cases) {
        ManipulatorBench bench;
        WzGui3DRotationDialog &dialog = *bench.itfc.rotationDlg;
        bench.itfc.BeginInputRotation(KxVec3(0, 0, 1), KxVec3(), c.start, 1.0, KXTRUE, KXTRUE, KXTRUE);
        if (c.radian) {
            Click(dialog, ROT_RADIAN);
        }
        NotificationCounter counter;
        counter.Listen(bench.itfc);
        bench.itfc.SetNeedRedraw(KXFALSE);
        Click(dialog, c.click);
        EXPECT_NEAR(c.angle, bench.itfc.GetRotationAngle(), 1e-12) << c.what;
        EXPECT_EQ(c.shown, Shown(dialog, ROT_ANGLE)) << c.what;
        EXPECT_EQ(1, counter.calls) << c.what;
        EXPECT_EQ(KXTRUE, bench.itfc.NeedRedraw()) << c.what;
    }
}

TEST(RotationDialogTest, SetAngleTakesTheBoxInTheSelectedUnit)
{
    ManipulatorBench bench;
    WzGui3DRotationDialog &dialog = *bench.itfc.rotationDlg;
    bench.itfc.BeginInputRotation(KxVec3(0, 0, 1), KxVec3(), 0.0, 1.0, KXTRUE, KXTRUE, KXTRUE);
    Click(dialog, ROT_RADIAN);
    Click(dialog, ROT_90);
    // The box holds six decimals, so setting it replaces the exact right angle by 1.570796. In
    // degrees that is 1.570796 * 180 / pi = 89.999981, not 90, which the unit button then shows.
    Click(dialog, ROT_SET_ANGLE);
    EXPECT_DOUBLE_EQ(1.570796, bench.itfc.GetRotationAngle());  // π/2 to six decimals

    NotificationCounter counter;
    counter.Listen(bench.itfc);
    bench.itfc.SetNeedRedraw(KXFALSE);
    Click(dialog, ROT_DEGREE);  // re-shown, no redraw
    EXPECT_EQ("89.999981", Shown(dialog, ROT_ANGLE));
    EXPECT_EQ(KXFALSE, bench.itfc.NeedRedraw());
    EXPECT_EQ(1, counter.calls);
    Type(dialog, ROT_ANGLE, "45");
    Click(dialog, ROT_SET_ANGLE);
    EXPECT_DOUBLE_EQ(M_PI / 4, bench.itfc.GetRotationAngle());
}

// 72 steps of 5 degrees make 360, and the angle stays 2 pi instead of returning to 0; the wider
// tolerance takes up the rounding of 72 additions. Each mirror click changes the sign of the
// factor, starting from 1.
TEST(RotationDialogTest, StepsAreNeverWrappedAndMirrorToggles)
{
    ManipulatorBench bench;
    WzGui3DRotationDialog &dialog = *bench.itfc.rotationDlg;
    bench.itfc.BeginInputRotation(KxVec3(0, 0, 1), KxVec3(), 0.0, 1.0, KXTRUE, KXTRUE, KXTRUE);
    for (int i = 0; i < 72; ++i) {
        Click(dialog, ROT_PLUS5);
    }
    EXPECT_NEAR(2 * M_PI, bench.itfc.GetRotationAngle(), 1e-9);
    EXPECT_EQ("360", Shown(dialog, ROT_ANGLE));
    const double mirror[3] = {-1.0, 1.0, -1.0};
    for (double expected : mirror) {
        Click(dialog, ROT_MIRROR);
        EXPECT_EQ(expected, bench.itfc.mirrorFactor);
    }
}

// The axis buttons ignore the zeros typed into the boxes and bring their own reference direction:
// the X button gives (0, 1, 0), whereas beginning with the same axis gives (0, 0, 1), as the
// centre case shows. A typed axis is brought to unit length, (0, 0, 2) becoming (0, 0, 1); a zero
// axis is accepted and leaves the reference direction zero too.
TEST(RotationDialogTest, AxisAndCentreButtonsWriteTheInterface)
{
    const struct {
        const char *what;
        long click;
        const char *typed[3];
        KxVec3 axis, refDir, center;
    } cases[] = {
        {"X axis", ROT_XAXIS, {"0", "0", "0"}, KxVec3(1, 0, 0), KxVec3(0, 1, 0), KxVec3(7, 8, 9)},
        {"Y axis", ROT_YAXIS, {"0", "0", "0"}, KxVec3(0, 1, 0), KxVec3(1, 0, 0), KxVec3(7, 8, 9)},
        {"Z axis", ROT_ZAXIS, {"0", "0", "0"}, KxVec3(0, 0, 1), KxVec3(1, 0, 0), KxVec3(7, 8, 9)},
        {"typed axis", ROT_SET_AXIS, {"0", "0", "2"}, KxVec3(0, 0, 1), KxVec3(0, -1, 0), KxVec3(7, 8, 9)},
        {"typed zero axis", ROT_SET_AXIS, {"0", "0", "0"}, KxVec3(0, 0, 0), KxVec3(0, 0, 0), KxVec3(7, 8, 9)},
        {"typed centre", ROT_SET_CENTER, {"1", "-2", "0.5"}, KxVec3(1, 0, 0), KxVec3(0, 0, 1), KxVec3(1, -2, 0.5)},
    };
    for (const auto &c : cases) {
        ManipulatorBench bench;
        WzGui3DRotationDialog &dialog = *bench.itfc.rotationDlg;
        bench.itfc.BeginInputRotation(KxVec3(1, 0, 0), KxVec3(7, 8, 9), 0.0, 1.0, KXTRUE, KXTRUE, KXTRUE);
        EXPECT_EQ("7", Shown(dialog, ROT_CENTER));
        const long boxes = (c.click == ROT_SET_CENTER ? ROT_CENTER : ROT_AXIS);
        for (int i = 0; i < 3; ++i) {
            Type(dialog, boxes + i, c.typed[i]);
        }
        NotificationCounter counter;
        counter.Listen(bench.itfc);
        Click(dialog, c.click);
        EXPECT_TRUE(Near(c.axis, bench.itfc.GetRotationAxis())) << c.what;
        EXPECT_TRUE(Near(c.refDir, bench.itfc.ringRefDir)) << c.what;
        EXPECT_TRUE(Near(c.center, bench.itfc.GetRotationCenter())) << c.what;
        EXPECT_EQ(1, counter.calls) << c.what;
    }
}

TEST(RotationDialogTest, BeginEnablesWhatTheInputAllows)
{
    const struct {
        KXBOOL axis, center, mirror;
    } cases[] = {{KXTRUE, KXFALSE, KXFALSE}, {KXFALSE, KXTRUE, KXFALSE}, {KXFALSE, KXFALSE, KXTRUE}};
    for (const auto &c : cases) {
        ManipulatorBench bench;
        WzGui3DRotationDialog &dialog = *bench.itfc.rotationDlg;
        bench.itfc.BeginInputRotation(KxVec3(0, 0, 1), KxVec3(), 0.0, 1.0, c.axis, c.center, c.mirror);
        // The + 0 turns the enumerator into an int; the braced list needs a single type, and
        // ROT_AXIS + 2 is already an int.
        for (long i : {ROT_AXIS + 0, ROT_AXIS + 2, ROT_XAXIS + 0, ROT_ZAXIS + 0, ROT_SET_AXIS + 0}) {
            EXPECT_EQ(c.axis, dialog.GetItem(i)->IsEnabled()) << "item " << i;
        }
        for (long i : {ROT_CENTER + 0, ROT_CENTER + 2, ROT_SET_CENTER + 0}) {
            EXPECT_EQ(c.center, dialog.GetItem(i)->IsEnabled()) << "item " << i;
        }
        EXPECT_EQ(c.mirror, dialog.GetItem(ROT_MIRROR)->IsEnabled());
        EXPECT_EQ(KXTRUE, dialog.GetItem(ROT_90)->IsEnabled());
    }
}

}  // namespace
