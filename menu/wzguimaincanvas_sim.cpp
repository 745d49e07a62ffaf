#include "menu/wzguimaincanvas.h"

#include <cmath>
#include <cstdio>

#include "app/shared/wzfilename.h"
#include "app/shared/wztextresource.h"
#include "app/wzflightconfig.h"
#include "dialogs/wzguinewflightdialogclass.h"
#include "base/kxprintf.h"
#include "gui/wzguimessagebox.h"
#include "menu/wzguiconfirmdeleteflightdialog.h"
#include "menu/wzguimissiongoaldialogclass.h"
#include "menu/wzguinojoystickwarningdialogclass.h"
#include "os/kxfileio.h"
#include "sim/wzsimulation.h"
#include "sim/wznewflightdialoginfo.h"
#include "sim/wzworld.h"
#include "world/wzairplane.h"

namespace {

// A refusal of a command: one OK button, no next step.
void ShowError(WzGuiMainCanvas &canvas, const wchar_t *message)
{
    const KxWString ok = WzWTextOf("common/ok", L"OK");
    canvas.StartMessageBox(L"ERROR", message, ok.Txt(), nullptr, 0, 0);
}

// The flight as the previous-flight file that retry flies again. The take-off goes on when
// it cannot be written; the failure is reported on the standard error.
void WritePreviousFlightFile(WzWorld &world)
{
    if (world.Save(WzGetPrevFlightFile(), 3, 4, 2, 2, 2, 2, 0.0) != KXOK) {
        KxStreamOut(KXSTDERR, "Could not write the previous flight file %s\n", KxWString(WzGetPrevFlightFile()).GetUTF8String().Txt());
    }
}

// Whether the file's first line begins with the flight-file version keyword, in any case of
// its ASCII letters. Only the keyword's bytes are read, however long the line is.
bool StartsWithVersionLine(const wchar_t *fn)
{
    static const char keyword[] = "KRVVERSI";
    FILE *const fp = KxFileIO::Fopen(fn, "rb");
    if (fp == nullptr) {
        return false;
    }
    bool matches = true;
    for (size_t i = 0; i + 1 < sizeof(keyword) && matches; ++i) {
        const int c = fgetc(fp);
        const int upper = ('a' <= c && c <= 'z') ? c - 'a' + 'A' : c;
        matches = (upper == keyword[i]);
    }
    fclose(fp);
    return matches;
}

// The player's airplane of a new flight: IFF 0, its loading and fuel, at its start position.
// Null when its type cannot be added.
WzAirplane *AddPlayerAirplane(WzWorld &world, const WzNewFlightAirplaneData &player)
{
    WzAirplane *const air = dynamic_cast<WzAirplane *>(world.AddAirplane(player.GetTypeName().Txt(), KXTRUE, 0));
    if (air == nullptr) {
        return nullptr;
    }
    air->SetIff(0);
    air->AutoSendCommand(player.weaponCfg.GetN(), player.weaponCfg.GetArray(), player.fuel);
    world.SettleAirplane(air, player.GetStartPos().Txt());
    return air;
}

// Wind from the direction windDir (rad) at windSpeed (m/s), day or night, fog and the
// overcast layers as (base, top) pairs; an odd last number is ignored.
void ApplyEnvironment(WzWorld &world, const WzNewFlightEnvironmentInfo &env)
{
    const double s = env.windSpeed;
    world.SetWind(KxVec3(-s * sin(env.windDir), 0.0, -s * cos(env.windDir)));
    world.SetEnvironment(env.dayOrNight);
    world.SetFog(env.fog == 1 ? KXTRUE : KXFALSE);
    world.SetFogVisibility(env.fogVisibility);
    for (long i = 0; i + 1 < env.cloudLayer.GetN(); i += 2) {
        world.AddOvercastLayer(env.cloudLayer[i], env.cloudLayer[i + 1]);
    }
}

}  // namespace

WzWorld *WzGuiMainCanvas::World(void) const
{
    return GetRunLoop() != nullptr ? GetRunLoop()->GetWorld() : nullptr;
}

// The ident by which scripts find the question; the parent hears ident 0 when it closes.
WzGuiConfirmDeleteFlightDialog *WzGuiMainCanvas::StartConfirmDeleteFlightDialog(int okResult)
{
    WzGuiConfirmDeleteFlightDialog *const dialog = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiConfirmDeleteFlightDialog>();
    dialog->Initialize();
    dialog->SetIdent(KxString("confirmDeleteDlg"));
    dialog->Make(0, okResult);
    dialog->SetCloseModalCallBack(nullptr);
    AttachModalDialog(dialog);
    SetNeedRedraw(KXTRUE);
    return dialog;
}

// Hung below the dialogs already shown, so that a flight started at start-up under the
// first-launch dialogs warns first and keeps them (in the menu nothing else is shown then).
WzGuiNoJoystickWarningDialogClass *WzGuiMainCanvas::StartNoJoystickWarningDialog(void)
{
    WzGuiNoJoystickWarningDialogClass *const dialog = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiNoJoystickWarningDialogClass>();
    dialog->Initialize();
    dialog->Make(0);
    dialog->SetCloseModalCallBack(nullptr);
    AppendModalDialog(dialog);
    SetNeedRedraw(KXTRUE);
    return dialog;
}

void WzGuiMainCanvas::Sim_Fly(WzGuiPopUpMenuItem *)
{
    WzWorld *const world = World();
    if (world == nullptr || world->SimulationIsPrepared() != KXTRUE) {
        ShowError(*this, WzWTextOf("errmsg/createflt", L"Please create or open flight first").Txt());
    } else if (world->IsFieldLoaded() != KXTRUE) {
        ShowError(*this, L"Please Select Field.");
    } else if (world->PlayerPlaneIsReady() == KXTRUE || world->PlayerGroundIsReady() == KXTRUE) {
        WritePreviousFlightFile(*world);
        Sim_Fly_StartTakeOffSequence(WzRunLoopControl::KXRUNMODE_FLY_REGULAR);
    } else {
        ShowError(*this, L"Please Select Airplane.");
    }
}

// A flight with mission goals shows them first; closing them in any way goes on to the
// joystick step.
void WzGuiMainCanvas::Sim_Fly_StartTakeOffSequence(int runMode)
{
    takeOffRunMode = runMode;
    WzWorld *const world = World();
    const WzSimulation *const sim = world != nullptr ? world->GetSimulation() : nullptr;
    if (sim != nullptr && sim->IsMissionGoalSet() == KXTRUE) {
        WzGuiMissionGoalDialogClass *const mission = StartMissionGoalDialog(sim);
        mission->BindCloseModalCallBack(&WzGuiMainCanvas::Sim_Fly_MissionGoalDone, this);
        return;
    }
    Sim_Fly_CheckJoystick();
}

void WzGuiMainCanvas::Sim_Fly_MissionGoalDone(WzGuiDialog *, int)
{
    Sim_Fly_CheckJoystick();
}

// The check may repair the flight's control assignment (the mouse flies a missing stick).
void WzGuiMainCanvas::Sim_Fly_CheckJoystick(void)
{
    WzWorld *const world = World();
    if (world == nullptr) {
        return;
    }
    if (world->CheckJoystickAssignmentAndFixIfNecessary() == KXTRUE || WzSimulation::NeedNoJoystickWarningDialog() != KXTRUE) {
        GetRunLoop()->TakeOff(takeOffRunMode);
        return;
    }
    WzGuiNoJoystickWarningDialogClass *const warning = StartNoJoystickWarningDialog();
    warning->BindCloseModalCallBack(&WzGuiMainCanvas::Sim_Fly_JoystickWarningDone, this);
}

void WzGuiMainCanvas::Sim_Fly_JoystickWarningDone(WzGuiDialog *dialog, int)
{
    if (dynamic_cast<WzGuiNoJoystickWarningDialogClass *>(dialog) != nullptr && GetRunLoop() != nullptr) {
        GetRunLoop()->TakeOff(takeOffRunMode);
    }
}

void WzGuiMainCanvas::Sim_ReplayRecord(WzGuiPopUpMenuItem *)
{
    WzWorld *const world = World();
    if (world == nullptr || world->SimulationIsPrepared() != KXTRUE || world->PlayerPlaneIsReady() == KXTRUE) {
        ShowError(*this, WzWTextOf("errmsg/nofltrecord", L"There is no flight record.").Txt());
        return;
    }
    Sim_ReplayRecord_RecordExist();
}

void WzGuiMainCanvas::Sim_ReplayRecord_RecordExist(void)
{
    WzWorld *const world = World();
    if (world == nullptr) {
        return;
    }
    if (world->CheckJoystickAssignmentAndFixIfNecessary() == KXTRUE || WzSimulation::NeedNoJoystickWarningDialog() != KXTRUE) {
        GetRunLoop()->StartReplayRecord(KXFALSE);
        return;
    }
    StartNoJoystickWarningDialog()->BindCloseModalCallBack(&WzGuiMainCanvas::Sim_ReplayRecord_JoystickChecked, this);
}

void WzGuiMainCanvas::Sim_ReplayRecord_JoystickChecked(WzGuiDialog *, int)
{
    if (GetRunLoop() != nullptr) {
        GetRunLoop()->StartReplayRecord(KXFALSE);
    }
}

void WzGuiMainCanvas::Sim_Retry(WzGuiPopUpMenuItem *)
{
    WzWorld *const world = World();
    if (world != nullptr && world->SimulationIsPrepared() == KXTRUE) {
        WzGuiConfirmDeleteFlightDialog *const question = StartConfirmDeleteFlightDialog(1);
        question->BindCloseModalCallBack(&WzGuiMainCanvas::Sim_Retry_DeleteConfirmed, this);
    } else {
        Sim_Retry_DeleteConfirmed(nullptr, KXOK);
    }
}

// Called with the closed discard question, or with none when no flight was loaded.
void WzGuiMainCanvas::Sim_Retry_DeleteConfirmed(WzGuiDialog *dialog, int result)
{
    if (result != KXOK || (dialog != nullptr && dynamic_cast<WzGuiConfirmDeleteFlightDialog *>(dialog) == nullptr)) {
        return;
    }
    if (Sim_RetryStart() != KXOK) {
        ShowError(*this, WzWTextOf("errmsg/noprevflt", L"Previous Mission Data is not available or corrupted.").Txt());
    }
}

// The loaded flight is replaced only by a file that loads whole: a missing file, one whose
// first line is not the version line and one that fails to load leave it as it was.
KXRESULT WzGuiMainCanvas::Sim_RetryStart(void)
{
    WzWorld *const world = World();
    if (world == nullptr || !StartsWithVersionLine(WzGetPrevFlightFile()) || world->Load(WzGetPrevFlightFile()) != KXOK) {
        return KXERR;
    }
    Sim_Fly_StartTakeOffSequence(WzRunLoopControl::KXRUNMODE_FLY_REGULAR);
    return KXOK;
}

WzGuiNewFlightDialogClass *WzGuiMainCanvas::StartNewFlightDialog(WzWorld *world, const WzNewFlightDialogOption &option)
{
    WzWorld *const runLoopWorld = World();
    if (world == nullptr || runLoopWorld == nullptr) {
        return nullptr;
    }
    WzGuiNewFlightDialogClass *const dialog = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiNewFlightDialogClass>();
    dialog->InitialSetUp(option);
    WzFlightConfig cfg;
    cfg.Load(WzGetConfigFile());  // what does not read stays at the defaults
    dialog->Make(world);
    WzNewFlightDialogInfo info;
    info.SetFromConfig(*runLoopWorld, cfg);
    info.SetFromOption(option);
    dialog->InitializeDialog(runLoopWorld, info);
    AttachModalDialog(dialog);
    SetNeedRedraw(KXTRUE);
    return dialog;
}

void WzGuiMainCanvas::Sim_CreateFlight(WzGuiPopUpMenuItem *)
{
    WzWorld *const world = World();
    if (world != nullptr && world->SimulationIsPrepared() == KXTRUE) {
        WzGuiConfirmDeleteFlightDialog *const question = StartConfirmDeleteFlightDialog(1);
        question->BindCloseModalCallBack(&WzGuiMainCanvas::Sim_CreateFlight_DeleteConfirmed, this);
    } else {
        Sim_CreateFlight_DeleteConfirmed(nullptr, KXOK);
    }
}

// Wingmen and formations are not offered: this command builds the player's flight only.
void WzGuiMainCanvas::Sim_CreateFlight_DeleteConfirmed(WzGuiDialog *dialog, int result)
{
    if (result != KXOK || (dialog != nullptr && dynamic_cast<WzGuiConfirmDeleteFlightDialog *>(dialog) == nullptr)) {
        return;
    }
    WzNewFlightDialogOption option;
    option.canAddWingman = 0;
    option.canSelectDayOrNight = 1;
    option.canSelectFormation = 0;
    option.canFlyNow = 1;
    option.raceCourseOnly = 0;
    WzGuiNewFlightDialogClass *const newFlight = StartNewFlightDialog(World(), option);
    if (newFlight != nullptr) {
        newFlight->BindCloseModalCallBack(&WzGuiMainCanvas::Sim_CreateFlight_OptionSelected, this);
    }
}

void WzGuiMainCanvas::Sim_CreateFlight_OptionSelected(WzGuiDialog *dialog, int result)
{
    auto *const newFlight = dynamic_cast<WzGuiNewFlightDialogClass *>(dialog);
    if (newFlight != nullptr && result == KXOK) {
        Sim_CreateFlight_Create(newFlight->info);
    }
}

// The old flight goes first. A field that is not in the catalogue or does not load ends in
// an "Error!" box and no flight; so does a player type that cannot be added.
void WzGuiMainCanvas::Sim_CreateFlight_Create(WzNewFlightDialogInfo &info)
{
    WzWorld *const world = World();
    if (world == nullptr) {
        return;
    }
    world->TerminateSimulation();
    world->PrepareSimulation();
    world->GetLastError();  // a failure reported before this one is not this field's
    const KXBOOL loadAir = (info.addComputerAircraft == 1 ? KXTRUE : KXFALSE);
    KxWString failure;
    if (world->AddField(nullptr, info.fieldName.Txt(), KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), KXTRUE, loadAir, 0xffffffff) == nullptr) {
        if (world->GetLastError() != 0) {
            failure.Set(world->GetLastErrorMessage());
        } else {
            KxString text;
            text.Printf("There is no field named %s.", info.fieldName.Txt());
            failure.SetUTF8String(text.Txt());
        }
    } else {
        world->SetEnvironment(info.envInfo.dayOrNight);
        if (AddPlayerAirplane(*world, info.playerAirplane) == nullptr) {
            KxString text;
            text.Printf("There is no airplane type named %s.", info.playerAirplane.GetTypeName().Txt());
            failure.SetUTF8String(text.Txt());
        }
    }
    if (failure.Strlen() > 0) {
        const KxWString title = WzWTextOf("common/error", L"Error!");
        const KxWString ok = WzWTextOf("common/ok", L"OK");
        StartMessageBox(title.Txt(), failure.Txt(), ok.Txt(), nullptr, 0, 0);
        world->TerminateSimulation();
        return;
    }
    if (info.envInfo.specifyEnvironment == 1) {
        ApplyEnvironment(*world, info.envInfo);
    }
    if (info.flyNow == 1) {
        Sim_Fly(nullptr);
    }
}
