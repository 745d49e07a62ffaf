/*
 * Runs the screen as a small state machine: RunOneStep advances it by at most one state a call,
 * and Draw shows what that state needs. Initialize must bind the controls and the assignment
 * first; until then stepping and drawing do nothing. The controls follow the devices while the
 * screen waits for the go signal and are left alone during the release. startTime links that
 * signal to both the time limit and the release text.
 */
#include "sim/wzcenterjoystick.h"

#include <cmath>

#include "app/wzcontrolassignment.h"
#include "app/wzflightcontrol.h"
#include "base/kxatt3.h"
#include "base/kxcolor.h"
#include "base/kxconstants.h"
#include "platform/wzmouse.h"
#include "platform/wztimer.h"
#include "platform/wzwindow.h"
#include "render/wzfontrenderer.h"
#include "render/wzopengl.h"
#include "sim/wzflightviews.h"
#include "sim/wzsimulation.h"
#include "world/wzprocessbuttonfunction.h"

namespace {

// Shared by all screens; null selects the platform timer. Changing it during a release wait would
// mix two clocks in Now() - startTime.
long long (*clockSource)(void) = nullptr;

bool AnyMouseButtonDown(void)
{
    KXBOOL left = KXFALSE, middle = KXFALSE, right = KXFALSE;
    int x = 0, y = 0;
    WzGetMouseEvent(left, middle, right, x, y);
    return left == KXTRUE || middle == KXTRUE || right == KXTRUE;
}

// Buttons with no function assigned neither start the flight nor hold up the release, so a stuck
// spare button cannot block the screen.
bool IsAssignedButtonDown(const WzControlAssignment &ctl, const WzJoystick &joy, int joyId, int button)
{
    return joy.button[button] == 1 && ctl.TranslateTrigger(joyId, button) != WZBUTTONFUNCTION_NULL;
}

// The camera looks down on the models at pi/4.1 from a metre behind and 0.2 m above them.
const KxAtt3 cameraAttitude(0.0, -M_PI / 4.1, 0.0);

// Steps a metre back along the tilted view axis, then up 0.2 m. With pi/4.1, about 43.9 degrees,
// that gives roughly (0, 0.89, -0.72).
KxVec3 CameraPosition(void)
{
    KxVec3 pos;
    cameraAttitude.Mul(pos, KxVec3(0.0, 0.0, -1.0));
    return pos + KxVec3(0.0, 0.2, 0.0);
}

// A base point turned into the camera's frame.
KxVec3 InCameraFrame(const KxVec3 &base, const KxVec3 &camera)
{
    KxVec3 pos;
    cameraAttitude.MulInverse(pos, base - camera);
    return pos;
}

}  // namespace

void WzCenterJoystick::SetClockSource(long long (*source)(void))
{
    clockSource = source;
}

long long WzCenterJoystick::Now(void)
{
    return clockSource != nullptr ? clockSource() : WzSubSecondTimer() / 1000;
}

// The states here are 0 to 2, so STATE_DONE must be 3. A state added at the end would otherwise
// share its number and look finished.
static_assert(WzCenterJoystick::STATE_WAITRELEASE + 1 == WzCenterJoystickBase::STATE_DONE, "the screen ends after the release");

WzCenterJoystickBase *WzCenterJoystick::Make(void)
{
    return new WzCenterJoystick;
}

void WzCenterJoystick::Initialize(WzFlightControl &fc, const WzControlAssignment &ctl, int unused)
{
    (void)unused;
    this->fc = &fc;
    this->ctl = &ctl;
    state = STATE_FIRSTREADING;
}

void WzCenterJoystick::RunOneStep(void)
{
    if (fc == nullptr || ctl == nullptr) {
        return;
    }
    switch (state) {
    case STATE_FIRSTREADING:
        StepFirstReading();
        break;
    case STATE_WAITGO:
        StepWaitGo();
        break;
    case STATE_WAITRELEASE:
        StepWaitRelease();
        break;
    default:
        break;
    }
}

void WzCenterJoystick::StepFirstReading(void)
{
    for (int i = 0; i < WZMAXNUMJOYSTICK; ++i) {
        WzPollJoystick(curJoy[i], i);
    }
    // Besides setting the controls, this step fills curJoy, which PollDevicesForGo later copies to
    // prvJoy as the earlier reading.
    fc->ReadControl(*ctl, curJoy);
    state = STATE_WAITGO;
}

// Keys, joystick buttons and the mouse in turn; the first go signal skips the rest.
void WzCenterJoystick::StepWaitGo(void)
{
    // The state is tested again because TakeKeysForGo also returns false on Esc, and the devices
    // must not be polled then.
    const bool go = TakeKeysForGo() || (state == STATE_WAITGO && (PollDevicesForGo() || AnyMouseButtonDown()));
    if (state != STATE_WAITGO) {
        return;  // Esc
    }
    if (go) {
        startTime = Now();
        elapsed = 0;
        state = STATE_WAITRELEASE;
    } else {
        // Reached only when every stick has just been polled, so prvJoy is the previous frame and
        // curJoy this one.
        fc->ReadControl(*ctl, prvJoy, curJoy);
    }
}

// Every buffered key works on the controls; true on Space or Enter. Esc ends the step.
bool WzCenterJoystick::TakeKeysForGo(void)
{
    for (int key = WzInkey(); key != 0; key = WzInkey()) {
        if (key == WZKEY_ESC) {
            state = STATE_DONE;
            return false;
        }
        // Runs before the go test, so a function assigned to Space or Enter still takes effect.
        ProcessButtonFunction(*fc, 0.0, nullptr, ctl->TranslateKeyStroke(key));
        if (key == WZKEY_SPACE || key == WZKEY_ENTER) {
            return true;
        }
    }
    return false;
}

bool WzCenterJoystick::PollDevicesForGo(void)
{
    for (int i = 0; i < WZMAXNUMJOYSTICK; ++i) {
        prvJoy[i] = curJoy[i];
        WzPollJoystick(curJoy[i], i);
        for (int b = 0; b < WZMAXNUMJOYBUTTON; ++b) {
            if (IsAssignedButtonDown(*ctl, curJoy[i], i, b)) {
                // Later sticks keep old readings, which nothing uses: the go step skips
                // ReadControl, and the release step polls every stick anew.
                return true;
            }
        }
    }
    return false;
}

int WzCenterJoystick::CountHeldAssignedButtons(void)
{
    int count = 0;
    for (int i = 0; i < WZMAXNUMJOYSTICK; ++i) {
        WzPollJoystick(curJoy[i], i);
        for (int b = 0; b < WZMAXNUMJOYBUTTON; ++b) {
            count += IsAssignedButtonDown(*ctl, curJoy[i], i, b) ? 1 : 0;
        }
    }
    return count;
}

// Ends when Space, every assigned button and the mouse are released, or after more than
// maxReleaseSeconds whatever is held. The clock is monotonic: setting the wall clock can
// neither end nor stretch this.
void WzCenterJoystick::StepWaitRelease(void)
{
    elapsed = Now() - startTime;
    while (WzInkey() != 0) {
    }
    const int held = (WzGetKeyState(WZKEY_SPACE) == 1 ? 1 : 0) + CountHeldAssignedButtons();
    const bool mouseDown = AnyMouseButtonDown();
    // Whole seconds make the limit trip at a difference of 6: with the go at 100, a held button is
    // given up at 106, over 5 real seconds later.
    if ((!mouseDown && held == 0) || elapsed > maxReleaseSeconds) {
        state = STATE_DONE;
    }
}

void WzCenterJoystick::Draw(void) const
{
    if (ShowsFrame()) {
        DrawScreen();
        WzFlushScene();
        WzSwapBuffers();
    }
}

void WzCenterJoystick::DrawScreen(void) const
{
    if (!ShowsFrame()) {
        return;
    }
    WzClearScreenAndZBuffer(KxBlue());
    if (state == STATE_WAITGO) {
        DrawModels();
        WzSet2DDrawing();
        WzDrawString(48, 48, "CENTER JOYSTICK. PRESS SPACE KEY or TRIGGER TO GO!", KxWhite());
    } else {
        WzSet2DDrawing();
        int y = 48;
        for (const std::string &text : GetReleaseTexts()) {
            WzDrawString(32, y, text.c_str(), KxWhite());
            y += 24;
        }
    }
}

void WzCenterJoystick::DrawModels(void) const
{
    WzProjection prj;
    WzFlightViews::GetStandardProjection(prj);
    prj.nearZ = 0.1;
    prj.farZ = 50.0;
    WzSetSceneProjection(prj);
    const KxVec3 camera = CameraPosition();
    WzSetCameraPosition(camera, cameraAttitude, KXTRUE);
    WzSetDirectionalLight(camera, KxYVec(), WZDAY);

    // The models are posed in the camera's frame, so the world's forward and up axes are turned
    // into it too; otherwise they would tilt with the camera.
    KxVec3 forward, up;
    cameraAttitude.MulInverse(forward, KxZVec());
    cameraAttitude.MulInverse(up, KxYVec());
    KxAtt3 modelAttitude;
    modelAttitude.SetTwoVector(forward, up);
    // Comes out near (0.4, 0.07, 1.21), about 1.2 m ahead of the camera and well between the near
    // and far planes.
    fc->DrawJoystick(InCameraFrame(KxVec3(0.4, 0.1, 0.2), camera), modelAttitude);
    fc->DrawThrottle(InCameraFrame(KxVec3(-0.4, 0.1, 0.2), camera), modelAttitude);
    fc->DrawRudder(InCameraFrame(KxVec3(0.0, -0.4, -0.05), camera), modelAttitude);
}

std::vector<std::string> WzCenterJoystick::GetReleaseTexts(void) const
{
    std::vector<std::string> texts;
    if (WzGetKeyState(WZKEY_SPACE) == 1) {
        texts.push_back("Please Release Space Key");
    }
    for (int i = 0; i < WZMAXNUMJOYSTICK; ++i) {
        WzJoystick joy;
        WzPollJoystick(joy, i);
        for (int b = 0; b < WZMAXNUMJOYBUTTON; ++b) {
            if (IsAssignedButtonDown(*ctl, joy, i, b)) {
                texts.push_back("Please Release Joystick " + std::to_string(i) + " Button " + std::to_string(b));
            }
        }
    }
    KXBOOL left = KXFALSE, middle = KXFALSE, right = KXFALSE;
    int x = 0, y = 0;
    WzMouse(left, middle, right, x, y);
    if (left == KXTRUE || middle == KXTRUE || right == KXTRUE) {
        texts.push_back("Please Release Mouse Button");
    }
    return texts;
}

bool WzCenterJoystick::ShowsFrame(void) const
{
    // A quick release never shows the text. Whole seconds make the wait 1 to 2 s: a go at 100.9
    // reads as 100, and the text appears from 102.0.
    return fc != nullptr && ctl != nullptr && (state == STATE_WAITGO || (state == STATE_WAITRELEASE && Now() - startTime >= releaseTextSeconds));
}
