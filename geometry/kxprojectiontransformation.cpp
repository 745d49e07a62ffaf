/*
 * Keeps the settings of a projection and turns them into a matrix on demand. The setters store
 * values as given and mark the cached matrix stale; GetProjectionMatrix then picks a builder by
 * mode and keeps its result until the next change. The orthogonal builder gets its rectangle from
 * GetOrthogonalRangeWithZoom, while the perspective builder works from the half angle and the
 * aspect.
 */
#include "geometry/kxprojectiontransformation.h"

#include <math.h>

KxProjectionTransformation::KxProjectionTransformation()
    : mode(PERSPECTIVE), nearDist(1.0), farDist(10.0), aspect(1.0), fovy(M_PI / 4.0), orthogonalHeight(2.0), zoom(1.0), matrixCached(KXFALSE)
{
}

void KxProjectionTransformation::SetProjectionMode(PROJMODE newMode)
{
    if (newMode != mode) {
        mode = newMode;
        matrixCached = KXFALSE;
    }
}

KxProjectionTransformation::PROJMODE KxProjectionTransformation::GetProjectionMode(void) const
{
    return mode;
}

void KxProjectionTransformation::SetAspectRatio(const double &newAspect)
{
    aspect = newAspect;
    matrixCached = KXFALSE;
}

double KxProjectionTransformation::GetAspectRatio(void) const
{
    return aspect;
}

void KxProjectionTransformation::SetFOVY(const double &newFovy)
{
    fovy = newFovy;
    matrixCached = KXFALSE;
}

double KxProjectionTransformation::GetFOVY(void) const
{
    return fovy;
}

void KxProjectionTransformation::SetOrthogonalProjectionHeight(const double &h)
{
    orthogonalHeight = h;
    matrixCached = KXFALSE;
}

double KxProjectionTransformation::GetOrthogonalProjectionHeight(void) const
{
    return orthogonalHeight;
}

void KxProjectionTransformation::SetZoom(const double &newZoom)
{
    zoom = newZoom;
    matrixCached = KXFALSE;
}

const double &KxProjectionTransformation::GetZoom(void) const
{
    return zoom;
}

// Both builders divide by the difference of the two distances, so they must not be equal.
void KxProjectionTransformation::SetNearFar(double newNear, double newFar)
{
    nearDist = newNear;
    farDist = newFar;
    matrixCached = KXFALSE;
}

void KxProjectionTransformation::GetNearFar(double &n, double &f) const
{
    n = nearDist;
    f = farDist;
}

// The rectangle of height orthogonalHeight and width aspect times that, centred on the
// view axis and shrunk by the zoom about its centre.
void KxProjectionTransformation::GetOrthogonalRangeWithZoom(double &left, double &right, double &top, double &bottom) const
{
    left = -aspect * orthogonalHeight / 2.0;
    right = aspect * orthogonalHeight / 2.0;
    top = orthogonalHeight / 2.0;
    bottom = -orthogonalHeight / 2.0;

    const double midX = (left + right) / 2.0, midY = (top + bottom) / 2.0;
    // Dividing the half extents by the zoom shows less of the world as the zoom grows. With aspect
    // 2, height 2 and zoom 2, left and right go from -2 and 2 to -1 and 1, top and bottom from 1
    // and -1 to 0.5 and -0.5.
    left = midX + (left - midX) / zoom;
    right = midX + (right - midX) / zoom;
    top = midY + (top - midY) / zoom;
    bottom = midY + (bottom - midY) / zoom;
}

const KxMatrix4x4 &KxProjectionTransformation::GetProjectionMatrix(void) const
{
    if (matrixCached != KXTRUE) {
        if (mode == PERSPECTIVE) {
            MakePerspectiveMatrix(projMatrix);
        } else {
            MakeOrthogonalMatrix(projMatrix);
        }
        matrixCached = KXTRUE;
    }
    // The reference is to the member itself, so a rebuild after a later change overwrites what the
    // caller sees through it.
    return projMatrix;
}

// FOVY is already the half angle, so it enters the tangent whole.
void KxProjectionTransformation::MakePerspectiveMatrix(KxMatrix4x4 &mat) const
{
    const double sy = zoom / tan(fovy);
    const double sx = sy / aspect;
    // Written row by row. The last row makes w equal to -z, which gives the division by distance.
    // With near 1 and far 10 the depth row holds -11/9 and -20/9: z = -1 gives -1 over w = 1, and
    // z = -10 gives 10 over w = 10, hence 1.
    const double values[16] = {
        sx,  0.0, 0.0,  0.0, 0.0, sy, 0.0, 0.0, 0.0, 0.0, (farDist + nearDist) / (nearDist - farDist), 2.0 * farDist * nearDist / (nearDist - farDist),
        0.0, 0.0, -1.0, 0.0};
    mat = KxMatrix4x4(values);
}

void KxProjectionTransformation::MakeOrthogonalMatrix(KxMatrix4x4 &mat) const
{
    double left, right, top, bottom;
    GetOrthogonalRangeWithZoom(left, right, top, bottom);
    // The last row keeps w at 1, so depth is linear in z: with near 1 and far 10, z = -1 gives 2/9
    // - 11/9 = -1 and z = -10 gives 20/9 - 11/9 = 1.
    const double values[16] = {2.0 / (right - left),
                               0.0,
                               0.0,
                               -(right + left) / (right - left),
                               0.0,
                               2.0 / (top - bottom),
                               0.0,
                               -(top + bottom) / (top - bottom),
                               0.0,
                               0.0,
                               -2.0 / (farDist - nearDist),
                               -(farDist + nearDist) / (farDist - nearDist),
                               0.0,
                               0.0,
                               0.0,
                               1.0};
    mat = KxMatrix4x4(values);
}
