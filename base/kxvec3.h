#ifndef KX_BASE_KXVEC3_H
#define KX_BASE_KXVEC3_H

#include <math.h>

#include <type_traits>

#include "base/kxdefs.h"
#include "base/kxtolerance.h"
#include "base/kxvec2.h"

// Numbers, not texts: a literal 0 would otherwise also match the constructors from texts.
template <class X, class Y, class Z>
using KxArithmetic3 = typename std::enable_if<std::is_arithmetic<X>::value && std::is_arithmetic<Y>::value && std::is_arithmetic<Z>::value>::type;

// A point or a direction in space: three doubles x, y, z. A plain value, copied freely.
// With the simulator's axis model, X is to the right, Y up and Z forward.
class KxVec3 {
public:
    KxVec3() : x(0.0), y(0.0), z(0.0) {}  // the origin
    template <class X, class Y, class Z, class = KxArithmetic3<X, Y, Z>>
    KxVec3(X xx, Y yy, Z zz) : x((double)xx), y((double)yy), z((double)zz)
    {
    }                                                                            // from components
    KxVec3(const char *xs, const char *ys, const char *zs) { Set(xs, ys, zs); }  // from texts (strtod; no number gives 0)

    template <class X, class Y, class Z, class = KxArithmetic3<X, Y, Z>>
    void Set(X xx, Y yy, Z zz)
    {
        x = (double)xx;
        y = (double)yy;
        z = (double)zz;
    }                                                          // sets all components
    void Set(const char *xs, const char *ys, const char *zs);  // from texts, as the constructor
    KxVec2 GetXY() const { return KxVec2(x, y); }              // (x, y)

    double &operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }       // component 0, 1 or 2
    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }  // component 0, 1 or 2

    KxVec3 &operator+=(const KxVec3 &v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }  // sum
    KxVec3 &operator-=(const KxVec3 &v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }  // difference
    KxVec3 &operator*=(double k)
    {
        x *= k;
        y *= k;
        z *= k;
        return *this;
    }  // scaled
    KxVec3 &operator/=(double k)
    {
        x /= k;
        y /= k;
        z /= k;
        return *this;
    }  // divided

    double GetSquareLength() const { return x * x + y * y + z * z; }  // x² + y² + z²
    double GetLength() const { return sqrt(x * x + y * y + z * z); }  // length
    KXRESULT Normalize();                                             // unit length; KXERR (unchanged) when too short
    void NormalizeUnlessUnitOrTiny();                                 // as Normalize, skipped when already of unit length within the tolerance

    void RotateXY(double a);  // turns X toward Y by a radians
    void RotateXZ(double a);  // turns X toward Z by a radians
    void RotateZY(double a);  // turns Z toward Y by a radians

    KXBOOL IsInBetween(const KxVec3 &a, const KxVec3 &b) const;                 // projection onto ab falls between a and b, or near an end
    KXBOOL IsInsideBoundingBox(const KxVec3 &mn, const KxVec3 &mx) const;       // inside [mn, mx] widened by the tolerance
    KXBOOL IsInsideDiameter(const KxVec3 &a, const KxVec3 &b) const;            // inside the sphere of diameter ab
    double GetDistanceFromLine(const KxVec3 &a, const KxVec3 &b) const;         // distance from the line through a, b
    double GetDistanceFromLineSegment(const KxVec3 &a, const KxVec3 &b) const;  // distance from the segment ab
    KxVec3 GetNearestPointOnLine(const KxVec3 &a, const KxVec3 &b) const;       // foot on the line through a, b
    KxVec3 GetArbitraryPerpendicularVector() const;                             // some perpendicular, not normalised

    const char *Txt(const char *format = "%lf %lf %lf") const;  // formatted into the shared text ring

    double x, y, z;
};

inline KxVec3 KxUnitVector(const KxVec3 &v);  // a unit-length copy of v; v itself when it is too short

inline KxVec3 operator+(const KxVec3 &a, const KxVec3 &b)
{
    return KxVec3(a.x + b.x, a.y + b.y, a.z + b.z);
}
inline KxVec3 operator-(const KxVec3 &a, const KxVec3 &b)
{
    return KxVec3(a.x - b.x, a.y - b.y, a.z - b.z);
}
inline KxVec3 operator-(const KxVec3 &a)
{
    return KxVec3(-a.x, -a.y, -a.z);
}
inline KxVec3 operator*(const KxVec3 &a, double k)
{
    return KxVec3(a.x * k, a.y * k, a.z * k);
}
inline KxVec3 operator*(double k, const KxVec3 &a)
{
    return KxVec3(a.x * k, a.y * k, a.z * k);
}
inline KxVec3 operator/(const KxVec3 &a, double k)
{
    return KxVec3(a.x / k, a.y / k, a.z / k);
}
inline double operator*(const KxVec3 &a, const KxVec3 &b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}  // dot product
// The cross product a × b. Mind the low precedence of ^: bracket it.
inline KxVec3 operator^(const KxVec3 &a, const KxVec3 &b)
{
    return KxVec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

inline KxVec3 KxComponentwiseMin(const KxVec3 &a, const KxVec3 &b)
{
    return KxVec3(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z);
}
inline KxVec3 KxComponentwiseMax(const KxVec3 &a, const KxVec3 &b)
{
    return KxVec3(a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z);
}

inline void KxVec3::RotateXY(double a)
{
    const double c = cos(a), s = sin(a), xx = x;
    x = xx * c - y * s;
    y = xx * s + y * c;
}

inline void KxVec3::RotateXZ(double a)
{
    const double c = cos(a), s = sin(a), xx = x;
    x = xx * c - z * s;
    z = xx * s + z * c;
}

inline void KxVec3::RotateZY(double a)
{
    const double c = cos(a), s = sin(a), zz = z;
    z = zz * c - y * s;
    y = zz * s + y * c;
}

inline KXRESULT KxVec3::Normalize()
{
    const double sq = GetSquareLength();
    if (sq > KxTolerance * KxTolerance) {
        *this /= sqrt(sq);
        return KXOK;
    }
    return KXERR;
}

inline KxVec3 KxUnitVector(const KxVec3 &v)
{
    KxVec3 u = v;
    u.Normalize();
    return u;
}

inline void KxVec3::NormalizeUnlessUnitOrTiny()
{
    const double sq = GetSquareLength();
    const double lo = (1.0 - KxTolerance) * (1.0 - KxTolerance);
    const double hi = (1.0 + KxTolerance) * (1.0 + KxTolerance);
    if ((sq < lo || sq > hi) && sq > KxTolerance * KxTolerance) {
        *this /= sqrt(sq);
    }
}

#endif
