// The bomb bursts at their edges, stepped directly on TEST_JETs flying at AIR_START: the
// entry, the trail of the pull-up, the solo's aim, the split-S's G, the zero-G time, the
// hand-outs at the burst and the outward points.
#include <gtest/gtest.h>

#include <cmath>

#include "airshow/tests/figurebench_support.h"
#include "base/kxtolerance.h"
#include "vehicle/wzairplaneproperty.h"

namespace {

using Self = WzAirshowControl;

TEST(AirshowBurst, LeaderWithoutLevelWingsNeverBursts)
{
    for (int code : {Self::MANEUVER_BOMBBURST4, Self::MANEUVER_BOMBBURSTDOWNWARD4}) {
        SCOPED_TRACE(code);
        FigureBench b(code);
        ASSERT_TRUE(b.Ready());
        b.Pilot().waitTime = 0.0;
        b.Attitude(0, 0.0, 3.5);
        for (int i = 0; i < 400; ++i) {
            ASSERT_EQ(KXOK, b.Decide());
            ASSERT_EQ(KXOK, b.Control());
        }
        EXPECT_EQ(0, b.Pilot().burstPhase);
        // Within 3 deg the figure starts
        b.Attitude(0, 0.0, 2.5);
        b.Decide();
        EXPECT_EQ(1, b.Pilot().burstPhase);
    }
}

TEST(AirshowBurst, TrailPointsFromThePitchBandUp)
{
    FigureBench b(Self::MANEUVER_BOMBBURST4, 2);
    ASSERT_TRUE(b.Ready(2));
    b.MakeTeam({1, 5});
    WzAirshowControl &solo = b.Pilot(1);
    const KxVec3 mark(-1.0, -1.0, -1.0);
    const struct {
        double pitchDeg;
        int firstWritten;  // numTrailPoint: none
    } rows[] = {{45.0, 4}, {0.0, 0}, {-20.0, 0}, {30.0, 3}, {90.0, Self::numTrailPoint}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.pitchDeg);
        std::fill(solo.trailPoint, solo.trailPoint + Self::numTrailPoint, mark);
        b.Pilot().burstPhase = 1;
        b.Attitude(0, row.pitchDeg, 0.0);
        b.Decide();
        for (int j = 0; j < Self::numTrailPoint; ++j) {
            const KxVec3 want = j >= row.firstWritten ? b.Air().GetPosition() : mark;
            EXPECT_EQ(0.0, (solo.trailPoint[j] - want).GetLength()) << j;
        }
    }
}

TEST(AirshowBurst, SoloWithTheTrailBehindAimsAtTheBurstPoint)
{
    FigureBench b(Self::MANEUVER_BOMBBURST4);
    ASSERT_TRUE(b.Ready());
    WzAirshowControl &p = b.Pilot();
    p.slot = 5;
    p.burstPhase = 1;
    b.Attitude(0, 0.0, 0.0);
    const KxVec3 pos = b.Air().GetPosition();
    std::fill(p.trailPoint, p.trailPoint + Self::numTrailPoint, pos - KxVec3(0.0, 0.0, 100.0));
    p.burstPoint = pos + KxVec3(0.0, 10.0, 600.0);
    b.Control();
    EXPECT_NEAR(1.0, b.Air().Prop().GetGControllerTarget(), 1e-6);  // 60 x 10 / 600
    // A trail point ahead takes over: the middle of it and the next
    p.trailPoint[3] = pos + KxVec3(0.0, 40.0, 300.0);
    p.trailPoint[4] = pos + KxVec3(0.0, 60.0, 300.0);
    b.Control();
    EXPECT_NEAR(7.0, b.Air().Prop().GetGControllerTarget(), 1e-6);  // 60 x 50 / 300 limited to 7
}

TEST(AirshowBurst, SplitSGByBank)
{
    const struct {
        double bankDeg, g;
    } rows[] = {{175.0, 2.5}, {-175.0, 2.5}, {170.0, 0.0}, {120.0, 0.0}, {180.0, 5.0}};
    FigureBench b(Self::MANEUVER_BOMBBURST4);
    ASSERT_TRUE(b.Ready());
    for (const auto &row : rows) {
        SCOPED_TRACE(row.bankDeg);
        b.Pilot().burstPhase = 5;
        b.Attitude(0, -30.0, row.bankDeg);
        b.Control();
        EXPECT_NEAR(row.g, b.Air().Prop().GetGControllerTarget(), 1e-6);
    }
}

TEST(AirshowBurst, ZeroGTimeIsAHalfRoll)
{
    for (int code : {Self::MANEUVER_BOMBBURST4, Self::MANEUVER_BOMBBURSTDOWNWARD6}) {
        SCOPED_TRACE(code);
        FigureBench b(code);
        ASSERT_TRUE(b.Ready());
        ASSERT_EQ(KXOK, b.Air().Prop().SendCommand("MXIPTROL 2.0rad"));
        ASSERT_NEAR(2.0, b.Air().Prop().GetMaxRollRate(), 1e-9);
        b.Pilot().burstPhase = 1;
        b.Attitude(0, code == Self::MANEUVER_BOMBBURST4 ? 88.0 : -88.0, 0.0);
        b.Decide();
        EXPECT_EQ(2, b.Pilot().burstPhase);
        EXPECT_NEAR(M_PI / 2.0, b.Pilot().waitTime, 1e-9);
    }
}

// The leader of each code bursts with a team of slots 1 to 6: which slots are sent out, and
// the altitude of their outward points.
TEST(AirshowBurst, BurstHandOutsAndOutwardAltitudes)
{
    const struct {
        int code;
        double pitchDeg;
        int phaseOfSlot[5];      // slots 2 to 6 after the burst
        double outwardAltitude;  // above the leader, m; NAN for the upward burst's 0
    } rows[] = {
        {Self::MANEUVER_BOMBBURST4, 88.0, {0, 0, 0, 0, 0}, NAN},
        {Self::MANEUVER_BOMBBURSTDOWNWARD4, -88.0, {2, 2, 2, 0, 0}, 1000.0},
        {Self::MANEUVER_BOMBBURSTDOWNWARD6, -88.0, {2, 2, 2, 2, 2}, 1000.0},
        {Self::MANEUVER_RAINFALL, -88.0, {2, 2, 0, 2, 2}, 1000.0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.code);
        FigureBench b(row.code, 6);
        ASSERT_TRUE(b.Ready(6));
        b.MakeTeam({1, 2, 3, 4, 5, 6});
        for (int i = 1; i < 6; ++i) {
            b.Pilot(i).outwardPoint = KxVec3(1.0, 2.0, 3.0);
        }
        b.Pilot().burstPhase = 1;
        b.Attitude(0, row.pitchDeg, 0.0);
        b.Decide();
        EXPECT_EQ(2, b.Pilot().burstPhase);
        const double leaderAltitude = b.Air().GetPosition().y;
        for (int n = 2; n <= 6; ++n) {
            SCOPED_TRACE(n);
            const WzAirshowControl &w = b.Pilot(n - 1);
            EXPECT_EQ(row.phaseOfSlot[n - 2], w.burstPhase);
            const bool sentOut = row.phaseOfSlot[n - 2] == 2 || (std::isnan(row.outwardAltitude) && n <= 4);
            if (!sentOut) {
                EXPECT_EQ(2.0, w.outwardPoint.y);  // untouched
            } else if (std::isnan(row.outwardAltitude)) {
                EXPECT_EQ(0.0, w.outwardPoint.y);
            } else {
                EXPECT_NEAR(leaderAltitude + row.outwardAltitude, w.outwardPoint.y, 1e-6);
                EXPECT_EQ(0.0, (w.burstPoint - b.Air().GetPosition()).GetLength());
            }
        }
    }
}

// The upward burst's wingmen roll to their own lines: slot 2 a quarter roll one way, slot 3
// the other, slot 4 a half roll.
TEST(AirshowBurst, UpwardWingmenRollTargets)
{
    FigureBench b(Self::MANEUVER_BOMBBURST4, 4);
    ASSERT_TRUE(b.Ready(4));
    b.MakeTeam({1, 2, 3, 4});
    for (int i = 1; i < 4; ++i) {
        b.Attitude(i, 88.0, 0.0);
        b.Decide(i);
        EXPECT_EQ(1, b.Pilot(i).burstPhase) << i;
    }
    const KxVec3 up = b.Air(1).GetAttitude().GetUpVector();
    EXPECT_NEAR(0.0, b.Pilot(1).targetUp1 * up, 1e-9);
    EXPECT_NEAR(-1.0, b.Pilot(1).targetUp1 * b.Pilot(2).targetUp1, 1e-9);
    EXPECT_NEAR(0.0, (b.Pilot(1).targetUp1 - b.Pilot(1).targetUp2).GetLength(), 1e-9);
    EXPECT_NEAR(-1.0, b.Pilot(3).targetUp2 * up, 1e-9);
}

}  // namespace
