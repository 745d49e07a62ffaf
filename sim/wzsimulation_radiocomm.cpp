// The radio menus: whom the player may call, and the menus that follow a choice.

#include "sim/wzguiinflightdialog.h"
#include "sim/wzsimulation.h"

void WzSimulation::SetUpRadioCommTargetDialog(void)
{
    const WzAirplane *air = localUser->GetAircraft();
    if (air == nullptr || radioCommTargetDialog == nullptr) {
        return;
    }
    KxArray<WzRadioCommCallable> callable;
    radioCommTargetDialog->GetCallable(callable, *this, air);
    if (callable.GetN() == 1 && callable[0].type == WzRadioCommCallable::TYPE_ATC) {
        SetUpAtcRequestDialog();  // no one else to call
        return;
    }
    radioCommTargetDialog->Make(this, callable.GetN(), callable.GetArray());
    SetCurrentInFlightDialog(&radioCommTargetDialog->GetInFlightDialog());
}

void WzSimulation::SetUpCallFuelTruckDialog(void)
{
    if (radioCommFuelTruckDialog == nullptr) {
        return;
    }
    radioCommFuelTruckDialog->CacheCallableFuelTruck();
    SetCurrentInFlightDialog(&radioCommFuelTruckDialog->GetInFlightDialog());
}
