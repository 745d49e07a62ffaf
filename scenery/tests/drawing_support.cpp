/*
 * Supplies the scenery drawing tests with one camera and projection, both as matrices and as set
 * up in the shared renderers, so that a pixel computed here is the one a drawing hits. The rest
 * builds small coloured items and counts lit pixels in the back buffer.
 */
#include "scenery/tests/drawing_support.h"

#include <cmath>

#include "render/kxglmath.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"
#include "scenery/tests/scenery_support.h"

namespace {

void TestPerspectivefv(float proj[16], double farZ)
{
    KxGLMakePerspectivefv(proj, M_PI / 6.0, 1.0, 1.0, farZ);
}

}  // namespace

KxMatrix4x4 LookAt(const KxVec3 &from, const KxVec3 &to)
{
    // The two points must differ and the line of sight must not be vertical: with f parallel to
    // the y axis the cross product below is zero and there is no right axis to normalize.
    KxVec3 f = to - from;
    f.Normalize();
    KxVec3 r = KxVec3(0, 1, 0) ^ f;  // x = y × z in the left-handed frame
    r.Normalize();
    const KxVec3 u = f ^ r;
    // The last entry of each row is minus the dot product of that axis with from, which takes the
    // camera's own position to the origin.
    const double rows[16] = {r.x, r.y, r.z, -(r * from), u.x, u.y, u.z, -(u * from), f.x, f.y, f.z, -(f * from), 0, 0, 0, 1};
    return KxMatrix4x4(rows);
}

KxMatrix4x4 TestPerspective(double farZ)
{
    float proj[16];
    TestPerspectivefv(proj, farZ);
    KxMatrix4x4 m;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            m.Set(r + 1, c + 1, proj[c * 4 + r]);  // OpenGL keeps it column by column
        }
    }
    return m;
}

// Needs a current GL context, as it creates the shared renderers before it sets their projection
// and light.
void SetUpPerspectiveSharedRenderers(double farZ)
{
    KxGLSLCreateSharedRenderer();
    float proj[16];
    TestPerspectivefv(proj, farZ);
    KxGLSLSetShared3DRendererProjection(proj);
    const GLfloat light[3] = {0.2f, 0.5f, 1.0f}, white[3] = {1.0f, 1.0f, 1.0f}, grey[3] = {0.35f, 0.35f, 0.35f};
    KxGLSLSetShared3DRendererDirectionalLightInCameraCoordinatefv(0, light);
    KxGLSLSetShared3DRendererLightColor(0, white);
    KxGLSLSetShared3DRendererAmbientColor(grey);
}

void FieldPointPixel(int &px, int &py, const KxMatrix4x4 &view, const KxVec3 &p, int windowSize)
{
    KxVec3 cam, clip;
    view.Mul(cam, p, 1.0);
    cam.z = -cam.z;  // the renderers' right-handed frame
    // The far distance changes only the depth, so the default serves for x and y whatever farZ the
    // drawing used. The range -1 to 1 is then spread over the window: 0 falls on pixel 48 of 96.
    TestPerspective().Mul(clip, cam, 1.0);
    px = (int)floor((clip.x + 1.0) * 0.5 * windowSize);
    py = (int)floor((clip.y + 1.0) * 0.5 * windowSize);
}

int CountLitPixels(int width, int height)
{
    const KxBitmap drawn = ReadDrawnPixels(0, 0, width, height);
    int lit = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char *p = drawn.GetRGBAPixelPointer(x, y);
            lit += (p[0] > 8 || p[1] > 8 || p[2] > 8) ? 1 : 0;
        }
    }
    return lit;
}

KxColor Rgb(int r, int g, int b)
{
    KxColor c;
    c.SetIntRGB(r, g, b);
    return c;
}

std::string ColouredBoxSrf(const KxVec3 &mn, const KxVec3 &mx, const char *rgb)
{
    std::string s = BoxSrf(mn, mx);
    const std::string face = "\nF\nV ", coloured = std::string("\nF\nC ") + rgb + "\nV ";
    // Puts a C line between the F line and the V line of each face. The search goes on behind the
    // inserted text, and rgb is copied as it is given.
    for (size_t at = s.find(face); at != std::string::npos; at = s.find(face, at + coloured.size())) {
        s.replace(at, face.size(), coloured);
    }
    return s;
}

// The corners are relative to pos, and the picture's y is the field's z. The map belongs to scn,
// and its drawing order must still be cached before DrawMapVisual shows it.
KxScenery2DDrawing &AddSquareMap(KxScenery &scn, const KxVec3 &pos, double x0, double z0, double x1, double z1, const KxColor &color)
{
    KxScenery2DDrawing &m = scn.CreateMap()->value;
    m.pos = pos;
    Kx2DDrawingElement &e = m.drw.CreateElement(Kx2DDrawingElement::PLG)->value;
    const KxVec2 p[4] = {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
    m.drw.SetPointList(&e, 4, p);
    m.drw.SetColor(&e, color);
    return m;
}
