#ifndef WZ_DIALOGS_WZGUIKEYASSIGNDIALOGCLASS_H
#define WZ_DIALOGS_WZGUIKEYASSIGNDIALOGCLASS_H

#include <functional>
#include <vector>

#include "app/wzcontrolassignment.h"
#include "gui/wzguidialog.h"

class WzGuiFileDialog;
class WzGuiFuncAssignDialog;

// The modal control-assignment dialog: three pages list every axis function, button function
// and key function beside what is assigned to it, with the dead zones and the hat-switch
// switch; default sets, saving to and loading from an assignment file of the user's choice.
// It edits its own copy of the assignment, which the opener loads (Load, BuildMapping), and
// writes the assignment file only on OK (closing with 1); Cancel closes with 0 and writes
// nothing. A file that cannot be written is named in a message box, and the dialog stays
// open. A Change button opens WzGuiFuncAssignDialog for the function selected; the sets that
// depend on the primary joystick open WzGuiPrimaryJoystickDialogClass. Items the script
// reaches have idents: ok, cancel, setDefault, setMouse, setKeyboard, setPrimary,
// setGamePad, setKeysOnly, save, load. Main thread only.
class WzGuiKeyAssignDialogClass : public WzGuiDialog {
public:
    WzGuiKeyAssignDialogClass();
    ~WzGuiKeyAssignDialogClass() override;  // deletes the file dialog

    void Make(void);        // builds the pages and the buttons
    void Initialize(void);  // the lists, dead zones and hat switch from assignment
    void SaveListBoxPos(void);
    void RestoreListBoxPos(void);  // to both lists of each page

    // The continuations of the sub-dialogs: each applies a result 1 of a dialog of its class.
    void OnCloseAxisAssignDialog(WzGuiDialog *closedDialog, int result);
    void OnCloseTriggerAssignDialog(WzGuiDialog *closedDialog, int result);
    void OnCloseKeyAssignDialog(WzGuiDialog *closedDialog, int result);
    void OnClosePrimaryJoystickDialog(WzGuiDialog *closedDialog, int result);
    void OnCloseGamePadDialog(WzGuiDialog *closedDialog, int result);

    void OnModalDialogClosed(int dialogIdent, WzGuiDialog *closedDialog, int result) override;
    void OnButtonClick(WzGuiButton *btn) override;
    void OnListBoxSelChange(WzGuiListBox *list, int prevSel) override;
    void OnListBoxScroll(WzGuiListBox *list, int prevShowTop) override;

    WzControlAssignment assignment;  // the working copy
    WzGuiFileDialog *fileDialog;     // owned; for Save and Load

    WzGuiListBox *axisFuncList = nullptr, *axisList = nullptr;
    WzGuiListBox *triggerFuncList = nullptr, *triggerList = nullptr;
    WzGuiListBox *keyFuncList = nullptr, *keyList = nullptr;
    WzGuiNumberBox *elvDeadZoneBox = nullptr, *ailDeadZoneBox = nullptr, *rudDeadZoneBox = nullptr;  // percent
    WzGuiButton *usePovBtn = nullptr;
    WzGuiButton *axisChangeBtn = nullptr, *triggerChangeBtn = nullptr, *keyChangeBtn = nullptr;
    WzGuiButton *setDefaultBtn = nullptr, *setMouseBtn = nullptr, *setKeyboardBtn = nullptr, *setPrimaryBtn = nullptr, *setGamePadBtn = nullptr,
                *setKeysOnlyBtn = nullptr;
    WzGuiButton *saveBtn = nullptr, *loadBtn = nullptr, *okBtn = nullptr, *cancelBtn = nullptr;

private:
    void RetrieveDeadZones(void);              // the boxes and the hat switch into assignment
    KXRESULT SaveTo(const wchar_t *fileName);  // a message box names a file that cannot be written
    void Rebuild(void);                        // BuildMapping, Initialize, list positions kept
    void StartFileDialog(int mode, const wchar_t *title);
    void StartPrimaryJoystickDialog(void (WzGuiKeyAssignDialogClass::*onClose)(WzGuiDialog *, int));
    void StartFuncAssignDialog(const std::function<void(WzGuiFuncAssignDialog &)> &make, void (WzGuiKeyAssignDialogClass::*onClose)(WzGuiDialog *, int));
    void ChangeAxis(void);
    void ChangeTrigger(void);
    void ChangeKey(void);
    int SelectedFunction(const WzGuiListBox *funcList, const std::vector<int> &funcOfRow) const;  // 0 without a selected row
    void PairLists(WzGuiListBox *list, void (*apply)(WzGuiListBox &from, WzGuiListBox &to));      // list's page partner follows it

    std::vector<int> axisFuncOfRow, buttonFuncOfRow;  // the function code of each row of the function lists
    int axisListTop = 0, axisListSel = -1, triggerListTop = 0, triggerListSel = -1, keyListTop = 0, keyListSel = -1;
};

#endif
