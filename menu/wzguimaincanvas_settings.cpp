// The Option menu's settings commands: each loads its file, opens its dialog on it and
// leaves the writing to the dialog.

#include "menu/wzguimaincanvas.h"

#include "app/shared/wzfilename.h"
#include "app/wzflightconfig.h"
#include "app/wzoption.h"
#include "dialogs/wzguiconfigdialog.h"
#include "dialogs/wzguikeyassigndialogclass.h"
#include "dialogs/wzguioptiondialog.h"

// A missing or damaged settings file leaves the defaults for what it does not give.
void WzGuiMainCanvas::Option_Config(WzGuiPopUpMenuItem *)
{
    WzFlightConfig cfg;
    cfg.Load(WzGetConfigFile());
    WzGuiConfigDialog *const dialog = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiConfigDialog>();
    dialog->Initialize();
    dialog->world = World();
    dialog->MakeDialog(dialog->world, cfg);
    dialog->InitializeDialog(dialog->world, cfg);
    AttachModalDialog(dialog);
    SetNeedRedraw(KXTRUE);
}

void WzGuiMainCanvas::Option_Option(WzGuiPopUpMenuItem *)
{
    WzOption option;
    option.Load(WzGetOptionFile());
    WzGuiOptionDialog *const dialog = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiOptionDialog>();
    dialog->Make();
    dialog->Initialize(option);
    dialog->BindCloseModalCallBack(&WzGuiMainCanvas::Option_Option_OptionSelected, this);
    AttachModalDialog(dialog);
    SetNeedRedraw(KXTRUE);
}

void WzGuiMainCanvas::Option_Option_OptionSelected(WzGuiDialog *, int result)
{
    if (result == 1 && GetRunLoop() != nullptr) {
        GetRunLoop()->SetNeedReloadOption(KXTRUE);
    }
}

void WzGuiMainCanvas::Option_KeyAssign(WzGuiPopUpMenuItem *)
{
    WzGuiKeyAssignDialogClass *const dialog = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiKeyAssignDialogClass>();
    dialog->assignment.Load(WzGetControlAssignFile());
    dialog->assignment.BuildMapping();
    dialog->Make();
    dialog->Initialize();
    AttachModalDialog(dialog);
    SetNeedRedraw(KXTRUE);
}
