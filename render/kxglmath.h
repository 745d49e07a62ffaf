#ifndef KX_RENDER_KXGLMATH_H
#define KX_RENDER_KXGLMATH_H

// Matrices in the layout OpenGL uniforms take: 16 values column after column, the element
// of row r and column c at index 4c + r, the translation at 12, 13, 14 (the transpose of
// KxMatrix4x4). Builders overwrite all 16 elements; the MultMatrix...fv operations replace
// m by m·X touching only the columns that change. Angles in radians. No state, no OpenGL.

#include "base/kxmatrix4x4.h"

// The identity, and a position far beside every view under it as the model-view: a draw
// there leaves no pixel while the renderer makes the program's code for the draw's state.
extern const float kxGLIdentityfv[16];
extern const float kxGLBesideEveryViewfv[3];

// Builders
void KxGLMakeIdentityfv(float m[16]);
void KxGLMakeFromMatrix4x4fv(float m[16], const KxMatrix4x4 &a);  // a, kept row after row, in this layout
void KxGLMakePerspectivefv(float m[16], double halfFovY, double aspect, double nearZ, double farZ);
void KxGLMakeFrustum(float m[16], float left, float right, float bottom, float top, float nearZ, float farZ);
void KxGLMakeOrthographicfv(float m[16], double left, double right, double bottom, double top, double nearZ, double farZ);
void KxGLMakeScalingfv(float m[16], double sx, double sy, double sz);
void KxGLMakeTranslationfv(float m[16], double x, double y, double z);
void KxGLMakeXYRotationfv(float m[16], double angle);  // x toward y (about z)
void KxGLMakeYXRotationfv(float m[16], double angle);  // y toward x
void KxGLMakeXZRotationfv(float m[16], double angle);  // x toward z
void KxGLMakeZXRotationfv(float m[16], double angle);  // z toward x
void KxGLMakeYZRotationfv(float m[16], double angle);  // y toward z (about x)
void KxGLMakeZYRotationfv(float m[16], double angle);  // z toward y

// m = m·X in place
void KxGLMultMatrixTranslationfv(float m[16], float x, float y, float z);
void KxGLMultMatrixScalingfv(float m[16], float sx, float sy, float sz);
void KxGLMultMatrixRotationXYfv(float m[16], float angle);
void KxGLMultMatrixRotationYXfv(float m[16], float angle);
void KxGLMultMatrixRotationXZfv(float m[16], float angle);
void KxGLMultMatrixRotationZXfv(float m[16], float angle);
void KxGLMultMatrixRotationYZfv(float m[16], float angle);
void KxGLMultMatrixRotationZYfv(float m[16], float angle);

// Products, inverse, vectors
void KxGLCopyMatrixfv(float dst[16], const float src[16]);
void KxGLMultMatrixfv(float result[16], const float a[16], const float b[16]);         // result = a·b; result may be a or b
int KxGLInvertMatrixfv(float result[16], const float src[16]);                         // 1, or 0 when singular; result may be src (then unchanged on failure)
void KxGLMultMatrixVectorfv(float result[4], const float m[16], const float v[4]);     // result may be v
void KxGLMultMatrixVectordv(double result[4], const double m[16], const double v[4]);  // result may be v
void KxGLInvertZfv(float m[16]);                                                       // negates the third row: every transformed z changes sign
void KxGLInvertZdv(double m[16]);                                                      // the same in doubles
void KxGLGetArbitraryPerpendicularVectorfv(float result[3], const float v[3]);         // unit, perpendicular; v non-zero
void KxGLCrossProductfv(float result[3], const float a[3], const float b[3]);          // a × b; result may be a or b
int KxGLBoxOfPositionsfv(float boxMin[3], float boxMax[3], const float *vtx, long nVtx);  // 1 with the box of the positions (3 floats each), 0 for none
// 1 when all eight corners of the box, placed by m (a projection times a model-view), lie in
// the clip volume (-w <= x, y, z <= w with w > 0), so that nothing drawn within it is clipped
int KxGLIsBoxInClipVolumefv(const float m[16], const float boxMin[3], const float boxMax[3]);

#endif
