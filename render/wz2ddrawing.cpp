/*
 * Draws plain shapes, bitmaps and a 3D line with OpenGL through shared renderers, so a current GL
 * context is needed. Each drawing function works out its vertices, switches its renderer on,
 * draws, and switches it off again. The one-colour 2D shapes meet in DrawOpaque, reached either
 * through DrawFew with colours on the stack or with arrays for polygons and circles. Clipping is
 * separate: the rectangle stays in force for later drawing until it is cleared.
 */
#include "render/wz2ddrawing.h"

#include <cmath>

#include "base/kxarray.h"
#include "platform/wzwindow.h"
#include "render/kxglsl3ddrawing.h"
#include "render/kxglslbitmaprenderer.h"
#include "render/kxglslsharedrenderer.h"

namespace {

// Draws n points (2 floats each) in one opaque colour with the shared plain 2D renderer.
void DrawOpaque(GLenum mode, int n, const GLfloat vtx[], const KxColor &col, GLfloat col4[])
{
    // The renderer takes a colour for each point, so the one colour is repeated n times. col4 is
    // the caller's and needs room for n * 4 floats.
    for (int i = 0; i < n; ++i) {
        col4[i * 4] = (GLfloat)col.Ri() / 255.0f;
        col4[i * 4 + 1] = (GLfloat)col.Gi() / 255.0f;
        col4[i * 4 + 2] = (GLfloat)col.Bi() / 255.0f;
        col4[i * 4 + 3] = 1.0f;
    }
    KxGLSLPlain2DRenderer *renderer = KxGLSLSharedPlain2DRenderer();
    KxGLSLUsePlain2DRenderer(renderer);
    KxGLSLDrawPlain2DPrimitivefv(renderer, mode, (GLsizei)n, vtx, col4);
    KxGLSLEndUsePlain2DRenderer(renderer);
}

// The same for at most 4 points, with the colours on the stack.
void DrawFew(GLenum mode, int n, const GLfloat vtx[], const KxColor &col)
{
    // Four floats for each of 4 points; a larger n would write past the end.
    GLfloat col4[16];
    DrawOpaque(mode, n, vtx, col, col4);
}

const int nCirclePoint = wzCirclePointCount;
KxArray<float> circleVtx, circleCol;  // kept from call to call: a circle allocates nothing after the first

}  // namespace

void WzDrawLine(int x1, int y1, int x2, int y2, const KxColor &col)
{
    const GLfloat vtx[4] = {(GLfloat)x1, (GLfloat)y1, (GLfloat)x2, (GLfloat)y2};
    DrawFew(GL_LINES, 2, vtx, col);
}

void WzDrawRect(int x1, int y1, int x2, int y2, const KxColor &col, KXBOOL fill)
{
    // The corners run round the rectangle, so the same four points serve as a filled fan and as a
    // closed outline.
    const GLfloat vtx[8] = {(GLfloat)x1, (GLfloat)y1, (GLfloat)x2, (GLfloat)y1, (GLfloat)x2, (GLfloat)y2, (GLfloat)x1, (GLfloat)y2};
    DrawFew(fill == KXTRUE ? GL_TRIANGLE_FAN : GL_LINE_LOOP, 4, vtx, col);
}

// The fan starts at the first point, so the outline must be convex, or at least wholly visible
// from that point, to be filled correctly.
void WzDrawPolygon(int n, const int xy[], const KxColor &col)
{
    KxArray<float, 32> vtx;
    KxArray<float, 64> col4;
    // The test of n comes first, so Alloc is never asked for a zero or negative size. If either
    // allocation fails, nothing is drawn.
    if (n < 1 || vtx.Alloc(n * 2, KXFALSE) != KXOK || col4.Alloc(n * 4, KXFALSE) != KXOK) {
        return;
    }
    for (int i = 0; i < n * 2; ++i) {
        vtx[i] = (float)xy[i];
    }
    DrawOpaque(GL_TRIANGLE_FAN, n, vtx.GetArray(), col, col4.GetArray());
}

void WzDrawDiamond(int x, int y, int r, const KxColor &col, KXBOOL fill)
{
    const GLfloat vtx[8] = {(GLfloat)(x + r), (GLfloat)y, (GLfloat)x, (GLfloat)(y + r), (GLfloat)(x - r), (GLfloat)y, (GLfloat)x, (GLfloat)(y - r)};
    DrawFew(fill == KXTRUE ? GL_TRIANGLE_FAN : GL_LINE_LOOP, 4, vtx, col);
}

void WzDrawX(int x, int y, int r, const KxColor &col)
{
    // GL_LINES takes the points in pairs: the first two make one diagonal and the last two the
    // other.
    const GLfloat vtx[8] = {(GLfloat)(x - r), (GLfloat)(y - r), (GLfloat)(x + r), (GLfloat)(y + r),
                            (GLfloat)(x + r), (GLfloat)(y - r), (GLfloat)(x - r), (GLfloat)(y + r)};
    DrawFew(GL_LINES, 4, vtx, col);
}

void WzDrawPoint(int x, int y, const KxColor &col)
{
    const GLfloat vtx[2] = {(GLfloat)x, (GLfloat)y};
    DrawFew(GL_POINTS, 1, vtx, col);
}

void WzDrawPoint2Pix(int x, int y, const KxColor &col)
{
    // Four single points cover a block of 2 by 2 pixels with (x, y) as its lowest coordinates.
    const GLfloat vtx[8] = {(GLfloat)x, (GLfloat)y, (GLfloat)(x + 1), (GLfloat)y, (GLfloat)(x + 1), (GLfloat)(y + 1), (GLfloat)x, (GLfloat)(y + 1)};
    DrawFew(GL_POINTS, 4, vtx, col);
}

void WzDrawCircle(int x, int y, int r, const KxColor &col, KXBOOL fill)
{
    // Sizes the kept arrays before use; if that fails, the circle is left out.
    if (circleVtx.Alloc(nCirclePoint * 2, KXFALSE) != KXOK || circleCol.Alloc(nCirclePoint * 4, KXFALSE) != KXOK) {
        return;
    }
    WzMakeCirclePoints(circleVtx.GetArray(), (float)x, (float)y, (float)r);
    DrawOpaque(fill == KXTRUE ? GL_TRIANGLE_FAN : GL_LINE_LOOP, nCirclePoint, circleVtx.GetArray(), col, circleCol.GetArray());
}

void WzMakeCirclePoints(float xy[2 * wzCirclePointCount], float x, float y, float r)
{
    for (int i = 0; i < wzCirclePointCount; ++i) {
        // 0.03125 is 1/32, so each step is pi/32 and 64 steps make a full turn. At i = 16 the
        // angle is pi/2 and the point is (x, y + r).
        const float a = (float)i * 3.1415927f * 0.03125f;
        xy[i * 2] = x + r * cosf(a);
        xy[i * 2 + 1] = y + r * sinf(a);
    }
}

void WzDrawMask(const KxColor &col, const KxColor &, int x, int y, int w, int h)
{
    const GLfloat vtx[8] = {(GLfloat)x, (GLfloat)y, (GLfloat)(x + w), (GLfloat)y, (GLfloat)(x + w), (GLfloat)(y + h), (GLfloat)x, (GLfloat)(y + h)};
    const GLfloat grey = WzMaskGrey(col);
    // The alpha of 0.8 lets a fifth of the picture through when the usual alpha blending is on.
    const GLfloat col4[16] = {grey, grey, grey, 0.8f, grey, grey, grey, 0.8f, grey, grey, grey, 0.8f, grey, grey, grey, 0.8f};
    KxGLSLPlain2DRenderer *renderer = KxGLSLSharedPlain2DRenderer();
    KxGLSLUsePlain2DRenderer(renderer);
    KxGLSLDrawPlain2DPrimitivefv(renderer, GL_TRIANGLE_FAN, 4, vtx, col4);
    KxGLSLEndUsePlain2DRenderer(renderer);
}

GLfloat WzMaskGrey(const KxColor &col)
{
    // A bright colour gets a dark mask and others a light one. All three channels must be above
    // 200: (201, 201, 201) gives 0.2, but (200, 255, 255) gives 0.8.
    return (200 < col.Ri() && 200 < col.Gi() && 200 < col.Bi()) ? 0.2f : 0.8f;
}

void WzDrawLine3d(const KxVec3 &p1, const KxVec3 &p2, const KxColor &col)
{
    const GLfloat vtx[6] = {(GLfloat)p1.x, (GLfloat)p1.y, (GLfloat)p1.z, (GLfloat)p2.x, (GLfloat)p2.y, (GLfloat)p2.z};
    const GLfloat r = (GLfloat)col.Ri() / 255.0f, g = (GLfloat)col.Gi() / 255.0f, b = (GLfloat)col.Bi() / 255.0f;
    // Both ends get the same colour, so nothing is blended along the line.
    const GLfloat col4[8] = {r, g, b, 1.0f, r, g, b, 1.0f};
    KxGLSL3DRenderer *renderer = KxGLSLSharedVariColor3DRenderer();
    KxGLSLUse3DRenderer(renderer);
    KxGLSLDrawPrimitiveVtxColfv(renderer, GL_LINES, 2, vtx, col4);
    KxGLSLEndUse3DRenderer(renderer);
}

void WzSetClipRect(int x, int y, int w, int h)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // GL counts rows from the bottom, while y counts from the top. With a viewport 600 high, y =
    // 100 and h = 50 give a lower edge of 450, and the extra 1 makes the box cover rows 450 to
    // 500. Only the viewport's height is used, so it is taken to start at the bottom of the
    // window.
    glScissor(x, viewport[3] - y - h, w, h + 1);
    glEnable(GL_SCISSOR_TEST);
}

void WzClearClipRect(void)
{
    // Only the test is switched off; WzSetClipRect sets a new box before switching it on again.
    glDisable(GL_SCISSOR_TEST);
}

void WzDrawBmp(const KxBitmap &bmp, int x, int y)
{
    KxGLSLBitmapRenderer *renderer = KxGLSLSharedBitmapRenderer();
    KxGLSLUseBitmapRenderer(renderer);
    KxGLSLRenderRGBABitmap2D(renderer, x, y, 0, 0, (unsigned int)bmp.GetWidth(), (unsigned int)bmp.GetHeight(), bmp.GetRGBABitmapPointer());
    KxGLSLEndUseBitmapRenderer(renderer);
}

// Uploads the bitmap to a texture that lives for this call only, then draws it over the whole
// window as tiles or once at the right edge. The caller's active unit and the texture bound to
// unit 0 are put back.
void WzDrawTitleBmp(const KxBitmap &bmp, KXBOOL tile)
{
    KxGLSLBitmapRenderer *renderer = KxGLSLSharedBitmapRenderer();
    KxGLSLUseBitmapRenderer(renderer);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    GLint activeUnit = 0, unit0Texture = 0;
    // The active unit is read before switching to unit 0, and the binding after it, because GL
    // reports the binding of the active unit.
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &unit0Texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default filter expects mipmaps, and only level 0 is uploaded, so the texture would be
    // incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, bmp.GetWidth(), bmp.GetHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE, bmp.GetRGBABitmapPointer());

    int winWid = 0, winHei = 0;
    WzGetWindowSize(winWid, winHei);
    const int w = bmp.GetWidth(), h = bmp.GetHeight();
    // The size test also keeps the loops finite, as a step of 0 would never advance.
    if (tile == KXTRUE && 0 < w && 0 < h) {
        for (int x = 0; x < winWid; x += w) {
            // Rows start at the window's last line and go up: height 600 with tiles of 256 gives y
            // = 599, 343 and 87.
            for (int y = winHei - 1; y > 0; y -= h) {
                KxGLSLRenderTexture2D(renderer, x, y, 0, 2, (unsigned int)w, (unsigned int)h, texture);
            }
        }
    } else if (tile != KXTRUE) {
        KxGLSLRenderTexture2D(renderer, winWid - w, winHei - 1, 0, 2, (unsigned int)w, (unsigned int)h, texture);
    }

    // The binding is restored while unit 0 is still active; the other way round it would land on
    // the caller's unit.
    glBindTexture(GL_TEXTURE_2D, (GLuint)unit0Texture);
    glActiveTexture((GLenum)activeUnit);
    glDeleteTextures(1, &texture);
    KxGLSLEndUseBitmapRenderer(renderer);
}
