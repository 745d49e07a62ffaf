/*
 * Checks the flight environment of a simulation: day and night with their fog colour and light
 * point size, the allowed weapon bits, the fog, the settings that its setters and configuration
 * files write, and the clouds made before a flight. The first tests share a fixture that makes a
 * new simulation for each test and keeps a pointer to its environment. Values land in several
 * places, the environment itself, the flight's settings, the weather and a static of KxScenery,
 * and the tests compare these separately because a call may change one and leave another.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "scenery/kxscenery.h"
#include "sim/tests/simulation_support.h"
#include "app/wzflightfilelinesource.h"
#include "base/kxtextinputstream.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzflightfile.h"

namespace {

// env points into the object that sim owns, so it is valid only as long as that simulation lives.
class Environment : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim = fixture.MakeSimulation();
        env = &sim->GetFlightEnvironment();
    }
    // The light point size is static and outlives the simulation, so the night and day values of
    // one test would otherwise reach the next.
    void TearDown() override { KxScenery::lightPointSizePix = 3; }

    // Compares each channel with grey to within one step of 255, since a colour may be kept in
    // whole steps: 0.6 is 153 of 255, but 0.1 is 25.5 and falls between two steps. The colour must
    // also be opaque.
    static void ExpectGrey(const KxColor &colour, double grey)
    {
        double r, g, b;
        colour.GetDoubleRGB(r, g, b);
        EXPECT_NEAR(grey, r, 1.0 / 255.0);
        EXPECT_NEAR(grey, g, 1.0 / 255.0);
        EXPECT_NEAR(grey, b, 1.0 / 255.0);
        EXPECT_EQ(255, colour.Ai());
    }

    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
    WzFlightEnvironment *env = nullptr;
};

TEST_F(Environment, ANewFlightIsDayWithTheDefaultColoursAndEveryWeapon)
{
    EXPECT_EQ(WZDAY, env->GetEnvironment());
    ExpectGrey(env->GetFogColor(), 0.6);
    EXPECT_EQ(0, env->GetSkyColor().Ri());
    EXPECT_EQ(128, env->GetSkyColor().Gi());
    EXPECT_EQ(192, env->GetSkyColor().Bi());
    EXPECT_EQ(160, env->GetGroundColor().Bi());
    EXPECT_EQ(0xffffffffu, env->GetAllowedWeaponType());
}

TEST_F(Environment, DayAndNightSetTheFogColourAndTheLightPoints)
{
    const struct {
        int env;
        int stored;
        double grey;
        int lightPointSizePix;
    } steps[] = {
        {WZNIGHT, WZNIGHT, 0.1, 4}, {WZDAY, WZDAY, 0.6, 1}, {WZNIGHT, WZNIGHT, 0.1, 4}, {2, 2, 0.1, 4},  // another value is stored and changes nothing
        {-1, -1, 0.1, 4},
    };
    // The steps run on one environment, so each starts from what the one before left: 2 and -1
    // show the night's 0.1 and 4 because they follow WZNIGHT.
    for (const auto &s : steps) {
        SCOPED_TRACE(s.env);
        env->SetEnvironment((WZENVIRONMENT)s.env);
        EXPECT_EQ(s.stored, (int)env->GetEnvironment());
        ExpectGrey(env->GetFogColor(), s.grey);
        EXPECT_EQ(s.lightPointSizePix, KxScenery::lightPointSizePix);
        env->EnforceEnvironment();
        ExpectGrey(env->GetFogColor(), s.grey);
        EXPECT_EQ(s.lightPointSizePix, KxScenery::lightPointSizePix);
    }
}

TEST_F(Environment, TheEnvironmentLeavesTheSkyAndGroundColours)
{
    env->SetSkyColor(KxColor(0.2, 0.3, 0.4));
    env->SetGroundColor(KxColor(0.5, 0.4, 0.3));
    // Unlike the sky and ground colours, a fog colour set by hand is lost when WZNIGHT is set
    // below.
    env->SetFogColor(KxColor(0.9, 0.9, 0.9));
    ExpectGrey(env->GetFogColor(), 0.9);
    env->SetEnvironment(WZNIGHT);
    EXPECT_EQ(KxColor(0.2, 0.3, 0.4).Gi(), env->GetSkyColor().Gi());
    EXPECT_EQ(KxColor(0.5, 0.4, 0.3).Ri(), env->GetGroundColor().Ri());
    ExpectGrey(env->GetFogColor(), 0.1);
}

TEST_F(Environment, OnlyTheValueOneAllowsAWeaponKind)
{
    struct Switch {
        void (WzFlightEnvironment::*allow)(KXBOOL);
        unsigned int bit;
    };
    const Switch switches[] = {{&WzFlightEnvironment::AllowGun, 1},
                               {&WzFlightEnvironment::AllowRocket, 2},
                               {&WzFlightEnvironment::AllowAAM, 4},
                               {&WzFlightEnvironment::AllowAGM, 8},
                               {&WzFlightEnvironment::AllowBomb, 16}};
    for (const Switch &s : switches) {
        SCOPED_TRACE(s.bit);
        // All five bits are set first, so a switch that touched another bit would show: for
        // AllowAAM, 0x1f without 4 is 0x1b. The value 2 is non-zero but still clears the bit,
        // because only KXTRUE allows.
        EXPECT_EQ(KXOK, env->SetAllowedWeaponType(0x1f));
        (env->*s.allow)((KXBOOL)2);
        EXPECT_EQ(0x1fu & ~s.bit, env->GetAllowedWeaponType());
        (env->*s.allow)(KXTRUE);
        EXPECT_EQ(0x1fu, env->GetAllowedWeaponType());
        (env->*s.allow)(KXFALSE);
        EXPECT_EQ(0x1fu & ~s.bit, env->GetAllowedWeaponType());
        // From no bits at all, KXTRUE must add this bit and nothing else.
        EXPECT_EQ(KXOK, env->SetAllowedWeaponType(0));
        (env->*s.allow)(KXTRUE);
        EXPECT_EQ(s.bit, env->GetAllowedWeaponType());
    }
}

TEST_F(Environment, FogGoesToTheSettingsAsGivenAndToTheWeatherWithinItsLimits)
{
    const struct {
        KXBOOL fog;
        double visibility, settings, weather;
    } cases[] = {
        {KXFALSE, 5000.0, 5000.0, 5000.0},
        {KXTRUE, 500.0, 500.0, 800.0},
        {KXTRUE, 30000.0, 30000.0, 20000.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.visibility);
        // Cleared before each case because SetFog turns drawFog on even when it is given KXFALSE;
        // the on or off state goes to the weather's GetFog.
        sim->GetConfig().drawFog = KXFALSE;
        // The weather holds the visibility between 800 and 20000, so 500 becomes 800 and 30000
        // becomes 20000, while the settings keep 500 and 30000.
        env->SetFog(c.fog, c.visibility);
        EXPECT_EQ(KXTRUE, sim->GetConfig().drawFog);
        EXPECT_EQ(c.settings, sim->GetConfig().fogVisibility);
        EXPECT_EQ(c.fog, env->GetWeather().GetFog());
        EXPECT_EQ(c.weather, env->GetWeather().GetFogVisibility());
    }
}

TEST_F(Environment, SettersWriteTheFlightsOwnSettings)
{
    // A reference to the live settings, so the checks below see what the setters wrote without
    // fetching them again.
    WzFlightConfig &cfg = sim->GetConfig();
    env->SetBlackOut(KXFALSE);
    env->SetMidAirCollision(KXTRUE);
    env->SetCanLandAnywhere(KXTRUE);
    env->SetShowUserName(2000);
    env->SetDisableThirdAirplaneView(KXTRUE);
    EXPECT_EQ(KXFALSE, cfg.blackOut);
    EXPECT_EQ(KXTRUE, cfg.midAirCollision);
    EXPECT_EQ(KXTRUE, cfg.canLandAnywhere);
    EXPECT_EQ(2000, cfg.showUserName);
    EXPECT_EQ(KXTRUE, cfg.noExtAirView);
    env->SetMidAirCollision(KXFALSE);
    env->SetDisableThirdAirplaneView(KXFALSE);
    EXPECT_EQ(KXFALSE, cfg.midAirCollision);
    EXPECT_EQ(KXFALSE, cfg.noExtAirView);

    EXPECT_EQ(KXOK, env->SendConfigString("GBLACKOUT TRUE"));
    EXPECT_EQ(KXTRUE, cfg.blackOut);
    EXPECT_EQ(KXERR, env->SendConfigString("NOSUCHKEY 1"));
}

TEST_F(Environment, LoadingSettingsAppliesTheirEnvironmentAndFogOnlyWhenAsked)
{
    fixture.Dirs().Write("night.cfg", "ENVIRONME NIGHT\nDRAWFOG__ FALSE\nVISIBILIT 3000m\n");
    const std::string fileName = fixture.Dirs().Path("night.cfg");
    // Widens byte by byte, which is right only for a path in plain ASCII.
    const std::wstring wideName(fileName.begin(), fileName.end());

    env->GetWeather().SetFogVisibility(12000.0);
    // With KXFALSE only the settings change; the environment stays WZDAY and the weather keeps its
    // own fog.
    EXPECT_EQ(KXOK, env->LoadConfigFile(wideName.c_str(), KXFALSE));
    EXPECT_EQ(WZNIGHT, sim->GetConfig().env);
    EXPECT_EQ(3000.0, sim->GetConfig().fogVisibility);
    EXPECT_EQ(WZDAY, env->GetEnvironment());
    EXPECT_EQ(KXTRUE, env->GetWeather().GetFog());
    EXPECT_EQ(12000.0, env->GetWeather().GetFogVisibility());

    EXPECT_EQ(KXOK, env->LoadConfigFile(wideName.c_str(), KXTRUE));
    EXPECT_EQ(WZNIGHT, env->GetEnvironment());
    ExpectGrey(env->GetFogColor(), 0.6);  // the colours follow at the next EnforceEnvironment
    EXPECT_EQ(KXFALSE, env->GetWeather().GetFog());
    EXPECT_EQ(3000.0, env->GetWeather().GetFogVisibility());
    env->EnforceEnvironment();
    ExpectGrey(env->GetFogColor(), 0.1);

    // A file that does not open: the failure is passed on, and the weather still takes the
    // settings' fog.
    sim->GetConfig().fogVisibility = 4000.0;
    EXPECT_EQ(KXERR, env->LoadConfigFile(L"/nonexistent/flight.cfg", KXTRUE));
    EXPECT_EQ(4000.0, env->GetWeather().GetFogVisibility());
}

}  // namespace

namespace {

// The preparation's clouds: of the settings' cloud type, round the player, only when there
// are none yet and no network peer is attached.
TEST(PreparedClouds, MadeRoundThePlayerOnlyWhenNoneAreReadyAndNoPeerIsAttached)
{
    const struct {
        const char *what;
        int type;
        KXBOOL peer;
        int flat, solid;  // clouds after the preparation, and again after a second one
    } cases[] = {
        {"flat", WzFlightEnvironment::flatCloudType, KXFALSE, 16, 0},
        {"flat with a network peer", WzFlightEnvironment::flatCloudType, KXTRUE, 0, 0},
        {"solid", WzFlightEnvironment::solidCloudType, KXFALSE, 0, 12},
        {"solid with a network peer", WzFlightEnvironment::solidCloudType, KXTRUE, 0, 0},
        {"none", 0, KXFALSE, 0, 0},
    };
    // Far from the origin, so clouds laid round the origin would fail the ranges below, which run
    // from 10000 to 49600 in x and from -60000 to -20400 in z.
    const KxVec3 playerPos(30000.0, 1000.0, -40000.0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A new flight for each case, since clouds that are ready would stop the next preparation
        // from making its own.
        SimulationFixture fixture;
        KxRecordingOutput output;
        std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation();
        WzFlightEnvironment &env = sim->GetFlightEnvironment();
        ASSERT_NE(nullptr, fixture.AddAirplane(*sim, "TEST_JET", playerPos, KxAtt3(), 0, "Lead", 1, KXTRUE));
        sim->GetConfig().cloudType = c.type;
        sim->GetConfig().cloudAltitude = 2500.0;
        sim->GetConfig().useOpenGlListForCloud = KXFALSE;
        env.PrepareClouds(c.peer);
        // ASSERT, because the loops below index as many clouds as the table expects.
        ASSERT_EQ(c.flat, env.GetClouds().GetNumCloud());
        EXPECT_EQ(c.flat > 0 ? KXTRUE : KXFALSE, env.GetClouds().IsReady());
        ASSERT_EQ(c.solid, env.GetSolidClouds().GetNumCloud());
        for (int i = 0; i < c.flat; ++i) {
            const KxVec3 &centre = env.GetClouds().GetCloud(i).GetCenter();
            EXPECT_DOUBLE_EQ(2500.0, centre.y);
            EXPECT_LE(playerPos.x - 20000.0, centre.x);
            EXPECT_GE(playerPos.x + 19600.0, centre.x);
            EXPECT_LE(playerPos.z - 20000.0, centre.z);
            EXPECT_GE(playerPos.z + 19600.0, centre.z);
        }
        for (int i = 0; i < c.solid; ++i) {
            KxVec3 box[2];
            env.GetSolidClouds().GetCloud(i).GetBoundingBox(box);
            // The solid clouds reach 400 below and 400 above the altitude of 2500.
            EXPECT_NEAR(2100.0, box[0].y, 1e-6);
            EXPECT_NEAR(2900.0, box[1].y, 1e-6);
            EXPECT_NEAR(playerPos.x, env.GetSolidClouds().GetCloud(i).GetCenter().x, 15500.0);
        }

        // A second preparation keeps what the first made.
        const KxVec3 first = c.flat > 0 ? env.GetClouds().GetCloud(0).GetOutline()[0] : KxVec3(0.0, 0.0, 0.0);
        // first is a copy, so it would still hold the old outline point if this call were to
        // rebuild the clouds.
        env.PrepareClouds(c.peer);
        EXPECT_EQ(c.flat, env.GetClouds().GetNumCloud());
        EXPECT_EQ(c.solid, env.GetSolidClouds().GetNumCloud());
        if (c.flat > 0) {
            EXPECT_EQ(0.0, (first - env.GetClouds().GetCloud(0).GetOutline()[0]).GetLength());
        }
    }
}

TEST(PreparedClouds, AFlightWhoseBlockHeldNoPatchesGetsNone)
{
    SimulationFixture fixture;
    KxRecordingOutput output;
    std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation();
    WzFlightEnvironment &env = sim->GetFlightEnvironment();
    const char *const lines[] = {"0", nullptr};
    KxTextMemoryInputStream memory(lines);
    WzFlightFileLineSource block(memory, "test.krv");
    // Loading leaves the clouds ready even with no patch in them, and PrepareClouds goes by that
    // and not by the count; otherwise the flat type would give 16 clouds here.
    ASSERT_EQ(KXOK, sim->GetFlightFile().LoadCloud(block));
    sim->GetConfig().cloudType = WzFlightEnvironment::flatCloudType;
    sim->GetConfig().useOpenGlListForCloud = KXFALSE;
    env.PrepareClouds(KXFALSE);
    EXPECT_EQ(KXTRUE, env.GetClouds().IsReady());
    EXPECT_EQ(0, env.GetClouds().GetNumCloud());
}

}  // namespace
