#include <gtest/gtest.h>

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

typedef KxShell::PolygonHandle PlHd;

// The corners of a triangle of the mesh, or of a triangle of a polygon's fan.
struct IndexCaseTriangle {
    KxVec3 v[3];
    KxVec3 Normal() const
    {
        KxVec3 n = (v[1] - v[0]) ^ (v[2] - v[0]);
        n.Normalize();
        return n;
    }
    KxVec3 At(double a, double b) const { return v[0] + (v[1] - v[0]) * a + (v[2] - v[0]) * b; }  // a, b of the edges from corner 0
};

std::vector<IndexCaseTriangle> IndexCaseTriangles(const KxShell &shell)
{
    std::vector<IndexCaseTriangle> tri;
    for (const PlHd plHd : shell.AllPolygon()) {
        KxArray<KxVec3, 4> pos;
        if (shell.GetVertexListOfPolygon(pos, plHd) != KXOK) {
            continue;
        }
        for (long k = 2; k < (long)pos.GetN(); ++k) {
            tri.push_back({{pos[0], pos[k - 1], pos[k]}});
        }
    }
    return tri;
}

// A whole build of a mesh, whose queries read the copy index it lays out with the cells, and
// the same grid with the vertices and polygons filed one at a time and the empty cells
// classified after, whose queries read the cells one by one; both with a sub-lattice of
// about subCells cells when that is not 0.
struct IndexCasePair {
    KxShellLattice whole{256}, cells{256};
    void Build(const KxShell &shell, const KxVec3 &mn, const KxVec3 &mx, int nx, int ny, int nz, long long subCells)
    {
        ASSERT_EQ(KXOK, whole.SetDomain(shell, mn, mx, nx, ny, nz));
        ASSERT_EQ(KXOK, cells.BeginSetDomain(shell, mn, mx, nx, ny, nz));
        for (const KxShellVertexHandle vtHd : shell.AllVertex()) {
            ASSERT_EQ(KXOK, cells.AddVertex(vtHd));
        }
        for (const PlHd plHd : shell.AllPolygon()) {
            ASSERT_EQ(KXOK, cells.AddPolygon(plHd));
        }
        ASSERT_EQ(KXOK, cells.FillUndeterminedBlockRange(shell, 0, 0, 0, nx - 1, ny - 1, nz - 1, nullptr, nullptr));
        for (int z = 0; z <= nz; ++z) {
            for (int y = 0; y <= ny; ++y) {
                for (int x = 0; x <= nx; ++x) {
                    ASSERT_EQ(whole.GetBlock(x, y, z)->side, cells.GetBlock(x, y, z)->side) << x << " " << y << " " << z;
                }
            }
        }
        if (0 < subCells) {
            ASSERT_EQ(KXOK, whole.MakeSubLattice(subCells));
            ASSERT_EQ(KXOK, cells.MakeSubLattice(subCells));
            ASSERT_NE(nullptr, whole.GetSubLattice());
        }
    }
};

// Both lattices of a pair asked the same questions, counting what the answers were.
class CopyIndexAgreement {
public:
    CopyIndexAgreement(const IndexCasePair &pair, const std::string &mesh) : pair(pair), mesh(mesh) {}

    // The same result, polygon and crossing, to the last bit: plainly, with the polygon found
    // excluded, so that the one behind it is found, and with careful crossings.
    void Ray(const KxVec3 &org, const KxVec3 &dir, const char *kind)
    {
        const PlHd first = FirstCrossing(org, dir, KXFALSE, 0, nullptr, kind);
        nHit += (first.IsNull() ? 0 : 1);
        ++nRay;
        if (!first.IsNull()) {
            nBehind += (FirstCrossing(org, dir, KXFALSE, 1, &first, kind).IsNull() ? 0 : 1);
        }
        FirstCrossing(org, dir, KXTRUE, 0, nullptr, kind);
    }
    PlHd FirstCrossing(const KxVec3 &org, const KxVec3 &dir, KXBOOL highPrecision, long nExclude, const PlHd exclude[], const char *kind)
    {
        PlHd fromIndex, fromCells;
        KxVec3 atIndex, atCells;
        const KXRESULT resIndex = pair.whole.FindFirstIntersectionWithPrecisionFlag(fromIndex, atIndex, org, dir, highPrecision, nExclude, exclude);
        const KXRESULT resCells = pair.cells.FindFirstIntersectionWithPrecisionFlag(fromCells, atCells, org, dir, highPrecision, nExclude, exclude);
        const std::string what = mesh + " " + kind + (highPrecision == KXTRUE ? " careful" : "") + (0 < nExclude ? " excluding one" : "");
        EXPECT_EQ(resCells, resIndex) << what << " " << org.Txt() << " along " << dir.Txt();
        EXPECT_EQ(fromCells, fromIndex) << what << " " << org.Txt() << " along " << dir.Txt();
        EXPECT_TRUE(atCells.x == atIndex.x && atCells.y == atIndex.y && atCells.z == atIndex.z)
            << what << " " << org.Txt() << " along " << dir.Txt() << ": " << atIndex.Txt() << " against " << atCells.Txt();
        return fromIndex;
    }
    void Point(const KxVec3 &pos, const char *kind)
    {
        const KXSIDE fromIndex = pair.whole.CheckInsideSolid(pos, KXFALSE);
        EXPECT_EQ(pair.cells.CheckInsideSolid(pos, KXFALSE), fromIndex) << mesh << " " << kind << " " << pos.Txt();
        ++nSide[fromIndex == KXINSIDE ? 0 : (fromIndex == KXOUTSIDE ? 1 : 2)];
    }
    // Rays and points over a mesh's box grown by a fifth and around each of its triangles:
    // through, by and along its corners and edges, grazing its plane at and near it, from on,
    // just off and near it, and points on it, on its outline and a few tolerances off.
    void AskAround(const KxShell &shell, unsigned seed)
    {
        KxVec3 mn, mx;
        shell.GetBoundingBox(mn, mx);
        const KxVec3 grow = (mx - mn) * 0.2;
        mn -= grow;
        mx += grow;
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        for (int i = 0; i < 300; ++i) {
            const KxVec3 p = KxTestRandomPoint(rng, mn, mx);
            Ray(p, KxTestRandomDirection(rng), "random");
            Point(p, "random");
        }
        const double offTol[] = {-8.0, -4.0, -3.0, -0.5, 0.5, 3.0, 4.0, 4.5, 8.0};
        for (const IndexCaseTriangle &t : IndexCaseTriangles(shell)) {
            const KxVec3 nom = t.Normal();
            const KxVec3 far = KxTestRandomPoint(rng, mn, mx);
            const double a = u(rng), b = (1.0 - a) * u(rng);
            const KxVec3 on = t.At(a, b), inPlane = t.v[1] - t.v[0];
            for (int k = 0; k < 3; ++k) {
                const KxVec3 &p = t.v[k], &q = t.v[(k + 1) % 3];
                Ray(far, p - far, "through a corner");
                Ray(far, (p + q) / 2.0 - far, "through an edge");
                Ray(p, q - p, "along an edge from its corner");
                Ray(p * 1.5 - q * 0.5, q - p, "along an edge's line");
                Point(p, "corner");
                Point((p + q) / 2.0, "edge");
            }
            const KxVec3 centroid = (t.v[0] + t.v[1] + t.v[2]) / 3.0;
            for (int k = 0; k < 3; ++k) {
                for (const double off : {0.5, 3.0, 5.0}) {
                    const KxVec3 by = t.v[k] + KxUnitVector(t.v[k] - centroid) * (off * KxTolerance);
                    Ray(far, by - far, "by a corner");
                    Point(by, "by a corner");
                }
            }
            Ray(on, KxTestRandomDirection(rng), "from on the surface");
            Ray(on - inPlane, inPlane, "grazing in the plane");
            Ray(on + nom, -nom, "square onto the surface");
            Point(on, "on the surface");
            for (const double off : offTol) {
                const KxVec3 shift = nom * (off * KxTolerance);
                Ray(on + shift - inPlane, inPlane, "grazing beside the plane");
                Ray(on + shift, KxTestRandomDirection(rng), "from beside the surface");
                Point(on + shift, "beside the surface");
                Point(t.v[0] + shift, "beside a corner");
            }
        }
    }

    int nRay = 0, nHit = 0, nBehind = 0;  // rays, those that hit, those that hit again with the first polygon excluded
    int nSide[3] = {0, 0, 0};             // inside, outside, other

private:
    const IndexCasePair &pair;
    std::string mesh;
};

// A closed box of twelve triangles, 0 to 1 on each axis.
void MakeIndexCaseTriangulatedBox(KxShell &shell)
{
    const KxTestCube cube = KxMakeTestCube(shell, 0.0, 1.0);
    std::vector<PlHd> quad = cube.plg;
    for (const PlHd plHd : quad) {
        const KxShellVertexHandle *loop = shell.GetVertexListOfPolygon(plHd);
        ASSERT_NE(nullptr, loop);
        const KxShellVertexHandle a[3] = {loop[0], loop[1], loop[2]}, b[3] = {loop[0], loop[2], loop[3]};
        shell.AddPolygonH(3, a);
        shell.AddPolygonH(3, b);
        ASSERT_EQ(KXOK, shell.DeletePolygon(plHd));
    }
}

}  // namespace

// The queries of a whole build read each cell's polygons through its copy index, turning
// triangles away by their balls alone, and the nearest-crossing walk passes over many empty
// cells at once by their clearance; they must answer exactly as reading the same cells one
// by one, cell after cell, does, down to the last bit of a crossing and wherever the answer
// is decided by the tolerance: on corners, edges and faces, along edges, grazing, and a few
// tolerances off, where a ball's margin is tight. The meshes: a concave blob on a grid of
// uneven counts; a box of triangles and the box of quadrilaterals (whose balls turn nothing
// away) whose faces lie on cell faces; the blob with thin triangles that are not well
// shaped, which only some tests may turn away by their balls, and lone flaps, whose corners
// no other triangle holds, crossing it and lying on it; the blob with holes, open; small
// blobs scattered over a fine grid, far apart, so that the walk passes over wide empty
// stretches; and a blob crowded into one cell, with a sub-lattice, beside small blobs, so
// that the walk stops at the sub-lattice's range.
TEST(KxShellLatticeCopyIndex, QueriesAnswerAsReadingTheCellsOneByOne)
{
    struct Mesh {
        const char *name;
        std::function<void(KxShell &)> make;
        KxVec3 mn, mx;
        int nx, ny, nz;
        long long subCells;  // about so many cells in a sub-lattice, 0 for none
    };
    const auto blob = [](KxShell &shell) { KxMakeTestBlob(shell, 14, 20); };
    const auto slivers = [](KxShell &shell) {
        KxMakeTestBlob(shell, 14, 20);
        std::mt19937 rng(5);
        const KxVec3 mn(-1.0, -1.0, -1.0), mx(1.0, 1.0, 1.0);
        for (int i = 0; i < 40; ++i) {
            const KxVec3 a = KxTestRandomPoint(rng, mn, mx), b = KxTestRandomPoint(rng, mn, mx);
            const KxVec3 across = KxUnitVector((b - a) ^ KxTestRandomDirection(rng));
            KxAddTestLoop(shell, {a, b, (a + b) / 2.0 + across * (1.5 * KxTolerance)});
            const KxVec3 c = KxTestRandomPoint(rng, mn, mx), u = KxTestRandomDirection(rng) * 0.3;
            KxAddTestLoop(shell,
                          {c, c + u, c + KxUnitVector(u ^ KxTestRandomDirection(rng)) * 0.3});  // a flap, well shaped, whose corners no other polygon holds
        }
    };
    const auto holed = [](KxShell &shell) {
        KxMakeTestBlob(shell, 14, 20);
        std::vector<PlHd> all;
        for (const PlHd plHd : shell.AllPolygon()) {
            all.push_back(plHd);
        }
        for (size_t i = 0; i < all.size(); i += 5) {
            ASSERT_EQ(KXOK, shell.DeletePolygon(all[i]));
        }
    };
    const auto scattered = [](KxShell &shell) {
        const KxVec3 centre[] = {KxVec3(-1.6, -1.5, -1.7), KxVec3(1.5, -1.2, 0.3), KxVec3(0.2, 1.6, -0.9), KxVec3(-0.4, 0.1, 1.5), KxVec3(1.4, 1.3, 1.6)};
        for (const KxVec3 &c : centre) {
            KxMakeTestBlob(shell, 5, 7, c, 0.15);
        }
    };
    const auto crowded = [&](KxShell &shell) {
        scattered(shell);
        KxMakeTestBlob(shell, 10, 14, KxVec3(0.5, 0.5, 0.5), 0.3);
    };
    const Mesh meshes[] = {
        {"blob", blob, KxVec3(-1.4, -1.5, -1.3), KxVec3(1.5, 1.4, 1.6), 9, 10, 11, 0},
        {"triangulated box", MakeIndexCaseTriangulatedBox, KxVec3(-0.5, -0.5, -0.5), KxVec3(1.5, 1.5, 1.5), 4, 4, 4, 0},
        {"box", [](KxShell &shell) { KxMakeTestCube(shell, 0.0, 1.0); }, KxVec3(-0.5, -0.5, -0.5), KxVec3(1.5, 1.5, 1.5), 4, 4, 4, 0},
        {"blob with slivers", slivers, KxVec3(-1.4, -1.5, -1.3), KxVec3(1.5, 1.4, 1.6), 9, 10, 11, 0},
        {"blob with holes", holed, KxVec3(-1.4, -1.5, -1.3), KxVec3(1.5, 1.4, 1.6), 9, 10, 11, 0},
        {"scattered blobs", scattered, KxVec3(-2.0, -2.0, -2.0), KxVec3(2.0, 2.0, 2.0), 41, 37, 43, 0},
        {"crowded cell", crowded, KxVec3(-2.0, -2.0, -2.0), KxVec3(2.0, 2.0, 2.0), 8, 8, 8, 2000},
    };
    KxRecordingOutput recorded;  // the undecided rays of the slivers are reported
    for (const Mesh &m : meshes) {
        KxShell shell;
        m.make(shell);
        IndexCasePair pair;
        pair.Build(shell, m.mn, m.mx, m.nx, m.ny, m.nz, m.subCells);
        CopyIndexAgreement ask(pair, m.name);
        ask.AskAround(shell, 31);
        EXPECT_LT(ask.nRay / 3, ask.nHit) << m.name;
        EXPECT_LT(ask.nHit / 4, ask.nBehind) << m.name;
        EXPECT_LT(100, ask.nSide[0]) << m.name;
        EXPECT_LT(100, ask.nSide[1]) << m.name;
        EXPECT_LT(20, ask.nSide[2]) << m.name;  // on the surface
    }
}
