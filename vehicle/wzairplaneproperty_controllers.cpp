// The built-in flight controllers: speed, bank, pitch, load factor and angle of attack,
// switched by the computer pilots and run in every flight-model step, the automatic wing
// sweep, and the conversions of a wanted thrust into a throttle and of a wanted load factor
// into an angle of attack. The laws invert the flight model's own lift, drag, thrust and
// pitch dynamics, so they hold for any definition file.

#include <algorithm>
#include <cmath>

#include "base/kxtolerance.h"
#include "vehicle/wzairplaneproperty.h"

namespace {

const double gravity = 9.807;                      // m/s^2
const double fiveDegree = 0.08726646259971647;     // rad
const double twoDegree = 0.03490658503988659;      // rad
const double maxSpeedLawAoa = 1.5533430342749535;  // 89 degrees, rad
const double bisectionWidth = 0.01;                // throttle

double Clamp(const double &value, const double &low, const double &high)
{
    return value < low ? low : (value > high ? high : value);
}

// Halves the throttle range 0 to 1 until it is no wider than bisectionWidth, keeping the
// half whose thrust brackets the wanted thrust; answers the last midpoint tried.
template <class ThrustAt>
double BisectThrottle(const double &wanted, ThrustAt thrustAt)
{
    double lo = 0.0, hi = 1.0, t = 0.5;
    do {
        t = (lo + hi) / 2.0;
        if (wanted < thrustAt(t)) {
            hi = t;
        } else {
            lo = t;
        }
    } while (hi - lo > bisectionWidth);
    return t;
}

}  // namespace

// Switching

void WzAirplaneProperty::SwitchOnSpeedController(const double &targetSpeed, KXBOOL mayUseAfterburner, double throttleCeiling)
{
    if (speedControllerOn != KXTRUE) {
        speedControllerIntegral = 0.0;
        speedControllerLastError = 0.0;
    }
    speedControllerOn = KXTRUE;
    speedControllerMayUseAfterburner = mayUseAfterburner;
    speedControllerThrottleCeiling = throttleCeiling;
    speedControllerTargetSpeed = targetSpeed;
}

KXRESULT WzAirplaneProperty::SpeedController(const double &targetSpeed)
{
    SwitchOnSpeedController(targetSpeed, KXTRUE, 1.0);
    return KXOK;
}

KXRESULT WzAirplaneProperty::SpeedControllerDontUseAfterburner(const double &targetSpeed, double throttleCeiling)
{
    SwitchOnSpeedController(targetSpeed, KXFALSE, throttleCeiling);
    return KXOK;
}

KXRESULT WzAirplaneProperty::TurnOffSpeedController(void)
{
    speedControllerOn = KXFALSE;
    return KXOK;
}

KXRESULT WzAirplaneProperty::BankController(const double &targetBank, const double &maxRollRate)
{
    KxAtt3 target = attitude;
    target.SetB(targetBank);
    return BankController(target.GetUpVector(), maxRollRate);
}

KXRESULT WzAirplaneProperty::BankController(const KxVec3 &targetUp, const double &maxRollRate)
{
    bankControllerTargetUp = targetUp;
    bankControllerMaxRollRate = maxRollRate;
    bankControllerOn = KXTRUE;
    return KXOK;
}

KXRESULT WzAirplaneProperty::TurnOffBankController(void)
{
    bankControllerOn = KXFALSE;
    return KXOK;
}

KXRESULT WzAirplaneProperty::PitchController(const double &targetPitch)
{
    gControllerOn = KXFALSE;
    aoaControllerOn = KXFALSE;
    pitchControllerOn = KXTRUE;
    pitchControllerTargetPitch = targetPitch;
    return KXOK;
}

KXRESULT WzAirplaneProperty::TurnOffPitchController(void)
{
    pitchControllerOn = KXFALSE;
    return KXOK;
}

KXRESULT WzAirplaneProperty::GController(const double &targetG)
{
    pitchControllerOn = KXFALSE;
    aoaControllerOn = KXFALSE;
    gControllerOn = KXTRUE;
    gControllerTargetG = targetG;
    gControllerMinAOA = -M_PI / 2.0;
    gControllerMaxAOA = M_PI / 2.0;
    return KXOK;
}

KXRESULT WzAirplaneProperty::GControllerSmooth(const double &targetG, double rate, double dt)
{
    if (gControllerSmoothedG < targetG) {
        gControllerSmoothedG = std::min(gControllerSmoothedG + rate * dt, targetG);
    } else {
        gControllerSmoothedG = std::max(gControllerSmoothedG - rate * dt, targetG);
    }
    return GController(gControllerSmoothedG);
}

KXRESULT WzAirplaneProperty::SetGControllerAOALimit(const double &minAoa, const double &maxAoa)
{
    gControllerMinAOA = minAoa;
    gControllerMaxAOA = maxAoa;
    return KXOK;
}

KXRESULT WzAirplaneProperty::TurnOffGController(void)
{
    gControllerOn = KXFALSE;
    return KXOK;
}

KXRESULT WzAirplaneProperty::AOAController(const double &targetAoa, const double &gLimit)
{
    pitchControllerOn = KXFALSE;
    gControllerOn = KXFALSE;
    aoaControllerOn = KXTRUE;
    aoaControllerTargetAOA = targetAoa;
    aoaControllerGLimit = gLimit;
    return KXOK;
}

KXRESULT WzAirplaneProperty::TurnOffAOAController(void)
{
    aoaControllerOn = KXFALSE;
    return KXOK;
}

KXRESULT WzAirplaneProperty::TurnOffController(void)
{
    speedControllerOn = bankControllerOn = pitchControllerOn = gControllerOn = aoaControllerOn = KXFALSE;
    return KXOK;
}

KXRESULT WzAirplaneProperty::CaptureGControllerSmoother(void)
{
    gControllerSmoothedG = GetG();
    return KXOK;
}

// The step's run

void WzAirplaneProperty::CalculateAutoPilot(const double &dt)
{
    if (speedControllerOn == KXTRUE) {
        ControlSpeed(speedControllerTargetSpeed, dt);
    }
    if (bankControllerOn == KXTRUE) {
        ControlBank(bankControllerTargetUp, bankControllerMaxRollRate, dt);
    }
    if (pitchControllerOn == KXTRUE) {
        ControlPitch(pitchControllerTargetPitch, dt);
    }
    if (gControllerOn == KXTRUE) {
        ControlG(gControllerTargetG, gControllerMinAOA, gControllerMaxAOA, dt);
    }
    if (aoaControllerOn == KXTRUE) {
        ControlAOA(aoaControllerTargetAOA, aoaControllerGLimit, dt);
    }
    if (autoVgw == KXTRUE) {
        // Spread below the first speed, swept above the second, linear between (and swept
        // from the first speed on when a definition gives both speeds alike).
        if (flight.speed < vgwSpeed1) {
            controlVgw = 1.0;
        } else if (flight.speed > vgwSpeed2 || vgwSpeed2 - vgwSpeed1 <= KxTolerance) {
            controlVgw = 0.0;
        } else {
            controlVgw = 1.0 - (flight.speed - vgwSpeed1) / (vgwSpeed2 - vgwSpeed1);
        }
    }
}

// The laws

// The pitch rate that keeps the angle of attack steady while this lift acts along the up
// axis against the weight's share; 0 at no airspeed or without a mass.
double WzAirplaneProperty::SteadyPitchRate(const double &lift) const
{
    const double m = GetTotalWeight();
    if (flight.speed <= KxTolerance || m <= KxTolerance) {
        return 0.0;
    }
    return (lift - m * gravity * attitude.GetUpVector().y) / (m * flight.speed);
}

// The angle the elevator adds to hold a pitch rate against the pitch damping; 0 without pitch gain.
double WzAirplaneProperty::PitchFeedForward(const double &pitchRateToHold) const
{
    double k, c;
    GetPitchManeuvabilityConst(k, c);
    return k > KxTolerance ? (c / k) * pitchRateToHold : 0.0;
}

void WzAirplaneProperty::ControlSpeed(const double &targetSpeed, const double &dt)
{
    const double a = Clamp(flight.aoa, -maxSpeedLawAoa, maxSpeedLawAoa);
    const double lift = GetLift(a, targetSpeed);
    const double drag = GetDrag(a, targetSpeed);
    const double m = GetTotalWeight();
    const double gravityForward = -m * gravity * sin(attitude.p());
    const double required = -(lift * sin(a) - drag * cos(a) + gravityForward) / cos(a);

    speedControllerIntegral = Clamp(speedControllerIntegral + dt * (targetSpeed - flight.speed), -5.0, 5.0);
    speedControllerLastError = targetSpeed - flight.speed;

    if (realProp.GetN() > 0) {
        ControlSpeedByPropellerEngine(targetSpeed, required, drag);
        return;
    }
    const double command = required + 0.2 * m * gravity * (targetSpeed - flight.speed) + 0.3 * m * gravity * speedControllerIntegral;
    if (command < 0.0) {
        BrakeBySpoiler(command, drag);
        return;
    }
    controlSpoiler = 0.0;
    // Only a jet schedules its afterburner: a propeller airplane may carry the flag (a new
    // property has it), and its thrust does not grow with it.
    if (isJet == KXTRUE && hasAfterburner == KXTRUE && speedControllerMayUseAfterburner == KXTRUE) {
        ScheduleAfterburner(command);
        return;
    }
    // The simple propeller's thrust adds the base elevation itself; the jet's takes the altitude as passed.
    const double altitude = isJet == KXTRUE ? GetTrueAltitude() : position.y;
    double t = BisectThrottle(command, [&](double x) { return GetConvergentThrust(x, altitude, flight.speed, KXFALSE); });
    t = std::min(t, speedControllerThrottleCeiling);
    SetThrottle(t);
    if (hasAfterburner == KXTRUE) {
        controlAfterburner = KXFALSE;
    }
}

// A jet allowed its afterburner lights it when the command needs more than military thrust
// by a margin and keeps it lit, at throttle 0.7, while the command stays in a band below;
// the two thresholds keep the afterburner from blinking on and off.
void WzAirplaneProperty::ScheduleAfterburner(const double &command)
{
    const double military = GetThrust(1.0, position.y, flight.speed, KXFALSE);
    const double full = GetThrust(1.0, position.y, flight.speed, KXTRUE);
    const double abRange = full - military;
    const double abShare = fabs(abRange) > KxTolerance ? (command - military) / abRange : 0.0;
    if (flight.afterburner == KXTRUE) {
        if (command < 0.7 * military) {
            controlAfterburner = KXFALSE;
            controlThrottle = Clamp(command / military, 0.0, 1.0);
        } else if (command < 0.3 * military + 0.7 * full) {
            controlThrottle = 0.7;
        } else {
            SetThrottle(std::min(abShare, speedControllerThrottleCeiling));
        }
    } else if (command > 0.7 * military + 0.3 * full) {
        controlAfterburner = KXTRUE;
        if (controlThrottle < 0.2) {
            controlThrottle = 0.2;
        }
        SetThrottle(std::min(abShare, speedControllerThrottleCeiling));
    } else {
        double t = command / military;
        t = (t < 0.0 ? 0.0 : std::min(t, 1.0));
        SetThrottle(std::min(t, speedControllerThrottleCeiling));
    }
}

// excess < 0 is the thrust still to lose at idle. With spoiler drag, the spoiler goes out
// until the whole drag, the spoiler's share included, equals that thrust. The throttle goes
// to idle whatever the spoiler does.
void WzAirplaneProperty::BrakeBySpoiler(const double &excess, const double &drag)
{
    if (cdSpoiler <= KxTolerance) {
        controlSpoiler = 0.0;
    } else {
        const double cleanDrag = drag / (flight.spoiler * cdSpoiler + 1.0);
        controlSpoiler = fabs(cleanDrag) <= KxTolerance ? 0.0 : Clamp((-excess / cleanDrag - 1.0) / cdSpoiler, 0.0, 1.0);
    }
    controlThrottle = 0.0;
    controlAfterburner = KXFALSE;
}

// Blade-element engines answer the throttle slowly and not in proportion, so the throttle is
// interpolated between idle, the present setting and full, then biased by the speed error.
void WzAirplaneProperty::ControlSpeedByPropellerEngine(const double &targetSpeed, const double &required, const double &drag)
{
    const double altitude = GetTrueAltitude();
    const double idle = GetConvergentThrust(0.0, altitude, targetSpeed, KXFALSE);
    const double now = GetConvergentThrust(flight.throttle, altitude, targetSpeed, KXFALSE);
    const double full = GetConvergentThrust(1.0, altitude, targetSpeed, KXFALSE);
    if (idle > required) {
        BrakeBySpoiler(required - idle, drag);
        return;
    }
    controlSpoiler = 0.0;
    if (full < required) {
        controlThrottle = 1.0;
        return;
    }
    const double bias = refVCruise > KxTolerance ? 2.0 * (targetSpeed - flight.speed) / refVCruise + 0.01 * speedControllerIntegral : 0.0;
    double t;
    if (now <= required) {
        // Thrust that does not grow above the present setting leaves the throttle where it is.
        const double f = full - now > KxTolerance ? (required - now) / (full - now) : 0.0;
        t = (1.0 - f) * flight.throttle + f;
    } else {
        t = (required - idle) * flight.throttle / (now - idle);
    }
    SetThrottle(t + bias);
}

void WzAirplaneProperty::ControlBank(const KxVec3 &targetUp, const double &maxRollRate, const double &)
{
    KxVec3 local;
    attitude.MulInverse(local, targetUp);
    const double roll = atan2(-local.x, local.y);
    const double ratio = maxRollRate / maxInputRoll;
    const double limit = ratio > 1.0 ? 1.0 : ratio;
    controlAileron = Clamp(4.0 * GetBankControllerGain() * roll, -limit, limit);
}

// An incremental law: the elevator moves at 2 per second toward the pitch predicted one
// second ahead, and away from load factors beyond -2 to 5 g whatever the pitch.
void WzAirplaneProperty::ControlPitch(const double &targetPitch, const double &dt)
{
    KxAtt3 ahead = attitude;
    ahead.NoseUp(flight.pitchRate + 0.5 * flight.pitchAccel);
    const double predictedPitch = ahead.p();
    const double g0 = flight.gHistory[0], g1 = flight.gHistory[1], g2 = flight.gHistory[2];
    const double predictedG = g0 + (g0 - g1) / dt + 0.5 * ((g0 - g1) - (g1 - g2)) / dt;
    double step;
    if (-2.0 < predictedG && predictedG < 5.0) {
        step = predictedPitch > targetPitch ? -2.0 * dt : (predictedPitch < targetPitch ? 2.0 * dt : 0.0);
        if (fabs(attitude.b()) > M_PI / 2.0) {
            step = -step;
        }
    } else if (predictedG < -3.0) {
        step = 2.0 * dt;
    } else {
        step = -2.0 * dt;
    }
    controlElevator += step;
    LimitElevator();
}

void WzAirplaneProperty::LimitElevator(void)
{
    controlElevator = Clamp(controlElevator, -1.0, 1.0);
}

void WzAirplaneProperty::ControlG(const double &targetG, const double &minAoa, const double &maxAoa, const double &)
{
    const double lift0 = GetLift(0.0, flight.speed);
    const double lift5 = GetLift(fiveDegree, flight.speed);
    const double required = gravity * GetTotalWeight() * targetG;
    double a = 0.0;
    if (lift5 - lift0 > KxTolerance) {
        a = (required - lift0) / ((lift5 - lift0) / fiveDegree);
        a = (minAoa > a ? minAoa : std::min(maxAoa, a));
    }
    if (IsOnGround() == KXTRUE) {
        a += twoDegree;
    }
    NeutralDirectAttitudeControl();
    controlElevator = ElevatorForAoa(a + PitchFeedForward(SteadyPitchRate(required)));
}

void WzAirplaneProperty::ControlAOA(const double &targetAoa, const double &, const double &)
{
    double a = targetAoa;
    double omega = SteadyPitchRate(GetLift(targetAoa, flight.speed));
    if (IsOnGround() == KXTRUE) {
        a += twoDegree;
        omega = std::max(omega, 0.0);  // on the wheels the law never pitches down to hold the angle
    }
    NeutralDirectAttitudeControl();
    controlElevator = ElevatorForAoa(a + PitchFeedForward(omega));
}

// The elevator that commands the angle with the trim as it is; 0 for an airplane whose
// elevator commands no angle (no maximum input angle of attack).
double WzAirplaneProperty::ElevatorForAoa(const double &angle) const
{
    if (maxInputAoa <= KxTolerance) {
        return 0.0;
    }
    return Clamp(angle / maxInputAoa - controlElevatorTrim, -1.0, 1.0);
}

// Conversions

double WzAirplaneProperty::ComputeAOAForRequiredG(const double &g, double atSpeed) const
{
    const double lift0 = GetLift(0.0, atSpeed);
    const double lift5 = GetLift(fiveDegree, atSpeed);
    if (lift5 - lift0 > KxTolerance) {
        return (gravity * GetTotalWeight() * g - lift0) / ((lift5 - lift0) / fiveDegree);
    }
    return 0.0;
}

double WzAirplaneProperty::ComputeAOAForRequiredG(const double &g) const
{
    return ComputeAOAForRequiredG(g, flight.speed);
}

double WzAirplaneProperty::ComputeElevatorTrimForAOA(double angle) const
{
    return angle / maxInputAoa;
}

void WzAirplaneProperty::ConfigElevatorByAoa(const double &angle)
{
    if (pitchControllerOn != KXTRUE && gControllerOn != KXTRUE) {
        controlElevator = ElevatorForAoa(angle);
    }
}

KXRESULT WzAirplaneProperty::SetThrottleByRequiredThrust(const double &thrust)
{
    if (isJet != KXTRUE) {
        const double height = position.y;
        SetThrottle(BisectThrottle(thrust, [&](double x) { return CalculatePropellerThrust(x, height, flight.speed); }));
        return KXOK;
    }
    if (thrust < thrMilitary) {
        if (hasAfterburner == KXTRUE) {
            controlAfterburner = KXFALSE;
        }
        SetThrottle(thrust / thrMilitary);
    } else if (hasAfterburner == KXTRUE) {
        controlAfterburner = KXTRUE;
        const double range = thrAfterburner - thrMilitary;
        const double t = fabs(range) > KxTolerance ? (thrust - thrMilitary) / range : 0.0;
        controlThrottle = Clamp(t, 0.2, 1.0);
    } else {
        controlThrottle = 1.0;
    }
    return KXOK;
}

double WzAirplaneProperty::GetThrottleForRequiredThrustForVelocity(KXBOOL &useAfterburner, double thrust, double atSpeed, KXBOOL allowAfterburner) const
{
    useAfterburner = KXFALSE;
    if (isJet != KXTRUE) {
        const double height = position.y;
        return BisectThrottle(thrust, [&](double x) { return CalculatePropellerThrust(x, height, atSpeed); });
    }
    if (thrust < thrMilitary || hasAfterburner != KXTRUE || allowAfterburner != KXTRUE) {
        return Clamp(thrust / thrMilitary, 0.0, 1.0);
    }
    useAfterburner = KXTRUE;
    const double range = thrAfterburner - thrMilitary;
    return Clamp(fabs(range) > KxTolerance ? (thrust - thrMilitary) / range : 0.0, 0.2, 1.0);
}

double WzAirplaneProperty::GetThrottleForRequiredThrust(KXBOOL &useAfterburner, double thrust, KXBOOL allowAfterburner) const
{
    return GetThrottleForRequiredThrustForVelocity(useAfterburner, thrust, flight.speed, allowAfterburner);
}
