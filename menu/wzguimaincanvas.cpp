/*
 * Creates and frees the canvas's main menu and opens two of its modal dialogs, the message box and
 * the joystick calibration. MakeMainMenu gives the menu its links to the canvas and run loop, then
 * builds and installs it. Both dialogs are created self-destructive, so the canvas stores no
 * pointer to them here.
 */
#include "menu/wzguimaincanvas.h"

#include "menu/wzcalibrationdialog.h"
#include "platform/wzjoystick.h"

#include "gui/wzguimessagebox.h"
#include "menu/wzguiaircombatdialog.h"
#include "menu/wzguimainmenu.h"
#include "vehicle/wzsampledataset.h"

WzGuiMainCanvas::WzGuiMainCanvas() : autoPilotTrainingSample(std::make_unique<WzMachineLearning::SampleDataSet>()) {}

// A self-destructive dialog still open goes with the canvas (the base deletes what is scheduled).
WzGuiMainCanvas::~WzGuiMainCanvas()
{
    // Detached before the dialogs are freed, since the modal one may be among them.
    DetachModalDialog();
    airCombatDlg.reset();
    DeleteResultDialogs();
    DeleteMainDialog();
    if (mainMenu != nullptr) {
        RemoveMainMenu();
        delete mainMenu;
        mainMenu = nullptr;
    }
}

void WzGuiMainCanvas::MakeMainMenu(WzRunLoopControl *runLoop)
{
    if (mainMenu != nullptr) {
        RemoveMainMenu();
        delete mainMenu;
        mainMenu = nullptr;
    }
    mainMenu = new WzGuiMainMenu;
    mainMenu->Initialize();
    // Both links are set before Make, so they are in place while the menu is built.
    mainMenu->canvas = this;
    mainMenu->runLoop = runLoop;
    mainMenu->Make();
    SetMainMenu(mainMenu);
}

void WzGuiMainCanvas::PopRunModeWhenLastModalDialogIsClosed(WzGuiDialog *, int)
{
    // With three start-up dialogs stacked, the first two closings still find an active one and do
    // nothing; the third pops the run mode.
    if (GetActiveModalDialog() == nullptr && GetRunLoop() != nullptr) {
        GetRunLoop()->PopRunMode();
    }
}

WzGuiMessageBoxDialog *WzGuiMainCanvas::StartMessageBox(const wchar_t *title, const wchar_t *message, const wchar_t *okLabel, const wchar_t *cancelLabel,
                                                        int okResult, int cancelResult)
{
    WzGuiMessageBoxDialog *const dialog = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiMessageBoxDialog>();
    dialog->Initialize();
    dialog->Make(title, message, okLabel, cancelLabel, okResult, cancelResult, KXTRUE);
    AttachModalDialog(dialog);
    SetNeedRedraw(KXTRUE);
    return dialog;
}

void WzGuiMainCanvas::Option_CalibrateJoystick(WzGuiPopUpMenuItem *)
{
    WzCalibrationDialog *const dialog = WzGuiDialog::CreateSelfDestructiveDialog<WzCalibrationDialog>();
    dialog->SetJoystick(WzGetNumKxJoyReader(), WzGetKxJoyReaderArray());
    dialog->MakeDialog();
    AttachModalDialog(dialog);
    SetNeedRedraw(KXTRUE);
}
