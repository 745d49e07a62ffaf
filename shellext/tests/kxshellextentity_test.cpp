/*
 * Exercises the const edges, face groups and volumes of KxShellExt, its element stores and its
 * temporary colour overrides. Each test builds its own shell, mostly from the fixture's cube,
 * where three faces meet at a vertex and so give it three uses. Elements are then edited, frozen,
 * melted and deleted, and the effect is followed through the counts: a live listing raises
 * useCount on what it lists, a frozen one raises frozenUseCount instead. Several tests enable
 * search first and end with TestSearchTable, which must still hold after those edits.
 */
#include <gtest/gtest.h>

#include "kxshellextfixture.h"
#include "shellext/kxshellext.h"
#include "shellext/kxshellextsearchtable.h"

namespace {

// The attribute pointer is dereferenced unchecked, so v must name a vertex the shell still holds.
int UseCount(const KxShellExt &shl, VtHd v)
{
    return shl.GetVertexAttribMaybeFrozen(v)->useCount;
}

int PolygonUse(const KxShellExt &shl, PlHd p)
{
    return shl.GetPolygonAttribMaybeFrozen(p)->useCount;
}

TEST(KxShellExtConstEdge, ChainEditsCountUses)
{
    KxShellExt shl;
    KxTestExtCube cube = KxMakeTestExtCube(shl);
    const CeHd ce = shl.AddConstEdge(0, nullptr, KXFALSE);
    EXPECT_EQ(0, shl.GetConstEdgeVertex(ce).GetN());
    const VtHd more[3] = {cube.vtx[6], cube.vtx[7], cube.vtx[6]};
    ASSERT_EQ(KXOK, shl.AddConstEdgeVertex(ce, 3, more));
    // Listings are counted, not distinct users: the chain names vtx[6] twice, so the three faces
    // plus two make 5.
    EXPECT_EQ(3 + 2, UseCount(shl, cube.vtx[6]));
    EXPECT_EQ(KXERR, shl.FreezeVertex(cube.vtx[6]));

    const VtHd chain[2] = {cube.vtx[0], cube.vtx[1]};
    // A loop argument that is neither KXFALSE nor KXTRUE leaves the flag as it was, while the
    // chain is still replaced. vtx[6] therefore drops back to its 3 faces and vtx[0] rises to 3 +
    // 1 = 4.
    ASSERT_EQ(KXOK, shl.ModifyConstEdge(ce, 2, chain, (KXBOOL)2));
    EXPECT_EQ(KXFALSE, shl.IsConstEdgeLoop(ce));
    EXPECT_EQ(3, UseCount(shl, cube.vtx[6]));
    EXPECT_EQ(4, UseCount(shl, cube.vtx[0]));
    ASSERT_EQ(KXOK, shl.ModifyConstEdge(ce, 2, chain, KXTRUE));
    EXPECT_EQ(KXTRUE, shl.IsConstEdgeLoop(ce));

    KxVec3 end[2];
    EXPECT_EQ(KXERR, shl.GetConstEdgeEndPoint(end, ce));  // a loop has no ends
    // Even the refused call leaves both ends equal, so a caller that misses KXERR sees a segment
    // without extent in x.
    EXPECT_EQ(end[0].x, end[1].x);
    shl.SetConstEdgeIsLoop(ce, KXFALSE);
    EXPECT_EQ(KXOK, shl.GetConstEdgeEndPoint(end, ce));
    EXPECT_DOUBLE_EQ(1.0, end[1].x);

    // Each delete handles one state only: this one refuses a live edge, and DeleteConstEdge
    // refuses a frozen one.
    EXPECT_EQ(KXERR, shl.DeleteFrozenConstEdge(ce));
    ASSERT_EQ(KXOK, shl.DeleteConstEdge(ce));
    EXPECT_EQ(3, UseCount(shl, cube.vtx[0]));
    // A deleted handle can still be asked. The loop query answers 2, which is neither KXTRUE nor
    // KXFALSE, so the result must be compared with KXTRUE and not just tested for nonzero.
    EXPECT_EQ((KXBOOL)2, shl.IsConstEdgeLoop(ce));
    EXPECT_EQ(-1, shl.GetConstEdgeIdent(ce));
    EXPECT_STREQ("", shl.GetConstEdgeLabel(ce));
}

// Freezing hides the edge from counting, key lookup and vertex lookup but keeps its handle and
// key, so that melting brings back the same element under the same key.
TEST(KxShellExtConstEdge, FreezeMeltRestoresEverything)
{
    KxShellExt shl;
    ASSERT_EQ(KXOK, shl.EnableSearch());
    KxTestExtCube cube = KxMakeTestExtCube(shl);
    const CeHd ce = shl.AddConstEdge(3, cube.vtx.data(), KXFALSE);
    const unsigned int key = shl.GetSearchKey(ce);
    ASSERT_EQ(KXOK, shl.FreezeConstEdge(ce));
    EXPECT_EQ(0, shl.GetNumConstEdge());
    EXPECT_TRUE(shl.FindConstEdge(key).IsNull());
    EXPECT_EQ(0, shl.GetNumConstEdgeUsingVertex(cube.vtx[1]));
    // The edge's use moves from one counter to the other: useCount falls from 4 to 3 while
    // frozenUseCount becomes 1.
    EXPECT_EQ(3, UseCount(shl, cube.vtx[1]));
    EXPECT_EQ(1, shl.GetVertexAttrib(cube.vtx[1])->frozenUseCount);
    EXPECT_EQ(KXERR, shl.DeleteConstEdge(ce));
    ASSERT_EQ(KXOK, shl.MeltConstEdge(ce));
    EXPECT_EQ(ce, shl.FindConstEdge(key));
    EXPECT_EQ(key, shl.GetSearchKey(ce));
    EXPECT_EQ(1, shl.GetNumConstEdgeUsingVertex(cube.vtx[1]));
    EXPECT_EQ(0, shl.GetVertexAttrib(cube.vtx[1])->frozenUseCount);
    ASSERT_EQ(KXOK, shl.FreezeConstEdge(ce));
    ASSERT_EQ(KXOK, shl.DeleteFrozenConstEdge(ce));
    // Deleting a frozen edge must also give back its frozen uses, or the vertex would keep
    // counting an edge that is gone.
    EXPECT_EQ(0, shl.GetVertexAttrib(cube.vtx[1])->frozenUseCount);
    EXPECT_EQ(KXTRUE, shl.TestSearchTable());
}

TEST(KxShellExtConstEdge, AttribKeepsIdentAndIterationRunsBothWays)
{
    KxShellExt shl;
    const VtHd v = shl.AddVertex(KxVec3(0, 0, 0));
    CeHd ce[3];
    for (CeHd &c : ce) {
        c = shl.AddConstEdge(1, &v, KXFALSE);
    }
    shl.SetConstEdgeIdent(ce[0], 4);
    KxShellExt::ConstEdgeAttrib attrib = shl.GetConstEdgeAttrib(ce[0]);
    attrib.ident = 9;
    attrib.label.Set("x");
    attrib.SetNoRemesh(KXTRUE);
    attrib.boundaryLayer.layerCount = 3;
    ASSERT_EQ(KXOK, shl.SetConstEdgeAttrib(ce[0], attrib));
    // The identifier belongs to the edge and is not taken from the attributes: 4 stays although
    // attrib carried 9. Label, flag and boundary layer are copied.
    EXPECT_EQ(4, shl.GetConstEdgeIdent(ce[0]));
    EXPECT_STREQ("x", shl.GetConstEdgeLabel(ce[0]));
    EXPECT_EQ(KXTRUE, shl.GetConstEdgeAttrib(ce[0]).NoRemesh());
    EXPECT_EQ(3, shl.GetConstEdgeAttrib(ce[0]).boundaryLayer.layerCount);

    shl.FreezeConstEdge(ce[2]);
    std::vector<int> back;
    // A null handle starts the backward walk at the last live edge. ce[2] is frozen and skipped,
    // which leaves ce[1] and then ce[0].
    for (CeHd c; shl.MoveToPrevConstEdge(c) == KXOK;) {
        back.push_back(c.value);
    }
    EXPECT_EQ((std::vector<int>{ce[1].value, ce[0].value}), back);
}

TEST(KxShellExtFaceGroup, OnePolygonOneFaceGroupWithTable)
{
    KxShellExt shl;
    ASSERT_EQ(KXOK, shl.EnableSearch());
    KxTestExtCube cube = KxMakeTestExtCube(shl);
    const FgHd a = shl.AddFaceGroup(2, cube.plg.data());
    ASSERT_FALSE(a.IsNull());
    // A polygon belongs to at most one face group, so the add fails as a whole and creates no
    // empty group.
    EXPECT_TRUE(shl.AddFaceGroup(1, &cube.plg[1]).IsNull());
    EXPECT_EQ(1, shl.GetNumFaceGroup());
    // With nothing to add, even a null group handle is accepted.
    EXPECT_EQ(KXOK, shl.AddFaceGroupPolygon(FgHd(), 0, nullptr));
    EXPECT_EQ(KXERR, shl.AddFaceGroupPolygon(a, 1, &cube.plg[0]));
    const PlHd twice[3] = {cube.plg[2], cube.plg[2], cube.plg[0]};
    // The group may list its own polygon again, and repeats collapse: {2, 2, 0} becomes two
    // members with one use each. plg[1] is dropped and becomes free for another group.
    ASSERT_EQ(KXOK, shl.ModifyFaceGroup(a, 3, twice));
    EXPECT_EQ(1, PolygonUse(shl, cube.plg[2]));
    EXPECT_EQ(1, PolygonUse(shl, cube.plg[0]));
    EXPECT_EQ(0, PolygonUse(shl, cube.plg[1]));
    EXPECT_TRUE(shl.FindFaceGroupFromPolygon(cube.plg[1]).IsNull());
    EXPECT_EQ(KXERR, shl.FreezePolygon(cube.plg[2]));

    EXPECT_TRUE(shl.DeleteFaceGroupPolygon(cube.plg[3]).IsNull());
    const PlHd dup[2] = {cube.plg[2], cube.plg[2]};
    // A polygon named twice is removed once, so its count ends at 0 and not below, and only plg[0]
    // remains.
    EXPECT_EQ(KXTRUE, shl.DeleteFaceGroupPolygonMulti(2, dup));
    EXPECT_EQ(0, PolygonUse(shl, cube.plg[2]));
    EXPECT_EQ(1, shl.GetFaceGroup(a).GetN());
    EXPECT_EQ(KXTRUE, shl.TestSearchTable());
}

TEST(KxShellExtFaceGroup, FreezeMeltAndDelete)
{
    KxShellExt shl;
    ASSERT_EQ(KXOK, shl.EnableSearch());
    KxTestExtCube cube = KxMakeTestExtCube(shl);
    const FgHd fg = shl.AddFaceGroup(3, cube.plg.data());
    shl.SetFaceGroupLabel(fg, "old");
    ASSERT_EQ(KXOK, shl.FreezeFaceGroup(fg));
    EXPECT_EQ(0, shl.GetNumFaceGroup());
    EXPECT_EQ(0, PolygonUse(shl, cube.plg[0]));
    EXPECT_EQ(1, shl.GetPolygonAttrib(cube.plg[0])->frozenUseCount);
    EXPECT_TRUE(shl.FindFaceGroupFromPolygon(cube.plg[0]).IsNull());
    // A frozen group still protects its polygons from deletion, because melting needs them.
    // Freezing a polygon only requires that no live element uses it.
    EXPECT_EQ(KXERR, shl.DeletePolygon(cube.plg[0]));
    EXPECT_EQ(KXOK, shl.FreezePolygon(cube.plg[0]));
    EXPECT_EQ(KXOK, shl.MeltPolygon(cube.plg[0]));
    ASSERT_EQ(KXOK, shl.MeltFaceGroup(fg));
    EXPECT_EQ(fg, shl.FindFaceGroupFromPolygon(cube.plg[0]));
    EXPECT_EQ(1, PolygonUse(shl, cube.plg[0]));
    EXPECT_EQ(0, shl.GetPolygonAttrib(cube.plg[0])->frozenUseCount);

    ASSERT_EQ(KXOK, shl.DeleteFaceGroup(fg));
    const FgHd reused = shl.AddFaceGroup(0, nullptr);
    // The slot of a deleted group is handed out again, so the old handle now names the new group.
    // Identifier, label and polygons must not leak over from the old one.
    EXPECT_EQ(fg, reused);
    EXPECT_EQ(-1, shl.GetFaceGroupIdent(reused));
    EXPECT_STREQ("", shl.GetFaceGroupLabel(reused));
    EXPECT_EQ(0, shl.GetFaceGroup(reused).GetN());
    EXPECT_EQ(KXTRUE, shl.TestSearchTable());
}

// A frozen group does not reserve its polygons, so the one-group rule has to be checked again when
// it melts.
TEST(KxShellExtFaceGroup, MeltRefusesPolygonsTakenMeanwhile)
{
    KxShellExt shl;
    ASSERT_EQ(KXOK, shl.EnableSearch());
    KxTestExtCube cube = KxMakeTestExtCube(shl);
    const FgHd a = shl.AddFaceGroup(2, cube.plg.data());
    ASSERT_EQ(KXOK, shl.FreezeFaceGroup(a));
    const FgHd b = shl.AddFaceGroup(1, &cube.plg[1]);
    ASSERT_FALSE(b.IsNull());
    EXPECT_EQ(KXERR, shl.MeltFaceGroup(a));  // plg[1] would be in two face groups
    EXPECT_EQ(b, shl.FindFaceGroupFromPolygon(cube.plg[1]));
    ASSERT_EQ(KXOK, shl.DeleteFaceGroup(b));
    EXPECT_EQ(KXOK, shl.MeltFaceGroup(a));
    EXPECT_EQ(a, shl.FindFaceGroupFromPolygon(cube.plg[1]));
    EXPECT_EQ(KXTRUE, shl.TestSearchTable());
}

TEST(KxShellExtFaceGroup, ForceDeleteReturnsTheDelete)
{
    KxShellExt shl;
    KxTestExtCube cube = KxMakeTestExtCube(shl);
    shl.AddFaceGroup(1, &cube.plg[0]);
    EXPECT_EQ(KXERR, shl.ForceDeletePolygon(cube.plg[0]));  // no search: the face group keeps it
    EXPECT_EQ(6, shl.GetNumPolygon());
    ASSERT_EQ(KXOK, shl.EnableSearch());
    EXPECT_EQ(KXOK, shl.ForceDeletePolygon(cube.plg[0]));
    EXPECT_EQ(5, shl.GetNumPolygon());
    EXPECT_EQ(KXOK, shl.ForceDeleteMultiPolygon(2, &cube.plg[1]));
    // plg[1] went with the call before, and deleting a dead polygon is an error.
    EXPECT_EQ(KXERR, shl.ForceDeleteMultiPolygon(1, &cube.plg[1]));
}

TEST(KxShellExtVolume, UseCountsAndSkippedListings)
{
    KxShellExt shl;
    ASSERT_EQ(KXOK, shl.EnableSearch());
    KxTestExtCube cube = KxMakeTestExtCube(shl);
    const FgHd a = shl.AddFaceGroup(1, &cube.plg[0]), b = shl.AddFaceGroup(1, &cube.plg[1]);
    const FgHd list[3] = {a, b, a};
    const VlHd vl = shl.AddVolume(3, list);
    // The volume lists a twice, which counts as two uses and also as two entries in the lookup
    // from face group to volume.
    EXPECT_EQ(2, shl.GetFaceGroupAttrib(a).useCount);
    long n;
    const KxShellExt::VolumeHandle *found;
    ASSERT_EQ(KXOK, shl.GetExtSearchTable()->FindVolumeFromFaceGroup(n, found, a));
    EXPECT_EQ(2, n);

    ASSERT_EQ(KXOK, shl.FreezeFaceGroup(b));  // listed by a live volume: freezing is allowed
    ASSERT_EQ(KXOK, shl.FreezeVolume(vl));
    EXPECT_EQ(KXERR, shl.FreezeVolume(vl));
    EXPECT_EQ(2, shl.GetFaceGroupAttrib(a).frozenUseCount);
    ASSERT_EQ(KXOK, shl.DeleteFrozenFaceGroup(b));
    // b was deleted while the volume was frozen. Melting skips the dead listing and restores only
    // the two uses of a.
    ASSERT_EQ(KXOK, shl.MeltVolume(vl));
    EXPECT_EQ(2, shl.GetFaceGroupAttrib(a).useCount);
    EXPECT_EQ(KXTRUE, shl.TestSearchTable());
    ASSERT_EQ(KXOK, shl.ModifyVolume(vl, 1, &a));
    EXPECT_EQ(1, shl.GetFaceGroupAttrib(a).useCount);
    ASSERT_EQ(KXOK, shl.AddVolumeFaceGroup(vl, 1, &a));
    EXPECT_EQ(2, shl.GetFaceGroupAttrib(a).useCount);

    KxShellExt::Volume attrib;
    attrib.label.Set("inner");
    attrib.faceGroups.AppendItem(b);
    // Only the label is taken over. The face groups in attrib are ignored, as taking them would
    // bypass the use counts, so the volume still lists a twice.
    ASSERT_EQ(KXOK, shl.SetVolumeAttrib(vl, attrib));
    EXPECT_STREQ("inner", shl.GetVolumeLabel(vl));
    EXPECT_EQ(0, shl.GetVolumeAttrib(vl).faceGroups.GetN());
    const FgHd *listed;
    ASSERT_EQ(KXOK, shl.GetVolume(n, listed, vl));
    EXPECT_EQ(2, n);
    ASSERT_EQ(KXOK, shl.DeleteVolume(vl));
    EXPECT_EQ(0, shl.GetFaceGroupAttrib(a).useCount);
    EXPECT_EQ(KXTRUE, shl.TestSearchTable());
}

TEST(KxShellExtStore, KeysNotHandles)
{
    KxShellExt shl;
    const VtHd v = shl.AddVertex(KxVec3(0, 0, 0));
    const CeHd a = shl.AddConstEdge(1, &v, KXFALSE), b = shl.AddConstEdge(1, &v, KXFALSE);
    KxShellExt::ConstEdgeStore store(shl);
    EXPECT_EQ(KXOK, store.AddConstEdge(a));
    EXPECT_EQ(KXERR, store.Add(a));
    EXPECT_EQ(1, store.GetN());
    shl.FreezeConstEdge(a);
    // The store remembers search keys, and a frozen element cannot be found by its key, so
    // membership lapses on freezing and returns on melting without touching the store.
    EXPECT_EQ(KXFALSE, store.IsIncluded(a));
    shl.MeltConstEdge(a);
    EXPECT_EQ(KXTRUE, store.IsIncluded(a));
    EXPECT_EQ(KXOK, store.DeleteConstEdge(a));
    EXPECT_EQ(0, store.GetN());

    store.Add(CeHd());  // the null key stands for every dead handle
    shl.FreezeConstEdge(b);
    EXPECT_EQ(KXTRUE, store.IsIncluded(b));
    store.CleanUp();
    EXPECT_EQ(&shl, store.GetShell());
    KxShellExt::VolumeStore unbound;
    // Without a shell there is nothing to look a key up in, so an unbound store refuses to add and
    // includes nothing.
    EXPECT_EQ(KXERR, unbound.AddVolume(KxShellExt::VolumeHandle(0)));
    EXPECT_EQ(KXFALSE, unbound.IsIncluded(KxShellExt::VolumeHandle(0)));
}

TEST(KxShellExtTemporaryModification, OverridesFollowKeys)
{
    KxShellExt shl;
    KxTestExtCube cube = KxMakeTestExtCube(shl);
    KxColor own;
    own.SetIntRGB(1, 2, 3);
    shl.SetPolygonColor(cube.plg[1], own);
    KxShellExt::TemporaryModification tmp;
    EXPECT_EQ(KXFALSE, tmp.Changed());
    tmp.SetShell(shl);
    KxColor red, blue;
    red.SetIntRGB(255, 0, 0);
    blue.SetIntRGB(0, 0, 255);
    tmp.SetColor(cube.plg[0], red);
    tmp.SetColor(cube.plg[0], blue);
    // The later override replaces the earlier one, and a polygon without an override shows its own
    // colour, here blue 3.
    EXPECT_EQ(255, tmp.GetColor(cube.plg[0]).Bi());
    EXPECT_EQ(3, tmp.GetColor(cube.plg[1]).Bi());
    EXPECT_EQ(KXTRUE, tmp.PolygonColorChanged());
    tmp.ClearChangeFlag();
    tmp.CleanUp();
    // Dropping overrides is itself a change, since the polygons go back to their own colours.
    // Cleaning an already empty table is none, so the flag stays clear the second time.
    EXPECT_EQ(KXTRUE, tmp.Changed());
    EXPECT_EQ(shl.KxShell::GetColor(cube.plg[0]).Bi(), tmp.GetColor(cube.plg[0]).Bi());
    tmp.ClearChangeFlag();
    tmp.CleanUp();
    EXPECT_EQ(KXFALSE, tmp.Changed());
    for (int i = 0; i < 6; ++i) {  // more than four per bucket makes the table grow
        tmp.SetColor(cube.plg[i], KxColor(0.0, 0.0, i / 10.0));
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(KxColor(0.0, 0.0, i / 10.0).Bi(), tmp.GetColor(cube.plg[i]).Bi());
    }
}

}  // namespace
