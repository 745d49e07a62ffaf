/*
 * Works out whom the player can call by radio, offers those parties in a paged menu and opens the
 * menu that follows for the one chosen; a second menu calls or dismisses the fuel truck. In the
 * target menu, Make ties key, button and party together in pairs, ResetVariableTextButton refills
 * the wingman pairs for the page shown, and MakeRows derives the keys and clicks from them.
 * Airplanes and trucks are held by search key and looked up again when used, since they can vanish
 * while a menu is open. The truck menu needs CacheCallableFuelTruck before Call or Dismiss,
 * because Close forgets the truck.
 */
#include "dialogs/wzguiradiocommdialogs.h"

#include "ai/wzautodrivers.h"
#include "app/shared/wztextresource.h"
#include "dialogs/wznumberkeymenu.h"
#include "gui/wzguibutton.h"
#include "platform/wzkeycode.h"
#include "sim/wzflightfieldservices.h"
#include "sim/wzflightmessages.h"
#include "sim/wzflightlookup.h"
#include "sim/wzinflightmenus.h"
#include "sim/wzsimulation.h"
#include "world/wzautopilot.h"

namespace {

// A vehicle or a tank: the supply vehicles that drive.
bool DrivingSupplyVehicle(const WzGround *gnd)
{
    // Null counts as no supply vehicle, so callers can pass in a search result without testing it
    // first.
    if (gnd == nullptr) {
        return false;
    }
    const WZGROUNDTYPE type = gnd->Prop().GetGroundType();
    return type == WZGROUNDTYPE_VEHICLE || type == WZGROUNDTYPE_TANK;
}

// The label and key of each kind of party the target menu gives a button of its own; the
// single wingmen share the paged buttons.
struct TargetRow {
    int type;
    const wchar_t *prefix;
    const char *textKey;
    const wchar_t *fallback;
    // The key that acts. The prefix only shows it to the user, so a change to one needs the same
    // change to the other.
    int key;
};
const TargetRow targetRows[] = {
    {WzRadioCommCallable::TYPE_ALLWINGMEN, L"0...", "dlg/radiocomm/target/allwingman", L"All Wingmen", WZKEY_0},
    {WzRadioCommCallable::TYPE_FORMATION, L"W...", "dlg/radiocomm/target/all_in_formation", L"All Aircrafts in the Formation", WZKEY_W},
    {WzRadioCommCallable::TYPE_GUNNER, L"G...", "dlg/radiocomm/target/gunner", L"Gunner", WZKEY_G},
    {WzRadioCommCallable::TYPE_FUELTRUCK, L"F...", "dlg/radiocomm/target/fueltruck", L"Fuel Truck", WZKEY_F},
    {WzRadioCommCallable::TYPE_ATC, L"A...", "dlg/radiocomm/target/atc", L"Air Traffic Controller", WZKEY_A},
};

// Null for a type without a row, which includes single wingmen; Make then adds no button for it.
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

// Wingman buttons take the keys from 1 upwards, so a page uses 1 to 5, and the remaining parties
// have 0 or a letter.
const long wingmenPerPage = 5;

}  // namespace

// An airplane without an autopilot passes the first test, while one with an autopilot must respond
// to radio calls. The rest rules out the player, airplanes flagged as not in radio, those with
// another IFF, inactive ones, helicopters, those whose netType is not 0 and those that are playing
// a record.
bool WzGuiRadioCommDialogBase::IsCallableWingman(const WzSimulation &sim, const WzAirplane &air, const WzAirplane &player)
{
    const WzAutopilot *pilot = air.GetAutopilot();
    return (pilot == nullptr || pilot->DoesRespondToRadioCall() == KXTRUE) && &air != &player && (air.airFlag & WzAirplane::AIRFLAG_NOT_IN_RADIO) == 0 &&
           air.GetIff() == player.GetIff() && air.Prop().IsActive() == KXTRUE && air.Prop().GetAircraftClass() != WZAIRCRAFTCLASS_HELICOPTER &&
           air.netType == 0 && sim.GetLookup().IsPlayingRecord(&air) != KXTRUE;
}

// Tries three sources and returns the first hit. A truck already driving to this airplane comes
// first, so that a second call reaches the same truck and not another one nearby. Null means that
// no source had a vehicle that drives.
WzGround *WzGuiRadioCommDialogBase::FindCallableFuelTruck(const WzSimulation &sim, const WzAirplane &air)
{
    const WzFlightFieldServices &services = sim.GetFieldServices();
    // Runs from the last vehicle to the first, so of several on their way to the airplane the one
    // with the highest index is returned.
    for (int i = services.GetNumSupplyVehicle() - 1; i >= 0; --i) {
        WzGround *truck = services.GetSupplyVehicle(i);
        if (DrivingSupplyVehicle(truck) && truck->IsAutoDrivingTo(&air) == KXTRUE) {
            return truck;
        }
    }
    // Needed for the call only; their values are not read here.
    KXBOOL fuel, ammo;
    WzGround *near = services.FindNearbySupplyTruck(fuel, ammo, air);
    if (DrivingSupplyVehicle(near)) {
        return near;
    }
    // The search over the ramp is the last resort and is made only for an airplane in the state
    // WZGROUNDSTATIC.
    if (air.Prop().GetFlightState() == WZGROUNDSTATIC) {
        WzGround *onRamp = services.FindNearestSupplyTruckInTheSameRamp(air.GetPosition());
        if (DrivingSupplyVehicle(onRamp)) {
            return onRamp;
        }
    }
    return nullptr;
}

// Rebuilds the list from nothing. The order of the appends matters to the user, as Make adds the
// buttons of the parties that are not single wingmen in list order.
void WzGuiRadioCommDialogBase::GetCallableList(KxArray<Callable> &callable, WzSimulation &sim, const WzExistence *player)
{
    callable.CleanUp();
    WzAirplane *air = player != nullptr ? sim.FindAirplane(player->SearchKey()) : nullptr;
    // The object found by key must be the player object itself. A null player, or one that is not
    // an airplane, ends here with an empty list.
    if (air == nullptr || air != player) {
        return;  // only an airplane calls
    }
    bool anyWingman = false;
    for (const WzAirplane *other = sim.FindNextAirplane(nullptr); other != nullptr; other = sim.FindNextAirplane(other)) {
        if (IsCallableWingman(sim, *other, *air)) {
            Callable c;
            c.type = Callable::TYPE_WINGMAN;
            c.key = (int)other->SearchKey();
            // The append stands left of the || so that it runs for each wingman; with the operands
            // swapped it would stop after the first success.
            anyWingman = callable.AppendItem(c) == KXOK || anyWingman;
        }
    }
    if (anyWingman) {
        Callable c;
        c.type = Callable::TYPE_ALLWINGMEN;
        callable.AppendItem(c);
    }
    WzInFlightMenus::FormationList formation;
    sim.GetInFlightMenus().GetAircraftInFormation(formation, air);
    // A list of one or none gives no formation entry.
    if (formation.GetN() > 1) {
        Callable c;
        c.type = Callable::TYPE_FORMATION;
        callable.AppendItem(c);
    }
    // The search for a truck is made only on the ground, so in the air the entry does not appear
    // even with a truck close by.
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
    // Added without a condition, so an airplane that has no wingman, truck or gunner still has
    // someone to call.
    Callable atc;
    atc.type = Callable::TYPE_ATC;
    callable.AppendItem(atc);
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
    // Both lists are emptied because Make can run again, and old pairs would lead to the buttons
    // of the earlier menu.
    wingman.CleanUp();
    keyButtonCallable.CleanUp();
    // The wingmen are gathered in a pass of their own, since their number decides how many shared
    // buttons are made and whether page buttons are needed, and the pairs below refer to those
    // buttons. Seven wingmen give five shared buttons and the page buttons; four give four buttons
    // and no paging.
    for (long i = 0; i < n; ++i) {
        if (callable[i].type == Callable::TYPE_WINGMAN) {
            wingman.AppendItem(callable[i]);
        }
    }
    const long nWingman = (long)wingman.GetN();
    SetNumChoice(nWingman);
    MakeVariableTextButton(nWingman <= wingmenPerPage ? nWingman : wingmenPerPage);
    if (nWingman > wingmenPerPage) {
        MakePageButton();
    }
    long nWingmanButton = 0;
    for (long i = 0; i < n; ++i) {
        if (callable[i].type == Callable::TYPE_WINGMAN) {
            // Only as many wingmen as there are buttons shown get a pair. The others stay in the
            // wingman list and come into these same pairs when the page changes.
            if (nWingmanButton < NShow()) {
                AppendPair(WZKEY_1 + (int)nWingmanButton, VariableTextButton(nWingmanButton), callable[i]);
                ++nWingmanButton;
            }
            continue;
        }
        const TargetRow *row = TargetRowOf(callable[i].type);
        if (row != nullptr) {
            AppendPair(row->key, AddRadioButton(*this, row->prefix, row->textKey, row->fallback), callable[i]);
        }
    }
    cancelButton = AddRadioButton(*this, L"ESC:", "dlg/radiocomm/target/dontcall", L"Do not call anyone.");
    // Has to follow the last pair and the cancel button, because it ends in MakeRows, which gives
    // both their keys.
    ResetVariableTextButton();
    Fit();
    SetBackgroundAlpha(0.5);
}

// Wingman pairs are appended in button order, and ResetVariableTextButton relies on that: its
// count of wingman pairs is also the number of the button.
void WzGuiRadioCommTargetDialog::AppendPair(int key, WzGuiButton *button, const Callable &callable)
{
    KeyButtonCallablePair pair;
    pair.key = key;
    pair.button = button;
    pair.callable = callable;
    keyButtonCallable.AppendItem(pair);
}

// A wingman that still exists gets its button's digit and its name (or "Wingman #n", n
// counted over all wingmen) with its type; a button past the last wingman reads "..." and
// takes no key.
void WzGuiRadioCommTargetDialog::ResetVariableTextButton(void)
{
    long j = 0;
    bool changed = false;
    for (KeyButtonCallablePair &pair : keyButtonCallable) {
        if (pair.callable.type != Callable::TYPE_WINGMAN) {
            continue;
        }
        // The position in the whole wingman list, while j is the place on the page. With showTop 5
        // and j 1 the index is 6: an airplane without a name reads "2...Wingman #7" followed by
        // its type, and answers to the key 2.
        const long long index = showTop + j;
        const WzAirplane *air = (sim != nullptr && 0 <= index && index < numChoice) ? sim->FindAirplane((unsigned int)wingman[(long)index].key) : nullptr;
        KxString label("...");
        // Also the case for a wingman that has gone since the menu was made. The missing key marks
        // the pair for MakeRows to skip; the wingman list is left alone, so another page can fill
        // the pair again.
        if (air == nullptr) {
            pair.callable.key = WzRadioCommCallable::noKey;
            pair.key = 0;
        } else {
            const char *type = air->Prop().GetIdentifier();
            if (air->GetName()[0] == 0) {
                label.Printf("%ld...%s #%lld[%s]", j + 1, WzTextOf("common/wingman", "Wingman").Txt(), index + 1, type);
            } else {
                label.Printf("%ld...%s[%s]", j + 1, air->GetName(), type);
            }
            pair.callable.key = (int)air->SearchKey();
            pair.key = WZKEY_1 + (int)j;
        }
        // UpdateText stands first so that each button gets its text, even after an earlier one has
        // changed. Fit then runs only if some text is different.
        changed = UpdateText(j, label.Txt()) == KXTRUE || changed;
        ++j;
    }
    if (changed) {
        Fit();
    }
    // Rows carry their own copy of the party, so without a rebuild the keys would go on calling
    // the wingmen of the previous page.
    MakeRows();
}

// A key or a click closes the menu before it opens what follows for the party (the menu may
// be rebuilt by that); a button past the last wingman has no row and does nothing. The page
// keys act also without page buttons.
void WzGuiRadioCommTargetDialog::MakeRows(void)
{
    rows.Clear();
    rows.Add({WZKEY_N, WZKEY_PAGEUP, WZKEY_RIGHT}, NextPageButton(), [this] {
        NextPage();
        ResetVariableTextButton();
    });
    rows.Add({WZKEY_P, WZKEY_PAGEDOWN, WZKEY_LEFT}, PrevPageButton(), [this] {
        PrevPage();
        ResetVariableTextButton();
    });
    rows.Add({WZKEY_ESC, WZKEY_BS, WZKEY_ENTER}, cancelButton, [this] { Close(); });
    for (const KeyButtonCallablePair &pair : keyButtonCallable) {
        if (pair.callable.type == Callable::TYPE_WINGMAN && pair.callable.key == WzRadioCommCallable::noKey) {
            continue;
        }
        // Copied and captured by value, because the pair it comes from is overwritten when the
        // page changes.
        const Callable callable = pair.callable;
        rows.Add({pair.key}, pair.button, [this, callable] {
            Close();
            CallableSelected(callable);
        });
    }
}

void WzGuiRadioCommTargetDialog::Close(void)
{
    WzCloseInFlightMenu(sim);
}

void WzGuiRadioCommTargetDialog::CallableSelected(const Callable &callable)
{
    if (sim == nullptr) {
        return;
    }
    switch (callable.type) {
    case Callable::TYPE_WINGMAN: {
        WzAirplane *air = sim->FindAirplane((unsigned int)callable.key);
        // A wingman that disappeared after its button was labelled opens no menu.
        if (air != nullptr) {
            sim->GetInFlightMenus().SetUpRadioCommCommandDialog(1, &air);
        }
        break;
    }
    case Callable::TYPE_ALLWINGMEN: {
        KxArray<WzAirplane *, 16> receivers;
        // Goes through the whole wingman list, not just the page shown, and leaves out those that
        // no longer exist.
        for (const Callable &c : wingman) {
            WzAirplane *air = sim->FindAirplane((unsigned int)c.key);
            if (air != nullptr && receivers.AppendItem(air) != KXOK) {
                break;  // the container has reported it
            }
        }
        sim->GetInFlightMenus().SetUpRadioCommCommandDialog((int)receivers.GetN(), receivers.GetArray());
        break;
    }
    case Callable::TYPE_FORMATION:
        sim->GetInFlightMenus().SetUpRadioCommToFormationDialog();
        break;
    case Callable::TYPE_GUNNER:
        sim->GetInFlightMenus().SetUpGunnerSubMenu();
        break;
    // The key of the truck is not handed on; the truck menu looks for one itself in
    // CacheCallableFuelTruck.
    case Callable::TYPE_FUELTRUCK:
        sim->GetInFlightMenus().SetUpCallFuelTruckDialog();
        break;
    case Callable::TYPE_ATC:
        sim->GetInFlightMenus().SetUpAtcRequestDialog();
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
    rows.Clear();
    rows.Add({WZKEY_1}, callButton, [this] { Call(); });
    rows.Add({WZKEY_2}, dismissButton, [this] { Dismiss(); });
    // Cancel also answers to 0, though its label names only ESC.
    rows.Add({WZKEY_0, WZKEY_ESC}, cancelButton, [this] { Close(); });
    Fit();
    SetBackgroundAlpha(0.5);
}

void WzGuiRadioCommFuelTruckDialog::CacheCallableFuelTruck(void)
{
    const WzAirplane *air = sim != nullptr ? sim->GetPlayerAirplane() : nullptr;
    // Without an airplane on the ground there is no truck to talk to, and one chosen earlier is
    // forgotten.
    if (air == nullptr || air->Prop().IsOnGround() != KXTRUE) {
        fuelTruckKey = WzRadioCommCallable::noKey;
        return;
    }
    // Keeps Call and Dismiss on one truck while the menu is open, even if another comes nearer. As
    // long as none was found the key stays unset, and the next call searches again.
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
    // The truck is looked up by key at this moment, so one that vanished after it was chosen ends
    // in the lost message. The same message covers a missing player.
    if (truck == nullptr || player == nullptr) {
        if (sim != nullptr) {
            sim->GetMessages().AddTimedMessage("Lost communication with the fuel truck.");
        }
    } else if (truck->IsAutoDrivingTo(player) == KXTRUE) {
        // A truck already under way gets no second order, just an answer.
        sim->GetMessages().AddTimedMessage("Fuel Truck: I'm on the way.");
    } else {
        WzCallSupplyTruck(sim->GetLookup(), *truck, player);  // to the player, then, once the player left, back home
        sim->GetMessages().AddTimedMessage("Fuel Truck: I'll be right with you.");
    }
    Close();
}

void WzGuiRadioCommFuelTruckDialog::Dismiss(void)
{
    const WzGround *truck = sim != nullptr ? sim->FindGround((unsigned int)fuelTruckKey) : nullptr;
    WzExistence *player = sim != nullptr ? sim->GetPlayerObject() : nullptr;
    if (truck == nullptr || player == nullptr) {
        if (sim != nullptr) {
            sim->GetMessages().AddTimedMessage("Lost communication with the fuel truck.");
        }
        Close();
        return;
    }
    // The truck found above only proves that there is still contact. This call is given the player
    // and not that truck, so it is not bound to the one chosen before; a result of 0 is reported
    // to the user.
    if (WzSendServingSupplyTrucksHome(sim->GetLookup(), *player) == 0) {
        sim->GetMessages().AddTimedMessage("No fuel truck to dismiss.");
    }
    Close();
}

void WzGuiRadioCommFuelTruckDialog::Close(void)
{
    // If the key stayed, CacheCallableFuelTruck would return early at the next opening and keep
    // the old truck, wherever it is by then.
    fuelTruckKey = WzRadioCommCallable::noKey;
    WzCloseInFlightMenu(sim);
}
