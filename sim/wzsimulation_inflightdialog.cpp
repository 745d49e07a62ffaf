// The in-flight dialogs of standing still, re-supply, vehicle change and chat: which one is
// current, and what they ask of the flight. Refusals are timed messages.

#include <algorithm>
#include <cstdio>

#include "base/kxtolerance.h"
#include "gui/wzguidialog.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "sim/wzflightreplay.h"
#include "sim/wzguiinflightdialog.h"
#include "sim/wzsimulation.h"

#include "app/wznetlaunchsink.h"
#include "sim/wzworld.h"

namespace {

const double dialogTransitionStart = 0.5;  // s of the clock before the stationary dialog may open
const double stationaryThrottle = 0.1;     // the stationary dialog wants the throttle below this

KXBOOL DialogKeyHeld(int key)
{
    return WzGetKeyState(key) == 1 ? KXTRUE : KXFALSE;
}

// Every pending key to dlg, with the states of the shift, control and alt keys.
void KeysToDialog(WzGuiDialog &dlg)
{
    for (int key = WzInkey(); key != 0; key = WzInkey()) {
        dlg.KeyIn(key, DialogKeyHeld(WZKEY_SHIFT), DialogKeyHeld(WZKEY_CTRL), DialogKeyHeld(WZKEY_ALT));
    }
}

}  // namespace

void WzSimulation::SimInFlightDialogTransition(void)
{
    if (currentTime < dialogTransitionStart) {
        return;
    }
    if (GetCurrentInFlightDialog() != nullptr) {
        GetCurrentInFlightDialog()->UpdateDialog();
    }
    WzGuiInFlightDialog *const current = GetCurrentInFlightDialog();
    WzGuiInFlightDialog *const stationary = stationaryDialog != nullptr ? &stationaryDialog->GetInFlightDialog() : nullptr;
    if (current != nullptr && current != stationary) {
        return;  // other dialogs are never replaced by themselves
    }

    WzGuiInFlightDialog *wanted = current;
    const WzAirplane *air = localUser->GetAircraft();
    const WzGround *gnd = localUser->GetGround();
    const KXBOOL throttleDown = userInput.ctlThrottle < stationaryThrottle ? KXTRUE : KXFALSE;
    if (air != nullptr) {
        wanted = (air->Prop().GetFlightState() == WZGROUNDSTATIC && throttleDown == KXTRUE) ? stationary : nullptr;
    }
    if (gnd != nullptr) {
        wanted = (gnd->Prop().GetVelocity() < KxTolerance && throttleDown == KXTRUE) ? stationary : nullptr;
    }
    if (replay->IsReplaying() == KXTRUE) {
        wanted = nullptr;  // a replayed vehicle is only watched: nothing to end, supply or leave
    }
    if (wanted == current) {
        return;
    }
    KXBOOL fuel, ammo;
    const KXBOOL supply = (air != nullptr && FindNearbySupplyTruck(fuel, ammo, *air) != nullptr) ? KXTRUE : KXFALSE;
    KxArray<WzExistence *> vehicle;
    const WzExistence *player = GetPlayerObject();
    const KXBOOL change = (player != nullptr && FindNearbyBoardableVehicle(vehicle, *player) == KXTRUE) ? KXTRUE : KXFALSE;
    if (stationaryDialog != nullptr) {
        stationaryDialog->SetUp(supply, change);
    }
    if (wanted == nullptr) {
        CloseInFlightDialog();
    } else {
        SetCurrentInFlightDialog(wanted);
    }
}

void WzSimulation::OpenLoadingDialog(KXBOOL fuel, KXBOOL ammo, const WzAirplane &air)
{
    if (loadingDialog == nullptr) {
        return;
    }
    WzLoadingDialog &dlg = *loadingDialog;
    dlg.DisableSelectListBox();
    dlg.DisableCategoryButton();
    dlg.SetDefault(air.Prop().GetIdentifier());
    const auto allowed = [this](unsigned int bit) { return (allowedWeaponType & bit) != 0 ? 1 : 0; };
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
        dlg.SetWeaponLimit(0, 0, 0, 0);
    }
    dlg.SetOrdinanceByAirplaneProp(air.Prop());
    dlg.FocusOkButton();
    SetCurrentInFlightDialog(&dlg.GetInFlightDialog());
}

// A command to the airplane's property, recorded so that a replay and the saved flight
// repeat it.
void WzSimulation::SendRecordedAirCommand(WzAirplane &air, const char *cmd)
{
    air.Prop().SendCommand(cmd);
    WzSimulationEvent e;
    e.eventType = WZSIMEVENT_AIRCMD;
    e.objKey = air.SearchKey();
    e.str.Set(cmd);
    AddEvent(e);
}

void WzSimulation::SimProcessLoadingDialog(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my)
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
        dlg.CaptureSelection();
        WzAirplane *air = localUser->GetAircraft();
        KXBOOL fuel = KXFALSE, ammo = KXFALSE;
        if (air != nullptr && FindNearbySupplyTruck(fuel, ammo, *air) != nullptr) {
            ResupplyAirplane(*air, fuel, ammo);
        }
        CloseInFlightDialog();
    } else if (dlg.IsCancelButton(clicked) == KXTRUE) {
        CloseInFlightDialog();
    }
}

// What the supply vehicle near air gives, as the loading dialog chose it: the weapons (guns,
// turrets and flares full), else the smoke oil; the fuel; a full repair.
void WzSimulation::ResupplyAirplane(WzAirplane &air, KXBOOL fuel, KXBOOL ammo)
{
    const WzLoadingDialog &dlg = *loadingDialog;
    char cmd[256];
    if (ammo == KXTRUE) {
        KxArray<int, 64> config(dlg.GetSelectedWeaponConfig());
        if ((allowedWeaponType & 1) != 0) {
            config.AppendItem(0);
            config.AppendItem(air.Prop().GetMaxGunRounds());
            for (int i = 0; i < air.Prop().GetNumTurret(); ++i) {
                std::snprintf(cmd, sizeof(cmd), "TURRETAM %d %d", i, air.Prop().GetTurretProperty(i).maxNumBullet);
                SendRecordedAirCommand(air, cmd);
            }
        }
        config.AppendItem(200);
        config.AppendItem(air.Prop().GetMaxNumFlare());
        air.Prop().ApplyWeaponConfig(config.GetN(), config.GetArray());
        WzSimulationEvent e;
        e.eventType = WZSIMEVENT_WPNCFG;
        e.objKey = air.SearchKey();
        e.weaponCfg.Set(config.GetN(), config.GetArray());
        AddEvent(e);
        SendLoadingToPeers(air, config);
    } else if (dlg.SmokeLoaded() == KXTRUE) {
        SendRecordedAirCommand(air, "SMOKEOIL 100.0kg");
    }
    if (fuel == KXTRUE) {
        // The chooser's percentage is outside input to the property: held to what a tank holds.
        std::snprintf(cmd, sizeof(cmd), "INITFUEL %d%%", std::clamp(dlg.GetSelectedFuel(), 0, 100));
        SendRecordedAirCommand(air, cmd);
    }
    const WzAirplaneTemplate *type = world != nullptr ? world->GetAirplaneTemplate(air.Prop().GetIdentifier()) : nullptr;
    const WzAirplaneProperty *typeProp = type != nullptr ? type->GetProperty() : nullptr;
    if (typeProp != nullptr) {
        std::snprintf(cmd, sizeof(cmd), "STRENGTH %d", typeProp->GetDamageTolerance());
        SendRecordedAirCommand(air, cmd);
    }
}

// The peers see a new loading only when told: the airplane's own machine tells them, the
// server every user, a client the server (which passes it on). A refused packet ends the
// connection there, which the network mode reports.
void WzSimulation::SendLoadingToPeers(const WzAirplane &air, const KxArray<int, 64> &config)
{
    WzNetLaunchSink *const peer = netServer != nullptr ? netServer : netClient;
    if (air.netType == 0 && peer != nullptr) {
        peer->SendWeaponConfig((int)air.SearchKey(), config.GetN(), config.GetArray());
    }
}

void WzSimulation::SimOpenSupplyDialog(void)
{
    const WzAirplane *air = localUser->GetAircraft();
    if (air == nullptr || air->isPlayingRecord == KXTRUE) {
        return;
    }
    if (air->Prop().GetFlightState() != WZGROUNDSTATIC) {
        AddTimedMessage("## YOU NEED TO BE AT COMPLETE STOP FOR RE-FUELING ##");
        return;
    }
    KXBOOL fuel, ammo;
    if (FindNearbySupplyTruck(fuel, ammo, *air) != nullptr) {
        OpenLoadingDialog(fuel, ammo, *air);
    } else {
        AddTimedMessage("## YOU NEED TO BE CLOSE TO THE FUEL/SUPPLY VEHICLE ##");
    }
}

KXBOOL WzSimulation::OpenVehicleChangeDialog(void)
{
    const WzExistence *obj = localUser->GetAircraft();
    if (obj == nullptr) {
        obj = localUser->GetGround();
    }
    if (obj == nullptr) {
        return KXFALSE;
    }
    KxArray<WzExistence *> vehicle;
    const KXBOOL found = FindNearbyBoardableVehicle(vehicle, *obj);
    if (found == KXTRUE && vehicleChangeDialog != nullptr) {
        vehicleChangeDialog->SetUp(vehicle.GetN(), vehicle.GetArray());
        SetCurrentInFlightDialog(&vehicleChangeDialog->GetInFlightDialog());
    }
    return found;
}

void WzSimulation::CloseInFlightDialog(void)
{
    SetCurrentInFlightDialog(nullptr);
    WzDisableIME();
}

void WzSimulation::ClearUserInterface(void)
{
    replay->SetReplayDialogActive(KXFALSE);
    CloseInFlightDialog();
}

void WzSimulation::CloseVehicleChangeDialog(void)
{
    CloseInFlightDialog();
}

KXBOOL WzSimulation::PlayerChangeVehicleIfPossible(unsigned int searchKey)
{
    WzExistence *player = GetPlayerObject();
    if (player != nullptr && IsPlayingRecord(player) == KXTRUE) {
        AddTimedMessage("Cannot change vehicle from the recorded vehilce.");
        return KXFALSE;
    }
    KxArray<WzExistence *> vehicle;
    WzExistence *chosen = nullptr;
    if (player != nullptr && FindNearbyBoardableVehicle(vehicle, *player) == KXTRUE) {
        for (WzExistence *v : vehicle) {
            if (v->SearchKey() == searchKey) {
                chosen = v;
                break;
            }
        }
    }
    if (chosen == nullptr) {
        AddTimedMessage("The vehilce is no longer nearby.");
        return KXFALSE;
    }
    // The server simulates the other vehicles of a network flight: a client cannot take one over.
    if (netClient != nullptr) {
        AddTimedMessage("Change-of-vehilce not supported in the network environment, yet.");
        return KXFALSE;
    }
    return SetPlayerObject(chosen, KXTRUE);
}

void WzSimulation::OpenChatDialog(void)
{
    if (chatDialog == nullptr) {
        return;
    }
    WzGuiInFlightDialog &dlg = chatDialog->GetInFlightDialog();
    SetCurrentInFlightDialog(&dlg);
    int width = 0, height = 0;
    WzGetWindowSize(width, height);
    dlg.Move(0, height - dlg.GetHeight());
    chatDialog->FocusMessageBox();
}

void WzSimulation::CloseChatDialog(void)
{
    if (chatDialog != nullptr && GetCurrentInFlightDialog() == &chatDialog->GetInFlightDialog()) {
        CloseInFlightDialog();
    }
}

void WzSimulation::SimToggleChatDialog(void)
{
    if (chatDialog != nullptr && GetCurrentInFlightDialog() == &chatDialog->GetInFlightDialog()) {
        CloseChatDialog();
    } else {
        OpenChatDialog();
    }
    // The key that opened the chat is not typed into it.
    do {
        WzPollDevice();
    } while (WzInkeyChar() != 0);
    do {
        WzPollDevice();
    } while (WzInkey() != 0);
}

void WzSimulation::SimProcessChatMode(WzGuiInFlightDialog &chat)
{
    for (int key = WzInkey(); key != 0; key = WzInkey()) {
        chat.KeyIn(key, DialogKeyHeld(WZKEY_SHIFT), DialogKeyHeld(WZKEY_CTRL), DialogKeyHeld(WZKEY_ALT));
        if (ctlAssign.TranslateKeyStroke(key) == WZBUTTONFUNCTION_INFLTMESSAGE) {
            CloseInFlightDialog();
        }
    }
    for (int ch = WzInkeyChar(); ch != 0; ch = WzInkeyChar()) {
        chat.CharIn(ch);
    }
}

// Without a network the line is the player's own note; the network server and client put
// their user's name before it.
void WzSimulation::SendNetChatMessage(const char *text)
{
    if (text == nullptr || text[0] == 0) {
        return;
    }
    if (netServer != nullptr) {
        netServer->SendChatMessage(text);
    } else if (netClient != nullptr) {
        netClient->SendChatMessage(text);
    } else {
        AddTimedMessage(text);
    }
}

void WzSimulation::SetUpGunnerSubMenu(void)
{
    const WzAirplane *air = localUser->GetAircraft();
    if (air != nullptr && air->Prop().GetHasGunnerControlledTurret() == KXTRUE) {
        SimOpenSubMenu(WZSUBMENU_GUNNERORDER);
    }
}
