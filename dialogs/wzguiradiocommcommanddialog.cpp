#include "dialogs/wzguiradiocommcommanddialog.h"

#include "app/shared/wztextresource.h"
#include "dialogs/wznumberkeymenu.h"
#include "platform/wzkeycode.h"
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
    Fit();
    SetBackgroundAlpha(0.5);
}

void WzGuiRadioCommCommandDialog::SetCommTarget(int n, WzAirplane *const airplanes[])
{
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
        WzAirplane *air = sim != nullptr ? static_cast<WzAirplane *>(sim->FindAirplane(key)) : nullptr;
        if (air != nullptr && airplanes.AppendItem(air) != KXOK) {
            return;
        }
    }
}

KXBOOL WzGuiRadioCommCommandDialog::ProcessRawKeyInput(int key)
{
    switch (key) {
    case WZKEY_1:
        BreakAndAttack();
        return KXTRUE;
    case WZKEY_2:
        AttackGroundTarget();
        return KXTRUE;
    case WZKEY_3:
        HelpMe();
        return KXTRUE;
    case WZKEY_4:
        FormOnMyWing();
        return KXTRUE;
    case WZKEY_5:
        ReturnToBase();
        return KXTRUE;
    case WZKEY_6:
        StayInHoldingPattern();
        return KXTRUE;
    case WZKEY_7:
        LandRefuelAndTakeOff();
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

void WzGuiRadioCommCommandDialog::OnButtonClick(WzGuiButton *button)
{
    if (button == nullptr) {
        return;
    }
    if (button == breakAndAttackButton) {
        BreakAndAttack();
    } else if (button == attackGroundButton) {
        AttackGroundTarget();
    } else if (button == coverMeButton) {
        HelpMe();
    } else if (button == formOnMyWingButton) {
        FormOnMyWing();
    } else if (button == returnToBaseButton) {
        ReturnToBase();
    } else if (button == holdButton) {
        StayInHoldingPattern();
    } else if (button == landRefuelTakeOffButton) {
        LandRefuelAndTakeOff();
    } else if (button == dontSendButton) {
        Close();
    }
}

void WzGuiRadioCommCommandDialog::BreakAndAttack(void)
{
    Send([](WzSimulation &s, WzAirplane *air, WzAirplane *caller) { s.RadioCommSendBreakAndAttack(air, caller); });
}

void WzGuiRadioCommCommandDialog::AttackGroundTarget(void)
{
    Send([](WzSimulation &s, WzAirplane *air, WzAirplane *caller) { s.RadioCommSendAttackGround(air, caller); });
}

void WzGuiRadioCommCommandDialog::HelpMe(void)
{
    Send([](WzSimulation &s, WzAirplane *air, WzAirplane *caller) { s.RadioCommSendCoverMe(air, caller); });
}

void WzGuiRadioCommCommandDialog::FormOnMyWing(void)
{
    Send([](WzSimulation &s, WzAirplane *air, WzAirplane *caller) { s.RadioCommSendFormOnMyWing(air, caller, KXTRUE); });
}

void WzGuiRadioCommCommandDialog::ReturnToBase(void)
{
    Send([](WzSimulation &s, WzAirplane *air, WzAirplane *caller) { s.RadioCommSendReturnToBase(air, caller); });
}

void WzGuiRadioCommCommandDialog::StayInHoldingPattern(void)
{
    Send([](WzSimulation &s, WzAirplane *air, WzAirplane *caller) { s.RadioCommSendHoldingPattern(air, caller); });
}

void WzGuiRadioCommCommandDialog::LandRefuelAndTakeOff(void)
{
    Send([](WzSimulation &s, WzAirplane *air, WzAirplane *caller) { s.RadioCommSendLandRefuelAndTakeOff(air, caller); });
}

void WzGuiRadioCommCommandDialog::Send(Order order)
{
    if (sim != nullptr) {
        KxArray<WzAirplane *> receivers;
        GetComTarget(receivers);
        for (WzAirplane *air : receivers) {
            order(*sim, air, sim->GetPlayerAirplane());
        }
    }
    Close();
}

void WzGuiRadioCommCommandDialog::Close(void)
{
    WzCloseInFlightMenu(sim);
    commTarget.CleanUp();
}
