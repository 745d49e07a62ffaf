#include "platform/wzjoystick.h"

#include <algorithm>
#include <cmath>

#include "platform/kxjoyreader.h"
#include "platform/wzmouse.h"
#include "platform/wzwindow.h"

namespace {

KxJoyReader joystick[WZMAXNUMJOYSTICK];
int nJoystick = 0;
bool firstJoyRead = true;
std::vector<std::string> testDevicePaths;

int SetUpTestDevices(void)
{
    nJoystick = 0;
    for (size_t i = 0; i < testDevicePaths.size() && nJoystick < WZMAXNUMJOYSTICK; ++i) {
        if (joystick[nJoystick].SetUp((int)i, testDevicePaths[i].c_str()) != 0) {
            ++nJoystick;
        }
    }
    return nJoystick;
}

void SetUpOnce(void)
{
    if (firstJoyRead) {
        if (testDevicePaths.empty()) {
            KxJoyReaderSetUpJoystick(nJoystick, joystick, WZMAXNUMJOYSTICK);
        } else {
            SetUpTestDevices();
        }
        KxJoyReaderLoadJoystickCalibrationInfo(nJoystick, joystick);
        firstJoyRead = false;
    }
}

void SetAbsent(WzJoystick &joy)
{
    std::fill(joy.axis, joy.axis + WZMAXNUMJOYAXIS, -1.0);
    std::fill(joy.button, joy.button + WZMAXNUMJOYBUTTON, 0);
    joy.povActive = 0;
    joy.povAngle = 0.0;
}

// An axis of the pointer: its distance from the window's centre over the smaller side,
// 0.5 at the centre, within 0 to 1 (centred in a window without size).
double MouseAxis(int position, int size, int smaller)
{
    if (smaller <= 0) {
        return 0.5;
    }
    return std::clamp((double)(position - size / 2) / (double)smaller + 0.5, 0.0, 1.0);
}

void PollDevice(WzJoystick &joy, KxJoyReader &reader)
{
    reader.Read();
    for (int i = 0; i < WZMAXNUMJOYAXIS; ++i) {
        joy.axis[i] = (reader.axis[i].exist != 0 ? (reader.axis[i].GetCalibratedValue() + 1.0) * 0.5 : 0.0);
    }
    for (int i = 0; i < WZMAXNUMJOYBUTTON; ++i) {
        joy.button[i] = (reader.button[i].exist != 0 && reader.button[i].value != 0 ? 1 : 0);
    }
    if (reader.hatSwitch[0].exist != 0) {
        const int d = reader.hatSwitch[0].GetDiscreteValue();
        if (d != 0) {
            joy.povActive = 1;
            joy.povAngle = (double)(d - 1) * 45.0 * M_PI / 180.0;
        }
    }
}

}  // namespace

int WzGetNumKxJoyReader(void)
{
    SetUpOnce();
    return nJoystick;
}

KxJoyReader *WzGetKxJoyReaderArray(void)
{
    SetUpOnce();
    return joystick;
}

int WzIsJoystickAxisAvailable(int joy, int axis)
{
    SetUpOnce();
    if (joy == WZMOUSEJOYSTICK) {
        return (axis == 0 || axis == 1) ? 1 : 0;
    }
    if (0 <= joy && joy < nJoystick && 0 <= axis && axis < WZMAXNUMJOYAXIS) {
        return joystick[joy].axis[axis].exist != 0 ? 1 : 0;
    }
    return 0;
}

void WzMouseAsJoystick(WzJoystick &joy, int x, int y, int width, int height, KXBOOL left, KXBOOL middle, KXBOOL right)
{
    SetAbsent(joy);
    const int smaller = std::min(width, height);
    joy.axis[0] = MouseAxis(x, width, smaller);
    joy.axis[1] = MouseAxis(y, height, smaller);
    joy.button[0] = (left == KXTRUE ? 1 : 0);
    joy.button[1] = (right == KXTRUE ? 1 : 0);
    joy.button[2] = (middle == KXTRUE ? 1 : 0);
}

int WzPollJoystick(WzJoystick &joy, int joystickNumber)
{
    SetAbsent(joy);
    if (joystickNumber == WZMOUSEJOYSTICK) {
        KXBOOL left = KXFALSE, middle = KXFALSE, right = KXFALSE;
        int x = 0, y = 0, width = 0, height = 0;
        WzMouse(left, middle, right, x, y);
        WzGetWindowSize(width, height);
        WzMouseAsJoystick(joy, x, y, width, height, left, middle, right);
        return 1;
    }
    if (0 <= joystickNumber && joystickNumber < nJoystick) {
        PollDevice(joy, joystick[joystickNumber]);
    }
    return 0;
}

void WzSetJoystickDevicePathsForTest(const std::vector<std::string> &paths)
{
    for (KxJoyReader &reader : joystick) {
        reader.Close();
    }
    testDevicePaths = paths;
    nJoystick = 0;
    firstJoyRead = true;
}
