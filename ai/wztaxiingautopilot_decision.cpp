#include <algorithm>
#include <cmath>

#include "ai/wztaxiingautopilot.h"
#include "ai/wzairtrafficsequence.h"
#include "app/wzsimulationlookup.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "scenery/kxscenery.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "world/wzairplane.h"
#include "world/wzground.h"
#include "world/wzobstaclesbehind.h"
#include "world/wzregionid.h"

namespace {

double TaxiHorizontalDistance(const KxVec3 &a, const KxVec3 &b)
{
    return sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
}

// The deck the airplane taxis on in catapult mode: the carrier it stands on when that lets
// airplanes taxi by themselves and has a catapult; null otherwise.
const WzGround *CatapultCarrier(const WzTaxiingAutopilot &pilot, const WzAirplane &air)
{
    if (pilot.mode != WzTaxiingAutopilot::TAXIMODE_CATAPULT) {
        return nullptr;
    }
    const WzGround *carrier = air.Prop().OnThisCarrier();
    const WzAircraftCarrierProperty *deck = carrier != nullptr ? carrier->Prop().GetAircraftCarrierProperty() : nullptr;
    if (deck == nullptr || deck->NoAutoTaxi() == KXTRUE || deck->HasCatapult() != KXTRUE) {
        return nullptr;
    }
    return carrier;
}

}  // namespace

KxVec3 WzTaxiingAutopilot::PathPoint(int index, const KxMatrix4x4 &m) const
{
    KxVec3 p;
    m.Mul(p, taxiPath[index], 1.0);
    return p;
}

void WzTaxiingAutopilot::GetNextSamplePointArrayFor160m(KxArray<KxVec3, 8> &points, const WzAirplane &air, const KxMatrix4x4 &m) const
{
    points.CleanUp();
    KxVec3 pos = air.Prop().GetPosition();
    double budget = 160.0 + air.GetApproximatedCollideRadius();
    double step = 40.0;
    int index = std::max(taxiPathIndex, 0);
    while (budget > 0.0 && index < (int)taxiPath.GetN()) {
        const KxVec3 x = PathPoint(index, m);
        const double e = (x - pos).GetLength();
        if (e <= step) {
            pos = x;
            step -= e;
            budget -= e;
            ++index;
        } else {
            pos += (x - pos) * (step / e);
            if (points.AppendItem(pos) != KXOK) {
                return;  // the points kept so far
            }
            budget -= step;
            step = 40.0;
        }
    }
}

KXRESULT WzTaxiingAutopilot::MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &)
{
    const WzAirplaneProperty &prop = air.Prop();
    const KxVec3 &pos = prop.GetPosition();
    const double speed = prop.GetVelocity();

    KxVec3 drift(0.0, 0.0, 0.0);
    if (sim.GetCurrentWeather() != nullptr) {
        prop.CalculateWindDrift(drift, *sim.GetCurrentWeather());
    }
    double stopDistance = 0.0, stopTime = 0.0;
    prop.CalculateGroundStopDistanceAndTime(stopDistance, stopTime, speed);
    const double turnMargin = prop.CalculateTurnRatiusOnGround(speed) + 5.0;

    KxMatrix4x4 m;
    const WzGround *carrier = CatapultCarrier(*this, air);
    if (carrier != nullptr) {
        m = carrier->Prop().GetMatrix();
        BuildCatapultPath(air, *carrier, m, turnMargin);
    }

    const int n = (int)taxiPath.GetN();
    if (n == 0) {
        mayMove = KXFALSE;
        taxiDirection = KxVec3(0.0, 0.0, 0.0);
        wantedSpeed = 0.0;
        return KXOK;
    }
    const KxVec3 target = PathPoint(std::clamp(taxiPathIndex, 0, n - 1), m);
    mayMove = KXTRUE;
    if (air.IsInsideRunway() == nullptr && RunwayAhead(air, sim, m) == KXTRUE) {
        mayMove = KXFALSE;
    }
    if (ObstacleAhead(air, sim, m, stopDistance, carrier) == KXTRUE) {
        mayMove = KXFALSE;
    }
    if (taxiPathIndex >= n || (taxiPathIndex == n - 1 && TaxiHorizontalDistance(pos, target) < stopDistance)) {
        mayMove = KXFALSE;
    }
    if (0 <= taxiPathIndex && taxiPathIndex < n) {
        Steer(air, target, drift, turnMargin);
    }
    wantedSpeed = DecideSpeed(air, target, turnMargin);
    return KXOK;
}

// On an empty path: a point beside the catapult's rear on the airplane's side, the point
// 40 m behind the catapult, then the catapult (ship coordinates). Every step the centre line
// is the catapult's line.
void WzTaxiingAutopilot::BuildCatapultPath(const WzAirplane &air, const WzGround &carrier, const KxMatrix4x4 &m, double turnMargin)
{
    const WzAircraftCarrierProperty &deck = *carrier.Prop().GetAircraftCarrierProperty();
    const KxVec3 c = deck.GetCatapultPos();
    const KxVec3 dir = deck.GetCatapultVec();
    if (taxiPath.GetN() == 0) {
        const KxVec3 behind = c - 40.0 * dir;
        const KxVec3 side = 2.0 * turnMargin * KxVec3(-dir.z, 0.0, dir.x);
        KxVec3 left, right;
        m.Mul(left, behind + side, 1.0);
        m.Mul(right, behind - side, 1.0);
        const KxVec3 &pos = air.Prop().GetPosition();
        const KxVec3 first = (left - pos).GetLength() <= (right - pos).GetLength() ? behind + side : behind - side;
        const KxVec3 path[3] = {first, behind, c};
        SetTaxiPath(3, path);
    }
    m.Mul(centreLineOrigin, c, 1.0);
    m.Mul(centreLineDirection, dir, 0.0);
    centreLineHeading = atan2(-centreLineDirection.x, centreLineDirection.z);
}

KXBOOL WzTaxiingAutopilot::RunwayAhead(const WzAirplane &air, const WzSimulationLookup &sim, const KxMatrix4x4 &m) const
{
    KxArray<KxVec3, 8> samples;
    GetNextSamplePointArrayFor160m(samples, air, m);
    KXBOOL hold = KXFALSE;
    for (const KxVec3 &p : samples) {
        KxArray<const KxSceneryRectRegion *, 4> regions;
        sim.GetRectRegionsAt(regions, p);
        for (const KxSceneryRectRegion *rgn : regions) {
            if (rgn != nullptr && rgn->GetId() == WZ_RGNID_RUNWAY) {
                const WzAirTrafficSequence *sequence = sim.GetAirTrafficSequence();
                if (holdShortOfRunway == KXTRUE || (sequence != nullptr && sequence->WillCauseRunwayIncursionFromTakeOffTraffic(&air, sim, rgn) == KXTRUE)) {
                    hold = KXTRUE;
                }
                break;
            }
        }
    }
    return hold;
}

// The airplane placed where it will be after its stopping distance and 10 m more along the
// path, on the ground there, at its standing pitch: whether it may touch another object that
// does not lie behind it along the path (one beside its tail may reach into the placed
// airplane's clearance, yet it taxis away from it).
KXBOOL WzTaxiingAutopilot::ObstacleAhead(const WzAirplane &air, const WzSimulationLookup &sim, const KxMatrix4x4 &m, double stopDistance,
                                         const WzGround *carrier) const
{
    const WzAirplaneProperty &prop = air.Prop();
    KxVec3 q = prop.GetPosition();
    KxVec3 walk(0.0, 0.0, 0.0);
    double budget = stopDistance + 10.0;
    for (int i = std::max(taxiPathIndex, 0); i < (int)taxiPath.GetN() && budget > 0.0; ++i) {
        const KxVec3 x = PathPoint(i, m);
        const double e = (x - q).GetLength();
        if (budget < e) {
            walk = (x - q) / e;
            q += walk * budget;
            break;
        }
        budget -= e;
        walk = x - q;
        q = x;
    }
    walk.Normalize();

    KxVec3 normal;
    if (carrier != nullptr) {
        q.y = prop.GetPosition().y;
        normal = prop.GetAttitude().GetUpVector();
    } else {
        double elevation = 0.0;
        sim.GetFieldElevationAndNormal(elevation, normal, q.x, q.z);
        q.y = elevation;
        q += normal * prop.GetGroundStandingHeight();
    }
    KxAtt3 pose = prop.GetAttitude();
    const KxVec3 forward = normal ^ (walk ^ normal);
    if (forward.GetLength() > KxTolerance) {
        pose.SetTwoVector(forward, normal);
        pose.NoseUp(prop.GetGroundStaticPitchAngle());
    }
    obstaclesLeftOut.Alloc(0, KXTRUE);  // the ship it taxis on, and what it taxis away from
    if (carrier != nullptr) {
        obstaclesLeftOut.AppendItem(carrier);
    }
    WzAppendObjectsBehind(obstaclesLeftOut, sim, &air, prop.GetPosition(), walk, q, air.GetApproximatedCollideRadius(), KXTRUE);
    return sim.MayCollide(q, pose, 2.0, &air, (int)obstaclesLeftOut.GetN(), obstaclesLeftOut.GetArray());
}

// The heading that makes good the track to the target against the wind drift (at rest
// without wind, the target's direction), and the next path point once the target is within
// the turn margin; at the last point of a take-off taxi the last leg becomes the centre line.
void WzTaxiingAutopilot::Steer(const WzAirplane &air, const KxVec3 &target, const KxVec3 &drift, double turnMargin)
{
    const KxVec3 &pos = air.Prop().GetPosition();
    KxVec3 toTarget(target.x - pos.x, 0.0, target.z - pos.z);
    toTarget.Normalize();
    KxVec3 steer = toTarget * air.Prop().GetVelocity() - drift;
    steer.y = 0.0;
    taxiDirection = steer.GetLength() >= 1e-5 ? steer / steer.GetLength() : toTarget;

    if (TaxiHorizontalDistance(pos, target) < turnMargin) {
        ++taxiPathIndex;
        const int n = (int)taxiPath.GetN();
        KxPrintf("taxiPathIdx++ %d %d\n", taxiPathIndex, n);
        if (mode == TAXIMODE_TAKEOFF && taxiPathIndex == n - 1 && n >= 2) {
            centreLineOrigin = taxiPath[n - 2];
            centreLineDirection = taxiPath[n - 1] - taxiPath[n - 2];
            centreLineDirection.Normalize();
            centreLineHeading = atan2(-centreLineDirection.x, centreLineDirection.z);
        }
    }
}

// The speed to hold: slow in turns and before each point, down to the last taxi speed and 0
// at the end of the path, braking now when it could not stop in time, never above 0.6 times
// the landing speed.
double WzTaxiingAutopilot::DecideSpeed(const WzAirplane &air, const KxVec3 &target, double turnMargin) const
{
    const int n = (int)taxiPath.GetN();
    if (mode == TAXIMODE_CATAPULT) {
        return 2.0;
    }
    if (mode == TAXIMODE_TAKEOFF && taxiPathIndex >= n - 1) {
        return lastTaxiSpeed;
    }
    const WzAirplaneProperty &prop = air.Prop();
    KxVec3 r = target - prop.GetPosition();
    r.y = 0.0;
    prop.GetAttitude().MulInverse(r, r);

    double u = 0.0, margin = 0.0;
    if (taxiPathIndex < n - 1) {
        u = slowTaxiSpeed;
        margin = turnMargin;
    } else if (taxiPathIndex == n - 1) {
        if (r.z >= 100.0) {
            u = slowTaxiSpeed;
            margin = 100.0;
        } else if (r.z >= 50.0) {
            u = lastTaxiSpeed;
            margin = 50.0;
        }
    }
    if (r.z < KxTolerance || fabs(r.x / r.z) > 0.052407779283) {
        return slowTaxiSpeed;
    }
    const double v = prop.GetVelocity();
    const double gap = r.z - margin;
    double slowDown = 0.0, slowTime = 0.0;
    prop.CalculateGroundDescelerateDistanceAndTime(slowDown, slowTime, v, u);
    double speed = 0.0;
    if (slowDown <= gap || v <= u) {
        speed = slowDown + 10.0 <= gap ? (air.IsInsideRunway() != nullptr ? speedOnRunway : fastTaxiSpeed) : u;
    }
    return std::min(speed, 0.6 * prop.GetEstimatedLandingSpeed());
}
