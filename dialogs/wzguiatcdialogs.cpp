/*
 * Runs two keyboard menus for talking to air traffic control: a paged list of ILS facilities and a
 * numbered list of requests. Both bind keys and buttons to the same action through rows, so a
 * click and its digit do the same thing. The request menu is rebuilt from the airplane's present
 * traffic state and can hand over to the approach list. The approach list instead keeps its
 * buttons and rewrites their labels in UpdateDialog. Actions look up the airplane and controller
 * again when they run, so they don't depend on pointers from the time the menu was built.
 */
#include "dialogs/wzguiatcdialogs.h"

#include <utility>

#include "dialogs/wznumberkeymenu.h"
#include "gui/wzguibutton.h"
#include "platform/wzkeycode.h"
#include "sim/wzflightairtraffic.h"
#include "sim/wzflightmessages.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzinflightmenus.h"
#include "sim/wzsimulation.h"
#include "world/wzairtrafficcontroller.h"

namespace {

const char *const dontRequestLabel = "ESC: (Don't request approach.)";
const long approachesPerPage = 5;
// 18520 m times this factor shows as "10 miles".
const double metresToNauticalMiles = 0.0005399568034557236;  // 1/1852

WzAirplane *PlayerAirplaneOf(const WzSimulation *sim)
{
    return sim != nullptr ? sim->GetPlayerAirplane() : nullptr;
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
    // The rows take the button pointers, so the choice, page and cancel buttons must have been
    // made before this.
    MakeRows();
    Fit();
    SetBackgroundAlpha(0.5);
}

// Every digit is taken, also past the page's buttons (those pick nothing).
void WzGuiSelectApproachDialog::MakeRows(void)
{
    rows.Clear();
    rows.Add({WZKEY_0, WZKEY_ESC, WZKEY_ENTER}, cancelButton, [this] { Close(); });
    // place runs from 0 to 8 for the keys 1 to 9, which relies on the digit key codes being
    // consecutive.
    for (long place = 0; place <= WZKEY_9 - WZKEY_1; ++place) {
        rows.Add({WZKEY_1 + (int)place}, VariableTextButton(place), [this, place] { Select(place); });
    }
    rows.Add({WZKEY_N, WZKEY_PAGEUP, WZKEY_RIGHT}, NextPageButton(), [this] { NextPage(); });
    rows.Add({WZKEY_P, WZKEY_PAGEDOWN, WZKEY_LEFT}, PrevPageButton(), [this] { PrevPage(); });
}

void WzGuiSelectApproachDialog::UpdateDialog(void)
{
    const WzAirplane *air = PlayerAirplaneOf(sim);
    if (air == nullptr) {
        return;
    }
    KxArray<WzGround *, 64> station;
    KxArray<double, 64> distance;
    sim->GetUserControl().MakeSortedIlsList(station, distance, air->GetPosition());
    if (station.GetN() == 0) {
        sim->GetMessages().AddTimedMessage("No approach available.");
        Close();
        return;
    }
    SetNumChoice((long)station.GetN());
    bool changed = false;
    for (long i = 0; i < NShow(); ++i) {
        // The digits start again on each page, while index runs through the whole list. With
        // showTop 5 and i 2, index is 7 and the label starts with "3..."; if there are just seven
        // facilities, that button shows "...".
        const long long index = showTop + i;
        KxString label("...");
        if (index < numChoice) {
            label.Printf("%ld...ILS [%s] (%.0lf miles)", i + 1, station[(long)index]->GetName(), distance[(long)index] * metresToNauticalMiles);
        }
        // UpdateText stands to the left of || on purpose: in the other order, the first changed
        // label would keep the calls for the later rows from running.
        changed = UpdateText(i, label.Txt()) == KXTRUE || changed;
    }
    // This runs on each refresh, so the layout is redone only when a label really changed.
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
    // A digit past the page leaves the menu open, unlike a valid one, which closes it below even
    // when no request could be made.
    if (index < 0 || index >= NShow()) {
        return;
    }
    WzAirplane *air = PlayerAirplaneOf(sim);
    if (air != nullptr) {
        KxArray<WzGround *, 64> station;
        KxArray<double, 64> distance;
        sim->GetUserControl().MakeSortedIlsList(station, distance, air->GetPosition());
        const long long chosen = showTop + index;
        // The controller is found by its key and not through the airplane, which may not have one
        // yet: the request menu offers "Request Approach" in just that case.
        WzAirTrafficController *atc = sim->GetAirTraffic().FindAirTrafficController(WzAirTrafficController::PrimaryAirTrafficControllerKey);
        // The new list can be shorter than the one the labels were made from, so the place is
        // checked against it again.
        if (chosen < (long long)station.GetN() && atc != nullptr) {
            air->AtcRequestIlsApproach(sim->GetLookup(), atc, station[(long)chosen]);
        }
    }
    Close();
}

void WzGuiSelectApproachDialog::Close(void)
{
    Reset();
    WzCloseInFlightMenu(sim);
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
    // Rows and button pointers of the last opening must go, since the choice of buttons differs
    // from one opening to the next and a request not offered now has to read as null.
    rows.Clear();
    numNumbered = 0;
    requestApproachButton = nullptr;
    declareMissedApproachButton = nullptr;
    requestNewVectorButton = nullptr;
    requestHeadingButton = nullptr;
    cancelIfrButton = nullptr;
    this->sim = sim;
    const WzAirplane *air = PlayerAirplaneOf(sim);
    if (air != nullptr) {
        const WzAirTrafficInfo &info = air->GetAirTrafficInfo();
        if (info.GetAirTrafficController(sim->GetLookup()) != nullptr) {
            // The digits depend on what is offered. On an ILS approach, heading for the final fix
            // and guided, the menu has 1 another approach, 2 missed approach, 3 heading, 4 cancel
            // IFR; with neither ILS nor guidance, cancel IFR is 2. At most four are numbered, so
            // the digit keys suffice.
            requestApproachButton = AddNumbered("Request Another Approach", [this] { RequestApproach(); });
            if (info.GetApproach().appType == WzApproach::APP_ILS) {
                if (info.IsHeadingForFinalFix() == KXTRUE) {
                    declareMissedApproachButton = AddNumbered("Declare Missed Approach", [this] { DeclareMissedApproach(); });
                } else {
                    requestNewVectorButton = AddNumbered("Request New Vector", [this] { RequestNewVector(); });
                }
            }
            if (info.IsGuidedByATC() == KXTRUE) {
                requestHeadingButton = AddNumbered("Request Heading", [this] { RequestVector(); });
            }
            cancelIfrButton = AddNumbered("Cancel IFR", [this] { CancelIFR(); });
        } else {
            requestApproachButton = AddNumbered("Request Approach", [this] { RequestApproach(); });
        }
    }
    cancelButton = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, dontRequestLabel, KXTRUE);
    rows.Add({WZKEY_0, WZKEY_ESC, WZKEY_ENTER}, cancelButton, [this] { Close(); });
    Fit();
    SetBackgroundAlpha(0.5);
}

// A button that the dialog could not make takes its digit still, so the later requests keep
// the digits their labels show.
WzGuiButton *WzGuiAtcRequestDialog::AddNumbered(const char *request, std::function<void(void)> action)
{
    ++numNumbered;
    KxString label;
    label.Printf("%d...%s", numNumbered, request);
    WzGuiButton *btn = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, label.Txt(), KXTRUE);
    // The count was raised above, so the third request gets WZKEY_1 + 2, the key its label shows.
    rows.Add({WZKEY_1 + numNumbered - 1}, btn, std::move(action));
    return btn;
}

void WzGuiAtcRequestDialog::RequestApproach(void)
{
    if (sim != nullptr) {
        sim->GetInFlightMenus().SetUpRequestApproachDialog();
    }
}

// The four requests differ only in the controller method, passed as a member pointer. Airplane and
// controller are looked up at this moment, as either may have gone since the menu was built.
// Without a simulation the airplane is null, and the conditional then keeps sim from being
// dereferenced.
void WzGuiAtcRequestDialog::CloseAndRequest(KXBOOL (WzAirTrafficController::*request)(WzSimulationLookup &, WzAirplane &))
{
    Close();
    WzAirplane *air = PlayerAirplaneOf(sim);
    WzAirTrafficController *atc = air != nullptr ? air->GetAirTrafficInfo().GetAirTrafficController(sim->GetLookup()) : nullptr;
    if (atc != nullptr) {
        (atc->*request)(sim->GetLookup(), *air);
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

// Bound to the "Request Heading" button and distinct from RequestNewVector, which calls another
// controller method.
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
    WzCloseInFlightMenu(sim);
}
