/*
 * Checks the printing operations: what they format and return, which switches silence them and
 * which stream they name, then the exception handler and the loop counter built around the same
 * output. Text is caught at two levels: a Recorder replaces the Output of one object, while a
 * StreamRecorder or KxRecordingOutput is the process-wide end point behind standard output and
 * standard error. The switches, the default object and the handler are shared by the whole
 * process, so the fixture puts them back after each test.
 */
#include "base/kxprintf.h"

#include <gtest/gtest.h>

#include "base/tests/kxrecordingoutput.h"

#include <ctime>
#include <string>
#include <vector>

namespace {

// An output object that keeps what it receives.
class Recorder : public KxPrintf {
public:
    // Printf ends here instead of at standard output; texts are appended, so a test that reuses
    // the object clears received itself.
    void Output(char *text) override { received += text; }
    std::string received;
};

// An end point that keeps each text with its stream as "<stream>:<text>|".
class StreamRecorder : public KxStreamSink {
public:
    void Receive(KXSTREAM stream, const char *text, int length) override
    {
        // The text is taken by its length. Stream 1 is standard output and 2 standard error, as
        // the strings expected below show.
        received += std::to_string((int)stream) + ":" + std::string(text, (size_t)length) + "|";
    }
    std::string received;
};

class RecordingHandler : public KxExceptionHandler {
public:
    void Reaction(EXCEPTIONTYPE type, const char *text) override
    {
        types.push_back(type);
        texts.push_back(text);
    }
    std::vector<int> types;
    std::vector<std::string> texts;
};

// Every test starts and ends with the process-wide switches at their initial values.
class OutputTest : public ::testing::Test {
protected:
    // Done here rather than at the end of each test, so it also happens when a failed assertion
    // leaves a test early. The default object and the handler are locals of the tests, and their
    // pointers must not outlive them into the next test.
    void TearDown() override
    {
        KxPrintf::masterSwitch = KXTRUE;
        KxPrintf::ResetDefault();
        KxTurnOnErrorOutput();
        KxTurnOffDiagnosticOutput();
        KxLoopCounter::globallyHideLoopCounter = KXFALSE;
        KxExceptionHandler::defaultHandler = nullptr;
    }
};

TEST_F(OutputTest, InitialSwitches)
{
    EXPECT_EQ(KxPrintf::masterSwitch, KXTRUE);
    EXPECT_EQ(KxPrintf::GetDefault(), nullptr);
    EXPECT_EQ(KxClassOutputError, KXTRUE);
    EXPECT_EQ(KxDiagnosticOutput, KXFALSE);
    EXPECT_EQ(KxExceptionHandler::defaultHandler, nullptr);
    // TearDown does not restore the interval and the newline character, so a test that changes
    // either has to put it back itself.
    EXPECT_EQ(KxLoopCounter::defUpdateInterval, 500u);
    EXPECT_EQ(KxLoopCounter::defNewLine, '\n');
    EXPECT_EQ(KxLoopCounter::globallyHideLoopCounter, KXFALSE);
}

TEST_F(OutputTest, PrintfFormatsIntoOutput)
{
    Recorder out;
    EXPECT_EQ(out.Printf("%s=%d%c", "N", 42, '\n'), 5);
    EXPECT_EQ(out.received, "N=42\n");
}

TEST_F(OutputTest, BaseOutputWritesToStandardOutputUnchanged)
{
    KxPrintf plain;
    // Made after plain, yet it catches the text: the end point is looked up when printing, not
    // when the object is constructed.
    KxRecordingOutput recorded;
    int n = plain.Printf("a%db", 7);
    EXPECT_EQ(recorded.Take(), "a7b");
    EXPECT_EQ(n, 3);
}

// Which of the printing operations print under each setting of the switches.
TEST_F(OutputTest, SwitchesDecideWhatPrints)
{
    struct Case {
        const char *name;
        KXBOOL master;
        bool defaultSet;
        KXBOOL defaultSwitch;
        bool printfPrints;       // Printf of a switched-on object
        bool constructorPrints;  // KxPrintf(fmt, ...)
    } cases[] = {
        {"all on, no default", KXTRUE, false, KXTRUE, true, true}, {"all on, default on", KXTRUE, true, KXTRUE, true, true},
        {"master off", KXFALSE, false, KXTRUE, false, false},      {"master undecided counts as off", KXUNDECIDED, false, KXTRUE, false, false},
        {"default off", KXTRUE, true, KXFALSE, true, false},       {"default undecided", KXTRUE, true, KXUNDECIDED, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Recorder def;
        def.SetSwitch(c.defaultSwitch);
        if (c.defaultSet) {
            def.SetDefault();
        } else {
            // Needed because the row before may have set its own def, which no longer exists by
            // now.
            KxPrintf::ResetDefault();
        }
        KxPrintf::masterSwitch = c.master;

        Recorder own;
        KxRecordingOutput recorded;
        // This call heeds the master switch and the switch of own, but not the default object:
        // with the default off it still prints its 7 characters.
        int n = own.Printf("printf ");
        KxPrintf("ctor ");
        // The form with a leading number ignores both switches but still goes through the default
        // object, even one that is switched off.
        KxPrintf(0, "always ");
        // Goes to the end point directly, past the default object and the master switch.
        int e = KxErrOut("err ");
        std::string stdoutText = recorded.Take();
        KxPrintf::masterSwitch = KXTRUE;

        EXPECT_EQ(n, c.printfPrints ? 7 : 0);
        EXPECT_EQ(own.received, c.printfPrints ? "printf " : "");
        std::string expectDefault;
        std::string expectStdout;
        // Text from the constructor forms lands in the default object if one is set, otherwise on
        // standard output. With the master off and no default, standard output gets "always err ";
        // with the default off, def gets "always " and standard output "err ".
        std::string &viaDefault = c.defaultSet ? expectDefault : expectStdout;
        if (c.constructorPrints) {
            viaDefault += "ctor ";
        }
        viaDefault += "always ";
        expectStdout += "err ";
        EXPECT_EQ(def.received, expectDefault);
        EXPECT_EQ(stdoutText, expectStdout);
        EXPECT_EQ(e, 4);
    }
}

// Each way out hands its text to the end point with the stream it is meant for.
TEST_F(OutputTest, EveryTextReachesTheEndPointWithItsStream)
{
    StreamRecorder sink;
    // Install returns the end point it replaces, here none.
    EXPECT_EQ(KxStreamSink::Install(&sink), nullptr);
    EXPECT_EQ(KxStreamSink::GetInstalled(), &sink);
    KxPrintf plain;
    plain.Printf("printf");
    KxPrintf("ctor");
    KxPrintf(0, "always");
    KxErrOut("err");
    KxTurnOnDiagnosticOutput();
    KxDiagOut("diag");
    EXPECT_EQ(KxStreamOut(KXSTDERR, "to %s", "stderr"), 9);
    EXPECT_EQ(KxStreamOut(KXSTDOUT, "to %s", "stdout"), 9);

    // Silenced texts never reach it; KxStreamOut heeds no switch and no default.
    Recorder def;
    // The default is set from here on to show that KxStreamOut passes it by: def must still be
    // empty at the end.
    def.SetDefault();
    KxPrintf::masterSwitch = KXFALSE;
    KxTurnOffErrorOutput();
    KxTurnOffDiagnosticOutput();
    plain.Printf("silenced");
    KxPrintf("silenced");
    KxErrOut("silenced");
    KxDiagOut("silenced");
    EXPECT_EQ(KxStreamOut(KXSTDERR, "still"), 5);
    // Taken out while sink still exists; getting &sink back also shows that nothing replaced it in
    // between.
    EXPECT_EQ(KxStreamSink::Install(nullptr), &sink);
    EXPECT_EQ(KxStreamSink::GetInstalled(), nullptr);

    // KxErrOut and KxDiagOut come with stream 1, standard output; here only KxStreamOut sends to
    // stream 2.
    EXPECT_EQ(sink.received, "1:printf|1:ctor|1:always|1:err|1:diag|2:to stderr|1:to stdout|2:still|");
    EXPECT_EQ(def.received, "");
}

TEST_F(OutputTest, RecordersNestAndTakeClears)
{
    StreamRecorder outer;
    KxStreamSink::Install(&outer);
    {
        // A recorder is the end point for as long as it lives and gives the place back to the one
        // before it, so recorders have to end in the reverse order of their creation, as nested
        // scopes ensure.
        KxRecordingOutput first;
        KxErrOut("one ");
        {
            KxRecordingOutput second;
            KxStreamOut(KXSTDERR, "two ");
            KxErrOut("and ");
            KxStreamOut(KXSTDERR, "a half ");
            EXPECT_EQ(second.Text(KXSTDERR), "two a half ");
            EXPECT_EQ(second.Text(KXSTDOUT), "and ");
            // Without a stream, the texts of both come back in the order they arrived, and Take
            // clears the separate streams as well.
            EXPECT_EQ(second.Take(), "two and a half ");
            EXPECT_EQ(second.Text(KXSTDERR), "");
            EXPECT_EQ(second.Text(KXSTDOUT), "");
            KxStreamOut(KXSTDERR, "two ");
            EXPECT_EQ(second.Text(), "two ");
            EXPECT_EQ(second.Take(), "two ");
            EXPECT_EQ(second.Take(), "");
            KxPrintf("three ");
            // Left untaken on purpose: the text is dropped with second and not passed on to first,
            // which later holds just its own two.
            EXPECT_EQ(second.Text(), "three ");
        }
        KxPrintf(1, "four ");
        EXPECT_EQ(first.Text(), "one four ");
        EXPECT_EQ(first.Take(), "one four ");
        EXPECT_EQ(first.Text(), "");
        EXPECT_EQ(KxStreamSink::GetInstalled(), &first);
    }
    EXPECT_EQ(KxStreamSink::GetInstalled(), &outer);
    KxErrOut("five");
    KxStreamSink::Install(nullptr);
    EXPECT_EQ(outer.received, "1:five|");
}

TEST_F(OutputTest, SwitchedOffObjectPrintsNothing)
{
    Recorder out;
    out.SetSwitch(KXFALSE);
    EXPECT_EQ(out.Printf("x"), 0);
    out.SetSwitch(KXUNDECIDED);
    EXPECT_EQ(out.Printf("x"), 0);
    EXPECT_EQ(out.received, "");
    out.SetSwitch(KXTRUE);
    EXPECT_EQ(out.Printf("x"), 1);
    EXPECT_EQ(out.received, "x");
}

TEST_F(OutputTest, CopyKeepsSwitch)
{
    Recorder out;
    out.SetSwitch(KXFALSE);
    Recorder copy(out);
    EXPECT_EQ(copy.GetSwitch(), KXFALSE);
}

TEST_F(OutputTest, ErrorAndDiagnosticSwitches)
{
    struct Case {
        const char *name;
        // Each row sets both switches through these functions, so no row depends on the one
        // before.
        void (*errSwitch)(void);
        void (*diagSwitch)(void);
        const char *expect;
        int errResult;
        int diagResult;
    } cases[] = {
        {"initial", KxTurnOnErrorOutput, KxTurnOffDiagnosticOutput, "E1\n", 3, 0},
        {"error off", KxTurnOffErrorOutput, KxTurnOffDiagnosticOutput, "", 0, 0},
        {"diagnostics on", KxTurnOnErrorOutput, KxTurnOnDiagnosticOutput, "E1\nD22\n", 3, 4},
        {"only diagnostics", KxTurnOffErrorOutput, KxTurnOnDiagnosticOutput, "D22\n", 0, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.errSwitch();
        c.diagSwitch();
        KxPrintf::masterSwitch = KXFALSE;  // neither function looks at it
        KxRecordingOutput recorded;
        int e = KxErrOut("E%d\n", 1);
        int d = KxDiagOut("D%d\n", 22);
        EXPECT_EQ(recorded.Take(), c.expect);
        EXPECT_EQ(e, c.errResult);
        EXPECT_EQ(d, c.diagResult);
    }
}

TEST_F(OutputTest, LongTextIsCutAtTheBuffer)
{
    std::string big(10000, 'x');
    Recorder out;
    // The result is the length after cutting, not the 10000 characters asked for; one place in the
    // buffer goes to the closing null.
    EXPECT_EQ(out.Printf("%s", big.c_str()), KXPRINTF_BUFFER_SIZE - 1);
    EXPECT_EQ(out.received, std::string(KXPRINTF_BUFFER_SIZE - 1, 'x'));

    KxRecordingOutput recorded;
    EXPECT_EQ(KxErrOut("%s", big.c_str()), KXPRINTF_BUFFER_SIZE - 1);
    EXPECT_EQ(KxStreamOut(KXSTDERR, "%s", big.c_str()), KXPRINTF_BUFFER_SIZE - 1);
    EXPECT_EQ(recorded.Take(), std::string(2 * (KXPRINTF_BUFFER_SIZE - 1), 'x'));
}

TEST_F(OutputTest, ExceptionReachesTheRegisteredHandler)
{
    // With no handler registered the call must simply return.
    KxExceptionHandler::Exception(KxExceptionHandler::OUTOFMEMORY, "nobody listens");

    RecordingHandler first;
    RecordingHandler second;
    first.Register();
    KxExceptionHandler::Exception(KxExceptionHandler::OUTOFMEMORY, "KxArray::Alloc()");
    // Registering replaces the handler instead of adding one, so first sees the Alloc text alone.
    second.Register();
    KxExceptionHandler::Exception(KxExceptionHandler::OUTOFMEMORY, "KxArray::Shrink()");

    EXPECT_EQ(first.types, std::vector<int>({1}));
    EXPECT_EQ(first.texts, std::vector<std::string>({"KxArray::Alloc()"}));
    EXPECT_EQ(second.types, std::vector<int>({1}));
    EXPECT_EQ(second.texts, std::vector<std::string>({"KxArray::Shrink()"}));
}

// Runs body until it has run entirely within one tick of the seconds clock.
template <class F>
void WithinOneSecond(F body)
{
    // If the clock ticks during body, that run is thrown away and body runs again, so body must
    // first reset whatever it collects.
    for (;;) {
        time_t before = time(nullptr);
        body();
        if (time(nullptr) == before) {
            return;
        }
    }
}

void WaitForNextSecond(void)
{
    time_t start = time(nullptr);
    // Polls every 10 ms and so returns shortly after the tick, leaving most of the new second for
    // the steps to be timed.
    while (time(nullptr) == start) {
        struct timespec pause = {0, 10 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
}

TEST_F(OutputTest, CounterNeverBegunPrintsAtOnce)
{
    Recorder out;
    KxLoopCounter counter;
    counter.SetOutput(&out);
    // Progress is held back until the clock has moved on from the last recorded time; a counter
    // that was never begun has nothing to wait for.
    counter.Increment();
    EXPECT_EQ(out.received, "1\n");
    EXPECT_EQ(counter.GetCount(), 1);
}

TEST_F(OutputTest, CounterIsSilentWithinTheSecondItBegan)
{
    Recorder out;
    KxLoopCounter counter;
    counter.SetOutput(&out);
    WithinOneSecond([&] {
        out.received.clear();
        counter.BeginCounter(10);
        counter.Increment();
        // Show sets the count rather than adding to it: after one Increment, Show(5) leaves 5, not
        // 6.
        counter.Show(5);
    });
    EXPECT_EQ(out.received, "");
    EXPECT_EQ(counter.GetCount(), 5);
}

TEST_F(OutputTest, CounterPrintsAfterTheClockTicks)
{
    // A total of 0 stands for an unknown one, so the count is printed alone.
    struct Case {
        int64_t total;
        const char *expect;
    } cases[] = {
        {0, "1\n"},
        {120, "1/120\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.total);
        Recorder out;
        KxLoopCounter counter;
        counter.SetOutput(&out);
        // The first step after the tick prints; the print moves the last time, so a
        // second step within the same second is silent.
        for (;;) {
            out.received.clear();
            // Begin starts the count again, so a repeated attempt prints 1 as well.
            counter.Begin(c.total);
            WaitForNextSecond();
            time_t tick = time(nullptr);
            counter.Increment();
            counter.Increment();
            // Both steps fell within one second only if the clock still shows tick; otherwise the
            // second step could have printed too, and the attempt is repeated.
            if (time(nullptr) == tick) {
                break;
            }
        }
        EXPECT_EQ(out.received, c.expect);
    }
}

TEST_F(OutputTest, CounterClosingLines)
{
    // The closing line gives the total on both sides, whatever the count: 37 steps of 120 end with
    // "120/120", while GetCount stays at 37. An unknown total leaves just "Done!".
    struct Case {
        int64_t total;
        int steps;
        const char *expect;
    } cases[] = {
        {0, 3, "Done!\n"},
        {120, 37, "120/120\nDone!\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.total);
        Recorder out;
        KxLoopCounter counter;
        counter.SetOutput(&out);
        // With progress hidden, the steps print nothing even if the clock ticks during the loop,
        // so this test needs no timing helper.
        KxLoopCounter::globallyHideLoopCounter = KXTRUE;  // hides progress, not the closing lines
        counter.BeginCounter(c.total);
        for (int i = 0; i < c.steps; ++i) {
            counter.Increment();
        }
        counter.EndCounter();
        EXPECT_EQ(out.received, c.expect);
        EXPECT_EQ(counter.GetCount(), c.steps);

        out.received.clear();
        KxPrintf::masterSwitch = KXFALSE;  // the closing lines go through Printf
        counter.End();
        KxPrintf::masterSwitch = KXTRUE;
        EXPECT_EQ(out.received, "");
    }
}

TEST_F(OutputTest, CounterUsesTheDefaultAtConstruction)
{
    Recorder def;
    def.SetDefault();
    KxLoopCounter counter;
    // The counter took its output when it was constructed, so removing the default changes nothing
    // for it; def has to outlive the counter.
    KxPrintf::ResetDefault();
    counter.Increment();
    EXPECT_EQ(def.received, "1\n");

    // Constructed without a default, this one writes to standard output.
    KxLoopCounter plain;
    KxRecordingOutput recorded;
    plain.ShowCounter(9);
    plain.EndCounter();
    EXPECT_EQ(recorded.Take(), "9\nDone!\n");
}

}  // namespace
