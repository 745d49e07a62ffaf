/*
 * Checks a replay played from flight records: where each mode takes the clock, which recorded
 * launches become weapons in the pool, and who is the player object after a rewind or a jump. The
 * first group of tests drives the replay frame by frame through a runner with its own timer; the
 * second goes through the world's jump calls and the raw keys. Both lay down the same timeline
 * before the replay is prepared, with samples from 12 s to 60 s and launches at 5, 10, 25 and 45
 * s. The expected counts and clocks are worked out from those times.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/wzcockpitindicationset.h"
#include "platform/wzkeycode.h"
#include "base/kxtolerance.h"
#include "sim/tests/replay_support.h"
#include "sim/tests/simstep_support.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightevents.h"
#include "sim/wzflightreplay.h"
#include "sim/wzflightrun.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzsimulation.h"

namespace {

// Two recorded jets, sampled every 0.5 s from 12 s to 60 s, played from their records with
// the first one boarded; launches recorded at 5, 10, 25 and 45 s.
class Replay : public ::testing::Test {
protected:
    Replay() : flight(2, 0), runner(*flight.sim)
    {
        sim().GetConfig().accurateTime = KXFALSE;
        // The jets get parallel tracks, the first at z = 0 and the second at z = 300, with the
        // same x at the same time.
        for (size_t i = 0; i < flight.air.size(); ++i) {
            RecordFlightSamples(*flight.air[i], 300.0 * i, firstRecord, lastRecord, 0.5);
        }
        RecordLaunches(sim(), nullptr, {5.0, 10.0, 25.0, 45.0});
        sim().SetPlayerAirplane(flight.air[0], KXFALSE);
        // Prepared last, when the samples, the launches and the player airplane are in place.
        sim().GetRun().PrepareReplaySimulation();
    }

    WzSimulation &sim(void) { return *flight.sim; }
    WzFlightReplay &replay(void) { return flight.sim->GetReplay(); }
    int ActiveWeapons(void) { return CountActiveWeapons(sim()); }
    void StartReplay(void) { runner.Start(); }
    void Frame(double dt) { runner.Frame(dt); }

    // A player change to the airplane at t in the event list.
    void PlayerChangeAt(double t, const WzAirplane *air)
    {
        // RecordPlayerChange takes no time argument, so the clock stands at t for the call and is
        // put back afterwards.
        const double clock = sim().CurrentTime();
        sim().SetClock(t);
        sim().RecordPlayerChange(air);
        sim().SetClock(clock);
    }

    static constexpr double firstRecord = 12.0, lastRecord = 60.0;
    // The order of these members matters: the runner refers to the simulation in flight, so flight
    // is built before it and destroyed after it, when the runner has set the timer back.
    StepFlight flight;
    ReplayRunner runner;
    // Bound to members of the runner, so both must stay declared after it.
    WzFlightReplay::ReplayInfo &info = runner.info;
    WZSIMULATIONSTATE &state = runner.state;
};

TEST_F(Replay, StartsAtTheFirstRecordWithTheLeadTimesWeaponsInTheAir)
{
    // The frame that Start runs leaves the clock at 12 s. The launches at 5 and 10 s lie before
    // that and are in the air already; those at 25 and 45 s are still to come.
    StartReplay();
    EXPECT_DOUBLE_EQ(firstRecord, sim().CurrentTime());
    EXPECT_EQ(2, ActiveWeapons()) << "the launches at 5 and 10 s";
    EXPECT_EQ(WZREPLAY_PLAY, replay().GetReplayMode());
    EXPECT_EQ(KXTRUE, replay().IsReplayDialogActive());
    EXPECT_EQ(nullptr, replay().GetReplayDialog()) << "no dialog without the dialog maker";
    EXPECT_EQ(flight.air[0], info.playerObject);

    Frame(0.1);
    EXPECT_NEAR(firstRecord + 0.1, sim().CurrentTime(), 1e-9);
    EXPECT_STREQ("PLAY", sim().GetDemoCaption());
}

TEST_F(Replay, ModesMoveTheClockAndGoingBackStopsAtZeroInPause)
{
    // Each row is one frame of 0.1 s. Fast forward and fast rewind move the clock by four times
    // the frame, very fast rewind by eight times (20.0 to 19.2), and very fast forward ends a
    // hundredth beyond eight times, at 20.81. A step moves it 0.05 s and then pauses. Going back
    // never leaves a negative time: 0.03 - 0.05 and 0.5 - 0.8 both end at 0 in pause, with the
    // caption of the mode that got there.
    const struct {
        const char *what;
        WZREPLAYMODE mode;
        double clock, dt;
        double expectedClock;
        WZREPLAYMODE expectedMode;
        const char *caption;
    } cases[] = {
        {"play", WZREPLAY_PLAY, 20.0, 0.1, 20.1, WZREPLAY_PLAY, "PLAY"},
        {"backward", WZREPLAY_BACKWARD, 20.0, 0.1, 19.9, WZREPLAY_BACKWARD, "BACKWARD"},
        {"fast forward", WZREPLAY_FASTFORWARD, 20.0, 0.1, 20.4, WZREPLAY_FASTFORWARD, "FAST FORWARD"},
        {"very fast forward", WZREPLAY_VERYFASTFORWARD, 20.0, 0.1, 20.81, WZREPLAY_VERYFASTFORWARD, "VERY FAST FORWARD"},
        {"fast rewind", WZREPLAY_FASTREWIND, 20.0, 0.1, 19.6, WZREPLAY_FASTREWIND, "FAST REWIND"},
        {"very fast rewind", WZREPLAY_VERYFASTREWIND, 20.0, 0.1, 19.2, WZREPLAY_VERYFASTREWIND, "VERY FAST REWIND"},
        {"pause", WZREPLAY_PAUSE, 20.0, 0.1, 20.0, WZREPLAY_PAUSE, "PAUSE [ESC KEY TO END REPLAY]"},
        {"step forward", WZREPLAY_STEPFORWARD, 20.0, 0.1, 20.05, WZREPLAY_PAUSE, "PLAY"},
        {"step back", WZREPLAY_STEPBACK, 20.0, 0.1, 19.95, WZREPLAY_PAUSE, "PLAY"},
        {"step back at 0.03 s", WZREPLAY_STEPBACK, 0.03, 0.1, 0.0, WZREPLAY_PAUSE, "PLAY"},
        {"backward past 0", WZREPLAY_BACKWARD, 0.03, 0.1, 0.0, WZREPLAY_PAUSE, "BACKWARD"},
        {"very fast rewind past 0", WZREPLAY_VERYFASTREWIND, 0.5, 0.1, 0.0, WZREPLAY_PAUSE, "VERY FAST REWIND"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StartReplay();
        // Without this frame the step rows would have no "PLAY" caption to keep.
        Frame(0.1);  // the caption of play
        // The clock is set after the replay has started, since the start puts it at the first
        // record.
        sim().SetClock(c.clock);
        replay().SetReplayMode(c.mode);
        Frame(c.dt);
        EXPECT_NEAR(c.expectedClock, sim().CurrentTime(), 1e-9);
        EXPECT_EQ(c.expectedMode, replay().GetReplayMode());
        EXPECT_STREQ(c.caption, sim().GetDemoCaption()) << "the step modes keep the caption";
        EXPECT_EQ(WZSIMSTATE_RUN, state);
    }
}

// The boarded jet's records move it 10 m/s along x. Whatever the mode moves the clock by in
// a frame, the airspeed shown is the record's.
TEST_F(Replay, TheAirspeedShownIsTheRecordsInEveryForwardMode)
{
    sim().GetConfig().showIAS = KXFALSE;  // the true airspeed, unscaled by the density
    for (const WZREPLAYMODE mode : {WZREPLAY_PLAY, WZREPLAY_FASTFORWARD, WZREPLAY_VERYFASTFORWARD}) {
        SCOPED_TRACE((int)mode);
        StartReplay();
        sim().SetClock(20.0);
        replay().SetReplayMode(mode);
        for (int i = 0; i < 5; ++i) {
            // The clock must really advance in each frame, or a standing airplane could pass. In
            // fast forward it gains 0.4 s, in which the record moves 4 m; divided by the 0.1 s
            // frame that would read 40 m/s, while the record's own speed is 10 m/s.
            const double before = sim().CurrentTime();
            Frame(0.1);
            ASSERT_GT(sim().CurrentTime(), before + 0.05);
            WzCockpitIndicationSet set;
            sim().GetUserControl().SimMakeUpCockpitIndicationSet(set);
            EXPECT_NEAR(10.0, set.inst.airSpeed, 0.01) << sim().CurrentTime();
        }
    }
}

TEST_F(Replay, JumpingModesEmptyThePools)
{
    StartReplay();
    ASSERT_EQ(2, ActiveWeapons());
    // The rewind frame takes the clock from 12 s to 11.6 s and empties the pool. The play frame
    // after it ends at 11.7 s, still later than the launches at 5 and 10 s, so nothing refills it.
    replay().SetReplayMode(WZREPLAY_FASTREWIND);
    Frame(0.1);
    EXPECT_EQ(0, ActiveWeapons());
    replay().SetReplayMode(WZREPLAY_PLAY);
    Frame(0.1);
    EXPECT_EQ(0, ActiveWeapons()) << "the launches before the clock are not replayed again";
}

TEST_F(Replay, RewindingGivesThePlayerObjectOfTheLastChangeBefore)
{
    WzAirplane *a = flight.air[0], *b = flight.air[1];
    PlayerChangeAt(15.0, a);
    PlayerChangeAt(30.0, b);
    PlayerChangeAt(40.0, a);
    // The player becomes the one of the last change before the earlier of the two times, but only
    // if a change lies between them. From 45 to 20 s that is the change at 15 s, so a. From 38 to
    // 32 s nothing is passed and a stays, although the last change before 32 s was to b. From 25
    // to 35 s the earlier time, 25 s, decides, which gives a and not b.
    const struct {
        const char *what;
        double from, to;
        WzAirplane *before, *after;
    } cases[] = {
        {"past the change at 40 s", 45.0, 35.0, a, b},       {"past two changes", 45.0, 20.0, a, a},      {"past the change at 30 s", 35.0, 25.0, b, a},
        {"before the first change", 35.0, 10.0, b, nullptr}, {"no change in the span", 38.0, 32.0, a, a}, {"the times either way round", 25.0, 35.0, a, a},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        sim().SetPlayerAirplane(c.before, KXFALSE);
        // Counted after the player is set, so that the comparison covers the reset alone.
        const long events = sim().GetEvents().GetEventStore().GetNumEvent();
        replay().SimResetPlayerObjectFromRecord(c.to, c.from);
        EXPECT_EQ((WzExistence *)c.after, sim().GetPlayerObject());
        EXPECT_EQ(events, sim().GetEvents().GetEventStore().GetNumEvent()) << "the change is not recorded";
    }

    // The same through the frames of a fast rewind.
    StartReplay();
    // The cases above leave other players behind, so the clock and the player are set to agree
    // with the change at 40 s.
    sim().SetClock(45.0);
    sim().SetPlayerAirplane(a, KXFALSE);
    replay().SetReplayMode(WZREPLAY_FASTREWIND);
    Frame(1.0);  // back to 41 s: no change passed
    EXPECT_EQ((WzExistence *)a, sim().GetPlayerObject());
    Frame(1.0);  // back to 37 s: past the change at 40 s
    EXPECT_EQ((WzExistence *)b, sim().GetPlayerObject());
    // Each frame goes back 4 s: from 37 s the clock passes 30 s on the way to 29 s, and 15 s on
    // the way to 13 s, where no change is left before it. The bound on i ends the loop even if the
    // clock stands still.
    for (int i = 0; i < 8 && sim().CurrentTime() > 0.0; ++i) {
        Frame(1.0);
    }
    EXPECT_EQ(nullptr, sim().GetPlayerObject()) << "before the first change";
}

TEST_F(Replay, FastForwardStopsAtTheEndLessTheToleranceInPause)
{
    StartReplay();
    sim().SetClock(55.0);
    replay().SetReplayMode(WZREPLAY_FASTFORWARD);
    // Each frame gains 2 s, so the clock goes 57, 59 and then to the end, where 61 is cut back.
    // The limit of six frames keeps a replay that does not stop from hanging the test.
    for (int i = 0; i < 6 && replay().GetReplayMode() == WZREPLAY_FASTFORWARD; ++i) {
        Frame(0.5);
    }
    EXPECT_EQ(WZREPLAY_PAUSE, replay().GetReplayMode());
    EXPECT_DOUBLE_EQ(lastRecord, sim().GetEndTime());
    EXPECT_DOUBLE_EQ(lastRecord - KxTolerance, sim().CurrentTime());
    Frame(0.5);
    EXPECT_DOUBLE_EQ(lastRecord - KxTolerance, sim().CurrentTime()) << "the pause holds";
    EXPECT_EQ(WZSIMSTATE_RUN, state) << "the replay stays open until ESC";
}

TEST_F(Replay, TerminatingEndsTheReplayWithTheStartPlayerBoarded)
{
    StartReplay();
    // Another airplane is boarded during the replay, so finding the first one afterwards shows
    // that the player of the start was put back.
    sim().SetPlayerAirplane(flight.air[1], KXFALSE);
    sim().SetTerminate(KXTRUE);
    // Ending takes two frames: the first goes to the end state, the second to done.
    Frame(0.1);
    EXPECT_EQ(WZSIMSTATE_END, state);
    Frame(0.1);
    EXPECT_EQ(WZSIMSTATE_DONE, state);
    EXPECT_EQ((WzExistence *)flight.air[0], sim().GetPlayerObject());
    EXPECT_STREQ("", sim().GetDemoCaption());
    // The step is entered in the continue state on purpose; it must go straight to done.
    WZSIMULATIONSTATE unused = WZSIMSTATE_CONTINUEDIALOG;
    replay().RunReplaySimulationOneStep(unused, info);
    EXPECT_EQ(WZSIMSTATE_DONE, unused) << "the replay has no continue question";
}

TEST_F(Replay, FastForwardReplaysTheLaunchesUpToItsTarget)
{
    // The count is that of the launches between from and to: 20 to 50 s holds those at 25 and 45
    // s. Rows expecting fewer weapons than the row before show that the pool is emptied first,
    // also when the target is not ahead. In that case the clock stays, 40 s for a target of 20 s,
    // yet the time of the next wreck effect is still set to the target.
    const struct {
        double from, to;
        int active;
    } cases[] = {
        {0.0, 12.0, 2}, {0.0, 4.9, 0}, {20.0, 50.0, 2}, {0.0, 60.0, 4}, {30.0, 30.0, 0}, {40.0, 20.0, 0},
    };
    for (const auto &c : cases) {
        sim().SetClock(c.from);
        replay().FastForward(c.to);
        EXPECT_EQ(c.active, ActiveWeapons()) << c.from << " to " << c.to;
        EXPECT_DOUBLE_EQ(c.to > c.from ? c.to : c.from, sim().CurrentTime());
        EXPECT_DOUBLE_EQ(c.to, flight.air[0]->nextWreckEffectTime);
    }
}

}  // namespace

namespace {

// The world's flight with two catalogue jets recorded from 12 s to 60 s, the first boarded,
// player changes to the first at 2 s and to the second at 30 s, and launches at 5, 10, 25
// and 45 s.
class ReplayJump : public ::testing::Test {
protected:
    // The jumps belong to the world, so the simulation here is the world's own and not one built
    // by the test.
    void SetUp() override
    {
        ASSERT_EQ(KXOK, fixture.World().PrepareSimulation());
        sim = fixture.World().GetSimulation();
        for (int i = 0; i < 2; ++i) {
            air[i] = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(100.0 * i, 1000.0, 0.0), KxAtt3(), 0, "", i + 1, KXFALSE);
            ASSERT_NE(nullptr, air[i]);
            RecordFlightSamples(*air[i], 300.0 * i, 12.0, 60.0, 0.5);
        }
        RecordLaunches(*sim, nullptr, {5.0, 10.0, 25.0, 45.0});
        for (const auto &change : {std::make_pair(2.0, air[0]), std::make_pair(30.0, air[1])}) {
            // The change is recorded at the time on the clock. The loop leaves the clock at 30 s,
            // so each test sets its own.
            sim->SetClock(change.first);
            sim->RecordPlayerChange(change.second);
        }
        sim->SetPlayerAirplane(air[0], KXFALSE);
        sim->GetRun().PrepareReplaySimulation();
    }

    SimulationFixture fixture;
    WzSimulation *sim = nullptr;
    WzAirplane *air[2] = {nullptr, nullptr};
};

TEST_F(ReplayJump, JumpsFastForwardFromTheLeadTimeOrTheClock)
{
    // A jump back replays the launches of the 30 s before its target, but from 0 s at the
    // earliest: 36 - 30 gives 6 s, and 20 - 30 is cut to 0. A jump ahead replays from the present
    // clock. The clock ends exactly at the target, even beyond the last record.
    const struct {
        const char *what;
        double from, to;
        int active;
        int player;  // index of air, -1 none
    } cases[] = {
        {"back", 40.0, 20.0, 2, 0},                       // from 0 s: the launches at 5 and 10 s; the change at 30 s undone
        {"back within the lead time", 40.0, 36.0, 2, 1},  // from 6 s: 10 and 25 s; no change passed
        {"ahead", 40.0, 50.0, 1, 1},                      // from 40 s: the launch at 45 s
        {"past the end", 40.0, 100.0, 1, 1},
        {"far past the end", 40.0, 1e15, 1, 1},  // at once: slice by slice this would not end
        {"back before every change", 40.0, 1.0, 0, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The second jet is the player that belongs to 40 s, after the change at 30 s.
        sim->SetPlayerAirplane(air[1], KXFALSE);
        sim->SetClock(c.from);
        fixture.World().Jump(c.to);
        EXPECT_DOUBLE_EQ(c.to, sim->CurrentTime());
        EXPECT_EQ(c.player < 0 ? nullptr : (WzExistence *)air[c.player], sim->GetPlayerObject());
        EXPECT_EQ(c.active, CountActiveWeapons(*sim));
    }
    sim->SetClock(40.0);
    fixture.World().JumpToFirstRecordTime();
    EXPECT_DOUBLE_EQ(12.0, sim->CurrentTime());
    fixture.World().JumpToLastRecordTime();
    EXPECT_DOUBLE_EQ(60.0, sim->CurrentTime());
}

TEST_F(ReplayJump, HomeAndEndGoToTheRecordsEndsWhenEveryAirplaneIsPlayed)
{
    KxArray<int, 64> loading;
    air[0]->Prop().GetWeaponConfig(loading);
    ASSERT_GT(loading.GetN(), 0) << "the type's default loading";
    // The loading is emptied here, so that finding the default one again after the key shows it
    // was refreshed.
    ASSERT_EQ(KXOK, air[0]->Prop().ApplyWeaponConfig(0, nullptr));

    sim->SetClock(40.0);
    // Pause is set before each key, so that play afterwards is the key's doing.
    sim->GetReplay().SetReplayMode(WZREPLAY_PAUSE);
    sim->GetUserControl().SimProcessRawKey(WZKEY_HOME);
    EXPECT_DOUBLE_EQ(12.0, sim->CurrentTime());
    EXPECT_EQ(2, CountActiveWeapons(*sim)) << "the launches of the lead time";
    EXPECT_EQ(WZREPLAY_PLAY, sim->GetReplay().GetReplayMode());
    KxArray<int, 64> refreshed;
    air[0]->Prop().GetWeaponConfig(refreshed);
    EXPECT_EQ(std::vector<int>(loading.begin(), loading.end()), std::vector<int>(refreshed.begin(), refreshed.end())) << "the loading refreshed";

    sim->GetReplay().SetReplayMode(WZREPLAY_PAUSE);
    // From 12 s to the end come the launches at 25 and 45 s. The two weapons already there are
    // dropped, or the count would be four.
    sim->GetUserControl().SimProcessRawKey(WZKEY_END);
    EXPECT_DOUBLE_EQ(60.0, sim->CurrentTime());
    EXPECT_EQ(2, CountActiveWeapons(*sim)) << "the launches from 12 s on";
    EXPECT_EQ(WZREPLAY_PLAY, sim->GetReplay().GetReplayMode());

    // One airplane that does not play its record is enough to stop the jump.
    air[1]->isPlayingRecord = KXFALSE;
    sim->GetUserControl().SimProcessRawKey(WZKEY_HOME);
    EXPECT_DOUBLE_EQ(60.0, sim->CurrentTime()) << "a flown airplane keeps the clock";

    // Each key asks for a mode other than the one before it, so a key without effect would show.
    // The second jet is still flown here, which does not hinder these keys.
    const struct {
        int key;
        WZREPLAYMODE mode;
    } keys[] = {{WZKEY_B, WZREPLAY_VERYFASTFORWARD}, {WZKEY_C, WZREPLAY_PLAY},       {WZKEY_D, WZREPLAY_PAUSE},
                {WZKEY_V, WZREPLAY_FASTFORWARD},     {WZKEY_X, WZREPLAY_FASTREWIND}, {WZKEY_Z, WZREPLAY_VERYFASTREWIND}};
    for (const auto &k : keys) {
        sim->GetUserControl().SimProcessRawKey(k.key);
        EXPECT_EQ(k.mode, sim->GetReplay().GetReplayMode()) << k.key;
    }
}

}  // namespace
