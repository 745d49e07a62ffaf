// Endurance: the clock, the enemies it asks for, the banner and the flight-file lines, on the
// world's own flight.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "airshow/tests/extensionflight_support.h"
#include "airshow/wzextensionoverlay.h"
#include "airshow/wzsimextension_endurancemode.h"
#include "app/wzrandom.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzflightextensions.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzsimulation.h"

namespace {

// The fixture flies a player's TEST_JET from AIR_START and registers the extension under test with
// that simulation. The shared pointer stays with the fixture, so a test can set and read the
// extension's fields directly. The simulation is not run: the tests call StartSimulation and
// OnInterval by hand and so choose every time step.
class EnduranceModeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        player = flight.Flight().PlaceAirplane("TEST_JET", "AIR_START");
        ASSERT_NE(nullptr, player);
        flight.Sim().SetPlayerAirplane(player, KXFALSE);
        flight.Sim().GetExtensions().RegisterExtension(endurance);
    }
    // Walks the simulation's airplanes from null until null comes back, keeping those with IFF 3
    // that are still active, so a downed enemy no longer counts.
    std::vector<WzAirplane *> Enemies(void)
    {
        std::vector<WzAirplane *> enemies;
        for (WzAirplane *air = flight.Sim().FindNextAirplane(nullptr); air != nullptr; air = flight.Sim().FindNextAirplane(air)) {
            if (air->GetIff() == 3 && air->Prop().IsActive() == KXTRUE) {
                enemies.push_back(air);
            }
        }
        return enemies;
    }

    ExtensionFlight flight;
    WzAirplane *player = nullptr;
    std::shared_ptr<WzSimExtension_EnduranceMode> endurance = std::make_shared<WzSimExtension_EnduranceMode>();
};

TEST_F(EnduranceModeTest, TheFirstSubStepBringsOneEnemy8kmOutAt4km)
{
    endurance->StartSimulation(flight.Sim());
    endurance->OnInterval(flight.Sim(), 0.025);
    const std::vector<WzAirplane *> enemies = Enemies();
    ASSERT_EQ(1u, enemies.size());
    // Only x and z enter the distance, since the height is checked by itself: 8000 m is measured
    // over the ground, not along the line of sight.
    const KxVec3 d = enemies[0]->GetPosition() - player->GetPosition();
    EXPECT_NEAR(8000.0, std::sqrt(d.x * d.x + d.z * d.z), 1e-6);
    EXPECT_NEAR(4000.0, enemies[0]->GetPosition().y, 1e-6);
    EXPECT_EQ(1, endurance->waveLevel);
    // A start sets the limit to 4.0, so one wave has raised it by 0.7.
    EXPECT_DOUBLE_EQ(4.7, endurance->enemyGLimit) << "the next wave turns harder";
    EXPECT_DOUBLE_EQ(900.0 - 0.025, endurance->timeRemain);
    // The first enemy is still flying here, so the second step has no lost wave to replace.
    endurance->OnInterval(flight.Sim(), 0.025);
    EXPECT_EQ(1u, Enemies().size()) << "with 14 minutes left no reinforcement comes";
}

TEST_F(EnduranceModeTest, TheClockStandsWhilePausedAndNoEnemyComesOnceTimeIsUp)
{
    endurance->StartSimulation(flight.Sim());
    flight.Sim().GetUserControl().SimProcessButtonFunction(WZBUTTONFUNCTION_PAUSESIMULATION, WZUSERCONTROL_FULL);
    ASSERT_EQ(KXTRUE, flight.Sim().Paused());
    // A whole second, which would leave 899 s if the clock ran during the pause.
    endurance->OnInterval(flight.Sim(), 1.0);
    EXPECT_DOUBLE_EQ(900.0, endurance->timeRemain);
    EXPECT_TRUE(Enemies().empty());
    // The same button function also resumes; without this call the steps below would still be
    // paused.
    flight.Sim().GetUserControl().SimProcessButtonFunction(WZBUTTONFUNCTION_PAUSESIMULATION, WZUSERCONTROL_FULL);

    // The step uses up exactly what is left, 0.5 - 0.5 = 0. No enemy is flying, so only the
    // expired clock can explain why none is asked for.
    endurance->timeRemain = 0.5;
    endurance->OnInterval(flight.Sim(), 0.5);
    EXPECT_TRUE(Enemies().empty());
    EXPECT_EQ(0, endurance->waveLevel);
    const KxArray<WzSimExtensionBase::LowerLeftAndBitmap> banner = DrawnPictures(*endurance, flight.Sim(), 0, 640, 480);
    ASSERT_EQ(1, banner.GetN());
    EXPECT_TRUE(ExpectedTextPicture("TIME IS UP. RETURN TO BASE.", KxFont12x16, 12, 16) == banner[0].bmp);
}

// Every start seeds the random generator from the clock, which a test fixes by
// KARVELON_RANDOM_SEED, and begins the mission again with the flight's missiles as chosen.
TEST_F(EnduranceModeTest, EveryStartReseedsAndBeginsAgain)
{
    setenv("KARVELON_RANDOM_SEED", "4242", 1);
    // Draws the number that seed 4242 gives first, then seeds with 1, so the generator stands
    // elsewhere before the start. Drawing the same number afterwards shows that StartSimulation
    // itself reseeded, and that it took no number after doing so.
    WzSeedRandom(4242);
    const int first = WzRand();
    WzSeedRandom(1);
    // Values that differ from the starting ones, so that a start which left a field alone would
    // show.
    endurance->waveLevel = 4;
    endurance->enemyGLimit = 8.5;
    endurance->timeRemain = 3.0;
    endurance->allowAAM = KXFALSE;
    endurance->StartSimulation(flight.Sim());
    EXPECT_EQ(first, WzRand());
    // The environment belongs to the whole process, so a variable left set would fix the seed of
    // later tests too.
    unsetenv("KARVELON_RANDOM_SEED");
    EXPECT_EQ(0, endurance->waveLevel);
    EXPECT_DOUBLE_EQ(4.0, endurance->enemyGLimit);
    EXPECT_DOUBLE_EQ(900.0, endurance->timeRemain);
    EXPECT_EQ(0u, flight.Sim().GetFlightEnvironment().GetAllowedWeaponType() & WzFlightEnvironment::WZALLOW_AAM);
    // The second start shows that the flag is written both ways: the bit cleared before comes
    // back.
    endurance->allowAAM = KXTRUE;
    endurance->StartSimulation(flight.Sim());
    EXPECT_NE(0u, flight.Sim().GetFlightEnvironment().GetAllowedWeaponType() & WzFlightEnvironment::WZALLOW_AAM);
}

TEST_F(EnduranceModeTest, TheChoicesAreSavedAndReadBack)
{
    endurance->allowAAM = KXFALSE;
    endurance->jet = KXUNDECIDED;
    const std::vector<std::string> expected = {"EXTENSIO  ENDURANCE ", "EXTENSIO  ENDURANCE JET UNKNOWNBOOL", "EXTENSIO  ENDURANCE WW2 TRUE",
                                               "EXTENSIO  ENDURANCE AAM FALSE"};
    // Stops on a mismatch, because the same lines are the input of the load below.
    ASSERT_EQ(expected, flight.ExtensionLines());
    std::string text;
    for (const std::string &line : expected) {
        text += line + "\n";
    }
    ASSERT_EQ(KXOK, flight.LoadText(text));
    EXPECT_EQ(expected, flight.ExtensionLines());
}

TEST_F(EnduranceModeTest, LinesSetTheChoicesTheyName)
{
    // The choices not named keep their default, KXTRUE. WPNTYPE sets the same choice as AAM, and
    // aam and Jet are recognised too. FALSE, false and False are read as false, while maybe and
    // fALSE give KXUNDECIDED. A missing value or an unknown name changes nothing, yet still
    // answers KXOK.
    const struct {
        const char *line;
        KXBOOL jet, ww2, aam;
    } cases[] = {
        {"EXTENSIO  ENDURANCE WPNTYPE FALSE", KXTRUE, KXTRUE, KXFALSE},
        {"EXTENSIO  ENDURANCE aam false", KXTRUE, KXTRUE, KXFALSE},
        {"EXTENSIO  ENDURANCE Jet False", KXFALSE, KXTRUE, KXTRUE},
        {"EXTENSIO  ENDURANCE JET maybe", KXUNDECIDED, KXTRUE, KXTRUE},
        {"EXTENSIO  ENDURANCE WW2 FALSE extra", KXTRUE, KXFALSE, KXTRUE},
        {"EXTENSIO  ENDURANCE WW2 fALSE", KXTRUE, KXUNDECIDED, KXTRUE},
        {"EXTENSIO  ENDURANCE WW2", KXTRUE, KXTRUE, KXTRUE},
        {"EXTENSIO  ENDURANCE SPEED FALSE", KXTRUE, KXTRUE, KXTRUE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        // A new object for each line, so no choice carries over from the case before.
        WzSimExtension_EnduranceMode fresh;
        EXPECT_EQ(KXOK, fresh.ProcessCommand(flight.Sim(), ExtensionLineWords(c.line)));
        EXPECT_EQ(c.jet, fresh.jet);
        EXPECT_EQ(c.ww2, fresh.ww2);
        EXPECT_EQ(c.aam, fresh.allowAAM);
    }
}

}  // namespace
