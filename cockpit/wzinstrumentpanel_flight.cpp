// The six round flight instruments: airspeed, altimeter, attitude, heading, vertical speed
// and turn coordinator. Each is built with its rim at radius 1, dial angles clockwise from
// +y unless a gauge says otherwise; dials and labels on the face, needles and the attitude
// indicator's fixed symbol on the overlay.

#include <math.h>

#include <algorithm>

#include "base/kxstring.h"
#include "base/kxtolerance.h"
#include "cockpit/wzinstrumentpanel.h"
#include "cockpit/wznavigationgauge.h"

namespace {

// Turns flight readings into coloured lines, triangles and text for the panel. Each draw method
// adds its gauge's frame, gets a matrix from GaugeMatrix for the position and radius held in
// layout, and then works in unit dial coordinates. Speeds come in as metres per second, altitude
// as metres and angles as radians; each method converts them itself. The draw methods do not call
// one another, and what they share is the layout they read and the panel buffers they add to.
// Parts that turn use a rotated copy of the gauge matrix, so the unrotated one stays available for
// fixed parts.
const double flightDegree = M_PI / 180.0;

// Knots in single precision; a speed beyond what a float holds stays a double.
double Knots(double metresPerSecond)
{
    // The test is negated so that NaN, which fails every comparison, takes the double path along
    // with infinities and huge values. Below 1e30 the product with 3600 stays under 3.6e33, well
    // within a float. For example, 100 m/s becomes about 194.4 knots.
    if (!(fabs(metresPerSecond) < 1e30)) {
        return metresPerSecond * 3600.0 / 1852.0;
    }
    return (double)((float)metresPerSecond * 3600.0f / 1852.0f);
}

// The label step of an airspeed dial whose full scale is fullScale knots.
int SpeedLabelStep(double fullScale)
{
    // Every step is a multiple of 20, so each label lands on one of the marks drawn every 20
    // knots. A scale of 250 knots gets step 40 and the labels 0, 40 and so on up to 240.
    return fullScale < 200.0 ? 20 : fullScale < 300.0 ? 40 : fullScale < 400.0 ? 60 : fullScale < 500.0 ? 80 : 100;
}

// The airspeed dial marks every 20 knots from one knot of full scale up to this many; a
// larger scale has no marks, so no loop steps through an unbounded range.
const double maxMarkedFullScale = 10000.0;

// The speed arc's colour: white below the flap limit, green to normal operation, yellow to
// never exceed, red above.
class SpeedArcColour {
public:
    SpeedArcColour(double vfe, double vno, double vne) : vfe(vfe), vno(vno), vne(vne)
    {
        // The highest limit is tested first, so a limit at or below zero skips every colour
        // beneath it. With vfe 0 but vno and vne positive, the arc starts green and has no white
        // part.
        state = vne <= KxTolerance ? RED : vno <= KxTolerance ? YELLOW : vfe <= KxTolerance ? GREEN : WHITE;
    }
    void Pass(double fraction)  // the arc has reached this fraction of the full scale
    {
        // These are separate tests rather than an else chain, so one call can cross several
        // limits. With vfe 0.50 and vno 0.51, reaching 25/48 (about 0.521) from white goes through
        // green to yellow at once. The state never moves back, so fractions must be passed in
        // rising order.
        if (state == WHITE && fraction >= vfe) {
            state = GREEN;
        }
        if (state == GREEN && fraction >= vno) {
            state = YELLOW;
        }
        if (state == YELLOW && fraction >= vne) {
            state = RED;
        }
    }
    const KxColor &Colour(void) const { return state == WHITE ? KxWhite() : state == GREEN ? KxGreen() : state == YELLOW ? KxYellow() : KxRed(); }

private:
    enum { WHITE, GREEN, YELLOW, RED } state;
    double vfe, vno, vne;  // fractions of the full scale
};

void Polar(double xy[2], double r, double theta)  // counterclockwise from +x
{
    xy[0] = r * cos(theta);
    xy[1] = r * sin(theta);
}

// A ring sector between radii inner and outer over the dial angles a0 to a1 as two triangles.
void SectorTriangles(double near[6], double far[6], double inner, double outer, double a0, double a1)
{
    const double p[8] = {outer * sin(a0), outer * cos(a0), inner * sin(a0), inner * cos(a0),
                         inner * sin(a1), inner * cos(a1), outer * sin(a1), outer * cos(a1)};
    // The corners in p run outer a0, inner a0, inner a1, outer a1. Both triangles share the
    // diagonal from outer a0 to inner a1 and keep the same winding.
    const double n[6] = {p[0], p[1], p[2], p[3], p[4], p[5]}, f[6] = {p[4], p[5], p[6], p[7], p[0], p[1]};
    std::copy(n, n + 6, near);
    std::copy(f, f + 6, far);
}

}  // namespace

void WzInstrumentPanel::DrawSpeed3d(const double &airSpeed, const double &speedVfe, const double &speedVno, const double &speedVne, const double &speedRange,
                                    const double &mach, const double &speedArc)
{
    AddCircularInstrumentFrameVertexArray(layout.airspeed.pos, layout.airspeed.radius);
    const KxMatrix4x4 m = GaugeMatrix(layout.airspeed.pos, layout.airspeed.radius);
    const double v = Knots(airSpeed), vfe = Knots(speedVfe), vno = Knots(speedVno), vne = Knots(speedVne), vr = Knots(speedRange);
    const double w = 0.8 / 9.0, h = 0.8 / 7.0;
    // A full scale of zero makes every limit infinite, so there is no division by zero and the arc
    // stays white throughout.
    auto fraction = [vr](double s) { return vr != 0.0 ? s / vr : HUGE_VAL; };

    if (layout.speedMach == KXTRUE) {
        const double x0 = -3.2 * w, x1 = 3.2 * w, y0 = -2.2 * h, y1 = -0.8 * h;
        AddFaceLine(m, x0, y0, x1, y0, KxWhite());
        AddFaceLine(m, x1, y0, x1, y1, KxWhite());
        AddFaceLine(m, x1, y1, x0, y1, KxWhite());
        AddFaceLine(m, x0, y1, x0, y0, KxWhite());
        KxString text;
        text.Printf("M %3.1lf", mach);
        AddText(m, -3.0 * w, -2.0 * h, w, h, text.Txt(), KxWhite());
    }

    SpeedArcColour colour(fraction(vfe), fraction(vno), fraction(vne));
    // The arc is cut into 48 steps, and each sector takes the colour reached at its start because
    // Pass runs after the drawing. With vfe at 0.5, Pass(24/48) turns the state green and sector
    // 25 is the first green one. Step 1 draws nothing and only advances the colour, so the band
    // begins at 1/48 of the arc.
    for (int i = 1; i <= 48; ++i) {
        if (i >= 2) {
            double near[6], far[6];
            SectorTriangles(near, far, 0.95 * 0.95, 0.95, (double)(i - 1) * speedArc / 48.0, (double)i * speedArc / 48.0);
            AddFaceTriangle(m, near, colour.Colour());
            AddFaceTriangle(m, far, colour.Colour());
        }
        colour.Pass((double)i / 48.0);
    }

    // NaN fails this test as well, so the loops below run only over a finite range. They stop
    // short of the full scale itself: at 200 knots the marks end at 180 and the labels, at step
    // 40, end at 160. On an arc of a whole turn the last mark therefore does not fall on the zero
    // mark.
    if (1.0 <= vr && vr <= maxMarkedFullScale) {
        const int step = SpeedLabelStep(vr);
        for (int s = 0; s < vr; s += 20) {
            const double t = (double)s / vr * speedArc, inner = (s % step == 0) ? 0.72 : 0.8;
            AddFaceLine(m, 0.95 * sin(t), 0.95 * cos(t), inner * sin(t), inner * cos(t), KxWhite());
        }
        for (int s = 0; s < vr; s += step) {
            const double t = (double)s / vr * speedArc;
            KxString label;
            label.Printf("%d", s);
            AddText(m, 0.64 * sin(t) - w, 0.64 * cos(t), w, h, label.Txt(), KxWhite());
        }
    }
    if (vr > 0.0) {  // a full scale of zero (or below) has no needle position
        // The angle is not held on the scale, so a speed above the full scale carries the needle
        // past the end of the arc. With a scale of 200 knots and an arc of pi, 100 knots gives
        // pi/2, a quarter turn clockwise from the top.
        AddNeedle(m, 0.05, 0.7, v / vr * speedArc, 0.02);
    }
}

void WzInstrumentPanel::DrawAltitude3d(const double &altitude)
{
    AddCircularInstrumentFrameVertexArray(layout.altitude.pos, layout.altitude.radius);
    const KxMatrix4x4 m = GaugeMatrix(layout.altitude.pos, layout.altitude.radius);
    const double feet = altitude * 3.2808399;
    // Fifty ticks 7.2 degrees apart fill the circle, each worth 20 ft to the fastest needle. Every
    // fifth one is longer and carries a digit, 0 to 9, spaced 36 degrees apart.
    for (int k = 0; k < 50; ++k) {
        const double t = (double)k * 7.2 * flightDegree, inner = (k % 5 == 0) ? 0.8 : 0.88;
        AddFaceLine(m, sin(t), cos(t), inner * sin(t), inner * cos(t), KxWhite());
        if (k % 5 == 0) {
            KxString label;
            label.Printf("%d", k / 5);
            AddText(m, 0.64 * sin(t) - 0.05, 0.64 * cos(t) - 0.2 / 3.0, 0.1, 0.4 / 3.0, label.Txt(), KxWhite());
        }
    }
    // The three needles turn once per 1000, 10,000 and 100,000 ft. At 3500 ft they stand at 180,
    // 126 and 12.6 degrees. fmod keeps the sign of its first argument, so a negative altitude
    // turns them counterclockwise from the top: -100 ft puts the first at -36 degrees.
    AddNeedle(m, 0.05, 0.8, fmod(feet, 1000.0) / 1000.0 * 2.0 * M_PI, 0.05);
    AddNeedle(m, 0.05, 0.6, fmod(feet / 1000.0, 10.0) / 10.0 * 2.0 * M_PI, 0.05);
    AddNeedle(m, 0.05, 0.4, fmod(feet / 10000.0, 10.0) / 10.0 * 2.0 * M_PI, 0.05);
}

// The ball, ladder, ring and bank marks turn with the bank; the horizon stands 0.8 g above
// the centre, g = -pitch / 40 degrees. The aircraft symbol stays level on the overlay.
void WzInstrumentPanel::DrawAttitude3d(const double &pitch, const double &bank)
{
    AddCircularInstrumentFrameVertexArray(layout.attitude.pos, layout.attitude.radius);
    const KxMatrix4x4 m = GaugeMatrix(layout.attitude.pos, layout.attitude.radius);
    KxMatrix4x4 r = m;
    r.RotateXY(-bank);
    const KxColor sky(0.0, 0.83, 0.83), ground(0.51, 0.2, 0.2), lowerRing(0.43, 0.12, 0.12), symbol(0.71, 0.31, 0.31);

    // The factor is 180 / (40 pi), which turns radians into fortieths of a degree count with the
    // sign reversed. A pitch of 20 degrees gives g = -0.5, so the horizon drops to -0.4 and more
    // sky shows.
    const double g = pitch * -1.432394487827058;
    // Fills part of the ball with 64 triangles from the apex (ax, ay) to chords of the circle of
    // radius 0.8. With the apex on the horizon's midpoint, the first and last edges lie along the
    // horizon, so sky and ground meet in a straight line.
    auto fan = [&](double ax, double ay, double from, double to, const KxColor &color) {
        for (int j = 1; j <= 64; ++j) {
            double tri[6] = {ax, ay};
            Polar(tri + 2, 0.8, from + (to - from) * (double)(j - 1) / 64.0);
            Polar(tri + 4, 0.8, from + (to - from) * (double)j / 64.0);
            AddFaceTriangle(r, tri, color);
        }
    };
    // At about 40 degrees of pitch the horizon leaves the ball, which is then filled with one
    // colour. The limit also keeps asin within its domain. Nose down makes g positive and shows
    // ground.
    if (fabs(g) >= 0.99999) {
        fan(0.0, 0.0, 0.0, 2.0 * M_PI, g > 0.0 ? ground : sky);
    } else {
        const double phi = asin(g);
        fan(0.0, 0.8 * g, phi, M_PI - phi, sky);
        fan(0.0, 0.8 * g, M_PI - phi, phi + 2.0 * M_PI, ground);
    }

    for (int o = -40; o <= 40; o += 5) {
        // c is the rung's height as a fraction of the ball's radius, on the same scale as g, so
        // the zero rung lies on the horizon. At 20 degrees of pitch the 20 degree rung crosses the
        // centre.
        const double c = ((double)o * flightDegree - pitch) / (40.0 * flightDegree);
        if (-0.99999 <= c && c <= 0.99999) {
            // The half length is cut to the chord at that height so that no rung sticks out of the
            // ball. At c = 0.99 the chord allows about 0.14, which is less than the 0.2 of a short
            // rung.
            const double length = std::min(o == 0 ? 0.6 : (o % 10 == 0 ? 0.3 : 0.2), sqrt(1.0 - c * c));
            AddFaceLine(r, -0.8 * length, 0.8 * c, 0.8 * length, 0.8 * c, KxWhite());
        }
    }

    for (int j = 1; j <= 64; ++j) {
        double p[4][2];
        Polar(p[0], 0.98, (double)(j - 1) * M_PI / 64.0);
        Polar(p[1], 0.8, (double)(j - 1) * M_PI / 64.0);
        Polar(p[2], 0.8, (double)j * M_PI / 64.0);
        Polar(p[3], 0.98, (double)j * M_PI / 64.0);
        // Only the upper half of the ring is computed; flip mirrors it in the x axis to give the
        // lower half its own colour.
        for (double flip : {1.0, -1.0}) {
            const double near[6] = {p[0][0], flip * p[0][1], p[1][0], flip * p[1][1], p[2][0], flip * p[2][1]};
            const double far[6] = {p[2][0], flip * p[2][1], p[3][0], flip * p[3][1], p[0][0], flip * p[0][1]};
            const KxColor &color = flip > 0.0 ? KxCyan() : lowerRing;
            AddFaceTriangle(r, near, color);
            AddFaceTriangle(r, far, color);
        }
    }

    for (int a : {0, 30, 60, 120, 150, 180}) {
        // (wx, wy) is perpendicular to the bar's direction and 0.02 long, so each bar is 0.04
        // wide. The angles here run from +x, so 60 and 120 mark 30 degrees of bank on either side
        // of the top.
        const double px = cos(a * flightDegree), py = sin(a * flightDegree), wx = -0.02 * py, wy = 0.02 * px;
        const double bar0[6] = {0.8 * px + wx, 0.8 * py + wy, 0.98 * px + wx, 0.98 * py + wy, 0.98 * px - wx, 0.98 * py - wy};
        const double bar1[6] = {0.98 * px - wx, 0.98 * py - wy, 0.8 * px - wx, 0.8 * py - wy, 0.8 * px + wx, 0.8 * py + wy};
        AddFaceTriangle(r, bar0, KxWhite());
        AddFaceTriangle(r, bar1, KxWhite());
    }
    const double zeroIndex[6] = {0.09, 0.98, -0.09, 0.98, 0.0, 0.8};
    AddFaceTriangle(r, zeroIndex, KxWhite());
    for (int a : {10, 20, 45, -10, -20, -45}) {
        const double t = (90.0 + a) * flightDegree;
        AddFaceLine(r, 0.8 * cos(t), 0.8 * sin(t), 0.92 * cos(t), 0.92 * sin(t), KxWhite());
    }

    // Drawn with the unrotated matrix, its tip at (0, 0.8) touches the tip of zeroIndex when the
    // bank is zero; the turning marks then show the bank against it.
    const double pointer[6] = {0.09, 0.6, -0.09, 0.6, 0.0, 0.8};
    AddOverlayTriangle(m, pointer, symbol);
    // The wing bar: point pairs (upper, lower) from the left wing tip round the half ring to the right tip.
    static const double leftHalf[6][4] = {{-0.6, 0.02, -0.6, -0.02},
                                          {-0.2, 0.02, -0.23204, -0.02},
                                          {-0.18478, -0.05654, -0.22173, -0.07184},
                                          {-0.14142, -0.12142, -0.16971, -0.14971},
                                          {-0.07654, -0.16478, -0.09184, -0.20173},
                                          {0.0, -0.18, 0.0, -0.22}};
    double pair[11][4];
    // Points 6 to 10 are points 4 to 0 with x negated, so only the left half and the centre are
    // stored. Changing leftHalf keeps the symbol symmetrical.
    for (int i = 0; i < 11; ++i) {
        const double *p = leftHalf[i <= 5 ? i : 10 - i];
        const double sign = i <= 5 ? 1.0 : -1.0;
        const double q[4] = {sign * p[0], p[1], sign * p[2], p[3]};
        std::copy(q, q + 4, pair[i]);
    }
    for (int i = 1; i < 11; ++i) {
        const double *a = pair[i - 1], *b = pair[i];
        const double t0[6] = {a[0], a[1], a[2], a[3], b[2], b[3]}, t1[6] = {b[2], b[3], b[0], b[1], a[0], a[1]};
        AddOverlayTriangle(m, t0, symbol);
        AddOverlayTriangle(m, t1, symbol);
    }
    double dot[8][2];
    for (int k = 0; k < 8; ++k) {
        Polar(dot[k], 0.035, (double)k * M_PI / 4.0);
    }
    // The octagon is a fan of six triangles from corner 0; k starts at 2 because each triangle
    // also needs corner k - 1.
    for (int k = 2; k < 8; ++k) {
        const double tri[6] = {dot[0][0], dot[0][1], dot[k - 1][0], dot[k - 1][1], dot[k][0], dot[k][1]};
        AddOverlayTriangle(m, tri, symbol);
    }
}

void WzInstrumentPanel::DrawHeading3d(const double &heading, KXBOOL showHeadingBug, const double &headingBug, KXBOOL headingBugSelected)
{
    AddCircularInstrumentFrameVertexArray(layout.heading.pos, layout.heading.radius);
    const KxMatrix4x4 m = GaugeMatrix(layout.heading.pos, layout.heading.radius);
    for (int k = 0; k < 8; ++k) {
        const double t = (double)k * 45.0 * flightDegree;
        AddFaceLine(m, 0.95 * sin(t), 0.95 * cos(t), sin(t), cos(t), KxWhite());
    }
    const double lubber[6] = {0.0, 0.88, -0.05, 1.0, 0.05, 1.0}, pointer[6] = {-0.02, 0.5, 0.02, 0.5, 0.0, 0.8};
    AddFaceTriangle(m, lubber, KxWhite());
    AddFaceTriangle(m, pointer, KxWhite());

    // The aircraft seen from above: nose, fuselage in four strips, wings and tail planes.
    static const double nose[2] = {0.0, 0.46563};
    static const double fuselage[5][2] = {{0.05705, 0.3368}, {0.09386, 0.14907}, {0.08282, -0.05705}, {0.08282, -0.17116}, {0.06073, -0.27054}};
    // The inner corners repeat fuselage rows: the wing uses rows 1 and 2, the tail rows 3 and 4.
    // Move both together, or a gap or overlap appears at the join.
    static const double wing[4][2] = {{0.09386, 0.14907}, {0.34784, 0.01656}, {0.34784, -0.0865}, {0.08282, -0.05705}};
    static const double tail[4][2] = {{0.08282, -0.17116}, {0.18956, -0.2411}, {0.18956, -0.32576}, {0.06073, -0.27054}};
    const double noseTri[6] = {nose[0], nose[1], fuselage[0][0], fuselage[0][1], -fuselage[0][0], fuselage[0][1]};
    AddFaceTriangle(m, noseTri, KxWhite());
    for (int i = 1; i < 5; ++i) {
        const double *a = fuselage[i - 1], *b = fuselage[i];
        const double t0[6] = {-a[0], a[1], a[0], a[1], b[0], b[1]}, t1[6] = {b[0], b[1], -b[0], b[1], -a[0], a[1]};
        AddFaceTriangle(m, t0, KxWhite());
        AddFaceTriangle(m, t1, KxWhite());
    }
    for (const auto *quad : {wing, tail}) {
        for (double sign : {1.0, -1.0}) {
            const double t0[6] = {sign * quad[0][0], quad[0][1], sign * quad[1][0], quad[1][1], sign * quad[2][0], quad[2][1]};
            const double t1[6] = {sign * quad[2][0], quad[2][1], sign * quad[3][0], quad[3][1], sign * quad[0][0], quad[0][1]};
            AddFaceTriangle(m, t0, KxWhite());
            AddFaceTriangle(m, t1, KxWhite());
        }
    }

    if (headingBugSelected == KXTRUE) {
        for (int k = 1; k <= 12; ++k) {
            const double a0 = (double)(k - 1) * M_PI / 6.0, a1 = (double)k * M_PI / 6.0;
            AddFaceLine(m, -0.9 + 0.1 * cos(a0), -0.9 + 0.1 * sin(a0), -0.9 + 0.1 * cos(a1), -0.9 + 0.1 * sin(a1), KxWhite());
        }
    }
    // Only the direction card and the heading bug use this rotated copy. The marks, the lubber
    // triangle and the aircraft use m and stay still while the card turns beneath them.
    KxMatrix4x4 card = m;
    card.RotateXY(heading);
    WzNavigationGauge::AddDirectionVertexArray(face.lineVtxBuf, face.lineColBuf, face.triVtxBuf, face.triColBuf, KxWhite(), card);
    if (showHeadingBug == KXTRUE) {
        WzNavigationGauge::AddHeadingBugVertexArray(face.lineVtxBuf, face.lineColBuf, face.triVtxBuf, face.triColBuf, -headingBug, headingBugSelected,
                                                    KxWhite(), card);
    }
}

// Zero at the left, climb above, descent mirrored below, 2000 ft/min at the right.
void WzInstrumentPanel::DrawVSI3d(const double &verticalSpeed)
{
    AddCircularInstrumentFrameVertexArray(layout.vsi.pos, layout.vsi.radius);
    const KxMatrix4x4 m = GaugeMatrix(layout.vsi.pos, layout.vsi.radius);
    // A rate of 2000 spans half a turn, so 1000 lies at the top for climb and at the bottom for
    // descent. Each call draws both sides.
    auto tick = [&](int rate, double inner) {
        const double t = (double)rate * M_PI / 2000.0;
        for (double side : {1.0, -1.0}) {
            AddFaceLine(m, -cos(t), side * sin(t), -inner * cos(t), side * inner * sin(t), KxWhite());
        }
    };
    for (int rate = 0; rate <= 900; rate += 100) {
        tick(rate, 0.9);
    }
    for (int rate : {0, 500, 1000, 1500, 1900}) {
        tick(rate, 0.8);
    }
    const double labelRadius = 0.8 * 8.0 / 9.0;
    for (int rate = 0; rate <= 2000; rate += 500) {
        const double t = (double)rate * M_PI / 2000.0;
        KxString label;
        label.Printf("%d", rate / 100);
        AddText(m, -labelRadius * cos(t) - 0.1125, labelRadius * sin(t) - 0.15 / 2.0, 0.1125, 0.15, label.Txt(), KxWhite());
        // The 0 and 20 labels sit on the horizontal axis, where the climb and descent scales meet,
        // so they are written once.
        if (0 < rate && rate < 2000) {
            AddText(m, -labelRadius * cos(t) - 0.1125, -labelRadius * sin(t) - 0.15 / 2.0, 0.1125, 0.15, label.Txt(), KxWhite());
        }
    }
    // Stopping at 1900 keeps the needle 9 degrees short of the right-hand end, so a strong climb
    // and a strong descent remain distinct: 81 and -261 degrees clockwise from the top. Zero gives
    // -90, pointing left. 10 m/s is about 1969 ft/min and is held at 1900.
    const double feetPerMinute = std::clamp(verticalSpeed * 60.0 / 0.3048, -1900.0, 1900.0);
    AddNeedle(m, 0.05, 0.64, feetPerMinute * M_PI / 2000.0 - M_PI / 2.0, 0.05);
}

// The inclinometer's arc is centred 0.6 above the gauge's centre, its angle 0 straight below.
void WzInstrumentPanel::DrawTurnCoordinator3d(const double &sideSlip, const double &turnRate)
{
    AddCircularInstrumentFrameVertexArray(layout.turnCoordinator.pos, layout.turnCoordinator.radius);
    const KxMatrix4x4 m = GaugeMatrix(layout.turnCoordinator.pos, layout.turnCoordinator.radius);
    auto arc = [](double xy[2], double rho, double theta) {
        xy[0] = rho * sin(theta);
        xy[1] = 0.6 - rho * cos(theta);
    };
    for (int k = -3; k < 3; ++k) {
        double p[4][2];
        arc(p[0], 1.1, k * 10.0 * flightDegree);
        arc(p[1], 0.9, k * 10.0 * flightDegree);
        arc(p[2], 0.9, (k + 1) * 10.0 * flightDegree);
        arc(p[3], 1.1, (k + 1) * 10.0 * flightDegree);
        const double t0[6] = {p[0][0], p[0][1], p[1][0], p[1][1], p[2][0], p[2][1]}, t1[6] = {p[2][0], p[2][1], p[3][0], p[3][1], p[0][0], p[0][1]};
        AddFaceTriangle(m, t0, KxWhite());
        AddFaceTriangle(m, t1, KxWhite());
    }
    const double c20 = cos(20.0 * flightDegree), s20 = sin(20.0 * flightDegree);
    AddFaceLine(m, -0.8, 0.0, -1.0, 0.0, KxWhite());
    AddFaceLine(m, 0.8, 0.0, 1.0, 0.0, KxWhite());
    AddFaceLine(m, -0.8 * c20, -0.8 * s20, -c20, -s20, KxWhite());
    AddFaceLine(m, 0.8 * c20, -0.8 * s20, c20, -s20, KxWhite());

    // The ball moves five times the sideslip and reaches its stop at 4 degrees. Its radius of 0.1
    // fills the tube between 0.9 and 1.1, and at 20 degrees it still lies inside the tube's 30
    // degree end.
    const double theta = std::clamp(5.0 * sideSlip, -20.0 * flightDegree, 20.0 * flightDegree);
    double ball[8][2];
    for (int k = 0; k < 8; ++k) {
        ball[k][0] = sin(theta) + 0.1 * cos(k * M_PI / 4.0);
        ball[k][1] = 0.6 - cos(theta) + 0.1 * sin(k * M_PI / 4.0);
    }
    for (int k = 2; k < 8; ++k) {
        const double tri[6] = {ball[0][0], ball[0][1], ball[k - 1][0], ball[k - 1][1], ball[k][0], ball[k][1]};
        AddFaceTriangle(m, tri, KxBlack());
    }

    static const double outline[24][2] = {{-0.7, -0.01},        {-0.7, 0.01},         {-0.11769, 0.02341},  {-0.09978, 0.06667}, {-0.06667, 0.09978},
                                          {-0.02341, 0.11769},  {-0.01, 0.3},         {0.01, 0.3},          {0.02341, 0.11769},  {0.06667, 0.09978},
                                          {0.09978, 0.06667},   {0.11769, 0.02341},   {0.7, 0.01},          {0.7, -0.01},        {0.11769, -0.02341},
                                          {0.11087, -0.04592},  {0.08485, -0.08485},  {0.04592, -0.11087},  {0.0, -0.12},        {-0.04592, -0.11087},
                                          {-0.08485, -0.08485}, {-0.11087, -0.04592}, {-0.11769, -0.02341}, {-0.7, -0.01}};
    KxMatrix4x4 banked = m;
    // A turn of 3 degrees per second banks the aircraft by 20 degrees, which points its lower wing
    // at the mark drawn 20 degrees below level. The limit of 60 degrees is reached at 9 degrees
    // per second.
    banked.RotateXY(std::clamp(-(20.0 / 3.0) * turnRate, -60.0 * flightDegree, 60.0 * flightDegree));
    // The outline ends on its first point, so the 23 triangles from the centre close the shape
    // without a separate last one.
    for (int i = 1; i < 24; ++i) {
        const double tri[6] = {0.0, 0.0, outline[i - 1][0], outline[i - 1][1], outline[i][0], outline[i][1]};
        AddFaceTriangle(banked, tri, KxWhite());
    }
}
