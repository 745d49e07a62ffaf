#ifndef KX_BASE_KXTURNMATRIXTEMPLATE_H
#define KX_BASE_KXTURNMATRIXTEMPLATE_H

#include <math.h>

#include "base/kxatt3.h"
#include "base/kxmatrixtemplate.h"
#include "base/kxrotation.h"

// The turns shared by the 3×3 and the 4×4 matrix (Derived is the matrix class, N its size).
// Every one multiplies on the right, M := M·R, touching only the turned columns, and
// returns the matrix so that calls chain.
template <class Derived, int N>
class KxTurnMatrixTemplate : public KxMatrixTemplate<N, N> {
public:
    KxTurnMatrixTemplate() = default;                                                              // the identity
    KxTurnMatrixTemplate(const KxMatrixTemplate<N, N> &m) : KxMatrixTemplate<N, N>(m) {}           // from a plain matrix
    explicit KxTurnMatrixTemplate(const double values[N * N]) : KxMatrixTemplate<N, N>(values) {}  // row after row

    Derived &RotateXY(double a);                                    // M := M·RotateXY(a): X toward Y
    Derived &RotateXZ(double a);                                    // M := M·RotateXZ(a): X toward Z
    Derived &RotateZY(double a);                                    // M := M·RotateZY(a): Z toward Y
    Derived &Rotate(const KxAtt3 &att);                             // M := M·R(att), the turn of KxAtt3::Mul
    Derived &operator*=(const KxAtt3 &att) { return Rotate(att); }  // the same
    Derived &Rotate(const KxRotation &rot);                         // M := M·R, right-handed turn about the axis
    Derived &Rotate(double x, double y, double z, double angle);    // the same from axis components; zero axis reported
    Derived &operator*=(const KxMatrixTemplate<N, N> &other);       // M := M·other

private:
    Derived &Self() { return static_cast<Derived &>(*this); }
};

template <class Derived, int N>
Derived &KxTurnMatrixTemplate<Derived, N>::RotateXY(double a)
{
    this->TurnColumns(0, 1, cos(a), sin(a));
    return Self();
}

template <class Derived, int N>
Derived &KxTurnMatrixTemplate<Derived, N>::RotateXZ(double a)
{
    this->TurnColumns(0, 2, cos(a), sin(a));
    return Self();
}

template <class Derived, int N>
Derived &KxTurnMatrixTemplate<Derived, N>::RotateZY(double a)
{
    this->TurnColumns(2, 1, cos(a), sin(a));
    return Self();
}

template <class Derived, int N>
Derived &KxTurnMatrixTemplate<Derived, N>::Rotate(const KxAtt3 &att)
{
    const double sign = KxAtt3::UsesOlderSigns() ? -1.0 : 1.0;
    this->TurnByAttitude(sign * att.h(), sign * att.p(), att.b());
    return Self();
}

template <class Derived, int N>
Derived &KxTurnMatrixTemplate<Derived, N>::Rotate(const KxRotation &rot)
{
    const KxVec3 &k = rot.GetAxis();
    return Rotate(k.x, k.y, k.z, rot.GetAngle());
}

template <class Derived, int N>
Derived &KxTurnMatrixTemplate<Derived, N>::Rotate(double x, double y, double z, double angle)
{
    this->TurnAboutAxis(x, y, z, angle, N == 4 ? "KxMatrix4x4::Rotate" : "KxMatrix3x3::Rotate");
    return Self();
}

template <class Derived, int N>
Derived &KxTurnMatrixTemplate<Derived, N>::operator*=(const KxMatrixTemplate<N, N> &other)
{
    KxMatrixTemplate<N, N>::operator=(*this *other);
    return Self();
}

#endif
