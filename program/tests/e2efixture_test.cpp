// The flight fixtures of the end-to-end scenarios (tests/e2e/data/) on the program's own
// sample data: each loads as its scenario takes it for granted. The airborne fixture puts
// the player's F-18E 3000 m over AOMORI at 250 kt, where a computer pilot flying straight
// and level keeps it flying.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ai/wzreadintention.h"
#include "base/tests/kxrecordingoutput.h"
#include "dialogs/tests/dialogs_support.h"
#include "sim/wzsimulation.h"
#include "world/wzautopilot.h"

namespace {

const std::string fixtureDir = std::string(KX_SOURCE_DIR) + "/program/tests/e2e/data";
const double knot = 1852.0 / 3600.0;  // m/s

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

}  // namespace
