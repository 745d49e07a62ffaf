// The run loop's mission and landing-practice set-ups on the sample data (runtime/): the
// endurance wingmen and loading, the interception's loading, start and goal, close air
// support, ground-to-air defence, landing practice level by level, the refusals with their
// message boxes, and the command line's endurance and interception starts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "ai/wzdogfight.h"
#include "app/tests/stderrcapture_support.h"
#include "app/shared/wzfilename.h"
#include "app/wzrandom.h"
#include "base/tests/kxrecordingoutput.h"
#include "gui/wzguimessagebox.h"
#include "gui/wzguistatic.h"
#include "menu/tests/menuscreen_support.h"
#include "airshow/wzsimextension_endurancemode.h"
#include "airshow/wzsimextension_interceptmission.h"
#include "os/tests/ostest_support.h"
#include "program/tests/runloop_support.h"
#include "sim/tests/simulation_support.h"
#include "program/wzlazywindowapplication.h"
#include "program/wzrunloop.h"
#include "sim/wzflightextensions.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzsimulation.h"
#include "vehicle/wzairplaneproperty.h"
#include "weapon/wzweapontype.h"
#include "world/wzairplane.h"
#include "weapon/wzweather.h"
#include "world/wzairtrafficinfo.h"
#include "world/wzground.h"

namespace {

// One run loop over the sample catalogue for the whole suite, with a canvas for the
// message boxes; the user directory is the test program's, for the previous-flight file.
class MissionSetUp : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        config = new TestConfigDir;
        loop = NewSampleCatalogueRunLoop();
        KxRecordingOutput quiet;
        // A field of flat land without ground objects, so without an ILS.
        flatFieldDir = new KxTestDir;
        KxTestWriteFile(flatFieldDir->Join("flat.fld"), FlatFieldText(""));
        KxTestWriteFile(flatFieldDir->Join("flat.stp"), "");
        KxWString dir;
        dir.SetUTF8String(flatFieldDir->Path().c_str());
        loop->GetWorld()->LoadFieldTemplate(dir.Txt(), "FLAT_FIELD", "flat.fld", "flat.stp", "", KXFALSE);
        canvas = new RunLoopTestCanvas;
        loop->SetMainCanvas(canvas);
    }
    static void TearDownTestSuite()
    {
        KxRecordingOutput quiet;
        delete loop;
        delete canvas;
        delete config;
        delete flatFieldDir;
        loop = nullptr;
    }
    void SetUp() override
    {
        WzTestUserDir();
        ASSERT_EQ(0, chdir(KX_SOURCE_DIR "/runtime"));
        WzSeedRandom(20181124);
    }
    void TearDown() override { CloseBoxes(); }

    WzWorld &World(void) { return *loop->GetWorld(); }
    WzSimulation &Sim(void) { return *loop->GetWorld()->GetSimulation(); }
    // The message of the box on the canvas, closed then; "" without one.
    static std::wstring TakeBox(void)
    {
        auto *box = dynamic_cast<WzGuiMessageBoxDialog *>(canvas->GetModalDialog());
        if (box == nullptr) {
            return L"";
        }
        const std::wstring message = box->GetMessageItem()->GetWText().Txt();
        CloseBoxes();
        return message;
    }
    static void CloseBoxes(void)
    {
        while (canvas->GetModalDialog() != nullptr) {
            canvas->GetModalDialog()->CloseModalDialog(0);
            canvas->Interval();
        }
    }

    static TestConfigDir *config;
    static KxTestDir *flatFieldDir;
    static WzRunLoop *loop;
    static RunLoopTestCanvas *canvas;
    KxTestCwdGuard cwd;
    WzStderrCapture errors;
    KxRecordingOutput output;
};
TestConfigDir *MissionSetUp::config = nullptr;
KxTestDir *MissionSetUp::flatFieldDir = nullptr;
WzRunLoop *MissionSetUp::loop = nullptr;
RunLoopTestCanvas *MissionSetUp::canvas = nullptr;

// A loading of every kind these missions sort out: gun, AIM9, AGM65, B500, rockets, AIM120, B250.
const int fullLoading[] = {WZWEAPON_GUN, 500, WZWEAPON_AIM9, 2, WZWEAPON_AGM65, 2, WZWEAPON_B500, 2, WZWEAPON_RKT, 19, WZWEAPON_AIM120, 2, WZWEAPON_B250, 2};
const int fullLoadingInts = (int)(sizeof(fullLoading) / sizeof(fullLoading[0]));

// The counts of a loading's kinds after the missions' removals: each kind's count, 0 when absent.
int CountOf(const KxArray<int, 64> &config, int kind)
{
    for (long i = 0; i + 1 < (long)config.GetN(); i += 2) {
        if (config[i] == kind) {
            return config[i + 1];
        }
    }
    return 0;
}

// The wingmen at the second and third north starts under dogfight pilots of 5 + 2 x level g;
// the player at the first; the extension with the three choices.
TEST_F(MissionSetUp, EnduranceWingmenSitAtTheNorthStartsWithTheirLevelsGLimit)
{
    const struct {
        int wingmen, level;
        double gLimit;
    } cases[] = {{0, 1, 7.0}, {2, 3, 11.0}, {1, 5, 15.0}};
    for (const auto &c : cases) {
        ASSERT_EQ(KXOK,
                  loop->SetUpEnduranceMode("F-16_FIGHTING_FALCON", KXTRUE, KXFALSE, "AOMORI", c.wingmen, c.level, KXTRUE, fullLoadingInts, fullLoading, 75))
            << c.wingmen;
        int found = 0;
        for (WzAirplane *air = Sim().FindNextAirplane(nullptr); air != nullptr; air = Sim().FindNextAirplane(air)) {
            if (air == World().GetPlayerAirplane()) {
                EXPECT_STREQ("NORTH10000_01", air->GetStartPos());
                EXPECT_EQ(nullptr, air->GetAutopilot());
                continue;
            }
            if (strncmp(air->GetStartPos(), "NORTH10000_0", 12) != 0) {
                continue;  // the field's own airplanes
            }
            ++found;
            EXPECT_EQ(std::string("NORTH10000_0") + std::to_string(found + 1), air->GetStartPos());
            const WzDogfight *pilot = dynamic_cast<const WzDogfight *>(air->GetAutopilot());
            ASSERT_NE(nullptr, pilot) << c.wingmen;
            EXPECT_EQ(c.gLimit, pilot->GetGLimit());
            EXPECT_EQ(c.gLimit, air->gLimit);
            EXPECT_EQ(0, air->GetIff());
        }
        EXPECT_EQ(c.wingmen, found);
        auto ext = std::dynamic_pointer_cast<WzSimExtension_EnduranceMode>(Sim().GetExtensions().FindExtension(KxString("ENDURANCE")));
        ASSERT_NE(nullptr, ext);
        EXPECT_EQ(KXTRUE, ext->jet);
        EXPECT_EQ(KXFALSE, ext->ww2);
        EXPECT_EQ(KXTRUE, ext->allowAAM);
        EXPECT_EQ(1, Sim().GetExtensions().GetNumExtension());
    }
    EXPECT_EQ(L"", TakeBox());
}

bool HasCommand(const WzAirplane &air, const char *command)
{
    for (long long i = 0; i < air.GetCommand().GetN(); ++i) {
        if (strcmp(air.GetCommand()[i].Txt(), command) == 0) {
            return true;
        }
    }
    return false;
}

// Without missiles the player's and the wingmen's loadings lose their AIM9s and AIM120s and
// keep every other entry (the flight's air-to-ground missiles and bombs are then unloaded).
TEST_F(MissionSetUp, EnduranceWithoutMissilesLosesOnlyTheAirToAirMissiles)
{
    for (KXBOOL aam : {KXTRUE, KXFALSE}) {
        ASSERT_EQ(KXOK, loop->SetUpEnduranceMode("F-16_FIGHTING_FALCON", KXTRUE, KXTRUE, "AOMORI", 1, 2, aam, fullLoadingInts, fullLoading, 75));
        int airplanes = 0;
        for (WzAirplane *air = Sim().FindNextAirplane(nullptr); air != nullptr; air = Sim().FindNextAirplane(air)) {
            if (strncmp(air->GetStartPos(), "NORTH10000_0", 12) != 0) {
                continue;
            }
            ++airplanes;
            EXPECT_EQ(aam == KXTRUE, HasCommand(*air, "LOADWEPN AIM9 2")) << aam;
            EXPECT_EQ(aam == KXTRUE, HasCommand(*air, "LOADWEPN AIM120 2")) << aam;
            for (const char *kept : {"LOADWEPN GUN 500", "LOADWEPN AGM65 2", "LOADWEPN B500 2", "LOADWEPN RKT 19", "LOADWEPN B250 2", "INITFUEL 75%"}) {
                EXPECT_TRUE(HasCommand(*air, kept)) << aam << " " << kept;
            }
            EXPECT_TRUE(HasCommand(*air, "INITIAGM 0"));
            EXPECT_TRUE(HasCommand(*air, "INITBOMB 0"));
            EXPECT_EQ(aam == KXTRUE, air->Prop().GetNumWeapon(WZWEAPON_AIM9) > 0) << aam;
            EXPECT_EQ(0, air->Prop().GetNumWeapon(WZWEAPON_AGM65) + air->Prop().GetNumWeapon(WZWEAPON_B500)) << aam;
        }
        EXPECT_EQ(2, airplanes);
        EXPECT_EQ(aam == KXTRUE, (Sim().GetFlightEnvironment().GetAllowedWeaponType() & WzFlightEnvironment::WZALLOW_AAM) != 0) << aam;
    }
}

// The interceptor keeps its air-to-air loading and loses its bombs and air-to-ground
// missiles; it starts at the first "RW" start; the extension holds the record.
TEST_F(MissionSetUp, InterceptionFliesWithoutBombsFromTheFirstRunwayStart)
{
    WzInterceptMissionInfo info;
    ASSERT_EQ(KXOK, info.playerAirplane.SetTypeName("F-16_FIGHTING_FALCON"));
    info.playerAirplane.weaponCfg.Set(fullLoadingInts, fullLoading);
    info.playerAirplane.fuel = 75;
    info.fieldName.Set("AOMORI");
    info.attackerInfo.maxNumAttacker = 5;
    ASSERT_EQ(KXOK, loop->SetUpInterceptMission(info));
    const WzAirplane *player = World().GetPlayerAirplane();
    ASSERT_NE(nullptr, player);
    EXPECT_STREQ("RW10", player->GetStartPos());
    const WzAirplaneProperty &prop = player->Prop();
    EXPECT_GT(prop.GetNumWeapon(WZWEAPON_AIM9), 0);
    EXPECT_GT(prop.GetNumWeapon(WZWEAPON_RKT), 0);
    for (WZWEAPONTYPE kind : {WZWEAPON_AGM65, WZWEAPON_B500, WZWEAPON_B250}) {
        EXPECT_EQ(0, prop.GetNumWeapon(kind)) << kind;
    }
    auto ext = std::dynamic_pointer_cast<WzSimExtension_InterceptMission>(Sim().GetExtensions().FindExtension(KxString("INTERCEPT")));
    ASSERT_NE(nullptr, ext);
    EXPECT_EQ(5, ext->GetMissionInfo().attackerInfo.maxNumAttacker);
    EXPECT_EQ(2, CountOf(ext->GetMissionInfo().playerAirplane.weaponCfg, WZWEAPON_B500)) << "the record is the set-up's own";
    const WzMissionGoal &goal = Sim().GetMissionGoal();
    EXPECT_EQ(KXTRUE, goal.IsGoalSet(WzMissionGoal::DEFPRMGND));
    EXPECT_EQ(std::max(1, World().GetNumPrimaryGroundTarget(0) / 2), goal.defPrmGnd);
    EXPECT_EQ(900.0, goal.duration);
    EXPECT_EQ(L"", TakeBox());
}

TEST_F(MissionSetUp, TheRunwayRuleTakesTheFirstRwStartElseTheFirstNorthStart)
{
    const struct {
        const char *field, *start;
    } cases[] = {{"AOMORI", "RW10"}, {"HEATHROW", "RW9L"}, {"ATSUGI_AIRBASE", "RW01"}, {"NO_SUCH_FIELD", "NORTH10000_01"}};
    for (const auto &c : cases) {
        EXPECT_STREQ(c.start, WzRunLoop::FirstRunwayStartPosition(World(), c.field).Txt()) << c.field;
    }
}

// Half of the user's side's primary targets, at least one: 1 gives 1, 5 give 2, 0 give 1.
TEST_F(MissionSetUp, TheDefenceGoalAsksForHalfThePrimaryTargetsAndAtLeastOne)
{
    ASSERT_EQ(KXOK, loop->SetUpCloseAirSupportMission("F-16_FIGHTING_FALCON", "AOMORI", fullLoadingInts, fullLoading, 50));
    std::vector<WzGround *> ownSide;
    for (WzGround *gnd = Sim().FindNextGround(nullptr); gnd != nullptr; gnd = Sim().FindNextGround(gnd)) {
        if (gnd->GetIff() == 0) {
            ownSide.push_back(gnd);
        }
    }
    ASSERT_GE(ownSide.size(), 5u);
    const struct {
        size_t primary;
        int defend;
    } cases[] = {{1, 1}, {5, 2}, {0, 1}, {4, 2}};
    for (const auto &c : cases) {
        for (size_t i = 0; i < ownSide.size(); ++i) {
            ownSide[i]->isPrimaryTarget = (i < c.primary ? KXTRUE : KXFALSE);
        }
        WzRunLoop::SetDefendPrimaryGroundGoal(World());
        EXPECT_EQ(c.defend, Sim().GetMissionGoal().defPrmGnd) << c.primary;
        EXPECT_EQ(KXTRUE, Sim().GetMissionGoal().IsGoalSet(WzMissionGoal::DEFPRMGND));
        EXPECT_EQ(900.0, Sim().GetMissionGoal().duration);
    }
}

TEST_F(MissionSetUp, CloseAirSupportStartsOnTheRunwayWithItsGoalAndExtension)
{
    ASSERT_EQ(KXOK, loop->SetUpCloseAirSupportMission("F-16_FIGHTING_FALCON", "AOMORI", fullLoadingInts, fullLoading, 50));
    ASSERT_NE(nullptr, World().GetPlayerAirplane());
    EXPECT_STREQ("RW10", World().GetPlayerAirplane()->GetStartPos());
    EXPECT_GT(World().GetPlayerAirplane()->Prop().GetNumWeapon(WZWEAPON_B500), 0) << "bombs are its job";
    EXPECT_NE(nullptr, Sim().GetExtensions().FindExtension(KxString("CLOSEAIRSUPPORT")));
    EXPECT_EQ(KXTRUE, Sim().IsMissionGoalSet());
    EXPECT_EQ(L"", TakeBox());
}

// The user mans the ground object of the record's index; an index outside the field's
// placements refuses without a message and leaves the flight.
TEST_F(MissionSetUp, GroundToAirBoardsTheIndexedGroundObject)
{
    WzGroundToAirDefenseMissionInfo info;
    info.fieldName.Set("AOMORI");
    for (int gobId : {0, 1}) {
        info.gobId = gobId;
        ASSERT_EQ(KXOK, loop->SetUpGroundToAirMission(info)) << gobId;
        ASSERT_NE(nullptr, World().GetPlayerGround()) << gobId;
        EXPECT_NE(nullptr, Sim().GetExtensions().FindExtension(KxString("GROUNDTOAIR")));
        EXPECT_EQ(WZDAY, Sim().GetFlightEnvironment().GetEnvironment());
        EXPECT_EQ(KXTRUE, Sim().IsMissionGoalSet());
    }
    const WzGround *second = World().GetPlayerGround();
    for (int gobId : {-1, 100000}) {
        info.gobId = gobId;
        EXPECT_EQ(KXERR, loop->SetUpGroundToAirMission(info)) << gobId;
        EXPECT_EQ(KXTRUE, World().SimulationIsPrepared()) << gobId;
        EXPECT_EQ(nullptr, World().GetPlayerGround()) << gobId;
        EXPECT_EQ(nullptr, Sim().GetExtensions().FindExtension(KxString("GROUNDTOAIR"))) << gobId;
    }
    EXPECT_NE(nullptr, second);
    EXPECT_EQ(L"", TakeBox());
}

// A field that does not load: the box with the world's reason, no flight left, the mode kept.
TEST_F(MissionSetUp, AFieldThatDoesNotLoadLeavesNoFlight)
{
    KXBOOL left = KXFALSE;
    WzInterceptMissionInfo intercept;
    intercept.fieldName.Set("NO_SUCH_FIELD");
    WzGroundToAirDefenseMissionInfo groundToAir;
    groundToAir.fieldName.Set("NO_SUCH_FIELD");
    const std::function<KXRESULT(void)> setUps[] = {
        [] { return loop->SetUpEnduranceMode("F-16_FIGHTING_FALCON", KXTRUE, KXTRUE, "NO_SUCH_FIELD", 0, 1, KXTRUE, 0, nullptr, 75); },
        [] { return loop->SetUpCloseAirSupportMission("F-16_FIGHTING_FALCON", "NO_SUCH_FIELD", 0, nullptr, 75); },
        [&] { return loop->SetUpInterceptMission(intercept); },
        [&] { return loop->SetUpGroundToAirMission(groundToAir); },
        [&] { return loop->SetUpLandingPracticeMode("NO_SUCH_FIELD", "F-16_FIGHTING_FALCON", left, 4, 0.0, KXFALSE, KXFALSE); },
    };
    for (const auto &setUp : setUps) {
        ASSERT_EQ(KXOK, loop->SetUpCloseAirSupportMission("F-16_FIGHTING_FALCON", "AOMORI", 0, nullptr, 75));
        EXPECT_EQ(KXERR, setUp());
        EXPECT_EQ(KXFALSE, World().SimulationIsPrepared());
        EXPECT_EQ(WzRunLoop::KXRUNMODE_MENU, loop->GetCurrentRunMode());
        EXPECT_EQ(std::wstring(World().GetLastErrorMessage()), TakeBox());
    }
    errors.Take();
}

// The control text the landing practice sent: "SETCNTRL ..." or "" when none.
std::string ControlText(const WzAirplane &air)
{
    for (long long i = 0; i < air.GetCommand().GetN(); ++i) {
        if (strncmp(air.GetCommand()[i].Txt(), "SETCNTRL", 8) == 0) {
            return air.GetCommand()[i].Txt();
        }
    }
    return "";
}

int CloudLayerCount(const WzSimulation &sim)
{
    int n = 0;
    const WzWeatherCloudLayer *layers = nullptr;
    sim.GetFlightEnvironment().GetWeather().GetCloudLayer(n, layers);
    return n;
}

// Levels 2, 4, 8, 12 and 15 of the menu: the leg's fuel, gear up, the trim text (with the
// ILS's receiver settings on an instrument approach), clouds, fog, the controller's
// clearance and the wind across the runway; each writes the previous-flight file.
TEST_F(MissionSetUp, LandingPracticeByLevel)
{
    const std::string prevFlight = WzTestUserFile(WzGetPrevFlightFile);
    const struct {
        int level, leg;
        double crossWind;
        KXBOOL ceiling, visibility;
        const char *fuel;
    } cases[] = {
        {2, 6, 2.5, KXFALSE, KXFALSE, "INITFUEL 2%"}, {4, 4, 2.5, KXFALSE, KXFALSE, "INITFUEL 6%"}, {8, 5, 0.0, KXTRUE, KXFALSE, "INITFUEL 4%"},
        {12, 6, 0.0, KXFALSE, KXTRUE, "INITFUEL 2%"}, {15, 4, 7.5, KXTRUE, KXTRUE, "INITFUEL 6%"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        remove(prevFlight.c_str());
        KXBOOL left = KXUNDECIDED;
        ASSERT_EQ(KXOK, loop->SetUpLandingPracticeMode("AOMORI", "F-16_FIGHTING_FALCON", left, c.leg, c.crossWind, c.ceiling, c.visibility));
        EXPECT_NE(KXUNDECIDED, left);
        const bool instrument = (c.ceiling == KXTRUE || c.visibility == KXTRUE);
        WzAirplane *air = World().GetPlayerAirplane();
        ASSERT_NE(nullptr, air);
        EXPECT_EQ(0.0, air->Prop().GetControlGear()) << "gear up";
        EXPECT_TRUE(HasCommand(*air, c.fuel));
        const std::string control = ControlText(*air);
        EXPECT_EQ(0u, control.find("SETCNTRL TRIM:")) << control;
        EXPECT_EQ(instrument, control.find(" NAV1:") != std::string::npos) << control;
        EXPECT_EQ(instrument, control.find(" OBS1:") != std::string::npos) << control;

        const WzAirTrafficInfo &atc = air->GetAirTrafficInfo();
        EXPECT_EQ(instrument, atc.IsTalkingToAtc() == KXTRUE);
        EXPECT_EQ(instrument ? WzApproach::APP_ILS : WzApproach::APP_NULL, atc.GetApproach().appType);
        EXPECT_EQ(instrument, atc.GetFixes().GetN() > 0) << "the approach's fixes";
        const int fixClouds = (instrument ? 16 : 0);  // round the fix the airplane is moved to
        EXPECT_EQ((c.ceiling == KXTRUE ? 32 : 0) + fixClouds, Sim().GetFlightEnvironment().GetSolidClouds().GetNumCloud());
        EXPECT_EQ(c.ceiling == KXTRUE ? 1 : 0, CloudLayerCount(Sim()));
        EXPECT_EQ(c.visibility == KXTRUE, Sim().GetFlightEnvironment().GetWeather().GetFogVisibility() == 800.0) << "the settings' fog otherwise";
        if (c.visibility == KXTRUE) {
            EXPECT_EQ(KXTRUE, Sim().GetFlightEnvironment().GetWeather().GetFog());
        }
        const KxVec3 wind = Sim().GetFlightEnvironment().GetWeather().GetWind();
        EXPECT_NEAR(c.crossWind, wind.GetLength(), 1e-9);
        EXPECT_NEAR(0.0, wind.y, 1e-9);
        if (c.leg == 6 && !instrument) {
            KxVec3 forward;
            air->GetAttitude().Mul(forward, KxVec3(0.0, 0.0, 1.0));
            forward.y = 0.0;
            EXPECT_NEAR(0.0, wind * forward, 1e-6 * forward.GetLength()) << "across the runway of the straight-in final";
        }
        EXPECT_EQ(KXFALSE, Sim().GetCanContinue());
        EXPECT_EQ(0u, KxTestReadFile(prevFlight).find("KRVVERSI")) << "the previous-flight file";
    }
    EXPECT_EQ(L"", TakeBox());
}

// The cross wind blows from either side: over a few practices both sides come.
TEST_F(MissionSetUp, LandingPracticeWindComesFromEitherSide)
{
    bool fromLeft = false, fromRight = false;
    for (unsigned int seed = 1; seed <= 8 && !(fromLeft && fromRight); ++seed) {
        WzSeedRandom(seed);
        KXBOOL left = KXFALSE;
        ASSERT_EQ(KXOK, loop->SetUpLandingPracticeMode("AOMORI", "F-16_FIGHTING_FALCON", left, 6, 5.0, KXFALSE, KXFALSE));
        const KxVec3 wind = Sim().GetFlightEnvironment().GetWeather().GetWind();
        KxVec3 right;
        World().GetPlayerAirplane()->GetAttitude().Mul(right, KxVec3(1.0, 0.0, 0.0));
        (wind * right > 0.0 ? fromLeft : fromRight) = true;
    }
    EXPECT_TRUE(fromLeft);
    EXPECT_TRUE(fromRight);
}

// A previous-flight file that cannot be written is reported, and the practice goes on.
TEST_F(MissionSetUp, LandingPracticeGoesOnWhenThePreviousFlightCannotBeWritten)
{
    const std::string prevFlight = WzTestUserFile(WzGetPrevFlightFile);
    remove(prevFlight.c_str());
    ASSERT_EQ(0, mkdir(prevFlight.c_str(), 0700)) << "a directory in the file's place cannot be replaced";
    KXBOOL left = KXFALSE;
    EXPECT_EQ(KXOK, loop->SetUpLandingPracticeMode("AOMORI", "F-16_FIGHTING_FALCON", left, 4, 0.0, KXFALSE, KXFALSE));
    EXPECT_NE(std::string::npos, output.Text(KXSTDERR).find("Could not write the previous flight file " + prevFlight + "\n")) << output.Text();
    EXPECT_NE(nullptr, World().GetPlayerAirplane());
    EXPECT_EQ(L"", TakeBox());
    ASSERT_EQ(0, rmdir(prevFlight.c_str()));
    errors.Take();
}

// A field without an ILS for the practice, or an airplane type not in the catalogue: the
// box, and the partly built flight stays.
TEST_F(MissionSetUp, LandingPracticeNeedsAnIlsAndAnAirplane)
{
    const struct {
        const char *field, *airplane;
    } cases[] = {{"FLAT_FIELD", "F-16_FIGHTING_FALCON"}, {"AOMORI", "NO_SUCH_AIRPLANE"}};
    for (const auto &c : cases) {
        KXBOOL left = KXFALSE;
        EXPECT_EQ(KXERR, loop->SetUpLandingPracticeMode(c.field, c.airplane, left, 4, 0.0, KXFALSE, KXFALSE)) << c.field;
        EXPECT_EQ(KXTRUE, World().SimulationIsPrepared()) << c.field;
        EXPECT_EQ(KXTRUE, World().IsFieldLoaded()) << c.field;
        EXPECT_EQ(L"Landing Practice Mode is not available in this Scenery.", TakeBox()) << c.field;
    }
    errors.Take();
}

}  // namespace
