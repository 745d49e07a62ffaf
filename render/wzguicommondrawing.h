#ifndef KX_RENDER_WZGUICOMMONDRAWING_H
#define KX_RENDER_WZGUICOMMONDRAWING_H

#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "image/kxbitmap.h"
#include "image/kxbitmaparray.h"

// The drawing back end of the in-window GUI toolkit: the shapes of the 2D primitives
// (render/wz2ddrawing.h) in double window pixels, drawn with the colour's own alpha (the
// blending of the graphics context applies), plus bitmap arrays and clipping. Same frame,
// renderers and rules as the primitives. Main thread only.
class WzGuiCommonDrawing {
public:
    static void DrawLine(double x1, double y1, double x2, double y2, const KxColor &col);
    static void DrawRect(double x1, double y1, double x2, double y2, const KxColor &col, KXBOOL fill);
    static void DrawCircle(double x, double y, double r, const KxColor &col, KXBOOL fill);              // 32 segments
    static void DrawLineStrip(int n, const double xy[], const KxColor &col);                            // n points (x, y, x, y, ...)
    static void DrawPolygon(int n, const double xy[], const KxColor &col);                              // a filled fan
    static void DrawGradationPolygon(int n, const double xy[], const KxColor col[]);                    // point i in colour i
    static void DrawMask(const KxColor &col, const KxColor &, double x, double y, double w, double h);  // as WzDrawMask

    static void DrawBmp(const KxBitmap &bmp, double x, double y);                 // top left at (x, y); nothing for an empty bitmap
    static void DrawBmpArray(const KxBitmapArray &bmpArray, double x, double y);  // the tiles as one picture, top left at (x, y)

    static void SetClipRect(double x, double y, double w, double h);  // rows y to y + h inclusive
    static void ClearClipRect(void);
};

#endif
