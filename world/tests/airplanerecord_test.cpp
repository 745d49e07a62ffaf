/*
 * Tests the flight record of an airplane: storing samples, thinning them out, finding landings in
 * them and replaying them. Most tests build a WzAirplane, feed it hand-made samples through
 * RecordAll and compare one query or one PlayRecord call with a table. Samples must go in with
 * rising times, since the record refuses a time equal to or before its last one. Placements are
 * marked between samples with RecordBeforePlacement, which keeps a jump to the ground from
 * counting as a landing. Replay writes its result into the airplane's property, so those tests
 * load the fixture jet first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "vehicle/tests/flightfixture_support.h"
#include "world/wzairplane.h"

namespace {

// A sample in short form for the tables; RecordAll turns it into a WzFlightRecord.
struct SampleAt {
    double t;
    KxVec3 pos;
    KxAtt3 att;
    WZFLIGHTSTATE state;
};

// The angles are narrowed to float, so values such as 0.2 come back slightly off and the tests
// compare them with a tolerance. Members not set here keep what the constructor gave them.
WzFlightRecord MakeSample(const KxVec3 &pos, const KxAtt3 &att, WZFLIGHTSTATE state = WZFLYING, float g = 1.0f)
{
    WzFlightRecord s;
    s.x = pos.x;
    s.y = pos.y;
    s.z = pos.z;
    s.h = (float)att.h();
    s.p = (float)att.p();
    s.b = (float)att.b();
    s.g = g;
    s.state = (uint8_t)state;
    return s;
}

// The fixture jet with its messages kept off the output.
void LoadRecordedJet(WzAirplane &air)
{
    WzAirplaneProperty type;
    ASSERT_EQ(KXOK, LoadFixtureAirplane(type, "jetfighter.dat"));
    air.SetProperty(type, L".");
    // Gives a known airborne start at 1000 m, so a replay test can tell what the record changed.
    FlyLevel(air.Prop(), 1000.0, 150.0);
}

void RecordAll(WzAirplane &air, const std::vector<SampleAt> &samples)
{
    for (const SampleAt &s : samples) {
        // Forced, because an unforced sample equal to the one before is skipped, and the landing
        // tests count on the index of each sample. The check also catches times that do not rise.
        ASSERT_EQ(KXTRUE, air.Record(s.t, MakeSample(s.pos, s.att, s.state), KXTRUE));
    }
}

std::vector<double> Times(const WzAirplane &air)
{
    std::vector<double> times;
    const WzRecord<WzFlightRecord> *rec = air.GetRecord();
    // An airplane without a record gives an empty list.
    for (long long i = 0; rec != nullptr && i < rec->GetNumRecord(); ++i) {
        double t;
        rec->GetElement(t, i);
        times.push_back(t);
    }
    return times;
}

TEST(AirplaneRecord, DuplicatesAndTimes)
{
    const WzFlightRecord steady = MakeSample(KxVec3(1.0, 2.0, 3.0), KxAtt3(0.1, 0.2, 0.3));
    WzFlightRecord moved = steady;
    moved.x += 0.5;
    WzFlightRecord lightOn = steady;
    lightOn.control2[3] = 1;
    // Each case records steady at time 0 and then second at t; expectCount includes that first
    // sample.
    struct Case {
        const char *what;
        WzFlightRecord second;
        double t;
        KXBOOL forced;
        KXBOOL expectResult;
        int expectCount;
    };
    // A skipped duplicate still returns KXTRUE, since nothing was lost; KXFALSE is kept for times
    // that do not rise. Forcing overrides the duplicate check but not the time check.
    const Case cases[] = {
        {"same state 0.05 s later: skipped", steady, 0.05, KXFALSE, KXTRUE, 1},
        {"same state forced: stored", steady, 0.05, KXTRUE, KXTRUE, 2},
        {"moved: stored", moved, 0.05, KXFALSE, KXTRUE, 2},
        {"a control byte changed: stored", lightOn, 0.05, KXFALSE, KXTRUE, 2},
        {"same time, forced: refused", steady, 0.0, KXTRUE, KXFALSE, 1},
        {"same time, moved: refused", moved, 0.0, KXFALSE, KXFALSE, 1},
        {"earlier, moved: refused", moved, -1.0, KXFALSE, KXFALSE, 1},
    };
    for (const Case &c : cases) {
        WzAirplane air;
        EXPECT_EQ(nullptr, air.GetRecord());
        ASSERT_EQ(KXTRUE, air.Record(0.0, steady, KXFALSE)) << c.what;
        EXPECT_EQ(c.expectResult, air.Record(c.t, c.second, c.forced)) << c.what;
        EXPECT_EQ(c.expectCount, (int)air.GetRecord()->GetNumRecord()) << c.what;
    }
}

TEST(AirplaneRecord, RecordsThePropertysState)
{
    WzAirplane air;
    LoadRecordedJet(air);
    air.Prop().SetPosition(KxVec3(10.0, 1000.0, -20.0));
    // This overload takes the sample from the airplane's property instead of from the caller.
    EXPECT_EQ(KXTRUE, air.Record(1.0, KXFALSE));
    EXPECT_EQ(KXTRUE, air.Record(1.05, KXFALSE));  // nothing changed: a duplicate
    ASSERT_EQ(1, (int)air.GetRecord()->GetNumRecord());
    KxVec3 pos;
    air.GetFinalPosition(pos);
    EXPECT_NEAR(10.0, pos.x, 1e-9);
    EXPECT_NEAR(-20.0, pos.z, 1e-9);
    EXPECT_EQ(WZFLYING, air.GetFinalState());
}

TEST(AirplaneRecord, ResamplingKeepsFirstLastAndEveryInterval)
{
    struct Case {
        const char *what;
        std::vector<double> times;
        double interval;
        std::vector<double> expected;
        long long expectDropped;
    };
    // A sample stays when at least the interval has passed since the last one kept. In the uneven
    // case 0.3 is dropped, 0.6 is kept, 0.9 is only 0.3 s after it and dropped, and 1.2 is kept,
    // so two are gone.
    const Case cases[] = {
        {"nine samples by 0.5 s", {0, 0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2}, 0.5, {0, 0.5, 1, 1.5, 2}, 4},
        {"the last is kept however close", {0, 0.5, 1.0, 1.1}, 0.5, {0, 0.5, 1.0, 1.1}, 0},
        {"uneven: measured from the last kept", {0, 0.3, 0.6, 0.9, 1.2}, 0.5, {0, 0.6, 1.2}, 2},
        {"one sample", {3.0}, 1.0, {3.0}, 0},
    };
    for (const Case &c : cases) {
        WzAirplane air;
        for (size_t i = 0; i < c.times.size(); ++i) {
            // The rising x makes the samples differ; equal ones would be skipped here as
            // duplicates, because they are not forced.
            air.Record(c.times[i], MakeSample(KxVec3((double)i, 0.0, 0.0), KxAtt3()), KXFALSE);
        }
        EXPECT_EQ(c.expectDropped, air.RerecordByNewInterval(c.interval)) << c.what;
        // The times can be compared exactly because resampling picks from the existing samples and
        // makes no new ones.
        EXPECT_EQ(c.expected, Times(air)) << c.what;
    }
    WzAirplane none;
    EXPECT_EQ(0, none.RerecordByNewInterval(0.5));
    EXPECT_EQ(nullptr, none.GetRecord());
}

TEST(AirplaneRecord, LandingsInAWindow)
{
    WzAirplane air;
    const KxAtt3 level;
    // The times equal the indices. The airplane comes down in the steps 1 to 2, 3 to 4 and 6 to 7,
    // the last from a stall, which counts as airborne. Going from standing to rolling at 4 to 5 is
    // no landing.
    RecordAll(air, {{0, KxVec3(0, 100, 0), level, WZFLYING},
                    {1, KxVec3(0, 50, 0), level, WZFLYING},
                    {2, KxVec3(0, 0, 0), level, WZGROUND},
                    {3, KxVec3(0, 10, 0), level, WZFLYING},
                    {4, KxVec3(0, 0, 10), level, WZGROUNDSTATIC},
                    {5, KxVec3(0, 0, 20), level, WZGROUND},
                    {6, KxVec3(0, 30, 20), level, WZSTALL},
                    {7, KxVec3(0, 0, 30), level, WZGROUND},
                    {8, KxVec3(0, 0, 40), level, WZGROUND}});
    struct Case {
        double t0, t1;
        std::vector<long> expected;
    };
    // A landing is named by the index of the last airborne sample, and its step must end inside
    // the window. The window 3.0 to 3.5 finds nothing because the step from 3 ends at 4.
    const Case cases[] = {
        {0.0, 8.0, {1, 3, 6}},
        {-5.0, 100.0, {1, 3, 6}},
        {2.5, 5.0, {3}},
        {9.0, 10.0, {}},
        // A landing in the window's last step counts, also when the window starts on the first sample.
        {0.0, 2.0, {1}},
        {0.5, 2.0, {1}},
        {1.0, 2.0, {1}},
        {5.5, 7.0, {6}},
        {0.5, 1.5, {}},
        {3.0, 3.5, {}},
    };
    for (const Case &c : cases) {
        KxArray<long> found;
        // A leftover item that must be gone after the call, as the function replaces the contents
        // of the array.
        found.AppendItem(42);
        EXPECT_EQ((int)c.expected.size(), air.FindLandingWithinTimeRange(found, c.t0, c.t1)) << c.t0 << " " << c.t1;
        EXPECT_EQ(c.expected, std::vector<long>(found.begin(), found.end())) << c.t0 << " " << c.t1;
    }
}

// An airplane put back on the ground at its start (a reset) has not landed there; a real
// touch-down later in the record still counts. The record may or may not hold a sample at
// the moment of the placement already.
TEST(AirplaneRecord, APlacementOnTheGroundIsNoLanding)
{
    const KxAtt3 level;
    for (const bool sampledAtPlacement : {false, true}) {
        WzAirplane air;
        LoadRecordedJet(air);
        RecordAll(air, {{0, KxVec3(0, 1000, 0), level, WZFLYING}, {1, KxVec3(0, 1000, 150), level, WZFLYING}});
        if (sampledAtPlacement) {
            RecordAll(air, {{1.5, KxVec3(0, 1000, 225), level, WZFLYING}});
        }
        air.RecordBeforePlacement(1.5);
        RecordAll(air, {{2, KxVec3(5000, 0, 0), level, WZGROUNDSTATIC},
                        {3, KxVec3(5000, 0, 0), level, WZGROUNDSTATIC},
                        {4, KxVec3(5000, 20, 60), level, WZFLYING},
                        {5, KxVec3(5000, 0, 120), level, WZGROUND}});
        const std::vector<double> times = Times(air);
        // Seven either way: the placement adds a sample at 1.5 when there is none and adds nothing
        // when there already is one.
        ASSERT_EQ(7u, times.size()) << sampledAtPlacement;
        EXPECT_DOUBLE_EQ(1.5, times[2]) << sampledAtPlacement;
        KxArray<long> found;
        EXPECT_EQ(1, air.FindLandingWithinTimeRange(found, 0.0, 5.0)) << sampledAtPlacement;
        ASSERT_EQ(1, (int)found.GetN());
        // The samples lie at 0, 1, 1.5, 2, 3, 4 and 5 s, so the touch-down between 4 and 5 s
        // starts at index 5.
        EXPECT_EQ(5, found[0]) << sampledAtPlacement;
        // This window covers the jump from flying at 1.5 s to standing at 2 s, which must not
        // count.
        EXPECT_EQ(0, air.FindLandingWithinTimeRange(found, 0.0, 3.0)) << sampledAtPlacement;
    }
}

// Whether the airplane came down flying since it was last put somewhere: the words of its
// final state rest on it.
TEST(AirplaneRecord, LandedSinceTheLastPlacementOnlyAfterATouchDownFromTheAir)
{
    const KxAtt3 level;
    const SampleAt flying0{0, KxVec3(0, 1000, 0), level, WZFLYING}, flying1{1, KxVec3(0, 1000, 150), level, WZFLYING};
    const SampleAt standing0{0, KxVec3(0, 0, 0), level, WZGROUNDSTATIC}, rolling1{1, KxVec3(0, 0, 30), level, WZGROUND};
    const SampleAt airborne2{2, KxVec3(0, 30, 100), level, WZFLYING}, touched3{3, KxVec3(0, 0, 200), level, WZGROUND};
    const SampleAt stopped4{4, KxVec3(0, 0, 220), level, WZGROUNDSTATIC};
    struct Case {
        const char *what;
        std::vector<SampleAt> before;  // samples before the placement at 4.5 s (none: no placement)
        std::vector<SampleAt> after;
        KXBOOL expected;
    };
    // A landing needs an airborne sample followed by a ground sample, both after the last
    // placement. A take-off is not needed, as the airplane that started in the air shows, and a
    // landing made before the placement no longer counts.
    const Case cases[] = {
        {"no record", {}, {}, KXFALSE},
        {"standing still from the start", {}, {standing0, rolling1}, KXFALSE},
        {"rolling, never airborne", {}, {standing0, rolling1, {2, KxVec3(0, 0, 90), level, WZGROUND}}, KXFALSE},
        {"took off and landed", {}, {standing0, rolling1, airborne2, touched3, stopped4}, KXTRUE},
        {"started in the air and landed", {}, {flying0, flying1, airborne2, touched3}, KXTRUE},
        {"took off, still flying", {}, {standing0, rolling1, airborne2}, KXFALSE},
        {"landed, then put back at the start", {standing0, rolling1, airborne2, touched3, stopped4}, {{5, KxVec3(0, 0, 0), level, WZGROUNDSTATIC}}, KXFALSE},
        {"flying, then put back on the ground",
         {flying0, flying1},
         {{5, KxVec3(0, 0, 0), level, WZGROUNDSTATIC}, {6, KxVec3(0, 0, 5), level, WZGROUND}},
         KXFALSE},
        {"put back, then took off and landed",
         {flying0},
         {{5, KxVec3(0, 0, 0), level, WZGROUND}, {6, KxVec3(0, 30, 100), level, WZFLYING}, {7, KxVec3(0, 0, 200), level, WZGROUND}},
         KXTRUE},
    };
    for (const Case &c : cases) {
        WzAirplane air;
        LoadRecordedJet(air);
        RecordAll(air, c.before);
        // The samples before end by 4 s and those after begin at 5 s, so the placement at 4.5 s
        // falls between them.
        if (!c.before.empty()) {
            air.RecordBeforePlacement(4.5);
        }
        RecordAll(air, c.after);
        EXPECT_EQ(c.expected, air.HasLandedSinceLastPlacement()) << c.what;
    }
}

TEST(AirplaneReplay, InterpolatesHoldsAndEnds)
{
    const std::vector<SampleAt> samples = {{0.0, KxVec3(0, 1000, 0), KxAtt3(0.0, 0.0, 0.0), WZFLYING},
                                           {1.0, KxVec3(0, 1000, 100), KxAtt3(0.2, 0.0, 0.0), WZFLYING},
                                           {2.0, KxVec3(0, 1000, 200), KxAtt3(0.4, 0.1, 0.0), WZFLYING}};
    struct Case {
        const char *what;
        double t;
        KXBOOL expectResult;
        KXBOOL expectAlive;
        KxVec3 expectPos;
        double expectHeading;
    };
    // KXTRUE means that t lies in a segment between two samples, so the last sample already gives
    // KXFALSE. That does not mean the airplane is gone: it is held for 0.5 s more, and only
    // IsAlive tells the two apart. The positions of the rows that are gone are not compared.
    const Case cases[] = {
        {"at a sample", 1.0, KXTRUE, KXTRUE, KxVec3(0, 1000, 100), 0.2},
        {"half way", 0.5, KXTRUE, KXTRUE, KxVec3(0, 1000, 50), 0.1},
        {"at the last sample", 2.0, KXFALSE, KXTRUE, KxVec3(0, 1000, 200), 0.4},
        {"0.3 s after the last: held", 2.3, KXFALSE, KXTRUE, KxVec3(0, 1000, 200), 0.4},
        {"0.5 s after the last: still held", 2.5, KXFALSE, KXTRUE, KxVec3(0, 1000, 200), 0.4},
        {"0.6 s after the last: gone", 2.6, KXFALSE, KXFALSE, KxVec3(0, 1000, 200), 0.4},
        {"before the first: gone", -0.1, KXFALSE, KXFALSE, KxVec3(0, 1000, 200), 0.4},
    };
    for (const Case &c : cases) {
        WzAirplane replay;
        LoadRecordedJet(replay);
        RecordAll(replay, samples);
        replay.Prop().SetPosition(KxVec3(50, 500, -50));  // away from every sample: each case must place it
        replay.Prop().SetAttitude(KxAtt3(1.0, 0.1, 0.0));
        const double clock = replay.Prop().GetFlightTimer();
        EXPECT_EQ(c.expectResult, replay.PlayRecord(c.t, 0.02)) << c.what;
        // The flight timer advances by the step passed in, whatever t is, even when the airplane
        // is gone.
        EXPECT_NEAR(clock + 0.02, replay.Prop().GetFlightTimer(), 1e-12) << c.what;
        EXPECT_EQ(c.expectAlive, replay.IsAlive()) << c.what;
        if (c.expectAlive == KXTRUE) {
            EXPECT_NEAR(c.expectPos.x, replay.GetPosition().x, 1e-6) << c.what;
            EXPECT_NEAR(c.expectPos.y, replay.GetPosition().y, 1e-6) << c.what;
            EXPECT_NEAR(c.expectPos.z, replay.GetPosition().z, 1e-6) << c.what;
            EXPECT_NEAR(c.expectHeading, replay.GetAttitude().h(), 1e-5) << c.what;
        }
    }
}

TEST(AirplaneReplay, SpeedAndDirectionOfMotion)
{
    // x = 10 t², z = 100 t: the fitted parabola's slope at t = 0.5 is (10, 0, 100).
    const std::vector<SampleAt> curve = {
        {0.0, KxVec3(0, 1000, 0), KxAtt3(), WZFLYING}, {1.0, KxVec3(10, 1000, 100), KxAtt3(), WZFLYING}, {2.0, KxVec3(40, 1000, 200), KxAtt3(), WZFLYING}};
    struct Case {
        const char *what;
        size_t samples;  // the first this many of the curve
        double t;
        KxVec3 expectDirection;
        double expectSpeed;
    };
    // The direction and the speed come from different sources. At t = 0 the parabola's slope
    // points straight along z, but the speed is the distance between the first two samples over
    // their 1 s: the root of 10² + 100², about 100.5 and not 100.
    const Case cases[] = {
        {"three samples: the parabola's slope", 3, 0.5, KxVec3(10, 0, 100), sqrt(10100.0)},
        {"three samples at the first: the slope there", 3, 0.0, KxVec3(0, 0, 100), sqrt(10100.0)},
        {"two samples: the chord", 2, 0.5, KxVec3(10, 0, 100), sqrt(10100.0)},
        {"held after the last: still", 3, 2.2, KxVec3(0, 0, 1), 0.0},
    };
    for (const Case &c : cases) {
        WzAirplane air;
        LoadRecordedJet(air);
        RecordAll(air, std::vector<SampleAt>(curve.begin(), curve.begin() + c.samples));
        // The result is left unchecked because the row held after the last sample returns KXFALSE
        // by design.
        air.PlayRecord(c.t, 0.02);
        KxVec3 vel;
        air.Prop().GetVelocity(vel);
        EXPECT_NEAR(c.expectSpeed, vel.GetLength(), 1e-6) << c.what;
        // A still airplane has no direction, and the division by its speed would be by zero.
        if (c.expectSpeed > 0.0) {
            const KxVec3 dir = KxUnitVector(c.expectDirection);
            EXPECT_NEAR(dir.x, vel.x / vel.GetLength(), 1e-6) << c.what;
            EXPECT_NEAR(dir.z, vel.z / vel.GetLength(), 1e-6) << c.what;
        }
    }
}

// The replayed rotation speed is the segment's turn over the segment's time, whatever the
// sample interval: a 0.4 rad/s turn reads 0.4 rad/s with samples 0.05 s or 2 s apart.
TEST(AirplaneReplay, RotationSpeedIsAnAnglePerSecond)
{
    struct Case {
        const char *what;
        double span;                // s between the two samples
        double yawRate, pitchRate;  // rad/s flown between them
    } const cases[] = {
        {"turn, samples 0.05 s apart", 0.05, 0.4, 0.0},
        {"turn, samples 1 s apart", 1.0, 0.4, 0.0},
        {"turn, samples 2 s apart", 2.0, -0.1, 0.0},
        {"pull-up, samples 0.05 s apart", 0.05, 0.0, 0.3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WzAirplane air;
        LoadRecordedJet(air);
        // The second attitude is the rate times the span: 0.4 rad/s over 0.05 s is a turn of 0.02
        // rad. Dividing by the span again must give back 0.4, while a fixed time step would fit
        // one span only.
        RecordAll(air, {{10.0, KxVec3(0, 1000, 0), KxAtt3(0.0, 0.0, 0.0), WZFLYING},
                        {10.0 + c.span, KxVec3(0, 1000, 10), KxAtt3(c.yawRate * c.span, c.pitchRate * c.span, 0.0), WZFLYING}});
        // The middle of the span lies inside the segment for any length, so the replay returns
        // KXTRUE.
        ASSERT_EQ(KXTRUE, air.PlayRecord(10.0 + c.span / 2.0, 0.02));
        KxAtt3 rate;
        air.Prop().GetRotationSpeed(rate);
        EXPECT_NEAR(c.yawRate, rate.h(), 1e-6);
        EXPECT_NEAR(c.pitchRate, rate.p(), 1e-6);
        EXPECT_NEAR(0.0, rate.b(), 1e-6);
    }
}

TEST(AirplaneReplay, AttitudeFromRecord)
{
    WzAirplane air;
    KxAtt3 att(9.0, 9.0, 9.0);
    EXPECT_EQ(KXERR, air.GetAttitudeFromRecord(att, 0.5));  // no record

    RecordAll(air, {{0.0, KxVec3(0, 0, 0), KxAtt3(0.0, 0.0, 0.0), WZFLYING},
                    {1.0, KxVec3(0, 0, 100), KxAtt3(0.2, 0.1, 0.0), WZFLYING},
                    {2.0, KxVec3(0, 0, 200), KxAtt3(0.4, 0.1, 0.0), WZFLYING}});
    struct Case {
        double t;
        KXRESULT expectResult;
        double expectH, expectP;
    };
    // Between samples the angles are interpolated: at 0.5 s, half of 0.2 and 0.1 gives 0.1 and
    // 0.05. At 1.0 s the second segment starts. For the KXERR rows the angles are placeholders and
    // not compared.
    const Case cases[] = {
        {-1.0, KXOK, 0.0, 0.0},  // taken as 0
        {0.0, KXOK, 0.0, 0.0},  {0.5, KXOK, 0.1, 0.05}, {1.0, KXOK, 0.2, 0.1},
        {1.5, KXOK, 0.3, 0.1},  {2.0, KXERR, 0.0, 0.0},  // the last sample starts no segment
        {3.0, KXERR, 0.0, 0.0},
    };
    for (const Case &c : cases) {
        KxAtt3 got;
        EXPECT_EQ(c.expectResult, air.GetAttitudeFromRecord(got, c.t)) << c.t;
        if (c.expectResult == KXOK) {
            EXPECT_NEAR(c.expectH, got.h(), 2e-3) << c.t;
            EXPECT_NEAR(c.expectP, got.p(), 2e-3) << c.t;
        }
    }

    // A one-sample record gives its sample's attitude after its time.
    WzAirplane single;
    RecordAll(single, {{5.0, KxVec3(), KxAtt3(0.7, 0.0, 0.1), WZFLYING}});
    KxAtt3 got;
    // The time has to be past the sample, as its own time still gives KXERR. With several samples
    // it is the other way round: from the last one on there is no attitude.
    EXPECT_EQ(KXERR, single.GetAttitudeFromRecord(got, 5.0));
    ASSERT_EQ(KXOK, single.GetAttitudeFromRecord(got, 5.01));
    EXPECT_NEAR(0.7, got.h(), 1e-6);
    EXPECT_NEAR(0.1, got.b(), 1e-6);
}

TEST(AirplaneReplay, OneSampleAndNoRecord)
{
    WzAirplane air;
    LoadRecordedJet(air);
    EXPECT_EQ(KXFALSE, air.PlayRecord(1.0, 0.02));  // no record: nothing happens
    EXPECT_EQ(KXTRUE, air.IsAlive());

    // The height of 900 differs from the 1000 the jet was loaded with, so the check below shows
    // that the sample was applied.
    RecordAll(air, {{5.0, KxVec3(1, 900, 2), KxAtt3(0.3, 0.0, 0.0), WZFLYING}});
    EXPECT_EQ(KXFALSE, air.PlayRecord(5.5, 0.02));  // read back unchanged
    EXPECT_NEAR(900.0, air.GetPosition().y, 1e-6);
    EXPECT_NEAR(0.3, air.GetAttitude().h(), 1e-6);
    // Comes last because it ends the airplane.
    EXPECT_EQ(KXFALSE, air.PlayRecord(4.0, 0.02));  // before it: gone
    EXPECT_EQ(KXFALSE, air.IsAlive());
}

}  // namespace
