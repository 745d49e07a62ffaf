// The classic head-up display's flat items, recorded headless: the texts and their warning
// colours, the turn-and-slip pins, the navigation dials and the scales of an 800 by 600
// head-up area.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "cockpit/tests/cockpit2d_support.h"
#include "cockpit/wzheadupdisplay.h"
#include "vehicle/tests/testunits.h"

namespace {

const KxColor green = ColorOf(100, 255, 100), yellow = ColorOf(255, 255, 0), red = ColorOf(255, 0, 0);

class HeadUpDisplayTest : public ::testing::Test {
protected:
    // Every pixel position expected from hud follows from this area, unless a test sets another
    // one.
    void SetUp() override { hud.SetArea(0, 0, 800, 600); }

    // The colour of the one text that starts with prefix.
    KxColor ColorOfText(const std::string &prefix) const
    {
        const std::vector<RecordedText> found = rec.TextsStartingWith(prefix);
        EXPECT_EQ(1u, found.size()) << prefix;
        // The EXPECT above does not end the function, so an empty result must be caught before the
        // first item is read.
        return found.empty() ? KxColor() : found[0].col;
    }

    WzHeadUpDisplay hud;
    RecordingCockpit2D rec;
};

// Both limits belong to the better colour: exactly 10 % is still green and exactly 5 % still
// yellow. A capacity of zero reads as 0 % and red, even with 50 left. The figure is padded, so
// 9.99 has one more space before it than 10.00.
TEST_F(HeadUpDisplayTest, FuelTurnsYellowBelowTenPercentAndRedBelowFive)
{
    const struct {
        double left, capacity;
        const char *text;
        KxColor col;
    } cases[] = {
        {10.0, 100.0, "FUEL: 10.00%", green}, {9.99, 100.0, "FUEL:  9.99%", yellow}, {5.0, 100.0, "FUEL:  5.00%", yellow},
        {4.99, 100.0, "FUEL:  4.99%", red},   {0.0, 0.0, "FUEL:  0.00%", red},       {50.0, 0.0, "FUEL:  0.00%", red},
    };
    for (const auto &c : cases) {
        // ColorOfText expects a single match, so the row of the previous case has to go first.
        rec.Clear();
        hud.DrawFuelLeft(rec, c.left, c.capacity);
        EXPECT_TRUE(HasTextAt(rec, c.text, 18, 522)) << c.left << " of " << c.capacity;
        EXPECT_TRUE(SameColor(ColorOfText("FUEL:"), c.col)) << c.left << " of " << c.capacity;
    }
}

// The limits differ by sign: yellow starts above 6 G but already below -3 G, and red above 9 G,
// while -5.1 G is red too. The values 6.0, 9.0 and -3.0 themselves keep the milder colour.
TEST_F(HeadUpDisplayTest, LoadFactorTurnsYellowThenRed)
{
    const struct {
        double g;
        const char *text;
        KxColor col;
    } cases[] = {
        {6.0, "6.0G", green},   {6.1, "6.1G", yellow},   {9.0, "9.0G", yellow}, {9.1, "9.1G", red},
        {-3.0, "-3.0G", green}, {-3.1, "-3.1G", yellow}, {-5.1, "-5.1G", red},  {1.0, "1.0G", green},
    };
    for (const auto &c : cases) {
        rec.Clear();
        hud.DrawG(rec, c.g);
        EXPECT_TRUE(HasTextAt(rec, c.text, 18, 422)) << c.g;
        // The at call throws when nothing was drawn, which GoogleTest reports as a failure instead
        // of reading past the end.
        EXPECT_TRUE(SameColor(rec.texts.at(0).col, c.col)) << c.g;
    }
}

// The rows stand 22 pixels apart, from the gear at y 378 to AUTO at y 466. A gear locked at either
// end is green; in between it is yellow, with fewer marks the further it is up.
TEST_F(HeadUpDisplayTest, GearBrakeFlapSpoilerAndAutopilotRows)
{
    const struct {
        double gear;
        const char *text;
        KxColor col;
    } gears[] = {
        {1.0, "LDG:DWN", green}, {0.0, "LDG:UP", green}, {0.8, "LDG:###", yellow}, {0.6, "LDG:##", yellow}, {0.3, "LDG:#", yellow}, {0.1, "LDG:", yellow},
    };
    for (const auto &c : gears) {
        rec.Clear();
        hud.DrawGearFlapBrake(rec, c.gear, 0.0, 0.0, 0.0, KXFALSE);
        EXPECT_TRUE(HasTextAt(rec, c.text, 733, 378)) << c.gear;
        EXPECT_TRUE(SameColor(rec.texts.at(0).col, c.col)) << c.gear;
    }

    rec.Clear();
    // The values after the gear are brake, flap and spoiler. A brake of exactly 0.8 still reads
    // OFF, while 0.81 further down reads ON. The flap's 0.333 shows as 33 %.
    hud.DrawGearFlapBrake(rec, 1.0, 0.8, 0.333, 0.5, KXFALSE);
    EXPECT_TRUE(HasTextAt(rec, "BRK:OFF", 733, 400));
    EXPECT_TRUE(HasTextAt(rec, "FLP:33%", 733, 422));
    EXPECT_TRUE(HasTextAt(rec, "SPL:50%", 733, 444));
    EXPECT_EQ(nullptr, rec.FindText("AUTO"));

    rec.Clear();
    hud.DrawGearFlapBrake(rec, 1.0, 0.81, 0.0, 0.0, KXTRUE);
    EXPECT_TRUE(HasTextAt(rec, "BRK:ON", 733, 400));
    EXPECT_TRUE(HasTextAt(rec, "AUTO", 733, 466));
}

// The gun is ready and green. The missile still has a wait running, which makes its line red
// although two are left.
TEST_F(HeadUpDisplayTest, WeaponLinesAreRedWhileNotReady)
{
    WzAmmunitionIndication ammo;
    WzAmmunitionIndication::Ammunition gun, missile;
    gun.type = WZWEAPONINDICATION_GUN;
    gun.count = 500;
    gun.selected = KXTRUE;
    missile.type = WZWEAPONINDICATION_AIM9;
    missile.count = 2;
    missile.missileWait = 1000;
    ammo.ammo.AppendItem(gun);
    ammo.ammo.AppendItem(missile);
    hud.DrawWeapon(rec, ammo);
    ASSERT_EQ(2u, rec.texts.size());
    // The expected text comes from the item's own FormatString, so this test fixes place and
    // colour but not the wording.
    EXPECT_EQ(gun.FormatString().Txt(), rec.texts[0].text);
    EXPECT_EQ(-64, rec.texts[0].x);
    EXPECT_EQ(0, rec.texts[0].y);
    EXPECT_TRUE(SameColor(rec.texts[0].col, green));
    EXPECT_EQ(22, rec.texts[1].y);
    EXPECT_TRUE(SameColor(rec.texts[1].col, red));

    rec.Clear();
    // An indication without weapons must draw no text at all.
    hud.DrawWeapon(rec, WzAmmunitionIndication());
    EXPECT_TRUE(rec.texts.empty());
}

// The frame draws the texts of its items where they stand alone, in the display colour
// made opaque, and shows AUTO only when asked.
TEST_F(HeadUpDisplayTest, FrameDrawsEveryItemInTheDisplayColour)
{
    WzCockpitIndicationSet set;
    set.CleanUp();
    // These readings lie in the normal range on purpose: 30 % fuel, 1 G and the gear down call for
    // no warning colour, so every text can be expected in the display colour.
    set.inst.fuelLeft[0] = 30.0;
    set.inst.fuelCapacity[0] = 100.0;
    set.inst.gForce = 1.0;
    set.inst.mach = 0.8;
    set.inst.gear = 1.0;
    // The alpha of 90 must not reach the recording; the loops below expect 255 on texts and shapes
    // alike.
    hud.SetColor(ColorOf(255, 100, 100, 90));
    hud.Draw(rec, KXFALSE, set);
    const KxColor opaqueRed = ColorOf(255, 100, 100);
    EXPECT_TRUE(HasTextAt(rec, "FUEL: 30.00%", 18, 522));
    EXPECT_TRUE(HasTextAt(rec, "1.0G", 18, 422));
    EXPECT_TRUE(HasTextAt(rec, "0.8M", 18, 400));
    EXPECT_TRUE(HasTextAt(rec, "LDG:DWN", 733, 378));
    EXPECT_TRUE(HasTextAt(rec, "VSI", 733, 78));
    EXPECT_EQ(nullptr, rec.FindText("AUTO"));
    EXPECT_EQ(nullptr, rec.FindText("NZL"));
    for (const RecordedText &t : rec.texts) {
        EXPECT_TRUE(SameColor(t.col, opaqueRed)) << t.text;
    }
    for (const RecordedShape &s : rec.shapes) {
        EXPECT_EQ(255, s.col.Ai());
    }

    // No more bars than the readings hold engines.
    rec.Clear();
    // Forty engines must be cut to sixteen bars, which makes 19 POINTS shapes with the three
    // control marks. With fewer than three the unsigned subtraction wraps round and the check
    // still fails.
    set.inst.numEngine = 40;
    hud.Draw(rec, KXFALSE, set);
    EXPECT_EQ(16u, rec.ShapesOf(WzCockpit2DDrawing::POINTS).size() - 3);  // a throttle outline's corners each, and the control marks

    rec.Clear();
    set.inst.numEngine = 1;
    // The nozzle row depends on this flag: NZL was absent from the first frame and has to appear
    // now.
    set.inst.hasThrustVectoring = KXTRUE;
    hud.Draw(rec, KXTRUE, set);
    EXPECT_NE(nullptr, rec.FindText("AUTO"));
    EXPECT_TRUE(HasTextAt(rec, "NZL", -24, 488));
}

// The centre of a recorded circle of the 2D primitives: its first point is at angle 0, the
// point half way round at angle pi.
void CircleCentre(const RecordedShape &circle, float &x, float &y)
{
    // The array holds x and y in turn, so index wzCirclePointCount is the x of the point half way
    // round. This needs an even number of points. The first point, at angle 0, already has the
    // centre's y.
    x = (circle.xy[0] + circle.xy[wzCirclePointCount]) / 2.0f;
    y = circle.xy[1];
}

// Finds the first outlined circle by its number of points, since a loop carries no other sign of
// being one. The pointer is good until rec changes.
const RecordedShape *FindCircle(const RecordingCockpit2D &rec)
{
    for (const RecordedShape &s : rec.shapes) {
        if (s.shape == WzCockpit2DDrawing::LINE_LOOP && s.NumPoint() == wzCirclePointCount) {
            return &s;
        }
    }
    return nullptr;
}

// Area 800 by 600 at the origin: e = 66, the tube's centre (-66, 260.4), the level marks at y 300.
TEST_F(HeadUpDisplayTest, SlipBallStopsAtTheEndsOfTheTube)
{
    // The ball runs on an arc of radius e around (cx, cy), and its angle is five times the slip in
    // radians: 0.02 gives 0.1 radians, or 5.7 degrees. A slip of 0.1 would give 28.6 degrees and
    // is held at 20, where the ball's centre is near (-43.4, 322.4).
    const float e = 66.0f, cx = -66.0f, cy = 300.0f - 0.6f * e;
    const struct {
        double slip;
        double ballDegree;
    } cases[] = {{0.0, 0.0}, {0.02, 0.1 / deg}, {0.1, 20.0}, {1.0, 20.0}, {-0.1, -20.0}, {-3.0, -20.0}};
    for (const auto &c : cases) {
        rec.Clear();
        hud.DrawTurnAndSlipIndicator(rec, c.slip, 0.0);
        const RecordedShape *ball = FindCircle(rec);
        ASSERT_NE(nullptr, ball) << c.slip;
        float x, y;
        CircleCentre(*ball, x, y);
        // The circle is placed on whole pixels, hence the tolerance of one pixel.
        EXPECT_NEAR(cx + e * sin(c.ballDegree * deg), x, 1.0) << c.slip;
        EXPECT_NEAR(cy + e * cos(c.ballDegree * deg), y, 1.0) << c.slip;
    }
}

// The left wing tip's direction below the horizontal, seen from the symbol's centre.
double LeftWingDegree(const RecordingCockpit2D &rec)
{
    const std::vector<const RecordedShape *> strips = rec.ShapesOf(WzCockpit2DDrawing::LINE_STRIP);
    EXPECT_EQ(1u, strips.size());
    if (strips.size() != 1 || strips[0]->NumPoint() != 25) {
        // NAN compares near to nothing, so the caller's check fails too, and no missing strip is
        // read.
        return NAN;
    }
    const float dx = strips[0]->xy[0] - -66.0f, dy = strips[0]->xy[1] - 300.0f;
    return atan2(dy, -dx) / deg;
}

// Turn rates are in radians a second. The standard 3 degrees a second tilts the wings by 20
// degrees, so 0.3 radians, about 17 degrees a second, would tilt them by 115 and is held at 60.
TEST_F(HeadUpDisplayTest, TurnSymbolReachesTheRateMarksAtStandardRateAndStopsAtSixty)
{
    const struct {
        double turnRate;
        double wingDegree;
    } cases[] = {{0.0, 0.0}, {3.0 * deg, 20.0}, {-3.0 * deg, -20.0}, {0.3, 60.0}, {5.0, 60.0}, {-0.3, -60.0}};
    for (const auto &c : cases) {
        rec.Clear();
        hud.DrawTurnAndSlipIndicator(rec, 0.0, c.turnRate);
        EXPECT_NEAR(c.wingDegree, LeftWingDegree(rec), 2.0) << c.turnRate;  // within the pixels of a 59-pixel wing
    }
    // From the centre (-66, 300), 0.9 e is 59.4 pixels: 55.8 to the left and 20.3 down gives
    // (-121.8, 320.3), cut to (-121, 320).
    EXPECT_TRUE(HasSegment(rec, -121, 320, -128, 322));  // the left 20-degree mark, from 0.9 e to e
}

// The needles of a dial, in the order drawn: the dark grey fills.
std::vector<const RecordedShape *> Needles(const RecordingCockpit2D &rec)
{
    std::vector<const RecordedShape *> needles;
    for (const RecordedShape &s : rec.shapes) {
        // Five corners are what tells a needle from the other fills of a dial, which have three or
        // four; the colour is not looked at. The order matters to the ILS test, which takes needle
        // 0 for the glide slope and needle 1 for the course.
        if (s.shape == WzCockpit2DDrawing::POLYGON && s.NumPoint() == 5) {
            needles.push_back(&s);
        }
    }
    return needles;
}

// A needle's angle from its pivot to its tip (corner 3), clockwise from straight up, as
// the nearest turn to expected.
double NeedleAngle(const RecordedShape &needle, double px, double py, double expected)
{
    // The y difference is negated because screen y grows downwards, and x comes first in atan2 so
    // that zero is straight up.
    const double a = atan2(needle.xy[6] - px, -(needle.xy[7] - py));
    // atan2 ends at half a turn, so a needle at 210 degrees comes out as -150. The remainder of
    // the difference, -360, is 0, and the result is 210 again.
    return expected + remainder(a - expected, 2.0 * M_PI);
}

// NAV1 at (300, 110), radius 26, inner radius 23: k = 2, j = 3.
TEST_F(HeadUpDisplayTest, IlsDialShowsCourseGlideSlopeAndDistance)
{
    const int x = 300, y = 110, r = 26, e = 23;
    const struct {
        KXBOOL isIls;
        double glideSlope;
        double angle;
    } cases[] = {
        {KXTRUE, 0.01, M_PI / 2.0 - 0.1},
        {KXTRUE, 0.1, 60.0 * deg},
        {KXTRUE, -0.1, 120.0 * deg},
        {KXFALSE, 0.01, M_PI / 2.0},
    };
    for (const auto &c : cases) {
        rec.Clear();
        WzHeadUpDisplay::DrawIls(rec, x, y, r, e, green, c.isIls, 0.0, c.glideSlope, 0.0, "ABCDEFGHIJKL", 1, KXTRUE, 18520.0, KXFALSE);
        const std::vector<const RecordedShape *> needles = Needles(rec);
        ASSERT_EQ(2u, needles.size());
        // The glide slope needle turns about the left edge of the dial, and the course needle
        // hangs from the top edge, so no deviation means half a turn.
        EXPECT_NEAR(c.angle, NeedleAngle(*needles[0], x - e, y, c.angle), 0.02) << c.glideSlope;
        EXPECT_NEAR(M_PI, NeedleAngle(*needles[1], x, y - e, M_PI), 0.02);
        EXPECT_EQ(c.isIls == KXTRUE, rec.FindText("GS") != nullptr);
    }
    // These checks read the recording of the last case. The name of twelve letters is cut to ten,
    // a course of 0 reads 360, and 18520 metres are 10 nautical miles.
    EXPECT_TRUE(HasTextAt(rec, "ABCDEFGHIJ", x - 12 + 2, y + e - 1 - 2));
    EXPECT_TRUE(HasTextAt(rec, "360", x - 12 + 2, y - 2));
    EXPECT_TRUE(HasTextAt(rec, "10.0NM", x - 6, y - e + 9 - 2));
    EXPECT_EQ(1u, rec.ShapesOf(WzCockpit2DDrawing::POLYGON).size() - Needles(rec).size());  // the TO triangle

    rec.Clear();
    WzHeadUpDisplay::DrawIls(rec, x, y, r, e, green, KXTRUE, -0.5, 0.0, M_PI, "LOC", 0, KXFALSE, 0.0, KXTRUE);
    EXPECT_NE(nullptr, rec.FindText("180"));
    EXPECT_NE(nullptr, rec.FindText("**"));
    // A deviation to the other side is held at 30 degrees from straight down, which is 210 seen
    // clockwise from the top.
    EXPECT_NEAR(210.0 * deg, NeedleAngle(*Needles(rec).at(1), x, y - e, 210.0 * deg), 0.02);
    const std::vector<const RecordedShape *> fills = rec.ShapesOf(WzCockpit2DDrawing::POLYGON);
    ASSERT_EQ(3u, fills.size());  // the selection square and the two needles, no TO/FROM flag
    // The square comes first in the list, so the needles are drawn over it.
    EXPECT_EQ(4, fills[0]->NumPoint());
}

// Angles grow counterclockwise while compass headings grow clockwise, so a course of 89.5 degrees
// is heading 270.5 and reads 270. The deviation of 0.2 already holds the needle at its end, 30
// degrees from straight down.
TEST_F(HeadUpDisplayTest, VorDialShowsToOrFromAndTheCourseNeedle)
{
    const int x = 300, y = 162, r = 26, e = 23;
    const struct {
        int toFrom;
        const char *flag;
    } cases[] = {{1, "TO"}, {-1, "FR"}, {0, nullptr}};
    for (const auto &c : cases) {
        rec.Clear();
        WzHeadUpDisplay::DrawVor(rec, x, y, r, e, ColorOf(100, 255, 100, 60), KXFALSE, 0.2, 89.5 * deg, "VORTAC", c.toFrom, KXFALSE, 0.0, KXFALSE);
        for (const RecordedShape &s : rec.shapes) {
            EXPECT_EQ(255, s.col.Ai());  // drawn opaque whatever the colour's alpha, as the 2D primitives draw
        }
        // Without a flag both words must be missing; with one, at least one of them must be there,
        // and the check below says which and where.
        EXPECT_EQ(c.flag == nullptr, rec.FindText("TO") == nullptr && rec.FindText("FR") == nullptr);
        if (c.flag != nullptr) {
            EXPECT_TRUE(HasTextAt(rec, c.flag, x + 6, y + 3 - 2));
        }
        EXPECT_TRUE(HasTextAt(rec, "270", x - 10, y + 3 - 2));
        EXPECT_EQ(nullptr, rec.FindText("**"));
        EXPECT_EQ(5u, rec.ShapesOf(WzCockpit2DDrawing::LINE_LOOP).size());  // name, OBS, flag and DME boxes, the needle outline
        ASSERT_EQ(1u, Needles(rec).size());
        EXPECT_NEAR(150.0 * deg, NeedleAngle(*Needles(rec)[0], x, y - e, 150.0 * deg), 0.02);
    }
}

// 72 ticks are one for every 5 degrees. The rose and the two outlines together make 81 segments.
TEST_F(HeadUpDisplayTest, AdfDialHasARoseOf72TicksAndPointsAtTheBearing)
{
    const int x = 294, y = 214, r = 26;
    WzHeadUpDisplay::DrawAdf(rec, x, y, r, green, 40.0 * deg, "NDB", KXTRUE);
    EXPECT_EQ(72u, rec.Segments().size() - 5 - 4);  // the needle's and the name box's outlines
    ASSERT_EQ(1u, Needles(rec).size());
    EXPECT_NEAR(40.0 * deg, NeedleAngle(*Needles(rec)[0], x, y, 40.0 * deg), 0.02);
    EXPECT_TRUE(HasSegment(rec, x + r, y, x + 22, y));               // 0 degrees: 85 %
    // The outer end, 25.6 and 4.5 pixels out, is cut to (25, 4). The inner end is 95 % of these
    // whole pixels, 23.75 and 3.8, cut to (23, 3); taken from the exact radius it would lie at x
    // 24.
    EXPECT_TRUE(HasSegment(rec, x + 25, y + 4, x + 23, y + 3));      // 10 degrees: 95 %
    EXPECT_TRUE(HasTextAt(rec, "NDB", x - 18 + 2, y + 20 - 2 - 2));  // k = 3, j = 4
}

// Flat symbols of an 800 by 600 area at the origin.
TEST_F(HeadUpDisplayTest, AirspeedScaleLabelsEveryTenKnotsAndNothingBelowZero)
{
    hud.DrawSpeed(rec, 0.0);
    ASSERT_EQ(2u, rec.texts.size());
    EXPECT_TRUE(HasTextAt(rec, "0   ", 115, 300));
    EXPECT_TRUE(HasTextAt(rec, "10  ", 115, 175));
    EXPECT_EQ(2 * (1 + 11), rec.shapes.at(0).NumPoint());  // the index and one dot for 0 to 10 knots
}

// At 55 feet the scale must show 0 and 100 but no negative label. The labels are recorded from the
// lowest up, which the comparison by index relies on.
TEST_F(HeadUpDisplayTest, AltitudeScaleLabelsEveryHundredFeet)
{
    const struct {
        double feet;
        std::vector<std::string> labels;
    } cases[] = {{55.0, {"0    ", "100  "}}, {1000.0, {"900  ", "1000 ", "1100 "}}};
    for (const auto &c : cases) {
        rec.Clear();
        hud.DrawAltitude(rec, c.feet);
        ASSERT_EQ(c.labels.size(), rec.texts.size()) << c.feet;
        for (size_t i = 0; i < c.labels.size(); ++i) {
            EXPECT_EQ(c.labels[i], rec.texts[i].text);
            EXPECT_EQ(651, rec.texts[i].x);
        }
    }
    // The recording still holds the last case, so the label of the altitude itself must stand on
    // the middle line at y 300.
    EXPECT_TRUE(HasTextAt(rec, "1000 ", 651, 300));
}

// 1500 feet a minute move the pointer 75 pixels from its zero at y 175, and any more leaves it on
// the end tick. Half of that, 37.5 pixels, ends on the whole pixel 137.
TEST_F(HeadUpDisplayTest, ClimbPointerStopsAtTheEndTicks)
{
    const struct {
        double rate;
        float y;
    } cases[] = {{1500.0, 100.0f}, {6000.0, 100.0f}, {0.0, 175.0f}, {-1500.0, 250.0f}, {-6000.0, 250.0f}, {750.0, 137.0f}};
    for (const auto &c : cases) {
        rec.Clear();
        hud.DrawClimbRatio(rec, c.rate);
        ASSERT_EQ(16, rec.shapes.at(0).NumPoint());
        EXPECT_TRUE(HasSegment(rec, 733, c.y, 737, c.y)) << c.rate;
    }
    EXPECT_TRUE(HasTextAt(rec, "+15", 751, 100));
    EXPECT_TRUE(HasTextAt(rec, "0", 751, 175));
    EXPECT_TRUE(HasTextAt(rec, "-15", 751, 250));
}

// The pointer is the difference between 14 and 16 vertices, one segment. At exactly 60 degrees it
// is already gone on either side.
TEST_F(HeadUpDisplayTest, BankPointerHiddenFromSixtyDegrees)
{
    const struct {
        double degrees;
        int vertices;
    } cases[] = {{60.0, 14}, {-60.0, 14}, {59.9, 16}, {-59.9, 16}, {0.0, 16}, {90.0, 14}};
    for (const auto &c : cases) {
        rec.Clear();
        hud.DrawBank(rec, c.degrees * deg);
        EXPECT_EQ(c.vertices, rec.shapes.at(0).NumPoint()) << c.degrees;
    }
    rec.Clear();
    hud.DrawBank(rec, 30.0 * deg);
    EXPECT_TRUE(HasSegment(rec, 400 + 99, 100 - 173, 400 + 103, 100 - 180));  // R = 200: the pointer at 30 degrees, to the right
}

// The scale has 12.5 pixels a degree. At 355 degrees the label 36 lies 5 degrees to the right:
// 62.5 is cut to 62, and with the text starting 12 pixels left of its mark it stands at 400 + 62 -
// 12 = 450. KxAtt3 takes the heading with the opposite sign of the compass.
TEST_F(HeadUpDisplayTest, HeadingScaleLabelsTheCompassHeadingWhicheverWayItIsGiven)
{
    for (double compass : {355.0, -5.0}) {
        rec.Clear();
        hud.DrawHeading(rec, KxAtt3(-compass * deg, 0.0, 0.0), KXFALSE, 0.0, KXFALSE);
        ASSERT_EQ(2u, rec.texts.size()) << compass;
        EXPECT_TRUE(HasTextAt(rec, "35", 326, 80)) << compass;
        EXPECT_TRUE(HasTextAt(rec, "36", 450, 80)) << compass;
    }
    // Beyond a full turn the figures come round again instead of reading 37.
    rec.Clear();
    // The mark 370 lies 11 degrees ahead of 359, which is 137 pixels, and must read 01.
    hud.DrawHeading(rec, KxAtt3(-359.0 * deg, 0.0, 0.0), KXFALSE, 0.0, KXFALSE);
    EXPECT_TRUE(HasTextAt(rec, "01", 400 + 137 - 12, 80));
    EXPECT_EQ(nullptr, rec.FindText("37"));
}

// A bug beyond the scale stops 150 pixels from the middle, but its figures keep the true heading:
// 90 degrees stands at x 550 and reads 090. A bug at 350 is taken the short way, 10 degrees to the
// left, at x 275. Two full turns read 360.
TEST_F(HeadUpDisplayTest, HeadingBugStaysOnTheScaleAndReadsItsOwnHeading)
{
    const struct {
        double bugDegree;
        KXBOOL selected;
        int bx;
        const char *readout;
    } cases[] = {
        {90.0, KXFALSE, 550, "090"}, {-90.0, KXTRUE, 250, "270"}, {5.0, KXFALSE, 462, "005"}, {350.0, KXFALSE, 275, "350"}, {720.0, KXFALSE, 400, "360"},
    };
    for (const auto &c : cases) {
        rec.Clear();
        hud.DrawHeading(rec, KxAtt3(), KXTRUE, -c.bugDegree * deg, c.selected);
        EXPECT_TRUE(HasTextAt(rec, c.readout, c.bx - 14, 120)) << c.bugDegree;
        // A selected bug is filled and an unselected one outlined, so the kind of shape tells the
        // two apart.
        const WzCockpit2DDrawing::SHAPE shape = c.selected == KXTRUE ? WzCockpit2DDrawing::POLYGON : WzCockpit2DDrawing::LINE_LOOP;
        const std::vector<const RecordedShape *> bug = rec.ShapesOf(shape);
        ASSERT_EQ(1u, bug.size()) << c.bugDegree;
        EXPECT_EQ(c.selected == KXTRUE ? 8 : 7, bug[0]->NumPoint());
        // Segments yields no edges for a filled polygon, so the outline's side is checked on
        // unselected bugs alone.
        EXPECT_TRUE(HasSegment(rec, c.bx - 12, 90, c.bx - 12, 100) || c.selected == KXTRUE) << c.bugDegree;
    }
}

TEST_F(HeadUpDisplayTest, ElevatorAndTrimFollowTheSquareRootAndTheRudderIsLinear)
{
    // yc = 475, W/16 = 50: a full deflection moves a bar 25 pixels.
    const struct {
        double elevator, trim, rudder;
        float elevatorY, trimY, rudderX;
    } cases[] = {
        {1.0, 0.0, 1.0, 450.0f, 475.0f, 108.0f},
        {0.25, -1.0, 0.25, 463.0f, 500.0f, 146.0f},
        {-0.25, 0.25, -1.0, 487.0f, 463.0f, 208.0f},
    };
    for (const auto &c : cases) {
        rec.Clear();
        hud.DrawElevator(rec, c.elevator, c.trim, KXFALSE);
        hud.DrawRudder(rec, c.rudder);
        EXPECT_TRUE(HasSegment(rec, 149, c.elevatorY, 165, c.elevatorY)) << c.elevator;
        EXPECT_TRUE(HasSegment(rec, 149, c.trimY, 165, c.trimY)) << c.trim;
        // A stem joins the trim bar to the neutral line. It has no length when the trim is zero.
        EXPECT_TRUE(HasSegment(rec, 157, c.trimY, 157, 475)) << c.trim;
        EXPECT_TRUE(HasSegment(rec, c.rudderX, 502, c.rudderX, 522)) << c.rudder;
    }
    rec.Clear();
    hud.DrawElevator(rec, 1.0, 0.0, KXTRUE);
    // With its last flag set, the elevator's first stroke turns yellow.
    EXPECT_TRUE(SameColor(rec.Segments().at(0).col, yellow));
    rec.Clear();
    hud.DrawAileron(rec, 0.25, KXFALSE);
    // One deflection moves the two bars by the same 12 pixels in opposite directions around y 475.
    EXPECT_TRUE(HasSegment(rec, 133, 463, 149, 463));  // left aileron up
    EXPECT_TRUE(HasSegment(rec, 165, 487, 181, 487));  // right aileron down
}

TEST_F(HeadUpDisplayTest, ThrottleBarsPerEngine)
{
    const double throttle[2] = {0.5, 1.2};
    const KXBOOL afterBurner[2] = {KXFALSE, KXTRUE};
    // No engines must add nothing, so the next call can use the same recording without a Clear.
    hud.DrawThrottle(rec, 0, throttle, afterBurner);
    EXPECT_TRUE(rec.shapes.empty());
    hud.DrawThrottle(rec, 2, throttle, afterBurner);
    const std::vector<const RecordedShape *> fills = rec.ShapesOf(WzCockpit2DDrawing::POLYGON);
    ASSERT_EQ(2u, fills.size());
    // W/12 + 1 = 67, bars 12 pixels apart, 10 wide, 50 high on the base line y 500
    EXPECT_EQ(std::vector<float>({67, 500, 77, 500, 77, 475, 67, 475}), fills[0]->xy);
    // A throttle of 1.2 is not held at the outline's 50 pixels: the bar is 60 high and reaches y
    // 440. Red comes from the afterburner flag of that engine.
    EXPECT_EQ(std::vector<float>({79, 500, 89, 500, 89, 440, 79, 440}), fills[1]->xy);
    EXPECT_TRUE(SameColor(fills[0]->col, green));
    EXPECT_TRUE(SameColor(fills[1]->col, red));
    EXPECT_EQ(2u, rec.ShapesOf(WzCockpit2DDrawing::LINE_LOOP).size());
    EXPECT_EQ(2u, rec.ShapesOf(WzCockpit2DDrawing::POINTS).size());
}

// The arms leave a gap of 4 pixels around the centre. They reach 40 pixels sideways and 80/3 up
// and down, and that third is not rounded to a pixel.
TEST_F(HeadUpDisplayTest, CrossHairAtTheCentreOfTheArea)
{
    hud.SetAreaByCenter(400, 400, 800, 600);
    hud.DrawCrossHair(rec);
    EXPECT_TRUE(HasSegment(rec, 360, 400, 396, 400));
    EXPECT_TRUE(HasSegment(rec, 440, 400, 404, 400));
    EXPECT_TRUE(HasSegment(rec, 400, 400 - 80.0f / 3.0f, 400, 396));
    EXPECT_TRUE(HasSegment(rec, 400, 400 + 80.0f / 3.0f, 400, 404));
}

TEST(HeadUpDisplayTable, FilledOnceWithTheCosineAndSineOfEveryDegreeTo720)
{
    // Two displays are built before the table is read. Had the second one appended its values
    // again, there would be 2884 numbers.
    WzHeadUpDisplay first, second;
    const KxArray<double> &table = WzHeadUpDisplay::TrigonometryTable();
    // 721 degrees, 0 to 720, with a cosine and a sine for each, stored in turn.
    ASSERT_EQ(1442, table.GetN());
    for (int a : {0, 30, 90, 405, 720}) {
        EXPECT_NEAR(cos(a * deg), table[2 * a], 1e-12) << a;
        EXPECT_NEAR(sin(a * deg), table[2 * a + 1], 1e-12) << a;
    }
}

}  // namespace

namespace {

// The scene symbols' geometry, headless.
::testing::AssertionResult Near(const KxVec3 &actual, const KxVec3 &expected, double tolerance)
{
    // The tolerance is a distance in space, not one for each coordinate. Zero demands the very
    // same point.
    if ((actual - expected).GetLength() <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << "), expected (" << expected.x << ", " << expected.y
                                         << ", " << expected.z << ")";
}

TEST(HeadUpDisplayScene, FarTargetsAreMarkedAt5000MetresOnTheirLineOfSight)
{
    const KxVec3 eye(100.0, 2000.0, -300.0);
    const KxAtt3 att(0.4, 0.1, -0.2);
    KxMatrix4x4 view;
    // view turns world positions into the viewer's axes, where z is the depth ahead.
    view.MultiplyInverse(eye, att);
    KxVec3 ahead;
    // The target lies off the axis, so its depth of 10000 m and its distance of about 10062 m
    // differ. Cutting to 5000 m must go by depth: the marker is then exactly half way along the
    // line.
    att.Mul(ahead, KxVec3(1000.0, 500.0, 10000.0));
    const struct {
        const char *name;
        KxVec3 target;
        KxVec3 marker;
        double depth;
    } cases[] = {
        {"10000 m deep", eye + ahead, eye + 0.5 * ahead, 5000.0},
        {"at 5000 m", eye + 0.5 * ahead, eye + 0.5 * ahead, 5000.0},
        {"near", eye + 0.01 * ahead, eye + 0.01 * ahead, 100.0},
        {"behind the viewer", eye - 0.01 * ahead, eye - 0.01 * ahead, -100.0},
    };
    for (const auto &c : cases) {
        KxVec3 marker;
        // A target behind the viewer keeps its place and reports a negative depth, by which a
        // caller can tell it from one ahead.
        double depth = 0.0;
        WzHeadUpDisplay::PlaceTargetMarker(marker, depth, view, c.target);
        EXPECT_TRUE(Near(marker, c.marker, 1e-6)) << c.name;
        EXPECT_NEAR(c.depth, depth, 1e-6) << c.name;
    }
}

// A label moves down by its own height until it is clear: 104 overlaps the label at 100, 120
// overlaps the one at 116, and 136 is free. Edges that merely touch do not overlap. With no free
// place in either direction it stays where it was.
TEST(HeadUpDisplayScene, ALabelOverlappingOnesPlacedBeforeMovesByWholeHeightsUntilClear)
{
    using Box = WzHeadUpDisplay::LabelBox;
    // The bottom edge turns the search round. From 282 the next place down, 298, would end at 314,
    // so the label goes up: 266 still overlaps the one at 280, and 250 is clear. A label with
    // nothing to avoid stays put even if it hangs over the edge.
    const double screenHei = 300.0;
    const struct {
        const char *name;
        std::vector<Box> placed;
        Box box;
        double y;  // where it goes; x and size never change
    } cases[] = {
        {"first of the frame", {}, {100.0, 104.0, 60.0, 16.0}, 104.0},
        {"none overlapping", {{0.0, 104.0, 60.0, 16.0}, {100.0, 80.0, 60.0, 16.0}}, {100.0, 104.0, 60.0, 16.0}, 104.0},
        {"touching edges", {{40.0, 104.0, 60.0, 16.0}, {100.0, 120.0, 60.0, 16.0}}, {100.0, 104.0, 60.0, 16.0}, 104.0},
        {"two overlapping", {{100.0, 100.0, 60.0, 16.0}}, {110.0, 105.0, 60.0, 16.0}, 121.0},
        {"three overlapping", {{100.0, 100.0, 60.0, 16.0}, {110.0, 116.0, 60.0, 16.0}}, {105.0, 104.0, 60.0, 16.0}, 136.0},
        {"at the bottom edge", {{100.0, 280.0, 60.0, 16.0}}, {100.0, 282.0, 60.0, 16.0}, 250.0},
        {"wider than its neighbour", {{100.0, 100.0, 24.0, 16.0}}, {40.0, 104.0, 96.0, 16.0}, 120.0},
        {"already below the bottom edge, alone", {}, {100.0, 295.0, 60.0, 16.0}, 295.0},
        {"no clear place on the screen", {{0.0, 0.0, 200.0, 300.0}}, {100.0, 104.0, 60.0, 16.0}, 104.0},
    };
    for (const auto &c : cases) {
        KxArray<Box> placed;
        for (const Box &b : c.placed) {
            ASSERT_EQ(KXOK, placed.AppendItem(b));
        }
        const Box at = WzHeadUpDisplay::PlaceLabel(placed, c.box, screenHei);
        // Exact comparison works because these positions are whole numbers, which doubles hold and
        // add without rounding.
        EXPECT_EQ(c.y, at.y) << c.name;
        EXPECT_EQ(c.box.x, at.x) << c.name;
        EXPECT_EQ(c.box.wid, at.wid) << c.name;
        EXPECT_EQ(c.box.hei, at.hei) << c.name;
    }
}

TEST(HeadUpDisplayScene, AViewThatCannotBeInvertedLeavesAFarMarkerOnItsTarget)
{
    KxMatrix4x4 flat;
    // A width scale of zero loses x, so no inverse exists and a shortened position cannot be taken
    // back into the world. The marker stays on the target, while the depth of 9000 is still cut to
    // 5000.
    flat.Scale(0.0, 1.0, 1.0);
    KxVec3 marker;
    double depth = 0.0;
    const KxVec3 target(30.0, 40.0, 9000.0);
    WzHeadUpDisplay::PlaceTargetMarker(marker, depth, flat, target);
    EXPECT_TRUE(Near(marker, target, 0.0));
    EXPECT_EQ(5000.0, depth);
}

// The start is brought into one turn, so 405 and -315 both begin at 45. When the step divides the
// turn, the last point repeats the first and closes the circle: 45 to 405. With a step of 100 the
// walk ends at 300, because 400 would pass the full turn.
TEST(HeadUpDisplayScene, CirclePointsStepFromTheStartAngleOnceRound)
{
    const struct {
        int start, step;
        std::vector<int> degrees;
    } cases[] = {
        {45, 90, {45, 135, 225, 315, 405}},   {90, 90, {90, 180, 270, 360, 450}}, {405, 90, {45, 135, 225, 315, 405}},
        {-315, 90, {45, 135, 225, 315, 405}}, {0, 100, {0, 100, 200, 300}},       {0, 120, {0, 120, 240, 360}},
    };
    WzHeadUpDisplay hud;
    for (const auto &c : cases) {
        WzHeadUpDisplay::CirclePoints points;
        points.n = 99;  // what an earlier marker left is not kept
        WzHeadUpDisplay::MakeCircleContainerPoints(points, c.start, c.step, 2.0);
        ASSERT_EQ((int)c.degrees.size(), points.n) << c.start << "/" << c.step;
        for (size_t i = 0; i < c.degrees.size(); ++i) {
            EXPECT_NEAR(2.0 * cos(c.degrees[i] * deg), points.xyz[3 * i], 1e-6) << c.start << "/" << c.step;
            EXPECT_NEAR(2.0 * sin(c.degrees[i] * deg), points.xyz[3 * i + 1], 1e-6) << c.start << "/" << c.step;
            EXPECT_EQ(0.0f, points.xyz[3 * i + 2]);
        }
    }
    // A step below one degree is one degree, so the walk never leaves the table, and the
    // finest circle fills the points held in place.
    for (int step : {0, -5, 1}) {
        WzHeadUpDisplay::CirclePoints points;
        WzHeadUpDisplay::MakeCircleContainerPoints(points, 359, step, 1.0);
        EXPECT_EQ((int)WzHeadUpDisplay::CirclePoints::maxPoints, points.n) << step;
    }
}

// The range is counted from the pitch cut towards zero. At -9.5 it is -9, so the rungs lie within
// -39 to 20 and begin at -30; at exactly -10 they begin at -40. At 89 the ladder ends at 90 and
// does not go on over the top.
TEST(HeadUpDisplayScene, LadderShowsRungsFrom30Below29AboveTheTruncatedPitch)
{
    const struct {
        double pitchDegree;
        std::vector<std::string> labels;
    } cases[] = {
        {0.0, {"-30", "-20", "-10", "  0", " 10", " 20"}},
        {45.0, {" 20", " 30", " 40", " 50", " 60", " 70"}},
        {-9.5, {"-30", "-20", "-10", "  0", " 10", " 20"}},
        {-10.0, {"-40", "-30", "-20", "-10", "  0", " 10"}},
        {89.0, {" 60", " 70", " 80", " 90"}},
    };
    for (const auto &c : cases) {
        KxGLVertexBuffer lines;
        KxArray<WzHeadUpDisplay::LadderLabel> labels;
        const KxAtt3 flight(0.0, c.pitchDegree * deg, 0.0);
        WzHeadUpDisplay::MakeAttitudeLadder(lines, labels, KxVec3(), flight, KxVec3(), flight);
        std::vector<std::string> texts;
        for (const WzHeadUpDisplay::LadderLabel &l : labels) {
            texts.push_back(l.text);
        }
        EXPECT_EQ(c.labels, texts) << c.pitchDegree;
    }
}

TEST(HeadUpDisplayScene, LadderRungsSolidAboveDashedBelowAndLevelWithTheHorizon)
{
    KxGLVertexBuffer lines;
    KxArray<WzHeadUpDisplay::LadderLabel> labels;
    WzHeadUpDisplay::MakeAttitudeLadder(lines, labels, KxVec3(), KxAtt3(), KxVec3(), KxAtt3());
    // Rungs -30, -20, -10 of 12 dashes, 0, 10, 20 of 4, then the zenith and nadir crosses.
    ASSERT_EQ(2 * (3 * 12 + 3 * 4 + 4), lines.GetNumElement());
    // The lambda refers to lines itself, so it reads the second ladder once the buffer has been
    // filled again.
    auto vertex = [&](long i) { return KxVec3(lines[3 * i], lines[3 * i + 1], lines[3 * i + 2]); };
    // Rungs lie on a circle of 100 m around the eye, and their right half starts 20 m from the
    // middle. A dash is 1 m long, a solid stroke 6 m.
    EXPECT_TRUE(Near(vertex(0), KxVec3(20.0, 100.0 * sin(-30.0 * deg), 100.0 * cos(-30.0 * deg)), 1e-4));
    EXPECT_TRUE(Near(vertex(1), KxVec3(21.0, 100.0 * sin(-30.0 * deg), 100.0 * cos(-30.0 * deg)), 1e-4));
    // The three diving rungs take 36 strokes of two vertices, so the horizon begins at vertex 72.
    // The crosses follow after 48 strokes, at vertex 96.
    EXPECT_TRUE(Near(vertex(2 * 36), KxVec3(20.0, 0.0, 100.0), 1e-4));
    EXPECT_TRUE(Near(vertex(2 * 36 + 1), KxVec3(26.0, 0.0, 100.0), 1e-4));
    EXPECT_TRUE(Near(vertex(2 * 36 + 5), KxVec3(32.0, 0.0, 100.0), 1e-4));
    EXPECT_TRUE(Near(vertex(2 * 48), KxVec3(-30.0, 100.0, 0.0), 1e-4));
    EXPECT_TRUE(Near(labels[3].anchor, KxVec3(-32.0, 0.0, 100.0), 1e-4));
    EXPECT_TRUE(Near(labels[2].anchor, KxVec3(-31.0, 100.0 * sin(-10.0 * deg), 100.0 * cos(-10.0 * deg)), 1e-4));

    // Banked and pitched, seen from a cockpit with the same attitude: the horizon rung stays
    // level, 100 m out along the display's heading.
    const KxAtt3 flight(0.3, 0.2, 0.5);
    const KxVec3 eye(10.0, 500.0, 20.0);
    // Both buffers are emptied so that the indices below count from the second ladder's first
    // vertex and label.
    lines.CleanUp();
    labels.CleanUp();
    WzHeadUpDisplay::MakeAttitudeLadder(lines, labels, eye, flight, eye, flight);
    long horizon = 0;
    for (const WzHeadUpDisplay::LadderLabel &l : labels) {
        // A pitch of 0.2 radians is 11 whole degrees, so the rungs begin at -10. That one diving
        // rung puts the horizon at vertices 24 to 31.
        horizon += atoi(l.text) < 0 ? 12 : 0;  // the dashes of each diving rung before the horizon
    }
    for (long i = 2 * horizon; i < 2 * horizon + 8; ++i) {
        // The eye is at a height of 500, and a level horizon keeps that height along all four
        // strokes despite the bank.
        EXPECT_NEAR(500.0, vertex(i).y, 1e-3) << i;
    }
}

TEST(HeadUpDisplayScene, FlightPathMarkerFiveMetresAheadWhereTheVelocityPoints)
{
    WzHeadUpDisplay hud;
    const KxVec3 eye(1.0, 2.0, 3.0);
    KxGLVertexBuffer circle, lines;
    ASSERT_EQ(KXTRUE, WzHeadUpDisplay::MakeVelocityVectorIndicator(circle, lines, eye, KxAtt3(), KxVec3(10.0, 0.0, 100.0)));
    ASSERT_EQ(12, circle.GetNumElement());
    ASSERT_EQ(6, lines.GetNumElement());
    // The velocity is scaled until its forward part is 5 m: (10, 0, 100) becomes (0.5, 0, 5).
    const KxVec3 centre = eye + KxVec3(0.5, 0.0, 5.0);
    for (long i = 0; i < 12; ++i) {
        EXPECT_NEAR(0.1, (KxVec3(circle[3 * i], circle[3 * i + 1], circle[3 * i + 2]) - centre).GetLength(), 1e-5) << i;
    }
    // Three strokes have six vertices, and floats 15 to 17 are the last one.
    EXPECT_NEAR(0.18, (KxVec3(lines[15], lines[16], lines[17]) - centre).GetLength(), 1e-5);  // the fin's top

    // At rest, flying backwards and moving purely sideways have no forward part to scale to 5 m.
    // The call must then report KXFALSE and leave both buffers empty.
    for (const KxVec3 &v : {KxVec3(), KxVec3(0.0, 0.0, -50.0), KxVec3(50.0, 0.0, 0.0)}) {
        circle.CleanUp();
        lines.CleanUp();
        EXPECT_EQ(KXFALSE, WzHeadUpDisplay::MakeVelocityVectorIndicator(circle, lines, eye, KxAtt3(), v));
        EXPECT_EQ(0, circle.GetNumElement() + lines.GetNumElement());
    }
}

}  // namespace
