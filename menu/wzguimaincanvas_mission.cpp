/*
 * Turns the simulation commands of the menu into prepared flights: missions, a start in a ground
 * object, landing practice, day or night, and air combat. Commands that replace the flight run as
 * a chain of callbacks: the discard question, then a dialog with the choices, then a step that
 * reads the closed dialog. A step does nothing when its dialog was cancelled, so the old flight is
 * replaced only after the last confirmation. The run loop sets up the missions and landing
 * practice, while the ground-object start fills the world here. Between steps the choices live in
 * the dialog, except the landing practice level, which the canvas holds.
 */
#include "menu/wzguimaincanvas.h"

#include "app/shared/wzfilename.h"
#include "app/shared/wztextresource.h"
#include "app/wzflightconfig.h"
#include "app/wzmissionsetup.h"
#include "base/kxprintf.h"
#include "base/kxvec3.h"
#include "dialogs/wzcreatenewsimulationingroundobjectdialogclass.h"
#include "dialogs/wzguimissiondialogs.h"
#include "dialogs/wzguinewflightdialogclass.h"
#include "gui/wzguibutton.h"
#include "menu/wzguiaircombatdialog.h"
#include "menu/wzguimainmenu.h"
#include "menu/wzguiselectdayornightdialog.h"
#include "platform/wzkeycode.h"
#include "sim/wznewflightdialoginfo.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "world/wzfieldtemplate.h"

namespace {

// The closed dialog as the step's class, when it closed with 1; else null.
template <class T>
T *ConfirmedDialog(WzGuiDialog *dialog, int result)
{
    // A dialog of another class, or a null one, also gives null, so callers need one null test for
    // cancel and mismatch together.
    return result == KXOK ? dynamic_cast<T *>(dialog) : nullptr;
}

WzFlightConfig LoadedFlightConfig(void)
{
    WzFlightConfig cfg;
    // Read afresh for each dialog that is opened, so a changed configuration file shows up the
    // next time without a restart.
    cfg.Load(WzGetConfigFile());  // what does not read stays at the defaults
    return cfg;
}

}  // namespace

// Last step of the missions. The caller's set-up call runs first, as the argument, so the world
// already holds the new mission when this body begins; a failed set-up ends here without a
// message.
void WzGuiMainCanvas::TakeOffAfterMissionSetUp(KXRESULT setUp)
{
    WzWorld *const world = World();
    if (setUp != KXOK || world == nullptr) {
        return;
    }
    // Written before the take-off sequence starts, so the file gets the mission as it was set up
    // and not a state changed by flying.
    WritePreviousFlightFile(*world);
    Sim_Fly_StartTakeOffSequence(WzRunLoopControl::KXRUNMODE_FLY_REGULAR);
}

// The mission dialogs.

template <class T>
static T *StartMissionDialog(WzGuiMainCanvas &canvas, WzWorld *world, int okReturnCode)
{
    // No world means no dialog, and the null is passed on: callers must test the result before
    // binding a callback to it.
    if (world == nullptr) {
        return nullptr;
    }
    T *const dialog = WzGuiDialog::CreateSelfDestructiveDialog<T>();
    // The controls are made first and then filled from the world and the configuration; the caller
    // binds its close callback on the returned dialog after both.
    dialog->Make(world, okReturnCode);
    dialog->Initialize(world, LoadedFlightConfig());
    canvas.AttachModalDialog(dialog);
    canvas.SetNeedRedraw(KXTRUE);
    return dialog;
}

WzGuiEnduranceModeDialog *WzGuiMainCanvas::StartEnduranceModeDialog(int okReturnCode)
{
    return StartMissionDialog<WzGuiEnduranceModeDialog>(*this, World(), okReturnCode);
}

WzGuiInterceptMissionDialog *WzGuiMainCanvas::StartInterceptMissionDialog(int okReturnCode)
{
    return StartMissionDialog<WzGuiInterceptMissionDialog>(*this, World(), okReturnCode);
}

// Does not use the shared template because this dialog takes the configuration in Make and has no
// separate Initialize step here.
WzGuiCloseAirSupportMissionDialog *WzGuiMainCanvas::StartCloseAirSupportMissionDialog(int okReturnCode)
{
    WzWorld *const world = World();
    if (world == nullptr) {
        return nullptr;
    }
    auto *const dialog = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiCloseAirSupportMissionDialog>();
    dialog->Make(world, LoadedFlightConfig(), okReturnCode);
    AttachModalDialog(dialog);
    SetNeedRedraw(KXTRUE);
    return dialog;
}

void WzGuiMainCanvas::Sim_EnduranceMode(WzGuiPopUpMenuItem *)
{
    AskToDiscardFlightThen(&WzGuiMainCanvas::Sim_EnduranceMode_DeleteConfirmed);
}

void WzGuiMainCanvas::Sim_EnduranceMode_DeleteConfirmed(WzGuiDialog *dialog, int result)
{
    // The 1 given here is the code the dialog closes with on OK. It must equal KXOK, which
    // ConfirmedDialog compares with; any other number would make the next step treat OK as a
    // cancel.
    WzGuiDialog *const next = (DiscardConfirmed(dialog, result) ? StartEnduranceModeDialog(1) : nullptr);
    if (next != nullptr) {
        next->BindCloseModalCallBack(&WzGuiMainCanvas::Sim_EnduranceMode_OptionSelected, this);
    }
}

void WzGuiMainCanvas::Sim_EnduranceMode_OptionSelected(WzGuiDialog *dialog, int result)
{
    auto *const mission = ConfirmedDialog<WzGuiEnduranceModeDialog>(dialog, result);
    if (mission == nullptr || GetRunLoop() == nullptr) {
        return;
    }
    // Refers into the dialog rather than copying, so it is used only within this callback. The
    // weapons go on as a pair, the count and the array, and the two must come from the same
    // weaponCfg.
    const WzNewFlightAirplaneData &air = mission->airplane;
    TakeOffAfterMissionSetUp(GetRunLoop()->SetUpEnduranceMode(air.GetTypeName().Txt(), mission->jet, mission->ww2, mission->fieldName.Txt(),
                                                              mission->numWingman, mission->wingmanLevel, mission->useAam, (int)air.weaponCfg.GetN(),
                                                              air.weaponCfg.GetArray(), air.fuel));
}

void WzGuiMainCanvas::Sim_InterceptMission(WzGuiPopUpMenuItem *)
{
    AskToDiscardFlightThen(&WzGuiMainCanvas::Sim_InterceptMission_DeleteConfirmed);
}

void WzGuiMainCanvas::Sim_InterceptMission_DeleteConfirmed(WzGuiDialog *dialog, int result)
{
    WzGuiDialog *const next = (DiscardConfirmed(dialog, result) ? StartInterceptMissionDialog(1) : nullptr);
    if (next != nullptr) {
        next->BindCloseModalCallBack(&WzGuiMainCanvas::Sim_InterceptMission_OptionSelected, this);
    }
}

void WzGuiMainCanvas::Sim_InterceptMission_OptionSelected(WzGuiDialog *dialog, int result)
{
    auto *const mission = ConfirmedDialog<WzGuiInterceptMissionDialog>(dialog, result);
    if (mission != nullptr && GetRunLoop() != nullptr) {
        // Here the dialog already holds a complete mission description, which goes to the run loop
        // whole instead of value by value.
        TakeOffAfterMissionSetUp(GetRunLoop()->SetUpInterceptMission(mission->info));
    }
}

void WzGuiMainCanvas::Sim_CloseAirSupportMission(WzGuiPopUpMenuItem *)
{
    AskToDiscardFlightThen(&WzGuiMainCanvas::Sim_CloseAirSupportMission_DeleteConfirmed);
}

void WzGuiMainCanvas::Sim_CloseAirSupportMission_DeleteConfirmed(WzGuiDialog *dialog, int result)
{
    // Same chain as the other missions: a refused discard and a missing world both leave next
    // null, and the command ends quietly.
    WzGuiDialog *const next = (DiscardConfirmed(dialog, result) ? StartCloseAirSupportMissionDialog(1) : nullptr);
    if (next != nullptr) {
        next->BindCloseModalCallBack(&WzGuiMainCanvas::Sim_CloseAirSupportMission_OptionSelected, this);
    }
}

void WzGuiMainCanvas::Sim_CloseAirSupportMission_OptionSelected(WzGuiDialog *dialog, int result)
{
    auto *const mission = ConfirmedDialog<WzGuiCloseAirSupportMissionDialog>(dialog, result);
    if (mission == nullptr || GetRunLoop() == nullptr) {
        return;
    }
    const WzNewFlightAirplaneData &air = mission->airplane;
    TakeOffAfterMissionSetUp(GetRunLoop()->SetUpCloseAirSupportMission(air.GetTypeName().Txt(), mission->fieldName.Txt(), (int)air.weaponCfg.GetN(),
                                                                       air.weaponCfg.GetArray(), air.fuel));
}

// The ground-object dialog, of either form.

void WzGuiMainCanvas::StartGroundObjectDialog(WzGuiDialog *dialog, int result, KXBOOL groundToAir, void (WzGuiMainCanvas::*optionSelected)(WzGuiDialog *, int))
{
    // Both ground-object commands come through here. The groundToAir flag picks the form of the
    // dialog, and optionSelected must be the step that matches it, since each step retrieves a
    // different kind of info from the same dialog class.
    WzWorld *const world = World();
    if (!DiscardConfirmed(dialog, result) || world == nullptr) {
        return;
    }
    auto *const choice = WzGuiDialog::CreateSelfDestructiveDialog<WzCreateNewSimulationInGroundObjectDialogClass>();
    choice->Make(world, groundToAir);
    choice->Initialize(LoadedFlightConfig());
    AttachModalDialog(choice);
    // Bound after Make and Initialize, so that nothing they reset can drop the callback.
    choice->BindCloseModalCallBack(optionSelected, this);
    SetNeedRedraw(KXTRUE);
}

void WzGuiMainCanvas::Sim_GroundToAirMission(WzGuiPopUpMenuItem *)
{
    AskToDiscardFlightThen(&WzGuiMainCanvas::Sim_GroundToAirMission_DeleteConfirmed);
}

void WzGuiMainCanvas::Sim_GroundToAirMission_DeleteConfirmed(WzGuiDialog *dialog, int result)
{
    StartGroundObjectDialog(dialog, result, KXTRUE, &WzGuiMainCanvas::Sim_GroundToAirMission_OptionSelected);
}

void WzGuiMainCanvas::Sim_GroundToAirMission_OptionSelected(WzGuiDialog *dialog, int result)
{
    auto *const choice = ConfirmedDialog<WzCreateNewSimulationInGroundObjectDialogClass>(dialog, result);
    if (choice == nullptr || GetRunLoop() == nullptr) {
        return;
    }
    WzGroundToAirDefenseMissionInfo info;
    // The type of info selects the Retrieve overload: this one gives the defence mission, while
    // Sim_CreateInGroundObject_OptionSelected asks the same class for a WzNewDriveDialogInfo.
    choice->Retrieve(info);
    TakeOffAfterMissionSetUp(GetRunLoop()->SetUpGroundToAirMission(info));
}

void WzGuiMainCanvas::Sim_CreateInGroundObject(WzGuiPopUpMenuItem *)
{
    AskToDiscardFlightThen(&WzGuiMainCanvas::Sim_CreateInGroundObject_DeleteConfirmed);
}

void WzGuiMainCanvas::Sim_CreateInGroundObject_DeleteConfirmed(WzGuiDialog *dialog, int result)
{
    StartGroundObjectDialog(dialog, result, KXFALSE, &WzGuiMainCanvas::Sim_CreateInGroundObject_OptionSelected);
}

void WzGuiMainCanvas::Sim_CreateInGroundObject_OptionSelected(WzGuiDialog *dialog, int result)
{
    auto *const choice = ConfirmedDialog<WzCreateNewSimulationInGroundObjectDialogClass>(dialog, result);
    WzWorld *const world = World();
    if (choice == nullptr || world == nullptr) {
        return;
    }
    WzNewDriveDialogInfo info;
    choice->Retrieve(info);
    // The old flight is ended only now, after the dialog is confirmed, and the new simulation must
    // be prepared before a field can be added to it.
    world->TerminateSimulation();
    world->PrepareSimulation();
    WzAddedFieldInfo placed;
    // The field is placed at the origin together with its ground objects, and placed receives the
    // list of them, which the chosen index is looked up in below.
    if (world->AddField(&placed, info.fieldName.Txt(), KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), KXTRUE, KXTRUE, 0xffffffff) == nullptr) {
        const KxWString title = WzWTextOf("common/error", L"Error!");
        const KxWString ok = WzWTextOf("common/ok", L"OK");
        // The box is filled from the world's last error before the simulation is terminated;
        // terminating then keeps a flight without a field from staying behind.
        StartMessageBox(title.Txt(), world->GetLastErrorMessage(), ok.Txt(), nullptr, 0, 0);
        world->TerminateSimulation();
        return;
    }
    WzSimulation &sim = *world->GetSimulation();  // the placed field's flight
    sim.GetFlightEnvironment().SetEnvironment(WZDAY);
    const long index = info.gndObjIndex;
    // The index comes from the dialog and the list from the field just loaded, so it is checked
    // against both ends and for an empty slot. If it does not fit, the field stays loaded without
    // a player and nothing is flown, even when flyNow is 1.
    if (0 <= index && index < placed.gndArray.GetN() && placed.gndArray[index] != nullptr) {
        sim.SetPlayerGround(placed.gndArray[index], KXTRUE);
        if (info.flyNow == 1) {
            Sim_Fly(nullptr);
        }
    }
}

// Landing practice.

WzGuiMainCanvas::LandingPracticeLevel WzGuiMainCanvas::LandingPracticeLevelOf(int level)
{
    // Each row holds the leg, the cross wind and two weather flags. The row number is the position
    // of the item in the menu's landingPracticeItem, so both must keep the same order: the fifth
    // item is level 4, the row {4, 5.0, KXFALSE, KXFALSE}, leg 4 with a cross wind of 5.0. If
    // numLandingPracticeLevel grows without new rows here, the extra levels are filled with zeros,
    // giving leg 0.
    static const LandingPracticeLevel levels[WzGuiMainMenu::numLandingPracticeLevel] = {
        {6, 0.0, KXFALSE, KXFALSE}, {6, 2.5, KXFALSE, KXFALSE}, {5, 0.0, KXFALSE, KXFALSE}, {4, 2.5, KXFALSE, KXFALSE}, {4, 5.0, KXFALSE, KXFALSE},
        {4, 7.5, KXFALSE, KXFALSE}, {6, 0.0, KXTRUE, KXFALSE},  {5, 0.0, KXTRUE, KXFALSE},  {4, 0.0, KXTRUE, KXFALSE},  {4, 2.5, KXTRUE, KXFALSE},
        {4, 5.0, KXTRUE, KXFALSE},  {6, 0.0, KXFALSE, KXTRUE},  {4, 0.0, KXFALSE, KXTRUE},  {4, 5.0, KXFALSE, KXTRUE},  {4, 7.5, KXTRUE, KXTRUE},
    };
    // A level outside the table, such as -1 or 15, falls back to the first row.
    return (0 <= level && level < WzGuiMainMenu::numLandingPracticeLevel) ? levels[level] : levels[0];
}

void WzGuiMainCanvas::Sim_LandingPractice(WzGuiPopUpMenuItem *item)
{
    // Callbacks receive just a dialog and a result, so the level is kept in the canvas until the
    // last step reads it. An item that matches none in the menu, or a missing menu, leaves level
    // 0.
    landingPracticeLevel = 0;
    for (int i = 0; mainMenu != nullptr && i < WzGuiMainMenu::numLandingPracticeLevel; ++i) {
        if (item != nullptr && item == mainMenu->landingPracticeItem[i]) {
            landingPracticeLevel = i;
        }
    }
    AskToDiscardFlightThen(&WzGuiMainCanvas::Sim_LandingPractice_DeleteConfirmed);
}

void WzGuiMainCanvas::Sim_LandingPractice_DeleteConfirmed(WzGuiDialog *dialog, int result)
{
    if (!DiscardConfirmed(dialog, result)) {
        return;
    }
    // Start position, loading, weather and wingmen are closed to the user because the level
    // decides the exercise; the last step reads just the field and the aircraft type from the
    // answer.
    WzNewFlightDialogOption option;
    option.canSelectField = 1;
    option.canSelectStartPos = 0;
    option.canChangeLoading = 0;
    option.canChangeEnvironment = 0;
    option.canAddWingman = 0;
    option.canSelectDayOrNight = 0;
    option.canSelectFormation = 0;
    option.canFlyNow = 0;
    option.raceCourseOnly = 0;
    WzGuiNewFlightDialogClass *const choice = StartNewFlightDialog(World(), option);
    if (choice != nullptr) {
        choice->BindCloseModalCallBack(&WzGuiMainCanvas::Sim_LandingPractice_OptionSelected, this);
    }
}

void WzGuiMainCanvas::Sim_LandingPractice_OptionSelected(WzGuiDialog *dialog, int result)
{
    auto *const choice = ConfirmedDialog<WzGuiNewFlightDialogClass>(dialog, result);
    WzRunLoopControl *const loop = GetRunLoop();
    if (choice == nullptr || loop == nullptr) {
        return;
    }
    const LandingPracticeLevel level = LandingPracticeLevelOf(landingPracticeLevel);
    KXBOOL leftPattern = KXFALSE;
    // Unlike the missions, this goes to the information display and not straight to take-off. The
    // display must get the same leg, wind and weather flags as the set-up, or it would describe
    // another exercise; the cross wind becomes the x component of a vector there. A failed set-up
    // shows nothing.
    if (loop->SetUpLandingPracticeMode(choice->info.fieldName.Txt(), choice->info.playerAirplane.GetTypeName().Txt(), leftPattern, level.leg, level.crossWind,
                                       level.lowCloud, level.lowVisibility) == KXOK) {
        loop->StartShowLandingPracticeInfoMode(leftPattern, level.leg, KxVec3(level.crossWind, 0.0, 0.0), level.lowCloud, level.lowVisibility);
    }
}

// Day or night, and ground fire.

WzGuiMainCanvas::SelectDayOrNightDialog::~SelectDayOrNightDialog() = default;

void WzGuiMainCanvas::SelectDayOrNightDialog::Make(WzWorld *worldIn)
{
    // Must come first, and callers must bind their callback after Make, since initialising the
    // dialog clears the callbacks.
    WzGuiDialog::Initialize();
    world = worldIn;
    SetTextMessage("-- Select Environment --");
    dayButton = AddTextButton(MakeIdent("day"), WZKEY_D, WZGUIBUTTONTYPE_RADIO, "[D] Day", KXTRUE);
    nightButton = AddTextButton(MakeIdent("night"), WZKEY_N, WZGUIBUTTONTYPE_RADIO, "[N] Night", KXFALSE);
    dayButton->SetCheck(KXTRUE);
    WzGuiButton *const choice[] = {dayButton, nightButton};
    // Grouping makes the two buttons exclude each other, with day checked at the start, so
    // OnButtonClick needs to look at dayButton alone.
    SetRadioButtonGroup(2, choice);
    okButton = AddTextButton(MakeIdent("ok"), WZKEY_ENTER, WZGUIBUTTONTYPE_PUSH, "OK", KXTRUE);
    cancelButton = AddTextButton(MakeIdent("cancel"), WZKEY_ESC, WZGUIBUTTONTYPE_PUSH, "Cancel", KXTRUE);
    SetTransparency(KXFALSE);
    Fit();
}

void WzGuiMainCanvas::SelectDayOrNightDialog::OnButtonClick(WzGuiButton *btn)
{
    if (btn != nullptr && btn == okButton) {
        // Stored before closing because the close callback reads it from the dialog. Cancel closes
        // with 0 and leaves it unset, which does no harm, as ConfirmedDialog then gives null and
        // the value is not read.
        environment = (dayButton->GetCheck() == KXTRUE ? WZDAY : WZNIGHT);
        CloseModalDialog(1);
    } else if (btn != nullptr && btn == cancelButton) {
        CloseModalDialog(0);
    }
}

void WzGuiMainCanvas::Sim_SelectDayOrNight(WzGuiPopUpMenuItem *)
{
    WzWorld *const world = World();
    // This command changes the present flight instead of replacing it, so it asks no discard
    // question but needs a prepared simulation.
    if (world == nullptr || world->SimulationIsPrepared() != KXTRUE) {
        const KxWString message = WzWTextOf("errmsg/createflt", L"Please create or open flight first");
        const KxWString ok = WzWTextOf("common/ok", L"OK");
        StartMessageBox(L"ERROR", message.Txt(), ok.Txt(), nullptr, 0, 0);
        return;
    }
    auto *const dialog = WzGuiDialog::CreateSelfDestructiveDialog<SelectDayOrNightDialog>();
    dialog->Make(world);
    dialog->BindCloseModalCallBack(&WzGuiMainCanvas::Sim_SelectDayOrNight_Selected, this);
    AttachModalDialog(dialog);
    SetNeedRedraw(KXTRUE);
}

void WzGuiMainCanvas::Sim_SelectDayOrNight_Selected(WzGuiDialog *dialog, int result)
{
    auto *const choice = ConfirmedDialog<SelectDayOrNightDialog>(dialog, result);
    // The simulation is looked up when the dialog closes, not when it opens, and a null at any
    // link of the chain leaves the environment as it was.
    WzSimulation *const sim = (choice != nullptr && choice->world != nullptr ? choice->world->GetSimulation() : nullptr);
    if (sim != nullptr) {
        sim->GetFlightEnvironment().SetEnvironment(choice->environment);
    }
}

void WzGuiMainCanvas::Sim_DisableGroundFire(WzGuiPopUpMenuItem *)
{
    WzWorld *const world = World();
    if (world != nullptr) {
        world->DisableGroundFire();
    }
}

// Air combat.

void WzGuiMainCanvas::Sim_CreateAirCombat(WzGuiPopUpMenuItem *)
{
    AskToDiscardFlightThen(&WzGuiMainCanvas::Sim_CreateAirCombat_ConfirmDeleteCurrentFlight);
}

void WzGuiMainCanvas::Sim_CreateAirCombat_ConfirmDeleteCurrentFlight(WzGuiDialog *dialog, int result)
{
    WzWorld *const world = World();
    if (!DiscardConfirmed(dialog, result) || world == nullptr) {
        return;
    }
    // Made on first use and owned by the canvas, unlike the self-destructive dialogs above. It
    // therefore still exists after closing, and later openings run Make and Initialize on the same
    // object.
    if (airCombatDlg == nullptr) {
        airCombatDlg = std::make_unique<WzGuiAirCombatDialog>();
    }
    airCombatDlg->Make(world);
    airCombatDlg->Initialize(world, LoadedFlightConfig());
    AttachModalDialog(airCombatDlg.get());
    airCombatDlg->BindCloseModalCallBack(&WzGuiMainCanvas::Sim_CreateAirCombat_DialogClosed, this);
    SetNeedRedraw(KXTRUE);
}

KxWString WzGuiMainCanvas::AirCombatErrorText(int errorCode)
{
    switch (errorCode) {
    case WzGuiAirCombatDialog::ERROR_NO_START_POSITION:
        return KxWString(L"Start position for at least one airplane is not chosen.");
    case WzGuiAirCombatDialog::ERROR_SHARED_START:
        return KxWString(L"Two or more airplanes are using same starting position.");
    case WzGuiAirCombatDialog::ERROR_NO_PLAYER:
        return WzWTextOf("aircombatdlg/noplayerplane", L"Please select player airplane.");
    case WzGuiAirCombatDialog::ERROR_NO_FIELD:
        return KxWString(L"The field is not chosen or cannot be loaded.");
    // Codes without a text give an empty string, which the caller takes as nothing to report.
    default:
        return KxWString();
    }
}

// A failed build is told in a box and on the standard output.
void WzGuiMainCanvas::Sim_CreateAirCombat_DialogClosed(WzGuiDialog *dialog, int result)
{
    // The owned dialog is recognised by its address, so no cast is needed; a callback for another
    // dialog is ignored.
    if (dialog == nullptr || dialog != airCombatDlg.get()) {
        return;
    }
    // With 1 the flight is already built, and the canvas at most starts it. Other results lead to
    // the error code, so a close with no known error, such as a plain cancel, ends without a box.
    if (result == 1) {
        if (airCombatDlg->flyNow == KXTRUE) {
            Sim_Fly(nullptr);
        }
        return;
    }
    const KxWString message = AirCombatErrorText(airCombatDlg->errorCode);
    if (message.Strlen() > 0) {
        KxPrintf("Air combat not created: %s\n", message.GetUTF8String().Txt());  // for the console and a script's log
        const KxWString ok = WzWTextOf("common/ok", L"OK");
        StartMessageBox(L"Error", message.Txt(), ok.Txt(), nullptr, 0, 0);
    }
}
