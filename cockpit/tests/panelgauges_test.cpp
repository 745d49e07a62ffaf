// The panel's frames, needle and gauges: the geometry each reading gives, one row per case.

#include <gtest/gtest.h>

#include <math.h>

#include <string>
#include <vector>

#include "app/wzcockpitindicationset.h"
#include "base/kxtextinputstream.h"
#include "cockpit/wzinstrumentpanel.h"
#include "cockpit/wzwirefont_makebuf.h"
#include "vehicle/wzairplaneproperty.h"
#include "vehicle/tests/testunits.h"

namespace {

const double floatTolerance = 1e-6;  // vertices are single-precision floats
// A round frame is 35 triangles and 36 line segments. The tests find what a gauge draws after its
// frame by skipping these counts, so a change to the frame's geometry moves those offsets.
const int frameTriVertices = 35 * 3, frameLineVertices = 36 * 2;

// A panel laid out by the lines, every gauge they name centred at the origin with radius 1
// (or spanning the unit square), its buffers emptied.
struct Panel {
    explicit Panel(std::vector<const char *> lines)
    {
        // The list is taken by value, so the ending null pointer goes into a copy and shared lists
        // such as tachometerLines stay unchanged.
        lines.push_back(nullptr);
        KxTextMemoryInputStream in(lines.data());
        EXPECT_EQ(KXOK, panel.LoadIsp(in, "gauges.isp"));
    }
    // The layers are handed out by reference, so a test reads what the draw calls made before it
    // have put there.
    const WzInstrumentPanel::Layer &Face() const { return panel.GetFace(); }
    const WzInstrumentPanel::Layer &Overlay() const { return panel.GetOverlay(); }
    WzInstrumentPanel panel;
};

KxVec3 Vertex(const KxGLVertexBuffer &buf, long i)
{
    // A vertex is three floats in a row: vertex 5 is read from elements 15, 16 and 17.
    return KxVec3(buf[3 * i], buf[3 * i + 1], buf[3 * i + 2]);
}
long NumVertex(const KxGLVertexBuffer &buf)
{
    // GetNumElement counts vertices, while GetN counts single floats. Loops that index the buffer
    // directly must use GetN.
    return buf.GetNumElement();
}
bool IsColour(const KxGLColorBuffer &buf, long i, const KxColor &c)
{
    // A colour is four floats for each vertex. The components go through the same division by 255
    // as the expected value, so they are compared exactly; the fourth float is not looked at.
    return buf[4 * i] == (float)c.Ri() / 255.0f && buf[4 * i + 1] == (float)c.Gi() / 255.0f && buf[4 * i + 2] == (float)c.Bi() / 255.0f;
}
double Angle(const KxVec3 &from, const KxVec3 &to)  // clockwise from +y
{
    // Exchanging the usual arguments of atan2 puts zero at the top: a point at (1, 0) gives +90
    // degrees. Results lie between -180 and 180 degrees, so a turn of 324 degrees comes back as
    // -36.
    return atan2(to.x - from.x, to.y - from.y);
}

// The needle's tip: the fourth corner of its pentagon, the third vertex of its second triangle.
KxVec3 NeedleTip(const WzInstrumentPanel::Layer &overlay, int needle)
{
    // A needle takes three triangles, or nine vertices, so the tip of needle 1 is vertex 14. This
    // holds only while the needles come first in the overlay's triangles.
    return Vertex(overlay.triVtxBuf, needle * 9 + 5);
}

// The last triangle of a layer: a bar gauge's or the G meter's pointer.
void LastTriangle(const WzInstrumentPanel::Layer &layer, KxVec3 tri[3])
{
    // The layer must hold at least one triangle, and the pointer must be the last one the gauge
    // adds.
    const long n = NumVertex(layer.triVtxBuf);
    for (int i = 0; i < 3; ++i) {
        tri[i] = Vertex(layer.triVtxBuf, n - 3 + i);
    }
}

// The text's line geometry appears in the layer's lines, in the colour, as a run of vertices.
bool HasText(const WzInstrumentPanel::Layer &layer, double x, double y, double w, double h, const char *text, const KxColor &color)
{
    KxMatrix4x4 m;
    m.Translate(x, y, 0.0);
    m.Scale(w, h, 1.0);
    WzInstrumentPanel::Layer expected;
    // The expected lines come from the same font function, put into a layer of their own. The test
    // therefore depends on position, size and spelling, but not on how a letter is drawn.
    WzAddWireFontVertexBuffer(expected.lineVtxBuf, expected.lineColBuf, expected.triVtxBuf, expected.triColBuf, m, text, color);
    const long n = expected.lineVtxBuf.GetN(), hay = layer.lineVtxBuf.GetN();
    // Without lines there would be nothing to compare and any place would match, so such a text
    // counts as not found.
    if (n == 0) {
        return false;
    }
    // The step of 3 floats moves the start by one whole vertex, so an x is not compared with a y.
    for (long start = 0; start + n <= hay; start += 3) {
        bool same = true;
        for (long i = 0; i < n && same; ++i) {
            same = fabs(layer.lineVtxBuf[start + i] - expected.lineVtxBuf[i]) < 1e-5f;
        }
        // The buffers are parallel: vertex start / 3 owns the position at float start. Only the
        // first vertex of the run is checked for its colour.
        if (same && IsColour(layer.lineColBuf, start / 3, color)) {
            return true;
        }
    }
    return false;
}

// Line segments whose end is at the given distance from the centre, in the colour.
int CountSegmentsReaching(const WzInstrumentPanel::Layer &layer, const KxVec3 &centre, double radius, const KxColor &color)
{
    int n = 0;
    // Two vertices make a segment. Only the second one is measured, so a tick is found by the
    // radius where it ends, whichever radius it starts from.
    for (long i = 0; i + 1 < NumVertex(layer.lineVtxBuf); i += 2) {
        const KxVec3 end = Vertex(layer.lineVtxBuf, i + 1) - centre;
        n += (fabs(end.GetLength() - radius) < 1e-5 && IsColour(layer.lineColBuf, i, color)) ? 1 : 0;
    }
    return n;
}

TEST(PanelFrameTest, CircularFrameSharesItsRimPointAtZeroDegrees)
{
    Panel p({});
    p.panel.AddCircularInstrumentFrameVertexArray(KxVec2(0.5, -0.25), 0.2);
    ASSERT_EQ(frameTriVertices, NumVertex(p.Face().triVtxBuf));
    ASSERT_EQ(frameLineVertices, NumVertex(p.Face().lineVtxBuf));
    for (long t = 0; t < 35; ++t) {
        const KxVec3 shared = Vertex(p.Face().triVtxBuf, 3 * t);
        // The triangles fan out from the rim point at the right: 0.5 + 0.2 = 0.7, at the height of
        // the centre, -0.25.
        EXPECT_NEAR(0.7, shared.x, floatTolerance) << t;
        EXPECT_NEAR(-0.25, shared.y, floatTolerance) << t;
        EXPECT_TRUE(IsColour(p.Face().triColBuf, 3 * t, KxBlack()));
    }
    EXPECT_TRUE(IsColour(p.Face().lineColBuf, 0, KxWhite()));
    // The frame belongs to the face. The overlay is for what lies over it, such as the needles.
    EXPECT_EQ(0, NumVertex(p.Overlay().triVtxBuf));
}

TEST(PanelGaugeTest, BrakeShowsBrkOnlyAboveOneHalf)
{
    // 0.5 itself is still off and 0.51 is on, which fixes the comparison as strictly greater.
    for (double brake : {0.0, 0.5, 0.51, 1.0}) {
        Panel p({"BRAKE___ 0 0 1 1"});
        p.panel.DrawBrake3d(brake);
        // Three letters of width 0.2 start at about 0.2 and end at 0.8, and the height runs from
        // 0.38 to 0.62, so the word is centred in the unit square.
        const bool shown = HasText(p.Face(), 0.19999999999999996, 0.38, 0.2, 0.24, "BRK", KxWhite());
        EXPECT_EQ(brake > 0.5, shown) << brake;
        if (!shown) {
            // A rectangle has four segments of two vertices each, hence 8; a further line vertex
            // would mean stray text.
            EXPECT_EQ(8, NumVertex(p.Face().lineVtxBuf)) << brake;  // the frame alone
        }
    }
}

TEST(PanelGaugeTest, GearShowsGearDownInGreenAboveNinetyNineHundredths)
{
    for (double gear : {0.0, 0.99, 1.0}) {
        Panel p({"GEAR____ 0 0 1 1"});
        p.panel.DrawGear3d(gear);
        // Four letters of width 0.18 from 0.14 end at 0.86, which centres the word. DOWN stands
        // 1.2 letter heights below it, at 0.246.
        EXPECT_EQ(gear > 0.99, HasText(p.Face(), 0.14, 0.51, 0.18, 0.22, "GEAR", KxGreen())) << gear;
        EXPECT_EQ(gear > 0.99, HasText(p.Face(), 0.14, 0.51 - 1.2 * 0.22, 0.18, 0.22, "DOWN", KxGreen())) << gear;
        if (gear <= 0.99) {
            EXPECT_EQ(8, NumVertex(p.Face().lineVtxBuf)) << gear;  // the black frame alone
        }
    }
}

TEST(PanelGaugeTest, BarPointerFollowsTheValueUnheld)
{
    // The tip stands at 0.16 + 0.71 * value of the gauge's height, so 0.5 gives 0.515. At 1.2 it
    // reaches 1.012, beyond the upper edge, because this function does not limit the value.
    const struct {
        double value, tipY;
    } rows[] = {{0.0, 0.16}, {1.0, 0.87}, {0.5, 0.515}, {1.2, 1.012}};
    for (const auto &row : rows) {
        Panel p({});
        p.panel.DrawSimpleRectInstrument3d(KxVec2(1.0, 2.0), KxVec2(3.0, 6.0), "FUEL", "EMPTY", "FULL", row.value);
        KxVec3 tri[3];
        LastTriangle(p.Face(), tri);
        // The corners are not at the origin and the sides differ, so mixing up offset and scale or
        // width and height would show: a value of 0.5 puts the tip at (2.5, 4.06).
        EXPECT_NEAR(1.0 + 2.0 * 0.75, tri[0].x, floatTolerance) << row.value;  // lower-left (1, 2), 2 wide, 4 high
        EXPECT_NEAR(2.0 + 4.0 * row.tipY, tri[0].y, floatTolerance) << row.value;
        EXPECT_NEAR(2.0 + 4.0 * (row.tipY - 0.05), tri[1].y, floatTolerance) << row.value;
    }
}

TEST(PanelGaugeTest, BarGaugeHasElevenTicksAndAnEmptyLabelDrawsNothing)
{
    Panel withLabel({}), without({});
    withLabel.panel.DrawSimpleRectInstrument3d(KxVec2(0, 0), KxVec2(1, 1), "SPOIL", "X", "EXTND", 0.0);
    without.panel.DrawSimpleRectInstrument3d(KxVec2(0, 0), KxVec2(1, 1), "SPOIL", "", "EXTND", 0.0);
    // The second label stands near the bottom at 0.05 and the third near the top at 0.87, both
    // beginning at 0.1.
    EXPECT_TRUE(HasText(withLabel.Face(), 0.1, 0.05, 0.15, 0.08, "X", KxWhite()));
    EXPECT_TRUE(HasText(without.Face(), 0.1, 0.87, 0.15, 0.08, "EXTND", KxWhite()));
    Panel x({});
    x.panel.DrawSimpleRectInstrument3d(KxVec2(0, 0), KxVec2(1, 1), "", "X", "", 0.0);
    Panel none({});
    none.panel.DrawSimpleRectInstrument3d(KxVec2(0, 0), KxVec2(1, 1), "", "", "", 0.0);
    EXPECT_EQ(8 + 22, NumVertex(none.Face().lineVtxBuf));  // frame and eleven ticks
    // Frame, ticks and the other labels cancel out in each difference. What remains on both sides
    // is the line geometry of "X", so an empty label adds no vertex.
    EXPECT_EQ(NumVertex(withLabel.Face().lineVtxBuf) - NumVertex(without.Face().lineVtxBuf),
              NumVertex(x.Face().lineVtxBuf) - NumVertex(none.Face().lineVtxBuf));
}

TEST(PanelGaugeTest, GPointerHeldOnTheScaleColouredByTheReading)
{
    // The scale runs from -3 to 9 between the heights 0.05 and 0.95: 5 g gives 0.05 + 0.9 * 8 / 12
    // = 0.65. Readings of 12 and -5 stop at the ends but keep the colour of the real reading. The
    // rows at 4, 6, -1 and -0.5 show that the borders of the yellow ranges are still white.
    const struct {
        double g, height;
        KxColor colour;
    } rows[] = {{12.0, 0.95, KxRed()},   {-5.0, 0.05, KxRed()},        {5.0, 0.65, KxYellow()}, {6.0, 0.725, KxWhite()},   {7.0, 0.8, KxRed()},
                {4.0, 0.575, KxWhite()}, {-0.75, 0.21875, KxYellow()}, {-1.0, 0.2, KxWhite()},  {-0.5, 0.2375, KxWhite()}, {0.0, 0.275, KxWhite()}};
    for (const auto &row : rows) {
        Panel p({"GLOADING 0 0 1 1"});
        p.panel.DrawG3d(row.g);
        KxVec3 tri[3];
        LastTriangle(p.Face(), tri);
        EXPECT_NEAR(row.height, tri[0].y, floatTolerance) << row.g;
        EXPECT_TRUE(IsColour(p.Face().triColBuf, NumVertex(p.Face().triVtxBuf) - 1, row.colour)) << row.g;
    }
    Panel p({"GLOADING 0 0 1 1"});
    p.panel.DrawG3d(0.0);
    // The blank before the 9 makes both labels two characters wide, so they line up. Taking off
    // 1/30, half the letter height, centres each on its end of the scale.
    EXPECT_TRUE(HasText(p.Face(), 1.0 / 3.0, 0.95 - 1.0 / 30.0, 2.0 / 15.0, 1.0 / 15.0, " 9", KxWhite()));
    EXPECT_TRUE(HasText(p.Face(), 1.0 / 3.0, 0.05 - 1.0 / 30.0, 2.0 / 15.0, 1.0 / 15.0, "-3", KxWhite()));
}

TEST(PanelGaugeTest, ThrottleNeedleSweepsFromLowerLeftThroughUpToLowerRight)
{
    // The sweep is 270 degrees, so the angle is -135 + 270 * throttle.
    const struct {
        double throttle, angle;
    } rows[] = {{0.0, -135.0}, {0.5, 0.0}, {1.0, 135.0}};
    for (const auto &row : rows) {
        Panel p({"THROTTLE 0 0 1"});
        p.panel.DrawEngine3d(row.throttle, KXFALSE);
        const KxVec3 tip = NeedleTip(p.Overlay(), 0);
        EXPECT_NEAR(row.angle * deg, Angle(KxVec3(), tip), floatTolerance) << row.throttle;
        EXPECT_NEAR(0.9, tip.GetLength(), floatTolerance) << row.throttle;
        // Red is the colour of the afterburner light, so with the afterburner off no triangle of
        // the face may have it.
        for (long i = 0; i < NumVertex(p.Face().triVtxBuf); ++i) {
            ASSERT_FALSE(IsColour(p.Face().triColBuf, i, KxRed())) << "no afterburner light";
        }
    }
    Panel p({"THROTTLE 0 0 1"});
    p.panel.DrawEngine3d(1.0, KXTRUE);
    EXPECT_TRUE(HasText(p.Face(), -0.1125, -0.75, 0.1125, 0.15, "AB", KxWhite()));
    const double a = -135.0 * deg;
    // The word is centred on the point at radius 0.72 and -135 degrees, where the needle rests:
    // 0.225 is half of four letters and 0.075 half the height.
    EXPECT_TRUE(HasText(p.Face(), 0.72 * sin(a) - 0.225, 0.72 * cos(a) - 0.075, 0.1125, 0.15, "IDLE", KxWhite()));
    // Marks every 0.02 of throttle make 51 in all: the 11 on whole tenths end at radius 0.81, the
    // 40 between them at 0.9.
    EXPECT_EQ(11, CountSegmentsReaching(p.Face(), KxVec3(), 0.81, KxWhite()));  // every tenth hundredth
    EXPECT_EQ(40, CountSegmentsReaching(p.Face(), KxVec3(), 0.9, KxWhite()));
}

TEST(PanelGaugeTest, AmmunitionNeedleAndStoreText)
{
    // The angle is -45 + 90 * rounds / full. A full load of 0 must rest the needle at -45 instead
    // of dividing by zero, even with 500 rounds left. With two thousand million rounds, scaling in
    // 32-bit integers before dividing would overflow.
    const struct {
        int rounds, full;
        double angle;
    } rows[] = {{0, 0, -45.0}, {500, 0, -45.0}, {0, 300, -45.0}, {150, 300, 0.0}, {300, 300, 45.0}, {2000000000, 2000000000, 45.0}};
    for (const auto &row : rows) {
        Panel p({"AMMO____ 0 0 1"});
        p.panel.DrawAmmo3d(row.rounds, row.full, WZWEAPON_GUN, 0);
        // This needle turns about (0, -0.72) and not about the dial's centre, so the angle is
        // taken from there.
        EXPECT_NEAR(row.angle * deg, Angle(KxVec3(0.0, -0.72, 0.0), NeedleTip(p.Overlay(), 0)), floatTolerance) << row.rounds << "/" << row.full;
    }
    // The texts do not follow one pattern: the gun has no count, TANK2 has no blank before it, and
    // AIM120 is written as AIM(M).
    const struct {
        WZWEAPONTYPE type;
        int count;
        const char *text;
    } stores[] = {{WZWEAPON_GUN, 5, "GUN"},       {WZWEAPON_AIM9, 2, "AAM(S) 2"},   {WZWEAPON_FUEL, 2, "TANK2"},
                  {WZWEAPON_B250, 4, "BOM250 4"}, {WZWEAPON_AIM120, 6, "AIM(M) 6"}, {WZWEAPON_SMK, 1, "SMK 1"}};
    for (const auto &store : stores) {
        Panel p({"AMMO____ 0 0 1"});
        p.panel.DrawAmmo3d(0, 100, store.type, store.count);
        const double n = (double)strlen(store.text);
        // A letter is 0.9 / 7 wide, so starting n * 0.9 / 14 left of the centre puts half of the
        // text on either side.
        EXPECT_TRUE(HasText(p.Face(), -n * 0.9 / 14.0, 0.72, 0.9 / 7.0, 0.18, store.text, KxWhite())) << store.text;
        EXPECT_TRUE(HasText(p.Face(), -2.0 * 0.9 / 7.0, -0.72, 0.9 / 7.0, 0.18, "AMMO", KxWhite()));
    }
    Panel gun({"AMMO____ 0 0 1"}), aim9x({"AMMO____ 0 0 1"});
    gun.panel.DrawAmmo3d(0, 100, WZWEAPON_GUN, 0);
    aim9x.panel.DrawAmmo3d(0, 100, WZWEAPON_AIM9X, 4);
    Panel noText({"AMMO____ 0 0 1"});
    noText.panel.DrawAmmo3d(0, 100, WZWEAPON_IFLR, 4);
    // AIM9X and IFLR lead to equally many line vertices, fewer than for the gun with its three
    // letters, which is how the test sees that no store text was added.
    EXPECT_EQ(NumVertex(noText.Face().lineVtxBuf), NumVertex(aim9x.Face().lineVtxBuf));
    EXPECT_LT(NumVertex(aim9x.Face().lineVtxBuf), NumVertex(gun.Face().lineVtxBuf));
}

// Tachometer 0 from 0 to 3000 rpm over -120 to +120 degrees, labelled at 1000, 2000, 2500.
const std::vector<const char *> tachometerLines = {"NUMTACHO 2",      "TACHOPOS 0 0 0 1",          "TACHORPM 0 0 3000",        "TACHOGRN 0 1000 2500",
                                                   "TACHORED 0 2700", "TACHOTCK 0 1000 2000 2500", "TACHOANG 0 -120deg 120deg"};

TEST(PanelGaugeTest, TachometerLabelsReadHundredsWithLongTicks)
{
    Panel p(tachometerLines);
    p.panel.DrawTach3d(0, 1500.0);
    // A range of 3000 rpm has 31 marks at steps of 100, both ends included. The three with a label
    // end further in, at 0.72, so the two counts are added for the total.
    EXPECT_EQ(31, CountSegmentsReaching(p.Face(), KxVec3(), 0.8, KxWhite()) + CountSegmentsReaching(p.Face(), KxVec3(), 0.72, KxWhite()));
    EXPECT_EQ(3, CountSegmentsReaching(p.Face(), KxVec3(), 0.72, KxWhite()));
    for (const auto &label : {std::make_pair(1000, "10"), std::make_pair(2000, "20"), std::make_pair(2500, "25")}) {
        // The angle runs linearly over the 240 degrees: 1000 rpm is at -120 + 80 = -40 degrees.
        const double a = (-120.0 + 240.0 * label.first / 3000.0) * deg;
        EXPECT_TRUE(HasText(p.Face(), 0.6 * sin(a) - 0.1, 0.6 * cos(a) - 1.0 / 15.0, 0.1, 2.0 / 15.0, label.second, KxWhite())) << label.second;
    }
    EXPECT_NEAR(0.0, Angle(KxVec3(), NeedleTip(p.Overlay(), 0)), floatTolerance);  // 1500 rpm: half way
    // This counts vertices, not triangles. The green band from 1000 to 2500 rpm is 15 steps of
    // 100, each with two triangles of three vertices, so 90.
    long green = 0;
    for (long i = 0; i < NumVertex(p.Face().triVtxBuf); ++i) {
        green += IsColour(p.Face().triColBuf, i, KxGreen()) ? 1 : 0;
    }
    EXPECT_EQ(15 * 6, green);  // fifteen 100-rpm steps, two triangles each
}

TEST(PanelGaugeTest, TachometerWithoutAUsableRangeShowsItsFrameOnly)
{
    // The ranges are an empty one, one that would need 2001 marks, one whose width overflows a
    // 32-bit int, and one with a minimum below zero.
    for (const char *rpm : {"TACHORPM 0 2000 2000", "TACHORPM 0 0 200000", "TACHORPM 0 -2147483648 2147483647", "TACHORPM 0 -100 3000"}) {
        std::vector<const char *> lines = tachometerLines;
        // A later line for the same tachometer replaces the earlier one, so the added range
        // overrides 0 to 3000 while the colours and labels stay.
        lines.push_back(rpm);
        Panel p(lines);
        p.panel.DrawTach3d(0, 1500.0);
        EXPECT_EQ(frameTriVertices, NumVertex(p.Face().triVtxBuf)) << rpm;
        EXPECT_EQ(frameLineVertices, NumVertex(p.Face().lineVtxBuf)) << rpm;
        EXPECT_EQ(0, NumVertex(p.Overlay().triVtxBuf)) << rpm;
    }
}

TEST(PanelGaugeTest, TachometerIndexAtTheNumberOfRecordsDrawsNothing)
{
    Panel p(tachometerLines);
    // Records 0 and 1 exist, so 2 is the first index past the end. It and -1 are passed over
    // without even a frame.
    p.panel.DrawTach3d(2, 1000.0);
    p.panel.DrawTach3d(-1, 1000.0);
    EXPECT_EQ(0, NumVertex(p.Face().triVtxBuf));
    // Only record 0 was set up by the lines. Record 1 has an rpm range of 0 to 0, which is not
    // usable.
    p.panel.DrawTach3d(1, 1000.0);  // a record at zero: frame only
    EXPECT_EQ(frameTriVertices, NumVertex(p.Face().triVtxBuf));
}

// Airspeed dial over 324 degrees: ticks every 20 knots below the full scale, long and
// labelled at the label step.
TEST(PanelGaugeTest, AirspeedLabelStepFollowsTheFullScale)
{
    // The step between labels grows with the scale: 20 for 150 knots, 40 for 250, 60 for 350 and
    // 100 for 1000. For 350, ticks at 0 to 340 make 18, and the labels 0 to 300 make 6. At 1000
    // the last tick is 980, because the full scale itself gets none.
    const struct {
        double fullScale;
        int numTick, numLong;
        const char *lastLabel, *pastLabel;
    } rows[] = {{150.0, 8, 8, "140", "160"}, {350.0, 18, 6, "300", "360"}, {250.0, 13, 7, "240", "280"}, {1000.0, 50, 10, "900", "1000"}};
    const double arc = 324.0 * deg, w = 0.8 / 9.0, h = 0.8 / 7.0;
    for (const auto &row : rows) {
        Panel p({"AIRSPEED 0 0 1"});
        p.panel.DrawSpeed3d(0.0, 0.0, 0.0, 0.0, row.fullScale * kt, 0.0, arc);
        const int numLong = CountSegmentsReaching(p.Face(), KxVec3(), 0.72, KxWhite());
        EXPECT_EQ(row.numTick, numLong + CountSegmentsReaching(p.Face(), KxVec3(), 0.8, KxWhite())) << row.fullScale;
        EXPECT_EQ(row.numLong, numLong) << row.fullScale;
        const int last = atoi(row.lastLabel), past = atoi(row.pastLabel);
        // Both angles grow in proportion to the speed; for 350 knots the label 300 stands at 300 /
        // 350 * 324, about 278 degrees. The label past the end is looked for where the same rule
        // would have put it.
        const double t = last / row.fullScale * arc, u = past / row.fullScale * arc;
        EXPECT_TRUE(HasText(p.Face(), 0.64 * sin(t) - w, 0.64 * cos(t), w, h, row.lastLabel, KxWhite())) << row.fullScale;
        EXPECT_FALSE(HasText(p.Face(), 0.64 * sin(u) - w, 0.64 * cos(u), w, h, row.pastLabel, KxWhite())) << row.fullScale;
        EXPECT_TRUE(HasText(p.Face(), -w, 0.64, w, h, "0", KxWhite())) << row.fullScale;
    }
}

TEST(PanelGaugeTest, AirspeedNeedleAndArcColours)
{
    const double arc = 324.0 * deg;
    Panel p({"AIRSPEED 0 0 1"});
    p.panel.DrawSpeed3d(100.0 * kt, 40.0 * kt, 70.0 * kt, 90.0 * kt, 100.0 * kt, 0.0, arc);
    // Full scale is 324 degrees clockwise, which Angle answers as -36, so a whole turn is taken
    // off the expected value.
    EXPECT_NEAR(arc - 2.0 * M_PI, Angle(KxVec3(), NeedleTip(p.Overlay(), 0)), floatTolerance);  // the full scale, past the bottom
    // The arc's 47 sectors follow the frame: sector k (k = 2..48) has the colour reached after point k - 1.
    auto sectorColour = [&](int k, const KxColor &c) { return IsColour(p.Face().triColBuf, frameTriVertices + (k - 2) * 6, c); };
    // The limits 40, 70 and 90 knots on a scale of 100 are the fractions 0.4, 0.7 and 0.9. The
    // sectors checked below lie on either side of each limit; point k is at k / 48 of the scale.
    EXPECT_TRUE(sectorColour(2, KxWhite()));
    EXPECT_TRUE(sectorColour(20, KxWhite()));   // after point 19: 0.396 of the scale
    EXPECT_TRUE(sectorColour(21, KxGreen()));   // after point 20: 0.417
    EXPECT_TRUE(sectorColour(34, KxGreen()));   // after point 33: 0.6875
    EXPECT_TRUE(sectorColour(35, KxYellow()));  // after point 34: 0.708
    EXPECT_TRUE(sectorColour(44, KxYellow()));
    EXPECT_TRUE(sectorColour(45, KxRed()));  // after point 44: 0.917
    Panel green({"AIRSPEED 0 0 1"});
    green.panel.DrawSpeed3d(0.0, 0.0, 70.0 * kt, 90.0 * kt, 100.0 * kt, 0.0, arc);
    // With the first limit at 0 there is no white part, so the very first sector is already green.
    EXPECT_TRUE(IsColour(green.Face().triColBuf, frameTriVertices, KxGreen()));

    // Dividing by a full scale of 0 would give infinite or undefined coordinates. The needle has
    // to be left out, and what is still drawn must consist of finite numbers.
    for (double fullScale : {0.0, -10.0}) {
        Panel zero({"AIRSPEED 0 0 1"});
        zero.panel.DrawSpeed3d(50.0, 0.0, 0.0, 0.0, fullScale, 0.0, arc);
        EXPECT_EQ(0, NumVertex(zero.Overlay().triVtxBuf)) << fullScale;
        for (long i = 0; i < zero.Face().triVtxBuf.GetN(); ++i) {
            ASSERT_TRUE(isfinite(zero.Face().triVtxBuf[i])) << fullScale;
        }
    }
    Panel huge({"AIRSPEED 0 0 1"});
    // Near 1e300 adding 20 knots does not change a double, so a loop that counts up to such a
    // scale would not end.
    huge.panel.DrawSpeed3d(50.0, 0.0, 0.0, 0.0, 1e300, 0.0, arc);  // no marks, and no endless loop
    EXPECT_EQ(frameLineVertices, NumVertex(huge.Face().lineVtxBuf));
}

TEST(PanelGaugeTest, MachWindowOnlyWhenTheFileAsksForIt)
{
    const double w = 0.8 / 9.0, h = 0.8 / 7.0;
    Panel plain({"AIRSPEED 0 0 1"}), mach({"AIRSPEED 0 0 1", "SPEEDMCH TRUE"});
    plain.panel.DrawSpeed3d(100.0, 0.0, 0.0, 0.0, 200.0, 0.85, M_PI);
    mach.panel.DrawSpeed3d(100.0, 0.0, 0.0, 0.0, 200.0, 0.85, M_PI);
    EXPECT_FALSE(HasText(plain.Face(), -3.0 * w, -2.0 * h, w, h, "M 0.8", KxWhite()));
    // 0.85 has no exact binary form, so rounding to one decimal may give either text, and both are
    // accepted.
    EXPECT_TRUE(HasText(mach.Face(), -3.0 * w, -2.0 * h, w, h, "M 0.8", KxWhite()) || HasText(mach.Face(), -3.0 * w, -2.0 * h, w, h, "M 0.9", KxWhite()));
}

TEST(PanelGaugeTest, AltimeterNeedlesAtHundredsThousandsAndTenThousands)
{
    Panel p({"ALTITUDE 0 0 1"});
    // The reading is in metres, so 12345 feet are divided by the number of feet in a metre.
    p.panel.DrawAltitude3d(12345.0 / 3.2808399);
    // The first needle turns once per 1000 feet, the second per 10000 and the third per 100000:
    // 345 / 1000, 2345 / 10000 and 12345 / 100000. They are drawn longest first, which gives their
    // index in the overlay.
    const double turn[3] = {0.345, 0.2345, 0.12345}, length[3] = {0.8, 0.6, 0.4};
    for (int i = 0; i < 3; ++i) {
        const KxVec3 tip = NeedleTip(p.Overlay(), i);
        double a = Angle(KxVec3(), tip);
        a = a < 0.0 ? a + 2.0 * M_PI : a;
        EXPECT_NEAR(turn[i] * 2.0 * M_PI, a, floatTolerance) << i;
        EXPECT_NEAR(length[i], tip.GetLength(), floatTolerance) << i;
    }
    // Fifty marks divide the turn: the ten with a digit end at 0.8 and the forty between them at
    // 0.88.
    EXPECT_EQ(10, CountSegmentsReaching(p.Face(), KxVec3(), 0.8, KxWhite()));
    EXPECT_EQ(40, CountSegmentsReaching(p.Face(), KxVec3(), 0.88, KxWhite()));
    const double t = 3.0 * 36.0 * deg;
    EXPECT_TRUE(HasText(p.Face(), 0.64 * sin(t) - 0.05, 0.64 * cos(t) - 0.2 / 3.0, 0.1, 0.4 / 3.0, "3", KxWhite()));
}

// The ball's first triangles follow the frame: the sky fan from the horizon chord's middle.
TEST(PanelGaugeTest, HorizonFollowsPitchUntilTheBallIsAllSkyOrAllGround)
{
    const KxColor sky(0.0, 0.83, 0.83), ground(0.51, 0.2, 0.2);
    // The horizon moves 0.02 for each degree, downwards as the nose rises: 20 degrees gives -0.4.
    // At 40 degrees either way one colour fills the ball and its fan starts from the centre again.
    const struct {
        double pitch, apexY;
        int numSky, numGround;
    } rows[] = {{0.0, 0.0, 64, 64}, {20.0, -0.4, 64, 64}, {-20.0, 0.4, 64, 64}, {40.0, 0.0, 64, 0}, {60.0, 0.0, 64, 0}, {-40.0, 0.0, 0, 64}};
    for (const auto &row : rows) {
        Panel p({"ATTITUDE 0 0 1"});
        p.panel.DrawAttitude3d(row.pitch * deg, 0.0);
        const WzInstrumentPanel::Layer &f = p.Face();
        int numSky = 0, numGround = 0;
        // Sky and ground take up to 64 triangles each. When the ball has one colour, the other 64
        // looked at belong to what is drawn next, so they are told apart by colour.
        for (int t = 0; t < 128; ++t) {
            const long v = frameTriVertices + 3 * t;
            numSky += IsColour(f.triColBuf, v, sky) ? 1 : 0;
            numGround += IsColour(f.triColBuf, v, ground) ? 1 : 0;
        }
        EXPECT_EQ(row.numSky, numSky) << row.pitch;
        EXPECT_EQ(row.numGround, numGround) << row.pitch;
        EXPECT_NEAR(row.apexY, Vertex(f.triVtxBuf, frameTriVertices).y, floatTolerance) << row.pitch;
        EXPECT_NEAR(0.0, Vertex(f.triVtxBuf, frameTriVertices).x, floatTolerance) << row.pitch;
    }
}

TEST(PanelGaugeTest, BankTurnsTheBallClockwiseAndLeavesTheSymbol)
{
    Panel level({"ATTITUDE 0 0 1"}), banked({"ATTITUDE 0 0 1"});
    level.panel.DrawAttitude3d(20.0 * deg, 0.0);
    banked.panel.DrawAttitude3d(20.0 * deg, 30.0 * deg);
    const KxVec3 apex = Vertex(banked.Face().triVtxBuf, frameTriVertices);
    // The chord's middle at (0, -0.4) lies at 180 degrees; 30 more clockwise make 210, which Angle
    // answers as -150.
    EXPECT_NEAR(-150.0 * deg, Angle(KxVec3(), apex), floatTolerance);  // (0, -0.4) turned 30 degrees clockwise
    EXPECT_NEAR(0.4, apex.GetLength(), floatTolerance);
    // The sizes are compared first because the loop reads both buffers with one index. Exact
    // equality is right here, as the bank must not enter the symbol's arithmetic at all.
    ASSERT_EQ(level.Overlay().triVtxBuf.GetN(), banked.Overlay().triVtxBuf.GetN());
    for (long i = 0; i < level.Overlay().triVtxBuf.GetN(); ++i) {
        ASSERT_EQ(level.Overlay().triVtxBuf[i], banked.Overlay().triVtxBuf[i]);
    }
    EXPECT_EQ(3 * (1 + 20 + 6), NumVertex(level.Overlay().triVtxBuf));  // pointer, wing bar, centre dot
}

// The card turns so that the heading stands at the top, its label upright under the lubber line.
TEST(PanelGaugeTest, HeadingCardBringsTheHeadingToTheTop)
{
    const struct {
        double heading;
        const char *top;
        bool bugRing;
    } rows[] = {{90.0, "E", false}, {0.0, "N", true}, {180.0, "S", false}, {270.0, "W", true}};
    for (const auto &row : rows) {
        Panel p({"HEADING_ 0 0 1"});
        // The last argument selects the bug and so draws its ring. The rows switch it on and off,
        // so both cases are checked.
        p.panel.DrawHeading3d(row.heading * deg, KXTRUE, 0.0, row.bugRing ? KXTRUE : KXFALSE);
        EXPECT_TRUE(HasText(p.Face(), -0.05, 0.74, 0.1, 0.12, row.top, KxWhite())) << row.heading;
        // The selected bug's ring: twelve segments of radius 0.1 round (-0.9, -0.9).
        EXPECT_EQ(row.bugRing ? 12 : 0, CountSegmentsReaching(p.Face(), KxVec3(-0.9, -0.9, 0.0), 0.1, KxWhite())) << row.heading;
    }
}

TEST(PanelGaugeTest, VerticalSpeedNeedleHeldAt1900FeetPerMinute)
{
    // The angle is -90 + 0.09 * feet per minute, so 1000 points straight up. Beyond 1900 either
    // way the needle stays: 3000 gives 81 degrees, and -5000 gives -90 - 171 = -261.
    const struct {
        double feetPerMinute, angle;
    } rows[] = {{0.0, -90.0}, {1000.0, 0.0}, {-1000.0, -180.0}, {1900.0, 81.0}, {3000.0, 81.0}, {-500.0, -135.0}, {-5000.0, -261.0}};
    for (const auto &row : rows) {
        Panel p({"VERTICAL 0 0 1"});
        // The function takes metres per second: feet become metres by 0.3048 and minutes seconds
        // by 60.
        p.panel.DrawVSI3d(row.feetPerMinute * 0.3048 / 60.0);
        const KxVec3 tip = NeedleTip(p.Overlay(), 0);
        // Coordinates are compared because -261 and 99 degrees are the same direction, which Angle
        // would answer as 99.
        EXPECT_NEAR(0.64 * sin(row.angle * deg), tip.x, floatTolerance) << row.feetPerMinute;
        EXPECT_NEAR(0.64 * cos(row.angle * deg), tip.y, floatTolerance) << row.feetPerMinute;
    }
    Panel p({"VERTICAL 0 0 1"});
    p.panel.DrawVSI3d(0.0);
    // 500 feet per minute is 45 degrees from the zero mark at the left. With both coordinates
    // negative this is the label for descent; the one for climb lies above it.
    const double r = 0.8 * 8.0 / 9.0, t = 500.0 * M_PI / 2000.0;
    EXPECT_TRUE(HasText(p.Face(), -r * cos(t) - 0.1125, -r * sin(t) - 0.075, 0.1125, 0.15, "5", KxWhite()));  // the lower "5"
    EXPECT_TRUE(HasText(p.Face(), r - 0.1125, -0.075, 0.1125, 0.15, "20", KxWhite()));
}

TEST(PanelGaugeTest, SlipBallHeldAtTwentyDegrees)
{
    // The ball's angle is five times the side slip: 0.02 gives 0.1 radian. 0.1 would give 0.5 and
    // is held at 20 degrees, about 0.35.
    const struct {
        double sideSlip, theta;
    } rows[] = {{0.0, 0.0}, {0.02, 0.1}, {0.1, 20.0 * deg}, {-0.3, -20.0 * deg}};
    for (const auto &row : rows) {
        Panel p({"TRNCOORD 0 0 1"});
        p.panel.DrawTurnCoordinator3d(row.sideSlip, 0.0);
        const KxVec3 first = Vertex(p.Face().triVtxBuf, frameTriVertices + 36);  // after the tube's twelve triangles
        EXPECT_TRUE(IsColour(p.Face().triColBuf, frameTriVertices + 36, KxBlack())) << row.sideSlip;
        // The ball's centre runs on a circle of radius 1 round (0, 0.6), and its first vertex lies
        // 0.1 to the right of it. Without slip that is (0.1, -0.4).
        EXPECT_NEAR(sin(row.theta) + 0.1, first.x, floatTolerance) << row.sideSlip;
        EXPECT_NEAR(0.6 - cos(row.theta), first.y, floatTolerance) << row.sideSlip;
    }
}

TEST(PanelGaugeTest, TurnSymbolBanksTwentyDegreesAtStandardRateHeldAtSixty)
{
    // The bank has the opposite sign of the turn rate: -3 degrees a second lifts the right wing by
    // 20 degrees. -30 would give 200 and is held at 60.
    const struct {
        double turnRate, bank;
    } rows[] = {{0.0, 0.0}, {-3.0 * deg, 20.0}, {3.0 * deg, -20.0}, {-30.0 * deg, 60.0}};
    for (const auto &row : rows) {
        Panel p({"TRNCOORD 0 0 1"});
        p.panel.DrawTurnCoordinator3d(0.0, row.turnRate);
        // The symbol is the last 23 triangles of the face, so its vertices are counted back from
        // the end; the wing tip is the second vertex of triangle 12.
        const KxVec3 rightTip = Vertex(p.Face().triVtxBuf, NumVertex(p.Face().triVtxBuf) - 3 * 23 + 3 * 12 + 1);  // outline point (0.7, 0.01)
        // The outline point is itself slightly above the axis, by about 0.8 degrees, so its own
        // angle is subtracted to leave the bank alone.
        EXPECT_NEAR(row.bank * deg, atan2(rightTip.y, rightTip.x) - atan2(0.01, 0.7), floatTolerance) << row.turnRate;
    }
}

// The frame's readings reach the bar gauges as fractions of their scales.
TEST(PanelDrawTest, BarGaugesShowTheirReadingsAndAnEmptyTankOfNoCapacity)
{
    // Fuel is what is left over the capacity, with 0 for no capacity. The flap pointer falls as
    // the flap goes out, 1 - 0.25 = 0.75, and trim from -1 to 1 maps to 0 to 1, so -0.5 gives
    // 0.25.
    const struct {
        const char *gauge;
        double fuelLeft, fuelCapacity, flap, trim, fraction;
    } rows[] = {
        {"FUEL____ 0 0 1 1", 500.0, 1000.0, 0.0, 0.0, 0.5}, {"FUEL____ 0 0 1 1", 500.0, 0.0, 0.0, 0.0, 0.0}, {"FUEL____ 0 0 1 1", 0.0, 0.0, 0.0, 0.0, 0.0},
        {"FLAP____ 0 0 1 1", 0.0, 0.0, 0.25, 0.0, 0.75},    {"ELEVTRIM 0 0 1 1", 0.0, 0.0, 0.0, -0.5, 0.25},
    };
    for (const auto &row : rows) {
        Panel p({row.gauge});
        WzAirplaneProperty prop;
        WzCockpitIndicationSet set;
        // The set is put into its cleared state first; the readings have to be filled in after it.
        set.CleanUp();
        set.inst.fuelLeft[0] = row.fuelLeft;
        set.inst.fuelCapacity[0] = row.fuelCapacity;
        set.inst.flap = row.flap;
        set.inst.elevatorTrim = row.trim;
        p.panel.BeginDraw3d(KxVec3(), KxVec3(), prop);
        p.panel.Draw3d(prop, set);
        KxVec3 tri[3];
        LastTriangle(p.Face(), tri);
        EXPECT_NEAR(0.71 * row.fraction + 0.16, tri[0].y, floatTolerance) << row.gauge << " " << row.fuelCapacity;
    }
}

TEST(PanelDrawTest, PanelSpeedsStandInForTheReadingsOnes)
{
    WzAirplaneProperty prop;
    WzCockpitIndicationSet set;
    set.CleanUp();
    set.inst.airSpeed = 100.0 * kt;
    // The first panel leaves its speeds at -1 and so uses those of the reading; the second brings
    // its own full scale and sweep.
    Panel readings({"AIRSPEED 0 0 1"}), own({"AIRSPEED 0 0 1", "SPEEDRNG 200kt", "SPEEDARC 180deg"});
    for (Panel *p : {&readings, &own}) {
        p->panel.BeginDraw3d(KxVec3(), KxVec3(), prop);
        p->panel.Draw3d(prop, set);
    }
    EXPECT_EQ(0, NumVertex(readings.Overlay().triVtxBuf));  // the reading's full scale of 0: no needle
    // One needle is nine vertices. The assertion comes before NeedleTip because that reads vertex
    // 5.
    ASSERT_EQ(9, NumVertex(own.Overlay().triVtxBuf));
    EXPECT_NEAR(M_PI / 2.0, Angle(KxVec3(), NeedleTip(own.Overlay(), 0)), floatTolerance);  // half the scale over half a turn
}

TEST(PanelDrawTest, BeginEmptiesWhatTheLastFrameBuilt)
{
    WzAirplaneProperty prop;
    WzCockpitIndicationSet set;
    set.CleanUp();
    WzInstrumentPanel panel;
    panel.BeginDraw3d(KxVec3(), KxVec3(), prop);
    panel.Draw3d(prop, set);
    // The count is copied, because the reference from GetFace shows the buffer's current contents
    // and the next BeginDraw3d empties it.
    const long first = panel.GetFace().triVtxBuf.GetN();
    EXPECT_GT(first, 0);
    panel.BeginDraw3d(KxVec3(), KxVec3(), prop);
    EXPECT_EQ(0, panel.GetFace().triVtxBuf.GetN());
    EXPECT_EQ(0, panel.GetOverlay().lineVtxBuf.GetN());
    panel.Draw3d(prop, set);
    // The same readings give the same number of floats again; anything left over from the first
    // frame would make it larger.
    EXPECT_EQ(first, panel.GetFace().triVtxBuf.GetN());
}

}  // namespace
