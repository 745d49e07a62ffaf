/*
 * Checks that the two autodrivers survive being written as a text block and read again, and how
 * the reader treats damaged or foreign blocks. A driver is set up on the fixture's objects, saved
 * to a memory stream, split into lines and handed back to the loader, whose result is compared.
 * Reading goes through WzAutoDrive::blockReader, which is shared by the whole program, so the
 * fixture registers a reader before each test and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ai/tests/drive_support.h"
#include "ai/wzautodrivers.h"
#include "base/kxtextinputstream.h"
#include "base/kxtextmemoryoutputstream.h"
#include "base/tests/kxrecordingoutput.h"

namespace {

// Saved text ends with a line end, after which the stream counts one more, empty line. One such
// line is dropped, so comparisons list just the written ones; empty output gives an empty vector.
std::vector<std::string> Lines(const KxTextMemoryOutputStream &out)
{
    std::vector<std::string> lines;
    for (long long i = 0; i < out.GetNumLine(); ++i) {
        lines.push_back(out[i].Txt());
    }
    if (!lines.empty() && lines.back().empty()) {
        lines.pop_back();  // after the last line end
    }
    return lines;
}

// The copy into static storage lets the pointers outlive the argument. Two results can't be used
// side by side, as the second call replaces the texts of the first.
std::vector<const char *> Texts(const std::vector<std::string> &lines)
{
    static std::vector<std::string> kept;  // the texts stay valid until the next call
    kept = lines;
    std::vector<const char *> texts;
    for (const std::string &line : kept) {
        texts.push_back(line.c_str());
    }
    return texts;
}

// Reads a block given as lines; the messages printed go to messages.
std::unique_ptr<WzAutoDrive> Load(const DriveLookup &sim, const std::vector<const char *> &lines, std::string *messages = nullptr)
{
    std::vector<const char *> texts(lines);
    // The stream is given no count, so a null pointer has to end the array.
    texts.push_back(nullptr);
    KxTextMemoryInputStream in(texts.data());
    // Constructed before the load so that it catches what the load prints.
    KxRecordingOutput out;
    std::unique_ptr<WzAutoDrive> drive(WzAutoDrive::Load(sim, in));
    const std::string printed = out.Take();
    if (messages != nullptr) {
        *messages = printed;
    }
    return drive;
}

class DriverBlock : public ::testing::Test {
protected:
    void SetUp() override
    {
        DefineTruck(truck);
        DefineObject(plane, 5.0, KxVec3(10.0, 0.0, 20.0));
        // Save writes this number as GOALOBJE, not the search key, which is why the round trip
        // below expects 7.
        plane.kvnId = 7;
        sim.air.push_back(&plane);
        sim.gnd.push_back(&truck);
        WzAutoDrive::blockReader.Register(WzReadAutoDriveBlock);  // as the program does at start-up
    }
    void TearDown() override { WzAutoDrive::blockReader.Register(nullptr); }
    DriveLookup sim;
    WzGround truck, plane;
};

TEST_F(DriverBlock, DriveToObjectRoundTripsThroughTheFlightFileNumber)
{
    WzAutoDriveToObject drive;
    // Set before SetUp, which takes the start time from the clock: 12.25 here comes out as
    // STRTTIME 12.25.
    sim.currentTime = 12.25;
    drive.SetUp(&sim, &truck, &plane);
    drive.dontStop = KXTRUE;
    KxTextMemoryOutputStream out;
    ASSERT_EQ(KXOK, drive.Save(sim, &truck, out));
    EXPECT_EQ((std::vector<std::string>{"BGNATDRV", "DRVTOOBJ", "STRTTIME 12.25", "GOALOBJE 7", "DONTSTOP TRUE", "ENDATDRV"}), Lines(out));

    std::unique_ptr<WzAutoDrive> back = Load(sim, Texts(Lines(out)));
    ASSERT_NE(nullptr, back);
    ASSERT_EQ(WzAutoDrive::TYPE_DRIVETOOBJECT, back->GetType());
    auto *loaded = static_cast<WzAutoDriveToObject *>(back.get());
    EXPECT_EQ(12.25, loaded->startTime);
    EXPECT_EQ(7, loaded->goalObjKey);  // the flight-file number until reconnected
    EXPECT_EQ(KXTRUE, loaded->dontStop);

    // A table without number 7 must fail and leave goalObjKey as it was, so that a second try with
    // the right table still works.
    KxHashTable<int> noSuchNumber;
    noSuchNumber.Add(8, 1234);
    EXPECT_EQ(KXERR, loaded->ReconnectObjKeyAfterLoading(sim, noSuchNumber));
    EXPECT_EQ(7, loaded->goalObjKey);
    KxHashTable<int> numbers;
    numbers.Add(7, (int)plane.SearchKey());
    EXPECT_EQ(KXOK, loaded->ReconnectObjKeyAfterLoading(sim, numbers));
    EXPECT_EQ((int)plane.SearchKey(), loaded->GetGoalObjKey());
}

// The goal is never listed in sim, so its key finds nothing. Save has to notice this before it
// writes BGNATDRV, or part of a block would be left in the output.
TEST_F(DriverBlock, DriveToObjectWithItsGoalGoneWritesNothing)
{
    WzAutoDriveToObject drive;
    WzGround gone;
    drive.SetUp(&sim, &truck, &gone);
    KxTextMemoryOutputStream out;
    EXPECT_EQ(KXERR, drive.Save(sim, &truck, out));
    EXPECT_TRUE(Lines(out).empty());
}

TEST_F(DriverBlock, ExactPositionRoundTripsInMetresAndDegrees)
{
    WzAutoDriveToExactPosition drive;
    // Each coordinate is exact at the two decimals Save writes, so the tight tolerances below
    // hold; 1.234 would come back as 1.23.
    drive.SetUp(&sim, &truck, KxVec3(1.5, -2.0, 300.25), M_PI / 2.0);
    KxTextMemoryOutputStream out;
    ASSERT_EQ(KXOK, drive.Save(sim, &truck, out));
    EXPECT_EQ((std::vector<std::string>{"BGNATDRV", "DRVEXACT", "GOALPOSI 1.50m -2.00m 300.25m", "GOALHDG_ 90.00deg", "ENDATDRV"}), Lines(out));

    std::unique_ptr<WzAutoDrive> back = Load(sim, Texts(Lines(out)));
    ASSERT_NE(nullptr, back);
    ASSERT_EQ(WzAutoDrive::TYPE_DRIVETOEXACTPOSITION, back->GetType());
    auto *loaded = static_cast<WzAutoDriveToExactPosition *>(back.get());
    EXPECT_NEAR(M_PI / 2.0, loaded->goalHeading, 1e-12);
    EXPECT_NEAR(0.0, (loaded->goalPos - KxVec3(1.5, -2.0, 300.25)).GetLength(), 1e-12);
    // The block carries neither a state nor an excluded object, so a loaded driver has STATE_SETUP
    // and -1, and reconnecting succeeds even with an empty table.
    EXPECT_EQ(WzAutoDriveToExactPosition::STATE_SETUP, loaded->state);
    EXPECT_EQ(-1, loaded->excludedObjKey);
    EXPECT_EQ(KXOK, loaded->ReconnectObjKeyAfterLoading(sim, KxHashTable<int>()));
}

// Blocks as they come from outside: what each reads as, and whether a message names a line.
TEST_F(DriverBlock, ReadsWhatItCanAndSaysWhatItPassedOver)
{
    const struct {
        const char *what;
        std::vector<const char *> lines;
        int type;  // -1: no driver
        double startTime;
        int goalKey;
        KXBOOL dontStop;
        KxVec3 goalPos;
        double goalHeadingDeg;
        const char *message;  // a part of what is printed; null: nothing printed
    } cases[] = {
        {"a later driver line replaces the earlier driver",
         {"BGNATDRV", "DRVTOOBJ", "GOALOBJE 3", "DRVEXACT", "GOALPOSI 1m 2m 3m", "ENDATDRV"},
         1,
         0.0,
         -1,
         KXFALSE,
         KxVec3(1, 2, 3),
         0.0,
         nullptr},
        {"keywords by index", {"*0", "*3", "*2 4.5", "*4 9", "*5 TRUE", "*1"}, 0, 4.5, 9, KXTRUE, KxVec3(), 0.0, nullptr},
        {"commas separate words", {"DRVEXACT", "GOALPOSI 1m,2m,3m", "GOALHDG_ -45deg", "ENDATDRV"}, 1, 0.0, -1, KXFALSE, KxVec3(1, 2, 3), -45.0, nullptr},
        {"other units",
         {"DRVEXACT", "GOALPOSI 1km 10ft 50cm", "GOALHDG_ 1.5rad", "ENDATDRV"},
         1,
         0.0,
         -1,
         KXFALSE,
         KxVec3(1000, 3.048, 0.5),
         1.5 * 180.0 / M_PI,
         nullptr},
        {"an angle for a length", {"DRVEXACT", "GOALPOSI 1m 2m 3deg", "ENDATDRV"}, 1, 0.0, -1, KXFALSE, KxVec3(), 0.0, "line 2: the value of GOALPOSI"},
        {"no driver line", {"BGNATDRV", "STRTTIME 3", "GOALOBJE 4", "ENDATDRV"}, -1, 0, 0, KXFALSE, KxVec3(), 0.0, "no DRVTOOBJ or DRVEXACT"},
        {"empty input", {}, -1, 0, 0, KXFALSE, KxVec3(), 0.0, "without ENDATDRV"},
        {"values of the other driver kind are passed over",
         {"DRVEXACT", "GOALOBJE 5", "DONTSTOP TRUE", "ENDATDRV"},
         1,
         0.0,
         -1,
         KXFALSE,
         KxVec3(),
         0.0,
         nullptr},
        {"unknown lines and indices are passed over",
         {"DRVTOOBJ", "HELLO 1", "*9 1", "*-1", "*3x", "*99999999999999999999", "drvexact", "ENDATDRV"},
         0,
         0.0,
         -1,
         KXFALSE,
         KxVec3(),
         0.0,
         nullptr},
        {"an integer too large for the key",
         {"DRVTOOBJ", "GOALOBJE 99999999999", "ENDATDRV"},
         0,
         0.0,
         -1,
         KXFALSE,
         KxVec3(),
         0.0,
         "line 2: the value of GOALOBJE"},
        {"a key that is no number", {"DRVTOOBJ", "GOALOBJE x", "ENDATDRV"}, 0, 0.0, -1, KXFALSE, KxVec3(), 0.0, "line 2"},
        {"a start time that is no number", {"DRVTOOBJ", "STRTTIME soon", "ENDATDRV"}, 0, 0.0, -1, KXFALSE, KxVec3(), 0.0, "line 2: the value of STRTTIME"},
        {"a start time not finite", {"DRVTOOBJ", "STRTTIME inf", "ENDATDRV"}, 0, 0.0, -1, KXFALSE, KxVec3(), 0.0, "line 2"},
        {"a line without its value", {"DRVTOOBJ", "", "DONTSTOP", "ENDATDRV"}, 0, 0.0, -1, KXFALSE, KxVec3(), 0.0, "line 3: the value of DONTSTOP"},
        {"two lengths for a point", {"DRVEXACT", "GOALPOSI 1m 2m", "ENDATDRV"}, 1, 0.0, -1, KXFALSE, KxVec3(), 0.0, "line 2: the value of GOALPOSI"},
        {"a length that is not finite", {"DRVEXACT", "GOALPOSI nanm 1m 1m", "ENDATDRV"}, 1, 0.0, -1, KXFALSE, KxVec3(), 0.0, "line 2"},
        {"a heading without its unit", {"DRVEXACT", "GOALHDG_ 90", "ENDATDRV"}, 1, 0.0, -1, KXFALSE, KxVec3(), 0.0, "line 2: the value of GOALHDG_"},
        {"no end line: the driver still", {"DRVTOOBJ", "GOALOBJE 2"}, 0, 0.0, 2, KXFALSE, KxVec3(), 0.0, "after line 2 without ENDATDRV"},
    };
    for (const auto &c : cases) {
        std::string messages;
        std::unique_ptr<WzAutoDrive> drive = Load(sim, c.lines, &messages);
        // A null message demands complete silence, while a given text needs to appear just
        // somewhere in the output.
        if (c.message == nullptr) {
            EXPECT_EQ("", messages) << c.what;
        } else {
            EXPECT_NE(std::string::npos, messages.find(c.message)) << c.what << ": " << messages;
        }
        if (c.type < 0) {
            EXPECT_EQ(nullptr, drive) << c.what;
            continue;
        }
        // These two assertions guard the casts below. A failure ends the whole test, so the rows
        // after it don't run.
        ASSERT_NE(nullptr, drive) << c.what;
        ASSERT_EQ(c.type, drive->GetType()) << c.what;
        EXPECT_EQ(c.startTime, drive->startTime) << c.what;
        if (c.type == WzAutoDrive::TYPE_DRIVETOOBJECT) {
            const auto *d = static_cast<const WzAutoDriveToObject *>(drive.get());
            EXPECT_EQ(c.goalKey, d->goalObjKey) << c.what;
            EXPECT_EQ(c.dontStop, d->dontStop) << c.what;
        } else {
            const auto *d = static_cast<const WzAutoDriveToExactPosition *>(drive.get());
            // Unit conversion may round, so the distance between the points is checked instead of
            // equality: 10ft is expected as 3.048 m.
            EXPECT_NEAR(0.0, (d->goalPos - c.goalPos).GetLength(), 1e-9) << c.what;
            // The table gives degrees and the driver holds radians: -45 is compared as about
            // -0.7854.
            EXPECT_NEAR(c.goalHeadingDeg * M_PI / 180.0, d->goalHeading, 1e-12) << c.what;
        }
    }
}

// Below the drivers' folder no reader may be registered: then no driver is read, and the
// block stays in the input for whoever reads it next.
TEST_F(DriverBlock, WithoutARegisteredReaderNothingIsRead)
{
    WzAutoDrive::blockReader.Register(nullptr);
    const char *const texts[] = {"BGNATDRV", "DRVEXACT", "ENDATDRV", nullptr};
    KxTextMemoryInputStream in(texts);
    EXPECT_EQ(nullptr, WzAutoDrive::Load(sim, in));
    KxString next;
    ASSERT_NE(nullptr, in.Gets(next));
    EXPECT_STREQ("BGNATDRV", next.Txt());
}

// The reader stops after ENDATDRV: the lines after it stay for the caller.
TEST_F(DriverBlock, ReadingStopsAtTheEndLine)
{
    const char *const texts[] = {"BGNATDRV", "DRVEXACT", "ENDATDRV", "NEXTLINE", nullptr};
    // The test holds the stream itself instead of calling the helper, since it has to read on
    // after the load.
    KxTextMemoryInputStream in(texts);
    std::unique_ptr<WzAutoDrive> drive(WzAutoDrive::Load(sim, in));
    ASSERT_NE(nullptr, drive);
    KxString next;
    ASSERT_NE(nullptr, in.Gets(next));
    EXPECT_STREQ("NEXTLINE", next.Txt());
}

// From an open file the reader leaves the file just after ENDATDRV, for the caller's next line.
TEST_F(DriverBlock, ReadsFromAnOpenFileUpToTheEndLine)
{
    FILE *fp = tmpfile();
    ASSERT_NE(nullptr, fp);
    fputs("BGNATDRV\nDRVEXACT\nGOALHDG_ 90.00deg\nENDATDRV\nAFTER\n", fp);
    // Going from writing to reading on one stream needs a repositioning call in between, and the
    // block must be read from its start.
    rewind(fp);
    std::unique_ptr<WzAutoDrive> drive(WzAutoDrive::Load(sim, fp));
    ASSERT_NE(nullptr, drive);
    ASSERT_EQ(WzAutoDrive::TYPE_DRIVETOEXACTPOSITION, drive->GetType());
    EXPECT_NEAR(M_PI / 2.0, static_cast<WzAutoDriveToExactPosition *>(drive.get())->goalHeading, 1e-12);
    char next[16] = {};
    // fgets keeps the line end, so the expected text includes it. A loader that read ahead or
    // stopped inside the ENDATDRV line would yield something else.
    ASSERT_NE(nullptr, fgets(next, sizeof(next), fp));
    EXPECT_STREQ("AFTER\n", next);
    fclose(fp);
    // The cast selects the FILE overload; a null file yields no driver.
    EXPECT_EQ(nullptr, WzAutoDrive::Load(sim, static_cast<FILE *>(nullptr)));
}

}  // namespace
