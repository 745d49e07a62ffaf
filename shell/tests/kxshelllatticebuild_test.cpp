#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"
#include "geometry/kxcollisionofpolygon.h"
#include "kxshellfixture.h"
#include "shell/kxshelllattice.h"

namespace {

void ExpectBuiltCounts(const KxShellLattice &ltc, long long nx, long long ny, long long nz)
{
    EXPECT_EQ(nx, ltc.GetNumBlockX());
    EXPECT_EQ(ny, ltc.GetNumBlockY());
    EXPECT_EQ(nz, ltc.GetNumBlockZ());
}

KxVec3 CellCentre(const KxShellLattice &ltc, int x, int y, int z)
{
    KxVec3 mn, mx;
    ltc.GetBlockRange(mn, mx, x, y, z);
    return (mn + mx) / 2.0;
}

// Every inner cell classified inside or outside agrees with the mesh's own test at its
// centre, and none is left undetermined; returns the number of inside cells.
long long ExpectClassificationAgreesWithTheMesh(const KxShellLattice &ltc, const KxShell &shl)
{
    long long nInside = 0;
    for (int z = 0; z < ltc.GetNumBlockZ(); ++z) {
        for (int y = 0; y < ltc.GetNumBlockY(); ++y) {
            for (int x = 0; x < ltc.GetNumBlockX(); ++x) {
                const KXSIDE side = ltc.GetBlock(x, y, z)->side;
                EXPECT_NE(KXUNKNOWNSIDE, side) << x << " " << y << " " << z;
                EXPECT_EQ(KXBOUNDARY == side, 0 < ltc.GetBlock(x, y, z)->plgList.GetN()) << x << " " << y << " " << z;
                if (KXINSIDE == side || KXOUTSIDE == side) {
                    EXPECT_EQ(shl.CheckInsideSolid(CellCentre(ltc, x, y, z), nullptr, nullptr, KXFALSE), side) << x << " " << y << " " << z;
                }
                nInside += (KXINSIDE == side) ? 1 : 0;
            }
        }
    }
    return nInside;
}

KxShellPolygonHandle AddTriangle(KxShell &shl, const KxVec3 &a, const KxVec3 &b, const KxVec3 &c)
{
    const KxShellVertexHandle v[3] = {shl.AddVertexH(a), shl.AddVertexH(b), shl.AddVertexH(c)};
    return shl.AddPolygonH(3, v);
}

}  // namespace

// A cube of edge 10 on a 10 x 10 x 10 lattice of cells 1.04 long: the faces fill the cells
// of index 0 and 9, the 8 x 8 x 8 cells between them are inside.
TEST(KxShellLatticeBuild, CubeOnATenByTenByTenLattice)
{
    KxShell shl;
    const KxTestCube cube = KxMakeTestCube(shl, -5.0, 5.0);
    KxShellLattice ltc(16);
    ASSERT_EQ(KXOK, ltc.SetDomain(shl, 1000));
    ExpectBuiltCounts(ltc, 10, 10, 10);
    std::map<std::pair<KXSIDE, long>, int> census;  // (side, polygons in the cell) -> cells
    for (int z = 0; z <= 10; ++z) {
        for (int y = 0; y <= 10; ++y) {
            for (int x = 0; x <= 10; ++x) {
                const KxShellLatticeElem *cell = ltc.GetBlock(x, y, z);
                const bool outer = (x == 10 || y == 10 || z == 10);
                const bool onFace = !outer && (x == 0 || x == 9 || y == 0 || y == 9 || z == 0 || z == 9);
                EXPECT_EQ((outer || onFace) ? KXBOUNDARY : KXINSIDE, cell->side) << x << " " << y << " " << z;
                if (!outer) {
                    census[std::make_pair(cell->side, (long)cell->plgList.GetN())]++;
                }
            }
        }
    }
    EXPECT_EQ(8, (census[std::make_pair(KXBOUNDARY, 3L)]));   // corner cells hold three faces
    EXPECT_EQ(96, (census[std::make_pair(KXBOUNDARY, 2L)]));  // edge cells two
    EXPECT_EQ(384, (census[std::make_pair(KXBOUNDARY, 1L)]));
    EXPECT_EQ(512, (census[std::make_pair(KXINSIDE, 0L)]));
    EXPECT_EQ(512, ltc.GetNumCellMarkedAsInsideOrOutside());
    for (int i = 0; i < 8; ++i) {
        const KxShellLatticeElem *cell = ltc.GetBlock((i & 1) ? 9 : 0, (i & 2) ? 9 : 0, (i & 4) ? 9 : 0);
        ASSERT_EQ(1, cell->vtxList.GetN()) << i;
        EXPECT_EQ(cube.vtx[i], cell->vtxList[0]) << i;
    }
    for (const KxShellPolygonHandle h : cube.plg) {
        KxArray<KxShellLattice::CellRecord, 4> rec;
        ASSERT_EQ(KXOK, ltc.GetCellListFromPolygon(rec, h));
        EXPECT_EQ(100, rec.GetN());
    }
    EXPECT_EQ(KXFALSE, ltc.IsFlatX());
    EXPECT_EQ(KXFALSE, ltc.IsFlatZ());
}

TEST(KxShellLatticeBuild, TwoSeparateBoxesAreTwoInsideRegions)
{
    KxShell shl;
    KxMakeTestCube(shl, 0.0, 1.0);
    KxMakeTestCube(shl, 2.0, 3.0);
    KxShellLattice ltc(64);
    ASSERT_EQ(KXOK, ltc.SetDomain(shl, 3000));
    long long nIn[2] = {0, 0};
    for (int z = 0; z < ltc.GetNumBlockZ(); ++z) {
        for (int y = 0; y < ltc.GetNumBlockY(); ++y) {
            for (int x = 0; x < ltc.GetNumBlockX(); ++x) {
                const KXSIDE side = ltc.GetBlock(x, y, z)->side;
                const KxVec3 c = CellCentre(ltc, x, y, z);
                const bool inFirst = c.x > 0 && c.x < 1 && c.y > 0 && c.y < 1 && c.z > 0 && c.z < 1;
                const bool inSecond = c.x > 2 && c.x < 3 && c.y > 2 && c.y < 3 && c.z > 2 && c.z < 3;
                if (KXBOUNDARY != side) {
                    EXPECT_EQ((inFirst || inSecond) ? KXINSIDE : KXOUTSIDE, side) << x << " " << y << " " << z;
                }
                nIn[0] += (inFirst && KXINSIDE == side) ? 1 : 0;
                nIn[1] += (inSecond && KXINSIDE == side) ? 1 : 0;
            }
        }
    }
    EXPECT_LT(0, nIn[0]);
    EXPECT_EQ(nIn[0], nIn[1]);
}

TEST(KxShellLatticeBuild, ConcaveBlobAgreesWithTheMeshTest)
{
    KxShell shl;
    KxMakeTestBlob(shl, 10, 16, KxVec3(0.3, -0.2, 0.1), 1.5);
    KxShellLattice ltc(256);
    ASSERT_EQ(KXOK, ltc.SetDomain(shl, 2000));
    EXPECT_LT(20, ExpectClassificationAgreesWithTheMesh(ltc, shl));
}

// The subset build registers every vertex but only the listed polygons and classifies
// against those alone: the second box is no solid for it.
TEST(KxShellLatticeBuild, SubsetBuildSeesOnlyTheListedPolygons)
{
    KxShell shl;
    const KxTestCube first = KxMakeTestCube(shl, 0.0, 1.0);
    const KxTestCube second = KxMakeTestCube(shl, 2.0, 3.0);
    KxShellLattice ltc(64);
    ASSERT_EQ(KXOK, ltc.SetDomain(shl, (long long)first.plg.size(), first.plg.data(), 10, 10, 10));
    long long nVtx = 0;
    for (int z = 0; z <= 10; ++z) {
        for (int y = 0; y <= 10; ++y) {
            for (int x = 0; x <= 10; ++x) {
                const KxShellLatticeElem *cell = ltc.GetBlock(x, y, z);
                nVtx += cell->vtxList.GetN();
                for (const KxShellPolygonHandle h : cell->plgList) {
                    EXPECT_EQ(second.plg.end(), std::find(second.plg.begin(), second.plg.end(), h));
                }
            }
        }
    }
    EXPECT_EQ(16, nVtx);
    int x, y, z;
    ASSERT_EQ(KXOK, ltc.GetBlockIndex(x, y, z, KxVec3(2.5, 2.5, 2.5)));
    EXPECT_EQ(KXOUTSIDE, ltc.GetBlock(x, y, z)->side);
    ASSERT_EQ(KXOK, ltc.GetBlockIndex(x, y, z, KxVec3(0.5, 0.5, 0.5)));
    EXPECT_EQ(KXINSIDE, ltc.GetBlock(x, y, z)->side);

    KxShellLattice none(16);  // no list: every vertex, no polygon, all outside
    ASSERT_EQ(KXOK, none.SetDomain(shl, 6, nullptr, 27));
    EXPECT_EQ(none.GetNumBlockX() * none.GetNumBlockY() * none.GetNumBlockZ(), none.GetNumCellMarkedAsInsideOrOutside());
}

// Where nothing can be classified, the wished-number forms rebuild once with one more
// layer of cells of the same size on every side, and keep that result.
TEST(KxShellLatticeBuild, EnlargesOnceWhenNothingIsClassified)
{
    KxShell flat, cube;
    KxMakeTestGrid(flat, 4, 4);
    KxMakeTestCube(cube, -5.0, 5.0);
    const struct {
        const char *what;
        const KxShell *shl;
        long long nCell;
        bool disableInfo;
        long long n;        // counts after the build
        long long nMarked;  // inside or outside cells after it
    } cases[] = {
        {"flat mesh", &flat, 1000, false, 3, 26},
        {"one cell", &cube, 1, false, 3, 26},
        {"no inside/outside info", &cube, 1000, true, 12, 0},
    };
    for (const auto &c : cases) {
        KxShellLattice ltc(16);
        if (c.disableInfo) {
            ltc.DisableInsideOutsideInfo();
        }
        KxRecordingOutput recorded;
        const KXRESULT res = ltc.SetDomain(*c.shl, c.nCell);
        const std::string out = recorded.Take();
        EXPECT_EQ(KXOK, res) << c.what;
        EXPECT_NE(std::string::npos, out.find("Re-creating with increased lattice size.\n")) << c.what;
        ExpectBuiltCounts(ltc, c.n, c.n, c.n);
        EXPECT_EQ(c.nMarked, ltc.GetNumCellMarkedAsInsideOrOutside()) << c.what;
    }
}

TEST(KxShellLatticeBuild, GivenBoxesAndCountsAndTheirFailures)
{
    KxShell shl;
    KxMakeTestCube(shl, 0.0, 1.0);
    KxShellLattice ltc(16);
    ASSERT_EQ(KXOK, ltc.SetDomain(shl, KxVec3(-1, -1, -1), KxVec3(2, 2, 2), 6, 6, 6));
    ExpectBuiltCounts(ltc, 6, 6, 6);
    EXPECT_LT(0, ltc.GetNumCellMarkedAsInsideOrOutside());
    ASSERT_EQ(KXOK, ltc.SetDomain(shl, KxVec3(2, 2, 2), KxVec3(-1, -1, -1), 27));
    ExpectBuiltCounts(ltc, 3, 3, 3);
    ASSERT_EQ(KXOK, ltc.SetDomain(shl, 4, 5, 6));
    ExpectBuiltCounts(ltc, 4, 5, 6);

    KxRecordingOutput recorded;
    EXPECT_EQ(KXERR, ltc.SetDomain(shl, KxVec3(0, 0, 0), KxVec3(0.5, 2, 2), 4, 4, 4));  // vertices beyond the box
    std::string out = recorded.Take();
    EXPECT_NE(std::string::npos, out.find("  Cannot add vertex\n")) << out;
    EXPECT_EQ(KXERR, ltc.SetDomain(shl, 0, 4, 4));
    KxShell none;
    EXPECT_EQ(KXERR, ltc.SetDomain(none, 4, 4, 4));
    EXPECT_EQ(KXERR, ltc.SetDomain(none, 100));
    out = recorded.Take();
    EXPECT_NE(std::string::npos, out.find("SetDomain\n  Cannot create lattice\n")) << out;

    KxShellLattice empty(16);  // an empty mesh in a given box: everything outside
    ASSERT_EQ(KXOK, empty.SetDomain(none, KxVec3(0, 0, 0), KxVec3(1, 1, 1), 2, 2, 2));
    EXPECT_EQ(8, empty.GetNumCellMarkedAsInsideOrOutside());
    KxShellLattice unbuilt(16);  // nothing to grow from
    recorded.Take();             // the progress lines of the empty build are not the subject here
    EXPECT_EQ(KXERR, unbuilt.SetDomainWithIncreasedLatticeSize(none));
    EXPECT_NE(std::string::npos, recorded.Take().find("SetDomainWithIncreasedLatticeSize 542\n  Cannot create lattice.\n"));
}

// A mesh of one point has a box of no size: the build fails cleanly. A table of no bucket
// still records every registration.
TEST(KxShellLatticeBuild, PointMeshAndBucketlessTable)
{
    KxShell point;
    point.AddVertexH(KxVec3(1, 2, 3));
    KxShellLattice ltc(0);
    KxRecordingOutput recorded;
    EXPECT_EQ(KXERR, ltc.SetDomain(point, 100));
    EXPECT_EQ(KXERR, ltc.SetDomain(point, 3, 3, 3));
    EXPECT_NE(std::string::npos, recorded.Take().find("  Cannot add vertex\n"));
    KxShell shl;
    const KxTestCube cube = KxMakeTestCube(shl, 0.0, 1.0);
    ASSERT_EQ(KXOK, ltc.SetDomain(shl, 4, 4, 4));
    KxArray<KxShellLattice::CellRecord, 4> rec;
    ASSERT_EQ(KXOK, ltc.GetCellListFromPolygon(rec, cube.plg[0]));
    EXPECT_EQ(16, rec.GetN());
}

TEST(KxShellLatticeBuild, FlatModesAcrossTheThinnestAxis)
{
    const struct {
        KxVec3 a, b, c;  // a triangle whose box has the extents of the case
        int thinAxis;
    } cases[] = {
        {KxVec3(0, 0, 0), KxVec3(5, 1, 0), KxVec3(0, 1, 3), 1},  // (5, 1, 3): XZ
        {KxVec3(0, 0, 0), KxVec3(1, 1, 0), KxVec3(0, 0, 5), 1},  // (1, 1, 5): XZ
        {KxVec3(0, 0, 0), KxVec3(5, 3, 0), KxVec3(0, 0, 1), 2},  // (5, 3, 1): XY
        {KxVec3(0, 0, 0), KxVec3(1, 5, 0), KxVec3(0, 0, 3), 0},  // (1, 5, 3): YZ
    };
    for (const auto &c : cases) {
        KxShell shl;
        AddTriangle(shl, c.a, c.b, c.c);
        KxShellLattice ltc(16);
        ASSERT_EQ(KXOK, ltc.SetDomain2DMode(shl, 100)) << c.thinAxis;
        const long long n[3] = {ltc.GetNumBlockX(), ltc.GetNumBlockY(), ltc.GetNumBlockZ()};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(i == c.thinAxis, n[i] == 1) << c.thinAxis << " axis " << i;
        }
        EXPECT_EQ(KXFALSE, ltc.IsInsideOutsideInfoEnabled());
        EXPECT_EQ(0, ltc.GetNumCellMarkedAsInsideOrOutside());
        long long nVtx = 0;
        for (int z = 0; z < n[2]; ++z) {
            for (int y = 0; y < n[1]; ++y) {
                for (int x = 0; x < n[0]; ++x) {
                    nVtx += ltc.GetBlock(x, y, z)->vtxList.GetN();
                }
            }
        }
        EXPECT_EQ(3, nVtx);
    }
    KxShell flat;
    KxMakeTestGrid(flat, 10, 5);
    KxShellLattice ltc(16);
    ASSERT_EQ(KXOK, ltc.SetDomainXYMode(flat, 49));  // cell edge 1: 11 x 6 x 1
    ExpectBuiltCounts(ltc, 11, 6, 1);
    EXPECT_EQ(KXTRUE, ltc.IsFlatZ());
    EXPECT_EQ(KXFALSE, ltc.IsFlatX());
    KxRecordingOutput recorded;
    ASSERT_EQ(KXOK, ltc.SetDomain(flat, 1000));  // classification stays off: always enlarged
    EXPECT_NE(std::string::npos, recorded.Take().find("Re-creating"));
    EXPECT_EQ(0, ltc.GetNumCellMarkedAsInsideOrOutside());

    KxShell line;
    AddTriangle(line, KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(2, 0, 0));
    EXPECT_EQ(KXERR, ltc.SetDomain2DMode(line, 100));
    EXPECT_NE(std::string::npos, recorded.Take().find("  Cannot create lattice\n"));
}

TEST(KxShellLatticeBuild, BlobFixtureIsClosedAndOutward)
{
    KxShell shl;
    KxMakeTestBlob(shl, 6, 9);
    EXPECT_EQ(2 * 9 * 5, shl.GetNumPolygon());
    std::map<std::pair<int, int>, int> edge;  // directed edge -> uses
    double volume = 0.0;
    for (KxShellPolygonHandle h = shl.FindNextPolygon(KxShellPolygonHandle()); !h.IsNull(); h = shl.FindNextPolygon(h)) {
        int n;
        const KxShellVertexHandle *v;
        ASSERT_EQ(KXOK, shl.GetVertexListOfPolygon(n, v, h));
        ASSERT_EQ(3, n);
        for (int i = 0; i < 3; ++i) {
            edge[std::make_pair(v[i].value, v[(i + 1) % 3].value)]++;
        }
        KxVec3 p[3];
        for (int i = 0; i < 3; ++i) {
            shl.GetVertexPosition(p[i], v[i]);
        }
        volume += p[0] * (p[1] ^ p[2]) / 6.0;
    }
    for (const auto &e : edge) {
        EXPECT_EQ(1, e.second);
        EXPECT_EQ(1, edge.count(std::make_pair(e.first.second, e.first.first)));
    }
    EXPECT_LT(1.0, volume);  // outward loops give a positive volume
}

namespace {

// A coordinate on one of the inner cell faces at 1 and 2 of a grid of unit cells from 0 to
// 3, within a few tolerances of one, or anywhere in the grid box.
double NearCellFace(std::mt19937 &rng)
{
    const double offsets[] = {0.0, 0.0, 2e-6, -2e-6, 1e-5, -1e-5, 4e-5, -4e-5, 1e-4};
    std::uniform_real_distribution<double> u(0.05, 2.95);
    return (rng() % 3 == 0) ? u(rng) : 1.0 + (double)(rng() % 2) + offsets[rng() % 9];
}

// Fixed-seed triangles in the box from 0 to 3 of the kinds a fast cell search gets wrong:
// general, slivers, a very short edge, lying in a cell face or near one, corners near cell
// faces, large ones that cross many cells, and tiny ones.
void AddAwkwardTriangles(KxShell &shl)
{
    std::mt19937 rng(151);
    std::uniform_real_distribution<double> u(0.05, 2.95), d(-1.0, 1.0);
    for (int n = 0; n < 140; ++n) {
        KxVec3 p[3] = {KxVec3(u(rng), u(rng), u(rng)), KxVec3(u(rng), u(rng), u(rng)), KxVec3(u(rng), u(rng), u(rng))};
        switch (n % 7) {
        case 1:
            p[2] = p[0] + (p[1] - p[0]) * 0.4 + KxVec3(d(rng), d(rng), d(rng)) * 2e-5;
            break;
        case 2:
            p[1] = p[0] + KxVec3(d(rng), d(rng), d(rng)) * 3e-5;
            break;
        case 3: {
            const int axis = n % 3;
            const double c = NearCellFace(rng);
            for (KxVec3 &q : p) {
                q[axis] = c;
            }
            break;
        }
        case 4:
            for (KxVec3 &q : p) {
                q.Set(NearCellFace(rng), NearCellFace(rng), NearCellFace(rng));
            }
            break;
        case 5:
            p[0].Set(0.05 + 0.1 * u(rng), 0.05 + 0.1 * u(rng), u(rng));
            p[1].Set(2.9, 0.1 + 0.5 * u(rng), u(rng));
            p[2].Set(0.1 + 0.5 * u(rng), 2.9, u(rng));
            break;
        case 6:
            p[1] = p[0] + KxVec3(d(rng), d(rng), d(rng)) * 0.02;
            p[2] = p[0] + KxVec3(d(rng), d(rng), d(rng)) * 0.02;
            break;
        default:
            break;
        }
        KxAddTestLoop(shl, {p[0], p[1], p[2]});
    }
}

// A build files each polygon in exactly the cells of its range that the full polygon-box
// test accepts, whether the cell took it through that test, through the quick screen of
// triangles or because it holds a vertex on the polygon's plane: over the blob, over warped
// quadrilaterals whose corners leave their plane, over triangles with corners on cell faces
// and over awkward random triangles.
TEST(KxShellLatticeBuild, EveryCellHoldsExactlyThePolygonsThatCrossIt)
{
    KxShell blob, warped, onFaces, awkward;
    KxMakeTestBlob(blob, 8, 12);
    for (int i = 0; i < 6; ++i) {
        const double h = 0.05 * i;
        KxAddTestLoop(warped, {KxVec3(i, 0, 0), KxVec3(i + 1.3, 0, h), KxVec3(i + 1.1, 1.2, 0), KxVec3(i - 0.2, 1, 0.4 + h)});
    }
    KxAddTestLoop(onFaces, {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(0, 1, 1)});
    KxAddTestLoop(onFaces, {KxVec3(1, 1, 1), KxVec3(2, 1, 1), KxVec3(1, 2, 2)});
    AddAwkwardTriangles(awkward);
    const struct {
        const char *what;
        const KxShell *shl;
        long long nx, ny, nz;
    } cases[] = {{"blob", &blob, 9, 10, 11},
                 {"warped quadrilaterals", &warped, 12, 4, 5},
                 {"corners on cell faces", &onFaces, 3, 3, 3},
                 {"awkward triangles", &awkward, 3, 3, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        KxShellLattice ltc(64);
        KxVec3 mn, mx;
        c.shl->GetBoundingBox(mn, mx);
        mn -= KxVec3(0.01, 0.02, 0.03);
        mx += KxVec3(0.03, 0.02, 0.01);
        if (c.shl == &onFaces || c.shl == &awkward) {  // cells of edge 1 from the origin
            mn.Set(0, 0, 0);
            mx.Set(3, 3, 3);
        }
        ASSERT_EQ(KXOK, ltc.SetDomain(*c.shl, mn, mx, c.nx, c.ny, c.nz));
        int nFiled = 0;
        for (const KxShellPolygonHandle plHd : c.shl->AllPolygon()) {
            KxArray<KxVec3, 16> pos;
            int x0, y0, z0, x1, y1, z1;
            ASSERT_EQ(KXOK, ltc.PreparePolygon(pos, x0, y0, z0, x1, y1, z1, plHd, 0.0));
            KxCollisionOfPolygon coll;
            coll.SetPolygon1(pos.GetN(), pos.GetArray());
            coll.PrecomputeProjectionOfPolygon1();
            for (int z = z0; z <= z1; ++z) {
                for (int y = y0; y <= y1; ++y) {
                    for (int x = x0; x <= x1; ++x) {
                        KxVec3 lo, hi;
                        ltc.GetBlockRange(lo, hi, x, y, z);
                        const KxShellLatticeElem *cell = ltc.GetBlock(x, y, z);
                        const int listed = (int)std::count(cell->plgList.begin(), cell->plgList.end(), plHd);
                        EXPECT_EQ(coll.CheckIntersectionBetweenPolygon1AndBlock(lo, hi) == KXTRUE ? 1 : 0, listed) << x << " " << y << " " << z;
                        nFiled += listed;
                    }
                }
            }
        }
        EXPECT_LT(c.shl->GetNumPolygon(), nFiled);
    }
}

}  // namespace

namespace {

// Two lattices over one grid hold the same cells: the same polygons and copy slots in the
// same order in every cell, the same boundary cells and the same table records.
void ExpectSameCells(const KxShellLattice &a, const KxShellLattice &b, const KxShell &shl)
{
    for (int z = 0; z <= a.GetNumBlockZ(); ++z) {
        for (int y = 0; y <= a.GetNumBlockY(); ++y) {
            for (int x = 0; x <= a.GetNumBlockX(); ++x) {
                const KxShellLatticeElem *ca = a.GetBlock(x, y, z), *cb = b.GetBlock(x, y, z);
                ASSERT_TRUE(ca != nullptr && cb != nullptr);
                EXPECT_TRUE(std::equal(ca->plgList.begin(), ca->plgList.end(), cb->plgList.begin(), cb->plgList.end())) << x << " " << y << " " << z;
                EXPECT_TRUE(std::equal(ca->plgSlot.begin(), ca->plgSlot.end(), cb->plgSlot.begin(), cb->plgSlot.end())) << x << " " << y << " " << z;
                EXPECT_EQ(KXBOUNDARY == ca->side, KXBOUNDARY == cb->side) << x << " " << y << " " << z;
            }
        }
    }
    for (const KxShellPolygonHandle plHd : shl.AllPolygon()) {
        KxArray<KxShellLattice::CellRecord, 4> ra, rb;
        a.GetCellListFromPolygon(ra, plHd);
        b.GetCellListFromPolygon(rb, plHd);
        ASSERT_EQ(ra.GetN(), rb.GetN());
        for (long i = 0; i < (long)ra.GetN(); ++i) {
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(ra[i][k], rb[i][k]);
            }
        }
    }
}

// Adds two polygons of more than 9 corners, which the lattice keeps no copy of, across the
// middle of a blob of radius 1 about the origin: a flat disc and a tilted one.
void AddPolygonsWithoutCopy(KxShell &shl)
{
    for (const int nCorner : {12, 10}) {
        std::vector<KxVec3> pos;
        for (int i = 0; i < nCorner; ++i) {
            const double a = 2.0 * M_PI * i / nCorner;
            pos.push_back(KxVec3(0.6 * cos(a), 0.6 * sin(a), (nCorner == 12 ? 0.1 : 0.3 * cos(a))));
        }
        KxAddTestLoop(shl, pos);
    }
}

// Builds over the mesh at once and polygon by polygon, on an empty grid or one that holds
// the first polygon already, and expects the same cells, table records and, when asked,
// first crossings. With largestBlock above 0 the whole build's grid is made while no
// allocation may exceed it.
void ExpectWholeBuildAsPolygonByPolygon(const KxShell &shl, bool holdsOneBefore, const KxVec3 &mn, const KxVec3 &mx, int nx, int ny, int nz, bool shootRays,
                                        size_t largestBlock = 0)
{
    const KxShellPolygonHandle first = *shl.AllPolygon().begin();
    KxShellLattice whole(64), single(64);
    kxLargestAllocation = largestBlock;
    const KXRESULT prepared = whole.PrepareLattice(shl, mn, mx, nx, ny, nz);
    kxLargestAllocation = 0;
    ASSERT_EQ(KXOK, prepared);
    ASSERT_EQ(KXOK, single.BeginSetDomain(shl, mn, mx, nx, ny, nz));
    if (holdsOneBefore) {
        whole.AddPolygon(first);
        single.AddPolygon(first);
    }
    ASSERT_EQ(KXOK, whole.RegisterShell(shl));
    for (const KxShellVertexHandle vtHd : shl.AllVertex()) {
        ASSERT_EQ(KXOK, single.AddVertex(vtHd));
    }
    for (const KxShellPolygonHandle plHd : shl.AllPolygon()) {
        single.AddPolygon(plHd);
    }
    ExpectSameCells(whole, single, shl);
    if (!shootRays) {
        return;
    }
    std::mt19937 rng(21);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::normal_distribution<double> n(0.0, 1.0);
    int nHit = 0;
    for (int i = 0; i < 300; ++i) {
        const KxVec3 org(mn.x + u(rng) * (mx.x - mn.x), mn.y + u(rng) * (mx.y - mn.y), mn.z + u(rng) * (mx.z - mn.z));
        const KxVec3 dir(n(rng), n(rng), n(rng));
        KxShellPolygonHandle hw, hs;
        KxVec3 aw, as;
        ASSERT_EQ(KXOK, whole.FindFirstIntersection(hw, aw, org, dir, KxShellPolygonHandle()));
        ASSERT_EQ(KXOK, single.FindFirstIntersection(hs, as, org, dir, KxShellPolygonHandle()));
        EXPECT_EQ(hs.value, hw.value) << i;
        EXPECT_TRUE(as.x == aw.x && as.y == aw.y && as.z == aw.z) << i;
        nHit += hw.IsNull() ? 0 : 1;
    }
    EXPECT_LT(150, nHit);
}

}  // namespace

// A whole build finds every polygon's cells before it files any; it must leave the cells, the
// table and the first crossings exactly as registering the polygons one at a time does, on
// an empty grid (where the build also makes the copy index the crossing walk reads) and on
// one that already holds a polygon (where the index is made from the cells afterwards), and
// with polygons that have no copy among the triangles (no index then: the cells are read).
// So also when the grid's block cannot have the room for the copies after its cells, and the
// copies take storage of their own.
TEST(KxShellLatticeBuild, WholeBuildFilesAsPolygonByPolygon)
{
    const size_t cellsOnly = sizeof(KxShellLatticeElem) * 12 * 10 * 11;  // the grid's cells, without room
    for (const bool withoutCopy : {false, true}) {
        for (const bool holdsOneBefore : {false, true}) {
            for (const size_t largestBlock : {(size_t)0, cellsOnly}) {
                SCOPED_TRACE(withoutCopy ? "some polygons without a copy" : "triangles");
                SCOPED_TRACE(holdsOneBefore ? "grid holding a polygon" : "empty grid");
                SCOPED_TRACE(largestBlock == 0 ? "copies in the grid's room" : "no room for the copies");
                KxShell shl;
                KxMakeTestBlob(shl, 12, 17, KxVec3(0.2, -0.1, 0.3), 1.3);
                if (withoutCopy) {
                    AddPolygonsWithoutCopy(shl);
                }
                KxVec3 mn, mx;
                shl.GetBoundingBox(mn, mx);
                mn -= KxVec3(0.05, 0.07, 0.03);
                mx += KxVec3(0.04, 0.02, 0.06);
                ExpectWholeBuildAsPolygonByPolygon(shl, holdsOneBefore, mn, mx, 11, 9, 10, true, largestBlock);
            }
        }
    }
}

namespace {

// Triangles whose corners lie on cell faces, on the faces of the grid box from 0 to side or
// within a few tolerances of them, and anywhere inside, for grids whose cells may be
// smaller than the tolerance.
void AddTrianglesNearFaces(KxShell &shl, double side, int nCell)
{
    std::mt19937 rng(33);
    const double cell = side / nCell, offsets[] = {0.0, 0.3, -0.3, 1.0, -1.0, 2.5, -2.5};
    std::uniform_real_distribution<double> u(0.0, side);
    const auto coordinate = [&](void) {
        const double at = (double)(rng() % (nCell + 1)) * cell + offsets[rng() % 7] * KxTolerance;
        return (rng() % 4 == 0) ? u(rng) : std::min(std::max(at, 0.0), side * 0.999999);
    };
    for (int n = 0; n < 60; ++n) {
        KxVec3 p[3];
        for (KxVec3 &q : p) {
            q.Set(coordinate(), coordinate(), coordinate());
        }
        KxAddTestLoop(shl, {p[0], p[1], p[2]});
    }
}

}  // namespace

// A whole build finds a triangle's cell range from the cells its vertices were filed in; it
// files as polygon-by-polygon registration does where corners lie on cell faces and near the
// grid box's faces, and on cells smaller than the tolerance, where a range's corner pulled
// inside the grid box may change cells.
TEST(KxShellLatticeBuild, WholeBuildFilesAsPolygonByPolygonNearCellAndBoxFaces)
{
    KxShell faces, small;
    AddTrianglesNearFaces(faces, 3.0, 3);
    AddTrianglesNearFaces(small, 8.0 * KxTolerance, 20);
    const struct {
        const char *what;
        const KxShell *shl;
        KxVec3 mx;
        int n;
    } cases[] = {{"corners on cell and box faces", &faces, KxVec3(3, 3, 3), 3},
                 {"cells smaller than the tolerance", &small, KxVec3(8, 8, 8) * KxTolerance, 20}};
    for (const auto &c : cases) {
        for (const bool holdsOneBefore : {false, true}) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(holdsOneBefore ? "grid holding a polygon" : "empty grid");
            ExpectWholeBuildAsPolygonByPolygon(*c.shl, holdsOneBefore, KxVec3(0, 0, 0), c.mx, c.n, c.n, c.n, false);
        }
    }
}

// A polygon registered after a build, once the mesh has moved one of its vertices, is filed
// by the positions it has now, not by the cells the build filed its vertices in.
TEST(KxShellLatticeBuild, PolygonAddedAfterTheBuildFollowsItsMovedVertex)
{
    KxShell shl;
    std::vector<KxShellVertexHandle> vtHd;
    const KxShellPolygonHandle plHd = KxAddTestLoop(shl, {KxVec3(0.2, 0.2, 0.2), KxVec3(0.8, 0.3, 0.2), KxVec3(0.3, 0.7, 0.4)}, &vtHd);
    KxAddTestLoop(shl, {KxVec3(3.5, 3.5, 3.5), KxVec3(3.8, 3.6, 3.5), KxVec3(3.6, 3.9, 3.7)});
    KxShellLattice ltc(64);
    ASSERT_EQ(KXOK, ltc.SetDomain(shl, KxVec3(0, 0, 0), KxVec3(4, 4, 4), 4, 4, 4));
    ASSERT_EQ(KXOK, shl.ModifyVertexPosition(vtHd[1], KxVec3(2.5, 0.3, 0.2)));
    ltc.AddPolygon(plHd);
    const KxShellLatticeElem *moved = ltc.GetBlock(2, 0, 0);
    ASSERT_TRUE(moved != nullptr);
    EXPECT_EQ(1, std::count(moved->plgList.begin(), moved->plgList.end(), plHd));
}

// The ways of building over one grid give the same cells: the whole build on a grid it makes
// itself (which marks only the outer layer and finds the boundary cells from its laid-out
// runs), the whole build on a grid prepared beforehand whose sides a caller has written
// (which must mark every cell again), and vertex-by-vertex, polygon-by-polygon registration
// classified afterwards: every cell's side, vertices in order and polygons. Without the
// classification the cells that hold no polygon stay undetermined on every path.
TEST(KxShellLatticeBuild, SidesAndVerticesAgreeOnEveryBuildPath)
{
    struct Case {
        const char *name;
        int nx, ny, nz;
        bool twoBoxes;
        bool classify;
    } cases[] = {
        {"concave blob", 13, 11, 12, false, true},
        {"two boxes, two inside regions", 9, 8, 10, true, true},
        {"concave blob, not classified", 13, 11, 12, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KxShell shl;
        if (c.twoBoxes) {
            KxMakeTestCube(shl, 0.0, 1.0);
            KxMakeTestCube(shl, 1.6, 2.9);
        } else {
            KxMakeTestBlob(shl, 11, 15, KxVec3(0.2, -0.1, 0.3), 1.3);
        }
        KxVec3 mn, mx;
        shl.GetBoundingBox(mn, mx);
        mn -= KxVec3(0.11, 0.13, 0.09);
        mx += KxVec3(0.12, 0.08, 0.1);
        KxShellLattice made(64), prepared(64), single(64);
        for (KxShellLattice *ltc : {&made, &prepared, &single}) {
            if (!c.classify) {
                ltc->DisableInsideOutsideInfo();
            }
        }
        ASSERT_EQ(KXOK, made.SetDomain(shl, mn, mx, c.nx, c.ny, c.nz));
        ASSERT_EQ(KXOK, prepared.PrepareLattice(shl, mn, mx, c.nx, c.ny, c.nz));
        for (int z = 0; z <= c.nz; ++z) {
            for (int y = 0; y <= c.ny; ++y) {
                for (int x = 0; x <= c.nx; ++x) {
                    prepared.GetEditableBlock(x, y, z)->side = ((x + y + z) % 2 == 0 ? KXINSIDE : KXOUTSIDE);
                }
            }
        }
        ASSERT_EQ(KXOK, prepared.RegisterShell(shl));
        ASSERT_EQ(KXOK, single.BeginSetDomain(shl, mn, mx, c.nx, c.ny, c.nz));
        for (const KxShellVertexHandle vtHd : shl.AllVertex()) {
            ASSERT_EQ(KXOK, single.AddVertex(vtHd));
        }
        for (const KxShellPolygonHandle plHd : shl.AllPolygon()) {
            single.AddPolygon(plHd);
        }
        if (c.classify) {
            ASSERT_EQ(KXOK, single.FillUndeterminedBlockRange(shl, 0, 0, 0, c.nx - 1, c.ny - 1, c.nz - 1, nullptr, nullptr));
        }
        long long nIn = 0, nUndetermined = 0;
        for (const KxShellLattice *other : {&prepared, &single}) {
            ExpectSameCells(made, *other, shl);
            for (int z = 0; z <= c.nz; ++z) {
                for (int y = 0; y <= c.ny; ++y) {
                    for (int x = 0; x <= c.nx; ++x) {
                        const KxShellLatticeElem *a = made.GetBlock(x, y, z), *b = other->GetBlock(x, y, z);
                        EXPECT_EQ(a->side, b->side) << x << " " << y << " " << z;
                        EXPECT_TRUE(std::equal(a->vtxList.begin(), a->vtxList.end(), b->vtxList.begin(), b->vtxList.end())) << x << " " << y << " " << z;
                        if (x == c.nx || y == c.ny || z == c.nz) {
                            EXPECT_EQ(KXBOUNDARY, a->side) << x << " " << y << " " << z;
                        }
                        nIn += (KXINSIDE == a->side) ? 1 : 0;
                        nUndetermined += (KXUNKNOWNSIDE == a->side) ? 1 : 0;
                    }
                }
            }
        }
        EXPECT_EQ(KXFALSE, made.IsFlatX());  // only the whole builds lower the flat flags
        EXPECT_EQ(made.IsFlatY(), prepared.IsFlatY());
        EXPECT_EQ(made.IsFlatZ(), prepared.IsFlatZ());
        EXPECT_EQ(made.IsFlatX(), prepared.IsFlatX());
        if (c.classify) {
            EXPECT_LT(0, nIn);
            EXPECT_EQ(0, nUndetermined);
            EXPECT_LT(0, ExpectClassificationAgreesWithTheMesh(made, shl));
        } else {
            EXPECT_EQ(0, nIn);
            EXPECT_LT(0, nUndetermined);
        }
        EXPECT_EQ(made.GetNumCellMarkedAsInsideOrOutside(), single.GetNumCellMarkedAsInsideOrOutside());
    }
}

// A whole build files into the cells, the table and the flat runs of the cell store; when
// storage runs out at any allocation of the build, it reports and goes on without crashing,
// every table record still names a cell that lists its polygon at the recorded place, and
// every such polygon can be taken out again. With storage to spare the build files as usual.
TEST(KxShellLatticeBuild, BuildWhileStorageRunsOutKeepsCellsAndTableInStep)
{
    KxShell shl;
    KxMakeTestBlob(shl, 5, 7);
    AddPolygonsWithoutCopy(shl);
    const KxVec3 mn(-1.1, -1.2, -1.3), mx(1.3, 1.2, 1.1);
    const long plenty = 1L << 30;
    long used = 0;
    {
        KxShellLattice counted(16);
        ASSERT_EQ(KXOK, counted.PrepareLattice(shl, mn, mx, 5, 6, 7));
        KxRecordingOutput quiet;
        kxAllocationsBeforeFailure = plenty;
        counted.RegisterShell(shl);
        used = plenty - kxAllocationsBeforeFailure;
        kxAllocationsBeforeFailure = -1;
    }
    ASSERT_LT(10, used);
    for (long k = 0; k <= used; ++k) {
        SCOPED_TRACE(k);
        KxShellLattice ltc(16), usual(16);
        ASSERT_EQ(KXOK, ltc.PrepareLattice(shl, mn, mx, 5, 6, 7));
        ASSERT_EQ(KXOK, usual.PrepareLattice(shl, mn, mx, 5, 6, 7));
        KxRecordingOutput recorded;
        kxAllocationsBeforeFailure = k;
        ltc.RegisterShell(shl);
        kxAllocationsBeforeFailure = -1;
        if (k < used) {
            EXPECT_NE(std::string::npos, recorded.Text().find("memory")) << "the failure is reported";
        } else {
            ASSERT_EQ(KXOK, usual.RegisterShell(shl));
            ExpectSameCells(usual, ltc, shl);
        }
        std::vector<KxShellPolygonHandle> filed;
        for (const KxShellPolygonHandle plHd : shl.AllPolygon()) {
            KxArray<KxShellLattice::CellRecord, 4> rec;
            if (ltc.GetCellListFromPolygon(rec, plHd) != KXOK) {
                continue;
            }
            filed.push_back(plHd);
            for (const KxShellLattice::CellRecord &r : rec) {
                const KxShellLatticeElem *cell = ltc.GetBlock(r[0], r[1], r[2]);
                ASSERT_TRUE(cell != nullptr && 0 <= r[3] && r[3] < cell->plgList.GetN());
                EXPECT_EQ(plHd, cell->plgList[r[3]]);
            }
        }
        if (k == used) {
            EXPECT_EQ((size_t)shl.GetNumPolygon(), filed.size());
        }
        for (const KxShellPolygonHandle plHd : filed) {
            EXPECT_EQ(KXOK, ltc.DeletePolygon(plHd));
        }
    }
}

// A list that names a polygon twice files it twice, as registering the list's polygons one at
// a time does: in every cell it crosses and in its table records, twice, in list order; so
// for a polygon without a copy named twice in a row and once more later.
TEST(KxShellLatticeBuild, PolygonListedTwiceIsFiledTwice)
{
    KxShell shl;
    KxMakeTestBlob(shl, 4, 6);
    AddPolygonsWithoutCopy(shl);
    std::vector<KxShellPolygonHandle> all;
    for (const KxShellPolygonHandle plHd : shl.AllPolygon()) {
        all.push_back(plHd);
    }
    const KxShellPolygonHandle disc = all[all.size() - 2], tilted = all.back();
    const std::vector<KxShellPolygonHandle> list = {all[0], all[1], all[0], all[2], all[2], disc, disc, all[3], tilted, disc};
    const KxVec3 mn(-1.1, -1.2, -1.3), mx(1.3, 1.2, 1.1);
    KxShellLattice whole(16), single(16);
    ASSERT_EQ(KXOK, whole.BeginSetDomain(shl, mn, mx, 4, 5, 6));
    ASSERT_EQ(KXOK, single.BeginSetDomain(shl, mn, mx, 4, 5, 6));
    ASSERT_EQ(KXOK, whole.SetDomain_Polygon(shl, (long long)list.size(), list.data()));
    for (const KxShellPolygonHandle plHd : list) {
        single.AddPolygon(plHd);
    }
    ExpectSameCells(whole, single, shl);
    KxArray<KxShellLattice::CellRecord, 4> once, twice;
    ASSERT_EQ(KXOK, whole.GetCellListFromPolygon(once, all[1]));
    ASSERT_EQ(KXOK, whole.GetCellListFromPolygon(twice, all[0]));
    EXPECT_LT(0, once.GetN());
    EXPECT_EQ(0, twice.GetN() % 2);
    EXPECT_EQ(KXOK, whole.DeletePolygon(all[0]));
    EXPECT_EQ(KXERR, whole.GetCellListFromPolygon(twice, all[0])) << "both registrations are taken out";
    KxArray<KxShellLattice::CellRecord, 4> thrice;
    ASSERT_EQ(KXOK, whole.GetCellListFromPolygon(thrice, disc));
    EXPECT_EQ(0, thrice.GetN() % 3);
    EXPECT_EQ(KXOK, whole.DeletePolygon(disc));
    EXPECT_EQ(KXERR, whole.GetCellListFromPolygon(thrice, disc)) << "a polygon without a copy is taken out likewise";
}
