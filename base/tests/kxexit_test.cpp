#include <gtest/gtest.h>

#include <cstdio>

#include "base/kxexit.h"

namespace {

void SayCleanedUp(void)
{
    fputs("cleaned up\n", stderr);
}

// A clean-up that fails the way a fatal error in it would: by leaving through KxExit itself.
void FailWhileCleaningUp(void)
{
    fputs("cleaning up\n", stderr);
    KxExit(4);
}

// The clean-up runs before the process ends, with the status given; without one the process
// just ends; a clean-up that ends in KxExit is not run again.
TEST(KxExit, RunsTheCleanUpOnceThenEnds)
{
    EXPECT_EXIT(
        {
            KxSetExitCleanUp(SayCleanedUp);
            KxExit(3);
        },
        testing::ExitedWithCode(3), "^cleaned up\n$");
    EXPECT_EXIT(
        {
            KxSetExitCleanUp(nullptr);
            KxExit(5);
        },
        testing::ExitedWithCode(5), "^$");
    EXPECT_EXIT(
        {
            KxSetExitCleanUp(FailWhileCleaningUp);
            KxExit(1);
        },
        testing::ExitedWithCode(4), "^cleaning up\n$");
}

}  // namespace
