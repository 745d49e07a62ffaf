#ifndef KX_GEOMETRY_KX3DDRAWINGENVIRONMENT_H
#define KX_GEOMETRY_KX3DDRAWINGENVIRONMENT_H

#include "base/kxdefs.h"
#include "base/kxmatrix4x4.h"
#include "base/kxvec3.h"
#include "geometry/kxprojectiontransformation.h"
#include "geometry/kxviewpoint.h"

// A view point and a projection joined with a viewport inside a window. While the vertical
// orientation is on (the default), every window y that the environment takes or gives
// counts downward from the top edge of the window; the viewport itself is stored as OpenGL
// takes it, y counted upward. A viewport of no width or no height keeps the aspect ratio
// as it was and converts no pixel to space. The matrix caches of both parts make the
// environment a one-thread object.
class Kx3DDrawingEnvironment : public KxViewPoint, public KxProjectionTransformation {
public:
    Kx3DDrawingEnvironment();  // viewport (0, 0, 640, 480) in a window of 640 × 480, vertical orientation on

    void SetWindowSize(int width, int height);                              // the window size in pixels
    void GetWindowSize(int &width, int &height) const;                      // the window size in pixels
    void SetViewportByTwoCorner(int x1, int y1, int x2, int y2);            // viewport from two opposite window corners, and the aspect ratio
    void GetViewportByTwoCorner(int &x1, int &y1, int &x2, int &y2) const;  // the viewport's corners in window coordinates, y1 <= y2
    void GetOpenGlCompatibleViewport(int viewport[4]) const;                // x, y, width, height as stored
    void UpdateAspectRatio(void);                                           // aspect ratio = viewport width / height
    void SetVerticalOrientation(KXBOOL topDown);                            // KXTRUE: window y counts downward from the top

    KxVec3 &Convert3DCoordToScreenCoord(KxVec3 &scrn, const KxVec3 &pos, const KxMatrix4x4 *modelMatrix) const;  // space to window pixels
    KxVec3 Convert3DCoordToScreenCoord(const KxVec3 &pos, const KxMatrix4x4 *modelMatrix) const;                 // space to window pixels
    KXRESULT TransformScreenCoordTo3DLine(KxVec3 &org, KxVec3 &dir, double x, double y) const;                   // line of sight through a window pixel

private:
    int viewportX, viewportY;           // lower-left corner of the viewport, pixels, y upward
    int viewportWidth, viewportHeight;  // size of the viewport, pixels
    int windowWidth, windowHeight;      // size of the window, pixels
    KXBOOL verticalOrientation;         // KXTRUE: window y counts downward from the top
};

#endif
