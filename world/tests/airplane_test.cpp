/*
 * Checks the airplane's behaviour around its property: the commands it keeps, its queue of
 * computer pilots, the sharing of controls, target lock-on, bouncing, crashing and copying. Most
 * tests load the fixture jet through LoadJet, set the few values that matter and compare the
 * result, often over a table of cases with a fresh airplane for each row. TestPilot counts
 * deletions to show who owns a pilot, and FakeLookup stands for the simulation where targets must
 * be found.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/tests/fakelookup.h"
#include "app/wzflightcontrol.h"
#include "base/tests/kxrecordingoutput.h"
#include "vehicle/tests/flightfixture_support.h"
#include "weapon/wzexplosionholder.h"
#include "weapon/wzweapontype.h"
#include "world/wzairplane.h"
#include "world/wzautopilot.h"

namespace {

// A computer pilot that tells when it is deleted and which controls it leaves the user.
class TestPilot : public WzAutopilot {
public:
    // The counter is written by the destructor, so it must outlive the pilot. The tests declare it
    // before the airplane, since locals are destroyed in reverse order.
    TestPilot(int *deletedCount, unsigned int mask = 0) : deleted(deletedCount), mask(mask) {}
    ~TestPilot() override { ++*deleted; }
    int Type(void) const override { return 99; }
    unsigned int OverridedControl(void) const override { return mask; }
    // Neither step touches the airplane, so a control that changes in a test was not changed by
    // the pilot.
    KXRESULT MakeDecision(WzAirplane &, WzSimulationLookup &, const double &) override { return KXOK; }
    KXRESULT ApplyControl(WzAirplane &, WzSimulationLookup &, const double &) override { return KXOK; }

    int *deleted;
    unsigned int mask;
};

std::vector<std::string> Lines(const WzAirplane &air)
{
    std::vector<std::string> lines;
    for (const KxString &line : air.GetCommand()) {
        lines.push_back(line.Txt());
    }
    return lines;
}

// The fixture jet flying level along +z at that height, with its messages kept off the output.
void LoadJet(WzAirplane &air, double height = 1000.0)
{
    WzAirplaneProperty type;
    // A failed ASSERT in a helper returns from the helper only; the test that called it goes on
    // with an airplane that has no type set.
    ASSERT_EQ(KXOK, LoadFixtureAirplane(type, "jetfighter.dat"));
    air.SetProperty(type, L".");
    FlyLevel(air.Prop(), height, 150.0);
}

TEST(AirplaneCommand, WeaponConfigurationLines)
{
    struct Case {
        const char *what;
        std::vector<int> config;
        std::vector<std::string> expected;
    };
    // The integers are read in pairs of kind and value. For smoke the value is a colour, red in
    // the high byte: 0xff8001 becomes 255 128 1. Kind 8 colours all generators and 32 + n colours
    // generator n, so 33 gives SMOKECOL 1 and 39 gives SMOKECOL 7.
    const Case cases[] = {
        {"no smoke: no smoke oil", {WZWEAPON_AIM9, 2, WZWEAPON_GUN, 500}, {"UNLOADWP", "LOADWEPN AIM9 2", "LOADWEPN GUN 500"}},
        {"two smoke entries: one smoke oil before the first",
         {WZWEAPON_AIM9, 2, 8, 0xff8001, 33, 0x0000ff},
         {"UNLOADWP", "LOADWEPN AIM9 2", "SMOKEOIL 100.0kg", "SMOKECOL ALL 255 128 1", "SMOKECOL 1 0 0 255"}},
        {"generators 0 and 7", {32, 0x102030, 39, 0xffffff}, {"UNLOADWP", "SMOKEOIL 100.0kg", "SMOKECOL 0 16 32 48", "SMOKECOL 7 255 255 255"}},
        {"odd count: the last integer ignored", {WZWEAPON_AIM9, 2, 8}, {"UNLOADWP", "LOADWEPN AIM9 2"}},
        {"one integer only", {8}, {"UNLOADWP"}},
        {"empty", {}, {"UNLOADWP"}},
    };
    for (const Case &c : cases) {
        KxRecordingOutput quiet;
        WzAirplane air;
        // No type is loaded here; the lines kept are compared, not what they do to the airplane.
        // For the empty row the count is 0 and data() may be null.
        air.AutoSendCommand((int)c.config.size(), c.config.data());
        EXPECT_EQ(c.expected, Lines(air)) << c.what;
    }
}

TEST(AirplaneCommand, FuelFormEndsWithInitialFuel)
{
    KxRecordingOutput quiet;
    WzAirplane air;
    const int config[] = {WZWEAPON_AIM9, 2};
    // The third argument is a percentage and becomes a line of its own after the weapon lines.
    EXPECT_EQ(KXOK, air.AutoSendCommand(2, config, 75));
    const std::vector<std::string> expected = {"UNLOADWP", "LOADWEPN AIM9 2", "INITFUEL 75%"};
    EXPECT_EQ(expected, Lines(air));
}

TEST(AirplaneCommand, RejectedLineIsKeptAndRecalled)
{
    WzAirplane air;
    LoadJet(air);
    KxRecordingOutput quiet;
    // An unknown keyword is still stored, ahead of the fuel line, so the later recall meets it
    // again and is expected to return KXOK all the same.
    air.SendCommand("NOSUCHKEYWORD 1");
    EXPECT_EQ(KXOK, air.SendCommand("INITFUEL 10%"));
    ASSERT_EQ(2, (int)air.GetCommand().GetN());
    EXPECT_STREQ("NOSUCHKEYWORD 1", air.GetCommand()[0].Txt());

    // Recalling sends the kept lines again: the fuel comes back to 10% after a refill.
    const double tenPercent = air.Prop().GetFuelLeft();
    air.Prop().LoadFuel();
    // Makes sure the refill changed something; otherwise the comparison after the recall would
    // hold even if nothing had been sent.
    ASSERT_GT(air.Prop().GetFuelLeft(), tenPercent);
    EXPECT_EQ(KXOK, air.RecallCommand());
    EXPECT_DOUBLE_EQ(tenPercent, air.Prop().GetFuelLeft());
}

TEST(AirplanePilot, QueueMovesOnAndKeepsTheLast)
{
    // The inner block ends the airplane's life before the last check, which needs the counter
    // after the destructor has run.
    int deleted = 0;
    {
        WzAirplane air;
        EXPECT_EQ(KXFALSE, air.AddAutoPilot(nullptr));
        EXPECT_EQ(nullptr, air.GetAutopilot());
        EXPECT_EQ(KXFALSE, air.NextAutoPilotAvailable());
        EXPECT_EQ(KXFALSE, air.MoveOnToNextAutoPilot());

        TestPilot *first = new TestPilot(&deleted), *second = new TestPilot(&deleted);
        ASSERT_EQ(KXTRUE, air.AddAutoPilot(first));
        ASSERT_EQ(KXTRUE, air.AddAutoPilot(second));
        EXPECT_EQ(first, air.GetAutopilot());
        EXPECT_EQ(KXTRUE, air.NextAutoPilotAvailable());
        EXPECT_EQ(KXTRUE, air.MoveOnToNextAutoPilot());
        EXPECT_EQ(second, air.GetAutopilot());
        EXPECT_EQ(KXFALSE, air.NextAutoPilotAvailable());
        // With no pilot after the current one the call reports KXFALSE and changes nothing: the
        // index stays 1 and the second pilot keeps flying.
        EXPECT_EQ(KXFALSE, air.MoveOnToNextAutoPilot());
        EXPECT_EQ(1, air.GetCurrentAutopilotIndex());
        EXPECT_EQ(2, air.GetNumAutopilot());  // the finished pilot stays queued
        EXPECT_EQ(0, deleted);
    }
    EXPECT_EQ(2, deleted);  // the airplane owns its pilots
}

TEST(AirplanePilot, SetAutopilotNullTurnsControllersOffClearDoesNot)
{
    int deleted = 0;
    WzAirplane air;
    LoadJet(air);

    air.AddAutoPilot(new TestPilot(&deleted));
    air.AddAutoPilot(new TestPilot(&deleted));
    // Moves the index to 1, so that finding 0 after SetAutopilot shows a reset and not the
    // starting value.
    air.MoveOnToNextAutoPilot();
    air.Prop().SpeedController(200.0);
    air.Prop().BankController(0.3, 1.0);
    EXPECT_EQ(KXOK, air.SetAutopilot(nullptr));
    EXPECT_EQ(2, deleted);
    EXPECT_EQ(0, air.GetNumAutopilot());
    EXPECT_EQ(0, air.GetCurrentAutopilotIndex());
    EXPECT_EQ(KXFALSE, air.Prop().GetSpeedControllerOn());
    EXPECT_EQ(KXFALSE, air.Prop().GetBankControllerOn());

    air.AddAutoPilot(new TestPilot(&deleted));
    // Turned on again because SetAutopilot(nullptr) switched it off. ClearAutopilot deletes the
    // pilot, which brings the count to 3, but must leave this controller running.
    air.Prop().SpeedController(200.0);
    air.ClearAutopilot();
    EXPECT_EQ(3, deleted);
    EXPECT_EQ(0, air.GetNumAutopilot());
    EXPECT_EQ(KXTRUE, air.Prop().GetSpeedControllerOn());

    // A pilot given to SetAutopilot becomes the whole queue.
    air.AddAutoPilot(new TestPilot(&deleted));
    TestPilot *only = new TestPilot(&deleted);
    // The queued pilot is deleted, making 4, and the new one stands alone. The speed controller is
    // still on from before, so only a null pilot turns controllers off.
    air.SetAutopilot(only);
    EXPECT_EQ(4, deleted);
    EXPECT_EQ(1, air.GetNumAutopilot());
    EXPECT_EQ(only, air.GetAutopilot());
    EXPECT_EQ(KXTRUE, air.Prop().GetSpeedControllerOn());
}

TEST(AirplaneControl, FeedbackByMode)
{
    struct Case {
        const char *what;
        KXBOOL playing;
        WZUSERCONTROL mode;
        bool withPilot;
        double expectPropElevator;  // the property's elevator afterwards
        double expectCtlElevator;   // the control's elevator afterwards
    };
    // The property starts at elevator 0.2, the control asks for -0.5 at full sensitivity.
    const Case cases[] = {
        {"replaying: feedback only", KXTRUE, WZUSERCONTROL_FULL, false, 0.2, 0.2},
        {"no user input: feedback only", KXFALSE, WZUSERCONTROL_NONE, false, 0.2, 0.2},
        {"view only: feedback only", KXFALSE, WZUSERCONTROL_VIEWONLY, false, 0.2, 0.2},
        {"a pilot keeps the stick: the control shows the pilot's", KXFALSE, WZUSERCONTROL_FULL, true, 0.2, 0.2},
        {"the user flies", KXFALSE, WZUSERCONTROL_FULL, false, -0.5, -0.5},
    };
    for (const Case &c : cases) {
        int deleted = 0;
        WzAirplane air;
        LoadJet(air);
        air.Prop().SetElevator(0.2);
        air.isPlayingRecord = c.playing;
        if (c.withPilot) {
            // Mask 0 leaves the user no control, so the elevator asked for must not reach the
            // property.
            air.AddAutoPilot(new TestPilot(&deleted, 0));
        }
        WzFlightControl ctl;
        ctl.sensitivity = 1.0;
        ctl.ctlElevator = -0.5;
        air.ApplyControlAndGetFeedback(ctl, c.mode, KXTRUE);
        EXPECT_NEAR(c.expectPropElevator, air.Prop().GetElevator(), 1e-9) << c.what;
        EXPECT_NEAR(c.expectCtlElevator, ctl.ctlElevator, 1e-9) << c.what;
    }
}

// A shooter at (0, shooterY, 0) looking along +z with two AIM9 and a target of another side
// ahead; the target key it chose.
struct LockOnCase {
    const char *what;
    double shooterY, targetY, targetZ, radarAltLimit, rcs;
    WZIFF targetIff;
    bool expectFound;
};

TEST(AirplaneLockOn, LookDownAndCone)
{
    // Horizontal distance, about 1487 m, that puts a target 200 m lower at exactly 1500 m in a
    // straight line.
    const double below200At1500 = sqrt(1500.0 * 1500.0 - 200.0 * 200.0);
    // Look-down applies to a target that is lower and at least 1000 m away: its altitude must then
    // be above the limit, so 300 passes 250 but not 300. The row at 900 m ahead and 200 m below is
    // about 922 m away and escapes the rule. The cone row lies 45 degrees above the nose.
    const LockOnCase cases[] = {
        {"1500 m away, 200 m below, above the limit", 500.0, 300.0, below200At1500, 250.0, 1.0, 1, true},
        {"1500 m away, 200 m below, under the limit", 500.0, 300.0, below200At1500, 350.0, 1.0, 1, false},
        {"at exactly the limit: not above it", 500.0, 300.0, below200At1500, 300.0, 1.0, 1, false},
        {"half the radar return needs 500 m more", 500.0, 300.0, below200At1500, 0.0, 0.5, 1, false},
        {"closer than 1000 m: no look-down limit", 500.0, 300.0, 900.0, 1000.0, 1.0, 1, true},
        {"higher than the shooter: no look-down limit", 300.0, 500.0, below200At1500, 1000.0, 1.0, 1, true},
        {"the same side is never a target", 500.0, 500.0, 1500.0, 0.0, 1.0, 0, false},
        {"behind", 500.0, 500.0, -1500.0, 0.0, 1.0, 1, false},
        {"beyond the AIM9's 5000 m", 500.0, 500.0, 5100.0, 0.0, 1.0, 1, false},
        {"outside the seeker cone", 500.0, 1500.0, 1000.0, 0.0, 1.0, 1, false},
    };
    for (const LockOnCase &c : cases) {
        WzAirplane shooter;
        LoadJet(shooter, c.shooterY);
        shooter.Prop().SetNumWeapon(WZWEAPON_AIM9, 2);
        // LockOn leaves the air target key alone without such a missile, so the rows that expect
        // no target would prove nothing.
        ASSERT_EQ(KXTRUE, shooter.Prop().GuidedAAMIsLoaded());
        FakeLookup sim;
        WzExistence *target = sim.AddAirplane(4321, KxVec3(0.0, c.targetY, c.targetZ));
        sim.Of(target).iff = c.targetIff;
        sim.Of(target).radarCrossSection = c.rcs;
        shooter.LockOn(sim, c.radarAltLimit);
        // Finding nothing is expected to leave the null key. The cast gives both branches of the
        // conditional the same type.
        EXPECT_EQ(c.expectFound ? 4321u : (unsigned int)WzExistence::nullSearchKey, shooter.Prop().GetAirTargetKey()) << c.what;
    }
}

TEST(AirplaneLockOn, NearestTheNoseWinsAndMissingMissilesKeepTheKey)
{
    WzAirplane shooter;
    LoadJet(shooter, 500.0);
    shooter.Prop().SetNumWeapon(WZWEAPON_AIM9, 2);
    FakeLookup sim;
    // Both live targets are 1000 m ahead; 200 m to the side is about 11.3 degrees off the nose and
    // 20 m about 1.1, so 1002 wins.
    sim.Of(sim.AddAirplane(1001, KxVec3(200.0, 500.0, 1000.0))).iff = 1;
    sim.Of(sim.AddAirplane(1002, KxVec3(20.0, 500.0, 1000.0))).iff = 1;
    sim.Of(sim.AddAirplane(1003, KxVec3(0.0, 500.0, 1000.0))).alive = KXFALSE;
    shooter.LockOn(sim, 0.0);
    EXPECT_EQ(1002u, shooter.Prop().GetAirTargetKey());

    // Without a guided air-to-air missile the key stays as it was.
    shooter.Prop().SetNumWeapon(WZWEAPON_AIM9, 0);
    // With 1002 gone a new search could not choose it again. The key still being 1002 at the end
    // shows that LockOn did not search while no missile was loaded.
    sim.Of(sim.FindAirplane(1002)).alive = KXFALSE;
    shooter.LockOn(sim, 0.0);
    shooter.Prop().SetNumWeapon(WZWEAPON_AIM9, 2);
    EXPECT_EQ(1002u, shooter.Prop().GetAirTargetKey());
}

TEST(AirplaneLockOn, GroundTargetNearestTheNose)
{
    WzAirplane shooter;
    LoadJet(shooter, 500.0);
    const int config[] = {WZWEAPON_AGM65, 2};
    shooter.AutoSendCommand(2, config);
    ASSERT_EQ(KXTRUE, shooter.Prop().GuidedAGMIsLoaded());
    // With no air-to-air missile aboard, the lock-on under test is the one for ground targets.
    ASSERT_EQ(KXFALSE, shooter.Prop().GuidedAAMIsLoaded());
    FakeLookup sim;
    struct Placed {
        unsigned int key;
        KxVec3 pos;
        WZIFF iff;
        KXBOOL alive, nonGame;
    };
    // The shooter is 500 m up, so 2005 lies about 1.7 degrees off the nose and 2006 about 11. The
    // angle decides, although 2006 is far closer.
    const Placed grounds[] = {
        {2001, KxVec3(0.0, 0.0, 1500.0), 0, KXTRUE, KXFALSE},     // own side
        {2002, KxVec3(0.0, 0.0, 1600.0), 1, KXFALSE, KXFALSE},    // destroyed
        {2003, KxVec3(0.0, 0.0, 1700.0), 1, KXTRUE, KXTRUE},      // out of the game
        {2004, KxVec3(0.0, 0.0, -1500.0), 1, KXTRUE, KXFALSE},    // behind
        {2005, KxVec3(300.0, 0.0, 20000.0), 1, KXTRUE, KXFALSE},  // far, but nearest the nose: no range applies
        {2006, KxVec3(300.0, 0.0, 3000.0), 1, KXTRUE, KXFALSE},
    };
    for (const Placed &g : grounds) {
        WzExistence *obj = sim.AddGround(g.key, g.pos);
        sim.Of(obj).iff = g.iff;
        sim.Of(obj).alive = g.alive;
        sim.Of(obj).nonGameObject = g.nonGame;
    }
    shooter.LockOn(sim, 0.0);
    EXPECT_EQ(2005u, shooter.Prop().GetGroundTargetKey());
}

TEST(AirplaneMotion, BounceOnlyWhenSlow)
{
    struct Case {
        const char *what;
        double speed;
        KxVec3 touched;
        KxVec3 expectedMove;  // per outside radius
    };
    // The move is 0.1 of the radius, horizontally away from the touched point. For (3, -2, 4) the
    // horizontal length is 5 and the direction (0.6, 0.8), which gives -0.06 and -0.08. A point
    // straight above has no horizontal direction, so nothing moves.
    const Case cases[] = {
        {"slow: a tenth of the radius away", 1.0, KxVec3(-10.0, 50.0, 0.0), KxVec3(0.1, 0.0, 0.0)},
        {"slow, touched from +z and +x", 1.0, KxVec3(3.0, -2.0, 4.0), KxVec3(-0.06, 0.0, -0.08)},
        {"at the safe ground speed: no move", 3.0, KxVec3(-10.0, 0.0, 0.0), KxVec3(0.0, 0.0, 0.0)},
        {"straight above: no move", 1.0, KxVec3(0.0, 30.0, 0.0), KxVec3(0.0, 0.0, 0.0)},
    };
    for (const Case &c : cases) {
        WzAirplane air;
        LoadJet(air, 0.0);
        // Starting at the origin makes the final position equal to the move itself.
        air.Prop().SetPosition(KxVec3(0.0, 0.0, 0.0));
        air.Prop().SetVelocity(KxVec3(0.0, 0.0, c.speed));
        const double r = air.Prop().GetOutsideRadius();
        // A radius of zero would turn every expected move into zero and let the rows pass without
        // a bounce.
        ASSERT_GT(r, 0.0);
        air.Bounce(c.touched);
        EXPECT_NEAR(c.expectedMove.x * r, air.GetPosition().x, 1e-9) << c.what;
        EXPECT_NEAR(0.0, air.GetPosition().y, 1e-9) << c.what;
        EXPECT_NEAR(c.expectedMove.z * r, air.GetPosition().z, 1e-9) << c.what;
    }
}

TEST(AirplaneOutcome, CrashLevelsTheWreckAndKillsOnlyWhenAsked)
{
    struct Case {
        double pitch;
        KXBOOL kill;
        double expectPitch;
        KXBOOL expectAlive;
    };
    // A nose-down pitch of -0.3 is raised to 0, while a nose-up 0.2 stays. The last row shows that
    // the levelling does not depend on the kill flag.
    const Case cases[] = {{-0.3, KXTRUE, 0.0, KXFALSE}, {0.2, KXTRUE, 0.2, KXFALSE}, {-0.3, KXFALSE, 0.0, KXTRUE}};
    for (const Case &c : cases) {
        KxRecordingOutput quiet;
        WzAirplane air;
        LoadJet(air);
        air.Prop().SetAttitude(KxAtt3(0.5, c.pitch, 0.1));
        // Without an explosion holder the crash must still level the wreck and, when asked, kill
        // the airplane.
        air.Crash(10.0, c.kill, nullptr, WZDIEDOF_TERRAIN, KXSCNAREA_LAND);
        EXPECT_NEAR(c.expectPitch, air.GetAttitude().p(), 1e-9);
        EXPECT_NEAR(0.5, air.GetAttitude().h(), 1e-9);
        EXPECT_EQ(c.expectAlive, air.IsAlive());
        if (c.kill == KXTRUE) {
            EXPECT_EQ(WZDIEDOF_TERRAIN, air.Prop().GetDiedOf());
        }
    }
}

TEST(AirplaneOutcome, CrashStartsAPlumeOnWaterAndAFireballElsewhere)
{
    struct Case {
        KXSCNAREATYPE area;
        int expectKind;
        double expectLife, expectSize1, expectSize2;  // sizes per outside radius
    };
    // The area picks the kind, and the kind fixes life and sizes: a plume lasts 5 s with sizes 5
    // and 1 radii, a fireball 10 s with 0 and 8. No area counts as land.
    const Case cases[] = {
        {KXSCNAREA_WATER, WzExplosion::WZEXPLOSION_WATERPLUME, 5.0, 5.0, 1.0},
        {KXSCNAREA_LAND, WzExplosion::WZEXPLOSION_FIREBALL, 10.0, 0.0, 8.0},
        {KXSCNAREA_NOAREA, WzExplosion::WZEXPLOSION_FIREBALL, 10.0, 0.0, 8.0},
    };
    for (const Case &c : cases) {
        KxRecordingOutput quiet;
        WzAirplane air;
        LoadJet(air);
        WzExplosionHolder holder;
        air.Crash(3.0, KXFALSE, &holder, WZDIEDOF_TERRAIN, c.area);
        const double r = air.Prop().GetOutsideRadius();
        // Null starts the walk over the active explosions, and passing the last one found
        // continues it; a null answer to the second call means there was only one.
        const WzExplosion *e = holder.FindNextActiveExplosion(nullptr);
        ASSERT_NE(nullptr, e) << c.area;
        EXPECT_EQ(nullptr, holder.FindNextActiveExplosion(e)) << c.area;  // one only
        EXPECT_EQ(c.expectKind, e->kind) << c.area;
        EXPECT_NEAR(c.expectLife, e->timeRemain, 1e-9) << c.area;
        EXPECT_NEAR(c.expectSize1 * r, e->size1, 1e-9) << c.area;
        EXPECT_NEAR(c.expectSize2 * r, e->size2, 1e-9) << c.area;
        EXPECT_EQ(KXTRUE, air.IsAlive()) << c.area;  // no kill asked
    }
}

TEST(AirplaneLifecycle, CopyTakesKeyCommandsAndPropertyButNoPilotsOrRecord)
{
    int deleted = 0;
    WzAirplane source;
    LoadJet(source);
    source.SendCommand("INITFUEL 50%");
    source.airFlag = WzAirplane::AIRFLAG_NOT_IN_RADIO;
    // Differs from the default of 9, so the copy's 7 must have come from the source.
    source.gLimit = 7.0;
    source.AddAutoPilot(new TestPilot(&deleted));
    // Gives the source a record, without which the copy's missing record would show nothing.
    source.Record(0.0, KXTRUE);
    ASSERT_NE(nullptr, source.GetRecord());

    WzAirplane copy(source);
    EXPECT_EQ(source.SearchKey(), copy.SearchKey());
    EXPECT_EQ(Lines(source), Lines(copy));
    EXPECT_EQ(source.airFlag, copy.airFlag);
    EXPECT_EQ(7.0, copy.gLimit);
    EXPECT_EQ(0, copy.GetNumAutopilot());
    EXPECT_EQ(nullptr, copy.GetRecord());
    // The property points back to its airplane. A pointer copied as it stood would name the
    // source, so copying has to set it anew and leave the source's own alone.
    EXPECT_EQ(&copy, copy.Prop().GetOwner());
    EXPECT_EQ(&source, source.Prop().GetOwner());
    EXPECT_DOUBLE_EQ(source.Prop().GetFuelLeft(), copy.Prop().GetFuelLeft());

    WzAirplane assigned;
    // Gives the target something to lose: assignment must delete this pilot, while the source's
    // pilot lives on, so the count is 1 and not 2.
    assigned.AddAutoPilot(new TestPilot(&deleted));
    assigned = source;
    EXPECT_EQ(1, deleted);  // the target's own pilot went with its clean-up
    EXPECT_EQ(source.SearchKey(), assigned.SearchKey());
    EXPECT_EQ(&assigned, assigned.Prop().GetOwner());
}

TEST(AirplaneLifecycle, DefaultsAndDamageTolerance)
{
    WzAirplane air;
    EXPECT_EQ(1, air.GetDefaultDamageTolerance());
    EXPECT_EQ(9.0, air.gLimit);
    EXPECT_EQ(WZFLYING, air.GetFinalState());
    // Starts away from zero, so the call has to write the position for the length to be 0.
    KxVec3 pos(1.0, 2.0, 3.0);
    air.GetFinalPosition(pos);
    EXPECT_EQ(0.0, pos.GetLength());
    EXPECT_EQ(nullptr, air.LastAddedRecord());

    LoadJet(air);
    // The tolerance comes from the property: 1 before a type is loaded, the type's strength
    // afterwards.
    EXPECT_EQ(6, air.GetDefaultDamageTolerance());  // STRENGTH of the fixture
    EXPECT_EQ(&air, air.Prop().GetOwner());
}

}  // namespace
