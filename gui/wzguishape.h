#ifndef KX_GUI_WZGUISHAPE_H
#define KX_GUI_WZGUISHAPE_H

#include "base/kxcolor.h"
#include "base/kxdefs.h"

// The toolkit's own shapes, drawn through the current GUI drawing back end. Corner radius
// R = radiusRatio × height + radiusOffset; corner flags (null: all round): 0 lower left,
// 1 lower right, 2 upper left, 3 upper right ("lower" is the larger y).

// The 28 outline points (x, y pairs) of a rounded rectangle, from the left side's lower
// end counter-clockwise on the screen.
void WzGetRoundRectCoord(double xy[56], int x0, int y0, int x1, int y1, double radiusRatio, double radiusOffset, const KXBOOL roundCorner[4]);
void WzGuiDrawRoundRect(int x0, int y0, int x1, int y1, const KxColor &col, double radiusRatio, double radiusOffset,
                        const KXBOOL roundCorner[4]);  // filled
void WzGuiDrawEmptyRoundRect(int x0, int y0, int x1, int y1, const KxColor &col, double radiusRatio, double radiusOffset,
                             const KXBOOL roundCorner[4]);  // the closed outline
// A rounded rectangle cut at its middle, the lower half (the upper one when flipped) lit
// with a vertical gradient; flags 0 and 1 are the lit half's corners.
void WzGuiDrawFlashyRect(int x0, int y0, int x1, int y1, const KxColor &col, const KxColor &frameCol, double radiusRatio, double radiusOffset, KXBOOL drawFrame,
                         KXBOOL flip, const KXBOOL roundCorner[4]);

#endif
