#include "base/kxlist.h"
#include "base/kxlistcontainer.h"
#include "base/tests/kxrecordingoutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<int> Walk(const KxListContainer<int> &list)
{
    std::vector<int> values;
    for (auto *item = list.FindNext(nullptr); item != nullptr; item = list.FindNext(item)) {
        values.push_back(item->value);
    }
    return values;
}

std::string SelfDiagnostic(const KxListAllocator<int> &allocator)
{
    KxRecordingOutput recorded;
    allocator.SelfDiagnostic();
    return recorded.Take();
}

TEST(KxListContainer, BlocksOfTheUnit)
{
    const int before = KxNPreAllocListItem;
    KxListAllocator<int> allocator(128);
    KxListContainer<int> list(allocator);
    list.Create();
    EXPECT_EQ(before + 1, KxNPreAllocListItem);
    for (int i = 1; i < 128; ++i) {
        list.Create();
    }
    EXPECT_EQ(before + 1, KxNPreAllocListItem);
    list.Create();
    EXPECT_EQ(before + 2, KxNPreAllocListItem);
    EXPECT_EQ(129, list.GetN());
    list.CleanUp();
    allocator.CollectGarbage();
    EXPECT_EQ(before, KxNPreAllocListItem);
    EXPECT_NE(std::string::npos, SelfDiagnostic(allocator).find("  0 preallocations.\n"));
}

TEST(KxListContainer, ANewUnitSizesOnlyTheBlocksMadeAfterIt)
{
    const struct {
        int first, second, expectedUnit;
    } cases[] = {{128, 16, 16}, {128, 64, 64}, {3, 5, 5}, {4, 0, 1}, {4, -7, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
        const int before = KxNPreAllocListItem;
        KxListAllocator<int> allocator(c.first);
        KxListContainer<int> list(allocator);
        for (int i = 0; i < c.first; ++i) {
            list.Create();  // fills the one block of the first unit
        }
        allocator.SetUnit(c.second);
        EXPECT_EQ(c.expectedUnit, allocator.GetUnit());
        for (int i = 0; i < c.expectedUnit + 1; ++i) {
            list.Create();  // one block of the new unit, and one item of the next
        }
        EXPECT_EQ(before + 3, KxNPreAllocListItem);
        const std::string diagnostic = SelfDiagnostic(allocator);
        const int total = c.first + 2 * c.expectedUnit;
        EXPECT_NE(std::string::npos, diagnostic.find("  " + std::to_string(total) + " total number of items.\n"));
        EXPECT_EQ(std::string::npos, diagnostic.find("does not match")) << diagnostic;
    }
}

TEST(KxListContainer, FreedItemsAreReusedOldestFirst)
{
    KxListAllocator<int> allocator(4);
    KxListContainer<int> list(allocator);
    auto *first = list.Create();
    auto *second = list.Create();
    first->value = 10;
    second->value = 11;
    list.Delete(second);
    list.Delete(first);
    // The two never-used items of the block are older free items than the deleted ones.
    std::vector<KxListItem<int> *> created;
    for (int i = 0; i < 5; ++i) {
        created.push_back(list.Create());
    }
    EXPECT_NE(first, created[0]);
    EXPECT_NE(second, created[1]);
    EXPECT_EQ(second, created[2]);
    EXPECT_EQ(first, created[3]);
    EXPECT_EQ(11, created[2]->value);  // a reused item keeps its old value
    EXPECT_NE(std::string::npos, SelfDiagnostic(allocator).find("  3 available items.\n  2 preallocations.\n  5 used items.\n"));
}

// A value that counts its lives and holds memory of its own.
struct HoldingValue {
    HoldingValue() { ++made; }
    ~HoldingValue() { ++destroyed; }
    std::vector<int> held;
    static int made, destroyed;
};
int HoldingValue::made = 0;
int HoldingValue::destroyed = 0;

// A list set to remake its deleted values gives each deleted item back holding no memory,
// and the next user finds a new value; a list left as made keeps the old value in the free
// item. Both ways the item itself is reused.
TEST(KxListContainer, DeletedValuesAreRemadeWhenAsked)
{
    const struct Case {
        const char *what;
        KXBOOL remake;
        size_t heldAfterDelete;  // elements still in the free item's value
        int remade;              // values destroyed and made by the deletion
    } cases[] = {
        {"kept", KXFALSE, 1000, 0},
        {"remade", KXTRUE, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        KxListAllocator<HoldingValue> allocator(1);
        KxListContainer<HoldingValue> list(allocator);
        list.SetRemakeDeletedValues(c.remake);
        KxListItem<HoldingValue> *item = list.Create();
        ASSERT_NE(nullptr, item);
        item->value.held.assign(1000, 7);
        const int made = HoldingValue::made, destroyed = HoldingValue::destroyed;
        ASSERT_EQ(KXOK, list.Delete(item));
        EXPECT_EQ(c.heldAfterDelete, item->value.held.size());
        EXPECT_EQ(made + c.remade, HoldingValue::made);
        EXPECT_EQ(destroyed + c.remade, HoldingValue::destroyed);
        if (c.remake == KXTRUE) {
            EXPECT_EQ(0u, item->value.held.capacity()) << "the memory went with the old value";
        }
        EXPECT_EQ(item, list.Create()) << "the one item of the block is reused";
        EXPECT_EQ(c.heldAfterDelete, item->value.held.size());
        item->value.held.assign(10, 1);
        list.CleanUp();  // clearing the list deletes the same way
        EXPECT_EQ(c.remake == KXTRUE ? 0u : 10u, item->value.held.size());
    }
}

TEST(KxListContainer, PositionsThroughTheIndexCache)
{
    KxListContainer<int> list;
    std::vector<KxListItem<int> *> items;
    for (int i = 0; i < 10; ++i) {
        items.push_back(list.Create());
        items.back()->value = i;
    }
    list.Encache();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(i, list.GetIdFromItem(items[i]));
        EXPECT_EQ(items[i], list.GetItemFromId(i));
    }
    list.Delete(items[5]);
    for (int i = 6; i < 10; ++i) {
        EXPECT_EQ(i - 1, list.GetIdFromItem(items[i]));
        EXPECT_EQ(items[i], list.GetItemFromId(i - 1));
    }
    EXPECT_EQ(4, list.GetIdFromItem(items[4]));
    auto *added = list.Create();
    EXPECT_EQ(9, list.GetIdFromItem(added));
    EXPECT_EQ(added, list.GetItemFromId(9));

    KxRecordingOutput recorded;
    EXPECT_EQ(nullptr, list.GetItemFromId(10));
    EXPECT_EQ(nullptr, list.GetItemFromId(-1));
    EXPECT_EQ("KxListContainer::GetItemFromId()\n  Index out of range.\n"
              "KxListContainer::GetItemFromId()\n  Index out of range.\n",
              recorded.Take());
}

TEST(KxListContainer, MisuseChangesNothing)
{
    KxListAllocator<int> allocator(16);
    KxListContainer<int> a(allocator), b(allocator);
    auto *inA = a.Create();
    inA->value = 1;
    b.Create()->value = 2;
    struct Case {
        KxListItem<int> *item;
        const char *message;
    };
    const Case cases[] = {
        {nullptr, "KxListContainer::Delete\n  NULL pointer is given.\n"},
        {inA, "KxListContainer::Delete\n  Attempted to delete an item not belonging to the container.\n"},
    };
    for (const Case &c : cases) {
        KxRecordingOutput recorded;
        EXPECT_EQ(KXERR, b.Delete(c.item));
        EXPECT_EQ(c.message, recorded.Take());
    }
    EXPECT_EQ((std::vector<int>{1}), Walk(a));
    EXPECT_EQ((std::vector<int>{2}), Walk(b));
    KxRecordingOutput recorded;
    EXPECT_EQ(-1, b.GetIdFromItem(inA));
    EXPECT_EQ("KxListContainer::GetId()\n  Tried to access a list item of different list.\n", recorded.Take());

    EXPECT_EQ(KXOK, b.TransferItem(inA));
    EXPECT_EQ(0, a.GetN());
    EXPECT_EQ((std::vector<int>{2, 1}), Walk(b));
    EXPECT_EQ(&b, inA->GetContainer());
}

TEST(KxListContainer, CursorsSurviveTheDeletionOfTheirNextItem)
{
    KxListContainer<int> list;
    std::vector<KxListItem<int> *> items;
    for (int i = 0; i < 5; ++i) {
        items.push_back(list.Create());
        items.back()->value = i;
    }
    list.RewindPointer();
    std::vector<int> seen;
    while (auto *item = list.StepPointer()) {
        seen.push_back(item->value);
        if (item->value == 1) {
            list.Delete(items[2]);  // the item the cursor is about to return
        }
        if (item->value == 3) {
            list.Delete(item);  // the item just returned
        }
    }
    EXPECT_EQ((std::vector<int>{0, 1, 3, 4}), seen);
    EXPECT_EQ((std::vector<int>{0, 1, 4}), Walk(list));

    list.RewindPointerBackward();
    seen.clear();
    while (auto *item = list.StepPointerBackward()) {
        seen.push_back(item->value);
        if (item->value == 4) {
            list.Delete(items[1]);
        }
    }
    EXPECT_EQ((std::vector<int>{4, 0}), seen);
    EXPECT_EQ(items[4], list.FindPrev(nullptr));
    EXPECT_EQ(items[0], list.FindPrev(items[4]));
}

TEST(KxListContainer, ItemsOutliveTheirAllocator)
{
    const int before = KxNPreAllocListItem;
    auto *allocator = new KxListAllocator<std::string>(8);
    auto *list = new KxListContainer<std::string>(*allocator);
    list->Create()->value = "kept";
    delete allocator;
    EXPECT_EQ(before + 1, KxNPreAllocListItem);
    EXPECT_EQ("kept", list->GetFirst()->value);
    delete list;
    EXPECT_EQ(before, KxNPreAllocListItem);
}

TEST(KxList, AppendSeekAndDetach)
{
    const long before = KxNListNode;
    KxList<int> *a = new KxList<int>, *b = new KxList<int>, *c = new KxList<int>;
    a->value = 0;
    b->value = 1;
    c->value = 2;
    EXPECT_EQ(a, a->Append(b));
    EXPECT_EQ(a, a->Append(c));
    EXPECT_EQ(before + 3, KxNListNode);
    EXPECT_EQ(3, a->GetNumObject());
    EXPECT_EQ(c, a->GetBottom());
    EXPECT_EQ(b, a->Seek(1));
    a->Encache();
    EXPECT_EQ(c, a->Seek(2));
    EXPECT_EQ(nullptr, a->Seek(3));
    EXPECT_EQ(nullptr, a->Seek(-1));

    KxRecordingOutput recorded;
    a->Append(a);
    EXPECT_EQ("KxList <T>::Append()\n  Two lists are identical\n", recorded.Take());
    EXPECT_EQ(3, a->GetNumObject());
    EXPECT_EQ(a, b->Append());
    EXPECT_EQ("KxList <T>::Append()\n  WARNING:Used for non-top node.\n", recorded.Take());

    EXPECT_EQ(b, a->DetachFromList());
    EXPECT_EQ(b, c->GetTop());
    EXPECT_EQ(2, b->GetNumObject());
    EXPECT_EQ(a, a->GetTop());
    EXPECT_EQ(b, c->DeleteFromList());
    EXPECT_EQ(b, b->GetBottom());
    b->DeleteList();
    a->DeleteList();
    EXPECT_EQ(before, KxNListNode);
}

}  // namespace
