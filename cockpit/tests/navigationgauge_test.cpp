/*
 * Builds the line and triangle buffers of the navigation gauges in memory and searches them for
 * the shapes that fixed readings must give; nothing is drawn. A reading is filled in field by
 * field, its Build() turns it into a fresh GaugeBuffers, and the test then asks that object for
 * segments, triangles, rings or texts at expected places. Most builds use the identity matrix, so
 * those coordinates are in gauge units, with the centre at (0, 0). The searches depend on the
 * order in which vertices were added but not on where in the buffer a shape lies. The last tests
 * place gauges by a centre and radius instead.
 */
#include <gtest/gtest.h>

#include <math.h>

#include <string>
#include <vector>

#include "cockpit/wznavigationgauge.h"
#include "cockpit/wzwirefont_makebuf.h"

namespace {

// Expected values are doubles while the buffers hold floats, so exact comparison would fail. Near
// 1 a float is off by less than 1e-7, and the finest offset searched for is the needles' 0.01, so
// this bound absorbs rounding without confusing neighbouring shapes.
const double gaugeTol = 1e-5;

// Angles go to the gauges in radians; the tests state them in degrees.
double Deg(double d)
{
    return d * M_PI / 180.0;
}

// The output of one gauge: vertices have three floats and colours four. Lines are read as vertex
// pairs and triangles as triples, with no sharing between neighbours. GetN() counts floats,
// GetNumElement() vertices.
struct GaugeBuffers {
    KxGLVertexBuffer lineVtx, triVtx;
    KxGLColorBuffer lineCol, triCol;

    std::vector<float> LineFloats() const { return std::vector<float>(lineVtx.GetArray(), lineVtx.GetArray() + lineVtx.GetN()); }
    std::vector<float> TriFloats() const { return std::vector<float>(triVtx.GetArray(), triVtx.GetArray() + triVtx.GetN()); }
    // Drops z, so the shape searches compare only positions in the gauge's plane. HasRun compares
    // z as well.
    KxVec2 Vertex(const KxGLVertexBuffer &b, long i) const { return KxVec2(b[3 * i], b[3 * i + 1]); }

    // The ends must come in the order in which they were added: a segment stored from b to a is
    // not found. Expected ends therefore have to follow the gauge's drawing direction.
    bool HasSegment(const KxVec2 &a, const KxVec2 &b, double within = gaugeTol) const
    {
        // Stepping by two keeps to whole segments, so the end of one and the start of the next are
        // never taken for a line.
        for (long i = 0; i + 1 < lineVtx.GetNumElement(); i += 2) {
            if ((Vertex(lineVtx, i) - a).GetLength() < within && (Vertex(lineVtx, i + 1) - b).GetLength() < within) {
                return true;
            }
        }
        return false;
    }
    // The first vertex and the winding must match too: the same corners listed from another start
    // do not count.
    bool HasTriangle(const KxVec2 &a, const KxVec2 &b, const KxVec2 &c) const
    {
        for (long i = 0; i + 2 < triVtx.GetNumElement(); i += 3) {
            if ((Vertex(triVtx, i) - a).GetLength() < gaugeTol && (Vertex(triVtx, i + 1) - b).GetLength() < gaugeTol &&
                (Vertex(triVtx, i + 2) - c).GetLength() < gaugeTol) {
                return true;
            }
        }
        return false;
    }
    // The ring that marks a selected gauge: twelve chords of 30 degrees on a circle of radius 0.1,
    // counterclockwise from the right. The first runs from (0.1, 0) to about (0.0866, 0.05) off
    // the centre. One missing chord makes the answer false.
    bool HasRing(const KxVec2 &centre) const
    {
        for (int i = 0; i < 12; ++i) {
            const KxVec2 a = centre + 0.1 * KxVec2(cos(Deg(30 * i)), sin(Deg(30 * i))), b = centre + 0.1 * KxVec2(cos(Deg(30 * i + 30)), sin(Deg(30 * i + 30)));
            if (!HasSegment(a, b)) {
                return false;
            }
        }
        return true;
    }
    // The segments and triangles of a text under a matrix appear in the buffers in one run.
    bool HasText(const char *text, const KxMatrix4x4 &m) const
    {
        // Writes the text alone into scratch buffers with the same font routine, so the expected
        // strokes need not be listed by hand. White is only a filler, as colours are not compared.
        GaugeBuffers t;
        WzAddWireFontVertexBuffer(t.lineVtx, t.lineCol, t.triVtx, t.triCol, m, text, KxWhite());
        return HasRun(LineFloats(), t.LineFloats()) && HasRun(TriFloats(), t.TriFloats());
    }
    // Looks for run as one unbroken stretch of all. An empty run is found at once, so a text that
    // yields no triangles is decided by its lines alone.
    static bool HasRun(const std::vector<float> &all, const std::vector<float> &run)
    {
        // Candidates start at whole vertices, three floats apart. The bound is written as a sum
        // because the sizes are unsigned: with 6 floats in all and 9 in run, a subtraction would
        // wrap round, while 0 + 9 <= 6 simply ends the search.
        for (size_t start = 0; start + run.size() <= all.size(); start += 3) {
            size_t i = 0;
            while (i < run.size() && fabs(all[start + i] - run[i]) < gaugeTol) {
                ++i;
            }
            if (i == run.size()) {
                return true;
            }
        }
        return false;
    }
    // A colour array shorter or longer than its vertex array would pair colours with the wrong
    // vertices. The Build() methods call this, so readings built through them are checked without
    // further ado.
    void ExpectColoursInStep() const
    {
        EXPECT_EQ(lineVtx.GetNumElement(), lineCol.GetNumElement());
        EXPECT_EQ(triVtx.GetNumElement(), triCol.GetNumElement());
    }
};

// The scale acts on the text first and the shift after it, so characters are 0.1 wide and (x, y)
// stays in gauge units. The tests use (-0.6, -0.22) for the station name or INOP and (-0.6, 0.1)
// for the distance.
KxMatrix4x4 TextAt(double x, double y)
{
    KxMatrix4x4 m;
    m.Translate(x, y, 0.0).Scale(0.1, 0.12, 1.0);
    return m;
}

// One NAV reading with its defaults: a tuned VOR on receiver 0, centred.
struct Nav {
    int receiverId = 0;
    const char *name = "ABC";
    KXBOOL isIls = KXFALSE;
    // Only the sign matters to the flag: positive points up, negative down, and zero draws none.
    int toFrom = 0;
    // All three in radians. Full lateral scale is 2.5 degrees for an ILS and 10 for a VOR.
    double obs = 0.0, lateral = 0.0, glideSlope = 0.0;
    KXBOOL isDme = KXFALSE;
    // In metres, though the gauge shows nautical miles.
    double dme = 0.0;
    KXBOOL selected = KXFALSE, inop = KXFALSE;

    GaugeBuffers Build() const
    {
        GaugeBuffers b;
        // White and 0.3 grey are kept apart so that a test can tell from the colour buffer which
        // of the two a shape was given.
        WzNavigationGauge::AddNavVertexArray(b.lineVtx, b.lineCol, b.triVtx, b.triCol, KxWhite(), KxGrayScale(0.3), KxMatrix4x4(), receiverId, KXOK, name,
                                             KXTRUE, isIls, toFrom, obs, lateral, glideSlope, isDme, dme, selected, inop);
        b.ExpectColoursInStep();
        return b;
    }
};

// One HSI reading: the NAV reading with the heading and the bug; heading 0 and course 0 by
// default, so that card and course frames are the gauge's.
struct Hsi : Nav {
    double heading = 0.0;
    KXBOOL showBug = KXTRUE;
    double bug = 0.0;
    KXBOOL bugSelected = KXFALSE;

    // Hides Nav::Build rather than overriding it, so the static type of the object decides which
    // gauge is built. The inherited receiverId is not used here.
    GaugeBuffers Build() const
    {
        GaugeBuffers b;
        WzNavigationGauge::AddHsiVertexArray(b.lineVtx, b.lineCol, b.triVtx, b.triCol, heading, KxWhite(), KxMatrix4x4(), KXOK, name, KXTRUE, isIls, toFrom,
                                             obs, lateral, glideSlope, isDme, dme, selected, showBug, bug, bugSelected, inop);
        b.ExpectColoursInStep();
        return b;
    }
};

// Receiver 0 has an upright needle that moves sideways: full scale puts it at 0.6, and it is
// pinned at 0.63. Two full scales would give 1.2 and so end at the pin.
TEST(NavGauge, CrossedNeedleFollowsTheLateralDeviation)
{
    struct Case {
        KXBOOL isIls;
        double fullScales, h;
    } cases[] = {{KXTRUE, 1, 0.6}, {KXTRUE, 2, 0.63}, {KXFALSE, 1, 0.6}, {KXFALSE, -2, -0.63}, {KXFALSE, 0.5, 0.3}, {KXFALSE, 0, 0}};
    for (const Case &c : cases) {
        Nav nav;
        nav.isIls = c.isIls;
        nav.lateral = c.fullScales * Deg(c.isIls == KXTRUE ? 2.5 : 10.0);
        const GaugeBuffers b = nav.Build();
        // Half the chord of the circle of radius 0.65 at offset h, so the needle ends on the rim.
        // For h = 0.6 this is sqrt(0.4225 - 0.36) = 0.25, for the pinned 0.63 it is 0.16.
        const double s = sqrt(0.65 * 0.65 - c.h * c.h);
        EXPECT_TRUE(b.HasSegment(KxVec2(c.h, -s), KxVec2(c.h, s))) << c.fullScales;
        // The needle is also filled as a strip 0.02 wide around its line; this is one of the
        // triangles.
        EXPECT_TRUE(b.HasTriangle(KxVec2(c.h - 0.01, -s), KxVec2(c.h - 0.01, s), KxVec2(c.h + 0.01, s))) << c.fullScales;
        EXPECT_TRUE(b.HasSegment(KxVec2(0.6, 0.03), KxVec2(0.6, -0.03)));  // the fifth scale mark
    }
}

// A glide slope of 0.7 degrees lifts the needle of an ILS to 0.6. The same value on a VOR is
// ignored and the needle lies level through the centre, with the full half length of 0.65.
TEST(NavGauge, HorizontalNeedleShowsTheGlideSlopeOfAnIlsOnly)
{
    struct Case {
        KXBOOL isIls;
        double v;
    } cases[] = {{KXTRUE, 0.6}, {KXFALSE, 0.0}};
    for (const Case &c : cases) {
        Nav nav;
        nav.isIls = c.isIls;
        nav.glideSlope = Deg(0.7);
        const double s = sqrt(0.65 * 0.65 - c.v * c.v);
        const GaugeBuffers b = nav.Build();
        EXPECT_TRUE(b.HasSegment(KxVec2(-s, c.v), KxVec2(s, c.v))) << c.isIls;
        EXPECT_TRUE(b.HasTriangle(KxVec2(-s, c.v - 0.01), KxVec2(s, c.v - 0.01), KxVec2(s, c.v + 0.01))) << c.isIls;
    }
}

// The needle of receiver 1 is the one segment with both ends on the circle of radius 0.65;
// its swing is the angle of the far end seen from the pivot (0, 1).
TEST(NavGauge, HingedNeedleSwingsTwentyDegreesAtFullScaleAndPinsAtTwentyFour)
{
    // The swing is 20 degrees a full scale up to the stop: three full scales would be 60 and show
    // 24, half a scale shows 10.
    struct Case {
        KXBOOL isIls;
        double fullScales, swingDeg;
    } cases[] = {{KXFALSE, 1, 20}, {KXFALSE, 3, 24}, {KXTRUE, -1, -20}, {KXTRUE, 0.5, 10}, {KXFALSE, -3, -24}};
    for (const Case &c : cases) {
        Nav nav;
        nav.receiverId = 1;
        nav.isIls = c.isIls;
        nav.lateral = c.fullScales * Deg(c.isIls == KXTRUE ? 2.5 : 10.0);
        const GaugeBuffers b = nav.Build();
        int found = 0;
        for (long i = 0; i + 1 < b.lineVtx.GetNumElement(); i += 2) {
            const KxVec2 far = b.Vertex(b.lineVtx, i), nearEnd = b.Vertex(b.lineVtx, i + 1);
            if (fabs(far.GetLength() - 0.65) < gaugeTol && fabs(nearEnd.GetLength() - 0.65) < gaugeTol) {
                ++found;
                // The angle is taken from straight down at the pivot, positive to the right, hence
                // 1 - y as the second argument. Both ends must give the same angle, which proves
                // that the line points at the pivot.
                EXPECT_NEAR(Deg(c.swingDeg), atan2(far.x, 1.0 - far.y), 1e-6) << c.fullScales;
                EXPECT_NEAR(Deg(c.swingDeg), atan2(nearEnd.x, 1.0 - nearEnd.y), 1e-6) << c.fullScales;
                EXPECT_LT(nearEnd.y, 1.0);
                EXPECT_GT((far - KxVec2(0, 1)).GetLength(), (nearEnd - KxVec2(0, 1)).GetLength());
            }
        }
        // Without this count the checks inside the loop would pass unseen if no needle were drawn.
        EXPECT_EQ(1, found) << c.fullScales;
    }
}

TEST(NavGauge, HingedNeedleNeverShowsAGlideSlope)
{
    Nav level, off;
    level.receiverId = off.receiverId = 1;
    level.isIls = off.isIls = KXTRUE;
    off.glideSlope = Deg(0.7);
    // Exact equality is right here: both buffers come from the same arithmetic, and nothing in
    // them may depend on the glide slope.
    EXPECT_EQ(level.Build().LineFloats(), off.Build().LineFloats());
    EXPECT_EQ(level.Build().TriFloats(), off.Build().TriFloats());
}

// 18520 m divided by 1852 reads 10.0, with one decimal. When the receiver is inoperative the
// distance goes and INOP takes the place of the station name.
TEST(NavGauge, DmeReadsNauticalMilesUnlessInop)
{
    Nav nav;
    nav.isDme = KXTRUE;
    nav.dme = 18520.0;
    GaugeBuffers b = nav.Build();
    EXPECT_TRUE(b.HasText("10.0", TextAt(-0.6, 0.1)));
    EXPECT_TRUE(b.HasText("ABC", TextAt(-0.6, -0.22)));
    EXPECT_FALSE(b.HasText("INOP", TextAt(-0.6, -0.22)));

    nav.inop = KXTRUE;
    b = nav.Build();
    EXPECT_FALSE(b.HasText("10.0", TextAt(-0.6, 0.1)));
    EXPECT_FALSE(b.HasText("ABC", TextAt(-0.6, -0.22)));
    EXPECT_TRUE(b.HasText("INOP", TextAt(-0.6, -0.22)));

    // A readout longer than any fixed buffer of a few characters is written whole.
    nav.inop = KXFALSE;
    // 1852 needs only 11 bits, so this product is exact in a double and the 19 digits before the
    // point are well defined.
    nav.dme = 1852.0 * 1152921504606846976.0;  // 2^60 nautical miles
    EXPECT_TRUE(nav.Build().HasText("1152921504606846976.0", TextAt(-0.6, 0.1)));
}

TEST(NavGauge, InopLeavesOutNeedlesBarsAndFlag)
{
    for (int receiver : {0, 1}) {
        Nav nav;
        nav.receiverId = receiver;
        nav.toFrom = 1;
        const GaugeBuffers working = nav.Build();
        nav.inop = KXTRUE;
        const GaugeBuffers failed = nav.Build();
        // The flag's colour depends on the receiver: white on the crossed needles, grey on the
        // hinged one.
        const KxColor flag = receiver == 0 ? KxWhite() : KxGrayScale(0.3);
        EXPECT_TRUE(working.HasTriangle(KxVec2(0.2, 0.3), KxVec2(0.4, 0.3), KxVec2(0.3, 0.4))) << receiver;
        // Four floats from the end is the red of the last vertex, so this also requires the flag
        // to be the last triangle added.
        EXPECT_FLOAT_EQ((float)flag.Ri() / 255.0f, working.triCol[working.triCol.GetN() - 4]) << receiver;
        // With no deviation the needles of both receivers coincide in this upright line, so one
        // check serves both.
        EXPECT_TRUE(working.HasSegment(KxVec2(0, -0.65), KxVec2(0, 0.65))) << receiver;
        EXPECT_FALSE(failed.HasTriangle(KxVec2(0.2, 0.3), KxVec2(0.4, 0.3), KxVec2(0.3, 0.4))) << receiver;
        EXPECT_FALSE(failed.HasSegment(KxVec2(0, -0.65), KxVec2(0, 0.65))) << receiver;
        EXPECT_TRUE(failed.HasSegment(KxVec2(-0.04, 0), KxVec2(0, 0.04))) << receiver;  // the centre diamond stays
    }
    Nav nav;
    nav.inop = KXTRUE;
    EXPECT_TRUE(nav.Build().HasSegment(KxVec2(0.6, 0.03), KxVec2(0.6, -0.03)));  // scale marks stay
}

// The value 5 must act like 1. Every case checks both triangles, so a flag drawn in the wrong
// direction is caught as well as a missing one.
TEST(NavGauge, ToFromFlagPointsUpOrDownOrIsAbsent)
{
    const KxVec2 up[3] = {KxVec2(0.2, 0.3), KxVec2(0.4, 0.3), KxVec2(0.3, 0.4)}, down[3] = {KxVec2(0.2, 0.2), KxVec2(0.4, 0.2), KxVec2(0.3, 0.1)};
    struct Case {
        int toFrom;
        bool up, down;
    } cases[] = {{0, false, false}, {1, true, false}, {-1, false, true}, {5, true, false}};
    for (int receiver : {0, 1}) {
        for (const Case &c : cases) {
            Nav nav;
            nav.receiverId = receiver;
            nav.toFrom = c.toFrom;
            const GaugeBuffers b = nav.Build();
            EXPECT_EQ(c.up, b.HasTriangle(up[0], up[1], up[2])) << receiver << " " << c.toFrom;
            EXPECT_EQ(c.down, b.HasTriangle(down[0], down[1], down[2])) << receiver << " " << c.toFrom;
        }
    }
}

// Receiver 2 draws the card, texts, course index and ring that every receiver draws first,
// and no face: its buffers are the start of receiver 0's.
TEST(NavGauge, UnknownReceiverDrawsNoFace)
{
    // Selection, distance, deviation and flag are all set, so that the ring and the readout are in
    // the shared start while needle and flag come after it.
    Nav nav;
    nav.selected = KXTRUE;
    nav.isDme = KXTRUE;
    nav.dme = 5000;
    nav.lateral = Deg(3);
    nav.toFrom = 1;
    const GaugeBuffers zero = nav.Build();
    nav.receiverId = 2;
    const GaugeBuffers two = nav.Build();
    const std::vector<float> zl = zero.LineFloats(), tl = two.LineFloats(), zt = zero.TriFloats(), tt = two.TriFloats();
    // These must stop the test: the iterators below step tl.size() and tt.size() into the longer
    // buffers and would run past the end otherwise.
    ASSERT_LT(tl.size(), zl.size());
    ASSERT_LT(tt.size(), zt.size());
    EXPECT_EQ(tl, std::vector<float>(zl.begin(), zl.begin() + (long)tl.size()));
    EXPECT_EQ(tt, std::vector<float>(zt.begin(), zt.begin() + (long)tt.size()));
    EXPECT_TRUE(two.HasRing(KxVec2(-0.9, -0.9)));
    EXPECT_TRUE(two.HasTriangle(KxVec2(0, 0.75), KxVec2(-0.05, 0.65), KxVec2(0.05, 0.65)));
    nav.selected = KXFALSE;
    EXPECT_FALSE(nav.Build().HasRing(KxVec2(-0.9, -0.9)));
}

TEST(NavGauge, CourseCardTurnsUnderTheIndex)
{
    Nav nav;
    nav.obs = Deg(90);  // the card turns clockwise by the course: its top tick moves to the right
    EXPECT_TRUE(nav.Build().HasSegment(KxVec2(0.74, 0), KxVec2(0.84, 0)));
    nav.obs = 0;
    EXPECT_TRUE(nav.Build().HasSegment(KxVec2(0, 0.74), KxVec2(0, 0.84)));
}

// Directions are measured clockwise from the top, hence (sin, cos). The normal card's ticks run
// inward from 0.95, to 0.85 at the tens and 0.90 at the fives. The reverse card's run outward from
// 0.74, to 0.84 and 0.79.
TEST(CompassCard, TicksAndCentredLabels)
{
    GaugeBuffers normal, reverse;
    WzNavigationGauge::AddDirectionVertexArray(normal.lineVtx, normal.lineCol, normal.triVtx, normal.triCol, KxWhite(), KxMatrix4x4());
    WzNavigationGauge::AddReverseDirectionVertexArray(reverse.lineVtx, reverse.lineCol, reverse.triVtx, reverse.triCol, KxWhite(), KxMatrix4x4());
    normal.ExpectColoursInStep();
    const double t5 = Deg(5), t10 = Deg(10);
    EXPECT_TRUE(normal.HasSegment(KxVec2(0, 0.95), KxVec2(0, 0.85)));
    EXPECT_TRUE(normal.HasSegment(0.95 * KxVec2(sin(t5), cos(t5)), 0.90 * KxVec2(sin(t5), cos(t5))));
    EXPECT_TRUE(normal.HasSegment(0.95 * KxVec2(sin(t10), cos(t10)), 0.85 * KxVec2(sin(t10), cos(t10))));
    EXPECT_TRUE(reverse.HasSegment(KxVec2(0, 0.74), KxVec2(0, 0.84)));
    EXPECT_TRUE(reverse.HasSegment(0.74 * KxVec2(sin(t5), cos(t5)), 0.79 * KxVec2(sin(t5), cos(t5))));

    // "12" at 120 degrees: its matrix shifted left by one character (two of 0.10, halved).
    const double t = Deg(120);
    KxMatrix4x4 twelve;
    // Read from the right, as the points meet it: size the text, centre it, turn it clockwise by
    // 120 degrees so that its top faces outward, then move it to radius 0.74. Another order would
    // shift the label off its direction.
    twelve.Translate(0.74 * sin(t), 0.74 * cos(t), 0).RotateXY(-t).Translate(-0.10, 0, 0).Scale(0.10, 0.12, 1);
    EXPECT_TRUE(normal.HasText("12", twelve));
    KxMatrix4x4 east;
    // A single character 0.09 wide is centred by half of that, 0.045.
    east.Translate(0.87, 0, 0).RotateXY(-Deg(90)).Translate(-0.045, 0, 0).Scale(0.09, 0.11, 1);
    EXPECT_TRUE(reverse.HasText("E", east));
}

TEST(HeadingBug, FilledWhenSelectedElseOutlined)
{
    for (KXBOOL selected : {KXTRUE, KXFALSE}) {
        GaugeBuffers b;
        WzNavigationGauge::AddHeadingBugVertexArray(b.lineVtx, b.lineCol, b.triVtx, b.triCol, Deg(90), selected, KxWhite(), KxMatrix4x4());
        b.ExpectColoursInStep();
        // Seven triangles when filled, eight separate segments when outlined; the two forms never
        // appear together.
        EXPECT_EQ(selected == KXTRUE ? 21 : 0, b.triVtx.GetNumElement());
        EXPECT_EQ(selected == KXTRUE ? 0 : 16, b.lineVtx.GetNumElement());
        // Turned counterclockwise by 90 degrees: the point (0, 0.82) comes to (-0.82, 0).
        if (selected == KXTRUE) {
            // A quarter turn takes (x, y) to (-y, x), so the corner (0.03, 0.88) is expected at
            // (-0.88, 0.03).
            EXPECT_TRUE(b.HasTriangle(KxVec2(-0.96, 0), KxVec2(-0.88, 0.03), KxVec2(-0.82, 0)));
            EXPECT_TRUE(b.HasTriangle(KxVec2(-0.96, 0), KxVec2(-0.82, 0), KxVec2(-0.88, -0.03)));
        } else {
            EXPECT_TRUE(b.HasSegment(KxVec2(-0.88, 0.03), KxVec2(-0.82, 0)));
            EXPECT_TRUE(b.HasSegment(KxVec2(-0.82, 0), KxVec2(-0.88, -0.03)));
        }
    }
}

// The ring at the lower right follows the bug's selection even while the bug is hidden. The ring
// at the lower left belongs to the NAV selection, and the two are independent.
TEST(Hsi, HeadingBugRingWithoutTheBug)
{
    Hsi hsi;
    hsi.showBug = KXFALSE;
    hsi.bugSelected = KXTRUE;
    GaugeBuffers b = hsi.Build();
    EXPECT_FALSE(b.HasTriangle(KxVec2(0, 0.96), KxVec2(0.08, 0.96), KxVec2(0.08, 0.88)));
    // The outline must be missing as well, since a hidden bug may appear in neither form.
    EXPECT_FALSE(b.HasSegment(KxVec2(0, 0.96), KxVec2(0.08, 0.96)));
    EXPECT_TRUE(b.HasRing(KxVec2(0.9, -0.9)));
    EXPECT_FALSE(b.HasRing(KxVec2(-0.9, -0.9)));

    hsi.showBug = KXTRUE;
    b = hsi.Build();
    EXPECT_TRUE(b.HasTriangle(KxVec2(0, 0.96), KxVec2(0.08, 0.96), KxVec2(0.08, 0.88)));
    hsi.bugSelected = KXFALSE;
    hsi.selected = KXTRUE;
    b = hsi.Build();
    EXPECT_TRUE(b.HasSegment(KxVec2(0, 0.96), KxVec2(0.08, 0.96)));
    EXPECT_FALSE(b.HasRing(KxVec2(0.9, -0.9)));
    EXPECT_TRUE(b.HasRing(KxVec2(-0.9, -0.9)));
}

// The line moves 0.6 a full scale and is pinned at 0.68. Its half length is the chord of the
// circle of radius 0.7, but at most 0.35: at 0.6 the chord gives 0.36 and is capped, at 0.68 it
// gives about 0.17 and is used. The last case lies between full scale and the pin.
TEST(Hsi, DeviationLineIsPinnedAndCapped)
{
    struct Case {
        double fullScales, h, s;
    } cases[] = {
        {2, 0.68, sqrt(0.49 - 0.68 * 0.68)}, {-2, -0.68, sqrt(0.49 - 0.68 * 0.68)}, {0, 0, 0.35}, {1, 0.6, 0.35}, {0.65 / 0.6, 0.65, sqrt(0.49 - 0.65 * 0.65)}};
    for (const Case &c : cases) {
        Hsi hsi;
        hsi.lateral = c.fullScales * Deg(10);
        const GaugeBuffers b = hsi.Build();
        EXPECT_TRUE(b.HasSegment(KxVec2(c.h, -c.s), KxVec2(c.h, c.s))) << c.fullScales;
        EXPECT_TRUE(b.HasTriangle(KxVec2(c.h - 0.01, -c.s), KxVec2(c.h - 0.01, c.s), KxVec2(c.h + 0.01, c.s))) << c.fullScales;
    }
}

// The pointers rise 0.2 for 0.35 degrees and are pinned at 0.38: 0.7 degrees would give 0.4 and
// -1.0 about -0.57. They come as a pair with the tips inward, and only for an ILS that is not
// inoperative.
TEST(Hsi, GlideSlopePointersOfAWorkingIls)
{
    struct Case {
        KXBOOL isIls, inop;
        double glideSlopeDeg;
        bool drawn;
        double g;
    } cases[] = {{KXTRUE, KXFALSE, 0.7, true, 0.38},
                 {KXTRUE, KXFALSE, 0.35, true, 0.2},
                 {KXTRUE, KXFALSE, -1.0, true, -0.38},
                 {KXFALSE, KXFALSE, 0.35, false, 0.2},
                 {KXTRUE, KXTRUE, 0.35, false, 0.2}};
    for (const Case &c : cases) {
        Hsi hsi;
        hsi.isIls = c.isIls;
        hsi.inop = c.inop;
        hsi.glideSlope = Deg(c.glideSlopeDeg);
        const GaugeBuffers b = hsi.Build();
        // Where nothing should be drawn, g is the height the pointer would have had, so the search
        // looks in the right place.
        EXPECT_EQ(c.drawn, b.HasTriangle(KxVec2(-0.6, c.g - 0.08), KxVec2(-0.6, c.g + 0.08), KxVec2(-0.52, c.g))) << c.glideSlopeDeg;
        EXPECT_EQ(c.drawn, b.HasTriangle(KxVec2(0.6, c.g - 0.08), KxVec2(0.6, c.g + 0.08), KxVec2(0.52, c.g))) << c.glideSlopeDeg;
    }
}

TEST(Hsi, InopShowsVorInopAndKeepsTheCard)
{
    Hsi hsi;
    hsi.isDme = KXTRUE;
    hsi.dme = 18520;
    hsi.toFrom = -1;
    GaugeBuffers b = hsi.Build();
    EXPECT_TRUE(b.HasText("10.0", TextAt(-0.6, 0.1)));
    // The course line is broken: this is its upper piece, and the deviation line fills the gap
    // from 0.35 down to -0.35.
    EXPECT_TRUE(b.HasSegment(KxVec2(0, 0.7), KxVec2(0, 0.35)));
    EXPECT_TRUE(b.HasTriangle(KxVec2(0.2, -0.1), KxVec2(0.4, -0.1), KxVec2(0.3, -0.25)));
    hsi.inop = KXTRUE;
    b = hsi.Build();
    EXPECT_FALSE(b.HasText("10.0", TextAt(-0.6, 0.1)));
    EXPECT_TRUE(b.HasText("VOR INOP", TextAt(-0.6, -0.22)));
    EXPECT_FALSE(b.HasSegment(KxVec2(0, 0.7), KxVec2(0, 0.35)));
    // The deviation line of a centred reading, which must vanish along with the course line.
    EXPECT_FALSE(b.HasSegment(KxVec2(0, -0.35), KxVec2(0, 0.35)));
    EXPECT_FALSE(b.HasTriangle(KxVec2(0.2, -0.1), KxVec2(0.4, -0.1), KxVec2(0.3, -0.25)));
    EXPECT_TRUE(b.HasTriangle(KxVec2(0, 0.7), KxVec2(0.06, 0.58), KxVec2(-0.06, 0.58)));  // the arrow head stays
    EXPECT_TRUE(b.HasSegment(KxVec2(0, 0.95), KxVec2(0, 0.85)));                          // and the card
    EXPECT_TRUE(b.HasSegment(KxVec2(0, 0.7), KxVec2(0, 1)));                              // and the lubber line
}

TEST(Hsi, CardTurnsWithTheHeadingAndTheCourseWithIt)
{
    Hsi hsi;
    hsi.heading = Deg(90);
    hsi.obs = Deg(90);
    const GaugeBuffers b = hsi.Build();
    EXPECT_TRUE(b.HasSegment(KxVec2(0.95, 0), KxVec2(0.85, 0)));     // the card's top tick, turned clockwise
    EXPECT_TRUE(b.HasSegment(KxVec2(0, 0.7), KxVec2(0, 0.35)));      // course back at the top: obs undoes the heading
    EXPECT_TRUE(b.HasSegment(KxVec2(-0.2, 0.1), KxVec2(0.2, 0.1)));  // the aircraft stays fixed
}

struct Adf {
    const char *name = "NDB";
    // In radians, with a positive bearing to the left, as the needle turns counterclockwise.
    double heading = 0.0, bearing = 0.0;
    KXBOOL selected = KXFALSE, inop = KXFALSE;

    GaugeBuffers Build() const
    {
        GaugeBuffers b;
        WzNavigationGauge::AddAdfVertexArray(b.lineVtx, b.lineCol, b.triVtx, b.triCol, KxWhite(), KxGrayScale(0.3), KxMatrix4x4(), KXOK, name, KXTRUE, heading,
                                             bearing, selected, inop);
        b.ExpectColoursInStep();
        return b;
    }
};

TEST(AdfGauge, NeedlePointsAtTheBeaconUnlessInop)
{
    Adf adf;
    adf.bearing = Deg(-90);  // a beacon to the right
    GaugeBuffers b = adf.Build();
    // Before the turn this edge runs from (-0.05, 0.6) to (0, 0.7); a clockwise quarter turn takes
    // (x, y) to (y, -x).
    EXPECT_TRUE(b.HasSegment(KxVec2(0.6, 0.05), KxVec2(0.7, 0)));  // the tip's left side, turned clockwise
    EXPECT_TRUE(b.HasText("NDB", TextAt(-0.6, -0.22)));
    long grey = 0;
    for (long i = 0; i < b.triCol.GetN(); i += 4) {
        // Looks at the red of each vertex, four floats apart. The grey of 0.3 is stored as 76 of
        // 255, since 76.5 is cut down, so comparing with 0.3 itself would miss it.
        grey += fabs(b.triCol[i] - 76.0f / 255.0f) < 1e-6;
    }
    EXPECT_EQ(9, grey);  // three fill triangles

    adf.inop = KXTRUE;
    adf.selected = KXTRUE;
    b = adf.Build();
    EXPECT_FALSE(b.HasSegment(KxVec2(0.6, 0.05), KxVec2(0.7, 0)));
    EXPECT_TRUE(b.HasText("INOP", TextAt(-0.6, -0.22)));
    // The selection ring does not depend on the gauge working.
    EXPECT_TRUE(b.HasRing(KxVec2(-0.9, -0.9)));
    // Needle and fill are gone, and ring, card and INOP are made of lines, so no triangle remains.
    EXPECT_EQ(0, b.triVtx.GetN());
}

// Placed as the panel places it (centre and radius), with the negated heading and bug
// (as the panel passes them), the HSI brings the heading to the top with the bug at its
// card direction.
KxMatrix4x4 GaugeMatrix(const KxVec2 &pos, double r)
{
    KxMatrix4x4 m;
    m.Translate(pos.x, pos.y, 0).Scale(r, r, r);
    return m;
}

TEST(PanelGauges, HsiBringsTheHeadingToTheTop)
{
    const KxVec2 pos(2, 3);
    const double r = 0.5, east = Deg(90);
    GaugeBuffers b;
    WzNavigationGauge::AddHsiVertexArray(b.lineVtx, b.lineCol, b.triVtx, b.triCol, -east, KxWhite(), GaugeMatrix(pos, r), KXOK, "ABC", KXTRUE, KXFALSE, 0, 0.0,
                                         0.0, 0.0, KXFALSE, 0.0, KXFALSE, KXTRUE, -east, KXTRUE, KXFALSE);
    b.ExpectColoursInStep();
    // Continues from the gauge's own matrix, so the label's offsets are in gauge units. The E
    // stands upright because the card's turn cancels its direction, and half a character, 0.05,
    // centres it.
    KxMatrix4x4 top = GaugeMatrix(pos, r);
    top.Translate(-0.05, 0.74, 0).Scale(0.1, 0.12, 1);
    EXPECT_TRUE(b.HasText("E", top));
    EXPECT_TRUE(b.HasTriangle(pos + r * KxVec2(0, 0.96), pos + r * KxVec2(0.03, 0.88), pos + r * KxVec2(0, 0.82)));  // the bug at the top
    EXPECT_TRUE(b.HasSegment(pos + r * KxVec2(-0.2, 0.1), pos + r * KxVec2(0.2, 0.1)));
}

TEST(PanelGauges, NavAndAdfArePlacedWhiteAndGrey)
{
    const KxVec2 pos(-1, 0.5);
    const double r = 0.25;
    GaugeBuffers nav;
    WzNavigationGauge::AddNavVertexArray(nav.lineVtx, nav.lineCol, nav.triVtx, nav.triCol, KxWhite(), KxGrayScale(0.3), GaugeMatrix(pos, r), 1, KXOK, "ABC",
                                         KXTRUE, KXFALSE, 1, 0.0, 0.0, 0.0, KXFALSE, 0.0, KXFALSE, KXFALSE);
    EXPECT_TRUE(nav.HasSegment(pos + r * KxVec2(-0.04, 0), pos + r * KxVec2(0, 0.04)));
    EXPECT_TRUE(nav.HasTriangle(pos + r * KxVec2(0.2, 0.3), pos + r * KxVec2(0.4, 0.3), pos + r * KxVec2(0.3, 0.4)));
    // The last triangle's red again, as the flag comes last.
    EXPECT_FLOAT_EQ(76.0f / 255.0f, nav.triCol[nav.triCol.GetN() - 4]);  // the flag of receiver 1 is grey
    EXPECT_FLOAT_EQ(1.0f, nav.lineCol[0]);

    GaugeBuffers adf;
    WzNavigationGauge::AddAdfVertexArray(adf.lineVtx, adf.lineCol, adf.triVtx, adf.triCol, KxWhite(), KxGrayScale(0.3), GaugeMatrix(pos, r), KXOK, "NDB",
                                         KXTRUE, 0.0, Deg(-90), KXFALSE, KXFALSE);
    // The same tip edge as in the unplaced needle, now starting at (-0.85, 0.5125).
    EXPECT_TRUE(adf.HasSegment(pos + r * KxVec2(0.6, 0.05), pos + r * KxVec2(0.7, 0)));
}

}  // namespace
