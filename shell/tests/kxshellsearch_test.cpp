/*
 * Checks a mesh search table against meshes whose connectivity is known by hand. Each test
 * attaches a table to a shell, edits the mesh through the shell's own calls and then asks the
 * table about edges, vertices and polygons, so registration and removal are exercised as well as
 * lookup. The cube tests attach the table to a finished mesh, while several later ones attach it
 * to an empty shell and let it follow the mesh as it is built. Lists are compared with their
 * order, because the order of registration is part of what is tested. Many cases close with
 * SelfDiagnostic, which compares the whole table with the mesh.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "kxshellfixture.h"
#include "shell/kxshellsearch.h"

namespace {

typedef KxShell::VertexHandle VtHd;
typedef KxShell::PolygonHandle PlHd;
typedef const KxShellEdgToPlgTablePolygonList *EdgePtr;

// Copies the handle values into a vector so that one EXPECT_EQ compares both the contents and the
// order of an edge's list. An edge the table does not know gives an empty vector, and a polygon
// that uses the edge twice appears twice.
std::vector<int> PolygonsOfEdge(const KxShellSearchTable &table, const KxShell &shell, VtHd a, VtHd b)
{
    std::vector<int> out;
    const auto *list = table.FindPolygonListByEdge(shell, a, b);
    if (list != nullptr) {
        for (const PlHd &p : *list) {
            out.push_back(p.value);
        }
    }
    return out;
}

// The cube is complete before the table is attached, so the attach itself has to register existing
// vertices and polygons. TearDown ends the attachment while shell and table both still exist;
// members are destroyed in reverse order, the table before the shell.
class CubeTable : public testing::Test {
protected:
    void SetUp() override
    {
        cube = KxMakeTestCube(shell);
        ASSERT_EQ(KXOK, shell.AttachSearchTable(&table));
    }
    void TearDown() override { shell.DetachSearchTable(); }
    KxShell shell;
    KxShellSearchTable table;
    KxTestCube cube;
};

// Six faces of four sides make 24 sides, and each edge is shared by two faces, which leaves 12
// edges.
TEST_F(CubeTable, ClosedBoxHasTwelveEdgesOfTwoPolygons)
{
    EXPECT_EQ(12, table.GetNumEdge(shell));
    std::set<std::pair<int, int>> pairs;
    int visited = 0;
    // A null handle starts the enumeration. FindNextEdge moves the handle on and stops returning
    // KXOK after the last edge, which ends the loop.
    EdgePtr edge = nullptr;
    while (table.FindNextEdge(shell, edge) == KXOK) {
        ++visited;
        VtHd a, b;
        ASSERT_EQ(KXOK, table.GetEdge(shell, a, b, edge));
        // Putting the smaller value first makes (a, b) and (b, a) the same pair. With 12 visits
        // and 12 distinct pairs, no edge was visited twice.
        pairs.insert({std::min(a.value, b.value), std::max(a.value, b.value)});
        EXPECT_EQ(2, table.GetNumPolygonUsingEdge(shell, edge));
    }
    EXPECT_EQ(12, visited);
    EXPECT_EQ(12u, pairs.size());
    for (int i = 0; i < 8; ++i) {
        const KxShellVtxToEdgList *nb = table.FindEdge(shell, cube.vtx[i]);
        ASSERT_NE(nullptr, nb);
        EXPECT_EQ(3, nb->GetN());
        for (const KxShellVtxToEdgTableElem &e : *nb) {
            EXPECT_EQ(2, e.nPlg);
        }
        // Three edges with two polygons each would add up to six, but a corner of the cube touches
        // only three faces, so each must count once here.
        EXPECT_EQ(3, table.GetNumPolygonUsingVertex(shell, cube.vtx[i]));
    }
    EXPECT_EQ(KXOK, table.SelfDiagnostic(shell));
}

TEST_F(CubeTable, EdgeChainStartsWithFirstPolygonFromItsClosingSide)
{
    const VtHd *loop = shell.GetVertexListOfPolygon(cube.plg[0]);
    EdgePtr edge = nullptr;
    // Rewinding gives the first edge itself, so the loop below reads the handle before it
    // advances. The first edge is the closing side of face 0, from loop[3] back to loop[0], and
    // the other sides follow in loop order.
    ASSERT_EQ(KXOK, table.RewindEdgeEnumHandle(shell, edge));
    const std::pair<VtHd, VtHd> want[4] = {{loop[3], loop[0]}, {loop[0], loop[1]}, {loop[1], loop[2]}, {loop[2], loop[3]}};
    for (int i = 0; i < 4; ++i) {
        const KxShell::Edge e = table.GetEdge(shell, edge);
        EXPECT_EQ(want[i].first, e.a) << i;
        EXPECT_EQ(want[i].second, e.b) << i;
        table.FindNextEdge(shell, edge);
    }
    // The two forms treat a null edge handle differently: the one that returns an Edge gives two
    // null vertices, while the one with output arguments returns KXERR and leaves them as they
    // were.
    const KxShell::Edge none = table.GetEdge(shell, nullptr);
    EXPECT_TRUE(none.a.IsNull() && none.b.IsNull());
    VtHd untouched(3);
    EXPECT_EQ(KXERR, table.GetEdge(shell, untouched, untouched, nullptr));
    EXPECT_EQ(VtHd(3), untouched);
}

TEST_F(CubeTable, LookupsByKeyAndReversedEdge)
{
    EXPECT_EQ(cube.vtx[5], table.FindVertex(shell, shell.GetSearchKey(cube.vtx[5])));
    EXPECT_EQ(cube.plg[2], table.FindPolygon(shell, shell.GetSearchKey(cube.plg[2])));
    EXPECT_TRUE(table.FindVertex(shell, 999).IsNull());
    const VtHd gone = shell.AddVertexH(KxVec3(3, 3, 3));
    // The key has to be taken before the deletion, since it is looked up afterwards to show that
    // the table dropped the vertex.
    const unsigned int goneKey = shell.GetSearchKey(gone);
    shell.DeleteVertex(gone);
    EXPECT_TRUE(table.FindVertex(shell, goneKey).IsNull());

    // The bottom face runs 0 -> 2, so the entry is stored as (0, 2) and found from (2, 0).
    EXPECT_EQ(PolygonsOfEdge(table, shell, cube.vtx[0], cube.vtx[2]), PolygonsOfEdge(table, shell, cube.vtx[2], cube.vtx[0]));
    EdgePtr edge = nullptr;
    while (table.FindNextEdge(shell, edge) == KXOK) {
        unsigned int k0, k1;
        table.GetEdge(shell, k0, k1, edge);
        // The two keys are accepted in either order to find the edge, and only then is its
        // direction checked: the first end must be vertex 0.
        if ((k0 == shell.GetSearchKey(cube.vtx[0]) && k1 == shell.GetSearchKey(cube.vtx[2])) ||
            (k1 == shell.GetSearchKey(cube.vtx[0]) && k0 == shell.GetSearchKey(cube.vtx[2]))) {
            EXPECT_EQ(cube.vtx[0], table.GetEdge(shell, edge).a);
        }
    }
    int n;
    const PlHd *pl;
    // Vertices 0 and 7 are not joined by an edge. The failed lookup must still write its outputs,
    // as n and pl hold nothing defined before the call.
    EXPECT_EQ(KXERR, table.FindPolygonListByEdge(n, pl, shell, cube.vtx[0], cube.vtx[7]));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, pl);
    EXPECT_EQ(KXOK, table.FindPolygonListByVertex(n, pl, shell, cube.vtx[0]));
    EXPECT_EQ(3, n);
}

TEST_F(CubeTable, NeighbourAcrossEachSide)
{
    // The bottom face 0,2,3,1 meets x = lo across 0-2, y = hi across 2-3, x = hi across 3-1, y = lo across 1-0.
    const struct {
        // Side i runs from vertex i of the loop to the next one, so side 1 of 0,2,3,1 is 2-3 and
        // side 3 closes the loop with 1-0. The values 4 and -1 lie outside the four sides and must
        // give a null handle.
        long edge;
        int neighbour;  // face index, -1 none
    } cases[] = {{0, 4}, {1, 3}, {2, 5}, {3, 2}, {4, -1}, {-1, -1}};
    for (const auto &c : cases) {
        const PlHd got = table.GetNeighborPolygon(shell, cube.plg[0], c.edge);
        if (c.neighbour < 0) {
            EXPECT_TRUE(got.IsNull()) << c.edge;
        } else {
            EXPECT_EQ(cube.plg[c.neighbour], got) << c.edge;
        }
    }
    EXPECT_EQ(KXTRUE, table.CheckPolygonNeighbor(cube.plg[0], cube.plg[4], shell));
    // Bottom and top have no edge in common, so they are not neighbours.
    EXPECT_EQ(KXFALSE, table.CheckPolygonNeighbor(cube.plg[0], cube.plg[1], shell));
    VtHd a, b;
    // The ends come back as 2 and then 3, the direction in which the bottom face runs that side.
    ASSERT_EQ(KXOK, table.GetSharedEdge(a, b, shell, cube.plg[0], cube.plg[3]));
    EXPECT_EQ(cube.vtx[2], a);
    EXPECT_EQ(cube.vtx[3], b);
    EXPECT_EQ(KXERR, table.GetSharedEdge(a, b, shell, cube.plg[0], cube.plg[1]));
    // Unlike GetEdge with a null handle, a failed GetSharedEdge overwrites a and b with null
    // handles.
    EXPECT_TRUE(a.IsNull() && b.IsNull());
}

TEST_F(CubeTable, PolygonsByVertexSet)
{
    const VtHd *loop = shell.GetVertexListOfPolygon(cube.plg[3]);
    // The search goes by the set of vertices, so neither the starting vertex nor the direction of
    // the loop may matter.
    const VtHd rotated[4] = {loop[2], loop[3], loop[0], loop[1]};
    const VtHd reversed[4] = {loop[3], loop[2], loop[1], loop[0]};
    for (const VtHd *given : {rotated, reversed}) {
        KxArray<PlHd, 16> found;
        ASSERT_EQ(KXOK, table.FindPolygonListByVertexList(found, shell, 4, given));
        ASSERT_EQ(1, found.GetN());
        EXPECT_EQ(cube.plg[3], found[0]);
    }
    // Three of a face's four vertices are no match; the count must agree too.
    EXPECT_EQ(KXFALSE, table.CheckPolygonExist(shell, 3, rotated));
    const VtHd lone = shell.AddVertexH(KxVec3(5, 5, 5));
    // Here the count is right, but one vertex belongs to no polygon, so no face can hold all four.
    const VtHd withLone[4] = {loop[0], loop[1], loop[2], lone};
    EXPECT_EQ(KXFALSE, table.CheckPolygonExist(shell, 4, withLone));

    const PlHd back = shell.AddPolygonH(4, reversed);  // the other side of the same face
    KxArray<PlHd, 16> found;
    ASSERT_EQ(KXOK, table.FindPolygonListByVertexList(found, shell, 4, loop));
    ASSERT_EQ(2, found.GetN());
    EXPECT_EQ(cube.plg[3], found[0]);
    EXPECT_EQ(back, found[1]);
    // The searches must leave freeAttribute4 at 0 on the cube's vertices, whether they found a
    // polygon or not.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(0, shell.GetVertex(cube.vtx[i])->freeAttribute4);
    }
}

TEST_F(CubeTable, ModifiedPolygonMovesToTheEndOfItsLists)
{
    const VtHd *loop = shell.GetVertexListOfPolygon(cube.plg[0]);
    // The handles are copied out because loop comes from the very polygon that is about to be
    // modified.
    const VtHd copy[4] = {loop[0], loop[1], loop[2], loop[3]};
    EXPECT_EQ((std::vector<int>{cube.plg[0].value, cube.plg[4].value}), PolygonsOfEdge(table, shell, copy[0], copy[1]));
    // The vertices stay the same, yet the polygon is taken out of its lists and registered again.
    // On the edge shared with face 4 the order turns from 0, 4 into 4, 0, and in the list of the
    // vertex it becomes the last entry.
    shell.ModifyPolygon(cube.plg[0], 4, copy);
    EXPECT_EQ((std::vector<int>{cube.plg[4].value, cube.plg[0].value}), PolygonsOfEdge(table, shell, copy[0], copy[1]));
    const KxShellVtxToPlgTableEntry *at0 = table.FindPolygonListByVertex(shell, copy[0]);
    ASSERT_NE(nullptr, at0);
    EXPECT_EQ(cube.plg[0], at0->plList[at0->plList.GetN() - 1]);
    EXPECT_EQ(KXOK, table.SelfDiagnostic(shell));
}

TEST_F(CubeTable, FreezeAndDeleteUnregister)
{
    // Freezing takes the polygon out of the table: its edges drop from two polygons to one, and
    // its key finds nothing until MeltPolygon registers it again.
    shell.FreezePolygon(cube.plg[1]);
    EXPECT_EQ(12, table.GetNumEdge(shell));  // every edge of the top still has a side face
    EXPECT_EQ(1, table.GetNumPolygonUsingEdge(shell, cube.vtx[4], cube.vtx[5]));
    EXPECT_TRUE(table.FindPolygon(shell, shell.GetSearchKeyMaybeFrozen(cube.plg[1])).IsNull());
    shell.MeltPolygon(cube.plg[1]);
    EXPECT_EQ(2, table.GetNumPolygonUsingEdge(shell, cube.vtx[4], cube.vtx[5]));

    // With only the bottom face left, its four sides are the remaining edges. Vertex 7 is not on
    // that face, so its edge list disappears and the vertex can be deleted.
    for (int f = 1; f < 6; ++f) {
        shell.DeletePolygon(cube.plg[f]);
    }
    EXPECT_EQ(4, table.GetNumEdge(shell));
    EXPECT_EQ(nullptr, table.FindEdge(shell, cube.vtx[7]));
    EXPECT_EQ(KXOK, shell.DeleteVertex(cube.vtx[7]));
    EXPECT_EQ(KXOK, table.SelfDiagnostic(shell));
}

TEST(KxShellSearchTable, EdgeOfThreePolygonsKeepsRegistrationOrder)
{
    KxShell shell;
    KxShellSearchTable table;
    shell.AttachSearchTable(&table);
    const VtHd a = shell.AddVertexH(KxVec3(0, 0, 0)), b = shell.AddVertexH(KxVec3(1, 0, 0));
    PlHd fin[3];
    for (int i = 0; i < 3; ++i) {
        // The tips are (0.5, 0, 1), (0.5, 1, 0) and (0.5, 0, -1), which gives three triangles
        // hinged on the edge a-b.
        const VtHd tip = shell.AddVertexH(KxVec3(0.5, i == 1 ? 1 : 0, i == 1 ? 0 : (i == 0 ? 1 : -1)));
        const VtHd loop[3] = {a, b, tip};
        fin[i] = shell.AddPolygonH(3, loop);
    }
    EXPECT_EQ((std::vector<int>{fin[0].value, fin[1].value, fin[2].value}), PolygonsOfEdge(table, shell, a, b));
    // With three polygons on the edge there is no single neighbour, so the answer is null, whether
    // the edge is named by its ends or as side 0. Once the middle one is deleted, two remain in
    // their old order and the neighbour is fin[2].
    EXPECT_TRUE(table.GetNeighborPolygon(shell, fin[0], a, b).IsNull());
    EXPECT_TRUE(table.GetNeighborPolygon(shell, fin[0], 0).IsNull());
    shell.DeletePolygon(fin[1]);
    EXPECT_EQ((std::vector<int>{fin[0].value, fin[2].value}), PolygonsOfEdge(table, shell, a, b));
    EXPECT_EQ(fin[2], table.GetNeighborPolygon(shell, fin[0], 0));
    shell.DetachSearchTable();
}

TEST(KxShellSearchTable, PairsSharingAnEdgeKeyAreToldApart)
{
    // The pairs 1, 5 and 3, 2 both give 7, so the key alone cannot tell edges apart and the table
    // has to compare the vertices as well. The key does not depend on the order of the two
    // arguments.
    EXPECT_EQ(7u, KxShellEdgToPlgTable::EdgeKey(1, 5));
    EXPECT_EQ(7u, KxShellEdgToPlgTable::EdgeKey(3, 2));
    EXPECT_EQ(KxShellEdgToPlgTable::EdgeKey(2000, 9), KxShellEdgToPlgTable::EdgeKey(9, 2000));

    KxShell shell;
    KxShellSearchTable table;
    shell.AttachSearchTable(&table);
    VtHd v[5];
    for (int i = 0; i < 5; ++i) {
        v[i] = shell.AddVertexH(KxVec3(i, 0, 0));  // keys 1 to 5
    }
    const VtHd e15[2] = {v[0], v[4]}, e23[2] = {v[1], v[2]};
    // A polygon of two vertices runs its edge out and back. That is one edge in the count, but the
    // polygon stands in its list twice.
    const PlHd p = shell.AddPolygonH(2, e15);
    const PlHd q = shell.AddPolygonH(2, e23);
    EXPECT_EQ(2, table.GetNumEdge(shell));
    EXPECT_EQ(std::vector<int>({p.value, p.value}), PolygonsOfEdge(table, shell, v[0], v[4]));
    EXPECT_EQ(std::vector<int>({q.value, q.value}), PolygonsOfEdge(table, shell, v[1], v[2]));
    EXPECT_TRUE(PolygonsOfEdge(table, shell, v[0], v[2]).empty());
    // Both entries of p must go, while the edge of q under the same key stays untouched.
    shell.DeletePolygon(p);
    EXPECT_EQ(1, table.GetNumEdge(shell));
    EXPECT_EQ(std::vector<int>({q.value, q.value}), PolygonsOfEdge(table, shell, v[1], v[2]));
    EXPECT_EQ(KXOK, table.SelfDiagnostic(shell));
    shell.DetachSearchTable();
}

TEST(KxShellSearchTable, SinglePointAndEmptyPolygons)
{
    KxShell shell;
    KxShellSearchTable table;
    shell.AttachSearchTable(&table);
    const VtHd v = shell.AddVertexH(KxVec3(0, 0, 0));
    // The single edge counted below comes from this polygon, whose only side leads from its vertex
    // back to itself. The polygon without vertices adds no edge but is still found by its key.
    const PlHd dot = shell.AddPolygonH(1, &v);
    const PlHd none = shell.AddPolygonH(0, (const VtHd *)nullptr);
    EXPECT_EQ(1, table.GetNumEdge(shell));
    EXPECT_EQ(none, table.FindPolygon(shell, shell.GetSearchKey(none)));
    EXPECT_EQ(KXOK, table.SelfDiagnostic(shell));
    shell.DeletePolygon(dot);
    shell.DeletePolygon(none);
    EXPECT_EQ(0, table.GetNumEdge(shell));
    EXPECT_EQ(nullptr, table.FindEdge(shell, v));
    shell.DetachSearchTable();
}

TEST(KxShellSearchTable, SelfDiagnosticFindsAStaleTable)
{
    KxShell shell;
    KxShellSearchTable table;
    EXPECT_EQ(KXOK, table.SelfDiagnostic(shell));  // empty mesh, empty table
    KxTestCube cube = KxMakeTestCube(shell);
    shell.AttachSearchTable(&table);
    shell.DetachSearchTable();
    shell.DeletePolygon(cube.plg[5]);  // the table does not hear of it
    // The cube's 8 vertices and 6 polygons took keys 1 to 14, so this vertex gets key 15, the one
    // named in the report. Both expected messages stand in one report, so the diagnostic goes on
    // after its first finding.
    shell.AddVertexH(KxVec3(9, 9, 9));
    KXRESULT res = KXOK;
    KxRecordingOutput recorded;
    res = table.SelfDiagnostic(shell);
    const std::string report = recorded.Take();
    EXPECT_EQ(KXERR, res);
    EXPECT_NE(std::string::npos, report.find("  Cannot find correct vertex Key=15\n"));
    EXPECT_NE(std::string::npos, report.find("  Cannot find polygon from an edge(1)\n"));
}

TEST(KxShellSearchTable, PrepareRefusedWhileAttached)
{
    KxShell shell;
    KxShellSearchTable table(4);
    KxTestCube cube = KxMakeTestCube(shell);
    shell.AttachSearchTable(&table);
    // While attached, the table refuses to be emptied and keeps its 12 edges. After the detach,
    // Prepare succeeds and leaves neither edges nor vertices behind.
    EXPECT_EQ(KXERR, table.Prepare());
    EXPECT_EQ(KXERR, table.CleanUp());
    EXPECT_EQ(12, table.GetNumEdge(shell));
    shell.DetachSearchTable();
    EXPECT_EQ(KXOK, table.Prepare());
    EXPECT_EQ(0, table.GetNumEdge(shell));
    EXPECT_TRUE(table.FindVertex(shell, shell.GetSearchKey(cube.vtx[0])).IsNull());
}

TEST(KxShellSearchTable, GrowsAndShrinksWithAGrid)
{
    KxShell shell;
    KxShellSearchTable table(1);
    shell.AttachSearchTable(&table);
    KxMakeTestGrid(shell, 20, 20);
    // A grid of 20 by 20 cells has 21 lines of 20 edges in each direction, 840 in all.
    EXPECT_EQ(2 * 20 * 21, table.GetNumEdge(shell));
    while (0 < shell.GetNumPolygon()) {
        // A null handle asks for the first polygon. It is asked for afresh each time because the
        // previous one has just been deleted.
        shell.DeletePolygon(shell.FindNextPolygon(PlHd()));
    }
    EXPECT_EQ(0, table.GetNumEdge(shell));
    EXPECT_EQ(KXOK, table.SelfDiagnostic(shell));
    shell.DetachSearchTable();
}

}  // namespace
