#include "dialogs/wzguiradiocommdialogs.h"

#include "ai/wzautodrivers.h"
#include "app/shared/wztextresource.h"
#include "gui/wzguibutton.h"
#include "platform/wzkeycode.h"
#include "sim/wzsimulation.h"

namespace {

// A vehicle or a tank: the supply vehicles that drive.
bool DrivingSupplyVehicle(const WzGround *gnd)
{
    if (gnd == nullptr) {
        return false;
    }
    const WZGROUNDTYPE type = gnd->Prop().GetGroundType();
    return type == WZGROUNDTYPE_VEHICLE || type == WZGROUNDTYPE_TANK;
}

// The label, key and line of each kind of party the target menu lists; the kinds it does not
// list yet have no row.
struct TargetRow {
    int type;
    const wchar_t *prefix;
    const char *textKey;
    const wchar_t *fallback;
    int key;
};
const TargetRow targetRows[] = {
    {WzRadioCommCallable::TYPE_GUNNER, L"G...", "dlg/radiocomm/target/gunner", L"Gunner", WZKEY_G},
    {WzRadioCommCallable::TYPE_FUELTRUCK, L"F...", "dlg/radiocomm/target/fueltruck", L"Fuel Truck", WZKEY_F},
};

const TargetRow *TargetRowOf(int type)
{
    for (const TargetRow &row : targetRows) {
        if (row.type == type) {
            return &row;
        }
    }
    return nullptr;
}

WzGuiButton *AddRadioButton(WzGuiDialog &dlg, const wchar_t *prefix, const char *textKey, const wchar_t *fallback)
{
    KxWString label(prefix);
    label.Append(WzWTextOf(textKey, fallback).Txt());
    return dlg.AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, label.Txt(), KXTRUE);
}

void CloseRadioMenu(WzSimulation *sim)
{
    if (sim != nullptr) {
        sim->CloseInFlightDialog();
    }
}

}  // namespace

WzGround *WzGuiRadioCommDialogBase::FindCallableFuelTruck(const WzSimulation &sim, const WzAirplane &air)
{
    for (int i = sim.GetNumSupplyVehicle() - 1; i >= 0; --i) {
        WzGround *truck = sim.GetSupplyVehicle(i);
        if (DrivingSupplyVehicle(truck) && truck->IsAutoDrivingTo(&air) == KXTRUE) {
            return truck;
        }
    }
    KXBOOL fuel, ammo;
    WzGround *near = sim.FindNearbySupplyTruck(fuel, ammo, air);
    if (DrivingSupplyVehicle(near)) {
        return near;
    }
    if (air.Prop().GetFlightState() == WZGROUNDSTATIC) {
        WzGround *onRamp = sim.FindNearestSupplyTruckInTheSameRamp(air.GetPosition());
        if (DrivingSupplyVehicle(onRamp)) {
            return onRamp;
        }
    }
    return nullptr;
}

void WzGuiRadioCommDialogBase::GetCallableList(KxArray<Callable> &callable, WzSimulation &sim, const WzExistence *player)
{
    callable.CleanUp();
    const WzAirplane *air = player != nullptr ? sim.FindAirplane(player->SearchKey()) : nullptr;
    if (air == nullptr || air != player) {
        return;  // only an airplane calls
    }
    if (air->Prop().IsOnGround() == KXTRUE) {
        const WzGround *truck = FindCallableFuelTruck(sim, *air);
        if (truck != nullptr) {
            Callable c;
            c.type = Callable::TYPE_FUELTRUCK;
            c.key = (int)truck->SearchKey();
            callable.AppendItem(c);
        }
    }
    if (air->Prop().GetHasGunnerControlledTurret() == KXTRUE) {
        Callable c;
        c.type = Callable::TYPE_GUNNER;
        callable.AppendItem(c);
    }
}

WzGuiRadioCommTargetDialog *WzGuiRadioCommTargetDialog::Create(void)
{
    return new WzGuiRadioCommTargetDialog;
}

void WzGuiRadioCommTargetDialog::Delete(WzGuiRadioCommTargetDialog *dlg)
{
    delete dlg;
}

void WzGuiRadioCommTargetDialog::Make(WzSimulation *sim, long n, const Callable callable[])
{
    Initialize();
    Reset();
    this->sim = sim;
    keyButtonCallable.CleanUp();
    for (long i = 0; i < n; ++i) {
        const TargetRow *row = TargetRowOf(callable[i].type);
        if (row == nullptr) {
            continue;
        }
        KeyButtonCallablePair pair;
        pair.key = row->key;
        pair.button = AddRadioButton(*this, row->prefix, row->textKey, row->fallback);
        pair.callable = callable[i];
        keyButtonCallable.AppendItem(pair);
    }
    cancelButton = AddRadioButton(*this, L"ESC:", "dlg/radiocomm/target/dontcall", L"Do not call anyone.");
    Fit();
    SetBackgroundAlpha(0.5);
}

void WzGuiRadioCommTargetDialog::Close(void)
{
    CloseRadioMenu(sim);
}

KXBOOL WzGuiRadioCommTargetDialog::ProcessRawKeyInput(int key)
{
    if (key == WZKEY_ESC || key == WZKEY_BS || key == WZKEY_ENTER) {
        Close();
        return KXTRUE;
    }
    for (const KeyButtonCallablePair &pair : keyButtonCallable) {
        if (pair.key != 0 && pair.key == key) {
            const Callable chosen = pair.callable;  // the menu may be rebuilt by what follows
            Close();
            CallableSelected(chosen);
            return KXTRUE;
        }
    }
    return KXFALSE;
}

void WzGuiRadioCommTargetDialog::OnButtonClick(WzGuiButton *button)
{
    if (button == nullptr) {
        return;
    }
    if (button == cancelButton) {
        Close();
        return;
    }
    for (const KeyButtonCallablePair &pair : keyButtonCallable) {
        if (pair.button == button) {
            CallableSelected(pair.callable);
        }
    }
}

void WzGuiRadioCommTargetDialog::CallableSelected(const Callable &callable)
{
    if (sim == nullptr) {
        return;
    }
    switch (callable.type) {
    case Callable::TYPE_GUNNER:
        sim->SetUpGunnerSubMenu();
        break;
    case Callable::TYPE_FUELTRUCK:
        sim->SetUpCallFuelTruckDialog();
        break;
    default:
        break;
    }
}

WzGuiRadioCommFuelTruckDialog *WzGuiRadioCommFuelTruckDialog::Create(void)
{
    return new WzGuiRadioCommFuelTruckDialog;
}

void WzGuiRadioCommFuelTruckDialog::Delete(WzGuiRadioCommFuelTruckDialog *dlg)
{
    delete dlg;
}

void WzGuiRadioCommFuelTruckDialog::Make(WzSimulation *sim)
{
    Initialize();
    this->sim = sim;
    AddStaticText(0, 0, WzWTextOf("dlg/radiocomm/fueltruck/title", L"Talk to Fuel Truck").Txt(), KXTRUE);
    callButton = AddRadioButton(*this, L"1...", "dlg/radiocomm/fueltruck/call", L"Call");
    dismissButton = AddRadioButton(*this, L"2...", "dlg/radiocomm/fueltruck/dismiss", L"Dismiss");
    cancelButton = AddRadioButton(*this, L"ESC:", "common/cancel", L"Cancel");
    Fit();
    SetBackgroundAlpha(0.5);
}

void WzGuiRadioCommFuelTruckDialog::CacheCallableFuelTruck(void)
{
    const WzAirplane *air = sim != nullptr ? sim->GetPlayerAirplane() : nullptr;
    if (air == nullptr || air->Prop().IsOnGround() != KXTRUE) {
        fuelTruckKey = WzRadioCommCallable::noKey;
        return;
    }
    if (fuelTruckKey != WzRadioCommCallable::noKey) {
        return;  // the truck chosen before
    }
    const WzGround *truck = WzGuiRadioCommDialogBase::FindCallableFuelTruck(*sim, *air);
    if (truck != nullptr) {
        fuelTruckKey = (int)truck->SearchKey();
    }
}

void WzGuiRadioCommFuelTruckDialog::Call(void)
{
    WzGround *truck = sim != nullptr ? sim->FindGround((unsigned int)fuelTruckKey) : nullptr;
    const WzExistence *player = sim != nullptr ? sim->GetPlayerObject() : nullptr;
    if (truck == nullptr || player == nullptr) {
        if (sim != nullptr) {
            sim->AddTimedMessage("Lost communication with the fuel truck.");
        }
    } else if (truck->IsAutoDrivingTo(player) == KXTRUE) {
        sim->AddTimedMessage("Fuel Truck: I'm on the way.");
    } else {
        // The last pushed drives first: to the player, then, once the player left, back home.
        WzAutoDriveToExactPosition *home = new WzAutoDriveToExactPosition;
        home->SetUp(sim, truck, truck->initPosition, truck->initAttitude.h());
        home->holdUntil.SetHoldUntilThisObjectGoesAway(player);
        truck->PushAutoDrive(home);
        WzAutoDriveToObject *toPlayer = new WzAutoDriveToObject;
        toPlayer->SetUp(sim, truck, player);
        truck->PushAutoDrive(toPlayer);
        sim->AddTimedMessage("Fuel Truck: I'll be right with you.");
    }
    Close();
}

void WzGuiRadioCommFuelTruckDialog::Dismiss(void)
{
    const WzGround *truck = sim != nullptr ? sim->FindGround((unsigned int)fuelTruckKey) : nullptr;
    WzExistence *player = sim != nullptr ? sim->GetPlayerObject() : nullptr;
    if (truck == nullptr || player == nullptr) {
        if (sim != nullptr) {
            sim->AddTimedMessage("Lost communication with the fuel truck.");
        }
        Close();
        return;
    }
    KxArray<WzGround *> serving;
    KXBOOL fuel, ammo;
    WzGround *near = sim->FindNearbySupplyTruck(fuel, ammo, *player);
    if (near != nullptr) {
        serving.AppendItem(near);
    }
    for (int i = 0; i < sim->GetNumSupplyVehicle(); ++i) {
        WzGround *v = sim->GetSupplyVehicle(i);
        if (v != near && v->IsAlive() == KXTRUE && v->IsAutoDrivingTo(player) == KXTRUE) {
            serving.AppendItem(v);
        }
    }
    for (WzGround *v : serving) {
        WzAutoDriveToExactPosition *home = new WzAutoDriveToExactPosition;
        home->SetUp(sim, v, v->initPosition, v->initAttitude.h());
        home->StartWithThreePointTurn(sim, v);
        home->ExcludeFromCollisionTest(player);
        v->SetAutoDrive(home);
    }
    if (serving.GetN() == 0) {
        sim->AddTimedMessage("No fuel truck to dismiss.");
    }
    Close();
}

void WzGuiRadioCommFuelTruckDialog::Close(void)
{
    fuelTruckKey = WzRadioCommCallable::noKey;
    CloseRadioMenu(sim);
}

KXBOOL WzGuiRadioCommFuelTruckDialog::ProcessRawKeyInput(int key)
{
    switch (key) {
    case WZKEY_1:
        Call();
        return KXTRUE;
    case WZKEY_2:
        Dismiss();
        return KXTRUE;
    case WZKEY_0:
    case WZKEY_ESC:
        Close();
        return KXTRUE;
    default:
        return KXFALSE;
    }
}

void WzGuiRadioCommFuelTruckDialog::OnButtonClick(WzGuiButton *button)
{
    if (button == nullptr) {
        return;
    }
    if (button == callButton) {
        Call();
    } else if (button == dismissButton) {
        Dismiss();
    } else if (button == cancelButton) {
        Close();
    }
}
