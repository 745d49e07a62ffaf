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

WzGuiMissionGoalDialogClass *WzGuiMainCanvas::StartMissionGoalDialog(const WzSimulation *sim)
{
    if (missionGoalDlg == nullptr) {
        missionGoalDlg = new WzGuiMissionGoalDialogClass;
    }
    missionGoalDlg->Initialize();
    missionGoalDlg->Create(sim, 0);
    AttachModalDialog(missionGoalDlg);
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
