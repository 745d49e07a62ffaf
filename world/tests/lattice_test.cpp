/*
 * Checks how the lattice turns points, boxes and object squares into cell indices and how objects
 * are filed, found, moved and removed. Most tests share a fixture that lays out a small grid,
 * makes objects through Make and reads the lists back through CellsOf. The lattice lists hold
 * plain pointers, so an object has to outlive its filing. Anything that reaches over the grid's
 * edge goes whole into one outside element with index (-1, -1), and many expected values follow
 * from that. Candidate lists are compared as sorted pointers, while tests of filing order read the
 * element's array directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <vector>

#include "app/tests/fakelookup.h"
#include "world/tests/testexistence.h"
#include "world/wzlattice.h"

namespace {

// A flight whose airplanes and ground objects are real objects, handed out in the order of
// the vectors.
class ObjectLookup : public FakeLookup {
public:
    // Walks the vector in its stored order, so a test decides in which order objects are handed
    // out.
    WzExistence *FindNextAirplane(const WzExistence *airplane) const override { return NextIn(air, airplane); }
    WzExistence *FindNextGround(const WzExistence *ground) const override { return NextIn(gnd, ground); }

    std::vector<WzExistence *> air, gnd;

private:
    // Null starts the walk at the front, and the last object ends it. An object that is not in the
    // list also gives null, so a walk begun from a stranger stops at once. Each step searches from
    // the front, which is cheap enough for lists this short.
    static WzExistence *NextIn(const std::vector<WzExistence *> &list, const WzExistence *obj)
    {
        if (obj == nullptr) {
            return list.empty() ? nullptr : list.front();
        }
        auto it = std::find(list.begin(), list.end(), obj);
        return (it == list.end() || it + 1 == list.end()) ? nullptr : *(it + 1);
    }
};

// A 4 x 4 lattice of 100 m cells over (0, 0) to (400, 400).
class LatticeTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running on a lattice that was never laid out.
    // The corners are passed larger first on purpose: IndexOfAPoint reads the bounds back in
    // order.
    void SetUp() override { ASSERT_EQ(KXOK, lattice.SetUp(KxVec2(400, 400), KxVec2(0, 0), 4, 4)); }

    // An object of the kind at (x, height, z) with the collision radius r.
    TestExistence &Make(int type, double x, double z, double r, double height = 0.0)
    {
        // The returned reference and the pointer kept by the lattice must stay good while further
        // objects are made. A deque never moves its elements when it grows at the end, whereas a
        // vector could.
        objects.emplace_back(type);
        TestExistence &obj = objects.back();
        obj.Place(KxVec3(x, height, z));
        obj.SetRadius(r);
        return obj;
    }

    // The cells (i, j) whose list of the kind holds obj, with the outside element as (-1, -1).
    std::vector<std::pair<int, int>> CellsOf(const WzExistence &obj, int type) const
    {
        std::vector<std::pair<int, int>> found;
        for (int i = -1; i < lattice.GetNumCellX(); ++i) {
            for (int j = -1; j < lattice.GetNumCellZ(); ++j) {
                // An index with just one negative number is no cell and would read the outside
                // element again. Skipping pairs such as (-1, 2) lets that element be looked at
                // once, as (-1, -1).
                if ((i < 0) != (j < 0)) {
                    continue;
                }
                const WzLatticeElement &elem = lattice.GetElement(i, j);
                // Any kind other than the airplane reads the ground list.
                const KxArray<WzExistence *, 4> &list = (type == WZEXISTENCE_AIRPLANE ? elem.air : elem.gnd);
                // One hit is enough, so an object listed twice in a cell still gives that cell
                // once. Tests that care about repeats ask the list for its count.
                if (std::find(list.begin(), list.end(), &obj) != list.end()) {
                    found.emplace_back(i, j);
                }
            }
        }
        return found;
    }

    // Only the order is evened out. Repeats stay in, so a candidate given twice makes the
    // comparison fail.
    static std::vector<WzExistence *> Sorted(const WzLattice::CandidateList &list)
    {
        std::vector<WzExistence *> v(list.begin(), list.end());
        std::sort(v.begin(), v.end());
        return v;
    }
    // Takes its vector by value, so the expected list of a case stays as written and a braced list
    // can be passed directly.
    static std::vector<WzExistence *> Sorted(std::vector<WzExistence *> v)
    {
        std::sort(v.begin(), v.end());
        return v;
    }

    WzLattice lattice;
    // Owns the objects made by Make. Nothing is taken out during a test, not even after a Delete
    // from the lattice.
    std::deque<TestExistence> objects;
};

// Compared element by element, so expected cells must be written in the order CellsOf finds them:
// rising i, then rising j.
typedef std::vector<std::pair<int, int>> Cells;

// A cell owns its low border but not its high one, and the grid follows the same rule: 100 belongs
// to cell 1, while 400 is already outside. One bad coordinate sends both indices to -1.
TEST_F(LatticeTest, IndexOfAPoint)
{
    // The fixture gave (400, 400) first and (0, 0) second, so these lines hold only if the lattice
    // sorts the corners itself.
    EXPECT_DOUBLE_EQ(0.0, lattice.GetMin().x);
    EXPECT_DOUBLE_EQ(400.0, lattice.GetMax().y);

    // Ordered comparisons with NaN are false, so a range check made only of "too low" and "too
    // high" would let it pass. It has to end up outside.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char *what;
        KxVec3 p;
        int i, j;
    };
    // The second number of a point is the height and has no part in the index. For (150, 1e6, 250)
    // the offsets 150 and 250 divided by the cell size of 100 give cell (1, 2).
    const Case cases[] = {
        {"the minimum corner is inside cell 0", KxVec3(0, 0, 0), 0, 0},
        {"inside, height ignored", KxVec3(150, 1e6, 250), 1, 2},
        {"just below the maximum x", KxVec3(399.999, 0, 0), 3, 0},
        {"on a cell border", KxVec3(100, 0, 300), 1, 3},
        {"on the maximum x edge is outside", KxVec3(400, 0, 10), -1, -1},
        {"on the maximum z edge is outside", KxVec3(10, 0, 400), -1, -1},
        {"below the minimum", KxVec3(-0.001, 0, 10), -1, -1},
        {"not a number", KxVec3(nan, 0, 10), -1, -1},
    };
    for (const Case &c : cases) {
        // 99 is no expected index, so a call that returned KXOK without writing its results would
        // be noticed.
        int i = 99, j = 99;
        EXPECT_EQ(KXOK, lattice.GetIndex(i, j, c.p)) << c.what;
        EXPECT_EQ(c.i, i) << c.what;
        EXPECT_EQ(c.j, j) << c.what;
        // Looking the element up by point must lead to the same cell as GetIndex, and the element
        // carries that index itself, also when it is the outside one.
        const WzLatticeElement &elem = lattice.GetElement(c.p);
        EXPECT_EQ(c.i, elem.index[0]) << c.what;
        EXPECT_EQ(c.j, elem.index[1]) << c.what;
    }
}

// The range is all or nothing. A box that leaves the grid on one side gives four times -1 and is
// not clipped to the cells it does touch.
TEST_F(LatticeTest, IndexRangeOfABox)
{
    struct Case {
        const char *what;
        KxVec3 low, high;
        int range[4];
    };
    // The four numbers are low x, low z, high x, high z, both ends included. The box from (50,
    // 150) to (150, 250) starts in cell (0, 1) and ends in cell (1, 2), hence {0, 1, 1, 2}.
    const Case cases[] = {
        {"within one cell", KxVec3(110, 0, 110), KxVec3(190, 0, 190), {1, 1, 1, 1}},
        {"over four cells", KxVec3(50, 0, 150), KxVec3(150, 0, 250), {0, 1, 1, 2}},
        {"the whole grid", KxVec3(0, 0, 0), KxVec3(399, 0, 399), {0, 0, 3, 3}},
        {"over the low edge", KxVec3(-1, 0, 10), KxVec3(50, 0, 50), {-1, -1, -1, -1}},
        {"over the high edge", KxVec3(350, 0, 350), KxVec3(400, 0, 360), {-1, -1, -1, -1}},
    };
    for (const Case &c : cases) {
        int r[4] = {9, 9, 9, 9};
        EXPECT_EQ(KXOK, lattice.GetIndexRange(r[0], r[1], r[2], r[3], c.low, c.high)) << c.what;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(c.range[k], r[k]) << c.what << ", number " << k;
        }
    }
}

// Objects are filed under every cell of their square, by kind; over the edge only outside.
TEST_F(LatticeTest, ObjectsAreFiledUnderTheCellsOfTheirSquare)
{
    struct Case {
        const char *what;
        int type;
        double x, z, r;
        Cells cells;
    };
    // The square reaches r to each side of the centre. The airplane at (200, 300) with r 10 covers
    // 190 to 210 by 290 to 310, thus columns 1 and 2 and rows 2 and 3. At x 395 the same r reaches
    // 405, past the edge at 400, so no inner cell lists it.
    const Case cases[] = {
        {"airplane wholly inside one cell", WZEXISTENCE_AIRPLANE, 150, 150, 20, {{1, 1}}},
        {"ground object wholly inside one cell", WZEXISTENCE_GROUND, 250, 50, 20, {{2, 0}}},
        {"airplane over four cells", WZEXISTENCE_AIRPLANE, 200, 300, 10, {{1, 2}, {1, 3}, {2, 2}, {2, 3}}},
        {"ground object over two cells", WZEXISTENCE_GROUND, 100, 50, 10, {{0, 0}, {1, 0}}},
        {"airplane over the grid's edge", WZEXISTENCE_AIRPLANE, 395, 200, 10, {{-1, -1}}},
        {"ground object outside the grid", WZEXISTENCE_GROUND, -500, 200, 10, {{-1, -1}}},
        {"an object of another kind is filed nowhere", 2, 150, 150, 20, {}},
    };
    for (const Case &c : cases) {
        // The height of 3000 is far beyond the grid's extent and must not influence the filing.
        TestExistence &obj = Make(c.type, c.x, c.z, c.r, 3000.0);
        EXPECT_EQ(KXOK, lattice.Add(&obj)) << c.what;
        EXPECT_EQ(c.cells, CellsOf(obj, c.type == 2 ? WZEXISTENCE_AIRPLANE : c.type)) << c.what;
        EXPECT_EQ(Cells(), CellsOf(obj, c.type == WZEXISTENCE_AIRPLANE ? WZEXISTENCE_GROUND : WZEXISTENCE_AIRPLANE)) << c.what;
        // Add leaves the range in the object itself. This holds even for the kind that is filed
        // nowhere, whose square from 130 to 170 gives {1, 1, 1, 1}.
        int range[4];
        lattice.GetIndexRange(range[0], range[1], range[2], range[3], &obj);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(range[k], obj.latticeCell[k]) << c.what << ", remembered range " << k;
        }
        // Delete reports success for the unfiled kind too. Emptying the lattice here also keeps
        // the rows independent of each other.
        EXPECT_EQ(KXOK, lattice.Delete(&obj)) << c.what;
        EXPECT_EQ(Cells(), CellsOf(obj, WZEXISTENCE_AIRPLANE)) << c.what << " (deleted)";
        EXPECT_EQ(Cells(), CellsOf(obj, WZEXISTENCE_GROUND)) << c.what << " (deleted)";
    }
}

TEST_F(LatticeTest, CandidatesByRangeAndBySquare)
{
    TestExistence &span = Make(WZEXISTENCE_AIRPLANE, 200, 200, 10);     // cells (1..2, 1..2)
    TestExistence &one = Make(WZEXISTENCE_AIRPLANE, 50, 50, 10);        // cell (0, 0)
    TestExistence &edge = Make(WZEXISTENCE_AIRPLANE, 350, 50, 10);      // cell (3, 0)
    TestExistence &over = Make(WZEXISTENCE_AIRPLANE, 395, 50, 10);      // outside
    TestExistence &tank = Make(WZEXISTENCE_GROUND, 150, 150, 60);       // cells (0..2, 0..2)
    TestExistence &ship = Make(WZEXISTENCE_GROUND, -1000, -1000, 100);  // outside
    for (TestExistence *obj : {&span, &one, &edge, &over, &tank, &ship}) {
        lattice.Add(obj);
    }

    struct Case {
        const char *what;
        int x0, z0, x1, z1;
        std::vector<WzExistence *> air, gnd;
    };
    // Inner queries never include the outside element, so "over" and "ship" are missing even from
    // the whole grid. A reversed range is no error: the call returns KXOK with an empty list.
    const Case cases[] = {
        {"the four cells of a spanning object give it once", 1, 1, 2, 2, {&span}, {&tank}},
        {"the whole grid", 0, 0, 3, 3, {&span, &one, &edge}, {&tank}},
        {"one cell", 0, 0, 0, 0, {&one}, {&tank}},
        {"the outside element", -1, -1, -1, -1, {&over}, {&ship}},
        {"x0 above x1 gives none", 2, 0, 1, 3, {}, {}},
        {"z0 above z1 gives none", 0, 3, 3, 2, {}, {}},
    };
    // Both lists are reused for every query in this test, so leftovers of an earlier row would
    // show up as extra candidates.
    WzLattice::CandidateList air, gnd;
    for (const Case &c : cases) {
        air.AppendItem(&ship);  // the queries empty the list first
        EXPECT_EQ(KXOK, lattice.GetAirCollisionCandidate(air, c.x0, c.z0, c.x1, c.z1)) << c.what;
        EXPECT_EQ(KXOK, lattice.GetGndCollisionCandidate(gnd, c.x0, c.z0, c.x1, c.z1)) << c.what;
        EXPECT_EQ(Sorted(c.air), Sorted(air)) << c.what;
        EXPECT_EQ(Sorted(c.gnd), Sorted(gnd)) << c.what;
    }

    struct SquareCase {
        const char *what;
        KxVec3 p;
        double r;
        std::vector<WzExistence *> air, gnd;
    };
    // The square is turned into a range by the same all-or-nothing rule as an object's. Around x
    // 350 with r 60 it reaches 410, so the query reads only the outside element and does not
    // return "edge", although that airplane stands at the very centre.
    const SquareCase squares[] = {
        {"a square inside cell (0, 0)", KxVec3(40, 500, 40), 5, {&one}, {&tank}},
        {"a square over cells (1..2, 1..2)", KxVec3(200, 0, 200), 50, {&span}, {&tank}},
        {"a square over the edge sees only the outside element", KxVec3(350, 0, 50), 60, {&over}, {&ship}},
    };
    for (const SquareCase &c : squares) {
        EXPECT_EQ(KXOK, lattice.GetAirCollisionCandidate(air, c.p, c.r)) << c.what;
        EXPECT_EQ(KXOK, lattice.GetGndCollisionCandidate(gnd, c.p, c.r)) << c.what;
        EXPECT_EQ(Sorted(c.air), Sorted(air)) << c.what;
        EXPECT_EQ(Sorted(c.gnd), Sorted(gnd)) << c.what;
    }
}

TEST_F(LatticeTest, UpdateRefilesOnlyMovedObjects)
{
    TestExistence &a = Make(WZEXISTENCE_AIRPLANE, 150, 150, 10);
    TestExistence &b = Make(WZEXISTENCE_AIRPLANE, 160, 160, 10);
    TestExistence &g = Make(WZEXISTENCE_GROUND, 50, 50, 10);
    ObjectLookup sim;
    // The lookup and the lattice are filled separately: the vectors give Update the objects to go
    // through, and Add does the first filing.
    sim.air = {&a, &b};
    sim.gnd = {&g};
    lattice.Add(&a);
    lattice.Add(&b);
    lattice.Add(&g);

    a.Place(KxVec3(140, 0, 140));  // the same cell
    b.Place(KxVec3(350, 0, 350));  // to cell (3, 3)
    g.Place(KxVec3(395, 0, 50));   // over the edge
    EXPECT_EQ(KXOK, lattice.Update(sim));

    // This reference is kept across the later updates and read again at the end, so it relies on
    // the cell's element staying where it is.
    const KxArray<WzExistence *, 4> &cell11 = lattice.GetElement(1, 1).air;
    ASSERT_EQ(1, cell11.GetN());
    EXPECT_EQ(&a, cell11[0]);
    EXPECT_EQ(Cells({{3, 3}}), CellsOf(b, WZEXISTENCE_AIRPLANE));
    EXPECT_EQ(Cells({{-1, -1}}), CellsOf(g, WZEXISTENCE_GROUND));

    // The queries must agree with the lists read above. The same list object takes both answers,
    // the second replacing the first.
    WzLattice::CandidateList found;
    lattice.GetAirCollisionCandidate(found, 1, 1, 1, 1);
    EXPECT_EQ(Sorted({&a}), Sorted(found)) << "the old cell no longer gives the moved airplane";
    lattice.GetAirCollisionCandidate(found, 3, 3, 3, 3);
    EXPECT_EQ(Sorted({&b}), Sorted(found)) << "the new cell gives it";

    // An airplane that stays in its cells keeps its place: b comes back behind a, and a
    // moved within the cell must not be re-filed behind b.
    b.Place(KxVec3(170, 0, 170));
    // This update has to come before a moves, so that the cell already reads a, b. If the next one
    // took a out and filed it again, the order would turn into b, a.
    lattice.Update(sim);
    a.Place(KxVec3(130, 0, 130));
    lattice.Update(sim);
    ASSERT_EQ(2, cell11.GetN());
    EXPECT_EQ(&a, cell11[0]);
    EXPECT_EQ(&b, cell11[1]);
}

// An airplane of a crowded cell that moves out and back (a dogfight's circling) leaves the
// cell's list where it was, its storage kept, and comes back behind the others, which keep
// their order: the crowd of each row sits in cell (1, 1), and its mover goes to (3, 3) and
// back three times.
TEST_F(LatticeTest, ACrowdedCellKeepsItsListAsAnAirplaneMovesOutAndBack)
{
    // The movers are the first, the middle and the last airplane of their crowd, so removal is
    // tried at the front, inside and at the end of the list.
    const struct {
        int crowd, mover;  // airplanes in the cell; which of them moves, in filing order
    } rows[] = {{5, 0}, {9, 4}, {17, 16}};
    for (const auto &r : rows) {
        SCOPED_TRACE(::testing::Message() << r.crowd << " airplanes, number " << r.mover << " moving");
        // Laying out again drops the previous row's crowd from the cells, while the old objects
        // live on in the fixture.
        ASSERT_EQ(KXOK, lattice.SetUp(KxVec2(400, 400), KxVec2(0, 0), 4, 4));
        ObjectLookup sim;
        for (int k = 0; k < r.crowd; ++k) {
            // The crowd is spread by one metre each. The widest row ends at 166, and with r 10 its
            // square reaches 176, still inside cell (1, 1).
            sim.air.push_back(&Make(WZEXISTENCE_AIRPLANE, 150 + k, 150, 10));
            lattice.Add(sim.air.back());
        }
        // The downcast holds because this vector was filled from Make alone.
        TestExistence &mover = static_cast<TestExistence &>(*sim.air[r.mover]);
        // The mover is taken out and put at the end. With nine airplanes and number 4 moving, the
        // order becomes 0, 1, 2, 3, 5, 6, 7, 8, 4. Further trips change nothing, as the mover is
        // already last.
        std::vector<WzExistence *> expected = sim.air;
        expected.erase(expected.begin() + r.mover);
        expected.push_back(&mover);
        const KxArray<WzExistence *, 4> &cell11 = lattice.GetElement(1, 1).air;
        // Taken once the whole crowd is filed, so growth while filling does not count. From here
        // on the address must not change, neither on the way out nor on the way back.
        const WzExistence *const *storage = cell11.GetArray();
        for (int trip = 0; trip < 3; ++trip) {
            mover.Place(KxVec3(350, 0, 350));
            ASSERT_EQ(KXOK, lattice.Update(sim));
            EXPECT_EQ(storage, cell11.GetArray()) << "trip " << trip << ", out";
            mover.Place(KxVec3(150, 0, 150));
            ASSERT_EQ(KXOK, lattice.Update(sim));
            EXPECT_EQ(storage, cell11.GetArray()) << "trip " << trip << ", back";
        }
        EXPECT_EQ(expected, std::vector<WzExistence *>(cell11.begin(), cell11.end()));
        EXPECT_EQ(Cells({{1, 1}}), CellsOf(mover, WZEXISTENCE_AIRPLANE));
    }
}

// Add does not look for an earlier filing, so each of the two cells lists the airplane twice. The
// query has to reduce those four entries to one, and a single Delete has to remove all of them.
TEST_F(LatticeTest, AnObjectFiledTwiceComesOnceAndGoesWithOneDelete)
{
    TestExistence &a = Make(WZEXISTENCE_AIRPLANE, 200, 50, 10);  // cells (1, 0) and (2, 0)
    lattice.Add(&a);
    lattice.Add(&a);
    EXPECT_EQ(2, lattice.GetElement(1, 0).air.GetN());
    EXPECT_EQ(2, lattice.GetElement(2, 0).air.GetN());

    WzLattice::CandidateList found;
    lattice.GetAirCollisionCandidate(found, 0, 0, 3, 3);
    EXPECT_EQ(Sorted({&a}), Sorted(found));

    lattice.Delete(&a);
    EXPECT_EQ(0, lattice.GetElement(1, 0).air.GetN());
    EXPECT_EQ(0, lattice.GetElement(2, 0).air.GetN());
}

// More candidates than the list holds inside: every one once, duplicates removed.
TEST_F(LatticeTest, LongCandidateListsKeepEveryObjectOnce)
{
    std::vector<WzExistence *> expected;
    // Centres between 100 and 102 with r 5 straddle the border at 100 in both directions, so each
    // Add makes four entries. With every fourth object added twice, the cells hold 1500 entries
    // for 300 objects.
    for (int k = 0; k < 300; ++k) {
        TestExistence &obj = Make(WZEXISTENCE_GROUND, 100 + (k % 3) * 0.5, 100 + (k % 5) * 0.5, 5);  // cells (0..1, 0..1)
        lattice.Add(&obj);
        if (k % 4 == 0) {
            lattice.Add(&obj);
        }
        expected.push_back(&obj);
    }
    WzLattice::CandidateList found;
    lattice.GetGndCollisionCandidate(found, 0, 0, 1, 1);
    EXPECT_EQ(Sorted(expected), Sorted(found));
}

// After Initialize the single cell takes a square of x -0.3 to 0.7 and z -0.8 to 0.2, but not one
// reaching 5 to each side of the origin.
TEST(Lattice, InitializeLeavesOneCell)
{
    WzLattice lattice;
    EXPECT_EQ(KXOK, lattice.Initialize());
    EXPECT_EQ(1, lattice.GetNumCellX());
    EXPECT_EQ(1, lattice.GetNumCellZ());

    TestExistence inside(WZEXISTENCE_AIRPLANE), outside(WZEXISTENCE_AIRPLANE);
    inside.Place(KxVec3(0.2, 0, -0.3));
    inside.SetRadius(0.5);
    outside.Place(KxVec3(0, 0, 0));
    outside.SetRadius(5);
    lattice.Add(&inside);
    lattice.Add(&outside);
    ASSERT_EQ(1, lattice.GetElement(0, 0).air.GetN());
    EXPECT_EQ(&inside, lattice.GetElement(0, 0).air[0]);
    ASSERT_EQ(1, lattice.GetElement(-1, -1).air.GetN());
    EXPECT_EQ(&outside, lattice.GetElement(-1, -1).air[0]);
    EXPECT_EQ(&outside, lattice.GetElement(5, 0).air[0]) << "an index that is no cell is the outside element";
    const WzLattice &view = lattice;
    // Addresses are compared, so both accessors must return the very same element. With one cell,
    // (5, 0) and (0, 1) are as much outside as (-1, -1).
    for (const KxVec2i &index : {KxVec2i(0, 0), KxVec2i(-1, -1), KxVec2i(5, 0), KxVec2i(0, 1)}) {
        EXPECT_EQ(&view.GetElement(index.x, index.y), &view.GetBlock(index)) << index.x << "," << index.y;
    }
}

// A cell's element is made when something is first filed under it: until then the cell reads
// as empty through the lattice's read-only view, and once filed it holds its own index. A
// grid as large as a field's costs its cells only where objects stand.
TEST(Lattice, CellsAreMadeWhereObjectsAreFiled)
{
    WzLattice lattice;
    // 40000 m over 64 cells makes 625 m each. The airplane at 100 lies 20100 m from the low edge,
    // and 20100 / 625 is 32.16, hence cell 32 in both directions.
    ASSERT_EQ(KXOK, lattice.SetUp(KxVec2(-20000, -20000), KxVec2(20000, 20000), 64, 64));
    const WzLattice &view = lattice;
    EXPECT_EQ(0, view.GetElement(32, 32).air.GetN());
    EXPECT_EQ(0, view.GetElement(32, 32).gnd.GetN());

    TestExistence a(WZEXISTENCE_AIRPLANE);
    a.Place(KxVec3(100, 0, 100));
    a.SetRadius(10);
    lattice.Add(&a);
    // Fetched anew after Add, because the element read for this cell before the filing need not be
    // the one made for it.
    const WzLatticeElement &filed = view.GetElement(32, 32);
    ASSERT_EQ(1, filed.air.GetN());
    EXPECT_EQ(&a, filed.air[0]);
    EXPECT_EQ(32, filed.index[0]);
    EXPECT_EQ(32, filed.index[1]);
    EXPECT_EQ(0, view.GetElement(31, 32).air.GetN()) << "a neighbour nothing is filed under";

    lattice.Delete(&a);
    EXPECT_EQ(0, view.GetElement(32, 32).air.GetN());
    WzLattice::CandidateList found;
    lattice.GetAirCollisionCandidate(found, KxVec3(0, 0, 0), 20000.0);
    EXPECT_EQ(0, found.GetN());
}

// Laying out again discards what was filed; counts below one leave no cells at all, so
// that everything then falls into the outside element.
TEST(Lattice, SetUpAgainAndBadCounts)
{
    WzLattice lattice;
    ASSERT_EQ(KXOK, lattice.SetUp(KxVec2(-20000, -20000), KxVec2(20000, 20000), 64, 64));
    TestExistence a(WZEXISTENCE_GROUND);
    a.Place(KxVec3(100, 0, 100));
    a.SetRadius(10);
    lattice.Add(&a);
    int i, j;
    lattice.GetIndex(i, j, a.GetPosition());
    EXPECT_EQ(32, i);
    EXPECT_EQ(32, j);
    EXPECT_EQ(1, lattice.GetElement(32, 32).gnd.GetN());

    // The object was not deleted first. The same layout is given again, so the empty cell comes
    // from the new SetUp and not from changed bounds.
    ASSERT_EQ(KXOK, lattice.SetUp(KxVec2(-20000, -20000), KxVec2(20000, 20000), 64, 64));
    EXPECT_EQ(0, lattice.GetElement(32, 32).gnd.GetN());

    struct Case {
        int nx, nz;
    };
    // The last pair asks for 2^32 cells, more than a 32-bit int can count, and is refused just
    // like the counts below one.
    for (const Case &c : {Case{0, 4}, Case{4, 0}, Case{-3, 2}, Case{65536, 65536}}) {
        EXPECT_EQ(KXERR, lattice.SetUp(KxVec2(0, 0), KxVec2(400, 400), c.nx, c.nz)) << c.nx << " x " << c.nz;
        EXPECT_EQ(0, lattice.GetNumCellX());
        // The point lies within the bounds just given, yet gets -1 because there is no cell to
        // hold it.
        lattice.GetIndex(i, j, KxVec3(100, 0, 100));
        EXPECT_EQ(-1, i);
        lattice.Add(&a);
        EXPECT_EQ(1, lattice.GetElement(0, 0).gnd.GetN()) << "filed in the outside element";
        // Taken out again so that the count of 1 in the next pass comes from that pass's own Add.
        lattice.Delete(&a);
    }
}

}  // namespace
