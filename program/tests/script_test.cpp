#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "base/tests/kxrecordingoutput.h"
#include "gui/wzguidialog.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "program/tests/script_support.h"
#include "program/wzscript.h"

namespace {

using ::testing::ExitedWithCode;

// The lines of text that the script printed ("Script>>..."), without what the canvas printed.
std::string ScriptLines(const std::string &text)
{
    std::string kept;
    size_t top = 0;
    while (top < text.size()) {
        size_t end = text.find('\n', top);
        end = end == std::string::npos ? text.size() : end + 1;
        if (text.compare(top, 8, "Script>>") == 0) {
            kept += text.substr(top, end - top);
        }
        top = end;
    }
    return kept;
}

class ScriptTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// What AddLine keeps of a line: trailing blanks and control bytes go, then every leading
// byte up to 32; inner blanks stay; UTF-8 bytes count as visible wherever they are.
TEST_F(ScriptTest, TrimCutsOuterBlanksAndKeepsUtf8)
{
    const struct {
        const char *line, *kept;
    } cases[] = {
        {"GUI:CLICK ok", "GUI:CLICK ok"},
        {"  \tSLEEP:10 \t ", "SLEEP:10"},
        {"FILE:OPEN  a  b\r", "FILE:OPEN  a  b"},  // a Windows line end is trimmed, the inner blanks stay
        {"", ""},
        {" \t  ", ""},
        {"\x01\x1f"
         "REM x",
         "REM x"},                                             // leading control bytes
        {"REM x\x7f\x01", "REM x"},                            // trailing control bytes
        {"FILE:OPEN caf\xc3\xa9", "FILE:OPEN caf\xc3\xa9"},    // a two-byte character at the end stays whole
        {"FILE:OPEN \xe6\x97\xa5", "FILE:OPEN \xe6\x97\xa5"},  // three bytes
        {"A\x81 ", "A\x81"},                                   // a byte above 127 does not take the blank after it along
        {"\xc3\xa9 x", "\xc3\xa9 x"},                          // leading bytes above 127 are not blanks
    };
    for (const auto &c : cases) {
        EXPECT_EQ(std::string(c.kept), WzScript::Trim(c.line).Txt()) << "line \"" << c.line << "\"";
    }
}

TEST_F(ScriptTest, EveryLineIsKeptEvenWhenEmpty)
{
    WzScript script;
    script.AddLine("  first ");
    script.AddLine("");
    script.AddLine("   ");
    script.AddLine(KxString());
    ASSERT_EQ(4, script.GetNumLine());
    EXPECT_STREQ("first", script.GetLine(0).Txt());
    EXPECT_STREQ("", script.GetLine(2).Txt());
    EXPECT_EQ(0, script.GetNextLineIndex());
}

// Each kind of line that runs: what it does and that the script goes on with the next line.
TEST_F(ScriptTest, LinesRunOnePerStepAndAdvance)
{
    KxRecordingOutput output;
    ScriptRig rig;
    rig.Add({"gui:CLICK  main/ok", "Gui:SELECT x", "", "   ", "REMOVE the old file", "rem note", "# note", "RAWKEY:esc", "RAWKEY:NO_SUCH_KEY",
             "btnfunc:NO_SUCH_FUNCTION", "SLEEP:not a number", "REM last"});
    for (long long i = 1; i <= rig.script.GetNumLine(); ++i) {
        rig.script.RunOneStep();
        ASSERT_EQ(i, rig.script.GetNextLineIndex()) << "after line " << rig.script.GetLine(i - 1).Txt();
    }
    // The rest after the prefix is handed on unchanged.
    ASSERT_EQ(2u, rig.canvas->commands.size());
    EXPECT_EQ("CLICK  main/ok", rig.canvas->commands[0]);
    EXPECT_EQ("SELECT x", rig.canvas->commands[1]);
    EXPECT_EQ(WZKEY_ESC, WzInkey());
    EXPECT_EQ(0, WzInkey());  // the name that is no key pushed nothing
    EXPECT_EQ("Script>>gui:CLICK  main/ok\nScript>>Gui:SELECT x\nScript>>\nScript>>\nScript>>REMOVE the old file\nScript>>rem note\n"
              "Script>># note\nScript>>RAWKEY:esc\nScript>>RAWKEY:NO_SUCH_KEY\n"
              "Script>>btnfunc:NO_SUCH_FUNCTION\nScript>>SLEEP:not a number\nScript>>REM last\n",
              ScriptLines(output.Text(KXSTDOUT)));

    // After the last line nothing runs; a line added later runs from where the index stands.
    rig.Steps(3);
    EXPECT_EQ(rig.script.GetNumLine(), rig.script.GetNextLineIndex());
    rig.Add({"GUI:CLOSEMODAL"});
    rig.Steps(2);
    ASSERT_EQ(3u, rig.canvas->commands.size());
    EXPECT_EQ("CLOSEMODAL", rig.canvas->commands[2]);
}

// A GUI line in another mode than the menu, a flight or a replay reaches no canvas, and goes on.
TEST_F(ScriptTest, GuiLineOutsideTheMenuFlightsAndReplaysDoesNothing)
{
    KxRecordingOutput output;
    ScriptRig rig;
    rig.runLoop->ChangeRunMode(WzRunLoop::KXRUNMODE_FLY_DEMOMODE);
    rig.Add({"GUI:CLICK a"});
    rig.Steps(1);
    EXPECT_EQ(1, rig.script.GetNextLineIndex());
    EXPECT_TRUE(rig.canvas->commands.empty());
}

// Lines that are no command: "SCRIPT ERROR!", the reason or the line, exit status 1.
TEST_F(ScriptTest, BadLinesEndTheProcessWithStatusOne)
{
    const struct {
        const char *line;
        const char *message;  // expected on the standard error (a regular expression)
    } cases[] = {
        {"HELLO", "SCRIPT ERROR!\n  HELLO\n"},
        {"GUI :CLICK a", "SCRIPT ERROR!\n  GUI :CLICK a\n"},  // a blank before the colon
        {"SLEEP 100", "SCRIPT ERROR!\n  SLEEP 100\n"},
        {"WAITFOR:NO_SUCH_THING", "SCRIPT ERROR!\n  Unknown WAITFOR condition: WAITFOR:NO_SUCH_THING\n"},
        {"WAITFOR: GUI", "SCRIPT ERROR!\n  Unknown WAITFOR condition: WAITFOR: GUI\n"},  // the name is the whole rest
        {"WAITFOR:GUI,soon", "SCRIPT ERROR!\n  WAITFOR limit is not a number of milliseconds: WAITFOR:GUI,soon\n"},
        {"WAITFOR:GUI,", "SCRIPT ERROR!\n  WAITFOR limit is not a number of milliseconds: WAITFOR:GUI,\n"},
        {"WAITFOR:GUI,-5", "SCRIPT ERROR!\n  WAITFOR limit is not a number of milliseconds: WAITFOR:GUI,-5\n"},
        // the rig shows the menu: a computer pilot for the player needs a running flight
        {"FLIGHTCMD:AUTOPILOT $PLAYER CIRCLE", "SCRIPT ERROR!\n  FLIGHTCMD: Flight commands run only while a flight runs.\n"},
    };
    for (const auto &c : cases) {
        EXPECT_EXIT(
            {
                ScriptRig rig;
                rig.Add({"REM before", c.line});
                rig.Steps(2);
                fprintf(stderr, "still running\n");
            },
            ExitedWithCode(1), c.message)
            << c.line;
    }
}

TEST_F(ScriptTest, GuiLineWithoutCanvasIsAScriptError)
{
    EXPECT_EXIT(
        {
            ScriptRig rig;
            rig.script.SetKARVELON(rig.runLoop, nullptr);
            rig.Add({"GUI:CLICK a"});
            rig.Steps(1);
        },
        ExitedWithCode(1), "SCRIPT ERROR!\n  GUI:CLICK a\n");
}

// Each wait name against the run loop's state: it holds (the line advances) or the same line
// is tried again, printed in every step it is tried.
TEST_F(ScriptTest, WaitConditions)
{
    const struct {
        int runMode;
        bool modal;  // the canvas has a modal dialog
        const char *line;
        bool holds;
    } cases[] = {
        {WzRunLoop::KXRUNMODE_MENU, false, "WAITFOR:GUI", true},
        {WzRunLoop::KXRUNMODE_MENU, false, "waitfor:gui", true},
        {WzRunLoop::KXRUNMODE_MENU, false, "WAITFOR:not_flying", true},
        {WzRunLoop::KXRUNMODE_MENU, false, "WAITFOR:FLYING", false},
        {WzRunLoop::KXRUNMODE_MENU, false, "WAITFOR:REPLAY", false},
        {WzRunLoop::KXRUNMODE_MENU, false, "WAITFOR:NET_READY", false},
        {WzRunLoop::KXRUNMODE_MENU, false, "WAITFOR:NET_NO_USER", false},  // no hosting
        {WzRunLoop::KXRUNMODE_MENU, false, "WAITFOR:NET_USER", false},
        {WzRunLoop::KXRUNMODE_MENU, false, "WAITFOR:NET_JOINED", false},  // no network run
        {WzRunLoop::KXRUNMODE_MENU, false, "WAITFOR:NET_NOT_JOINED", true},
        {WzRunLoop::KXRUNMODE_MENU, false, "WAITFOR:NO_MODAL", true},
        {WzRunLoop::KXRUNMODE_MENU, false, "WAITFOR:MODAL", false},
        {WzRunLoop::KXRUNMODE_MENU, true, "WAITFOR:MODAL,100", true},
        {WzRunLoop::KXRUNMODE_MENU, true, "WAITFOR:NO_MODAL", false},
        {WzRunLoop::KXRUNMODE_REPLAYRECORD, false, "WAITFOR:REPLAY", true},
        {WzRunLoop::KXRUNMODE_REPLAYRECORD, false, "WAITFOR:GUI", false},
        {WzRunLoop::KXRUNMODE_FLY_REGULAR, false, "WAITFOR:FLYING", true},
        {WzRunLoop::KXRUNMODE_FLY_REGULAR, false, "WAITFOR:NOT_FLYING", false},
        {WzRunLoop::KXRUNMODE_FLY_REGULAR, false, "WAITFOR:NET_JOINED", false},     // a flight of no network run
        {WzRunLoop::KXRUNMODE_FLY_CLIENTMODE, false, "WAITFOR:NET_JOINED", false},  // the client's run not made yet
        {WzRunLoop::KXRUNMODE_FLY_SERVERMODE, false, "WAITFOR:NET_NOT_JOINED", true},
        {WzRunLoop::KXRUNMODE_FLY_DEMOMODE, false, "WAITFOR:Flying,0", true},             // a wait that holds at once needs no time
        {WzRunLoop::KXRUNMODE_MENU, false, "WAITFOR:FLYING,9000000000000000000", false},  // a limit beyond the clock's range
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        KxRecordingOutput output;
        ScriptRig rig;
        WzGuiDialog dialog;
        if (c.modal) {
            rig.canvas->AttachModalDialog(&dialog);
        }
        rig.runLoop->ChangeRunMode(c.runMode);
        rig.Add({c.line});
        rig.Steps(3);
        EXPECT_EQ(c.holds ? 1 : 0, rig.script.GetNextLineIndex()) << "run mode " << c.runMode;
        const std::string printed = std::string("Script>>") + c.line + "\n";
        EXPECT_EQ(c.holds ? printed : printed + printed + printed, output.Text(KXSTDOUT));
        rig.canvas->DetachModalDialog();
    }
}

// A wait goes on while its condition turns true within the limit, and ends the process when
// the limit passes first.
TEST_F(ScriptTest, WaitLimits)
{
    {
        KxRecordingOutput output;
        ScriptRig rig;
        rig.Add({"WAITFOR:FLYING,2000", "REM flying"});
        rig.Steps(2);
        EXPECT_EQ(0, rig.script.GetNextLineIndex());
        rig.runLoop->ChangeRunMode(WzRunLoop::KXRUNMODE_FLY_REGULAR);
        rig.Steps(2);
        EXPECT_EQ(2, rig.script.GetNextLineIndex());
    }
    EXPECT_EXIT(
        {
            ScriptRig rig;
            rig.Add({"WAITFOR:FLYING,40"});
            const auto start = std::chrono::steady_clock::now();
            rig.Steps(1);
            while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(30)) {
                rig.Steps(1);  // still within the limit: no exit yet
            }
            fprintf(stderr, "within the limit\n");
            rig.StepFor(2000);
        },
        ExitedWithCode(1), "within the limit\nSCRIPT ERROR!\n  WAITFOR timed out: WAITFOR:FLYING,40\n");
    // Without a limit the wait lasts far longer than a moment.
    KxRecordingOutput output;
    ScriptRig rig;
    rig.Add({"WAITFOR:FLYING"});
    rig.StepFor(50);
    EXPECT_EQ(0, rig.script.GetNextLineIndex());
}

// A sleep holds the next line back without blocking the step, and prints nothing meanwhile.
TEST_F(ScriptTest, SleepDelaysTheNextLine)
{
    KxRecordingOutput output;
    ScriptRig rig;
    rig.Add({"SLEEP:80", "REM after"});
    const auto start = std::chrono::steady_clock::now();
    rig.Steps(1);
    rig.Steps(5);
    EXPECT_EQ(1, rig.script.GetNextLineIndex());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(80));  // the steps did not wait
    while (rig.script.GetNextLineIndex() < 2 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        rig.Steps(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(80));
    EXPECT_EQ(2, rig.script.GetNextLineIndex());
    EXPECT_EQ("Script>>SLEEP:80\nScript>>REM after\n", output.Text(KXSTDOUT));
}

// The whole script has a time limit from its first line's step, which holds after the last
// line too: a run that a script started never hangs.
TEST_F(ScriptTest, ScriptTimeLimit)
{
    EXPECT_EXIT(
        {
            setenv("KARVELON_SCRIPT_LIMIT", "1", 1);
            ScriptRig rig;
            rig.Add({"REM the only line"});
            rig.Steps(1);
            fprintf(stderr, "script done\n");
            rig.StepFor(3000);
        },
        ExitedWithCode(1), "script done\nSCRIPT ERROR!\n  Script time limit reached.\n");
    EXPECT_EXIT(
        {
            setenv("KARVELON_SCRIPT_LIMIT", "1", 1);
            ScriptRig rig;
            rig.Add({"SLEEP:100000", "REM never"});
            rig.StepFor(3000);
        },
        ExitedWithCode(1), "SCRIPT ERROR!\n  Script time limit reached.\n");

    // A value that is no number of seconds is reported, and the default limit holds.
    KxRecordingOutput output;
    setenv("KARVELON_SCRIPT_LIMIT", "soon", 1);
    ScriptRig rig;
    rig.Add({"REM one"});
    rig.Steps(2);
    unsetenv("KARVELON_SCRIPT_LIMIT");
    EXPECT_EQ(1, rig.script.GetNextLineIndex());
    EXPECT_EQ("KARVELON_SCRIPT_LIMIT=soon is not a number of seconds; the script may run 600 s.\n", output.Text(KXSTDERR));
}

// Without lines there is no script, so no limit starts.
TEST_F(ScriptTest, NoLinesNoLimit)
{
    EXPECT_EXIT(
        {
            setenv("KARVELON_SCRIPT_LIMIT", "1", 1);
            ScriptRig rig;
            rig.StepFor(1300);
            exit(7);
        },
        ExitedWithCode(7), "");
}

}  // namespace
