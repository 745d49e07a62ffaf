#include "program/wzrunloop.h"

#include <cstring>

#include "ai/wzreadintention.h"
#include "app/wzcockpitindicationset.h"
#include "app/wzcontrolfunction.h"
#include "base/kxprintf.h"
#include "net/wzclientrunloop.h"
#include "net/wzserverrunloop.h"
#include "os/kxspecialpath.h"
#include "program/wzscript.h"
#include "scenery/wzunit.h"
#include "gui/wzguidialog.h"
#include "sim/wzcontinuequestion.h"
#include "sim/wzflightreplay.h"
#include "sim/wzflightrun.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzguiinflightdialog.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "vehicle/wzairplaneproperty.h"
#include "world/wzairplane.h"
#include "world/wzautopilot.h"
#include "world/wzdefinitionword.h"

namespace {

// The words of a command's text: blanks are space and tab, "," also separates.
void SplitCommand(KxArray<KxString, 16> &words, const char *cmd)
{
    KxString(cmd).Arguments(words, " \t", ",");
}

// A file command that did not do its work ends the script: its caller relies on the file.
[[noreturn]] void FileCommandFailed(const char *reason, const char *cmd)
{
    KxStreamOut(KXSTDERR, "SCRIPT ERROR!\n  FILE: %s\n  CMD: %s\n", reason, cmd != nullptr ? cmd : "");
    WzExitOnScriptFailure();
}

// A user's click on a disabled item does nothing: a script that clicks one expected more.
[[noreturn]] void GuiCommandFailed(const char *reason, const char *cmd)
{
    KxStreamOut(KXSTDERR, "SCRIPT ERROR!\n  GUI: %s\n  CMD: %s\n", reason, cmd != nullptr ? cmd : "");
    WzExitOnScriptFailure();
}

[[noreturn]] void FlightCommandFailed(const char *reason, const char *cmd)
{
    KxStreamOut(KXSTDERR, "SCRIPT ERROR!\n  FLIGHTCMD: %s\n  CMD: %s\n", reason, cmd != nullptr ? cmd : "");
    WzExitOnScriptFailure();
}

[[noreturn]] void AssertionFailed(const char *reason, const char *cmd)
{
    KxStreamOut(KXSTDERR, "%s\n  %s\n  CMD: %s\n", "ProcessAssertCommand", reason, cmd != nullptr ? cmd : "");
    WzExitOnScriptFailure();
}

}  // namespace

// In the menu the canvas's own dialogs take the line; in a flight or a replay only the
// flight's dialogs do, through the same command words.
void WzRunLoop::ProcessGuiCommand(const char *cmd)
{
    if (canvas == nullptr) {
        return;
    }
    const int mode = GetCurrentRunMode();
    if (mode == KXRUNMODE_MENU) {
        canvas->ProcessCommand(KxString(cmd));
    } else if (mode == KXRUNMODE_FLY_REGULAR || mode == KXRUNMODE_REPLAYRECORD) {
        WzSimulation *sim = GetFlight();
        WzContinueQuestion *question = sim != nullptr ? sim->GetRun().GetContinueDialog() : nullptr;
        canvas->SetNamedTarget("$inFlightDialog", sim != nullptr ? sim->GetCurrentInFlightDialog() : nullptr);
        canvas->SetNamedTarget("$continueDialog", question != nullptr ? &question->GetDialog() : nullptr);
        canvas->SetNamedTarget("$replayDialog", sim != nullptr ? sim->GetReplay().GetReplayDialog() : nullptr);
        canvas->ProcessCommand(KxString(cmd));
        canvas->ClearNamedTargets();
    } else if ((mode == KXRUNMODE_FLY_CLIENTMODE && netClient != nullptr) || (mode == KXRUNMODE_FLY_SERVERMODE && netServer != nullptr)) {
        // The network console's dialog and choosers are the modal dialogs of its own canvas.
        WzGuiCanvas &console = mode == KXRUNMODE_FLY_CLIENTMODE ? netClient->GetCanvas() : netServer->GetCanvas();
        console.ProcessCommand(KxString(cmd));
        if (console.RefusedDisabledItem() == KXTRUE) {
            GuiCommandFailed("The item is disabled.", cmd);
        }
        return;
    } else {
        return;
    }
    if (canvas->RefusedDisabledItem() == KXTRUE) {
        GuiCommandFailed("The item is disabled.", cmd);
    }
}

// OPEN, SAVE and SAVEAS with a flight file name (UTF-8, a leading "~" is the home directory),
// in menu mode with no modal dialog open. Anything that keeps the command from reading or
// writing the file is a script error.
void WzRunLoop::ProcessFileCommand(const char *cmd)
{
    KxArray<KxString, 16> words;
    SplitCommand(words, cmd);
    if (words.GetN() == 0) {
        FileCommandFailed("No file command.", cmd);
    }
    if (GetCurrentRunMode() != KXRUNMODE_MENU || (canvas != nullptr && canvas->GetActiveModalDialog() != nullptr) || world == nullptr) {
        FileCommandFailed("File commands run only in the menu with no modal dialog open (wait with WAITFOR:NO_MODAL).", cmd);
    }
    const bool open = KxString::STRCMP(words[0].Txt(), "OPEN") == 0;
    const bool save = KxString::STRCMP(words[0].Txt(), "SAVE") == 0 || KxString::STRCMP(words[0].Txt(), "SAVEAS") == 0;
    if (!open && !save) {
        FileCommandFailed("Unknown file command (OPEN, SAVE or SAVEAS).", cmd);
    }
    if (words.GetN() < 2) {
        FileCommandFailed("The file command needs a file name.", cmd);
    }
    KxWString name;
    if (name.SetUTF8String(words[1].Txt()) != KXOK) {
        FileCommandFailed("The file name is not UTF-8.", cmd);
    }
    const KxWString path = KxSpecialPath::ExpandUser(name);
    if (open && world->Load(path.Txt()) != KXOK) {
        FileCommandFailed("Could not load the flight file.", cmd);
    }
    if (save && world->Save(path.Txt(), wzFileCommandPrecision, 0.05) != KXOK) {
        FileCommandFailed("Could not save the flight file.", cmd);
    }
}

// AUTOPILOT $PLAYER and a computer pilot's words (CIRCLE, STRAIGHT, any letter case): the
// player's airplane flies under that pilot from now on. Only while a flight runs; anything
// that keeps the command from setting the pilot is a script error, since the script goes on
// as if the airplane flew under it.
void WzRunLoop::ProcessFlightCommand(const char *cmd)
{
    if (Flying() != KXTRUE || world == nullptr) {
        FlightCommandFailed("Flight commands run only while a flight runs.", cmd);
    }
    KxArray<KxString, 16> words;
    SplitCommand(words, cmd);
    if (words.GetN() < 3 || KxString::STRCMP(words[0].Txt(), "AUTOPILOT") != 0 || strcmp(words[1].Txt(), "$PLAYER") != 0) {
        FlightCommandFailed("Unknown flight command (AUTOPILOT $PLAYER and a pilot).", cmd);
    }
    WzAirplane *air = world->GetPlayerAirplane();
    if (air == nullptr) {
        FlightCommandFailed("The flight has no player airplane.", cmd);
    }
    WzAutopilot *pilot = WzReadIntentionEZ((long)words.GetN() - 2, words.GetArray() + 2);
    if (pilot == nullptr) {
        FlightCommandFailed("Unknown computer pilot (CIRCLE or STRAIGHT).", cmd);
    }
    air->SetAutopilot(pilot);
}

// The whole text is a button function's name (CHANGEHUDCOLOR, PAUSESIMULATION ...), which the
// flight carries out as the script's command, as if the user had pressed its key; it may
// open in-flight dialogs. Outside a flight (menu, replay) the line is ignored. While flying,
// a name that matches no function is a script error, since the script goes on as if it had
// acted.
void WzRunLoop::ProcessButtonFunction(const char *cmd)
{
    WzSimulation *sim = GetFlight();
    if (Flying() != KXTRUE || sim == nullptr) {
        return;
    }
    const WZBUTTONFUNCTION function = WzGetButtonFuncFromString(cmd);
    if (function == WZBUTTONFUNCTION_NULL) {
        KxStreamOut(KXSTDERR, "SCRIPT ERROR!\n  BTNFUNC: Unknown button function.\n  CMD: %s\n", cmd != nullptr ? cmd : "");
        WzExitOnScriptFailure();
    }
    sim->GetUserControl().SimProcessButtonFunction(function, WZUSERCONTROL_SCRIPT);
}

// FINALSTATE and a state name: holds when the player airplane's flight ended in that state.
// The name may be the state's word ("GROUND") or the flight files' name of it ("WZGROUND"),
// in any letter case; a state that differs is printed as its word. Anything else ends the
// process with status 1.
// AIRSPEED and two speeds with their units ("0kt 1200kt"): holds when the airspeed that the
// player's instruments show now, flying or in a replay, lies between them; else the shown
// speed is printed in metres per second.
void WzRunLoop::ProcessAssertCommand(const char *cmd)
{
    KxArray<KxString, 16> words;
    SplitCommand(words, cmd);
    if (words.GetN() < 2) {
        AssertionFailed("Fatal Error: Too few arguments.", cmd);
    }
    if (KxString::STRCMP(words[0].Txt(), "AIRSPEED") == 0) {
        AssertShownAirspeed(words, cmd);
        return;
    }
    if (KxString::STRCMP(words[0].Txt(), "FINALSTATE") == 0) {
        const WzAirplane *air = world != nullptr ? world->GetPlayerAirplane() : nullptr;
        if (air != nullptr) {
            const int state = (int)air->GetFinalState();
            const char *name = WzFlightStateToStr(state);
            if (KxString::STRCMP(words[1].Txt(), name) == 0 || KxString::STRCMP(words[1].Txt(), WzAirplaneProperty::StateToString(state)) == 0) {
                return;
            }
            KxStreamOut(KXSTDERR, "ACTUAL FINALSTATE=%s\n", name);
        }
    }
    AssertionFailed("Assertion Error.", cmd);
}

void WzRunLoop::AssertShownAirspeed(const KxArray<KxString, 16> &words, const char *cmd)
{
    double lowest = 0.0, highest = 0.0;
    if (words.GetN() < 3 || WzGetSpeed(lowest, words[1].Txt()) != KXOK || WzGetSpeed(highest, words[2].Txt()) != KXOK) {
        AssertionFailed("Fatal Error: AIRSPEED needs the lowest and the highest speed with their units.", cmd);
    }
    WzSimulation *sim = GetFlight();
    if (sim == nullptr || sim->GetPlayerAirplane() == nullptr) {
        AssertionFailed("Fatal Error: AIRSPEED needs a player airplane.", cmd);
    }
    WzCockpitIndicationSet set;
    sim->GetUserControl().SimMakeUpCockpitIndicationSet(set);
    const double shown = set.inst.airSpeed;
    if (lowest <= shown && shown <= highest) {
        return;
    }
    KxStreamOut(KXSTDERR, "ACTUAL AIRSPEED=%.1lfm/s\n", shown);
    AssertionFailed("Assertion Error.", cmd);
}
