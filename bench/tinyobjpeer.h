#ifndef KX_BENCH_TINYOBJPEER_H
#define KX_BENCH_TINYOBJPEER_H

// The reference the mesh file benchmarks measure their OBJ and mesh loads against: one
// timed load per iteration of an OBJ file by tinyobjloader, its counts checked as the
// benchmark grid's or as given.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <tiny_obj_loader.h>

#include "bench/benchgrid.h"

// check(state, nVertex, nTriangle) marks the benchmark as failed when the counts are wrong.
template <class CheckCounts>
void LoadObjWithTinyobjloader(benchmark::State &state, const std::string &fn, CheckCounts check)
{
    for (auto _ : state) {
        tinyobj::attrib_t attrib;
        std::vector<tinyobj::shape_t> shapes;
        std::vector<tinyobj::material_t> materials;
        std::string warn, err;
        tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, fn.c_str(), nullptr, false);
        long long nTriangle = 0;
        for (const tinyobj::shape_t &shape : shapes) {
            nTriangle += (long long)shape.mesh.num_face_vertices.size();
        }
        check(state, (long long)attrib.vertices.size() / 3, nTriangle);
    }
}

inline void LoadBenchGridObjWithTinyobjloader(benchmark::State &state, const std::string &fn)
{
    LoadObjWithTinyobjloader(state, fn, CheckBenchGridCounts);
}

#endif
