/*
 * Compares the flight file text that KxScenery::ExportKrv writes with expected lines. Most tests
 * build a scenery in memory, pass it to Export, which writes into the test temp folder and reads
 * the text back, and then either compare the whole text or cut out one placement with Block. Where
 * rounding matters, ThreeNumbers turns a position or attitude line back into numbers. The failure
 * checks call ExportKrv directly, since they need its return code and the message caught by
 * KxRecordingOutput. The axis model is a global, so the test that changes it does so through
 * ModelScope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "scenery/kxscenery.h"
#include "scenery/tests/scenery_support.h"

namespace {

// Attitudes are held in radians but written in degrees: 90.0 * deg is pi/2 and appears in the file
// as "90.00deg".
const double deg = M_PI / 180.0;

// The whole-file comparisons begin with this text, including both empty lines, so a change to what
// the exporter writes first has to be repeated here.
const char *const header = "KRVVERSI 20141101\n"
                           "\n"
                           "REM FIELDNAM \"\" 0 0 0 0 0 0 FALSE LOADAIR:FALSE\n"
                           "\n";

// The name is appended without a separator because TempDir() is expected to end in one. It may
// hold a folder of its own, as the failure tests do with a folder that does not exist.
std::string TempPath(const char *name)
{
    return ::testing::TempDir() + name;
}

// A file that cannot be opened gives a marker instead of an empty string, so a missing file and an
// empty one stay distinguishable in a failed comparison.
std::string ReadFile(const std::string &path)
{
    std::string s;
    FILE *fp = fopen(path.c_str(), "r");
    if (fp == nullptr) {
        return "<missing>";
    }
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), fp)) > 0) {
        // buf has no terminating zero, so the count from fread must be passed along; the last
        // chunk is usually shorter than 4096 bytes.
        s.append(buf, n);
    }
    fclose(fp);
    return s;
}

// Exports scn and returns the file's text; "<failed>" when the export refused.
std::string Export(const KxScenery &scn, const char *name = "krvexport.krv")
{
    // With the default name a second Export in the same test writes to the same path, so the
    // expected text also proves that the earlier content was replaced and not appended to.
    const std::string path = TempPath(name);
    if (scn.ExportKrv(path.c_str()) != KXOK) {
        return "<failed>";
    }
    return ReadFile(path);
}

// Splits at line feeds and drops them. Empty lines stay as empty strings, which Block needs to
// find the end of a placement. Text after the last line feed is left out: "A\n\nB" gives "A" and
// "".
std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> v;
    size_t at = 0;
    for (size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1) {
        v.push_back(text.substr(at, nl - at));
    }
    return v;
}

// The lines from the first one that begins with first up to the next empty line.
std::vector<std::string> Block(const std::string &text, const std::string &first)
{
    std::vector<std::string> all = Lines(text), block;
    bool in = false;
    for (const std::string &l : all) {
        // The match is on the beginning of the line, and a line shorter than first simply does not
        // match. When nothing matches the block is empty, so callers that index into it check its
        // size beforehand.
        if (!in && l.compare(0, first.size(), first) == 0) {
            in = true;
        }
        if (in) {
            if (l.empty()) {
                break;
            }
            block.push_back(l);
        }
    }
    return block;
}

// Three numbers following word (e.g. "GNDPOSIT") in a line, units dropped.
bool ThreeNumbers(const std::string &line, const std::string &word, double v[3])
{
    // The word must open the line. On false, v may be partly filled, so callers assert the result
    // before using the numbers.
    if (line.compare(0, word.size(), word) != 0) {
        return false;
    }
    const char *p = line.c_str() + word.size();
    for (int i = 0; i < 3; ++i) {
        char *end;
        // strtod skips the space in front and stops at the unit: from " 750.00m 20.00m" it takes
        // 750 and leaves end at "m", and the loop below moves on to the next space. If end has not
        // moved there was no number.
        v[i] = strtod(p, &end);
        if (end == p) {
            return false;
        }
        p = end;
        while (*p != 0 && *p != ' ') {
            ++p;  // unit
        }
    }
    return true;
}

// Sets the axis model for one test and puts back the one found.
class ModelScope {
public:
    // The initializer runs before the body, so old holds the value found and not the new one.
    explicit ModelScope(int model) : old(KxCoordSysModel) { KxCoordSysModel = model; }
    // Runs on an early return from a failed ASSERT as well, so later tests do not inherit the
    // changed model.
    ~ModelScope() { KxCoordSysModel = old; }

private:
    int old;
};

TEST(KrvExport, WithoutPlacementsOnlyTheHeaderAndTheSceneryLinesAreWritten)
{
    KxScenery scn;
    // Things that are not placements never reach the flight file.
    scn.CreateRectRegion()->value.tag.Set("RUNWAY");
    scn.CreatePointSet()->value.tag.Set("PATH");
    scn.CreateChildScenery();
    EXPECT_EQ(header, Export(scn));

    // Scenery lines go out word for word, one per line, straight after the header and with no
    // empty line behind them.
    scn.extraKrvLines.AppendItem(KxString("ALLOWGUN TRUE"));
    scn.extraKrvLines.AppendItem(KxString("WEATHER"));
    EXPECT_EQ(std::string(header) + "ALLOWGUN TRUE\nWEATHER\n", Export(scn));
}

TEST(KrvExport, AnAircraftIsWrittenWithEveryLineInOrder)
{
    // The numbers differ from one another, so two fields written in each other's place would
    // change the text.
    KxScenery scn;
    KxSceneryAir &a = AddAir(scn, "YS-11");
    a.playerPlane = KXTRUE;
    a.iff = 2;
    a.flag = 7;
    a.pos = KxVec3(10.5, 300.0, -20.25);
    a.att.Set(90.0 * deg, 5.0 * deg, -10.0 * deg);
    a.landingGear = KXFALSE;
    a.speed = 128.6;
    a.fuel = 75;
    a.id = 3;
    a.tag.Set("LEAD");
    a.landWhenLowFuel = 0.25;
    // The command lines are written for this action type; the next test fills them under other
    // action types and expects none.
    a.action.actionType = KxSceneryAirAction::ACTION_COMMANDLINES;
    a.action.commandLines.AppendItem(KxString("AUTOPILOT CIRCLE"));
    a.extraKrvLines.AppendItem(KxString("REM after the aircraft"));

    // The order of lines is part of the check: command lines follow LANDLWFL, and the aircraft's
    // own extra lines come last. The empty line that closes the aircraft is what Block stops at.
    const std::string want = std::string(header) + "AIRPLANE \"YS-11\" TRUE\n"
                                                   "IDENTIFY 2\n"
                                                   "AIRFLAGS 7\n"
                                                   "AIRPCMND POSITION 10.50m 300.00m -20.25m\n"
                                                   "AIRPCMND ATTITUDE 90.00deg 5.00deg -10.00deg\n"
                                                   "AIRPCMND CTLLDGEA FALSE\n"
                                                   "AIRPCMND INITSPED 128.60m/s\n"
                                                   "AIRPCMND INITFUEL 75%\n"
                                                   "IDANDTAG 3 \"LEAD\"\n"
                                                   "LANDLWFL 0.25\n"
                                                   "AUTOPILOT CIRCLE\n"
                                                   "REM after the aircraft\n"
                                                   "\n";
    EXPECT_EQ(want, Export(scn));
}

TEST(KrvExport, OptionalAircraftLinesFollowTheirRules)
{
    struct Case {
        const char *what;
        int playerPlane;
        unsigned int flag;
        int id;
        const char *tag;
        KxSceneryAirAction::ACTIONTYPE action;
        std::vector<std::string> want;  // lines between IDENTIFY and AIRPCMND POSITION, then from INITFUEL on
    };
    // AIRFLAGS appears for a flag other than 0, and IDANDTAG as soon as either the id is not 0 or
    // the tag is not empty. The flag 4000000000 is above 2147483647, the largest signed 32-bit
    // value, so it has to be printed as unsigned.
    const Case cases[] = {
        {"plain", KXFALSE, 0, 0, "", KxSceneryAirAction::ACTION_NULL, {"AIRPLANE \"F\" FALSE", "IDENTIFY 0", "AIRPCMND INITFUEL 100%", "LANDLWFL 0.00"}},
        {"flag",
         KXFALSE,
         4000000000u,
         0,
         "",
         KxSceneryAirAction::ACTION_NULL,
         {"AIRPLANE \"F\" FALSE", "IDENTIFY 0", "AIRFLAGS 4000000000", "AIRPCMND INITFUEL 100%", "LANDLWFL 0.00"}},
        {"tag without id",
         KXFALSE,
         0,
         0,
         "WING",
         KxSceneryAirAction::ACTION_NULL,
         {"AIRPLANE \"F\" FALSE", "IDENTIFY 0", "AIRPCMND INITFUEL 100%", "IDANDTAG 0 \"WING\"", "LANDLWFL 0.00"}},
        {"id without tag",
         KXFALSE,
         0,
         -4,
         "",
         KxSceneryAirAction::ACTION_NULL,
         {"AIRPLANE \"F\" FALSE", "IDENTIFY 0", "AIRPCMND INITFUEL 100%", "IDANDTAG -4 \"\"", "LANDLWFL 0.00"}},
        {"command lines of another action",
         KXFALSE,
         0,
         0,
         "",
         KxSceneryAirAction::ACTION_CIRCLE,
         {"AIRPLANE \"F\" FALSE", "IDENTIFY 0", "AIRPCMND INITFUEL 100%", "LANDLWFL 0.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        KxScenery scn;
        KxSceneryAir &a = AddAir(scn, "F");
        a.playerPlane = (KXBOOL)c.playerPlane;
        a.flag = c.flag;
        a.id = c.id;
        a.tag.Set(c.tag);
        a.action.actionType = c.action;
        // Set in every case although no case has the command line action. The filter below would
        // let this line through, so writing it by mistake would show in got.
        a.action.commandLines.AppendItem(KxString("NEVER WRITTEN"));
        std::vector<std::string> got;
        for (const std::string &l : Block(Export(scn), "AIRPLANE")) {
            // Position, attitude, gear and speed do not vary between the cases and are dropped
            // here; INITFUEL is kept to show where IDANDTAG falls. The numbers 9 and 18 are the
            // lengths of the two literals and must change with them.
            if (l.compare(0, 9, "AIRPCMND ") != 0 || l.compare(0, 18, "AIRPCMND INITFUEL ") == 0) {
                got.push_back(l);
            }
        }
        EXPECT_EQ(c.want, got);
    }
}

TEST(KrvExport, GroundObjectLinesFollowTheMotionPathAndTargetRules)
{
    struct Case {
        const char *what;
        const char *path;
        int offset;
        int target;
        int id;
        const char *tag;
        std::vector<std::string> tail;  // the lines after GNDATTIT
    };
    // MOTNPATH depends on the path name alone: with an empty name the offset is ignored, and with
    // a name the offset becomes its last word. The optional IDANDTAG and PRTARGET lines come, in
    // that order, before GNDFLAGS.
    const Case cases[] = {
        {"no path", "", KXTRUE, KXFALSE, 0, "", {"GNDFLAGS 128"}},
        {"path without offset", "SHIP_LANE", KXFALSE, KXFALSE, 0, "", {"GNDFLAGS 128", "MOTNPATH \"SHIP_LANE\" FALSE"}},
        {"path with offset", "SHIP_LANE", KXTRUE, KXFALSE, 0, "", {"GNDFLAGS 128", "MOTNPATH \"SHIP_LANE\" TRUE"}},
        {"target with tag", "", KXFALSE, KXTRUE, 0, "DEPOT 1", {"IDANDTAG 0 \"DEPOT 1\"", "PRTARGET", "GNDFLAGS 128"}},
        {"id only", "", KXFALSE, KXFALSE, 12, "", {"IDANDTAG 12 \"\"", "GNDFLAGS 128"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        KxScenery scn;
        KxSceneryGndObj &g = AddGnd(scn, "CARGO_SHIP");
        g.iff = 1;
        g.flag = 128;
        g.motionPathName.Set(c.path);
        g.motionPathOffset = (KXBOOL)c.offset;
        g.primaryTarget = (KXBOOL)c.target;
        g.id = c.id;
        g.tag.Set(c.tag);
        // These four lines are common to all the cases; position and attitude are zero because the
        // test leaves them as AddGnd made them.
        std::vector<std::string> want = {"GROUNDOB \"CARGO_SHIP\"", "IDENTIFY 1", "GNDPOSIT 0.00m 0.00m 0.00m", "GNDATTIT 0.00deg 0.00deg 0.00deg"};
        want.insert(want.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(want, Block(Export(scn), "GROUNDOB"));
    }
}

TEST(KrvExport, APlacementInAMovedAndTurnedChildIsWrittenInFieldCoordinates)
{
    KxScenery root;
    KxScenery &child = root.CreateChildScenery()->value;
    child.pos = KxVec3(1000.0, 20.0, 500.0);
    child.att.Set(90.0 * deg, 0.0, 0.0);  // the child's +x points north, its +z west
    KxScenery &grandchild = child.CreateChildScenery()->value;
    grandchild.pos = KxVec3(0.0, 0.0, 200.0);  // 200 m west of the child's origin

    KxSceneryAir &a = AddAir(child, "F-4");
    a.pos = KxVec3(100.0, 10.0, 0.0);
    a.att.Set(45.0 * deg, 10.0 * deg, 20.0 * deg);
    KxSceneryGndObj &g = AddGnd(grandchild, "TANK_MBT");
    g.pos = KxVec3(0.0, 0.0, 50.0);
    g.att.Set(-30.0 * deg, 0.0, 0.0);

    const std::string text = Export(root);
    const std::vector<std::string> air = Block(text, "AIRPLANE"), gnd = Block(text, "GROUNDOB");
    // The lines are picked by index below. Without AIRFLAGS and IDANDTAG an aircraft has eight
    // lines and a ground object five, so position is at 2 and attitude at 3; a wrong size must
    // stop the test before the indexing.
    ASSERT_EQ(8u, air.size()) << text;
    ASSERT_EQ(5u, gnd.size()) << text;
    double p[3], h[3];
    ASSERT_TRUE(ThreeNumbers(air[2], "AIRPCMND POSITION", p)) << air[2];
    // The child's x of 100 runs along the field's z, so the aircraft is at (1000, 20 + 10, 500 +
    // 100). The tolerance covers the 0.005 lost by writing two decimals, plus a little for the
    // matrix arithmetic.
    EXPECT_NEAR(1000.0, p[0], 0.006);
    EXPECT_NEAR(30.0, p[1], 0.006);
    EXPECT_NEAR(600.0, p[2], 0.006);
    ASSERT_TRUE(ThreeNumbers(air[3], "AIRPCMND ATTITUDE", h)) << air[3];
    // Headings add up to 90 + 45 = 135. Pitch and bank come through unchanged because the child is
    // turned about the vertical axis alone.
    EXPECT_NEAR(135.0, h[0], 0.006);
    EXPECT_NEAR(10.0, h[1], 0.006);
    EXPECT_NEAR(20.0, h[2], 0.006);

    ASSERT_TRUE(ThreeNumbers(gnd[2], "GNDPOSIT", p)) << gnd[2];
    // The grandchild's 200 and the object's own 50 both run along the child's z, which points to
    // the field's -x: 1000 - 200 - 50 = 750. The grandchild is not turned, so the heading is 90 -
    // 30 = 60.
    EXPECT_NEAR(750.0, p[0], 0.006);
    EXPECT_NEAR(20.0, p[1], 0.006);
    EXPECT_NEAR(500.0, p[2], 0.006);
    ASSERT_TRUE(ThreeNumbers(gnd[3], "GNDATTIT", h)) << gnd[3];
    EXPECT_NEAR(60.0, h[0], 0.006);
    EXPECT_NEAR(0.0, h[1], 0.006);
    EXPECT_NEAR(0.0, h[2], 0.006);
}

TEST(KrvExport, AircraftComeBeforeGroundObjectsInTreeOrder)
{
    // The placements are added as G1, A2, G2, A1, which differs from the expected order. A1 must
    // still come first: within a kind, a scenery's own placements precede those of its children.
    KxScenery root;
    AddGnd(root, "G1");
    KxScenery &child = root.CreateChildScenery()->value;
    AddAir(child, "A2");
    AddGnd(child, "G2");
    AddAir(root, "A1");
    std::vector<std::string> heads;
    for (const std::string &l : Lines(Export(root))) {
        if (l.compare(0, 9, "AIRPLANE ") == 0 || l.compare(0, 9, "GROUNDOB ") == 0) {
            heads.push_back(l);
        }
    }
    const std::vector<std::string> want = {"AIRPLANE \"A1\" FALSE", "AIRPLANE \"A2\" FALSE", "GROUNDOB \"G1\"", "GROUNDOB \"G2\""};
    EXPECT_EQ(want, heads);
}

TEST(KrvExport, TheAxisModelInForceIsKeptAndAttitudesFollowTheFlightFile)
{
    for (int model : {0, 1}) {
        SCOPED_TRACE(model);
        ModelScope scope(model);
        KxScenery scn;
        KxSceneryGndObj &g = AddGnd(scn, "HANGAR");
        // The same 30 degrees must be written under either model, so the number in the file does
        // not depend on the global.
        g.att.Set(30.0 * deg, 0.0, 0.0);
        const std::vector<std::string> block = Block(Export(scn), "GROUNDOB");
        ASSERT_EQ(5u, block.size());
        EXPECT_EQ("GNDATTIT 30.00deg 0.00deg 0.00deg", block[3]);
        // Checked while the scope is still open, since ModelScope would hide a change left behind
        // by the export.
        EXPECT_EQ(model, KxCoordSysModel);

        // The failed ways out keep it too.
        KxRecordingOutput rec;
        EXPECT_EQ(KXERR, scn.ExportKrv(TempPath("no-such-folder/x.krv").c_str()));
        EXPECT_EQ(model, KxCoordSysModel);
    }
}

TEST(KrvExport, FailuresAreReportedAndAnExistingFileIsKeptForARefusedName)
{
    KxScenery scn;
    AddGnd(scn, "HANGAR");
    {
        KxRecordingOutput rec;
        EXPECT_EQ(KXERR, scn.ExportKrv(TempPath("no-such-folder/x.krv").c_str()));
        // The message has to contain the path that could not be opened.
        EXPECT_NE(std::string::npos, rec.Take().find("no-such-folder"));
    }
    // On Linux this device accepts being opened but fails writes with ENOSPC. Systems without it
    // skip the check.
    if (access("/dev/full", W_OK) == 0) {  // every write fails: the disk is full
        KxRecordingOutput rec;
        EXPECT_EQ(KXERR, scn.ExportKrv("/dev/full"));
        EXPECT_NE(std::string::npos, rec.Take().find(strerror(ENOSPC)));
    }

    const std::string kept = TempPath("krvexport_kept.krv");
    FILE *fp = fopen(kept.c_str(), "w");
    ASSERT_NE(nullptr, fp);
    // The date differs from the one in header, so old content and a new export cannot be confused.
    fputs("KRVVERSI 20180930\n", fp);
    fclose(fp);
    // Names are written between double quotes on one line, so a quote would end the name early and
    // a line feed would split the line. Both are refused with the same message, tried in an
    // aircraft tag, an object name and a motion path name.
    const char *const bad[] = {"SAY \"HI\"", "TWO\nLINES"};
    for (const char *name : bad) {
        for (int where = 0; where < 3; ++where) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(where));
            KxScenery s;
            KxSceneryGndObj &g = AddGnd(s, "TANK");
            KxSceneryAir &a = AddAir(s, "F");
            if (0 == where) {
                a.tag.Set(name);
            } else if (1 == where) {
                g.objName.Set(name);
            } else {
                g.motionPathName.Set(name);
            }
            KxRecordingOutput rec;
            EXPECT_EQ(KXERR, s.ExportKrv(kept.c_str()));
            EXPECT_NE(std::string::npos, rec.Take().find("double quote"));
            // Opening a file for writing in the usual way empties it, so names must be checked
            // before the target is opened. That goes for the ground object's names too, although
            // aircraft are written first.
            EXPECT_EQ("KRVVERSI 20180930\n", ReadFile(kept));
        }
    }
}

}  // namespace
