// Runways and taxi paths of the field services: the runway, taxiway, airport and path queries of the placed field.

#include <cmath>

#include "base/kxpointline.h"
#include "base/kxprintf.h"
#include "base/kxquicksort.h"
#include "base/kxtolerance.h"
#include "geometry/kxinsidetest.h"
#include "sim/wzflightfieldservices.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzsimulation.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "vehicle/wzils.h"
#include "weapon/wzweather.h"
#include "world/wzregionid.h"

namespace {

// Answers runway and path questions by taking the scenery regions under a point, keeping those
// with a wanted id and working on their four corners. The searches that choose by wind share one
// scheme: each candidate gets a direction, ConstrainRunwayVectorFromRunwayRect lines it up with
// the runway beneath, and BestIndexForWind returns the index of the best one. The clearing-path
// search instead filters by angle to the object's nose and sorts by distance ahead. Nothing is
// kept between calls: the flight's field, airplanes and wind are read afresh.
typedef KxArray<const KxSceneryRectRegion *, 4> RegionList;

// The regions of the field at p's x and z.
void RegionsAt(RegionList &rgn, const WzField &field, const KxVec3 &p)
{
    // The height is dropped, so a point in the air finds the same regions as the point on the
    // ground below it.
    field.GetRectRegionFromPoint(rgn, KxVec3(p.x, 0.0, p.z));
}

// Drops every region whose id is not the runway id, walking from the end and moving the
// last entry into each hole.
void KeepRunwaysOnly(RegionList &rgn)
{
    // Going backwards, the entry swapped into a hole has already been tested. The order may
    // change: taxiway, R1, R2 becomes R2, R1.
    for (long i = (long)rgn.GetN() - 1; i >= 0; --i) {
        if (rgn[i]->id != WZ_RGNID_RUNWAY) {
            rgn.DeleteBySwapping(i);
        }
    }
}

// The longer of the two sides c1 - c0 and c2 - c1 (c1 - c0 when they are equally long).
KxVec3 RunwayAxis(const KxVec3 c[4])
{
    const KxVec3 a = c[1] - c[0], b = c[2] - c[1];
    return a.GetSquareLength() >= b.GetSquareLength() ? a : b;
}

void NormalizeUnlessTiny(KxVec3 &v)
{
    // Compared as squares to spare a root; a shorter vector is left as it is, which avoids
    // dividing by a length near zero.
    if (v.GetSquareLength() > KxTolerance * KxTolerance) {
        v /= v.GetLength();
    }
}

// Among the directions more than about 10 degrees off the perpendicular of ref, the one
// pointing most against ref; the earlier one on a tie; -1 when none.
long BestIndexForReference(long n, const KxVec3 dir[], const KxVec3 &ref)
{
    // Both the directions and ref are expected to be unit vectors, so that the dot product is a
    // cosine; 0.173648 is the cosine of 80 degrees. A zero vector gives 0 and is never chosen,
    // which lets callers use it for a candidate without a direction. With ref (0, 0, 1), the
    // directions (0, 0, 1) and (0, 0, -1) give 1 and -1, and the second wins; alone, the first
    // would still be taken.
    long best = -1;
    double bestDot = 0.0;
    for (long i = 0; i < n; ++i) {
        const double dot = dir[i] * ref;
        if (fabs(dot) > 0.173648 && (best < 0 || dot < bestDot)) {
            best = i;
            bestDot = dot;
        }
    }
    return best;
}

// The direction best for the wind (when there is one), else for the x axis, else for the z axis.
long BestIndexForWind(long n, const KxVec3 dir[], KxVec3 wind)
{
    // Normalize works on the by-value copy, so the weather's own wind is not touched. The axis
    // fallbacks also serve when there is a wind but every direction lies nearly across it.
    const long byWind = wind.Normalize() == KXOK ? BestIndexForReference(n, dir, wind) : -1;
    if (byWind >= 0) {
        return byWind;
    }
    const long byX = BestIndexForReference(n, dir, KxVec3(1.0, 0.0, 0.0));
    return byX >= 0 ? byX : BestIndexForReference(n, dir, KxVec3(0.0, 0.0, 1.0));
}

}  // namespace

WzFlightFieldServices::WzFlightFieldServices(WzSimulation &sim) : sim(sim) {}

KXBOOL WzFlightFieldServices::GetRunwayRectFromPosition(const KxSceneryRectRegion *&rgn, KxVec3 rect[4], const KxVec3 &pos) const
{
    // rgn is null when no runway is found, and rect is then left unwritten. A runway of 500 or
    // less still fills both although the answer is KXFALSE.
    rgn = nullptr;
    RegionList runway;
    RegionsAt(runway, sim.field, pos);
    KeepRunwaysOnly(runway);
    if (runway.GetN() == 0) {
        return KXFALSE;
    }

    double longest = 0.0;
    for (const KxSceneryRectRegion *r : runway) {
        KxVec3 bbx[2];
        r->GetBoundingBox(bbx);
        // The length is the longer x or z side of the region's own bounding box; the corners are
        // fetched only for a region that beats the longest so far.
        const double length = fmax(fabs(bbx[1].x - bbx[0].x), fabs(bbx[1].z - bbx[0].z));
        if (length > longest) {
            KxVec3 corner[4];
            if (sim.field.GetFieldRegionRect(corner, r) == KXOK) {
                longest = length;
                rgn = r;
                for (int i = 0; i < 4; ++i) {
                    rect[i] = corner[i];
                }
            }
        }
    }
    KxPrintf("Found Runway Length=%lf\n", longest);
    return longest > 500.0 ? KXTRUE : KXFALSE;
}

void WzFlightFieldServices::AdjustStartPositionByRunwayRect(KxVec3 &pos, const KxVec3 rect[4], const KxVec3 &offset, const KxAtt3 &att)
{
    KxVec3 d, endA, endB;
    // d runs along the longer side, and endA and endB are the middles of the two short sides, with
    // d pointing from endA to endB.
    if ((rect[1] - rect[0]).GetSquareLength() > (rect[2] - rect[1]).GetSquareLength()) {
        d = rect[1] - rect[0];
        endA = (rect[0] + rect[3]) / 2.0;
        endB = (rect[1] + rect[2]) / 2.0;
    } else {
        d = rect[2] - rect[1];
        endA = (rect[0] + rect[1]) / 2.0;
        endB = (rect[2] + rect[3]) / 2.0;
    }
    NormalizeUnlessTiny(d);

    const KxVec3 f = att.GetForwardVector();
    // d is turned to the way the airplane faces, so a positive offset.z moves it down the runway
    // from the start end.
    if (d * f < 0.0) {
        d = -d;
    }
    const KxVec3 &start = (endA * f < endB * f) ? endA : endB;  // the end further back along f
    // For d = (0, 0, 1) the side is (1, 0, 0). With corners (0,0,0), (0,0,1000), (40,0,1000),
    // (40,0,0), that heading and offset (5, 0, 100), the start is (20, 0, 0) and pos becomes (25,
    // 0, 100). offset.y is not used.
    const KxVec3 side(d.z, d.y, -d.x);
    pos = start + offset.z * d + offset.x * side;
}

void WzFlightFieldServices::ConstrainRunwayVectorFromRunwayRect(KxVec3 &vec, const KxVec3 &pos) const
{
    RegionList runway;
    RegionsAt(runway, sim.field, pos);
    KeepRunwaysOnly(runway);

    // The runway whose axis is most nearly parallel to vec wins, whichever way the axis runs.
    // Starting at 0 with a strict comparison leaves vec unchanged when there is no runway or vec
    // is zero or square to each of them.
    double best = 0.0;
    KxVec3 chosen;
    KXBOOL found = KXFALSE;
    for (const KxSceneryRectRegion *r : runway) {
        KxVec3 c[4];
        if (sim.field.GetFieldRegionRect(c, r) != KXOK) {
            continue;
        }
        KxVec3 e = RunwayAxis(c);
        if (e.GetLength() >= KxTolerance) {
            e /= e.GetLength();
        }
        const double k = fabs(vec * e);
        if (k > best) {
            best = k;
            chosen = e;
            found = KXTRUE;
        }
    }
    if (found == KXTRUE) {
        // The axis has no preferred sense, so the one nearer to vec is taken: (0.6, 0, 0.8) on the
        // axis (0, 0, -1) becomes (0, 0, 1).
        vec = (vec * chosen > 0.0) ? chosen : -chosen;
    }
}

KXBOOL WzFlightFieldServices::IsOnRunway(const KxVec3 &p) const
{
    if (sim.fieldIsSet != KXTRUE || sim.field.GetFieldPtr() == nullptr) {
        return KXFALSE;
    }
    RegionList rgn;
    RegionsAt(rgn, sim.field, p);
    for (const KxSceneryRectRegion *r : rgn) {
        // Taxiways count as well, and so they do for CheckRunwayLength, which relies on this
        // answer.
        if (r->id == WZ_RGNID_RUNWAY || r->id == WZ_RGNID_TAXIWAY) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KXBOOL WzFlightFieldServices::CheckRunwayLength(const KxVec3 &pos, const KxVec3 &dir, const double &length) const
{
    KxVec3 d = dir;
    NormalizeUnlessTiny(d);
    // The far end is tried second, so a stretch that runs off the end fails before the points
    // between are looked up. A length of 1000 tests 0, 1000, 250, 500 and 750.
    const double along[5] = {0.0, length, length / 4.0, length / 2.0, length * 3.0 / 4.0};
    for (double s : along) {
        if (IsOnRunway(pos + s * d) != KXTRUE) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}

KXBOOL WzFlightFieldServices::IsRunwayClear(const KxVec3 &pos, const KxVec3 &dir, const double &length) const
{
    for (const WzAirplane *air = sim.FindNextAirplane((const WzAirplane *)nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (air->IsAlive() != KXTRUE || air->Prop().IsOnGround() != KXTRUE) {
            continue;
        }
        const KxVec3 &q = air->GetPosition();
        KxVec3 foot;
        if (KxGetNearestPointOnLine3(foot, pos, pos + dir, q) != KXOK) {
            continue;
        }
        // An airplane blocks when its foot on the line is ahead of pos, nearer than length, and
        // less than 30 from the airplane (900 is 30 squared). An airplane exactly at pos does not
        // block, since its foot is not ahead. Only the sign of the product with dir matters, so
        // dir need not be a unit vector.
        if ((foot - pos) * dir > 0.0 && (foot - q).GetSquareLength() < 900.0 && (foot - pos).GetSquareLength() < length * length) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}

const KxSceneryRectRegion *WzFlightFieldServices::FindAirportFromPosition(const KxVec3 &p) const
{
    if (sim.fieldIsSet != KXTRUE) {
        return nullptr;
    }
    RegionList rgn;
    // Unlike RegionsAt, this passes the point with its height.
    sim.field.GetRectRegionFromPoint(rgn, p);
    for (const KxSceneryRectRegion *r : rgn) {
        if (r->id == WZ_RGNID_AIRPORT_AREA) {
            return r;
        }
    }
    return nullptr;
}

const KxSceneryPointSet *WzFlightFieldServices::SearchMotionPathByTag(const char *tag) const
{
    const KxScenery *scn = sim.field.GetFieldPtr();
    if (scn == nullptr) {
        return nullptr;
    }
    KxArray<const KxSceneryPointSet *, 4> found;
    if (scn->SearchPointSetByTag(found, tag) != KXOK || found.GetN() == 0) {
        return nullptr;
    }
    return found[0];
}

KXRESULT WzFlightFieldServices::FindTakeOffTaxiPathWithinReach(KxArray<const KxSceneryPointSet *> &path, const KxVec3 &pos) const
{
    // KXERR means that no region lies under pos; KXOK may still come with an empty path, so
    // callers have to check the count.
    path.CleanUp();
    RegionList rgn;
    RegionsAt(rgn, sim.field, pos);
    if (rgn.GetN() == 0) {
        return KXERR;
    }
    const KxScenery *scn = sim.field.GetFieldPtr();
    KxArray<const KxSceneryPointSet *, 16> taxiPath;
    scn->SearchPointSetById(taxiPath, WZ_PSTID_TAKEOFF_TAXI_PATH);
    for (const KxSceneryPointSet *pst : taxiPath) {
        KxVec3 first;
        if (pst->GetNumPoint() < 1 || scn->GetFirstPointOfPointSet(first, pst) != KXOK) {
            continue;
        }
        for (const KxSceneryRectRegion *r : rgn) {
            if ((r->id == WZ_RGNID_TAXIWAY || r->id == WZ_RGNID_RUNWAY) && scn->IsInsideRectRegion(first, r) == KXTRUE) {
                path.AppendItem(pst);
                // One matching region is enough; going on could enter the same path again where
                // regions overlap.
                break;
            }
        }
    }
    return KXOK;
}

const KxSceneryPointSet *WzFlightFieldServices::FindTaxiPathBestForWindFromCandidateArray(const KxArray<const KxSceneryPointSet *> &candidate) const
{
    const long n = (long)candidate.GetN();
    KxArray<KxVec3> dir;
    if (dir.Alloc(n, KXFALSE) != KXOK) {
        return nullptr;  // the container has reported it
    }
    for (long i = 0; i < n; ++i) {
        // A null entry or a path with fewer than two points keeps this zero direction, which holds
        // its place so that indices in dir and candidate agree, and is never chosen.
        dir[i] = KxVec3(0.0, 0.0, 0.0);
        const KxSceneryPointSet *pst = candidate[i];
        const long nPoint = pst != nullptr ? pst->GetNumPoint() : 0;
        if (nPoint > 1) {
            // The path's last leg gives the direction, and the runway is looked up under the point
            // where that leg begins.
            const KxVec3 from = pst->GetTransformedPoint(nPoint - 2);
            KxVec3 d = pst->GetTransformedPoint(nPoint - 1) - from;
            if (d.GetLength() >= KxTolerance) {
                d /= d.GetLength();
            }
            ConstrainRunwayVectorFromRunwayRect(d, from);
            dir[i] = d;
        }
    }

    const long best = BestIndexForWind(n, dir.GetArray(), sim.GetFlightEnvironment().GetWeather().GetWind());
    return best >= 0 ? candidate[best] : nullptr;
}

WzGround *WzFlightFieldServices::FindIlsBestForWindFromCandidateArray(const KxArray<WzGround *, 16> &candidate) const
{
    const long n = (long)candidate.GetN();
    KxArray<KxVec3, 16> dir;
    for (long i = 0; i < n; ++i) {
        const WzAircraftCarrierProperty *deck = candidate[i] != nullptr ? candidate[i]->Prop().GetAircraftCarrierProperty() : nullptr;
        KxVec3 d(0.0, 0.0, 0.0);
        if (deck != nullptr) {
            KxVec3 t;
            KxAtt3 a;
            deck->GetILS()->GetLandingPositionAndAttitude(t, a);
            // The pitch is removed first, so the direction is level; it is the attitude's local
            // -z, opposite to its forward axis.
            a.SetP(0.0);
            a.Mul(d, KxVec3(0.0, 0.0, -1.0));
            ConstrainRunwayVectorFromRunwayRect(d, t);
        }
        // Appended for a candidate without a deck too, as zero, to keep the indices in step.
        if (dir.AppendItem(d) != KXOK) {
            return nullptr;  // the container has reported it
        }
    }
    const long best = BestIndexForWind(n, dir.GetArray(), sim.GetFlightEnvironment().GetWeather().GetWind());
    return best >= 0 ? candidate[best] : nullptr;
}

long WzFlightFieldServices::FindVisualApproachBestForWindFromCandidateArray(const KxArray<KxVec3, 16> &candidate) const
{
    // The array holds pairs, a position and then a direction; an odd last entry is ignored. The
    // result is the index of the pair's position: of three pairs, the second gives 2, its
    // direction being at 3.
    const long n = (long)candidate.GetN() / 2;
    KxArray<KxVec3, 16> dir;
    for (long k = 0; k < n; ++k) {
        KxVec3 d = candidate[2 * k + 1];
        ConstrainRunwayVectorFromRunwayRect(d, candidate[2 * k]);
        if (dir.AppendItem(d) != KXOK) {
            return -1;  // the container has reported it
        }
    }
    const long best = BestIndexForWind(n, dir.GetArray(), sim.GetFlightEnvironment().GetWeather().GetWind());
    return best >= 0 ? 2 * best : -1;
}

KXRESULT WzFlightFieldServices::FindRunwayClearingPathCandidate(KxArray<KxPair<const KxSceneryPointSet *, double>> &candidate, const WzExistence &obj) const
{
    candidate.CleanUp();
    if (sim.fieldIsSet != KXTRUE) {
        return KXERR;
    }

    KxVec3 lookAhead = obj.GetPosition();
    if (obj.IsAirplane() == KXTRUE) {
        const WzAirplaneProperty &prop = static_cast<const WzAirplane &>(obj).Prop();
        // An airplane is judged from one ground turn radius ahead at its present speed, so paths
        // starting nearer than that are left out.
        lookAhead += obj.GetAttitude().GetForwardVector() * prop.CalculateTurnRatiusOnGround(prop.GetVelocity());
    }

    RegionList runway;
    if (obj.rectRegionCached == KXTRUE) {
        runway = obj.rectRegion;
    } else {
        RegionsAt(runway, sim.field, lookAhead);
    }
    KeepRunwaysOnly(runway);
    if (runway.GetN() == 0) {
        return KXERR;
    }

    const KxScenery *scn = sim.field.GetFieldPtr();
    KxArray<const KxSceneryPointSet *, 16> clearingPath;
    if (scn != nullptr) {
        scn->SearchPointSetById(clearingPath, WZ_PSTID_RUNWAY_CLEARING_PATH);
    }

    const KxAtt3 &att = obj.GetAttitude();
    for (const KxSceneryRectRegion *r : runway) {
        KxVec3 c[4];
        if (sim.field.GetFieldRegionRect(c, r) != KXOK) {
            continue;
        }
        KxVec3 e;
        att.MulInverse(e, RunwayAxis(c));
        // In the object's axes z is ahead and x sideways; 0.087 is about the tangent of 5 degrees.
        // Absolute values accept the runway axis in either sense.
        if (fabs(e.x) >= 0.087 * fabs(e.z)) {
            continue;  // the runway lies across the nose
        }
        for (const KxSceneryPointSet *pst : clearingPath) {
            KxVec3 first;
            if (sim.field.GetFirstPointOfPointSet(first, pst) != KXOK || KxCheckInsidePolygon3(first, 4, c) != KXINSIDE) {
                continue;
            }
            KxVec3 v;
            att.MulInverse(v, first - lookAhead);
            // The first point must lie ahead within 30 degrees of the nose to either side (0.57735
            // is tan 30). With v.z = 100, a v.x of 50 passes and one of 60 does not. v.z is kept
            // as the sorting key.
            if (v.z > 0.0 && 0.57735 * v.z > fabs(v.x)) {
                candidate.AppendItem(KxPair<const KxSceneryPointSet *, double>{pst, v.z});
            }
        }
    }

    const long n = (long)candidate.GetN();
    if (n == 0) {
        return KXERR;
    }
    KxArray<double> key;
    if (key.Alloc(n, KXFALSE) != KXOK) {
        return KXOK;  // the container has reported it; the candidates stay unsorted
    }
    for (long i = 0; i < n; ++i) {
        key[i] = candidate[i].b;
    }
    KxQuickSort(n, key.GetArray(), candidate.GetArray());
    return KXOK;
}

KXRESULT WzFlightFieldServices::FindRunwayClearingPath(KxArray<KxVec3> &point, const WzExistence &obj) const
{
    KxArray<KxPair<const KxSceneryPointSet *, double>> candidate;
    KxArray<KxVec3, 16> found;
    // candidate[0] is read only after KXOK, which guarantees at least one candidate.
    if (FindRunwayClearingPathCandidate(candidate, obj) != KXOK || sim.field.GetPointSet(found, candidate[0].a) != KXOK) {
        point.CleanUp();
        return KXERR;
    }
    return point.Set(found.GetN(), found.GetArray());
}
