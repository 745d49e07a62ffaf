/*
 * Puts the choices of a standing player on one row of buttons and turns clicks into calls on the
 * simulation. Make creates the buttons, SetUp prepares them for a new showing, and
 * SetChoicesAvailable can then switch the last two while the row stays up. Clicks also set pressed
 * flags, which last until the next SetUp.
 */
#include "dialogs/wzguistationarydialog.h"

#include "app/shared/wztextresource.h"
#include "sim/wzflightfieldservices.h"
#include "sim/wzinflightmenus.h"
#include "sim/wzsimulation.h"

WzGuiStationaryDialog *WzGuiStationaryDialog::Create(void)
{
    return new WzGuiStationaryDialog;
}

void WzGuiStationaryDialog::Delete(WzGuiStationaryDialog *dlg)
{
    delete dlg;
}

namespace {

WzGuiButton *AddStationaryButton(WzGuiDialog &dlg, const char *ident, const char *key, const wchar_t *fallback, KXBOOL newLine)
{
    return dlg.AddTextButton(dlg.MakeIdent(ident), 0, WZGUIBUTTONTYPE_PUSH, WzWTextOf(key, fallback).Txt(), newLine);
}

}  // namespace

void WzGuiStationaryDialog::Make(WzSimulation *sim)
{
    Initialize();
    this->sim = sim;
    endFlightButton = AddStationaryButton(*this, "endFlight", "stationarydlg/endflight", L"End Flight", KXTRUE);
    confirmEndFlightButton = AddStationaryButton(*this, "confirmEndFlight", "stationarydlg/confirmendflight", L"Confirm End Flight", KXFALSE);
    // Blank text on the same row keeps the two flight-ending buttons apart from the other choices.
    AddStaticText(0, 0, "                ", KXFALSE);
    supplyButton = AddStationaryButton(*this, "supply", "stationarydlg/supply", L"Re-supply", KXFALSE);
    changeVehicleButton = AddStationaryButton(*this, "changeVehicle", "stationarydlg/changevehicle", L"Change Vehicle", KXFALSE);
    Fit();
    SetBackgroundAlpha(0.5);
}

// Run before each showing: it disarms the confirm button again, so an End Flight click from an
// earlier showing cannot leave the flight one click from its end. The flags are cleared even when
// Make has not run.
void WzGuiStationaryDialog::SetUp(KXBOOL supplyAvailable, KXBOOL vehicleChangeAvailable)
{
    confirmEndPressed = KXFALSE;
    supplyPressed = KXFALSE;
    changeVehiclePressed = KXFALSE;
    if (endFlightButton == nullptr) {
        return;  // not made
    }
    endFlightButton->Enable();
    confirmEndFlightButton->Disable();
    SetChoicesAvailable(supplyAvailable, vehicleChangeAvailable);
    PlaceInWindow(WINDOWPLACE_TOPCENTRE);
}

void WzGuiStationaryDialog::SetChoicesAvailable(KXBOOL supplyAvailable, KXBOOL vehicleChangeAvailable)
{
    // One test covers both buttons, since Make sets them together.
    if (supplyButton == nullptr) {
        return;  // not made
    }
    supplyButton->SetEnabled(supplyAvailable == KXTRUE ? KXTRUE : KXFALSE);
    changeVehicleButton->SetEnabled(vehicleChangeAvailable == KXTRUE ? KXTRUE : KXFALSE);
}

void WzGuiStationaryDialog::OnButtonClick(WzGuiButton *button)
{
    // Before Make the button members are null too, so a null argument would match every branch
    // below.
    if (button == nullptr) {
        return;
    }
    if (button == endFlightButton) {
        confirmEndFlightButton->Enable();
    }
    if (button == confirmEndFlightButton) {
        confirmEndPressed = KXTRUE;
        if (sim != nullptr) {
            sim->SetTerminate(KXTRUE);
        }
    }
    if (button == supplyButton) {
        supplyPressed = KXTRUE;
        WzAirplane *air = sim != nullptr ? sim->GetPlayerAirplane() : nullptr;
        KXBOOL fuel, ammo;
        // The search runs again at the click, because the truck that enabled the button may have
        // gone since. fuel and ammo start without a value and are read only when a truck was
        // found.
        if (air != nullptr && sim->GetFieldServices().FindNearbySupplyTruck(fuel, ammo, *air) != nullptr) {
            sim->GetInFlightMenus().OpenLoadingDialog(fuel, ammo, *air);
        }
    }
    if (button == changeVehicleButton) {
        changeVehiclePressed = KXTRUE;
        if (sim != nullptr) {
            sim->GetInFlightMenus().OpenVehicleChangeDialog();
        }
    }
}
