/*
 * Passes each hook point on to the listed plug-ins through one shared loop. Each call function
 * wraps its arguments in a lambda, and CallEach runs that lambda on the hook object of each entry
 * in wzPlugInList that has one. The clock travels by reference, so a value written by one hook is
 * what the next hook and the caller see.
 */
#include "app/wzplugin.h"

KxArray<WzPlugInInfo> wzPlugInList;

namespace {

// The count is read again after each call: a hook may append entries.
template <class Call>
void CallEach(Call call)
{
    for (long i = 0; i < wzPlugInList.GetN(); ++i) {
        if (wzPlugInList[i].hook != nullptr) {
            call(*wzPlugInList[i].hook);
        }
    }
}

}  // namespace

void WzLoadPlugIn(void) {}

void WzFreePlugIn(void) {}

bool WzPlugInIsAnyHooked(void)
{
    bool hooked = false;
    // The lambda calls no hook method; being run at all shows that an entry has a hook object.
    CallEach([&hooked](WzPlugInHook &) { hooked = true; });
    return hooked;
}

void WzPlugInCallInitialize(WzWorld *world)
{
    CallEach([world](WzPlugInHook &hook) { hook.Initialize(world); });
}

void WzPlugInCallInterval(double &clock, WzWorld *world, WzSimulation *sim)
{
    CallEach([&clock, world, sim](WzPlugInHook &hook) { hook.Interval(clock, world, sim); });
}

void WzPlugInCallDrawForeground(double &clock)
{
    CallEach([&clock](WzPlugInHook &hook) { hook.DrawForeground(clock); });
}

void WzPlugInCallWindowBufferSwapped(double &clock, WzWorld *world, WzSimulation *sim)
{
    CallEach([&clock, world, sim](WzPlugInHook &hook) { hook.WindowBufferSwapped(clock, world, sim); });
}

void WzPluginCallNetFreeMemory(double &clock, WzWorld *world, WzSimulation *sim)
{
    CallEach([&clock, world, sim](WzPlugInHook &hook) { hook.NetFreeMemory(clock, world, sim); });
}
