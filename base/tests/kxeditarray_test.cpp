/*
 * Tests a store that hands out handles to slots in segmented memory, together with the segmented
 * array and the one-time memory block. An object is live, frozen or deleted: enumeration and
 * counting take in live objects, a frozen one can be melted again, and a deleted one gives its
 * slot back. Each created object also gets a search key from a rising counter, which is not reused
 * when the slot is. Several tests make allocations fail and check that a refused operation leaves
 * the store as it was.
 */
#include "base/kxeditarray.h"
#include "base/kxonememoryblock.h"
#include "base/kxsegmentedarray.h"
#include "base/tests/kxrecordingoutput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/tests/kxallocationfailure.h"

namespace {

typedef KxEditArray<int, 2> Store;  // 4 records per segment: segment rules show with few objects
typedef Store::Handle Handle;

std::vector<int> Forward(const Store &store)
{
    std::vector<int> slots;
    // A null handle starts the walk, and the handle is null again when MoveToNext reports the end.
    for (Handle h; store.MoveToNext(h) == KXOK;) {
        slots.push_back(h.value);
    }
    return slots;
}

std::vector<int> Backward(const Store &store)
{
    std::vector<int> slots;
    // Here the same null handle means the far end, so the walk starts at the last live slot.
    for (Handle h; store.MoveToPrev(h) == KXOK;) {
        slots.push_back(h.value);
    }
    return slots;
}

// In a fresh store slot, key and value line up: slot 3 has key 3 and holds 30. The tests rely on
// this. The caller owns the store.
Store *MakeStore(int n)
{
    Store *store = new Store;
    for (int i = 0; i < n; ++i) {
        *(*store)[store->Create()] = i * 10;
    }
    return store;
}

TEST(KxEditArray, DeletedSlotsComeBackLastFirstWithNewKeys)
{
    std::unique_ptr<Store> store(MakeStore(6));
    EXPECT_EQ(3u, store->GetSearchKey(Handle(3)));
    store->Delete(Handle(3));
    store->Delete(Handle(5));
    // Freed slots are taken from the end of the list, so 5 comes before 3. The keys go on from 6,
    // which keeps an old key from ever meaning the new object.
    const Handle a = store->Create(), b = store->Create();
    EXPECT_EQ(5, a.value);
    EXPECT_EQ(3, b.value);
    EXPECT_EQ(6u, store->GetSearchKey(a));
    EXPECT_EQ(7u, store->GetSearchKey(b));
    EXPECT_EQ(50, *(*store)[a]);  // the item is as it was left
    EXPECT_EQ(30, *(*store)[b]);
    EXPECT_EQ(6, store->GetN());

    Store small;
    small.Create();
    small.Create();
    small.Create();
    small.Delete(Handle(1));
    const Handle again = small.Create();
    EXPECT_EQ(1, again.value);
    EXPECT_EQ(3u, small.GetSearchKey(again));
}

// A deletion whose slot cannot be listed as free fails and leaves the object live (or
// frozen), so the count and the enumeration stay right.
TEST(KxEditArray, DeletionThatCannotListTheSlotChangesNothing)
{
    std::unique_ptr<Store> store(MakeStore(40));
    int failures = 0;
    for (int slot = 0; slot < 40; ++slot) {
        SCOPED_TRACE(slot);
        Handle h;
        // Odd slots are frozen first so that both ways of deleting are tried. Freezing already
        // takes the object out of the count, so DeleteFrozen must leave the count alone.
        h.value = slot;
        const bool freeze = slot % 2 == 1;
        if (freeze) {
            ASSERT_EQ(KXOK, store->Freeze(h));
        }
        const std::vector<int> before = Forward(*store);
        const long n = store->GetN();
        // Armed only around the deletion; the walk and the vector above need memory themselves.
        // Not each deletion has to fail, since the free list needs new memory only at times.
        kxAllocationsBeforeFailure = 0;
        const KXRESULT res = freeze ? store->DeleteFrozen(h) : store->Delete(h);
        kxAllocationsBeforeFailure = -1;
        if (res == KXOK) {
            EXPECT_EQ(n - (freeze ? 0 : 1), store->GetN());
            continue;
        }
        ++failures;
        EXPECT_EQ(before, Forward(*store));
        EXPECT_EQ(n, store->GetN());
        EXPECT_EQ(freeze ? KXTRUE : KXFALSE, store->IsFrozen(h));
        // With memory back the same deletion must succeed, so the store is empty at the end.
        ASSERT_EQ(KXOK, freeze ? store->DeleteFrozen(h) : store->Delete(h));
    }
    // Without at least one refusal the loop would have shown nothing about failures.
    EXPECT_LT(0, failures);
    EXPECT_EQ(0, store->GetN());
}

// A creation whose key the search table cannot file fails and leaves the store as it was:
// no object, the slot given back, the key counter where it was. The table's rows come from
// a pool the failing allocator does not reach; a table emptied without memory has lost its
// buckets, so that the next key has to make them again.
TEST(KxEditArray, CreationThatCannotFileItsKeyChangesNothing)
{
    Store store;
    ASSERT_EQ(KXOK, store.EnableSearch());
    // Uses up keys 0 to 5, so the next successful creation must get 6.
    for (int i = 0; i < 6; ++i) {
        ASSERT_FALSE(store.Create().IsNull());
    }
    kxAllocationsBeforeFailure = 0;
    store.CleanUp();
    const Handle h = store.Create();
    kxAllocationsBeforeFailure = -1;
    EXPECT_TRUE(h.IsNull());
    EXPECT_EQ(0, store.GetN());
    EXPECT_TRUE(Forward(store).empty());
    const Handle again = store.Create();
    ASSERT_FALSE(again.IsNull());
    EXPECT_EQ(0, again.value) << "the slot of the failed creation was given back";
    EXPECT_EQ(6u, store.GetSearchKey(again)) << "the failed creation took no key";
    EXPECT_EQ(again, store.FindObject(6));
}

// Search is turned on with every key filed or not at all: a table that memory cannot fill
// finds nothing, where a table that kept some keys would answer null for the others.
TEST(KxEditArray, SearchThatCannotFileEveryKeyStaysOff)
{
    long failures = 0;
    // Each round allows one more allocation than the last, which moves the failure through the
    // steps of EnableSearch until it succeeds. A new store each time keeps a failed round from
    // affecting the next.
    for (long allowed = 0; allowed < 1000; ++allowed) {
        SCOPED_TRACE(allowed);
        std::unique_ptr<Store> store(MakeStore(200));
        KxRecordingOutput recorded;
        kxAllocationsBeforeFailure = allowed;
        const KXRESULT res = store->EnableSearch();
        kxAllocationsBeforeFailure = -1;
        int found = 0;
        // Goes from handle to key and back, so an object counts only if its key leads to that very
        // slot.
        for (Handle h; store->MoveToNext(h) == KXOK;) {
            found += (store->FindObject(store->GetSearchKey(h)) == h ? 1 : 0);
        }
        if (res == KXOK) {
            EXPECT_EQ(200, found);
            break;
        }
        ++failures;
        EXPECT_EQ(0, found);
        // An object created after the failure must not be filed either, or search would know the
        // new objects and deny the old ones.
        const Handle later = store->Create();
        ASSERT_FALSE(later.IsNull());
        EXPECT_TRUE(store->FindObject(store->GetSearchKey(later)).IsNull()) << "search stays off";
    }
    EXPECT_LT(0, failures);
}

TEST(KxEditArray, StateTransitions)
{
    std::unique_ptr<Store> store(MakeStore(3));
    const Handle h(1);
    struct Case {
        const char *operation;
        KXRESULT result;
    };
    EXPECT_EQ(KXERR, store->Melt(h));
    EXPECT_EQ(KXOK, store->Freeze(h));
    // Both calls run while the table is filled, and both must be refused: a frozen object has to
    // be melted or removed with DeleteFrozen.
    const Case frozen[] = {{"Freeze", store->Freeze(h)}, {"Delete", store->Delete(h)}};
    for (const Case &c : frozen) {
        EXPECT_EQ(KXERR, c.result) << c.operation << " of a frozen item";
    }
    EXPECT_EQ(KXTRUE, store->IsFrozen(h));
    // Plain access treats a frozen object as absent; the calls with MaybeFrozen in their name
    // still reach its value and key.
    EXPECT_EQ(nullptr, (*store)[h]);
    ASSERT_NE(nullptr, store->GetObjectMaybeFrozen(h));
    EXPECT_EQ(10, *store->GetObjectMaybeFrozen(h));
    EXPECT_EQ((unsigned int)Store::NullSearchKey, store->GetSearchKey(h));
    EXPECT_EQ(1u, store->GetSearchKeyMaybeFrozen(h));
    EXPECT_EQ((std::vector<int>{0, 2}), Forward(*store));
    EXPECT_EQ(2, store->GetN());

    EXPECT_EQ(KXOK, store->Melt(h));
    EXPECT_EQ(1u, store->GetSearchKey(h));
    EXPECT_EQ((std::vector<int>{0, 1, 2}), Forward(*store));

    store->Freeze(h);
    // Ends the object without melting it and frees its slot, which the Create below takes again.
    // The count stays at 2 because freezing had already lowered it.
    EXPECT_EQ(KXOK, store->DeleteFrozen(h));
    EXPECT_EQ(KXERR, store->DeleteFrozen(h));
    EXPECT_EQ(nullptr, store->GetObjectMaybeFrozen(h));
    EXPECT_EQ(KXFALSE, store->IsFrozen(h));
    EXPECT_EQ(2, store->GetN());
    EXPECT_EQ(1, store->Create().value);

    // The null handle, a negative one, the first slot past the end and one far beyond it; all
    // three slots are live at this point.
    const Handle bad[] = {Handle(), Handle(-1), Handle(3), Handle(1000)};
    for (const Handle &b : bad) {
        EXPECT_EQ(KXERR, store->Delete(b)) << b.value;
        EXPECT_EQ(KXERR, store->Freeze(b)) << b.value;
        EXPECT_EQ(nullptr, (*store)[b]) << b.value;
        EXPECT_EQ(KXFALSE, store->IsFrozen(b)) << b.value;
        EXPECT_EQ((unsigned int)Store::NullSearchKey, store->GetSearchKey(b)) << b.value;
        EXPECT_EQ(-1, store->GetIndexFromHandle(b)) << b.value;
    }
}

TEST(KxEditArray, EnumerationWithTheNullHandleAtBothEnds)
{
    std::unique_ptr<Store> store(MakeStore(5));
    store->Delete(Handle(0));
    store->Freeze(Handle(4));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Forward(*store));
    EXPECT_EQ((std::vector<int>{3, 2, 1}), Backward(*store));
    // A handle outside the slots acts like null and starts from either end. A deleted or frozen
    // slot still marks a position: from 4, which is frozen, there is nothing after it and 3 before
    // it.
    struct Case {
        int from;
        int next, prev;
    };
    const Case cases[] = {
        {Handle::NullValue, 1, 3}, {-5, 1, 3}, {5, 1, 3}, {99, 1, 3}, {1, 2, Handle::NullValue}, {3, Handle::NullValue, 2}, {0, 1, Handle::NullValue},
        {4, Handle::NullValue, 3}};
    for (const Case &c : cases) {
        EXPECT_EQ(c.next, store->FindNext(Handle(c.from)).value) << c.from;
        EXPECT_EQ(c.prev, store->FindPrev(Handle(c.from)).value) << c.from;
    }
    Handle h;
    store->Freeze(Handle(1));
    store->Freeze(Handle(2));
    store->Freeze(Handle(3));
    // With each remaining object frozen the store behaves like an empty one, although its slots
    // are still in use.
    EXPECT_EQ(0, store->GetN());
    EXPECT_EQ(KXERR, store->MoveToNext(h));
    EXPECT_TRUE(h.IsNull());
    EXPECT_EQ(KXERR, store->MoveToPrev(h));
    EXPECT_TRUE(h.IsNull());

    Store empty;
    EXPECT_EQ(KXERR, empty.MoveToNext(h));
    EXPECT_TRUE(h.IsNull());
}

// Walks over consecutive slot ranges, each started after the slot before it (null for the
// first) and bounded by its end, visit the live objects once each, in order, whatever the
// cut points; a bound past the slots is the end, one at or before the start gives nothing.
TEST(KxEditArray, BoundedWalksOverSlotRangesMakeTheWholeWalk)
{
    std::unique_ptr<Store> store(MakeStore(11));  // three segments
    for (const int s : {0, 3, 4, 5}) {
        store->Delete(Handle(s));
    }
    store->Freeze(Handle(8));
    store->Freeze(Handle(10));
    const std::vector<int> whole = Forward(*store);
    ASSERT_EQ((std::vector<int>{1, 2, 6, 7, 9}), whole);
    // The cuts include single slots, an empty range (5 to 5), a bound past the last slot (20) and
    // a set that stops at 9 and so leaves slot 9 out.
    const std::vector<std::vector<int>> cuts = {{11}, {0, 11}, {3, 6, 11}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {5, 5, 20}, {6, 9}};
    for (const std::vector<int> &cut : cuts) {
        std::vector<int> seen;
        int begin = 0;
        for (const int end : cut) {
            // The starting slot need not be live: a range that begins at 6 starts from slot 5,
            // which is deleted.
            Handle h = (0 < begin ? Handle(begin - 1) : Handle());
            while (store->MoveToNext(h, end) == KXOK) {
                EXPECT_LE(begin, h.value);
                EXPECT_LT(h.value, end);
                seen.push_back(h.value);
            }
            // The handle is null after a range ends, so it cannot carry the position over; the
            // next range has to build its own start.
            EXPECT_TRUE(h.IsNull());
            begin = end;
        }
        const std::vector<int> want = (cut.back() < 11 ? std::vector<int>{1, 2, 6, 7} : whole);
        EXPECT_EQ(want, seen) << "cuts ending at " << cut.back();
    }
    struct Case {
        int from;
        long end;
        int next;
    };
    // The bound itself is excluded. From slot 2 the next live slot is 6, so a bound of 6 finds
    // nothing and 7 finds it. From 9 only the frozen slot 10 is left.
    const Case cases[] = {{Handle::NullValue, 0, Handle::NullValue},
                          {Handle::NullValue, -3, Handle::NullValue},
                          {2, 2, Handle::NullValue},
                          {2, 6, Handle::NullValue},
                          {2, 7, 6},
                          {9, 11, Handle::NullValue},
                          {7, 1000, 9}};
    for (const Case &c : cases) {
        Handle h(c.from);
        EXPECT_EQ(c.next == Handle::NullValue ? KXERR : KXOK, store->MoveToNext(h, c.end)) << c.from << " " << c.end;
        EXPECT_EQ(c.next, h.value) << c.from << " " << c.end;
    }
}

TEST(KxEditArray, IndexCacheCutByFreezeAndDelete)
{
    std::unique_ptr<Store> store(MakeStore(5));
    // Numbers the live objects in slot order. Finding the index of a handle depends on this
    // numbering, while finding the handle of an index also works without it.
    store->Encache();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(i, store->GetIndexFromHandle(Handle(i)));
        EXPECT_EQ(i, store->GetObjectHandleFromIndex(i).value);
    }
    // Removing slot 3 makes the numbering stale from there on. Slot 2 keeps index 2, but slot 4
    // answers -1 until the next Encache, although index 3 already leads to it.
    store->Freeze(Handle(3));
    EXPECT_EQ(4, store->GetObjectHandleFromIndex(3).value);
    EXPECT_TRUE(store->GetObjectHandleFromIndex(4).IsNull());
    EXPECT_TRUE(store->GetObjectHandleFromIndex(-1).IsNull());
    EXPECT_EQ(2, store->GetIndexFromHandle(Handle(2)));
    EXPECT_EQ(-1, store->GetIndexFromHandle(Handle(4)));
    EXPECT_EQ(-1, store->GetIndexFromHandle(Handle(3)));
    store->Encache();
    EXPECT_EQ(-1, store->GetIndexFromHandle(Handle(3)));
    EXPECT_EQ(3, store->GetIndexFromHandle(Handle(4)));
    store->Delete(Handle(0));
    // The cut at slot 0 leaves no index valid. Counting still works: the live slots are 1, 2 and
    // 4, so index 1 is slot 2.
    EXPECT_EQ(-1, store->GetIndexFromHandle(Handle(1)));
    EXPECT_EQ(2, store->GetObjectHandleFromIndex(1).value);
    store->Encache();
    EXPECT_EQ(0, store->GetIndexFromHandle(Handle(1)));
    // The new object takes slot 0, in front of the others, so each old index would be off by one.
    const Handle reused = store->Create();  // invalidates every index
    EXPECT_EQ(0, reused.value);
    EXPECT_EQ(-1, store->GetIndexFromHandle(Handle(1)));
    EXPECT_EQ(0, store->GetObjectHandleFromIndex(0).value);
}

TEST(KxEditArray, SearchKeysSurviveFreezeMeltAndDelete)
{
    std::unique_ptr<Store> store(MakeStore(4));
    // Frozen before the table exists, to check that its key can still be found once it is melted.
    store->Freeze(Handle(2));
    ASSERT_EQ(KXOK, store->EnableSearch());
    EXPECT_EQ(1, store->FindObject(1).value);
    EXPECT_TRUE(store->FindObject(2).IsNull());  // frozen
    store->Melt(Handle(2));
    EXPECT_EQ(2, store->FindObject(2).value);  // was frozen while the table was built
    store->Freeze(Handle(2));
    EXPECT_TRUE(store->FindObject(2).IsNull());
    store->Melt(Handle(2));
    EXPECT_EQ(2, store->FindObject(2).value);
    store->Delete(Handle(1));
    EXPECT_TRUE(store->FindObject(1).IsNull());
    const Handle created = store->Create();
    EXPECT_EQ(1, created.value);
    EXPECT_EQ(created, store->FindObject(4));
    // This key differs from 4 only in bit 30, so a match on the low bits alone would wrongly find
    // the object.
    EXPECT_TRUE(store->FindObject(4 + (1u << 30)).IsNull());
    EXPECT_TRUE(store->FindObject(99).IsNull());

    Store empty;
    // Search can be turned on before there is anything to file; later objects are filed as they
    // are created.
    ASSERT_EQ(KXOK, empty.EnableSearch());
    const Handle first = empty.Create();
    EXPECT_EQ(first, empty.FindObject(0));
}

TEST(KxEditArray, SharedCounterCopyMoveAndCleanUp)
{
    // The stores use this variable itself and not a copy, so it has to outlive them. It is
    // declared first and therefore destroyed last.
    unsigned int counter = 1;
    Store vertices, polygons;
    vertices.UseSharedSearchKeySeed(counter);
    polygons.UseSharedSearchKeySeed(counter);
    const Handle v = vertices.Create();
    const Handle p = polygons.Create();
    EXPECT_EQ(1u, vertices.GetSearchKey(v));
    EXPECT_EQ(2u, polygons.GetSearchKey(p));
    EXPECT_EQ(3u, counter);

    std::unique_ptr<Store> source(MakeStore(5));
    source->Delete(Handle(1));
    source->Freeze(Handle(3));
    Store copy;
    copy.CopyFrom(*source);
    // A copy takes over live objects only and closes the gaps: slots 0, 2 and 4 become 0, 1 and 2.
    // Handles into the source do not fit the copy.
    EXPECT_EQ((std::vector<int>{0, 1, 2}), Forward(copy));
    EXPECT_EQ(0, *copy[Handle(0)]);
    EXPECT_EQ(20, *copy[Handle(1)]);
    EXPECT_EQ(40, *copy[Handle(2)]);
    EXPECT_EQ(2u, copy.GetSearchKey(Handle(2)));  // new keys from the copy's counter

    Store moved;
    ASSERT_EQ(KXOK, source->EnableSearch());
    // A move, unlike a copy, keeps slots, keys, frozen objects, free slots and the search table,
    // so old handles stay good in the new store.
    moved.MoveFrom(*source);
    EXPECT_EQ(3, moved.GetN());
    EXPECT_EQ(0, source->GetN());
    EXPECT_EQ(2, moved.FindObject(2).value);
    EXPECT_EQ(KXOK, moved.Melt(Handle(3)));
    EXPECT_EQ(1, moved.Create().value);
    EXPECT_EQ(5u, moved.GetSearchKey(Handle(1)));  // the moved counter continues

    Store shared;
    shared.UseSharedSearchKeySeed(counter);
    Store fromShared;
    fromShared.MoveFrom(shared);
    fromShared.Create();
    // The link to the shared counter moves along: one creation in the new store raises it from 3
    // to 4.
    EXPECT_EQ(4u, counter);

    std::unique_ptr<Store> many(MakeStore(40));
    many->CleanUp();
    EXPECT_EQ(0, many->GetN());
    // Slots start again at 0 after CleanUp while keys go on, so a key kept from before cannot
    // match a new object.
    EXPECT_EQ(0, many->Create().value);
    EXPECT_EQ(40u, many->GetSearchKey(Handle(0)));  // the counter is not reset
    EXPECT_EQ(10 * 0, *(*many)[Handle(0)]);
}

TEST(KxSegmentedArray, SegmentsAndTheSpare)
{
    // Sixteen items to a segment, so 40 items need three.
    KxSegmentedArray<int, 4> array;
    for (int i = 0; i < 40; ++i) {
        array.Increment();
        array[i] = i;
    }
    EXPECT_EQ(3, array.GetNumSegment());
    int *address = &array[17];
    array.Alloc(1000);
    // Growing adds segments and does not move the items already there, so pointers to them stay
    // good.
    EXPECT_EQ(address, &array[17]);
    EXPECT_EQ(17, array[17]);
    // Ten items need one segment and one more is kept as a spare. Alloc changes the room and not
    // the count, which is why the count is still 40.
    array.Alloc(10);
    EXPECT_EQ(2, array.GetNumSegment());
    EXPECT_EQ(40, array.GetN());

    KxSegmentedArray<int, 4> copy;
    // Lowered before the copy so that the count fits the two segments left: 20 items take 16 and
    // 4.
    array.SetN(20);
    copy.CopyFrom(array);
    EXPECT_EQ(20, copy.GetN());
    EXPECT_EQ(19, copy[19]);
    array.ClearDeep();
    // Unlike Alloc, this gives up the spare as well.
    EXPECT_EQ(0, array.GetNumSegment());
    EXPECT_EQ(0, array.GetN());
}

TEST(KxEditArray, CleanUpKeepsTwoSegments)
{
    typedef KxEditArray<std::string, 2> TextStore;
    TextStore store;
    for (int i = 0; i < 40; ++i) {
        *store[store.Create()] = std::to_string(i);
    }
    const std::string *kept = store[TextStore::Handle(2)];
    store.CleanUp();
    EXPECT_EQ(0, store.Create().value);
    // The string written before CleanUp is still in its slot, so a caller that reuses a slot must
    // set the item itself.
    EXPECT_EQ("0", *store[TextStore::Handle(0)]);
    store.Create();
    store.Create();
    // The same address shows that the first segment was kept and not allocated anew.
    EXPECT_EQ(kept, store[TextStore::Handle(2)]);
}

TEST(KxOneMemoryBlock, InlineHeapAndSecondRequest)
{
    struct Case {
        long n;
        bool inlineStorage;
    };
    // Up to eight items lie inside the block object and nine go elsewhere. A request for none
    // still gives a pointer that is not null.
    const Case cases[] = {{0, true}, {8, true}, {9, false}, {1000, false}};
    for (const Case &c : cases) {
        KxOneMemoryBlock<KxEditArrayObjectHandle<int, 8>, 8> block;
        auto *items = block.GetMemoryBlock(c.n);
        ASSERT_NE(nullptr, items) << c.n;
        const char *object = reinterpret_cast<const char *>(&block);
        // The storage is inline exactly when the pointer falls within the bytes of the block
        // object.
        const bool inside = object <= reinterpret_cast<const char *>(items) && reinterpret_cast<const char *>(items) < object + sizeof(block);
        EXPECT_EQ(c.inlineStorage, inside) << c.n;
        for (long i = 0; i < c.n; ++i) {
            ASSERT_TRUE(items[i].IsNull());
        }
        KxRecordingOutput recorded;
        // A block serves one request in its life, even if that was for no items; a second one gets
        // null and a message.
        EXPECT_EQ(nullptr, block.GetMemoryBlock(1));
        EXPECT_EQ("KxOneMemoryBlock::GetMemoryBlock\n  Attempted doubely get memory block from one KxOneMemoryBlock\n", recorded.Take());
    }
}

}  // namespace
