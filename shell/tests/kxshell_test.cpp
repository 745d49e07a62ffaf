/*
 * Checks how a KxShell keeps vertices, polygons and metadata as they are added, frozen, melted,
 * deleted, copied and moved. A handle is a slot number that can be handed out again after a
 * deletion, while a search key comes from one rising counter. Freezing takes an item out of the
 * live set but keeps its slot and key, and reference counts follow live polygons only. Error texts
 * are compared exactly: a KxRecordingOutput must exist before the failing call, and Take gives
 * what was printed since the last Take. Each test builds its own shell, so the tests share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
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

// GetSearchKey gives this for a slot that holds no live item, whether deleted or frozen.
const unsigned int NoKey = 0x7FFFFFFF;
// The non-const and const lookups print slightly different texts, so the text shows which of the
// two a failing call went through. The tests compare the whole string, line break and indentation
// included.
const char *const BadVertexText = "KxShell::GetVertex()\n  Trying to access to a frozen vertex or by a handle for another shell!!\n";
const char *const BadVertexConstText = "KxShell::GetVertex()\n  Trying to access to a frozen vertex or a vertex by a handle for another shell!!\n";
const char *const BadPolygonText = "KxShell::GetPolygon()\n  Trying to access to a frozen polygon or by a handle for another shell!!\n";

// Gives the slot numbers of the live vertices in enumeration order; frozen and deleted slots do
// not appear.
std::vector<int> Handles(const KxShell &shell)
{
    std::vector<int> out;
    for (VtHd v : shell.AllVertex()) {
        out.push_back(v.value);
    }
    return out;
}

TEST(KxShell, DeletedVertexSlotIsReusedWithNewKey)
{
    KxShell shell;
    VtHd v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = shell.AddVertexH(KxVec3(i, 0, 0));
        // Keys start at 1 while slots start at 0, so slots 0 to 3 get keys 1 to 4 and the next key
        // due is 5.
        EXPECT_EQ((unsigned int)i + 1, shell.GetSearchKey(v[i]));
    }
    ASSERT_EQ(KXOK, shell.DeleteVertex(v[1]));
    EXPECT_EQ(3, shell.GetNumVertex());
    EXPECT_EQ(NoKey, shell.GetSearchKey(v[1]));
    const VtHd again = shell.AddVertexH(KxVec3(9, 9, 9));
    EXPECT_EQ(v[1], again);
    // The slot comes back but its old key 2 does not: the counter only goes on, so the new vertex
    // gets 5 and nobody holding key 2 can take it for the deleted one.
    EXPECT_EQ(5u, shell.GetSearchKey(again));
    EXPECT_EQ(5u, shell.GetVertex(again)->GetSearchKey());
    // Enumeration goes by slot, not by age, so the newest vertex stands second, in slot 1.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), Handles(shell));
}

TEST(KxShell, KeysAreSharedByVerticesPolygonsAndMetadata)
{
    KxShell shell;
    const KxHasTextMetaData::MetaDataHandle md = shell.AddMetaData("k", "v");
    // The qualifier names the base class's overload, which overloads of the same name in KxShell
    // would hide.
    EXPECT_EQ(1u, shell.KxHasTextMetaData::GetSearchKey(md));
    const VtHd v = shell.AddVertexH(KxVec3(0, 0, 0));
    const PlHd p = shell.AddPolygonH(1, &v);
    EXPECT_EQ(2u, shell.GetSearchKey(v));
    EXPECT_EQ(3u, shell.GetSearchKey(p));
    // Asking for a unique key uses one up from the same counter: metadata took 1, the vertex 2,
    // the polygon 3, so this gives 4. After the rewind the count starts at 1 again even though the
    // shell is not empty.
    EXPECT_EQ(4u, shell.GetUniqueSearchKey());
    shell.RewindSearchKey();
    EXPECT_EQ(1u, shell.GetUniqueSearchKey());
}

TEST(KxShell, FreezeAndMeltKeepHandleAndKey)
{
    KxShell shell;
    shell.AddVertexH(KxVec3(0, 0, 0));
    const VtHd v = shell.AddVertexH(KxVec3(1, 0, 0));
    const unsigned int key = shell.GetSearchKey(v);
    ASSERT_EQ(KXOK, shell.FreezeVertex(v));
    EXPECT_EQ(NoKey, shell.GetSearchKey(v));
    // The key survives the freeze but is visible only through the MaybeFrozen getter; the plain
    // getter treats the vertex as gone.
    EXPECT_EQ(key, shell.GetSearchKeyMaybeFrozen(v));
    EXPECT_EQ(KXTRUE, shell.IsFrozen(v));
    EXPECT_EQ(1, shell.GetNumVertex());
    EXPECT_EQ((std::vector<int>{0}), Handles(shell));
    KxRecordingOutput recorded;
    EXPECT_EQ(KXERR, shell.DeleteVertex(v));
    EXPECT_EQ(BadVertexText, recorded.Take());
    // The const reference leads to the const lookup and its own text. The answer is -1, which
    // keeps a vertex that cannot be reached apart from an unused one with count 0.
    EXPECT_EQ(-1, static_cast<const KxShell &>(shell).GetVertexReferenceCount(v));
    EXPECT_EQ(BadVertexConstText, recorded.Take());
    EXPECT_NE(v, shell.AddVertexH(KxVec3(2, 0, 0)));  // a frozen slot is not handed out

    ASSERT_EQ(KXOK, shell.MeltVertex(v));
    EXPECT_EQ(key, shell.GetSearchKey(v));
    EXPECT_EQ(KXFALSE, shell.IsFrozen(v));
    // Three are live: the one in slot 0, the melted one, and the one added while it was frozen.
    EXPECT_EQ(3, shell.GetNumVertex());
}

TEST(KxShell, MeltAndDeleteFrozenRefuseWrongStates)
{
    KxShell shell;
    const VtHd v = shell.AddVertexH(KxVec3(0, 0, 0));
    const PlHd p = shell.AddPolygonH(1, &v);
    // Each operation must give KXERR and print exactly the text beside it; an empty text means it
    // is refused silently. The lambdas hold shell, v and p by reference, and since a refusal
    // changes nothing, the cases do not depend on their order.
    struct {
        const char *name;
        std::function<KXRESULT()> op;
        const char *text;
    } cases[] = {
        {"melt live vertex", [&] { return shell.MeltVertex(v); }, "KxShell::MeltVertex()\n  Not a vertex of the shell.\n"},
        {"melt null vertex", [&] { return shell.MeltVertex(VtHd()); }, "KxShell::MeltVertex()\n  NULL pointer is given.\n"},
        {"melt live polygon", [&] { return shell.MeltPolygon(p); }, "KxShell::MeltPolygon()\n  Not a vertex of the shell.\n"},
        {"melt null polygon", [&] { return shell.MeltPolygon(PlHd()); }, "KxShell::MeltPolygon()\n  NULL pointer is passed.\n"},
        {"discard live vertex", [&] { return shell.DeleteFrozenVertex(v); }, ""},
        {"discard live polygon", [&] { return shell.DeleteFrozenPolygon(p); }, ""},
        {"delete used vertex", [&] { return shell.DeleteVertex(v); }, "KxShell::DeleteVertex\n  Tried to delete a Vertex in use\n"},
        {"freeze used vertex", [&] { return shell.FreezeVertex(v); }, "KxShell::FreezeVertex\n  Tried to delete a Vertex in use\n"},
        {"delete polygon out of range", [&] { return shell.DeletePolygon(PlHd(40)); }, BadPolygonText},
        {"modify null polygon", [&] { return shell.ModifyPolygon(PlHd(), 1, &v); }, BadPolygonText},
    };
    for (auto &c : cases) {
        KXRESULT res = KXOK;
        // A new recorder for each case, made before the operation runs, so that one case's text
        // cannot show up in the next.
        KxRecordingOutput recorded;
        res = c.op();
        EXPECT_EQ(c.text, recorded.Take()) << c.name;
        EXPECT_EQ(KXERR, res) << c.name;
    }
    // After all the refusals the shell is as it was: one live vertex, one live polygon and the one
    // reference between them.
    EXPECT_EQ(1, shell.GetNumVertex());
    EXPECT_EQ(1, shell.GetNumPolygon());
    EXPECT_EQ(1, shell.GetVertexReferenceCount(v));
}

TEST(KxShell, ReferenceCountsFollowLivePolygons)
{
    KxShell shell;
    const VtHd a = shell.AddVertexH(KxVec3(0, 0, 0)), b = shell.AddVertexH(KxVec3(1, 0, 0));
    // The count is of places in loops, not of polygons: a stands twice in this one loop and so
    // counts 2.
    const VtHd twice[3] = {a, b, a};
    const PlHd p = shell.AddPolygonH(3, twice);
    EXPECT_EQ(2, shell.GetVertexReferenceCount(a));
    EXPECT_EQ(1, shell.GetVertexReferenceCount(b));
    // The cast picks the handle form; a bare nullptr would fit the form taking int ids equally
    // well and be ambiguous. A polygon without vertices is accepted and counted.
    const PlHd empty = shell.AddPolygonH(0, (const VtHd *)nullptr);
    EXPECT_EQ(2, shell.GetNumPolygon());
    EXPECT_EQ(0, shell.GetPolygonNumVertex(empty));

    ASSERT_EQ(KXOK, shell.FreezePolygon(p));
    // Freezing a polygon gives up its references, so a drops from 2 to 0, and melting takes both
    // back.
    EXPECT_EQ(0, shell.GetVertexReferenceCount(a));
    ASSERT_EQ(KXOK, shell.MeltPolygon(p));
    EXPECT_EQ(2, shell.GetVertexReferenceCount(a));

    const VtHd other[2] = {b, b};
    ASSERT_EQ(KXOK, shell.ModifyPolygon(p, 2, other));
    // The old loop a, b, a is released and the new loop b, b is counted: a goes from 2 to 0 and b
    // from 1 to 2. That is what lets a be deleted next, while b has to wait until the polygon is
    // deleted.
    EXPECT_EQ(0, shell.GetVertexReferenceCount(a));
    EXPECT_EQ(2, shell.GetVertexReferenceCount(b));
    EXPECT_EQ(KXOK, shell.DeleteVertex(a));
    ASSERT_EQ(KXOK, shell.DeletePolygon(p));
    EXPECT_EQ(0, shell.GetVertexReferenceCount(b));
    EXPECT_EQ(KXOK, shell.DeleteVertex(b));
}

TEST(KxShell, BadVertexInLoopIsReportedAndSkipped)
{
    KxShell shell;
    const VtHd a = shell.AddVertexH(KxVec3(0, 0, 0));
    const VtHd loop[2] = {a, VtHd(77)};
    PlHd p;
    KxRecordingOutput recorded;
    p = shell.AddPolygonH(2, loop);
    EXPECT_EQ(BadVertexText, recorded.Take());
    EXPECT_FALSE(p.IsNull());
    // The loop keeps both places, so the vertex number is 2; the unknown handle is passed over
    // only in the reference counting, and the polygon is still made.
    EXPECT_EQ(2, shell.GetPolygonNumVertex(p));
    EXPECT_EQ(1, shell.GetVertexReferenceCount(a));
}

TEST(KxShell, MatrixPlacesPositionsBothWays)
{
    KxShell shell;
    KxMatrix4x4 m;
    // Together these place a stored x at 10 + 2x, and likewise y at 20 + 2y and z at 30 + 2z.
    // Positions are given and read as placed, while the vertex record holds the position before
    // the matrix.
    m.Translate(10, 20, 30);
    m.Scale(2, 2, 2);
    shell.SetMatrix(m);
    const KxVec3 p(1, 2, 3);
    const VtHd v = shell.AddVertexH(p);
    KxVec3 seen;
    ASSERT_EQ(KXOK, shell.GetVertexPosition(seen, v));
    EXPECT_NEAR(0.0, (seen - p).GetLength(), 1e-9);
    const KxVec3 stored = shell.GetVertex(v)->GetPosition();
    // The inverse was applied on adding: (1 - 10) / 2 = -4.5, (2 - 20) / 2 = -9 and (3 - 30) / 2 =
    // -13.5.
    EXPECT_NEAR(0.0, (stored - KxVec3(-4.5, -9, -13.5)).GetLength(), 1e-9);

    shell.ModifyVertexPosition(v, KxVec3(12, 20, 30));
    // Modifying goes through the inverse as well: (12 - 10) / 2 = 1, and the other two come to 0.
    EXPECT_NEAR(0.0, (shell.GetVertex(v)->GetPosition() - KxVec3(1, 0, 0)).GetLength(), 1e-9);

    KxMatrix4x4 back;
    shell.GetMatrix(back);
    // Compared byte for byte: the matrix must come back exactly as it was set, not recomputed or
    // rounded.
    EXPECT_EQ(0, memcmp(&back, &m, sizeof(m)));
}

TEST(KxShell, SmallHomogeneousDivisorIsNotDivided)
{
    KxShell shell;
    // Added before the matrix is set, so 1, 2, 3 is what the record holds; added afterwards it
    // would first go through the inverse.
    const VtHd v = shell.AddVertexH(KxVec3(1, 2, 3));
    // The identity but for its last element, which makes the homogeneous divisor half the
    // tolerance. Dividing by it would blow the coordinates up, so the position must come back
    // undivided, and exactly so.
    const double values[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, KxTolerance / 2};
    shell.SetMatrix(KxMatrix4x4(values));
    KxVec3 seen;
    ASSERT_EQ(KXOK, shell.GetVertexPosition(seen, v));
    EXPECT_EQ(1.0, seen.x);
    EXPECT_EQ(2.0, seen.y);
    EXPECT_EQ(3.0, seen.z);
}

TEST(KxShell, CopyTakesLiveItemsWithFreshKeys)
{
    KxShell src;
    KxTestCube cube = KxMakeTestCube(src);
    const VtHd lone = src.AddVertexH(KxVec3(5, 5, 5));
    // These two freezes decide the counts below: of 6 faces 5 stay live, and of 9 vertices the 8
    // of the cube.
    src.FreezePolygon(cube.plg[2]);
    src.FreezeVertex(lone);
    src.GetPolygon(cube.plg[1])->freeAttribute2 = 42;
    KxColor red;
    red.SetIntRGB(255, 0, 0);
    src.SetColorOfPolygon(cube.plg[1], red);
    src.AddMetaData("name", "box");
    src.SetTrustPolygonNormal(KXTRUE);

    KxShell dst;
    // This vertex must be gone after the copy: the count is 8, not 9.
    dst.AddVertexH(KxVec3(0, 0, 0));
    dst.CopyFrom(src);
    EXPECT_EQ(8, dst.GetNumVertex());
    EXPECT_EQ(5, dst.GetNumPolygon());
    EXPECT_EQ(1u, dst.GetSearchKey(VtHd(0)));
    // Keys are given anew, vertices first: 1 to 8 for the vertices and 9 for the first polygon.
    EXPECT_EQ(9u, dst.GetSearchKey(PlHd(0)));
    // Face 1 lies before the frozen face 2, so its slot is the same in the copy; the faces after
    // the gap each move down by one.
    EXPECT_EQ(42, dst.GetPolygon(PlHd(1))->freeAttribute2);
    EXPECT_EQ(255, dst.GetPolygon(PlHd(1))->GetColor().Ri());
    EXPECT_EQ(1, dst.GetNumMetaData());
    EXPECT_EQ(KXTRUE, dst.TrustPolygonNormal());
    for (int i = 0; i < 8; ++i) {
        // The counts can agree because the frozen face holds no references in the source and is
        // absent from the copy.
        EXPECT_EQ(src.GetVertexReferenceCount(cube.vtx[i]), dst.GetVertexReferenceCount(VtHd(i))) << i;
    }
    const VtHd *loop = dst.GetVertexListOfPolygon(PlHd(2));  // the copy of the source's fourth face
    const VtHd *want = src.GetVertexListOfPolygon(cube.plg[3]);
    for (int i = 0; i < 4; ++i) {
        // Handles of the two shells can be compared here because the cube's eight vertices are all
        // live and leave no gap, so they keep their slots.
        EXPECT_EQ(want[i], loop[i]);
    }

    const long long before = dst.GetNumVertex();
    // Copying a shell onto itself must leave it alone; emptying the target first would destroy the
    // source.
    dst.CopyFrom(dst);
    EXPECT_EQ(before, dst.GetNumVertex());
    EXPECT_EQ(1u, dst.GetSearchKey(VtHd(0)));
}

TEST(KxShell, MoveKeepsHandlesKeysAndCounterAndRefillsTables)
{
    KxShell src;
    KxShellSearchTable srcTable;
    KxTestCube cube = KxMakeTestCube(src);
    src.FreezePolygon(cube.plg[2]);
    src.AddMetaData("name", "box");
    KxMatrix4x4 m;
    m.Translate(10, 0, 0);
    src.SetMatrix(m);
    ASSERT_EQ(KXOK, src.AttachSearchTable(&srcTable));
    // Read before the move, since afterwards the source is empty. Unlike a copy, a move keeps
    // handles, keys and frozen items as they were.
    const unsigned int key5 = src.GetSearchKey(cube.vtx[5]);
    const unsigned int keyFrozen = src.GetSearchKeyMaybeFrozen(cube.plg[2]);

    KxShell dst;
    KxShellSearchTable dstTable;
    dst.AddVertexH(KxVec3(1, 1, 1));
    ASSERT_EQ(KXOK, dst.AttachSearchTable(&dstTable));
    dst.MoveFrom(src);

    EXPECT_EQ(8, dst.GetNumVertex());
    EXPECT_EQ(5, dst.GetNumPolygon());
    EXPECT_EQ(key5, dst.GetSearchKey(cube.vtx[5]));
    EXPECT_EQ(KXTRUE, dst.IsFrozen(cube.plg[2]));
    EXPECT_EQ(keyFrozen, dst.GetSearchKeyMaybeFrozen(cube.plg[2]));
    // The frozen face arrives complete enough to be made live again in its new shell.
    EXPECT_EQ(KXOK, dst.MeltPolygon(cube.plg[2]));
    EXPECT_EQ(1, dst.GetNumMetaData());
    KxVec3 pos;
    dst.GetVertexPosition(pos, cube.vtx[0]);
    KxVec3 stored = dst.GetVertex(cube.vtx[0])->GetPosition();
    EXPECT_NEAR(10.0, pos.x - stored.x, 1e-12);  // the matrix came along
    // Tables do not move with the contents: each shell keeps the one attached to it, the target's
    // being refilled and the source's emptied.
    EXPECT_EQ(&dstTable, dst.GetSearchTable());
    EXPECT_EQ(cube.vtx[5], dstTable.FindVertex(dst, key5));
    // A cube has 12 edges, and each belongs to two faces, so this holds with or without the face
    // that was frozen.
    EXPECT_EQ(12, dstTable.GetNumEdge(dst));

    const VtHd fresh = dst.AddVertexH(KxVec3(0, 0, 0));
    for (VtHd v : dst.AllVertex()) {
        if (v != fresh) {
            EXPECT_NE(dst.GetSearchKey(v), dst.GetSearchKey(fresh));
        }
    }
    EXPECT_LT(dst.GetSearchKey(cube.vtx[7]), dst.GetSearchKey(fresh));  // the counter went on

    EXPECT_EQ(0, src.GetNumVertex());
    EXPECT_EQ(0, src.GetNumPolygon());
    EXPECT_EQ(0, src.GetNumMetaData());
    EXPECT_EQ(&srcTable, src.GetSearchTable());
    EXPECT_EQ(0, srcTable.GetNumEdge(src));
    // The emptied source can be used again and counts its keys from 1.
    EXPECT_EQ(1u, src.GetSearchKey(src.AddVertexH(KxVec3(0, 0, 0))));
    dst.DetachSearchTable();
    src.DetachSearchTable();
}

TEST(KxShell, CleanUpRestartsKeysAndKeepsTableAndMatrix)
{
    KxShell shell;
    KxShellSearchTable table;
    KxMakeTestCube(shell);
    KxMatrix4x4 m;
    m.Translate(1, 0, 0);
    shell.SetMatrix(m);
    ASSERT_EQ(KXOK, shell.AttachSearchTable(&table));
    shell.CleanUp();
    EXPECT_EQ(0, shell.GetNumVertex());
    EXPECT_EQ(&table, shell.GetSearchTable());
    EXPECT_EQ(0, table.GetNumEdge(shell));
    const VtHd v = shell.AddVertexH(KxVec3(1, 0, 0));
    // Unlike deletion, CleanUp starts both numberings afresh: slot 0 and key 1.
    EXPECT_EQ(0, v.value);
    EXPECT_EQ(1u, shell.GetSearchKey(v));
    // The table was emptied but stays attached, so the new vertex is entered in it at once.
    EXPECT_EQ(v, table.FindVertex(shell, 1));
    EXPECT_NEAR(0.0, shell.GetVertex(v)->GetPosition().GetLength(), 1e-12);  // still placed by the matrix
    shell.DetachSearchTable();
}

TEST(KxShell, SearchTableAttachDetachMessages)
{
    KxShell shell;
    KxShellSearchTable first, second;
    // This call comes before the recorder exists, so only its result is checked, not any text.
    EXPECT_EQ(KXERR, shell.AttachSearchTable(nullptr));
    ASSERT_EQ(KXOK, shell.AttachSearchTable(&first));
    KxRecordingOutput recorded;
    EXPECT_EQ(KXERR, shell.AttachSearchTable(&second));
    EXPECT_EQ("KxShell::AttachSearchTable()\n  Search table is already attached.\n", recorded.Take());
    // The refused second table does not displace the first.
    EXPECT_EQ(&first, shell.GetSearchTable());
    EXPECT_EQ(KXOK, shell.DetachSearchTable());
    EXPECT_EQ(KXERR, shell.DetachSearchTable());
    EXPECT_EQ("KxShell::DetachSearchTable()\n  Search table is not attached.\n", recorded.Take());
}

TEST(KxShell, DestroyingEitherSideBreaksTheLink)
{
    KxShellSearchTable table;
    {
        KxShell shell;
        KxMakeTestCube(shell);
        shell.AttachSearchTable(&table);
        // Prepare is refused while a shell holds the table, so its result serves to show whether
        // the link still stands.
        EXPECT_EQ(KXERR, table.Prepare());
    }
    EXPECT_EQ(KXOK, table.Prepare());  // the shell's destructor detached it

    KxShell shell;
    {
        KxShellSearchTable scoped;
        shell.AttachSearchTable(&scoped);
    }
    EXPECT_EQ(nullptr, shell.GetSearchTable());
    // With a stale pointer to the destroyed table, adding a vertex would reach into dead memory;
    // this shows the shell works on without one.
    EXPECT_FALSE(shell.AddVertexH(KxVec3(0, 0, 0)).IsNull());
}

TEST(KxShell, IdsFollowTheIndexCache)
{
    KxShell shell;
    VtHd v[5];
    for (int i = 0; i < 5; ++i) {
        v[i] = shell.AddVertexH(KxVec3(i, 0, 0));
    }
    EXPECT_EQ(-1, shell.GetVertexIdFromHandle(v[0]));  // nothing cached yet
    shell.Encache();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(i, shell.GetVertexIdFromHandle(v[i]));
        EXPECT_EQ(v[i], shell.GetVertexHandleFromId(i));
    }
    shell.FreezeVertex(v[3]);
    // Finding a handle by id follows the freeze without a new Encache: v[4] moves up to id 3, and
    // id 4 is past the end.
    EXPECT_EQ(v[4], shell.GetVertexHandleFromId(3));
    EXPECT_TRUE(shell.GetVertexHandleFromId(4).IsNull());
    EXPECT_TRUE(shell.GetVertexHandleFromId(-1).IsNull());
    shell.Encache();
    // After renumbering, the frozen vertex has no id and those behind it close the gap.
    EXPECT_EQ(-1, shell.GetVertexIdFromHandle(v[3]));
    EXPECT_EQ(3, shell.GetVertexIdFromHandle(v[4]));
    shell.Decache();
    EXPECT_EQ(-1, shell.GetVertexIdFromHandle(v[0]));

    // Four vertices are live, so 3 is the highest id accepted and 4 the first refused.
    const int ids[3] = {-5, 0, 3};
    EXPECT_EQ(KXOK, shell.ValidateVtId(3, ids));
    const int tooBig[1] = {4};
    EXPECT_EQ(KXERR, shell.ValidateVtId(1, tooBig));
}

// A mesh of a million triangles holds a million polygon records and half a million vertex
// records: a vertex's key and a polygon's colour fill the space after the shared integers.
TEST(KxShell, RecordsUseTheSpaceAfterTheSharedIntegers)
{
    // The sizes hold for 8-byte pointers only. A new member that does not fit into existing
    // padding makes a record larger and fails here.
    if (sizeof(void *) == 8) {
        EXPECT_EQ(88u, sizeof(KxShellVertex));
        EXPECT_EQ(88u, sizeof(KxShellPolygon));
    }
}

TEST(KxShell, PolygonRecordReadsAndInverts)
{
    KxShell shell;
    KxTestCube cube = KxMakeTestCube(shell);
    shell.SetNormalOfPolygon(cube.plg[0], KxVec3(0, 0, -1));
    ASSERT_EQ(KXOK, shell.InvertPolygon(cube.plg[0]));
    const KxShellPolygon *plg = shell.GetPolygon(cube.plg[0]);
    // Inverting turns the normal round along with the loop, so z goes from -1 to 1.
    EXPECT_EQ(1.0, plg->GetNormal().z);
    const VtHd want[4] = {cube.vtx[1], cube.vtx[3], cube.vtx[2], cube.vtx[0]};
    VtHd got[4];
    EXPECT_EQ(KXOK, shell.GetVertexListOfPolygon(got, 4, cube.plg[0]));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(want[i], got[i]);
    }
    VtHd shortBuf[2];
    // A buffer that is too short gives KXERR, yet it is filled as far as it reaches.
    EXPECT_EQ(KXERR, shell.GetVertexListOfPolygon(shortBuf, 2, cube.plg[0]));
    EXPECT_EQ(want[1], shortBuf[1]);
    KxArray<KxVec3, 4> pos;
    ASSERT_EQ(KXOK, shell.GetVertexListOfPolygon(pos, cube.plg[0]));
    EXPECT_EQ(4, pos.GetN());
    EXPECT_EQ(1.0, pos[0].x);
    EXPECT_EQ(128, plg->GetColor().Gi());
    // Corners are numbered 0 to 3, so 4 is one past the end and gives a null handle.
    EXPECT_TRUE(plg->GetVertexHandle(4).IsNull());
    EXPECT_EQ(0, shell.GetPolygonNumVertex(PlHd()));
}

// Records the order in which the hooks are called.
class HookedShell : public KxShell {
public:
    // The creation hooks are given the handle and log its slot; the deletion hooks below are given
    // the record alone, so they log only the kind of item.
    KXRESULT AttachSpecialAttributeToNewVertex(KxShellVertex &, VertexHandle vtHd) override
    {
        log += "+v" + std::to_string(vtHd.value) + " ";
        return KXOK;
    }
    KXRESULT AttachSpecialAttributeToNewPolygon(KxShellPolygon &, PolygonHandle plHd) override
    {
        log += "+p" + std::to_string(plHd.value) + " ";
        return KXOK;
    }
    KXRESULT DetachSpecialAttributeBeforeDeletingVertex(KxShellVertex &) override
    {
        log += "-v ";
        return KXOK;
    }
    KXRESULT DetachSpecialAttributeBeforeDeletingPolygon(KxShellPolygon &) override
    {
        log += "-p ";
        return KXOK;
    }
    // Entries in call order, each ending in a blank; a test clears it to look at a later stretch
    // alone.
    std::string log;
};

TEST(KxShell, HooksSeeCreationAndFinalDeletionOnly)
{
    HookedShell shell;
    const VtHd a = shell.AddVertexH(KxVec3(0, 0, 0));
    const VtHd b = shell.AddVertexH(KxVec3(1, 0, 0));
    const PlHd p = shell.AddPolygonH(1, &a);
    shell.FreezePolygon(p);
    shell.FreezeVertex(b);
    // Both freezes have happened by now and left no entry: a frozen item may come back, so its
    // attribute is not detached yet.
    EXPECT_EQ("+v0 +v1 +p0 ", shell.log);
    shell.DeleteFrozenPolygon(p);
    shell.DisposeFrozenVertex();
    EXPECT_EQ("+v0 +v1 +p0 -p -v ", shell.log);
    // The vertex is neither frozen nor live any more, and only a remains.
    EXPECT_EQ(KXFALSE, shell.IsFrozen(b));
    EXPECT_EQ(1, shell.GetNumVertex());
    shell.log.clear();
    shell.AddPolygonH(1, &a);
    shell.CleanUp();
    // The new polygon takes slot 0 again, and CleanUp lets go of the polygon before the vertex it
    // stands on.
    EXPECT_EQ("+p0 -p -v ", shell.log);
}

TEST(KxShell, EnumeratorsWalkBothWays)
{
    KxShell shell;
    KxMakeTestGrid(shell, 2, 1);
    std::vector<int> seen;
    for (PlHd p : shell.AllPolygon()) {
        seen.push_back(p.value);
    }
    EXPECT_EQ((std::vector<int>{0, 1}), seen);
    // A null handle means starting from the end, so the step back gives the last polygon; the step
    // back from the first gives null.
    EXPECT_EQ(PlHd(1), shell.FindPrevPolygon(PlHd()));
    EXPECT_TRUE(shell.FindPrevPolygon(PlHd(0)).IsNull());
    shell.RewindVtxPtr();
    int n = 0;
    while (!shell.StepVtxPtr().IsNull()) {
        ++n;
    }
    // Two squares side by side have 3 x 2 = 6 vertices. The step pointer is set before the first
    // vertex by the rewind, and null ends the walk.
    EXPECT_EQ(6, n);

    auto it = shell.AllVertex().begin();
    ++it;
    ++it;
    // The direction decides what ++ does: two steps forward reach vertex 2, then one step back
    // gives 1.
    it.dir = -1;
    ++it;
    EXPECT_EQ(VtHd(1), *it);
}

// The polygon slots cover deleted and frozen polygons too; walks bounded by slot ranges
// give the live polygons of each range, in order.
TEST(KxShell, PolygonSlotRangesSplitTheEnumeration)
{
    KxShell shell;
    KxMakeTestGrid(shell, 3, 2);
    ASSERT_EQ(6, shell.GetNumPolygon());
    shell.DeletePolygon(PlHd(1));
    shell.FreezePolygon(PlHd(4));
    // Of the 6 slots only 4 hold live polygons. Work split up by slots has to use this number, not
    // the number of polygons.
    EXPECT_EQ(6, shell.GetPolygonSlotCount());
    const std::vector<PlHd> live = {PlHd(0), PlHd(2), PlHd(3), PlHd(5)};
    for (const long long cut : {0, 1, 2, 4, 5, 6}) {
        std::vector<PlHd> seen;
        // The bound is exclusive: this walk gives the live polygons in slots below the cut.
        for (PlHd p = shell.FindNextPolygon(PlHd(), cut); !p.IsNull(); p = shell.FindNextPolygon(p, cut)) {
            seen.push_back(p);
        }
        // The second walk goes on from slot cut - 1 whether or not that slot is live: cut 2 starts
        // after the deleted slot 1, cut 5 after the frozen slot 4. Cut 0 has no slot before it, so
        // a null handle starts from the beginning. The bound 99 lies past the last slot and simply
        // means to the end.
        for (PlHd p = (0 < cut ? shell.FindNextPolygon(PlHd((int)cut - 1), 99) : shell.FindNextPolygon(PlHd(), 99)); !p.IsNull();
             p = shell.FindNextPolygon(p, 99)) {
            seen.push_back(p);
        }
        EXPECT_EQ(live, seen) << "cut at slot " << cut;
    }
    // The next live polygon after 2 is 3, which the bound 3 already shuts out.
    EXPECT_TRUE(shell.FindNextPolygon(PlHd(2), 3).IsNull());
    EXPECT_EQ(0, KxShell().GetPolygonSlotCount());
}

TEST(KxShell, FreeAttribute4SaveClearRestore)
{
    KxShell shell;
    KxTestCube cube = KxMakeTestCube(shell);
    for (int i = 0; i < 8; ++i) {
        shell.GetVertex(cube.vtx[i])->freeAttribute4 = 10 + i;
    }
    // Only the values are saved, without handles, so the restore relies on the vertices being the
    // same and in the same order as at the save.
    KxArray<int> saved;
    ASSERT_EQ(KXOK, shell.SaveFreeAttribute4OfVertex(saved));
    ASSERT_EQ(8, saved.GetN());
    // Clearing writes the value given, here 1, not zero.
    shell.ClearFreeAttribute4OfVertex(1);
    EXPECT_EQ(1, shell.GetVertex(cube.vtx[5])->freeAttribute4);
    shell.RestoreFreeAttribute4OfVertex(saved);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(10 + i, shell.GetVertex(cube.vtx[i])->freeAttribute4);
    }
}

TEST(KxShell, NeighbourSaveListsSharedPolygonsTwiceAndRestores)
{
    KxShell shell;
    KxMakeTestGrid(shell, 3, 1);  // three quads in a row
    for (PlHd p : shell.AllPolygon()) {
        shell.GetPolygon(p)->freeAttribute4 = 100 + p.value;
    }
    KxArray<KxPair<PlHd, int>, 64> saved;
    const PlHd given[2] = {PlHd(0), PlHd(1)};
    KxRecordingOutput recorded;
    EXPECT_EQ(KXERR, shell.SaveFreeAttribute4OfPolygonAndNeighbor(saved, 2, given, 7));
    EXPECT_EQ("KxShell::SaveFreeAttribute4OfPolygonAndNeighbor()\n  Error: Search table is not attached.\n", recorded.Take());
    // The missing table is noticed before anything is written, so the attributes are untouched.
    EXPECT_EQ(100, shell.GetPolygon(PlHd(0))->freeAttribute4);

    KxShellSearchTable table;
    shell.AttachSearchTable(&table);
    ASSERT_EQ(KXOK, shell.SaveFreeAttribute4OfPolygonAndNeighbor(saved, 2, given, 7));
    // 0 and its one neighbour 1; 1 and its neighbours 0 and 2 (in edge order).
    std::vector<std::pair<int, int>> listed;
    for (const auto &s : saved) {
        listed.push_back({s.a.value, s.b});
    }
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 100}, {1, 101}, {1, 7}, {2, 102}, {0, 7}}), listed);
    for (PlHd p : shell.AllPolygon()) {
        EXPECT_EQ(7, shell.GetPolygon(p)->freeAttribute4);
    }
    // Polygons 0 and 1 are each listed twice, first with the old value and then with the 7 already
    // written. The restore must therefore let the earliest entry win, as going from last to first
    // does: polygon 0 gets 7 and then 100. In list order it would end at 7.
    shell.RestoreFreeAttribute4OfPolygon((int)saved.GetN(), saved.GetArray());
    for (PlHd p : shell.AllPolygon()) {
        EXPECT_EQ(100 + p.value, shell.GetPolygon(p)->freeAttribute4);
    }

    KxArray<KxPair<VtHd, int>, 64> vsaved;
    const VtHd corner = VtHd(0);
    ASSERT_EQ(KXOK, shell.SaveFreeAttribute4OfVertexAndNeighbor(vsaved, 1, &corner, 3));
    // The grid has 4 vertices to a row, so the corner 0 is joined by edges to 1 and 4; the vertex
    // diagonally across, 5, is not a neighbour.
    ASSERT_EQ(3, vsaved.GetN());  // the corner and its two grid neighbours
    EXPECT_EQ(3, shell.GetVertex(VtHd(1))->freeAttribute4);
    EXPECT_EQ(3, shell.GetVertex(VtHd(4))->freeAttribute4);
    shell.RestoreFreeAttribute4OfVertex((int)vsaved.GetN(), vsaved.GetArray());
    EXPECT_EQ(0, shell.GetVertex(VtHd(4))->freeAttribute4);
    shell.DetachSearchTable();
}

TEST(KxShell, SpecialAttributeOfFrozenVertexOnlyThroughMaybeFrozen)
{
    KxShell shell;
    const VtHd v = shell.AddVertexH(KxVec3(0, 0, 0));
    // Any distinct non-null address will do as a tag: the test compares the pointer and does not
    // read through it.
    KxShellSpecialAttribute *tag = reinterpret_cast<KxShellSpecialAttribute *>(&shell);
    ASSERT_EQ(KXOK, shell.SetSpecialAttributeVertex(v, tag));
    shell.FreezeVertex(v);
    EXPECT_EQ(tag, shell.GetSpecialAttributeVertexMaybeFrozen(v));
    KxRecordingOutput recorded;
    EXPECT_EQ(nullptr, shell.GetSpecialAttributeVertex(v));
    EXPECT_EQ(BadVertexText, recorded.Take());
    // Slot 9 was never used, so even the lookup that admits frozen vertices fails, with a text
    // that does not mention freezing.
    EXPECT_EQ(nullptr, shell.GetSpecialAttributeVertexMaybeFrozen(VtHd(9)));
    EXPECT_EQ("KxShell::GetVertex()\n  Trying to access to a vertex by a handle for another shell!!\n", recorded.Take());
    EXPECT_EQ(KXERR, shell.SetSpecialAttributePolygon(PlHd(0), tag));
    EXPECT_EQ(BadPolygonText, recorded.Take());
}

TEST(KxShell, AddPolygonVertexMarksNewVertices)
{
    KxShell shell;
    const KxVec3 pos[3] = {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(0, 1, 0)};
    const int values[3] = {5, 6, 7};
    const PlHd p = shell.AddPolygonVertex(3, pos, 2, values);
    ASSERT_FALSE(p.IsNull());
    for (int i = 0; i < 3; ++i) {
        // The third argument is written to freeAttribute3 of every new vertex, and each entry of
        // the array to freeAttribute4 of the vertex at the same place in the loop.
        const KxShellVertex *v = shell.GetVertex(shell.GetVertexListOfPolygon(p)[i]);
        EXPECT_EQ(2, v->freeAttribute3);
        EXPECT_EQ(values[i], v->freeAttribute4);
    }
    // This shorter form gives the index of the new polygon instead of a handle: 1, as one polygon
    // was there before. Equal positions are not shared, so three more vertices make 6.
    EXPECT_EQ(1, shell.AddPolygonVertex(3, pos));
    EXPECT_EQ(6, shell.GetNumVertex());
}

}  // namespace
