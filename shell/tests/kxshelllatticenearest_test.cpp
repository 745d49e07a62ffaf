/*
 * Checks a lattice's nearest-polygon and edge-piece searches against answers worked out by looping
 * over the whole mesh. One fixture builds a blob and files it in a lattice; a second, derived from
 * it, adds the blob's edges as pieces, so the base set-up has to run first. The random tests draw
 * points from fixed seeds and compare distances within 1e-9, since several polygons or edges can
 * be equally near. The remaining tests pin down filters, empty lattices, a flat grid, cell lists
 * and deletion.
 */
#include <gtest/gtest.h>

#include <math.h>

#include <algorithm>
#include <random>
#include <vector>

#include "base/kxpointline.h"
#include "base/kxtolerance.h"
#include "kxshellclearance.h"
#include "kxshellfixture.h"
#include "shell/kxshelllattice.h"

namespace {

typedef KxShell::PolygonHandle PlHd;
typedef KxShell::VertexHandle VtHd;

// Distance from p to a segment, by its own arithmetic.
double SegmentDistance(const KxVec3 &p, const KxVec3 &a, const KxVec3 &b)
{
    const KxVec3 ab = b - a;
    const double len2 = ab.GetSquareLength();
    // The foot's place along the segment, clamped to its ends: for a = (0,0,0), b = (4,0,0) and p
    // = (6,3,0), 24 / 16 = 1.5 becomes 1, so b is the nearest point. A segment of no length takes
    // t = 0 and measures to a.
    const double t = (len2 > 0.0 ? std::min(1.0, std::max(0.0, ((p - a) * ab) / len2)) : 0.0);
    return (a + ab * t - p).GetLength();
}

// Distance from p to a triangle: its plane when the foot lies inside, else its edges.
double TriangleDistance(const KxVec3 &p, const KxVec3 t[3])
{
    // n is not a unit vector, hence the two divisions by its length below. The corners must not be
    // collinear, as n would then have zero length.
    const KxVec3 n = (t[1] - t[0]) ^ (t[2] - t[0]);
    const double h = ((p - t[0]) * n) / n.GetLength();
    const KxVec3 foot = p - n * (h / n.GetLength());
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        // The foot has to lie on the inner side of each edge, borders included. Reversing the loop
        // flips both the cross product and n, so either winding works.
        inside = inside && (((t[(i + 1) % 3] - t[i]) ^ (foot - t[i])) * n >= 0.0);
    }
    if (inside) {
        return fabs(h);
    }
    return std::min(SegmentDistance(p, t[0], t[1]), std::min(SegmentDistance(p, t[1], t[2]), SegmentDistance(p, t[2], t[0])));
}

class BlobNearest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KxMakeTestBlob(shell, 10, 14);
        ASSERT_EQ(KXOK, lattice.SetDomain(shell, 1000));
        shell.GetBoundingBox(mn, mx);
    }
    // Passes on just the first three corners of each polygon, so it is right only for a mesh of
    // triangles.
    double BruteForce(const KxVec3 &p) const
    {
        double best = 1e300;
        for (PlHd plHd : shell.AllPolygon()) {
            KxArray<KxVec3, 4> vtx;
            shell.GetVertexListOfPolygon(vtx, plHd);
            best = std::min(best, TriangleDistance(p, vtx.GetArray()));
        }
        return best;
    }
    // Declared before the lattice, so the mesh is destroyed after it.
    KxShell shell;
    KxShellLattice lattice{256};
    KxVec3 mn, mx;
};

// Points inside, near and far outside the grid find the distance that the mesh's own search
// and a brute-force measure give; ties may pick another polygon at the same distance.
TEST_F(BlobNearest, PolygonDistanceEqualsMeshAndBruteForce)
{
    std::mt19937 rng(51);
    const KxVec3 ext = mx - mn;
    for (int i = 0; i < 300; ++i) {
        // The box grows by this many extents on each side: 3.0 makes it 7 times as wide, 0.2 makes
        // it 1.4 times.
        const double spread = (i % 3 == 0 ? 3.0 : 0.2);  // a third far outside the grid
        const KxVec3 p = KxTestRandomPoint(rng, mn - ext * spread, mx + ext * spread);
        for (KXBOOL high : {KXFALSE, KXTRUE}) {
            const KxShell::PolygonAndPosition expected = shell.FindNearestPolygonWithPrecisionFlag(p, high);
            // No distance is negative, so a search that leaves this unset fails the checks below.
            double dist = -1.0;
            KxVec3 at;
            const PlHd found = lattice.FindNearestPolygonWithPrecisionFlag(dist, at, p, high, KXFALSE, 0);
            ASSERT_FALSE(found.IsNull()) << p.Txt();
            EXPECT_NEAR((expected.pos - p).GetLength(), dist, 1e-9) << p.Txt();
            EXPECT_NEAR(BruteForce(p), dist, 1e-9) << p.Txt();
            EXPECT_NEAR((at - p).GetLength(), dist, 1e-9);
            KxArray<KxVec3, 4> vtx;
            shell.GetVertexListOfPolygon(vtx, found);
            // Together with the two checks above, this proves the polygon found is a nearest one
            // without comparing handles.
            EXPECT_NEAR(0.0, TriangleDistance(at, vtx.GetArray()), 1e-9) << "the point lies on the polygon found";
        }
    }
}

TEST_F(BlobNearest, FilterAndEmptyLattice)
{
    const PlHd only = shell.FindNextPolygon(shell.FindNextPolygon(PlHd()));
    // Clearing has to come before the mark, or it would erase it. Both happen after the lattice
    // was built, so the filter must go by the mesh's present attributes.
    shell.ClearFreeAttribute4OfPolygon(0);
    shell.GetPolygon(only)->freeAttribute4 = 7;
    double dist = 0.0;
    KxVec3 at(9, 9, 9);
    const KxVec3 p(5, 5, 5);
    EXPECT_EQ(only, lattice.FindNearestPolygon(dist, at, p, KXTRUE, 7));
    KxArray<KxVec3, 4> vtx;
    shell.GetVertexListOfPolygon(vtx, only);
    EXPECT_NEAR(TriangleDistance(p, vtx.GetArray()), dist, 1e-9);

    // The successful search above moved this point; resetting it lets the check below show that a
    // failed search leaves it alone.
    at = KxVec3(9, 9, 9);
    EXPECT_TRUE(lattice.FindNearestPolygon(dist, at, p, KXTRUE, 8).IsNull());
    EXPECT_EQ(1.0000000000000002e64, dist);
    KxExpectVec(KxVec3(9, 9, 9), at, "untouched");
    KxShellLattice empty(16);
    EXPECT_TRUE(empty.FindNearestPolygonHighPrecision(dist, at, p, KXFALSE, 0).IsNull());
    EXPECT_EQ(1.0000000000000002e64, dist);
}

// A flat grid in z = 0 is flat along z, so a point above it is not searched across z rings.
TEST(KxShellLatticeNearest, FlatMeshAndPointOnAPolygon)
{
    KxShell shell;
    KxMakeTestGrid(shell, 10, 10);
    KxShellLattice lattice(64);
    ASSERT_EQ(KXOK, lattice.SetDomainXYMode(shell, 100));
    EXPECT_EQ(KXTRUE, lattice.IsFlatZ());
    double dist = 0.0;
    KxVec3 at;
    const PlHd found = lattice.FindNearestPolygon(dist, at, KxVec3(3.3, 4.6, 0.0), KXFALSE, 0);
    ASSERT_FALSE(found.IsNull());
    EXPECT_NEAR(0.0, dist, 1e-12);
    KxExpectVec(KxVec3(3.3, 4.6, 0.0), at, "the point itself");
    // Raising the point by 2 along z leaves its foot on the mesh where it was, so the same polygon
    // is expected, at distance 2.
    const PlHd above = lattice.FindNearestPolygon(dist, at, KxVec3(3.3, 4.6, 2.0), KXFALSE, 0);
    EXPECT_EQ(found, above);
    EXPECT_NEAR(2.0, dist, 1e-12);
}

// Every edge of the blob as a piece keyed by its place in the list.
class BlobEdges : public BlobNearest {
protected:
    void SetUp() override
    {
        BlobNearest::SetUp();
        for (PlHd plHd : shell.AllPolygon()) {
            int n;
            const VtHd *loop;
            shell.GetVertexListOfPolygon(n, loop, plHd);
            for (int i = 0; i < n; ++i) {
                const VtHd a = loop[i], b = loop[(i + 1) % n];
                // Two neighbours run their shared edge in opposite directions, say 3 to 8 and 8 to
                // 3; only the rising one passes, so the edge is filed once.
                if (a.value < b.value) {
                    edges.push_back({a, b});
                    // The edge is already in the list, so size less one is its own index and the
                    // first key is 0.
                    ASSERT_EQ(KXOK, lattice.AddEdgePiece(a, b, (unsigned int)edges.size() - 1));
                }
            }
        }
    }
    struct Edge {
        VtHd a, b;
    };
    KxVec3 Pos(VtHd v) const
    {
        KxVec3 p;
        shell.GetVertexPosition(p, v);
        return p;
    }
    std::vector<Edge> edges;
};

TEST_F(BlobEdges, NearestPieceEqualsBruteForce)
{
    std::mt19937 rng(52);
    const KxVec3 ext = mx - mn;
    for (int i = 0; i < 300; ++i) {
        const KxVec3 p = KxTestRandomPoint(rng, mn - ext * 0.5, mx + ext * 0.5);
        const KxVec3 dir = (i % 2 == 0 ? KxVec3(0, 0, 0) : KxVec3(1, 0, 0));
        double best = 1e300;
        for (const Edge &e : edges) {
            const KxVec3 along = Pos(e.b) - Pos(e.a);
            // Leaves out edges within about 45 degrees of dir, whichever way they point: (3,1,0)
            // gives 0.949 along x and is skipped, (1,2,0) gives 0.447 and stays. dir must be of
            // unit length; a zero dir turns the filter off.
            if (dir.GetSquareLength() > 0.0 && fabs(along * dir) / along.GetLength() > 0.707107) {
                continue;
            }
            best = std::min(best, SegmentDistance(p, Pos(e.a), Pos(e.b)));
        }
        VtHd ends[2];
        unsigned int key = 0;
        double dist = 0.0;
        KxVec3 at;
        ASSERT_EQ(KXOK, lattice.FindNearestEdgePiece(ends, key, dist, at, p, dir));
        EXPECT_NEAR(best, dist, 1e-9) << p.Txt();
        // Stops the test before an out-of-range key is used as an index.
        ASSERT_LT(key, edges.size());
        EXPECT_TRUE(ends[0] == edges[key].a && ends[1] == edges[key].b);
        EXPECT_NEAR(dist, SegmentDistance(p, Pos(ends[0]), Pos(ends[1])), 1e-9);
        EXPECT_NEAR(dist, (at - p).GetLength(), 1e-9);
    }
}

TEST_F(BlobEdges, ListsByBoxRingAndVertices)
{
    KxArray<VtHd, 16> ends;
    KxArray<unsigned int, 16> keys;
    // The corners go in with the maximum first; the deletion test passes them the other way round,
    // and both orders must work.
    ASSERT_EQ(KXOK, lattice.MakeEdgePieceListByBoundingBox(ends, keys, lattice.GetBoxMax(), lattice.GetBoxMin()));
    EXPECT_EQ((long)edges.size(), keys.GetN()) << "each piece once over the whole grid";
    EXPECT_EQ(2 * keys.GetN(), ends.GetN());

    long long nCell = -1;
    const KxVec3 centre = (mn + mx) / 2.0;
    ASSERT_EQ(KXOK, lattice.MakeEdgePieceListByPointAndBlockDistance(ends, keys, nCell, centre, 1));
    // The ring at distance 1 is a cube of 27 cells without its middle one. The full count needs
    // the centre's cell to be off the grid's border.
    EXPECT_EQ(26, nCell);
    ASSERT_EQ(KXOK, lattice.MakeEdgePieceListByPointAndBlockDistance(ends, keys, nCell, centre, 0));
    EXPECT_EQ(1, nCell);
    EXPECT_EQ(KXERR, lattice.MakeEdgePieceListByPointAndBlockDistance(ends, keys, nCell, mx * 10.0, 1));
    EXPECT_EQ(0, nCell);
    EXPECT_EQ(0, keys.GetN());

    // Pieces listed per visited cell: summed over every ring of the grid, a piece crossing k
    // cells is listed k times.
    long long total = 0;
    for (int z = 0; z < lattice.GetNumBlockZ(); ++z) {
        for (int y = 0; y < lattice.GetNumBlockY(); ++y) {
            for (int x = 0; x < lattice.GetNumBlockX(); ++x) {
                total += lattice.GetBlock(x, y, z)->edgList.GetN();
            }
        }
    }
    int x0, y0, z0;
    lattice.GetBlockIndex(x0, y0, z0, centre);
    long long listed = 0;
    // Rings of different distance share no cell, so together they visit each cell once, provided
    // none lies more than 40 blocks from the centre's cell.
    for (int d = 0; d <= 40; ++d) {
        lattice.MakeEdgePieceListByPointAndBlockDistance(ends, keys, nCell, centre, d);
        listed += keys.GetN();
    }
    EXPECT_EQ(total, listed);

    KxArray<VtHd, 16> vtHd;
    // The outermost vertices lie exactly on this box's faces and still have to be listed.
    const KxVec3 box[2] = {mn, mx};
    ASSERT_EQ(KXOK, lattice.MakePossibllyIncludedVertexList(vtHd, 2, box));
    EXPECT_EQ(shell.GetNumVertex(), vtHd.GetN()) << "each vertex once";
}

TEST_F(BlobEdges, DeleteRemovesEveryCopyInEitherOrder)
{
    const Edge e = edges[5];
    // With the piece from the set-up, the edge has now been added under both orders and under two
    // keys; one deletion must clear them all.
    ASSERT_EQ(KXOK, lattice.AddEdgePiece(e.b, e.a, 999));
    ASSERT_EQ(KXOK, lattice.AddEdgePiece(e.a, e.b, 5));
    const VtHd pair[2] = {e.a, e.b};
    EXPECT_EQ(KXOK, lattice.DeleteEdgePiece(pair));
    KxArray<VtHd, 16> ends;
    KxArray<unsigned int, 16> keys;
    ASSERT_EQ(KXOK, lattice.MakeEdgePieceListByBoundingBox(ends, keys, lattice.GetBoxMin(), lattice.GetBoxMax()));
    EXPECT_EQ((long)edges.size() - 1, keys.GetN());
    // The other pieces keep their keys, so key 5 simply drops out.
    EXPECT_EQ(keys.end(), std::find(keys.begin(), keys.end(), 5u));

    KxShellLattice none(16);
    ASSERT_EQ(KXOK, none.SetDomain(shell, 100));
    VtHd found[2];
    unsigned int key = 0;
    double dist = 0.0;
    KxVec3 at;
    EXPECT_EQ(KXERR, none.FindNearestEdgePiece(found, key, dist, at, KxVec3(0, 0, 0), KxVec3(0, 0, 0)));
    EXPECT_TRUE(found[0].IsNull() && found[1].IsNull());
    // key and dist started at 0, so these values show that a failed search writes to both.
    EXPECT_EQ(2147483647u, key);
    EXPECT_EQ(1.0000000000000002e64, dist);
}

}  // namespace
