#include "app/wzapplicationentry.h"
#include "app/wzlazywindowapplicationbase.h"

#include "platform/tests/x11_support.h"

#include <GL/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/wztimer.h"
#include "platform/wzwindow.h"

namespace {

const char *const loopTitle = "Main loop test";
const int lastPass = 60;
const int firstPassWithoutSleep = 21;
const int nestedIntervalPass = 5;
const int paintEventPass = 30;
const int redrawPass = 40;
const long long withoutSleepLimit = 150;  // ms for the passes from firstPassWithoutSleep to lastPass
const int roundTrips = 3;                 // runs of the application when the machine is too slow for that limit

// A scripted application: it records every call of the entry, with the pass number for
// each Interval, and steers the loop by the pass number.
class ScriptedApplication : public WzLazyWindowApplicationBase {
public:
    void BeforeEverything(int argc, char *argv[]) override
    {
        calls.push_back("BeforeEverything");
        arguments.assign(argv, argv + argc);
        windowOpenBefore = WzCheckWindowOpen();
    }
    void GetOpenWindowOption(WzOpenWindowOption &option) const override
    {
        calls.push_back("GetOpenWindowOption");
        requestedDoubleBuffer = option.doubleBuffer;
        PlaceTestWindow(option, loopTitle);
    }
    void Initialize(int argc, char *[]) override
    {
        calls.push_back("Initialize");
        initializeArgc = argc;
        windowOpenAtInitialize = WzCheckWindowOpen();
        contextCurrentAtInitialize = glGetString(GL_VERSION) != nullptr;
        WzGetWindowSize(width, height);
        KeepOpenGLDriverLoaded();
    }
    void Interval(void) override
    {
        ++pass;
        ++depth;
        deepest = depth > deepest ? depth : deepest;
        calls.push_back("Interval " + std::to_string(pass));
        passStarts.push_back(WzSubSecondTimer());
        if (pass == nestedIntervalPass) {
            IntervalCallBack(nullptr);
        }
        if (pass == paintEventPass) {
            WzPushOnPaintEvent();
        }
        if (pass == lastPass) {
            SetMustTerminate(true);
        }
        --depth;
    }
    void BeforeTerminate(void) override
    {
        calls.push_back("BeforeTerminate");
        windowOpenAtTerminate = WzCheckWindowOpen();
    }
    void Draw(void) override
    {
        calls.push_back("Draw");
        glClear(GL_COLOR_BUFFER_BIT);
        WzSwapBuffers();
    }
    bool NeedRedraw(void) const override { return pass == redrawPass; }
    long GetMinimumSleepPerInterval(void) const override { return pass < firstPassWithoutSleep - 1 ? 10 : 0; }

    mutable std::vector<std::string> calls;
    mutable bool requestedDoubleBuffer = false;
    std::vector<std::string> arguments;
    std::vector<long long> passStarts;  // ms, at the start of each Interval
    int pass = 0, depth = 0, deepest = 0;
    int initializeArgc = 0, width = 0, height = 0;
    int windowOpenBefore = -1, windowOpenAtInitialize = -1, windowOpenAtTerminate = -1;
    bool contextCurrentAtInitialize = false;
};

ScriptedApplication *scripted = nullptr;

WzLazyWindowApplicationBase *MakeScriptedApplication()
{
    scripted = new ScriptedApplication;
    return scripted;
}

// From the start of the first pass without a minimum to the start of the last pass.
long long WithoutSleep(const std::vector<long long> &starts)
{
    return starts.size() == (size_t)lastPass ? starts[lastPass - 1] - starts[firstPassWithoutSleep - 1] : 0;
}

// The passes without a minimum must take less than withoutSleepLimit, which a loaded
// machine may exceed without a fault of the loop: then the application is run again from
// its start, up to roundTrips times, and the tests look at the last run.
class MainLoopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WzLazyWindowApplicationBase::SetApplicationMaker(MakeScriptedApplication);
        char program[] = "karvelon", option[] = "-test";
        char *argv[] = {program, option, nullptr};
        result = WzRunLazyWindowApplication(2, argv);
        for (int run = 1; run < roundTrips && scripted != nullptr && WithoutSleep(scripted->passStarts) >= withoutSleepLimit; ++run) {
            *scripted = ScriptedApplication();
            result = WzRunLazyWindowApplication(2, argv);
        }
    }

    static int result;
};

int MainLoopTest::result = -1;

std::vector<std::string> CallsBetween(const std::vector<std::string> &calls, const std::string &from, const std::string &to)
{
    std::vector<std::string> part;
    bool inside = false;
    for (const std::string &call : calls) {
        inside = inside || call == from;
        if (inside) {
            part.push_back(call);
        }
        if (inside && call == to) {
            break;
        }
    }
    return part;
}

TEST_F(MainLoopTest, TheEntryCallsTheApplicationInItsFixedOrder)
{
    ASSERT_NE(scripted, nullptr);
    EXPECT_EQ(result, 0);
    const std::vector<std::string> &calls = scripted->calls;
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls[0], "BeforeEverything");
    EXPECT_EQ(calls[1], "GetOpenWindowOption");
    EXPECT_EQ(calls[2], "Initialize");
    // The first poll may draw for the exposure of the newly shown window.
    const size_t firstInterval = calls[3] == "Draw" ? 4 : 3;
    EXPECT_EQ(calls[firstInterval], "Interval 1");
    EXPECT_EQ(calls.back(), "BeforeTerminate");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "BeforeTerminate"), 1);

    EXPECT_EQ(scripted->arguments, (std::vector<std::string>{"karvelon", "-test"}));
    EXPECT_EQ(scripted->initializeArgc, 2);
    EXPECT_EQ(scripted->windowOpenBefore, 0);
    EXPECT_TRUE(scripted->requestedDoubleBuffer);
    EXPECT_EQ(scripted->windowOpenAtInitialize, 1);
    EXPECT_TRUE(scripted->contextCurrentAtInitialize);
    EXPECT_EQ(scripted->width, TestWindowPlace(loopTitle).width);  // the request as the application changed it
    EXPECT_EQ(scripted->height, TestWindowPlace(loopTitle).height);
}

TEST_F(MainLoopTest, MustTerminateEndsTheLoopAfterThatPass)
{
    EXPECT_EQ(scripted->pass, lastPass);
    EXPECT_EQ(scripted->windowOpenAtTerminate, 1);  // the window closes after BeforeTerminate
    EXPECT_EQ(WzCheckWindowOpen(), 0);
    X11TestClient client;
    EXPECT_EQ(client.FindWindow(loopTitle), 0u);
}

TEST_F(MainLoopTest, AnIntervalCallbackDuringIntervalDoesNothing)
{
    EXPECT_EQ(scripted->deepest, 1);
    const std::vector<std::string> around = CallsBetween(scripted->calls, "Interval 5", "Interval 6");
    EXPECT_EQ(std::count(around.begin(), around.end(), "Interval 5"), 1);
    EXPECT_EQ(around.back(), "Interval 6");
}

// Each pass sleeps what the previous pass-to-pass time left of the minimum, so any two
// consecutive pass-to-pass times add up to at least the minimum. The loop reads its clock
// before polling the window and the test reads it at the start of Interval, so single
// passes are offset by the poll time, which can take milliseconds on a loaded machine;
// the span of all sleeping passes carries that offset only at its two ends.
TEST_F(MainLoopTest, TheLoopSleepsUpToTheMinimumAndNotWithoutOne)
{
    const std::vector<long long> &starts = scripted->passStarts;
    ASSERT_EQ(starts.size(), (size_t)lastPass);
    // From the start of pass 2 to that of pass 20: eighteen pass-to-pass times, each after
    // a pass that asked for the minimum.
    const int sleepingSpans = firstPassWithoutSleep - 3;
    const long long withSleep = starts[firstPassWithoutSleep - 2] - starts[1];
    EXPECT_GE(withSleep, 10 * sleepingSpans / 2 - 5);
    // Forty passes without a minimum: no sleep of 10 ms, not even every second pass.
    EXPECT_LT(WithoutSleep(starts), withoutSleepLimit);
}

TEST_F(MainLoopTest, AnExposureDrawsInThePollAndAgainInThePass)
{
    EXPECT_EQ(CallsBetween(scripted->calls, "Interval 30", "Interval 31"), (std::vector<std::string>{"Interval 30", "Draw", "Interval 31"}));
    const std::vector<std::string> pass31 = CallsBetween(scripted->calls, "Interval 31", "Interval 32");
    EXPECT_EQ(pass31[1], "Draw");
}

TEST_F(MainLoopTest, NeedRedrawDrawsWithoutAnExposure)
{
    const std::vector<std::string> pass40 = CallsBetween(scripted->calls, "Interval 40", "Interval 41");
    EXPECT_EQ(std::count(pass40.begin(), pass40.end(), "Draw"), 1);
    EXPECT_EQ(pass40[1], "Draw");
}

}  // namespace
