/*
 * Compares a quick triangle-against-block check with the full polygon test. The quick check
 * answers CROSSING, APART or UNSURE, and the first two must match the full test, while UNSURE
 * makes no claim and leaves the decision to it. The tests go from hand-placed triangles with known
 * answers, through unusable input, to random triangles aimed at the tolerance bands. They also
 * demand that UNSURE stays the less frequent answer.
 */
#include <gtest/gtest.h>

#include <math.h>

#include <random>
#include <string>
#include <vector>

#include "base/kxpolygonnormal.h"
#include "base/kxtolerance.h"
#include "geometry/kxcollisionofpolygon.h"
#include "geometry/kxtriangleblockscreen.h"

namespace {

// The class has a method of the same name, so Screen(tri, nom).Screen(mn, mx) builds a temporary
// object and then asks it.
typedef KxTriangleBlockScreen Screen;

// The full test's answer for a triangle with its average normal, as the lattice asks it.
KXBOOL FullTest(const KxVec3 tri[3], const KxVec3 &mn, const KxVec3 &mx)
{
    // The order matters: the projections belong to the polygon set just before, and they must be
    // ready when the block is checked.
    KxCollisionOfPolygon coll;
    coll.SetPolygon1(3, tri, KxGetAverageNormalVector(3, tri));
    coll.PrecomputeProjectionOfPolygon1();
    return coll.CheckIntersectionBetweenPolygon1AndBlock(mn, mx);
}

// The block [1, 2]^3 against triangles placed to need each part of the screen.
TEST(TriangleBlockScreen, NamedPlacements)
{
    const double t = KxTolerance;
    const KxVec3 mn(1, 1, 1), mx(2, 2, 2);
    // Each row gives both answers. UNSURE appears with KXTRUE and with KXFALSE: half a tolerance
    // above the face still counts as touching, three tolerances do not, and the screen leaves both
    // open. In the row beside a block edge, the triangle lies in the plane x - y = 1.3, while x -
    // y is at most 1 in the block, so they are apart although their boxes overlap.
    const struct {
        const char *what;
        KxVec3 tri[3];
        Screen::Answer answer;
        KXBOOL full;
    } cases[] = {
        {"inside the block", {KxVec3(1.2, 1.2, 1.5), KxVec3(1.8, 1.3, 1.5), KxVec3(1.4, 1.9, 1.6)}, Screen::CROSSING, KXTRUE},
        {"an edge through the block, corners outside", {KxVec3(0.5, 1.5, 1.5), KxVec3(2.5, 1.5, 1.5), KxVec3(1.5, 4, 1.5)}, Screen::CROSSING, KXTRUE},
        {"slicing the block, edges far outside", {KxVec3(-5, -5, 1.5), KxVec3(9, -5, 1.4), KxVec3(1.5, 9, 1.6)}, Screen::CROSSING, KXTRUE},
        {"far beside", {KxVec3(3, 3, 3), KxVec3(4, 3, 3), KxVec3(3, 4, 3)}, Screen::APART, KXFALSE},
        {"parallel above the top face by 20 tolerances",
         {KxVec3(0, 0, 2 + 20 * t), KxVec3(3, 0, 2 + 20 * t), KxVec3(0, 3, 2 + 20 * t)},
         Screen::APART,
         KXFALSE},
        {"beside a block edge, the boxes overlapping", {KxVec3(2.3, 1.0, 0), KxVec3(1.8, 0.5, 3), KxVec3(2.5, 1.2, 1.5)}, Screen::APART, KXFALSE},
        {"lying in the top face's plane", {KxVec3(0, 0, 2), KxVec3(3, 0, 2), KxVec3(0, 3, 2)}, Screen::UNSURE, KXTRUE},
        {"half a tolerance above the top face", {KxVec3(0, 0, 2 + t / 2), KxVec3(3, 0, 2 + t / 2), KxVec3(0, 3, 2 + t / 2)}, Screen::UNSURE, KXTRUE},
        {"three tolerances above the top face", {KxVec3(0, 0, 2 + 3 * t), KxVec3(3, 0, 2 + 3 * t), KxVec3(0, 3, 2 + 3 * t)}, Screen::UNSURE, KXFALSE},
        {"a corner touching the block's corner", {KxVec3(2, 2, 2), KxVec3(3, 2.5, 2.5), KxVec3(2.5, 3, 2.5)}, Screen::UNSURE, KXTRUE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Screen screen(c.tri, KxGetAverageNormalVector(3, c.tri));
        EXPECT_EQ(c.answer, screen.Screen(mn, mx));
        EXPECT_EQ(c.full, FullTest(c.tri, mn, mx));
    }
}

TEST(TriangleBlockScreen, UnsureWithoutAUnitNormalOrFinitePoints)
{
    const KxVec3 tri[3] = {KxVec3(1.2, 1.2, 1.5), KxVec3(1.8, 1.3, 1.5), KxVec3(1.4, 1.9, 1.6)};
    const KxVec3 nom = KxGetAverageNormalVector(3, tri);
    const KxVec3 mn(1, 1, 1), mx(2, 2, 2);
    // The same triangle and block give a firm answer with good input, so each UNSURE below comes
    // from the one value that was spoiled.
    EXPECT_EQ(Screen::CROSSING, Screen(tri, nom).Screen(mn, mx));
    EXPECT_EQ(Screen::UNSURE, Screen(tri, nom * 2.0).Screen(mn, mx));
    EXPECT_EQ(Screen::UNSURE, Screen(tri, KxVec3()).Screen(mn, mx));
    // Ordering comparisons with NaN are false, so without a check of its own a NaN corner could
    // slip through to a firm answer.
    KxVec3 bad[3] = {tri[0], tri[1], KxVec3(NAN, 1.5, 1.5)};
    EXPECT_EQ(Screen::UNSURE, Screen(bad, nom).Screen(mn, mx));
    bad[2].Set(INFINITY, 1.5, 1.5);
    EXPECT_EQ(Screen::UNSURE, Screen(bad, nom).Screen(mn, mx));
    EXPECT_EQ(Screen::UNSURE, Screen(tri, nom).Screen(KxVec3(1, 1, NAN), mx));
}

// A coordinate that often lies on a cell face of the grid or within a few tolerances of
// one, so that the screen meets the full test's tolerance bands.
double GridCoordinate(std::mt19937 &rng, double cell)
{
    // The offsets are absolute and do not grow with the cell. Zero is listed twice, which makes a
    // hit exactly on a face twice as likely as any other single offset.
    const double offsets[] = {0.0, 0.0, 1e-6, -1e-6, 5e-6, -5e-6, 1e-5, -1e-5, 3e-5, -3e-5, 8e-5, -8e-5, 2e-4};
    std::uniform_real_distribution<double> u(0.0, 3.0);
    // Three cells in a row have four faces, 0 to 3. Both bounds of the distribution are included,
    // hence the - 1 for the last index.
    std::uniform_int_distribution<int> face(0, 3), pick(0, (int)(sizeof(offsets) / sizeof(offsets[0])) - 1);
    // About half of the values are spread evenly over the grid, the others sit at a face: with
    // cell 0.37, face 2 and offset -1e-5 the result is 0.73999.
    return (rng() % 2 == 0) ? u(rng) * cell : face(rng) * cell + offsets[pick(rng)];
}

// Random triangles of several shapes against every cell of a 3 x 3 x 3 grid: each answer the
// screen gives must be the full test's, and the screen must settle most pairs.
TEST(TriangleBlockScreen, AgreesWithTheFullTestOnRandomTriangles)
{
    std::mt19937 rng(20261216);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const char *const kinds[] = {"general", "sliver", "short edge", "axis-aligned", "corners near cell faces", "large", "tiny"};
    // Unlike 1.0, the size 0.37 has no exact binary form, so its cell faces carry rounding errors.
    for (const double cell : {1.0, 0.37}) {
        for (int kind = 0; kind < 7; ++kind) {
            SCOPED_TRACE(std::string(kinds[kind]) + " in cells of " + std::to_string(cell));
            // The counts start again for each shape and cell size, so one easy kind cannot make up
            // for another.
            long nDecided = 0, nPairs = 0, nCrossing = 0, nApart = 0;
            for (int n = 0; n < 60; ++n) {
                KxVec3 tri[3];
                for (KxVec3 &p : tri) {
                    p.Set(u(rng) * 3.0 * cell, u(rng) * 3.0 * cell, u(rng) * 3.0 * cell);
                }
                switch (kind) {
                case 1:  // nearly on one line
                    // The third corner is put on the side between the first two and then shifted
                    // by at most 3e-5 along each axis.
                    tri[2] = tri[0] + (tri[1] - tri[0]) * u(rng) + KxVec3(u(rng), u(rng), u(rng)) * 3e-5;
                    break;
                case 2:  // two corners a few tolerances apart
                    tri[1] = tri[0] + KxVec3(u(rng) - 0.5, u(rng) - 0.5, u(rng) - 0.5) * 6e-5;
                    break;
                case 3: {  // in a plane of constant coordinate, often a cell face
                    const int axis = (int)(rng() % 3);
                    const double c = GridCoordinate(rng, cell);
                    for (KxVec3 &p : tri) {
                        p[axis] = c;
                    }
                    break;
                }
                case 4:
                    for (KxVec3 &p : tri) {
                        p.Set(GridCoordinate(rng, cell), GridCoordinate(rng, cell), GridCoordinate(rng, cell));
                    }
                    break;
                case 5:
                    for (KxVec3 &p : tri) {
                        // Scales the triangle four times about the grid's centre: coordinates from
                        // 0 to 3 cells become -4.5 to 7.5, and 1.5 stays 1.5. Many edges then pass
                        // outside the grid while the face cuts through it.
                        p = p * 4.0 - KxVec3(4.5, 4.5, 4.5) * cell;
                    }
                    break;
                case 6:
                    tri[1] = tri[0] + KxVec3(u(rng), u(rng), u(rng)) * 0.05 * cell;
                    tri[2] = tri[0] + KxVec3(u(rng), u(rng), u(rng)) * 0.05 * cell;
                    break;
                default:
                    break;
                }
                const KxVec3 nom = KxGetAverageNormalVector(3, tri);
                // A normal has length 1 or, for a degenerate triangle, 0, so 0.5 separates the two
                // cases despite rounding.
                if (nom.GetSquareLength() < 0.5) {
                    continue;  // no normal: the lattice never screens such a triangle
                }
                const Screen screen(tri, nom);
                for (int i = 0; i < 27; ++i) {
                    // The index is read as three base-3 digits: i = 14 gives the cell (2, 1, 1).
                    const KxVec3 mn = KxVec3(i % 3, (i / 3) % 3, i / 9) * cell, mx = mn + KxVec3(cell, cell, cell);
                    const Screen::Answer answer = screen.Screen(mn, mx);
                    ++nPairs;
                    if (answer == Screen::UNSURE) {
                        continue;
                    }
                    ++nDecided;
                    nCrossing += (answer == Screen::CROSSING) ? 1 : 0;
                    nApart += (answer == Screen::APART) ? 1 : 0;
                    const KXBOOL full = FullTest(tri, mn, mx);
                    // The first disagreement ends the test and prints the triangle and the cell,
                    // so the case can be repeated by hand.
                    ASSERT_EQ(answer == Screen::CROSSING ? KXTRUE : KXFALSE, full)
                        << "triangle " << tri[0].Txt() << " / " << tri[1].Txt() << " / " << tri[2].Txt() << " cell " << mn.Txt();
                }
            }
            // Without these counts, a screen that answered UNSURE to everything would pass. Both
            // firm answers must occur, and together they must settle more than half of the pairs.
            EXPECT_LT(0, nCrossing);
            EXPECT_LT(0, nApart);
            EXPECT_LT(nPairs / 2, nDecided);
        }
    }
}

}  // namespace
