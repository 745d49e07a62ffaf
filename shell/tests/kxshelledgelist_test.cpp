/*
 * Tests an edge list that turns the sides of a shell's polygons into numbered edges, each with the
 * polygons that share it. Build() walks the polygons and creates an edge at its first use;
 * GetEdge() then reaches it by id and LookUpEdge() by its two vertices. The lists are checked on a
 * cube from the fixture and on small hand-made loops. A lookup needs the shell set by Build(),
 * because edges are told apart through the search keys that this shell gives its vertices.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "base/tests/kxrecordingoutput.h"
#include "kxshellfixture.h"
#include "shell/kxshelledgelist.h"

namespace {

typedef KxShell::VertexHandle VtHd;
typedef KxShell::PolygonHandle PlHd;

// Puts the smaller handle value first, so (2, 0) and (0, 2) both give the pair (0, 2) and an edge
// counts once whichever way it runs.
std::pair<long, long> Ends(VtHd a, VtHd b)
{
    return a.value < b.value ? std::make_pair(a.value, b.value) : std::make_pair(b.value, a.value);
}

TEST(KxShellEdgeList, ClosedCubeHasTwelveEdgesOfTwoPolygons)
{
    KxShell shell;
    const KxTestCube cube = KxMakeTestCube(shell);
    KxShellEdgeList list;
    ASSERT_EQ(KXOK, list.Build(shell));
    // Six faces of four sides make 24 sides, and two faces meet at each edge, so 24 / 2 = 12 edges
    // remain.
    ASSERT_EQ(12, list.GetNumEdge());

    std::set<std::pair<long, long>> distinct;
    for (int id = 0; id < 12; ++id) {
        const KxShellEdge *edge = list.GetEdge(id);
        ASSERT_NE(nullptr, edge) << id;
        EXPECT_EQ(id, edge->edId);
        EXPECT_EQ(2, edge->edPlHd.GetN()) << id;
        distinct.insert(Ends(edge->edVtHd[0], edge->edVtHd[1]));
    }
    // An edge stored twice in opposite directions would fall together in the set and leave fewer
    // than 12.
    EXPECT_EQ(12u, distinct.size());

    // The first face's loop (0, 2, 3, 1) creates ids 0 to 3 in loop order and direction.
    const int firstLoop[5] = {0, 2, 3, 1, 0};
    // The loop array repeats its first entry at the end, so i = 3 gives the closing side (1, 0)
    // without a modulo.
    for (int i = 0; i < 4; ++i) {
        VtHd a, b;
        ASSERT_EQ(KXOK, list.GetEdge(a, b, i));
        EXPECT_EQ(cube.vtx[firstLoop[i]], a) << i;
        EXPECT_EQ(cube.vtx[firstLoop[i + 1]], b) << i;
        EXPECT_EQ(cube.plg[0], list.GetEdge(i)->edPlHd[0]) << i;
    }

    // Every polygon side is found again, and the edge lists that polygon.
    for (PlHd plHd : cube.plg) {
        int n = 0;
        const VtHd *v = nullptr;
        ASSERT_EQ(KXOK, shell.GetVertexListOfPolygon(n, v, plHd));
        for (int i = 0; i < n; ++i) {
            const KxShellEdge *edge = nullptr;
            // The edge keeps the direction of the face that created it, so a neighbour that runs
            // the other way finds it only with the reverse match allowed.
            ASSERT_EQ(KXOK, list.LookUpEdge(edge, v[i], v[(i + 1) % n], KXTRUE));
            EXPECT_TRUE(edge->edPlHd[0] == plHd || edge->edPlHd[1] == plHd);
        }
    }
}

TEST(KxShellEdgeList, BuildingTwiceListsEveryPolygonTwice)
{
    KxShell shell;
    KxMakeTestCube(shell);
    KxShellEdgeList list;
    list.Build(shell);
    // A second Build() without CleanUp() finds the 12 edges again and appends each polygon once
    // more, so 2 + 2 = 4 per edge. After CleanUp() a new Build() starts from nothing and gives two
    // again.
    list.Build(shell);
    ASSERT_EQ(12, list.GetNumEdge());
    for (int id = 0; id < 12; ++id) {
        EXPECT_EQ(4, list.GetEdge(id)->edPlHd.GetN()) << id;
    }
    EXPECT_EQ(KXOK, list.CleanUp());
    EXPECT_EQ(0, list.GetNumEdge());
    EXPECT_EQ(nullptr, list.GetEdge(0));
    list.Build(shell);
    EXPECT_EQ(12, list.GetNumEdge());
    EXPECT_EQ(2, list.GetEdge(11)->edPlHd.GetN());
}

TEST(KxShellEdgeList, LookUpHonoursDirectionOnlyWhenAsked)
{
    KxShell shell;
    const KxTestCube cube = KxMakeTestCube(shell);
    KxShellEdgeList list;
    list.Build(shell);
    const VtHd v0 = cube.vtx[0], v2 = cube.vtx[2], v7 = cube.vtx[7];  // edge 0 is stored as (v0, v2)
    const struct {
        VtHd a, b;
        KXBOOL takeReverse;
        KXRESULT res;
        int id;
    } cases[] = {
        {v0, v2, KXFALSE, KXOK, 0},      {v2, v0, KXFALSE, KXERR, -1}, {v2, v0, KXTRUE, KXOK, 0},
        {v0, v2, KXTRUE, KXOK, 0},       {v0, v7, KXTRUE, KXERR, -1},  // a diagonal, not an edge
        {VtHd(), v0, KXTRUE, KXERR, -1},
    };
    for (const auto &c : cases) {
        // 99 and edge 5 are start values that no case expects, so a failed lookup must really
        // write -1 and null to pass.
        int id = 99;
        const KxShellEdge *edge = list.GetEdge(5);  // overwritten by every lookup
        EXPECT_EQ(c.res, list.LookUpEdge(id, c.a, c.b, c.takeReverse)) << c.a.value << "," << c.b.value;
        EXPECT_EQ(c.id, id) << c.a.value << "," << c.b.value;
        EXPECT_EQ(c.res, list.LookUpEdge(edge, c.a, c.b, c.takeReverse));
        EXPECT_EQ(c.id < 0, edge == nullptr);
    }
}

TEST(KxShellEdgeList, IdsOutOfRangeGiveNullOrMessage)
{
    KxShell shell;
    KxMakeTestCube(shell);
    KxShellEdgeList list;
    list.Build(shell);
    for (int id : {-1, 12, 1000}) {
        EXPECT_EQ(nullptr, list.GetEdge(id)) << id;
        VtHd a(3), b(4);
        KXRESULT res = KXOK;
        KxRecordingOutput recorded;
        res = list.GetEdge(a, b, id);
        EXPECT_EQ("KxShellEdgeList::GetEdge()\n  Edge not found\n", recorded.Take()) << id;
        EXPECT_EQ(KXERR, res) << id;
        EXPECT_EQ(3, a.value);  // left untouched
        EXPECT_EQ(4, b.value);
    }
}

// Keys 1 + 2 and 1 + 16386 agree modulo the bucket count: both edges share a bucket.
TEST(KxShellEdgeList, EdgesSharingABucketAreToldApartByKeys)
{
    KxShell shell;
    const VtHd a = shell.AddVertexH(KxVec3(0, 0, 0));
    const VtHd b = shell.AddVertexH(KxVec3(1, 0, 0));
    // Draws and discards keys until 16385 is used up, so the next vertex gets 16386. The key sums
    // are then 1 + 2 = 3 and 1 + 16386 = 16387, which lie 16384 apart.
    while (shell.GetUniqueSearchKey() < 16385) {
    }
    const VtHd c = shell.AddVertexH(KxVec3(0, 1, 0));
    // With other keys the two edges might not share a bucket and the test would prove nothing, so
    // it stops here.
    ASSERT_EQ(1u, shell.GetSearchKey(a));
    ASSERT_EQ(2u, shell.GetSearchKey(b));
    ASSERT_EQ(16386u, shell.GetSearchKey(c));
    const VtHd tri[3] = {a, b, c};
    shell.AddPolygonH(3, tri);

    KxShellEdgeList list;
    list.Build(shell);
    ASSERT_EQ(3, list.GetNumEdge());
    const struct {
        VtHd a, b;
        int id;
    } cases[] = {{a, b, 0}, {b, c, 1}, {c, a, 2}, {b, a, 0}, {a, c, 2}};
    for (const auto &k : cases) {
        int id = -2;
        EXPECT_EQ(KXOK, list.LookUpEdge(id, k.a, k.b, KXTRUE));
        EXPECT_EQ(k.id, id) << k.a.value << "," << k.b.value;
    }
}

TEST(KxShellEdgeList, RepeatedVertexAndFrozenPolygon)
{
    KxShell shell;
    const VtHd a = shell.AddVertexH(KxVec3(0, 0, 0));
    const VtHd b = shell.AddVertexH(KxVec3(1, 0, 0));
    const VtHd c = shell.AddVertexH(KxVec3(0, 1, 0));
    const VtHd loop[4] = {a, a, b, c};
    shell.AddPolygonH(4, loop);
    // The triangle shares side (a, b) with the loop; were it counted although frozen, edge 1 would
    // list two polygons instead of the one checked below.
    const VtHd hidden[3] = {a, b, shell.AddVertexH(KxVec3(5, 5, 5))};
    shell.FreezePolygon(shell.AddPolygonH(3, hidden));

    KxShellEdgeList list;
    list.Build(shell);
    ASSERT_EQ(4, list.GetNumEdge());  // (a, a), (a, b), (b, c), (c, a); the frozen triangle adds none
    VtHd e0, e1;
    list.GetEdge(e0, e1, 0);
    EXPECT_EQ(a, e0);
    EXPECT_EQ(a, e1);
    int id = -2;
    EXPECT_EQ(KXOK, list.LookUpEdge(id, a, a, KXFALSE));
    EXPECT_EQ(0, id);
    EXPECT_EQ(1, list.GetEdge(1)->edPlHd.GetN());
}

TEST(KxShellEdgeList, CopyOutlivesItsSource)
{
    KxShell shell;
    const KxTestCube cube = KxMakeTestCube(shell);
    std::unique_ptr<KxShellEdgeList> source(new KxShellEdgeList);
    source->Build(shell);
    const KxShellEdgeList copy(*source);
    // With the source gone, a copy that still pointed at the source's edges would read freed
    // memory in the lookups below.
    source.reset();

    ASSERT_EQ(12, copy.GetNumEdge());
    for (PlHd plHd : cube.plg) {
        int n = 0;
        const VtHd *v = nullptr;
        shell.GetVertexListOfPolygon(n, v, plHd);
        for (int i = 0; i < n; ++i) {
            const KxShellEdge *edge = nullptr;
            ASSERT_EQ(KXOK, copy.LookUpEdge(edge, v[i], v[(i + 1) % n], KXTRUE));
            // Lookup and id must lead to the same object within the copy, not to two equal ones.
            EXPECT_EQ(edge, copy.GetEdge(edge->edId));
            EXPECT_EQ(2, edge->edPlHd.GetN());
        }
    }
}

TEST(KxShellEdgeList, UnbuiltListFindsNothingAndAddedEdgesNeedBuild)
{
    KxShell shell;
    const VtHd a = shell.AddVertexH(KxVec3(0, 0, 0));
    const VtHd b = shell.AddVertexH(KxVec3(1, 0, 0));
    KxShellEdgeList list;
    const KxShellEdge *edge = list.GetEdge(0);
    EXPECT_EQ(KXERR, list.LookUpEdge(edge, a, b, KXTRUE));
    EXPECT_EQ(nullptr, edge);

    // AddEdge appends even a duplicate; after a Build the list has a shell to look up with.
    EXPECT_EQ(KXOK, list.AddEdge(a, b, PlHd(), shell));
    // (b, a) gets its own id 1 beside (a, b) with id 0, which is why the direction-bound lookup
    // below gives 1.
    EXPECT_EQ(KXOK, list.AddEdge(b, a, PlHd(), shell));
    EXPECT_EQ(2, list.GetNumEdge());
    EXPECT_EQ(1, list.GetEdge(1)->edId);
    list.Build(shell);  // no polygons: adds nothing, sets the shell
    int id = -2;
    EXPECT_EQ(KXOK, list.LookUpEdge(id, b, a, KXFALSE));
    EXPECT_EQ(1, id);
}

}  // namespace
