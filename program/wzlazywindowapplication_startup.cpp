/*
 * Brings the simulator from launch to its first run mode, one numbered step for each call of
 * StepByStepInitialization. Early steps build the canvas and the run loop, load the catalogue and
 * hand over the script and options; then the first-launch dialogs are queued on the main canvas,
 * and the last step enters the menu and acts on the start mode of the command line. The steps
 * share mainCanvas, runLoop, world and commandParameter, so a later step relies on what an earlier
 * one made. The remaining helpers set up or load a flight, read a script, print listings and save
 * the flight.
 */
#include "program/wzlazywindowapplication.h"

#include <cerrno>
#include <cstring>

#include "app/wzapplyoption.h"
#include "app/wzconsole.h"
#include "app/wzflightcontrol.h"
#include "app/wzfirststart.h"
#include "app/wzsound.h"
#include "app/wzstdio.h"
#include "base/kxexit.h"
#include "base/kxprintf.h"
#include "gui/wzguimessagebox.h"
#include "menu/wzguifirstdialogclass.h"
#include "menu/wzguimaincanvas.h"
#include "menu/wzguisupportkarvelondialogclass.h"
#include "menu/wzguivotekarvelondialogclass.h"
#include "os/kxfileio.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "scenery/wzunit.h"
#include "program/wzrunloop.h"
#include "sim/wzworld.h"
#include "weapon/wzweaponholder.h"
#include "vehicle/wzairplaneproperty.h"
#include "world/wzairplane.h"
#include "world/wzairplanetemplate.h"

namespace {

// Both kinds of slash count on every platform; ScriptPathBelowStartDir relies on this when it
// joins two names.
bool IsSeparator(wchar_t c)
{
    return c == L'/' || c == L'\\';
}

// Every name the query gives for index 0, 1, 2 ... until it gives none.
template <class Query>
void PrintList(const char *countFormat, const char *nameFormat, Query query)
{
    // The names are gathered first because the count is printed ahead of them.
    KxArray<KxString> names;
    KxString name;
    // The array's length doubles as the next index, so it moves on only when a name was added.
    while (query(name, (int)names.GetN()) == KXTRUE) {
        names.AppendItem(name);
    }
    KxPrintf(countFormat, (int)names.GetN());
    for (long i = 0; i < names.GetN(); ++i) {
        KxPrintf(nameFormat, names[i].Txt());
    }
}

}  // namespace

// Returns 0 while there is more to do and 1 once everything is done. From a counter of 0, steps 0
// and 1 take one call each, step 2 takes six, steps 3 to 7 take five, and the fourteenth call
// returns 1. Steps cannot be reordered freely: 3 needs the canvas and run loop of 1, and 7 looks
// for the dialogs that 5 has queued.
int WzLazyWindowApplication::StepByStepInitialization(void)
{
    switch (initCounter) {
    case 0:
        wzConsole.Printf("**** STARTING KARVELON SIMULATOR ****\n");
        break;
    case 1:
        mainCanvas = new WzGuiMainCanvas;
        runLoop = std::make_shared<WzRunLoop>(WzRunLoop::StepByStepInitializationOption());
        // canvas takes ownership here; mainCanvas stays a plain pointer to the same object, kept
        // for calls that need the derived type, and must not be deleted.
        canvas.reset(mainCanvas);
        break;
    case 2:
        // The catalogue is read a piece a pass; this step runs again until it is whole.
        if (runLoop->InitializeOneStep(WzWorld::InitializationOption::All()) != KXTRUE) {
            // Returning here skips the increment below, which is what makes the step repeat. The
            // run loop has five pieces and reports completion on the call after the fifth.
            return 0;
        }
        break;
    case 3:
        HandOverScriptAndCommandLine();
        break;
    case 4:
        mainCanvas->MakeMainDialog(runLoop.get());
        runLoop->SetMainCanvas(mainCanvas);
        break;
    case 5:
        HandleFirstStart();
        break;
    case 6:
        // Step 7 sets this pointer again from the run loop, once the menu has been entered.
        world = nullptr;
        WzWeaponHolder::LoadMissilePattern();
        break;
    case 7:
        EnterMenuAndStart();
        break;
    default:
        initialized = true;
        return 1;
    }
    ++initCounter;
    return 0;
}

// The script gets the run loop and canvas before its first line is added. The parameters reach the
// run loop before the main menu is built for it.
void WzLazyWindowApplication::HandOverScriptAndCommandLine(void)
{
    script.SetKARVELON(runLoop, canvas);
    if (commandParameter.scriptFile.Strlen() > 0) {
        KxArray<KxString> lines;
        ReadScriptFile(lines, initialDir, commandParameter.scriptFile);  // a script that does not open is ignored
        for (long i = 0; i < lines.GetN(); ++i) {
            script.AddLine(lines[i]);
        }
    }
    runLoop->SetCommandParameter(commandParameter);
    mainCanvas->MakeMainMenu(runLoop.get());
}

// Queues up to four dialogs on the main canvas: record failure, vote, welcome, and the notice that
// defaults were written. Nothing is shown or waited for here; EnterMenuAndStart sees that a modal
// dialog exists and puts a menu mode on top of the chosen start for as long as the dialogs last.
void WzLazyWindowApplication::HandleFirstStart(void)
{
    const WzFirstStart result = WzHandleFirstStart(commandParameter);
    firstStart = result.firstStart;
    firstStartRecordFailed = result.recordFailed;
    if (firstStartRecordFailed == KXTRUE) {
        mainCanvas->AppendModalDialog(MakeMessageBox("Error", WzTextOf("misc/firststartrecordfailure", "Failed to record the first launch of the program.\n"
                                                                                                       "Please ask the system administrator to start this\n"
                                                                                                       "program once, or to give you write-access right\n"
                                                                                                       "of the KARVELON install directory.\n")));
    }
    if (WzHandleVotePrompt(commandParameter, WzGetDate()) == KXTRUE) {
        WzGuiVoteKarvelonDialogClass *vote = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiVoteKarvelonDialogClass>();
        vote->Initialize();
        vote->Make();
        vote->BindCloseModalCallBack(&WzGuiMainCanvas::PopRunModeWhenLastModalDialogIsClosed, mainCanvas);
        mainCanvas->AppendModalDialog(vote);
    }
    if (firstStart == KXTRUE) {
        // The welcome alone; the support page follows when it closes.
        WzGuiFirstDialogClass *welcome = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiFirstDialogClass>();
        welcome->Initialize();
        welcome->Make(0);
        // The welcome does not bind the run mode callback that the other dialogs bind. Its closing
        // adds the support page, and that page carries the callback instead, so the mode under the
        // menu cannot come back between the two.
        welcome->BindCloseModalCallBack(&WzLazyWindowApplication::ShowSupportPageAfterWelcome, this);
        mainCanvas->AppendModalDialog(welcome);
    }
    // The notice needs both the request to exit and at least one of the four resets; a reset
    // without autoExit shows no box.
    if (commandParameter.autoExit == KXTRUE && (commandParameter.setDefaultConfig == KXTRUE || commandParameter.setDefaultNetConfig == KXTRUE ||
                                                commandParameter.setDefaultKeyAssign == KXTRUE || commandParameter.setDefaultOption == KXTRUE)) {
        // Below the record box when there is one, which the canvas's own modal dialog would replace.
        WzGuiDialog *box = MakeMessageBox("Notification", WzTextOf("misc/initialized", "The configuration has been initialized."));
        if (mainCanvas->GetModalDialog() != nullptr) {
            mainCanvas->AppendModalDialog(box);
        } else {
            mainCanvas->AttachModalDialog(box);
        }
    }
}

// The welcome has left the chain already, so the page hangs where it was; closing the last
// dialog brings back the run mode.
void WzLazyWindowApplication::ShowSupportPageAfterWelcome(WzGuiDialog *, int)
{
    WzGuiSupportKarvelonDialogClass *support = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiSupportKarvelonDialogClass>();
    support->Initialize();
    support->Make(KXTRUE, 0);
    support->BindCloseModalCallBack(&WzGuiMainCanvas::PopRunModeWhenLastModalDialogIsClosed, mainCanvas);
    mainCanvas->AppendModalDialog(support);
}

// A one-use box with a Close button over the menu; closing the last of them brings back
// the run mode that start-up pushed under it.
WzGuiDialog *WzLazyWindowApplication::MakeMessageBox(const char *title, const KxString &message)
{
    KxWString wideTitle, wideMessage, closeLabel;
    wideTitle.SetUTF8String(title);
    wideMessage.SetUTF8String(message.Txt());
    closeLabel.SetUTF8String(WzTextOf("common/close", "Close").Txt());
    WzGuiMessageBoxDialog *box = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiMessageBoxDialog>();
    box->Make(wideTitle.Txt(), wideMessage.Txt(), closeLabel.Txt(), nullptr, 0, 0, KXTRUE);
    box->BindCloseModalCallBack(&WzGuiMainCanvas::PopRunModeWhenLastModalDialogIsClosed, mainCanvas);
    return box;
}

// Enters the menu first, so that a start mode replaces the menu at the top of the run mode stack,
// and a start that fails or names nothing simply leaves the menu there. Without a world nothing is
// started, and neither the listing nor the automatic exit is handled.
void WzLazyWindowApplication::EnterMenuAndStart(void)
{
    runLoop->ChangeRunMode(WzRunLoop::KXRUNMODE_MENU);
    world = runLoop->GetWorld();
    if (world == nullptr) {
        return;
    }
    wzConsole.Printf("Checking Available Title Bitmaps\n");
    // Polled first so that the key states read next are those of this moment. Shift and Ctrl must
    // both be down to silence the sound.
    WzPollDevice();
    if (WzGetKeyState(WZKEY_SHIFT) == 1 && WzGetKeyState(WZKEY_CTRL) == 1) {
        WzSoundSetMasterSwitch(KXFALSE);
        wzStderr.Printf("Turn Off Sound Temporarily.\n");
    }
    wzConsole.Printf("Preparing Joystick Polygon Model\n");
    WzFlightControl::PrepareJoystickPolygonModel();
    // Listed before any start, so the lists are printed even when the start below ends the
    // program.
    PrintCatalogueListing(*world, commandParameter);
    switch (commandParameter.startMode) {
    case 1:
        runLoop->StartNetServerMode(commandParameter.userName.Txt(), commandParameter.fieldName.Txt(), commandParameter.netPort);
        break;
    case 2:
        runLoop->StartNetClientMode(commandParameter.userName.Txt(), commandParameter.serverHostName.Txt(), commandParameter.netPort);
        break;
    // Free flight is built from the named field, airplane and start position. A missing piece ends
    // the program with status 1, unlike the missions of modes 5 and 6, which report and stay in
    // the menu.
    case 3:
        if (SetUpFreeFlight(*world, commandParameter) != KXOK) {
            KxExit(1);  // as a bad option ends the program
        }
        FlyFromStart();
        break;
    case 4:
        if (LoadFlightOfCommandLine(*world, commandParameter) != KXOK) {
            KxExit(1);  // as a bad option ends the program
        }
        FlyFromStart();
        break;
    case 5:
    case 6:
        if (SetUpMissionFromCommandLine(*runLoop, commandParameter) == KXOK) {
            TakeOffFromStart();
        } else {
            ReportMissionNotSetUp(*world, commandParameter);
        }
        break;
    // Loads through the same function as mode 4, which picks its checks by the start mode: here
    // the flight must have been flown. The replay then starts without the edit mode.
    case 100:
        if (LoadFlightOfCommandLine(*world, commandParameter) != KXOK) {
            KxExit(1);
        }
        runLoop->StartReplayRecord(KXFALSE);
        break;
    // Mode 200 opens a demonstration and sets the flag for endless demonstrations; mode 0 opens
    // one without that flag.
    case 200:
        runLoop->StartSomeOpeningDemo();
        runLoop->SetAutoDemoForever(KXTRUE);
        break;
    case 0:
        // A start that names nothing to do opens a demonstration when the options ask for one.
        if (commandParameter.autoExit != KXTRUE && runLoop->GetOption() != nullptr && runLoop->GetOption()->openingDemo == KXTRUE) {
            runLoop->StartSomeOpeningDemo();
        }
        break;
    default:
        // The other starts continue in the menu.
        break;
    }
    runLoop->SetAutoExit(commandParameter.autoExit);
    if (canvas != nullptr && canvas->GetModalDialog() != nullptr) {
        // The boxes of the first launch first; closing the last one brings this mode back.
        runLoop->PushRunMode();
        runLoop->ChangeRunMode(WzRunLoop::KXRUNMODE_MENU);
    }
}

// The menu's fly command (previous-flight file, joystick check and warning, take-off), or
// the take-off alone under a canvas that is not the main canvas.
void WzLazyWindowApplication::FlyFromStart(void)
{
    // The cast also gives null when the run loop has no canvas, so that case takes off directly
    // too.
    WzGuiMainCanvas *const menuCanvas = dynamic_cast<WzGuiMainCanvas *>(runLoop->GetCanvas());
    if (menuCanvas != nullptr) {
        menuCanvas->Sim_Fly(nullptr);
    } else {
        runLoop->TakeOff(WzRunLoop::KXRUNMODE_FLY_REGULAR);
    }
}

// The mission's goal first when it has one, then the joystick check, then the take-off; or
// the take-off alone under a canvas that is not the main canvas.
void WzLazyWindowApplication::TakeOffFromStart(void)
{
    WzGuiMainCanvas *const menuCanvas = dynamic_cast<WzGuiMainCanvas *>(runLoop->GetCanvas());
    if (menuCanvas != nullptr) {
        menuCanvas->Sim_Fly_StartTakeOffSequence(WzRunLoop::KXRUNMODE_FLY_REGULAR);
    } else {
        runLoop->TakeOff(WzRunLoop::KXRUNMODE_FLY_REGULAR);
    }
}

// Joins the two with exactly one separator where they meet. "/opt/kv" and "run.txt" give
// "/opt/kv/run.txt", and so does "/opt/kv/" with "run.txt".
KxWString WzLazyWindowApplication::ScriptPathBelowStartDir(const KxWString &startDir, const KxWString &fileName)
{
    // A name that is already absolute, or a start directory that is unknown, leaves the name
    // as given: it must never be looked for below the root or another directory.
    if (startDir.Strlen() == 0 || (fileName.Strlen() > 0 && fileName[0] == L'/')) {
        return fileName;
    }
    KxWString path(startDir);
    const wchar_t *name = fileName.Txt();
    if (IsSeparator(startDir.LastChar())) {
        // A name that begins with a slash has returned above, so only a backslash can be dropped
        // here: "/opt/kv/" and "\run.txt" give "/opt/kv/run.txt".
        if (IsSeparator(name[0])) {
            ++name;
        }
    } else if (!IsSeparator(name[0])) {
        path.Append(L"/");
    }
    path.Append(name);
    return path;
}

// Appends the file's lines to what the array already holds. When neither name opens, the array is
// left as it was and KXFALSE is returned.
KXBOOL WzLazyWindowApplication::ReadScriptFile(KxArray<KxString> &lines, const KxWString &startDir, const KxWString &fileName)
{
    FILE *fp = KxFileIO::Fopen(ScriptPathBelowStartDir(startDir, fileName).Txt(), "r");
    if (fp == nullptr) {
        // The second try takes the name exactly as given. It serves a name relative to the current
        // directory, and one such as "C:\run.txt", which does not begin with a slash and was
        // therefore joined to the start directory above.
        fp = KxFileIO::Fopen(fileName.Txt(), "r");
    }
    if (fp == nullptr) {
        return KXFALSE;
    }
    KxString line;
    while (line.Fgets(fp) != nullptr) {
        lines.AppendItem(line);
    }
    fclose(fp);
    return KXTRUE;
}

// The lists come out in a fixed order, airplanes, fields, start positions, whatever the order of
// the options. The lambdas even out the world's answers: the two template queries report success
// as 1, the start position query as KXOK.
void WzLazyWindowApplication::PrintCatalogueListing(const WzWorld &world, const WzCommandParameter &param)
{
    if (param.listAirplane == KXTRUE) {
        PrintList("NAIR:%d\n", "AIR:%s\n", [&world](KxString &name, int i) { return world.GetAirplaneTemplateName(name, i) == 1 ? KXTRUE : KXFALSE; });
    }
    if (param.listField == KXTRUE) {
        PrintList("NFLD:%d\n", "FLD:%s\n", [&world](KxString &name, int i) { return world.GetFieldTemplateName(name, i) == 1 ? KXTRUE : KXFALSE; });
    }
    if (param.listStartPos == KXTRUE) {
        // Start positions belong to one field, the one named on the command line. The pointer is
        // borrowed from param, which outlives the call that uses it.
        const char *field = param.fieldName.Txt();
        PrintList("NSTP:%d\n", "STP:%s\n",
                  [&world, field](KxString &name, int i) { return world.GetFieldStartPositionName(name, field, i) == KXOK ? KXTRUE : KXFALSE; });
    }
}

// Loads the flight file into the world, then checks that it suits the start: mode 4 wants a flight
// that can still be flown, any other mode one that has been flown. Every refusal is explained on
// the standard error under the option's name, and the caller ends the program.
KXRESULT WzLazyWindowApplication::LoadFlightOfCommandLine(WzWorld &world, const WzCommandParameter &param)
{
    const bool fly = (param.startMode == 4);
    const char *option = (fly ? "-flykrv" : "-replayrecord");
    const wchar_t *fn = param.flightFile.Txt();
    KxString name;
    KxUnicodeToSystemEncoding(name, fn);
    {
        // Opened only to tell a file that cannot be opened, with the system's reason, from one
        // that opens but cannot be read. The inner scope ends the File object before the world
        // loads the same name.
        KxFileIO::File file(fn, "r");
        if (file.Fp() == nullptr) {
            KxStreamOut(KXSTDERR, "%s: cannot open the flight file %s (%s).\n", option, name.Txt(), strerror(errno));
            return KXERR;
        }
    }
    if (world.Load(fn) != KXOK) {
        KxStreamOut(KXSTDERR, "%s: cannot read the flight file %s.\n", option, name.Txt());
        return KXERR;
    }
    // A player airplane with a record has flown: its flight replays but does not fly again.
    const KXBOOL flown = (world.GetPlayerAirplane() != nullptr && world.PlayerPlaneIsReady() != KXTRUE) ? KXTRUE : KXFALSE;
    if (fly && flown == KXTRUE) {
        KxStreamOut(KXSTDERR, "-flykrv: the flight in %s has been flown already; -replayrecord replays it.\n", name.Txt());
        return KXERR;
    }
    if (fly && world.PlayerPlaneIsReady() != KXTRUE && world.PlayerGroundIsReady() != KXTRUE) {
        KxStreamOut(KXSTDERR, "-flykrv: the flight in %s has no player airplane to fly.\n", name.Txt());
        return KXERR;
    }
    if (!fly && flown != KXTRUE) {
        KxStreamOut(KXSTDERR, "-replayrecord: the flight in %s has no flight record to replay; -flykrv flies it.\n", name.Txt());
        return KXERR;
    }
    return KXOK;
}

// Each piece that is not there is named on the standard error.
KXRESULT WzLazyWindowApplication::SetUpFreeFlight(WzWorld &world, const WzCommandParameter &param)
{
    world.TerminateSimulation();
    world.PrepareSimulation();
    const KxVec3 origin(0.0, 0.0, 0.0);
    const KxAtt3 level(0.0, 0.0, 0.0);
    if (world.AddField(nullptr, param.fieldName.Txt(), origin, level, KXTRUE, KXTRUE, 0xffffffffu) == nullptr) {
        KxStreamOut(KXSTDERR, "-freeflight: no field %s was found.\n", param.fieldName.Txt());
        return KXERR;
    }
    KxPrintf("Field:%s\n", param.fieldName.Txt());
    WzExistence *obj = world.AddAirplane(param.airplaneName.Txt(), KXTRUE, 0);
    // The test of IsAirplane has to come before the static_cast below, which checks nothing
    // itself.
    if (obj == nullptr || obj->IsAirplane() != KXTRUE) {
        KxStreamOut(KXSTDERR, "-freeflight: no airplane type %s was found.\n", param.airplaneName.Txt());
        return KXERR;
    }
    KxPrintf("Airplane:%s\n", param.airplaneName.Txt());
    WzAirplane *air = static_cast<WzAirplane *>(obj);
    air->SetIff(0);
    if (world.SettleAirplane(air, param.startPosName.Txt()) != KXOK) {
        KxStreamOut(KXSTDERR, "-freeflight: no start position %s was found on the field %s.\n", param.startPosName.Txt(), param.fieldName.Txt());
        return KXERR;
    }
    return KXOK;
}

// Prepares mode 5 or 6 in the run loop without taking off. It prints nothing on failure; the
// caller passes the same parameters to ReportMissionNotSetUp to find the reason.
KXRESULT WzLazyWindowApplication::SetUpMissionFromCommandLine(WzRunLoop &runLoop, const WzCommandParameter &param)
{
    const WzWorld *world = runLoop.GetWorld();
    const WzAirplaneTemplate *type = (world != nullptr ? world->GetAirplaneTemplate(param.airplaneName.Txt()) : nullptr);
    if (type == nullptr || (param.startMode != 5 && param.startMode != 6)) {
        return KXERR;
    }
    const WzAirplaneProperty *prop = type->GetProperty();
    // The load follows the airplane type's own weapon counts. A type without properties gives 0
    // for both and still goes on.
    const int aam = (prop != nullptr ? prop->GetNumWeapon(WZWEAPON_AIM9) : 0);
    const int rocket = (prop != nullptr ? prop->GetNumWeapon(WZWEAPON_RKT) : 0);
    KxArray<int, 64> loading;
    WzAirplaneProperty::MakeUpWeaponConfigForOldVersion(loading, aam, 0, rocket, 0);
    const int fuel = 75;  // percent
    if (param.startMode == 5) {
        return runLoop.SetUpEnduranceMode(param.airplaneName.Txt(), KXTRUE, KXFALSE, param.fieldName.Txt(), param.enduranceNumWingman,
                                          param.enduranceWingmanLevel, param.enduranceUseMissile != 0 ? KXTRUE : KXFALSE, (int)loading.GetN(),
                                          loading.GetArray(), fuel);
    }
    // The mission is completed in a local object, since param is const: airplane, load, fuel and
    // field are filled in over the options of the command line.
    WzInterceptMissionInfo info(param.interceptInfo);
    if (info.playerAirplane.SetTypeName(param.airplaneName.Txt()) != KXOK) {
        return KXERR;
    }
    info.playerAirplane.weaponCfg = loading;
    info.playerAirplane.fuel = fuel;
    info.fieldName = param.fieldName;
    return runLoop.SetUpInterceptMission(info);
}

// Finds the reason by looking the names up again, airplane before field, so only the first missing
// one is named. When both exist, nothing is printed.
void WzLazyWindowApplication::ReportMissionNotSetUp(const WzWorld &world, const WzCommandParameter &param)
{
    const char *option = (param.startMode == 5 ? "-endurance" : "-intercept");
    if (world.GetAirplaneTemplate(param.airplaneName.Txt()) == nullptr) {
        wzStderr.Printf("%s: no airplane type %s was found.\n", option, param.airplaneName.Txt());
    } else if (world.FindFieldTemplate(param.fieldName.Txt()) == nullptr) {
        wzStderr.Printf("%s: no field %s was found.\n", option, param.fieldName.Txt());
    }
}

void WzLazyWindowApplication::SaveFlightOnExit(WzWorld &world, const WzCommandParameter &param)
{
    // Saving needs both the option and a prepared simulation, so leaving from a menu without a
    // flight writes no file.
    if (param.saveFlight != KXTRUE || world.SimulationIsPrepared() != KXTRUE) {
        return;
    }
    if (world.Save(param.flightFile.Txt(), wzFlightFilePrecision, 0.0) == KXOK) {
        KxString name;
        KxUnicodeToSystemEncoding(name, param.flightFile.Txt());
        KxPrintf("Saved %s\n", name.Txt());
    } else {
        KxPrintf("Could not save the flight.\n");
    }
}
