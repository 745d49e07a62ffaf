// Ray and segment queries of the shell lattice: crossings of a segment, parity along a ray,
// the nearest crossing ahead of an origin, where a point lies on a polygon, and the
// polygons sharing cells with a given polygon. Each query asks the grid for the cells
// along the ray, segment or polygon and tests only the polygons registered there, each
// once per call, at the first listed cell that holds it.
#include <emmintrin.h>
#include <math.h>

#include <algorithm>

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

// The point, lying in the plane of a polygon, is on it (inside or on its outline), as
// SideOnPolygon tells.
bool IsOnPolygonAt(const KxVec3 &pos, long nVtx, const KxVec3 vtx[], const KxVec3 &nom)
{
    return (nVtx == 3 ? KxIsOnTriangle3(pos, vtx) : IsOnPolygon(SideOnPolygon(pos, nVtx, vtx, nom)));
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
// the line leaves the first cell along an axis comes from that cell's face; each later face
// along the axis lies one cell's size farther, so its t is the first one plus the count of
// cells times the t a cell takes: each t is rounded a fixed few times, however long the
// walk, and no error gathers. Where the line leaves through an edge or a corner, the cells
// beside it that the line only touches come one at a time, the lower axis first: each shares
// with the cells before and after it the face point the line passes. Cells whose face the
// line meets within the rounding of t may be passed over; a polygon crossing the line there
// lies within the tolerance of both cells and is filed in both.
// A step picks its axis by comparisons whose results are used as numbers, not as branches:
// the axis changes from step to step in no pattern that the processor could predict.
class GridLineStepper {
public:
    GridLineStepper(const KxVec3 &boxMin, const KxVec3 &blkSize, const long long count[3], const long long stride[3], const int first[3], const KxVec3 &start,
                    const KxVec3 &u)
    {
        // No face passed yet, set by vector stores: the compiler makes plain stores of zeros a
        // string store, which takes longer to start than the rest of the set-up.
        _mm_storeu_pd(passed, _mm_setzero_pd());
        _mm_store_sd(passed + 2, _mm_setzero_pd());
        for (int i = 0; i < 3; ++i) {
            const int step = (0.0 < u[i] ? 1 : (u[i] < 0.0 ? -1 : 0));
            const double face = boxMin[i] + (double)(0 < step ? first[i] + 1 : first[i]) * blkSize[i];
            const double inv = (step == 0 ? 0.0 : 1.0 / u[i]);
            n[i] = (unsigned int)count[i];
            c[i] = first[i];
            cellStep[i] = step;
            atStep[i] = step * stride[i];
            at += (long long)first[i] * stride[i];
            tFirst[i] = (step == 0 ? INFINITY : (face - start[i]) * inv);
            tCell[i] = blkSize[i] * fabs(inv);
            perCell[i] = (step == 0 ? 0.0 : fabs(u[i]) / blkSize[i]);
            tLeave[i] = tFirst[i];
        }
    }
    int X(void) const { return c[0]; }  // the cell the walk is in
    int Y(void) const { return c[1]; }
    int Z(void) const { return c[2]; }
    long long At(void) const { return at; }  // its LinearIndex
    double Enter(void) const { return t; }   // the t at which the line entered it (0 for the first)
    // On to the next cell; false once the line has left the grid.
    bool Step(void)
    {
        const int m0 = (int)((tLeave[0] <= tLeave[1]) & (tLeave[0] <= tLeave[2]));
        const int m1 = (1 - m0) & (int)(tLeave[1] <= tLeave[2]);
        const int m[3] = {m0, m1, 1 - m0 - m1};
        const double t12 = (tLeave[2] < tLeave[1] ? tLeave[2] : tLeave[1]);
        const double tNext = (t12 < tLeave[0] ? t12 : tLeave[0]);
        if (!(tNext < INFINITY)) {  // only with no direction at all
            return false;
        }
        t = (t < tNext ? tNext : t);
        bool inside = true;
        for (int i = 0; i < 3; ++i) {
            c[i] += m[i] * cellStep[i];
            at += m[i] * atStep[i];
            passed[i] += (double)m[i];
            tLeave[i] = tFirst[i] + passed[i] * tCell[i];
            inside = inside & ((unsigned int)c[i] < n[i]);
        }
        return inside;
    }
    // Steps on to the next cell whose clearance (KxShellLattice::cellClearance, of the line's
    // way: the four bits from shift on) is 0 or that the line enters after tStop, passing
    // over at once the cells ahead that a clearance says hold nothing; false once the line
    // has left the grid. The entry of begin at the LinearIndex of each cell it comes to is
    // asked for early: the run of a cell with entries begins there.
    bool StepToEntries(const unsigned char clearance[], int shift, const int begin[], double tStop)
    {
        bool inside = true;
        for (int d = (clearance[at] >> shift) & 15; inside;) {
            inside = (1 < d ? LeaveCube(d - 1) : Step());
            if (inside) {
                KxPrefetch(begin + at);
            }
            if (inside && (tStop < t || (d = (clearance[at] >> shift) & 15) == 0)) {
                break;
            }
        }
        return inside;
    }

private:
    // Passes over the cells ahead within r cells of this one along every axis, which hold
    // nothing, to the cell the line enters when it leaves them: the same cell, LinearIndex,
    // faces passed and entering t as stepping cell by cell gives. The cell-by-cell walk
    // takes the faces of the three axes in the order of their t, a lower axis first among
    // equal t, and the faces of one axis come at t that never fall; so the face by which the
    // line leaves the cube of those cells is the first in that order of the three axes' faces
    // r + 1 cells on, and every axis has passed the faces that come before it in that order.
    // False when the line leaves the grid on the way.
    bool LeaveCube(int r)
    {
        double tOut[3];
        for (int i = 0; i < 3; ++i) {
            tOut[i] = tFirst[i] + (passed[i] + (double)r) * tCell[i];
        }
        const int a = ((tOut[0] <= tOut[1]) & (tOut[0] <= tOut[2])) ? 0 : (tOut[1] <= tOut[2] ? 1 : 2);
        const double tExit = tOut[a];
        if (!(tExit < INFINITY)) {  // only with no direction at all
            return false;
        }
        bool inside = true;
        for (int i = 0; i < 3; ++i) {
            const int k = (i == a ? r + 1 : FacesBefore(i, tExit, i < a, r));
            c[i] += k * cellStep[i];
            at += k * atStep[i];
            passed[i] += (double)k;
            tLeave[i] = tFirst[i] + passed[i] * tCell[i];
            inside = inside & ((unsigned int)c[i] < n[i]);
        }
        t = (t < tExit ? tExit : t);
        return inside;
    }
    // How many of the next faces across axis i, at most r, the line meets before tExit (or
    // at it, when orEqual): first estimated by a division, then settled by the same sums
    // that give each face's t.
    int FacesBefore(int i, double tExit, bool orEqual, int r) const
    {
        if (cellStep[i] == 0) {
            return 0;
        }
        const auto before = [&](int j) {  // the j-th face on (1 the next) comes first
            const double tj = tFirst[i] + (passed[i] + (double)(j - 1)) * tCell[i];
            return tj < tExit || (orEqual && tj == tExit);
        };
        const double guess = (tExit - tFirst[i]) * perCell[i] - passed[i] + 1.0;
        int k = (guess < 0.0 ? 0 : (guess > (double)r ? r : (int)guess));
        while (0 < k && !before(k)) {
            --k;
        }
        while (k < r && before(k + 1)) {
            ++k;
        }
        return k;
    }

    unsigned int n[3];  // cells along each axis
    int c[3], cellStep[3];
    long long atStep[3];  // the change of LinearIndex of a step along each axis
    long long at = 0;
    double tFirst[3];   // where the line leaves the first cell across each axis (infinite along none)
    double tCell[3];    // the t the line takes to cross one cell along each axis
    double perCell[3];  // its inverse
    double passed[3];   // faces passed across each axis
    double tLeave[3];   // where it leaves the cell it is in across each axis
    double t = 0.0;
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

// The state of one nearest-crossing walk over this lattice's cells and the tests of the
// polygons it meets: the best crossing so far, which a nearer one replaces, and the copies
// tested already.
struct KxShellLattice::FirstHitSearch {
    FirstHitSearch(const KxShellLattice &ltc, const KxVec3 &org, const KxVec3 &vec, double vecLength, KXBOOL highPrecision, long nExclude,
                   const PolygonHandle exclude[], PolygonHandle &plHd, KxVec3 &itsc, double &bestDist2)
        : ltc(ltc), org(org), vec(vec), unit(vec * (1.0 / vecLength)), slack(-KxTolerance * vecLength), slabs(org, vec), ballQuads(org, unit),
          floatBallQuads(org, unit, ltc.ballCentreBound), byFloatBalls(floatBallQuads.RoundingAllowance() < FloatBallAllowance(ltc)),
          highPrecision(highPrecision), nExclude(nExclude), exclude(exclude), plg(ltc), plHd(plHd), itsc(itsc), bestDist2(bestDist2)
    {
        // Four at a time: the compiler makes a plain loop a string store, which takes longer
        // to start than the rest of the walk's set-up.
        const __m128i none = _mm_set1_epi32(-1);
        for (int i = 0; i < 16; i += 4) {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(tested + i), none);
        }
    }
    static double FloatBallAllowance(const KxShellLattice &ltc);  // the rounding allowance up to which the balls are judged in float
    template <class ClearLanes>
    int GatherNearEntries(int near[32], int &k, int lastEntry, ClearLanes clearLanes) const;  // a batch of the entries whose balls come near the line
    void TestIndexedCell(long long at);                                                       // the copies of a cell, by the copy index
    void TestCell(const KxShellLatticeElem &cell);                                            // the entries of a cell, by its lists
    void Visit(PolygonHandle cand);  // the polygon read into plg: its crossing, when nearer than the best
    bool Untested(int slot);         // the copy in the slot was not tested yet in this walk (then noted)

    const KxShellLattice &ltc;
    const KxVec3 org, vec, unit;  // the line org + t vec, and vec's direction
    // The slack behind the origin is the tolerance measured along the unit direction; as a
    // dot product with vec it is that tolerance times |vec|.
    const double slack;
    const KxShellLatticeLineSlabs slabs;
    const KxShellLatticeBallQuadFilter ballQuads;
    const KxShellLatticeBallQuadFloatFilter floatBallQuads;
    const bool byFloatBalls;  // the balls are judged in float, which turns away nearly all that ballQuads does
    const KXBOOL highPrecision;
    const long nExclude;
    const PolygonHandle *exclude;
    PolygonReader plg;
    KxVisited visited;  // the polygons read from the mesh
    // The slots of the last copies tested, oldest overwritten first: a copy found here is
    // passed over, since testing it again cannot change the best crossing. A polygon that
    // reaches into several cells of the walk mostly comes up in the next ones.
    int tested[16];
    int nextTested = 0;
    PolygonHandle &plHd;
    KxVec3 &itsc;
    double &bestDist2;
};

// The sixteen slots are compared four at a time.
bool KxShellLattice::FirstHitSearch::Untested(int slot)
{
    const __m128i wanted = _mm_set1_epi32(slot);
    __m128i found = _mm_setzero_si128();
    for (int i = 0; i < 16; i += 4) {
        found = _mm_or_si128(found, _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(tested + i)), wanted));
    }
    const bool seen = (_mm_movemask_epi8(found) != 0);
    if (!seen) {
        tested[nextTested] = slot;
        nextTested = (nextTested + 1) % 16;
    }
    return !seen;
}

// A crossing of a well-shaped triangle's plane clear of the triangle is turned away before
// the in-triangle test, which could only find it outside.
void KxShellLattice::FirstHitSearch::Visit(PolygonHandle cand)
{
    if (IsExcluded(cand, nExclude, exclude) || !SomeVertexAhead(plg.nVtx, plg.vtx, org, vec, slack)) {
        return;
    }
    const KxPlane *pln = plg.Plane();
    KxVec3 crs;
    if (pln == nullptr || LineCrossing(crs, *pln, org, vec, highPrecision) != KXOK || !((crs - org) * vec > slack) ||
        (plg.wellShaped && KxShellLatticePointClearOfTriangle(crs, plg.vtx)) || !IsOnPolygonAt(crs, plg.nVtx, plg.vtx, pln->GetNormal())) {
        return;
    }
    const double dist2 = (crs - org).GetSquareLength();
    if (plHd.IsNull() || dist2 < bestDist2) {
        plHd = cand;
        itsc = crs;
        bestDist2 = dist2;
    }
}

// Float keeps the balls' test cheap where its rounding allowance is small beside a cell,
// and so beside the triangles that crowd the cells where the walk tests them; far from the
// origin of coordinates, where it is not, the balls are judged in double.
double KxShellLattice::FirstHitSearch::FloatBallAllowance(const KxShellLattice &ltc)
{
    const KxVec3 &size = ltc.GetBlockSize();
    return std::min(size.x, std::min(size.y, size.z)) / 64.0;
}

// From entry k on, before lastEntry, the entries whose balls do not keep clear of the line by
// clearLanes(quad) (a bit for each lane that does), in order, until near holds 28 or more;
// k moves past the quads judged. Their number is returned. Each quad's four lanes are
// written at once, its kept entries first, without a branch on each ball's answer, which
// no prediction could follow.
template <class ClearLanes>
int KxShellLattice::FirstHitSearch::GatherNearEntries(int near[32], int &k, int lastEntry, ClearLanes clearLanes) const
{
    const BallQuad *quad = ltc.cellBallQuad.GetArray();
    int nNear = 0;
    for (; k < lastEntry && nNear <= 28; k = (k | 3) + 1) {
        const KxShellLatticeLaneList &kept = KxShellLatticeLanesOf(~clearLanes(quad[k >> 2]) & KxShellLatticeQuadLanes(k, lastEntry));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(near + nNear), _mm_add_epi32(_mm_set1_epi32(k & ~3), kept.Lanes()));
        nNear += kept.n;
    }
    return nNear;
}

// A triangle whose ball keeps more than the slab margin off the line lies wholly farther
// than that from it, so the full test, as KeepsClearOf reasons, could only answer outside;
// only the ball is read. The full test here takes triangles that are not well shaped too,
// so the ball of any triangle may turn it away. The balls pick the copies to read, a batch
// of quads at a time (GatherNearEntries); the copies of a batch are then asked for all at
// once before the first is tested, in the cell's order.
void KxShellLattice::FirstHitSearch::TestIndexedCell(long long at)
{
    const int firstEntry = ltc.cellCopyBegin[at], lastEntry = ltc.cellCopyBegin[at + 1];
    const int *slotOf = ltc.cellCopySlot.GetArray();
    const auto inFloat = [this](const BallQuad &q) { return floatBallQuads.KeepClear(q.x, q.y, q.z, q.radius); };
    const auto inDouble = [this](const BallQuad &q) { return ballQuads.KeepClear(KxShellLatticeBallQuadLanes(q.x, q.y, q.z, q.radius)); };
    for (int k = firstEntry; k < lastEntry;) {
        int near[32];  // entries
        const int nNear = (byFloatBalls ? GatherNearEntries(near, k, lastEntry, inFloat) : GatherNearEntries(near, k, lastEntry, inDouble));
        for (int j = 0; j < nNear; ++j) {  // both cache lines of a copy's corners
            const char *copy = reinterpret_cast<const char *>(&ltc.preparedPlg[slotOf[near[j]]]);
            KxPrefetch(copy);
            KxPrefetch(copy + sizeof(KxVec3[3]) - 1);
        }
        for (int j = 0; j < nNear; ++j) {
            const int slot = slotOf[near[j]];
            if (Untested(slot)) {
                plg.ReadCopy(slot, ltc.cellPlgRun.GetArray() + near[j]);
                if (!slabs.KeepsClearOf(plg.nVtx, plg.vtx)) {
                    Visit(plg.Handle());
                }
            }
        }
    }
}

// Triangles clear of the line are turned away first: the test costs less than the visited
// set. A polygon read from the mesh is tested once; one read from its copy at each cell
// that lists it.
void KxShellLattice::FirstHitSearch::TestCell(const KxShellLatticeElem &cell)
{
    plg.PrefetchCopies(&cell);
    for (long i = 0; i < (long)cell.plgList.GetN(); ++i) {
        if (plg.Read(cell, i) && !slabs.KeepsClearOf(plg.nVtx, plg.vtx) && (!plg.fromMesh || visited.Add(plg.key) == KXOK)) {
            Visit(cell.plgList[i]);
        }
    }
}

// The point where the line org + t vec first lies in the grid box: org itself, or where the
// line enters the box. false when the line misses the box; KXERR in res when the clipped
// point lies outside it after all.
bool KxShellLattice::StartInBox(KxVec3 &start, KXRESULT &res, const KxVec3 &org, const KxVec3 &vec) const
{
    res = KXOK;
    start = org;
    if (KxCheckInsideBoundingBox3(org, boxMin, boxMax) == KXTRUE) {
        return true;
    }
    KxVec3 c1, c2;
    if (KxClipInfiniteLine3(c1, c2, org, vec, boxMin, boxMax) != KXOK) {
        return false;
    }
    if (KxCheckInsideBoundingBox3(c1, boxMin, boxMax) != KXTRUE) {
        KxErrOut("KxShellLattice::FindFirstIntersection()\n");
        KxErrOut("  KxClipInfiniteLine returned KXOK, but the point doesn't give voxel index.\n");
        res = KXERR;
        return false;
    }
    start = c1;
    return true;
}

// In a grid box thinner than the tolerance on some axis a point may get no cell: then the
// cell list of the segment from start along the box diagonal would be the error result.
bool KxShellLattice::SegmentGetsCells(const KxVec3 &start, const KxVec3 &vec) const
{
    const KxVec3 ext = boxMax - boxMin;
    if (2.0 * KxTolerance < ext.x && 2.0 * KxTolerance < ext.y && 2.0 * KxTolerance < ext.z) {
        return true;
    }
    SegmentCellWalker whole(*this, start, start + vec * (ext.GetLength() / vec.GetLength()), true, false);
    KxVec3i c;
    while (whole.Next(c)) {
    }
    return !whole.Failed();
}

// The walk of FindFirstIntersectionWithPrecisionFlag over this lattice's cells, passing over
// those that the sub-lattice covers (passedSub tells whether it met one); dist2 is the
// squared distance of the crossing found.
// The walk follows the line cell by cell from start, in the order the line enters them,
// and stops at the first cell the line enters farther from org than the best crossing
// found, with room for the tolerance and rounding: every crossing of the line lies in a
// cell that the line enters no later, all of them walked by then. With the copy index it
// steps over the cells without entries, many at a time where their clearance allows.
// Cells the sub-lattice covers are passed over; whether the line meets any of them is
// asked of the rest of the cells too. A grid box in which the line's cells cannot be had
// finds nothing.
KXRESULT KxShellLattice::FirstIntersectionOutsideSubLattice(PolygonHandle &plHd, KxVec3 &itsc, double &bestDist2, bool &passedSub, const KxVec3 &org,
                                                            const KxVec3 &vec, KXBOOL highPrecision, long nExclude, const PolygonHandle exclude[]) const
{
    const double vecLength = vec.GetLength();
    if (shell == nullptr || IsEmpty() == KXTRUE || !IsFiniteRayPoint(org) || !IsFiniteRayPoint(vec) || !(KxTolerance < vecLength)) {
        return KXOK;
    }
    KxVec3 start;
    KXRESULT res;
    int first[3];
    if (!StartInBox(start, res, org, vec) || !SegmentGetsCells(start, vec) || GetBlockIndexAutoBound(first[0], first[1], first[2], start) != KXOK) {
        return res;
    }
    // With the index, the walk stops only at cells that hold entries, and the copies are then
    // read without the cells. The cells without entries that it passes over include those of
    // the sub-lattice's range: the sub-lattice finds a crossing only where a polygon lies,
    // in a cell of this lattice that holds it. The first cell's clearance and run are asked
    // for before the rest of the walk is set up, which takes about as long as they take to
    // come. The line's way is read from vec: its unit direction, which the walk follows, has
    // the same signs, but for a part so small that it vanishes there, along which the walk
    // then does not move, so that either way's clearance holds for it.
    const long long count[3] = {nBlkX, nBlkY, nBlkZ};
    const long long stride[3] = {1, nBlkX + 1, (nBlkX + 1) * (nBlkY + 1)};
    const int way = (vec.x < 0.0 ? 1 : 0) + (vec.y < 0.0 ? 2 : 0) + (vec.z < 0.0 ? 4 : 0);
    const long long nCell = stride[2] * (nBlkZ + 1);
    const unsigned char *clearance = (0 < cellCopyBegin.GetN() ? cellClearance.GetArray() + (way >> 1) * nCell : nullptr);
    const int shift = 4 * (way & 1);
    if (clearance != nullptr) {
        const long long firstAt = CellIndex(first[0], first[1], first[2]);
        KxPrefetch(clearance + firstAt);
        KxPrefetch(cellCopyBegin.GetArray() + firstAt);
    }
    FirstHitSearch search(*this, org, vec, vecLength, highPrecision, nExclude, exclude, plHd, itsc, bestDist2);
    GridLineStepper cells(boxMin, blkSize, count, stride, first, start, search.unit);
    // t along the walk is measured from start, which lies ahead of org by startAhead.
    const double startAhead = (start - org) * search.unit;
    double scale = 0.0;  // the largest coordinate magnitude, for the rounding of t
    for (int i = 0; i < 3; ++i) {
        scale = std::max(scale, std::max(fabs(boxMin[i]), std::max(fabs(boxMax[i]), fabs(org[i]))));
    }
    const double stopMargin = KxTolerance + 1e-9 * scale + 1e-6 * std::min(blkSize.x, std::min(blkSize.y, blkSize.z));
    double tStop = INFINITY;  // the walk may stop at any cell entered later
    const auto nextCell = [&]() { return (clearance != nullptr ? cells.StepToEntries(clearance, shift, cellCopyBegin.GetArray(), tStop) : cells.Step()); };
    bool inGrid = (clearance == nullptr || ((clearance[cells.At()] >> shift) & 15) == 0 || nextCell());
    for (; inGrid; inGrid = nextCell()) {
        if (InSubLatticeRange(cells.X(), cells.Y(), cells.Z())) {
            passedSub = true;
            continue;
        }
        const double reach = startAhead + cells.Enter() - stopMargin;  // no crossing in this cell or later is nearer than this
        if (!plHd.IsNull() && 0.0 < reach && bestDist2 < reach * reach) {
            break;
        }
        if (clearance != nullptr) {
            search.TestIndexedCell(cells.At());
        } else {
            search.TestCell(blk[cells.At()]);
        }
        tStop = (plHd.IsNull() ? INFINITY : sqrt(bestDist2) + stopMargin - startAhead);
    }
    while (subLattice != nullptr && !passedSub && inGrid && (inGrid = cells.Step())) {
        passedSub = InSubLatticeRange(cells.X(), cells.Y(), cells.Z());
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
