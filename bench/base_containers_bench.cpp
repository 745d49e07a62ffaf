// Appending to KxArray against std::vector, and building and searching KxString against
// std::string.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/kxarray.h"
#include "base/kxstring.h"

namespace {

// Times three jobs on KxArray and KxString and the same jobs on std::vector and std::string:
// appending integers, building a list of names, and finding names by linear search. The two
// benchmarks of a pair share their counts and input, so a change to one must go into the other or
// the figures no longer compare. MakeNames feeds both string jobs from outside the timed loops.
const int appendCount = 1000000;

void BM_KxArrayAppendInts(benchmark::State &state)
{
    for (auto _ : state) {
        // A new array for each iteration, so that growing from empty to a million items, and
        // destroying it, is part of the time.
        KxArray<int> array;
        for (int i = 0; i < appendCount; ++i) {
            array.AppendItem(i);
        }
        benchmark::DoNotOptimize(array.GetArray());
    }
    state.SetItemsProcessed(state.iterations() * appendCount);
}
BENCHMARK(BM_KxArrayAppendInts);

void BM_StdVectorAppendInts(benchmark::State &state)
{
    for (auto _ : state) {
        std::vector<int> array;
        for (int i = 0; i < appendCount; ++i) {
            array.push_back(i);
        }
        benchmark::DoNotOptimize(array.data());
    }
    state.SetItemsProcessed(state.iterations() * appendCount);
}
BENCHMARK(BM_StdVectorAppendInts);

// Names as the readers make them: short keywords and longer file paths.
std::vector<std::string> MakeNames(int n)
{
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) {
        // Steps of 7919 modulo the prime 100003 scatter the numbers without a repeat for n up to
        // 100003: i = 3 gives "scenery/airport_23757" and i = 13 gives 102947 % 100003, so
        // "KEY2944".
        std::string name = (i % 3 == 0 ? "scenery/airport_" : "KEY") + std::to_string(i * 7919 % 100003);
        names.push_back(name);
    }
    return names;
}

const int nameCount = 4096;

void BM_KxStringBuildList(benchmark::State &state)
{
    const std::vector<std::string> names = MakeNames(nameCount);
    for (auto _ : state) {
        KxArray<KxString> list;
        for (const std::string &name : names) {
            KxString s;
            s.Set(name.c_str());
            s.Append(".dat");
            list.Append(std::move(s));
        }
        benchmark::DoNotOptimize(list.GetArray());
    }
    state.SetItemsProcessed(state.iterations() * nameCount);
}
BENCHMARK(BM_KxStringBuildList);

void BM_StdStringBuildList(benchmark::State &state)
{
    const std::vector<std::string> names = MakeNames(nameCount);
    for (auto _ : state) {
        std::vector<std::string> list;
        for (const std::string &name : names) {
            std::string s;
            // Goes through c_str() as the KxString side does, so that both start from a plain C
            // string.
            s.assign(name.c_str());
            s.append(".dat");
            list.push_back(std::move(s));
        }
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(state.iterations() * nameCount);
}
BENCHMARK(BM_StdStringBuildList);

const int queryCount = 256;

void BM_KxStringSearchList(benchmark::State &state)
{
    const std::vector<std::string> names = MakeNames(nameCount);
    KxArray<KxString> list;
    for (const std::string &name : names) {
        list.AppendItem(KxString(name.c_str()));
    }
    std::vector<KxString> queries;
    for (int i = 0; i < queryCount; ++i) {
        // 37 shares no factor with 4096, so the 256 queries are different names spread over the
        // list: i = 111 asks for 4107 % 4096 = 11. Each is in the list, so found ends at 256.
        queries.push_back(KxString(names[(size_t)(i * 37 % nameCount)].c_str()));
    }
    for (auto _ : state) {
        long found = 0;
        for (const KxString &query : queries) {
            for (const KxString &s : list) {
                // Comparing lengths first leaves strcmp only the names of equal length.
                if (s.Strlen() == query.Strlen() && strcmp(s.Txt(), query.Txt()) == 0) {
                    ++found;
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * queryCount);
}
BENCHMARK(BM_KxStringSearchList);

void BM_StdStringSearchList(benchmark::State &state)
{
    const std::vector<std::string> names = MakeNames(nameCount);
    std::vector<std::string> list(names.begin(), names.end());
    std::vector<std::string> queries;
    for (int i = 0; i < queryCount; ++i) {
        queries.push_back(names[(size_t)(i * 37 % nameCount)]);
    }
    for (auto _ : state) {
        long found = 0;
        for (const std::string &query : queries) {
            for (const std::string &s : list) {
                if (s == query) {
                    ++found;
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * queryCount);
}
BENCHMARK(BM_StdStringSearchList);

}  // namespace
