// The wave rule of the timed mission extensions.
#include <gtest/gtest.h>

#include <cmath>

#include "airshow/wzmissionextension.h"

namespace {

TEST(MissionWaveSize, GrowsByOneEachPeriodUpToTheCap)
{
    const struct {
        const char *what;
        double elapsed, period;
        int first, cap, wanted;
    } cases[] = {
        {"attackers: the first at once", 0.0, 120.0, 1, 3, 1},
        {"attackers: still one just before 120 s", 119.999, 120.0, 1, 3, 1},
        {"attackers: two at exactly 120 s", 120.0, 120.0, 1, 3, 2},
        {"attackers: the third from 240 s", 240.0, 120.0, 1, 3, 3},
        {"attackers: capped by the set-up's number", 600.0, 120.0, 1, 3, 3},
        {"attackers: one at most", 899.0, 120.0, 1, 1, 1},
        {"attackers: eight in the last minute", 840.0, 120.0, 1, 20, 8},
        {"tanks: three in the first minute", 59.9, 60.0, 3, 10, 3},
        {"tanks: four from 60 s", 60.0, 60.0, 3, 10, 4},
        {"tanks: the tenth from 420 s", 420.0, 60.0, 3, 10, 10},
        {"tanks: never more than ten", 899.0, 60.0, 3, 10, 10},
        {"a clock that ran backwards", -500.0, 60.0, 3, 10, 3},
        {"a clock that is not a number", std::nan(""), 60.0, 3, 10, 3},
        {"a clock far beyond the mission", 1e300, 60.0, 3, 10, 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.wanted, WzMissionWaveSize(c.elapsed, c.period, c.first, c.cap));
    }
}

}  // namespace
