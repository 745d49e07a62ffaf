// The vector head-up display's buffers: the geometry and colours each item appends for a
// reading, one row per case. Nothing here draws.

#include <gtest/gtest.h>

#include <math.h>

#include <algorithm>

#include <vector>

#include "base/kxcolorcontrast.h"
#include "cockpit/wzhud2.h"
#include "cockpit/wznavigationgauge.h"
#include "cockpit/wzwirefont_makebuf.h"
#include "vehicle/tests/testunits.h"

namespace {

// HudNear applies this to the distance between two points, HasRun to each coordinate on its own.
// Some checks pass a tighter limit, such as 1e-5, in its place.
const double vertexTol = 2e-5;  // vertices are single-precision floats
// Depth of the plane in which the flat items stand, equal to the display's own GetHudDistance. The
// pitch ladder is the exception: its bars lie on a sphere around the eye, so the ladder tests work
// out their own z.
const double hudZ = 1.2;
// The tape tests state their readings in feet and knots and divide by these, because DrawAltitude
// and DrawAirSpeed are given metres and metres per second. 1234 ft goes in as about 376.1 m.
const double feetPerMetre = 3.2808399, knotsPerMetrePerSecond = 1.9438444;

// The index counts vertices, not floats: GetNumElement counts vertices, while GetN counts the
// floats, three to a vertex. Loops over one must not use the limit of the other.
KxVec3 HudVertex(const KxGLVertexBuffer &buf, long i)
{
    return KxVec3(buf[3 * i], buf[3 * i + 1], buf[3 * i + 2]);
}

KxColor Colour(const KxGLColorBuffer &buf, long i)
{
    return KxColor(buf[4 * i], buf[4 * i + 1], buf[4 * i + 2], buf[4 * i + 3]);
}

// Compares the integer components, 0 to 255, so that a colour that went through a buffer still
// equals the one it was made from. Alpha counts too.
bool SameColour(const KxColor &a, const KxColor &b)
{
    return a.Ri() == b.Ri() && a.Gi() == b.Gi() && a.Bi() == b.Bi() && a.Ai() == b.Ai();
}

// The comparison is strict, and a vertex with a NaN coordinate is near nothing, so a broken
// position fails a check instead of passing it.
bool HudNear(const KxVec3 &a, const KxVec3 &b, double within = vertexTol)
{
    return (a - b).GetLength() < within;
}

// A segment of the line buffer from a to b (either way round).
bool HasSegment(const KxGLVertexBuffer &lines, const KxVec3 &a, const KxVec3 &b, double within = vertexTol)
{
    // Vertices pair up as 0-1, 2-3 and so on. Stepping by two keeps the gap between the end of one
    // segment and the start of the next from being taken for a segment. Both ends must match, so a
    // longer line that merely covers a to b is not found; the checks for cut ticks and dashed bars
    // rely on this.
    for (long i = 0; i + 1 < lines.GetNumElement(); i += 2) {
        const KxVec3 p = HudVertex(lines, i), q = HudVertex(lines, i + 1);
        if ((HudNear(p, a, within) && HudNear(q, b, within)) || (HudNear(p, b, within) && HudNear(q, a, within))) {
            return true;
        }
    }
    return false;
}

// The needle's floats, non-empty, as one run of the haystack's.
bool HasRun(const KxGLVertexBuffer &hay, const KxGLVertexBuffer &needle)
{
    const long n = needle.GetN();
    // An empty run would match anywhere, so it counts as not found. A text trimmed away to nothing
    // therefore fails an expectation that it is present, but would satisfy one that it is absent;
    // tests of hidden rows check first that the expected text has strokes.
    if (n == 0) {
        return false;
    }
    // Steps by one vertex, so x is only ever compared with x. Unlike HasSegment, this needs the
    // vertices in the order in which they were appended. A buffer shorter than the run never
    // enters the loop.
    for (long start = 0; start + n <= hay.GetN(); start += 3) {
        long k = 0;
        while (k < n && fabs(hay[start + k] - needle[k]) < vertexTol) {
            ++k;
        }
        if (k == n) {
            return true;
        }
    }
    return false;
}

// Colours that every vertex of a buffer carries, once each.
std::vector<KxColor> ColoursOf(const KxGLColorBuffer &buf)
{
    // The list keeps the order of first appearance and stays empty for an empty buffer. Asserting
    // a size of one therefore also proves that something was appended.
    std::vector<KxColor> found;
    for (long i = 0; i < buf.GetNumElement(); ++i) {
        bool known = false;
        for (const KxColor &c : found) {
            known = known || SameColour(c, Colour(buf, i));
        }
        if (!known) {
            found.push_back(Colour(buf, i));
        }
    }
    return found;
}

// A text as the stroke font lays it out, plain, in the HUD plane.
struct Text {
    KxGLVertexBuffer lineVtx, triVtx;
    KxGLColorBuffer lineCol, triCol;
};
// Builds the expected strokes with the font function itself, so a test checks where the display
// puts a text and what it says, not the shape of the letters. White is a filler here: callers
// compare the vertices and take colours from the display's own buffers.
Text Plain(double x, double y, double cw, double ch, const char *text)
{
    Text t;
    WzAddWireFontVertexBuffer(t.lineVtx, t.lineCol, t.triVtx, t.triCol, (float)x, (float)y, (float)hudZ, text, KxWhite(), (float)cw, (float)ch);
    return t;
}
// For texts that are turned or stand outside the HUD plane. This form takes no character size, so
// the matrix has to carry the width and height as well as the position.
Text UnderMatrix(const KxMatrix4x4 &m, const char *text)
{
    Text t;
    WzAddWireFontVertexBuffer(t.lineVtx, t.lineCol, t.triVtx, t.triCol, m, text, KxWhite());
    return t;
}

// The display with its buffers checked after each item: one colour per vertex.
class Hud2Test : public ::testing::Test {
protected:
    // A colour buffer that falls out of step would shift the colours of every later vertex. The
    // two remainders check for whole primitives: a line segment is 2 vertices of 3 floats, a
    // triangle 3 vertices of 3 floats.
    void ExpectColoursInStep() const
    {
        EXPECT_EQ(hud.GetPointVtxBuf().GetNumElement(), hud.GetPointColBuf().GetNumElement());
        EXPECT_EQ(hud.GetLineVtxBuf().GetNumElement(), hud.GetLineColBuf().GetNumElement());
        EXPECT_EQ(hud.GetTriVtxBuf().GetNumElement(), hud.GetTriColBuf().GetNumElement());
        EXPECT_EQ(0, hud.GetLineVtxBuf().GetN() % 6);
        EXPECT_EQ(0, hud.GetTriVtxBuf().GetN() % 9);
    }
    // Runs after each test of the fixture but sees only the buffers that are left at the end.
    // Tests that clear the buffers between rows call ExpectColoursInStep themselves where they
    // want every row checked.
    void TearDown() override { ExpectColoursInStep(); }
    const KxGLVertexBuffer &Lines() const { return hud.GetLineVtxBuf(); }
    const KxGLVertexBuffer &Tris() const { return hud.GetTriVtxBuf(); }
    const KxColor green = KxColor(100.0 / 255.0, 1.0, 100.0 / 255.0);

    WzHud2 hud;
};

TEST_F(Hud2Test, StartsGreenAndEmptyWithItsResource)
{
    EXPECT_TRUE(SameColour(green, hud.GetColor()));
    EXPECT_EQ(0, hud.GetLineVtxBuf().GetN());
    EXPECT_NE(nullptr, hud.GetSpecificResource());
    EXPECT_FLOAT_EQ(1.2f, hud.GetHudDistance());
}

// TearDown still reads the vertex and colour buffers afterwards, and the display is then destroyed
// with its resource already gone, so both must work without it.
TEST_F(Hud2Test, ReleasingTheResourceTwiceFreesItOnce)
{
    hud.ReleaseSpecificResource();
    EXPECT_EQ(nullptr, hud.GetSpecificResource());
    hud.ReleaseSpecificResource();  // ASan reports a second free
    EXPECT_EQ(nullptr, hud.GetSpecificResource());
}

// A bar of the level ladder (radius 1, half width 0.2): whole for theta >= 0, else its first
// and last dash; W is 1.5 B at the horizon, B at tens, B / 1.5 between.
bool HasLevelBar(const KxGLVertexBuffer &lines, int bar)
{
    // With B = 0.2 the half widths are 0.3 for the horizon, 0.2 for 10 and 0.1333 for 5. The
    // remainder test also holds below the horizon, since -15 % 10 is -5 and not 0. The bar's
    // height and depth are the sine and cosine of its elevation on the unit sphere.
    const double B = 0.2, W = bar == 0 ? 1.5 * B : (bar % 10 == 0 ? B : B / 1.5);
    const double y = sin(bar * deg), z = cos(bar * deg);
    if (bar >= 0) {
        return HasSegment(lines, KxVec3(-W, y, z), KxVec3(W, y, z));
    }
    // Each dash is 0.055 W long. For W = 0.2 the first runs from -0.2 to -0.189 and the last from
    // 0.196 to 0.207, a little past the nominal end. The third condition rejects a bar that was
    // drawn solid.
    return HasSegment(lines, KxVec3(-W, y, z), KxVec3(-W + 0.055 * W, y, z)) && HasSegment(lines, KxVec3(0.98 * W, y, z), KxVec3(1.035 * W, y, z)) &&
           !HasSegment(lines, KxVec3(-W, y, z), KxVec3(W, y, z));
}

TEST_F(Hud2Test, LadderShowsTheBarsWithin15DegreesOfTheAirplanesPitch)
{
    // The limits include bars exactly 15 degrees away, as the level row shows. At 12.7 the range
    // is -2.3 to 27.7, which leaves 0 to 25 in steps of 5; at 87 it would reach 102, but the
    // ladder ends at 90.
    const struct {
        double pitch;  // degrees, the airplane's own
        int lowest, highest;
    } rows[] = {{0.0, -15, 15}, {87.0, 75, 90}, {-87.0, -90, -75}, {12.7, 0, 25}, {-12.7, -25, 0}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.pitch);
        // Items append to what is already there, so without this the bars of the previous row
        // would still be found and the checks for missing bars would fail.
        hud.CleanUpBuffers();
        // The indicated attitude stays level so that every bar stays at its own elevation.
        hud.DrawAttitude(1.0, 0.2, 0.03, 0.05, KxVec3(), KxAtt3(0.0, row.pitch * deg, 0.0), KxAtt3(), KxVec3(), KxAtt3());
        ExpectColoursInStep();
        for (int bar = -90; bar <= 90; bar += 5) {
            // Comparing the two truth values checks both directions: a bar inside the range must
            // be there and one outside it must not.
            EXPECT_EQ(row.lowest <= bar && bar <= row.highest, HasLevelBar(Lines(), bar)) << bar;
        }
    }
}

TEST_F(Hud2Test, LadderLabelsEveryTenDegreesOnBothSides)
{
    hud.DrawAttitude(1.0, 0.2, 0.03, 0.05, KxVec3(), KxAtt3(), KxAtt3(), KxVec3(), KxAtt3());
    const double cw = 0.03, ch = 0.05;
    const struct {
        int deg;
        const char *label;
        double W;
    } rows[] = {{-10, "-10", 0.2}, {0, "  0", 0.3}, {10, " 10", 0.2}};
    for (const auto &row : rows) {
        const double t = row.deg * deg, s = sin(t), c = cos(t);
        // The right label starts at the bar's end. The left one starts 3.5 character widths before
        // the other end, which leaves half a width between its three characters and the bar: for W
        // = 0.2 it starts at -0.305.
        for (const double xStart : {row.W, -row.W - 3.5 * cw}) {
            // The columns are the text's axes and origin. The text runs along x, its height
            // follows the tangent of the sphere at this elevation, and the origin is the bar's
            // point moved down that tangent by half a character height, so the label is centred on
            // its bar. For the horizon on the right the origin is (0.3, -0.025, 1).
            const double frame[16] = {cw, 0, 0, xStart, 0, ch * c, s, s - 0.5 * ch * c, 0, -ch * s, c, c + 0.5 * ch * s, 0, 0, 0, 1};
            EXPECT_TRUE(HasRun(Lines(), UnderMatrix(KxMatrix4x4(frame), row.label).lineVtx)) << row.label << " at " << xStart;
        }
    }
    EXPECT_FALSE(HasRun(Lines(), UnderMatrix(KxMatrix4x4(), " 20").lineVtx));
    // The limit is 0.2588 + 0.05 = 0.3088. A 20-degree bar would stand at a height of 0.342, so
    // this loop would catch it whatever its label looks like.
    for (long i = 0; i < Lines().GetNumElement(); ++i) {
        EXPECT_LT(fabs(HudVertex(Lines(), i).y), sin(15 * deg) + ch) << "nothing beyond the 15-degree bars";
    }
}

TEST_F(Hud2Test, LadderTurnsWithTheIndicatedAttitude)
{
    // The bank row turns the horizon bar's end (0.3, 0) by 30 degrees, giving 0.3 cos 30 = 0.2598
    // and 0.3 sin 30 = 0.15. With 10 degrees of pitch every bar sinks by 10 degrees, so the
    // 10-degree bar comes to height 0 and the horizon to -0.1736.
    const struct {
        double pitch, bank;  // degrees
        int deg;             // a bar whose whole segment is checked
        KxVec3 left, right;
    } rows[] = {
        {0.0, 30.0, 0, KxVec3(-0.2598076, 0.15, 1.0), KxVec3(0.2598076, -0.15, 1.0)},  // the left end rises, the right one sinks
        {10.0, 0.0, 10, KxVec3(-0.2, 0.0, 1.0), KxVec3(0.2, 0.0, 1.0)},                // the 10-degree bar on the boresight
        {10.0, 0.0, 0, KxVec3(-0.3, -sin(10 * deg), cos(10 * deg)), KxVec3(0.3, -sin(10 * deg), cos(10 * deg))},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.pitch + row.bank);
        hud.CleanUpBuffers();
        const KxAtt3 att(0.0, row.pitch * deg, row.bank * deg);
        // The same attitude goes in both as the airplane's own, which selects the bars, and as the
        // indicated one, which turns them. The bar-range test above keeps the second one level in
        // order to see the selection alone.
        hud.DrawAttitude(1.0, 0.2, 0.03, 0.05, KxVec3(), att, att, KxVec3(), KxAtt3());
        EXPECT_TRUE(HasSegment(Lines(), row.left, row.right, 1e-5));
    }
}

TEST_F(Hud2Test, BankScaleTurnsButItsPointerStays)
{
    hud.DrawBank(30.0 * deg);
    ASSERT_EQ(2 * (24 + 11), Lines().GetNumElement());
    ASSERT_EQ(3, Tris().GetNumElement());
    // The pointer's tip lies at 0.52, the radius of the arc, so it touches the scale from inside.
    // These three vertices are the same for any bank, because the scale moves and the pointer does
    // not.
    EXPECT_TRUE(HudNear(KxVec3(0.0, 0.52, hudZ), HudVertex(Tris(), 0)));
    EXPECT_TRUE(HudNear(KxVec3(-0.03, 0.47, hudZ), HudVertex(Tris(), 1)));
    EXPECT_TRUE(HudNear(KxVec3(0.03, 0.47, hudZ), HudVertex(Tris(), 2)));
    // The 0-degree long mark now stands 30 degrees to the right of straight up.
    const double a = -30.0 * deg;
    // Angles count counterclockwise from straight up, hence the minus before the sine. At -30
    // degrees the mark runs from (0.26, 0.450) to (0.29, 0.502).
    EXPECT_TRUE(HasSegment(Lines(), KxVec3(-0.52 * sin(a), 0.52 * cos(a), hudZ), KxVec3(-0.58 * sin(a), 0.58 * cos(a), hudZ)));
    // The arc spans 60 degrees either side of the turned vertical.
    EXPECT_TRUE(HudNear(KxVec3(-0.52 * sin(-90 * deg), 0.52 * cos(-90 * deg), hudZ), HudVertex(Lines(), 0)));
}

TEST_F(Hud2Test, CrossHairHasFourArmsOutsideTheGap)
{
    // The arguments are the half width, the half height and the half gap. Each arm runs from the
    // outer end to the gap, so nothing covers the centre.
    hud.DrawCrossHair(0.2, 0.1, 0.03);
    ASSERT_EQ(8, Lines().GetNumElement());
    EXPECT_TRUE(HasSegment(Lines(), KxVec3(-0.2, 0, hudZ), KxVec3(-0.03, 0, hudZ)));
    EXPECT_TRUE(HasSegment(Lines(), KxVec3(0.2, 0, hudZ), KxVec3(0.03, 0, hudZ)));
    EXPECT_TRUE(HasSegment(Lines(), KxVec3(0, -0.1, hudZ), KxVec3(0, -0.03, hudZ)));
    EXPECT_TRUE(HasSegment(Lines(), KxVec3(0, 0.1, hudZ), KxVec3(0, 0.03, hudZ)));
}

// The indicator's segments: 14 of the tube, 4 reference marks, 8 of the ball, 24 of the symbol.
const int tubeSegments = 14, markSegments = 4, ballSegments = 8, symbolSegments = 24;

TEST_F(Hud2Test, TurnSymbolReachesTheLowerMarksAtThreeDegreesASecondAndStopsAt60)
{
    const double x = -1.25, y = 0.4, s = 0.25;
    // The wings turn 20 / 3 degrees for each degree a second. A rate of 9 gives exactly 60, and 12
    // would give 80 but stays at 60; the last row checks the same stop on the other side.
    const struct {
        double rate;   // degrees a second
        double shown;  // degrees the wings turn
    } rows[] = {{0.0, 0.0}, {3.0, 20.0}, {-3.0, -20.0}, {9.0, 60.0}, {12.0, 60.0}, {-12.0, -60.0}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.rate);
        hud.CleanUpBuffers();
        hud.DrawTurnAndSlipIndicator(x, y, s, 0.0, row.rate * deg);
        ASSERT_EQ(2 * (tubeSegments + markSegments + ballSegments + symbolSegments), Lines().GetNumElement());
        // The left wing bar's middle: the symbol's first segment, from (-0.7, -0.01) to (-0.7, 0.01).
        const long first = 2 * (tubeSegments + markSegments + ballSegments);
        // The middle of the bar is 0.7 from the symbol's centre in its own units. The distance of
        // 0.56 s expected below means that the symbol is drawn at 0.8 of the indicator's size s,
        // here 0.14.
        const KxVec3 wing = 0.5 * (HudVertex(Lines(), first) + HudVertex(Lines(), first + 1));
        EXPECT_NEAR(0.56 * s, (wing - KxVec3(x, y, hudZ)).GetLength(), 1e-5);
        // The differences are taken from the wing to the centre, so the angle is 0 when level and
        // positive when the left wing is down. At 3 degrees a second the left bar lies 0.14 sin 20
        // = 0.048 below the centre.
        EXPECT_NEAR(row.shown, atan2(y - wing.y, x - wing.x) / deg, 1e-3) << "angle below the level mark";
    }
    // The lower left reference mark points along 20 degrees below level.
    EXPECT_TRUE(HasSegment(Lines(), KxVec3(x - 0.8 * s * cos(20 * deg), y - 0.8 * s * sin(20 * deg), hudZ),
                           KxVec3(x - s * cos(20 * deg), y - s * sin(20 * deg), hudZ)));
}

TEST_F(Hud2Test, SlipBallMovesFiveTimesTheSlipAndRestsAtTheTubesEnd)
{
    const double x = -1.25, y = 0.4, s = 0.25;
    // The angle along the tube is five times the slip: 0.02 rad becomes 0.1 rad, or 5.73 degrees.
    // The fourth row reaches the 20-degree end exactly, while 0.2 would become 1 rad, about 57
    // degrees, and is held at the end.
    const struct {
        double slip;   // radians
        double shown;  // degrees along the tube
    } rows[] = {{0.0, 0.0}, {0.02, 5.729578}, {-0.02, -5.729578}, {20.0 * deg / 5.0, 20.0}, {0.2, 20.0}, {-0.2, -20.0}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.slip);
        hud.CleanUpBuffers();
        hud.DrawTurnAndSlipIndicator(x, y, s, row.slip, 0.0);
        KxVec3 centre;
        const long first = 2 * (tubeSegments + markSegments);
        for (int k = 0; k < ballSegments; ++k) {
            // Adds up the starting vertex of each of the ball's eight segments. On a closed
            // outline these are its corners, once each, so their mean is the centre of the ball.
            centre += HudVertex(Lines(), first + 2 * k) / ballSegments;
        }
        // The tube is an arc of radius s about a point 0.6 s above the indicator's centre, so its
        // lowest point is 0.4 s below that centre, here at y = 0.3. The angle checked below is 0
        // there and positive to the right.
        const KxVec3 tubeCentre(x, y + 0.6 * s, hudZ);
        EXPECT_NEAR(s, (centre - tubeCentre).GetLength(), 1e-5);
        EXPECT_NEAR(row.shown, atan2(centre.x - tubeCentre.x, tubeCentre.y - centre.y) / deg, 1e-3);
    }
}

// A gun ready to fire and a missile still waiting for the next launch
WzAmmunitionIndication GunAndWaitingMissile(void)
{
    WzAmmunitionIndication ammo;
    WzAmmunitionIndication::Ammunition gun, missile;
    gun.type = WZWEAPONINDICATION_GUN;
    gun.count = 500;
    missile.type = WZWEAPONINDICATION_AIM9;
    missile.count = 2;
    // A wait that has not run down marks the missile as not ready to fire, and its line turns red
    // for that. The gun leaves the field at its default and stays in the display's colour.
    missile.missileWait = 800;
    // If an item cannot be appended the list is emptied, so the callers' checks on the number of
    // items or strokes stop the test instead of letting it run on half a list.
    if (ammo.ammo.AppendItem(gun) != KXOK || ammo.ammo.AppendItem(missile) != KXOK) {
        ammo.ammo.CleanUp();
    }
    return ammo;
}

TEST_F(Hud2Test, AmmunitionNotReadyToFireIsListedInRed)
{
    const WzAmmunitionIndication ammo = GunAndWaitingMissile();
    ASSERT_EQ(2, (int)ammo.ammo.GetN());
    const WzAmmunitionIndication::Ammunition &gun = ammo.ammo[0], &missile = ammo.ammo[1];
    hud.DrawAmmo(-0.9, 0.9, 0.025, 0.04, ammo);

    // The expected words come from FormatString, so this test is about place, order and colour.
    // The first line stands one character height above the given y, at 0.94, and the second 1.1
    // heights lower, at 0.896.
    const Text first = Plain(-0.9, 0.9 + 0.04, 0.025, 0.04, gun.FormatString().Txt());
    const Text second = Plain(-0.9, 0.9 + 0.04 - 1.1 * 0.04, 0.025, 0.04, missile.FormatString().Txt());
    ASSERT_EQ(first.lineVtx.GetN() + second.lineVtx.GetN(), Lines().GetN());
    EXPECT_TRUE(HasRun(Lines(), first.lineVtx));
    EXPECT_TRUE(HasRun(Lines(), second.lineVtx));
    // The lines are appended in list order, so the vertices before this index belong to the gun
    // and all later ones to the missile. The equal total asserted above proves that nothing else
    // was added.
    const long nFirst = first.lineVtx.GetNumElement();
    for (long i = 0; i < Lines().GetNumElement(); ++i) {
        EXPECT_TRUE(SameColour(i < nFirst ? green : KxRed(), Colour(hud.GetLineColBuf(), i))) << i;
    }
}

// No triangles either: without text there must be no backing left standing in the view.
TEST_F(Hud2Test, EmptyAmmunitionListDrawsNothing)
{
    hud.DrawAmmo(-0.9, 0.9, 0.025, 0.04, WzAmmunitionIndication());
    EXPECT_EQ(0, Lines().GetN());
    EXPECT_EQ(0, Tris().GetN());
}

TEST_F(Hud2Test, TextItemsFormatTheirReadings)
{
    // The numbers are rounded to two decimals and padded to five characters, so 0.856 becomes "
    // 0.86". The G line stands 1.2 character heights below the Mach line.
    hud.DrawMachAndG(-1.05, 0.18, 0.02, 0.03, 0.856, 6.5);
    EXPECT_TRUE(HasRun(Lines(), Plain(-1.05, 0.18, 0.02, 0.03, " 0.86 M").lineVtx));
    EXPECT_TRUE(HasRun(Lines(), Plain(-1.05, 0.18 - 1.2 * 0.03, 0.02, 0.03, " 6.50 G").lineVtx));
    hud.DrawAutoPilot(-0.6, -0.7, 0.2, 0.08, KXTRUE);
    // The box is eight characters wide, here 0.025 each. The text starts half a character in, and
    // its height of 0.8 of the box leaves a tenth of the box below it.
    EXPECT_TRUE(HasRun(Lines(), Plain(-0.6 + 0.2 / 16.0, -0.7 + 0.1 * 0.08, 0.2 / 8.0, 0.8 * 0.08, "AUTO").lineVtx));
}

// The plain texts stand on their backing: every stroke of every line lies on an opaque
// quad (two triangles in a row) of a colour on which the stroke reads at 4.5 to 1 or better,
// the red of a weapon not ready to fire included.
TEST(Hud2Text, PlainTextsStandOnTheirReadableBacking)
{
    const struct {
        const char *item;
        void (*draw)(WzHud2 &);
    } cases[] = {
        {"mach and G", [](WzHud2 &h) { h.DrawMachAndG(-1.05, 0.18, 0.02, 0.03, 0.856, 6.5); }},
        {"autopilot", [](WzHud2 &h) { h.DrawAutoPilot(-0.6, -0.7, 0.2, 0.08, KXTRUE); }},
        {"a ready gun and a waiting missile", [](WzHud2 &h) { h.DrawAmmo(-0.9, 0.9, 0.025, 0.04, GunAndWaitingMissile()); }},
    };
    for (const auto &c : cases) {
        WzHud2 hud;
        c.draw(hud);
        const KxGLVertexBuffer &lines = hud.GetLineVtxBuf(), &tris = hud.GetTriVtxBuf();
        // Without this check a display that drew no text at all would pass, since the loop below
        // would have nothing to examine.
        ASSERT_LT(0, lines.GetNumElement()) << c.item;
        for (long i = 0; i < lines.GetNumElement(); ++i) {
            const KxVec3 p = HudVertex(lines, i);
            bool onBacking = false;
            for (long t = 0; t + 5 < tris.GetNumElement() && !onBacking; t += 3) {
                // The bounds start inverted around the stroke point, with the lower one above it.
                // The test for containment can then only succeed if the quad really has vertices
                // on both sides of the point in x and in y; the starting values alone never pass.
                double x0 = p.x + 1.0, x1 = p.x - 1.0, y0 = p.y + 1.0, y1 = p.y - 1.0;
                for (long k = t; k < t + 6; ++k) {
                    const KxVec3 q = HudVertex(tris, k);
                    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
                }
                const KxColor backing = Colour(hud.GetTriColBuf(), t);
                // The contrast is taken against the colour of this very stroke point, so in the
                // list with the waiting missile the ordinary line and the red one are each
                // measured against what lies behind them.
                onBacking = SameColour(backing, Colour(hud.GetTriColBuf(), t + 5)) && backing.Ai() == 255 && x0 < p.x && p.x < x1 && y0 < p.y && p.y < y1 &&
                            KxContrastRatio(backing, Colour(hud.GetLineColBuf(), i)) >= 4.5;
            }
            EXPECT_TRUE(onBacking) << c.item << ": stroke point " << i << " at (" << p.x << ", " << p.y << ")";
        }
    }
}

TEST_F(Hud2Test, SetColorCarriesAlphaIntoEveryVertexOfTheFollowingFrames)
{
    KxColor glass;
    glass.SetIntRGBA(51, 102, 153, 128);
    hud.SetColor(glass);
    // The second pass shows that clearing the buffers leaves the chosen colour in force. The three
    // items are picked so that between them they fill the line, triangle and point buffers; an
    // empty one would fail the size check below.
    for (int frame = 0; frame < 2; ++frame) {
        hud.CleanUpBuffers();
        hud.DrawCrossHair(0.2, 0.1, 0.03);
        hud.DrawBank(0.0);
        hud.DrawControlSurface(-0.6, -0.5, 0.2, 0.2, 0.1, 0.2, 0.3, 0.4);
        for (const KxGLColorBuffer *buf : {&hud.GetLineColBuf(), &hud.GetTriColBuf(), &hud.GetPointColBuf()}) {
            const std::vector<KxColor> colours = ColoursOf(*buf);
            ASSERT_EQ(1u, colours.size());
            EXPECT_TRUE(SameColour(glass, colours[0]));
            EXPECT_EQ(128, colours[0].Ai());
        }
    }
}

TEST_F(Hud2Test, NavigationGaugesArePlacedInTheHudPlaneWithNegatedHeadings)
{
    KxMatrix4x4 m;
    // Translation comes before scaling so that the dial is shrunk about its own centre and then
    // set at (0, -0.5). The other way round the offset would be scaled as well and the dial would
    // end up at y = -0.125.
    m.Translate(0.0, -0.5, hudZ);
    m.Scale(0.25, 0.25, 1.0);
    Text expected;
    WzNavigationGauge::AddHsiVertexArray(expected.lineVtx, expected.lineCol, expected.triVtx, expected.triCol, -0.5, green, m, KXOK, "ABC", KXTRUE, KXFALSE, 1,
                                         0.3, 0.01, 0.0, KXTRUE, 5000.0, KXTRUE, KXTRUE, -0.2, KXFALSE, KXFALSE);
    // The two angles go in here as 0.5 and 0.2, while the expected gauge above was built with -0.5
    // and -0.2. The other arguments are the same, so equal buffers show that DrawHSI turns the
    // sign of just these two.
    hud.DrawHSI(0.0, -0.5, 0.25, 0.5, KXOK, "ABC", KXTRUE, KXFALSE, 1, 0.3, 0.01, 0.0, KXTRUE, 5000.0, KXTRUE, KXTRUE, 0.2, KXFALSE, KXFALSE);
    ASSERT_EQ(expected.lineVtx.GetN(), Lines().GetN());
    EXPECT_TRUE(HasRun(Lines(), expected.lineVtx));
    EXPECT_TRUE(HasRun(Tris(), expected.triVtx));

    hud.CleanUpBuffers();
    // A colour other than the default, so that any stroke still drawn in green would show up as a
    // second colour.
    hud.SetColor(KxColor(1.0, 0.5, 0.0));
    hud.DrawNav(1.25, 0.4, 0.25, 1, KXOK, "NAV", KXTRUE, KXFALSE, -1, 0.0, 0.02, 0.0, KXFALSE, 0.0, KXFALSE, KXFALSE);
    hud.DrawAdf(1.25, -0.1, 0.25, KXOK, "NDB", KXTRUE, 0.0, 0.7, KXTRUE, KXFALSE);
    for (const KxGLColorBuffer *buf : {&hud.GetLineColBuf(), &hud.GetTriColBuf()}) {
        const std::vector<KxColor> colours = ColoursOf(*buf);
        ASSERT_EQ(1u, colours.size()) << "the display colour as both of the dials' colours";
        EXPECT_TRUE(SameColour(KxColor(1.0, 0.5, 0.0), colours[0]));
    }
    // Both dials have their centre at x = 1.25 and differ only in y, so one limit serves for both:
    // 1.6 radii, or 0.4, to either side. The tight tolerance on z shows that they are flat in the
    // HUD plane.
    for (long i = 0; i < Lines().GetNumElement(); ++i) {
        const KxVec3 p = HudVertex(Lines(), i);
        EXPECT_NEAR(hudZ, p.z, 1e-6);
        EXPECT_LT(fabs(p.x - 1.25), 0.25 * 1.6);
    }
}

// ---- Tapes ----

// A tape at (x, y) of the size the simulation gives; (u, v) in its tape frame.
struct Tape {
    // In the tape frame u runs from 0 to 0.2 across the width and v from 0 to 1 up the height. For
    // a width of 0.25 sx() is 1.25, so At(0.2, 1) on the altitude tape is its upper right corner,
    // (0.85, 0.6).
    double x, y, wid, hei;
    double sx() const { return wid / 0.2; }
    KxVec2 At(double u, double v) const { return KxVec2(x + u * sx(), y + v * hei); }
    std::vector<KxVec2> Polygon(std::vector<KxVec2> uv) const
    {
        for (KxVec2 &p : uv) {
            p = At(p.x, p.y);
        }
        return uv;
    }
};

const std::vector<KxVec2> tapeFrameUv = {KxVec2(0, 0), KxVec2(0.2, 0), KxVec2(0.2, 1), KxVec2(0, 1)};
// The readout window points left with its tip at (0, 0.5), the height of the current altitude. It
// is taller from u = 0.12 to 0.18, where the rolling last two digits need room for parts of their
// neighbours. The speed window is its counterpart with the tip on the right, at u = 0.2. Both
// outlines repeat their first point at the end.
const std::vector<KxVec2> altitudeWindowUv = {KxVec2(0.02, 0.535), KxVec2(0.12, 0.535), KxVec2(0.12, 0.565), KxVec2(0.18, 0.565), KxVec2(0.18, 0.435),
                                              KxVec2(0.12, 0.435), KxVec2(0.12, 0.465), KxVec2(0.02, 0.465), KxVec2(0, 0.5),      KxVec2(0.02, 0.535)};
const std::vector<KxVec2> speedWindowUv = {KxVec2(0.2, 0.5),    KxVec2(0.18, 0.545), KxVec2(0.18, 0.595), KxVec2(0.13, 0.595),
                                           KxVec2(0.13, 0.545), KxVec2(0.02, 0.545), KxVec2(0.02, 0.455), KxVec2(0.13, 0.455),
                                           KxVec2(0.13, 0.405), KxVec2(0.18, 0.405), KxVec2(0.18, 0.455), KxVec2(0.2, 0.5)};

// A text trimmed to a polygon as the stroke font trims it.
KxGLVertexBuffer Trimmed(double x, double y, double cw, double ch, const char *text, KXSIDE side, const std::vector<KxVec2> &polygon)
{
    KxVec2 mn = polygon[0], mx = polygon[0];
    for (const KxVec2 &p : polygon) {
        mn = KxComponentwiseMin(mn, p);
        mx = KxComponentwiseMax(mx, p);
    }
    Text t;
    WzAddWireFontVertexBuffer(t.lineVtx, t.lineCol, t.triVtx, t.triCol, (float)x, (float)y, (float)hudZ, text, KxWhite(), (float)cw, (float)ch, side,
                              KxConstArrayMask<KxVec2>((long)polygon.size(), polygon.data()), KxRectTemplate<KxVec2>(mn, mx));
    return t.lineVtx;
}

// Every vertex inside the tape's box: labels and ticks are cut at its ends.
void ExpectInsideBox(const KxGLVertexBuffer &lines, const Tape &tape)
{
    for (long i = 0; i < lines.GetNumElement(); ++i) {
        const KxVec3 p = HudVertex(lines, i);
        EXPECT_TRUE(tape.x - vertexTol <= p.x && p.x <= tape.x + tape.wid + vertexTol && tape.y - vertexTol <= p.y && p.y <= tape.y + tape.hei + vertexTol)
            << "vertex " << i << " at " << p.x << ", " << p.y;
    }
}

const Tape altitudeTape = {0.6, -0.2, 0.25, 0.8};
const Tape speedTape = {-0.85, -0.2, 0.25, 0.8};
const Tape vsiTape = {0.85, -0.1, 0.2, 0.6};

// Readout rows of the altitude tape: the hundreds at yh, the last two digits rolling.
struct AltitudeRow {
    const char *text;
    double column;   // 0: hundreds, 1: last two digits
    double pitches;  // rows above the readout's own position, each 1.4 character heights
    double rollBy;   // fraction of a pitch the row is lowered
};

TEST_F(Hud2Test, AltitudeReadoutRollsItsDigits)
{
    const Tape &t = altitudeTape;
    // The readout row is 0.03 of the tape high and starts at 0.485, so it is centred on the tape's
    // middle. With this tape's height of 0.8 a character is 0.024 high and a pitch P is 0.0336.
    const double cw = 0.02 * t.sx(), ch = 0.03 * t.hei, P = 1.4 * ch, yh = t.y + 0.485 * t.hei;
    // The last two digits move in steps of 20 ft. For 1234 the row "20" is left behind by 14 of 20
    // ft and so is lowered by 0.7 of a pitch, with "40" above it, while the hundreds stand still.
    // From 80 upwards the hundreds roll along: 1285 lowers "12", "13" and the digits alike by 5 /
    // 20. At 10 ft nothing stands below "00", as there is no lower altitude to roll from.
    const struct {
        double feet;
        std::vector<AltitudeRow> shown, hidden;
    } rows[] = {
        {1234.0,
         {{"  12", 0, 0, 0}, {"00", 1, -1, 14.0 / 20}, {"20", 1, 0, 14.0 / 20}, {"40", 1, 1, 14.0 / 20}, {"60", 1, 2, 14.0 / 20}},
         {{"  13", 0, 1, 14.0 / 20}, {"  12", 0, 0, 14.0 / 20}}},
        {1285.0, {{"  12", 0, 0, 0.25}, {"  13", 0, 1, 0.25}, {"80", 1, 0, 0.25}, {"00", 1, 1, 0.25}, {"60", 1, -1, 0.25}}, {{"  12", 0, 0, 0}}},
        {10.0, {{"   0", 0, 0, 0}, {"00", 1, 0, 0.5}, {"20", 1, 1, 0.5}, {"40", 1, 2, 0.5}}, {{"80", 1, -1, 0.5}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.feet);
        hud.CleanUpBuffers();
        hud.DrawAltitude(t.x, t.y, t.wid, t.hei, row.feet / feetPerMetre);
        ExpectColoursInStep();
        ExpectInsideBox(Lines(), t);
        const std::vector<KxVec2> window = t.Polygon(altitudeWindowUv);
        auto found = [&](const AltitudeRow &r) {
            const double x = t.x + 0.03 * t.sx() + r.column * 4.7 * cw;
            const double y = yh - r.rollBy * P + r.pitches * P;
            const KxGLVertexBuffer expected = Trimmed(x, y, cw, ch, r.text, KXINSIDE, window);
            // This guard gives the hidden rows their meaning. A text that the window trims away
            // completely would be reported as not found even if the display had the row wrong.
            EXPECT_GT(expected.GetN(), 0) << r.text << " would show in the window";
            return HasRun(Lines(), expected);
        };
        for (const AltitudeRow &r : row.shown) {
            EXPECT_TRUE(found(r)) << r.text << " row " << r.pitches;
        }
        for (const AltitudeRow &r : row.hidden) {
            EXPECT_FALSE(found(r)) << r.text << " row " << r.pitches;
        }
    }
}

TEST_F(Hud2Test, AltitudeLabelsEveryHundredFeetHideUnderTheWindow)
{
    const Tape &t = altitudeTape;
    // The altitude passes through single-precision metres and back, so this is 1234 only to within
    // float rounding. The heights expected below are worked out from it rather than from the round
    // number.
    const double ft = (float)(1234.0 / feetPerMetre) * (float)feetPerMetre;
    hud.DrawAltitude(t.x, t.y, t.wid, t.hei, 1234.0 / feetPerMetre);
    const std::vector<KxVec2> frame = t.Polygon(tapeFrameUv), window = t.Polygon(altitudeWindowUv);
    // The tape covers 600 ft around the reading, here 934 to 1534 ft, so 900 and 1600 fall off its
    // ends. The label for 1500 is centred at 266 / 600 + 0.5 = 0.943 of the height; the 0.0135
    // taken off is half a character.
    const struct {
        int feet;
        const char *text;
        bool underWindow;  // within 100 ft of the readout: trimmed to stay out of the window
    } rows[] = {{1000, "1000", false}, {1100, "1100", false}, {1200, "1200", true}, {1300, "1300", true}, {1400, "1400", false}, {1500, "1500", false}};
    for (const auto &row : rows) {
        const double x = t.x + 0.06 * t.sx(), y = t.y + ((row.feet - ft) / 600.0 + 0.5 - 0.0135) * t.hei;
        const double cw = 0.018 * t.sx(), ch = 0.027 * t.hei;
        const KxGLVertexBuffer expected = Trimmed(x, y, cw, ch, row.text, row.underWindow ? KXOUTSIDE : KXINSIDE, row.underWindow ? window : frame);
        EXPECT_TRUE(HasRun(Lines(), expected)) << row.text;
        if (row.feet == 1200) {
            // Shows that the case is a real one: trimming removes strokes, because the end of the
            // label reaches into the tall part of the window.
            EXPECT_LT(expected.GetN(), Plain(x, y, cw, ch, row.text).lineVtx.GetN()) << "1200 is partly under the window";
        }
    }
    for (const char *absent : {"900", "1600"}) {
        const double feet = atof(absent);
        const double y = t.y + ((feet - ft) / 600.0 + 0.5 - 0.0135) * t.hei;
        EXPECT_FALSE(HasRun(Lines(), Plain(t.x + 0.06 * t.sx(), y, 0.018 * t.sx(), 0.027 * t.hei, absent).lineVtx)) << absent;
    }
    // A tick every 20 ft, the hundreds twice as long, none inside the window.
    const double y1200 = t.y + ((1200 - ft) / 600.0 + 0.5) * t.hei, y1240 = t.y + ((1240 - ft) / 600.0 + 0.5) * t.hei;
    const double y1180 = t.y + ((1180 - ft) / 600.0 + 0.5) * t.hei;
    EXPECT_TRUE(HasSegment(Lines(), KxVec3(t.x, y1180, hudZ), KxVec3(t.x + 0.02 * t.sx(), y1180, hudZ)));
    // 1240 ft stands at v = 0.51. There the window's slanted edge begins at about u = 0.006, so
    // the tick cannot reach its full length of 0.02.
    EXPECT_FALSE(HasSegment(Lines(), KxVec3(t.x, y1240, hudZ), KxVec3(t.x + 0.02 * t.sx(), y1240, hudZ))) << "1240 lies behind the window's tip";
    // 1200 ft stands at v = 0.443. The window reaches that low only from u = 0.12 on, so the long
    // tick, which ends at 0.04, stays whole.
    EXPECT_TRUE(HasSegment(Lines(), KxVec3(t.x, y1200, hudZ), KxVec3(t.x + 0.04 * t.sx(), y1200, hudZ))) << "below the window's tip";
}

struct SpeedRow {
    const char *text;
    double column;   // 0: tens, 1: units
    double pitches;  // rows above the readout's own position
    double rollBy;   // fraction of a pitch the row is lowered
};

TEST_F(Hud2Test, AirspeedReadoutRollsItsDigits)
{
    const Tape &t = speedTape;
    // Same scheme as for altitude with larger figures: a character is 0.05 of the tape high and
    // the row starts at 0.475, which centres it. P is 0.056 here.
    const double cw = 0.03 * t.sx(), ch = 0.05 * t.hei, P = 1.4 * ch, yr = t.y + 0.475 * t.hei;
    const struct {
        double knots;
        std::vector<SpeedRow> shown, hidden;
    } rows[] = {
        {123.4, {{" 12", 0, 0, 0}, {"3", 1, 0, 0.4}, {"2", 1, -1, 0.4}, {"4", 1, 1, 0.4}, {"5", 1, 2, 0.4}}, {{" 13", 0, 1, 0.4}, {" 12", 0, 0, 0.4}}},
        {129.5, {{" 12", 0, 0, 0.5}, {" 13", 0, 1, 0.5}, {"9", 1, 0, 0.5}, {"8", 1, -1, 0.5}, {"0", 1, 1, 0.5}, {"1", 1, 2, 0.5}}, {{" 12", 0, 0, 0}}},
        {15.25, {{"  1", 0, 0, 0}, {"5", 1, 0, 0.25}, {"6", 1, 1, 0.25}}, {{"4", 1, -1, 0.25}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.knots);
        hud.CleanUpBuffers();
        hud.DrawAirSpeed(t.x, t.y, t.wid, t.hei, row.knots / knotsPerMetrePerSecond);
        ExpectColoursInStep();
        ExpectInsideBox(Lines(), t);
        const std::vector<KxVec2> window = t.Polygon(speedWindowUv);
        auto found = [&](const SpeedRow &r) {
            const double x = r.column == 0 ? t.x + 0.02 * t.sx() : t.x + 0.14 * t.sx();
            const double y = yr - r.rollBy * P + r.pitches * P;
            const KxGLVertexBuffer expected = Trimmed(x, y, cw, ch, r.text, KXINSIDE, window);
            EXPECT_GT(expected.GetN(), 0) << r.text << " would show in the window";
            return HasRun(Lines(), expected);
        };
        for (const SpeedRow &r : row.shown) {
            EXPECT_TRUE(found(r)) << r.text << " row " << r.pitches;
        }
        for (const SpeedRow &r : row.hidden) {
            EXPECT_FALSE(found(r)) << r.text << " row " << r.pitches;
        }
    }
}

TEST_F(Hud2Test, AirspeedLabelsEveryTenKnots)
{
    const Tape &t = speedTape;
    const double kt = (float)(123.4 / knotsPerMetrePerSecond) * (float)knotsPerMetrePerSecond;
    hud.DrawAirSpeed(t.x, t.y, t.wid, t.hei, 123.4 / knotsPerMetrePerSecond);
    const std::vector<KxVec2> frame = t.Polygon(tapeFrameUv), window = t.Polygon(speedWindowUv);
    const double x = t.x + 0.032 * t.sx(), cw = 0.027 * t.sx(), ch = 0.045 * t.hei;
    // The tape covers 60 knots, here 93.4 to 153.4. The 0.0225 is half a label's height and
    // centres the figure on its speed.
    auto labelY = [&](int knots) { return t.y + ((knots - kt) / 60.0 + 0.5 - 0.0225) * t.hei; };
    // 120 is left out because it stands close to the readout, is cut by the window and gets its
    // own check below.
    for (const int knots : {100, 110, 130, 140, 150}) {
        char text[8];
        snprintf(text, sizeof(text), "%4d", knots);
        EXPECT_TRUE(HasRun(Lines(), Trimmed(x, labelY(knots), cw, ch, text, KXINSIDE, frame))) << knots;
    }
    const KxGLVertexBuffer under = Trimmed(x, labelY(120), cw, ch, " 120", KXOUTSIDE, window);
    EXPECT_TRUE(HasRun(Lines(), under));
    EXPECT_LT(under.GetN(), Plain(x, labelY(120), cw, ch, " 120").lineVtx.GetN()) << "120 is partly under the window";
    // Checks the expected text and not the display: nothing of 90 remains within the frame, so
    // there is no run of strokes that could be looked for.
    EXPECT_EQ(0, Trimmed(x, labelY(90), cw, ch, "  90", KXINSIDE, frame).GetN()) << "90 lies wholly below the tape";
    EXPECT_FALSE(HasRun(Lines(), Plain(x, labelY(160), cw, ch, " 160").lineVtx));
    // Ticks point left from the tape's right edge, the tens twice as long.
    const double y110 = t.y + ((110 - kt) / 60.0 + 0.5) * t.hei, y115 = t.y + ((115 - kt) / 60.0 + 0.5) * t.hei;
    // These two ticks stand at v = 0.277 and 0.36, below the window, whose lowest edge is at
    // 0.405, so neither is cut.
    EXPECT_TRUE(HasSegment(Lines(), KxVec3(t.x + 0.2 * t.sx(), y110, hudZ), KxVec3(t.x + 0.16 * t.sx(), y110, hudZ)));
    EXPECT_TRUE(HasSegment(Lines(), KxVec3(t.x + 0.2 * t.sx(), y115, hudZ), KxVec3(t.x + 0.18 * t.sx(), y115, hudZ)));
}

// However many digits a speed has, its figures keep to their columns: the tens of the
// readout end before the units' column (u 0.13), and the labels before the ticks (u 0.16).
TEST_F(Hud2Test, AirspeedFiguresKeepToTheirColumnsAtEverySpeed)
{
    const Tape &t = speedTape;
    for (const double knots : {123.4, 1899.6, 12345.0, 54321.0}) {
        SCOPED_TRACE(knots);
        hud.CleanUpBuffers();
        hud.DrawAirSpeed(t.x, t.y, t.wid, t.hei, knots / knotsPerMetrePerSecond);
        ExpectInsideBox(Lines(), t);
        ASSERT_GT(Lines().GetNumElement(), 0);
        for (long i = 0; i < Lines().GetNumElement(); ++i) {
            const KxVec3 p = HudVertex(Lines(), i);
            const double u = (p.x - t.x) / t.sx(), v = (p.y - t.y) / t.hei;
            // The bands avoid the outlines themselves. The window's own corners at u = 0.13 lie
            // between v = 0.405 and 0.455 or between 0.545 and 0.595, outside the readout band.
            // Beside the window the labels' four characters end at 0.032 + 4 * 0.027 = 0.14 and
            // the ticks begin at 0.16, which leaves the strip from 0.142 to 0.158 empty.
            const bool inReadoutRow = 0.46 < v && v < 0.54, besideWindow = v < 0.4 || 0.6 < v;
            EXPECT_FALSE(inReadoutRow && 0.113 < u && u < 0.137) << "tens over the units at " << u << ", " << v;
            EXPECT_FALSE(besideWindow && 0.142 < u && u < 0.158) << "a label over the ticks at " << u << ", " << v;
        }
    }
}

TEST_F(Hud2Test, VerticalSpeedPointerAndItsLimitedReadout)
{
    const Tape &t = vsiTape;
    // The pointer stands at 0.5 + 0.45 * fpm / 4000, so 2000 gives 0.725. Only the number stops at
    // 4000: at 6000 the pointer still moves on to 1.175, above the tape. The fraction is dropped
    // and not rounded, so -1500.7 reads -1500.
    const struct {
        double fpm;
        const char *readout;
        double vp;  // pointer height in the tape frame
    } rows[] = {{0.0, "0", 0.5}, {2000.0, "2000", 0.725}, {-1500.7, "-1500", 0.5 - 0.45 * 1500.7 / 4000}, {6000.0, "4000", 1.175}, {-6000.0, "-4000", -0.175}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.fpm);
        hud.CleanUpBuffers();
        hud.DrawVSI(t.x, t.y, t.wid, t.hei, row.fpm);
        ExpectColoursInStep();
        const KxVec2 tip = t.At(0.0, row.vp);
        // Depends on DrawVSI appending the pointer box before the scale, with the tip as the first
        // vertex.
        EXPECT_TRUE(HudNear(KxVec3(tip.x, tip.y, hudZ), HudVertex(Lines(), 0), 1e-5)) << "the pointer box starts at its tip";
        EXPECT_TRUE(HasRun(Lines(), Plain(t.x + 0.045 * t.sx(), t.y + (row.vp - 0.025) * t.hei, 0.03 * t.sx(), 0.05 * t.hei, row.readout).lineVtx));
    }
    // Beyond 4000 ft/min the whole box stands off the scale, which is then drawn whole.
    const KxVec2 top0 = t.At(0.1, 0.99), top1 = t.At(0.1, 0.6);
    // Looks at the buffers left by the loop's last row, -6000 ft/min, whose box ends below the
    // tape. It therefore has to stay ahead of the next clean-up, and the order of the rows matters
    // to it.
    EXPECT_TRUE(HasSegment(Lines(), KxVec3(top0.x, top0.y, hudZ), KxVec3(top1.x, top1.y, hudZ)));
    // At 1300 ft/min the box (0.60125 to 0.69125 high) cuts the scale's right side.
    hud.CleanUpBuffers();
    hud.DrawVSI(t.x, t.y, t.wid, t.hei, 1300.0);
    const double boxTop = 0.5 + 0.45 * 1300.0 / 4000.0 + 0.045;
    const KxVec2 cut = t.At(0.1, boxTop);
    EXPECT_TRUE(HasSegment(Lines(), KxVec3(top0.x, top0.y, hudZ), KxVec3(cut.x, cut.y, hudZ), 1e-5));
    // The scale's right side must now be broken: the piece above the box is there, the full line
    // is not.
    EXPECT_FALSE(HasSegment(Lines(), KxVec3(top0.x, top0.y, hudZ), KxVec3(top1.x, top1.y, hudZ)));
}

// ---- Status gauges ----

// The bar gauge's filled top: the second vertex of its first triangle.
double BarTop(const KxGLVertexBuffer &tris, int gauge)
{
    return HudVertex(tris, 6 * gauge + 1).y;
}

TEST_F(Hud2Test, ThrottleBarsStandSideBySideRedWithAfterburner)
{
    const double throttle[2] = {0.5, 0.25};
    const KXBOOL afterBurner[2] = {KXFALSE, KXTRUE};
    const double x = -0.92, y = -0.6, w = 0.05, h = 0.38;
    hud.DrawThrottle(x, y, w, h, 2, throttle, afterBurner);
    ASSERT_EQ(12, Tris().GetNumElement());
    // Two engines with 7 segments each and 2 vertices to a segment. The colour loop below uses the
    // same 14 vertices per engine as its boundary.
    ASSERT_EQ(2 * 2 * 7, Lines().GetNumElement());
    EXPECT_NEAR(y + 0.5 * h, BarTop(Tris(), 0), 1e-6);
    EXPECT_NEAR(y + 0.25 * h, BarTop(Tris(), 1), 1e-6);
    EXPECT_NEAR(x + w, HudVertex(Tris(), 6).x, 1e-6) << "the second column starts where the first ends";
    for (long i = 0; i < 12; ++i) {
        EXPECT_TRUE(SameColour(i < 6 ? green : KxRed(), Colour(hud.GetTriColBuf(), i))) << i;
    }
    for (long i = 0; i < 28; ++i) {
        EXPECT_TRUE(SameColour(i < 14 ? green : KxRed(), Colour(hud.GetLineColBuf(), i))) << i;
    }
    hud.CleanUpBuffers();
    hud.DrawThrottle(x, y, w, h, 0, throttle, afterBurner);
    EXPECT_EQ(0, Lines().GetN());
    // A count beyond the readings' arrays draws their 16 engines and reads no further.
    const WzInstrumentIndication readings;
    hud.CleanUpBuffers();
    hud.DrawThrottle(x, y, w, h, 20, readings.throttle, readings.afterBurner);
    EXPECT_EQ(16 * 6, Tris().GetNumElement());
}

TEST_F(Hud2Test, FuelBarColourByLevel)
{
    const double x = -0.85, y = -0.6, w = 0.05, h = 0.38;
    // The limits belong to the lower level: exactly 20 percent is already yellow and exactly 10
    // percent already red. A capacity of zero must give an empty red bar, and the check for finite
    // vertices catches a division by it.
    const struct {
        double left, capacity;
        KxColor colour;
        double level;
    } rows[] = {{50, 100, KxGreen(), 0.5},  {15, 100, KxYellow(), 0.15}, {5, 100, KxRed(), 0.05},
                {20, 100, KxYellow(), 0.2}, {10, 100, KxRed(), 0.1},     {30, 0, KxRed(), 0.0}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.left / (row.capacity > 0 ? row.capacity : 1));
        hud.CleanUpBuffers();
        hud.DrawFuelLeft(x, y, w, h, row.left, row.capacity);
        EXPECT_NEAR(y + row.level * h, BarTop(Tris(), 0), 1e-6);
        for (long i = 0; i < hud.GetTriColBuf().GetNumElement(); ++i) {
            EXPECT_TRUE(SameColour(row.colour, Colour(hud.GetTriColBuf(), i)));
            EXPECT_TRUE(isfinite(HudVertex(Tris(), i).y));
        }
        // The bar's seven segments in its colour, then the white side label.
        for (long i = 0; i < 14; ++i) {
            EXPECT_TRUE(SameColour(row.colour, Colour(hud.GetLineColBuf(), i)));
        }
        // The side label is turned a quarter to the left: its characters advance upwards by 0.6 w
        // and their height points to negative x, 0.8 w long. It starts at x + 0.9 w and so fills
        // the bar from 0.1 w to 0.9 w.
        const double frame[16] = {0, -0.8 * w, 0, x + 0.9 * w, 0.6 * w, 0, 0, y + 0.1 * h, 0, 0, 1, hudZ, 0, 0, 0, 1};
        EXPECT_TRUE(HasRun(Lines(), UnderMatrix(KxMatrix4x4(frame), "FUEL").lineVtx));
        // The label is appended last, so the buffer's final vertex belongs to it.
        EXPECT_TRUE(SameColour(KxWhite(), Colour(hud.GetLineColBuf(), Lines().GetNumElement() - 1)));
    }
}

TEST_F(Hud2Test, FlapAndNozzleDiamondsMoveDownTheBox)
{
    const double y = -0.6, h = 0.38;
    // A flap setting s puts the centre at 0.9 - 0.8 s. For the nozzle the upward angle of the
    // thrust counts as a share of 90 degrees: (0, 0.5, 0.866) is 30 degrees and moves it by a
    // third of the way. Length does not matter, as (0, 2, 0) shows, and a downward, sideways or
    // zero thrust rests at the top.
    const struct {
        const char *what;
        double setting;
        KxVec3 thrust;
        double height;  // of the diamond's centre, a fraction of the box
    } rows[] = {{"flap", 0.0, KxVec3(), 0.9},
                {"flap", 0.5, KxVec3(), 0.5},
                {"flap", 1.0, KxVec3(), 0.1},
                {"nozzle", 0, KxVec3(0.0, 0.5, 0.866), 0.9 - 0.8 / 3.0},
                {"nozzle", 0, KxVec3(0.0, -1.0, 0.0), 0.9},
                {"nozzle", 0, KxVec3(1.0, 0.0, 0.0), 0.9},
                {"nozzle", 0, KxVec3(0.0, 2.0, 0.0), 0.1},
                {"nozzle", 0, KxVec3(), 0.9}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        hud.CleanUpBuffers();
        if (row.what[0] == 'f') {
            hud.DrawFlap(0.87, y, 0.05, h, row.setting);
        } else {
            hud.DrawNozzle(-0.79, y, 0.05, h, row.thrust);
        }
        ASSERT_EQ(6, Tris().GetNumElement());
        EXPECT_NEAR(y + row.height * h, HudVertex(Tris(), 0).y, 2e-4);
        EXPECT_NEAR(y + row.height * h + 0.025, HudVertex(Tris(), 1).y, 2e-4) << "half the box's width above";
    }
}

TEST_F(Hud2Test, GearWordAndColourByPosition)
{
    const double x = 0.6, y = -0.3, w = 0.25, h = 0.05;
    // In between, the marks match the whole quarters of the travel: 0.6 is 2.4 quarters and shows
    // two, 0.1 shows none. Yellow covers everything between the ends; only 1.0 returns to the
    // display's colour and only 0.0 is red.
    const struct {
        double gear;
        const char *word;
        KxColor colour;
    } rows[] = {{0.6, "GEAR ##", KxYellow()}, {1.0, "GEAR DOWN", KxColor(100.0 / 255.0, 1.0, 100.0 / 255.0)},
                {0.0, "GEAR UP", KxRed()},    {0.8, "GEAR ###", KxYellow()},
                {0.3, "GEAR #", KxYellow()},  {0.1, "GEAR", KxYellow()}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.gear);
        hud.CleanUpBuffers();
        hud.DrawGear(x, y, w, h, row.gear);
        const Text word = Plain(x + w / 24.0, y + 0.1 * h, w / 12.0, 0.8 * h, row.word);
        // The frame is 4 segments, 8 vertices of 3 floats. An exact total also rules out a
        // leftover mark behind the word.
        ASSERT_EQ(word.lineVtx.GetN() + 8 * 3, Lines().GetN()) << "the word and the frame's four sides";
        EXPECT_TRUE(HasRun(Lines(), word.lineVtx));
        const std::vector<KxColor> colours = ColoursOf(hud.GetLineColBuf());
        ASSERT_EQ(1u, colours.size());
        EXPECT_TRUE(SameColour(row.colour, colours[0]));
    }
}

TEST_F(Hud2Test, BrakeShowsItsWordOnlyWhenOn)
{
    hud.DrawBrake(0.6, -0.37, 0.25, 0.05, 0.0);
    EXPECT_EQ(8, Lines().GetNumElement()) << "only the empty frame";
    EXPECT_EQ(0, Tris().GetN());
    hud.CleanUpBuffers();
    hud.DrawBrake(0.6, -0.37, 0.25, 0.05, 1.0);
    EXPECT_TRUE(HasRun(Lines(), Plain(0.6 + 0.25 / 24.0, -0.37 + 0.005, 0.25 / 12.0, 0.04, "BRAKE").lineVtx));
}

TEST_F(Hud2Test, ControlSurfacesMoveWithTheirInputs)
{
    // y0 is the level of the neutral ailerons, -0.38. Full deflection moves their ends by 0.4 h,
    // or 0.08, in opposite directions, to -0.30 and -0.46.
    const double x = -0.6, y = -0.5, w = 0.2, h = 0.2, y0 = y + 0.6 * h;
    hud.DrawControlSurface(x, y, w, h, 0.0, 0.0, 1.0, 1.0);
    ASSERT_EQ(12, Lines().GetNumElement());
    // The rudder's line hangs below the box, from y down to y - 0.3 h, and at full deflection
    // stands at the left edge. The last point of the point buffer, checked at the end, stays at
    // the middle of the width and so marks neutral.
    EXPECT_TRUE(HudNear(KxVec3(x, y, hudZ), HudVertex(Lines(), 0))) << "full rudder at the box's left edge";
    EXPECT_TRUE(HudNear(KxVec3(x, y - 0.3 * h, hudZ), HudVertex(Lines(), 1)));
    EXPECT_NEAR(y0 + 0.4 * h, HudVertex(Lines(), 2).y, 1e-6) << "left aileron raised";
    EXPECT_NEAR(y0 - 0.4 * h, HudVertex(Lines(), 4).y, 1e-6) << "right aileron lowered";
    ASSERT_EQ(6, hud.GetPointVtxBuf().GetNumElement());
    EXPECT_TRUE(HudNear(KxVec3(x + w / 2, y - 0.3 * h, hudZ), HudVertex(hud.GetPointVtxBuf(), 5)));
}

TEST_F(Hud2Test, ElevatorTrimPointsAtTheTrimPosition)
{
    // The trim runs from -1 at the bottom to 1 at the top, so 0.5 points at three quarters of the
    // height, y = -0.25. The line at half height stays where it is and marks neutral trim.
    const double x = -1.0, y = -0.7, w = 0.05, h = 0.6;
    for (const double trim : {-1.0, 0.0, 0.5}) {
        hud.CleanUpBuffers();
        hud.DrawElevatorTrim(x, y, w, h, trim);
        ASSERT_EQ(3, Tris().GetNumElement());
        EXPECT_TRUE(HudNear(KxVec3(x + w / 2, y + h * (trim + 1) / 2, hudZ), HudVertex(Tris(), 0)));
        EXPECT_TRUE(HasSegment(Lines(), KxVec3(x, y + h / 2, hudZ), KxVec3(x + w, y + h / 2, hudZ)));
    }
}

TEST_F(Hud2Test, SpoilerBarIsRedInTheDisplayColoursFrame)
{
    hud.DrawSpoiler(0.94, -0.6, 0.05, 0.38, 0.5);
    for (long i = 0; i < 6; ++i) {
        EXPECT_TRUE(SameColour(KxRed(), Colour(hud.GetTriColBuf(), i)));
    }
    for (long i = 0; i < 14; ++i) {
        // The first three segments go with the red bar and the other four are the frame in the
        // display's colour, so red on its own tells how far the spoiler is out.
        EXPECT_TRUE(SameColour(i < 6 ? KxRed() : green, Colour(hud.GetLineColBuf(), i))) << i;
    }
}

}  // namespace
