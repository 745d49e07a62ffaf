/*
 * Checks the text lines that carry an airplane's properties to a peer. Lines go in through
 * SendCommand and come back through RowsEncodedLines, which calls EncodeProperty; the results are
 * compared as text. The table writtenRowCases serves two tests: one checks the value and unit each
 * row comes back with, the other that the rows name the keywords sent for three kinds of airplane.
 * The remaining tests send a loaded airplane's lines to a second property and feed in values that
 * must be refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/tests/stderrcapture_support.h"
#include "vehicle/wzairplaneproperty.h"

namespace {

// Goes to both EncodeProperty and MakeShortFormat, so that an expected line and a sent line use
// the same keyword form. Different versions in the two places could make equal values compare as
// different text.
constexpr unsigned int rowsNewestPeer = 20180930;

// The lines EncodeProperty sends a peer of the newest version.
std::vector<std::string> RowsEncodedLines(const WzAirplaneProperty &prop)
{
    // The turret lines come back in an array of their own and are not returned, so the tests below
    // speak for the main lines only.
    KxArray<KxString> mainLine, turretLine;
    // EXPECT and not ASSERT, because ASSERT returns without a value and so needs a void function.
    // After a failed encode the test is marked as failed and whatever lines there are still come
    // back.
    EXPECT_EQ(KXOK, prop.EncodeProperty(mainLine, turretLine, rowsNewestPeer));
    std::vector<std::string> lines;
    for (long i = 0; i < mainLine.GetN(); ++i) {
        lines.push_back(mainLine[i].Txt());
    }
    return lines;
}

// The keyword a written line names, its short form ("*3") read back to the name.
std::string RowsKeywordOf(const std::string &line)
{
    // For a line without a space, such as AUTOCALC, find gives npos and substr then yields the
    // whole line.
    const std::string first = line.substr(0, line.find(' '));
    if (first[0] == '*') {
        // For "*3" the text after the star is "3", so entry 3 of keyWordSource is returned.
        // std::stoi throws when no number follows the star.
        return WzAirplaneProperty::keyWordSource[std::stoi(first.substr(1))];
    }
    return first;
}

// The line with its keyword's name in place of a short form's index.
std::string RowsLongForm(const std::string &line)
{
    // The rest is taken from the space onward, so the separator stays: "*3 12500kg" becomes the
    // name of entry 3 followed by " 12500kg".
    const size_t end = line.find(' ');
    return RowsKeywordOf(line) + (end == std::string::npos ? "" : line.substr(end));
}

// One row of the table. The keyword to look for is taken from written, which must spell it in
// full, because the received line is expanded by RowsLongForm before the comparison.
struct WrittenRowCase {
    std::vector<const char *> before;  // lines sent first
    const char *line;                  // read in a unit of the reader's choice
    const char *written;               // the line as the property sends it, in the file's unit
};

// Every value that a peer receives, read in one of its units and written in the file's.
const WrittenRowCase writtenRowCases[] = {
    {{}, "AFTBURNR FALSE", "AFTBURNR FALSE"},
    {{}, "WEIGHCLN 12.5t", "WEIGHCLN 12500kg"},
    {{}, "WEIGFUEL 2000lb", "WEIGFUEL 907kg"},
    {{}, "WEIGLOAD 3000.9kg", "WEIGLOAD 3000kg"},
    {{}, "FUELABRN 2.5kg", "FUELABRN 2.5kg"},
    {{}, "FUELMILI 1lb", "FUELMILI 0.453597kg"},
    {{}, "CRITAOAP 20deg", "CRITAOAP 0.349rad"},
    {{}, "CRITAOAM -15deg", "CRITAOAM -0.262rad"},
    {{}, "CRITSPED 100kt", "CRITSPED 51.444444m/s"},
    {{}, "MAXSPEED 900km/h", "MAXSPEED 250m/s"},
    {{}, "HASSPOIL TRUE", "HASSPOIL TRUE"},
    {{}, "RETRGEAR false", "RETRGEAR FALSE"},
    {{}, "VARGEOMW TRUE", "VARGEOMW TRUE"},
    {{}, "CLVARGEO 0.5", "CLVARGEO 0.5"},
    {{}, "CDVARGEO 0.25", "CDVARGEO 0.25"},
    {{}, "CLBYFLAP 1.5", "CLBYFLAP 1.5"},
    {{}, "CDBYFLAP 0.125", "CDBYFLAP 0.125"},
    {{}, "CDBYGEAR 0.75", "CDBYGEAR 0.75"},
    {{}, "CDSPOILR 2", "CDSPOILR 2"},
    {{}, "WINGAREA 1000in^2", "WINGAREA 0.645m^2"},
    {{}, "MXIPTAOA 30deg", "MXIPTAOA 0.524rad"},
    {{}, "MXIPTSSA 10deg", "MXIPTSSA 0.175rad"},
    {{}, "MXIPTROL 1.5rad", "MXIPTROL 1.500rad"},
    {{}, "CPITMANE 3", "CPITMANE 3"},
    {{}, "CPITSTAB 4", "CPITSTAB 4"},
    {{}, "CYAWMANE 5", "CYAWMANE 5"},
    {{}, "CYAWSTAB 6", "CYAWSTAB 6"},
    {{}, "CROLLMAN 7", "CROLLMAN 7"},
    {{}, "REFVCRUS 250.7m/s", "REFVCRUS 250m/s"},
    {{}, "REFACRUS 10000ft", "REFACRUS 3048m"},
    {{}, "REFVLAND 140kt", "REFVLAND 72.022222m/s"},
    {{}, "REFAOALD 8deg", "REFAOALD 0.140rad"},
    {{}, "REFLNRWY 1.5km", "REFLNRWY 1500m"},
    {{}, "REFTHRLD 0.3", "REFTHRLD 0.3"},
    {{}, "REFTCRUS 0.7", "REFTCRUS 0.7"},
    {{}, "MANESPD1 120kt", "MANESPD1 61.733333m/s"},
    {{}, "MANESPD2 150kt", "MANESPD2 77.166667m/s"},
    {{}, "THRSTREV 1.5", "THRSTREV 1"},
    {{}, "HTRADIUS 30ft", "HTRADIUS 9.144m"},
    {{}, "STRENGTH 25", "STRENGTH 25"},
    {{}, "THRAFTBN 10t", "THRAFTBN 98070N"},
    {{}, "THRMILIT 1000lb", "THRMILIT 4448.425779N"},
    {{}, "PROPELLR 1000hp", "PROPELLR 740000.00J/s"},
    {{"PROPELLR 100hp"}, "PROPEFCY 0.8", "PROPEFCY 0.800"},
    {{"PROPELLR 100hp"}, "PROPVMIN 50kt", "PROPVMIN 25.722m/s"},
    {{}, "MANESPD3 300kt", "MANESPD3 154.333333m/s"},
    {{}, "RADARCRS 2.5", "RADARCRS 2.5"},
    {{}, "MACHNGN2 1m 2ft 3m", "MACHNGN2 1.00m 0.61m 3.00m"},
    {{}, "NMACHNGN 3", "NMACHNGN 3"},
    {{}, "MAXNMFLR 30", "MAXNMFLR 30"},
    {{}, "TRSTVCTR TRUE", "TRSTVCTR TRUE"},
    {{"TRSTVCTR TRUE"}, "TRSTDIR0 0m 1ft 2m", "TRSTDIR0 0.00m 0.30m 2.00m"},
    {{"TRSTVCTR TRUE"}, "TRSTDIR1 3m 4m 5in", "TRSTDIR1 3.00m 4.00m 0.13m"},
    {{}, "PSTMPTCH 30deg", "PSTMPTCH 0.523599rad"},
    {{}, "PSTMYAW_ 0.5rad", "PSTMYAW_ 0.5rad"},
    {{}, "PSTMROLL 90deg", "PSTMROLL 1.570796rad"},
    {{}, "AIRCLASS helicopter", "AIRCLASS HELICOPTER"},
    {{}, "GUNPOWER 3", "GUNPOWER 3"},
    {{}, "BOMINBAY TRUE", "BOMINBAY TRUE"},
    {{}, "BMBAYRCS 0.5", "BMBAYRCS 0.5"},
    {{}, "GUNINTVL 0.125sec", "GUNINTVL 0.12sec"},
    {{"WEIGHCLN 8000kg", "WINGAREA 25m^2", "MAXSPEED 300m/s", "REFLNRWY 900m", "REFVCRUS 200m/s", "REFVLAND 70m/s", "REFAOALD 8deg", "REFACRUS 5000m",
      "THRMILIT 5t"},
     "AUTOCALC",
     "AUTOCALC"},
    // Each writer at its limits: below zero, beyond int, texts longer than a short string.
    {{}, "WEIGHCLN -12.5t", "WEIGHCLN -12500kg"},
    {{}, "WEIGFUEL 1e12kg", "WEIGFUEL 2147483647kg"},
    {{}, "WEIGLOAD -1e12kg", "WEIGLOAD -2147483648kg"},
    {{}, "MAXSPEED 1e20m/s", "MAXSPEED 100000000000000000000m/s"},
    {{}, "CRITAOAP 1e20rad", "CRITAOAP 100000000000000000000.000rad"},
    {{}, "CRITAOAM -0.0004rad", "CRITAOAM -0.000rad"},
    {{}, "THRMILIT 1e20N", "THRMILIT 100000000000000000000N"},
    {{}, "PROPELLR 1e20J/s", "PROPELLR 100000000000000000000.00J/s"},
    {{}, "STRENGTH -7", "STRENGTH -7"},
    {{}, "GUNINTVL 0.001sec", "GUNINTVL 0.01sec"},
    {{}, "GUNINTVL 123456789012345sec", "GUNINTVL 123456789012345.00sec"},
};

// WEIGFUEL 2000lb is 2000 x 0.453597 = 907.194 kg and must come back as the whole number 907kg,
// whereas CRITAOAP 20deg is 0.34907 rad and keeps three decimals, 0.349rad. A fresh property per
// row keeps one row's values out of the next.
TEST(DefinitionRows, EveryWrittenValueReadsInItsUnitAndWritesInTheFileUnit)
{
    WzStderrCapture capture;
    for (const WrittenRowCase &c : writtenRowCases) {
        SCOPED_TRACE(c.line);
        WzAirplaneProperty prop;
        // The setup lines run in order ahead of the line under test, for instance PROPELLR 100hp
        // before PROPEFCY 0.8.
        for (const char *line : c.before) {
            ASSERT_EQ(KXOK, prop.SendCommand(line)) << line;
        }
        ASSERT_EQ(KXOK, prop.SendCommand(c.line));
        const std::vector<std::string> lines = RowsEncodedLines(prop);
        const std::string keyword = RowsKeywordOf(c.written);
        // Stays in place when no line has the keyword, so the failure message says so in plain
        // words.
        std::string got = "(not written)";
        for (const std::string &l : lines) {
            // Both sides are compared by full name, since l may carry the short form. If a keyword
            // came twice, the last line would be the one compared.
            if (RowsKeywordOf(l) == keyword) {
                got = RowsLongForm(l);
            }
        }
        EXPECT_EQ(c.written, got);
    }
}

// The cases above name every keyword a jet, a propeller airplane and a thrust-vectoring
// airplane with a second gun send.
TEST(DefinitionRows, TheWrittenCasesCoverEveryWrittenKeyword)
{
    // A set, because some keywords have several rows, such as WEIGHCLN with 12.5t and -12.5t.
    std::set<std::string> covered;
    for (const WrittenRowCase &c : writtenRowCases) {
        covered.insert(RowsKeywordOf(c.written));
    }
    // The empty list leaves the property as constructed, which stands for the jet. The other two
    // lists change it with commands, in the order given.
    const std::vector<std::vector<const char *>> kinds = {{}, {"PROPELLR 100hp"}, {"TRSTVCTR TRUE", "NMACHNGN 2", "AIRCLASS AIRPLANE"}};
    for (const std::vector<const char *> &kind : kinds) {
        WzAirplaneProperty prop;
        for (const char *line : kind) {
            ASSERT_EQ(KXOK, prop.SendCommand(line)) << line;
        }
        for (const std::string &line : RowsEncodedLines(prop)) {
            // The check runs one way: a keyword that is sent but missing from the table fails,
            // while a table keyword that none of the three kinds sends goes unnoticed.
            EXPECT_EQ(1u, covered.count(RowsKeywordOf(line))) << line;
        }
    }
}

// What a peer reads from the lines it was sent, it sends on as the same lines.
TEST(DefinitionRows, SentLinesReadBackToTheSameLines)
{
    // Spans the whole loop, so that a message printed while loading, sending or reading for one of
    // the files shows up in the final check.
    WzStderrCapture capture;
    const char *const files[] = {"jetfighter.dat", "propplane.dat", "helicopter.dat", "bomber.dat"};
    for (const char *file : files) {
        SCOPED_TRACE(file);
        WzAirplaneProperty sender;
        KxWString path;
        path.SetUTF8String((std::string(KX_TEST_DATA_DIR) + "/" + file).c_str());
        ASSERT_EQ(KXOK, sender.LoadProperty(path.Txt()));
        const std::vector<std::string> sent = RowsEncodedLines(sender);
        WzAirplaneProperty receiver;
        for (const std::string &line : sent) {
            ASSERT_EQ(KXOK, receiver.SendCommand(line.c_str())) << line;
        }
        // Compares whole vectors, so the number and order of the lines count too. Both sides use
        // the same keyword form and need no expansion. Since sent was already rounded by the
        // writer, a value such as 0.349rad must survive another reading and writing unchanged.
        EXPECT_EQ(sent, RowsEncodedLines(receiver));
    }
    EXPECT_EQ("", capture.Take());
}

// A value that does not read leaves the member as it was, and the reader names the line.
TEST(DefinitionRows, ABadValueKeepsTheMemberAndNamesTheLine)
{
    // The lines fail in different ways: WEIGHCLN has no unit, CRITSPED an unknown one, CRITAOAP no
    // value, MAXSPEED gives nan, TRSTDIR0 has two coordinates instead of three, GUNINTVL is zero
    // and 1e999 is beyond a double.
    const struct {
        const char *line;
        const char *unchanged;  // the line written for the member before and after
    } cases[] = {
        {"WEIGHCLN 12000", "WEIGHCLN 8000kg"}, {"CRITSPED 200furlongs", "CRITSPED 60m/s"}, {"CRITAOAP", "CRITAOAP 0.300rad"},
        {"HASSPOIL MAYBE", "HASSPOIL TRUE"},   {"MAXSPEED nanm/s", "MAXSPEED 300m/s"},     {"TRSTDIR0 1m 2m", "TRSTDIR0 0.00m 1.00m 0.00m"},
        {"GUNINTVL 0sec", "GUNINTVL 0.05sec"}, {"WINGAREA 30ft^2", "WINGAREA 25m^2"},      {"REFLNRWY 1e999m", "REFLNRWY 900m"},
    };
    // These values must agree with the unchanged texts above once written: 0.3rad is expected as
    // 0.300rad.
    const std::vector<const char *> start = {"WEIGHCLN 8000kg", "CRITSPED 60m/s",    "CRITAOAP 0.3rad",  "HASSPOIL TRUE",  "MAXSPEED 300m/s",
                                             "TRSTVCTR TRUE",   "TRSTDIR0 0m 1m 0m", "GUNINTVL 0.05sec", "WINGAREA 25m^2", "REFLNRWY 900m"};
    WzStderrCapture capture;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> lines(start.begin(), start.end());
        lines.push_back(c.line);
        WzAirplaneProperty prop;
        KxString unchanged;
        // Here the expected line is put into the peer's form, instead of expanding the received
        // lines as the first test does.
        prop.MakeShortFormat(unchanged, c.unchanged, rowsNewestPeer);
        // Stops before the last entry, which is the bad line and is sent separately below.
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            ASSERT_EQ(KXOK, prop.SendCommand(lines[i].c_str()));
        }
        const std::vector<std::string> before = RowsEncodedLines(prop);
        // Makes sure the line is present exactly once beforehand; otherwise the count after the
        // bad command would prove nothing.
        ASSERT_EQ(1, std::count(before.begin(), before.end(), std::string(unchanged.Txt())));
        // Discards what the setup lines may have printed, so that the next Take holds only the
        // message for the bad line.
        capture.Take();
        EXPECT_EQ(KXERR, prop.SendCommand(c.line));
        EXPECT_EQ("Error in parameter:" + std::string(c.line) + "\n", capture.Take());
        const std::vector<std::string> after = RowsEncodedLines(prop);
        EXPECT_EQ(1, std::count(after.begin(), after.end(), std::string(unchanged.Txt())));
    }
}

}  // namespace
