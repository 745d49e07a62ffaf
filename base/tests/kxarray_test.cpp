/*
 * Checks the growing array and its views: when storage is inline, on the heap or absent, which
 * capacities growth and shrinking reach, and what survives a failed allocation. The fixture
 * registers a recording exception handler and restores the global allocation switch after each
 * test, while single tests set that switch to force failures. Items and IsInline turn an array
 * into something that can be compared, and a random run against std::vector covers mixtures of
 * operations. The view tests at the end need no fixture.
 */
#include "base/kxarray.h"

#include <gtest/gtest.h>

#include "base/tests/kxrecordingoutput.h"
#include "kxallocationfailure.h"

#include <climits>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

class ArrayTest : public ::testing::Test {
protected:
    void SetUp() override { handler.Register(); }
    void TearDown() override
    {
        // A failed ASSERT leaves the test at once, perhaps with allocations still set to fail, so
        // the switch is restored here and not only in the tests.
        kxAllocationsBeforeFailure = -1;
        // The handler is a member and dies with the fixture, so the global pointer must not
        // outlast it.
        KxExceptionHandler::defaultHandler = nullptr;
    }
    KxRecordingExceptionHandler handler;
};

// Copies the items into a vector, so that a whole array is compared, and printed on a mismatch, in
// one expectation.
template <class T, int N>
std::vector<T> Items(const KxArray<T, N> &array)
{
    return std::vector<T>(array.begin(), array.end());
}

// True when the items lie inside the array object itself. Capacity 0 alone would not tell, since
// an array without any storage has it too; there the null pointer fails the address test.
template <class T, int N>
bool IsInline(const KxArray<T, N> &array)
{
    const char *at = (const char *)array.GetArray();
    const char *self = (const char *)&array;
    return array.GetCapacity() == 0 && self <= at && at < self + sizeof(array);
}

// Capacities seen while appending one item at a time.
template <int N>
std::vector<long> CapacitiesWhileFilling(long count)
{
    KxArray<int, N> array;
    // The list starts with the capacity of an untouched array, 0, and gains an entry only when an
    // append changes it.
    std::vector<long> seen = {array.GetCapacity()};
    for (long i = 0; i < count; ++i) {
        EXPECT_EQ(array.AppendItem((int)i), KXOK);
        if (array.GetCapacity() != seen.back()) {
            seen.push_back(array.GetCapacity());
        }
    }
    EXPECT_EQ(array.GetN(), count);
    // Read back after the last append, so each item has survived every move to a larger block.
    for (long i = 0; i < count; ++i) {
        EXPECT_EQ(array[i], (int)i);
    }
    return seen;
}

// With 16 inline places the 17th item brings 32, the 33rd 64 and the 65th 128. Without an inline
// buffer there is nothing to double, so the first block holds a single item.
TEST_F(ArrayTest, GrowthDoublesFromTwiceTheInlineSize)
{
    EXPECT_EQ(CapacitiesWhileFilling<16>(100), std::vector<long>({0, 32, 64, 128}));
    EXPECT_EQ(CapacitiesWhileFilling<16>(16), std::vector<long>({0}));
    EXPECT_EQ(CapacitiesWhileFilling<16>(17), std::vector<long>({0, 32}));
    EXPECT_EQ(CapacitiesWhileFilling<1>(9), std::vector<long>({0, 2, 4, 8, 16}));
    EXPECT_EQ(CapacitiesWhileFilling<0>(5), std::vector<long>({0, 1, 2, 4, 8}));
    EXPECT_EQ(CapacitiesWhileFilling<4>(1000), std::vector<long>({0, 8, 16, 32, 64, 128, 256, 512, 1024}));
}

TEST_F(ArrayTest, StorageStates)
{
    KxArray<int, 16> array;
    // An array that was never filled gives null even though it has an inline buffer; the buffer
    // shows up only once items are in it.
    EXPECT_EQ(array.GetArray(), nullptr);
    EXPECT_EQ(array.GetN(), 0);
    for (int i = 0; i < 16; ++i) {
        array.AppendItem(i);
    }
    EXPECT_TRUE(IsInline(array));

    EXPECT_EQ(array.Alloc(200, KXTRUE), KXOK);  // one jump: 32 doubled until it holds 200
    EXPECT_EQ(array.GetCapacity(), 256);
    EXPECT_EQ(array[15], 15);

    KxArray<int, 0> none;
    EXPECT_EQ(none.Alloc(0, KXTRUE), KXOK);
    EXPECT_EQ(none.GetArray(), nullptr);
}

// Lowering the count and raising it again within the block neither moves nor clears items: after
// going from 40 to 5 and back, items 5 to 39 still hold their old values.
TEST_F(ArrayTest, AllocWithinCapacityOnlySetsTheCount)
{
    KxArray<int, 1> array;
    ASSERT_EQ(array.Alloc(64, KXFALSE), KXOK);
    ASSERT_EQ(array.GetCapacity(), 64);
    for (int i = 0; i < 64; ++i) {
        array[i] = i * 3;
    }
    ASSERT_EQ(array.Alloc(40, KXTRUE), KXOK);
    const int *block = array.GetArray();
    EXPECT_EQ(array.Alloc(5, KXTRUE), KXOK);
    EXPECT_EQ(array.GetN(), 5);
    EXPECT_EQ(array.GetCapacity(), 64);
    EXPECT_EQ(array.GetArray(), block);
    EXPECT_EQ(array.Alloc(40, KXTRUE), KXOK);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(array[i], i * 3) << i;
    }
}

// A negative count is refused whatever storage the array has: a heap block with room, the
// inline buffer, or none.
TEST_F(ArrayTest, NegativeCountIsRefusedAndChangesNothing)
{
    KxArray<int, 4> heap;
    ASSERT_EQ(heap.Alloc(10, KXFALSE), KXOK);
    heap[9] = 7;
    KxArray<int, 4> inlineOnly;
    ASSERT_EQ(inlineOnly.Alloc(3, KXFALSE), KXOK);
    KxArray<int, 0> none;
    // The inline size is part of the array's type, so a case carries two pointers, of which
    // exactly one is set.
    struct Case {
        const char *name;
        KxArray<int, 4> *array4;
        KxArray<int, 0> *array0;
        long count;
    } cases[] = {{"heap block", &heap, nullptr, 10}, {"inline buffer", &inlineOnly, nullptr, 3}, {"no storage", nullptr, &none, 0}};
    for (const Case &c : cases) {
        for (const long n : {-1L, LONG_MIN}) {
            const KXRESULT res = (c.array4 != nullptr ? c.array4->Alloc(n, KXTRUE) : c.array0->Alloc(n, KXTRUE));
            const long count = (c.array4 != nullptr ? c.array4->GetN() : c.array0->GetN());
            EXPECT_EQ(res, KXERR) << c.name << " " << n;
            EXPECT_EQ(count, c.count) << c.name << " " << n;
        }
    }
    // The ten items got 16 places, twice the inline 4 doubled once, and the refused calls left
    // that alone.
    EXPECT_EQ(heap.GetCapacity(), 16);
    EXPECT_EQ(heap[9], 7);
}

// Reserve makes one block of the size asked, keeps the items, and appends up to it move
// nothing; storage that is large enough already stays.
TEST_F(ArrayTest, ReserveSizesOnceAndAppendsInPlace)
{
    KxArray<int, 4> array;
    for (int i = 0; i < 3; ++i) {
        array.AppendItem(i);
    }
    EXPECT_EQ(array.Reserve(4), KXOK);  // the inline buffer holds it
    EXPECT_TRUE(IsInline(array));
    ASSERT_EQ(array.Reserve(1000), KXOK);
    EXPECT_EQ(array.GetCapacity(), 1000);
    EXPECT_EQ(Items(array), std::vector<int>({0, 1, 2}));
    const int *block = array.GetArray();
    for (int i = 3; i < 1000; ++i) {
        ASSERT_EQ(array.AppendItem(i), KXOK);
    }
    EXPECT_EQ(array.GetArray(), block);
    EXPECT_EQ(array.GetCapacity(), 1000);
    EXPECT_EQ(array[999], 999);
    EXPECT_EQ(array.Reserve(10), KXOK);  // smaller: nothing changes
    EXPECT_EQ(array.GetArray(), block);
    EXPECT_EQ(array.GetN(), 1000);
    EXPECT_EQ(array.Reserve(-1), KXERR);
    EXPECT_EQ(array.GetN(), 1000);
    array.AppendItem(1000);  // past the reserve: the usual doubling
    EXPECT_EQ(array.GetCapacity(), 2000);
    EXPECT_EQ(array[1000], 1000);
    EXPECT_EQ(array[0], 0);

    // Reserve takes the size literally, 3 and not the 4 that doubling would give, and must carry
    // the string over from the block it replaces.
    KxArray<std::string, 0> strings;
    strings.AppendItem("kept");
    ASSERT_EQ(strings.Reserve(3), KXOK);
    EXPECT_EQ(strings.GetCapacity(), 3);
    EXPECT_EQ(strings.GetN(), 1);
    EXPECT_EQ(strings[0], "kept");
}

TEST_F(ArrayTest, EmptyingKeepsSmallBlocks)
{
    // With one inline place, a block of 2 is kept for reuse when the array is emptied, a block of
    // 4 is given back, and the inline buffer stays as it is.
    struct Case {
        long count;
        long capacity;
        bool keepsBlock;
    } cases[] = {
        {2, 2, true}, {3, 4, false}, {1, 0, true},  // inline
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        KxArray<int, 1> array;
        ASSERT_EQ(array.Alloc(c.count, KXFALSE), KXOK);
        ASSERT_EQ(array.GetCapacity(), c.capacity);
        const int *before = array.GetArray();
        EXPECT_EQ(array.Set(0, nullptr), KXOK);
        EXPECT_EQ(array.GetN(), 0);
        EXPECT_EQ(array.GetArray(), c.keepsBlock ? before : nullptr);
        EXPECT_EQ(array.GetCapacity(), c.keepsBlock ? c.capacity : 0);
        EXPECT_EQ(array.CleanUp(), KXOK);
        EXPECT_EQ(array.GetN(), 0);
    }
}

TEST_F(ArrayTest, SetCopiesItems)
{
    const int source[] = {5, 6, 7, 8};
    KxArray<int, 2> array;
    EXPECT_EQ(array.Set(4, source), KXOK);
    EXPECT_EQ(Items(array), std::vector<int>({5, 6, 7, 8}));
    EXPECT_EQ(array.Set(3, array.GetArray() + 1), KXOK);  // its own items, moved down
    EXPECT_EQ(Items(array), std::vector<int>({6, 7, 8}));
    // A null source is accepted and just sets the count, so the item values are not checked.
    EXPECT_EQ(array.Set(2, nullptr), KXOK);
    EXPECT_EQ(array.GetN(), 2);
}

// Appending items of the array itself while it grows out of its full storage.
TEST_F(ArrayTest, AppendingOwnItemsWhileGrowing)
{
    KxArray<std::string, 1> strings;
    for (const char *s : {"zero", "one", "two", "three"}) {
        strings.AppendItem(s);
    }
    ASSERT_EQ(strings.GetCapacity(), 4);
    // The argument refers into the full block that this very call replaces, so its value has to be
    // taken before the old block goes.
    EXPECT_EQ(strings.AppendItem(strings[3]), KXOK);
    EXPECT_EQ(strings.GetCapacity(), 8);
    EXPECT_EQ(Items(strings), std::vector<std::string>({"zero", "one", "two", "three", "three"}));

    for (const char *s : {"5", "6", "7"}) {
        strings.AppendItem(s);
    }
    // Five items and three more fill the block of 8, so the next append has to grow as well.
    ASSERT_EQ(strings.GetN(), strings.GetCapacity());
    // Here the item is moved out of the old block. Only the new copy is checked, because a
    // moved-from string has no specified content.
    EXPECT_EQ(strings.Append(std::move(strings[1])), KXOK);
    EXPECT_EQ(strings.GetN(), 9);
    EXPECT_EQ(strings[8], "one");

    KxArray<int, 4> ints;
    for (int i = 0; i < 4; ++i) {
        ints.AppendItem(i * 10);
    }
    EXPECT_EQ(ints.Add(3, ints.GetArray() + 1), KXOK);  // from the inline buffer into a block
    EXPECT_EQ(Items(ints), std::vector<int>({0, 10, 20, 30, 10, 20, 30}));
    // The array is appended to itself whole: 7 + 7 = 14 items outgrow 8 places and get 16.
    EXPECT_EQ(ints.Add(7, ints.GetArray()), KXOK);
    EXPECT_EQ(ints.GetCapacity(), 16);
    EXPECT_EQ(Items(ints), std::vector<int>({0, 10, 20, 30, 10, 20, 30, 0, 10, 20, 30, 10, 20, 30}));
}

TEST_F(ArrayTest, InsertShiftsUp)
{
    // An index equal to the count is allowed and appends; one beyond it, or a negative one, is
    // refused and leaves the items alone.
    struct Case {
        long index;
        KXRESULT result;
        std::vector<int> expect;
    } cases[] = {
        {0, KXOK, {9, 1, 2, 3}}, {1, KXOK, {1, 9, 2, 3}}, {3, KXOK, {1, 2, 3, 9}}, {4, KXERR, {1, 2, 3}}, {-1, KXERR, {1, 2, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        KxArray<int, 1> array;
        const int items[] = {1, 2, 3};
        array.Set(3, items);
        EXPECT_EQ(array.Insert(c.index, 9), c.result);
        EXPECT_EQ(Items(array), c.expect);
    }
}

TEST_F(ArrayTest, InsertOfOwnItem)
{
    KxArray<std::string, 1> array;
    for (const char *s : {"a", "b", "c", "d"}) {
        array.AppendItem(s);
    }
    ASSERT_EQ(array.GetN(), array.GetCapacity());
    // The block is full, so this insertion grows the array while its argument still refers to an
    // item behind the insertion point.
    EXPECT_EQ(array.Insert(1, array[2]), KXOK);
    EXPECT_EQ(Items(array), std::vector<std::string>({"a", "c", "b", "c", "d"}));
    // Now five items sit in a block of 8, so the shift happens in place, and the argument lies
    // before the insertion point.
    EXPECT_EQ(array.Insert(4, array[0]), KXOK);
    EXPECT_EQ(Items(array), std::vector<std::string>({"a", "c", "b", "c", "a", "d"}));
}

TEST_F(ArrayTest, DeleteOutOfRangeChangesNothing)
{
    // Index 3 equals the count: Insert would take it, but there is no item to delete there.
    for (long index : {-1L, 3L, 4L}) {
        SCOPED_TRACE(index);
        KxArray<int, 1> array;
        const int items[] = {1, 2, 3};
        array.Set(3, items);
        EXPECT_EQ(array.Delete(index), KXERR);
        EXPECT_EQ(array.DeleteBySwapping(index), KXERR);
        EXPECT_EQ(Items(array), std::vector<int>({1, 2, 3}));
    }
}

TEST_F(ArrayTest, DeleteKeepsOrderAndSwappingDoesNot)
{
    KxArray<int, 1> array;
    const int items[] = {1, 2, 3, 4, 5};
    array.Set(5, items);
    EXPECT_EQ(array.Delete(1), KXOK);
    EXPECT_EQ(Items(array), std::vector<int>({1, 3, 4, 5}));
    // The last item fills the gap, so 1, 3, 4, 5 becomes 5, 3, 4 without shifting the rest.
    EXPECT_EQ(array.DeleteBySwapping(0), KXOK);
    EXPECT_EQ(Items(array), std::vector<int>({5, 3, 4}));
    // This index is the last item itself, which simply drops off with nothing to swap in.
    EXPECT_EQ(array.DeleteBySwapping(2), KXOK);
    EXPECT_EQ(Items(array), std::vector<int>({5, 3}));
}

TEST_F(ArrayTest, DeleteGivesBackCapacity)
{
    KxArray<int, 1> array;
    // 33 is the smallest count that needs 64 places, so two deletions are enough to cross the
    // half.
    ASSERT_EQ(array.Alloc(33, KXFALSE), KXOK);
    for (int i = 0; i < 33; ++i) {
        array[i] = i;
    }
    ASSERT_EQ(array.GetCapacity(), 64);
    EXPECT_EQ(array.Delete(0), KXOK);
    EXPECT_EQ(array.GetCapacity(), 64);  // 32 items: not below half
    EXPECT_EQ(array.Delete(0), KXOK);
    EXPECT_EQ(array.GetCapacity(), 32);
    ASSERT_EQ(array.GetN(), 31);
    // Both deletions took the first item and the second also changed blocks, so item i must now be
    // the original i + 2.
    for (int i = 0; i < 31; ++i) {
        EXPECT_EQ(array[i], i + 2);
    }
}

TEST_F(ArrayTest, ShrinkCapacities)
{
    // From half the capacity, halving goes on while the result is above twice the count: 64
    // holding 2 passes 32, 16 and 8 and stops at 4. A count of at least half the capacity changes
    // nothing, and a single item returns to the inline buffer.
    struct Case {
        long capacity;
        long count;
        long expect;  // 0: inline
    } cases[] = {
        {64, 10, 16},  // 32 halved once: 16 is not above 2 x 10
        {64, 31, 32}, {64, 32, 64}, {64, 2, 4}, {64, 1, 0}, {4, 1, 0}, {4, 2, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.capacity << " holding " << c.count);
        KxArray<int, 1> array;
        // The capacities in the table are powers of two, so doubling from the inline size 1
        // reaches them exactly.
        ASSERT_EQ(array.Alloc(c.capacity, KXFALSE), KXOK);
        for (int i = 0; i < c.capacity; ++i) {
            array[i] = 100 + i;
        }
        // Lowering the count leaves the block as it is, which gives Shrink something to do.
        array.Alloc(c.count, KXTRUE);
        EXPECT_EQ(array.Shrink(), KXOK);
        EXPECT_EQ(array.GetCapacity(), c.expect);
        if (c.expect == 0) {
            EXPECT_TRUE(IsInline(array));
        }
        ASSERT_EQ(array.GetN(), c.count);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(array[i], 100 + i);
        }
    }
}

TEST_F(ArrayTest, ShrinkToNothingWithoutInlineBuffer)
{
    KxArray<std::string, 0> array;
    array.AppendItem("x");
    array.AppendItem("y");
    // One item in two places is not below half, so the block stays; only the deletion of the last
    // item releases it, and with no inline buffer the pointer becomes null.
    EXPECT_EQ(array.Delete(0), KXOK);
    EXPECT_EQ(array.GetCapacity(), 2);
    EXPECT_EQ(array.Delete(0), KXOK);
    EXPECT_EQ(array.GetArray(), nullptr);
    EXPECT_EQ(array.GetCapacity(), 0);
}

// Inline items are part of the source object and cannot be handed over as a block. They go one by
// one into the storage the target already has, whose address and capacity stay.
TEST_F(ArrayTest, MoveFromInlineCopiesIntoOwnStorage)
{
    KxArray<std::string, 16> source;
    for (const char *s : {"a", "b", "c"}) {
        source.AppendItem(s);
    }
    KxArray<std::string, 16> target;
    ASSERT_EQ(target.Alloc(64, KXFALSE), KXOK);
    const std::string *block = target.GetArray();
    target.MoveFrom(source);
    EXPECT_EQ(target.GetArray(), block);
    EXPECT_EQ(target.GetCapacity(), 64);
    EXPECT_EQ(Items(target), std::vector<std::string>({"a", "b", "c"}));
    EXPECT_EQ(source.GetN(), 0);
}

TEST_F(ArrayTest, MoveFromHeapHandsTheBlockOver)
{
    KxArray<std::string, 2> source;
    for (const char *s : {"a", "b", "c", "d", "e"}) {
        source.AppendItem(s);
    }
    const std::string *block = source.GetArray();
    KxArray<std::string, 2> target;
    // Gives the target a block of its own, of another size than the source's 8 places, so that the
    // checks below show it was replaced and not filled.
    target.Alloc(9, KXFALSE);
    target.MoveFrom(source);
    EXPECT_EQ(target.GetArray(), block);
    EXPECT_EQ(target.GetCapacity(), 8);
    EXPECT_EQ(target.GetN(), 5);
    // The source must let go of the block completely, or both arrays would release it.
    EXPECT_EQ(source.GetArray(), nullptr);
    EXPECT_EQ(source.GetN(), 0);
    EXPECT_EQ(source.GetCapacity(), 0);

    // The move constructor and move assignment must pass on the same block too, so its address is
    // followed through both.
    KxArray<std::string, 2> moved(std::move(target));
    EXPECT_EQ(moved.GetArray(), block);
    KxArray<std::string, 2> assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.GetArray(), block);
    EXPECT_EQ(Items(assigned), std::vector<std::string>({"a", "b", "c", "d", "e"}));
    // Moving an array into itself must not empty it.
    assigned.MoveFrom(assigned);
    EXPECT_EQ(assigned.GetN(), 5);
}

TEST_F(ArrayTest, CopyAndAssignment)
{
    KxArray<std::string, 1> source;
    for (const char *s : {"p", "q", "r"}) {
        source.AppendItem(s);
    }
    KxArray<std::string, 1> copy(source);
    EXPECT_EQ(Items(copy), Items(source));

    KxArray<std::string, 4> other;
    other.AppendItem("old");
    other = source;
    EXPECT_EQ(Items(other), std::vector<std::string>({"p", "q", "r"}));
    // Assignment works between arrays of different inline sizes, and the target's own size
    // decides: three items fit its four inline places although the source needed a block.
    EXPECT_TRUE(IsInline(other));

    const auto &itself = other;  // self-assignment (a second name, so that the compiler does not warn)
    other = itself;
    EXPECT_EQ(Items(other), std::vector<std::string>({"p", "q", "r"}));
}

TEST_F(ArrayTest, NewAppendsOneItem)
{
    KxArray<int, 1> array;
    // New returns a reference to the item just added. It is written at once, since the next call
    // may move the items to another block, as the second one does here.
    array.New() = 4;
    array.New() = 5;
    EXPECT_EQ(Items(array), std::vector<int>({4, 5}));
    EXPECT_EQ(array.GetEnd(), 5);
    // GetTopItem gives the first item, GetEnd and GetEndItem the last.
    EXPECT_EQ(array.GetTopItem(), 4);
    const KxArray<int, 1> &view = array;
    EXPECT_EQ(view.GetEndItem(), 5);
    array.v(1) = 6;
    EXPECT_EQ(array[1], 6);
}

TEST_F(ArrayTest, MisusedAccessorsReportAndStayInside)
{
    KxArray<int, 0> empty;
    const KxArray<int, 0> &constEmpty = empty;
    KxArray<int, 2> two;
    two.Set(2, nullptr);
    // Lambdas without captures convert to plain function pointers, so each misuse fits in a table
    // row and gets its arrays as arguments.
    struct Case {
        const char *expect;
        int &(*access)(KxArray<int, 0> &, KxArray<int, 2> &);
    } cases[] = {
        {"KxArray::GetEnd()\n  The array is empty.\n", [](KxArray<int, 0> &e, KxArray<int, 2> &) -> int & { return e.GetEnd(); }},
        {"KxArray::GetTopItem()\n  The array is empty.\n", [](KxArray<int, 0> &e, KxArray<int, 2> &) -> int & { return e.GetTopItem(); }},
        {"KxArray::v()\n  Array Subscript Exceeded\n", [](KxArray<int, 0> &, KxArray<int, 2> &t) -> int & { return t.v(2); }},
        {"KxArray::v()\n  Array Subscript Exceeded\n", [](KxArray<int, 0> &, KxArray<int, 2> &t) -> int & { return t.v(-1); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expect);
        KxRecordingOutput recorded;
        // The accessor has to return a reference even without a valid item; writing through it
        // must be possible and, as checked at the end, must not change either count.
        c.access(empty, two) = 1;
        EXPECT_EQ(recorded.Take(), c.expect);
    }
    // GetEndItem is read through the const array, which the table's function type does not pass.
    KxRecordingOutput recorded;
    (void)constEmpty.GetEndItem();
    EXPECT_EQ(recorded.Take(), "KxArray::GetEndItem()\n  The array is empty.\n");
    EXPECT_EQ(empty.GetN(), 0);
    EXPECT_EQ(two.GetN(), 2);
}

const char *const allocReport = "KxArray::Alloc()\n  Out of memory!!!\n";

// A failed allocation leaves count, capacity and items as they were and is reported.
TEST_F(ArrayTest, FailedGrowthKeepsOldStorage)
{
    // Each case starts with a full block of 4, so even one more item needs an allocation. The huge
    // counts run with allocations allowed, so there the count itself must cause the failure;
    // LONG_MAX - 1 added to 4 items would not even fit in a long.
    struct Case {
        const char *name;
        long failAfter;  // -1: only the huge count fails
        KXRESULT (*grow)(KxArray<std::string, 2> &);
        const char *printed;
    } cases[] = {
        {"Alloc", 0, [](KxArray<std::string, 2> &a) { return a.Alloc(100, KXTRUE); }, allocReport},
        {"AppendItem", 0, [](KxArray<std::string, 2> &a) { return a.AppendItem("new"); }, allocReport},
        {"Append", 0, [](KxArray<std::string, 2> &a) { return a.Append(std::string("new")); }, allocReport},
        {"Add", 0,
         [](KxArray<std::string, 2> &a) {
             const std::string more[] = {"x", "y"};
             return a.Add(2, more);
         },
         allocReport},
        {"Insert", 0, [](KxArray<std::string, 2> &a) { return a.Insert(0, "new"); }, allocReport},
        {"Set", 0,
         [](KxArray<std::string, 2> &a) {
             std::string more[5];
             return a.Set(5, more);
         },
         "KxArray::Alloc()\n  Out of memory!!!\nKxArray::Set()\n  Low Memory Warning!!\n"},
        {"Reserve", 0, [](KxArray<std::string, 2> &a) { return a.Reserve(100); }, allocReport},
        {"huge Reserve", -1, [](KxArray<std::string, 2> &a) { return a.Reserve(LONG_MAX); }, allocReport},
        {"huge Alloc", -1, [](KxArray<std::string, 2> &a) { return a.Alloc(LONG_MAX, KXFALSE); }, allocReport},
        {"huge Add", -1, [](KxArray<std::string, 2> &a) { return a.Add(LONG_MAX - 1, a.GetArray()); }, allocReport},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KxArray<std::string, 2> array;
        for (const char *s : {"a", "b", "c", "d"}) {
            array.AppendItem(s);
        }
        const std::string *block = array.GetArray();
        handler.reports.clear();
        // Switched on only after the array is filled, as filling it allocates too.
        kxAllocationsBeforeFailure = c.failAfter;
        KxRecordingOutput recorded;
        EXPECT_EQ(c.grow(array), KXERR);
        // Set prints a warning of its own after the one from Alloc, while the handler below gets a
        // single report in every case.
        EXPECT_EQ(recorded.Take(), c.printed);
        // Back to normal before the next case builds its array.
        kxAllocationsBeforeFailure = -1;
        EXPECT_EQ(handler.reports, "1:KxArray::Alloc();");
        EXPECT_EQ(array.GetArray(), block);
        EXPECT_EQ(array.GetCapacity(), 4);
        EXPECT_EQ(Items(array), std::vector<std::string>({"a", "b", "c", "d"}));
    }
}

TEST_F(ArrayTest, FailedShrinkKeepsTheBlock)
{
    KxArray<int, 1> array;
    ASSERT_EQ(array.Alloc(64, KXFALSE), KXOK);
    for (int i = 0; i < 64; ++i) {
        array[i] = i;
    }
    // 11 items are well below half of 64, so Shrink wants a smaller block and runs into the
    // failing allocation.
    array.Alloc(11, KXTRUE);
    const int *block = array.GetArray();
    kxAllocationsBeforeFailure = 0;
    KxRecordingOutput recorded;
    EXPECT_EQ(array.Shrink(), KXERR);
    // Deleting the last item leaves 10 and tries to shrink again, which accounts for the second
    // report.
    EXPECT_EQ(array.Delete(10), KXOK);  // a failed shrink does not fail the delete
    // Unlike failed growth, a failed shrink prints nothing and only goes to the handler.
    EXPECT_EQ(recorded.Take(), "");
    kxAllocationsBeforeFailure = -1;
    EXPECT_EQ(handler.reports, "1:KxArray::Shrink();1:KxArray::Shrink();");
    EXPECT_EQ(array.GetArray(), block);
    EXPECT_EQ(array.GetCapacity(), 64);
    ASSERT_EQ(array.GetN(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(array[i], i);
    }
}

// Random operations against std::vector as the model.
TEST_F(ArrayTest, RandomOperationsMatchVector)
{
    // A fixed seed repeats the same sequence on each run with the same C library, and the step
    // number in the message below locates a mismatch.
    srand(7);
    KxArray<std::string, 3> array;
    std::vector<std::string> model;
    for (int step = 0; step < 4000; ++step) {
        std::string item = std::to_string(step);
        long n = (long)model.size();
        // Two of the seven outcomes append, which helps the array to grow past the limit that case
        // 6 waits for.
        switch (rand() % 7) {
        case 0:
        case 1:
            ASSERT_EQ(array.AppendItem(item), KXOK);
            model.push_back(item);
            break;
        case 2: {
            // The range includes n itself, so insertion at the end and into an empty array occur
            // as well.
            long at = rand() % (n + 1);
            ASSERT_EQ(array.Insert(at, item), KXOK);
            model.insert(model.begin() + at, item);
            break;
        }
        case 3:
            if (n > 0) {
                long at = rand() % n;
                ASSERT_EQ(array.Delete(at), KXOK);
                model.erase(model.begin() + at);
            }
            break;
        case 4:
            if (n > 0) {
                long at = rand() % n;
                ASSERT_EQ(array.DeleteBySwapping(at), KXOK);
                // Does by hand what DeleteBySwapping does: the last item overwrites the deleted
                // one and is then removed.
                model[at] = model.back();
                model.pop_back();
            }
            break;
        case 5:
            if (n > 0) {
                long from = rand() % n;
                // The count is at least 1 and stays within the items after from: with n = 10 and
                // from = 7 it is 1 to 3.
                long count = 1 + rand() % (n - from);
                ASSERT_EQ(array.Add(count, array.GetArray() + from), KXOK);
                // std::vector does not allow inserting a range of its own items, so the model
                // needs a copy where the array takes a pointer to itself.
                std::vector<std::string> copy(model.begin() + from, model.begin() + from + count);
                model.insert(model.end(), copy.begin(), copy.end());
            }
            break;
        case 6:
            // Cuts only arrays of more than 40 items, so that they have time to grow between cuts;
            // keep may be 0, which empties the array.
            if (n > 40) {
                long keep = rand() % n;
                ASSERT_EQ(array.Alloc(keep, KXTRUE), KXOK);
                model.resize(keep);
                array.Shrink();
            }
            break;
        }
        ASSERT_EQ(Items(array), model) << "step " << step;
        // Capacity 0 stands for inline or no storage; otherwise the block must hold every item.
        ASSERT_TRUE(array.GetCapacity() == 0 || array.GetCapacity() >= array.GetN());
    }
}

TEST(ArrayMaskTest, SubViews)
{
    // A view from start keeps count - start items, so 3 from 2 leaves 1. A start at or past the
    // end, or a negative one, gives an empty view with a null pointer.
    const int items[] = {1, 2, 3, 4, 5};
    struct Case {
        long count;
        long start;
        long expectCount;
    } cases[] = {
        {2, 2, 0}, {3, 2, 1}, {5, 0, 5}, {5, 4, 1}, {5, 9, 0}, {5, -1, 0}, {0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " from " << c.start);
        KxConstArrayMask<int> view(c.count, items);
        KxConstArrayMask<int> sub(view, c.start);
        EXPECT_EQ(sub.GetN(), c.expectCount);
        if (c.expectCount == 0) {
            EXPECT_EQ(sub.GetArray(), nullptr);
        } else {
            EXPECT_EQ(sub.GetArray(), items + c.start);
            EXPECT_EQ(sub[0], items[c.start]);
        }
        int writable[5] = {1, 2, 3, 4, 5};
        KxArrayMask<int> writableSub(KxArrayMask<int>(c.count, writable), c.start);
        EXPECT_EQ(writableSub.GetN(), c.expectCount);
    }
}

// Takes a view by value, so an array, a writable view or a part of one can be passed without
// copying items.
long Sum(KxConstArrayMask<int> view)
{
    long sum = 0;
    for (int item : view) {
        sum += item;
    }
    return sum;
}

// The view is a copy but its items are not: writing through it changes the array it was made from.
void Double(KxArrayMask<int> view)
{
    for (long i = 0; i < view.GetN(); ++i) {
        view[i] *= 2;
    }
}

TEST(ArrayMaskTest, ViewsOfArrays)
{
    KxArray<int, 4> array;
    const int items[] = {1, 2, 3, 4, 5, 6};
    array.Set(6, items);
    EXPECT_EQ(Sum(array), 21);
    Double(array);
    EXPECT_EQ(Sum(array), 42);
    KxArrayMask<int> writable(array);
    EXPECT_EQ(Sum(writable), 42);
    // From index 4 the doubled items are 10 and 12, hence 22.
    EXPECT_EQ(Sum(KxConstArrayMask<int>(KxConstArrayMask<int>(array), 4)), 22);
    EXPECT_EQ(Sum(KxConstArrayMask<int>()), 0);
}

// The third pair exceeds the two inline places, so the pairs have to reach a block intact.
TEST(ArrayMaskTest, PairsAsItems)
{
    KxArray<KxPair<int, double>, 2> pairs;
    pairs.AppendItem({1, 0.5});
    pairs.AppendItem({2, 1.5});
    pairs.AppendItem({3, 2.5});
    EXPECT_EQ(pairs[2].a, 3);
    EXPECT_EQ(pairs[1].b, 1.5);
}

}  // namespace
