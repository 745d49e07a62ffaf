#ifndef KX_GEOMETRY_KXCOLLISIONOFPOLYGON_H
#define KX_GEOMETRY_KXCOLLISIONOFPOLYGON_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxmatrix4x4.h"
#include "base/kxplane.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"
#include "base/kxwizard.h"
#include "geometry/kxinsidetest.h"
#include "geometry/kxlinesegment.h"

// Whether two polygons in space touch or cross, whether the first one meets a segment or an
// axis-aligned block, and where. Each polygon keeps the caller's vertex pointer (the points
// are not copied: they must stay valid and unchanged while the tester uses them), its box
// and its plane, so that one polygon can be tested against many. Precomputing a polygon's
// projection onto its own plane turns its point-in-polygon tests into 2D tests; setting
// the polygon again drops that projection. One tester belongs to one thread at a time.
class KxCollisionOfPolygon : public KxWizard {
public:
    static const char *const ClassName;         // "KxCollisionOfPolygon"
    const char *WhatItIs(void) const override;  // ClassName

    KxCollisionOfPolygon();  // both polygons empty

    void SetPolygon1(long n, const KxVec3 p[], const KxVec3 &nom);  // polygon 1 with its normal; n < 1 changes nothing
    void SetPolygon1(long n, const KxVec3 p[]);                     // polygon 1 with its average normal
    void SetPolygon2(long n, const KxVec3 p[], const KxVec3 &nom);  // polygon 2 with its normal; n < 1 changes nothing
    void SetPolygon2(long n, const KxVec3 p[]);                     // polygon 2 with its average normal
    long GetNumVertexOfPolygon1(void) const;                        // vertex count of polygon 1
    long GetNumVertexOfPolygon2(void) const;                        // vertex count of polygon 2
    const KxVec3 *GetVertexListOfPolygon1(void) const;              // the caller's points of polygon 1
    const KxVec3 *GetVertexListOfPolygon2(void) const;              // the caller's points of polygon 2
    KXRESULT PrecomputeProjectionOfPolygon1(void);                  // projects polygon 1 onto its plane for fast inside tests
    KXRESULT PrecomputeProjectionOfPolygon2(void);                  // projects polygon 2 onto its plane for fast inside tests

    KXBOOL CheckOnTheSamePlane(void) const;                   // the two polygons lie in one plane
    KXRESULT CheckPenetration(KXLINEPENETRATION &pen) const;  // KXCROSSING, KXTOUCHING or KXAPART; KXERR when memory runs out
    KXBOOL OneEdgeLiesOnTheOtherPlane(void) const;            // an edge of one polygon lies in the other's plane
    KXSIDE CheckInsideOfPolygon1(const KxVec3 &p) const;      // p against polygon 1 (its distance from the plane ignored once projected)
    KXSIDE CheckInsideOfPolygon2(const KxVec3 &p) const;      // p against polygon 2 (its distance from the plane ignored once projected)
    KXBOOL CheckIntersectionBetweenPolygon1AndLineSegment(KxVec3 &crs, const KxVec3 &p1, const KxVec3 &p2) const;  // segment crosses polygon 1 at crs
    KXBOOL CheckIntersectionBetweenPolygon1AndLineSegment(const KxVec3 &p1, const KxVec3 &p2) const;               // segment crosses polygon 1
    KXBOOL CheckIntersectionBetweenPolygon1AndBlock(const KxVec3 &corner1, const KxVec3 &corner2) const;           // polygon 1 meets the block
    KXBOOL CheckCollision(KxVec3 &contact) const;  // the polygons touch or cross; contact is a common point
    KXBOOL CheckCollision(void) const;             // the polygons touch or cross

private:
    struct Polygon {
        long nVtx;                   // vertex count
        const KxVec3 *vtx;           // the caller's points
        KxVec3 min, max;             // box of the points
        KxPlane pln;                 // origin the first point, unit normal
        KxArray<KxVec2, 16> prjVtx;  // points in the plane's coordinates; empty until precomputed
        KxVec2 prjMin, prjMax;       // box of prjVtx
        KxMatrix4x4 prjMat;          // space to the plane's coordinates (the plane becomes z = 0)
    };

    static void SetPolygon(Polygon &plg, long n, const KxVec3 p[], const KxVec3 &nom);
    static KXRESULT PrecomputeProjection(Polygon &plg, const char *who, const char *setter, const char *normalMessage);
    static KXSIDE CheckInside(const Polygon &plg, const KxVec3 &p);
    static KXBOOL AnyEdgeOnPlane(const Polygon &plg, const KxPlane &pln);
    static KXBOOL EdgeHitsPolygon(KxVec3 &contact, const Polygon &edges, const Polygon &target);
    KXBOOL CheckBlockFaces(const KxVec3 &mn, const KxVec3 &mx) const;

    Polygon plg1;  // polygon 1
    Polygon plg2;  // polygon 2
};

#endif
