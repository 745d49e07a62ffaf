#include "base/kxmatrix3x3.h"

// An attitude whose forward vector is the normal (bank 0), applied to the identity and
// transposed: the inverse turn, which carries the normal onto the body's forward axis and
// the plane normal to it onto the XY plane.
KXRESULT KxMatrix3x3::MakeToXY(const KxVec3 &normal)
{
    KxAtt3 att;
    att.SetForwardVector(normal);
    LoadIdentity();
    Rotate(att);
    Transpose();
    return KXOK;
}
