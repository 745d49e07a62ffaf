/*
 * Checks which vertex, normal, colour and key arrays a KxShellExtDrawingBuffer makes from small
 * meshes whose counts and coordinates can be worked out by hand. A test typically builds a
 * KxShellExt, takes the buffer that mesh owns, calls a Remake function and compares array lengths
 * and chosen entries. Changes to the mesh, the cross section or a drawing flag are followed by
 * another Remake call, or by a Recolour call for colours, before the arrays are looked at again.
 * Later tests cover the digest and the bounding box derived from the arrays, and that copied or
 * moved meshes share no buffer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "kxshellextfixture.h"
#include "shellext/kxshellextdrawingbuffer.h"

namespace {

// i counts vertices, not floats: vertex 5 is read from floats 15, 16 and 17. Nothing is checked
// here, so the caller has to keep i below GetNumElement().
KxVec3 At(const KxGLBufferTemplate3D<float> &buf, long i)
{
    return KxVec3(buf[3 * i], buf[3 * i + 1], buf[3 * i + 2]);
}

// The tolerance leaves room for arrays that hold floats while the expected values are computed in
// double: 7/3 stored as a float is off by less than 2e-7. EXPECT rather than ASSERT lets all three
// components be reported, and what tells which comparison failed.
void ExpectVec(const KxVec3 &want, const KxVec3 &got, const char *what)
{
    EXPECT_NEAR(want.x, got.x, 1e-6) << what;
    EXPECT_NEAR(want.y, got.y, 1e-6) << what;
    EXPECT_NEAR(want.z, got.z, 1e-6) << what;
}

// The sizes follow from the cube's 6 quads: 6 x 4 = 24 outline sides and 6 x 2 x 3 = 36 triangle
// vertices. Line arrays hold two vertices per line, hence the division by 2, and triangle arrays
// hold one polygon key per triangle, not per vertex.
TEST(KxShellExtDrawingBuffer, CubeArrays)
{
    KxShellExt shl;
    KxTestExtCube cube = KxMakeTestExtCube(shl);
    KxShellExtDrawingBuffer &buf = *shl.GetDrawingBuffer();
    buf.SetNumTask(1);
    buf.RemakePolygonBuffer(shl, 0.8);
    EXPECT_EQ(24, buf.edgeVtxBuf.GetNumElement() / 2);  // without search every polygon side, shared ones twice
    // Edge lines carry one key per end, 24 x 2 = 48, whereas the shrunk outline carries one
    // polygon key per side.
    EXPECT_EQ(48, buf.edgeVtxKeyBuf.GetN());
    EXPECT_EQ(24, buf.shrunkEdgePlgKeyBuf.GetN());
    EXPECT_EQ(36, buf.solidShadedVtxBuf.GetNumElement());  // 6 quads, 2 front triangles each
    EXPECT_EQ(36, buf.solidShadedNomBuf.GetNumElement());
    EXPECT_EQ(36, buf.solidShadedColBuf.GetNumElement());
    EXPECT_EQ(12, buf.solidShadedPlgKeyBuf.GetN());
    EXPECT_EQ(36, buf.backFaceVtxBuf.GetNumElement());
    EXPECT_EQ(12, buf.backFacePlgKeyBuf.GetN());
    EXPECT_NEAR(128.0f / 255.0f, buf.backFaceColBuf[0], 1e-7);
    EXPECT_NEAR(16.0f / 255.0f, buf.backFaceColBuf[1], 1e-7);
    // Lengths cannot be negative, so a sum of 0 means that each of the four arrays is empty.
    EXPECT_EQ(0, buf.transparentShadedVtxBuf.GetN() + buf.solidUnshadedVtxBuf.GetN() + buf.lightVtxBuf.GetN() + buf.lightPlgVtxBuf.GetN());
    // face 0 (0 2 3 1, normal -z) is the fan (0 2 3), (0 3 1) with its back (2 0 3), (3 0 1)
    ExpectVec(KxVec3(0, 0, 0), At(buf.solidShadedVtxBuf, 0), "fan h0");
    ExpectVec(KxVec3(0, 1, 0), At(buf.solidShadedVtxBuf, 1), "fan h1");
    ExpectVec(KxVec3(1, 1, 0), At(buf.solidShadedVtxBuf, 2), "fan h2");
    // Vertices 3 to 5 are the second front triangle (0 3 1), so index 5 is corner 1.
    ExpectVec(KxVec3(1, 0, 0), At(buf.solidShadedVtxBuf, 5), "fan h3");
    ExpectVec(KxVec3(0, 1, 0), At(buf.backFaceVtxBuf, 0), "back h1");
    ExpectVec(KxVec3(0, 0, -1), At(buf.solidShadedNomBuf, 0), "normal");
    EXPECT_EQ(shl.KxShell::GetSearchKey(cube.plg[0]), buf.solidShadedPlgKeyBuf[0]);

    // With the search table the buffer can tell that two polygons share a side, so the 24 lines
    // become 12.
    ASSERT_EQ(KXOK, shl.EnableSearch());
    buf.RemakePolygonBuffer(shl, 0.8);
    EXPECT_EQ(12, buf.edgeVtxBuf.GetNumElement() / 2);  // each edge once
}

// Four triangles in a strip, each meant for a different group of arrays: glass for the transparent
// ones, opaque for the solid shaded ones, lamp for the lights and bare for the unshaded ones. The
// polygon keys then tell where each one went.
TEST(KxShellExtDrawingBuffer, TransparencyLightsAndMissingNormals)
{
    KxShellExt shl;
    std::vector<VtHd> v;
    // Even indices lie at y = 0 and odd ones at y = 1: v[2 * i] is (i, 0, 0) and v[2 * i + 1] is
    // (i, 1, 0).
    for (int i = 0; i < 4; ++i) {
        v.push_back(shl.AddVertex(KxVec3(i, 0, 0)));
        v.push_back(shl.AddVertex(KxVec3(i, 1, 0)));
    }
    const auto tri = [&](int a, int b, int c) {
        const VtHd loop[3] = {v[a], v[b], v[c]};
        const PlHd p = shl.AddPolygon(3, loop);
        shl.SetPolygonNormal(p, KxVec3(0, 0, 1));
        return p;
    };
    const PlHd glass = tri(0, 2, 1), opaque = tri(2, 4, 3), lamp = tri(4, 6, 5), bare = tri(1, 2, 3);
    KxColor c;
    // Alpha 252 and 253 lie on either side of the limit between see-through and solid: glass goes
    // to the transparent arrays, opaque to the solid ones.
    c.SetIntRGBA(10, 20, 30, 252);
    shl.SetPolygonColor(glass, c);
    c.SetIntRGBA(10, 20, 30, 253);
    shl.SetPolygonColor(opaque, c);
    shl.SetPolygonAsLightFlag(lamp, KXTRUE);
    // Overrides the +z normal that tri stored; a zero vector stands for a polygon without a
    // normal.
    shl.SetPolygonNormal(bare, KxVec3(0, 0, 0));
    shl.SetPolygonNoShadingFlag(bare, KXTRUE);
    KxShellExtDrawingBuffer &buf = *shl.GetDrawingBuffer();
    buf.SetNumTask(1);
    buf.RemakePolygonBuffer(shl, 1.0);

    EXPECT_EQ(1, buf.transparentShadedPlgKeyBuf.GetN());
    EXPECT_EQ(shl.KxShell::GetSearchKey(glass), buf.transparentShadedPlgKeyBuf[0]);
    EXPECT_EQ(1, buf.solidShadedPlgKeyBuf.GetN());
    EXPECT_EQ(shl.KxShell::GetSearchKey(opaque), buf.solidShadedPlgKeyBuf[0]);
    EXPECT_EQ(2, buf.backFacePlgKeyBuf.GetN());  // glass and opaque; the lamp's back is a light triangle too

    ASSERT_EQ(1, buf.lightVtxBuf.GetNumElement());
    // The lamp has corners (2, 0), (3, 0) and (2, 1), whose mean is (7/3, 1/3).
    ExpectVec(KxVec3(7.0 / 3.0, 1.0 / 3.0, 0), At(buf.lightVtxBuf, 0), "light centre");
    EXPECT_FLOAT_EQ(1.0f, buf.lightPointSizeBuf[0]);
    EXPECT_EQ(2, buf.lightPlgKeyBuf.GetN());  // both windings
    EXPECT_EQ(6, buf.lightPlgVtxBuf.GetNumElement());

    // no stored normal: both windings unlit in the regular arrays, never as back faces
    ASSERT_EQ(2, buf.solidUnshadedPlgKeyBuf.GetN());
    EXPECT_EQ(shl.KxShell::GetSearchKey(bare), buf.solidUnshadedPlgKeyBuf[1]);

    // Without a separate back face colour the backs join the arrays of their fronts, so opaque
    // alone now gives two solid shaded triangles. The second one starts at vertex 3, has its
    // normal turned round and begins with the front's last vertex.
    buf.useBackFaceColor = KXFALSE;
    buf.RemakePolygonBuffer(shl, 1.0);
    EXPECT_EQ(0, buf.backFacePlgKeyBuf.GetN());
    ASSERT_EQ(2, buf.solidShadedPlgKeyBuf.GetN());
    ExpectVec(KxVec3(0, 0, -1), At(buf.solidShadedNomBuf, 3), "reversed flat normal");
    ExpectVec(At(buf.solidShadedVtxBuf, 2), At(buf.solidShadedVtxBuf, 3), "reversed order");

    // Adds a light point for each of the 4 polygons behind the one that lamp already has: 1 + 4 =
    // 5, and index 4 is the last one added, with the size passed here.
    buf.AddPolygonAsLight(shl, 10.0);
    EXPECT_EQ(5, buf.lightVtxBuf.GetNumElement());
    EXPECT_FLOAT_EQ(10.0f, buf.lightPointSizeBuf[4]);
}

// Two meshes: a concave quadrilateral for the split into triangles, then two triangles folded at a
// right angle for the normals at round vertices. The fold is tried without and with a crease line
// along the shared edge.
TEST(KxShellExtDrawingBuffer, ConcaveSlicedRoundCachedCreaseSmoothed)
{
    KxShellExt shl;
    const VtHd a = shl.AddVertex(KxVec3(0, 0, 0)), b = shl.AddVertex(KxVec3(4, 0, 0)), c = shl.AddVertex(KxVec3(1, 1, 0)), d = shl.AddVertex(KxVec3(0, 4, 0));
    const VtHd arrow[4] = {a, b, c, d};  // concave at c
    shl.SetPolygonNormal(shl.AddPolygon(4, arrow), KxVec3(0, 0, 1));
    KxShellExtDrawingBuffer &buf = *shl.GetDrawingBuffer();
    buf.SetNumTask(1);
    buf.RemakePolygonBuffer(shl, 1.0);
    ASSERT_EQ(2, buf.solidShadedPlgKeyBuf.GetN());
    double area = 0.0;
    for (int t = 0; t < 2; ++t) {
        const KxVec3 p0 = At(buf.solidShadedVtxBuf, 3 * t), p1 = At(buf.solidShadedVtxBuf, 3 * t + 1), p2 = At(buf.solidShadedVtxBuf, 3 * t + 2);
        const KxVec3 e1 = p1 - p0, e2 = p2 - p0;
        // Half the z of the cross product is a triangle's signed area, positive when it is wound
        // towards +z. Cut along a-c, the arrow gives 2 + 2 = 4.
        area += 0.5 * (e1.x * e2.y - e1.y * e2.x);
    }
    EXPECT_NEAR(4.0, area, 1e-9);  // the slicer's triangles cover the arrow exactly, both facing +z

    KxShellExt fold;
    const VtHd s0 = fold.AddVertex(KxVec3(0, 0, 0)), s1 = fold.AddVertex(KxVec3(0, 1, 0)), top = fold.AddVertex(KxVec3(-1, 0, 0)),
               side = fold.AddVertex(KxVec3(0, 0, -1));
    // f1 runs s1, s0 where f0 runs s0, s1, so the two wind consistently across the shared edge, f0
    // facing +z and f1 facing +x.
    const VtHd f0[3] = {s0, s1, top}, f1[3] = {s1, s0, side};
    fold.SetPolygonNormal(fold.AddPolygon(3, f0), KxVec3(0, 0, 1));
    fold.SetPolygonNormal(fold.AddPolygon(3, f1), KxVec3(1, 0, 0));
    fold.SetVertexRoundFlag(s0, KXTRUE);
    KxHashTable<KxVec3> cache(16);
    // The cache holds the blended normals of round vertices: for s0 the sum of (0, 0, 1) and (1,
    // 0, 0), scaled to length 1. s1 is not marked round and has no entry, so a lookup can give
    // null and has to be checked before it is used.
    KxShellExtDrawingBuffer::MakeVertexNormalCache(cache, fold);
    ASSERT_NE(nullptr, cache.FindElement(fold.KxShell::GetSearchKey(s0)));
    ExpectVec(KxVec3(1, 0, 1) / sqrt(2.0), *cache.FindElement(fold.KxShell::GetSearchKey(s0)), "cache");
    EXPECT_EQ(nullptr, cache.FindElement(fold.KxShell::GetSearchKey(s1)));

    ASSERT_EQ(KXOK, fold.EnableSearch());
    KxShellExtDrawingBuffer &fb = *fold.GetDrawingBuffer();
    fb.SetNumTask(1);
    fb.RemakePolygonBuffer(fold, 1.0);
    ExpectVec(KxVec3(1, 0, 1) / sqrt(2.0), At(fb.solidShadedNomBuf, 0), "round vertex");
    ExpectVec(KxVec3(0, 0, 1), At(fb.solidShadedNomBuf, 1), "flat vertex");
    const VtHd creaseLine[2] = {s0, s1};
    // The crease runs along the edge that the two faces share, so normals are no longer blended
    // across it. f0 is then alone on its side at s0, and the round vertex gets f0's own normal.
    fold.SetConstEdgeIsCrease(fold.AddConstEdge(2, creaseLine, KXFALSE), KXTRUE);
    fb.RemakePolygonBuffer(fold, 1.0);
    ExpectVec(KxVec3(0, 0, 1), At(fb.solidShadedNomBuf, 0), "crease group of one");
}

// The plane z = 0 with normal +z keeps what has z >= 0. The cases are a line within the plane, one
// touching it, one crossing it each way and one wholly below. An end that is cut moves to z = 0,
// and the two ends keep their order.
TEST(KxShellExtDrawingBuffer, ClipLineCases)
{
    KxShellExtDrawingBuffer buf;
    buf.SetCrossSection(KxPlane(KxVec3(0, 0, 0), KxVec3(0, 0, 1)));
    buf.EnableCrossSection();
    struct Case {
        KxVec3 a, b;
        KXBOOL kept;
        KxVec3 wantA, wantB;
    } cases[] = {
        {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KXFALSE, KxVec3(), KxVec3()},
        {KxVec3(0, 0, 0), KxVec3(0, 0, 1), KXTRUE, KxVec3(0, 0, 0), KxVec3(0, 0, 1)},
        {KxVec3(0, 0, -1), KxVec3(0, 0, 1), KXTRUE, KxVec3(0, 0, 0), KxVec3(0, 0, 1)},
        {KxVec3(0, 0, 2), KxVec3(0, 0, -2), KXTRUE, KxVec3(0, 0, 2), KxVec3(0, 0, 0)},
        {KxVec3(0, 0, -1), KxVec3(0, 0, -2), KXFALSE, KxVec3(), KxVec3()},
    };
    for (const Case &c : cases) {
        const KxVec3 in[2] = {c.a, c.b};
        KxVec3 out[2];
        ASSERT_EQ(c.kept, buf.ClipLine(out, in)) << c.a.z << " " << c.b.z;
        if (c.kept == KXTRUE) {
            ExpectVec(c.wantA, out[0], "a");
            ExpectVec(c.wantB, out[1], "b");
        }
    }
    buf.DisableCrossSection();
    buf.EnableViewPort();
    const KxVec3 in[2] = {KxVec3(-3, 0, 0), KxVec3(3, 0, 0)};
    KxVec3 out[2];
    ASSERT_EQ(KXTRUE, buf.ClipLine(out, in));
    EXPECT_NEAR(2.0, (out[1] - out[0]).GetLength(), 1e-9);
}

TEST(KxShellExtDrawingBuffer, ColorGradationAndShrink)
{
    // Item i of n sits at t = i / (n - 1), and a single item at the start, where that division
    // would be by zero. The red values fit 255 * t / 0.7, truncated: t = 0.35 gives 127, and item
    // 1 of 3, at t = 0.5, gives 182.
    const KxColor first = KxShellExtDrawingBuffer::ColorGradation(0, 1), last = KxShellExtDrawingBuffer::ColorGradation(2, 3),
                  mid = KxShellExtDrawingBuffer::ColorGradation(0.35), half = KxShellExtDrawingBuffer::ColorGradation(1, 3);
    // The extra parentheses keep the preprocessor from splitting the braced lists at their commas.
    EXPECT_EQ((std::vector<int>{0, 0, 255}), (std::vector<int>{first.Ri(), first.Gi(), first.Bi()}));
    EXPECT_EQ((std::vector<int>{255, 0, 0}), (std::vector<int>{last.Ri(), last.Gi(), last.Bi()}));
    EXPECT_EQ((std::vector<int>{127, 0, 255}), (std::vector<int>{mid.Ri(), mid.Gi(), mid.Bi()}));
    EXPECT_EQ((std::vector<int>{182, 0, 255}), (std::vector<int>{half.Ri(), half.Gi(), half.Bi()}));

    KxShellExt shl;
    const VtHd sq[4] = {shl.AddVertex(KxVec3(-5, -5, 0)), shl.AddVertex(KxVec3(5, -5, 0)), shl.AddVertex(KxVec3(5, 5, 0)), shl.AddVertex(KxVec3(-5, 5, 0))};
    const PlHd p = shl.AddPolygon(4, sq);
    KxShellExtDrawingBuffer &buf = *shl.GetDrawingBuffer();
    buf.RemakePolygonBuffer(shl, 0.8);
    ASSERT_EQ(4, buf.shrunkEdgePlgKeyBuf.GetN());
    // Shrinking pulls the corners towards the centre, here the origin: -5 x 0.8 = -4.
    ExpectVec(KxVec3(-4, -4, 0), At(buf.shrunkEdgeVtxBuf, 0), "outline");
    buf.RemakeSelectedPolygonBuffer(shl, 1.0, 1, &p);
    ASSERT_EQ(8, buf.selectedPlgVtxBuf.GetNumElement());
    // Colours take four floats per vertex: index 2 is the blue of vertex 0, 28 = 7 x 4 the red of
    // vertex 7 and 30 its blue.
    EXPECT_FLOAT_EQ(1.0f, buf.selectedPlgColBuf[2]);   // first end blue
    EXPECT_FLOAT_EQ(1.0f, buf.selectedPlgColBuf[28]);  // closing end red
    EXPECT_FLOAT_EQ(0.0f, buf.selectedPlgColBuf[30]);
}

// One buffer passes through several states, so the order of the calls matters: the cross section
// is switched off halfway but keeps its plane z = 0, which cuts the const edges at the end.
TEST(KxShellExtDrawingBuffer, SelectionVertexAndConstEdgeArrays)
{
    KxShellExt shl;
    KxTestExtCube cube = KxMakeTestExtCube(shl, -1.0, 1.0);
    shl.SetVertexRoundFlag(cube.vtx[0], KXTRUE);
    KxShellExtDrawingBuffer &buf = *shl.GetDrawingBuffer();
    buf.RemakeNormalVertexBuffer(shl);
    EXPECT_EQ(1, buf.roundVtxBuf.GetNumElement());
    EXPECT_EQ(7, buf.normalVtxKeyBuf.GetN());

    buf.SetCrossSection(KxPlane(KxVec3(0, 0, -1), KxVec3(0, 0, 1)));
    buf.EnableCrossSection();
    buf.RemakeNormalVertexBuffer(shl);
    EXPECT_EQ(1, buf.roundVtxBuf.GetNumElement());  // on the plane: kept
    // Moving the plane to z = 0 hides the four corners at z = -1, the round one among them, and
    // leaves the 4 at z = 1.
    buf.SetCrossSection(KxPlane(KxVec3(0, 0, 0), KxVec3(0, 0, 1)));
    buf.RemakeNormalVertexBuffer(shl);
    EXPECT_EQ(0, buf.roundVtxBuf.GetNumElement());
    EXPECT_EQ(4, buf.normalVtxBuf.GetNumElement());

    buf.DisableCrossSection();
    const VtHd sel[3] = {cube.vtx[0], cube.vtx[1], cube.vtx[3]};
    buf.RemakeSelectedVertexBuffer(shl, 3, sel);
    EXPECT_EQ(3, buf.selectedVtxBuf.GetNumElement());
    // Index 4 is the red of the second vertex, coloured as item 1 of 3 in the gradation. Two lines
    // join the three vertices in order, which takes 4 line vertices; a single vertex has nothing
    // to be joined to.
    EXPECT_NEAR(182.0f / 255.0f, buf.selectedVtxColBuf[4], 1e-7);
    EXPECT_EQ(4, buf.selectedVtxLineVtxBuf.GetNumElement());
    buf.RemakeSelectedVertexBuffer(shl, 1, sel);
    EXPECT_EQ(1, buf.selectedVtxBuf.GetNumElement());
    EXPECT_EQ(0, buf.selectedVtxLineVtxBuf.GetN());

    const VtHd ring[4] = {cube.vtx[0], cube.vtx[1], cube.vtx[5], cube.vtx[4]};  // crosses z = 0
    const CeHd loop = shl.AddConstEdge(4, ring, KXTRUE), open = shl.AddConstEdge(4, ring, KXFALSE);
    // A loop of 4 vertices has 4 segments and the open edge 3, together 7. The list passed names
    // the const edges to leave out, so naming open leaves the loop's 4.
    buf.RemakeConstEdgeBuffer(shl, 0, nullptr);
    EXPECT_EQ(7, buf.constEdgeKeyBuf.GetN());
    buf.RemakeConstEdgeBuffer(shl, 1, &open);
    EXPECT_EQ(4, buf.constEdgeKeyBuf.GetN());
    buf.EnableCrossSection();
    buf.RemakeConstEdgeBuffer(shl, 1, &open);
    buf.RemakeSelectedConstEdgeBuffer(shl, 1, &loop);
    EXPECT_EQ(4, buf.selectedConstEdgeKeyBuf.GetN());  // whole while the view port is off
    // Each of the 4 segments has 6 arrow head vertices.
    EXPECT_EQ(24, buf.selectedConstEdgeArrowHeadVtxBuf.GetNumElement());
    // Of the loop's segments, the one at z = -1 is dropped, the two upright ones are cut and the
    // one at z = 1 stays whole, which makes 3.
    EXPECT_EQ(3, buf.constEdgeKeyBuf.GetN());  // the unselected one is cut at the plane
    bool cut = false;
    for (long i = 0; i < buf.constEdgeVtxBuf.GetNumElement(); ++i) {
        // The cube's corners are at z = -1 and z = 1, so a vertex at z = 0 can come only from the
        // cut.
        cut = cut || std::fabs(At(buf.constEdgeVtxBuf, i).z) < 1e-9;
    }
    EXPECT_TRUE(cut);
}

// Two quads make 4 triangles, and the key stored for each is that of the face group, not of the
// polygon. An empty selection empties the arrays.
TEST(KxShellExtDrawingBuffer, SelectedFaceGroupTriangles)
{
    KxShellExt shl;
    const std::vector<PlHd> plg = KxMakeTestExtGrid(shl, 2, 1);
    const FgHd fg = shl.AddFaceGroup(2, plg.data());
    KxShellExtDrawingBuffer &buf = *shl.GetDrawingBuffer();
    buf.RemakeSelectedFaceGroupBuffer(shl, 1, &fg);
    ASSERT_EQ(4, buf.selectedFaceGroupKeyBuf.GetN());
    for (long i = 0; i < 4; ++i) {
        EXPECT_EQ(shl.GetSearchKey(fg), buf.selectedFaceGroupKeyBuf[i]);
    }
    buf.RemakeSelectedFaceGroupBuffer(shl, 0, nullptr);
    EXPECT_EQ(0, buf.selectedFaceGroupVtxBuf.GetN());
}

// The content digest, which a drawing key takes for the polygon group's arrays, follows
// every call that changes them: the same contents give the same digest, made again, copied
// or emptied, and other contents another.
TEST(KxShellExtDrawingBuffer, ContentDigestFollowsThePolygonGroup)
{
    KxShellExt shl;
    KxMakeTestExtCube(shl);
    KxShellExtDrawingBuffer &buf = *shl.GetDrawingBuffer();
    const uint64_t empty = buf.GetContentDigest();
    buf.RemakePolygonBuffer(shl, 0.8);
    const uint64_t cube = buf.GetContentDigest();
    EXPECT_NE(empty, cube) << "made";
    EXPECT_EQ(cube, KxShellExtDrawingBuffer(buf).GetContentDigest()) << "a copy";
    buf.RemakePolygonBuffer(shl, 0.8);
    EXPECT_EQ(cube, buf.GetContentDigest()) << "made again alike";

    // Each change works on the buffer that the one before it left. The colour case goes back to
    // 0.8, so it differs from the plain cube by colour alone, and the lights are added on top of
    // that.
    const struct {
        const char *what;
        std::function<void(void)> change;
    } changes[] = {
        {"another outline", [&] { buf.RemakePolygonBuffer(shl, 0.5); }},
        {"another colour",
         [&] {
             KxColor red;
             red.SetIntRGBA(255, 0, 0, 255);
             shl.SetPolygonColor(shl.FindNextPolygon(KxShell::PolygonHandle()), red);
             buf.RemakePolygonBuffer(shl, 0.8);
         }},
        {"lights added", [&] { buf.AddPolygonAsLight(shl, 4.0); }},
    };
    // Collects the digests so far, so that a change has to differ from every earlier state and not
    // just from the last one.
    std::vector<uint64_t> seen = {empty, cube};
    for (const auto &c : changes) {
        c.change();
        EXPECT_EQ(seen.end(), std::find(seen.begin(), seen.end(), buf.GetContentDigest())) << c.what;
        seen.push_back(buf.GetContentDigest());
    }
    buf.CleanUp();
    EXPECT_EQ(empty, buf.GetContentDigest()) << "emptied";
}

// A cube whose faces change colour, one see-through and one unlit so that every kind of
// triangle is there: recoloured in place, its buffer holds what a rebuild and the polygon
// lights make of the recoloured mesh, the digest too, in the storage it had. A polygon drawn
// as a light, whose light point tells no polygon, leaves the colours to a rebuild.
TEST(KxShellExtDrawingBuffer, RecolouredInPlaceAsARebuildColoursIt)
{
    KxShellExt shl;
    const KxTestExtCube cube = KxMakeTestExtCube(shl);
    shl.SetPolygonNoShadingFlag(cube.plg[4], KXTRUE);
    const auto colour = [&](int first) {
        for (int i = 0; i < 6; ++i) {
            KxColor c;
            // Alpha depends on i alone, so face 2 stays see-through and the others solid, and
            // recolouring moves no triangle to another array. With first = 70 the largest red is
            // 70 + 150 = 220, still within a byte.
            c.SetIntRGBA(first + 30 * i, 200 - first, 7 * i, i == 2 ? 100 : 255);
            shl.SetPolygonColor(cube.plg[(size_t)i], c);
        }
    };
    colour(10);
    KxShellExtDrawingBuffer &buf = *shl.GetDrawingBuffer();
    buf.RemakePolygonBuffer(shl, 0.8);
    buf.AddPolygonAsLight(shl, 10.0);
    // The addresses are kept to show later that recolouring wrote into the same storage.
    const std::vector<const float *> storage = {buf.solidShadedColBuf.GetArray(), buf.solidUnshadedColBuf.GetArray(), buf.transparentShadedColBuf.GetArray(),
                                                buf.lightColBuf.GetArray()};

    colour(40);
    ASSERT_EQ(KXTRUE, buf.RecolourPolygonTriangles(shl));
    ASSERT_EQ(KXTRUE, buf.RecolourPolygonLights(shl));
    KxShellExtDrawingBuffer rebuilt;
    rebuilt.RemakePolygonBuffer(shl, 0.8);
    rebuilt.AddPolygonAsLight(shl, 10.0);
    int arrays = 0;
    KxShellExtPolygonGroupArrays::ForEachPair(buf, rebuilt, [&arrays](const auto &got, const auto &want) {
        SCOPED_TRACE(arrays++);
        // std::equal reads as many elements from got as want holds, so the lengths have to agree
        // first. A failing ASSERT leaves this lambda, not the test.
        ASSERT_EQ(want.GetN(), got.GetN());
        EXPECT_TRUE(std::equal(want.begin(), want.end(), got.begin()));
    });
    EXPECT_EQ(rebuilt.GetContentDigest(), buf.GetContentDigest());
    EXPECT_EQ(storage, (std::vector<const float *>{buf.solidShadedColBuf.GetArray(), buf.solidUnshadedColBuf.GetArray(), buf.transparentShadedColBuf.GetArray(),
                                                   buf.lightColBuf.GetArray()}));
    // A product above 0 proves that both arrays held something; two empty arrays would have
    // compared equal without testing anything.
    EXPECT_LT(0, buf.solidUnshadedColBuf.GetN() * buf.transparentShadedColBuf.GetN());

    shl.SetPolygonAsLightFlag(cube.plg[0], KXTRUE);
    buf.RemakePolygonBuffer(shl, 0.8);
    const uint64_t asLight = buf.GetContentDigest();
    colour(70);
    // A refusal has to leave the arrays alone: the mesh has new colours, yet the digest is still
    // that of the last rebuild.
    EXPECT_EQ(KXFALSE, buf.RecolourPolygonTriangles(shl));
    EXPECT_EQ(asLight, buf.GetContentDigest());
}

// Lights recoloured need the polygons' own light points: fewer than the mesh's polygons, and
// nothing changes.
TEST(KxShellExtDrawingBuffer, PolygonLightsRecolouredOnlyWhereTheyWereAdded)
{
    KxShellExt shl;
    KxMakeTestExtCube(shl);
    KxShellExtDrawingBuffer &buf = *shl.GetDrawingBuffer();
    buf.RemakePolygonBuffer(shl, 0.8);
    const uint64_t made = buf.GetContentDigest();
    EXPECT_EQ(KXFALSE, buf.RecolourPolygonLights(shl));
    EXPECT_EQ(made, buf.GetContentDigest());
}

// The box of the polygon group's positions, which a batch gathered into a draw key takes
// for where the group's triangles would be drawn, follows the arrays as the digest does:
// none while they hold nothing, the cube's after a rebuild, a light point written beyond it
// once the change is noted, the same in a copy, and none again once emptied.
TEST(KxShellExtDrawingBuffer, PositionBoxFollowsThePolygonGroup)
{
    KxShellExt shl;
    KxMakeTestExtCube(shl, -1.0, 2.0);
    KxShellExtDrawingBuffer &buf = *shl.GetDrawingBuffer();
    const struct {
        const char *what;
        std::function<void(void)> change;
        bool boxed;
        KxVec3 boxMin, boxMax;
    } cases[] = {
        {"nothing made", [] {}, false, KxVec3(), KxVec3()},
        {"the cube", [&] { buf.RemakePolygonBuffer(shl, 0.8); }, true, KxVec3(-1, -1, -1), KxVec3(2, 2, 2)},
        {"a light point beyond it",
         [&] {
             buf.lightVtxBuf.Add(5.0f, -3.0f, 0.5f);
             // The array was written to directly, so the buffer has to be told before its box
             // takes the point in. The point widens x up to 5 and y down to -3, while z = 0.5 lies
             // inside.
             buf.NoteContentChanged();
         },
         true, KxVec3(-1, -3, -1), KxVec3(5, 2, 2)},
        {"emptied", [&] { buf.CleanUp(); }, false, KxVec3(), KxVec3()},
        {"made again", [&] { buf.RemakePolygonBuffer(shl, 0.8); }, true, KxVec3(-1, -1, -1), KxVec3(2, 2, 2)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        const KxShellExtDrawingBuffer copy(buf);
        const KxShellExtDrawingBuffer *const both[] = {&buf, &copy};
        for (const KxShellExtDrawingBuffer *b : both) {
            SCOPED_TRACE(b == &buf ? "the buffer" : "its copy");
            // A recognisable start value: where there is no box, the outputs must keep it.
            const KxVec3 untouched(9, 9, 9);
            KxVec3 boxMin = untouched, boxMax = untouched;
            ASSERT_EQ(c.boxed ? KXTRUE : KXFALSE, b->GetPositionBox(boxMin, boxMax));
            ExpectVec(c.boxed ? c.boxMin : untouched, boxMin, "minimum");
            ExpectVec(c.boxed ? c.boxMax : untouched, boxMax, "maximum");
        }
    }
}

TEST(KxShellExtDrawingBuffer, EveryMeshOwnsOne)
{
    KxShellExt a;
    KxMakeTestExtCube(a);
    a.GetDrawingBuffer()->RemakePolygonBuffer(a, 0.8);
    // The target of a copy or a move starts with an empty buffer of its own, which has to be
    // remade before it holds triangles.
    KxShellExt b(a);
    EXPECT_NE(a.GetDrawingBuffer(), b.GetDrawingBuffer());
    EXPECT_EQ(0, b.GetDrawingBuffer()->solidShadedVtxBuf.GetN());
    KxShellExt c;
    c.MoveFrom(a);
    EXPECT_EQ(0, c.GetDrawingBuffer()->solidShadedVtxBuf.GetN());
    EXPECT_NE(0, a.GetDrawingBuffer()->solidShadedVtxBuf.GetN());  // the source keeps its own
}

}  // namespace
