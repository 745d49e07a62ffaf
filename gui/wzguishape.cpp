/*
 * Computes the outline of a rectangle with rounded corners and draws it filled, as a line, or as a
 * two-part shape with one half lit. MakeFrame reduces the corner coordinates to a centre line, a
 * half height and a radius, and HalfPoints turns these into 14 points for the upper or the lower
 * half. WzGetRoundRectCoord joins two halves into a loop of 28 points for the plain shapes, while
 * WzGuiDrawFlashyRect draws the halves separately with straight bands between them. The drawing
 * itself goes to the object that WzGuiDrawing returns.
 */
#include "gui/wzguishape.h"

#include <cmath>

#include "gui/wzguidrawingbackend.h"

namespace {

const double cosTable[5] = {0.965925826289, 0.866025403784, 0.707106781187, 0.5, 0.258819045103};  // 15 to 75 degrees

double Cos(int k)  // k = 0..4 for 15..75 degrees
{
    return cosTable[k];
}

double Sin(int k)
{
    // sin(a) = cos(90 - a), so the table is read backwards: Sin(0), 15 degrees, is the entry for
    // 75 degrees.
    return cosTable[4 - k];
}

struct RoundRectFrame {
    double X0, X1, cy, half, R, d;
};

RoundRectFrame MakeFrame(int x0, int y0, int x1, int y1, double radiusRatio, double radiusOffset)
{
    // The corners may come in either order. For y from 0 to 40, ratio 0.25 and offset 2: cy = 20,
    // half = 20, R = 12 and d = 8, so the arc centres lie 8 above and below cy. d is not negative
    // as long as R is at most half.
    RoundRectFrame f;
    const int Y0 = (y0 < y1 ? y0 : y1), Y1 = (y0 < y1 ? y1 : y0);
    f.X0 = (x0 < x1 ? x0 : x1);
    f.X1 = (x0 < x1 ? x1 : x0);
    f.cy = (double)((Y0 + Y1) / 2);
    const double H = Y1 - Y0;
    f.half = H / 2.0;
    f.R = radiusRatio * H + radiusOffset;
    f.d = f.half - f.R;
    return f;
}

double Factor(const KXBOOL roundCorner[4], int k)
{
    return (roundCorner == nullptr || roundCorner[k] == KXTRUE) ? 1.0 : 0.0;
}

// The 14 points of one half: s = +1 the lower half (larger y), -1 the upper half; fl, fr the
// left and right corner factors. Left side end first, the right side end last.
void HalfPoints(double xy[28], const RoundRectFrame &f, double s, double fl, double fr)
{
    // A corner factor of 0 puts all points of that corner on the side's x, which makes it square;
    // the count stays 14, as the callers' fixed arrays need.
    int n = 0;
    auto put = [&](double x, double y) {
        xy[n++] = x;
        xy[n++] = y;
    };
    put(f.X0, f.cy + s * f.d);
    for (int k = 0; k < 5; ++k) {
        put(f.X0 + fl * (f.R - f.R * Cos(k)), f.cy + s * (f.d + f.R * Sin(k)));
    }
    put(f.X0 + fl * f.R, f.cy + s * f.half);
    put(f.X1 - fr * f.R, f.cy + s * f.half);
    for (int k = 4; k >= 0; --k) {
        put(f.X1 - fr * (f.R - f.R * Cos(k)), f.cy + s * (f.d + f.R * Sin(k)));
    }
    put(f.X1, f.cy + s * f.d);
}

// The lit colour of a point at y: lift = min(0.2, 0.1 + 0.15 |y - cy| / half).
KxColor LitColor(const KxColor &col, double y, const RoundRectFrame &f)
{
    // The lift runs from 0.1 at cy to its cap at two thirds of half. A shape without height has
    // half = 0 and skips the division.
    double lift = 0.1 + (f.half > 0.0 ? 0.15 * std::fabs(y - f.cy) / f.half : 0.0);
    if (lift > 0.2) {
        lift = 0.2;
    }
    auto clamp = [](double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); };
    return KxColor(clamp(col.Ri() / 255.0 + lift), clamp(col.Gi() / 255.0 + lift), clamp(col.Bi() / 255.0 + lift), 1.0);
}

void FillLit(int n, const double xy[], const KxColor &col, const RoundRectFrame &f)
{
    // Room for one half's 14 points, so n must not exceed 14.
    KxColor cols[14];
    for (int i = 0; i < n; ++i) {
        cols[i] = LitColor(col, xy[i * 2 + 1], f);
    }
    WzGuiDrawing().DrawGradationPolygon(n, xy, cols);
}

}  // namespace

void WzGetRoundRectCoord(double xy[56], int x0, int y0, int x1, int y1, double radiusRatio, double radiusOffset, const KXBOOL roundCorner[4])
{
    const RoundRectFrame f = MakeFrame(x0, y0, x1, y1, radiusRatio, radiusOffset);
    double lower[28], upper[28];
    HalfPoints(lower, f, 1.0, Factor(roundCorner, 0), Factor(roundCorner, 1));
    HalfPoints(upper, f, -1.0, Factor(roundCorner, 2), Factor(roundCorner, 3));
    for (int i = 0; i < 28; ++i) {
        xy[i] = lower[i];
    }
    // Both halves run from left to right, so the second one is reversed to make one loop: i = 0
    // takes point 13, the right end. roundCorner counts lower left, lower right, upper left, upper
    // right, with lower meaning larger y.
    for (int i = 0; i < 14; ++i) {  // the upper half from its right end back to its left end
        xy[28 + i * 2] = upper[(13 - i) * 2];
        xy[28 + i * 2 + 1] = upper[(13 - i) * 2 + 1];
    }
}

void WzGuiDrawRoundRect(int x0, int y0, int x1, int y1, const KxColor &col, double radiusRatio, double radiusOffset, const KXBOOL roundCorner[4])
{
    double xy[56];
    WzGetRoundRectCoord(xy, x0, y0, x1, y1, radiusRatio, radiusOffset, roundCorner);
    WzGuiDrawing().DrawPolygon(28, xy, col);
}

void WzGuiDrawEmptyRoundRect(int x0, int y0, int x1, int y1, const KxColor &col, double radiusRatio, double radiusOffset, const KXBOOL roundCorner[4])
{
    double xy[58];
    WzGetRoundRectCoord(xy, x0, y0, x1, y1, radiusRatio, radiusOffset, roundCorner);
    // A line strip does not close itself, so the first point is repeated as the 29th.
    xy[56] = xy[0];
    xy[57] = xy[1];
    WzGuiDrawing().DrawLineStrip(29, xy, col);
}

void WzGuiDrawFlashyRect(int x0, int y0, int x1, int y1, const KxColor &col, const KxColor &frameCol, double radiusRatio, double radiusOffset, KXBOOL drawFrame,
                         KXBOOL flip, const KXBOOL roundCorner[4])
{
    const RoundRectFrame f = MakeFrame(x0, y0, x1, y1, radiusRatio, radiusOffset);
    const double s = (flip == KXTRUE ? -1.0 : 1.0);
    WzGuiDrawingBackEnd &out = WzGuiDrawing();

    double lit[28];
    HalfPoints(lit, f, s, Factor(roundCorner, 0), Factor(roundCorner, 1));
    FillLit(14, lit, col, f);
    if (drawFrame == KXTRUE) {
        // The strip is left open between its two ends, so no frame line crosses the shape where
        // the half meets its band; for the bands just the two sides are drawn.
        out.DrawLineStrip(14, lit, frameCol);
    }

    // The band's outer edge has the same y as the ends of the lit half, so LitColor gives both the
    // same colour and no seam shows: with d = 8 and half = 20 the lift there is 0.16.
    const double litBand[8] = {f.X0, f.cy, f.X0, f.cy + s * f.d, f.X1, f.cy + s * f.d, f.X1, f.cy};
    FillLit(4, litBand, col, f);
    if (drawFrame == KXTRUE) {
        out.DrawLine(f.X0, f.cy, f.X0, f.cy + s * f.d, frameCol);
        out.DrawLine(f.X1, f.cy + s * f.d, f.X1, f.cy, frameCol);
    }

    const double flatBand[8] = {f.X0, f.cy, f.X0, f.cy - s * f.d, f.X1, f.cy - s * f.d, f.X1, f.cy};
    out.DrawPolygon(4, flatBand, col);
    if (drawFrame == KXTRUE) {
        out.DrawLine(f.X0, f.cy, f.X0, f.cy - s * f.d, frameCol);
        out.DrawLine(f.X1, f.cy - s * f.d, f.X1, f.cy, frameCol);
    }

    double flat[28];
    HalfPoints(flat, f, -s, Factor(roundCorner, 2), Factor(roundCorner, 3));
    out.DrawPolygon(14, flat, col);
    if (drawFrame == KXTRUE) {
        out.DrawLineStrip(14, flat, frameCol);
    }
}
