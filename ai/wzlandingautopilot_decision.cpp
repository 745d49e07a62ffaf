#include <algorithm>
#include <cmath>

#include "ai/wzairtrafficsequence.h"
#include "ai/wzlandingautopilot.h"
#include "app/wzsimulationlookup.h"
#include "base/kxprintf.h"
#include "scenery/kxscenery.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "vehicle/wzils.h"
#include "world/wzairplane.h"
#include "world/wzfield.h"
#include "world/wzground.h"
#include "world/wzregionid.h"

namespace {

const double landingDecisionDeg = M_PI / 180.0;
const double entryRange = 9260.0;       // m (5 NM) from the entry point where the airplane must be settled
const double tooLowMargin = 33.0;       // m below the pattern altitude
const double siteSearchInterval = 1.0;  // s between two failed landing-site searches
const double exitSearchInterval = 1.5;  // s between two runway-exit searches
const double turnBackCosine = -0.707106781187;

double LandingHorizontalSquare(const KxVec3 &a, const KxVec3 &b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z);
}

// The four points 20 to 50 m to one side of q that must all be paved for a taxiway exit.
KXBOOL PavedToTheSide(const WzSimulationLookup &sim, const KxVec3 &q, const KxVec3 &side)
{
    for (double s : {20.0, 30.0, 40.0, 50.0}) {
        if (sim.IsOnRunway(q + s * side) != KXTRUE) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}

const KxSceneryRectRegion *DeadLockFreeAirport(const WzExistence &obj)
{
    if (obj.rectRegionCached != KXTRUE) {
        return nullptr;
    }
    for (const KxSceneryRectRegion *r : obj.rectRegion) {
        if (r != nullptr && r->GetId() == WZ_RGNID_AIRPORT_AREA && r->GetSubClassType() == KxSceneryRectRegion::DEADLOCKFREEAP) {
            return r;
        }
    }
    return nullptr;
}

}  // namespace

KxVec3 WzLandingAutopilot::Rel(const KxVec3 &p) const
{
    KxVec3 r;
    runwayAttitude.MulInverse(r, p - touchDownPoint);
    return r;
}

KXRESULT WzLandingAutopilot::MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    const WzAirplaneProperty &prop = air.Prop();
    if (sim.GetPlayerObject() == &air) {
        KxDiagOut("Phase %d\n", landingPhase);
        KxDiagOut("Elv %lf  Trim %lf\n", prop.GetElevator(), prop.GetElvTrim());
    }
    phaseAtDecision = landingPhase;
    timeInPhase += dt;
    if (airplaneInfoSet != KXTRUE) {
        SetAirplaneInfo(air, M_PI / 2.0);
    }
    if (landingSpeed <= 0.0) {
        landingPhase = PHASE_NORUNWAY;  // every leg of the pattern is measured in seconds at the landing speed
        return KXOK;
    }

    if (approachKind == APPROACH_ILS) {
        const WzGround *target = GetIlsTarget(sim);
        if (target == nullptr || target->IsAlive() != KXTRUE) {
            approachKind = APPROACH_NONE;
        }
    }
    if (approachKind == APPROACH_NONE) {
        siteSearchWait -= dt;
        if (siteSearchWait <= 0.0 && ChooseLandingSite(air, sim) != KXTRUE) {
            siteSearchWait = siteSearchInterval;
        }
    }

    if (landingPhase == PHASE_STALLRECOVERY) {
        if (prop.GetVelocity() < prop.GetFullyManeuvableSpeed() || prop.GetPosition().y < patternAltitude) {
            return KXOK;
        }
        landingPhase = PHASE_TAKEDISTANCE;
        if (approachKind == APPROACH_NONE) {
            landingPhase = PHASE_NORUNWAY;
            return KXOK;
        }
    } else if (approachKind == APPROACH_NONE || landingPhase == PHASE_NORUNWAY) {
        landingPhase = PHASE_NORUNWAY;
        return KXOK;
    }

    UpdateCarrierTouchDownPosition(sim, dt);

    // Traffic on the runway ahead sends the airplane round again; once it rolls on the
    // runway it can only stop.
    const WzAirTrafficSequence *sequence = sim.GetAirTrafficSequence();
    if (sequence != nullptr && prop.IsOnGround() != KXTRUE) {
        for (const KxSceneryRectRegion *rgn : runwayRegions) {
            if (sequence->WillCauseRunwayIncursionFromLandingTraffic(&air, sim, rgn) == KXTRUE) {
                landingPhase = PHASE_ADJUST;
            }
        }
    }
    return DecidePhase(air, sim, dt);
}

// Found too low in the pattern: the airplane climbs back to it; from the second time on
// the approach is flown faster (up to the factor's limit) and the pattern laid again.
void WzLandingAutopilot::TooLowCheck(const WzAirplane &air)
{
    if (air.GetPosition().y >= patternAltitude - tooLowMargin) {
        return;
    }
    landingPhase = PHASE_ADJUST;
    if (++patternRetries >= 2) {
        landingSpeedFactor = std::min(landingSpeedFactor + 0.05, maxLandingSpeedFactor);
        SetAirplaneInfo(air, bankLimit);
        CalculateTrafficPattern(air, touchDownPoint, runwayAttitude);
    }
}

KXRESULT WzLandingAutopilot::DecidePhase(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    const WzAirplaneProperty &prop = air.Prop();
    const KxVec3 &p = prop.GetPosition();
    const double speed = prop.GetVelocity();
    if (PHASE_TURNTODOWNWIND <= landingPhase && landingPhase <= PHASE_FINALTURN && GoAroundIfCarrierTurned(air, sim) == KXTRUE) {
        return KXOK;
    }
    const KxVec3 r = Rel(p);
    const double v = landingSpeed, radius = landingTurnRadius;
    switch (landingPhase) {
    case PHASE_TOPATTERN:
        DecideToPattern(air);
        return KXOK;
    case PHASE_ADJUST: {
        const double entry = patternAltitude + entryHeightAbovePattern;
        if (0.9 * patternSpeed <= speed && speed <= 1.1 * patternSpeed && fabs(p.y - entry) <= 20.0) {
            air.Prop().TurnOffSpeedController();
            landingPhase = PHASE_TAKEDISTANCE;
        }
        return KXOK;
    }
    case PHASE_TAKEDISTANCE: {
        const double limit = RequiredDistanceBeforeTurningToEntry() * RequiredDistanceBeforeTurningToEntry();
        const double d0 = LandingHorizontalSquare(p, entryCircleCentres[0]), d1 = LandingHorizontalSquare(p, entryCircleCentres[1]);
        if (d0 > limit && d1 > limit) {
            entryCircleCentre = d0 < d1 ? entryCircleCentres[0] : entryCircleCentres[1];
            landingPhase = PHASE_TOPATTERN;
        }
        return KXOK;
    }
    case PHASE_TURNTODOWNWIND: {
        KxVec3 downwind;
        runwayAttitude.Mul(downwind, KxVec3(0.0, 0.0, 1.0));
        downwind.RotateXZ(GetHeadingCorrection(air, sim, atan2(-downwind.x, downwind.z)));
        KxVec3 inAirplane;
        prop.GetAttitude().MulInverse(inAirplane, downwind);
        TooLowCheck(air);
        if (fabs(atan2(-inAirplane.x, inAirplane.z)) < 1.0 * landingDecisionDeg) {
            landingPhase = PHASE_DOWNWIND;
        }
        return KXOK;
    }
    case PHASE_DOWNWIND: {
        TooLowCheck(air);
        if (r.z > 0.0) {
            landingPhase = PHASE_DOWNWINDEXTENSION;
        }
        const double baseLeg = (fabs(r.x) - 2.0 * radius) / v;
        if (baseLeg < 2.0) {
            KxPrintf("Need to take distance: Estimated Base Leg Time=%lf\n", baseLeg);
            landingPhase = PHASE_TAKEDISTANCE;
        }
        return KXOK;
    }
    case PHASE_DOWNWINDEXTENSION:
        if (r.z > v * extensionTime) {
            baseStart = p;
            holdAltitude = p.y;
            remainingPath = M_PI * radius + (extensionTime + baseLegTime) * v;
            timeToGo = remainingPath / v;
            heightToLose = p.y - touchDownPoint.y;
            landingPhase = PHASE_BASETURN;
        }
        return KXOK;
    case PHASE_BASETURN: {
        KxVec3 vel, inRunway;
        prop.GetVelocity(vel);
        runwayAttitude.MulInverse(inRunway, vel);
        if (atan2(fabs(inRunway.z), fabs(inRunway.x)) < 1.0 * landingDecisionDeg) {
            heightToLose = p.y - (tan(glideSlope) * r.z + touchDownPoint.y + standingHeight);
            remainingPath = fabs(r.x) - radius;
            timeToGo = remainingPath / v;
            baseEnd = p;
            holdAltitude = p.y;
            descentRate = 0.0;
            finalTurnAnticipation = fabs(Rel(baseStart).z - r.z);
            landingPhase = PHASE_BASELEG;
        }
        return KXOK;
    }
    case PHASE_BASELEG:
        if (fabs(r.x) < finalTurnAnticipation) {
            holdAltitude = p.y;
            timeToGo = M_PI / landingTurnRate;
            heightToLose = p.y - (tan(glideSlope) * (r.z - finalTurnAnticipation) + touchDownPoint.y);
            remainingPath = M_PI * radius * 0.5;
            landingPhase = PHASE_FINALTURN;
        }
        return KXOK;
    case PHASE_FINALTURN:
        DecideAimPoint(air, sim);
        if (EndFinalTurn(air, sim) == KXTRUE) {
            onGlidePath = KXFALSE;
            finalLateralOffset = Rel(KxVec3(p.x, touchDownPoint.y, p.z)).x;
            holdAltitude = p.y;
            const KXBOOL clear =
                checkRunwayClear != KXTRUE || sim.IsRunwayClear(touchDownPoint, GetRunwayHeadingVector(), requiredRunwayLength) == KXTRUE ? KXTRUE : KXFALSE;
            if (clear == KXTRUE && alwaysGoAround != KXTRUE) {
                landingPhase = PHASE_FINAL;
                phaseTimer = 0.0;
            } else {
                landingPhase = PHASE_ADJUST;
            }
        }
        return KXOK;
    case PHASE_FINAL:
        if (prop.IsOnGround() != KXTRUE && GoAroundIfCarrierTurned(air, sim) == KXTRUE) {
            return KXOK;
        }
        DecideAimPoint(air, sim);
        return DecideRollOut(air, sim, dt);
    case PHASE_CLEARRUNWAY:
        if (dontStop != KXTRUE && fabs(r.x) > stopDistance) {
            landingPhase = PHASE_STOPPED;
        }
        return taxi.MakeDecision(air, sim, dt);
    case PHASE_SEARCHTAXIWAY:
        return DecideTaxiwaySearch(air, sim, dt);
    case PHASE_STOPPED:
        return KXOK;
    case PHASE_CARRIERTAXI:
        return taxi.MakeDecision(air, sim, dt);
    case PHASE_CARRIERTURNED:
        return DecideCarrierTurned(air, sim);
    default:
        return KXERR;
    }
}

// Far out it flies toward the entry circle at any height and speed; within 5 NM it must be
// settled at the pattern's speed and height; at the circle it turns onto downwind. Between
// the two it steers for the circle's tangent point from which the turn leads onto downwind.
void WzLandingAutopilot::DecideToPattern(const WzAirplane &air)
{
    const WzAirplaneProperty &prop = air.Prop();
    const KxVec3 &p = prop.GetPosition();
    const double re = patternTurnRadius;
    KxVec3 e = entryCircleCentre;
    e.y = 0.0;
    const double d = sqrt(LandingHorizontalSquare(p, e));
    if (d < entryRange) {
        const double entry = patternAltitude + entryHeightAbovePattern;
        if (prop.GetVelocity() < 0.8 * patternSpeed || p.y < patternAltitude - tooLowMargin || p.y > entry + tooLowMargin) {
            downwindStart.y = entryCircleCentre.y = 0.0;
            landingPhase = PHASE_ADJUST;
            TooLowCheck(air);
            return;
        }
    }
    if (d < 1.01 * re) {
        KxPrintf("Turn to downwind: Dist %lf EntruTurnRadius %lf\n", d, re);
        landingPhase = PHASE_TURNTODOWNWIND;
        return;
    }
    const double theta = asin(re / d);
    KxVec3 u = e - p;
    u.y = 0.0;
    u *= sqrt(d * d - re * re) / d;
    KxVec3 u1 = u, u2 = u;
    u1.RotateXZ(theta);
    u2.RotateXZ(-theta);
    KxVec3 flat = p;
    flat.y = 0.0;
    const KxVec3 t1 = flat + u1, t2 = flat + u2;
    KxVec3 zr;
    runwayAttitude.Mul(zr, KxVec3(0.0, 0.0, 1.0));
    KxVec3 s = downwindStart;
    s.y = 0.0;
    entryTangentPoint = (zr ^ (s - e)) * (u1 ^ (t1 - e)) >= 0.0 ? t1 : t2;
    entryTangentPoint.y = 0.0;
    downwindStart.y = entryCircleCentre.y = 0.0;
}

// The aim point lies on the extended centre line six seconds plus the lateral offset nearer
// to the touch-down point than the airplane; the steering direction to it is corrected for
// the wind and seen in the airplane's heading frame.
void WzLandingAutopilot::DecideAimPoint(const WzAirplane &air, const WzSimulationLookup &sim)
{
    const KxVec3 &p = air.GetPosition();
    const KxVec3 r = Rel(KxVec3(p.x, touchDownPoint.y, p.z));
    KxVec3 along;
    runwayAttitude.Mul(along, KxVec3(0.0, 0.0, r.z - 6.0 * landingSpeed - fabs(r.x)));
    finalAimPoint = touchDownPoint + along;
    KxVec3 d(finalAimPoint.x - p.x, 0.0, finalAimPoint.z - p.z);
    d.RotateXZ(GetHeadingCorrection(air, sim, atan2(-d.x, d.z)));
    KxAtt3(air.GetAttitude().h(), 0.0, 0.0).MulInverse(toAimPoint, d);
}

KXBOOL WzLandingAutopilot::EndFinalTurn(const WzAirplane &air, const WzSimulationLookup &) const
{
    const KxAtt3 heading(air.GetAttitude().h(), 0.0, 0.0);
    if (atan2(fabs(toAimPoint.x), toAimPoint.z) < 1.0 * landingDecisionDeg) {
        return KXTRUE;
    }
    KxVec3 landing;
    heading.MulInverse(landing, GetRunwayHeadingVector());
    if (atan2(fabs(landing.x), landing.z) < 1.0 * landingDecisionDeg) {
        return KXTRUE;
    }
    const KxVec3 &p = air.GetPosition();
    KxVec3 forward;
    runwayAttitude.MulInverse(forward, air.GetAttitude().GetForwardVector());
    const double rx = Rel(KxVec3(p.x, touchDownPoint.y, p.z)).x;
    return (forward.x > 0.0 && rx > 0.0) || (forward.x < 0.0 && rx < 0.0) ? KXTRUE : KXFALSE;
}

// After touch-down, slow enough: off the runway by a clearing path or a taxiway found on
// the spot; in a dead-lock-free airport by a path that does not block the traffic behind.
KXRESULT WzLandingAutopilot::DecideRollOut(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    const WzAirplaneProperty &prop = air.Prop();
    if (exitRunway != KXTRUE || prop.IsOnGround() != KXTRUE || prop.GetVelocity() >= taxi.fastTaxiSpeed) {
        return KXOK;
    }
    phaseTimer -= dt;
    if (air.IsInDeadLockFreeAirport() == KXTRUE) {
        return DecideDeadLockFreeExit(air, sim);
    }
    KxArray<KxVec3> path;
    if (useClearingPath == KXTRUE && sim.FindRunwayClearingPath(path, air) == KXOK && path.GetN() > 0) {
        taxi.SetTaxiPath((int)path.GetN(), path.GetArray());
        KxPrintf("Use runway clearing path.\n");
        landingPhase = PHASE_CLEARRUNWAY;
    } else {
        KxPrintf("Search taxiway.\n");
        taxi.SetTaxiPath(0, nullptr);
        landingPhase = PHASE_SEARCHTAXIWAY;
        phaseTimer = 0.0;
    }
    return KXOK;
}

KXRESULT WzLandingAutopilot::DecideDeadLockFreeExit(WzAirplane &air, WzSimulationLookup &sim)
{
    if (phaseTimer >= 0.0) {
        return KXOK;
    }
    phaseTimer = exitSearchInterval;
    const KxVec3 &p = air.GetPosition();
    const KxAtt3 &att = air.GetAttitude();

    KXBOOL somethingAhead = KXFALSE;
    const KxSceneryRectRegion *airport = DeadLockFreeAirport(air);
    for (const WzExistence *q = sim.FindNextAirplane(nullptr); q != nullptr && airport != nullptr; q = sim.FindNextAirplane(q)) {
        if (q == &air || q->IsAlive() != KXTRUE || q == sim.GetPlayerObject() || q->rectRegionCached != KXTRUE) {
            continue;
        }
        KXBOOL inAirport = KXFALSE;
        for (const KxSceneryRectRegion *r : q->rectRegion) {
            inAirport = r == airport ? KXTRUE : inAirport;
        }
        KxVec3 rel;
        att.MulInverse(rel, q->GetPosition() - p);
        if (inAirport == KXTRUE && rel.z - q->GetApproximatedCollideRadius() > 0.0) {
            somethingAhead = KXTRUE;
        }
    }

    const WzField *field = sim.GetField();
    if (field == nullptr) {
        return KXOK;
    }
    KxArray<KxPair<const KxSceneryPointSet *, double>> candidate;
    if (sim.FindRunwayClearingPathCandidate(candidate, air) != KXOK || candidate.GetN() == 0) {
        KxPrintf("Search taxiway.\n");
        taxi.SetTaxiPath(0, nullptr);
        landingPhase = PHASE_SEARCHTAXIWAY;
        phaseTimer = 0.0;
        return KXOK;
    }
    const KxVec3 forward = att.GetForwardVector();
    KxArray<const KxSceneryPointSet *, 16> turningBack;
    KxArray<KxVec3, 16> points;
    for (const KxPair<const KxSceneryPointSet *, double> &c : candidate) {
        const long n = field->GetPointSet(points, c.a) == KXOK ? (long)points.GetN() : 0;
        if (n >= 2 && KxUnitVector(points[n - 1] - points[n - 2]) * forward < turnBackCosine) {
            turningBack.AppendItem(c.a);
        }
    }
    const KxSceneryPointSet *picked = nullptr;
    if (somethingAhead == KXTRUE) {
        picked = turningBack.GetN() == 1 ? turningBack[0] : (candidate.GetN() == 1 ? candidate[0].a : nullptr);
    } else {
        picked = turningBack.GetN() > 0 ? turningBack[0] : candidate[0].a;
    }
    if (picked != nullptr && field->GetPointSet(points, picked) == KXOK && points.GetN() > 0) {
        taxi.SetTaxiPath((int)points.GetN(), points.GetArray());
        KxPrintf("Use runway clearing path. (Deadlock free airport)\n");
        landingPhase = PHASE_CLEARRUNWAY;
    }
    return KXOK;
}

// Stopped on a carrier with a catapult: taxi to it. Otherwise, every 1.5 s, look for pavement
// to one side, centre on it along the runway and taxi sideways to where it ends (or to the
// stop distance).
KXRESULT WzLandingAutopilot::DecideTaxiwaySearch(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    const WzAirplaneProperty &prop = air.Prop();
    const WzGround *carrier = prop.OnThisCarrier();
    const WzAircraftCarrierProperty *deck = carrier != nullptr ? carrier->Prop().GetAircraftCarrierProperty() : nullptr;
    if (prop.GetVelocity() < KxTolerance && deck != nullptr && deck->NoAutoTaxi() != KXTRUE && deck->HasCatapult() == KXTRUE) {
        taxi.Initialize();
        taxi.SetMode(WzTaxiingAutopilot::TAXIMODE_CATAPULT);
        landingPhase = PHASE_CARRIERTAXI;
        return taxi.MakeDecision(air, sim, dt);
    }

    const double turnRadius = prop.CalculateTurnRatiusOnGround(prop.GetVelocity());
    phaseTimer -= dt;
    if (phaseTimer >= KxTolerance) {
        return taxi.MakeDecision(air, sim, dt);
    }
    KxVec3 x, z, vel;
    runwayAttitude.Mul(x, KxVec3(1.0, 0.0, 0.0));
    runwayAttitude.Mul(z, KxVec3(0.0, 0.0, 1.0));
    prop.GetVelocity(vel);
    const KxVec3 q0 = prop.GetPosition() + turnRadius * KxUnitVector(vel);
    if (PavedToTheSide(sim, q0, x) != KXTRUE) {
        x = -x;
        if (PavedToTheSide(sim, q0, x) != KXTRUE) {
            phaseTimer = exitSearchInterval;
            return taxi.MakeDecision(air, sim, dt);
        }
    }
    KxVec3 front = q0, back = q0;
    double a = 5.0, b = 5.0;
    for (int i = 0; i < 6; ++i) {
        if (PavedToTheSide(sim, front + a * z, x) == KXTRUE) {
            front += a * z;
        } else {
            a /= 2.0;
        }
        if (PavedToTheSide(sim, back - b * z, x) == KXTRUE) {
            back -= b * z;
        } else {
            b /= 2.0;
        }
    }
    const KxVec3 m = (front + back) / 2.0;
    KxVec3 farEnd = m;
    for (int i = 0; i < 100; i += 5) {
        const double s = i * stopDistance / 100.0;
        if (sim.IsOnRunway(m + s * x) != KXTRUE) {
            break;
        }
        farEnd = m + (s - air.GetApproximatedCollideRadius()) * x;
    }
    const KxVec3 path[2] = {m, farEnd};
    taxi.SetTaxiPath(2, path);
    landingPhase = PHASE_CLEARRUNWAY;
    phaseTimer = exitSearchInterval;
    return taxi.MakeDecision(air, sim, dt);
}

// While the carrier turns the pilot waits; once it steadies the pattern is laid again on
// its new heading and the airplane rejoins it.
KXRESULT WzLandingAutopilot::DecideCarrierTurned(const WzAirplane &air, const WzSimulationLookup &sim)
{
    const WzGround *target = approachKind == APPROACH_ILS ? GetIlsTarget(sim) : nullptr;
    if (target != nullptr && target->Prop().GetRotation() >= KxTolerance) {
        return KXERR;
    }
    landingPhase = PHASE_TAKEDISTANCE;
    const WzAircraftCarrierProperty *deck = target != nullptr ? target->Prop().GetAircraftCarrierProperty() : nullptr;
    if (deck != nullptr) {
        KxVec3 t;
        KxAtt3 a;
        deck->GetILS()->GetLandingPositionAndAttitude(t, a);
        CalculateTrafficPattern(air, t, a);
    }
    return KXERR;
}
