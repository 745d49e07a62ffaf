// The nine-ship formation changes at their edges, stepped directly on TEST_JETs flying at
// AIR_START: the swan bend's timing, the Lancaster split's pull, the champaign split's slot 9
// and the big battle loop's hand-outs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "airshow/tests/figurebench_support.h"
#include "vehicle/wzairplaneproperty.h"

namespace {

using Self = WzAirshowControl;

// The slots whose stations differ from the bench's start stations.
std::vector<int> MovedSlots(FigureBench &b, const KxVec3 start[9])
{
    std::vector<int> moved;
    for (int i = 1; i < 9; ++i) {
        if ((b.Pilot(i).shouldBe - start[i]).GetLength() > 1e-9) {
            moved.push_back(i + 1);
        }
    }
    return moved;
}

TEST(AirshowFormChange, SwanBendMovesInThreeSteps)
{
    FigureBench b(Self::MANEUVER_DIAMOND9TOSWANBEND, 9);
    ASSERT_TRUE(b.Ready(9));
    b.MakeTeam({1, 2, 3, 4, 5, 6, 7, 8, 9});
    KxVec3 start[9];
    for (int i = 0; i < 9; ++i) {
        start[i] = b.Pilot(i).shouldBe;
    }
    WzAirshowControl &lead = b.Pilot(0);
    lead.changeOverPhase = 1;
    lead.changeOverHeading = 0.0;
    b.Air(0).Prop().SetAttitude(KxAtt3(89.0 * figureDeg, 0.0, 0.0));
    b.Decide(0);
    EXPECT_TRUE(MovedSlots(b, start).empty());
    b.Air(0).Prop().SetAttitude(KxAtt3(91.0 * figureDeg, 0.0, 0.0));
    b.Decide(0);
    EXPECT_EQ((std::vector<int>{5, 6}), MovedSlots(b, start));
    EXPECT_NEAR(-b.Pilot(4).shouldBe.x, b.Pilot(5).shouldBe.x, 1e-9);
    const struct {
        int steps;
        std::vector<int> moved;
    } after[] = {{79, {5, 6}}, {2, {5, 6, 7, 8}}, {78, {5, 6, 7, 8}}, {2, {2, 3, 5, 6, 7, 8}}};
    for (const auto &row : after) {
        for (int k = 0; k < row.steps; ++k) {
            b.Decide(0);
        }
        EXPECT_EQ(row.moved, MovedSlots(b, start));
    }
    EXPECT_EQ(1, b.Pilot(1).changeOverPhase);
    EXPECT_EQ(4, lead.changeOverPhase);
}

TEST(AirshowFormChange, LancasterPullStepsTowardLoopG)
{
    FigureBench b(Self::MANEUVER_LANCASTERSPLIT);
    ASSERT_TRUE(b.Ready());
    b.Pilot().loopPhase = 1;
    for (double loopG : {4.0, 1.2}) {
        SCOPED_TRACE(loopG);
        b.Pilot().loopG = loopG;
        b.Control();
        EXPECT_NEAR(std::min(b.Air().Prop().GetG() + 0.5, loopG), b.Air().Prop().GetGControllerTarget(), 1e-9);
        EXPECT_EQ(KXFALSE, b.Air().Prop().GetBankControllerOn());
    }
}

TEST(AirshowFormChange, ChampaignSlotNineJoinsSlotSeven)
{
    FigureBench b(Self::MANEUVER_CHAMPAIGNSPLIT, 9);
    ASSERT_TRUE(b.Ready(9));
    b.MakeTeam({1, 2, 3, 4, 5, 6, 7, 8, 9});
    b.Pilot(0).burstPhase = 1;
    b.Attitude(0, 81.0, 0.0);
    b.Decide(0);
    const double s = Self::GetSpacing(b.Air(0));
    EXPECT_EQ(WzExistence::GetSearchKey(&b.Air(6)), b.Pilot(8).GetLeaderKey());
    EXPECT_NEAR(0.0, (b.Pilot(8).shouldBe - KxVec3(0.0, -0.2 * s, -2.0 * s)).GetLength(), 1e-9);
    EXPECT_EQ(WzExistence::GetSearchKey(&b.Air(5)), b.Pilot(7).GetLeaderKey());
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(2, b.Pilot(i).burstPhase) << "slot " << i + 1;
    }
}

TEST(AirshowFormChange, BigBattleHandsOutOnlyUpsideDown)
{
    FigureBench b(Self::MANEUVER_BIGBATTLELOOP, 9);
    ASSERT_TRUE(b.Ready(9));
    b.MakeTeam({1, 2, 3, 4, 5, 6, 7, 8, 9});
    b.Pilot(0).loopPhase = 1;
    const KxVec3 start8 = b.Pilot(7).shouldBe;
    // Upright at any pitch: nothing
    b.Attitude(0, -10.0, 0.0);
    b.Decide(0);
    for (int i = 1; i < 9; ++i) {
        EXPECT_EQ(0, b.Pilot(i).loopPhase) << "slot " << i + 1;
    }
    // Upside down at 60 deg of pitch: slots 4, 6, 7 and 8, not yet slot 9
    b.Attitude(0, 60.0, 180.0);
    b.Decide(0);
    const int want[] = {0, 0, 2, 0, 2, 2, 2, 0};  // slots 2 to 9
    for (int i = 1; i < 9; ++i) {
        EXPECT_EQ(want[i - 1], b.Pilot(i).loopPhase) << "slot " << i + 1;
    }
    // Slot 8 first slides sideways and down at its old depth
    KxVec3 p;
    Self::GetDiamond9Position(p, 8, Self::GetSpacing(b.Air(0)));
    EXPECT_NEAR(p.x, b.Pilot(7).shouldBe.x, 1e-9);
    EXPECT_NEAR(p.y - 2.0, b.Pilot(7).shouldBe.y, 1e-9);
    EXPECT_NEAR(start8.z, b.Pilot(7).shouldBe.z, 1e-9);
    ASSERT_EQ(1, b.Pilot(7).GetNumTransition());
    EXPECT_NEAR(0.0, (b.Pilot(7).GetTransition(0) - p).GetLength(), 1e-9);
    // Nose below the horizon: slot 9 too, with three stations
    b.Attitude(0, -5.0, 180.0);
    b.Decide(0);
    EXPECT_EQ(2, b.Pilot(8).loopPhase);
    EXPECT_EQ(3, b.Pilot(8).GetNumTransition());
}

}  // namespace
