// The new-flight records: their defaults, the record filled from the flight settings and the
// world, and the opener's preselected names over it.

#include <gtest/gtest.h>

#include <string>

#include "app/wzflightconfig.h"
#include "sim/tests/simulation_support.h"
#include "sim/wznewflightdialoginfo.h"
#include "weapon/wzweapontype.h"

namespace {

// The count of a weapon kind in a weapon configuration, -1 when it holds no pair for it.
int CountOf(const KxArray<int, 64> &config, int kind)
{
    for (long i = 0; i + 1 < (long)config.GetN(); i += 2) {
        if (config[i] == kind) {
            return config[i + 1];
        }
    }
    return -1;
}

TEST(NewFlightDialogInfoTest, InitializeResetsEverythingButTheField)
{
    WzNewFlightDialogInfo info;
    info.fieldName.Set("SOME_FIELD");
    info.addComputerAircraft = 0;
    info.playerAirplane.SetTypeName("SOME_JET");
    info.playerAirplane.fuel = 20;
    info.advanceStartPos = 1;
    info.flyNow = 1;
    info.envInfo.specifyEnvironment = 0;
    info.envInfo.windDir = 1.0;
    info.envInfo.windSpeed = 3.0;
    info.envInfo.dayOrNight = WZNIGHT;
    info.envInfo.fog = 0;
    info.envInfo.fogVisibility = 500.0;
    info.envInfo.cloudLayer.AppendItem(100.0);
    info.envInfo.cloudLayer.AppendItem(200.0);
    info.useWingman[7] = 1;
    info.wingman[7].SetStartPos("RAMP");
    info.formation = 2;

    info.Initialize();
    EXPECT_EQ("SOME_FIELD", std::string(info.fieldName.Txt()));
    EXPECT_EQ(1, info.addComputerAircraft);
    EXPECT_EQ(0u, info.playerAirplane.GetTypeName().Strlen());
    EXPECT_EQ(75, info.playerAirplane.fuel);
    EXPECT_EQ(0, info.advanceStartPos);
    EXPECT_EQ(0, info.flyNow);
    EXPECT_EQ(1, info.envInfo.specifyEnvironment);
    EXPECT_EQ(0.0, info.envInfo.windDir);
    EXPECT_EQ(0.0, info.envInfo.windSpeed);
    EXPECT_EQ(WZDAY, info.envInfo.dayOrNight);
    EXPECT_EQ(1, info.envInfo.fog);
    EXPECT_EQ(20000.0, info.envInfo.fogVisibility);
    EXPECT_EQ(0u, info.envInfo.cloudLayer.GetN());
    for (int i = 0; i < WzNewFlightDialogInfo::maxNumWingman; ++i) {
        EXPECT_EQ(0, info.useWingman[i]) << i;
        EXPECT_EQ(0u, info.wingman[i].GetStartPos().Strlen()) << i;
        EXPECT_EQ(75, info.wingman[i].fuel) << i;
    }
    EXPECT_EQ(0, info.formation);

    WzNewDriveDialogInfo drive;
    drive.fieldName.Set("SOME_FIELD");
    drive.gndObjIndex = 5;
    drive.flyNow = 1;
    drive.Initialize();
    EXPECT_EQ(0u, drive.fieldName.Strlen());
    EXPECT_EQ(0, drive.gndObjIndex);
    EXPECT_EQ(0, drive.flyNow);
}

TEST(NewFlightDialogInfoTest, TheSettingsGiveFieldAirplaneStartAndTheTypesLoading)
{
    SimulationFixture fixture;
    const struct {
        const char *airplane;
        int aim9;  // -1: no loading
    } cases[] = {
        {"TEST_JET", 4},  // its INITIAAM
        {"NO_SUCH_JET", -1},
    };
    for (const auto &c : cases) {
        WzFlightConfig cfg;
        cfg.defField.Set("TEST_FIELD");
        cfg.defAirplane.Set(c.airplane);
        cfg.defStartPos.Set("RWY09");
        WzNewFlightDialogInfo info;
        info.flyNow = 1;
        info.playerAirplane.fuel = 10;
        info.SetFromConfig(fixture.World(), cfg);
        EXPECT_EQ("TEST_FIELD", std::string(info.fieldName.Txt())) << c.airplane;
        EXPECT_EQ(c.airplane, std::string(info.playerAirplane.GetTypeName().Txt()));
        EXPECT_EQ("RWY09", std::string(info.playerAirplane.GetStartPos().Txt())) << c.airplane;
        EXPECT_EQ(75, info.playerAirplane.fuel) << c.airplane;
        EXPECT_EQ(0, info.flyNow) << c.airplane;
        EXPECT_EQ(c.aim9, CountOf(info.playerAirplane.weaponCfg, WZWEAPON_AIM9)) << c.airplane;
        EXPECT_EQ(c.aim9 < 0, info.playerAirplane.weaponCfg.GetN() == 0) << c.airplane;
    }
}

TEST(NewFlightDialogInfoTest, TheOptionsNamesReplaceOnlyWhenGiven)
{
    const struct {
        const char *field, *airplane, *startPos;
        int advance;
        const char *wantField, *wantAirplane, *wantStartPos;
    } cases[] = {
        {"", "", "", 0, "HOME", "HOME_JET", "HOME_RWY"},
        {"AWAY", "", "", 1, "AWAY", "HOME_JET", "HOME_RWY"},
        {"", "AWAY_JET", "AWAY_RWY", 0, "HOME", "AWAY_JET", "AWAY_RWY"},
        {"", "A\"B", "", 0, "HOME", "HOME_JET", "HOME_RWY"},  // a name the record cannot keep
    };
    for (const auto &c : cases) {
        WzNewFlightDialogInfo info;
        info.fieldName.Set("HOME");
        info.playerAirplane.SetTypeName("HOME_JET");
        info.playerAirplane.SetStartPos("HOME_RWY");
        info.advanceStartPos = 1 - c.advance;
        WzNewFlightDialogOption option;
        option.fieldName.Set(c.field);
        option.airplaneName.Set(c.airplane);
        option.startPosName.Set(c.startPos);
        option.advanceStartPos = c.advance;
        info.SetFromOption(option);
        EXPECT_EQ(c.wantField, std::string(info.fieldName.Txt())) << c.field;
        EXPECT_EQ(c.wantAirplane, std::string(info.playerAirplane.GetTypeName().Txt())) << c.airplane;
        EXPECT_EQ(c.wantStartPos, std::string(info.playerAirplane.GetStartPos().Txt())) << c.startPos;
        EXPECT_EQ(c.advance, info.advanceStartPos);
    }
}

}  // namespace
