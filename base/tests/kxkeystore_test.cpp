#include "base/kxkeystore.h"
#include "base/kxtwokeystore.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

std::set<unsigned int> Collect(const KxKeyStore &store)
{
    std::set<unsigned int> keys;
    KxKeyStore::KeyPointer p;
    store.NullifyPointer(p);
    while (store.FindNextKey(p) == KXOK) {
        EXPECT_EQ(KXTRUE, store.IsPointerValid(p));
        EXPECT_TRUE(keys.insert(store.GetKey(p)).second);
    }
    return keys;
}

TEST(KxKeyStore, GrowsPastFourKeysPerBucketToTheKeyCount)
{
    KxKeyStore store(16);
    for (unsigned int k = 0; k < 64; ++k) {
        ASSERT_EQ(KXOK, store.Add(k * 7));
    }
    EXPECT_EQ(16, store.GetNumTable());
    store.Add(1000);
    EXPECT_EQ(65, store.GetNumTable());
    EXPECT_EQ(65, store.GetN());
    for (unsigned int k = 0; k < 64; ++k) {
        EXPECT_EQ(KXTRUE, store.IsIncluded(k * 7));
    }
}

TEST(KxKeyStore, ShrinksBelowOneKeyPerFourBuckets)
{
    KxKeyStore store(16);
    for (unsigned int k = 0; k < 65; ++k) {
        store.Add(k);
    }
    ASSERT_EQ(65, store.GetNumTable());
    // 65 / 4 = 16: the table shrinks when the count falls to 15.
    for (unsigned int k = 64; 16 <= k; --k) {
        store.Delete(k);
    }
    EXPECT_EQ(16, store.GetN());
    EXPECT_EQ(65, store.GetNumTable());
    store.Delete(15);
    EXPECT_EQ(15, store.GetNumTable());
    for (unsigned int k = 14; 0 < k; --k) {
        store.Delete(k);
    }
    // 2 < 15 / 4 resizes to 2 buckets; below that the quarter rounds down to 0.
    EXPECT_EQ(2, store.GetNumTable());
    store.Delete(0);
    EXPECT_EQ(0, store.GetN());
    EXPECT_EQ(2, store.GetNumTable());
}

TEST(KxKeyStore, LimitsAndDisabledResizing)
{
    KxKeyStore fixed(16);
    fixed.DisableAutoResizing();
    for (unsigned int k = 0; k < 1000; ++k) {
        fixed.Add(k);
    }
    EXPECT_EQ(16, fixed.GetNumTable());
    EXPECT_EQ(1000, fixed.GetN());

    KxKeyStore limited(256);
    limited.EnableAutoResizing(256, 1024);
    for (unsigned int k = 0; k < 20000; ++k) {
        limited.Add(k);
    }
    EXPECT_EQ(1024, limited.GetNumTable());
    for (unsigned int k = 0; k < 20000; ++k) {
        limited.Delete(k);
    }
    EXPECT_EQ(256, limited.GetNumTable());
    EXPECT_EQ(0, limited.GetN());
}

TEST(KxKeyStore, PresentAndAbsentKeys)
{
    KxKeyStore store(16);
    EXPECT_EQ(KXOK, store.Add(5));
    EXPECT_EQ(KXERR, store.Add(5));
    EXPECT_EQ(KXERR, store.AddKey(5));
    EXPECT_EQ(1, store.GetN());
    EXPECT_EQ(KXERR, store.Delete(6));
    EXPECT_EQ(KXOK, store.DeleteKey(5));
    EXPECT_EQ(KXERR, store.Delete(5));
    EXPECT_EQ(0, store.GetNumKey());

    KxKeyStore none(0);
    EXPECT_EQ(0, none.GetNumTable());
    EXPECT_EQ(KXFALSE, none.IsIncluded(1));
    EXPECT_EQ(KXERR, none.Delete(1));
    KxKeyStore::KeyPointer p;
    none.NullifyPointer(p);
    EXPECT_EQ(KXERR, none.FindNextKey(p));
    EXPECT_EQ(KXOK, none.Add(1));
    EXPECT_EQ(1, none.GetNumTable());
}

TEST(KxKeyStore, IterationSkipsEmptyBuckets)
{
    KxKeyStore store(16);
    store.DisableAutoResizing();
    const std::set<unsigned int> keys = {3, 19, 35, 7, 15, 100};
    for (unsigned int k : keys) {
        store.Add(k);
    }
    KxKeyStore::KeyPointer p;
    store.NullifyPointer(p);
    EXPECT_EQ(-1, p.bucket);
    EXPECT_EQ(-1, p.index);
    ASSERT_EQ(KXOK, store.FindNextKey(p));
    EXPECT_EQ(3, p.bucket);  // bucket 0 is empty
    EXPECT_EQ(keys, Collect(store));
}

TEST(KxKeyStore, CopyMoveAndCleanUps)
{
    KxKeyStore store(16);
    for (unsigned int k = 0; k < 40; ++k) {
        store.Add(k * 3);
    }
    KxKeyStore copy(store);
    EXPECT_EQ(Collect(store), Collect(copy));
    EXPECT_EQ(store.GetNumTable(), copy.GetNumTable());

    KxKeyStore moved(std::move(copy));
    EXPECT_EQ(0, copy.GetN());
    EXPECT_EQ(0, copy.GetNumTable());
    EXPECT_EQ(Collect(store), Collect(moved));
    EXPECT_EQ(KXOK, copy.Add(9));
    EXPECT_EQ(KXTRUE, copy.IsIncluded(9));

    moved.CleanUpThin();
    EXPECT_EQ(0, moved.GetN());
    EXPECT_EQ(KXFALSE, moved.IsIncluded(3));
    EXPECT_TRUE(Collect(moved).empty());
    EXPECT_EQ(KXOK, moved.Add(3));

    store.CleanUp();
    EXPECT_EQ(0, store.GetN());
    EXPECT_EQ(16, store.GetNumTable());
    store.CleanUpDeep();
    EXPECT_EQ(0, store.GetNumTable());
}

TEST(KxTwoKeyStore, PairsAreUnordered)
{
    KxTwoKeyStore store(16);
    EXPECT_EQ(KXOK, store.AddKey(5, 3));
    EXPECT_EQ(KXTRUE, store.IsIncluded(3, 5));
    EXPECT_EQ(KXERR, store.AddKey(3, 5));
    const unsigned int pair[2] = {5, 3};
    EXPECT_EQ(KXERR, store.AddKey(pair));
    // (1, 7) has the same sum and so the same bucket, but is another key.
    EXPECT_EQ(KXOK, store.AddKey(1, 7));
    EXPECT_EQ(KXFALSE, store.IsIncluded(3, 7));
    EXPECT_EQ(2, store.GetN());

    std::set<std::pair<unsigned int, unsigned int>> seen;
    KxTwoKeyStore::KeyPointer p;
    store.NullifyPointer(p);
    EXPECT_EQ(-2, p.index);
    while (store.FindNextKey(p) == KXOK) {
        unsigned int key[2];
        store.GetKey(key, p);
        seen.insert({key[0], key[1]});
    }
    EXPECT_EQ((std::set<std::pair<unsigned int, unsigned int>>{{3, 5}, {1, 7}}), seen);

    EXPECT_EQ(KXOK, store.DeleteKey(pair));
    EXPECT_EQ(KXERR, store.DeleteKey(3, 5));
    EXPECT_EQ(KXTRUE, store.IsIncluded(7, 1));
}

TEST(KxTwoKeyStore, GrowsAndShrinksByPairs)
{
    KxTwoKeyStore store(16);
    for (unsigned int k = 0; k < 65; ++k) {
        store.AddKey(k, 1000 + k);
    }
    EXPECT_EQ(65, store.GetNumTable());
    for (unsigned int k = 0; k < 65; ++k) {
        ASSERT_EQ(KXTRUE, store.IsIncluded(1000 + k, k));
    }
    for (unsigned int k = 0; k < 50; ++k) {
        store.DeleteKey(k, 1000 + k);
    }
    EXPECT_EQ(15, store.GetNumTable());
    EXPECT_EQ(15, store.GetN());
}

}  // namespace
