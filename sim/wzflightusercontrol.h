#ifndef WZ_SIM_WZFLIGHTUSERCONTROL_H
#define WZ_SIM_WZFLIGHTUSERCONTROL_H

#include "app/wzcontrolassignment.h"
#include "app/wzcontrolfunction.h"
#include "base/kxarray.h"
#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxvec3.h"
#include "image/kxbitmap.h"
#include "platform/wzjoystick.h"
#include "sim/wzsubmenubase.h"
#include "weapon/wzweapontype.h"
#include "world/wzusercontrol.h"

class KxString;
class WzAirplane;
class WzAmmunitionIndication;
class WzCockpitIndicationSet;
class WzExistence;
class WzGround;
class WzInstrumentIndication;
class WzSimulation;

// The user at the controls of one flight, and what the cockpit shows the user. The flight
// (WzSimulation) makes one with itself, owns it for its whole life and gives it out
// (WzSimulation::GetUserControl). The component keeps the control assignment, the joysticks
// as the last pass left them, the ESC count, the time marks and the head-up displays'
// colour, and works on the flight's user input (WzSimulation::GetUserInput), its player
// object, sub-menu, views and in-flight menus.
//
// User control: the user's mouse, keys and joysticks during a flight, read once every
// sub-step and every paused step. Keys go to the raw-key handler, then become button
// functions through the control assignment; newly pressed joystick buttons become button
// functions; the flight controls are read through the assignment and handed to the boarded
// vehicle.
//
// Cockpit readings: what the cockpit displays show of the local user's vehicle, gathered
// once a frame, the receivers' readings, the gun sight's aim and the station lists offered
// to the user. Angles in radians, distances in metres; between steps.
//
// Main thread only.
//
// Files: wzflightusercontrol.cpp (user control), wzflightusercontrol_indication.cpp (the
// cockpit readings).
class WzFlightUserControl {
public:
    enum { numTimeMarker = 16 };

    explicit WzFlightUserControl(WzSimulation &sim);  // the standard assignment for joystick 0, no button down, no mark, green HUD
    WzFlightUserControl(const WzFlightUserControl &) = delete;
    WzFlightUserControl &operator=(const WzFlightUserControl &) = delete;

    // User control (wzflightusercontrol.cpp)
    // One pass of user input with the sub-step dt (s): the mouse drained, the player's weapon
    // lock-on refreshed; unless userControl is WZUSERCONTROL_NONE also the keys, the
    // joystick buttons that went down since the last pass, the flight controls, the outside
    // view's turn, the hand-over to the player object and the held trim, turret and
    // receiver functions.
    void SimControlByUser(double &dt, WZUSERCONTROL userControl);
    // One stroke of a button function (a key, a joystick button or the script's command):
    // the simulation's own functions, then the flight controls' (ProcessButtonFunction), then
    // the view functions (ViewingControl). A stroke of one of the ten held functions counts as
    // held at the next reading.
    void SimProcessButtonFunction(WZBUTTONFUNCTION function, WZUSERCONTROL userControl);
    // A key taken by the extension that takes keys (KXTRUE) goes no further; else a digit stores
    // the clock in its time mark, and ESC closes an open sub-menu, else twice in a row ends the flight.
    KXBOOL SimProcessRawKey(int key);
    void SimProcessSubMenu(int key);                          // the key to the open sub-menu page, with the flight's settings; nothing without a sub-menu
    void SimOpenSubMenu(WZSUBMENU page);                      // the flight's sub-menu page; nothing without a sub-menu
    void SetIgnoreThisKeyHolding(int key);                    // the key's holding steers nothing until it is released
    void SimProcessKeysWithoutUserControl(void);              // the pending keys to the raw-key handler, while an extension takes keys
    void ReadControlBackFromAirplane(const WzAirplane &air);  // the controls from the airplane's settings, rudder 0 (the autopilot handing over)
    void ReadJoystickHistory(void);                           // the joysticks as they are now: a button already down fires nothing at the next pass
    static KxColor NextHudColor(const KxColor &col);          // green, blue, white, red, green; any other colour green; alpha kept
    WzControlAssignment &GetControlAssignment(void) { return ctlAssign; }  // the assignment used during the flight
    const WzControlAssignment &GetControlAssignment(void) const { return ctlAssign; }
    const KxColor &GetHudColor(void) const { return hudColor; }  // the head-up displays' colour, read every frame
    void SetHudColor(const KxColor &col) { hudColor = col; }
    double GetTimeMarker(int mark) const;                   // s; mark 0 to 15, 0 for another
    int GetEscKeyCount(void) const { return escKeyCount; }  // ESC presses in a row; above 0 the prompt to press once more shows
    void SetEscKeyCount(int n) { escKeyCount = n; }         // the network modes count ESC themselves while the user does not fly
    // The termination prompts' pictures, rendered by the constructor; empty without the
    // program's fonts (headless)
    const KxBitmap &GetEscTwicePrompt(void) const { return escTwiceBitmap; }        // "Press ESC Twice to Terminate the Simulation"
    const KxBitmap &GetEscOnceMorePrompt(void) const { return escOnceMoreBitmap; }  // "Press ESC Once More to Quit"
    static const wchar_t *PromptText(const char *key, const wchar_t *fallback);     // the text under key, else fallback

    // Cockpit readings (wzflightusercontrol_indication.cpp)
    void SimMakeUpCockpitIndicationSet(WzCockpitIndicationSet &set) const;  // cleared, then filled for the boarded airplane or ground object
    // NAV receiver 0 or 1 of the user's airplane: the tuned station's name and kind, the
    // to/from value, the course (OBS less the field's variation), the deviations and the DME
    // distance from the rear gear. KXTRUE when the station is received; without an airplane
    // only toFrom is written (0), without a tuned station everything but the OBS.
    KXBOOL GetVorIlsIndication(int receiver, KxString &name, KXBOOL &tuned, KXBOOL &isIls, int &toFrom, double &obs, double &lateralDeviation,
                               double &glideSlopeDeviation, KXBOOL &hasDme, double &distance) const;
    // The ADF of the user's airplane: the tuned beacon's name and bearing from the nose
    // (atan2(-x, z) of its offset in the airplane's axes: 0 ahead, pi or -pi behind); KXTRUE
    // when one is tuned, which is always received.
    KXBOOL GetAdfIndication(KxString &name, KXBOOL &tuned, double &bearing) const;
    // Where the user's gun must point to hit the airplane nearest ahead within 30 degrees and
    // 990 m: KXTRUE with the target and the aim point (world) when the gun is selected, such
    // a target is there and the rounds are faster than it flies away; else KXFALSE, target null.
    KXBOOL SimCalculateGunAim(WzAirplane *&target, KxVec3 &aim) const;
    // Stations received at pos with their horizontal distances, nearest first (equal distances
    // in no fixed order): VORs, then carriers whose ILS reaches there; NDBs; and every ILS
    // facility whatever its distance.
    void MakeSortedVorList(KxArray<WzGround *, 64> &station, KxArray<double, 64> &distance, const KxVec3 &pos) const;
    void MakeSortedNdbList(KxArray<WzGround *, 64> &station, KxArray<double, 64> &distance, const KxVec3 &pos) const;
    void MakeSortedIlsList(KxArray<WzGround *, 64> &station, KxArray<double, 64> &distance, const KxVec3 &pos) const;
    // What the list of stores is made from: the vehicle's (kind, value) pairs with its guns
    // and smoke oil, the gun's capacity, the selected weapon, the ms until the next missile
    // and the smoke switches (an airplane's; they show only while smoke is carried).
    struct StoreSource {
        KxArray<int, 64> pair;
        WZWEAPONTYPE choice = WZWEAPON_NULL;
        int gunMax = 0, readyMs = 0, smokeSelector = 0, smokeGeneratorMask = 0;
    };
    static void MakeUpAmmunitionIndication(WzAmmunitionIndication &ammo, const StoreSource &src);  // entries appended in the fixed order

private:
    static void RenderPrompt(KxBitmap &bmp, const char *key, const wchar_t *fallback);
    // User control: its stages
    static void SimDrainMouseMoves(int &lb, int &mb, int &rb, int &mx, int &my);                             // drains the moves; the next event's state
    void SimProcessKeyStroke(int key, WZUSERCONTROL userControl);                                            // one key of the buffer
    void SimProcessJoystickTrigger(const WzJoystick joy[WZMAXNUMJOYSTICK], WZUSERCONTROL userControl);       // buttons down now, up before
    void SimHandOverControl(WzExistence *player, const double &dt, WZUSERCONTROL userControl);               // the outside view's turn, then the vehicle
    void SimProcessHeldFunction(WzAirplane &air, const WzJoystick joy[WZMAXNUMJOYSTICK], const double &dt);  // trim, turret and receivers
    void SimTogglePause(WZUSERCONTROL userControl);
    KXBOOL SimSubMenuLeavesNumberKeys(void) const;  // the digit keys may trigger functions with the sub-menu as it is
    void SimSelectNav(int receiver);                // the navigation selector and the station page's receiver
    void SimOpenVorMenu(void);                      // the station page, or on it the next receiver

    // Cockpit readings: stages of the set
    void SimMakeUpAirplaneIndication(WzInstrumentIndication &inst, const WzAirplane &air) const;
    double SimIndicatedAirspeed(const WzAirplane &air) const;  // m/s, as the airspeed indicator shows it
    void SimMakeUpNavIndication(WzCockpitIndicationSet &set, const WzAirplane &air) const;
    void SimMakeUpAmmunitionIndication(WzAmmunitionIndication &ammo, const WzAirplane *air, const WzGround *gnd) const;
    static void SortStationList(KxArray<WzGround *, 64> &station, KxArray<double, 64> &distance);

    WzSimulation &sim;                               // the flight the user controls; it owns the component
    WzControlAssignment ctlAssign;                   // the standard set for joystick 0 until a flight loads the user's
    WzJoystick prevJoystick[WZMAXNUMJOYSTICK] = {};  // the eight slots as the last pass left them; no button down
    int escKeyCount = 0;                             // ESC presses with no other key between
    KxBitmap escTwiceBitmap, escOnceMoreBitmap;      // the termination prompts
    double timeMarker[numTimeMarker] = {};           // s; marks 0 to 9 set by the digit keys
    KxColor hudColor = NextHudColor(KxColor());      // green (100, 255, 100)
};

#endif
