#ifndef WZ_SIMDRAW_WZMAKEBLACKOUTPOLYGON_H
#define WZ_SIMDRAW_WZMAKEBLACKOUTPOLYGON_H

#include "base/kxdefs.h"
#include "base/kxglbuffer.h"
#include "base/kxstring.h"

// The G-force vignette drawn over a cockpit view: above 9 G the view darkens from the
// edges toward the centre (blackout), below -5 G it reddens the same way (redout), the
// strength growing by 1 for every 6 G beyond the threshold. The geometry is in window
// pixels, origin at the top left, y down: 5 rings of 8 segments of 2 triangles around the
// window's centre, out to the window's diagonal, each vertex with its colour (red 0 or 1,
// green and blue 0, alpha growing outward from the strength to four times it, at most 1).
// A buffer that cannot grow is reported by the container; both buffers then hold, in step,
// the vertices that fitted, and the vignette is drawn with those.
// Main thread only (the window size is the window layer's).

KXBOOL WzBlackOutIsShown(const double &g);                                                   // g above 9 or below -5
void WzMakeBlackOutPolygon(KxGLVertexBuffer2D &vtx, KxGLColorBuffer &col, const double &g);  // empties both; the vignette, or nothing when not shown
KxString WzBlackOutText(const double &g);                                                    // the load factor as shown: "%.1lfG"
void WzGetBlackOutTextPosition(int &x, int &y);                                              // window width / 2 - 20, height / 2

#endif
