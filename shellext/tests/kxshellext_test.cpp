/*
 * Checks the extended mesh through its public calls: vertex use counts, freezing and melting,
 * setters, key numbering, copying, moving and attribute records. Most tests build a small mesh,
 * often the fixture's cube, change it, and read counts, keys and records back. The expected counts
 * rest on the cube's layout, in which three faces meet at a corner and faces 0, 2 and 4 share
 * corner 0. RichMesh adds labels, idents, a const edge, a face group and a volume for the copy and
 * move tests.
 */
#include <gtest/gtest.h>

#include "kxshellextfixture.h"
#include "shellext/kxshellext.h"

namespace {

// The look-up also finds frozen vertices, so a count can be followed across a freeze. A vertex
// without a record gives -99, which makes the expectation fail, or match on purpose, instead of
// reading through null.
int Use(const KxShellExt &shl, VtHd v)
{
    const KxShellExt::VertexAttrib *a = shl.GetVertexAttribMaybeFrozen(v);
    return (a != nullptr ? a->useCount : -99);
}

// Uses by frozen polygons are counted apart from uses by live ones, hence the second helper.
int FrozenUse(const KxShellExt &shl, VtHd v)
{
    const KxShellExt::VertexAttrib *a = shl.GetVertexAttribMaybeFrozen(v);
    return (a != nullptr ? a->frozenUseCount : -99);
}

TEST(KxShellExtRecords, FlagsAndTracking)
{
    KxShellExt::VertexAttrib v;
    v.SetRound(KXTRUE);
    v.SetConstrained(KXTRUE);
    // The two flags are separate bits, 1 and 2, so both together read 3.
    EXPECT_EQ(3u, v.flags);
    v.SetRound((KXBOOL)2);  // anything but KXTRUE clears
    EXPECT_EQ(KXFALSE, v.IsRound());
    EXPECT_EQ(KXTRUE, v.IsConstrained());
    // Edge and polygon tracking are stored side by side: setting the polygon afterwards leaves 4
    // and 7 in place.
    v.SetVertexTrackingToEdge(4, 7);
    v.SetVertexTrackingToPolygon(2);
    EXPECT_EQ(4, v.trackingVertex0);
    EXPECT_EQ(7, v.trackingVertex1);
    EXPECT_EQ(2, v.trackingPolygon);
    // A use count belongs to the vertex and not to its attributes, so CopyFrom brings the tracking
    // across but w keeps its 1 instead of taking 5.
    v.useCount = 5;
    KxShellExt::VertexAttrib w;
    w.useCount = 1;
    w.CopyFrom(v);
    EXPECT_EQ(1, w.useCount);
    EXPECT_EQ(2, w.trackingPolygon);

    KxShellExt::PolygonAttrib p;
    p.SetNoShading(KXTRUE);
    p.SetAsLight(KXTRUE);
    p.SetTwoSided(KXTRUE);
    // Three separate bits, 1 + 2 + 4. Clearing two-sided leaves 5, so that flag is the bit worth
    // 2.
    EXPECT_EQ(7u, p.flags);
    p.SetTwoSided(KXFALSE);
    EXPECT_EQ(KXTRUE, p.GetAsLight());
    EXPECT_EQ(5u, p.flags);
}

TEST(KxShellExtRecords, LayerThickness)
{
    struct Case {
        int count, type;
        std::vector<double> want;
    } cases[] = {{3, 1, {0.1, 0.2, 0.4}}, {3, 0, {0.1, 0.1, 0.1}}, {0, 1, {}}, {-2, 1, {}}};
    // With growth type 1 and ratio 2 a layer is twice as thick as the one before: 0.1, 0.2, 0.4.
    // With type 0 the ratio has no effect and the layers stay at 0.1. A count of zero or below
    // gives an empty array.
    for (const Case &c : cases) {
        KxShellExt::BoundaryLayerSpec spec;
        spec.layerCount = c.count;
        spec.firstLayerThickness = 0.1;
        spec.growthType = c.type;
        spec.growthRatio = 2.0;
        const KxArray<double> got = spec.CalculateLayerThickness();
        ASSERT_EQ((long)c.want.size(), got.GetN()) << c.count << " " << c.type;
        for (size_t i = 0; i < c.want.size(); ++i) {
            EXPECT_NEAR(c.want[i], got[i], 1e-15);
        }
    }
}

TEST(KxShellExt, AddingCountsVertexUses)
{
    KxShellExt shl;
    const VtHd a = shl.AddVertex(KxVec3(0, 0, 0)), b = shl.AddVertex(KxVec3(1, 0, 0));
    // The loop names a twice. Uses are counted per position and not per polygon, so a has 2 and b
    // has 1.
    const VtHd loop[3] = {a, b, a};
    const PlHd p = shl.AddPolygon(3, loop);
    EXPECT_EQ(2, Use(shl, a));
    EXPECT_EQ(1, Use(shl, b));
    // While a polygon uses them, a vertex can be neither deleted nor frozen. Deleting the polygon
    // takes both counts back to 0, and only then does the same delete succeed.
    EXPECT_EQ(KXERR, shl.DeleteVertex(a));
    EXPECT_EQ(KXERR, shl.FreezeVertex(b));
    EXPECT_EQ(KXOK, shl.DeletePolygon(p));
    EXPECT_EQ(0, Use(shl, a));
    EXPECT_EQ(0, Use(shl, b));
    EXPECT_EQ(KXOK, shl.DeleteVertex(a));
    EXPECT_EQ(nullptr, shl.GetVertexAttribMaybeFrozen(a));
}

TEST(KxShellExt, FreezeMeltAndDeleteMoveUses)
{
    KxShellExt shl;
    KxTestExtCube cube = KxMakeTestExtCube(shl);
    const VtHd v0 = cube.vtx[0];
    for (int f : {0, 2, 4}) {  // the three faces at corner 0
        ASSERT_EQ(KXOK, shl.FreezePolygon(cube.plg[f]));
    }
    // Freezing a frozen face or melting a live one is refused and must not shift a count; the next
    // two lines would show it. The three freezes above have moved corner 0 from 3 live and 0
    // frozen uses to 0 and 3.
    EXPECT_EQ(KXERR, shl.FreezePolygon(cube.plg[0]));
    EXPECT_EQ(KXERR, shl.MeltPolygon(cube.plg[1]));
    EXPECT_EQ(0, Use(shl, v0));
    EXPECT_EQ(3, FrozenUse(shl, v0));
    // Possible now because the live count is 0. The frozen vertex then disappears from the plain
    // look-up but not from the one that accepts frozen items.
    EXPECT_EQ(KXOK, shl.FreezeVertex(v0));
    EXPECT_EQ(nullptr, shl.GetVertexAttrib(v0));
    EXPECT_NE(nullptr, shl.GetVertexAttribMaybeFrozen(v0));
    EXPECT_EQ(KXERR, shl.DeleteFrozenVertex(v0));  // frozen polygons still use it
    EXPECT_EQ(KXOK, shl.MeltVertex(v0));
    // The vertex is live again and its live count is 0, yet the three frozen faces still refer to
    // it, so it can't be deleted.
    EXPECT_EQ(KXERR, shl.DeleteVertex(v0));
    // Melting one of the three faces returns a use to the live side, giving 1 and 2. Deleting
    // another while frozen lowers only the frozen count, from 2 to 1.
    EXPECT_EQ(KXOK, shl.MeltPolygon(cube.plg[0]));
    EXPECT_EQ(1, Use(shl, v0));
    EXPECT_EQ(2, FrozenUse(shl, v0));
    EXPECT_EQ(KXOK, shl.DeleteFrozenPolygon(cube.plg[2]));
    // The deletes are strict about state: face 1 is live, so the frozen delete refuses it, and
    // face 4 further down is frozen, so the ordinary one does.
    EXPECT_EQ(KXERR, shl.DeleteFrozenPolygon(cube.plg[1]));
    EXPECT_EQ(1, FrozenUse(shl, v0));
    EXPECT_EQ(KXERR, shl.DeletePolygon(cube.plg[4]));  // frozen
}

TEST(KxShellExt, SettersNeedLiveItems)
{
    KxShellExt shl;
    KxTestExtCube cube = KxMakeTestExtCube(shl);
    // Used by no polygon, so it can be frozen straight away, unlike the cube's corners.
    const VtHd lone = shl.AddVertex(KxVec3(5, 5, 5));
    ASSERT_EQ(KXOK, shl.FreezeVertex(lone));
    ASSERT_EQ(KXOK, shl.FreezePolygon(cube.plg[1]));
    EXPECT_EQ(KXERR, shl.SetVertexRoundFlag(lone, KXTRUE));
    EXPECT_EQ(KXERR, shl.SetVertexTrackingToPolygon(VtHd(), 1));
    EXPECT_EQ(KXERR, shl.SetPolygonAsLightFlag(cube.plg[1], KXTRUE));
    EXPECT_EQ(KXERR, shl.SetPolygonVertex(cube.plg[1], 3, cube.vtx.data()));
    // The refused SetPolygonVertex must leave the counts alone. Frozen face 1 holds one of the
    // three uses of corner 4, and the other two are live.
    EXPECT_EQ(1, FrozenUse(shl, cube.vtx[4]));
    EXPECT_EQ(2, Use(shl, cube.vtx[4]));

    EXPECT_EQ(KXOK, shl.SetVertexRoundFlag(cube.vtx[2], KXTRUE));
    EXPECT_EQ(KXTRUE, shl.GetVertexAttrib(cube.vtx[2])->IsRound());
    KxShellExt::VertexAttrib rec;
    // The record replaces the attributes as a whole, which is why the round flag set above is gone
    // afterwards. Its use count is ignored: the corner keeps 3, for its three faces, not 99.
    rec.useCount = 99;
    rec.trackingVertex0 = 3;
    EXPECT_EQ(KXOK, shl.SetVertexAttrib(cube.vtx[2], rec));
    EXPECT_EQ(3, Use(shl, cube.vtx[2]));
    EXPECT_EQ(3, shl.GetVertexAttrib(cube.vtx[2])->trackingVertex0);
    EXPECT_EQ(KXFALSE, shl.GetVertexAttrib(cube.vtx[2])->IsRound());
}

TEST(KxShellExt, SetPolygonVertexMovesUses)
{
    KxShellExt shl;
    KxTestExtCube cube = KxMakeTestExtCube(shl);
    // The old loop gives back one use per position and the new one takes one per position. Corner
    // 0 goes 3 - 1 + 2 = 4, corner 2 goes 3 - 1 = 2, and corner 7 goes 3 + 1 = 4.
    const VtHd tri[3] = {cube.vtx[0], cube.vtx[0], cube.vtx[7]};
    ASSERT_EQ(KXOK, shl.SetPolygonVertex(cube.plg[0], 3, tri));  // was 0 2 3 1
    EXPECT_EQ(4, Use(shl, cube.vtx[0]));
    EXPECT_EQ(2, Use(shl, cube.vtx[2]));
    EXPECT_EQ(4, Use(shl, cube.vtx[7]));
    const KxShell::VertexHandle *loop = shl.GetVertexListOfPolygon(cube.plg[0]);
    EXPECT_EQ(cube.vtx[7], loop[2]);
}

TEST(KxShellExt, PolygonAlpha)
{
    struct Case {
        double alpha;
        int want;
    } cases[] = {{0.5, 127}, {1.0, 255}, {1.5, 255}, {-0.5, 255}, {0.0, 0}, {-0.001, 0}, {1e300, 255}};
    KxShellExt shl;
    KxTestExtCube cube = KxMakeTestExtCube(shl);
    for (const Case &c : cases) {
        ASSERT_EQ(KXOK, shl.SetPolygonAlpha(cube.plg[0], c.alpha));
        EXPECT_EQ(c.want, shl.KxShell::GetColor(cube.plg[0]).Ai()) << c.alpha;
    }
    EXPECT_EQ(KXERR, shl.SetPolygonAlpha(PlHd(), 0.5));
}

TEST(KxShellExt, CleanUpRestartsVertexKeysButNotConstEdgeKeys)
{
    KxShellExt shl;
    KxTestExtCube cube = KxMakeTestExtCube(shl);
    const CeHd ce0 = shl.AddConstEdge(2, cube.vtx.data(), KXFALSE);
    const unsigned int ceKey = shl.GetSearchKey(ce0);
    shl.CleanUp();
    EXPECT_EQ(0, shl.GetNumVertex());
    EXPECT_EQ(0, shl.GetNumConstEdge());
    const VtHd v = shl.AddVertex(KxVec3(0, 0, 0));
    // Vertex keys begin at 1 again, so a vertex key kept from before CleanUp may now name a
    // different vertex. Const-edge keys carry on counting, as the last line checks.
    EXPECT_EQ(1u, shl.KxShell::GetSearchKey(v));
    EXPECT_NE(nullptr, shl.GetVertexAttrib(v));
    const CeHd ce1 = shl.AddConstEdge(1, &v, KXFALSE);
    EXPECT_EQ(ceKey + 1, shl.GetSearchKey(ce1));
}

// Builds a mesh that uses every kind of item: a cube, a round vertex, a tracking vertex, a
// const edge visiting a vertex twice, a labelled face group with ident 7 and a volume.
struct RichMesh {
    KxShellExt shl;
    KxTestExtCube cube;
    CeHd ce;
    FgHd fg;
    VlHd vl;
    RichMesh()
    {
        cube = KxMakeTestExtCube(shl);
        shl.SetVertexRoundFlag(cube.vtx[1], KXTRUE);
        shl.SetVertexTrackingToEdge(cube.vtx[2], 4, 5);
        const VtHd chain[3] = {cube.vtx[0], cube.vtx[1], cube.vtx[0]};
        ce = shl.AddConstEdge(3, chain, KXFALSE);
        shl.SetConstEdgeLabel(ce, "rim");
        shl.SetConstEdgeIdent(ce, 3);
        shl.SetConstEdgeIsCrease(ce, KXTRUE);
        fg = shl.AddFaceGroup(3, cube.plg.data());
        shl.SetFaceGroupLabel(fg, "side");
        shl.SetFaceGroupIdent(fg, 7);
        // The record is read, changed and written back whole, so the fields not named here keep
        // their values.
        KxShellExt::FaceGroupAttrib attrib = shl.GetFaceGroupAttrib(fg);
        attrib.desiredElementSize = 0.25;
        attrib.boundaryLayer.layerCount = 2;
        shl.SetFaceGroupAttrib(fg, attrib);
        vl = shl.AddVolume(1, &fg);
        shl.SetVolumeLabel(vl, "box");
        // Faces 4 and 5 lie outside the face group, which has faces 0 to 2. Freezing face 5 in the
        // copy test therefore leaves the group with its three members.
        shl.SetPolygonAsLightFlag(cube.plg[4], KXTRUE);
        KxColor c;
        c.SetIntRGBA(10, 20, 30, 40);
        shl.SetPolygonColor(cube.plg[5], c);
        shl.AddMetaData("name", "rich");
    }
};

TEST(KxShellExt, CopyGivesNewKeysKeepsAttributesAndDropsIdents)
{
    RichMesh src;
    // The frozen face and the matrix are there to show what a copy does not carry over: frozen
    // items are left out, and the shift by 10 ends up in the stored positions.
    src.shl.FreezePolygon(src.cube.plg[5]);
    KxMatrix4x4 m;
    m.Translate(10, 0, 0);
    src.shl.SetMatrix(m);
    ASSERT_EQ(KXOK, src.shl.EnableSearch());

    KxShellExt dst(src.shl);
    EXPECT_EQ(KXFALSE, dst.IsSearchEnabled());
    EXPECT_EQ(8, dst.GetNumVertex());
    EXPECT_EQ(5, dst.GetNumPolygon());  // the frozen face is not copied
    VtHd v;
    dst.MoveToNextVertex(v);
    KxVec3 pos;
    dst.GetVertexPosition(pos, v);
    EXPECT_NEAR(10.0, pos.x, 1e-12);
    EXPECT_NEAR(10.0, dst.GetVertex(v)->GetPosition().x, 1e-12);  // stored as seen: no matrix

    CeHd ce;
    ASSERT_EQ(KXOK, dst.MoveToNextConstEdge(ce));
    EXPECT_EQ(-1, dst.GetConstEdgeIdent(ce));
    EXPECT_STREQ("rim", dst.GetConstEdgeLabel(ce));
    EXPECT_EQ(KXTRUE, dst.IsCreaseConstEdge(ce));
    KxArray<VtHd, 4> chain;
    KXBOOL loop;
    dst.GetConstEdge(chain, loop, ce);
    ASSERT_EQ(3, chain.GetN());
    EXPECT_EQ(chain[0], chain[2]);
    // Corner 0 lies on faces 0, 2 and 4, so the missing face 5 costs it no use.
    EXPECT_EQ(3 + 2, Use(dst, chain[0]));  // three faces and two chain positions

    FgHd fg = dst.FindFirstFaceGroup();
    EXPECT_EQ(-1, dst.GetFaceGroupIdent(fg));
    EXPECT_STREQ("side", dst.GetFaceGroupLabel(fg));
    EXPECT_EQ(3, dst.GetFaceGroup(fg).GetN());
    EXPECT_DOUBLE_EQ(0.25, dst.GetFaceGroupAttrib(fg).desiredElementSize);
    for (const PlHd &p : dst.GetFaceGroup(fg)) {
        // A polygon's use count counts its listing in a face group, and a face group's its listing
        // in a volume. The copy has to build up both again, and both come to 1 here.
        EXPECT_EQ(1, dst.GetPolygonAttrib(p)->useCount);
    }
    VlHd vl;
    ASSERT_EQ(KXOK, dst.MoveToNextVolume(vl));
    EXPECT_STREQ("box", dst.GetVolumeLabel(vl));
    EXPECT_EQ(1, dst.GetFaceGroupAttrib(fg).useCount);
    EXPECT_EQ(1, dst.GetNumMetaData());
    // The handles are made from slot numbers. The cube was built without freeing a slot, so the
    // copied vertices and faces stand in the same slots as their sources.
    EXPECT_EQ(KXTRUE, dst.GetVertexAttrib(VtHd(1))->IsRound());
    EXPECT_EQ(5, dst.GetVertexAttrib(VtHd(2))->trackingVertex1);
    EXPECT_EQ(KXTRUE, dst.GetPolygonAttrib(PlHd(4))->GetAsLight());

    const unsigned int before = dst.KxShell::GetSearchKey(VtHd(0));
    // Copying a mesh onto itself must leave its vertices and their keys in place.
    dst.CopyFrom(dst);
    EXPECT_EQ(before, dst.KxShell::GetSearchKey(VtHd(0)));
}

// A copy finds what it made of a vertex by the vertex's slot: a slot freed and given to a
// later vertex holds that vertex, so storage order is not the order of making, and a
// polygon's loop still names the same corners.
TEST(KxShellExt, CopyKeepsLoopsThroughReusedSlots)
{
    KxShellExt src;
    const VtHd gone = src.AddVertex(KxVec3(9, 9, 9));
    const VtHd a = src.AddVertex(KxVec3(1, 0, 0)), b = src.AddVertex(KxVec3(0, 1, 0));
    ASSERT_EQ(KXOK, src.DeleteVertex(gone));
    const VtHd c = src.AddVertex(KxVec3(0, 0, 1));
    // The vertex slots now hold c, a, b, while the loop below runs a, c, b. A copy that took the
    // order of storage for the order of making would mix up the corners.
    ASSERT_EQ(gone, c) << "the freed slot is given again";
    const VtHd loop[3] = {a, c, b};
    const PlHd plg = src.AddPolygon(3, loop);
    const FgHd fg = src.AddFaceGroup(1, &plg);
    src.SetFaceGroupLabel(fg, "one");

    KxShellExt dst(src);
    ASSERT_EQ(3, dst.GetNumVertex());
    ASSERT_EQ(1, dst.GetNumPolygon());
    PlHd copied;
    ASSERT_EQ(KXTRUE, dst.MoveToNextPolygon(copied));
    KxArray<KxVec3, 4> corners;
    ASSERT_EQ(KXOK, dst.GetVertexListOfPolygon(corners, copied));
    ASSERT_EQ(3, corners.GetN());
    // Corners are compared by position, because the copy's handles need not equal the source's. No
    // matrix is set, so the positions must match exactly.
    const KxVec3 expected[3] = {KxVec3(1, 0, 0), KxVec3(0, 0, 1), KxVec3(0, 1, 0)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(0.0, (corners[i] - expected[i]).GetLength()) << "corner " << i;
    }
    const FgHd copiedFg = dst.FindFirstFaceGroup();
    EXPECT_STREQ("one", dst.GetFaceGroupLabel(copiedFg));
    ASSERT_EQ(1, dst.GetFaceGroup(copiedFg).GetN());
    EXPECT_EQ(copied, dst.GetFaceGroup(copiedFg)[0]);
}

TEST(KxShellExt, CopyFromPlainShellGivesDefaultRecords)
{
    KxShell plain;
    const VtHd a = plain.AddVertexH(KxVec3(0, 0, 0)), b = plain.AddVertexH(KxVec3(1, 0, 0)), c = plain.AddVertexH(KxVec3(0, 1, 0));
    const VtHd tri[3] = {a, b, c};
    plain.AddPolygonH(3, tri);
    KxShellExt shl;
    KxMakeTestExtCube(shl);
    // An empty chain is enough here: the const edge only has to exist, so that its loss in the
    // assignment can be seen.
    shl.AddConstEdge(0, nullptr, KXFALSE);
    // Assigning a plain mesh replaces the cube and gives the copied items fresh records. The
    // triangle's corners start with the one use its loop makes of each.
    shl = plain;
    EXPECT_EQ(3, shl.GetNumVertex());
    EXPECT_EQ(0, shl.GetNumConstEdge());
    for (VtHd v; shl.MoveToNextVertex(v) == KXTRUE;) {
        EXPECT_EQ(1, Use(shl, v));
    }
    EXPECT_NE(nullptr, shl.GetPolygonAttrib(PlHd(0)));
}


// A record belongs to the item it was made for, not to its slot: an item that the base
// mesh's own adds put into a slot with an old record (a deleted item's, or one from before
// CleanUp, under the same restarted key) has none, and the extended mesh's next add there
// starts from the defaults.
TEST(KxShellExt, RecordsBelongToTheirItemNotToTheirSlot)
{
    struct Case {
        const char *name;
        bool cleanUp;  // CleanUp instead of deleting the items
    };
    for (const Case &c : {Case{"deleted items", false}, Case{"after clean-up", true}}) {
        SCOPED_TRACE(c.name);
        KxShellExt shl;
        const VtHd a = shl.AddVertex(KxVec3(0, 0, 0)), b = shl.AddVertex(KxVec3(1, 0, 0));
        const VtHd pair[2] = {a, b};
        const PlHd p = shl.AddPolygon(2, pair);
        ASSERT_EQ(KXOK, shl.SetVertexRoundFlag(b, KXTRUE));
        ASSERT_EQ(KXOK, shl.SetPolygonAsLightFlag(p, KXTRUE));
        if (c.cleanUp) {
            shl.CleanUp();
        } else {
            // The polygon goes first, since a vertex still in use can't be deleted.
            ASSERT_EQ(KXOK, shl.DeletePolygon(p));
            ASSERT_EQ(KXOK, shl.DeleteVertex(b));
        }
        // The qualified call runs the base mesh's add, which makes no record. The old one, with
        // its round flag, still belonged to this slot and must not show through as the new
        // vertex's.
        const VtHd plainVertex = shl.KxShell::AddVertexH(KxVec3(2, 0, 0));
        const VtHd loop[2] = {plainVertex, plainVertex};
        const PlHd plainPolygon = shl.KxShell::AddPolygonH(2, loop);
        // After the deletes the freed slot of b is given again; after CleanUp the slots start
        // over, so the first one, once held by a, comes up.
        EXPECT_EQ(c.cleanUp ? a : b, plainVertex);
        EXPECT_EQ(p, plainPolygon);
        EXPECT_EQ(nullptr, shl.GetVertexAttribMaybeFrozen(plainVertex));
        EXPECT_EQ(nullptr, shl.GetPolygonAttribMaybeFrozen(plainPolygon));

        // Removing the plain items frees the same slots once more, now for the extended adds.
        // Those must begin with default records, without the round and as-light flags set at the
        // start.
        ASSERT_EQ(KXOK, shl.KxShell::DeletePolygon(plainPolygon));
        ASSERT_EQ(KXOK, shl.KxShell::DeleteVertex(plainVertex));
        const VtHd v = shl.AddVertex(KxVec3(3, 0, 0));
        const VtHd again[2] = {v, v};
        const PlHd q = shl.AddPolygon(2, again);
        EXPECT_EQ(plainVertex, v);
        ASSERT_NE(nullptr, shl.GetVertexAttrib(v));
        EXPECT_EQ(KXFALSE, shl.GetVertexAttrib(v)->IsRound());
        ASSERT_NE(nullptr, shl.GetPolygonAttrib(q));
        EXPECT_EQ(KXFALSE, shl.GetPolygonAttrib(q)->GetAsLight());
    }
}

// A whole record written through the pointer the mesh gives keeps it the item's record.
TEST(KxShellExt, WholeRecordWrittenInPlaceStaysTheItems)
{
    KxShellExt shl;
    KxTestExtCube cube = KxMakeTestExtCube(shl);
    KxShellExt::PolygonAttrib plRec;
    // 4 is the as-light bit, so the getter can show that the whole record arrived.
    plRec.flags = 4;
    plRec.extraValue = 2.5;
    *shl.GetEditablePolygonAttrib(cube.plg[3]) = plRec;
    KxShellExt::VertexAttrib vtRec;
    vtRec.trackingPolygon = 7;
    *shl.GetVertexAttrib(cube.vtx[5]) = vtRec;
    // The assigned records were made on their own and belonged to no item. A non-null look-up
    // shows that the tie between item and record outlasts the assignment, and Initialize below
    // must keep it too.
    ASSERT_NE(nullptr, shl.GetPolygonAttrib(cube.plg[3]));
    EXPECT_EQ(KXTRUE, shl.GetPolygonAttrib(cube.plg[3])->GetAsLight());
    EXPECT_EQ(2.5, shl.GetPolygonAttrib(cube.plg[3])->extraValue);
    ASSERT_NE(nullptr, shl.GetVertexAttrib(cube.vtx[5]));
    EXPECT_EQ(7, shl.GetVertexAttrib(cube.vtx[5])->trackingPolygon);
    shl.GetEditablePolygonAttrib(cube.plg[3])->Initialize();
    ASSERT_NE(nullptr, shl.GetPolygonAttrib(cube.plg[3]));
    EXPECT_EQ(KXFALSE, shl.GetPolygonAttrib(cube.plg[3])->GetAsLight());
}

// A slot that the base mesh's add fills between two extended adds gets no record, also
// where a record from before CleanUp had the same slot and key; a polygon's use count skips
// that vertex.
TEST(KxShellExt, PlainAddsBetweenExtendedAddsHaveNoRecord)
{
    KxShellExt shl;
    // The old records carry the round flag and lie in the first three slots, exactly where the
    // three adds after CleanUp will land.
    for (int i = 0; i < 3; ++i) {
        shl.SetVertexRoundFlag(shl.AddVertex(KxVec3(i, 1, 0)), KXTRUE);
    }
    shl.CleanUp();
    const VtHd first = shl.AddVertex(KxVec3(0, 0, 0));
    const VtHd plain = shl.KxShell::AddVertexH(KxVec3(1, 0, 0));
    const VtHd last = shl.AddVertex(KxVec3(2, 0, 0));
    EXPECT_NE(nullptr, shl.GetVertexAttrib(first));
    EXPECT_EQ(nullptr, shl.GetVertexAttrib(plain));
    EXPECT_NE(nullptr, shl.GetVertexAttrib(last));
    const VtHd loop[3] = {first, plain, last};
    shl.AddPolygon(3, loop);
    EXPECT_EQ(1, Use(shl, first));
    // The plain vertex sits in the loop but has no record to count in, so the helper answers -99
    // while its neighbours get 1.
    EXPECT_EQ(-99, Use(shl, plain));
    EXPECT_EQ(1, Use(shl, last));
}
TEST(KxShellExt, MoveKeepsHandlesKeysAndSearch)
{
    RichMesh src;
    ASSERT_EQ(KXOK, src.shl.EnableSearch());
    // A move must also bring frozen items, which a copy leaves out; the const edge is melted in
    // its new home further down.
    src.shl.FreezeConstEdge(src.ce);
    const unsigned int fgKey = src.shl.GetSearchKey(src.fg);
    const unsigned int vKey = src.shl.KxShell::GetSearchKey(src.cube.vtx[3]);

    KxShellExt dst;
    ASSERT_EQ(KXOK, dst.EnableSearch());
    // The destination has content and search tables of its own, and both must give way to what is
    // moved in.
    KxMakeTestExtCube(dst);
    dst.MoveFrom(src.shl);

    EXPECT_EQ(KXTRUE, dst.IsSearchEnabled());
    EXPECT_EQ(KXFALSE, src.shl.IsSearchEnabled());
    // Unlike a copy, a move keeps handles and keys, so those taken from the source beforehand are
    // used on the destination from here on.
    EXPECT_EQ(src.fg, dst.FindFaceGroup(fgKey));
    EXPECT_EQ(vKey, dst.KxShell::GetSearchKey(src.cube.vtx[3]));
    EXPECT_EQ(src.cube.vtx[3], dst.FindVertex(vKey));
    EXPECT_EQ(src.fg, dst.FindFaceGroupFromPolygon(src.cube.plg[1]));
    // A cube has 12 edges; the destination's former cube would make it 24 if it were still there.
    EXPECT_EQ(12, dst.GetNumEdge());
    EXPECT_EQ(KXTRUE, dst.TestSearchTable());
    EXPECT_EQ(KXOK, dst.MeltConstEdge(src.ce));
    // The chain runs 0, 1, 0 and passes corner 1 once. The edge is found again after melting,
    // although it was frozen when the mesh was moved.
    EXPECT_EQ(1, dst.GetNumConstEdgeUsingVertex(src.cube.vtx[1]));
    EXPECT_EQ(7, dst.GetFaceGroupIdent(src.fg));
    EXPECT_EQ(KXTRUE, dst.GetVertexAttrib(src.cube.vtx[1])->IsRound());

    const VtHd fresh = dst.AddVertex(KxVec3(2, 2, 2));
    // The key counter moves along with the mesh, so a new vertex gets a key above the moved ones
    // and can't collide with them.
    EXPECT_LT(dst.KxShell::GetSearchKey(src.cube.vtx[7]), dst.KxShell::GetSearchKey(fresh));
    EXPECT_NE(nullptr, dst.GetVertexAttrib(fresh));

    // The source is left empty but usable: it can take new vertices with records, and its keys
    // start at 1 again.
    EXPECT_EQ(0, src.shl.GetNumVertex());
    EXPECT_EQ(0, src.shl.GetNumFaceGroup());
    const VtHd again = src.shl.AddVertex(KxVec3(0, 0, 0));
    EXPECT_NE(nullptr, src.shl.GetVertexAttrib(again));
    EXPECT_EQ(1u, src.shl.KxShell::GetSearchKey(again));
}

TEST(KxShellExt, EncacheNumbersLiveItemsOnly)
{
    KxShellExt shl;
    const VtHd v = shl.AddVertex(KxVec3(0, 0, 0));
    CeHd ce[4];
    for (CeHd &c : ce) {
        c = shl.AddConstEdge(1, &v, KXFALSE);
    }
    shl.FreezeConstEdge(ce[1]);
    shl.Encache();
    // The frozen const edge takes no number, so edges 0, 2 and 3 become indices 0, 1 and 2. Index
    // 3 is then past the end and gives a null handle.
    EXPECT_EQ(ce[0], shl.GetConstEdgeHandleFromIndex(0));
    EXPECT_EQ(ce[2], shl.GetConstEdgeHandleFromIndex(1));
    EXPECT_EQ(ce[3], shl.GetConstEdgeHandleFromIndex(2));
    EXPECT_TRUE(shl.GetConstEdgeHandleFromIndex(3).IsNull());
}

TEST(KxShellExt, IterationSkipsFrozen)
{
    KxShellExt shl;
    const VtHd v = shl.AddVertex(KxVec3(0, 0, 0));
    shl.FreezeVertex(v);
    VtHd it;
    // The only vertex is frozen, so the first step already finds nothing and leaves the handle
    // null. Loops that walk the mesh with this call then end without running their body.
    EXPECT_EQ(KXFALSE, shl.MoveToNextVertex(it));
    EXPECT_TRUE(it.IsNull());
}

}  // namespace
