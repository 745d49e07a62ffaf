/*
 * Tests operations that change or check polygon loops: splitting into triangles, removing spikes,
 * blending two loops, putting a chain of vertices in place of an edge, validating a loop and
 * copying one shell into another. Several tests are tables of a loop and its expected outcome. The
 * spike and blend functions work on bare handle arrays and need no shell, while the others act on
 * a shell's own vertices and polygons. Edge replacement also needs a search table attached to the
 * shell.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "kxshellfixture.h"
#include "shell/kxshell.h"
#include "shell/kxshellsearch.h"

namespace {

typedef KxShell::VertexHandle VtHd;
typedef KxShell::PolygonHandle PlHd;

std::vector<VtHd> Loop(const KxShell &shell, PlHd plHd)
{
    int n = 0;
    const VtHd *vtHd = nullptr;
    shell.GetVertexListOfPolygon(n, vtHd, plHd);
    return std::vector<VtHd>(vtHd, vtHd + n);
}

// Makes handles from plain numbers, for functions that compare handles and look up no shell.
std::vector<VtHd> H(std::initializer_list<int> v)
{
    std::vector<VtHd> h;
    for (int i : v) {
        h.push_back(VtHd(i));
    }
    return h;
}

TEST(KxShellEdit, TriangulateTheLHexagonKeepsItsLooks)
{
    KxShell shell;
    std::vector<VtHd> v;
    const PlHd hex = KxAddTestLoop(shell, {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}}, &v);
    KxColor col;
    col.SetIntRGB(10, 20, 30);
    shell.SetColorOfPolygon(hex, col);
    shell.SetNormalOfPolygon(hex, KxVec3(0, 0, 1));
    shell.GetPolygon(hex)->freeAttribute0 = 5;
    shell.GetPolygon(hex)->freeAttribute4 = 9;
    // Measured before the split, because KXTRUE deletes the hexagon. The L is a 2 x 1 block under
    // a 1 x 1 block, so the area is 3, and its six corners give 6 - 2 = 4 triangles.
    const double area = shell.GetPolygonArea(hex);
    KxArray<PlHd> tri;
    ASSERT_EQ(KXOK, shell.Triangulate(tri, hex, KXTRUE));
    ASSERT_EQ(4, tri.GetN());
    EXPECT_EQ(4, shell.GetNumPolygon());
    EXPECT_EQ(6, shell.GetNumVertex());
    double sum = 0.0;
    for (const PlHd &t : tri) {
        EXPECT_EQ(3, shell.GetNumVertexOfPolygon(t));
        EXPECT_EQ(col.Get15BitColor(), shell.GetColor(t).Get15BitColor());
        KxExpectVec(KxVec3(0, 0, 1), shell.GetNormal(t), "copied normal");
        KxVec3 nom;
        shell.ComputeNormalOfPolygonFromGeometry(nom, t);
        EXPECT_NEAR(1.0, nom.z, 1e-9);  // same winding as the hexagon
        EXPECT_EQ(5, shell.GetPolygon(t)->freeAttribute0);
        EXPECT_EQ(9, shell.GetPolygon(t)->freeAttribute4);
        // Pieces that overlapped or were missing would move the sum away from 3.
        sum += shell.GetPolygonArea(t);
    }
    EXPECT_NEAR(area, sum, 1e-12);
}

TEST(KxShellEdit, TriangulateRepeatedVertices)
{
    // Equal neighbours count as one corner: 0, 1, 1, 2 keeps three corners and gives one triangle,
    // while 0, 0, 0, 1 keeps two and gives none, yet still returns KXOK. nPlgAfter counts the new
    // triangles plus the source if it stays, so the kept quadrilateral gives 2 + 1 = 3. A refused
    // triangle stays although deletion was asked for.
    struct Case {
        const char *name;
        std::vector<int> loop;  // indices into four corners of a square
        KXBOOL deleteSource;
        KXRESULT res;
        int nTri, nPlgAfter;
    } cases[] = {
        {"a triangle is refused", {0, 1, 2}, KXTRUE, KXERR, 0, 1},
        {"a, b, b, c becomes one triangle", {0, 1, 1, 2}, KXTRUE, KXOK, 1, 1},
        {"a, a, a, b leaves nothing and deletes", {0, 0, 0, 1}, KXTRUE, KXOK, 0, 0},
        {"a, a, a, b leaves nothing and keeps", {0, 0, 0, 1}, KXFALSE, KXOK, 0, 1},
        {"a quadrilateral kept beside its triangles", {0, 1, 2, 3}, KXFALSE, KXOK, 2, 3},
    };
    for (const Case &c : cases) {
        KxShell shell;
        VtHd corner[4] = {shell.AddVertexH(KxVec3(0, 0, 0)), shell.AddVertexH(KxVec3(1, 0, 0)), shell.AddVertexH(KxVec3(1, 1, 0)),
                          shell.AddVertexH(KxVec3(0, 1, 0))};
        std::vector<VtHd> loop;
        for (int i : c.loop) {
            loop.push_back(corner[i]);
        }
        const PlHd plHd = shell.AddPolygonH((int)loop.size(), loop.data());
        KxArray<PlHd> tri;
        EXPECT_EQ(c.res, shell.Triangulate(tri, plHd, c.deleteSource)) << c.name;
        EXPECT_EQ(c.nTri, tri.GetN()) << c.name;
        EXPECT_EQ(c.nPlgAfter, shell.GetNumPolygon()) << c.name;
    }
}

TEST(KxShellEdit, EliminateHangnail)
{
    // In 1, 2, 1, 3 the walk goes from 1 to 2 and straight back, so 2 and the repeated 1 drop out.
    // In 1, 2, 3, 2 the spike is 3, and the loop shrinks to two entries, the size at which nothing
    // more is removed.
    struct Case {
        const char *name;
        std::vector<VtHd> in;
        KXBOOL res;
        std::vector<VtHd> out;
    } cases[] = {
        {"p q p r", H({1, 2, 1, 3}), KXTRUE, H({1, 3})},
        {"no spike", H({1, 2, 3, 4}), KXFALSE, H({1, 2, 3, 4})},
        {"spike across the end", H({1, 2, 3, 2}), KXTRUE, H({1, 2})},
        {"two entries are left alone", H({1, 2}), KXFALSE, H({1, 2})},
    };
    // Each case is copied because the call edits the array in place; n goes in as the length and
    // comes back as the shortened one.
    for (Case c : cases) {
        int n = (int)c.in.size();
        EXPECT_EQ(c.res, KxShell::EliminateHangnail(n, c.in.data())) << c.name;
        c.in.resize(n);
        EXPECT_EQ(c.out, c.in) << c.name;
    }
}

TEST(KxShellEdit, BlendPolygonVtId)
{
    // For 1 2 3 4 and 2 1 5 6 the shared edge is 1-2: the result runs through the first loop from
    // 2 round to 1 and goes on with 5, 6. A second loop running the same way is taken backwards,
    // hence 6, 5. With 1-2 and 2-3 both shared, 2 would be a spike between two 3s and drops out. A
    // capacity of 7 is refused even though the result would have 6 entries, so the buffer needs
    // more room than the result.
    struct Case {
        const char *name;
        std::vector<VtHd> a, b;
        int capacity;
        KXBOOL res;
        std::vector<VtHd> out;
    } cases[] = {
        {"opposite directions", H({1, 2, 3, 4}), H({2, 1, 5, 6}), 16, KXTRUE, H({2, 3, 4, 1, 5, 6})},
        {"same direction", H({1, 2, 3, 4}), H({1, 2, 5, 6}), 16, KXTRUE, H({2, 3, 4, 1, 6, 5})},
        {"no shared edge", H({1, 2, 3, 4}), H({5, 6, 7}), 16, KXFALSE, {}},
        {"capacity too small", H({1, 2, 3, 4}), H({2, 1, 5, 6}), 7, KXFALSE, {}},
        {"two shared edges leave no spike", H({1, 2, 3, 4}), H({3, 2, 1, 5}), 16, KXTRUE, H({4, 1, 5, 3})},
    };
    for (const Case &c : cases) {
        std::vector<VtHd> out(c.capacity);
        int n = -1;
        EXPECT_EQ(c.res, KxShell::BlendPolygonVtId(n, out.data(), c.capacity, (int)c.a.size(), c.a.data(), (int)c.b.size(), c.b.data())) << c.name;
        if (c.res == KXTRUE) {
            out.resize(n);
            EXPECT_EQ(c.out, out) << c.name;
        } else {
            EXPECT_EQ(-1, n) << c.name;
        }
    }
}

TEST(KxShellEdit, ReplaceShellEdge)
{
    KxShell shell;
    KxShellSearchTable search;
    shell.AttachSearchTable(&search);
    const VtHd a = shell.AddVertexH(KxVec3(0, 0, 0)), b = shell.AddVertexH(KxVec3(1, 0, 0));
    const VtHd x = shell.AddVertexH(KxVec3(0, 1, 0)), y = shell.AddVertexH(KxVec3(0, -1, 0));
    const VtHd m = shell.AddVertexH(KxVec3(0.5, 0, 0));
    const VtHd t1[3] = {a, b, x}, t2[3] = {b, a, y};
    const PlHd p1 = shell.AddPolygonH(3, t1), p2 = shell.AddPolygonH(3, t2);
    const VtHd chain[3] = {a, m, b};
    // The chain includes both end vertices. The first triangle runs from a to b and takes it as
    // given; the second runs from b to a and takes it backwards.
    EXPECT_EQ(KXOK, KxReplaceShellEdge(shell, a, b, 3, chain));
    EXPECT_EQ((std::vector<VtHd>{a, m, b, x}), Loop(shell, p1));
    EXPECT_EQ((std::vector<VtHd>{b, m, a, y}), Loop(shell, p2));
    EXPECT_EQ(KXERR, KxReplaceShellEdge(shell, a, b, 3, chain));  // the edge is gone
    shell.DetachSearchTable();
    KxRecordingOutput recorded;
    // Side a-m exists by now, so the failure here comes from the missing table and not from a
    // missing edge.
    EXPECT_EQ(KXERR, KxReplaceShellEdge(shell, a, m, 3, chain));
    std::string out = recorded.Take();
    EXPECT_EQ("KxReplaceShellEdge()\n  This function requires search table.\n", out);
}

TEST(KxShellEdit, CheckPotentialPolygon)
{
    KxShell shell;
    const VtHd p0 = shell.AddVertexH(KxVec3(0, 0, 0)), p1 = shell.AddVertexH(KxVec3(1, 0, 0));
    const VtHd p2 = shell.AddVertexH(KxVec3(1, 1, 0)), p3 = shell.AddVertexH(KxVec3(0, 1, 0));
    // twin has the position of p1 but its own handle, so the side p1-twin has length zero without
    // repeating a vertex.
    const VtHd mid = shell.AddVertexH(KxVec3(0.5, 0, 0)), twin = shell.AddVertexH(KxVec3(1, 0, 0));
    struct Case {
        const char *name;
        std::vector<VtHd> loop;
        KXRESULT res;
    } cases[] = {
        {"square", {p0, p1, p2, p3}, KXOK},
        {"point in the middle of a side", {p0, mid, p1, p2, p3}, KXERR},
        {"zero-length edge", {p0, p1, twin, p2, p3}, KXERR},
        {"edge used twice", {p0, p1, p2, p1}, KXERR},
        {"fewer than three", {p0, p0}, KXOK},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.res, shell.CheckPotentialPolygon((long)c.loop.size(), c.loop.data(), 0.99)) << c.name;
    }
}

TEST(KxShellEdit, AddShellCopiesThroughTheMatrix)
{
    KxShell src, dst;
    KxMakeTestCube(src);
    KxMatrix4x4 mat;
    mat.Translate(KxVec3(5, 0, 0));
    src.SetMatrix(mat);
    KxAddTestLoop(dst, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    ASSERT_EQ(KXOK, KxAddShell(dst, src));
    // 3 + 8 vertices and 1 + 6 polygons. The cube's far corner (1, 1, 1) moves by 5 in x to (6, 1,
    // 1); copying stored positions without the matrix would leave it where it was.
    EXPECT_EQ(11, dst.GetNumVertex());
    EXPECT_EQ(7, dst.GetNumPolygon());
    KxVec3 mn, mx;
    dst.GetBoundingBox(mn, mx);
    KxExpectVec(KxVec3(6, 1, 1), mx, "moved copy");
    EXPECT_NEAR(1.0, dst.ComputeVolume(), 1e-9);  // the open triangle adds no volume
}

}  // namespace
