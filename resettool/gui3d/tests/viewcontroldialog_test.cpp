/*
 * Presses the buttons of a WzGui3DViewControlDialog panel and checks what they do to the
 * WzGui3DViewControl it steers, and that changes made on the view control show up in the panel.
 * The fixture links canvas, view control and panel in SetUp and takes the panel down again before
 * those two are destroyed. Tests press buttons through ClickEquivalent, then read the camera
 * state, the check marks or the text box. Folding the panel clears its button pointers, so a test
 * must fetch them from the panel again after a fold or unfold. Two tests do without the fixture:
 * one decodes the icons, the other builds panels that have no canvas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gui/wzguicanvas.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "resettool/gui3d/tests/gui3dtest_support.h"
#include "resettool/gui3d/wzgui3dicon.h"
#include "resettool/gui3d/wzgui3dviewcontrol.h"
#include "resettool/gui3d/wzgui3dviewcontroldialog.h"

namespace {


// A canvas that keeps views: it records the panel's Save View and Load View presses.
class ViewKeepingCanvas : public WzGuiCanvas, public WzGui3DViewStore {
public:
    // A null dialog gets an entry of its own, so a plain "save" in the log also proves that the
    // panel passed a real pointer.
    void OnSaveView(const WzGui3DViewControlDialog *dialog) override { log.push_back(dialog == nullptr ? "save null" : "save"); }
    void OnLoadView(WzGui3DViewControlDialog *dialog) override { log.push_back(dialog == nullptr ? "load null" : "load"); }
    std::vector<std::string> log;
};

class ViewControlDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrepareToolCamera(vc);
        vc.AttachCanvas(&canvas);
        dialog = WzGui3DViewControlDialog::Create();
        dialog->Make(&canvas, &vc, KXFALSE);
        canvas.AddDialog(dialog);
    }
    void TearDown() override
    {
        // The panel leaves the canvas before it is deleted, so the canvas is not left holding a
        // pointer to a dead dialog.
        canvas.RemoveDialog(dialog);
        WzGui3DViewControlDialogBase::Delete(dialog);
        // Key state is set by a free function and not on a fixture member, so it is put back to 0
        // for the next test.
        WzSetKeyState(WZKEY_SHIFT, 0);
    }
    void Click(WzGuiButton *button)
    {
        // A fatal assertion in a helper returns from the helper only: a null button is reported
        // and not pressed, but the calling test runs on.
        ASSERT_NE(nullptr, button);
        dialog->ClickEquivalent(button);
    }
    // The items the orientation lock governs, and those of the translation lock.
    std::vector<WzGuiButton *> TurnAndPresetButtons(void) const
    {
        // modeButton[1], the Rotation choice of the single-button radio, is locked together with
        // the turn buttons. The list is built from the current pointers, so call this only while
        // the panel is unfolded.
        std::vector<WzGuiButton *> b = {dialog->rollLeftButton,    dialog->tiltUpButton,   dialog->rollRightButton,  dialog->yawLeftButton,
                                        dialog->straightenButton,  dialog->yawRightButton, dialog->turnLeft90Button, dialog->tiltDownButton,
                                        dialog->turnRight90Button, dialog->modeButton[1]};
        b.insert(b.end(), dialog->presetButton, dialog->presetButton + 6);
        return b;
    }
    std::vector<WzGuiButton *> StepButtons(void) const
    {
        // modeButton[2], the Scroll choice, follows the translation lock just as the four arrows
        // and the centre button do.
        return {dialog->stepUpButton, dialog->stepLeftButton, dialog->centerButton, dialog->stepRightButton, dialog->stepDownButton, dialog->modeButton[2]};
    }

    ViewKeepingCanvas canvas;
    WzGui3DViewControl vc;
    WzGui3DViewControlDialog *dialog = nullptr;
};

TEST(ViewControlDialogIcons, EveryIconDecodesAtItsSize)
{
    struct Case {
        const char *name;
        const WzGui3DIconPng &icon;
        int width;
    };
    const Case cases[] = {
        {"Shift", WzGui3DIcon::Shift, 16},         {"Rotation", WzGui3DIcon::Rotation, 16},   {"Scroll", WzGui3DIcon::Scroll, 16},
        {"RollLeft", WzGui3DIcon::RollLeft, 16},   {"RollRight", WzGui3DIcon::RollRight, 16}, {"Up", WzGui3DIcon::Up, 16},
        {"Down", WzGui3DIcon::Down, 16},           {"Left", WzGui3DIcon::Left, 16},           {"Right", WzGui3DIcon::Right, 16},
        {"Left90", WzGui3DIcon::Left90, 16},       {"Right90", WzGui3DIcon::Right90, 16},     {"AttitudeIndicator", WzGui3DIcon::AttitudeIndicator, 16},
        {"CrossHair", WzGui3DIcon::CrossHair, 16}, {"Lock", WzGui3DIcon::Lock, 16},           {"OrthoPers", WzGui3DIcon::OrthoPers, 40},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KxBitmap bmp;
        // Fatal on purpose: without a decoded bitmap the pixel reads below would mean nothing.
        ASSERT_EQ(KXOK, WzGui3DIcon::Load(bmp, c.icon));
        EXPECT_EQ(c.width, bmp.GetWidth());
        EXPECT_EQ(16, bmp.GetHeight());
        int opaque = 0, clear = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < c.width; ++x) {
                // Four bytes per pixel with alpha last, rows packed without gaps: in a 16 wide
                // icon, x = 2, y = 1 reads byte (16 + 2) * 4 + 3 = 75.
                const unsigned char a = bmp.GetEditableRGBABitmapPointer()[(y * c.width + x) * 4 + 3];
                // Half-transparent edge pixels count in neither sum, so the two need not add up to
                // the icon's area.
                opaque += a == 255 ? 1 : 0;
                clear += a == 0 ? 1 : 0;
            }
        }
        EXPECT_GT(opaque, 10);  // a shape on a transparent ground
        EXPECT_GT(clear, 10);
    }
}

TEST_F(ViewControlDialog, FoldedFormHasTheOpenButtonAloneAndSwitchesBothWays)
{
    ASSERT_NE(nullptr, dialog->closeButton);
    ASSERT_NE(nullptr, dialog->lookAtText);
    Click(dialog->closeButton);
    EXPECT_NE(nullptr, dialog->openButton);
    // The items of the full form must be nulled as well as removed, since other code tells the two
    // forms apart by these pointers.
    EXPECT_EQ(nullptr, dialog->closeButton);
    EXPECT_EQ(nullptr, dialog->lookAtText);
    EXPECT_EQ(nullptr, dialog->modeButton[1]);
    EXPECT_EQ(1, dialog->GetNumItem());
    EXPECT_EQ(KXTRUE, canvas.IsDialogUsed(dialog));
    // The mode queries must still answer while folded, although the radio buttons they concern are
    // gone.
    EXPECT_EQ(KXFALSE, dialog->SingleButtonRotation());
    EXPECT_EQ(KXFALSE, dialog->SingleButtonScroll());
    EXPECT_EQ(KXTRUE, dialog->IsPermanent());
    EXPECT_EQ(WZDIALOG_ARRANGE_TOP_RIGHT, dialog->GetArrangeType());

    Click(dialog->openButton);
    EXPECT_EQ(nullptr, dialog->openButton);
    EXPECT_NE(nullptr, dialog->closeButton);
    EXPECT_EQ(KXTRUE, canvas.IsDialogUsed(dialog));
    // After unfolding, the radio stands on its first choice, which leaves dragging to the view
    // control's own scheme.
    EXPECT_EQ(KXTRUE, dialog->modeButton[0]->GetCheck());
}

TEST(ViewControlDialogForms, WithoutACanvasThePanelIsAlwaysFullAndHasNoCloseButton)
{
    WzGui3DViewControl vc;
    WzGui3DViewControlDialog dialog;
    dialog.Make(nullptr, &vc, KXTRUE);
    EXPECT_EQ(nullptr, dialog.openButton);
    EXPECT_EQ(nullptr, dialog.closeButton);
    EXPECT_NE(nullptr, dialog.lookAtButton);
    EXPECT_NE(nullptr, dialog.lockPicture);
    // A click from no known button must be tolerated; the call only has to return.
    dialog.OnButtonClick(nullptr);

    WzGui3DViewControlDialog unattached;
    unattached.Make(nullptr, nullptr, KXFALSE);
    unattached.ClickEquivalent(unattached.zoomButton);  // no view control: nothing happens
    unattached.Translate(0.1, 0.1);
}

TEST_F(ViewControlDialog, LocksSetOnEitherSideReachTheOtherAndDisableTheirButtons)
{
    vc.SetOrientationLock(KXTRUE);
    EXPECT_EQ(KXTRUE, dialog->rotationLockButton->GetCheck());
    for (WzGuiButton *b : TurnAndPresetButtons()) {
        EXPECT_FALSE(b->IsEnabled());
    }
    // The two locks are independent: an orientation lock leaves the step buttons usable.
    for (WzGuiButton *b : StepButtons()) {
        EXPECT_TRUE(b->IsEnabled());
    }
    // The lock button is already checked from the view control's side, so this press releases the
    // lock.
    Click(dialog->rotationLockButton);
    EXPECT_EQ(KXFALSE, vc.GetOrientationLock());
    for (WzGuiButton *b : TurnAndPresetButtons()) {
        EXPECT_TRUE(b->IsEnabled());
    }

    Click(dialog->scrollLockButton);
    EXPECT_EQ(KXTRUE, vc.GetTranslationLock());
    for (WzGuiButton *b : StepButtons()) {
        EXPECT_FALSE(b->IsEnabled());
    }
    const KxVec3 target = vc.GetViewTarget();
    // Translate is called directly because the step buttons are now disabled: the lock must hold
    // in the move itself, not just in the greyed buttons.
    dialog->Translate(0.1, 0.0);
    EXPECT_TRUE(SameVec(target, vc.GetViewTarget(), 0.0));
    vc.SetTranslationLock(KXFALSE);
    EXPECT_EQ(KXFALSE, dialog->scrollLockButton->GetCheck());
    EXPECT_TRUE(dialog->stepUpButton->IsEnabled());
}

TEST_F(ViewControlDialog, FoldingAndUnfoldingKeepTheLocks)
{
    Click(dialog->rotationLockButton);
    Click(dialog->scrollLockButton);
    Click(dialog->closeButton);
    // One lock changes while folded and the other does not. A panel that restored its old check
    // marks would fail on the first, and one that cleared both would fail on the second.
    vc.SetOrientationLock(KXFALSE);  // changed while folded: the panel hears of it
    Click(dialog->openButton);
    EXPECT_EQ(KXFALSE, vc.GetOrientationLock());
    EXPECT_EQ(KXFALSE, dialog->rotationLockButton->GetCheck());
    EXPECT_EQ(KXTRUE, vc.GetTranslationLock());
    EXPECT_EQ(KXTRUE, dialog->scrollLockButton->GetCheck());
    EXPECT_FALSE(dialog->stepDownButton->IsEnabled());
    EXPECT_TRUE(dialog->yawLeftButton->IsEnabled());
}

TEST_F(ViewControlDialog, TurnAndPresetButtonsSetTheAttitudeAndAskForARedraw)
{
    // Three different non-zero angles, so that a turn about the wrong axis or from the wrong
    // starting attitude shows.
    const KxAtt3 start(0.3, 0.2, 0.1);
    // Takes a plain function pointer, which the lambdas in the table convert to because they
    // capture nothing.
    auto turned = [&start](void (*turn)(KxAtt3 &)) {
        KxAtt3 att = start;
        turn(att);
        return att;
    };
    const KxAtt3 s = vc.GetStraightAttitude();
    // Presets are worked out from the straight attitude and not from start: they must ignore how
    // the camera was turned before the press.
    auto preset = [&s](void (*turn)(KxAtt3 &)) {
        KxAtt3 att = s;
        turn(att);
        return att;
    };
    struct Case {
        const char *what;
        WzGuiButton *button;
        KxAtt3 expected;
    };
    // testPi / 36 is 5 degrees and testPi / 2 a quarter turn. The tilt up button and the Top
    // preset both call for a negative NoseUp, tilt down and Bottom for a positive one.
    const Case cases[] = {
        {"roll left", dialog->rollLeftButton, turned([](KxAtt3 &a) { a.AddB(testPi / 36.0); })},
        {"tilt up", dialog->tiltUpButton, turned([](KxAtt3 &a) { a.NoseUp(-testPi / 36.0); })},
        {"roll right", dialog->rollRightButton, turned([](KxAtt3 &a) { a.AddB(-testPi / 36.0); })},
        {"yaw left", dialog->yawLeftButton, turned([](KxAtt3 &a) { a.YawLeft(testPi / 36.0); })},
        {"straighten", dialog->straightenButton, s},
        {"yaw right", dialog->yawRightButton, turned([](KxAtt3 &a) { a.YawLeft(-testPi / 36.0); })},
        {"quarter left", dialog->turnLeft90Button, turned([](KxAtt3 &a) { a.YawLeft(testPi / 2.0); })},
        {"tilt down", dialog->tiltDownButton, turned([](KxAtt3 &a) { a.NoseUp(testPi / 36.0); })},
        {"quarter right", dialog->turnRight90Button, turned([](KxAtt3 &a) { a.YawLeft(-testPi / 2.0); })},
        {"Front", dialog->presetButton[0], s},
        {"Rear", dialog->presetButton[1], preset([](KxAtt3 &a) { a.YawLeft(testPi); })},
        {"Top", dialog->presetButton[2], preset([](KxAtt3 &a) { a.NoseUp(-testPi / 2.0); })},
        {"Bottom", dialog->presetButton[3], preset([](KxAtt3 &a) { a.NoseUp(testPi / 2.0); })},
        {"Left", dialog->presetButton[4], preset([](KxAtt3 &a) { a.YawLeft(-testPi / 2.0); })},
        {"Right", dialog->presetButton[5], preset([](KxAtt3 &a) { a.YawLeft(testPi / 2.0); })},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts again from the same attitude, otherwise the turns would add up from row
        // to row.
        vc.SetViewAttitude(start);
        // Cleared after the attitude is set, so that a raised flag can only come from the press.
        vc.SetNeedRedraw(KXFALSE);
        Click(c.button);
        EXPECT_TRUE(SameAtt(c.expected, vc.GetViewAttitude()));
        EXPECT_EQ(KXTRUE, vc.NeedRedraw());
        EXPECT_EQ(KXTRUE, canvas.NeedRedraw());
    }
    // The presets are the view control's F1 to F6.
    for (int i = 0; i < 6; ++i) {
        vc.KeyIn(WZKEY_F1 + i, KXFALSE, KXFALSE, KXFALSE);
        const KxAtt3 byKey = vc.GetViewAttitude();
        const int button[6] = {0, 2, 5, 1, 3, 4};  // F1 Front, F2 Top, F3 Right, F4 Rear, F5 Bottom, F6 Left
        // Undoes what the key did; without this the comparison would pass even if the button did
        // nothing.
        vc.SetViewAttitude(start);
        Click(dialog->presetButton[button[i]]);
        EXPECT_TRUE(SameAtt(byKey, vc.GetViewAttitude())) << "F" << i + 1;
    }
}

TEST_F(ViewControlDialog, StepButtonsMoveTheTargetATenthOfTheVisibleHeight)
{
    // The angle from GetFOVY is used as the half angle, from the middle of the view to its edge.
    // With distance 10, a tangent of 0.5 and zoom 1, the visible height is 10 and one step is 1.
    const double visible = 2.0 * vc.GetViewDistance() * tan(vc.GetFOVY()) / vc.GetZoom();
    struct Case {
        const char *what;
        WzGuiButton *button;
        double right, up;  // the target's move in view axes, in visible heights
    };
    // The target moves against the arrow, so the picture moves with it: the up arrow lowers the
    // target by a tenth. In perspective the sideways steps are measured by the visible height too.
    const Case cases[] = {
        {"up arrow", dialog->stepUpButton, 0.0, -0.1},
        {"left arrow", dialog->stepLeftButton, 0.1, 0.0},
        {"right arrow", dialog->stepRightButton, -0.1, 0.0},
        {"down arrow", dialog->stepDownButton, 0.0, 0.1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        vc.SetViewTarget(KxVec3(1.0, 2.0, 3.0));
        vc.SetNeedRedraw(KXFALSE);
        Click(c.button);
        const KxVec3 expected = KxVec3(1.0, 2.0, 3.0) + vc.ViewToWorldOffset(c.right * visible, c.up * visible);
        EXPECT_TRUE(SameVec(expected, vc.GetViewTarget()));
        // Unlike the turn buttons, a step leaves the view control's own redraw flag down.
        EXPECT_EQ(KXFALSE, vc.NeedRedraw());
    }
    // Centre puts the target on the origin, which is why the orthogonal step below can be compared
    // with the bare offset.
    Click(dialog->centerButton);
    EXPECT_TRUE(SameVec(KxVec3(0.0, 0.0, 0.0), vc.GetViewTarget()));

    vc.SetPerspective(KXFALSE);
    double left, right, top, bottom;
    vc.GetOrthogonalRangeWithZoom(left, right, top, bottom);
    // In orthogonal projection a sideways step is a tenth of the visible width: a range from -8 to
    // 8 gives 1.6.
    Click(dialog->stepLeftButton);
    EXPECT_TRUE(SameVec(vc.ViewToWorldOffset(0.1 * (right - left), 0.0), vc.GetViewTarget()));
}

TEST_F(ViewControlDialog, ZoomAndProjectionButtons)
{
    const double distance = vc.GetViewDistance();
    Click(dialog->zoomButton);
    // In perspective the zoom buttons change the distance and not the zoom factor. The comparison
    // allows for rounding, as dividing by 1.1 and multiplying back need not be exact.
    EXPECT_DOUBLE_EQ(distance / 1.1, vc.GetViewDistance());
    Click(dialog->moozButton);
    EXPECT_DOUBLE_EQ(distance, vc.GetViewDistance());
    Click(dialog->orthoPersButton);
    EXPECT_EQ(KXFALSE, vc.GetPerspective());
    Click(dialog->zoomButton);
    // In orthogonal projection the same button multiplies the zoom factor instead, here from 1 to
    // 1.1.
    EXPECT_DOUBLE_EQ(1.1, vc.GetZoom());
    Click(dialog->orthoPersButton);
    EXPECT_EQ(KXTRUE, vc.GetPerspective());
}

TEST_F(ViewControlDialog, LookAtTakesTheTypedPointAndLastViewGoesBack)
{
    vc.SetViewTarget(KxVec3(7.0, 8.0, 9.0));
    vc.SetViewAttitude(KxAtt3(0.4, 0.3, 0.2));
    vc.SetZoom(1.5);
    vc.SetViewDistance(11.0);
    struct Case {
        const char *text;
        KxVec3 target;
    };
    // The rows build on each other, so their order matters. Numbers missing from the text keep the
    // target's present value: "5" changes x alone and leaves 2 and 3 from the row before. A word
    // that is no number still takes a place and counts as 0, so "x 4 5 6" gives 0, 4, 5 and the 6
    // is dropped. Empty text changes nothing.
    const Case cases[] = {
        {"(1, 2, 3)", {1.0, 2.0, 3.0}}, {"5", {5.0, 2.0, 3.0}}, {"\t-1.5  ,(0.25)", {-1.5, 0.25, 3.0}}, {"x 4 5 6", {0.0, 4.0, 5.0}}, {"", {0.0, 4.0, 5.0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        dialog->lookAtText->SetText(c.text);
        Click(dialog->lookAtButton);
        EXPECT_TRUE(SameVec(c.target, vc.GetViewTarget()));
    }

    dialog->lookAtText->SetText("(1, 2, 3)");
    vc.SetViewTarget(KxVec3(7.0, 8.0, 9.0));
    Click(dialog->lookAtButton);
    // Attitude, zoom and distance change after the last Look At press, so Last View has to bring
    // back the whole view and not just the target.
    vc.SetViewAttitude(KxAtt3(1.0, 1.0, 1.0));
    vc.SetZoom(3.0);
    vc.SetViewDistance(2.0);
    Click(dialog->lastViewButton);
    EXPECT_TRUE(SameVec(KxVec3(7.0, 8.0, 9.0), vc.GetViewTarget()));
    EXPECT_TRUE(SameAtt(KxAtt3(0.4, 0.3, 0.2), vc.GetViewAttitude()));
    EXPECT_EQ(1.5, vc.GetZoom());
    EXPECT_EQ(11.0, vc.GetViewDistance());
    EXPECT_EQ("7.000, 8.000, 9.000", std::string(dialog->lookAtText->GetString().Txt()));
}

TEST_F(ViewControlDialog, EveryScrollShowsTheNewTargetInTheTextBox)
{
    vc.SetViewTarget(KxVec3(0.5, -0.25, 1.0 / 3.0));
    EXPECT_EQ("0.500, -0.250, 0.333", std::string(dialog->lookAtText->GetString().Txt()));
    vc.Scroll(10.0, 0.0);
    KxString shown;
    // The scrolled target is not worked out by hand; the text is compared with the view control's
    // own target, printed with the same three decimals.
    shown.Printf("%.3lf, %.3lf, %.3lf", vc.GetViewTarget().x, vc.GetViewTarget().y, vc.GetViewTarget().z);
    EXPECT_STREQ(shown.Txt(), dialog->lookAtText->GetString().Txt());
}

TEST_F(ViewControlDialog, SingleButtonRadioChoosesWhatAPlainLeftDragDoes)
{
    struct Case {
        const char *what;
        int mode;
        bool turns, scrolls;
    };
    const Case cases[] = {
        {"-: the view control's own scheme", 0, false, false},
        {"Rotation", 1, true, false},
        {"Scroll", 2, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Click(dialog->modeButton[c.mode]);
        EXPECT_EQ(c.mode == 1 ? KXTRUE : KXFALSE, dialog->SingleButtonRotation());
        EXPECT_EQ(c.mode == 2 ? KXTRUE : KXFALSE, dialog->SingleButtonScroll());
        EXPECT_EQ(KXFALSE, dialog->SingleButtonZoom());
        const KxVec3 target = vc.GetViewTarget();
        const double heading = vc.GetViewAttitude().h();
        vc.SetMouseState(KXTRUE, KXFALSE, KXFALSE, 100, 100);
        // The press at 100 only begins the drag; this move of 40 pixels to the right is what may
        // turn or scroll. The release after it lets the next row start a fresh drag.
        vc.SetMouseState(KXTRUE, KXFALSE, KXFALSE, 140, 100);
        vc.SetMouseState(KXFALSE, KXFALSE, KXFALSE, 140, 100);
        EXPECT_EQ(c.scrolls, (vc.GetViewTarget() - target).GetLength() > 0.0);
        // A sideways drag that turns must change the heading, and in the other modes the heading
        // must stay exactly equal.
        EXPECT_EQ(c.turns, vc.GetViewAttitude().h() != heading);
    }
}

TEST_F(ViewControlDialog, SaveAndLoadViewAskTheCanvasThatKeepsViews)
{
    Click(dialog->saveViewButton);
    Click(dialog->loadViewButton);
    // Pressed between the two checks to show that this button asks nothing of the view store: the
    // log must still hold two entries.
    Click(dialog->lookAtCutBufferButton);
    EXPECT_EQ(std::vector<std::string>({"save", "load"}), canvas.log);

    WzGuiCanvas plain;
    WzGui3DViewControlDialog other;
    // This second panel is made on the fixture's view control, so the two panels share it until
    // the fixture's is attached again below.
    other.Make(&plain, &vc, KXFALSE);
    plain.AddDialog(&other);
    other.ClickEquivalent(other.saveViewButton);  // a canvas that keeps no views: nothing happens
    other.ClickEquivalent(other.loadViewButton);
    plain.RemoveDialog(&other);
    // Points the view control back at the fixture's panel before the local one goes out of scope.
    vc.AttachViewControlDialog(dialog);
    // Still the two earlier entries: the presses on the second panel did not reach the fixture's
    // canvas.
    EXPECT_EQ(2u, canvas.log.size());
}

}  // namespace
