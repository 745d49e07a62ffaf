#ifndef WZ_PROGRAM_TESTS_LANDINGPRACTICE_SUPPORT_H
#define WZ_PROGRAM_TESTS_LANDINGPRACTICE_SUPPORT_H

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/kxvec3.h"
#include "program/tests/runloop_support.h"
#include "program/wzrunloop.h"
#include "vehicle/wzairplaneproperty.h"

// What became of one landing practice flown by the autopilot's landing.
struct LandingPracticeOutcome {
    double flown = 0.0;          // s simulated
    bool touchedDown = false;    // on the ground after flying
    KxVec3 touchDown;            // where it first touched, m
    double touchDownTime = 0.0;  // s after the start
    bool stopped = false;        // standing still on the ground after the touch-down
    WZFLIGHTSTATE finalState = WZFLYING;
    std::vector<std::pair<int, double>> phases;  // the landing pilot's phases, each with the time it began, s
    std::string Describe(void) const;            // the fields above, for a failure's message
};

// One run loop over the sample catalogue of runtime/ for a whole test program, with a canvas
// for its message boxes and a configuration directory of its own. A practice level is set up
// as the menu's landing-practice command sets it up (WzGuiMainCanvas::LandingPracticeLevelOf),
// its flight prepared as the run loop starts it, and the player's airplane given the pilot of
// the in-flight autopilot menu's Landing; then the flight is flown headless, frame by frame,
// until the airplane stands still after touching down or the limit has passed.
class LandingPracticeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // The practice of level (0 to 14) at the field in that airplane, flown; a failure is added
    // when the level cannot be set up.
    static LandingPracticeOutcome Fly(const char *field, const char *airplane, int level, double limitSeconds);

    static TestConfigDir *config;
    static WzRunLoop *loop;
    static RunLoopTestCanvas *canvas;
};

#endif
