// The dynamic model's work outside drawing: a frame's state setting by class and the
// recomputation of every node's transformation for a model of 64 parts (what each airplane
// does every frame), and the reading of a model file of 1,000 parts.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/kxprintf.h"
#include "base/kxtextinputstream.h"
#include "render/kxvisualdnm.h"

namespace {

// n parts, each a triangle with two stored states and a class of eight, each part a child of
// the one made n / 8 parts before it.
std::vector<std::string> ModelLines(int n)
{
    std::vector<std::string> lines = {"DYNAMODEL", "DNMVER 1"};
    for (int i = 0; i < n; ++i) {
        const std::string name = "part" + std::to_string(i);
        lines.insert(lines.end(), {"PLG " + name, "CLA " + std::to_string(i % 8), "NVT 3", "V 0 0 0", "V 1 0 0", "V 0 1 0", "POS 0 0 1 0 0 0", "CNT 0.5 0 0",
                                   "STA 0 0 0 0 0 0 1", "STA 0 1 0 8192 4096 0 1"});
        if (i + n / 8 < n) {
            lines.push_back("CLD part" + std::to_string(i + n / 8));
        }
        lines.push_back("END");
    }
    return lines;
}

void Load(KxVisualDnm &model, const std::vector<std::string> &lines)
{
    std::vector<const char *> texts;
    for (const std::string &line : lines) {
        texts.push_back(line.c_str());
    }
    texts.push_back(nullptr);
    KxTextMemoryInputStream in(texts.data());
    model.Load(in, nullptr);
}

void BM_StatesAndTransformationsOfAFrame(benchmark::State &state)
{
    KxVisualDnm model;
    Load(model, ModelLines(64));
    double t = 0.0;
    for (auto _ : state) {
        for (int classId = 0; classId < 8; ++classId) {
            model.SetState(classId, 0, 1, t);
        }
        model.CacheTransformation();
        t = (t < 1.0 ? t + 0.01 : 0.0);
    }
    benchmark::DoNotOptimize(model.GetNodeState(1));
}
BENCHMARK(BM_StatesAndTransformationsOfAFrame);

void BM_ReadModelFile(benchmark::State &state)
{
    const std::vector<std::string> lines = ModelLines(1000);
    KxPrintf::masterSwitch = KXFALSE;
    for (auto _ : state) {
        KxVisualDnm model;
        Load(model, lines);
        benchmark::DoNotOptimize(model.GetModel());
    }
    KxPrintf::masterSwitch = KXTRUE;
}
BENCHMARK(BM_ReadModelFile)->Unit(benchmark::kMillisecond);

}  // namespace
