// The vector head-up display's tapes: altitude and airspeed with rolling readouts, and the
// vertical-speed pointer on its fixed scale.
//
// Each works in its box's tape frame: (u, v), u from 0 to 0.2 across and v from 0 at the
// bottom to 1 at the top, is the HUD point (x + u sx, y + v hei), sx = wid / 0.2. Numbers are
// cut to the readout window, and the tape's ticks and labels kept out of it, by trimming
// against the window's polygon.

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "cockpit/wzhud2.h"

namespace {

const double feetPerMetre = 3.2808399;
const double knotsPerMetrePerSecond = 1.9438444;

// Tape frame A, the altitude readout window, the airspeed readout window, in (u, v).
const KxVec2 tapeFrame[4] = {KxVec2(0.0, 0.0), KxVec2(0.2, 0.0), KxVec2(0.2, 1.0), KxVec2(0.0, 1.0)};
const KxVec2 altitudeWindow[10] = {KxVec2(0.02, 0.535), KxVec2(0.12, 0.535), KxVec2(0.12, 0.565), KxVec2(0.18, 0.565), KxVec2(0.18, 0.435),
                                   KxVec2(0.12, 0.435), KxVec2(0.12, 0.465), KxVec2(0.02, 0.465), KxVec2(0.0, 0.5),    KxVec2(0.02, 0.535)};
const KxVec2 speedWindow[12] = {KxVec2(0.2, 0.5),    KxVec2(0.18, 0.545), KxVec2(0.18, 0.595), KxVec2(0.13, 0.595), KxVec2(0.13, 0.545), KxVec2(0.02, 0.545),
                                KxVec2(0.02, 0.455), KxVec2(0.13, 0.455), KxVec2(0.13, 0.405), KxVec2(0.18, 0.405), KxVec2(0.18, 0.455), KxVec2(0.2, 0.5)};

// A clip polygon of a tape in HUD units with its bounding box; holds up to twelve points.
class TapePolygon {
public:
    TapePolygon(const KxVec2 uv[], int n, double x, double y, double sx, double hei) : n(n)
    {
        for (int i = 0; i < n; ++i) {
            point[i] = KxVec2(x + uv[i].x * sx, y + uv[i].y * hei);
        }
        KxVec2 mn = point[0], mx = point[0];
        for (int i = 1; i < n; ++i) {
            mn = KxComponentwiseMin(mn, point[i]);
            mx = KxComponentwiseMax(mx, point[i]);
        }
        bbx.Set(mn, mx);
    }
    KxConstArrayMask<KxVec2> Polygon() const { return KxConstArrayMask<KxVec2>(n, point); }
    const KxRectTemplate<KxVec2> &Box() const { return bbx; }

private:
    int n;
    KxVec2 point[12];
    KxRectTemplate<KxVec2> bbx;
};

// The character width at which text fills no more than the room that columns characters of
// width charWidth take: a number with more digits than the column holds is drawn narrower
// rather than over its neighbours.
double FittedCharWidth(const char *text, double charWidth, int columns)
{
    const size_t n = strlen(text);
    return n > (size_t)columns ? charWidth * columns / (double)n : charWidth;
}

}  // namespace

// The tape frame's outline (bottom, right, top, left), then the readout window's sides.
void WzHud2::AddTapeOutline(double x, double y, double sx, double hei, const KxVec2 window[], int nWindow)
{
    auto line = [&](const KxVec2 &a, const KxVec2 &b) { AddLine(x + a.x * sx, y + a.y * hei, x + b.x * sx, y + b.y * hei, hudColor); };
    for (int i = 0; i < 4; ++i) {
        line(tapeFrame[i], tapeFrame[(i + 1) % 4]);
    }
    for (int i = 0; i + 1 < nWindow; ++i) {
        line(window[i], window[i + 1]);
    }
}

// 600 ft of tape over the height, the altitude at mid-height, taken down to 20 ft for the
// readout: the hundreds roll over in the last 20 ft before the next hundred, the last two
// digits roll all the time.
void WzHud2::DrawAltitude(const double &x, const double &y, const double &wid, const double &hei, const double &altitude)
{
    const double sx = wid / 0.2;
    const TapePolygon frame(tapeFrame, 4, x, y, sx, hei), window(altitudeWindow, 10, x, y, sx, hei);
    AddTapeOutline(x, y, sx, hei, altitudeWindow, 10);

    const float ft = (float)altitude * (float)feetPerMetre;
    const float r = fmodf(ft, 20.0f);
    const int H = (int)(ft - r + 0.5f), L = H % 100;
    const double cw = 0.02 * sx, ch = 0.03 * hei, P = 1.4 * ch;
    char text[32];
    auto readout = [&](double tx, double ty) { AddTrimmedText(tx, ty, cw, ch, text, KXINSIDE, window.Polygon(), window.Box()); };

    const double yh = y + 0.485 * hei, roll = (r / 20.0) * P;
    if (L >= 80) {
        snprintf(text, sizeof(text), "%4d", H / 100);
        readout(x + 0.03 * sx, yh - roll);
        snprintf(text, sizeof(text), "%4d", H / 100 + 1);
        readout(x + 0.03 * sx, yh - roll + P);
    } else {
        snprintf(text, sizeof(text), "%4d", H / 100);
        readout(x + 0.03 * sx, yh);
    }
    const double xt = x + 0.03 * sx + 4.7 * cw, yt = yh - roll;
    snprintf(text, sizeof(text), "%02d", L);
    readout(xt, yt);
    if (H > 20) {
        snprintf(text, sizeof(text), "%02d", (L + 80) % 100);
        readout(xt, yt - P);
    }
    snprintf(text, sizeof(text), "%02d", (L + 20) % 100);
    readout(xt, yt + P);
    snprintf(text, sizeof(text), "%02d", (L + 40) % 100);
    readout(xt, yt + 2.0 * P);

    const int E = (int)ft, firstTick = 20 * ((E - 300) / 20) + 20;
    for (int m = firstTick; m <= E + 299; m += 20) {
        if (m < 0) {
            continue;
        }
        const double ty = y + ((m - ft) / 600.0 + 0.5) * hei, tu = m % 100 == 0 ? 0.04 : 0.02;
        AddTrimmedLine(x, ty, x + tu * sx, ty, KXOUTSIDE, window.Polygon(), window.Box());
    }
    for (int i = firstTick - 20; i <= E + 300; i += 20) {
        if (i < 0 || i % 100 != 0) {
            continue;
        }
        snprintf(text, sizeof(text), "%d", i);
        const double ly = y + ((i - ft) / 600.0 + 0.5 - 0.0135) * hei;
        const bool nearReadout = E - 100 <= i && i <= E + 100;
        const TapePolygon &clip = nearReadout ? window : frame;
        AddTrimmedText(x + 0.06 * sx, ly, 0.018 * sx, 0.027 * hei, text, nearReadout ? KXOUTSIDE : KXINSIDE, clip.Polygon(), clip.Box());
    }
}

// 60 knots of tape over the height, the speed at mid-height, taken to whole knots for the
// readout: the tens roll over in the last knot before the next ten, the units all the time.
void WzHud2::DrawAirSpeed(const double &x, const double &y, const double &wid, const double &hei, const double &airSpeed)
{
    const double sx = wid / 0.2;
    const TapePolygon frame(tapeFrame, 4, x, y, sx, hei), window(speedWindow, 12, x, y, sx, hei);
    AddTapeOutline(x, y, sx, hei, speedWindow, 12);

    const float kt = (float)airSpeed * (float)knotsPerMetrePerSecond;
    const float f = fmodf(kt, 1.0f);
    const int N = (int)(kt - f + 0.5f), d = N % 10, T = N / 10;
    const double cw = 0.03 * sx, ch = 0.05 * hei, P = 1.4 * ch;
    char text[32];
    auto readout = [&](double tx, double ty) { AddTrimmedText(tx, ty, cw, ch, text, KXINSIDE, window.Polygon(), window.Box()); };
    // The tens right-aligned in their three-character column, whatever their count.
    auto tensReadout = [&](double ty) {
        const double w = FittedCharWidth(text, cw, 3), tx = x + 0.02 * sx + 3.0 * cw - w * (double)strlen(text);
        AddTrimmedText(tx, ty, w, ch, text, KXINSIDE, window.Polygon(), window.Box());
    };

    const double yr = y + 0.475 * hei, roll = f * P;
    if (d == 9) {
        snprintf(text, sizeof(text), "%3d", T);
        tensReadout(yr - roll);
        snprintf(text, sizeof(text), "%3d", T + 1);
        tensReadout(yr - roll + P);
    } else {
        snprintf(text, sizeof(text), "%3d", T);
        tensReadout(yr);
    }
    const double xu = x + 0.14 * sx, yu = yr - roll;
    snprintf(text, sizeof(text), "%d", d);
    readout(xu, yu);
    if (N > 20) {
        snprintf(text, sizeof(text), "%d", (d + 9) % 10);
        readout(xu, yu - P);
    }
    snprintf(text, sizeof(text), "%d", (d + 1) % 10);
    readout(xu, yu + P);
    snprintf(text, sizeof(text), "%d", (d + 2) % 10);
    readout(xu, yu + 2.0 * P);

    const int E = (int)kt, firstTick = 5 * ((E - 30) / 5) + 5;
    for (int m = firstTick; m <= E + 29; m += 5) {
        if (m < 0) {
            continue;
        }
        const double ty = y + ((m - kt) / 60.0 + 0.5) * hei, tu = m % 10 == 0 ? 0.16 : 0.18;
        AddTrimmedLine(x + 0.2 * sx, ty, x + tu * sx, ty, KXOUTSIDE, window.Polygon(), window.Box());
    }
    for (int i = firstTick - 5; i <= E + 30; i += 5) {
        if (i < 0 || i % 10 != 0) {
            continue;
        }
        snprintf(text, sizeof(text), "%4d", i);
        const double ly = y + ((i - kt) / 60.0 + 0.5 - 0.0225) * hei;
        const bool nearReadout = E - 5 <= i && i <= E + 5;
        const TapePolygon &clip = nearReadout ? window : frame;
        AddTrimmedText(x + 0.032 * sx, ly, FittedCharWidth(text, 0.027 * sx, 4), 0.045 * hei, text, nearReadout ? KXOUTSIDE : KXINSIDE, clip.Polygon(),
                       clip.Box());
    }
}

// The pointer box Q stands at vp: 0.45 of the height above or below the middle for 4000 ft/min
// either way, not limited; the readout in it is limited to -4000..4000. The scale's outline,
// ticks and labels are kept out of Q.
void WzHud2::DrawVSI(const double &x, const double &y, const double &wid, const double &hei, const double &feetPerMinute)
{
    const double sx = wid / 0.2;
    const float vp = 0.5f + 0.45f * (float)feetPerMinute / 4000.0f;
    const KxVec2 pointerUv[5] = {KxVec2(0.0, vp), KxVec2(0.045, vp + 0.045), KxVec2(0.215, vp + 0.045), KxVec2(0.215, vp - 0.045), KxVec2(0.045, vp - 0.045)};
    const TapePolygon pointer(pointerUv, 5, x, y, sx, hei);
    for (int i = 0; i < 5; ++i) {
        const KxVec2 &a = pointerUv[i], &b = pointerUv[(i + 1) % 5];
        AddLine(x + a.x * sx, y + a.y * hei, x + b.x * sx, y + b.y * hei, hudColor);
    }

    char text[32];
    snprintf(text, sizeof(text), "%d", (int)std::clamp(feetPerMinute, -4000.0, 4000.0));
    AddText(x + 0.045 * sx, y + (vp - 0.025) * hei, 0.03 * sx, 0.05 * hei, text, hudColor);

    static const KxVec2 scale[8] = {KxVec2(0.0, 0.01), KxVec2(0.0, 0.99), KxVec2(0.1, 0.99), KxVec2(0.1, 0.6),
                                    KxVec2(0.0, 0.5),  KxVec2(0.1, 0.4),  KxVec2(0.1, 0.01), KxVec2(0.0, 0.01)};
    for (int i = 0; i + 1 < 8; ++i) {
        AddTrimmedLine(x + scale[i].x * sx, y + scale[i].y * hei, x + scale[i + 1].x * sx, y + scale[i + 1].y * hei, KXOUTSIDE, pointer.Polygon(),
                       pointer.Box());
    }
    for (int k = 1; k <= 4; ++k) {
        for (const double v : {0.5 + 0.1125 * k, 0.5 - 0.1125 * k}) {
            AddTrimmedLine(x, y + v * hei, x + 0.02 * sx, y + v * hei, KXOUTSIDE, pointer.Polygon(), pointer.Box());
        }
    }
    static const struct {
        const char *text;
        double v;
    } labels[] = {{"2", 0.5 + 0.225}, {"2", 0.5 - 0.225}, {"4", 0.5 + 0.45}, {"4", 0.5 - 0.45}};
    for (const auto &label : labels) {
        AddTrimmedText(x + 0.05 * sx, y + (label.v - 0.025) * hei, 0.03 * sx, 0.05 * hei, label.text, KXOUTSIDE, pointer.Polygon(), pointer.Box());
    }
}
