/*
 * Runs the dialog that sets up a new flight: field, player's aircraft and start position, wingmen,
 * formation and weather. Make builds the tabs that the option allows, and InitializeDialog then
 * copies a record into info and shows it in the items. From there the event handlers write each
 * change back to info, converting the boxes' knots, miles, feet and degrees to metric units and
 * radians. Aircraft are picked in a nested modal chooser whose return code tells
 * OnModalDialogClosed whom the choice is for. Items that the option leaves out stay null, so the
 * code tests pointers before using them.
 */
#include "dialogs/wzguinewflightdialogclass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/shared/wztextresource.h"
#include "base/kxconstants.h"
#include "dialogs/wzguichooseaircraft.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "sim/wzworld.h"

namespace {

const double pi = 3.14159265358979323846;
const double metresPerFoot = 0.304799999536704;
const double metresPerMile = 1609.0;
const double metresPerNauticalMile = 1852.0;

// The whole part of v toward zero, v being a count of units worked out from a value that
// was itself made from a whole count (5 knots become 5 again, -10 degrees -10, not -9), and
// held within what a number box can show.
int WholeUnits(double v)
{
    // A value a rounding error short of a whole number, such as 4.9999999999, would be cut to 4;
    // the nudge of 1e-9 away from zero lifts it to 5 and is too small to show otherwise. The clamp
    // comes before the cast because converting a double outside int's range is undefined.
    const double nudged = v + (v >= 0.0 ? 1e-9 : -1e-9);
    return (int)std::clamp(nudged, -1e9, 1e9);
}

}  // namespace

WzGuiNewFlightDialogClass::WzGuiNewFlightDialogClass() : chooseAircraft(new WzGuiChooseAircraft)
{
    InitialSetUp(WzNewFlightDialogOption());
}

WzGuiNewFlightDialogClass::WzGuiNewFlightDialogClass(KXBOOL wingman, KXBOOL dayOrNight, KXBOOL formation, KXBOOL flyNow)
    : chooseAircraft(new WzGuiChooseAircraft)
{
    // The options not named by the four arguments keep the defaults of WzNewFlightDialogOption.
    WzNewFlightDialogOption opt;
    opt.canAddWingman = wingman;
    opt.canSelectDayOrNight = dayOrNight;
    opt.canSelectFormation = formation;
    opt.canFlyNow = flyNow;
    InitialSetUp(opt);
}

WzGuiNewFlightDialogClass::WzGuiNewFlightDialogClass(const WzNewFlightDialogOption &opt) : chooseAircraft(new WzGuiChooseAircraft)
{
    InitialSetUp(opt);
}

// Defined here, where wzguichooseaircraft.h is included, so that the chooser's type is complete
// when its owning pointer deletes it.
WzGuiNewFlightDialogClass::~WzGuiNewFlightDialogClass() = default;

// Clears this class's own item pointers; ForgetTemplateItems is the counterpart for the inherited
// ones. The handlers tell items apart by comparing pointers, so one left over from an earlier
// build could match or be used after its item is gone.
void WzGuiNewFlightDialogClass::ForgetItems(void)
{
    tab = nullptr;
    airplaneLabel = startPosLabel = nullptr;
    playerAirBtn = nullptr;
    playerStpList = nullptr;
    startPosSearch = nullptr;
    for (int i = 0; i < numWingmanRow; ++i) {
        wingmanLabel[i] = wingmanStpLabel[i] = nullptr;
        wingmanStpList[i] = nullptr;
        changeWingmanBtn[i] = deleteWingmanBtn[i] = nullptr;
    }
    formationList = nullptr;
    okBtn = cancelBtn = flyNowBtn = nullptr;
}

// Makes no items: until Make runs, the item pointers are null and only option and info hold
// anything.
void WzGuiNewFlightDialogClass::InitialSetUp(const WzNewFlightDialogOption &opt)
{
    option = opt;
    ForgetItems();
    info.Initialize();
}

void WzGuiNewFlightDialogClass::AddGeneralPage(void)
{
    const int page = AddTab(tab, WzWTextOf("common/general", L"General").Txt());
    BeginAddTabItem(tab, page);
    AddFieldSelector(option.raceCourseOnly == 1 ? KXTRUE : KXFALSE);
    // A choice that is not allowed is disabled, not left out, so the field still shows and can
    // still be read back from the list. Only the value 1 allows it. The start position below is
    // handled the same way.
    if (option.canSelectField != 1) {
        fieldList->Disable();
        fieldSearch->Disable();
    }
    airplaneLabel = AddStaticText(0, 0, "Airplane:", 32, 1, KXTRUE);
    airplaneLabel->SetDrawFrame(KXFALSE);
    airplaneLabel->SetFill(KXFALSE);
    playerAirBtn = AddTextButton(MakeIdent("playerAirBtn"), 0, WZGUIBUTTONTYPE_PUSH, WzWTextOf("newfltdlg/selectair", L"Change Player Airplane").Txt(), KXTRUE);
    startPosLabel = AddStaticText(0, 0, WzWTextOf("common/startpos", L"StartPos").Txt(), KXTRUE);
    startPosLabel->SetDrawFrame(KXFALSE);
    startPosLabel->SetFill(KXFALSE);
    playerStpList = AddEmptyDropList(MakeIdent("playerStpList"), 0, "", 16, 16, 32, KXFALSE);
    startPosSearch = AddTextBox(0, 0, "", "", 32, KXTRUE);
    if (option.canSelectStartPos != 1) {
        playerStpList->Disable();
        startPosSearch->Disable();
    }
    EndAddTabItem();
}

void WzGuiNewFlightDialogClass::AddWingmanPage(void)
{
    const int page = AddTab(tab, WzWTextOf("newfltdlg/wingman", L"Wingmen").Txt());
    BeginAddTabItem(tab, page);
    for (int i = 0; i < numWingmanRow; ++i) {
        // Labels and text keys count wingmen from 1, the arrays from 0: row 0 reads "Wingman 1:"
        // and uses "newfltdlg/changewingman1".
        const int n = i + 1;
        KxString label;
        label.Printf("Wingman %d:", n);
        wingmanLabel[i] = AddStaticText(0, 0, label.Txt(), 24, 1, KXTRUE);
        wingmanLabel[i]->SetDrawFrame(KXFALSE);
        wingmanLabel[i]->SetFill(KXFALSE);
        KxString key, fallback;
        key.Printf("newfltdlg/changewingman%d", n);
        fallback.Printf("Change Wingman %d", n);
        changeWingmanBtn[i] = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, WzTextOf(key.Txt(), fallback.Txt()).Txt(), KXTRUE);
        deleteWingmanBtn[i] = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/delete", L"Delete").Txt(), KXFALSE);
        wingmanStpLabel[i] = AddStaticText(0, 0, WzWTextOf("common/startpos", L"StartPos").Txt(), KXTRUE);
        wingmanStpLabel[i]->SetDrawFrame(KXFALSE);
        wingmanStpLabel[i]->SetFill(KXFALSE);
        wingmanStpList[i] = AddEmptyDropList(0, 0, "", 16, 16, 32, KXFALSE);
        WzGuiGroupBox *group = AddGroupBox();
        if (group != nullptr) {
            for (const WzGuiDialogItem *item :
                 {(const WzGuiDialogItem *)wingmanLabel[i], (const WzGuiDialogItem *)wingmanStpList[i], (const WzGuiDialogItem *)wingmanStpLabel[i],
                  (const WzGuiDialogItem *)changeWingmanBtn[i], (const WzGuiDialogItem *)deleteWingmanBtn[i]}) {
                group->AddGuiItem(item);
            }
        }
    }
    EndAddTabItem();
}

void WzGuiNewFlightDialogClass::AddFormationPage(void)
{
    const KxWString label = WzWTextOf("newfltdlg/formation", L"Formation");
    const int page = AddTab(tab, label.Txt());
    BeginAddTabItem(tab, page);
    // The order matters: OnListBoxSelChange stores the row number itself as info.formation, so
    // None is 0, Diamond 1 and Delta 2.
    const char *const formations[] = {"None", "Diamond", "Delta"};
    formationList = AddListBox(0, 0, label.Txt(), 3, formations, 3, 10, KXTRUE);
    EndAddTabItem();
}

void WzGuiNewFlightDialogClass::AddEnvironmentPage(void)
{
    const int page = AddTab(tab, WzWTextOf("newfltdlg/environment", L"Environment").Txt());
    BeginAddTabItem(tab, page);
    // Without this option the day and night buttons are not made, which is why InitializeDialog
    // tests both for null.
    if (option.canSelectDayOrNight == 1) {
        AddDayNightSelector();
        InsertVerticalSpace(4);
    }
    AddWeatherSelector();
    EndAddTabItem();
    // The page is built even when it may not be changed, so InitializeDialog can fill its boxes as
    // usual; only the tab is closed to the user.
    if (option.canChangeEnvironment != 1) {
        tab->DisableTab(page);
    }
}

// Builds the items but puts no flight data in them; InitializeDialog does that and needs the items
// to exist, so it comes second. Calling Make again discards the earlier items, and
// InitializeDialog must then run again.
void WzGuiNewFlightDialogClass::Make(WzWorld *worldIn)
{
    WzGuiDialog::Initialize();  // a rebuild starts empty and makes the same idents again
    ForgetTemplateItems();
    ForgetItems();
    world = worldIn;
    int w = 0, h = 0;
    WzGetWindowSize(w, h);
    SetTopLeftCorner(0, 0);
    SetSize(w, h);
    SetAutoNewColumn(KXFALSE);
    SetTextMessage(WzWTextOf("newfltdlg/createnewflight", L"=== Create New Flight ===").Txt());
    tab = AddTabControl(0, 0, KXTRUE);
    AddGeneralPage();
    if (option.canAddWingman == 1) {
        AddWingmanPage();
        // Formation depends on wingmen: with canAddWingman off, the formation page is missing
        // whatever canSelectFormation says.
        if (option.canSelectFormation == 1) {
            AddFormationPage();
        }
    }
    AddEnvironmentPage();
    tab->SelectFirstTab();
    StepToNextColumn();
    okBtn = AddTextButton(MakeIdent("ok"), 0, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/ok", L"OK").Txt(), KXTRUE);
    cancelBtn = AddTextButton(MakeIdent("cancel"), WZKEY_ESC, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/cancel", L"Cancel").Txt(), KXFALSE);
    flyNowBtn = AddTextButton(MakeIdent("flynow"), 0, WZGUIBUTTONTYPE_PUSH, WzWTextOf("newfltdlg/flynow", L"Fly Now").Txt(), KXTRUE);
    if (option.canFlyNow != 1) {
        flyNowBtn->Disable();
    }
    // Sizing comes last, once the pages and the buttons beside them exist.
    ExpandTab(tab);
    Fit();
    SetBackgroundAlpha(0.9);
}

void WzGuiNewFlightDialogClass::InitializeDialog(WzWorld *worldIn, const WzNewFlightDialogInfo &in)
{
    info = in;
    // The other environment values are kept and shown, but the flag starts cleared. It is set
    // again from the check box in OnButtonClick.
    info.envInfo.specifyEnvironment = 0;
    world = worldIn;

    // The field shown; the record follows it when the list fell back to another.
    if (fieldList != nullptr) {
        fieldList->SelectByString(in.fieldName.Txt(), KXTRUE);
        info.fieldName = fieldList->GetSelectedString();
    }
    const KxString field = info.fieldName;

    if (playerStpList != nullptr) {
        // The names belong to the field, so the list is refilled before the recorded position is
        // looked up in it.
        ResetStartPosChoice(playerStpList, world, field.Txt());
        playerStpList->SelectByString(info.playerAirplane.GetStartPos().Txt(), KXTRUE);
        const int sel = playerStpList->GetSelection();
        // Moves the player one position on, for instance from row 2 to row 3 of 5. On the last
        // row, sel + 1 equals the count and the position stays.
        if (info.advanceStartPos == 1 && sel + 1 < playerStpList->GetNumChoice()) {
            playerStpList->Select(sel + 1);
            info.playerAirplane.SetStartPos(playerStpList->GetSelectedString().Txt());
        }
    }
    if (airplaneLabel != nullptr) {
        KxString label("Aircraft:");
        label.Append(info.playerAirplane.GetTypeName().Txt());
        airplaneLabel->SetText(label.Txt());
    }
    // The list wins over the record, since its selection may differ from the recorded name when
    // the field has no such position.
    const KxString startPos = (playerStpList != nullptr ? playerStpList->GetSelectedString() : info.playerAirplane.GetStartPos());
    ReloadField(world, field.Txt());
    ReloadStartPos(world, field.Txt(), startPos.Txt());

    // Here an empty type name means that the slot has no wingman; useWingman is not consulted.
    // Such a row reads "None" and its start position is disabled.
    for (int i = 0; i < numWingmanRow; ++i) {
        const KxString &type = info.wingman[i].GetTypeName();
        if (wingmanLabel[i] != nullptr) {
            KxString label;
            label.Printf("Wingman %d:%s", i + 1, type.Strlen() > 0 ? type.Txt() : "None");
            wingmanLabel[i]->SetText(label.Txt());
        }
        if (wingmanStpList[i] != nullptr) {
            if (type.Strlen() > 0) {
                ResetStartPosChoice(wingmanStpList[i], world, field.Txt());
                wingmanStpList[i]->SelectByString(info.wingman[i].GetStartPos().Txt(), KXFALSE);
                wingmanStpList[i]->Enable();
            } else {
                wingmanStpList[i]->Disable();
            }
        }
    }
    if (dayBtn != nullptr && nightBtn != nullptr) {
        dayBtn->SetCheck(info.envInfo.dayOrNight == WZDAY ? KXTRUE : KXFALSE);
        nightBtn->SetCheck(info.envInfo.dayOrNight == WZDAY ? KXFALSE : KXTRUE);
    }
    if (windDirBox != nullptr) {
        // The box shows 0 to 359 for a direction within one turn: a recorded -10 degrees becomes
        // 350.
        const int deg = WholeUnits(180.0 * info.envInfo.windDir / pi);
        windDirBox->SetNumber(deg < 0 ? deg + 360 : deg);
    }
    if (windSpeedBox != nullptr) {
        windSpeedBox->SetNumber(WholeUnits(3600.0 * info.envInfo.windSpeed / metresPerNauticalMile));
    }
    if (visibilityBox != nullptr) {
        // With fog off the box shows 20, and that number is not written to info.
        visibilityBox->SetNumber(info.envInfo.fog == 1 ? WholeUnits(info.envInfo.fogVisibility / metresPerMile) : 20);
    }
}

// Fills the list with the field's position names in index order, up to the first index that fails,
// and leaves nothing selected. Callers select afterwards. An unknown field or a null world gives
// an empty list.
void WzGuiNewFlightDialogClass::ResetStartPosChoice(WzGuiDropList *stpList, const WzWorld *worldIn, const char *fieldName)
{
    if (stpList == nullptr) {
        return;
    }
    KxArray<KxString> names;
    KxString name;
    for (int i = 0; worldIn != nullptr && fieldName != nullptr && worldIn->GetFieldStartPositionName(name, fieldName, i) == KXOK; ++i) {
        names.AppendItem(name);
    }
    stpList->SetChoice(names);
    stpList->Select(-1);
}

// Gives the wingmen the positions that follow the player's in the field's order. With the player
// at index 2, wingman 1 gets index 3 and wingman 2 index 4. Slots past the end of the field's list
// stay empty. It reads info, so the field name and the player's position must be up to date there
// first.
void WzGuiNewFlightDialogClass::MakeDefaultWingmanPosition(KxString defaults[numWingmanRow]) const
{
    for (int i = 0; i < numWingmanRow; ++i) {
        defaults[i].Set("");
    }
    if (world == nullptr) {
        return;
    }
    const char *field = info.fieldName.Txt();
    const char *player = info.playerAirplane.GetStartPos().Txt();
    KxString name;
    int p = 0;
    while (world->GetFieldStartPositionName(name, field, p) == KXOK && strcmp(name.Txt(), player) != 0) {
        ++p;
    }
    // The loop above ends both on a match and at the end of the list; asking for p again tells the
    // two apart.
    if (world->GetFieldStartPositionName(name, field, p) != KXOK) {
        return;  // the player's start position is not one of the field's
    }
    for (int i = 0; i < numWingmanRow; ++i) {
        if (world->GetFieldStartPositionName(name, field, p + 1 + i) != KXOK) {
            break;
        }
        defaults[i] = name;
    }
}

// Rebuilds the whole array from the ticked layers, each adding two heights in metres, floor then
// top. A floor of 3000 ft with a thickness of 1000 ft appends about 914.4 and 1219.2. An unticked
// layer adds nothing, so entries do not keep a fixed place per layer.
void WzGuiNewFlightDialogClass::RefreshCloudLayer(void)
{
    info.envInfo.cloudLayer.CleanUp();
    for (int k = 0; k < numOvercastLayer; ++k) {
        if (overcastLayerBtn[k] == nullptr || overcastLayerBtn[k]->GetCheck() != KXTRUE || overcastFloorBox[k] == nullptr ||
            overcastThicknessBox[k] == nullptr) {
            continue;
        }
        const double floorFt = overcastFloorBox[k]->GetNumber(), thicknessFt = overcastThicknessBox[k]->GetNumber();
        info.envInfo.cloudLayer.AppendItem(floorFt * metresPerFoot);
        info.envInfo.cloudLayer.AppendItem((floorFt + thicknessFt) * metresPerFoot);
    }
}

void WzGuiNewFlightDialogClass::Show(const WzGuiDialog *excluded) const
{
    // The field and the aircraft are drawn first so that the dialog's items come out on top of
    // them.
    DrawField(world, KXTRUE, KXTRUE, KXFALSE, KxOrigin());
    const KxArray<int, 64> &cfg = info.playerAirplane.weaponCfg;
    DrawAirplane(world, info.playerAirplane.GetTypeName().Txt(), KxAtt3(pi / 2.0, 0.0, pi / 2.0), (long)cfg.GetN(), cfg.GetArray(), KXTRUE);
    WzGuiDialog::Show(excluded);
}

void WzGuiNewFlightDialogClass::OpenAircraftChooser(const char *airplaneName, int okReturnCode)
{
    WzGuiChooseAircraftOption opt;
    opt.enableLoadingTab = option.canChangeLoading;
    // One chooser serves the player and all wingmen, so it is cleared and created anew for each
    // use. okReturnCode comes back as the result in OnModalDialogClosed: 1 for the player, 2 for a
    // wingman. If Create fails, nothing is attached and info stays as it was.
    chooseAircraft->Initialize();
    if (chooseAircraft->Create(world, opt, okReturnCode) != KXOK) {
        return;
    }
    chooseAircraft->SetDefault(airplaneName);
    AttachModalDialog(chooseAircraft.get());
}

void WzGuiNewFlightDialogClass::ShowWingmanInUse(int slot)
{
    if (wingmanLabel[slot] == nullptr) {
        return;
    }
    KxString label;
    label.Printf("Wingman %d: %s", slot + 1, info.wingman[slot].GetTypeName().Txt());
    wingmanLabel[slot]->SetText(label.Txt());
    // A position the slot already has is kept; only an empty one gets the default, which may
    // itself be empty when the field has no position left.
    if (info.wingman[slot].GetStartPos().Strlen() == 0) {
        KxString defaults[numWingmanRow];
        MakeDefaultWingmanPosition(defaults);
        info.wingman[slot].SetStartPos(defaults[slot].Txt());
    }
    if (wingmanStpList[slot] != nullptr) {
        ResetStartPosChoice(wingmanStpList[slot], world, info.fieldName.Txt());
        wingmanStpList[slot]->SelectByString(info.wingman[slot].GetStartPos().Txt(), KXFALSE);
        wingmanStpList[slot]->Enable();
    }
}

void WzGuiNewFlightDialogClass::OnModalDialogClosed(int, WzGuiDialog *dialog, int result)
{
    if (dialog == nullptr || dialog != chooseAircraft.get()) {
        return;
    }
    WzNewFlightAirplaneData *airplane = nullptr;
    if (result == 1) {
        airplane = &info.playerAirplane;
    } else if (result == 2 && 0 <= choosingWingman && choosingWingman < numWingmanRow) {
        airplane = &info.wingman[choosingWingman];
        info.useWingman[choosingWingman] = 1;
    } else {
        return;
    }
    airplane->SetTypeName(chooseAircraft->selectedAirplane.Txt());
    airplane->weaponCfg = chooseAircraft->selectedWeaponConfig;
    airplane->fuel = chooseAircraft->selectedFuel;
    // Runs after the new type is stored, because the label is made from info.
    if (result == 2) {
        ShowWingmanInUse(choosingWingman);
    } else if (airplaneLabel != nullptr) {
        KxString label;
        label.Printf("Aircraft: %s", info.playerAirplane.GetTypeName().Txt());
        airplaneLabel->SetText(label.Txt());
    }
}

void WzGuiNewFlightDialogClass::CapturePlayerChoice(void)
{
    if (fieldList != nullptr) {
        info.fieldName = fieldList->GetSelectedString();
    }
    if (playerStpList != nullptr) {
        info.playerAirplane.SetStartPos(playerStpList->GetSelectedString().Txt());
    }
}

void WzGuiNewFlightDialogClass::OnButtonClick(WzGuiButton *btn)
{
    if (btn == nullptr) {
        return;
    }
    // This runs before the check box is read below, so a tick made by this very click is already
    // included.
    WzNewSimulationDialogTemplate::OnButtonClick(btn);  // an environment button ticks Specify Environment
    if (btn == playerAirBtn) {
        // Returns before the capture further down; the chooser's answer arrives later through
        // OnModalDialogClosed.
        OpenAircraftChooser(info.playerAirplane.GetTypeName().Txt(), 1);
        return;
    }
    if (specifyEnvironmentBtn != nullptr) {
        info.envInfo.specifyEnvironment = specifyEnvironmentBtn->GetCheck();
    }
    if (btn == dayBtn || btn == nightBtn) {
        info.envInfo.dayOrNight = (btn == dayBtn ? WZDAY : WZNIGHT);
        return;
    }
    if (btn == addComputerAircraftBtn) {
        info.addComputerAircraft = addComputerAircraftBtn->GetCheck();
    }
    for (const WzGuiButton *layer : overcastLayerBtn) {
        if (btn == layer) {
            RefreshCloudLayer();
        }
    }
    for (int i = 0; i < numWingmanRow; ++i) {
        if (btn == changeWingmanBtn[i]) {
            // Set before the chooser opens, for OnModalDialogClosed to read. A slot without a type
            // starts the chooser on the player's aircraft.
            choosingWingman = i;
            const KxString &type = info.wingman[i].GetTypeName();
            OpenAircraftChooser(type.Strlen() > 0 ? type.Txt() : info.playerAirplane.GetTypeName().Txt(), 2);
        } else if (btn == deleteWingmanBtn[i]) {
            // Only the flag is cleared. The slot keeps its type, loading and start position, so
            // changing the wingman later starts from the same aircraft.
            info.useWingman[i] = 0;
            if (wingmanLabel[i] != nullptr) {
                KxString label;
                label.Printf("Wingman %d: None", i + 1);
                wingmanLabel[i]->SetText(label.Txt());
            }
            if (wingmanStpList[i] != nullptr) {
                wingmanStpList[i]->Disable();
            }
        }
    }
    // The lists can change their selection without the record following, for example through a
    // search, so both are read again here before the dialog may close.
    CapturePlayerChoice();
    if (btn == flyNowBtn || btn == okBtn) {
        // OK and Fly Now close with the same code 1, and flyNow is what tells the caller which it
        // was. Cancel closes with 0, although info has been changed along the way.
        info.flyNow = (btn == flyNowBtn ? 1 : 0);
        CloseModalDialog(1);
    } else if (btn == cancelBtn) {
        CloseModalDialog(0);
    }
}

void WzGuiNewFlightDialogClass::OnListBoxSelChange(WzGuiListBox *list, int previous)
{
    if (list == nullptr) {
        return;
    }
    WzNewSimulationDialogTemplate::OnListBoxSelChange(list, previous);  // the field list
    if (list == formationList) {
        const int sel = formationList->GetSelection();
        // A list with nothing selected gives -1, which must not replace the formation on record.
        if (0 <= sel && sel <= 2) {
            info.formation = sel;
        }
    }
}

void WzGuiNewFlightDialogClass::OnDropListSelChange(WzGuiDropList *list, int)
{
    if (list == nullptr) {
        return;
    }
    if (list == playerStpList) {
        const KxString name = playerStpList->GetSelectedString();
        info.playerAirplane.SetStartPos(name.Txt());
        // Only the player's position is reloaded into the view; a wingman's change below is just
        // recorded.
        ReloadStartPos(world, info.fieldName.Txt(), name.Txt());
        return;
    }
    for (int i = 0; i < numWingmanRow; ++i) {
        if (list == wingmanStpList[i]) {
            info.wingman[i].SetStartPos(list->GetSelectedString().Txt());
        }
    }
}

void WzGuiNewFlightDialogClass::OnNumberBoxChange(WzGuiNumberBox *box, int previous)
{
    if (IsEnvironmentBox(box) != KXTRUE) {
        return;
    }
    // The tick made here reaches info.envInfo.specifyEnvironment only when OnButtonClick next
    // reads the check box, which it does before OK or Fly Now closes the dialog.
    WzNewSimulationDialogTemplate::OnNumberBoxChange(box, previous);  // ticks Specify Environment
    if (box == windDirBox) {
        // These are the inverses of the conversions in InitializeDialog: 90 degrees is stored as
        // pi / 2, and 10 knots as about 5.144 metres a second.
        info.envInfo.windDir = box->GetNumber() * pi / 180.0;
    } else if (box == windSpeedBox) {
        info.envInfo.windSpeed = box->GetNumber() * metresPerNauticalMile / 3600.0;
    } else if (box == visibilityBox) {
        // Entering any visibility also turns fog on, as the distance is shown from the record only
        // while fog is 1.
        info.envInfo.fog = 1;
        info.envInfo.fogVisibility = box->GetNumber() * metresPerMile;
    } else {
        // What remains is a floor or thickness box, and the layers are rebuilt as a whole.
        RefreshCloudLayer();
    }
}

void WzGuiNewFlightDialogClass::OnTextBoxChange(WzGuiTextBox *box)
{
    if (box == nullptr) {
        return;
    }
    if (box == fieldSearch) {
        // Passes the same race-course flag that AddGeneralPage used to make the list.
        ResetFieldListBySearchKeyword(world, fieldList, fieldSearch, option.raceCourseOnly == 1 ? KXTRUE : KXFALSE);
    } else if (box == startPosSearch) {
        ResetStpListBySearchKeyword(world, playerStpList, startPosSearch);
    }
}

// Brings everything that depends on the field into line with the list's new selection. The order
// counts: the field name first, then the player's position, then the wingmen's defaults, which are
// worked out from both.
void WzGuiNewFlightDialogClass::FieldSelectionChanged(void)
{
    if (fieldList != nullptr) {
        info.fieldName = fieldList->GetSelectedString();
    }
    const KxString field = info.fieldName;
    if (playerStpList != nullptr) {
        ResetStartPosChoice(playerStpList, world, field.Txt());
        // A position name that the new field also has stays selected; the record then takes
        // whatever the list shows.
        playerStpList->SelectByString(info.playerAirplane.GetStartPos().Txt(), KXTRUE);
        info.playerAirplane.SetStartPos(playerStpList->GetSelectedString().Txt());
    }
    KxString defaults[numWingmanRow];
    MakeDefaultWingmanPosition(defaults);
    for (int i = 0; i < numWingmanRow; ++i) {
        // Positions chosen for wingmen are replaced, even where the new field has one of the same
        // name. No list is enabled here, since this covers slots without a wingman too.
        info.wingman[i].SetStartPos(defaults[i].Txt());
        if (wingmanStpList[i] != nullptr) {
            ResetStartPosChoice(wingmanStpList[i], world, field.Txt());
            wingmanStpList[i]->SelectByString(defaults[i].Txt(), KXFALSE);
        }
    }
    ReloadField(world, field.Txt());
    ReloadStartPos(world, field.Txt(), info.playerAirplane.GetStartPos().Txt());
}
