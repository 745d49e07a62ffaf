/*
 * Checks the hash table with its sorted buckets, the multi-key table under failing allocation, and
 * the array of separately growing rows. A key goes to the bucket given by its remainder on
 * division by the table size. Growth is due above four elements a bucket and shrinking when the
 * count falls below a quarter of the size; the tests walk up to those bounds and one step past.
 * Several tests set kxAllocationsBeforeFailure to 0 to show that a step needs no memory, or how it
 * fails, and to -1 to lift the limit.
 */
#include "base/kx2darray.h"
#include "base/kxhashtable.h"
#include "base/kxfixedlengthtomultihashtable.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"

namespace {

TEST(KxHashTable, BucketsAreSortedByKey)
{
    KxHashTable<int> table(16);
    // 37, 5 and 21 all leave 5 on division by 16, so they share bucket 5; they are added out of
    // order to show the sorting.
    table.Add(37, 370);
    table.Add(5, 50);
    table.Add(21, 210);
    ASSERT_EQ(3, table.GetBucketN(5));
    const KxHashTable<int>::HashElement *bucket = table.GetBucket(5);
    EXPECT_EQ(5u, bucket[0].key);
    EXPECT_EQ(21u, bucket[1].key);
    EXPECT_EQ(37u, bucket[2].key);
    int value = 0;
    EXPECT_EQ(KXOK, table.FindElement(value, 21));
    EXPECT_EQ(210, value);
    long long b = -1, i = -1;
    EXPECT_NE(nullptr, table.FindTableIndex(b, i, 37));
    EXPECT_EQ(5, b);
    EXPECT_EQ(2, i);
    value = -7;
    // 53 belongs to bucket 5 as well but was not added, so the search runs among present keys;
    // value must stay as it was.
    EXPECT_EQ(KXERR, table.FindElement(value, 53));
    EXPECT_EQ(-7, value);

    KxRecordingOutput recorded;
    EXPECT_EQ(KXERR, table.Delete(53, 0));
    EXPECT_EQ("KxHashTable::DeleteElement()\n  Element not found\n", recorded.Take());
    EXPECT_EQ(KXOK, table.Delete(21));
    EXPECT_EQ(nullptr, table.FindElement(21u));
    EXPECT_EQ(2, table.GetN());
    // Unlike Delete(), this takes an absent key as success. 21 is already gone, so just the
    // removal of 5 lowers the count.
    EXPECT_EQ(KXOK, table.DeleteIfExist(21));
    EXPECT_EQ(KXOK, table.DeleteIfExist(5));
    EXPECT_EQ(1, table.GetN());
}

TEST(KxHashTable, GrowsAndShrinksAtTheLoadBounds)
{
    KxHashTable<int> table(16);
    for (unsigned int k = 0; k < 64; ++k) {
        table.Add(k * 13, (int)k);
    }
    // 64 elements in 16 buckets is exactly four each and does not grow yet; the 65th does, and the
    // new size is the element count.
    EXPECT_EQ(16, table.GetNumTable());
    table.Add(9999, 0);
    EXPECT_EQ(65, table.GetNumTable());
    for (unsigned int k = 0; k < 64; ++k) {
        int v = -1;
        ASSERT_EQ(KXOK, table.FindElement(v, k * 13));
        ASSERT_EQ((int)k, v);
    }
    for (unsigned int k = 0; k < 49; ++k) {
        table.Delete(k * 13);
    }
    // 16 is not below 65 / 4 = 16, so the size holds; the next deletion leaves 15 and the table
    // takes that size.
    EXPECT_EQ(16, table.GetN());
    EXPECT_EQ(65, table.GetNumTable());
    table.Delete(49 * 13);
    EXPECT_EQ(15, table.GetNumTable());
    KxRecordingOutput recorded;
    EXPECT_EQ(KXTRUE, table.SelfDiagnostic());
}

TEST(KxHashTable, Limits)
{
    KxHashTable<int> onlyMinimum(16);
    // Here an upper limit of 0 keeps the table from growing, however many elements come.
    onlyMinimum.EnableAutoResizing(8, 0);
    for (unsigned int k = 0; k < 5000; ++k) {
        onlyMinimum.Add(k, 0);
    }
    EXPECT_EQ(16, onlyMinimum.GetNumTable());

    KxHashTable<int> limited(64);
    limited.EnableAutoResizing(32, 100);
    // The 257th element goes past 4 * 64 = 256; the table would take 257 buckets but stops at the
    // limit of 100.
    for (unsigned int k = 0; k < 257; ++k) {
        limited.Add(k, 0);
    }
    EXPECT_EQ(100, limited.GetNumTable());
    for (unsigned int k = 257; k < 5000; ++k) {
        limited.Add(k, 0);
    }
    EXPECT_EQ(100, limited.GetNumTable());
    for (unsigned int k = 0; k < 5000; ++k) {
        limited.Delete(k);
    }
    EXPECT_EQ(32, limited.GetNumTable());

    KxHashTable<int> off(4);
    off.DisableAutoResizing();
    for (unsigned int k = 0; k < 100; ++k) {
        off.Add(k, 0);
    }
    EXPECT_EQ(4, off.GetNumTable());
}

TEST(KxHashTable, AddKeepsDuplicatesUpdateReplaces)
{
    KxHashTable<int> table(16);
    table.Add(7, 1);
    table.Add(7, 2);
    EXPECT_EQ(2, table.GetN());
    table.Update(7, 3);
    // Update() on a key that is present, even twice, adds no third element. For 8, which is not
    // yet present, it works as an add.
    EXPECT_EQ(2, table.GetN());
    table.Update(8, 4);
    EXPECT_EQ(3, table.GetN());
    EXPECT_EQ(4, *table.FindElement(8u));
    KxRecordingOutput recorded;
    EXPECT_EQ(KXFALSE, table.SelfDiagnostic());  // equal neighbours count as unsorted
    EXPECT_NE(std::string::npos, recorded.Take().find("##Elements are not sorted in key order\n 7 7\n"));
}

// A random run of adds, updates and deletes against std::map, with every resize checked.
TEST(KxHashTable, RandomRunAgainstAMap)
{
    std::mt19937 random(4);
    KxHashTable<long> table(16);
    std::map<unsigned int, long> reference;
    for (int step = 0; step < 30000; ++step) {
        // The first half draws from 5000 keys, so the table fills; the second from 300, so updates
        // and deletions keep meeting the same few keys. The product stays below 2^32.
        const unsigned int key = (step < 15000 ? (unsigned int)random() % 5000 : (unsigned int)random() % 300) * 65537u;
        bool deleted = false;
        if (random() % 3 != 0) {
            table.Update(key, step);
            reference[key] = step;
        } else {
            table.DeleteIfExist(key);
            deleted = (reference.erase(key) == 1);
        }
        ASSERT_EQ((long long)reference.size(), table.GetN());
        const long long n = table.GetN(), s = table.GetNumTable();
        ASSERT_FALSE(s * 4 < n) << "step " << step;
        // The lower bound is asked for after a real deletion only: adding does not shrink, so a
        // young table may rightly hold fewer than a quarter of its size.
        if (deleted) {
            ASSERT_FALSE(n < s / 4) << "step " << step;
        }
    }
    for (const auto &kv : reference) {
        long v = 0;
        ASSERT_EQ(KXOK, table.FindElement(v, kv.first));
        ASSERT_EQ(kv.second, v);
    }
    KxRecordingOutput recorded;
    EXPECT_EQ(KXTRUE, table.SelfDiagnostic());
}

// Whatever runs out, the insertion or the growth after it, the result says whether the
// element is in: an element kept under an error result would be freed by its owner and
// stay in the table.
TEST(KxHashTable, AddUnderFailingAllocatorTellsWhetherTheElementIsIn)
{
    // Each round lets one more allocation through than the last, so the failure moves along from
    // the first insertion into later ones and into the growth between them.
    for (long allowed = 0; allowed < 40; ++allowed) {
        SCOPED_TRACE(allowed);
        KxHashTable<int> table(1);
        table.EnableAutoResizing();
        KxFixedLengthToMultiHashTable<int, 1> multi(1);
        multi.EnableAutoResizing();
        kxAllocationsBeforeFailure = allowed;
        for (unsigned int key = 0; key < 24; ++key) {
            const KXRESULT added = table.Add(key, (int)key);
            const KXRESULT addedMulti = multi.AddElement(1, &key, (int)key);
            const bool in = table.FindElement(key) != nullptr, inMulti = multi.FindElement(1, &key) != nullptr;
            // Equality catches both errors: KXOK for an element that is missing, and KXERR for one
            // that is in.
            EXPECT_EQ(added == KXOK, in) << key;
            EXPECT_EQ(addedMulti == KXOK, inMulti) << key;
        }
        kxAllocationsBeforeFailure = -1;
    }
}

// A table made, or emptied, while no memory could be had has no buckets: it answers as an
// empty table and takes its buckets with the first element once memory is there again.
TEST(KxHashTable, TableMadeWithoutMemory)
{
    for (long long size : {1LL, 16LL}) {
        SCOPED_TRACE(size);
        KxRecordingOutput recorded;
        kxAllocationsBeforeFailure = 0;
        KxHashTable<int> made(size), emptied(size);
        emptied.CleanUp();
        kxAllocationsBeforeFailure = -1;
        for (KxHashTable<int> *table : {&made, &emptied}) {
            EXPECT_EQ(nullptr, table->FindElement(5u));
            EXPECT_EQ(0, table->GetBucketN(0));
            EXPECT_EQ(KXOK, table->DeleteIfExist(5u));
            // The refused Add() must leave the table fit for use: the Update() after it, with
            // memory available, puts the element in.
            kxAllocationsBeforeFailure = 0;
            EXPECT_EQ(KXERR, table->Add(5u, 50));
            kxAllocationsBeforeFailure = -1;
            EXPECT_EQ(nullptr, table->FindElement(5u));
            EXPECT_EQ(KXOK, table->Update(5u, 50));
            ASSERT_NE(nullptr, table->FindElement(5u));
            EXPECT_EQ(50, *table->FindElement(5u));
            EXPECT_EQ(KXTRUE, table->SelfDiagnostic());
        }
    }
}

// An empty table, made, copied, copied onto, emptied or prepared, holds no memory and keeps
// its size; its buckets come with its first element, and a copy of a filled table holds
// every element.
TEST(KxHashTable, EmptyTableTakesNoMemoryUntilItsFirstElement)
{
    KxRecordingOutput recorded;
    kxAllocationsBeforeFailure = 0;
    KxHashTable<int> made(16);
    KxHashTable<int> copied(made);
    KxHashTable<int> copiedOnto(4);
    copiedOnto = made;
    KxHashTable<int> prepared(32);
    prepared.PrepareTable();
    kxAllocationsBeforeFailure = -1;
    // A refused allocation would have been reported in this text, so empty text means none was
    // tried.
    EXPECT_EQ(std::string(), recorded.Text());
    for (KxHashTable<int> *table : {&made, &copied, &copiedOnto}) {
        EXPECT_EQ(16, table->GetNumTable());
    }
    EXPECT_EQ(32, prepared.GetNumTable());
    for (KxHashTable<int> *table : {&made, &copied, &copiedOnto, &prepared}) {
        EXPECT_EQ(0, table->GetN());
        EXPECT_EQ(nullptr, table->FindElement(3u));
        for (unsigned int k = 0; k < 40; ++k) {
            ASSERT_EQ(KXOK, table->Add(k * 7, (int)k));
        }
        KxHashTable<int> copy(*table);
        KxHashTable<int> onto(16);
        // 500 is not among the multiples of 7 used here, so finding it after the assignment would
        // mean an old element was kept.
        ASSERT_EQ(KXOK, onto.Add(500u, 1));
        onto = *table;
        for (const KxHashTable<int> *filled : {table, &copy, &onto}) {
            EXPECT_EQ(40, filled->GetN());
            EXPECT_EQ(nullptr, filled->FindElement(500u));
            for (unsigned int k = 0; k < 40; ++k) {
                ASSERT_NE(nullptr, filled->FindElement(k * 7));
                EXPECT_EQ((int)k, *filled->FindElement(k * 7));
            }
            EXPECT_EQ(KXTRUE, filled->SelfDiagnostic());
        }
    }
}

// A table emptied to be filled again keeps its size and its buckets' memory, but none of
// its elements: none of the old keys is found, and the old keys, or as many others in the
// same buckets, go in again without a heap call.
TEST(KxHashTable, EmptyKeepsTheBucketsButNoElement)
{
    const struct {
        const char *what;
        // 16000 is a multiple of 16, so 16000 + 7k falls in the same bucket as 7k, and the kept
        // room suffices bucket by bucket.
        unsigned int firstKey, step;  // the refill's keys: firstKey + step * k
    } cases[] = {
        {"the same keys", 0, 7},
        {"other keys in the same buckets", 16 * 1000, 7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        KxHashTable<int> table(16);
        for (unsigned int k = 0; k < 40; ++k) {
            ASSERT_EQ(KXOK, table.Add(k * 7, (int)k));
        }
        table.Empty();
        EXPECT_EQ(0, table.GetN());
        EXPECT_EQ(16, table.GetNumTable());
        for (unsigned int k = 0; k < 40; ++k) {
            EXPECT_EQ(nullptr, table.FindElement(k * 7)) << k * 7;
        }
        // With no allocation allowed, the refill can succeed only from memory kept by Empty().
        kxAllocationsBeforeFailure = 0;
        for (unsigned int k = 0; k < 40; ++k) {
            ASSERT_EQ(KXOK, table.Update(c.firstKey + c.step * k, -(int)k)) << k;
        }
        kxAllocationsBeforeFailure = -1;
        EXPECT_EQ(40, table.GetN());
        for (unsigned int k = 0; k < 40; ++k) {
            ASSERT_NE(nullptr, table.FindElement(c.firstKey + c.step * k));
            EXPECT_EQ(-(int)k, *table.FindElement(c.firstKey + c.step * k));
        }
        EXPECT_EQ(KXTRUE, table.SelfDiagnostic());
    }
}

TEST(KxHashTable, ResizeCleanUpCopyAndMove)
{
    KxHashTable<std::string> table(16);
    for (unsigned int k = 0; k < 50; ++k) {
        table.Add(k * 31, std::to_string(k));
    }
    // A size of 0 is raised to 1, and all 50 elements end in that one bucket.
    EXPECT_EQ(KXOK, table.Resize(0));
    EXPECT_EQ(1, table.GetNumTable());
    EXPECT_EQ(50, table.GetBucketN(0));
    // An explicit size is taken as given, though 50 elements in 7 buckets is above four each.
    table.Resize(7);
    KxHashTable<std::string> copy(table);
    EXPECT_EQ("12", *copy.FindElement(12u * 31));
    KxHashTable<std::string> moved;
    moved.MoveFrom(copy);
    EXPECT_EQ(0, copy.GetN());
    EXPECT_EQ(1, copy.GetNumTable());
    EXPECT_EQ(50, moved.GetN());
    EXPECT_EQ("49", *moved.FindElement(49u * 31));
    // PrepareTable() drops the elements but keeps the size; CleanUp() goes back to a single
    // bucket.
    table.PrepareTable();
    EXPECT_EQ(0, table.GetN());
    EXPECT_EQ(7, table.GetNumTable());
    table.CleanUp();
    EXPECT_EQ(1, table.GetNumTable());
    EXPECT_EQ(nullptr, table.FindElement(0u));
}

TEST(Kx2DArray, RowCapacitiesArePowersOfTwo)
{
    struct Case {
        int n, required;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 4}, {5, 8}, {1000, 1024}};
    for (const Case &c : cases) {
        EXPECT_EQ(c.required, Kx2DArray<int>::NRequired(c.n)) << c.n;
    }
}

TEST(Kx2DArray, AppendReallocatesOnlyAtPowersOfTwo)
{
    struct Wide {  // 32 bytes: rows of it hold exactly NRequired items
        long v[4];
    };
    Kx2DArray<Wide> rows;
    rows.ResizeN1(3);
    for (long i = 0; i < 4; ++i) {
        rows.Append(1, Wide{{i, 0, 0, 0}});
    }
    rows.SetDiagnostics(KXTRUE);
    std::vector<std::string> printed;
    for (long i = 4; i < 8; ++i) {
        // A fresh recorder for each item ties every text to one append: the fifth moves the row
        // from 4 to 8 places, the next three fit.
        KxRecordingOutput recorded;
        rows.Append(1, Wide{{i, 0, 0, 0}});
        printed.push_back(recorded.Take());
    }
    EXPECT_NE(std::string::npos, printed[0].find("i1 1  n2 4  newN2 5  CurrentAvailable 4  Required 8\n")) << printed[0];
    EXPECT_EQ("", printed[1]);
    EXPECT_EQ("", printed[2]);
    EXPECT_EQ("", printed[3]);
    EXPECT_EQ(8, rows.GetN2(1));
    EXPECT_EQ(8, rows.GetTotal());
    for (long i = 0; i < 8; ++i) {
        EXPECT_EQ(i, rows.GetRow(1)[i].v[0]);
    }

    // Rows of small items start with room for 32 bytes: eight ints before the first move.
    Kx2DArray<int> small;
    small.ResizeN1(1);
    small.SetDiagnostics(KXTRUE);
    KxRecordingOutput recorded;
    for (int i = 0; i < 9; ++i) {
        small.Append(0, i);
    }
    const std::string out = recorded.Take();
    EXPECT_NE(std::string::npos, out.find("n2 0  newN2 1  CurrentAvailable 0  Required 8\n")) << out;
    EXPECT_NE(std::string::npos, out.find("n2 8  newN2 9  CurrentAvailable 8  Required 16\n")) << out;
    int reallocations = 0;
    // Each move prints the word once, so counting it counts the moves; at + 1 steps past the one
    // just found.
    for (size_t at = out.find("Required"); std::string::npos != at; at = out.find("Required", at + 1)) {
        ++reallocations;
    }
    EXPECT_EQ(2, reallocations) << out;
}

// A copy onto an array that holds rows, fewer, as many or more than the source's, leaves
// exactly the source's rows, lengths and items, and the source as it was.
TEST(Kx2DArray, CopyOntoAnArrayWithRowsLeavesTheSourceRows)
{
    Kx2DArray<std::string> source;
    // Rows 1, 2 and 4 stay empty, so the copy also has to carry over empty rows, between filled
    // ones and at the end.
    source.ResizeN1(5);
    source.Append(0, "a");
    source.Append(3, "b");
    source.Append(3, "c");
    for (int targetRows : {2, 5, 9}) {
        SCOPED_TRACE(targetRows);
        Kx2DArray<std::string> target;
        target.ResizeN1(targetRows);
        for (int r = 0; r < targetRows; ++r) {
            target.Append(r, "old" + std::to_string(r));
        }
        ASSERT_EQ(KXOK, target.CopyFrom(source));
        ASSERT_EQ(5, target.GetN1());
        EXPECT_EQ(3, target.GetTotal());
        const int lengths[5] = {1, 0, 0, 2, 0};
        for (int r = 0; r < 5; ++r) {
            EXPECT_EQ(lengths[r], target.GetN2(r)) << r;
        }
        // The target's row 1 held an old item; after the copy it is empty and must read as null.
        EXPECT_EQ(nullptr, target.GetRow(1));
        EXPECT_EQ("a", target.GetRow(0)[0]);
        EXPECT_EQ("b", target.GetRow(3)[0]);
        EXPECT_EQ("c", target.GetRow(3)[1]);
        target.Append(1, "new");  // the kept rows take items again
        EXPECT_EQ("new", target.GetRow(1)[0]);
        // Shows that the rows are not shared: the item just added to the target's row 1 is absent
        // here.
        EXPECT_EQ(0, source.GetN2(1));
        EXPECT_EQ(3, source.GetTotal());
    }
}

TEST(Kx2DArray, InsertDeleteAndOutOfRange)
{
    Kx2DArray<std::string> rows;
    rows.ResizeN1(2);
    // Positions outside the row are clamped: 5 in an empty row means the end, -3 the front, and 1
    // then falls between, giving a, b, c.
    rows.Insert(0, 5, "c");
    rows.Insert(0, -3, "a");
    rows.Insert(0, 1, "b");
    rows.Append(0, rows.GetRow(0)[0]);
    ASSERT_EQ(4, rows.GetN2(0));
    EXPECT_EQ("a", rows.GetRow(0)[0]);
    EXPECT_EQ("b", rows.GetRow(0)[1]);
    EXPECT_EQ("c", rows.GetRow(0)[2]);
    EXPECT_EQ("a", rows.GetRow(0)[3]);
    EXPECT_EQ(KXOK, rows.Delete(0, 1));
    EXPECT_EQ("c", rows.GetRow(0)[1]);
    EXPECT_EQ(KXERR, rows.Append(2, "x"));
    EXPECT_EQ(0, rows.GetN2(-1));
    KxRecordingOutput recorded;
    EXPECT_EQ(KXERR, rows.DecrementN2(1));
    EXPECT_EQ("DecrementN2 535\n  Size is already zero.\n", recorded.Take());
    // Drops row 1, which was empty, so the total stays at the three items of row 0: a, c, a.
    rows.ResizeN1(1);
    EXPECT_EQ(1, rows.GetN1());
    EXPECT_EQ(3, rows.GetTotal());
    Kx2DArray<std::string> copy(rows);
    EXPECT_EQ("c", copy.GetRow(0)[1]);
    rows.CleanUp();
    EXPECT_EQ(0, rows.GetN1());
    EXPECT_EQ(0, rows.GetTotal());
}

}  // namespace
