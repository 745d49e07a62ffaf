#ifndef KX_BASE_KXBOUNDINGBOXMAKER_H
#define KX_BASE_KXBOUNDINGBOXMAKER_H

#include "base/kxdefs.h"
#include "base/kxrecttemplate.h"
#include "base/kxwizard.h"

// Accumulates the axis-aligned box of a run of points: Begin, a run of Add, then read the
// corners through the rectangle base.
template <class T>
class KxBoundingBoxMaker : public KxWizard, public KxRectTemplate<T> {
public:
    void Begin()  // no point yet; both corners the origin
    {
        first = KXTRUE;
        this->minCorner = T();
        this->maxCorner = T();
    }
    void Add(const T &p)  // extends the box by p
    {
        if (first == KXTRUE) {
            this->minCorner = p;
            this->maxCorner = p;
            first = KXFALSE;
        } else {
            this->minCorner = KxComponentwiseMin(this->minCorner, p);
            this->maxCorner = KxComponentwiseMax(this->maxCorner, p);
        }
    }

private:
    KXBOOL first = KXTRUE;  // no point added since construction or Begin
};

#endif
