// KxKeyWordList::GetId against std::lower_bound over the same words, on a table of 189
// keywords (the size of the largest reader table), looking up every word and some misses.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/kxkeywordlist.h"

namespace {

// Runs the same probes through two lookups, each prepared outside its timed loop from the shared
// KeyWords table. Each adds up the ids it finds and hands the sum to DoNotOptimize, so the
// searches cannot be discarded as unused work. Both report single lookups as items, which makes
// their rates comparable.
const int wordCount = 189;

const std::vector<std::string> &KeyWords()
{
    static std::vector<std::string> words = [] {
        std::vector<std::string> w;
        const char *stems[] = {"IDENTIFY", "CATEGORY", "AFTBURNR", "THRSTMIL", "WEIGHCLN", "STRENGTH", "CRITAOAP"};
        for (int i = 0; i < wordCount; ++i) {
            // For example, i = 3 gives the bare stem THRSTMIL and i = 4 gives WEIGHCLN4.
            w.push_back(std::string(stems[i % 7]) + (i % 3 == 0 ? "" : std::to_string(i)));
        }
        return w;
    }();
    return words;
}

// Every word once, then as many words that are not in the table.
const std::vector<std::string> &Probes()
{
    static std::vector<std::string> probes = [] {
        std::vector<std::string> p = KeyWords();
        for (const auto &w : KeyWords()) {
            // No word ends in X, so each of these misses, yet it differs from a real word only at
            // its last character.
            p.push_back(w + "X");
        }
        return p;
    }();
    return probes;
}

void BM_KxKeyWordListGetId(benchmark::State &state)
{
    std::vector<const char *> words;
    for (const auto &w : KeyWords()) {
        words.push_back(w.c_str());
    }
    // MakeList receives no count, so the null pointer marks the end of the table.
    words.push_back(nullptr);
    KxKeyWordList list;
    list.MakeList(words.data());
    for (auto _ : state) {
        long sum = 0;
        for (const auto &p : Probes()) {
            sum += list.GetId(p.c_str());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Probes().size());
}
BENCHMARK(BM_KxKeyWordListGetId);

void BM_StdLowerBound(benchmark::State &state)
{
    std::vector<std::pair<const char *, int>> sorted;
    for (int i = 0; i < wordCount; ++i) {
        // The index travels with its word, so sorting does not lose the word's place in the table.
        sorted.push_back({KeyWords()[i].c_str(), i});
    }
    auto less = [](const std::pair<const char *, int> &a, const std::pair<const char *, int> &b) { return std::strcmp(a.first, b.first) < 0; };
    std::sort(sorted.begin(), sorted.end(), less);
    for (auto _ : state) {
        long sum = 0;
        for (const auto &p : Probes()) {
            const std::pair<const char *, int> probe{p.c_str(), 0};
            auto found = std::lower_bound(sorted.begin(), sorted.end(), probe, less);
            // lower_bound gives the first entry not less than the probe, so a miss must be told
            // apart: IDENTIFYX lands on STRENGTH and WEIGHCLNX on end(), and both count as -1.
            sum += (found != sorted.end() && std::strcmp(found->first, probe.first) == 0 ? found->second : -1);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Probes().size());
}
BENCHMARK(BM_StdLowerBound);

}  // namespace
