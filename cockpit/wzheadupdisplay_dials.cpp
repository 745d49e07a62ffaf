#include <cmath>
#include <cstdio>
#include <string>

#include "cockpit/wzheadupdisplay.h"

// The 2D navigation dials. For a dial of centre (x, y), radius r and inner radius e,
// k = int(0.125 e) and j = int(e / 6) size its boxes (the ADF dial takes r for e). Needles
// are DrawNeedle's: angle 0 up, growing clockwise.

namespace {

const double dialsDegree = M_PI / 180.0;
const size_t stationNameLength = 10;

struct DialUnits {
    int k, j;
    explicit DialUnits(int e) : k((int)(0.125 * e)), j((int)(e / 6.0)) {}
};

// The filled square in the lower left that marks the dial the navigation selector is on.
void DrawSelectedMarker(WzCockpit2DDrawing &out, int x, int y, int r, const KxColor &col, KXBOOL selected)
{
    if (selected == KXTRUE) {
        const int cx = x - (8 * r) / 9, cy = y + (8 * r) / 9, h = r / 9;
        out.AddRect((float)(cx - h), (float)(cy - h), (float)(cx + h), (float)(cy + h), col, KXTRUE);
    }
}

void DrawTextInBox(WzCockpit2DDrawing &out, const char *text, int tx, int ty, int bx1, int by1, int bx2, int by2, const KxColor &col)
{
    if (text[0] != 0) {
        out.AddText(tx, ty, text, col);
    }
    out.AddRect((float)bx1, (float)by1, (float)bx2, (float)by2, col, KXFALSE);
}

// The station's first ten characters at (tx, ty) in the box from (bx1, by1) to (bx2, by2).
void DrawStationName(WzCockpit2DDrawing &out, const char *stationName, int tx, int ty, int bx1, int by1, int bx2, int by2, const KxColor &col)
{
    const std::string name = std::string(stationName != nullptr ? stationName : "").substr(0, stationNameLength);
    DrawTextInBox(out, name.c_str(), tx, ty, bx1, by1, bx2, by2, col);
}

// The selected course in whole degrees, 360 for north: "%03d" of int((2 pi - obs) 180 / pi).
void FormatObs(char text[32], double obs)
{
    snprintf(text, 32, "%03d", (int)((2.0 * M_PI - obs) * 180.0 / M_PI));
}

void FormatDme(char text[32], double dmeDistance)
{
    snprintf(text, 32, "%.1lfNM", dmeDistance / 1852.0);
}

// Ticks at 5, 10 and 15 degrees either side of straight down from the pivot (x, y - e),
// from 1.4 e to 1.4 r out, and the centre tick from 1.4 e to centreReach.
void DrawCourseScale(WzCockpit2DDrawing &out, int x, int y, int r, int e, int centreReach, const KxColor &col)
{
    for (int t = 5; t <= 15; t += 5) {
        const double s = sin(t * dialsDegree), c = cos(t * dialsDegree);
        for (int side = -1; side <= 1; side += 2) {
            out.AddLine((float)(x + side * (int)(1.4 * e * s)), (float)(y - e + (int)(1.4 * e * c)), (float)(x + side * (int)(1.4 * r * s)),
                        (float)(y - e + (int)(1.4 * r * c)), col);
        }
    }
    out.AddLine((float)x, (float)(y - e + (int)(1.4 * e)), (float)x, (float)(y - e + centreReach), col);
}

// The localizer or course needle hinged at the top of the inner circle: pinned at 30 degrees
// either side of straight down beyond a deviation of 10 degrees.
void DrawCourseNeedle(WzCockpit2DDrawing &out, int x, int y, int e, double lateralDeviation)
{
    double angle = M_PI - 3.0 * lateralDeviation;
    if (lateralDeviation < -10.0 * dialsDegree) {
        angle = 210.0 * dialsDegree;
    } else if (lateralDeviation > 10.0 * dialsDegree) {
        angle = 150.0 * dialsDegree;
    }
    WzHeadUpDisplay::DrawNeedle(out, x, y - e, 1, (3 * e) / 2, angle, 2);
}

}  // namespace

void WzHeadUpDisplay::DrawCircularBackground(WzCockpit2DDrawing &out, int x, int y, int r)
{
    out.AddCircle((float)x, (float)y, (float)r, KxBlack(), KXTRUE);
    out.AddCircle((float)x, (float)y, (float)r, KxWhite(), KXFALSE);
}

void WzHeadUpDisplay::DrawCircularFrame(WzCockpit2DDrawing &out, int x, int y, int r, const KxColor &col)
{
    out.AddCircle((float)x, (float)y, (float)r, WzCockpit2DDrawing::Opaque(col), KXFALSE);
}

void WzHeadUpDisplay::DrawIls(WzCockpit2DDrawing &out, int x, int y, int r, int e, const KxColor &colour, KXBOOL isIls, const double &lateralDeviation,
                              const double &glideSlopeDeviation, const double &obs, const char *stationName, int toFrom, KXBOOL isDme,
                              const double &dmeDistance, KXBOOL selected)
{
    const KxColor col = WzCockpit2DDrawing::Opaque(colour);
    const DialUnits u(e);
    const int k = u.k, j = u.j;
    DrawSelectedMarker(out, x, y, r, col, selected);

    // Glide-slope scale: ticks at 5, 10 and 15 degrees above and below the pivot (x - e, y)
    for (int t = 5; t <= 15; t += 5) {
        const double s = sin(t * dialsDegree), c = cos(t * dialsDegree);
        for (int side = -1; side <= 1; side += 2) {
            out.AddLine((float)(x - e + (int)(1.6 * e * c)), (float)(y + side * (int)(1.6 * e * s)), (float)(x - e + (int)(1.6 * r * c)),
                        (float)(y + side * (int)(1.6 * r * s)), col);
        }
    }
    out.AddLine((float)(x - e + (int)(1.6 * e)), (float)y, (float)(x - e + (int)(1.65 * r)), (float)y, col);
    DrawCourseScale(out, x, y, r, e, (int)(1.45 * r), col);

    DrawStationName(out, stationName, x - 6 * k + 2, y + e - j / 2 - 2, x - 6 * k, y + e - j / 2, x + 6 * k, y + e - (5 * j) / 2, col);
    char text[32];
    FormatObs(text, obs);
    DrawTextInBox(out, text, x - 6 * k + 2, y - 2, x - 6 * k, y - 2 * j, x - 2 * k, y, col);

    if (toFrom != 0) {
        const int d1 = toFrom > 0 ? -(e / 10) : e / 10, d2 = toFrom > 0 ? -(e / 5) : e / 5;
        const int corners[6] = {x + e / 4, y + d1, x + e / 2, y + d1, x + (e / 4 + e / 2) / 2, y + d2};
        out.AddPolygon(3, corners, col);
    }

    double glideSlopeAngle = M_PI / 2.0;
    if (isIls == KXTRUE) {
        out.AddText(x - 5 * k, y + j, "GS", col);
        if (glideSlopeDeviation < -3.0 * dialsDegree) {
            glideSlopeAngle = 120.0 * dialsDegree;
        } else if (glideSlopeDeviation > 3.0 * dialsDegree) {
            glideSlopeAngle = 60.0 * dialsDegree;
        } else {
            glideSlopeAngle = M_PI / 2.0 - 10.0 * glideSlopeDeviation;
        }
    }
    DrawNeedle(out, x - e, y, 1, (3 * e) / 2, glideSlopeAngle, 2);

    if (isDme == KXTRUE) {
        FormatDme(text, dmeDistance);
    } else {
        snprintf(text, sizeof(text), "**");
    }
    DrawTextInBox(out, text, x - 3 * k, y - e + 3 * j - 2, x - 6 * k, y - e + j, x + 6 * k, y - e + 3 * j, col);
    DrawCourseNeedle(out, x, y, e, lateralDeviation);
}

void WzHeadUpDisplay::DrawVor(WzCockpit2DDrawing &out, int x, int y, int r, int e, const KxColor &colour, KXBOOL, const double &lateralDeviation,
                              const double &obs, const char *stationName, int toFrom, KXBOOL isDme, const double &dmeDistance, KXBOOL selected)
{
    const KxColor col = WzCockpit2DDrawing::Opaque(colour);
    const DialUnits u(e);
    const int k = u.k, j = u.j;
    DrawSelectedMarker(out, x, y, r, col, selected);
    DrawStationName(out, stationName, x - 6 * k + 2, y + e - j / 2 - 2, x - 6 * k, y + e - j / 2, x + 6 * k, y + e - (5 * j) / 2, col);

    char text[32];
    FormatObs(text, obs);
    DrawTextInBox(out, text, x - 5 * k, y + j - 2, x - 6 * k, y - j, x - 2 * k, y + j, col);
    DrawTextInBox(out, toFrom > 0 ? "TO" : (toFrom < 0 ? "FR" : ""), x + 3 * k, y + j - 2, x + 2 * k, y - j, x + 6 * k, y + j, col);

    if (isDme == KXTRUE) {
        FormatDme(text, dmeDistance);
        out.AddText(x - 3 * k, y - e + 3 * j - 2, text, col);
    }
    out.AddRect((float)(x - 6 * k), (float)(y - e + j), (float)(x + 6 * k), (float)(y - e + 3 * j), col, KXFALSE);

    DrawCourseScale(out, x, y, r, e, (int)(1.5 * r), col);
    DrawCourseNeedle(out, x, y, e, lateralDeviation);
}

void WzHeadUpDisplay::DrawAdf(WzCockpit2DDrawing &out, int x, int y, int r, const KxColor &colour, const double &bearing, const char *stationName,
                              KXBOOL selected)
{
    const KxColor col = WzCockpit2DDrawing::Opaque(colour);
    const DialUnits u(r);
    const int k = u.k, j = u.j;
    DrawSelectedMarker(out, x, y, r, col, selected);

    // The rose: one quarter's ticks turned to all four quarters, long at 45-degree steps and
    // medium at 10-degree steps.
    for (int a = 0; a < 90; a += 5) {
        const int p = a % 45 == 0 ? 85 : (a % 10 == 0 ? 95 : 98);
        const int cu = (int)(r * cos(a * dialsDegree)), cv = (int)(r * sin(a * dialsDegree));
        const int iu = (p * cu) / 100, iv = (p * cv) / 100;
        out.AddLine((float)(x + cu), (float)(y + cv), (float)(x + iu), (float)(y + iv), col);
        out.AddLine((float)(x - cv), (float)(y + cu), (float)(x - iv), (float)(y + iu), col);
        out.AddLine((float)(x - cu), (float)(y - cv), (float)(x - iu), (float)(y - iv), col);
        out.AddLine((float)(x + cv), (float)(y - cu), (float)(x + iv), (float)(y - iu), col);
    }

    const int yb = y + (4 * r) / 5;
    DrawStationName(out, stationName, x - 6 * k + 2, yb - j / 2 - 2, x - 6 * k, yb - j / 2, x + 6 * k, yb - (5 * j) / 2, col);
    DrawNeedle(out, x, y, 2, (98 * r) / 100, bearing, (8 * r) / 10);
}
