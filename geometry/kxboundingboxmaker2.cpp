/*
 * Names the class and tests points against the accumulated corners; for a space point z plays no
 * part.
 */
#include "geometry/kxboundingboxmaker2.h"

#include "base/kxpointline.h"

const char *const KxBoundingBoxMaker2::ClassName = "KxBoundingBoxMaker2";

const char *KxBoundingBoxMaker2::WhatItIs(void) const
{
    return ClassName;
}

KXBOOL KxBoundingBoxMaker2::IsInside(const KxVec2 &p) const
{
    return KxCheckInsideBoundingBox2(p, min, max);
}

KXBOOL KxBoundingBoxMaker2::IsInside(const KxVec3 &p) const
{
    return KxCheckInsideBoundingBox2(p.GetXY(), min, max);
}
