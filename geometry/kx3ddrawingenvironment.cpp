/*
 * Keeps a viewport rectangle inside a window and maps between space and window pixels through the
 * projection matrix times the view matrix. With vertical orientation on, y is flipped against
 * windowHeight on the way in and again on the way out, so the stored rectangle stays in OpenGL's
 * upward y. The flip takes the window height of the moment, so SetWindowSize belongs before
 * SetViewportByTwoCorner; neither it nor SetVerticalOrientation adjusts a viewport already stored.
 */
#include "geometry/kx3ddrawingenvironment.h"

#include <stdlib.h>

#include "geometry/kxscreentransform.h"

Kx3DDrawingEnvironment::Kx3DDrawingEnvironment()
    : viewportX(0), viewportY(0), viewportWidth(640), viewportHeight(480), windowWidth(640), windowHeight(480), verticalOrientation(KXTRUE)
{
}

void Kx3DDrawingEnvironment::SetWindowSize(int width, int height)
{
    windowWidth = width;
    windowHeight = height;
}

void Kx3DDrawingEnvironment::GetWindowSize(int &width, int &height) const
{
    width = windowWidth;
    height = windowHeight;
}

void Kx3DDrawingEnvironment::SetViewportByTwoCorner(int x1, int y1, int x2, int y2)
{
    if (verticalOrientation == KXTRUE) {
        // In a window 480 high, the corners (10, 20) and (110, 220) get y 460 and 260, which
        // stores x 10, y 260, width 100 and height 200.
        y1 = windowHeight - y1;
        y2 = windowHeight - y2;
    }
    viewportWidth = abs(x2 - x1);
    viewportX = (x1 < x2 ? x1 : x2);
    viewportHeight = abs(y2 - y1);
    viewportY = (y1 < y2 ? y1 : y2);
    UpdateAspectRatio();
}

void Kx3DDrawingEnvironment::GetViewportByTwoCorner(int &x1, int &y1, int &x2, int &y2) const
{
    x1 = viewportX;
    y1 = viewportY;
    x2 = viewportX + viewportWidth;
    y2 = viewportY + viewportHeight;
    if (verticalOrientation == KXTRUE) {
        y1 = windowHeight - y1;
        y2 = windowHeight - y2;
    }
    // The flip reverses the order of the corners: stored y values 260 and 460 come back as 220 and
    // 20 and are swapped here.
    if (y2 < y1) {
        const int t = y1;
        y1 = y2;
        y2 = t;
    }
}

void Kx3DDrawingEnvironment::GetOpenGlCompatibleViewport(int viewport[4]) const
{
    viewport[0] = viewportX;
    viewport[1] = viewportY;
    viewport[2] = viewportWidth;
    viewport[3] = viewportHeight;
}

// A viewport without area has no aspect ratio; the projection keeps the one it has.
void Kx3DDrawingEnvironment::UpdateAspectRatio(void)
{
    if (viewportWidth > 0 && viewportHeight > 0) {
        // The casts keep the fraction; integer division would make 100 / 200 zero instead of 0.5.
        SetAspectRatio((double)viewportWidth / (double)viewportHeight);
    }
}

void Kx3DDrawingEnvironment::SetVerticalOrientation(KXBOOL topDown)
{
    verticalOrientation = topDown;
}

KxVec3 &Kx3DDrawingEnvironment::Convert3DCoordToScreenCoord(KxVec3 &scrn, const KxVec3 &pos, const KxMatrix4x4 *modelMatrix) const
{
    KxMatrix4x4 mat = GetProjectionMatrix() * GetViewMatrix();
    if (modelMatrix != nullptr) {
        // Multiplied on the right, the model matrix acts on pos first, before view and projection.
        mat *= *modelMatrix;
    }
    int viewport[4];
    GetOpenGlCompatibleViewport(viewport);
    KxTransform3DCoordToScreenCoord(scrn, pos, viewport, mat);
    if (verticalOrientation == KXTRUE) {
        scrn.y = windowHeight - scrn.y;
    }
    return scrn;
}

KxVec3 Kx3DDrawingEnvironment::Convert3DCoordToScreenCoord(const KxVec3 &pos, const KxMatrix4x4 *modelMatrix) const
{
    KxVec3 scrn;
    return Convert3DCoordToScreenCoord(scrn, pos, modelMatrix);
}

// The line from the pixel on the near plane toward the same pixel on the far plane; the
// result is that of the far-plane conversion.
KXRESULT Kx3DDrawingEnvironment::TransformScreenCoordTo3DLine(KxVec3 &org, KxVec3 &dir, double x, double y) const
{
    if (verticalOrientation == KXTRUE) {
        y = windowHeight - y;
    }
    const KxMatrix4x4 mat = GetProjectionMatrix() * GetViewMatrix();
    int viewport[4];
    GetOpenGlCompatibleViewport(viewport);
    KxTransformScreenCoordTo3DCoord(org, KxVec3(x, y, -1.0), viewport, mat);
    KxVec3 farPoint;
    if (KxTransformScreenCoordTo3DCoord(farPoint, KxVec3(x, y, 1.0), viewport, mat) != KXOK) {
        return KXERR;
    }
    // Reached only when the far point was found, so on KXERR dir keeps the caller's value.
    dir = farPoint - org;
    dir.Normalize();
    return KXOK;
}
