/*
 * Drives KxShellExtEdit, a mesh that records its edits so that they can be undone and redone, and
 * compares text descriptions of the mesh before and after. Most tests begin from EditFixture,
 * whose log is emptied once it is built, so the first step recorded is the edit under test. An
 * Undo that gives KXERR then shows that no step is left, which is how the tests count the steps an
 * operation made. Further tests cover refused edits, failed allocations, selection, messages,
 * merging, loading, copying and file names.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/kxtextinputstream.h"
#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"
#include "kxshellextfixture.h"
#include "shell/tests/kxshellfixture.h"
#include "shellext/kxshellextedit.h"

namespace {

typedef KxShellExtEdit::MetaDataHandle MdHd;

// A cube with a spare vertex, a face group of faces 0 and 1, a const edge along corners
// 0, 1, 3 and one metadata entry, made without records.
struct EditFixture {
    // Calls qualified with KxShellExt:: reach the base class's versions instead of the recording
    // ones of KxShellExtEdit. The result has 9 vertices, 6 polygons, 1 face group, 1 const edge
    // and 1 metadata entry, numbers that the tests below rely on.
    EditFixture()
    {
        cube = KxMakeTestExtCube(shl);
        spare = shl.KxShellExt::AddVertex(KxVec3(5, 5, 5));
        fg = shl.KxShellExt::AddFaceGroup(2, cube.plg.data());
        shl.KxShellExt::SetFaceGroupLabel(fg, "lid");
        const VtHd chain[3] = {cube.vtx[0], cube.vtx[1], cube.vtx[3]};
        ce = shl.KxShellExt::AddConstEdge(3, chain, KXFALSE);
        md = shl.KxShellExt::AddMetaData("author", "me");
        // Leaves an empty log whatever the building recorded: the tests expect Undo to fail and
        // IsModified to be false until they make an edit.
        shl.CleanUpEditLog();
    }
    KxShellExtEdit shl;
    KxTestExtCube cube;
    // No polygon or const edge uses this vertex, so DeleteVertex accepts it; a cube corner is
    // refused.
    VtHd spare;
    FgHd fg;
    CeHd ce;
    MdHd md;
};

// Takes the base type, so that a plain KxShellExt copy and an edited mesh are described alike. The
// metadata count on a line of its own makes an added or removed entry show.
std::string Describe(const KxShellExt &shl)
{
    return KxDescribeExtMesh(shl) + "metadata " + std::to_string(shl.GetNumMetaData()) + "\n";
}

// Four vertices, a triangle in a face group and a const edge; the second text adds a
// metadata entry, which a merge does not record.
const char *const MergedSrf[] = {"SURF", "V 9 9 9", "V 9 8 9", "V 8 9 9", "V 8 8 8", "F", "V 0 1 2", "E", "GF 7 0", "GE 8 0 1 3", "END", nullptr};
const char *const MergedSrfWithMetaData[] = {"SURF", "V 9 9 9", "V 9 8 9",    "V 8 9 9", "V 8 8 8", "F",    "V 0 1 2",
                                             "E",    "GF 7 0",  "GE 8 0 1 3", "MDT k v", "END",     nullptr};

// Every edit operation, undone, gives back exactly the mesh it began from (compared with a
// copy of it) and, redone, the mesh it made.
TEST(KxShellExtEditOps, UndoAndRedoRestoreTheMeshForEveryKind)
{
    // Each edit gets a fresh fixture and has to make exactly one step that changes the
    // description; the loop below checks both.
    struct Case {
        const char *name;
        std::function<void(EditFixture &)> edit;
    };
    const KxVec3 far[2] = {KxVec3(7, 0, 0), KxVec3(8, 0, 0)};
    const std::vector<Case> cases = {
        {"AddVertex", [](EditFixture &f) { f.shl.AddVertex(KxVec3(3, 3, 3)); }},
        {"AddMultiVertex",
         [&](EditFixture &f) {
             KxArray<VtHd> made;
             f.shl.AddMultiVertex(made, 2, far);
         }},
        {"SetVertexPosition", [](EditFixture &f) { f.shl.SetVertexPosition(f.cube.vtx[7], KxVec3(2, 2, 2)); }},
        {"SetMultiVertexPosition", [&](EditFixture &f) { f.shl.SetMultiVertexPosition(2, f.cube.vtx.data(), far); }},
        {"SetVertexAttrib",
         [](EditFixture &f) {
             KxShellExt::VertexAttrib a;
             a.flags = 3;
             a.extraValue = 2.5;
             f.shl.SetVertexAttrib(f.cube.vtx[2], a);
         }},
        {"SetVertexConstrainedFlag", [](EditFixture &f) { f.shl.SetVertexConstrainedFlag(f.cube.vtx[2], KXTRUE); }},
        {"SetVertexRoundFlag", [](EditFixture &f) { f.shl.SetVertexRoundFlag(f.cube.vtx[2], KXTRUE); }},
        {"DeleteVertex", [](EditFixture &f) { f.shl.DeleteVertex(f.spare); }},
        {"AddPolygon",
         [](EditFixture &f) {
             const VtHd tri[3] = {f.cube.vtx[0], f.cube.vtx[7], f.spare};
             f.shl.AddPolygon(3, tri);
         }},
        {"SetPolygonVertex",
         [](EditFixture &f) {
             const VtHd tri[3] = {f.cube.vtx[0], f.cube.vtx[4], f.spare};
             f.shl.SetPolygonVertex(f.cube.plg[2], 3, tri);
         }},
        {"SetPolygonColor", [](EditFixture &f) { f.shl.SetPolygonColor(f.cube.plg[3], KxColor(1, 0, 0, 1)); }},
        {"SetPolygonAlpha", [](EditFixture &f) { f.shl.SetPolygonAlpha(f.cube.plg[3], 0.25); }},
        {"SetPolygonNormal", [](EditFixture &f) { f.shl.SetPolygonNormal(f.cube.plg[3], KxVec3(1, 0, 0)); }},
        {"SetPolygonNormalMulti",
         [&](EditFixture &f) {
             const KxVec3 nom[2] = {KxVec3(1, 0, 0), KxVec3(0, 1, 0)};
             f.shl.SetPolygonNormalMulti(2, f.cube.plg.data() + 2, nom);
         }},
        {"SetPolygonAttrib",
         [](EditFixture &f) {
             KxShellExt::PolygonAttrib a;
             a.flags = 5;
             a.desiredElementSize = 0.5;
             f.shl.SetPolygonAttrib(f.cube.plg[4], a);
         }},
        {"SetPolygonTwoSidedFlag", [](EditFixture &f) { f.shl.SetPolygonTwoSidedFlag(f.cube.plg[4], KXTRUE); }},
        {"SetPolygonAsLightFlag", [](EditFixture &f) { f.shl.SetPolygonAsLightFlag(f.cube.plg[4], KXTRUE); }},
        {"SetPolygonNoShadingFlag", [](EditFixture &f) { f.shl.SetPolygonNoShadingFlag(f.cube.plg[4], KXTRUE); }},
        {"SetPolygonDesiredElementSize", [](EditFixture &f) { f.shl.SetPolygonDesiredElementSize(f.cube.plg[4], 0.125); }},
        {"DeleteMultiPolygon", [](EditFixture &f) { f.shl.DeleteMultiPolygon(3, f.cube.plg.data() + 3); }},
        {"ForceDeleteMultiPolygon",
         [](EditFixture &f) {
             // Taking polygons out of their face group and deleting them are separate steps
             // otherwise. Holding the counter joins them, so that one Undo brings back both.
             KxShellExtEdit::StopIncUndo oneStep(f.shl);
             f.shl.ForceDeleteMultiPolygon(3, f.cube.plg.data());
         }},
        {"AddConstEdge", [](EditFixture &f) { f.shl.AddConstEdge(2, f.cube.vtx.data() + 4, KXTRUE); }},
        {"ModifyConstEdge", [](EditFixture &f) { f.shl.ModifyConstEdge(f.ce, 2, f.cube.vtx.data() + 5, KXTRUE); }},
        {"SetConstEdgeIsLoop", [](EditFixture &f) { f.shl.SetConstEdgeIsLoop(f.ce, KXTRUE); }},
        {"SetConstEdgeIsCrease", [](EditFixture &f) { f.shl.SetConstEdgeIsCrease(f.ce, KXTRUE); }},
        {"SetConstEdgeLabel", [](EditFixture &f) { f.shl.SetConstEdgeLabel(f.ce, "seam"); }},
        {"SetConstEdgeAttrib",
         [](EditFixture &f) {
             // Starts from the present attributes, so the fields not set here keep their values.
             KxShellExt::ConstEdgeAttrib a = f.shl.GetConstEdgeAttrib(f.ce);
             a.label.Set("ridge");
             a.flags = KxShellExt::CoreAttrib::NOREMESH;
             a.desiredElementSize = 0.75;
             a.boundaryLayer.layerCount = 2;
             f.shl.SetConstEdgeAttrib(f.ce, a);
         }},
        {"DeleteConstEdge", [](EditFixture &f) { f.shl.DeleteConstEdge(f.ce); }},
        {"AddFaceGroup", [](EditFixture &f) { f.shl.AddFaceGroup(2, f.cube.plg.data() + 2); }},
        {"DeleteFaceGroup", [](EditFixture &f) { f.shl.DeleteFaceGroup(f.fg); }},
        {"AddFaceGroupPolygon", [](EditFixture &f) { f.shl.AddFaceGroupPolygon(f.fg, 2, f.cube.plg.data() + 4); }},
        {"ModifyFaceGroup", [](EditFixture &f) { f.shl.ModifyFaceGroup(f.fg, 2, f.cube.plg.data() + 1); }},
        {"DeleteFaceGroupPolygon", [](EditFixture &f) { f.shl.DeleteFaceGroupPolygon(f.cube.plg[1]); }},
        {"DeleteFaceGroupPolygonMulti", [](EditFixture &f) { f.shl.DeleteFaceGroupPolygonMulti(3, f.cube.plg.data()); }},
        {"SetFaceGroupLabel", [](EditFixture &f) { f.shl.SetFaceGroupLabel(f.fg, "base"); }},
        {"SetFaceGroupAttrib",
         [](EditFixture &f) {
             KxShellExt::FaceGroupAttrib a = f.shl.GetFaceGroupAttrib(f.fg);
             a.label.Set("shell");
             a.flags = KxShellExt::CoreAttrib::NOBUBBLE;
             a.desiredElementSize = 3.0;
             f.shl.SetFaceGroupAttrib(f.fg, a);
         }},
        {"AddMetaData", [](EditFixture &f) { f.shl.AddMetaData("k", "v"); }},
        {"SetMetaDataValue", [](EditFixture &f) { f.shl.SetMetaDataValue(f.md, KxString("you")); }},
        {"DeleteMetaData", [](EditFixture &f) { f.shl.DeleteMetaData(f.md); }},
        {"DeleteAll", [](EditFixture &f) { f.shl.DeleteAll(); }},
        {"MergeSrf",
         [](EditFixture &f) {
             // Uses the text without metadata: undoing a merge leaves a merged metadata entry in
             // place, and the description would not return to what it was.
             KxTextMemoryInputStream in(MergedSrf);
             f.shl.MergeSrf(in);
         }},
    };
    for (const Case &c : cases) {
        EditFixture f;
        KxShellExt copy;
        // The expected text comes from the copy, and the check after it shows that CopyFrom
        // carries over what Describe prints.
        copy.CopyFrom(f.shl);
        const std::string before = Describe(copy);
        ASSERT_EQ(before, Describe(f.shl)) << c.name;
        KxRecordingOutput recorded;
        c.edit(f);
        const std::string after = Describe(f.shl);
        EXPECT_NE(before, after) << c.name;
        EXPECT_EQ(KXTRUE, f.shl.IsModified()) << c.name;
        ASSERT_EQ(KXOK, f.shl.Undo()) << c.name;
        EXPECT_EQ(before, Describe(f.shl)) << c.name;
        EXPECT_EQ(KXFALSE, f.shl.IsModified()) << c.name;
        // The Undo before this one took back the whole edit; had the edit made two steps, this
        // call would give KXOK.
        EXPECT_EQ(KXERR, f.shl.Undo()) << c.name << ": one step";
        ASSERT_EQ(KXOK, f.shl.Redo()) << c.name;
        EXPECT_EQ(after, Describe(f.shl)) << c.name;
        f.shl.Undo();
        // After Undo the step waits on the redo side. Dropping it must neither touch the live mesh
        // nor upset the search table.
        f.shl.CleanUpRedoLog();  // discards what the undone step froze
        EXPECT_EQ(before, Describe(f.shl)) << c.name << ": after discarding";
        EXPECT_EQ(KXTRUE, f.shl.TestSearchTable()) << c.name;
    }
}

// Whichever allocation fails, an edit of several values still makes its change, and its
// record either undoes it exactly or was left out: it is never filled past its storage.
TEST(KxShellExtEditOps, ValueEditsWithoutMemoryForTheirRecord)
{
    const KxVec3 far[3] = {KxVec3(7, 0, 0), KxVec3(8, 0, 0), KxVec3(9, 0, 0)};
    const struct {
        const char *name;
        std::function<void(EditFixture &)> edit;
    } cases[] = {
        {"SetMultiVertexPosition", [&](EditFixture &f) { f.shl.SetMultiVertexPosition(3, f.cube.vtx.data(), far); }},
        {"SetPolygonNormalMulti", [&](EditFixture &f) { f.shl.SetPolygonNormalMulti(3, f.cube.plg.data(), far); }},
        {"SetPolygonColor", [](EditFixture &f) { f.shl.SetPolygonColor(f.cube.plg[3], KxColor(1, 0, 0, 1)); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string before, after;
        long used = 0;
        {
            EditFixture f;
            before = Describe(f.shl);
            const long plenty = 1000000;
            // The first run measures: the counter starts far above what the edit needs, and the
            // amount it drops by is the number of allocations. If the edit makes 3, the loop below
            // allows 0, 1 and 2, so that each allocation in turn is the first to fail.
            kxAllocationsBeforeFailure = plenty;
            c.edit(f);
            used = plenty - kxAllocationsBeforeFailure;
            // Switched off again before Describe, whose strings allocate as well.
            kxAllocationsBeforeFailure = -1;
            after = Describe(f.shl);
        }
        for (long allowed = 0; allowed < used; ++allowed) {
            SCOPED_TRACE(allowed);
            EditFixture f;
            KxRecordingOutput recorded;
            // Set once the fixture and the recorder exist, so that only the edit runs short of
            // memory.
            kxAllocationsBeforeFailure = allowed;
            c.edit(f);
            kxAllocationsBeforeFailure = -1;
            EXPECT_EQ(after, Describe(f.shl));
            // KXOK means that a record was kept, and it has to restore the mesh completely.
            // Otherwise there was nothing to undo and the edited mesh stays as it is.
            if (f.shl.Undo() == KXOK) {
                EXPECT_EQ(before, Describe(f.shl));
            } else {
                EXPECT_EQ(after, Describe(f.shl));
            }
        }
    }
}

// With logging off every operation changes the mesh as with it on, and no record is made.
TEST(KxShellExtEditOps, LoggingOffMakesTheSameChangesWithoutRecords)
{
    EditFixture on, off;
    off.shl.DisableEditLog();
    for (EditFixture *f : {&on, &off}) {
        f->shl.SetPolygonColor(f->cube.plg[0], KxColor(0, 1, 0, 1));
        f->shl.DeleteVertex(f->spare);
        f->shl.SetConstEdgeLabel(f->ce, "x");
        f->shl.DeleteAll();
    }
    EXPECT_EQ(Describe(on.shl), Describe(off.shl));
    EXPECT_EQ(KXTRUE, on.shl.IsModified());
    // IsModified goes by the log, so without records the mesh counts as unmodified even though its
    // vertices are gone.
    EXPECT_EQ(KXFALSE, off.shl.IsModified());
    EXPECT_EQ(KXERR, off.shl.Undo());
    // DeleteAll leaves the metadata entry, which does not keep the mesh from counting as empty.
    // What separates the two meshes here is the log, empty for off and filled for on.
    EXPECT_EQ(KXTRUE, off.shl.IsEmptyAndHasNeverBeenEdited());
    EXPECT_EQ(KXFALSE, on.shl.IsEmptyAndHasNeverBeenEdited());
}

// Refusals: what each one gives and whether it makes a step.
TEST(KxShellExtEditOps, RefusalsAndTheStepsTheyMake)
{
    EditFixture f;
    KxRecordingOutput recorded;
    // The undo pointer names the present place in the log, so an unchanged value shows that no
    // step was appended.
    const unsigned long long start = f.shl.GetUndoPointer();

    EXPECT_EQ(KXERR, f.shl.DeleteVertex(f.cube.vtx[0]));  // used: refused, an empty step all the same
    EXPECT_EQ(0, f.shl.IsFrozen(f.cube.vtx[0]));
    EXPECT_NE(start, f.shl.GetUndoPointer());
    // Takes back the empty step, so that start is the right value to compare with again.
    f.shl.Undo();

    EXPECT_EQ(KXERR, f.shl.DeletePolygon(f.cube.plg[0]));  // in a face group: refused, nothing appended
    EXPECT_EQ(start, f.shl.GetUndoPointer());
    // The polygon is first taken out of its face group and then deleted. Undo goes the other way:
    // the first call brings the polygon back without a group, the second its membership.
    EXPECT_EQ(KXOK, f.shl.ForceDeletePolygon(f.cube.plg[0]));
    EXPECT_EQ(5, f.shl.GetNumPolygon());
    EXPECT_EQ(KXOK, f.shl.Undo());
    EXPECT_EQ(6, f.shl.GetNumPolygon());
    EXPECT_TRUE(f.shl.FindFaceGroupFromPolygon(f.cube.plg[0]).IsNull());  // the deletion and the removal are two steps
    EXPECT_EQ(KXOK, f.shl.Undo());
    EXPECT_EQ(f.fg, f.shl.FindFaceGroupFromPolygon(f.cube.plg[0]));

    // One refusal does not stop the rest: of faces 1, 2 and 3 the last two are deleted, so 4
    // remain although the result is KXERR. The caller still has a step to undo.
    EXPECT_EQ(KXERR, f.shl.DeleteMultiPolygon(3, f.cube.plg.data() + 1));  // 1 is in the face group
    EXPECT_EQ(4, f.shl.GetNumPolygon());
    f.shl.Undo();
    EXPECT_EQ(6, f.shl.GetNumPolygon());

    // Face 1 already belongs to fg, so the new group is refused as a whole and a null handle comes
    // back, although face 2 is free.
    EXPECT_TRUE(f.shl.AddFaceGroup(2, f.cube.plg.data() + 1).IsNull());
    EXPECT_EQ(1, f.shl.GetNumFaceGroup());

    // A fresh mark: the calls up to the next comparisons with it must leave the log alone, whether
    // they succeed because nothing changes or fail on a null handle.
    const unsigned long long mark = f.shl.GetUndoPointer();
    EXPECT_EQ(KXOK, f.shl.SetConstEdgeIsLoop(f.ce, KXFALSE));  // already so: nothing
    EXPECT_EQ(KXOK, f.shl.SetConstEdgeIsCrease(f.ce, KXFALSE));
    EXPECT_EQ(mark, f.shl.GetUndoPointer());
    EXPECT_EQ(KXERR, f.shl.SetMetaDataValue(MdHd(), KxString("x")));
    EXPECT_EQ(KXERR, f.shl.DeleteFaceGroup(FgHd()));
    EXPECT_EQ(KXERR, f.shl.SetVertexRoundFlag(VtHd(), KXTRUE));
    // Neither face 4 nor face 5 is a member, so there is nothing to remove. With some members in
    // the list, such as faces 0 to 2 in the table above, the call does make its change.
    EXPECT_EQ(KXERR, f.shl.DeleteFaceGroupPolygonMulti(2, f.cube.plg.data() + 4));  // in no face group
    EXPECT_EQ(mark, f.shl.GetUndoPointer());

    f.shl.SetConstEdgeIsLoop(f.ce, KXTRUE);
    // The value 2 is neither KXTRUE nor KXFALSE and leaves the loop flag as it was, so the edge
    // gets new vertices and stays a loop. The two undos take back first the vertices, then the
    // flag.
    EXPECT_EQ(KXOK, f.shl.ModifyConstEdge(f.ce, 2, f.cube.vtx.data() + 4, (KXBOOL)2));
    EXPECT_EQ(KXTRUE, f.shl.IsConstEdgeLoop(f.ce));
    f.shl.Undo();
    f.shl.Undo();
    EXPECT_EQ(KXFALSE, f.shl.IsConstEdgeLoop(f.ce));
    EXPECT_EQ(3, f.shl.GetConstEdgeVertex(f.ce).GetN());
}

TEST(KxShellExtEditOps, AlphaIsTruncatedOrOpaque)
{
    // Alpha is stored as a byte: 0.5 x 255 = 127.5 is cut to 127, not rounded to 128. Values
    // outside 0 to 1 become 255 instead of the nearer end, so -0.2 gives an opaque polygon and not
    // a clear one.
    const struct {
        double alpha;
        int stored;
    } cases[] = {{0.5, 127}, {0.0, 0}, {1.0, 255}, {-0.2, 255}, {1.5, 255}};
    for (const auto &c : cases) {
        EditFixture f;
        f.shl.SetPolygonColor(f.cube.plg[0], KxColor(0.2, 0.4, 0.6, 1.0));
        const KxColor before = f.shl.GetColor(f.cube.plg[0]);
        f.shl.SetPolygonAlpha(f.cube.plg[0], c.alpha);
        const KxColor after = f.shl.GetColor(f.cube.plg[0]);
        EXPECT_EQ(c.stored, after.Ai()) << c.alpha;
        // Compared with the bytes stored before, not with 0.2 and 0.6, so the conversion of the
        // colour plays no part.
        EXPECT_EQ(before.Ri(), after.Ri());
        EXPECT_EQ(before.Bi(), after.Bi());
    }
}

// A const edge that an earlier step deleted stays deleted when a later deletion that also
// named it is undone.
TEST(KxShellExtEditOps, ConstEdgeDeletionRecordsOnlyWhatItFroze)
{
    EditFixture f;
    // Three steps follow: other is added, ce is deleted, then both are named for deletion. The
    // last one freezes other alone, as ce is already gone.
    const CeHd other = f.shl.AddConstEdge(2, f.cube.vtx.data() + 4, KXFALSE);
    EXPECT_EQ(KXOK, f.shl.DeleteConstEdge(f.ce));
    const CeHd both[2] = {f.ce, other};
    EXPECT_EQ(KXOK, f.shl.DeleteMultiConstEdge(2, both));
    EXPECT_EQ(0, f.shl.GetNumConstEdge());
    f.shl.Undo();
    EXPECT_EQ(1, f.shl.GetNumConstEdge());
    // 0x7FFFFFFF is the key given for a deleted const edge, so other is live again while ce is
    // still deleted.
    EXPECT_NE(0x7FFFFFFFu, f.shl.GetSearchKey(other));
    EXPECT_EQ(0x7FFFFFFFu, f.shl.GetSearchKey(f.ce));
    // Undoes the earlier deletion of ce, which brings the count to 2; the step that added other is
    // still in the log.
    f.shl.Undo();
    EXPECT_EQ(2, f.shl.GetNumConstEdge());
}

TEST(KxShellExtEditOps, DeleteAllIsOneStepAndKeepsMetadata)
{
    EditFixture f;
    f.shl.DeleteAll();
    EXPECT_EQ(0, f.shl.GetNumVertex());
    EXPECT_EQ(0, f.shl.GetNumPolygon());
    EXPECT_EQ(0, f.shl.GetNumConstEdge());
    EXPECT_EQ(0, f.shl.GetNumFaceGroup());
    EXPECT_EQ(1, f.shl.GetNumMetaData());
    // A single Undo brings back all 9 vertices, the 8 corners and the spare one, and the 6
    // polygons. The next call finds no step.
    EXPECT_EQ(KXOK, f.shl.Undo());
    EXPECT_EQ(9, f.shl.GetNumVertex());
    EXPECT_EQ(6, f.shl.GetNumPolygon());
    EXPECT_EQ(KXERR, f.shl.Undo());
}

// The selection is kept by keys: a deleted item drops out and comes back with undo, and undo
// and redo bring back the selection of their moment.
TEST(KxShellExtEditOps, SelectionFollowsUndoAndRedo)
{
    EditFixture f;
    const std::vector<PlHd> &p = f.cube.plg;
    // Each deletion records the selection of its moment: p[2] when p[3] goes and p[4] when p[5]
    // goes. The two undos therefore give p[4] first and then p[2].
    f.shl.SelectPolygon(1, &p[2]);
    f.shl.DeletePolygon(p[3]);
    f.shl.SelectPolygon(1, &p[4]);
    f.shl.DeletePolygon(p[5]);
    f.shl.Undo();
    EXPECT_EQ(0, f.shl.IsFrozen(p[5]));
    ASSERT_EQ(1, f.shl.GetSelectedPolygon().GetN());
    EXPECT_EQ(p[4], f.shl.GetSelectedPolygon()[0]);
    f.shl.Undo();
    EXPECT_EQ(0, f.shl.IsFrozen(p[3]));
    ASSERT_EQ(1, f.shl.GetSelectedPolygon().GetN());
    EXPECT_EQ(p[2], f.shl.GetSelectedPolygon()[0]);
    // Deletes p[3] again, which leaves 5 polygons, and arrives at the moment before p[5] was
    // deleted, when p[4] was selected.
    f.shl.Redo();
    EXPECT_EQ(5, f.shl.GetNumPolygon());
    ASSERT_EQ(1, f.shl.GetSelectedPolygon().GetN());
    EXPECT_EQ(p[4], f.shl.GetSelectedPolygon()[0]);

    const VtHd picked[3] = {f.spare, f.cube.vtx[2], f.cube.vtx[0]};
    f.shl.SelectVertex(3, picked);
    // Adds the spare vertex a second time. Duplicates are kept, so the selection has four entries:
    // spare, corner 2, corner 0, spare.
    f.shl.AddSelectedVertex(1, picked);
    f.shl.DeleteVertex(f.spare);
    KxArray<VtHd> selected = f.shl.GetSelectedVertex();
    ASSERT_EQ(2, selected.GetN());  // both keys of the deleted vertex drop out
    EXPECT_EQ(picked[1], selected[0]);
    f.shl.Undo();
    selected = f.shl.GetSelectedVertex();
    // Undo restores the order and the duplicate too, with the spare vertex both first and last.
    ASSERT_EQ(4, selected.GetN());
    EXPECT_EQ(f.spare, selected[0]);
    EXPECT_EQ(f.spare, selected[3]);

    f.shl.SelectFaceGroup(1, &f.fg);
    f.shl.SelectConstEdge(1, &f.ce);
    EXPECT_EQ(1, f.shl.GetSelectedFaceGroup().GetN());
    EXPECT_EQ(f.ce, f.shl.GetSelectedConstEdge()[0]);
    // Selecting no items clears the selection, and null is accepted as the list.
    f.shl.SelectFaceGroup(0, nullptr);
    EXPECT_EQ(0, f.shl.GetSelectedFaceGroup().GetN());

    KxShellExtEdit noSearch;
    // Turning the stored keys back into handles takes the search table. Without it the caller gets
    // an empty array, which looks like an empty selection, and a printed message.
    noSearch.DisableSearch();
    KxRecordingOutput recorded;
    EXPECT_EQ(0, noSearch.GetSelectedVertex().GetN());
    EXPECT_NE(std::string::npos, recorded.Take().find("Search Table must be enabled for this function.\n"));
}

TEST(KxShellExtEditOps, MessagesNameTheirStep)
{
    EditFixture f;
    {
        // The message is a record too. Holding the step gives it and the colour change one number,
        // so that undoing the change also passes the message and prints it.
        KxShellExtEdit::StopIncUndo oneStep(f.shl);
        f.shl.AddUndoMessage(KxString("Paint"));
        f.shl.SetPolygonColor(f.cube.plg[0], KxColor(1, 0, 0, 1));
    }
    // Starts after the edit, so that only the output of Undo and Redo is compared. Take also
    // empties the recorder, so the second text stands alone.
    KxRecordingOutput recorded;
    f.shl.Undo();
    EXPECT_EQ("Undoing: Paint\n", recorded.Take());
    f.shl.Redo();
    EXPECT_EQ("Redoing: Paint\n", recorded.Take());
}

// Merging records the new items as one step; loading records nothing.
TEST(KxShellExtEditOps, MergeIsOneStepAndLoadIsNone)
{
    EditFixture f;
    KxRecordingOutput recorded;
    KxTextMemoryInputStream in(MergedSrfWithMetaData);
    EXPECT_EQ(KXOK, f.shl.MergeSrf(in));
    EXPECT_EQ(13, f.shl.GetNumVertex());
    EXPECT_EQ(2, f.shl.GetNumConstEdge());
    EXPECT_EQ(2, f.shl.GetNumMetaData());
    f.shl.Undo();
    EXPECT_EQ(9, f.shl.GetNumVertex());
    EXPECT_EQ(2, f.shl.GetNumMetaData());  // metadata is not among the recorded items
    f.shl.Redo();
    EXPECT_EQ(13, f.shl.GetNumVertex());

    // A text without lines merges successfully and still makes a step, though there is nothing in
    // it to take back. A caller who undoes after a merge can thus rely on a step being there.
    const char *const nothing[] = {nullptr};
    KxTextMemoryInputStream empty(nothing);
    const unsigned long long mark = f.shl.GetUndoPointer();
    EXPECT_EQ(KXOK, f.shl.MergeSrf(empty));
    EXPECT_NE(mark, f.shl.GetUndoPointer());
    EXPECT_EQ(KXOK, f.shl.Undo());
    EXPECT_EQ(mark, f.shl.GetUndoPointer());

    // Loading adds to the mesh that is there, 9 + 4 = 13 vertices, but makes no record, so nothing
    // can be undone and the mesh counts as unmodified.
    EditFixture loaded;
    KxTextMemoryInputStream again(MergedSrfWithMetaData);
    EXPECT_EQ(KXOK, loaded.shl.LoadSrf(again));
    EXPECT_EQ(13, loaded.shl.GetNumVertex());
    EXPECT_EQ(KXERR, loaded.shl.Undo());
    EXPECT_EQ(KXFALSE, loaded.shl.IsModified());

    EditFixture off;
    off.shl.DisableEditLog();
    KxTextMemoryInputStream third(MergedSrf);
    // With logging off the merge adds the same 4 vertices, and Undo finds no step.
    EXPECT_EQ(KXOK, off.shl.MergeSrf(third));
    EXPECT_EQ(13, off.shl.GetNumVertex());
    EXPECT_EQ(KXERR, off.shl.Undo());
}

TEST(KxShellExtEditOps, CopiesTakeTheContentsOnly)
{
    EditFixture f;
    // The source gets a selection, a file name and a record, so that their absence in the copy
    // proves something.
    f.shl.SelectVertex(1, &f.spare);
    f.shl.SetFileName("mesh.srf");
    f.shl.AddVertex(KxVec3(9, 9, 9));
    KxShellExtEdit copy(f.shl);
    EXPECT_EQ(Describe(f.shl), Describe(copy));
    EXPECT_EQ(KXERR, copy.Undo());
    EXPECT_EQ(0, copy.GetSelectedVertex().GetN());
    EXPECT_STREQ(L"", copy.GetFileName());
    EXPECT_EQ(KXFALSE, copy.IsModified());

    // The result is compared with f.shl because copy has given its contents away.
    KxShellExtEdit moved(std::move(copy));
    EXPECT_EQ(Describe(f.shl), Describe(moved));
    EXPECT_EQ(KXTRUE, moved.IsSearchEnabled());

    KxShellExtEdit assigned;
    // Assignment replaces the contents and drops the target's own record, but the target keeps its
    // file name.
    assigned.SetFileName("kept.srf");
    assigned.AddVertex(KxVec3(0, 0, 0));
    assigned = f.shl;
    EXPECT_EQ(Describe(f.shl), Describe(assigned));
    EXPECT_EQ(KXERR, assigned.Undo());
    KxString name;
    EXPECT_STREQ("kept.srf", assigned.GetFileName(name));
}

TEST(KxShellExtEditOps, FileNamesKeepTheirText)
{
    KxShellExtEdit shl;
    // The bytes are UTF-8: c3 a9 is U+00E9 and e2 82 ac is U+20AC. A hex escape runs on as long as
    // hex digits follow, and here the slash and the dot end it.
    shl.SetFileName("caf\xc3\xa9/\xe2\x82\xac.srf");
    KxString utf8;
    EXPECT_STREQ("caf\xc3\xa9/\xe2\x82\xac.srf", shl.GetFileName(utf8));
    KxWString wide;
    EXPECT_STREQ(L"caf\u00e9/\u20ac.srf", shl.GetFileName(wide));
    // The argument is the name that the mesh itself hands out, so the text must not be lost while
    // it is being replaced.
    shl.SetFileName(shl.GetFileName());
    EXPECT_STREQ(L"caf\u00e9/\u20ac.srf", shl.GetFileName());
    // The cast picks the narrow overload, as a bare nullptr would fit the wide one equally well.
    // Null clears the name.
    shl.SetFileName((const char *)nullptr);
    EXPECT_STREQ(L"", shl.GetFileName());
}

}  // namespace

namespace {

// Loading STL replaces the mesh, so the records of the old one go with it; a file that is
// not STL keeps both.
TEST(KxShellExtEditOps, StlLoadReplacesTheLogWithTheMesh)
{
    KxShellExt cube;
    KxMakeTestExtCube(cube);
    KxTestTempFile stl("kxshellexteditops.stl"), notStl("kxshellexteditops_not.stl", "facet vertex\n");
    ASSERT_EQ(KXOK, cube.SaveBinStl(stl.Name(), nullptr));
    EditFixture f;
    f.shl.SetFileName("old.srf");
    f.shl.AddVertex(KxVec3(1, 1, 1));
    KxRecordingOutput recorded;
    // A load that fails has to do so before the old mesh is given up: its 9 + 1 vertices are still
    // there.
    EXPECT_EQ(KXERR, f.shl.LoadStl(notStl.Name()));
    EXPECT_EQ(10, f.shl.GetNumVertex());
    EXPECT_EQ(KXOK, f.shl.LoadStl(stl.Name()));
    // The cube's 6 quads come back as 12 triangles, since STL holds nothing but triangles.
    EXPECT_EQ(12, f.shl.GetNumPolygon());
    EXPECT_EQ(KXERR, f.shl.Undo());
    EXPECT_STREQ(L"old.srf", f.shl.GetFileName());
    // Recording goes on after the load. Undo then leaves 8 vertices, so the 12 x 3 = 36 triangle
    // corners read from the file were joined where they coincide.
    f.shl.AddVertex(KxVec3(2, 2, 2));
    EXPECT_EQ(KXOK, f.shl.Undo());
    EXPECT_EQ(8, f.shl.GetNumVertex());
}

}  // namespace
