// KxHashTable against std::unordered_map: inserting 1,000,000 keys (random, or 0 to
// 999,999) into tables growing from their default sizes, and finding them in another order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <unordered_map>
#include <vector>

#include "base/kxhashtable.h"

namespace {

const int tableKeyCount = 1000000;

// Filled on the first call and shared afterwards, so both table types get identical keys. The
// fixed seed repeats them from run to run. Among 1,000,000 draws from 32 bits a few keys are
// likely to occur twice.
const std::vector<unsigned int> &RandomTableKeys()
{
    static std::vector<unsigned int> keys = [] {
        std::mt19937 random(1);
        std::vector<unsigned int> k(tableKeyCount);
        for (auto &key : k) {
            key = (unsigned int)random();
        }
        return k;
    }();
    return keys;
}

const std::vector<unsigned int> &SequentialKeys()
{
    static std::vector<unsigned int> keys = [] {
        std::vector<unsigned int> k(tableKeyCount);
        for (int i = 0; i < tableKeyCount; ++i) {
            k[i] = (unsigned int)i;
        }
        return k;
    }();
    return keys;
}

const std::vector<unsigned int> &Keys(const benchmark::State &state)
{
    // Argument 0 picks the random keys, any other the sequential ones. The reference stays valid
    // because both vectors are static.
    return (state.range(0) == 0 ? RandomTableKeys() : SequentialKeys());
}

// The same keys in another order: look-ups do not follow the insertion order.
std::vector<unsigned int> Shuffled(const std::vector<unsigned int> &keys)
{
    std::vector<unsigned int> shuffled = keys;
    // A fixed seed of its own gives the same probe order to both find benchmarks for the same
    // keys.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(2));
    return shuffled;
}

void BM_KxHashTableInsert(benchmark::State &state)
{
    const auto &keys = Keys(state);
    for (auto _ : state) {
        // Made inside the timed loop so that each iteration starts from an empty table; growth and
        // destruction are therefore timed too.
        KxHashTable<int> table(16);
        for (int i = 0; i < tableKeyCount; ++i) {
            table.Add(keys[i], i);
        }
        benchmark::DoNotOptimize(table.GetN());
    }
    state.SetItemsProcessed(state.iterations() * tableKeyCount);
}
BENCHMARK(BM_KxHashTableInsert)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_StdUnorderedMapInsert(benchmark::State &state)
{
    const auto &keys = Keys(state);
    for (auto _ : state) {
        std::unordered_map<unsigned int, int> table;
        for (int i = 0; i < tableKeyCount; ++i) {
            // A repeated random key keeps its first value here, so the final size can be slightly
            // below tableKeyCount.
            table.emplace(keys[i], i);
        }
        benchmark::DoNotOptimize(table.size());
    }
    // Counts attempted insertions, repeated keys included: 5 iterations report 5,000,000 items.
    state.SetItemsProcessed(state.iterations() * tableKeyCount);
}
BENCHMARK(BM_StdUnorderedMapInsert)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_KxHashTableFind(benchmark::State &state)
{
    const auto &keys = Keys(state);
    KxHashTable<int> table(16);
    for (int i = 0; i < tableKeyCount; ++i) {
        table.Add(keys[i], i);
    }
    // Filling and shuffling stay outside the timed loop. Every probe is a key that was added, so
    // misses are not measured.
    const std::vector<unsigned int> probes = Shuffled(keys);
    for (auto _ : state) {
        long sum = 0;
        for (int i = 0; i < tableKeyCount; ++i) {
            // Reset for each probe, so a look-up that leaves it untouched adds nothing to the sum.
            int value = 0;
            table.FindElement(value, probes[i]);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * tableKeyCount);
}
BENCHMARK(BM_KxHashTableFind)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_StdUnorderedMapFind(benchmark::State &state)
{
    const auto &keys = Keys(state);
    std::unordered_map<unsigned int, int> table;
    for (int i = 0; i < tableKeyCount; ++i) {
        table.emplace(keys[i], i);
    }
    const std::vector<unsigned int> probes = Shuffled(keys);
    for (auto _ : state) {
        // For the sequential keys the values add up to 499,999,500,000, which needs more than 32
        // bits.
        long sum = 0;
        for (int i = 0; i < tableKeyCount; ++i) {
            auto found = table.find(probes[i]);
            // The end iterator must not be dereferenced, so a miss counts as 0.
            sum += (found != table.end() ? found->second : 0);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * tableKeyCount);
}
BENCHMARK(BM_StdUnorderedMapFind)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
