// The airplane's levers, exterior lights, radar range selector and navigation receivers.

#include <algorithm>
#include <cmath>

#include "app/wzflightcontrol.h"
#include "base/kxtolerance.h"
#include "vehicle/wzairplaneproperty.h"

namespace {

const double radarStep[] = {0.0, 5.0, 10.0, 25.0, 50.0, 100.0};
const int numRadarStep = (int)(sizeof(radarStep) / sizeof(radarStep[0]));

// The match is within KxTolerance. For a range off the table, IncreaseRadarRange goes to 0.0 and
// ReduceRadarRange to 100.0.
int RadarStepOf(const double &range)  // -1 off the steps
{
    for (int i = 0; i < numRadarStep; ++i) {
        if (fabs(range - radarStep[i]) <= KxTolerance) {
            return i;
        }
    }
    return -1;
}

}  // namespace

void WzAirplaneProperty::SetBrake(const double &value)
{
    controlBrake = std::clamp(value, 0.0, 1.0);
}

void WzAirplaneProperty::SetSpoiler(const double &value)
{
    controlSpoiler = std::clamp(value, 0.0, 1.0);
}

void WzAirplaneProperty::SetFlap(const double &value)
{
    controlFlap = std::clamp(value, 0.0, 1.0);
}

// While autoVgw is on, CalculateAutoPilot overwrites this lever from the airspeed at its next run.
void WzAirplaneProperty::SetVgw(const double &value)
{
    controlVgw = std::clamp(value, 0.0, 1.0);
}

void WzAirplaneProperty::SetThrustReverser(const double &value)
{
    controlThrustReverser = std::clamp(value, 0.0, 1.0);
}

// ElevatorForAoa subtracts this trim, so the load-factor and angle-of-attack laws make up for a
// change as far as the elevator's range allows.
void WzAirplaneProperty::SetElvTrim(const double &value)
{
    controlElevatorTrim = std::clamp(value, -1.0, 1.0);
}

void WzAirplaneProperty::SetRudder(const double &value)
{
    rudderUser = std::clamp(value, -1.0, 1.0);
}

void WzAirplaneProperty::SetPropellerAll(const double &value)
{
    for (long i = 0; i < propellerLever.GetN(); ++i) {
        propellerLever[i] = value;
    }
}

// On the ground the lever accepts only fully down: 0.5 is ignored and the old setting stays, while
// 1.5 clamps to 1.0 and is taken.
void WzAirplaneProperty::SetGear(const double &value)
{
    const double gear = std::clamp(value, 0.0, 1.0);
    if (IsOnGround() != KXTRUE || gear >= 1.0 - KxTolerance) {
        controlGear = gear;
    }
}

void WzAirplaneProperty::ToggleGear(void)
{
    // On the ground a lever past halfway goes fully down instead of up, so 0.7 becomes 1.0.
    if (controlGear > 0.5) {
        controlGear = (IsOnGround() == KXTRUE ? 1.0 : 0.0);
    } else {
        controlGear = 1.0;
    }
}

void WzAirplaneProperty::ToggleBrake(void)
{
    // The brake alone decides for both levers: with brake 0 and spoiler 1, both end at 1.
    const double on = (controlBrake > 0.5 ? 0.0 : 1.0);
    controlBrake = controlSpoiler = on;
}

void WzAirplaneProperty::ToggleFlap(void)
{
    controlFlap = (controlFlap > 0.5 ? 0.0 : 1.0);
}

// A throttle below 0.2 puts the afterburner out; SetAfterburner lifts the throttle to the same
// limit. The test is strict, so exactly 0.2 keeps it lit. A value above 1 becomes 1 and leaves the
// afterburner as it was.
void WzAirplaneProperty::SetThrottle(const double &value)
{
    if (value < 0.0) {
        controlThrottle = 0.0;
        controlAfterburner = KXFALSE;
    } else if (value > 1.0) {
        controlThrottle = 1.0;
    } else {
        controlThrottle = value;
        if (value < 0.2) {
            controlAfterburner = KXFALSE;
        }
    }
}

KXBOOL WzAirplaneProperty::SetAfterburner(KXBOOL on)
{
    if (hasAfterburner != KXTRUE) {
        return KXFALSE;
    }
    controlAfterburner = on;
    if (on == KXTRUE && controlThrottle < 0.2) {
        controlThrottle = 0.2;
    }
    // KXTRUE means the order was taken, also when the order was to switch off.
    return KXTRUE;
}

KXBOOL WzAirplaneProperty::ToggleAfterburner(void)
{
    return SetAfterburner(controlAfterburner == KXTRUE ? KXFALSE : KXTRUE);
}

// A running pitch or load-factor controller owns the elevator, so the stick is ignored. The
// angle-of-attack controller does not block the stick but overwrites its value at the next
// CalculateAutoPilot.
void WzAirplaneProperty::SetElevator(const double &value)
{
    if (pitchControllerOn != KXTRUE && gControllerOn != KXTRUE) {
        controlElevator = std::clamp(value, -1.0, 1.0);
    }
}

// A stick thrown from one side to the other passes the centre for one call, so the roll
// that the last aileron built up is not reversed within a single step.
void WzAirplaneProperty::SetAileron(const double &value)
{
    if (bankControllerOn == KXTRUE) {
        return;
    }
    const double aileron = std::clamp(value, -1.0, 1.0);
    // Going from 0.6 to -0.6 stores 0.0 first; the next call with -0.6 finds a centred aileron and
    // stores -0.6.
    const bool reversed = (controlAileron > KxTolerance && aileron < -KxTolerance) || (controlAileron < -KxTolerance && aileron > KxTolerance);
    controlAileron = reversed ? 0.0 : aileron;
}

void WzAirplaneProperty::NeutralDirectPitchControl(void)
{
    // The control becomes the present pitch rate as a share of the post-stall rate: 0.1 against
    // 0.5 gives 0.2. Without a post-stall rate it is 0, which avoids a division by zero.
    directPitchControl = postStallPitchRate > KxTolerance ? flight.pitchRate / postStallPitchRate : 0.0;
}

void WzAirplaneProperty::NeutralDirectRollControl(void)
{
    directRollControl = postStallRollRate > KxTolerance ? flight.rollRate / postStallRollRate : 0.0;
}

void WzAirplaneProperty::NeutralDirectYawControl(void)
{
    directYawControl = postStallYawRate > KxTolerance ? flight.yawRate / postStallYawRate : 0.0;
}

// ControlG and ControlAOA call this on each run, so the direct controls follow the present rates
// instead of keeping an old stick position.
void WzAirplaneProperty::NeutralDirectAttitudeControl(void)
{
    NeutralDirectPitchControl();
    NeutralDirectRollControl();
    NeutralDirectYawControl();
}

// The groups are applied in a fixed order because later groups read what earlier ones set:
// the reverser overrides the throttle just taken, the buttons' turret trigger reads the
// weapon of choice and the fresh button flags.
void WzAirplaneProperty::ApplyControl(const WzFlightControl &control, unsigned int mask)
{
    if (IsActive() != KXTRUE) {
        return;
    }
    if ((mask & WZAPPLYCONTROL_STICK) != 0) {
        const double e = control.ctlElevator * control.sensitivity;
        const double a = control.ctlAileron * control.sensitivity;
        SetElevator(e);
        SetElvTrim(control.ctlElevatorTrim);
        SetAileron(a);
        SetRudder(control.ctlRudder);
        // The direct controls take the scaled stick even when a controller made SetElevator or
        // SetAileron ignore it, and they skip the aileron's stop at the centre.
        directPitchControl = e;
        directRollControl = a;
        directYawControl = control.ctlRudder;
    }
    if ((mask & WZAPPLYCONTROL_VECTORMARKER) != 0) {
        cockpit.vectorMarker = control.velocityIndicator;
    }
    if ((mask & WZAPPLYCONTROL_GEAR) != 0) {
        SetGear(control.ctlLandingGear);
    }
    if ((mask & WZAPPLYCONTROL_BRAKE) != 0) {
        SetBrake(control.ctlBrake);
    }
    if ((mask & WZAPPLYCONTROL_SPOILER) != 0) {
        SetSpoiler(control.ctlSpoiler);
    }
    if ((mask & WZAPPLYCONTROL_THROTTLE) != 0) {
        SetThrottle(control.ctlThrottle);
        if (hasAfterburner == KXTRUE) {
            // The flag is set after SetThrottle, which puts the afterburner out below 0.2. A
            // record with throttle 0.1 and afterburner on therefore ends lit at 0.2.
            controlAfterburner = control.ctlAfterburner;
            if (controlAfterburner == KXTRUE && controlThrottle < 0.2) {
                controlThrottle = 0.2;
            }
        }
    }
    if ((mask & WZAPPLYCONTROL_PROPELLER) != 0) {
        SetPropellerAll(control.ctlPropeller);
    }
    if ((mask & WZAPPLYCONTROL_THRUSTREVERSER) != 0) {
        SetThrustReverser(control.ctlThrustReverser);
        // The test reads flight.thrustReverser, not the lever just set: at 0.6 there, the throttle
        // becomes 0.6 and the afterburner goes out. An airplane without a reverser ratio keeps its
        // throttle.
        if (flight.thrustReverser > KxTolerance && thrustReverserRatio > KxTolerance) {
            SetThrottle(std::clamp(flight.thrustReverser, 0.0, 1.0));
            if (hasAfterburner == KXTRUE) {
                controlAfterburner = KXFALSE;
            }
        }
    }
    if ((mask & WZAPPLYCONTROL_FLAP) != 0) {
        SetFlap(control.ctlFlap);
    }
    if ((mask & WZAPPLYCONTROL_VGW) != 0) {
        // With the automatic on, the record's ctlVgw is ignored, since CalculateAutoPilot sets the
        // sweep itself.
        if (control.autoVgw != KXFALSE) {
            autoVgw = control.autoVgw;
        } else {
            SetVgw(control.ctlVgw);
            autoVgw = KXFALSE;
        }
    }
    if ((mask & WZAPPLYCONTROL_BUTTON) != 0) {
        // The airplane's virtual buttons are the record's, flag for flag.
        for (int button = 0; button < WzFlightControl::numButton; ++button) {
            SetButton(button, control.buttonHeld[button]);
        }
        // This is the trigger of IsFiringGun without its test of gunRounds, so pilot-controlled
        // turrets keep their firing flag when gunRounds is 0.
        const bool trigger = (weapons.weaponOfChoice == WZWEAPON_GUN && buttonNow[WzFlightControl::BUTTON_FIREWEAPON] == KXTRUE) ||
                             buttonNow[WzFlightControl::BUTTON_FIREGUN] == KXTRUE;
        // Properties and states are matched by index, and the shorter array bounds the loop.
        for (long i = 0; i < turretProp.GetN() && i < turretState.GetN(); ++i) {
            if (turretProp[i].controlledBy == WzRotatingTurretProperty::CONTROLLED_BY_PILOT) {
                if (trigger) {
                    turretState[i].flags |= WzRotatingTurretState::FLAG_FIRING;
                } else {
                    turretState[i].flags &= ~(unsigned int)WzRotatingTurretState::FLAG_FIRING;
                }
            }
        }
    }
    if ((mask & WZAPPLYCONTROL_THRUSTVECTOR) != 0) {
        controlThrustVector = control.ctlNozzle;
    }
    if ((mask & WZAPPLYCONTROL_TURRET) != 0) {
        // The record holds turret angles as fractions: heading 1.0 becomes pi, pitch 1.0 becomes
        // half of pi.
        SetPilotControlledTurretHeading(control.ctlTurretHeading * M_PI);
        SetPilotControlledTurretPitch(control.ctlTurretPitch * M_PI / 2.0);
    }
    if ((mask & WZAPPLYCONTROL_BOMBBAYDOOR) != 0) {
        controlBombBayDoor = (control.bombBayDoor == KXTRUE ? 1.0 : 0.0);
    }
}

// The controllers write the same lever fields, so while they run the record receives their
// elevator, aileron and throttle rather than the pilot's.
void WzAirplaneProperty::ReadBackControl(WzFlightControl &control) const
{
    control.ctlLandingGear = controlGear;
    control.ctlBrake = controlBrake;
    // The spoiler is passed on only with the brake at exactly 1.0, the value SetBrake and
    // ToggleBrake store for fully on; at brake 0.9 the record gets 0.0.
    control.ctlSpoiler = (controlBrake == 1.0 ? controlSpoiler : 0.0);
    control.ctlAfterburner = controlAfterburner;
    control.ctlThrottle = controlThrottle;
    control.ctlFlap = controlFlap;
    control.ctlElevator = controlElevator;
    control.ctlElevatorTrim = controlElevatorTrim;
    control.ctlAileron = controlAileron;
    control.ctlRudder = rudderUser;
    control.ctlVgw = controlVgw;
    control.ctlNozzle = controlThrustVector;
}

void WzAirplaneProperty::ToggleLight(void)
{
    // The beacon decides for all four lights: with it off and the others on, everything goes on.
    const KXBOOL on = (cockpit.beaconLight == KXTRUE ? KXFALSE : KXTRUE);
    cockpit.beaconLight = cockpit.navLight = cockpit.strobeLight = cockpit.landingLight = on;
}

void WzAirplaneProperty::IncreaseRadarRange(void)
{
    const int step = RadarStepOf(cockpit.radarRange);
    cockpit.radarRange = (step < 0 || step == numRadarStep - 1) ? radarStep[0] : radarStep[step + 1];
}

void WzAirplaneProperty::ReduceRadarRange(void)
{
    const int step = RadarStepOf(cockpit.radarRange);
    // The test covers both the lowest step and a range off the table, which go to 100.0; 25.0 goes
    // to 10.0.
    cockpit.radarRange = (step <= 0) ? radarStep[numRadarStep - 1] : radarStep[step - 1];
}

void WzAirplaneProperty::ToggleRadarRange(int direction)
{
    if (direction >= 0) {
        IncreaseRadarRange();
    } else {
        ReduceRadarRange();
    }
}

double WzAirplaneProperty::GetCurrentRadarRange(void) const
{
    // An inoperative radar reads 0.0, while cockpit.radarRange keeps the chosen step for when it
    // works again.
    return CheckRadarInop() == KXTRUE ? 0.0 : cockpit.radarRange;
}

void WzAirplaneProperty::SetVorStation(int receiver, unsigned int key)
{
    // Only receivers 0 and 1 exist; ignoring another index keeps the write inside the array.
    if (receiver == 0 || receiver == 1) {
        cockpit.vorKey[receiver] = key;
    }
}

unsigned int WzAirplaneProperty::GetVorStationKey(int receiver) const
{
    return (receiver == 0 || receiver == 1) ? cockpit.vorKey[receiver] : WzSimulationLookup::nullSearchKey;
}

void WzAirplaneProperty::SetVorObs(int receiver, const double &obsAngle)
{
    if (receiver == 0 || receiver == 1) {
        cockpit.obs[receiver] = obsAngle;
    }
}

double WzAirplaneProperty::GetVorObs(int receiver) const
{
    // Another index gets the angle of receiver 0, unlike the station getters, which answer a null
    // key or 0.
    return (receiver == 0 || receiver == 1) ? cockpit.obs[receiver] : cockpit.obs[0];
}

void WzAirplaneProperty::SetPendingVorKvnId(int receiver, int id)
{
    if (receiver == 0 || receiver == 1) {
        cockpit.pendingNavStation[receiver] = id;
    }
}

int WzAirplaneProperty::GetPendingVorKvnId(int receiver) const
{
    return (receiver == 0 || receiver == 1) ? cockpit.pendingNavStation[receiver] : 0;
}
