// The new-flight records: their defaults, the record filled from the flight settings and the
// world, and the opener's preselected names over it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/wzflightconfig.h"
#include "sim/tests/simulation_support.h"
#include "sim/wznewflightdialoginfo.h"
#include "weapon/wzweapontype.h"

namespace {

// The count of a weapon kind in a weapon configuration, -1 when it holds no pair for it.
int CountOf(const KxArray<int, 64> &config, int kind)
{
    // The array is flat, kind then count, hence the step of two. With {A, 4, B, 2} a search for B
    // looks at indices 0 and 2 and returns the 2 at index 3. The bound i + 1 keeps the count
    // inside the array, so an empty array or a lone last element is never read past its end. The
    // first pair of a kind wins.
    for (long i = 0; i + 1 < (long)config.GetN(); i += 2) {
        if (config[i] == kind) {
            return config[i + 1];
        }
    }
    return -1;
}

TEST(NewFlightDialogInfoTest, InitializeResetsEverythingButTheField)
{
    // The fields set here get values that differ from their defaults, such as fuel 20 against 75,
    // so a field that Initialize forgets shows up below.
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
    // Index 7 is the last of the eight wingmen, so a reset loop that stops early would leave this
    // one behind.
    info.useWingman[7] = 1;
    info.wingman[7].SetStartPos("RAMP");
    info.formation = 2;

    info.Initialize();
    // The field name is the one value expected to survive the reset.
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

    // The drive record follows another rule: its Initialize clears the field name too.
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
    // One world serves both cases, while the settings and the record are made anew for each, so
    // nothing carries over from one airplane to the next.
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
        // The flag and the fuel of 10 are set beforehand to show that SetFromConfig also resets
        // what the settings do not mention: 0 and 75 are expected afterwards.
        info.flyNow = 1;
        info.playerAirplane.fuel = 10;
        info.SetFromConfig(fixture.World(), cfg);
        EXPECT_EQ("TEST_FIELD", std::string(info.fieldName.Txt())) << c.airplane;
        // The type name is kept even when the world has no such type; only the weapon loading
        // depends on the type being found.
        EXPECT_EQ(c.airplane, std::string(info.playerAirplane.GetTypeName().Txt()));
        EXPECT_EQ("RWY09", std::string(info.playerAirplane.GetStartPos().Txt())) << c.airplane;
        EXPECT_EQ(75, info.playerAirplane.fuel) << c.airplane;
        EXPECT_EQ(0, info.flyNow) << c.airplane;
        EXPECT_EQ(c.aim9, CountOf(info.playerAirplane.weaponCfg, WZWEAPON_AIM9)) << c.airplane;
        // CountOf also gives -1 for a loading that merely lacks this kind, so the array's size is
        // checked as well: empty for the unknown type, not empty for TEST_JET.
        EXPECT_EQ(c.aim9 < 0, info.playerAirplane.weaponCfg.GetN() == 0) << c.airplane;
    }
}

TEST(NewFlightDialogInfoTest, TheOptionsNamesReplaceOnlyWhenGiven)
{
    // An empty string stands for a name that was not given. In the second row only the field is
    // given, so AWAY replaces HOME while HOME_JET and HOME_RWY stay.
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
        // Starts as the opposite of the wanted value, so the flag has to be copied both when it is
        // 1 and when it is 0. Unlike the names, it has no value that means "not given".
        info.advanceStartPos = 1 - c.advance;
        WzNewFlightDialogOption option;
        option.fieldName.Set(c.field);
        option.airplaneName.Set(c.airplane);
        option.startPosName.Set(c.startPos);
        option.advanceStartPos = c.advance;
        info.SetFromOption(option);
        EXPECT_EQ(c.wantField, std::string(info.fieldName.Txt())) << c.field;
        // In the last row the name with the quotation mark is refused, and the earlier HOME_JET
        // must stay rather than be emptied.
        EXPECT_EQ(c.wantAirplane, std::string(info.playerAirplane.GetTypeName().Txt())) << c.airplane;
        EXPECT_EQ(c.wantStartPos, std::string(info.playerAirplane.GetStartPos().Txt())) << c.startPos;
        EXPECT_EQ(c.advance, info.advanceStartPos);
    }
}

// A field's five start positions in order, given out from the player's airplane on (or to
// the wingmen only, skipping the user's); the wingmen past them keep theirs.
TEST(NewFlightDialogInfoTest, StartPositionsAreGivenOutInTheFieldsOrder)
{
    SimulationFixture fixture;
    WzWorld::FieldTemplateItem *item = fixture.World().FindFieldTemplate("TEST_FIELD");
    // The item is dereferenced right below, so a missing template has to end the test here.
    ASSERT_NE(nullptr, item);
    // The template's own start positions would otherwise be given out along with the five below
    // and shift the expected lists.
    item->value.ClearStartPosFileLine();
    for (const char *name : {"RWY09_START", "AIR_START", "CARRIER_START", "LOST_CARRIER", "SHORT_CARRIER"}) {
        // An N line opens a start position and the C line after it belongs to that position, so
        // the two must be added as a pair. The order of the N lines is the order in which the
        // positions are given out.
        item->value.AddStartPosFileLine((std::string("N ") + name).c_str());
        item->value.AddStartPosFileLine("C POSITION 0m 0m 0m");
    }
    const std::string keep = "KEPT";
    const struct {
        const char *userStartPos;  // null: AutoSetStartPosition
        const char *field;
        std::vector<std::string> want;  // the player's position, then wingmen 1 to 8
    } cases[] = {
        {nullptr, "TEST_FIELD", {"RWY09_START", "AIR_START", "CARRIER_START", "LOST_CARRIER", "SHORT_CARRIER", keep, keep, keep, keep}},
        {"AIR_START", "TEST_FIELD", {keep, "RWY09_START", "CARRIER_START", "LOST_CARRIER", "SHORT_CARRIER", keep, keep, keep, keep}},
        {"ELSEWHERE", "TEST_FIELD", {keep, "RWY09_START", "AIR_START", "CARRIER_START", "LOST_CARRIER", "SHORT_CARRIER", keep, keep, keep}},
        {nullptr, "NO_FIELD", {keep, keep, keep, keep, keep, keep, keep, keep, keep}},
    };
    for (const auto &c : cases) {
        WzNewFlightDialogInfo info;
        // All nine slots begin with a marker, so a slot that was not assigned can be told from one
        // that was assigned or cleared.
        info.playerAirplane.SetStartPos(keep.c_str());
        for (WzNewFlightAirplaneData &w : info.wingman) {
            w.SetStartPos(keep.c_str());
        }
        // With AIR_START as the user's position, wingman 1 gets RWY09_START and wingman 2 goes on
        // with CARRIER_START, so four names are used and wingmen 5 to 8 keep theirs. ELSEWHERE
        // matches no position of the field, so nothing is skipped and all five reach wingmen 1 to
        // 5.
        if (c.userStartPos == nullptr) {
            info.AutoSetStartPosition(fixture.World(), c.field);
        } else {
            info.AutoSetWingmanStartPosition(fixture.World(), c.field, c.userStartPos);
        }
        // The player comes first and the wingmen follow, the same layout as want, so one
        // comparison checks both the values and their places.
        std::vector<std::string> have = {info.playerAirplane.GetStartPos().Txt()};
        for (const WzNewFlightAirplaneData &w : info.wingman) {
            have.push_back(w.GetStartPos().Txt());
        }
        EXPECT_EQ(c.want, have) << (c.userStartPos != nullptr ? c.userStartPos : "all") << " " << c.field;
    }
}

}  // namespace
