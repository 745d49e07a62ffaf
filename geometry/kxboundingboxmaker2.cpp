#include "geometry/kxboundingboxmaker2.h"

#include "base/kxpointline.h"

const char *const KxBoundingBoxMaker2::ClassName = "KxBoundingBoxMaker2";

const char *KxBoundingBoxMaker2::WhatItIs(void) const
{
    return ClassName;
}

KxBoundingBoxMaker2::KxBoundingBoxMaker2()
{
    Begin();
}

const KxVec2 &KxBoundingBoxMaker2::operator[](long i) const
{
    return i == 0 ? min : max;
}

void KxBoundingBoxMaker2::Begin(void)
{
    firstPoint = KXTRUE;
    min = KxVec2(0.0, 0.0);
    max = KxVec2(0.0, 0.0);
}

void KxBoundingBoxMaker2::Begin(const KxVec2 &p)
{
    firstPoint = KXFALSE;
    min = p;
    max = p;
}

void KxBoundingBoxMaker2::Add(const KxVec2 &p)
{
    if (firstPoint == KXTRUE) {
        Begin(p);
    } else {
        min = KxComponentwiseMin(min, p);
        max = KxComponentwiseMax(max, p);
    }
}

void KxBoundingBoxMaker2::Make(long n, const KxVec2 p[])
{
    if (n < 1) {
        return;
    }
    Begin(p[0]);
    for (long i = 1; i < n; i++) {
        Add(p[i]);
    }
}

void KxBoundingBoxMaker2::Make(const KxList<KxVec2> *item)
{
    if (item == nullptr) {
        return;
    }
    Begin(item->value);
    for (const KxList<KxVec2> *p = item->GetNext(); p != nullptr; p = p->GetNext()) {
        Add(p->value);
    }
}

void KxBoundingBoxMaker2::Get(KxVec2 &mn, KxVec2 &mx) const
{
    mn = min;
    mx = max;
}

void KxBoundingBoxMaker2::Get(KxVec2 box[2]) const
{
    box[0] = min;
    box[1] = max;
}

KxVec2 KxBoundingBoxMaker2::GetDimension(void) const
{
    return max - min;
}

void KxBoundingBoxMaker2::GetCenter(KxVec2 &c) const
{
    c = Center();
}

KxVec2 KxBoundingBoxMaker2::Center(void) const
{
    return (min + max) / 2.0;
}

KXBOOL KxBoundingBoxMaker2::IsInside(const KxVec2 &p) const
{
    return KxCheckInsideBoundingBox2(p, min, max);
}

KXBOOL KxBoundingBoxMaker2::IsInside(const KxVec3 &p) const
{
    return KxCheckInsideBoundingBox2(p.GetXY(), min, max);
}
