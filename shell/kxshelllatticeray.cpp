// Ray and segment queries of the shell lattice: crossings of a segment, parity along a ray,
// the nearest crossing ahead of an origin, where a point lies on a polygon, and the
// polygons sharing cells with a given polygon. Each query asks the grid for the cells
// along the ray, segment or polygon and tests only the polygons registered there, each
// once per call, at the first listed cell that holds it.
#include <math.h>

#include "base/kxconstants.h"
#include "base/kxplane.h"
#include "base/kxpointline.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "base/kxvisited.h"
#include "geometry/kxboundingboxmaker3.h"
#include "geometry/kxclip.h"
#include "geometry/kxinsidetest.h"
#include "shell/kxshelllattice.h"
#include "shell/kxshelllatticelinefilter.h"

namespace {

typedef KxShellLattice::PolygonHandle PolygonHandle;

// The k-th cell of a list in either encoding.
template <int N>
KxVec3i CellOf(const KxArray<unsigned int, N> &list, long k)
{
    return KxVec3i((int)list[3 * k], (int)list[3 * k + 1], (int)list[3 * k + 2]);
}
template <int N>
long NumCell(const KxArray<unsigned int, N> &list)
{
    return (long)list.GetN() / 3;
}
template <int N>
void SetCellAt(KxArray<unsigned int, N> &list, long k, const KxVec3i &c)
{
    list[3 * k] = (unsigned int)c.x;
    list[3 * k + 1] = (unsigned int)c.y;
    list[3 * k + 2] = (unsigned int)c.z;
}
inline KxVec3i CellOf(const KxArray<KxVec3i> &list, long k)
{
    return list[k];
}
inline long NumCell(const KxArray<KxVec3i> &list)
{
    return (long)list.GetN();
}

// Calls visit(plHd, cell) for every polygon registered in the listed cells that admit lets
// through, once each, at the first listed cell that holds it, in list order and then in the
// cell's plgList order. A polygon is marked visited before visit sees it, whatever visit
// makes of it. admit(plHd) must give the same answer for a polygon at every call: it turns
// away, before the visited set is consulted, polygons that visit would pass over anyway.
template <class List, class Admit, class Visit>
void VisitEachPolygonOnce(const KxShellLattice &ltc, const List &cells, Admit admit, Visit visit)
{
    const KxShell &shl = *ltc.GetShell();
    KxVisited visited;
    for (long k = 0; k < NumCell(cells); ++k) {
        const KxVec3i c = CellOf(cells, k);
        const KxShellLatticeElem *elem = ltc.GetBlock(c.x, c.y, c.z);
        if (elem == nullptr) {
            continue;
        }
        for (long i = 0; i < (long)elem->plgList.GetN(); ++i) {
            const PolygonHandle plHd = elem->plgList[i];
            if (admit(plHd) && visited.Add(shl.GetSearchKey(plHd)) == KXOK) {
                visit(plHd, c);
            }
        }
    }
}

bool AdmitAll(PolygonHandle)
{
    return true;
}

bool IsExcluded(PolygonHandle plHd, long nExclude, const PolygonHandle exclude[])
{
    for (long i = 0; i < nExclude; ++i) {
        if (exclude[i] == plHd) {
            return true;
        }
    }
    return false;
}

bool IsFiniteRayPoint(const KxVec3 &v)
{
    return isfinite(v.x) && isfinite(v.y) && isfinite(v.z);
}

bool IsOnPolygon(KXSIDE side)
{
    return side == KXINSIDE || side == KXBOUNDARY;
}

// Side of a point lying in the plane of a polygon: triangles by their own test, others with
// the normal of the fitted plane.
KXSIDE SideOnPolygon(const KxVec3 &pos, long nVtx, const KxVec3 vtx[], const KxVec3 &nom)
{
    if (nVtx == 3) {
        return KxCheckInsideTriangle3(pos, vtx);
    }
    return KxCheckInsidePolygon3(pos, nVtx, vtx, nom);
}

// Crossing of the line org + t vec with the plane, plain or refined.
KXRESULT LineCrossing(KxVec3 &crs, const KxPlane &pln, const KxVec3 &org, const KxVec3 &vec, KXBOOL highPrecision)
{
    if (highPrecision == KXTRUE) {
        return pln.GetIntersectionHighPrecision(crs, org, vec);
    }
    return pln.GetIntersection(crs, org, vec);
}

// The cells of a grid that the line start + t u (t from 0 on) passes through, in the order
// it enters them, each with the t at which it enters (0 for the first). The walk starts in
// a given cell, the one of start, and ends where the line leaves the grid. The t at which
// the line leaves a cell along an axis comes from that cell's face each time, by one
// multiplication, so no error gathers over a long walk. Where the line leaves through an
// edge or a corner, the cells beside it that the line only touches come one at a time, the
// lower axis first: each shares with the cells before and after it the face point the line
// passes. Cells whose face the line meets within the rounding of t may be passed over; a
// polygon crossing the line there lies within the tolerance of both cells and is filed in
// both.
class GridLineStepper {
public:
    GridLineStepper(const KxVec3 &boxMin, const KxVec3 &blkSize, const long long count[3], const int first[3], const KxVec3 &start, const KxVec3 &u)
        : boxMin(boxMin), blkSize(blkSize), start(start)
    {
        for (int i = 0; i < 3; ++i) {
            n[i] = count[i];
            c[i] = first[i];
            step[i] = (0.0 < u[i] ? 1 : (u[i] < 0.0 ? -1 : 0));
            inv[i] = (step[i] == 0 ? 0.0 : 1.0 / u[i]);
            FindLeave(i);
        }
    }
    // The next cell and the t at which the line enters it; false once the line has left.
    bool Next(KxVec3i &cell, double &tEnter)
    {
        if (ended) {
            return false;
        }
        cell = KxVec3i(c[0], c[1], c[2]);
        tEnter = t;
        const int a = (tLeave[0] <= tLeave[1] && tLeave[0] <= tLeave[2]) ? 0 : (tLeave[1] <= tLeave[2] ? 1 : 2);
        if (step[a] == 0) {  // only with no direction at all
            ended = true;
            return true;
        }
        t = (t < tLeave[a] ? tLeave[a] : t);
        c[a] += step[a];
        ended = (c[a] < 0 || n[a] <= c[a]);
        FindLeave(a);
        return true;
    }

private:
    void FindLeave(int i)
    {
        const double face = boxMin[i] + (double)(0 < step[i] ? c[i] + 1 : c[i]) * blkSize[i];
        tLeave[i] = (step[i] == 0 ? INFINITY : (face - start[i]) * inv[i]);
    }

    const KxVec3 boxMin, blkSize, start;
    long long n[3];
    int c[3], step[3];
    double inv[3], tLeave[3];
    double t = 0.0;
    bool ended = false;
};

// Some vertex lies ahead of org along vec by more than bound, that is (v - org) · vec > bound.
bool SomeVertexAhead(long nVtx, const KxVec3 vtx[], const KxVec3 &org, const KxVec3 &vec, double bound)
{
    for (long i = 0; i < nVtx; ++i) {
        if ((vtx[i] - org) * vec > bound) {
            return true;
        }
    }
    return false;
}

}  // namespace

KXRESULT KxShellLattice::ShootFiniteRay(KxArray<KxVec3, 16> &itsc, KxArray<PolygonHandle, 16> &itscPl, const KxVec3 &p1, const KxVec3 &p2, int nExclude,
                                        const PolygonHandle exclude[], KXBOOL watch) const
{
    return ShootFiniteRayWithPrecisionFlag(itsc, itscPl, p1, p2, KXFALSE, nExclude, exclude, watch);
}

KXRESULT KxShellLattice::ShootFiniteRayHighPrecision(KxArray<KxVec3, 16> &itsc, KxArray<PolygonHandle, 16> &itscPl, const KxVec3 &p1, const KxVec3 &p2,
                                                     int nExclude, const PolygonHandle exclude[], KXBOOL watch) const
{
    return ShootFiniteRayWithPrecisionFlag(itsc, itscPl, p1, p2, KXTRUE, nExclude, exclude, watch);
}

// Every crossing of the segment p1-p2 with a polygon of the cells along it, in the order of
// the cell walk (from the end with the smaller coordinate on the segment's dominant axis),
// not by distance from p1. KXERR for a lattice that has not been built or a segment with a
// coordinate that is not finite; the lists are emptied in every case.
KXRESULT KxShellLattice::ShootFiniteRayWithPrecisionFlag(KxArray<KxVec3, 16> &itsc, KxArray<PolygonHandle, 16> &itscPl, const KxVec3 &p1, const KxVec3 &p2,
                                                         KXBOOL highPrecision, int nExclude, const PolygonHandle exclude[], KXBOOL watch) const
{
    itsc.CleanUp();
    itscPl.CleanUp();
    if (shell == nullptr || IsEmpty() == KXTRUE || !IsFiniteRayPoint(p1) || !IsFiniteRayPoint(p2)) {
        return KXERR;
    }
    KxArray<unsigned int, 48> cells;
    const KXRESULT res = MakeIntersectingBlockList(cells, p1, p2);
    if (res != KXOK) {
        return res;
    }
    const KxVec3 d = p2 - p1;
    const KxShellLatticeLineSlabs slabs(p1, d);
    KxArray<KxVec3, 4> vtx;
    // Tracing names every polygon met, so then nothing is turned away early.
    const auto admit = [&](PolygonHandle plHd) { return watch == KXTRUE || shell->GetVertexListOfPolygon(vtx, plHd) != KXOK || !slabs.KeepsClearOf(vtx); };
    VisitEachPolygonOnce(*this, cells, admit, [&](PolygonHandle plHd, const KxVec3i &cell) {
        if (watch == KXTRUE) {
            KxStreamOut(KXSTDOUT, "PlId=%d Blk=%d %d %d\n", shell->GetPolygonIdFromHandle(plHd), cell.x, cell.y, cell.z);
        }
        if (IsExcluded(plHd, nExclude, exclude) || shell->GetVertexListOfPolygon(vtx, plHd) != KXOK ||
            !SomeVertexAhead((long)vtx.GetN(), vtx.GetArray(), p1, d, 0.0)) {
            return;
        }
        KxPlane pln;
        if (pln.MakeBestFitPlane((long)vtx.GetN(), vtx.GetArray()) != KXOK) {
            return;
        }
        if (watch == KXTRUE) {
            KxVec3 shown;
            const KXRESULT got = pln.GetIntersection(shown, p1, d);
            KxStreamOut(KXSTDOUT, "GetItsc %d\n", (int)got);
            KxStreamOut(KXSTDOUT, "Pos %s\n", shown.Txt("%10.6lf %10.6lf %10.6lf"));
            KxStreamOut(KXSTDOUT, "DotProd %lf\n", (shown - p1) * d);
        }
        KxVec3 crs;
        if (LineCrossing(crs, pln, p1, d, highPrecision) != KXOK || KxCheckInBetween3(crs, p1, p2) != KXTRUE) {
            return;
        }
        const KXSIDE side = SideOnPolygon(crs, (long)vtx.GetN(), vtx.GetArray(), pln.GetNormal());
        if (watch == KXTRUE) {
            KxStreamOut(KXSTDOUT, "Side %d\n", (int)side);
        }
        if (IsOnPolygon(side)) {
            itsc.AppendItem(crs);
            itscPl.AppendItem(plHd);
        }
    });
    return KXOK;
}

// Parity of the crossings of the ray from org along vec, walked to twice the box diagonal so
// that it leaves the grid from any origin inside. 0 even, 1 odd, 3 when some polygon could
// not be decided (a boundary hit is listed and still makes the answer 3), when vec has no
// length, when a coordinate is not finite, or when the lattice has not been built.
int KxShellLattice::ShootRay(KxArray<KxVec3, 16> &itsc, KxArray<PolygonHandle, 16> &itscPl, const KxVec3 &org, const KxVec3 &vec, KXBOOL watch) const
{
    itsc.CleanUp();
    itscPl.CleanUp();
    if (!IsFiniteRayPoint(org) || !IsFiniteRayPoint(vec) || vec.GetSquareLength() <= KxTolerance * KxTolerance || shell == nullptr || IsEmpty() == KXTRUE) {
        return 3;
    }
    const KxVec3 far = org + vec * (2.0 * (boxMax - boxMin).GetLength() / vec.GetLength());
    KxArray<unsigned int, 64> cells;
    if (MakeIntersectingBlockList(cells, org, far) != KXOK) {
        return 3;
    }
    if (cells.GetN() == 0) {
        return 0;
    }
    int count = 0;
    bool undecided = false;
    const KxShellLatticeLineSlabs slabs(org, far - org);
    KxArray<KxVec3, 4> vtx;
    const auto admit = [&](PolygonHandle plHd) {
        return watch == KXTRUE || shell->GetVertexListOfPolygon(vtx, plHd) != KXOK || !slabs.KeepsClearOf(vtx) || !KxIsWellShapedTriangle(vtx);
    };
    VisitEachPolygonOnce(*this, cells, admit, [&](PolygonHandle plHd, const KxVec3i &) {
        if (watch == KXTRUE) {
            KxStreamOut(KXSTDOUT, "PlId %d\n", shell->GetPolygonIdFromHandle(plHd));
        }
        const long nVtx = (shell->GetVertexListOfPolygon(vtx, plHd) == KXOK ? (long)vtx.GetN() : 0);
        KXBOOL hit = KXFALSE;
        KxVec3 crs;
        if (nVtx == 0 || CalculatePolygonRayIntersection(hit, crs, nVtx, vtx.GetArray(), org, far, watch) != KXOK) {
            undecided = true;
            if (watch == KXTRUE) {
                KxStreamOut(KXSTDOUT, "Hit Edge.\n");
            }
        }
        if (watch == KXTRUE) {
            KxStreamOut(KXSTDOUT, "Hit=%d\n", (int)hit);
        }
        if (hit == KXTRUE) {
            itsc.AppendItem(crs);
            itscPl.AppendItem(plHd);
            ++count;
        }
    });
    return undecided ? 3 : count % 2;
}

KXRESULT KxShellLattice::FindFirstIntersection(PolygonHandle &plHd, KxVec3 &itsc, const KxVec3 &org, const KxVec3 &vec, PolygonHandle excludePlHd) const
{
    return FindFirstIntersectionWithPrecisionFlag(plHd, itsc, org, vec, KXFALSE, excludePlHd.IsNull() ? 0 : 1, &excludePlHd);
}

KXRESULT KxShellLattice::FindFirstIntersection(PolygonHandle &plHd, KxVec3 &itsc, const KxVec3 &org, const KxVec3 &vec, long nExclude,
                                               const PolygonHandle exclude[]) const
{
    return FindFirstIntersectionWithPrecisionFlag(plHd, itsc, org, vec, KXFALSE, nExclude, exclude);
}

KXRESULT KxShellLattice::FindFirstIntersection(PolygonHandle &plHd, KxVec3 &itsc, const KxVec3 &org, const KxVec3 &vec,
                                               const KxConstArrayMask<PolygonHandle> &exclude) const
{
    return FindFirstIntersectionWithPrecisionFlag(plHd, itsc, org, vec, KXFALSE, exclude.GetN(), exclude.GetArray());
}

KXRESULT KxShellLattice::FindFirstIntersectionHighPrecision(PolygonHandle &plHd, KxVec3 &itsc, const KxVec3 &org, const KxVec3 &vec,
                                                            PolygonHandle excludePlHd) const
{
    return FindFirstIntersectionWithPrecisionFlag(plHd, itsc, org, vec, KXTRUE, excludePlHd.IsNull() ? 0 : 1, &excludePlHd);
}

KXRESULT KxShellLattice::FindFirstIntersectionHighPrecision(PolygonHandle &plHd, KxVec3 &itsc, const KxVec3 &org, const KxVec3 &vec, long nExclude,
                                                            const PolygonHandle exclude[]) const
{
    return FindFirstIntersectionWithPrecisionFlag(plHd, itsc, org, vec, KXTRUE, nExclude, exclude);
}

// The nearest polygon crossed by the line org + t vec with t at or a little behind 0: the
// walk through the grid goes in the ray's sense and ends once no nearer crossing can
// follow; of two crossings at the same distance, the one met first stays. The walk covers the box diagonal whatever the length of vec, so a short
// direction finds what a unit one finds. plHd null and itsc at the origin of coordinates when
// nothing is found (a direction of no length or not finite finds nothing); KXERR only when
// the line's clipped entry point does not lie in the box.
// With a sub-lattice, an origin in its box asks it first, and its answer stands when the
// crossing lies in its box too: a crossing beyond that box, of a polygon that reaches into
// it, could have a nearer one of a polygon the sub-lattice does not hold. Otherwise the
// walk leaves the cells the sub-lattice covers to it and the nearer of the two answers wins.
KXRESULT KxShellLattice::FindFirstIntersectionWithPrecisionFlag(PolygonHandle &plHd, KxVec3 &itsc, const KxVec3 &org, const KxVec3 &vec, KXBOOL highPrecision,
                                                                long nExclude, const PolygonHandle exclude[]) const
{
    if (InSubLatticeBox(org)) {
        const KXRESULT res = subLattice->FindFirstIntersectionWithPrecisionFlag(plHd, itsc, org, vec, highPrecision, nExclude, exclude);
        if (res == KXOK && !plHd.IsNull() && InSubLatticeBox(itsc)) {
            return KXOK;
        }
    }
    plHd = PolygonHandle();
    itsc = KxOrigin();
    double bestDist2 = 0.0;
    bool passedSub = false;
    const KXRESULT res = FirstIntersectionOutsideSubLattice(plHd, itsc, bestDist2, passedSub, org, vec, highPrecision, nExclude, exclude);
    if (res != KXOK || !passedSub) {
        return res;
    }
    PolygonHandle subPl;
    KxVec3 subAt;
    if (subLattice->FindFirstIntersectionWithPrecisionFlag(subPl, subAt, org, vec, highPrecision, nExclude, exclude) == KXOK && !subPl.IsNull() &&
        (plHd.IsNull() || (subAt - org).GetSquareLength() < bestDist2)) {
        plHd = subPl;
        itsc = subAt;
    }
    return KXOK;
}

// The walk of FindFirstIntersectionWithPrecisionFlag over this lattice's cells, passing over
// those that the sub-lattice covers (passedSub tells whether it met one); dist2 is the
// squared distance of the crossing found.
KXRESULT KxShellLattice::FirstIntersectionOutsideSubLattice(PolygonHandle &plHd, KxVec3 &itsc, double &bestDist2, bool &passedSub, const KxVec3 &org,
                                                            const KxVec3 &vec, KXBOOL highPrecision, long nExclude, const PolygonHandle exclude[]) const
{
    const double vecLength = vec.GetLength();
    if (shell == nullptr || IsEmpty() == KXTRUE || !IsFiniteRayPoint(org) || !IsFiniteRayPoint(vec) || !(KxTolerance < vecLength)) {
        return KXOK;
    }
    KxVec3 start = org;
    if (KxCheckInsideBoundingBox3(org, boxMin, boxMax) != KXTRUE) {
        KxVec3 c1, c2;
        if (KxClipInfiniteLine3(c1, c2, org, vec, boxMin, boxMax) != KXOK) {
            return KXOK;
        }
        if (KxCheckInsideBoundingBox3(c1, boxMin, boxMax) != KXTRUE) {
            KxErrOut("KxShellLattice::FindFirstIntersection()\n");
            KxErrOut("  KxClipInfiniteLine returned KXOK, but the point doesn't give voxel index.\n");
            return KXERR;
        }
        start = c1;
    }
    const KxVec3 end = start + vec * ((boxMax - boxMin).GetLength() / vecLength);
    // The slack behind the origin is the tolerance measured along the unit direction; as a
    // dot product with vec it is that tolerance times |vec|.
    const double slack = -KxTolerance * vecLength;
    const KxShellLatticeLineSlabs slabs(org, vec);
    PolygonReader plg(*this);
    const auto visit = [&](PolygonHandle cand) {
        if (IsExcluded(cand, nExclude, exclude) || !SomeVertexAhead(plg.nVtx, plg.vtx, org, vec, slack)) {
            return;
        }
        const KxPlane *pln = plg.Plane();
        KxVec3 crs;
        if (pln == nullptr || LineCrossing(crs, *pln, org, vec, highPrecision) != KXOK || !((crs - org) * vec > slack) ||
            !IsOnPolygon(SideOnPolygon(crs, plg.nVtx, plg.vtx, pln->GetNormal()))) {
            return;
        }
        const double dist2 = (crs - org).GetSquareLength();
        if (plHd.IsNull() || dist2 < bestDist2) {
            plHd = cand;
            itsc = crs;
            bestDist2 = dist2;
        }
    };
    // The walk follows the line cell by cell from start, in the order the line enters them,
    // and stops at the first cell the line enters farther from org than the best crossing
    // found, with room for the tolerance and rounding: every crossing of the line lies in a
    // cell that the line enters no later, all of them walked by then. A polygon read from
    // its copy is tested at each cell that lists it, since testing it again cannot change
    // the best crossing and costs less than a visited set; one read from the mesh is tested
    // once. Cells the sub-lattice covers are passed over; whether the line meets any of them
    // is asked of the rest of the cells too.
    // In a grid box thinner than the tolerance on some axis a point may get no cell; the
    // walk then finds nothing, as the cell list of the line would be the error result.
    const KxVec3 ext = boxMax - boxMin;
    if (ext.x <= 2.0 * KxTolerance || ext.y <= 2.0 * KxTolerance || ext.z <= 2.0 * KxTolerance) {
        SegmentCellWalker whole(*this, start, end, true, false);
        KxVec3i c;
        while (whole.Next(c)) {
        }
        if (whole.Failed()) {
            return KXOK;
        }
    }
    int first[3];
    if (GetBlockIndexAutoBound(first[0], first[1], first[2], start) != KXOK) {
        return KXOK;
    }
    const KxVec3 unit = vec / vecLength;
    const long long count[3] = {nBlkX, nBlkY, nBlkZ};
    GridLineStepper cells(boxMin, blkSize, count, first, start, unit);
    // t along the walk is measured from start, which lies ahead of org by startAhead.
    const double startAhead = (start - org) * unit;
    double scale = 0.0;  // the largest coordinate magnitude, for the rounding of t
    for (int i = 0; i < 3; ++i) {
        scale = fmax(scale, fmax(fabs(boxMin[i]), fmax(fabs(boxMax[i]), fabs(org[i]))));
    }
    const double stopMargin = KxTolerance + 1e-9 * scale + 1e-6 * fmin(blkSize.x, fmin(blkSize.y, blkSize.z));
    KxVisited visited;
    // With the cell index of a whole build the copies are read without the cells.
    const bool indexed = (0 < cellCopyBegin.GetN());
    const auto indexOf = [&](const KxVec3i &c) { return c.x + (nBlkX + 1) * (c.y + (nBlkY + 1) * (long long)c.z); };
    // The two cells after the one tested are made early so that their memory is asked for
    // while it is tested: the index entry of the farther one, the balls of the nearer one.
    KxVec3i c, ahead[2];
    double tEnter, aheadT[2];
    int nAhead = 0;
    bool have = cells.Next(c, tEnter);
    while (have && nAhead < 2 && cells.Next(ahead[nAhead], aheadT[nAhead])) {
        ++nAhead;
    }
    const auto advance = [&]() {
        if (nAhead == 0) {
            return false;
        }
        c = ahead[0];
        tEnter = aheadT[0];
        ahead[0] = ahead[1];
        aheadT[0] = aheadT[1];
        --nAhead;
        if (cells.Next(ahead[nAhead], aheadT[nAhead])) {
            ++nAhead;
        }
        return true;
    };
    // A triangle whose ball keeps more than the slab margin off the line lies wholly farther
    // than that from it, so the full test, as KeepsClearOf reasons, could only answer
    // outside; only the ball is read. The full test here takes triangles that are not well
    // shaped too, so the ball of any triangle may turn it away.
    const auto ballClear = [&](const CopyBall &ball) { return KxShellLatticeBallKeepsClearOfLine(ball.centre, fabsf(ball.radius), org, unit); };
    for (; have; have = advance()) {
        if (InSubLatticeRange(c.x, c.y, c.z)) {
            passedSub = true;
            continue;
        }
        const double reach = startAhead + tEnter - stopMargin;  // no crossing in this cell or later is nearer than this
        if (!plHd.IsNull() && 0.0 < reach && bestDist2 < reach * reach) {
            break;
        }
        // With the index, a cell that holds no entry, as its bit says, is passed over unread.
        if (nAhead == 2) {
            const long long far = indexOf(ahead[1]);
            if (!indexed) {
                KxPrefetch(blk + far);
            } else if (CellHoldsEntries(far)) {
                KxPrefetch(&cellCopyBegin[far]);
            }
        }
        if (0 < nAhead) {
            const long long near = indexOf(ahead[0]);
            if (!indexed) {
                plg.PrefetchSlots(blk + near);
            } else if (CellHoldsEntries(near)) {
                KxPrefetch(cellCopyBall.GetArray() + cellCopyBegin[near]);
            }
        }
        const long long at = indexOf(c);
        if (indexed && !CellHoldsEntries(at)) {
            continue;
        }
        if (indexed) {
            // The balls pick the copies to read, which are then asked for all at once, a
            // batch at a time, before the first is tested; the order stays the cell's.
            const int firstEntry = cellCopyBegin[at], lastEntry = cellCopyBegin[at + 1];
            for (int k = firstEntry; k < lastEntry;) {
                int near[16], nNear = 0;  // entries
                for (; k < lastEntry && nNear < 16; ++k) {
                    if (!ballClear(cellCopyBall[k])) {
                        near[nNear++] = k;
                        KxPrefetch(&preparedPlg[cellCopySlot[k]]);
                    }
                }
                for (int j = 0; j < nNear; ++j) {
                    plg.ReadCopy(cellCopySlot[near[j]], cellPlgRun.GetArray() + near[j]);
                    if (!slabs.KeepsClearOf(plg.nVtx, plg.vtx)) {
                        visit(plg.Handle());
                    }
                }
            }
        } else {
            const KxShellLatticeElem *elem = blk + at;
            plg.PrefetchCopies(elem);
            for (long i = 0; i < (long)elem->plgList.GetN(); ++i) {
                // Triangles clear of the line are turned away first: the test costs less
                // than the visited set.
                if (plg.Read(*elem, i) && !slabs.KeepsClearOf(plg.nVtx, plg.vtx) && (!plg.fromMesh || visited.Add(plg.key) == KXOK)) {
                    visit(elem->plgList[i]);
                }
            }
        }
    }
    while (subLattice != nullptr && !passedSub && have && (have = advance())) {
        passedSub = InSubLatticeRange(c.x, c.y, c.z);
    }
    return KXOK;
}

// Vertex i when pos lies within the tolerance of it, else the edge from vertex i to i + 1
// when pos lies on it, tried in that interleaved order from vertex 0; otherwise the
// polygon's interior. A point on vertex i + 1 is therefore reported on the edge i, i + 1 for
// i + 1 > 0. An edge of coinciding ends is never reported (its vertex is).
KxShellElem KxShellLattice::ConvertIntersection(PolygonHandle plHd, const KxVec3 &pos) const
{
    KxShellElem elem;
    elem.kind = KxShellElem::INTERIOR;
    elem.plHd = plHd;
    int nVtx = 0;
    const VertexHandle *vtHd = nullptr;
    if (shell == nullptr || shell->GetPolygon(nVtx, vtHd, plHd) != KXOK) {
        return elem;
    }
    for (int i = 0; i < nVtx; ++i) {
        const VertexHandle a = vtHd[i], b = vtHd[(i + 1) % nVtx];
        KxVec3 pa, pb;
        if (shell->GetVertexPosition(pa, a) != KXOK || shell->GetVertexPosition(pb, b) != KXOK) {
            continue;
        }
        if ((pos - pa).GetSquareLength() < KxTolerance * KxTolerance) {
            elem.kind = KxShellElem::VERTEX;
            elem.vtHd = a;
            elem.plHd = PolygonHandle();
            return elem;
        }
        if (KxCheckPointIsOnLineSegment3(pos, pa, pb) == KXTRUE) {
            elem.kind = KxShellElem::EDGE;
            elem.edVtHd[0] = a;
            elem.edVtHd[1] = b;
            elem.plHd = PolygonHandle();
            return elem;
        }
    }
    return elem;
}

// Every polygon registered in a cell whose box the given polygon crosses, each once, in the
// order of the cells (from the sub-lattice when the polygon's box lies in its box); whether
// two polygons really touch is left to the caller.
KxArray<KxShellLattice::PolygonHandle> KxShellLattice::GetPolygonIntersectionCandidate(long nPlVt, const KxVec3 plVtPos[]) const
{
    KxArray<PolygonHandle> candidate;
    if (shell == nullptr || IsEmpty() == KXTRUE || nPlVt < 1 || plVtPos == nullptr) {
        return candidate;
    }
    if (subLattice != nullptr) {
        KxBoundingBoxMaker3 bbx;
        bbx.Make(nPlVt, plVtPos);
        KxVec3 mn, mx;
        bbx.Get(mn, mx);
        if (InSubLatticeBox(mn) && InSubLatticeBox(mx)) {
            return subLattice->GetPolygonIntersectionCandidate(nPlVt, plVtPos);
        }
    }
    KxArray<KxVec3i> cells;
    MakeIntersectingBlockListPolygon(cells, nPlVt, plVtPos);
    VisitEachPolygonOnce(*this, cells, AdmitAll, [&](PolygonHandle plHd, const KxVec3i &) { candidate.AppendItem(plHd); });
    return candidate;
}
