// The diamond take-off, the level opener, the roll back to arrowhead and the double farvel at
// their edges, stepped directly on TEST_JETs flying at AIR_START.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "airshow/tests/airshow_support.h"
#include "airshow/tests/figurebench_support.h"
#include "vehicle/wzairplaneproperty.h"

namespace {

using Self = WzAirshowControl;

TEST(AirshowTakeoff, TakeoffGByPitch)
{
    const struct {
        double pitchDeg, g;
    } rows[] = {{5.0, 1.0}, {15.0, 0.9}, {-5.0, 1.1}, {5.5, 0.95}, {40.0, 0.9}};
    for (const auto &row : rows) {
        EXPECT_NEAR(row.g, Self::TakeoffG(row.pitchDeg * figureDeg), 1e-9) << row.pitchDeg;
    }
}

// Only an agile leader rolls the team; any other ends 6 s later with the fan held.
TEST(AirshowTakeoff, LevelOpenerRollsOnlyWithAnAgileLeader)
{
    const struct {
        const char *category;
        int teamPhase;
    } rows[] = {{"CATEGORY NORMAL", 2}, {"CATEGORY UTILITY", 2}, {"CATEGORY FIGHTER", 3}, {"CATEGORY AEROBATIC", 3}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.category);
        FigureBench b(Self::MANEUVER_LEVELOPENER, 3);
        ASSERT_TRUE(b.Ready(3));
        b.MakeTeam({1, 2, 3});
        ASSERT_EQ(KXOK, b.Air(0).Prop().SendCommand(row.category));
        b.Pilot(0).waitTime = 0.01;
        for (int step = 0; step < 5.5 / figureDt; ++step) {
            b.Decide(0);
        }
        EXPECT_EQ(row.teamPhase, b.Pilot(1).burstPhase);
        EXPECT_EQ(row.teamPhase, b.Pilot(2).burstPhase);
        EXPECT_EQ(row.teamPhase == 2 ? 4 : 3, b.Pilot(0).burstPhase);
        EXPECT_NEAR(b.Air(0).GetAttitude().h() + 20.0 * figureDeg, b.Pilot(1).refHeading, 1e-9);
        if (row.teamPhase == 2) {
            EXPECT_NEAR(6.0, b.Pilot(0).waitTime, 0.6);
        }
    }
}

// The leader waits for slots 2 and 3 above it; the three new stations replace any queued ones.
TEST(AirshowTakeoff, RollBackHandsOverOnlyAboveTheLeader)
{
    FigureBench b(Self::MANEUVER_ROLLBACKTOARROWHEAD, 4);
    ASSERT_TRUE(b.Ready(4));
    b.MakeTeam({1, 2, 3, 4});
    b.Pilot(0).rollPhase = 1;
    for (int i = 1; i < 4; ++i) {
        b.Pilot(i).AddTransition(KxVec3(1.0, 2.0, 3.0));
        b.Pilot(i).AddTransition(KxVec3(4.0, 5.0, 6.0));
    }
    const double y = b.Air(0).GetPosition().y;
    auto lift = [&b, y](int i, double dy) {
        const KxVec3 p = b.Air(i).GetPosition();
        b.Air(i).Prop().SetPosition(KxVec3(p.x, y + dy, p.z));
    };
    lift(1, 20.0);
    lift(2, -5.0);
    b.Decide(0);
    EXPECT_EQ(1, b.Pilot(0).rollPhase) << "slot 3 is still below";
    lift(2, 20.0);
    b.Decide(0);
    EXPECT_EQ(2, b.Pilot(0).rollPhase);
    const double s = Self::GetSpacing(b.Air(0));
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(3, b.Pilot(i).GetNumTransition());
        const KxVec3 last = b.Pilot(i).GetTransition(2);
        EXPECT_NEAR(1.5 * last.x, b.Pilot(i).shouldBe.x, 1e-9);
        EXPECT_NEAR(1.125 * last.x, b.Pilot(i).GetTransition(1).x, 1e-9);
    }
    EXPECT_NEAR(-s, b.Pilot(1).GetTransition(2).x, 1e-9);
    EXPECT_NEAR(-1.8 * s, b.Pilot(3).GetTransition(2).z, 1e-9);
}

TEST(AirshowTakeoff, FarvelWingmenFlyMirroredUpsideDownToTheEnd)
{
    FigureBench b(Self::MANEUVER_DOUBLEFARVEL, 4);
    ASSERT_TRUE(b.Ready(4));
    b.MakeTeam({1, 2, 3, 4});
    WzAirshowControl &lead = b.Pilot(0);
    lead.farvelPhase = 1;
    lead.progress = 1.0;
    lead.rollCount = 1.0;
    b.Attitude(0, 0.0, 179.0);
    b.Decide(0);
    ASSERT_EQ(2, lead.farvelPhase);
    KxVec3 d2;
    Self::GetDeltaPosition(d2, 2, Self::GetSpacing(b.Air(0)));
    EXPECT_NEAR(-1.44 * d2.x, b.Pilot(1).shouldBe.x, 1e-9);
    EXPECT_EQ(KXFALSE, b.Pilot(3).inverted) << "slot 4 rolls itself";
    const double end = b.DecideUntilAccomplished(0, 30.0);
    EXPECT_NEAR(16.0, end, 0.2);  // 10 s, 2 s, 4 s
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(KXTRUE, b.Pilot(i).inverted) << "slot " << i + 1;
        EXPECT_EQ(3, b.Pilot(i).farvelPhase) << "handed on by the leader";
    }
}

// The shortest whole show of the new figures: the sample team's diamond take-off from a runway
// of AOMORI ends 5 s after the start, every airplane under control.
TEST(AirshowTakeoff, ShortShowDiamondTakeoff)
{
    AirshowFlight f;
    ASSERT_TRUE(f.Ready());
    ASSERT_EQ(KXOK, f.Prepare(16));
    ASSERT_EQ(4u, f.Team().size());
    EXPECT_EQ("", f.FlyWholeShow(15.0));
}

// The sample team's double farvel whole at 80 m: the two wingmen fly their mirrored stations
// upside down under the inverted leader and slot 4 without closing on them, and the show ends
// within 45 s (about 21 s flown), every airplane under control.
TEST(AirshowTakeoff, ShortShowDoubleFarvel)
{
    AirshowFlight f;
    ASSERT_TRUE(f.Ready());
    ASSERT_EQ(KXOK, f.Prepare(34));
    const std::vector<WzAirplane *> team = f.Team();
    ASSERT_EQ(4u, team.size());
    double closest = 1e9;
    EXPECT_EQ("", f.FlyWholeShow(45.0, [&] {
        for (size_t i = 0; i < team.size(); ++i) {
            for (size_t k = i + 1; k < team.size(); ++k) {
                closest = std::min(closest, (team[i]->GetPosition() - team[k]->GetPosition()).GetLength());
            }
        }
    }));
    EXPECT_GT(closest, 0.8 * Self::GetSpacing(*team[0]));
}

}  // namespace
