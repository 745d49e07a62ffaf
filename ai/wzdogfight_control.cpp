/*
 * Turns the state chosen by the decision into controls, speed, flares, gun and missiles for one
 * step. ApplyControl settles the hold states and an inactive airplane first, releases the buttons
 * and then hands over to the handler of the state; ground handling comes last unless the handler
 * rules it out. The pursuit states share ApplyPursuit, which renews relPos before steering,
 * weapons and speed use it. The flare and missile timers are times on clock, which the decisions
 * advance.
 */
#include <algorithm>
#include <cmath>

#include "ai/wzdogfight.h"
#include "ai/wzgotoposition.h"
#include "app/wzrandom.h"
#include "app/wzsimulationlookup.h"
#include "base/kxtolerance.h"
#include "world/wzairplane.h"

namespace {

const double dogfightControlDeg = M_PI / 180.0;
const double noRollLimit = 1e32;

// The bearing of a world offset in the heading frame (pitch and bank set to 0): positive to
// the left, so that a bank of the same sign turns toward it. z is its distance ahead.
double Bearing(const KxAtt3 &att, const KxVec3 &offset, double *ahead = nullptr)
{
    KxVec3 p;
    KxAtt3(att.h(), 0.0, 0.0).MulInverse(p, offset);
    if (ahead != nullptr) {
        *ahead = p.z;
    }
    // A point 100 m ahead and 100 m to the left has p.x = -100 and gives +45 degrees; one straight
    // behind gives 180 degrees in size.
    return atan2(-p.x, p.z);
}

KxVec3 VelocityOf(const WzAirplane &air)
{
    KxVec3 v;
    air.Prop().GetVelocity(v);
    return v;
}

double VerticalSpeedCommand(const WzAirplane &air)
{
    return air.GetPosition().y < 3300.0 ? 5.0 : 0.0;  // m/s: climb back toward the drag height
}

}  // namespace

KXRESULT WzDogfight::ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    prop.NeutralDirectAttitudeControl();
    if (sim.IsPlayingRecord(&air) != KXTRUE) {
        prop.SetVectorMarker(KXTRUE);
    }
    // The holds return before the buttons are released and before flares, weapons and ground
    // handling, so none of these act while the airplane waits.
    if (state == HOLD_CIRCLE_RANGE) {
        prop.BankController(45.0 * dogfightControlDeg, noRollLimit);
        prop.SpeedController(0.8 * prop.GetEstimatedCruiseSpeed());
        prop.SetGear(0.0);
        ControlGForVerticalSpeed(air, sim, 0.0, 3.0);
        return KXOK;
    }
    if (state == HOLD_PARKED_RANGE || state == HOLD_PARKED_TIME) {
        prop.TurnOffController();
        prop.SetThrottle(0.0);
        prop.SetElevator(0.0);
        prop.SetAileron(0.0);
        prop.SetRudder(0.0);
        return KXOK;
    }
    if (prop.IsActive() != KXTRUE) {
        prop.SetAirTargetKey(nullSearchKey);
        return KXOK;
    }
    // The release has to come before ApplyFlares and ApplyPursuit, which press the flare and gun
    // buttons; after them it would undo the press. A button thus stays down only while each step
    // presses it again.
    prop.SetAllVirtualButton(KXFALSE);
    ApplyFlares(air, sim);

    const WzAirplane *target = GetTarget(sim);
    KXBOOL groundHandling = KXTRUE;
    switch (state) {
    case NO_TARGET:
        CircleAround(air, sim, 3000.0, 90.0 * dogfightControlDeg);
        minimumAltitude = 3000.0;
        break;
    case AVOID_COLLISION:
        prop.GController(gLimit);
        prop.BankController(90.0 * dogfightControlDeg, noRollLimit);
        break;
    case CLOSE_IN:
        gotoPilot->ApplyControl(air, sim, dt);
        break;
    case LOW_ALTITUDE:
        ApplyLowAltitude(air, target);
        break;
    case FULL_POWER_TURN:
        ApplyFullPowerTurn(air, target);
        break;
    case APPROACH:
    case DEFENSIVE_PULL:
    case PURSUIT:
    case BREAK:
    case PASS:
        if (target != nullptr) {
            groundHandling = ApplyPursuit(air, sim, *target, dt);
        }
        break;
    default:
        ApplyDrag(air, sim, dt);
        break;
    }
    if (groundHandling == KXTRUE) {
        ApplyGroundHandling(air);
    }
    return KXOK;
}

// A flare against an AIM120 within 2000 m, the next not before 12 s; other missiles are
// left to the manoeuvres.
void WzDogfight::ApplyFlares(WzAirplane &air, WzSimulationLookup &sim)
{
    int kind = WZWEAPON_NULL;
    KxVec3 missile;
    // kind and missile are read only after IsMissileChasing has returned KXTRUE, so the order of
    // the conditions matters. The distance is compared squared: 1500 m gives 2250000, which is
    // below the limit.
    if (air.Prop().GetNumWeapon(WZWEAPON_FLR) > 0 && clock > flareTimer && sim.IsMissileChasing(kind, missile, &air) == KXTRUE && kind == WZWEAPON_AIM120 &&
        (missile - air.GetPosition()).GetSquareLength() < 4000000.0) {
        air.Prop().SetDispenseFlareButton(KXTRUE);
        flareTimer = clock + 12.0;
    }
}

void WzDogfight::ApplyLowAltitude(WzAirplane &air, const WzAirplane *target)
{
    WzAirplaneProperty &prop = air.Prop();
    const KxAtt3 &att = prop.GetAttitude();
    // In a dive steeper than 60 degrees there is no turn toward the target: the airplane slows
    // down and pulls with the full G limit.
    if (att.p() < -60.0 * dogfightControlDeg) {
        prop.TurnOffController();
        prop.SetAileron(0.0);
        prop.SetRudder(0.0);
        prop.SpeedController(1.2 * prop.GetEstimatedLandingSpeed());
        prop.GController(gLimit);
        return;
    }
    // With the nose down the bank fades out from 200 m to 100 m of height, so that near the ground
    // the pull goes upward. At 150 m f is 0.5, and a target 60 degrees to the left gives 45 * 0.5
    // = 22.5 degrees of bank.
    const double f = att.p() >= 0.0 ? 1.0 : std::clamp((air.GetPosition().y - 100.0) / 100.0, 0.0, 1.0);
    const double beta = target != nullptr ? Bearing(att, target->GetPosition() - air.GetPosition()) : 0.0;
    prop.GController(gLimit);
    prop.BankController(std::clamp(beta, -45.0 * dogfightControlDeg, 45.0 * dogfightControlDeg) * f, noRollLimit);
    if (att.p() > -30.0 * dogfightControlDeg) {
        prop.TurnOffSpeedController();
        prop.SetThrottle(1.0);
        prop.SetAfterburner(KXTRUE);
    }
}

void WzDogfight::ApplyFullPowerTurn(WzAirplane &air, const WzAirplane *target)
{
    WzAirplaneProperty &prop = air.Prop();
    const KxAtt3 &att = prop.GetAttitude();
    prop.TurnOffController();
    prop.SetThrottle(1.0);
    prop.SetAfterburner(KXTRUE);
    prop.SetSpoiler(0.0);
    // Near the vertical a heading and a bank say little, so the airplane only pulls, without a
    // bank command, until the pitch is back within 70 degrees.
    if (fabs(att.p()) > 70.0 * dogfightControlDeg) {
        prop.GController(gLimit);
        prop.SetAileron(0.0);
        return;
    }
    // The bank grows with the climb: 45 degrees up to a pitch of 15, 60 degrees at 20, and 90
    // degrees from 30 on.
    const double b = std::clamp(3.0 * att.p(), 45.0 * dogfightControlDeg, 90.0 * dogfightControlDeg);
    KxVec3 p;
    if (target != nullptr) {
        KxAtt3(att.h(), 0.0, att.b()).MulInverse(p, target->GetPosition() - air.GetPosition());
    }
    prop.BankController(p.x > 0.0 ? -b : b, noRollLimit);
}

void WzDogfight::ApplyDrag(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    const KxAtt3 &att = prop.GetAttitude();
    const WzAirplane *chaser = GetWingmansTarget(sim);
    switch (state) {
    case DRAG_LEVEL_NOSE: {
        // A nose below the horizon is pulled up with at most 4.5 G, one above it pushed down with
        // -2.2 G. Above 60 degrees of pitch the wings are not levelled during the push.
        double g = std::min(gLimit, 4.5);
        if (att.p() > 60.0 * dogfightControlDeg) {
            prop.TurnOffBankController();
            prop.SetAileron(0.0);
            g = -2.2;
        } else if (att.p() > 0.0) {
            prop.BankController(0.0, noRollLimit);
            g = -2.2;
        } else if (att.p() < 0.0) {
            prop.BankController(0.0, noRollLimit);
        } else {
            prop.TurnOffBankController();
            prop.SetAileron(0.0);
        }
        prop.GController(g);
        if (chaser != nullptr) {
            ApplyChaserSpeed(air, (chaser->GetPosition() - air.GetPosition()).GetLength(), chaser->Prop().GetVelocity());
        }
        break;
    }
    case DRAG: {
        const WzAirplane *wingman = GetWingman(sim);
        if (wingman == nullptr) {
            break;
        }
        double a1 = 0.0, z1 = 0.0;
        if (chaser != nullptr) {
            a1 = Bearing(att, chaser->GetPosition() - air.GetPosition(), &z1);
        }
        dragTimer -= dt;
        if (dragTimer < 0.0) {
            const double a2 = Bearing(att, wingman->GetPosition() - air.GetPosition());
            // The bank always leads away from the chaser's side. With the chaser at +170 degrees
            // and the wingman at -160, the product is negative and the bank is a gentle -30
            // degrees, toward the wingman's side. With both on one side DragBank sets the size.
            // The choice stands for 3 to 7 s.
            const double b = a1 * a2 <= 0.0 ? 30.0 * dogfightControlDeg : DragBank(gLimit);
            dragBank = a1 > 0.0 ? -b : b;
            dragTimer = (double)(WzRand() % 5) + 3.0;
        }
        prop.BankController(dragBank, noRollLimit);
        ControlGForVerticalSpeed(air, sim, VerticalSpeedCommand(air), gLimit);
        const WzAirplane *target = GetTarget(sim);
        if (target != nullptr) {
            ApplyChaserSpeed(air, -z1, target->Prop().GetVelocity());
        }
        break;
    }
    case DRAG_TURN:
        prop.BankController(DragBank(gLimit) * dragDirection, noRollLimit);
        ControlGForVerticalSpeed(air, sim, VerticalSpeedCommand(air), gLimit);
        break;
    case DRAG_PULL_UP:
        prop.BankController(0.0, noRollLimit);
        if (fabs(att.b()) < 10.0 * dogfightControlDeg) {
            // The demand stays 0.8 above the present G, so the pull builds up over the steps: 1.0
            // G asks for 1.8, and 5.5 G asks for 6.0 under a limit of 9.
            prop.GController(std::min({prop.GetG() + 0.8, gLimit, 6.0}));
        } else {
            ControlGForVerticalSpeed(air, sim, VerticalSpeedCommand(air), gLimit);
        }
        break;
    case DRAG_ROLL: {
        // A roll at 45 deg per second; an airplane that cannot roll gets full aileron.
        prop.TurnOffBankController();
        const double fullRate = prop.GetMaxRollRate();
        // A full rate of 180 degrees per second gives an aileron of 0.25, with the side taken from
        // dragDirection.
        prop.SetAileron(fabs(fullRate) > KxTolerance ? std::clamp(dragDirection * 45.0 * dogfightControlDeg / fullRate, -1.0, 1.0) : dragDirection);
        prop.GController(std::min({prop.GetG() + 0.8, gLimit, 6.0}));
        break;
    }
    default:
        return;
    }
    // DRAG and DRAG_LEVEL_NOSE are left out because they set their speed through ApplyChaserSpeed,
    // which this would overwrite.
    if (state != DRAG && state != DRAG_LEVEL_NOSE && chaser != nullptr) {
        prop.SpeedController(chaser->Prop().GetVelocity());
    }
}

// The speed that keeps a chaser at gun range behind: slower while it is far, faster once it
// is too close.
void WzDogfight::ApplyChaserSpeed(WzAirplane &air, double distance, double chaserSpeed)
{
    // Between 100 and 150 m the speeds are matched. Against a chaser at 200 m/s the command is 150
    // at 400 m, 190 at 200 m, 200 at 120 m and 230 at 80 m.
    double speed = chaserSpeed;
    if (distance > 300.0) {
        speed = chaserSpeed - 50.0;
    } else if (distance > 150.0) {
        speed = chaserSpeed - 10.0;
    } else if (distance < 100.0) {
        speed = chaserSpeed + 30.0;
    }
    air.Prop().SpeedController(speed);
}

KXBOOL WzDogfight::ApplyPursuit(WzAirplane &air, WzSimulationLookup &sim, const WzAirplane &target, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    const WzAirplaneProperty &targetProp = target.Prop();
    // The old position has to be saved before relPos is renewed; ApplyPursuitSpeed needs both for
    // the closing rate.
    prevRelPos = relPos;
    relPos = GetRelativePosition(target.GetPosition(), air);

    // The G allowed rises with speed: 4 at 75 m/s, 6.5 at 112.5 m/s and 9 at 150 m/s. Slower
    // flight keeps 4, faster flight is capped by gLimit.
    const double gs = 4.0 + 5.0 * (prop.GetVelocity() - 75.0) / 75.0;
    double budget = gs > gLimit ? gLimit : std::max(gs, 4.0);
    const KxVec3 targetVel = VelocityOf(target);
    const double targetG = targetProp.GetG();
    switch (state) {
    case PURSUIT: {
        // Against a target that hardly turns and lies near the nose, the budget shrinks toward 3 G
        // for steadier aiming. A target at 2.5 G gives a = 0.5 and an angleOff of 15 degrees gives
        // c = 0.5, so a budget of 8 becomes 0.75 + 6 = 6.75.
        const double a = std::clamp(3.0 - targetG, 0.0, 1.0);
        const double c = std::clamp(1.0 - angleOff / (30.0 * dogfightControlDeg), 0.0, 1.0);
        budget = 3.0 * a * c + (1.0 - a * c) * budget;
        const KxVec3 d = target.GetPosition() - air.GetPosition();
        if (sqrt(d.x * d.x + d.z * d.z) >= longRangeThreshold && prop.GetNumWeapon(WZWEAPON_AIM120) <= 0) {
            ApplyLeadApproach(air, sim, target);
        } else {
            const double e = FollowTarget(air, sim, target.GetPosition(), target.GetAttitude(), targetVel, targetG, dt, budget, -3.0, KXTRUE);
            // The gun fires within 400 m when the error e is below 0.1 or below the target's
            // apparent size, if that is larger: a radius of 10 m at 50 m allows 0.2. The test of
            // relPos.z comes first and guards the division.
            if (0.0 < relPos.z && relPos.z < 400.0 && e < std::max(0.1, targetProp.GetOutsideRadius() / relPos.z)) {
                prop.SetFireGunButton(KXTRUE);
            }
            ApplyMissiles(air, sim);
        }
        break;
    }
    case APPROACH: {
        // Only a jet with a thrust-to-weight ratio of 0.9 or more follows a target at any height.
        // The others do so only when it is more than 100 m lower; otherwise they use
        // ShallowPursuit, and KXFALSE skips the speed control here and the ground handling in
        // ApplyControl.
        const KXBOOL agile = prop.IsJet() == KXTRUE && prop.GetThrustWeightRatio() >= 0.9 ? KXTRUE : KXFALSE;
        if (agile != KXTRUE && target.GetPosition().y >= air.GetPosition().y - 100.0) {
            ShallowPursuit(air, sim, target.GetPosition(), target.GetAttitude(), targetVel, targetG, dt, budget, -3.0, KXFALSE);
            prop.SetAirTargetKey(nullSearchKey);
            return KXFALSE;
        }
        FollowTarget(air, sim, target.GetPosition(), target.GetAttitude(), targetVel, targetG, dt, budget, -3.0, KXFALSE);
        prop.SetAirTargetKey(nullSearchKey);
        break;
    }
    case DEFENSIVE_PULL:
        prop.TurnOffBankController();
        prop.TurnOffPitchController();
        prop.GController(budget);
        prop.SetAileron(0.0);
        prop.SetRudder(0.0);
        prop.SetAirTargetKey(nullSearchKey);
        break;
    case BREAK: {
        prop.GController(budget);
        // breakEndTime is fixed when the break begins, so the side holds throughout: 12.7 gives
        // 12, an even number and the positive side, and 13.2 the negative one. From 2200 m up the
        // airplane rolls slowly while it pulls; below that it holds a 45-degree bank.
        const bool even = ((long long)floor(breakEndTime)) % 2 == 0;
        if (air.GetPosition().y >= 2200.0) {
            prop.TurnOffBankController();
            prop.SetAileron(even ? 0.1 : -0.1);
        } else {
            prop.BankController(even ? 45.0 * dogfightControlDeg : -45.0 * dogfightControlDeg, noRollLimit);
        }
        prop.SetAirTargetKey(nullSearchKey);
        break;
    }
    default:  // PASS: no steering
        break;
    }
    ApplyPursuitSpeed(air, target, dt);
    return KXTRUE;
}

void WzDogfight::ApplyLeadApproach(WzAirplane &air, WzSimulationLookup &sim, const WzAirplane &target)
{
    WzAirplaneProperty &prop = air.Prop();
    const KxAtt3 &att = prop.GetAttitude();
    if (att.p() < -70.0 * dogfightControlDeg || att.p() >= 70.0 * dogfightControlDeg) {
        prop.BankController(target.GetPosition() - air.GetPosition(), noRollLimit);
        prop.GController(gLimit);
        return;
    }
    const double speed = prop.GetVelocity();
    if (speed > KxTolerance) {
        // The lead is the flight time to the target, at most 5 s. From 6000 m at 250 m/s it would
        // be 24 s, so 5 s is used, and a target at 200 m/s is led by 1000 m. The test of speed
        // guards the division.
        const double t = std::min(relPos.GetLength() / speed, 5.0);
        const KxVec3 targetVel = VelocityOf(target);
        const KxVec3 lead = target.GetPosition() + targetVel * t;
        const double beta = Bearing(att, lead - air.GetPosition());
        // Six degrees of bank for each degree of bearing: 5 degrees off gives 30, and from 10
        // degrees on the bank stays at 60.
        prop.BankController(std::clamp(6.0 * beta, -60.0 * dogfightControlDeg, 60.0 * dogfightControlDeg), noRollLimit);
        ControlGForAltitude(air, sim, target.GetPosition().y, targetVel.y, 3.0);
        prop.SetAirTargetKey(nullSearchKey);
    }
}

KXBOOL WzDogfight::LockWith(WzAirplane &air, WzSimulationLookup &sim, WZWEAPONTYPE kind, KXBOOL &newLock, WzExistence *&locked)
{
    WzAirplaneProperty &prop = air.Prop();
    // The old key is saved before it is cleared, so locking the same airplane again is not
    // reported as new and the caller's missileTimer keeps running. A lost lock also sets newLock,
    // so the return value has to be tested first.
    const unsigned int before = prop.GetAirTargetKey();
    prop.SetWeaponOfChoice(kind);
    prop.SetAirTargetKey(nullSearchKey);
    air.LockOn(sim, 0.0);
    const unsigned int after = prop.GetAirTargetKey();
    locked = after != nullSearchKey ? sim.FindAirplane(after) : nullptr;
    newLock = after != before ? KXTRUE : KXFALSE;
    return locked != nullptr ? KXTRUE : KXFALSE;
}

// A short-range missile at a target flying away within its range, one at a time; else a
// medium-range missile beyond a third of the short range.
void WzDogfight::ApplyMissiles(WzAirplane &air, WzSimulationLookup &sim)
{
    WzAirplaneProperty &prop = air.Prop();
    const WZWEAPONTYPE shortRange = prop.GetNumWeapon(WZWEAPON_AIM9X) > 0 ? WZWEAPON_AIM9X : WZWEAPON_AIM9;
    KxAtt3 rel;
    GetRelativeAttitude(rel, air, sim);
    KxVec3 forward = rel.GetForwardVector();
    if (forward.GetLength() > KxTolerance) {
        forward.Normalize();
    }
    const double rk = WzAirplaneProperty::GetAAMRange(shortRange);
    const double r6 = WzAirplaneProperty::GetAAMRange(WZWEAPON_AIM120);
    const double d2 = relPos.GetSquareLength();
    KXBOOL newLock = KXFALSE;
    WzExistence *locked = nullptr;
    KXBOOL bayRequest = KXFALSE;
    WzWeaponHolder *store = sim.GetWeaponStore();
    // A positive forward.z means that the target's nose points away from this airplane's own. An
    // oncoming target therefore never gets the short-range missile, however near it is.
    if (forward.z > 0.0 && d2 < rk * rk) {
        if (LockWith(air, sim, shortRange, newLock, locked) == KXTRUE) {
            if (newLock == KXTRUE) {
                // A new lock has to be held before the first shot, for 1 s on a target below 330 m
                // and for 4 s on a higher one.
                missileTimer = clock + (sim.GetPosition(locked).y < 330.0 ? 1.0 : 4.0);
            }
            const int last = prop.GetRecentlyFiredMissileId();
            // While the last missile fired still guides and came from this airplane, no further
            // short-range one follows, even after the 5 s between shots have passed.
            const KXBOOL lastStillGuided = sim.IsWeaponGuidedToTarget(last) == KXTRUE && sim.IsWeaponShotBy(last, &air) == KXTRUE ? KXTRUE : KXFALSE;
            if (clock > missileTimer && lastStillGuided != KXTRUE && store != nullptr) {
                prop.FireWeapon(bayRequest, sim.CurrentSimulationTime(), *store, &air, shortRange);
                missileTimer = clock + 5.0;
            }
        }
    } else if (rk * rk / 9.0 < d2 && d2 < r6 * r6) {
        // With a short range of 9000 m this branch starts beyond 3000 m. It serves oncoming
        // targets and also receding ones outside the short range. A new lock waits 3.5 s, and
        // shots are 12 s apart.
        if (LockWith(air, sim, WZWEAPON_AIM120, newLock, locked) == KXTRUE) {
            if (newLock == KXTRUE) {
                missileTimer = clock + 3.5;
            }
            if (clock > missileTimer && store != nullptr) {
                prop.FireWeapon(bayRequest, sim.CurrentSimulationTime(), *store, &air, WZWEAPON_AIM120);
                missileTimer = clock + 12.0;
            }
        }
    } else {
        prop.SetAirTargetKey(nullSearchKey);
    }
}

void WzDogfight::ApplyPursuitSpeed(WzAirplane &air, const WzAirplane &target, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    const double facing = air.GetAttitude().GetForwardVector() * target.GetAttitude().GetForwardVector();
    const double targetSpeed = target.Prop().GetVelocity();
    // With the target behind or heading the other way there is nothing to keep station on, so a
    // fixed 180 m/s is commanded.
    if (relPos.z < 0.0 || facing < 0.0) {
        prop.SpeedController(180.0);
    } else if (state == PURSUIT) {
        if (facing > 0.0) {
            // Station keeping behind the target: its own gap for each airplane, so that a
            // flight of pursuers does not stack up at one distance.
            const bool jet = prop.IsJet() == KXTRUE;
            const double gap = jet ? 100.0 + 20.0 * (air.SearchKey() % 5) : 80.0 + 12.0 * (air.SearchKey() % 5);
            const double kp = jet ? 5.0 : 2.0, kd = jet ? 30.0 : 20.0;
            // e * fabs(e) squares the gap error but keeps its sign, and closing is negative while
            // the distance shrinks, which brakes in time. For a jet with a gap of 100 m, 110 m
            // gives e = 0.2 and +10 m/s; closing at 2 m/s takes off 60, so the command is 50 m/s
            // below the target's speed.
            const double e = (relPos.z - gap) / 50.0;
            const double closing = dt > KxTolerance ? (relPos.z - prevRelPos.z) / dt : 0.0;
            prop.SpeedController(targetSpeed + std::clamp(50.0 * kp * e * fabs(e) + kd * closing, -50.0, 100.0));
        }
    } else {
        prop.SpeedController(targetSpeed + 10.0);
    }
}

void WzDogfight::ApplyGroundHandling(WzAirplane &air)
{
    WzAirplaneProperty &prop = air.Prop();
    // In flight at 10 m or higher only the gear is raised. Otherwise the wings are levelled, and
    // this has to run after the state's handler to replace its bank. A slow roll on the ground
    // leaves the elevator neutral; at higher speed, or just above the ground, the angle of attack
    // is limited by the tail strike angle.
    if (prop.IsOnGround() != KXTRUE && air.GetPosition().y >= 10.0) {
        prop.SetGear(0.0);
        return;
    }
    if (prop.IsOnGround() == KXTRUE && prop.GetVelocity() < 1.2 * prop.GetEstimatedLandingSpeed()) {
        prop.TurnOffGController();
        prop.SetElevator(0.0);
    } else {
        prop.SetGControllerAOALimit(0.0, prop.GetTailStrikePitchAngle(0.8));
    }
    prop.BankController(0.0, noRollLimit);
}
