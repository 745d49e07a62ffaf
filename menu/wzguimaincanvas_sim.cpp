#include "menu/wzguimaincanvas.h"

#include <cmath>
#include <cstdio>

#include "ai/wzformation.h"
#include "airshow/wzsimextension_racingmode.h"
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
#include "sim/wzflightfieldservices.h"
#include "sim/wzflightrun.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzflightterrain.h"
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

// Free wingmen: every switched-on slot at its own start with its own loading; a type that
// cannot be added drops that slot only.
void AddFreeWingmen(WzWorld &world, const WzNewFlightDialogInfo &info)
{
    for (int i = 0; i < WzNewFlightDialogInfo::maxNumWingman; ++i) {
        if (info.useWingman[i] == 1) {
            WzGuiMainCanvas::AddFlightAirplane(world, info.wingman[i], KXFALSE, 0);
        }
    }
}

// The slots of the diamond (the first three) and the delta (all five) as (x, z) in units of
// the spacing, in the leader's axes (x lateral, z forward).
struct FormationSlot {
    double x, z;
};
const FormationSlot airSlots[5] = {{-1, -1}, {1, -1}, {0, -2}, {-2, -2}, {2, -2}};
const FormationSlot groundSlots[5] = {{-1, -1}, {1, -1}, {-2, -2}, {-2, -6}, {2, -6}};

void SendPosition(WzAirplane &air, const KxVec3 &pos)
{
    KxString cmd;
    cmd.Printf("POSITION %.2lfm %.2lfm %.2lfm\n", pos.x, pos.y, pos.z);
    air.SendCommand(cmd.Txt());
}

// The formation wingman k (0 to 4): wingman k's type, or the player's when that is empty or
// cannot be added; placed at offset (the player's axes) from the player with its attitude and
// the player's loading and fuel. Null when neither type can be added.
WzAirplane *AddFormationWingman(WzWorld &world, const WzNewFlightDialogInfo &info, int k, WzAirplane &player, const KxVec3 &offset)
{
    WzAirplane *air = nullptr;
    if (info.wingman[k].GetTypeName().Strlen() > 0) {
        air = dynamic_cast<WzAirplane *>(world.AddAirplane(info.wingman[k].GetTypeName().Txt(), KXFALSE, 0));
    }
    if (air == nullptr) {
        air = dynamic_cast<WzAirplane *>(world.AddAirplane(info.playerAirplane.GetTypeName().Txt(), KXFALSE, 0));
    }
    if (air == nullptr) {
        return nullptr;
    }
    air->SetIff(0);
    const KxAtt3 &att = player.GetAttitude();
    KxVec3 turned;
    att.Mul(turned, offset);
    SendPosition(*air, player.GetPosition() + turned);
    KxString cmd;
    cmd.Printf("ATTITUDE %.2lfdeg %.2lfdeg %.2lfdeg", att.h() * 180.0 / M_PI, att.p() * 180.0 / M_PI, att.b() * 180.0 / M_PI);
    air->SendCommand(cmd.Txt());
    return air;
}

WzFormation *FormationPilot(const WzAirplane &leader, const KxVec3 &slot)
{
    WzFormation *pilot = WzFormation::Create();
    pilot->SetLeader(&leader);
    pilot->minimumAltitude = 0.0;
    pilot->SetShouldBe(slot);
    pilot->buttonSync = KXTRUE;
    return pilot;
}

// Flying: the wingmen in their slots around the player, gear up at the player's speed, each
// row back 1.5 m lower.
void AddFormationInTheAir(WzWorld &world, const WzNewFlightDialogInfo &info, WzAirplane &player, int n, double r)
{
    for (int k = 0; k < n; ++k) {
        const KxVec3 slot(airSlots[k].x * r, 1.5 * airSlots[k].z, airSlots[k].z * r);
        WzAirplane *air = AddFormationWingman(world, info, k, player, slot);
        if (air == nullptr) {
            continue;
        }
        air->SendCommand("CTLLDGEA FALSE");
        KxString cmd;
        cmd.Printf("INITSPED %.2lfm/s", player.Prop().GetVelocity());
        air->SendCommand(cmd.Txt());
        air->AutoSendCommand(info.playerAirplane.weaponCfg.GetN(), info.playerAirplane.weaponCfg.GetArray(), info.playerAirplane.fuel);
        air->SetAutopilot(FormationPilot(player, slot));
    }
}

// On the ground: on a runway the player moves up it to make room behind; the wingmen stand
// beside and behind it. The third slot starts beside the rear pair and moves into the
// diamond's tail once airborne; in the delta the rear pair then moves up.
void AddFormationOnTheGround(WzWorld &world, const WzNewFlightDialogInfo &info, WzAirplane &player, int n, double r)
{
    const KxSceneryRectRegion *runway = nullptr;
    KxVec3 rect[4];
    if (world.GetRunwayRectFromPosition(runway, rect, player.GetPosition()) == KXOK) {
        KxVec3 pos;
        WzFlightFieldServices::AdjustStartPositionByRunwayRect(pos, rect, n == 3 ? KxVec3(0.5 * r, 0.0, 5.0 * r) : KxVec3(0.0, 0.0, 10.0 * r),
                                                               player.GetAttitude());
        pos.y = world.GetSimulation()->GetTerrain().GetFieldElevation(pos.x, pos.z) + player.Prop().GetGroundStandingHeight();  // a runway: a flight
        SendPosition(player, pos);
    }
    WzAirplane *air[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    for (int k = 0; k < n; ++k) {
        air[k] = AddFormationWingman(world, info, k, player, KxVec3(groundSlots[k].x * r, 0.0, groundSlots[k].z * r));
        if (air[k] != nullptr) {
            air[k]->AutoSendCommand(info.playerAirplane.weaponCfg.GetN(), info.playerAirplane.weaponCfg.GetArray(), info.playerAirplane.fuel);
        }
    }
    for (int k = 0; k < 2; ++k) {
        if (air[k] != nullptr) {
            air[k]->SetAutopilot(FormationPilot(player, KxVec3(groundSlots[k].x * r, -1.5, groundSlots[k].z * r)));
        }
    }
    if (air[2] != nullptr) {
        WzFormation *slot = FormationPilot(player, KxVec3(-2.0 * r, -7.0, -2.0 * r));
        slot->AddTransition(KxVec3(-2.0 * r / 3.0, -7.0, -2.0 * r));
        slot->AddTransition(KxVec3(0.0, -7.0, -2.0 * r));
        slot->AddTransition(KxVec3(0.0, -3.0, -2.0 * r));
        if (n == 5) {
            slot->AddAfterTransition(world.GetAirplaneIdFromHandle(air[3]), KxVec3(-2.0 * r, -3.0, -2.0 * r));
            slot->AddAfterTransition(world.GetAirplaneIdFromHandle(air[4]), KxVec3(2.0 * r, -3.0, -2.0 * r));
        }
        air[2]->SetAutopilot(slot);
    }
    for (int k = 3; k < n; ++k) {
        if (air[k] != nullptr) {
            air[k]->SetAutopilot(FormationPilot(player, KxVec3(groundSlots[k].x * r, -3.0, groundSlots[k].z * r)));
        }
    }
}

// A diamond always has three wingmen and a delta five, whatever the slots' switches; every
// other formation value gives the free wingmen.
void AddWingmen(WzWorld &world, const WzNewFlightDialogInfo &info, WzAirplane &player)
{
    if (info.formation != 1 && info.formation != 2) {
        AddFreeWingmen(world, info);
        return;
    }
    const int n = info.formation == 1 ? 3 : 5;
    const double r = 0.85 * player.GetRadiusFromCollision();
    const WzAirplaneProperty &prop = player.Prop();
    if (prop.GetVelocity() > KxTolerance && prop.GetLandingGear() < KxTolerance) {
        AddFormationInTheAir(world, info, player, n, r);
    } else {
        AddFormationOnTheGround(world, info, player, n, r);
    }
}

// Wind from the direction windDir (rad) at windSpeed (m/s), day or night, fog and the
// overcast layers as (base, top) pairs; an odd last number is ignored.
void ApplyEnvironment(WzWorld &world, const WzNewFlightEnvironmentInfo &env)
{
    const double s = env.windSpeed;
    world.SetWind(KxVec3(-s * sin(env.windDir), 0.0, -s * cos(env.windDir)));
    if (WzSimulation *const sim = world.GetSimulation()) {
        sim->GetFlightEnvironment().SetEnvironment(env.dayOrNight);
        sim->GetFlightEnvironment().GetWeather().SetFog(env.fog == 1 ? KXTRUE : KXFALSE);
    }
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

void WzGuiMainCanvas::WritePreviousFlightFile(WzWorld &world)
{
    if (world.Save(WzGetPrevFlightFile(), 3, 4, 2, 2, 2, 2, 0.0) != KXOK) {
        KxStreamOut(KXSTDERR, "Could not write the previous flight file %s\n", KxWString(WzGetPrevFlightFile()).GetUTF8String().Txt());
    }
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
    } else if (world->GetPlayerAirplane() != nullptr) {
        // A player with a record has flown: the flight is there to be replayed.
        ShowError(*this, L"This flight has been flown already.\n"
                         L"Select \"Simulation\"->\"Replay Flight Record\" to replay it,\n"
                         L"or create a new flight to fly.");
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
    if (World() == nullptr) {
        return;
    }
    if (JoystickWarningIsDue() != KXTRUE) {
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

KXBOOL WzGuiMainCanvas::JoystickWarningIsDue(void)
{
    WzWorld *const world = World();
    if (world == nullptr) {
        return KXFALSE;
    }
    WzSimulation *const sim = world->GetSimulation();
    if (sim != nullptr && sim->GetRun().CheckJoystickAssignmentAndFixIfNecessary() == KXTRUE) {
        return KXFALSE;
    }
    return WzFlightRun::NeedNoJoystickWarningDialog() == KXTRUE ? KXTRUE : KXFALSE;
}

KXBOOL WzGuiMainCanvas::CheckFlightRecord(void)
{
    WzWorld *const world = World();
    if (world == nullptr || world->SimulationIsPrepared() != KXTRUE || world->PlayerPlaneIsReady() == KXTRUE) {
        ShowError(*this, WzWTextOf("errmsg/nofltrecord", L"There is no flight record.").Txt());
        return KXFALSE;
    }
    return KXTRUE;
}

void WzGuiMainCanvas::Sim_ReplayRecord(WzGuiPopUpMenuItem *)
{
    if (CheckFlightRecord() == KXTRUE) {
        Sim_ReplayRecord_RecordExist();
    }
}

void WzGuiMainCanvas::Sim_ReplayRecord_RecordExist(void)
{
    if (World() == nullptr) {
        return;
    }
    if (JoystickWarningIsDue() != KXTRUE) {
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

WzAirplane *WzGuiMainCanvas::AddFlightAirplane(WzWorld &world, const WzNewFlightAirplaneData &data, KXBOOL isPlayer, int iff)
{
    WzAirplane *const air = dynamic_cast<WzAirplane *>(world.AddAirplane(data.GetTypeName().Txt(), isPlayer, 0));
    if (air == nullptr) {
        return nullptr;
    }
    air->SetIff((WZIFF)iff);
    air->AutoSendCommand(data.weaponCfg.GetN(), data.weaponCfg.GetArray(), data.fuel);
    world.SettleAirplane(air, data.GetStartPos().Txt());
    return air;
}

void WzGuiMainCanvas::AskToDiscardFlightThen(void (WzGuiMainCanvas::*deleteConfirmed)(WzGuiDialog *, int))
{
    WzWorld *const world = World();
    if (world != nullptr && world->SimulationIsPrepared() == KXTRUE) {
        WzGuiConfirmDeleteFlightDialog *const question = StartConfirmDeleteFlightDialog(1);
        question->BindCloseModalCallBack(deleteConfirmed, this);
    } else {
        (this->*deleteConfirmed)(nullptr, KXOK);
    }
}

bool WzGuiMainCanvas::DiscardConfirmed(WzGuiDialog *dialog, int result)
{
    return result == KXOK && (dialog == nullptr || dynamic_cast<WzGuiConfirmDeleteFlightDialog *>(dialog) != nullptr);
}

void WzGuiMainCanvas::StartNewFlightChoice(WzGuiDialog *dialog, int result, int raceCourseOnly, void (WzGuiMainCanvas::*optionSelected)(WzGuiDialog *, int))
{
    WzNewFlightDialogOption option;
    option.canAddWingman = 1;
    option.canSelectDayOrNight = 1;
    option.canSelectFormation = 1;
    option.canFlyNow = 1;
    option.raceCourseOnly = raceCourseOnly;
    StartNewFlightChoice(dialog, result, option, optionSelected);
}

void WzGuiMainCanvas::StartNewFlightChoice(WzGuiDialog *dialog, int result, const WzNewFlightDialogOption &option,
                                           void (WzGuiMainCanvas::*optionSelected)(WzGuiDialog *, int))
{
    if (result != KXOK || (dialog != nullptr && dynamic_cast<WzGuiConfirmDeleteFlightDialog *>(dialog) == nullptr)) {
        return;
    }
    WzGuiNewFlightDialogClass *const newFlight = StartNewFlightDialog(World(), option);
    if (newFlight != nullptr) {
        newFlight->BindCloseModalCallBack(optionSelected, this);
    }
}

void WzGuiMainCanvas::AssembleChosenFlight(WzGuiDialog *dialog, int result, void (WzGuiMainCanvas::*create)(WzNewFlightDialogInfo &))
{
    auto *const newFlight = dynamic_cast<WzGuiNewFlightDialogClass *>(dialog);
    if (newFlight != nullptr && result == KXOK) {
        (this->*create)(newFlight->info);
    }
}

void WzGuiMainCanvas::Sim_CreateFlight(WzGuiPopUpMenuItem *)
{
    AskToDiscardFlightThen(&WzGuiMainCanvas::Sim_CreateFlight_DeleteConfirmed);
}

void WzGuiMainCanvas::Sim_CreateFlight_DeleteConfirmed(WzGuiDialog *dialog, int result)
{
    StartNewFlightChoice(dialog, result, 0, &WzGuiMainCanvas::Sim_CreateFlight_OptionSelected);
}

void WzGuiMainCanvas::Sim_CreateFlight_OptionSelected(WzGuiDialog *dialog, int result)
{
    AssembleChosenFlight(dialog, result, &WzGuiMainCanvas::Sim_CreateFlight_Create);
}

void WzGuiMainCanvas::Sim_CreateFlight_Create(WzNewFlightDialogInfo &info)
{
    AssembleNewFlight(info, nullptr);
}

void WzGuiMainCanvas::Sim_RacingMode(WzGuiPopUpMenuItem *)
{
    AskToDiscardFlightThen(&WzGuiMainCanvas::Sim_RacingMode_DeleteConfirmed);
}

void WzGuiMainCanvas::Sim_RacingMode_DeleteConfirmed(WzGuiDialog *dialog, int result)
{
    StartNewFlightChoice(dialog, result, 1, &WzGuiMainCanvas::Sim_RacingMode_OptionSelected);
}

void WzGuiMainCanvas::Sim_RacingMode_OptionSelected(WzGuiDialog *dialog, int result)
{
    AssembleChosenFlight(dialog, result, &WzGuiMainCanvas::Sim_RacingMode_Create);
}

void WzGuiMainCanvas::Sim_RacingMode_Create(WzNewFlightDialogInfo &info)
{
    AssembleNewFlight(info, WzSimExtension_RacingMode::Generate());
}

// The old flight goes first. A field that is not in the catalogue or does not load ends in
// an "Error!" box and no flight (the mode goes with it); so does a player type that cannot
// be added.
void WzGuiMainCanvas::AssembleNewFlight(WzNewFlightDialogInfo &info, std::shared_ptr<WzSimExtensionBase> mode)
{
    WzWorld *const world = World();
    if (world == nullptr) {
        return;
    }
    world->TerminateSimulation();
    world->PrepareSimulation();
    if (mode != nullptr) {
        world->RegisterExtension(std::move(mode));
    }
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
        world->GetSimulation()->GetFlightEnvironment().SetEnvironment(info.envInfo.dayOrNight);  // the placed field's flight
        WzAirplane *const player = AddFlightAirplane(*world, info.playerAirplane, KXTRUE, 0);    // the player is always on side 0
        if (player == nullptr) {
            KxString text;
            text.Printf("There is no airplane type named %s.", info.playerAirplane.GetTypeName().Txt());
            failure.SetUTF8String(text.Txt());
        } else {
            AddWingmen(*world, info, *player);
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
