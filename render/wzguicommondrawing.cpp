/*
 * Turns GUI shapes given in double window pixels into float vertex and colour arrays and draws
 * them with the shared plain 2D renderer. The rectangle, circle, strip and polygon calls build or
 * pass on a point list and meet in DrawPoints, which gives each point a colour and hands over to
 * DrawGuiArrays. A single line and the mask skip DrawPoints, since their size is fixed. Bitmaps go
 * to WzDrawBmp at whole pixels, and clipping is OpenGL scissor state that outlasts the call.
 */
#include "render/wzguicommondrawing.h"

#include <cmath>

#include "base/kxarray.h"
#include "render/kxglslplain2ddrawing.h"
#include "render/kxglslsharedrenderer.h"
#include "render/wz2ddrawing.h"

namespace {

void DrawGuiArrays(GLenum mode, int n, const GLfloat vtx[], const GLfloat col[])
{
    KxGLSLPlain2DRenderer *renderer = KxGLSLSharedPlain2DRenderer();
    KxGLSLUsePlain2DRenderer(renderer);
    KxGLSLDrawPlain2DPrimitivefv(renderer, mode, (GLsizei)n, vtx, col);
    KxGLSLEndUsePlain2DRenderer(renderer);
}

void SetColor(GLfloat col4[4], const KxColor &col)
{
    col4[0] = (GLfloat)col.Ri() / 255.0f;
    col4[1] = (GLfloat)col.Gi() / 255.0f;
    col4[2] = (GLfloat)col.Bi() / 255.0f;
    col4[3] = (GLfloat)col.Ai() / 255.0f;
}

// n points of doubles in colours of their own (colors) or one colour, through the two
// growable arrays of a call.
void DrawPoints(GLenum mode, int n, const double xy[], const KxColor *colors, const KxColor &col)
{
    KxArray<float, 32> vtx;
    KxArray<float, 64> col4;
    // The count is tested first, so a zero or negative n never reaches Alloc. If either array
    // can't get its room, nothing is drawn rather than part of the shape.
    if (n < 1 || vtx.Alloc(n * 2, KXFALSE) != KXOK || col4.Alloc(n * 4, KXFALSE) != KXOK) {
        return;
    }
    for (int i = 0; i < n; ++i) {
        vtx[i * 2] = (float)xy[i * 2];
        vtx[i * 2 + 1] = (float)xy[i * 2 + 1];
        SetColor(col4.GetArray() + i * 4, colors != nullptr ? colors[i] : col);
    }
    DrawGuiArrays(mode, n, vtx.GetArray(), col4.GetArray());
}

}  // namespace

void WzGuiCommonDrawing::DrawLine(double x1, double y1, double x2, double y2, const KxColor &col)
{
    KxGLSLPlain2DRenderer *renderer = KxGLSLSharedPlain2DRenderer();
    KxGLSLUsePlain2DRenderer(renderer);
    KxGLSLDrawPlain2DLinef(renderer, (GLfloat)x1, (GLfloat)y1, (GLfloat)x2, (GLfloat)y2, (GLfloat)col.Ri() / 255.0f, (GLfloat)col.Gi() / 255.0f,
                           (GLfloat)col.Bi() / 255.0f, (GLfloat)col.Ai() / 255.0f);
    KxGLSLEndUsePlain2DRenderer(renderer);
}

void WzGuiCommonDrawing::DrawRect(double x1, double y1, double x2, double y2, const KxColor &col, KXBOOL fill)
{
    const double xy[10] = {x1, y1, x2, y1, x2, y2, x1, y2, x1, y1};
    if (fill == KXTRUE) {
        DrawPoints(GL_TRIANGLE_FAN, 4, xy, nullptr, col);
    } else {
        // The loop closes itself, so the fifth point, equal to the first, adds only a side of no
        // length.
        DrawPoints(GL_LINE_LOOP, 5, xy, nullptr, col);
    }
}

void WzGuiCommonDrawing::DrawCircle(double x, double y, double r, const KxColor &col, KXBOOL fill)
{
    const int nPoint = 33;  // the last repeats the first
    double xy[nPoint * 2];
    for (int i = 0; i < nPoint; ++i) {
        // 0.03125 is 1/32 of a turn per step: i = 8 gives a quarter turn, the point (x, y + r),
        // and i = 32 comes back to the start.
        const float a = (float)i * 6.2831855f * 0.03125f;
        xy[i * 2] = x + r * cos((double)a);
        xy[i * 2 + 1] = y + r * sin((double)a);
    }
    if (fill == KXTRUE) {
        DrawPoints(GL_TRIANGLE_FAN, nPoint - 1, xy, nullptr, col);
    } else {
        DrawPoints(GL_LINE_LOOP, nPoint, xy, nullptr, col);
    }
}

void WzGuiCommonDrawing::DrawLineStrip(int n, const double xy[], const KxColor &col)
{
    DrawPoints(GL_LINE_STRIP, n, xy, nullptr, col);
}

void WzGuiCommonDrawing::DrawPolygon(int n, const double xy[], const KxColor &col)
{
    // A fan joins every triangle to point 0, so the outline must be convex, or at least wholly
    // visible from that point, to be filled correctly.
    DrawPoints(GL_TRIANGLE_FAN, n, xy, nullptr, col);
}

void WzGuiCommonDrawing::DrawGradationPolygon(int n, const double xy[], const KxColor col[])
{
    DrawPoints(GL_TRIANGLE_FAN, n, xy, col, col[0]);
}

void WzGuiCommonDrawing::DrawMask(const KxColor &col, const KxColor &, double x, double y, double w, double h)
{
    // The far corner is cut to a whole pixel but the near one is not: x = 10.5 with w = 20.7 spans
    // 10.5 to 31.
    const GLfloat x0 = (GLfloat)x, y0 = (GLfloat)y, x1 = (GLfloat)(int)(x + w), y1 = (GLfloat)(int)(y + h);
    const GLfloat vtx[10] = {x0, y0, x1, y0, x1, y1, x0, y1, x0, y0};
    const GLfloat grey = WzMaskGrey(col);
    GLfloat col4[20];
    for (int i = 0; i < 5; ++i) {
        col4[i * 4] = col4[i * 4 + 1] = col4[i * 4 + 2] = grey;
        // The opacity is fixed, whatever alpha col has.
        col4[i * 4 + 3] = 0.8f;
    }
    DrawGuiArrays(GL_TRIANGLE_FAN, 5, vtx, col4);
}

void WzGuiCommonDrawing::DrawBmp(const KxBitmap &bmp, double x, double y)
{
    if (0 < bmp.GetWidth() && 0 < bmp.GetHeight()) {
        WzDrawBmp(bmp, (int)x, (int)y);
    }
}

void WzGuiCommonDrawing::DrawBmpArray(const KxBitmapArray &bmpArray, double x, double y)
{
    // Tile row 0 is the bottom of the picture, so base starts at the lower edge and moves up. With
    // y = 10 and rows 256 and 44 high, base is 310, row 0 starts at 54 and row 1 at 10.
    int base = (int)y + bmpArray.GetTotalHeight();
    for (int i = 0; i < bmpArray.GetNumBlockY(); ++i) {
        const KxBitmap *last = nullptr;
        for (int j = 0; j < bmpArray.GetNumBlockX(); ++j) {
            const KxBitmap *tile = bmpArray.GetTileBitmap(j, i);
            if (tile != nullptr && 0 < tile->GetWidth() && 0 < tile->GetHeight()) {
                WzDrawBmp(*tile, (int)(x + j * bmpArray.GetTileWidth()), base - tile->GetHeight());
            }
            last = tile;
        }
        // The last column's tile sets the height of the whole row; if it is null, base stays put.
        if (last != nullptr) {
            base -= last->GetHeight();
        }
    }
}

void WzGuiCommonDrawing::SetClipRect(double x, double y, double w, double h)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Scissor boxes are measured from the bottom: in a viewport 600 high, y = 100 and h = 50 put
    // the lower edge at 450.
    glScissor((int)x, viewport[3] - (int)(y + h), (int)w, (int)h + 1);
    glEnable(GL_SCISSOR_TEST);
}

void WzGuiCommonDrawing::ClearClipRect(void)
{
    WzClearClipRect();
}
