// The three missions saved in a flight file and read back through the world's registry, and
// a ground-to-air line that the set-up does not know, which fails the load.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "airshow/tests/extensionflight_support.h"
#include "airshow/tests/missionextension_support.h"
#include "airshow/wzsimextension_closeairsupport.h"
#include "airshow/wzsimextension_groundtoair.h"
#include "airshow/wzsimextension_interceptmission.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzflightextensions.h"
#include "sim/wzmissiontraffic.h"
#include "sim/wzsaveprecision.h"

namespace {

// The world's flight over TEST_FIELD with a TEST_JET at AIR_START and the three missions.
class MissionFlightFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, flight.PlaceAirplane("TEST_JET", "AIR_START"));
        WzInterceptMissionInfo intercept;
        intercept.numWingman = 3;
        intercept.attackerInfo.ww2 = KXTRUE;
        WzGroundToAirDefenseMissionInfo groundToAir;
        groundToAir.infiniteGun = KXFALSE;
        groundToAir.attackerInfo.maxNumAttacker = 5;
        flight.Sim().GetExtensions().RegisterExtension(std::make_shared<WzSimExtension_InterceptMission>(intercept));
        flight.Sim().GetExtensions().RegisterExtension(WzSimExtension_CloseAirSupport::Generate());
        flight.Sim().GetExtensions().RegisterExtension(std::make_shared<WzSimExtension_GroundToAir>(groundToAir));
    }
    std::string Saved(void)
    {
        EXPECT_EQ(KXOK, flight.World().Save(L"mission.krv", wzFlightFilePrecision, 0.0));
        std::ifstream in("mission.krv");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The lines that the flight's extension of that ident would save now.
    std::vector<std::string> LinesOf(const char *ident)
    {
        const std::shared_ptr<WzSimExtensionBase> ext = flight.Sim().GetExtensions().FindExtension(ident);
        return ext != nullptr ? MissionLineTexts(ext->Serialize(flight.Sim())) : std::vector<std::string>();
    }

    InstalledKnownExtensions installed;  // before the world is made
    KxRecordingOutput quiet;
    PilotFlight flight;
};

TEST_F(MissionFlightFile, SavedSettingsComeBackWithTheFlight)
{
    const std::vector<std::string> intercept = LinesOf("INTERCEPT"), support = LinesOf("CLOSEAIRSUPPORT"), defence = LinesOf("GROUNDTOAIR");
    const std::string text = Saved();
    EXPECT_NE(std::string::npos, text.find("EXTENSIO  INTERCEPT \nEXTENSIO  INTERCEPT AIRCOVER TRUE\n"));
    EXPECT_NE(std::string::npos, text.find("EXTENSIO  CLOSEAIRSUPPORT \nEXTENSIO  GROUNDTOAIR \n"));
    EXPECT_NE(std::string::npos, text.find("EXTENSIO  GROUNDTOAIR NUMATTACKER 5\n"));

    const WzSimulation *before = &flight.Sim();
    ASSERT_EQ(KXOK, flight.World().Load(L"mission.krv"));
    ASSERT_NE(before, &flight.Sim()) << "a new flight";
    EXPECT_EQ(3, flight.Sim().GetExtensions().GetNumExtension());
    EXPECT_EQ(intercept, LinesOf("INTERCEPT"));
    EXPECT_EQ(support, LinesOf("CLOSEAIRSUPPORT"));
    EXPECT_EQ(defence, LinesOf("GROUNDTOAIR"));
    EXPECT_EQ(text, Saved()) << "saved again the same";
}

// The friendly tanks of close air support keep their mission mark in the file, so that a
// reloaded mission's start counts them and tops them up rather than adding ten more.
TEST_F(MissionFlightFile, FriendlyTanksKeepTheirMissionMarkThroughAFile)
{
    for (int i = 0; i < 4; ++i) {
        WzGround *tank = flight.PlaceGround("TEST_TANK", KxVec3(550.0, 0.0, -150.0 + 10.0 * i));
        ASSERT_NE(nullptr, tank);
        tank->gndFlag |= WzMissionTraffic::missionGroundFlag;
    }
    Saved();
    ASSERT_EQ(KXOK, flight.World().Load(L"mission.krv"));
    EXPECT_EQ(4, CountLivingGround(flight.Sim(), 0, WzMissionTraffic::missionGroundFlag));
}

TEST_F(MissionFlightFile, AnUnknownGroundToAirKeywordFailsTheLoadAndKeepsTheFlight)
{
    const std::vector<std::string> intercept = LinesOf("INTERCEPT");
    std::string text = Saved();
    const std::string good = "EXTENSIO  GROUNDTOAIR NUMATTACKER 5\n";
    const size_t at = text.find(good);
    ASSERT_NE(std::string::npos, at);
    text.replace(at, good.size(), "EXTENSIO  GROUNDTOAIR NUMATTACKERS 5\n");
    KxTestWriteFile("damaged.krv", text);

    const WzSimulation *before = &flight.Sim();
    EXPECT_EQ(KXERR, flight.World().Load(L"damaged.krv"));
    EXPECT_EQ(before, &flight.Sim()) << "the flight that was there";
    EXPECT_EQ(3, flight.Sim().GetExtensions().GetNumExtension());
    EXPECT_EQ(intercept, LinesOf("INTERCEPT"));
}

}  // namespace
