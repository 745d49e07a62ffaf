// Whole air shows of the sample display team over AOMORI, seeded: every acro type, 1 to 41, ends
// with its leader's figure accomplished within a stated simulated time, and no airplane of
// the team leaves controlled flight on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "airshow/tests/airshow_support.h"
#include "airshow/wzacrotypenametable.h"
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

const WholeShow wholeShows[] = {{1, 60.0},   {2, 60.0},   {3, 60.0},  {4, 60.0},  {5, 70.0},  {6, 120.0}, {7, 110.0}, {8, 130.0},  {9, 60.0},
                                {10, 110.0}, {11, 60.0},  {12, 30.0}, {13, 70.0}, {14, 70.0}, {15, 30.0}, {16, 15.0}, {17, 30.0},  {18, 70.0},
                                {19, 140.0}, {20, 60.0},  {21, 30.0}, {22, 30.0}, {23, 35.0}, {24, 70.0}, {25, 50.0}, {26, 50.0},  {27, 140.0},
                                {28, 140.0}, {29, 105.0}, {30, 35.0}, {31, 40.0}, {32, 80.0}, {33, 60.0}, {34, 45.0}, {35, 130.0}, {36, 60.0},
                                {37, 75.0},  {38, 65.0},  {39, 80.0}, {40, 65.0}, {41, 115.0}};

// Every acro type that the scene set-up accepts has its whole show above.
TEST(AirshowWholeShows, CoverEveryAcroType)
{
    for (int acroType = 1; acroType <= WzAcroTypeNameTable::numAcroType; ++acroType) {
        EXPECT_TRUE(std::any_of(std::begin(wholeShows), std::end(wholeShows), [acroType](const WholeShow &show) { return show.acroType == acroType; }))
            << acroType;
    }
}

INSTANTIATE_TEST_SUITE_P(FlownAcroTypes, AirshowWholeShow, ::testing::ValuesIn(wholeShows),
                         [](const ::testing::TestParamInfo<WholeShow> &info) { return "AcroType" + std::to_string(info.param.acroType); });

}  // namespace
