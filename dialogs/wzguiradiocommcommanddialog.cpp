/*
 * Sends one of seven orders to a stored set of wingmen and closes the menu. A number key and its
 * button share one row, whose action calls an order method; that method hands a small function to
 * Send, which applies it to the receivers. Receivers are kept as search keys and looked up only
 * when an order is sent, so an airplane that vanished while the menu was open drops out. Close
 * empties the set, so SetCommTarget is needed again for each opening.
 */
#include "dialogs/wzguiradiocommcommanddialog.h"

#include "app/shared/wztextresource.h"
#include "dialogs/wznumberkeymenu.h"
#include "platform/wzkeycode.h"
#include "sim/wzinflightmenus.h"
#include "sim/wzsimulation.h"

WzGuiRadioCommCommandDialog *WzGuiRadioCommCommandDialog::Create(void)
{
    return new WzGuiRadioCommCommandDialog;
}

void WzGuiRadioCommCommandDialog::Delete(WzGuiRadioCommCommandDialog *dlg)
{
    delete dlg;
}

void WzGuiRadioCommCommandDialog::Make(WzSimulation *sim)
{
    Initialize();
    this->sim = sim;
    AddStaticText(0, 0, WzWTextOf("dlg/radiocomm/wingman_command/title", L"Command to Wingman").Txt(), KXTRUE);
    breakAndAttackButton =
        WzAddMenuButton(*this, WzNumberedLabel(L"1...", WzWTextOf("dlg/radiocomm/wingman_command/break_and_attack", L"Break and Attack")), KXTRUE);
    attackGroundButton =
        WzAddMenuButton(*this, WzNumberedLabel(L"2...", WzWTextOf("dlg/radiocomm/wingman_command/attack_ground", L"Attack Ground Target")), KXFALSE);
    coverMeButton = WzAddMenuButton(*this, WzNumberedLabel(L"3...", WzWTextOf("dlg/radiocomm/wingman_command/cover_me", L"Cover Me!")), KXFALSE);
    formOnMyWingButton =
        WzAddMenuButton(*this, WzNumberedLabel(L"4...", WzWTextOf("dlg/radiocomm/wingman_command/form_on_my_wing", L"Form on My Wing")), KXFALSE);
    returnToBaseButton = WzAddMenuButton(*this, WzNumberedLabel(L"5...", WzWTextOf("dlg/radiocomm/wingman_command/rtb", L"Return to Base")), KXTRUE);
    holdButton = WzAddMenuButton(*this, WzNumberedLabel(L"6...", WzWTextOf("dlg/radiocomm/wingman_command/hold", L"Stay in Holding Pattern")), KXFALSE);
    landRefuelTakeOffButton = WzAddMenuButton(
        *this, WzNumberedLabel(L"7...", WzWTextOf("dlg/radiocomm/wingman_command/land_refuel_takeoff", L"Land, Refuel, and Take Off")), KXFALSE);
    dontSendButton = WzAddMenuButton(*this, WzNumberedLabel(L"0...", WzWTextOf("dlg/radiocomm/wingman_command/dontsend", L"Don't send a command.")), KXTRUE);
    // Rows from an earlier Make refer to the buttons of that time, so they go before the new ones
    // are added. The digit in a label is only text; the key given here is what acts, and the two
    // have to agree.
    rows.Clear();
    rows.Add({WZKEY_1}, breakAndAttackButton, [this] { BreakAndAttack(); });
    rows.Add({WZKEY_2}, attackGroundButton, [this] { AttackGroundTarget(); });
    rows.Add({WZKEY_3}, coverMeButton, [this] { HelpMe(); });
    rows.Add({WZKEY_4}, formOnMyWingButton, [this] { FormOnMyWing(); });
    rows.Add({WZKEY_5}, returnToBaseButton, [this] { ReturnToBase(); });
    rows.Add({WZKEY_6}, holdButton, [this] { StayInHoldingPattern(); });
    rows.Add({WZKEY_7}, landRefuelTakeOffButton, [this] { LandRefuelAndTakeOff(); });
    rows.Add({WZKEY_0, WZKEY_ESC, WZKEY_ENTER}, dontSendButton, [this] { Close(); });
    Fit();
    SetBackgroundAlpha(0.5);
}

void WzGuiRadioCommCommandDialog::SetCommTarget(int n, WzAirplane *const airplanes[])
{
    // The new receivers replace the old ones. Null entries are skipped, and a null array or an n
    // of 0 just leaves the set empty. If an append fails, the receivers stored before it remain.
    commTarget.CleanUp();
    for (int i = 0; i < n && airplanes != nullptr; ++i) {
        if (airplanes[i] != nullptr && commTarget.AppendItem(airplanes[i]->SearchKey()) != KXOK) {
            return;  // the container has reported it
        }
    }
}

void WzGuiRadioCommCommandDialog::GetComTarget(KxArray<WzAirplane *> &airplanes) const
{
    airplanes.CleanUp();
    for (unsigned int key : commTarget) {
        // The result keeps the order of the stored keys and passes over those that no longer lead
        // to an airplane; commTarget itself is not changed. Before Make sim is null and the result
        // is empty.
        WzAirplane *air = sim != nullptr ? static_cast<WzAirplane *>(sim->FindAirplane(key)) : nullptr;
        if (air != nullptr && airplanes.AppendItem(air) != KXOK) {
            return;
        }
    }
}

void WzGuiRadioCommCommandDialog::BreakAndAttack(void)
{
    // The function captures nothing, which lets it convert to the plain function pointer Order.
    // What it needs, the simulation, receiver and caller, therefore has to come in as arguments; a
    // capture of this would not compile.
    Send([](WzSimulation &s, WzAirplane *air, WzAirplane *caller) { s.GetInFlightMenus().RadioCommSendBreakAndAttack(air, caller); });
}

void WzGuiRadioCommCommandDialog::AttackGroundTarget(void)
{
    Send([](WzSimulation &s, WzAirplane *air, WzAirplane *caller) { s.GetInFlightMenus().RadioCommSendAttackGround(air, caller); });
}

void WzGuiRadioCommCommandDialog::HelpMe(void)
{
    Send([](WzSimulation &s, WzAirplane *air, WzAirplane *caller) { s.GetInFlightMenus().RadioCommSendCoverMe(air, caller); });
}

void WzGuiRadioCommCommandDialog::FormOnMyWing(void)
{
    Send([](WzSimulation &s, WzAirplane *air, WzAirplane *caller) { s.GetInFlightMenus().RadioCommSendFormOnMyWing(air, caller, KXTRUE); });
}

void WzGuiRadioCommCommandDialog::ReturnToBase(void)
{
    Send([](WzSimulation &s, WzAirplane *air, WzAirplane *caller) { s.GetInFlightMenus().RadioCommSendReturnToBase(air, caller); });
}

void WzGuiRadioCommCommandDialog::StayInHoldingPattern(void)
{
    Send([](WzSimulation &s, WzAirplane *air, WzAirplane *caller) { s.GetInFlightMenus().RadioCommSendHoldingPattern(air, caller); });
}

void WzGuiRadioCommCommandDialog::LandRefuelAndTakeOff(void)
{
    Send([](WzSimulation &s, WzAirplane *air, WzAirplane *caller) { s.GetInFlightMenus().RadioCommSendLandRefuelAndTakeOff(air, caller); });
}

void WzGuiRadioCommCommandDialog::Send(Order order)
{
    if (sim != nullptr) {
        // The receivers are collected into a local list before the first order goes out, so the
        // loop does not walk commTarget while orders run. With three keys stored and one airplane
        // gone, the order is given twice.
        KxArray<WzAirplane *> receivers;
        GetComTarget(receivers);
        for (WzAirplane *air : receivers) {
            order(*sim, air, sim->GetPlayerAirplane());
        }
    }
    // Outside the test, so the menu closes also when no receiver was left to take the order.
    Close();
}

void WzGuiRadioCommCommandDialog::Close(void)
{
    WzCloseInFlightMenu(sim);
    // Forgotten here so that the next opening cannot send an order to the receivers of this one.
    commTarget.CleanUp();
}
