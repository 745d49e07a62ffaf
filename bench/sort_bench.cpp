// The sorts against std::sort and std::stable_sort on 1,000,000 random keys, keys alone
// and keys carrying a value array (for the standard sorts: an array of key-value pairs).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/kxmergesort.h"
#include "base/kxquicksort.h"
#include "base/kxthreadpool.h"

namespace {

// Length of the key, value and word arrays. The Kx sorts take it as a separate count beside bare
// pointers, so an array passed to them must hold at least this many elements.
const long keyCount = 1000000;

// Filled once per key type, on the first call. The fixed seed gives the sorts of one type the same
// input, and callers copy it because they sort in place.
template <class K>
const std::vector<K> &RandomKeys()
{
    static std::vector<K> keys = [] {
        std::mt19937_64 random(1);
        std::vector<K> k(keyCount);
        for (auto &key : k) {
            // The shift leaves 48 bits, which a double holds exactly (2^48 is below its 2^53
            // limit). As unsigned int the key keeps the low 32 of them, bits 16 to 47 of the draw.
            key = (K)(random() >> 16);
        }
        return k;
    }();
    return keys;
}

// The keys each carrying its index, for the standard sorts' runs with a value array.
template <class K>
std::vector<std::pair<K, int>> KeyValuePairs(const std::vector<K> &keys)
{
    std::vector<std::pair<K, int>> pairs(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        pairs[i] = {keys[i], (int)i};
    }
    return pairs;
}

// Argument 0 sorts the keys alone, argument 1 carries the values along. The values start as zeros
// and are not refilled between iterations: their content does not matter, only that they are
// carried.
template <class K>
void BM_KxQuickSort(benchmark::State &state)
{
    std::vector<int> values(keyCount);
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh unsorted copy for each iteration, made off the clock. Without it, the second
        // iteration onward would time input that is already sorted.
        std::vector<K> keys = RandomKeys<K>();
        state.ResumeTiming();
        if (state.range(0) == 0) {
            KxQuickSort(keyCount, keys.data(), nullptr);
        } else {
            KxQuickSort(keyCount, keys.data(), values.data());
        }
        benchmark::DoNotOptimize(keys.data());
    }
}
BENCHMARK_TEMPLATE(BM_KxQuickSort, unsigned int)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_KxQuickSort, double)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

template <class K>
void BM_StdSort(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<K> keys = RandomKeys<K>();
        // Built for both arguments, but while the timer is paused, so the unused array adds
        // nothing to the measured time.
        std::vector<std::pair<K, int>> pairs = KeyValuePairs(keys);
        state.ResumeTiming();
        if (state.range(0) == 0) {
            std::sort(keys.begin(), keys.end());
        } else {
            // Compares keys only. The pair's own operator would go on to compare the indices when
            // keys are equal.
            std::sort(pairs.begin(), pairs.end(), [](const std::pair<K, int> &a, const std::pair<K, int> &b) { return a.first < b.first; });
        }
        benchmark::DoNotOptimize(keys.data());
        benchmark::DoNotOptimize(pairs.data());
    }
}
BENCHMARK_TEMPLATE(BM_StdSort, unsigned int)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_StdSort, double)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Uses the same double keys as BM_KxQuickSort with argument 0, so the two times can be compared
// directly.
void BM_KxQuickSortAny(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<double> keys = RandomKeys<double>();
        state.ResumeTiming();
        KxQuickSortAny(keyCount, keys.data(), nullptr, KXFALSE);
        benchmark::DoNotOptimize(keys.data());
    }
}
BENCHMARK(BM_KxQuickSortAny)->Unit(benchmark::kMillisecond);

// The words share the prefix "word", so a comparison passes four equal characters before it can
// find a difference. The static vector must stay unchanged after the first call, since WordKeys
// hands out pointers into its strings.
const std::vector<std::string> &Words()
{
    static std::vector<std::string> words = [] {
        std::mt19937 random(3);
        std::vector<std::string> w(keyCount);
        for (auto &word : w) {
            word = "word" + std::to_string(random());
        }
        return w;
    }();
    return words;
}

// The words as the pointers that a string sort reorders.
std::vector<const char *> WordKeys(void)
{
    std::vector<const char *> keys;
    for (const auto &w : Words()) {
        keys.push_back(w.c_str());
    }
    return keys;
}

void BM_KxQuickSortString(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<const char *> keys = WordKeys();
        state.ResumeTiming();
        // Only the copied pointers are reordered; the strings stay where they are for the next
        // iteration.
        KxQuickSortString(keyCount, keys.data(), nullptr, KXFALSE);
        benchmark::DoNotOptimize(keys.data());
    }
}
BENCHMARK(BM_KxQuickSortString)->Unit(benchmark::kMillisecond);

void BM_StdSortString(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<const char *> keys = WordKeys();
        state.ResumeTiming();
        // Without strcmp, the default comparison would order the pointers by address and not by
        // text.
        std::sort(keys.begin(), keys.end(), [](const char *a, const char *b) { return std::strcmp(a, b) < 0; });
        benchmark::DoNotOptimize(keys.data());
    }
}
BENCHMARK(BM_StdSortString)->Unit(benchmark::kMillisecond);

void BM_KxMergeSort(benchmark::State &state)
{
    std::vector<int> values(keyCount);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<unsigned int> keys = RandomKeys<unsigned int>();
        state.ResumeTiming();
        if (state.range(0) == 0) {
            KxMergeSort(keyCount, keys.data(), nullptr);
        } else {
            KxMergeSort(keyCount, keys.data(), values.data());
        }
        benchmark::DoNotOptimize(keys.data());
    }
}
BENCHMARK(BM_KxMergeSort)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_KxParallelMergeSort(benchmark::State &state)
{
    // Static, because the library may call this function several times while it settles the
    // iteration count; the pool is then made once, outside the timed loop.
    static KxThreadPool pool(4);
    std::vector<int> values(keyCount);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<unsigned int> keys = RandomKeys<unsigned int>();
        state.ResumeTiming();
        if (state.range(0) == 0) {
            KxParallelMergeSort(keyCount, keys.data(), nullptr, pool);
        } else {
            KxParallelMergeSort(keyCount, keys.data(), values.data(), pool);
        }
        benchmark::DoNotOptimize(keys.data());
    }
}
// By default the library measures the CPU time of the calling thread, which would miss work done
// on the pool's threads. Wall-clock time covers it.
BENCHMARK(BM_KxParallelMergeSort)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StdStableSort(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<unsigned int> keys = RandomKeys<unsigned int>();
        std::vector<std::pair<unsigned int, int>> pairs = KeyValuePairs(keys);
        state.ResumeTiming();
        if (state.range(0) == 0) {
            std::stable_sort(keys.begin(), keys.end());
        } else {
            // Pairs with equal keys compare as equivalent, so stability alone keeps them in index
            // order: (5, 0) stays ahead of (5, 3).
            std::stable_sort(pairs.begin(), pairs.end(),
                             [](const std::pair<unsigned int, int> &a, const std::pair<unsigned int, int> &b) { return a.first < b.first; });
        }
        benchmark::DoNotOptimize(keys.data());
        benchmark::DoNotOptimize(pairs.data());
    }
}
BENCHMARK(BM_StdStableSort)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
