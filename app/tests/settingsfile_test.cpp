#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "app/wzflightconfig.h"
#include "app/wznetconfig.h"
#include "app/wzoption.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"

namespace {

// A fresh directory per test, removed with what the test left in it.
class SettingsFileTest : public ::testing::Test {
protected:
    std::wstring Name(const char *file) const
    {
        const std::string full = dir + "/" + file;
        return std::wstring(full.begin(), full.end());
    }
    void Write(const char *file, const std::string &text) const
    {
        FILE *fp = fopen((dir + "/" + file).c_str(), "w");
        ASSERT_NE(nullptr, fp);
        fputs(text.c_str(), fp);
        fclose(fp);
    }
    std::string Read(const char *file) const { return KxTestReadFile(dir + "/" + file); }
    KxTestDir tmp;
    std::string dir = tmp.Path();
};

void ExpectSameFlightConfig(const WzFlightConfig &a, const WzFlightConfig &b)
{
    // Save writes every keyword member; two objects that write the same text agree on them.
    EXPECT_EQ(a.smkType, b.smkType);
    EXPECT_EQ(a.smkStep, b.smkStep);
    EXPECT_NEAR(a.smkRemainTime, b.smkRemainTime, 1e-6);
    EXPECT_EQ(a.horizonGradation, b.horizonGradation);
    EXPECT_EQ(a.cloudType, b.cloudType);
    EXPECT_EQ(a.env, b.env);
    EXPECT_STREQ(a.defAirplane.Txt(), b.defAirplane.Txt());
    EXPECT_STREQ(a.defField.Txt(), b.defField.Txt());
    EXPECT_STREQ(a.defStartPos.Txt(), b.defStartPos.Txt());
    EXPECT_NEAR(a.fogVisibility, b.fogVisibility, 0.005);
    EXPECT_NEAR(a.radarAltitudeLimit, b.radarAltitudeLimit, 0.005);
    EXPECT_NEAR(a.lightInDaylightVisibility, b.lightInDaylightVisibility, 1e-6);
    EXPECT_NEAR(a.lightSourceDirection.y, b.lightSourceDirection.y, 1e-6);
    EXPECT_EQ(a.showIAS, b.showIAS);
    EXPECT_EQ(a.reliability, b.reliability);
    EXPECT_EQ(a.useAntiAliasing, b.useAntiAliasing);
}

TEST_F(SettingsFileTest, FlightConfigRoundTrip)
{
    KxRecordingOutput output;
    const std::wstring fn = Name("flight.cfg");
    WzFlightConfig written;
    ASSERT_EQ(KXOK, written.Save(fn.c_str()));
    const std::string defaults = Read("flight.cfg");
    EXPECT_EQ(0u, defaults.find("SMOKETYPE SOLID\nSMOKETIME 30.000000\nSMOKESTEP 4\nDRWSHADOW TRUE\n"));
    EXPECT_NE(std::string::npos, defaults.find("VISIBILIT 20000.00m\n"));
    EXPECT_NE(std::string::npos, defaults.find("RLDAYVISI 4667.100000m\n"));
    EXPECT_EQ(std::string::npos, defaults.find("NOEXAIRVW"));

    WzFlightConfig read;
    read.SetFastMode();
    ASSERT_EQ(KXOK, read.Load(fn.c_str()));
    ExpectSameFlightConfig(written, read);

    read.smkType = WZSMOKETYPE_TOWEL;
    read.env = WZNIGHT;
    read.cloudType = 1;
    read.fogVisibility = 1234.5;
    read.showIAS = KXUNDECIDED;
    ASSERT_EQ(KXOK, read.defField.Set("TWO WORDS"));
    read.lightSourceDirection.Set(0.0, 0.0, 1.0);
    ASSERT_EQ(KXOK, read.Save(fn.c_str()));
    EXPECT_NE(std::string::npos, Read("flight.cfg").find("SHOWKIAS_ UNKNOWNBOOL\n"));
    WzFlightConfig again;
    ASSERT_EQ(KXERR, again.Load(fn.c_str()));  // UNKNOWNBOOL is no truth word: that line fails
    EXPECT_NE(std::string::npos, output.Take().find("flight.cfg:49: bad value for SHOWKIAS_"));
    read.showIAS = KXTRUE;
    again.showIAS = KXTRUE;
    ExpectSameFlightConfig(read, again);
}

TEST_F(SettingsFileTest, FlightConfigLines)
{
    KxRecordingOutput output;
    WzFlightConfig config;
    const struct {
        const char *line;
        KXRESULT result;
    } cases[] = {{"", KXOK},
                 {"   ", KXOK},
                 {"REM anything", KXOK},
                 {"SMOKETYPE NOODLES", KXOK},
                 {"SMOKETYPE smoke", KXERR},
                 {"SIMPLHRZN TRUE", KXOK},
                 {"DRWSHADOW yes", KXOK},
                 {"ZBUFFQUAL 3", KXOK},
                 {"VISIBILIT 12km", KXOK},
                 {"RADARALTI 12000", KXERR},
                 {"ENVIRONME DUSK", KXOK},
                 {"CLOUDTYPE NONE", KXOK},
                 {"LIGHTSRCD 0 2 0", KXOK},
                 {"NOEXAIRVW TRUE", KXOK},
                 {"ANTIALIAS maybe", KXERR},
                 {"SMOKETIME", KXERR},
                 {"LIGHTSRCD 1 2", KXERR},
                 {"drwshadow TRUE", KXERR},
                 {"UNKNOWN 1", KXERR}};
    for (const auto &c : cases) {
        EXPECT_EQ(c.result, config.SendCommand(c.line)) << c.line;
    }
    EXPECT_EQ(WZSMOKETYPE_NOODLE, config.smkType);
    EXPECT_EQ(KXFALSE, config.horizonGradation);
    EXPECT_EQ(KXUNDECIDED, config.drawShadow);
    EXPECT_EQ(3, config.zbuffQuality);
    EXPECT_DOUBLE_EQ(12000.0, config.fogVisibility);
    EXPECT_DOUBLE_EQ(304.8, config.radarAltitudeLimit);
    EXPECT_EQ(WZDAY, config.env);
    EXPECT_EQ(0, config.cloudType);
    EXPECT_DOUBLE_EQ(1.0, config.lightSourceDirection.y);
    EXPECT_EQ(KXTRUE, config.noExtAirView);
    EXPECT_EQ(KXFALSE, config.useAntiAliasing);
    EXPECT_DOUBLE_EQ(30.0, config.smkRemainTime);
    EXPECT_EQ(KXOK, config.SendCommand("LIGHTSRCD 0 0 0"));
    EXPECT_DOUBLE_EQ(0.0, config.lightSourceDirection.GetSquareLength());
}

// A line longer than any line buffer is one statement: its tail never becomes a line of its own.
TEST_F(SettingsFileTest, LongLinesAreReadWhole)
{
    const std::string longName(600, 'A');
    Write("flight.cfg", "DEFFIELD_ \"" + longName + " HRIZNGRAD FALSE\"\nSMOKESTEP 7\n");
    WzFlightConfig config;
    ASSERT_EQ(KXOK, config.Load(Name("flight.cfg").c_str()));
    EXPECT_EQ(longName + " HRIZNGRAD FALSE", std::string(config.defField.Txt()));
    EXPECT_EQ(KXTRUE, config.horizonGradation);
    EXPECT_EQ(7, config.smkStep);

    Write("option.cfg", "FONTNAME \"" + longName + " SOUND FALSE\"\n");
    WzOption option;
    ASSERT_EQ(KXOK, option.Load(Name("option.cfg").c_str()));
    EXPECT_EQ(longName + " SOUND FALSE", std::string(option.fontName.Txt()));
    EXPECT_EQ(KXTRUE, option.sound);

    Write("network.cfg", "DEFAULTUSR \"" + longName + " PORTNUMBER 1\"\n");
    WzNetConfig net;
    ASSERT_EQ(KXOK, net.Load(Name("network.cfg").c_str()));
    EXPECT_EQ(7915, net.portNumber);
    EXPECT_EQ(longName + " PORTNUMBER 1", std::string(net.defUser.Txt()));
}

TEST_F(SettingsFileTest, UnknownLinesAreReportedAndSkipped)
{
    KxRecordingOutput output;
    Write("flight.cfg", "SMOKESTEP 9\nNOSUCHKEY 1\nSMOKETIME 2\n");
    WzFlightConfig config;
    EXPECT_EQ(KXERR, config.Load(Name("flight.cfg").c_str()));
    EXPECT_EQ(9, config.smkStep);
    EXPECT_DOUBLE_EQ(2.0, config.smkRemainTime);
    std::string text = output.Take();
    EXPECT_NE(std::string::npos, text.find("flight.cfg:2: unrecognized setting NOSUCHKEY")) << text;

    Write("option.cfg", "sound FALSE\nFONTHEIGHT 20\n");
    WzOption option;
    EXPECT_EQ(KXOK, option.Load(Name("option.cfg").c_str()));
    EXPECT_EQ(KXTRUE, option.sound);
    EXPECT_EQ(20, option.fontHeight);
    text = output.Take();
    EXPECT_NE(std::string::npos, text.find("option.cfg:1: unrecognized setting sound")) << text;

    Write("network.cfg", "\nportnumber 1\nPORTNUMBER 8000\n");
    WzNetConfig net;
    net.useMissile = KXFALSE;
    EXPECT_EQ(KXOK, net.Load(Name("network.cfg").c_str()));
    EXPECT_EQ(8000, net.portNumber);
    EXPECT_EQ(KXFALSE, net.useMissile);  // lines not in the file keep what was there
    text = output.Take();
    EXPECT_NE(std::string::npos, text.find("network.cfg:2: unrecognized setting portnumber")) << text;
}

TEST_F(SettingsFileTest, OptionRoundTripAndWords)
{
    const std::wstring fn = Name("option.cfg");
    WzOption option;
    ASSERT_EQ(KXOK, option.Save(fn.c_str()));
    EXPECT_EQ("SCREENMOD 0\nRMBRWSIZE TRUE\nSOUND TRUE\nOPENDEMO TRUE\nUSETASKBAR TRUE\nTOPMOSTWIN FALSE\n"
              "FONTNAME \"\"\nFONTHEIGHT 12\nUSEMAPPREVIEW TRUE\nBACKPICTURE TRUE\nD3DXSPRITEISSUE FALSE\n"
              "DIRECT3DSUCKS FALSE\nLANGUAGE AUTO\n",
              Read("option.cfg"));

    option.scrnMode = 6;
    option.fontName.Set("Sans Bold");
    option.languageType = 2;
    option.languageFile.Set(L"/some dir/lang file.txt");
    option.rememberWindowSize = KXUNDECIDED;
    ASSERT_EQ(KXOK, option.Save(fn.c_str()));
    WzOption again;
    ASSERT_EQ(KXOK, again.Load(fn.c_str()));
    EXPECT_EQ(6, again.scrnMode);
    EXPECT_STREQ("Sans Bold", again.fontName.Txt());
    EXPECT_EQ(2, again.languageType);
    EXPECT_EQ(std::wstring(L"/some dir/lang file.txt"), std::wstring(again.languageFile.Txt()));
    EXPECT_EQ(KXUNDECIDED, again.rememberWindowSize);

    Write("option.cfg", "SOUND true\nSOUNDS FALSE\nOPENDEMO TRUE\nLANGUAGE KLINGON\nSCREENMOD\nFONTNAME\n");
    again.fontName.Set("x");
    ASSERT_EQ(KXOK, again.Load(fn.c_str()));
    EXPECT_EQ(KXFALSE, again.sound);
    EXPECT_EQ(1, again.languageType);
    EXPECT_EQ(0, again.scrnMode);
    EXPECT_STREQ("", again.fontName.Txt());

    int w = -1, h = -1, bits = -1;
    again.scrnMode = 1;
    EXPECT_EQ(KXOK, again.GetFullScreenResolution(w, h, bits));
    EXPECT_EQ(0, w + h + bits);
    again.scrnMode = 11;
    EXPECT_EQ(KXOK, again.GetFullScreenResolution(w, h, bits));
    EXPECT_EQ(1920, w);
    EXPECT_EQ(16, bits);
    again.scrnMode = 12;
    EXPECT_EQ(KXERR, again.GetFullScreenResolution(w, h, bits));
    EXPECT_EQ(1920, w);

    WzOption::SetLanguageStringOverrideFromOption("en");
    WzOption::SetLanguageStringOverrideFromCommandLine("ja");
    EXPECT_STREQ("ja", WzOption::GetLanguageString().Txt());
    WzOption::SetLanguageStringOverrideFromCommandLine(nullptr);
    EXPECT_STREQ("en", WzOption::GetLanguageString().Txt());
    WzOption::SetLanguageStringOverrideFromOption(nullptr);
}

TEST_F(SettingsFileTest, NetConfigRoundTripAndWords)
{
    const std::wstring fn = Name("network.cfg");
    WzNetConfig net;
    net.serverResetTime = 1440;
    ASSERT_EQ(KXOK, net.defUser.Set("A B  C"));
    net.sendMidAirCollisionSetting = 2;
    net.saveChatLog = KXUNDECIDED;
    ASSERT_EQ(KXOK, net.Save(fn.c_str()));
    const std::string text = Read("network.cfg");
    EXPECT_NE(std::string::npos, text.find("SVRRESETTM 1440min\n"));
    EXPECT_NE(std::string::npos, text.find("SAVCHATLOG UNKNOWNBOOL\n"));
    WzNetConfig again;
    ASSERT_EQ(KXOK, again.Load(fn.c_str()));
    EXPECT_EQ(1440, again.serverResetTime);
    EXPECT_STREQ("A B  C", again.defUser.Txt());
    EXPECT_EQ(2, again.sendMidAirCollisionSetting);
    EXPECT_EQ(KXUNDECIDED, again.saveChatLog);
    EXPECT_EQ(7915, again.portNumber);

    Write("network.cfg", "SENDMIDAIR TRUE\nSENDBLKOUT FALSE\nDFAIRPLANE X\nSVRRESETTM 60min\nPORTNUMBER\n");
    ASSERT_EQ(KXOK, again.Load(fn.c_str()));
    EXPECT_EQ(3, again.sendMidAirCollisionSetting);
    EXPECT_EQ(0, again.sendBlackOutSetting);
    EXPECT_EQ(60, again.serverResetTime);
    EXPECT_EQ(7915, again.portNumber);

    again.portNumber = 1;
    EXPECT_EQ(KXERR, again.Load(Name("missing.cfg").c_str()));
    EXPECT_EQ(7915, again.portNumber);
}

TEST_F(SettingsFileTest, SavingCreatesTheMissingDirectoryAndReportsAFailedWrite)
{
    KxRecordingOutput output;
    const std::wstring inNewDir = Name("config/flight.cfg");
    EXPECT_EQ(KXOK, WzFlightConfig().Save(inNewDir.c_str()));
    EXPECT_EQ(KXOK, WzOption().Save(Name("config/option.cfg").c_str()));
    EXPECT_EQ(KXOK, WzNetConfig().Save(Name("config/network.cfg").c_str()));
    EXPECT_NE(std::string::npos, Read("config/flight.cfg").find("SMOKETYPE SOLID"));

    // Two missing levels: only one is created, so the save fails and says so.
    const std::wstring twoLevels = Name("a/b/option.cfg");
    EXPECT_EQ(KXERR, WzOption().Save(twoLevels.c_str()));
    EXPECT_NE(std::string::npos, output.Take().find("Cannot write " + dir + "/a/b/option.cfg"));

    // A full device: the data cannot be written, which the close reports.
    struct stat full;
    if (stat("/dev/full", &full) == 0) {
        EXPECT_EQ(KXERR, WzNetConfig().Save(L"/dev/full"));
        EXPECT_NE(std::string::npos, output.Take().find("Cannot write /dev/full"));
    }
}

}  // namespace
