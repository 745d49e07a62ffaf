/*
 * Checks the vertex, edge and polygon stores and the pass-through position source against a real
 * shell. The stores go by search key rather than by handle, and the tests pin down what follows
 * from that: a reused slot is not a member, frozen items cannot be told apart, and handles come
 * back only through a search table. Each test builds its own shell, and KxRecordingOutput catches
 * the text printed by a store that has no shell.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "kxshellfixture.h"
#include "shell/kxshellsearch.h"
#include "shell/kxshellstore.h"

namespace {

typedef KxShell::VertexHandle VtHd;
typedef KxShell::PolygonHandle PlHd;

TEST(KxShellVertexStore, MembershipIsByKeyNotHandle)
{
    KxShell shell;
    const VtHd a = shell.AddVertexH(KxVec3(0, 0, 0));
    const VtHd b = shell.AddVertexH(KxVec3(1, 0, 0));
    KxShellVertexStore store(shell);
    EXPECT_EQ(KXOK, store.Add(a));
    EXPECT_EQ(KXERR, store.AddVertex(a));  // already there
    EXPECT_EQ(1, store.GetN());
    EXPECT_EQ(KXTRUE, store.IsIncluded(a));
    EXPECT_EQ(KXFALSE, store.IsIncluded(b));

    shell.DeleteVertex(a);
    const VtHd reused = shell.AddVertexH(KxVec3(2, 0, 0));
    // The rest of the test rests on the shell giving the freed slot out again, so it stops here if
    // the handles differ. The new vertex has the old handle but another key, hence neither
    // IsIncluded nor Delete finds it.
    ASSERT_EQ(a, reused);
    EXPECT_EQ(KXFALSE, store.IsIncluded(reused));
    EXPECT_EQ(KXERR, store.Delete(reused));

    store.Add(b);
    EXPECT_EQ(KXOK, store.DeleteVertex(b));
    EXPECT_EQ(KXFALSE, store.IsIncluded(b));
}

TEST(KxShellVertexStore, FrozenItemsShareTheNoKeyValue)
{
    KxShell shell;
    const VtHd a = shell.AddVertexH(KxVec3(0, 0, 0));
    const VtHd b = shell.AddVertexH(KxVec3(1, 0, 0));
    shell.FreezeVertex(a);
    shell.FreezeVertex(b);
    // The store is filled from a after the freeze, so what it holds is the shared no-key value.
    // That value also answers for b and for a null handle.
    KxShellVertexStore store(shell, 1, &a);
    EXPECT_EQ(KXTRUE, store.IsIncluded(b));
    EXPECT_EQ(KXTRUE, store.IsIncluded(VtHd()));
}

TEST(KxShellVertexStore, StoreWithoutShellRefusesWithMessage)
{
    KxShellVertexStore store;
    KxShellPolygonStore plStore;
    KxShellEdgeStore edStore;
    const struct {
        const char *name;
        std::function<int()> op;
        const char *text;
    } cases[] = {
        {"vertex add", [&] { return (int)store.Add(VtHd(0)); }, "Add\n  KxShell hasn't been set!\n"},
        {"vertex alias add", [&] { return (int)store.AddVertex(VtHd(0)); }, "Add\n  KxShell hasn't been set!\n"},
        {"vertex delete", [&] { return (int)store.DeleteVertex(VtHd(0)); }, "Delete\n  KxShell hasn't been set!\n"},
        {"vertex included", [&] { return (int)store.IsIncluded(VtHd(0)); }, "IsIncluded\n  KxShell hasn't been set!\n"},
        {"polygon add", [&] { return (int)plStore.AddPolygon(PlHd(0)); }, "Add\n  KxShell hasn't been set!\n"},
        {"edge add", [&] { return (int)edStore.AddEdge(VtHd(0), VtHd(1)); }, "Add\n  KxShell hasn't been set!\n"},
        {"edge delete", [&] { return (int)edStore.DeleteEdge(VtHd(0), VtHd(1)); }, "Delete\n  KxShell hasn't been set!\n"},
    };
    for (const auto &c : cases) {
        int res = 1;
        // The recorder must exist before the call, or the message would be missed. The expected 0
        // stands for both KXERR and KXFALSE, and the alias AddVertex reports itself as Add.
        KxRecordingOutput recorded;
        res = c.op();
        EXPECT_EQ(c.text, recorded.Take()) << c.name;
        EXPECT_EQ(0, res) << c.name;
    }
    KxShell shell;
    const VtHd v = shell.AddVertexH(KxVec3(0, 0, 0));
    store.SetShell(shell);
    EXPECT_EQ(&shell, store.GetShell());
    EXPECT_EQ(KXOK, store.Add(v));
}

TEST(KxShellEdgeStore, EitherOrderIsTheSameEdge)
{
    KxShell shell;
    KxTestCube cube = KxMakeTestCube(shell);
    KxShellEdgeStore store(shell);
    EXPECT_EQ(KXOK, store.Add(cube.vtx[0], cube.vtx[1]));
    EXPECT_EQ(KXTRUE, store.IsIncluded(cube.vtx[1], cube.vtx[0]));
    const VtHd pair[2] = {cube.vtx[1], cube.vtx[0]};
    EXPECT_EQ(KXTRUE, store.IsIncluded(pair));
    EXPECT_EQ(KXFALSE, store.IsIncluded(cube.vtx[0], cube.vtx[2]));
    EXPECT_EQ(KXOK, store.Delete(pair));
    EXPECT_EQ(KXFALSE, store.IsIncluded(cube.vtx[0], cube.vtx[1]));
}

TEST(KxShellPolygonStore, ArrayNeedsTheSearchTable)
{
    KxShell shell;
    KxTestCube cube = KxMakeTestCube(shell);
    const PlHd some[3] = {cube.plg[1], cube.plg[4], cube.plg[5]};
    KxShellPolygonStore store(shell, KxConstArrayMask<PlHd>(3, some));
    KxArray<PlHd> none = store.GetArray();
    // Without a table the keys cannot be turned back into handles, yet the array keeps its length:
    // three members give three null handles.
    ASSERT_EQ(3, none.GetN());
    for (const PlHd &p : none) {
        EXPECT_TRUE(p.IsNull());
    }

    KxShellSearchTable table;
    shell.AttachSearchTable(&table);
    shell.DeletePolygon(cube.plg[4]);
    std::set<int> got;
    for (const PlHd &p : store.GetArray()) {
        got.insert(p.value);
    }
    // The deleted polygon still has its place in the array, as a null handle. A set is compared
    // because the order does not matter here.
    EXPECT_EQ((std::set<int>{cube.plg[1].value, cube.plg[5].value, PlHd().value}), got);
    // The table is declared after the shell and so is destroyed first; detaching keeps the shell
    // from holding a pointer to a dead table.
    shell.DetachSearchTable();
}

TEST(KxShellPassThroughSource, ReadsThroughTheMatrix)
{
    KxShell shell;
    const VtHd v = shell.AddVertexH(KxVec3(1, 2, 3));
    KxMatrix4x4 m;
    m.Translate(1, 1, 1);
    shell.SetMatrix(m);
    KxShellPassThroughSource source(shell);
    const KxShellVertexPositionSource &iface = source;
    // The stored (1, 2, 3) moved by (1, 1, 1) must read as (2, 3, 4).
    EXPECT_NEAR(0.0, (iface.GetVertexPosition(v) - KxVec3(2, 3, 4)).GetLength(), 1e-12);
}

}  // namespace
