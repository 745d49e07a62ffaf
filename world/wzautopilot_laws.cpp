/*
 * Turns flying goals, such as an altitude, a target to chase or a point to hover over, into
 * commands for an airplane's controllers. The steering laws read the state from
 * WzAirplaneProperty, move positions and velocities into a local frame, work out bank, G, speed or
 * thrust, and hand these to the property object. They are meant to be called again at each time
 * step: the pursuit laws keep timers, integrals and previous angles in the autopilot between calls
 * and need the step length dt. ShallowPursuit leaves its height keeping to ControlGForAltitude,
 * while smaller functions answer questions about recovery altitude and collision danger.
 */
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "app/wzatmosphere.h"
#include "base/kxprintf.h"
#include "world/wzairplane.h"
#include "world/wzautopilot.h"

namespace {

const double lawsDeg = M_PI / 180.0;
const double lawsGravity = 9.807;  // m/s^2
const double noRollLimit = 1e32;   // rad/s: the bank controller's roll rate without a limit

KXBOOL IsOneOf(WZAIRPLANECATEGORY category, std::initializer_list<WZAIRPLANECATEGORY> list)
{
    return std::find(list.begin(), list.end(), category) != list.end() ? KXTRUE : KXFALSE;
}

KxVec3 WorldVelocity(const WzAirplaneProperty &prop)
{
    KxVec3 vel;
    prop.GetVelocity(vel);
    return vel;
}

double HorizontalLength(const KxVec3 &v)
{
    return sqrt(v.x * v.x + v.z * v.z);
}

// Keeps the heading and drops pitch and bank, so left, right and ahead stay horizontal while the
// airplane rolls.
KxAtt3 HeadingFrame(const KxAtt3 &att)
{
    return KxAtt3(att.h(), 0.0, 0.0);
}

// In an airplane's frame z points ahead, y up and x to the right, so atan2(-x, z) is positive for
// something on the left, the same sense as a positive bank.
KxVec3 InFrame(const KxAtt3 &frame, const KxVec3 &v)
{
    KxVec3 out;
    frame.MulInverse(out, v);
    return out;
}

// The category's bank limit of the shallow pursuit; a negative value for none.
double PursuitBankLimit(WZAIRPLANECATEGORY category)
{
    using C = WZAIRPLANECATEGORY;
    if (IsOneOf(category, {C::WZAIRPLANECATEGORY_NORMAL, C::WZAIRPLANECATEGORY_UTILITY, C::WZAIRPLANECATEGORY_HEAVYBOMBER, C::WZAIRPLANECATEGORY_WW2BOMBER}) ==
        KXTRUE) {
        return 30.0 * lawsDeg;
    }
    if (IsOneOf(category, {C::WZAIRPLANECATEGORY_AEROBATIC, C::WZAIRPLANECATEGORY_FIGHTER, C::WZAIRPLANECATEGORY_WW2FIGHTER}) == KXTRUE) {
        return 80.0 * lawsDeg;
    }
    if (IsOneOf(category, {C::WZAIRPLANECATEGORY_ATTACKER, C::WZAIRPLANECATEGORY_TRAINER}) == KXTRUE) {
        return 60.0 * lawsDeg;
    }
    return -1.0;
}

// Relies on the negative value of PursuitBankLimit as its sign for no limit; passing that value on
// to std::clamp would give bounds in the wrong order.
double CutToLimit(double bank, double limit)
{
    return limit < 0.0 ? bank : std::clamp(bank, -limit, limit);
}

// The blend weight of FollowTarget's alignment tests: 0 at cosines below 0.86025, 1 above 0.939693.
double AlignmentWeight(double cosine)
{
    // A cosine of 0.9 gives (0.9 - 0.86025) / 0.079443, about 0.5, so the change between the two
    // laws is gradual.
    return std::clamp((cosine - 0.86025) / 0.07944300000000004, 0.0, 1.0);
}

}  // namespace

double WzAutopilot::GetAllowableAltitude(const double &margin, const WzAirplane &air) const
{
    const WzAirplaneProperty &prop = air.Prop();
    // A lowered nose and a sink rate both raise the result, and 33 is the least it can be. With
    // margin 100, the nose 30 degrees down and 20 m/s of sink it is 33 + 50 + 100 = 183.
    return std::max(33.0, 33.0 + margin * sin(-prop.GetAttitude().p()) - 5.0 * prop.GetClimbRatio());
}

double WzAutopilot::GetRelativeBank(const KxAtt3 &a, const KxAtt3 &b)
{
    // Looks at a's up vector from b's frame. The result is 0 when it matches b's up, and positive
    // when it leans to b's left.
    const KxVec3 up = InFrame(b, a.GetUpVector());
    return atan2(-up.x, up.y);
}

KXRESULT WzAutopilot::GetRelativeAttitude(KxAtt3 &rel, const KxAtt3 &att, const WzAirplane &air)
{
    const KxAtt3 &own = air.Prop().GetAttitude();
    // Both axes are carried over, because the forward vector alone would lose the bank of att.
    rel.SetTwoVector(InFrame(own, att.GetForwardVector()), InFrame(own, att.GetUpVector()));
    return KXOK;
}

// The lowest altitude of a pull-out started now: the roll to wings level, then a circular
// pull at gLimit through the descent angle while gravity acts over the pull time.
KXBOOL WzAutopilot::NeedImmediateRecoveryFromLowAltitude(WzAirplane &air, const double &floor, double gLimit) const
{
    const WzAirplaneProperty &prop = air.Prop();
    const KxVec3 vel = WorldVelocity(prop);
    if (vel.y >= -1e-5) {
        return KXFALSE;
    }
    const double rollRate = prop.GetMaxRollRate();
    const double a = gLimit * lawsGravity;
    // Written as a negation so that a NaN also counts as unable to pull out; it also keeps the
    // divisions below away from zero.
    if (fabs(rollRate) < 1e-12 || !(a > 1e-5)) {
        return KXTRUE;  // it can neither roll level nor pull out
    }
    // One and a half times the roll time at full rate, which leaves room for the roll to build up
    // and stop.
    const double tRoll = fabs(prop.GetAttitude().b() / rollRate) * 1.5;
    KxDiagOut("tBankRecovery=%lf\n", tRoll);
    const double speed = prop.GetVelocity();
    const double gamma = atan2(-vel.y, HorizontalLength(vel));
    const double radius = speed * speed / a;
    const double tPull = gamma * speed / a;
    // Sums three losses of height: sink during the roll, the arc, and gravity during the pull. At
    // 100 m/s, descending at 30 degrees with a = 40, the radius is 250 m, the arc costs 33 m and
    // gravity about 8 m over 1.3 s. A bank of 60 degrees at 60 degrees/s adds 1.5 s at 50 m/s,
    // another 75 m.
    const double lowest = prop.GetPosition().y + vel.y * tRoll + radius * cos(gamma) - radius - 4.9035 * tPull * tPull;
    return floor > lowest ? KXTRUE : KXFALSE;
}

KXRESULT WzAutopilot::ControlGForVerticalSpeed(WzAirplane &air, WzSimulationLookup &, const double &vs, const double &maxG)
{
    WzAirplaneProperty &prop = air.Prop();
    const double c = cos(prop.GetAttitude().b());
    // With the wings vertical, lift cannot change the vertical speed and the division would blow
    // up, so 1 G is kept.
    double g = 1.0;
    if (fabs(c) > 1e-5) {
        // Aims to close the speed error in about 10 s, and dividing by the cosine makes up for the
        // tilted lift. For 10 m/s more climb at 60 degrees of bank this is (1 + 1) / 0.5 = 4 G.
        // Inverted, the cosine turns negative and so does the G.
        g = ((vs - prop.GetClimbRatio()) / 10.0 + 1.0) / c;
        // Spelled out instead of std::clamp, whose result is undefined when maxG is below the
        // lower bound; here the lower bound wins.
        g = g < -1.5 ? -1.5 : std::min(maxG, g);
        // Restricts only the rise, to 1 G above the present load; a drop is passed on at once.
        g = std::min(g, prop.GetG() + 1.0);
    }
    prop.GController(g);
    return KXOK;
}

// The wanted vertical speed closes the altitude error in 10 s, limited by the climb the
// wing can give and by a descent slope (steeper with spoilers).
KXRESULT WzAutopilot::ControlGForAltitude(WzAirplane &air, WzSimulationLookup &, const double &altitude, const double &vs, const double &maxG)
{
    using C = WZAIRPLANECATEGORY;
    WzAirplaneProperty &prop = air.Prop();
    const double bank = prop.GetAttitude().b();
    const double speed = prop.GetVelocity();
    const double hs = HorizontalLength(WorldVelocity(prop));

    // Lift at 80 percent of the critical angle of attack keeps a margin to the stall in the climb
    // estimate.
    const double lift = prop.GetLift(0.8 * prop.GetCriticalAOA(), speed);
    const double weight = prop.GetTotalWeight() * lawsGravity;
    const double ratio = weight > 0.0 ? lift * cos(bank) / weight : 0.0;
    // Lift over weight, with the bank counted in, becomes a climb angle: below 1 no climb, 1.5
    // gives half a degree, 2.5 gives 6 degrees. The pieces meet at 1 and 2, and slopeLimit cuts
    // the result afterwards.
    const double capability = ratio < 1.0 ? 0.0 : (ratio < 2.0 ? (ratio - 1.0) * lawsDeg : 1.0 * lawsDeg + 10.0 * lawsDeg * (ratio - 2.0));
    const KXBOOL agile = IsOneOf(prop.GetAirplaneCategory(), {C::WZAIRPLANECATEGORY_AEROBATIC, C::WZAIRPLANECATEGORY_FIGHTER, C::WZAIRPLANECATEGORY_ATTACKER});
    const double slopeLimit = agile == KXTRUE ? 10.0 * lawsDeg : 5.0 * lawsDeg;
    const double climbSlope = tan(std::min(capability, slopeLimit));
    const double descentSlope = tan(prop.GetHasSpoiler() == KXTRUE ? 10.0 * lawsDeg : 5.0 * lawsDeg);

    double w = (altitude - prop.GetPosition().y) / 10.0 + vs;
    // An airplane 200 m too low asks for 20 m/s, but at 100 m/s over the ground a 5 degree limit
    // leaves about 8.7 m/s. vs is added before the limits, so it cannot get past them.
    w = w < -hs * descentSlope ? -hs * descentSlope : std::min(hs * climbSlope, w);

    double g = 1.0;
    // Near or beyond vertical bank the cosine is close to zero or negative, so 1 G is commanded
    // instead of a huge or reversed value.
    if (fabs(bank) < 1.5533430342749535) {
        g = ((w - prop.GetClimbRatio()) / 10.0 + 1.0) / cos(bank);
        g = g < 0.5 ? 0.5 : std::min(maxG, g);
        g = std::min(g, prop.GetG() + 1.0);
    }
    prop.GController(g);
    return KXOK;
}

KXRESULT WzAutopilot::ControlGForRollOut(WzAirplane &air, WzSimulationLookup &, const double &floor, const double &, const double &pathAngle,
                                         const double &maxG, const double &minG)
{
    WzAirplaneProperty &prop = air.Prop();
    const double y = prop.GetPosition().y;
    const double speed = prop.GetVelocity();
    // At or below the floor, or without speed, no command is given and the G controller keeps what
    // it was last told.
    if (!(y > floor) || !(speed > 1e-5)) {
        return KXOK;
    }
    const KxAtt3 &att = prop.GetAttitude();
    const KxVec3 vel = WorldVelocity(prop);
    KxAtt3 path = att;
    if (vel.GetSquareLength() > 1e-10) {
        // Turns the frame along the velocity, so path.p() is the angle of the flight path and not
        // that of the nose, which differs by the angle of attack.
        path.SetTwoVector(vel, att.GetUpVector());
    }
    const double turn = maxG * cos(att.b()) * lawsGravity;
    const double radius = fabs(turn) > 1e-10 ? speed * speed / turn : 1e32;
    // Height lost while a full pull levels out from pathAngle. At 100 m/s and 4 G with wings level
    // the radius is about 255 m, so 30 degrees costs about 34 m.
    const double drop = radius - radius * cos(pathAngle);
    double g = maxG;
    if (!(floor > y - drop)) {
        // Each degree of path error is worth 0.1 G: a path at -20 degrees where -25 is wanted
        // gives 0.5 G, which lets it steepen.
        g = 1.0 - 0.1 * (path.p() - pathAngle) / lawsDeg;
        g = g < minG ? minG : std::min(maxG, g);
    }
    prop.GController(g);
    return KXOK;
}

void WzAutopilot::CircleAround(WzAirplane &air, WzSimulationLookup &, const double &altitude, const double &bank)
{
    using C = WZAIRPLANECATEGORY;
    WzAirplaneProperty &prop = air.Prop();
    const KxAtt3 &att = prop.GetAttitude();
    const double y = prop.GetPosition().y;
    const double cruise = prop.GetEstimatedCruiseSpeed();
    // Extreme pitch is handled before altitude, because the climb law below relies on a pitch
    // controller and a level bank that mean little with the nose near vertical.
    if (att.p() < -60.0 * lawsDeg || att.p() > 60.0 * lawsDeg) {
        prop.TurnOffBankController();
        prop.TurnOffPitchController();
        prop.SpeedController(att.p() < 0.0 ? 1.4 * prop.GetEstimatedLandingSpeed() : 0.8 * cruise);
        prop.GController(3.0);
        prop.SetAileron(0.0);
        prop.SetRudder(0.0);
    } else if (y < altitude - 330.0) {
        prop.SpeedController(cruise);
        prop.BankController(0.0, noRollLimit);
        prop.PitchController(20.0 * lawsDeg);
    } else if (att.p() > 30.0 * lawsDeg) {
        prop.SpeedController(0.8 * cruise);
        // The nose is too high. When inverted a pull brings it down, otherwise a push does, hence
        // the change of sign.
        prop.GController(fabs(att.b()) >= 90.0 * lawsDeg ? 2.0 : -1.0);
    } else if (att.p() < -30.0 * lawsDeg) {
        prop.TurnOffPitchController();
        prop.SpeedController(0.8 * cruise);
        prop.BankController(0.0, noRollLimit);
        prop.GController(3.0);
    } else {
        // One degree of pitch for 33 units of altitude error, reaching 10 degrees at 330, where
        // the climb branch takes over below.
        const double wantedPitch = std::clamp((altitude - y) / 33.0, -10.0, 10.0) * lawsDeg;
        prop.SpeedController(0.8 * cruise);
        const KXBOOL agile = IsOneOf(prop.GetAirplaneCategory(), {C::WZAIRPLANECATEGORY_AEROBATIC, C::WZAIRPLANECATEGORY_FIGHTER,
                                                                  C::WZAIRPLANECATEGORY_ATTACKER, C::WZAIRPLANECATEGORY_TRAINER});
        const double limit = (agile == KXTRUE ? 60.0 : 45.0) * lawsDeg;
        prop.BankController(std::clamp(bank, -limit, limit), noRollLimit);
        double g = 6.0;
        if (fabs(att.b()) < 80.0 * lawsDeg) {
            // The G for the pitch error is limited, divided by the cosine and limited again. Level
            // and 165 too low, 5 degrees are wanted: 1.5 G, or about 2.1 G at 45 degrees of bank.
            // From 80 degrees on the cosine is too small to divide by, so 6 G is used.
            g = std::clamp(std::clamp(1.0 + (wantedPitch - att.p()) / (10.0 * lawsDeg), -2.0, 6.0) / cos(att.b()), -2.0, 6.0);
        }
        prop.GController(g);
    }
}

void WzAutopilot::ShallowPursuit(WzAirplane &air, WzSimulationLookup &sim, const KxVec3 &targetPos, const KxAtt3 &, const KxVec3 &targetVel, const double &,
                                 const double &dt, const double &maxG, const double &, KXBOOL)
{
    WzAirplaneProperty &prop = air.Prop();
    const KxVec3 &pos = prop.GetPosition();
    const KxVec3 rel = InFrame(HeadingFrame(prop.GetAttitude()), targetPos - pos);

    const double s = targetVel.GetLength();
    double speed;
    if (rel.z < 0.0) {
        speed = prop.IsJet() == KXTRUE ? 0.6 * WzGetMachOne(pos.y) : 100.0;
    } else if (rel.z < 80.0) {
        speed = 0.8 * s;
    } else if (rel.z > 200.0) {
        speed = s + 10.0;
    } else {
        const double m = (rel.z - 80.0) / 120.0;
        // Blends from 80 to 200 ahead so the speed command does not jump at either end. Against a
        // target at 200, a distance of 140 gives half of 160 plus half of 210, which is 185.
        speed = (1.0 - m) * 0.8 * s + m * (s + 10.0);
    }
    prop.SpeedController(speed);

    const double aim = atan2(-rel.x, rel.z);
    // After a change of mode the choice is frozen for 2 seconds, so an aim angle hovering around
    // 30 degrees does not flip the law at every step.
    if (pursuitModeHold <= 0.0) {
        const KXBOOL turning = fabs(aim) >= 30.0 * lawsDeg ? KXTRUE : KXFALSE;
        if (turning != pursuitTurning) {
            pursuitTurning = turning;
            pursuitModeHold = 2.0;
        }
    } else {
        pursuitModeHold -= dt;
    }

    const double limit = PursuitBankLimit(prop.GetAirplaneCategory());
    if (pursuitTurning == KXTRUE) {
        // The bank at which a level turn needs exactly maxG: 2 G gives 60 degrees. Below 1 G acos
        // would have no answer, so the wings stay level.
        const double fullBank = maxG >= 1.0 ? acos(1.0 / maxG) : 0.0;
        // A higher target takes bank away so that some lift goes into climbing, and a lower one
        // adds bank. 25 higher gives 0.95; from 50 either way the limits of 0.9 and 1.1 apply.
        // Below a speed of 100 no extra bank is given.
        double k = 1.0 - 0.2 * (targetPos.y - pos.y) / 100.0;
        if (k < 0.9) {
            k = 0.9;
        } else if (k > 1.1) {
            k = prop.GetVelocity() < 100.0 ? 1.0 : 1.1;
        } else if (k > 1.0 && prop.GetVelocity() < 100.0) {
            k = 1.0;
        }
        if (WorldVelocity(prop).y > 266.6666666666667) {
            k = std::min(k, 1.0);
        }
        const double bank = CutToLimit(aim < 0.0 ? -k * fullBank : k * fullBank, limit);
        prop.BankController(bank, noRollLimit);
        // The hard pull waits until the real bank is within 20 percent of the wanted one; pulling
        // earlier would bend the path the wrong way. A wanted bank near zero gives ratio 0 and so
        // holds altitude.
        const double ratio = fabs(bank) > 1e-10 ? prop.GetAttitude().b() / bank : 0.0;
        if (0.8 < ratio && ratio < 1.2) {
            prop.GController(std::min(prop.GetG() + 1.5, maxG));
        } else {
            ControlGForAltitude(air, sim, pos.y, 0.0, maxG);
        }
    } else {
        double bank;
        if (aim < -30.0 * lawsDeg) {
            bank = -60.0 * lawsDeg;
        } else if (aim > 30.0 * lawsDeg) {
            bank = 60.0 * lawsDeg;
        } else if (aim < -10.0 * lawsDeg) {
            // The slope of 2.75 joins the pieces: 10 degrees of aim gives 5 of bank and 30 degrees
            // gives 5 + 20 * 2.75 = 60. The outer cases are still reached while the mode is held.
            bank = (aim + 10.0 * lawsDeg) * 2.75 - 5.0 * lawsDeg;
        } else if (aim > 10.0 * lawsDeg) {
            bank = (aim - 10.0 * lawsDeg) * 2.75 + 5.0 * lawsDeg;
        } else {
            bank = aim * 0.5;
        }
        prop.BankController(CutToLimit(bank, limit), noRollLimit);
        // The extra vertical speed comes on top of the tenth of the error that ControlGForAltitude
        // adds, so 30 units of height ask for 3 + 1 = 4.
        ControlGForAltitude(air, sim, targetPos.y, (targetPos.y - pos.y) / 30.0, maxG);
    }
}

// The crossing of the target's plane of symmetry with the own body plane z = 0, as a bank
// offset; 0 when the planes do not cross. normal is in the own body frame.
static double SymmetryPlaneOffset(KxVec3 normal)
{
    if (normal.Normalize() != KXOK) {
        return 0.0;
    }
    const double dx = normal.y, dy = -normal.x;  // normal x (0, 0, 1)
    // The normal lies along z, so the two planes are parallel and have no single line of crossing.
    if (dx * dx + dy * dy < 1e-12) {
        return 0.0;
    }
    double offset = atan2(-dx, dy);
    // A line has no direction, so the angle is folded into plus or minus 90 degrees: 120 becomes
    // -60. This also makes the sign of the normal irrelevant.
    if (offset > M_PI / 2.0) {
        offset -= M_PI;
    } else if (offset < -M_PI / 2.0) {
        offset += M_PI;
    }
    return offset;
}

double WzAutopilot::FollowTarget(WzAirplane &air, WzSimulationLookup &, const KxVec3 &targetPos, const KxAtt3 &targetAtt, const KxVec3 &targetVel,
                                 const double &targetG, const double &dt, const double &maxG, const double &minG, KXBOOL gunAttack)
{
    WzAirplaneProperty &prop = air.Prop();
    const KxVec3 &pos = prop.GetPosition();
    const KxAtt3 &att = prop.GetAttitude();
    const KxVec3 vel = WorldVelocity(prop);
    const double hd = HorizontalLength(targetPos - pos);

    KxAtt3 targetPath = targetAtt;
    if (targetVel.GetLength() > 1e-5) {
        targetPath.SetTwoVector(targetVel, targetAtt.GetUpVector());
    }

    const KxVec3 bodyVel = InFrame(att, vel);
    KxAtt3 path = att;
    // Takes out the sideslip, so that positions below are measured from where the airplane is
    // going and not from where its nose points.
    path.YawLeft(atan2(-bodyVel.x, bodyVel.z));
    KxVec3 rel = InFrame(path, targetPos - pos);
    const KxVec3 tv = InFrame(path, targetVel);

    if (gunAttack == KXTRUE && 0.0 < rel.z && rel.z < 500.0) {
        KxVec3 gunPos, gunDir;
        prop.GetGunPosition(gunPos, gunDir);
        const KxVec3 fromGun = rel - gunPos;
        const double closing = prop.GetBulletSpeed() - tv.z;
        // Time for the bullet to reach the target along the path: 400 ahead, bullets at 1000 and a
        // target leaving at 200 give 0.5 s. Without closing speed t is not positive and the direct
        // line from the gun is used.
        const double t = fabs(closing) > 1e-5 ? fromGun.z / closing : -1.0;
        if (t > 0.0) {
            KxVec3 acc;
            prop.GetAcceleration(acc);
            // The last term raises the aim point to make up for the fall of the bullet, about 1.2
            // for half a second.
            const KxVec3 aimPoint = targetPos + targetVel * t + acc * (0.5 * t * t) + KxVec3(0.0, 4.9035 * t * t, 0.0);
            rel = InFrame(path, aimPoint - pos);
        } else {
            rel = fromGun;
        }
    }
    // The larger sideways or vertical offset over the distance, near 0 when lined up. The distance
    // counts by its size, so the result alone does not tell ahead from behind.
    const double aimRatio = fabs(rel.z) < 1e-5 ? M_PI / 2.0 : std::max(fabs(rel.x), fabs(rel.y)) / fabs(rel.z);

    // Detects pushing at a target within about 5 degrees of the path. Five unbroken seconds of it
    // start a roll that puts the up vector where the belly was.
    if (rel.z > 11.4 * std::max(fabs(rel.x), fabs(rel.y)) && prop.GetG() < -0.5) {
        negativeGTime += dt;
        if (negativeGTime >= 5.0) {
            breakAwayTimeLeft = 2.0;
            breakAwayUp = -att.GetUpVector();
        }
    } else {
        negativeGTime = 0.0;
    }
    if (breakAwayTimeLeft > 0.0) {
        breakAwayTimeLeft -= dt;
        // The roll goes on unloaded at 0 G and ends after 2 seconds or once the up vector is
        // within about 45 degrees of its goal. The early return leaves the integrals and previous
        // angles below untouched meanwhile.
        prop.BankController(breakAwayUp, noRollLimit);
        prop.GController(0.0);
        if (att.GetUpVector() * breakAwayUp > 0.707) {
            breakAwayTimeLeft = 0.0;
        }
        return aimRatio;
    }

    const double bank = att.b();
    // Reaches 1 only in a steep bank, with the target 2000 or more away and the own nose on or
    // below the horizon; if one of the three is missing it is 0.
    const double w0 = std::clamp(fabs(bank) / (80.0 * lawsDeg), 0.0, 1.0) * std::clamp((hd - 1000.0) / 1000.0, 0.0, 1.0) *
                      std::clamp((1.0 * lawsDeg - att.p()) / (1.0 * lawsDeg), 0.0, 1.0);
    const double narrowing = 0.7 * w0;
    // Narrows the cone on the side away from the bank. Banked 80 degrees left with full weight,
    // the right edge shrinks from 45 degrees to a factor of 0.3, about 17 degrees.
    const double leftFactor = bank > 0.0 ? 1.0 : 1.0 - narrowing;
    const double rightFactor = bank > 0.0 ? 1.0 - narrowing : 1.0;
    const double tvSide = std::max(fabs(tv.x), fabs(tv.y));
    // Besides lying in the cone, the target must move mostly along the own path, and more strictly
    // so when it is coming closer.
    const bool inGunCone = rel.z > fabs(rel.y) && -rel.z * leftFactor < rel.x && rel.x < rightFactor * rel.z && (tv.z > tvSide || tv.z < -2.0 * tvSide);
    const bool closeAhead =
        rel.z > 0.0 && ((fabs(rel.x) < 0.0875 * rel.z && fabs(rel.y) < 0.0875 * rel.z) || (-0.2679 * rel.z < rel.y && rel.y < 0.0875 * rel.z && tv.y > 0.0));
    if (inGunCone) {
        const double azimuth = atan2(-rel.x, rel.z);
        const double rate = dt > 0.0 ? (azimuth - aimAzimuthPrevious) / dt : 0.0;
        aimAzimuthPrevious = azimuth;
        const KxVec3 normal = InFrame(att, targetAtt.GetForwardVector()) ^ InFrame(att, targetAtt.GetUpVector());
        // Steers on the angle and on how fast it changes: a steady 5 degrees gives 15 degrees of
        // bank, and the limit is 45.
        double m = std::clamp(3.0 * azimuth + 5.0 * rate, -45.0 * lawsDeg, 45.0 * lawsDeg);
        if (prop.GetG() < 0.0) {
            // Under negative G the lift points to the belly, so the same turn needs the opposite
            // bank.
            m = -m;
        }
        const double change = std::clamp(m + SymmetryPlaneOffset(normal), -120.0 * lawsDeg, 120.0 * lawsDeg);
        prop.BankController(bank + 1.2 * change, noRollLimit);
        prop.SetRudder(std::clamp(azimuth / (5.0 * lawsDeg), -1.0, 1.0));
    } else if (closeAhead) {
        KxVec3 up = InFrame(att, targetAtt.GetUpVector());
        if (targetG < 0.0) {
            up = -up;
        }
        const KxVec3 forward = InFrame(att, targetAtt.GetForwardVector());
        // Takes the target axis that shows up longer across the own nose. For a target flying the
        // same way that is its up vector, for a crossing one its direction of flight.
        const KxVec3 &ref = (forward.x * forward.x + forward.y * forward.y > up.x * up.x + up.y * up.y) ? forward : up;
        const double k = -(rel.x / rel.z) * 40.0 * lawsDeg;
        const double c = prop.GetG() > 0.0 ? std::clamp(k, -10.0 * lawsDeg, 10.0 * lawsDeg) : -std::clamp(k, -10.0 * lawsDeg, 10.0 * lawsDeg);
        const double change =
            std::clamp(atan2(-ref.x, ref.y), -120.0 * lawsDeg, 120.0 * lawsDeg) + std::clamp(3.0 * atan(-rel.x / rel.z), -45.0 * lawsDeg, 45.0 * lawsDeg) + c;
        double limit = M_PI;
        if (targetPos.y > pos.y && vel.y < 0.0) {
            // Sinking under a higher target, the bank is held back so that lift is left to climb:
            // 50 higher with 10 m/s of sink allows 90 - 60 * 0.6 = 54 degrees, and never less than
            // 22.5.
            limit = std::max(22.5 * lawsDeg, 90.0 * lawsDeg - 60.0 * lawsDeg * (targetPos.y - pos.y - vel.y) / 100.0);
        }
        prop.BankController(std::clamp(bank + change, -limit, limit), noRollLimit);
    } else {
        // Rolls until the target lies above the canopy, where pulling brings the nose to it.
        prop.BankController(bank + 1.2 * std::clamp(atan2(-rel.x, rel.y), -120.0 * lawsDeg, 120.0 * lawsDeg), noRollLimit);
    }

    if (rel.z > 0.0 && prop.IsOnGround() != KXTRUE) {
        prop.ConfigureRudderBySSA(atan2(rel.x, rel.z));
    } else {
        prop.SetRudder(0.0);
    }
    prop.SmartRudder(dt);

    const KxVec3 d = InFrame(targetPath, pos - targetPos);
    KxVec3 unitVel = vel;
    unitVel.Normalize();
    const KxVec3 u = InFrame(targetPath, unitVel);
    const KxVec3 n = InFrame(targetPath, att.GetUpVector());

    // The angle by which the own position lies under the target's path, seen from the target: 10
    // below and 100 behind gives 5.7 degrees. The minimum of 50 keeps it from swinging wildly when
    // alongside or in front.
    const double e = atan2(-d.y, std::max(-d.z, 50.0));
    pathElevationIntegral = std::clamp(pathElevationIntegral + dt * e, -3.0 * lawsDeg, 3.0 * lawsDeg);
    // Proportional, rate and integral parts with a weight of a third each, in G per degree. The
    // integral is held to 3 degrees, so it adds at most 1 G. The rate is left out when dt is zero.
    double pathTerm = (0.33333 * e + (dt > 0.0 ? 0.33333 * (e - pathElevationPrevious) / dt : 0.0) + 0.33333 * pathElevationIntegral) / lawsDeg;
    pathElevationPrevious = e;
    if (gunAttack != KXTRUE) {
        // Damps the motion across the target's path: climbing through it with a tenth of the own
        // speed takes 1 G away.
        pathTerm -= 10.0 * u.y;
    }
    if (n.y < 0.0) {
        // Rolled over relative to the target's path, a pull moves the airplane the other way, so
        // the correction changes sign.
        pathTerm = -pathTerm;
    }

    const double v0 = atan2(rel.y, rel.z);
    // The wider limit in a gun attack lets the integral build up to 10 G instead of 1, enough to
    // hold the aim on a turning target.
    const double aimLimit = (gunAttack == KXTRUE ? 30.0 : 3.0) * lawsDeg;
    aimElevationIntegral = std::clamp(aimElevationIntegral + dt * v0, -aimLimit, aimLimit);
    const double aimTerm = (0.33333 * v0 + (dt > 0.0 ? 0.33333 * (v0 - aimElevationPrevious) / dt : 0.0) + 0.33333 * aimElevationIntegral) / lawsDeg;
    aimElevationPrevious = v0;

    const double targetSpeed = targetVel.GetLength();
    const double relLength = rel.GetLength();
    // The weight chooses between flying along the target's path and pointing at the target. The
    // path term needs a target ahead that flies the same way, is near and pulls little: at 450
    // ahead and 1.5 G each factor halves it, leaving a quarter.
    double w = targetSpeed > 1e-5 ? AlignmentWeight(tv.z / targetSpeed) : 0.0;
    w *= relLength > 1e-5 ? AlignmentWeight(rel.z / relLength) : 0.0;
    if (rel.z >= 300.0) {
        w *= std::clamp((600.0 - rel.z) / 300.0, 0.0, 1.0);
    }
    w = std::clamp(w * std::clamp(2.0 - targetG, 0.0, 1.0), 0.0, 1.0);

    // Starts from gravity's share along the own up axis, which is 1 in level flight, 0.5 at 60
    // degrees of bank and -1 inverted, so both terms are corrections to unaccelerated flight.
    double g = InFrame(att, KxVec3(0.0, 1.0, 0.0)).y + w * pathTerm + (1.0 - w) * aimTerm;
    g = g < minG ? minG : std::min(maxG, g);
    prop.GController(g);
    return aimRatio;
}

KXBOOL WzAutopilot::VTOLHover(WzAirplane &air, WzSimulationLookup &, const KxVec3 &point, const KxVec3 &pointVelocity)
{
    WzAirplaneProperty &prop = air.Prop();
    const KXBOOL helicopter = prop.GetAircraftClass() == WZAIRCRAFTCLASS_HELICOPTER ? KXTRUE : KXFALSE;
    // Returns before any command is given, so on KXFALSE the caller still has to fly the airplane.
    if (helicopter != KXTRUE && prop.GetHasThrustVectoring() != KXTRUE) {
        return KXFALSE;
    }
    prop.SetThrustVector(1.0);
    const KxAtt3 &att = prop.GetAttitude();
    const KxVec3 &pos = prop.GetPosition();
    const double speed = prop.GetVelocity();
    const double wingLift = helicopter == KXTRUE ? 0.0 : prop.GetLift(prop.GetAOA(), speed) * cos(att.p()) * cos(att.b());

    const KxVec3 thrustDir = prop.GetThrustDirection();
    // The tilt of the thrust line in the body. It is taken out of the wanted bank and pitch below,
    // so that the thrust and not the fuselage ends up vertical.
    const double thetaT = asin(std::clamp(thrustDir.z, -1.0, 1.0));
    const double phiT = asin(std::clamp(thrustDir.x, -1.0, 1.0));

    const KxAtt3 frame = HeadingFrame(att);
    const KxVec3 worldVel = WorldVelocity(prop);
    KxVec3 v = InFrame(frame, worldVel);
    v.y = 0.0;
    const KxVec3 rel = InFrame(frame, point - pos);
    const double r = rel.GetLength();

    // The approach speed falls with the distance to 1 m/s at 5 m and to nothing at the point:
    // the 5 m to 20 m line carried on below 5 m would turn negative inside 1.25 m and hold the
    // airplane on a ring around the point instead of over it.
    const double u = 0.9 * prop.GetMinimumManeuvableSpeed();
    double s = u;
    if (r < 5.0) {
        s = r / 5.0;
    } else if (r < 20.0) {
        s = (r - 5.0) / 15.0 * 4.0 + 1.0;
    } else if (r < 100.0) {
        s = (u - 5.0) * (r - 20.0) / 80.0 + 5.0;
    }
    KxVec3 wanted = r > 1e-10 ? rel * (s / r) : KxVec3(0.0, 0.0, 0.0);
    wanted += InFrame(frame, pointVelocity);
    const double length = wanted.GetLength();
    if (length > u && length > 1e-10) {
        // Only the horizontal parts are scaled; the vertical one is not used after this, as height
        // is left to the throttle.
        wanted.x *= u / length;
        wanted.z *= u / length;
    }

    // Three degrees for each m/s of speed error: 2 m/s gives 6 degrees, and the 15 degree limit is
    // met at 5 m/s. Moving to the right needs a negative bank, hence the sign.
    const double wantedBank = std::clamp(-3.0 * lawsDeg * (wanted.x - v.x), -15.0 * lawsDeg, 15.0 * lawsDeg) - phiT;
    const double wantedPitch = std::clamp(-3.0 * lawsDeg * (wanted.z - v.z), -10.0 * lawsDeg, 10.0 * lawsDeg) + thetaT;
    // At low speed the control surfaces have little air to work with, so the attitude is steered
    // directly, with 5 degrees of error giving an input of 1.
    if (helicopter == KXTRUE || speed <= prop.GetMinimumManeuvableSpeed()) {
        prop.TurnOffPitchController();
        prop.TurnOffBankController();
        prop.SetDirectPitchControl((wantedPitch - att.p()) / lawsDeg * 0.2);
        prop.SetDirectRollControl((wantedBank - att.b()) / lawsDeg * 0.2);
    } else {
        prop.NeutralDirectPitchControl();
        prop.NeutralDirectRollControl();
        prop.PitchController(wantedPitch);
        prop.BankController(wantedBank, noRollLimit);
    }

    const double dy = point.y - pos.y;
    double k = 0.2;
    if (worldVel.y < 0.0) {
        // The pull towards the height fades as the sink grows, from 0.2 to 0.1 at 3 m/s and none
        // from 6 m/s. There only the damping is left, 1.2 m/s^2 upwards, so a point far below
        // cannot cause an ever faster descent.
        k = worldVel.y < -6.0 ? 0.0 : (worldVel.y + 6.0) / 6.0 * 0.2;
    }
    KxVec3 worldThrustDir;
    att.Mul(worldThrustDir, thrustDir);
    double thrust = 0.0;
    // With the thrust line level or pointing down no throttle setting can hold the airplane up, so
    // thrust stays 0 and the throttle is closed.
    if (worldThrustDir.y > 1e-5) {
        thrust = ((k * dy - 0.2 * worldVel.y + lawsGravity) * prop.GetTotalWeight() - wingLift) / worldThrustDir.y;
    }
    if (thrust > 1e-5) {
        prop.SetThrottleByRequiredThrust(thrust);
    } else {
        prop.SetThrottle(0.0);
    }
    prop.SetDirectYawControl(0.0);
    prop.SetRudder(0.0);
    return KXTRUE;
}

void WzAutopilot::DecelerationAfterLanding(WzAirplane &air, WzSimulationLookup &, const double &)
{
    WzAirplaneProperty &prop = air.Prop();
    // Both controllers are released before the throttle and angle of attack are set, since those
    // are now commanded here.
    prop.TurnOffGController();
    prop.TurnOffSpeedController();
    if (prop.GetHasThrustReverser() == KXTRUE) {
        prop.SetThrustReverser(1.0);
        prop.SetThrottle(1.0);
    } else {
        prop.SetThrottle(0.0);
    }
    prop.SetBrake(1.0);
    prop.SetSpoiler(1.0);
    const double pitchLimit = prop.IsTailDragger() == KXTRUE ? 0.9 * prop.GetGroundStaticPitchAngle() : prop.GetTailStrikePitchAngle(0.9);
    // Holds the nose up for drag, but with no more than 0.9 G of lift so that some weight stays on
    // the wheels, and within the pitch limit for the type of landing gear.
    prop.AOAController(std::min(pitchLimit, prop.ComputeAOAForRequiredG(0.9)), 9.0);
}

// b ahead of a's nose within about 11 degrees and less than two seconds of a's speed away.
static KXBOOL IsAheadWithinTwoSeconds(const WzAirplaneProperty &from, const WzAirplaneProperty &other)
{
    const KxVec3 rel = InFrame(from.GetAttitude(), other.GetPosition() - from.GetPosition());
    // The test for z comes first and protects the division. At 100 m/s the zone reaches 200 m
    // ahead and 40 m to the side at its far end.
    if (rel.z < 1e-5 || rel.z > 2.0 * from.GetVelocity() || std::max(fabs(rel.x), fabs(rel.y)) / rel.z > 0.2) {
        return KXFALSE;
    }
    return KXTRUE;
}

KXBOOL WzAutopilot::DangerOfCollision(WzAirplane &a, WzAirplane &b) const
{
    // Both must have the other ahead, so one airplane trailing another does not count, however
    // close it is.
    return (IsAheadWithinTwoSeconds(b.Prop(), a.Prop()) == KXTRUE && IsAheadWithinTwoSeconds(a.Prop(), b.Prop()) == KXTRUE) ? KXTRUE : KXFALSE;
}

double WzAutopilot::DragBank(double gLimit)
{
    // The bank of a level turn that leaves half a G unused: a limit of 5 gives acos(1 / 4.5),
    // about 77 degrees. Raising the limit to at least 2 keeps the argument of acos in range and
    // the bank at 48 degrees or more.
    return acos(1.0 / (std::max(gLimit, 2.0) - 0.5));
}
