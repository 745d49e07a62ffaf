/*
 * Shows a control assignment on three tabbed pages, each a pair of lists in which the same row
 * holds a function and what drives it, and lets the user edit it. Make creates the empty controls
 * and must run before Initialize, which fills them from assignment. A Change button opens a child
 * dialog; its close callback alters assignment and calls Rebuild, which refills the lists and puts
 * their positions back. The default buttons replace assignments and go through Rebuild too. The
 * assignment is written to a file through SaveTo, by OK or by the Save file dialog.
 */
#include "dialogs/wzguikeyassigndialogclass.h"

#include "app/shared/wzfilename.h"
#include "app/shared/wztextresource.h"
#include "app/wzcontrolfunction.h"
#include "base/kxprintf.h"
#include "dialogs/wzfilewriteerror.h"
#include "dialogs/wzguifuncassigndialog.h"
#include "dialogs/wzguiprimaryjoystickdialogclass.h"
#include "gui/wzguifiledialog.h"
#include "platform/wzkeycode.h"

namespace {

// Device and axis codes count from 0 and the text from 1, so device 0 axis 2 reads "JOY 1 AXIS 3".
// A function without an axis gives "----", the text that also stands for no assignment in the
// child dialog.
KxString AxisText(const WzControlAssignment &assignment, WZAXISFUNCTION function)
{
    int device = -1, axis = -1;
    KXBOOL reverse = KXFALSE;
    if (assignment.FindAxisByFunction(device, axis, reverse, function) != KXTRUE) {
        return KxString("----");
    }
    KxString text;
    if (device == WZMOUSEJOYSTICK) {
        text.Printf("MOUSE %s", axis == 0 ? "X-AXIS" : "Y-AXIS");
    } else {
        text.Printf("JOY %d AXIS %d ", device + 1, axis + 1);
    }
    if (reverse == KXTRUE) {
        text.Append(" REVERSE");
    }
    return text;
}

KxString TriggerText(const WzControlAssignment &assignment, WZBUTTONFUNCTION function)
{
    int device = -1, button = -1;
    if (assignment.FindTriggerByFunction(device, button, function) != KXTRUE) {
        return KxString("----");
    }
    KxString text;
    if (device == WZMOUSEJOYSTICK) {
        const char *const names[] = {"MOUSE LEFT BUTTON", "MOUSE RIGHT BUTTON", "MOUSE MID BUTTON"};
        // The range check comes before the array access, so an unexpected button code gives a text
        // instead of a read past the three names.
        text.Set(0 <= button && button < 3 ? names[button] : "MOUSE ? BUTTON");
    } else {
        text.Printf("JOY %d BTN %d ", device + 1, button + 1);
    }
    return text;
}

const char *KeyText(const WzControlAssignment &assignment, WZBUTTONFUNCTION function)
{
    const int key = assignment.FindKeyByFunction(function);
    if (key == 0) {
        return "----";
    }
    const char *const label = WzGetKeyLabel(key);
    return label != nullptr ? label : "???";
}

int DeadZonePercent(double deadZone)
{
    // Rounds to the nearest percent, because a plain cast could lose one: 0.29 * 100.0 comes out
    // just under 29 and would be cut to 28, while adding 0.499 gives about 29.499 and so 29. An
    // exact half goes down: 0.125 gives 12.999 and so 12.
    return (int)(deadZone * 100.0 + 0.499);
}

// The list's partner of the same page takes its selection, or its first shown row.
void FollowSelection(WzGuiListBox &from, WzGuiListBox &to)
{
    // Copying the bare row number is enough because Initialize adds a row to both lists of a pair
    // at the same time.
    to.Select(from.GetSelection());
}

void FollowScroll(WzGuiListBox &from, WzGuiListBox &to)
{
    to.SetShowTop(from.GetShowTop());
}

}  // namespace

// The file dialog is made once, owned by this object and used for both saving and loading, unlike
// the other child dialogs, which are created for each use and destroy themselves.
WzGuiKeyAssignDialogClass::WzGuiKeyAssignDialogClass() : fileDialog(new WzGuiFileDialog) {}

WzGuiKeyAssignDialogClass::~WzGuiKeyAssignDialogClass()
{
    // Detached before the delete, so that the base class is not left with a pointer to a destroyed
    // dialog while its own destructor runs.
    if (GetModalDialog() == fileDialog) {
        DetachModalDialog();
    }
    delete fileDialog;
}

void WzGuiKeyAssignDialogClass::Make(void)
{
    SetTextMessage("--- Joystick/Mouse/Key Assignment ---");
    WzGuiTabControl *const tab = AddTabControl(0, 0, KXTRUE);

    // Controls added between BeginAddTabItem and EndAddTabItem belong to that tab's page. The
    // lists stay empty here; Initialize fills them.
    BeginAddTabItem(tab, AddTab(tab, WzWTextOf("assigndlg/axis", L"Axis").Txt()));
    axisFuncList = AddEmptyListBox(0, 0, WzWTextOf("assigndlg/axisfunc", L"Axis Function").Txt(), 14, 24, KXTRUE);
    axisList = AddEmptyListBox(0, 0, WzWTextOf("assigndlg/joystickaxis", L"Joystick Axis").Txt(), 14, 24, KXFALSE);
    axisChangeBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, WzWTextOf("assigndlg/change", L"Change").Txt(), KXFALSE);
    elvDeadZoneBox = AddNumberBox(0, 0, WzWTextOf("assigndlg/elvdeadzone", L"Elevator Dead Zone (%)").Txt(), 22, 3, 0, 50, 1, KXTRUE);
    ailDeadZoneBox = AddNumberBox(0, 0, WzWTextOf("assigndlg/aildeadzone", L"Aileron Dead Zone (%)").Txt(), 22, 3, 0, 50, 1, KXFALSE);
    rudDeadZoneBox = AddNumberBox(0, 0, WzWTextOf("assigndlg/ruddeadzone", L"Rudder Dead Zone (%)").Txt(), 22, 3, 0, 50, 1, KXTRUE);
    usePovBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_CHECK, WzWTextOf("assigndlg/usepov", L"Use POV Hat Switch").Txt(), KXFALSE);
    EndAddTabItem();

    BeginAddTabItem(tab, AddTab(tab, WzWTextOf("assigndlg/trigger", L"Trigger").Txt()));
    triggerFuncList = AddEmptyListBox(0, 0, WzWTextOf("assigndlg/triggerfunc", L"Trigger Function").Txt(), 18, 24, KXTRUE);
    triggerList = AddEmptyListBox(0, 0, WzWTextOf("assigndlg/joystickbutton", L"Joystick Button").Txt(), 18, 24, KXFALSE);
    triggerChangeBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, WzWTextOf("assigndlg/change", L"Change").Txt(), KXFALSE);
    EndAddTabItem();

    BeginAddTabItem(tab, AddTab(tab, WzWTextOf("assigndlg/keyboard", L"Keyboard").Txt()));
    keyFuncList = AddEmptyListBox(0, 0, WzWTextOf("assigndlg/keyfunc", L"Key Function").Txt(), 18, 24, KXTRUE);
    keyList = AddEmptyListBox(0, 0, WzWTextOf("assigndlg/key", L"Key").Txt(), 18, 24, KXFALSE);
    keyChangeBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, WzWTextOf("assigndlg/change", L"Change").Txt(), KXFALSE);
    EndAddTabItem();
    if (tab != nullptr) {
        tab->SelectFirstTab();
    }

    // Each entry holds a reference to a button member, so the loop below stores the new button
    // directly in the member that OnButtonClick compares with. Only OK and Cancel have a shortcut
    // key.
    const struct {
        WzGuiButton *&btn;
        const char *ident, *key;
        const wchar_t *fallback;
        int shortcut;
        KXBOOL newLine;
    } buttons[] = {
        {setDefaultBtn, "setDefault", "assigndlg/setdefault", L"Set Default", 0, KXTRUE},
        {setMouseBtn, "setMouse", "assigndlg/setdefaultmouse", L"Set Mouse as Joystick", 0, KXFALSE},
        {setKeyboardBtn, "setKeyboard", "assigndlg/setdefaultkeyboard", L"Set Keyboard as Joystick", 0, KXFALSE},
        {setPrimaryBtn, "setPrimary", "assigndlg/setprimaryjoystick", L"Set Default Keys and Buttons but My Primary Joystick is not Joystick #1", 0, KXTRUE},
        {setGamePadBtn, "setGamePad", "assigndlg/setdefaultgamepad", L"Use Game Pad", 0, KXTRUE},
        {setKeysOnlyBtn, "setKeysOnly", "assigndlg/setdefaultkeyassign", L"Set Default Key-Assignment Only (Keep Mouse/Joystick Assignment)", 0, KXTRUE},
        {saveBtn, "save", "assigndlg/save", L"Save", 0, KXTRUE},
        {loadBtn, "load", "assigndlg/load", L"Load", 0, KXFALSE},
        {okBtn, "ok", "common/ok", L"OK", WZKEY_ENTER, KXFALSE},
        {cancelBtn, "cancel", "common/cancel", L"Cancel", WZKEY_ESC, KXFALSE},
    };
    for (const auto &b : buttons) {
        b.btn = AddTextButton(MakeIdent(b.ident), b.shortcut, WZGUIBUTTONTYPE_PUSH, WzWTextOf(b.key, b.fallback).Txt(), b.newLine);
    }
    Fit();
    SetTransparency(KXFALSE);
}

void WzGuiKeyAssignDialogClass::Initialize(void)
{
    // A missing list ends the fill before any row is added, so the loops below can use all six
    // lists without further checks.
    for (WzGuiListBox *list : {axisFuncList, axisList, triggerFuncList, triggerList, keyFuncList, keyList}) {
        if (list == nullptr) {
            return;
        }
        list->ClearChoice();
    }
    // A function without a label gets no row, so a row number is not a function code and this
    // table translates. If code 2 had no label, rows 0 and 1 would stand for codes 1 and 3. It
    // must grow in step with the rows. Codes start at 1 because SelectedFunction returns 0 for no
    // function.
    axisFuncOfRow.clear();
    for (int f = 1; f < WZAXISFUNCTION_NUMFUNCTION; ++f) {
        const char *const label = WzGetAxisFuncLabel(f);
        if (label != nullptr) {
            axisFuncOfRow.push_back(f);
            axisFuncList->AddString(label, KXFALSE);
            axisList->AddString(AxisText(assignment, (WZAXISFUNCTION)f).Txt(), KXFALSE);
        }
    }
    // One table serves both the trigger and the key page, since both list the same button
    // functions in the same order.
    buttonFuncOfRow.clear();
    for (int f = 1; f < WZBUTTONFUNCTION_NUMFUNCTION; ++f) {
        const char *const label = WzGetButtonFuncLabel(f);
        if (label != nullptr) {
            buttonFuncOfRow.push_back(f);
            triggerFuncList->AddString(label, KXFALSE);
            keyFuncList->AddString(label, KXFALSE);
            triggerList->AddString(TriggerText(assignment, (WZBUTTONFUNCTION)f).Txt(), KXFALSE);
            keyList->AddString(KeyText(assignment, (WZBUTTONFUNCTION)f), KXFALSE);
        }
    }
    const struct {
        WzGuiNumberBox *box;
        double deadZone;
    } deadZones[] = {{elvDeadZoneBox, assignment.deadZoneElevator}, {ailDeadZoneBox, assignment.deadZoneAileron}, {rudDeadZoneBox, assignment.deadZoneRudder}};
    for (const auto &d : deadZones) {
        if (d.box != nullptr) {
            d.box->SetNumber(DeadZonePercent(d.deadZone));
        }
    }
    if (usePovBtn != nullptr) {
        usePovBtn->SetCheck(assignment.usePovHatSwitch == KXTRUE ? KXTRUE : KXFALSE);
    }
    SetNeedRedraw(KXTRUE);
}

// Only the right-hand list of each pair is read, as PairLists keeps its partner at the same row
// and scroll position. The references in the table write straight into the members that
// RestoreListBoxPos reads.
void WzGuiKeyAssignDialogClass::SaveListBoxPos(void)
{
    const struct {
        const WzGuiListBox *list;
        int &top, &sel;
    } lists[] = {{axisList, axisListTop, axisListSel}, {triggerList, triggerListTop, triggerListSel}, {keyList, keyListTop, keyListSel}};
    for (const auto &l : lists) {
        if (l.list != nullptr) {
            l.top = l.list->GetShowTop();
            l.sel = l.list->GetSelection();
        }
    }
}

// Puts the saved position on both lists of each pair. The row numbers still fit after a refill
// because the rows depend on which functions have labels, not on what is assigned to them.
void WzGuiKeyAssignDialogClass::RestoreListBoxPos(void)
{
    const struct {
        WzGuiListBox *list, *partner;
        int top, sel;
    } lists[] = {{axisList, axisFuncList, axisListTop, axisListSel},
                 {triggerList, triggerFuncList, triggerListTop, triggerListSel},
                 {keyList, keyFuncList, keyListTop, keyListSel}};
    for (const auto &l : lists) {
        for (WzGuiListBox *list : {l.list, l.partner}) {
            if (list != nullptr) {
                list->Select(l.sel);
                list->SetShowTop(l.top);
            }
        }
    }
}

void WzGuiKeyAssignDialogClass::RetrieveDeadZones(void)
{
    const struct {
        const WzGuiNumberBox *box;
        double &deadZone;
    } deadZones[] = {{elvDeadZoneBox, assignment.deadZoneElevator}, {ailDeadZoneBox, assignment.deadZoneAileron}, {rudDeadZoneBox, assignment.deadZoneRudder}};
    for (const auto &d : deadZones) {
        if (d.box != nullptr) {
            // The boxes hold whole percents and the assignment fractions: 7 becomes 0.07, which
            // DeadZonePercent shows as 7 again.
            d.deadZone = d.box->GetNumber() / 100.0;
        }
    }
    if (usePovBtn != nullptr) {
        assignment.usePovHatSwitch = usePovBtn->GetCheck();
    }
}

// The dead zones and the hat switch option are held by their controls until this point, so they
// are fetched before the write. On failure the user is shown the error and the caller gets KXERR,
// which makes OK leave the dialog open.
KXRESULT WzGuiKeyAssignDialogClass::SaveTo(const wchar_t *fileName)
{
    RetrieveDeadZones();
    if (assignment.Save(fileName) != KXOK) {
        WzShowFileWriteError(*this, fileName);
        return KXERR;
    }
    return KXOK;
}

// The order matters: the positions must be saved before Initialize empties the lists and restored
// after it has filled them, and the mapping is rebuilt before the new texts are read from the
// assignment. Call it after a change to assignment.
void WzGuiKeyAssignDialogClass::Rebuild(void)
{
    SaveListBoxPos();
    assignment.BuildMapping();
    Initialize();
    RestoreListBoxPos();
}

void WzGuiKeyAssignDialogClass::StartFileDialog(int mode, const wchar_t *title)
{
    // The same object serves both uses, so it is initialized before the new settings go in; doing
    // it afterwards could wipe them. The mode set here is read again in OnModalDialogClosed to
    // tell a save from a load.
    fileDialog->Initialize();
    fileDialog->mode = mode;
    fileDialog->title.Set(title);
    fileDialog->fileExtensionArray.AppendItem(KxWString(L".asn"));
    fileDialog->defaultFileName.Set(L"karvelonKeyAssign.asn");
    AttachModalDialog(fileDialog);
    SetNeedRedraw(KXTRUE);
}

void WzGuiKeyAssignDialogClass::StartPrimaryJoystickDialog(void (WzGuiKeyAssignDialogClass::*onClose)(WzGuiDialog *, int))
{
    // The dialog destroys itself, so no pointer to it is kept; onClose gets it as an argument and
    // reads the choice there. The callback is bound before the dialog is attached, and it alone
    // decides whether the chosen joystick is used as a stick or as a game pad.
    WzGuiPrimaryJoystickDialogClass *const dialog = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiPrimaryJoystickDialogClass>();
    dialog->Make();
    dialog->BindCloseModalCallBack(onClose, this);
    AttachModalDialog(dialog);
    SetNeedRedraw(KXTRUE);
}

// Returns 0 when the list is missing, when nothing is selected (a negative row) or when the row
// lies beyond the table, and the Change methods then open nothing.
int WzGuiKeyAssignDialogClass::SelectedFunction(const WzGuiListBox *funcList, const std::vector<int> &funcOfRow) const
{
    const int row = (funcList != nullptr ? funcList->GetSelection() : -1);
    return (0 <= row && row < (int)funcOfRow.size() ? funcOfRow[(size_t)row] : 0);
}

// The function-assignment dialog built by make, its close bound to onClose.
void WzGuiKeyAssignDialogClass::StartFuncAssignDialog(const std::function<void(WzGuiFuncAssignDialog &)> &make,
                                                      void (WzGuiKeyAssignDialogClass::*onClose)(WzGuiDialog *, int))
{
    WzGuiFuncAssignDialog *const dialog = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiFuncAssignDialog>();
    make(*dialog);
    dialog->Initialize();
    dialog->BindCloseModalCallBack(onClose, this);
    AttachModalDialog(dialog);
    // This puts back the positions last saved, so a caller must run SaveListBoxPos first, as the
    // three Change methods do; otherwise the lists would jump to older positions.
    RestoreListBoxPos();
}

void WzGuiKeyAssignDialogClass::ChangeAxis(void)
{
    SaveListBoxPos();
    const int function = SelectedFunction(axisFuncList, axisFuncOfRow);
    if (function == 0) {
        return;
    }
    int device = -1, axis = -1;
    KXBOOL reverse = KXFALSE;
    if (assignment.FindAxisByFunction(device, axis, reverse, (WZAXISFUNCTION)function) != KXTRUE) {
        // With device and axis at -1 the child dialog preselects its "----" row.
        device = axis = -1;
        reverse = KXFALSE;
    }
    // The lambda captures copies, and make is called before StartFuncAssignDialog returns, so it
    // does not depend on later changes to the assignment.
    StartFuncAssignDialog([=](WzGuiFuncAssignDialog &d) { d.MakeAxisAssign(function, device, axis, reverse); },
                          &WzGuiKeyAssignDialogClass::OnCloseAxisAssignDialog);
}

void WzGuiKeyAssignDialogClass::ChangeTrigger(void)
{
    SaveListBoxPos();
    // Trigger rows are translated with the button function table, not with the axis one.
    const int function = SelectedFunction(triggerFuncList, buttonFuncOfRow);
    if (function == 0) {
        return;
    }
    int device = -1, button = -1;
    assignment.FindTriggerByFunction(device, button, (WZBUTTONFUNCTION)function);
    StartFuncAssignDialog([=](WzGuiFuncAssignDialog &d) { d.MakeTrigAssign(function, device, button); },
                          &WzGuiKeyAssignDialogClass::OnCloseTriggerAssignDialog);
}

void WzGuiKeyAssignDialogClass::ChangeKey(void)
{
    SaveListBoxPos();
    const int function = SelectedFunction(keyFuncList, buttonFuncOfRow);
    if (function == 0) {
        return;
    }
    const int key = assignment.FindKeyByFunction((WZBUTTONFUNCTION)function);
    // The key code is also the row in the child's list, so a function without a key, code 0,
    // starts on the first row.
    StartFuncAssignDialog([=](WzGuiFuncAssignDialog &d) { d.MakeKeyAssign(function, key); }, &WzGuiKeyAssignDialogClass::OnCloseKeyAssignDialog);
}

void WzGuiKeyAssignDialogClass::OnCloseAxisAssignDialog(WzGuiDialog *closedDialog, int result)
{
    const auto *const dialog = dynamic_cast<const WzGuiFuncAssignDialog *>(closedDialog);
    // The cast gives null for a null pointer or another kind of dialog. The mode check matters
    // because each mode sets only its own result fields, and the others keep their defaults.
    if (dialog == nullptr || result != 1 || dialog->mode != WzGuiFuncAssignDialog::MODE_AXIS) {
        return;
    }
    KxPrintf("%d %d %d\n", dialog->device, dialog->axis, (int)dialog->reverse);
    // The function comes from the child dialog and not from the list selection, so the change
    // lands on the function the dialog was opened for.
    const WZAXISFUNCTION function = (WZAXISFUNCTION)dialog->function;
    // Device -1 is the "----" row: the user chose to have no axis, which removes the assignment
    // instead of adding one.
    if (dialog->device < 0) {
        assignment.DeleteAxisFunction(function);
    } else {
        assignment.AddAxisAssignment(dialog->device, dialog->axis, function, dialog->reverse);
    }
    Rebuild();
}

void WzGuiKeyAssignDialogClass::OnCloseTriggerAssignDialog(WzGuiDialog *closedDialog, int result)
{
    const auto *const dialog = dynamic_cast<const WzGuiFuncAssignDialog *>(closedDialog);
    if (dialog == nullptr || result != 1 || dialog->mode != WzGuiFuncAssignDialog::MODE_BUTTON) {
        return;
    }
    // As for the axes, a negative device takes the function's trigger away, and Rebuild then shows
    // the result in the lists.
    const WZBUTTONFUNCTION function = (WZBUTTONFUNCTION)dialog->function;
    if (dialog->device < 0) {
        assignment.DeleteTriggerFunction(function);
    } else {
        assignment.AddTriggerAssignment(dialog->device, dialog->button, function);
    }
    Rebuild();
}

// Key code 0, the "----" row, takes the function's key away.
void WzGuiKeyAssignDialogClass::OnCloseKeyAssignDialog(WzGuiDialog *closedDialog, int result)
{
    const auto *const dialog = dynamic_cast<const WzGuiFuncAssignDialog *>(closedDialog);
    if (dialog == nullptr || result != 1 || dialog->mode != WzGuiFuncAssignDialog::MODE_KEY) {
        return;
    }
    const WZBUTTONFUNCTION function = (WZBUTTONFUNCTION)dialog->function;
    if (dialog->key <= 0) {
        assignment.DeleteKeyFunction(function);
    } else {
        assignment.AddKeyAssignment(dialog->key, function);
    }
    Rebuild();
}

void WzGuiKeyAssignDialogClass::OnClosePrimaryJoystickDialog(WzGuiDialog *closedDialog, int result)
{
    const auto *const dialog = dynamic_cast<const WzGuiPrimaryJoystickDialogClass *>(closedDialog);
    // A negative primaryJoystick means that no joystick was chosen; the assignment then stays as
    // it was, even when the dialog closed with 1.
    if (dialog != nullptr && result == 1 && dialog->primaryJoystick >= 0) {
        assignment.SetDefault(dialog->primaryJoystick);
        Rebuild();
    }
}

void WzGuiKeyAssignDialogClass::OnCloseGamePadDialog(WzGuiDialog *closedDialog, int result)
{
    const auto *const dialog = dynamic_cast<const WzGuiPrimaryJoystickDialogClass *>(closedDialog);
    // The same check as for the primary joystick, but the choice goes to the game pad defaults.
    if (dialog != nullptr && result == 1 && dialog->primaryJoystick >= 0) {
        assignment.SetDefaultGamePad(dialog->primaryJoystick);
        Rebuild();
    }
}

void WzGuiKeyAssignDialogClass::OnModalDialogClosed(int, WzGuiDialog *closedDialog, int result)
{
    // Handles the file dialog alone; the other child dialogs report through the callbacks bound to
    // them. The checks also make sure that there is a first file before it is read below.
    if (closedDialog != fileDialog || result != 1 || fileDialog->selectResult != KXOK || fileDialog->selectedFileArray.GetN() == 0) {
        return;
    }
    const KxWString path = fileDialog->selectedFileArray[0];
    if (fileDialog->mode == WzGuiFileDialog::MODE_SAVE) {
        SaveTo(path.Txt());
    } else if (assignment.Load(path.Txt()) == KXOK) {
        // Only a successful load refills the controls. Initialize alone is used here, so the list
        // positions are not put back as they are in Rebuild.
        Initialize();
    }
}

void WzGuiKeyAssignDialogClass::OnButtonClick(WzGuiButton *btn)
{
    if (btn == nullptr) {
        return;
    }
    if (btn == okBtn) {
        // The dialog closes with 1 only after the file has been written; after a failed write it
        // stays open and the user can try again or cancel.
        if (SaveTo(WzGetControlAssignFile()) == KXOK) {
            CloseModalDialog(1);
        }
    } else if (btn == cancelBtn) {
        CloseModalDialog(0);
    } else if (btn == setDefaultBtn) {
        // Joysticks count from 0 here, so this is the one the texts call JOY 1. The button for
        // another primary joystick asks for the number first.
        assignment.SetDefault(0);
        Rebuild();
    } else if (btn == setMouseBtn) {
        assignment.SetDefaultMouseAsStick();
        Rebuild();
    } else if (btn == setKeyboardBtn) {
        assignment.SetDefaultKeyboardAsStick();
        Rebuild();
    } else if (btn == setKeysOnlyBtn) {
        assignment.SetDefaultKeyAssign();
        Rebuild();
    } else if (btn == setPrimaryBtn) {
        StartPrimaryJoystickDialog(&WzGuiKeyAssignDialogClass::OnClosePrimaryJoystickDialog);
    } else if (btn == setGamePadBtn) {
        StartPrimaryJoystickDialog(&WzGuiKeyAssignDialogClass::OnCloseGamePadDialog);
    } else if (btn == saveBtn) {
        StartFileDialog(WzGuiFileDialog::MODE_SAVE, L"Save Assignment");
    } else if (btn == loadBtn) {
        StartFileDialog(WzGuiFileDialog::MODE_OPEN, L"Open Assignment");
    } else if (btn == axisChangeBtn) {
        ChangeAxis();
    } else if (btn == triggerChangeBtn) {
        ChangeTrigger();
    } else if (btn == keyChangeBtn) {
        ChangeKey();
    }
}

// Finds the page that holds the list and applies the change from it to its partner, in either
// direction: a change in axisList goes to axisFuncList and the reverse. A list that is null or on
// none of the pages changes nothing.
void WzGuiKeyAssignDialogClass::PairLists(WzGuiListBox *list, void (*apply)(WzGuiListBox &from, WzGuiListBox &to))
{
    const struct {
        WzGuiListBox *a, *b;
    } pages[] = {{axisFuncList, axisList}, {triggerFuncList, triggerList}, {keyFuncList, keyList}};
    for (const auto &page : pages) {
        if (list != nullptr && page.a != nullptr && page.b != nullptr && (list == page.a || list == page.b)) {
            apply(*list, list == page.a ? *page.b : *page.a);
            SetNeedRedraw(KXTRUE);
        }
    }
}

void WzGuiKeyAssignDialogClass::OnListBoxSelChange(WzGuiListBox *list, int)
{
    // Selection and scrolling are passed on separately, so scrolling one list moves its partner's
    // view without changing what is selected there.
    PairLists(list, FollowSelection);
}

void WzGuiKeyAssignDialogClass::OnListBoxScroll(WzGuiListBox *list, int)
{
    PairLists(list, FollowScroll);
}
