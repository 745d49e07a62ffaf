#ifndef KX_GEOMETRY_KXVIEWVOLUME_H
#define KX_GEOMETRY_KXVIEWVOLUME_H

#include "base/kxdefs.h"
#include "base/kxmatrix4x4.h"
#include "base/kxplane.h"
#include "base/kxvec3.h"

// Whether anything of a set of points or of an axis-aligned box (box[0] the minimum,
// box[1] the maximum corner) can be in view. Every test is conservative: KXFALSE only when
// it has proved that nothing can be seen. They allocate nothing and may run on any thread.
//
// The depth-cone family takes one view-times-model matrix, a near and a far distance and
// one tangent bounding x and y alike. The model is the axis convention: 1 looks along -z,
// any other value along +z; the forms without a model read KxCoordSysModel.
//
// The clip-space family takes a view-times-model matrix and a projection matrix; the
// left-handed forms mirror z before projecting, and the forms without a handedness use the
// left hand when KxCoordSysModel is 0 and the right hand otherwise.

KXBOOL KxIsPointVisible(long n, const KxVec3 p[], const KxMatrix4x4 &mat, const double &nearZ, const double &farZ, const double &tanFov,
                        int model);  // depth cone
KXBOOL KxIsPointVisibleLH(long n, const KxVec3 p[], const KxMatrix4x4 &mat, const double &nearZ, const double &farZ,
                          const double &tanFov);  // depth cone, model 0
KXBOOL KxIsPointVisibleRH(long n, const KxVec3 p[], const KxMatrix4x4 &mat, const double &nearZ, const double &farZ,
                          const double &tanFov);  // depth cone, model 1
KXBOOL KxIsPointVisible(long n, const KxVec3 p[], const KxMatrix4x4 &mat, const double &nearZ, const double &farZ,
                        const double &tanFov);  // depth cone, KxCoordSysModel
KXBOOL KxIsBoundingBoxVisibleLH(const KxVec3 box[2], const KxMatrix4x4 &mat, const double &nearZ, const double &farZ, const double &tanFov,
                                int model);  // depth cone
KXBOOL KxIsBoundingBoxVisibleLH(const KxVec3 box[2], const KxMatrix4x4 &mat, const double &nearZ, const double &farZ,
                                const double &tanFov);  // depth cone, model 0
KXBOOL KxIsBoundingBoxVisibleRH(const KxVec3 box[2], const KxMatrix4x4 &mat, const double &nearZ, const double &farZ,
                                const double &tanFov);  // depth cone, model 1
KXBOOL KxIsBoundingBoxVisible(const KxVec3 box[2], const KxMatrix4x4 &mat, const double &nearZ, const double &farZ,
                              const double &tanFov);  // depth cone, KxCoordSysModel

// Whether a sphere (centre and radius in the matrix's model space, the matrix a rigid motion so
// that the radius keeps its length) can reach into the depth cone: KXFALSE only when the
// whole sphere lies beyond the far distance, before the near one or beyond one side.
KXBOOL KxIsSphereVisible(const KxVec3 &center, const double &radius, const KxMatrix4x4 &mat, const double &nearZ, const double &farZ, const double &tanFov,
                         int model);  // depth cone
KXBOOL KxIsSphereVisible(const KxVec3 &center, const double &radius, const KxMatrix4x4 &mat, const double &nearZ, const double &farZ,
                         const double &tanFov);  // depth cone, KxCoordSysModel

KXBOOL KxIsPointVisibleRH(int n, const KxVec3 p[], const KxMatrix4x4 &viewModel, const KxMatrix4x4 &proj);    // clip space, right hand
KXBOOL KxIsPointVisibleLH(int n, const KxVec3 p[], const KxMatrix4x4 &viewModel, const KxMatrix4x4 &proj);    // clip space, left hand
KXBOOL KxIsPointVisible(int n, const KxVec3 p[], const KxMatrix4x4 &viewModel, const KxMatrix4x4 &proj);      // clip space, by KxCoordSysModel
KXBOOL KxIsBoundingBoxVisibleRH(const KxVec3 box[2], const KxMatrix4x4 &viewModel, const KxMatrix4x4 &proj);  // clip space, right hand
KXBOOL KxIsBoundingBoxVisibleLH(const KxVec3 box[2], const KxMatrix4x4 &viewModel, const KxMatrix4x4 &proj);  // clip space, left hand
KXBOOL KxIsBoundingBoxVisible(const KxVec3 box[2], const KxMatrix4x4 &viewModel, const KxMatrix4x4 &proj);    // clip space, by KxCoordSysModel

void KxGetFrustumPlaneFromProjectionMatrix(double plane[6][4], const KxMatrix4x4 &proj);  // left, right, bottom, top, near, far; inside where ax+by+cz+d >= 0
KXRESULT KxCalcualteViewFrustumPlaneFromProjectionMatrix(KxPlane plane[6],
                                                         const KxMatrix4x4 &proj);  // the same as planes with outward unit normals in view space

#endif
