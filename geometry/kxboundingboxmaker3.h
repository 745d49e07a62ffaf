#ifndef KX_GEOMETRY_KXBOUNDINGBOXMAKER3_H
#define KX_GEOMETRY_KXBOUNDINGBOXMAKER3_H

#include "base/kxvec2.h"
#include "base/kxvec3.h"
#include "geometry/kxboundingboxmakercore.h"

// Accumulates the axis-aligned box of points in space. A new maker, like one after Begin(),
// has both corners at the origin and takes its first point as the whole box. A plain value
// without heap storage; copy it freely.
class KxBoundingBoxMaker3 : public KxBoundingBoxMakerCore<KxVec3> {
public:
    static const char *const ClassName;         // "KxBoundingBoxMaker3"
    const char *WhatItIs(void) const override;  // ClassName

    KxBoundingBoxMaker3() = default;  // empty box: corners at the origin, first-point flag set

    using KxBoundingBoxMakerCore<KxVec3>::Add;
    using KxBoundingBoxMakerCore<KxVec3>::Make;
    using KxBoundingBoxMakerCore<KxVec3>::GetCenter;
    void Add(long n, const KxVec3 p[]);  // Add of p[0] .. p[n-1] in order; n < 1 changes nothing
    template <class Shell, class VertexHandle>
    void Make(const Shell &shell, long n, const VertexHandle vtHd[]);  // box of the mesh positions of n vertices

    KxVec3 GetCenter(void) const;          // (minimum + maximum) / 2
    double GetDiagonalLength(void) const;  // length of maximum minus minimum

    KXBOOL IsInside(const KxVec3 &p) const;    // p inside the box widened by KxTolerance
    KXBOOL IsInside(const KxVec2 &p) const;    // the same for (p.x, p.y, 0)
    KXBOOL IsInsideXY(const KxVec3 &p) const;  // (p.x, p.y) inside the box's x-y rectangle widened by KxTolerance
    KXBOOL IsInsideXY(const KxVec2 &p) const;  // p inside the box's x-y rectangle widened by KxTolerance
};

// Starts from an empty box, also for n = 0. The mesh's GetVertexPosition applies its
// transformation and reports a handle it rejects; such a vertex adds no point.
template <class Shell, class VertexHandle>
void KxBoundingBoxMaker3::Make(const Shell &shell, long n, const VertexHandle vtHd[])
{
    Begin();
    for (long i = 0; i < n; i++) {
        KxVec3 pos;
        if (shell.GetVertexPosition(pos, vtHd[i]) == KXOK) {
            Add(pos);
        }
    }
}

#endif
