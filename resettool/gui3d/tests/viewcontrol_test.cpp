#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gui/wzguicanvas.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "resettool/gui3d/tests/gui3dtest_support.h"
#include "resettool/gui3d/wzgui3dviewcontrol.h"
#include "resettool/gui3d/wzgui3dviewcontroldialogbase.h"

namespace {

// A dialog that answers the single-button questions as told and records what the view
// control tells it.
class RecordingDialog : public WzGui3DViewControlDialogBase {
public:
    KXBOOL SingleButtonRotation(void) const override { return rotation; }
    KXBOOL SingleButtonScroll(void) const override { return scroll; }
    KXBOOL SingleButtonZoom(void) const override { return KXFALSE; }
    void SetOrientationLock(KXBOOL lock) override { orientationCalls.push_back(lock); }
    void SetTranslationLock(KXBOOL lock) override { translationCalls.push_back(lock); }
    void UpdateViewTarget(const KxVec3 &target) override { targets.push_back(target); }

    KXBOOL rotation = KXFALSE, scroll = KXFALSE;
    std::vector<KXBOOL> orientationCalls, translationCalls;
    std::vector<KxVec3> targets;
};

// What a mouse event may have done to the camera.
struct Moved {
    bool target, attitude, distance;
};

struct Snapshot {
    KxVec3 target;
    KxAtt3 attitude;
    double distance;

    explicit Snapshot(const WzGui3DViewControl &vc) : target(vc.GetViewTarget()), attitude(vc.GetViewAttitude()), distance(vc.GetViewDistance()) {}
    Moved Against(const WzGui3DViewControl &vc) const
    {
        const KxAtt3 &att = vc.GetViewAttitude();
        return {(vc.GetViewTarget() - target).GetLength() > 1e-12, att.h() != attitude.h() || att.p() != attitude.p() || att.b() != attitude.b(),
                vc.GetViewDistance() != distance};
    }
};

// One mouse event and what it must do.
struct Event {
    const char *what;
    bool shift;
    KXBOOL lb, mb, rb;
    int x, y;
    KXBOOL consumed;
    Moved moved;
};

const Moved none = {false, false, false}, scrolled = {true, false, false}, turned = {false, true, false}, zoomed = {false, false, true};

class ViewControl : public ::testing::Test {
protected:
    void SetUp() override { PrepareToolCamera(vc); }
    void TearDown() override { WzSetKeyState(WZKEY_SHIFT, 0); }

    void Play(const std::vector<Event> &events)
    {
        for (const Event &e : events) {
            SCOPED_TRACE(e.what);
            WzSetKeyState(WZKEY_SHIFT, e.shift ? 1 : 0);
            const Snapshot before(vc);
            EXPECT_EQ(e.consumed, vc.SetMouseState(e.lb, e.mb, e.rb, e.x, e.y));
            const Moved m = before.Against(vc);
            EXPECT_EQ(e.moved.target, m.target);
            EXPECT_EQ(e.moved.attitude, m.attitude);
            EXPECT_EQ(e.moved.distance, m.distance);
        }
    }
    // The target's move in view axes.
    KxVec3 ViewOffset(const KxVec3 &before) const
    {
        const double *m = vc.GetViewMatrix().GetArray();
        const KxVec3 d = vc.GetViewTarget() - before;
        return KxVec3(m[0] * d.x + m[1] * d.y + m[2] * d.z, m[4] * d.x + m[5] * d.y + m[6] * d.z, m[8] * d.x + m[9] * d.y + m[10] * d.z);
    }
    double PixelAtTarget(void) const { return 2.0 * vc.GetViewDistance() * tan(vc.GetFOVY()) / (480.0 * vc.GetZoom()); }

    WzGui3DViewControl vc;
};

TEST_F(ViewControl, StandardSchemeNeedsShiftAndActsFromTheSecondEvent)
{
    const KXBOOL T = KXTRUE, F = KXFALSE;
    Play({
        {"left press without Shift", false, T, F, F, 100, 100, F, none},
        {"left drag without Shift", false, T, F, F, 120, 110, F, none},
        {"left release", false, F, F, F, 120, 110, F, none},
        {"Shift, left press", true, T, F, F, 100, 100, T, none},
        {"Shift, left drag scrolls", true, T, F, F, 110, 105, T, scrolled},
        {"Shift released mid-drag ends the drag", false, T, F, F, 120, 110, F, none},
        {"Shift again with the button held acts at once", true, T, F, F, 130, 115, T, scrolled},
        {"release", true, F, F, F, 130, 115, F, none},
        {"Shift, right press", true, F, F, T, 100, 100, T, none},
        {"Shift, right drag rotates", true, F, F, T, 110, 100, T, turned},
        {"Shift, both buttons zoom", true, T, F, T, 110, 90, T, zoomed},
        {"release both", true, F, F, F, 110, 90, F, none},
        {"middle button means nothing here", true, F, T, F, 100, 100, F, none},
        {"middle drag", true, F, T, F, 120, 120, F, none},
    });
}

TEST_F(ViewControl, MiddleButtonSchemeStepsScrollRotateZoomWithEachLeftPress)
{
    vc.SetViewControlMode(WzGui3DViewControl::VIEWCONTROL_MIDDLEBUTTON);
    const KXBOOL T = KXTRUE, F = KXFALSE;
    Play({
        {"middle press", false, F, T, F, 100, 100, T, none},
        {"middle drag scrolls", false, F, T, F, 110, 110, T, scrolled},
        {"left press steps to rotation", false, T, T, F, 120, 110, T, turned},
        {"left release keeps rotation", false, F, T, F, 130, 110, T, turned},
        {"left press steps to zoom", false, T, T, F, 130, 100, T, zoomed},
        {"left release", false, F, T, F, 130, 100, T, none},
        {"left press steps back to scrolling", false, T, T, F, 140, 100, T, scrolled},
        {"middle release ends the drag", false, T, F, F, 150, 100, F, none},
        {"left alone does nothing", false, T, F, F, 160, 110, F, none},
        {"Shift and left does nothing either", true, T, F, F, 170, 120, F, none},
    });
}

TEST_F(ViewControl, SingleButtonModesPassThePressAndConsumeWhatFollowsAMovingDrag)
{
    RecordingDialog dialog;
    vc.AttachViewControlDialog(&dialog);
    const KXBOOL T = KXTRUE, F = KXFALSE;
    {
        SCOPED_TRACE("rotation");
        dialog.rotation = KXTRUE;
        Play({
            {"press is passed on", false, T, F, F, 100, 100, F, none},
            {"drag rotates", false, T, F, F, 110, 100, T, turned},
            {"release after a drag is consumed", false, F, F, F, 110, 100, T, none},
            {"so is a later move with the button up", false, F, F, F, 200, 200, T, none},
            {"the next press clears the flag", false, T, F, F, 200, 200, F, none},
            {"a drag without movement", false, T, F, F, 200, 200, T, none},
            {"release after a click is not consumed", false, F, F, F, 200, 200, F, none},
        });
    }
    {
        SCOPED_TRACE("scroll");
        dialog.rotation = KXFALSE;
        dialog.scroll = KXTRUE;
        Play({
            {"press is passed on", false, T, F, F, 100, 100, F, none},
            {"drag scrolls", false, T, F, F, 110, 100, T, scrolled},
            {"release", false, F, F, F, 110, 100, T, none},
        });
    }
    {
        SCOPED_TRACE("neither: the standard scheme");
        dialog.scroll = KXFALSE;
        Play({
            {"press", false, T, F, F, 100, 100, F, none},
            {"drag", false, T, F, F, 120, 100, F, none},
        });
    }
}

TEST_F(ViewControl, LocksRefuseMouseChangesButStillAskForARedraw)
{
    WzGuiCanvas canvas;
    vc.AttachCanvas(&canvas);
    vc.SetOrientationLock(KXTRUE);
    vc.SetTranslationLock(KXTRUE);
    const KXBOOL T = KXTRUE, F = KXFALSE;
    Play({
        {"Shift, right press", true, F, F, T, 100, 100, T, none},
        {"rotation refused", true, F, F, T, 150, 120, T, none},
        {"release", true, F, F, F, 150, 120, F, none},
        {"Shift, left press", true, T, F, F, 100, 100, T, none},
        {"scroll refused", true, T, F, F, 150, 120, T, none},
        {"zoom is not locked", true, T, F, T, 150, 100, T, zoomed},
    });
    vc.SetNeedRedraw(KXFALSE);
    canvas.SetNeedRedraw(KXFALSE);
    WzSetKeyState(WZKEY_SHIFT, 1);
    vc.SetMouseState(KXFALSE, KXFALSE, KXTRUE, 10, 10);
    vc.SetMouseState(KXFALSE, KXFALSE, KXTRUE, 20, 10);
    EXPECT_EQ(KXTRUE, vc.NeedRedraw());
    EXPECT_EQ(KXTRUE, canvas.NeedRedraw());

    const KxVec3 target = vc.GetViewTarget();
    EXPECT_EQ(KXTRUE, vc.KeyIn(WZKEY_F2, KXFALSE, KXFALSE, KXFALSE));
    const KxAtt3 top = vc.MakePresetAttitude(WzGui3DViewControl::PRESET_TOP);
    EXPECT_EQ(top.p(), vc.GetViewAttitude().p());
    EXPECT_EQ(KXTRUE, vc.KeyIn(WZKEY_RIGHT, KXFALSE, KXFALSE, KXTRUE));
    EXPECT_GT((vc.GetViewTarget() - target).GetLength(), 0.0);
}

TEST_F(ViewControl, LockChangesReachTheDialogOnlyWhenTheyChange)
{
    RecordingDialog dialog;
    vc.AttachViewControlDialog(&dialog);
    vc.SetOrientationLock(KXFALSE);
    vc.SetOrientationLock(KXTRUE);
    vc.SetOrientationLock(KXTRUE);
    vc.SetTranslationLock(KXTRUE);
    vc.SetTranslationLock(KXFALSE);
    EXPECT_EQ(std::vector<KXBOOL>({KXTRUE}), dialog.orientationCalls);
    EXPECT_EQ(std::vector<KXBOOL>({KXTRUE, KXFALSE}), dialog.translationCalls);
    EXPECT_EQ(KXTRUE, vc.GetOrientationLock());
    EXPECT_EQ(KXFALSE, vc.GetTranslationLock());
}

TEST_F(ViewControl, AltAndAnArrowScrollATenthOfTheWindowToTheViewsSide)
{
    RecordingDialog dialog;
    vc.AttachViewControlDialog(&dialog);
    struct Case {
        int key;
        KXBOOL shift, ctrl, alt;
        double rightPixels, upPixels;
    };
    const Case cases[] = {
        {WZKEY_RIGHT, KXFALSE, KXFALSE, KXTRUE, 48.0, 0.0},
        {WZKEY_LEFT, KXFALSE, KXFALSE, KXTRUE, -48.0, 0.0},
        {WZKEY_UP, KXTRUE, KXTRUE, KXFALSE, 0.0, 48.0},
        {WZKEY_DOWN, KXTRUE, KXTRUE, KXTRUE, 0.0, -48.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key);
        const KxVec3 before = vc.GetViewTarget();
        dialog.targets.clear();
        ASSERT_EQ(KXTRUE, vc.KeyIn(c.key, c.shift, c.ctrl, c.alt));
        const KxVec3 offset = ViewOffset(before);
        EXPECT_NEAR(c.rightPixels * PixelAtTarget(), offset.x, 1e-12);
        EXPECT_NEAR(c.upPixels * PixelAtTarget(), offset.y, 1e-12);
        EXPECT_NEAR(0.0, offset.z, 1e-12);
        ASSERT_EQ(1u, dialog.targets.size());
        EXPECT_EQ(0.0, (dialog.targets[0] - vc.GetViewTarget()).GetLength());
    }
}

TEST_F(ViewControl, KeysTakeTheirBindingsOnly)
{
    struct Case {
        const char *what;
        int key;
        KXBOOL shift, ctrl, alt;
        KXBOOL taken;
        double distanceFactor;  // distance after ÷ before
    };
    const Case cases[] = {
        {"F7 zooms in", WZKEY_F7, KXFALSE, KXFALSE, KXFALSE, KXTRUE, 1.0 / 1.1},
        {"F8 zooms out", WZKEY_F8, KXFALSE, KXFALSE, KXFALSE, KXTRUE, 1.1},
        {"wheel up", WZKEY_WHEELUP, KXFALSE, KXFALSE, KXFALSE, KXTRUE, 1.0 / 1.05},
        {"wheel down", WZKEY_WHEELDOWN, KXFALSE, KXFALSE, KXFALSE, KXTRUE, 1.05},
        {"arrow alone", WZKEY_RIGHT, KXFALSE, KXFALSE, KXFALSE, KXFALSE, 1.0},
        {"arrow with Shift alone", WZKEY_UP, KXTRUE, KXFALSE, KXFALSE, KXFALSE, 1.0},
        {"arrow with Ctrl alone", WZKEY_UP, KXFALSE, KXTRUE, KXFALSE, KXFALSE, 1.0},
        {"F9", WZKEY_F9, KXFALSE, KXFALSE, KXFALSE, KXFALSE, 1.0},
        {"a letter with Alt", WZKEY_A, KXFALSE, KXFALSE, KXTRUE, KXFALSE, 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        vc.SetNeedRedraw(KXFALSE);
        const Snapshot before(vc);
        EXPECT_EQ(c.taken, vc.KeyIn(c.key, c.shift, c.ctrl, c.alt));
        EXPECT_DOUBLE_EQ(before.distance * c.distanceFactor, vc.GetViewDistance());
        EXPECT_EQ(c.taken, vc.NeedRedraw());
        if (c.taken != KXTRUE) {
            EXPECT_FALSE(before.Against(vc).target);
            EXPECT_FALSE(before.Against(vc).attitude);
        }
    }

    const WzGui3DViewControl::PRESETVIEW presets[6] = {WzGui3DViewControl::PRESET_FRONT, WzGui3DViewControl::PRESET_TOP,    WzGui3DViewControl::PRESET_RIGHT,
                                                       WzGui3DViewControl::PRESET_REAR,  WzGui3DViewControl::PRESET_BOTTOM, WzGui3DViewControl::PRESET_LEFT};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(testing::Message() << "F" << i + 1);
        vc.SetViewAttitude(KxAtt3(0.3, 0.2, 0.1));
        EXPECT_EQ(KXTRUE, vc.KeyIn(WZKEY_F1 + i, KXFALSE, KXFALSE, KXFALSE));
        const KxAtt3 want = vc.MakePresetAttitude(presets[i]);
        EXPECT_EQ(want.h(), vc.GetViewAttitude().h());
        EXPECT_EQ(want.p(), vc.GetViewAttitude().p());
        EXPECT_EQ(want.b(), vc.GetViewAttitude().b());
    }
    vc.SetF3ViewAttitude(KxAtt3(1.0, 0.5, 0.25));
    vc.KeyIn(WZKEY_F3, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_EQ(0.5, vc.GetViewAttitude().p());
}

// The presets look at the target from the front, top, right, rear, bottom and left.
TEST_F(ViewControl, PresetsLookAlongTheSixAxes)
{
    const KxVec3 front = vc.GetStraightAttitude().GetForwardVector();
    const KxVec3 up = vc.GetStraightAttitude().GetUpVector();
    struct Case {
        WzGui3DViewControl::PRESETVIEW preset;
        KxVec3 forward;
    };
    const Case cases[] = {
        {WzGui3DViewControl::PRESET_FRONT, front},
        {WzGui3DViewControl::PRESET_REAR, -front},
        {WzGui3DViewControl::PRESET_TOP, -up},
        {WzGui3DViewControl::PRESET_BOTTOM, up},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.preset);
        EXPECT_NEAR(0.0, (vc.MakePresetAttitude(c.preset).GetForwardVector() - c.forward).GetLength(), 1e-12);
    }
    const KxVec3 right = vc.MakePresetAttitude(WzGui3DViewControl::PRESET_RIGHT).GetForwardVector();
    const KxVec3 left = vc.MakePresetAttitude(WzGui3DViewControl::PRESET_LEFT).GetForwardVector();
    EXPECT_NEAR(0.0, (right + left).GetLength(), 1e-12);
    EXPECT_NEAR(0.0, right * front, 1e-12);
    EXPECT_NEAR(0.0, right * up, 1e-12);
}

TEST_F(ViewControl, ZoomDragDoublesPerFifthOfTheWindowUpwardAndIgnoresAFactorOfZero)
{
    vc.SetMouseState(KXFALSE, KXFALSE, KXFALSE, 0, 0);
    const double distance = vc.GetViewDistance();
    vc.SetViewControlMode(WzGui3DViewControl::VIEWCONTROL_MIDDLEBUTTON);
    vc.SetMouseState(KXFALSE, KXTRUE, KXFALSE, 100, 200);
    vc.SetMouseState(KXTRUE, KXTRUE, KXFALSE, 100, 200);  // rotation
    vc.SetMouseState(KXFALSE, KXTRUE, KXFALSE, 100, 200);
    vc.SetMouseState(KXTRUE, KXTRUE, KXFALSE, 100, 200);  // zoom
    ASSERT_DOUBLE_EQ(distance, vc.GetViewDistance());
    vc.SetMouseState(KXTRUE, KXTRUE, KXFALSE, 100, 200 + 96);  // a fifth of 480 downward: factor 0
    EXPECT_DOUBLE_EQ(distance, vc.GetViewDistance());
    vc.SetMouseState(KXTRUE, KXTRUE, KXFALSE, 100, 200);  // a fifth upward: factor 2
    EXPECT_DOUBLE_EQ(distance / 2.0, vc.GetViewDistance());

    vc.SetPerspective(KXFALSE);
    vc.ZoomByDragging(0, 0, 0, 96);
    EXPECT_DOUBLE_EQ(2.0, vc.GetZoom());
    for (int i = 0; i < 20; ++i) {
        vc.ZoomByDragging(0, 48, 0, 0);  // factor 0.5
    }
    EXPECT_EQ(0.005, vc.GetZoom());
}

TEST_F(ViewControl, RotationByDraggingTurnsSevenRadiansPerWindow)
{
    KxViewPoint expected;
    expected.SetViewAttitude(vc.GetViewAttitude());
    expected.RotateView(-7.0 * 64.0 / 640.0, -7.0 * -24.0 / 480.0);
    vc.RotateByDragging(164, 76, 100, 100);
    EXPECT_DOUBLE_EQ(expected.GetViewAttitude().h(), vc.GetViewAttitude().h());
    EXPECT_DOUBLE_EQ(expected.GetViewAttitude().p(), vc.GetViewAttitude().p());
    EXPECT_DOUBLE_EQ(expected.GetViewAttitude().b(), vc.GetViewAttitude().b());
    EXPECT_EQ(KXFALSE, vc.NeedRedraw());
}

TEST_F(ViewControl, OrthographicScrollTakesThePixelSizeOfTheZoomedRange)
{
    vc.SetPerspective(KXFALSE);
    vc.SetZoom(2.0);
    double left, right, top, bottom;
    vc.GetOrthogonalRangeWithZoom(left, right, top, bottom);
    const KxVec3 before = vc.GetViewTarget();
    vc.Scroll(10.0, -20.0);
    const KxVec3 offset = ViewOffset(before);
    EXPECT_NEAR(10.0 * (right - left) / 640.0, offset.x, 1e-12);
    EXPECT_NEAR(-20.0 * (top - bottom) / 480.0, offset.y, 1e-12);
    EXPECT_EQ(KXTRUE, vc.NeedRedraw());
}

TEST_F(ViewControl, TwoTouchesZoomPastFivePercentAndScrollPastTenPixels)
{
    vc.SetPerspective(KXFALSE);
    auto touches = [this](int x0, int x1, int y) {
        const WzVec2i t[2] = {{x0, y}, {x1, y}};
        return vc.SetTouchState(2, t);
    };
    EXPECT_EQ(KXFALSE, touches(300, 400, 240));  // the first state only becomes the reference
    EXPECT_EQ(KXFALSE, touches(298, 402, 240));  // 104 apart: ratio 1.04
    EXPECT_EQ(1.0, vc.GetZoom());
    EXPECT_EQ(KXTRUE, touches(297, 403, 240));  // 106 apart: ratio 1.06
    EXPECT_DOUBLE_EQ(1.06, vc.GetZoom());
    EXPECT_EQ(KXFALSE, touches(295, 405, 240));  // 110 against 106: below 1.05
    EXPECT_DOUBLE_EQ(1.06, vc.GetZoom());

    const KxVec3 before = vc.GetViewTarget();
    EXPECT_EQ(KXFALSE, touches(302, 412, 240));  // midpoint 7 pixels on
    EXPECT_EQ(0.0, (vc.GetViewTarget() - before).GetLength());
    EXPECT_EQ(KXTRUE, touches(308, 414, 240));  // 11 pixels from the accepted state
    EXPECT_GT((vc.GetViewTarget() - before).GetLength(), 0.0);

    vc.SetTranslationLock(KXTRUE);
    const KxVec3 locked = vc.GetViewTarget();
    EXPECT_EQ(KXFALSE, touches(350, 456, 300));
    EXPECT_EQ(0.0, (vc.GetViewTarget() - locked).GetLength());

    const WzVec2i one[1] = {{10, 10}};
    EXPECT_EQ(KXFALSE, vc.SetTouchState(1, one));
    EXPECT_EQ(KXFALSE, vc.SetTouchState(0, one));
}

TEST_F(ViewControl, ThreeTouchTwistsAccumulateUntilTheyPassOneDegree)
{
    auto twist = [this](double degrees) {
        const double a = degrees * testPi / 180.0;
        WzVec2i t[3];
        const double radius[3] = {1000.0, 1000.0, 1500.0};  // the third, farthest out, is the one measured
        for (int i = 0; i < 3; ++i) {
            const double angle = a + i * 2.0 * testPi / 3.0;
            t[i] = {(int)std::lround(320.0 + radius[i] * cos(angle)), (int)std::lround(240.0 + radius[i] * sin(angle))};
        }
        return vc.SetTouchState(3, t);
    };
    EXPECT_EQ(KXFALSE, twist(0.0));
    const double bank = vc.GetViewAttitude().b();
    EXPECT_EQ(KXFALSE, twist(0.5));
    EXPECT_EQ(bank, vc.GetViewAttitude().b());
    EXPECT_EQ(KXTRUE, twist(1.2));
    EXPECT_NEAR(bank + 1.2 * testPi / 180.0, vc.GetViewAttitude().b(), 0.05 * testPi / 180.0);

    vc.SetOrientationLock(KXTRUE);
    const double lockedBank = vc.GetViewAttitude().b();
    EXPECT_EQ(KXFALSE, twist(10.0));
    EXPECT_EQ(lockedBank, vc.GetViewAttitude().b());
}

TEST_F(ViewControl, ThreeTouchesMovedTogetherRotateTheView)
{
    const WzVec2i start[3] = {{100, 100}, {200, 100}, {150, 200}};
    const WzVec2i moved[3] = {{130, 100}, {230, 100}, {180, 200}};
    EXPECT_EQ(KXFALSE, vc.SetTouchState(3, start));
    KxViewPoint expected;
    expected.SetViewAttitude(vc.GetViewAttitude());
    expected.RotateView(7.0 * -30.0 / 640.0, 0.0);
    EXPECT_EQ(KXTRUE, vc.SetTouchState(3, moved));
    EXPECT_DOUBLE_EQ(expected.GetViewAttitude().h(), vc.GetViewAttitude().h());
    EXPECT_DOUBLE_EQ(expected.GetViewAttitude().p(), vc.GetViewAttitude().p());
}

TEST_F(ViewControl, MatchTouchOrdersNewTouchesAfterThePreviousOnes)
{
    const WzVec2i first[2] = {{100, 100}, {300, 100}};
    vc.SetTouchState(2, first);
    const WzVec2i swapped[2] = {{302, 101}, {99, 100}};
    const KxArray<KxVec2> matched = vc.MatchTouch(2, swapped);
    ASSERT_EQ(2, matched.GetN());
    EXPECT_EQ(99.0, matched[0].x);
    EXPECT_EQ(302.0, matched[1].x);

    WzGui3DViewControl fresh;
    const KxArray<KxVec2> kept = fresh.MatchTouch(2, swapped);
    ASSERT_EQ(2, kept.GetN());
    EXPECT_EQ(302.0, kept[0].x);
    EXPECT_EQ(99.0, kept[1].x);
}

TEST_F(ViewControl, InitializeResetsLocksAttachmentsAndPresets)
{
    RecordingDialog dialog;
    WzGuiCanvas canvas;
    vc.AttachViewControlDialog(&dialog);
    vc.AttachCanvas(&canvas);
    vc.SetOrientationLock(KXTRUE);
    vc.SetViewControlMode(WzGui3DViewControl::VIEWCONTROL_MIDDLEBUTTON);
    vc.SetStraightAttitude(KxAtt3(0.5, 0.0, 0.0));
    ASSERT_EQ(KXOK, vc.Initialize());
    EXPECT_EQ(KXFALSE, vc.GetOrientationLock());
    EXPECT_EQ(WzGui3DViewControl::VIEWCONTROL_STANDARD, vc.GetViewControlMode());
    vc.KeyIn(WZKEY_F1, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_EQ(0.5, vc.GetViewAttitude().h());
    canvas.SetNeedRedraw(KXFALSE);
    dialog.targets.clear();
    vc.Scroll(5.0, 5.0);
    EXPECT_EQ(KXFALSE, canvas.NeedRedraw());
    EXPECT_TRUE(dialog.targets.empty());
}

}  // namespace
