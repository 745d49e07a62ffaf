#ifndef KX_GEOMETRY_KXBOUNDINGBOXMAKER3_H
#define KX_GEOMETRY_KXBOUNDINGBOXMAKER3_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxlist.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"
#include "base/kxwizard.h"

// Accumulates the axis-aligned box of points in space. A new maker, like one after Begin(),
// has both corners at the origin and takes its first point as the whole box. A plain value
// without heap storage; copy it freely.
class KxBoundingBoxMaker3 : public KxWizard {
public:
    static const char *const ClassName;         // "KxBoundingBoxMaker3"
    const char *WhatItIs(void) const override;  // ClassName

    KxBoundingBoxMaker3();  // empty box: corners at the origin, first-point flag set

    const KxVec3 &operator[](long i) const;  // minimum corner for 0, maximum corner for any other index

    void Begin(void);                       // empty box again: corners at the origin, first-point flag set
    void Begin(const KxVec3 &p);            // box of the one point p
    void Add(const KxVec3 &p);              // extends the box by p (the first point opens it)
    void Add(long n, const KxVec3 p[]);     // Add of p[0] .. p[n-1] in order; n < 1 changes nothing
    void Make(long n, const KxVec3 p[]);    // box of exactly the n points; n < 1 changes nothing
    void Make(const KxList<KxVec3> *item);  // box of the item's value and its successors'; null changes nothing
    template <int N, class SizeType>
    void Make(const KxArray<KxVec3, N, SizeType> &p);  // box of the array's points; an empty array changes nothing
    template <class Shell, class VertexHandle>
    void Make(const Shell &shell, long n, const VertexHandle vtHd[]);  // box of the mesh positions of n vertices

    void Get(KxVec3 &mn, KxVec3 &mx) const;  // the two corners
    void Get(KxVec3 box[2]) const;           // box[0] the minimum, box[1] the maximum corner
    KxVec3 GetDimension(void) const;         // maximum minus minimum
    void GetCenter(KxVec3 &c) const;         // (minimum + maximum) / 2
    KxVec3 GetCenter(void) const;            // (minimum + maximum) / 2
    KxVec3 Center(void) const;               // (minimum + maximum) / 2
    double GetDiagonalLength(void) const;    // length of maximum minus minimum

    KXBOOL IsInside(const KxVec3 &p) const;    // p inside the box widened by KxTolerance
    KXBOOL IsInside(const KxVec2 &p) const;    // the same for (p.x, p.y, 0)
    KXBOOL IsInsideXY(const KxVec3 &p) const;  // (p.x, p.y) inside the box's x-y rectangle widened by KxTolerance
    KXBOOL IsInsideXY(const KxVec2 &p) const;  // p inside the box's x-y rectangle widened by KxTolerance

private:
    KXBOOL firstPoint;  // KXTRUE while the box has taken no point
    KxVec3 min;         // minimum corner
    KxVec3 max;         // maximum corner
};

template <int N, class SizeType>
void KxBoundingBoxMaker3::Make(const KxArray<KxVec3, N, SizeType> &p)
{
    Make((long)p.GetN(), p.GetArray());
}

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
