// The joystick-centring screen drawn in a window: its first frame against a reference
// picture, the throttle model following the THROTTLEUP key, and the screen without the pedal
// model's file.
#include "platform/tests/x11_support.h"

#include <sys/stat.h>

#include <string>

#include "app/wzcontrolassignment.h"
#include "app/wzflightcontrol.h"
#include "base/kxcolor.h"
#include "base/tests/kxrecordingoutput.h"
#include "image/kxbitmap.h"
#include "os/tests/ostest_support.h"
#include "platform/tests/joystick_support.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "render/tests/render_support.h"
#include "render/wzfontrenderer.h"
#include "render/wzopengl.h"
#include "sim/wzcenterjoystick.h"

namespace {

const char *const joystickTitle = "Joystick centring screen test";
const int width = 640, height = 270;
const int tolerance = 8;  // per channel: llvmpipe's rounding of the lit models

// Where the models stand on the screen (pixels from the bottom left), from the placement of
// the screen: the stick right of the centre, the throttle left of it, the pedals below.
struct Region {
    int x, y, w, h;
};
const Region stickRegion{420, 110, 100, 100};
const Region throttleRegion{120, 110, 100, 100};
const Region pedalRegion{250, 0, 140, 50};

KxBitmap ShownPixels(const Region &r)
{
    return ReadDrawnPixels(r.x, r.y, r.w, r.h);
}

int CountNotBlue(const KxBitmap &bitmap)
{
    int count = 0;
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        for (int x = 0; x < bitmap.GetWidth(); ++x) {
            const unsigned char *p = bitmap.GetRGBAPixelPointer(x, y);
            count += (p[0] > 40 || p[1] > 40 || p[2] < 200) ? 1 : 0;
        }
    }
    return count;
}

bool SamePixels(const KxBitmap &a, const KxBitmap &b)
{
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            for (int c = 0; c < 4; ++c) {
                if (std::abs(a.GetRGBAPixelPointer(x, y)[c] - b.GetRGBAPixelPointer(x, y)[c]) > tolerance) {
                    return false;
                }
            }
        }
    }
    return true;
}

// The screen on the standard assignment with a pipe-fed joystick of four axes resting in
// their centres (the throttle axis then reads a quarter), its models loaded from the program
// directory given (the models are loaded again for each test).
class CenterJoystickX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        OpenTestWindow(joystickTitle);
        KxRecordingOutput quiet;
        WzInitializeOpenGL();
        WzSetFont("", 16);
    }
    static void TearDownTestSuite()
    {
        WzFlightControl::FreeJoystickPolygonModel();
        WzUninitializeOpenGL();
        WzCloseWindow();
    }
    void SetUp() override
    {
        while (WzInkey() != 0) {
        }
        joystick.Device(0).InitialAxes(4);
        joystick.Device(0).InitialButtons(4);
        KxRecordingOutput quiet;
        ASSERT_EQ(WzGetNumKxJoyReader(), 1);
        ctl.SetDefault(0);
        ctl.BuildMapping();
        step.Initialize(fc, ctl, 0);
    }
    void TearDown() override { WzFlightControl::FreeJoystickPolygonModel(); }

    // Runs the first step (the screen then waits for the go) in dir and draws its frame.
    void ShowFirstFrame(const std::string &dir)
    {
        KxTestCwdGuard cwd;
        ASSERT_EQ(0, chdir(dir.c_str()));
        WzFlightControl::FreeJoystickPolygonModel();
        step.RunOneStep();
        ASSERT_EQ(step.GetState(), WzCenterJoystick::STATE_WAITGO);
        step.DrawScreen();
    }

    KxTestDir home;
    KxTestEnv homeEnv{"HOME", home.Path().c_str()};
    WzTestJoystickSet joystick{1};
    WzControlAssignment ctl;
    WzFlightControl fc;
    WzCenterJoystick step;
};

TEST_F(CenterJoystickX11Test, TheFirstFrameShowsTheModelsAndTheText)
{
    ShowFirstFrame(KX_SOURCE_DIR "/runtime");
    EXPECT_TRUE(MatchesReferenceIn(ShownPixels(Region{0, 0, width, height}), KX_TEST_DATA_DIR, "centerjoystick_first", tolerance));
    for (const Region &r : {stickRegion, throttleRegion, pedalRegion}) {
        EXPECT_GT(CountNotBlue(ShownPixels(r)), 100) << "a model at " << r.x << ", " << r.y;
    }
}

TEST_F(CenterJoystickX11Test, TheThrottleModelFollowsTheThrottleKey)
{
    ShowFirstFrame(KX_SOURCE_DIR "/runtime");
    const KxBitmap throttleBefore = ShownPixels(throttleRegion), stickBefore = ShownPixels(stickRegion);
    for (int i = 0; i < 20; ++i) {
        WzPushKey(WZKEY_Q);  // THROTTLEUP
    }
    step.RunOneStep();
    ASSERT_EQ(fc.ctlThrottle, 1.0);
    step.DrawScreen();
    EXPECT_FALSE(SamePixels(ShownPixels(throttleRegion), throttleBefore)) << "the lever moved";
    EXPECT_TRUE(SamePixels(ShownPixels(stickRegion), stickBefore)) << "the stick stayed";
}

TEST_F(CenterJoystickX11Test, WithoutThePedalFileThePedalsAreNotDrawn)
{
    KxTestDir programDir;
    ASSERT_EQ(0, mkdir(programDir.Join("misc").c_str(), 0755));
    for (const char *name : {"stick.dnm", "throttle.dnm"}) {
        KxTestWriteFile(programDir.Join(std::string("misc/") + name), KxTestReadFile(std::string(KX_SOURCE_DIR "/runtime/misc/") + name));
    }
    ShowFirstFrame(programDir.Path());
    EXPECT_GT(CountNotBlue(ShownPixels(stickRegion)), 100);
    EXPECT_GT(CountNotBlue(ShownPixels(throttleRegion)), 100);
    EXPECT_EQ(CountNotBlue(ShownPixels(pedalRegion)), 0);
}

// The flight control's blocking form: no screen without a maker; with one, it ends at the
// Esc key, and at its time limit when nothing is pressed.
TEST_F(CenterJoystickX11Test, TheBlockingFormEndsAtEscAndAtItsTimeLimit)
{
    KxTestCwdGuard cwd;
    ASSERT_EQ(0, chdir(KX_SOURCE_DIR "/runtime"));
    KxRecordingOutput quiet;
    WzCenterJoystickBase::maker.Register(nullptr);
    EXPECT_EQ(KXERR, fc.CenterJoystick(ctl, 60.0)) << "no maker: no screen";
    WzCenterJoystickBase::maker.Register(WzCenterJoystick::Make);
    WzPushKey(WZKEY_ESC);
    EXPECT_EQ(KXOK, fc.CenterJoystick(ctl, 60.0));
    while (WzInkey() != 0) {
    }
    EXPECT_EQ(KXERR, fc.CenterJoystick(ctl, 0.3)) << "nothing pressed";
    WzCenterJoystickBase::maker.Register(nullptr);
}

}  // namespace
