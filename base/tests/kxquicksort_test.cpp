#include "base/kxquicksort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Checks that keys are ascending and that every value still follows the key it started with.
template <class K>
void ExpectSortedWithValues(const std::vector<K> &original, const std::vector<K> &keys, const std::vector<int> &values)
{
    ASSERT_EQ(original.size(), keys.size());
    for (size_t i = 1; i < keys.size(); ++i) {
        ASSERT_FALSE(keys[i] < keys[i - 1]) << "position " << i;
    }
    std::vector<bool> used(original.size(), false);
    for (size_t i = 0; i < keys.size(); ++i) {
        const int v = values[i];
        ASSERT_TRUE(0 <= v && v < (int)original.size());
        ASSERT_FALSE(used[v]) << "value " << v << " twice";
        used[v] = true;
        if (original[v] == original[v]) {
            ASSERT_EQ(original[v], keys[i]) << "value " << v << " lost its key";
        } else {
            ASSERT_NE(keys[i], keys[i]) << "value " << v << " of a NaN key";
        }
    }
}

template <class K>
void SortAndCheck(const std::vector<K> &original)
{
    std::vector<K> keys = original;
    std::vector<int> values(original.size());
    for (size_t i = 0; i < values.size(); ++i) {
        values[i] = (int)i;
    }
    ASSERT_EQ(KXOK, KxQuickSort((long)keys.size(), keys.data(), values.data()));
    ExpectSortedWithValues(original, keys, values);
}

TEST(KxQuickSort, SmallCaseCarriesValues)
{
    int keys[] = {3, 1, 2};
    char values[] = {'a', 'b', 'c'};
    KxQuickSort(3, keys, values);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), std::vector<int>(keys, keys + 3));
    EXPECT_EQ("bca", std::string(values, 3));
}

TEST(KxQuickSort, NullValueArraySortsKeysOnly)
{
    std::vector<int> keys = {5, -3, 9, 0, 5, -3};
    KxQuickSort((long)keys.size(), keys.data(), nullptr);
    EXPECT_EQ((std::vector<int>{-3, -3, 0, 5, 5, 9}), keys);
}

TEST(KxQuickSort, IntegerInputShapes)
{
    std::mt19937 random(7);
    struct Case {
        const char *name;
        std::vector<int> keys;
    };
    std::vector<Case> cases;
    cases.push_back({"equal", std::vector<int>(1000, 42)});
    std::vector<int> ascending(3000), descending(3000), twoValues(3000), sawtooth(3000), wide(3000), clustered(3000);
    for (int i = 0; i < 3000; ++i) {
        ascending[i] = i;
        descending[i] = 3000 - i;
        twoValues[i] = (random() % 2 ? 7 : 8);
        sawtooth[i] = i % 17;
        wide[i] = (int)random();
        clustered[i] = (random() % 2 ? 1000000 + (int)(random() % 5) : -(int)(random() % 3));
    }
    cases.push_back({"ascending", ascending});
    cases.push_back({"descending", descending});
    cases.push_back({"two adjacent values", twoValues});
    cases.push_back({"sawtooth", sawtooth});
    cases.push_back({"full range", wide});
    cases.push_back({"clusters", clustered});
    cases.push_back({"extremes", {INT32_MAX, INT32_MIN, 0,  INT32_MAX, INT32_MIN, -1, 1, INT32_MAX - 1, INT32_MIN + 1, 5, 6, 7, 8, 9, 10, 11, 12,
                                  13,        14,        15, 16,        17,        18, 19}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SortAndCheck(c.keys);
    }
}

TEST(KxQuickSort, UnsignedKeysNearTheTopOfTheRange)
{
    std::mt19937 random(11);
    std::vector<uint32_t> keys(2000);
    for (auto &k : keys) {
        k = UINT32_MAX - (uint32_t)(random() % 100000);
    }
    keys[0] = UINT32_MAX;
    SortAndCheck(keys);
    std::vector<uint64_t> wide(2000);
    for (auto &k : wide) {
        k = UINT64_MAX - (uint64_t)(random() % 3);
    }
    SortAndCheck(wide);
}

TEST(KxQuickSort, FloatingPointKeysNearTheLimits)
{
    const double big = std::numeric_limits<double>::max();
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double inf = std::numeric_limits<double>::infinity();
    std::mt19937 random(3);
    struct Case {
        const char *name;
        std::vector<double> keys;
    };
    std::vector<Case> cases;
    std::vector<double> huge, denormal, powers, infinite;
    for (int i = 0; i < 500; ++i) {
        huge.push_back(random() % 2 ? big : big / (1 + random() % 7));
        huge.push_back(random() % 2 ? -big : -big / (1 + random() % 7));
        denormal.push_back(tiny * (random() % 4));
        powers.push_back(std::ldexp(1.0, (int)(random() % 2000) - 1000));
        infinite.push_back(random() % 3 == 0 ? inf : (random() % 2 ? -inf : (double)(random() % 100)));
    }
    cases.push_back({"largest magnitudes", huge});
    cases.push_back({"denormals", denormal});
    cases.push_back({"spread exponents", powers});
    cases.push_back({"infinities", infinite});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SortAndCheck(c.keys);
    }
}

TEST(KxQuickSort, NaNKeysGoLast)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> keys = {3.0, nan, -1.0, nan, 2.0, 0.0, nan};
    SortAndCheck(keys);
    std::vector<double> sorted = keys;
    KxQuickSort((long)sorted.size(), sorted.data(), nullptr);
    EXPECT_EQ((std::vector<double>{-1.0, 0.0, 2.0, 3.0}), std::vector<double>(sorted.begin(), sorted.begin() + 4));
    for (size_t i = 4; i < sorted.size(); ++i) {
        EXPECT_TRUE(std::isnan(sorted[i]));
    }
}

TEST(KxQuickSort, RangeFormWithBoundsThatAreNotExact)
{
    // Bounds wider or narrower than the keys cost passes but never a wrong order.
    struct Case {
        int lo, hi;
    };
    const Case cases[] = {{-1000, 1000}, {0, 0}, {50, 10}, {INT32_MIN, INT32_MAX}};
    for (const Case &c : cases) {
        std::vector<int> keys = {9, 4, 7, 1, 8, 2, 6, 3, 5, 0, 9, 4, 7, 1, 8, 2, 6, 3, 5, 0, 11, 12};
        KxQuickSort((long)keys.size(), keys.data(), nullptr, c.lo, c.hi);
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << c.lo << " " << c.hi;
    }
}

TEST(KxQuickSortString, ByteOrderPutsCapitalsFirst)
{
    const char *keys[] = {"b", "a", "B"};
    int values[] = {0, 1, 2};
    KxQuickSortString(3, keys, values, KXFALSE);
    EXPECT_STREQ("B", keys[0]);
    EXPECT_STREQ("a", keys[1]);
    EXPECT_STREQ("b", keys[2]);
    EXPECT_EQ(2, values[0]);
    EXPECT_EQ(1, values[1]);
    EXPECT_EQ(0, values[2]);
}

TEST(KxQuickSortString, ManyWordsWithDuplicatesMatchTheStandardOrder)
{
    std::mt19937 random(5);
    std::vector<std::string> texts;
    for (int i = 0; i < 3000; ++i) {
        std::string t;
        for (int j = (int)(random() % 4); 0 <= j; --j) {
            t += (char)('A' + random() % 3);
        }
        texts.push_back(t);
    }
    std::vector<const char *> keys;
    std::vector<int> values;
    for (size_t i = 0; i < texts.size(); ++i) {
        keys.push_back(texts[i].c_str());
        values.push_back((int)i);
    }
    KxQuickSortString((long)keys.size(), keys.data(), values.data(), KXFALSE);
    std::vector<std::string> expected = texts;
    std::sort(expected.begin(), expected.end());
    for (size_t i = 0; i < keys.size(); ++i) {
        ASSERT_EQ(expected[i], keys[i]);
        ASSERT_EQ(texts[values[i]], keys[i]);
    }
}

TEST(KxQuickSortString, WideStringsByCodePoint)
{
    KxWString keys[4], values[4];
    const wchar_t *texts[] = {L"\u00e9t\u00e9", L"zebra", L"Zebra", L"ab"};
    for (int i = 0; i < 4; ++i) {
        keys[i].Set(texts[i]);
        values[i].Set(texts[i]);
    }
    KxQuickSortString(4, keys, values, KXFALSE);
    const wchar_t *expected[] = {L"Zebra", L"ab", L"zebra", L"\u00e9t\u00e9"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(std::wstring(expected[i]), std::wstring(keys[i].Txt()));
        EXPECT_EQ(std::wstring(expected[i]), std::wstring(values[i].Txt()));
    }
}

TEST(KxQuickSortAny, SortsByLessThan)
{
    struct Key {
        int major, minor;
        bool operator<(const Key &k) const { return major < k.major || (major == k.major && minor < k.minor); }
    };
    std::mt19937 random(9);
    std::vector<Key> keys(2000);
    for (auto &k : keys) {
        k = Key{(int)(random() % 10), (int)(random() % 10)};
    }
    const std::vector<Key> original = keys;
    std::vector<int> values(keys.size());
    for (size_t i = 0; i < values.size(); ++i) {
        values[i] = (int)i;
    }
    KxQuickSortAny((long)keys.size(), keys.data(), values.data(), KXFALSE);
    for (size_t i = 0; i < keys.size(); ++i) {
        if (0 < i) {
            ASSERT_FALSE(keys[i] < keys[i - 1]);
        }
        ASSERT_FALSE(keys[i] < original[values[i]] || original[values[i]] < keys[i]);
    }
}

}  // namespace
