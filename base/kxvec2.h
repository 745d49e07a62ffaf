#ifndef KX_BASE_KXVEC2_H
#define KX_BASE_KXVEC2_H

#include <math.h>

#include <type_traits>

#include "base/kxdefs.h"
#include "base/kxtolerance.h"

// Numbers, not texts: a literal 0 would otherwise also match the constructors from texts.
template <class X, class Y>
using KxArithmetic2 = typename std::enable_if<std::is_arithmetic<X>::value && std::is_arithmetic<Y>::value>::type;

// A point or a direction in the plane: two doubles x, y. A plain value, copied freely.
class KxVec2 {
public:
    KxVec2() : x(0.0), y(0.0) {}  // the origin
    template <class X, class Y, class = KxArithmetic2<X, Y>>
    KxVec2(X xx, Y yy) : x((double)xx), y((double)yy)
    {
    }                                                        // from components
    KxVec2(const char *xs, const char *ys) { Set(xs, ys); }  // from texts (strtod; no number gives 0)

    template <class X, class Y, class = KxArithmetic2<X, Y>>
    void Set(X xx, Y yy)
    {
        x = (double)xx;
        y = (double)yy;
    }                                          // sets both components
    void Set(const char *xs, const char *ys);  // from texts, as the constructor

    double &operator[](int i) { return i == 0 ? x : y; }       // component 0 or 1
    double operator[](int i) const { return i == 0 ? x : y; }  // component 0 or 1

    KxVec2 &operator+=(const KxVec2 &v)
    {
        x += v.x;
        y += v.y;
        return *this;
    }  // sum
    KxVec2 &operator-=(const KxVec2 &v)
    {
        x -= v.x;
        y -= v.y;
        return *this;
    }  // difference
    KxVec2 &operator*=(double k)
    {
        x *= k;
        y *= k;
        return *this;
    }  // scaled
    KxVec2 &operator/=(double k)
    {
        x /= k;
        y /= k;
        return *this;
    }  // divided

    double GetSquareLength() const { return x * x + y * y; }  // x² + y²
    double GetLength() const { return sqrt(x * x + y * y); }  // length
    KXRESULT Normalize();                                     // unit length; KXERR (unchanged) when too short

    KXBOOL IsInBetween(const KxVec2 &a, const KxVec2 &b) const;                 // projection onto ab falls between a and b, or near an end
    KXBOOL IsInsideBoundingBox(const KxVec2 &mn, const KxVec2 &mx) const;       // inside [mn, mx] widened by the tolerance
    KXBOOL IsInsideDiameter(const KxVec2 &a, const KxVec2 &b) const;            // inside the circle of diameter ab
    double GetDistanceFromLine(const KxVec2 &a, const KxVec2 &b) const;         // distance from the line through a, b
    double GetDistanceFromLineSegment(const KxVec2 &a, const KxVec2 &b) const;  // distance from the segment ab
    KxVec2 GetNearestPointOnLine(const KxVec2 &a, const KxVec2 &b) const;       // foot on the line through a, b

    const char *Txt(const char *format = "%lf %lf") const;  // formatted into the shared text ring

    double x, y;
};

inline KxVec2 operator+(const KxVec2 &a, const KxVec2 &b)
{
    return KxVec2(a.x + b.x, a.y + b.y);
}
inline KxVec2 operator-(const KxVec2 &a, const KxVec2 &b)
{
    return KxVec2(a.x - b.x, a.y - b.y);
}
inline KxVec2 operator-(const KxVec2 &a)
{
    return KxVec2(-a.x, -a.y);
}
inline KxVec2 operator*(const KxVec2 &a, double k)
{
    return KxVec2(a.x * k, a.y * k);
}
inline KxVec2 operator*(double k, const KxVec2 &a)
{
    return KxVec2(a.x * k, a.y * k);
}
inline KxVec2 operator/(const KxVec2 &a, double k)
{
    return KxVec2(a.x / k, a.y / k);
}
inline double operator*(const KxVec2 &a, const KxVec2 &b)
{
    return a.x * b.x + a.y * b.y;
}  // dot product
// The plane cross product a.x * b.y - a.y * b.x. Mind the low precedence of ^: bracket it.
inline double operator^(const KxVec2 &a, const KxVec2 &b)
{
    return a.x * b.y - a.y * b.x;
}

inline KxVec2 KxComponentwiseMin(const KxVec2 &a, const KxVec2 &b)
{
    return KxVec2(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y);
}
inline KxVec2 KxComponentwiseMax(const KxVec2 &a, const KxVec2 &b)
{
    return KxVec2(a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y);
}

inline KXRESULT KxVec2::Normalize()
{
    const double sq = GetSquareLength();
    if (sq > KxTolerance * KxTolerance) {
        *this /= sqrt(sq);
        return KXOK;
    }
    return KXERR;
}

#endif
