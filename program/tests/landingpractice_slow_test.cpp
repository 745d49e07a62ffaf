// Every level of the landing practice, at each sample field with an ILS, flown to a stop by
// the autopilot's landing: it touches down within the time a practice takes, stays alive,
// and stops on the ground without running off it.

#include <string>

#include "menu/wzguimainmenu.h"
#include "program/tests/landingpractice_support.h"

namespace {

const double practiceLimit = 600.0;  // s: the slowest level takes about 300

TEST_F(LandingPracticeTest, EveryLevelIsFlownToAStopByTheAutopilot)
{
    for (const char *field : {"AOMORI", "HEATHROW"}) {
        for (int level = 0; level < WzGuiMainMenu::numLandingPracticeLevel; ++level) {
            SCOPED_TRACE(std::string(field) + " level " + std::to_string(level + 1));
            const LandingPracticeOutcome outcome = Fly(field, "F-16_FIGHTING_FALCON", level, practiceLimit);
            EXPECT_TRUE(outcome.touchedDown) << outcome.Describe();
            EXPECT_TRUE(outcome.stopped) << outcome.Describe();
            EXPECT_NE(WZOVERRUN, outcome.finalState) << outcome.Describe();
        }
    }
}

}  // namespace
