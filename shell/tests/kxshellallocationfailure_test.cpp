// Adding and changing polygons when storage runs out: each failure is reported, and the
// shell and its search table are left as they were.

#include <gtest/gtest.h>

#include <math.h>
#include <stdio.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"
#include "kxshellfixture.h"
#include "shell/kxshelllattice.h"
#include "shell/kxshellsearch.h"

namespace {

typedef KxShell::VertexHandle VtHd;
typedef KxShell::PolygonHandle PlHd;

// The table's chain of edges as vertex key pairs, each the way its entry runs.
std::string EdgeChain(const KxShell &shell, const KxShellSearchTable &table)
{
    std::ostringstream out;
    const KxShellEdgToPlgTablePolygonList *edge = nullptr;
    for (KXRESULT res = table.RewindEdgeEnumHandle(shell, edge); res == KXOK && edge != nullptr; res = table.FindNextEdge(shell, edge)) {
        unsigned int key0, key1;
        if (table.GetEdge(shell, key0, key1, edge) == KXOK) {
            out << " " << key0 << "-" << key1;
        }
    }
    return out.str();
}

// Every fact that the operations may change: the loops, the reference counts and what the
// search table answers for vertices, edges and polygon keys.
std::string Snapshot(const KxShell &shell, const KxShellSearchTable *table)
{
    std::ostringstream out;
    for (PlHd plHd : shell.AllPolygon()) {
        int n = 0;
        const VtHd *vt = nullptr;
        shell.GetVertexListOfPolygon(n, vt, plHd);
        out << "polygon " << shell.GetSearchKey(plHd) << ":";
        for (int i = 0; i < n; ++i) {
            out << " " << shell.GetSearchKey(vt[i]);
        }
        if (table != nullptr) {
            out << " found " << (table->FindPolygon(shell, shell.GetSearchKey(plHd)) == plHd);
            for (int i = 0; i < n; ++i) {
                out << " side " << table->GetNumPolygonUsingEdge(shell, vt[i], vt[(i + 1) % n]);
            }
        }
        out << "\n";
    }
    for (VtHd vtHd : shell.AllVertex()) {
        out << "vertex " << shell.GetSearchKey(vtHd) << " used " << shell.GetVertexReferenceCount(vtHd);
        if (table != nullptr) {
            const KxShellVtxToEdgList *edges = table->FindEdge(shell, vtHd);
            out << " polygons " << table->GetNumPolygonUsingVertex(shell, vtHd) << " neighbours " << (edges != nullptr ? edges->GetN() : 0);
        }
        out << "\n";
    }
    if (table != nullptr) {
        out << "edges " << table->GetNumEdge(shell) << ":" << EdgeChain(shell, *table) << "\n";
    }
    out << shell.GetNumVertex() << " vertices, " << shell.GetNumPolygon() << " polygons\n";
    return out.str();
}

// A 2 x 2 grid and a row of 20 spare vertices, more than any inline storage holds.
class ShellUnderFailingAllocator : public testing::Test {
protected:
    void SetUp() override { Rebuild(); }

    void TearDown() override { kxAllocationsBeforeFailure = -1; }

    void Rebuild(void)
    {
        shell.CleanUp();
        spare.clear();
        spareId.clear();
        KxMakeTestGrid(shell, 2, 2);
        for (int i = 0; i < 20; ++i) {
            spare.push_back(shell.AddVertexH(KxVec3(i, -1.0, 0.0)));
        }
        shell.Encache();  // ids for the id forms
        for (VtHd vtHd : spare) {
            spareId.push_back(shell.GetVertexIdFromHandle(vtHd));
        }
    }

    // Rebuild, then the table attached when asked: the table the snapshots read, or null.
    const KxShellSearchTable *RebuildWith(KxShellSearchTable &table, bool withTable)
    {
        Rebuild();
        if (!withTable) {
            return nullptr;
        }
        EXPECT_EQ(KXOK, shell.AttachSearchTable(&table));
        return &table;
    }

    // Runs the operation with 0, 1, 2, ... allocations allowed until it succeeds; every
    // failure before must leave the snapshot as it was. Returns the allowance that sufficed.
    long FirstSuccess(const KxShellSearchTable *table, const std::function<bool()> &operation)
    {
        const std::string before = Snapshot(shell, table);
        for (long allowed = 0; allowed < 1000; ++allowed) {
            SCOPED_TRACE(allowed);
            KxRecordingOutput recorded;
            kxAllocationsBeforeFailure = allowed;
            const bool succeeded = operation();
            kxAllocationsBeforeFailure = -1;
            if (succeeded) {
                EXPECT_NE(before, Snapshot(shell, table));
                return allowed;
            }
            EXPECT_NE("", recorded.Take()) << "a failure is reported";
            EXPECT_EQ(before, Snapshot(shell, table));
            if (before != Snapshot(shell, table)) {
                return -1;
            }
        }
        ADD_FAILURE() << "never succeeded";
        return -1;
    }

    KxShell shell;
    std::vector<VtHd> spare;
    std::vector<int> spareId;
};

TEST_F(ShellUnderFailingAllocator, AddingAPolygonFailsWholly)
{
    const struct {
        const char *name;
        std::function<PlHd()> add;
    } cases[] = {
        {"handles", [this] { return shell.AddPolygonH(20, spare.data()); }},
        {"ids", [this] { return shell.AddPolygonH(20, spareId.data()); }},
    };
    for (bool withTable : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (withTable ? " with a search table" : ""));
            KxShellSearchTable table;
            const KxShellSearchTable *attached = RebuildWith(table, withTable);
            PlHd added;
            const long allowed = FirstSuccess(attached, [&] {
                added = c.add();
                return !added.IsNull();
            });
            EXPECT_LT(0, allowed) << "some allocation is needed, so the failing ones are exercised";
            ASSERT_EQ(20, shell.GetPolygonNumVertex(added));
            EXPECT_EQ(1, shell.GetVertexReferenceCount(spare[7]));
            if (withTable) {
                EXPECT_EQ(1, table.GetNumPolygonUsingEdge(shell, spare[19], spare[0]));
                EXPECT_EQ(1, table.GetNumPolygonUsingVertex(shell, spare[7]));
            }
        }
    }
}

TEST_F(ShellUnderFailingAllocator, ChangingAPolygonFailsWholly)
{
    const struct {
        const char *name;
        std::function<KXRESULT(PlHd)> modify;
    } cases[] = {
        {"handles", [this](PlHd plHd) { return shell.ModifyPolygon(plHd, 20, spare.data()); }},
        {"ids", [this](PlHd plHd) { return shell.ModifyPolygon(shell.GetPolygonIdFromHandle(plHd), 20, spareId.data()); }},
    };
    // With a search table, the new loop is registered before the old one goes: a table that
    // cannot take it keeps the polygon with its old loop, never without one.
    for (bool withTable : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (withTable ? " with a search table" : ""));
            KxShellSearchTable table;
            const KxShellSearchTable *attached = RebuildWith(table, withTable);
            const PlHd first = *shell.AllPolygon().begin();
            const long allowed = FirstSuccess(attached, [&] { return c.modify(first) == KXOK; });
            EXPECT_LT(0, allowed);
            ASSERT_EQ(20, shell.GetPolygonNumVertex(first));
            EXPECT_EQ(1, shell.GetVertexReferenceCount(spare[3]));
            if (withTable) {
                EXPECT_EQ(first, table.FindPolygon(shell, shell.GetSearchKey(first)));
                EXPECT_EQ(1, table.GetNumPolygonUsingEdge(shell, spare[19], spare[0]));
                EXPECT_EQ(1, table.GetNumPolygonUsingVertex(shell, spare[3]));
                EXPECT_EQ(KXOK, table.SelfDiagnostic(shell));
            }
        }
    }
}

// A loop changed through a search table leaves the chain of edges as a deletion of the
// polygon and an addition of one on the new loop leave it: the same edges, in the same order,
// each running the same way.
TEST_F(ShellUnderFailingAllocator, ChangingAPolygonOrdersTheEdgesAsADeleteAndAdd)
{
    KxShell again;  // built as the fixture's shell, so with the same search keys
    KxMakeTestGrid(again, 2, 2);
    for (int i = 0; i < 20; ++i) {
        again.AddVertexH(KxVec3(i, -1.0, 0.0));
    }
    KxShellSearchTable table, reference;
    ASSERT_EQ(KXOK, shell.AttachSearchTable(&table));
    ASSERT_EQ(KXOK, again.AttachSearchTable(&reference));
    ASSERT_EQ(EdgeChain(shell, table), EdgeChain(again, reference));
    const PlHd first = *shell.AllPolygon().begin();
    int n = 0;
    const VtHd *vt = nullptr;
    shell.GetVertexListOfPolygon(n, vt, first);
    // The loop with a spare vertex after its first corner and the rest turned round: sides
    // stay, turn and are new.
    std::vector<VtHd> loop(vt, vt + n);
    loop.push_back(spare[0]);
    std::rotate(loop.begin() + 1, loop.end() - 1, loop.end());
    std::reverse(loop.begin() + 2, loop.end());
    std::vector<VtHd> twinLoop;
    for (VtHd v : loop) {
        twinLoop.push_back(reference.FindVertex(again, shell.GetSearchKey(v)));
    }
    ASSERT_EQ(KXOK, shell.ModifyPolygon(first, (int)loop.size(), loop.data()));
    ASSERT_EQ(KXOK, again.DeletePolygon(*again.AllPolygon().begin()));
    ASSERT_FALSE(again.AddPolygonH((int)twinLoop.size(), twinLoop.data()).IsNull());
    EXPECT_EQ(EdgeChain(again, reference), EdgeChain(shell, table));
    EXPECT_EQ(KXOK, table.SelfDiagnostic(shell));
}

// New vertices with a polygon on them: a polygon only when every vertex was made and the
// polygon could be added, and then the polygon count; otherwise null and -1.
TEST_F(ShellUnderFailingAllocator, AddingVerticesWithTheirPolygonGivesAWholePolygonOrNone)
{
    std::vector<KxVec3> pos;
    for (int i = 0; i < 20; ++i) {
        pos.push_back(KxVec3(cos(i * 0.3), sin(i * 0.3), 1.0));
    }
    long failures = 0;
    for (long allowed = 0; allowed < 1000; ++allowed) {
        SCOPED_TRACE(allowed);
        const long long polygons = shell.GetNumPolygon();
        KxRecordingOutput recorded;
        kxAllocationsBeforeFailure = allowed;
        const int index = shell.AddPolygonVertex(20, pos.data());
        kxAllocationsBeforeFailure = -1;
        if (index < 0) {
            ++failures;
            EXPECT_EQ(-1, index);
            EXPECT_EQ(polygons, shell.GetNumPolygon());
            continue;
        }
        EXPECT_EQ(polygons, index);
        EXPECT_EQ(20, shell.GetNumVertexOfPolygon(shell.GetPolygonHandleFromId(index)));
        break;
    }
    EXPECT_LT(0, failures);
}

// A mesh file is read whole or not at all: a vertex, a face index or a polygon that cannot
// be stored fails the reading instead of leaving it out.
TEST(ShellFileUnderFailingAllocator, ReadsWholeOrFails)
{
    std::string text = "SURF\n";
    for (int i = 0; i < 40; ++i) {
        text += "V " + std::to_string(i) + " 0 " + std::to_string(i % 3) + "\n";
    }
    text += "F\nC 31\nB\nV";
    for (int i = 0; i < 40; ++i) {
        text += " " + std::to_string(i);
    }
    text += "\nE\nE\n";
    long failures = 0;
    for (long allowed = 0; allowed < 1000; ++allowed) {
        SCOPED_TRACE(allowed);
        FILE *fp = fmemopen((void *)text.data(), text.size(), "r");
        ASSERT_NE(nullptr, fp);
        KxShell shell;
        KxArray<PlHd> bright;
        KxRecordingOutput recorded;
        kxAllocationsBeforeFailure = allowed;
        const KXRESULT res = shell.LoadSrf(fp, &bright, nullptr);
        kxAllocationsBeforeFailure = -1;
        fclose(fp);
        if (res != KXOK) {
            ++failures;
            EXPECT_NE(std::string::npos, recorded.Take().find("KxShell::LoadSrf()\n")) << "the failure is reported";
            continue;
        }
        EXPECT_EQ(40, shell.GetNumVertex());
        ASSERT_EQ(1, shell.GetNumPolygon());
        EXPECT_EQ(40, shell.GetPolygonNumVertex(*shell.AllPolygon().begin()));
        EXPECT_EQ(1, bright.GetN());
        break;
    }
    EXPECT_LT(0, failures);
}

// The vertex positions and the polygons' loops by vertex place, whatever the search keys.
std::string Content(const KxShell &shell)
{
    shell.Encache();
    std::ostringstream out;
    for (VtHd vtHd : shell.AllVertex()) {
        KxVec3 p;
        shell.GetVertexPosition(p, vtHd);
        out << "(" << p.x << " " << p.y << " " << p.z << ")";
    }
    for (PlHd plHd : shell.AllPolygon()) {
        int n = 0;
        const VtHd *vt = nullptr;
        shell.GetVertexListOfPolygon(n, vt, plHd);
        out << "\n";
        for (int i = 0; i < n; ++i) {
            out << " " << shell.GetVertexIdFromHandle(vt[i]);
        }
    }
    return out.str();
}

// A copy is whole, or it fails with a message and leaves the shell empty: never polygons
// joined to other vertices than the source's because a vertex before them was lost.
TEST_F(ShellUnderFailingAllocator, CopyIsWholeOrEmpty)
{
    ASSERT_FALSE(shell.AddPolygonH(20, spare.data()).IsNull());
    const std::string whole = Content(shell);
    int failures = 0;
    for (long allowed = 0; allowed < 1000; ++allowed) {
        SCOPED_TRACE(allowed);
        KxShell copy;
        copy.AddVertexH(KxVec3(9, 9, 9));
        KxRecordingOutput recorded;
        kxAllocationsBeforeFailure = allowed;
        const KXRESULT res = copy.CopyFrom(shell);
        kxAllocationsBeforeFailure = -1;
        if (res == KXOK) {
            EXPECT_EQ(whole, Content(copy));
            break;
        }
        ++failures;
        EXPECT_EQ("", Content(copy));
        EXPECT_NE("", recorded.Take()) << "a failure is reported";
    }
    EXPECT_LT(0, failures);
}

// The search table registers a polygon in all its tables or in none, so a table that
// cannot grow never keeps half a polygon.
TEST_F(ShellUnderFailingAllocator, SearchTableRegistersAllOrNothing)
{
    KxShellSearchTable table;
    ASSERT_EQ(KXOK, shell.AttachSearchTable(&table));
    const PlHd added = shell.AddPolygonH(20, spare.data());
    ASSERT_FALSE(added.IsNull());
    ASSERT_EQ(KXOK, table.DeletePolygon(shell, added));
    const long allowed = FirstSuccess(&table, [&] { return table.AddPolygon(shell, added) == KXOK; });
    EXPECT_LT(0, allowed);
    EXPECT_EQ(1, table.GetNumPolygonUsingVertex(shell, spare[5]));
    EXPECT_EQ(1, table.GetNumPolygonUsingEdge(shell, spare[5], spare[6]));
}

// A search table that cannot take every vertex and polygon of the shell is not attached, and
// the failure is reported: a table that missed entries would answer wrongly. The first
// budget that suffices attaches a table that answers as one attached with plenty of memory.
TEST_F(ShellUnderFailingAllocator, AttachingASearchTableFailsWholly)
{
    std::string whole;
    {
        KxShellSearchTable table;
        ASSERT_EQ(KXOK, shell.AttachSearchTable(&table));
        whole = Snapshot(shell, &table);
        ASSERT_EQ(KXOK, shell.DetachSearchTable());
    }
    int refused = 0;
    for (long allowed = 0; allowed < 1000; ++allowed) {
        SCOPED_TRACE(allowed);
        KxShellSearchTable table;
        KxRecordingOutput recorded;
        kxAllocationsBeforeFailure = allowed;
        const KXRESULT res = shell.AttachSearchTable(&table);
        kxAllocationsBeforeFailure = -1;
        if (res == KXOK) {
            EXPECT_EQ(whole, Snapshot(shell, &table));
            EXPECT_EQ(KXOK, shell.DetachSearchTable());
            break;
        }
        ++refused;
        EXPECT_EQ(nullptr, shell.GetSearchTable());
        EXPECT_NE("", recorded.Take()) << "a failure is reported";
    }
    EXPECT_LT(0, refused);
}

// Resizing the tables for a shell reports a table that cannot have its new buckets; every
// table then keeps what it held.
TEST_F(ShellUnderFailingAllocator, ResizingTheSearchTableReportsAFailure)
{
    KxShellSearchTable table;
    ASSERT_EQ(KXOK, shell.AttachSearchTable(&table));
    const std::string before = Snapshot(shell, &table);
    kxAllocationsBeforeFailure = 0;
    const KXRESULT res = table.ResizeForShell(shell);
    kxAllocationsBeforeFailure = -1;
    EXPECT_EQ(KXERR, res);
    EXPECT_EQ(before, Snapshot(shell, &table));
    EXPECT_EQ(KXOK, table.ResizeForShell(shell));
    EXPECT_EQ(before, Snapshot(shell, &table));
}

// Runs the operation with 0, 1, 2, ... allocations allowed until it succeeds; every failure
// before must be reported and leave the state as it was, and the success must give what a
// run with plenty of memory gives. setUp puts the data in its starting state. The number of
// failures.
long ShellFailuresBeforeSuccess(const std::function<void()> &setUp, const std::function<bool()> &run, const std::function<std::string()> &state)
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

// The search keys of the polygons of a list.
template <class List>
std::string Keys(const KxShell &shell, const List &list)
{
    std::ostringstream out;
    for (const PlHd plHd : list) {
        out << " " << shell.GetSearchKey(plHd);
    }
    return out.str();
}

// A grid of 64 squares under a lattice of four cells, each of which lists more polygons
// than a candidate list holds in place.
class LatticeUnderFailingAllocator : public testing::Test {
protected:
    void SetUp() override
    {
        KxMakeTestGrid(shell, 8, 8);
        ASSERT_EQ(KXOK, lattice.SetDomain(shell, 2, 2, 1));
        first = *shell.AllPolygon().begin();
    }
    void TearDown() override { kxAllocationsBeforeFailure = -1; }

    KxShell shell;
    KxShellLattice lattice{64};
    PlHd first;
};

TEST_F(LatticeUnderFailingAllocator, CandidateListsAreWholeOrKept)
{
    KxArray<PlHd, 16> list;
    KxArray<KxVec3> crs;
    KxArray<PlHd> crsPl;
    const auto fill = [&] {
        list.Set(1, &first);
        crs.Set(1, nullptr);
        crs[0] = KxVec3(7, 7, 7);
        crsPl.Set(1, &first);
    };
    const auto state = [&] {
        std::ostringstream out;
        for (const KxVec3 &c : crs) {
            out << " (" << c.x << " " << c.y << " " << c.z << ")";
        }
        out << " |" << Keys(shell, list) << " |" << Keys(shell, crsPl);
        return out.str();
    };
    KxVec3 mn, mx;
    shell.GetBoundingBox(mn, mx);
    const KxVec3 a = mn * 0.9 + mx * 0.1 + KxVec3(0, 0, 1), b = mn * 0.2 + mx * 0.8 - KxVec3(0, 0, 1);
    PlHd centre = first;
    for (int i = 0; i < 27; ++i) {  // the square at (3, 3), beside the middle: in every cell
        centre = shell.FindNextPolygon(centre);
    }
    const struct {
        const char *name;
        std::function<bool()> run;
        bool needsMemory;  // else the answer fits the lists' own room
    } cases[] = {
        {"cells of a region", [&] { return lattice.MakeListOfPolygonsThatGoThroughTheBlockRegion(list, 0, 0, 0, 1, 1, 0) == KXOK; }, true},
        {"cells of a segment's box", [&] { return lattice.MakePossibllyCollidingPolygonList(list, a, b) == KXOK; }, true},
        {"cells of a polygon", [&] { return lattice.MakePossibllyCollidingPolygonList(list, centre) == KXOK; }, true},
        {"crossings of a segment", [&] { return shell.ShootFiniteRay(crs, crsPl, a, b, &lattice) == KXOK; }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const long failures = ShellFailuresBeforeSuccess(fill, c.run, state);
        if (c.needsMemory) {
            EXPECT_LT(0, failures);
        }
    }
}

// Whether another polygon's edge pierces a polygon is answered alike at every allocation
// budget: without memory for the neighbours' list every polygon is tested.
TEST_F(LatticeUnderFailingAllocator, PiercingIsFoundWithoutMemory)
{
    PlHd centre = first;
    for (int i = 0; i < 27; ++i) {  // the square at (3, 3)
        centre = shell.FindNextPolygon(centre);
    }
    KxAddTestLoop(shell, {KxVec3(3.5, 3.5, -1), KxVec3(3.5, 3.5, 1), KxVec3(3.6, 3.4, 1)});
    KxShellLattice withSpike(64);
    ASSERT_EQ(KXOK, withSpike.SetDomain(shell, 2, 2, 1));
    ASSERT_EQ(KXTRUE, withSpike.CheckPolygonIntersection(centre)) << "with plenty of memory";
    bool ranOut = true;
    for (long allowed = 0; ranOut && allowed < 2000; ++allowed) {
        SCOPED_TRACE(allowed);
        KxRecordingOutput recorded;
        kxAllocationsBeforeFailure = allowed;
        EXPECT_EQ(KXTRUE, withSpike.CheckPolygonIntersection(centre));
        ranOut = kxAllocationsBeforeFailure == 0;
        kxAllocationsBeforeFailure = -1;
    }
    EXPECT_FALSE(ranOut) << "never had memory enough";
}

// A polygon leaves every cell recorded for it, or none: a polygon left in some cells would
// be a dangling handle once the shell deletes it.
TEST_F(LatticeUnderFailingAllocator, DeletedPolygonLeavesEveryCellOrNone)
{
    const PlHd disc = KxMakeTestDisc(shell, 12, 3.0);
    KxShellLattice fine(64);
    const auto setUp = [&] { ASSERT_EQ(KXOK, fine.SetDomain(shell, 6, 6, 1)); };
    const auto state = [&] {
        std::ostringstream out;
        for (int y = 0; y < fine.GetNumBlockY(); ++y) {
            for (int x = 0; x < fine.GetNumBlockX(); ++x) {
                out << Keys(shell, fine.GetBlock(x, y, 0)->plgList) << " |";
            }
        }
        return out.str();
    };
    EXPECT_LT(0, ShellFailuresBeforeSuccess(
                     setUp, [&] { return fine.DeletePolygon(disc) == KXOK; }, state));
}

}  // namespace
