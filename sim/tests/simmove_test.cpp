/*
 * Runs the simulation's motion step on small scenes and checks what one step leaves behind:
 * effects of wrecks, tuned radio stations, the top height of ground objects, the bomb bay, timed
 * messages, crashes at touch-down and the home base. The two wreck tests go through
 * SimulateOneStep, because their effects depend on a clock that must advance; the others call
 * SimMove directly with a chosen dt. Tables of cases build a new scene for each row, so no row
 * sees what another left. The table of message steps is different: its rows run in order on one
 * scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/simstep_support.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightmessages.h"
#include "sim/wzflightlookup.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "sim/wzsimulation.h"
#include "vehicle/tests/flightfixture_support.h"

namespace {

// Null starts the walk and the weapon last returned continues it, until null comes back, so an
// empty pool gives 0. The kind of weapon is not looked at, which lets the tests count a wreck's
// debris and a dropped bomb alike.
int ActiveWeapons(const WzWeaponHolder &holder)
{
    int n = 0;
    for (const WzWeapon *w = holder.FindNextActiveWeapon(nullptr); w != nullptr; w = holder.FindNextActiveWeapon(w)) {
        ++n;
    }
    return n;
}

// The same walk as for weapons, over the explosion pool; wrecks add to this count when particles
// are switched off.
int ActiveExplosions(const WzExplosionHolder &holder)
{
    int n = 0;
    for (const WzExplosion *e = holder.FindNextActiveExplosion(nullptr); e != nullptr; e = holder.FindNextActiveExplosion(e)) {
        ++n;
    }
    return n;
}

// Two frames of 0.1 s in one sub-step each: the second runs with the clock past 0, so the
// wreck timers (0 at the start) have expired.
void TwoFrames(WzSimulation &sim)
{
    sim.GetConfig().accurateTime = KXFALSE;
    for (int i = 0; i < 2; ++i) {
        // Set anew in each pass, so both frames ask for the full 0.1 s whatever the call does with
        // its argument.
        double dt = 0.1;
        sim.SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepUnrecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying,
                            WZUSERCONTROL_FULL, WzSimulation::stepReserved);
    }
}

TEST(MotionStep, WrecksTrailFireAndDebrisOrSmallExplosions)
{
    const struct {
        const char *what;
        WZFLIGHTSTATE state;
        KXBOOL particles;
        int moved;  // 1 moved, 0 still, -1 either (the flight model decides)
        // Totals after both frames. The first frame runs at clock 0 and adds nothing, so 14 is one
        // burst from the second frame and not the sum of two.
        int fireParticles, debris, explosions;
    } cases[] = {
        {"flying: no effects", WZFLYING, KXTRUE, 1, 0, 0, 0},
        {"dead: neither moved nor burning", WZDEAD, KXTRUE, 0, 0, 0, 0},
        {"spinning: a burst of 14 fire particles and debris", WZDEADSPIN, KXTRUE, 1, 14, 1, 0},
        {"flat spin: the same", WZDEADFLATSPIN, KXTRUE, 1, 14, 1, 0},
        {"spinning without particles: one small explosion", WZDEADSPIN, KXFALSE, 1, 0, 0, 1},
        {"overrun: no effects", WZOVERRUN, KXTRUE, -1, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StepFlight flight(1, 0);
        // Chooses the kind of effect: with particles a spinning wreck gives fire and debris,
        // without them a small explosion in their place.
        flight.sim->GetConfig().useParticle = c.particles;
        WzAirplane &jet = *flight.air[0];
        // A state that is still alive, overrun included, goes with no cause of death; the wreck
        // states need one.
        jet.Prop().SetFlightState(c.state, c.state == WZFLYING || c.state == WZOVERRUN ? WZDIEDOF_NULL : WZDIEDOF_MISSILE);
        const KxVec3 start = jet.GetPosition();
        TwoFrames(*flight.sim);
        // A row with -1 skips this check. For the others 1 m separates the two outcomes clearly: a
        // jet flying at 150 m/s covers about 30 m in the two frames.
        if (c.moved >= 0) {
            EXPECT_EQ(c.moved == 1, (jet.GetPosition() - start).GetLength() > 1.0);
        }
        EXPECT_EQ(c.fireParticles, flight.sim->GetParticleStore().GetNumParticle());
        EXPECT_EQ(c.debris, ActiveWeapons(flight.sim->GetWeaponHolder()));
        EXPECT_EQ(c.explosions, ActiveExplosions(flight.sim->GetExplosionHolder()));
    }
}

// The steps see the clock at 0, 0.01, up to 0.24 s. With a first burst at 0.01 s and one every
// 0.03 s after it, the last falls at 0.22 s, which makes 8. If rounding makes each wait one step
// longer, the bursts come at 0.01, 0.05, up to 0.21 s, which makes 6; hence the range checked
// below.
TEST(MotionStep, WreckEffectsAreThrottledByTheClock)
{
    StepFlight flight(1, 0);
    flight.sim->GetConfig().useParticle = KXTRUE;
    flight.sim->GetConfig().accurateTime = KXTRUE;
    WzAirplane &jet = *flight.air[0];
    jet.Prop().SetFlightState(WZDEADSPIN, WZDIEDOF_MISSILE);
    // Sub-steps of 0.01 s for 0.25 s: a burst at most every 0.03 s (none in the first step,
    // at clock 0), a piece of debris at most every 0.18 s.
    for (int i = 0; i < 25; ++i) {
        double dt = 0.01;
        flight.sim->SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepUnrecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying,
                                    WZUSERCONTROL_FULL, WzSimulation::stepReserved);
    }
    const int particles = flight.sim->GetParticleStore().GetNumParticle();
    // Particles come in whole bursts of 14, so a remainder would mean a partial burst, and the
    // divisions below would then hide it.
    EXPECT_EQ(0, particles % 14) << particles;
    EXPECT_GE(particles / 14, 6);
    EXPECT_LE(particles / 14, 8);
    // Debris falls at 0.01 s and again 0.18 s later; a third piece would be due at about 0.37 s,
    // after the run has ended.
    EXPECT_EQ(2, ActiveWeapons(flight.sim->GetWeaponHolder())) << "at 0.01 s and after 0.19 s";
}

// A receiver can hold the id of a station whose object is not there yet. Each motion step looks
// for an object with that id; when it is found, the receiver gets the object's search key and the
// pending id goes back to 0, otherwise the id stays for the next step.
TEST(MotionStep, PendingStationsAreTunedOnceTheirObjectExists)
{
    StepFlight flight(1, 2);
    // Ids 7 and 9 exist from the start and 8 is left out, so the first step has two receivers to
    // tune and one that must wait.
    flight.gnd[0]->kvnId = 7;
    flight.gnd[1]->kvnId = 9;
    WzAirplaneProperty &prop = flight.air[0]->Prop();
    prop.SetPendingVorKvnId(0, 7);
    prop.SetPendingVorKvnId(1, 8);
    prop.SetPendingNdbKvnId(9);
    // A step of no time is enough, since tuning does not depend on anything having moved.
    double dt = 0.0;
    flight.sim->SimMove(dt);
    EXPECT_EQ(flight.gnd[0]->SearchKey(), prop.GetVorStationKey(0));
    EXPECT_EQ(0, prop.GetPendingVorKvnId(0));
    EXPECT_EQ(WzSimulationLookup::nullSearchKey, prop.GetVorStationKey(1)) << "no object of id 8 yet";
    EXPECT_EQ(8, prop.GetPendingVorKvnId(1)) << "kept for later steps";
    EXPECT_EQ(flight.gnd[1]->SearchKey(), prop.GetNdbStationKey());
    EXPECT_EQ(0, prop.GetPendingNdbKvnId());

    // The missing object arrives between two steps, and nothing asks for the station again: the id
    // kept in the property has to be enough.
    WzGround *late = flight.AddTank(KxVec3(500.0, 0.0, 500.0));
    late->kvnId = 8;
    flight.sim->SimMove(dt);
    EXPECT_EQ(late->SearchKey(), prop.GetVorStationKey(1));
    EXPECT_EQ(0, prop.GetPendingVorKvnId(1));
    EXPECT_EQ(flight.gnd[0]->SearchKey(), prop.GetVorStationKey(0)) << "a tuned receiver is left alone";
}

// Each step stores its length and the position it began from in the object. A length of 0 must be
// stored as such and must not move anything, while a real step leaves prevPosition at the old
// place and moves the jet on.
TEST(MotionStep, StepOfNoTimeKeepsObjectsWhereTheyAre)
{
    StepFlight flight(1, 1);
    WzAirplane &jet = *flight.air[0];
    const KxVec3 start = jet.GetPosition();
    double dt = 0.0;
    flight.sim->SimMove(dt);
    EXPECT_DOUBLE_EQ(0.0, jet.prevTimeStep);
    EXPECT_DOUBLE_EQ(0.0, flight.gnd[0]->prevTimeStep);
    EXPECT_NEAR(0.0, (jet.GetPosition() - start).GetLength(), 1e-9);
    dt = 0.1;
    flight.sim->SimMove(dt);
    EXPECT_DOUBLE_EQ(0.1, jet.prevTimeStep);
    EXPECT_NEAR(0.0, (jet.prevPosition - start).GetLength(), 1e-9) << "where the step began";
    // 150 * 0.1 = 15 m; the margin of 1.5 m leaves the flight model room to change the speed
    // within the step.
    EXPECT_NEAR(15.0, jet.GetPosition().z - start.z, 1.5) << "150 m/s for 0.1 s";
}

// Two rules in one table: the flag for user control holds a ground object still unless the user is
// its controller, and the top height takes in every ground object, whether it moves or not.
TEST(MotionStep, HighestGroundTopAndObjectsThatMoveOnlyForTheUser)
{
    const struct {
        const char *what;
        KXBOOL userOnly;
        WZVEHICLECONTROLLER controller;
        KXBOOL moves;
    } cases[] = {
        {"a rolling tank", KXFALSE, WZCONTROLLER_DEFAULT, KXTRUE},
        {"user-only, not under the user: still", KXTRUE, WZCONTROLLER_DEFAULT, KXFALSE},
        {"user-only, under the user: rolls", KXTRUE, WZCONTROLLER_USER, KXTRUE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StepFlight flight(0, 2);
        WzGround &tank = *flight.gnd[0];
        // Raised to 30 m so that this tank stands above the second one and the top height has to
        // come from it.
        tank.Prop().SetPosition(KxVec3(0.0, 30.0, 0.0));
        tank.Prop().SetVelocity(KxVec3(0.0, 0.0, 10.0));
        tank.Prop().SetWhoIsInControl(c.controller);
        tank.gndFlag = (c.userOnly == KXTRUE ? (unsigned int)WzGround::GNDFLAG_USERCONTROLONLY : 0u);
        double dt = 0.1;
        flight.sim->SimMove(dt);
        // At 10 m/s the tank rolls about 1 m in 0.1 s, so 0.01 m is enough to tell rolling from
        // standing still.
        EXPECT_EQ(c.moves == KXTRUE, tank.GetPosition().z > 0.01);
        EXPECT_DOUBLE_EQ(tank.GetPosition().y + tank.GetApproximatedCollideRadius(), flight.sim->GetGroundObjectTopHeight()) << "a still object counts too";
    }
    // This scene has an airplane but no ground object, so the test also shows that airplanes do
    // not raise the top height.
    StepFlight none(1, 0);
    double dt = 0.1;
    none.sim->SimMove(dt);
    EXPECT_DOUBLE_EQ(-10000.0, none.sim->GetGroundObjectTopHeight()) << "no ground object: nothing to look for";
}

// Goes through the fixed number of message slots and counts those in use; a slot whose message has
// run out is free again and does not count.
int ShownMessages(const WzSimulation &sim)
{
    int n = 0;
    for (int i = 0; i < WzTimedMessage::NUM_SLOT; ++i) {
        n += (sim.GetMessages().GetTimedMessage(i)->IsFree() == KXTRUE ? 0 : 1);
    }
    return n;
}

// A bomber whose bombs wait behind the closed bay: the release is held back and the bay
// commanded open, so that a later press drops the bomb; only the user is told.
TEST(MotionStep, BombHeldBackByTheClosedBayOpensTheBay)
{
    for (KXBOOL user : {KXFALSE, KXTRUE}) {
        SCOPED_TRACE(user == KXTRUE ? "the user's bomber" : "a computer's bomber");
        StepFlight flight(0, 0);
        WzAirplane &bomber = *flight.AddAirplane("bomber.dat", KxVec3(0.0, 2000.0, 0.0));
        if (user == KXTRUE) {
            // Without this call the simulation has no player airplane here, and the bomber counts
            // as a computer's.
            flight.sim->SetPlayerAirplane(&bomber, KXFALSE);
        }
        // The starting point must hold, or the test proves nothing: the bombs have to be inside
        // the bay and the door commanded shut, 0.0, for the press to be held back.
        ASSERT_EQ(KXTRUE, bomber.Prop().GetBombIsInBombBay());
        ASSERT_EQ(0.0, bomber.Prop().GetControlBombBayDoor());
        bomber.Prop().SetDropBombButton(KXTRUE);
        double dt = 0.025;
        flight.sim->SimMove(dt);
        EXPECT_EQ(1.0, bomber.Prop().GetControlBombBayDoor());
        EXPECT_EQ(0, ActiveWeapons(flight.sim->GetWeaponHolder())) << "no bomb left the closed bay";
        EXPECT_EQ(user == KXTRUE ? 1 : 0, ShownMessages(*flight.sim));
        // For the computer's bomber the expected value is KXFALSE: its door opens, but the user's
        // own switch must stay as it was.
        EXPECT_EQ(user, flight.sim->GetUserInput().bombBayDoor) << "the user's bay switch follows the door";
    }
}

// Each step takes its dt off the time left, and the time stops at 0: 15 - 0 = 15, 15 - 14.5 = 0.5,
// then 0.5 - 1.0 would be negative and gives 0, where it stays.
TEST(MotionStep, TimedMessagesAgeWithEachSubStep)
{
    StepFlight flight(0, 0);
    flight.sim->GetMessages().AddTimedMessage("Tower: cleared to land");
    const struct {
        double dt, left;
    } steps[] = {{0.0, 15.0}, {14.5, 0.5}, {1.0, 0.0}, {0.0, 0.0}};
    for (const auto &s : steps) {
        double dt = s.dt;
        flight.sim->SimMove(dt);
        EXPECT_DOUBLE_EQ(s.left, flight.sim->GetMessages().GetTimedMessage(0)->timeLeft) << "after " << s.dt;
    }
}

// A touch-down that the safety check refuses crashes the airplane in the motion step that
// touches down, with the check's cause; a safe one leaves it on the ground.
TEST(MotionStep, AnUnsafeTouchDownCrashesInTheSameStep)
{
    const double deg = 3.14159265358979323846 / 180.0;
    const struct {
        double bankDeg;
        KXBOOL crashes;
        WZDIEDOF cause;
    } cases[] = {{46.0, KXTRUE, WZDIEDOF_BANK}, {-50.0, KXTRUE, WZDIEDOF_BANK}, {10.0, KXFALSE, WZDIEDOF_NULL}};
    // The sign of the bank does not matter, as 46 and -50 degrees are both refused; the limit lies
    // somewhere between 10 and 46.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bankDeg);
        StepFlight flight(0, 0);
        WzAirplane &jet = *flight.AddJet(KxVec3(0.0, 1000.0, 0.0));
        WzAirplaneProperty &prop = jet.Prop();
        // The gear has to be down in all rows, so that the bank alone decides the outcome.
        ASSERT_EQ(1.0, prop.GetLandingGear());
        // At 2 m/s the jet sinks just 0.05 m in the step of 0.025 s, so it has to start low enough
        // for this one step to count as the touch-down.
        prop.SetPositionAndAttitude(KxVec3(0.0, 0.5, 0.0), KxAtt3(0.0, 0.0, c.bankDeg * deg));
        prop.SetVelocity(KxVec3(0.0, -2.0, 70.0));
        // The jet must be flying when the step begins, because touching down is the change from
        // flying to the ground.
        prop.SetFlightState(WZFLYING, WZDIEDOF_NULL);
        GiveFlatGround(prop, 0.0);
        double dt = 0.025;
        flight.sim->SimMove(dt);
        EXPECT_EQ(c.crashes == KXTRUE ? KXFALSE : KXTRUE, jet.IsAlive());
        if (c.crashes != KXTRUE) {
            // Shows that the safe jet survived a real touch-down and did not simply stay in the
            // air.
            EXPECT_EQ(KXTRUE, prop.CheckHasJustTouchDown()) << "the safe case touches down too";
        }
        EXPECT_EQ(c.cause, prop.GetDiedOf());
    }
}

// The first take-off from a named airport area or touch-down on a named carrier becomes the
// airplane's home base, told on the standard output; a home base once set stays, and a
// take-off or touch-down anywhere else sets none. The fixture field's airport area
// "TEST_AIRPORT" spans x -500 to 500; the carrier "CV1" stands at x 1500 with its deck 18 m up.
TEST(MotionStep, HomeBaseIsTheFirstAirportLeftOrCarrierReached)
{
    const struct {
        const char *what;
        bool takeOff;         // lifting off 30 m above the ground, else touching down
        double x;             // m
        const char *already;  // the home base before, on a carrier
        WzSimInfo::BASE_TYPE type;
        // Empty where no home base is expected; the type in such a row is a filler and is not
        // compared.
        const char *base;
        const char *line;
    } cases[] = {
        {"take-off in the airport area", true, 100.0, "", WzSimInfo::BASE_AIRPORT, "TEST_AIRPORT", "Home Base set to AIRPORT TEST_AIRPORT\n"},
        {"take-off outside it", true, 800.0, "", WzSimInfo::BASE_AIRPORT, "", ""},
        {"take-off with a home base", true, 100.0, "CV9", WzSimInfo::BASE_CARRIER, "CV9", ""},
        {"touch-down on the carrier", false, 1500.0, "", WzSimInfo::BASE_CARRIER, "CV1", "Home Base set to CARRIER CV1\n"},
        {"touch-down on the field", false, 100.0, "", WzSimInfo::BASE_AIRPORT, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SimulationFixture fixture;
        std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation();
        WzField fld;
        {
            // The block ends this recorder's life before the next one starts, so the text compared
            // at the end holds nothing from loading the field.
            KxRecordingOutput quiet;  // the field's loading and lattice lines
            KxScenery *scn = fixture.FieldScenery();
            ASSERT_NE(nullptr, scn);
            fld.SetField(scn);
            sim->SetField(fld, KxVec3(0, 0, 0), KxAtt3());
        }
        WzGround *ship = fixture.AddGround(*sim, "TEST_CARRIER", KxVec3(1500.0, 0.0, 0.0), KxAtt3(), 0, "CV1");
        ASSERT_NE(nullptr, ship);
        WzAirplane *jet = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(c.x, 1000.0, 0.0));
        ASSERT_NE(nullptr, jet);
        if (c.already[0] != 0) {
            // Set as a carrier, so that a take-off from the airport area that wrongly replaced it
            // would show in both the name and the type.
            jet->SetHomeBaseName(WzSimInfo::BASE_CARRIER, KxString(c.already));
        }
        WzAirplaneProperty &prop = jet->Prop();
        if (c.takeOff) {
            prop.SetPositionAndAttitude(KxVec3(c.x, 30.0, 0.0), KxAtt3());
            prop.SetVelocity(KxVec3(0.0, 5.0, 80.0));
            // Still marked as on the ground although it is 30 m up and climbing, so the step
            // itself has to notice the lift-off.
            prop.SetFlightState(WZGROUND, WZDIEDOF_NULL);
            GiveFlatGround(prop, 0.0);
        } else {
            const bool onShip = c.x == 1500.0;
            const double deck = onShip ? 18.0 : 0.0;
            prop.SetPositionAndAttitude(KxVec3(c.x, deck + 0.5, 0.0), KxAtt3());
            prop.SetVelocity(KxVec3(0.0, -2.0, 70.0));
            prop.SetFlightState(WZFLYING, WZDIEDOF_NULL);
            // The ground under the jet is put at deck height, 18 m for the ship and 0 for the
            // field, which leaves both touch-downs with the same 0.5 m to go.
            GiveFlatGround(prop, deck);
            if (onShip) {
                // The jet is handed to the carrier before the step; if the carrier refuses it, the
                // row could not test a landing on the ship, so the test stops here.
                ASSERT_EQ(KXTRUE, ship->Prop().GetAircraftCarrierProperty()->LoadAirplane(jet, sim->GetLookup()));
            }
        }
        KxRecordingOutput out;
        double dt = 0.025;
        sim->SimMove(dt);
        // The two flags are expected to be opposites, so each row tests exactly one event.
        EXPECT_EQ(c.takeOff ? KXTRUE : KXFALSE, prop.CheckHasJustAirborne());
        EXPECT_EQ(c.takeOff ? KXFALSE : KXTRUE, prop.CheckHasJustTouchDown());
        EXPECT_EQ(KXTRUE, jet->IsAlive());
        EXPECT_STREQ(c.base, jet->GetHomeBaseName().Txt());
        if (c.base[0] != 0) {
            EXPECT_EQ(c.type, jet->GetHomeBaseType());
        }
        // Compares the whole output, so a row with an empty line also demands that the step prints
        // nothing.
        EXPECT_EQ(std::string(c.line), out.Text(KXSTDOUT));
    }
}

}  // namespace
