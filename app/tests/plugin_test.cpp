/*
 * Registers recording hooks in the global wzPlugInList, fires every hook point once and compares
 * the text the hooks logged with the expected sequence. The hooks share one string, so it shows
 * the order between hooks as well as the order of the hook points. The list outlives the test
 * while the hooks and their log are locals, so the test empties the list before they go out of
 * scope.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/wzplugin.h"

namespace {

// Distinct non-null addresses, so a hook point that passes on null or some other pointer is logged
// as having wrong arguments.
WzWorld *const world = reinterpret_cast<WzWorld *>(0x1000);  // handed through, never looked into
WzSimulation *const sim = reinterpret_cast<WzSimulation *>(0x2000);

// Logs each call with its arguments; on its first step it may register another hook.
class RecordingHook : public WzPlugInHook {
public:
    RecordingHook(const char *name, std::string &log) : name(name), log(log) {}
    void Initialize(WzWorld *w) override { Note("Initialize", w == world); }
    void Interval(double &clock, WzWorld *w, WzSimulation *s) override
    {
        Note("Interval", w == world && s == sim && clock == 12.5);
        if (appendOnStep != nullptr) {
            WzPlugInInfo info;
            info.name.Set("late");
            info.hook = appendOnStep;
            // Cleared before the append, so a further step of this hook would not register the
            // late hook again.
            appendOnStep = nullptr;
            wzPlugInList.Append(std::move(info));
        }
    }
    void DrawForeground(double &clock) override { Note("DrawForeground", clock == 12.5); }
    void WindowBufferSwapped(double &clock, WzWorld *w, WzSimulation *s) override { Note("WindowBufferSwapped", w == world && s == sim && clock == 12.5); }
    void NetFreeMemory(double &clock, WzWorld *w, WzSimulation *s) override { Note("NetFreeMemory", w == world && s == sim && clock == 12.5); }

    RecordingHook *appendOnStep = nullptr;

private:
    // A wrong argument does not fail here: it adds a mark to the entry, and the final comparison
    // of the log fails and shows which call it was.
    void Note(const char *what, bool argumentsRight) { log += std::string(name) + "." + what + (argumentsRight ? "" : "(wrong arguments)") + ";"; }
    const char *name;
    std::string &log;
};

void CallEveryHookPoint(void)
{
    double clock = 12.5;
    WzPlugInCallInitialize(world);
    WzPlugInCallInterval(clock, world, sim);
    WzPlugInCallDrawForeground(clock);
    WzPlugInCallWindowBufferSwapped(clock, world, sim);
    WzPluginCallNetFreeMemory(clock, world, sim);
}

void Register(const char *name, WzPlugInHook *hook)
{
    WzPlugInInfo info;
    info.name.Set(name);
    info.hook = hook;
    ASSERT_EQ(KXOK, wzPlugInList.Append(std::move(info)));
}

TEST(WzPlugIn, HookPointsCallEveryRegisteredHookInOrder)
{
    WzLoadPlugIn();
    EXPECT_EQ(0, wzPlugInList.GetN());  // this program loads none
    std::string log;
    CallEveryHookPoint();  // an empty list calls nothing
    EXPECT_EQ("", log);

    RecordingHook first("first", log), second("second", log), late("late", log);
    Register("first", &first);
    Register("empty", nullptr);  // skipped
    Register("second", &second);
    first.appendOnStep = &late;  // called in the same pass as the step that appended it
    CallEveryHookPoint();
    EXPECT_EQ("first.Initialize;second.Initialize;"
              "first.Interval;second.Interval;late.Interval;"
              "first.DrawForeground;second.DrawForeground;late.DrawForeground;"
              "first.WindowBufferSwapped;second.WindowBufferSwapped;late.WindowBufferSwapped;"
              "first.NetFreeMemory;second.NetFreeMemory;late.NetFreeMemory;",
              log);
    // The entry with the null hook still takes a place: first, empty, second and late make 4.
    EXPECT_EQ(4, wzPlugInList.GetN());
    wzPlugInList.CleanUp();
    WzFreePlugIn();
}

}  // namespace
