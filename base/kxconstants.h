#ifndef KX_BASE_KXCONSTANTS_H
#define KX_BASE_KXCONSTANTS_H

#include "base/kxatt3.h"
#include "base/kxmatrix3x3.h"
#include "base/kxmatrix4x4.h"
#include "base/kxplane.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"

// Shared never-changing values, made on the first call (safely from any thread) and kept
// for the life of the process, so that hot code can pass them by reference. Callers must
// not change them. The named colours are in "base/kxcolor.h".

const KxVec2 &KxOrigin2();           // (0, 0)
const KxVec2 &KxXVec2();             // (1, 0)
const KxVec2 &KxYVec2();             // (0, 1)
const KxVec2 &KxXYVec2();            // (1, 1)
const KxVec3 &KxOrigin();            // (0, 0, 0)
const KxVec3 &KxXVec();              // (1, 0, 0)
const KxVec3 &KxYVec();              // (0, 1, 0)
const KxVec3 &KxZVec();              // (0, 0, 1)
const KxVec3 &KxXYZ();               // (1, 1, 1)
const KxAtt3 &KxZeroAtt();           // heading, pitch, bank 0
const KxPlane &KxXYPlane();          // through the origin, normal X × Y = (0, 0, 1)
const KxPlane &KxXZPlane();          // through the origin, normal X × Z = (0, -1, 0), unlike KxPlane::XZPlane
const KxPlane &KxYZPlane();          // through the origin, normal Y × Z = (1, 0, 0)
const KxMatrix3x3 &KxIdentity3x3();  // the 3×3 identity
const KxMatrix4x4 &KxIdentity4x4();  // the 4×4 identity

#endif
