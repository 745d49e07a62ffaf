/*
 * Fills the records of airplanes and ground objects by hand and checks how the replay reads,
 * samples, thins, rounds and cuts them. The helpers write samples at given times with x = 10 t, so
 * a sample still tells its original time after an edit has moved it. Whether an object counts as
 * played depends on its isPlayingRecord flag, which the tests set directly, and not on its having
 * a record. Tests that need a later clock advance it with recording switched off.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/tests/recordtimes.h"
#include "sim/tests/simstep_support.h"
#include "sim/wzflightreplay.h"
#include "sim/wzsimulation.h"

namespace {

// Airplane samples at those times along x (x = 10 t), each a different state.
void RecordAirAt(WzAirplane &air, const std::vector<double> &times)
{
    for (double t : times) {
        WzFlightRecord s;
        s.x = 10.0 * t;
        // A failed assertion here leaves just this helper; the calling test goes on with a shorter
        // record.
        ASSERT_EQ(KXTRUE, air.Record(t, s, KXTRUE));
    }
}

// The same for ground objects, with the same rule for x.
void RecordGndAt(WzGround &gnd, const std::vector<double> &times)
{
    for (double t : times) {
        WzGroundRecord s;
        s.x = 10.0 * t;
        ASSERT_EQ(KXTRUE, gnd.Record(t, s, KXTRUE));
    }
}

// Times are computed from the index and not by adding up the step, so rounding errors do not build
// up. The small margin keeps the end time in the list: 0 to 60 in steps of 0.05 gives 1201 times.
std::vector<double> Every(double step, double from, double to)
{
    std::vector<double> t;
    for (int i = 0; from + i * step <= to + 1e-9; ++i) {
        t.push_back(from + i * step);
    }
    return t;
}

// Runs the clock forward in single sub-steps of at most 3 s, without recording.
void RunClockTo(WzSimulation &sim, double t)
{
    sim.GetConfig().accurateTime = KXFALSE;
    while (sim.CurrentTime() < t - 1e-9) {
        // Taken anew from the clock in each pass, so the loop goes on until the target is reached
        // even when one call covers only part of the way.
        double dt = t - sim.CurrentTime();
        sim.SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepUnrecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying,
                            WZUSERCONTROL_FULL, WzSimulation::stepReserved);
    }
}

// The first and last times look at played airplanes alone, lastRecorded at all of them: with 1 to
// 2 s played and 0.5 to 4 s flown they are 1, 2 and 4. A played airplane without a record adds no
// time but still counts as a recorded airplane. The last times never go below 0, so a record from
// -3 to -1 gives 0. With no airplane at all, "every" is false.
TEST(FlightRecording, RecordedTimesOverPlayedAndOtherAirplanes)
{
    const struct {
        const char *what;
        std::vector<std::vector<double>> records;  // per airplane; empty: no record
        std::vector<KXBOOL> played;
        double first, last, lastRecorded;
        KXBOOL every, atLeastOne;
    } cases[] = {
        {"no airplane", {}, {}, 0.0, 0.0, 0.0, KXFALSE, KXFALSE},
        {"nothing played", {{1.0, 2.0}, {0.5, 4.0}}, {KXFALSE, KXFALSE}, 0.0, 0.0, 4.0, KXFALSE, KXFALSE},
        {"played and flown", {{1.0, 2.0}, {0.5, 4.0}}, {KXTRUE, KXFALSE}, 1.0, 2.0, 4.0, KXFALSE, KXTRUE},
        {"every one played", {{1.0, 2.0}, {0.5, 4.0}}, {KXTRUE, KXTRUE}, 0.5, 4.0, 4.0, KXTRUE, KXTRUE},
        {"played without a record", {{}, {3.0, 5.0}}, {KXTRUE, KXTRUE}, 3.0, 5.0, 5.0, KXTRUE, KXTRUE},
        {"recorded before the start", {{-3.0, -1.0}}, {KXTRUE}, -3.0, 0.0, 0.0, KXTRUE, KXTRUE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StepFlight flight((int)c.records.size(), 0);
        for (size_t i = 0; i < c.records.size(); ++i) {
            RecordAirAt(*flight.air[i], c.records[i]);
            flight.air[i]->isPlayingRecord = c.played[i];
        }
        EXPECT_DOUBLE_EQ(c.first, flight.sim->GetReplay().GetFirstRecordTime());
        EXPECT_DOUBLE_EQ(c.last, flight.sim->GetReplay().GetLastRecordTime());
        EXPECT_DOUBLE_EQ(c.lastRecorded, flight.sim->GetReplay().LastRecordedTime());
        EXPECT_EQ(c.every, flight.sim->GetReplay().EveryAirplaneIsRecordedAirplane());
        EXPECT_EQ(c.atLeastOne, flight.sim->GetReplay().AtLeastOneAirplaneIsRecordedAirplane());
    }
}

// A record that ends exactly at the clock, 3.0 s here, has ended. A played airplane without a
// record keeps the answer at "not over" but adds nothing to the last time, which stays at 2.0 in
// that row.
TEST(FlightRecording, PlayedFlightsAreOverWhenEveryCountedRecordHasEnded)
{
    const struct {
        const char *what;
        std::vector<double> airEnds;  // a played airplane's last sample each; < 0: played without a record
        double groundEnd;             // a played ground object's last sample
        KXBOOL userDrivesGround;
        double clock;
        KXBOOL over;
        double last;
    } cases[] = {
        {"nothing played", {}, 1.0, KXFALSE, 3.0, KXFALSE, 0.0},
        {"both ended", {2.0, 3.0}, 1.0, KXFALSE, 3.0, KXTRUE, 3.0},
        {"one still flying", {2.0, 5.0}, 1.0, KXFALSE, 3.0, KXFALSE, 5.0},
        {"a played airplane without a record never ends", {2.0, -1.0}, 1.0, KXFALSE, 3.0, KXFALSE, 2.0},
        {"a ground object nobody drives does not count", {2.0}, 9.0, KXFALSE, 3.0, KXTRUE, 2.0},
        {"a ground object the user drives counts", {2.0}, 9.0, KXTRUE, 3.0, KXFALSE, 9.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StepFlight flight((int)c.airEnds.size(), 1);
        // The clock is moved before any record exists, so these steps have nothing to play.
        RunClockTo(*flight.sim, c.clock);
        for (size_t i = 0; i < c.airEnds.size(); ++i) {
            // A negative end leaves the airplane without a record, yet the flag below still marks
            // it as played.
            if (c.airEnds[i] >= 0.0) {
                RecordAirAt(*flight.air[i], {0.0, c.airEnds[i]});
            }
            flight.air[i]->isPlayingRecord = KXTRUE;
        }
        RecordGndAt(*flight.gnd[0], {0.0, c.groundEnd});
        flight.gnd[0]->isPlayingRecord = KXTRUE;
        flight.gnd[0]->Prop().SetWhoIsInControl(c.userDrivesGround == KXTRUE ? WZCONTROLLER_USER : WZCONTROLLER_AUTODRIVE);
        // Starts at a value no row expects, which proves that the call writes its result even when
        // nothing is played.
        double last = -1.0;
        EXPECT_EQ(c.over, flight.sim->GetReplay().AllRecordedFlightsAreOver(last));
        EXPECT_DOUBLE_EQ(c.last, last);
    }
}

// The clock has run to 3.0 s, past the last sample at 2.5 s, so the check moves it back to 2.5.
// The second scene differs only in that its airplane is not marked as played.
TEST(FlightRecording, EndOfPlayedRecordsStopsTheClockAtTheLastSample)
{
    StepFlight flight(1, 0);
    RunClockTo(*flight.sim, 3.0);
    RecordAirAt(*flight.air[0], {0.0, 2.5});
    flight.air[0]->isPlayingRecord = KXTRUE;
    flight.sim->GetReplay().SimCheckEndOfFlightRecord();
    EXPECT_DOUBLE_EQ(2.5, flight.sim->CurrentTime());

    StepFlight flying(1, 0);
    RunClockTo(*flying.sim, 3.0);
    RecordAirAt(*flying.air[0], {0.0, 2.5});
    flying.sim->GetReplay().SimCheckEndOfFlightRecord();
    EXPECT_DOUBLE_EQ(3.0, flying.sim->CurrentTime()) << "nothing played: the clock stays";
}

// Being played overrules everything else, forced or not. Among the other objects a wreck still
// gets its regular samples, and a forced one leaves it out.
TEST(FlightRecording, SamplingSkipsPlayedObjectsAndForcedSkipsTheDead)
{
    const struct {
        const char *what;
        KXBOOL forced, alive, played;
        long long samples;
    } cases[] = {
        {"regular sample of a living object", KXFALSE, KXTRUE, KXFALSE, 1}, {"regular sample of a wreck", KXFALSE, KXFALSE, KXFALSE, 1},
        {"forced sample of a living object", KXTRUE, KXTRUE, KXFALSE, 1},   {"forced sample of a wreck", KXTRUE, KXFALSE, KXFALSE, 0},
        {"a played object never samples", KXFALSE, KXTRUE, KXTRUE, 0},      {"not even forced", KXTRUE, KXTRUE, KXTRUE, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StepFlight flight(1, 1);
        WzAirplane &air = *flight.air[0];
        WzGround &gnd = *flight.gnd[0];
        if (c.alive != KXTRUE) {
            air.Prop().SetFlightState(WZDEAD, WZDIEDOF_TERRAIN);
            KXBOOL killed;
            // The airplane is made a wreck by its state, the tank by more damage than it can take;
            // killed is merely required by the call and is not checked.
            gnd.GetDamage(killed, 1000, WZDIEDOF_BULLET);
        }
        air.isPlayingRecord = gnd.isPlayingRecord = c.played;
        flight.sim->GetReplay().SimRecordAir(1.0, c.forced);
        flight.sim->GetReplay().SimRecordGnd(1.0, c.forced);
        // An object that was never sampled may have no record at all, which counts as 0 samples.
        EXPECT_EQ(c.samples, air.GetRecord() == nullptr ? 0 : air.GetRecord()->GetNumRecord());
        EXPECT_EQ(c.samples, gnd.GetRecord() == nullptr ? 0 : gnd.GetRecord()->GetNumRecord());
    }
}

// At an interval of 1.5 s the airplane loses 1.0 and 3.0, each just 1 s after the last kept
// sample. The tank loses 0.5 and 1.0 and keeps 1.5; its sample at 2.0 is too close as well but
// stays because it is the last.
TEST(FlightRecording, RerecordingThinsEveryRecordAndCountsTheRemoved)
{
    StepFlight flight(3, 1);
    RecordAirAt(*flight.air[0], {0.0, 1.0, 2.0, 3.0, 4.0});
    RecordAirAt(*flight.air[1], {7.0});
    // air[2] has no record
    RecordGndAt(*flight.gnd[0], {0.0, 0.5, 1.0, 1.5, 2.0});
    // Removed samples per object: two, none for the record with a single sample, and two for the
    // tank. The airplane without a record adds nothing.
    EXPECT_EQ(2 + 0 + 2, flight.sim->GetReplay().RerecordByNewInterval(1.5));
    EXPECT_EQ(std::vector<double>({0.0, 2.0, 4.0}), RecordTimes(*flight.air[0]->GetRecord())) << "the last sample always stays";
    EXPECT_EQ(std::vector<double>({7.0}), RecordTimes(*flight.air[1]->GetRecord()));
    EXPECT_EQ(nullptr, flight.air[2]->GetRecord());
    EXPECT_EQ(std::vector<double>({0.0, 1.5, 2.0}), RecordTimes(*flight.gnd[0]->GetRecord()));
}

TEST(FlightRecording, PrecisionTruncatesTowardZeroWithoutOverflow)
{
    const struct {
        double value, step, expected;
    } cases[] = {
        {-2.7, 1.0, -2.0},     {2.7, 1.0, 2.0}, {2.7, 0.5, 2.5}, {1e300, 0.001, 1e300},  // the quotient does not fit 32 bits: left as it is, never wrapped
        {-1e12, 0.001, -1e12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " to steps of " << c.step);
        StepFlight flight(1, 1);
        WzFlightRecord a;
        a.x = c.value;
        a.h = 0.123f;
        ASSERT_EQ(KXTRUE, flight.air[0]->Record(0.0, a, KXTRUE));
        WzGroundRecord g;
        g.z = c.value;
        ASSERT_EQ(KXTRUE, flight.gnd[0]->Record(0.0, g, KXTRUE));
        // Two separate steps, the first for positions and the second for angles: h goes from 0.123
        // to 0.1 whatever the position step of the row is.
        flight.sim->GetReplay().AdjustPrecisionOfFlightRecord(c.step, 0.1);
        double t;
        const WzFlightRecord &airSample = *flight.air[0]->GetRecord()->GetElement(t, 0);
        EXPECT_DOUBLE_EQ(c.expected, airSample.x);
        EXPECT_NEAR(0.1, airSample.h, 1e-6) << "the angle to its own step";
        EXPECT_DOUBLE_EQ(c.expected, flight.gnd[0]->GetRecord()->GetElement(t, 0)->z);
    }
}

// What was recorded between 5 and 10 s goes, and everything later moves 5 s earlier: the end at 60
// s comes to 55 s, and the explosion of 20 s to 15 s.
TEST(FlightRecording, CuttingASpanJoinsEveryRecordAcrossTheCut)
{
    StepFlight flight(2, 1);
    RecordAirAt(*flight.air[0], Every(0.05, 0.0, 60.0));
    RecordGndAt(*flight.gnd[0], Every(1.0, 0.0, 60.0));
    // air[1] has no record and is skipped
    flight.sim->GetExplosionHolder().Explode(20.0, KxVec3(), 1.0, 1.0, 1.0, KXFALSE, nullptr, KXTRUE);
    EXPECT_EQ(KXOK, flight.sim->GetReplay().DeleteFlightRecord(5.0, 10.0));

    // Fetched after the cut, so the checks read the records as the replay left them.
    const WzRecord<WzFlightRecord> &air = *flight.air[0]->GetRecord();
    double first, last;
    air.GetElement(first, 0);
    air.GetElement(last, air.GetNumRecord() - 1);
    EXPECT_DOUBLE_EQ(0.0, first);
    EXPECT_NEAR(55.0, last, 1e-9);
    long long at5;
    // Asks slightly after 5 s, so that rounding in the moved times cannot make the lookup pick the
    // sample before it.
    ASSERT_EQ(KXTRUE, air.GetIndexByTime(at5, 5.0 + 1e-9));
    double t;
    // x = 100 is the mark of the sample made at 10 s, since x is ten times the original time; the
    // state moved along with its new time.
    EXPECT_NEAR(100.0, air.GetElement(t, at5)->x, 1e-6) << "the sample of 10 s now stands at 5 s";
    EXPECT_NEAR(5.0, t, 1e-9);

    const WzRecord<WzGroundRecord> &gnd = *flight.gnd[0]->GetRecord();
    gnd.GetElement(last, gnd.GetNumRecord() - 1);
    EXPECT_NEAR(55.0, last, 1e-9);
    EXPECT_EQ(nullptr, flight.air[1]->GetRecord());
    EXPECT_EQ(std::vector<double>({15.0}), RecordTimes(*flight.sim->GetExplosionHolder().GetToSave())) << "the pools' records too";
}

}  // namespace
