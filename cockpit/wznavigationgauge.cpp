/*
 * Builds the line and triangle geometry of the navigation faces by appending to four buffers that
 * the caller owns. Each public builder wraps those buffers in a GaugeWriter, and small helpers
 * draw cards, texts, needles and flags through it. A part that turns gets a rotated copy of the
 * caller's matrix, while fixed parts use the caller's matrix itself, so both kinds mix in one
 * builder. Constant shapes are computed once in function-local statics; no other state passes from
 * one call to the next.
 */
#include "cockpit/wznavigationgauge.h"

#include <math.h>
#include <string.h>

#include <algorithm>

#include "base/kxstring.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"
#include "cockpit/wzgaugeneedle.h"
#include "cockpit/wzwirefont_makebuf.h"

namespace {

// Takes degrees and returns radians, so Degrees(180.0) is M_PI.
double Degrees(double deg)
{
    return deg * M_PI / 180.0;
}

// Full-scale lateral deviation of a NAV reading.
double FullScale(KXBOOL isIls)
{
    return Degrees(isIls == KXTRUE ? 2.5 : 10.0);
}

// Appends gauge-plane geometry, each point transformed by the matrix given, into the four
// buffers, one colour per vertex.
class GaugeWriter {
public:
    // The writer keeps references and no position of its own. The buffers must outlive it, and a
    // second writer on the same buffers, as the heading bug makes during an HSI build, simply goes
    // on appending.
    GaugeWriter(KxGLVertexBuffer &lineVtx, KxGLColorBuffer &lineCol, KxGLVertexBuffer &triVtx, KxGLColorBuffer &triCol)
        : lineVtx(lineVtx), lineCol(lineCol), triVtx(triVtx), triCol(triCol)
    {
    }

    // Vertex and colour buffers are matched by index, so each vertex needs its own colour; one Add
    // too few would shift the colours of all that follows.
    void Line(const KxMatrix4x4 &m, const KxVec2 &a, const KxVec2 &b, KxColor c)
    {
        Put(lineVtx, m, a);
        Put(lineVtx, m, b);
        lineCol.Add(c);
        lineCol.Add(c);
    }

    // Segments between the points taken in pairs.
    void Lines(const KxMatrix4x4 &m, int nPoints, const KxVec2 pts[], KxColor c)
    {
        for (int i = 0; i + 1 < nPoints; i += 2) {
            Line(m, pts[i], pts[i + 1], c);
        }
    }

    // Segments joining consecutive points.
    void Polyline(const KxMatrix4x4 &m, int nPoints, const KxVec2 pts[], KxColor c)
    {
        // Gives nPoints - 1 segments and does not close the shape: for a closed outline the caller
        // repeats the first point at the end, as the diamond and the heading bug do.
        for (int i = 0; i + 1 < nPoints; ++i) {
            Line(m, pts[i], pts[i + 1], c);
        }
    }

    void Triangle(const KxMatrix4x4 &m, const KxVec2 &a, const KxVec2 &b, const KxVec2 &c, KxColor col)
    {
        Put(triVtx, m, a);
        Put(triVtx, m, b);
        Put(triVtx, m, c);
        triCol.Add(col);
        triCol.Add(col);
        triCol.Add(col);
    }

    // A quadrilateral p1 p2 p3 p4 as the triangles (p1, p2, p3) and (p3, p4, p1).
    void Quad(const KxMatrix4x4 &m, const KxVec2 &p1, const KxVec2 &p2, const KxVec2 &p3, const KxVec2 &p4, KxColor c)
    {
        // The triangles share the diagonal from p1 to p3, so the corners must come in order round
        // the edge. Given crosswise, the triangles would leave part of the shape empty.
        Triangle(m, p1, p2, p3, c);
        Triangle(m, p3, p4, p1, c);
    }

    // Text laid out one unit per character under the matrix.
    void Text(const KxMatrix4x4 &m, const char *text, KxColor c) { WzAddWireFontVertexBuffer(lineVtx, lineCol, triVtx, triCol, m, text, c); }

private:
    static void Put(KxGLVertexBuffer &buf, const KxMatrix4x4 &m, const KxVec2 &p)
    {
        KxVec3 out;
        m.Mul(out, KxVec3(p.x, p.y, 0.0), 1.0);
        buf.Add(out);
    }

    KxGLVertexBuffer &lineVtx;
    KxGLColorBuffer &lineCol;
    KxGLVertexBuffer &triVtx;
    KxGLColorBuffer &triCol;
};

KxMatrix4x4 Turned(const KxMatrix4x4 &matrix, double a)
{
    // Works on a copy, because RotateXY changes the matrix it is called on and the callers still
    // need the unturned one for their fixed parts.
    KxMatrix4x4 m = matrix;
    m.RotateXY(a);
    return m;
}

// The frame of a gauge's text line: origin (x, y), characters 0.1 wide and 0.12 high.
KxMatrix4x4 TextFrame(const KxMatrix4x4 &matrix, double x, double y)
{
    KxMatrix4x4 m = matrix;
    // The scale comes last so that x and y stay in gauge units and only the characters shrink: the
    // third character starts at x + 0.2.
    m.Translate(x, y, 0.0).Scale(0.1, 0.12, 1.0);
    return m;
}

// One compass card's ticks, 72 segments from the top clockwise, and its label placement.
struct CardDesign {
    // Pairs as GaugeWriter::Lines takes them: ticks[2i] starts tick i and ticks[2i + 1] ends it.
    // The size must agree with the 144 that AddCard passes.
    KxVec2 ticks[144];
    double labelRadius, charWidth, charHeight;

    CardDesign(double from, double longTo, double shortTo, double labelRadius, double charWidth, double charHeight)
        : labelRadius(labelRadius), charWidth(charWidth), charHeight(charHeight)
    {
        for (int i = 0; i < 72; ++i) {
            // Even i are the multiples of ten degrees and get the long tick. For i = 18, t is 90
            // degrees and the tick starts at (from, 0), on the right, since sin gives x and cos
            // gives y.
            const double t = Degrees(5.0 * i), to = i % 2 == 0 ? longTo : shortTo;
            ticks[2 * i].Set(from * sin(t), from * cos(t));
            ticks[2 * i + 1].Set(to * sin(t), to * cos(t));
        }
    }
};

const CardDesign &NormalCard()
{
    // C++ lets one thread construct a function-local static while others wait, which the use of
    // the builders from several threads relies on.
    static const CardDesign card(0.95, 0.85, 0.90, 0.74, 0.10, 0.12);
    return card;
}

const CardDesign &ReverseCard()
{
    static const CardDesign card(0.74, 0.84, 0.79, 0.87, 0.09, 0.11);
    return card;
}

// Ticks, then the twelve labels each centred on its direction, baseline on the label radius
// and top away from the centre.
void AddCard(GaugeWriter &out, const CardDesign &card, KxColor color, const KxMatrix4x4 &matrix)
{
    static const char *const labels[12] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    out.Lines(matrix, 144, card.ticks, color);
    for (int i = 0; i < 12; ++i) {
        const double t = Degrees(30.0 * i), n = (double)strlen(labels[i]);
        KxMatrix4x4 m = matrix;
        // Seen from the label, the steps apply from right to left: shift left by half the text
        // width, turn clockwise by t, move out to the label radius. On the normal card "12" has
        // two characters of 0.10, so the shift is -0.10. That shift is in gauge units, so the
        // scale must come after it.
        m.Translate(card.labelRadius * sin(t), card.labelRadius * cos(t), 0.0).RotateXY(-t).Translate(-n * card.charWidth / 2.0, 0.0, 0.0);
        m.Scale(card.charWidth, card.charHeight, 1.0);
        out.Text(m, labels[i], color);
    }
}

// The closed ring of radius 0.1, a vertex every 30 degrees, about a centre.
void AddRing(GaugeWriter &out, const KxMatrix4x4 &matrix, const KxVec2 &centre, KxColor color)
{
    struct Ring {
        KxVec2 pts[13];
        Ring()
        {
            // Thirteen points for twelve segments: the last is the first again at 360 degrees, so
            // the loop below can take pts[i + 1] without wrapping round.
            for (int i = 0; i <= 12; ++i) {
                const double a = Degrees(30.0 * i);
                pts[i].Set(0.1 * cos(a), 0.1 * sin(a));
            }
        }
    };
    static const Ring ring;
    for (int i = 0; i < 12; ++i) {
        out.Line(matrix, centre + ring.pts[i], centre + ring.pts[i + 1], color);
    }
}

void AddCentreDiamond(GaugeWriter &out, const KxMatrix4x4 &matrix, double r, KxColor color)
{
    const KxVec2 diamond[5] = {KxVec2(-r, 0.0), KxVec2(0.0, r), KxVec2(r, 0.0), KxVec2(0.0, -r), KxVec2(-r, 0.0)};
    out.Polyline(matrix, 5, diamond, color);
}

// The DME readout in nautical miles with one decimal, in a string that grows as needed.
void AddDmeReadout(GaugeWriter &out, const KxMatrix4x4 &matrix, const double &dmeDistance, KxColor color)
{
    KxString text;
    // One nautical mile is 1852 metres, so a distance of 18520 reads 10.0. When Printf returns a
    // negative value, the readout is left out.
    if (0 <= text.Printf("%.1lf", dmeDistance / 1852.0)) {
        out.Text(TextFrame(matrix, -0.6, 0.1), text, color);
    }
}

void AddStationName(GaugeWriter &out, const KxMatrix4x4 &matrix, const char *stationName, KXBOOL inop, const char *inopText, KxColor color)
{
    out.Text(TextFrame(matrix, -0.6, -0.22), inop == KXTRUE ? inopText : stationName, color);
}

// TO/FROM flag of a NAV face: up for TO, down for FROM, none for 0.
void AddNavToFrom(GaugeWriter &out, const KxMatrix4x4 &matrix, int toFrom, KxColor color)
{
    if (0 < toFrom) {
        out.Triangle(matrix, KxVec2(0.2, 0.3), KxVec2(0.4, 0.3), KxVec2(0.3, 0.4), color);
    } else if (toFrom < 0) {
        out.Triangle(matrix, KxVec2(0.2, 0.2), KxVec2(0.4, 0.2), KxVec2(0.3, 0.1), color);
    }
}

// A needle bar 0.02 wide along x = h from y -s to s.
void AddVerticalBar(GaugeWriter &out, const KxMatrix4x4 &matrix, double h, double s, KxColor color)
{
    out.Quad(matrix, KxVec2(h - 0.01, -s), KxVec2(h - 0.01, s), KxVec2(h + 0.01, s), KxVec2(h + 0.01, -s), color);
}

// Receiver 0: scale marks on both axes, the vertical (course) and horizontal (glide-slope)
// needles clipped to radius 0.65.
void AddCrossedNeedleFace(GaugeWriter &out, KxColor color, const KxMatrix4x4 &matrix, KXBOOL isIls, int toFrom, const double &lateralDeviation,
                          const double &glideSlopeDeviation, KXBOOL inop)
{
    for (int k = 1; k <= 5; ++k) {
        // The fifth mark stands at 0.6, where the needles are at full scale, so a mark along x is
        // worth 2 degrees of lateral deviation, or 0.5 for an ILS.
        const double d = 0.12 * k;
        const KxVec2 marks[8] = {KxVec2(d, 0.03), KxVec2(d, -0.03), KxVec2(-d, 0.03), KxVec2(-d, -0.03),
                                 KxVec2(0.03, d), KxVec2(-0.03, d), KxVec2(0.03, -d), KxVec2(-0.03, -d)};
        out.Lines(matrix, 8, marks, color);
    }
    AddCentreDiamond(out, matrix, 0.04, color);
    if (inop == KXTRUE) {
        return;
    }
    // The clamp lets the needle pass the last mark slightly, up to 0.63. An ILS deviation of 1.25
    // degrees gives 1.25 * 0.6 / 2.5 = 0.3.
    const double h = std::clamp(lateralDeviation * 0.6 / FullScale(isIls), -0.63, 0.63);
    // Full scale is 0.7 degrees here. Without an ILS the horizontal needle rests at the centre,
    // whatever glideSlopeDeviation holds.
    const double v = isIls == KXTRUE ? std::clamp(glideSlopeDeviation * 0.6 / Degrees(0.7), -0.63, 0.63) : 0.0;
    // The squared half length of a chord at distance h or v from the centre of a circle of radius
    // 0.65. At the limit of 0.63 it is 0.4225 - 0.3969 = 0.0256, a half length of 0.16. A wider
    // clamp could make it negative, and the tests below then keep it from sqrt.
    const double hRoom = 0.65 * 0.65 - h * h, vRoom = 0.65 * 0.65 - v * v;
    if (0.0 < hRoom) {
        out.Line(matrix, KxVec2(h, -sqrt(hRoom)), KxVec2(h, sqrt(hRoom)), color);
    }
    if (0.0 < vRoom) {
        out.Line(matrix, KxVec2(-sqrt(vRoom), v), KxVec2(sqrt(vRoom), v), color);
    }
    if (0.0 < hRoom) {
        AddVerticalBar(out, matrix, h, sqrt(hRoom), color);
    }
    if (0.0 < vRoom) {
        const double s = sqrt(vRoom);
        out.Quad(matrix, KxVec2(-s, v - 0.01), KxVec2(s, v - 0.01), KxVec2(s, v + 0.01), KxVec2(-s, v + 0.01), color);
    }
    AddNavToFrom(out, matrix, toFrom, color);
}

// Receiver 1: eleven dots on an arc about the pivot (0, 1) and a needle hanging from it,
// swung 20 degrees at full scale and pinned at 24.
void AddHingedNeedleFace(GaugeWriter &out, KxColor color, KxColor subColor, const KxMatrix4x4 &matrix, KXBOOL isIls, int toFrom, const double &lateralDeviation,
                         KXBOOL inop)
{
    AddCentreDiamond(out, matrix, 0.04, color);
    for (int i = 0; i <= 10; ++i) {
        // Gives k in the order 0, 1, -1, 2, -2 up to 5, -5: i = 3 gives (3 + 1) / 2 = 2 and i = 4
        // gives -2.
        const int k = i == 0 ? 0 : (i % 2 == 1 ? (i + 1) / 2 : -(i / 2));
        // The dots lie 1.4 from the pivot and 4 degrees apart, so the middle one is at (0, -0.4)
        // and the outermost, at 20 degrees, mark full scale.
        const double theta = Degrees(4.0 * k), x = 1.4 * sin(theta), y = 1.0 - 1.4 * cos(theta);
        out.Triangle(matrix, KxVec2(x - 0.03, y), KxVec2(x, y + 0.03), KxVec2(x + 0.03, y), subColor);
        out.Triangle(matrix, KxVec2(x + 0.03, y), KxVec2(x, y - 0.03), KxVec2(x - 0.03, y), subColor);
    }
    if (inop == KXTRUE) {
        return;
    }
    // The deviation becomes a swing about the pivot, positive to the right: 5 degrees with a full
    // scale of 10 gives 20 * 5 / 10 = 10 degrees.
    const double a = std::clamp(Degrees(20.0) * lateralDeviation / FullScale(isIls), Degrees(-24.0), Degrees(24.0));
    // A needle point is pivot + d * s. On the circle of radius 0.65 this means s * s - 2 * c * s +
    // 0.5775 = 0, with the roots c - sqrt(room) and c + sqrt(room). At a = 0 they are 0.35 and
    // 1.65, the heights 0.65 and -0.65. At the 24 degree limit room is still about 0.257.
    const double c = cos(a), room = c * c - 0.5775;  // 0.5775 = 1 - 0.65^2
    if (0.0 < room) {
        // w is at right angles to d and half the bar's width long, so adding and subtracting it
        // gives the bar's corners at any swing.
        const KxVec2 pivot(0.0, 1.0), d(sin(a), -cos(a)), w(0.01 * cos(a), 0.01 * sin(a));
        const KxVec2 pn = pivot + d * (c - sqrt(room)), pf = pivot + d * (c + sqrt(room));
        out.Line(matrix, pf, pn, color);
        out.Triangle(matrix, pf + w, pn + w, pn - w, subColor);
        out.Triangle(matrix, pn - w, pf - w, pf + w, subColor);
    }
    AddNavToFrom(out, matrix, toFrom, subColor);
}

// The HSI's fixed ticks, lubber lines and aircraft outline (15 segments) and its aircraft
// bars (6 triangles).
struct HsiDesign {
    // Eight ticks, four lubber lines and three outline segments take two points each, which makes
    // 30; three boxes of four corners make the 12 below. The constructor fills both arrays by a
    // running n, so a longer list there needs these sizes and the counts in AddHsiVertexArray
    // changed too.
    KxVec2 marks[30];
    KxVec2 bars[12];

    HsiDesign()
    {
        static const double tickDeg[8] = {0, 90, 180, 270, 45, 135, 225, 315};
        int n = 0;
        for (double deg : tickDeg) {
            const double t = Degrees(deg);
            marks[n++].Set(0.95 * sin(t), 0.95 * cos(t));
            marks[n++].Set(sin(t), cos(t));
        }
        const KxVec2 lubbers[4] = {KxVec2(0, 1), KxVec2(0, -1), KxVec2(1, 0), KxVec2(-1, 0)};
        for (const KxVec2 &dir : lubbers) {
            marks[n++] = dir * 0.7;
            marks[n++] = dir;
        }
        const KxVec2 outline[6] = {KxVec2(-0.2, 0.1), KxVec2(0.2, 0.1), KxVec2(-0.15, -0.07), KxVec2(0.15, -0.07), KxVec2(0, 0.25), KxVec2(0, -0.07)};
        for (const KxVec2 &p : outline) {
            marks[n++] = p;
        }
        const double boxes[3][4] = {{-0.2, 0.2, 0.09, 0.11}, {-0.15, 0.15, -0.08, -0.06}, {-0.01, 0.01, -0.07, 0.25}};  // x0, x1, y0, y1
        n = 0;
        for (const auto &b : boxes) {
            bars[n++].Set(b[0], b[2]);
            bars[n++].Set(b[0], b[3]);
            bars[n++].Set(b[1], b[3]);
            bars[n++].Set(b[1], b[2]);
        }
    }
};

void AddHsiCourse(GaugeWriter &out, const KxMatrix4x4 &course, KxColor color, KXBOOL isIls, int toFrom, const double &lateralDeviation, KXBOOL inop)
{
    const bool working = inop != KXTRUE;
    if (working) {
        out.Line(course, KxVec2(0.0, -0.35), KxVec2(0.0, -0.7), color);
        out.Line(course, KxVec2(0.0, 0.7), KxVec2(0.0, 0.35), color);
    }
    for (int k = 1; k <= 5; ++k) {
        const double d = 0.12 * k;
        out.Line(course, KxVec2(d, 0.03), KxVec2(d, -0.03), color);
        out.Line(course, KxVec2(-d, 0.03), KxVec2(-d, -0.03), color);
    }
    AddCentreDiamond(out, course, 0.04, color);
    // The bar is held inside radius 0.7, whose square is 0.49. At the limit of 0.68 room is
    // 0.0276, still positive.
    const double h = std::clamp(lateralDeviation / FullScale(isIls) * 0.6, -0.68, 0.68), room = 0.49 - h * h;
    // The cap of 0.35 ends the bar where the two pointer segments begin, so at zero deviation the
    // three form one line. The circle shortens the bar only when h is beyond about 0.606 to either
    // side, just past full scale at 0.6.
    const double s = 0.0 < room ? std::min(sqrt(room), 0.35) : 0.0;
    if (working && 0.0 < room) {
        out.Line(course, KxVec2(h, -s), KxVec2(h, s), color);
    }
    out.Triangle(course, KxVec2(0.0, 0.7), KxVec2(0.06, 0.58), KxVec2(-0.06, 0.58), color);
    if (working && 0.0 < room) {
        AddVerticalBar(out, course, h, s, color);
    }
    if (working && 0 < toFrom) {
        out.Triangle(course, KxVec2(0.2, 0.1), KxVec2(0.4, 0.1), KxVec2(0.3, 0.25), color);
    } else if (working && toFrom < 0) {
        out.Triangle(course, KxVec2(0.2, -0.1), KxVec2(0.4, -0.1), KxVec2(0.3, -0.25), color);
    }
}

void AddHsiGlideSlope(GaugeWriter &out, const KxMatrix4x4 &matrix, KxColor color, const double &glideSlopeDeviation)
{
    // The pointers stop at 0.38, which a deviation of 0.665 degrees reaches; 0.35 degrees puts
    // them at 0.2.
    const double g = std::clamp(glideSlopeDeviation * 0.4 / Degrees(0.7), -0.38, 0.38);
    out.Triangle(matrix, KxVec2(-0.6, g - 0.08), KxVec2(-0.6, g + 0.08), KxVec2(-0.52, g), color);
    out.Triangle(matrix, KxVec2(0.6, g - 0.08), KxVec2(0.6, g + 0.08), KxVec2(0.52, g), color);
}

}  // namespace

void WzNavigationGauge::AddDirectionVertexArray(KxGLVertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer &triVtxBuf,
                                                KxGLColorBuffer &triColBuf, KxColor color, const KxMatrix4x4 &matrix)
{
    GaugeWriter out(lineVtxBuf, lineColBuf, triVtxBuf, triColBuf);
    AddCard(out, NormalCard(), color, matrix);
}

void WzNavigationGauge::AddReverseDirectionVertexArray(KxGLVertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer &triVtxBuf,
                                                       KxGLColorBuffer &triColBuf, KxColor color, const KxMatrix4x4 &matrix)
{
    GaugeWriter out(lineVtxBuf, lineColBuf, triVtxBuf, triColBuf);
    AddCard(out, ReverseCard(), color, matrix);
}

void WzNavigationGauge::AddNavVertexArray(KxGLVertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer &triVtxBuf, KxGLColorBuffer &triColBuf,
                                          KxColor color, KxColor subColor, const KxMatrix4x4 &matrix, int receiverId, KXRESULT, const char *stationName, KXBOOL,
                                          KXBOOL isIls, int toFrom, const double &obs, const double &lateralDeviation, const double &glideSlopeDeviation,
                                          KXBOOL isDme, const double &dmeDistance, KXBOOL selected, KXBOOL inop)
{
    GaugeWriter out(lineVtxBuf, lineColBuf, triVtxBuf, triColBuf);
    // Only the card turns; the index, texts and needles use the plain matrix and stay in place.
    // With obs at -90 degrees the card turns counterclockwise by 90, which brings E to the top
    // under the course index.
    AddCard(out, ReverseCard(), color, Turned(matrix, -obs));
    if (isDme == KXTRUE && inop != KXTRUE) {
        AddDmeReadout(out, matrix, dmeDistance, color);
    }
    AddStationName(out, matrix, stationName, inop, "INOP", color);
    out.Triangle(matrix, KxVec2(0.0, 0.75), KxVec2(-0.05, 0.65), KxVec2(0.05, 0.65), color);
    if (selected == KXTRUE) {
        // This point lies outside the rim, in the lower left corner of the square round the gauge,
        // so the ring touches no part of the card.
        AddRing(out, matrix, KxVec2(-0.9, -0.9), color);
    }
    if (receiverId == 0) {
        AddCrossedNeedleFace(out, color, matrix, isIls, toFrom, lateralDeviation, glideSlopeDeviation, inop);
    } else if (receiverId == 1) {
        AddHingedNeedleFace(out, color, subColor, matrix, isIls, toFrom, lateralDeviation, inop);
    }
}

void WzNavigationGauge::AddHsiVertexArray(KxGLVertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer &triVtxBuf, KxGLColorBuffer &triColBuf,
                                          double heading, KxColor color, const KxMatrix4x4 &matrix, KXRESULT, const char *stationName, KXBOOL, KXBOOL isIls,
                                          int toFrom, const double &obs, const double &lateralDeviation, const double &glideSlopeDeviation, KXBOOL isDme,
                                          const double &dmeDistance, KXBOOL selected, KXBOOL showHeadingBug, const double &headingBug,
                                          KXBOOL headingBugSelected, KXBOOL inop)
{
    static const HsiDesign design;
    GaugeWriter out(lineVtxBuf, lineColBuf, triVtxBuf, triColBuf);
    if (isDme == KXTRUE && inop != KXTRUE) {
        AddDmeReadout(out, matrix, dmeDistance, color);
    }
    AddStationName(out, matrix, stationName, inop, "VOR INOP", color);
    out.Lines(matrix, 30, design.marks, color);
    for (int i = 0; i < 12; i += 4) {
        out.Quad(matrix, design.bars[i], design.bars[i + 1], design.bars[i + 2], design.bars[i + 3], color);
    }
    // The frames are nested: the bug and the course are turned again on top of the card's turn.
    // The course ends up obs - heading counterclockwise from the top, so it points straight up
    // when heading equals obs and keeps its place against the labels as heading changes.
    const KxMatrix4x4 card = Turned(matrix, -heading);
    AddCard(out, NormalCard(), color, card);
    if (showHeadingBug == KXTRUE) {
        AddHeadingBugVertexArray(lineVtxBuf, lineColBuf, triVtxBuf, triColBuf, headingBug, headingBugSelected, color, card);
    }
    AddHsiCourse(out, Turned(card, obs), color, isIls, toFrom, lateralDeviation, inop);
    if (inop != KXTRUE && isIls == KXTRUE) {
        // Drawn under the unturned matrix, so the pointers stay at the left and right sides
        // whatever the heading.
        AddHsiGlideSlope(out, matrix, color, glideSlopeDeviation);
    }
    if (selected == KXTRUE) {
        AddRing(out, matrix, KxVec2(-0.9, -0.9), color);
    }
    // This ring depends on headingBugSelected alone and is drawn even when showHeadingBug is off.
    if (headingBugSelected == KXTRUE) {
        AddRing(out, matrix, KxVec2(0.9, -0.9), color);
    }
}

void WzNavigationGauge::AddHeadingBugVertexArray(KxGLVertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer &triVtxBuf,
                                                 KxGLColorBuffer &triColBuf, double headingBug, KXBOOL selected, KxColor color, const KxMatrix4x4 &matrix)
{
    static const KxVec2 bug[9] = {KxVec2(0, 0.96),     KxVec2(0.08, 0.96),  KxVec2(0.08, 0.88),  KxVec2(0.03, 0.88), KxVec2(0, 0.82),
                                  KxVec2(-0.03, 0.88), KxVec2(-0.08, 0.88), KxVec2(-0.08, 0.96), KxVec2(0, 0.96)};
    GaugeWriter out(lineVtxBuf, lineColBuf, triVtxBuf, triColBuf);
    const KxMatrix4x4 m = Turned(matrix, headingBug);
    if (selected == KXTRUE) {
        for (int i = 1; i <= 7; ++i) {
            // A fan from the middle of the outer edge. It fills the block because a straight line
            // from bug[0] to any corner stays inside the outline; a changed shape must keep this
            // property.
            out.Triangle(m, bug[0], bug[i], bug[i + 1], color);
        }
    } else {
        out.Polyline(m, 9, bug, color);
    }
}

void WzNavigationGauge::AddAdfVertexArray(KxGLVertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer &triVtxBuf, KxGLColorBuffer &triColBuf,
                                          KxColor color, KxColor subColor, const KxMatrix4x4 &matrix, KXRESULT, const char *stationName, KXBOOL,
                                          const double &heading, const double &bearing, KXBOOL selected, KXBOOL inop)
{
    GaugeWriter out(lineVtxBuf, lineColBuf, triVtxBuf, triColBuf);
    AddCard(out, ReverseCard(), color, Turned(matrix, -heading));
    AddStationName(out, matrix, stationName, inop, "INOP", color);
    if (selected == KXTRUE) {
        AddRing(out, matrix, KxVec2(-0.9, -0.9), color);
    }
    if (inop != KXTRUE) {
        // The needle uses the plain matrix and not the card's, so its direction counts from the
        // top of the gauge and heading does not enter into it.
        WzAddNeedleVertexArray(lineVtxBuf, lineColBuf, triVtxBuf, triColBuf, color, subColor, matrix, 0.05, 0.7, -bearing, 0.7);
    }
}
