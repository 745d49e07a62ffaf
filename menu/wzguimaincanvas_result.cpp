#include "menu/wzguimaincanvas.h"
#include "menu/wzguimissiongoaldialogclass.h"
#include "menu/wzguiresultdialogclass.h"
#include "sim/wzworld.h"

void WzGuiMainCanvas::OnTerminateSimulation(int)
{
    StartResultOfWorldFlight();
}

void WzGuiMainCanvas::OnTerminateReplay(void)
{
    StartResultOfWorldFlight();
}

void WzGuiMainCanvas::StartResultOfWorldFlight(void)
{
    WzWorld *world = (GetRunLoop() != nullptr ? GetRunLoop()->GetWorld() : nullptr);
    const WzSimulation *sim = (world != nullptr ? world->GetSimulation() : nullptr);
    if (sim != nullptr) {
        StartSimulationResultDialog(sim, 0);
    }
}

// Hung below the dialogs already shown, so that a mission flown at start-up under the
// first-launch dialogs keeps them (in the menu nothing else is shown then).
WzGuiMissionGoalDialogClass *WzGuiMainCanvas::StartMissionGoalDialog(const WzSimulation *sim)
{
    if (missionGoalDlg == nullptr) {
        missionGoalDlg = new WzGuiMissionGoalDialogClass;
    }
    WzGuiControlBase *holder = this;  // a showing still on: the dialog leaves the chain before it is rebuilt
    while (holder->GetModalDialog() != nullptr && holder->GetModalDialog() != missionGoalDlg) {
        holder = holder->GetModalDialog();
    }
    if (holder->GetModalDialog() == missionGoalDlg) {
        holder->DetachModalDialog();
    }
    missionGoalDlg->Initialize();
    missionGoalDlg->Create(sim, 0);
    AppendModalDialog(missionGoalDlg);
    SetNeedRedraw(KXTRUE);
    return missionGoalDlg;
}

void WzGuiMainCanvas::StartSimulationResultDialog(const WzSimulation *sim, int closeResult)
{
    if (resultDlg == nullptr) {
        resultDlg = WzGuiResultDialogClass::Create();
    }
    resultDlg->Initialize();
    resultDlg->Make(sim, closeResult);
    AttachModalDialog(resultDlg);
    SetNeedRedraw(KXTRUE);
}

// The order of the canvas's destructor: the mission-goal dialog, then the result dialog.
void WzGuiMainCanvas::DeleteResultDialogs(void)
{
    delete missionGoalDlg;
    missionGoalDlg = nullptr;
    WzGuiResultDialogClass::Delete(resultDlg);
    resultDlg = nullptr;
}
