/*
 * Supplies default answers for the optional application operations and holds the single
 * application object. SetApplicationMaker must run before GetApplication can make anything. The
 * flag stored by SetMustTerminate is what MustTerminate reports, unless a derived class overrides
 * it.
 */
#include "app/wzlazywindowapplicationbase.h"

#include "base/kxmaker.h"

namespace {

KxMaker<WzLazyWindowApplicationBase> applicationMaker;
WzLazyWindowApplicationBase *application = nullptr;  // made on the first GetApplication, never freed

}  // namespace

WzLazyWindowApplicationBase::WzLazyWindowApplicationBase() : mustTerminate(false) {}

bool WzLazyWindowApplicationBase::UserWantToCloseProgram(void)
{
    return true;
}

bool WzLazyWindowApplicationBase::MustTerminate(void) const
{
    return mustTerminate;
}

long WzLazyWindowApplicationBase::GetMinimumSleepPerInterval(void) const
{
    return 10;
}

bool WzLazyWindowApplicationBase::StayIdleUntilEvent(void) const
{
    return false;
}

void WzLazyWindowApplicationBase::ContextLostAndRecreated(void) {}

void WzLazyWindowApplicationBase::SetMustTerminate(bool mustTerminate)
{
    this->mustTerminate = mustTerminate;
}

void WzLazyWindowApplicationBase::SetApplicationMaker(WzLazyWindowApplicationBase *(*maker)(void))
{
    applicationMaker.Register(maker);
}

WzLazyWindowApplicationBase *WzLazyWindowApplicationBase::GetApplication(void)
{
    // A null result is not final: the next call tries the maker again. Once an object exists,
    // registering another maker no longer changes what is returned.
    if (application == nullptr) {
        application = applicationMaker.Make();
    }
    return application;
}
