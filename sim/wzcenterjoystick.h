#ifndef WZ_SIM_WZCENTERJOYSTICK_H
#define WZ_SIM_WZCENTERJOYSTICK_H

#include <string>
#include <vector>

#include "app/wzcenterjoystickbase.h"
#include "base/kxdefs.h"
#include "platform/wzjoystick.h"

class WzControlAssignment;
class WzFlightControl;

// The screen before the first frame of a flight or replay: it asks the user to centre the
// joystick and to press Space, Enter, an assigned joystick button or a mouse button to go,
// then waits until all of them are released (at most a little over 5 s), so that the press
// that started the flight neither fires nor moves a control in its first frames. Keys work
// on the controls meanwhile, and the stick, throttle and pedal models follow them. Esc ends
// it at once. The simulation steps it once a frame and deletes it when it is done.
//
// States: STATE_FIRSTREADING (the controls take the sticks' positions), STATE_WAITGO,
// STATE_WAITRELEASE, STATE_DONE. Seconds come from a monotonic clock that tests can set.
// Main thread only.
class WzCenterJoystick : public WzCenterJoystickBase {
public:
    enum { STATE_FIRSTREADING, STATE_WAITGO, STATE_WAITRELEASE };  // then STATE_DONE
    enum { maxReleaseSeconds = 5, releaseTextSeconds = 2 };

    static WzCenterJoystickBase *Make(void);  // a new screen, the caller owning it; the program registers it with WzCenterJoystickBase::maker

    void Initialize(WzFlightControl &fc, const WzControlAssignment &ctl, int unused) override;  // binds both (not owned); the first state
    void RunOneStep(void) override;                                                             // one step of the states
    void Draw(void) const override;  // DrawScreen, then the frame shown; nothing in the first and last states
    void DrawScreen(void) const;     // the screen of the state into the drawing buffer, not shown

    int GetState(void) const override { return state; }
    bool ShowsFrame(void) const;                           // Draw draws: waiting for the go, or releasing from the second second on
    std::vector<std::string> GetReleaseTexts(void) const;  // the lines of the release screen, top to bottom (polls the devices)

    static void SetClockSource(long long (*source)(void));  // whole seconds of a monotonic clock; null: the window layer's timer

private:
    void StepFirstReading(void);
    void StepWaitGo(void);
    void StepWaitRelease(void);
    bool TakeKeysForGo(void);     // true on Space or Enter; Esc ends the step
    bool PollDevicesForGo(void);  // true when an assigned joystick button is down
    int CountHeldAssignedButtons(void);
    void DrawModels(void) const;
    static long long Now(void);

    int state = STATE_FIRSTREADING;
    WzJoystick prvJoy[WZMAXNUMJOYSTICK] = {}, curJoy[WZMAXNUMJOYSTICK] = {};
    WzFlightControl *fc = nullptr;
    const WzControlAssignment *ctl = nullptr;
    long long startTime = 0;  // s, when the go signal came
    long long elapsed = 0;    // s since then
};

#endif
