#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "kxshellextfixture.h"
#include "shellext/kxshellextdrawingbuffer.h"

namespace {

// A strip of ten triangles with a round vertex, a crease and a light polygon, so that every
// kind of work runs in the tasks.
struct Strip {
    KxShellExt shl;
    std::vector<PlHd> plg;
    Strip()
    {
        std::vector<VtHd> v;
        for (int i = 0; i < 6; ++i) {
            v.push_back(shl.AddVertex(KxVec3(i, 0, 0)));
            v.push_back(shl.AddVertex(KxVec3(i, 1, 0.1 * i)));
        }
        for (int i = 0; i < 10; ++i) {
            const VtHd loop[3] = {v[i], v[i + 1], v[i + 2]};
            const VtHd flip[3] = {v[i + 1], v[i], v[i + 2]};
            plg.push_back(shl.AddPolygon(3, (i % 2 == 0 ? loop : flip)));
            shl.KxShell::AutoComputeNormal(plg.back(), KXTRUE, KXFALSE);
        }
        shl.SetVertexRoundFlag(v[4], KXTRUE);
        const VtHd crease[2] = {v[6], v[7]};
        shl.SetConstEdgeIsCrease(shl.AddConstEdge(2, crease, KXFALSE), KXTRUE);
        shl.SetPolygonAsLightFlag(plg[9], KXTRUE);
        shl.EnableSearch();
    }
};

typedef std::tuple<float, float, float, float, float, float, float, float, float, unsigned int> Triangle;

std::vector<Triangle> Triangles(const KxGLVertexBuffer &vtx, const KxGLKeyBuffer &key)
{
    std::vector<Triangle> out;
    for (long t = 0; t < key.GetN(); ++t) {
        const float *p = vtx.GetArray() + 9 * t;
        out.emplace_back(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], key[t]);
    }
    return out;
}

TEST(KxShellExtDrawingBufferParallel, FourTasksHoldWhatOneHoldsInDealtOrder)
{
    Strip one, four;
    KxShellExtDrawingBuffer &b1 = *one.shl.GetDrawingBuffer(), &b4 = *four.shl.GetDrawingBuffer();
    b1.SetNumTask(1);
    b4.SetNumTask(4);
    b1.RemakePolygonBuffer(one.shl, 0.8);
    b4.RemakePolygonBuffer(four.shl, 0.8);

    ASSERT_EQ(9, b1.solidShadedPlgKeyBuf.GetN());
    std::vector<unsigned int> want;
    for (int k : {0, 4, 8, 1, 5, 2, 6, 3, 7}) {  // polygon 9 is a light
        want.push_back(four.shl.KxShell::GetSearchKey(four.plg[k]));
    }
    EXPECT_EQ(want, std::vector<unsigned int>(b4.solidShadedPlgKeyBuf.begin(), b4.solidShadedPlgKeyBuf.end()));
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(one.shl.KxShell::GetSearchKey(one.plg[k]), b1.solidShadedPlgKeyBuf[k]);
    }

    const auto same = [](std::vector<Triangle> a, std::vector<Triangle> b) {
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        return a == b;
    };
    EXPECT_TRUE(same(Triangles(b1.solidShadedVtxBuf, b1.solidShadedPlgKeyBuf), Triangles(b4.solidShadedVtxBuf, b4.solidShadedPlgKeyBuf)));
    EXPECT_TRUE(same(Triangles(b1.backFaceVtxBuf, b1.backFacePlgKeyBuf), Triangles(b4.backFaceVtxBuf, b4.backFacePlgKeyBuf)));
    EXPECT_TRUE(same(Triangles(b1.lightPlgVtxBuf, b1.lightPlgKeyBuf), Triangles(b4.lightPlgVtxBuf, b4.lightPlgKeyBuf)));
    EXPECT_EQ(b1.solidShadedNomBuf.GetN(), b4.solidShadedNomBuf.GetN());
    EXPECT_EQ(b1.edgeVtxBuf.GetN(), b4.edgeVtxBuf.GetN());
    EXPECT_EQ(b1.shrunkEdgeVtxBuf.GetN(), b4.shrunkEdgeVtxBuf.GetN());

    b1.RemakeSelectedPolygonBuffer(one.shl, 1.0, (long)one.plg.size(), one.plg.data());
    b4.RemakeSelectedPolygonBuffer(four.shl, 1.0, (long)four.plg.size(), four.plg.data());
    EXPECT_EQ(b1.selectedPlgVtxBuf.GetN(), b4.selectedPlgVtxBuf.GetN());
    EXPECT_EQ(four.shl.KxShell::GetSearchKey(four.plg[4]), b4.selectedPlgKeyBuf[3]);  // task 0 holds 0, 4 and 8
}

}  // namespace
