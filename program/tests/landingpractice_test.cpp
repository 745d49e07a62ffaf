// The visual landing practice at HEATHROW from the base leg, 16 km out (the menu's fourth
// level), flown to a stop by the autopilot's landing: it goes straight into the approach in
// front of it. Flying past the field and round it to the runway's other end, as it did,
// touches down only after more than four minutes. The slow test flies every level.

#include "program/tests/landingpractice_support.h"

namespace {

const double straightInLimit = 240.0;  // s to the touch-down of a straight-in approach from there

TEST_F(LandingPracticeTest, TheVisualBaseLegPracticeAtHeathrowGoesStraightInAndStops)
{
    const LandingPracticeOutcome outcome = Fly("HEATHROW", "F-16_FIGHTING_FALCON", 3, 600.0);
    EXPECT_TRUE(outcome.touchedDown) << outcome.Describe();
    EXPECT_LT(outcome.touchDownTime, straightInLimit) << outcome.Describe();
    EXPECT_TRUE(outcome.stopped) << outcome.Describe();
    EXPECT_NE(WZOVERRUN, outcome.finalState) << outcome.Describe();
}

}  // namespace
