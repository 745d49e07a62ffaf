#include "dialogs/wzguiradiocommtoformationdialog.h"

#include "app/shared/wztextresource.h"
#include "dialogs/wznumberkeymenu.h"
#include "platform/wzkeycode.h"
#include "sim/wzsimulation.h"

WzGuiRadioCommToFormationDialog *WzGuiRadioCommToFormationDialog::Create(void)
{
    return new WzGuiRadioCommToFormationDialog;
}

void WzGuiRadioCommToFormationDialog::Delete(WzGuiRadioCommToFormationDialog *dlg)
{
    delete dlg;
}

void WzGuiRadioCommToFormationDialog::Make(WzSimulation *sim)
{
    Initialize();
    this->sim = sim;
    spreadButton = WzAddMenuButton(*this, WzNumberedLabel(L"1...", WzWTextOf("dlg/radiocomm/formation/spread", L"Spread")), KXTRUE);
    tightenButton = WzAddMenuButton(*this, WzNumberedLabel(L"2...", WzWTextOf("dlg/radiocomm/formation/tighten", L"Tighten")), KXTRUE);
    dontCallButton = WzAddMenuButton(*this, WzNumberedLabel(L"ESC:", WzWTextOf("dlg/radiocomm/formation/dontcall", L"Don't call.")), KXTRUE);
    Fit();
    SetBackgroundAlpha(0.5);
}

KXBOOL WzGuiRadioCommToFormationDialog::ProcessRawKeyInput(int key)
{
    switch (key) {
    case WZKEY_1:
        SpreadFormation();
        return KXTRUE;
    case WZKEY_2:
        TightenFormation();
        return KXTRUE;
    case WZKEY_0:
    case WZKEY_ESC:
    case WZKEY_ENTER:
        Close();
        return KXTRUE;
    default:
        return KXFALSE;
    }
}

void WzGuiRadioCommToFormationDialog::OnButtonClick(WzGuiButton *button)
{
    if (button == nullptr) {
        return;
    }
    if (button == spreadButton) {
        SpreadFormation();
    } else if (button == tightenButton) {
        TightenFormation();
    } else if (button == dontCallButton) {
        Close();
    }
}

void WzGuiRadioCommToFormationDialog::SpreadFormation(void)
{
    WzAirplane *player = sim != nullptr ? sim->GetPlayerAirplane() : nullptr;
    if (player != nullptr) {
        sim->RadioCommSendSpreadFormation(player, 1.5);
    }
    Close();
}

void WzGuiRadioCommToFormationDialog::TightenFormation(void)
{
    WzAirplane *player = sim != nullptr ? sim->GetPlayerAirplane() : nullptr;
    if (player != nullptr) {
        sim->RadioCommSendTightenFormation(player, 1.2);
    }
    Close();
}

void WzGuiRadioCommToFormationDialog::Close(void)
{
    WzCloseInFlightMenu(sim);
}
