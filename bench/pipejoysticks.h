#ifndef KX_BENCH_PIPEJOYSTICKS_H
#define KX_BENCH_PIPEJOYSTICKS_H

// The joysticks of the control benchmarks: numPipeJoystick pipe-fed devices, each reporting
// every axis and button that a joystick slot reads, opened by the joystick set-up (its lines
// hidden) as devices 0 to numPipeJoystick - 1; the mouse is the slot after them.
#include "base/tests/kxrecordingoutput.h"
#include "platform/tests/joystick_support.h"
#include "platform/wzjoystick.h"

const int numPipeJoystick = 7;

class PipeJoystickSet {
public:
    PipeJoystickSet() : devices(numPipeJoystick)
    {
        for (int i = 0; i < numPipeJoystick; ++i) {
            devices.Device(i).InitialAxes(WZMAXNUMJOYAXIS);
            devices.Device(i).InitialButtons(WZMAXNUMJOYBUTTON);
        }
        KxRecordingOutput quiet;
        WzGetNumKxJoyReader();
    }

    WzTestJoystickPipe &Device(int i) { return devices.Device(i); }

private:
    WzTestJoystickSet devices;
};

#endif
