#include "geometry/kxboundingboxmaker3.h"

#include "base/kxpointline.h"

const char *const KxBoundingBoxMaker3::ClassName = "KxBoundingBoxMaker3";

const char *KxBoundingBoxMaker3::WhatItIs(void) const
{
    return ClassName;
}

KxBoundingBoxMaker3::KxBoundingBoxMaker3()
{
    Begin();
}

const KxVec3 &KxBoundingBoxMaker3::operator[](long i) const
{
    return i == 0 ? min : max;
}

void KxBoundingBoxMaker3::Begin(void)
{
    firstPoint = KXTRUE;
    min = KxVec3(0.0, 0.0, 0.0);
    max = KxVec3(0.0, 0.0, 0.0);
}

void KxBoundingBoxMaker3::Begin(const KxVec3 &p)
{
    firstPoint = KXFALSE;
    min = p;
    max = p;
}

void KxBoundingBoxMaker3::Add(const KxVec3 &p)
{
    if (firstPoint == KXTRUE) {
        Begin(p);
    } else {
        min = KxComponentwiseMin(min, p);
        max = KxComponentwiseMax(max, p);
    }
}

void KxBoundingBoxMaker3::Add(long n, const KxVec3 p[])
{
    for (long i = 0; i < n; i++) {
        Add(p[i]);
    }
}

void KxBoundingBoxMaker3::Make(long n, const KxVec3 p[])
{
    if (n < 1) {
        return;
    }
    Begin(p[0]);
    Add(n - 1, p + 1);
}

void KxBoundingBoxMaker3::Make(const KxList<KxVec3> *item)
{
    if (item == nullptr) {
        return;
    }
    Begin(item->value);
    for (const KxList<KxVec3> *p = item->GetNext(); p != nullptr; p = p->GetNext()) {
        Add(p->value);
    }
}

void KxBoundingBoxMaker3::Get(KxVec3 &mn, KxVec3 &mx) const
{
    mn = min;
    mx = max;
}

void KxBoundingBoxMaker3::Get(KxVec3 box[2]) const
{
    box[0] = min;
    box[1] = max;
}

KxVec3 KxBoundingBoxMaker3::GetDimension(void) const
{
    return max - min;
}

void KxBoundingBoxMaker3::GetCenter(KxVec3 &c) const
{
    c = Center();
}

KxVec3 KxBoundingBoxMaker3::GetCenter(void) const
{
    return Center();
}

KxVec3 KxBoundingBoxMaker3::Center(void) const
{
    return (min + max) / 2.0;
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
