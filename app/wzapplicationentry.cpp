#include "app/wzapplicationentry.h"

#include "app/wzlazywindowapplicationbase.h"
#include "base/kxprintf.h"
#include "platform/wztimer.h"
#include "platform/wzwindow.h"

namespace {

bool busy = false;  // true while an Interval runs, from the main loop or from the callback

}  // namespace

void IntervalCallBack(void *)
{
    if (busy) {
        return;
    }
    WzLazyWindowApplicationBase *application = WzLazyWindowApplicationBase::GetApplication();
    if (application != nullptr) {
        busy = true;
        application->Interval();
        busy = false;
    }
}

void NeedRedrawCallBack(void *)
{
    WzLazyWindowApplicationBase *application = WzLazyWindowApplicationBase::GetApplication();
    if (application != nullptr) {
        application->Draw();
    }
}

// A true answer closes the window for the main loop, which then runs BeforeTerminate and
// WzCloseWindow once each; the callback itself tears nothing down.
bool UserWantToCloseProgram(void *)
{
    WzLazyWindowApplicationBase *application = WzLazyWindowApplicationBase::GetApplication();
    if (application == nullptr) {
        return false;
    }
    return application->UserWantToCloseProgram();
}

// The time compared with the minimum pass time runs from the start of one pass to the
// start of the next, so it includes the previous pass's own sleep.
int WzRunLazyWindowApplication(int argc, char *argv[])
{
    WzLazyWindowApplicationBase *application = WzLazyWindowApplicationBase::GetApplication();
    if (application == nullptr) {
        KxStreamOut(KXSTDERR, "There is no application object to run.\n");
        return 1;
    }
    application->BeforeEverything(argc, argv);

    WzOpenWindowOption option;
    option.doubleBuffer = true;
    application->GetOpenWindowOption(option);
    WzOpenWindow(option);

    application->Initialize(argc, argv);
    WzRegisterIntervalCallBack(IntervalCallBack, nullptr);
    WzRegisterOnPaintCallBack(NeedRedrawCallBack, nullptr);
    WzRegisterCloseWindowCallBack(UserWantToCloseProgram, nullptr);

    long long previousPass = WzSubSecondTimer();
    while (WzCheckWindowOpen() != 0 && !application->MustTerminate()) {
        const long long pass = WzSubSecondTimer();
        const long long sincePreviousPass = pass - previousPass;
        WzPollDevice();
        busy = true;
        application->Interval();
        busy = false;
        if (WzCheckWindowExposure() != 0 || application->NeedRedraw()) {
            application->Draw();
        }
        const long minimum = application->GetMinimumSleepPerInterval();
        if (sincePreviousPass < minimum) {
            WzSleep((int)(minimum - sincePreviousPass));
        }
        previousPass = pass;
    }

    application->BeforeTerminate();
    WzCloseWindow();
    return 0;
}
