// The panel file reader: the default layout, what a file changes, and the lines it refuses.

#include <gtest/gtest.h>

#include <math.h>

#include <functional>
#include <string>
#include <vector>

#include "app/tests/stderrcapture_support.h"
#include "base/tests/kxrecordingoutput.h"
#include "base/kxtextinputstream.h"
#include "cockpit/wzinstrumentpanel.h"
#include "os/tests/ostest_support.h"
#include "vehicle/tests/testunits.h"

namespace {

using Layout = WzInstrumentPanel::Layout;


// Loads the lines as the panel file "test.isp"; answers what was printed on the standard error.
std::string Load(WzInstrumentPanel &panel, const std::vector<const char *> &lines)
{
    // The caller's list stays as it is; the copy gets the null pointer that ends the array of
    // lines the memory stream reads.
    std::vector<const char *> texts(lines);
    texts.push_back(nullptr);
    KxTextMemoryInputStream in(texts.data());
    KxRecordingOutput out;
    // Both catchers must stand before LoadIsp runs. The recorder holds the line messages that Load
    // answers, while this one keeps the separate summary of skipped lines out of the test's
    // output.
    WzStderrCapture err;
    // Refused lines do not make a load fail: the answer is KXOK even when messages were printed,
    // so callers judge the load by the returned text.
    EXPECT_EQ(KXOK, panel.LoadIsp(in, "test.isp"));
    return out.Text(KXSTDERR);
}

// The wide name of a path.
KxWString Wide(const std::string &path)
{
    // LoadIsp takes a wide name, while the test directory gives its paths as narrow strings, read
    // here as UTF-8. Callers pass Txt() of the returned temporary directly, which lives until the
    // call has ended.
    KxWString name;
    name.SetUTF8String(path.c_str());
    return name;
}

// Every instrument that the file reader marks absent, with its name for messages.
std::vector<std::pair<const char *, KXBOOL>> PresentFlags(const Layout &l)
{
    // The tests loop over this list, so an instrument missing from it would go unchecked.
    // Tachometers are not in it because they are counted records with a flag of their own,
    // hasTachometer.
    return {{"airspeed", l.airspeed.present},
            {"altitude", l.altitude.present},
            {"attitude", l.attitude.present},
            {"heading", l.heading.present},
            {"hsi", l.hsi.present},
            {"vsi", l.vsi.present},
            {"throttle", l.throttle.present},
            {"nav1", l.nav1.present},
            {"nav2", l.nav2.present},
            {"adf", l.adf.present},
            {"turnCoordinator", l.turnCoordinator.present},
            {"ammo", l.ammo.present},
            {"gLoading", l.gLoading.present},
            {"elevTrim", l.elevTrim.present},
            {"fuel", l.fuel.present},
            {"gear", l.gear.present},
            {"flap", l.flap.present},
            {"spoiler", l.spoiler.present},
            {"brake", l.brake.present},
            {"crossHair", l.crossHair.present}};
}

TEST(PanelFileTest, NewPanelHasTheDefaultLayoutWithoutHsiCrossHairAmmunitionAndTachometers)
{
    WzInstrumentPanel panel;
    const Layout &l = panel.GetLayout();
    for (const auto &flag : PresentFlags(l)) {
        // Wrapping the name in std::string compares the characters; comparing the two const char
        // pointers would compare addresses.
        const bool absent = std::string(flag.first) == "hsi" || std::string(flag.first) == "crossHair" || std::string(flag.first) == "ammo";
        EXPECT_EQ(absent ? KXFALSE : KXTRUE, flag.second) << flag.first;
    }
    EXPECT_EQ(KXFALSE, panel.HasHSI());
    EXPECT_EQ(KXFALSE, l.hasTachometer);
    EXPECT_EQ(0, l.tachometer.GetN());
    EXPECT_DOUBLE_EQ(-0.64, l.airspeed.pos.x);
    EXPECT_DOUBLE_EQ(-0.52, l.airspeed.pos.y);
    EXPECT_DOUBLE_EQ(0.15, l.airspeed.radius);
    EXPECT_DOUBLE_EQ(0.96, l.adf.pos.x);
    EXPECT_DOUBLE_EQ(1.02, l.elevTrim.max.x);
    EXPECT_DOUBLE_EQ(-0.27, l.gear.max.y);
    EXPECT_DOUBLE_EQ(0.05, l.crossHair.radius);
    // A speed or sweep of -1 means that the panel gives none. The same value must survive a load
    // that does not name the speed, as speedVfe shows in the test of the units.
    EXPECT_DOUBLE_EQ(-1.0, l.speedVne);
    EXPECT_DOUBLE_EQ(-1.0, l.speedArc);
}

TEST(PanelFileTest, NameThatDoesNotOpenKeepsTheLayoutAndAnswersError)
{
    KxTestDir dir;
    WzInstrumentPanel panel;
    // The directory is fresh and nothing was written to it, so this name cannot open.
    EXPECT_EQ(KXERR, panel.LoadIsp(Wide(dir.Join("nothing.isp")).Txt()));
    EXPECT_EQ(KXERR, panel.LoadIsp(Wide(dir.Path()).Txt()));  // a directory opens, but is no panel file
    // A load that succeeds clears the flags first, even for a file without instruments. Finding
    // them still set shows that the two failed loads gave up before that clearing.
    EXPECT_EQ(KXTRUE, panel.GetLayout().airspeed.present);
    EXPECT_EQ(KXTRUE, panel.GetLayout().brake.present);
}

TEST(PanelFileTest, FileOfRemarksAndEmptyLinesLeavesAnEmptyBoard)
{
    KxTestDir dir;
    // The lines cover a remark ended by CR LF, an empty line, a line of blanks and a tab, and a
    // remark holding a valid instrument line. If only the word REM were skipped, the last one
    // would place the airspeed dial.
    KxTestWriteFile(dir.Join("empty.isp"), "REM nothing here\r\n\n   \t\nREM AIRSPEED 0 0 1\n");
    WzInstrumentPanel panel;
    KxRecordingOutput out;
    // Loading starts from a board with every instrument absent. The new panel had most of them
    // present, so the flags checked below were cleared by the load itself.
    EXPECT_EQ(KXOK, panel.LoadIsp(Wide(dir.Join("empty.isp")).Txt()));
    for (const auto &flag : PresentFlags(panel.GetLayout())) {
        EXPECT_EQ(KXFALSE, flag.second) << flag.first;
    }
    EXPECT_EQ("", out.Text(KXSTDERR));
}

TEST(PanelFileTest, InstrumentLinesPlaceTheirInstrumentsWithBlanksOrCommas)
{
    WzInstrumentPanel panel;
    // Keywords fill eight characters, with underscores as padding. Blanks, tabs and commas
    // separate numbers in any mixture, as in "0.2 , 0.3", and words after the last number needed
    // are passed over without a message.
    EXPECT_EQ("", Load(panel, {"HEADING_ 0.1,0.2,0.3", "VERTICAL\t0.1 0.2 , 0.3", "FUEL____ -1 -2 3 4", "PNLRANGE -2 -3 2 3 extra words",
                               "HSI_____ 0.5 -0.5 0.2", "CROSHAIR 0 0 0.07"}));
    const Layout &l = panel.GetLayout();
    for (const WzInstrumentPanel::CircularInstrument *c : {&l.heading, &l.vsi}) {
        EXPECT_EQ(KXTRUE, c->present);
        EXPECT_DOUBLE_EQ(0.1, c->pos.x);
        EXPECT_DOUBLE_EQ(0.2, c->pos.y);
        EXPECT_DOUBLE_EQ(0.3, c->radius);
    }
    // Four numbers are two corners, the minimum first: -1 -2 3 4 gives min (-1, -2) and max (3,
    // 4). PNLRANGE fills panelRange[0] and panelRange[1] in the same order.
    EXPECT_EQ(KXTRUE, l.fuel.present);
    EXPECT_DOUBLE_EQ(-2.0, l.fuel.min.y);
    EXPECT_DOUBLE_EQ(4.0, l.fuel.max.y);
    EXPECT_DOUBLE_EQ(-3.0, l.panelRange[0].y);
    EXPECT_DOUBLE_EQ(2.0, l.panelRange[1].x);
    EXPECT_EQ(KXTRUE, panel.HasHSI());
    EXPECT_EQ(KXTRUE, l.crossHair.present);
    EXPECT_DOUBLE_EQ(0.07, l.crossHair.radius);
    // The default layout has the airspeed dial, but no line named it here, so it is gone after the
    // load.
    EXPECT_EQ(KXFALSE, l.airspeed.present);
}

TEST(PanelFileTest, SpeedsTakeTheirUnitAndTheScaleItsAngle)
{
    WzInstrumentPanel panel;
    // Units are accepted in either case. Speeds are stored in metres per second, so 100m/s stays
    // 100, and angles in radians, so 270deg becomes 1.5 pi.
    EXPECT_EQ("", Load(panel, {"SPEEDVNE 200kt", "SPEEDVNO 150KT", "SPEEDRNG 100m/s", "SPEEDMCH TRUE", "SPEEDARC 270deg"}));
    const Layout &l = panel.GetLayout();
    EXPECT_NEAR(200.0 * kt, l.speedVne, 1e-9);
    EXPECT_NEAR(150.0 * kt, l.speedVno, 1e-9);
    EXPECT_DOUBLE_EQ(100.0, l.speedRange);
    EXPECT_DOUBLE_EQ(-1.0, l.speedVfe);
    EXPECT_EQ(KXTRUE, l.speedMach);
    EXPECT_NEAR(1.5 * M_PI, l.speedArc, 1e-12);
}

// A refused line changes nothing and is named on the standard error with the file and its
// line number.
struct RefusedLine {
    // Earlier lines only prepare the state, such as the number of tachometers, and must be
    // accepted. The length of the list is therefore also the line number expected in the message.
    std::vector<const char *> lines;  // the last one is refused
    // Looks at the layout after the load and answers true if the refused line left no trace in it.
    std::function<bool(const Layout &)> unchanged;
    const char *what;
};

TEST(PanelFileTest, RefusedLinesChangeNothingAndNameFileAndLine)
{
    // Loading clears the flag before the first line is read, so a refused AIRSPEED line must leave
    // it false.
    auto airspeedAbsent = [](const Layout &l) { return l.airspeed.present == KXFALSE; };
    auto noTachometer = [](const Layout &l) { return l.tachometer.GetN() == 0 && l.hasTachometer == KXFALSE; };
    // Numbers have to be finite as well as readable: 1e999 overflows a double to infinity and is
    // refused like a written inf. A line is taken whole or not at all, so PNLRANGE 0 0 nan 1
    // leaves the default 0.95 although its first two numbers are good.
    const RefusedLine cases[] = {
        {{"AIRSPEED -0.5 0.1"}, airspeedAbsent, "two numbers of three"},
        {{"airspeed -0.5 0.1 0.1"}, airspeedAbsent, "keyword in lower case"},
        {{"#AIRSPEED -0.5 0.1 0.1"}, airspeedAbsent, "no keyword"},
        {{"AIRSPEED inf 0 0.1"}, airspeedAbsent, "infinite position"},
        {{"AIRSPEED 0 nan 0.1"}, airspeedAbsent, "position not a number"},
        {{"AIRSPEED 0 0 1e999"}, airspeedAbsent, "radius beyond a double"},
        {{"GEAR____ 0 0 1 inf"}, [](const Layout &l) { return l.gear.present == KXFALSE; }, "infinite corner"},
        {{"PNLRANGE 0 0 nan 1"}, [](const Layout &l) { return l.panelRange[1].x == 0.95; }, "range not a number"},
        {{"SPEEDVNE 200"}, [](const Layout &l) { return l.speedVne == -1.0; }, "speed without a unit"},
        {{"SPEEDRNG 1e999KT"}, [](const Layout &l) { return l.speedRange == -1.0; }, "infinite speed"},
        {{"SPEEDARC 1e999DEG"}, [](const Layout &l) { return l.speedArc == -1.0; }, "infinite sweep"},
        {{"SPEEDMCH YES"}, [](const Layout &l) { return l.speedMach == KXFALSE; }, "neither TRUE nor FALSE"},
        {{"SPEEDVFE"}, [](const Layout &l) { return l.speedVfe == -1.0; }, "no value"},
        {{"TACHOPOS 0 0 0 0.1"}, noTachometer, "tachometer before NUMTACHO"},
        {{"NUMTACHO 17"}, noTachometer, "more than 16 tachometers"},
        {{"NUMTACHO 2", "TACHOPOS 2 0 0 0.1"}, [](const Layout &l) { return l.tachometer.GetN() == 2; }, "index past the records"},
        {{"NUMTACHO 2", "TACHORPM -1 0 100"}, [](const Layout &l) { return l.tachometer[1].maxRpm == 0; }, "negative index"},
        {{"NUMTACHO 1", "TACHOPOS 0 0 0 inf"}, [](const Layout &l) { return l.tachometer[0].radius == 0.0; }, "infinite tachometer radius"},
        {{"NUMTACHO 1", "TACHORED 0"}, [](const Layout &l) { return l.tachometer[0].redRpm == 0; }, "no red rpm"},
        {{"NUMTACHO 1", "TACHOANG 0 10deg"}, [](const Layout &l) { return l.tachometer[0].minRpmAngle == 0.0; }, "one angle of two"},
    };
    for (const RefusedLine &c : cases) {
        // A new panel for each case keeps the result of one from hiding a fault in the next.
        WzInstrumentPanel panel;
        const std::string err = Load(panel, c.lines);
        const std::string expected = "test.isp line " + std::to_string(c.lines.size()) + ": Error: " + c.lines.back() + "\n";
        EXPECT_EQ(expected, err) << c.what;
        EXPECT_TRUE(c.unchanged(panel.GetLayout())) << c.what;
    }
}

TEST(PanelFileTest, TachometerIndicesCountFromZeroBelowTheNumberOfRecords)
{
    WzInstrumentPanel panel;
    const std::string err = Load(panel, {"NUMTACHO 2", "TACHOPOS 0 0.1 0.2 0.3", "TACHOPOS 1 0.4 0.5 0.6", "TACHOPOS 2 0.7 0.8 0.9", "TACHORPM 1 500 3000",
                                         "TACHOGRN 1 1000 2500", "TACHORED 1 2700", "TACHOTCK 1 1000 2000 2500", "TACHOANG 1 -120deg 120deg"});
    EXPECT_EQ("test.isp line 4: Error: TACHOPOS 2 0.7 0.8 0.9\n", err);
    const Layout &l = panel.GetLayout();
    ASSERT_EQ(2, l.tachometer.GetN());
    EXPECT_EQ(KXTRUE, l.hasTachometer);
    EXPECT_DOUBLE_EQ(0.1, l.tachometer[0].pos.x);
    EXPECT_DOUBLE_EQ(0.6, l.tachometer[1].radius);
    const WzInstrumentPanel::Tachometer &t = l.tachometer[1];
    EXPECT_EQ(500, t.minRpm);
    EXPECT_EQ(3000, t.maxRpm);
    EXPECT_EQ(1000, t.greenMinRpm);
    EXPECT_EQ(2500, t.greenMaxRpm);
    EXPECT_EQ(2700, t.redRpm);
    ASSERT_EQ(3, t.labelRpm.GetN());
    EXPECT_EQ(2500, t.labelRpm[2]);
    // The sign of the angle is kept: -120 degrees is -2 pi / 3, left of the top of the dial.
    EXPECT_NEAR(-2.0 * M_PI / 3.0, t.minRpmAngle, 1e-12);
    EXPECT_NEAR(2.0 * M_PI / 3.0, t.maxRpmAngle, 1e-12);
}

TEST(PanelFileTest, RecordsThatNumtachoMakesStartAtZeroEvenAfterShrinking)
{
    WzInstrumentPanel panel;
    // Record 1 is filled, dropped by NUMTACHO 1 and made again by NUMTACHO 2. If shrinking only
    // lowered the count over the same storage, the old position, speeds and label would come back.
    EXPECT_EQ("", Load(panel, {"NUMTACHO 2", "TACHOPOS 1 0.4 0.5 0.6", "TACHORPM 1 500 3000", "TACHOTCK 1 1000", "NUMTACHO 1", "NUMTACHO 2"}));
    const Layout &l = panel.GetLayout();
    ASSERT_EQ(2, l.tachometer.GetN());
    const WzInstrumentPanel::Tachometer &t = l.tachometer[1];
    EXPECT_DOUBLE_EQ(0.0, t.pos.x);
    EXPECT_DOUBLE_EQ(0.0, t.radius);
    EXPECT_EQ(0, t.maxRpm);
    EXPECT_EQ(0, t.labelRpm.GetN());
}

TEST(PanelFileTest, NumtachoZeroLeavesNoRecordsAndNegativeCountsAsZero)
{
    for (const char *count : {"NUMTACHO 0", "NUMTACHO -3"}) {
        WzInstrumentPanel panel;
        // Starting from two records shows that the second line takes them away. A negative count
        // is accepted without a message, unlike one above 16.
        EXPECT_EQ("", Load(panel, {"NUMTACHO 2", count})) << count;
        EXPECT_EQ(0, panel.GetLayout().tachometer.GetN()) << count;
        EXPECT_EQ(KXTRUE, panel.GetLayout().hasTachometer) << count;  // set once, never cleared
    }
}

TEST(PanelFileTest, TachotckWithOnlyTheIndexEmptiesTheLabels)
{
    WzInstrumentPanel panel;
    // The line replaces the labels instead of adding to them, so an index without values is a
    // valid empty list. TACHORED with only an index is refused, because it needs its one value.
    EXPECT_EQ("", Load(panel, {"NUMTACHO 1", "TACHOTCK 0 1000 2000", "TACHOTCK 0"}));
    EXPECT_EQ(0, panel.GetLayout().tachometer[0].labelRpm.GetN());
}

TEST(PanelFileTest, LongLineIsReadWhole)
{
    std::string line = "AIRSPEED 0.25 0.5 0.125";
    // The blanks make the line far longer than a usual fixed buffer. If it were read in pieces,
    // the last word would arrive as a line of its own and print an error.
    line.append(100000, ' ');
    line += "ignored";
    WzInstrumentPanel panel;
    EXPECT_EQ("", Load(panel, {line.c_str()}));
    EXPECT_EQ(KXTRUE, panel.GetLayout().airspeed.present);
    EXPECT_DOUBLE_EQ(0.125, panel.GetLayout().airspeed.radius);
}

TEST(PanelFileTest, JunkFileGivesOneErrorMessageAndALineEachOnTheStandardError)
{
    KxTestDir dir;
    KxTestWriteFile(dir.Join("junk.isp"), "#junk\nAIRSPEED 0 0\nALTITUDE 0 0 0.1\nxyz\n");
    WzInstrumentPanel panel;
    KxRecordingOutput out;
    WzStderrCapture err;
    EXPECT_EQ(KXOK, panel.LoadIsp(Wide(dir.Join("junk.isp")).Txt()));
    const std::string file = dir.Join("junk.isp");
    // The recorded output gets a message for each refused line, with the whole path because the
    // file was opened by name.
    EXPECT_EQ(file + " line 1: Error: #junk\n" + file + " line 2: Error: AIRSPEED 0 0\n" + file + " line 4: Error: xyz\n", out.Text(KXSTDERR));
    // The process's own standard error gets one summary instead, which quotes the first refused
    // line and gives the number of skipped ones, here 3.
    EXPECT_EQ("Error: " + file + " line 1: #junk\n(3 line(s) of the panel file were skipped.)\n", err.Take());
    EXPECT_EQ(KXTRUE, panel.GetLayout().altitude.present);
}

}  // namespace
