/*
 * Checks that interception and ground-to-air setup records survive being saved as text and loaded
 * again, and what loading does with lines it cannot take. The tests produce a file through Save or
 * by hand, load it into a record, and compare its fields or the lines from Encode, while a
 * recording output catches the messages. The two loaders differ: a refused ground-to-air line ends
 * the load with KXERR, whereas a refused interception line is passed over. A refused line in the
 * airplane block ends that block and makes the whole load fail. Weapon words and automatic box
 * answers are shared settings, so the fixture sets them before each test and resets them
 * afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/wzmessagebox.h"
#include "app/wzmissionsetup.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"

namespace {

// Two weapon words for the tests; any other word names no weapon kind.
const char *TestWordOfKind(int kind)
{
    return kind == 1 ? "AIM9" : kind == 3 ? "B500" : "NULL";
}
// Unknown words all become 127, so the two functions are inverse only for kinds 1 and 3.
int TestKindOfWord(const char *word)
{
    return strcmp(word, "AIM9") == 0 ? 1 : strcmp(word, "B500") == 0 ? 3 : 127;
}

class MissionSetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to be in place before a WPNCONFIG line is written or read, as those lines hold
        // weapon words while the record holds kind numbers.
        WzSetWeaponWordConversion(TestWordOfKind, TestKindOfWord);
        WzSetAutoAnswerMessageBox(KXTRUE);  // the error output's boxes answer by themselves
        file = dir + "/netinterceptmission.cfg";
        // Save and Load take a wide path. Each char is widened by itself, which suits a plain
        // ASCII path.
        wide.assign(file.begin(), file.end());
    }
    void TearDown() override
    {
        WzSetWeaponWordConversion(nullptr, nullptr);
        WzSetAutoAnswerMessageBox(KXFALSE);
    }
    // A failed ASSERT leaves only this helper, not the test that called it. The result of fclose
    // is checked because buffered text may reach the disk only then.
    void Write(const std::string &text)
    {
        FILE *fp = fopen(file.c_str(), "w");
        ASSERT_NE(nullptr, fp);
        fputs(text.c_str(), fp);
        ASSERT_EQ(0, fclose(fp));
    }
    // Members are initialized in the order of their declaration, so tmp must stay above dir, which
    // takes its path.
    KxTestDir tmp;
    std::string dir = tmp.Path(), file;
    std::wstring wide;
};

TEST_F(MissionSetupTest, DefaultInterceptionFile)
{
    KxRecordingOutput output;
    ASSERT_EQ(KXOK, WzInterceptMissionInfo().Save(wide.c_str()));
    // With empty names the interception file has no FIELD line and no line for the airplane's type
    // or start position. The ground-to-air file differs: it writes FIELD "" for an empty name.
    EXPECT_EQ("INTERCEPT3\nNEWFLTAPDATA\nIFF 0\nFUEL 75%\nENDNEWFLTAPDATA\n"
              "AIRCOVER TRUE\n\nSTEALTH TRUE\n\nBOMB TRUE\n\nHEAVYBOMBER FALSE\n\nNUMWINGMAN 1\n\nNUMATTACKER 3\n\nJET TRUE\n\nWW2 FALSE\n\n"
              "AGM FALSE\n\nENDINTERCEPTMISSIONINFO\n",
              KxTestReadFile(file));
    // Relies on the file saved above: it stands where the path needs a directory, so the file
    // cannot be opened whatever rights the user has.
    EXPECT_EQ(KXERR, WzInterceptMissionInfo().Save((wide + L"/a/b.cfg").c_str()));  // under a file: reported
    EXPECT_NE(std::string::npos, output.Take().find("Cannot write"));
}

TEST_F(MissionSetupTest, DefaultGroundToAirFile)
{
    ASSERT_EQ(KXOK, WzGroundToAirDefenseMissionInfo().Save(wide.c_str()));
    EXPECT_EQ("GNDTOAIR1\nFIELD \"\"\nGOBID 0\n"
              "NINTERCEPTER 0\n\nINTERCEPTER \"F-16_FIGHTING_FALCON\"\n\nINFINITEGUN TRUE\n\nSTEALTH FALSE\n\nBOMB FALSE\n\nHEAVYBOMBER FALSE\n\n"
              "JET TRUE\n\nWW2 FALSE\n\nNUMATTACKER 3\n\nAGM FALSE\n\nENDGNDTOAIR\n",
              KxTestReadFile(file));
    WzGroundToAirDefenseMissionInfo back;
    // Starts from another name, so the default seen below must have come from the file.
    back.interceptor.Set("MIG-21");
    ASSERT_EQ(KXOK, back.Load(wide.c_str()));
    EXPECT_STREQ("F-16_FIGHTING_FALCON", back.interceptor.Txt());
    EXPECT_EQ(KXERR, back.Load((wide + L".missing").c_str()));
}

TEST_F(MissionSetupTest, WrittenGroundToAirFileReadsBack)
{
    WzGroundToAirDefenseMissionInfo info;
    // The blanks in this name and in the interceptor's would split them into several words if they
    // were not written in double quotes.
    info.fieldName.Set("AOMORI, NORTH");
    info.gobId = 7;
    info.numInterceptor = 2;
    info.interceptor.Set("MIG-21 FISHBED");
    info.infiniteGun = KXFALSE;
    WzMissionEnemyGroundAttackerInfo &a = info.attackerInfo;
    // These settings are the opposite of their defaults, so a line that is lost in writing or
    // reading shows up as a difference.
    a.allowStealth = a.allowBomb = a.allowHeavyBomber = a.ww2 = a.allowAGM = KXTRUE;
    a.jet = KXFALSE;
    a.maxNumAttacker = 6;
    ASSERT_EQ(KXOK, info.Save(wide.c_str()));

    WzGroundToAirDefenseMissionInfo back;
    back.attackerInfo.allowAirCover = KXTRUE;  // not written: kept
    ASSERT_EQ(KXOK, back.Load(wide.c_str()));
    EXPECT_STREQ("AOMORI, NORTH", back.fieldName.Txt());
    EXPECT_EQ(7, back.gobId);
    const KxArray<KxString> want = info.Encode(), have = back.Encode();
    // Ten is the number of settings from NINTERCEPTER to AGM in the default file. The field name
    // and the object number are compared separately above.
    ASSERT_EQ(10, have.GetN());
    for (long i = 0; i < 10; ++i) {
        EXPECT_STREQ(want[i].Txt(), have[i].Txt());
    }
    EXPECT_EQ(KXTRUE, back.attackerInfo.allowAirCover);
}

// Each line read after "GNDTOAIR1" into a default record: the result, what it changed, and
// whether it was reported.
TEST_F(MissionSetupTest, GroundToAirLines)
{
    // Strictness depends on the keyword. GOBID and NINTERCEPTER use their first word and ignore
    // the rest, while NUMATTACKER, FIELD and INTERCEPTER refuse an extra word. "gobid" is accepted
    // in lower case but "jet" is not. NUMATTACKER raises 0 and -5 to 1, and "JET maybe" counts as
    // read although it leaves the value as it was. AIRCOVER is refused here, though the
    // interception file has such a line.
    const struct {
        const char *lines;
        KXRESULT result;
        const char *field;
        int gobId, interceptors, attackers;
        KXBOOL jet, agm;
    } cases[] = {
        {"FIELD \"A B\"", KXOK, "A B", 0, 0, 3, KXTRUE, KXFALSE},
        {"FIELD \"A B\" C", KXERR, "", 0, 0, 3, KXTRUE, KXFALSE},
        {"FIELD A\"B", KXERR, "", 0, 0, 3, KXTRUE, KXFALSE},
        {"NUMATTACKER 0", KXOK, "", 0, 0, 1, KXTRUE, KXFALSE},
        {"NUMATTACKER -5", KXOK, "", 0, 0, 1, KXTRUE, KXFALSE},
        {"NUMATTACKER 4 4", KXERR, "", 0, 0, 3, KXTRUE, KXFALSE},
        {"gobid 4 extra", KXOK, "", 4, 0, 3, KXTRUE, KXFALSE},
        {"GOBID", KXERR, "", 0, 0, 3, KXTRUE, KXFALSE},
        {"NINTERCEPTER 2 more", KXOK, "", 0, 2, 3, KXTRUE, KXFALSE},
        {"INTERCEPTER MIG-21 X", KXERR, "", 0, 0, 3, KXTRUE, KXFALSE},
        {"jet FALSE", KXERR, "", 0, 0, 3, KXTRUE, KXFALSE},
        {"JET FALSE", KXOK, "", 0, 0, 3, KXFALSE, KXFALSE},
        {"JET maybe", KXOK, "", 0, 0, 3, KXTRUE, KXFALSE},
        {"AIRCOVER TRUE", KXERR, "", 0, 0, 3, KXTRUE, KXFALSE},
        {"AGM TRUE", KXOK, "", 0, 0, 3, KXTRUE, KXTRUE},
        {"gndtoair1", KXERR, "", 0, 0, 3, KXTRUE, KXFALSE},
        {"\n  \t\nNUMATTACKER 5\nBOGUS\nNUMATTACKER 7", KXERR, "", 0, 0, 5, KXTRUE, KXFALSE},
        {"NUMATTACKER 5\nENDGNDTOAIR\nBOGUS", KXOK, "", 0, 0, 5, KXTRUE, KXFALSE},
    };
    for (const auto &c : cases) {
        // In the case with BOGUS between two counts, blank lines are skipped, 5 is stored, BOGUS
        // ends the load, and 7 is never reached: the result is KXERR with 5 kept. With ENDGNDTOAIR
        // before BOGUS, reading has already stopped and the load succeeds.
        Write(std::string("GNDTOAIR1\n") + c.lines + "\n");
        KxRecordingOutput output;
        // Needs a new record for each case, because a failed load keeps the changes made by the
        // lines before the refused one.
        WzGroundToAirDefenseMissionInfo info;
        EXPECT_EQ(c.result, info.Load(wide.c_str())) << c.lines;
        EXPECT_STREQ(c.field, info.fieldName.Txt()) << c.lines;
        EXPECT_EQ(c.gobId, info.gobId) << c.lines;
        EXPECT_EQ(c.interceptors, info.numInterceptor) << c.lines;
        EXPECT_EQ(c.attackers, info.attackerInfo.maxNumAttacker) << c.lines;
        EXPECT_EQ(c.jet, info.attackerInfo.jet) << c.lines;
        EXPECT_EQ(c.agm, info.attackerInfo.allowAGM) << c.lines;
        // A message is expected exactly when the load fails, so an accepted line must not be
        // reported either.
        EXPECT_EQ(c.result == KXERR, output.Take().find("Cannot recognize \"") != std::string::npos) << c.lines;
    }
    Write("GNDTOAIR1\nFIELD \"A B\" C\n");
    KxRecordingOutput output;
    EXPECT_EQ(KXERR, WzGroundToAirDefenseMissionInfo().Load(wide.c_str()));
    // The message repeats the line as it stands, with its inner quotes unescaped.
    EXPECT_NE(std::string::npos, output.Take().find("Cannot recognize \"FIELD \"A B\" C\"\n"));
}

TEST(GroundToAirDefenseMissionInfoTest, InitializeGivesNoFieldTheFirstObjectAndJetAttackers)
{
    WzGroundToAirDefenseMissionInfo info;
    // Moves fields away from their defaults first; on a newly built record, a field that
    // Initialize skips would go unnoticed.
    info.fieldName.Set("SOME_FIELD");
    info.gobId = 4;
    info.attackerInfo.allowStealth = KXTRUE;
    info.attackerInfo.jet = KXFALSE;
    info.attackerInfo.maxNumAttacker = 5;
    info.numInterceptor = 2;
    info.interceptor.Set("MIG-21");
    info.infiniteGun = KXFALSE;
    info.Initialize();
    EXPECT_EQ(0u, info.fieldName.Strlen());
    EXPECT_EQ(0, info.gobId);
    EXPECT_EQ(0, info.numInterceptor);
    EXPECT_STREQ("F-16_FIGHTING_FALCON", info.interceptor.Txt());
    EXPECT_EQ(KXTRUE, info.infiniteGun);
    const WzMissionEnemyGroundAttackerInfo &a = info.attackerInfo;
    // Both lists use the same order, and jet is the only permission expected to be true.
    EXPECT_EQ((std::vector<KXBOOL>{KXFALSE, KXFALSE, KXFALSE, KXFALSE, KXFALSE, KXTRUE, KXFALSE}),
              (std::vector<KXBOOL>{a.allowAirCover, a.allowStealth, a.allowBomb, a.allowAGM, a.allowHeavyBomber, a.jet, a.ww2}));
    EXPECT_EQ(3, a.maxNumAttacker);
}

TEST_F(MissionSetupTest, WrittenFileReadsBackTheSameRecord)
{
    WzInterceptMissionInfo info;
    info.fieldName.Set("AOMORI, NORTH");
    info.numWingman = 2;
    info.attackerInfo.allowAirCover = KXFALSE;
    info.attackerInfo.allowHeavyBomber = KXTRUE;
    info.attackerInfo.jet = KXFALSE;
    info.attackerInfo.ww2 = KXTRUE;
    info.attackerInfo.maxNumAttacker = 5;
    info.attackerInfo.allowAGM = KXTRUE;
    info.playerAirplane.iff = 2;
    info.playerAirplane.fuel = 40;
    ASSERT_EQ(KXOK, info.playerAirplane.SetTypeName("F-86 SABRE"));
    ASSERT_EQ(KXOK, info.playerAirplane.SetStartPos("RW01 TAKE OFF"));
    // The list is flat and holds pairs of weapon kind and count: 1, 4 is written as "WPNCONFIG
    // AIM9 4". The pair 99, 7 loses its kind but keeps its count, and comes back as 127, 7.
    const int cfg[] = {1, 4, 3, 2, 99, 7};  // 99 names no weapon kind: written NULL, read 127
    for (int v : cfg) {
        info.playerAirplane.weaponCfg.AppendItem(v);
    }
    ASSERT_EQ(KXOK, info.Save(wide.c_str()));
    EXPECT_NE(std::string::npos, KxTestReadFile(file).find("WPNCONFIG AIM9 4\nWPNCONFIG B500 2\nWPNCONFIG NULL 7\n"));

    WzInterceptMissionInfo back;
    ASSERT_EQ(KXOK, back.Load(wide.c_str()));
    EXPECT_STREQ("AOMORI, NORTH", back.fieldName.Txt());
    EXPECT_EQ(2, back.numWingman);
    const KxArray<KxString> a = info.Encode(), b = back.Encode();
    ASSERT_EQ(9, b.GetN());
    // Comparing encoded lines covers the attacker settings together; the field name and the
    // airplane's data are compared one by one.
    for (long i = 0; i < 9; ++i) {
        EXPECT_STREQ(a[i].Txt(), b[i].Txt());
    }
    EXPECT_EQ(KXTRUE, back.attackerInfo.allowAGM);
    const WzNewFlightAirplaneData &p = back.playerAirplane;
    EXPECT_EQ(2, p.iff);
    EXPECT_EQ(40, p.fuel);
    EXPECT_STREQ("F-86 SABRE", p.GetTypeName().Txt());
    EXPECT_STREQ("RW01 TAKE OFF", p.GetStartPos().Txt());
    const int expected[] = {1, 4, 3, 2, 127, 7};
    ASSERT_EQ(6, p.weaponCfg.GetN());
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(expected[i], p.weaponCfg[i]);
    }
    EXPECT_EQ(KXERR, back.Load((wide + L".missing").c_str()));
}

TEST_F(MissionSetupTest, InterceptionLinesChangeOnlyWhatTheySay)
{
    // A refused line leaves the defaults of 3 attackers, 1 wingman and jet. A count that is not a
    // number reads as 0, which NUMWINGMAN keeps, while NUMATTACKER never goes below 1. The
    // twenty-digit count ends at the largest 32-bit int instead of wrapping round.
    const struct {
        const char *line;
        std::string field;
        int attackers, wingmen;
        KXBOOL jet;
    } cases[] = {
        {"NUMATTACKER 0", "", 1, 1, KXTRUE},
        {"NUMATTACKER -5", "", 1, 1, KXTRUE},
        {"NUMATTACKER 4", "", 4, 1, KXTRUE},
        {"NUMWINGMAN x", "", 3, 0, KXTRUE},
        {"FIELD \"A B\" C", "", 3, 1, KXTRUE},
        {"FIELD \"A B\"", "A B", 3, 1, KXTRUE},
        {"jet FALSE", "", 3, 1, KXTRUE},
        {"JET FALSE", "", 3, 1, KXFALSE},
        {"JET maybe", "", 3, 1, KXTRUE},
        {"JET FALSE extra", "", 3, 1, KXTRUE},
        {"NUMATTACKER 99999999999999999999", "", 2147483647, 1, KXTRUE},
        {"AGM TRUE", "", 3, 1, KXTRUE},
    };
    for (const auto &c : cases) {
        // The header is in lower case here and still accepted, unlike the keyword in "jet FALSE".
        Write(std::string("intercept3\n") + c.line + "\n");
        WzInterceptMissionInfo info;
        // Success is expected even for the lines that are refused, in contrast to the
        // ground-to-air loader.
        ASSERT_EQ(KXOK, info.Load(wide.c_str())) << c.line;
        EXPECT_EQ(c.field, info.fieldName.Txt()) << c.line;
        EXPECT_EQ(c.attackers, info.attackerInfo.maxNumAttacker) << c.line;
        EXPECT_EQ(c.wingmen, info.numWingman) << c.line;
        EXPECT_EQ(c.jet, info.attackerInfo.jet) << c.line;
        // The table has no column for this permission, so the one line that grants it is picked by
        // its text.
        EXPECT_EQ(strcmp(c.line, "AGM TRUE") == 0 ? KXTRUE : KXFALSE, info.attackerInfo.allowAGM) << c.line;
    }
    // A file written before the AGM line existed keeps the record's permission.
    Write("INTERCEPT3\nJET FALSE\nENDINTERCEPTMISSIONINFO\n");
    WzInterceptMissionInfo old;
    // The default is FALSE, so TRUE remains only if Load does not reset the record before reading.
    old.attackerInfo.allowAGM = KXTRUE;
    ASSERT_EQ(KXOK, old.Load(wide.c_str()));
    EXPECT_EQ(KXTRUE, old.attackerInfo.allowAGM);
}

TEST_F(MissionSetupTest, AirplaneBlockLines)
{
    // A WPNCONFIG line needs exactly a word and a count, and adds two numbers: AIM9 and GUN
    // together give 4, with GUN stored as an unknown kind. In the fourth case FUEL 30% is stored,
    // the incomplete WPNCONFIG ends the block, and FUEL 20% is not read. In the last case the end
    // line comes before FUEL 10%, so the default of 75 stays.
    const struct {
        const char *block;
        KXRESULT result;
        int fuel;
        long numCfg;
        bool reported;
    } cases[] = {
        {"NEWFLTAPDATA\nFUEL 50%\nENDNEWFLTAPDATA\n", KXOK, 50, 0, false},
        {"NEWFLTAPDATA\nFUEL 50%\n", KXOK, 50, 0, false},  // no end line: to the file's end
        {"NEWFLTAPDATA\nWPNCONFIG AIM9 2\nWPNCONFIG GUN 500\n", KXOK, 75, 4, false},
        {"NEWFLTAPDATA\nFUEL 30%\nWPNCONFIG AIM9\nFUEL 20%\n", KXERR, 30, 0, true},
        {"NEWFLTAPDATA\nWPNCONFIG AIM9 2 3\n", KXERR, 75, 0, true},
        {"NEWFLTAPDATA\nIFF\n", KXERR, 75, 0, true},
        {"NEWFLTAPDATA\n\nIFF 3\nENDNEWFLTAPDATA\nFUEL 10%\n", KXOK, 75, 0, false},
    };
    for (const auto &c : cases) {
        Write(c.block);
        FILE *fp = fopen(file.c_str(), "r");
        ASSERT_NE(nullptr, fp);
        KxRecordingOutput output;
        WzNewFlightAirplaneData data;
        EXPECT_EQ(c.result, data.Load(fp)) << c.block;
        // The test opened the stream and closes it itself, also after a failed load.
        fclose(fp);
        EXPECT_EQ(c.fuel, data.fuel) << c.block;
        EXPECT_EQ(c.numCfg, data.weaponCfg.GetN()) << c.block;
        EXPECT_EQ(c.reported, output.Take().find("Cannot recognize \"") != std::string::npos) << c.block;
    }
    // A refused line in the interception file ends the block only, and the load, which
    // lost the block's later lines, answers failure.
    Write("INTERCEPT3\nNEWFLTAPDATA\nBAD LINE\nWPNCONFIG AIM9 2\nNUMWINGMAN 2\nENDINTERCEPTMISSIONINFO\nNUMWINGMAN 0\n");
    KxRecordingOutput output;
    WzInterceptMissionInfo info;
    EXPECT_EQ(KXERR, info.Load(wide.c_str()));
    EXPECT_EQ(2, info.numWingman);
    EXPECT_EQ(0, info.playerAirplane.weaponCfg.GetN());
}

// Names are written in double quotes, so a name that holds one is refused when it is set and
// when it is read, and every name that is taken reads back.
TEST_F(MissionSetupTest, TypeAndStartPositionHoldNoDoubleQuote)
{
    WzNewFlightAirplaneData data;
    ASSERT_EQ(KXOK, data.SetTypeName("F-86 SABRE"));
    ASSERT_EQ(KXOK, data.SetStartPos("RW01"));
    EXPECT_EQ(KXERR, data.SetTypeName("F-86\""));
    EXPECT_EQ(KXERR, data.SetStartPos("1\""));
    // A refused name leaves the earlier one untouched.
    EXPECT_STREQ("F-86 SABRE", data.GetTypeName().Txt());
    EXPECT_STREQ("RW01", data.GetStartPos().Txt());

    // The interception's field is written in double quotes too: a name holding one is not taken.
    Write("INTERCEPT3\nFIELD \"HOME\"\nFIELD HO\"ME\nENDINTERCEPTMISSIONINFO\n");
    WzInterceptMissionInfo field;
    // The second FIELD line is refused without failing the load, so HOME from the first one stays.
    ASSERT_EQ(KXOK, field.Load(wide.c_str()));
    EXPECT_STREQ("HOME", field.fieldName.Txt());

    const char *const lines[] = {"STARTPOS 1\"", "AIRCRAFT a\"b", "STARTPOS \"1\"\""};
    for (const char *line : lines) {
        Write(std::string("INTERCEPT3\nNEWFLTAPDATA\n") + line + "\nWPNCONFIG AIM9 2\nENDNEWFLTAPDATA\nENDINTERCEPTMISSIONINFO\n");
        KxRecordingOutput output;
        WzInterceptMissionInfo info;
        // The same kind of quote fails the load here, because the refused line lies inside the
        // airplane block.
        EXPECT_EQ(KXERR, info.Load(wide.c_str())) << line;
        EXPECT_STREQ("", info.playerAirplane.GetTypeName().Txt()) << line;
        EXPECT_STREQ("", info.playerAirplane.GetStartPos().Txt()) << line;
        EXPECT_NE(std::string::npos, output.Take().find(std::string("Cannot recognize \"") + line + "\"")) << line;
    }
}

}  // namespace
