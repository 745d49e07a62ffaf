// The air race: check points counted every sub-step, split and goal times, the race display
// and the flight-file lines, on the world's own flight.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "airshow/tests/extensionflight_support.h"
#include "airshow/wzsimextension_racingmode.h"
#include "render/kxglfontdata.h"
#include "sim/wzflightextensions.h"
#include "sim/wzflightrun.h"
#include "sim/wzsimulation.h"

namespace {

// No airplane has to fly through a gate here: RunTo sets the clock, puts gates out of life and
// calls OnInterval itself, so each pass falls on a chosen sub-step. The tests then read the race's
// own fields, its picture or its saved lines.
class RacingModeTest : public ::testing::Test {
protected:
    // The user's jet in the air and three ground check points; the race registered and started.
    void SetUp() override
    {
        player = flight.Flight().PlaceAirplane("TEST_JET", "AIR_START");
        ASSERT_NE(nullptr, player);
        flight.Sim().SetPlayerAirplane(player, KXFALSE);
        for (int i = 0; i < 3; ++i) {
            WzGround *gate = flight.Flight().PlaceGround("TEST_TANK", KxVec3(100.0 * i, 0.0, 500.0));
            ASSERT_NE(nullptr, gate);
            gate->SendCommand("RACECHKP TRUE");
            gates.push_back(gate);
        }
        flight.Sim().GetExtensions().RegisterExtension(race);
        // Started last, with the player and the gates already in the world. A test that changes
        // the airplane afterwards must start the race again to see what the start does to it.
        race->StartSimulation(flight.Sim());
    }
    // Sub-steps of 0.5 s up to clock t, each gate passed (put out of life) at its time.
    void RunTo(double t, const std::vector<double> &passAt)
    {
        // Begins at the present clock, not at 0, so a second call goes on from the first and
        // repeats the sub-step at that clock. The 1e-9 keeps rounding from dropping the sub-step
        // at t itself.
        for (double clock = flight.Sim().CurrentTime(); clock <= t + 1e-9; clock += 0.5) {
            flight.Sim().SetClock(clock);
            for (size_t i = 0; i < passAt.size(); ++i) {
                // passAt[i] belongs to gates[i], so it may not be longer than gates. The state is
                // set before OnInterval, which lets a pass at 10.5 count in the sub-step with
                // clock 10.5; later sub-steps only set the same state again.
                if (passAt[i] <= clock + 1e-9) {
                    gates[i]->Prop().SetState(WZGNDDEAD);
                }
            }
            race->OnInterval(flight.Sim(), 0.5);
        }
    }
    // The display's text at clock t, read back from its picture against the expected texts.
    ::testing::AssertionResult Shows(double t, const char *text)
    {
        // The clock stays at t afterwards, and a following RunTo would start from there.
        flight.Sim().SetClock(t);
        const KxArray<WzSimExtensionBase::LowerLeftAndBitmap> pictures = DrawnPictures(*race, flight.Sim(), 0, 800, 600);
        if (pictures.GetN() != 1) {
            return ::testing::AssertionFailure() << pictures.GetN() << " pictures";
        }
        const WzSimExtensionBase::LowerLeftAndBitmap &picture = pictures[0];
        // Glyphs are 24 wide and the text is centred in the 800 wide view: "15.50 (2)" has 9
        // characters, is 216 wide and starts at 400 - 108 = 292.
        const int width = 24 * (int)strlen(text);
        if (!(ExpectedTextPicture(text, KxFont24x40, 24, 40) == picture.bmp) || picture.lowerLeft[0] != 400 - width / 2 || picture.lowerLeft[1] != 80) {
            return ::testing::AssertionFailure() << "not \"" << text << "\" at (" << 400 - width / 2 << ", 80): " << picture.bmp.GetWidth() << " wide at ("
                                                 << picture.lowerLeft[0] << ", " << picture.lowerLeft[1] << ")";
        }
        return ::testing::AssertionSuccess();
    }

    ExtensionFlight flight;
    WzAirplane *player = nullptr;
    std::vector<WzGround *> gates;
    // Shared with the extension registry, so a test can read the fields of the same object the
    // simulation holds.
    std::shared_ptr<WzSimExtension_RacingMode> race = std::make_shared<WzSimExtension_RacingMode>();
};

TEST_F(RacingModeTest, PassesGiveSplitTimesAndTheGoal)
{
    RunTo(15.5, {10.5, 20.5, 31.0});
    EXPECT_TRUE(Shows(15.5, "15.50 (2)"));
    RunTo(31.0, {10.5, 20.5, 31.0});
    // Three gates give two records: the last pass sets goalTime and adds no split.
    ASSERT_EQ(2, race->splitTime.GetN());
    EXPECT_EQ(2, race->splitTime[0].checkPointLeft);
    EXPECT_DOUBLE_EQ(10.5, race->splitTime[0].time);
    EXPECT_EQ(1, race->splitTime[1].checkPointLeft);
    EXPECT_DOUBLE_EQ(20.5, race->splitTime[1].time);
    EXPECT_DOUBLE_EQ(31.0, race->goalTime);
    EXPECT_EQ(0, race->checkPointLeft);

    // The goal blinks a third of a second on and off for 12 s, then stays.
    const struct {
        double t;
        bool shown;
    } blink[] = {{31.1, true}, {31.4, false}, {31.7, true}, {42.9, false}, {43.0, true}, {43.5, true}, {60.0, true}};
    // Counted in thirds of a second since the goal, even ones show: 31.4 is 0.4 s after, in third
    // number 1, so blank. 43.5 would fall in number 37, an odd one, so its text proves the
    // blinking has ended. In the blank phase one picture of a single space is still expected, not
    // an empty list.
    for (const auto &b : blink) {
        SCOPED_TRACE(b.t);
        EXPECT_TRUE(Shows(b.t, b.shown ? "GOAL 31.00" : " "));
    }
}

TEST_F(RacingModeTest, TwoGatesInOneSubStepGiveOneRecordAndAFieldWithoutGatesNoTime)
{
    // Both gates go out at 10.5, so the count drops from 3 to 1 at once and the one record holds
    // 1; no record with 2 left is expected.
    RunTo(12.0, {10.5, 10.5, 40.0});
    ASSERT_EQ(1, race->splitTime.GetN());
    EXPECT_EQ(1, race->splitTime[0].checkPointLeft);

    race->StartSimulation(flight.Sim());
    // RunTo goes on from the current clock, so the clock must be set back for the second race to
    // begin at 0.
    flight.Sim().SetClock(0.0);
    // All gates are out of life before the first OnInterval, so the count is 0 from the first
    // sub-step. That must not pass for a finished race.
    RunTo(50.0, {0.0, 0.0, 0.0});
    EXPECT_EQ(0, race->splitTime.GetN());
    EXPECT_DOUBLE_EQ(0.0, race->goalTime) << "no live gate was ever seen";
}

TEST_F(RacingModeTest, TheUserStartsUnarmedAndCannotGoOnAfterTheRace)
{
    ASSERT_EQ(KXOK, player->SendCommand("LOADWEPN AIM9 2"));
    ASSERT_EQ(KXOK, player->SendCommand("INITIGUN 500"));
    // Shows that the loading worked; without it the zeros below would prove nothing.
    ASSERT_GT(player->Prop().GetNumWeapon(WZWEAPON_AIM9), 0);
    // SetUp started the race before the weapons were loaded, so only this second start can take
    // them away.
    race->StartSimulation(flight.Sim());
    for (WZWEAPONTYPE kind : {WZWEAPON_AIM9, WZWEAPON_AIM9X, WZWEAPON_AIM120, WZWEAPON_AGM65, WZWEAPON_B500, WZWEAPON_B250, WZWEAPON_RKT}) {
        EXPECT_EQ(0, player->Prop().GetNumWeapon(kind)) << "weapon kind " << kind;
    }
    EXPECT_EQ(0, player->Prop().GetGunRounds());
    EXPECT_EQ(KXFALSE, race->CanContinue(flight.Sim()));
    EXPECT_EQ(KXFALSE, race->CanResume(flight.Sim()));
}

TEST_F(RacingModeTest, TheTimesAreSavedReadBackAndClearedByANewStart)
{
    EXPECT_EQ(std::vector<std::string>{"EXTENSIO  RACINGMODE "}, flight.ExtensionLines()) << "an unfinished race keeps no times";
    RunTo(31.0, {10.5, 20.5, 31.0});
    const std::vector<std::string> saved = flight.ExtensionLines();
    // The goal comes first, then the splits in the order flown, each as gates left and time. The
    // trailing space of the bare line is part of the expected text.
    const std::vector<std::string> expected = {"EXTENSIO  RACINGMODE ", "EXTENSIO  RACINGMODE GOALTIME 31.00sec", "EXTENSIO  RACINGMODE CURRENTRUN 2 10.50sec",
                                               "EXTENSIO  RACINGMODE CURRENTRUN 1 20.50sec"};
    ASSERT_EQ(expected, saved);

    std::string text;
    for (const std::string &line : saved) {
        text += line + "\n";
    }
    ASSERT_EQ(KXOK, flight.LoadText(text));
    // Four lines with the same name must end in one extension, not four.
    ASSERT_EQ(1, flight.Sim().GetExtensions().GetNumExtension());
    EXPECT_EQ(expected, flight.ExtensionLines());

    // The race to test is now the one read from the text, so it is looked up by name instead of
    // using the fixture's pointer.
    std::shared_ptr<WzSimExtensionBase> read = flight.Sim().GetExtensions().FindExtension("RACINGMODE");
    ASSERT_NE(nullptr, read);
    read->StartSimulation(flight.Sim());
    EXPECT_EQ(std::vector<std::string>{"EXTENSIO  RACINGMODE "}, flight.ExtensionLines());
}

TEST_F(RacingModeTest, LinesAreAcceptedWhateverTheyHold)
{
    const struct {
        // Each line must return KXOK, even with an unknown keyword, a missing value or a time that
        // is no number; such lines leave the fields at their defaults. Keywords count in either
        // case.
        const char *line;
        int records;
        double goal;
    } cases[] = {
        {"EXTENSIO  RACINGMODE currentrun 3 12.25sec", 1, 0.0},
        {"EXTENSIO  RACINGMODE CURRENTRUN 3", 0, 0.0},
        {"EXTENSIO  RACINGMODE goaltime 44.5sec", 0, 44.5},
        {"EXTENSIO  RACINGMODE GOALTIME fast", 0, 0.0},
        {"EXTENSIO  RACINGMODE LAPTIME 3 4", 0, 0.0},
        {"EXTENSIO  RACINGMODE GOALTIME", 0, 0.0},
        {"EXTENSIO  RACINGMODE", 0, 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        // A new object for each line, so no record or goal carries over from the case before.
        WzSimExtension_RacingMode fresh;
        EXPECT_EQ(KXOK, fresh.ProcessCommand(flight.Sim(), ExtensionLineWords(c.line)));
        EXPECT_EQ(c.records, fresh.splitTime.GetN());
        EXPECT_DOUBLE_EQ(c.goal, fresh.goalTime);
    }
    WzSimExtension_RacingMode fresh;
    // The loop above only counts records; this checks that the 3 and the 12.25 land in the right
    // fields.
    ASSERT_EQ(KXOK, fresh.ProcessCommand(flight.Sim(), ExtensionLineWords("EXTENSIO  RACINGMODE currentrun 3 12.25sec")));
    EXPECT_EQ(3, fresh.splitTime[0].checkPointLeft);
    EXPECT_DOUBLE_EQ(12.25, fresh.splitTime[0].time);
}

}  // namespace

namespace {

// The sample race course: the flight's own frames count its six gates.
TEST(RacingModeCourseTest, TheFramesOfARaceOnTheSampleCourseCountItsGates)
{
    ExtensionFlight flight;
    ASSERT_EQ(KXOK, flight.Flight().UseSampleField("AOMORI_RACE"));
    WzAirplane *player = flight.Flight().PlaceAirplane("TEST_JET", "NORTH10000_01");
    ASSERT_NE(nullptr, player);
    flight.Sim().SetPlayerAirplane(player, KXFALSE);
    auto race = std::make_shared<WzSimExtension_RacingMode>();
    flight.World().RegisterExtension(race);
    WZSIMULATIONSTATE state = WZSIMSTATE_PREPARE;
    for (int frame = 0; frame < 4; ++frame) {
        // Neither StartSimulation nor OnInterval is called by the test: the run itself has to do
        // it while it takes state from PREPARE to RUN.
        flight.Sim().GetRun().RunSimulationOneStep(state);
    }
    EXPECT_EQ(WZSIMSTATE_RUN, state);
    EXPECT_EQ(6, race->checkPointLeft);
}

}  // namespace
