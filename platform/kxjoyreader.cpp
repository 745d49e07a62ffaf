/*
 * Reads joysticks through the Linux joystick device, keeps the latest value of each axis and
 * button, and stores calibration as text below HOME. SetUp opens a device and takes its first
 * events, which decide what exists; later calls of Read update values alone. Both paths go through
 * ReadPendingEvents, which cuts the byte stream into events for TakeEvent. Calibration blocks are
 * matched to readers by device number, and opening a device resets axis calibration, so loading
 * has to follow set-up.
 */
#include "platform/kxjoyreader.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "base/kxprintf.h"

namespace {

// An event is eight bytes long and its number is a single byte, hence the maximum of 255.
enum { eventSize = 8, eventButton = 0x01, eventAxis = 0x02, maxEventNumber = 255 };

const char *const calibFileName = ".kxjoycalib";

// Hat direction number from the signs of the two hat axes (x right, y backward).
int HatFromAxes(int x, int y)
{
    static const int table[3][3] = {
        // y < 0, y == 0, y > 0
        {8, 7, 6},  // x < 0
        {1, 0, 5},  // x == 0
        {2, 3, 4},  // x > 0
    };
    const int column = (y < 0 ? 0 : (y == 0 ? 1 : 2));
    const int row = (x < 0 ? 0 : (x == 0 ? 1 : 2));
    return table[row][column];
}

// Keywords must be six characters long. What follows them is not looked at, and a shorter line
// simply does not match.
bool IsKeyword(const std::string &line, const char *keyword)
{
    return line.compare(0, 6, keyword) == 0;
}

bool IsBlank(char c)
{
    // The carriage return counts as blank so that lines ending in CR LF parse as well.
    return c == ' ' || c == '\t' || c == '\r';
}

// The whitespace-separated integers after a line's first word (whose first six characters
// are its keyword); false when one of them is not a number or does not fit a long.
bool ParseNumbers(const std::string &line, std::vector<long> &numbers)
{
    numbers.clear();
    const char *p = line.c_str();
    while (*p != 0 && !IsBlank(*p)) {
        ++p;
    }
    for (;;) {
        while (IsBlank(*p)) {
            ++p;
        }
        if (*p == 0) {
            return true;
        }
        char *end = nullptr;
        // strtol sets errno on overflow but does not clear it on success, so an old error would be
        // taken for a new one.
        errno = 0;
        const long v = strtol(p, &end, 10);
        // Refuses a word without digits, a value beyond long, and digits with something attached,
        // such as "12x".
        if (end == p || errno != 0 || (*end != 0 && !IsBlank(*end))) {
            return false;
        }
        numbers.push_back(v);
        p = end;
    }
}

bool InRange(long v, long lowest, long highest)
{
    return lowest <= v && v <= highest;
}

}  // namespace

// Scales each side of the centre by its own span, so an off-centre stick still reaches both ends.
// With centre 100, minimum -900 and maximum 600, a value of 350 gives 250 / 500 = 0.5 and -400
// gives -500 / 1000 = -0.5. Values beyond the limits are clamped.
double KxJoyReaderAxis::GetCalibratedValue(void) const
{
    double divisor = 0.0;
    if (value > calibCenter) {
        divisor = (double)calibMax - (double)calibCenter;
    } else if (value < calibCenter) {
        divisor = (double)calibCenter - (double)calibMin;
    }
    // Zero at the exact centre, and also when the limit on that side equals the centre, where the
    // division would fail.
    if (divisor == 0.0) {
        return 0.0;
    }
    return std::clamp(((double)value - (double)calibCenter) / divisor, -1.0, 1.0);
}

void KxJoyReaderAxis::CaptureCenter(void)
{
    // Uses the last value received, so the stick should be at rest and Read called before.
    calibCenter = value;
}

// Sets the limits from the centre, so CaptureCenter comes first. With a positive margin they start
// crossed, minimum above and maximum below the centre, and CaptureMinMax then moves them outwards
// with each reading.
void KxJoyReaderAxis::BeginCaptureMinMax(void)
{
    calibMin = calibCenter + captureMargin;
    calibMax = calibCenter - captureMargin;
}

void KxJoyReaderAxis::CaptureMinMax(void)
{
    calibMin = std::min(calibMin, value);
    calibMax = std::max(calibMax, value);
}

void KxJoyReaderAxis::CenterFromMinMax(void)
{
    // Integer division drops the fraction towards zero: -32768 and 32767 give -1 / 2 = 0.
    calibCenter = (calibMin + calibMax) / 2;
}

// Maps an angle to eight directions: the four exact angles give the odd numbers 1, 3, 5 and 7, and
// anything between two of them gives the even number between. Neutral is tested first, before any
// comparison of ranges.
int KxJoyReaderHatSwitch::GetDiscreteValue(void) const
{
    const int v = value;
    if (v == valueNeutral) {
        return 0;
    }
    if (v == value0Deg) {
        return 1;
    }
    if (value0Deg < v && v < value90Deg) {
        return 2;
    }
    if (v == value90Deg) {
        return 3;
    }
    if (value90Deg < v && v < value180Deg) {
        return 4;
    }
    if (v == value180Deg) {
        return 5;
    }
    if (value180Deg < v && v < value270Deg) {
        return 6;
    }
    if (v == value270Deg) {
        return 7;
    }
    if (v > value270Deg) {
        return 8;
    }
    return 0;
}

// A last line without a newline is still returned, and an empty line is a success with empty text;
// false means that nothing was left. The newline is dropped.
bool KxJoyCalibLineSource::GetLine(std::string &line)
{
    line.clear();
    int c = getc(fp);
    if (c == EOF) {
        return false;
    }
    ++lineNumber;
    while (c != EOF && c != '\n') {
        line.push_back((char)c);
        c = getc(fp);
    }
    return true;
}

void KxJoyCalibLineSource::ReportSkipped(const char *why) const
{
    // The number is that of the line read last, so a report must come before the next GetLine.
    KxErrOut("%s line %d: %s; the line is skipped.\n", fileName, lineNumber, why);
}

KxJoyReader::~KxJoyReader()
{
    Close();
}

int KxJoyReader::SetUp(int joyId, const SetUpInfo &info)
{
    (void)info;
    char primary[64], fallback[64];
    snprintf(primary, sizeof(primary), "/dev/input/js%d", joyId);
    snprintf(fallback, sizeof(fallback), "/dev/js%d", joyId);
    // The second path is tried only when the first does not open.
    return Open(joyId, primary) != 0 || Open(joyId, fallback) != 0 ? 1 : 0;
}

int KxJoyReader::SetUp(int joyId, const char *path)
{
    return Open(joyId, path);
}

// Reports the device number, opens the path without blocking (a FIFO opens without a writer)
// and takes what the device reported at once. 0, no device, when the path does not open.
int KxJoyReader::Open(int joyId, const char *path)
{
    KxPrintf("Checking Joy [%d] Caps.\n", joyId);
    // Must come before fd is overwritten, or the old descriptor would leak. It also drops the
    // partial event of the old device, which would misalign the new stream.
    Close();
    this->joyId = joyId;
    ResetElements();
    // No event has a negative number, so no axis drives the hat until a "POVAXS" line names two.
    povAxisX = povAxisY = -1;
    povValueX = povValueY = 0;
    fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    // The Linux joystick driver first reports the state of each control after an open; these
    // events mark what exists.
    ReadPendingEvents(true);
    return 1;
}

void KxJoyReader::Close(void)
{
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
    numPartial = 0;
}

void KxJoyReader::ResetElements(void)
{
    for (KxJoyReaderAxis &a : axis) {
        a.exist = 0;
        a.value = 0;
    }
    for (KxJoyReaderButton &b : button) {
        b.exist = 0;
    }
    // The first hat always exists because it is computed from two axes rather than reported by the
    // device.
    hatSwitch[0].exist = 1;
    hatSwitch[0].value = 0;
    for (int i = 1; i < numHatSwitch; ++i) {
        hatSwitch[i].exist = 0;
    }
}

void KxJoyReader::Read(void)
{
    if (fd >= 0) {
        // A control that first reports here gets its value but is not marked as existing.
        ReadPendingEvents(false);
    }
}

// Takes every event that is there: the device is open without blocking, so a read returns
// what is pending, up to a block of events at a time, and fails at once when nothing is. The
// loop ends when the device has nothing more, reached its end (a closed pipe) or failed (an
// unplugged stick), so it never waits and never spins. The bytes of an event that has not
// arrived whole wait in front of the next read.
void KxJoyReader::ReadPendingEvents(bool settingUp)
{
    enum { blockEvents = 64 };
    unsigned char block[blockEvents * eventSize];
    for (;;) {
        // The held bytes go in front of the new ones, so the block starts at an event boundary.
        // Fewer than eight are held, which leaves room to read.
        memcpy(block, partial, (size_t)numPartial);
        const ssize_t n = read(fd, block + numPartial, sizeof(block) - (size_t)numPartial);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        // With 3 bytes held and 16 read, total is 19: two events are taken and 3 bytes are held
        // again.
        const int total = numPartial + (int)n;
        int at = 0;
        for (; at + eventSize <= total; at += eventSize) {
            TakeEvent(block + at, settingUp);
        }
        numPartial = total - at;
        memcpy(partial, block + at, (size_t)numPartial);
    }
}

void KxJoyReader::TakeEvent(const unsigned char event[8], bool settingUp)
{
    // Bytes 4 and 5 are the value, low byte first. The cast to short restores the sign: 0x00, 0x80
    // is 0x8000 and becomes -32768.
    const int value = (short)(unsigned short)(event[4] | (event[5] << 8));
    const int type = event[6];
    const int number = event[7];
    // The type is tested by bits, not for equality, because the driver sets a further bit on
    // events that report the initial state. The number comes from the device and must be checked
    // before it is an index.
    if ((type & eventButton) != 0 && number < numButton) {
        if (settingUp) {
            button[number].exist = 1;
        }
        button[number].value = value;
    }
    if ((type & eventAxis) != 0) {
        if (number < numAxis) {
            // Default calibration is given at set-up alone, so later events leave loaded or
            // captured values in place.
            if (settingUp) {
                axis[number].exist = 1;
                axis[number].calibCenter = 0;
                axis[number].calibMin = -32768;
                axis[number].calibMax = 32767;
            }
            axis[number].value = value;
        }
        // Stands outside the numAxis check, since a hat may use axis numbers that have no entry in
        // axis. Each event brings one axis, so the other's last value is kept for the direction.
        if (number == povAxisX) {
            povValueX = value;
        }
        if (number == povAxisY) {
            povValueY = value;
        }
        if (number == povAxisX || number == povAxisY) {
            hatSwitch[0].value = HatFromAxes(povValueX, povValueY);
        }
    }
}

// Writes "BGNJOY 0", then one line such as "AXSINF 0 0 -32768 32767" for each existing axis, the
// hat axes and "ENDJOY". After a failure nothing more is printed. Output is buffered, so a full
// disk may show up only when the caller closes the file.
int KxJoyReader::WriteCalibInfoFile(FILE *fp) const
{
    bool written = fprintf(fp, "BGNJOY %d\n", joyId) > 0;
    for (int i = 0; i < numAxis; ++i) {
        if (axis[i].exist != 0) {
            written = written && fprintf(fp, "AXSINF %d %d %d %d\n", i, axis[i].calibCenter, axis[i].calibMin, axis[i].calibMax) > 0;
        }
    }
    // Unset axes are -1, which the reader would refuse as out of range, so the line is left out.
    if (povAxisX >= 0 && povAxisY >= 0) {
        written = written && fprintf(fp, "POVAXS %d %d\n", povAxisX, povAxisY) > 0;
    }
    written = written && fprintf(fp, "ENDJOY\n") > 0;
    return written ? 1 : 0;
}

// Expects the "BGNJOY" line to be consumed already. Returns 1 at "ENDJOY" and 0 when the input
// ends before it; values taken until then stay. A bad line is reported and changes nothing, and
// lines with other keywords are passed over silently.
int KxJoyReader::ReadCalibInfoFile(KxJoyCalibLineSource &in)
{
    std::string line;
    std::vector<long> numbers;
    while (in.GetLine(line)) {
        if (IsKeyword(line, "ENDJOY")) {
            return 1;
        }
        if (IsKeyword(line, "AXSINF")) {
            if (!ParseNumbers(line, numbers) || numbers.size() < 4) {
                in.ReportSkipped("an axis needs its number, centre, minimum and maximum");
            } else if (!InRange(numbers[0], 0, numAxis - 1)) {
                in.ReportSkipped("the axis number is not 0 to 5");
            } else if (!InRange(numbers[1], KxJoyReaderAxis::calibLowest, KxJoyReaderAxis::calibHighest) ||
                       !InRange(numbers[2], KxJoyReaderAxis::calibLowest, KxJoyReaderAxis::calibHighest) ||
                       !InRange(numbers[3], KxJoyReaderAxis::calibLowest, KxJoyReaderAxis::calibHighest)) {
                in.ReportSkipped("a calibration value is outside the axis's range");
            } else {
                KxJoyReaderAxis &a = axis[numbers[0]];
                a.calibCenter = (int)numbers[1];
                a.calibMin = (int)numbers[2];
                a.calibMax = (int)numbers[3];
            }
        } else if (IsKeyword(line, "POVAXS")) {
            if (!ParseNumbers(line, numbers) || numbers.size() < 2) {
                in.ReportSkipped("the hat switch needs two axis numbers");
            } else if (!InRange(numbers[0], 0, maxEventNumber) || !InRange(numbers[1], 0, maxEventNumber)) {
                in.ReportSkipped("a hat switch axis number is not 0 to 255");
            } else {
                // The hat value itself changes with the next event of either axis.
                povAxisX = (int)numbers[0];
                povAxisY = (int)numbers[1];
            }
        }
    }
    return 0;
}

// Fills the readers without gaps: with devices 0 and 2 present, readers[0] has joyId 0 and
// readers[1] has joyId 2. A reader whose device did not open is used again for the next number, so
// an index is not a device number.
int KxJoyReaderSetUpJoystick(int &nJoystick, KxJoyReader readers[], int maximum)
{
    nJoystick = 0;
    const KxJoyReader::SetUpInfo info;
    for (int joyId = 0; joyId < maximum && nJoystick < maximum; ++joyId) {
        if (readers[nJoystick].SetUp(joyId, info) != 0) {
            ++nJoystick;
        }
    }
    return nJoystick;
}

std::string KxJoyReaderCalibrationFileName(void)
{
    const char *home = getenv("HOME");
    // An empty name tells callers that there is no place for the file; otherwise an empty HOME
    // would put it at the root.
    if (home == nullptr || home[0] == 0) {
        return std::string();
    }
    return std::string(home) + "/" + calibFileName;
}

// Null stands both for a missing HOME and for a failed fopen. The caller closes the file.
FILE *KxJoyReaderOpenJoystickCalibrationFile(const char *mode)
{
    const std::string fn = KxJoyReaderCalibrationFileName();
    return fn.empty() ? nullptr : fopen(fn.c_str(), mode);
}

int KxJoyReaderSaveJoystickCalibrationInfo(int nJoystick, const KxJoyReader readers[])
{
    // Mode "w" empties the old file at once, so calibration of devices not among these readers is
    // lost.
    FILE *fp = KxJoyReaderOpenJoystickCalibrationFile("w");
    if (fp == nullptr) {
        return 0;
    }
    bool written = true;
    for (int i = 0; i < nJoystick; ++i) {
        written = written && readers[i].WriteCalibInfoFile(fp) != 0;
    }
    // fclose stands first so that it runs even after a failed write. Its result counts, because it
    // flushes the last buffered bytes.
    written = (fclose(fp) == 0) && written;
    if (!written) {
        KxErrOut("Cannot write the joystick calibration file %s.\n", KxJoyReaderCalibrationFileName().c_str());
    }
    return written ? 1 : 0;
}

int KxJoyReaderLoadJoystickCalibrationInfo(int nJoystick, KxJoyReader readers[])
{
    FILE *fp = KxJoyReaderOpenJoystickCalibrationFile("r");
    if (fp == nullptr) {
        return 0;
    }
    const std::string fn = KxJoyReaderCalibrationFileName();
    const int result = KxJoyReaderLoadJoystickCalibrationInfo(fp, fn.c_str(), nJoystick, readers);
    fclose(fp);
    return result;
}

// Each "BGNJOY" block goes to the opened reader of its device number, the rest of a block of
// a device that is not open (or a number that is no number) is passed over up to the next
// "BGNJOY", which starts a block of its own.
int KxJoyReaderLoadJoystickCalibrationInfo(FILE *fp, const char *fileName, int nJoystick, KxJoyReader readers[])
{
    KxJoyCalibLineSource in(fp, fileName);
    std::string line;
    std::vector<long> numbers;
    bool haveLine = in.GetLine(line);
    while (haveLine) {
        if (!IsKeyword(line, "BGNJOY")) {
            haveLine = in.GetLine(line);
            continue;
        }
        KxJoyReader *reader = nullptr;
        if (ParseNumbers(line, numbers) && !numbers.empty()) {
            for (int i = 0; i < nJoystick; ++i) {
                // Compared as long, so a huge number in the file cannot wrap round to a valid
                // device.
                if (readers[i].joyId == numbers[0]) {
                    reader = &readers[i];
                    break;
                }
            }
        } else {
            in.ReportSkipped("a joystick block needs its device number");
        }
        if (reader != nullptr) {
            // The result is not needed: if the input ended inside the block, the next GetLine
            // returns false and ends the loop.
            reader->ReadCalibInfoFile(in);
            haveLine = in.GetLine(line);
        } else {
            // Stops with the next "BGNJOY" still in line, so the outer loop handles it instead of
            // reading past it.
            do {
                haveLine = in.GetLine(line);
            } while (haveLine && !IsKeyword(line, "BGNJOY"));
        }
    }
    // Skipped lines do not count as failure; 1 means that the input was read through.
    return 1;
}
