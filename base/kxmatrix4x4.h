#ifndef KX_BASE_KXMATRIX4X4_H
#define KX_BASE_KXMATRIX4X4_H

#include "base/kxatt3.h"
#include "base/kxturnmatrixtemplate.h"
#include "base/kxvec3.h"

class KxMatrix;

// A 4×4 transform of points (x, y, z, w): the translation sits in column 4 and row 4 is
// (0, 0, 0, 1) for affine transforms. Every transform multiplies on the right, M := M·X:
// identity, Translate(position), Rotate(attitude), Scale(factors) maps a model point by
// scaling it first, then turning it, then moving it. The turns (RotateXY, RotateXZ,
// RotateZY, Rotate by attitude, rotation or axis, *=) come from KxTurnMatrixTemplate.
class KxMatrix4x4 : public KxTurnMatrixTemplate<KxMatrix4x4, 4> {
public:
    KxMatrix4x4() = default;                                                         // the identity
    KxMatrix4x4(const KxMatrixTemplate<4, 4> &m) : KxTurnMatrixTemplate(m) {}        // from a plain 4×4
    explicit KxMatrix4x4(const double values[16]) : KxTurnMatrixTemplate(values) {}  // sixteen values, row after row
    KxMatrix4x4 &operator=(const KxMatrixTemplate<4, 4> &m);                         // copies a plain 4×4
    KxMatrix4x4 &operator=(const KxMatrix &mat);                                     // from a 3×3 or 4×4 dynamic matrix
    KxMatrix4x4 &LoadRotation(const KxAtt3 &att);                                    // identity, then Rotate(att), written directly

    KxMatrix4x4 &Translate(const KxVec3 &v) { return Translate(v.x, v.y, v.z); }  // M := M·T(v)
    KxMatrix4x4 &Translate(double x, double y, double z);                         // M := M·T(x, y, z)
    KxMatrix4x4 &Scale(double sx, double sy, double sz);                          // M := M·S: columns 1, 2, 3 scaled
    KxMatrix4x4 &Multiply(const KxVec3 &pos, const KxAtt3 &att);                  // appends body-to-world placement (any model)
    KxMatrix4x4 &MultiplyInverse(const KxVec3 &pos, const KxAtt3 &att);           // appends world-to-body placement (any model)

    void Mul(KxVec3 &out, const KxVec3 &v, double w) const;             // M·(v, w), divided by W when |W| > tolerance
    KXRESULT MulInverse(KxVec3 &out, const KxVec3 &v, double w) const;  // the point that M maps to (v, w)

    KXRESULT MakeToXY(const KxVec3 &origin, const KxVec3 &normal);  // moves origin to 0, turns normal onto the forward axis
};

KxMatrix4x4 &KxMulMatrix(KxMatrix4x4 &out, const KxMatrix4x4 &a, const KxMatrix4x4 &b);  // out = a·b; out may be a or b

inline KxMatrix4x4 &KxMatrix4x4::operator=(const KxMatrixTemplate<4, 4> &other)
{
    KxMatrixTemplate<4, 4>::operator=(other);
    return *this;
}

// The columns are the images of the body axes under RotateXZ(h)·RotateZY(p)·RotateXY(b):
// one sine-cosine pair per angle, then nine products.
inline KxMatrix4x4 &KxMatrix4x4::LoadRotation(const KxAtt3 &att)
{
    const double sign = KxAtt3::UsesOlderSigns() ? -1.0 : 1.0;
    const double h = sign * att.h(), p = sign * att.p(), b = att.b();
    const double ch = cos(h), sh = sin(h), cp = cos(p), sp = sin(p), cb = cos(b), sb = sin(b);
    m[0] = ch * cb + sh * sp * sb;
    m[1] = sh * sp * cb - ch * sb;
    m[2] = -sh * cp;
    m[4] = cp * sb;
    m[5] = cp * cb;
    m[6] = sp;
    m[8] = sh * cb - ch * sp * sb;
    m[9] = -sh * sb - ch * sp * cb;
    m[10] = ch * cp;
    m[3] = m[7] = m[11] = m[12] = m[13] = m[14] = 0.0;
    m[15] = 1.0;
    return *this;
}

inline KxMatrix4x4 &KxMatrix4x4::Translate(double x, double y, double z)
{
    for (int r = 0; r < 4; ++r) {
        double *row = m + r * 4;
        row[3] += row[0] * x + row[1] * y + row[2] * z;
    }
    return *this;
}

inline KxMatrix4x4 &KxMatrix4x4::Scale(double sx, double sy, double sz)
{
    for (int r = 0; r < 4; ++r) {
        double *row = m + r * 4;
        row[0] *= sx;
        row[1] *= sy;
        row[2] *= sz;
    }
    return *this;
}

inline KxMatrix4x4 &KxMatrix4x4::Multiply(const KxVec3 &pos, const KxAtt3 &att)
{
    Translate(pos);
    TurnByAttitude(att.h(), att.p(), att.b());
    return *this;
}

inline KxMatrix4x4 &KxMatrix4x4::MultiplyInverse(const KxVec3 &pos, const KxAtt3 &att)
{
    TurnColumns(0, 1, cos(att.b()), -sin(att.b()));
    TurnColumns(2, 1, cos(att.p()), -sin(att.p()));
    TurnColumns(0, 2, cos(att.h()), -sin(att.h()));
    return Translate(-pos.x, -pos.y, -pos.z);
}

inline void KxMatrix4x4::Mul(KxVec3 &out, const KxVec3 &v, double w) const
{
    const double x = v.x, y = v.y, z = v.z;
    const double X = m[0] * x + m[1] * y + m[2] * z + m[3] * w;
    const double Y = m[4] * x + m[5] * y + m[6] * z + m[7] * w;
    const double Z = m[8] * x + m[9] * y + m[10] * z + m[11] * w;
    const double W = m[12] * x + m[13] * y + m[14] * z + m[15] * w;
    if (fabs(W) > KxTolerance) {
        out.Set(X / W, Y / W, Z / W);
    } else {
        out.Set(X, Y, Z);
    }
}

#endif
