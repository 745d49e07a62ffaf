#include "world/wzautodrive.h"

#include <algorithm>
#include <cmath>

#include "app/wzsimulationlookup.h"
#include "base/kxtextinputstream.h"
#include "base/kxtolerance.h"
#include "geometry/kxlinesegment.h"
#include "world/wzexistence.h"
#include "world/wzground.h"
#include "world/wzobstaclesbehind.h"

namespace {

// acos of a cosine that rounding may have pushed just past +-1.
double SafeAcos(double c)
{
    return acos(std::clamp(c, -1.0, 1.0));
}

// The full-brake deceleration of the vehicle, m/s².
double FullBrake(const WzGround *ground)
{
    return ground->Prop().CalculateBrakeAcceleration(1.0);
}

// The bearing of a ground-plane direction seen from a vehicle of heading h: the heading
// change that would point the vehicle along it, positive toward greater headings.
double BearingInHeadingFrame(const KxVec2 &dir, double h)
{
    const double c = cos(-h), s = sin(-h);
    const double x = dir.x * c - dir.y * s, z = dir.x * s + dir.y * c;
    return atan2(-x, z);
}

// The direction the vehicle travels in the ground plane: along its velocity while it moves,
// else along its heading, backward when it is about to back.
KxVec3 TravelDirection(const WzGround *ground, KXBOOL backing)
{
    KxVec3 vel;
    ground->Prop().GetVelocity(vel);
    vel.y = 0.0;
    if (vel.GetLength() > KxTolerance) {
        return vel;
    }
    const KxVec2 f = WzAutoDrive::GetForward2(ground);
    const double sign = (backing == KXTRUE ? -1.0 : 1.0);
    return KxVec3(sign * f.x, 0.0, sign * f.y);
}

}  // namespace

const char *const WzAutoDrive::keyWordSource[] = {"BGNATDRV", "ENDATDRV", "STRTTIME", "DRVTOOBJ", "GOALOBJE",
                                                  "DONTSTOP", "DRVEXACT", "GOALPOSI", "GOALHDG_", nullptr};
KxKeyWordList WzAutoDrive::keyWordList;
KxMaker<WzAutoDrive, const WzSimulationLookup &, KxTextInputStream &> WzAutoDrive::blockReader;

WzAutoDrive *WzAutoDrive::Load(const WzSimulationLookup &sim, KxTextInputStream &in)
{
    return blockReader.Make(sim, in);
}

WzAutoDrive *WzAutoDrive::Load(const WzSimulationLookup &sim, FILE *fp)
{
    if (fp == nullptr) {
        return nullptr;
    }
    KxTextFileInputStream in(fp);
    return Load(sim, in);
}

void WzHoldUntil::SetHoldUntilThisObjectGoesAway(const WzExistence *obj)
{
    holdForObjKey = (obj != nullptr ? (int)obj->SearchKey() : -1);
}

KXBOOL WzHoldUntil::NeedToHold(const WzSimulationLookup &sim, const WzExistence *self)
{
    if (holdForObjKey >= 0 && self != nullptr) {
        const WzExistence *obj = WzAutoDrive::FindObject(sim, holdForObjKey);
        if (obj != nullptr && obj->IsAlive() == KXTRUE) {
            const double reach = 2.0 * (self->GetApproximatedCollideRadius() + obj->GetApproximatedCollideRadius());
            if ((obj->GetPosition() - self->GetPosition()).GetLength() < reach) {
                return KXTRUE;
            }
        }
    }
    holdForObjKey = -1;
    return KXFALSE;
}

void WzAutoDrive::SetUp(const WzSimulationLookup *sim, const WzGround *ground)
{
    if (sim != nullptr && ground != nullptr) {
        startTime = sim->CurrentSimulationTime();
    }
}

const WzExistence *WzAutoDrive::FindObject(const WzSimulationLookup &sim, int key)
{
    if (key < 0) {
        return nullptr;
    }
    const WzExistence *obj = sim.FindAirplane((unsigned int)key);
    return obj != nullptr ? obj : sim.FindGround((unsigned int)key);
}

void WzAutoDrive::Stop(WzGround *ground)
{
    ground->Prop().SetReverse(0.0);
    ground->Prop().SetDesiredSpeed(0.0);
    ground->Prop().SetBrake(1.0);
}

// v t - A t² / 2 with t = v / A, written as v² / (2 A) so that a vehicle without brakes
// (A of 0, the default of a definition without MAXBRAKE) gives no division by zero.
double WzAutoDrive::GetStoppingDistance(const WzGround *ground)
{
    const double v = ground->Prop().GetVelocity(), a = FullBrake(ground);
    if (a > KxTolerance) {
        return v * v / (2.0 * a);
    }
    return v > KxTolerance ? HUGE_VAL : 0.0;
}

KxVec2 WzAutoDrive::GetForward2(const WzGround *ground)
{
    const double h = ground->GetAttitude().h();
    return KxVec2(-sin(h), cos(h));
}

void WzAutoDrive::DriveToDestination(double &steering, double &speed, const WzSimulationLookup &, const WzGround *ground, const double &margin1,
                                     const KxVec3 &goal, const double &margin2) const
{
    const WzGroundProperty &prop = ground->Prop();
    const KxVec3 &pos = ground->GetPosition();
    KxVec3 local;
    ground->GetAttitude().MulInverse(local, goal - pos);
    const double b = atan2(-local.x, local.z);
    const double v = prop.GetVelocity(), stable = prop.GetMaxStableSpeed();

    steering = (v < stable ? std::clamp(b, -1.0, 1.0) : 0.0);
    if (fabs(b) > M_PI / 180.0 && v > stable) {
        speed = 0.0;
        return;
    }
    // A little under a degree (pi / 181): a goal at one degree exactly does not get full speed.
    const double cruise = (fabs(b) <= M_PI / 181.0 ? prop.GetMaxSpeed() : 0.95 * stable);
    speed = (GetStoppingDistance(ground) > (goal - pos).GetLength() - (margin1 + margin2) ? 0.0 : cruise);
}

// The probe stands where the vehicle would be after v / A seconds at its present velocity;
// a vehicle without brakes is probed where it stands. The airplanes it leaves behind join the
// excluded ones: a standing vehicle is probed where it stands, so one within the clearance
// of an airplane it drives away from would otherwise never move again.
KXBOOL WzAutoDrive::CheckCollisionPotentialAir(const WzSimulationLookup &sim, const WzGround *ground, int nExcluded, const WzExistence *const excluded[],
                                               KXBOOL backing) const
{
    const double a = FullBrake(ground);
    const double t = (a > KxTolerance ? ground->Prop().GetVelocity() / a : 0.0);
    KxVec3 vel;
    ground->Prop().GetVelocity(vel);
    const KxVec3 probe = ground->GetPosition() + vel * t;

    airplanesLeftOut.Alloc(0, KXTRUE);
    for (int i = 0; i < nExcluded; ++i) {
        airplanesLeftOut.AppendItem(excluded[i]);
    }
    WzAppendObjectsBehind(airplanesLeftOut, sim, ground, ground->GetPosition(), TravelDirection(ground, backing), probe, ground->GetApproximatedCollideRadius(),
                          KXFALSE);
    return sim.MayCollideWithAir(probe, ground->GetAttitude(), 2.0, ground, (int)airplanesLeftOut.GetN(), airplanesLeftOut.GetArray());
}

KXBOOL WzAutoDrive::CheckUnreachable(const WzSimulationLookup &, const WzGround *ground, const KxVec2 &goal) const
{
    const double rate = ground->Prop().CalculateCurrentTurnRate(1.0);
    if (fabs(rate) <= KxTolerance) {
        return KXFALSE;
    }
    const double r = ground->Prop().GetVelocity() / rate;  // signed radius at full steering
    const KxVec3 &pos = ground->GetPosition();
    const double h = ground->GetAttitude().h(), c = cos(h), s = sin(h);
    const KxVec2 centre[2] = {KxVec2(pos.x + c * r, pos.z + s * r), KxVec2(pos.x - c * r, pos.z - s * r)};
    for (const KxVec2 &o : centre) {
        const double dx = goal.x - o.x, dz = goal.y - o.y;
        if (dx * dx + dz * dz < r * r) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

void WzAutoDrive::ThreePointTurn::Initialize(const double &side, const KxVec3 &refForward)
{
    state = STATE_REVERSING;
    this->side = side;
    this->refForward = refForward;
}

void WzAutoDrive::ThreePointTurn::Start(const WzGround *ground, const double &side)
{
    Initialize(side, ground->GetAttitude().GetForwardVector());
}

void WzAutoDrive::ThreePointTurn::Drive(WzGround *ground)
{
    WzGroundProperty &prop = ground->Prop();
    const double m = prop.GetMinimumManeuvableSpeed(), big = prop.GetMaxStableSpeed();
    const double legSpeed = 0.7 * m + 0.3 * big;
    const double v = prop.GetVelocity(), h = ground->GetAttitude().h();
    const KxVec2 ref(refForward.x, refForward.z);

    if (state == STATE_REVERSING) {
        const double a = M_PI * side / 2.0;
        KxVec2 dir(ref.x * cos(a) - ref.y * sin(a), ref.x * sin(a) + ref.y * cos(a));
        const double len = sqrt(dir.x * dir.x + dir.y * dir.y);
        if (len > KxTolerance) {
            dir = KxVec2(dir.x / len, dir.y / len);
        }
        const double b = BearingInHeadingFrame(dir, h);
        prop.SetSteering(std::clamp(-b, -1.0, 1.0));  // backing turns the other way
        prop.SetReverse(1.0);
        if (fabs(b) < M_PI / 180.0) {
            prop.SetDesiredSpeed(0.0);
            prop.SetBrake(1.0);
            if (v < KxTolerance) {
                state = STATE_FORWARD;
            }
        } else {
            prop.SetDesiredSpeed(-legSpeed);
            prop.SetBrake(0.0);
        }
    } else if (state == STATE_FORWARD) {
        const double b = BearingInHeadingFrame(KxVec2(-ref.x, -ref.y), h);
        prop.SetSteering(std::clamp(b, -1.0, 1.0));
        prop.SetReverse(0.0);
        if (fabs(b) < M_PI / 180.0) {
            prop.SetDesiredSpeed(0.0);
            prop.SetBrake(1.0);
            if (v < KxTolerance) {
                state = STATE_DONE;
            }
        } else {
            prop.SetDesiredSpeed(legSpeed);
            prop.SetBrake(0.0);
        }
    }
}

void WzAutoDrive::Align::Start(const WzGround *ground, const double &speed, const KxVec3 &goal, const double &goalHeading)
{
    this->speed = speed;
    goalPos = KxVec2(goal.x, goal.z);
    goalDir = KxVec2(-sin(goalHeading), cos(goalHeading));
    reverse = KXFALSE;
    stopAtGoal = KXFALSE;

    const KxVec3 &pos = ground->GetPosition();
    const KxVec2 p(pos.x, pos.z), f = WzAutoDrive::GetForward2(ground);
    KxVec2 crs;
    if (KxGetLineIntersection2(crs, p, KxVec2(p.x + f.x, p.y + f.y), goalPos, KxVec2(goalPos.x + goalDir.x, goalPos.y + goalDir.y)) == KXOK &&
        (crs.x - p.x) * f.x + (crs.y - p.y) * f.y < 0.0) {
        reverse = KXTRUE;
    }
}

void WzAutoDrive::Align::Drive(WzGround *ground)
{
    WzGroundProperty &prop = ground->Prop();
    const KxVec3 &pos = ground->GetPosition();
    const KxVec2 p(pos.x, pos.z), f = WzAutoDrive::GetForward2(ground);
    const KxVec2 &g = goalPos, &d = goalDir;

    const double lateral = (p.x - g.x) * d.y - (p.y - g.y) * d.x;
    double angle = SafeAcos(f.x * d.x + f.y * d.y);
    if (!(f.x * d.y - f.y * d.x > 0.0)) {
        angle = -angle;
    }
    const double ahead = (g.x - p.x) * f.x + (g.y - p.y) * f.y;
    if (stopAtGoal == KXTRUE) {
        reverse = (ahead < 0.0 ? KXTRUE : KXFALSE);
    }

    double steering = (reverse == KXTRUE ? -angle : angle);
    if (fabs(angle) < M_PI / 4.0) {
        steering += 0.17453292519943295 * lateral;  // ten degrees of steering per metre off the line
    }
    steering = std::clamp(steering, -1.0, 1.0);
    lateralError = lateral;
    headingError = angle;

    double s = speed;
    const double dx = g.x - p.x, dz = g.y - p.y;
    if (stopAtGoal == KXTRUE && ahead > 0.0 && sqrt(dx * dx + dz * dz) < WzAutoDrive::GetStoppingDistance(ground)) {
        s = 0.0;
    }
    if (s > KxTolerance) {
        prop.SetReverse(reverse == KXTRUE ? 1.0 : 0.0);
        prop.SetDesiredSpeed(reverse == KXTRUE ? -s : s);
        prop.SetBrake(0.0);
    } else {
        WzAutoDrive::Stop(ground);
    }
    prop.SetSteering(steering);
}
