/*
 * Runs the joystick-centring screen in a blocking loop of its own, which ends when the screen is
 * done, the window closes or the time runs out.
 */
#include <memory>

#include "app/wzcenterjoystickbase.h"
#include "app/wzflightcontrol.h"
#include "platform/wztimer.h"
#include "platform/wzwindow.h"

KXRESULT WzFlightControl::CenterJoystick(const WzControlAssignment &ctl, double timeLimitSeconds)
{
    std::unique_ptr<WzCenterJoystickBase> screen(WzCenterJoystickBase::maker.Make());
    if (screen == nullptr) {
        return KXERR;
    }
    screen->Initialize(*this, ctl, 0);
    const long long deadline = WzSubSecondTimer() + (long long)(timeLimitSeconds * 1000.0);
    // The state is tested first, so a screen that finished in the last pass gives KXOK even when
    // the deadline has passed.
    while (screen->GetState() != WzCenterJoystickBase::STATE_DONE) {
        WzPollDevice();  // the keys and buttons that end the screen arrive through the window
        if (WzCheckWindowOpen() == 0 || WzSubSecondTimer() > deadline) {
            return KXERR;
        }
        screen->RunOneStep();
        screen->Draw();
        WzSleep(10);
    }
    return KXOK;
}
