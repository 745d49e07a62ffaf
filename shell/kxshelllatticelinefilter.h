#ifndef KX_SHELL_KXSHELLLATTICELINEFILTER_H
#define KX_SHELL_KXSHELLLATTICELINEFILTER_H

#include <emmintrin.h>

#include "base/kxarray.h"
#include "base/kxtolerance.h"
#include "base/kxplane.h"
#include "base/kxvec3.h"
#include "geometry/kxinsidetest.h"
#include "shell/kxshelllattice.h"

// Quick tests that tell, before the full crossing test, that a triangle cannot be crossed
// by a line: the ray and segment queries of the shell lattice turn such triangles away.

// Two planes that contain the line org + t vec and stand square to each other, for telling
// quickly that a triangle keeps away from the line.
class KxShellLatticeLineSlabs {
public:
    KxShellLatticeLineSlabs(const KxVec3 &org, const KxVec3 &vec) : org(org)
    {
        n1 = vec.GetArbitraryPerpendicularVector();
        n2 = vec ^ n1;
        usable = (n1.Normalize() == KXOK && n2.Normalize() == KXOK);
    }
    // The triangle lies wholly on one side of one plane, farther than a few tolerances from
    // it. A point of the line then lies well outside the triangle and its tolerance band, so
    // the full crossing test could only answer outside; only triangles are judged, since a
    // polygon of more corners need not be flat and its inside test works on a projection.
    bool KeepsClearOf(const KxArray<KxVec3, 4> &vtx) const { return KeepsClearOf((long)vtx.GetN(), vtx.GetArray()); }
    bool KeepsClearOf(long nVtx, const KxVec3 vtx[]) const
    {
        if (!usable || nVtx != 3) {
            return false;
        }
        const double margin = 4.0 * KxTolerance;
        double lo1 = 0.0, hi1 = 0.0, lo2 = 0.0, hi2 = 0.0;
        for (int i = 0; i < 3; ++i) {
            const KxVec3 rel = vtx[i] - org;
            const double s1 = rel * n1, s2 = rel * n2;
            lo1 = (i == 0 || s1 < lo1 ? s1 : lo1);
            hi1 = (i == 0 || s1 > hi1 ? s1 : hi1);
            lo2 = (i == 0 || s2 < lo2 ? s2 : lo2);
            hi2 = (i == 0 || s2 > hi2 ? s2 : hi2);
        }
        return margin < lo1 || hi1 < -margin || margin < lo2 || hi2 < -margin;
    }

private:
    KxVec3 org, n1, n2;  // a point of the line and the two planes' unit normals
    bool usable;         // the line has a direction
};

// The same judgement from a ball around the triangle (its centre and radius in float, the
// ball holding every corner), for a line org + t unit of unit direction: the ball keeps
// more than the slab margin off the line, so every point of the triangle does. The squared
// distance of the centre from the line is |w|^2 - (w . unit)^2 for w from org to the
// centre; the last term covers its rounding, which grows with the distance of the ball
// from the origin. An infinite radius keeps clear of nothing.
inline bool KxShellLatticeBallKeepsClearOfLine(const float centre[3], float radius, const KxVec3 &org, const KxVec3 &unit)
{
    const KxVec3 w((double)centre[0] - org.x, (double)centre[1] - org.y, (double)centre[2] - org.z);
    const double reach = (double)radius + 4.0 * KxTolerance, along = w * unit, w2 = w * w;
    return reach * reach + along * along + 1e-12 * w2 < w2;
}

// The lanes of a quad of balls (four entries from one whose number is a multiple of four)
// that hold entries from k to before last: bit j for entry k - k % 4 + j.
inline int KxShellLatticeQuadLanes(int k, int last)
{
    const int lane0 = k & ~3, nLane = (last - lane0 < 4 ? last - lane0 : 4);
    return (15 << (k - lane0)) & ((1 << nLane) - 1);
}

// The lanes of a quad that a mask of four bits sets, in order, and how many they are.
struct alignas(16) KxShellLatticeLaneList {
    int lane[4] = {};  // the set lanes first, zeros after them
    int n = 0;
    __m128i Lanes(void) const { return _mm_load_si128(reinterpret_cast<const __m128i *>(lane)); }
};

// The lists of all sixteen masks, made by the compiler.
struct KxShellLatticeLaneTable {
    KxShellLatticeLaneList of[16];
    constexpr KxShellLatticeLaneTable()
    {
        for (int mask = 0; mask < 16; ++mask) {
            for (int j = 0; j < 4; ++j) {
                if (((mask >> j) & 1) != 0) {
                    of[mask].lane[of[mask].n++] = j;
                }
            }
        }
    }
};

// The list of a mask's lanes, so that a quad's kept entries are written at once, without a
// branch on each lane.
inline const KxShellLatticeLaneList &KxShellLatticeLanesOf(int mask)
{
    static constexpr KxShellLatticeLaneTable table;
    return table.of[mask];
}

// The lanes whose radius is not below 0, as 0.0f <= radius[j] tells: well-shaped triangles.
inline int KxShellLatticeQuadWellShaped(const float radius[4])
{
    return _mm_movemask_ps(_mm_cmple_ps(_mm_setzero_ps(), _mm_loadu_ps(radius)));
}

// A quad's four balls, given coordinate by coordinate, in two pairs of SSE2's lanes of
// doubles, balls 0 and 1 in pair 0: the centres and the radii with their signs dropped, as
// fabsf drops them.
struct KxShellLatticeBallQuadLanes {
    KxShellLatticeBallQuadLanes(const float x[4], const float y[4], const float z[4], const float radius[4])
    {
        const __m128 fx = _mm_loadu_ps(x), fy = _mm_loadu_ps(y), fz = _mm_loadu_ps(z);
        const __m128 fr = _mm_and_ps(_mm_loadu_ps(radius), _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF)));
        cx[0] = _mm_cvtps_pd(fx);
        cy[0] = _mm_cvtps_pd(fy);
        cz[0] = _mm_cvtps_pd(fz);
        r[0] = _mm_cvtps_pd(fr);
        cx[1] = _mm_cvtps_pd(_mm_movehl_ps(fx, fx));
        cy[1] = _mm_cvtps_pd(_mm_movehl_ps(fy, fy));
        cz[1] = _mm_cvtps_pd(_mm_movehl_ps(fz, fz));
        r[1] = _mm_cvtps_pd(_mm_movehl_ps(fr, fr));
    }
    __m128d cx[2], cy[2], cz[2], r[2];
};

// KxShellLatticeBallKeepsClearOfLine for the four balls of a quad at a time: the same
// operations in the same order, so the same answers.
class KxShellLatticeBallQuadFilter {
public:
    KxShellLatticeBallQuadFilter(const KxVec3 &org, const KxVec3 &unit)
        : ox(_mm_set1_pd(org.x)), oy(_mm_set1_pd(org.y)), oz(_mm_set1_pd(org.z)), ux(_mm_set1_pd(unit.x)), uy(_mm_set1_pd(unit.y)), uz(_mm_set1_pd(unit.z)),
          margin(_mm_set1_pd(4.0 * KxTolerance)), rounding(_mm_set1_pd(1e-12))
    {
    }
    // Bit j set when ball j keeps clear of the line.
    int KeepClear(const KxShellLatticeBallQuadLanes &q) const { return KeepClear(q, 0) | (KeepClear(q, 1) << 2); }

private:
    int KeepClear(const KxShellLatticeBallQuadLanes &q, int p) const  // bits 0 and 1 for the balls of pair p
    {
        const __m128d wx = _mm_sub_pd(q.cx[p], ox), wy = _mm_sub_pd(q.cy[p], oy), wz = _mm_sub_pd(q.cz[p], oz);
        const __m128d reach = _mm_add_pd(q.r[p], margin);
        const __m128d along = _mm_add_pd(_mm_add_pd(_mm_mul_pd(wx, ux), _mm_mul_pd(wy, uy)), _mm_mul_pd(wz, uz));
        const __m128d w2 = _mm_add_pd(_mm_add_pd(_mm_mul_pd(wx, wx), _mm_mul_pd(wy, wy)), _mm_mul_pd(wz, wz));
        const __m128d near = _mm_add_pd(_mm_add_pd(_mm_mul_pd(reach, reach), _mm_mul_pd(along, along)), _mm_mul_pd(rounding, w2));
        return _mm_movemask_pd(_mm_cmplt_pd(near, w2));
    }

    __m128d ox, oy, oz;  // the line's origin in both lanes
    __m128d ux, uy, uz;  // its unit direction
    __m128d margin, rounding;
};

// The judgement of KxShellLatticeBallQuadFilter in single precision, four balls in one
// vector, for balls whose centres have no coordinate of magnitude above centreBound: a ball
// is turned away only when the line certainly keeps more than the slab margin off it, so
// that the quick test it stands in for could turn it away too; near the rim it may keep a
// ball that test turns away. The distance of a centre from the line is |w x unit| for w
// from org to the centre, each in float. Rounding org to float and the subtraction err by
// at most 2^-24 (centreBound + 2 |org|) per coordinate (|org| the largest magnitude of its
// coordinates), and the cross product's terms add no more than four times that, so the
// computed distance lies within 14 times it of the true one; the margin carries 64 times
// it, and the reach is grown by 2^-16 over the rounding of the squares and of the reach.
class KxShellLatticeBallQuadFloatFilter {
public:
    KxShellLatticeBallQuadFloatFilter(const KxVec3 &org, const KxVec3 &unit, double centreBound)
        : ox(_mm_set1_ps((float)org.x)), oy(_mm_set1_ps((float)org.y)), oz(_mm_set1_ps((float)org.z)), ux(_mm_set1_ps((float)unit.x)),
          uy(_mm_set1_ps((float)unit.y)), uz(_mm_set1_ps((float)unit.z))
    {
        const double ax = fabs(org.x), ay = fabs(org.y), az = fabs(org.z);
        const double orgBound = (ax > ay ? (ax > az ? ax : az) : (ay > az ? ay : az));
        allowance = (centreBound + 2.0 * orgBound) * (1.0 / 262144.0);
        // Grown by more than float's rounding, so never below the sum in double.
        margin = _mm_set1_ps((float)((4.0 * KxTolerance + allowance) * (1.0 + 1.0 / 1048576.0)));
        grow = _mm_set1_ps(1.0f + 1.0f / 65536.0f);
    }
    // The part of the margin that covers rounding, which grows with the coordinates: where it
    // is not small beside the balls, the filter turns few of them away.
    double RoundingAllowance(void) const { return allowance; }
    // Bit j set when ball j keeps clear of the line; the radii's signs are dropped.
    int KeepClear(const float x[4], const float y[4], const float z[4], const float radius[4]) const
    {
        const __m128 wx = _mm_sub_ps(_mm_loadu_ps(x), ox), wy = _mm_sub_ps(_mm_loadu_ps(y), oy), wz = _mm_sub_ps(_mm_loadu_ps(z), oz);
        const __m128 cx = _mm_sub_ps(_mm_mul_ps(wy, uz), _mm_mul_ps(wz, uy));
        const __m128 cy = _mm_sub_ps(_mm_mul_ps(wz, ux), _mm_mul_ps(wx, uz));
        const __m128 cz = _mm_sub_ps(_mm_mul_ps(wx, uy), _mm_mul_ps(wy, ux));
        const __m128 dist2 = _mm_add_ps(_mm_add_ps(_mm_mul_ps(cx, cx), _mm_mul_ps(cy, cy)), _mm_mul_ps(cz, cz));
        const __m128 r = _mm_and_ps(_mm_loadu_ps(radius), _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF)));
        const __m128 reach = _mm_mul_ps(_mm_add_ps(r, margin), grow);
        return _mm_movemask_ps(_mm_cmpgt_ps(dist2, _mm_mul_ps(reach, reach)));  // false for NaN and for an infinite reach
    }

private:
    __m128 ox, oy, oz;  // the line's origin in every lane
    __m128 ux, uy, uz;  // its unit direction
    __m128 margin;      // the slab margin and the rounding allowance, rounded up
    __m128 grow;
    double allowance;
};

// KxShellLatticeBallKeepsClearOfPoint for the four balls of a quad at a time, likewise.
class KxShellLatticeBallQuadPointFilter {
public:
    explicit KxShellLatticeBallQuadPointFilter(const KxVec3 &pos)
        : px(_mm_set1_pd(pos.x)), py(_mm_set1_pd(pos.y)), pz(_mm_set1_pd(pos.z)), margin(_mm_set1_pd(4.0 * KxTolerance)), rounding(_mm_set1_pd(1e-12))
    {
    }
    // Bit j set when ball j keeps clear of the point.
    int KeepClear(const KxShellLatticeBallQuadLanes &q) const { return KeepClear(q, 0) | (KeepClear(q, 1) << 2); }

private:
    int KeepClear(const KxShellLatticeBallQuadLanes &q, int p) const  // bits 0 and 1 for the balls of pair p
    {
        const __m128d wx = _mm_sub_pd(q.cx[p], px), wy = _mm_sub_pd(q.cy[p], py), wz = _mm_sub_pd(q.cz[p], pz);
        const __m128d reach = _mm_add_pd(q.r[p], margin);
        const __m128d w2 = _mm_add_pd(_mm_add_pd(_mm_mul_pd(wx, wx), _mm_mul_pd(wy, wy)), _mm_mul_pd(wz, wz));
        const __m128d near = _mm_add_pd(_mm_mul_pd(reach, reach), _mm_mul_pd(rounding, w2));
        return _mm_movemask_pd(_mm_cmplt_pd(near, w2));
    }

    __m128d px, py, pz;  // the point in both lanes
    __m128d margin, rounding;
};

// A ball likewise keeps more than the slab margin off a point, so every point of the
// triangle does: the point lies well outside the triangle and its tolerance band.
inline bool KxShellLatticeBallKeepsClearOfPoint(const float centre[3], float radius, const KxVec3 &pos)
{
    const KxVec3 w((double)centre[0] - pos.x, (double)centre[1] - pos.y, (double)centre[2] - pos.z);
    const double reach = (double)radius + 4.0 * KxTolerance;
    const double w2 = w * w;
    return reach * reach + 1e-12 * w2 < w2;
}

// A point in the plane of a triangle (within rounding) against the lines of its edges, with
// the slab margin. KXOUTSIDE when it lies outside one line farther than the margin: the
// triangle lies wholly on the other side of that line, so the point lies farther than the
// margin from every point of the triangle, and the in-triangle tests could only answer
// outside. KXINSIDE when it lies inside all three farther than the margin: it then lies
// farther than that from the outline, beyond the tolerance within which the tests find a
// point on the outline or at a corner, and they could only answer inside. KXUNKNOWNSIDE
// nearer the outline, where only the full test can tell. For a triangle whose height is
// well above the tolerance, such as a well-shaped one (KxIsWellShapedTriangle). Edge k's
// line runs from corner k to corner k + 1; the point's distance from it, times the edge's
// length and the length of the triangle's normal N, is ((v[k + 1] - v[k]) x (p - v[k])) . N,
// positive on the triangle's side; a part of p - v[k] off the plane adds nothing to it.
inline KXSIDE KxShellLatticePointSideOfTriangle(const KxVec3 &p, const KxVec3 tri[3])
{
    const KxVec3 nom = (tri[1] - tri[0]) ^ (tri[2] - tri[0]);
    const double margin = 4.0 * KxTolerance, bound = margin * margin * (nom * nom);
    bool outside = false, inside = true;
    for (int k = 0; k < 3; ++k) {
        const KxVec3 edge = tri[k == 2 ? 0 : k + 1] - tri[k];
        const double s = (edge ^ (p - tri[k])) * nom;
        const bool beyondMargin = bound * (edge * edge) < s * s;
        outside = outside | (s < 0.0 && beyondMargin);  // no branch: which edge, if any, follows no pattern
        inside = inside & (0.0 < s && beyondMargin);
    }
    return (outside ? KXOUTSIDE : (inside ? KXINSIDE : KXUNKNOWNSIDE));
}

// The point lies clear of the triangle: KxShellLatticePointSideOfTriangle finds it outside.
inline bool KxShellLatticePointClearOfTriangle(const KxVec3 &p, const KxVec3 tri[3])
{
    return KxShellLatticePointSideOfTriangle(p, tri) == KXOUTSIDE;
}

// A triangle whose edges and corner angle are well above the tolerance, so that a plane
// certainly fits it: the crossing test of such a triangle away from a line says no hit,
// while one that spans no plane is judged by how near its edge lines come to the line. Its
// height is above twice the tolerance, so the in-polygon test can decide its points.
// The same test for a triangle whose edge lengths |v1 - v0|, |v2 - v1| and |v0 - v2| are
// known (KxGetTriangleNormalVector gives them, as the roots of the squared lengths).
inline bool KxIsWellShapedTriangle(const KxVec3 vtx[3], const double edgeLen[3])
{
    const double bound = 10.0 * KxTolerance;
    const double l0 = edgeLen[0], l1 = edgeLen[2], l2 = edgeLen[1];
    if (!(bound < l0 && bound < l1 && bound < l2)) {
        return false;
    }
    const double longer = (l0 > l1 ? l0 : l1), longest = (longer > l2 ? longer : l2);  // no branch: no edge is NaN here
    const double area2 = ((vtx[1] - vtx[0]) ^ (vtx[2] - vtx[0])).GetLength();          // twice the area
    return bound * l0 * l1 < area2 && 2.0 * KxTolerance * longest < area2;
}
inline bool KxIsWellShapedTriangle(long nVtx, const KxVec3 vtx[])
{
    if (nVtx != 3) {
        return false;
    }
    const double edgeLen[3] = {(vtx[1] - vtx[0]).GetLength(), (vtx[2] - vtx[1]).GetLength(), (vtx[0] - vtx[2]).GetLength()};
    return KxIsWellShapedTriangle(vtx, edgeLen);
}
inline bool KxIsWellShapedTriangle(const KxArray<KxVec3, 4> &vtx)
{
    return KxIsWellShapedTriangle((long)vtx.GetN(), vtx.GetArray());
}

// KxCheckInsidePolygon3 of p against the polygon, along the normal it would find when nom
// holds it (a copy's), else finding it: both give the same answer.
inline KXSIDE KxShellLatticeInsidePolygon(const KxVec3 &p, long nVtx, const KxVec3 vtx[], const KxVec3 *nom)
{
    return (nom != nullptr ? KxCheckInsidePolygon3(p, nVtx, vtx, *nom) : KxCheckInsidePolygon3(p, nVtx, vtx));
}

// Asks the processor to bring the memory at p into its caches; no effect on results.
inline void KxPrefetch(const void *p)
{
    __builtin_prefetch(p);
}

// Entry i of a cell's polygon list as the queries read it: from the copy the lattice made at
// registration or, for an entry without one, from the mesh, whose plane is then fitted
// only when asked for, as the queries did before the copies (a plane that cannot be fitted
// is reported each time). One reader serves one query at a time.
class KxShellLattice::PolygonReader {
public:
    explicit PolygonReader(const KxShellLattice &ltc) : ltc(ltc) {}

    // false when the mesh gives no positions for the entry
    bool Read(const KxShellLatticeElem &cell, long i)
    {
        const int slot = (cell.plgSlot.GetN() == cell.plgList.GetN() ? cell.plgSlot[i] : -1);
        if (slot < 0) {
            return ReadMesh(cell.plgList[i]);
        }
        ReadCopy(slot, cell.plgList.GetArray() + i);
        return true;
    }
    // The copy in a slot of the lattice, for the entry whose handle lies at entry.
    void ReadCopy(int slot, const PolygonHandle *entry)
    {
        copy = &ltc.preparedPlg[slot];
        nVtx = copy->nVtx;
        vtx = (nVtx == 3 ? copy->tri : ltc.preparedVtx.GetArray() + copy->many.firstVtx);
        key = copy->key;
        wellShaped = copy->wellShaped;
        handleAt = entry;
        fitted = false;
        fromMesh = false;
    }
    // The polygon read; a copy's is fetched from its entry only here.
    PolygonHandle Handle(void) const { return (handleAt != nullptr ? *handleAt : meshHandle); }
    bool ReadMesh(PolygonHandle plHd)
    {
        if (ltc.shell->GetVertexListOfPolygon(buffer, plHd) != KXOK) {
            return false;
        }
        nVtx = (long)buffer.GetN();
        vtx = buffer.GetArray();
        key = ltc.shell->GetSearchKey(plHd);
        handleAt = nullptr;
        meshHandle = plHd;
        wellShaped = KxIsWellShapedTriangle(nVtx, vtx);
        copy = nullptr;
        fitted = false;
        fromMesh = true;
        return true;
    }
    // Asks for the memory of the copies that a cell's slots name, ahead of use.
    void PrefetchCopies(const KxShellLatticeElem *cell) const
    {
        if (cell == nullptr || cell->plgSlot.GetN() != cell->plgList.GetN()) {
            return;
        }
        for (const int slot : cell->plgSlot) {
            if (0 <= slot) {
                KxPrefetch(&ltc.preparedPlg[slot]);
                KxPrefetch((const char *)&ltc.preparedPlg[slot] + 64);
            }
        }
    }

    // The fitted plane, or null when the positions span none.
    const KxPlane *Plane(void)
    {
        if (!fitted) {
            fitted = true;
            if (copy != nullptr) {
                own.Set(vtx[0], copy->nom);
                pln = &own;
            } else {
                pln = (own.MakeBestFitPlane(nVtx, vtx) == KXOK ? &own : nullptr);
            }
        }
        return pln;
    }

    // The normal the in-polygon test projects the polygon along, kept by a copy of 4 or more
    // corners; null when the test must find it.
    const KxVec3 *InsideNormal(void) const { return (copy != nullptr && 3 < nVtx ? &copy->many.insideNom : nullptr); }
    // p against the polygon, in its own plane (KxCheckInsidePolygon3).
    KXSIDE CheckInside(const KxVec3 &p) const { return KxShellLatticeInsidePolygon(p, nVtx, vtx, InsideNormal()); }

    long nVtx = 0;
    const KxVec3 *vtx = nullptr;
    unsigned int key = 0;     // the polygon's search key
    bool wellShaped = false;  // a triangle that KxIsWellShapedTriangle accepts
    bool fromMesh = false;    // read from the mesh, not from a copy

private:
    const KxShellLattice &ltc;
    const PolygonHandle *handleAt = nullptr;  // where the entry of a copy keeps the polygon's handle
    PolygonHandle meshHandle;                 // the polygon read from the mesh
    KxArray<KxVec3, 4> buffer;
    const PreparedPolygon *copy = nullptr;  // the entry's copy, or null when read from the mesh
    KxPlane own;
    const KxPlane *pln = nullptr;
    bool fitted = false;
};


#endif
