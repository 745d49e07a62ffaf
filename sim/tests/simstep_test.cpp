/*
 * Runs whole frames of the simulation step on small flights and checks what each frame leaves
 * behind: the clock, the sub-steps, the recorded samples, the view target, the first player and
 * the lattice cells. A plug-in hook serves as the probe for sub-steps, since it is called with the
 * clock of each one. Most tests go through one helper that fixes the usual arguments; those that
 * vary the standby flag or look at the frame time afterwards make the call themselves. The last
 * test needs no flight and feeds the position history directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/wzplugin.h"
#include "sim/tests/simstep_support.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightviews.h"
#include "sim/wzsimulation.h"

namespace {

// A plug-in hook that notes the clock of every sub-step it is told of.
class SubStepLog : public WzPlugInHook {
public:
    // Registers this object in the global plug-in list by its address, so the log has to stay in
    // place while frames run. It is created after the flight in each test and so goes away before
    // it, and its destructor clears the list for the next case.
    SubStepLog()
    {
        WzPlugInInfo info;
        info.name.Set("substeplog");
        info.hook = this;
        wzPlugInList.Append(std::move(info));
    }
    ~SubStepLog() override { wzPlugInList.CleanUp(); }
    void Initialize(WzWorld *) override {}
    void Interval(double &clock, WzWorld *, WzSimulation *s) override
    {
        clocks.push_back(clock);
        sims.push_back(s);
    }
    void DrawForeground(double &) override {}
    void WindowBufferSwapped(double &, WzWorld *, WzSimulation *) override {}
    void NetFreeMemory(double &, WzWorld *, WzSimulation *) override {}

    std::vector<double> clocks;
    std::vector<WzSimulation *> sims;
};

// One frame of a regular flight: recording on, the user in full control.
void Frame(WzSimulation &sim, double dt, KXBOOL record = KXTRUE)
{
    sim.SimulateOneStep(dt, WzSimulation::stepFlown, record, WzSimulation::stepNotReplaying, WzSimulation::stepFlying, WZUSERCONTROL_FULL,
                        WzSimulation::stepReserved);
}

// An object that has no record yet counts as zero samples, so the tests can compare counts without
// first checking for null.
long long Samples(const WzAirplane *air)
{
    return air->GetRecord() == nullptr ? 0 : air->GetRecord()->GetNumRecord();
}

long long Samples(const WzGround *gnd)
{
    return gnd->GetRecord() == nullptr ? 0 : gnd->GetRecord()->GetNumRecord();
}

// Each case starts a new flight at clock 0 and lists the clock expected at the end of each
// sub-step. An accurate frame of 0.1 s is cut into 0.025 s pieces, while 1e-9 s is too short to
// run even one and leaves the clock at 0.
TEST(SimulationStep, FrameTimeBecomesSubSteps)
{
    const struct {
        const char *what;
        double dt;
        KXBOOL accurate;
        std::vector<double> clocks;  // after each sub-step
    } cases[] = {
        {"accurate: four sub-steps of 0.025 s", 0.1, KXTRUE, {0.025, 0.05, 0.075, 0.1}},
        {"not accurate: one sub-step", 0.1, KXFALSE, {0.1}},
        {"a short frame is one sub-step", 0.01, KXTRUE, {0.01}},
        {"a stall is simulated as 3 s", 5.0, KXFALSE, {3.0}},
        {"no time: no sub-step", 0.0, KXTRUE, {}},
        {"below the tolerance: no sub-step", 1e-9, KXTRUE, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StepFlight flight(1, 1);
        flight.sim->GetConfig().accurateTime = c.accurate;
        SubStepLog log;
        // A variable of its own, so that the check after the call can tell whether the step
        // changed the caller's value.
        double dt = c.dt;
        flight.sim->SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepRecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying,
                                    WZUSERCONTROL_FULL, WzSimulation::stepReserved);
        ASSERT_EQ(c.clocks.size(), log.clocks.size());
        for (size_t i = 0; i < c.clocks.size(); ++i) {
            EXPECT_NEAR(c.clocks[i], log.clocks[i], 1e-12) << "sub-step " << i;
            EXPECT_EQ(flight.sim.get(), log.sims[i]);
        }
        EXPECT_NEAR(c.clocks.empty() ? 0.0 : c.clocks.back(), flight.sim->CurrentTime(), 1e-12);
        EXPECT_EQ(c.dt, dt) << "the caller's frame time is left alone";
        if (!c.clocks.empty()) {
            // The length of one sub-step: the distance between the first two clocks, 0.05 - 0.025
            // = 0.025, or with a single sub-step its clock itself, as the flight began at 0.
            const double h = c.clocks.size() > 1 ? c.clocks[1] - c.clocks[0] : c.clocks[0];
            EXPECT_NEAR(h, flight.air[0]->prevTimeStep, 1e-12) << "the motion step ran with the sub-step";
        }
    }
}

TEST(SimulationStep, LongFrameAdvancesThreeSecondsInAccurateSubSteps)
{
    StepFlight flight(1, 0);
    flight.sim->GetConfig().accurateTime = KXTRUE;
    SubStepLog log;
    Frame(*flight.sim, 5.0);
    EXPECT_NEAR(3.0, flight.sim->CurrentTime(), 1e-9);
    // The frame is cut to 3 s first and then divided: 3 / 0.025 = 120.
    EXPECT_EQ(120u, log.clocks.size());
    // The jet flew 3 s at 150 m/s, not 5 s.
    EXPECT_NEAR(450.0, flight.air[0]->GetPosition().z - flight.air[0]->prevPosition.z + 150.0 * (3.0 - 0.025), 5.0);
}

// Follows the sampling schedule over 100 frames, 3 s in all. A sample is taken at the first frame
// past the due time, and the next one falls due a full interval after the sample, not after the
// old due time.
TEST(SimulationStep, AirplanesSampleEvery50msAndGroundObjectsEverySecond)
{
    StepFlight flight(1, 1);
    flight.sim->GetConfig().accurateTime = KXFALSE;
    WzGround *tank = flight.gnd[0];
    // Frames of 0.03 s, one sub-step each, keep the clock off the schedule's exact times.
    for (int frame = 0; frame < 100; ++frame) {
        Frame(*flight.sim, 0.03);
        KxVec3 pos = tank->GetPosition();
        pos.x += 1.0;  // the tank's state changes every frame, so no sample is a duplicate
        tank->Prop().SetPosition(pos);
    }
    const WzRecord<WzFlightRecord> *airRec = flight.air[0]->GetRecord();
    ASSERT_NE(nullptr, airRec);
    std::vector<double> times;
    for (long long i = 0; i < airRec->GetNumRecord(); ++i) {
        double t;
        airRec->GetElement(t, i);
        times.push_back(t);
    }
    // Due at 0.05, taken at 0.06; due again at 0.11, taken at 0.12; and so on by 0.06 s up to
    // 3.00, which makes 50.
    ASSERT_EQ(50u, times.size()) << "first past 0.05 s, then every other frame up to 3 s";
    EXPECT_NEAR(0.06, times[0], 1e-9);
    for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], 0.05 - 1e-9) << i;
        EXPECT_LE(times[i] - times[i - 1], 0.08 + 1e-9) << i;
    }

    const WzRecord<WzGroundRecord> *gndRec = tank->GetRecord();
    ASSERT_NE(nullptr, gndRec);
    // Frame 34 ends at 1.02 s and takes the first sample, so the next is due at 2.02 and frame 68
    // takes it at 2.04. A third would be due at 3.04, after the last frame.
    ASSERT_EQ(2, gndRec->GetNumRecord()) << "at the first frames past 1 s and past 2.02 s";
    double t0, t1;
    gndRec->GetElement(t0, 0);
    gndRec->GetElement(t1, 1);
    EXPECT_NEAR(1.02, t0, 1e-9);
    EXPECT_NEAR(2.04, t1, 1e-9);
}

// Forty frames of 0.03 s reach 1.2 s, past the first due time of both kinds of object. The one
// recorded frame that follows must give exactly one sample each: missed times are not made up for.
TEST(SimulationStep, WithoutRecordingNothingIsSampledAndTheScheduleStands)
{
    StepFlight flight(1, 1);
    flight.sim->GetConfig().accurateTime = KXFALSE;
    for (int frame = 0; frame < 40; ++frame) {
        Frame(*flight.sim, 0.03, KXFALSE);
    }
    EXPECT_EQ(0, Samples(flight.air[0]));
    EXPECT_EQ(0, Samples(flight.gnd[0]));
    // The schedule still stands at 0.05 s and 1 s: the first recorded frame samples both.
    Frame(*flight.sim, 0.03);
    EXPECT_EQ(1, Samples(flight.air[0]));
    EXPECT_EQ(1, Samples(flight.gnd[0]));
}

TEST(SimulationStep, ReplayedObjectsAreNeverSampled)
{
    StepFlight flight(2, 2);
    flight.air[1]->isPlayingRecord = KXTRUE;
    flight.gnd[1]->isPlayingRecord = KXTRUE;
    // Runs to 1.2 s, long enough for the ground objects' one-second interval, so a zero count for
    // the replayed ones comes from their flag and not from a flight that was too short.
    for (int frame = 0; frame < 40; ++frame) {
        Frame(*flight.sim, 0.03);
    }
    EXPECT_LT(0, Samples(flight.air[0]));
    EXPECT_LT(0, Samples(flight.gnd[0]));
    EXPECT_EQ(0, Samples(flight.air[1]));
    EXPECT_EQ(0, Samples(flight.gnd[1]));
}

TEST(SimulationStep, ViewTargetAndRedrawUnlessStandingBy)
{
    const struct {
        const char *what;
        KXBOOL standby;
        int player;  // index of the player's airplane, -1 none
        int expectedTarget;
        KXBOOL redraw;
    } cases[] = {
        {"the player's airplane", KXFALSE, 1, 1, KXTRUE},
        {"without a player the first airplane", KXFALSE, -1, 0, KXTRUE},
        {"standing by: nothing chosen", KXTRUE, 1, -1, KXFALSE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StepFlight flight(2, 0);
        // With -1 no player is set at all, which leaves the step to fall back on the first
        // airplane.
        if (c.player >= 0) {
            flight.sim->SetPlayerAirplane(flight.air[c.player], KXFALSE);
        }
        double dt = 0.02;
        // Called directly because the standby flag takes the place where the helper passes its
        // fixed value for flying.
        flight.sim->SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepRecorded, WzSimulation::stepNotReplaying, c.standby, WZUSERCONTROL_FULL,
                                    WzSimulation::stepReserved);
        // An expected index of -1 stands for no target and is turned into null before the list is
        // indexed.
        EXPECT_EQ(c.expectedTarget < 0 ? nullptr : flight.air[c.expectedTarget], flight.sim->GetViews().GetViewTargetAirplane());
        EXPECT_EQ(c.redraw, flight.sim->NeedRedraw());
    }
    StepFlight empty(0, 0);
    Frame(*empty.sim, 0.02);
    EXPECT_EQ(nullptr, empty.sim->GetViews().GetViewTargetAirplane()) << "no airplane, no target";
}

// The first player is stored as a reference that is resolved through the lookup, and the step
// fills it in. Changing the player's airplane later must not move it, hence the switch from jet 1
// back to jet 0.
TEST(SimulationStep, FirstPlayerIsTheFirstObjectThePlayerFlies)
{
    StepFlight flight(2, 0);
    Frame(*flight.sim, 0.02);
    EXPECT_EQ(nullptr, flight.sim->GetFirstPlayer().GetObject(flight.sim->GetLookup())) << "no player yet";
    flight.sim->SetPlayerAirplane(flight.air[1], KXFALSE);
    Frame(*flight.sim, 0.02);
    EXPECT_EQ(flight.air[1], flight.sim->GetFirstPlayer().GetObject(flight.sim->GetLookup()));
    flight.sim->SetPlayerAirplane(flight.air[0], KXFALSE);
    Frame(*flight.sim, 0.02);
    EXPECT_EQ(flight.air[1], flight.sim->GetFirstPlayer().GetObject(flight.sim->GetLookup())) << "kept once set";
}

TEST(SimulationStep, LatticeFollowsTheObjects)
{
    StepFlight flight(1, 0);
    WzAirplane *jet = flight.air[0];
    const int before = jet->latticeCell[1];
    // 150 m/s along +z for 3 s a frame: the jet crosses cells of 625 m.
    for (int frame = 0; frame < 4; ++frame) {
        Frame(*flight.sim, 3.0);
    }
    int i, j;
    // Asks the lattice for the cell of the present position and compares it with the one stored in
    // the jet. Four frames cover about 12 s * 150 m/s = 1800 m, or 2.9 cells, so the second index
    // must have grown as well; without that check a jet that never left its cell would pass.
    flight.sim->GetLattice().GetIndex(i, j, jet->GetPosition());
    EXPECT_EQ(j, jet->latticeCell[1]) << "filed under the cell it is in now";
    EXPECT_GT(jet->latticeCell[1], before);
}

// The touch-down, gear and flap sounds follow a history of three samples that moves only on
// a change: one sound when the position starts to move a way, none while it keeps moving.
TEST(SimulationStep, PositionHistoryTellsTheStartOfAMovement)
{
    const struct {
        const char *what;
        std::vector<double> positions;
        std::vector<WzSimulation::POSITIONCHANGE> expected;
    } cases[] = {
        {"lowering from up",
         {0.0, 0.1, 0.2, 0.3, 1.0, 1.0},
         {WzSimulation::POSITIONCHANGE_NONE, WzSimulation::POSITIONCHANGE_BEGINTORISE, WzSimulation::POSITIONCHANGE_NONE, WzSimulation::POSITIONCHANGE_NONE,
          WzSimulation::POSITIONCHANGE_NONE, WzSimulation::POSITIONCHANGE_NONE}},
        {"raising from down",
         {1.0, 0.9, 0.8, 0.0},
         {WzSimulation::POSITIONCHANGE_NONE, WzSimulation::POSITIONCHANGE_BEGINTOFALL, WzSimulation::POSITIONCHANGE_NONE, WzSimulation::POSITIONCHANGE_NONE}},
        {"reversing half-way",
         {1.0, 0.9, 0.8, 0.9, 1.0},
         {WzSimulation::POSITIONCHANGE_NONE, WzSimulation::POSITIONCHANGE_BEGINTOFALL, WzSimulation::POSITIONCHANGE_NONE,
          WzSimulation::POSITIONCHANGE_BEGINTORISE, WzSimulation::POSITIONCHANGE_NONE}},
        {"standing still", {0.5, 0.5, 0.5}, {WzSimulation::POSITIONCHANGE_NONE, WzSimulation::POSITIONCHANGE_NONE, WzSimulation::POSITIONCHANGE_NONE}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // All three samples start at the first position, so feeding that position again is no
        // change. For 1.0, 0.9, 0.8, 0.9 the second value starts a fall, the third continues it,
        // and the fourth turns round and starts a rise.
        double older = c.positions[0], old = c.positions[0], now = c.positions[0];
        for (size_t i = 0; i < c.positions.size(); ++i) {
            // The call updates the three samples in place, so the positions must be fed in order
            // and once each.
            EXPECT_EQ(c.expected[i], WzSimulation::ShiftPositionHistory(older, old, now, c.positions[i])) << "sample " << i;
        }
    }
}

}  // namespace
