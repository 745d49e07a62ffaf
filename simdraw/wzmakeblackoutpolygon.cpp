#include "simdraw/wzmakeblackoutpolygon.h"

#include <algorithm>
#include <cmath>

#include "platform/wzwindow.h"

namespace {

const double blackOutG = 9.0;  // strictly above: blackout
const double redOutG = -5.0;   // strictly below: redout
const double gPerStrength = 6.0;
const int nRing = 5;
const int nSegment = 8;

// The unit octagon in steps of 45 degrees, closed by repeating the first point; the
// diagonal is 0.7071 as the vignette has always been drawn.
const float octagon[nSegment + 1][2] = {{1.0f, 0.0f},         {0.7071f, 0.7071f}, {0.0f, 1.0f},        {-0.7071f, 0.7071f}, {-1.0f, 0.0f},
                                        {-0.7071f, -0.7071f}, {0.0f, -1.0f},      {0.7071f, -0.7071f}, {1.0f, 0.0f}};

// Alpha at the ring edge k (0 at the centre, nRing at the rim) for strength s.
float EdgeAlpha(int k, double s)
{
    const double f = (double)k / (double)nRing + 1.0;
    return (float)std::clamp(f * f * s, 0.0, 1.0);
}

// Appends one vertex and its colour. When either buffer cannot grow (the container has
// reported it), both are cut back to the vertices they held before, so that they stay in
// step and hold only whole vertices; KXERR then.
KXRESULT AppendVertex(KxGLVertexBuffer2D &vtx, KxGLColorBuffer &col, const float p[2], float red, float alpha)
{
    const long n = vtx.GetNumElement();
    vtx.Add(p[0], p[1]);
    col.Add(red, 0.0f, 0.0f, alpha);
    if (vtx.GetN() == 2 * (n + 1) && col.GetN() == 4 * (n + 1)) {
        return KXOK;
    }
    vtx.Alloc(2 * n, KXTRUE);
    col.Alloc(4 * n, KXTRUE);
    return KXERR;
}

}  // namespace

KXBOOL WzBlackOutIsShown(const double &g)
{
    return (g > blackOutG || g < redOutG) ? KXTRUE : KXFALSE;
}

void WzMakeBlackOutPolygon(KxGLVertexBuffer2D &vtx, KxGLColorBuffer &col, const double &g)
{
    vtx.CleanUp();
    col.CleanUp();
    if (WzBlackOutIsShown(g) != KXTRUE) {
        return;
    }
    const float red = g > 0.0 ? 0.0f : 1.0f;
    const double s = g > 0.0 ? (g - blackOutG) / gPerStrength : (redOutG - g) / gPerStrength;

    int w, h;
    WzGetWindowSize(w, h);
    const long d = (long)std::sqrt((double)((long)w * w + (long)h * h));
    const float cx = (float)(w / 2), cy = (float)(h / 2);
    for (int k = 0; k < nRing; ++k) {
        const float inner = (float)(k * d / nRing), outer = (float)((k * d + d) / nRing);
        const float innerAlpha = EdgeAlpha(k, s), outerAlpha = EdgeAlpha(k + 1, s);
        for (int j = 0; j < nSegment; ++j) {
            const float *a = octagon[j], *b = octagon[j + 1];
            const float p0[2] = {cx + inner * a[0], cy + inner * a[1]}, p1[2] = {cx + inner * b[0], cy + inner * b[1]};
            const float q0[2] = {cx + outer * a[0], cy + outer * a[1]}, q1[2] = {cx + outer * b[0], cy + outer * b[1]};
            const float *corner[6] = {p0, p1, q1, q1, q0, p0};
            const float alpha[6] = {innerAlpha, innerAlpha, outerAlpha, outerAlpha, outerAlpha, innerAlpha};
            for (int m = 0; m < 6; ++m) {
                if (AppendVertex(vtx, col, corner[m], red, alpha[m]) != KXOK) {
                    return;
                }
            }
        }
    }
}

KxString WzBlackOutText(const double &g)
{
    KxString text;
    text.Printf("%.1lfG", g);
    return text;
}

void WzGetBlackOutTextPosition(int &x, int &y)
{
    int w, h;
    WzGetWindowSize(w, h);
    x = w / 2 - 20;
    y = h / 2;
}
