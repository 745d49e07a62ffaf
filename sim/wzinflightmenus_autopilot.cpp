// The autopilot menus of a flight: which one an aircraft gets and the button function that
// shows and hides it.

#include "sim/wzinflightmenus.h"

#include <cmath>

#include "base/kxtolerance.h"
#include "sim/wzflightmessages.h"
#include "sim/wzguiinflightdialog.h"
#include "sim/wzsimulation.h"

// Turns one button into a toggle over the autopilot menus, with no open or closed flag of its own:
// the state is whichever dialog the simulation holds as current. The toggle compares that dialog
// with the owned menus, closes it on a match, and otherwise picks a kind from the player's
// aircraft property and makes that menu current. An out-of-range kind gives null, as does a menu
// that was not made, so callers test the pointer.
WzGuiInFlightDialog *WzInFlightMenus::GetAutoPilotDialog(WzInFlightDialogMaker::AUTOPILOTMENU kind) const
{
    return (0 <= kind && kind < WzInFlightDialogMaker::NUM_AUTOPILOTMENU) ? autoPilotDialog[kind].get() : nullptr;
}

KXBOOL WzInFlightMenus::IsAutoPilotDialog(const WzGuiInFlightDialog *dlg) const
{
    if (dlg == nullptr) {
        return KXFALSE;
    }
    for (const std::unique_ptr<WzGuiInFlightDialog> &menu : autoPilotDialog) {
        if (menu.get() == dlg) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KXBOOL WzInFlightMenus::ChooseAutoPilotDialog(WzInFlightDialogMaker::AUTOPILOTMENU &kind, const WzAirplaneProperty &prop)
{
    switch (prop.GetAircraftClass()) {
    case WZAIRCRAFTCLASS_HELICOPTER:
        kind = WzInFlightDialogMaker::AUTOPILOTMENU_HELICOPTER;
        return KXTRUE;
    case WZAIRCRAFTCLASS_AIRPLANE: {
        const KxVec3 thrust = prop.GetThrustDirection();
        // The z test runs first so that neither ratio divides by zero or by a backward thrust.
        // Thrust (0, 0.05, 1) gives 0.05 and counts as along the axis; (0, 1, 1) gives 1 and
        // selects the VTOL menu.
        const bool alongAxis = thrust.z > KxTolerance && std::fabs(thrust.x / thrust.z) < 0.1 && std::fabs(thrust.y / thrust.z) < 0.1;
        kind = alongAxis ? WzInFlightDialogMaker::AUTOPILOTMENU_AIRPLANE : WzInFlightDialogMaker::AUTOPILOTMENU_VTOL;
        return KXTRUE;
    }
    }
    return KXFALSE;
}

void WzInFlightMenus::ToggleAutoPilotDialog(void)
{
    const WzAirplane *air = sim.GetPlayerAirplane();
    // Tested before the close branch, so a menu already open stays open when the autopilot fails.
    if (air != nullptr && air->Prop().CheckAutoPilotInop() == KXTRUE) {
        sim.GetMessages().AddTimedMessage("AUTO PILOT MALFUNCTION");
        return;
    }
    if (IsAutoPilotDialog(sim.GetCurrentInFlightDialog()) == KXTRUE) {
        CloseInFlightDialog();
        return;
    }
    WzInFlightDialogMaker::AUTOPILOTMENU kind;
    // The order matters: kind has no value until ChooseAutoPilotDialog returns KXTRUE, and only
    // then may it index the array.
    if (air == nullptr || ChooseAutoPilotDialog(kind, air->Prop()) != KXTRUE || autoPilotDialog[kind] == nullptr) {
        return;
    }
    sim.SetCurrentInFlightDialog(autoPilotDialog[kind].get());
}
