// The bomb bursts of the air-show pilot: the upward four-ship burst with its cross-over and the
// solo climbing through it (code 5), and the downward burst of four, six or five airplanes
// (codes 11, 12 and 22).
#include <algorithm>
#include <cmath>

#include "airshow/wzairshowcontrol.h"
#include "base/kxtolerance.h"
#include "vehicle/wzairplaneproperty.h"
#include "world/wzairplane.h"

namespace {

using Self = WzAirshowControl;
const double burstDeg = Self::deg;

// The zero vector stands for a point not yet set, so a real point at the origin would also count
// as missing. The square of the tolerance saves taking a root.
bool IsUnset(const KxVec3 &p)
{
    return p.GetSquareLength() < KxTolerance * KxTolerance;
}

// The up vector of att rolled about its forward axis as near as it goes to target.
KxVec3 UpNearest(const KxAtt3 &att, const KxVec3 &target)
{
    const KxVec3 f = att.GetForwardVector();
    // Removes the part of target that lies along the nose, since rolling cannot change it; the
    // rest, scaled to length 1, is the best up vector a roll can reach. If target points along the
    // nose nothing is left, and the present up vector is returned, which a caller comparing it
    // with the airplane's own up vector sees as a full match.
    KxVec3 u = target - f * (f * target);
    return u.GetLength() > KxTolerance ? u / u.GetLength() : att.GetUpVector();
}

// The vectors that the downward burst sends the wingmen of slots 2 to 6 out along, in the
// leader's attitude frame; a zero vector: the slot keeps flying formation.
KxVec3 DownwardBurstOutward(int maneuver, int slot)
{
    // Points 10000 m away, so that the direction to them hardly changes while the airplane flies
    // its arc. For the rainfall table slot 2 gets (-5000, 8660), 30 deg off the leader's up axis,
    // and slot 5 (-8660, 5000), 60 deg off it.
    const double c30 = cos(30.0 * burstDeg) * 10000.0, s30 = sin(30.0 * burstDeg) * 10000.0;
    static const KxVec3 none;
    const KxVec3 fourShip[] = {KxVec3(-10000.0, 0.0, 0.0), KxVec3(10000.0, 0.0, 0.0), KxVec3(0.0, -10000.0, 0.0), none, none};
    const KxVec3 sixShip[] = {KxVec3(-10000.0, 5000.0, 0.0), KxVec3(10000.0, 5000.0, 0.0), KxVec3(0.0, -10000.0, 0.0), KxVec3(-10000.0, -5000.0, 0.0),
                              KxVec3(10000.0, -5000.0, 0.0)};
    const KxVec3 rainFall[] = {KxVec3(-s30, c30, 0.0), KxVec3(s30, c30, 0.0), none, KxVec3(-c30, s30, 0.0), KxVec3(c30, s30, 0.0)};
    // The tables begin with slot 2 and have five entries, so this test must come before the index
    // slot - 2.
    if (slot < 2 || 6 < slot) {
        return none;
    }
    switch (maneuver) {
    case Self::MANEUVER_BOMBBURSTDOWNWARD4:
        return fourShip[slot - 2];
    case Self::MANEUVER_BOMBBURSTDOWNWARD6:
        return sixShip[slot - 2];
    case Self::MANEUVER_RAINFALL:
        return rainFall[slot - 2];
    default:
        return none;
    }
}

}  // namespace

// The frame helpers of the bursts

KxVec3 WzAirshowControl::UpAtBank(KxAtt3 att, double bank)
{
    // The attitude is passed by value, so setting the bank changes a copy and not the airplane.
    att.SetB(bank);
    return att.GetUpVector();
}

KxVec3 WzAirshowControl::InAttitudeFrame(const WzAirplane &air, const KxVec3 &point)
{
    // In this frame z runs forward along the nose, so a negative z tells the callers that the
    // airplane has passed the point.
    KxVec3 local;
    air.GetAttitude().MulInverse(local, point - air.GetPosition());
    return local;
}

KxVec3 WzAirshowControl::InHeadingFrame(const WzAirplane &air, const KxVec3 &point)
{
    KxVec3 local;
    // Uses the heading alone, so z is the distance ahead over the ground and x the offset to the
    // side. The cross-over needs this because its pitch is still changing while it steers for the
    // point.
    KxAtt3(air.GetAttitude().h(), 0.0, 0.0).MulInverse(local, point - air.GetPosition());
    return local;
}

KxVec3 WzAirshowControl::ToWorld(const WzAirplane &air, const KxVec3 &v)
{
    // Rotates a direction without adding the position; the callers add the point it starts from.
    KxVec3 w;
    air.GetAttitude().Mul(w, v);
    return w;
}

double WzAirshowControl::HalfRollTime(const WzAirplane &air)
{
    // The time for 180 deg at the full roll rate: 2 s at 90 deg per second. A rate near zero gives
    // 0, so a wait built on it ends at once.
    const double rate = air.Prop().GetMaxRollRate();
    return rate > KxTolerance ? M_PI / rate : 0.0;
}

void WzAirshowControl::FlyOutLevel(WzAirplane &air, WzSimulationLookup &sim, double speed)
{
    WzAirplaneProperty &prop = air.Prop();
    prop.BankController(0.0, unlimited);
    FlyLevel(air, sim);
    prop.SpeedController(speed);
    prop.SetFireWeaponButton(KXFALSE);
    SetSmoke(air, false);
}

void WzAirshowControl::PullUnderEntry(WzAirplane &air, WzSimulationLookup &sim)
{
    // progress holds the greatest pitch recorded, so the change from a steady 5 G to the roll-out
    // at the entry altitude goes one way; a short dip of the nose does not bring the steady pull
    // back.
    if (progress > -60.0 * deg) {
        ControlGForRollOut(air, sim, entryPoint.y, 45.0 * deg, -45.0 * deg, 7.0, -2.0);
    } else {
        air.Prop().GController(5.0);
    }
}

void WzAirshowControl::PullStraight(WzAirplane &air, double g)
{
    WzAirplaneProperty &prop = air.Prop();
    prop.GController(g);
    // Ailerons are held neutral instead of controlling the bank, because the bank angle swings
    // round when the nose passes through the vertical and a controller would roll the airplane
    // after it.
    prop.TurnOffBankController();
    prop.SetAileron(0.0);
}

// Four-ship bomb burst (code 5)

// The part of the four-ship burst this airplane flies now: 'S' the solo (slot 5), 'X' the
// cross-over of slots 1 to 4 from phase 5 on, 'L' the leader's and 'W' a wingman's climb and
// burst before it; 0 for slots 6 to 9, which take no part.
char WzAirshowControl::BurstPart(void) const
{
    // The solo is tested before the phase, since it numbers its own phases and its phase 5 is the
    // turn away, not the cross-over.
    if (slot == 5) {
        return 'S';
    }
    if (slot < 1 || 4 < slot) {
        return 0;
    }
    return burstPhase >= 5 ? 'X' : (slot == 1 ? 'L' : 'W');
}

KXRESULT WzAirshowControl::MakeDecision4ShipBombBurst(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    switch (BurstPart()) {
    case 'S':
        BurstSoloDecision(air, dt);
        break;
    case 'X':
        CrossOverDecision(air, dt);
        break;
    case 'L':
        BurstLeaderDecision(air, dt);
        break;
    case 'W':
        BurstWingmanDecision(air, sim, dt);
        break;
    default:
        break;
    }
    return KXOK;
}

KXRESULT WzAirshowControl::ApplyControl4ShipBombBurst(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    // Chosen by the same BurstPart as the decision, so the phase numbers are read with the meaning
    // under which they were set.
    const char part = BurstPart();
    if (part == 'S') {
        BurstSoloControl(air, sim);
    } else if (part == 'X') {
        CrossOverControl(air, sim);
    } else if (part == 'L') {
        BurstLeaderControl(air, sim);
    } else if (part == 'W') {
        BurstWingmanControl(air, sim, dt);
    }
    return KXOK;
}

void WzAirshowControl::BurstLeaderDecision(WzAirplane &air, const double &dt)
{
    const KxAtt3 &att = air.GetAttitude();
    const KxVec3 &pos = air.GetPosition();
    switch (burstPhase) {
    case 0:
        // The wings must be within 3 deg of level as well as the wait over, because the pull-up is
        // flown without bank control and a tilt at the start would stay in the climb.
        if (TimerRunning(waitTime, dt) != KXTRUE && fabs(att.b()) < 3.0 * deg) {
            entryPoint = pos;
            for (int n = 2; n <= numSlot; ++n) {
                if (WzAirshowControl *w = SlotAirshowAP(n)) {
                    w->entryPoint = pos;
                    w->entrySpeed = air.Prop().GetVelocity();
                    // Fills the whole line with the entry, so the solo finds no zero point before
                    // RecordTrail writes the real positions. The same loop gives it the entry
                    // point and speed it waits for in its phase 0.
                    std::fill(w->trailPoint, w->trailPoint + numTrailPoint, pos);
                }
            }
            burstPhase = 1;
        }
        break;
    case 1:
        // 87 deg is taken as vertical. RecordTrail still runs after the burst in this step and
        // stores the last band.
        if (att.p() > 87.0 * deg) {
            BurstUpward(air);
        }
        RecordTrail(air);
        break;
    case 2:
        // The wait is the time of a half roll: the leader holds 0 G while the wingmen roll to
        // their sides, then pulls over the top with them.
        if (CountDownOut(waitTime, dt) == KXTRUE) {
            burstPhase = 3;
        }
        break;
    case 3:
        // The pitch falls from near 90 deg as the leader goes over its back, so 3 deg marks the
        // top. The speed there becomes the common speed of the cross-over, and 10 s of level
        // flight open the distance.
        if (att.p() < 3.0 * deg) {
            burstSpeed = air.Prop().GetVelocity();
            waitTime = 10.0;
            burstPhase = 4;
        }
        break;
    case 4:
        if (CountDownOut(waitTime, dt) == KXTRUE) {
            // Slots 1 to 4 change to phase 5 in one step, whatever phase a wingman has reached, so
            // that they turn back together. The solo is left out.
            burstPhase = 5;
            for (int n = 2; n <= 4; ++n) {
                if (WzAirshowControl *w = SlotAirshowAP(n)) {
                    w->burstPhase = 5;
                    w->burstSpeed = burstSpeed;
                }
            }
        }
        break;
    default:
        break;
    }
}

// The leader's pull-up line for the solo: every wingman's trail point of the present 10 deg
// band of pitch and all above it take the leader's position; at 90 deg or more none does.
void WzAirshowControl::RecordTrail(const WzAirplane &air)
{
    // At 25 deg of pitch the index is 2: points 0 and 1 keep the places where the leader left
    // those bands, and the rest move with it. Negative pitch writes from point 0 on.
    const int j = std::max(0, (int)(9.0 * air.GetAttitude().p() / (90.0 * deg)));
    for (int n = 2; n <= numSlot; ++n) {
        if (WzAirshowControl *w = SlotAirshowAP(n)) {
            std::fill(w->trailPoint + std::min(j, (int)numTrailPoint), w->trailPoint + numTrailPoint, air.GetPosition());
        }
    }
}

// At the top of the four-ship burst: slots 2 and 3 go out to the sides, slot 4 under the
// leader's back, each toward a point at altitude 0.
void WzAirshowControl::BurstUpward(const WzAirplane &air)
{
    const KxVec3 &pos = air.GetPosition();
    burstPoint = pos;
    waitTime = HalfRollTime(air);
    const KxVec3 outward[] = {KxVec3(-10000.0, 0.0, 0.0), KxVec3(10000.0, 0.0, 0.0), KxVec3(0.0, -10000.0, 0.0)};
    for (int n = 2; n <= numSlot; ++n) {
        if (WzAirshowControl *w = SlotAirshowAP(n)) {
            // A wingman overwrites entryPoint with its own position while its pitch is low, so the
            // leader's is put back here; CrossOverAltitude needs one common entry for the four
            // airplanes.
            w->entryPoint = entryPoint;
            w->burstPoint = pos;
            if (n <= 4) {
                // With the nose almost straight up, the side and up axes of the leader lie nearly
                // flat, so setting the altitude to 0 afterwards takes little from the 10000 m of
                // distance.
                w->outwardPoint = pos + ToWorld(air, outward[n - 2]);
                w->outwardPoint.y = 0.0;
            }
        }
    }
    burstPhase = 2;
}

void WzAirshowControl::BurstLeaderControl(WzAirplane &air, WzSimulationLookup &sim)
{
    WzAirplaneProperty &prop = air.Prop();
    switch (burstPhase) {
    case 0:
        FlyLevel(air, sim);
        prop.BankController(0.0, 36.0 * deg);
        prop.SetThrottle(0.9);
        break;
    case 1:
        PullStraight(air, 4.0);
        break;
    case 2:
    case 3:
        prop.GController(burstPhase == 2 ? 0.0 : 4.0);
        SetSmoke(air, true);
        break;
    default:
        FlyOutLevel(air, sim, burstSpeed);
        break;
    }
}

void WzAirshowControl::BurstWingmanDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    const KxAtt3 &att = air.GetAttitude();
    const KxVec3 up = att.GetUpVector();
    switch (burstPhase) {
    case 0:
        FormationDecision(air, sim, dt);
        if (att.p() < 1.0 * deg || IsUnset(entryPoint)) {
            entryPoint = air.GetPosition();
        }
        if (att.p() > 87.0 * deg) {
            const double b = att.b();
            // Slots 2 and 3 make a quarter roll to opposite sides. Slot 4 needs half a roll, which
            // has no nearer side, so it goes by way of 90 deg to fix the direction. Up vectors are
            // stored in place of bank angles because bank is unsteady near the vertical.
            targetUp1 = UpAtBank(att, slot == 3 ? b - 90.0 * deg : b + 90.0 * deg);
            targetUp2 = slot == 4 ? UpAtBank(att, b + 180.0 * deg) : targetUp1;
            burstPoint = air.GetPosition();
            burstPhase = 1;
        }
        break;
    case 1:
        // A product of 0.5 is 60 deg away, loose enough to pass on to the second target without
        // stopping the roll. The 0.9986 of the next phase is about 3 deg, so the pull starts only
        // when the roll is complete.
        if (up * UpNearest(att, targetUp1) > 0.5) {
            burstPhase = 2;
        }
        break;
    case 2:
        if (up * UpNearest(att, targetUp2) > 0.9986) {
            burstPhase = 3;
        }
        break;
    case 3:
        if (att.p() < 3.0 * deg) {
            burstPhase = 4;
        }
        break;
    default:
        break;
    }
}

void WzAirshowControl::BurstWingmanControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    const WzAirplane *leader = GetLeader(sim);
    if (burstPhase == 0) {
        FormationControl(air, sim, dt);
        return;
    }
    if (leader != nullptr) {
        prop.SpeedController(leader->Prop().GetVelocity());
    }
    switch (burstPhase) {
    case 1:
    case 2:
        // No lift during the roll, so the airplane stays on its climb line while its back turns to
        // the new side.
        prop.GController(0.0);
        prop.BankController(burstPhase == 1 ? targetUp1 : targetUp2, unlimited);
        SetSmoke(air, true);
        break;
    case 3:
        // Keeps the lift pointing at the slot's outward point and copies the leader's G, so the
        // arcs of the four open alike.
        prop.BankController(outwardPoint - air.GetPosition(), unlimited);
        if (leader != nullptr) {
            prop.GController(leader->Prop().GetG());
        }
        SetSmoke(air, true);
        break;
    default:
        if (leader != nullptr) {
            // The wingmen level off at the leader's altitude, which puts them at one height for
            // the turn back; without a leader they just hold level flight.
            ControlGForAltitude(air, sim, leader->GetPosition().y, 0.0, 3.0);
        } else {
            FlyLevel(air, sim);
        }
        prop.BankController(0.0, unlimited);
        prop.SetFireWeaponButton(KXFALSE);
        SetSmoke(air, false);
        break;
    }
}

// The split-S and the cross-over of slots 1 to 4: each comes back over the burst point 20 m
// to its own side, 30 m per slot above the entry.
KxVec3 WzAirshowControl::CrossOverPoint(void) const
{
    // The offsets are along the world axes, so they do not turn with the airplane's heading, and
    // the four points stay apart from whichever side each one arrives.
    const KxVec3 side[] = {KxVec3(20.0, 0.0, 0.0), KxVec3(0.0, 0.0, 20.0), KxVec3(0.0, 0.0, -20.0), KxVec3(-20.0, 0.0, 0.0)};
    return burstPoint + side[std::clamp(slot, 1, 4) - 1];
}

double WzAirshowControl::CrossOverAltitude(void) const
{
    // Slot 1 passes 30 m above the entry and slot 4 120 m, so the paths cross with 30 m between
    // neighbouring slots.
    return entryPoint.y + 30.0 * slot;
}

double WzAirshowControl::SplitSG(double bank)
{
    const double b = fabs(bank);
    // The pull grows over the last 10 deg before inverted: 0 at 170 deg, 2.5 G at 175 deg and 5 G
    // at 180 deg. Pulling earlier would bend the path sideways.
    return b > 170.0 * deg ? 5.0 * (1.0 - (M_PI - b) / (10.0 * deg)) : 0.0;
}

void WzAirshowControl::CrossOverDecision(WzAirplane &air, const double &dt)
{
    const double p = air.GetAttitude().p();
    switch (burstPhase) {
    case 5:
        // The dive must first pass -80 deg before -70 deg can end it. Both angles are needed
        // because the pitch falls toward the vertical and then rises again on the far side.
        burstPhase = p < -80.0 * deg ? 6 : 5;
        break;
    case 6:
        burstPhase = p > -70.0 * deg ? 7 : 6;
        break;
    case 7:
        burstPhase = p > -2.0 * deg ? 8 : 7;
        break;
    case 8:
        // Also true when the point is already behind, so an airplane that comes by at a distance
        // still ends its run and starts the 5 s hold.
        if (InHeadingFrame(air, burstPoint).z < 50.0) {
            holdTime = 5.0;
            burstPhase = 9;
        }
        break;
    default:
        EndAfter(holdTime, dt);
        break;
    }
}

void WzAirshowControl::CrossOverControl(WzAirplane &air, WzSimulationLookup &sim)
{
    WzAirplaneProperty &prop = air.Prop();
    switch (burstPhase) {
    case 5:
        prop.BankController(M_PI, unlimited);
        prop.GController(SplitSG(air.GetAttitude().b()));
        prop.SpeedController(burstSpeed);
        break;
    case 6:
        // Bank control is off through the vertical part and returns in phase 7, when the pitch is
        // shallower than -70 deg and the heading can be steered.
        PullStraight(air, 5.0);
        break;
    case 7:
    case 8: {
        const KxVec3 local = InHeadingFrame(air, CrossOverPoint());
        // Banks 10 deg for each degree the point lies off the nose, up to 40 deg. A point 35 m to
        // positive x at 1000 m is 2 deg off and gives -20 deg.
        prop.BankController(std::clamp(10.0 * atan2(-local.x, local.z), -40.0 * deg, 40.0 * deg), unlimited);
        if (local.z < 500.0) {
            SetSmoke(air, true);
        }
        if (burstPhase == 7) {
            ControlGForRollOut(air, sim, CrossOverAltitude(), 45.0 * deg, -45.0 * deg, 6.0, -2.0);
        } else {
            ControlGForAltitude(air, sim, CrossOverAltitude(), 0.0, 3.0);
        }
        break;
    }
    default:
        ControlGForAltitude(air, sim, CrossOverAltitude(), 0.0, 3.0);
        prop.BankController(0.0, unlimited);
        // Smoke lasts as long as the hold and goes off when it has run out.
        SetSmoke(air, holdTime > KxTolerance);
        break;
    }
}

// The solo (slot 5) of the four-ship burst: it follows the leader's pull-up line from below,
// climbs through the burst rolling, and turns away level.
void WzAirshowControl::BurstSoloDecision(WzAirplane &air, const double &dt)
{
    const double p = air.GetAttitude().p();
    switch (burstPhase) {
    case 0:
        // The leader writes entryPoint when it starts its pull. Without the test for an unset
        // point the solo would take the world origin for the entry.
        if (!IsUnset(entryPoint) && InAttitudeFrame(air, entryPoint).z < 0.0) {
            burstPhase = 1;
        }
        break;
    case 1:
        if (!IsUnset(burstPoint) && InAttitudeFrame(air, burstPoint).z < 0.0) {
            burstPhase = 2;
        }
        break;
    case 2:
        if (p > 88.0 * deg) {
            waitTime = 6.0;
            burstPhase = 3;
        }
        break;
    case 3:
        // Ends the climb after 6 s or earlier when the speed falls below twice the fully
        // manoeuvrable speed, which leaves some in hand for the pull over the top.
        if (CountDownOut(waitTime, dt) == KXTRUE || air.Prop().GetVelocity() < 2.0 * air.Prop().GetFullyManeuvableSpeed()) {
            burstPhase = 4;
        }
        break;
    case 4:
        burstPhase = p < 3.0 * deg ? 5 : 4;
        break;
    default:
        break;
    }
}

KxVec3 WzAirshowControl::TrailTarget(const WzAirplane &air) const
{
    for (int j = 0; j < numTrailPoint; ++j) {
        // Takes the first trail point still ahead and aims half-way to its successor, so with
        // point 3 ahead the target lies between 3 and 4 and the line is smoother. The last point
        // has no successor and is used itself; with all of them passed, the burst point is next.
        if (InAttitudeFrame(air, trailPoint[j]).z > 0.0) {
            return j == numTrailPoint - 1 ? trailPoint[j] : (trailPoint[j] + trailPoint[j + 1]) / 2.0;
        }
    }
    return burstPoint;
}

void WzAirshowControl::BurstSoloControl(WzAirplane &air, WzSimulationLookup &sim)
{
    WzAirplaneProperty &prop = air.Prop();
    const double b = air.GetAttitude().b();
    switch (burstPhase) {
    case 0: {
        FlyLevel(air, sim);
        prop.BankController(0.0, unlimited);
        const WzAirplane *leader = GetLeader(sim);
        // entrySpeed is filled when the leader pulls up. Until then the solo matches the leader's
        // present speed, or flies a fixed throttle if there is no leader.
        if (entrySpeed > KxTolerance) {
            prop.SpeedController(entrySpeed);
        } else if (leader != nullptr) {
            prop.SpeedController(leader->Prop().GetVelocity());
        } else {
            prop.SetThrottle(0.9);
        }
        break;
    }
    case 1: {
        const KxVec3 target = TrailTarget(air), local = InAttitudeFrame(air, target);
        // Covers the time before the burst point is known and keeps the division below away from a
        // z of zero.
        if (IsUnset(target) || fabs(local.z) < KxTolerance) {
            FlyLevel(air, sim);
        } else {
            // The G follows the slope to the target: 50 m above the nose at 500 m ahead gives 6 G.
            // The limits of -3 and 7 also bound the value when a near point makes the quotient
            // large.
            prop.GController(std::clamp(60.0 * local.y / local.z, -3.0, 7.0));
        }
        prop.TurnOffBankController();
        prop.SetAileron(0.0);
        prop.TurnOffSpeedController();
        prop.SetThrottle(1.0);
        prop.SetAfterburner(KXTRUE);
        break;
    }
    case 2:
        // Inverted, the push of -3 G bends the path upward just as the pull does upright, so the
        // nose keeps rising toward 88 deg.
        prop.GController(fabs(b) < 90.0 * deg ? 5.0 : -3.0);
        SetSmoke(air, true);
        break;
    case 3:
        RollingClimbControl(air);
        break;
    case 4:
        prop.SetAileron(0.0);
        prop.GController(3.0);
        SetSmoke(air, false);
        break;
    default:
        prop.BankController(72.0 * deg, unlimited);
        ControlGForAltitude(air, sim, burstPoint.y, 0.0, 3.0);
        prop.SetThrottle(0.6);
        prop.SetAfterburner(KXFALSE);
        break;
    }
}

// The rolling vertical climb of the solos: half aileron, the G toward the top of the climb
// upright or inverted and none on the knife edge; smoke on.
void WzAirshowControl::RollingClimbControl(WzAirplane &air)
{
    WzAirplaneProperty &prop = air.Prop();
    const double c = cos(air.GetAttitude().b());
    prop.TurnOffBankController();
    prop.SetAileron(0.5);
    // Bank within 60 deg of upright pulls and within 60 deg of inverted pushes; at 100 deg the
    // cosine is -0.17 and the G is 0. The path thus bends one way through the whole roll.
    prop.GController(c > 0.5 ? 3.0 : (c < -0.5 ? -3.0 : 0.0));
    SetSmoke(air, true);
}

// Downward bomb burst (codes 11, 12, 22)

KXRESULT WzAirshowControl::MakeDecisionBombBurstDownward(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    const double p = air.GetAttitude().p();
    if (slot != 1) {
        // A wingman leaves formation when BurstDownward sets its phase 2. A slot whose table entry
        // is zero is skipped there and stays in formation.
        if (burstPhase <= 1) {
            return FormationDecision(air, sim, dt);
        }
        if (burstPhase == 2) {
            progress = std::max(progress, p);
            burstPhase = p > -2.0 * deg ? 3 : 2;
        }
        return KXOK;
    }
    switch (burstPhase) {
    case 0:
        if (TimerRunning(waitTime, dt) != KXTRUE && fabs(air.GetAttitude().b()) < 3.0 * deg) {
            entryPoint = air.GetPosition();
            // The speed is taken before the pull, so that FlyOutLevel brings the airplanes back to
            // the entry speed after the dive.
            burstSpeed = air.Prop().GetVelocity();
            burstPhase = 1;
        }
        break;
    case 1:
        // The pitch is positive in the climbing half of the loop, so this holds only once the
        // leader is coming down nearly vertical.
        if (p < -87.0 * deg) {
            BurstDownward(air);
        }
        break;
    case 2:
        progress = std::max(progress, p);
        // Runs on below zero; the control only asks whether time is left and holds the leader at 1
        // G until then. The same field then takes the 5 s of the closing flight.
        waitTime -= dt;
        if (p > -2.0 * deg) {
            waitTime = 5.0;
            burstPhase = 3;
        }
        break;
    default:
        EndAfter(waitTime, dt);
        break;
    }
    return KXOK;
}

// At the bottom of the dive every wingman of the code's table goes out along its line, toward
// a point 1000 m above the leader.
void WzAirshowControl::BurstDownward(const WzAirplane &air)
{
    const KxVec3 &pos = air.GetPosition();
    for (int n = 2; n <= 6; ++n) {
        const KxVec3 out = DownwardBurstOutward(maneuver, n);
        WzAirshowControl *w = SlotAirshowAP(n);
        // Skips slots that have no airplane to command and those without a line in this code: 5
        // and 6 in the four-ship, 4 in the rainfall.
        if (w == nullptr || IsUnset(out)) {
            continue;
        }
        w->burstPhase = 2;
        w->outwardPoint = pos + ToWorld(air, out);
        w->outwardPoint.y = pos.y + 1000.0;
        w->burstPoint = pos;
        w->entryPoint = entryPoint;
        // The leader alone has measured this speed, and the wingmen need it when they fly out in
        // phase 3.
        w->burstSpeed = burstSpeed;
    }
    burstPoint = pos;
    waitTime = HalfRollTime(air);
    // Starts from the present pitch, -87 deg or steeper, because the maximum is built up from here
    // and PullUnderEntry compares it with -60 deg.
    progress = air.GetAttitude().p();
    burstPhase = 2;
}

KXRESULT WzAirshowControl::ApplyControlBombBurstDownward(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    if (burstPhase >= 3) {
        FlyOutLevel(air, sim, burstSpeed);
        return KXOK;
    }
    if (slot != 1) {
        if (burstPhase <= 1) {
            return FormationControl(air, sim, dt);
        }
        const KxVec3 out = outwardPoint - air.GetPosition();
        prop.BankController(out, unlimited);
        KxVec3 local;
        air.GetAttitude().MulInverse(local, out);
        // A negative y means that the outward point is still on the belly side, where pulling
        // would bend the path away from it. The airplane rolls at 0 G until the point is above its
        // wings and then pulls.
        if (local.y < 0.0) {
            prop.GController(0.0);
        } else {
            PullUnderEntry(air, sim);
        }
        SetSmoke(air, true);
        // Nearly idle, since the dive itself adds speed.
        prop.SetThrottle(0.1);
        return KXOK;
    }
    switch (burstPhase) {
    case 0:
        FlyLevel(air, sim);
        prop.BankController(0.0, 36.0 * deg);
        prop.SetThrottle(0.9);
        break;
    case 1:
        PullStraight(air, 4.0);
        // Power for the climbing half of the loop, nearly idle once the nose is below the horizon.
        prop.SetThrottle(air.GetAttitude().p() < 0.0 ? 0.1 : 0.9);
        break;
    default:
        if (waitTime > KxTolerance) {
            prop.GController(1.0);
        } else {
            PullUnderEntry(air, sim);
        }
        SetSmoke(air, true);
        break;
    }
    return KXOK;
}
