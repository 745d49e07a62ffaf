/*
 * Tests how the window callbacks reach the application object, and what the base class answers by
 * default. The object is created once per process and shared by the tests that use the callbacks,
 * so its counters carry over from test to test. Each test therefore resets what it checks or
 * compares with a value read beforehand.
 */
#include "app/wzapplicationentry.h"
#include "app/wzlazywindowapplicationbase.h"

#include <gtest/gtest.h>

namespace {

// Counts the calls that arrive, and lets a test choose the close answer and whether Interval calls
// back into itself.
class CountingApplication : public WzLazyWindowApplicationBase {
public:
    void BeforeEverything(int, char *[]) override {}
    void GetOpenWindowOption(WzOpenWindowOption &) const override {}
    void Initialize(int, char *[]) override {}
    void Interval(void) override
    {
        ++intervals;
        // depth is the number of Interval calls now running; deepest keeps its peak, which stays 1
        // when no call is nested.
        ++depth;
        if (depth > deepest) {
            deepest = depth;
        }
        if (reenter) {
            IntervalCallBack(nullptr);  // as a platform event loop nested in Interval would
        }
        --depth;
    }
    void BeforeTerminate(void) override { ++beforeTerminates; }
    void Draw(void) override { ++draws; }
    bool UserWantToCloseProgram(void) override
    {
        ++closeQuestions;
        return closeAnswer;
    }
    bool NeedRedraw(void) const override { return false; }

    int intervals = 0, depth = 0, deepest = 0, draws = 0, beforeTerminates = 0, closeQuestions = 0;
    bool reenter = false;
    bool closeAnswer = false;
};

// A class that keeps every answer of the base.
class PlainApplication : public WzLazyWindowApplicationBase {
public:
    void BeforeEverything(int, char *[]) override {}
    void GetOpenWindowOption(WzOpenWindowOption &) const override {}
    void Initialize(int, char *[]) override {}
    void Interval(void) override {}
    void BeforeTerminate(void) override {}
    void Draw(void) override {}
    bool NeedRedraw(void) const override { return false; }
};

// Stays at 1 whichever test runs first, because later requests return the existing object.
int makerCalls = 0;

WzLazyWindowApplicationBase *MakeApplication()
{
    ++makerCalls;
    return new CountingApplication;
}

// Sets the maker every time so that each test also works when run alone. The cast holds because
// MakeApplication is the only maker set here.
CountingApplication &Application()
{
    WzLazyWindowApplicationBase::SetApplicationMaker(MakeApplication);
    return *static_cast<CountingApplication *>(WzLazyWindowApplicationBase::GetApplication());
}

TEST(ApplicationCallbacksTest, TheApplicationIsMadeOnceOnTheFirstRequest)
{
    WzLazyWindowApplicationBase::SetApplicationMaker(MakeApplication);
    WzLazyWindowApplicationBase *first = WzLazyWindowApplicationBase::GetApplication();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(WzLazyWindowApplicationBase::GetApplication(), first);
    EXPECT_EQ(makerCalls, 1);
}

TEST(ApplicationCallbacksTest, TheIntervalCallbackNeverRunsIntervalInsideAnother)
{
    CountingApplication &application = Application();
    application.intervals = 0;
    application.deepest = 0;
    // Without the callback's guard, Interval and the callback would call each other without end.
    application.reenter = true;
    IntervalCallBack(nullptr);
    EXPECT_EQ(application.intervals, 1);
    EXPECT_EQ(application.deepest, 1);

    IntervalCallBack(nullptr);  // the busy flag was cleared after the first call
    EXPECT_EQ(application.intervals, 2);
    // The object is shared, so the switch must not stay on for later tests.
    application.reenter = false;
}

TEST(ApplicationCallbacksTest, ThePaintCallbackDraws)
{
    CountingApplication &application = Application();
    const int before = application.draws;
    NeedRedrawCallBack(nullptr);
    NeedRedrawCallBack(nullptr);
    EXPECT_EQ(application.draws, before + 2);
}

// The close callback passes the answer on and tears nothing down: after a true answer the
// main loop ends and runs BeforeTerminate itself, once.
TEST(ApplicationCallbacksTest, TheCloseCallbackPassesTheAnswerOnAndTearsNothingDown)
{
    CountingApplication &application = Application();
    // Alternating answers show that an earlier true does not stick to the next question.
    for (bool answer : {false, true, false, true}) {
        application.closeAnswer = answer;
        const int questions = application.closeQuestions;
        EXPECT_EQ(UserWantToCloseProgram(nullptr), answer);
        EXPECT_EQ(application.closeQuestions, questions + 1);
        EXPECT_EQ(application.beforeTerminates, 0);
        EXPECT_FALSE(application.MustTerminate());
    }
}

TEST(ApplicationCallbacksTest, TheBaseAnswers)
{
    // A local object, made without the maker, so the shared one and its counters are not involved.
    PlainApplication application;
    EXPECT_TRUE(application.UserWantToCloseProgram());
    EXPECT_FALSE(application.MustTerminate());
    EXPECT_EQ(application.GetMinimumSleepPerInterval(), 10);
    EXPECT_FALSE(application.StayIdleUntilEvent());
    // Returns nothing to compare; the test only requires that the base version can be called.
    application.ContextLostAndRecreated();

    application.SetMustTerminate(true);
    EXPECT_TRUE(application.MustTerminate());
    application.SetMustTerminate(false);
    EXPECT_FALSE(application.MustTerminate());
}

}  // namespace
