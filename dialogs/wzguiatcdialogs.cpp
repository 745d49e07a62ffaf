#include "dialogs/wzguiatcdialogs.h"

#include "gui/wzguibutton.h"
#include "platform/wzkeycode.h"
#include "sim/wzsimulation.h"
#include "world/wzairtrafficcontroller.h"

namespace {

const char *const dontRequestLabel = "ESC: (Don't request approach.)";
const long approachesPerPage = 5;
const double metresToNauticalMiles = 0.0005399568034557236;  // 1/1852

WzAirplane *PlayerAirplaneOf(const WzSimulation *sim)
{
    return sim != nullptr ? sim->GetPlayerAirplane() : nullptr;
}

void CloseAtcMenu(WzSimulation *sim)
{
    if (sim != nullptr) {
        sim->CloseInFlightDialog();
    }
}

}  // namespace

WzGuiSelectApproachDialog *WzGuiSelectApproachDialog::Create(void)
{
    return new WzGuiSelectApproachDialog;
}

void WzGuiSelectApproachDialog::Delete(WzGuiSelectApproachDialog *dlg)
{
    delete dlg;
}

void WzGuiSelectApproachDialog::Make(WzSimulation *sim)
{
    Reset();
    Initialize();
    this->sim = sim;
    AddStaticText(0, 0, "Request Approach", KXTRUE);
    MakeVariableTextButton(approachesPerPage);
    MakePageButton();
    cancelButton = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, dontRequestLabel, KXTRUE);
    Fit();
    SetBackgroundAlpha(0.5);
}

void WzGuiSelectApproachDialog::UpdateDialog(void)
{
    const WzAirplane *air = PlayerAirplaneOf(sim);
    if (air == nullptr) {
        return;
    }
    KxArray<WzGround *, 64> station;
    KxArray<double, 64> distance;
    sim->MakeSortedIlsList(station, distance, air->GetPosition());
    if (station.GetN() == 0) {
        sim->AddTimedMessage("No approach available.");
        Close();
        return;
    }
    SetNumChoice((long)station.GetN());
    bool changed = false;
    for (long i = 0; i < NShow(); ++i) {
        const long long index = showTop + i;
        KxString label("...");
        if (index < numChoice) {
            label.Printf("%ld...ILS [%s] (%.0lf miles)", i + 1, station[(long)index]->GetName(), distance[(long)index] * metresToNauticalMiles);
        }
        changed = UpdateText(i, label.Txt()) == KXTRUE || changed;
    }
    if (changed) {
        Fit();
    }
    const KXBOOL paged = NShow() < numChoice ? KXTRUE : KXFALSE;
    PrevPageButton()->SetEnabled(paged);
    NextPageButton()->SetEnabled(paged);
}

// The list is made again: the facilities may have moved since the last refresh.
void WzGuiSelectApproachDialog::Select(long index)
{
    if (index < 0 || index >= NShow()) {
        return;
    }
    WzAirplane *air = PlayerAirplaneOf(sim);
    if (air != nullptr) {
        KxArray<WzGround *, 64> station;
        KxArray<double, 64> distance;
        sim->MakeSortedIlsList(station, distance, air->GetPosition());
        const long long chosen = showTop + index;
        WzAirTrafficController *atc = sim->FindAirTrafficController(WzAirTrafficController::PrimaryAirTrafficControllerKey);
        if (chosen < (long long)station.GetN() && atc != nullptr) {
            air->AtcRequestIlsApproach(*sim, atc, station[(long)chosen]);
        }
    }
    Close();
}

void WzGuiSelectApproachDialog::Close(void)
{
    Reset();
    CloseAtcMenu(sim);
}

KXBOOL WzGuiSelectApproachDialog::ProcessRawKeyInput(int key)
{
    if (key == WZKEY_0 || key == WZKEY_ESC || key == WZKEY_ENTER) {
        Close();
        return KXTRUE;
    }
    if (WZKEY_1 <= key && key <= WZKEY_9) {
        Select(key - WZKEY_1);
        return KXTRUE;
    }
    if (key == WZKEY_N || key == WZKEY_PAGEUP || key == WZKEY_RIGHT) {
        NextPage();
        return KXTRUE;
    }
    if (key == WZKEY_P || key == WZKEY_PAGEDOWN || key == WZKEY_LEFT) {
        PrevPage();
        return KXTRUE;
    }
    return KXFALSE;
}

void WzGuiSelectApproachDialog::OnButtonClick(WzGuiButton *button)
{
    if (button == nullptr) {
        return;
    }
    const long place = ClickedSelection(button);
    if (place >= 0) {
        Select(place);
    } else if (button == NextPageButton()) {
        NextPage();
    } else if (button == PrevPageButton()) {
        PrevPage();
    } else if (button == cancelButton) {
        Close();
    }
}

WzGuiAtcRequestDialog *WzGuiAtcRequestDialog::Create(void)
{
    return new WzGuiAtcRequestDialog;
}

void WzGuiAtcRequestDialog::Delete(WzGuiAtcRequestDialog *dlg)
{
    delete dlg;
}

void WzGuiAtcRequestDialog::Make(WzSimulation *sim)
{
    Initialize();
    numberedButton.CleanUp();
    requestApproachButton = nullptr;
    declareMissedApproachButton = nullptr;
    requestNewVectorButton = nullptr;
    requestHeadingButton = nullptr;
    cancelIfrButton = nullptr;
    this->sim = sim;
    const WzAirplane *air = PlayerAirplaneOf(sim);
    if (air != nullptr) {
        const WzAirTrafficInfo &info = air->GetAirTrafficInfo();
        if (info.GetAirTrafficController(*sim) != nullptr) {
            requestApproachButton = AddNumbered("Request Another Approach");
            if (info.GetApproach().appType == WzApproach::APP_ILS) {
                if (info.IsHeadingForFinalFix() == KXTRUE) {
                    declareMissedApproachButton = AddNumbered("Declare Missed Approach");
                } else {
                    requestNewVectorButton = AddNumbered("Request New Vector");
                }
            }
            if (info.IsGuidedByATC() == KXTRUE) {
                requestHeadingButton = AddNumbered("Request Heading");
            }
            cancelIfrButton = AddNumbered("Cancel IFR");
        } else {
            requestApproachButton = AddNumbered("Request Approach");
        }
    }
    cancelButton = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, dontRequestLabel, KXTRUE);
    Fit();
    SetBackgroundAlpha(0.5);
}

WzGuiButton *WzGuiAtcRequestDialog::AddNumbered(const char *request)
{
    KxString label;
    label.Printf("%ld...%s", (long)numberedButton.GetN() + 1, request);
    WzGuiButton *btn = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, label.Txt(), KXTRUE);
    if (btn != nullptr && numberedButton.AppendItem(btn) != KXOK) {
        return nullptr;  // the container has reported it; the button takes no digit and no click
    }
    return btn;
}

void WzGuiAtcRequestDialog::RequestApproach(void)
{
    if (sim != nullptr) {
        sim->SetUpRequestApproachDialog();
    }
}

void WzGuiAtcRequestDialog::CloseAndRequest(KXBOOL (WzAirTrafficController::*request)(WzSimulationLookup &, WzAirplane &))
{
    Close();
    WzAirplane *air = PlayerAirplaneOf(sim);
    WzAirTrafficController *atc = air != nullptr ? air->GetAirTrafficInfo().GetAirTrafficController(*sim) : nullptr;
    if (atc != nullptr) {
        (atc->*request)(*sim, *air);
    }
}

void WzGuiAtcRequestDialog::DeclareMissedApproach(void)
{
    CloseAndRequest(&WzAirTrafficController::AirplaneDeclareMissedApproach);
}

void WzGuiAtcRequestDialog::RequestNewVector(void)
{
    CloseAndRequest(&WzAirTrafficController::AirplaneRequestNewVector);
}

void WzGuiAtcRequestDialog::RequestVector(void)
{
    CloseAndRequest(&WzAirTrafficController::AirplaneRequestHeading);
}

void WzGuiAtcRequestDialog::CancelIFR(void)
{
    CloseAndRequest(&WzAirTrafficController::AirplaneCancelIFR);
}

void WzGuiAtcRequestDialog::Close(void)
{
    CloseAtcMenu(sim);
}

KXBOOL WzGuiAtcRequestDialog::ProcessRawKeyInput(int key)
{
    if (key == WZKEY_0 || key == WZKEY_ESC || key == WZKEY_ENTER) {
        Close();
        return KXTRUE;
    }
    const long place = key - WZKEY_1;
    if (WZKEY_1 <= key && key <= WZKEY_9 && place < (long)numberedButton.GetN()) {
        OnButtonClick(numberedButton[place]);
        return KXTRUE;
    }
    return KXFALSE;
}

// A null member is never the clicked button: only the requests of this opening act.
void WzGuiAtcRequestDialog::OnButtonClick(WzGuiButton *button)
{
    if (button == nullptr) {
        return;
    }
    if (button == cancelButton) {
        Close();
    } else if (button == requestApproachButton) {
        RequestApproach();
    } else if (button == declareMissedApproachButton) {
        DeclareMissedApproach();
    } else if (button == requestNewVectorButton) {
        RequestNewVector();
    } else if (button == requestHeadingButton) {
        RequestVector();
    } else if (button == cancelIfrButton) {
        CancelIFR();
    }
}
