#ifndef KX_GEOMETRY_KXBOUNDINGBOXMAKER2_H
#define KX_GEOMETRY_KXBOUNDINGBOXMAKER2_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxlist.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"
#include "base/kxwizard.h"

// Accumulates the axis-aligned rectangle of points in the plane. A new maker, like one
// after Begin(), has both corners at the origin and takes its first point as the whole box.
// A plain value without heap storage; copy it freely.
class KxBoundingBoxMaker2 : public KxWizard {
public:
    static const char *const ClassName;         // "KxBoundingBoxMaker2"
    const char *WhatItIs(void) const override;  // ClassName

    KxBoundingBoxMaker2();  // empty box: corners at the origin, first-point flag set

    const KxVec2 &operator[](long i) const;  // minimum corner for 0, maximum corner for any other index

    void Begin(void);                       // empty box again: corners at the origin, first-point flag set
    void Begin(const KxVec2 &p);            // box of the one point p
    void Add(const KxVec2 &p);              // extends the box by p (the first point opens it)
    void Make(long n, const KxVec2 p[]);    // box of exactly the n points; n < 1 changes nothing
    void Make(const KxList<KxVec2> *item);  // box of the item's value and its successors'; null changes nothing
    template <int N, class SizeType>
    void Make(const KxArray<KxVec2, N, SizeType> &p);  // box of the array's points; an empty array changes nothing

    void Get(KxVec2 &mn, KxVec2 &mx) const;  // the two corners
    void Get(KxVec2 box[2]) const;           // box[0] the minimum, box[1] the maximum corner
    KxVec2 GetDimension(void) const;         // maximum minus minimum
    void GetCenter(KxVec2 &c) const;         // (minimum + maximum) / 2
    KxVec2 Center(void) const;               // (minimum + maximum) / 2

    KXBOOL IsInside(const KxVec2 &p) const;  // p inside the box widened by KxTolerance
    KXBOOL IsInside(const KxVec3 &p) const;  // the same for (p.x, p.y)

private:
    KXBOOL firstPoint;  // KXTRUE while the box has taken no point
    KxVec2 min;         // minimum corner
    KxVec2 max;         // maximum corner
};

template <int N, class SizeType>
void KxBoundingBoxMaker2::Make(const KxArray<KxVec2, N, SizeType> &p)
{
    Make((long)p.GetN(), p.GetArray());
}

#endif
