/*
 * Lets the user choose a field and then one of its usable ground objects, and copies the choice
 * into a drive or a defence record. Make builds the items, Initialize loads the default field, and
 * each change of field runs the same chain: preview first, then the object list read from that
 * preview, then OK and Fly Now off until an object is selected. An object is known throughout by
 * its index in the preview's placement list, which ties together the list entry, the cross on the
 * picture and the retrieved record. The groundToAir flag set by Make decides whether the Enemy
 * page's items exist, so code that touches them tests it first.
 */
#include "dialogs/wzcreatenewsimulationingroundobjectdialogclass.h"

#include "app/shared/wztextresource.h"
#include "app/wzflightconfig.h"
#include "app/wzmissionsetup.h"
#include "base/kxmatrix4x4.h"
#include "base/kxprintf.h"
#include "platform/wzkeycode.h"
#include "scenery/kxscenery.h"
#include "sim/wznewflightdialoginfo.h"

namespace {

const unsigned int userControllable = 0x80;  // the user may drive the placed object
const unsigned int groundToAirPost = 0x100;  // the user may defend from it

// The field position of a placement: the origin through its transformation.
KxVec3 PlacementPosition(const KxScenery &scn, const KxSceneryGndObj *gob)
{
    KxMatrix4x4 m;
    KxVec3 pos(0.0, 0.0, 0.0);
    // When the scenery gives no transformation, pos keeps its starting value and the object counts
    // as standing at the field's origin.
    if (scn.GetTransformation(m, gob) == KXOK) {
        m.Mul(pos, KxVec3(0.0, 0.0, 0.0), 1.0);
    }
    return pos;
}

}  // namespace

WzCreateNewSimulationInGroundObjectDialogClass::WzCreateNewSimulationInGroundObjectDialogClass() = default;

WzCreateNewSimulationInGroundObjectDialogClass::~WzCreateNewSimulationInGroundObjectDialogClass() = default;

// Only the pointers are dropped here, nothing is deleted. Make calls this after the dialog has
// been emptied, so that no pointer to an item of an earlier build stays behind; without the
// ground-to-air flag the Enemy page's pointers then remain null.
void WzCreateNewSimulationInGroundObjectDialogClass::ForgetItems(void)
{
    tab = nullptr;
    gndObjList = nullptr;
    noGndObjLabel = nullptr;
    okBtn = cancelBtn = flyNowBtn = nullptr;
    stealthBtn = bombBtn = agmBtn = heavyBomberBtn = nullptr;
    numAttackerBox = nullptr;
    jetBtn = ww2Btn = nullptr;
}

// Each allow button has an id of its own, so that nothing that tells items by id takes the
// bomb switch for the AGM switch.
void WzCreateNewSimulationInGroundObjectDialogClass::AddEnemyPage(void)
{
    const int page = AddTab(tab, WzWTextOf("gndtoairdlg/enemytab", L"Enemy").Txt());
    BeginAddTabItem(tab, page);
    stealthBtn = AddTextButton(5, 0, WZGUIBUTTONTYPE_CHECK, WzWTextOf("newfltdlg/allowstealth", L"Allow Stealth").Txt(), KXTRUE);
    heavyBomberBtn = AddTextButton(7, 0, WZGUIBUTTONTYPE_CHECK, WzWTextOf("newfltdlg/allowheavybomber", L"Allow Heavy Bomber").Txt(), KXTRUE);
    bombBtn = AddTextButton(6, 0, WZGUIBUTTONTYPE_CHECK, WzWTextOf("newfltdlg/allowbomb", L"Allow Bomb").Txt(), KXTRUE);
    agmBtn = AddTextButton(8, 0, WZGUIBUTTONTYPE_CHECK, WzWTextOf("newfltdlg/allowagm", L"Allow AGM").Txt(), KXTRUE);
    numAttackerBox = AddNumberBox(0, 0, WzWTextOf("newfltdlg/maxnumattacker", L"Max Number of Attackers").Txt(), 24, 3, 1, 5, 1, KXTRUE);
    jetBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_RADIO, WzWTextOf("newfltdlg/jet", L"Jet").Txt(), KXTRUE);
    ww2Btn = AddTextButton(0, 0, WZGUIBUTTONTYPE_RADIO, WzWTextOf("newfltdlg/ww2", L"Ww2").Txt(), KXFALSE);
    // Jet and Ww2 form one radio group, so checking one is a choice against the other. The loop
    // below leaves both unchecked, and it is Initialize with a defence record that sets them.
    WzGuiButton *const group[2] = {jetBtn, ww2Btn};
    SetRadioButtonGroup(2, group);
    for (WzGuiButton *btn : {stealthBtn, heavyBomberBtn, bombBtn, agmBtn, jetBtn, ww2Btn}) {
        btn->SetCheck(KXFALSE);
    }
    EndAddTabItem();
}

void WzCreateNewSimulationInGroundObjectDialogClass::Make(WzWorld *worldIn, KXBOOL groundToAirIn)
{
    // The call names its class because this class's own Initialize overloads, which take
    // arguments, hide the one without. It has to come before the items are added, as it starts the
    // dialog afresh.
    WzGuiDialog::Initialize();
    ForgetTemplateItems();
    ForgetItems();
    world = worldIn;
    // Just KXTRUE itself gives 1. The other methods compare this member with 1, so it must be set
    // before the Enemy page is decided on below.
    groundToAir = (groundToAirIn == KXTRUE ? 1 : 0);
    tab = AddTabControl(0, 0, KXTRUE);

    const int general = AddTab(tab, WzWTextOf("common/general", L"General").Txt());
    BeginAddTabItem(tab, general);
    AddFieldSelector(KXFALSE);
    const KxWString noObject = WzWTextOf("newfltdlg/nousablegndobj", L"No usable ground object is in this map.");
    noGndObjLabel = AddStaticText(0, 0, noObject.Txt(), KXTRUE);
    // The label starts blank; ReloadUserControllableGroundObject writes the notice when a field
    // turns out to have no usable object and blanks it again when one has.
    noGndObjLabel->SetText("");
    gndObjList = AddEmptyListBox(MakeIdent("gndObjList"), 0, "", 6, 32, KXTRUE);
    EndAddTabItem();
    if (groundToAir == 1) {
        AddEnemyPage();
    }

    tab->SelectFirstTab();
    okBtn = AddTextButton(MakeIdent("ok"), 0, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/ok", L"OK").Txt(), KXTRUE);
    cancelBtn = AddTextButton(MakeIdent("cancel"), WZKEY_ESC, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/cancel", L"Cancel").Txt(), KXFALSE);
    flyNowBtn = AddTextButton(MakeIdent("flynow"), 0, WZGUIBUTTONTYPE_PUSH, WzWTextOf("newfltdlg/flynow", L"Fly Now").Txt(), KXTRUE);
    Fit();
}

void WzCreateNewSimulationInGroundObjectDialogClass::EnableClosingButtons(KXBOOL enabled)
{
    for (WzGuiButton *btn : {okBtn, flyNowBtn}) {
        if (btn != nullptr) {
            btn->SetEnabled(enabled);
        }
    }
}

// The order matters: the object list is filled from the preview, so the field must be loaded
// first. ReloadField takes the name straight from the settings, not from the list's selection. The
// closing buttons go off last because the refilled list has nothing selected.
void WzCreateNewSimulationInGroundObjectDialogClass::SelectDefaultField(const WzFlightConfig &cfg)
{
    if (fieldList != nullptr) {
        fieldList->SelectByString(cfg.defField.Txt(), KXFALSE);
    }
    ReloadField(world, cfg.defField.Txt());
    ReloadUserControllableGroundObject();
    EnableClosingButtons(KXFALSE);
}

void WzCreateNewSimulationInGroundObjectDialogClass::Initialize(const WzFlightConfig &cfg)
{
    SelectDefaultField(cfg);
}

void WzCreateNewSimulationInGroundObjectDialogClass::Initialize(const WzFlightConfig &cfg, const WzGroundToAirDefenseMissionInfo &info)
{
    SelectDefaultField(cfg);
    // Without the flag the Enemy page was not built and its pointers are null, so the lines below
    // must not be reached.
    if (groundToAir != 1) {
        return;
    }
    // Just the attacker settings are taken over from the record; its field and object are not, and
    // the dialog opens on the default field whatever they say.
    const WzMissionEnemyGroundAttackerInfo &a = info.attackerInfo;
    stealthBtn->SetCheck(a.allowStealth == KXTRUE ? KXTRUE : KXFALSE);
    bombBtn->SetCheck(a.allowBomb == KXTRUE ? KXTRUE : KXFALSE);
    agmBtn->SetCheck(a.allowAGM == KXTRUE ? KXTRUE : KXFALSE);
    heavyBomberBtn->SetCheck(a.allowHeavyBomber == KXTRUE ? KXTRUE : KXFALSE);
    numAttackerBox->SetNumber(a.maxNumAttacker);
    jetBtn->SetCheck(a.jet == KXTRUE ? KXTRUE : KXFALSE);
    ww2Btn->SetCheck(a.ww2 == KXTRUE ? KXTRUE : KXFALSE);
}

void WzCreateNewSimulationInGroundObjectDialogClass::Retrieve(WzNewDriveDialogInfo &info) const
{
    info.Initialize();
    if (fieldList != nullptr) {
        info.fieldName = fieldList->GetSelectedString();
    }
    // The selection is a row, while the record needs the placement index stored as the row's
    // attribute. Without a selection the index stays as the record's Initialize left it.
    if (gndObjList != nullptr && gndObjList->GetSelection() >= 0) {
        info.gndObjIndex = gndObjList->GetIntAttrib(gndObjList->GetSelection());
    }
    info.flyNow = flyNow;
}

void WzCreateNewSimulationInGroundObjectDialogClass::Retrieve(WzGroundToAirDefenseMissionInfo &info) const
{
    info.Initialize();
    if (fieldList != nullptr) {
        info.fieldName = fieldList->GetSelectedString();
    }
    if (gndObjList != nullptr && gndObjList->GetSelection() >= 0) {
        info.gobId = gndObjList->GetIntAttrib(gndObjList->GetSelection());
    }
    // In the drive form the attacker settings stay at their reset values, since there are no Enemy
    // page items to read.
    if (groundToAir != 1) {
        return;
    }
    WzMissionEnemyGroundAttackerInfo &a = info.attackerInfo;
    a.allowStealth = stealthBtn->GetCheck();
    a.allowBomb = bombBtn->GetCheck();
    a.allowAGM = agmBtn->GetCheck();
    a.allowHeavyBomber = heavyBomberBtn->GetCheck();
    a.maxNumAttacker = numAttackerBox->GetNumber();
    a.jet = jetBtn->GetCheck();
    a.ww2 = ww2Btn->GetCheck();
}

void WzCreateNewSimulationInGroundObjectDialogClass::ReloadUserControllableGroundObject(void)
{
    if (gndObjList == nullptr) {
        return;
    }
    const KxScenery &preview = GetPreviewField();
    KxArray<const KxSceneryGndObj *> gobs;
    preview.MakeListOfGndObj(gobs);
    gndObjList->ClearChoice();
    // All needed bits must be set, not just one. In the ground-to-air form needed is 0x180: a flag
    // of 0x80 gives 0x80 and is skipped, 0x1A0 gives 0x180 and is listed. In the drive form 0x80
    // is enough for both.
    const unsigned int needed = userControllable | (groundToAir == 1 ? groundToAirPost : 0u);
    int added = 0;
    for (long j = 0; j < (long)gobs.GetN(); ++j) {
        if ((gobs[j]->GetFlag() & needed) != needed) {
            continue;
        }
        KxString entry;
        // j counts the skipped placements too, so it differs from the row. If just the third
        // placement is usable, row 0 reads "name(2)" and carries the attribute 2. The number also
        // tells apart objects of the same name.
        entry.Printf("%s(%ld)", gobs[j]->GetObjName(), j);
        const int at = gndObjList->AddString(entry.Txt(), KXFALSE);
        gndObjList->SetIntAttrib(at, (int)j);
        const KxVec3 pos = PlacementPosition(preview, gobs[j]);
        KxPrintf("%10.6lf %10.6lf %10.6lf\n", pos.x, pos.y, pos.z);
        ++added;
    }
    if (noGndObjLabel != nullptr) {
        if (added > 0) {
            noGndObjLabel->SetText("");
        } else {
            noGndObjLabel->SetText(WzWTextOf("newfltdlg/nousablegndobj", L"No usable ground object is in this map.").Txt());
        }
    }
    // No object is preselected. Both callers in this class switch OK and Fly Now off after this
    // call, which keeps the buttons in step with the empty selection.
    gndObjList->Select(-1);
}

KXBOOL WzCreateNewSimulationInGroundObjectDialogClass::NeedToDrawGndObjCursor(KxVec3 &pos) const
{
    if (gndObjList == nullptr || gndObjList->GetSelection() < 0) {
        return KXFALSE;
    }
    const int k = gndObjList->GetIntAttrib(gndObjList->GetSelection());
    const KxScenery &preview = GetPreviewField();
    KxArray<const KxSceneryGndObj *> gobs;
    // The list is made again from the preview, and the stored index is good only because the order
    // is the same as when the object list was filled. The range test below covers an index that no
    // longer fits.
    preview.MakeListOfGndObj(gobs);
    if (k < 0 || (long)gobs.GetN() <= k) {
        return KXFALSE;
    }
    pos = PlacementPosition(preview, gobs[k]);
    return KXTRUE;
}

void WzCreateNewSimulationInGroundObjectDialogClass::Show(const WzGuiDialog *excluded) const
{
    KxVec3 cursor(0.0, 0.0, 0.0);
    const KXBOOL withCursor = NeedToDrawGndObjCursor(cursor);
    // The field picture is drawn before the items, so the items appear on top of it.
    DrawField(world, KXTRUE, KXTRUE, withCursor, cursor);
    WzGuiDialog::Show(excluded);
}

void WzCreateNewSimulationInGroundObjectDialogClass::OnButtonClick(WzGuiButton *btn)
{
    if (btn == nullptr) {
        return;
    }
    if (btn == okBtn || btn == flyNowBtn) {
        // Both selections are tested here again, independently of whether the buttons are enabled.
        // An incomplete choice leaves the dialog open and flyNow unchanged.
        const KXBOOL chosen =
            (fieldList != nullptr && fieldList->GetSelection() >= 0 && gndObjList != nullptr && gndObjList->GetSelection() >= 0) ? KXTRUE : KXFALSE;
        if (chosen == KXTRUE) {
            flyNow = (btn == flyNowBtn ? 1 : 0);
            CloseModalDialog(1);
        }
    } else if (btn == cancelBtn) {
        CloseModalDialog(0);
    }
}

void WzCreateNewSimulationInGroundObjectDialogClass::OnListBoxSelChange(WzGuiListBox *list, int previous)
{
    if (list == nullptr) {
        return;
    }
    WzNewSimulationDialogTemplate::OnListBoxSelChange(list, previous);  // the field list
    // A selection of -1 switches the closing buttons off again, so they follow the list both ways.
    if (list == gndObjList) {
        EnableClosingButtons(gndObjList->GetSelection() >= 0 ? KXTRUE : KXFALSE);
    }
}

void WzCreateNewSimulationInGroundObjectDialogClass::OnDropListSelChange(WzGuiDropList *, int) {}

// Nothing has to follow the number at once: Retrieve reads it from the box when the dialog is
// done.
void WzCreateNewSimulationInGroundObjectDialogClass::OnNumberBoxChange(WzGuiNumberBox *, int) {}

void WzCreateNewSimulationInGroundObjectDialogClass::OnTextBoxChange(WzGuiTextBox *box)
{
    if (box != nullptr && box == fieldSearch) {
        ResetFieldListBySearchKeyword(world, fieldList, fieldSearch, KXFALSE);
    }
}

// The same sequence as SelectDefaultField, but with the name selected in the list: an object
// picked on the former field must not carry over, as its index would mean another placement here.
void WzCreateNewSimulationInGroundObjectDialogClass::FieldSelectionChanged(void)
{
    if (fieldList != nullptr) {
        ReloadField(world, fieldList->GetSelectedString().Txt());
    }
    ReloadUserControllableGroundObject();
    EnableClosingButtons(KXFALSE);
}
