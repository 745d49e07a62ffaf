// The 2D shell, its search table, lattice, queries and files when storage runs out: each
// failure is answered and reported, and leaves the caller's data as it was.

#include <gtest/gtest.h>

#include <stdio.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"
#include "kxshell2dfixture.h"
#include "shell/kxshell2dlattice.h"
#include "shell/kxshell2dsearchtable.h"
#include "shell/kxshell2dtessellator.h"

namespace {

typedef KxShell2d::VertexHandle Vt2dHd;
typedef KxShell2d::EdgeHandle EdHd;

// Runs the operation with 0, 1, 2, ... allocations allowed until it succeeds; every failure
// before must be reported and leave the state as it was, and the success must give what a
// run with plenty of memory gives. setUp puts the data in its starting state. The number of
// failures.
long FailuresBeforeSuccess(const std::function<void()> &setUp, const std::function<bool()> &run, const std::function<std::string()> &state)
{
    setUp();
    EXPECT_TRUE(run()) << "with plenty of memory";
    const std::string wanted = state();
    long failures = 0;
    for (long allowed = 0; allowed < 2000; ++allowed) {
        SCOPED_TRACE(allowed);
        setUp();
        const std::string before = state();
        KxRecordingOutput recorded;
        kxAllocationsBeforeFailure = allowed;
        const bool succeeded = run();
        kxAllocationsBeforeFailure = -1;
        if (succeeded) {
            EXPECT_EQ(wanted, state());
            return failures;
        }
        ++failures;
        EXPECT_NE("", recorded.Take()) << "a failure is reported";
        EXPECT_EQ(before, state());
        if (before != state()) {
            return failures;
        }
    }
    ADD_FAILURE() << "never succeeded";
    return failures;
}

// The place of a vertex or edge in the shell's order, from 0; -1 for none. Search keys are
// not used, as a rebuilt shell draws new ones.
template <class H>
int PlaceIn(const KxShell2d &shl, H h, H (KxShell2d::*next)(H) const)
{
    int i = 0;
    for (H g = (shl.*next)(nullptr); g != nullptr; g = (shl.*next)(g), ++i) {
        if (g == h) {
            return i;
        }
    }
    return -1;
}

int Place(const KxShell2d &shl, Vt2dHd v)
{
    return PlaceIn(shl, v, &KxShell2d::FindNextVertex);
}

int Place(const KxShell2d &shl, EdHd e)
{
    return PlaceIn(shl, e, &KxShell2d::FindNextEdge);
}

// The places of the items of a list (null: none).
template <class List>
std::string Places(const KxShell2d &shl, const List *list)
{
    std::ostringstream out;
    for (long i = 0; list != nullptr && i < list->GetN(); ++i) {
        out << " " << Place(shl, (*list)[i]);
    }
    return out.str();
}

// The shell's vertices and edges, and what its search table finds of them.
std::string Snapshot(const KxShell2d &shl)
{
    std::ostringstream out;
    const KxShell2dSearchTable *table = shl.GetSearchTable();
    for (Vt2dHd v = shl.FindNextVertex(nullptr); v != nullptr; v = shl.FindNextVertex(v)) {
        const KxVec2 &p = shl.GetProjectedVertexPosition(v);
        out << "v (" << p.x << " " << p.y << ") found " << (table != nullptr && table->FindVertex(shl.GetSearchKey(v)) == v) << " edges"
            << Places(shl, table != nullptr ? table->GetVtxToEdgTable(v) : nullptr) << "\n";
    }
    for (EdHd e = shl.FindNextEdge(nullptr); e != nullptr; e = shl.FindNextEdge(e)) {
        Vt2dHd a, b;
        shl.GetEdgeVertexHandle(a, b, e);
        out << "e " << Place(shl, a) << "-" << Place(shl, b) << " found " << (table != nullptr && table->FindEdge(shl.GetSearchKey(e)) == e) << " between"
            << Places(shl, table != nullptr ? table->FindEdge(a, b) : nullptr) << "\n";
    }
    return out.str();
}

// The side and the vertex and edge counts of every cell.
std::string Cells(const KxShell2dLattice &ltc)
{
    std::ostringstream out;
    for (int y = 0; y < ltc.GetNumBlockY(); ++y) {
        for (int x = 0; x < ltc.GetNumBlockX(); ++x) {
            const KxShell2dLatticeElem *cell = ltc.GetBlock(x, y);
            out << (int)cell->side << ":" << cell->vtx.GetN() << ":" << cell->edg.GetN() << " ";
        }
        out << "\n";
    }
    return out.str();
}

// A 2D shell with its search table holding a flower outline of many corners.
class Shell2dUnderFailingAllocator : public testing::Test {
protected:
    void SetUp() override { Rebuild(); }
    void TearDown() override
    {
        kxAllocationsBeforeFailure = -1;
        kxLargestAllocation = 0;
    }

    void Rebuild()
    {
        if (shl.GetSearchTable() != nullptr) {
            ASSERT_EQ(KXOK, shl.DetachSearchTable());
        }
        shl.CleanUp();
        table.reset(new KxShell2dSearchTable);
        ASSERT_EQ(KXOK, shl.AttachSearchTable(table.get()));
        loop = KxAddTest2dLoop(shl, KxTestFlower(40, 1.0, 0.3, 5));
    }

    std::unique_ptr<KxShell2dSearchTable> table;  // before the shell, which detaches it when it goes
    KxShell2d shl;
    KxTest2dLoop loop;
};

TEST_F(Shell2dUnderFailingAllocator, NewEdgeIsInEveryTableOrNone)
{
    const auto state = [&] { return Snapshot(shl); };
    EXPECT_LT(0, FailuresBeforeSuccess([&] { Rebuild(); }, [&] { return shl.AddEdgeH(loop.vtx[0], loop.vtx[20]) != nullptr; }, state));
}

// A search table attached to a shell finds every vertex and edge, or it is not attached.
TEST_F(Shell2dUnderFailingAllocator, AttachedTableIsWholeOrNone)
{
    KxShell2dSearchTable other;
    const auto setUp = [&] {
        if (shl.GetSearchTable() != nullptr) {
            ASSERT_EQ(KXOK, shl.DetachSearchTable());
        }
        other.Prepare();
    };
    const auto state = [&] { return Snapshot(shl) + (shl.GetSearchTable() == nullptr ? "no table\n" : "a table\n"); };
    EXPECT_LT(0, FailuresBeforeSuccess(
                     setUp, [&] { return shl.AttachSearchTable(&other) == KXOK; }, state));
    ASSERT_EQ(KXOK, shl.DetachSearchTable());
}

TEST_F(Shell2dUnderFailingAllocator, QueriesKeepTheirListsOnFailure)
{
    KxShell2dLattice ltc;
    KxArray<KxVec2> crs;
    KxShell2dEdgeHandleList crsEdg;
    KxArray<KxVec3> crs3;
    KxArray<EdHd, 16> chainEdg, connected;
    KxArray<Vt2dHd, 16> chainVtx;
    const auto fill = [&] {
        crs.Set(1, nullptr);
        crs[0] = KxVec2(7, 7);
        crsEdg.Set(1, &loop.edg[3]);
        crs3.Set(1, nullptr);
        crs3[0] = KxVec3(7, 7, 7);
        chainEdg.Set(1, &loop.edg[1]);
        chainVtx.Set(1, &loop.vtx[1]);
        connected.Set(1, &loop.edg[2]);
    };
    const auto lists = [&] {
        std::ostringstream out;
        for (const KxVec2 &c : crs) {
            out << " (" << c.x << " " << c.y << ")";
        }
        for (const KxVec3 &c : crs3) {
            out << " (" << c.x << " " << c.y << " " << c.z << ")";
        }
        out << " |" << Places(shl, &crsEdg) << " |" << Places(shl, &chainEdg) << " |" << Places(shl, &chainVtx) << " |" << Places(shl, &connected);
        return out.str();
    };
    ASSERT_EQ(KXOK, ltc.SetDomain(shl, 8, 8));
    // Virtual edges across the flower join it into one chain of many edges.
    const struct {
        const char *name;
        std::function<bool()> run;
    } cases[] = {
        {"segment without a lattice", [&] { return shl.ShootFiniteRay(crs, crsEdg, KxVec2(-2, 0.1), KxVec2(2, 0.2), nullptr, nullptr, nullptr) == KXOK; }},
        {"segment through the lattice", [&] { return shl.ShootFiniteRay(crs, crsEdg, KxVec2(-2, 0.1), KxVec2(2, 0.2), &ltc, nullptr, nullptr) == KXOK; }},
        {"half-line", [&] { return shl.ShootInfiniteRay(crs, crsEdg, KxVec2(-2, 0.1), KxVec2(1, 0.05), nullptr, nullptr, nullptr) == KXOK; }},
        {"segment in space", [&] { return shl.ShootFiniteRay(crs3, KxVec3(-2, 0.1, 0), KxVec3(2, 0.2, 0), nullptr) == KXOK; }},
        {"chain of the outline", [&] { return shl.MakeEdgeChain(chainEdg, chainVtx, loop.edg[10], M_PI) == KXOK; }},
        {"connected edges", [&] { return shl.FindConnectedEdge(connected, loop.edg[10]) == KXOK; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(0, FailuresBeforeSuccess(fill, c.run, lists));
    }
}

TEST_F(Shell2dUnderFailingAllocator, LatticeListsAnEdgeInEveryCellOrNone)
{
    KxShell2dLattice ltc;
    const auto state = [&] { return Cells(ltc); };
    EdHd across = nullptr;
    const auto setUp = [&] {
        Rebuild();
        across = shl.AddEdgeH(loop.vtx[0], loop.vtx[20]);
        ASSERT_EQ(KXOK, ltc.SetDomain(shl, 12, 12));
        ASSERT_EQ(KXOK, ltc.DeleteEdge(across, KXUNKNOWNSIDE));
    };
    EXPECT_LT(0, FailuresBeforeSuccess(
                     setUp, [&] { return ltc.AddEdge(across) == KXOK; }, state));
}

// A fill of more cells than the stack's own 128 seeds hold at once gives the same cells with
// and without memory for the stack.
TEST_F(Shell2dUnderFailingAllocator, LatticeFillNeedsNoMemory)
{
    std::string filled[2];
    for (int memory = 0; memory < 2; ++memory) {
        SCOPED_TRACE(memory);
        KxShell2dLattice ltc;
        ASSERT_EQ(KXOK, ltc.SetDomain(shl, 120, 120));
        ASSERT_EQ(KXOK, ltc.UnclassifyBlockRegion(KxVec2(-5, -5), KxVec2(5, 5)));
        const long budget = (memory == 1 ? 1000000 : 0);
        KxRecordingOutput recorded;
        kxAllocationsBeforeFailure = budget;
        const KXRESULT res = ltc.FillUndeterminedBlock(0, 0, KXOUTSIDE);
        const long used = budget - kxAllocationsBeforeFailure;
        kxAllocationsBeforeFailure = -1;
        EXPECT_EQ(KXOK, res);
        if (memory == 1) {
            EXPECT_LT(0, used) << "the stack grew beyond its own seeds";
        }
        filled[memory] = Cells(ltc);
    }
    EXPECT_EQ(filled[1], filled[0]);
}

// An edge that another edge crosses is never cut off, also when the lattice cannot list the
// edges near it (its one cell lists them all, more than the largest block allowed holds).
TEST_F(Shell2dUnderFailingAllocator, TessellatorNeverCutsAnEdgeItCannotCheck)
{
    const KxVec2 a = shl.GetProjectedVertexPosition(loop.vtx[0]), b = shl.GetProjectedVertexPosition(loop.vtx[1]);
    const KxVec2 across = KxVec2(a.y - b.y, b.x - a.x) * 0.2;
    ASSERT_NE(nullptr, shl.AddEdgeH(shl.AddVertexH((a + b) * 0.5 + across), shl.AddVertexH((a + b) * 0.5 - across)));
    const std::string before = Snapshot(shl);
    for (size_t largest : {size_t(0), size_t(64), size_t(128), size_t(256)}) {
        SCOPED_TRACE(largest);
        KxShell2dTessellator tess;
        ASSERT_EQ(KXOK, tess.SetDomain(&shl, 1));
        KxRecordingOutput recorded;
        kxLargestAllocation = largest;
        EXPECT_EQ(KXERR, tess.RemoveEdge(loop.edg[0], 100, KXFALSE));
        kxLargestAllocation = 0;
        EXPECT_EQ(before, Snapshot(shl));
    }
}

// A cut is made and recorded with its triangle, or neither: a triangle cut off the shell but
// missing from the tessellator's list would leave a hole in the result.
TEST(Shell2dTessellatorUnderFailingAllocator, CutIsRecordedOrNotMade)
{
    const KxVec2 notched[] = {KxVec2(0, 0), KxVec2(4, 0), KxVec2(4, 4), KxVec2(2.5, 4), KxVec2(2, 1), KxVec2(1.5, 4), KxVec2(0, 4)};
    std::unique_ptr<KxShell2dTessellator> tess;
    const auto setUp = [&] {
        tess.reset(new KxShell2dTessellator);
        ASSERT_EQ(KXOK, tess->SetDomain(7, notched));
    };
    const auto state = [&] {
        std::ostringstream out;
        const KxShell2d &shl = *tess->GetShell2d();
        out << Snapshot(shl);
        for (const KxShell2dTessellator::TriangleItem *item = tess->GetTriangleList().GetFirst(); item != nullptr; item = item->GetNext()) {
            out << "triangle " << Place(shl, item->value.vtHd[0]) << " " << Place(shl, item->value.vtHd[1]) << " " << Place(shl, item->value.vtHd[2]) << "\n";
        }
        return out.str();
    };
    const auto cut = [&] { return tess->RemoveEdge(tess->GetShell2d()->FindNextEdge(nullptr), 100, KXFALSE) == KXOK; };
    EXPECT_LT(0, FailuresBeforeSuccess(setUp, cut, state));
}

// A loop cut ear by ear while memory runs out keeps the region whole at every budget: what
// is cut is recorded, what is not stays a closed loop of edges, and with enough memory the
// whole loop is cut.
TEST(Shell2dTessellatorUnderFailingAllocator, EarsAreRecordedOrLeftInTheLoop)
{
    const std::vector<KxVec2> outline = KxTestStar(40, 0.5, 1.0, KxVec2(0.0, 0.0), 3);
    double area = 0.0;
    for (size_t i = 0; i < outline.size(); ++i) {
        area += 0.5 * (outline[i] ^ outline[(i + 1) % outline.size()]);
    }
    bool cutWhole = false;
    for (long allowed = 0; !cutWhole && allowed < 4000; ++allowed) {
        SCOPED_TRACE(allowed);
        KxShell2dTessellator tess;
        ASSERT_EQ(KXOK, tess.SetDomain((long)outline.size(), outline.data()));
        KxRecordingOutput recorded;
        kxAllocationsBeforeFailure = allowed;
        const int left = tess.Tessellate(100, KXFALSE);
        kxAllocationsBeforeFailure = -1;
        const KxTestTessellationState state = KxTestStateOf(tess);
        EXPECT_EQ(tess.GetShell2d()->GetNumEdge(), left);
        EXPECT_TRUE(state.closed) << "the edges left close up";
        EXPECT_NEAR(area, state.cut + state.uncut, 1e-9);
        cutWhole = (left == 0);
        if (!cutWhole) {
            EXPECT_NE("", recorded.Take()) << "a tessellation cut short is reported";
        }
    }
    EXPECT_TRUE(cutWhole);
}

// Whether two edges cross is answered alike at every allocation budget: an edge whose near
// edges the lattice cannot list is tested against every edge.
TEST(Shell2dQueriesUnderFailingAllocator, SelfIntersectionNeedsNoMemory)
{
    const struct {
        const char *name;
        std::vector<KxVec2> outline;
        KXBOOL crossing;
    } cases[] = {
        {"bow tie", {KxVec2(0, 0), KxVec2(1, 1), KxVec2(1, 0), KxVec2(0, 1)}, KXTRUE},
        {"flower", KxTestFlower(40, 1.0, 0.3, 5), KXFALSE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KxShell2d shl;
        KxAddTest2dLoop(shl, c.outline);
        KxShell2dLattice ltc;
        ASSERT_EQ(KXOK, ltc.SetDomain(shl, 8, 8));
        ASSERT_EQ(c.crossing, shl.CheckSelfIntersection(&ltc)) << "with plenty of memory";
        bool ranOut = true;
        for (long allowed = 0; ranOut && allowed < 2000; ++allowed) {
            SCOPED_TRACE(allowed);
            KxRecordingOutput recorded;
            kxAllocationsBeforeFailure = allowed;
            EXPECT_EQ(c.crossing, shl.CheckSelfIntersection(&ltc));
            ranOut = kxAllocationsBeforeFailure == 0;
            kxAllocationsBeforeFailure = -1;
        }
        EXPECT_FALSE(ranOut) << "never had memory enough";
    }
}

// A file is read whole, or the read fails with a message and keeps what came before the line
// that memory could not hold: never a shell whose edges join other vertices than the file's.
TEST(Shell2dFileUnderFailingAllocator, ReadsWholeOrFails)
{
    std::string text;
    for (int i = 0; i < 40; ++i) {
        text += "V " + std::to_string(i) + " " + std::to_string(i % 7) + " 0\n";
    }
    for (int i = 0; i < 40; ++i) {  // edges whose numbering a lost vertex would not keep
        text += "E " + std::to_string(i) + " " + std::to_string((3 * i + 1) % 40) + "\n";
    }
    long failures = 0;
    for (long allowed = 0; allowed < 2000; ++allowed) {
        SCOPED_TRACE(allowed);
        FILE *fp = fmemopen((void *)text.data(), text.size(), "r");
        ASSERT_NE(nullptr, fp);
        KxShell2d shl;
        KxRecordingOutput recorded;
        kxAllocationsBeforeFailure = allowed;
        const KXRESULT res = shl.LoadS2d(fp, "test.s2d");
        kxAllocationsBeforeFailure = -1;
        fclose(fp);
        // Every edge read joins the vertices its line names.
        shl.Encache();
        for (EdHd e = shl.FindNextEdge(nullptr); e != nullptr; e = shl.FindNextEdge(e)) {
            Vt2dHd a, b;
            ASSERT_EQ(KXOK, shl.GetEdgeVertexHandle(a, b, e));
            EXPECT_EQ((3 * shl.GetVtIdFromHandle(a) + 1) % 40, shl.GetVtIdFromHandle(b));
        }
        if (res != KXOK) {
            ++failures;
            EXPECT_NE(std::string::npos, recorded.Take().find("KxShell2d::LoadS2d()\n")) << "the failure is reported";
            continue;
        }
        EXPECT_EQ(40, shl.GetNumVertex());
        EXPECT_EQ(40, shl.GetNumEdge());
        break;
    }
    EXPECT_LT(0, failures);
}

}  // namespace
