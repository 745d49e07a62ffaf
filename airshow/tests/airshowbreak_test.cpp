// The breaks, the change-over turn and the bonton roll at their edges, stepped directly on
// TEST_JETs flying at AIR_START.
#include <gtest/gtest.h>

#include <cmath>

#include "airshow/tests/figurebench_support.h"
#include "vehicle/wzairplaneproperty.h"

namespace {

using Self = WzAirshowControl;

// Replaces the whole attitude, so pitch and bank go back to zero along with the new heading.
void SetHeading(WzAirplane &air, double headingDeg)
{
    air.Prop().SetAttitude(KxAtt3(headingDeg * figureDeg, 0.0, 0.0));
}

// The countdown of phase 0 runs in both steps: slots 4 to 6 go at 1.75 s, slots 1 to 3 at 2 s.
TEST(AirshowBreak, LevelBreakStartTimes)
{
    FigureBench b(Self::MANEUVER_LEVELBREAK, 6);
    ASSERT_TRUE(b.Ready(6));
    b.MakeTeam({1, 2, 3, 4, 5, 6});
    // A negative time means not started yet; the loop below overwrites it once, at the first step
    // that shows phase 1.
    double start[6] = {-1.0, -1.0, -1.0, -1.0, -1.0, -1.0};
    for (int step = 1; step <= 120; ++step) {
        ASSERT_EQ(KXOK, b.Decide());
        ASSERT_EQ(KXOK, b.Control());
        for (int i = 0; i < 6; ++i) {
            if (start[i] < 0.0 && b.Pilot(i).burstPhase == 1) {
                start[i] = step * figureDt;
            }
        }
    }
    const double want[] = {2.0, 2.0, 2.0, 1.75, 1.75, 1.75};
    for (int i = 0; i < 6; ++i) {
        // The phase is only looked at after whole steps, so a start may be seen up to one step
        // away from the wanted time.
        EXPECT_NEAR(want[i], start[i], figureDt + 1e-9) << "slot " << i + 1;
    }
    EXPECT_NEAR(b.Air(0).GetPosition().y, b.Pilot(4).refAltitude, 1e-9);
}

TEST(AirshowBreak, PitchUpBreakLineOfFive)
{
    FigureBench b(Self::MANEUVER_PITCHUPBREAK, 5);
    ASSERT_TRUE(b.Ready(5));
    b.MakeTeam({1, 2, 3, 4, 5});
    // The leader's countdown hands the line to slot 2, the rest follow it
    b.Pilot(0).waitTime = 0.01;
    b.Decide(0);
    EXPECT_EQ(11, b.Pilot(0).breakPhase);
    EXPECT_EQ(10, b.Pilot(1).breakPhase);
    EXPECT_NEAR(1.6, b.Pilot(1).waitTime, 1e-9);
    for (int i = 2; i < 5; ++i) {
        // Following is checked by search key: slots 3 to 5 must now name slot 2's airplane as
        // their leader, no longer slot 1's.
        EXPECT_EQ(WzExistence::GetSearchKey(&b.Air(1)), b.Pilot(i).GetLeaderKey()) << i;
    }
    // Slot 5 finds slot 6 empty and ends its own figure, then the leader's after its turn
    b.Pilot(4).breakPhase = 10;
    b.Pilot(4).waitTime = 0.01;
    b.Decide(4);
    EXPECT_EQ(KXTRUE, b.Pilot(4).accomplished);
    EXPECT_EQ(KXFALSE, b.Pilot(0).accomplished);
    b.Pilot(4).breakPhase = 14;
    b.Pilot(4).holdTime = 0.5;
    // 19 steps must fall short of the 0.5 s hold; the two after them must be enough to end it.
    for (int step = 0; step < 19; ++step) {
        b.Decide(4);
    }
    EXPECT_EQ(KXFALSE, b.Pilot(0).accomplished) << "before the 0.5 s have run out";
    b.Decide(4);
    b.Decide(4);
    EXPECT_EQ(KXTRUE, b.Pilot(0).accomplished);
}

TEST(AirshowBreak, RollingCombatPitchAileronByRollRate)
{
    const struct {
        const char *rate;
        double aileron;
    } rows[] = {{"MXIPTROL 2.0rad", -1.0}, {"MXIPTROL 4.0rad", -M_PI / 4.0}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.rate);
        FigureBench b(Self::MANEUVER_ROLLINGCOMBATPITCH);
        ASSERT_TRUE(b.Ready());
        ASSERT_EQ(KXOK, b.Air().Prop().SendCommand(row.rate));
        b.Pilot().breakPhase = 11;
        b.Attitude(0, 10.0, 0.0);
        b.Control();
        EXPECT_NEAR(row.aileron, b.Air().Prop().GetAileron(), 1e-9);
        // Past 160 deg of bank the turn takes over
        b.Attitude(0, 10.0, 165.0);
        b.Control();
        EXPECT_EQ(KXTRUE, b.Air().Prop().GetBankControllerOn());
    }
}

TEST(AirshowBreak, ChangeOverAtNinetyDegreesEndsWithinFive)
{
    FigureBench b(Self::MANEUVER_CHANGEOVERTURN, 6);
    ASSERT_TRUE(b.Ready(6));
    b.MakeTeam({1, 2, 3, 4, 5, 6});
    WzAirshowControl &lead = b.Pilot(0);
    lead.changeOverPhase = 1;
    lead.changeOverHeading = 0.0;
    const struct {
        double headingDeg;
        int phase;
    } rows[] = {{60.0, 1}, {89.0, 1}, {91.0, 2}, {180.0, 2}, {-10.0, 2}, {-6.0, 2}, {-4.0, 3}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.headingDeg);
        SetHeading(b.Air(0), row.headingDeg);
        b.Decide(0);
        EXPECT_EQ(row.phase, lead.changeOverPhase);
    }
    const double r = b.Air(0).GetRadiusFromCollision();
    // Phase 3 hands out new stations: slot 2 one collision radius back and 2 m down, slot 6 twice
    // as far in both.
    EXPECT_NEAR(-2.0, b.Pilot(1).shouldBe.y, 1e-9);
    EXPECT_NEAR(-r, b.Pilot(1).shouldBe.z, 1e-9);
    EXPECT_NEAR(-4.0, b.Pilot(5).shouldBe.y, 1e-9);
    EXPECT_NEAR(-2.0 * r, b.Pilot(5).shouldBe.z, 1e-9);
}

TEST(AirshowBreak, BontonWingmanWaitsForASteadyLeader)
{
    FigureBench b(Self::MANEUVER_BONTONROLL, 2);
    ASSERT_TRUE(b.Ready(2));
    b.MakeTeam({1, 2});
    b.Pilot(1).rollPhase = 2;
    b.Attitude(0, 0.0, 1.5);
    // A leader banked 1.5 deg holds the wingman in phase 2 however often it decides; at 0.5 deg a
    // single decision releases it and sets the 3 s hold.
    for (int step = 0; step < 200; ++step) {
        b.Decide(1);
    }
    EXPECT_EQ(2, b.Pilot(1).rollPhase);
    b.Attitude(0, 0.0, 0.5);
    b.Decide(1);
    EXPECT_EQ(3, b.Pilot(1).rollPhase);
    EXPECT_NEAR(3.0, b.Pilot(1).holdTime, 1e-9);
}

TEST(AirshowBreak, VixenBreakHandsOutToSlotsOneToSeven)
{
    // Slot 4 is empty; slots 8 and 9 are flown
    FigureBench b(Self::MANEUVER_VIXENBREAK, 8);
    ASSERT_TRUE(b.Ready(8));
    b.MakeTeam({1, 2, 3, 5, 6, 7, 8, 9});
    b.Pilot(0).loopPhase = 3;
    b.Pilot(0).waitTime = 0.01;
    b.Decide(0);
    for (int i = 0; i < 8; ++i) {
        // Compared by slot and not by index, because the gap at slot 4 shifts them: index 3 flies
        // slot 5, and index 5, slot 7, is the last one handed phase 4.
        const bool handed = b.Pilot(i).slot <= 7;
        EXPECT_EQ(handed ? 4 : 0, b.Pilot(i).loopPhase) << "slot " << b.Pilot(i).slot;
        if (handed) {
            EXPECT_NEAR(2.5, b.Pilot(i).waitTime, 1e-9);
        }
    }
}

}  // namespace
