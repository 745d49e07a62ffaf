/*
 * Checks that a flight in the simulator is written as the expected text lines, that a failed save
 * is reported without harming an older file, and that a saved flight reads back. The first tests
 * call the flight file's Save through SaveText, cut off the weather block and look for exact runs
 * of lines. The later ones go through the world's Save and Load with real files in a test folder,
 * and compare both bytes and objects. Objects, records and settings must be in place before
 * saving, and a Load replaces the simulation, so pointers into the old one are fetched again.
 */
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/kxtextoutputstream.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightfile.h"
#include "sim/wzflightfilerecord.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "os/kxfileio.h"
#include "sim/wzworld.h"
#include "world/wzfield.h"

namespace {
// Ends every line with a newline, the last one too, so a result compares directly with the literal
// text of a whole file part and reads well in failure messages.
std::string Joined(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines) {
        text += line + "\n";
    }
    return text;
}

// Whether want occurs in have as consecutive lines.
bool HasRun(const std::vector<std::string> &have, const std::vector<std::string> &want)
{
    // Adding want.size() on the left avoids have.size() - want.size(), which is unsigned and would
    // wrap to a huge number when want is the longer list. An empty want matches at once, even in
    // an empty have.
    for (size_t i = 0; i + want.size() <= have.size(); ++i) {
        size_t k = 0;
        while (k < want.size() && have[i + k] == want[k]) {
            ++k;
        }
        // k reaches want.size() only if no line differed. With want {B, C} and have {A, B, C}, the
        // start i = 0 stops at k = 0 and i = 1 gets to 2, a match.
        if (k == want.size()) {
            return true;
        }
    }
    return false;
}

// Decimals for positions and attitudes of airplanes, ground objects and weapons, in the order in
// which Save takes them. The expected sample lines in this file are worked out from these
// defaults, so changing one changes those texts.
struct Precision {
    int airPos = 3, airAtt = 4, gndPos = 2, gndAtt = 2, wpnPos = 2, wpnAtt = 2;
};

// What WzFlightFile::Save writes, and its result.
std::string SaveText(WzSimulation &sim, KXRESULT *result = nullptr, Precision prec = Precision())
{
    FILE *fp = tmpfile();
    // The result is left untouched here, so a caller that starts it at KXERR sees a failure as
    // well.
    if (fp == nullptr) {
        ADD_FAILURE() << "no temporary file";
        return "";
    }
    KxTextFileOutputStream out(fp);
    const KXRESULT res = sim.GetFlightFile().Save(out, prec.airPos, prec.airAtt, prec.gndPos, prec.gndAtt, prec.wpnPos, prec.wpnAtt, 0.0);
    if (result != nullptr) {
        *result = res;
    }
    // C requires a flush or a repositioning between writing and reading the same stream. The flush
    // also pushes out what is still buffered, and the rewind makes the reading start at the first
    // byte.
    fflush(fp);
    rewind(fp);
    std::string text;
    char buf[4096];
    // fread returns a short count for the last block, so exactly n bytes are appended and not the
    // whole buffer. A count of zero ends the loop.
    for (size_t n; (n = fread(buf, 1, sizeof(buf), fp)) > 0;) {
        text.append(buf, n);
    }
    // Closing a tmpfile also deletes it, so nothing stays behind.
    fclose(fp);
    return text;
}

// The lines before the weather block, which the weather writes itself.
std::vector<std::string> LinesBeforeWeather(const std::string &text)
{
    std::vector<std::string> lines = TextLines(text);
    // Cuts at the first line that begins with the eight letters of WEATHERX. A text without such a
    // line comes back whole. Comparing from position 0 is valid for lines shorter than eight
    // characters and for empty ones.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].compare(0, 8, "WEATHERX") == 0) {
            lines.resize(i);
            break;
        }
    }
    return lines;
}

// Fills only position, attitude and g. State, controls and turrets stay as a new record has them,
// which the sample test expects to be written as zeros.
WzFlightRecord Sample(double x, double y, double z, float h, float p, float b, float g)
{
    WzFlightRecord s;
    s.x = x, s.y = y, s.z = z;
    s.h = h, s.p = p, s.b = b, s.g = g;
    return s;
}
}  // namespace

// Gives each test a fresh simulation made by the fixture. Members are destroyed in reverse order,
// so sim goes before the fixture that made it; keep fixture declared first.
class WorldSaveTest : public ::testing::Test {
protected:
    void SetUp() override { sim = fixture.MakeSimulation(); }

    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
};

TEST_F(WorldSaveTest, AnEmptyFlightWritesItsSettingsAndTheWeather)
{
    // Starting at KXERR means that the check below passes only if Save really ran and set the
    // result.
    KXRESULT res = KXERR;
    const std::string text = SaveText(*sim, &res);
    EXPECT_EQ(KXOK, res);
    EXPECT_EQ("CANCONTI TRUE\n"
              "ENVIRONM DAY\n"
              "ALLOWGUN TRUE\n"
              "ALLOWAAM TRUE\n"
              "ALLOWAGM TRUE\n"
              "ALLOWBOM TRUE\n"
              "ALLOWRKT TRUE\n",
              Joined(LinesBeforeWeather(text)));
    // The leading newline in the search text demands that the weather starts a line of its own,
    // after at least one other line.
    EXPECT_NE(std::string::npos, text.find("\nWEATHERX")) << text;
}

// Each case sets up one flight and names runs of lines its file must hold.
struct SaveCase {
    const char *name;
    std::function<void(SimulationFixture &, WzSimulation &)> setUp;
    // Each run must appear as consecutive lines, but the runs may lie anywhere in the file and in
    // any order. A run needs at least one line, since the failure message prints its first.
    std::vector<std::vector<std::string>> runs;
    std::vector<std::string> absent;  // line beginnings that must not occur
};

TEST_F(WorldSaveTest, TheLinesOfObjectsAndSettings)
{
    const std::vector<SaveCase> cases = {
        {"settings",
         [](SimulationFixture &, WzSimulation &s) {
             s.SetSimulationTitle("Dawn patrol");
             s.SetCanContinue(KXFALSE);
             s.GetFlightEnvironment().SetEnvironment(WZNIGHT);
             // The mask holds two of the five weapon kinds. The settings are written for all five,
             // so the other three must appear as FALSE rather than be left out.
             s.GetFlightEnvironment().SetAllowedWeaponType(WzFlightEnvironment::WZALLOW_GUN | WzFlightEnvironment::WZALLOW_BOMB);
         },
         {{"SIMTITLE \"Dawn patrol\""},
          {"CANCONTI FALSE", "ENVIRONM NIGHT", "ALLOWGUN TRUE", "ALLOWAAM FALSE", "ALLOWAGM FALSE", "ALLOWBOM TRUE", "ALLOWRKT FALSE"}},
         {}},
        {"a flag that is neither true nor false and an unknown environment",
         [](SimulationFixture &, WzSimulation &s) {
             // The two odd values are treated differently: the flag still gets its line, with the
             // word UNKNOWNBOOL, while the environment's line is dropped. That is why ALLOWGUN is
             // expected directly after CANCONTI.
             s.SetCanContinue((KXBOOL)2);
             s.GetFlightEnvironment().SetEnvironment((WZENVIRONMENT)5);
         },
         {{"CANCONTI UNKNOWNBOOL", "ALLOWGUN TRUE"}},
         {"ENVIRONM"}},
        {"the first player's airplane with ids given on saving",
         [](SimulationFixture &f, WzSimulation &s) {
             // The tank is added first but is numbered last. Saving gives new ids above the
             // highest one in use, airplanes before ground objects: with 5 taken, the jet gets 6
             // and the tank 7.
             f.AddGround(s, "TEST_TANK", KxVec3(0, 0, 0));
             f.AddAirplane(s, "TEST_JET", KxVec3(0, 1000, 0));
             WzAirplane *second = f.AddAirplane(s, "TEST_PROP", KxVec3(0, 1000, 100), KxAtt3(), 0, "", 5);
             // The first player is named by the id given to the second airplane, so INITPLYR must
             // say 5. The airplane that is boarded is marked separately, by the TRUE on its own
             // AIRPLANE line.
             s.SetFirstPlayerKrvIdent(WZEXISTENCE_AIRPLANE, 5);
             s.SetPlayerAirplane(second, KXFALSE);
         },
         {{"INITPLYR AIR 5"},
          {"AIRPLANE TEST_JET FALSE SUBST:TESTJET", "IDENTIFY 0", "IDANDTAG 6 \"\""},
          {"AIRPLANE TEST_PROP TRUE", "IDENTIFY 0", "IDANDTAG 5 \"\""},
          {"GROUNDOB TEST_TANK FALSE", "IDENTIFY 0", "IDANDTAG 7 \"\""}},
         {}},
        {"an airplane's own lines in their order",
         [](SimulationFixture &f, WzSimulation &s) {
             // The expected lines of this case form one single run, so their order and the absence
             // of any line in between are tested too, not only their presence.
             WzAirplane *air = f.AddAirplane(s, "TEST_JET", KxVec3(0, 1000, 0), KxAtt3(), 2, "Red One", 3);
             air->startPos.Set("RWY09_TAKEOFF");
             // The two flags are written as one decimal number, here 65.
             air->airFlag = WzAirplane::AIRFLAG_NOT_IN_RADIO | WzAirplane::AIRFLAG_GENERATED_BY_MISSION;
             air->isPrimaryTarget = KXTRUE;
             air->SendCommand("INITFUEL 50%");
             air->SendCommand("CTLLDGEA FALSE");
             air->AddReloadCommand("LOADWEPN AIM9 2");
             // Path points are written with six fixed decimals, so 1.5 becomes 1.500000, whatever
             // decimals are given for the samples.
             air->motionPathPoint.AppendItem(KxVec3(1.5, 2.0, -3.25));
             air->motionPathPoint.AppendItem(KxVec3(10.0, 20.0, 30.0));
             air->motionPathIsLoop = KXTRUE;
             air->landWhenLowFuel = 0.25;
             air->SetHomeBaseName(WzSimInfo::BASE_CARRIER, KxString("MAIN_CARRIER"));
         },
         {{"AIRPLANE TEST_JET FALSE SUBST:TESTJET", "STARTPOS NA RWY09_TAKEOFF", "IDENTIFY 2", "IDANDTAG 3 \"Red One\"", "AIRFLAGS 65", "USERNAME \"Red One\"",
           "ARTARGET", "AIRPCMND INITFUEL 50%", "AIRPCMND CTLLDGEA FALSE", "RELDCMND LOADWEPN AIM9 2", "MPATHPNT 1.500000 2.000000 -3.250000",
           "MPATHPNT 10.000000 20.000000 30.000000", "MPATHLOP TRUE", "MPATHOFS FALSE", "LANDLWFL 0.25", "HOMEBASE CARRIER \"MAIN_CARRIER\""}},
         {"NUMRECOR", "AIRPCMND SMOKECOL", "MOTNPATH"}},
        {"a side outside 0 to 3 and no tag",
         [](SimulationFixture &f, WzSimulation &s) { f.AddAirplane(s, "TEST_JET", KxVec3(0, 1000, 0), KxAtt3(), 7, "", 4); },
         {{"AIRPLANE TEST_JET FALSE SUBST:TESTJET", "IDANDTAG 4 \"\""}},
         {"IDENTIFY", "USERNAME", "AIRFLAGS", "LANDLWFL", "HOMEBASE", "STARTPOS"}},
        {"a substitute is written with the type it stands in for",
         [](SimulationFixture &f, WzSimulation &s) {
             // The airplane that flies is a TEST_PROP standing in for a type called
             // MISSING_BOMBER. The file must keep the wanted type as the main name and put the one
             // in use after SUBST:, so that the wish is not lost on saving.
             WzAirplane *air = f.AddAirplane(s, "TEST_PROP", KxVec3(0, 1000, 0), KxAtt3(), 0, "", 1);
             air->isSubstitute = KXTRUE;
             air->substitutedIdentifier.Set("MISSING_BOMBER");
             s.SetPlayerAirplane(air, KXFALSE);
         },
         {{"AIRPLANE MISSING_BOMBER TRUE SUBST:TEST_PROP"}},
         {}},
        {"a home airport",
         [](SimulationFixture &f, WzSimulation &s) {
             WzAirplane *air = f.AddAirplane(s, "TEST_JET", KxVec3(0, 1000, 0), KxAtt3(), 0, "", 1);
             air->SetHomeBaseName(WzSimInfo::BASE_AIRPORT, KxString("TEST AIRPORT"));
         },
         {{"HOMEBASE AIRPORT \"TEST AIRPORT\""}},
         {}},
        {"a ground object at where it was settled, not where it went",
         [](SimulationFixture &f, WzSimulation &s) {
             // The tag holds double quotes but no blank, so it is written bare. Putting it between
             // quotes would mix its own quotes with the enclosing ones.
             WzGround *gnd = f.AddGround(s, "TEST_TANK", KxVec3(0, 0, 0), KxAtt3(), 1, "Tank\"A\"", 9);
             // Settling fixes the starting placement that GNDPOSIT and GNDATTIT give, with units
             // and with all digits: 12345.678 stays 12345.678m and is not cut to the two decimals
             // of the samples.
             gnd->Settle(KxVec3(500.0, 0.0, 12345.678));
             gnd->Settle(KxAtt3(0.75, 0.0, -0.1));
             // Moves the object away from where it was settled. If the writer took the current
             // placement, the lines would show 900 and 3 instead of 500 and 0.75.
             gnd->Prop().SetPositionAndAttitude(KxVec3(900, 0, 900), KxAtt3(3.0, 0, 0));
             gnd->SendCommand("INITIGUN 100");
             gnd->isPrimaryTarget = KXTRUE;
             // The two flags give 144 in the GNDFLAGS line.
             gnd->gndFlag = WzGround::GNDFLAG_NEVERMOVE | WzGround::GNDFLAG_BOARDABLE;
             gnd->motionPathPoint.AppendItem(KxVec3(0, 0, 0));
             gnd->motionPathUseOffset = KXTRUE;
         },
         {{"GROUNDOB TEST_TANK FALSE", "IDENTIFY 1", "IDANDTAG 9 Tank\"A\"", "GRNDCMND INITIGUN 100", "MPATHPNT 0.000000 0.000000 0.000000", "MPATHLOP FALSE",
           "MPATHOFS TRUE", "GNDPOSIT 500m 0m 12345.678m", "GNDATTIT 0.75rad 0rad -0.1rad", "PRTARGET", "GNDFLAGS 144"}},
         {"NUMGDREC", "USERNAME"}},
        {"the player's ground object with its flags always written",
         [](SimulationFixture &f, WzSimulation &s) {
             // No flag is set here, yet GNDFLAGS 0 is expected. An airplane differs: the case with
             // tagless side 7 expects no AIRFLAGS line when none is set.
             WzGround *gnd = f.AddGround(s, "FUEL_TRUCK", KxVec3(0, 0, 0), KxAtt3(), 0, "", 2);
             s.SetPlayerGround(gnd, KXFALSE);
         },
         {{"GROUNDOB FUEL_TRUCK TRUE SUBST:TRUCK", "IDENTIFY 0", "IDANDTAG 2 \"\"", "GNDPOSIT 0m 0m 0m", "GNDATTIT 0rad 0rad 0rad", "GNDFLAGS 0"}},
         {"PRTARGET"}},
    };
    for (const SaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own simulation, so objects, ids and settings of one case cannot show
        // up in the next.
        std::unique_ptr<WzSimulation> s = fixture.MakeSimulation();
        c.setUp(fixture, *s);
        KXRESULT res = KXERR;
        const std::vector<std::string> lines = LinesBeforeWeather(SaveText(*s, &res));
        EXPECT_EQ(KXOK, res);
        for (const std::vector<std::string> &run : c.runs) {
            EXPECT_TRUE(HasRun(lines, run)) << "missing run beginning \"" << run[0] << "\" in\n" << Joined(lines);
        }
        for (const std::string &begin : c.absent) {
            for (const std::string &line : lines) {
                // Compares only as many characters as the unwanted beginning has, so HOMEBASE
                // rules out such a line with any arguments after it.
                EXPECT_NE(0, line.compare(0, begin.size(), begin)) << line;
            }
        }
    }
}

TEST_F(WorldSaveTest, AFieldIsWrittenBareAtItsExactPlacement)
{
    ASSERT_EQ(KXOK, fixture.PlaceField(*sim, KxVec3(100000.25, 0.0, -2.5), KxAtt3(0.1, 0.0, 0.0)));
    const std::vector<std::string> lines = LinesBeforeWeather(SaveText(*sim));
    ASSERT_FALSE(lines.empty());
    // The numbers carry no unit and no padding, so 0.0 is written as 0 and 100000.25 in full. That
    // differs from GNDPOSIT, which adds m to each value. The field line also comes before the
    // settings.
    EXPECT_EQ("FIELDNAM TEST_FIELD 100000.25 0 -2.5 0.1 0 0 FALSE LOADAIR:FALSE", lines[0]);
}

// A field name reads back whole as the reader splits the line, blanks and all; a name that
// no form of which reads back fails the save with a message. So does such a tag.
TEST_F(WorldSaveTest, NamesAreWrittenSoThatTheyReadBackOrTheSaveFails)
{
    // All cases use the same scenery under different names, so only the name and the tag decide
    // the outcome.
    KxScenery *scn = fixture.FieldScenery();
    ASSERT_NE(nullptr, scn);
    // A blank in the name leads to quotes, and an empty name is written as an empty pair of quotes
    // so that it still counts as a word. A name with both a blank and a double quote fits neither
    // the bare nor the quoted form and is refused.
    const struct Case {
        const char *field;
        const char *tag;
        KXRESULT result;
        const char *word;  // the field name's word as written
    } cases[] = {
        {"TEST_FIELD", "", KXOK, "TEST_FIELD"},  {"Grand Field 2", "", KXOK, "\"Grand Field 2\""}, {"", "", KXOK, "\"\""},
        {"Grand \"Field\"", "", KXERR, nullptr}, {"TEST_FIELD", "Red \"One\"", KXERR, nullptr},    {"TEST_FIELD", "Red\tOne", KXERR, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field + std::string(" / ") + c.tag);
        std::unique_ptr<WzSimulation> s = fixture.MakeSimulation();
        WzField fld;
        fld.SetIdName(c.field);
        fld.SetField(scn);
        KxRecordingOutput output;
        s->SetField(fld, KxVec3(10.0, 0.0, 20.0), KxAtt3());
        fixture.Dirs().Errors();
        ASSERT_NE(nullptr, fixture.AddAirplane(*s, "TEST_JET", KxVec3(0, 1000, 0), KxAtt3(), 0, c.tag, 1));
        KXRESULT res = KXERR;
        const std::vector<std::string> lines = LinesBeforeWeather(SaveText(*s, &res));
        EXPECT_EQ(c.result, res);
        // After a refusal only the result and the message are checked. The text written up to then
        // is not compared.
        if (c.result != KXOK) {
            const std::string errors = fixture.Dirs().Errors();
            EXPECT_NE(std::string::npos, errors.find("Cannot save the")) << "the refusal is told: " << errors;
            continue;
        }
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ("FIELDNAM " + std::string(c.word) + " 10 0 20 0 0 0 FALSE LOADAIR:FALSE", lines[0]);
        KxArray<KxString, 16> words;
        // Splits the line at blanks and tabs, as a reader would. The name must come back as word 1
        // and the x coordinate as word 2; if \"Grand Field 2\" fell apart, word 2 would be Field.
        KxString(lines[0].c_str()).Arguments(words, " \t", "");
        ASSERT_LE(8, words.GetN());
        EXPECT_STREQ(c.field, words[1].Txt());
        EXPECT_STREQ("10", words[2].Txt());
    }
}

TEST_F(WorldSaveTest, SamplesAreWrittenWithTheGivenDecimals)
{
    WzAirplane *air = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0, 1000, 0), KxAtt3(), 0, "", 1);
    ASSERT_NE(nullptr, air);
    WzFlightRecord a = Sample(12.0, 1000.0, 0.0004, 0.5f, 0.0f, -0.25f, 1.0f);
    // This first sample has a different value in nearly every field, so two fields swapped by the
    // writer would change the expected line.
    a.state = 3;
    for (int i = 0; i < WzFlightRecord::numControl1; ++i) {
        a.control1[i] = (uint8_t)(10 + i);
    }
    // 0x1234 is 4660 in decimal, which is how it appears in the line, as one number and not as two
    // bytes.
    a.control16 = 0x1234;
    a.control2[0] = 200;           // damage tolerance
    a.control2[1] = 99;            // throttle
    // The byte holds 207, the unsigned form of -49. Elevator, aileron, rudder and trim are written
    // as signed numbers, so the file must show -49, whereas the damage tolerance of 200 stays
    // unsigned.
    a.control2[2] = (uint8_t)-49;  // elevator
    a.control2[3] = 20;            // aileron
    a.control2[4] = (uint8_t)-99;  // rudder
    a.control2[5] = 5;             // trim
    a.control2[6] = 60;            // thrust vector
    a.control2[7] = 70;            // bomb-bay door
    // The file gives the thrust reverser before the bomb-bay door, the reverse of their order in
    // the array. The line therefore ends in 80 70, not 70 80.
    a.control2[8] = 80;            // thrust reverser
    WzTurretRecord turret;
    turret.h = 1.0f, turret.p = -0.5f, turret.state = 3;
    a.turret.AppendItem(turret);
    // The same variable is changed and appended again. The two turrets are still expected with
    // their own values, so the list must hold copies.
    turret.h = 0.125f, turret.p = 0.0f, turret.state = 0;
    a.turret.AppendItem(turret);
    ASSERT_EQ(KXTRUE, air->Record(0.1, a, KXTRUE));
    // The time is large and has a small fraction. It must be written as 10000.05 and not be
    // shortened to fewer digits, or neighbouring samples could fall together.
    ASSERT_EQ(KXTRUE, air->Record(10000.05, Sample(-1234.56789, 2.0, 3.0, 3.14159265f, 0, 0, 10000.0f), KXTRUE));
    // The g value gets one decimal. 2.25 lies exactly halfway and is expected as 2.2, rounded to
    // the even digit.
    ASSERT_EQ(KXTRUE, air->Record(10000.1, Sample(1.0, 2.0, 3.0, 0, 0, 0, 2.25f), KXTRUE));

    WzGround *gnd = fixture.AddGround(*sim, "TEST_TANK", KxVec3(0, 0, 0), KxAtt3(), 0, "", 2);
    ASSERT_NE(nullptr, gnd);
    WzGroundRecord g;
    g.x = 500.126, g.y = 0.0, g.z = 50.0;
    g.h = 1.0f, g.p = 0.0125f, g.b = 0.0f;
    g.state = 1, g.strength = 12;
    g.steering = -100, g.leftDoor = 255, g.rightDoor = 1, g.rearDoor = 2, g.brake = 128, g.lights = 5;
    // Gives aims of 0.25, 0.5, 0.75, then -0.5, -1, -1.5, then 1, 2, 3. Nine different numbers
    // show that the three groups are written in this order and each from index 0 to 2.
    for (int i = 0; i < 3; ++i) {
        g.aaaAim[i] = 0.25f * (float)(i + 1);
        g.samAim[i] = -0.5f * (float)(i + 1);
        g.cannonAim[i] = 1.0f + (float)i;
    }
    turret.h = 0.333f, turret.p = 0.0f, turret.state = 1;
    g.turret.AppendItem(turret);
    ASSERT_EQ(KXTRUE, gnd->Record(2.5, g, KXTRUE));

    const std::vector<std::string> lines = LinesBeforeWeather(SaveText(*sim));
    // Positions and angles are rounded to the given decimals and then lose their trailing zeros
    // down to one: 0.0004 becomes 0.000 and then 0.0, -0.2500 becomes -0.25, 3.14159265 becomes
    // 3.1416. Turret angles keep their zeros, as in 1.0000. Each sample takes four lines: time,
    // placement with g, state with controls, and the turrets led by their count, which is 0 if
    // there are none.
    EXPECT_TRUE(HasRun(lines, {"NUMRECOR 3 4", "0.1", "12.0 1000.0 0.0 0.5 0.0 -0.25 1.0", "3 10 11 12 13 14 15 16 4660 200 99 -49 20 -99 5 60 80 70",
                               "2 1.0000 -0.5000 3 0.1250 0.0000 0", "10000.05", "-1234.568 2.0 3.0 3.1416 0.0 0.0 10000.0",
                               "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "0", "10000.1", "1.0 2.0 3.0 0.0 0.0 0.0 2.2"}))
        << Joined(lines);
    // The same rule with two decimals: 500.126 becomes 500.13 and 0.0125 becomes 0.01. The aims
    // and the turret angle keep their fixed two decimals, so 0.5 is written as 0.50.
    EXPECT_TRUE(HasRun(lines, {"NUMGDREC 1 3", "2.5", "500.13 0.0 50.0 1.0 0.01 0.0", "1 12", "0.25 0.50 0.75 -0.50 -1.00 -1.50 1.00 2.00 3.00 0 0 0",
                               "-100 255 1 2 128 5", "1 0.33 0.00 1"}))
        << Joined(lines);

    // The run loop's file command: four decimals everywhere.
    Precision fine;
    fine.airPos = fine.airAtt = fine.gndPos = fine.gndAtt = 4;
    const std::vector<std::string> fineLines = LinesBeforeWeather(SaveText(*sim, nullptr, fine));
    // With one decimal more, -1234.56789 ends in .5679 instead of .568, and the ground object's
    // 0.0125 is no longer cut to 0.01.
    EXPECT_TRUE(HasRun(fineLines, {"-1234.5679 2.0 3.0 3.1416 0.0 0.0 10000.0"})) << Joined(fineLines);
    EXPECT_TRUE(HasRun(fineLines, {"500.126 0.0 50.0 1.0 0.0125 0.0"})) << Joined(fineLines);
}

TEST_F(WorldSaveTest, SmokeColoursAreWrittenOnlyWhenChanged)
{
    // The propeller plane's two generators: 0 white, 1 red by default.
    WzAirplane *air = fixture.AddAirplane(*sim, "TEST_PROP", KxVec3(0, 1000, 0), KxAtt3(), 0, "", 1);
    ASSERT_NE(nullptr, air);
    const int n = air->Prop().GetNumSmokeGenerator();
    ASSERT_EQ(2, n);
    // Saves anew on each call, so it shows the colours as they are at that moment. The number 17
    // is the length of the prefix compared with it.
    auto smokeLines = [&]() {
        std::vector<std::string> found;
        for (const std::string &line : LinesBeforeWeather(SaveText(*sim))) {
            if (line.compare(0, 17, "AIRPCMND SMOKECOL") == 0) {
                found.push_back(line);
            }
        }
        return found;
    };
    EXPECT_TRUE(smokeLines().empty());

    // A weapon configuration's smoke codes: 8 every generator, 32 + k generator k.
    const int allRed[] = {8, 0xff0000};
    // Codes and colours alternate, and the first argument of ApplyWeaponConfig counts both, hence
    // 2 for one pair. Generator 1's own default is 0xff2828, so plain red is a change for it too
    // and both generators can share one ALL line.
    air->Prop().ApplyWeaponConfig(2, allRed);
    EXPECT_EQ(std::vector<std::string>{"AIRPCMND SMOKECOL ALL 255 0 0"}, smokeLines());
    // The pairs work in order: first all generators turn red, then generator 1 turns blue. The
    // colours now differ, so each generator needs its own line.
    const int oneBlue[] = {8, 0xff0000, 33, 0x0000ff};
    air->Prop().ApplyWeaponConfig(4, oneBlue);
    EXPECT_EQ((std::vector<std::string>{"AIRPCMND SMOKECOL 0 255 0 0", "AIRPCMND SMOKECOL 1 0 0 255"}), smokeLines());
    // Setting the default colours explicitly must look the same as never having set any, so the
    // writer has to compare colours and not remember that a change was made.
    const int defaults[] = {32, 0xffffff, 33, 0xff2828};
    air->Prop().ApplyWeaponConfig(4, defaults);
    EXPECT_TRUE(smokeLines().empty()) << "back to the type's colours";
}

TEST_F(WorldSaveTest, AFailedWriteIsReported)
{
    fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0, 1000, 0));
    KxTestDir dir;
    FILE *fp = fopen(dir.Join("flight.krv").c_str(), "w");
    ASSERT_NE(nullptr, fp);
    // With a buffer, a small file could stay in memory until fclose, after Save has already
    // returned its result. setvbuf must come before any other use of the stream.
    setvbuf(fp, nullptr, _IONBF, 0);  // every line reaches the disk at once
    // Starts at KXOK, the opposite of the expected result, so the error can only come from Save.
    KXRESULT res = KXOK;
    {
        // The settings of a default flight alone take 97 bytes, so the limit of 64 is passed
        // before the airplane is reached. The block ends the limit before the file is closed.
        KxTestFileSizeLimit limit(64);
        KxTextFileOutputStream out(fp);
        res = sim->GetFlightFile().Save(out, wzFlightFilePrecision, 0.0);
    }
    fclose(fp);
    EXPECT_EQ(KXERR, res);
}

TEST(FlightFileRecordList, MapsEveryByteBothWaysAndClampsWhatDoesNotFit)
{
    WzFlightRecord rec;
    rec.state = 2;
    for (int i = 0; i < WzFlightRecord::numControl1; ++i) {
        // With seven bytes this gives 250 to 255 and then 250 again, the top of the byte range,
        // where a signed reading would turn the values negative.
        rec.control1[i] = (uint8_t)(250 + i % 6);
    }
    rec.control16 = 0xfedc;
    // The entries 2 to 5 are the signed controls, with -99, -1, 99 and the lowest value, -128. The
    // 255 in entry 0 must stay positive.
    const uint8_t c2[WzFlightRecord::numControl2] = {255, 99, (uint8_t)-99, (uint8_t)-1, 99, (uint8_t)-128, 1, 2, 3};
    for (int i = 0; i < WzFlightRecord::numControl2; ++i) {
        rec.control2[i] = c2[i];
    }
    int v[WZFLIGHTRECORD_NUM_LIST_VALUE];
    WzFlightRecordToList(v, rec);
    // One state, seven bytes, one 16-bit number and nine controls make 18 values. The last two are
    // swapped against the array: control2[8], which is 3, comes before control2[7], which is 2.
    const int want[WZFLIGHTRECORD_NUM_LIST_VALUE] = {2, 250, 251, 252, 253, 254, 255, 250, 0xfedc, 255, 99, -99, -1, 99, -128, 1, 3, 2};
    for (int i = 0; i < WZFLIGHTRECORD_NUM_LIST_VALUE; ++i) {
        EXPECT_EQ(want[i], v[i]) << "value " << i;
    }
    WzFlightRecord back;
    WzFlightRecordFromList(back, v);
    EXPECT_EQ(rec.state, back.state);
    for (int i = 0; i < WzFlightRecord::numControl1; ++i) {
        EXPECT_EQ(rec.control1[i], back.control1[i]) << "byte " << i;
    }
    EXPECT_EQ(rec.control16, back.control16);
    for (int i = 0; i < WzFlightRecord::numControl2; ++i) {
        EXPECT_EQ(rec.control2[i], back.control2[i]) << "byte " << i;
    }

    // Values outside the range must stop at its ends and not wrap: 300 becomes 255 and not 44, and
    // 70000 becomes 65535. For signed controls the ends are 127 and -128, so 200 and -200 land
    // there. The -3 and 999 at the end also show that the swapped order is kept while clamping.
    const int wild[WZFLIGHTRECORD_NUM_LIST_VALUE] = {300, -5, 256, 0, 0, 0, 1000, 0, 70000, -1, 500, 200, -200, 0, 0, 0, -3, 999};
    WzFlightRecordFromList(back, wild);
    EXPECT_EQ(255, back.state);
    EXPECT_EQ(0, back.control1[0]);
    EXPECT_EQ(255, back.control1[1]);
    EXPECT_EQ(255, back.control1[5]);
    EXPECT_EQ(65535, back.control16);
    EXPECT_EQ(0, back.control2[0]);
    EXPECT_EQ(255, back.control2[1]);
    EXPECT_EQ(127, (int8_t)back.control2[2]);
    EXPECT_EQ(-128, (int8_t)back.control2[3]);
    EXPECT_EQ(0, back.control2[8]) << "thrust reverser";
    EXPECT_EQ(255, back.control2[7]) << "bomb-bay door";
}

// Saving through the world: the whole file, written beside the old one and put in its place
// only once it is whole.
class WorldSaveFileTest : public ::testing::Test {
public:  // the failure cases' functions call Save on the fixture
    void SetUp() override
    {
        KxRecordingOutput quiet;  // the settings file's and the thread pool's lines
        // An ASSERT that fails in SetUp makes the framework skip the test body, so the tests need
        // not check sim again.
        ASSERT_EQ(KXOK, fixture.World().PrepareSimulation());
        sim = fixture.World().GetSimulation();
        ASSERT_NE(nullptr, sim);
        fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0, 1000, 0), KxAtt3(), 0, "Lead", 1);
    }
    KXRESULT Save(const std::string &path)
    {
        KxWString wide;
        // The world takes a wide path, so the test's narrow one is converted first. The wide
        // string must live until Save returns, because only a pointer to its text is passed.
        KxSystemEncodingToUnicode(wide, path.c_str());
        return fixture.World().Save(wide.Txt(), wzFlightFilePrecision, 0.0);
    }

    SimulationFixture fixture;
    // Points to the simulation held by the world, unlike the owning pointer in the other fixture.
    // Once the world loads or terminates a flight, it must not be used any more.
    WzSimulation *sim = nullptr;
    KxTestDir dir;
};

TEST_F(WorldSaveFileTest, TheVersionComesFirstAndTheOldFileIsReplacedWhole)
{
    const std::string path = dir.Join("prevflight.krv");
    // If a shorter new text were written over the old file without cutting it, a tail of x would
    // remain. The check below relies on a saved flight of this kind having no lower-case x of its
    // own.
    KxTestWriteFile(path, std::string(100000, 'x'));
    ASSERT_EQ(KXOK, Save(path));
    const std::string text = KxTestReadFile(path);
    EXPECT_EQ(0u, text.find("KRVVERSI 20180930\nCANCONTI TRUE\n")) << text.substr(0, 200);
    EXPECT_NE(std::string::npos, text.find("\nAIRPLANE TEST_JET FALSE SUBST:TESTJET\n"));
    EXPECT_EQ(std::string::npos, text.find('x')) << "nothing of the old file is left";
    // Also shows that the file written beside the target is gone after a successful save.
    EXPECT_EQ(std::vector<std::string>{"prevflight.krv"}, KxTestListDir(dir.Path()));
}

TEST_F(WorldSaveFileTest, AFailedSaveIsReportedAndKeepsTheOldFile)
{
    const std::string path = dir.Join("flight.krv");
    const std::string old = "KRVVERSI 20180930\nREM the flight before\n";
    struct Case {
        const char *name;
        std::function<KXRESULT(WorldSaveFileTest &)> save;
        const char *message;  // what the error output must hold; null: nothing
    };
    const std::vector<Case> cases = {
        {"the disk fills up",
         [&](WorldSaveFileTest &t) {
             // The limit holds until the lambda returns, so it covers the whole save and is lifted
             // before the test writes or reads files again.
             KxTestFileSizeLimit limit(50);
             return t.Save(path);
         },
         "Cannot write the flight file "},
        {"the folder does not exist", [&](WorldSaveFileTest &t) { return t.Save(t.dir.Join("gone/flight.krv")); }, "Cannot write the flight file "},
        {"the target is a folder", [&](WorldSaveFileTest &t) { return t.Save(t.dir.Join("afolder")); }, "Cannot write the flight file "},
        {"no flight",
         [&](WorldSaveFileTest &t) {
             KxRecordingOutput quiet;
             // Must stay the last case. The cases share one fixture, and with the flight gone
             // every later save would fail for this reason instead of its own.
             t.fixture.World().TerminateSimulation();
             return t.Save(path);
         },
         nullptr},
    };
    // Made before the loop, since it is the target of one case and is expected in the folder
    // listing of all of them.
    ASSERT_EQ(0, mkdir(dir.Join("afolder").c_str(), 0755));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the old file back before every case, so each one is checked against a known
        // content.
        KxTestWriteFile(path, old);
        fixture.Dirs().Errors();
        EXPECT_EQ(KXERR, c.save(*this));
        EXPECT_EQ(old, KxTestReadFile(path));
        // Besides the folder and the old flight nothing may remain, so a save that fails halfway
        // has to remove what it wrote beside the target.
        EXPECT_EQ((std::vector<std::string>{"afolder", "flight.krv"}), KxTestListDir(dir.Path())) << "no temporary is left";
        const std::string errors = fixture.Dirs().Errors();
        if (c.message != nullptr) {
            EXPECT_NE(std::string::npos, errors.find(c.message)) << errors;
        }
    }
}

// A flight the writer wrote reads back to the same flight, and writing that flight again
// gives the same bytes.
TEST_F(WorldSaveFileTest, AFlightReadsBackAsItWasWrittenAndWritesTheSameBytes)
{
    ASSERT_EQ(KXOK, fixture.PlaceField(*sim, KxVec3(250.5, 0.0, -100.0), KxAtt3(0.3, 0.0, 0.0)));
    sim->SetSimulationTitle("Round trip");
    sim->GetFlightEnvironment().SetEnvironment(WZNIGHT);
    sim->GetFlightEnvironment().SetAllowedWeaponType(WzFlightEnvironment::WZALLOW_GUN | WzFlightEnvironment::WZALLOW_AAM);

    // The first airplane is the one added in SetUp, with the tag Lead and the id 1.
    WzAirplane *lead = sim->FindNextAirplane(nullptr);
    ASSERT_NE(nullptr, lead);
    lead->SetIff(1);
    lead->SendCommand("INITFUEL 40%");
    lead->AddReloadCommand("INITIGUN 300");
    lead->airFlag = WzAirplane::AIRFLAG_NOT_IN_RADIO;
    lead->landWhenLowFuel = 0.2;
    lead->isPrimaryTarget = KXTRUE;
    lead->SetHomeBaseName(WzSimInfo::BASE_AIRPORT, KxString("TEST_AIRPORT"));
    lead->motionPathPoint.AppendItem(KxVec3(0.0, 1000.0, 0.0));
    lead->motionPathPoint.AppendItem(KxVec3(1000.0, 1200.0, 500.0));
    lead->motionPathIsLoop = KXTRUE;
    for (int i = 0; i < 20; ++i) {
        WzFlightRecord s;
        s.x = 10.0 * i + 0.123, s.y = 1000.0 - i, s.z = -3.5 * i;
        s.h = 0.01f * (float)i, s.p = 0.05f, s.b = -0.25f, s.g = 1.0f + 0.1f * (float)i;
        s.state = (uint8_t)(i % 3);
        // The largest i is 19, which gives 228 here and -76 in the line below. Both fit their
        // byte, so a difference after reading comes from the file and not from overflow.
        s.control1[2] = (uint8_t)(12 * i);
        s.control2[2] = (uint8_t)(int8_t)(-4 * i);
        s.control2[7] = (uint8_t)i;
        // Only samples 0, 5, 10 and 15 get a turret, so the reader has to handle a count that
        // changes between 1 and 0.
        if (i % 5 == 0) {
            WzTurretRecord t;
            t.h = 0.5f, t.p = -0.125f, t.state = i;
            s.turret.AppendItem(t);
        }
        ASSERT_EQ(KXTRUE, lead->Record(0.05 * (i + 1), s, KXTRUE));
    }
    // The id 0 leaves the numbering to the save. The tag has a double quote but no blank, so it
    // can be written bare and read back.
    WzAirplane *wing = fixture.AddAirplane(*sim, "TEST_PROP", KxVec3(100, 1000, 0), KxAtt3(), 2, "Wing\"2", 0);
    ASSERT_NE(nullptr, wing);
    sim->SetPlayerAirplane(wing, KXFALSE);  // boarded without an event, which would keep the search key of this run
    // The first player is the lead, although the wing is boarded at this moment. The checks after
    // reading expect the lead to be the player.
    sim->SetFirstPlayerKrvIdent(WZEXISTENCE_AIRPLANE, 1);

    WzGround *tank = fixture.AddGround(*sim, "TEST_TANK", KxVec3(), KxAtt3(), 1, "Tank One", 0);
    ASSERT_NE(nullptr, tank);
    tank->Settle(KxVec3(300.25, 0.0, 40.0));
    tank->Settle(KxAtt3(1.25, 0.0, 0.0));
    tank->gndFlag = WzGround::GNDFLAG_NEVERMOVE;
    tank->isPrimaryTarget = KXTRUE;
    // The last sample, i = 4, has state 1, strength 6, steering -80 and left door 200. These are
    // the numbers checked at the end.
    for (int i = 0; i < 5; ++i) {
        WzGroundRecord s;
        s.x = 300.25 + i, s.z = 40.0;
        s.h = 1.25f;
        s.state = i == 4 ? 1 : 0, s.strength = (uint8_t)(10 - i);
        s.steering = (int8_t)(-20 * i), s.leftDoor = (uint8_t)(50 * i), s.lights = 3;
        s.aaaAim[0] = 0.5f, s.samAim[1] = 0.25f, s.cannonAim[2] = -0.75f;
        ASSERT_EQ(KXTRUE, tank->Record(1.0 * (i + 1), s, KXTRUE));
    }
    fixture.AddGround(*sim, "TEST_BEACON", KxVec3(), KxAtt3(), 0, "", 0)->Settle(KxVec3(-500.0, 0.0, 800.0));

    const std::string first = dir.Join("first.krv"), second = dir.Join("second.krv");
    ASSERT_EQ(KXOK, Save(first));
    KxWString wide;
    KxSystemEncodingToUnicode(wide, first.c_str());
    {
        KxRecordingOutput quiet;
        ASSERT_EQ(KXOK, fixture.World().Load(wide.Txt())) << fixture.Dirs().Errors();
    }
    // Load replaced the world's simulation, so from here on sim, lead, wing and tank are not used
    // any more.
    WzSimulation *back = fixture.World().GetSimulation();
    ASSERT_NE(nullptr, back);
    ASSERT_EQ(KXOK, Save(second));
    // Reading makes the flight ready to replay, which boards the first player (the lead) with
    // a player-change event, marked as this run's in the second file; from the third on a
    // flight reads back and writes the same bytes.
    const auto readAndWriteAgain = [&](const std::string &from, const std::string &to) {
        // The assertions stand in a lambda, so a failing one leaves only the lambda and the test
        // goes on.
        KxWString name;
        KxSystemEncodingToUnicode(name, from.c_str());
        KxRecordingOutput quiet;
        ASSERT_EQ(KXOK, fixture.World().Load(name.Txt())) << fixture.Dirs().Errors();
        ASSERT_EQ(KXOK, Save(to));
    };
    const std::string third = dir.Join("third.krv"), fourth = dir.Join("fourth.krv");
    readAndWriteAgain(second, third);
    readAndWriteAgain(third, fourth);
    // Equal bytes show only that nothing changes from one round to the next. Something lost in the
    // very first save would be missing from both files, which is why the objects are compared with
    // the original values below.
    EXPECT_EQ(KxTestReadFile(third), KxTestReadFile(fourth));
    back = fixture.World().GetSimulation();
    ASSERT_NE(nullptr, back);

    // The same flight, object by object.
    EXPECT_STREQ("Round trip", back->GetSimulationTitle());
    EXPECT_EQ(WZNIGHT, back->GetFlightEnvironment().GetEnvironment());
    // Only the low five bits are compared; higher bits in the mask are ignored.
    EXPECT_EQ((unsigned int)(WzFlightEnvironment::WZALLOW_GUN | WzFlightEnvironment::WZALLOW_AAM), back->GetFlightEnvironment().GetAllowedWeaponType() & 31u);
    KxString fieldName;
    KxVec3 fieldPos;
    KxAtt3 fieldAtt;
    ASSERT_EQ(KXOK, back->GetLoadedField(fieldName, fieldPos, fieldAtt));
    EXPECT_STREQ("TEST_FIELD", fieldName.Txt());
    // Compared exactly, without a tolerance, since a field's placement is written with all its
    // digits. The attitude of 0.3 is held to the same rule.
    EXPECT_EQ(250.5, fieldPos.x);
    EXPECT_EQ(0.3, fieldAtt.h());
    ASSERT_EQ(2, back->GetNumAirplane());
    ASSERT_EQ(2, back->GetNumGround());

    const WzAirplane *air = back->FindNextAirplane(nullptr);
    EXPECT_STREQ("TEST_JET", air->GetIdentifier());
    EXPECT_EQ(1, air->kvnId);
    EXPECT_STREQ("Lead", air->GetName());
    EXPECT_EQ(1, (int)air->GetIff());
    EXPECT_EQ((uint32_t)WzAirplane::AIRFLAG_NOT_IN_RADIO, air->airFlag);
    EXPECT_EQ(KXTRUE, air->isPrimaryTarget);
    ASSERT_EQ(1, air->GetCommand().GetN());
    EXPECT_STREQ("INITFUEL 40%", air->GetCommand()[0].Txt());
    ASSERT_EQ(1, air->GetReloadCommand().GetN());
    EXPECT_STREQ("INITIGUN 300", air->GetReloadCommand()[0].Txt());
    EXPECT_EQ(WzSimInfo::BASE_AIRPORT, air->GetHomeBaseType());
    EXPECT_STREQ("TEST_AIRPORT", air->GetHomeBaseName().Txt());
    ASSERT_EQ(2, air->motionPathPoint.GetN());
    EXPECT_EQ(1200.0, air->motionPathPoint[1].y);
    EXPECT_EQ(KXTRUE, air->motionPathIsLoop);
    EXPECT_NEAR(0.2, air->landWhenLowFuel, 1e-9);
    ASSERT_NE(nullptr, air->GetRecord());
    ASSERT_EQ(20, air->GetRecord()->GetNumRecord());
    const WzRecord<WzFlightRecord> &rec = *air->GetRecord();
    for (long long i = 0; i < rec.GetNumRecord(); ++i) {
        double t;
        const WzFlightRecord *s = rec.GetElement(t, i);
        SCOPED_TRACE("sample " + std::to_string(i));
        // Sample times must come back as exactly the same double, while the values below are
        // allowed the rounding of their decimals.
        EXPECT_EQ(0.05 * (i + 1), t);
        EXPECT_NEAR(10.0 * i + 0.123, s->x, 1e-9);
        EXPECT_NEAR(0.01 * i, s->h, 1e-4);
        // The g value is saved with one decimal, so half a step, 0.05, is the largest error that
        // rounding can cause.
        EXPECT_NEAR(1.0 + 0.1 * i, s->g, 0.05);
        EXPECT_EQ(i % 3, s->state);
        EXPECT_EQ(12 * i, s->control1[2]);
        EXPECT_EQ(-4 * i, (int8_t)s->control2[2]);
        EXPECT_EQ(i, s->control2[7]);
        EXPECT_EQ(i % 5 == 0 ? 1 : 0, s->GetNumTurret());
    }
    const WzAirplane *second_air = back->FindNextAirplane(air);
    EXPECT_STREQ("TEST_PROP", second_air->GetIdentifier());
    EXPECT_EQ(KXTRUE, back->IsPlayerAirplane(air)) << "the first player, boarded for the replay";
    EXPECT_EQ(2, (int)second_air->GetIff());
    EXPECT_STREQ("Wing\"2", second_air->GetName()) << "a tag holding a double quote";
    // An airplane that recorded nothing has no NUMRECOR part and reads back without a record
    // object, not with an empty one.
    EXPECT_EQ(nullptr, second_air->GetRecord());
    EXPECT_EQ(air, back->GetFirstPlayer().GetObject(back->GetLookup()));

    const WzGround *gnd = back->FindNextGround(nullptr);
    EXPECT_STREQ("TEST_TANK", gnd->GetIdentifier());
    EXPECT_STREQ("Tank One", gnd->GetName());
    EXPECT_EQ(1, (int)gnd->GetIff());
    // The starting placement comes from the settled position, written with all digits, so it is
    // compared exactly.
    EXPECT_EQ(300.25, gnd->initPosition.x);
    EXPECT_EQ(1.25, gnd->initAttitude.h());
    EXPECT_EQ((unsigned int)WzGround::GNDFLAG_NEVERMOVE, gnd->gndFlag);
    EXPECT_EQ(KXTRUE, gnd->isPrimaryTarget);
    ASSERT_NE(nullptr, gnd->GetRecord());
    ASSERT_EQ(5, gnd->GetRecord()->GetNumRecord());
    double t;
    const WzGroundRecord *last = gnd->GetRecord()->GetElement(t, 4);
    EXPECT_EQ(5.0, t);
    EXPECT_EQ(1, last->state);
    EXPECT_EQ(6, last->strength);
    EXPECT_EQ(-80, last->steering);
    EXPECT_EQ(200, last->leftDoor);
    EXPECT_EQ(3, last->lights);
    // 0.5, 0.25 and -0.75 are exact both in two decimals and in binary, so writing them out loses
    // nothing.
    EXPECT_FLOAT_EQ(0.5f, last->aaaAim[0]);
    EXPECT_FLOAT_EQ(0.25f, last->samAim[1]);
    EXPECT_FLOAT_EQ(-0.75f, last->cannonAim[2]);
    const WzGround *beacon = back->FindNextGround(gnd);
    EXPECT_STREQ("TEST_BEACON", beacon->GetIdentifier());
    EXPECT_EQ(800.0, beacon->initPosition.z);
    EXPECT_GT(beacon->kvnId, 0) << "an id given on saving";
}

namespace {

// The names of a flight's lines as a flight file gives them, quoted or bare, are written so
// that the saved flight reads back with the same names: a quoted name with a blank stays one
// word, a bare name with a double quote is not written between quotes.
TEST_F(WorldSaveFileTest, NamesReadFromTheirWordsAreWrittenSoThatTheyReadBack)
{
    const std::string first = dir.Join("names.krv"), second = dir.Join("names2.krv");
    // Written by hand, so the reader is tested on forms the writer might not choose itself. Ace\"s
    // and Home\"Field are bare words with a double quote inside, the other names are quoted and
    // hold blanks.
    KxTestWriteFile(first, "KRVVERSI 20180930\n"
                           "SIMTITLE Ace\"s\n"
                           "AIRPLANE \"MISSING BOMBER\" TRUE SUBST:TEST_JET\n"
                           "STARTPOS NA \"RWY 09 TAKEOFF\"\n"
                           "IDANDTAG 1 \"Lead\"\n"
                           "HOMEBASE AIRPORT Home\"Field\n"
                           "AIRPLANE TEST_PROP FALSE\n"
                           "IDANDTAG 2 \"Wing\"\n"
                           "HOMEBASE CARRIER \"MAIN CARRIER\"\n");
    // Returns the result instead of asserting inside, so a failure stops the test itself and not
    // just the lambda.
    const auto load = [this](const std::string &path) {
        KxWString wide;
        KxSystemEncodingToUnicode(wide, path.c_str());
        KxRecordingOutput quiet;
        return fixture.World().Load(wide.Txt());
    };
    // The first round reads the hand-written file and saves it as the second one. The second round
    // reads that saved file and makes the same checks, so a name the writer spoils shows up there.
    for (const std::string &path : {first, second}) {
        SCOPED_TRACE(path);
        ASSERT_EQ(KXOK, load(path)) << fixture.Dirs().Errors();
        WzSimulation *back = fixture.World().GetSimulation();
        ASSERT_NE(nullptr, back);
        EXPECT_STREQ("Ace\"s", back->GetSimulationTitle());
        ASSERT_EQ(2, back->GetNumAirplane());
        const WzAirplane *lead = back->FindNextAirplane(nullptr);
        EXPECT_STREQ("TEST_JET", lead->GetIdentifier());
        EXPECT_EQ(KXTRUE, lead->isSubstitute);
        // The missing type's name keeps its blank as one word, while GetIdentifier above gives the
        // type that flies in its place.
        EXPECT_STREQ("MISSING BOMBER", lead->substitutedIdentifier.Txt());
        EXPECT_STREQ("RWY 09 TAKEOFF", lead->GetStartPos());
        EXPECT_STREQ("Home\"Field", lead->GetHomeBaseName().Txt());
        const WzAirplane *wing = back->FindNextAirplane(lead);
        EXPECT_EQ(WzSimInfo::BASE_CARRIER, wing->GetHomeBaseType());
        EXPECT_STREQ("MAIN CARRIER", wing->GetHomeBaseName().Txt());
        // Has to come at the end of the round, because the next round reads this file. In the
        // second round it replaces the file just read.
        ASSERT_EQ(KXOK, Save(second));
    }
}

}  // namespace
