/*
 * Builds one needle by laying out a five-cornered outline, turning and transforming its corners
 * once, then sending the same five points out as a filled fan and a closed outline.
 */
#include "cockpit/wzgaugeneedle.h"

#include <math.h>

#include "base/kxvec3.h"

void WzAddNeedleVertexArray(KxGLVertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer &triVtxBuf, KxGLColorBuffer &triColBuf,
                            KxColor lineColor, KxColor fillColor, const KxMatrix4x4 &matrix, double halfWidth, double length, double angle, double tailLength)
{
    const double hw = halfWidth, c = cos(angle), s = sin(angle);
    // Tail right, tail left, left shoulder, tip, right shoulder: the order round the rim that both
    // loops below rely on.
    const double shape[5][2] = {{hw, -tailLength}, {-hw, -tailLength}, {-hw, length - 2.0 * hw}, {0.0, length}, {hw, length - 2.0 * hw}};
    KxVec3 p[5];
    for (int i = 0; i < 5; ++i) {
        const double x = shape[i][0], y = shape[i][1];
        // At a quarter turn c is 0 and s is 1, so the tip (0, length) lands at (length, 0),
        // clockwise from up.
        matrix.Mul(p[i], KxVec3(x * c + y * s, -x * s + y * c, 0.0), 1.0);
    }
    for (int i = 2; i < 5; ++i) {
        triVtxBuf.Add(p[0]);
        triVtxBuf.Add(p[i - 1]);
        triVtxBuf.Add(p[i]);
        for (int k = 0; k < 3; ++k) {
            triColBuf.Add(fillColor);
        }
    }
    for (int i = 0; i < 5; ++i) {
        lineVtxBuf.Add(p[i]);
        // The modulo joins corner 4 back to corner 0.
        lineVtxBuf.Add(p[(i + 1) % 5]);
        lineColBuf.Add(lineColor);
        lineColBuf.Add(lineColor);
    }
}
