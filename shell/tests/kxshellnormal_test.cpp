/*
 * Checks how a shell derives polygon normals, vertex normals and polygon groups, by comparing each
 * result with values worked out by hand. Nearly all tests build a fresh shell per case or test,
 * store or compute face normals, run one operation and read the result back. Stored normals are
 * inputs to the vertex-normal and grouping tests, while the from-geometry tests look only at
 * vertex positions. Tests that walk from polygon to neighbour attach a search table first and
 * detach it while both objects are still alive. Results are often pre-filled with odd values, so
 * that an output left untouched can be told from one that was cleared.
 */
#include <gtest/gtest.h>

#include <math.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/kxkeystore.h"
#include "base/tests/kxrecordingoutput.h"
#include "kxshellfixture.h"
#include "shell/kxshell.h"
#include "shell/kxshellsearch.h"

namespace {

typedef KxShell::VertexHandle VtHd;
typedef KxShell::PolygonHandle PlHd;

const double piRadians = 3.14159265358979323846;

// Keys of a group in list order, for comparing with the cube's face indices.
std::vector<int> FaceIndices(const KxArray<PlHd, 16> &group, const KxTestCube &cube)
{
    // A handle that is not one of the cube's faces gives cube.plg.size(), one past the last valid
    // index, so a foreign polygon shows up as a mismatch in the comparison.
    std::vector<int> idx;
    for (const PlHd &plHd : group) {
        idx.push_back((int)(std::find(cube.plg.begin(), cube.plg.end(), plHd) - cube.plg.begin()));
    }
    return idx;
}

TEST(KxShellNormal, AutoComputeNormalHonoursReplaceAndSide)
{
    // The square in the loop below runs counter-clockwise seen from +z, so its winding normal is
    // (0, 0, 1) in all cases and only the stored normal and the two flags vary.
    const KxVec3 up(0, 0, 1);
    struct Case {
        const char *name;
        // Stored before the call. Its side is the sign of its dot product with the winding normal:
        // (0.1, 0, 4) gives 4 and keeps +z, (0, 0, -2) gives -2 and turns the result to -z unless
        // ignoreSide is set.
        KxVec3 present;
        KXBOOL replace, ignoreSide;
        KXRESULT res;
        KxVec3 after;
    } cases[] = {
        {"no normal yet", {0, 0, 0}, KXFALSE, KXFALSE, KXOK, up},
        {"tiny normal counts as none", {0, 0, 1e-6}, KXFALSE, KXFALSE, KXOK, up},
        {"present normal kept without replace", {0, 3, 0}, KXFALSE, KXFALSE, KXERR, {0, 3, 0}},
        {"turned to the present side", {0, 0, -2}, KXTRUE, KXFALSE, KXOK, {0, 0, -1}},
        {"winding wins when the side is ignored", {0, 0, -2}, KXTRUE, KXTRUE, KXOK, up},
        {"same side replaced by the unit normal", {0.1, 0, 4}, KXTRUE, KXFALSE, KXOK, up},
    };
    for (const Case &c : cases) {
        KxShell shell;
        const PlHd plHd = KxAddTestLoop(shell, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
        // The normal is kept as given and not scaled to unit length; the case that expects (0, 3,
        // 0) back depends on this.
        shell.SetNormalOfPolygon(plHd, c.present);
        EXPECT_EQ(c.res, shell.AutoComputeNormal(plHd, c.replace, c.ignoreSide)) << c.name;
        KxExpectVec(c.after, shell.GetNormal(plHd), c.name);
    }
}

// A polygon is unusable here when it has fewer than three vertices or no area. Both flags are on
// in these calls, so a refusal cannot come from a normal being present or from its side.
TEST(KxShellNormal, AutoComputeNormalRefusesUnusablePolygons)
{
    KxShell shell;
    const PlHd line = KxAddTestLoop(shell, {{0, 0, 0}, {1, 0, 0}});
    const PlHd collinear = KxAddTestLoop(shell, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    struct Case {
        const char *name;
        PlHd plHd;
    } cases[] = {{"null handle", PlHd()}, {"two vertices", line}, {"collinear", collinear}};
    for (const Case &c : cases) {
        EXPECT_EQ(KXERR, shell.AutoComputeNormal(c.plHd, KXTRUE, KXTRUE)) << c.name;
    }
    // No normal was ever set on this polygon, so zero means that the failed call wrote nothing.
    KxExpectVec(KxVec3(0, 0, 0), shell.GetNormal(collinear), "collinear keeps its normal");
    KXRESULT res = KXOK;
    KxRecordingOutput recorded;
    // No polygon was made with this handle. Unlike a plain refusal, the call is also expected to
    // print the bad-polygon text.
    res = shell.AutoComputeNormal(PlHd(40), KXTRUE, KXTRUE);
    EXPECT_EQ(KxBadPolygonText, recorded.Take());
    EXPECT_EQ(KXERR, res);
}

TEST(KxShellNormal, AutoComputeNormalWorksInPlacedCoordinates)
{
    // The matrix turns the x-y plane onto the x-z plane: (x, y, z) -> (x, -z, y).
    const double turn[16] = {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    KxShell shell;
    // The matrix has to be in place before the loop is added, because the loop's positions are
    // given as placed ones and the shell's own coordinates follow from them.
    shell.SetMatrix(KxMatrix4x4(turn));
    const PlHd plHd = KxAddTestLoop(shell, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});  // placed positions
    ASSERT_EQ(KXOK, shell.AutoComputeNormal(plHd, KXTRUE, KXTRUE));
    // In placed coordinates the edges (1, 0, 0) and (0, 0, 1) have the cross product (0, -1, 0).
    // Undoing (x, y, z) -> (x, -z, y) turns that into (0, 0, 1), which is what the polygon itself
    // holds.
    KxExpectVec(KxVec3(0, -1, 0), shell.GetNormal(plHd), "read back");
    KxExpectVec(KxVec3(0, 0, 1), shell.GetPolygon(plHd)->GetNormal(), "stored in shell coordinates");
}

TEST(KxShellNormal, AutoComputeNormalAllReportsKeptNormals)
{
    KxShell shell;
    const KxTestCube cube = KxMakeTestCube(shell);
    shell.SetNormalOfPolygon(cube.plg[3], KxVec3(5, 0, 0));
    // One kept normal is enough to make the whole call return KXERR, yet the other five faces must
    // still be computed. The error therefore does not mean that nothing was done.
    EXPECT_EQ(KXERR, shell.AutoComputeNormalAll(KXFALSE, KXFALSE));
    for (int i = 0; i < 6; ++i) {
        const KxVec3 want = (i == 3 ? KxVec3(5, 0, 0) : KxTestCubeOutwardNormal[i]);
        KxExpectVec(want, shell.GetNormal(cube.plg[i]), "kept, face " + std::to_string(i));
    }
    // With the side ignored, the stored (5, 0, 0) has no say in the direction of face 3, and the
    // winding alone gives the outward normal.
    EXPECT_EQ(KXOK, shell.AutoComputeNormalAll(KXTRUE, KXTRUE));
    for (int i = 0; i < 6; ++i) {
        KxExpectVec(KxTestCubeOutwardNormal[i], shell.GetNormal(cube.plg[i]), "replaced, face " + std::to_string(i));
    }
}

TEST(KxShellNormal, VertexNormalsOfCube)
{
    // Three perpendicular unit normals meet at each corner and add up to (±1, ±1, ±1), whose
    // length is sqrt(3). All corner angles are 90 degrees, so weighting by angle must not change
    // the result.
    const double k = 1.0 / sqrt(3.0);
    for (KXBOOL weighted : {KXTRUE, KXFALSE}) {
        KxShell shell;
        const KxTestCube cube = KxMakeTestCube(shell, -1.0, 1.0);
        // No polygon uses this vertex. It starts with a non-zero normal to show that the
        // computation resets it to zero instead of skipping it.
        const VtHd loose = shell.AddVertexH(KxVec3(4, 4, 4));
        shell.GetVertex(loose)->SetNormal(KxVec3(1, 0, 0));
        KxStoreOutwardNormals(shell, cube);
        EXPECT_EQ(KXOK, shell.AutoComputeVertexNormalAll(weighted));
        for (int i = 0; i < 8; ++i) {
            // The bits of the corner index choose the sides: bit 0 is x, bit 1 is y, bit 2 is z.
            // Corner 5 is binary 101 and expects (k, -k, k).
            const KxVec3 want((i & 1) ? k : -k, (i & 2) ? k : -k, (i & 4) ? k : -k);
            KxExpectVec(want, shell.GetVertex(cube.vtx[i])->GetNormal(), "corner " + std::to_string(i));
        }
        KxExpectVec(KxVec3(0, 0, 0), shell.GetVertex(loose)->GetNormal(), "unused vertex");

        for (const PlHd &plHd : cube.plg) {
            shell.SetNormalOfPolygon(plHd, KxVec3(0, 0, 0));
        }
        // The corners still hold the normals of the first pass, so a zero here proves that they
        // were written again. It also shows that face normals are read as stored, not derived from
        // geometry, and that a zero sum is not divided by its length.
        shell.AutoComputeVertexNormalAll(weighted);
        KxExpectVec(KxVec3(0, 0, 0), shell.GetVertex(cube.vtx[5])->GetNormal(), "zero face normals");
    }
}

TEST(KxShellNormal, VertexNormalWeightsByCornerAngle)
{
    // Vertex o is a right-angle corner of one triangle and a 45-degree corner of another.
    KxShell shell;
    const VtHd o = shell.AddVertexH(KxVec3(0, 0, 0));
    const VtHd a = shell.AddVertexH(KxVec3(1, 0, 0));
    const VtHd b = shell.AddVertexH(KxVec3(0, 1, 0));
    const VtHd c = shell.AddVertexH(KxVec3(-1, 0, 0));
    const VtHd d = shell.AddVertexH(KxVec3(-1, -1, 0));
    const VtHd right[3] = {o, a, b}, narrow[3] = {o, c, d};
    // Both triangles lie in the x-y plane, but are given normals on different axes so that each
    // one's share can be read off separately.
    shell.SetNormalOfPolygon(shell.AddPolygonH(3, right), KxVec3(0, 0, 1));
    shell.SetNormalOfPolygon(shell.AddPolygonH(3, narrow), KxVec3(1, 0, 0));

    shell.AutoComputeVertexNormalAll(KXTRUE);
    // The angles at o are 90 and 45 degrees, a ratio of 2 to 1, so the sum points along 2 * (0, 0,
    // 1) + (1, 0, 0) = (1, 0, 2), of length sqrt(5). Without weights it is (1, 0, 1).
    KxExpectVec(KxVec3(1, 0, 2) / sqrt(5.0), shell.GetVertex(o)->GetNormal(), "weighted");
    shell.AutoComputeVertexNormalAll(KXFALSE);
    KxExpectVec(KxVec3(1, 0, 1) / sqrt(2.0), shell.GetVertex(o)->GetNormal(), "unweighted");
}

TEST(KxShellNormal, NormalFromGeometryLeavesStoredNormal)
{
    struct Case {
        const char *name;
        std::vector<KxVec3> pos;
        KXRESULT res;
        KxVec3 nom;  // on the side from which the loop runs counter-clockwise
    } cases[] = {
        {"triangle", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, KXOK, {0, 0, 1}},
        {"clockwise triangle", {{0, 0, 0}, {0, 2, 0}, {2, 0, 0}}, KXOK, {0, 0, -1}},
        {"collinear triangle", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, KXERR, {0, 0, 0}},
        {"tilted square", {{0, 0, 0}, {1, 0, 1}, {1, 1, 1}, {0, 1, 0}}, KXOK, KxVec3(-1, 0, 1) / sqrt(2.0)},
        {"tilted square the other way round", {{0, 1, 0}, {1, 1, 1}, {1, 0, 1}, {0, 0, 0}}, KXOK, KxVec3(1, 0, -1) / sqrt(2.0)},
        {"cube's top face", {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}, KXOK, {0, 0, 1}},
        {"cube's bottom face", {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, KXOK, {0, 0, -1}},
        {"cube's front face", {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, KXOK, {0, -1, 0}},
        {"clockwise pentagon", {{0, 0, 0}, {0, 2, 0}, {1, 3, 0}, {2, 2, 0}, {2, 0, 0}}, KXOK, {0, 0, -1}},
        {"collinear quad", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, KXERR, {0, 0, 0}},
        {"two vertices", {{0, 0, 0}, {1, 0, 0}}, KXERR, {0, 0, 0}},
    };
    for (const Case &c : cases) {
        KxShell shell;
        const PlHd plHd = KxAddTestLoop(shell, c.pos);
        shell.SetNormalOfPolygon(plHd, KxVec3(7, 8, 9));
        // Starts non-zero because the failing cases expect (0, 0, 0): on KXERR the output must be
        // cleared, not left as it was.
        KxVec3 nom(5, 5, 5);
        EXPECT_EQ(c.res, shell.ComputeNormalOfPolygonFromGeometry(nom, plHd)) << c.name;
        KxExpectVec(c.nom, nom, c.name);
        KxExpectVec(KxVec3(7, 8, 9), shell.GetNormal(plHd), c.name);
    }
    KxShell shell;
    const PlHd empty = shell.AddPolygonH(0, (const VtHd *)nullptr);
    KxVec3 nom(5, 5, 5);
    EXPECT_EQ(KXERR, shell.ComputeNormalOfPolygonFromGeometry(nom, empty));
    KxExpectVec(KxVec3(0, 0, 0), nom, "no vertices");
}

TEST(KxShellNormal, KeyNormalPairs)
{
    KxShell shell;
    const KxTestCube cube = KxMakeTestCube(shell);
    shell.FreezePolygon(cube.plg[4]);
    const PlHd asked[3] = {cube.plg[1], cube.plg[4], cube.plg[5]};
    KxArray<KxPair<unsigned int, KxVec3>> pairs;
    // Starts at a length other than the three polygons asked for, so the check of GetN() below
    // shows that the call sets the length itself.
    pairs.Alloc(7, KXFALSE);
    KxRecordingOutput recorded;
    EXPECT_EQ(KXOK, shell.MakePolygonKeyNormalPairListFromGeometry(pairs, 3, asked));
    std::string out = recorded.Take();
    // The text is expected exactly once, for the frozen polygon, although the call as a whole
    // returns KXOK.
    EXPECT_EQ(KxBadPolygonText, out);
    ASSERT_EQ(3, pairs.GetN());
    EXPECT_EQ(shell.GetSearchKey(cube.plg[1]), pairs[0].a);
    // Either direction along z is accepted for this face, so only the axis of the normal is
    // checked.
    KxExpectVec(KxVec3(0, 0, 1), pairs[0].b * (pairs[0].b.z < 0 ? -1.0 : 1.0), "top face");
    // A frozen polygon still takes its slot, with this key and a zero normal, so that pairs[i]
    // goes on matching asked[i].
    EXPECT_EQ(0x7FFFFFFFu, pairs[1].a);
    KxExpectVec(KxVec3(0, 0, 0), pairs[1].b, "frozen face");
    EXPECT_EQ(shell.GetSearchKey(cube.plg[5]), pairs[2].a);

    KxPair<unsigned int, KxVec3> one;
    EXPECT_EQ(KXOK, shell.MakePolygonKeyNormalPairFromGeometry(one, cube.plg[0]));
    EXPECT_EQ(shell.GetSearchKey(cube.plg[0]), one.a);
}

TEST(KxShellNormal, GroupingOnCubeStaysInsideTheCone)
{
    KxShell shell;
    const KxTestCube cube = KxMakeTestCube(shell);
    KxStoreOutwardNormals(shell, cube);
    KxShellSearchTable table;
    shell.AttachSearchTable(&table);

    KxKeyStore excludeSide;
    excludeSide.Add(shell.GetSearchKey(cube.plg[2]));
    struct Case {
        const char *name;
        // Lowest accepted cosine between a face's normal and the seed's. Seen from face 1, the
        // four side faces give 0 and the opposite face 0 gives -1, so 0.5 keeps the seed alone,
        // -0.5 adds the sides and -1.0 adds face 0 as well.
        double cosThr;
        const KxKeyStore *exclude;
        std::vector<int> faces;  // sorted after the seed
    } cases[] = {
        {"narrow cone", 0.5, nullptr, {1}},
        {"wide cone never takes the opposite face", -0.5, nullptr, {1, 2, 3, 4, 5}},
        {"excluded neighbour", -0.5, &excludeSide, {1, 3, 4, 5}},
        {"everything", -1.0, nullptr, {1, 0, 2, 3, 4, 5}},
    };
    for (const Case &c : cases) {
        KxArray<PlHd, 16> group;
        ASSERT_EQ(KXOK, shell.GetPolygonGroupByNormalSimilarity(group, cube.plg[1], c.exclude, c.cosThr)) << c.name;
        std::vector<int> faces = FaceIndices(group, cube);
        ASSERT_FALSE(faces.empty()) << c.name;
        EXPECT_EQ(1, faces[0]) << c.name;
        // The seed must come first, but the order in which the walk finds the others is left open,
        // so both lists are sorted from the second entry on.
        std::sort(faces.begin() + 1, faces.end());
        std::vector<int> want = c.faces;
        std::sort(want.begin() + 1, want.end());
        EXPECT_EQ(want, faces) << c.name;
    }

    KxArray<PlHd, 16> group;
    // Pre-filled to show that a bad seed handle empties the group. A missing search table, tested
    // further down, leaves the group alone.
    group.Set(1, &cube.plg[3]);
    KXRESULT res = KXOK;
    KxRecordingOutput recorded;
    res = shell.GetPolygonGroupByNormalSimilarity(group, PlHd(50), nullptr, 0.0);
    EXPECT_EQ(KxBadPolygonText, recorded.Take());
    EXPECT_EQ(KXERR, res);
    EXPECT_EQ(0, group.GetN());
    shell.DetachSearchTable();
}

TEST(KxShellNormal, GroupingComparesWithSeedAndNeedsConnection)
{
    // A strip of five quads whose normals turn by 30 degrees from one to the next, then
    // snap back up at the end: neighbours are always close, the seed is not.
    KxShell shell;
    KxMakeTestGrid(shell, 5, 1);
    std::vector<PlHd> strip;
    // The cases below count on this iteration giving the quads in order along the strip, so that
    // strip[i] and strip[i + 1] share an edge.
    for (PlHd plHd : shell.AllPolygon()) {
        strip.push_back(plHd);
    }
    // The angles from the seed are 0, 30, 60, 90 and 0 degrees, with cosines of about 1, 0.87,
    // 0.5, 0 and 1.
    const KxVec3 normals[5] = {{0, 0, 1}, {0, sin(piRadians / 6), cos(piRadians / 6)}, {0, sin(piRadians / 3), cos(piRadians / 3)}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 5; ++i) {
        shell.SetNormalOfPolygon(strip[i], normals[i]);
    }
    KxShellSearchTable table;
    shell.AttachSearchTable(&table);
    struct Case {
        double cosThr;
        long size;  // the first polygons of the strip
    } cases[] = {{0.99, 1}, {0.8, 2}, {0.4, 3}, {0.0, 5}};
    for (const Case &c : cases) {
        KxArray<PlHd, 16> group;
        ASSERT_EQ(KXOK, shell.GetPolygonGroupByNormalSimilarity(group, strip[0], nullptr, c.cosThr));
        ASSERT_EQ(c.size, group.GetN()) << c.cosThr;
        for (long i = 0; i < c.size; ++i) {
            EXPECT_EQ(strip[i], group[i]) << c.cosThr;
        }
    }
    shell.DetachSearchTable();
}

TEST(KxShellNormal, GroupingOperationsNeedSearchTable)
{
    KxShell shell;
    const KxTestCube cube = KxMakeTestCube(shell);
    KxArray<PlHd, 16> group;
    group.Set(2, cube.plg.data());
    KXRESULT res = KXOK;
    KxRecordingOutput recorded;
    res = shell.GetPolygonGroupByNormalSimilarity(group, cube.plg[0], nullptr, 0.0);
    EXPECT_EQ("KxShell::GetPolygonGroupByNormalSimilarity()\n  Error: Search table is not attached.\n", recorded.Take());
    EXPECT_EQ(KXERR, res);
    EXPECT_EQ(2, group.GetN());

    // Values the call would hardly produce, so that the checks after the first error can tell that
    // the outputs were not touched.
    double mn = 9, mx = 9;
    VtHd mnVt(3), mxVt(4);
    res = shell.GetCircumferentialAngleOfPolygonGroup(mn, mnVt, mx, mxVt, KxVec3(), KxVec3(0, 0, 1), 6, cube.plg.data());
    EXPECT_EQ("KxShell::GetCircumferentialAngleOfPolygonGroup()\n  Error: Search table is not attached.\n", recorded.Take());
    EXPECT_EQ(KXERR, res);
    EXPECT_EQ(9.0, mn);
    EXPECT_EQ(VtHd(3), mnVt);

    // An empty list also returns KXERR, but clears the outputs to zero angles and null handles,
    // even with no table attached. Callers cannot tell from the result code alone whether the
    // outputs were written.
    res = shell.GetCircumferentialAngleOfPolygonGroup(mn, mnVt, mx, mxVt, KxVec3(), KxVec3(0, 0, 1), 0, cube.plg.data());
    EXPECT_EQ(KXERR, res);
    EXPECT_EQ(0.0, mn);
    EXPECT_EQ(0.0, mx);
    EXPECT_TRUE(mnVt.IsNull());
    EXPECT_TRUE(mxVt.IsNull());
}

// Side faces of a pyramid (apex on the axis) or of a prism around the axis through o, in
// order around it; every ring vertex at distance 1 from the axis.
std::vector<PlHd> MakeRingFaces(KxShell &shell, const KxVec3 &o, int nSide, bool prism)
{
    std::vector<VtHd> bottom, top;
    for (int i = 0; i < nSide; ++i) {
        const double a = 2 * piRadians * i / nSide;
        bottom.push_back(shell.AddVertexH(o + KxVec3(cos(a), sin(a), 0)));
        // A pyramid gets null handles here, which keeps the indices in step with the bottom ring;
        // they end up only in the quad that is not used for a pyramid.
        top.push_back(prism ? shell.AddVertexH(o + KxVec3(cos(a), sin(a), 2)) : VtHd());
    }
    const VtHd apex = (prism ? VtHd() : shell.AddVertexH(o + KxVec3(0, 0, 2)));
    std::vector<PlHd> sides;
    for (int i = 0; i < nSide; ++i) {
        // Wraps to 0 at the last side, so that the final face shares an edge with the first and
        // the ring is closed.
        const int j = (i + 1) % nSide;
        const VtHd quad[4] = {bottom[i], bottom[j], top[j], top[i]};
        const VtHd tri[3] = {bottom[i], bottom[j], apex};
        sides.push_back(prism ? shell.AddPolygonH(4, quad) : shell.AddPolygonH(3, tri));
    }
    return sides;
}

TEST(KxShellNormal, CircumferentialAngleAroundAxis)
{
    struct Case {
        const char *name;
        int nSide;
        bool prism;
        int nFace;  // consecutive side faces listed
        // Allowed range of mx - mn. Six vertices in a closed ring are joined by five steps once it
        // is cut open, so a pyramid of 6 spans 5 * 60 = 300 degrees; three prism faces span 3 * 60
        // = 180.
        double minSpread, maxSpread;
    } cases[] = {
        // One ring is cut open at one edge, whichever way the walk runs round it.
        {"pyramid of 6", 6, false, 6, 2 * piRadians - 2 * piRadians / 6, 2 * piRadians - 2 * piRadians / 6},
        {"pyramid of 5", 5, false, 5, 2 * piRadians - 2 * piRadians / 5, 2 * piRadians - 2 * piRadians / 5},
        {"pyramid of 8", 8, false, 8, 2 * piRadians - 2 * piRadians / 8, 2 * piRadians - 2 * piRadians / 8},
        {"one face of 8", 8, false, 1, piRadians / 4, piRadians / 4},
        {"half a prism", 6, true, 3, piRadians, piRadians},
        // The two rings of a prism may be cut open at different edges.
        {"whole prism", 6, true, 6, 2 * piRadians - 2 * piRadians / 6, 2 * piRadians},
    };
    for (const Case &c : cases) {
        KxShell shell;
        KxShellSearchTable table;
        shell.AttachSearchTable(&table);
        // Away from the origin, so that angles measured around the z axis through the origin
        // instead of the axis through o would give a different spread.
        const KxVec3 o(3, -2, 1);
        const std::vector<PlHd> sides = MakeRingFaces(shell, o, c.nSide, c.prism);
        double mn, mx;
        VtHd mnVt, mxVt;
        ASSERT_EQ(KXOK, shell.GetCircumferentialAngleOfPolygonGroup(mn, mnVt, mx, mxVt, o, KxVec3(0, 0, 1), c.nFace, sides.data())) << c.name;
        // Zero must lie within the range, but which vertex has it is left open here; only the
        // width is compared.
        EXPECT_LE(mn, 0.0) << c.name;
        EXPECT_GE(mx, 0.0) << c.name;
        EXPECT_GE(mx - mn, c.minSpread - 1e-9) << c.name;
        EXPECT_LE(mx - mn, c.maxSpread + 1e-9) << c.name;
        for (const VtHd &vtHd : {mnVt, mxVt}) {
            KxVec3 p;
            ASSERT_EQ(KXOK, shell.GetVertexPosition(p, vtHd)) << c.name;
            // The apex lies on the axis, at distance 0, and has no angle around it, so the
            // extremes must be reported at ring vertices, at distance 1.
            EXPECT_NEAR(1.0, KxVec3(p.x - o.x, p.y - o.y, 0).GetLength(), 1e-9) << c.name;
        }
        shell.DetachSearchTable();
    }
}

TEST(KxShellNormal, CircumferentialAngleFollowsRightHandRule)
{
    struct Case {
        KxVec3 axis;
        // The only face listed has ring vertices at 0 and 45 degrees as seen from +z. Zero is
        // expected at its first vertex, so the second is at +pi/4 around +z and at -pi/4 once the
        // axis is reversed.
        double mn, mx;
    } cases[] = {{{0, 0, 1}, 0.0, piRadians / 4}, {{0, 0, -1}, -piRadians / 4, 0.0}};
    for (const Case &c : cases) {
        KxShell shell;
        KxShellSearchTable table;
        shell.AttachSearchTable(&table);
        const std::vector<PlHd> sides = MakeRingFaces(shell, KxVec3(), 8, false);
        double mn, mx;
        VtHd mnVt, mxVt;
        ASSERT_EQ(KXOK, shell.GetCircumferentialAngleOfPolygonGroup(mn, mnVt, mx, mxVt, KxVec3(), c.axis, 1, sides.data()));
        EXPECT_NEAR(c.mn, mn, 1e-9) << c.axis.z;
        EXPECT_NEAR(c.mx, mx, 1e-9) << c.axis.z;
        shell.DetachSearchTable();
    }
}

}  // namespace
