#ifndef KX_PLATFORM_KXJOYREADER_H
#define KX_PLATFORM_KXJOYREADER_H

#include <cstdio>
#include <string>

// One Linux joystick device read without ever blocking: six axes, 32 buttons and a hat
// switch built from a pair of axes named in the calibration file. Each axis keeps a centre,
// minimum and maximum in raw units that turn its raw value into a calibrated -1 to 1.
//
// The device speaks the Linux joystick interface: 8-byte events of a 32-bit time in ms, a
// signed 16-bit value, an 8-bit type (bit 0 button, bit 1 axis; the initial-state flag 0x80
// is not looked at) and an 8-bit element number. An event that arrives in pieces (a pipe
// fed by a test) is put together before it counts.
//
// The calibration of every opened joystick is one text file, "$HOME/.kxjoycalib", one block
// per reader: "BGNJOY <device number>", an "AXSINF <axis> <centre> <min> <max>" line for each
// axis the device has, "POVAXS <x axis> <y axis>" when the hat switch has its axes, "ENDJOY".
// A block is given to the opened reader of that device number; blocks of devices that are not
// open are skipped. Without HOME (or with it empty) nothing is read or written.
// Main thread only.

class KxJoyReaderElement {
public:
    int exist = 0;  // 1 when the device reported this element
    int value = 0;  // the last raw value
};

class KxJoyReaderAxis : public KxJoyReaderElement {
public:
    // Raw-unit limits of a calibration value: the 16-bit range widened by the margin that
    // BeginCaptureMinMax sets around a centre.
    enum { captureMargin = 1000, calibLowest = -32768 - captureMargin, calibHighest = 32768 + captureMargin };

    double GetCalibratedValue(void) const;  // -1 to 1; 0 at the centre and where a side has no range
    void CaptureCenter(void);               // the centre becomes the raw value
    void BeginCaptureMinMax(void);          // minimum above maximum, so the first captured value replaces both
    void CaptureMinMax(void);               // widens minimum and maximum to the raw value
    void CenterFromMinMax(void);            // the centre becomes the middle of minimum and maximum

    int calibCenter = 32768;  // raw units
    int calibMin = 31768;
    int calibMax = 33768;
};

class KxJoyReaderButton : public KxJoyReaderElement {};  // value non-zero while pressed

// A hat switch's raw value is a direction number: 0 neutral, 1 forward, then clockwise in
// steps of 45 degrees (3 right, 5 backward, 7 left, 8 forward-left).
class KxJoyReaderHatSwitch : public KxJoyReaderElement {
public:
    int GetDiscreteValue(void) const;  // 0 to 8 by the five position values

    int valueNeutral = 0;  // raw value seen in each position
    int value0Deg = 1;
    int value90Deg = 3;
    int value180Deg = 5;
    int value270Deg = 7;
};

// Lines of a calibration file with their numbers, for the messages about bad lines.
class KxJoyCalibLineSource {
public:
    KxJoyCalibLineSource(FILE *fp, const char *fileName) : fp(fp), fileName(fileName) {}

    bool GetLine(std::string &line);            // the next line without its end; false at the end of the file
    void ReportSkipped(const char *why) const;  // names the file and the line just read
    int GetLineNumber(void) const { return lineNumber; }

private:
    FILE *fp;
    const char *fileName;
    int lineNumber = 0;
};

class KxJoyReader {
public:
    enum { numAxis = 6, numButton = 32, numHatSwitch = 4 };

    class SetUpInfo {};  // nothing yet

    KxJoyReader() = default;
    ~KxJoyReader();  // closes the device
    KxJoyReader(const KxJoyReader &) = delete;
    KxJoyReader &operator=(const KxJoyReader &) = delete;

    // Opening: "/dev/input/js<n>", else "/dev/js<n>"; or a given path (a test's pipe). Every
    // pending event is read (each axis reported gets the full range as its calibration).
    // 0 when nothing opens; the reader then holds no device.
    int SetUp(int joyId, const SetUpInfo &info);
    int SetUp(int joyId, const char *path);
    void Close(void);  // forgets the device; its elements stay as they were

    void Read(void);  // takes every pending event; nothing without a device
    bool IsOpen(void) const { return fd >= 0; }

    // Calibration blocks (the file's format is above)
    int WriteCalibInfoFile(FILE *fp) const;           // this reader's block; 0 when the write fails
    int ReadCalibInfoFile(KxJoyCalibLineSource &in);  // the rest of a block; 1 at its "ENDJOY", 0 at the end of the file

    int joyId = -1;  // the device number opened
    KxJoyReaderAxis axis[numAxis];
    KxJoyReaderButton button[numButton];
    KxJoyReaderHatSwitch hatSwitch[numHatSwitch];

private:
    int Open(int joyId, const char *path);
    void ResetElements(void);
    void ReadPendingEvents(bool settingUp);
    void TakeEvent(const unsigned char event[8], bool settingUp);
    void UpdateHatFromAxes(void);

    int fd = -1;                       // the open device, -1 none
    int povAxisX = -1, povAxisY = -1;  // axes that drive hat switch 0, -1 none (from the calibration file)
    int povValueX = 0, povValueY = 0;  // their last raw values
    unsigned char partial[8] = {};     // the bytes of an event that has not arrived whole
    int numPartial = 0;
};

int KxJoyReaderSetUpJoystick(int &nJoystick, KxJoyReader readers[], int maximum);        // device numbers 0 to maximum-1 into the first slots; the count
std::string KxJoyReaderCalibrationFileName(void);                                        // "$HOME/.kxjoycalib"; empty without HOME
FILE *KxJoyReaderOpenJoystickCalibrationFile(const char *mode);                          // fopen of that file; null without HOME or on failure
int KxJoyReaderSaveJoystickCalibrationInfo(int nJoystick, const KxJoyReader readers[]);  // 1 when the whole file was written
int KxJoyReaderLoadJoystickCalibrationInfo(int nJoystick, KxJoyReader readers[]);        // 0 when the file does not open
int KxJoyReaderLoadJoystickCalibrationInfo(FILE *fp, const char *fileName, int nJoystick, KxJoyReader readers[]);  // from an open file

#endif
