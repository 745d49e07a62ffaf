// The canvas's main dialog: making it, keeping its status line and buttons current,
// rebuilding it after an option reload, and its Show Console check box; the starters of the
// front-end information dialogs.
#include "menu/wzguimaincanvas.h"

#include "app/wzapplyoption.h"
#include "menu/wzguiaboutdialog.h"
#include "menu/wzguisupportkarvelondialogclass.h"
#include "menu/wzguimaindialog.h"
#include "menu/wzguimainmenu.h"
#include "sim/wzworld.h"

void WzGuiMainCanvas::MakeMainDialog(WzRunLoopControl *runLoop)
{
    DeleteMainDialog();
    mainDlg = new WzGuiMainDialog;
    mainDlg->Initialize();
    mainDlg->canvas = this;
    mainDlg->runLoop = runLoop;
    mainDlg->Make();
    mainDlg->SetIsPermanent(KXTRUE);
    AddDialog(mainDlg);
    mainDlgState = MAINDIALOG_NOSTATE;
    SetNeedRedraw(KXTRUE);
}

void WzGuiMainCanvas::DeleteMainDialog(void)
{
    if (mainDlg != nullptr) {
        RemoveDialog(mainDlg);
        delete mainDlg;
        mainDlg = nullptr;
    }
}

KXBOOL WzGuiMainCanvas::ShowConsole(void)
{
    if (mainDlg == nullptr || mainDlg->showConsoleBtn == nullptr) {
        return KXFALSE;
    }
    return mainDlg->showConsoleBtn->GetCheck();
}

// The menu stays installed and the main dialog stays listed and permanent; only their items
// are made again, so every label is looked up afresh in wzTextResource. The rebuilt dialog
// shows "(Status)" and every button enabled, so the next interval writes its state anew; the
// Show Console box keeps its check, so a language switch does not hide the console.
void WzGuiMainCanvas::AfterReloadOption(const WzOption &)
{
    if (mainMenu != nullptr) {
        WzRunLoopControl *const runLoop = mainMenu->runLoop;
        mainMenu->Initialize();
        mainMenu->canvas = this;
        mainMenu->runLoop = runLoop;
        mainMenu->Make();
        SetMainMenu(mainMenu);
    }
    if (mainDlg != nullptr) {
        WzRunLoopControl *const runLoop = mainDlg->runLoop;
        const KXBOOL consoleShown = ShowConsole();
        mainDlg->Initialize();
        mainDlg->canvas = this;
        mainDlg->runLoop = runLoop;
        mainDlg->Make();
        if (mainDlg->showConsoleBtn != nullptr) {
            mainDlg->showConsoleBtn->SetCheck(consoleShown);
        }
        mainDlgState = MAINDIALOG_NOSTATE;
    }
    SetNeedRedraw(KXTRUE);
}

// Every menu step, also under a modal dialog; the dialog changes only when the state does.
void WzGuiMainCanvas::OnInterval(void)
{
    ShowMainDialogState(MainDialogStateOf(GetRunLoop() != nullptr ? GetRunLoop()->GetWorld() : nullptr));
}

WzGuiMainCanvas::MAINDIALOGSTATE WzGuiMainCanvas::MainDialogStateOf(const WzWorld *world)
{
    if (world == nullptr || world->SimulationIsPrepared() != KXTRUE) {
        return MAINDIALOG_NOFLIGHT;
    }
    if (world->PlayerPlaneIsReady() == KXTRUE || world->PlayerGroundIsReady() == KXTRUE) {
        return MAINDIALOG_READYTOFLY;
    }
    return MAINDIALOG_FLIGHTRECORD;
}

namespace {

struct MainDialogLook {
    const char *status;
    KXBOOL save, flyNow, playRecord;  // enabled
};

MainDialogLook LookOf(WzGuiMainCanvas::MAINDIALOGSTATE state)
{
    switch (state) {
    case WzGuiMainCanvas::MAINDIALOG_READYTOFLY:
        return {"Select \"Simulation\"->\"Fly\" to Start Flying", KXTRUE, KXTRUE, KXFALSE};
    case WzGuiMainCanvas::MAINDIALOG_FLIGHTRECORD:
        return {"Select \"Simulation\"->\"Replay Flight Record\" to play flight record", KXTRUE, KXFALSE, KXTRUE};
    default:
        return {"Please Load Flight or Create New Flight", KXFALSE, KXFALSE, KXFALSE};
    }
}

void SetEnabled(WzGuiButton *btn, KXBOOL sw)
{
    if (btn != nullptr) {
        btn->SetEnabled(sw);
    }
}

}  // namespace

void WzGuiMainCanvas::ShowMainDialogState(MAINDIALOGSTATE state)
{
    if (mainDlg == nullptr || state == mainDlgState) {
        return;
    }
    const MainDialogLook look = LookOf(state);
    if (mainDlg->statusText != nullptr) {
        mainDlg->statusText->SetText(look.status);
    }
    SetEnabled(mainDlg->saveBtn, look.save);
    SetEnabled(mainDlg->flyNowBtn, look.flyNow);
    SetEnabled(mainDlg->playRecordBtn, look.playRecord);
    mainDlgState = state;
    mainDlg->SetNeedRedraw(KXTRUE);
    SetNeedRedraw(KXTRUE);
}

void WzGuiMainCanvas::StartAboutDialog(void)
{
    WzGuiAboutDialog *const dialog = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiAboutDialog>();
    dialog->Initialize();
    dialog->Make();
    AttachModalDialog(dialog);
    SetNeedRedraw(KXTRUE);
}

void WzGuiMainCanvas::StartSupportKarvelonDialog(KXBOOL firstStart, int closeResult)
{
    WzGuiSupportKarvelonDialogClass *const dialog = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiSupportKarvelonDialogClass>();
    dialog->Initialize();
    dialog->Make(firstStart, closeResult);
    AttachModalDialog(dialog);
    SetNeedRedraw(KXTRUE);
}
