// The crossing figures of the air-show pilot: the two solos' tack cross with its vertical
// climb roll (code 18) and their big heart (code 19), the letter eight of the leader and slot 4
// (code 24), and the star figures (codes 25, 26 and 38), in which the team parts at the top of
// a climb and comes back to cross behind one another or over the burst point.
#include <algorithm>
#include <cmath>

#include "airshow/wzairshowcontrol.h"
#include "base/kxtolerance.h"
#include "vehicle/wzairplaneproperty.h"
#include "world/wzairplane.h"

namespace {

using Self = WzAirshowControl;
const double crossDeg = Self::deg;

// a - b as an angle in (-pi, pi].
double AngleDifference(double a, double b)
{
    // The remainder takes the short way across the +-180 deg seam: 170 deg minus -170 deg is 340,
    // which comes out as -20. It can also return exactly -pi, which the next line folds to +pi so
    // that the range is open at one end.
    const double d = std::remainder(a - b, 2.0 * M_PI);
    return d <= -M_PI ? d + 2.0 * M_PI : d;
}

// The direction of slot n (1 to 6) in the star of a code, in rad; 0 for any other slot.
double StarAngle(int maneuver, int n)
{
    // Slots 1, 2, 3, 5 and 6 take the five points, 72 deg apart. Slot 4's 180 deg lies midway
    // between slots 5 and 6 and belongs to no point, which agrees with GetStarCrossRefAir giving
    // it no reference in this figure.
    const double fiveShip[] = {0.0, 72.0, -72.0, 180.0, 144.0, -144.0};
    const double sixShip[] = {0.0, 60.0, -60.0, 180.0, 120.0, -120.0};
    if (n < 1 || 6 < n) {
        return 0.0;
    }
    return (maneuver == Self::MANEUVER_STARCROSS ? fiveShip[n - 1] : sixShip[n - 1]) * crossDeg;
}

}  // namespace

// Tack cross and vertical climb roll (code 18)

double WzAirshowControl::TackTurnBank(double target, double heading)
{
    // A positive error means a turn to the left and gives a positive bank. An error of 4 deg asks
    // for 28 deg of bank; from 10 deg on the limit of 70 holds.
    return std::clamp(7.0 * AngleDifference(target, heading), -70.0 * crossDeg, 70.0 * crossDeg);
}

// A small change of the return heading, at most 1 deg either way, that moves this airplane's track
// away from the partner's until the two are two radii apart sideways.
double WzAirshowControl::PassCorrection(const KxVec3 &own, const KxVec3 &partner, double target, double radius)
{
    KxVec3 across;
    KxAtt3(target, 0.0, 0.0).Mul(across, KxVec3(1.0, 0.0, 0.0));
    // The partner's offset to the right of the target heading, measured in the horizontal plane
    // only, so a difference in altitude doesn't count as clearance here.
    const double d = (partner.x - own.x) * across.x + (partner.z - own.z) * across.z;
    double shift = 0.0;
    // With a radius of 10 and the partner 5 m to the right, the shift is 15, cut to 1: the heading
    // grows by 1 deg, to the left and away from the partner. At 19.5 m the shift is 0.5, so the
    // correction fades out as the clearance is reached.
    if (0.0 < d && d < 2.0 * radius) {
        shift = 2.0 * radius - d;
    } else if (-2.0 * radius <= d && d < 0.0) {
        shift = -2.0 * radius - d;
    }
    return std::clamp(shift, -1.0, 1.0) * crossDeg;
}

// The slotAirplane array counts from 0, so index 5 is slot 6 and index 4 is slot 5. A slot other
// than 5 gets slot 5's airplane, and the result can be null, which callers test.
WzAirplane *WzAirshowControl::SoloPartner(void) const
{
    return slotAirplane[slot == 5 ? 5 : 4];
}

// The heading of the outbound leg: 90 deg to the left of the entry for slot 5, to the right for
// slot 6.
double WzAirshowControl::TackHeading(void) const
{
    return entryHeading + (slot == 6 ? -90.0 : 90.0) * deg;
}

// Phases: 0 run-in, 1 roll, 2 turn onto the tack heading, 3 outbound leg, 4 half loop back, 5 run
// at each other, 6 pull to the vertical, 7 rolling climb, 8 pull over the top, 9 closing turn.
// Slot 5 releases slot 6 once, at the end of phase 0; from then on each solo advances by its own
// attitude and timers.
KXRESULT WzAirshowControl::MakeDecisionTackCrossAndVerticalClimbRoll(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    const KxAtt3 &att = air.GetAttitude();
    const double b = fabs(att.b()), p = att.p();
    switch (tackPhase) {
    case 0:
        if (slot == 6) {
            return FormationDecision(air, sim, dt);
        }
        // A zero refSpeed means not yet taken, so the entry speed is stored on the first call only
        // and later calls leave it alone.
        if (refSpeed < KxTolerance) {
            refSpeed = air.Prop().GetVelocity();
            refAltitude = air.GetPosition().y;
        }
        if (CountDownOut(waitTime, dt) == KXTRUE) {
            rollCount = 0.0;
            tackPhase = 1;
            refAltitude = air.GetPosition().y;
            entryHeading = att.h();
            // Slot 6 has only kept station so far and has no references of its own. With the same
            // entryHeading the two tack headings are exactly opposite: from an entry of 0, slot 5
            // goes to +90 deg and slot 6 to -90.
            if (WzAirshowControl *second = SlotAirshowAP(6)) {
                second->tackPhase = 1;
                second->rollCount = 0.0;
                second->refSpeed = refSpeed;
                second->refAltitude = refAltitude;
                second->entryHeading = entryHeading;
            }
        }
        break;
    case 1:
        // The bank is read without its sign, so it grows to 180 deg and then falls again. The 0.5
        // in rollCount records that the airplane has been inverted; without it the test below 150
        // deg would already hold at the start of the roll.
        if (rollCount < KxTolerance && b > 170.0 * deg) {
            rollCount = 0.5;
        }
        // This is 210 deg after wings level. Slot 5 rolls toward negative bank, so it stands at
        // +150 deg here and rolls on the same way to the +70 deg of its left turn; slot 6 is the
        // mirror image.
        if (rollCount > 0.49 && b < 150.0 * deg) {
            tackPhase = 2;
        }
        break;
    case 2:
        // Comparing cosines accepts 1 deg to either side and needs no care where the heading wraps
        // round.
        if (cos(att.h() - TackHeading()) >= cos(1.0 * deg)) {
            waitTime = 10.0;
            tackPhase = 3;
        }
        break;
    case 3:
        if (CountDownOut(waitTime, dt) == KXTRUE) {
            // Each solo takes the altitude it has now. If slot 5 has held 300 m, slot 6 has held
            // 303 because of the 3 m in TackTurnControl; phase 5 adds 3 m to both references,
            // giving 303 and 306, so the gap remains.
            refAltitude = air.GetPosition().y;
            tackPhase = 4;
        }
        break;
    case 4:
        // Pitch alone can't tell where in the half loop the airplane is, since it passes the same
        // angles going up and coming down. The steps must come in order: above 70 deg, below 0
        // past the top, below -20 in the descent, then back above -3. This needs progress to be 0
        // on entry.
        if (progress < KxTolerance && p > 70.0 * deg) {
            progress = 0.5;
        } else if (0.49 <= progress && progress < 0.99 && p < 0.0) {
            progress = 1.0;
        } else if (0.99 <= progress && progress <= 1.49 && p < -20.0 * deg) {
            progress = 1.5;
        } else if (progress >= 1.49 && p > -3.0 * deg) {
            tackPhase = 5;
        }
        break;
    case 5:
        if (slot != 5 && slot != 6) {
            accomplished = KXTRUE;
        } else if (const WzAirplane *partner = SoloPartner()) {
            // True when the partner is less than 100 m ahead along this airplane's own nose, and
            // also once it is behind, so a pass that falls between two calls still starts the
            // pull.
            if (InAttitudeFrame(air, partner->GetPosition()).z < 100.0) {
                tackPhase = 6;
            }
        }
        break;
    case 6:
        if (p > 87.0 * deg) {
            waitTime = 7.0;
            tackPhase = 7;
        }
        break;
    case 7:
        // The countdown stands first so that it runs on every call. The climb ends after 7 s, or
        // earlier if the speed drops below twice the fully maneuverable speed, leaving some speed
        // for the pull over the top.
        if (CountDownOut(waitTime, dt) == KXTRUE || air.Prop().GetVelocity() < 2.0 * air.Prop().GetFullyManeuvableSpeed()) {
            tackPhase = 8;
        }
        break;
    case 8:
        if (p < 3.0 * deg) {
            waitTime = 3.0;
            tackPhase = 9;
        }
        break;
    default:
        EndAfter(waitTime, dt);
        break;
    }
    return KXOK;
}

// Flies the phase that the decision method has reached and leaves phase changes to it. That method
// must have run once before, because refSpeed is still 0 until then.
KXRESULT WzAirshowControl::ApplyControlTackCrossAndVerticalClimbRoll(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    const KxAtt3 &att = air.GetAttitude();
    switch (tackPhase) {
    case 0:
        if (slot == 6) {
            return FormationControl(air, sim, dt);
        }
        FlyLevel(air, sim);
        prop.BankController(0.0, unlimited);
        prop.SpeedController(refSpeed);
        SetSmoke(air, true);
        break;
    case 1:
        // The solos roll in opposite directions, each ending on the side of its own turn.
        RollWithAileron(air, slot == 6 ? 0.6 : -0.6);
        prop.SetRudder(KnifeEdgeRudder(att.b()));
        ControlGForAltitude(air, sim, refAltitude, 0.0, 8.0);
        prop.SpeedController(refSpeed);
        SetSmoke(air, true);
        break;
    case 2:
    case 3:
        TackTurnControl(air, sim, TackHeading());
        prop.SpeedController(refSpeed);
        SetSmoke(air, tackPhase == 2);
        break;
    case 4:
        // Wings are held level only up to 70 deg of pitch. Near the vertical, bank and heading
        // jump, so from there to 20 deg below the horizon PullStraight takes over; after that the
        // airplane is rolled upright on the reversed heading.
        if (progress < 0.49) {
            prop.BankController(0.0, unlimited);
            prop.GController(5.0);
        } else if (progress < 1.49) {
            PullStraight(air, 5.0);
        } else {
            const double back = entryHeading + (slot == 6 ? 90.0 : -90.0) * deg;
            // Taking the sine and back folds the heading error into +-90 deg, so there is no jump
            // at the wrap. An error of 0.6 deg gives 3 deg of bank and anything from 1 to 90 deg
            // gives the limit of 5.
            const double bank = std::clamp(5.0 * asin(sin(back - att.h())), -5.0 * deg, 5.0 * deg);
            prop.BankController(bank, unlimited);
            ControlGForRollOut(air, sim, refAltitude, 45.0 * deg, -45.0 * deg, 7.0, -2.0);
        }
        prop.SpeedController(refSpeed);
        break;
    case 5: {
        double target = TackHeading() + M_PI;
        const WzAirplane *partner = SoloPartner();
        // Only slot 6 corrects its path. If both did, each would be reacting to the other's
        // correction.
        if (slot == 6 && partner != nullptr) {
            target += PassCorrection(air.GetPosition(), partner->GetPosition(), target, air.GetRadiusFromCollision());
        }
        TackTurnControl(air, sim, target);
        SetSmoke(air, false);
        // Speed control is released before the throttle is set by hand; holding refSpeed would
        // work against the full power that builds up speed for the vertical climb.
        prop.TurnOffSpeedController();
        prop.SetThrottle(1.0);
        prop.SetAfterburner(KXTRUE);
        prop.SetSpoiler(0.0);
        break;
    }
    case 6:
        prop.GController(5.0);
        // Above 60 deg of pitch a bank angle is a poor guide, as it swings widely near the
        // vertical, so the wings are levelled before that and the ailerons are simply centred
        // afterwards.
        if (att.p() >= 60.0 * deg) {
            RollWithAileron(air, 0.0);
        } else {
            prop.BankController(0.0, unlimited);
        }
        SetSmoke(air, true);
        break;
    case 7:
        RollingClimbControl(air);
        break;
    case 8:
        // Centring the ailerons ends the roll of phase 7; the 3 G pull then brings the nose over
        // until the decision method sees it within 3 deg of the horizon.
        prop.SetAileron(0.0);
        prop.GController(3.0);
        SetSmoke(air, false);
        break;
    default:
        // The closing turn holds the figure's own altitude (refAltitude), not a burst point
        prop.BankController(72.0 * deg, unlimited);
        ControlGForAltitude(air, sim, refAltitude, 0.0, 3.0);
        SetPower(air, 0.6);
        break;
    }
    return KXOK;
}

// The turn onto a heading of phases 2, 3 and 5: 7 deg of bank per degree of heading error, at
// most 70; the altitude 3 m higher in phase 5 and for slot 6, so that the solos pass apart.
void WzAirshowControl::TackTurnControl(WzAirplane &air, WzSimulationLookup &sim, double target)
{
    WzAirplaneProperty &prop = air.Prop();
    prop.BankController(TackTurnBank(target, air.GetAttitude().h()), 60.0 * deg);
    // Clears the rudder that phase 1 set for the knife edge, which would otherwise stay deflected
    // through the turn.
    prop.SetRudder(0.0);
    ControlGForAltitude(air, sim, (tackPhase == 5 || slot == 6) ? refAltitude + 3.0 : refAltitude, 0.0, 8.0);
}

// Big heart (code 19)

KXRESULT WzAirshowControl::MakeDecisionBigHeart(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    const KxAtt3 &att = air.GetAttitude();
    const double p = att.p();
    switch (burstPhase) {
    case 0:
        // These lines come before the slot test because HeartPart hands slot 6 neither a hold time
        // nor an altitude; each solo must set its own while still in phase 0.
        holdTime = 0.5;
        waitTime -= dt;
        if (refAltitude < KxTolerance) {
            refAltitude = air.GetPosition().y;
        }
        if (slot != 5) {
            return FormationDecision(air, sim, dt);
        }
        // Only slot 5 gets here. Slot 6 has returned above, so it can leave phase 0 only through
        // HeartPart.
        if (p > 88.0 * deg) {
            HeartPart(air);
        }
        break;
    case 1: {
        const KxVec3 local = InAttitudeFrame(air, outwardPoint);
        const double across = sqrt(local.x * local.x + local.y * local.y);
        // Seen along the nose, the point must lie within 2 deg of the up axis before the pull
        // begins. With x = 0.3 and y = 10 the ratio is 0.99955, above cos(2 deg) = 0.99939. The
        // first test avoids a division by zero when the point is straight ahead or behind.
        if (across > KxTolerance && local.y / across > cos(2.0 * deg)) {
            burstPhase = 2;
        }
        break;
    }
    case 2:
        if (p < 0.0) {
            // The nose is now below the horizon, and outwardPoint is reused as the point to come
            // back to: the burst point moved one radius to this airplane's right. The solos are
            // inverted on opposite headings, so their two points lie on opposite sides of the
            // burst point.
            outwardPoint = burstPoint + ToWorld(air, KxVec3(air.GetRadiusFromCollision(), 0.0, 0.0));
            refSpeed = air.Prop().GetVelocity();
            progress = 0.0;
            burstPhase = 3;
        }
        break;
    case 3:
        // Pitch passes -30 deg on the way down as well, so the dive must first reach -60 before a
        // return above -30 counts as the pull-out.
        if (progress < KxTolerance && p < -60.0 * deg) {
            progress = 0.5;
        } else if (progress > 0.49 && p > -30.0 * deg) {
            burstPhase = 4;
        }
        break;
    case 4: {
        const WzAirplane *partner = SoloPartner();
        // The hold time runs only while the partner is behind, which keeps the smoke on for 0.5 s
        // beyond the crossing.
        if (partner != nullptr && InAttitudeFrame(air, partner->GetPosition()).z < 0.0) {
            holdTime -= dt;
        }
        if (p > -2.0 * deg) {
            waitTime = 3.0;
            burstPhase = 5;
        }
        break;
    }
    default:
        EndAfter(waitTime, dt);
        break;
    }
    return KXOK;
}

// At the top of the climb slot 5 sends itself out to its right and slot 6 to its left, both
// from slot 5's position.
void WzAirshowControl::HeartPart(const WzAirplane &air)
{
    const KxVec3 &pos = air.GetPosition();
    // With the nose nearly vertical the right wing points almost level. From a position of (100,
    // 900, 200) and a side of (1, 0, 0), slot 5 gets (10100, 0, 200) and slot 6 (-9900, 0, 200).
    // At such a distance the direction hardly changes while the airplane moves.
    const KxVec3 side = ToWorld(air, KxVec3(1.0, 0.0, 0.0));
    outwardPoint = KxVec3(pos.x + 10000.0 * side.x, 0.0, pos.z + 10000.0 * side.z);
    burstPoint = pos;
    burstPhase = 1;
    if (WzAirshowControl *second = SlotAirshowAP(6)) {
        second->burstPhase = 1;
        second->outwardPoint = KxVec3(pos.x - 10000.0 * side.x, 0.0, pos.z - 10000.0 * side.z);
        second->burstPoint = pos;
    }
}

KXRESULT WzAirshowControl::ApplyControlBigHeart(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    // The same vector serves two aims, because the decision method replaces outwardPoint: away
    // from the partner in phases 1 and 2, back to the burst point in phase 3.
    const KxVec3 toOutward = outwardPoint - air.GetPosition();
    switch (burstPhase) {
    case 0:
        if (slot != 5) {
            return FormationControl(air, sim, dt);
        }
        SetPower(air, 0.9);
        // The decision method counts waitTime down; slot 5 flies level until it runs out and then
        // pulls up, with slot 6 following in formation.
        if (waitTime < KxTolerance) {
            prop.GController(4.0);
        } else {
            FlyLevel(air, sim);
        }
        prop.SetAileron(0.0);
        break;
    case 1:
        prop.BankController(toOutward, unlimited);
        // Only 1 G while the airplane rolls toward its side, so that the strong pull of phase 2
        // starts in the right plane.
        prop.GController(1.0);
        prop.TurnOffSpeedController();
        SetPower(air, 0.9);
        break;
    case 2:
        prop.BankController(toOutward, unlimited);
        prop.GController(4.0);
        SetSmoke(air, true);
        break;
    case 3:
        prop.BankController(toOutward, unlimited);
        prop.SpeedController(refSpeed);
        prop.GController(4.0);
        break;
    case 4:
        ControlGForRollOut(air, sim, refAltitude, 30.0 * deg, -30.0 * deg, 5.0, -2.0);
        prop.SetAileron(0.0);
        prop.SpeedController(refSpeed);
        if (holdTime < KxTolerance) {
            SetSmoke(air, false);
        }
        break;
    default:
        FlyLevel(air, sim);
        prop.BankController(0.0, unlimited);
        prop.SpeedController(refSpeed);
        SetSmoke(air, false);
        break;
    }
    return KXOK;
}

// Letter eight (code 24)

bool WzAirshowControl::CircleComplete(double heading, double closingCos)
{
    // The cosine of the heading change is the same for left and right turns. A circle sets 0.5
    // past 90 deg, 1.0 past about 154, 1.5 past 270, and is complete at 355 when closingCos is
    // cos(5 deg). The steps keep the start heading itself from counting as a full circle.
    const double c = cos(heading - refHeading);
    if (reverseHeading < KxTolerance && c < 0.0) {
        reverseHeading = 0.5;
    } else if (0.49 < reverseHeading && reverseHeading < 0.99 && c < -0.9) {
        reverseHeading = 1.0;
    } else if (0.99 < reverseHeading && reverseHeading < 1.49 && c > 0.0) {
        reverseHeading = 1.5;
    } else if (reverseHeading > 1.49 && c > closingCos) {
        // The state stays at 1.5, so the caller must set reverseHeading to 0 before measuring
        // another circle.
        return true;
    }
    return false;
}

KXRESULT WzAirshowControl::MakeDecisionLetterEight(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    if (slot == 1) {
        EightLeaderDecision(air, dt);
        return KXOK;
    }
    // The other slots stay in formation throughout; slot 4 does so until the leader's decision
    // sets its turnPhase to 1.
    if (slot != 4 || turnPhase == 0) {
        return FormationDecision(air, sim, dt);
    }
    const double h = air.GetAttitude().h();
    const WzAirplane *leader = GetLeader(sim);
    // Slot 4 flies two circles, banked opposite ways. Resetting reverseHeading between them makes
    // the second one count from the same refHeading again.
    if (turnPhase == 1 && CircleComplete(h, cos(5.0 * deg))) {
        reverseHeading = 0.0;
        turnPhase = 2;
    } else if (turnPhase == 2 && CircleComplete(h, cos(5.0 * deg))) {
        reverseHeading = 0.0;
        turnPhase = 3;
    }
    if (turnPhase == 2 && leader != nullptr) {
        KxVec3 ahead;
        // Only the heading is used for this frame, so slot 4's steep bank doesn't distort the
        // bearing. The second circle is cut short once the leader is ahead within 5 deg to either
        // side: 8 m across at 100 m passes, 10 m does not.
        KxAtt3(h, 0.0, 0.0).MulInverse(ahead, leader->GetPosition() - air.GetPosition());
        if (ahead.z > KxTolerance && fabs(ahead.x / ahead.z) < tan(5.0 * deg)) {
            turnPhase = 3;
        }
        return KXOK;
    }
    if (turnPhase == 3) {
        if (leader != nullptr && InAttitudeFrame(air, RejoinStation(*leader)).z < 8.0 * air.GetRadiusFromCollision()) {
            // SetTransitions must be given the station as it was, so shouldBe is lowered by 2 m
            // only after the call.
            SetTransitions(*this, {shouldBe});
            shouldBe.y -= 2.0;
            turnPhase = 4;
        }
        return KXOK;
    }
    if (turnPhase >= 4) {
        RejoinThrottleDecision(air, sim);
        return FormationDecision(air, sim, dt);
    }
    return KXOK;
}

void WzAirshowControl::EightLeaderDecision(const WzAirplane &air, const double &dt)
{
    const double h = air.GetAttitude().h();
    switch (turnPhase) {
    case 0:
        if (refSpeed < KxTolerance) {
            refSpeed = air.Prop().GetVelocity();
        }
        if (refAltitude < KxTolerance) {
            refAltitude = air.GetPosition().y;
        }
        if (CountDownOut(waitTime, dt) == KXTRUE) {
            turnPhase = 1;
            reverseHeading = 0.0;
            refHeading = h;
            // Slot 4 gets the leader's speed, altitude and heading along with the phase, because
            // its circles are measured and flown by them from the next call on.
            if (WzAirshowControl *four = SlotAirshowAP(4)) {
                four->turnPhase = 1;
                four->refSpeed = refSpeed;
                four->refAltitude = refAltitude;
                four->refHeading = refHeading;
            }
        }
        break;
    case 1:
        // The leader stops 15 deg before the full circle, which leaves room for the turn that goes
        // on while it rolls out.
        if (CircleComplete(h, cos(15.0 * deg))) {
            waitTime = 14.0;
            turnPhase = 2;
        }
        break;
    default:
        EndAfter(waitTime, dt);
        break;
    }
}

// The station is fixed in the leader's body axes, so it swings with the leader's bank and pitch.
KxVec3 WzAirshowControl::RejoinStation(const WzAirplane &leader) const
{
    KxVec3 offset;
    leader.GetAttitude().Mul(offset, shouldBe);
    return leader.GetPosition() + offset;
}

// Slot 4 closing on its station tells the leader's pilot to open the throttle when it would be
// there within 1.7 s, and to close it when it would take more than 6 s.
void WzAirshowControl::RejoinThrottleDecision(const WzAirplane &air, WzSimulationLookup &sim)
{
    WzAirplane *leader = GetLeader(sim);
    WzAirshowControl *lead = GetAirshowAP(leader);
    if (lead == nullptr) {
        return;
    }
    const double closing = air.Prop().GetVelocity() - leader->Prop().GetVelocity();
    // With less than 2 m/s between the two, the time to the station would be meaningless or a
    // division by nearly zero, so the last order stands.
    if (fabs(closing) > 2.0) {
        // At 30 m/s of closing speed, a station 40 m ahead is 1.3 s away and opens the leader's
        // throttle, 120 m is 4 s and changes nothing, and 240 m is 8 s and closes it. The order
        // isn't set back to 0 here, so the leader then stays on a fixed throttle.
        const double t = InAttitudeFrame(air, RejoinStation(*leader)).z / closing;
        if (t < 1.7) {
            lead->rejoinThrottle = 1;
        } else if (t > 6.0) {
            lead->rejoinThrottle = -1;
        }
    }
}

KXRESULT WzAirshowControl::ApplyControlLetterEight(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    if (slot == 1) {
        const double bank[] = {0.0, 60.0 * deg, 0.0}, rate[] = {45.0 * deg, 45.0 * deg, 30.0 * deg}, maxG[] = {3.0, 6.0, 3.0};
        // Keeps the index inside the three-entry tables for straight flight, the circle and the
        // roll-out.
        const int k = std::clamp(turnPhase, 0, 2);
        prop.BankController(bank[k], rate[k]);
        ControlGForAltitude(air, sim, refAltitude, 0.0, maxG[k]);
        if (turnPhase == 1) {
            SetSmoke(air, true);
        }
        if (rejoinThrottle != 0) {
            prop.TurnOffSpeedController();
            prop.SetThrottle(rejoinThrottle > 0 ? 0.9 : 0.2);
            prop.SetAfterburner(rejoinThrottle > 0 ? KXTRUE : KXFALSE);
        } else {
            prop.SpeedController(refSpeed);
        }
        return KXOK;
    }
    if (slot != 4 || turnPhase == 0 || turnPhase >= 4) {
        return FormationControl(air, sim, dt);
    }
    if (turnPhase <= 2) {
        // At 75 deg of bank and 0.9 of the speed, a level circle takes about 0.42 of the time of
        // the leader's at 60 deg, so both of slot 4's circles fit into the leader's single one.
        // Level flight at 75 deg needs about 3.9 G, within the limit of 6.
        prop.BankController((turnPhase == 1 ? -75.0 : 75.0) * deg, unlimited);
        prop.SpeedController(0.9 * refSpeed);
        ControlGForAltitude(air, sim, refAltitude, 0.0, 6.0);
        SetSmoke(air, true);
        return KXOK;
    }
    if (const WzAirplane *leader = GetLeader(sim)) {
        RejoinPursuit(air, *leader);
    } else {
        FlyLevel(air, sim);
        prop.BankController(0.0, unlimited);
    }
    return KXOK;
}

// Slot 4 chases a point ahead of the leader, 1 to 3 s of the leader's flight, rolling its top
// toward it and pulling the leader's G plus one per degree of the point above 5 deg.
void WzAirshowControl::RejoinPursuit(WzAirplane &air, const WzAirplane &leader)
{
    WzAirplaneProperty &prop = air.Prop();
    KxVec3 leaderVelocity;
    leader.Prop().GetVelocity(leaderVelocity);
    // At 1200 m the lead is 2 s; below 600 m it stays at 1 and above 1800 m at 3.
    const double lead = std::clamp(InAttitudeFrame(air, leader.GetPosition()).z / 600.0, 1.0, 3.0);
    const KxVec3 aim = InAttitudeFrame(air, leader.GetPosition() + leaderVelocity * lead);
    prop.BankController(air.GetAttitude().b() + atan2(-aim.x, aim.y), unlimited);
    // If the leader pulls 2 G and the point is 8 deg above the nose, the order is 2 + 3 = 5 G. A
    // point lower than 5 deg takes G away, down to 0.
    prop.GController(std::clamp(leader.Prop().GetG() + (atan2(aim.y, aim.z) - 5.0 * deg) / deg, 0.0, 9.0));
    prop.SpeedController((aim.z < 600.0 ? 1.2 : 1.5) * refSpeed);
}

// Star cross, six-ship upward bomb burst and star of David (codes 25, 26 and 38)

WzAirplane *WzAirshowControl::GetStarCrossRefAir(int n) const
{
    // Entries are slot numbers, 0 for none. The five-ship row is one closed chain, 1-6-2-3-5-1,
    // with steps of 144 deg between star directions. The six-ship row is two closed chains,
    // 1-6-5-1 and 2-3-4-2, whose directions are 120 deg apart: the two triangles of the star.
    const int fiveShip[] = {6, 3, 5, 0, 1, 2};
    const int sixShip[] = {6, 3, 4, 2, 1, 5};
    if (n < 1 || 6 < n) {
        return nullptr;
    }
    const int ref = maneuver == MANEUVER_STARCROSS ? fiveShip[n - 1] : sixShip[n - 1];
    return ref != 0 ? slotAirplane[ref - 1] : nullptr;
}

bool WzAirshowControl::IsUpwardBurst6(void) const
{
    return maneuver == MANEUVER_BOMBBURST6;
}

// The leader alone runs phases 0 and 1, StarBurst puts the whole team in phase 2, and StarTurnBack
// starts the return in phase 5. The upward burst then ends with phase 100, while the other two
// figures go on through 6 to 9 to draw their lines.
KXRESULT WzAirshowControl::MakeDecisionStarCross(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    const KxAtt3 &att = air.GetAttitude();
    const double p = att.p();
    if (burstPhase == 0 && refAltitude < KxTolerance) {
        refAltitude = air.GetPosition().y;
    }
    if (slot != 1 && burstPhase <= 1) {
        return FormationDecision(air, sim, dt);
    }
    switch (burstPhase) {
    case 0:
        if (CountDownOut(waitTime, dt) == KXTRUE) {
            burstPhase = 1;
        }
        break;
    case 1:
        if (p > 87.0 * deg) {
            StarBurst(air);
        }
        break;
    case 2:
        if (slot == 1) {
            // The leader's own direction is straight along its up axis, so the angle test used by
            // the others would pass at once; it waits for the time of a half roll instead.
            if ((waitTime -= dt) < 0.0) {
                burstPhase = 3;
            }
        } else {
            const KxVec3 local = InAttitudeFrame(air, outwardPoint);
            if (fabs(atan2(-local.x, local.y)) < 5.0 * deg) {
                burstPhase = 3;
            }
        }
        break;
    case 3:
        if (p < 3.0 * deg) {
            StarLevelOff(air);
        }
        break;
    case 4:
        // Only the leader times the outbound leg. The others wait in phase 4 until StarTurnBack
        // moves them on, so the team turns together.
        if (slot == 1 && (waitTime -= dt) < 0.0) {
            StarTurnBack();
        }
        break;
    case 5:
        if (progress < KxTolerance && p < -70.0 * deg) {
            progress = 0.5;
        } else if (0.49 < progress && progress < 0.99 && p > -45.0 * deg) {
            progress = 1.0;
        } else if (progress > 0.99 && p > -3.0 * deg) {
            burstPhase = IsUpwardBurst6() ? 100 : 6;
            waitTime = IsUpwardBurst6() ? 5.0 : 3.0;
        }
        break;
    case 6:
        if ((waitTime -= dt) < 0.0) {
            const bool fiveShip = maneuver == MANEUVER_STARCROSS;
            // A turn to the right from the course to the centre. In the five-pointed star each
            // point is 36 deg wide, so 18 deg off the centre line is the direction of an edge.
            refHeading = att.h() - (fiveShip ? 18.0 : 15.0) * deg;
            waitTime = fiveShip ? 0.0 : 3.0;
            burstPhase = 7;
        }
        break;
    case 7:
        // The wait comes second so that it runs only while the heading is within 3 deg.
        if (fabs(sin(att.h() - refHeading)) < sin(3.0 * deg) && (waitTime -= dt) < 0.0) {
            // From here outwardPoint means the place where this airplane's line began; the
            // airplane that has it as reference steers for that place.
            outwardPoint = air.GetPosition();
            burstPhase = 8;
        }
        break;
    case 8:
        if (const WzAirshowControl *ref = GetAirshowAP(GetStarCrossRefAir(slot))) {
            // The phase test must come first: before phase 8 the reference's outwardPoint is still
            // the distant point of the burst.
            if (ref->burstPhase > 7 && InHeadingFrame(air, ref->outwardPoint).z < 0.0) {
                waitTime = 4.0;
                burstPhase = 9;
            }
        }
        break;
    case 9:
        if ((waitTime -= dt) < 0.0) {
            accomplished = KXTRUE;
        }
        break;
    default:  // 100: the pass over the burst point
        if (InHeadingFrame(air, burstPoint).z < 0.0 && (waitTime -= dt) < 0.0) {
            accomplished = KXTRUE;
        }
        break;
    }
    return KXOK;
}

// At the top of the leader's climb every airplane of slots 1 to 6 is sent out along its line of
// the star, in the leader's attitude frame, and the leader waits a half roll's time.
void WzAirshowControl::StarBurst(const WzAirplane &air)
{
    const KxVec3 &pos = air.GetPosition();
    burstPoint = pos;
    for (int n = 1; n <= 6; ++n) {
        if (WzAirshowControl *w = n == 1 ? this : SlotAirshowAP(n)) {
            const double a = StarAngle(maneuver, n);
            // A positive angle lies to the leader's left: 72 deg gives (-0.951, 0.309, 0), left
            // and up in its axes. All six points come from this one attitude, so the directions
            // stay evenly related whatever each airplane's own attitude.
            w->outwardPoint = pos + ToWorld(air, KxVec3(-sin(a), cos(a), 0.0) * 10000.0);
            w->burstPoint = pos;
            w->burstPhase = 2;
        }
    }
    waitTime = HalfRollTime(air);
    burstPhase = 2;
}

// Level at the end of the pull-out: the speed taken (the leader's for the whole team) and the
// time of the outbound leg.
void WzAirshowControl::StarLevelOff(const WzAirplane &air)
{
    // An airplane that levels off before the leader uses its own speed until the leader's
    // overwrites it; one that levels off later finds refSpeed set and keeps it.
    if (refSpeed < KxTolerance) {
        refSpeed = air.Prop().GetVelocity();
    }
    if (slot == 1) {
        for (int n = 2; n <= 6; ++n) {
            if (WzAirshowControl *w = SlotAirshowAP(n)) {
                w->refSpeed = refSpeed;
            }
        }
    }
    waitTime = maneuver == MANEUVER_STARCROSS ? 15.0 : (IsUpwardBurst6() ? 9.0 : 12.0);
    burstPhase = 4;
}

// The leader turns the whole team back toward the burst point; the six-ship burst stacks the
// return altitudes 25 m apart by slot.
void WzAirshowControl::StarTurnBack(void)
{
    // The layers are all built on the leader's altitude, not on each slot's own: from 500 m, slot
    // 1 returns at 500 and slot 6 at 625.
    const double baseAltitude = refAltitude;
    for (int n = 1; n <= 6; ++n) {
        if (WzAirshowControl *w = n == 1 ? this : SlotAirshowAP(n)) {
            w->burstPhase = 5;
            // The three pitch steps of phase 5 start from 0.
            w->progress = 0.0;
            if (IsUpwardBurst6()) {
                w->refAltitude = baseAltitude + 25.0 * (n - 1);
            }
        }
    }
}

KXRESULT WzAirshowControl::ApplyControlStarCross(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    if (slot != 1 && burstPhase <= 1) {
        return FormationControl(air, sim, dt);
    }
    switch (burstPhase) {
    case 0:
        ControlGForAltitude(air, sim, refAltitude, 0.0, 3.0);
        prop.SetThrottle(0.9);
        prop.BankController(0.0, unlimited);
        break;
    case 1:
        PullStraight(air, 4.0);
        prop.SetThrottle(0.9);
        break;
    case 2:
    case 3:
        // Without G the climb stays straight while each airplane rolls toward its point; the 4 G
        // pull then follows that direction.
        prop.GController(burstPhase == 2 ? 0.0 : 4.0);
        prop.BankController(outwardPoint - air.GetPosition(), unlimited);
        prop.TurnOffSpeedController();
        prop.SetThrottle(0.9);
        SetSmoke(air, true);
        break;
    case 4: {
        const KxVec3 local = InHeadingFrame(air, outwardPoint);
        // The bank is three times the bearing error, so the limit of 45 deg is reached at 15 deg.
        prop.BankController(std::clamp(3.0 * atan2(-local.x, local.z), -45.0 * deg, 45.0 * deg), unlimited);
        prop.SpeedController(refSpeed);
        FlyLevel(air, sim);
        SetSmoke(air, false);
        break;
    }
    case 5:
        prop.BankController(burstPoint - air.GetPosition(), unlimited);
        prop.SpeedController(refSpeed);
        SetSmoke(air, false);
        // Once the pitch is back above -45 deg, the upward burst levels at its own layer instead
        // of pulling on toward the common burst point.
        if (IsUpwardBurst6() && progress > 0.99) {
            ControlGForRollOut(air, sim, refAltitude, 30.0 * deg, -30.0 * deg, 5.0, -2.0);
        } else {
            const KxVec3 local = InAttitudeFrame(air, burstPoint);
            // The pull waits until the burst point is within 30 deg of the up axis; pulling
            // earlier, during the roll, would bend the path out of the return plane.
            prop.GController(fabs(atan2(local.x, local.y)) < 30.0 * deg ? 4.0 : 0.0);
        }
        break;
    case 6:
        prop.BankController(0.0, unlimited);
        prop.SpeedController(refSpeed);
        FlyLevel(air, sim);
        break;
    case 7:
        HoldHeading(air, refHeading, 80.0 * deg);
        prop.SpeedController(refSpeed);
        FlyLevel(air, sim);
        break;
    case 8:
    case 9:
        SteerOnStarRef(air, sim);
        break;
    default:
        prop.BankController(0.0, unlimited);
        prop.SpeedController(refSpeed);
        ControlGForAltitude(air, sim, refAltitude, 0.0, 3.0);
        SetSmoke(air, true);
        break;
    }
    return KXOK;
}

// Phases 8 and 9: toward the point where the reference airplane turned in, at its altitude,
// smoke on until that point is behind; level and smoke off while the reference airplane is
// not in its phase 8.
void WzAirshowControl::SteerOnStarRef(WzAirplane &air, WzSimulationLookup &sim)
{
    WzAirplaneProperty &prop = air.Prop();
    const WzAirshowControl *ref = GetAirshowAP(GetStarCrossRefAir(slot));
    prop.SpeedController(refSpeed);
    if (ref == nullptr || ref->burstPhase != 8) {
        prop.BankController(0.0, unlimited);
        FlyLevel(air, sim);
        SetSmoke(air, false);
        return;
    }
    const KxVec3 local = InHeadingFrame(air, ref->outwardPoint);
    // Ten times the bearing reaches 45 deg of bank at 4.5 deg of error. Close to the point a small
    // offset becomes a large angle, 10 m at 100 m being already 5.7 deg, so inside 100 m and
    // beyond the point the wings are kept level.
    const double bank = local.z > 100.0 ? std::clamp(10.0 * atan2(-local.x, local.z), -45.0 * deg, 45.0 * deg) : 0.0;
    SetSmoke(air, local.z >= 0.0);
    prop.BankController(bank, unlimited);
    ControlGForAltitude(air, sim, ref->outwardPoint.y, 0.0, 3.0);
}
