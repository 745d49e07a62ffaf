#include "dialogs/wzguiautopilotdialog.h"

#include <algorithm>

#include "ai/wzgotoposition.h"
#include "app/shared/wztextresource.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "sim/wzsimulation.h"

namespace {

// A numbered label: the prefix, then the looked-up text.
KxWString NumberedLabel(const wchar_t *prefix, const KxWString &text)
{
    KxWString label(prefix);
    label.Append(text.Txt());
    return label;
}

WzGuiButton *AddPushButton(WzGuiDialog &dlg, const KxWString &label, KXBOOL newLine)
{
    return dlg.AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, label.Txt(), newLine);
}

void CloseMenu(WzSimulation *sim)
{
    if (sim != nullptr) {
        sim->SetCurrentInFlightDialog(nullptr);
        WzDisableIME();
    }
}

// The player's airplane, or null (also without a simulation).
WzAirplane *PlayerAirplane(const WzSimulation *sim)
{
    return sim != nullptr ? sim->GetPlayerAirplane() : nullptr;
}

// The airplane's pilots go, and the player's controls start from what the last one set, so
// that nothing jumps when the player takes over.
void DisengageAutopilot(WzSimulation *sim)
{
    WzAirplane *air = PlayerAirplane(sim);
    if (air != nullptr) {
        air->SetAutopilot(nullptr);
        sim->ReadControlBackFromAirplane(*air);
    }
}

}  // namespace

WzGuiAutoPilotDialog *WzGuiAutoPilotDialog::Create(void)
{
    return new WzGuiAutoPilotDialog;
}

void WzGuiAutoPilotDialog::Delete(WzGuiAutoPilotDialog *dlg)
{
    delete dlg;
}

void WzGuiAutoPilotDialog::Make(WzSimulation *sim)
{
    Initialize();
    this->sim = sim;
    circleButton = AddPushButton(*this, NumberedLabel(L"1...", WzWTextOf("dlg/autopilot/circle", L"Circle")), KXTRUE);
    straightButton = AddPushButton(*this, NumberedLabel(L"2...", WzWTextOf("dlg/autopilot/straight_level", L"Straight and Level")), KXFALSE);
    flyHeadingBugButton = AddPushButton(*this, NumberedLabel(L"5...", WzWTextOf("dlg/autopilot/fly_hdgbug", L"Fly Heading Bug")), KXFALSE);
    disengageButton = AddPushButton(*this, NumberedLabel(L"0...", WzWTextOf("dlg/autopilot/disengage", L"Disengage Autopilot")), KXTRUE);
    cancelButton = AddPushButton(*this, NumberedLabel(L"ESC:", WzWTextOf("common/cancel", L"Cancel")), KXTRUE);
    Fit();
    SetBackgroundAlpha(0.5);
}

KXBOOL WzGuiAutoPilotDialog::ProcessRawKeyInput(int key)
{
    switch (key) {
    case WZKEY_1:
        Circle();
        return KXTRUE;
    case WZKEY_2:
        Straight();
        return KXTRUE;
    case WZKEY_5:
        FlyHeadingBug();
        return KXTRUE;
    case WZKEY_0:
        Disengage();
        return KXTRUE;
    case WZKEY_ESC:
        CloseMenu(sim);
        return KXTRUE;
    default:
        return KXFALSE;
    }
}

void WzGuiAutoPilotDialog::OnButtonClick(WzGuiButton *button)
{
    if (button == nullptr) {
        return;
    }
    if (button == circleButton) {
        Circle();
    } else if (button == straightButton) {
        Straight();
    } else if (button == flyHeadingBugButton) {
        FlyHeadingBug();
    } else if (button == disengageButton) {
        Disengage();
    } else if (button == cancelButton) {
        CloseMenu(sim);
    }
}

void WzGuiAutoPilotDialog::Circle(void)
{
    GoToPosition(KXFALSE, KXFALSE);
}

void WzGuiAutoPilotDialog::Straight(void)
{
    GoToPosition(KXTRUE, KXFALSE);
}

void WzGuiAutoPilotDialog::FlyHeadingBug(void)
{
    GoToPosition(KXFALSE, KXTRUE);
}

void WzGuiAutoPilotDialog::Disengage(void)
{
    DisengageAutopilot(sim);
    CloseMenu(sim);
}

// The pilot never slows the airplane below 1.2 times its landing speed, nor slows down an
// airplane that is faster already.
void WzGuiAutoPilotDialog::GoToPosition(KXBOOL straight, KXBOOL followHeadingBug)
{
    WzAirplane *air = PlayerAirplane(sim);
    if (air != nullptr) {
        const WzAirplaneProperty &prop = air->Prop();
        WzGotoPosition *pilot = WzGotoPosition::Create();
        pilot->SetSingleDestination(prop.GetPosition());
        pilot->minimumAltitude = 0.0;
        pilot->SetSpeed(std::max(1.2 * prop.GetEstimatedLandingSpeed(), prop.GetVelocity()));
        pilot->straight = straight;
        pilot->followHeadingBug = followHeadingBug;
        air->SetAutopilot(pilot);
    }
    CloseMenu(sim);
}

void WzGuiAutoPilotVerticalFlightDialog::Make(WzSimulation *sim)
{
    Initialize();
    this->sim = sim;
    disengageButton = AddPushButton(*this, KxWString(L"0:Disengage Autopilot"), KXTRUE);
    cancelButton = AddPushButton(*this, KxWString(L"ESC:Cancel"), KXTRUE);
    Fit();
    SetBackgroundAlpha(0.5);
}

KXBOOL WzGuiAutoPilotVerticalFlightDialog::ProcessRawKeyInput(int key)
{
    switch (key) {
    case WZKEY_0:
        Disengage();
        return KXTRUE;
    case WZKEY_ESC:
        CloseMenu(sim);
        return KXTRUE;
    default:
        return KXFALSE;
    }
}

void WzGuiAutoPilotVerticalFlightDialog::OnButtonClick(WzGuiButton *button)
{
    if (button == nullptr) {
        return;
    }
    if (button == disengageButton) {
        Disengage();
    } else if (button == cancelButton) {
        CloseMenu(sim);
    }
}

void WzGuiAutoPilotVerticalFlightDialog::Disengage(void)
{
    DisengageAutopilot(sim);
    CloseMenu(sim);
}

WzGuiAutoPilotVTOLDialog *WzGuiAutoPilotVTOLDialog::Create(void)
{
    return new WzGuiAutoPilotVTOLDialog;
}

void WzGuiAutoPilotVTOLDialog::Delete(WzGuiAutoPilotVTOLDialog *dlg)
{
    delete dlg;
}

WzGuiAutoPilotHelicopterDialog *WzGuiAutoPilotHelicopterDialog::Create(void)
{
    return new WzGuiAutoPilotHelicopterDialog;
}

void WzGuiAutoPilotHelicopterDialog::Delete(WzGuiAutoPilotHelicopterDialog *dlg)
{
    delete dlg;
}
