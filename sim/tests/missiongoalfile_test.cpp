#include <gtest/gtest.h>

#include <string>

#include "base/kxtextmemoryoutputstream.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightfile.h"
#include "sim/wzmissiongoal.h"
#include "sim/wzsaveprecision.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"

namespace {

std::string GoalFileList(const KxArray<KxString> &list)
{
    std::string text;
    for (const KxString &item : list) {
        text += (text.empty() ? "" : "|") + std::string(item.Txt());
    }
    return text;
}

// Every member of the goal that differs from a fresh one, as one line of text.
std::string GoalFileDescribe(const WzMissionGoal &goal)
{
    std::string d;
    auto add = [&d](const std::string &name, const std::string &value) { d += name + "=" + value + " "; };
    if (goal.goalFlag != 0) {
        char hex[16];
        snprintf(hex, sizeof(hex), "%#x", goal.goalFlag);
        add("flag", hex);
    }
    const struct {
        const char *name;
        const KxArray<KxString> &list;
    } lists[] = {{"text", goal.text},    {"defGnd", goal.defGnd}, {"defAir", goal.defAir}, {"destroyGnd", goal.destroyGnd}, {"destroyAir", goal.destroyAir},
                 {"png", goal.base64Png}};
    for (const auto &l : lists) {
        if (l.list.GetN() > 0) {
            add(l.name, "[" + GoalFileList(l.list) + "]");
        }
    }
    for (const WzInternationalText &t : goal.iText) {
        KxWString wide(t.GetText());
        add("itext", std::string(t.GetLanguageCode()) + ":" + wide.GetUTF8String().Txt());
    }
    if (goal.startPng.Strlen() > 0) {
        add("startPng", goal.startPng.GetUTF8String().Txt());
    }
    if (goal.landRegion.Strlen() > 0 || goal.landCarrier.Strlen() > 0) {
        add("land", std::string(goal.landRegion.Txt()) + "/" + goal.landCarrier.Txt());
    }
    if (goal.defPrmGnd != 0 || goal.destroyPrmGnd != 0) {
        add("prm", std::to_string(goal.defPrmGnd) + "/" + std::to_string(goal.destroyPrmGnd));
    }
    for (const WzMissionGoal::AircraftMustLand &m : goal.mustLand) {
        add("mustLand", std::string(m.aircraftTag.Txt()) + (m.base.GetType() == WzSimInfo::BASE_CARRIER ? "@carrier:" : "@airport:") + m.base.GetName().Txt());
    }
    if (goal.duration != 0.0) {
        char text[32];
        snprintf(text, sizeof(text), "%g", goal.duration);
        add("duration", text);
    }
    return d;
}

// One line read into a fresh goal that starts inactive: the result, whether the line made it
// active, and what it set.
TEST(MissionGoalFile, EveryItemWithItsWordsAndCaseRules)
{
    const struct {
        const char *line;
        KXRESULT result;
        KXBOOL active;
        const char *set;
    } cases[] = {
        {"MSSNGOAL SURVIVE", KXOK, KXTRUE, "flag=0x1 "},
        {"mssngoal survive", KXOK, KXTRUE, "flag=0x1 "},
        {"MSSNGOAL,SURVIVE", KXOK, KXTRUE, "flag=0x1 "},
        {"MSSNGOAL", KXERR, KXFALSE, ""},
        {"MISSION SURVIVE", KXERR, KXFALSE, ""},
        {"MSSNGOAL BLAH", KXERR, KXTRUE, ""},
        {"MSSNGOAL LAND", KXOK, KXTRUE, "flag=0x2 "},
        {"MSSNGOAL LAND RGN", KXOK, KXTRUE, "flag=0x2 "},
        {"MSSNGOAL LAND rgn \"RW 1\" CARRIER CV-1", KXOK, KXTRUE, "flag=0x2 land=RW 1/CV-1 "},
        {"MSSNGOAL LAND XX YY RGN R1 CARRIER", KXOK, KXTRUE, "flag=0x2 land=R1/ "},
        {"MSSNGOAL DEFPRMGND 3", KXOK, KXTRUE, "flag=0x4 prm=3/0 "},
        {"MSSNGOAL DEFPRMGND", KXERR, KXTRUE, ""},
        {"MSSNGOAL DEFPRMGND three", KXERR, KXTRUE, ""},
        {"MSSNGOAL DEFGND", KXERR, KXTRUE, ""},
        {"MSSNGOAL defgnd \"HQ 1\"", KXOK, KXTRUE, "flag=0x8 defGnd=[HQ 1] "},
        {"MSSNGOAL DEFAIR Tanker", KXOK, KXTRUE, "flag=0x10 defAir=[Tanker] "},
        {"MSSNGOAL DESTROYPRMGND 2", KXOK, KXTRUE, "flag=0x20 prm=0/2 "},
        {"MSSNGOAL DESTROYGND sam", KXOK, KXTRUE, "flag=0x40 destroyGnd=[sam] "},
        {"MSSNGOAL DESTROYAIR", KXERR, KXTRUE, ""},
        {"MSSNGOAL DESTROYAIR Bandit", KXOK, KXTRUE, "flag=0x80 destroyAir=[Bandit] "},
        {"MSSNGOAL DESTROYALLAIR", KXOK, KXTRUE, "flag=0x100 "},
        {"MSSNGOAL MUSTLAND", KXERR, KXTRUE, ""},
        {"MSSNGOAL mustland Ace", KXOK, KXTRUE, "flag=0x400 mustLand=Ace@airport: "},
        {"MSSNGOAL MUSTLAND Ace CARRIER CV-1", KXOK, KXTRUE, "flag=0x400 mustLand=Ace@carrier:CV-1 "},
        {"MSSNGOAL MUSTLAND Ace carrier CV-1", KXOK, KXTRUE, "flag=0x400 mustLand=Ace@airport:CV-1 "},
        {"MSSNGOAL MUSTLAND Ace CARRIER", KXOK, KXTRUE, "flag=0x400 mustLand=Ace@airport: "},
        {"MSSNGOAL DURATION 600", KXOK, KXTRUE, "duration=600 "},
        {"MSSNGOAL DURATION", KXERR, KXTRUE, ""},
        {"MSSNGOAL DURATION nan", KXERR, KXTRUE, ""},
        {"MSSNGOAL TEXT \"Hold the line, pilot.\"", KXOK, KXTRUE, "text=[Hold the line, pilot.] "},
        {"MSSNGOAL TEXT", KXOK, KXTRUE, "text=[] "},
        {"MSSNGOAL ITEXT ja \"\xe6\x97\xa5\xe6\x9c\xac\"", KXOK, KXTRUE, "itext=ja:\xe6\x97\xa5\xe6\x9c\xac "},
        {"MSSNGOAL ITEXT", KXOK, KXTRUE, "itext=: "},
        {"MSSNGOAL STARTPNG ../pictures/brief.png", KXOK, KXTRUE, "startPng=../pictures/brief.png "},
        {"MSSNGOAL BASE64PNG 0 iVBORw0K", KXOK, KXTRUE, "png=[iVBORw0K] "},
        {"MSSNGOAL BASE64PNG first iVBORw0K", KXOK, KXTRUE, "png=[iVBORw0K] "},
        {"MSSNGOAL BASE64PNG 1 iVBORw0K", KXOK, KXTRUE, ""},
        {"MSSNGOAL BASE64PNG 0", KXERR, KXTRUE, ""},
        {"MSSNGOAL BASE64PNG 0 Gg==", KXOK, KXTRUE, "png=[Gg==] "},
        // A picture word that would not be written back as itself.
        {"MSSNGOAL BASE64PNG 0 \"\"", KXERR, KXTRUE, ""},
        {"MSSNGOAL BASE64PNG 0 \"", KXERR, KXTRUE, ""},
        {"MSSNGOAL BASE64PNG 0 \"iVBO Rw0K\"", KXERR, KXTRUE, ""},
        {"MSSNGOAL BASE64PNG 0 \"iVBO,Rw0K\"", KXERR, KXTRUE, ""},
        {"MSSNGOAL BASE64PNG 0 iVBO*Rw0K", KXERR, KXTRUE, ""},
        {"MSSNGOAL BASE64PNG 0 =Gg", KXERR, KXTRUE, ""},
        {"MSSNGOAL BASE64PNG 0 Gg=g", KXERR, KXTRUE, ""},
        {"MSSNGOAL BASE64PNG 1 \"\"", KXERR, KXTRUE, ""},
    };
    KxRecordingOutput output;  // STARTPNG reports the name it keeps, a refused picture word the word
    for (const auto &c : cases) {
        WzMissionGoal goal;
        goal.SetIsActiveMission(KXFALSE);
        EXPECT_EQ(c.result, goal.SendCommand(KxString(c.line))) << c.line;
        EXPECT_EQ(c.active, goal.IsActiveMission()) << c.line;
        EXPECT_EQ(c.set, GoalFileDescribe(goal)) << c.line;
    }
    EXPECT_NE(std::string::npos, output.Take().find("STARTPNG=../pictures/brief.png\n"));
}

// Lines of one kind add up; a second LAND line replaces the names of the first.
TEST(MissionGoalFile, LinesAccumulate)
{
    WzMissionGoal goal;
    for (const char *line : {"MSSNGOAL DEFGND A", "MSSNGOAL DEFGND B", "MSSNGOAL LAND RGN R1 CARRIER C1", "MSSNGOAL LAND CARRIER C2", "MSSNGOAL TEXT one",
                             "MSSNGOAL TEXT two", "MSSNGOAL SURVIVE", "MSSNGOAL SURVIVE"}) {
        ASSERT_EQ(KXOK, goal.SendCommand(KxString(line))) << line;
    }
    EXPECT_EQ("flag=0xb text=[one|two] defGnd=[A|B] land=/C2 ", GoalFileDescribe(goal));
}

std::string GoalFileWrite(const WzMissionGoal &goal, KXRESULT &result)
{
    KxTextMemoryOutputStream out;
    result = goal.WriteFile(out);
    std::string text;
    for (long long i = 0; i + 1 < out.GetNumLine(); ++i) {
        text += std::string(out[i].Txt()) + "\n";
    }
    return text;
}

TEST(MissionGoalFile, WrittenLinesReadBackToTheSameGoal)
{
    WzMissionGoal goal;
    goal.text.AppendItem(KxString("Defend the base, then land."));
    WzInternationalText ja;
    ja.SetText("ja", L"\x57fa\x5730");
    goal.iText.AppendItem(ja);
    goal.startPng.Set(L"mission/brief.png");
    goal.base64Png.AppendItem(KxString("iVBORw0K"));
    goal.base64Png.AppendItem(KxString("Gg=="));
    goal.goalFlag = 0x5ff;
    goal.landRegion.Set("RW 01");
    goal.landCarrier.Set("CV,1");
    goal.defPrmGnd = 2;
    goal.destroyPrmGnd = 4;
    goal.defGnd.AppendItem(KxString("HQ"));
    goal.defGnd.AppendItem(KxString(""));  // empty tags are not written
    goal.defAir.AppendItem(KxString("Tanker"));
    goal.destroyGnd.AppendItem(KxString("SAM 1"));
    goal.destroyAir.AppendItem(KxString("Bandit"));
    WzMissionGoal::AircraftMustLand toCarrier, anywhere, nobody;
    toCarrier.aircraftTag.Set("Ace");
    toCarrier.base.SetType(WzSimInfo::BASE_CARRIER);
    toCarrier.base.SetName(KxString("CV,1"));
    anywhere.aircraftTag.Set("Wing 2");
    goal.mustLand.AppendItem(toCarrier);
    goal.mustLand.AppendItem(anywhere);
    goal.mustLand.AppendItem(nobody);  // without an airplane: not written
    goal.duration = 900.126;

    KXRESULT result = KXERR;
    const std::string text = GoalFileWrite(goal, result);
    ASSERT_EQ(KXOK, result);
    EXPECT_EQ("MSSNGOAL TEXT \"Defend the base, then land.\"\n"
              "MSSNGOAL ITEXT ja \"\xe5\x9f\xba\xe5\x9c\xb0\"\n"
              "MSSNGOAL STARTPNG \"mission/brief.png\"\n"
              "MSSNGOAL BASE64PNG 0 iVBORw0K\n"
              "MSSNGOAL BASE64PNG 0 Gg==\n"
              "MSSNGOAL SURVIVE\n"
              "MSSNGOAL LAND RGN \"RW 01\" CARRIER \"CV,1\"\n"
              "MSSNGOAL DEFPRMGND 2\n"
              "MSSNGOAL DEFGND \"HQ\"\n"
              "MSSNGOAL DEFAIR \"Tanker\"\n"
              "MSSNGOAL DESTROYPRMGND 4\n"
              "MSSNGOAL DESTROYGND \"SAM 1\"\n"
              "MSSNGOAL DESTROYAIR \"Bandit\"\n"
              "MSSNGOAL MUSTLAND \"Ace\" CARRIER \"CV,1\"\n"
              "MSSNGOAL MUSTLAND \"Wing 2\"\n"
              "MSSNGOAL DESTROYALLAIR\n"
              "MSSNGOAL DURATION 900.13\n",
              text);

    KxRecordingOutput output;
    WzMissionGoal back;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start)) {
        ASSERT_EQ(KXOK, back.SendCommand(KxString(text.substr(start, end - start).c_str()))) << text.substr(start, end - start);
    }
    goal.defGnd.Delete(1);
    goal.mustLand.Delete(2);
    goal.duration = 900.13;
    EXPECT_EQ(GoalFileDescribe(goal), GoalFileDescribe(back));
}

// A goal set only with its bits writes them; one with nothing writes nothing; a word that
// cannot read back makes the writing fail with a message.
TEST(MissionGoalFile, WritingBitsAloneAndRefusedWords)
{
    KXRESULT result = KXERR;
    EXPECT_EQ("", GoalFileWrite(WzMissionGoal(), result));
    EXPECT_EQ(KXOK, result);

    WzMissionGoal bits;
    bits.goalFlag = WzMissionGoal::DEFGND | WzMissionGoal::LAND | WzMissionGoal::MUSTLAND | WzMissionGoal::DEFPRMGND;
    EXPECT_EQ("MSSNGOAL LAND\nMSSNGOAL DEFPRMGND 0\n", GoalFileWrite(bits, result));
    EXPECT_EQ(KXOK, result);

    KxRecordingOutput output;
    WzMissionGoal bad;
    bad.goalFlag = WzMissionGoal::DESTROYAIR;
    bad.destroyAir.AppendItem(KxString("Line\nbreak"));
    GoalFileWrite(bad, result);
    EXPECT_EQ(KXERR, result);

    for (const char *word : {"", "iVBO Rw0K", "iVBO\"Rw0K"}) {
        WzMissionGoal picture;
        picture.base64Png.AppendItem(KxString(word));
        output.Take();
        EXPECT_EQ("", GoalFileWrite(picture, result)) << word;
        EXPECT_EQ(KXERR, result) << word;
        EXPECT_NE(std::string::npos, output.Take().find("is not base64 and would not read back")) << word;
    }
}

class MissionGoalFlightFile : public ::testing::Test {
protected:
    KXRESULT Load(const std::string &text) { return LoadWhole("KRVVERSI 20180930\nAIRPLANE TEST_JET TRUE\nIDANDTAG 1 \"USER\"\n" + text); }
    KXRESULT LoadWhole(const std::string &text)
    {
        fixture.Dirs().Write("prog/mission.krv", text);
        const std::string path = fixture.Dirs().Path("prog/mission.krv");
        const std::wstring fn(path.begin(), path.end());
        return fixture.World().Load(fn.c_str());
    }
    WzSimulation *Sim(void) { return fixture.World().GetSimulation(); }
    std::string Saved(void)  // the loaded flight as the flight file writes it; empty when the save fails
    {
        KxTextMemoryOutputStream out;
        if (Sim()->GetFlightFile().Save(out, wzFlightFilePrecision, 0.0) != KXOK) {
            return "";
        }
        std::string text;
        for (long long i = 0; i + 1 < out.GetNumLine(); ++i) {
            text += std::string(out[i].Txt()) + "\n";
        }
        return text;
    }

    SimulationFixture fixture;
    KxRecordingOutput output;
};

// The goal read from the file's lines is the flight's only when it has a goal bit; its lines
// come back when the flight is saved, and the reloaded flight has the same goal.
TEST_F(MissionGoalFlightFile, GoalLinesLoadAndSaveBack)
{
    ASSERT_EQ(KXOK, Load("MSSNGOAL TEXT \"Only a briefing\"\n"));
    EXPECT_EQ(KXFALSE, Sim()->GetMissionGoal().IsActiveMission());
    EXPECT_EQ(KXFALSE, Sim()->IsMissionGoalSet());

    const std::string lines = "MSSNGOAL TEXT \"Shoot them all down.\"\nMSSNGOAL STARTPNG \"brief.png\"\nMSSNGOAL DESTROYALLAIR\n";
    ASSERT_EQ(KXOK, Load(lines));
    ASSERT_EQ(KXTRUE, Sim()->IsMissionGoalSet());
    const std::string loaded = GoalFileDescribe(Sim()->GetMissionGoal());
    EXPECT_EQ("flag=0x100 text=[Shoot them all down.] startPng=brief.png ", loaded);

    const std::string saved = Saved();
    ASSERT_NE("", saved);
    EXPECT_NE(std::string::npos, saved.find(lines)) << saved;
    ASSERT_EQ(KXOK, LoadWhole(saved));
    EXPECT_EQ(loaded, GoalFileDescribe(Sim()->GetMissionGoal()));
}

// A picture word that could not be written back is refused where it is read, with the file
// and the line named, so that no saved flight holds a goal line that no longer loads.
TEST_F(MissionGoalFlightFile, APictureWordThatWouldNotReadBackIsRefused)
{
    for (const char *word : {"\"\"", "\"", "\"iVBO Rw0K\""}) {
        SCOPED_TRACE(word);
        fixture.Dirs().Errors();
        EXPECT_EQ(KXERR, Load(std::string("MSSNGOAL DESTROYALLAIR\nMSSNGOAL BASE64PNG 0 ") + word + "\n"));
        const std::string message = fixture.Dirs().Errors();
        EXPECT_NE(std::string::npos, message.find("is not base64")) << message;
        EXPECT_NE(std::string::npos, message.find("mission.krv line 5")) << message;
    }
    ASSERT_EQ(KXOK, Load("MSSNGOAL DESTROYALLAIR\nMSSNGOAL BASE64PNG 0 iVBORw0K\nMSSNGOAL BASE64PNG 0 Gg==\n"));
    const std::string saved = Saved();
    ASSERT_NE("", saved);
    ASSERT_EQ(KXOK, LoadWhole(saved));
    EXPECT_EQ("flag=0x100 png=[iVBORw0K|Gg==] ", GoalFileDescribe(Sim()->GetMissionGoal()));
}

}  // namespace
