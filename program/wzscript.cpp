/*
 * Holds the script's lines and runs them against the run loop, at most one for each call of
 * RunOneStep. A step reads the clock once, tests the script's time limit, returns early while a
 * SLEEP is pending or no line is left, and otherwise passes the line at nextLine to Execute, which
 * picks the command by its prefix. nextLine is the shared cursor: WaitFor leaves it in place, so
 * the next step tries the same line again. SetKARVELON has to come before a line that needs the
 * run loop, because RequireRunLoop turns a missing one into a script error.
 */
#include "program/wzscript.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/kxexit.h"
#include "base/kxprintf.h"
#include "menu/wzrunloopcanvas.h"
#include "platform/wzkeymap.h"
#include "platform/wzwindow.h"
#include "program/wzrunloop.h"

namespace {

const char *const blanks = " \t";
const char *const commas = ",";
// Longer waits and limits are cut to this, so a deadline never leaves the clock's range.
const long long longestWaitMs = 10LL * 366 * 24 * 3600 * 1000;

// The text after prefix when line begins with it (ASCII letters in any case), else null.
const char *AfterPrefix(const KxString &line, const char *prefix)
{
    // The result points into the line's own text, so it is usable only while the line lives
    // unchanged.
    return line.DOESSTARTWITH(prefix) == KXTRUE ? line.Txt() + strlen(prefix) : nullptr;
}

// A whole decimal number, blanks around it allowed; false for anything else.
bool ReadWholeNumber(const char *text, long long &value)
{
    while (*text == ' ' || *text == '\t') {
        ++text;
    }
    // strtoll would accept a sign and give 0 for an empty text, so a digit is demanded first:
    // "-5", "+5" and "" fail here.
    if (!isdigit((unsigned char)*text)) {
        return false;
    }
    // strtoll sets errno on overflow but does not clear it, so an older ERANGE would reject a good
    // number.
    errno = 0;
    char *end = nullptr;
    value = strtoll(text, &end, 10);
    if (errno == ERANGE) {
        return false;
    }
    while (*end == ' ' || *end == '\t') {
        ++end;
    }
    // Only blanks may follow the digits: "250 " gives 250, while "250ms" gives false with 250
    // already stored in value.
    return *end == 0;
}

// Seconds the whole script may run: KARVELON_SCRIPT_LIMIT when it holds a whole number above
// 0, else the default (with a line on the standard error for a value that is not one).
long long ScriptLimitSeconds(void)
{
    const char *text = getenv("KARVELON_SCRIPT_LIMIT");
    if (text == nullptr || *text == 0) {
        return WzScript::defaultScriptLimitSec;
    }
    long long sec = 0;
    if (!ReadWholeNumber(text, sec) || sec <= 0) {
        KxStreamOut(KXSTDERR, "KARVELON_SCRIPT_LIMIT=%s is not a number of seconds; the script may run %d s.\n", text, (int)WzScript::defaultScriptLimitSec);
        return WzScript::defaultScriptLimitSec;
    }
    return sec < longestWaitMs / 1000 ? sec : longestWaitMs / 1000;
}

}  // namespace

void WzExitOnScriptFailure(void)
{
    KxExit(1);
}

WzScript::WzScript() : earliest(Clock::now()) {}

WzScript::~WzScript() = default;

void WzScript::SetKARVELON(std::shared_ptr<WzRunLoop> runLoopIn, std::shared_ptr<WzRunLoopGuiCanvasBase> canvasIn)
{
    runLoop = std::move(runLoopIn);
    canvas = std::move(canvasIn);
}

// Trailing blanks and control bytes go, then every leading byte up to 32. Lines are UTF-8:
// every byte above 127 belongs to a character and counts as visible.
KxString WzScript::Trim(const KxString &line)
{
    const unsigned char *text = (const unsigned char *)line.Txt();
    const long length = line.Strlen();
    long end = 0;
    for (long i = 0; i < length; ++i) {
        const unsigned char c = text[i];
        // end stops one past the last visible byte. "  SLEEP:5 " gives end 9 and top 2, so 7 bytes
        // are kept; a line of blanks leaves end at 0 and comes out empty.
        if (c > 127 || (isprint(c) && c != ' ' && c != '\t')) {
            end = i + 1;
        }
    }
    long top = 0;
    while (top < end && text[top] <= 32) {
        ++top;
    }
    KxString trimmed;
    trimmed.Set(end - top, line.Txt() + top);
    return trimmed;
}

void WzScript::AddLine(const KxString &line)
{
    KxString trimmed = Trim(line);
    if (lines.Append(std::move(trimmed)) != KXOK) {
        KxStreamOut(KXSTDERR, "SCRIPT ERROR!\n  Out of memory while reading the script.\n");
        WzExitOnScriptFailure();
    }
}

void WzScript::RunOneStep(void)
{
    const Clock::time_point now = Clock::now();
    // Tested before the early return, so the limit also runs out while a SLEEP holds the script
    // back.
    CheckScriptTimeLimit(now);
    if (now < earliest || nextLine >= lines.GetN()) {
        return;
    }
    const KxString line = lines[(long)nextLine];  // a copy: a command may add lines
    KxArray<KxString, 16> words;
    line.Arguments(words, blanks, commas);
    // Printed at every try, so a WAITFOR line is echoed once per step for as long as it waits.
    KxStreamOut(KXSTDOUT, "Script>>%s\n", line.Txt());
    // The words serve only to find lines without content; Execute matches its prefixes against the
    // whole line.
    if (words.GetN() == 0) {
        ++nextLine;
        return;
    }
    Execute(line, now);
}

void WzScript::CheckScriptTimeLimit(Clock::time_point now)
{
    if (!limitStarted) {
        // Steps taken before the script has a line do not use up its time.
        if (nextLine >= lines.GetN()) {
            return;  // no line has run yet
        }
        limitStarted = true;
        limitDeadline = now + std::chrono::seconds(ScriptLimitSeconds());
        return;
    }
    if (now >= limitDeadline) {
        KxStreamOut(KXSTDERR, "SCRIPT ERROR!\n  Script time limit reached.\n");
        WzExitOnScriptFailure();
    }
}

void WzScript::ScriptError(const char *reason, const KxString &line)
{
    KxStreamOut(KXSTDERR, "SCRIPT ERROR!\n%s%s\n", reason, line.Txt());
    WzExitOnScriptFailure();
}

void WzScript::RequireRunLoop(const KxString &line) const
{
    // Returns only when there is a run loop, so callers use the pointer right after this call
    // without a test of their own.
    if (runLoop == nullptr) {
        ScriptError("  No run loop for: ", line);
    }
}

void WzScript::Execute(const KxString &line, Clock::time_point now)
{
    // rest starts directly after the colon and is passed on as it stands, including blanks that
    // follow the colon.
    const char *rest;
    if ((rest = AfterPrefix(line, "GUI:")) != nullptr) {
        if (canvas == nullptr) {
            ScriptError("  ", line);
        }
        RequireRunLoop(line);
        runLoop->ProcessGuiCommand(rest);
    } else if ((rest = AfterPrefix(line, "FILE:")) != nullptr) {
        RequireRunLoop(line);
        runLoop->ProcessFileCommand(rest);
    } else if ((rest = AfterPrefix(line, "RAWKEY:")) != nullptr) {
        const int keyCode = WzStringToKeyCode(rest);
        // Code 0 pushes nothing, and the script goes on to the next line. This command needs no
        // run loop.
        if (keyCode != 0) {
            WzPushKey(keyCode);
        }
    } else if ((rest = AfterPrefix(line, "FLIGHTCMD:")) != nullptr) {
        RequireRunLoop(line);
        runLoop->ProcessFlightCommand(rest);
    } else if ((rest = AfterPrefix(line, "BTNFUNC:")) != nullptr) {
        RequireRunLoop(line);
        runLoop->ProcessButtonFunction(rest);
    } else if ((rest = AfterPrefix(line, "WAITFOR:")) != nullptr) {
        WaitFor(line, rest, now);
        return;  // WaitFor advances when the condition holds
    } else if ((rest = AfterPrefix(line, "SLEEP:")) != nullptr) {
        const int32_t ms = (int32_t)(uint32_t)(unsigned long)strtol(rest, nullptr, 10);
        // Only the start of the next line is put off; RunOneStep itself returns at once, so frames
        // go on. After "SLEEP:500" steps do nothing until 500 ms past now.
        earliest = now + std::chrono::milliseconds(ms);
    } else if ((rest = AfterPrefix(line, "ASSERT:")) != nullptr) {
        RequireRunLoop(line);
        runLoop->ProcessAssertCommand(rest);
    } else if (AfterPrefix(line, "REM") == nullptr && line[0] != '#') {
        ScriptError("  ", line);
    }
    // Reached once the command has returned. Lines that a command adds go to the end, so the index
    // stays right.
    ++nextLine;
}

WzScript::WAITNAME WzScript::WaitNameOf(const char *name, long length)
{
    static const struct {
        const char *word;
        WAITNAME name;
    } table[] = {
        {"FLYING", WAIT_FLYING},
        {"NOT_FLYING", WAIT_NOT_FLYING},
        {"REPLAY", WAIT_REPLAY},
        {"GUI", WAIT_GUI},
        {"MODAL", WAIT_MODAL},
        {"NO_MODAL", WAIT_NO_MODAL},
        {"NET_READY", WAIT_NET_READY},
        {"NET_NO_USER", WAIT_NET_NO_USER},
        {"NET_USER", WAIT_NET_USER},
        {"NET_JOINED", WAIT_NET_JOINED},
        {"NET_NOT_JOINED", WAIT_NET_NOT_JOINED},
    };
    for (const auto &entry : table) {
        // name is not ended by a zero at length, since ",ms" may follow. The equal length keeps a
        // mere beginning such as "FLY" from matching "FLYING".
        if ((long)strlen(entry.word) == length && strncasecmp(entry.word, name, (size_t)length) == 0) {
            return entry.name;
        }
    }
    return WAIT_UNKNOWN;
}

// The rest is a wait name, optionally followed by "," and the most milliseconds to wait. The
// line stays current until its condition holds; the first try starts its time.
void WzScript::WaitFor(const KxString &line, const char *rest, Clock::time_point now)
{
    const char *comma = strchr(rest, ',');
    // For "NOT_FLYING,5000" the name is the 10 characters before the comma and "5000" is read as
    // the limit.
    const long nameLength = comma != nullptr ? (long)(comma - rest) : (long)strlen(rest);
    const WAITNAME name = WaitNameOf(rest, nameLength);
    if (name == WAIT_UNKNOWN) {
        ScriptError("  Unknown WAITFOR condition: ", line);
    }
    long long limitMs = defaultWaitLimitMs;
    // A comma demands a number after it, so "GUI," is an error, while "GUI" alone keeps the
    // default.
    if (comma != nullptr && !ReadWholeNumber(comma + 1, limitMs)) {
        ScriptError("  WAITFOR limit is not a number of milliseconds: ", line);
    }
    limitMs = limitMs < longestWaitMs ? limitMs : longestWaitMs;
    RequireRunLoop(line);
    // The deadline is set at the first try only; setting it at each try would push it ahead of the
    // clock and the wait could not time out.
    if (waitLine != nextLine) {
        waitLine = nextLine;
        waitDeadline = now + std::chrono::milliseconds(limitMs);
    }
    // The condition is tested before the deadline, so one that comes true in the very step the
    // time runs out still passes. With a limit of 0 it gets a single try.
    if (Holds(name)) {
        waitLine = -1;
        ++nextLine;
    } else if (now >= waitDeadline) {
        ScriptError("  WAITFOR timed out: ", line);
    }
}

// Needs a run loop, which WaitFor has made sure of; the canvas may be null.
bool WzScript::Holds(WAITNAME name) const
{
    switch (name) {
    case WAIT_FLYING:
        return runLoop->Flying() == KXTRUE;
    case WAIT_NOT_FLYING:
        return runLoop->Flying() != KXTRUE;
    case WAIT_REPLAY:
        return runLoop->GetCurrentRunMode() == WzRunLoop::KXRUNMODE_REPLAYRECORD;
    case WAIT_GUI:
        return runLoop->GetCurrentRunMode() == WzRunLoop::KXRUNMODE_MENU;
    case WAIT_MODAL:
        return canvas != nullptr && canvas->GetActiveModalDialog() != nullptr;
    case WAIT_NO_MODAL:
        // Without a canvas no dialog can be open, so NO_MODAL holds and MODAL does not.
        return canvas == nullptr || canvas->GetActiveModalDialog() == nullptr;
    case WAIT_NET_READY:
        return runLoop->NetReady() == KXTRUE;
    case WAIT_NET_NO_USER:
        // Not the opposite of WAIT_NET_USER: a count below 0 would meet neither condition.
        return runLoop->NetServerLoggedOnUsers() == 0;
    case WAIT_NET_USER:
        return runLoop->NetServerLoggedOnUsers() > 0;
    case WAIT_NET_JOINED:
        return runLoop->NetJoined() == KXTRUE;
    case WAIT_NET_NOT_JOINED:
        return runLoop->NetJoined() != KXTRUE;
    case WAIT_UNKNOWN:
        break;
    }
    return false;
}
