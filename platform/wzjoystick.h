#ifndef KX_PLATFORM_WZJOYSTICK_H
#define KX_PLATFORM_WZJOYSTICK_H

#include <string>
#include <vector>

#include "base/kxdefs.h"

class KxJoyReader;

// One polled joystick. Devices are numbered 0 to 7: 0 to 6 joysticks, 7 the mouse seen as
// a two-axis, three-button joystick. A frame's reading is an array of eight, indexed by
// device number.
enum { WZMAXNUMJOYSTICK = 8, WZMAXNUMJOYAXIS = 6, WZMAXNUMJOYBUTTON = 32, WZMOUSEJOYSTICK = 7 };

struct WzJoystick {
    double axis[WZMAXNUMJOYAXIS];   // 0 to 1 (0.5 centred); -1 for a device that is not there; 0 for an axis it lacks
    int button[WZMAXNUMJOYBUTTON];  // 1 while pressed, else 0
    int povActive;                  // 1 while the hat switch is pushed
    double povAngle;                // radians: 0 forward, pi/2 right, pi backward, 3pi/2 left; 0 when not active
};

// The process-wide joystick readers (wzjoystick.cpp): eight slots, found devices packed into
// the first ones, each keeping its own device number. They are opened and their calibration
// loaded on the first question below that says so ("sets up"); polling never sets up, so
// before that question every device number reads as absent. Main thread only.
int WzGetNumKxJoyReader(void);                          // sets up; the number of opened devices
KxJoyReader *WzGetKxJoyReaderArray(void);               // sets up; the eight readers (the calibration dialog works on them)
int WzIsJoystickAxisAvailable(int joystick, int axis);  // sets up; the mouse has axes 0 and 1, a device the axes it reported
int WzPollJoystick(WzJoystick &joy, int joystick);      // fills the record; 1 for the mouse, else 0
void WzMouseAsJoystick(WzJoystick &joy, int x, int y, int width, int height, KXBOOL left, KXBOOL middle,
                       KXBOOL right);  // the mouse record for a pointer in a window of that size

// Tests: the next set-up opens these paths as device numbers 0, 1, ... (a pipe each) instead
// of the device nodes; every reader is closed and the set-up is to be done again. An empty
// list puts the device nodes back.
void WzSetJoystickDevicePathsForTest(const std::vector<std::string> &paths);

#endif
