#ifndef KX_SCENERY_TESTS_DRAWING_SUPPORT_H
#define KX_SCENERY_TESTS_DRAWING_SUPPORT_H

#include <string>

#include "base/kxcolor.h"
#include "base/kxmatrix4x4.h"
#include "base/kxvec3.h"
#include "scenery/kxscenery.h"

// What the scenery drawing's window tests and benchmarks share: a camera, its projection
// and the pixels it sees, and small drawable items.

// The view matrix of a camera at from looking at to, y up: field coordinates into the
// left-handed camera frame (x right, y up, z forward).
KxMatrix4x4 LookAt(const KxVec3 &from, const KxVec3 &to);
// The perspective of the tests (30 degrees half height, square, from 1 to farZ) as a
// row-major matrix, and the shared renderers made and set up with it and a white light.
KxMatrix4x4 TestPerspective(double farZ = 200.0);
void SetUpPerspectiveSharedRenderers(double farZ = 200.0);  // light: towards the camera and a little up and right
// The window pixel (from the bottom left) at which a field point appears in a square window.
void FieldPointPixel(int &px, int &py, const KxMatrix4x4 &view, const KxVec3 &p, int windowSize);
int CountLitPixels(int width, int height);  // pixels of the back buffer brighter than black

KxColor Rgb(int r, int g, int b);
std::string ColouredBoxSrf(const KxVec3 &mn, const KxVec3 &mx, const char *rgb);  // mesh text, "r g b"
KxScenery2DDrawing &AddSquareMap(KxScenery &scn, const KxVec3 &pos, double x0, double z0, double x1, double z1, const KxColor &color);

#endif
