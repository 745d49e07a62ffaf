#ifndef KX_GEOMETRY_KXBOUNDINGBOXMAKER2_H
#define KX_GEOMETRY_KXBOUNDINGBOXMAKER2_H

#include "base/kxvec2.h"
#include "base/kxvec3.h"
#include "geometry/kxboundingboxmakercore.h"

// Accumulates the axis-aligned rectangle of points in the plane. A new maker, like one
// after Begin(), has both corners at the origin and takes its first point as the whole box.
// A plain value without heap storage; copy it freely.
class KxBoundingBoxMaker2 : public KxBoundingBoxMakerCore<KxVec2> {
public:
    static const char *const ClassName;         // "KxBoundingBoxMaker2"
    const char *WhatItIs(void) const override;  // ClassName

    KxBoundingBoxMaker2() = default;  // empty box: corners at the origin, first-point flag set

    KXBOOL IsInside(const KxVec2 &p) const;  // p inside the box widened by KxTolerance
    KXBOOL IsInside(const KxVec3 &p) const;  // the same for (p.x, p.y)
};

#endif
