#include "render/wzgl2variablevertexstorage.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"

namespace {

const char *const allocReport = "KxArray::Alloc()\n  Out of memory!!!\n";

class VertexStorageTest : public ::testing::Test {
protected:
    void SetUp() override { handler.Register(); }
    void TearDown() override
    {
        kxAllocationsBeforeFailure = -1;
        KxExceptionHandler::defaultHandler = nullptr;
    }
    KxRecordingExceptionHandler handler;
};

std::vector<float> Floats(const float *array, int32_t nItem, int floatsPerItem)
{
    return nItem == 0 ? std::vector<float>() : std::vector<float>(array, array + nItem * floatsPerItem);
}

// n vertices, normals and colours whose floats tell the item and the list apart.
void Fill(WzGL2VariableVertexStorage &store, int n)
{
    for (int i = 0; i < n; ++i) {
        const float f = (float)i;
        store.AddVertex(f, f + 0.25f, f + 0.5f);
        store.AddNormal(-f, -f - 0.25f, -f - 0.5f);
        store.AddColor(f / 100.0f, 0.25f, 0.5f, 1.0f);
    }
}

TEST_F(VertexStorageTest, ListsHoldTheirItemsInOrderWithTheirOwnCounts)
{
    WzGL2VariableVertexStorage store;
    EXPECT_EQ(store.GetNumVertex(), 0);
    EXPECT_EQ(store.GetNumDrawable(KXTRUE, KXTRUE), 0);
    store.AddVertex(1.0f, 2.0f, 3.0f);
    store.AddVertex(4.0f, 5.0f, 6.0f);
    store.AddVertex(7.0f, 8.0f, 9.0f);
    store.AddNormal(0.0f, 1.0f, 0.0f);
    store.AddColor(0.1f, 0.2f, 0.3f, 1.0f);
    store.AddColor(0.4f, 0.5f, 0.6f, 0.5f);
    EXPECT_EQ(Floats(store.GetVertexArray(), store.GetNumVertex(), 3), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Floats(store.GetNormalArray(), store.GetNumNormal(), 3), (std::vector<float>{0, 1, 0}));
    EXPECT_EQ(Floats(store.GetColorArray(), store.GetNumColor(), 4), (std::vector<float>{0.1f, 0.2f, 0.3f, 1.0f, 0.4f, 0.5f, 0.6f, 0.5f}));

    struct Case {
        KXBOOL normals, colors;
        int32_t drawable;
    } cases[] = {{KXFALSE, KXFALSE, 3}, {KXFALSE, KXTRUE, 2}, {KXTRUE, KXFALSE, 1}, {KXTRUE, KXTRUE, 1}};
    for (const Case &c : cases) {
        EXPECT_EQ(store.GetNumDrawable(c.normals, c.colors), c.drawable) << "normals " << c.normals << " colours " << c.colors;
    }
}

TEST_F(VertexStorageTest, RefillAfterCleanUpReusesTheStorageWithoutAllocating)
{
    WzGL2VariableVertexStorage store;
    Fill(store, 300);
    const float *vertices = store.GetVertexArray();
    store.CleanUp();
    EXPECT_EQ(store.GetNumVertex(), 0);
    EXPECT_EQ(store.GetNumNormal(), 0);
    EXPECT_EQ(store.GetNumColor(), 0);

    WzGL2VariableVertexStorage expected;
    Fill(expected, 300);
    kxAllocationsBeforeFailure = 0;  // any allocation now fails
    KxRecordingOutput recorded;
    Fill(store, 300);
    EXPECT_EQ(store.HasFailed(), KXFALSE);
    EXPECT_EQ(recorded.Take(), "");
    EXPECT_EQ(store.GetVertexArray(), vertices);
    EXPECT_EQ(Floats(store.GetVertexArray(), store.GetNumVertex(), 3), Floats(expected.GetVertexArray(), 300, 3));
    EXPECT_EQ(Floats(store.GetNormalArray(), store.GetNumNormal(), 3), Floats(expected.GetNormalArray(), 300, 3));
    EXPECT_EQ(Floats(store.GetColorArray(), store.GetNumColor(), 4), Floats(expected.GetColorArray(), 300, 4));
}

// A list's floats take a block of 4 at first (twice 2, doubled until three fit), then each
// growth doubles it.
TEST_F(VertexStorageTest, ListsGrowByDoubling)
{
    WzGL2VariableVertexStorage store;
    kxAllocationsBeforeFailure = 1000;
    for (int i = 0; i < 5; ++i) {
        store.AddVertex(0.0f, 0.0f, 0.0f);  // 15 floats: blocks of 4, 8 and 16
    }
    EXPECT_EQ(1000 - kxAllocationsBeforeFailure, 3);
    store.AddVertex(0.0f, 0.0f, 0.0f);       // 18 floats: 32
    store.AddColor(0.0f, 0.0f, 0.0f, 0.0f);  // the colour list's own block of 4
    EXPECT_EQ(1000 - kxAllocationsBeforeFailure, 5);
    EXPECT_EQ(store.HasFailed(), KXFALSE);
}

// Reserving for a count that rises from call to call (weapons flying) takes a block only
// when the count passes the room, then twice the old room: each row reserves and fills n
// items after a CleanUp and counts the blocks taken; filling within the room takes none.
TEST_F(VertexStorageTest, ReservedRoomGrowsToTwiceTheOldAndFillsWithoutAllocating)
{
    const struct {
        int32_t n;
        long blocks;  // the three lists' blocks taken by the reservation
        const char *why;
    } rows[] = {
        {100, 3, "the first room, 100 items"},
        {101, 3, "one more: twice the room, 200"},
        {150, 0, "within the room"},
        {200, 0, "the whole room"},
        {201, 3, "one more: 400"},
        {1000, 3, "more than twice: the count itself"},
        {10, 0, "fewer keeps the room"},
    };
    WzGL2VariableVertexStorage store;
    for (const auto &r : rows) {
        SCOPED_TRACE(r.why);
        store.CleanUp();
        kxAllocationsBeforeFailure = 1000;
        store.Reserve(r.n, r.n, r.n);
        EXPECT_EQ(1000 - kxAllocationsBeforeFailure, r.blocks);
        kxAllocationsBeforeFailure = 0;  // any allocation now fails
        Fill(store, r.n);
        EXPECT_EQ(store.HasFailed(), KXFALSE);
        EXPECT_EQ(store.GetNumDrawable(KXTRUE, KXTRUE), r.n);
    }
}

TEST_F(VertexStorageTest, FailedGrowthKeepsTheListsInStepUntilCleanUp)
{
    struct Case {
        const char *name;
        int fillBefore;  // items that fit before allocations fail
        void (*add)(WzGL2VariableVertexStorage &);
        int32_t vertices, normals, colors;
    } cases[] = {
        {"first vertex", 0, [](WzGL2VariableVertexStorage &s) { s.AddVertex(1, 2, 3); }, 0, 0, 0},
        {"vertex beyond the block", 2, [](WzGL2VariableVertexStorage &s) { s.AddVertex(1, 2, 3); }, 2, 2, 2},
        {"colour beyond the block", 4,
         [](WzGL2VariableVertexStorage &s) {
             s.AddVertex(1, 2, 3);  // 15 floats fit in the block of 16 that four vertices took
             s.AddNormal(0, 1, 0);
             s.AddColor(1, 1, 1, 1);  // 20 floats do not
         },
         5, 5, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WzGL2VariableVertexStorage store, expected;
        Fill(store, c.fillBefore);
        Fill(expected, c.fillBefore);
        handler.reports.clear();
        kxAllocationsBeforeFailure = 0;
        KxRecordingOutput recorded;
        c.add(store);
        Fill(store, 5);  // taken by none of the lists once one failed
        EXPECT_EQ(store.HasFailed(), KXTRUE);
        EXPECT_EQ(recorded.Take(), allocReport);
        EXPECT_EQ(handler.reports, "1:KxArray::Alloc();");
        EXPECT_EQ(store.GetNumVertex(), c.vertices);
        EXPECT_EQ(store.GetNumNormal(), c.normals);
        EXPECT_EQ(store.GetNumColor(), c.colors);
        EXPECT_EQ(store.GetNumDrawable(KXTRUE, KXTRUE), c.fillBefore);
        EXPECT_EQ(Floats(store.GetColorArray(), c.fillBefore, 4), Floats(expected.GetColorArray(), c.fillBefore, 4));

        kxAllocationsBeforeFailure = -1;
        store.CleanUp();
        EXPECT_EQ(store.HasFailed(), KXFALSE);
        Fill(store, 3);
        EXPECT_EQ(store.GetNumDrawable(KXTRUE, KXTRUE), 3);
    }
}

// Cutting back shortens only the lists longer than the count, keeps the storage, a failure
// and the items before the cut, and a negative count empties every list.
TEST_F(VertexStorageTest, CutBackShortensTheLongerListsOnly)
{
    WzGL2VariableVertexStorage store;
    Fill(store, 6);
    store.AddVertex(KxVec3(7.0, 8.0, 9.0));
    store.AddNormal(KxVec3(0.0, -1.0, 0.0));
    const float *vertices = store.GetVertexArray();
    store.CutBack(7);
    EXPECT_EQ(store.GetNumVertex(), 7);
    EXPECT_EQ(store.GetNumNormal(), 7);
    EXPECT_EQ(store.GetNumColor(), 6);
    EXPECT_EQ(Floats(store.GetVertexArray() + 18, 1, 3), (std::vector<float>{7, 8, 9}));
    store.CutBack(4);
    WzGL2VariableVertexStorage expected;
    Fill(expected, 4);
    EXPECT_EQ(store.GetNumDrawable(KXTRUE, KXTRUE), 4);
    EXPECT_EQ(Floats(store.GetVertexArray(), store.GetNumVertex(), 3), Floats(expected.GetVertexArray(), 4, 3));
    EXPECT_EQ(Floats(store.GetColorArray(), store.GetNumColor(), 4), Floats(expected.GetColorArray(), 4, 4));
    EXPECT_EQ(store.GetVertexArray(), vertices);

    kxAllocationsBeforeFailure = 0;
    KxRecordingOutput recorded;
    Fill(store, 300);
    kxAllocationsBeforeFailure = -1;
    ASSERT_EQ(store.HasFailed(), KXTRUE);
    store.CutBack(2);
    EXPECT_EQ(store.HasFailed(), KXTRUE) << "the store still takes nothing until CleanUp";
    store.AddVertex(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(store.GetNumVertex(), 2);
    store.CutBack(-1);
    EXPECT_EQ(store.GetNumDrawable(KXFALSE, KXFALSE), 0);
    EXPECT_EQ(store.GetNumColor(), 0);
}

}  // namespace
