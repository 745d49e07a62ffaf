#include "geometry/kxviewvolume.h"

#include <math.h>

#include "base/kxatt3.h"
#include "base/kxtolerance.h"

// The eight corners of a box; corner i takes x, y and z from the maximum corner when bit 0,
// 1 or 2 of i is set.
static KxVec3 BoxCorner(const KxVec3 box[2], int i)
{
    return KxVec3(box[(i & 1) != 0].x, box[(i & 2) != 0].y, box[(i & 4) != 0].z);
}

// Ten ways of lying outside the depth cone, each counted; the points are invisible only
// when every one of them lies beyond the same bound. Stops at the first point inside.
KXBOOL KxIsPointVisible(long n, const KxVec3 p[], const KxMatrix4x4 &mat, const double &nearZ, const double &farZ, const double &tanFov, int model)
{
    long outside[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const double farX = farZ * tanFov;
    for (long i = 0; i < n; i++) {
        KxVec3 q;
        mat.Mul(q, p[i], 1.0);
        const double depth = (model == 1 ? -q.z : q.z);
        const double coneX = depth * tanFov;
        const bool beyond[10] = {depth > farZ, depth<nearZ, q.x> farX, q.x<-farX, q.y> farX, q.y<-farX, q.x> coneX, q.x<-coneX, q.y> coneX, q.y < -coneX};
        bool anyBeyond = false;
        for (int k = 0; k < 10; k++) {
            if (beyond[k]) {
                outside[k]++;
                anyBeyond = true;
            }
        }
        if (!anyBeyond) {
            return KXTRUE;
        }
    }
    if (n < 1) {
        return KXFALSE;
    }
    for (int k = 0; k < 10; k++) {
        if (outside[k] == n) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}

KXBOOL KxIsPointVisibleLH(long n, const KxVec3 p[], const KxMatrix4x4 &mat, const double &nearZ, const double &farZ, const double &tanFov)
{
    return KxIsPointVisible(n, p, mat, nearZ, farZ, tanFov, 0);
}

KXBOOL KxIsPointVisibleRH(long n, const KxVec3 p[], const KxMatrix4x4 &mat, const double &nearZ, const double &farZ, const double &tanFov)
{
    return KxIsPointVisible(n, p, mat, nearZ, farZ, tanFov, 1);
}

KXBOOL KxIsPointVisible(long n, const KxVec3 p[], const KxMatrix4x4 &mat, const double &nearZ, const double &farZ, const double &tanFov)
{
    return KxIsPointVisible(n, p, mat, nearZ, farZ, tanFov, KxCoordSysModel);
}

// The corners in the order (min x, min y, min z), (min x, min y, max z), (min x, max y,
// min z), (min x, max y, max z), then the same four with max x.
KXBOOL KxIsBoundingBoxVisibleLH(const KxVec3 box[2], const KxMatrix4x4 &mat, const double &nearZ, const double &farZ, const double &tanFov, int model)
{
    KxVec3 corner[8];
    for (int i = 0; i < 8; i++) {
        corner[i] = KxVec3(box[(i & 4) != 0].x, box[(i & 2) != 0].y, box[(i & 1) != 0].z);
    }
    return KxIsPointVisible(8, corner, mat, nearZ, farZ, tanFov, model);
}

KXBOOL KxIsBoundingBoxVisibleLH(const KxVec3 box[2], const KxMatrix4x4 &mat, const double &nearZ, const double &farZ, const double &tanFov)
{
    return KxIsBoundingBoxVisibleLH(box, mat, nearZ, farZ, tanFov, 0);
}

KXBOOL KxIsBoundingBoxVisibleRH(const KxVec3 box[2], const KxMatrix4x4 &mat, const double &nearZ, const double &farZ, const double &tanFov)
{
    return KxIsBoundingBoxVisibleLH(box, mat, nearZ, farZ, tanFov, 1);
}

KXBOOL KxIsBoundingBoxVisible(const KxVec3 box[2], const KxMatrix4x4 &mat, const double &nearZ, const double &farZ, const double &tanFov)
{
    return KxIsBoundingBoxVisibleLH(box, mat, nearZ, farZ, tanFov, KxCoordSysModel);
}

// Each side of the cone is a plane through the eye; the sphere is beyond it when its centre's
// distance from the plane, along the plane's outward unit normal, exceeds the radius.
KXBOOL KxIsSphereVisible(const KxVec3 &center, const double &radius, const KxMatrix4x4 &mat, const double &nearZ, const double &farZ, const double &tanFov,
                         int model)
{
    KxVec3 q;
    mat.Mul(q, center, 1.0);
    const double depth = (model == 1 ? -q.z : q.z);
    if (depth - radius > farZ || depth + radius < nearZ) {
        return KXFALSE;
    }
    const double sideReach = radius * sqrt(1.0 + tanFov * tanFov);  // the radius across the side plane, in units of x - depth tanFov
    const double cone = depth * tanFov;
    if (q.x - cone > sideReach || -q.x - cone > sideReach || q.y - cone > sideReach || -q.y - cone > sideReach) {
        return KXFALSE;
    }
    return KXTRUE;
}

KXBOOL KxIsSphereVisible(const KxVec3 &center, const double &radius, const KxMatrix4x4 &mat, const double &nearZ, const double &farZ, const double &tanFov)
{
    return KxIsSphereVisible(center, radius, mat, nearZ, farZ, tanFov, KxCoordSysModel);
}

// A point counts as visible when its projected x and y lie in [-1, 1]; depth plays no part.
static KXBOOL AnyPointProjectsIntoView(int n, const KxVec3 p[], const KxMatrix4x4 &mat)
{
    const double *a = mat.GetArray();
    for (int i = 0; i < n; i++) {
        const KxVec3 &q = p[i];
        double x = a[0] * q.x + a[1] * q.y + a[2] * q.z + a[3];
        double y = a[4] * q.x + a[5] * q.y + a[6] * q.z + a[7];
        const double w = a[12] * q.x + a[13] * q.y + a[14] * q.z + a[15];
        if (fabs(w) > KxTolerance) {
            x /= w;
            y /= w;
        }
        if (-1.0 <= x && x <= 1.0 && -1.0 <= y && y <= 1.0) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KXBOOL KxIsPointVisibleRH(int n, const KxVec3 p[], const KxMatrix4x4 &viewModel, const KxMatrix4x4 &proj)
{
    return AnyPointProjectsIntoView(n, p, proj * viewModel);
}

KXBOOL KxIsPointVisibleLH(int n, const KxVec3 p[], const KxMatrix4x4 &viewModel, const KxMatrix4x4 &proj)
{
    KxMatrix4x4 mirrored = proj;
    mirrored.Scale(1.0, 1.0, -1.0);
    return AnyPointProjectsIntoView(n, p, mirrored * viewModel);
}

KXBOOL KxIsPointVisible(int n, const KxVec3 p[], const KxMatrix4x4 &viewModel, const KxMatrix4x4 &proj)
{
    if (KxCoordSysModel == 0) {
        return KxIsPointVisibleLH(n, p, viewModel, proj);
    }
    return KxIsPointVisibleRH(n, p, viewModel, proj);
}

// The eight corners of a box in view space, as KxMatrix4x4::Mul gives them. A matrix whose
// last row is (0, 0, 0, 1) gives W = 1 exactly, whose division changes nothing: it is left
// out, the same corners at a fraction of the cost for the models' placements.
static void BoxCornersInView(KxVec3 q[8], const KxVec3 box[2], const KxMatrix4x4 &viewModel)
{
    const double *m = viewModel.GetArray();
    const bool affine = (m[12] == 0.0 && m[13] == 0.0 && m[14] == 0.0 && m[15] == 1.0);
    for (int i = 0; i < 8; i++) {
        const KxVec3 c = BoxCorner(box, i);
        if (affine) {
            q[i].Set(m[0] * c.x + m[1] * c.y + m[2] * c.z + m[3], m[4] * c.x + m[5] * c.y + m[6] * c.z + m[7], m[8] * c.x + m[9] * c.y + m[10] * c.z + m[11]);
        } else {
            viewModel.Mul(q[i], c, 1.0);
        }
    }
}

// Invisible when one plane of the projection has all eight corners, in view space, on its
// outer side; a plane is passed over at its first corner on the inner side (or on it).
static KXBOOL IsBoxInsideAllPlanes(const KxVec3 box[2], const KxMatrix4x4 &viewModel, const KxMatrix4x4 &proj, bool mirrorZ)
{
    double plane[6][4];
    KxGetFrustumPlaneFromProjectionMatrix(plane, proj);
    KxVec3 q[8];
    BoxCornersInView(q, box, viewModel);
    if (mirrorZ) {
        for (KxVec3 &corner : q) {
            corner.z = -corner.z;
        }
    }
    for (int k = 0; k < 6; k++) {
        const double *e = plane[k];
        int behind = 0;
        while (behind < 8 && e[0] * q[behind].x + e[1] * q[behind].y + e[2] * q[behind].z + e[3] < 0.0) {
            behind++;
        }
        if (behind == 8) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}

KXBOOL KxIsBoundingBoxVisibleRH(const KxVec3 box[2], const KxMatrix4x4 &viewModel, const KxMatrix4x4 &proj)
{
    return IsBoxInsideAllPlanes(box, viewModel, proj, false);
}

KXBOOL KxIsBoundingBoxVisibleLH(const KxVec3 box[2], const KxMatrix4x4 &viewModel, const KxMatrix4x4 &proj)
{
    return IsBoxInsideAllPlanes(box, viewModel, proj, true);
}

KXBOOL KxIsBoundingBoxVisible(const KxVec3 box[2], const KxMatrix4x4 &viewModel, const KxMatrix4x4 &proj)
{
    if (KxCoordSysModel == 0) {
        return KxIsBoundingBoxVisibleLH(box, viewModel, proj);
    }
    return KxIsBoundingBoxVisibleRH(box, viewModel, proj);
}

void KxGetFrustumPlaneFromProjectionMatrix(double plane[6][4], const KxMatrix4x4 &proj)
{
    const double *r = proj.GetArray();
    const double *r3 = r + 12;
    for (int c = 0; c < 4; c++) {
        for (int k = 0; k < 3; k++) {
            plane[2 * k][c] = r3[c] + r[4 * k + c];
            plane[2 * k + 1][c] = r3[c] - r[4 * k + c];
        }
    }
}

// A row combination without a normal part names no plane: that plane is left with a zero
// origin and a zero normal and the result is KXERR; the other planes are made as usual.
KXRESULT KxCalcualteViewFrustumPlaneFromProjectionMatrix(KxPlane plane[6], const KxMatrix4x4 &proj)
{
    double e[6][4];
    KxGetFrustumPlaneFromProjectionMatrix(e, proj);
    KXRESULT res = KXOK;
    for (int k = 0; k < 6; k++) {
        const double m = sqrt(e[k][0] * e[k][0] + e[k][1] * e[k][1] + e[k][2] * e[k][2]);
        if (!(m > 0.0)) {
            plane[k].Set(KxVec3(), KxVec3());
            res = KXERR;
            continue;
        }
        KxVec3 nom(-e[k][0] / m, -e[k][1] / m, -e[k][2] / m);
        KxVec3 org = nom * (e[k][3] / m);
        if (KxCoordSysModel == 0) {
            nom.z = -nom.z;
            org.z = -org.z;
        }
        plane[k].Set(org, nom);
    }
    return res;
}
