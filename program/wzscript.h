#ifndef WZ_PROGRAM_WZSCRIPT_H
#define WZ_PROGRAM_WZSCRIPT_H

#include <chrono>
#include <memory>

#include "base/kxarray.h"
#include "base/kxstring.h"

class WzRunLoop;
class WzRunLoopGuiCanvasBase;  // the run loop's GuiCanvasBase

// The automation script: the lines of the file that -script names, one executed per frame
// before the run loop's step. A line begins with a command word ("GUI:", "FILE:", "RAWKEY:",
// "FLIGHTCMD:", "BTNFUNC:", "WAITFOR:", "SLEEP:", "ASSERT:", any letter case) or is a comment
// ("REM...", "#..."); empty lines are skipped. An unrecognised line, a wait that runs out of
// time, an unknown wait name and a script that is still running after its time limit print
// "SCRIPT ERROR!" with the reason on the standard error and end the process with status 1,
// so a calling process tells success from failure by the exit status.
//
// Limits: "WAITFOR:NAME,ms" waits at most ms milliseconds, "WAITFOR:NAME" at most 120000.
// The whole script may run for 600 s from the frame in which its first line runs; the
// environment variable KARVELON_SCRIPT_LIMIT (whole seconds, more than 0) changes that.
// Times are taken from a monotonic clock. Main thread only.
class WzScript {
public:
    typedef std::chrono::steady_clock Clock;
    enum { defaultWaitLimitMs = 120000, defaultScriptLimitSec = 600 };

    WzScript();   // no lines, the first line next, runnable at once
    ~WzScript();  // releases the run loop, the canvas and the lines
    WzScript(const WzScript &) = delete;
    WzScript &operator=(const WzScript &) = delete;

    // Shares the run loop and the main canvas with the script (each replaces the one before).
    void SetKARVELON(std::shared_ptr<WzRunLoop> runLoop, std::shared_ptr<WzRunLoopGuiCanvasBase> canvas);
    void AddLine(const KxString &line);  // appends the line, trimmed (UTF-8: bytes above 127 are visible), even when empty
    void RunOneStep(void);               // executes at most one line; ends the process on a script error

    long long GetNumLine(void) const { return lines.GetN(); }              // lines added
    long long GetNextLineIndex(void) const { return nextLine; }            // the line the next step tries
    const KxString &GetLine(long long i) const { return lines[(long)i]; }  // line i, trimmed; i below GetNumLine

    static KxString Trim(const KxString &line);  // the line as AddLine keeps it

private:
    enum WAITNAME {
        WAIT_UNKNOWN,
        WAIT_FLYING,
        WAIT_NOT_FLYING,
        WAIT_REPLAY,
        WAIT_GUI,
        WAIT_MODAL,
        WAIT_NO_MODAL,
        WAIT_NET_READY,
        WAIT_NET_NO_USER,    // the program hosts a flight and no user is logged on
        WAIT_NET_USER,       // the program hosts a flight and a user is logged on
        WAIT_NET_JOINED,     // the network run's own pilot flies his airplane
        WAIT_NET_NOT_JOINED  // not so: at the console, or no network run
    };

    void CheckScriptTimeLimit(Clock::time_point now);
    void Execute(const KxString &line, Clock::time_point now);  // a line with words; advances unless it waits
    void WaitFor(const KxString &line, const char *rest, Clock::time_point now);
    bool Holds(WAITNAME name) const;
    void RequireRunLoop(const KxString &line) const;  // a script error without a run loop
    static WAITNAME WaitNameOf(const char *name, long length);
    [[noreturn]] static void ScriptError(const char *reason, const KxString &line);  // "SCRIPT ERROR!", reason and line; exit 1

    KxArray<KxString> lines;             // in file order, trimmed
    long long nextLine = 0;              // index of the next line to execute
    Clock::time_point earliest;          // the next line runs no earlier (SLEEP)
    long long waitLine = -1;             // the WAITFOR line being waited on, -1 when none
    Clock::time_point waitDeadline;      // when that wait runs out
    bool limitStarted = false;           // the whole-script limit runs from the first line's frame
    Clock::time_point limitDeadline;     // when the script's time is up
    std::shared_ptr<WzRunLoop> runLoop;  // shared with the application object
    std::shared_ptr<WzRunLoopGuiCanvasBase> canvas;
};

// Ends the process with status 1 after flushing the standard output and error, for a script
// line that fails (a script error or a failed assertion). There is no orderly path that ends
// the program with a status other than 0, and a failed check must not run the teardown's
// saves.
[[noreturn]] void WzExitOnScriptFailure(void);

#endif
