#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "app/tests/fakelookup.h"
#include "app/tests/stderrcapture_support.h"
#include "app/wzatmosphere.h"
#include "base/kxtextoutputstream.h"
#include "os/tests/ostest_support.h"
#include "vehicle/tests/flightfixture_support.h"
#include "vehicle/wzairplaneproperty.h"
#include "vehicle/wzsampledataset.h"
#include "weapon/wzweather.h"

namespace {

using WzMachineLearning::SampleDataSet;
using WzMachineLearning::SpeedControllerSample;

std::wstring WideText(const std::string &s)
{
    return std::wstring(s.begin(), s.end());
}

class SampleFileTest : public ::testing::Test {
protected:
    std::string Write(const SampleDataSet &set)
    {
        EXPECT_EQ(KXOK, set.SaveFile(WideText(path).c_str()));
        return KxTestReadFile(path);
    }
    void Read(SampleDataSet &set, const std::string &text)
    {
        KxTestWriteFile(path, text);
        EXPECT_EQ(KXOK, set.LoadFile(WideText(path).c_str()));
    }

    KxTestDir dir;
    const std::string path = dir.Join("samples.dat");
};

SpeedControllerSample SomeSample(std::mt19937 &random)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    SpeedControllerSample s;
    s.mass = 5000.0 + 20000.0 * unit(random);
    s.aoa = (unit(random) - 0.3) * 0.4;
    s.vSpeed = (unit(random) - 0.5) * 50.0;
    s.rho = 0.3 + unit(random);
    s.flap = unit(random);
    s.rpm = 2000.0 * unit(random);
    s.gear = unit(random);
    s.speed = 50.0 + 250.0 * unit(random);
    s.throttle = unit(random);
    s.thrust = 100000.0 * unit(random);
    s.afterburner = unit(random) < 0.5 ? KXTRUE : KXFALSE;
    return s;
}

TEST_F(SampleFileTest, AnEmptySetWritesItsHeaderAndReadsBackEqual)
{
    SampleDataSet set;
    set.identifier.Set("F-18E_SUPERHORNET");
    set.elapsed = 3723;
    EXPECT_EQ("KARVELON-AutoLearningSampleVersion 0\nIDENTIFY F-18E_SUPERHORNET\nELAPSED 3723\n", Write(set));

    SampleDataSet back;
    back.samples.AppendItem(SpeedControllerSample());  // Load starts afresh
    back.hasRpm = KXTRUE;
    Read(back, KxTestReadFile(path));
    EXPECT_STREQ("F-18E_SUPERHORNET", back.identifier.Txt());
    EXPECT_EQ(3723, back.elapsed);
    EXPECT_EQ(0, (int)back.samples.GetN());
    EXPECT_EQ(KXFALSE, back.hasRpm);
}

// The flags decide which optional words a line has; without rpm and gear a jet's lines end
// in its afterburner state.
TEST_F(SampleFileTest, TheFlagsChooseTheOptionalWords)
{
    SpeedControllerSample s;
    s.mass = 15000.0;
    s.throttle = 0.75;
    s.thrust = 42000.5;
    s.rho = 0.9093;
    s.speed = 180.0;
    s.vSpeed = -2.5;
    s.aoa = 5.0 * M_PI / 180.0;
    s.flap = 0.25;
    s.rpm = 2400.0;
    s.gear = 1.0;
    s.afterburner = KXTRUE;
    const std::string common = "SPDCTRL mass:15000.000000kg thrtl:0.750 thrst:42000.500000N rho:0.9093 spd:180.000000m/s vspd:-2.500000m/s "
                               "aoa:5.0000deg flp:0.250";
    const struct {
        KXBOOL rpm, gear, afterburner;
        std::string first, second;  // the optional words of the two lines (afterburner on, then off)
    } cases[] = {
        {KXFALSE, KXFALSE, KXTRUE, " ab:1", " ab:0"},
        {KXTRUE, KXTRUE, KXFALSE, " rpm:2400.000000 gea:1.00", " rpm:2400.000000 gea:1.00"},
        {KXTRUE, KXTRUE, KXTRUE, " rpm:2400.000000 gea:1.00 ab:1", " rpm:2400.000000 gea:1.00 ab:0"},
        {KXFALSE, KXFALSE, KXFALSE, "", ""},
    };
    for (const auto &c : cases) {
        SampleDataSet set;
        set.identifier.Set("X");
        set.hasRpm = c.rpm;
        set.hasGear = c.gear;
        set.hasAfterburner = c.afterburner;
        SpeedControllerSample off = s;
        off.afterburner = KXFALSE;
        ASSERT_EQ(KXOK, set.samples.AppendItem(s));
        ASSERT_EQ(KXOK, set.samples.AppendItem(off));
        EXPECT_EQ("KARVELON-AutoLearningSampleVersion 0\nIDENTIFY X\nELAPSED 0\n" + common + c.first + "\n" + common + c.second + "\n", Write(set)) << c.first;
    }
}

// Each line reads from a sample of zeros; the words set their fields and flags, which stay
// set for the whole set; other lines, other words and keywords without a value change nothing.
TEST_F(SampleFileTest, LinesAndWordsRead)
{
    SampleDataSet set;
    Read(set,
         "KARVELON-AutoLearningSampleVersion 7\n"  // another version reads the same way
         "\n"
         "IDENTIFY\n"
         "IDENTIFY P-51D extra\n"
         "ELAPSED 12\n"
         "ELAPSED\n"
         "SPDCTRL\n"
         "SPDCTRL mass:1000kg\n"
         "SPDCTRL aoa:5.0000deg rpm:1200 colour:red thrtl,0.5 spd:100m/s\n"
         "SPDCTRL,vspd:-3m/s\tgea:0.50 ab:2 flp:\n"
         "NOTAKEYWORD mass:5\n"
         "spdctrl mass:5\n");
    EXPECT_STREQ("P-51D", set.identifier.Txt());
    EXPECT_EQ(12, set.elapsed);
    ASSERT_EQ(3, (int)set.samples.GetN());
    const SpeedControllerSample &a = set.samples[0];
    EXPECT_DOUBLE_EQ(1000.0, a.mass);
    for (double v : {a.aoa, a.vSpeed, a.rho, a.flap, a.rpm, a.gear, a.speed, a.throttle, a.thrust}) {
        EXPECT_EQ(0.0, v);
    }
    EXPECT_EQ(KXFALSE, a.afterburner);
    const SpeedControllerSample &b = set.samples[1];
    EXPECT_DOUBLE_EQ(0.08726646259971647, b.aoa);
    EXPECT_DOUBLE_EQ(1200.0, b.rpm);
    EXPECT_DOUBLE_EQ(100.0, b.speed);
    EXPECT_EQ(0.0, b.throttle);  // "thrtl" without its colon is no value word
    const SpeedControllerSample &c = set.samples[2];
    EXPECT_DOUBLE_EQ(-3.0, c.vSpeed);
    EXPECT_DOUBLE_EQ(0.5, c.gear);
    EXPECT_EQ(KXTRUE, c.afterburner);
    EXPECT_EQ(0.0, c.rpm);
    EXPECT_EQ(KXTRUE, set.hasRpm);
    EXPECT_EQ(KXTRUE, set.hasGear);
    EXPECT_EQ(KXTRUE, set.hasAfterburner);
}

// An identifier is written bare, so one that would not read back as itself (a blank, a comma,
// a double quote or a control character in it) is refused where it is read, with a message
// naming the file and the line, and a set holding one is not saved.
TEST_F(SampleFileTest, AnIdentifierThatWouldNotReadBackIsRefused)
{
    WzStderrCapture err;
    const struct {
        const char *line;
        const char *identifier;  // what the set holds after the line; "" when refused
    } cases[] = {
        {"IDENTIFY \"A B\"", ""}, {"IDENTIFY \"A,B\"", ""},        {"IDENTIFY \"\"", ""},
        {"IDENTIFY A\"B", ""},    {"IDENTIFY \"F-18E\"", "F-18E"}, {"IDENTIFY P-51D_MUSTANG", "P-51D_MUSTANG"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        err.Take();
        SampleDataSet set;
        Read(set, std::string("ELAPSED 5\n") + c.line + "\nSPDCTRL mass:2kg\n");
        EXPECT_STREQ(c.identifier, set.identifier.Txt());
        EXPECT_EQ(1, (int)set.samples.GetN());
        const std::string message = err.Take();
        if (*c.identifier == 0) {
            EXPECT_NE(std::string::npos, message.find(path + " line 2: the identifier ")) << message;
        } else {
            EXPECT_EQ("", message);
            SampleDataSet back;
            Read(back, Write(set));
            EXPECT_STREQ(c.identifier, back.identifier.Txt()) << "what was written reads back";
        }
    }

    const char *const unsaved[] = {"A B", "A,B", "A\"B", "A\tB", "A\x01B"};
    for (const char *identifier : unsaved) {
        SCOPED_TRACE(identifier);
        KxTestWriteFile(path, "kept\n");
        SampleDataSet set;
        set.identifier.Set(identifier);
        EXPECT_EQ(KXERR, set.SaveFile(WideText(path).c_str()));
        EXPECT_EQ("kept\n", KxTestReadFile(path)) << "the old file stays";
        EXPECT_NE(std::string::npos, err.Take().find("would not read back"));
    }
}

// A value that is not a finite number skips its whole line, flags included, with a message
// naming the file and the line; the lines around it read.
TEST_F(SampleFileTest, AValueThatIsNotAFiniteNumberSkipsItsLine)
{
    WzStderrCapture err;
    const struct {
        const char *line;
        bool skipped;
    } cases[] = {
        {"SPDCTRL mass:nan", true},
        {"SPDCTRL mass:1000kg thrst:infN rpm:5", true},  // its rpm: word sets no flag either
        {"SPDCTRL aoa:1e999deg", true},
        {"SPDCTRL rpm:-inf", true},
        {"ELAPSED 99999999999", true},          // beyond an int
        {"SPDCTRL mass:1e308kg rpm:1", false},  // large but finite
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        err.Take();
        SampleDataSet set;
        Read(set, std::string("ELAPSED 5\nSPDCTRL mass:1kg\n") + c.line + "\nSPDCTRL mass:2kg\n");
        ASSERT_EQ(c.skipped || strncmp(c.line, "ELAPSED", 7) == 0 ? 2 : 3, (int)set.samples.GetN());
        EXPECT_EQ(5, set.elapsed);
        EXPECT_EQ(c.skipped ? KXFALSE : KXTRUE, set.hasRpm);
        EXPECT_DOUBLE_EQ(2.0, set.samples[set.samples.GetN() - 1].mass);
        const std::string message = err.Take();
        if (c.skipped) {
            EXPECT_NE(std::string::npos, message.find(path + " line 3: ")) << message;
            EXPECT_NE(std::string::npos, message.find("is not a finite number; the line is skipped.")) << message;
        } else {
            EXPECT_EQ("", message);
        }
    }
}

// Saved and read back, every sample keeps its values to the printed precision.
TEST_F(SampleFileTest, WrittenSamplesReadBackToThePrintedPrecision)
{
    std::mt19937 random(57);
    SampleDataSet set;
    set.identifier.Set("CESSNA172");
    set.elapsed = 86400;
    set.hasRpm = set.hasGear = set.hasAfterburner = KXTRUE;
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(KXOK, set.samples.AppendItem(SomeSample(random)));
    }
    Write(set);
    SampleDataSet back;
    Read(back, KxTestReadFile(path));
    EXPECT_STREQ("CESSNA172", back.identifier.Txt());
    EXPECT_EQ(86400, back.elapsed);
    EXPECT_EQ(KXTRUE, back.hasRpm);
    EXPECT_EQ(KXTRUE, back.hasGear);
    EXPECT_EQ(KXTRUE, back.hasAfterburner);
    ASSERT_EQ(set.samples.GetN(), back.samples.GetN());
    for (long i = 0; i < set.samples.GetN(); ++i) {
        SCOPED_TRACE(i);
        const SpeedControllerSample &s = set.samples[i], &r = back.samples[i];
        EXPECT_NEAR(s.mass, r.mass, 5e-7);
        EXPECT_NEAR(s.throttle, r.throttle, 5e-4);
        EXPECT_NEAR(s.thrust, r.thrust, 5e-7);
        EXPECT_NEAR(s.rho, r.rho, 5e-5);
        EXPECT_NEAR(s.speed, r.speed, 5e-7);
        EXPECT_NEAR(s.vSpeed, r.vSpeed, 5e-7);
        EXPECT_NEAR(s.aoa, r.aoa, 5e-5 * M_PI / 180.0 + 1e-12);
        EXPECT_NEAR(s.flap, r.flap, 5e-4);
        EXPECT_NEAR(s.rpm, r.rpm, 5e-7);
        EXPECT_NEAR(s.gear, r.gear, 5e-3);
        EXPECT_EQ(s.afterburner, r.afterburner);
    }
    // A second save of what was read writes the same text.
    const std::string first = KxTestReadFile(path);
    EXPECT_EQ(first, Write(back));
}

// A file that cannot be written is a failure and leaves the old file as it was; a missing
// file does not load.
TEST_F(SampleFileTest, FileFailures)
{
    SampleDataSet set;
    set.identifier.Set("OLD");
    Write(set);
    const std::string old = KxTestReadFile(path);
    set.identifier.Set("NEW");
    std::mt19937 random(7);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(KXOK, set.samples.AppendItem(SomeSample(random)));
    }
    {
        KxTestFileSizeLimit full(256);
        EXPECT_EQ(KXERR, set.SaveFile(WideText(path).c_str()));
    }
    EXPECT_EQ(old, KxTestReadFile(path));
    EXPECT_EQ(KXERR, set.SaveFile(WideText(dir.Join("no/such/dir/samples.dat")).c_str()));
    EXPECT_EQ(KXERR, set.LoadFile(WideText(dir.Join("missing.dat")).c_str()));
}

// A failing stream fails the save.
TEST(SampleSetTest, AFailingStreamFailsTheSave)
{
    class FailingStream : public KxTextOutputStream {
    public:
        KXRESULT Puts(const char *) override { return KXERR; }
        KXRESULT Printf(const char *, ...) override { return KXERR; }
    } out;
    SampleDataSet set;
    EXPECT_EQ(KXERR, set.Save(out));
}

// The captured sample is the airplane's operating point: the air density at its height,
// its speed and throttle, the propeller's speed on a propeller airplane only.
TEST(SampleSetTest, CaptureTakesTheAirplanesOperatingPoint)
{
    const struct {
        const char *file;
        bool propeller;
    } cases[] = {{"jetfighter.dat", false}, {"propplane.dat", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        WzAirplaneProperty prop;
        ASSERT_EQ(KXOK, LoadFixtureAirplane(prop, c.file));
        FlyLevel(prop, 3000.0, 120.0);
        prop.LoadFuel();
        prop.SetThrottle(0.6);
        KxArray<WzGround *> carriers;
        WzWeather weather;
        FakeLookup sim;
        for (int i = 0; i < 40; ++i) {
            prop.Move(0.025, carriers, weather, sim);
        }
        SpeedControllerSample s;
        s.Capture(prop);
        EXPECT_DOUBLE_EQ(WzGetAirDensity(prop.GetPosition().y), s.rho);
        EXPECT_LT(s.rho, WzGetZeroAirDensity());
        EXPECT_NEAR(120.0, s.speed, 10.0);
        EXPECT_DOUBLE_EQ(0.6, s.throttle);
        EXPECT_GT(s.mass, 0.0);
        EXPECT_GT(s.thrust, 0.0);
        EXPECT_EQ(c.propeller, s.rpm > 0.0);
    }
}

}  // namespace
