#ifndef KX_GEOMETRY_KXBOUNDINGBOXMAKERCORE_H
#define KX_GEOMETRY_KXBOUNDINGBOXMAKERCORE_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxlist.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"
#include "base/kxwizard.h"

// What the bounding-box makers in the plane (KxBoundingBoxMaker2) and in space
// (KxBoundingBoxMaker3) share over their vector type V: the two corners and the flag of an
// empty box. An empty box has both corners at the origin and takes its first point as the
// whole box. Built for KxVec2 and KxVec3 only (geometry/kxboundingboxmakercore.cpp).
template <class V>
class KxBoundingBoxMakerCore : public KxWizard {
public:
    const V &operator[](long i) const;  // minimum corner for 0, maximum corner for any other index

    void Begin(void);                  // empty box again: corners at the origin, first-point flag set
    void Begin(const V &p);            // box of the one point p
    void Add(const V &p);              // extends the box by p (the first point opens it)
    void Make(long n, const V p[]);    // box of exactly the n points; n < 1 changes nothing
    void Make(const KxList<V> *item);  // box of the item's value and its successors'; null changes nothing
    template <int N, class SizeType>
    void Make(const KxArray<V, N, SizeType> &p)  // box of the array's points; an empty array changes nothing
    {
        Make((long)p.GetN(), p.GetArray());
    }

    void Get(V &mn, V &mx) const;  // the two corners
    void Get(V box[2]) const;      // box[0] the minimum, box[1] the maximum corner
    V GetDimension(void) const;    // maximum minus minimum
    void GetCenter(V &c) const;    // (minimum + maximum) / 2
    V Center(void) const;          // (minimum + maximum) / 2

protected:
    KxBoundingBoxMakerCore();  // empty box: corners at the origin, first-point flag set

    KXBOOL firstPoint;  // KXTRUE while the box has taken no point
    V min;              // minimum corner
    V max;              // maximum corner
};

extern template class KxBoundingBoxMakerCore<KxVec2>;
extern template class KxBoundingBoxMakerCore<KxVec3>;

#endif
