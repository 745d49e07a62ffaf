/*
 * Asks the simulation's collision queries about positions near parked objects and checks both the
 * answer and the line printed for each hit. The queries come in three forms: a sphere, the asking
 * object's box turned to an attitude, and a collision mesh at a start position. They differ in how
 * they treat wrecks: the sphere and mesh forms pass them over, while the box form still counts a
 * destroyed airplane. The sphere and box forms also take an asking object and a counted list of
 * objects to leave out. The last test is about the lookup of a firer's own weapon shapes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightcollision.h"
#include "sim/wzflightlookup.h"
#include "weapon/wzweapontype.h"

namespace {

// The fixture's jets have a radius of 9 m and a box 10 m wide, 3 m high and 12 m long; the
// tanks a radius of 10 m and a box 6 by 3 by 8 m.
class SimPlacementTest : public ::testing::Test {
protected:
    // Gives each test an empty simulation; the table tests replace it again for each row.
    void SetUp() override { sim = fixture.MakeSimulation(); }

    // Declared before sim and therefore destroyed after it, so the fixture outlives the simulation
    // it made.
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
};

// At most one of the three flags is set in a row, so a miss at 10 m has a single possible reason.
struct SphereCase {
    const char *what;
    double distance;  // of the other airplane from the asked position, along x
    bool dead, self, excluded;
    KXBOOL expect;
};

// The limit itself counts as a hit: 14.0 m is reported and 14.001 m is not.
TEST_F(SimPlacementTest, TheSphereFormSkipsTheAskerTheExcludedAndTheDestroyed)
{
    const double r = 5.0;  // 9 + 5 = 14 m is the limit
    const SphereCase cases[] = {
        {"inside", 10.0, false, false, false, KXTRUE},
        {"exactly at the sum of the radii", 14.0, false, false, false, KXTRUE},
        {"just beyond", 14.001, false, false, false, KXFALSE},
        {"a destroyed airplane", 10.0, true, false, false, KXFALSE},
        {"the asking object itself", 10.0, false, true, false, KXFALSE},
        {"an excluded object", 10.0, false, false, true, KXFALSE},
    };
    for (const SphereCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A new simulation, or the airplanes of earlier rows would still stand near the asked
        // position.
        sim = fixture.MakeSimulation();
        const KxVec3 pos(100, 50, 100);
        WzAirplane *other = fixture.AddAirplane(*sim, "TEST_JET", pos + KxVec3(c.distance, 0, 0));
        // Placed 3 km away, so that the asker's own place can never be the reason for a hit.
        WzAirplane *asker = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(-3000, 50, 0));
        ASSERT_NE(nullptr, other);
        if (c.dead) {
            other->Prop().Crash(WZDIEDOF_TERRAIN);
        }
        // The count passed with the list decides how far it is read: 1 covers the asker alone, 2
        // reaches the other airplane as well.
        const WzExistence *excluded[2] = {asker, other};
        KxRecordingOutput out;
        EXPECT_EQ(c.expect, sim->GetCollision().MayCollideWithAir(pos, r, c.self ? other : asker, c.excluded ? 2 : 1, excluded));
        // The form for all objects must agree with the one for airplanes, as the scene has no
        // ground object.
        EXPECT_EQ(c.expect, sim->GetCollision().MayCollide(pos, r, c.self ? other : asker, c.excluded ? 2 : 1, excluded));
        EXPECT_EQ(KXFALSE, sim->GetCollision().MayCollideWithGround(pos, r, asker, 0, nullptr)) << "no ground object";
        // Each of the two queries that hit prints its own line, which makes two; a miss prints
        // nothing.
        EXPECT_EQ(c.expect == KXTRUE ? "May collide with TEST_JET\nMay collide with TEST_JET\n" : "", out.Take());
    }
}

// The limit here is 10 + 3 = 13 m: a query at 12 m hits and one at 14 m does not. The asker is
// null throughout, which the sphere form accepts because it brings its own radius.
TEST_F(SimPlacementTest, TheSphereFormOfTheGroundReportsLivingGroundObjects)
{
    WzGround *tank = fixture.AddGround(*sim, "TEST_TANK", KxVec3(0, 0, 0));
    ASSERT_NE(nullptr, tank);
    KxRecordingOutput out;
    EXPECT_EQ(KXTRUE, sim->GetCollision().MayCollideWithGround(KxVec3(12, 0, 0), 3.0, nullptr, 0, nullptr));
    EXPECT_EQ(KXTRUE, sim->GetCollision().MayCollide(KxVec3(12, 0, 0), 3.0, nullptr, 0, nullptr));
    EXPECT_EQ(KXFALSE, sim->GetCollision().MayCollideWithGround(KxVec3(14, 0, 0), 3.0, nullptr, 0, nullptr));
    // Two lines for three queries, since the miss at 14 m is silent.
    EXPECT_EQ("May collide with TEST_TANK\nMay collide with TEST_TANK\n", out.Take());

    tank->Prop().SetState(WZGNDDEAD);
    EXPECT_EQ(KXFALSE, sim->GetCollision().MayCollideWithGround(KxVec3(12, 0, 0), 3.0, nullptr, 0, nullptr)) << "a wreck is no obstacle here";
}

// The offset is measured from the other airplane, so the row's numbers can be read directly
// against the box sizes.
struct BoxCase {
    const char *what;
    KxVec3 offset;  // of the asked position from the other object
    double tol;
    bool dead, excluded;
    KXBOOL expect;
};

// Two jets side by side, each 10 m wide, touch at 10 m between centres. At 8 m they overlap by 2
// m; at 12 m a gap of 2 m remains, although the spheres of 9 m each would overlap up to 18 m. A
// tolerance of 2.5 m closes that gap.
TEST_F(SimPlacementTest, TheBoxFormTestsBothBoxesAndCountsTheDestroyed)
{
    const BoxCase cases[] = {
        {"boxes overlap", KxVec3(8, 0, 0), 0.0, false, false, KXTRUE},
        {"spheres overlap, boxes 2 m apart", KxVec3(12, 0, 0), 0.0, false, false, KXFALSE},
        {"boxes 2 m apart within the tolerance", KxVec3(12, 0, 0), 2.5, false, false, KXTRUE},
        {"a destroyed airplane is still in the way", KxVec3(8, 0, 0), 0.0, true, false, KXTRUE},
        {"an excluded object", KxVec3(8, 0, 0), 0.0, false, true, KXFALSE},
    };
    for (const BoxCase &c : cases) {
        SCOPED_TRACE(c.what);
        sim = fixture.MakeSimulation();
        WzAirplane *other = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(500, 100, 500));
        WzAirplane *asker = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(-3000, 100, 0));
        ASSERT_NE(nullptr, other);
        ASSERT_NE(nullptr, asker);
        if (c.dead) {
            other->Prop().Crash(WZDIEDOF_TERRAIN);
        }
        const WzExistence *excluded[1] = {other};
        KxRecordingOutput out;
        // The asker lends its box to the query, but the box is tested at the asked position and
        // not where the asker stands.
        EXPECT_EQ(c.expect, sim->GetCollision().MayCollideWithAir(other->GetPosition() + c.offset, KxAtt3(), c.tol, asker, c.excluded ? 1 : 0, excluded));
        EXPECT_EQ(c.expect, sim->GetCollision().MayCollide(other->GetPosition() + c.offset, KxAtt3(), c.tol, asker, c.excluded ? 1 : 0, excluded));
        EXPECT_EQ(c.expect == KXTRUE ? "Bbx may collide with TEST_JET\nBbx may collide with TEST_JET\n" : "", out.Take());
        // The list is empty here, so being the asker is the one thing that keeps the airplane from
        // being reported, even in rows where the boxes overlap.
        EXPECT_EQ(KXFALSE, sim->GetCollision().MayCollideWithAir(other->GetPosition() + c.offset, KxAtt3(), c.tol, other, 0, nullptr)) << "never itself";
    }
}

TEST_F(SimPlacementTest, TheBoxFormTurnsTheAskersBoxWithTheAttitude)
{
    WzGround *tank = fixture.AddGround(*sim, "TEST_TANK", KxVec3(0, 0, 0));
    WzAirplane *asker = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(-3000, 0, 0));
    ASSERT_NE(nullptr, tank);
    ASSERT_NE(nullptr, asker);
    KxRecordingOutput out;
    // 9.5 m ahead of the tank's centre, 5.5 m ahead of its front: the jet's 12 m length
    // reaches it heading along z, its 10 m span across does not.
    const KxVec3 pos(0, 0.5, 9.5);
    // Turned by 90 degrees, the jet reaches half its span, 5 m, toward the tank and falls 0.5 m
    // short; along z it reaches half its length, 6 m, and overlaps by 0.5 m.
    EXPECT_EQ(KXFALSE, sim->GetCollision().MayCollideWithGround(pos, KxAtt3(M_PI / 2.0, 0, 0), 0.0, asker, 0, nullptr));
    EXPECT_EQ(KXTRUE, sim->GetCollision().MayCollideWithGround(pos, KxAtt3(0, 0, 0), 0.0, asker, 0, nullptr));
    EXPECT_EQ(KXFALSE, sim->GetCollision().MayCollideWithGround(pos, KxAtt3(), 0.0, nullptr, 0, nullptr)) << "no asking object, no box";
}

// The mesh form takes no asker and no list, so the parked jet blocks the place even though the
// mesh is its own. The places tried are 3 m from the jet, 4 m from the tank, and 100 m from both.
TEST_F(SimPlacementTest, AStartPositionIsBlockedOnlyByLivingObjects)
{
    WzAirplane *parked = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0, 0, 0));
    WzGround *tank = fixture.AddGround(*sim, "TEST_TANK", KxVec3(200, 0, 0));
    ASSERT_NE(nullptr, parked);
    ASSERT_NE(nullptr, tank);
    const WzVisualSrf &mesh = parked->UntransformedCollisionShell();

    EXPECT_EQ(KXTRUE, sim->GetCollision().SimTestCollision(mesh, KxVec3(3, 0.5, 0), KxAtt3()));
    EXPECT_EQ(KXTRUE, sim->GetCollision().SimTestCollision(mesh, KxVec3(204, 0.5, 0), KxAtt3()));
    EXPECT_EQ(KXFALSE, sim->GetCollision().SimTestCollision(mesh, KxVec3(100, 0.5, 0), KxAtt3()));

    parked->Prop().Crash(WZDIEDOF_TERRAIN);
    tank->Prop().SetState(WZGNDDEAD);
    // The same two places as before, so the deaths of the objects are the only thing that has
    // changed.
    EXPECT_EQ(KXFALSE, sim->GetCollision().SimTestCollision(mesh, KxVec3(3, 0.5, 0), KxAtt3()));
    EXPECT_EQ(KXFALSE, sim->GetCollision().SimTestCollision(mesh, KxVec3(204, 0.5, 0), KxAtt3()));
}

}  // namespace

namespace {

// The weapons ask for a firer's own shape of a weapon in flight; only a loaded one counts.
TEST_F(SimPlacementTest, AFirersOwnFlyingWeaponShapeOnlyWhenLoaded)
{
    WzAirplane *air = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 1000.0, 0.0));
    ASSERT_NE(nullptr, air);
    EXPECT_EQ(nullptr, sim->GetLookup().GetFlyingWeaponShape(air, WZWEAPON_AIM9)) << "no shape loaded yet";
    air->weaponShapeFlying[WZWEAPON_AIM9].Load(L"" KX_SOURCE_DIR "/runtime/misc/aim9.srf");
    // If the shape had failed to load, the first row would fail for the wrong reason, so the test
    // stops here.
    ASSERT_EQ(KXTRUE, air->weaponShapeFlying[WZWEAPON_AIM9].HasModel());
    const struct {
        const WzExistence *object;
        int kind;
        // Compared by address: the lookup must hand out the airplane's own shape and not an equal
        // one from elsewhere.
        const WzVisualDnm *expected;
    } cases[] = {
        {air, WZWEAPON_AIM9, &air->weaponShapeFlying[WZWEAPON_AIM9]},
        {air, WZWEAPON_AGM65, nullptr},
        {air, -1, nullptr},
        {air, WzExistence::NUM_WEAPON_SHAPE, nullptr},
        {nullptr, WZWEAPON_AIM9, nullptr},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.expected, sim->GetLookup().GetFlyingWeaponShape(c.object, c.kind)) << "kind " << c.kind;
    }
}

}  // namespace
