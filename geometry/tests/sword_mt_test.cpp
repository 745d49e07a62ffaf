/*
 * Runs the same slicing, inside-test, clipping and fan jobs first on one thread and then on four,
 * and compares the numbers exactly. Threads share only the read-only outlines; each job has its
 * own slicer and buffers.
 */
#include <gtest/gtest.h>

#include <math.h>

#include <thread>
#include <vector>

#include "geometry/kxclip.h"
#include "geometry/kxinsidetest.h"
#include "geometry/kxsword.h"
#include "geometry/kxtriangulateconvexpolygon.h"

// The mesh drawing buffers triangulate and clip on several threads at once, each with its
// own slicer: the results on parallel threads must be those of one thread alone.

namespace {

// A comb of teeth concave outlines of different sizes.
std::vector<KxVec2> Comb(int teeth)
{
    // An outline has 2 + 4 * teeth corners, so 6 for one tooth and 26 for six.
    std::vector<KxVec2> p = {KxVec2(0, 0), KxVec2(2.0 * teeth, 0)};
    for (int t = teeth - 1; t >= 0; --t) {
        p.push_back(KxVec2(2.0 * t + 2, 3));
        p.push_back(KxVec2(2.0 * t + 1, 3));
        p.push_back(KxVec2(2.0 * t + 1, 1));
        p.push_back(KxVec2(2.0 * t, 1));
    }
    // The last pass ends at (0, 1). Raising that corner to (0, 3) gives the left side its full
    // height, with a slanted edge down to (1, 1).
    p.back() = KxVec2(0, 3);
    return p;
}

// Everything one drawing-buffer job computes for an outline, flattened into numbers.
std::vector<double> Job(const std::vector<KxVec2> &outline)
{
    std::vector<double> out;
    KxSword sword;
    sword.SetInitialPolygon((long)outline.size(), outline.data(), nullptr);
    sword.Triangulate(KXCONVEXNIZE_DEFAULT);
    for (int i = 0; i < sword.GetNumPolygon(); ++i) {
        const KxVec3 *p = sword.GetPolygon(i);
        for (int k = 0; k < sword.GetNumVertexOfPolygon(i); ++k) {
            out.push_back(p[k].x);
            out.push_back(p[k].y);
        }
    }
    for (int k = 0; k < 50; ++k) {
        const KxVec2 q(0.37 * k, 0.061 * k);
        out.push_back(KxCheckInsidePolygon2(q, (long)outline.size(), outline.data()));
    }
    std::vector<KxVec3> space;
    for (const KxVec2 &v : outline) {
        // The points lie in the tilted plane z = x / 2, so clipping works on a polygon that is not
        // parallel to a coordinate plane.
        space.push_back(KxVec3(v.x, v.y, 0.5 * v.x));
    }
    KxVec3 clipped[256];
    int count = 0;
    KxClipPolygon3(count, clipped, 256, (int)space.size(), space.data(), KxVec3(1, 0.5, 0), KxVec3(5, 2.5, 9));
    for (int i = 0; i < count; ++i) {
        out.push_back(clipped[i].x + clipped[i].y + clipped[i].z);
    }
    // The outline is concave, so the fan need not cover it; only the equality of the numbers
    // between threads matters.
    const KxArray<long, 1> fan = KxTriangulateConvexPolygon(KxConstArrayMask<KxVec2>((long)outline.size(), outline.data()));
    out.insert(out.end(), fan.begin(), fan.end());
    return out;
}

TEST(SwordThreads, ParallelJobsGiveTheResultsOfOneThread)
{
    std::vector<std::vector<KxVec2>> outlines;
    for (int teeth = 1; teeth <= 6; ++teeth) {
        outlines.push_back(Comb(teeth));
    }
    std::vector<std::vector<double>> alone;
    for (const auto &o : outlines) {
        alone.push_back(Job(o));
    }
    const int threads = 4;
    // The outer vector has its full size before the threads start, and thread t appends only to
    // results[t], so no lock is needed.
    std::vector<std::vector<std::vector<double>>> results(threads);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
            for (int round = 0; round < 3; ++round) {
                for (size_t i = 0; i < outlines.size(); ++i) {
                    // Starting at outline t makes the threads work on different outlines at the
                    // same time.
                    results[t].push_back(Job(outlines[(i + t) % outlines.size()]));
                }
            }
        });
    }
    for (std::thread &th : pool) {
        th.join();
    }
    for (int t = 0; t < threads; ++t) {
        ASSERT_EQ(3 * outlines.size(), results[t].size());
        for (size_t j = 0; j < results[t].size(); ++j) {
            // Undoes the rotation by t: for thread 2, job 11 is position 5 in its round, hence
            // outline (5 + 2) % 6 = 1.
            EXPECT_EQ(alone[(j % outlines.size() + t) % outlines.size()], results[t][j]) << "thread " << t << ", job " << j;
        }
    }
}

}  // namespace
