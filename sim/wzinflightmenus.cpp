// The in-flight menus' lifetime, and the dialogs of standing still, re-supply, vehicle change
// and chat: which one is current, and what they ask of the flight. Refusals are timed
// messages.

#include "sim/wzflightevents.h"
#include "sim/wzflightfieldservices.h"
#include "sim/wzflightmessages.h"
#include "sim/wzinflightmenus.h"

#include <algorithm>
#include <cstdio>

#include "app/wznetlaunchsink.h"
#include "base/kxtolerance.h"
#include "gui/wzguidialog.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "platform/wztypedinput.h"
#include "sim/wzatcdialogs.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightreplay.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzguiinflightdialog.h"
#include "sim/wzloadingdialog.h"
#include "sim/wzradiocommcommanddialog.h"
#include "sim/wzradiocommdialogs.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzsimulation.h"
#include "sim/wzstationarydialogs.h"
#include "sim/wzworld.h"

namespace {

// The test is strict: at 0.4 s SimInFlightDialogTransition does nothing at all, at 0.5 s it goes
// on.
const double dialogTransitionStart = 0.5;  // s of the clock before the stationary dialog may open
// A throttle of 0.05 lets the dialog open; exactly 0.1 does not.
const double stationaryThrottle = 0.1;     // the stationary dialog wants the throttle below this

// Only the state 1 counts as held; any other value is taken as up.
KXBOOL DialogKeyHeld(int key)
{
    return WzGetKeyState(key) == 1 ? KXTRUE : KXFALSE;
}

// Every pending key to dlg, with the states of the shift, control and alt keys.
void KeysToDialog(WzGuiDialog &dlg)
{
    // WzInkey gives 0 when no key waits, which ends the loop. The shift, control and alt states
    // are read at delivery, not at the moment the key was pressed.
    for (int key = WzInkey(); key != 0; key = WzInkey()) {
        dlg.KeyIn(key, DialogKeyHeld(WZKEY_SHIFT), DialogKeyHeld(WZKEY_CTRL), DialogKeyHeld(WZKEY_ALT));
    }
}

}  // namespace

// Makes the dialogs once, for the life of this object. The maker itself is needed only here and
// goes at the end of the constructor. Without a registered maker the dialog pointers stay null,
// which is why the methods below test them before use.
WzInFlightMenus::WzInFlightMenus(WzSimulation &sim) : sim(sim)
{
    const std::unique_ptr<WzInFlightDialogMaker> dialogMaker(WzInFlightDialogMaker::maker.Make());
    if (dialogMaker == nullptr) {
        return;
    }
    loadingDialog.reset(dialogMaker->MakeLoadingDialog(sim.GetWorldPtr()));
    // The enum value is also the index into autoPilotDialog, so the array's order is that of
    // AUTOPILOTMENU.
    for (int kind = 0; kind < WzInFlightDialogMaker::NUM_AUTOPILOTMENU; ++kind) {
        autoPilotDialog[kind].reset(dialogMaker->MakeAutoPilotDialog(&sim, (WzInFlightDialogMaker::AUTOPILOTMENU)kind));
    }
    radioCommCommandDialog.reset(dialogMaker->MakeRadioCommCommandDialog(&sim));
    radioCommToFormationDialog.reset(dialogMaker->MakeRadioCommToFormationDialog(&sim));
    stationaryDialog.reset(dialogMaker->MakeStationaryDialog(&sim));
    vehicleChangeDialog.reset(dialogMaker->MakeVehicleChangeDialog(&sim));
    chatDialog.reset(dialogMaker->MakeChatDialog(&sim));
    radioCommTargetDialog.reset(dialogMaker->MakeRadioCommTargetDialog());
    radioCommFuelTruckDialog.reset(dialogMaker->MakeRadioCommFuelTruckDialog(&sim));
    atcRequestDialog.reset(dialogMaker->MakeAtcRequestDialog());
    selectApproachDialog.reset(dialogMaker->MakeSelectApproachDialog(&sim));
}

// Defined here, where the includes make the dialog classes complete, as owning pointers need in
// order to delete them.
WzInFlightMenus::~WzInFlightMenus() = default;

// The simulation knows only the base dialog, so the test compares its address with that of the
// loading dialog's in-flight part. A loading dialog that was never made is never current.
KXBOOL WzInFlightMenus::LoadingDialogIsCurrent(void) const
{
    const WzGuiInFlightDialog *current = sim.GetCurrentInFlightDialog();
    return (current != nullptr && loadingDialog != nullptr && current == &loadingDialog->GetInFlightDialog()) ? KXTRUE : KXFALSE;
}

KXBOOL WzInFlightMenus::ChatDialogIsCurrent(void) const
{
    const WzGuiInFlightDialog *current = sim.GetCurrentInFlightDialog();
    return (current != nullptr && chatDialog != nullptr && current == &chatDialog->GetInFlightDialog()) ? KXTRUE : KXFALSE;
}

// Run once a simulation step: refreshes the current dialog, then opens, updates or closes the
// stationary dialog to suit the player's vehicle. It works out the dialog that is wanted and
// compares it with the current one, so that SetUp runs on a change only and an open dialog just
// has its choices updated.
void WzInFlightMenus::SimInFlightDialogTransition(void)
{
    if (sim.CurrentTime() < dialogTransitionStart) {
        return;
    }
    // Done before the return below, so that dialogs other than the stationary one are refreshed
    // too.
    if (sim.GetCurrentInFlightDialog() != nullptr) {
        sim.GetCurrentInFlightDialog()->UpdateDialog();
        sim.GetCurrentInFlightDialog()->FollowWindowSize();
    }
    WzGuiInFlightDialog *const current = sim.GetCurrentInFlightDialog();
    WzGuiInFlightDialog *const stationary = stationaryDialog != nullptr ? &stationaryDialog->GetInFlightDialog() : nullptr;
    if (current != nullptr && current != stationary) {
        return;  // other dialogs are never replaced by themselves
    }

    // Starting from the current dialog means that nothing changes while the player has neither an
    // aircraft nor a ground vehicle.
    WzGuiInFlightDialog *wanted = current;
    const WzAirplane *air = sim.GetLocalUser().GetAircraft();
    const WzGround *gnd = sim.GetLocalUser().GetGround();
    const KXBOOL throttleDown = sim.GetUserInput().ctlThrottle < stationaryThrottle ? KXTRUE : KXFALSE;
    if (air != nullptr) {
        // An airplane must be in the state WZGROUNDSTATIC with the throttle down; as soon as
        // either fails, null is wanted and an open dialog closes.
        wanted = (air->Prop().GetFlightState() == WZGROUNDSTATIC && throttleDown == KXTRUE) ? stationary : nullptr;
    }
    if (gnd != nullptr) {
        // A ground vehicle has its speed tested against KxTolerance instead of a flight state.
        wanted = (gnd->Prop().GetVelocity() < KxTolerance && throttleDown == KXTRUE) ? stationary : nullptr;
    }
    if (sim.GetReplay().IsReplaying() == KXTRUE) {
        wanted = nullptr;  // a replayed vehicle is only watched: nothing to end, supply or leave
    }
    // Leaves before the searches for nearby vehicles, which are needed only when the dialog is or
    // will be open.
    if (wanted == nullptr && current == nullptr) {
        return;
    }
    KXBOOL supply, change;
    FindStationaryChoices(supply, change);
    // Both are non-null here, since the case of two nulls has returned, and equal to the
    // stationary dialog, so stationaryDialog exists.
    if (wanted == current) {  // the stationary dialog stays, and what is near may have come or gone
        stationaryDialog->SetChoicesAvailable(supply, change);
        return;
    }
    if (stationaryDialog != nullptr) {
        stationaryDialog->SetUp(supply, change);
    }
    if (wanted == nullptr) {
        CloseInFlightDialog();
    } else {
        sim.SetCurrentInFlightDialog(wanted);
    }
}

// Writes both results on every path. Supply is offered to an airplane only, while a change of
// vehicle is offered to whatever object the player has. What the truck carries and which vehicles
// were found are dropped here; the methods that act on a choice search again.
void WzInFlightMenus::FindStationaryChoices(KXBOOL &supply, KXBOOL &change) const
{
    const WzAirplane *air = sim.GetLocalUser().GetAircraft();
    KXBOOL fuel, ammo;
    supply = (air != nullptr && sim.GetFieldServices().FindNearbySupplyTruck(fuel, ammo, *air) != nullptr) ? KXTRUE : KXFALSE;
    KxArray<WzExistence *> vehicle;
    const WzExistence *player = sim.GetPlayerObject();
    change = (player != nullptr && sim.GetFieldServices().FindNearbyBoardableVehicle(vehicle, *player) == KXTRUE) ? KXTRUE : KXFALSE;
}

// Prepares the chooser for air and makes it current. Fuel and ammo tell what the supply vehicle
// near the airplane offers, and the buttons for the rest are disabled. Nothing is loaded until
// SimProcessLoadingDialog sees the OK button.
void WzInFlightMenus::OpenLoadingDialog(KXBOOL fuel, KXBOOL ammo, const WzAirplane &air)
{
    if (loadingDialog == nullptr) {
        return;
    }
    WzLoadingDialog &dlg = *loadingDialog;
    dlg.DisableSelectListBox();
    dlg.DisableCategoryButton();
    dlg.SetDefault(air.Prop().GetIdentifier());
    // Turns one bit of the flight's allowed weapon mask into a limit of 1 or 0. A mask of 12 holds
    // the bits 4 and 8, so the call below passes 1, 1, 0, 0.
    const auto allowed = [this](unsigned int bit) { return (sim.GetFlightEnvironment().GetAllowedWeaponType() & bit) != 0 ? 1 : 0; };
    dlg.SetWeaponLimit(allowed(4), allowed(8), allowed(16), allowed(2));
    if (fuel == KXTRUE) {
        dlg.EnableFuelButton();
    } else {
        dlg.DisableFuelButton();
    }
    if (ammo == KXTRUE) {
        dlg.EnableAamButton();
        dlg.EnableAgmButton();
        dlg.EnableBombButton();
        dlg.EnableRocketButton();
    } else {
        dlg.DisableAamButton();
        dlg.DisableAgmButton();
        dlg.DisableBombButton();
        dlg.DisableRocketButton();
        // Replaces the limits set from the flight's mask: without ammunition no weapon may be
        // chosen, whatever the flight allows.
        dlg.SetWeaponLimit(0, 0, 0, 0);
    }
    dlg.SetOrdinanceByAirplaneProp(air.Prop());
    dlg.FocusOkButton();
    sim.SetCurrentInFlightDialog(&dlg.GetInFlightDialog());
}

// Feeds the mouse and the pending keys to the chooser, then acts on the item clicked. Input has to
// go in first, since the click is read from the dialog afterwards. OK and Cancel both close it;
// only OK supplies the airplane.
void WzInFlightMenus::SimProcessLoadingDialog(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my)
{
    if (loadingDialog == nullptr) {
        return;
    }
    WzLoadingDialog &dlg = *loadingDialog;
    WzGuiDialog &gui = dlg.GetInFlightDialog();
    gui.SetMouseState(lb, mb, rb, mx, my);
    KeysToDialog(gui);

    const WzGuiDialogItem *clicked = gui.GetClickedItem();
    if (dlg.IsOkButton(clicked) == KXTRUE) {
        // Taken before ResupplyAirplane, which reads the selection from the dialog.
        dlg.CaptureSelection();
        WzAirplane *air = sim.GetLocalUser().GetAircraft();
        KXBOOL fuel = KXFALSE, ammo = KXFALSE;
        // The search is made again because the airplane or the supply vehicle may have changed
        // since the dialog opened. Fuel and ammo come from this search, not from the opening; with
        // no vehicle found the dialog closes and nothing is given.
        if (air != nullptr && sim.GetFieldServices().FindNearbySupplyTruck(fuel, ammo, *air) != nullptr) {
            ResupplyAirplane(*air, fuel, ammo);
        }
        CloseInFlightDialog();
    } else if (dlg.IsCancelButton(clicked) == KXTRUE) {
        CloseInFlightDialog();
    }
}

// What the supply vehicle near air gives, as the loading dialog chose it: the weapons (guns,
// turrets and flares full), else the smoke oil; the fuel; a full repair.
void WzInFlightMenus::ResupplyAirplane(WzAirplane &air, KXBOOL fuel, KXBOOL ammo)
{
    const WzLoadingDialog &dlg = *loadingDialog;
    char cmd[256];
    if (ammo == KXTRUE) {
        // Starts with the dialog's choice and has pairs of numbers appended. A choice of 4 numbers
        // grows to 8 with guns allowed (one pair for the guns, one for the flares) and to 6
        // without.
        KxArray<int, 64> config(dlg.GetSelectedWeaponConfig());
        // Bit 1 of the mask governs the guns and the turrets together; the flares below are added
        // regardless of it.
        if ((sim.GetFlightEnvironment().GetAllowedWeaponType() & 1) != 0) {
            config.AppendItem(0);
            config.AppendItem(air.Prop().GetMaxGunRounds());
            for (int i = 0; i < air.Prop().GetNumTurret(); ++i) {
                std::snprintf(cmd, sizeof(cmd), "TURRETAM %d %d", i, air.Prop().GetTurretProperty(i).maxNumBullet);
                sim.GetEvents().SendRecordedAirCommand(air, cmd);
            }
        }
        config.AppendItem(200);
        config.AppendItem(air.Prop().GetMaxNumFlare());
        // The same list goes to the airplane, to the recorded event and to the peers, so it must
        // be complete before this line; a pair appended later would reach only some of them.
        air.Prop().ApplyWeaponConfig(config.GetN(), config.GetArray());
        WzSimulationEvent e;
        e.eventType = WZSIMEVENT_WPNCFG;
        e.objKey = air.SearchKey();
        e.weaponCfg.Set(config.GetN(), config.GetArray());
        sim.GetEvents().AddEvent(e);
        SendLoadingToPeers(air, config);
    } else if (dlg.SmokeLoaded() == KXTRUE) {
        sim.GetEvents().SendRecordedAirCommand(air, "SMOKEOIL 100.0kg");
    }
    // Independent of the ammunition: one visit can give both, either or just the repair.
    if (fuel == KXTRUE) {
        // The chooser's percentage is outside input to the property: held to what a tank holds.
        std::snprintf(cmd, sizeof(cmd), "INITFUEL %d%%", std::clamp(dlg.GetSelectedFuel(), 0, 100));
        sim.GetEvents().SendRecordedAirCommand(air, cmd);
    }
    // The repair value is read from the airplane's type in the world, not from the flying
    // airplane. Without a world, a known type or its property no repair command is sent.
    const WzAirplaneTemplate *type = sim.GetWorldPtr() != nullptr ? sim.GetWorldPtr()->GetAirplaneTemplate(air.Prop().GetIdentifier()) : nullptr;
    const WzAirplaneProperty *typeProp = type != nullptr ? type->GetProperty() : nullptr;
    if (typeProp != nullptr) {
        std::snprintf(cmd, sizeof(cmd), "STRENGTH %d", typeProp->GetDamageTolerance());
        sim.GetEvents().SendRecordedAirCommand(air, cmd);
    }
}

// The peers see a new loading only when told: the airplane's own machine tells them, the
// server every user, a client the server (which passes it on). A refused packet ends the
// connection there, which the network mode reports.
void WzInFlightMenus::SendLoadingToPeers(const WzAirplane &air, const KxArray<int, 64> &config)
{
    WzNetLaunchSink *const peer = sim.netServer != nullptr ? sim.netServer : sim.netClient;
    // An airplane with another netType is not announced from here, and without a network there is
    // no peer to tell.
    if (air.netType == 0 && peer != nullptr) {
        peer->SendWeaponConfig((int)air.SearchKey(), config.GetN(), config.GetArray());
    }
}

// Opens the loading dialog for an airplane at a stop beside a supply vehicle. With no airplane, or
// one that plays a record, the request is dropped without a message; the other two refusals tell
// the player what to do.
void WzInFlightMenus::SimOpenSupplyDialog(void)
{
    const WzAirplane *air = sim.GetLocalUser().GetAircraft();
    if (air == nullptr || air->isPlayingRecord == KXTRUE) {
        return;
    }
    if (air->Prop().GetFlightState() != WZGROUNDSTATIC) {
        sim.GetMessages().AddTimedMessage("## YOU NEED TO BE AT COMPLETE STOP FOR RE-FUELING ##");
        return;
    }
    KXBOOL fuel, ammo;
    if (sim.GetFieldServices().FindNearbySupplyTruck(fuel, ammo, *air) != nullptr) {
        OpenLoadingDialog(fuel, ammo, *air);
    } else {
        sim.GetMessages().AddTimedMessage("## YOU NEED TO BE CLOSE TO THE FUEL/SUPPLY VEHICLE ##");
    }
}

// Offers the vehicles near the player's aircraft or, without one, near the player's ground
// vehicle. The result tells whether one was found, not whether a menu opened: it is KXTRUE even
// where the dialog was never made.
KXBOOL WzInFlightMenus::OpenVehicleChangeDialog(void)
{
    const WzExistence *obj = sim.GetLocalUser().GetAircraft();
    if (obj == nullptr) {
        obj = sim.GetLocalUser().GetGround();
    }
    if (obj == nullptr) {
        return KXFALSE;
    }
    KxArray<WzExistence *> vehicle;
    const KXBOOL found = sim.GetFieldServices().FindNearbyBoardableVehicle(vehicle, *obj);
    if (found == KXTRUE && vehicleChangeDialog != nullptr) {
        vehicleChangeDialog->SetUp(vehicle.GetN(), vehicle.GetArray());
        sim.SetCurrentInFlightDialog(&vehicleChangeDialog->GetInFlightDialog());
    }
    return found;
}

// Makes no dialog current but deletes none, so the same one can be opened again. The input method
// is switched off as well, so that it does not stay on for the flight's keys.
void WzInFlightMenus::CloseInFlightDialog(void)
{
    sim.SetCurrentInFlightDialog(nullptr);
    WzDisableIME();
}

void WzInFlightMenus::CloseVehicleChangeDialog(void)
{
    CloseInFlightDialog();
}

// Moves the player into the vehicle with that key. The choice may be older than the present
// situation, so the key is looked up in a fresh search instead of keeping a pointer. Each refusal
// gives a message and KXFALSE; otherwise the result is that of SetPlayerObject.
KXBOOL WzInFlightMenus::PlayerChangeVehicleIfPossible(unsigned int searchKey)
{
    WzExistence *player = sim.GetPlayerObject();
    if (player != nullptr && sim.GetLookup().IsPlayingRecord(player) == KXTRUE) {
        sim.GetMessages().AddTimedMessage("Cannot change vehicle from the recorded vehilce.");
        return KXFALSE;
    }
    KxArray<WzExistence *> vehicle;
    WzExistence *chosen = nullptr;
    if (player != nullptr && sim.GetFieldServices().FindNearbyBoardableVehicle(vehicle, *player) == KXTRUE) {
        for (WzExistence *v : vehicle) {
            if (v->SearchKey() == searchKey) {
                chosen = v;
                break;
            }
        }
    }
    // Also reached without a player object, since no search was made then.
    if (chosen == nullptr) {
        sim.GetMessages().AddTimedMessage("The vehilce is no longer nearby.");
        return KXFALSE;
    }
    // The server simulates the other vehicles of a network flight: a client cannot take one over.
    if (sim.netClient != nullptr) {
        sim.GetMessages().AddTimedMessage("Change-of-vehilce not supported in the network environment, yet.");
        return KXFALSE;
    }
    return sim.SetPlayerObject(chosen, KXTRUE);
}

// Placing the dialog records the window's size, so that FollowWindowSize can keep it in the corner
// later. The message box gets the focus so that typing can begin at once.
void WzInFlightMenus::OpenChatDialog(void)
{
    if (chatDialog == nullptr) {
        return;
    }
    WzGuiInFlightDialog &dlg = chatDialog->GetInFlightDialog();
    sim.SetCurrentInFlightDialog(&dlg);
    dlg.PlaceInWindow(WzGuiInFlightDialog::WINDOWPLACE_BOTTOMLEFT);
    chatDialog->FocusMessageBox();
}

// Leaves another current dialog alone; only the chat is closed here.
void WzInFlightMenus::CloseChatDialog(void)
{
    if (ChatDialogIsCurrent() == KXTRUE) {
        CloseInFlightDialog();
    }
}

// One key both opens and closes the chat. Afterwards the waiting characters and key codes are
// thrown away, whichever way it went.
void WzInFlightMenus::SimToggleChatDialog(void)
{
    if (ChatDialogIsCurrent() == KXTRUE) {
        CloseChatDialog();
    } else {
        OpenChatDialog();
    }
    // The key that opened the chat is not typed into it.
    do {
        WzPollDevice();
    } while (WzInkeyChar() != 0);
    // Key codes are read separately from characters and need a loop of their own. Each round polls
    // first, so that input not yet collected is dropped too.
    do {
        WzPollDevice();
    } while (WzInkey() != 0);
}

void WzInFlightMenus::SimProcessChatMode(WzGuiInFlightDialog &chat)
{
    // Keys and characters are handed over in the order they were typed, so that an editing key
    // acts between the right letters.
    WzTakeTypedInOrder(
        wzEveryWaitingKey,
        [&](int key) {
            chat.KeyIn(key, DialogKeyHeld(WZKEY_SHIFT), DialogKeyHeld(WZKEY_CTRL), DialogKeyHeld(WZKEY_ALT));
            // Looked up in the player's own key assignment, so the key that opens the chat also
            // closes it, even after a reassignment. The dialog has been given the key by then.
            if (sim.GetUserControl().GetControlAssignment().TranslateKeyStroke(key) == WZBUTTONFUNCTION_INFLTMESSAGE) {
                CloseInFlightDialog();
            }
        },
        [&](int ch) { chat.CharIn(ch); });
}

// Without a network the line is the player's own note; the network server and client put
// their user's name before it.
void WzInFlightMenus::SendNetChatMessage(const char *text)
{
    // A null or empty line is dropped, so pressing enter on an empty box sends nothing.
    if (text == nullptr || text[0] == 0) {
        return;
    }
    // The message goes one way only: through the server if there is one, else through the client,
    // else to the player's own screen.
    if (sim.netServer != nullptr) {
        sim.netServer->SendChatMessage(text);
    } else if (sim.netClient != nullptr) {
        sim.netClient->SendChatMessage(text);
    } else {
        sim.GetMessages().AddTimedMessage(text);
    }
}

// Opens the gunner's orders only for an airplane with a gunner-controlled turret; otherwise the
// request does nothing and gives no message.
void WzInFlightMenus::SetUpGunnerSubMenu(void)
{
    const WzAirplane *air = sim.GetLocalUser().GetAircraft();
    if (air != nullptr && air->Prop().GetHasGunnerControlledTurret() == KXTRUE) {
        sim.GetUserControl().SimOpenSubMenu(WZSUBMENU_GUNNERORDER);
    }
}
