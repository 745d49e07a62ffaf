/*
 * Compares a set of visited keys with std::set, makes its memory run out on purpose, and follows
 * attributes attached to handles of an edit array. The set refuses a key it already holds, and a
 * failed growth must leave it usable. The attribute table needs a storage before use and finds
 * attributes by the storage's keys, so a reused slot does not inherit an old attribute.
 */
#include "base/kxeditarray.h"
#include "base/kxhandletoattribtable.h"
#include "base/kxvisited.h"
#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

namespace {

// Sizes on both sides of the move from the inline array to the tree.
TEST(KxVisited, AgreesWithASetAcrossTheMoveToTheTree)
{
    std::mt19937 random(6);
    for (int n : {0, 1, 15, 16, 17, 18, 500}) {
        KxVisited visited;
        std::set<unsigned int> reference;
        for (int i = 0; i < n; ++i) {
            // Keys come from 0 to 2n, so repeats occur and must be refused, and the fixed seed
            // makes them the same in each run. The modulus stays at least 1 even for n = 0.
            const unsigned int key = (unsigned int)(random() % (2 * n + 1));
            EXPECT_EQ(reference.insert(key).second ? KXOK : KXERR, visited.Add(key)) << n;
        }
        EXPECT_EQ((long long)reference.size(), visited.GetN()) << n;
        // Goes one past the largest key that can be drawn, so at least one absent key is asked
        // for.
        for (unsigned int key = 0; key <= (unsigned int)(2 * n + 1); ++key) {
            ASSERT_EQ(reference.count(key) ? KXTRUE : KXFALSE, visited.IsIncluded(key)) << n << " " << key;
        }
        visited.CleanUp();
        EXPECT_EQ(0, visited.GetN());
        EXPECT_EQ(KXFALSE, visited.IsIncluded(0));
    }
}

// A table that cannot be made or grown refuses the key and keeps every key it had: at the
// move from the inline array and at a later growth.
TEST(KxVisited, FailedGrowthKeepsTheKeys)
{
    for (const int nBefore : {16, 32}) {
        KxVisited visited;
        for (int i = 0; i < nBefore; ++i) {
            ASSERT_EQ(KXOK, visited.Add((unsigned int)(7 * i)));
        }
        {
            KxRecordingOutput quiet;
            // Zero makes the next allocation fail, and -1 lets them work again, so the same key
            // can be added afterwards.
            kxAllocationsBeforeFailure = 0;
            EXPECT_EQ(KXERR, visited.Add(1000)) << nBefore;
            kxAllocationsBeforeFailure = -1;
        }
        EXPECT_EQ(KXFALSE, visited.IsIncluded(1000)) << nBefore;
        EXPECT_EQ(nBefore, visited.GetN());
        for (int i = 0; i < nBefore; ++i) {
            EXPECT_EQ(KXTRUE, visited.IsIncluded((unsigned int)(7 * i))) << nBefore << " " << i;
        }
        EXPECT_EQ(KXOK, visited.Add(1000));
        EXPECT_EQ(nBefore + 1, visited.GetN());
    }
}

TEST(KxHandleToAttribTable, FollowsTheStorageKeys)
{
    typedef KxEditArray<int, 8> Store;
    Store store;
    const Store::Handle a = store.Create(), b = store.Create();
    KxHandleToAttribTable<std::string, Store, Store::Handle> table;

    KxRecordingOutput recorded;
    // Without a storage both reading and setting are refused, and the reason is printed.
    EXPECT_EQ(nullptr, table[a]);
    EXPECT_EQ(KXERR, table.SetAttrib(a, "red"));
    const std::string out = recorded.Take();
    EXPECT_NE(std::string::npos, out.find("KxHandleToAttribTable::operator[] ")) << out;
    EXPECT_NE(std::string::npos, out.find("  StorageClass pointer hasn't been set.\n")) << out;

    table.SetStorage(&store);
    EXPECT_EQ(KXOK, table.SetAttrib(a, "red"));
    EXPECT_EQ(KXOK, table.SetAttrib(a, "blue"));
    EXPECT_EQ(1, table.GetN());
    ASSERT_NE(nullptr, table[a]);
    EXPECT_EQ("blue", *table[a]);
    EXPECT_EQ(nullptr, table[b]);
    store.Delete(a);
    const Store::Handle c = store.Create();  // the same slot under a new key
    // The handles compare equal, so only the key tells the new element from the deleted one. The
    // old entry still counts in GetN below until CleanUp.
    EXPECT_EQ(a, c);
    EXPECT_EQ(nullptr, table[c]);
    EXPECT_EQ(KXERR, table.SetAttrib(Store::Handle(), "none"));
    EXPECT_EQ(1, table.GetN());
    // Deleting an attribute that was never set is allowed.
    table.DeleteAttrib(b);
    table.CleanUp();
    EXPECT_EQ(0, table.GetN());
}

}  // namespace
