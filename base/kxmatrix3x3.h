#ifndef KX_BASE_KXMATRIX3X3_H
#define KX_BASE_KXMATRIX3X3_H

#include "base/kxatt3.h"
#include "base/kxturnmatrixtemplate.h"
#include "base/kxvec3.h"

// A 3×3 matrix that turns and projects directions. Every transform multiplies on the
// right, M := M·X, so the last one named is applied to a vector first. The turns (RotateXY,
// RotateXZ, RotateZY, Rotate by attitude, rotation or axis, *=) come from KxTurnMatrixTemplate.
class KxMatrix3x3 : public KxTurnMatrixTemplate<KxMatrix3x3, 3> {
public:
    KxMatrix3x3() = default;                                                        // the identity
    KxMatrix3x3(const KxMatrixTemplate<3, 3> &m) : KxTurnMatrixTemplate(m) {}       // from a plain 3×3
    explicit KxMatrix3x3(const double values[9]) : KxTurnMatrixTemplate(values) {}  // nine values, row after row

    void Mul(KxVec3 &out, const KxVec3 &v) const;           // out = M·v; out may be v
    void MulTranspose(KxVec3 &out, const KxVec3 &v) const;  // out = Mᵀ·v (the inverse turn of a rotation); out may be v
    KxVec3 MulTranspose(const KxVec3 &v) const;             // Mᵀ·v by value

    KXRESULT MakeToXY(const KxVec3 &normal);  // the turn that carries normal onto the body's forward axis
};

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
