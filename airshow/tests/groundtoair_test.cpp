// The ground-to-air defence mission on the traffic tests' flight: the user mans a TEST_TANK
// of side 0 at (300, 0, 0) that may drive, fire its gun and its missiles; the attackers'
// target, a primary target of side 0, stands at the origin.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "airshow/tests/extensionflight_support.h"
#include "airshow/tests/missionextension_support.h"
#include "airshow/wzsimextension_groundtoair.h"
#include "platform/wzsubwindowmanager.h"
#include "sim/tests/missiontraffic_support.h"
#include "sim/wzflightviews.h"
#include "sim/wzflightusercontrol.h"

namespace {

// numAttacker comes back as attackerInfo.maxNumAttacker, which the generator test reads as 7 after
// passing 7. Fields not set here keep the values the info's constructor gives them.
WzGroundToAirDefenseMissionInfo GroundToAirSetUp(int numAttacker, KXBOOL infiniteGun)
{
    WzGroundToAirDefenseMissionInfo info;
    info.attackerInfo = EveryDrawAnAttacker(numAttacker);
    info.infiniteGun = infiniteGun;
    return info;
}

class GroundToAirFlight : public TrafficFlight {
protected:
    // The base SetUp must run first, since Target() and flight come from it. A failed ASSERT here
    // leaves SetUp, and GoogleTest then skips the test body but still runs TearDown.
    void SetUp() override
    {
        TrafficFlight::SetUp();
        ASSERT_NE(nullptr, Target());
        user = PlaceArmedGround(flight, KxVec3(300.0, 0.0, 0.0), 0);
        ASSERT_NE(nullptr, user);
        // These words let the object drive, fire its gun and launch its missiles. The weapon
        // checks after StartSimulation depend on it, because they expect the gun first and
        // WZWEAPON_AIM9 after one cycling step.
        ASSERT_EQ(KXOK, user->SendCommand("USERCTRL drive gun sam"));
        // The airplane is cleared before the ground object is made the player's, so the user mans
        // the tank and no airplane.
        Sim().SetPlayerAirplane(nullptr, KXFALSE);
        Sim().SetPlayerGround(user, KXFALSE);
    }
    void TearDown() override
    {
        // The window is closed by its number, without reference to a simulation, so it is shut
        // here before the base fixture goes down and does not stay open for the next test.
        WzCloseSubWindow(WzSimExtension_GroundToAir::lockedTargetSubWindow);
        TrafficFlight::TearDown();
    }
    // A plain pointer to the object placed in the flight, which the fixture does not delete.
    // GoogleTest builds a new fixture for each test, so it starts as null every time.
    WzGround *user = nullptr;
};

TEST_F(GroundToAirFlight, MadeByItsGeneratorWithTheDefaultSetUp)
{
    // The first pair of parentheses fetches the generator, the second calls it to make the
    // mission.
    const std::shared_ptr<WzSimExtensionBase> made = WzSimExtension_GroundToAir::Generator()();
    ASSERT_NE(nullptr, made);
    EXPECT_STREQ("GROUNDTOAIR", made->GetIdent());
    EXPECT_STREQ("GROUNDTOAIR", WzSimExtension_GroundToAir::Ident());
    EXPECT_EQ(900.0, static_cast<const WzSimExtension_GroundToAir &>(*made).GetTimeRemain());
    // Comparing the serialized lines covers the saved set-up in one check, without naming its
    // fields one by one.
    EXPECT_EQ(MissionLineTexts(WzSimExtension_GroundToAir(WzGroundToAirDefenseMissionInfo()).Serialize(Sim())), MissionLineTexts(made->Serialize(Sim())));
    EXPECT_EQ(7, WzSimExtension_GroundToAir(GroundToAirSetUp(7, KXFALSE)).GetMissionInfo().attackerInfo.maxNumAttacker);
}

TEST_F(GroundToAirFlight, StartWidensTheDeadZones)
{
    const struct {
        double elevator, aileron, rudder;
        double elevatorAfter, aileronAfter;
    } cases[] = {
        {0.01, 0.05, 0.01, 0.03, 0.05},
        {0.0, 0.0, 0.0, 0.03, 0.03},
        {0.2, 0.03, 0.02, 0.2, 0.03},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.elevator);
        // This is a reference into the simulation's own user control, so the checks below see what
        // StartSimulation wrote. All three values are set again per row because the previous row's
        // start may have changed them.
        WzControlAssignment &ctl = Sim().GetUserControl().GetControlAssignment();
        ctl.deadZoneElevator = c.elevator;
        ctl.deadZoneAileron = c.aileron;
        ctl.deadZoneRudder = c.rudder;
        WzSimExtension_GroundToAir mission;
        mission.StartSimulation(Sim());
        EXPECT_EQ(c.elevatorAfter, ctl.deadZoneElevator);
        EXPECT_EQ(c.aileronAfter, ctl.deadZoneAileron);
        EXPECT_EQ(c.rudder, ctl.deadZoneRudder) << "the rudder's is not touched";
    }
}

TEST_F(GroundToAirFlight, StartDisarmsEveryOtherGroundObjectSelectsAWeaponAndOpensTheTargetView)
{
    WzGround *friendly = PlaceArmedGround(flight, KxVec3(-200.0, 0.0, 0.0), 0);
    WzGround *enemy = PlaceArmedGround(flight, KxVec3(-300.0, 0.0, 0.0), 3);
    ASSERT_TRUE(friendly != nullptr && enemy != nullptr);
    // The automatic choice is tested from the state with no weapon chosen; otherwise the gun found
    // later could have been selected before the start.
    ASSERT_EQ(WZWEAPON_NULL, user->Prop().GetWeaponOfChoice());
    WzSimExtension_GroundToAir mission;
    // Uses up 50 s, leaving 850, so that the 900.0 expected after the start shows the clock being
    // reset and not merely untouched.
    mission.OnInterval(Sim(), 50.0);
    {
        // The seed variable lives for this block alone. The generator is checked directly after
        // the start, before later steps can draw from it.
        MissionSeedVariable seed(31337);
        mission.StartSimulation(Sim());
        EXPECT_TRUE(MissionGeneratorJustSeeded(31337));
    }
    EXPECT_FALSE(IsDisarmed(*user)) << "the user's object keeps its weapons";
    EXPECT_TRUE(IsDisarmed(*friendly)) << "friend or foe";
    EXPECT_TRUE(IsDisarmed(*enemy));
    EXPECT_EQ(WZWEAPON_GUN, user->Prop().GetWeaponOfChoice()) << "driving, then the gun";
    EXPECT_EQ(1, WzIsSubWindowOpen(1));
    EXPECT_EQ(WzFlightViews::WZLOCKEDTARGETVIEW, Sim().GetViews().GetSubWindowViewMode(1));
    EXPECT_EQ(900.0, mission.GetTimeRemain());

    // One step by the user moves from the gun to WZWEAPON_AIM9. The second start must then leave
    // that choice alone, so the automatic selection must not override a weapon already in hand.
    ASSERT_EQ(KXTRUE, user->Prop().CycleWeaponOfChoiceByUser());
    ASSERT_EQ(WZWEAPON_AIM9, user->Prop().GetWeaponOfChoice());
    mission.StartSimulation(Sim());
    EXPECT_EQ(WZWEAPON_AIM9, user->Prop().GetWeaponOfChoice()) << "a chosen weapon is kept";
}

TEST_F(GroundToAirFlight, TheInfiniteGunIsRefilledAtEveryUnpausedInterval)
{
    const struct {
        const char *what;
        KXBOOL infiniteGun;
        bool paused;
        double dt;
        int bullets;
    } cases[] = {
        {"infinite", KXTRUE, false, 1.0, 9999},
        {"infinite, also after the time", KXTRUE, false, 1000.0, 9999},
        {"infinite but paused", KXTRUE, true, 1.0, 12},
        {"not infinite", KXFALSE, false, 1.0, 12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Reset per row, since a refilled row leaves 9999 behind. A result of 12 therefore means
        // that this row's interval added nothing.
        user->Prop().SetNumAaaBullet(12);
        // The pause state carries over from row to row, so it is toggled only when it differs from
        // what the row wants. Here that happens at the third row and again at the fourth.
        if ((Sim().Paused() == KXTRUE) != c.paused) {
            TogglePause();
        }
        WzSimExtension_GroundToAir mission(GroundToAirSetUp(3, c.infiniteGun));
        // The 1000 s row runs past the 900 s mission and still expects 9999, so the refill must
        // not depend on time being left.
        mission.OnInterval(Sim(), c.dt);
        EXPECT_EQ(c.bullets, user->Prop().GetNumAaaBullet());
    }
}

TEST_F(GroundToAirFlight, AttackersWantedByMissionTimeNoneWhilePaused)
{
    const struct {
        const char *what;
        int numAttacker;
        double elapsed;  // s, flown in one interval
        bool paused;
        int attackers;
    } cases[] = {
        {"the first two minutes: one", 3, 100.0, false, 1}, {"from 240 s: three", 5, 240.0, false, 3}, {"capped by the set-up", 2, 800.0, false, 2},
        {"the time exactly up: none", 3, 900.0, false, 0},  {"paused: none", 3, 100.0, true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Attackers of the previous row would otherwise add to this row's count.
        KillEnemies();
        if ((Sim().Paused() == KXTRUE) != c.paused) {
            TogglePause();
        }
        // A new mission per row starts with 900 s, so elapsed is also the mission time reached. At
        // 240 s three are wanted and the limit of 5 does not matter; at 800 s the limit of 2
        // decides.
        WzSimExtension_GroundToAir mission(GroundToAirSetUp(c.numAttacker, KXFALSE));
        mission.OnInterval(Sim(), c.elapsed);
        EXPECT_EQ(c.attackers, CountMissionAirplanes(Sim(), 3));
        // A paused interval must not use up time: 100 s paused leaves 900.0, while 100 s flown
        // leaves 800.0.
        EXPECT_EQ(c.paused ? 900.0 : 900.0 - c.elapsed, mission.GetTimeRemain());
    }
    for (const WzAirplane *air = Sim().FindNextAirplane(nullptr); air != nullptr; air = Sim().FindNextAirplane(air)) {
        if (air->IsAlive() == KXTRUE && air->GetIff() == 3) {
            const KxVec3 away = air->GetPosition();
            EXPECT_NEAR(5500.0, std::hypot(away.x, away.z), 1.0) << "from the target at the origin";
            EXPECT_NEAR(90.0, air->Prop().GetVelocity(), 1e-6);
        }
    }
}

TEST_F(GroundToAirFlight, LinesCarryTheSetUpAndReadBack)
{
    WzGroundToAirDefenseMissionInfo info = GroundToAirSetUp(6, KXFALSE);
    info.numInterceptor = 2;
    ASSERT_EQ(KXOK, info.interceptor.Set("MIG-21"));
    info.attackerInfo.ww2 = KXTRUE;
    WzSimExtension_GroundToAir saved(info);
    const KxArray<KxString> lines = saved.Serialize(Sim());
    ASSERT_EQ(11, lines.GetN());
    EXPECT_STREQ("EXTENSIO  GROUNDTOAIR ", lines[0].Txt());
    for (long i = 1; i < lines.GetN(); ++i) {
        EXPECT_EQ(0, strncmp(lines[i].Txt(), "EXTENSIO  GROUNDTOAIR ", 22)) << lines[i].Txt();
    }
    // The saved keyword is spelt INTERCEPTER although the field is interceptor. The literal also
    // pins the quotes around the name and the closing line break.
    EXPECT_STREQ("EXTENSIO  GROUNDTOAIR INTERCEPTER \"MIG-21\"\n", lines[2].Txt());
    EXPECT_STREQ("EXTENSIO  GROUNDTOAIR INFINITEGUN FALSE\n", lines[3].Txt());

    // The reader begins with the default set-up, so equal lines at the end mean that the changed
    // values travelled through the text.
    const std::shared_ptr<WzSimExtensionBase> read = WzSimExtension_GroundToAir::Generate();
    EXPECT_EQ(KXOK, MissionReadLines(*read, Sim(), lines));
    EXPECT_EQ(MissionLineTexts(lines), MissionLineTexts(read->Serialize(Sim())));
}

// A line with no keyword is accepted, with one or two spaces. An unknown keyword, one in lower
// case or one without its value gives KXERR. The interception mission differs here: it answers
// KXOK to unknown words too.
TEST_F(GroundToAirFlight, ALineTheSetUpDoesNotKnowIsRefused)
{
    const std::vector<std::string> defaults = MissionLineTexts(WzSimExtension_GroundToAir().Serialize(Sim()));
    const struct {
        const char *line;
        KXRESULT result;
    } cases[] = {
        {"EXTENSIO  GROUNDTOAIR ", KXOK},
        {"EXTENSIO GROUNDTOAIR", KXOK},
        {"EXTENSIO  GROUNDTOAIR NOSUCHWORD 3", KXERR},
        {"EXTENSIO  GROUNDTOAIR numattacker 3", KXERR},
        {"EXTENSIO  GROUNDTOAIR NUMATTACKER", KXERR},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        WzSimExtension_GroundToAir mission;
        EXPECT_EQ(c.result, mission.ProcessCommand(Sim(), ExtensionLineWords(c.line)));
        EXPECT_EQ(defaults, MissionLineTexts(mission.Serialize(Sim()))) << "the set-up unchanged";
    }
}

TEST_F(GroundToAirFlight, BannerInTheMainWindowOnly)
{
    WzSimExtension_GroundToAir mission;
    // 1000 s is more than the 900 s available, so the banner has changed to its closing text.
    mission.OnInterval(Sim(), 1000.0);
    EXPECT_EQ(0, DrawnPictures(mission, Sim(), 2, 320, 240).GetN()) << "not over the locked target";
    // The width stands in for the text: 27 characters at 12 pixels each make 324.
    EXPECT_EQ(12 * 27, DrawnPictures(mission, Sim(), 0, 800, 600)[0].bmp.GetWidth()) << "TIME IS UP. RETURN TO BASE.";
}

}  // namespace
