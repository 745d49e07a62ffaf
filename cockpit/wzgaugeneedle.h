#ifndef WZ_COCKPIT_WZGAUGENEEDLE_H
#define WZ_COCKPIT_WZGAUGENEEDLE_H

#include "base/kxcolor.h"
#include "base/kxglbuffer.h"
#include "base/kxmatrix4x4.h"

// The needle of a round gauge, in the gauge plane (rim at radius 1, z = 0): a bar of half
// width halfWidth from tailLength behind the pivot to a point at length, whose sides rise
// 2·halfWidth, turned clockwise by angle (radians; 0 points up) and transformed by matrix.
// Appends three fill triangles in fillColor to the triangle buffers and the five outline
// segments in lineColor to the line buffers, one colour per vertex; keeps nothing.
void WzAddNeedleVertexArray(KxGLVertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer &triVtxBuf, KxGLColorBuffer &triColBuf,
                            KxColor lineColor, KxColor fillColor, const KxMatrix4x4 &matrix, double halfWidth, double length, double angle, double tailLength);

#endif
