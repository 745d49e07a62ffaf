/*
 * Lets four threads print at once through a KxPrintf object, the KxPrintf constructor, KxErrOut
 * and KxStreamOut, then checks that the one shared recorder holds each line unbroken and the lines
 * of each thread in order.
 */
#include "base/kxprintf.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/tests/kxrecordingoutput.h"

namespace {

// Threads printing through every way out at once: the recorder keeps each text whole.
TEST(OutputThreads, RecorderKeepsEveryTextWhole)
{
    enum { THREADS = 4, LINES = 200 };
    KxRecordingOutput recorded;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        // t is captured by value because the loop goes on changing it while the thread runs.
        threads.emplace_back([t] {
            KxPrintf own;
            for (int i = 0; i < LINES; ++i) {
                switch (i % 4) {
                case 0:
                    own.Printf("thread %d line %d\n", t, i);
                    break;
                case 1:
                    KxPrintf("thread %d line %d\n", t, i);
                    break;
                case 2:
                    KxErrOut("thread %d line %d\n", t, i);
                    break;
                default:
                    KxStreamOut(KXSTDERR, "thread %d line %d\n", t, i);
                    break;
                }
            }
        });
    }
    // Joined before Take, so that no text can arrive after the recorder is emptied.
    for (std::thread &thread : threads) {
        thread.join();
    }

    std::map<int, int> nextLine;  // per thread, the line it printed next
    std::istringstream lines(recorded.Take());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        int t = -1;
        int i = -1;
        ASSERT_EQ(sscanf(line.c_str(), "thread %d line %d", &t, &i), 2) << line;
        EXPECT_EQ(i, nextLine[t]) << line;
        nextLine[t] = i + 1;
        ++count;
    }
    EXPECT_EQ(count, THREADS * LINES);
    EXPECT_EQ(recorded.Text(), "");
}

}  // namespace
