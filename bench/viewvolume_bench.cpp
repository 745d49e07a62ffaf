// Box visibility tests as the drawing code runs them: one view and projection, many boxes
// scattered around the viewer, about half of them in view.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/kxatt3.h"
#include "geometry/kxprojectiontransformation.h"
#include "geometry/kxviewpoint.h"
#include "geometry/kxviewvolume.h"

namespace {

struct BoxScene {
    KxProjectionTransformation proj;
    KxViewPoint view;
    std::vector<KxVec3> boxes;  // minimum and maximum corner of each box, one after the other

    BoxScene()
    {
        proj.SetNearFar(1.0, 2000.0);
        proj.SetAspectRatio(16.0 / 9.0);
        view.SetViewTarget(KxVec3(0.0, 0.0, 0.0));
        view.SetViewAttitude(KxAtt3(0.3, -0.1, 0.0));
        view.SetViewDistance(50.0);
        unsigned int seed = 12345;
        auto next = [&seed]() {
            // Unsigned arithmetic wraps at 32 bits by definition, so the fixed seed yields the
            // same sequence in every run.
            seed = seed * 1103515245u + 12345u;
            // Uses bits 8 to 23, scaled to 0 through 1 with both ends possible.
            return (double)((seed >> 8) & 0xffff) / 65535.0;
        };
        for (int i = 0; i < 4096; i++) {
            // Centres lie within 1000 of the origin in x and z and within 100 in y; a draw of 0.75
            // gives x = 500.
            const KxVec3 c(next() * 2000.0 - 1000.0, next() * 200.0 - 100.0, next() * 2000.0 - 1000.0);
            // Half sizes run from 1 to 21, never zero, so the first corner pushed is below the
            // second on each axis.
            const KxVec3 half(next() * 20.0 + 1.0, next() * 20.0 + 1.0, next() * 20.0 + 1.0);
            boxes.push_back(c - half);
            boxes.push_back(c + half);
        }
    }
};

const BoxScene &TheBoxScene(void)
{
    // Built on the first call and then shared, so both benchmarks test the same boxes.
    static const BoxScene scene;
    return scene;
}

void BM_ClipSpaceBoxVisibility(benchmark::State &state)
{
    const BoxScene &scene = TheBoxScene();
    const KxMatrix4x4 &viewMat = scene.view.GetViewMatrix();
    const KxMatrix4x4 &projMat = scene.proj.GetProjectionMatrix();
    long visible = 0;
    for (auto _ : state) {
        // Steps by two because each box takes two entries: 8192 corners make 4096 tests per
        // iteration, and the address of the first corner passes the pair.
        for (size_t i = 0; i < scene.boxes.size(); i += 2) {
            visible += KxIsBoundingBoxVisible(&scene.boxes[i], viewMat, projMat);
        }
    }
    // Using the sum after the loop keeps the compiler from dropping the tests.
    benchmark::DoNotOptimize(visible);
    state.SetItemsProcessed(state.iterations() * (long)(scene.boxes.size() / 2));
}
BENCHMARK(BM_ClipSpaceBoxVisibility);

void BM_DepthConeBoxVisibility(benchmark::State &state)
{
    const BoxScene &scene = TheBoxScene();
    const KxMatrix4x4 &viewMat = scene.view.GetViewMatrix();
    // This test takes no projection matrix, so the depth range is repeated here and has to agree
    // with SetNearFar in BoxScene.
    const double nearZ = 1.0, farZ = 2000.0, tanFov = 1.0;
    long visible = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < scene.boxes.size(); i += 2) {
            visible += KxIsBoundingBoxVisibleRH(&scene.boxes[i], viewMat, nearZ, farZ, tanFov);
        }
    }
    benchmark::DoNotOptimize(visible);
    state.SetItemsProcessed(state.iterations() * (long)(scene.boxes.size() / 2));
}
BENCHMARK(BM_DepthConeBoxVisibility);

}  // namespace
