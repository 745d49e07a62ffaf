/*
 * Turns flight data into flat screen symbols, from the cross hair and throttle bars to the speed,
 * altitude and heading scales, and sends them to the WzCockpit2DDrawing passed in. Apart from
 * DrawNeedle, which is given its own pivot and size, the methods place everything from x0, y0, wid
 * and hei, with y growing down the screen. Each collects its points in a local PointList and emits
 * them as one item per shape and colour, while texts go out separately. The methods only read the
 * display's state, so none depends on another having run first.
 */
#include <cmath>
#include <cstdio>

#include "cockpit/wzheadupdisplay.h"

namespace {

// A shape's points in one colour, gathered before they go out as one item.
class PointList {
public:
    // A point beyond the 64th is dropped without notice, so a scale with more ticks must raise the
    // capacity or it loses its last lines.
    void Add(double x, double y)
    {
        if (n == capacity) {
            return;
        }
        xy[2 * n] = (float)x;
        xy[2 * n + 1] = (float)y;
        ++n;
    }
    void Line(double x1, double y1, double x2, double y2)
    {
        Add(x1, y1);
        Add(x2, y2);
    }
    // Emitting does not empty the list, so the same points can go out again as another shape, as
    // DrawThrottle and DrawNeedle do.
    void Emit(WzCockpit2DDrawing &out, WzCockpit2DDrawing::SHAPE shape, const KxColor &col) const { out.AddShape(shape, n, xy, col); }

private:
    enum { capacity = 64 };  // the longest list here: the heading scale's 25 ticks at most and its index
    float xy[2 * capacity];
    // Counts points, not floats: point i lies at xy[2 * i] and xy[2 * i + 1].
    int n = 0;
};

// Keeps the sign and enlarges small deflections, so that slight control movements show: 0.25 gives
// 0.5 and -0.25 gives -0.5, while 0 and 1 stay as they are.
double SignedSquareRoot(double v)
{
    return v >= 0.0 ? sqrt(v) : -sqrt(-v);
}

// Cuts toward zero, not down: 2.7 gives 2 and -2.7 gives -2, so offsets of equal size to either
// side stay symmetrical. The value must fit in int64_t, as the conversion is undefined otherwise.
double Trunc(double v)
{
    return (double)(int64_t)v;
}

const double radianToDegree = 180.0 / M_PI;

}  // namespace

void WzHeadUpDisplay::DrawCrossHair(WzCockpit2DDrawing &out) const
{
    // The vertical arms are two thirds as long as the horizontal ones, and a gap of 4 pixels on
    // each side keeps the centre clear. For wid = 1200 the arms end 60 pixels to the sides and 40
    // above and below.
    const int64_t cx = x0 + wid / 2, cy = y0 + hei / 2, a = wid / 20;
    const double b = 2.0 * (double)a / 3.0;
    PointList lines;
    lines.Line(cx - a, cy, cx - 4, cy);
    lines.Line(cx + a, cy, cx + 4, cy);
    lines.Line(cx, cy - b, cx, cy - 4);
    lines.Line(cx, cy + b, cx, cy + 4);
    lines.Emit(out, WzCockpit2DDrawing::LINES, Opaque());
}

// Both arrays need at least numEngine entries; a count of zero draws nothing.
void WzHeadUpDisplay::DrawThrottle(WzCockpit2DDrawing &out, int numEngine, const double throttle[], const KXBOOL afterBurner[]) const
{
    // For wid = 1280 a bar is 80 pixels high and the bars start 20 pixels apart, each 18 wide to
    // leave a gap. A throttle of 0.75 then fills 60 pixels.
    const int64_t yb = hei * 10 / 12 + y0, barHeight = wid / 16, pitch = wid / 64;
    int64_t x = wid / 12 + x0 + 1;
    for (int i = 0; i < numEngine; ++i) {
        const KxColor col = afterBurner[i] == KXTRUE ? KxRed() : Opaque();
        const int64_t xr = x + pitch - 2;
        // The throttle is not clamped here: a value above 1 carries the fill past the outline,
        // whose height is fixed.
        const double top = (double)yb - Trunc((double)barHeight * throttle[i]);
        PointList fill, outline;
        fill.Add(x, yb);
        fill.Add(xr, yb);
        fill.Add(xr, top);
        fill.Add(x, top);
        fill.Emit(out, WzCockpit2DDrawing::POLYGON, col);
        outline.Add(x, yb);
        outline.Add(xr, yb);
        outline.Add(xr, yb - barHeight);
        outline.Add(x, yb - barHeight);
        outline.Emit(out, WzCockpit2DDrawing::LINE_LOOP, col);
        outline.Emit(out, WzCockpit2DDrawing::POINTS, col);
        x += pitch;
    }
}

void WzHeadUpDisplay::DrawNozzle(WzCockpit2DDrawing &out, const KxVec3 &nozzleDirection) const
{
    const int64_t y = hei * 10 / 12 + y0 - wid / 64, length = wid / 32;
    out.AddText((int)(x0 - 24), (int)y, "NZL", Opaque());
    PointList lines;
    lines.Line(x0, y, x0 + length, y);
    // The second segment starts where the first ends and follows the direction's z to the right
    // and its y down the screen, so a direction of (0, 0, 1) simply doubles the straight line.
    lines.Line(x0 + length, y, (double)(x0 + length) + Trunc(nozzleDirection.z * (double)length), (double)y + Trunc(nozzleDirection.y * (double)length));
    lines.Emit(out, WzCockpit2DDrawing::LINES, Opaque());
}

// The elevator, aileron and rudder marks share one row: left aileron, elevator and right
// aileron side by side, each one unit wide, the rudder under their middle.
void WzHeadUpDisplay::DrawElevator(WzCockpit2DDrawing &out, double elevator, double elevatorTrim, KXBOOL highlight) const
{
    // The unit u and the left edge xl must stay equal to those in DrawAileron, and DrawRudder's xm
    // must stay at xl + 1.5 u, or the shared row comes apart.
    const int64_t yc = hei * 10 / 12 + y0 - wid / 32, u = wid / 48, xl = x0 + wid / 6;
    // Positive values move the mark up. With wid = 960 the full travel is 30 pixels, and an
    // elevator of 0.25 already gives 15 because of the square root.
    const double ye = (double)yc - Trunc(SignedSquareRoot(elevator) * (double)(wid / 16) * 0.5);
    const double yt = (double)yc - Trunc((double)(wid / 16) * SignedSquareRoot(elevatorTrim) * 0.5);
    PointList neutral, bar, trim;
    neutral.Add(xl + u, yc);
    neutral.Add(xl + 2 * u, yc);
    neutral.Emit(out, WzCockpit2DDrawing::POINTS, Opaque());
    bar.Line(xl + u, ye, xl + 2 * u, ye);
    bar.Emit(out, WzCockpit2DDrawing::LINES, highlight == KXTRUE ? KxYellow() : Opaque());
    trim.Line(xl + u, yt, xl + 2 * u, yt);
    // A stem joins the trim mark to the neutral row, which tells it from the elevator bar; the
    // highlight colours only that bar.
    trim.Line(xl + (3 * u) / 2, yt, xl + (3 * u) / 2, yc);
    trim.Emit(out, WzCockpit2DDrawing::LINES, Opaque());
}

void WzHeadUpDisplay::DrawAileron(WzCockpit2DDrawing &out, double aileron, KXBOOL highlight) const
{
    const int64_t yc = hei * 10 / 12 + y0 - wid / 32, u = wid / 48, xl = x0 + wid / 6;
    const double d = Trunc((double)(wid / 16) * SignedSquareRoot(aileron) * 0.5);
    const KxColor barCol = highlight == KXTRUE ? KxYellow() : Opaque();
    for (int side = 0; side < 2; ++side) {
        const int64_t left = xl + 2 * u * side;
        // The two sides move by the same amount in opposite directions: a positive aileron raises
        // the left mark and lowers the right one.
        const double y = side == 0 ? (double)yc - d : (double)yc + d;
        PointList neutral, bar;
        neutral.Add(left, yc);
        neutral.Add(left + u, yc);
        neutral.Emit(out, WzCockpit2DDrawing::POINTS, Opaque());
        bar.Line(left, y, left + u, y);
        bar.Emit(out, WzCockpit2DDrawing::LINES, barCol);
    }
}

void WzHeadUpDisplay::DrawRudder(WzCockpit2DDrawing &out, double rudder) const
{
    const int64_t yr = hei * 10 / 12 + y0, xm = x0 + wid / 6 + wid / 32;
    // Unlike the elevator and ailerons, the rudder is shown linearly, and positive values go left:
    // with wid = 960, 0.5 moves the mark 30 pixels.
    const double x = (double)xm - Trunc((double)(wid / 16) * rudder);
    PointList lines;
    lines.Line(xm, yr + 2, xm, yr + 8);
    lines.Line(x, yr + 2, x, yr + 22);
    lines.Emit(out, WzCockpit2DDrawing::LINES, Opaque());
}

// One dot a knot, higher speeds higher on the screen, a label every 10 knots; no speed below 0.
void WzHeadUpDisplay::DrawSpeed(WzCockpit2DDrawing &out, const double &speedKnot) const
{
    const int64_t xs = wid / 5 + x0, yc = hei / 2 + y0;
    const double k = (double)wid * 0.015625;
    PointList lines;
    lines.Line(xs, yc, xs + 4, yc);
    for (int i = -10; i <= 10; ++i) {
        const int64_t n = (int64_t)speedKnot + i;
        if (n >= 0) {
            // The centre line stands for the exact speed, so the dots slide smoothly between whole
            // knots. With wid = 1280 a knot takes 20 pixels: at 123.4 knots the 130 mark lies 132
            // pixels above the centre.
            const double y = Trunc((double)yc + (speedKnot - (double)n) * k);
            lines.Line(xs - 2, y, xs - 1, y);
        }
    }
    lines.Emit(out, WzCockpit2DDrawing::LINES, Opaque());
    for (int i = -10; i <= 10; ++i) {
        const int64_t n = (int64_t)speedKnot + i;
        if (n >= 0 && n % 10 == 0) {
            char text[32];
            snprintf(text, sizeof(text), "%-4d", (int)n);
            out.AddText((int)(xs - 45), (int)Trunc((double)yc + (speedKnot - (double)n) * k), text, Opaque());
        }
    }
}

// One dot every 10 feet, a label every 100 feet; no altitude below 0.
void WzHeadUpDisplay::DrawAltitude(WzCockpit2DDrawing &out, double altitudeFeet) const
{
    const int64_t xa = (wid * 4) / 5 + x0, yc = hei / 2 + y0;
    // From here on the unit is ten feet. At 1234 feet a is 123.4 and the scale runs from 113 to
    // 133, so the labels 1200 and 1300 fall at n = 120 and n = 130.
    const double k = (double)wid * 0.015625, a = altitudeFeet / 10.0;
    const int64_t first = (int64_t)a - 10;
    PointList lines;
    lines.Line(xa, yc, xa - 4, yc);
    for (int64_t n = first; n <= first + 20; ++n) {
        if (n >= 0) {
            const double y = Trunc((double)yc + k * (a - (double)n));
            lines.Line(xa + 2, y, xa + 1, y);
        }
    }
    lines.Emit(out, WzCockpit2DDrawing::LINES, Opaque());
    for (int64_t n = first; n <= first + 20; ++n) {
        if (n >= 0 && n % 10 == 0) {
            char text[32];
            snprintf(text, sizeof(text), "%-5d", (int)(n * 10));
            out.AddText((int)(xa + 11), (int)Trunc((double)yc + k * (a - (double)n)), text, Opaque());
        }
    }
}

// In 32-bit integers, as the scale's pixels; the labels count hundreds of feet a minute.
void WzHeadUpDisplay::DrawClimbRatio(WzCockpit2DDrawing &out, const double &feetPerMinute) const
{
    const int xv = (int)(x0 + (wid * 11) / 12), yv = (int)(y0 + hei / 6), c = (int)(hei / 4);
    out.AddText(xv, yv - 22, "VSI", Opaque());
    char text[32];
    snprintf(text, sizeof(text), "%+d", 15);
    out.AddText(xv + 18, yv, text, Opaque());
    out.AddText(xv + 18, yv + (3 * c) / 6, "0", Opaque());
    snprintf(text, sizeof(text), "%+d", -15);
    out.AddText(xv + 18, yv + (6 * c) / 6, text, Opaque());

    PointList lines;
    for (int k = 0; k <= 6; ++k) {
        const int y = yv + (k * c) / 6;
        lines.Line(xv + 6, y, xv + (k % 3 == 0 ? 14 : 11), y);
    }
    // The pointer starts at the bottom end, which is where rates below -1500 leave it.
    int o = c;
    if (feetPerMinute > 1500.0) {
        o = 0;
    } else if (feetPerMinute >= -1500.0) {
        // Maps +1500 to 0 and -1500 to c: with c = 180, a climb of 600 gives 900 * 180 / 3000 = 54
        // pixels below the top. The limits are tested first, so the conversion to int stays in
        // range.
        o = ((1500 - (int)feetPerMinute) * c) / 3000;
    }
    lines.Line(xv, yv + o, xv + 4, yv + o);
    lines.Emit(out, WzCockpit2DDrawing::LINES, Opaque());
}

void WzHeadUpDisplay::DrawBank(WzCockpit2DDrawing &out, const double &bank) const
{
    // Sine and cosine of -60, -45, -30, 0, 30, 45 and 60 degrees from straight up.
    static const double tick[7][2] = {{-0.866025, 0.5}, {-0.707107, 0.707107}, {-0.5, 0.866025}, {0.0, 1.0},
                                      {0.5, 0.866025},  {0.707107, 0.707107},  {0.866025, 0.5}};
    const int64_t cx = x0 + wid / 2, cy = y0 + hei / 6;
    const double r = (double)(hei / 3);
    PointList lines;
    for (const double *t : tick) {
        lines.Line((double)cx + Trunc(t[0] * (r + 9.0)), (double)cy - Trunc(t[1] * (r + 9.0)), (double)cx + Trunc(t[0] * (r + 14.0)),
                   (double)cy - Trunc(t[1] * (r + 14.0)));
    }
    // A bank of 60 degrees converted to radians comes back a hair below 60: it still hides the pointer.
    const double degrees = 180.0 * bank / M_PI;
    // The pointer ends at r + 8, just inside the ticks that start at r + 9. From 60 degrees on it
    // is left out, but the ticks remain.
    if (fabs(degrees) < 60.0 - 1e-9) {
        lines.Line((double)cx + Trunc(sin(bank) * r), (double)cy - Trunc(cos(bank) * r), (double)cx + Trunc(sin(bank) * (r + 8.0)),
                   (double)cy - Trunc(cos(bank) * (r + 8.0)));
    }
    lines.Emit(out, WzCockpit2DDrawing::LINES, Opaque());
}

namespace {

// The two digits of a heading label: tens of degrees, 36 for north. A tick beyond 360 or
// below -360 is brought round first, so it never shows a figure outside 01 to 36.
void HeadingLabel(char text[3], int64_t tick)
{
    int64_t deg = tick % 360;
    // The remainder keeps the sign of the tick, so -10 must be lifted to 350 and reads 35; 0
    // becomes 360 and reads 36.
    if (deg <= 0) {
        deg += 360;
    }
    const int64_t d = deg / 10;
    text[0] = (char)('0' + d / 10);
    text[1] = (char)('0' + d % 10);
    text[2] = 0;
}

// Whole degrees brought into 0 to 360 by adding or taking away 360: -360 becomes 0, 720 becomes 360.
int64_t BugReadout(int64_t n)
{
    int64_t r = n % 360;
    if (r < 0) {
        r += 360;
    } else if (r == 0 && n > 0) {
        r = 360;
    }
    return r;
}

}  // namespace

// The scale shows the compass heading -h at its centre, one tick a degree 12 degrees either
// way, and the heading bug at most 12 degrees off the centre with its own readout.
void WzHeadUpDisplay::DrawHeading(WzCockpit2DDrawing &out, const KxAtt3 &att, KXBOOL showBug, const double &bug, KXBOOL bugSelected) const
{
    const int64_t cx = x0 + wid / 2, yt = y0 + hei / 6;
    const double h = radianToDegree * att.h(), k = (double)wid * 0.015625;
    // At a compass heading of 87.5 the ticks run from 75 to 98, and with wid = 1280 the one for 90
    // stands 50 pixels right of the centre. Tick numbers may be negative or exceed 360; only the
    // labels are wrapped.
    const int64_t firstTick = (int64_t)(-h - 12.0), lastTick = (int64_t)(-h) + 11;
    PointList lines;
    lines.Line(cx, yt + 1, cx, yt + 8);
    for (int64_t i = firstTick; i <= lastTick; ++i) {
        const double x = (double)cx + Trunc(((double)i + h) * k);
        lines.Line(x, yt, x, yt - (i % 10 == 0 ? 8 : 2));
    }
    lines.Emit(out, WzCockpit2DDrawing::LINES, Opaque());

    int64_t bx = cx;
    if (showBug == KXTRUE) {
        double u = -radianToDegree * (bug - att.h());
        // Takes the short way round before the clamp. With the heading at 10 and the bug at 350
        // the difference of 340 becomes -20, so the bug rests at the left end and not the right.
        u = remainder(u, 360.0);
        u = u < -12.0 ? -12.0 : (u > 12.0 ? 12.0 : u);
        bx = cx + (int64_t)(u * k);
        PointList outline;
        if (bugSelected == KXTRUE) {
            // This point lies on the top edge between the two corners, so it starts the filled
            // polygon without changing its outline.
            outline.Add(bx, yt - 10);
        }
        outline.Add(bx - 12, yt - 10);
        outline.Add(bx - 12, yt);
        outline.Add(bx - 4, yt);
        outline.Add(bx, yt + 4);
        outline.Add(bx + 4, yt);
        outline.Add(bx + 12, yt);
        outline.Add(bx + 12, yt - 10);
        outline.Emit(out, bugSelected == KXTRUE ? WzCockpit2DDrawing::POLYGON : WzCockpit2DDrawing::LINE_LOOP, Opaque());
    }

    for (int64_t i = firstTick; i <= lastTick; ++i) {
        if (i % 10 == 0) {
            char text[3];
            HeadingLabel(text, i);
            out.AddText((int)(cx + (int64_t)(((double)i + h) * k) - 12), (int)(yt - 20), text, Opaque());
        }
    }
    if (showBug == KXTRUE) {
        char text[32];
        // The readout uses the bug's own value, not the clamped offset, so it stays right while
        // the bug is held at an end of the scale.
        snprintf(text, sizeof(text), "%03d", (int)BugReadout((int64_t)(-radianToDegree * bug)));
        out.AddText((int)(bx - 14), (int)(yt + 20), text, Opaque());
    }
}

// The pentagon V0 ... V4 from the tail corners past the pivot to the tip, in real pixels:
// d points along the needle (up the screen at angle 0), p across it.
void WzHeadUpDisplay::DrawNeedle(WzCockpit2DDrawing &out, int cx, int cy, int halfWidth, int length, const double &angle, int tailLength)
{
    const double dx = sin(angle), dy = -cos(angle), px = cos(angle), py = sin(angle);
    // The sides run straight up to two half widths short of the tip, then taper: a half width of 2
    // and a length of 98 put the shoulders at 94. The tail extends behind the pivot and is not
    // part of the length.
    const double w = halfWidth, tail = tailLength, side = length - 2.0 * halfWidth;
    PointList needle;
    needle.Add(cx + w * px - tail * dx, cy + w * py - tail * dy);
    needle.Add(cx - w * px - tail * dx, cy - w * py - tail * dy);
    needle.Add(cx - w * px + side * dx, cy - w * py + side * dy);
    needle.Add(cx + length * dx, cy + length * dy);
    needle.Add(cx + w * px + side * dx, cy + w * py + side * dy);
    // The grey fill goes out before the white outline because both use the same edge.
    needle.Emit(out, WzCockpit2DDrawing::POLYGON, KxColor(0.3, 0.3, 0.3));
    needle.Emit(out, WzCockpit2DDrawing::LINE_LOOP, KxWhite());
}
