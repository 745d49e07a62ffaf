/*
 * Checks the serial merge sort, which orders a key array and moves an optional value array along
 * with it. The values are mostly the original positions of the keys, so comparing them shows
 * whether equal keys kept their order. The tests cover the buffers the sort allocates itself,
 * buffers from the caller, and allocation failures forced through a global counter that must be
 * reset after use.
 */
#include "base/kxmergesort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"

namespace {

TEST(KxMergeSort, EqualKeysKeepTheirOrder)
{
    int keys[] = {2, 1, 2, 1};
    char values[] = {'w', 'x', 'y', 'z'};
    EXPECT_EQ(KXOK, KxMergeSort(4, keys, values));
    EXPECT_EQ((std::vector<int>{1, 1, 2, 2}), std::vector<int>(keys, keys + 4));
    EXPECT_EQ("xzwy", std::string(values, 4));
}

// Every size around the short-range cut-off and the split points, against std::stable_sort.
TEST(KxMergeSort, MatchesTheStandardStableSort)
{
    std::mt19937 random(1);
    const long sizes[] = {0, 1, 2, 3, 15, 16, 17, 31, 32, 33, 100, 1000, 4097};
    for (long n : sizes) {
        // Keys below 3 repeat heavily and test the order of equal keys; keys below a million are
        // mostly distinct and test the ordering itself.
        for (int range : {3, 1000000}) {
            std::vector<std::pair<int, int>> expected;
            std::vector<int> keys, values;
            for (long i = 0; i < n; ++i) {
                const int k = (int)(random() % range);
                keys.push_back(k);
                values.push_back((int)i);
                expected.push_back({k, (int)i});
            }
            std::stable_sort(expected.begin(), expected.end(), [](const std::pair<int, int> &a, const std::pair<int, int> &b) { return a.first < b.first; });
            // For n = 0 the vectors are empty and data() may be null, so the sort must not access
            // either array.
            KxMergeSort(n, keys.data(), values.data());
            for (long i = 0; i < n; ++i) {
                ASSERT_EQ(expected[i].first, keys[i]) << n << " " << range;
                ASSERT_EQ(expected[i].second, values[i]) << n << " " << range;
            }
        }
    }
}

TEST(KxMergeSort, NullValuesAndCallerBuffers)
{
    std::vector<double> keys = {3.5, -1.0, 2.0, 2.0, 9.0, 0.0, -7.5};
    std::vector<double> copy = keys;
    KxMergeSort((long)keys.size(), keys.data(), nullptr);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));

    std::vector<double> keyBuffer(copy.size());
    std::vector<int> values = {0, 1, 2, 3, 4, 5, 6}, valueBuffer(copy.size());
    // Each buffer has as many elements as the array it serves. The keys sorted above are the
    // expected result here, and the two keys 2.0 must keep their positions 2 and 3 in that order.
    KxMergeSortWithBuffer((long)copy.size(), copy.data(), values.data(), keyBuffer.data(), valueBuffer.data());
    EXPECT_EQ(keys, copy);
    EXPECT_EQ((std::vector<int>{6, 1, 5, 2, 3, 0, 4}), values);
}

// Without memory for the buffers the sort answers KXERR and leaves both arrays as they were,
// so a caller can fall back on another order; the failure is reported.
TEST(KxMergeSort, FailedBufferAllocationIsAnErrorAndChangesNothing)
{
    const struct {
        const char *what;
        bool withValues;
        long allocationsBefore;  // allocations that still succeed
    } cases[] = {
        {"key buffer, keys only", false, 0},
        {"key buffer, with values", true, 0},
        {"value buffer", true, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> keys(100), values(100);
        for (int i = 0; i < 100; ++i) {
            // The keys run from 100 down to 1, so even a partial sort would change the array and
            // be noticed.
            keys[i] = 100 - i;
            values[i] = i;
        }
        const std::vector<int> keysBefore = keys, valuesBefore = values;
        KxRecordingOutput recorded;
        // The counter is set only after the vectors and the recorder exist, and goes back to -1
        // before the assertions, which may need memory themselves.
        kxAllocationsBeforeFailure = c.allocationsBefore;
        const KXRESULT result = KxMergeSort<int, int>(100, keys.data(), c.withValues ? values.data() : nullptr);
        kxAllocationsBeforeFailure = -1;
        EXPECT_EQ(KXERR, result);
        EXPECT_EQ(keysBefore, keys);
        EXPECT_EQ(valuesBefore, values);
        EXPECT_NE(std::string::npos, recorded.Take().find("Out of memory"));
    }
    std::vector<int> keys = {3, 1, 2};
    EXPECT_EQ(KXOK, KxMergeSort(3, keys.data(), nullptr)) << "and sorts again once there is memory";
    EXPECT_EQ((std::vector<int>{1, 2, 3}), keys);
}

TEST(KxMergeSort, ComparerPolicyDecidesTheOrder)
{
    struct Descending {
        // The comparison is strict: two equal keys are not less than each other in either
        // direction, so the two fives keep their order, positions 1 and 3.
        static bool IsLessThan(int a, int b) { return b < a; }
    };
    std::vector<int> keys = {1, 5, 3, 5, 2};
    std::vector<int> values = {0, 1, 2, 3, 4};
    KxMergeSort<int, int, Descending>((long)keys.size(), keys.data(), values.data());
    EXPECT_EQ((std::vector<int>{5, 5, 3, 2, 1}), keys);
    EXPECT_EQ((std::vector<int>{1, 3, 2, 4, 0}), values);
}

TEST(KxMergeSortMain, ReportsWhichArrayHoldsTheResult)
{
    std::vector<int> keys(40), buffer(40);
    for (int i = 0; i < 40; ++i) {
        keys[i] = 40 - i;
    }
    int *result = nullptr;
    KxMergeSortMain<int, char>(result, keys.data(), nullptr, buffer.data(), nullptr, 0, 40);
    // The sorted keys may end up in either array, so a caller must read them through result and
    // not assume they are back in keys.
    ASSERT_TRUE(result == keys.data() || result == buffer.data());
    EXPECT_TRUE(std::is_sorted(result, result + 40));
    EXPECT_EQ(1, result[0]);
}

TEST(KxMergeSort, NaNKeysSortLast)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Three of the 19 keys are NaN, which leaves 16 numbers for the front. A plain < is false for
    // NaN on either side and would give it no definite place.
    std::vector<double> keys = {2.0, nan, 1.0, nan, 0.5, 3.0, 1.0, 7.0, 6.0, 5.0, 4.0, 3.5, 2.5, 1.5, nan, 0.25, 8.0, 9.0, 10.0};
    KxMergeSort((long)keys.size(), keys.data(), nullptr);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.begin() + 16));
    for (size_t i = 16; i < keys.size(); ++i) {
        // Only a NaN differs from itself.
        EXPECT_TRUE(keys[i] != keys[i]);
    }
}

}  // namespace
