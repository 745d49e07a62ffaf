#ifndef KX_BASE_KXMATRIX3X3_H
#define KX_BASE_KXMATRIX3X3_H

#include "base/kxatt3.h"
#include "base/kxmatrixtemplate.h"
#include "base/kxrotation.h"
#include "base/kxvec3.h"

// A 3×3 matrix that turns and projects directions. Every transform multiplies on the
// right, M := M·X, so the last one named is applied to a vector first.
class KxMatrix3x3 : public KxMatrixTemplate<3, 3> {
public:
    KxMatrix3x3() = default;                                                   // the identity
    KxMatrix3x3(const KxMatrixTemplate<3, 3> &m) : KxMatrixTemplate<3, 3>(m) {}  // from a plain 3×3
    explicit KxMatrix3x3(const double values[9]) : KxMatrixTemplate<3, 3>(values) {}  // nine values, row after row

    KxMatrix3x3 &RotateXY(double a);                        // M := M·RotateXY(a)
    KxMatrix3x3 &RotateXZ(double a);                        // M := M·RotateXZ(a)
    KxMatrix3x3 &RotateZY(double a);                        // M := M·RotateZY(a)
    KxMatrix3x3 &Rotate(const KxAtt3 &att);                 // M := M·R(att), the turn of KxAtt3::Mul
    KxMatrix3x3 &operator*=(const KxAtt3 &att) { return Rotate(att); }  // the same
    KxMatrix3x3 &Rotate(const KxRotation &rot);             // M := M·R, right-handed turn about the axis
    KxMatrix3x3 &Rotate(double x, double y, double z, double angle);  // the same from axis components
    KxMatrix3x3 &operator*=(const KxMatrixTemplate<3, 3> &other);     // M := M·other

    void Mul(KxVec3 &out, const KxVec3 &v) const;           // out = M·v; out may be v
    void MulTranspose(KxVec3 &out, const KxVec3 &v) const;  // out = Mᵀ·v (the inverse turn of a rotation); out may be v
    KxVec3 MulTranspose(const KxVec3 &v) const;             // Mᵀ·v by value

    KXRESULT MakeToXY(const KxVec3 &normal);                // the turn that carries normal onto the body's forward axis
};

inline KxMatrix3x3 &KxMatrix3x3::RotateXY(double a)
{
    TurnColumns(0, 1, cos(a), sin(a));
    return *this;
}

inline KxMatrix3x3 &KxMatrix3x3::RotateXZ(double a)
{
    TurnColumns(0, 2, cos(a), sin(a));
    return *this;
}

inline KxMatrix3x3 &KxMatrix3x3::RotateZY(double a)
{
    TurnColumns(2, 1, cos(a), sin(a));
    return *this;
}

inline KxMatrix3x3 &KxMatrix3x3::Rotate(const KxAtt3 &att)
{
    const double sign = KxAtt3::UsesOlderSigns() ? -1.0 : 1.0;
    TurnByAttitude(sign * att.h(), sign * att.p(), att.b());
    return *this;
}

inline KxMatrix3x3 &KxMatrix3x3::Rotate(const KxRotation &rot)
{
    const KxVec3 &k = rot.GetAxis();
    return Rotate(k.x, k.y, k.z, rot.GetAngle());
}

inline KxMatrix3x3 &KxMatrix3x3::Rotate(double x, double y, double z, double angle)
{
    TurnAboutAxis(x, y, z, angle, "KxMatrix3x3::Rotate");
    return *this;
}

inline KxMatrix3x3 &KxMatrix3x3::operator*=(const KxMatrixTemplate<3, 3> &other)
{
    *this = *this * other;
    return *this;
}

inline void KxMatrix3x3::Mul(KxVec3 &out, const KxVec3 &v) const
{
    const double x = v.x, y = v.y, z = v.z;
    out.x = m[0] * x + m[1] * y + m[2] * z;
    out.y = m[3] * x + m[4] * y + m[5] * z;
    out.z = m[6] * x + m[7] * y + m[8] * z;
}

inline void KxMatrix3x3::MulTranspose(KxVec3 &out, const KxVec3 &v) const
{
    const double x = v.x, y = v.y, z = v.z;
    out.x = m[0] * x + m[3] * y + m[6] * z;
    out.y = m[1] * x + m[4] * y + m[7] * z;
    out.z = m[2] * x + m[5] * y + m[8] * z;
}

inline KxVec3 KxMatrix3x3::MulTranspose(const KxVec3 &v) const
{
    KxVec3 out;
    MulTranspose(out, v);
    return out;
}

#endif
