#ifndef WZ_APP_WZCENTERJOYSTICKBASE_H
#define WZ_APP_WZCENTERJOYSTICKBASE_H

#include "base/kxmaker.h"

class WzControlAssignment;
class WzFlightControl;

// The joystick-centring screen as the flight control's blocking form steps it: made by the
// maker that the program registers (the screen itself belongs to the simulation), null
// without one. Main thread only.
class WzCenterJoystickBase {
public:
    enum { STATE_DONE = 3 };  // the state in which the screen is finished

    virtual ~WzCenterJoystickBase() = default;
    virtual void Initialize(WzFlightControl &fc, const WzControlAssignment &ctl, int unused) = 0;  // binds both (not owned); the first state
    virtual void RunOneStep(void) = 0;
    virtual void Draw(void) const = 0;  // the screen of the state, shown
    virtual int GetState(void) const = 0;

    static KxMaker<WzCenterJoystickBase> maker;  // a new screen, the caller owning it; null without a maker
};

#endif
