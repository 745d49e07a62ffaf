/*
 * Grows an axis-aligned box point by point, with firstPoint telling whether min and max hold real
 * data yet. Add passes the first point to Begin(p), while each Make opens with its first element
 * and adds the rest. The getters do not look at firstPoint, so an empty box reads as a single
 * point at the origin.
 */
#include "geometry/kxboundingboxmakercore.h"

template <class V>
KxBoundingBoxMakerCore<V>::KxBoundingBoxMakerCore()
{
    Begin();
}

template <class V>
const V &KxBoundingBoxMakerCore<V>::operator[](long i) const
{
    return i == 0 ? min : max;
}

template <class V>
void KxBoundingBoxMakerCore<V>::Begin(void)
{
    firstPoint = KXTRUE;
    min = V();
    max = V();
}

template <class V>
void KxBoundingBoxMakerCore<V>::Begin(const V &p)
{
    firstPoint = KXFALSE;
    min = p;
    max = p;
}

template <class V>
void KxBoundingBoxMakerCore<V>::Add(const V &p)
{
    // Without this branch the origin would count as a point: adding only (5, 5) would give (0, 0)
    // to (5, 5).
    if (firstPoint == KXTRUE) {
        Begin(p);
    } else {
        min = KxComponentwiseMin(min, p);
        max = KxComponentwiseMax(max, p);
    }
}

template <class V>
void KxBoundingBoxMakerCore<V>::Make(long n, const V p[])
{
    if (n < 1) {
        return;
    }
    Begin(p[0]);
    for (long i = 1; i < n; i++) {
        Add(p[i]);
    }
}

template <class V>
void KxBoundingBoxMakerCore<V>::Make(const KxList<V> *item)
{
    if (item == nullptr) {
        return;
    }
    Begin(item->value);
    for (const KxList<V> *p = item->GetNext(); p != nullptr; p = p->GetNext()) {
        Add(p->value);
    }
}

template <class V>
void KxBoundingBoxMakerCore<V>::Get(V &mn, V &mx) const
{
    mn = min;
    mx = max;
}

template <class V>
void KxBoundingBoxMakerCore<V>::Get(V box[2]) const
{
    box[0] = min;
    box[1] = max;
}

template <class V>
V KxBoundingBoxMakerCore<V>::GetDimension(void) const
{
    return max - min;
}

template <class V>
void KxBoundingBoxMakerCore<V>::GetCenter(V &c) const
{
    c = Center();
}

template <class V>
V KxBoundingBoxMakerCore<V>::Center(void) const
{
    return (min + max) / 2.0;
}

// The member bodies are visible only here, so these lines supply the code that the header's extern
// templates refer to.
template class KxBoundingBoxMakerCore<KxVec2>;
template class KxBoundingBoxMakerCore<KxVec3>;
