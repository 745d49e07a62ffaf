// The interception mission on the traffic tests' flight (TEST_FIELD, the player airborne in
// a TEST_JET, the wingmen's "RW" start positions, attacker types), its target at the origin.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "airshow/tests/extensionflight_support.h"
#include "airshow/tests/missionextension_support.h"
#include "airshow/wzsimextension_interceptmission.h"
#include "sim/tests/missiontraffic_support.h"

namespace {

// Passing 0 for numWingman lets a test look at the attackers without wingmen being asked for. The
// remaining fields keep their constructor values.
WzInterceptMissionInfo InterceptSetUp(int numAttacker, int numWingman)
{
    WzInterceptMissionInfo info;
    info.attackerInfo = EveryDrawAnAttacker(numAttacker);
    info.numWingman = numWingman;
    return info;
}

class InterceptFlight : public TrafficFlight {
protected:
    // The target is looked up after the base SetUp has built the flight. If it is null the ASSERT
    // fails and GoogleTest does not run the test body.
    void SetUp() override
    {
        TrafficFlight::SetUp();
        target = Target();
        ASSERT_NE(nullptr, target);
    }
    WzGround *target = nullptr;
};

TEST_F(InterceptFlight, MadeByItsGeneratorWithTheDefaultSetUp)
{
    const std::shared_ptr<WzSimExtensionBase> made = WzSimExtension_InterceptMission::Generator()();
    ASSERT_NE(nullptr, made);
    EXPECT_STREQ("INTERCEPT", made->GetIdent());
    EXPECT_STREQ("INTERCEPT", WzSimExtension_InterceptMission::Ident());
    // The cast is unchecked and relies on the generator having made this very type; the base
    // pointer is all that the generator returns.
    const auto &mission = static_cast<const WzSimExtension_InterceptMission &>(*made);
    EXPECT_EQ(900.0, mission.GetTimeRemain());
    EXPECT_EQ(MissionLineTexts(WzSimExtension_InterceptMission(WzInterceptMissionInfo()).Serialize(Sim())), MissionLineTexts(made->Serialize(Sim())));

    // Two different numbers, 5 and 2, so that a mix-up of attackers and wingmen would show.
    const WzSimExtension_InterceptMission copied(InterceptSetUp(5, 2));
    EXPECT_EQ(5, copied.GetMissionInfo().attackerInfo.maxNumAttacker);
    EXPECT_EQ(2, copied.GetMissionInfo().numWingman);
}

TEST_F(InterceptFlight, StartReseedsDisarmsEveryGroundObjectAndRestartsTheClock)
{
    WzGround *own = PlaceArmedGround(flight, KxVec3(200.0, 0.0, 0.0), 0);
    WzGround *enemy = PlaceArmedGround(flight, KxVec3(-200.0, 0.0, 0.0), 3);
    ASSERT_NE(nullptr, own);
    ASSERT_NE(nullptr, enemy);
    // Without this guard the later check would also pass for an object that never had weapons.
    ASSERT_FALSE(IsDisarmed(*own));
    WzSimExtension_InterceptMission mission(InterceptSetUp(3, 0));
    // Brings the clock from 900 down to 800, so the 900.0 after the start can only come from a
    // restart.
    mission.OnInterval(Sim(), 100.0);
    ASSERT_EQ(800.0, mission.GetTimeRemain());
    {
        // Kept in its own block so that the seed applies to this start alone, with the generator
        // checked before later steps can draw from it.
        MissionSeedVariable seed(4711);
        mission.StartSimulation(Sim());
        EXPECT_TRUE(MissionGeneratorJustSeeded(4711));
    }
    EXPECT_TRUE(IsDisarmed(*own)) << "the field's own side too";
    EXPECT_TRUE(IsDisarmed(*enemy));
    EXPECT_EQ(900.0, mission.GetTimeRemain()) << "a second flight has the whole time again";
}

// One attacker is wanted at first, a second from exactly 120 s and a third from 240 s, never more
// than the set-up allows. At 800 s a limit of 3 gives three and a limit of 1 gives one. At exactly
// 900 s the mission is over and none come.
TEST_F(InterceptFlight, AttackersWantedByMissionTime)
{
    const struct {
        const char *what;
        int numAttacker;
        double elapsed;  // s, flown in one interval
        int attackers;
    } cases[] = {
        {"the first minutes: one", 3, 60.0, 1},           {"exactly 120 s: two", 3, 120.0, 2}, {"the third from 240 s", 3, 240.0, 3},
        {"no more than the set-up's three", 3, 800.0, 3}, {"one at most", 1, 800.0, 1},        {"the time exactly up: none", 3, 900.0, 0},
        {"after the time: none", 3, 1000.0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the attackers left by the row before, so the count belongs to this row's mission.
        KillEnemies();
        // A fresh mission per row makes elapsed the whole mission time, and no wingmen are
        // requested.
        WzSimExtension_InterceptMission mission(InterceptSetUp(c.numAttacker, 0));
        mission.OnInterval(Sim(), c.elapsed);
        EXPECT_EQ(c.attackers, CountMissionAirplanes(Sim(), 3));
    }
    for (const WzAirplane *air = Sim().FindNextAirplane(nullptr); air != nullptr; air = Sim().FindNextAirplane(air)) {
        if (air->IsAlive() == KXTRUE && air->GetIff() == 3) {
            const KxVec3 away = air->GetPosition() - target->GetPosition();
            EXPECT_NEAR(20000.0, std::hypot(away.x, away.z), 1.0);
            EXPECT_NEAR(300.0, air->Prop().GetVelocity(), 1e-6);
        }
    }
}

TEST_F(InterceptFlight, WingmenFromTenSecondsOnAlsoAfterTheTime)
{
    WzSimExtension_InterceptMission mission(InterceptSetUp(1, 2));
    // The limit itself does not count: at 10.0 s there are no wingmen, and the next 0.05 s brings
    // both in a single interval.
    mission.OnInterval(Sim(), 10.0);
    EXPECT_EQ(0, CountMissionAirplanes(Sim(), 0)) << "10 s are not past";
    mission.OnInterval(Sim(), 0.05);
    EXPECT_EQ(2, CountMissionAirplanes(Sim(), 0));

    WzAirplane *lost = nullptr;
    for (WzAirplane *air = Sim().FindNextAirplane(nullptr); air != nullptr && lost == nullptr; air = Sim().FindNextAirplane(air)) {
        // The side alone is not enough to pick a wingman; the flag restricts the search to
        // airplanes that the mission itself made.
        if (air->GetIff() == 0 && (air->airFlag & WzAirplane::AIRFLAG_GENERATED_BY_MISSION) != 0) {
            lost = air;
        }
    }
    ASSERT_NE(nullptr, lost);
    // The cause of death does not matter to this test, so a plain zero is cast to the type. The
    // airplane just has to stop counting as a flying wingman.
    lost->Prop().Crash((WZDIEDOF)0);
    // The attacker from the earlier intervals has to go, or the zero expected on side 3 after the
    // time would not hold.
    KillEnemies();
    mission.OnInterval(Sim(), 1000.0);
    // Checks that no time is left without fixing whether the clock stops at zero or runs below it.
    EXPECT_EQ(0, mission.GetTimeRemain() > 0.0 ? 1 : 0);
    EXPECT_EQ(0, CountMissionAirplanes(Sim(), 3)) << "no attacker after the time";
    // One wingman survived and one replacement joined, which makes two again, even though the
    // mission time has run out.
    EXPECT_EQ(2, CountMissionAirplanes(Sim(), 0)) << "the lost wingman replaced";
}

// Unlike the ground-to-air mission, which sends nobody while paused, this one still brings in the
// attacker wanted at mission time 0. Wingmen depend on the clock, which stands still, so the 30 s
// passed in do not reach their 10 s limit.
TEST_F(InterceptFlight, APausedIntervalKeepsTheClockButTopsUpTheAttackers)
{
    WzSimExtension_InterceptMission mission(InterceptSetUp(3, 1));
    TogglePause();
    // TogglePause flips whatever state it finds, so the test makes sure that the result really is
    // a paused simulation.
    ASSERT_EQ(KXTRUE, Sim().Paused());
    mission.OnInterval(Sim(), 30.0);
    EXPECT_EQ(900.0, mission.GetTimeRemain());
    EXPECT_EQ(1, CountMissionAirplanes(Sim(), 3));
    EXPECT_EQ(0, CountMissionAirplanes(Sim(), 0)) << "no mission time has passed for the wingmen";
}

TEST_F(InterceptFlight, BannerFromTheTimeLeft)
{
    WzSimExtension_InterceptMission mission;
    EXPECT_EQ(0, DrawnPictures(mission, Sim(), 1, 320, 240).GetN()) << "not in a sub window";
    // The width tells which text was drawn: 19 characters at 12 pixels make 228, against 27
    // characters and 324 for the closing text.
    EXPECT_EQ(12 * 19, DrawnPictures(mission, Sim(), 0, 800, 600)[0].bmp.GetWidth()) << "TIME REMAIN : 900.0";
    KillEnemies();
    // Uses up exactly the whole time. Zero seconds left already counts as over, for the banner as
    // well as for the attackers.
    mission.OnInterval(Sim(), 900.0);
    EXPECT_EQ(0, CountMissionAirplanes(Sim(), 3));
    EXPECT_EQ(12 * 27, DrawnPictures(mission, Sim(), 0, 800, 600)[0].bmp.GetWidth()) << "TIME IS UP. RETURN TO BASE.";
}

TEST_F(InterceptFlight, LinesCarryTheSetUpAndReadBack)
{
    WzInterceptMissionInfo info = InterceptSetUp(6, 3);
    info.attackerInfo.ww2 = KXTRUE;
    info.attackerInfo.jet = KXFALSE;
    info.attackerInfo.allowStealth = KXFALSE;
    WzSimExtension_InterceptMission saved(info);
    const KxArray<KxString> lines = saved.Serialize(Sim());
    // The full list fixes the order, the keywords and the line ends: the first line has no line
    // break, the others do. The changed fields appear as STEALTH FALSE, JET FALSE and WW2 TRUE.
    const std::vector<std::string> expected = {
        "EXTENSIO  INTERCEPT ",
        "EXTENSIO  INTERCEPT AIRCOVER FALSE\n",
        "EXTENSIO  INTERCEPT STEALTH FALSE\n",
        "EXTENSIO  INTERCEPT BOMB TRUE\n",
        "EXTENSIO  INTERCEPT HEAVYBOMBER FALSE\n",
        "EXTENSIO  INTERCEPT NUMWINGMAN 3\n",
        "EXTENSIO  INTERCEPT NUMATTACKER 6\n",
        "EXTENSIO  INTERCEPT JET FALSE\n",
        "EXTENSIO  INTERCEPT WW2 TRUE\n",
        "EXTENSIO  INTERCEPT AGM FALSE\n",
    };
    EXPECT_EQ(expected, MissionLineTexts(lines));

    // Reading starts from a default mission, so the values that were changed above have to come
    // from the lines.
    const std::shared_ptr<WzSimExtensionBase> read = WzSimExtension_InterceptMission::Generate();
    EXPECT_EQ(KXOK, MissionReadLines(*read, Sim(), lines));
    EXPECT_EQ(expected, MissionLineTexts(read->Serialize(Sim())));
    // None of the expected lines holds a time, so a mission that is read back begins with the full
    // 900 s.
    EXPECT_EQ(900.0, static_cast<WzSimExtension_InterceptMission &>(*read).GetTimeRemain()) << "the time left is not saved";
}

TEST_F(InterceptFlight, EveryLineIsAccepted)
{
    // Taken from an untouched mission as the yardstick for the rows below.
    const std::vector<std::string> defaults = MissionLineTexts(WzSimExtension_InterceptMission().Serialize(Sim()));
    // An unknown word, a missing value and a surplus word all give KXOK but change nothing.
    // Callers therefore cannot tell from the result whether a line took effect.
    for (const char *line :
         {"EXTENSIO  INTERCEPT ", "EXTENSIO INTERCEPT NOSUCHWORD 12", "EXTENSIO INTERCEPT NUMATTACKER", "EXTENSIO INTERCEPT JET TRUE EXTRA"}) {
        SCOPED_TRACE(line);
        // Made anew for each line, so a change caused by one line could not be hidden or carried
        // on by another.
        WzSimExtension_InterceptMission mission;
        EXPECT_EQ(KXOK, mission.ProcessCommand(Sim(), ExtensionLineWords(line)));
        EXPECT_EQ(defaults, MissionLineTexts(mission.Serialize(Sim()))) << "the default set-up kept";
    }
}

}  // namespace
