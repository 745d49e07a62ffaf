#include <gtest/gtest.h>

#include <memory>

#include "app/wzsimulationlookup.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/wzflightlookup.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightcollision.h"
#include "sim/wzflightterrain.h"

namespace {

// The fixture's jets: radius 9 m, box 10 m wide (x), 3 m high (y from -1 to 2), 12 m long
// (z). Tanks: radius 10 m, box 6 by 3 by 8 m from the ground up.
class FlightCollisionTest : public ::testing::Test {
protected:
    void SetUp() override { sim = fixture.MakeSimulation(); }
    WzAirplane *Jet(const KxVec3 &pos)
    {
        WzAirplane *air = fixture.AddAirplane(*sim, "TEST_JET", pos);
        EXPECT_NE(nullptr, air);
        return air;
    }
    int CountExplosions(void) const
    {
        int n = 0;
        for (const WzExplosion *e = sim->GetExplosionHolder().FindNextActiveExplosion(nullptr); e != nullptr;
             e = sim->GetExplosionHolder().FindNextActiveExplosion(e)) {
            ++n;
        }
        return n;
    }

    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
};

// The six placement forms, in the order of the expectations below.
enum { airSphere, groundSphere, anySphere, airBox, groundBox, anyBox, numForm };

struct PlacementCase {
    const char *what;
    bool obstacleIsAirplane;
    KxVec3 offset;  // of the asked position from the obstacle
    bool destroyed, excluded;
    KXBOOL expect[numForm];
};

// Each form sees only its own kind of object (the plain forms both), the sphere forms skip
// the destroyed while the box forms keep them in the way, and the excluded never count. The
// lookup's box questions are the component's answers.
TEST_F(FlightCollisionTest, EachPlacementFormSeesItsKindAndOnlyTheSphereFormsSkipTheDestroyed)
{
    const KxVec3 near(7, 0.5, 0), boxesApart(12.5, 0.5, 0), far(40, 0.5, 0);
    const PlacementCase cases[] = {
        {"an airplane near", true, near, false, false, {KXTRUE, KXFALSE, KXTRUE, KXTRUE, KXFALSE, KXTRUE}},
        {"an airplane whose sphere reaches, its box apart", true, boxesApart, false, false, {KXTRUE, KXFALSE, KXTRUE, KXFALSE, KXFALSE, KXFALSE}},
        {"an airplane far", true, far, false, false, {KXFALSE, KXFALSE, KXFALSE, KXFALSE, KXFALSE, KXFALSE}},
        {"a destroyed airplane near", true, near, true, false, {KXFALSE, KXFALSE, KXFALSE, KXTRUE, KXFALSE, KXTRUE}},
        {"an excluded airplane near", true, near, false, true, {KXFALSE, KXFALSE, KXFALSE, KXFALSE, KXFALSE, KXFALSE}},
        {"a ground object near", false, near, false, false, {KXFALSE, KXTRUE, KXTRUE, KXFALSE, KXTRUE, KXTRUE}},
        {"a ground object whose sphere reaches, its box apart", false, boxesApart, false, false, {KXFALSE, KXTRUE, KXTRUE, KXFALSE, KXFALSE, KXFALSE}},
        {"a ground object far", false, far, false, false, {KXFALSE, KXFALSE, KXFALSE, KXFALSE, KXFALSE, KXFALSE}},
        {"a destroyed ground object near", false, near, true, false, {KXFALSE, KXFALSE, KXFALSE, KXFALSE, KXTRUE, KXTRUE}},
        {"an excluded ground object near", false, near, false, true, {KXFALSE, KXFALSE, KXFALSE, KXFALSE, KXFALSE, KXFALSE}},
    };
    const double r = 5.0;
    for (const PlacementCase &c : cases) {
        SCOPED_TRACE(c.what);
        sim = fixture.MakeSimulation();
        WzExistence *obstacle = nullptr;
        if (c.obstacleIsAirplane) {
            WzAirplane *air = Jet(KxVec3(500, 100, 500));
            if (air != nullptr && c.destroyed) {
                air->Prop().Crash(WZDIEDOF_TERRAIN);
            }
            obstacle = air;
        } else {
            WzGround *gnd = fixture.AddGround(*sim, "TEST_TANK", KxVec3(500, 0, 500));
            if (gnd != nullptr && c.destroyed) {
                gnd->Prop().SetState(WZGNDDEAD);
            }
            obstacle = gnd;
        }
        WzAirplane *asker = Jet(KxVec3(-3000, 100, 0));
        ASSERT_NE(nullptr, obstacle);
        ASSERT_NE(nullptr, asker);
        const WzExistence *excluded[2] = {asker, obstacle};
        const int nExcluded = c.excluded ? 2 : 1;
        const KxVec3 pos = obstacle->GetPosition() + c.offset;
        const WzFlightCollision &collision = sim->GetCollision();
        const WzSimulationLookup &lookup = sim->GetLookup();

        KxRecordingOutput quiet;  // the object found
        EXPECT_EQ(c.expect[airSphere], collision.MayCollideWithAir(pos, r, asker, nExcluded, excluded));
        EXPECT_EQ(c.expect[groundSphere], collision.MayCollideWithGround(pos, r, asker, nExcluded, excluded));
        EXPECT_EQ(c.expect[anySphere], collision.MayCollide(pos, r, asker, nExcluded, excluded));
        EXPECT_EQ(c.expect[airBox], collision.MayCollideWithAir(pos, KxAtt3(), 0.0, asker, nExcluded, excluded));
        EXPECT_EQ(c.expect[groundBox], collision.MayCollideWithGround(pos, KxAtt3(), 0.0, asker, nExcluded, excluded));
        EXPECT_EQ(c.expect[anyBox], collision.MayCollide(pos, KxAtt3(), 0.0, asker, nExcluded, excluded));
        EXPECT_EQ(c.expect[airBox], lookup.MayCollideWithAir(pos, KxAtt3(), 0.0, asker, nExcluded, excluded));
        EXPECT_EQ(c.expect[anyBox], lookup.MayCollide(pos, KxAtt3(), 0.0, asker, nExcluded, excluded));
    }
}

struct MidAirCase {
    const char *what;
    KxVec3 offset;  // of the second jet from the first
    KXBOOL contact;
};

// Two objects meet only when their spheres overlap, their boxes overlap and their shells
// cross, whichever of the two is asked first; the contact point lies where both boxes are.
TEST_F(FlightCollisionTest, AMidAirNeedsOverlappingSpheresBoxesAndShells)
{
    const MidAirCase cases[] = {
        {"spheres and boxes overlap", KxVec3(3, 0.5, 0), KXTRUE},
        {"spheres overlap, boxes 3 m apart along the length", KxVec3(0, 0, 15), KXFALSE},
        {"spheres exactly touching", KxVec3(18, 0, 0), KXFALSE},
        {"spheres apart", KxVec3(30, 0, 0), KXFALSE},
    };
    for (const MidAirCase &c : cases) {
        SCOPED_TRACE(c.what);
        sim = fixture.MakeSimulation();
        const KxVec3 at(0, 1000, 0);
        WzAirplane *a = Jet(at);
        WzAirplane *b = Jet(at + c.offset);
        ASSERT_NE(nullptr, a);
        ASSERT_NE(nullptr, b);
        const WzFlightCollision &collision = sim->GetCollision();
        KxVec3 ab(-1e9, -1e9, -1e9), ba(-1e9, -1e9, -1e9);
        EXPECT_EQ(c.contact, collision.CheckMidAir(ab, *a, *b));
        EXPECT_EQ(c.contact, collision.CheckMidAir(ba, *b, *a));
        if (c.contact == KXTRUE) {
            EXPECT_EQ(KXTRUE, collision.CheckMidAir(ab, a->TransformedCollisionShell(), *b)) << "the shells alone";
            for (const KxVec3 &p : {ab, ba}) {
                // a's box spans x -5 to 5, b's -2 to 8; y 999 to 1002 and 999.5 to 1002.5; z -6 to 6.
                EXPECT_GE(p.x, -2.0 - 1e-6);
                EXPECT_LE(p.x, 5.0 + 1e-6);
                EXPECT_GE(p.y, 999.5 - 1e-6);
                EXPECT_LE(p.y, 1002.0 + 1e-6);
                EXPECT_GE(p.z, -6.0 - 1e-6);
                EXPECT_LE(p.z, 6.0 + 1e-6);
            }
        }
    }
}

struct TailSkipCase {
    const char *what;
    bool playingRecord, substitute, destroyed;
    bool struck;
};

// A tail strike crashes only a living airplane that flies itself: one played from its
// record, a substitute or a wreck is left as it is, without an explosion.
TEST_F(FlightCollisionTest, ATailStrikeCrashesOnlyALivingAirplaneFlyingItself)
{
    const TailSkipCase cases[] = {
        {"flying itself", false, false, false, true},
        {"played from its record", true, false, false, false},
        {"a substitute", false, true, false, false},
        {"already destroyed", false, false, true, false},
    };
    for (const TailSkipCase &c : cases) {
        SCOPED_TRACE(c.what);
        sim = fixture.MakeSimulation();
        sim->GetConfig().noTailStrike = KXFALSE;
        WzAirplane *a = Jet(KxVec3(0, 0, 0));
        ASSERT_NE(nullptr, a);
        a->Prop().SetFlightState(WZGROUND, WZDIEDOF_NULL);
        a->Prop().SetAttitude(KxAtt3(0.0, 0.5, 0.0));
        // The shell's one vertex well aft of the wings, 0.5 m below the ground once pitched.
        const KxVec3 tail(1, -1, -2.5);
        WzVisualSrf shell;
        shell.AddVertexH(tail);
        a->SetCollisionShell(shell);
        KxVec3 world;
        a->GetMatrix().Mul(world, tail, 1.0);
        a->Prop().SetPosition(KxVec3(0.0, -world.y - 0.5, 0.0));
        a->SetTransformationToCollisionShell(a->GetMatrix());
        a->isPlayingRecord = c.playingRecord ? KXTRUE : KXFALSE;
        a->isSubstitute = c.substitute ? KXTRUE : KXFALSE;
        if (c.destroyed) {
            a->Prop().Crash(WZDIEDOF_COLLISION);
        }
        const int explosionsBefore = CountExplosions();
        sim->GetTerrain().SimCacheFieldElevation();
        KxRecordingOutput quiet;
        sim->GetCollision().SimCheckTailStrike();
        EXPECT_EQ(c.struck || c.destroyed ? KXFALSE : KXTRUE, a->IsAlive());
        EXPECT_EQ(c.struck ? WZDIEDOF_TAILSTRIKE : (c.destroyed ? WZDIEDOF_COLLISION : WZDIEDOF_NULL), a->Prop().GetDiedOf());
        EXPECT_EQ(c.struck, CountExplosions() > explosionsBefore);
    }
}

// The flight's step runs the component's contact search among its parallel jobs and then
// its collisions: two jets that overlap destroy each other in one step when mid-air
// collisions are on, and fly on when they are off.
TEST_F(FlightCollisionTest, AStepOfTheFlightFindsAndProcessesTheContacts)
{
    for (KXBOOL midAir : {KXFALSE, KXTRUE}) {
        SCOPED_TRACE(midAir == KXTRUE ? "mid-air collisions on" : "mid-air collisions off");
        sim = fixture.MakeSimulation();
        sim->GetConfig().midAirCollision = midAir;
        WzAirplane *a = Jet(KxVec3(0, 1000, 0));
        WzAirplane *b = Jet(KxVec3(3, 1000, 0));
        ASSERT_NE(nullptr, a);
        ASSERT_NE(nullptr, b);
        for (WzAirplane *air : {a, b}) {
            air->Prop().SetFlightState(WZFLYING, WZDIEDOF_NULL);
        }
        KxRecordingOutput quiet;
        double dt = 0.025;
        sim->SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepUnrecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying,
                             WZUSERCONTROL_NONE, WzSimulation::stepReserved);
        for (WzAirplane *air : {a, b}) {
            EXPECT_EQ(midAir == KXTRUE ? KXFALSE : KXTRUE, air->Prop().IsActive());
            EXPECT_EQ(midAir == KXTRUE ? WZDIEDOF_COLLISION : WZDIEDOF_NULL, air->Prop().GetDiedOf());
        }
        EXPECT_EQ(midAir == KXTRUE ? 2 : 0, CountExplosions());
    }
}

}  // namespace
