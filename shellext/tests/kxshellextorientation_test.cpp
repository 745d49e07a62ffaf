#include <gtest/gtest.h>

#include <algorithm>

#include "kxshellextfixture.h"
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
