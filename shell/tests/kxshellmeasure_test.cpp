/*
 * Checks the measuring calls of a mesh: areas, volume, boxes, centres, lengths, angles, normals,
 * colours and edge lookup, against values that can be worked out by hand. Most tests walk a table
 * of cases and build a fresh shell for each, so no matrix or cached box carries over. Many repeat
 * a measurement under a matrix, because results must describe the mesh where the matrix places it.
 * Calls given a bad handle run while a recorder holds the printed text, and taking that text after
 * each call ties one message to one call. Variables start at values the call should not return,
 * which shows whether it wrote to them.
 */
#include <gtest/gtest.h>

#include <math.h>

#include <functional>
#include <string>
#include <vector>

#include "base/kxcolor.h"
#include "base/kxplane.h"
#include "base/tests/kxrecordingoutput.h"
#include "geometry/kxboundingboxmaker3.h"
#include "kxshellfixture.h"
#include "shell/kxshell.h"
#include "shell/kxshellsearch.h"

namespace {

typedef KxShell::VertexHandle VtHd;
typedef KxShell::PolygonHandle PlHd;

const double Pi = 3.14159265358979323846;

// Maps a point p to s * p + move. Translate has to come before Scale: with s = 2 and move (10, 0,
// 0) the corner (1, 1, 1) goes to (12, 2, 2), whereas the other order would double the move as
// well.
KxMatrix4x4 ScaledAndMoved(double s, const KxVec3 &move)
{
    KxMatrix4x4 mat;
    mat.Translate(move);
    mat.Scale(s, s, s);
    return mat;
}

TEST(KxShellMeasure, PolygonAreaIgnoresWindingAndDegenerateLoopsGiveZero)
{
    // The L is a 2 x 2 square without a 1 x 1 corner, so 4 - 1 = 3. The tilted triangle has legs 2
    // and 3, so 2 * 3 / 2 = 3, and it lies off the xy plane to show that the area is measured in
    // space.
    struct Case {
        const char *name;
        std::vector<KxVec3> pos;
        double area;
    } cases[] = {
        {"square counter-clockwise", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 1.0},
        {"square clockwise", {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, 1.0},
        {"tilted triangle", {{0, 0, 0}, {2, 0, 0}, {0, 0, 3}}, 3.0},
        {"non-convex L", {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}}, 3.0},
        {"triangle with two equal corners", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}}, 0.0},
        {"two vertices", {{0, 0, 0}, {1, 0, 0}}, 0.0},
    };
    for (const Case &c : cases) {
        KxShell shell;
        const PlHd plHd = KxAddTestLoop(shell, c.pos);
        // Both names must give the same unsigned area, which is why the clockwise square expects
        // +1 and not -1.
        EXPECT_NEAR(c.area, shell.GetPolygonArea(plHd), 1e-12) << c.name;
        EXPECT_NEAR(c.area, shell.GetAreaOfPolygon(plHd), 1e-12) << c.name;
    }
}

TEST(KxShellMeasure, CubeVolumeAndAreaFollowOrientationAndMatrix)
{
    // Volume is signed by the facing of the polygons and area is not. Scaling by 2 multiplies
    // volume by 8 and area by 4, so the unit cube goes from 1 and 6 to 8 and 24, while the move
    // changes neither because the cube is closed.
    struct Case {
        const char *name;
        double lo, hi;
        bool inverted;
        bool placed;  // scaled by 2 and moved away from the origin
        double volume, area;
    } cases[] = {
        {"unit cube facing outward", 0, 1, false, false, 1.0, 6.0},       {"unit cube facing inward", 0, 1, true, false, -1.0, 6.0},
        {"cube off the origin", 3, 5, false, false, 8.0, 24.0},           {"unit cube placed by matrix", 0, 1, false, true, 8.0, 24.0},
        {"inverted cube placed by matrix", 0, 1, true, true, -8.0, 24.0},
    };
    for (const Case &c : cases) {
        KxShell shell;
        const KxTestCube cube = KxMakeTestCube(shell, c.lo, c.hi);
        if (c.inverted) {
            // Every face must be flipped. With only some of them inverted their contributions
            // would partly cancel, and the volume would be neither 1 nor -1.
            for (PlHd plHd : cube.plg) {
                shell.InvertPolygon(plHd);
            }
        }
        if (c.placed) {
            shell.SetMatrix(ScaledAndMoved(2.0, KxVec3(7, -3, 11)));
        }
        EXPECT_NEAR(c.volume, shell.ComputeVolume(), 1e-9) << c.name;
        EXPECT_NEAR(c.area, shell.ComputeTotalArea(), 1e-9) << c.name;
    }
}

TEST(KxShellMeasure, OpenShellVolumeDependsOnOrigin)
{
    double volume[2];
    for (int i = 0; i < 2; ++i) {
        KxShell shell;
        // The second cube is the first one shifted by 1 along all three axes. A closed cube would
        // give 1 in both places, so any difference comes from the missing face.
        const KxTestCube cube = KxMakeTestCube(shell, 0.0 + i, 1.0 + i);
        shell.DeletePolygon(cube.plg[1]);
        volume[i] = shell.ComputeVolume();
    }
    // Each remaining face adds its signed distance from the origin times its area over 3.
    EXPECT_NEAR(2.0 / 3.0, volume[0], 1e-12);
    // The three near faces lie at distance 1 and face the origin, adding -1/3 each. The two far
    // faces left lie at distance 2 and add 2/3 each, so the sum is 4/3 - 1 = 1/3.
    EXPECT_NEAR(1.0 / 3.0, volume[1], 1e-12);
}

TEST(KxShellMeasure, ShellBoxIsCachedGrownAndRefreshed)
{
    KxShell shell;
    KxVec3 mn(9, 9, 9), mx(9, 9, 9);
    shell.GetBoundingBox(mn, mx);
    KxExpectVec(KxVec3(0, 0, 0), mn, "empty min");
    KxExpectVec(KxVec3(0, 0, 0), mx, "empty max");

    // The empty answer must not have been cached, or the new vertex would grow it from zero.
    const VtHd first = shell.AddVertexH(KxVec3(1, 2, 3));
    shell.GetBoundingBox(mn, mx);
    KxExpectVec(KxVec3(1, 2, 3), mn, "one vertex min");
    KxExpectVec(KxVec3(1, 2, 3), mx, "one vertex max");

    // This vertex widens the box in two directions at once: x falls to -1 and y rises to 5, while
    // z stays at 3.
    const VtHd second = shell.AddVertexH(KxVec3(-1, 5, 3));
    KxVec3 bbx[2];
    shell.GetBoundingBox(bbx);
    KxExpectVec(KxVec3(-1, 2, 3), bbx[0], "grown min");
    KxExpectVec(KxVec3(1, 5, 3), bbx[1], "grown max");

    // Moving the vertex that held the extremes x = -1 and y = 5 must shrink the box. Merely
    // growing the old box by the new position would leave both extremes behind.
    shell.ModifyVertexPosition(second, KxVec3(0, 0, 0));
    shell.GetBoundingBox(mn, mx);
    KxExpectVec(KxVec3(0, 0, 0), mn, "moved min");
    KxExpectVec(KxVec3(1, 2, 3), mx, "moved max");

    // The frozen vertex sits at the origin and alone set the minimum, so leaving it out brings the
    // minimum up to the remaining vertex at (1, 2, 3).
    shell.FreezeVertex(second);
    shell.GetBoundingBox(mn, mx);
    KxExpectVec(KxVec3(1, 2, 3), mn, "frozen vertex left out");
    // Melting must come before the deletion, since otherwise the shell would have no vertex left
    // that counts towards the box.
    shell.MeltVertex(second);
    shell.DeleteVertex(first);
    shell.GetBoundingBox(mn, mx);
    KxExpectVec(KxVec3(0, 0, 0), mx, "deleted vertex left out");

    // The one remaining vertex is at the origin, so it lands on the move itself, 2 * 0 + 1 = 1 on
    // each axis, and a box around one point has no diagonal.
    shell.SetMatrix(ScaledAndMoved(2.0, KxVec3(1, 1, 1)));
    shell.GetBoundingBox(mn, mx);
    KxExpectVec(KxVec3(1, 1, 1), mn, "through the matrix");
    EXPECT_NEAR(0.0, shell.GetBoundingBoxDiagonalLength(), 1e-12);
}

TEST(KxShellMeasure, BoxCentreAndDiagonalOfPlacedCube)
{
    KxShell shell;
    KxMakeTestCube(shell);
    shell.SetMatrix(ScaledAndMoved(2.0, KxVec3(10, 0, 0)));
    KxVec3 mn, mx;
    shell.GetBoundingBox(mn, mx);
    KxExpectVec(KxVec3(10, 0, 0), mn, "min");
    KxExpectVec(KxVec3(12, 2, 2), mx, "max");
    KxExpectVec(KxVec3(11, 1, 1), shell.GetBoundingBoxCenter(), "centre");
    KxExpectVec(KxVec3(11, 1, 1), shell.GetShellCenter(), "shell centre");
    // The placed cube measures 2 on each side, so the diagonal is sqrt(4 + 4 + 4).
    EXPECT_NEAR(sqrt(12.0), shell.GetBoundingBoxDiagonalLength(), 1e-12);
}

TEST(KxShellMeasure, BoxOfListedVerticesSkipsBadOnesAndLeavesCache)
{
    KxShell shell;
    const KxTestCube cube = KxMakeTestCube(shell);
    KxVec3 whole[2];
    shell.GetBoundingBox(whole);

    // The bad handle stands between two good ones, so the call must carry on after reporting it:
    // (1, 0, 0) and (0, 1, 0) together give the maximum (1, 1, 0).
    const VtHd listed[3] = {cube.vtx[1], VtHd(999), cube.vtx[2]};
    KxVec3 mn, mx;
    KxRecordingOutput recorded;
    shell.GetBoundingBox(mn, mx, 3, listed);
    EXPECT_EQ(KxBadVertexConstText, recorded.Take());
    KxExpectVec(KxVec3(0, 0, 0), mn, "listed min");
    KxExpectVec(KxVec3(1, 1, 0), mx, "listed max");

    KxArray<VtHd> mask;
    mask.Set(1, &cube.vtx[7]);
    KxVec3 bbx[2];
    shell.GetBoundingBox(bbx, mask);
    KxExpectVec(KxVec3(1, 1, 1), bbx[0], "mask min");
    KxExpectVec(KxVec3(1, 1, 1), bbx[1], "mask max");

    // bbx still holds (1, 1, 1) from the call before, so an empty list must write zeros and not
    // leave the output as it was.
    shell.GetBoundingBox(bbx, 0, listed);
    KxExpectVec(KxVec3(0, 0, 0), bbx[0], "empty list min");
    KxExpectVec(KxVec3(0, 0, 0), bbx[1], "empty list max");

    // The three list calls came after the whole box was first asked for. Had one of them stored
    // its smaller result as the shell's box, this call would return it.
    shell.GetBoundingBox(mn, mx);
    KxExpectVec(whole[0], mn, "cache min kept");
    KxExpectVec(whole[1], mx, "cache max kept");

    // The listed vertices are boxed where the matrix places them.
    shell.SetMatrix(ScaledAndMoved(-2.0, KxVec3(0, 0, 5)));
    // Vertex 7 at (1, 1, 1) goes to (-2, -2, -2 + 5 = 3).
    shell.GetBoundingBox(mn, mx, KxConstArrayMask<VtHd>(1, &cube.vtx[7]));
    KxExpectVec(KxVec3(-2, -2, 3), mn, "placed min");
    KxExpectVec(KxVec3(-2, -2, 3), mx, "placed max");
    // The negative scale turns the order of coordinates round: x runs from 0 down to -2 and z from
    // 5 down to 3. Minimum and maximum must therefore be taken from the placed points, not by
    // placing the old minimum and maximum.
    KxBoundingBoxMaker3 maker;
    maker.Make(shell, 8, cube.vtx.data());
    maker.Get(mn, mx);
    KxExpectVec(KxVec3(-2, -2, 3), mn, "maker over the mesh, min");
    KxExpectVec(KxVec3(0, 0, 5), mx, "maker over the mesh, max");
}

TEST(KxShellMeasure, CentresThroughMatrixAndWithBadVertices)
{
    KxShell shell;
    const KxTestCube cube = KxMakeTestCube(shell);
    const VtHd bad(999);
    // The bad vertex must be left out of the divisor too: (0 + 1) / 2 = 0.5, where dividing by the
    // list length 3 would give 1/3.
    const VtHd group[3] = {cube.vtx[0], bad, cube.vtx[7]};

    KxVec3 cen;
    KxRecordingOutput recorded;
    shell.GetCenterOfVertexGroup(cen, 3, group);
    EXPECT_EQ(KxBadVertexConstText, recorded.Take());
    KxExpectVec(KxVec3(0.5, 0.5, 0.5), cen, "group skips the bad vertex");
    // With a count of 0 the handles are not to be used, and the result is the zero vector instead
    // of a division by zero.
    KxExpectVec(KxVec3(0, 0, 0), shell.GetCenter(0, group), "empty group");
    KxExpectVec(KxVec3(0.5, 0, 0.5), shell.GetCenter(cube.plg[2]), "face y = 0");

    shell.SetMatrix(ScaledAndMoved(2.0, KxVec3(0, 0, 4)));
    KxExpectVec(KxVec3(1, 0, 4), shell.GetCenter(cube.vtx[0], cube.vtx[1]), "edge");
    KxExpectVec(KxVec3(1, 0, 4), shell.GetCenter(KxShell::Edge{cube.vtx[1], cube.vtx[0]}), "edge pair");
    // The corners (0, 0, 0), (1, 0, 0) and (0, 1, 0) average to 1/3 in x and y. Doubling makes
    // that 2/3, and z comes only from the move of 4.
    KxExpectVec(KxVec3(2.0 / 3.0, 2.0 / 3.0, 4), shell.GetCenterOfTriangle(cen, cube.vtx[0], cube.vtx[1], cube.vtx[2]), "triangle");
    KxExpectVec(KxVec3(1, 1, 4), shell.GetCenterOfPolygon(cen, cube.plg[0]), "bottom face");

    // Each call is wrapped in a function so that overloads with different arguments share one
    // loop. They follow one rule: print one message and return the zero vector.
    struct Bad {
        const char *name;
        std::function<KxVec3()> call;
        const char *message;
    } bads[] = {
        {"edge", [&] { return shell.GetCenter(cube.vtx[0], bad); }, KxBadVertexConstText},
        {"triangle",
         [&] {
             // The nonzero start shows that the triangle form clears its output argument on a bad
             // vertex and does not return what was in it.
             KxVec3 c(5, 5, 5);
             return shell.GetCenterOfTriangle(c, bad, cube.vtx[0], cube.vtx[1]);
         },
         KxBadVertexConstText},
        {"polygon", [&] { return shell.GetCenter(PlHd(999)); }, KxBadPolygonText},
    };
    for (const Bad &b : bads) {
        // Filled with 7 so that the zeros compared below can only have come from the call.
        KxVec3 got(7, 7, 7);
        got = b.call();
        EXPECT_EQ(b.message, recorded.Take()) << b.name;
        KxExpectVec(KxVec3(0, 0, 0), got, b.name);
    }
}

TEST(KxShellMeasure, ChainAndLoopLengths)
{
    KxShell shell;
    const double d = 2.5;
    const VtHd two[2] = {shell.AddVertexH(KxVec3(0, 0, 0)), shell.AddVertexH(KxVec3(0, d, 0))};
    const VtHd three[3] = {two[0], two[1], shell.AddVertexH(KxVec3(0, d, 2))};
    // An edge length adds the n - 1 segments of an open chain, while a loop length also adds the
    // way back from last to first. Two vertices thus give 2.5 open and 5 as a loop, which walks
    // the same segment twice.
    EXPECT_DOUBLE_EQ(d, shell.GetEdgeLength(2, two));
    EXPECT_DOUBLE_EQ(d, shell.ComputeEdgeLength(2, two));
    EXPECT_DOUBLE_EQ(2 * d, shell.GetLoopLength(2, two));
    EXPECT_DOUBLE_EQ(2 * d, shell.GetLength(KxConstArrayMask<VtHd>(2, two), KXTRUE));
    EXPECT_DOUBLE_EQ(d, shell.GetLength(KxConstArrayMask<VtHd>(2, two), KXFALSE));
    EXPECT_DOUBLE_EQ(d + 2, shell.GetEdgeLength(3, three));
    // The closing side runs from (0, 2.5, 2) back to the origin, so its length is sqrt(6.25 + 4).
    EXPECT_NEAR(d + 2 + sqrt(d * d + 4), shell.GetLoopLength(3, three), 1e-12);
    // One vertex has no segment in either form, and as a loop it must not be joined to itself or
    // to the next array element.
    EXPECT_EQ(0.0, shell.GetLoopLength(1, two));
    EXPECT_EQ(0.0, shell.GetEdgeLength(1, two));
    EXPECT_DOUBLE_EQ(d * d, shell.GetEdgeSquareLength(two));
    EXPECT_DOUBLE_EQ(d, shell.GetEdgeLength(KxShell::Edge{two[1], two[0]}));

    // A bad vertex drops the segments it ends and is reported once.
    const VtHd gap[3] = {two[0], VtHd(999), two[1]};
    double len = -1;
    KxRecordingOutput recorded;
    // Of the three sides of this loop two end at the bad vertex, and only the closing side from
    // two[1] back to two[0] is left, which gives 2.5.
    len = shell.GetLoopLength(3, gap);
    EXPECT_EQ(KxBadVertexConstText, recorded.Take());
    EXPECT_DOUBLE_EQ(d, len);

    shell.SetMatrix(ScaledAndMoved(3.0, KxVec3(1, 1, 1)));
    EXPECT_DOUBLE_EQ(3 * d, shell.GetEdgeLength(two[0], two[1]));
}

TEST(KxShellMeasure, PolygonEdgeByIndex)
{
    KxShell shell;
    std::vector<VtHd> v;
    const PlHd plHd = KxAddTestLoop(shell, {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}}, &v);
    // The sides are 1, 2 and sqrt(5). The wrapped form must also handle negative indices, where
    // the C++ remainder is negative: -4 % 3 is -1, and adding 3 gives side 2. Index 7 wraps to
    // side 1.
    struct Case {
        int idx;
        double length;         // GetEdgeLength: only 0 .. n-1
        double wrappedLength;  // GetPolygonEdgeLength: taken modulo n
    } cases[] = {
        {0, 1, 1}, {1, 2, 2}, {2, sqrt(5.0), sqrt(5.0)}, {3, 0, 1}, {-1, 0, sqrt(5.0)}, {-4, 0, sqrt(5.0)}, {7, 0, 2},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(c.length, shell.GetEdgeLength(plHd, c.idx), 1e-12) << c.idx;
        EXPECT_NEAR(c.wrappedLength, shell.GetPolygonEdgeLength(plHd, c.idx), 1e-12) << c.idx;
    }
    // Side n - 1 runs from the last vertex back to the first, and its two ends keep the order of
    // the loop.
    const KxShell::Edge last = shell.GetPolygonEdge(plHd, 2);
    EXPECT_EQ(v[2], last.a);
    EXPECT_EQ(v[0], last.b);
    // Fetching the edge itself does not wrap: an index equal to the vertex count yields null
    // handles, unlike the wrapped length above.
    EXPECT_TRUE(shell.GetPolygonEdge(plHd, 3).a.IsNull());

    // A polygon without vertices must not divide by its count.
    const PlHd empty = shell.AddPolygonH(0, (const VtHd *)nullptr);
    EXPECT_EQ(0.0, shell.GetPolygonEdgeLength(empty, 5));
}

TEST(KxShellMeasure, PointToVertexDistances)
{
    KxShell shell;
    const VtHd v = shell.AddVertexH(KxVec3(1, 2, 2));
    const KxVec3 p(1, 0, 0);
    // The difference is (0, 2, 2), so the square is 0 + 4 + 4 = 8, whichever of the two arguments
    // comes first.
    EXPECT_DOUBLE_EQ(8.0, shell.GetPointToVertexSquareDistance(p, v));
    EXPECT_DOUBLE_EQ(8.0, shell.GetVertexToPointSquareDistance(v, p));
    EXPECT_DOUBLE_EQ(sqrt(8.0), shell.GetPointToVertexDistance(p, v));
    EXPECT_DOUBLE_EQ(sqrt(8.0), shell.GetVertexToPointDistance(v, p));
    double dist = -1;
    KxRecordingOutput recorded;
    // Only one vertex was added, so handle 3 refers to nothing. The result of 0 equals that of two
    // coinciding points, and only the message tells them apart.
    dist = shell.GetVertexToPointDistance(VtHd(3), p);
    EXPECT_EQ(KxBadVertexConstText, recorded.Take());
    EXPECT_EQ(0.0, dist);
}

TEST(KxShellMeasure, CornerCosines)
{
    // The two cosines measure different angles. turnCos compares the direction into the second
    // point with the direction out of it, so going straight on gives 1 and the equilateral
    // triangle turns by 120 degrees, -0.5. minCos belongs to the smallest corner between two
    // sides, which has the largest cosine: 60 degrees in the same triangle, 0.5. With fewer than
    // three vertices there is no corner, and minCos is -1.
    struct Case {
        const char *name;
        std::vector<KxVec3> pos;
        double turnCos;  // ComputeAngleCos of the first three points
        double minCos;   // ComputeMinimumAngleCos of the whole loop
    } cases[] = {
        {"collinear in order", {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}, 1.0, 1.0},
        {"right-angle turn", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 0.0, cos(Pi / 4)},
        {"first two equal", {{0, 0, 0}, {0, 0, 0}, {1, 1, 0}}, 1.0, 1.0},  // folds back on itself at the first corner
        {"square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 0.0, 0.0},
        {"equilateral triangle", {{0, 0, 0}, {1, 0, 0}, {0.5, sqrt(3.0) / 2, 0}}, -0.5, 0.5},
        {"30-60-90 triangle", {{0, 0, 0}, {sqrt(3.0), 0, 0}, {sqrt(3.0), 1, 0}}, 0.0, cos(Pi / 6)},
        {"two vertices", {{0, 0, 0}, {1, 0, 0}}, 1.0, -1.0},
    };
    for (const Case &c : cases) {
        KxShell shell;
        std::vector<VtHd> v;
        const PlHd plHd = KxAddTestLoop(shell, c.pos, &v);
        // ComputeAngleCos gets no count and works on three handles, so it must not be called with
        // the list of two.
        if (3 <= v.size()) {
            EXPECT_NEAR(c.turnCos, shell.ComputeAngleCos(v.data()), 1e-9) << c.name;
        }
        EXPECT_NEAR(c.minCos, shell.ComputeMinimumAngleCos((int)v.size(), v.data()), 1e-9) << c.name;
        EXPECT_NEAR(c.minCos, shell.ComputeMinimumAngleCos(plHd), 1e-9) << c.name;
    }
}

TEST(KxShellMeasure, DihedralAngleOfStoredNormals)
{
    // The angle must not depend on the length of the normals. With both of length 3 and 60 degrees
    // apart, the dot product is 4.5, and dividing by 3 * 3 gives the cosine 0.5. A quotient just
    // above 1 or below -1 must not reach acos, which would return NaN, and a zero normal must not
    // cause a division by zero.
    struct Case {
        KxVec3 n0, n1;
        bool scaled;  // read back through a matrix that doubles every length
        double angle;
    } cases[] = {
        {{0, 0, 1}, {0, 0, 1}, false, 0.0},
        {{0, 0, 1}, {0, 0, -1}, false, Pi},
        {{0, 0, 1}, {1, 0, 0}, false, Pi / 2},
        {{0, 0, 1.0000001}, {0, 0, 1.0000001}, false, 0.0},  // dot product above 1 by rounding
        {{0, 0, 1.0000001}, {0, 0, -1.0000001}, false, Pi},
        {{0, 0, 3}, {0, 3 * sin(Pi / 3), 3 * cos(Pi / 3)}, false, Pi / 3},
        {{0, 0, 1}, {0, sin(Pi / 3), cos(Pi / 3)}, true, Pi / 3},
        {{0, 0, 1}, {0, 0, 0}, false, Pi / 2},  // a zero normal gives a zero dot product
    };
    for (const Case &c : cases) {
        KxShell shell;
        const PlHd p0 = KxAddTestLoop(shell, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        const PlHd p1 = KxAddTestLoop(shell, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        if (c.scaled) {
            shell.SetMatrix(ScaledAndMoved(2.0, KxVec3(0, 0, 0)));
        }
        // The normals are written straight into the polygons. Both triangles have the same
        // corners, so the angle comes from the stored normals alone, and the doubling matrix acts
        // only when they are read: length 1 is read as 2.
        shell.GetPolygon(p0)->SetNormal(c.n0);
        shell.GetPolygon(p1)->SetNormal(c.n1);
        EXPECT_NEAR(c.angle, shell.ComputeDihedralAngle(p0, p1), 1e-9) << c.n0.Txt() << " / " << c.n1.Txt();
    }
    KxShell shell;
    const PlHd p0 = KxAddTestLoop(shell, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    double angle = -1;
    KxRecordingOutput recorded;
    // The shell holds two polygons, so handle 5 is bad. The 0 returned is also the angle of two
    // equal normals, and the message marks the difference.
    angle = shell.ComputeDihedralAngle(p0, PlHd(5));
    EXPECT_EQ(KxBadPolygonText, recorded.Take());
    EXPECT_EQ(0.0, angle);
}

TEST(KxShellMeasure, NormalReadBackThroughMatrix)
{
    // The values are given row by row, so the first row means x' = 2x + 5. The 5 must not affect a
    // normal, which is a direction: (1, 1, 0) is read as (2, 1, 0), not (7, 1, 0).
    const double scaleAndMove[16] = {2, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The last row makes w' equal to z. For the stored (0, 0, 2) both z' and w' are 2, and the
    // division by w' gives (0, 0, 1).
    const double projective[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0};
    struct Case {
        const char *name;
        const double *mat;  // null: no matrix
        KxVec3 stored, read;
    } cases[] = {
        {"no matrix", nullptr, {1, 1, 0}, {1, 1, 0}},
        {"scale x by 2, translation ignored", scaleAndMove, {1, 1, 0}, {2, 1, 0}},
        {"last row gives w' = z", projective, {0, 0, 2}, {0, 0, 1}},
    };
    for (const Case &c : cases) {
        KxShell shell;
        const PlHd plHd = KxAddTestLoop(shell, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        if (c.mat != nullptr) {
            shell.SetMatrix(KxMatrix4x4(c.mat));
        }
        shell.GetPolygon(plHd)->SetNormal(c.stored);
        KxVec3 nom;
        EXPECT_EQ(KXOK, shell.GetNormalOfPolygon(nom, plHd)) << c.name;
        KxExpectVec(c.read, nom, c.name);
        KxExpectVec(c.read, shell.GetNormal(plHd), c.name);
        // The overload that takes a plain index is called only after Encache, and it must put the
        // normal through the matrix just as the handle form does.
        shell.Encache();
        EXPECT_EQ(KXOK, shell.GetNormalOfPolygon(nom, 0)) << c.name;
        KxExpectVec(c.read, nom, c.name);
    }

    // Set and read back agree through an affine matrix.
    KxShell shell;
    const PlHd plHd = KxAddTestLoop(shell, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    shell.SetMatrix(KxMatrix4x4(scaleAndMove));
    // Unlike the direct write to the polygon, this setter takes the normal as seen through the
    // matrix. Reading doubles x, so 0.15 has to be stored for 0.3 to come back.
    shell.SetNormalOfPolygon(plHd, KxVec3(0.3, -2, 7));
    KxExpectVec(KxVec3(0.3, -2, 7), shell.GetNormal(plHd), "round trip");
}

TEST(KxShellMeasure, ColourReadBack)
{
    KxShell shell;
    const PlHd plHd = KxAddTestLoop(shell, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    KxColor col;
    col.SetIntRGB(10, 20, 30);
    shell.SetColorOfPolygon(plHd, col);
    KxColor got;
    EXPECT_EQ(KXOK, shell.GetColorOfPolygon(got, plHd));
    EXPECT_EQ(10, got.Ri());
    EXPECT_EQ(20, shell.GetColor(plHd).Gi());
    // As with normals, colours are read by plain index only after Encache.
    shell.Encache();
    EXPECT_EQ(KXOK, shell.GetColorOfPolygon(got, 0));
    EXPECT_EQ(30, got.Bi());

    KxColor bad;
    KxRecordingOutput recorded;
    // The form that returns a colour has no result code, so for a bad polygon it answers with 255
    // in all three channels.
    bad = shell.GetColor(PlHd(8));
    EXPECT_EQ(KxBadPolygonText, recorded.Take());
    EXPECT_EQ(255, bad.Ri());
    EXPECT_EQ(255, bad.Gi());
    EXPECT_EQ(255, bad.Bi());
    KXRESULT res = KXOK;
    res = shell.GetColor(got, PlHd(8));
    EXPECT_EQ(KxBadPolygonText, recorded.Take());
    EXPECT_EQ(KXERR, res);
    // The form with an output argument behaves differently: it reports KXERR and leaves the
    // caller's vector alone, so its content is meaningful only after KXOK.
    KxVec3 nom(4, 4, 4);
    res = shell.GetNormal(nom, PlHd(8));
    EXPECT_EQ(KxBadPolygonText, recorded.Take());
    EXPECT_EQ(KXERR, res);
    KxExpectVec(KxVec3(4, 4, 4), nom, "unchanged on a bad polygon");
}

TEST(KxShellMeasure, AverageNormalAtVertexNeedsSearchTable)
{
    KxShell shell;
    const KxTestCube cube = KxMakeTestCube(shell);
    KxStoreOutwardNormals(shell, cube);
    // The odd start value proves that the failing call writes nothing, not even zeros.
    KxVec3 nom(3, 3, 3);
    KXRESULT res = KXOK;
    KxRecordingOutput recorded;
    res = shell.GetAverageNormalAtVertex(nom, cube.vtx[0]);
    EXPECT_EQ("KxShell::GetAverageNormalAtVertex()\n"
              "  Search Table is required for this operation.\n"
              "  Use AttachSearchTable(KxShellSearchTable *search);\n"
              "  to attach a search table.\n",
              recorded.Take());
    EXPECT_EQ(KXERR, res);
    KxExpectVec(KxVec3(3, 3, 3), nom, "untouched without a table");

    KxShellSearchTable table;
    shell.AttachSearchTable(&table);
    // Three faces with unit normals along the axes meet at a corner. Their sum has length sqrt(3),
    // so each component of the unit result is 1 / sqrt(3) in size. Corner 0 takes the three
    // negative directions; corner 6 at (0, 1, 1) takes -x, +y and +z.
    const double k = 1.0 / sqrt(3.0);
    EXPECT_EQ(KXOK, shell.GetAverageNormalAtVertex(nom, cube.vtx[0]));
    KxExpectVec(KxVec3(-k, -k, -k), nom, "corner 0");
    EXPECT_EQ(KXOK, shell.GetAverageNormalAtVertex(nom, cube.vtx[6]));
    KxExpectVec(KxVec3(-k, k, k), nom, "corner 6");

    // This vertex is added while the table is attached. Finding no polygon around it counts as
    // success with a zero vector, so a caller must check for zero before using the result as a
    // direction.
    const VtHd loose = shell.AddVertexH(KxVec3(5, 5, 5));
    EXPECT_EQ(KXOK, shell.GetAverageNormalAtVertex(nom, loose));
    KxExpectVec(KxVec3(0, 0, 0), nom, "vertex used by no polygon");

    res = shell.GetAverageNormalAtVertex(nom, VtHd(77));
    EXPECT_EQ(KxBadVertexConstText, recorded.Take());
    EXPECT_EQ(KXERR, res);
    // The table is declared after the shell and so is destroyed before it. Detaching first keeps
    // the shell from being left attached to a table that no longer exists.
    shell.DetachSearchTable();
}

TEST(KxShellMeasure, HeightOfPolygonOverBaseEdge)
{
    KxShell shell;
    std::vector<VtHd> v;
    const PlHd plHd = KxAddTestLoop(shell, {{0, 0, 0}, {4, 0, 0}, {3, 2, 0}, {1, 3, 0}}, &v);
    const VtHd base[2] = {v[0], v[1]};
    // The height is the largest distance of any vertex from the line through the base: the other
    // two corners lie at y = 2 and y = 3, so it is 3.
    EXPECT_DOUBLE_EQ(3.0, shell.GetHeightOfPolygon(plHd, base));
    // The two base vertices need not be neighbours in the loop, since this pair is a diagonal. Its
    // line is x + y = 4, which passes vertex 2 at about 0.71 and vertex 0 at about 2.83, and the
    // larger counts.
    const VtHd slanted[2] = {v[1], v[3]};
    EXPECT_NEAR(12 / sqrt(18.0), shell.GetHeightOfPolygon(plHd, slanted), 1e-12);  // vertex 0 from the line 1-3
    const PlHd empty = shell.AddPolygonH(0, (const VtHd *)nullptr);
    EXPECT_EQ(0.0, shell.GetHeightOfPolygon(empty, base));
}

TEST(KxShellMeasure, InsidePointOnPlaneNeedsExactlyTwoCrossings)
{
    const std::vector<KxVec3> square = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    const std::vector<KxVec3> comb = {{0, 0, 0}, {3, 0, 0}, {3, 2, 0}, {2, 2, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};
    // The point returned is the middle of the two crossings. The slanted plane is x + 2y = 3,
    // which cuts the square at (2, 0.5) and (0, 1.5), giving (1, 1). At y = 1.5 the comb is cut at
    // x = 0, 1, 2 and 3, and the middle of an arbitrary pair could fall into the gap between the
    // teeth, so the call refuses.
    struct Case {
        const char *name;
        const std::vector<KxVec3> *loop;
        KxPlane plane;
        KXRESULT res;
        KxVec3 pos;
    } cases[] = {
        {"chord across a square", &square, KxPlane(KxVec3(0.5, 0, 0), KxVec3(1, 0, 0)), KXOK, {0.5, 1, 0}},
        {"slanted chord", &square, KxPlane(KxVec3(1, 1, 0), KxVec3(1, 2, 0)), KXOK, {1, 1, 0}},
        {"plane through two corners only", &square, KxPlane(KxVec3(1, 1, 0), KxVec3(1, 1, 0)), KXERR, {9, 9, 9}},
        {"plane misses", &square, KxPlane(KxVec3(5, 0, 0), KxVec3(1, 0, 0)), KXERR, {9, 9, 9}},
        {"plane of the polygon", &square, KxPlane(KxVec3(0, 0, 0), KxVec3(0, 0, 1)), KXERR, {9, 9, 9}},
        {"four crossings of a comb", &comb, KxPlane(KxVec3(0, 1.5, 0), KxVec3(0, 1, 0)), KXERR, {9, 9, 9}},
        {"two crossings of the comb's back", &comb, KxPlane(KxVec3(0, 0.5, 0), KxVec3(0, 1, 0)), KXOK, {1.5, 0.5, 0}},
    };
    for (const Case &c : cases) {
        KxShell shell;
        const PlHd plHd = KxAddTestLoop(shell, *c.loop);
        // The failing cases expect this 9 again, which means that the position is written only on
        // success.
        KxVec3 pos(9, 9, 9);
        EXPECT_EQ(c.res, shell.GetArbitraryInsidePointOfPolygonOnPlane(pos, plHd, c.plane)) << c.name;
        KxExpectVec(c.pos, pos, c.name);
    }
    KxShell shell;
    KxVec3 pos;
    KXRESULT res = KXOK;
    KxRecordingOutput recorded;
    // The shell is empty, so even handle 0 is bad.
    res = shell.GetArbitraryInsidePointOfPolygonOnPlane(pos, PlHd(0), KxPlane(KxVec3(), KxVec3(1, 0, 0)));
    EXPECT_EQ(KxBadPolygonText, recorded.Take());
    EXPECT_EQ(KXERR, res);
}

TEST(KxShellMeasure, LongestLoopAndVertexPositions)
{
    KxShell shell;
    EXPECT_EQ(0, shell.GetMaxNumVertexOfPolygon());
    const KxTestCube cube = KxMakeTestCube(shell);
    EXPECT_EQ(4, shell.GetMaxNumVertexOfPolygon());
    const PlHd five = KxAddTestLoop(shell, {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {1, 2, 0}, {0, 1, 0}});
    // A shorter loop added after the longest one must not lower the maximum.
    KxAddTestLoop(shell, {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}});
    EXPECT_EQ(5, shell.GetMaxNumVertexOfPolygon());
    // A frozen polygon no longer counts, so the answer falls back to the 4 of the cube faces and
    // must be worked out again after freezing.
    shell.FreezePolygon(five);
    EXPECT_EQ(4, shell.GetMaxNumVertexOfPolygon());

    shell.SetMatrix(ScaledAndMoved(2.0, KxVec3(0, 0, 1)));
    const VtHd listed[3] = {cube.vtx[7], VtHd(999), cube.vtx[0]};
    KxArray<KxVec3> pos;
    KxRecordingOutput recorded;
    pos = shell.GetMultiVertexPosition(KxConstArrayMask<VtHd>(3, listed));
    EXPECT_EQ(KxBadVertexConstText, recorded.Take());
    // The result has one entry for each handle listed, bad ones included, so that positions can be
    // matched to handles by index. The test stops here on a wrong count because the lines below
    // index the array.
    ASSERT_EQ(3, pos.GetN());
    KxExpectVec(KxVec3(2, 2, 3), pos[0], "first");
    // The zero is not put through the matrix: a real vertex at the origin, like the last one,
    // comes out at (0, 0, 1).
    KxExpectVec(KxVec3(0, 0, 0), pos[1], "bad vertex keeps its place");
    KxExpectVec(KxVec3(0, 0, 1), pos[2], "last");
}

TEST(KxShellMeasure, EdgeIndexAndMembershipInLoops)
{
    KxShell shell;
    const KxTestCube cube = KxMakeTestCube(shell);
    const PlHd bottom = cube.plg[0];  // loop 0, 2, 3, 1
    const std::vector<VtHd> &v = cube.vtx;
    // Edge i joins entry i of the loop to the next one, so with 0, 2, 3, 1 the pair 3-2 is edge 1
    // and the pair 1-0 is the closing edge 3. Direction does not matter. The diagonal 0-3, a
    // vertex from another face and a vertex paired with itself are not edges and give -1.
    struct Case {
        int a, b;
        int index;
    } cases[] = {
        {0, 2, 0}, {2, 0, 0}, {3, 2, 1}, {1, 0, 3}, {0, 1, 3}, {0, 3, -1}, {0, 7, -1}, {0, 0, -1},
    };
    for (const Case &c : cases) {
        const VtHd pair[2] = {v[c.a], v[c.b]};
        EXPECT_EQ(c.index, shell.GetPolygonEdgeIndex(bottom, v[c.a], v[c.b])) << c.a << "-" << c.b;
        EXPECT_EQ(c.index, shell.GetPolygonEdgeIndex(bottom, pair)) << c.a << "-" << c.b;
        EXPECT_EQ(c.index, shell.GetPolygonEdgeIndex(bottom, KxShell::Edge{v[c.a], v[c.b]})) << c.a << "-" << c.b;
        // Index 0 is a valid edge, so a caller has to test for 0 <= index and not for a nonzero
        // value.
        EXPECT_EQ(0 <= c.index ? KXTRUE : KXFALSE, shell.IsPolygonUsingEdgePiece(bottom, pair)) << c.a << "-" << c.b;
    }
    // The same search works on a bare list of handles, with no polygon involved, and also treats
    // the list as closed.
    const VtHd loop[4] = {v[0], v[2], v[3], v[1]};
    EXPECT_EQ(3, shell.GetPolygonEdgeIndex(4, loop, v[0], v[1]));
    EXPECT_EQ(KXTRUE, shell.IsPolygonUsingVertex(bottom, v[3]));
    EXPECT_EQ(KXFALSE, shell.IsPolygonUsingVertex(bottom, v[4]));

    int index = 0;
    KxRecordingOutput recorded;
    // A bad polygon gives the same -1 as a pair that is not an edge, and below the same KXFALSE as
    // a vertex that is not used, so only the printed message separates the two.
    index = shell.GetPolygonEdgeIndex(PlHd(99), v[0], v[2]);
    EXPECT_EQ(KxBadPolygonText, recorded.Take());
    EXPECT_EQ(-1, index);
    KXBOOL used = KXTRUE;
    used = shell.IsPolygonUsingVertex(PlHd(99), v[0]);
    EXPECT_EQ(KxBadPolygonText, recorded.Take());
    EXPECT_EQ(KXFALSE, used);
}

}  // namespace
