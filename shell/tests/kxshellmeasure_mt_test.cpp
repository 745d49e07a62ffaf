#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "kxshellfixture.h"
#include "shell/kxshell.h"

namespace {

// Several threads ask one shell for its box while the cache is stale, as the drawing-buffer
// jobs do, and read polygon centres, normals and colours alongside. Every thread must see
// the box of the current positions; ThreadSanitizer checks that the cache fill is guarded.
TEST(KxShellMeasureThreads, StaleBoxFilledOnceWhileOthersRead)
{
    KxShell shell;
    KxMakeTestGrid(shell, 12, 12);
    std::vector<KxShell::PolygonHandle> polygons;
    for (KxShell::PolygonHandle plHd : shell.AllPolygon()) {
        shell.SetNormalOfPolygon(plHd, KxVec3(0, 0, 1));
        polygons.push_back(plHd);
    }
    const KxShell::VertexHandle corner = shell.FindPrevVertex(KxShell::VertexHandle());
    const int nThread = 4;

    for (int round = 0; round < 6; ++round) {
        const KxVec3 moved(12 + round, 12, round);
        shell.ModifyVertexPosition(corner, moved);  // leaves the cache stale

        std::atomic<int> ready{0};
        std::vector<KxVec3> mins(nThread), maxs(nThread);
        std::vector<double> centreSums(nThread);
        std::vector<int> badNormals(nThread);
        std::vector<std::thread> threads;
        for (int t = 0; t < nThread; ++t) {
            threads.emplace_back([&, t] {
                ++ready;
                while (ready < nThread) {
                    std::this_thread::yield();
                }
                shell.GetBoundingBox(mins[t], maxs[t]);
                for (KxShell::PolygonHandle plHd : polygons) {
                    KxVec3 cen;
                    centreSums[t] += shell.GetCenterOfPolygon(cen, plHd).x;
                    badNormals[t] += (shell.GetNormal(plHd).z != 1.0) + (shell.GetColor(plHd).Ri() != 128);
                }
                KxVec3 mn, mx;
                shell.GetBoundingBox(mn, mx);
                badNormals[t] += (mn.x != mins[t].x || mx.z != maxs[t].z);
            });
        }
        for (std::thread &th : threads) {
            th.join();
        }
        for (int t = 0; t < nThread; ++t) {
            EXPECT_EQ(0.0, mins[t].x) << "round " << round << " thread " << t;
            EXPECT_EQ(0.0, mins[t].z) << "round " << round << " thread " << t;
            EXPECT_EQ(moved.x, maxs[t].x) << "round " << round << " thread " << t;
            EXPECT_EQ(moved.z, maxs[t].z) << "round " << round << " thread " << t;
            EXPECT_DOUBLE_EQ(centreSums[0], centreSums[t]) << "round " << round << " thread " << t;
            EXPECT_EQ(0, badNormals[t]) << "round " << round << " thread " << t;
        }
    }
}

}  // namespace
