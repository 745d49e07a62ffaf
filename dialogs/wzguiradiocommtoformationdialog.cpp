/*
 * Builds a three-row key menu whose actions hand the player's airplane and a factor to the
 * in-flight menus. Make fills the rows with callbacks into this object, and each order ends in
 * Close, whether or not there was an airplane to send it for.
 */
#include "dialogs/wzguiradiocommtoformationdialog.h"

#include "app/shared/wztextresource.h"
#include "dialogs/wznumberkeymenu.h"
#include "platform/wzkeycode.h"
#include "sim/wzinflightmenus.h"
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
    // Rows hold button pointers, so those of an earlier Make must go before the new buttons are
    // added.
    rows.Clear();
    rows.Add({WZKEY_1}, spreadButton, [this] { SpreadFormation(); });
    rows.Add({WZKEY_2}, tightenButton, [this] { TightenFormation(); });
    rows.Add({WZKEY_0, WZKEY_ESC, WZKEY_ENTER}, dontCallButton, [this] { Close(); });
    Fit();
    SetBackgroundAlpha(0.5);
}

void WzGuiRadioCommToFormationDialog::SpreadFormation(void)
{
    WzAirplane *player = sim != nullptr ? sim->GetPlayerAirplane() : nullptr;
    if (player != nullptr) {
        sim->GetInFlightMenus().RadioCommSendSpreadFormation(player, 1.5);
    }
    Close();
}

// The factors are not inverses: a slot 100 m away goes to 150 m on a spread, and one tighten then
// brings it to 125 m, not back to 100.
void WzGuiRadioCommToFormationDialog::TightenFormation(void)
{
    WzAirplane *player = sim != nullptr ? sim->GetPlayerAirplane() : nullptr;
    if (player != nullptr) {
        sim->GetInFlightMenus().RadioCommSendTightenFormation(player, 1.2);
    }
    Close();
}

void WzGuiRadioCommToFormationDialog::Close(void)
{
    WzCloseInFlightMenu(sim);
}
