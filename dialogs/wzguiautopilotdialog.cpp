/*
 * Offers the autopilots as in-flight menus, a general one and one for vertical flight. Make binds
 * each button and its key to one method; that method finds the player's airplane through the
 * stored simulation, creates a pilot, sets it up where needed and hands it to the airplane.
 * Without a player airplane nothing is created, but the menu closes all the same. Disengaging
 * removes the pilot and reads the controls back, in both menus through the same helper.
 */
#include "dialogs/wzguiautopilotdialog.h"

#include <algorithm>

#include "ai/wzgotoposition.h"
#include "ai/wzhoveringautopilot.h"
#include "ai/wzlandingautopilot.h"
#include "ai/wztakeoffautopilot.h"
#include "ai/wzverticallandingautopilot.h"
#include "app/shared/wztextresource.h"
#include "dialogs/wznumberkeymenu.h"
#include "platform/wzkeycode.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzsimulation.h"

namespace {

// 1500 times 0.3048 is 457.2.
const double takeOffClimb = 457.199999305056;  // m above the field: 1500 ft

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
        // The pilot is taken off before the controls are read back into the player's input; sim
        // can't be null here, because the airplane was found through it.
        air->SetAutopilot(nullptr);
        sim->GetUserControl().ReadControlBackFromAirplane(*air);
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
    circleButton = WzAddMenuButton(*this, WzNumberedLabel(L"1...", WzWTextOf("dlg/autopilot/circle", L"Circle")), KXTRUE);
    straightButton = WzAddMenuButton(*this, WzNumberedLabel(L"2...", WzWTextOf("dlg/autopilot/straight_level", L"Straight and Level")), KXFALSE);
    landingButton = WzAddMenuButton(*this, WzNumberedLabel(L"3...", WzWTextOf("dlg/autopilot/landing", L"Landing")), KXFALSE);
    takeOffButton = WzAddMenuButton(*this, WzNumberedLabel(L"4...", WzWTextOf("dlg/autopilot/takeoff", L"Take Off")), KXFALSE);
    flyHeadingBugButton = WzAddMenuButton(*this, WzNumberedLabel(L"5...", WzWTextOf("dlg/autopilot/fly_hdgbug", L"Fly Heading Bug")), KXFALSE);
    disengageButton = WzAddMenuButton(*this, WzNumberedLabel(L"0...", WzWTextOf("dlg/autopilot/disengage", L"Disengage Autopilot")), KXTRUE);
    cancelButton = WzAddMenuButton(*this, WzNumberedLabel(L"ESC:", WzWTextOf("common/cancel", L"Cancel")), KXTRUE);
    // The digits in the labels above and the keys here are written separately, so a change to one
    // needs the same change to the other. Clearing first keeps a repeated Make from adding the
    // rows twice.
    rows.Clear();
    rows.Add({WZKEY_1}, circleButton, [this] { Circle(); });
    rows.Add({WZKEY_2}, straightButton, [this] { Straight(); });
    rows.Add({WZKEY_3}, landingButton, [this] { Landing(); });
    rows.Add({WZKEY_4}, takeOffButton, [this] { TakeOff(); });
    rows.Add({WZKEY_5}, flyHeadingBugButton, [this] { FlyHeadingBug(); });
    rows.Add({WZKEY_0}, disengageButton, [this] { Disengage(); });
    // Inside Make the parameter sim hides the member, and the lambda captures only this, so the
    // member has to be named through this. It is read when the key is pressed.
    rows.Add({WZKEY_ESC}, cancelButton, [this] { WzCloseInFlightMenu(this->sim); });
    Fit();
    SetBackgroundAlpha(0.5);
}

// Circling is the form with both flags off: what remains is the destination, the point where the
// airplane is when the choice is made.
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

void WzGuiAutoPilotDialog::Landing(void)
{
    WzAirplane *air = PlayerAirplane(sim);
    if (air != nullptr) {
        WzLandingAutopilot *pilot = WzLandingAutopilot::Create();
        // The pilot is given to the airplane first and set up afterwards through the local
        // pointer, so the settings below all apply to a pilot already in place.
        air->SetAutopilot(pilot);
        // Both nav receivers are tried in turn, and the first one tuned to an aircraft carrier
        // wins. With a land station on the first and a carrier on the second, the second pass sets
        // the ILS. A station that isn't found or isn't a carrier is passed over, and if neither
        // fits, this method gives the pilot no ILS.
        for (int nav = 0; nav < 2; ++nav) {
            const WzGround *carrier = sim->FindGround(air->Prop().GetVorStationKey(nav));
            if (carrier != nullptr && carrier->Prop().GetAircraftCarrierProperty() != nullptr) {
                pilot->SetAirplaneInfo(*air, M_PI / 2.0);
                pilot->SetIls(*air, sim->GetLookup(), carrier);
                break;
            }
        }
        // These settings are made with or without a carrier, as they stand after the loop.
        pilot->useClearingPath = KXTRUE;
        pilot->taxi.SetFastTaxiSpeed(11.0);
        pilot->taxi.SetSlowTaxiSpeed(5.5);
        pilot->taxi.SetLastTaxiSpeed(4.0);
        pilot->dontStop = KXTRUE;
    }
    WzCloseInFlightMenu(sim);
}

// A runway under the airplane gives the line to hold; elsewhere the pilot holds its own.
void WzGuiAutoPilotDialog::TakeOff(void)
{
    WzAirplane *air = PlayerAirplane(sim);
    if (air != nullptr) {
        WzTakeOffAutopilot *pilot = WzTakeOffAutopilot::Create();
        // The target is an altitude, not a height: from a field at 100 m the pilot climbs out to
        // about 557.2 m.
        pilot->climbOutAltitude = air->GetFieldElevation() + takeOffClimb;
        KxVec3 origin, direction;
        // origin and direction are used only after KXTRUE, so they need no values of their own for
        // the case without a runway.
        if (WzTakeOffAutopilot::FindRunwayCenterLine(origin, direction, *air, sim->GetLookup()) == KXTRUE) {
            pilot->UseRunwayCenterLine(origin, direction);
        }
        air->SetAutopilot(pilot);
    }
    WzCloseInFlightMenu(sim);
}

void WzGuiAutoPilotDialog::Disengage(void)
{
    DisengageAutopilot(sim);
    WzCloseInFlightMenu(sim);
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
        // With an estimated landing speed of 60, an airplane at 50 is given 72, and one at 200
        // keeps 200.
        pilot->SetSpeed(std::max(1.2 * prop.GetEstimatedLandingSpeed(), prop.GetVelocity()));
        pilot->straight = straight;
        pilot->followHeadingBug = followHeadingBug;
        air->SetAutopilot(pilot);
    }
    WzCloseInFlightMenu(sim);
}

void WzGuiAutoPilotVerticalFlightDialog::Make(WzSimulation *sim)
{
    Initialize();
    this->sim = sim;
    // These labels are literals and don't pass through WzWTextOf as those of the general menu do,
    // so a text resource has no effect on them.
    hoverButton = WzAddMenuButton(*this, KxWString(L"1:Hover"), KXTRUE);
    verticalLandingButton = WzAddMenuButton(*this, KxWString(L"2:Vertical Landing"), KXFALSE);
    disengageButton = WzAddMenuButton(*this, KxWString(L"0:Disengage Autopilot"), KXTRUE);
    cancelButton = WzAddMenuButton(*this, KxWString(L"ESC:Cancel"), KXTRUE);
    rows.Clear();
    rows.Add({WZKEY_1}, hoverButton, [this] { Hover(); });
    rows.Add({WZKEY_2}, verticalLandingButton, [this] { VerticalLanding(); });
    rows.Add({WZKEY_0}, disengageButton, [this] { Disengage(); });
    rows.Add({WZKEY_ESC}, cancelButton, [this] { WzCloseInFlightMenu(this->sim); });
    Fit();
    SetBackgroundAlpha(0.5);
}

void WzGuiAutoPilotVerticalFlightDialog::Hover(void)
{
    WzAirplane *air = PlayerAirplane(sim);
    if (air != nullptr) {
        // The hovering pilot is handed over just as Create returns it; unlike the go-to and
        // take-off pilots, it gets no settings here.
        air->SetAutopilot(WzHoveringAutopilot::Create());
    }
    WzCloseInFlightMenu(sim);
}

void WzGuiAutoPilotVerticalFlightDialog::VerticalLanding(void)
{
    WzAirplane *air = PlayerAirplane(sim);
    if (air != nullptr) {
        air->SetAutopilot(WzVerticalLandingAutopilot::Create());
    }
    WzCloseInFlightMenu(sim);
}

// Goes through the same helper as the general menu, so the player's controls are read back here
// too.
void WzGuiAutoPilotVerticalFlightDialog::Disengage(void)
{
    DisengageAutopilot(sim);
    WzCloseInFlightMenu(sim);
}

// Create uses plain new and Delete plain delete, so the caller owns the dialog and hands it back
// to the Delete of the same class.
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

// Null is allowed, as delete does nothing with it.
void WzGuiAutoPilotHelicopterDialog::Delete(WzGuiAutoPilotHelicopterDialog *dlg)
{
    delete dlg;
}
