#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/simstep_support.h"
#include "sim/wzflightextensions.h"
#include "sim/wzsimulation.h"

namespace {

// An extension that writes each hook it is asked into a shared log as "<name>.<hook>",
// answers the end questions as the test sets, and runs an optional action in its StartSimulation.
class LoggingComponentExtension : public WzSimExtensionBase {
public:
    LoggingComponentExtension(const char *name, std::vector<std::string> &log) : name(name), log(log) {}

    const char *GetIdent(void) const override { return name.c_str(); }
    KxArray<KxString> Serialize(const WzSimulation &) const override { return KxArray<KxString>(); }
    KXRESULT ProcessCommand(WzSimulation &, const KxConstArrayMask<KxString> &) override { return KXOK; }
    KXBOOL MustTerminate(const WzSimulation &) const override { return Note("Terminate", mustTerminate); }
    KXBOOL MustKeepRunning(const WzSimulation &) const override { return Note("KeepRunning", mustKeepRunning); }
    KXBOOL CanContinue(WzSimulation &) const override { return Note("CanContinue", canContinue); }
    KXBOOL CanResume(WzSimulation &) const override { return Note("CanResume", canResume); }
    void StartSimulation(WzSimulation &) override
    {
        Note("Start", 0);
        if (onStart) {
            onStart();
        }
    }
    void EndSimulation(WzSimulation &) override { Note("End", 0); }
    void StartReplay(WzSimulation &) override { Note("StartReplay", 0); }
    void EndReplay(WzSimulation &) override { Note("EndReplay", 0); }
    void BeforeSimulateOneStep(WzSimulation &) override { Note("Before", 0); }
    void AfterSimulateOneStep(WzSimulation &) override { Note("After", 0); }
    void OnInterval(WzSimulation &, double dt) override { Note("Interval " + std::to_string((int)(dt * 1000.0 + 0.5)), 0); }

    KXBOOL mustTerminate = KXFALSE, mustKeepRunning = KXFALSE, canContinue = KXTRUE, canResume = KXTRUE;
    std::function<void()> onStart;

private:
    template <class T>
    T Note(const std::string &hook, T answer) const
    {
        log.push_back(name + "." + hook);
        return answer;
    }

    std::string name;
    std::vector<std::string> &log;
};

// An extension that also takes keys.
class KeyTakingComponentExtension : public LoggingComponentExtension, public WzSimExtensionKeyTaker {
public:
    using LoggingComponentExtension::LoggingComponentExtension;
    KXBOOL OnKeyDown(WzSimulation &, int) override { return KXTRUE; }
};

// A flight without objects whose extensions A (registered first) and B log into one list.
class FlightExtensionsTest : public ::testing::Test {
public:
    FlightExtensionsTest()
    {
        Extensions().RegisterExtension(a);
        Extensions().RegisterExtension(b);
    }

    WzFlightExtensions &Extensions(void) { return sim.GetExtensions(); }
    std::string TakeLog(void)
    {
        std::string text;
        for (const std::string &entry : log) {
            text += (text.empty() ? "" : " ") + entry;
        }
        log.clear();
        return text;
    }

    KxRecordingOutput quiet;
    StepFlight flight{0, 0};
    WzSimulation &sim = *flight.sim;
    std::vector<std::string> log;
    std::shared_ptr<LoggingComponentExtension> a = std::make_shared<LoggingComponentExtension>("A", log);
    std::shared_ptr<LoggingComponentExtension> b = std::make_shared<LoggingComponentExtension>("B", log);
};

// Every hook of a moment reaches the extensions in registration order.
TEST_F(FlightExtensionsTest, EachMomentCallsTheExtensionsInRegistrationOrder)
{
    const struct {
        const char *moment;
        void (*call)(WzFlightExtensions &ext);
        const char *expected;
    } cases[] = {
        {"start", [](WzFlightExtensions &ext) { ext.ExtensionsStartSimulation(); }, "A.Start B.Start"},
        {"end", [](WzFlightExtensions &ext) { ext.ExtensionsEndSimulation(); }, "A.End B.End"},
        {"replay start", [](WzFlightExtensions &ext) { ext.ExtensionsStartReplay(); }, "A.StartReplay B.StartReplay"},
        {"replay end", [](WzFlightExtensions &ext) { ext.ExtensionsEndReplay(); }, "A.EndReplay B.EndReplay"},
        {"before a step", [](WzFlightExtensions &ext) { ext.ExtensionsBeforeSimulateOneStep(); }, "A.Before B.Before"},
        {"after a step", [](WzFlightExtensions &ext) { ext.ExtensionsAfterSimulateOneStep(); }, "A.After B.After"},
        {"an interval, with its length", [](WzFlightExtensions &ext) { ext.ExtensionsOnInterval(0.25); }, "A.Interval 250 B.Interval 250"},
        {"the end questions, each one's pair together", [](WzFlightExtensions &ext) { ext.ExtensionsCheckTermination(); },
         "A.KeepRunning A.Terminate B.KeepRunning B.Terminate"},
        {"going on", [](WzFlightExtensions &ext) { EXPECT_EQ(KXTRUE, ext.ExtensionsAllowContinue()); }, "A.CanContinue B.CanContinue"},
        {"resuming", [](WzFlightExtensions &ext) { EXPECT_EQ(KXTRUE, ext.ExtensionsAllowResume()); }, "A.CanResume B.CanResume"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.moment);
        log.clear();
        c.call(Extensions());
        EXPECT_EQ(c.expected, TakeLog());
    }
}

// A refusal does not spare the later extensions the question; anything but KXTRUE refuses.
TEST_F(FlightExtensionsTest, EveryExtensionIsAskedAndAnyRefusalWins)
{
    const struct {
        KXBOOL first, second, allowed;
    } cases[] = {
        {KXTRUE, KXTRUE, KXTRUE},
        {KXFALSE, KXTRUE, KXFALSE},
        {KXTRUE, KXFALSE, KXFALSE},
        {KXUNDECIDED, KXTRUE, KXFALSE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string((int)c.first) + " " + std::to_string((int)c.second));
        a->canContinue = a->canResume = c.first;
        b->canContinue = b->canResume = c.second;
        EXPECT_EQ(c.allowed, Extensions().ExtensionsAllowContinue());
        EXPECT_EQ("A.CanContinue B.CanContinue", TakeLog());
        EXPECT_EQ(c.allowed, Extensions().ExtensionsAllowResume());
        EXPECT_EQ("A.CanResume B.CanResume", TakeLog());
    }
}

// The end questions act on the flight: keeping it running clears its end time, and a demand
// to end asks for the end whatever the other extension says.
TEST_F(FlightExtensionsTest, TheEndQuestionsSetTheFlightsEndTimeAndTermination)
{
    const struct {
        const char *what;
        KXBOOL keepRunning, terminate;
        double endTime;
        KXBOOL terminated;
    } cases[] = {
        {"neither", KXFALSE, KXFALSE, 60.0, KXFALSE},
        {"kept running", KXTRUE, KXFALSE, 0.0, KXFALSE},
        {"ended", KXFALSE, KXTRUE, 60.0, KXTRUE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        sim.SetEndTime(60.0);
        sim.SetTerminate(KXFALSE);
        b->mustKeepRunning = c.keepRunning;
        b->mustTerminate = c.terminate;
        Extensions().ExtensionsCheckTermination();
        EXPECT_DOUBLE_EQ(c.endTime, sim.GetEndTime());
        EXPECT_EQ(c.terminated, sim.GetTerminate());
    }
}

// A hook may register another extension: the list grows under the walk, the called one stays
// alive, and the newcomer is asked in the same walk after the ones before it.
TEST_F(FlightExtensionsTest, AnExtensionRegisteredByAHookIsAskedInTheSameWalk)
{
    std::shared_ptr<LoggingComponentExtension> late = std::make_shared<LoggingComponentExtension>("C", log);
    WzFlightExtensions &extensions = Extensions();
    a->onStart = [&extensions, late] { extensions.RegisterExtension(late); };
    std::weak_ptr<LoggingComponentExtension> watchA = a;
    a.reset();  // the flight's reference is the only one left while A's hook runs
    extensions.ExtensionsStartSimulation();
    EXPECT_EQ("A.Start B.Start C.Start", TakeLog());
    EXPECT_EQ(3, extensions.GetNumExtension());
    EXPECT_EQ(late, extensions.FindExtension(KxString("C")));
    EXPECT_FALSE(watchA.expired()) << "the flight keeps its extensions";
}

// The key taker is the first registered extension that takes keys; none without one.
TEST_F(FlightExtensionsTest, TheFirstRegisteredKeyTakerTakesTheKeys)
{
    EXPECT_EQ(nullptr, Extensions().GetKeyTakingExtension());
    std::shared_ptr<KeyTakingComponentExtension> first = std::make_shared<KeyTakingComponentExtension>("K1", log);
    std::shared_ptr<KeyTakingComponentExtension> second = std::make_shared<KeyTakingComponentExtension>("K2", log);
    Extensions().RegisterExtension(first);
    Extensions().RegisterExtension(second);
    EXPECT_EQ(static_cast<WzSimExtensionKeyTaker *>(first.get()), Extensions().GetKeyTakingExtension());
    const KxArray<std::shared_ptr<WzSimExtensionBase>> &list = Extensions().GetExtensionList();
    ASSERT_EQ(4, (int)list.GetN());
    EXPECT_EQ(a, list[0]);
    EXPECT_EQ(second, list[3]);
}

}  // namespace
