#include "base/kxfixedlengtharray.h"
#include "base/kxfixedlengthtomultihashtable.h"
#include "base/tests/kxrecordingoutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

template <class List>
std::vector<int> Values(const List *list)
{
    std::vector<int> values;
    if (list != nullptr) {
        for (long i = 0; i < list->GetN(); ++i) {
            values.push_back((*list)[i]);
        }
    }
    return values;
}

TEST(KxFixedLengthToMultiHashTable, KeysAreUnorderedUnlessOrderSensitive)
{
    KxFixedLengthToMultiHashTable<int, 2, 2> table(16);
    const unsigned int a[2] = {7, 3}, b[2] = {3, 7};
    table.AddElement(2, a, 1);
    table.AddElement(2, b, 2);
    EXPECT_EQ((std::vector<int>{1, 2}), Values(table.FindElement(2, a)));
    EXPECT_EQ(2, table.GetN());
    EXPECT_EQ(1, table.GetBucket(10).GetN());

    KxFixedLengthToMultiHashTable<int, 2, 2> ordered(16);
    ordered.SetOrderSensitivity(KXTRUE);
    ordered.AddElement(2, a, 1);
    ordered.AddElement(2, b, 2);
    EXPECT_EQ(2, ordered.GetBucket(10).GetN());
    EXPECT_EQ((std::vector<int>{1}), Values(ordered.FindElement(2, a)));
    EXPECT_EQ((std::vector<int>{2}), Values(ordered.FindElement(2, b)));

    KxFixedLengthToMultiHashTable<int, 3, 1> triangles(16);
    const unsigned int t[3] = {9, 2, 5};
    triangles.AddElement(3, t, 42);
    const unsigned int permutations[6][3] = {{9, 2, 5}, {9, 5, 2}, {2, 9, 5}, {2, 5, 9}, {5, 9, 2}, {5, 2, 9}};
    for (const auto &p : permutations) {
        EXPECT_EQ((std::vector<int>{42}), Values(triangles.FindElement(3, p)));
    }
    const unsigned int other[3] = {9, 2, 6};
    EXPECT_EQ(nullptr, triangles.FindElement(3, other));
    EXPECT_EQ(9u, t[0]);  // the caller's key is not changed
}

TEST(KxFixedLengthToMultiHashTable, ValuesAndEntriesGoBySwapping)
{
    KxFixedLengthToMultiHashTable<int, 1, 4> table(16);
    const unsigned int key[1] = {5};
    for (int v : {1, 2, 3, 4}) {
        table.AddElement(1, key, v);
    }
    table.AddElement(1, key, 2);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 2}), Values(table.FindElement(1, key)));
    EXPECT_EQ(KXOK, table.DeleteElement(1, key, 2));
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), Values(table.FindElement(1, key)));
    EXPECT_EQ(KXOK, table.DeleteElement(1, key, 2));
    EXPECT_EQ((std::vector<int>{1, 4, 3}), Values(table.FindElement(1, key)));
    for (int v : {1, 4, 3}) {
        EXPECT_EQ(KXOK, table.DeleteElement(1, key, v));
    }
    EXPECT_EQ(nullptr, table.FindElement(1, key));
    EXPECT_EQ(nullptr, table.FindEntry(1, key));
    EXPECT_EQ(0, table.GetN());

    table.DisableAutoResizing();
    table.PrepareTable(16);
    const unsigned int k21[1] = {21}, k37[1] = {37}, k5[1] = {5};
    table.AddElement(1, k5, 50);
    table.AddElement(1, k21, 210);
    table.AddElement(1, k37, 370);
    table.DeleteKey(1, k5);
    EXPECT_EQ(37u, table.GetBucket(5)[0].key[0]);
    EXPECT_EQ(21u, table.GetBucket(5)[1].key[0]);
}

TEST(KxFixedLengthToMultiHashTable, WrappedSumHashesTheKey)
{
    KxFixedLengthToMultiHashTable<int, 2, 1> table(16);
    const unsigned int key[2] = {0xFFFFFFF0u, 0x25u};  // sum wraps to 0x15
    table.AddElement(2, key, 1);
    EXPECT_EQ(1, table.GetBucket(0x15 % 16).GetN());
    table.Resize(7);
    EXPECT_EQ(1, table.GetBucket(0x15 % 7).GetN());
    EXPECT_EQ((std::vector<int>{1}), Values(table.FindElement(2, key)));
}

TEST(KxFixedLengthToMultiHashTable, GrowsAndShrinksByValueCount)
{
    KxFixedLengthToMultiHashTable<int, 1, 1> table(16);
    for (unsigned int k = 0; k < 64; ++k) {
        table.AddElement(1, &k, (int)k);
    }
    EXPECT_EQ(16, table.GetNumTable());
    const unsigned int extra = 1000;
    table.AddElement(1, &extra, 0);
    EXPECT_EQ(65, table.GetNumTable());
    for (unsigned int k = 0; k < 50; ++k) {
        table.DeleteKey(1, &k);
    }
    EXPECT_EQ(15, table.GetN());
    EXPECT_EQ(15, table.GetNumTable());
    for (unsigned int k = 50; k < 64; ++k) {
        EXPECT_EQ((std::vector<int>{(int)k}), Values(table.FindElement(1, &k)));
    }

    KxFixedLengthToMultiHashTable<int, 1, 1> limited(64);
    limited.EnableAutoResizing(0, 100);
    for (unsigned int k = 0; k < 2000; ++k) {
        limited.AddElement(1, &k, 0);
        if (k + 1 == 257) {
            EXPECT_EQ(100, limited.GetNumTable());
        }
    }
    EXPECT_EQ(100, limited.GetNumTable());

    // Several values under one key count one by one.
    KxFixedLengthToMultiHashTable<int, 1, 8> multi(2);
    const unsigned int one = 3;
    for (int v = 0; v < 9; ++v) {
        multi.AddElement(1, &one, v);
    }
    EXPECT_EQ(9, multi.GetNumTable());
    EXPECT_EQ(KXOK, multi.DeleteKey(1, &one));
    EXPECT_EQ(0, multi.GetN());
    EXPECT_EQ(1, multi.GetNumTable());
}

TEST(KxFixedLengthToMultiHashTable, MisuseIsReportedAndChangesNothing)
{
    KxFixedLengthToMultiHashTable<int, 2, 1> table(16);
    const unsigned int key[3] = {1, 2, 3};
    struct Case {
        const char *operation;
        KXRESULT result;
        std::string expected;
    };
    std::vector<Case> cases;
    KxRecordingOutput recorded;
    KXRESULT r = table.AddElement(3, key, 1);
    cases.push_back({"AddElement", r, recorded.Take()});
    r = table.DeleteElement(1, key, 1);
    cases.push_back({"DeleteElement", r, recorded.Take()});
    r = table.DeleteKey(3, key);
    cases.push_back({"DeleteKey", r, recorded.Take()});
    r = (table.FindElement(1, key) == nullptr ? KXERR : KXOK);
    cases.push_back({"FindElement", r, recorded.Take()});
    for (const Case &c : cases) {
        EXPECT_EQ(KXERR, c.result) << c.operation;
        EXPECT_EQ(std::string("KxFixedLengthToMultiHashTable::") + c.operation + "()\n  Key length does not match.\n", c.expected);
    }
    EXPECT_EQ(0, table.GetN());

    table.AddElement(2, key, 1);
    EXPECT_EQ(KXERR, table.DeleteElement(2, key, 9));
    EXPECT_EQ("KxFixedLengthToMultiHashTable::DeleteElement()\n  Objective not found.\n", recorded.Take());
    const unsigned int absent[2] = {8, 9};
    EXPECT_EQ(KXERR, table.DeleteKey(2, absent));
    EXPECT_EQ("", recorded.Take());
    EXPECT_EQ(1, table.GetN());
    table.PrepareTable();
    EXPECT_EQ(0, table.GetN());
    EXPECT_EQ(16, table.GetNumTable());
    table.PrepareTable(0);
    EXPECT_EQ(1, table.GetNumTable());
}

// Adds values under 69 keys whose word sums meet in pairs and threes, then deletes all but
// those of 3 keys, so that buckets pass from their entries in place to a heap block and
// back while the table grows and shrinks; after each step every key still finds exactly its
// values. Returns the first mismatch, or "".
template <int B>
std::string CheckBucketsInPlaceAgainstModel()
{
    KxFixedLengthToMultiHashTable<int, 2, 1, long, B> table(4);
    table.EnableAutoResizing();
    std::map<std::pair<unsigned int, unsigned int>, std::vector<int>> model;
    const auto keyOf = [](int v) { return std::make_pair((unsigned int)(v % 23), (unsigned int)(23 + v / 23 % 3)); };  // words kept in order
    const auto check = [&](const std::string &step) -> std::string {
        long long n = 0;
        for (const auto &entry : model) {
            const unsigned int key[2] = {entry.first.first, entry.first.second};
            std::vector<int> found = Values(table.FindElement(2, key));
            std::sort(found.begin(), found.end());
            if (found != entry.second) {
                return step + ": key " + std::to_string(key[0]) + "," + std::to_string(key[1]);
            }
            n += (long long)entry.second.size();
        }
        return (n == table.GetN() ? "" : step + ": count");
    };
    for (int v = 0; v < 200; ++v) {
        const unsigned int key[2] = {keyOf(v).first, keyOf(v).second};
        if (table.AddElement(2, key, v) != KXOK) {
            return "add " + std::to_string(v);
        }
        model[keyOf(v)].push_back(v);
        const std::string mismatch = check("add " + std::to_string(v));
        if (!mismatch.empty()) {
            return mismatch;
        }
    }
    for (int v = 0; v < 200; ++v) {
        const unsigned int key[2] = {keyOf(v).first, keyOf(v).second};
        if (key[0] == 0) {
            continue;
        }
        if (table.DeleteElement(2, key, v) != KXOK) {
            return "delete " + std::to_string(v);
        }
        std::vector<int> &values = model[keyOf(v)];
        values.erase(std::find(values.begin(), values.end(), v));
        if (values.empty()) {
            model.erase(keyOf(v));
        }
        const std::string mismatch = check("delete " + std::to_string(v));
        if (!mismatch.empty()) {
            return mismatch;
        }
    }
    return (table.GetNumTable() < 20 ? "" : "the table did not shrink");
}

TEST(KxFixedLengthToMultiHashTable, EntriesInPlaceKeepEveryValueThroughGrowthAndShrinking)
{
    EXPECT_EQ("", CheckBucketsInPlaceAgainstModel<0>()) << "no entry in place";
    EXPECT_EQ("", CheckBucketsInPlaceAgainstModel<1>()) << "one entry in place";
    EXPECT_EQ("", CheckBucketsInPlaceAgainstModel<2>()) << "two entries in place";
}

TEST(KxFixedLengthArray, ComparesItemByItem)
{
    KxFixedLengthArray<int, 3> a{{1, 2, 3}}, b{{1, 2, 3}}, c{{1, 2, 4}};
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a != c);
    EXPECT_EQ(3, a.GetN());
    KxFixedLengthToMultiHashTable<KxFixedLengthArray<int, 3>, 1, 1> table(16);
    const unsigned int key = 4;
    table.AddElement(1, &key, a);
    KxRecordingOutput recorded;
    EXPECT_EQ(KXERR, table.DeleteElement(1, &key, c));
    EXPECT_EQ(KXOK, table.DeleteElement(1, &key, b));
}

}  // namespace
