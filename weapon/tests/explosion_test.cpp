/*
 * Exercises the explosion holder: a pool of 1024 live items next to two records of past starts. A
 * start with its last argument KXTRUE also adds a sample to the record being saved; CollectRecord
 * merges that one into the record to play, and PlayRecord starts explosions again from the samples
 * in a time window. Load fills the record to play and leaves nothing to record into until the next
 * CollectRecord. The tests cover the pool's limits and ageing, the merging, cutting and trimming
 * of records, and the EXPRECOR text block with damaged input.
 */
#include <gtest/gtest.h>

#include "app/tests/recordtimes.h"
#include "app/wzrandom.h"
#include "base/tests/kxrecordingoutput.h"
#include "weapon/tests/weaponfakes.h"
#include "weapon/wzexplosionholder.h"

namespace {

// Walks the holder's own iteration: null asks for the first active explosion, and each one found
// is the key to the next. Nothing may start or end explosions during the walk.
int ActiveCount(const WzExplosionHolder &holder)
{
    int n = 0;
    for (const WzExplosion *e = holder.FindNextActiveExplosion(nullptr); e != nullptr; e = holder.FindNextActiveExplosion(e)) {
        ++n;
    }
    return n;
}

// A refused start must leave no trace, or a replay would show an explosion that never appeared in
// flight.
TEST(WzExplosionHolder, FullPoolRefusesAndDoesNotRecord)
{
    WzExplosionHolder holder;
    for (int i = 0; i < WzExplosionHolder::maxNumExplosion; ++i) {
        ASSERT_EQ(KXOK, holder.Explode(0.0, KxVec3(0.0, 100.0, 0.0), 10.0, 1.0, 5.0, KXTRUE, nullptr, KXTRUE));
    }
    // Both kinds draw on the same pool, so a plume is refused by a pool full of fireballs. The
    // record count of 1024 below shows that neither refusal added a sample.
    EXPECT_EQ(KXERR, holder.Explode(1.0, KxVec3(), 10.0, 1.0, 5.0, KXTRUE, nullptr, KXTRUE));
    EXPECT_EQ(KXERR, holder.WaterPlume(1.0, KxVec3(), 10.0, 1.0, 5.0, nullptr, KXTRUE));
    EXPECT_EQ(1024, holder.GetToSave()->GetNumRecord());
    EXPECT_EQ(1024, ActiveCount(holder));
    holder.Clear();
    EXPECT_EQ(0, ActiveCount(holder));
    EXPECT_EQ(1024, holder.GetToSave()->GetNumRecord()) << "the records stay";
}

// A holder that never started an explosion has no items; clearing and ageing do not make
// them. The first start of each kind makes all 1024, free, and a replayed record starts its
// samples in a holder that had none.
TEST(WzExplosionHolder, TheFirstStartMakesTheItems)
{
    const struct Case {
        const char *what;
        int kind;  // 0 fireball, 1 water plume, 2 a replayed record
    } cases[] = {{"fireball", 0}, {"water plume", 1}, {"replayed record", 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WzExplosionHolder holder;
        holder.Clear();
        holder.Move(0.1);
        EXPECT_EQ(0, ActiveCount(holder));
        if (c.kind == 0) {
            ASSERT_EQ(KXOK, holder.Explode(1.0, KxVec3(0.0, 100.0, 0.0), 10.0, 1.0, 5.0, KXTRUE, nullptr, KXFALSE));
        } else if (c.kind == 1) {
            ASSERT_EQ(KXOK, holder.WaterPlume(1.0, KxVec3(), 10.0, 1.0, 5.0, nullptr, KXFALSE));
        } else {
            FakeLookup sim;
            // Both samples are at time 1, one a fireball and one a plume by their last number. The
            // window played below runs from 0.95 to 1.05 and so starts both.
            FlightFileLines in({"VERSION 3", "NUMRECO 2", "1 0 100 0 10 1 5 N 1 0", "1 0 0 0 10 5 1 N 0 1", "ENDRECO"});
            ASSERT_EQ(KXOK, holder.Load(in.Source(), sim));
            holder.PlayRecord(0.95, 0.1);
        }
        EXPECT_EQ(c.kind == 2 ? 2 : 1, ActiveCount(holder));
        // Fills whatever is left of the pool: 1023 more after a single start, 1022 after the
        // replayed pair. Had the first start made fewer items, one of these would fail.
        for (int i = ActiveCount(holder); i < WzExplosionHolder::maxNumExplosion; ++i) {
            ASSERT_EQ(KXOK, holder.Explode(2.0, KxVec3(0.0, 100.0, 0.0), 10.0, 1.0, 5.0, KXTRUE, nullptr, KXFALSE)) << "item " << i;
        }
        // The pool is now full whichever way its items were made, so one more start has to fail.
        EXPECT_EQ(KXERR, holder.Explode(2.0, KxVec3(0.0, 100.0, 0.0), 10.0, 1.0, 5.0, KXTRUE, nullptr, KXFALSE));
    }
}

TEST(WzExplosionHolder, HeightRuleAndRecordedPosition)
{
    WzExplosionHolder holder;
    const struct {
        // A fireball lower than its final radius is drawn at height 0: 5 is below 20 and gives 0,
        // while 50 stays. The comparison is strict, so 20 with radius 20 stays at 20. A plume is
        // exempt and keeps its 5.
        bool plume;
        double y, size2, drawnY;
    } cases[] = {{false, 5.0, 20.0, 0.0}, {false, 50.0, 20.0, 50.0}, {false, 20.0, 20.0, 20.0}, {true, 5.0, 20.0, 5.0}};
    for (const auto &c : cases) {
        holder.Clear();
        if (c.plume) {
            // WaterPlume takes the radius before the height, but the item keeps the height in
            // size1 and the radius in size2, as the checks below show.
            holder.WaterPlume(1.0, KxVec3(1.0, c.y, 2.0), 5.0, c.size2, 30.0, nullptr, KXTRUE);
        } else {
            holder.Explode(1.0, KxVec3(1.0, c.y, 2.0), 5.0, 1.0, c.size2, KXTRUE, nullptr, KXTRUE);
        }
        const WzExplosion &e = *holder.FindNextActiveExplosion(nullptr);
        EXPECT_EQ(c.drawnY, e.pos.y) << "at " << c.y << (c.plume ? " plume" : "");
        double t;
        // Clear empties the pool but not the record, so the sample of this round is the last one,
        // not the first.
        const WzExplosionRecord &r = *holder.GetToSave()->GetElement(t, holder.GetToSave()->GetNumRecord() - 1);
        // The record keeps the height that was asked for, not the one drawn, so the height rule
        // has to be applied again on replay.
        EXPECT_EQ((float)c.y, r.y);
        if (c.plume) {
            EXPECT_EQ(30.0, e.size1) << "height";
            EXPECT_EQ(c.size2, e.size2) << "radius";
            EXPECT_EQ(KXFALSE, e.withFlash);
            EXPECT_EQ(1, r.kind);
            EXPECT_EQ(30.0f, r.size1);
        }
    }
    // Replayed, the explosion at 5 m with final radius 20 sits at 0 again.
    holder.CollectRecord();
    // The live items must go first, or they would be counted together with the replayed ones.
    holder.Clear();
    // This window ends at 0.95, before the samples at 1.0; the next one runs to 1.05 and takes in
    // the four of them.
    holder.PlayRecord(0.9, 0.05);
    EXPECT_EQ(0, ActiveCount(holder)) << "a window without samples starts nothing";
    holder.PlayRecord(0.95, 0.1);
    ASSERT_EQ(4, ActiveCount(holder));
    const WzExplosion *oldest = holder.FindNextActiveExplosion(nullptr);
    // The walk goes from the newest start to the oldest, so three steps past the first item lead
    // to the fireball at 5 m, which was started first.
    for (int i = 0; i < 3; ++i) {
        oldest = holder.FindNextActiveExplosion(oldest);
    }
    EXPECT_EQ(0.0, oldest->pos.y);
}

// The times are multiples of a quarter second, which binary fractions hold exactly, so the sums
// can be compared without a tolerance.
TEST(WzExplosionHolder, LiveAndDieOnTime)
{
    WzExplosionHolder holder;
    holder.Explode(0.0, KxVec3(0.0, 100.0, 0.0), 1.0, 1.0, 5.0, KXTRUE, nullptr, KXFALSE);
    holder.Explode(0.0, KxVec3(0.0, 100.0, 0.0), 0.0, 1.0, 5.0, KXTRUE, nullptr, KXFALSE);
    holder.Move(0.25);
    ASSERT_EQ(1, ActiveCount(holder)) << "a life of 0 ends at the first move, unaged";
    // This reference is still read after the explosion has ended. That relies on the pool keeping
    // ended items in place, with their times set to zero, instead of releasing them.
    const WzExplosion &e = *holder.FindNextActiveExplosion(nullptr);
    EXPECT_EQ(0.25, e.timePassed);
    EXPECT_EQ(0.75, e.timeRemain);
    holder.Move(0.25);
    holder.Move(0.25);
    EXPECT_EQ(1, ActiveCount(holder));
    // The fourth quarter brings the age to the life of 1.0, and the explosion ends in that same
    // move.
    holder.Move(0.25);
    EXPECT_EQ(0, ActiveCount(holder));
    EXPECT_EQ(0.0, e.timePassed);
    EXPECT_EQ(0.0, e.timeRemain);
}

TEST(WzExplosionHolder, RandomSeedsComeFromTheProgramGenerator)
{
    WzSeedRandom(99u);
    // Two numbers are drawn ahead and the generator is seeded again, so the holder has to receive
    // the same two. Each start must draw exactly one, or the second comparison fails.
    const int first = WzRand(), second = WzRand();
    WzSeedRandom(99u);
    WzExplosionHolder holder;
    holder.Explode(0.0, KxVec3(), 1.0, 1.0, 5.0, KXTRUE, nullptr, KXFALSE);
    holder.WaterPlume(0.0, KxVec3(), 1.0, 1.0, 5.0, nullptr, KXFALSE);
    // The plume was started last and therefore comes first in the walk.
    const WzExplosion *plume = holder.FindNextActiveExplosion(nullptr);
    EXPECT_EQ(second, plume->randomSeed);
    EXPECT_EQ(first, holder.FindNextActiveExplosion(plume)->randomSeed);
}

// The expected order depends on two rules: samples are sorted by time, and at equal times those
// already in the play record precede the newly recorded ones.
TEST(WzExplosionHolder, CollectMergesByTimePlayFirst)
{
    WzExplosionHolder holder;
    FakeLookup sim;
    FlightFileLines in({"VERSION 3", "NUMRECO 2", "2 0 0 0 1 1 1 N 0 0", "3 0 0 0 1 1 1 N 0 0", "ENDRECO"});
    holder.Load(in.Source(), sim);
    EXPECT_EQ(nullptr, holder.GetToSave()) << "after Load nothing is recorded";
    // The start succeeds although there is no record to write to; its time 0.5 is missing from the
    // merged times below.
    EXPECT_EQ(KXOK, holder.Explode(0.5, KxVec3(), 1.0, 1.0, 1.0, KXFALSE, nullptr, KXTRUE));
    // With nothing to merge, this call still matters: it provides the empty record that the next
    // two starts are written to.
    holder.CollectRecord();
    ASSERT_NE(nullptr, holder.GetToSave());
    holder.Explode(1.0, KxVec3(), 1.0, 1.0, 7.0, KXFALSE, nullptr, KXTRUE);
    holder.Explode(3.0, KxVec3(), 1.0, 1.0, 8.0, KXFALSE, nullptr, KXTRUE);
    holder.CollectRecord();
    const WzRecord<WzExplosionRecord> &merged = *holder.GetToPlay();
    // Times 2 and 3 come from the loaded block, 1 and 3 from the starts above. The final sizes 1
    // and 8 tell the two samples at time 3 apart.
    EXPECT_EQ(std::vector<double>({1.0, 2.0, 3.0, 3.0}), RecordTimes(merged));
    double t;
    EXPECT_EQ(1.0f, merged.GetElement(t, 2)->size2) << "the play record's first";
    EXPECT_EQ(8.0f, merged.GetElement(t, 3)->size2);
    EXPECT_EQ(0, holder.GetToSave()->GetNumRecord());
}

// Removing a span also moves later samples earlier by its length, and both records must shift
// alike to stay in step.
TEST(WzExplosionHolder, CuttingASpanClosesTheGapInBothRecords)
{
    WzExplosionHolder holder;
    FakeLookup sim;
    FlightFileLines in({"VERSION 3", "NUMRECO 3", "2 0 0 0 1 1 1 N 0 0", "12 0 0 0 1 1 1 N 0 0", "20 0 0 0 1 1 1 N 0 0", "ENDRECO"});
    holder.Load(in.Source(), sim);
    holder.CollectRecord();  // a fresh, empty toSave beside the loaded toPlay
    holder.Explode(1.0, KxVec3(), 1.0, 1.0, 1.0, KXFALSE, nullptr, KXTRUE);
    holder.Explode(15.0, KxVec3(), 1.0, 1.0, 1.0, KXFALSE, nullptr, KXTRUE);
    // The span from 0 to 1 is one second long, so 12 becomes 11 and 15 becomes 14. The sample at
    // exactly 1.0 lies on the end of the span; it is kept and moves to 0.0.
    EXPECT_EQ(KXOK, holder.DeleteRecord(1.0, 0.0)) << "the times in either order";
    EXPECT_EQ(std::vector<double>({1.0, 11.0, 19.0}), RecordTimes(*holder.GetToPlay()));
    EXPECT_EQ(std::vector<double>({0.0, 14.0}), RecordTimes(*holder.GetToSave()));

    // A missing record must be passed over, not created, and an empty one left empty.
    WzExplosionHolder fresh;  // no toPlay, an empty toSave
    EXPECT_EQ(KXOK, fresh.DeleteRecord(0.0, 1.0));
    EXPECT_EQ(nullptr, fresh.GetToPlay());
    EXPECT_EQ(0, fresh.GetToSave()->GetNumRecord());
}

TEST(WzExplosionHolder, TrimmingKeepsTheLatest2048)
{
    WzExplosionHolder holder;
    for (int i = 0; i < 3000; ++i) {
        // A life of 0 lets the Move below free the item at once. Without that the pool would
        // refuse starts after 1024 of them and the record would never reach 3000.
        holder.Explode(i, KxVec3(), 0.0, 1.0, 1.0, KXFALSE, nullptr, KXTRUE);
        holder.Move(0.1);
    }
    EXPECT_EQ(KXOK, holder.RipOffEarlyPartOfRecord());
    ASSERT_EQ(2048, holder.GetToSave()->GetNumRecord());
    double t;
    holder.GetToSave()->GetElement(t, 0);
    // Start i was made at time i, so dropping the first 3000 - 2048 = 952 samples leaves 952 as
    // the earliest time.
    EXPECT_EQ(952.0, t);
}

// Owners are written as a letter and an index, so the same lookup must serve saving and loading
// for the pointers to come back equal.
TEST(WzExplosionHolder, BlockRoundTrips)
{
    FakeLookup sim;
    WzExistence *first = sim.AddAirplane(1, KxVec3());
    WzExistence *second = sim.AddAirplane(2, KxVec3());
    WzExistence *ground = sim.AddGround(3, KxVec3());
    WzExplosionHolder holder;
    KxTextMemoryOutputStream nothing;
    EXPECT_EQ(KXOK, holder.Save(nothing, sim));
    EXPECT_EQ(0, nothing.GetNumLine()) << "nothing written without a record to replay";

    // Collecting an empty record is enough to give the holder something to replay, and the block
    // is then written with a count of 0.
    holder.CollectRecord();
    KxTextMemoryOutputStream empty;
    holder.Save(empty, sim);
    EXPECT_EQ(std::vector<std::string>({"EXPRECOR", "VERSION 3", "NUMRECO 0", "ENDRECO"}), LinesOf(empty));

    holder.Explode(1.25, KxVec3(1.0, 5.0, -2.5), 10.0, 0.0, 20.0, KXTRUE, second, KXTRUE);
    // The radius 6 and height 30 appear in the block as 30.00 6.00, in the record's order. The
    // ground owner is written as N, so it comes back as null.
    holder.WaterPlume(2.5, KxVec3(3.0, 0.0, 4.0), 5.0, 6.0, 30.0, ground, KXTRUE);
    // Times are written with six significant digits, so 123456.75 becomes 123457 and the loaded
    // time differs from the recorded one.
    holder.Explode(123456.75, KxVec3(), 1.0, 2.0, 3.0, KXFALSE, first, KXTRUE);
    holder.CollectRecord();
    KxTextMemoryOutputStream out;
    ASSERT_EQ(KXOK, holder.Save(out, sim));
    const std::vector<std::string> lines = LinesOf(out);
    const std::vector<std::string> expected = {
        "EXPRECOR",
        "VERSION 3",
        "NUMRECO 3",
        "1.25 1.00 5.00 -2.50 10.00 0.00 20.00 A1 1 0",
        "2.5 3.00 0.00 4.00 5.00 30.00 6.00 N 0 1",
        "123457 0.00 0.00 0.00 1.00 2.00 3.00 A0 0 0",
        "ENDRECO",
    };
    ASSERT_EQ(expected, lines);

    WzExplosionHolder loaded;
    // The keyword line is left out because Load starts just after it.
    FlightFileLines in(std::vector<std::string>(lines.begin() + 1, lines.end()));
    ASSERT_EQ(KXOK, loaded.Load(in.Source(), sim));
    const WzRecord<WzExplosionRecord> &r = *loaded.GetToPlay();
    ASSERT_EQ(3, r.GetNumRecord());
    double t;
    // The loop-free checks rely on GetElement setting t to the sample's time as well as returning
    // the sample, so t is compared only after the call for its index.
    EXPECT_EQ(second, r.GetElement(t, 0)->owner);
    EXPECT_EQ(1.25, t);
    EXPECT_EQ(5.0f, r.GetElement(t, 0)->y);
    EXPECT_EQ(nullptr, r.GetElement(t, 1)->owner);
    EXPECT_EQ(1, r.GetElement(t, 1)->kind);
    EXPECT_EQ(30.0f, r.GetElement(t, 1)->size1);
    EXPECT_EQ(first, r.GetElement(t, 2)->owner);
    EXPECT_EQ(123457.0, t);
}

TEST(WzExplosionHolder, BlockLines)
{
    FakeLookup sim;
    WzExistence *airplane = sim.AddAirplane(1, KxVec3());
    // The parts of a sample that the cases vary; positions and sizes are not compared here.
    struct Sample {
        double t;
        WzExistence *owner;
        int withFlash, kind;
    };
    struct Case {
        const char *what;
        std::vector<std::string> lines;
        std::vector<Sample> samples;
        std::string messages;
    };
    // The version sets how much of a sample line counts: version 1 or no version ends at the
    // owner, version 2 adds the flash, version 3 the kind, so the final 1 of the version 2 line is
    // ignored. Any flash other than 0 reads as 1, and an unknown owner as null. Positions must fit
    // a float: -9e38 is refused while 1e38 passes, but the time is a double and may be 1e300. An
    // oversized count gives only the samples found, reporting 1000000000 - 1 = 999999999 as
    // missing.
    const Case cases[] = {
        {"version 1, owner A0 and nothing after it", {"VERSION 1", "NUMRECO 1", "4 1 2 3 5 0 9 A0", "ENDRECO"}, {{4.0, airplane, 0, 0}}, ""},
        {"version 2", {"VERSION 2", "NUMRECO 1", "4 1 2 3 5 0 9 N 1 1", "ENDRECO"}, {{4.0, nullptr, 1, 0}}, ""},
        {"flash other than 0 or 1",
         {"VERSION 3", "NUMRECO 2", "4 1 2 3 5 0 9 N 30 0", "5 1 2 3 5 0 9 N -1 7", "ENDRECO"},
         {{4.0, nullptr, 1, 0}, {5.0, nullptr, 1, 7}},
         ""},
        {"owner out of range", {"NUMRECO 2", "1 0 0 0 1 1 1 A7", "2 0 0 0 1 1 1 G0", "ENDRECO"}, {{1.0, nullptr, 0, 0}, {2.0, nullptr, 0, 0}}, ""},
        {"no ENDRECO, end of input", {"VERSION 3", "NUMRECO 1", "1 0 0 0 1 1 1 N 1 0"}, {{1.0, nullptr, 1, 0}}, ""},
        {"unknown line", {"HELLO", "VERSION 3", "ENDRECO"}, {}, "Unrecognized Explosion Record\n"},
        {"count larger than the lines",
         {"VERSION 3", "NUMRECO 1000000000", "1 0 0 0 1 1 1 N 1 0", "ENDRECO"},
         {{1.0, nullptr, 1, 0}},
         "test.kvn line 4: 999999999 explosion sample lines missing before ENDRECO\n"},
        {"count past the end",
         {"VERSION 3", "NUMRECO 3", "1 0 0 0 1 1 1 N 1 0"},
         {{1.0, nullptr, 1, 0}},
         "test.kvn: 2 explosion sample lines missing at the end\n"},
        {"bad sample lines",
         {"VERSION 3", "NUMRECO 6", "1 0 0 0 1 1", "x", "2 0 0 0 1 1 nan N 1 0", "3 0 0 0 1 1 1 N 1", "4 0 0 -9e38 1 1 1 N 1 0", "1e300 0 0 1e38 1 1 1 N 1 0",
          "ENDRECO"},
         {{1e300, nullptr, 1, 0}},
         "test.kvn line 3: not an explosion sample line\ntest.kvn line 4: not an explosion sample line\n"
         "test.kvn line 5: not an explosion sample line\ntest.kvn line 6: not an explosion sample line\n"
         "test.kvn line 7: not an explosion sample line\n"},
        {"count 0 and bad counts", {"NUMRECO 0", "NUMRECO", "NUMRECO x", "NUMRECO 99999999999", "ENDRECO"}, {}, ""},
        {"missing ENDRECO before a flight-file keyword",
         {"VERSION 3", "NUMRECO 1", "1 0 0 0 1 1 1 N 1 0", "AIRPLANE \"x\""},
         {{1.0, nullptr, 1, 0}},
         "test.kvn line 4: ENDRECO missing before this line\n"},
        {"a sample line longer than 255 characters is one line",
         {"VERSION 3", "NUMRECO 1", "1 0 0 0 1 1 1 N 1 0" + std::string(300, ' '), "ENDRECO"},
         {{1.0, nullptr, 1, 0}},
         ""},
        {"keyword inside the samples",
         {"VERSION 3", "NUMRECO 2", "1 0 0 0 1 1 1 N 1 0", "WEATHERX"},
         {{1.0, nullptr, 1, 0}},
         "test.kvn line 4: ENDRECO missing before this line\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        KxRecordingOutput output;
        WzExplosionHolder holder;
        FlightFileLines in(c.lines);
        // Load answers KXOK for damaged blocks too, so the messages and the samples kept are what
        // tell the cases apart.
        EXPECT_EQ(KXOK, holder.Load(in.Source(), sim));
        EXPECT_EQ(c.messages, output.Take());
        const WzRecord<WzExplosionRecord> &r = *holder.GetToPlay();
        // A wrong count stops the test here, before the loop could ask for samples that do not
        // exist.
        ASSERT_EQ((long long)c.samples.size(), r.GetNumRecord());
        for (size_t i = 0; i < c.samples.size(); ++i) {
            double t;
            const WzExplosionRecord &s = *r.GetElement(t, (long long)i);
            EXPECT_EQ(c.samples[i].t, t);
            EXPECT_EQ(c.samples[i].owner, s.owner);
            EXPECT_EQ(c.samples[i].withFlash, s.withFlash);
            EXPECT_EQ(c.samples[i].kind, s.kind);
        }
    }
}

// The loader learns that its end line is missing only by reading a line that belongs to the flight
// file, so it has to hand that line back.
TEST(WzExplosionHolder, MissingEndGivesTheFlightFileItsLineBack)
{
    FakeLookup sim;
    // The closing VERSION 1 would also be a valid line of an explosion block, so a loader that
    // read on past AIRPLANE could take it for its own.
    FlightFileLines in({"VERSION 3", "NUMRECO 1", "1 0 0 0 1 1 1 N 1 0", "AIRPLANE \"f16.dat\"", "VERSION 1"});
    KxRecordingOutput output;
    WzExplosionHolder holder;
    holder.Load(in.Source(), sim);
    KxString line;
    ASSERT_NE(nullptr, in.Source().Gets(line));
    EXPECT_STREQ("AIRPLANE \"f16.dat\"", line.Txt());
    // The line handed back is the fourth, and reading it a second time must not count it twice, or
    // later messages would name the wrong line.
    EXPECT_EQ(4, in.Source().GetLineNumber());
}

}  // namespace
