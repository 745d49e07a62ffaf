// The vector head-up display's object, its appending helpers and its flight, navigation and
// text symbols.

#include "cockpit/wzhud2.h"

#include <math.h>
#include <stdio.h>

#include <algorithm>

#include "base/kxcolorcontrast.h"
#include "cockpit/wznavigationgauge.h"
#include "cockpit/wzwirefont_makebuf.h"

namespace {

const double hud2Degree = M_PI / 180.0;

// The navigation gauges' frame: the builders' unit rim at (x, y) in the HUD plane.
KxMatrix4x4 GaugeMatrix(double x, double y, double z, double radius)
{
    // The scale is applied to a point before the translation, so the rim point (1, 0) lands on (x
    // + radius, y). Depth is left unscaled.
    KxMatrix4x4 m;
    m.Translate(x, y, z);
    m.Scale(radius, radius, 1.0);
    return m;
}

// Turn symbol: a wing bar, the upper half of a ring of radius 0.12, the fin, the other wing
// bar and the lower half of the ring, ending on its first point.
const double hud2TurnSymbol[24][2] = {{-0.7, -0.01},
                                      {-0.7, 0.01},
                                      {-0.117694, 0.023411},
                                      {-0.099776, 0.066668},
                                      {-0.066668, 0.099776},
                                      {-0.023411, 0.117694},
                                      {-0.01, 0.3},
                                      {0.01, 0.3},
                                      {0.023411, 0.117694},
                                      {0.066668, 0.099776},
                                      {0.099776, 0.066668},
                                      {0.117694, 0.023411},
                                      {0.7, 0.01},
                                      {0.7, -0.01},
                                      {0.117694, -0.023411},
                                      {0.110866, -0.045922},
                                      {0.084853, -0.084853},
                                      {0.045922, -0.110866},
                                      {0.0, -0.12},
                                      {-0.045922, -0.110866},
                                      {-0.084853, -0.084853},
                                      {-0.110866, -0.045922},
                                      {-0.117694, -0.023411},
                                      {-0.7, -0.01}};

}  // namespace

WzHud2::WzHud2()
{
    hudColor.SetIntRGBA(100, 255, 100, 255);
    TakeSpecificResource();
}

WzHud2::~WzHud2()
{
    ReleaseSpecificResource();
}

void WzHud2::SetColor(const KxColor &col)
{
    hudColor = col;
}

// All six are emptied together: clearing vertices without their colours, or the reverse, would
// pair later vertices with the wrong colours.
void WzHud2::CleanUpBuffers(void)
{
    pointVtxBuf.Alloc(0, KXTRUE);
    pointColBuf.Alloc(0, KXTRUE);
    lineVtxBuf.Alloc(0, KXTRUE);
    lineColBuf.Alloc(0, KXTRUE);
    triVtxBuf.Alloc(0, KXTRUE);
    triColBuf.Alloc(0, KXTRUE);
}

void WzHud2::AddPoint(double x, double y, const KxColor &col)
{
    // The colour is stored with the vertex, so a later SetColor does not change what has already
    // been appended.
    pointVtxBuf.Add((float)x, (float)y, hudDistance);
    pointColBuf.Add(col);
}

void WzHud2::AddLine(double x0, double y0, double x1, double y1, const KxColor &col)
{
    lineVtxBuf.Add((float)x0, (float)y0, hudDistance);
    lineVtxBuf.Add((float)x1, (float)y1, hudDistance);
    // Colours are kept per vertex, not per segment, so each line needs its colour twice.
    lineColBuf.Add(col);
    lineColBuf.Add(col);
}

// Keeps the depth of the given points; the pitch ladder needs this because its bars leave the HUD
// plane.
void WzHud2::AddLine(const KxVec3 &p0, const KxVec3 &p1, const KxColor &col)
{
    lineVtxBuf.Add(p0);
    lineVtxBuf.Add(p1);
    lineColBuf.Add(col);
    lineColBuf.Add(col);
}

void WzHud2::AddTriangle(double x0, double y0, double x1, double y1, double x2, double y2, const KxColor &col)
{
    triVtxBuf.Add((float)x0, (float)y0, hudDistance);
    triVtxBuf.Add((float)x1, (float)y1, hudDistance);
    triVtxBuf.Add((float)x2, (float)y2, hudDistance);
    for (int i = 0; i < 3; ++i) {
        triColBuf.Add(col);
    }
}

// The backing holds the lines with a margin of a tenth of a line, from the lowest line's
// descenders to the top of the highest; the lines go up from (x, y), one pitch each.
void WzHud2::AddText(double x, double y, double charWidth, double charHeight, const char *text, const KxColor &col)
{
    // Measures the text for the backing: "AB\nCDE" gives two lines and a longest of 3. Each break
    // character counts by itself, so "\r\n" adds two lines. The text must not be null.
    int nLine = 1, longest = 0, length = 0;
    for (const char *c = text; *c != 0; ++c) {
        const bool lineBreak = (*c == '\n' || *c == '\r' || *c == 7);
        length = (lineBreak ? 0 : length + 1);
        nLine += (lineBreak ? 1 : 0);
        longest = std::max(longest, length);
    }
    // An empty text, or one made of breaks alone, gets no box. For "AB\nCDE" at (0, 0) with
    // characters 0.1 by 0.2 the margin is 0.02, and the box runs from (-0.02, -0.07) to (0.32,
    // 0.42).
    if (longest > 0) {
        const double margin = 0.1 * charHeight, x0 = x - margin, y0 = y - 0.25 * charHeight - margin;
        const double x1 = x + longest * charWidth + margin, y1 = y + nLine * charHeight + margin;
        const KxColor backing = KxReadableBacking(col);
        // The box goes in before the font's own output, so any triangles the font adds come later
        // in the buffer; the strokes are lines, which are drawn after all triangles.
        AddTriangle(x0, y0, x1, y0, x1, y1, backing);
        AddTriangle(x0, y0, x1, y1, x0, y1, backing);
    }
    WzAddWireFontVertexBuffer(lineVtxBuf, lineColBuf, triVtxBuf, triColBuf, (float)x, (float)y, hudDistance, text, col, (float)charWidth, (float)charHeight);
}

// The frame carries position, size and tilt together. No backing is added here, so these strokes
// stand directly on the picture behind.
void WzHud2::AddText(const KxMatrix4x4 &frame, const char *text, const KxColor &col)
{
    WzAddWireFontVertexBuffer(lineVtxBuf, lineColBuf, triVtxBuf, triColBuf, frame, text, col);
}

void WzHud2::AddTrimmedLine(double x0, double y0, double x1, double y1, KXSIDE side, const KxConstArrayMask<KxVec2> &polygon, const KxRectTemplate<KxVec2> &bbx)
{
    // Both ends get the HUD plane's depth, so the trimming polygon needs only x and y.
    WzAddWireFontVertexBufferLineTrim(lineVtxBuf, lineColBuf, (float)x0, (float)y0, hudDistance, (float)x1, (float)y1, hudDistance, hudColor, side, polygon,
                                      bbx);
}

void WzHud2::AddTrimmedText(double x, double y, double charWidth, double charHeight, const char *text, KXSIDE side, const KxConstArrayMask<KxVec2> &polygon,
                            const KxRectTemplate<KxVec2> &bbx)
{
    // Like the matrix form it has no backing box, which would not be cut by the polygon along with
    // the text.
    WzAddWireFontVertexBuffer(lineVtxBuf, lineColBuf, triVtxBuf, triColBuf, (float)x, (float)y, hudDistance, text, hudColor, (float)charWidth,
                              (float)charHeight, side, polygon, bbx);
}

// The ladder matrix M lowers a bar at pitch angle theta to theta - pitch above the boresight,
// turns it clockwise by the bank as the pilot sees it and moves it to the sphere's centre.
// Bars are drawn within 15 degrees of the airplane's own pitch (truncated to whole degrees).
void WzHud2::DrawAttitude(const double &ladderRadius, const double &barHalfWidth, const double &charWidth, const double &charHeight, const KxVec3 &,
                          const KxAtt3 &airAtt, const KxAtt3 &indicatedAtt, const KxVec3 &, const KxAtt3 &)
{
    const double R = ladderRadius, B = barHalfWidth, cw = charWidth, ch = charHeight;
    KxMatrix4x4 ladder;
    // Calls written later act on a point earlier: it is pitched first, then banked, then moved.
    // Swapping the two rotations would make the bars slide along the airplane's vertical instead
    // of the banked one. With both distances at 1.2 the shift is zero.
    ladder.Translate(0.0, 0.0, hudDistance - eyeDistance);
    ladder.RotateXY(-indicatedAtt.b());
    ladder.RotateZY(-indicatedAtt.p());

    // The range of bars follows airAtt while their placing follows indicatedAtt. A pitch of 7.9
    // degrees is cut to 7, which admits -8 to 22 and so draws the bars from -5 to 20.
    const int pd = (int)(airAtt.p() / hud2Degree);
    for (int deg = -90; deg <= 90; deg += 5) {
        if (deg < pd - 15 || pd + 15 < deg) {
            continue;
        }
        const double theta = deg * hud2Degree, s = sin(theta), c = cos(theta);
        // With B = 0.3 the horizon bar reaches 0.45 to each side, the tens 0.3 and the fives 0.2.
        const double W = deg == 0 ? 1.5 * B : (deg % 10 == 0 ? B : B / 1.5);
        auto barPoint = [&](double x) {
            KxVec3 p;
            // Only the bar's middle lies on the sphere of radius R; x moves straight sideways, so
            // each bar stays a straight line.
            ladder.Mul(p, KxVec3(x, R * s, R * c), 1.0);
            return p;
        };
        if (deg >= 0) {
            AddLine(barPoint(-W), barPoint(W), hudColor);
        } else {
            for (int i = 0; i < 10; ++i) {
                // Bars below the horizon are dashed. Ten dashes start 0.22 W apart and each fills
                // a quarter of that step; the last runs from 0.98 W to 1.035 W, just past the
                // bar's end.
                const double x0 = -W + 0.22 * W * i;
                AddLine(barPoint(x0), barPoint(x0 + 0.055 * W), hudColor);
            }
        }
        if (deg % 10 == 0) {
            char label[16];
            // The width of 3 gives every label from -90 to 90 the same three cells, on which the
            // left label's offset below relies.
            snprintf(label, sizeof(label), "%3d", deg);
            // The left label starts 3.5 characters before the bar and is 3 long, which leaves half
            // a character of space.
            for (const double xStart : {W, -W - 3.5 * cw}) {
                // Written row by row. The columns are the character's width along x, its height
                // along the sphere's upward tangent (0, c, -s), the outward direction (0, s, c),
                // and the origin. The origin is the bar's point moved down that tangent by half a
                // character, so the label is centred on its bar and faces the sphere's centre.
                const double frame[16] = {cw,  0.0, 0.0, xStart, 0.0, ch * c, s, R * s - 0.5 * ch * c, 0.0, -ch * s, c, R * c + 0.5 * ch * s,
                                          0.0, 0.0, 0.0, 1.0};
                KxMatrix4x4 labelMatrix;
                // With the ladder on the left, a label gets the same pitch, bank and shift as its
                // bar.
                KxMulMatrix(labelMatrix, ladder, KxMatrix4x4(frame));
                AddText(labelMatrix, label, hudColor);
            }
        }
    }
}

// A point of the bank scale at angle a from straight up (positive to the left), radius r.
void WzHud2::DrawBank(const double &bank)
{
    auto at = [](double a, double r) { return KxVec2(-r * sin(a), r * cos(a)); };
    for (int k = -12; k < 12; ++k) {
        // Twenty-four chords of 5 degrees form the arc from -60 to 60 degrees, all shifted by the
        // bank.
        const KxVec2 p0 = at(k * 5 * hud2Degree - bank, 0.52), p1 = at((k + 1) * 5 * hud2Degree - bank, 0.52);
        AddLine(p0.x, p0.y, p1.x, p1.y, hudColor);
    }
    static const struct {
        double angle;  // degrees
        double outer;  // radius of the outer end
    } marks[] = {{45, 0.55}, {20, 0.55}, {10, 0.55}, {-45, 0.55}, {-20, 0.55}, {-10, 0.55}, {60, 0.58}, {30, 0.58}, {0, 0.58}, {-60, 0.58}, {-30, 0.58}};
    for (const auto &mark : marks) {
        // At a bank of 20 degrees the mark for 20 comes to angle 0, straight up and over the
        // pointer. Arc and marks must subtract the same bank to stay together.
        const double a = mark.angle * hud2Degree - bank;
        const KxVec2 p0 = at(a, 0.52), p1 = at(a, mark.outer);
        AddLine(p0.x, p0.y, p1.x, p1.y, hudColor);
    }
    // The pointer does not use the bank; its tip touches the arc's radius of 0.52 from inside.
    AddTriangle(0.0, 0.52, -0.03, 0.47, 0.03, 0.47, hudColor);
}

void WzHud2::DrawCrossHair(const double &armX, const double &armY, const double &gap)
{
    // Each arm stops at the gap, which leaves the boresight itself clear; gap is meant to be
    // smaller than both arms.
    AddLine(-armX, 0.0, -gap, 0.0, hudColor);
    AddLine(armX, 0.0, gap, 0.0, hudColor);
    AddLine(0.0, -armY, 0.0, -gap, hudColor);
    AddLine(0.0, armY, 0.0, gap, hudColor);
}

// The tube is an arc below its centre (x, y + 0.6 size); the ball rides its middle line, 5
// times the side-slip off centre up to 20 degrees; the turn symbol turns 20 degrees for 3
// degrees a second, up to 60.
void WzHud2::DrawTurnAndSlipIndicator(double x, double y, double size, double sideSlip, double turnRate)
{
    const double s = size, cx = x, cy = y + 0.6 * s;
    // Angle 0 is the lowest point of the arc and positive angles go to the right. The middle line,
    // r = s, has its bottom at y - 0.4 s.
    auto tube = [&](double alpha, double r) { return KxVec2(cx + r * sin(alpha), cy - r * cos(alpha)); };
    auto tubeLine = [&](const KxVec2 &a, const KxVec2 &b) { AddLine(a.x, a.y, b.x, b.y, hudColor); };
    // The outline is one closed path: the inner edge from left to right, the right cap, the outer
    // edge back, then the left cap.
    for (int a = -30; a < 30; a += 10) {
        tubeLine(tube(a * hud2Degree, 0.9 * s), tube((a + 10) * hud2Degree, 0.9 * s));
    }
    tubeLine(tube(30 * hud2Degree, 0.9 * s), tube(30 * hud2Degree, 1.1 * s));
    for (int a = 30; a > -30; a -= 10) {
        tubeLine(tube(a * hud2Degree, 1.1 * s), tube((a - 10) * hud2Degree, 1.1 * s));
    }
    tubeLine(tube(-30 * hud2Degree, 1.1 * s), tube(-30 * hud2Degree, 0.9 * s));

    // Reference marks for the wing tips: one pair level, the other 20 degrees down, where a wing
    // points at 3 degrees a second. They start at 0.8 s, clear of the wings, which reach 0.56 s.
    const double c20 = cos(20 * hud2Degree), s20 = sin(20 * hud2Degree);
    AddLine(x - 0.8 * s, y, x - s, y, hudColor);
    AddLine(x + 0.8 * s, y, x + s, y, hudColor);
    AddLine(x - 0.8 * s * c20, y - 0.8 * s * s20, x - s * c20, y - s * s20, hudColor);
    AddLine(x + 0.8 * s * c20, y - 0.8 * s * s20, x + s * c20, y - s * s20, hudColor);

    // A side-slip of 2 degrees puts the ball at 10; from 4 degrees on it rests at 20, still inside
    // the tube's end at 30.
    const double beta = std::clamp(5.0 * sideSlip, -20 * hud2Degree, 20 * hud2Degree);
    const KxVec2 ball = tube(beta, s);
    for (int k = 0; k < 8; ++k) {
        // The remainder brings the last corner back to angle 0, so the octagon closes exactly. Its
        // radius of 0.1 s just fills the tube from 0.9 s to 1.1 s.
        const double a0 = 45 * hud2Degree * k, a1 = 45 * hud2Degree * ((k + 1) % 8);
        AddLine(ball.x + 0.1 * s * cos(a0), ball.y + 0.1 * s * sin(a0), ball.x + 0.1 * s * cos(a1), ball.y + 0.1 * s * sin(a1), hudColor);
    }

    // The turn rate is in radians a second: 3 degrees a second gives 20 degrees, and 9 or more the
    // full 60. A positive rate turns the symbol anticlockwise, lowering the left wing.
    const double gamma = std::clamp(turnRate * 20.0 / 3.0, -60 * hud2Degree, 60 * hud2Degree), cg = cos(gamma), sg = sin(gamma);
    auto symbol = [&](int i) {
        // The table is scaled first, then turned about its own origin and moved to (x, y), so the
        // symbol pivots at its hub.
        const double px = hud2TurnSymbol[i][0] * 0.8 * s, py = hud2TurnSymbol[i][1] * 0.8 * s;
        return KxVec2(x + px * cg - py * sg, y + px * sg + py * cg);
    };
    for (int i = 0; i < 24; ++i) {
        const KxVec2 p0 = symbol(i), p1 = symbol((i + 1) % 24);
        AddLine(p0.x, p0.y, p1.x, p1.y, hudColor);
    }
}

void WzHud2::DrawHSI(double x, double y, double radius, double heading, KXRESULT inRange, const char *stationName, KXBOOL tuned, KXBOOL isIls, int toFrom,
                     const double &obs, const double &lateralDeviation, const double &glideSlopeDeviation, KXBOOL isDme, const double &dmeDistance,
                     KXBOOL selected, KXBOOL showHeadingBug, const double &headingBug, KXBOOL headingBugSelected, KXBOOL inop)
{
    // Heading and heading bug are both negated for the builder, while obs goes through unchanged.
    // The two signs must change together, or the bug would leave its place on the compass card.
    WzNavigationGauge::AddHsiVertexArray(lineVtxBuf, lineColBuf, triVtxBuf, triColBuf, -heading, hudColor, GaugeMatrix(x, y, hudDistance, radius), inRange,
                                         stationName, tuned, isIls, toFrom, obs, lateralDeviation, glideSlopeDeviation, isDme, dmeDistance, selected,
                                         showHeadingBug, -headingBug, headingBugSelected, inop);
}

void WzHud2::DrawNav(const double &x, const double &y, const double &radius, int receiverId, KXRESULT inRange, const char *stationName, KXBOOL tuned,
                     KXBOOL isIls, int toFrom, const double &obs, const double &lateralDeviation, const double &glideSlopeDeviation, KXBOOL isDme,
                     const double &dmeDistance, KXBOOL selected, KXBOOL inop)
{
    // The builder takes two colours; both are the display's, so the gauge comes out in one colour.
    WzNavigationGauge::AddNavVertexArray(lineVtxBuf, lineColBuf, triVtxBuf, triColBuf, hudColor, hudColor, GaugeMatrix(x, y, hudDistance, radius), receiverId,
                                         inRange, stationName, tuned, isIls, toFrom, obs, lateralDeviation, glideSlopeDeviation, isDme, dmeDistance, selected,
                                         inop);
}

void WzHud2::DrawAdf(const double &x, const double &y, const double &radius, KXRESULT inRange, const char *stationName, KXBOOL tuned, const double &heading,
                     const double &bearing, KXBOOL selected, KXBOOL inop)
{
    // Unlike in DrawHSI, the heading is passed with its own sign.
    WzNavigationGauge::AddAdfVertexArray(lineVtxBuf, lineColBuf, triVtxBuf, triColBuf, hudColor, hudColor, GaugeMatrix(x, y, hudDistance, radius), inRange,
                                         stationName, tuned, heading, bearing, selected, inop);
}

void WzHud2::DrawMachAndG(const double &x, const double &y, const double &charWidth, const double &charHeight, const double &mach, const double &gForce)
{
    char text[64];
    snprintf(text, sizeof(text), "%5.2lf M", mach);
    AddText(x, y, charWidth, charHeight, text, hudColor);
    snprintf(text, sizeof(text), "%5.2lf G", gForce);
    // The second line sits 1.2 characters lower, so the two backing boxes overlap by a quarter of
    // a character. The strokes stay visible because lines are drawn after triangles.
    AddText(x, y - 1.2 * charHeight, charWidth, charHeight, text, hudColor);
}

void WzHud2::DrawAmmo(const double &x, const double &y, const double &charWidth, const double &charHeight, const WzAmmunitionIndication &ammo)
{
    for (long i = 0; i < ammo.ammo.GetN(); ++i) {
        const WzAmmunitionIndication::Ammunition &entry = ammo.ammo[i];
        // ammoLine is overwritten for each store, so its text has to be appended before the next
        // pass.
        entry.FormatString(ammoLine);
        // The first row is one character above y and the rest go down by 1.1: with y = 0 and a
        // height of 0.1 they stand at 0.1, -0.01 and -0.12.
        AddText(x, y + charHeight - 1.1 * charHeight * i, charWidth, charHeight, ammoLine.Txt(), entry.ReadyToFire() == KXTRUE ? hudColor : KxRed());
    }
}

void WzHud2::DrawAutoPilot(const double &x, const double &y, const double &wid, const double &hei, KXBOOL)
{
    // Four characters of wid / 8 take half the box's width, starting a sixteenth in; the height
    // leaves a tenth free below and above.
    AddText(x + wid / 16.0, y + 0.1 * hei, wid / 8.0, 0.8 * hei, "AUTO", hudColor);
}
