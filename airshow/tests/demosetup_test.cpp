// The scenes of the program's demonstrations over the sample data: the two dogfight draws,
// the landing wingmen by category, the trailing airplane, the carrier's E-2C, the air show's
// view-change interval and the opening table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ai/wzdogfight.h"
#include "ai/wzformation.h"
#include "ai/wzgotoposition.h"
#include "ai/wzlandingautopilot.h"
#include "airshow/tests/demoflight_support.h"
#include "airshow/wzdemosetup.h"
#include "app/wzrandom.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzdemomodeinfo.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "sim/wzstartposinfo.h"
#include "sim/wzworld.h"
#include "weapon/wzweapontype.h"
#include "world/wzairplane.h"

namespace {

class DemoSetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every type that the scenes below place has to be loaded before a scene is built. The
        // E-2C is among them for the carrier scene, which places one without being asked for it by
        // name.
        ASSERT_EQ(KXOK, flight.AddSampleAirplane("aircraft/f18e.dat"));
        ASSERT_EQ(KXOK, flight.AddSampleAirplane("aircraft/e2c.dat"));
        ASSERT_EQ(KXOK, flight.AddSampleAirplane("aircraft/b737.dat"));
        ASSERT_EQ(KXOK, flight.AddSampleAirplane("aircraft/t4_bi.dat"));
    }
    PilotFlight flight;
    KxRecordingOutput quiet;  // the settling, ground-fire and pattern lines
};

// Over seeds both draws come up; each is one of the two team tables, with its G limits,
// floors and missiles, the first north airplane the player's.
TEST_F(DemoSetupTest, DogfightDrawsTwoAgainstTwoOrThreeAgainstOne)
{
    bool seen22 = false, seen31 = false;
    // Stops as soon as both draws have been seen. Six seeds are the limit, and the two checks
    // after the loop fail if one draw is still missing by then.
    for (unsigned int seed = 1; seed <= 6 && !(seen22 && seen31); ++seed) {
        SCOPED_TRACE(seed);
        // The field is set up again for each seed, ahead of the scene, so that each pass begins
        // anew.
        ASSERT_EQ(KXOK, flight.UseSampleField("ATSUGI_AIRBASE"));
        WzSeedRandom(seed);
        ASSERT_EQ(KXOK, BuildDogFightDemoScene(flight.World()));
        std::vector<WzAirplane *> north, south;
        for (WzAirplane *air : DemoFlightAirplanes(flight.Sim())) {
            (air->GetIff() == 0 ? north : south).push_back(air);
            ASSERT_NE(nullptr, dynamic_cast<WzDogfight *>(air->GetAutopilot()));
            // A dogfighter carries no ground-attack weapons, whichever table was drawn.
            EXPECT_EQ(0, air->Prop().GetNumWeapon(WZWEAPON_AGM65));
            EXPECT_EQ(0, air->Prop().GetNumWeapon(WZWEAPON_B500));
        }
        // Must stop the test here, since north[0] is read next.
        ASSERT_FALSE(north.empty());
        EXPECT_EQ(north[0], flight.Sim().GetPlayerAirplane());
        // The number of north airplanes tells the tables apart: two means two against two, and
        // anything else must prove to be three against one.
        if (north.size() == 2) {
            seen22 = true;
            ASSERT_EQ(2u, south.size());
            // Missiles by place in the team: the first north airplane, which is the player's, has
            // the one AIM-9 of this draw.
            const int northAam[] = {1, 0}, southAam[] = {0, 0};
            for (int i = 0; i < 2; ++i) {
                EXPECT_EQ(9.0, north[i]->gLimit);
                EXPECT_EQ(7.0, south[i]->gLimit);
                EXPECT_EQ(1000.0, north[i]->GetAutopilot()->minimumAltitude);
                EXPECT_EQ(1500.0, south[i]->GetAutopilot()->minimumAltitude);
                EXPECT_EQ(northAam[i], north[i]->Prop().GetNumWeapon(WZWEAPON_AIM9));
                EXPECT_EQ(southAam[i], south[i]->Prop().GetNumWeapon(WZWEAPON_AIM9));
            }
        } else {
            seen31 = true;
            ASSERT_EQ(3u, north.size());
            ASSERT_EQ(1u, south.size());
            for (WzAirplane *air : north) {
                EXPECT_EQ(5.0, air->gLimit);
                EXPECT_EQ(1500.0, air->GetAutopilot()->minimumAltitude);
                EXPECT_EQ(0, air->Prop().GetNumWeapon(WZWEAPON_AIM9));
            }
            // The single airplane makes up for its numbers with a 9 G limit against 5 and with two
            // missiles against none.
            EXPECT_EQ(9.0, south[0]->gLimit);
            EXPECT_EQ(2, south[0]->Prop().GetNumWeapon(WZWEAPON_AIM9));
        }
        // North from NORTH10000_01, south from SOUTH10000_03 on.
        for (size_t i = 0; i < north.size() + south.size(); ++i) {
            const bool isNorth = i < north.size();
            char start[32];
            // South numbers start at 3 whatever the size of the north team. In two against two, i
            // = 2 gives (2 - 2) + 3, so SOUTH10000_03, and i = 3 gives _04; in three against one,
            // i = 3 gives _03 again.
            snprintf(start, sizeof(start), isNorth ? "NORTH10000_%02d" : "SOUTH10000_%02d", isNorth ? (int)i + 1 : (int)(i - north.size()) + 3);
            SCOPED_TRACE(start);
            WzStartPosInfo startInfo;
            KxVec3 pos;
            KxAtt3 att;
            ASSERT_EQ(KXTRUE, flight.World().GetStartPositionInfo(startInfo, start));
            ASSERT_EQ(KXTRUE, startInfo.InterpretPosition(pos, att));
            const WzAirplane *air = isNorth ? north[i] : south[i - north.size()];
            EXPECT_NEAR(0.0, (air->GetPosition() - pos).GetLength(), 0.01);
        }
    }
    EXPECT_TRUE(seen22);
    EXPECT_TRUE(seen31);
}

// A fighter lands with two wingmen in formation; an airliner (NORMAL) alone. Either way a
// second airplane of the type flies 800 m behind on the leader's ILS and goes around.
TEST_F(DemoSetupTest, LandingWingmenByCategoryAndTheTrailingAirplane)
{
    const struct {
        const char *type;
        size_t numAirplane;
    } cases[] = {{"F-18E_SUPERHORNET", 4}, {"B737-800", 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_EQ(KXOK, flight.UseSampleField("AOMORI"));
        WzSeedRandom(3);
        ASSERT_EQ(KXOK, BuildLandingDemoScene(flight.World(), c.type));
        const std::vector<WzAirplane *> all = DemoFlightAirplanes(flight.Sim());
        ASSERT_EQ(c.numAirplane, all.size());
        // The checks rely on the order of the list: the leader first, the trailing airplane last
        // and any wingmen between them.
        WzAirplane *leader = all.front();
        EXPECT_EQ(leader, flight.Sim().GetPlayerAirplane());
        const WzLandingAutopilot *leadPilot = dynamic_cast<const WzLandingAutopilot *>(leader->GetAutopilot());
        ASSERT_NE(nullptr, leadPilot);
        EXPECT_EQ(KXFALSE, leadPilot->exitRunway);
        // Skips both ends of the list. Of four airplanes it visits 1 and 2; of two it visits none,
        // so the airliner has no formation to check.
        for (size_t i = 1; i + 1 < all.size(); ++i) {
            const WzFormation *wing = dynamic_cast<const WzFormation *>(all[i]->GetAutopilot());
            ASSERT_NE(nullptr, wing);
            EXPECT_EQ(leader, wing->GetLeader(flight.Sim().GetLookup()));
        }
        WzAirplane *trail = all.back();
        const WzLandingAutopilot *trailPilot = dynamic_cast<const WzLandingAutopilot *>(trail->GetAutopilot());
        ASSERT_NE(nullptr, trailPilot);
        EXPECT_EQ(KXTRUE, trailPilot->alwaysGoAround);
        EXPECT_EQ(leadPilot->GetIlsTarget(flight.Sim().GetLookup()), trailPilot->GetIlsTarget(flight.Sim().GetLookup()));
        KxVec3 behind;
        // The offset is given in the leader's own axes, where -z is behind, and turned into world
        // axes, so it holds for any approach heading.
        leader->GetAttitude().Mul(behind, KxVec3(0.0, 0.0, -800.0));
        EXPECT_NEAR(0.0, (trail->GetPosition() - (leader->GetPosition() + behind)).GetLength(), 0.01);
    }
}

// The carrier landing adds the trailing airplane and the E-2C circling 1000 m ahead of the
// carrier, 180 m above it, started 300 m short on -z.
TEST_F(DemoSetupTest, CarrierLandingHasTheWatchingHawkeye)
{
    ASSERT_EQ(KXOK, flight.UseSampleField("AOMORI"));
    WzSeedRandom(5);
    ASSERT_EQ(KXOK, BuildCarrierLandingDemoScene(flight.World(), "F-18E_SUPERHORNET"));
    const std::vector<WzAirplane *> all = DemoFlightAirplanes(flight.Sim());
    // The landing airplane, the trailing one and the E-2C: unlike the field landing, the fighter
    // has no wingmen here.
    ASSERT_EQ(3u, all.size());
    const WzLandingAutopilot *leadPilot = dynamic_cast<const WzLandingAutopilot *>(all[0]->GetAutopilot());
    ASSERT_NE(nullptr, leadPilot);
    // The scene places the carrier itself, so the test finds it through the leader's ILS.
    const WzGround *carrier = leadPilot->GetIlsTarget(flight.Sim().GetLookup());
    ASSERT_NE(nullptr, carrier);
    WzAirplane *hawkeye = all[2];
    EXPECT_EQ(std::string("E-2C_HAWKEYE"), hawkeye->GetIdentifier());
    const KxVec3 f = carrier->GetAttitude().GetForwardVector(), c = carrier->GetPosition();
    // Just the x and z parts of the forward vector are used; the height is the carrier's own plus
    // 180 m, untouched by any pitch of the ship.
    const KxVec3 d(c.x + 1000.0 * f.x, c.y + 180.0, c.z + 1000.0 * f.z);
    // The 300 m are taken off along the world's z axis, not along the carrier's heading.
    EXPECT_NEAR(0.0, (hawkeye->GetPosition() - (d - KxVec3(0.0, 0.0, 300.0))).GetLength(), 0.01);
    EXPECT_NEAR(100.0, hawkeye->Prop().GetVelocity(), 0.5);
    const WzGotoPosition *circle = dynamic_cast<const WzGotoPosition *>(hawkeye->GetAutopilot());
    ASSERT_NE(nullptr, circle);
    EXPECT_EQ(0.0, circle->minimumAltitude);
    // With straight off and no altitude floor, the pilot is set to circle the point instead of
    // flying a straight line to it.
    EXPECT_EQ(KXFALSE, circle->straight);
}

// The air show's view changes every 6 to 9.99 s, whatever the draw.
TEST_F(DemoSetupTest, AirShowViewChangeIntervalStaysWithinItsRange)
{
    for (unsigned int seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(seed);
        ASSERT_EQ(KXOK, flight.UseSampleField("AOMORI"));
        WzSeedRandom(seed);
        // Begins as another kind of demonstration, so the check below shows that the builder
        // itself sets the type.
        WzDemoModeInfo info(WZDEMOMODE_DOGFIGHT);
        ASSERT_EQ(KXOK, BuildAirShowDemoScene(flight.World(), info, "T-4_BLUEIMPULSE", 2));
        EXPECT_EQ(WZDEMOMODE_AIRSHOW, info.demoType);
        EXPECT_GE(info.viewChangeInterval, 6.0);
        EXPECT_LE(info.viewChangeInterval, 9.99);
    }
}

// c = 0 picks each list's first entry; c = 15 wraps the F-16's 15 entries to the first and
// takes the 16th of the Blue Angels; the Kfir always flies 41.
TEST(DemoSetupOpeningTableTest, LowBitsPickTheTeamsFigure)
{
    // The row selects the team and its field, and c selects the figure from that team's list.
    // Lists of different lengths make the same c = 15 land on different entries.
    const struct {
        unsigned int row, c;
        const char *type, *field;
        int acro;
    } cases[] = {
        {0, 0, "F-16C_THUNDERBIRDS", "AOMORI", 2},
        {0, 15, "F-16C_THUNDERBIRDS", "AOMORI", 2},
        {1, 0, "F-18C_BLUEANGELS", "AOMORI", 2},
        {1, 15, "F-18C_BLUEANGELS", "AOMORI", 34},
        {2, 0, "T-4_BLUEIMPULSE", "AOMORI", 1},
        {2, 15, "T-4_BLUEIMPULSE", "AOMORI", 24},
        {3, 0, "T-2_BLUEIMPULSE", "AOMORI", 2},
        {3, 15, "T-2_BLUEIMPULSE", "AOMORI", 4},
        {4, 0, "HAWK_REDARROWS", "HEATHROW", 1},
        {4, 15, "HAWK_REDARROWS", "HEATHROW", 4},
        {5, 0, "KFIR", "AOMORI", 41},
        {5, 15, "KFIR", "AOMORI", 41},
        {5, 63, "KFIR", "AOMORI", 41},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + std::to_string(c.c));
        // The pick depends on the two numbers passed in, so this test needs neither a seed nor a
        // world, and no fixture.
        const WzOpeningAirShow show = PickOpeningAirShow(c.row, c.c);
        EXPECT_EQ(std::string(c.type), show.airplaneType);
        EXPECT_EQ(std::string(c.field), show.fieldName);
        EXPECT_EQ(c.acro, show.acroType);
    }
}

}  // namespace
