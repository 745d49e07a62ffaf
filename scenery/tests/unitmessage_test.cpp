#include <gtest/gtest.h>

#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "scenery/wzunit.h"

namespace {

std::string received;
int calls = 0;

void Collect(const char *text)
{
    received += text;
    ++calls;
}

// The program's error output takes the run's one unit message; nothing reaches KxErrOut.
TEST(WzUnit, MessageGoesToTheSetOutputOncePerRun)
{
    KxRecordingOutput output;
    WzSetUnitMessageOutput(Collect);
    double value = 3.0;
    EXPECT_EQ(KXERR, WzGetAngle(value, "90"));
    EXPECT_EQ(3.0, value);
    EXPECT_EQ(KXERR, WzGetSpeed(value, "90"));
    EXPECT_EQ(1, calls);
    EXPECT_EQ("Unkown or Inproper Unit 90\n", received);
    EXPECT_EQ("", output.Take());
    WzSetUnitMessageOutput(nullptr);
}

}  // namespace
