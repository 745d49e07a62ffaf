/*
 * Checks that the search table, which leads from vertices to const-edges, from polygons to face
 * groups and from face groups to volumes, stays in step with the mesh, and that the queries
 * resting on it give the right handles. The first tests attach a table by hand and notify it
 * directly; a random run then compares the mesh's own table with one attached afresh. Most query
 * tests enable search before they build the mesh, so their results also depend on the
 * notifications sent by edits. Expected handles written as plain numbers count on a fresh mesh
 * numbering from 0 in the order of adding.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"
#include "kxshellextfixture.h"
#include "shellext/kxshellext.h"
#include "shellext/kxshellextsearchtable.h"

namespace {

// Keeps the list's order and its repeats, so a comparison through this function also checks how
// often and in what order a handle is reported.
template <class H, int N>
std::vector<int> Values(const KxArray<H, N> &list)
{
    std::vector<int> out;
    for (const H &h : list) {
        out.push_back(h.value);
    }
    return out;
}

// For results whose order is not part of what is tested. Repeats survive the sort, so a handle
// listed twice still differs from one listed once.
template <class H, int N>
std::vector<int> Sorted(const KxArray<H, N> &list)
{
    std::vector<int> out = Values(list);
    std::sort(out.begin(), out.end());
    return out;
}

TEST(KxShellExtSearch, SwitchingAndTableSizes)
{
    KxShellExt shl;
    EXPECT_EQ(KXTRUE, shl.TestSearchTable());
    EXPECT_EQ(KXOK, shl.DisableSearch());
    KxShellExt::SearchTable table;
    EXPECT_EQ(1, table.GetNumPolygonTableBucket());
    // Starts at a value other than 0 so that the check below proves the failing look-up resets the
    // count.
    long n = 5;
    const CeHd *ce = nullptr;
    EXPECT_EQ(KXERR, table.FindConstEdgeFromVertex(n, ce, VtHd(0)));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, ce);
    EXPECT_TRUE(table.FindFaceGroupFromPolygon(PlHd(0)).IsNull());

    KxMakeTestExtGrid(shl, 5, 2);  // 10 polygons
    table.Attach(&shl);
    EXPECT_EQ(3, table.GetNumPolygonTableBucket());
    table.Detach();
    ASSERT_EQ(KXOK, shl.EnableSearch());
    // Enabling twice is refused, and the refusal leaves the search that is already running
    // switched on.
    EXPECT_EQ(KXERR, shl.EnableSearch());
    EXPECT_EQ(KXTRUE, shl.IsSearchEnabled());
    shl.DisableSearch();
    EXPECT_EQ(KXFALSE, shl.IsSearchEnabled());
}

TEST(KxShellExtSearch, NotificationsByHand)
{
    KxShellExt shl;
    KxTestExtCube cube = KxMakeTestExtCube(shl);
    // The chain passes vertex 0 twice, at its start and its end, so the look-up from that vertex
    // is expected to list the const-edge twice, once for each visit.
    const VtHd chain[3] = {cube.vtx[0], cube.vtx[1], cube.vtx[0]};
    const CeHd ce = shl.AddConstEdge(3, chain, KXFALSE);
    // Takes three consecutive entries of the corner array: corners 2, 3 and 4.
    const CeHd loop = shl.AddConstEdge(3, &cube.vtx[2], KXTRUE);
    const FgHd a = shl.AddFaceGroup(1, &cube.plg[0]), b = shl.AddFaceGroup(0, nullptr);
    // This table belongs to the test and search is off in the mesh, so the notifications sent
    // below change the table alone. The mesh still holds the const-edge and the groups as they
    // were created.
    KxShellExt::SearchTable table;
    table.Attach(&shl);
    KxArray<CeHd, 4> found;
    ASSERT_EQ(KXOK, table.FindConstEdgeFromVertex(found, cube.vtx[0]));
    EXPECT_EQ((std::vector<int>{ce.value, ce.value}), Values(found));
    ASSERT_EQ(KXOK, table.FindConstEdgeFromVertex(found, cube.vtx[2]));
    EXPECT_EQ((std::vector<int>{loop.value}), Values(found));
    // One notification has to remove both entries that the chain left at vertex 0. The failing
    // look-up must then also empty the list that the earlier look-ups filled.
    table.ConstEdgeAboutToBeDeleted(ce);
    EXPECT_EQ(KXERR, table.FindConstEdgeFromVertex(found, cube.vtx[0]));
    EXPECT_EQ(0, found.GetN());

    // The look-up answers with one group per polygon. Polygon 0 is in group a, and adding it to b
    // makes b the answer; the removal that follows names a, yet it leaves the polygon without a
    // group in the table.
    table.PolygonAddedToFaceGroup(b, cube.plg[0]);
    EXPECT_EQ(b, table.FindFaceGroupFromPolygon(cube.plg[0]));
    table.PolygonRemovedFromFaceGroup(a, cube.plg[0]);
    EXPECT_TRUE(table.FindFaceGroupFromPolygon(cube.plg[0]).IsNull());
    table.PolygonAddedToFaceGroup(b, cube.plg[1]);
    table.FaceGroupAboutToBeDeleted(a);  // a's set holds plg[0] only
    EXPECT_EQ(b, table.FindFaceGroupFromPolygon(cube.plg[1]));
}

// Compares every look-up of the mesh's table with a table attached afresh.
void ExpectTableMatchesRebuild(const KxShellExt &shl, const char *when)
{
    // A fatal assertion leaves this helper but not the test that called it, so a random run goes
    // on to its next comparison.
    ASSERT_EQ(KXTRUE, shl.TestSearchTable()) << when;
    KxShellExt::SearchTable fresh;
    fresh.Attach(&shl);
    const KxShellExt::SearchTable *kept = shl.GetExtSearchTable();
    for (VtHd v; shl.MoveToNextVertex(v) == KXTRUE;) {
        KxArray<CeHd, 4> a, b;
        kept->FindConstEdgeFromVertex(a, v);
        fresh.FindConstEdgeFromVertex(b, v);
        // The order of the entries depends on the history of edits, which a table attached afresh
        // does not share, so both lists are sorted first. A chain that passes the vertex twice
        // must still be listed twice on both sides.
        EXPECT_EQ(Sorted(b), Sorted(a)) << when << " vertex " << v.value;
    }
    for (PlHd p; shl.MoveToNextPolygon(p) == KXTRUE;) {
        EXPECT_EQ(fresh.FindFaceGroupFromPolygon(p), kept->FindFaceGroupFromPolygon(p)) << when << " polygon " << p.value;
    }
    // Stepping through face groups reports success as KXOK, while the vertex and polygon steps
    // above report it as KXTRUE. Mixing up the two constants would end a loop early or keep it
    // from ending.
    for (FgHd fg; shl.MoveToNextFaceGroup(fg) == KXOK;) {
        // The counts start at 0 so that the copy loops leave la and lb alone if a look-up sets
        // neither; the two pointers have no initial value.
        long na = 0, nb = 0;
        const VlHd *la, *lb;
        kept->FindVolumeFromFaceGroup(na, la, fg);
        fresh.FindVolumeFromFaceGroup(nb, lb, fg);
        std::vector<int> va, vb;
        for (long i = 0; i < na; ++i) {
            va.push_back(la[i].value);
        }
        for (long i = 0; i < nb; ++i) {
            vb.push_back(lb[i].value);
        }
        std::sort(va.begin(), va.end());
        std::sort(vb.begin(), vb.end());
        EXPECT_EQ(vb, va) << when << " face group " << fg.value;
    }
}

// Applies 300 random edits to const-edges, face groups and volumes while search is on. The edits
// may be refused by the mesh; what matters is that, accepted or not, they leave the table as a
// rebuild would make it.
TEST(KxShellExtSearch, RandomEditsKeepTableEqualToRebuild)
{
    KxShellExt shl;
    ASSERT_EQ(KXOK, shl.EnableSearch());
    const std::vector<PlHd> plg = KxMakeTestExtGrid(shl, 4, 4);
    std::vector<VtHd> vtx;
    for (VtHd v; shl.MoveToNextVertex(v) == KXTRUE;) {
        vtx.push_back(v);
    }
    // The seed is fixed and the output of mt19937 is set by the C++ standard, so a failing step
    // can be replayed.
    std::mt19937 rng(20140530);
    // Takes a remainder, so n must not be 0. That is why the operations below test their list for
    // emptiness before they pick from it.
    auto pick = [&](size_t n) { return (size_t)(rng() % n); };
    std::vector<CeHd> ces;
    std::vector<FgHd> fgs;
    std::vector<VlHd> vls;
    for (int step = 0; step < 300; ++step) {
        const int op = (int)pick(12);
        std::vector<VtHd> chain;
        // Draws one to four vertices with replacement, so a chain may hold the same vertex more
        // than once, which also exercises repeated entries in the table.
        for (size_t k = 0, n = 1 + pick(4); k < n; ++k) {
            chain.push_back(vtx[pick(vtx.size())]);
        }
        std::vector<PlHd> pls;
        // Draws none, one or two polygons, possibly the same one twice, so the face group edits
        // also meet empty and repeating input.
        for (size_t k = 0, n = pick(3); k < n; ++k) {
            pls.push_back(plg[pick(plg.size())]);
        }
        std::vector<FgHd> fgList;
        // Before the first face group exists the count is 0 and nothing is picked; the list is
        // then empty and the volume edits run with no groups.
        for (size_t k = 0, n = (fgs.empty() ? 0 : 1 + pick(3)); k < n; ++k) {
            fgList.push_back(fgs[pick(fgs.size())]);
        }
        switch (op) {
        case 0:
            ces.push_back(shl.AddConstEdge((int)chain.size(), chain.data(), (KXBOOL)(pick(2))));
            break;
        case 1:
            if (!ces.empty()) {
                shl.AddConstEdgeVertex(ces[pick(ces.size())], (int)chain.size(), chain.data());
            }
            break;
        case 2:
            if (!ces.empty()) {
                shl.ModifyConstEdge(ces[pick(ces.size())], (int)chain.size(), chain.data(), (KXBOOL)2);
            }
            break;
        case 3:
            if (!ces.empty()) {
                const CeHd c = ces[pick(ces.size())];
                // Freezing is tried first and melting follows if it is refused, so one operation
                // moves const-edges in both directions without the test keeping track of their
                // state.
                if (shl.FreezeConstEdge(c) != KXOK) {
                    shl.MeltConstEdge(c);
                }
            }
            break;
        case 4:
            if (!ces.empty()) {
                const size_t i = pick(ces.size());
                // The second call is made only if the first is refused. The handle leaves the list
                // only after one of them succeeds, so a const-edge that the mesh refuses to delete
                // can still be picked later, and a deleted one cannot.
                if (shl.DeleteConstEdge(ces[i]) == KXOK || shl.DeleteFrozenConstEdge(ces[i]) == KXOK) {
                    ces.erase(ces.begin() + i);
                }
            }
            break;
        case 5: {
            const FgHd fg = shl.AddFaceGroup((int)pls.size(), pls.data());
            // A refused group comes back as a null handle, which must stay out of the list that
            // later steps pick from.
            if (!fg.IsNull()) {
                fgs.push_back(fg);
            }
            break;
        }
        case 6:
            if (!fgs.empty()) {
                shl.AddFaceGroupPolygon(fgs[pick(fgs.size())], (int)pls.size(), pls.data());
            }
            break;
        case 7:
            if (!fgs.empty()) {
                shl.ModifyFaceGroup(fgs[pick(fgs.size())], (int)pls.size(), pls.data());
            }
            break;
        case 8:
            shl.DeleteFaceGroupPolygonMulti((int)pls.size(), pls.data());
            break;
        case 9:
            if (!fgs.empty()) {
                const FgHd fg = fgs[pick(fgs.size())];
                if (shl.FreezeFaceGroup(fg) != KXOK) {
                    shl.MeltFaceGroup(fg);
                }
            }
            break;
        case 10:
            vls.push_back(shl.AddVolume((int)fgList.size(), fgList.data()));
            break;
        case 11:
            if (!vls.empty()) {
                const size_t i = pick(vls.size());
                // Four volume edits share one operation number, so each has about one chance in 48
                // (1/12 times 1/4) per step once a volume exists, or some six runs in 300 steps.
                switch (pick(4)) {
                case 0:
                    shl.ModifyVolume(vls[i], (int)fgList.size(), fgList.data());
                    break;
                case 1:
                    if (shl.FreezeVolume(vls[i]) != KXOK) {
                        shl.MeltVolume(vls[i]);
                    }
                    break;
                case 2:
                    shl.AddVolumeFaceGroup(vls[i], (int)fgList.size(), fgList.data());
                    break;
                default:
                    if (shl.DeleteVolume(vls[i]) == KXOK || shl.DeleteFrozenVolume(vls[i]) == KXOK) {
                        vls.erase(vls.begin() + i);
                    }
                    break;
                }
            }
            break;
        }
        // Compares after steps 24, 49 and so on up to 299, twelve times in all. The last
        // comparison falls on the final step, so no edit goes unchecked.
        if (step % 25 == 24) {
            ExpectTableMatchesRebuild(shl, ("step " + std::to_string(step)).c_str());
        }
    }
    for (PlHd p : plg) {  // polygon use counts equal the live face groups holding each
        int holders = 0;
        for (FgHd fg; shl.MoveToNextFaceGroup(fg) == KXOK;) {
            holders += (shl.GetFaceGroupRaw(fg).IsIncluded((unsigned int)p.value) == KXTRUE ? 1 : 0);
        }
        EXPECT_EQ(holders, shl.GetPolygonAttrib(p)->useCount) << p.value;
    }
}

TEST(KxShellExtSearch, TestSearchTableReportsAndRunsOn)
{
    KxShellExt shl;
    ASSERT_EQ(KXOK, shl.EnableSearch());
    KxTestExtCube cube = KxMakeTestExtCube(shl);
    const CeHd ce = shl.AddConstEdge(2, cube.vtx.data(), KXFALSE);
    KxShellExt::SearchTable *table = const_cast<KxShellExt::SearchTable *>(shl.GetExtSearchTable());
    // The failed check neither repairs the table nor spoils it: putting the const-edge back by the
    // matching notification is enough for the next check to pass.
    table->ConstEdgeAboutToBeDeleted(ce);  // the table now lacks what the mesh holds
    EXPECT_EQ(KXFALSE, shl.TestSearchTable());
    table->ConstEdgeAdded(ce);
    EXPECT_EQ(KXTRUE, shl.TestSearchTable());
}

TEST(KxShellExtQuery, EdgesNeighboursAndManifold)
{
    KxShellExt shl;
    EXPECT_EQ(0, shl.GetNumEdge());  // search off: neutral
    KxShellExt::EdgeHandle edge = nullptr;
    EXPECT_EQ(KXERR, shl.MoveToNextEdge(edge));
    KxTestExtCube cube = KxMakeTestExtCube(shl);
    EXPECT_TRUE(shl.GetNeighborPolygon(cube.plg[0], 0L).IsNull());
    ASSERT_EQ(KXOK, shl.EnableSearch());
    int count = 0;
    // A null handle starts the walk. When the edges run out the call stops returning KXOK and sets
    // the handle back to null, so the same variable could start another walk.
    for (edge = nullptr; shl.MoveToNextEdge(edge) == KXOK;) {
        EXPECT_EQ(2, shl.GetNumPolygonUsingEdge(edge));
        ++count;
    }
    // Six faces of four sides make 24 sides, and two faces share each edge, which leaves 12 edges.
    EXPECT_EQ(12, count);
    EXPECT_EQ(nullptr, edge);
    // face 0 is 0 2 3 1: edge 3 is the closing edge (0, 1), shared with face 2 (0 1 5 4)
    EXPECT_EQ(cube.plg[2], shl.GetNeighborPolygon(cube.plg[0], 3L));
    EXPECT_TRUE(shl.GetNeighborPolygon(cube.plg[0], 4L).IsNull());
    EXPECT_TRUE(shl.GetNeighborPolygon(cube.plg[0], -1L).IsNull());
    for (const VtHd &v : cube.vtx) {
        EXPECT_EQ(KXFALSE, shl.IsVertexUsedByNonManifoldEdge(v));
    }
    // The new triangle is a third polygon on the edge (0, 1). With two candidates on the far side,
    // the neighbour is ambiguous and the look-up returns null. The triangle's other two edges have
    // one polygon each, which also counts as non-manifold here.
    const VtHd fin[3] = {cube.vtx[0], cube.vtx[1], shl.AddVertex(KxVec3(0.5, -1, -1))};
    const PlHd third = shl.AddPolygon(3, fin);
    EXPECT_TRUE(shl.GetNeighborPolygon(cube.plg[2], cube.vtx[0], cube.vtx[1]).IsNull());
    EXPECT_EQ(KXTRUE, shl.IsVertexUsedByNonManifoldEdge(cube.vtx[0]));
    EXPECT_EQ(KXTRUE, shl.IsVertexUsedByNonManifoldEdge(fin[2]));  // open edges
    // The ends are given in the reverse order to show that an edge is the same from both sides.
    EXPECT_EQ(3, shl.GetNumPolygonUsingEdge(cube.vtx[1], cube.vtx[0]));
    // The qualified call takes the search key from the base class, and the polygon found by that
    // key must be the triangle just added.
    EXPECT_EQ(third, shl.FindPolygon(shl.KxShell::GetSearchKey(third)));
}

TEST(KxShellExtQuery, VertexSequence)
{
    KxShellExt shl;
    ASSERT_EQ(KXOK, shl.EnableSearch());
    KxTestExtCube cube = KxMakeTestExtCube(shl);
    // The loop of face 0 as corner indices. The sequence must be recognised from each of the four
    // starting corners and in both directions.
    const int loop[4] = {0, 2, 3, 1};
    for (int start = 0; start < 4; ++start) {
        VtHd fwd[4], bwd[4];
        for (int j = 0; j < 4; ++j) {
            fwd[j] = cube.vtx[loop[(start + j) % 4]];
            // Adding 4 before subtracting j keeps the index from going negative. For start 1 the
            // forward order is 2 3 1 0 and the backward order is 2 0 1 3.
            bwd[j] = cube.vtx[loop[(start + 4 - j) % 4]];
        }
        EXPECT_EQ(cube.plg[0], shl.FindPolygonFromVertexSequence(4, fwd)) << start;
        EXPECT_EQ(cube.plg[0], shl.FindPolygonFromVertexSequence(4, bwd)) << start;
        // The first three or two corners of a quad are not enough: the sequence has to cover the
        // whole loop.
        EXPECT_TRUE(shl.FindPolygonFromVertexSequence(3, fwd).IsNull()) << start;
        EXPECT_TRUE(shl.FindPolygonFromVertexSequence(2, fwd).IsNull()) << start;
    }
}

// Refuses every edge, so a query that honours the condition must find no connected vertex. Its
// counterpart below accepts every edge and must change nothing.
class RejectAll : public KxShellExt::Condition {
public:
    KXRESULT TestEdge(const KxShellExt &, VtHd, VtHd) const override { return KXERR; }
};
class AcceptAll : public KxShellExt::Condition {
public:
    KXRESULT TestEdge(const KxShellExt &, VtHd, VtHd) const override { return KXOK; }
};

TEST(KxShellExtQuery, ConnectedVertexWithConditions)
{
    KxShellExt shl;
    ASSERT_EQ(KXOK, shl.EnableSearch());
    KxTestExtCube cube = KxMakeTestExtCube(shl);
    const KxArray<VtHd> all = shl.GetConnectedVertex(cube.vtx[0]);
    // Corners 1, 2 and 4 are joined to corner 0 by cube edges. Corner 3 shares face 0 with it but
    // lies across the diagonal, so it must not be listed.
    EXPECT_EQ((std::vector<int>{1, 2, 4}), Sorted(all));
    EXPECT_EQ(0, shl.GetConnectedVertex(cube.vtx[0], RejectAll()).GetN());
    // Compared without sorting: an accepting condition must keep the order of the plain query as
    // well as its contents.
    EXPECT_EQ(Values(all), Values(shl.GetConnectedVertex(cube.vtx[0], AcceptAll())));
}

TEST(KxShellExtQuery, ConstEdgesAlongEdges)
{
    KxShellExt shl;
    ASSERT_EQ(KXOK, shl.EnableSearch());
    const VtHd a = shl.AddVertex(KxVec3(0, 0, 0)), b = shl.AddVertex(KxVec3(1, 0, 0)), c = shl.AddVertex(KxVec3(1, 1, 0));
    const VtHd abc[3] = {a, b, c};
    // As an open chain this has the pieces a-b and b-c. The pair a, c is not a piece until the
    // loop flag adds the closing one.
    const CeHd open = shl.AddConstEdge(3, abc, KXFALSE);
    EXPECT_EQ((std::vector<int>{open.value}), Values(shl.FindConstEdgeFromEdgePiece(a, b)));
    EXPECT_EQ((std::vector<int>{open.value}), Values(shl.FindConstEdgeFromEdgePiece(b, a)));
    EXPECT_EQ(0, shl.FindConstEdgeFromEdgePiece(a, c).GetN());
    EXPECT_EQ(0, shl.FindConstEdgeFromEdgePiece(a, a).GetN());
    EXPECT_EQ((std::vector<int>{a.value, c.value}), Values(shl.GetConstEdgeConnectedVertex(b)));
    EXPECT_EQ((std::vector<int>{b.value}), Values(shl.GetConstEdgeConnectedVertex(a)));
    EXPECT_EQ(KXTRUE, shl.IsConstEdgeUsingEdgePiece(open, c, b));
    EXPECT_EQ(KXFALSE, shl.IsConstEdgeUsingEdgePiece(open, a, c));

    // Changing the flag must take effect in the look-ups at once, with no vertex added or removed.
    // The closing piece c-a comes last, so vertex a now lists b before c.
    shl.SetConstEdgeIsLoop(open, KXTRUE);
    EXPECT_EQ(1, shl.FindConstEdgeFromEdgePiece(a, c).GetN());
    EXPECT_EQ(KXTRUE, shl.IsConstEdgeUsingEdgePiece(open, a, c));
    EXPECT_EQ((std::vector<int>{b.value, c.value}), Values(shl.GetConstEdgeConnectedVertex(a)));

    const VtHd ab[2] = {a, b};
    // A loop of two vertices runs from a to b and back again, so vertex a lists b twice for it,
    // after the b and c of the first chain. Counting const-edges on the piece still gives 2, one
    // for each chain.
    const CeHd two = shl.AddConstEdge(2, ab, KXTRUE);
    EXPECT_EQ(2, shl.GetNumConstEdgeUsingEdgePiece(a, b));
    EXPECT_EQ((std::vector<int>{b.value, c.value, b.value, b.value}), Values(shl.GetConstEdgeConnectedVertex(a)));
    EXPECT_EQ(KXFALSE, shl.IsOnCreaseConstEdge(a));
    // Just the two-vertex loop becomes a crease. The piece b-c belongs to the other chain alone,
    // so it stays uncreased although b itself lies on a crease.
    shl.SetConstEdgeIsCrease(two, KXTRUE);
    EXPECT_EQ(KXTRUE, shl.IsOnCreaseConstEdge(a));
    EXPECT_EQ(KXTRUE, shl.IsOnCreaseConstEdge(b, a));
    EXPECT_EQ(KXFALSE, shl.IsOnCreaseConstEdge(b, c));
    EXPECT_EQ(0, shl.GetNumConstEdgeConnectedVertex(a));  // no polygon edge at a

    const VtHd tri[3] = {a, b, c};
    const PlHd p = shl.AddPolygon(3, tri);
    // This count follows polygon edges, which is why it was 0 before the triangle existed. Both
    // triangle edges at a, a-b and c-a, lie on const-edges.
    EXPECT_EQ(2, shl.GetNumConstEdgeConnectedVertex(a));
    EXPECT_EQ((std::vector<int>{open.value, two.value}), Sorted(shl.FindConstEdgeFromPolygon(p)));
    // Edge 2 of the triangle is its closing edge (c, a), constrained by the closing piece of the
    // first loop. Index 3 is past the last edge and gives KXFALSE.
    EXPECT_EQ(KXTRUE, shl.IsEdgePieceConstrained(p, 2L));
    EXPECT_EQ(KXFALSE, shl.IsEdgePieceConstrained(p, 3L));

    // The const-edges still exist, but without the table these queries give their neutral answers.
    shl.DisableSearch();
    EXPECT_EQ(KXFALSE, shl.IsOnCreaseConstEdge(a));
    EXPECT_EQ(0, shl.GetNumConstEdgeUsingVertex(a));
}

TEST(KxShellExtQuery, SmoothShadingStopsAtCreases)
{
    KxShellExt shl;
    ASSERT_EQ(KXOK, shl.EnableSearch());
    const VtHd v = shl.AddVertex(KxVec3(0, 0, 0));
    std::vector<VtHd> rim;
    for (int i = 0; i < 6; ++i) {
        rim.push_back(shl.AddVertex(KxVec3(cos(i * M_PI / 3), sin(i * M_PI / 3), 0)));
    }
    std::vector<PlHd> fan;
    for (int i = 0; i < 6; ++i) {
        const VtHd tri[3] = {v, rim[i], rim[(i + 1) % 6]};
        fan.push_back(shl.AddPolygon(3, tri));
    }
    // The line runs from rim 0 through the centre to rim 3 and cuts the fan in two: triangles 0 to
    // 2 on one side, 3 to 5 on the other. Until it is marked as a crease it does not stop the
    // spread, so the group has all six.
    const VtHd line[3] = {rim[0], v, rim[3]};
    const CeHd crease = shl.AddConstEdge(3, line, KXFALSE);
    EXPECT_EQ(6, shl.FindSmoothShadingPolygonGroup(fan[0], v).GetN());
    shl.SetConstEdgeIsCrease(crease, KXTRUE);
    const KxArray<PlHd, 8> side = shl.FindSmoothShadingPolygonGroup(fan[1], v);
    EXPECT_EQ((std::vector<int>{fan[0].value, fan[1].value, fan[2].value}), Sorted(side));
    // The starting polygon comes first in the result; the order of the others is left open.
    EXPECT_EQ(fan[1], side[0]);
    // A frozen crease no longer divides the fan, so the group is whole again.
    shl.FreezeConstEdge(crease);
    EXPECT_EQ(6, shl.FindSmoothShadingPolygonGroup(fan[4], v).GetN());
    // Triangle 4 uses the centre and rims 4 and 5 but not rim 0. Asked about a vertex it does not
    // touch, the query returns the starting polygon alone.
    EXPECT_EQ(1, shl.FindSmoothShadingPolygonGroup(fan[4], rim[0]).GetN());
}

TEST(KxShellExtQuery, FaceGroupNeighbourhood)
{
    KxShellExt shl;
    ASSERT_EQ(KXOK, shl.EnableSearch());
    const std::vector<PlHd> plg = KxMakeTestExtGrid(shl, 3, 1);  // vertices 0..3 bottom, 4..7 top
    // Quads 0 and 1 form the left group and quad 2 the right one, so the edge (1, 5) is inside a
    // group and the edge (2, 6) divides the two.
    const FgHd left = shl.AddFaceGroup(2, plg.data()), right = shl.AddFaceGroup(1, &plg[2]);
    const VtHd v1(1), v2(2), v5(5), v6(6), v0(0);
    EXPECT_EQ(KXTRUE, shl.IsEdgeOnFaceGroupBoundary(v0, VtHd(4)));  // open edge of one group
    EXPECT_EQ(KXFALSE, shl.IsEdgeOnFaceGroupBoundary(v1, v5));      // inside left
    EXPECT_EQ(KXTRUE, shl.IsEdgeOnFaceGroupBoundary(v2, v6));       // between the groups
    EXPECT_EQ(2, shl.GetNumFaceGroupUsingVertex(v2));
    EXPECT_EQ((std::vector<int>{right.value}), Values(shl.GetVertexConnectedNeighborFaceGroup(left)));
    EXPECT_EQ((std::vector<int>{right.value}), Values(shl.GetEdgeConnectedNeighborFaceGroup(left)));
    EXPECT_EQ(2, shl.FindFaceGroupFromEdgePiece(v2, v6).GetN());
    const KxShell::Edge shared = {v2, v6};
    EXPECT_EQ(KXTRUE, shl.IsEdgePieceUsedByFaceGroup(shared, right));
    EXPECT_EQ(KXFALSE, shl.IsEdgePieceUsedByFaceGroup(shared, FgHd()));
    // the grid is open everywhere, so no vertex is inside: every vertex lies on an open edge
    EXPECT_EQ(0, shl.GetFaceGroupInsideVertex(left).GetN());

    const VtHd line[2] = {VtHd(2), VtHd(6)};
    const CeHd ce = shl.AddConstEdge(2, line, KXFALSE);
    EXPECT_EQ((std::vector<int>{left.value, right.value}), Sorted(shl.FindFaceGroupFromConstEdge(ce)));
    // The neighbour across the const-edge is reported without the group asked about. A null group
    // has no neighbours and gives an empty list.
    EXPECT_EQ((std::vector<int>{right.value}), Values(shl.GetConstEdgeConnectedNeighborFaceGroup(left, ce)));
    EXPECT_EQ(0, shl.GetConstEdgeConnectedNeighborFaceGroup(FgHd(), ce).GetN());
    EXPECT_EQ((std::vector<int>{ce.value}), Values(shl.FindConstEdgeFromFaceGroup(right)));
    // A chain of one vertex has no piece that could lie on a polygon edge, so it leads to no face
    // group.
    const CeHd single = shl.AddConstEdge(1, &v1, KXFALSE);
    EXPECT_EQ(0, shl.FindFaceGroupFromConstEdge(single).GetN());
}

TEST(KxShellExtQuery, InsideVertexOfClosedGroup)
{
    KxShellExt shl;
    ASSERT_EQ(KXOK, shl.EnableSearch());
    KxTestExtCube cube = KxMakeTestExtCube(shl);
    // The first five faces form one group and the sixth, added next, another. Corners 1, 3, 5 and
    // 7 touch both, so they are inside neither; the other four are used by the first group alone.
    const FgHd all = shl.AddFaceGroup(5, cube.plg.data());
    const FgHd top = shl.AddFaceGroup(1, &cube.plg[5]);  // the x = 1 face
    std::vector<int> want = {0, 2, 4, 6};                // corners not on the x = 1 face
    EXPECT_EQ(want, Sorted(shl.GetFaceGroupInsideVertex(all)));
    EXPECT_EQ(0, shl.GetFaceGroupInsideVertex(top).GetN());
}

// Whichever allocation fails, the inside vertices come each once and none that is not one
// (the sort that removes the repeats falls back on sorting in place).
TEST(KxShellExtQuery, InsideVertexListWithoutMemory)
{
    KxShellExt shl;
    ASSERT_EQ(KXOK, shl.EnableSearch());
    KxTestExtCube cube = KxMakeTestExtCube(shl);
    const FgHd all = shl.AddFaceGroup(5, cube.plg.data());
    shl.AddFaceGroup(1, &cube.plg[5]);
    const std::vector<int> want = {0, 2, 4, 6};  // corners not on the x = 1 face, each listed by three faces
    // Far more than the query needs, so the first run succeeds, and the amount by which the
    // counter has dropped tells how many allocations there are to refuse.
    const long plenty = 1000000;
    kxAllocationsBeforeFailure = plenty;
    EXPECT_EQ(want, Sorted(shl.GetFaceGroupInsideVertex(all)));
    const long used = plenty - kxAllocationsBeforeFailure;
    kxAllocationsBeforeFailure = -1;
    bool sortRefused = false;
    for (long allowed = 0; allowed < used; ++allowed) {
        // Created before the limit is set, so that setting up the recorder does not use up the
        // allowance.
        KxRecordingOutput recorded;
        kxAllocationsBeforeFailure = allowed;
        const std::vector<int> got = Sorted(shl.GetFaceGroupInsideVertex(all));
        kxAllocationsBeforeFailure = -1;
        // A shortened or empty list passes here, since running out of memory may cost entries.
        // Both ranges must be in ascending order for includes() to work, and the same order lets
        // adjacent_find() below catch repeats.
        EXPECT_TRUE(std::includes(want.begin(), want.end(), got.begin(), got.end())) << allowed;
        EXPECT_EQ(got.end(), std::adjacent_find(got.begin(), got.end())) << allowed;
        // A complete list together with a message about memory marks a run in which the query
        // recovered in full. Without this flag the loop could pass even if the fall-back in the
        // sort were never reached.
        sortRefused = sortRefused || (got == want && recorded.Take().find("Out of memory") != std::string::npos);
    }
    EXPECT_TRUE(sortRefused) << "some run lost only the sort's memory";
}

}  // namespace
