// The depth sort spread over a thread pool gives exactly the serial sort's order, keys and
// depths, below, at and above the split threshold of two particles a worker.
#include "render/kxglparticlemanager.h"

#include <gtest/gtest.h>

#include "base/tests/kxrecordingoutput.h"

#include <memory>
#include <random>
#include <vector>

namespace {

// A pool whose readiness lines (printed at every construction, past every switch) go to a
// recording sink instead of the test's output.
std::unique_ptr<KxThreadPool> QuietPool(int nWorker)
{
    KxRecordingOutput quiet;
    return std::unique_ptr<KxThreadPool>(new KxThreadPool(nWorker));
}

// n particles on a coarse grid, so that many share a depth and the stable order shows.
void AddRandomParticles(KxGLParticleManager &manager, long n, std::mt19937 &random)
{
    std::uniform_int_distribution<int> coordinate(-20, 20);
    for (long i = 0; i < n; ++i) {
        const KxVec3 position(coordinate(random), coordinate(random), coordinate(random));
        manager.Add(position, KxColor(), 1.0f, 0.0f, 0.0f);
    }
}

TEST(ParticleManagerPooledSort, EqualsTheSerialSort)
{
    std::mt19937 random(17);
    const KxVec3 eye(0.5, -2.0, -30.0);
    const KxVec3 viewDirection = KxVec3(0.0, 0.6, 0.8);
    for (int nWorker : {1, 2, 3, 4}) {
        std::unique_ptr<KxThreadPool> pool = QuietPool(nWorker);
        for (long n : {0L, 1L, 7L, 8L, 9L, 100L, 5001L}) {
            SCOPED_TRACE(testing::Message() << nWorker << " workers, " << n << " particles");
            KxGLParticleManager serial, pooled;
            AddRandomParticles(serial, n, random);
            pooled.particleArray = serial.particleArray;

            serial.Sort(eye, viewDirection);
            KxRecordingOutput output;
            pooled.Sort(eye, viewDirection, *pool);
            EXPECT_EQ(output.Take(), "");

            ASSERT_EQ(pooled.sortedIndex.GetN(), n);
            ASSERT_EQ(pooled.sortKey.GetN(), n);
            for (long i = 0; i < n; ++i) {
                ASSERT_EQ(pooled.sortedIndex[i], serial.sortedIndex[i]) << "position " << i;
                ASSERT_EQ(pooled.sortKey[i], serial.sortKey[i]) << "position " << i;
                ASSERT_EQ(pooled.particleArray[i].viewDepth, serial.particleArray[i].viewDepth) << "particle " << i;
            }
            for (long i = 1; i < n; ++i) {
                const long long a = pooled.sortedIndex[i - 1], b = pooled.sortedIndex[i];
                ASSERT_TRUE(pooled.sortKey[i - 1] < pooled.sortKey[i] || (pooled.sortKey[i - 1] == pooled.sortKey[i] && a < b)) << "position " << i;
            }
        }
    }
}

// A pooled sort after more particles were added sorts them all again.
TEST(ParticleManagerPooledSort, SortsAgainAfterAdding)
{
    std::unique_ptr<KxThreadPool> pool = QuietPool(4);
    KxGLParticleManager manager;
    const KxVec3 eye(0.0, 0.0, 0.0), ahead(0.0, 0.0, 1.0);
    for (int i = 0; i < 8; ++i) {
        manager.Add(KxVec3(0.0, 0.0, (double)i), KxColor(), 1.0f, 0.0f, 0.0f);
    }
    manager.Sort(eye, ahead, *pool);
    manager.Add(KxVec3(0.0, 0.0, 100.0), KxColor(), 1.0f, 0.0f, 0.0f);
    manager.Sort(eye, ahead, *pool);
    ASSERT_EQ(manager.sortedIndex.GetN(), 9);
    EXPECT_EQ(manager.sortedIndex[0], 8);
    EXPECT_EQ(manager.sortedIndex[8], 0);
}

}  // namespace
