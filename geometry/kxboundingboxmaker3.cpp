/*
 * Adds to the shared box core an array form of Add, centre and diagonal, and containment tests in
 * space or in x-y alone.
 */
#include "geometry/kxboundingboxmaker3.h"

#include "base/kxpointline.h"

const char *const KxBoundingBoxMaker3::ClassName = "KxBoundingBoxMaker3";

const char *KxBoundingBoxMaker3::WhatItIs(void) const
{
    return ClassName;
}

void KxBoundingBoxMaker3::Add(long n, const KxVec3 p[])
{
    // Unlike Make, this extends the box already gathered.
    for (long i = 0; i < n; i++) {
        Add(p[i]);
    }
}

KxVec3 KxBoundingBoxMaker3::GetCenter(void) const
{
    return Center();
}

double KxBoundingBoxMaker3::GetDiagonalLength(void) const
{
    return (max - min).GetLength();
}

KXBOOL KxBoundingBoxMaker3::IsInside(const KxVec3 &p) const
{
    return KxCheckInsideBoundingBox3(p, min, max);
}

KXBOOL KxBoundingBoxMaker3::IsInside(const KxVec2 &p) const
{
    // With z taken as 0, a box spanning z 5 to 10 rejects every plane point.
    return KxCheckInsideBoundingBox3(KxVec3(p.x, p.y, 0.0), min, max);
}

KXBOOL KxBoundingBoxMaker3::IsInsideXY(const KxVec3 &p) const
{
    return IsInsideXY(p.GetXY());
}

KXBOOL KxBoundingBoxMaker3::IsInsideXY(const KxVec2 &p) const
{
    return KxCheckInsideBoundingBox2(p, min.GetXY(), max.GetXY());
}
