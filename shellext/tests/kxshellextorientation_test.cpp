#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "base/kxmatrix4x4.h"
#include "base/kxpolygonnormal.h"
#include "base/tests/kxrecordingoutput.h"
#include "kxshellextfixture.h"
#include "shell/kxshelllattice.h"
#include "shell/tests/kxshellfixture.h"
#include "shellext/kxshellextorientationutil.h"

namespace {

std::vector<int> Sorted(const KxArray<PlHd> &list)
{
    std::vector<int> out;
    for (const PlHd &p : list) {
        out.push_back(p.value);
    }
    std::sort(out.begin(), out.end());
    return out;
}

void Reverse(KxShellExt &shl, PlHd p)
{
    std::vector<VtHd> loop(shl.GetVertexListOfPolygon(p), shl.GetVertexListOfPolygon(p) + shl.GetPolygonNumVertex(p));
    std::reverse(loop.begin(), loop.end());
    shl.SetPolygonVertex(p, (int)loop.size(), loop.data());
}

TEST(KxShellExtOrientation, FloodFromReliableFaceFindsReversedFace)
{
    KxShellExt shl;
    KxTestExtCube cube = KxMakeTestExtCube(shl);
    Reverse(shl, cube.plg[3]);
    ASSERT_EQ(KXOK, shl.EnableSearch());
    KxShellExt_OrientationUtil util;
    long n = -1;
    ASSERT_EQ(KXOK, util.FixOrientationFromReliablePolygon(n, shl, cube.plg[0], KXFALSE));
    EXPECT_EQ(6, n);
    EXPECT_EQ((std::vector<int>{cube.plg[3].value}), Sorted(util.GetPolygonNeedFlip()));
    EXPECT_EQ(KXERR, util.FixOrientationFromReliablePolygon(n, shl, cube.plg[2], KXFALSE));
    EXPECT_EQ(0, n);
    EXPECT_EQ(1, util.GetPolygonNeedFlip().GetN());

    util.CleanUp();
    ASSERT_EQ(KXOK, util.FixOrientationFromReliablePolygon(n, shl, cube.plg[3], KXTRUE));  // a seed known to be wrong
    EXPECT_EQ((std::vector<int>{cube.plg[3].value}), Sorted(util.GetPolygonNeedFlip()));
}

// The polygons of a mesh built by the shell fixtures, copied into an extended mesh in order.
std::vector<PlHd> CopyInto(KxShellExt &ext, const KxShell &from)
{
    std::map<int, VtHd> copyOf;
    for (VtHd v = from.FindNextVertex(VtHd()); !v.IsNull(); v = from.FindNextVertex(v)) {
        KxVec3 pos;
        from.GetVertexPosition(pos, v);
        copyOf[v.value] = ext.AddVertex(pos);
    }
    std::vector<PlHd> plg;
    for (PlHd p = from.FindNextPolygon(PlHd()); !p.IsNull(); p = from.FindNextPolygon(p)) {
        std::vector<VtHd> loop;
        for (int i = 0; i < from.GetPolygonNumVertex(p); ++i) {
            loop.push_back(copyOf[from.GetVertexListOfPolygon(p)[i].value]);
        }
        plg.push_back(ext.AddPolygon((int)loop.size(), loop.data()));
    }
    return plg;
}

// Six times the signed volume that the loops bound, by fans from vertex 0.
double SixVolume(const KxShell &shl)
{
    double sum = 0.0;
    for (PlHd p = shl.FindNextPolygon(PlHd()); !p.IsNull(); p = shl.FindNextPolygon(p)) {
        KxArray<KxVec3, 16> v;
        shl.GetVertexListOfPolygon(v, p);
        for (long i = 1; i + 1 < (long)v.GetN(); ++i) {
            sum += v[0] * (v[i] ^ v[i + 1]);
        }
    }
    return sum;
}

// Reverses every listed polygon, as a caller applies the repair.
void ApplyFlips(KxShellExt &shl, const KxShellExt_OrientationUtil &util)
{
    for (const PlHd &p : util.GetPolygonNeedFlip()) {
        Reverse(shl, p);
    }
}

// Polygons whose loop normal, stepped a little off the centre, does not lead from the
// lattice's inside to its outside.
int CountFacingIn(const KxShellExt &shl, double step)
{
    KxShellLattice ltc(256);
    EXPECT_EQ(KXOK, ltc.SetDomain(shl, shl.GetNumPolygon() + 1000));
    int bad = 0;
    for (PlHd p = shl.FindNextPolygon(PlHd()); !p.IsNull(); p = shl.FindNextPolygon(p)) {
        KxArray<KxVec3, 16> v;
        shl.GetVertexListOfPolygon(v, p);
        KxVec3 nom, cen;
        KxGetAverageNormalVector(nom, (long)v.GetN(), v.GetArray());
        shl.GetCenterOfPolygon(cen, p);
        bad += (ltc.CheckInsideSolid(cen + nom * step, KXFALSE) != KXOUTSIDE || ltc.CheckInsideSolid(cen - nom * step, KXFALSE) != KXINSIDE);
    }
    return bad;
}

std::vector<int> Values(const std::vector<PlHd> &plg)
{
    std::vector<int> out;
    for (const PlHd &p : plg) {
        out.push_back(p.value);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Boxes given as (lo, hi, loops reversed): each is a part of its own, decided by itself.
// A box inside another bounds a cavity, so its correct loops face into it.
TEST(KxShellExtOrientation, ClosedSolidDecidesEachBox)
{
    struct Box {
        double lo, hi;
        bool reversed;
    };
    const struct {
        const char *what;
        std::vector<Box> box;
        std::vector<int> wantFlipped;  // indices into box
    } cases[] = {
        {"outward cube", {{0, 1, false}}, {}},
        {"inward cube", {{0, 1, true}}, {0}},
        {"two apart, the first inward", {{0, 1, true}, {3, 4, false}}, {0}},
        {"two apart, the second inward", {{0, 1, false}, {3, 4, true}}, {1}},
        {"cavity with outward loops", {{0, 4, false}, {1, 3, false}}, {1}},
        {"cavity facing into itself", {{0, 4, false}, {1, 3, true}}, {}},
        {"inward box around a cavity", {{0, 4, true}, {1, 3, true}}, {0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        KxShellExt shl;
        std::vector<std::vector<PlHd>> faces;
        for (const Box &b : c.box) {
            faces.push_back(KxMakeTestExtCube(shl, b.lo, b.hi).plg);
            if (b.reversed) {
                for (const PlHd &p : faces.back()) {
                    Reverse(shl, p);
                }
            }
        }
        ASSERT_EQ(KXOK, shl.EnableSearch());
        std::vector<PlHd> want;
        for (const int i : c.wantFlipped) {
            want.insert(want.end(), faces[i].begin(), faces[i].end());
        }
        KxRecordingOutput quiet;
        KxShellExt_OrientationUtil util;
        ASSERT_EQ(KXOK, util.FixOrientationOfClosedSolid(shl));
        EXPECT_EQ(Values(want), Sorted(util.GetPolygonNeedFlip()));
        ApplyFlips(shl, util);
        EXPECT_EQ(0, CountFacingIn(shl, 1e-3));
    }
}

// A concave blob, wholly inward or with a few reversed faces, and the same blob crowded into
// a corner of a box's grid so that the repair's lattice lays a sub-lattice over it: the
// repair lists exactly the faces that point in, and after it the loops bound a positive
// volume and every face leads from the lattice's inside to its outside.
TEST(KxShellExtOrientation, ClosedSolidRepairsBlob)
{
    const struct {
        const char *what;
        bool allReversed;
        int nRandom;   // faces reversed at random
        bool withBox;  // a large box far off, which crowds the blob into few cells
    } cases[] = {
        {"all inward", true, 0, false},
        {"a few reversed", false, 12, false},
        {"consistent", false, 0, false},
        {"a few reversed beside a box", false, 12, true},
        {"all inward beside a box", true, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        KxShell blob;
        KxMakeTestBlob(blob, 14, 20, KxVec3(0.5, 0.5, 0.5), 0.4);
        KxShellExt shl;
        const std::vector<PlHd> plg = CopyInto(shl, blob);
        const double wantSixVolume = SixVolume(shl);
        ASSERT_LT(0.0, wantSixVolume);
        std::vector<PlHd> reversed;
        std::mt19937 rng(15);
        std::vector<PlHd> shuffled = plg;
        std::shuffle(shuffled.begin(), shuffled.end(), rng);
        reversed.assign(shuffled.begin(), shuffled.begin() + (c.allReversed ? (long)plg.size() : c.nRandom));
        for (const PlHd &p : reversed) {
            Reverse(shl, p);
        }
        if (c.withBox) {
            KxMakeTestExtCube(shl, 20.0, 40.0);
        }
        ASSERT_EQ(KXOK, shl.EnableSearch());
        KxRecordingOutput quiet;
        if (c.withBox) {
            KxShellLattice ltc(256);
            ASSERT_EQ(KXOK, ltc.SetDomain(shl, shl.GetNumPolygon() + 1000));
            ASSERT_EQ(KXOK, ltc.MakeSubLattice(shl.GetNumPolygon() + 1000));
            ASSERT_NE(nullptr, ltc.GetSubLattice()) << "the case must reach the sub-lattice";
        }
        KxShellExt_OrientationUtil util;
        ASSERT_EQ(KXOK, util.FixOrientationOfClosedSolid(shl));
        EXPECT_EQ(Values(reversed), Sorted(util.GetPolygonNeedFlip()));
        ApplyFlips(shl, util);
        EXPECT_NEAR(wantSixVolume + (c.withBox ? 6.0 * 8000.0 : 0.0), SixVolume(shl), 1e-9);
        EXPECT_EQ(0, CountFacingIn(shl, 1e-4));
    }
}

// A mirroring matrix turns every loop as seen through it: the outward cube of the fixture
// then faces in, and the repair, which reads positions through the matrix, reverses it all.
// An empty mesh has nothing to decide; a mesh that no lattice can cover (a stray vertex at
// infinity) is refused with the lattice's lines rather than passed as consistent.
TEST(KxShellExtOrientation, ClosedSolidSeesThroughMatrixAndRefusesBadMesh)
{
    KxShellExt shl;
    const KxTestExtCube cube = KxMakeTestExtCube(shl);
    KxMatrix4x4 mirror;
    mirror.Scale(-1.0, 1.0, 1.0);
    shl.SetMatrix(mirror);
    ASSERT_EQ(KXOK, shl.EnableSearch());
    KxRecordingOutput quiet;
    KxShellExt_OrientationUtil util;
    ASSERT_EQ(KXOK, util.FixOrientationOfClosedSolid(shl));
    EXPECT_EQ(Values(cube.plg), Sorted(util.GetPolygonNeedFlip()));
    EXPECT_EQ(KXOK, util.FixOrientationOfClosedSolid(shl)) << "every part already visited";
    EXPECT_EQ(6, util.GetPolygonNeedFlip().GetN());

    KxShellExt empty;
    KxShellExt_OrientationUtil none;
    EXPECT_EQ(KXOK, none.FixOrientationOfClosedSolid(empty));
    EXPECT_EQ(0, none.GetPolygonNeedFlip().GetN());

    KxShellExt stray;
    const KxTestExtCube inward = KxMakeTestExtCube(stray);
    for (const PlHd &p : inward.plg) {
        Reverse(stray, p);
    }
    stray.AddVertex(KxVec3(HUGE_VAL, 0.0, 0.0));
    ASSERT_EQ(KXOK, stray.EnableSearch());
    quiet.Take();
    EXPECT_EQ(KXERR, none.FixOrientationOfClosedSolid(stray));
    EXPECT_EQ(0, none.GetPolygonNeedFlip().GetN());
    EXPECT_NE(std::string::npos, quiet.Take().find("Cannot create lattice"));
}

TEST(KxShellExtOrientation, StoredAgainstComputedNormals)
{
    KxShellExt shl;
    const VtHd a = shl.AddVertex(KxVec3(0, 0, 0)), b = shl.AddVertex(KxVec3(1, 0, 0)), c = shl.AddVertex(KxVec3(0, 1, 0));
    const VtHd tri[3] = {a, b, c};
    const PlHd p = shl.AddPolygon(3, tri);  // loop normal +z
    shl.SetPolygonNormal(p, KxVec3(0, 0, -1));
    const VtHd line[3] = {a, b, shl.AddVertex(KxVec3(2, 0, 0))};
    const PlHd flat = shl.AddPolygon(3, line);  // collinear: no computed normal
    shl.SetPolygonNormal(flat, KxVec3(0, 0, 1));

    KxShellExt_OrientationUtil util;
    util.FixOrientationBasedOnAssignedNormal(shl);
    EXPECT_EQ((std::vector<int>{p.value}), Sorted(util.GetPolygonNeedFlip()));

    util.CleanUp();
    util.RecalculateNormalRespectingCurrentNormal(shl, p);
    util.RecalculateNormalRespectingCurrentNormal(shl, flat);
    EXPECT_EQ((std::vector<int>{p.value}), Sorted(util.GetPolygonNeedFlip()));
    EXPECT_EQ(0, util.GetPolygonNormalPair().GetN());  // the negated computed normal equals the stored one

    util.CleanUp();
    EXPECT_EQ(KXOK, util.RecalculateNormalFromCurrentOrientation(shl, p));
    EXPECT_EQ(KXERR, util.RecalculateNormalFromCurrentOrientation(shl, flat));
    ASSERT_EQ(1, util.GetPolygonNormalPair().GetN());
    EXPECT_EQ(p, util.GetPolygonNormalPair()[0].plHd);
    EXPECT_DOUBLE_EQ(1.0, util.GetPolygonNormalPair()[0].nom.z);

    util.CleanUp();
    shl.SetPolygonNormal(p, KxVec3(0, 0, 0));
    util.RecalculateNormalRespectingCurrentNormal(shl, p);
    EXPECT_EQ(0, util.GetPolygonNeedFlip().GetN());
    EXPECT_EQ(1, util.GetPolygonNormalPair().GetN());
}

TEST(KxShellExtOrientation, ExpandNormalFromNeighbours)
{
    KxShellExt shl;
    // three quads in a row folded: left in z = 0 with normal (0, 0, 1), right with (0, 1, 0),
    // the middle one without a normal
    const std::vector<PlHd> plg = KxMakeTestExtGrid(shl, 3, 1);
    shl.SetPolygonNormal(plg[1], KxVec3(0, 0, 0));
    shl.SetPolygonNormal(plg[2], KxVec3(0, 1, 0));
    const VtHd lone[3] = {shl.AddVertex(KxVec3(9, 9, 9)), shl.AddVertex(KxVec3(10, 9, 9)), shl.AddVertex(KxVec3(9, 10, 9))};
    shl.AddPolygon(3, lone);  // an island without normals: nothing to spread from
    ASSERT_EQ(KXOK, shl.EnableSearch());
    KxShellExt_OrientationUtil util;
    util.ExpandNormal(shl);
    ASSERT_EQ(1, util.GetPolygonNormalPair().GetN());
    EXPECT_EQ(plg[1], util.GetPolygonNormalPair()[0].plHd);
    const KxVec3 want = KxVec3(0, 1, 1) / sqrt(2.0);
    EXPECT_NEAR(0.0, (want - util.GetPolygonNormalPair()[0].nom).GetLength(), 1e-12);
}

TEST(KxShellExtOrientation, InvertTwiceRestores)
{
    KxShellExt shl;
    KxTestExtCube cube = KxMakeTestExtCube(shl);
    KxShellExt_OrientationUtil::InvertPolygonAll(shl);
    EXPECT_EQ(cube.vtx[1], shl.GetVertexListOfPolygon(cube.plg[0])[0]);
    EXPECT_DOUBLE_EQ(1.0, shl.GetNormal(cube.plg[0]).z);
    KxShellExt_OrientationUtil util;
    util.FixOrientationBasedOnAssignedNormal(shl);
    EXPECT_EQ(0, util.GetPolygonNeedFlip().GetN());  // loops and normals turned together
    KxShellExt_OrientationUtil::InvertPolygonAll(shl);
    EXPECT_EQ(cube.vtx[0], shl.GetVertexListOfPolygon(cube.plg[0])[0]);
    EXPECT_EQ(cube.vtx[2], shl.GetVertexListOfPolygon(cube.plg[0])[1]);
    EXPECT_DOUBLE_EQ(-1.0, shl.GetNormal(cube.plg[0]).z);
    EXPECT_EQ(3, shl.GetVertexAttrib(cube.vtx[0])->useCount);
}

}  // namespace
