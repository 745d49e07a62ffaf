#include "base/kxmergesort.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"

namespace {

// The parallel sort gives exactly the serial result, values and equal-key order included,
// for sizes below, at and above the split threshold of 2 keys per worker.
TEST(KxParallelMergeSort, EqualsTheSerialSort)
{
    std::mt19937 random(2);
    for (int nWorker : {1, 2, 3, 4}) {
        KxThreadPool pool(nWorker);
        for (long n : {0L, 1L, 7L, 8L, 9L, 33L, 1000L, 20001L}) {
            std::vector<int> keys(n), values(n);
            for (long i = 0; i < n; ++i) {
                keys[i] = (int)(random() % 50);
                values[i] = (int)i;
            }
            std::vector<int> serialKeys = keys, serialValues = values;
            KxMergeSort(n, serialKeys.data(), serialValues.data());
            KxParallelMergeSort(n, keys.data(), values.data(), pool);
            ASSERT_EQ(serialKeys, keys) << nWorker << " workers, " << n << " keys";
            ASSERT_EQ(serialValues, values) << nWorker << " workers, " << n << " keys";
        }
    }
}

TEST(KxParallelMergeSort, KeysOnly)
{
    KxThreadPool pool(4);
    std::vector<double> keys = {8, 7, 6, 5, 4, 3, 2, 1};
    KxParallelMergeSort((long)keys.size(), keys.data(), nullptr, pool);
    EXPECT_EQ((std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}), keys);
}

// Without memory for the buffers nothing is sorted and nothing reaches the workers.
TEST(KxParallelMergeSort, FailedBufferAllocationIsAnErrorAndChangesNothing)
{
    KxThreadPool pool(2);
    for (long allocationsBefore : {0L, 1L}) {  // the key buffer, then the value buffer
        std::vector<int> keys(100), values(100);
        for (int i = 0; i < 100; ++i) {
            keys[i] = 100 - i;
            values[i] = i;
        }
        const std::vector<int> keysBefore = keys, valuesBefore = values;
        KxRecordingOutput recorded;
        kxAllocationsBeforeFailure = allocationsBefore;
        const KXRESULT result = KxParallelMergeSort(100, keys.data(), values.data(), pool);
        kxAllocationsBeforeFailure = -1;
        EXPECT_EQ(KXERR, result) << allocationsBefore;
        EXPECT_EQ(keysBefore, keys) << allocationsBefore;
        EXPECT_EQ(valuesBefore, values) << allocationsBefore;
        EXPECT_NE(std::string::npos, recorded.Take().find("Out of memory")) << allocationsBefore;
    }
    std::vector<int> keys = {3, 1, 2, 0};
    EXPECT_EQ(KXOK, KxParallelMergeSort(4, keys.data(), nullptr, pool));
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), keys);
}

}  // namespace
