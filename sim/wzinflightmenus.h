#ifndef WZ_SIM_WZINFLIGHTMENUS_H
#define WZ_SIM_WZINFLIGHTMENUS_H

#include <memory>

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxvec3.h"
#include "sim/wzinflightdialogmaker.h"

class WzAirplane;
class WzAirplaneProperty;
class WzAtcRequestDialog;
class WzChatDialog;
class WzGuiInFlightDialog;
class WzLoadingDialog;
class WzRadioCommCommandDialog;
class WzRadioCommFuelTruckDialog;
class WzRadioCommTargetDialog;
class WzSelectApproachDialog;
class WzSimulation;
class WzStationaryDialog;
class WzVehicleChangeDialog;

// The in-flight menus of one flight: the dialogs of standing still, re-supply, vehicle
// change and chat, the radio and air-traffic-control menus, the autopilot menus, and the
// radio orders to wingmen and the formations they fly, which those menus give. The flight
// owns one and gives it out (WzSimulation::GetInFlightMenus); the menus become the flight's
// current in-flight dialog (WzHasInFlightDialog) when they open.
//
// Every menu is made once, with the flight, through the registered WzInFlightDialogMaker;
// a flight made without it (a test of the lower folders) has none of them, and then none
// ever opens. Each menu picks an item by a key or a click through one row of a
// WzInFlightMenuRows table, so both run the same action. Refusals are timed messages.
// Main thread only.
//
// Files: wzinflightmenus.cpp (lifetime, standing still, re-supply, vehicle change, chat),
// wzinflightmenus_radiocomm.cpp (the radio and air-traffic-control menus),
// wzinflightmenus_radio.cpp (the radio orders and formations), wzinflightmenus_autopilot.cpp
// (the autopilot menus).
class WzInFlightMenus {
public:
    explicit WzInFlightMenus(WzSimulation &sim);  // every menu made for sim through the dialog maker; none without it
    ~WzInFlightMenus();
    WzInFlightMenus(const WzInFlightMenus &) = delete;
    WzInFlightMenus &operator=(const WzInFlightMenus &) = delete;

    // The dialogs of standing still, re-supply, vehicle change and chat, and the refuel and
    // rearm chooser; null without the dialog maker
    WzLoadingDialog *GetLoadingDialog(void) const { return loadingDialog.get(); }
    WzStationaryDialog *GetStationaryDialog(void) const { return stationaryDialog.get(); }
    WzVehicleChangeDialog *GetVehicleChangeDialog(void) const { return vehicleChangeDialog.get(); }
    WzChatDialog *GetChatDialog(void) const { return chatDialog.get(); }
    KXBOOL LoadingDialogIsCurrent(void) const;  // the chooser is the flight's current in-flight dialog
    KXBOOL ChatDialogIsCurrent(void) const;     // the chat dialog is
    // Once a step from 0.5 s on: the current dialog refreshed and kept to its window edge; the
    // stationary dialog shown while the player's airplane stands still (WZGROUNDSTATIC) or the
    // player's ground vehicle does not move, with the throttle below 0.1, and closed
    // otherwise; never in place of another dialog, never in a replay. While it is shown its
    // re-supply and vehicle-change choices follow what is near.
    void SimInFlightDialogTransition(void);
    // The refuel and rearm chooser for air, with the fuel button only for fuel and the weapon
    // buttons only for ammunition, showing the present loading, made current.
    void OpenLoadingDialog(KXBOOL fuel, KXBOOL ammo, const WzAirplane &air);
    // The chooser's input while it is current; OK re-supplies the player's airplane from the
    // supply vehicle still near it (nothing when it left) and records each change as an
    // event; OK and Cancel close it.
    void SimProcessLoadingDialog(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my);
    void SimOpenSupplyDialog(void);        // the re-supply button function: the chooser when stopped by a supply vehicle, else a message
    KXBOOL OpenVehicleChangeDialog(void);  // KXTRUE: vehicles near the player's vehicle, listed and shown
    void CloseInFlightDialog(void);        // no dialog current, and the input method off
    void CloseVehicleChangeDialog(void);   // no dialog current
    KXBOOL PlayerChangeVehicleIfPossible(unsigned int searchKey);  // KXTRUE: the player boards it; a network client never does
    void OpenChatDialog(void);                                     // current at the window's bottom left, typing into it
    void CloseChatDialog(void);                                    // when the chat dialog is current, no dialog current
    void SimToggleChatDialog(void);                                // the chat button function; the key that did it is not typed
    void SimProcessChatMode(WzGuiInFlightDialog &chat);            // the pending keys and characters to the current chat dialog
    void SendNetChatMessage(const char *text);                     // UTF-8; nothing for empty; without network the bare text shown
    void SetUpGunnerSubMenu(void);                                 // the gunner's orders page for an airplane with a gunner's turret

    // The radio menus (wzinflightmenus_radiocomm.cpp); null without the dialog maker
    WzRadioCommTargetDialog *GetRadioCommTargetDialog(void) const { return radioCommTargetDialog.get(); }
    WzRadioCommFuelTruckDialog *GetRadioCommFuelTruckDialog(void) const { return radioCommFuelTruckDialog.get(); }
    WzRadioCommCommandDialog *GetRadioCommCommandDialog(void) const { return radioCommCommandDialog.get(); }
    WzGuiInFlightDialog *GetRadioCommToFormationDialog(void) const { return radioCommToFormationDialog.get(); }
    // The radio function: whom the player's airplane may call, listed and shown; the requests
    // to air traffic control directly when it is the only party.
    void SetUpRadioCommTargetDialog(void);
    void SetUpCallFuelTruckDialog(void);  // the fuel-truck menu, talking to the truck chosen now, shown
    // The command menu for these receivers, and the formation menu when an airplane flies in
    // the player's formation (else the message "No Aircrafts in the Formation.").
    void SetUpRadioCommCommandDialog(int n, WzAirplane *const airplanes[]);
    void SetUpRadioCommToFormationDialog(void);

    // The air-traffic-control menus (wzinflightmenus_radiocomm.cpp): the requests rebuilt
    // for the player's airplane and shown, and the approach list shown from its first page
    WzAtcRequestDialog *GetAtcRequestDialog(void) const { return atcRequestDialog.get(); }
    WzSelectApproachDialog *GetSelectApproachDialog(void) const { return selectApproachDialog.get(); }
    void SetUpAtcRequestDialog(void);
    void SetUpRequestApproachDialog(void);

    // The autopilot menus (wzinflightmenus_autopilot.cpp), one per kind
    WzGuiInFlightDialog *GetAutoPilotDialog(WzInFlightDialogMaker::AUTOPILOTMENU kind) const;  // null for another kind
    KXBOOL IsAutoPilotDialog(const WzGuiInFlightDialog *dlg) const;                            // one of the three menus (never null)
    // The autopilot menu for an aircraft: a helicopter's, an airplane's whose thrust points
    // along its axis (z above the tolerance, |x/z| and |y/z| below 0.1), else the thrust-
    // vectoring one; KXFALSE, kind untouched, for another aircraft class.
    static KXBOOL ChooseAutoPilotDialog(WzInFlightDialogMaker::AUTOPILOTMENU &kind, const WzAirplaneProperty &prop);
    // The autopilot button function: with the player's autopilot out of order only the message
    // "AUTO PILOT MALFUNCTION"; an autopilot menu shown is closed; otherwise the player's
    // airplane's menu is shown (nothing without a player airplane or its menu).
    void ToggleAutoPilotDialog(void);

    // Radio orders to computer-flown wingmen and the formations they fly
    // (wzinflightmenus_radio.cpp). Each order replaces the wingman's pilots by one set up for
    // it and acts on the wingman only; the caller is the airplane giving the order (the
    // player's). A null wingman, or a null caller where the order needs one, changes nothing.
    struct FormationMember {
        WzAirplane *airplane = nullptr;
        KxVec3 shouldBe;  // its slot in the leader's frame, m; the origin for the leader
    };
    typedef KxArray<FormationMember, 16> FormationList;
    void RadioCommSendBreakAndAttack(WzAirplane *wingman, WzAirplane *caller);  // a dogfight pilot, no floor, the wingman's G limit
    void RadioCommSendCoverMe(WzAirplane *wingman, WzAirplane *caller);         // the same, covering the caller
    void RadioCommSendAttackGround(WzAirplane *wingman, WzAirplane *caller);    // a ground-attack pilot that turns away after each release
    void RadioCommSendReturnToBase(WzAirplane *wingman, WzAirplane *caller);    // a landing pilot, unless the wingman flies one already
    // Circles over its present point at 1000, 1165 or 1330 m, no floor, at least 1.2 times
    // its landing speed.
    void RadioCommSendHoldingPattern(WzAirplane *wingman, WzAirplane *caller);
    void RadioCommSendLandRefuelAndTakeOff(WzAirplane *wingman, WzAirplane *caller);  // a refuel-and-take-off pilot: home, refuelled, ready again
    // A formation pilot led by the caller, in the next free slot behind it; the only wingman
    // already there, while the caller flies a go-to pilot, may fly inverted above it instead.
    void RadioCommSendFormOnMyWing(WzAirplane *wingman, WzAirplane *caller, KXBOOL synchronize);
    void RadioCommSendSpreadFormation(WzAirplane *leader, double factor);  // every slot of its formation times factor
    // Every slot divided by factor, unless two of them would come closer than 0.7 times their
    // collision radii (then nothing changes); a factor that is not positive changes nothing.
    void RadioCommSendTightenFormation(WzAirplane *leader, double factor);
    KXBOOL AirplaneInFormation(const WzAirplane *leader) const;  // an active airplane of this machine flies in its formation
    // The leader at the origin, then every active airplane of this machine flying in its
    // formation and offered to the radio, with its slot, in list order.
    void GetAircraftInFormation(FormationList &list, WzAirplane *leader) const;
    // The middle of the box of the leader's own place and the slots of every active airplane
    // flying in its formation, in the world: the leader's position when none flies in it (or
    // for a null leader, the origin). KXOK.
    KXRESULT GetFormationCenter(KxVec3 &center, const WzAirplane *leader) const;

private:
    // Whether a supply vehicle is near the player's airplane (never for a ground vehicle) and
    // a vehicle the player may board is near the player.
    void FindStationaryChoices(KXBOOL &supply, KXBOOL &change) const;
    void ResupplyAirplane(WzAirplane &air, KXBOOL fuel, KXBOOL ammo);                // the loading dialog's choice applied
    void SendLoadingToPeers(const WzAirplane &air, const KxArray<int, 64> &config);  // a loading of an airplane simulated here, to the network

    WzSimulation &sim;  // the flight the menus belong to; it owns them

    // The menus; each null without the dialog maker
    std::unique_ptr<WzLoadingDialog> loadingDialog;  // the refuel and rearm chooser
    std::unique_ptr<WzStationaryDialog> stationaryDialog;
    std::unique_ptr<WzVehicleChangeDialog> vehicleChangeDialog;
    std::unique_ptr<WzChatDialog> chatDialog;
    std::unique_ptr<WzRadioCommTargetDialog> radioCommTargetDialog;
    std::unique_ptr<WzRadioCommFuelTruckDialog> radioCommFuelTruckDialog;
    std::unique_ptr<WzRadioCommCommandDialog> radioCommCommandDialog;
    std::unique_ptr<WzGuiInFlightDialog> radioCommToFormationDialog;
    std::unique_ptr<WzAtcRequestDialog> atcRequestDialog;
    std::unique_ptr<WzSelectApproachDialog> selectApproachDialog;
    std::unique_ptr<WzGuiInFlightDialog> autoPilotDialog[WzInFlightDialogMaker::NUM_AUTOPILOTMENU];  // by kind
};

#endif
