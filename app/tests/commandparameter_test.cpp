#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/wzcommandparameter.h"
#include "app/shared/wzfilename.h"
#include "app/wzoption.h"
#include "base/tests/kxrecordingoutput.h"

namespace {

int Recognize(WzCommandParameter &param, std::vector<std::string> args)
{
    args.insert(args.begin(), "karvelon");
    std::vector<char *> av;
    for (auto &a : args) {
        av.push_back(&a[0]);
    }
    av.push_back(nullptr);
    return param.RecognizeCommandParameter((int)args.size(), av.data());
}

std::string Narrow(const KxWString &wide)
{
    return wide.GetUTF8String().Txt();
}

// Every option, alone or beside others, and what it stores.
TEST(WzCommandParameter, EveryOption)
{
    const struct {
        std::vector<std::string> args;
        std::string check;  // what the parameters hold afterwards, in the form of Describe below
    } cases[] = {
        {{}, "mode 0 exit 0 port -1"},
        {{"-keymenu"}, "mode 0 exit 0 port -1"},
        {{"-replayrecord", "rec.dat"}, "mode 100 exit 0 port -1 file rec.dat"},
        {{"-server", "Pilot"}, "mode 1 exit 0 port -1 user Pilot"},
        {{"-server", "Pilot", "HEATHROW"}, "mode 1 exit 0 port -1 user Pilot field HEATHROW"},
        {{"-server", "Pilot", "-autoexit"}, "mode 1 exit 1 port -1 user Pilot"},
        {{"-client", "Pilot", "host.example"}, "mode 2 exit 0 port -1 user Pilot host host.example"},
        {{"-FreeFlight", "F-16C", "Aomori", "RW10"}, "mode 3 exit 0 port -1 airplane F-16C field Aomori pos RW10"},
        {{"-flykrv", "a.krv", "-saveflight", "b.krv"}, "mode 4 exit 0 port -1 file b.krv save"},
        {{"-demoforever"}, "mode 200 exit 0 port -1"},
        {{"-netport", "7916"}, "mode 0 exit 0 port 7916"},
        {{"-netport", "65535"}, "mode 0 exit 0 port 65535"},
        {{"-autoexit"}, "mode 0 exit 1 port -1"},
        {{"-listairplane", "-listfield", "-liststartpos", "F"}, "mode 0 exit 0 port -1 field F lists 111"},
        {{"-endurance", "A", "F", "9", "0", "1"}, "mode 5 exit 0 port -1 airplane A field F endurance 2 1 1"},
        {{"-endurance", "A", "F", "-1", "7", "0"}, "mode 5 exit 0 port -1 airplane A field F endurance 0 5 0"},
        {{"-autoexit", "-intercept", "A", "F", "1", "0", "1", "0", "9", "-3", "-keymenu"}, "mode 6 exit 1 port -1 airplane A field F intercept 1 0 1 0 5 0"},
        {{"-setdefaultconfig", "-setdefaultnetconfig", "-setdefaultkeyassign", "-setdefaultoption"}, "mode 0 exit 0 port -1 defaults 1111"},
        {{"-deletefirststart"}, "mode 0 exit 1 port -1 deletefirststart"},
        {{"-script", "run.txt"}, "mode 0 exit 0 port -1 script run.txt"},
        {{"-closeserverlogoff", ""}, "mode 0 exit 0 port -1 closeserver"},
    };
    for (const auto &c : cases) {
        WzCommandParameter p;
        ASSERT_EQ(1, Recognize(p, c.args)) << c.check;
        std::string d = "mode " + std::to_string(p.startMode) + " exit " + std::to_string((int)p.autoExit) + " port " + std::to_string(p.netPort);
        if (p.flightFile.Strlen() != 0) {
            d += " file " + Narrow(p.flightFile);
        }
        if (p.saveFlight == KXTRUE) {
            d += " save";
        }
        if (std::string(p.userName.Txt()) != "Nameless") {
            d += std::string(" user ") + p.userName.Txt();
        }
        if (p.serverHostName.Strlen() != 0) {
            d += std::string(" host ") + p.serverHostName.Txt();
        }
        if (p.airplaneName.Strlen() != 0) {
            d += std::string(" airplane ") + p.airplaneName.Txt();
        }
        if (p.fieldName.Strlen() != 0) {
            d += std::string(" field ") + p.fieldName.Txt();
        }
        if (p.startPosName.Strlen() != 0) {
            d += std::string(" pos ") + p.startPosName.Txt();
        }
        if (p.listAirplane || p.listField || p.listStartPos) {
            d += " lists " + std::to_string((int)p.listAirplane) + std::to_string((int)p.listField) + std::to_string((int)p.listStartPos);
        }
        if (p.startMode == 5) {
            d += " endurance " + std::to_string(p.enduranceNumWingman) + " " + std::to_string(p.enduranceWingmanLevel) + " " +
                 std::to_string(p.enduranceUseMissile);
        }
        if (p.startMode == 6) {
            const WzInterceptMissionInfo &i = p.interceptInfo;
            d += " intercept " + std::to_string((int)i.attackerInfo.allowStealth) + " " + std::to_string((int)i.attackerInfo.allowAirCover) + " " +
                 std::to_string((int)i.attackerInfo.allowHeavyBomber) + " " + std::to_string((int)i.attackerInfo.allowBomb) + " " +
                 std::to_string(i.attackerInfo.maxNumAttacker) + " " + std::to_string(i.numWingman);
        }
        if (p.setDefaultConfig || p.setDefaultNetConfig || p.setDefaultKeyAssign || p.setDefaultOption) {
            d += " defaults " + std::to_string((int)p.setDefaultConfig) + std::to_string((int)p.setDefaultNetConfig) +
                 std::to_string((int)p.setDefaultKeyAssign) + std::to_string((int)p.setDefaultOption);
        }
        if (p.deleteFirstStart == KXTRUE) {
            d += " deletefirststart";
        }
        if (p.scriptFile.Strlen() != 0) {
            d += " script " + Narrow(p.scriptFile);
        }
        if (p.closeServerWhenLogOff == KXTRUE) {
            d += " closeserver";
        }
        EXPECT_EQ(c.check, d);
        EXPECT_EQ(KXFALSE, p.prepareRelease);
    }
}

// Unknown and incomplete options, and numbers that are not decimal integers or ports: the
// reason, naming the option and what it needs, goes alone to the standard error.
TEST(WzCommandParameter, RefusedArguments)
{
    const struct {
        std::vector<std::string> args;
        const char *reason;
    } cases[] = {{{"-nosuch"}, "ERROR: Unrecognized parameter \"-nosuch\""},
                 {{"-configdir"}, "ERROR: -configdir needs Path."},
                 {{"-client", "Pilot"}, "ERROR: -client needs Username ServerHostName."},
                 {{"-freeflight", "F-16C", "AOMORI"}, "ERROR: -freeflight needs Airplane Field Position."},
                 {{"-autoexit", "-script"}, "ERROR: -script needs Filename."},
                 {{"-NetPort", "0"}, "ERROR: -netport needs a port number from 1 to 65535, not \"0\"."},
                 {{"-netport", "65536"}, "ERROR: -netport needs a port number from 1 to 65535, not \"65536\"."},
                 {{"-netport", "80x"}, "ERROR: -netport needs a port number from 1 to 65535, not \"80x\"."},
                 {{"-netport", "0x50"}, "ERROR: -netport needs a port number from 1 to 65535, not \"0x50\"."},
                 {{"-netport", ""}, "ERROR: -netport needs a port number from 1 to 65535, not \"\"."},
                 {{"-endurance", "A", "F", "1", "two", "0"}, "ERROR: -endurance needs whole numbers after the airplane and the field, not \"two\"."},
                 {{"-intercept", "A", "F", "1", "0", "1", "0", "9", "99999999999"},
                  "ERROR: -intercept needs whole numbers after the airplane and the field, not \"99999999999\"."},
                 {{"-keymenu", "stray"}, "ERROR: Unrecognized parameter \"stray\""}};
    for (const auto &c : cases) {
        KxRecordingOutput output;
        WzCommandParameter p;
        EXPECT_EQ(WzCommandParameter::refused, Recognize(p, c.args)) << c.reason;
        EXPECT_EQ(std::string(c.reason) + "\nRun karvelon -h for the list of options.\n", output.Text(KXSTDERR));
        EXPECT_EQ("", output.Text(KXSTDOUT)) << c.reason;
    }
}

// Help is a request answered, not a refusal; it lists every option the command line takes,
// each with the names of its arguments, and does nothing else.
TEST(WzCommandParameter, HelpListsEveryOptionAndEndsTheStart)
{
    for (const char *word : {"-h", "-HELP"}) {
        KxRecordingOutput output;
        WzCommandParameter p;
        EXPECT_EQ(WzCommandParameter::helpShown, Recognize(p, {word, "-autoexit"}));
        EXPECT_EQ(KXFALSE, p.autoExit);
        const std::string text = output.Take();
        EXPECT_EQ(0u, text.find("KARVELON Command Parameters.\n  -h\n  -help\n   Show help.\n\n"));
        for (const char *usage : {"-keymenu",
                                  "-configdir Path",
                                  "-userdir Path",
                                  "-replayrecord Filename",
                                  "-freeflight Airplane Field Position",
                                  "-flykrv Filename",
                                  "-endurance Airplane Field NWingmen WingmenLvl UseMissile",
                                  "-intercept Airplane Field Stealth Escort HeavyBomber Bomb NEnemy NWingmen",
                                  "-server Username [FieldName]",
                                  "-closeserverlogoff",
                                  "-client Username ServerHostName",
                                  "-netport portNumber",
                                  "-autoexit",
                                  "-saveflight Filename",
                                  "-listairplane",
                                  "-listfield",
                                  "-liststartpos Fieldname",
                                  "-setdefaultconfig",
                                  "-setdefaultnetconfig",
                                  "-setdefaultkeyassign",
                                  "-setdefaultoption",
                                  "-english",
                                  "-language languageString",
                                  "-script Filename",
                                  "-demoforever",
                                  "-preparerelease",
                                  "-deletefirststart"}) {
            EXPECT_NE(std::string::npos, text.find(std::string("\n  ") + usage + "\n   ")) << usage;
        }
        EXPECT_EQ(std::string::npos, text.find("ERROR"));
    }
}

// The overrides act at once, while the line is read.
TEST(WzCommandParameter, OverridesActAtOnce)
{
    KxRecordingOutput output;
    WzCommandParameter p;
    ASSERT_EQ(1, Recognize(p, {"-userdir", "/kx-u", "-configdir", "/kx-c", "-language", "ja"}));
    EXPECT_STREQ(L"/kx-u", WzGetUserKarvelonDir());
    EXPECT_STREQ(L"/kx-c", WzGetUserKarvelonConfigDir());
    EXPECT_STREQ("ja", WzOption::GetLanguageString().Txt());
    ASSERT_EQ(1, Recognize(p, {"-english"}));
    EXPECT_STREQ("en", WzOption::GetLanguageString().Txt());

    WzCommandParameter release;
    ASSERT_EQ(1, Recognize(release, {"-preparerelease"}));
    EXPECT_EQ(KXTRUE, release.prepareRelease);
    EXPECT_EQ(KXTRUE, release.autoExit);
    EXPECT_EQ(KXTRUE, release.setDefaultOption);
    EXPECT_STREQ(L".", WzGetUserKarvelonDir());
    EXPECT_STREQ(L".", WzGetCommonKarvelonDir());
    EXPECT_EQ("", output.Take());
}

}  // namespace
