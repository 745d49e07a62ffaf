#ifndef KX_BENCH_BENCHGRID_H
#define KX_BENCH_BENCHGRID_H

// The mesh the file benchmarks load and save: a bumpy grid of BenchGridX x BenchGridY
// quadrilaterals, each cut into two triangles, 1,000,000 triangles in all; and the names of
// the temporary files they write it to.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/kxvec3.h"

const int BenchGridX = 1000, BenchGridY = 500;  // 2 * BenchGridX * BenchGridY triangles

// A name in the temporary directory for this process: stem, the process id, then suffix.
inline std::string BenchTempName(const char *stem, const char *suffix)
{
    const char *dir = getenv("TMPDIR");
    return std::string(dir != nullptr ? dir : "/tmp") + "/" + stem + std::to_string(getpid()) + suffix;
}

// Makes the grid through the caller's mesh: addVertex(position) gives a vertex handle,
// addTriangle(corners) adds the triangle of three handles, in the grid's row order.
template <class VertexHandle, class AddVertex, class AddTriangle>
void MakeBenchGrid(AddVertex addVertex, AddTriangle addTriangle)
{
    std::vector<VertexHandle> vtx;
    for (int y = 0; y <= BenchGridY; ++y) {
        for (int x = 0; x <= BenchGridX; ++x) {
            vtx.push_back(addVertex(KxVec3(x * 0.25, y * 0.25, std::sin(x * 0.05) * std::cos(y * 0.07))));
        }
    }
    for (int y = 0; y < BenchGridY; ++y) {
        for (int x = 0; x < BenchGridX; ++x) {
            const int i = y * (BenchGridX + 1) + x;
            const VertexHandle a[3] = {vtx[i], vtx[i + 1], vtx[i + BenchGridX + 2]};
            const VertexHandle b[3] = {vtx[i], vtx[i + BenchGridX + 2], vtx[i + BenchGridX + 1]};
            addTriangle(a);
            addTriangle(b);
        }
    }
}

// Marks the benchmark as failed when a load did not give the whole grid.
inline void CheckBenchGridCounts(benchmark::State &state, long long nVertex, long long nTriangle)
{
    if (nVertex != (BenchGridX + 1LL) * (BenchGridY + 1LL) || nTriangle != 2LL * BenchGridX * BenchGridY) {
        state.SkipWithError("the file did not give the whole mesh");
    }
}

#endif
