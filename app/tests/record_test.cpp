/*
 * Checks the time-indexed sample record: finding samples by time, growing, trimming, cutting, deep
 * copying and rounding. Samples carry their insertion index as a tag, so after a trim or a cut a
 * test can tell which samples survived and not only how many. The two range queries share a
 * signature, which lets one table driver run both; they differ in whether the end time belongs to
 * the range. The tests add samples in non-decreasing time order, with equal times among them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/tests/recordtimes.h"
#include "app/wzflightrecord.h"
#include "app/wzrecord.h"

namespace {

// A sample that tells where it came from.
struct Sample {
    // The default is no valid index, so a sample that was never tagged cannot pass for the first
    // one.
    int tag = -1;
};

// Tags each sample with its place in the list. A failed assertion returns from this helper only,
// and the calling test goes on.
void Fill(WzRecord<Sample> &record, const std::vector<double> &times)
{
    for (size_t i = 0; i < times.size(); ++i) {
        Sample s;
        s.tag = (int)i;
        ASSERT_EQ(KXOK, record.AddElement(s, times[i]));
    }
}

// A query of the samples between two times, with the samples it should find.
struct RangeCase {
    std::vector<double> times;
    double t0, t1;
    KXBOOL found;
    // Both ends are inclusive indexes, and both are -1 when no sample is found.
    long long first, last;
};

using RangeQuery = KXBOOL (WzRecord<Sample>::*)(long long &, long long &, double, double) const;

// Runs one of the two range queries over a table. The outputs start at 99, which no case expects,
// so a query that leaves them untouched fails even when nothing is to be found.
template <size_t N>
void ExpectRanges(RangeQuery query, const char *what, const RangeCase (&cases)[N])
{
    for (const RangeCase &c : cases) {
        WzRecord<Sample> record;
        Fill(record, c.times);
        long long first = 99, last = 99;
        SCOPED_TRACE(::testing::Message() << what << " " << c.t0 << " to " << c.t1 << " over " << c.times.size());
        EXPECT_EQ(c.found, (record.*query)(first, last, c.t0, c.t1));
        EXPECT_EQ(c.first, first);
        EXPECT_EQ(c.last, last);
    }
}

TEST(WzRecord, IndexOfTheSegmentHoldingATime)
{
    struct Case {
        std::vector<double> times;
        double t;
        KXBOOL found;
        long long index;
    };
    // The index i found has times[i] <= t < times[i+1]: 2.5 lies in segment 2. The last sample
    // starts no segment, so 3.0 finds nothing. A lone sample is found for a later time, 5.01, but
    // not for its own time, 5.0.
    const Case cases[] = {
        {{0, 1, 2, 3}, 1.0, KXTRUE, 1}, {{0, 1, 2, 3}, 2.5, KXTRUE, 2}, {{0, 1, 2, 3}, 3.0, KXFALSE, -1}, {{0, 1, 2, 3}, -0.1, KXFALSE, -1},
        {{0, 1, 2, 3}, 0.0, KXTRUE, 0}, {{5}, 5.0, KXFALSE, -1},        {{5}, 5.01, KXTRUE, 0},           {{}, 1.0, KXFALSE, -1},
    };
    for (const Case &c : cases) {
        WzRecord<Sample> record;
        Fill(record, c.times);
        long long index = 99;
        EXPECT_EQ(c.found, record.GetIndexByTime(index, c.t)) << "t " << c.t << " over " << c.times.size();
        EXPECT_EQ(c.index, index) << "t " << c.t << " over " << c.times.size();
    }
}

TEST(WzRecord, SamplesOfAWindow)
{
    // The window is closed at both ends: 1 to 2 finds samples 1 and 2, and a window of no length
    // still finds the sample at that time. Samples with equal times are all found, as in 1, 1, 2
    // with the window 1 to 1, which gives 0 to 1.
    const RangeCase cases[] = {
        {{0, 1, 2, 3}, 1.5, 2.5, KXTRUE, 2, 2},
        {{0, 1, 2, 3}, 4, 5, KXFALSE, -1, -1},
        {{0, 1, 2, 3}, -1, 0.5, KXTRUE, 0, 0},
        {{0, 1, 2, 3}, 1, 2, KXTRUE, 1, 2},
        {{0, 1, 2, 3}, 0, 3, KXTRUE, 0, 3},
        {{0, 1, 2, 3}, -2, -1, KXFALSE, -1, -1},
        {{0, 1, 2, 3}, 1.2, 1.8, KXFALSE, -1, -1},
        // The first sample lies in the window like any other when it is exactly on an end.
        {{1, 2, 3, 4}, 1, 3, KXTRUE, 0, 2},
        {{1, 2, 3, 4}, 0.5, 1, KXTRUE, 0, 0},
        {{1, 2, 3, 4}, 1, 1, KXTRUE, 0, 0},
        {{1, 2, 3, 4}, 4, 4, KXTRUE, 3, 3},
        {{1, 2, 3, 4}, 0, 0.99, KXFALSE, -1, -1},
        {{1, 1, 2}, 1, 1, KXTRUE, 0, 1},
        {{5}, 5, 6, KXTRUE, 0, 0},
        {{5}, 4, 5, KXTRUE, 0, 0},
        {{5}, 5.01, 6, KXFALSE, -1, -1},
        {{5}, 4, 6, KXTRUE, 0, 0},
        {{}, 0, 1, KXFALSE, -1, -1},
    };
    ExpectRanges(&WzRecord<Sample>::GetIndexByTime, "window", cases);
}

// A replay step is [t0, t1): a sample on the end of one step belongs to the next one alone,
// so steps that follow one another play every sample exactly once.
TEST(WzRecord, SamplesOfAStep)
{
    // The end is left out: 0 to 3 stops at sample 2, and sample 3 is found by the step 3 to 4. A
    // step of no length finds nothing.
    const RangeCase cases[] = {
        {{0, 1, 2, 3}, 1, 2, KXTRUE, 1, 1},
        {{0, 1, 2, 3}, 0, 3, KXTRUE, 0, 2},
        {{0, 1, 2, 3}, 3, 4, KXTRUE, 3, 3},
        {{0, 1, 2, 3}, 1.5, 2.5, KXTRUE, 2, 2},
        {{0, 1, 2, 3}, 0.5, 1, KXFALSE, -1, -1},
        {{1, 2, 3, 4}, 1, 1, KXFALSE, -1, -1},
        {{1, 2, 3, 4}, 0.5, 1.5, KXTRUE, 0, 0},
        {{1, 1, 2}, 1, 2, KXTRUE, 0, 1},
        {{1, 1, 2}, 0, 1, KXFALSE, -1, -1},
        {{5}, 5, 6, KXTRUE, 0, 0},
        {{5}, 4, 5, KXFALSE, -1, -1},
        {{}, 0, 1, KXFALSE, -1, -1},
    };
    ExpectRanges(&WzRecord<Sample>::GetIndexByStep, "step", cases);

    WzRecord<Sample> record;
    Fill(record, {0, 0.25, 0.5, 0.5, 1, 1.75, 2});
    long long played = 0;
    // Quarters are exact in binary, so the end of one step equals the start of the next. The
    // samples sit on step ends, two of them at 0.5, so a count other than 7 means one was played
    // twice or lost.
    for (double t = 0.0; t < 3.0; t += 0.25) {
        long long first, last;
        if (record.GetIndexByStep(first, last, t, t + 0.25) == KXTRUE) {
            played += last - first + 1;
        }
    }
    EXPECT_EQ(record.GetNumRecord(), played);
}

TEST(WzRecord, ElementsOutsideTheRecordAreNull)
{
    WzRecord<Sample> record;
    Fill(record, {1, 2});
    // Starts at a value that is not 0, to show that a bad index sets the time to 0 as well as
    // returning null.
    double t = 7;
    EXPECT_EQ(nullptr, record.GetElement(t, -1));
    EXPECT_EQ(0.0, t);
    t = 7;
    EXPECT_EQ(nullptr, record.GetElement(t, 2));
    EXPECT_EQ(0.0, t);
    ASSERT_NE(nullptr, record.GetElement(t, 1));
    EXPECT_EQ(2.0, t);
}

TEST(WzRecord, SamplesNeverMoveWhileTheRecordGrows)
{
    WzRecord<Sample> record;
    std::vector<const Sample *> addresses;
    double t;
    for (int i = 0; i < 1024; ++i) {
        Sample s;
        s.tag = i;
        ASSERT_EQ(KXOK, record.AddElement(s, i));
        // Kept to show that a pointer from GetElement survives later calls of AddElement; storage
        // that moved its samples to grow would fail here.
        addresses.push_back(record.GetElement(t, i));
    }
    Sample s;
    s.tag = 1024;
    ASSERT_EQ(KXOK, record.AddElement(s, 1024));
    for (int i = 0; i < 1024; ++i) {
        ASSERT_EQ(addresses[i], record.GetElement(t, i)) << "sample " << i;
        ASSERT_EQ(i, addresses[i]->tag);
    }
    EXPECT_EQ(1024, record.GetElement(t, 1024)->tag);
}

TEST(WzRecord, TrimmingKeepsTheLatest2048)
{
    WzRecord<Sample> record;
    std::vector<double> times;
    for (int i = 0; i < 3000; ++i) {
        times.push_back(i * 0.5);
    }
    Fill(record, times);
    ASSERT_EQ(KXOK, record.RipOffEarlyPartOfRecord());
    ASSERT_EQ(2048, record.GetNumRecord());
    double t;
    for (int i = 0; i < 2048; ++i) {
        const Sample *s = record.GetElement(t, i);
        // 3000 less 2048 is 952, so the new index 0 holds sample 952 with its old time, 476.0:
        // trimming renumbers the samples but does not shift their times.
        ASSERT_EQ(952 + i, s->tag) << "index " << i;
        ASSERT_EQ((952 + i) * 0.5, t);
    }
    Sample extra;
    extra.tag = 5000;
    ASSERT_EQ(KXOK, record.AddElement(extra, 9999));
    // After a trim the next sample goes straight behind the 2048 kept ones.
    EXPECT_EQ(5000, record.GetElement(t, 2048)->tag);

    WzRecord<Sample> small;
    Fill(small, {1, 2, 3});
    small.RipOffEarlyPartOfRecord();
    EXPECT_EQ(3, small.GetNumRecord());
}

TEST(WzRecord, CuttingAWindow)
{
    struct Case {
        double a, b;
        std::vector<double> times;  // after the cut, from 0, 1, 2, 3
        std::vector<int> tags;
    };
    // The ends may come in either order. Samples go from the segment holding the earlier end up to
    // the segment holding the later one, and the rest move back by the window's length: 0.5 to 2.5
    // drops samples 0 and 1, and samples 2 and 3 move from 2 and 3 to 0 and 1. A window past the
    // last sample cuts from its starting segment on, so 1.5 to 4 leaves sample 0.
    const Case cases[] = {
        {1.2, 1.5, {0, 0.7, 1.7, 2.7}, {0, 1, 2, 3}},
        {1.5, 1.2, {0, 0.7, 1.7, 2.7}, {0, 1, 2, 3}},
        {0.5, 2.5, {0, 1}, {2, 3}},
        {3.0, 4.0, {0, 1, 2, 3}, {0, 1, 2, 3}},
        {-2.0, -1.0, {-1, 0, 1, 2}, {0, 1, 2, 3}},
        {-1.0, 5.0, {-1}, {0}},
        {1.5, 4.0, {0}, {0}},
        {2.5, 3.5, {0, 1}, {0, 1}},
    };
    for (const Case &c : cases) {
        WzRecord<Sample> record;
        Fill(record, {0, 1, 2, 3});
        SCOPED_TRACE(::testing::Message() << "cut " << c.a << " to " << c.b);
        ASSERT_EQ(KXOK, record.DeleteRecord(c.a, c.b));
        const std::vector<double> times = RecordTimes(record);
        ASSERT_EQ(c.times.size(), times.size());
        double t;
        for (size_t i = 0; i < times.size(); ++i) {
            EXPECT_NEAR(c.times[i], times[i], 1e-12) << "index " << i;
            EXPECT_EQ(c.tags[i], record.GetElement(t, (long long)i)->tag) << "index " << i;
        }
    }
}

TEST(WzRecord, SamplesAreCopiedDeeply)
{
    WzRecord<WzFlightRecord> record;
    WzFlightRecord sample;
    WzTurretRecord turret;
    turret.h = 1.5f;
    sample.turret.Add(1, &turret);
    ASSERT_EQ(KXOK, record.AddElement(sample, 1.0));
    // Changes the source after it was added; the first stored sample must keep 1.5, which needs a
    // turret array of its own.
    sample.turret[0].h = 2.5f;
    ASSERT_EQ(KXOK, record.AddElement(sample, 2.0));
    double t;
    ASSERT_EQ(1, record.GetElement(t, 0)->GetNumTurret());
    EXPECT_EQ(1.5f, record.GetElement(t, 0)->turret[0].h);
    EXPECT_EQ(2.5f, record.GetElement(t, 1)->turret[0].h);
    EXPECT_NE(record.GetElement(t, 0)->turret.GetArray(), record.GetElement(t, 1)->turret.GetArray());
}

TEST(WzRecord, PrecisionRoundsTowardZeroAndNeverWraps)
{
    struct Case {
        double value, step, expected;
    };
    // -7.25 in steps of 0.1 gives -7.2, not -7.3. Values whose step count exceeds 32 bits, such as
    // 1e12 or 3e9, come back as they were.
    const Case cases[] = {
        {-7.25, 0.1, -7.2}, {7.25, 0.1, 7.2}, {0.05, 0.1, 0.0}, {123.456, 1.0, 123}, {1e12, 0.1, 1e12}, {-1e12, 0.1, -1e12}, {3e9, 1.0, 3e9},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(c.expected, WzRoundToStep(c.value, c.step), 1e-9) << c.value << " in steps of " << c.step;
    }

    WzRecord<WzGroundRecord> record;
    WzGroundRecord sample;
    sample.x = -7.25;
    sample.y = 3e10;
    sample.z = 0.19;
    sample.h = 0.123f;
    sample.p = -0.456f;
    sample.b = 1e10f;
    ASSERT_EQ(KXOK, record.AddElement(sample, 0.0));
    // The first step, 0.1, applies to the position and the second, 0.01, to the angles: z goes
    // from 0.19 to 0.1 and h from 0.123 to 0.12. The huge y and b must stay exactly equal.
    WzAdjustPrecisionOfFlightRecord(record, 0.1, 0.01);
    double t;
    const WzGroundRecord &adjusted = *record.GetElement(t, 0);
    EXPECT_NEAR(-7.2, adjusted.x, 1e-9);
    EXPECT_EQ(3e10, adjusted.y);
    EXPECT_NEAR(0.1, adjusted.z, 1e-9);
    EXPECT_NEAR(0.12f, adjusted.h, 1e-6);
    EXPECT_NEAR(-0.45f, adjusted.p, 1e-6);
    EXPECT_EQ(1e10f, adjusted.b);
}

}  // namespace
