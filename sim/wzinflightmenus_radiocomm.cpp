// The radio menus: whom the player may call and the menus that follow a choice, and the
// menus of air traffic control.

#include "sim/wzinflightmenus.h"

#include "sim/wzatcdialogs.h"
#include "sim/wzflightmessages.h"
#include "sim/wzguiinflightdialog.h"
#include "sim/wzradiocommcommanddialog.h"
#include "sim/wzradiocommdialogs.h"
#include "sim/wzsimulation.h"

// Opens the radio dialogs by making one of them the simulation's current in-flight dialog. Where a
// dialog needs data or a fresh start, that is done before it becomes current. A null dialog
// pointer leaves the current dialog as it was, with no message. The target menu comes first, and
// hands over to the air traffic control menu when that is the sole choice.
void WzInFlightMenus::SetUpRadioCommTargetDialog(void)
{
    const WzAirplane *air = sim.GetLocalUser().GetAircraft();
    if (air == nullptr || radioCommTargetDialog == nullptr) {
        return;
    }
    KxArray<WzRadioCommCallable> callable;
    radioCommTargetDialog->GetCallable(callable, sim, air);
    // The count is tested first, so an empty list never reads callable[0]. An empty list, or a
    // single entry of another type, still opens the target dialog.
    if (callable.GetN() == 1 && callable[0].type == WzRadioCommCallable::TYPE_ATC) {
        SetUpAtcRequestDialog();  // no one else to call
        return;
    }
    radioCommTargetDialog->Make(&sim, callable.GetN(), callable.GetArray());
    sim.SetCurrentInFlightDialog(&radioCommTargetDialog->GetInFlightDialog());
}

void WzInFlightMenus::SetUpCallFuelTruckDialog(void)
{
    if (radioCommFuelTruckDialog == nullptr) {
        return;
    }
    radioCommFuelTruckDialog->CacheCallableFuelTruck();
    sim.SetCurrentInFlightDialog(&radioCommFuelTruckDialog->GetInFlightDialog());
}

void WzInFlightMenus::SetUpRadioCommCommandDialog(int n, WzAirplane *const airplanes[])
{
    if (radioCommCommandDialog == nullptr) {
        return;
    }
    radioCommCommandDialog->SetCommTarget(n, airplanes);
    sim.SetCurrentInFlightDialog(radioCommCommandDialog.get());
}

void WzInFlightMenus::SetUpRadioCommToFormationDialog(void)
{
    WzAirplane *player = sim.GetPlayerAirplane();
    if (player != nullptr && AirplaneInFormation(player) == KXTRUE) {
        // An airplane in a formation returns without a message even when the dialog is null; the
        // message below is for a missing airplane or one outside a formation.
        if (radioCommToFormationDialog != nullptr) {
            sim.SetCurrentInFlightDialog(radioCommToFormationDialog.get());
        }
        return;
    }
    sim.GetMessages().AddTimedMessage("No Aircrafts in the Formation.");
}

void WzInFlightMenus::SetUpAtcRequestDialog(void)
{
    if (atcRequestDialog == nullptr) {
        return;
    }
    atcRequestDialog->Make(&sim);
    sim.SetCurrentInFlightDialog(&atcRequestDialog->GetInFlightDialog());
}

void WzInFlightMenus::SetUpRequestApproachDialog(void)
{
    if (selectApproachDialog == nullptr) {
        return;
    }
    // The same dialog object serves every opening, so it is reset each time.
    selectApproachDialog->Reset();
    sim.SetCurrentInFlightDialog(&selectApproachDialog->GetInFlightDialog());
}
