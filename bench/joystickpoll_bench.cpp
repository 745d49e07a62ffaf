// One frame of the user's controls: the eight joystick slots polled (seven pipe-fed joysticks
// with six axes and 32 buttons each, and the mouse as joystick 7), then the flight-control
// reading through the standard assignment and the rate step. "Resting" frames find no
// event waiting; "Moving" frames find one axis event on every joystick, written into its
// pipe inside the timed loop (a write per device, part of the figure).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/wzcontrolassignment.h"
#include "app/wzflightcontrol.h"
#include "bench/pipejoysticks.h"
#include "platform/wzjoystick.h"

namespace {

class ControlFrame {
public:
    ControlFrame()
    {
        ctl.SetDefault(0);
        ctl.BuildMapping();
    }

    void MoveSticks(int frame)
    {
        for (int i = 0; i < numPipeJoystick; ++i) {
            devices.Device(i).Axis(frame % WZMAXNUMJOYAXIS, (frame * 97) % 30000);
        }
    }

    void Run(void)
    {
        for (int i = 0; i < WZMAXNUMJOYSTICK; ++i) {
            prv[i] = cur[i];
            WzPollJoystick(cur[i], i);
        }
        control.ReadControl(ctl, prv, cur);
        control.Move(ctl, cur, 1.0 / 60.0);
        benchmark::DoNotOptimize(control.ctlElevator);
    }

private:
    PipeJoystickSet devices;
    WzControlAssignment ctl;
    WzFlightControl control;
    WzJoystick prv[WZMAXNUMJOYSTICK] = {}, cur[WZMAXNUMJOYSTICK] = {};
};

void BM_ControlFrameResting(benchmark::State &state)
{
    ControlFrame frame;
    for (auto _ : state) {
        frame.Run();
    }
}
BENCHMARK(BM_ControlFrameResting)->Unit(benchmark::kMicrosecond);

void BM_ControlFrameMoving(benchmark::State &state)
{
    ControlFrame frame;
    int n = 0;
    for (auto _ : state) {
        frame.MoveSticks(n++);
        frame.Run();
    }
}
BENCHMARK(BM_ControlFrameMoving)->Unit(benchmark::kMicrosecond);

}  // namespace
