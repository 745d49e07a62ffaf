#ifndef KX_GEOMETRY_KXTOLERANCECOMPARE_H
#define KX_GEOMETRY_KXTOLERANCECOMPARE_H

#include "base/kxtolerance.h"

// The comparisons against KxTolerance that the geometry functions share, for KxVec2 and
// KxVec3 alike.

inline double KxSquaredTolerance()  // KxTolerance², the bound of squared lengths
{
    return KxTolerance * KxTolerance;
}

template <class T>
bool KxPointsCoincide(const T &a, const T &b)  // squared distance below KxTolerance²
{
    return (a - b).GetSquareLength() < KxSquaredTolerance();
}

template <class T>
T KxUnitOrAsIs(T v)  // v divided by its length; v itself when its squared length is not above KxTolerance²
{
    v.Normalize();
    return v;
}

#endif
