/*
 * Fills the field and start-position lists from the world's catalogue and keeps the preview in
 * step with what is highlighted. The current field comes from the list or, without one, from the
 * fixed name, and the other methods ask for it in one place. A new highlight refills the start
 * positions and moves the marker at once, but only notes the time for the scenery, which drawing
 * reloads later. The lists can be filled only after Create has stored the world. The results
 * change when OK captures the highlights, so Cancel leaves them as they were.
 */
#include "dialogs/wzguichoosefield.h"

#include <cstring>

#include "base/kxquicksort.h"
#include "base/kxvec3.h"
#include "gui/wzguiobject.h"
#include "platform/wzkeycode.h"
#include "sim/wzworld.h"

WzGuiChooseField::WzGuiChooseField()
{
    Initialize();
}

WzGuiChooseField::~WzGuiChooseField() = default;

// The pointers are dropped, not deleted. Clearing the clock matters too: a pending reload would
// otherwise run from Show with a null world.
void WzGuiChooseField::ForgetItems(void)
{
    fieldList = startPosList = nullptr;
    fieldSearch = nullptr;
    okBtn = cancelBtn = nullptr;
    world = nullptr;
    fieldChangeClock = 0;
}

void WzGuiChooseField::Initialize(void)
{
    WzGuiDialog::Initialize();
    ForgetItems();
    ClearStartPosMarker();
}

void WzGuiChooseField::Create(WzWorld *worldIn)
{
    SetTopLeftCorner(0, 0);
    SetTextMessage("Select Field");
    if (showFieldList == 1) {
        fieldList = AddEmptyListBox(MakeIdent("fieldList"), 0, "Field", 12, 32, KXTRUE);
        fieldSearch = AddTextBox(MakeIdent("fieldSearch"), 0, "Search", "", 32, KXTRUE);
    }
    if (showStartPosList == 1) {
        startPosList = AddEmptyListBox(MakeIdent("startPosList"), 0, "Start Pos", fieldList != nullptr ? 6 : 18, 32, KXTRUE);
    }
    okBtn = AddTextButton(MakeIdent("ok"), WZKEY_ENTER, WZGUIBUTTONTYPE_PUSH, "[Enter]OK", KXTRUE);
    cancelBtn = AddTextButton(MakeIdent("cancel"), WZKEY_ESC, WZGUIBUTTONTYPE_PUSH, "[ESC]Cancel", KXTRUE);

    world = worldIn;
    KxArray<const char *> names;
    // The catalogue has no count here; the first null name ends it. Without a world the list stays
    // empty.
    for (int i = 0; world != nullptr && world->GetFieldTemplateName(i) != nullptr; ++i) {
        names.AppendItem(world->GetFieldTemplateName(i));
    }
    // Sorting breaks the link between an entry's place and its catalogue index, so fields are
    // identified by name from here on.
    KxQuickSortString((long)names.GetN(), names.GetArray(), nullptr, KXFALSE);
    if (fieldList != nullptr) {
        fieldList->SetChoice((long)names.GetN(), names.GetArray());
        fieldList->Select(0);
    }
    // Must come after the first field is highlighted, since the start positions are looked up by
    // that field's name.
    ResetStartPosSelection();
    SetFocus(fieldList != nullptr ? (WzGuiDialogItem *)fieldList : startPosList != nullptr ? (WzGuiDialogItem *)startPosList : okBtn);
    Fit();
}

// The returned text lives in the caller's string, so it is valid only as long as that string lives
// unchanged.
const char *WzGuiChooseField::GetSelectedField(KxString &name) const
{
    if (fieldList != nullptr) {
        fieldList->GetSelectedString(name);
    } else {
        name = fixedField;
    }
    return name.Txt();
}

const char *WzGuiChooseField::GetSelectedStartPos(KxString &name) const
{
    name.Set("");
    if (startPosList != nullptr) {
        startPosList->GetSelectedString(name);
    }
    return name.Txt();
}

void WzGuiChooseField::Select(const char *fieldName, const char *startPosName)
{
    if (fieldList != nullptr) {
        fieldList->SelectByString(fieldName != nullptr ? fieldName : "", KXTRUE);
    } else {
        fixedField.Set(fieldName != nullptr ? fieldName : "");
    }
    if (startPosList != nullptr && startPosName != nullptr) {
        // The list has to hold the new field's positions before the name is looked up in it.
        ResetStartPosSelection();
        startPosList->SelectByString(startPosName, KXTRUE);
    }
}

void WzGuiChooseField::ResetStartPosSelection(void)
{
    if (startPosList == nullptr || world == nullptr) {
        return;
    }
    // Taken as a copy before SetChoice replaces the entries, so that a name both fields share,
    // such as a runway, can be highlighted again.
    const KxString previous = startPosList->GetSelectedString();
    KxString field;
    GetSelectedField(field);
    // Without a current field the old entries are left in place.
    if (field.Strlen() == 0) {
        return;
    }
    KxArray<KxString> names;
    KxString name;
    for (int i = 0; world->GetFieldStartPositionName(name, field.Txt(), i) == KXOK; ++i) {
        names.AppendItem(name);
    }
    startPosList->SetChoice(names);
    startPosList->SelectByString(previous.Txt(), KXTRUE);
}

void WzGuiChooseField::ReloadField(void)
{
    KxString field;
    if (GetSelectedField(field)[0] != 0) {
        WzGuiDialogWithFieldAndAircraft::ReloadField(world, field.Txt());
    }
}

void WzGuiChooseField::ReloadStartPosition(void)
{
    KxString field, startPos;
    if (GetSelectedField(field)[0] != 0 && startPosList != nullptr && startPosList->GetSelection() >= 0) {
        ReloadStartPos(world, field.Txt(), GetSelectedStartPos(startPos));
    }
}

void WzGuiChooseField::CaptureSelection(void)
{
    GetSelectedField(selectedField);
    GetSelectedStartPos(selectedStartPos);
}

void WzGuiChooseField::ResetSelection(void)
{
    for (WzGuiListBox *list : {fieldList, startPosList}) {
        if (list != nullptr) {
            list->SelectByString(list == fieldList ? selectedField.Txt() : selectedStartPos.Txt(), KXFALSE);
        }
    }
}

// Each call restarts the wait, so running quickly through the list moves the marker each time but
// does not read each field's scenery.
void WzGuiChooseField::FieldHighlightChanged(void)
{
    ResetStartPosSelection();
    ReloadStartPosition();
    fieldChangeClock = (unsigned int)WzGuiClock();
}

void WzGuiChooseField::FieldSelectionChanged(void)
{
    FieldHighlightChanged();
}

void WzGuiChooseField::OnListBoxSelChange(WzGuiListBox *list, int)
{
    if (list == nullptr) {
        return;
    }
    if (list == fieldList) {
        FieldHighlightChanged();
    } else if (list == startPosList) {
        ReloadStartPosition();
    }
}

void WzGuiChooseField::OnTextBoxChange(WzGuiTextBox *box)
{
    if (box != nullptr && box == fieldSearch) {
        ResetFieldListBySearchKeyword(world, fieldList, fieldSearch, KXFALSE);
    }
}

void WzGuiChooseField::OnButtonClick(WzGuiButton *btn)
{
    if (btn == nullptr) {
        return;
    }
    if (btn == okBtn) {
        // Captured before closing, so the results are ready when the modal dialog returns.
        CaptureSelection();
        closedByOk = 1;
        CloseModalDialog(1);
    } else if (btn == cancelBtn) {
        closedByOk = 0;
        CloseModalDialog(0);
    }
}

// The preview is read again once the field highlight has rested more than 500 ms (or the
// clock wrapped); the reload changes only the preview, so drawing may do it. The marker is
// resolved again with it: a start on a carrier needs the carrier's placement in the preview.
void WzGuiChooseField::Show(const WzGuiDialog *excluded) const
{
    if (fieldChangeClock != 0) {
        const unsigned int now = (unsigned int)WzGuiClock();
        // A change noted at 10000 is reloaded from 10501 on, not yet at 10500.
        if (now > fieldChangeClock + 500u || now < fieldChangeClock) {
            WzGuiChooseField *self = const_cast<WzGuiChooseField *>(this);
            self->ReloadField();
            self->ReloadStartPosition();
            // Back to 0, so one change brings one reload and not one per drawn frame.
            fieldChangeClock = 0;
        }
    }
    // Drawn before the base dialog, which puts the lists and buttons over the preview.
    DrawField(world, KXTRUE, KXFALSE, KXFALSE, KxVec3(0.0, 0.0, 0.0));
    WzGuiDialog::Show(excluded);
}
