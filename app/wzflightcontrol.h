#ifndef WZ_APP_WZFLIGHTCONTROL_H
#define WZ_APP_WZFLIGHTCONTROL_H

#include "app/wzcontrolfunction.h"
#include "base/kxdefs.h"
#include "platform/wzjoystick.h"

class KxAtt3;
class KxVec3;
class WzControlAssignment;

// Groups of a flight-control record that an airplane takes from it (WzAirplaneProperty::
// ApplyControl). A computer pilot answers such a mask for the groups the user keeps while it
// flies; all bits set means every group.
enum : unsigned int {
    WZAPPLYCONTROL_STICK = 0x0001,           // elevator, trim, aileron, rudder and the direct controls
    WZAPPLYCONTROL_THROTTLE = 0x0002,        // throttle and afterburner
    WZAPPLYCONTROL_BUTTON = 0x0004,          // the ten virtual buttons and the pilot turrets' trigger
    WZAPPLYCONTROL_VGW = 0x0008,             // wing sweep
    WZAPPLYCONTROL_GEAR = 0x0010,            // landing gear
    WZAPPLYCONTROL_BRAKE = 0x0020,           // wheel brake
    WZAPPLYCONTROL_SPOILER = 0x0040,         // spoiler
    WZAPPLYCONTROL_FLAP = 0x0080,            // flaps
    WZAPPLYCONTROL_VECTORMARKER = 0x0100,    // velocity-vector marker
    WZAPPLYCONTROL_THRUSTVECTOR = 0x0200,    // thrust vector
    WZAPPLYCONTROL_THRUSTREVERSER = 0x0400,  // thrust reverser
    WZAPPLYCONTROL_BOMBBAYDOOR = 0x0800,     // bomb-bay door
    WZAPPLYCONTROL_TURRET = 0x1000,          // aim of the pilot's turrets
    WZAPPLYCONTROL_PROPELLER = 0x2000,       // propeller levers
    WZAPPLYCONTROL_ALL = 0xffffffffu
};

// The user's control state: stick, rudder, throttle, levers, switches, the held weapon
// buttons and the view offsets. The simulation keeps one for the flight, fills it from the
// keyboard, the joysticks and the mouse once a frame (ReadControl, then Move) and hands it to
// the player's vehicle. A plain copyable record; construction and Initialize give the same
// state. Main thread only.
//
// wzflightcontrol.cpp: the state and its steps; wzflightcontrol_read.cpp: the reading;
// wzflightcontrol_assignment.cpp: the repair of missing joystick axes;
// wzflightcontrol_model.cpp: the control-position models.
class WzFlightControl {
public:
    // The ten held functions, the order of buttonHeld and pendingPress, and the indices of
    // the airplane's virtual buttons.
    enum {
        BUTTON_FIREWEAPON,
        BUTTON_FIREGUN,
        BUTTON_FIREAAM,
        BUTTON_FIREAGM,
        BUTTON_FIREROCKET,
        BUTTON_DROPBOMB,
        BUTTON_DISPENSEFLARE,
        BUTTON_SELECTWEAPON,
        BUTTON_SMOKE,
        BUTTON_CYCLESMOKESELECTOR,
        numButton
    };
    // Values of nav: the selected navigation receiver.
    enum { NAV_VOR1 = 0, NAV_VOR2 = 1, NAV_ADF = 100, NAV_FOURTH = 200 };

    WzFlightControl() { Initialize(); }
    void Initialize(void);  // every field to its initial value

    // Control sensitivity, the factor of elevator and aileron: 0.25, 0.5, 0.75 or 1
    void SensitivityUp(void);     // 0.25 -> 0.5 -> 1
    void SensitivityDown(void);   // 1 -> 0.5 -> 0.25
    void CycleSensitivity(void);  // 1, 0.25, 0.5, 0.75, 1
    double GetSensitivity(void) const { return sensitivity; }

    // Navigation receiver selection
    void CycleNav(void);  // 0 -> 1 -> 100 -> 200 -> 0; any other value -> 0
    void SelectNav(int receiver) { nav = receiver; }
    int Nav(void) const { return nav; }

    // The reading of one frame through the assignment (its tables built): view offsets and
    // held buttons every frame, each control axis only when it moved since the previous
    // array (so keys keep their effect while a stick rests), then the switch and look buttons.
    void ReadControl(const WzControlAssignment &ctl, const WzJoystick prv[WZMAXNUMJOYSTICK], const WzJoystick cur[WZMAXNUMJOYSTICK]);
    void ReadControl(const WzControlAssignment &ctl, const WzJoystick cur[WZMAXNUMJOYSTICK]);  // every axis taken as moved
    // A stroke of one of the ten held functions sets its pendingPress, so the next reading
    // takes it as held even when the key or button went up before; other functions nothing.
    void LatchPress(WZBUTTONFUNCTION function);
    // The rates of the frame: the aileron centres by 0.1 per second without an aileron axis;
    // a throttle-rate axis moves the throttle, through the afterburner's detent at 0.6.
    void Move(const WzControlAssignment &ctl, const WzJoystick cur[WZMAXNUMJOYSTICK], const double &dt);

    // Axis conversion. An axis value 0 to 1 is turned (1 - v) when flip differs from the
    // assignment's reverse flag; a centred value, (v - 0.5) x 2, gets the dead zone and the
    // signed square, a lever the dead zone and the square within 0 to 1; the turret axes are
    // only clamped. KXFALSE, value unchanged, when the function has no axis (or, for
    // SetControlAxis, its axis did not move by more than the tolerance).
    static KXBOOL SetControlAxis(const WzControlAssignment &ctl, double &value, KXBOOL flip, KXBOOL centred, const double &deadZone, WZAXISFUNCTION function,
                                 const WzJoystick prv[WZMAXNUMJOYSTICK], const WzJoystick cur[WZMAXNUMJOYSTICK]);
    static KXBOOL PollControlAxis(const WzControlAssignment &ctl, double &value, KXBOOL flip, KXBOOL centred, WZAXISFUNCTION function,
                                  const WzJoystick cur[WZMAXNUMJOYSTICK]);  // no change test, dead zone 0.03
    static double Margin(const double &value, const double &deadZone);      // the dead zone removed, times its magnitude; not clamped

    // The assignment's joystick axes checked against the opened devices (its tables built;
    // they are rebuilt): an elevator or aileron axis on a missing joystick axis gives KXFALSE
    // and, when the keys cannot move that control both ways, moves to the mouse with the
    // weapon buttons; every other function on a missing axis loses it.
    static KXBOOL VerifyAndFixJoystickAxisAssignment(WzControlAssignment &ctl);

    // The joystick-centring screen run to its end on this flight control, the window's
    // events polled and the screen drawn each pass: KXOK when it finished, KXERR when the
    // window was closed, the time limit passed or no screen can be made.
    enum { centerJoystickTimeLimit = 120 };  // s
    KXRESULT CenterJoystick(const WzControlAssignment &ctl, double timeLimitSeconds = centerJoystickTimeLimit);

    // The control-position models "misc/stick.dnm", "misc/throttle.dnm" and "misc/rudder.dnm"
    // of the program directory, shared by the whole program. Each is loaded on its first use
    // (a file that does not load is tried again next time, and draws nothing meanwhile); the
    // draws set the moving parts from this state and draw at the position and attitude.
    static void PrepareJoystickPolygonModel(void);                  // loads whichever is not loaded
    static void FreeJoystickPolygonModel(void);                     // releases them; call while the graphics are up
    static const wchar_t *GetJoystickPolygonModelFile(int i);       // the file of the i-th model (0 to 2); null past the last
    void DrawJoystick(const KxVec3 &pos, const KxAtt3 &att) const;  // class 6 by the elevator, 7 by the aileron
    void DrawThrottle(const KxVec3 &pos, const KxAtt3 &att) const;  // class 0 by the throttle
    void DrawRudder(const KxVec3 &pos, const KxAtt3 &att) const;    // class 8 by the rudder

    double ctlLandingGear;                          // 0 up to 1 down
    KXBOOL gearMalfunction;                         // set by the simulation when it injects a gear malfunction
    double ctlBrake;                                // 0 to 1
    double ctlSpoiler;                              // 0 to 1
    KXBOOL hasAfterburner;                          // the controlled airplane has an afterburner
    KXBOOL ctlAfterburner;                          // afterburner engaged
    double ctlThrottle;                             // 0 to 1
    double ctlPropeller;                            // propeller lever 0 to 1
    double ctlFlap;                                 // 0 to 1
    double ctlVgw;                                  // wing sweep lever 0 to 1
    KXBOOL autoVgw;                                 // the wing sweeps by itself
    double ctlNozzle;                               // thrust-vector nozzle 0 to 1
    double ctlThrustReverser;                       // 1 while the reverser is held
    KXBOOL bombBayDoor;                             // bomb-bay door open
    double ctlLeftDoor, ctlRightDoor, ctlRearDoor;  // doors, 0 or 1
    double sensitivity;                             // factor of elevator and aileron
    KXBOOL prevBrakeHold, prevSpoilerHold;          // held states of the hold buttons at the previous reading
    int nav;                                        // NAV_ value
    KXBOOL velocityIndicator;                       // velocity-vector indicator shown
    double ctlElevator;                             // -1 to 1, positive nose up
    double ctlElevatorTrim;                         // -1 to 1
    double ctlRudder;                               // -1 to 1, positive left
    double ctlAileron;                              // -1 to 1, positive left
    double ctlTurretHeading, ctlTurretPitch;        // pilot turret, -1 to 1
    KXBOOL pendingPress[numButton];                 // a stroke of the function arrived since the last reading
    KXBOOL buttonHeld[numButton];                   // the function is held
    int viewDirection;                              // 0 none, else 1 to 8: steps of 45 degrees clockwise from ahead
    double viewHeading, viewPitch;                  // view offset of this frame, rad

private:
    static double ShapeAxis(const double &raw, bool flip, KXBOOL centred, const double &deadZone, WZAXISFUNCTION function);
    void ReadControlAxes(const WzControlAssignment &ctl, const WzJoystick prv[WZMAXNUMJOYSTICK], const WzJoystick cur[WZMAXNUMJOYSTICK]);
    void ReadLookKeys(const WzControlAssignment &ctl, const WzJoystick cur[WZMAXNUMJOYSTICK]);
};

#endif
