/*
 * Checks how the simulation finds contacts between objects and what it does about them.
 * SimComputeAirToObjCollision only records contacts, in lists kept by the airplanes;
 * SimProcessCollisionAndTerrain then turns them into damage, explosions and debris, tests
 * airplanes against the terrain and lets ground objects bounce. The second call works on what the
 * first one recorded, so the order matters, and Step makes both. Some tests stop after the first
 * call to look at the lists, others call the tail strike, the crash or the kill callback directly.
 * Flight states and configuration switches decide which pairs count at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/wzrandom.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightcollision.h"
#include "sim/wzflightmessages.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightterrain.h"
#include "vehicle/wzaircraftcarrierproperty.h"

namespace {

// The fixture's jets: radius 9 m, box 10 m wide (x), 3 m high (y from -1 to 2), 12 m long (z),
// strength 6, so one contact (12) destroys one. Tanks: box 6 by 3 by 8 m from the ground up.
class SimCollisionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed seed makes everything drawn from the random generator repeat from run to run. It
        // is set before the simulation is made and not again when a table row replaces sim.
        WzSeedRandom(7);
        sim = fixture.MakeSimulation();
    }
    WzAirplane *Jet(const KxVec3 &pos)
    {
        // Failure to add is recorded, but the pointer is returned as it is, since the ASSERT
        // macros cannot be used in a function that returns a value.
        WzAirplane *air = fixture.AddAirplane(*sim, "TEST_JET", pos);
        EXPECT_NE(nullptr, air);
        return air;
    }
    WzGround *Ground(const char *type, const KxVec3 &pos)
    {
        WzGround *gnd = fixture.AddGround(*sim, type, pos);
        EXPECT_NE(nullptr, gnd);
        return gnd;
    }
    int CountExplosions(void) const
    {
        int n = 0;
        // Passing nullptr asks for the first active explosion and passing one asks for the next,
        // so the loop visits each active explosion once and ends at nullptr.
        for (const WzExplosion *e = sim->GetExplosionHolder().FindNextActiveExplosion(nullptr); e != nullptr;
             e = sim->GetExplosionHolder().FindNextActiveExplosion(e)) {
            ++n;
        }
        return n;
    }
    // Debris is kept in the weapon holder too, so this count includes the pieces thrown off by
    // destroyed airplanes.
    int CountWeapons(void) const
    {
        int n = 0;
        for (const WzWeapon *w = sim->GetWeaponHolder().FindNextActiveWeapon(nullptr); w != nullptr; w = sim->GetWeaponHolder().FindNextActiveWeapon(w)) {
            ++n;
        }
        return n;
    }
    // One collision step of 0.025 s. Recording comes first, as the processing call reads the
    // contact lists that it fills.
    void Step(void)
    {
        KxRecordingOutput quiet;  // crash and lattice lines
        sim->GetCollision().SimComputeAirToObjCollision();
        sim->GetCollision().SimProcessCollisionAndTerrain(0.025);
    }

    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
};

struct AirPairCase {
    const char *what;
    KXBOOL midAir;
    bool firstIsCheckPoint, secondIsCheckPoint;
    WZFLIGHTSTATE first, second;
    bool contact;
};

// A pair is tested once, but the contact is written into both airplanes' lists, each naming the
// other by its search key. Two spinning wrecks or two overrun airplanes do not collide, yet a
// flying airplane still collides with a spinning one. A racing check point on either side allows
// the test with the switch off.
TEST_F(SimCollisionTest, AirplanePairsAreTestedOnceWhenTheSwitchOrACheckPointAllows)
{
    const AirPairCase cases[] = {
        {"switch off", KXFALSE, false, false, WZFLYING, WZFLYING, false},
        {"switch on", KXTRUE, false, false, WZFLYING, WZFLYING, true},
        {"switch off, the later one is a racing check point", KXFALSE, false, true, WZFLYING, WZFLYING, true},
        {"switch off, the earlier one is a racing check point", KXFALSE, true, false, WZFLYING, WZFLYING, true},
        {"both spinning wrecks", KXTRUE, false, false, WZDEADSPIN, WZDEADFLATSPIN, false},
        {"both overrun", KXTRUE, false, false, WZOVERRUN, WZOVERRUN, false},
        {"one flying, one spinning", KXTRUE, false, false, WZFLYING, WZDEADSPIN, true},
        {"the later one destroyed", KXTRUE, false, false, WZFLYING, WZDEAD, false},
        {"the earlier one destroyed", KXTRUE, false, false, WZDEAD, WZFLYING, false},
    };
    for (const AirPairCase &c : cases) {
        SCOPED_TRACE(c.what);
        sim = fixture.MakeSimulation();
        sim->GetConfig().midAirCollision = c.midAir;
        WzAirplane *a = Jet(KxVec3(0, 1000, 0));
        // At 3 m apart the boxes, 10 m wide, overlap clearly, so a row without contact comes from
        // its states and switches and not from the geometry.
        WzAirplane *b = Jet(KxVec3(3, 1000, 0));
        // The table's "earlier" and "later" mean the order of the search keys. The rows that are
        // mirror images of each other prove something only if that order holds.
        ASSERT_LT(a->SearchKey(), b->SearchKey());
        a->Prop().SetIsRacingCheckPoint(c.firstIsCheckPoint ? KXTRUE : KXFALSE);
        b->Prop().SetIsRacingCheckPoint(c.secondIsCheckPoint ? KXTRUE : KXFALSE);
        a->Prop().SetFlightState(c.first, WZDIEDOF_NULL);
        b->Prop().SetFlightState(c.second, WZDIEDOF_NULL);

        sim->GetCollision().SimComputeAirToObjCollision();
        // The list has to be known to have an entry before its first element is read below, hence
        // ASSERT and not EXPECT.
        ASSERT_EQ(c.contact ? 1 : 0, a->airCollision.GetN());
        ASSERT_EQ(c.contact ? 1 : 0, b->airCollision.GetN());
        if (c.contact) {
            EXPECT_EQ(b->SearchKey(), a->airCollision[0].objKey);
            EXPECT_EQ(a->SearchKey(), b->airCollision[0].objKey);
        }
        EXPECT_EQ(0, a->groundCollision.GetN());
    }
}

// Spheres are compared first and boxes after. The first two jets are 18 m apart, the sum of their
// radii, and that does not yet count. The third is about 15.3 m from the first, so their spheres
// overlap, but 15 m along z is more than the 12 m length of the boxes.
TEST_F(SimCollisionTest, ApartOrOnlyTouchingSpheresGiveNoContact)
{
    sim->GetConfig().midAirCollision = KXTRUE;
    WzAirplane *a = Jet(KxVec3(0, 1000, 0));
    WzAirplane *b = Jet(KxVec3(18, 1000, 0));    // spheres of 9 m just touching
    WzAirplane *c = Jet(KxVec3(3, 1000.5, 15));  // spheres overlap, boxes 12 m long do not
    sim->GetCollision().SimComputeAirToObjCollision();
    EXPECT_EQ(0, a->airCollision.GetN());
    EXPECT_EQ(0, b->airCollision.GetN());
    EXPECT_EQ(0, c->airCollision.GetN());
    KxVec3 p;
    EXPECT_EQ(KXFALSE, sim->GetCollision().CheckMidAir(p, *a, *c));
    c->Prop().SetPosition(KxVec3(3, 1000.5, 11));
    // CheckMidAir is called directly here, so the test itself brings the collision shell to the
    // new position. At 11 m along z the boxes overlap by 1 m.
    c->SetTransformationToCollisionShell(c->GetMatrix());
    EXPECT_EQ(KXTRUE, sim->GetCollision().CheckMidAir(p, *a, *c));
}

struct GroundContactCase {
    const char *what;
    KXBOOL midAir;
    bool checkPoint, airplaneDead, groundDestroyed;
    bool contact;
};

// The switch for mid-air collisions also governs contacts with ground objects, again with an
// exception for check points. Only the ground object's death prevents the contact: an airplane
// already destroyed still gets one in its list.
TEST_F(SimCollisionTest, AirplanesLowEnoughAreTestedAgainstGroundObjects)
{
    const GroundContactCase cases[] = {
        {"switch on", KXTRUE, false, false, false, true},
        {"switch off", KXFALSE, false, false, false, false},
        {"switch off, a racing check point", KXFALSE, true, false, false, true},
        {"a destroyed airplane still records its contact", KXTRUE, false, true, false, true},
        {"a destroyed ground object", KXTRUE, false, false, true, false},
    };
    for (const GroundContactCase &c : cases) {
        SCOPED_TRACE(c.what);
        sim = fixture.MakeSimulation();
        sim->GetConfig().midAirCollision = c.midAir;
        // The jet's box begins 1 m below its position, so its bottom is at y 0, while the tank's
        // box reaches up to y 3.
        WzAirplane *a = Jet(KxVec3(0, 1, 0));  // its bottom below the ground objects' top
        WzGround *g = Ground("TEST_TANK", KxVec3(3, 0, 0));
        g->Prop().SetIsRacingCheckPoint(c.checkPoint ? KXTRUE : KXFALSE);
        if (c.airplaneDead) {
            a->Prop().Crash(WZDIEDOF_TERRAIN);
        }
        if (c.groundDestroyed) {
            g->Prop().SetState(WZGNDDEAD);
        }
        sim->GetCollision().SimComputeAirToObjCollision();
        ASSERT_EQ(c.contact ? 1 : 0, a->groundCollision.GetN());
        if (c.contact) {
            EXPECT_EQ(g->SearchKey(), a->groundCollision[0].objKey);
        }
    }
}

TEST_F(SimCollisionTest, AMidAirContactExplodesAndDamagesBoth)
{
    sim->GetConfig().midAirCollision = KXTRUE;
    WzAirplane *a = Jet(KxVec3(0, 1000, 0));
    WzAirplane *b = Jet(KxVec3(3, 1000, 0));
    // The third jet is the control: 500 m away it must come through the step unharmed.
    WzAirplane *far = Jet(KxVec3(500, 1000, 0));
    Step();
    // One contact gives two explosions, although it is recorded in the lists of both airplanes;
    // handling it once from each list in full would give more.
    EXPECT_EQ(2, CountExplosions());
    const WzExplosion *e = sim->GetExplosionHolder().FindNextActiveExplosion(nullptr);
    ASSERT_NE(nullptr, e);
    // The final size is the jet's radius of 9 m plus 15 m, 24 in all, starting from 1.
    EXPECT_DOUBLE_EQ(9.0 + 15.0, e->size2);
    EXPECT_DOUBLE_EQ(1.0, e->size1);
    EXPECT_DOUBLE_EQ(10.0, e->timeRemain);
    for (WzAirplane *air : {a, b}) {
        EXPECT_NE(KXTRUE, air->Prop().IsActive()) << "12 of its 6 destroyed it";
        EXPECT_EQ(WZDIEDOF_COLLISION, air->Prop().GetDiedOf());
    }
    EXPECT_EQ(10, CountWeapons()) << "five pieces of debris from each";
    EXPECT_EQ(KXTRUE, far->Prop().IsActive());
    EXPECT_EQ(0, sim->GetWeaponHolder().GetKillCredit().GetN()) << "no kill is credited for a collision";

    // Wrecks out of the flight are not tested again.
    Step();
    // The first two explosions are still active, so the count rises above 2 if the wrecks collide
    // again.
    EXPECT_EQ(2, CountExplosions());
}

// The gate is touched like any other ground object and gets its contact recorded, but the
// processing step treats it as passed: no explosion and no loss of strength for the airplane.
TEST_F(SimCollisionTest, ARacingCheckPointIsTakenWithoutHarm)
{
    WzAirplane *a = Jet(KxVec3(0, 1, 0));
    WzGround *gate = Ground("TEST_TANK", KxVec3(3, 0, 0));
    gate->Prop().SetIsRacingCheckPoint(KXTRUE);
    a->Prop().SetFlightState(WZFLYING, WZDIEDOF_NULL);
    a->Prop().SetPosition(KxVec3(0, 1, 0));
    const int strength = a->Prop().GetDamageTolerance();
    sim->GetCollision().SimComputeAirToObjCollision();
    ASSERT_EQ(1, a->groundCollision.GetN());
    a->isPlayingRecord = KXTRUE;  // keep the terrain test out of this step
    sim->GetCollision().SimProcessCollisionAndTerrain(0.025);
    // A gate that was taken is marked by the same state as a destroyed object. Since destroyed
    // ground objects give no contact, it cannot be taken a second time.
    EXPECT_EQ(WZGNDDEAD, gate->Prop().GetState());
    EXPECT_EQ(0, CountExplosions());
    EXPECT_EQ(strength, a->Prop().GetDamageTolerance());
    EXPECT_EQ(KXTRUE, a->Prop().IsActive());
}

// The outcome is one-sided: two explosions are made, the airplane is dead at once, and the ship
// lives on.
TEST_F(SimCollisionTest, TouchingACarrierDestroysTheAirplane)
{
    sim->GetConfig().midAirCollision = KXTRUE;
    WzGround *ship = Ground("TEST_CARRIER", KxVec3(0, 0, 0));
    WzAirplane *a = Jet(KxVec3(0, 1.5, 0));  // inside the ship's box, 3 m high
    a->isPlayingRecord = KXTRUE;             // keep the terrain test out of this step
    Step();
    EXPECT_EQ(WZDEAD, a->Prop().GetFlightState());
    EXPECT_EQ(WZDIEDOF_COLLISION, a->Prop().GetDiedOf());
    EXPECT_EQ(2, CountExplosions());
    EXPECT_EQ(KXTRUE, ship->IsAlive());
}

struct TerrainCase {
    const char *what;
    WZFLIGHTSTATE state;
    KxVec3 pos;
    bool playingRecord;
    bool crashed;
};

// No field is placed, so the terrain is at height 0 and all rows put the airplane below it. The
// first two rows share one position over the deck and differ only in flight state: standing there
// is allowed, flying there is a crash. Playback of a record skips the test even 10 m down.
TEST_F(SimCollisionTest, ADeckOrARecordKeepsAnAirplaneFromTheTerrainTest)
{
    const TerrainCase cases[] = {
        {"standing on the deck below the terrain height", WZGROUNDSTATIC, KxVec3(0, -1, 50), false, false},
        {"flying below the terrain over the deck", WZFLYING, KxVec3(0, -1, 50), false, true},
        {"flying below the terrain elsewhere", WZFLYING, KxVec3(500, -1, 500), false, true},
        {"played from its record below the terrain", WZFLYING, KxVec3(500, -10, 500), true, false},
    };
    for (const TerrainCase &c : cases) {
        SCOPED_TRACE(c.what);
        sim = fixture.MakeSimulation();
        Ground("TEST_CARRIER", KxVec3(0, 0, 0));
        // The jet is made high up and takes its low position only after its state is set, so the
        // first step already sees the row's complete situation.
        WzAirplane *a = Jet(KxVec3(c.pos.x, 1000, c.pos.z));
        a->Prop().SetFlightState(c.state, WZDIEDOF_NULL);
        a->Prop().SetPosition(c.pos);
        // The flag is set beforehand so that the check at the end can tell whether standing on the
        // deck cleared it.
        a->Prop().SetOutOfRunway(KXTRUE);
        a->isPlayingRecord = c.playingRecord ? KXTRUE : KXFALSE;
        Step();
        EXPECT_EQ(c.crashed ? KXFALSE : KXTRUE, a->IsAlive());
        if (c.crashed) {
            EXPECT_EQ(WZDIEDOF_TERRAIN, a->Prop().GetDiedOf());
        }
        if (c.state == WZGROUNDSTATIC) {
            EXPECT_EQ(KXFALSE, a->Prop().IsOutOfRunway());
        }
    }
}

// Bouncing depends on what the user controls. The same two overlapping tanks are pushed apart when
// the user drives a ground object and stay where they are when he flies, while carrier loading
// runs in both cases.
TEST_F(SimCollisionTest, GroundObjectsBounceOnlyWhileTheUserDrivesOne)
{
    for (bool userDrives : {false, true}) {
        SCOPED_TRACE(userDrives ? "the user drives a ground object" : "the user flies");
        sim = fixture.MakeSimulation();
        WzGround *ship = Ground("TEST_CARRIER", KxVec3(1000, 0, 0));
        WzGround *t1 = Ground("TEST_TANK", KxVec3(0, 0, 0));
        // The boxes are 6 m wide and their centres 3 m apart, so the two tanks overlap from the
        // start.
        WzGround *t2 = Ground("TEST_TANK", KxVec3(3, 0, 0));
        WzGround *onDeck = Ground("TEST_TANK", KxVec3(1000, 18, 50));
        WzGround *driven = Ground("TEST_TANK", KxVec3(-500, 0, 0));
        // Objects at rest are static and never the outer object of a pair; one that bounced
        // in the last step counts as movable.
        t1->SetBouncedLastTimeFlag();
        onDeck->SetBouncedLastTimeFlag();
        if (userDrives) {
            sim->SetPlayerGround(driven, KXFALSE);
        } else {
            sim->SetPlayerAirplane(Jet(KxVec3(0, 1000, -500)), KXFALSE);
        }
        Step();
        // t1 had its flag set before the step, so with the user flying the step must clear it.
        // With the user driving, t2 gets the flag too, though it was at rest, as the second object
        // of the pair.
        EXPECT_EQ(userDrives ? KXTRUE : KXFALSE, t1->BouncedLastTime());
        EXPECT_EQ(userDrives ? KXTRUE : KXFALSE, t2->BouncedLastTime());
        // Each is pushed horizontally a tenth of its 10 m radius away from the contact point
        // (not at all when that point lies straight above or below it).
        const double moved1 = (t1->GetPosition() - KxVec3(0, 0, 0)).GetLength(), moved2 = (t2->GetPosition() - KxVec3(3, 0, 0)).GetLength();
        if (userDrives) {
            // A full push is 10 m / 10 = 1 m. One of the tanks may stay in place if the contact
            // point is straight above or below it, so only the sum has a lower limit, while each
            // tank has an upper one.
            EXPECT_GT(moved1 + moved2, 0.99);
            EXPECT_LE(moved1, 1.0 + 1e-9);
            EXPECT_LE(moved2, 1.0 + 1e-9);
            EXPECT_EQ(0.0, t1->GetPosition().y);
        } else {
            EXPECT_EQ(0.0, moved1 + moved2);
        }
        EXPECT_EQ(ship, onDeck->Prop().OnThisCarrier()) << "the carrier loading goes on either way";

        // The marks carry one step only.
        t2->Prop().SetPosition(KxVec3(300, 0, 0));
        t2->SetTransformationToCollisionShell(t2->GetMatrix());
        Step();
        EXPECT_EQ(KXFALSE, t1->BouncedLastTime());
        EXPECT_EQ(KXFALSE, t2->BouncedLastTime());
    }
}

struct TailCase {
    const char *what;
    KXBOOL noTailStrike;
    bool user;
    KxVec3 vertex;  // the shell's only vertex, own axes
    bool crashed;
    WZDIEDOF cause;
};

// The cause depends on where the lowest vertex lies on the airplane. The first two rows differ
// only in z: at -2.5 it is a tail strike, at -2, on the ratio itself, still a ground strike. With
// noTailStrike set nobody crashes, and only the user's airplane is corrected and its pilot told.
TEST_F(SimCollisionTest, ATailStrikeCrashesUnlessSwitchedOff)
{
    const TailCase cases[] = {
        {"well aft: tail strike", KXFALSE, false, KxVec3(1, -1, -2.5), true, WZDIEDOF_TAILSTRIKE},
        {"exactly on the ratio: ground strike", KXFALSE, false, KxVec3(1, -1, -2), true, WZDIEDOF_TERRAIN},
        {"a wing tip: ground strike", KXFALSE, true, KxVec3(-4, -1, -1), true, WZDIEDOF_TERRAIN},
        {"switched off, the user's airplane", KXTRUE, true, KxVec3(1, -1, -2.5), false, WZDIEDOF_NULL},
        {"switched off, another airplane", KXTRUE, false, KxVec3(1, -1, -2.5), false, WZDIEDOF_NULL},
    };
    for (const TailCase &c : cases) {
        SCOPED_TRACE(c.what);
        sim = fixture.MakeSimulation();
        sim->GetConfig().noTailStrike = c.noTailStrike;
        WzAirplane *a = Jet(KxVec3(0, 0, 0));
        a->Prop().SetFlightState(WZGROUND, WZDIEDOF_NULL);
        a->Prop().SetAttitude(KxAtt3(0.0, 0.5, 0.0));
        // A shell of one vertex leaves no doubt which point touches the ground first.
        WzVisualSrf shell;
        shell.AddVertexH(c.vertex);
        a->SetCollisionShell(shell);
        // The pitch turns the vertex; place the airplane so that it lies 0.5 m below the ground.
        KxVec3 world;
        // The airplane is still at the origin, so world.y is the vertex's height relative to it.
        // For (1, -1, -2.5) pitched up by 0.5 rad this is about -0.88 - 1.20 = -2.08, which puts
        // the airplane at y 1.58 and the vertex at -0.5.
        a->GetMatrix().Mul(world, c.vertex, 1.0);
        a->Prop().SetPosition(KxVec3(0.0, -world.y - 0.5, 0.0));
        a->SetTransformationToCollisionShell(a->GetMatrix());
        if (c.user) {
            sim->SetPlayerAirplane(a, KXFALSE);
        }
        // The ground height is cached first because the tail strike check is called alone here and
        // not as part of a whole step.
        sim->GetTerrain().SimCacheFieldElevation();
        KxRecordingOutput quiet;
        sim->GetCollision().SimCheckTailStrike();
        EXPECT_EQ(c.crashed ? KXFALSE : KXTRUE, a->IsAlive());
        EXPECT_EQ(c.cause, a->Prop().GetDiedOf());
        // Only the user, whose tail strike is forgiven, is told of it.
        const bool told = c.noTailStrike == KXTRUE && c.user;
        // Slot 0 of the timed messages must stay free unless the user was told, so a message in a
        // crash row or for another airplane fails here.
        EXPECT_EQ(told ? KXFALSE : KXTRUE, sim->GetMessages().GetTimedMessage(0)->IsFree());
        EXPECT_EQ(std::wstring(told ? L"Tail Strike!" : L""), std::wstring(sim->GetMessages().GetTimedMessage(0)->message.Txt()));
        if (c.noTailStrike == KXTRUE && c.user) {
            EXPECT_LT(a->GetAttitude().p(), 0.5) << "the user's nose is pushed down";
        } else if (!c.crashed) {
            EXPECT_EQ(0.5, a->GetAttitude().p()) << "other airplanes are left alone";
        }
    }
}

// AirplaneCrash is called directly, so no contact with the ground is needed and both jets can be
// at 100 m.
TEST_F(SimCollisionTest, ACrashOfTheUsersAirplaneOnWaterOrOnAFieldModel)
{
    WzAirplane *a = Jet(KxVec3(0, 100, 0));
    sim->SetPlayerAirplane(a, KXFALSE);
    {
        KxRecordingOutput quiet;
        sim->GetCollision().AirplaneCrash(*a, WZDIEDOF_TERRAIN, 2);
    }
    EXPECT_EQ(KXFALSE, a->IsAlive());
    ASSERT_EQ(1, CountExplosions());
    EXPECT_EQ(WzExplosion::WZEXPLOSION_FIREBALL, sim->GetExplosionHolder().FindNextActiveExplosion(nullptr)->kind);

    // With crashes not fatal the airplane survives its explosion.
    WzAirplane *b = Jet(KxVec3(100, 100, 0));
    sim->GetConfig().crashIsFatal = KXFALSE;
    {
        KxRecordingOutput quiet;
        sim->GetCollision().AirplaneCrash(*b, WZDIEDOF_TERRAIN, 1);
    }
    // b is not the user's airplane, yet it too survives with crashIsFatal off, so the setting is
    // not limited to the player.
    EXPECT_EQ(KXTRUE, b->IsAlive());
    // The explosion of the first crash is still active; the second one is b's.
    EXPECT_EQ(2, CountExplosions());
}

// The kill callback takes an airplane or a ground object together with the point of the hit. It
// makes one explosion for each, whose length depends on the kind of object and on the use of
// particles.
TEST_F(SimCollisionTest, AnObjectDestroyedByAWeaponExplodesWhereItWasHit)
{
    WzAirplane *a = Jet(KxVec3(0, 100, 0));
    WzGround *g = Ground("TEST_TANK", KxVec3(50, 0, 0));
    sim->GetLookup().KillCallBack(a, KxVec3(1, 101, 0));
    // Particles are switched on after the airplane's kill, so the only generator counted below
    // belongs to the tank, whose explosion is cut to 1 s.
    sim->GetConfig().useParticle = KXTRUE;
    sim->GetLookup().KillCallBack(g, KxVec3(50, 1, 0));
    ASSERT_EQ(2, CountExplosions());
    const WzExplosion *tank = sim->GetExplosionHolder().FindNextActiveExplosion(nullptr);  // newest first
    EXPECT_DOUBLE_EQ(1.0, tank->timeRemain) << "a short blast under the smoke column";
    EXPECT_DOUBLE_EQ(50.0, tank->pos.x);
    EXPECT_EQ(1, sim->GetParticleStore().GetNumGenerator());
    // Going on from the newest explosion leads to the older one, the jet's, which has the same 10
    // s and 24 m as in a collision.
    const WzExplosion *jet = sim->GetExplosionHolder().FindNextActiveExplosion(tank);
    EXPECT_DOUBLE_EQ(10.0, jet->timeRemain);
    EXPECT_DOUBLE_EQ(9.0 + 15.0, jet->size2);
}

}  // namespace
