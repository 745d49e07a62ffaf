#include <gtest/gtest.h>

#include <math.h>

#include <random>

#include "base/kxtolerance.h"
#include "kxshellclearance.h"
#include "shell/kxshelllatticelinefilter.h"

namespace {

// A ball as the copy index keeps it: its centre in float and its radius.
struct FilterBall {
    float centre[3];
    float radius;
};

// A ball around a point at a given distance from the line org + t unit, square to it.
FilterBall BallBesideLine(std::mt19937 &rng, const KxVec3 &org, const KxVec3 &unit, double along, double off, float radius)
{
    KxVec3 side = unit ^ KxTestRandomDirection(rng);
    side.Normalize();
    const KxVec3 c = org + unit * along + side * off;
    return {{(float)c.x, (float)c.y, (float)c.z}, radius};
}

}  // namespace

// The pair filter answers in each lane as the test of one ball does: for balls far from the
// line and through it, for balls whose rim lies within a ten-millionth of the slab margin
// off the line, either way, for infinite radii and for lines far from the origin of
// coordinates.
TEST(KxShellLatticeBallPairFilter, EachLaneAnswersAsTheTestOfOneBall)
{
    std::mt19937 rng(23);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    int nClear = 0, nNear = 0;
    for (const double farOff : {0.0, 1e3}) {
        for (int i = 0; i < 2000; ++i) {
            const KxVec3 org = KxTestRandomPoint(rng, KxVec3(-2, -2, -2), KxVec3(2, 2, 2)) + KxVec3(farOff, -farOff, farOff), unit = KxTestRandomDirection(rng);
            const KxShellLatticeBallPairFilter pair(org, unit);
            FilterBall ball[2];
            for (FilterBall &b : ball) {
                const float radius = (i % 50 == 0 ? INFINITY : (float)(0.01 + 0.2 * u(rng)));
                // On the rim, off the line by the radius and the slab margin, give or take a
                // ten-millionth; or anywhere from on the line to well clear of it.
                const double rim = (double)radius + 4.0 * KxTolerance;
                const double off = (i % 3 == 0 ? rim * (1.0 + 1e-7 * (u(rng) - 0.5)) : 0.6 * u(rng));
                b = BallBesideLine(rng, org, unit, 4.0 * (u(rng) - 0.5), off, radius);
            }
            const int clear = pair.KeepClear(ball[0].centre, ball[0].radius, ball[1].centre, ball[1].radius);
            for (int lane = 0; lane < 2; ++lane) {
                const bool one = KxShellLatticeBallKeepsClearOfLine(ball[lane].centre, ball[lane].radius, org, unit);
                EXPECT_EQ(one, ((clear >> lane) & 1) != 0) << "lane " << lane << " ray " << i << " from " << org.Txt();
                (one ? nClear : nNear) += 1;
            }
        }
    }
    EXPECT_LT(1000, nClear);
    EXPECT_LT(1000, nNear);
}
