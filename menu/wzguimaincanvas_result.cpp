#include "menu/wzguimaincanvas.h"
#include "menu/wzguiresultdialogclass.h"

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

void WzGuiMainCanvas::DeleteResultDialogs(void)
{
    WzGuiResultDialogClass::Delete(resultDlg);
    resultDlg = nullptr;
}
