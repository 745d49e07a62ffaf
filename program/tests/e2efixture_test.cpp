// The flight fixtures of the end-to-end scenarios (tests/e2e/data/) on the program's own
// sample data: each loads and flies as its scenario takes it for granted. The airborne
// fixture puts the player's F-18E 3000 m over AOMORI at 250 kt, where a computer pilot
// flying straight and level keeps it flying; the unflown one stands ready at MISAWA_RW10
// and flies on until it is ended; the dive one crashes at once and, as it may not go on,
// ends by itself three seconds later.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ai/wzreadintention.h"
#include "base/tests/kxrecordingoutput.h"
#include "dialogs/tests/dialogs_support.h"
#include "sim/wzflightrun.h"
#include "sim/wzsimulation.h"
#include "world/wzdefinitionword.h"
#include "world/wzautopilot.h"

namespace {

const std::string fixtureDir = std::string(KX_SOURCE_DIR) + "/program/tests/e2e/data";
const double knot = 1852.0 / 3600.0;  // m/s

// The flight's millisecond timer: every reading 50 ms after the one before.
long long fixtureTimerMs = 0;
long long FixtureTimer(void)
{
    return fixtureTimerMs += 50;
}

// The fixture loaded into the sample catalogue's world; null when it does not load.
WzSimulation *LoadFixture(WzWorld &world, const char *name)
{
    const std::string file = fixtureDir + "/" + name;
    KxRecordingOutput quiet;  // the field's loading lines
    if (world.Load(std::wstring(file.begin(), file.end()).c_str()) != KXOK) {
        return nullptr;
    }
    return world.GetSimulation();
}

// Frames of 50 ms of the flight's state machine from the preparation on, while the state
// is not done and the clock below limit (s); the state reached.
WZSIMULATIONSTATE FlyFixture(WzWorld &world, double limit)
{
    WzFlightRun::SetMillisecondClock(FixtureTimer);
    KxRecordingOutput quiet;  // the preparation's lines, the thread pool's readiness lines
    WZSIMULATIONSTATE state = WZSIMSTATE_PREPARE;
    do {
        world.GetSimulation()->GetRun().RunSimulationOneStep(state);
    } while (state != WZSIMSTATE_DONE && world.GetSimulation()->CurrentTime() < limit);
    WzFlightRun::SetMillisecondClock(nullptr);
    return state;
}

TEST(E2EFixture, TheAirborneFixtureFliesThePlayerStraightAndLevelOverAomori)
{
    SampleCatalogue sample;
    WzWorld &world = sample.World();
    const std::string file = fixtureDir + "/air.krv";
    {
        KxRecordingOutput quiet;  // the field's loading lines
        ASSERT_EQ(KXOK, world.Load(std::wstring(file.begin(), file.end()).c_str()));
    }
    WzSimulation *sim = world.GetSimulation();
    ASSERT_NE(nullptr, sim);
    KxString field;
    KxVec3 fieldPos;
    KxAtt3 fieldAtt;
    ASSERT_EQ(KXOK, sim->GetLoadedField(field, fieldPos, fieldAtt));
    EXPECT_STREQ("AOMORI", field.Txt());
    WzAirplane *player = sim->GetPlayerAirplane();
    ASSERT_NE(nullptr, player);
    EXPECT_STREQ("F-18E_SUPERHORNET", player->GetIdentifier());
    EXPECT_NEAR(3000.0, player->GetPosition().y, 1e-6);
    EXPECT_NEAR(250.0 * knot, player->Prop().GetVelocity(), 1e-3);
    EXPECT_EQ(0.0, player->Prop().GetLandingGear());

    // The scenario's FLIGHTCMD:AUTOPILOT $PLAYER STRAIGHT, then its ten seconds.
    const KxString straight("STRAIGHT");
    WzAutopilot *pilot = WzReadIntentionEZ(1, &straight);
    ASSERT_NE(nullptr, pilot);
    ASSERT_EQ(KXOK, player->SetAutopilot(pilot));
    const double heading = player->GetAttitude().h();
    const KxVec3 start = player->GetPosition();
    KxRecordingOutput quiet;  // the thread pool's readiness lines
    while (sim->CurrentTime() < 10.0) {
        double dt = 0.05;
        sim->SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepUnrecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying,
                             WZUSERCONTROL_FULL, WzSimulation::stepReserved);
        ASSERT_EQ(WZFLYING, player->Prop().GetFlightState()) << "at " << sim->CurrentTime() << " s";
    }
    EXPECT_NEAR(3000.0, player->GetPosition().y, 100.0);
    EXPECT_GT((player->GetPosition() - start).GetLength(), 10.0 * 200.0 * knot);  // it flew on, not hung in the air
    EXPECT_NEAR(heading, player->GetAttitude().h(), 10.0 * M_PI / 180.0);
    EXPECT_GT(player->Prop().GetVelocity(), 200.0 * knot);
}

TEST(E2EFixture, TheUnflownFixtureStandsReadyAndFliesUntilItIsEnded)
{
    SampleCatalogue sample;
    WzWorld &world = sample.World();
    WzSimulation *sim = LoadFixture(world, "unflown.krv");
    ASSERT_NE(nullptr, sim);
    WzAirplane *player = sim->GetPlayerAirplane();
    ASSERT_NE(nullptr, player);
    EXPECT_STREQ("F-18E_SUPERHORNET", player->GetIdentifier());
    EXPECT_EQ(nullptr, player->GetRecord()) << "not flown yet";
    EXPECT_EQ(KXTRUE, sim->GetCanContinue());
    EXPECT_LT(player->GetPosition().y, 10.0) << "on the runway";

    EXPECT_EQ(WZSIMSTATE_RUN, FlyFixture(world, 5.0));
    EXPECT_EQ(KXTRUE, player->Prop().IsActive());
}

TEST(E2EFixture, TheDiveFixtureCrashesAndEndsThreeSecondsLater)
{
    SampleCatalogue sample;
    WzWorld &world = sample.World();
    WzSimulation *sim = LoadFixture(world, "dive.krv");
    ASSERT_NE(nullptr, sim);
    WzAirplane *player = sim->GetPlayerAirplane();
    ASSERT_NE(nullptr, player);
    EXPECT_NEAR(150.0, player->GetPosition().y, 1e-6);
    EXPECT_NEAR(-60.0 * M_PI / 180.0, player->GetAttitude().p(), 1e-6);
    EXPECT_EQ(KXFALSE, sim->GetCanContinue());

    ASSERT_EQ(WZSIMSTATE_DONE, FlyFixture(world, 30.0));
    EXPECT_STREQ("DEAD", WzFlightStateToStr((int)player->GetFinalState()));
    EXPECT_GT(sim->CurrentTime(), 3.0);
    EXPECT_LT(sim->CurrentTime(), 10.0);
}

}  // namespace
