/*
 * Checks the joystick reader against pipes that stand in for device files, and the calibration
 * file it keeps in the home directory. Calibration arithmetic is tested on bare axis and hat
 * values; device tests queue events in a pipe, call SetUp and then Read, and look at the reader's
 * public fields. File tests point HOME at a temporary directory and compare the text saved and the
 * values loaded. SetUp has to come before loading, because a block is matched to a reader by its
 * device number.
 */
#include "platform/kxjoyreader.h"

#include <gtest/gtest.h>

#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"
#include "platform/tests/joystick_support.h"

namespace {

// Builds an axis directly, with no device behind it. The arguments go centre, minimum, maximum,
// value.
KxJoyReaderAxis MakeAxis(int center, int min, int max, int value)
{
    KxJoyReaderAxis a;
    a.calibCenter = center;
    a.calibMin = min;
    a.calibMax = max;
    a.value = value;
    return a;
}

// The distance from the centre is divided by the range on that side and limited to -1..1. With
// centre 1000 and range 500..3000, the value 750 gives -250 / 500 = -0.5. A side without range
// gives 0 instead of dividing by zero.
TEST(JoyReaderTest, CalibratedValueScalesEachSideOfTheCentre)
{
    struct Case {
        int center, min, max, value;
        double expected;
    } const cases[] = {
        {0, -32768, 32767, 32767, 1.0},   {0, -32768, 32767, -32768, -1.0}, {0, -32768, 32767, 16384, 16384.0 / 32767.0},
        {0, -32768, 32767, -16384, -0.5}, {0, -32768, 32767, 0, 0.0},       {1000, 0, 2000, 1500, 0.5},  // each side has its own range
        {1000, 500, 3000, 750, -0.5},     {0, -100, 100, 30000, 1.0},                                    // limited to 1
        {0, -100, 100, -30000, -1.0},                                                                    // and to -1
        {500, 500, 500, 700, 0.0},                                                                       // minimum equal to maximum: no range on either side
        {500, 500, 500, 300, 0.0},        {200, -100, 200, 250, 0.0},                                    // centre at the maximum
        {-100, -100, 200, -150, 0.0},                                                                    // centre at the minimum
    };
    for (const Case &c : cases) {
        const KxJoyReaderAxis a = MakeAxis(c.center, c.min, c.max, c.value);
        EXPECT_DOUBLE_EQ(a.GetCalibratedValue(), c.expected) << "centre " << c.center << " range " << c.min << ".." << c.max << " value " << c.value;
    }
}

TEST(JoyReaderTest, CaptureWithoutMovementLeavesNoRange)
{
    KxJoyReaderAxis a = MakeAxis(0, -32768, 32767, 1234);
    a.CaptureCenter();
    EXPECT_EQ(a.calibCenter, 1234);
    // Starts with the limits crossed, 1000 beyond the value on the wrong side: 1234 + 1000 = 2234
    // as minimum and 1234 - 1000 = 234 as maximum. The first capture then pulls both onto the real
    // value.
    a.BeginCaptureMinMax();
    EXPECT_EQ(a.calibMin, 2234);
    EXPECT_EQ(a.calibMax, 234);
    a.CaptureMinMax();
    EXPECT_EQ(a.calibMin, 1234);
    EXPECT_EQ(a.calibMax, 1234);
    // Minimum, maximum and centre are all 1234, so neither side has a range and each value gives
    // 0.
    for (int v : {-32768, 0, 1234, 32767}) {
        a.value = v;
        EXPECT_EQ(a.GetCalibratedValue(), 0.0) << v;
    }
    // Each capture only widens the range: -7 lowers the minimum, 3001 raises the maximum. The
    // centre is then (-7 + 3001) / 2 = 1497.
    a.value = -7;
    a.CaptureMinMax();
    a.value = 3001;
    a.CaptureMinMax();
    EXPECT_EQ(a.calibMin, -7);
    EXPECT_EQ(a.calibMax, 3001);
    a.CenterFromMinMax();
    EXPECT_EQ(a.calibCenter, 1497);
    // -3 / 2 in integer arithmetic gives -1, where rounding down would give -2.
    a.calibMin = -3;
    a.calibMax = 0;
    a.CenterFromMinMax();
    EXPECT_EQ(a.calibCenter, -1);  // truncated toward zero
}

// The four position values map to 1, 3, 5 and 7, and a value between two of them to the even
// number between: 15 lies between 10 and 20 and gives 2. Anything above the 270 degree value gives
// 8; the neutral value and values below the 0 degree one give 0.
TEST(JoyReaderTest, DiscreteHatValueFollowsThePositionValues)
{
    KxJoyReaderHatSwitch hat;
    for (int v = 0; v <= 8; ++v) {
        hat.value = v;
        EXPECT_EQ(hat.GetDiscreteValue(), v) << "construction values give the raw number";
    }
    hat.value = -3;
    EXPECT_EQ(hat.GetDiscreteValue(), 0);
    hat.valueNeutral = 100;
    hat.value0Deg = 10;
    hat.value90Deg = 20;
    hat.value180Deg = 30;
    hat.value270Deg = 40;
    struct Case {
        int value, expected;
    } const cases[] = {{100, 0}, {10, 1}, {15, 2}, {20, 3}, {25, 4}, {30, 5}, {35, 6}, {40, 7}, {41, 8}, {5, 0}};
    for (const Case &c : cases) {
        hat.value = c.value;
        EXPECT_EQ(hat.GetDiscreteValue(), c.expected) << c.value;
    }
}

class JoyReaderDeviceTest : public ::testing::Test {
protected:
    // Opens the reader on the pipe. The path decides what is read; joyId is only the number the
    // reader carries, so any number works with the same pipe. Events queued before this call play
    // the part of the device's initial report.
    void SetUpReader(int joyId = 3)
    {
        KxRecordingOutput out;
        ASSERT_EQ(reader.SetUp(joyId, device.Path().c_str()), 1);
        EXPECT_EQ(out.Take(), "Checking Joy [" + std::to_string(joyId) + "] Caps.\n");
    }

    // Declared before the reader, so the reader is destroyed first.
    WzTestJoystickPipe device;
    KxJoyReader reader;
};

TEST_F(JoyReaderDeviceTest, SetUpTakesTheElementsTheDeviceReports)
{
    device.InitialAxes(4);
    device.InitialButtons(3);
    // An initial event also carries a value, so the axis starts at -500 before any Read.
    device.Event(WzTestJoystickPipe::typeAxis | WzTestJoystickPipe::typeInit, 1, -500);
    device.Event(WzTestJoystickPipe::typeButton, 40, 1);  // no such button
    device.Event(WzTestJoystickPipe::typeAxis, 9, 77);    // no such axis
    SetUpReader();
    EXPECT_EQ(reader.joyId, 3);
    for (int i = 0; i < KxJoyReader::numAxis; ++i) {
        // Axis 9 and button 40 name elements that do not exist, and their events must not mark
        // anything as present.
        EXPECT_EQ(reader.axis[i].exist, i < 4 ? 1 : 0) << i;
    }
    EXPECT_EQ(reader.axis[1].value, -500);
    EXPECT_EQ(reader.axis[0].calibCenter, 0);
    EXPECT_EQ(reader.axis[0].calibMin, -32768);
    EXPECT_EQ(reader.axis[0].calibMax, 32767);
    EXPECT_EQ(reader.axis[5].calibCenter, 32768) << "an axis the device lacks keeps the construction values";
    for (int i = 0; i < KxJoyReader::numButton; ++i) {
        EXPECT_EQ(reader.button[i].exist, i < 3 ? 1 : 0) << i;
    }
    // The first hat is present although the device reported none: its value can be derived from
    // two axes.
    EXPECT_EQ(reader.hatSwitch[0].exist, 1);
    EXPECT_EQ(reader.hatSwitch[1].exist, 0);
}

// An event is 8 bytes and a read may end inside one. The reader has to keep the incomplete part
// until a later Read brings the rest.
TEST_F(JoyReaderDeviceTest, ReadTakesEventsThatArriveInPieces)
{
    device.InitialAxes(2);
    device.InitialButtons(2);
    SetUpReader();
    const std::string axisEvent = WzTestJoystickPipe::EventBytes(WzTestJoystickPipe::typeAxis, 1, 12345);
    device.Bytes(axisEvent.substr(0, 3));
    reader.Read();
    EXPECT_EQ(reader.axis[1].value, 0) << "three bytes are no event yet";
    // The five missing bytes complete the axis event, and seven bytes of a button event follow, so
    // one Read finishes one event and begins another.
    device.Bytes(axisEvent.substr(3) + WzTestJoystickPipe::EventBytes(WzTestJoystickPipe::typeButton, 1, 1).substr(0, 7));
    reader.Read();
    EXPECT_EQ(reader.axis[1].value, 12345);
    EXPECT_EQ(reader.button[1].value, 0);
    // The eighth byte, the button number 1, completes the event.
    device.Bytes(std::string(1, (char)1));
    reader.Read();
    EXPECT_EQ(reader.button[1].value, 1);
    device.Axis(0, -32768);
    device.Axis(0, 32767);
    reader.Read();
    EXPECT_EQ(reader.axis[0].value, 32767) << "every pending event is taken, the last one wins";
    EXPECT_EQ(reader.axis[0].calibMin, -32768) << "reading keeps the calibration";
}

TEST_F(JoyReaderDeviceTest, ReadStopsAtTheEndOfTheDevice)
{
    device.InitialAxes(1);
    SetUpReader();
    // On the heap, so that it can be destroyed while the reader still lives.
    WzTestJoystickPipe *gone = new WzTestJoystickPipe;
    KxJoyReader other;
    ASSERT_EQ(other.SetUp(0, gone->Path().c_str()), 1);
    delete gone;   // the reader keeps its own end; the writer is gone: poll reports a hang-up
    other.Read();  // returns instead of spinning
    // A hang-up ends the reading but does not close the reader.
    EXPECT_TRUE(other.IsOpen());
}

TEST(JoyReaderTest, SetUpFailsWithoutADevice)
{
    KxRecordingOutput out;
    KxJoyReader reader;
    EXPECT_EQ(reader.SetUp(2, "/nonexistent/js2"), 0);
    EXPECT_FALSE(reader.IsOpen());
    // Reading without an open device returns and changes nothing.
    reader.Read();
    EXPECT_EQ(reader.axis[0].exist, 0);
}

// Hat axes from the calibration file: the signs of the pair give the direction.
TEST_F(JoyReaderDeviceTest, HatSwitchFromFileAxes)
{
    device.InitialAxes(6);
    SetUpReader(0);
    FILE *fp = tmpfile();
    ASSERT_NE(fp, nullptr);
    // The text has no BGNJOY line, as ReadCalibInfoFile takes the body of a block up to ENDJOY.
    fputs("POVAXS 4 5\nENDJOY\n", fp);
    // Needed to go from writing to reading, and to start at the first line.
    rewind(fp);
    KxJoyCalibLineSource in(fp, "calib");
    EXPECT_EQ(reader.ReadCalibInfoFile(in), 1);
    fclose(fp);
    // Only the signs count, not the size: 1, -1 gives 2 just as full deflection would. Negative y
    // is up, and the numbers run clockwise from 1 at the top, so -9, 3 is left and down and gives
    // 6.
    struct Case {
        int x, y, hat;
    } const cases[] = {
        {0, 0, 0}, {0, -20000, 1}, {1, -1, 2}, {32767, 0, 3}, {5, 5, 4}, {0, 20000, 5}, {-9, 3, 6}, {-32767, 0, 7}, {-32767, -32767, 8},
    };
    for (const Case &c : cases) {
        device.Axis(4, c.x);
        device.Axis(5, c.y);
        reader.Read();
        EXPECT_EQ(reader.hatSwitch[0].value, c.hat) << c.x << ", " << c.y;
        EXPECT_EQ(reader.hatSwitch[0].GetDiscreteValue(), c.hat);
    }
}

// Both axes are at their extreme, which gave 8 with a POVAXS line; without one they remain
// ordinary axes.
TEST_F(JoyReaderDeviceTest, WithoutHatAxesTheHatStaysNeutral)
{
    device.InitialAxes(6);
    SetUpReader(0);
    device.Axis(4, -32767);
    device.Axis(5, -32767);
    reader.Read();
    EXPECT_EQ(reader.hatSwitch[0].value, 0);
}

class JoyCalibFileTest : public ::testing::Test {
protected:
    // Uses dir, which therefore has to be declared before home.
    JoyCalibFileTest() : home("HOME", dir.Path().c_str()) {}

    std::string FileName(void) const { return dir.Join(".kxjoycalib"); }

    // Readers on pipes with the given device numbers, each with its first numAxes axes.
    void OpenReaders(std::initializer_list<int> joyIds, int numAxes)
    {
        KxRecordingOutput quiet;
        // Starts over, so a test can call this again with other device numbers. There are three
        // pipes and readers, so at most three numbers fit.
        n = 0;
        for (int joyId : joyIds) {
            devices[n].InitialAxes(numAxes);
            ASSERT_EQ(readers[n].SetUp(joyId, devices[n].Path().c_str()), 1);
            ++n;
        }
    }

    KxTestDir dir;
    KxTestEnv home;
    WzTestJoystickPipe devices[3];
    KxJoyReader readers[3];
    int n = 0;
};

TEST_F(JoyCalibFileTest, SaveWritesOneBlockPerReaderAndLoadReadsItBack)
{
    OpenReaders({0, 1}, 3);
    readers[0].axis[0].calibCenter = 10;
    readers[0].axis[0].calibMin = -20000;
    readers[0].axis[0].calibMax = 31000;
    // Lies below the 16-bit range, so the file has to carry wider numbers.
    readers[1].axis[2].calibCenter = -33768;  // the widest a capture can leave
    ASSERT_EQ(KxJoyReaderSaveJoystickCalibrationInfo(n, readers), 1);
    // Each existing axis gets one line with its index, centre, minimum and maximum; the axes the
    // device lacks are left out.
    EXPECT_EQ(KxTestReadFile(FileName()), "BGNJOY 0\nAXSINF 0 10 -20000 31000\nAXSINF 1 0 -32768 32767\nAXSINF 2 0 -32768 32767\nENDJOY\n"
                                          "BGNJOY 1\nAXSINF 0 0 -32768 32767\nAXSINF 1 0 -32768 32767\nAXSINF 2 -33768 -32768 32767\nENDJOY\n");

    // New readers on new pipes, so matching values can only have come from the file.
    WzTestJoystickPipe again[2];
    KxJoyReader loaded[2];
    {
        KxRecordingOutput quiet;
        for (int i = 0; i < 2; ++i) {
            again[i].InitialAxes(3);
            ASSERT_EQ(loaded[i].SetUp(i, again[i].Path().c_str()), 1);
        }
    }
    ASSERT_EQ(KxJoyReaderLoadJoystickCalibrationInfo(2, loaded), 1);
    for (int r = 0; r < 2; ++r) {
        for (int a = 0; a < 3; ++a) {
            EXPECT_EQ(loaded[r].axis[a].calibCenter, readers[r].axis[a].calibCenter) << r << "/" << a;
            EXPECT_EQ(loaded[r].axis[a].calibMin, readers[r].axis[a].calibMin) << r << "/" << a;
            EXPECT_EQ(loaded[r].axis[a].calibMax, readers[r].axis[a].calibMax) << r << "/" << a;
        }
    }
}

TEST_F(JoyCalibFileTest, HatAxesAreWrittenAndReadBack)
{
    OpenReaders({0}, 6);
    // The hat axes enter the reader through the file; the save then has to write them back after
    // the axis lines.
    KxTestWriteFile(FileName(), "BGNJOY 0\nPOVAXS 4 5\nENDJOY\n");
    ASSERT_EQ(KxJoyReaderLoadJoystickCalibrationInfo(n, readers), 1);
    ASSERT_EQ(KxJoyReaderSaveJoystickCalibrationInfo(n, readers), 1);
    EXPECT_NE(KxTestReadFile(FileName()).find("POVAXS 4 5\nENDJOY\n"), std::string::npos);
}

// Blocks go by device number: a block for a device that is not open is skipped, and a gap in
// the device numbers never gives one stick another's calibration.
TEST_F(JoyCalibFileTest, BlocksGoToTheReaderOfTheirDeviceNumber)
{
    const std::string file = "BGNJOY 0\nAXSINF 0 100 -1000 1000\nENDJOY\n"
                             "BGNJOY 5\nAXSINF 0 555 -5000 5000\nENDJOY\n"
                             "BGNJOY 1\nAXSINF 0 111 -1100 1100\nENDJOY\n";
    struct Case {
        std::initializer_list<int> joyIds;
        int expectedCentre[2];
    } const cases[] = {
        {{0, 1}, {100, 111}},  // block 5 skipped while two joysticks are open
        {{1, 5}, {111, 555}},  // only the second and the sixth device present
        {{2, 3}, {0, 0}},      // nothing for them: the device's range stays
    };
    for (const Case &c : cases) {
        // Setting up the same readers again also resets their calibration: the first one holds 111
        // after the second case and must be back at 0 in the third.
        OpenReaders(c.joyIds, 1);
        KxTestWriteFile(FileName(), file);
        ASSERT_EQ(KxJoyReaderLoadJoystickCalibrationInfo(n, readers), 1);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(readers[i].axis[0].calibCenter, c.expectedCentre[i]) << "device " << readers[i].joyId;
        }
    }
}

TEST_F(JoyCalibFileTest, BadLinesAreSkippedWithAMessageNamingTheLine)
{
    OpenReaders({0}, 6);
    KxTestWriteFile(FileName(), "BGNJOY 0\n"
                                "AXSINF 6 1 2 3\n"
                                "AXSINF -1 1 2 3\n"
                                "AXSINF 1 2 3\n"
                                "AXSINF 1 99999 0 1\n"
                                "AXSINF 2 x 0 1\n"
                                "AXSINFO 3 7 -70 70\n"
                                "COMMENT anything\n"
                                "POVAXS 4\n"
                                "POVAXS 4 300\n"
                                "AXSINF 4 1 -2 3\n"
                                "ENDJOY\n");
    KxRecordingOutput out;
    ASSERT_EQ(KxJoyReaderLoadJoystickCalibrationInfo(n, readers), 1);
    const std::string messages = out.Take();
    for (int line : {2, 3, 4, 5, 6, 9, 10}) {
        EXPECT_NE(messages.find(FileName() + " line " + std::to_string(line) + ":"), std::string::npos) << line << "\n" << messages;
    }
    EXPECT_EQ(messages.find(" line 7:"), std::string::npos) << "keywords are their first six characters";
    EXPECT_EQ(messages.find(" line 8:"), std::string::npos) << "another keyword is passed over silently";
    // A rejected line changes nothing: these axes keep the centre from SetUp.
    EXPECT_EQ(readers[0].axis[1].calibCenter, 0);
    EXPECT_EQ(readers[0].axis[2].calibCenter, 0);
    EXPECT_EQ(readers[0].axis[3].calibCenter, 7);
    EXPECT_EQ(readers[0].axis[4].calibMin, -2);
    // Would move the hat if a rejected POVAXS line had left an axis behind.
    devices[0].Axis(4, -32767);
    readers[0].Read();
    EXPECT_EQ(readers[0].hatSwitch[0].value, 0) << "no valid POVAXS line";
}

// The last line lacks its newline too, and must still count in full.
TEST_F(JoyCalibFileTest, ABlockWithoutEndReadsToTheEndOfTheFile)
{
    OpenReaders({0}, 1);
    KxTestWriteFile(FileName(), "BGNJOY 0\nAXSINF 0 5 -6 7");
    ASSERT_EQ(KxJoyReaderLoadJoystickCalibrationInfo(n, readers), 1);
    EXPECT_EQ(readers[0].axis[0].calibCenter, 5);
    EXPECT_EQ(readers[0].axis[0].calibMax, 7);
}

TEST_F(JoyCalibFileTest, NothingIsReadOrWrittenWithoutHome)
{
    OpenReaders({0}, 1);
    // The file exists, so the failures below come from HOME and not from a missing file.
    KxTestWriteFile(FileName(), "BGNJOY 0\nAXSINF 0 5 -6 7\nENDJOY\n");
    for (const char *value : {(const char *)nullptr, ""}) {
        KxTestEnv noHome("HOME", value);
        EXPECT_EQ(KxJoyReaderCalibrationFileName(), "");
        EXPECT_EQ(KxJoyReaderOpenJoystickCalibrationFile("r"), nullptr);
        EXPECT_EQ(KxJoyReaderLoadJoystickCalibrationInfo(n, readers), 0);
        EXPECT_EQ(KxJoyReaderSaveJoystickCalibrationInfo(n, readers), 0);
        EXPECT_EQ(readers[0].axis[0].calibCenter, 0);
    }
    // The failed saves must leave the existing file untouched.
    EXPECT_EQ(KxTestReadFile(FileName()), "BGNJOY 0\nAXSINF 0 5 -6 7\nENDJOY\n");
}

TEST_F(JoyCalibFileTest, AFailedWriteIsReported)
{
    OpenReaders({0, 1}, 6);
    // The first two lines alone need 9 + 24 = 33 bytes, so a limit of 20 is bound to stop the
    // save, which must then return 0 and print a message.
    KxTestFileSizeLimit limit(20);
    KxRecordingOutput out;
    EXPECT_EQ(KxJoyReaderSaveJoystickCalibrationInfo(n, readers), 0);
    EXPECT_NE(out.Take().find("Cannot write the joystick calibration file"), std::string::npos);
}

}  // namespace
