#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/tests/stderrcapture_support.h"
#include "app/wzstdio.h"

// The capture's directory is removed at exit only by the process that made it: a forked death
// test's child that ends with exit() leaves it, and the parent's capture goes on taking errors.
TEST(StderrCaptureTest, ForkedChildsExitLeavesTheParentsCaptureInPlace)
{
    WzStderrCapture capture;
    wzStderr.Printf("before\n");
    EXPECT_EQ("before\n", capture.Take());
    EXPECT_EXIT(exit(0), ::testing::ExitedWithCode(0), "");
    wzStderr.Printf("after\n");
    EXPECT_EQ("after\n", capture.Take());
}
