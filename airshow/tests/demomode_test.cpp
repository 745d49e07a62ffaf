// The run of a demonstration on the fixture's field: what ends it (the user's input, the
// time limit, the rules of the dogfight and the landing), the record trimming and the
// schedule of the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ai/wzdogfight.h"
#include "ai/wzlandingautopilot.h"
#include "airshow/tests/demoflight_support.h"
#include "airshow/wzairshowcontrol.h"
#include "airshow/wzdemomode.h"
#include "app/wzrandom.h"
#include "base/kxtolerance.h"
#include "base/tests/kxrecordingoutput.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "sim/wzflightrun.h"
#include "sim/wzflightmessages.h"
#include "sim/wzflightviews.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"

namespace {

// Gives each test a seeded random generator, an empty key buffer and a DemoFlight without
// airplanes. A test places its jets, gives them pilots, calls Prepare and then steps; losses are
// staged between steps by setting an airplane's state directly, so that the next step has to
// notice them.
class DemoRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WzSeedRandom(64);
        // A key left over from an earlier test would end the demonstration in its first frame.
        WzFlightRun::ClearKeyBuffer();
    }
    void TearDown() override { WzFlightRun::ClearKeyBuffer(); }
    WzAirplane *Jet(double x, int iff) { return demo.Jet(x, iff); }  // level
    WzAirplane *Dogfighter(double x, int iff, double gLimit) { return demo.Dogfighter(x, iff, gLimit); }
    // Returns the pilot so that a test can put it into a landing phase of its choice.
    WzLandingAutopilot *LandingPilot(WzAirplane *air)
    {
        WzLandingAutopilot *pilot = WzLandingAutopilot::Create();
        air->SetAutopilot(pilot);
        return pilot;
    }
    static void Kill(WzAirplane *air) { air->Prop().SetState(WZDEAD, WZDIEDOF_NULL); }
    // Shot down: a spinning wreck, still alive but no longer active.
    static void ShootDown(WzAirplane *air) { air->Prop().SetState(WZDEADSPIN, WZDIEDOF_NULL); }

    // Declared before demo, so it is built first and destroyed last and also covers the flight's
    // own construction and destruction.
    KxRecordingOutput quiet;  // the flight's and the pilots' lines
    DemoFlight demo;
};

// WZKEY_ALT alone is exempt: WZKEY_LEFT_ALT is another code and ends the demonstration. Of the
// mouse, a left or right press counts, but not a release, a move or the middle button; one touch
// is ignored and two end it.
TEST(DemoModeInputTest, AltAndTheMiddleButtonDoNotEndADemonstration)
{
    struct Case {
        int key, mouseEvent, touches;
        KXBOOL ends;
    } cases[] = {
        {0, WZMOUSEEVENT_NONE, 0, KXFALSE},        {WZKEY_ALT, WZMOUSEEVENT_NONE, 0, KXFALSE}, {WZKEY_SPACE, WZMOUSEEVENT_NONE, 0, KXTRUE},
        {WZKEY_ESC, WZMOUSEEVENT_NONE, 0, KXTRUE}, {WZKEY_A, WZMOUSEEVENT_NONE, 0, KXTRUE},    {WZKEY_LEFT_ALT, WZMOUSEEVENT_NONE, 0, KXTRUE},
        {0, WZMOUSEEVENT_LBUTTONDOWN, 0, KXTRUE},  {0, WZMOUSEEVENT_RBUTTONDOWN, 0, KXTRUE},   {0, WZMOUSEEVENT_MBUTTONDOWN, 0, KXFALSE},
        {0, WZMOUSEEVENT_LBUTTONUP, 0, KXFALSE},   {0, WZMOUSEEVENT_MOVE, 0, KXFALSE},         {0, WZMOUSEEVENT_NONE, 1, KXFALSE},
        {0, WZMOUSEEVENT_NONE, 2, KXTRUE},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.ends, DemoModeInputEndsDemonstration(c.key, c.mouseEvent, c.touches)) << c.key << " " << c.mouseEvent << " " << c.touches;
    }
}

TEST_F(DemoRunTest, AKeyOtherThanAltEndsTheDemonstrationByTheUser)
{
    // One fighter on each side, so that the rule for a beaten side cannot end the run before the
    // keys do.
    Dogfighter(0.0, 0, 9.0);
    Dogfighter(600.0, 1, 7.0);
    WzDemoModeInfo info(WZDEMOMODE_DOGFIGHT);
    demo.Prepare(info);
    EXPECT_STREQ(DemoFlight::message, demo.Sim().GetDemoCaption());
    WzPushKey(WZKEY_ALT);
    EXPECT_EQ(1, demo.Step(info));
    EXPECT_EQ(KXFALSE, info.endedByUser);
    // Kept to show below that the frame which reads the ending key returns before it advances the
    // flight, hence the exact comparison.
    const double clock = demo.Sim().CurrentTime();
    EXPECT_GT(clock, 0.0) << "the step was flown";
    WzPushKey(WZKEY_SPACE);
    EXPECT_EQ(0, demo.Step(info));
    EXPECT_EQ(KXTRUE, info.endedByUser);
    EXPECT_EQ(clock, demo.Sim().CurrentTime()) << "the ending frame flies no step";
    EXPECT_EQ(KXOK, AfterDemoMode(demo.Sim(), info));
    // AfterDemoMode also takes the message off the screen.
    EXPECT_STREQ("", demo.Sim().GetDemoCaption());
}

// A longer message than the old fixed buffer is kept whole.
TEST_F(DemoRunTest, TheMessageIsKeptAtAnyLength)
{
    Jet(0.0, 0);
    const std::string longMessage(600, 'x');
    WzDemoModeInfo info(WZDEMOMODE_LANDING);
    // Called directly, because DemoFlight::Prepare passes its own fixed message.
    PrepareRunDemoMode(demo.Sim(), info, longMessage.c_str(), 0.0);
    EXPECT_EQ(longMessage, demo.Sim().GetDemoCaption());
}

TEST_F(DemoRunTest, TheTimeLimitEndsTheDemonstrationAndZeroMeansNone)
{
    for (const double limit : {0.0, 2.0}) {
        SCOPED_TRACE(limit);
        // Begins the flight again for each limit, which removes the airplanes of the pass before
        // and lets CurrentTime be compared with the limit itself.
        demo.Flight().UseSampleField("TEST_FIELD");
        Dogfighter(0.0, 0, 9.0);
        Dogfighter(600.0, 1, 7.0);
        WzDemoModeInfo info(WZDEMOMODE_DOGFIGHT);
        PrepareRunDemoMode(demo.Sim(), info, DemoFlight::message, limit);
        // The 4 s are longer than the 2 s limit, so an answer of 0 comes from the limit and not
        // from Run giving up.
        const int answer = demo.Run(info, 4.0);
        if (limit == 0.0) {
            EXPECT_EQ(1, answer);
            EXPECT_GE(demo.Sim().CurrentTime(), 4.0);
        } else {
            EXPECT_EQ(0, answer);
            EXPECT_GE(demo.Sim().CurrentTime(), limit);
            // Frames are 0.05 s long, so the end is noticed within two frames of the limit.
            EXPECT_LT(demo.Sim().CurrentTime(), limit + 0.1);
        }
        EXPECT_EQ(KXFALSE, info.endedByUser);
    }
}

// Two against two: the first loss of a side schedules nothing, the last one the end 10 s
// later, which the user's flag does not record.
TEST_F(DemoRunTest, ADogfightEndsTenSecondsAfterASideIsOut)
{
    Dogfighter(0.0, 0, 9.0);
    Dogfighter(-300.0, 0, 9.0);
    WzAirplane *south1 = Dogfighter(3000.0, 1, 7.0);
    WzAirplane *south2 = Dogfighter(3300.0, 1, 7.0);
    for (WzAirplane *air : {south1, south2}) {
        // Jet places them at 1000 m, so this lifts them to 5000 m, high enough for the wrecks to
        // stay in the air until the scheduled end.
        PilotFlight::SetFlying(air, air->GetPosition() + KxVec3(0.0, 4000.0, 0.0), KxAtt3(0.0, 0.0, 0.0), 130.0);  // no crash within 20 s
    }
    WzDemoModeInfo info(WZDEMOMODE_DOGFIGHT);
    demo.Prepare(info);
    EXPECT_EQ(WzFlightViews::WZAIRTOAIRVIEW, demo.Sim().GetViews().GetMainWindowViewMode());
    EXPECT_NE(nullptr, demo.Sim().GetViews().GetViewTargetAirplane());
    // Zero means that no view change is scheduled.
    EXPECT_EQ(0.0, info.nextViewChangeTime);
    ShootDown(south1);
    ASSERT_EQ(1, demo.Step(info));
    EXPECT_EQ(KXFALSE, demo.Sim().GetRun().DemoModeOneSideWon());
    // A terminateTime of about zero means that no end is scheduled: the second airplane of the
    // side still flies.
    EXPECT_LT(info.terminateTime, KxTolerance);
    ShootDown(south2);
    ASSERT_EQ(1, demo.Step(info));
    EXPECT_EQ(KXTRUE, demo.Sim().GetRun().DemoModeOneSideWon());
    const double end = info.terminateTime;
    // Counted from the clock after the step that noticed the loss.
    EXPECT_NEAR(demo.Sim().CurrentTime() + 10.0, end, 1e-9);
    // 20 s leave ample room for the 10 s wait, so the 0 is the scheduled end.
    EXPECT_EQ(0, demo.Run(info, 20.0));
    EXPECT_GE(demo.Sim().CurrentTime(), end);
    EXPECT_LT(demo.Sim().CurrentTime(), end + 0.1);
    // The side stays beaten in each later step; if every step set the end anew, it would move
    // ahead of the clock and never come.
    EXPECT_EQ(end, info.terminateTime) << "a scheduled end never moves";
    EXPECT_EQ(KXFALSE, info.endedByUser);
}

TEST_F(DemoRunTest, OneSideWonCountsOnlyActiveAirplanesOfTheTwoTeams)
{
    WzAirplane *north = Jet(0.0, 0);
    WzAirplane *south = Jet(500.0, 1);
    // Side 2 belongs to neither team. It is still flying when south is killed, yet the answer is
    // already KXTRUE.
    WzAirplane *third = Jet(1000.0, 2);
    EXPECT_EQ(KXFALSE, demo.Sim().GetRun().DemoModeOneSideWon());
    Kill(south);
    EXPECT_EQ(KXTRUE, demo.Sim().GetRun().DemoModeOneSideWon()) << "another side does not count";
    Kill(north);
    Kill(third);
    // With both sides empty the answer is KXTRUE as well, so a fight that destroys everyone also
    // comes to an end.
    EXPECT_EQ(KXTRUE, demo.Sim().GetRun().DemoModeOneSideWon()) << "neither side has one";
}

// When the pilots are no longer dogfighters there is no pair: the demonstration ends at its
// next view change, and the pair in view stays.
TEST_F(DemoRunTest, ADogfightWithoutAPairEndsAtTheNextViewChange)
{
    WzAirplane *a = Dogfighter(0.0, 0, 9.0);
    WzAirplane *b = Dogfighter(600.0, 1, 7.0);
    WzDemoModeInfo info(WZDEMOMODE_DOGFIGHT);
    demo.Prepare(info);
    WzAirplane *target = demo.Sim().GetViews().GetViewTargetAirplane(), *second = demo.Sim().GetViews().GetViewSecondAirplane();
    // Replaced only after Prepare, which needs two dogfighters to choose the pair in view.
    a->SetAutopilot(WzLandingAutopilot::Create());
    b->SetAutopilot(WzLandingAutopilot::Create());
    // Prepare leaves no change scheduled in a dogfight, and the missing pair is noticed only when
    // a change is due, so the test schedules one.
    info.nextViewChangeTime = demo.Sim().CurrentTime() + 1.0;
    EXPECT_EQ(0, demo.Run(info, 5.0));
    EXPECT_GT(demo.Sim().CurrentTime(), 1.0);
    EXPECT_LT(demo.Sim().CurrentTime(), 1.2);
    // A failed search for a new pair must not clear the old one, as the last frames are still
    // drawn from it.
    EXPECT_EQ(target, demo.Sim().GetViews().GetViewTargetAirplane());
    EXPECT_EQ(second, demo.Sim().GetViews().GetViewSecondAirplane());
    EXPECT_EQ(KXFALSE, info.endedByUser);
}

// The dogfight camera: 8 s after one of the pair stops, a new pair from the other side for
// 5 s, then behind it again with no change scheduled.
TEST_F(DemoRunTest, TheDogfightCameraChangesPairAfterALoss)
{
    Dogfighter(0.0, 0, 9.0);
    Dogfighter(-300.0, 0, 8.0);
    Dogfighter(3000.0, 1, 7.0);
    Dogfighter(3300.0, 1, 6.0);
    WzDemoModeInfo info(WZDEMOMODE_DOGFIGHT);
    demo.Prepare(info);
    // The loss is taken from the pair in view, since that is what makes the camera schedule a
    // change.
    Kill(demo.Sim().GetViews().GetViewSecondAirplane());
    ASSERT_EQ(1, demo.Step(info));
    const double change = info.nextViewChangeTime;
    EXPECT_NEAR(demo.Sim().CurrentTime() + 8.0, change, 1e-9);
    // Run takes a duration, so the time already flown is subtracted. The extra 0.06 s is just over
    // one 0.05 s frame: with 8.00 s to go, the last step starts at 8.05 s, past the change, and no
    // further step follows.
    ASSERT_EQ(1, demo.Run(info, change - demo.Sim().CurrentTime() + 0.06));
    EXPECT_EQ(WzFlightViews::WZAIRFROMAIRVIEW, demo.Sim().GetViews().GetMainWindowViewMode());
    EXPECT_TRUE(demo.Sim().GetViews().GetViewSecondAirplane()->Prop().IsActive());
    // Either of the two may be the player's airplane, so both places are accepted.
    EXPECT_TRUE(demo.Sim().IsPlayerAirplane(demo.Sim().GetViews().GetViewTargetAirplane()) ||
                demo.Sim().IsPlayerAirplane(demo.Sim().GetViews().GetViewSecondAirplane()));
    const double back = info.nextViewChangeTime;
    // The 5 s count from the step that made the change, which comes a little after the scheduled
    // time; the bounds allow for those frames.
    EXPECT_GT(back, change + 4.9);
    EXPECT_LT(back, change + 5.2);
    ASSERT_EQ(1, demo.Run(info, back - demo.Sim().CurrentTime() + 0.06));
    EXPECT_EQ(WzFlightViews::WZAIRTOAIRVIEW, demo.Sim().GetViews().GetMainWindowViewMode());
    // Back to zero: the camera stays with this pair until another loss.
    EXPECT_EQ(0.0, info.nextViewChangeTime);
}

// Each row changes one condition of the landing rule. The first row is the control: a jet in its
// pattern under a landing pilot goes on.
TEST_F(DemoRunTest, ALandingEndsWhenItsAirplaneStopsOrItsPilotIsNoLanderAtOnce)
{
    struct Case {
        const char *what;
        double speed;  // m/s
        int phase;     // -1: no pilot, -2: a dogfight pilot
        int answer;
    } cases[] = {
        {"flying on", 130.0, WzLandingAutopilot::PHASE_DOWNWIND, 1},
        {"stopped", 0.0, WzLandingAutopilot::PHASE_STOPPED, 0},
        {"no pilot", 130.0, -1, 0},
        {"no lander", 130.0, -2, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        demo.Flight().UseSampleField("TEST_FIELD");
        // The speed also chooses the place: a jet at 0 m/s has to stand on the runway, as in the
        // air it would fall.
        const bool onRunway = c.speed < 50.0;
        WzAirplane *air = onRunway ? demo.Flight().PlaceAirplane("TEST_JET", "RWY09_START") : Jet(0.0, 0);
        demo.Sim().SetPlayerAirplane(air, KXFALSE);
        // A phase of -1 matches neither branch and leaves the airplane without a pilot.
        if (c.phase >= 0) {
            WzLandingAutopilot *pilot = LandingPilot(air);
            pilot->landingPhase = c.phase;
        } else if (c.phase == -2) {
            air->SetAutopilot(WzDogfight::Create());
        }
        WzDemoModeInfo info(WZDEMOMODE_LANDING);
        demo.Prepare(info);
        // Set to the opposite beforehand: an ending by rule has to write KXFALSE, while a step
        // that goes on leaves the flag as it was.
        info.endedByUser = KXTRUE;
        air->Prop().SetVelocity(air->GetAttitude().GetForwardVector() * c.speed);
        // The pilot flies its phase on: the rule reads it after the step.
        EXPECT_EQ(c.answer, demo.Step(info));
        EXPECT_EQ(c.answer == 0 ? KXFALSE : KXTRUE, info.endedByUser);
    }
}

TEST_F(DemoRunTest, ALandingWithoutAPlayerEndsAtOnce)
{
    WzAirplane *air = Jet(0.0, 0);
    LandingPilot(air);
    // The airplane still has its landing pilot; only the player is missing, which shows that the
    // rule follows the player's airplane.
    demo.Sim().SetPlayerAirplane(nullptr, KXFALSE);
    WzDemoModeInfo info(WZDEMOMODE_LANDING);
    demo.Prepare(info);
    EXPECT_EQ(0, demo.Step(info));
}

TEST_F(DemoRunTest, ACrashEndsALandingThreeSecondsLater)
{
    WzAirplane *air = Jet(0.0, 0);
    demo.Sim().SetPlayerAirplane(air, KXFALSE);
    LandingPilot(air)->landingPhase = WzLandingAutopilot::PHASE_DOWNWIND;
    WzDemoModeInfo info(WZDEMOMODE_LANDING);
    demo.Prepare(info);
    // A step with the airplane intact goes on, so the end found below is due to the crash.
    ASSERT_EQ(1, demo.Step(info));
    Kill(air);
    ASSERT_EQ(1, demo.Step(info));
    const double end = info.terminateTime;
    // Unlike a landing pilot that is missing, a crash does not end the run at once: the answer
    // stays 1 and the end is set 3 s ahead.
    EXPECT_NEAR(demo.Sim().CurrentTime() + 3.0, end, 1e-9);
    EXPECT_EQ(0, demo.Run(info, 10.0));
    EXPECT_GE(demo.Sim().CurrentTime(), end);
    EXPECT_LT(demo.Sim().CurrentTime(), end + 0.1);
}

// Without keep-record every record is cut to its latest 2048 samples each step; with it the
// record grows.
TEST_F(DemoRunTest, TrimmingKeepsTheLatest2048SamplesUnlessTheRecordIsKept)
{
    for (const KXBOOL keep : {KXFALSE, KXTRUE}) {
        SCOPED_TRACE(keep);
        demo.Flight().UseSampleField("TEST_FIELD");
        WzAirplane *air = Jet(0.0, 0);
        WzDemoModeInfo info(WZDEMOMODE_DOGFIGHT);
        demo.Prepare(info);
        // The samples run from 0.00001 s to 0.03 s, all before the first step's at 0.05 s, so the
        // record's times stay in rising order.
        for (int i = 0; i < 3000; ++i) {
            ASSERT_EQ(KXTRUE, air->Record(1e-5 * (i + 1), KXTRUE));  // between the preparation's sample and the step's
        }
        const long long before = air->GetRecord()->GetNumRecord();
        ASSERT_GT(before, 3000);
        // About ten steps, each of which records one sample and, without keep-record, trims.
        demo.Run(info, 0.5, KXTRUE, keep);
        const WzRecord<WzFlightRecord> &rec = *air->GetRecord();
        if (keep == KXTRUE) {
            EXPECT_GT(rec.GetNumRecord(), before);
        } else {
            ASSERT_EQ(2048, rec.GetNumRecord());
            double first = 0.0, last = 0.0;
            rec.GetElement(first, 0);
            rec.GetElement(last, 2047);
            // The preparation's sample, the 3000 here and about ten from the steps make some 3011.
            // Cutting to 2048 drops the first 963, so the oldest one left lies near 0.0096 s,
            // above the bound of 0.009 s. Had the earliest samples been kept, it would be 0.
            EXPECT_GT(first, 1e-5 * 900) << "the latest samples";
            EXPECT_GE(last, 0.05) << "the step's own sample is the last";
        }
    }
}

// Calls the trimming directly, without a step, so the counts are exact.
TEST_F(DemoRunTest, RecordTrimmingCutsAirplanesAndGroundObjects)
{
    WzAirplane *air = Jet(0.0, 0);
    WzGround *gnd = demo.Flight().PlaceGround("TEST_TANK", KxVec3(100.0, 0.0, 100.0));
    ASSERT_NE(nullptr, gnd);
    for (int i = 0; i < 2500; ++i) {
        air->Record(0.05 * i, KXTRUE);
        gnd->Record(0.05 * i, KXTRUE);
    }
    // With one sample it is far below 2048, and trimming must neither empty nor extend it.
    WzAirplane *shortOne = Jet(500.0, 0);
    shortOne->Record(0.0, KXTRUE);
    EXPECT_EQ(KXOK, demo.Sim().GetRun().DemoModeRipOffEarlyPartOfRecord());
    EXPECT_EQ(2048, air->GetRecord()->GetNumRecord());
    EXPECT_EQ(2048, gnd->GetRecord()->GetNumRecord());
    EXPECT_EQ(1, shortOne->GetRecord()->GetNumRecord()) << "a short record stays";
    double t = 0.0;
    air->GetRecord()->GetElement(t, 0);
    // Of samples 0 to 2499 the first 452 go, so the oldest left is number 452, at 22.6 s.
    EXPECT_NEAR(0.05 * (2500 - 2048), t, 1e-9);
}

// A change of view every 20 s: at the first step past each scheduled time, the next counted
// from that step.
TEST_F(DemoRunTest, TheLandingCameraChangesAbout20_40_60Seconds)
{
    WzAirplane *air = Jet(0.0, 0);
    demo.Sim().SetPlayerAirplane(air, KXFALSE);
    WzLandingAutopilot *pilot = LandingPilot(air);
    WzDemoModeInfo info(WZDEMOMODE_LANDING);
    demo.Prepare(info);
    EXPECT_EQ(20.0, info.nextViewChangeTime);
    std::vector<double> changes;
    KxRecordingOutput cameraLines;
    // 65 s take in the third change at about 60 s and stop well before a fourth near 80 s.
    while (demo.Sim().CurrentTime() < 65.0) {
        // Held in its pattern at speed, so that only the camera's schedule acts.
        pilot->landingPhase = WzLandingAutopilot::PHASE_DOWNWIND;
        PilotFlight::SetFlying(air, KxVec3(0.0, 1000.0, 0.0), KxAtt3(0.0, 0.0, 0.0), 130.0);
        // Both are read before the step, because the camera counts from the clock at the start of
        // the step, not from the one after it.
        const double scheduled = info.nextViewChangeTime, now = demo.Sim().CurrentTime();
        ASSERT_EQ(1, demo.Step(info));
        // A new scheduled time is the sign that this step changed the view.
        if (info.nextViewChangeTime != scheduled) {
            EXPECT_GT(now, scheduled);
            EXPECT_NEAR(now + 20.0, info.nextViewChangeTime, 1e-9);
            changes.push_back(now);
        }
    }
    ASSERT_EQ(3u, changes.size());
    for (int k = 0; k < 3; ++k) {
        EXPECT_GT(changes[k], 20.0 * (k + 1));
        // Each change may come up to one 0.05 s frame late and the next counts from it, so the
        // delay adds up: the third may come as late as 60.15 s.
        EXPECT_LT(changes[k], 20.0 * (k + 1) + 0.05 * (k + 1) + 1e-6);
    }
}

// Three jets of a team under air-show pilots holding formation on the first.
class AirshowRunTest : public DemoRunTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, for its seed and its empty key buffer.
        DemoRunTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            team[i] = Jet(60.0 * i, 0);
            WzAirshowControl *pilot = WzAirshowControl::Create();
            // The first jet is named as its own leader too, with an offset of zero.
            pilot->SetLeader(team[0]);
            // Each slot sits 20 m further back on both axes than the one before: the third is at
            // (-40, 0, -40) from the leader, whatever its starting place.
            pilot->SetShouldBe(KxVec3(-20.0 * i, 0.0, -20.0 * i));
            team[i]->SetAutopilot(pilot);
            // The show's rules look for the team in info, so a jet left out here would not be
            // watched.
            info.formationPos[i] = team[i];
        }
        info.acroType = 3;
        // With 7 s and a shift between -2 and +1.99 s the first change falls between 5 and 8.99 s,
        // the bounds tested below.
        info.viewChangeInterval = 7.0;
    }
    // Goes through every message slot and counts those in use that hold exactly this text, so two
    // equal messages count as two.
    int LostControlMessages(void)
    {
        int n = 0;
        for (int slot = 0; slot < WzTimedMessage::NUM_SLOT; ++slot) {
            const WzTimedMessage *msg = demo.Sim().GetMessages().GetTimedMessage(slot);
            n += (msg->IsFree() != KXTRUE && std::wstring(msg->message.Txt()) == L"An airplane lost control! Aborting the maneuver!") ? 1 : 0;
        }
        return n;
    }
    WzAirplane *team[3] = {};
    WzDemoModeInfo info{WZDEMOMODE_AIRSHOW};
};

TEST_F(AirshowRunTest, TheFirstViewChangeIsTheIntervalMovedByUpToTwoSeconds)
{
    // Many seeds, since a single one would test just one shift. No step is flown between them, so
    // the clock stays at zero and the scheduled time is the interval itself.
    for (unsigned int seed = 1; seed <= 20; ++seed) {
        WzSeedRandom(seed);
        demo.Prepare(info);
        EXPECT_GE(info.nextViewChangeTime, 5.0);
        EXPECT_LE(info.nextViewChangeTime, 8.99 + 1e-9);
    }
}

TEST_F(AirshowRunTest, TwoAirplanesLostInOneStepGiveTwoMessagesAndTheEnd3sLater)
{
    demo.Prepare(info);
    // One step with the whole team flying, so that the messages counted later come from the
    // losses.
    ASSERT_EQ(1, demo.Step(info, KXTRUE, KXFALSE));
    EXPECT_EQ(KXFALSE, demo.Sim().GetConfig().drawPlayerNameAlways);
    EXPECT_EQ(KXTRUE, demo.Sim().GetConfig().useDelayedCamera);
    // Both are lost before the same step: the first loss found must not keep the second from being
    // reported, even though it already sets the end.
    ShootDown(team[1]);
    ShootDown(team[2]);
    ASSERT_EQ(1, demo.Step(info, KXTRUE, KXFALSE));
    EXPECT_EQ(2, LostControlMessages());
    const double end = info.terminateTime;
    EXPECT_NEAR(demo.Sim().CurrentTime() + 3.0, end, 1e-9);
    // The two are still lost in this step; the end already set is what keeps their messages from
    // being repeated.
    ASSERT_EQ(1, demo.Step(info, KXTRUE, KXFALSE));
    EXPECT_EQ(2, LostControlMessages()) << "once the end is set, no more";
    EXPECT_EQ(0, demo.Run(info, 5.0, KXTRUE, KXFALSE));
    EXPECT_GE(demo.Sim().CurrentTime(), end);
    EXPECT_LT(demo.Sim().CurrentTime(), end + 0.1);
}

TEST_F(AirshowRunTest, TheShowEndsWhenTheFirstAirplanesFigureIsAccomplished)
{
    demo.Prepare(info);
    // Set beforehand, so that the KXFALSE at the end shows that the accomplished figure cleared
    // it.
    info.endedByUser = KXTRUE;
    // The second airplane is done first, and the show has to go on.
    WzAirshowControl::GetAirshowAP(team[1])->accomplished = KXTRUE;
    ASSERT_EQ(1, demo.Step(info, KXTRUE, KXFALSE)) << "only the first airplane's figure counts";
    WzAirshowControl::GetAirshowAP(team[0])->accomplished = KXTRUE;
    EXPECT_EQ(0, demo.Step(info, KXTRUE, KXFALSE));
    EXPECT_EQ(KXFALSE, info.endedByUser);
}

// The opening seconds of the sample landing demonstration (the whole landing is a slow
// test): the leader boarded under its landing pilot, its two wingmen and the airplane
// behind, a landing view chosen and the next one due at 20 s.
TEST(DemoModeSampleTest, TheSampleLandingDemonstrationRunsUnderItsCamera)
{
    // A fixed seed makes the camera's choice repeatable; the test still accepts each view in the
    // set below, not one in particular.
    WzSeedRandom(11);
    DemoFlight demo;
    ASSERT_EQ(KXOK, demo.SetUpLanding());
    EXPECT_EQ(4, demo.Sim().GetNumAirplane());
    WzDemoModeInfo info(WZDEMOMODE_LANDING);
    demo.Prepare(info);
    EXPECT_EQ(demo.Leader(), demo.Sim().GetPlayerAirplane());
    const std::set<int> landingViews = {WzFlightViews::WZCOCKPITVIEW, WzFlightViews::WZSPOTPLANEVIEW, WzFlightViews::WZPLAYERTOGNDVIEW,
                                        WzFlightViews::WZAIRTOAIRVIEW};
    EXPECT_EQ(1u, landingViews.count(demo.Sim().GetViews().GetMainWindowViewMode())) << "a view of the approach's start";
    EXPECT_EQ(20.0, info.nextViewChangeTime);
    // 5 s are well short of the change due at 20 s, so the opening view is held throughout.
    EXPECT_EQ(1, demo.Run(info, 5.0));
    EXPECT_EQ(KXTRUE, demo.Leader()->Prop().IsActive());
    EXPECT_STREQ(DemoFlight::message, demo.Sim().GetDemoCaption());
}

TEST(DemoModeWorldTest, TheWorldFormsAnswerZeroWithoutAFlight)
{
    SimulationFixture fixture;
    WzWorld &world = fixture.World();
    // Leaves a world without a simulation. The forms that take the world have to answer with an
    // error, or with 0 for a step, which also stops a loop that runs while the answer is 1.
    world.TerminateSimulation();
    WzDemoModeInfo info(WZDEMOMODE_DOGFIGHT);
    EXPECT_EQ(KXERR, PrepareRunDemoMode(world, info, DemoFlight::message, 0.0));
    EXPECT_EQ(0, DemoModeOneStep(world, info, KXFALSE, KXFALSE));
    EXPECT_EQ(KXERR, AfterDemoMode(world, info));
}

}  // namespace
