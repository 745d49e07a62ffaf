// The radar scope's marks for a flight of fixture objects, recorded instead of drawn: one row
// per case of range, position, side, state and weapon.

#include <gtest/gtest.h>

#include <math.h>

#include "cockpit/tests/cockpit2d_support.h"
#include "cockpit/wzhorizontalradar.h"
#include "sim/tests/simulation_support.h"
#include "weapon/wzweapon.h"
#include "weapon/wzweaponholder.h"
#include "world/wzairplane.h"
#include "world/wzground.h"
#include "vehicle/tests/testunits.h"
#include "sim/wzflightenvironment.h"

namespace {

// A scope 200 pixels square at (100, 10): with a range of 20 miles one pixel is 160 m.
const int x0 = 100, y0 = 10, x1 = 300, y1 = 210;
// The scope is 200 pixels high for 20 miles, so from a cross at its centre the edges lie 100
// pixels or 16000 m away. The tests place objects at multiples of 160 m to make them land on whole
// pixels. minAltitude is in metres and feeds the detection floor of airplanes.
const double range = 20.0, minAltitude = 100.0;

// The player's airplane at 1000 m, heading as given, and the objects the test adds.
class RadarTest : public ::testing::Test {
protected:
    // A fatal assertion here makes GoogleTest skip the test body, so the tests use sim and own
    // without checking them again. The airplane is placed at ownPos, the same point DrawBasic
    // later hands to the radar as the scope's origin.
    void SetUp() override
    {
        sim = fixture.MakeSimulation();
        ASSERT_NE(nullptr, sim);
        own = fixture.AddAirplane(*sim, "TEST_JET", ownPos, KxAtt3(), 1, "OWN", 0, KXTRUE);
        ASSERT_NE(nullptr, own);
    }
    WzAirplane *AddAirplane(const KxVec3 &pos, int iff, double rcs)
    {
        WzAirplane *air = fixture.AddAirplane(*sim, "TEST_JET", pos, KxAtt3(), iff);
        EXPECT_NE(nullptr, air);
        char command[64];
        // The command carries two decimals only. A cross section such as 0.655 would reach the
        // airplane rounded and miss the 1e-9 comparison in the detection floor test, so rows
        // should keep to hundredths.
        snprintf(command, sizeof(command), "RADARCRS %.2lf", rcs);
        EXPECT_EQ(KXOK, air->Prop().SendCommand(command));
        air->Prop().UnloadAllWeapon();  // stores under the wings would show it whole
        return air;
    }
    // Clears the recording first, so the shapes found afterwards belong to this draw alone.
    // Position and attitude are passed beside the airplane itself, which lets a test turn the
    // scope through att without turning own.
    void DrawBasic(int mode, const KxAtt3 &att = KxAtt3())
    {
        rec.Clear();
        radar.DrawBasic(rec, *sim, x0, y0, x1, y1, range, *own, ownPos, att, mode, minAltitude);
    }
    // The X mark of a ground object, centred at (x, y).
    ::testing::AssertionResult HasX(float x, float y, const KxColor &col) const
    {
        for (const RecordedShape *s : rec.ShapesOf(WzCockpit2DDrawing::LINES)) {
            // The shape's coordinates run x, y, x, y. A mark is recognised by its first diagonal,
            // from upper left to lower right: at (200, 100) that is (197, 97) to (203, 103). Small
            // whole numbers are exact in float, so plain equality works.
            if (s->NumPoint() == 4 && s->xy[0] == x - 3 && s->xy[1] == y - 3 && s->xy[2] == x + 3 && s->xy[3] == y + 3) {
                // Ends the search at the first mark found on the spot, so a wrong colour is
                // reported as a colour difference and not as a missing mark.
                return SameColor(s->col, col);
            }
        }
        return ::testing::AssertionFailure() << "no X mark at " << x << ", " << y;
    }
    // The filled squares of the airplanes, in the order drawn.
    std::vector<const RecordedShape *> Squares() const { return rec.ShapesOf(WzCockpit2DDrawing::POLYGON); }
    // The two-pixel dots of the weapons.
    std::vector<const RecordedShape *> Dots() const
    {
        std::vector<const RecordedShape *> dots;
        for (const RecordedShape *s : rec.ShapesOf(WzCockpit2DDrawing::POINTS)) {
            // Shapes of another point count are passed over. The pointers returned refer to shapes
            // held by the recording, so they must not be used after the next DrawBasic, which
            // clears it.
            if (s->NumPoint() == 4) {
                dots.push_back(s);
            }
        }
        return dots;
    }

    SimulationFixture fixture;
    // Declared after fixture, so it is destroyed before the fixture that made it. The raw airplane
    // pointers in the tests are good only while this simulation lives and the object has not been
    // deleted from it.
    std::unique_ptr<WzSimulation> sim;
    const KxVec3 ownPos = KxVec3(0.0, 1000.0, 0.0);
    WzAirplane *own = nullptr;
    WzHorizontalRadar radar;
    RecordingCockpit2D rec;
};

TEST_F(RadarTest, FrameIsLabelledWithTheWholeMiles)
{
    // The label drops the fraction and does not round: 20.7 reads 20 MILES and 5.99 reads 5 MILES.
    // The frame checks after the loop look at the last recording, the one for 5.99.
    for (const double miles : {20.7, 20.0, 5.99}) {
        rec.Clear();
        radar.DrawBasic(rec, *sim, x0, y0, x1, y1, miles, *own, ownPos, KxAtt3(), 0, minAltitude);
        char label[32];
        snprintf(label, sizeof(label), "%d MILES", (int)miles);
        EXPECT_TRUE(HasTextAt(rec, label, x0 + 8, y0 + 24)) << miles;
    }
    EXPECT_TRUE(HasSegment(rec, x0, y0, x1, y0));
    EXPECT_TRUE(HasSegment(rec, x1, y1, x0, y1));
}

TEST_F(RadarTest, OwnCrossStandsByMode)
{
    // In mode 0 the cross is at the centre, (10 + 210) / 2 = 110. In the other modes it stands
    // three quarters down, 10 + 150 = 160, which leaves 150 pixels or 24000 m of view ahead.
    const struct {
        int mode;
        float x, y;
    } rows[] = {{0, 200, 110}, {1, 200, 160}, {2, 200, 160}, {3, 200, 160}};
    for (const auto &row : rows) {
        DrawBasic(row.mode);
        EXPECT_TRUE(HasSegment(rec, row.x - 5, row.y, row.x + 5, row.y)) << row.mode;
        EXPECT_TRUE(HasSegment(rec, row.x, row.y - 5, row.x, row.y + 5)) << row.mode;
    }
}

TEST_F(RadarTest, ContactsAreTurnedWithTheHeadingAndScaledByTheRange)
{
    // 1600 m ahead is 10 pixels above the cross, whichever way the nose points.
    const struct {
        double heading;  // degrees
        KxVec3 offset;   // from the own position
        float dx, dy;    // pixels from the own cross
    } rows[] = {{0.0, KxVec3(0, -900, 1600), 0, -10},
                {90.0, KxVec3(-1600, -900, 0), 0, -10},
                {0.0, KxVec3(1600, -900, 0), 10, 0},
                {0.0, KxVec3(-3200, -900, -1600), -20, 10}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.heading);
        WzGround *gnd = fixture.AddGround(*sim, "TEST_TANK", ownPos + row.offset, KxAtt3(), 2);
        ASSERT_NE(nullptr, gnd);
        DrawBasic(0, KxAtt3(row.heading * deg, 0.0, 0.0));
        EXPECT_TRUE(HasX(200 + row.dx, 110 + row.dy, KxGreen()));
        // Removed again so that the next row's recording holds just its own tank.
        EXPECT_EQ(KXTRUE, sim->DeleteGround(gnd));
    }
}

TEST_F(RadarTest, GroundMarksShowTheSideAndOnlyInsideTheScope)
{
    ASSERT_NE(nullptr, fixture.AddGround(*sim, "TEST_TANK", KxVec3(0, 0, 1600), KxAtt3(), 1));   // own side
    ASSERT_NE(nullptr, fixture.AddGround(*sim, "TEST_TANK", KxVec3(1600, 0, 0), KxAtt3(), 2));   // the other side
    // 20000 m is 125 pixels, which from the cross at y = 110 would put the mark at y = -15, above
    // the top edge at 10.
    ASSERT_NE(nullptr, fixture.AddGround(*sim, "TEST_TANK", KxVec3(0, 0, 20000), KxAtt3(), 2));  // beyond the top edge
    WzGround *dead = fixture.AddGround(*sim, "TEST_TANK", KxVec3(-1600, 0, 0), KxAtt3(), 2);
    ASSERT_NE(nullptr, dead);
    // The tank stays in the simulation and would stand well inside the scope at (190, 110), so
    // only its state can keep it off.
    dead->Prop().SetState(WZGNDDEAD);
    DrawBasic(0);
    EXPECT_TRUE(HasX(200, 100, KxWhite()));
    EXPECT_TRUE(HasX(210, 110, KxGreen()));
    // HasX can prove that a mark is there but not that others are absent, hence the count. A mark
    // is one shape of four points, while the cross is recorded as two shapes; a dead or distant
    // tank drawn by mistake would raise the result above 2.
    EXPECT_EQ(2u, rec.ShapesOf(WzCockpit2DDrawing::LINES).size() - 2) << "two marks beside the own cross's two lines";
}

TEST_F(RadarTest, AirplanesBelowTheirDetectionFloorAreHidden)
{
    // 400 m above the minimum radar altitude: a cross section of 0.5 puts the floor 500 m up.
    const struct {
        // At 400 m the rows close in on the floor from both sides: 0.6 still hides the airplane
        // and 0.7 shows it. Deleting the airplane after each row keeps the expected count at 0 or
        // 1.
        double rcs;
        bool shown;
    } rows[] = {{0.5, false}, {0.7, true}, {0.6, false}, {1.0, true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.rcs);
        WzAirplane *air = AddAirplane(KxVec3(0, minAltitude + 400.0, 1600), 2, row.rcs);
        ASSERT_NEAR(row.rcs, air->Prop().GetRadarCrossSection(), 1e-9);
        DrawBasic(0);
        EXPECT_EQ(row.shown ? 1u : 0u, Squares().size());
        EXPECT_EQ(KXTRUE, sim->DeleteAirplane(air));
    }
}

TEST_F(RadarTest, AirplaneColourBySideAndState)
{
    AddAirplane(KxVec3(0, 3000, 1600), 1, 1.0);  // own side
    AddAirplane(KxVec3(1600, 3000, 0), 2, 1.0);  // the other side
    WzAirplane *spinning = AddAirplane(KxVec3(-1600, 3000, 0), 2, 1.0);
    WzAirplane *dead = AddAirplane(KxVec3(0, 3000, -1600), 2, 1.0);
    spinning->Prop().SetFlightState(WZDEADSPIN, WZDIEDOF_NULL);
    dead->Prop().SetFlightState(WZDEAD, WZDIEDOF_NULL);
    // Separates the two lost airplanes: the spinning one still counts as alive and is drawn in
    // black, while the one in WZDEAD gets no square.
    ASSERT_EQ(KXTRUE, spinning->IsAlive());
    DrawBasic(0);
    const std::vector<const RecordedShape *> squares = Squares();
    ASSERT_EQ(3u, squares.size()) << "the dead airplane and the own one are not shown";
    const struct {
        float x, y;
        KxColor col;
    } rows[] = {{200, 100, KxWhite()}, {210, 110, KxGreen()}, {190, 110, KxBlack()}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i].x - 2, squares[i]->xy[0]) << i;
        EXPECT_EQ(rows[i].y - 2, squares[i]->xy[1]) << i;
        EXPECT_TRUE(SameColor(squares[i]->col, rows[i].col)) << i;
    }
}

TEST_F(RadarTest, WrecksStillAliveAreBlack)
{
    WzAirplane *wreck = AddAirplane(KxVec3(0, 3000, 1600), 2, 1.0);
    for (const WZFLIGHTSTATE state : {WZDEADSPIN, WZDEADFLATSPIN, WZOVERRUN}) {
        SCOPED_TRACE((int)state);
        wreck->Prop().SetFlightState(state, WZDIEDOF_NULL);
        DrawBasic(0);
        ASSERT_EQ(1u, Squares().size());
        EXPECT_TRUE(SameColor(Squares()[0]->col, KxBlack()));
    }
}

TEST_F(RadarTest, VelocityTickPointsAlongTheTrackAndStaysInside)
{
    WzAirplane *east = AddAirplane(KxVec3(0, 3000, 1600), 2, 1.0);
    east->Prop().SetVelocity(KxVec3(200, 0, 0));
    // 15680 m is 98 pixels, so the square is centred at y = 12. A tick of 8 pixels would end at y
    // = 4, beyond the top edge at 10.
    WzAirplane *atEdge = AddAirplane(KxVec3(0, 3000, 16000 - 320), 2, 1.0);  // 8 pixels below the top
    atEdge->Prop().SetVelocity(KxVec3(0, 0, 200));
    WzAirplane *still = AddAirplane(KxVec3(-1600, 3000, 0), 2, 1.0);
    still->Prop().SetVelocity(KxVec3());
    WzAirplane *creeping = AddAirplane(KxVec3(1600, 3000, 0), 2, 1.0);
    creeping->Prop().SetVelocity(KxVec3(0, 0, 1e-6));  // slower than the tolerance, but with a direction
    DrawBasic(0);
    ASSERT_EQ(4u, Squares().size());
    // This is the creeping airplane. At 1e-6 m/s its tick is as long as the one at 200 m/s, 8
    // pixels, so the tick shows direction and not speed.
    EXPECT_TRUE(HasSegment(rec, 210, 110, 210, 102));
    EXPECT_TRUE(HasSegment(rec, 200, 100, 208, 100));
    EXPECT_FALSE(HasSegment(rec, 200, 12, 200, 4)) << "the tick would leave the scope";
    for (const RecordedSegment &s : rec.Segments()) {
        // Looks at the start point alone, which catches a tick in whatever direction it might be
        // drawn.
        EXPECT_FALSE(s.x1 == 190 && s.y1 == 110) << "an airplane at rest has no tick";
    }
}

TEST_F(RadarTest, OnlyMissilesAndRocketsInFlightAreShown)
{
    WzWeaponHolder &holder = sim->GetWeaponHolder();
    const KxVec3 ahead(0, 1000, 1600);
    const struct {
        WZWEAPONTYPE type;
        bool shown;
        KxColor col;
    } rows[] = {{WZWEAPON_AIM9, true, KxRed()},   {WZWEAPON_AIM120, true, KxRed()}, {WZWEAPON_AGM65, true, KxYellow()}, {WZWEAPON_RKT, true, KxYellow()},
                {WZWEAPON_AIM9X, true, KxBlue()}, {WZWEAPON_B500, false, KxRed()},  {WZWEAPON_FLR, false, KxRed()},     {WZWEAPON_SMK, false, KxRed()}};
    for (const auto &row : rows) {
        SCOPED_TRACE((int)row.type);
        holder.Clear();
        // Bombs and flares enter the holder through calls of their own; the other types, smoke
        // included, go through Fire. Each call returns a slot number, and a negative one would
        // mean that nothing was launched and the row proves nothing.
        if (row.type == WZWEAPON_B500) {
            ASSERT_GE(holder.Bomb(0.0, row.type, ahead, KxAtt3(), KxVec3(), 300.0, 10, own, KXFALSE, KXFALSE), 0);
        } else if (row.type == WZWEAPON_FLR) {
            ASSERT_GE(holder.DispenseFlare(0.0, ahead, KxVec3(), 100.0, 100.0, own, KXFALSE, KXFALSE), 0);
        } else {
            ASSERT_GE(holder.Fire(0.0, row.type, ahead, KxAtt3(), 300.0, 600.0, 5000.0, 1.0, 0.5, 10, own, 0, KXFALSE, KXFALSE), 0);
        }
        ASSERT_GE(holder.Fire(0.0, ahead, KxAtt3(), 900.0, 2000.0, 1, own, KXFALSE, KXFALSE), 0);  // a gun bullet beside it
        DrawBasic(0);
        const std::vector<const RecordedShape *> dots = Dots();
        ASSERT_EQ(row.shown ? 1u : 0u, dots.size());
        if (row.shown) {
            EXPECT_EQ(200.0f, dots[0]->xy[0]);
            EXPECT_EQ(100.0f, dots[0]->xy[1]);
            EXPECT_TRUE(SameColor(dots[0]->col, row.col));
        }
    }
    // A missile whose time has run out is gone from the scope.
    holder.Clear();
    const int slot = holder.Fire(0.0, WZWEAPON_AIM9, ahead, KxAtt3(), 300.0, 600.0, 5000.0, 1.0, 0.5, 10, own, 0, KXFALSE, KXFALSE);
    ASSERT_GE(slot, 0);
    // Ends the missile by hand, without a simulation step between this and the draw, so the radar
    // itself has to look at the remaining time.
    holder.GetWeapon(slot)->timeRemain = 0.0;
    DrawBasic(0);
    EXPECT_TRUE(Dots().empty());
}

TEST_F(RadarTest, ModeOverlays)
{
    // Modes 0 and 1: the seeker cone from the cross to the top edge, 30 and 20 degrees.
    const struct {
        int mode;
        float cy;
        double angle;  // degrees
    } cones[] = {{0, 110, 30.0}, {1, 160, 20.0}};
    for (const auto &row : cones) {
        rec.Clear();
        radar.Draw(rec, *sim, x0, y0, x1, y1, range, *own, row.mode, minAltitude);
        // Half the cone's width at the top edge is the sine times 100 pixels, in both modes. For
        // 30 degrees the lines end at x = 150 and 250; for 20 degrees it is 34.2, and cutting to
        // whole pixels gives 165 and 234.
        const double half = sin(row.angle * deg) * 100.0;
        EXPECT_TRUE(HasSegment(rec, 200, row.cy, (float)(int)(200 - half), y0)) << row.mode;
        EXPECT_TRUE(HasSegment(rec, 200, row.cy, (float)(int)(200 + half), y0)) << row.mode;
    }

    // Mode 2: the bomb falls from 1000 m at 100 m/s north: the impact lies 1428 m ahead.
    own->Prop().SetVelocity(KxVec3(0, 0, 100));
    KxVec3 impact;
    // The expected diamond is taken from the same estimate for the current weather, not from a
    // fixed number. With about 1428 m ahead, 160 - 8.9 is cut to y = 151.
    ASSERT_EQ(KXTRUE, own->Prop().ComputeEstimatedBombLandingPosition(impact, sim->GetFlightEnvironment().GetWeather()));
    rec.Clear();
    radar.Draw(rec, *sim, x0, y0, x1, y1, range, *own, 2, minAltitude);
    const std::vector<const RecordedShape *> loops = rec.ShapesOf(WzCockpit2DDrawing::LINE_LOOP);
    ASSERT_EQ(2u, loops.size()) << "the frame and the diamond";
    // The frame is recorded first, so the diamond is loops[1]; its first corner lies 3 pixels
    // right of the impact point.
    EXPECT_EQ((float)(int)(200 + 3), loops[1]->xy[0]);
    EXPECT_EQ((float)(int)(160 - impact.z / 160.0), loops[1]->xy[1]);
    EXPECT_TRUE(HasSegment(rec, 197, y0, 197, y1));
    EXPECT_TRUE(HasSegment(rec, 203, y0, 203, y1));

    // Below the ground there is no impact point: neither the diamond nor the guide lines.
    own->Prop().SetPosition(KxVec3(0, -10, 0));
    own->Prop().SetVelocity(KxVec3());
    // Confirms that the estimate really fails for this state before the overlay's absence is
    // tested; only the frame may then remain as a line loop.
    ASSERT_EQ(KXFALSE, own->Prop().ComputeEstimatedBombLandingPosition(impact, sim->GetFlightEnvironment().GetWeather()));
    rec.Clear();
    radar.Draw(rec, *sim, x0, y0, x1, y1, range, *own, 2, minAltitude);
    EXPECT_EQ(1u, rec.ShapesOf(WzCockpit2DDrawing::LINE_LOOP).size());
    EXPECT_FALSE(HasSegment(rec, 197, y0, 197, y1));
}

}  // namespace
