#ifndef KX_RENDER_WZ2DDRAWING_H
#define KX_RENDER_WZ2DDRAWING_H

#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxvec3.h"
#include "image/kxbitmap.h"

// The simulator's 2D drawing primitives: integer window pixels of the current viewport,
// origin at the top left, y down (once the shared plain 2D renderer is in its window
// coordinate mode, as WzSet2DDrawing leaves it; the bitmap renderer works in that frame by
// itself). Each call uses the renderer it needs and leaves none current; colours are drawn
// opaque whatever their alpha. They check nothing: the shared renderers must exist. Main
// thread only (the OpenGL context).

void WzDrawLine(int x1, int y1, int x2, int y2, const KxColor &col);
void WzDrawRect(int x1, int y1, int x2, int y2, const KxColor &col, KXBOOL fill);  // outline through the four corners
void WzDrawPolygon(int n, const int xy[], const KxColor &col);                     // filled fan of n points (x, y, x, y, ...)
void WzDrawDiamond(int x, int y, int r, const KxColor &col, KXBOOL fill);          // corners r right, below, left and above
void WzDrawX(int x, int y, int r, const KxColor &col);                             // two diagonal strokes
void WzDrawPoint(int x, int y, const KxColor &col);
void WzDrawPoint2Pix(int x, int y, const KxColor &col);                            // a 2 by 2 dot
void WzDrawCircle(int x, int y, int r, const KxColor &col, KXBOOL fill);           // 64 points, the first at (x + r, y)
void WzDrawMask(const KxColor &col, const KxColor &, int x, int y, int w, int h);  // grey at alpha 0.8: dark behind light colours
float WzMaskGrey(const KxColor &col);                                              // 0.2 when red, green and blue are all above 200, else 0.8
void WzDrawLine3d(const KxVec3 &p1, const KxVec3 &p2, const KxColor &col);         // in the current scene, unlit

// The points of WzDrawCircle (x, y, x, y, ...), for drawings that batch their circles
enum { wzCirclePointCount = 64 };
void WzMakeCirclePoints(float xy[2 * wzCirclePointCount], float x, float y, float r);

// Clipping: rows y to y + h inclusive, from the top of the viewport
void WzSetClipRect(int x, int y, int w, int h);
void WzClearClipRect(void);

// Pictures (row 0 of a KxBitmap is its bottom row; both are shown upright)
void WzDrawBmp(const KxBitmap &bmp, int x, int y);      // top left at (x, y), unscaled
void WzDrawTitleBmp(const KxBitmap &bmp, KXBOOL tile);  // tiles the window from its bottom left, or once in its bottom right corner

#endif
