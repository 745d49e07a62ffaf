// The pieces of karvelon's start-up and teardown that need no window: where the script file
// is looked for and how it is read, the catalogue listings, the free flight of the command
// line and the flight saved at the end of a run, on the sample data of the program directory.

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <algorithm>
#include <string>
#include <vector>

#include "app/tests/stderrcapture_support.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"
#include "program/wzlazywindowapplication.h"
#include "sim/wzworld.h"
#include "world/wzairplane.h"

namespace {

std::string Utf8(const KxWString &text)
{
    return text.GetUTF8String().Txt();
}

KxWString Wide(const std::string &text)
{
    KxWString wide;
    wide.SetUTF8String(text.c_str());
    return wide;
}

TEST(ScriptPath, JoinsTheStartDirectoryAndTheNameWithOneSeparator)
{
    const struct {
        const char *startDir, *fileName, *path;
    } cases[] = {
        {"/home/pilot", "test.txt", "/home/pilot/test.txt"},
        {"/home/pilot/", "test.txt", "/home/pilot/test.txt"},
        {"/home/pilot/", "\\test.txt", "/home/pilot/test.txt"},  // the doubled separator dropped
        {"/home/pilot\\", "\\test.txt", "/home/pilot\\test.txt"},
        {"/home/pilot", "\\test.txt", "/home/pilot\\test.txt"},  // a separator already there
        {"/home/pilot", "scripts/a b.txt", "/home/pilot/scripts/a b.txt"},
        {"/", "test.txt", "/test.txt"},
        {"/home/pilot", "/tmp/test.txt", "/tmp/test.txt"},  // absolute: as given
        {"", "test.txt", "test.txt"},                       // start directory unknown: never below the root
        {"/home/pilot", "", "/home/pilot/"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.path, Utf8(WzLazyWindowApplication::ScriptPathBelowStartDir(Wide(c.startDir), Wide(c.fileName)))) << c.startDir << " + " << c.fileName;
    }
}

class ScriptFile : public ::testing::Test {
protected:
    std::vector<std::string> Read(const std::string &startDir, const std::string &fileName, KXBOOL expected = KXTRUE)
    {
        KxArray<KxString> lines;
        EXPECT_EQ(expected, WzLazyWindowApplication::ReadScriptFile(lines, Wide(startDir), Wide(fileName))) << fileName;
        std::vector<std::string> text;
        for (long i = 0; i < lines.GetN(); ++i) {
            text.push_back(lines[i].Txt());
        }
        return text;
    }

    KxTestDir started;  // the directory the program was started from
    KxTestDir program;  // the program directory, the working directory
    KxTestCwdGuard cwd;
};

TEST_F(ScriptFile, EveryLineIsHandedOverWithoutItsLineEnd)
{
    const std::string longLine(1000, 'x');  // longer than one piece of the line reader
    KxTestWriteFile(started.Join("s.txt"), "SLEEP:10\r\n\n  GUI:CLICK $mainMenu file/exit \n" + longLine + "\nASSERT:X");
    const std::vector<std::string> expected = {"SLEEP:10", "", "  GUI:CLICK $mainMenu file/exit ", longLine, "ASSERT:X"};
    EXPECT_EQ(expected, Read(started.Path(), "s.txt"));
    EXPECT_EQ(expected, Read(started.Path(), started.Join("s.txt")));  // an absolute name

    KxTestWriteFile(started.Join("empty.txt"), "");
    EXPECT_TRUE(Read(started.Path(), "empty.txt").empty());
    KxTestWriteFile(started.Join("blank.txt"), "\n\n");
    EXPECT_EQ(std::vector<std::string>({"", ""}), Read(started.Path(), "blank.txt"));
}

TEST_F(ScriptFile, IsLookedForBelowTheStartDirectoryThenUnderItsOwnName)
{
    ASSERT_EQ(0, chdir(program.Path().c_str()));
    KxTestWriteFile(started.Join("s.txt"), "FROM START\n");
    KxTestWriteFile(program.Join("s.txt"), "FROM PROGRAM\n");
    KxTestWriteFile(program.Join("only.txt"), "ONLY IN PROGRAM\n");
    EXPECT_EQ(std::vector<std::string>({"FROM START"}), Read(started.Path(), "s.txt"));
    EXPECT_EQ(std::vector<std::string>({"ONLY IN PROGRAM"}), Read(started.Path(), "only.txt"));
    EXPECT_TRUE(Read(started.Path(), "missing.txt", KXFALSE).empty());
}

// The program directory (runtime/) as the working directory, its catalogue read once for
// the whole suite; the standard streams recorded and wzStderr captured per test.
class SampleCatalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        KxTestCwdGuard back;
        KxRecordingOutput quiet;
        WzStderrCapture errors;
        ASSERT_EQ(0, chdir(KX_SOURCE_DIR "/runtime"));
        world.reset(new WzWorld);
        WzWorld::InitializationOption opt;
        opt.airplaneFromProgramDir = opt.fieldFromProgramDir = opt.groundFromProgramDir = KXTRUE;
        world->LoadTemplate(opt);
        loadComplaints = errors.Take();
    }
    static void TearDownTestSuite() { world.reset(); }
    void SetUp() override { ASSERT_EQ(0, chdir(KX_SOURCE_DIR "/runtime")); }

    static WzCommandParameter Param(const char *airplane, const char *field, const char *startPos)
    {
        WzCommandParameter param;
        param.airplaneName.Set(airplane);
        param.fieldName.Set(field);
        param.startPosName.Set(startPos);
        return param;
    }

    static std::unique_ptr<WzWorld> world;
    static std::string loadComplaints;
    KxTestCwdGuard cwd;
    WzStderrCapture errors;
    KxRecordingOutput output;
};
std::unique_ptr<WzWorld> SampleCatalogue::world;
std::string SampleCatalogue::loadComplaints;

// The lines of text that begin with one of the tags, in order: what the start-up itself
// prints among the flight's own messages.
std::string LinesTagged(const std::string &text, std::vector<std::string> tags)
{
    std::string lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(at, end - at);
        for (const std::string &tag : tags) {
            if (line.compare(0, tag.size(), tag) == 0) {
                lines += line;
                break;
            }
        }
        at = end;
    }
    return lines;
}

const std::vector<std::string> flightTags = {"Field:", "Airplane:", "Saved ", "Could not save"};

// A list as the listing prints it: the count line, then one line a name.
std::string Listing(const char *countTag, const char *nameTag, const std::vector<std::string> &names)
{
    std::string text = std::string(countTag) + ":" + std::to_string(names.size()) + "\n";
    for (const std::string &name : names) {
        text += std::string(nameTag) + ":" + name + "\n";
    }
    return text;
}

TEST_F(SampleCatalogue, ListsAirplanesFieldsAndStartPositionsInThatOrder)
{
    ASSERT_EQ("", loadComplaints);
    std::vector<std::string> airplanes, fields, startPos;
    for (int i = 0; world->GetAirplaneTemplateName(i) != nullptr; ++i) {
        airplanes.push_back(world->GetAirplaneTemplateName(i));
    }
    for (int i = 0; world->GetFieldTemplateName(i) != nullptr; ++i) {
        fields.push_back(world->GetFieldTemplateName(i));
    }
    KxString name;
    for (int i = 0; world->GetFieldStartPositionName(name, "AOMORI", i) == KXOK; ++i) {
        startPos.push_back(name.Txt());
    }
    // What the sample data holds: the first listed airplane, the fields and runway 10.
    ASSERT_GE(airplanes.size(), 10u);
    EXPECT_EQ("F-18E_SUPERHORNET", airplanes[0]);
    EXPECT_NE(fields.end(), std::find(fields.begin(), fields.end(), "AOMORI"));
    EXPECT_NE(startPos.end(), std::find(startPos.begin(), startPos.end(), "RW10"));

    WzCommandParameter param = Param("", "AOMORI", "");
    param.listStartPos = param.listField = param.listAirplane = KXTRUE;
    WzLazyWindowApplication::PrintCatalogueListing(*world, param);
    EXPECT_EQ(Listing("NAIR", "AIR", airplanes) + Listing("NFLD", "FLD", fields) + Listing("NSTP", "STP", startPos), output.Take());

    // Each list alone; a field that does not exist has no start positions.
    const struct {
        KXBOOL air, fld, stp;
        const char *field;
        std::string text;
    } cases[] = {
        {KXTRUE, KXFALSE, KXFALSE, "AOMORI", Listing("NAIR", "AIR", airplanes)},
        {KXFALSE, KXTRUE, KXFALSE, "AOMORI", Listing("NFLD", "FLD", fields)},
        {KXFALSE, KXFALSE, KXTRUE, "NO_SUCH_FIELD", "NSTP:0\n"},
        {KXFALSE, KXFALSE, KXTRUE, "", "NSTP:0\n"},
        {KXFALSE, KXFALSE, KXFALSE, "AOMORI", ""},
    };
    for (const auto &c : cases) {
        param = Param("", c.field, "");
        param.listAirplane = c.air;
        param.listField = c.fld;
        param.listStartPos = c.stp;
        WzLazyWindowApplication::PrintCatalogueListing(*world, param);
        EXPECT_EQ(c.text, output.Take()) << c.field;
    }
    EXPECT_EQ("", errors.Take());
}

TEST_F(SampleCatalogue, FreeFlightPutsThePlayersAirplaneAtTheStartPosition)
{
    ASSERT_EQ(KXOK, WzLazyWindowApplication::SetUpFreeFlight(*world, Param("F-18E_SUPERHORNET", "AOMORI", "RW10")));
    EXPECT_EQ("Field:AOMORI\nAirplane:F-18E_SUPERHORNET\n", LinesTagged(output.Take(), flightTags));
    ASSERT_EQ(KXTRUE, world->SimulationIsPrepared());
    EXPECT_EQ(KXTRUE, world->IsFieldLoaded());
    const WzAirplane *air = world->GetPlayerAirplane();
    ASSERT_NE(nullptr, air);
    EXPECT_STREQ("F-18E_SUPERHORNET", air->GetIdentifier());
    EXPECT_EQ(0, air->GetIff());
    EXPECT_STREQ("RW10", air->GetStartPos());
    EXPECT_EQ(KXTRUE, world->PlayerPlaneIsReady());       // ready to fly, not flown
    const int airplanes = world->GetNumAirplaneLoaded();  // the field's own airplanes and the player's

    // A second set-up starts a new flight: nothing of the first stays.
    ASSERT_EQ(KXOK, WzLazyWindowApplication::SetUpFreeFlight(*world, Param("F-18E_SUPERHORNET", "AOMORI", "RW10")));
    EXPECT_EQ(airplanes, world->GetNumAirplaneLoaded());
    output.Take();
    EXPECT_EQ("", errors.Take());
}

TEST_F(SampleCatalogue, FreeFlightStopsAtThePieceThatIsMissing)
{
    const struct {
        const char *airplane, *field, *startPos;
        const char *lines;
        const char *missing;  // the standard error's line naming it
        bool placed, player;
    } cases[] = {
        {"F-18E_SUPERHORNET", "NO_SUCH_FIELD", "RW10", "", "-freeflight: no field NO_SUCH_FIELD was found.\n", false, false},
        {"NO_SUCH_AIRPLANE", "AOMORI", "RW10", "Field:AOMORI\n", "-freeflight: no airplane type NO_SUCH_AIRPLANE was found.\n", true, false},
        {"F-18E_SUPERHORNET", "AOMORI", "NO_SUCH_START", "Field:AOMORI\nAirplane:F-18E_SUPERHORNET\n",
         "-freeflight: no start position NO_SUCH_START was found on the field AOMORI.\n", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.airplane) + " " + c.field + " " + c.startPos);
        EXPECT_EQ(KXERR, WzLazyWindowApplication::SetUpFreeFlight(*world, Param(c.airplane, c.field, c.startPos)));
        EXPECT_NE(std::string::npos, output.Text(KXSTDERR).find(c.missing)) << output.Text(KXSTDERR);
        EXPECT_EQ(c.lines, LinesTagged(output.Take(), flightTags));
        EXPECT_EQ(KXTRUE, world->SimulationIsPrepared());  // a new flight, whatever failed
        EXPECT_EQ(c.placed ? KXTRUE : KXFALSE, world->IsFieldLoaded());
        EXPECT_EQ(c.player, world->GetPlayerAirplane() != nullptr);
        errors.Take();  // the world's own messages about what is missing
    }
}

TEST_F(SampleCatalogue, SaveFlightOnExitWritesTheFlightWhenAsked)
{
    KxTestDir dir;
    WzCommandParameter param = Param("F-18E_SUPERHORNET", "AOMORI", "RW10");
    param.flightFile = Wide(dir.Join("flight.krv"));

    world->TerminateSimulation();
    param.saveFlight = KXTRUE;
    WzLazyWindowApplication::SaveFlightOnExit(*world, param);  // no flight: nothing
    EXPECT_EQ("", output.Take());
    EXPECT_FALSE(KxTestExists(dir.Join("flight.krv")));

    ASSERT_EQ(KXOK, WzLazyWindowApplication::SetUpFreeFlight(*world, param));
    output.Take();
    param.saveFlight = KXFALSE;
    WzLazyWindowApplication::SaveFlightOnExit(*world, param);  // not asked: nothing
    EXPECT_EQ("", output.Take());
    EXPECT_FALSE(KxTestExists(dir.Join("flight.krv")));

    param.saveFlight = KXTRUE;
    WzLazyWindowApplication::SaveFlightOnExit(*world, param);
    EXPECT_EQ("Saved " + dir.Join("flight.krv") + "\n", LinesTagged(output.Take(), flightTags));
    const std::string saved = KxTestReadFile(dir.Join("flight.krv"));
    EXPECT_NE(std::string::npos, saved.find("AIRPLANE F-18E_SUPERHORNET TRUE\nSTARTPOS NA RW10\n")) << saved;

    // The flight read back is the flight written.
    ASSERT_EQ(KXOK, world->Load(param.flightFile.Txt()));
    ASSERT_NE(nullptr, world->GetPlayerAirplane());
    EXPECT_STREQ("RW10", world->GetPlayerAirplane()->GetStartPos());

    param.flightFile = Wide(dir.Join("no/such/dir/flight.krv"));
    WzLazyWindowApplication::SaveFlightOnExit(*world, param);
    EXPECT_EQ("Could not save the flight.\n", LinesTagged(output.Take(), flightTags));
    errors.Take();  // the writer's own message naming the file
}

}  // namespace
