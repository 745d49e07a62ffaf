/*
 * Tests two polygons in space for contact, and the first also against a line segment or an
 * axis-aligned block. Setting a polygon keeps a pointer to its vertices and works out its bounding
 * box and plane, which the queries then share. An optional precompute step, run after setting,
 * stores the polygon flattened to two dimensions, and inside tests use that copy when there is
 * one. The collision queries start with a cheap bounding box rejection and go on to plane
 * crossings, each confirmed by an inside test. Setting a polygon again discards its flattened
 * copy.
 */
#include "geometry/kxcollisionofpolygon.h"

#include "base/kxatt3.h"
#include "base/kxpointline.h"
#include "base/kxpolygonnormal.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "geometry/kxtolerancecompare.h"
#include "geometry/kxpolygonpenetration.h"

// A point hits a polygon when it lies inside it or on its border.
static bool IsHit(KXSIDE side)
{
    return side == KXINSIDE || side == KXBOUNDARY;
}

const char *const KxCollisionOfPolygon::ClassName = "KxCollisionOfPolygon";

const char *KxCollisionOfPolygon::WhatItIs(void) const
{
    return ClassName;
}

// A zero count and a null pointer mark a slot as empty, which is what PrecomputeProjection checks
// before it does any work.
KxCollisionOfPolygon::KxCollisionOfPolygon()
{
    for (Polygon *plg : {&plg1, &plg2}) {
        plg->nVtx = 0;
        plg->vtx = nullptr;
    }
}

void KxCollisionOfPolygon::SetPolygon1(long n, const KxVec3 p[], const KxVec3 &nom)
{
    SetPolygon(plg1, n, p, nom);
}

// Without an average normal (fewer than three points, or all in a line) the normal is zero,
// which the precompute step refuses.
void KxCollisionOfPolygon::SetPolygon1(long n, const KxVec3 p[])
{
    SetPolygon(plg1, n, p, KxGetAverageNormalVector(n, p));
}

void KxCollisionOfPolygon::SetPolygon2(long n, const KxVec3 p[], const KxVec3 &nom)
{
    SetPolygon(plg2, n, p, nom);
}

void KxCollisionOfPolygon::SetPolygon2(long n, const KxVec3 p[])
{
    SetPolygon(plg2, n, p, KxGetAverageNormalVector(n, p));
}

long KxCollisionOfPolygon::GetNumVertexOfPolygon1(void) const
{
    return plg1.nVtx;
}

long KxCollisionOfPolygon::GetNumVertexOfPolygon2(void) const
{
    return plg2.nVtx;
}

// This is the caller's own array as given to SetPolygon1, or null while no polygon has been set.
const KxVec3 *KxCollisionOfPolygon::GetVertexListOfPolygon1(void) const
{
    return plg1.vtx;
}

const KxVec3 *KxCollisionOfPolygon::GetVertexListOfPolygon2(void) const
{
    return plg2.vtx;
}

// Calling this is optional, since CheckInside falls back to a test in space. It has to be repeated
// after each successful SetPolygon1, which empties the projection.
KXRESULT KxCollisionOfPolygon::PrecomputeProjectionOfPolygon1(void)
{
    return PrecomputeProjection(plg1, "KxCollisionOfPolygon::PrecomputeProjectionOfPolygon1()", "  This function must be called after SetPolygon1()",
                                "  Normal of polygon1 is not set.");
}

KXRESULT KxCollisionOfPolygon::PrecomputeProjectionOfPolygon2(void)
{
    return PrecomputeProjection(plg2, "KxCollisionOfPolygon::PrecomputeProjectionOfPolygon2()", "  This function must be called after SetPolygon2()",
                                "  Normal of polygon2 is not set.");
}

// The cross product vanishes for opposite normals too, so (0,0,1) and (0,0,-1) count as parallel
// and facing does not matter. Parallel planes are then told apart by testing one origin against
// the other plane.
KXBOOL KxCollisionOfPolygon::CheckOnTheSamePlane(void) const
{
    if ((plg1.pln.GetNormal() ^ plg2.pln.GetNormal()).GetSquareLength() > KxSquaredTolerance()) {
        return KXFALSE;
    }
    return plg2.pln.CheckOnPlane(plg1.pln.GetOrigin());
}

// Separate bounding boxes are a valid answer, KXAPART with KXOK, and not an error; other results
// come from the exact test.
KXRESULT KxCollisionOfPolygon::CheckPenetration(KXLINEPENETRATION &pen) const
{
    if (KxCheckBoundingBoxCollision3(plg1.min, plg1.max, plg2.min, plg2.max) != KXTRUE) {
        pen = KXAPART;
        return KXOK;
    }
    return KxGetPolygonPenetration(pen, plg1.nVtx, plg1.vtx, plg2.nVtx, plg2.vtx);
}

KXBOOL KxCollisionOfPolygon::OneEdgeLiesOnTheOtherPlane(void) const
{
    if (AnyEdgeOnPlane(plg1, plg2.pln) == KXTRUE) {
        return KXTRUE;
    }
    return AnyEdgeOnPlane(plg2, plg1.pln);
}

KXSIDE KxCollisionOfPolygon::CheckInsideOfPolygon1(const KxVec3 &p) const
{
    return CheckInside(plg1, p);
}

KXSIDE KxCollisionOfPolygon::CheckInsideOfPolygon2(const KxVec3 &p) const
{
    return CheckInside(plg2, p);
}

KXBOOL KxCollisionOfPolygon::CheckIntersectionBetweenPolygon1AndLineSegment(KxVec3 &crs, const KxVec3 &p1, const KxVec3 &p2) const
{
    // The segment's ends may come in any order, so its box is built from the smaller and larger
    // value in each coordinate.
    if (KxCheckBoundingBoxCollision3(plg1.min, plg1.max, KxComponentwiseMin(p1, p2), KxComponentwiseMax(p1, p2)) != KXTRUE) {
        return KXFALSE;
    }
    // crs is handed over before the inside test, so its value means something only when the answer
    // is KXTRUE.
    if (plg1.pln.GetPenetration(crs, p1, p2) != KXOK) {
        return KXFALSE;
    }
    return IsHit(CheckInside(plg1, crs)) ? KXTRUE : KXFALSE;
}

KXBOOL KxCollisionOfPolygon::CheckIntersectionBetweenPolygon1AndLineSegment(const KxVec3 &p1, const KxVec3 &p2) const
{
    KxVec3 crs;
    return CheckIntersectionBetweenPolygon1AndLineSegment(crs, p1, p2);
}

// In order: a block corner on the plane inside the polygon; a block wholly on one side; a
// polygon vertex inside the block; a block edge through the polygon; a polygon edge through
// a block face.
KXBOOL KxCollisionOfPolygon::CheckIntersectionBetweenPolygon1AndBlock(const KxVec3 &corner1, const KxVec3 &corner2) const
{
    const KxVec3 mn = KxComponentwiseMin(corner1, corner2), mx = KxComponentwiseMax(corner1, corner2);
    if (KxCheckBoundingBoxCollision3(plg1.min, plg1.max, mn, mx) != KXTRUE) {
        return KXFALSE;
    }
    const KxVec3 corner[8] = {KxVec3(mn.x, mn.y, mn.z), KxVec3(mx.x, mn.y, mn.z), KxVec3(mx.x, mx.y, mn.z), KxVec3(mn.x, mx.y, mn.z),
                              KxVec3(mn.x, mn.y, mx.z), KxVec3(mx.x, mn.y, mx.z), KxVec3(mx.x, mx.y, mx.z), KxVec3(mn.x, mx.y, mx.z)};
    // Corners 0 to 3 go round the face at mn.z and 4 to 7 go round the one at mx.z in the same
    // order, so corner i + 4 lies above corner i. The pairs below depend on that numbering.
    static const int edge[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

    int nNegative = 0, nPositive = 0;
    for (const KxVec3 &c : corner) {
        const int side = plg1.pln.GetSideOfPlane(c);
        if (side < 0) {
            nNegative++;
        } else if (side > 0) {
            nPositive++;
        } else if (IsHit(CheckInside(plg1, c))) {
            return KXTRUE;
        }
    }
    // Corners on the plane count for neither side. A block resting on the plane with four corners
    // has counts of 4 and 0, so it is not rejected here and goes on to the later tests.
    if (nNegative == 8 || nPositive == 8) {
        return KXFALSE;
    }
    // This catches a polygon wholly within the block, where no edge of either one need cross a
    // face of the other.
    for (long i = 0; i < plg1.nVtx; i++) {
        if (KxCheckInsideBoundingBox3(plg1.vtx[i], mn, mx) == KXTRUE) {
            return KXTRUE;
        }
    }
    for (const int *e : edge) {
        if (CheckIntersectionBetweenPolygon1AndLineSegment(corner[e[0]], corner[e[1]]) == KXTRUE) {
            return KXTRUE;
        }
    }
    return CheckBlockFaces(mn, mx);
}

// Edges of each polygon against the other's plane and inside, then every pair of edges for
// a common point. contact is written only when the answer is KXTRUE.
KXBOOL KxCollisionOfPolygon::CheckCollision(KxVec3 &contact) const
{
    if (KxCheckBoundingBoxCollision3(plg1.min, plg1.max, plg2.min, plg2.max) != KXTRUE) {
        return KXFALSE;
    }
    // A pass is skipped when one side has no real edge and the other no area. With 1 and 2
    // vertices only the swapped pass below runs; with 1 and 1 neither does, and the loop over edge
    // pairs decides.
    if ((plg1.nVtx >= 2 || plg2.nVtx >= 3) && EdgeHitsPolygon(contact, plg1, plg2) == KXTRUE) {
        return KXTRUE;
    }
    if ((plg2.nVtx >= 2 || plg1.nVtx >= 3) && EdgeHitsPolygon(contact, plg2, plg1) == KXTRUE) {
        return KXTRUE;
    }
    for (long i = 0; i < plg1.nVtx; i++) {
        const KxVec3 &a1 = plg1.vtx[i], &a2 = plg1.vtx[(i + 1) % plg1.nVtx];
        for (long j = 0; j < plg2.nVtx; j++) {
            const KxVec3 &b1 = plg2.vtx[j], &b2 = plg2.vtx[(j + 1) % plg2.nVtx];
            KxVec3 x, y;
            if (KxGetNearestPointOfTwoLine(x, y, a1, a2, b1, b2) == KXOK && KxCheckInBetween3(x, a1, a2) == KXTRUE && KxCheckInBetween3(y, b1, b2) == KXTRUE &&
                (x - y).GetSquareLength() < KxSquaredTolerance()) {
                // x lies on the edge of polygon 1 and y on that of polygon 2; they are less than
                // the tolerance apart, and the first is reported.
                contact = x;
                return KXTRUE;
            }
        }
    }
    return KXFALSE;
}

KXBOOL KxCollisionOfPolygon::CheckCollision(void) const
{
    KxVec3 contact;
    return CheckCollision(contact);
}

void KxCollisionOfPolygon::SetPolygon(Polygon &plg, long n, const KxVec3 p[], const KxVec3 &nom)
{
    // An empty polygon is ignored, so the slot keeps its earlier vertices, plane and projection.
    if (n < 1) {
        return;
    }
    plg.nVtx = n;
    // Only the pointer is stored. The array must outlive the queries and stay unchanged, because
    // the box, plane and projection would not follow a change in its points.
    plg.vtx = p;
    plg.min = p[0];
    plg.max = p[0];
    for (long i = 1; i < n; i++) {
        plg.min = KxComponentwiseMin(plg.min, p[i]);
        plg.max = KxComponentwiseMax(plg.max, p[i]);
    }
    plg.pln.Set(p[0], nom);
    // CheckInside chooses its method by whether this array is empty; left filled, it would judge
    // points against the outline of the previous polygon.
    plg.prjVtx.CleanUp();
}

// The matrix turns the normal onto the forward axis and moves the first vertex to the
// origin: R⁻¹·T(-origin), R the turn of an attitude looking along the normal. On KXERR
// the projection stays as it was.
KXRESULT KxCollisionOfPolygon::PrecomputeProjection(Polygon &plg, const char *who, const char *setter, const char *normalMessage)
{
    if (plg.nVtx < 1 || plg.vtx == nullptr) {
        KxErrOut("%s\n%s\n", who, setter);
        return KXERR;
    }
    if (plg.pln.GetNormal().GetSquareLength() < KxSquaredTolerance()) {
        KxErrOut("%s\n%s\n", who, normalMessage);
        return KXERR;
    }
    KxAtt3 att;
    att.SetForwardVector(plg.pln.GetNormal());
    KxMatrix4x4 turn;
    turn.Rotate(att);
    turn.Invert();
    const KxVec3 &org = plg.pln.GetOrigin();
    // Though written last, the translation acts first on a point, so the first vertex lands on the
    // origin before the turn and has projected coordinates (0, 0).
    turn.Translate(-org.x, -org.y, -org.z);

    // The points are gathered in a local array so that a failed allocation leaves the matrix and
    // the old projection matching each other.
    KxArray<KxVec2, 16> prj;
    if (prj.Alloc(plg.nVtx, KXFALSE) != KXOK) {
        return KXERR;
    }
    for (long i = 0; i < plg.nVtx; i++) {
        KxVec3 q;
        turn.Mul(q, plg.vtx[i], 1.0);
        prj[i] = q.GetXY();
    }
    plg.prjMat = turn;
    plg.prjVtx.MoveFrom(prj);
    plg.prjMin = plg.prjVtx[0];
    plg.prjMax = plg.prjVtx[0];
    for (const KxVec2 &q : plg.prjVtx) {
        plg.prjMin = KxComponentwiseMin(plg.prjMin, q);
        plg.prjMax = KxComponentwiseMax(plg.prjMax, q);
    }
    return KXOK;
}

KXSIDE KxCollisionOfPolygon::CheckInside(const Polygon &plg, const KxVec3 &p)
{
    if (plg.prjVtx.GetN() == 0) {
        return KxCheckInsidePolygon3(p, plg.nVtx, plg.vtx);
    }
    // Dropping z judges a point by its foot on the plane, so one far above the polygon can still
    // count as inside. The hit tests here therefore pass only points that lie on the plane or
    // cross it.
    KxVec3 q;
    plg.prjMat.Mul(q, p, 1.0);
    return KxCheckInsidePolygon2(q.GetXY(), plg.prjVtx.GetN(), plg.prjVtx.GetArray());
}

KXBOOL KxCollisionOfPolygon::AnyEdgeOnPlane(const Polygon &plg, const KxPlane &pln)
{
    // The index wraps to close the outline. With a single vertex the edge runs from that vertex to
    // itself, so one point on the plane is enough.
    for (long i = 0; i < plg.nVtx; i++) {
        if (pln.CheckOnPlane(plg.vtx[i]) == KXTRUE && pln.CheckOnPlane(plg.vtx[(i + 1) % plg.nVtx]) == KXTRUE) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

// An edge of one polygon that crosses the other's plane inside it, or a vertex of it that
// lies in the other's plane inside it.
KXBOOL KxCollisionOfPolygon::EdgeHitsPolygon(KxVec3 &contact, const Polygon &edges, const Polygon &target)
{
    for (long i = 0; i < edges.nVtx; i++) {
        const KxVec3 &a = edges.vtx[i], &b = edges.vtx[(i + 1) % edges.nVtx];
        KxVec3 crs;
        if (target.pln.GetPenetration(crs, a, b) == KXOK && IsHit(CheckInside(target, crs))) {
            contact = crs;
            return KXTRUE;
        }
        // This covers polygons in a common plane: a small one lying wholly inside a large one has
        // no crossing edges, but its vertices are inside. The opposite nesting is found when the
        // caller swaps the two.
        if (target.pln.CheckOnPlane(a) == KXTRUE && IsHit(CheckInside(target, a))) {
            contact = a;
            return KXTRUE;
        }
    }
    return KXFALSE;
}

// Each edge of polygon 1 against the six face planes (minimum and then maximum face along
// x, y and z), the crossing judged in the face's two other axes with tol to spare.
KXBOOL KxCollisionOfPolygon::CheckBlockFaces(const KxVec3 &mn, const KxVec3 &mx) const
{
    // For each face axis these are the two remaining axes, in which the face is a rectangle; axis
    // 1 gives x and z.
    static const int other[3][2] = {{1, 2}, {0, 2}, {0, 1}};
    for (int axis = 0; axis < 3; axis++) {
        const int u = other[axis][0], v = other[axis][1];
        const KxVec2 rectMin(mn[u] - KxTolerance, mn[v] - KxTolerance), rectMax(mx[u] + KxTolerance, mx[v] + KxTolerance);
        KxVec3 nom;
        // Only one component is written, so the other two must start at zero for this to be the
        // face normal.
        nom[axis] = 1.0;
        for (const KxVec3 *face : {&mn, &mx}) {
            const KxPlane pln(*face, nom);
            for (long j = 0; j < plg1.nVtx; j++) {
                KxVec3 crs;
                if (pln.GetPenetration(crs, plg1.vtx[j], plg1.vtx[(j + 1) % plg1.nVtx]) == KXOK &&
                    KxCheckInsideBoundingBox2(KxVec2(crs[u], crs[v]), rectMin, rectMax) == KXTRUE) {
                    return KXTRUE;
                }
            }
        }
    }
    return KXFALSE;
}
