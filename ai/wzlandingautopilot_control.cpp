#include <algorithm>
#include <cmath>

#include "ai/wzlandingautopilot.h"
#include "app/wzsimulationlookup.h"
#include "world/wzairplane.h"

namespace {

const double landingControlDeg = M_PI / 180.0;
const double landingNoRollLimit = 1e32;
const double maxG = 3.0;  // the load factor of the altitude law
const double knot = 0.5144444444444444;

void GearAndFlapsDown(WzAirplaneProperty &prop)
{
    prop.SetGear(1.0);
    prop.SetFlap(1.0);
    if (prop.GetHasThrustVectoring() == KXTRUE) {
        prop.SetThrustVector(1.0);
    }
}

void WingsLevel(WzAirplaneProperty &prop)
{
    prop.BankController(0.0, landingNoRollLimit);
    prop.SetRudder(0.0);
}

double HorizontalSpeed(const KxVec3 &v)
{
    return sqrt(v.x * v.x + v.z * v.z);
}

}  // namespace

// The bank that turns the wind-corrected ground track onto direction (world axes).
void WzLandingAutopilot::SteerTo(WzAirplane &air, const WzSimulationLookup &sim, const KxVec3 &direction) const
{
    KxVec3 d = direction;
    d.RotateXZ(GetHeadingCorrection(air, sim, atan2(-d.x, d.z)));
    KxVec3 inHeading;
    KxAtt3(air.GetAttitude().h(), 0.0, 0.0).MulInverse(inHeading, d);
    air.Prop().BankController(std::clamp(3.0 * atan2(-inHeading.x, inHeading.z), -maxBank, maxBank), landingNoRollLimit);
}

void WzLandingAutopilot::SteerByAimPoint(WzAirplane &air) const
{
    air.Prop().BankController(std::clamp(3.0 * atan2(-toAimPoint.x, toAimPoint.z), -maxBank, maxBank), landingNoRollLimit);
}

KXRESULT WzLandingAutopilot::ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    prop.NeutralDirectAttitudeControl();
    if (landingPhase != phaseAtDecision) {
        timeInPhase = 0.0;  // the new phase is flown from the next step on
        return KXOK;
    }
    if (sim.GetNetType(&air) == 0) {
        prop.SetVectorMarker(KXTRUE);
    }
    inFlare = KXFALSE;
    const KxVec3 &p = prop.GetPosition();
    const double y = p.y, airspeed = prop.GetVelocity(), v = landingSpeed;
    const KxVec3 rel = Rel(p);
    const KxVec3 &t = touchDownPoint;
    const double entry = patternAltitude + entryHeightAbovePattern;
    KxVec3 forward, side;
    runwayAttitude.Mul(forward, KxVec3(0.0, 0.0, 1.0));
    runwayAttitude.Mul(side, KxVec3(1.0, 0.0, 0.0));

    switch (landingPhase) {
    case PHASE_TOPATTERN: {
        KxVec3 to = entryTangentPoint - p;
        to.y = 0.0;
        SteerTo(air, sim, to);
        const double d = to.GetLength();
        double speed = patternSpeed;
        if (d > 29632.0) {
            ControlGForAltitude(air, sim, patternAltitude + 609.6, 0.0, maxG);
            speed = std::min(patternSpeed + 60.0 * knot, 200.0 * knot);
        } else if (d > 14816.0) {
            ControlGForAltitude(air, sim, patternAltitude + 304.8, 0.0, maxG);
            speed = std::min(patternSpeed + 30.0 * knot, 200.0 * knot);
        } else {
            ControlGForAltitude(air, sim, patternAltitude, 0.0, maxG);
        }
        prop.SetRudder(0.0);
        prop.SmartRudder(dt);
        prop.SpeedController(speed);
        break;
    }
    case PHASE_ADJUST:
    case PHASE_CARRIERTURNED: {
        // A high or fast airplane circles for 20 s, then flies straight for 20 s, and so on.
        const double k = std::clamp(1.0 + 0.25 * (entry - y) / 33.0, 1.0, 1.25);
        double bank = 0.0;
        if (((long)floor(timeInPhase / 20.0)) % 2 == 0 && (y > entry || airspeed > patternSpeed)) {
            bank = std::min(maxBank, 30.0 * landingControlDeg * std::max({(y - entry) / 330.0, (airspeed - patternSpeed) / 2.572, 0.0}));
        }
        prop.BankController(bank, landingNoRollLimit);
        prop.SpeedController(k * patternSpeed);
        prop.SetRudder(0.0);
        prop.SmartRudder(dt);
        ControlGForAltitude(air, sim, entry, 0.0, maxG);
        prop.SetGear(0.0);
        prop.SetFlap(0.0);
        break;
    }
    case PHASE_TAKEDISTANCE:
        WingsLevel(prop);
        prop.SpeedController(patternSpeed);
        prop.SmartRudder(dt);
        prop.SetGear(0.0);
        prop.SetFlap(0.0);
        ControlGForAltitude(air, sim, entry, 0.0, maxG);
        break;
    case PHASE_TURNTODOWNWIND: {
        prop.SpeedController(patternSpeed);
        const KxAtt3 heading(air.GetAttitude().h(), 0.0, 0.0);
        KxVec3 c;
        heading.MulInverse(c, entryCircleCentre - p);
        c.y = 0.0;  // the circle's centre is kept at height 0: only the distance over the ground counts
        KxVec3 downwind = forward;
        downwind.RotateXZ(GetHeadingCorrection(air, sim, atan2(-downwind.x, downwind.z)));
        KxVec3 dw;
        heading.MulInverse(dw, downwind);
        const double b = atan2(-dw.x, dw.z);
        const double u =
            std::clamp((c.GetLength() / patternTurnRadius - 1.0) * 3.0 * landingControlDeg / 0.03, -3.0 * landingControlDeg, 3.0 * landingControlDeg);
        double bank = 0.0;
        if (c.x > 0.0) {
            bank = b < 0.0 ? -u + std::clamp(3.0 * b, -maxBank, maxBank) : -u - maxBank;
        } else if (c.x < 0.0) {
            bank = b > 0.0 ? u + std::clamp(3.0 * b, -maxBank, maxBank) : u + maxBank;
        }
        prop.BankController(bank, landingNoRollLimit);
        prop.SetRudder(0.0);
        prop.SmartRudder(dt);
        ControlGForAltitude(air, sim, patternAltitude, 0.0, maxG);
        break;
    }
    case PHASE_DOWNWIND:
    case PHASE_DOWNWINDEXTENSION:
        GearAndFlapsDown(prop);
        SteerTo(air, sim, forward);
        prop.SetRudder(0.0);
        prop.SpeedController(v);
        if (landingPhase == PHASE_DOWNWIND) {
            ControlGForAltitude(air, sim, patternAltitude, 0.0, maxG);
        } else {
            const double path = (baseLegTime + 2.0 * extensionTime) * v + M_PI * landingTurnRadius;
            const double wanted = (1.0 - rel.z / path) * (patternAltitude - t.y) + t.y;
            ControlGForAltitude(air, sim, wanted, -(patternAltitude - t.y) / (path / v), maxG);
        }
        break;
    case PHASE_BASETURN:
    case PHASE_BASELEG: {
        SteerTo(air, sim, rel.x > 0.0 ? -side : side);
        prop.SetRudder(0.0);
        prop.SmartRudder(dt);
        prop.SpeedController(v);
        if (landingPhase == PHASE_BASETURN) {
            KxVec3 nose;
            runwayAttitude.MulInverse(nose, air.GetAttitude().GetForwardVector());
            const double a = atan2(fabs(nose.x), nose.z);
            const double path = (M_PI / 2.0 - a) * landingTurnRadius + baseLegTime * v + landingTurnRadius * M_PI / 2.0 + v * extensionTime;
            const double wanted = remainingPath > 0.0 ? path / remainingPath * heightToLose + t.y : t.y;
            ControlGForAltitude(air, sim, wanted, timeToGo > 1e-5 ? -heightToLose / timeToGo : 0.0, maxG);
        } else {
            const double glide = t.y + tan(glideSlope) * (rel.z + fabs(rel.x));
            const double vs = -tan(glideSlope) * v;
            if (y > glide) {
                ControlGForAltitude(air, sim, glide, vs, maxG);
                descentRate = vs;
            } else {
                ControlGForAltitude(air, sim, holdAltitude, 0.0, maxG);
                descentRate = 0.0;
            }
        }
        break;
    }
    case PHASE_FINALTURN: {
        // The gear goes down here too: a straight-in approach flies no downwind.
        GearAndFlapsDown(prop);
        SteerByAimPoint(air);
        prop.SetRudder(0.0);
        const double glide = t.y + tan(glideSlope) * (rel.z + fabs(rel.x));
        if (y > glide) {
            ControlGForAltitude(air, sim, glide, timeToGo > 1e-5 ? -heightToLose / timeToGo : 0.0, maxG);
        } else {
            ControlGForAltitude(air, sim, holdAltitude, 0.0, maxG);
        }
        prop.SpeedController(v);
        break;
    }
    case PHASE_FINAL:
        ControlFinal(air, sim, dt);
        break;
    case PHASE_CLEARRUNWAY:
    case PHASE_SEARCHTAXIWAY:
    case PHASE_CARRIERTAXI:
        return taxi.ApplyControl(air, sim, dt) == KXOK ? KXOK : KXERR;
    case PHASE_STOPPED:
        prop.TurnOffSpeedController();
        prop.SetThrottle(0.0);
        prop.SetBrake(1.0);
        WingsLevel(prop);
        break;
    case PHASE_STALLRECOVERY: {
        prop.TurnOffSpeedController();
        prop.BankController(0.0, landingNoRollLimit);
        prop.SetThrottle(1.0);
        prop.SetAfterburner(KXTRUE);
        KxVec3 vel;
        prop.GetVelocity(vel);
        const double gamma = atan2(vel.y, HorizontalSpeed(vel));
        prop.GController(std::clamp(1.0 + 0.4 * (5.0 * landingControlDeg - gamma) / (5.0 * landingControlDeg), 0.0, 1.4));
        break;
    }
    case PHASE_NORUNWAY:
        CircleAround(air, sim, 3330.0, 90.0 * landingControlDeg);
        prop.SpeedController(prop.GetEstimatedCruiseSpeed());
        break;
    default:
        WingsLevel(prop);
        prop.SpeedController(v);
        ControlGForAltitude(air, sim, patternAltitude, 0.0, maxG);
        break;
    }
    return KXOK;
}

// Final approach: level below the glide path until it is met, then down it at the closing
// speed; the flare from flareHeight; on the ground, along the centre line, braking.
void WzLandingAutopilot::ControlFinal(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    const KxVec3 &p = prop.GetPosition();
    const KxVec3 rel = Rel(p);
    const KxVec3 &t = touchDownPoint;
    const double v = landingSpeed;
    if (prop.IsOnGround() == KXTRUE) {
        prop.TurnOffSmartRudder();
        prop.SetRudder(0.0);
        if (centreLineSteering == KXTRUE) {
            prop.BankController(0.0, landingNoRollLimit);
            KxVec3 along, inAirplane;
            runwayAttitude.Mul(along, KxVec3(-0.4 * rel.x, 0.0, -v));
            air.GetAttitude().MulInverse(inAirplane, along);
            prop.SetRudder(atan2(-inAirplane.x, inAirplane.z) / landingControlDeg / 20.0);
        }
        DecelerationAfterLanding(air, sim, dt);
        return;
    }

    SteerByAimPoint(air);
    prop.SetRudder(0.0);
    const double h = p.y - standingHeight - t.y;
    if (h > flareHeight) {
        if (onGlidePath != KXTRUE) {
            if (p.y >= t.y + standingHeight + tan(glideSlope) * rel.z) {
                onGlidePath = KXTRUE;
                remainingPath = rel.z;
                heightToLose = p.y - t.y;
                timeToGo = (p - t).GetLength() / v;
            } else {
                GearAndFlapsDown(prop);
                ControlGForAltitude(air, sim, holdAltitude, 0.0, maxG);
                prop.SpeedController(v);
                pitchAtLastStep = air.GetAttitude().p();
                return;
            }
        }
        KxVec3 vel, correction, closing;
        prop.GetVelocity(vel);
        GetVelocityCorrection(correction, sim);
        runwayAttitude.MulInverse(closing, vel + correction);
        if (-closing.z > 1.0) {
            timeToGo = rel.z / (-closing.z);  // a slower closing speed keeps the last time to go
        }
        const double glide = tan(glideSlope) * rel.z + t.y + standingHeight;
        const double vs = timeToGo > 1e-5 ? -(p.y - standingHeight - t.y) / timeToGo : -tan(glideSlope) * v;
        ControlGForAltitude(air, sim, glide, vs, maxG);
        GearAndFlapsDown(prop);
        prop.SpeedController(v);
    } else {
        const double pitchLimit = prop.IsTailDragger() == KXTRUE ? 0.8 * prop.GetGroundStaticPitchAngle() : prop.GetTailStrikePitchAngle(0.8);
        KxVec3 vel;
        prop.GetVelocity(vel);
        const double gamma = atan2(-vel.y, HorizontalSpeed(vel));
        prop.TurnOffSpeedController();
        prop.SetThrottle(0.0);
        prop.GController(std::clamp(1.0 - 0.1 * (0.5 + vel.y + 2.78 * h / flareHeight), 1.0, 1.2));
        prop.SetGControllerAOALimit(gamma, pitchLimit + gamma);
        inFlare = KXTRUE;
    }
    pitchAtLastStep = air.GetAttitude().p();
}
