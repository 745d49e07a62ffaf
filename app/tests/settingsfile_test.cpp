/*
 * Checks the three settings files, flight, option and network, by saving objects, loading text and
 * comparing members, file bytes and reported messages. Each test works in its own temporary
 * directory through the fixture's helpers. The three loaders differ in what they return for a bad
 * line: the flight settings give KXERR, while the other two report the line and still give KXOK.
 * In each case the lines after a bad one are still applied. Tests that expect messages hold a
 * KxRecordingOutput and read it with Take. The last test pins the exact text of each file, so a
 * change of key, order or number format shows there.
 */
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
    // Widens the path one byte at a time, which gives the right characters for ASCII names only;
    // the loaders and savers take wide names.
    std::wstring Name(const char *file) const
    {
        const std::string full = dir + "/" + file;
        return std::wstring(full.begin(), full.end());
    }
    // Replaces what the file held before. A failed assertion returns from this helper only, not
    // from the test.
    void Write(const char *file, const std::string &text) const
    {
        FILE *fp = fopen((dir + "/" + file).c_str(), "w");
        ASSERT_NE(nullptr, fp);
        fputs(text.c_str(), fp);
        fclose(fp);
    }
    std::string Read(const char *file) const { return KxTestReadFile(dir + "/" + file); }
    KxTestDir tmp;
    // Initialized from tmp, so it must stay declared after it: members are initialized in the
    // order of their declaration.
    std::string dir = tmp.Path();
};

void ExpectSameFlightConfig(const WzFlightConfig &a, const WzFlightConfig &b)
{
    // Save writes every keyword member; two objects that write the same text agree on them.
    EXPECT_EQ(a.smkType, b.smkType);
    // The tolerances below follow the precision of the file: values written with two decimals can
    // be off by 0.005 after a round trip, those with six decimals by far less.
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
    // Position 0 means that the file starts with these lines, not merely that it contains them.
    EXPECT_EQ(0u, defaults.find("SMOKETYPE SOLID\nSMOKETIME 30.000000\nSMOKESTEP 4\nDRWSHADOW TRUE\n"));
    EXPECT_NE(std::string::npos, defaults.find("VISIBILIT 20000.00m\n"));
    EXPECT_NE(std::string::npos, defaults.find("RLDAYVISI 4667.100000m\n"));
    // Save does not write this key, although SendCommand accepts it.
    EXPECT_EQ(std::string::npos, defaults.find("NOEXAIRVW"));

    WzFlightConfig read;
    // The reader starts from what SetFastMode leaves, not from a new object's values, so the match
    // below has to come from the file.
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
    // The failed line does not stop the load: the comparison below needs the lines before and
    // after it to have been applied.
    ASSERT_EQ(KXERR, again.Load(fn.c_str()));  // UNKNOWNBOOL is no truth word: that line fails
    // SHOWKIAS_ is the 49th line that Save writes, so a setting added before it changes this
    // number.
    EXPECT_NE(std::string::npos, output.Take().find("flight.cfg:49: bad value for SHOWKIAS_"));
    // The undecided flag is the one value that does not survive the trip, so both sides get the
    // same one before the rest is compared.
    read.showIAS = KXTRUE;
    again.showIAS = KXTRUE;
    ExpectSameFlightConfig(read, again);
}

TEST_F(SettingsFileTest, FlightConfigLines)
{
    KxRecordingOutput output;
    WzFlightConfig config;
    // The lines all go to one object in this order, and the checks after the loop look at what
    // they left together. Empty lines and remarks succeed without doing anything. A missing value,
    // too few numbers or a key in lower case is an error.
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
    // NOODLES was accepted as NOODLE, while smoke in lower case was refused and left the type
    // alone.
    EXPECT_EQ(WZSMOKETYPE_NOODLE, config.smkType);
    // SIMPLHRZN sets the same member as HRIZNGRAD with the opposite sense: TRUE turns the
    // gradation off.
    EXPECT_EQ(KXFALSE, config.horizonGradation);
    // The word yes is accepted but counts as neither true nor false, so the flag ends up
    // undecided.
    EXPECT_EQ(KXUNDECIDED, config.drawShadow);
    EXPECT_EQ(3, config.zbuffQuality);
    // The unit is converted on reading: 12km becomes 12000 metres.
    EXPECT_DOUBLE_EQ(12000.0, config.fogVisibility);
    // A length needs its unit: the bare 12000 was refused, and the default of 304.8 metres stayed.
    EXPECT_DOUBLE_EQ(304.8, config.radarAltitudeLimit);
    // DUSK is no known environment, yet the line succeeds and the setting is still day.
    EXPECT_EQ(WZDAY, config.env);
    EXPECT_EQ(0, config.cloudType);
    // The direction is scaled to length 1 when it is read: 0 2 0 is stored as 0 1 0.
    EXPECT_DOUBLE_EQ(1.0, config.lightSourceDirection.y);
    EXPECT_EQ(KXTRUE, config.noExtAirView);
    // Unlike yes above, maybe is refused, and the flag keeps its default.
    EXPECT_EQ(KXFALSE, config.useAntiAliasing);
    EXPECT_DOUBLE_EQ(30.0, config.smkRemainTime);
    // A zero direction cannot be scaled to length 1; it is accepted and stored as zero, and
    // GetLightDirection deals with it when the light is used.
    EXPECT_EQ(KXOK, config.SendCommand("LIGHTSRCD 0 0 0"));
    EXPECT_DOUBLE_EQ(0.0, config.lightSourceDirection.GetSquareLength());
}

// The light that views and drawing use: a unit vector toward the light, straight above for a
// direction too short to have one.
TEST_F(SettingsFileTest, LightDirectionIsAUnitVectorOrStraightAbove)
{
    struct Case {
        double x, y, z;     // LIGHTSRCD as stored
        double ex, ey, ez;  // the direction used
    };
    // The vector 0, 3, -4 has length 5 and gives 0, 0.6, -0.8. A length of 1e-12 counts as no
    // direction, just as zero does, and a light from below is kept.
    const Case cases[] = {
        {0.0, 0.0, 0.0, 0.0, 1.0, 0.0},
        {1e-12, 0.0, 0.0, 0.0, 1.0, 0.0},
        {0.0, 3.0, -4.0, 0.0, 0.6, -0.8},
        {0.0, -1.0, 0.0, 0.0, -1.0, 0.0},
    };
    for (const Case &c : cases) {
        WzFlightConfig config;
        // Set directly, because the LIGHTSRCD line would already scale the vector and hide what
        // GetLightDirection does.
        config.lightSourceDirection.Set(c.x, c.y, c.z);
        const KxVec3 dir = config.GetLightDirection();
        EXPECT_NEAR(dir.x, c.ex, 1e-12) << c.x << " " << c.y << " " << c.z;
        EXPECT_NEAR(dir.y, c.ey, 1e-12) << c.x << " " << c.y << " " << c.z;
        EXPECT_NEAR(dir.z, c.ez, 1e-12) << c.x << " " << c.y << " " << c.z;
    }
}

// A line longer than any line buffer is one statement: its tail never becomes a line of its own.
TEST_F(SettingsFileTest, LongLinesAreReadWhole)
{
    const std::string longName(600, 'A');
    // The quoted text ends in what looks like a setting. If the line were read in pieces, the tail
    // could switch the gradation off, so the check that it is still on matters as much as the
    // text. SMOKESTEP shows that reading goes on properly with the next line.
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
    // The default port shows that the PORTNUMBER 1 inside the quotes was not taken as a setting.
    EXPECT_EQ(7915, net.portNumber);
    EXPECT_EQ(longName + " PORTNUMBER 1", std::string(net.defUser.Txt()));
}

TEST_F(SettingsFileTest, UnknownLinesAreReportedAndSkipped)
{
    KxRecordingOutput output;
    Write("flight.cfg", "SMOKESTEP 9\nNOSUCHKEY 1\nSMOKETIME 2\n");
    WzFlightConfig config;
    // One unknown key makes the whole load return KXERR, but the settings on both sides of it are
    // applied, as the next two checks show.
    EXPECT_EQ(KXERR, config.Load(Name("flight.cfg").c_str()));
    EXPECT_EQ(9, config.smkStep);
    EXPECT_DOUBLE_EQ(2.0, config.smkRemainTime);
    std::string text = output.Take();
    EXPECT_NE(std::string::npos, text.find("flight.cfg:2: unrecognized setting NOSUCHKEY")) << text;

    Write("option.cfg", "sound FALSE\nFONTHEIGHT 20\n");
    WzOption option;
    // The same kind of line in the option file is reported, and the load still succeeds. Keys are
    // case-sensitive, so sound does not change the SOUND setting.
    EXPECT_EQ(KXOK, option.Load(Name("option.cfg").c_str()));
    EXPECT_EQ(KXTRUE, option.sound);
    EXPECT_EQ(20, option.fontHeight);
    text = output.Take();
    EXPECT_NE(std::string::npos, text.find("option.cfg:1: unrecognized setting sound")) << text;

    Write("network.cfg", "\nportnumber 1\nPORTNUMBER 8000\n");
    WzNetConfig net;
    // Set to the opposite of its default, so that a load which reset it would be noticed.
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
    // The space in the name needs the quotes that Save puts round the whole FILE: value; without
    // them the name could not be read back whole.
    option.languageFile.Set(L"/some dir/lang file.txt");
    option.rememberWindowSize = KXUNDECIDED;
    ASSERT_EQ(KXOK, option.Save(fn.c_str()));
    WzOption again;
    ASSERT_EQ(KXOK, again.Load(fn.c_str()));
    EXPECT_EQ(6, again.scrnMode);
    EXPECT_STREQ("Sans Bold", again.fontName.Txt());
    EXPECT_EQ(2, again.languageType);
    EXPECT_EQ(std::wstring(L"/some dir/lang file.txt"), std::wstring(again.languageFile.Txt()));
    // The option file reads UNKNOWNBOOL back as undecided and succeeds, where the flight file
    // refuses the word.
    EXPECT_EQ(KXUNDECIDED, again.rememberWindowSize);

    // Words the option file does not know still change settings: true in lower case reads as false
    // and KLINGON selects the automatic language, type 1. A key without a value gives 0 for the
    // screen mode, which was 6, and empty text for the font name.
    Write("option.cfg", "SOUND true\nSOUNDS FALSE\nOPENDEMO TRUE\nLANGUAGE KLINGON\nSCREENMOD\nFONTNAME\n");
    again.fontName.Set("x");
    ASSERT_EQ(KXOK, again.Load(fn.c_str()));
    EXPECT_EQ(KXFALSE, again.sound);
    EXPECT_EQ(1, again.languageType);
    EXPECT_EQ(0, again.scrnMode);
    EXPECT_STREQ("", again.fontName.Txt());

    // The starting values of -1 show whether the call wrote its results: the sum after mode 1 is 0
    // only if they were replaced.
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
    // Mode 12 is beyond the known ones; the call fails and leaves the width from mode 11 in place.
    EXPECT_EQ(1920, w);

    WzOption::SetLanguageStringOverrideFromOption("en");
    // The command line outranks the option whichever was set last, and clearing it with null
    // brings the option's language back.
    WzOption::SetLanguageStringOverrideFromCommandLine("ja");
    EXPECT_STREQ("ja", WzOption::GetLanguageString().Txt());
    WzOption::SetLanguageStringOverrideFromCommandLine(nullptr);
    EXPECT_STREQ("en", WzOption::GetLanguageString().Txt());
    // The overrides are static and not part of one object, so they are cleared here to keep them
    // from reaching later tests.
    WzOption::SetLanguageStringOverrideFromOption(nullptr);
}

TEST_F(SettingsFileTest, NetConfigRoundTripAndWords)
{
    const std::wstring fn = Name("network.cfg");
    WzNetConfig net;
    net.serverResetTime = 1440;
    // The two spaces in a row must survive, which shows that quoted text is not split into words
    // and joined again.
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

    // The SEND settings take words as well as numbers: TRUE gives 3 and FALSE gives 0. A key that
    // is not known and a port without a value do not make the load fail.
    Write("network.cfg", "SENDMIDAIR TRUE\nSENDBLKOUT FALSE\nDFAIRPLANE X\nSVRRESETTM 60min\nPORTNUMBER\n");
    ASSERT_EQ(KXOK, again.Load(fn.c_str()));
    EXPECT_EQ(3, again.sendMidAirCollisionSetting);
    EXPECT_EQ(0, again.sendBlackOutSetting);
    EXPECT_EQ(60, again.serverResetTime);
    EXPECT_EQ(7915, again.portNumber);

    again.portNumber = 1;
    // Loading a missing file fails but still puts the port back to its default, whereas useMissile
    // in the earlier test kept its value when the file did not mention it.
    EXPECT_EQ(KXERR, again.Load(Name("missing.cfg").c_str()));
    EXPECT_EQ(7915, again.portNumber);
}

// The text settings are written between double quotes, so a bare word holding one would not
// read back as itself: it is refused where it is read, the line named, the value kept.
TEST_F(SettingsFileTest, ATextHoldingADoubleQuoteIsRefused)
{
    const struct {
        const char *line;
        const char *file;
    } cases[] = {
        {"DEFAULTUSR Ace\"s", "network.cfg"}, {"DEFAULTHST host\"1", "network.cfg"}, {"FONTNAME Sans\"Bold", "option.cfg"},
        {"LANGUAGE FILE:a\"b", "option.cfg"}, {"DEFAIRPLN F-86\"", "flight.cfg"},    {"DEFSTPOS_ RW\"10", "flight.cfg"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        Write(c.file, std::string(c.line) + "\n");
        const std::wstring fn = Name(c.file);
        KxRecordingOutput output;
        if (strcmp(c.file, "network.cfg") == 0) {
            WzNetConfig net;
            ASSERT_EQ(KXOK, net.Load(fn.c_str()));
            EXPECT_STREQ("USERNAME", net.defUser.Txt());
            EXPECT_STREQ("", net.defHost.Txt());
        } else if (strcmp(c.file, "option.cfg") == 0) {
            WzOption option;
            ASSERT_EQ(KXOK, option.Load(fn.c_str()));
            EXPECT_STREQ("", option.fontName.Txt());
            // Type 2 stands for a language file, so a refused FILE: value must not select it
            // either.
            EXPECT_NE(2, option.languageType);
        } else {
            WzFlightConfig config;
            EXPECT_EQ(KXERR, config.Load(fn.c_str())) << "the flight settings tell a refused line";
            EXPECT_STREQ("F-18E_SUPERHORNET", config.defAirplane.Txt());
            EXPECT_STREQ("MISAWA_RW10", config.defStartPos.Txt());
        }
        EXPECT_NE(std::string::npos, output.Take().find(std::string(c.file) + ":1: bad value for ")) << "the line is named";
    }
}

TEST_F(SettingsFileTest, SavingCreatesTheMissingDirectoryAndReportsAFailedWrite)
{
    KxRecordingOutput output;
    // The fixture's directory starts without config, so this first save has to create it; the two
    // saves after it find it there.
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
    // Where the system has no such device, this check is skipped.
    if (stat("/dev/full", &full) == 0) {
        EXPECT_EQ(KXERR, WzNetConfig().Save(L"/dev/full"));
        EXPECT_NE(std::string::npos, output.Take().find("Cannot write /dev/full"));
    }
}

// Every member a settings file writes, changed from its default; flags include the word the
// readers did not know, and out-of-range choices that Save leaves out.
void ChangeEveryFlightMember(WzFlightConfig &c)
{
    c.smkType = WZSMOKETYPE_NOODLE;
    // Six decimals, as many as the file holds, so no digit is lost in writing.
    c.smkRemainTime = 12.345678;
    c.smkStep = -3;
    c.drawShadow = KXFALSE;
    // This flag and accurateTime are written as FALSE when undecided, while showIAS below is
    // written as UNKNOWNBOOL, so the undecided value needs trying on both kinds.
    c.horizonGradation = KXUNDECIDED;
    c.drawCloud = KXFALSE;
    c.cloudType = 1;
    c.blackOut = KXFALSE;
    c.accurateTime = KXUNDECIDED;
    c.autoRudder = KXFALSE;
    c.midAirCollision = KXFALSE;
    c.shadowOfDeadAirplane = KXFALSE;
    c.drawOrdinance = KXFALSE;
    c.drawCoarseOrdinance = KXTRUE;
    c.drawFog = KXFALSE;
    c.zbuffQuality = 3;
    c.defAirplane.Set("A-4 SKYHAWK");
    c.alwaysShowHud = KXTRUE;
    c.useJoystickCalibration = KXTRUE;
    // Written with two decimals, so the file shows 1234.57m.
    c.fogVisibility = 1234.567;
    c.airLod = 2;
    c.drawPlayerNameAlways = KXFALSE;
    c.drawLightsInDaylight = KXFALSE;
    c.drawTransparency = KXFALSE;
    c.drawTransparentVapor = KXFALSE;
    c.drawTransparentSmoke = KXFALSE;
    c.canLandAnywhere = KXFALSE;
    c.drawVirtualJoystick = KXFALSE;
    c.env = WZNIGHT;
    // An empty text is still written, as a pair of quotes.
    c.defField.Set("");
    c.defStartPos.Set("RW 28");
    c.gndLod = 1;
    c.noJoystickWarning = KXFALSE;
    c.drawTransparentLater = KXFALSE;
    c.useDelayedCamera = KXTRUE;
    c.noInstrumentPanel = KXTRUE;
    c.useOpenGlListForCloud = KXFALSE;
    c.useOpenGlListForExplosion = KXFALSE;
    c.useOpenGlListForWeapon = KXFALSE;
    c.lightSourceDirection.Set(0.6, -0.8, 0.0);
    // Below half of the last decimal written, so the file shows 0.00m.
    c.radarAltitudeLimit = 0.004;
    c.useGroundTexture = KXFALSE;
    c.useRunwayLightTexture = KXFALSE;
    c.noTailStrike = KXFALSE;
    c.showFps = KXTRUE;
    c.useParticle = KXFALSE;
    c.useAntiAliasing = KXTRUE;
    c.useSimpleHud = KXTRUE;
    c.showIAS = KXUNDECIDED;
    // Too small for six decimals; it is written as 0.000000 and not in exponent form.
    c.troubleFrequency = 1e-7;
    c.reliability = 0;
    c.usePhongShading = KXTRUE;
    // A large value with an exact binary fraction, to show that every digit is written out in
    // full.
    c.lightInDaylightVisibility = 123456789.125;
    // This member has no line in the saved file, so the expected text below does not show the
    // change.
    c.noExtAirView = KXTRUE;
}

void ChangeEveryOptionMember(WzOption &o)
{
    o.scrnMode = 11;
    o.rememberWindowSize = KXUNDECIDED;
    o.sound = KXFALSE;
    o.openingDemo = KXFALSE;
    o.useTaskBarIcon = KXFALSE;
    o.alwaysOnTop = KXTRUE;
    o.fontName.Set("Sans Bold");
    // Negative numbers are written as they are; Save does not limit them.
    o.fontHeight = -1;
    o.useMapPreview = KXFALSE;
    o.backPicture = KXFALSE;
    o.d3dxSpriteIssue = KXTRUE;
    o.direct3dSucks = KXUNDECIDED;
    // With type 2 the LANGUAGE line carries the file name below instead of a language word.
    o.languageType = 2;
    o.languageFile.Set(L"/dir/lang file.txt");
}

void ChangeEveryNetMember(WzNetConfig &n)
{
    n.useMissile = KXFALSE;
    n.serverWait = KXUNDECIDED;
    n.defHost.Set("host.example");
    n.defUser.Set("A B");
    n.recordWhenClientMode = KXFALSE;
    n.recordWhenServerMode = KXTRUE;
    n.defField.Set("HEATHROW");
    n.defStartPosServer.Set("N1");
    n.defIFFWhenServer = 3;
    n.defIFFWhenClient = 2;
    n.defStartPosClient.Set("");
    n.groundFire = KXFALSE;
    n.portNumber = 65535;
    n.freeMemoryWhenPossibleClientMode = KXTRUE;
    n.freeMemoryWhenPossibleServerMode = KXTRUE;
    // The three SEND settings share the default 3, so they get different values here; two members
    // written under each other's keys would otherwise not be noticed.
    n.sendBlackOutSetting = 0;
    n.sendLandAnywhereSetting = 1;
    n.sendMidAirCollisionSetting = 2;
    n.disableRadarGunSight = KXTRUE;
    n.sameVersionOnly = KXTRUE;
    n.serverResetTime = 90;
    n.endSvrAfterResetNTimes = 4;
    n.useUnguidedWeapon = KXFALSE;
    n.disableChat = KXTRUE;
    n.controlShowUserName = 1;
    n.sendRadarAltitude = KXFALSE;
    // Written as NOEXTAIRVW, which is spelled differently from the flight settings' NOEXAIRVW.
    n.disableThirdAirplaneView = KXTRUE;
    n.notifyJoinLeave = KXFALSE;
    n.sendWelcomeMessage = KXFALSE;
    n.saveChatLog = KXTRUE;
    n.logOnTimeOut = 30;
    n.multiConnLimit = -2;
}

// The bytes each settings file is written with, defaults and changed values: a file written
// by one version of the program reads the same in another.
TEST_F(SettingsFileTest, WrittenFilesKeepTheirBytes)
{
    // Saves any of the three kinds of settings and returns the file's text. The same file is used
    // again each time, so each save must replace the previous text completely.
    auto written = [this](const auto &settings) {
        const std::wstring fn = Name("written.cfg");
        EXPECT_EQ(KXOK, settings.Save(fn.c_str()));
        return Read("written.cfg");
    };
    WzFlightConfig flight;
    const std::string flightDefaults = written(flight);
    ChangeEveryFlightMember(flight);
    const std::string flightChanged = written(flight);
    // These values go on top of the changed ones, so the text may differ from flightChanged only
    // in the three lines that have no word for them.
    flight.smkType = (WZSMOKETYPE)5;
    flight.cloudType = 3;
    flight.env = (WZENVIRONMENT)2;
    const std::string flightOutOfRange = written(flight);
    WzOption option;
    const std::string optionDefaults = written(option);
    ChangeEveryOptionMember(option);
    const std::string optionChanged = written(option);
    option.languageType = 0;
    const std::string optionEnglish = written(option);
    option.languageType = 3;
    const std::string optionNoLanguage = written(option);
    WzNetConfig net;
    const std::string netDefaults = written(net);
    ChangeEveryNetMember(net);
    const std::string netChanged = written(net);
    // A member without a word of its own is left out; the other lines stay as they were.
    auto without = [](std::string text, const std::string &line) {
        // A line that is not there fails the test but returns the text unchanged, because erase
        // would throw at a position of npos. The line passed in includes its line break, so no
        // empty line stays behind.
        const size_t at = text.find(line);
        EXPECT_NE(std::string::npos, at) << line;
        return at == std::string::npos ? text : text.erase(at, line.size());
    };

    // The texts are compared whole, so order, quotes, units and decimals all count: visibility and
    // radar altitude have two decimals, the light range and the plain numbers six.
    EXPECT_EQ("SMOKETYPE SOLID\n"
              "SMOKETIME 30.000000\n"
              "SMOKESTEP 4\n"
              "DRWSHADOW TRUE\n"
              "HRIZNGRAD TRUE\n"
              "DRAWCLOUD TRUE\n"
              "CLOUDTYPE SOLID\n"
              "GBLACKOUT TRUE\n"
              "ACCURATET TRUE\n"
              "AUTORUDDR TRUE\n"
              "MIDAIRCOL TRUE\n"
              "SHADWDEAD TRUE\n"
              "DRAWORDIN TRUE\n"
              "COARSEWPN FALSE\n"
              "DRAWFOG__ TRUE\n"
              "ZBUFFQUAL 1\n"
              "DEFAIRPLN \"F-18E_SUPERHORNET\"\n"
              "HUDALWAYS FALSE\n"
              "JSCALIBRA FALSE\n"
              "VISIBILIT 20000.00m\n"
              "AIRLVODTL 0\n"
              "DRWPLRNAM TRUE\n"
              "DRWLITDAY TRUE\n"
              "TRANSPARE TRUE\n"
              "TRSPVAPOR TRUE\n"
              "TRSPSMOKE TRUE\n"
              "LANDANWHR TRUE\n"
              "DRAWVJSTK TRUE\n"
              "ENVIRONME DAY\n"
              "DEFFIELD_ \"AOMORI\"\n"
              "DEFSTPOS_ \"MISAWA_RW10\"\n"
              "GNDLVODTL 0\n"
              "JSWARNING TRUE\n"
              "TRSPLATER TRUE\n"
              "CAMERADLY FALSE\n"
              "NOINSTPNL FALSE\n"
              "OGLSTCLUD TRUE\n"
              "OGLSTEXPL TRUE\n"
              "OGLSTWEPN TRUE\n"
              "LIGHTSRCD 0.000000 0.866025 -0.500000\n"
              "RADARALTI 304.80m\n"
              "GDTEXTURE TRUE\n"
              "RLTEXTURE TRUE\n"
              "NOTAILSTK TRUE\n"
              "FRMPERSEC FALSE\n"
              "SMKPARTCL TRUE\n"
              "ANTIALIAS FALSE\n"
              "SIMPLEHUD FALSE\n"
              "SHOWKIAS_ TRUE\n"
              "TRBLFREQ_ 0.100000\n"
              "RELIABILI 95\n"
              "PHONGSHAD FALSE\n"
              "RLDAYVISI 4667.100000m\n",
              flightDefaults);
    // Nearly every line differs from the defaults above, so a setting that Save wrote as a
    // constant, or took from the wrong member, would show.
    EXPECT_EQ("SMOKETYPE NOODLE\n"
              "SMOKETIME 12.345678\n"
              "SMOKESTEP -3\n"
              "DRWSHADOW FALSE\n"
              "HRIZNGRAD FALSE\n"
              "DRAWCLOUD FALSE\n"
              "CLOUDTYPE FLAT\n"
              "GBLACKOUT FALSE\n"
              "ACCURATET FALSE\n"
              "AUTORUDDR FALSE\n"
              "MIDAIRCOL FALSE\n"
              "SHADWDEAD FALSE\n"
              "DRAWORDIN FALSE\n"
              "COARSEWPN TRUE\n"
              "DRAWFOG__ FALSE\n"
              "ZBUFFQUAL 3\n"
              "DEFAIRPLN \"A-4 SKYHAWK\"\n"
              "HUDALWAYS TRUE\n"
              "JSCALIBRA TRUE\n"
              "VISIBILIT 1234.57m\n"
              "AIRLVODTL 2\n"
              "DRWPLRNAM FALSE\n"
              "DRWLITDAY FALSE\n"
              "TRANSPARE FALSE\n"
              "TRSPVAPOR FALSE\n"
              "TRSPSMOKE FALSE\n"
              "LANDANWHR FALSE\n"
              "DRAWVJSTK FALSE\n"
              "ENVIRONME NIGHT\n"
              "DEFFIELD_ \"\"\n"
              "DEFSTPOS_ \"RW 28\"\n"
              "GNDLVODTL 1\n"
              "JSWARNING FALSE\n"
              "TRSPLATER FALSE\n"
              "CAMERADLY TRUE\n"
              "NOINSTPNL TRUE\n"
              "OGLSTCLUD FALSE\n"
              "OGLSTEXPL FALSE\n"
              "OGLSTWEPN FALSE\n"
              "LIGHTSRCD 0.600000 -0.800000 0.000000\n"
              "RADARALTI 0.00m\n"
              "GDTEXTURE FALSE\n"
              "RLTEXTURE FALSE\n"
              "NOTAILSTK FALSE\n"
              "FRMPERSEC TRUE\n"
              "SMKPARTCL FALSE\n"
              "ANTIALIAS TRUE\n"
              "SIMPLEHUD TRUE\n"
              "SHOWKIAS_ UNKNOWNBOOL\n"
              "TRBLFREQ_ 0.000000\n"
              "RELIABILI 0\n"
              "PHONGSHAD TRUE\n"
              "RLDAYVISI 123456789.125000m\n",
              flightChanged);
    EXPECT_EQ("SCREENMOD 0\n"
              "RMBRWSIZE TRUE\n"
              "SOUND TRUE\n"
              "OPENDEMO TRUE\n"
              "USETASKBAR TRUE\n"
              "TOPMOSTWIN FALSE\n"
              "FONTNAME \"\"\n"
              "FONTHEIGHT 12\n"
              "USEMAPPREVIEW TRUE\n"
              "BACKPICTURE TRUE\n"
              "D3DXSPRITEISSUE FALSE\n"
              "DIRECT3DSUCKS FALSE\n"
              "LANGUAGE AUTO\n",
              optionDefaults);
    // The quotes enclose FILE: together with the path, not the path alone.
    EXPECT_EQ("SCREENMOD 11\n"
              "RMBRWSIZE UNKNOWNBOOL\n"
              "SOUND FALSE\n"
              "OPENDEMO FALSE\n"
              "USETASKBAR FALSE\n"
              "TOPMOSTWIN TRUE\n"
              "FONTNAME \"Sans Bold\"\n"
              "FONTHEIGHT -1\n"
              "USEMAPPREVIEW FALSE\n"
              "BACKPICTURE FALSE\n"
              "D3DXSPRITEISSUE TRUE\n"
              "DIRECT3DSUCKS UNKNOWNBOOL\n"
              "LANGUAGE \"FILE:/dir/lang file.txt\"\n",
              optionChanged);
    // The reset time carries its unit, min, while the other numbers in this file stand alone.
    EXPECT_EQ("USEMISSILE TRUE\n"
              "SERVERWAIT TRUE\n"
              "DEFAULTHST \"\"\n"
              "DEFAULTUSR \"USERNAME\"\n"
              "RECORDCLNT TRUE\n"
              "RECORDSRVR FALSE\n"
              "DEFLTFIELD \"AOMORI\"\n"
              "DFSTPOSSVR \"NORTH10000_01\"\n"
              "DEFIFFSRVR 1\n"
              "DEFIFFCLNT 0\n"
              "DFSTPOSCLI \"SOUTH10000_01\"\n"
              "GROUNDFIRE TRUE\n"
              "PORTNUMBER 7915\n"
              "FREECLIENT FALSE\n"
              "FREESERVER FALSE\n"
              "SENDBLKOUT 3\n"
              "SENDLDAWHR 3\n"
              "SENDMIDAIR 3\n"
              "NOGUNSIGHT FALSE\n"
              "SAMEVERSIN FALSE\n"
              "SVRRESETTM 0min\n"
              "ENTSVRAFTR 0\n"
              "USEUGWEAPN TRUE\n"
              "DISABLCHAT FALSE\n"
              "SHWUSRNAME 4000\n"
              "SENDRDRALT TRUE\n"
              "NOEXTAIRVW FALSE\n"
              "NOTIFYJOIN TRUE\n"
              "WELCOMEMSG TRUE\n"
              "SAVCHATLOG FALSE\n"
              "LOGONTMOUT 0\n"
              "MLTCONNLMT 0\n",
              netDefaults);
    EXPECT_EQ("USEMISSILE FALSE\n"
              "SERVERWAIT UNKNOWNBOOL\n"
              "DEFAULTHST \"host.example\"\n"
              "DEFAULTUSR \"A B\"\n"
              "RECORDCLNT FALSE\n"
              "RECORDSRVR TRUE\n"
              "DEFLTFIELD \"HEATHROW\"\n"
              "DFSTPOSSVR \"N1\"\n"
              "DEFIFFSRVR 3\n"
              "DEFIFFCLNT 2\n"
              "DFSTPOSCLI \"\"\n"
              "GROUNDFIRE FALSE\n"
              "PORTNUMBER 65535\n"
              "FREECLIENT TRUE\n"
              "FREESERVER TRUE\n"
              "SENDBLKOUT 0\n"
              "SENDLDAWHR 1\n"
              "SENDMIDAIR 2\n"
              "NOGUNSIGHT TRUE\n"
              "SAMEVERSIN TRUE\n"
              "SVRRESETTM 90min\n"
              "ENTSVRAFTR 4\n"
              "USEUGWEAPN FALSE\n"
              "DISABLCHAT TRUE\n"
              "SHWUSRNAME 1\n"
              "SENDRDRALT FALSE\n"
              "NOEXTAIRVW TRUE\n"
              "NOTIFYJOIN FALSE\n"
              "WELCOMEMSG FALSE\n"
              "SAVCHATLOG TRUE\n"
              "LOGONTMOUT 30\n"
              "MLTCONNLMT -2\n",
              netChanged);
    // Out-of-range choices are dropped rather than replaced by a default word, so a later load
    // finds no line for them.
    EXPECT_EQ(without(without(without(flightChanged, "SMOKETYPE NOODLE\n"), "CLOUDTYPE FLAT\n"), "ENVIRONME NIGHT\n"), flightOutOfRange);
    const std::string languageFile = "LANGUAGE \"FILE:/dir/lang file.txt\"\n";
    // LANGUAGE is the last line of the file, so removing it and appending another gives the exact
    // text expected for type 0; type 3 has no word, and its line is missing altogether.
    EXPECT_EQ(without(optionChanged, languageFile) + "LANGUAGE ENGLISH\n", optionEnglish);
    EXPECT_EQ(without(optionChanged, languageFile), optionNoLanguage);
}

}  // namespace
