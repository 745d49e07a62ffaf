#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/kxtolerance.h"
#include "base/tests/kxrecordingoutput.h"
#include "kxshellfixture.h"
#include "shell/kxshell.h"
#include "shell/kxshellsearch.h"

namespace {

typedef KxShell::VertexHandle VtHd;
typedef KxShell::PolygonHandle PlHd;

enum Method { KDTREE, LATTICE };

int Merge(KxShell &shell, Method m, double tol, std::string *printed = nullptr)
{
    int nDeleted = -1;
    KxRecordingOutput recorded;
    if (m == KDTREE) {
        EXPECT_EQ(KXOK, shell.DeleteVertexAtTheSamePositionByKdTree(nDeleted, tol));
    } else {
        EXPECT_EQ(KXOK, shell.DeleteVertexAtTheSamePosition(nDeleted, 4, 4, 4));
    }
    const std::string out = recorded.Take();
    if (printed != nullptr) {
        *printed = out;
    }
    return nDeleted;
}

std::vector<VtHd> MergedLoop(const KxShell &shell, PlHd plHd)
{
    int n;
    const VtHd *vtHd;
    shell.GetVertexListOfPolygon(n, vtHd, plHd);
    return std::vector<VtHd>(vtHd, vtHd + n);
}

// Two triangles side by side, each on vertices of its own; the shared edge's ends are
// duplicated at an offset from the first triangle's.
struct Pair {
    std::vector<VtHd> v0, v1;
    PlHd p0, p1;
};
Pair MakePair(KxShell &shell, const KxVec3 &offset)
{
    Pair pr;
    pr.p0 = KxAddTestLoop(shell, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, &pr.v0);
    pr.p1 = KxAddTestLoop(shell, {KxVec3(1, 0, 0) + offset, {1, 1, 0}, KxVec3(0, 1, 0) + offset}, &pr.v1);
    return pr;
}

TEST(KxShellMerge, ExactNearAndFarDuplicates)
{
    const double tiny = KxTolerance * 0.1, far = 0.01;
    struct Case {
        const char *name;
        Method method;
        double tol;
        KxVec3 offset;
        int nDeleted;
    } cases[] = {
        {"kd-tree exact", KDTREE, 1e-6, {0, 0, 0}, 2}, {"kd-tree near", KDTREE, 1e-6, {tiny * 0.01, -tiny * 0.01, 0}, 2},
        {"kd-tree far", KDTREE, 1e-6, {far, 0, 0}, 0}, {"kd-tree far within a wide tolerance", KDTREE, 0.1, {far, 0, 0}, 2},
        {"lattice exact", LATTICE, 0, {0, 0, 0}, 2},   {"lattice near", LATTICE, 0, {tiny, tiny, 0}, 2},
        {"lattice far", LATTICE, 0, {far, 0, 0}, 0},
    };
    for (const Case &c : cases) {
        KxShell shell;
        KxShellSearchTable search;
        shell.AttachSearchTable(&search);
        const Pair pr = MakePair(shell, c.offset);
        EXPECT_EQ(c.nDeleted, Merge(shell, c.method, c.tol)) << c.name;
        EXPECT_EQ(6 - c.nDeleted, shell.GetNumVertex()) << c.name;
        if (c.nDeleted == 2) {
            // The survivors are the first triangle's (smaller handles); the second triangle uses them.
            EXPECT_EQ((std::vector<VtHd>{pr.v0[1], pr.v1[1], pr.v0[2]}), MergedLoop(shell, pr.p1)) << c.name;
            EXPECT_EQ(2, shell.GetVertexReferenceCount(pr.v0[1])) << c.name;
            EXPECT_EQ(pr.v0[1], shell.FindVertexMapping(pr.v0[1])) << c.name;
            // The search table follows: the shared edge now has both triangles.
            int nPl = 0;
            const PlHd *plHd;
            search.FindPolygonListByEdge(nPl, plHd, shell, pr.v0[1], pr.v0[2]);
            EXPECT_EQ(2, nPl) << c.name;
        } else {
            EXPECT_EQ((std::vector<VtHd>{pr.v1[0], pr.v1[1], pr.v1[2]}), MergedLoop(shell, pr.p1)) << c.name;
        }
        shell.DetachSearchTable();
    }
}

TEST(KxShellMerge, KdTreeBoxEdgesAndChains)
{
    {
        // Exactly tol apart on x: found from the larger coordinate only; merged either way.
        KxShell shell;
        shell.AddVertexH(KxVec3(0, 0, 0));
        shell.AddVertexH(KxVec3(0.5, 0, 0));
        EXPECT_EQ(1, Merge(shell, KDTREE, 0.5));
    }
    {
        // A - B and B - C within tol, A - C not: A's query maps B onto A, then C's query
        // maps B and C onto B. A stays alone and C merges into B.
        KxShell shell;
        const VtHd a = shell.AddVertexH(KxVec3(0, 0, 0));
        const VtHd b = shell.AddVertexH(KxVec3(0.6, 0, 0));
        shell.AddVertexH(KxVec3(1.2, 0, 0));
        EXPECT_EQ(1, Merge(shell, KDTREE, 0.7));
        EXPECT_EQ(2, shell.GetNumVertex());
        EXPECT_EQ(a, shell.FindVertexMapping(a));
        EXPECT_EQ(b, shell.FindVertexMapping(b));
    }
    {
        // tol 0: every query box is empty and says so; nothing merges.
        KxShell shell;
        shell.AddVertexH(KxVec3(0, 0, 0));
        shell.AddVertexH(KxVec3(0, 0, 0));
        std::string out;
        EXPECT_EQ(0, Merge(shell, KDTREE, 0.0, &out));
        EXPECT_EQ(2, KxCountOccurrences(out, "  KdTree seems to be broken.\n"));
    }
    {
        // No vertex: nothing about the tree is printed.
        KxShell shell;
        std::string out;
        EXPECT_EQ(0, Merge(shell, KDTREE, 1.0, &out));
        EXPECT_EQ(std::string::npos, out.find("KDTree"));
    }
}

TEST(KxShellMerge, LatticeChainsAndCells)
{
    const double t = KxTolerance;
    {
        // A - B and B - C closer than the tolerance, A - C not: all three fall onto A.
        KxShell shell;
        const VtHd a = shell.AddVertexH(KxVec3(0.3, 0.3, 0.3));
        shell.AddVertexH(KxVec3(0.3 + 0.6 * t, 0.3, 0.3));
        shell.AddVertexH(KxVec3(0.3 + 1.2 * t, 0.3, 0.3));
        shell.AddVertexH(KxVec3(1, 1, 1));  // spreads the lattice
        EXPECT_EQ(2, Merge(shell, LATTICE, 0));
        EXPECT_EQ(2, shell.GetNumVertex());
        EXPECT_EQ(a, shell.FindNextVertex(VtHd()));
    }
    {
        // Closer than the tolerance across the cell wall at x = 0.5 of a 4 x 4 x 4 lattice over
        // the box from -0.02 to 1.02: each sits in its own cell, so they stay apart.
        KxShell shell;
        shell.AddVertexH(KxVec3(0, 0, 0));
        shell.AddVertexH(KxVec3(1, 1, 1));
        shell.AddVertexH(KxVec3(0.5 - 0.3 * t, 0.3, 0.3));
        shell.AddVertexH(KxVec3(0.5 + 0.3 * t, 0.3, 0.3));
        EXPECT_EQ(0, Merge(shell, LATTICE, 0));
        EXPECT_EQ(1, Merge(shell, KDTREE, t));  // the kd-tree sees no cells
    }
}

TEST(KxShellMerge, APolygonKeepsItsLengthWhenTwoOfItsVerticesMerge)
{
    KxShell shell;
    std::vector<VtHd> v;
    const PlHd plHd = KxAddTestLoop(shell, {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}}, &v);
    EXPECT_EQ(1, Merge(shell, KDTREE, 1e-6));
    EXPECT_EQ((std::vector<VtHd>{v[0], v[1], v[1], v[3]}), MergedLoop(shell, plHd));
}

TEST(KxShellMerge, MappingTable)
{
    KxShell shell;
    const VtHd a = shell.AddVertexH(KxVec3(0, 0, 0));
    const VtHd b = shell.AddVertexH(KxVec3(1, 0, 0));
    EXPECT_TRUE(shell.FindVertexMapping(a).IsNull());
    EXPECT_EQ(KXOK, shell.AddVertexMapping(a, VtHd()));  // nothing to remove
    EXPECT_TRUE(shell.FindVertexMapping(a).IsNull());
    EXPECT_EQ(KXOK, shell.AddVertexMapping(a, b));
    EXPECT_EQ(KXOK, shell.AddVertexMapping(a, a));  // replaces
    EXPECT_EQ(a, shell.FindVertexMapping(a));
    KxShellVertex *vtx = shell.GetVertex(b);
    EXPECT_EQ(KXOK, vtx->SetMapper(shell, a));
    EXPECT_EQ(a, vtx->Mapper(shell));
    EXPECT_EQ(KXOK, vtx->SetMapper(shell, VtHd()));
    EXPECT_TRUE(vtx->Mapper(shell).IsNull());
    shell.AddVertexMapping(b, a);
    shell.ResetVertexMapping();
    EXPECT_TRUE(shell.FindVertexMapping(b).IsNull());
    shell.AddVertexMapping(b, a);
    shell.CleanUp();
    const VtHd c = shell.AddVertexH(KxVec3(0, 0, 0));
    EXPECT_TRUE(shell.FindVertexMapping(c).IsNull());
}

}  // namespace
