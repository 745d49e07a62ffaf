// Whole air shows of the sample display team over AOMORI, seeded: every flown acro type ends
// with its leader's figure accomplished within a stated simulated time, and no airplane of
// the team leaves controlled flight on the way.
#include <gtest/gtest.h>

#include <cstdio>

#include "airshow/tests/airshow_support.h"
#include "airshow/wzairshowcontrol.h"
#include "world/wzairplane.h"

namespace {

// The limits are about twice the time the seeded show takes.
struct WholeShow {
    int acroType;
    double limit;  // s of simulated time
};

class AirshowWholeShow : public ::testing::TestWithParam<WholeShow> {};

TEST_P(AirshowWholeShow, ReachesAccomplishedUnderControl)
{
    const WholeShow &show = GetParam();
    AirshowFlight f;
    ASSERT_TRUE(f.Ready());
    ASSERT_EQ(KXOK, f.Prepare(show.acroType));
    const double flown = f.FlyShow(show.limit);
    std::printf("acro type %d: %.1f s\n", show.acroType, flown);
    WzAirshowControl *pilot = f.LeaderPilot();
    ASSERT_NE(nullptr, pilot);
    EXPECT_EQ(KXTRUE, pilot->accomplished) << "acro type " << show.acroType << " after " << flown << " s";
    for (const std::string &lost : f.lostControl) {
        ADD_FAILURE() << "acro type " << show.acroType << ": " << lost;
    }
}

INSTANTIATE_TEST_SUITE_P(FlownAcroTypes, AirshowWholeShow,
                         ::testing::Values(WholeShow{1, 60.0}, WholeShow{2, 60.0}, WholeShow{3, 60.0}, WholeShow{4, 60.0}, WholeShow{5, 70.0},
                                           WholeShow{6, 120.0}, WholeShow{7, 110.0}, WholeShow{8, 130.0}, WholeShow{9, 60.0}, WholeShow{10, 110.0},
                                           WholeShow{11, 60.0}, WholeShow{12, 30.0}, WholeShow{13, 70.0}, WholeShow{14, 70.0}, WholeShow{15, 30.0},
                                           WholeShow{16, 15.0}, WholeShow{17, 30.0}, WholeShow{18, 70.0}, WholeShow{21, 30.0}, WholeShow{22, 30.0},
                                           WholeShow{23, 35.0}, WholeShow{24, 70.0}, WholeShow{25, 50.0}, WholeShow{26, 50.0}, WholeShow{30, 35.0},
                                           WholeShow{31, 40.0}, WholeShow{32, 80.0}, WholeShow{33, 60.0}, WholeShow{35, 130.0}, WholeShow{36, 60.0},
                                           WholeShow{37, 75.0}, WholeShow{38, 65.0}, WholeShow{39, 80.0}, WholeShow{40, 65.0}),
                         [](const ::testing::TestParamInfo<WholeShow> &info) { return "AcroType" + std::to_string(info.param.acroType); });

}  // namespace
