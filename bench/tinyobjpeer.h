#ifndef KX_BENCH_TINYOBJPEER_H
#define KX_BENCH_TINYOBJPEER_H

// The reference the mesh file benchmarks measure their OBJ and mesh loads against: one
// timed load per iteration of the benchmark grid's OBJ file by tinyobjloader, its counts
// checked as the grid's.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <tiny_obj_loader.h>

#include "bench/benchgrid.h"

inline void LoadBenchGridObjWithTinyobjloader(benchmark::State &state, const std::string &fn)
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
        CheckBenchGridCounts(state, (long long)attrib.vertices.size() / 3, nTriangle);
    }
}

#endif
