/*
 * Checks the helpers that fit a point to lines and planes, halve the space between two lines,
 * divide a box into cells and sort points by distance. The fitting tests use lines and planes
 * through a known point, so the answer is known beforehand. The sorting tests go from fixed sets
 * to random ones and then to input that has no proper order, where they require an end and a
 * complete permutation, not a sequence. Overloads with other argument orders are called next to
 * each other, so the position of the count matters when editing the calls.
 */
#include <gtest/gtest.h>

#include <math.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include "geometry/kxpointset.h"
#include "geometry/tests/polygontestutil.h"

namespace {

TEST(LeastSquarePointFromLine, NearestPointOfLines)
{
    const KxVec3 axesOrg[2] = {KxVec3(0, 0, 0), KxVec3(0, 0, 0)};
    // The directions have lengths 3 and 1; they need not be unit vectors.
    const KxVec3 axesDir[2] = {KxVec3(3, 0, 0), KxVec3(0, 1, 0)};
    KxVec3 p(9, 9, 9);
    ASSERT_EQ(KXOK, KxFindLeastSquarePointFromLine(p, 2, axesOrg, axesDir));
    EXPECT_TRUE(Near3(p, KxVec3(0, 0, 0)));

    const KxVec3 through(1, 2, 3);
    // The first three origins are moved away from the common point along their own directions, so
    // their lines still pass through (1, 2, 3). The fourth has a zero direction, and its far
    // origin would pull the result away if it were counted.
    const KxVec3 org[4] = {through + KxVec3(2, 0, 0), through + KxVec3(0, -5, 0), through + KxVec3(1, 1, 1), KxVec3(40, 50, 60)};
    const KxVec3 dir[4] = {KxVec3(1, 0, 0), KxVec3(0, 2, 0), KxVec3(1, 1, 1), KxVec3(0, 0, 0)};
    ASSERT_EQ(KXOK, KxFindLeastSquarePointFromLine(p, 4, org, dir));
    EXPECT_TRUE(Near3(p, through, 1e-9)) << "the line without direction is skipped";

    // Two lines at distance 2 crossing at right angles: the middle of their common normal.
    const KxVec3 skewOrg[2] = {KxVec3(0, 0, -1), KxVec3(0, 0, 1)};
    ASSERT_EQ(KXOK, KxFindLeastSquarePointFromLine(p, 2, skewOrg, axesDir));
    EXPECT_TRUE(Near3(p, KxVec3(0, 0, 0), 1e-9));

    // Every point of the line midway between these two fits equally well, so there is no unique
    // solution and the call fails.
    const KxVec3 parallelOrg[2] = {KxVec3(0, 0, 0), KxVec3(0, 1, 0)};
    const KxVec3 parallelDir[2] = {KxVec3(1, 0, 0), KxVec3(1, 0, 0)};
    EXPECT_EQ(KXERR, KxFindLeastSquarePointFromLine(p, 2, parallelOrg, parallelDir));
}

TEST(LeastSquarePoint, PlanesAndLinesTogether)
{
    // With neither planes nor lines the pair holds KXERR and the zero vector, the same as for an
    // underdetermined system below.
    KxPair<KXRESULT, KxVec3> r = KxFindLeastSquarePoint(KxConstArrayMask<KxPlane>(), KxConstArrayMask<KxLine3>());
    EXPECT_EQ(KXERR, r.a);
    EXPECT_TRUE(Near3(r.b, KxVec3(0, 0, 0)));

    // The planes are x = 1, y = 2 and z = 3. Their other coordinates are arbitrary and must not
    // affect the common point (1, 2, 3).
    const KxPlane planes[3] = {KxPlane(KxVec3(1, 7, 7), KxVec3(1, 0, 0)), KxPlane(KxVec3(5, 2, 5), KxVec3(0, 1, 0)),
                               KxPlane(KxVec3(-4, 4, 3), KxVec3(0, 0, 1))};
    r = KxFindLeastSquarePoint(KxConstArrayMask<KxPlane>(3, planes), KxConstArrayMask<KxLine3>());
    ASSERT_EQ(KXOK, r.a);
    EXPECT_TRUE(Near3(r.b, KxVec3(1, 2, 3), 1e-9));

    // The line is x = 1, y = 2, given by its first member as point and its third as direction. The
    // middle member is not on that line, and the expected result shows that it has no influence.
    const KxLine3 vertical = {KxVec3(1, 2, -8), KxVec3(100, 100, 100), KxVec3(0, 0, 1)};
    r = KxFindLeastSquarePoint(KxConstArrayMask<KxPlane>(1, planes + 2), KxConstArrayMask<KxLine3>(1, &vertical));
    ASSERT_EQ(KXOK, r.a);
    EXPECT_TRUE(Near3(r.b, KxVec3(1, 2, 3), 1e-9));

    r = KxFindLeastSquarePoint(KxConstArrayMask<KxPlane>(2, planes), KxConstArrayMask<KxLine3>());
    EXPECT_EQ(KXERR, r.a) << "two planes leave a line of solutions";
    EXPECT_TRUE(Near3(r.b, KxVec3(0, 0, 0)));
}

TEST(BisectorPlane, CrossingParallelAndDegenerateLines)
{
    KxPlane pl;
    ASSERT_EQ(KXOK, KxGetBisectorPlane(pl, KxVec3(-1, 0, 0), KxVec3(1, 0, 0), KxVec3(0, -1, 0), KxVec3(0, 1, 0)));
    EXPECT_TRUE(Near3(pl.GetOrigin(), KxVec3(0, 0, 0)));
    // The normal runs from the first point of the second line to that of the first, (-1, 0, 0) -
    // (0, -1, 0) = (-1, 1, 0), made a unit vector. The plane therefore contains the mean direction
    // (1, 1, 0).
    EXPECT_TRUE(Near3(pl.GetNormal(), KxVec3(-1, 1, 0) / sqrt(2.0)));

    // Parallel lines are accepted as well: the plane lies halfway at y = 0.5, and its normal again
    // points towards the first line.
    ASSERT_EQ(KXOK, KxGetBisectorPlane(pl, KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(0, 1, 0), KxVec3(1, 1, 0)));
    EXPECT_TRUE(Near3(pl.GetOrigin(), KxVec3(0, 0.5, 0)));
    EXPECT_TRUE(Near3(pl.GetNormal(), KxVec3(0, -1, 0)));

    // A second line given against the first's direction is turned back first: the same plane.
    KxPlane along, against;
    ASSERT_EQ(KXOK, KxGetBisectorPlane(along, KxVec3(-1, 0, 0), KxVec3(1, 0, 0), KxVec3(0, -1, 1), KxVec3(1, 0, 1)));
    ASSERT_EQ(KXOK, KxGetBisectorPlane(against, KxVec3(-1, 0, 0), KxVec3(1, 0, 0), KxVec3(0, -1, 1), KxVec3(-1, -2, 1)));
    EXPECT_TRUE(Near3(along.GetOrigin(), against.GetOrigin()));
    EXPECT_TRUE(Near3(along.GetNormal(), against.GetNormal()));
    EXPECT_TRUE(Near3(along.GetOrigin(), KxVec3(1, 0, 0.5))) << "halfway along the common normal";

    // The offset between the first points runs along the mean direction: no plane.
    EXPECT_EQ(KXERR, KxGetBisectorPlane(pl, KxVec3(-1, 0, 0), KxVec3(1, 0, 0), KxVec3(0, -1, 0), KxVec3(0, -3, 0)));

    // The two lines cross, but their first points coincide, so there is no offset to take a normal
    // from. The result thus depends on which points describe a line, not just on the line.
    EXPECT_EQ(KXERR, KxGetBisectorPlane(pl, KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(0, 0, 0), KxVec3(0, 1, 0)));
    EXPECT_EQ(KXERR, KxGetBisectorPlane(pl, KxVec3(0, 0, 0), KxVec3(0, 0, 0), KxVec3(0, 1, 0), KxVec3(0, 2, 0)));
}

TEST(LatticeDivision, AboutTheRequestedNumberOfCubicCells)
{
    // The cell side is the cube root of volume by count. For the 20 x 10 x 5 box and 8 cells that
    // is the cube root of 125, so 5, which gives 4, 2 and 1 cells. With count 1 the side is 10,
    // and the z extent of 5 still gets one cell. The corners may come in either order.
    struct Case {
        KxVec3 c1, c2;
        int count, nx, ny, nz;
        KxVec3 cell;
    } cases[] = {
        {KxVec3(0, 0, 0), KxVec3(10, 10, 10), 1000, 10, 10, 10, KxVec3(1, 1, 1)},
        {KxVec3(10, 10, 10), KxVec3(0, 0, 0), 1000, 10, 10, 10, KxVec3(1, 1, 1)},
        {KxVec3(0, 0, 0), KxVec3(20, 10, 5), 8, 4, 2, 1, KxVec3(5, 5, 5)},
        {KxVec3(0, 0, 0), KxVec3(20, 10, 5), 0, 2, 1, 1, KxVec3(10, 10, 5)},  // a count below 1 counts as 1
        {KxVec3(0, 0, 0), KxVec3(4, 6, 0), 100, 1, 1, 1, KxVec3(4, 6, 0)},    // a flat box
    };
    for (const Case &c : cases) {
        int nx = 0, ny = 0, nz = 0;
        KxVec3 cell;
        KxCalculateLatticeDivision3(nx, ny, nz, &cell, c.c1, c.c2, c.count);
        EXPECT_EQ(c.nx, nx);
        EXPECT_EQ(c.ny, ny);
        EXPECT_EQ(c.nz, nz);
        EXPECT_TRUE(Near3(cell, c.cell));
        const KxVec3 box[2] = {c.c1, c.c2};
        // The corners can also be passed as an array, and the cell size is optional: null leaves
        // it out.
        KxCalculateLatticeDivision3(nx, ny, nz, nullptr, box, c.count);
        EXPECT_EQ(c.nx, nx);
    }
    // A needle of a box: the long side gets as many cells as an int holds, never more.
    int nx, ny, nz;
    // The volume is 1, so a cell side is 0.1 for 1000 cells. That would ask for 1e301 cells along
    // x, far beyond an int, while y still gets its minimum of 1 and z gets 10.
    KxCalculateLatticeDivision3(nx, ny, nz, nullptr, KxVec3(0, 0, 0), KxVec3(1e300, 1e-300, 1), 1000);
    EXPECT_EQ(std::numeric_limits<int>::max(), nx);
    EXPECT_EQ(1, ny);
    EXPECT_EQ(10, nz);
}

double SquaredDistance(const KxVec3 &a, const KxVec3 &b)
{
    return (a - b).GetSquareLength();
}

TEST(SortPointSet, OrdersByDistanceAndCarriesTheIndices)
{
    const KxVec3 ref(1, 1, 1);
    KxVec3 p[3] = {ref + KxVec3(3, 0, 0), ref + KxVec3(0, -1, 0), ref + KxVec3(0, 0, 2)};
    // The indices are a payload moved along with the points, not positions, hence the start at 10.
    // The distances are 3, 1 and 2, so the order becomes 11, 12, 10.
    int idx[3] = {10, 11, 12};
    EXPECT_EQ(KXOK, KxSortPointSet3(3, p, idx, ref));
    EXPECT_TRUE(Near3(p[0], ref + KxVec3(0, -1, 0)));
    EXPECT_TRUE(Near3(p[1], ref + KxVec3(0, 0, 2)));
    EXPECT_TRUE(Near3(p[2], ref + KxVec3(3, 0, 0)));
    EXPECT_EQ(11, idx[0]);
    EXPECT_EQ(12, idx[1]);
    EXPECT_EQ(10, idx[2]);

    KxVec3 q[3] = {ref + KxVec3(3, 0, 0), ref + KxVec3(0, -1, 0), ref + KxVec3(0, 0, 2)};
    // This overload takes the points first and the count third, allows a null index array and is
    // given a bound; 9.0 is the square of the largest distance, 3.
    EXPECT_EQ(KXOK, KxSortPointSet3(q, nullptr, 3, ref, 9.0));
    EXPECT_TRUE(Near3(q[0], ref + KxVec3(0, -1, 0)));
    EXPECT_TRUE(Near3(q[2], ref + KxVec3(3, 0, 0)));
}

TEST(SortPointSet, EqualDistancesStayTogether)
{
    // Four points on the unit sphere and two at distance 2, mixed.
    KxVec3 p[6] = {KxVec3(2, 0, 0), KxVec3(1, 0, 0), KxVec3(0, -1, 0), KxVec3(0, 0, 2), KxVec3(0, 1, 0), KxVec3(0, 0, -1)};
    int idx[6] = {0, 1, 2, 3, 4, 5};
    ASSERT_EQ(KXOK, KxSortPointSet3(6, p, idx, KxVec3(0, 0, 0)));
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(1.0, p[i].GetLength(), 1e-12) << i;
    }
    EXPECT_NEAR(2.0, p[4].GetLength(), 1e-12);
    EXPECT_NEAR(2.0, p[5].GetLength(), 1e-12);
    std::vector<int> seen(idx, idx + 6);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5}), seen);
}

TEST(SortPointSet, RandomSetsComeOutAscendingFromTheFarthestPair)
{
    // A fixed seed repeats the same sets on each run. The rounds use 2 to 135 points.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-10, 10);
    for (int round = 0; round < 20; ++round) {
        const int n = 2 + round * 7;
        std::vector<KxVec3> p;
        for (int i = 0; i < n; ++i) {
            p.push_back(KxVec3(u(rng), u(rng), u(rng)));
        }
        // The reference is the first point of the farthest pair.
        KxVec3 ref;
        // Starting below zero lets the first pair be taken in any case, and the strict comparison
        // keeps the earliest of equal pairs.
        double far = -1;
        for (int i = 0; i < n; ++i) {
            for (int j = i + 1; j < n; ++j) {
                if (SquaredDistance(p[i], p[j]) > far) {
                    far = SquaredDistance(p[i], p[j]);
                    ref = p[i];
                }
            }
        }
        std::vector<KxVec3> sorted = p;
        std::vector<int> idx(n);
        for (int i = 0; i < n; ++i) {
            idx[i] = i;
        }
        // No reference is passed, so the function has to choose the same point as the search
        // above.
        ASSERT_EQ(KXOK, KxSortPointSet3(n, sorted.data(), idx.data()));
        for (int i = 0; i < n; ++i) {
            // A tolerance of 0.0 demands that points are moved unchanged, never recomputed.
            EXPECT_TRUE(Near3(sorted[i], p[idx[i]], 0.0)) << "indices follow the points";
            if (i > 0) {
                // The slack of 1e-5 is a length, hence the roots; it admits neighbours swapped
                // when their distances differ by no more than that.
                EXPECT_LE(sqrt(SquaredDistance(sorted[i - 1], ref)), sqrt(SquaredDistance(sorted[i], ref)) + 1e-5);
            }
        }
    }
}

TEST(SortPointSet, EndsForPointsTheBisectionCannotSeparate)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A comparison with a NaN is false, so a loop that waits for an interval to shrink or a point
    // to fall on one side could go on for ever. The rows put such values, an infinity or too small
    // a bound into the call.
    struct Case {
        const char *what;
        std::vector<KxVec3> p;
        double bound;
    } cases[] = {
        {"a bound below the distances", {KxVec3(5, 0, 0), KxVec3(3, 0, 0), KxVec3(4, 0, 0)}, 1.0},
        {"a coordinate not a number", {KxVec3(1, 0, 0), KxVec3(nan, 0, 0), KxVec3(2, 0, 0), KxVec3(0.5, 0, 0)}, 4.0},
        {"an infinite coordinate", {KxVec3(1, 0, 0), KxVec3(inf, 0, 0), KxVec3(2, 0, 0)}, inf},
        {"a bound not a number", {KxVec3(1, 0, 0), KxVec3(3, 0, 0), KxVec3(2, 0, 0)}, nan},
    };
    for (const Case &c : cases) {
        std::vector<KxVec3> p = c.p;
        std::vector<int> idx;
        for (int i = 0; i < (int)p.size(); ++i) {
            idx.push_back(i);
        }
        EXPECT_EQ(KXOK, KxSortPointSet3(p.data(), idx.data(), (long)p.size(), KxVec3(0, 0, 0), c.bound)) << c.what;
        // Sorting the carried indices and comparing them with 0, 1, 2 and so on finds both lost
        // and doubled entries. The order of the points is left unchecked, since a NaN has no place
        // in it.
        std::vector<int> seen = idx;
        std::sort(seen.begin(), seen.end());
        for (int i = 0; i < (int)seen.size(); ++i) {
            EXPECT_EQ(i, seen[i]) << c.what << ": the points are permuted, none lost";
        }
    }
    std::vector<KxVec3> withNan = {KxVec3(1, 0, 0), KxVec3(nan, 0, 0), KxVec3(2, 0, 0)};
    // Without a bound the function has to cope with the NaN on its own, first with no reference
    // point and then with one given.
    EXPECT_EQ(KXOK, KxSortPointSet3(3, withNan.data(), nullptr));
    EXPECT_EQ(KXOK, KxSortPointSet3(3, withNan.data(), nullptr, KxVec3(0, 0, 0)));
}

}  // namespace
