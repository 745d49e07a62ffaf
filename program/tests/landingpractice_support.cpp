/*
 * Flies landing practices for the tests by setting one up on a run loop, giving the player's
 * airplane the landing autopilot and stepping the simulation until the airplane stands, is no
 * longer alive or runs out of time. The suite makes the configuration directory, the loop and the
 * canvas once, and Fly sets up each practice on that same loop. What happens on the way is
 * gathered in an outcome, which Describe turns into one line for failure messages.
 */
#include "program/tests/landingpractice_support.h"

#include <unistd.h>

#include <sstream>

#include "app/wzrandom.h"
#include "base/tests/kxrecordingoutput.h"
#include "ai/wzlandingautopilot.h"
#include "dialogs/wzguiautopilotdialog.h"
#include "menu/tests/menuscreen_support.h"
#include "menu/wzguimaincanvas.h"
#include "os/tests/ostest_support.h"
#include "sim/wzflightrun.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "world/wzairplane.h"

namespace {

const double practiceFrame = 0.05;  // s a frame simulates, as a 20-frame-a-second program
const double standingSpeed = 0.5;   // m/s below which an airplane on the ground stands

// The player's airplane given the landing pilot of the autopilot menu, as its Landing item does.
void EngageLandingPilot(WzSimulation &sim)
{
    // The dialog lives only for this call, while Fly goes on reading the pilot it engaged after
    // the dialog is deleted.
    WzGuiAutoPilotDialog *menu = WzGuiAutoPilotDialog::Create();
    menu->Make(&sim);
    menu->Landing();
    WzGuiAutoPilotDialog::Delete(menu);
}

}  // namespace

TestConfigDir *LandingPracticeTest::config = nullptr;
WzRunLoop *LandingPracticeTest::loop = nullptr;
RunLoopTestCanvas *LandingPracticeTest::canvas = nullptr;

std::string LandingPracticeOutcome::Describe(void) const
{
    std::ostringstream out;
    out << "flown " << flown << " s, " << (touchedDown ? "touched down" : "never touched down");
    if (touchedDown) {
        out << " at " << touchDown.x << ", " << touchDown.y << ", " << touchDown.z << " after " << touchDownTime << " s";
    }
    out << ", " << (stopped ? "stopped" : "not stopped") << ", final state " << (int)finalState << ", phases";
    // Seconds are cut, not rounded: phase 3 entered at 41.95 s prints as 3@41.
    for (const std::pair<int, double> &phase : phases) {
        out << " " << phase.first << "@" << (int)phase.second;
    }
    return out.str();
}

void LandingPracticeTest::SetUpTestSuite()
{
    config = new TestConfigDir;
    loop = NewSampleCatalogueRunLoop();
    canvas = new RunLoopTestCanvas;
    loop->SetMainCanvas(canvas);
}

void LandingPracticeTest::TearDownTestSuite()
{
    KxRecordingOutput quiet;
    // The loop goes first, while the canvas it was given and the configuration directory still
    // exist.
    delete loop;
    delete canvas;
    delete config;
    loop = nullptr;
    canvas = nullptr;
    config = nullptr;
}

void LandingPracticeTest::SetUp()
{
    WzTestUserDir();
    // The seed is set once a test, not once a flight: several Fly calls in one test draw on one
    // running sequence.
    WzSeedRandom(20181124);
}

LandingPracticeOutcome LandingPracticeTest::Fly(const char *field, const char *airplane, int level, double limitSeconds)
{
    LandingPracticeOutcome outcome;
    KxTestCwdGuard cwd;
    EXPECT_EQ(0, chdir(KX_SOURCE_DIR "/runtime"));
    KxRecordingOutput quiet;  // the set-up's and the pilots' lines
    const WzGuiMainCanvas::LandingPracticeLevel practice = WzGuiMainCanvas::LandingPracticeLevelOf(level);
    KXBOOL leftPattern = KXFALSE;
    if (loop->SetUpLandingPracticeMode(field, airplane, leftPattern, practice.leg, practice.crossWind, practice.lowCloud, practice.lowVisibility) != KXOK) {
        // ADD_FAILURE, because the ASSERT macros cannot be used in a function that returns a
        // value; the caller gets an outcome with nothing flown.
        ADD_FAILURE() << "level " << level << " at " << field << " cannot be set up";
        return outcome;
    }
    WzSimulation &sim = *loop->GetWorld()->GetSimulation();
    sim.GetRun().PrepareRunSimulation();
    EngageLandingPilot(sim);
    WzAirplane *air = sim.GetPlayerAirplane();
    if (air == nullptr || air->GetAutopilot() == nullptr) {
        ADD_FAILURE() << "no player airplane with a landing pilot";
        return outcome;
    }
    const double start = sim.CurrentTime();
    while (sim.CurrentTime() - start < limitSeconds && air->IsAlive() == KXTRUE && !outcome.stopped) {
        double dt = practiceFrame;
        sim.SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepUnrecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying,
                            WZUSERCONTROL_NONE, WzSimulation::stepReserved);
        // Asked for anew at each step, and its type checked before the cast, so a step without a
        // landing pilot just adds no phase.
        const WzAutopilot *pilot = air->GetAutopilot();
        if (pilot != nullptr && pilot->Type() == WzAutopilot::TYPE_LANDING) {
            const int phase = static_cast<const WzLandingAutopilot *>(pilot)->landingPhase;
            // Only changes are kept: phases 1, 1, 2, 2, 1 give three entries.
            if (outcome.phases.empty() || outcome.phases.back().first != phase) {
                outcome.phases.emplace_back(phase, sim.CurrentTime() - start);
            }
        }
        const WzAirplaneProperty &prop = air->Prop();
        // Only the first contact is recorded; a bounce neither clears nor moves it.
        if (!outcome.touchedDown && prop.IsOnGround() == KXTRUE) {
            outcome.touchedDown = true;
            outcome.touchDown = air->GetPosition();
            outcome.touchDownTime = sim.CurrentTime() - start;
        }
        // The airplane must be on the ground in this very step, so a slow moment during a bounce
        // does not count; 0.49 m/s stands, 0.5 does not.
        outcome.stopped = outcome.touchedDown && prop.IsOnGround() == KXTRUE && prop.GetVelocity() < standingSpeed;
    }
    outcome.flown = sim.CurrentTime() - start;
    outcome.finalState = air->Prop().GetFlightState();
    return outcome;
}
