#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "base/kxtask.h"
#include "base/tests/kxrecordingoutput.h"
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

// A buffer without a count of its own deals its work out to the process's task count, so
// that a process that fixes the count builds the same buffer on every machine.
TEST(KxShellExtDrawingBufferParallel, ABufferWithoutItsOwnCountTakesTheProcessCount)
{
    const int processCount = KxGetParallelTaskCount();
    for (int nTask : {4, 1, 3}) {
        Strip own, process;
        own.shl.GetDrawingBuffer()->SetNumTask(nTask);
        own.shl.GetDrawingBuffer()->RemakePolygonBuffer(own.shl, 0.8);
        KxSetParallelTaskCount(nTask);
        process.shl.GetDrawingBuffer()->RemakePolygonBuffer(process.shl, 0.8);
        const KxGLVertexBuffer &want = own.shl.GetDrawingBuffer()->solidShadedVtxBuf, &got = process.shl.GetDrawingBuffer()->solidShadedVtxBuf;
        ASSERT_EQ(9 * 9, want.GetN());  // the strip's nine shaded triangles, in the dealt order
        EXPECT_EQ(std::vector<float>(want.begin(), want.end()), std::vector<float>(got.begin(), got.end())) << nTask << " tasks";
    }
    KxSetParallelTaskCount(processCount);
}

// Without the edge table the edges are the polygons' sides, numbered in polygon order and
// dealt by number; polygons of three to six corners put sides of one polygon into several
// tasks. A view port that cuts corners off makes more triangles than the polygons have,
// and a non-convex polygon is split by the triangulator: what the tasks hold then is still
// what one task holds.
TEST(KxShellExtDrawingBufferParallel, SidesDealtByNumberAndClippedPiecesKept)
{
    struct Mesh {
        KxShellExt shl;
        std::vector<std::vector<VtHd>> loops;
        Mesh()
        {
            for (int k = 0; k < 7; ++k) {
                const int n = 3 + k % 4;
                std::vector<VtHd> loop;
                for (int i = 0; i < n; ++i) {
                    const double a = 2.0 * 3.14159265358979 * i / n;
                    const double r = (k == 5 && i % 2 == 1 ? 0.4 : 1.0);  // a star-shaped, non-convex one
                    loop.push_back(shl.AddVertex(KxVec3(3.0 * k + r * cos(a), r * sin(a), 0.0)));
                }
                shl.KxShell::AutoComputeNormal(shl.AddPolygon((int)loop.size(), loop.data()), KXTRUE, KXFALSE);
                loops.push_back(loop);
            }
        }
    };
    const int nTask = 3;
    Mesh one, many;
    ASSERT_NE(KXTRUE, many.shl.IsSearchEnabled());
    std::vector<unsigned int> sides;  // both end keys of each side, in polygon order
    for (const std::vector<VtHd> &loop : many.loops) {
        for (size_t i = 0; i < loop.size(); ++i) {
            sides.push_back(many.shl.KxShell::GetSearchKey(loop[i]));
            sides.push_back(many.shl.KxShell::GetSearchKey(loop[(i + 1) % loop.size()]));
        }
    }
    std::vector<unsigned int> want;
    for (int t = 0; t < nTask; ++t) {
        for (size_t s = (size_t)t; 2 * s < sides.size(); s += nTask) {
            want.push_back(sides[2 * s]);
            want.push_back(sides[2 * s + 1]);
        }
    }
    KxShellExtDrawingBuffer b1, bn;
    b1.SetNumTask(1);
    bn.SetNumTask(nTask);
    bn.RemakePolygonBuffer(many.shl, 1.0);
    EXPECT_EQ(want, std::vector<unsigned int>(bn.edgeVtxKeyBuf.begin(), bn.edgeVtxKeyBuf.end()));
    EXPECT_EQ(3 * want.size(), (size_t)bn.edgeVtxBuf.GetN());

    const auto same = [](std::vector<Triangle> a, std::vector<Triangle> b) {
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        return a == b;
    };
    long unclipped = 0;
    for (const bool clip : {false, true}) {
        SCOPED_TRACE(clip ? "clipped" : "whole");
        for (KxShellExtDrawingBuffer *b : {&b1, &bn}) {
            if (clip) {
                b->SetViewPort(KxVec3(-0.6, -0.6, -1.0), KxVec3(20.0, 0.6, 1.0));
                b->EnableViewPort();
            }
        }
        b1.RemakePolygonBuffer(one.shl, 0.9);
        bn.RemakePolygonBuffer(many.shl, 0.9);
        if (!clip) {
            unclipped = b1.solidShadedPlgKeyBuf.GetN();
            EXPECT_EQ(2 * unclipped, b1.backFacePlgKeyBuf.GetN() + b1.solidShadedPlgKeyBuf.GetN());
        } else {
            EXPECT_LT(unclipped, b1.solidShadedPlgKeyBuf.GetN());  // the cut corners leave more pieces than whole polygons
        }
        EXPECT_TRUE(same(Triangles(b1.solidShadedVtxBuf, b1.solidShadedPlgKeyBuf), Triangles(bn.solidShadedVtxBuf, bn.solidShadedPlgKeyBuf)));
        EXPECT_TRUE(same(Triangles(b1.backFaceVtxBuf, b1.backFacePlgKeyBuf), Triangles(bn.backFaceVtxBuf, bn.backFacePlgKeyBuf)));
        EXPECT_EQ(b1.solidShadedNomBuf.GetN(), bn.solidShadedNomBuf.GetN());
        EXPECT_EQ(b1.solidShadedColBuf.GetN(), bn.solidShadedColBuf.GetN());
        EXPECT_EQ(b1.edgeVtxBuf.GetN(), bn.edgeVtxBuf.GetN());
        EXPECT_EQ(b1.shrunkEdgeVtxBuf.GetN(), bn.shrunkEdgeVtxBuf.GetN());
        EXPECT_EQ(b1.shrunkEdgePlgKeyBuf.GetN() * 6, b1.shrunkEdgeVtxBuf.GetN());
    }
}

// A bumpy 6 x 4 grid of quadrilaterals whose vertices are all round.
struct BumpyGrid {
    KxShellExt shl;
    std::vector<PlHd> plg;
    BumpyGrid()
    {
        const int nx = 6, ny = 4;
        std::vector<VtHd> v;
        for (int j = 0; j <= ny; ++j) {
            for (int i = 0; i <= nx; ++i) {
                v.push_back(shl.AddVertex(KxVec3(i, j, 0.3 * sin(1.7 * i + 0.9 * j * j))));
                shl.SetVertexRoundFlag(v.back(), KXTRUE);
            }
        }
        for (int j = 0; j < ny; ++j) {
            for (int i = 0; i < nx; ++i) {
                const VtHd quad[4] = {v[j * (nx + 1) + i], v[j * (nx + 1) + i + 1], v[(j + 1) * (nx + 1) + i + 1], v[(j + 1) * (nx + 1) + i]};
                plg.push_back(shl.AddPolygon(4, quad));
                shl.KxShell::AutoComputeNormal(plg.back(), KXTRUE, KXFALSE);
            }
        }
    }
};

typedef std::tuple<float, float, float, float, float, float> Corner;  // position, normal

// The corners of the lit opaque triangles with their normals, sorted.
std::vector<Corner> SortedCorners(const KxShellExtDrawingBuffer &b)
{
    std::vector<Corner> out;
    for (long i = 0; i + 2 < (long)b.solidShadedVtxBuf.GetN(); i += 3) {
        const float *p = b.solidShadedVtxBuf.GetArray() + i, *n = b.solidShadedNomBuf.GetArray() + i;
        out.emplace_back(p[0], p[1], p[2], n[0], n[1], n[2]);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Round vertices of a bumpy grid take the unit sum of their polygons' normals. The tasks
// find the round vertices in runs of polygons that split the sums at a vertex between
// runs, and add them up each over its part of the vertices; every sum is still made in
// polygon order, so five tasks give the same bits as one.
TEST(KxShellExtDrawingBufferParallel, RoundNormalsSummedAcrossRunsAlike)
{
    BumpyGrid one, five;
    KxShellExtDrawingBuffer b1, b5;
    b1.SetNumTask(1);
    b5.SetNumTask(5);
    b1.RemakePolygonBuffer(one.shl, 1.0);
    b5.RemakePolygonBuffer(five.shl, 1.0);
    ASSERT_EQ(b1.solidShadedNomBuf.GetN(), b5.solidShadedNomBuf.GetN());
    ASSERT_EQ(b1.solidShadedVtxBuf.GetN(), b5.solidShadedNomBuf.GetN());
    const std::vector<Corner> c1 = SortedCorners(b1);
    EXPECT_EQ(c1, SortedCorners(b5));

    // The corners (front faces: the backs are drawn in the back-face colour, unlit) against
    // the unit sums worked out here.
    for (const Corner &c : c1) {
        const KxVec3 at(std::get<0>(c), std::get<1>(c), std::get<2>(c));
        KxVec3 sum(0.0, 0.0, 0.0);
        for (const PlHd &p : one.plg) {
            KxArray<KxVec3, 16> pos;
            one.shl.GetVertexListOfPolygon(pos, p);
            for (const KxVec3 &q : pos) {
                if ((q - at).GetSquareLength() < 1e-10) {
                    sum += one.shl.GetNormal(p);
                }
            }
        }
        sum /= sum.GetLength();
        EXPECT_NEAR(0.0, (KxVec3(std::get<3>(c), std::get<4>(c), std::get<5>(c)) - sum).GetLength(), 1e-5);
    }
}

// A round vertex whose polygons' normals cancel only when added in polygon order: in
// doubles (1 + 1e16) - 1e16 is 0, but (-1e16 + 1e16) + 1 is 1. With each polygon in a task
// of its own, the vertex still takes what one task gives it: the unit y vector.
TEST(KxShellExtDrawingBufferParallel, RoundNormalSumsKeepPolygonOrder)
{
    KxShellExt shl;
    const VtHd centre = shl.AddVertex(KxVec3(0, 0, 0));
    shl.SetVertexRoundFlag(centre, KXTRUE);
    const KxVec3 normals[3] = {KxVec3(1, 1, 0), KxVec3(1e16, 1, 0), KxVec3(-1e16, 1, 0)};
    for (int k = 0; k < 3; ++k) {
        const VtHd loop[3] = {centre, shl.AddVertex(KxVec3(k + 1, 0, 1)), shl.AddVertex(KxVec3(k + 1, 0, 2))};
        shl.SetPolygonNormal(shl.AddPolygon(3, loop), normals[k]);
    }
    KxShellExtDrawingBuffer one;
    one.SetNumTask(1);
    one.RemakePolygonBuffer(shl, 1.0);
    for (const int nTask : {3, 8}) {
        SCOPED_TRACE(std::to_string(nTask) + " tasks");
        KxShellExtDrawingBuffer b;
        b.SetNumTask(nTask);
        b.RemakePolygonBuffer(shl, 1.0);
        const std::vector<Corner> corners = SortedCorners(b);
        EXPECT_EQ(SortedCorners(one), corners);
        int atCentre = 0;
        for (const Corner &c : corners) {
            if (std::get<0>(c) == 0.0f && std::get<1>(c) == 0.0f && std::get<2>(c) == 0.0f) {
                EXPECT_EQ(Corner(0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f), c);
                ++atCentre;
            }
        }
        EXPECT_EQ(3, atCentre);
    }
}

// Every kind of polygon the group sorts: triangles, a convex quadrilateral and pentagon, a
// non-convex star, one without a normal (its back is lit, with the front's normals
// reversed), transparent and unshaded ones, lights of three and four corners, a two-corner
// one (sides only), round vertices and a crease; and a temporary colour that makes an opaque
// polygon transparent.
struct Medley {
    KxShellExt shl;
    std::vector<PlHd> plg;
    KxShellExt::TemporaryModification tmp;
    explicit Medley(int copies)
    {
        for (int c = 0; c < copies; ++c) {
            const double x = 4.0 * c;
            std::vector<VtHd> v;
            for (int i = 0; i < 4; ++i) {
                v.push_back(shl.AddVertex(KxVec3(x + i, 0, 0.2 * i)));
                v.push_back(shl.AddVertex(KxVec3(x + i, 1, 0.1 * i * i)));
            }
            const auto add = [&](std::vector<VtHd> loop, bool normal) {
                plg.push_back(shl.AddPolygon((int)loop.size(), loop.data()));
                if (normal) {
                    shl.KxShell::AutoComputeNormal(plg.back(), KXTRUE, KXFALSE);
                }
                return plg.back();
            };
            const auto ring = [&](int n, double r0, double r1, double z) {
                std::vector<VtHd> loop;
                for (int i = 0; i < n; ++i) {
                    const double a = 2.0 * 3.14159265358979 * i / n, r = (i % 2 == 0 ? r0 : r1);
                    loop.push_back(shl.AddVertex(KxVec3(x + 1.5 + r * cos(a), 3.0 + r * sin(a), z)));
                }
                return loop;
            };
            add({v[0], v[1], v[2]}, true);
            add({v[3], v[2], v[1]}, true);
            const PlHd quad = add({v[2], v[3], v[5], v[4]}, true);
            add(ring(5, 1.0, 1.0, 0.0), true);
            add(ring(8, 1.0, 0.35, 0.5), true);  // a star
            add({v[4], v[5], v[6]}, false);      // no normal
            shl.SetColorOfPolygon(add({v[5], v[7], v[6]}, true), KxColor(0.2, 0.8, 0.3, 0.5));
            shl.SetPolygonNoShadingFlag(add({v[0], v[2], v[4]}, true), KXTRUE);
            const PlHd dim = add({v[1], v[3], v[5]}, true);
            shl.SetPolygonNoShadingFlag(dim, KXTRUE);
            shl.SetColorOfPolygon(dim, KxColor(0.9, 0.1, 0.1, 0.25));
            shl.SetPolygonAsLightFlag(add({v[6], v[7], v[5]}, true), KXTRUE);
            shl.SetPolygonAsLightFlag(add(ring(4, 0.5, 0.5, 1.0), true), KXTRUE);
            add({v[0], v[7]}, false);
            tmp.SetShell(shl);
            tmp.SetColor(quad, KxColor(1.0, 1.0, 0.0, 0.4));
            shl.SetVertexRoundFlag(v[2], KXTRUE);
            shl.SetVertexRoundFlag(v[5], KXTRUE);
            const VtHd crease[2] = {v[3], v[5]};
            shl.SetConstEdgeIsCrease(shl.AddConstEdge(2, crease, KXFALSE), KXTRUE);
        }
    }
};

// Compares the 26 arrays of the group bit for bit and names the first that differs.
void ExpectSameGroup(const KxShellExtPolygonGroupArrays &want, const KxShellExtPolygonGroupArrays &got)
{
    int k = 0;
    KxShellExtPolygonGroupArrays::ForEachPair(want, got, [&](const auto &a, const auto &b) {
        SCOPED_TRACE("array " + std::to_string(k++));
        ASSERT_EQ(a.GetN(), b.GetN());
        EXPECT_TRUE(a.GetN() == 0 || memcmp(a.GetArray(), b.GetArray(), sizeof(a[0]) * (size_t)a.GetN()) == 0);
    });
}

// Without a view port or cross section the tasks write straight into the buffer; what they
// write is what merging the tasks' own arrays gives, for any task count, with and without
// the edge table and the back-face colour, under a temporary colour, and again when the same
// buffer is rebuilt into its own storage, for the same mesh and for a smaller one.
TEST(KxShellExtDrawingBufferParallel, WritingInPlaceGivesWhatMergingGives)
{
    Medley big(3), small(1);
    big.shl.EnableSearch();
    Medley plain(2);  // no edge table: the edges are the polygons' sides
    const struct {
        Medley *mesh;
        bool tmp;
    } meshes[] = {{&big, false}, {&big, true}, {&plain, false}};
    KxRecordingOutput output;  // writing in place that finds other than it counted says so
    for (const int nTask : {1, 3, 8}) {
        for (const bool backColor : {true, false}) {
            for (const auto &m : meshes) {
                SCOPED_TRACE(std::to_string(nTask) + " tasks, back colour " + std::to_string(backColor) + ", temporary colour " + std::to_string(m.tmp) +
                             ", search " + std::to_string(m.mesh->shl.IsSearchEnabled() == KXTRUE));
                KxShellExtDrawingBuffer merged, direct;
                for (KxShellExtDrawingBuffer *b : {&merged, &direct}) {
                    b->SetNumTask(nTask);
                    b->useBackFaceColor = (backColor ? KXTRUE : KXFALSE);
                }
                merged.SetReferenceRebuild(KXTRUE);
                KxShellExtDrawingBuffer::ShapeInfo info;
                info.shl = &m.mesh->shl;
                info.tmpModification = (m.tmp ? &m.mesh->tmp : nullptr);
                merged.RemakePolygonBuffer(info, 0.8);
                direct.RemakePolygonBuffer(info, 0.8);
                ASSERT_LT(0, direct.solidShadedPlgKeyBuf.GetN());
                ASSERT_LT(0, direct.transparentUnshadedPlgKeyBuf.GetN());
                ASSERT_LT(0, direct.lightPlgKeyBuf.GetN());
                ASSERT_LT(0, direct.lightPointSizeBuf.GetN());
                ExpectSameGroup(merged, direct);
                direct.RemakePolygonBuffer(info, 0.8);  // into its own storage, which writing treats otherwise
                ExpectSameGroup(merged, direct);

                merged.RemakePolygonBuffer(small.shl, 0.7);
                direct.RemakePolygonBuffer(small.shl, 0.7);
                ExpectSameGroup(merged, direct);
                EXPECT_EQ("", output.Take());
            }
        }
    }
}

// The tasks list the polygons themselves, each over a range of the mesh's polygon slots.
// Deleted and frozen polygons leave ranges with more live polygons than others or none, and
// there may be more tasks than slots: the group still holds the live polygons dealt in the
// mesh's order, what merging gives, with the same round-vertex normals as one task.
TEST(KxShellExtDrawingBufferParallel, PolygonsListedBySlotRangesAreDealtInMeshOrder)
{
    const struct {
        const char *name;
        std::vector<int> deleted, frozen;
    } cases[] = {
        {"all live", {}, {}},
        {"first half deleted", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {}},
        {"every third frozen, the last deleted", {23}, {0, 3, 6, 9, 12, 15, 18, 21}},
        {"two left", {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23}, {}},
        {"none left", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}},
    };
    KxRecordingOutput output;
    for (const auto &c : cases) {
        BumpyGrid grid;
        for (const int k : c.deleted) {
            ASSERT_EQ(KXOK, grid.shl.DeletePolygon(grid.plg[k]));
        }
        for (const int k : c.frozen) {
            ASSERT_EQ(KXOK, grid.shl.FreezePolygon(grid.plg[k]));
        }
        std::vector<unsigned int> live;  // keys in the mesh's order
        for (PlHd p; grid.shl.MoveToNextPolygon(p) == KXTRUE;) {
            live.push_back(grid.shl.KxShell::GetSearchKey(p));
        }
        KxShellExtDrawingBuffer one;
        one.SetNumTask(1);
        one.RemakePolygonBuffer(grid.shl, 0.8);
        for (const int nTask : {1, 3, 8, 30}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(nTask) + " tasks");
            std::vector<unsigned int> front, outline;  // each quadrilateral gives two front triangles and four sides
            for (int t = 0; t < nTask; ++t) {
                for (size_t k = (size_t)t; k < live.size(); k += (size_t)nTask) {
                    front.insert(front.end(), 2, live[k]);
                    outline.insert(outline.end(), 4, live[k]);
                }
            }
            KxShellExtDrawingBuffer direct, merged;
            direct.SetNumTask(nTask);
            merged.SetNumTask(nTask);
            merged.SetReferenceRebuild(KXTRUE);
            direct.RemakePolygonBuffer(grid.shl, 0.8);
            merged.RemakePolygonBuffer(grid.shl, 0.8);
            EXPECT_EQ(front, std::vector<unsigned int>(direct.solidShadedPlgKeyBuf.begin(), direct.solidShadedPlgKeyBuf.end()));
            EXPECT_EQ(outline, std::vector<unsigned int>(direct.shrunkEdgePlgKeyBuf.begin(), direct.shrunkEdgePlgKeyBuf.end()));
            ExpectSameGroup(merged, direct);
            EXPECT_EQ(SortedCorners(one), SortedCorners(direct));
        }
        EXPECT_EQ("", output.Take());
    }
}

}  // namespace
