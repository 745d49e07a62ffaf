// Whole airliner fly-bys over the sample field HEATHROW, seeded, run as demonstrations in
// frames of 50 ms: every kind reaches the end its script schedules (kind 7 its landing,
// kinds 8 and 9 the end of their air show) within a stated simulated time.
#include <gtest/gtest.h>

#include <string>

#include "airshow/tests/demoflight_support.h"
#include "airshow/wzairshowcontrol.h"
#include "app/wzrandom.h"
#include "base/kxtolerance.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"

namespace {

TEST(FlyBySlowTest, EveryKindReachesItsScheduledEnd)
{
    const struct {
        int kind;
        double maxSeconds;  // simulated; seeded, they end at 522, 524, 273, 809, 547, 90, 90, 239, 30, 30, 50 and 50 s
    } cases[] = {
        {0, 700.0}, {1, 700.0}, {2, 400.0}, {3, 1000.0}, {4, 700.0}, {5, 95.0}, {6, 95.0}, {7, 360.0}, {8, 90.0}, {9, 90.0}, {10, 55.0}, {11, 55.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        WzSeedRandom(20 + c.kind);
        DemoFlight demo;
        WzDemoModeInfo info(WZDEMOMODE_DOGFIGHT);
        ASSERT_EQ(KXOK, demo.SetUpFlyBy(info, c.kind));
        demo.Prepare(info);
        EXPECT_EQ(0, demo.Run(info, c.maxSeconds)) << "still running after " << c.maxSeconds << " s";
        EXPECT_EQ(KXFALSE, info.endedByUser);
        const double t = demo.Sim().CurrentTime();
        switch (info.demoType) {
        case WZDEMOMODE_FLYBY:
            EXPECT_GE(info.terminateTime, KxTolerance) << "ended by its script";
            EXPECT_GE(t, info.terminateTime);
            ASSERT_NE(nullptr, info.formationPos[0]);
            EXPECT_EQ(KXTRUE, info.formationPos[0]->Prop().IsActive()) << "the lead airliner flew it to the end";
            break;
        case WZDEMOMODE_LANDING:
            EXPECT_EQ(KXTRUE, demo.Sim().GetPlayerAirplane()->Prop().IsOnGround()) << "landed";
            break;
        default: {
            const WzAirshowControl *pilot = WzAirshowControl::GetAirshowAP(demo.Sim().FindNextAirplane(nullptr));
            ASSERT_NE(nullptr, pilot);
            EXPECT_EQ(KXTRUE, pilot->accomplished);
            break;
        }
        }
    }
}

}  // namespace
