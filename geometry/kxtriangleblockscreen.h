#ifndef KX_GEOMETRY_KXTRIANGLEBLOCKSCREEN_H
#define KX_GEOMETRY_KXTRIANGLEBLOCKSCREEN_H

#include "base/kxvec3.h"

// A quick first answer to KxCollisionOfPolygon::CheckIntersectionBetweenPolygon1AndBlock for
// a triangle set as polygon 1 with its unit normal: APART when the full test certainly
// answers KXFALSE, CROSSING when it certainly answers KXTRUE, UNSURE when only the full test
// can tell. Its answers hold for every tolerance the full test applies:
// - APART needs a separating axis (a box axis, the normal or an edge crossed with a box
//   axis) with a gap of more than 8 KxTolerance plus rounding; every way in which the full
//   test answers KXTRUE finds a point within about 2.3 KxTolerance of both shapes.
// - CROSSING needs a triangle edge through the block shrunk by that margin on every side
//   (the full test then finds a vertex in the block or the edge entering a block face), or
//   a block edge whose ends lie beyond the margin on either side of the plane and which
//   crosses it at least the margin inside a triangle without edges shorter than the margin
//   (the full test then finds that block edge through the triangle).
// Anything not finite, a normal that is not of unit length and grazing contacts give UNSURE.
// The screen copies the points and makes some of its axes on first use: one screen belongs
// to one thread at a time.
class KxTriangleBlockScreen {
public:
    enum Answer { APART = -1, UNSURE = 0, CROSSING = 1 };

    KxTriangleBlockScreen(const KxVec3 tri[3], const KxVec3 &nom);  // the triangle and its unit normal
    Answer Screen(const KxVec3 &mn, const KxVec3 &mx) const;        // against the block from mn to mx (mn <= mx on every axis)

private:
    // A direction along which the triangle's projections span [lo, hi].
    struct Axis {
        KxVec3 dir;
        KxVec3 dirAbs;  // its components' magnitudes
        double lenSq;   // its squared length
        double lo, hi;
    };

    Axis MakeAxis(const KxVec3 &dir) const;
    void MakeEdgeAxes(void) const;
    bool SeparatedAlong(const Axis &a, const KxVec3 &c, const KxVec3 &h, double margin) const;
    bool EdgeThroughShrunkBlock(const KxVec3 &c, const KxVec3 &h, double margin) const;
    bool BlockEdgeThroughTriangle(const KxVec3 &c, const KxVec3 &h, double margin) const;

    // Room for the axes, left unset until they are made: a screen is set up for every
    // triangle whose cells need one, and many never make the edges' axes.
    union AxisRoom {
        AxisRoom() {}
        Axis axis[10];
    };

    KxVec3 vtx[3];               // the triangle
    KxVec3 edge[3];              // vtx[i + 1] - vtx[i]
    mutable double edgeLen[3];   // their lengths, made with the edge axes
    double inverseEdge[3][3];    // 1 / edge[i][k], 0 where that component is 0
    KxVec3 nom;                  // the unit normal
    KxVec3 triMin, triMax;       // the triangle's box
    mutable AxisRoom room;       // axis: the normal, then each edge crossed with x, y and z (made on first use)
    mutable bool edgeAxesReady;  // axis[1 .. 9] and edgeLen are made
    double triAbs;               // the largest coordinate magnitude of the triangle, for the rounding margin
    bool usable;                 // finite points and a normal of unit length
};

#endif
