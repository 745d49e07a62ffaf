#ifndef KX_GEOMETRY_KXSCREENTRANSFORM_H
#define KX_GEOMETRY_KXSCREENTRANSFORM_H

#include "base/kxdefs.h"
#include "base/kxmatrix4x4.h"
#include "base/kxvec3.h"

// Carrying points between space and the pixels of a viewport. A viewport is four ints
// (x, y, width, height) with y counted upward from the bottom of the window, as OpenGL
// takes it; the matrix is projection × view × model. Screen points have the pixel x and y
// and the normalised depth (-1 near, +1 far) as z. A viewport of no width or no height
// holds no pixel: the conversions from pixels answer KXERR for it.

void KxTransform3DCoordToScreenCoord(KxVec3 &scrn, const KxVec3 &pos, const int viewport[4], const KxMatrix4x4 &mat);      // space to pixels
KXRESULT KxTransformScreenCoordTo3DCoord(KxVec3 &pos, const KxVec3 &scrn, const int viewport[4], const KxMatrix4x4 &mat);  // pixels to space
void KxViewportTransformation(KxVec3 &scrn, const KxVec3 &ndc, const int viewport[4]);             // normalised x, y to pixels; z untouched
KXRESULT KxInverseViewportTransformation(KxVec3 &ndc, const KxVec3 &scrn, const int viewport[4]);  // pixels to normalised x, y; z untouched

#endif
