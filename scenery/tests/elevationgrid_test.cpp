/*
 * Exercises KxElevationGrid and its scenery item wrapper, KxSceneryElevationGrid, on small grids
 * with hand-computable answers. Create lays out nx by nz blocks over (nx + 1) by (nz + 1) nodes,
 * and a block's triangulation, visibility and protection flags live in the node at its low corner,
 * so the last row and column of nodes own no block. Tests build a grid, edit nodes directly, call
 * RecomputeNormal where normals matter, then query. Output variables start at impossible values,
 * which shows whether a failing call wrote to them. No grid is shared between tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/kxconstants.h"
#include "base/kxvec2i.h"
#include "scenery/kxelevationgrid.h"
#include "scenery/kxscenery.h"

namespace {

// Two by two blocks of 10 m, hence 3 * 3 = 9 nodes, with x and z running from 0 to 20.
struct Grid {
    KxElevationGrid evg;
    Grid() { evg.Create(2, 2, 10.0, 10.0, KxWhite()); }
};

TEST(KxElevationGrid, CreateMakesAFlatGrid)
{
    Grid g;
    EXPECT_EQ(9, g.evg.nodes.GetN());
    for (const KxElevationGridNode &n : g.evg.nodes) {
        EXPECT_NEAR(1.0, n.normal.y, 1e-12);
    }
    EXPECT_EQ(0.0, g.evg.bbx[0].x);
    EXPECT_EQ(0.0, g.evg.bbx[0].y);
    EXPECT_EQ(20.0, g.evg.bbx[1].x);
    EXPECT_EQ(0.0, g.evg.bbx[1].y);
    EXPECT_EQ(20.0, g.evg.bbx[1].z);
    double elv = -1;
    int bx = -1, bz = -1, t = -1;
    // The query's height of 100 plays no part: only x and z pick the block, and 5 is within the
    // first 10 m on both axes.
    ASSERT_EQ(KXOK, g.evg.GetElevation(elv, bx, bz, t, KxVec3(5, 100, 5)));
    EXPECT_EQ(0.0, elv);
    EXPECT_EQ(0, bx);
    EXPECT_EQ(0, bz);
}

// Node (1, 0) of a 1 by 1 grid of 1 m blocks stands 1 m high and node (0, 1) 2 m, so the
// planes of the two triangles differ.
struct ElevationCase {
    int triangulation;
    double x, z;
    KXRESULT result;
    // Stays -1 in the failing cases, where it is not compared.
    int triangle;
};

TEST(KxElevationGrid, ElevationFromTheRightTriangle)
{
    const ElevationCase cases[] = {
        {1, 0.2, 0.2, KXOK, 1},   // near P00: triangle 1 (P00, P10, P01)
        {1, 0.9, 0.9, KXOK, 0},   // near P11: triangle 0 (P11, P01, P10)
        {0, 0.2, 0.8, KXOK, 0},   // above the diagonal P00-P11: triangle 0 (P01, P00, P11)
        {0, 0.5, 0.5, KXOK, 1},   // on the diagonal, triangle 0's boundary: triangle 1
        {0, -0.5, 0.1, KXOK, 1},  // less than a block outside: block 0, the plane extended
        {0, -1.0, 0.1, KXERR, -1}, {0, 1.0, 0.5, KXERR, -1}, {0, 0.5, 1.0, KXERR, -1},
    };
    for (const ElevationCase &c : cases) {
        KxElevationGrid evg;
        evg.Create(1, 1, 1.0, 1.0, KxWhite());
        evg.Node(0, 0).triangulation = c.triangulation;
        evg.Node(1, 0).elevation = 1.0;
        evg.Node(0, 1).elevation = 2.0;
        evg.RecomputeNormal();
        double elv = -99;
        int bx = -1, bz = -1, t = -1;
        ASSERT_EQ(c.result, evg.GetElevation(elv, bx, bz, t, KxVec3(c.x, 0, c.z))) << c.x << " " << c.z;
        if (KXOK == c.result) {
            EXPECT_EQ(c.triangle, t) << c.x << " " << c.z;
            EXPECT_EQ(0, bx);
            EXPECT_EQ(0, bz);
            // The plane of the triangle that answered, worked out from its corners.
            KxVec3 tri[3];
            ASSERT_EQ(KXOK, evg.GetTriangle(tri, 0, 0, t));
            // ^ is the cross product and * between vectors the dot product. Every point p of the
            // plane satisfies n * p = n * tri[0]; solving that for y gives the expected height,
            // which requires n.y to be nonzero.
            const KxVec3 n = (tri[1] - tri[0]) ^ (tri[2] - tri[0]);
            EXPECT_NEAR((n * tri[0] - n.x * c.x - n.z * c.z) / n.y, elv, 1e-12);
        } else {
            // A failed query must leave the caller's elevation untouched.
            EXPECT_EQ(-99, elv);
        }
    }
}

TEST(KxElevationGrid, PlaneHeightsOfBothTriangulations)
{
    // triangulation 1: triangle 1 (P00, P10, P01) lies in the plane y = x + 2z.
    KxElevationGrid evg;
    evg.Create(1, 1, 1.0, 1.0, KxWhite());
    evg.Node(0, 0).triangulation = 1;
    evg.Node(1, 0).elevation = 1.0;
    evg.Node(0, 1).elevation = 2.0;
    evg.Node(1, 1).elevation = 0.0;
    double elv;
    int bx, bz, t;
    // Normals have not been recomputed since the heights changed, so the answer has to come from
    // the node heights and not from stored node normals. Here it is 0.2 + 2 * 0.2 = 0.6.
    ASSERT_EQ(KXOK, evg.GetElevation(elv, bx, bz, t, KxVec3(0.2, 0, 0.2)));
    EXPECT_EQ(1, t);
    EXPECT_NEAR(0.6, elv, 1e-12);
    // triangle 0 (P11, P01, P10): through (1, 0, 1), (0, 2, 1), (1, 1, 0).
    ASSERT_EQ(KXOK, evg.GetElevation(elv, bx, bz, t, KxVec3(0.9, 0, 0.9)));
    EXPECT_EQ(0, t);
    // The plane is y = 3 - 2x - z, which gives 0, 2 and 1 at the three corners and 0.3 at this
    // point.
    EXPECT_NEAR(3.0 - 2.0 * 0.9 - 0.9, elv, 1e-12);
}

TEST(KxElevationGrid, TrianglesCornersAndNormalsPointUp)
{
    for (int tri : {0, 1}) {
        KxElevationGrid evg;
        evg.Create(3, 2, 2.0, 5.0, KxWhite());
        for (KxElevationGridNode &n : evg.nodes) {
            n.triangulation = tri;
        }
        // An interior node is raised so that sloped triangles are covered too; the 2 m by 5 m
        // blocks keep the two axes distinguishable.
        evg.Node(1, 1).elevation = 4.0;
        evg.RecomputeNormal();
        for (int z = 0; z < 2; ++z) {
            for (int x = 0; x < 3; ++x) {
                for (int t = 0; t < 2; ++t) {
                    KxVec3 nom;
                    ASSERT_EQ(KXOK, evg.GetTriangleNormal(nom, x, z, t));
                    EXPECT_GT(nom.y, 0.0);
                    EXPECT_NEAR(1.0, nom.GetLength(), 1e-12);
                }
            }
        }
        KxVec3 c[3];
        // Node (3, 0) exists but block (3, 0) does not: triangle queries are bounded by the block
        // counts, not the node counts.
        EXPECT_EQ(KXERR, evg.GetTriangle(c, 3, 0, 0));
        EXPECT_EQ(KXERR, evg.GetTriangle(c, 0, 2, 0));
        EXPECT_EQ(KXERR, evg.GetTriangle(c, 0, 0, 2));
        EXPECT_EQ(KXERR, evg.GetTriangle(c, -1, 0, 0));
    }
}

TEST(KxElevationGrid, FaceIdsRoundTrip)
{
    KxElevationGrid evg;
    evg.Create(4, 3, 1.0, 1.0, KxWhite());
    // A row's stride is its node count, 4 + 1 = 5, and each position holds two triangles: (2 * 5 +
    // 3) * 2 + 1 = 27. A stride of 4 would give 23.
    EXPECT_EQ(27u, evg.LinearizeFaceId(3, 2, 1));
    int x, z, t;
    EXPECT_EQ(KXOK, evg.UnlinearizeFaceId(x, z, t, 27));
    EXPECT_EQ(3, x);
    EXPECT_EQ(2, z);
    EXPECT_EQ(1, t);
    const KxElvGridFaceId faces[2] = {{1, 1, 0}, {1, 1, 1}};
    KxArray<KxElvGridFaceId> nodes;
    // The two triangles of one block have six corners between them but share the two on the
    // diagonal, so duplicates must be dropped to reach 4.
    EXPECT_EQ(KXOK, evg.GetNodeListFromFaceList(nodes, 2, faces));
    EXPECT_EQ(4, nodes.GetN());
    // An empty face list succeeds and clears what the previous call left in the array.
    EXPECT_EQ(KXOK, evg.GetNodeListFromFaceList(nodes, 0, faces));
    EXPECT_EQ(0, nodes.GetN());
}

struct NeighborCase {
    int triangulation, x, z, t, side;
    KXRESULT result;
    // An nx of -1 means that nx is not compared for that case.
    int nx, nz, nt;
};

TEST(KxElevationGrid, NeighborTriangles)
{
    // 3 by 3 blocks; the middle column of triangulation 1 where asked.
    const NeighborCase cases[] = {
        {1, 1, 1, 0, 0, KXOK, 1, 1, 1}, {1, 1, 1, 0, 1, KXOK, 1, 2, 1},   {1, 1, 1, 0, 2, KXOK, 2, 1, 0},    {1, 1, 1, 1, 1, KXOK, 1, 0, 0},
        {1, 1, 1, 1, 2, KXOK, 0, 1, 1}, {0, 1, 1, 0, 1, KXOK, 0, 1, 1},   {0, 1, 1, 0, 2, KXOK, 1, 2, 1},    {0, 1, 1, 1, 1, KXOK, 2, 1, 0},
        {0, 1, 1, 1, 2, KXOK, 1, 0, 0}, {1, 1, 2, 0, 1, KXERR, 1, 3, -1}, {0, 0, 1, 0, 1, KXERR, -1, 1, -1}, {0, 1, 1, 0, 3, KXERR, -7, -7, -1},
    };
    for (const NeighborCase &c : cases) {
        KxElevationGrid evg;
        evg.Create(3, 3, 1.0, 1.0, KxWhite());
        // The surrounding blocks keep triangulation 0, and nt follows the neighbor's own diagonal:
        // entering block (2, 1) through its low x edge lands on triangle 0, whatever the middle
        // block uses.
        evg.Node(c.x, c.z).triangulation = c.triangulation;
        int nx = -7, nz = -7, nt = -1;
        EXPECT_EQ(c.result, evg.GetNeighborTriangle(nx, nz, nt, c.x, c.z, c.t, c.side)) << c.x << c.z << c.t << c.side;
        EXPECT_EQ(c.nz, nz) << c.x << c.z << c.t << c.side;
        EXPECT_EQ(c.nt, nt) << c.x << c.z << c.t << c.side;
        if (c.nx != -1) {
            EXPECT_EQ(c.nx, nx) << c.x << c.z << c.t << c.side;
        }
    }
}

TEST(KxElevationGrid, ColorByElevationBounds)
{
    KxElevationGrid evg;
    evg.cbeElevation[0] = 10.0;
    evg.cbeElevation[1] = 20.0;
    evg.cbeColor[0].SetIntRGBA(0, 0, 0, 255);
    evg.cbeColor[1].SetIntRGBA(200, 100, 50, 255);
    const struct {
        // Elevations beyond either bound take that bound's color and those between are
        // interpolated linearly: 15 is halfway from 10 to 20, so red is 100. The tolerance of 1
        // allows for rounding to integer channels.
        double e;
        int r;
    } cases[] = {{5.0, 0}, {25.0, 200}, {10.0, 0}, {20.0, 200}, {15.0, 100}};
    for (const auto &c : cases) {
        double r, g, b;
        evg.ColorByElevation(c.e).GetDoubleRGB(r, g, b);
        EXPECT_NEAR(c.r, r * 255.0, 1.0) << c.e;
    }
}

TEST(KxElevationGrid, RecomputeOneBlockTouchesOnlyNearbyNodes)
{
    KxElevationGrid evg;
    evg.Create(5, 5, 1.0, 1.0, KxWhite());
    for (KxElevationGridNode &n : evg.nodes) {
        // No unit normal has a component of 7, so a node still holding this value was not
        // recomputed.
        n.normal.Set(7.0, 7.0, 7.0);
    }
    evg.Node(0, 2).elevation = 3.0;
    ASSERT_EQ(KXOK, evg.RecomputeNormal(0, 2));
    for (int z = 0; z <= 5; ++z) {
        for (int x = 0; x <= 5; ++x) {
            // The nodes within one step of (0, 2), clipped at x = 0: two columns by three rows.
            // These 6 of the 36 nodes must change and the other 30 must not, and the comparison
            // below checks both directions.
            const bool near = x <= 1 && z >= 1 && z <= 3;
            const KxVec3 &n = evg.Node(x, z).normal;
            EXPECT_EQ(!near, 7.0 == n.x && 7.0 == n.y && 7.0 == n.z) << x << " " << z;
        }
    }
    EXPECT_EQ(KXERR, evg.RecomputeNormal(5, 0));
}

}  // namespace

// The scenery item's readers check their indices and answer the stated neutral values.
TEST(KxSceneryElevationGrid, ReadersCheckTheirIndices)
{
    KxSceneryElevationGrid item;
    item.evg.Create(2, 2, 10.0, 20.0, KxWhite());
    item.evg.Node(0, 0).elevation = 7.0;
    item.evg.Node(2, 1).elevation = 3.5;
    item.evg.Node(1, 0).triangulation = 1;
    item.evg.Node(1, 1).visible[1] = KXFALSE;
    item.evg.Node(0, 1).protectPolygon[0] = KXTRUE;
    item.evg.sideWall[2] = KXTRUE;
    item.evg.sideWallColor[2] = KxColor(0.5, 0.25, 0.0);
    item.evg.colorByElevation = KXTRUE;
    item.evg.cbeElevation[1] = 900.0;

    KxVec3 pos(9.0, 9.0, 9.0);
    EXPECT_EQ(KXOK, item.GetNodePosition(pos, 2, 1));
    // Block sizes are 10 by 20, so node (2, 1) is at x = 2 * 10 and z = 1 * 20.
    EXPECT_EQ(20.0, pos.x);
    EXPECT_EQ(3.5, pos.y);
    EXPECT_EQ(20.0, pos.z);
    pos.Set(9.0, 9.0, 9.0);
    EXPECT_EQ(KXERR, item.GetNodePosition(pos, 3, 0));
    EXPECT_EQ(9.0, pos.x);  // no output on failure
    // The index-pair forms agree with the two-int forms, the origin outside the nodes.
    const struct {
        int x, z;
        bool node;
    } nodes[] = {{2, 1, true}, {0, 0, true}, {2, 2, true}, {3, 0, false}, {0, -1, false}};
    for (const auto &n : nodes) {
        // The two-int form leaves its output alone on failure, so starting from the origin makes
        // this the expected answer of the index-pair form for bad indices as well.
        KxVec3 expected = KxOrigin();
        EXPECT_EQ(n.node ? KXOK : KXERR, item.GetNodePosition(expected, n.x, n.z)) << n.x << "," << n.z;
        const KxVec3 got = item.GetNodePosition(KxVec2i(n.x, n.z));
        EXPECT_EQ(expected.x, got.x) << n.x << "," << n.z;
        EXPECT_EQ(expected.y, got.y) << n.x << "," << n.z;
        EXPECT_EQ(expected.z, got.z) << n.x << "," << n.z;
    }
    EXPECT_EQ(KxVec2i(2, 2), item.GetNumBlock());
    int nx = 0, nz = 0;
    EXPECT_EQ(KXOK, item.GetNumBlock(nx, nz));
    EXPECT_EQ(KxVec2i(2, 2), KxVec2i(nx, nz));
    // Unequal counts reveal swapped x and z, which the 2 by 2 grid cannot.
    KxSceneryElevationGrid oblong;
    oblong.evg.Create(3, 5, 1.0, 1.0, KxWhite());
    EXPECT_EQ(KxVec2i(3, 5), oblong.GetNumBlock());

    EXPECT_EQ(3.5, item.GetNodeElevation(2, 1));
    EXPECT_EQ(7.0, item.GetNodeElevation(-1, 0));  // node 0 outside the grid
    EXPECT_EQ(1, item.GetTriangulation(1, 0));
    EXPECT_EQ(0, item.GetTriangulation(1, 2));  // the row of nodes past the last block
    EXPECT_EQ(KXFALSE, item.IsTriangleVisible(1, 1, 1));
    EXPECT_EQ(KXTRUE, item.IsTriangleVisible(1, 1, 0));
    // A triangle index other than 0 or 1, or a block past the last row as on the next line, reads
    // as not visible instead of failing.
    EXPECT_EQ(KXFALSE, item.IsTriangleVisible(1, 1, 2));
    EXPECT_EQ(KXFALSE, item.IsTriangleVisible(0, 2, 0));
    EXPECT_EQ(KXTRUE, item.IsTriangleProtectPolygon(0, 1, 0));
    EXPECT_EQ(KXFALSE, item.IsTriangleProtectPolygon(0, 1, 1));
    KXBOOL sw[4];
    KxColor swCol[4];
    EXPECT_EQ(KXTRUE, item.GetSideWallConfiguration(sw, swCol));
    EXPECT_EQ(KXTRUE, sw[2]);
    EXPECT_EQ(KXFALSE, sw[0]);
    // Both sides pass through the same constructor and getter, so any rounding in the color
    // cancels out.
    EXPECT_EQ(KxColor(0.5, 0.25, 0.0).Gd(), swCol[2].Gd());
    double elv[2];
    KxColor cbe[2];
    EXPECT_EQ(KXTRUE, item.GetColorByElevation(elv, cbe));
    EXPECT_EQ(900.0, elv[1]);
}

// The item names a triangle's nodes from its own first corner, with the grid's winding.
TEST(KxSceneryElevationGrid, TriangleNodesFromItsOwnFirstCorner)
{
    struct Case {
        int triangulation, t;
        // Offsets in x and z from the block's low corner. The last case shows that a triangulation
        // of 2 is read like 0.
        int corners[3][2];
    } cases[] = {
        {1, 0, {{1, 0}, {1, 1}, {0, 1}}}, {1, 1, {{0, 0}, {1, 0}, {0, 1}}}, {0, 0, {{0, 0}, {1, 1}, {0, 1}}},
        {0, 1, {{0, 0}, {1, 0}, {1, 1}}}, {2, 0, {{0, 0}, {1, 1}, {0, 1}}},
    };
    for (const Case &c : cases) {
        KxSceneryElevationGrid item;
        item.evg.Create(3, 3, 1.0, 1.0, KxWhite());
        // Block (1, 2) has different x and z, so swapped indices or a dropped offset would show.
        item.evg.Node(1, 2).triangulation = c.triangulation;
        KxElvGridFaceId own[3], grid[3];
        ASSERT_EQ(KXOK, item.GetTriangleNodeId(own, 1, 2, c.t));
        ASSERT_EQ(KXOK, item.evg.GetTriangleNodeId(grid, 1, 2, c.t));
        int shift = 0;  // the same cycle of corners, started elsewhere
        // Finds where the grid's list holds the item's first corner. If the grid lists P11, P01,
        // P10 and the item P10, P11, P01, shift is 2 and grid[(i + 2) % 3] matches own[i]
        // throughout; a reversed winding would match at i = 0 only.
        while (shift < 3 && !(grid[shift].x == own[0].x && grid[shift].z == own[0].z)) {
            ++shift;
        }
        ASSERT_LT(shift, 3) << c.triangulation << " " << c.t;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(1 + c.corners[i][0], own[i].x) << c.triangulation << " " << c.t << " " << i;
            EXPECT_EQ(2 + c.corners[i][1], own[i].z) << c.triangulation << " " << c.t << " " << i;
            // These ids name nodes, not faces, so the triangle member is 0 even when triangle 1
            // was asked for.
            EXPECT_EQ(0, own[i].triangle);
            EXPECT_EQ(grid[(i + shift) % 3].x, own[i].x);
            EXPECT_EQ(grid[(i + shift) % 3].z, own[i].z);
        }
    }
    KxSceneryElevationGrid item;
    item.evg.Create(1, 1, 1.0, 1.0, KxWhite());
    KxElvGridFaceId id[3];
    // Node (0, 1) exists in this one-block grid, but no block starts there.
    EXPECT_EQ(KXERR, item.GetTriangleNodeId(id, 0, 1, 0));
    EXPECT_EQ(KXERR, item.GetTriangleNodeId(id, 0, 0, 2));
}
