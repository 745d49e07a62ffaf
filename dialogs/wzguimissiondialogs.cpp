/*
 * Builds and runs three modal dialogs that gather the settings of a mission flight. A shared base
 * class makes the common items, runs the aircraft chooser, draws the pictures and handles OK and
 * Cancel; the derived classes add their own items and fill in its virtual steps. Make creates the
 * items and Initialize then sets them, in that order, because the preset steps use the item
 * pointers unchecked. On OK the items are copied into the result fields before the dialog closes,
 * while the aircraft record is written as soon as the chooser closes.
 */
#include "dialogs/wzguimissiondialogs.h"

#include "app/shared/wztextresource.h"
#include "app/wzflightconfig.h"
#include "base/kxatt3.h"
#include "base/kxconstants.h"
#include "dialogs/wzguichooseaircraft.h"
#include "gui/wzguibutton.h"
#include "gui/wzguilistbox.h"
#include "gui/wzguinumberbox.h"
#include "gui/wzguistatic.h"
#include "platform/wzkeycode.h"
#include "sim/wzworld.h"
#include "vehicle/wzairplaneproperty.h"
#include "world/wzairplanetemplate.h"

namespace {

const double halfPi = 1.5707963267948966;
const int fieldPreviewRestMs = 500;  // a field selection must rest this long before its preview loads

// A button not made yet reads as unchecked, so the result fields can be captured even before Make.
KXBOOL Checked(const WzGuiButton *btn)
{
    return (btn != nullptr && btn->GetCheck() == KXTRUE) ? KXTRUE : KXFALSE;
}

int NumberOf(const WzGuiNumberBox *box, int fallback)
{
    return box != nullptr ? box->GetNumber() : fallback;
}

}  // namespace

// The reference is bound to a member of the derived class that is not constructed yet, so this
// constructor may only store it. Reading or setting the aircraft has to wait until the derived
// constructor is done.
WzGuiMissionDialog::WzGuiMissionDialog(WzNewFlightAirplaneData &aircraftIn) : chooseAircraft(new WzGuiChooseAircraft), aircraft(aircraftIn) {}

// Defined here because destroying the owned chooser needs its complete type, which the header only
// declares.
WzGuiMissionDialog::~WzGuiMissionDialog() = default;

// Has to be the first step of each Make, since it empties the dialog; items added earlier would be
// lost.
void WzGuiMissionDialog::BeginMake(WzWorld *worldIn, int okReturnCodeIn, const char *title)
{
    // The qualification is needed: the two-argument Initialize of this class hides the base's
    // version without arguments.
    WzGuiDialog::Initialize();  // a rebuild starts empty and makes the same idents again
    world = worldIn;
    okReturnCode = okReturnCodeIn;
    SetTextMessage(title);
    // Placeholder text, replaced by ShowAircraftLabel once Initialize has set the type.
    airTypeLabel = AddStaticText(0, 0, "(AirTypeName)", 32, 1, KXTRUE);
    airTypeLabel->SetDrawFrame(KXFALSE);
    changeAircraftBtn = AddTextButton(MakeIdent("changeAircraft"), 0, WZGUIBUTTONTYPE_PUSH, "Change Aircraft", KXTRUE);
}

void WzGuiMissionDialog::AddFieldItems(void)
{
    fieldList = AddEmptyListBox(MakeIdent("fieldList"), 0, "Field", 5, 32, KXTRUE);
    PopulateFieldList(world, fieldList, "", KXFALSE);
    fieldSearch = AddTextBox(MakeIdent("fieldSearch"), 0, "Search", "", 32, KXTRUE);
}

// Comes last in each Make, because the dialog is fitted here around the items it holds by then.
void WzGuiMissionDialog::AddClosingButtons(const wchar_t *okLabel, const wchar_t *cancelLabel)
{
    okBtn = AddTextButton(MakeIdent("ok"), WZKEY_ENTER, WZGUIBUTTONTYPE_PUSH, okLabel, KXTRUE);
    cancelBtn = AddTextButton(MakeIdent("cancel"), WZKEY_ESC, WZGUIBUTTONTYPE_PUSH, cancelLabel, KXFALSE);
    Fit();
}

// A type name the aircraft record refuses (one holding a double quote) leaves it without a
// type, so no loading is looked up and no aircraft is drawn.
void WzGuiMissionDialog::Initialize(WzWorld *worldIn, const WzFlightConfig &cfg)
{
    world = worldIn;
    aircraft.SetTypeName(cfg.defAirplane.Txt());
    ShowAircraftLabel();
    const WzAirplaneTemplate *const type = (world != nullptr ? world->GetAirplaneTemplate(aircraft.GetTypeName().Txt()) : nullptr);
    if (type != nullptr && type->GetProperty() != nullptr) {
        type->GetProperty()->GetWeaponConfig(aircraft.weaponCfg);
    }
    aircraft.fuel = 100;
    if (fieldList != nullptr) {
        fieldList->SelectByString(cfg.defField.Txt(), KXFALSE);
    }
    PresetMissionItems();
    // Loaded at once, without the resting time, so that the first picture does not wait for a
    // selection change.
    ReloadField(world, cfg.defField.Txt());
}

void WzGuiMissionDialog::Retrieve(void)
{
    CaptureMissionItems();
}

KxString WzGuiMissionDialog::SelectedField(void) const
{
    return fieldList != nullptr ? fieldList->GetSelectedString() : KxString();
}

void WzGuiMissionDialog::ShowAircraftLabel(void)
{
    if (airTypeLabel != nullptr) {
        KxString label;
        label.Printf("Aircraft: %s", aircraft.GetTypeName().Txt());
        airTypeLabel->SetText(label.Txt());
    }
}

// The limits are set between Initialize and Create, so they are in place when the chooser is
// built, and they are read anew at each opening. If Create fails, nothing is attached and the
// aircraft stays as it was.
void WzGuiMissionDialog::OpenAircraftChooser(void)
{
    chooseAircraft->Initialize();
    RestrictChooser(*chooseAircraft);
    if (chooseAircraft->Create(world, WzGuiChooseAircraftOption(), 1) != KXOK) {
        return;
    }
    chooseAircraft->SetDefault(aircraft.GetTypeName().Txt());
    AttachModalDialog(chooseAircraft.get());
}

// Only result 1 from the dialog's own chooser counts. Type, loading and fuel are taken together,
// because a loading belongs to the type it was chosen for.
void WzGuiMissionDialog::OnModalDialogClosed(int, WzGuiDialog *dialog, int result)
{
    if (dialog == nullptr || dialog != chooseAircraft.get() || result != 1) {
        return;
    }
    aircraft.SetTypeName(chooseAircraft->selectedAirplane.Txt());
    aircraft.weaponCfg = chooseAircraft->selectedWeaponConfig;
    aircraft.fuel = chooseAircraft->selectedFuel;
    ShowAircraftLabel();
}

// OK captures first, so the opener finds the result fields filled when the dialog closes. Cancel
// captures nothing, but an aircraft already accepted in the chooser stays in the record. Since
// Cancel closes with 0, okReturnCode must be non-zero for the opener to tell the two apart.
void WzGuiMissionDialog::OnButtonClick(WzGuiButton *btn)
{
    if (btn == nullptr) {
        return;
    }
    if (btn == changeAircraftBtn) {
        OpenAircraftChooser();
    } else if (btn == okBtn) {
        CaptureMissionItems();
        CloseModalDialog(okReturnCode);
    } else if (btn == cancelBtn) {
        CloseModalDialog(0);
    }
}

void WzGuiMissionDialog::OnListBoxSelChange(WzGuiListBox *list, int)
{
    if (list != nullptr && list == fieldList) {
        FieldSelectionChanged();
    }
}

void WzGuiMissionDialog::OnTextBoxChange(WzGuiTextBox *box)
{
    if (box != nullptr && box == fieldSearch) {
        ResetFieldListBySearchKeyword(world, fieldList, fieldSearch, KXFALSE);
    }
}

// A clock of 0 stands for "nothing pending", so a change at that very tick is taken as 1.
void WzGuiMissionDialog::FieldSelectionChanged(void)
{
    const unsigned now = (unsigned)WzGuiClock();
    // Each change restarts the wait: after changes at 1000 and 1300 the preview loads at the first
    // drawing later than 1800.
    fieldChangeClock = (now != 0 ? now : 1);
}

// The GUI clock wraps at 2^31 ms; a clock below the change's has wrapped and counts as rested.
void WzGuiMissionDialog::DrawSelectedFieldAndAircraft(void) const
{
    if (fieldChangeClock != 0) {
        const unsigned now = (unsigned)WzGuiClock();
        // For a change at 2000, a drawing at 2500 still waits (500 is not more than 500) and one
        // at 2501 loads. For a change shortly before the wrap, the first drawing after it loads at
        // once, even if less than 500 ms have passed.
        if (now < fieldChangeClock || now - fieldChangeClock > (unsigned)fieldPreviewRestMs) {
            auto *const self = const_cast<WzGuiMissionDialog *>(this);  // the preview is a cache of what is drawn
            const KxString field = SelectedField();
            if (field.Strlen() > 0) {
                self->ReloadField(world, field.Txt());
            }
            // Cleared even when no field is selected; the earlier picture then stays and the check
            // is not repeated at every drawing.
            self->fieldChangeClock = 0;
        }
    }
    DrawField(world, KXFALSE, KXTRUE, KXFALSE, KxOrigin());
    DrawAirplane(world, aircraft.GetTypeName().Txt(), KxAtt3(halfPi, 0.0, halfPi), (long)aircraft.weaponCfg.GetN(), aircraft.weaponCfg.GetArray(), KXTRUE);
}

// The pictures come first so that the dialog's items are drawn over them.
void WzGuiMissionDialog::Show(const WzGuiDialog *excluded) const
{
    DrawSelectedFieldAndAircraft();
    WzGuiDialog::Show(excluded);
}

// Endurance mode.

WzGuiEnduranceModeDialog::WzGuiEnduranceModeDialog() : WzGuiMissionDialog(airplane) {}

WzGuiEnduranceModeDialog::~WzGuiEnduranceModeDialog() = default;

void WzGuiEnduranceModeDialog::Make(WzWorld *worldIn, int okReturnCodeIn)
{
    BeginMake(worldIn, okReturnCodeIn, "--- Endurance Mode ---");
    AddFieldItems();
    numWingmanBox = AddNumberBox(0, 0, "Number of Wingmen", 24, 0, 0, 2, 1, KXTRUE);
    // The row index is stored as wingmanLevel, so changing this order changes what the result
    // means.
    static const char *const levels[] = {"VETERAN", "ACE", "TOP-ACE"};
    wingmanLevelList = AddListBox(0, 0, "Wingman Level", 3, levels, 5, 32, KXTRUE);
    // Check boxes rather than a radio group: jets and WW2 fighters can both be on, or both off.
    jetBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_CHECK, "Jet Fighters", KXTRUE);
    ww2Btn = AddTextButton(0, 0, WZGUIBUTTONTYPE_CHECK, "WW2 Fighters", KXFALSE);
    useAamBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_CHECK, "Use AAM", KXFALSE);
    AddClosingButtons(L"OK", L"Cancel");
}

void WzGuiEnduranceModeDialog::PresetMissionItems(void)
{
    useAamBtn->SetCheck(KXTRUE);
    numWingmanBox->SetNumber(0);
    wingmanLevelList->Select(0);
    jetBtn->SetCheck(KXTRUE);
    ww2Btn->SetCheck(KXFALSE);
}

void WzGuiEnduranceModeDialog::CaptureMissionItems(void)
{
    const KxString field = SelectedField();
    if (field.Strlen() > 0) {
        fieldName = field;
    }
    useAam = Checked(useAamBtn);
    numWingman = NumberOf(numWingmanBox, 0);
    wingmanLevel = (wingmanLevelList != nullptr ? wingmanLevelList->GetSelection() : -1);
    jet = Checked(jetBtn);
    ww2 = Checked(ww2Btn);
}

void WzGuiEnduranceModeDialog::RestrictChooser(WzGuiChooseAircraft &chooser) const
{
    // Reads the button, not useAam, which is brought up to date only on capture.
    chooser.allowAam = (Checked(useAamBtn) == KXTRUE ? 1 : 0);
    chooser.allowAgm = 0;
    chooser.allowBomb = 0;
}

// Intercept mission.

WzGuiInterceptMissionDialog::WzGuiInterceptMissionDialog() : WzGuiMissionDialog(info.playerAirplane) {}

WzGuiInterceptMissionDialog::~WzGuiInterceptMissionDialog() = default;

void WzGuiInterceptMissionDialog::Make(WzWorld *worldIn, int okReturnCodeIn)
{
    BeginMake(worldIn, okReturnCodeIn, "--- Intercept Mission ---");
    numWingmanBox = AddNumberBox(0, 0, "Number of Wingmen", 24, 0, 1, 3, 1, KXTRUE);
    AddFieldItems();
    escortBtn = AddTextButton(4, 0, WZGUIBUTTONTYPE_CHECK, "Enemy Fighter Escort", KXTRUE);
    stealthBtn = AddTextButton(5, 0, WZGUIBUTTONTYPE_CHECK, "Allow Stealth", KXTRUE);
    bombBtn = AddTextButton(6, 0, WZGUIBUTTONTYPE_CHECK, "Allow Bomb", KXTRUE);
    heavyBomberBtn = AddTextButton(7, 0, WZGUIBUTTONTYPE_CHECK, "Allow Heavy Bomber", KXTRUE);
    numAttackerBox = AddNumberBox(0, 0, "Max Number of Attackers", 24, 3, 1, 5, 1, KXTRUE);
    jetBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_RADIO, "Jet", KXTRUE);
    ww2Btn = AddTextButton(0, 0, WZGUIBUTTONTYPE_RADIO, "Ww2", KXFALSE);
    WzGuiButton *const kinds[] = {jetBtn, ww2Btn};
    SetRadioButtonGroup(2, kinds);
    AddClosingButtons(WzWTextOf("common/ok", L"OK").Txt(), WzWTextOf("common/cancel", L"Cancel").Txt());
}

// The four "allow" and escort boxes and the attacker number are not touched, so another Initialize
// without Make keeps what the user set there.
void WzGuiInterceptMissionDialog::PresetMissionItems(void)
{
    numWingmanBox->SetNumber(0);  // raised to the box's minimum
    jetBtn->SetCheck(KXTRUE);
    ww2Btn->SetCheck(KXFALSE);
}

// An empty selection overwrites the field name here, unlike in endurance mode. The two numbers
// keep their earlier values when their boxes do not exist.
void WzGuiInterceptMissionDialog::CaptureMissionItems(void)
{
    info.fieldName = SelectedField();
    WzMissionEnemyGroundAttackerInfo &enemy = info.attackerInfo;
    enemy.allowAirCover = Checked(escortBtn);
    enemy.allowStealth = Checked(stealthBtn);
    enemy.allowBomb = Checked(bombBtn);
    enemy.allowHeavyBomber = Checked(heavyBomberBtn);
    info.numWingman = NumberOf(numWingmanBox, info.numWingman);
    enemy.maxNumAttacker = NumberOf(numAttackerBox, enemy.maxNumAttacker);
    enemy.jet = Checked(jetBtn);
    enemy.ww2 = Checked(ww2Btn);
}

void WzGuiInterceptMissionDialog::RestrictChooser(WzGuiChooseAircraft &chooser) const
{
    chooser.allowAam = 1;
    chooser.allowAgm = 0;
    chooser.allowBomb = 0;
}

// Works in one direction only: choosing "Jet" later leaves both ticks on, and the user may clear
// them while "Ww2" stays chosen. The base handler must still run, as it serves OK, Cancel and the
// aircraft button.
void WzGuiInterceptMissionDialog::OnButtonClick(WzGuiButton *btn)
{
    if (btn != nullptr && btn == ww2Btn && ww2Btn->GetCheck() == KXTRUE) {
        bombBtn->SetCheck(KXTRUE);
        heavyBomberBtn->SetCheck(KXTRUE);
    }
    WzGuiMissionDialog::OnButtonClick(btn);
}

// Close air support.

WzGuiCloseAirSupportMissionDialog::WzGuiCloseAirSupportMissionDialog() : WzGuiMissionDialog(airplane) {}

WzGuiCloseAirSupportMissionDialog::~WzGuiCloseAirSupportMissionDialog() = default;

void WzGuiCloseAirSupportMissionDialog::Make(WzWorld *worldIn, const WzFlightConfig &cfg, int okReturnCodeIn)
{
    BeginMake(worldIn, okReturnCodeIn, "--- Close Air Support Mission ---");
    AddFieldItems();
    AddClosingButtons(WzWTextOf("common/ok", L"OK").Txt(), WzWTextOf("common/cancel", L"Cancel").Txt());
    // Last, because it selects in the field list made above.
    Initialize(worldIn, cfg);
}

// Only the field needs copying; Initialize and the chooser write straight into the airplane
// record.
void WzGuiCloseAirSupportMissionDialog::CaptureMissionItems(void)
{
    fieldName = SelectedField();
}
