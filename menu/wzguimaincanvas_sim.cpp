#include "menu/wzguiconfirmdeleteflightdialog.h"
#include "menu/wzguimaincanvas.h"
#include "menu/wzguinojoystickwarningdialogclass.h"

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

WzGuiNoJoystickWarningDialogClass *WzGuiMainCanvas::StartNoJoystickWarningDialog(void)
{
    WzGuiNoJoystickWarningDialogClass *const dialog = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiNoJoystickWarningDialogClass>();
    dialog->Initialize();
    dialog->Make(0);
    dialog->SetCloseModalCallBack(nullptr);
    AttachModalDialog(dialog);
    SetNeedRedraw(KXTRUE);
    return dialog;
}
