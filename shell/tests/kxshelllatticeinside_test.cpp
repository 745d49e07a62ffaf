#include <gtest/gtest.h>

#include <math.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/kxtolerance.h"
#include "base/tests/kxrecordingoutput.h"
#include "kxshellclearance.h"
#include "kxshellfixture.h"
#include "shell/kxshelllattice.h"

namespace {

struct SideCase {
    const char *name;
    KxVec3 pos;
    KXSIDE expected;
};

// The cube from -5 to 5 on a 10 x 10 x 10 lattice: the grid box runs from -5.2 to 5.2 and a
// cell is 1.04 long, so the faces lie in the outermost inner cells.
class CubeOnTenCubedLattice : public ::testing::Test {
protected:
    void SetUp() override
    {
        KxMakeTestCube(shell, -5.0, 5.0);
        ASSERT_EQ(KXOK, lattice.SetDomain(shell, 10, 10, 10));
    }
    KxVec3 CellCorner(int x, int y, int z) const
    {
        KxVec3 mn, mx;
        lattice.GetBlockRange(mn, mx, x, y, z);
        return mn;
    }
    KxShell shell;
    KxShellLattice lattice{64};
};

TEST_F(CubeOnTenCubedLattice, SidesOfCornersFacesAndFarPoints)
{
    const SideCase cases[] = {
        {"corner of the grid box", CellCorner(0, 0, 0), KXOUTSIDE},
        {"corner at the centre", CellCorner(5, 5, 5), KXINSIDE},
        {"corner of the first inner cell", CellCorner(1, 1, 1), KXINSIDE},
        {"corner near the upper faces", CellCorner(9, 9, 9), KXINSIDE},
        {"corner mixing layers", CellCorner(1, 5, 9), KXINSIDE},
        {"corner on the lower grid face", CellCorner(0, 5, 5), KXOUTSIDE},
        {"corner on the upper grid face", CellCorner(2, 3, 10), KXOUTSIDE},
        {"upper corner of the grid box", CellCorner(10, 10, 10), KXOUTSIDE},
        {"on the face x = 5", KxVec3(5, 0, 0), KXBOUNDARY},
        {"on the face x = -5", KxVec3(-5, 1.3, -2.2), KXBOUNDARY},
        {"on the face y = 5", KxVec3(0.7, 5, 4.9), KXBOUNDARY},
        {"on the face z = -5", KxVec3(1, 2, -5), KXBOUNDARY},
        {"on an edge", KxVec3(5, 5, 0.3), KXBOUNDARY},
        {"on a vertex", KxVec3(-5, -5, -5), KXBOUNDARY},
        {"just inside a face", KxVec3(4.9, 0.2, 0.3), KXINSIDE},
        {"just outside a face", KxVec3(5.1, 0.2, 0.3), KXOUTSIDE},
        {"just inside a corner", KxVec3(-4.95, -4.95, -4.95), KXINSIDE},
        {"just outside a corner", KxVec3(-5.05, -5.05, -5.05), KXOUTSIDE},
        {"beyond the grid along x", KxVec3(5.3, 0, 0), KXOUTSIDE},
        {"far along x", KxVec3(100, 0, 0), KXOUTSIDE},
        {"far along -y", KxVec3(0, -1e6, 0), KXOUTSIDE},
        {"far below a corner", KxVec3(-7, -7, -7), KXOUTSIDE},
    };
    for (const SideCase &c : cases) {
        EXPECT_EQ(c.expected, lattice.CheckInsideSolid(c.pos, KXFALSE)) << c.name;
    }
}

TEST_F(CubeOnTenCubedLattice, DetailNamesThePathThatAnswered)
{
    KXSIDE side = KXUNKNOWNSIDE;
    KxRecordingOutput recorded;
    side = lattice.CheckInsideSolid(KxVec3(0, 0, 0), KXTRUE);
    EXPECT_EQ("KxShellLattice::CheckInsideSolid()\n  Check 1\n", recorded.Take());
    EXPECT_EQ(KXINSIDE, side);
    side = lattice.CheckInsideSolid(KxVec3(4.9, 0, 0), KXTRUE);
    EXPECT_EQ("KxShellLattice::CheckInsideSolid()\n  Check 2\n", recorded.Take());
    EXPECT_EQ(KXINSIDE, side);
    side = lattice.CheckInsideSolid(KxVec3(9, 0, 0), KXTRUE);
    EXPECT_EQ("KxShellLattice::CheckInsideSolid()\n  Report : Outside of the grids.  Assuming outside of the solid.\n", recorded.Take());
    EXPECT_EQ(KXOUTSIDE, side);
}

TEST_F(CubeOnTenCubedLattice, DisabledInsideOutsideInformationAnswersUnknown)
{
    lattice.DisableInsideOutsideInfo();
    for (const KxVec3 &p : {KxVec3(0, 0, 0), KxVec3(4.9, 0, 0), KxVec3(50, 0, 0)}) {
        KXSIDE side = KXINSIDE;
        KxRecordingOutput recorded;
        side = lattice.CheckInsideSolid(p, KXFALSE);
        EXPECT_EQ("KxShellLattice::CheckInsideSolid()\n  Inside/Outside information is disabled.\n", recorded.Take());
        EXPECT_EQ(KXUNKNOWNSIDE, side);
    }
}

// With one cell the point's cell has no classified neighbour to shoot at.
TEST(KxShellLatticeInside, SingleCellGridDecidesOnlyPointsOnTheSurface)
{
    KxShell shell;
    KxMakeTestCube(shell, 0.0, 1.0);
    KxShellLattice lattice(16);
    ASSERT_EQ(KXOK, lattice.SetDomain(shell, 1, 1, 1));
    KXSIDE side = KXINSIDE;
    KxRecordingOutput recorded;
    side = lattice.CheckInsideSolid(KxVec3(0.5, 0.5, 0.5), KXFALSE);
    EXPECT_EQ("KxShellLattice::SophisticatedCheckInsideSolidWhenTheCellIsMarkedAsBoundary()\n  Reached dead end!\n", recorded.Take());
    EXPECT_EQ(KXUNKNOWNSIDE, side);
    EXPECT_EQ(KXBOUNDARY, lattice.CheckInsideSolid(KxVec3(0.5, 0.5, 1.0), KXFALSE));
}

TEST(KxShellLatticeInside, UnbuiltLatticeAnswersOutsideWithoutTouchingCells)
{
    KxShellLattice lattice(16);
    EXPECT_EQ(KXOUTSIDE, lattice.CheckInsideSolid(KxVec3(0, 0, 0), KXFALSE));
    EXPECT_EQ(KXUNKNOWNSIDE, lattice.SophisticatedCheckInsideSolidWhenTheCellIsMarkedAsBoundary(KxVec3(0, 0, 0), KXFALSE));
}

struct MeshCase {
    const char *name;
    std::function<void(KxShell &)> make;
    long long nCell;
};

// The lattice's answer equals the mesh's own ray-counting test on random points spread over
// the mesh's box and a little beyond.
TEST(KxShellLatticeInside, RandomPointsAgreeWithTheMeshOwnTest)
{
    const MeshCase meshes[] = {
        {"cube", [](KxShell &s) { KxMakeTestCube(s, -1.0, 2.0); }, 512},
        {"concave blob", [](KxShell &s) { KxMakeTestBlob(s, 6, 8); }, 1000},
        {"two separate boxes",
         [](KxShell &s) {
             KxMakeTestCube(s, 0.0, 1.0);
             KxMakeTestCube(s, 2.5, 3.0);
         },
         1000},
        // Caps of one polygon each; the planes of caps of more than 9 corners are fitted by
        // least squares.
        {"prism with caps of 6 corners", [](KxShell &s) { KxMakeTestPrism(s, 6, 2.0); }, 1000},
        {"prism with caps of 9 corners", [](KxShell &s) { KxMakeTestPrism(s, 9, 2.0); }, 1000},
        {"prism with caps of 24 corners", [](KxShell &s) { KxMakeTestPrism(s, 24, 2.0); }, 1000},
    };
    for (const MeshCase &m : meshes) {
        KxShell shell;
        m.make(shell);
        KxShellLattice lattice(256);
        ASSERT_EQ(KXOK, lattice.SetDomain(shell, m.nCell)) << m.name;
        KxVec3 mn, mx;
        shell.GetBoundingBox(mn, mx);
        const KxVec3 grow = (mx - mn) * 0.1;
        std::mt19937 rng(17);
        int nInside = 0, nDiffer = 0, nOnSurface = 0;
        for (int i = 0; i < 100000; ++i) {
            const KxVec3 p = KxTestRandomPoint(rng, mn - grow, mx + grow);
            const KXSIDE expected = shell.CheckInsideSolid(p, nullptr, nullptr, KXFALSE);
            const KXSIDE side = lattice.CheckInsideSolid(p, KXFALSE);
            nInside += (expected == KXINSIDE ? 1 : 0);
            // The mesh's test reports the surface only where a ray's crossing lies within the
            // tolerance of the point; the lattice finds any point within the tolerance of a
            // polygon's plane on the polygon. Only there may the two differ.
            if (side == KXBOUNDARY && side != expected && !KxTestPointIsClearOfMesh(shell, p, KxTolerance)) {
                ++nOnSurface;
                continue;
            }
            if (side != expected && ++nDiffer <= 5) {
                ADD_FAILURE() << m.name << ": " << p.Txt() << " lattice " << side << ", mesh " << expected;
            }
        }
        EXPECT_EQ(0, nDiffer) << m.name;
        EXPECT_GT(10, nOnSurface) << m.name;
        EXPECT_LT(1000, nInside) << m.name << ": the sample must reach inside the solid";
    }
}

// Points beside the surface, in the cells it crosses, where the boundary cells' test
// decides: at the centre of every third polygon, the middle of an edge and a corner, and
// beside those two, fifty tolerances into the polygon, each moved along the polygon's normal
// by a given number of tolerances either way. Within half a tolerance the lattice finds the
// point on the surface. Farther off it answers as the mesh's own test over every polygon,
// except that it may find on the surface a point within the tolerance of another polygon
// (across a fold or at a corner); the points of a pair off a polygon's centre, clear of the
// mesh, lie on either side. Near an edge or a corner both may lie on one side, past a fold.
// The meshes: triangles of a blob, large and of millimetres, and the cube's squares.
TEST(KxShellLatticeInside, PointsBesideTheSurfaceAgreeWithTheMeshOwnTest)
{
    const MeshCase meshes[] = {
        {"concave blob", [](KxShell &s) { KxMakeTestBlob(s, 12, 16); }, 1000},
        {"millimetre blob", [](KxShell &s) { KxMakeTestBlob(s, 16, 24, KxVec3(0.3, -0.2, 0.1), 0.01); }, 2000},
        {"cube", [](KxShell &s) { KxMakeTestCube(s, -1.0, 2.0); }, 512},
    };
    const struct {
        double off;  // tolerances along the polygon's normal, the other point of the pair as far the other way
        bool onSurface;
    } offsets[] = {{0.0, true}, {0.4, true}, {20.0, false}, {200.0, false}};
    for (const MeshCase &m : meshes) {
        KxShell shell;
        m.make(shell);
        KxShellLattice lattice(256);
        ASSERT_EQ(KXOK, lattice.SetDomain(shell, m.nCell)) << m.name;
        int nPoint = 0, nInBoundaryCell = 0, nPair = 0, nClearPair = 0;
        long k = 0;
        KxArray<KxVec3, 16> vtx;
        for (KxShell::PolygonHandle plHd : shell.AllPolygon()) {
            if (k++ % 3 != 0) {
                continue;
            }
            ASSERT_EQ(KXOK, shell.GetVertexListOfPolygon(vtx, plHd)) << m.name;
            const KxVec3 cross = (vtx[1] - vtx[0]) ^ (vtx[2] - vtx[0]), nom = cross / cross.GetLength();
            KxVec3 centre;
            for (const KxVec3 &v : vtx) {
                centre += v / (double)vtx.GetN();
            }
            const auto into = [&centre](const KxVec3 &p) { return p + (centre - p) * (50.0 * KxTolerance / (centre - p).GetLength()); };
            const KxVec3 edge = (vtx[0] + vtx[1]) * 0.5, corner = vtx[2];
            const struct {
                const char *name;
                KxVec3 pos;
                bool eitherSide;  // a pair clear of the mesh lies on either side
            } places[] = {{"centre", centre, true},
                          {"edge", edge, false},
                          {"corner", corner, false},
                          {"beside the edge", into(edge), false},
                          {"beside the corner", into(corner), false}};
            for (const auto &at : places) {
                for (const auto &o : offsets) {
                    const KxVec3 p[2] = {at.pos + nom * (o.off * KxTolerance), at.pos - nom * (o.off * KxTolerance)};
                    KXSIDE side[2];
                    bool clear[2];
                    for (int i = 0; i < 2; ++i) {
                        side[i] = lattice.CheckInsideSolid(p[i], KXFALSE);
                        clear[i] = KxTestPointIsClearOfMesh(shell, p[i], KxTolerance);
                        int x, y, z;
                        nInBoundaryCell += (lattice.GetBlockIndex(x, y, z, p[i]) == KXOK && lattice.GetBlock(x, y, z)->side == KXBOUNDARY ? 1 : 0);
                        ++nPoint;
                        if (o.onSurface) {
                            EXPECT_EQ(KXBOUNDARY, side[i]) << m.name << " " << at.name << " off " << o.off << " at " << p[i].Txt();
                        } else if (side[i] != KXBOUNDARY || clear[i]) {
                            EXPECT_EQ(shell.CheckInsideSolid(p[i], nullptr, nullptr, KXFALSE), side[i])
                                << m.name << " " << at.name << " off " << o.off << " at " << p[i].Txt();
                        }
                    }
                    if (!o.onSurface && at.eitherSide && clear[0] && clear[1]) {
                        EXPECT_TRUE(side[0] != side[1] && (side[0] == KXINSIDE || side[1] == KXINSIDE))
                            << m.name << " " << at.name << " off " << o.off << " at " << p[0].Txt() << ": " << side[0] << " and " << side[1];
                        ++nClearPair;
                    }
                    nPair += (o.onSurface ? 0 : 1);
                }
            }
        }
        EXPECT_LT(nPair / 6, nClearPair) << m.name << ": most pairs off the centres must lie clear of the mesh";
        EXPECT_LT(3 * nPoint / 4, nInBoundaryCell) << m.name << ": most points must lie in boundary cells";
    }
}

}  // namespace

namespace {

// The winding number of a closed mesh around p, by the solid angles of its polygons, each
// fanned into triangles: 1 inside, 0 outside, whatever the mesh's scale.
double WindingNumber(const KxShell &shell, const KxVec3 &p)
{
    double total = 0.0;
    KxArray<KxVec3, 16> pos;
    for (KxShell::PolygonHandle plHd : shell.AllPolygon()) {
        if (shell.GetVertexListOfPolygon(pos, plHd) != KXOK) {
            continue;
        }
        for (long i = 1; i + 1 < (long)pos.GetN(); ++i) {
            const KxVec3 a = pos[0] - p, b = pos[i] - p, c = pos[i + 1] - p;
            const double la = a.GetLength(), lb = b.GetLength(), lc = c.GetLength();
            total += 2.0 * atan2(a * (b ^ c), la * lb * lc + (a * b) * lc + (a * c) * lb + (b * c) * la);
        }
    }
    return total / (4.0 * M_PI);
}

// Distance between segments p1-q1 and p2-q2 by clamped closest parameters, in plain
// arithmetic that holds at any scale.
double SegmentSegmentDistance(const KxVec3 &p1, const KxVec3 &q1, const KxVec3 &p2, const KxVec3 &q2)
{
    const KxVec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const double a = d1 * d1, e = d2 * d2, f = d2 * r, c = d1 * r, b = d1 * d2;
    const double denom = a * e - b * b;
    double s = (denom > 0.0 ? std::min(1.0, std::max(0.0, (b * f - c * e) / denom)) : 0.0);
    double t = (b * s + f) / e;
    if (t < 0.0 || 1.0 < t) {
        t = std::min(1.0, std::max(0.0, t));
        s = std::min(1.0, std::max(0.0, (b * t - c) / a));
    }
    return (p1 + d1 * s - (p2 + d2 * t)).GetLength();
}

// No polygon edge comes within clearance of the segment.
bool SegmentKeepsClearOfEdges(const KxShell &shell, const KxVec3 &p, const KxVec3 &q, double clearance)
{
    KxArray<KxVec3, 16> pos;
    for (KxShell::PolygonHandle plHd : shell.AllPolygon()) {
        shell.GetVertexListOfPolygon(pos, plHd);
        for (long i = 0; i < (long)pos.GetN(); ++i) {
            if (SegmentSegmentDistance(p, q, pos[i], pos[(i + 1) % pos.GetN()]) < clearance) {
                return false;
            }
        }
    }
    return true;
}

// A concave blob 2 cm across made of well-shaped triangles 2 to 3 mm long: its triangles
// are smaller than the tolerance squared would allow if their degeneracy were judged by
// area. Off the surface the mesh's and the lattice's inside tests and the crossing parity of
// a segment out of the solid all answer as the winding number does.
TEST(KxShellLatticeInside, MillimetreTrianglesAgreeWithTheWindingNumber)
{
    KxShell shell;
    KxMakeTestBlob(shell, 16, 24, KxVec3(0.3, -0.2, 0.1), 0.01);
    KxShellLattice lattice(256);
    ASSERT_EQ(KXOK, lattice.SetDomain(shell, 2000));
    KxVec3 mn, mx;
    shell.GetBoundingBox(mn, mx);
    const KxVec3 grow = (mx - mn) * 0.1, far = mx + (mx - mn) * 3.0;
    std::mt19937 rng(23);
    int nInside = 0, nTried = 0;
    while (nTried < 300) {
        const KxVec3 p = KxTestRandomPoint(rng, mn - grow, mx + grow);
        if (!KxTestPointIsClearOfMesh(shell, p, 20.0 * KxTolerance) || !SegmentKeepsClearOfEdges(shell, p, far, 20.0 * KxTolerance)) {
            continue;
        }
        ++nTried;
        const KXSIDE expected = (0.5 < WindingNumber(shell, p) ? KXINSIDE : KXOUTSIDE);
        nInside += (expected == KXINSIDE ? 1 : 0);
        EXPECT_EQ(expected, shell.CheckInsideSolid(p, nullptr, nullptr, KXFALSE)) << "mesh at " << p.Txt();
        EXPECT_EQ(expected, lattice.CheckInsideSolid(p, KXFALSE)) << "lattice at " << p.Txt();
        KxArray<KxVec3> crs;
        KxArray<KxShell::PolygonHandle> plHd;
        ASSERT_EQ(KXOK, shell.ShootFiniteRay(crs, plHd, p, far));
        EXPECT_EQ(expected == KXINSIDE ? 1 : 0, (int)plHd.GetN() % 2) << "mesh segment from " << p.Txt();
        KxArray<KxVec3, 16> lcrs;
        KxArray<KxShell::PolygonHandle, 16> lplHd;
        ASSERT_EQ(KXOK, lattice.ShootFiniteRay(lcrs, lplHd, p, far, 0, nullptr, KXFALSE));
        EXPECT_EQ(expected == KXINSIDE ? 1 : 0, (int)lplHd.GetN() % 2) << "lattice segment from " << p.Txt();
    }
    EXPECT_LT(15, nInside);
}

}  // namespace
