#include <algorithm>
#include <cmath>
#include <cstring>

#include "ai/wzlandingautopilot.h"
#include "app/wzsimulationlookup.h"
#include "base/kxprintf.h"
#include "geometry/kxinsidetest.h"
#include "scenery/kxscenery.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "vehicle/wzils.h"
#include "weapon/wzweather.h"
#include "world/wzairplane.h"
#include "world/wzground.h"
#include "world/wzregionid.h"

namespace {

const double landingSiteDeg = M_PI / 180.0;
const int anySide = 8;  // an ILS of this side serves every airplane

const WzGround *SiteAsGround(const WzExistence *obj, const WzSimulationLookup &sim)
{
    return (obj != nullptr && sim.IsAirplane(obj) != KXTRUE) ? static_cast<const WzGround *>(obj) : nullptr;
}

const WzILS *IlsOf(const WzGround &gnd)
{
    const WzAircraftCarrierProperty *deck = gnd.Prop().GetAircraftCarrierProperty();
    return deck != nullptr ? deck->GetILS() : nullptr;
}

// The ILS's touch-down point and its landing direction (the approach attitude levelled,
// pointing in along the runway).
void LandingPointAndDirection(KxVec3 &t, KxVec3 &dir, const WzILS &ils)
{
    KxAtt3 a;
    ils.GetLandingPositionAndAttitude(t, a);
    a.SetP(0.0);
    a.Mul(dir, KxVec3(0.0, 0.0, -1.0));
}

// The wind chooses among the candidates when it blows along one of them: more than about
// 10 degrees off its perpendicular, the eligibility the simulation's choice by the wind uses.
// Calm, or across every one, it has no say.
bool WindChoosesAmong(const KxArray<WzGround *, 16> &candidate, const WzSimulationLookup &sim)
{
    const WzWeather *weather = sim.GetCurrentWeather();
    KxVec3 wind = weather != nullptr ? weather->GetWind() : KxVec3(0.0, 0.0, 0.0);
    if (wind.Normalize() != KXOK) {
        return false;
    }
    for (const WzGround *gnd : candidate) {
        const WzILS *ils = gnd != nullptr ? IlsOf(*gnd) : nullptr;
        KxVec3 t, dir;
        if (ils != nullptr) {
            LandingPointAndDirection(t, dir, *ils);
            if (fabs(dir * wind) > 0.173648) {
                return true;
            }
        }
    }
    return false;
}

KXBOOL IsStationary(const WzGround &gnd)
{
    KxVec3 vel;
    gnd.Prop().GetVelocity(vel);
    return vel.GetLength() < KxTolerance ? KXTRUE : KXFALSE;
}

KXBOOL IsInRegionCache(const WzExistence &obj, const KxSceneryRectRegion *rgn)
{
    if (obj.rectRegionCached != KXTRUE) {
        return KXFALSE;
    }
    for (const KxSceneryRectRegion *r : obj.rectRegion) {
        if (r == rgn) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

// A visual approach's touch-down point and landing direction (normalised unless too short).
void ApproachPointAndDirection(KxVec3 &p0, KxVec3 &dir, const KxSceneryPointSet &pst)
{
    p0 = pst.GetTransformedPoint(0);
    dir = pst.GetTransformedPoint(1) - p0;
    if (dir.GetLength() >= KxTolerance) {
        dir /= dir.GetLength();
    }
}

}  // namespace

void WzLandingAutopilot::FindRunwayRegions(const WzSimulationLookup &sim)
{
    runwayRegions.CleanUp();
    sim.GetRectRegionsAt(runwayRegions, KxVec3(touchDownPoint.x, 0.0, touchDownPoint.z));
    for (long i = (long)runwayRegions.GetN() - 1; i >= 0; --i) {
        if (runwayRegions[i] == nullptr || runwayRegions[i]->GetId() != WZ_RGNID_RUNWAY) {
            runwayRegions.DeleteBySwapping(i);
        }
    }
}

void WzLandingAutopilot::EnterPattern(const WzAirplane &air)
{
    if (CanMakeStraightIn(air) == KXTRUE) {
        landingPhase = PHASE_FINALTURN;
        timeToGo = 0.0;
        holdAltitude = std::max(air.GetPosition().y, 330.0);
    } else {
        landingPhase = PHASE_TOPATTERN;
    }
}

void WzLandingAutopilot::SetIls(const WzAirplane &air, const WzSimulationLookup &sim, const WzGround *gnd)
{
    const WzILS *ils = gnd != nullptr ? IlsOf(*gnd) : nullptr;
    if (ils == nullptr) {
        return;
    }
    ilsTargetKey = sim.GetSearchKey(gnd);
    approachKind = APPROACH_ILS;
    if (gnd->Prop().GetGroundType() == WZGROUNDTYPE_NAVYSHIP || air.Prop().NoLandingFlare() == KXTRUE) {
        centreLineSteering = KXFALSE;
        flareHeight = 0.1;
    }
    KxVec3 t;
    KxAtt3 a;
    ils->GetLandingPositionAndAttitude(t, a);
    touchDownPoint = t;
    FindRunwayRegions(sim);
    CalculateTrafficPattern(air, t, a);
    EnterPattern(air);
}

void WzLandingAutopilot::SetVfr(const WzAirplane &air, const WzSimulationLookup &sim, const KxVec3 &point, const KxVec3 &dir)
{
    approachKind = APPROACH_VFR;
    KxAtt3 a;
    a.SetForwardVector(-dir);
    a.SetP(3.0 * landingSiteDeg);
    touchDownPoint = point;
    FindRunwayRegions(sim);
    CalculateTrafficPattern(air, point, a);
    EnterPattern(air);
}

const WzGround *WzLandingAutopilot::ChooseNamedILS(const WzAirplane &, const WzSimulationLookup &sim, const char *name) const
{
    if (name == nullptr || name[0] == 0) {
        return nullptr;
    }
    for (int i = 0; i < sim.GetNumILSFacility(); ++i) {
        const WzGround *gnd = SiteAsGround(sim.GetILS(i), sim);
        if (gnd != nullptr && gnd->IsAlive() == KXTRUE && strcmp(gnd->GetName(), name) == 0) {
            return gnd;
        }
    }
    return nullptr;
}

const WzGround *WzLandingAutopilot::AutoChooseILS(const double &requiredLength, const WzAirplane &air, const WzSimulationLookup &sim) const
{
    const KxVec3 &p = air.GetPosition();
    const WzGround *best = nullptr;
    double bestDistance = 0.0;
    const int n = sim.GetNumILSFacility();
    for (int i = 0; i < n; ++i) {
        const WzGround *gnd = SiteAsGround(sim.GetILS(i), sim);
        const WzILS *ils = gnd != nullptr ? IlsOf(*gnd) : nullptr;
        if (ils == nullptr || gnd->IsAlive() != KXTRUE || (gnd->GetIff() != anySide && gnd->GetIff() != air.GetIff())) {
            continue;
        }
        KxVec3 t, dir;
        LandingPointAndDirection(t, dir, *ils);
        if (IsStationary(*gnd) != KXTRUE || sim.CheckRunwayLength(t, dir, requiredLength) != KXTRUE) {
            continue;
        }
        const double d = (t.x - p.x) * (t.x - p.x) + (t.z - p.z) * (t.z - p.z);
        if (best == nullptr || d < bestDistance) {
            best = gnd;
            bestDistance = d;
        }
    }
    if (best == nullptr || best->rectRegionCached != KXTRUE) {
        return best;
    }

    // The facilities of the same airport compete by the wind; a moving one needs no length.
    KxArray<WzGround *, 16> candidate;
    candidate.AppendItem(const_cast<WzGround *>(best));
    for (const KxSceneryRectRegion *airport : best->rectRegion) {
        if (airport == nullptr || airport->GetId() != WZ_RGNID_AIRPORT_AREA) {
            continue;
        }
        for (int i = 0; i < n; ++i) {
            const WzGround *gnd = SiteAsGround(sim.GetILS(i), sim);
            const WzILS *ils = gnd != nullptr ? IlsOf(*gnd) : nullptr;
            if (ils == nullptr || gnd == best || gnd->IsAlive() != KXTRUE || IsInRegionCache(*gnd, airport) != KXTRUE) {
                continue;
            }
            KxVec3 t, dir;
            LandingPointAndDirection(t, dir, *ils);
            if (IsStationary(*gnd) != KXTRUE || sim.CheckRunwayLength(t, dir, requiredLength) == KXTRUE) {
                candidate.AppendItem(const_cast<WzGround *>(gnd));
            }
        }
    }
    // Without a say of the wind the nearest touch-down stays: the simulation would fall back
    // on a fixed direction and send an airplane in front of one runway end round the field to
    // the other.
    return WindChoosesAmong(candidate, sim) ? sim.FindIlsBestForWindFromCandidateArray(candidate) : best;
}

KXRESULT WzLandingAutopilot::ChooseNamedVfrLanding(KxVec3 &point, KxVec3 &dir, const char *tag, const WzSimulationLookup &sim) const
{
    const KxScenery *scn = sim.GetFieldScenery();
    KxArray<const KxSceneryPointSet *, 16> found;
    if (scn == nullptr || tag == nullptr || scn->SearchPointSetByTag(found, tag) != KXOK) {
        return KXERR;
    }
    for (const KxSceneryPointSet *pst : found) {
        if (pst != nullptr && pst->GetId() == WZ_PSTID_VISUAL_APPROACH_PATH && pst->GetNumPoint() >= 2) {
            ApproachPointAndDirection(point, dir, *pst);
            return KXOK;
        }
    }
    return KXERR;
}

KXRESULT WzLandingAutopilot::AutoChooseVfrLanding(KxVec3 &point, KxVec3 &dir, const double &requiredLength, const WzAirplane &air,
                                                  const WzSimulationLookup &sim) const
{
    const KxScenery *scn = sim.GetFieldScenery();
    KxArray<const KxSceneryPointSet *, 16> sets;
    if (scn == nullptr || scn->SearchPointSetById(sets, WZ_PSTID_VISUAL_APPROACH_PATH) != KXOK) {
        return KXERR;
    }
    const KxVec3 &p = air.GetPosition();
    KxVec3 bestPoint, bestDir;
    double bestDistance = -1.0;
    for (const KxSceneryPointSet *pst : sets) {
        if (pst == nullptr || pst->GetNumPoint() < 2) {
            continue;
        }
        KxVec3 p0, d;
        ApproachPointAndDirection(p0, d, *pst);
        const double distance = (p0 - p).GetSquareLength();
        if (sim.CheckRunwayLength(p0, d, requiredLength) == KXTRUE && (bestDistance < 0.0 || distance < bestDistance)) {
            bestPoint = p0;
            bestDir = d;
            bestDistance = distance;
        }
    }
    if (bestDistance < 0.0) {
        return KXERR;
    }

    // The approaches of the same airport compete by the wind.
    KxArray<KxVec3, 16> candidate;
    candidate.AppendItem(bestPoint);
    candidate.AppendItem(bestDir);
    KxArray<const KxSceneryRectRegion *, 4> regions;
    sim.GetRectRegionsAt(regions, KxVec3(bestPoint.x, 0.0, bestPoint.z));
    KXBOOL inAirport = KXFALSE;
    for (const KxSceneryRectRegion *airport : regions) {
        KxVec3 corner[4];
        if (airport == nullptr || airport->GetId() != WZ_RGNID_AIRPORT_AREA || sim.GetRegionRect(corner, airport) != KXOK) {
            continue;
        }
        inAirport = KXTRUE;
        for (const KxSceneryPointSet *pst : sets) {
            if (pst == nullptr || pst->GetNumPoint() < 2) {
                continue;
            }
            KxVec3 p0, d;
            ApproachPointAndDirection(p0, d, *pst);
            if (KxCheckInsidePolygon3(p0, 4, corner) == KXINSIDE && sim.CheckRunwayLength(p0, d, requiredLength) == KXTRUE) {
                candidate.AppendItem(p0);
                candidate.AppendItem(d);
            }
        }
    }
    const long k = inAirport == KXTRUE ? sim.FindVisualApproachBestForWindFromCandidateArray(candidate) : -1;
    if (k >= 0 && k + 1 < (long)candidate.GetN()) {
        point = candidate[k];
        dir = candidate[k + 1];
    } else {
        point = bestPoint;
        dir = bestDir;
    }
    return KXOK;
}

KXBOOL WzLandingAutopilot::ChooseLandingSite(const WzAirplane &air, const WzSimulationLookup &sim)
{
    KxVec3 point, dir;
    if (vfrApproachName.Strlen() > 0 && ChooseNamedVfrLanding(point, dir, vfrApproachName.Txt(), sim) == KXOK) {
        SetVfr(air, sim, point, dir);
        return KXTRUE;
    }
    const WzGround *ils = ChooseNamedILS(air, sim, ilsName.Txt());
    if (ils == nullptr) {
        ils = AutoChooseILS(requiredRunwayLength, air, sim);
    }
    if (ils != nullptr) {
        SetIls(air, sim, ils);
        if (approachKind == APPROACH_ILS) {
            return KXTRUE;
        }
    }
    if (AutoChooseVfrLanding(point, dir, requiredRunwayLength, air, sim) == KXOK) {
        SetVfr(air, sim, point, dir);
        return KXTRUE;
    }
    return KXFALSE;
}

KXRESULT WzLandingAutopilot::GetApproachPath(double &speed, KxVec3 position[2], KxAtt3 attitude[2], KxArray<KxVec3, 16> path[2], const WzGround &carrier) const
{
    const WzILS *ils = IlsOf(carrier);
    if (ils == nullptr) {
        return KXERR;
    }
    KxVec3 t;
    KxAtt3 a0;
    ils->GetLandingPositionAndAttitude(t, a0);
    a0.SetP(0.0);
    KxPrintf("TDP: %s\n", t.Txt("%10.6lf %10.6lf %10.6lf"));
    const auto toWorld = [&](const KxVec3 &local) {
        KxVec3 w;
        a0.Mul(w, local);
        return w + t;
    };

    const double v = landingSpeed, r = landingTurnRadius, re = patternTurnRadius;
    const double zE = v * extensionTime, w = 2.0 * r + v * baseLegTime, c = 1.0 / sqrt(2.0);
    for (int i = 0; i < 2; ++i) {
        const double s = i == 0 ? 1.0 : -1.0;
        const KxVec3 p0(0.0, 0.0, zE), p1(s * w, 0.0, zE), p2(s * (w - r), 0.0, zE + r), p3(s * r, 0.0, zE + r), p4(s * w, 0.0, 0.0);
        const KxVec3 p5(s * w, 0.0, -v * downwindStartTime);
        const KxVec3 p6 = p5 + KxVec3(s * (re * (1.0 - c) + 5.0 * c * v), 0.0, -re * c - 5.0 * c * v);
        path[i].CleanUp();
        for (const KxVec3 &p : {p6, p5, p4, p1, p2, p3, p0}) {
            path[i].AppendItem(toWorld(p));
        }
        position[i] = toWorld(p6);
        position[i].y = t.y + patternHeight;
        KxVec3 forward, up;
        a0.Mul(forward, KxVec3(-s, 0.0, 1.0));
        a0.Mul(up, KxVec3(0.0, 1.0, 0.0));
        attitude[i].SetTwoVector(forward, up);
    }
    speed = patternSpeed;
    return KXOK;
}
