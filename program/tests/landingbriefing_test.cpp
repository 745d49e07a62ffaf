// The landing-practice briefing without a window: its path by leg, the marker's run, the
// wind arrows' phase, its text lines, what ends it and what does not; and the run loop's
// briefing mode, which hands over to the flight.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "platform/tests/joystick_support.h"
#include "platform/wzjoystick.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "program/tests/runloop_support.h"
#include "program/wzrunloop.h"
#include "program/wzshowlandingpracticeinfo.h"

namespace {

void DrainBriefingInput(void)
{
    while (WzInkey() != 0 || WzInkeyChar() != 0) {
    }
}

class LandingBriefing : public ::testing::Test {
protected:
    void SetUp() override { DrainBriefingInput(); }
    void TearDown() override { DrainBriefingInput(); }

    WzShowLandingPracticeInfo briefing;
};

// The final approach's twenty points, then the leg: the base leg's 90-degree turn and
// fifteen steps across, the dog-leg's 30-degree turn and fifteen steps at 30 degrees,
// the final's nineteen more points straight out; any other leg has the final's twenty.
TEST_F(LandingBriefing, ThePathHasTheStartingLeg)
{
    double baseX = 0.0, baseY = 19.0;
    for (int k = 0; k <= 10; ++k) {
        baseX += sin(9.0 * k * M_PI / 180.0);
        baseY += cos(9.0 * k * M_PI / 180.0);
    }
    double dogX = 0.0, dogY = 19.0;
    for (int k = 0; k <= 5; ++k) {
        dogX += sin(6.0 * k * M_PI / 180.0);
        dogY += cos(6.0 * k * M_PI / 180.0);
    }
    const struct {
        int leg;
        long points;
        double lastX, lastY;
    } cases[] = {
        {4, 46, baseX + 15.0, baseY}, {5, 41, dogX + 7.5, dogY + 15.0 * 0.8660254}, {6, 39, 0.0, 38.0}, {0, 20, 0.0, 19.0}, {7, 20, 0.0, 19.0},
    };
    for (const auto &c : cases) {
        ASSERT_EQ(KXOK, briefing.SetUp(KXTRUE, c.leg, KxVec3(0.0, 0.0, 0.0), KXFALSE, KXFALSE)) << c.leg;
        const KxArray<KxVec2> &path = briefing.GetPath();
        ASSERT_EQ(c.points, (long)path.GetN()) << c.leg;
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(0.0, path[i].x) << c.leg << " point " << i;
            EXPECT_EQ((double)i, path[i].y) << c.leg << " point " << i;
        }
        EXPECT_NEAR(c.lastX, path.GetEndItem().x, 1e-9) << c.leg;
        EXPECT_NEAR(c.lastY, path.GetEndItem().y, 1e-9) << c.leg;
        EXPECT_EQ(c.points - 1, briefing.GetMarkerIndex()) << c.leg << ": the marker starts at the far end";
    }
}

// One point a frame toward the runway, never on point 0: 45, 44, ... 1, then 45 again.
TEST_F(LandingBriefing, TheMarkerRunsFromTheFarEndToPointOneAndStartsAgain)
{
    ASSERT_EQ(KXOK, briefing.SetUp(KXFALSE, 4, KxVec3(0.0, 0.0, 0.0), KXFALSE, KXFALSE));
    std::vector<long long> seen{briefing.GetMarkerIndex()};
    for (int i = 0; i < 46; ++i) {
        briefing.RunOneStep();
        seen.push_back(briefing.GetMarkerIndex());
    }
    std::vector<long long> expected;
    for (long long m = 45; m >= 1; --m) {
        expected.push_back(m);
    }
    expected.push_back(45);
    expected.push_back(44);
    EXPECT_EQ(expected, seen);
    EXPECT_EQ(KXFALSE, briefing.IsDone());
}

// The arrows drift 3 pixels a frame and jump back from 39 to -40; without wind (also a wind
// shorter than the tolerance) they stand at 0.
TEST_F(LandingBriefing, TheWindPhaseDriftsOnlyWithWind)
{
    const struct {
        KxVec3 wind;
        std::vector<long long> phases;  // after each of 16 steps
    } cases[] = {
        {KxVec3(7.5, 0.0, 0.0), {3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, -40, -37, -34}},
        {KxVec3(-2.5, 0.0, 9.0), {3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, -40, -37, -34}},
        {KxVec3(0.0, 0.0, 0.0), std::vector<long long>(16, 0)},
        {KxVec3(1e-6, 0.0, 0.0), std::vector<long long>(16, 0)},
        {KxVec3(0.0, 0.0, 7.5), std::vector<long long>(16, 0)},  // only x and y count
    };
    for (const auto &c : cases) {
        ASSERT_EQ(KXOK, briefing.SetUp(KXTRUE, 4, c.wind, KXFALSE, KXFALSE));
        EXPECT_EQ(0, briefing.GetWindPhase());
        std::vector<long long> phases;
        for (size_t i = 0; i < c.phases.size(); ++i) {
            briefing.RunOneStep();
            phases.push_back(briefing.GetWindPhase());
        }
        EXPECT_EQ(c.phases, phases) << c.wind.x << " " << c.wind.y << " " << c.wind.z;
    }
}

const char *BriefingColourName(const KxColor &col)
{
    const int rgb = (col.Ri() << 16) | (col.Gi() << 8) | col.Bi();
    return rgb == 0x00ff00 ? "green" : rgb == 0xffff00 ? "yellow" : rgb == 0xffffff ? "white" : "?";
}

std::string BriefingLines(const WzShowLandingPracticeInfo &briefing)
{
    std::string text;
    for (const WzShowLandingPracticeInfo::Line &line : briefing.GetLines()) {
        const char *colour = BriefingColourName(line.col);
        text += std::to_string(line.x) + "," + std::to_string(line.y) + " " + colour + " " + line.text + "\n";
    }
    return text;
}

// The title, the leg, the weather lines 16 pixels apart from y 136, the approach after
// them and the gear reminder 20 pixels below it.
TEST_F(LandingBriefing, TheTextLinesFollowTheLegAndTheWeather)
{
    const std::string title = "80,100 green << LANDING PRACTICE >>\n";
    const struct {
        KXBOOL left;
        int leg;
        KXBOOL ceiling, visibility;
        std::string lines;
    } cases[] = {
        {KXTRUE, 4, KXTRUE, KXTRUE,
         title + "80,116 white START ON LEFT BASE\n80,136 yellow CEILING 250FT OVERCAST\n80,152 yellow VISIBILITY 0.5 MILE\n"
                 "80,168 green ILS APPROACH\n80,188 white CHECK GEAR DOWN!\n"},
        {KXFALSE, 4, KXFALSE, KXFALSE, title + "80,116 white START ON RIGHT BASE\n80,136 green VISUAL APPROACH\n80,156 white CHECK GEAR DOWN!\n"},
        {KXTRUE, 5, KXTRUE, KXFALSE,
         title + "80,116 white START ON LEFT DOG-LEG\n80,136 yellow CEILING 250FT OVERCAST\n80,152 green ILS APPROACH\n80,172 white CHECK GEAR DOWN!\n"},
        {KXFALSE, 5, KXFALSE, KXTRUE,
         title + "80,116 white START ON RIGHT DOG-LEG\n80,136 yellow VISIBILITY 0.5 MILE\n80,152 green ILS APPROACH\n80,172 white CHECK GEAR DOWN!\n"},
        {KXFALSE, 6, KXFALSE, KXFALSE, title + "80,116 white START ON FINAL\n80,136 green VISUAL APPROACH\n80,156 white CHECK GEAR DOWN!\n"},
        {KXTRUE, 3, KXFALSE, KXFALSE, title + "80,136 green VISUAL APPROACH\n80,156 white CHECK GEAR DOWN!\n"},
    };
    for (const auto &c : cases) {
        ASSERT_EQ(KXOK, briefing.SetUp(c.left, c.leg, KxVec3(7.5, 0.0, 0.0), c.ceiling, c.visibility));
        EXPECT_EQ(c.lines, BriefingLines(briefing)) << c.leg;
    }
}

// What was typed before the briefing began is dropped; Space and Esc end it, another key does not.
TEST_F(LandingBriefing, KeysTypedBeforeItAreDroppedAndSpaceOrEscEndsIt)
{
    const struct {
        int key;
        KXBOOL ends;
    } cases[] = {{WZKEY_SPACE, KXTRUE}, {WZKEY_ESC, KXTRUE}, {WZKEY_ENTER, KXFALSE}, {WZKEY_A, KXFALSE}};
    for (const auto &c : cases) {
        WzPushKey(WZKEY_SPACE);
        WzPushKey(WZKEY_ESC);
        WzPushChar(' ');
        ASSERT_EQ(KXOK, briefing.SetUp(KXTRUE, 6, KxVec3(0.0, 0.0, 0.0), KXFALSE, KXFALSE));
        briefing.RunOneStep();
        EXPECT_EQ(KXFALSE, briefing.IsDone()) << "the keys that chose the practice";
        WzPushKey(c.key);
        briefing.RunOneStep();
        EXPECT_EQ(c.ends, briefing.IsDone()) << c.key;
        briefing.RunOneStep();
        EXPECT_EQ(c.ends, briefing.IsDone()) << c.key << ": done stays until the next set-up";
    }
}

// A pressed button of a joystick ends the briefing; the buttons let go do not.
TEST_F(LandingBriefing, AJoystickButtonEndsIt)
{
    WzTestJoystickSet joysticks(2);
    for (int i = 0; i < 2; ++i) {
        joysticks.Device(i).InitialAxes(2);
        joysticks.Device(i).InitialButtons(8);
    }
    KxRecordingOutput quiet;
    ASSERT_EQ(2, WzGetNumKxJoyReader());
    ASSERT_EQ(KXOK, briefing.SetUp(KXTRUE, 4, KxVec3(0.0, 0.0, 0.0), KXFALSE, KXFALSE));
    briefing.RunOneStep();
    EXPECT_EQ(KXFALSE, briefing.IsDone());
    joysticks.Device(1).Button(7, 1);
    briefing.RunOneStep();
    EXPECT_EQ(KXTRUE, briefing.IsDone());

    joysticks.Device(1).Button(7, 0);
    ASSERT_EQ(KXOK, briefing.SetUp(KXTRUE, 4, KxVec3(0.0, 0.0, 0.0), KXFALSE, KXFALSE));
    briefing.RunOneStep();
    EXPECT_EQ(KXFALSE, briefing.IsDone()) << "released again";
    joysticks.Device(0).Button(0, 1);
    briefing.RunOneStep();
    EXPECT_EQ(KXTRUE, briefing.IsDone());
}

// Run mode 2 steps the briefing; dismissed, it gives way to the regular flight at the
// joystick-centring screen, with its step counter at 0.
TEST(LandingBriefingRunMode, TheFlightTakesOffWhenTheBriefingIsDismissed)
{
    TestConfigDir config;
    KxRecordingOutput output;
    WzRunLoop loop{WzRunLoop::StepByStepInitializationOption()};
    loop.Initialize(WzWorld::InitializationOption());
    EXPECT_EQ(nullptr, loop.GetLandingPracticeInfo());

    loop.ChangeSimulationState(WZSIMSTATE_DONE);
    ASSERT_EQ(KXOK, loop.StartShowLandingPracticeInfoMode(KXFALSE, 5, KxVec3(2.5, 0.0, 0.0), KXTRUE, KXFALSE));
    ASSERT_NE(nullptr, loop.GetLandingPracticeInfo());
    EXPECT_EQ(WzRunLoop::KXRUNMODE_SHOWLANDINGPRACTICEINFO, loop.GetCurrentRunMode());
    EXPECT_EQ(40, loop.GetLandingPracticeInfo()->GetMarkerIndex());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(1, loop.RunOneStep());
    }
    EXPECT_EQ(WzRunLoop::KXRUNMODE_SHOWLANDINGPRACTICEINFO, loop.GetCurrentRunMode());
    EXPECT_EQ(3, loop.GetCurrentRunModeCounter());
    EXPECT_EQ(37, loop.GetLandingPracticeInfo()->GetMarkerIndex());

    WzPushKey(WZKEY_SPACE);
    EXPECT_EQ(1, loop.RunOneStep());
    EXPECT_EQ(WzRunLoop::KXRUNMODE_FLY_REGULAR, loop.GetCurrentRunMode());
    EXPECT_EQ(0, loop.GetCurrentRunModeCounter());
    EXPECT_EQ(1, loop.GetNumRunMode());
    EXPECT_EQ(WZSIMSTATE_CENTERJOYSTICK, loop.GetSimulationState());

    // The briefing is reused by the next practice, which starts it afresh.
    const WzShowLandingPracticeInfo *first = loop.GetLandingPracticeInfo();
    ASSERT_EQ(KXOK, loop.StartShowLandingPracticeInfoMode(KXTRUE, 4, KxVec3(0.0, 0.0, 0.0), KXFALSE, KXFALSE));
    EXPECT_EQ(first, loop.GetLandingPracticeInfo());
    EXPECT_EQ(KXFALSE, loop.GetLandingPracticeInfo()->IsDone());
    EXPECT_EQ(45, loop.GetLandingPracticeInfo()->GetMarkerIndex());
    output.Take();
    loop.Free();
    EXPECT_EQ(nullptr, loop.GetLandingPracticeInfo());
    EXPECT_EQ("Free 1\nFree 2\nFree 3\nFree 4\nFree 5\nFree 6\nFree 7\nFree 8\n", output.Take());
}

// Run mode 2 without a briefing made (nothing started one) falls back to the menu.
TEST(LandingBriefingRunMode, WithoutABriefingTheMenuComesBack)
{
    TestConfigDir config;
    KxRecordingOutput output;
    WzRunLoop loop{WzRunLoop::StepByStepInitializationOption()};
    loop.Initialize(WzWorld::InitializationOption());
    loop.ChangeRunMode(WzRunLoop::KXRUNMODE_SHOWLANDINGPRACTICEINFO);
    EXPECT_EQ(1, loop.RunOneStep());
    EXPECT_EQ(WzRunLoop::KXRUNMODE_MENU, loop.GetCurrentRunMode());
}

}  // namespace
