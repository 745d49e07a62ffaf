// Untrusted joystick event streams through a pipe. The input's first four bytes choose how
// many bytes the device reports before it is opened (0 to 63), the size of the pieces the
// rest arrives in (1 to 16 bytes, each piece followed by a Read) and the two hat axes; the
// rest is the stream. The harness traps when the reader's state after the stream differs
// from the state that the whole stream's 8-byte events give in one pass, so an event that
// arrives in pieces counts exactly once, and when a hat or calibrated value leaves its range.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "fuzz/fuzz_check.h"
#include "platform/kxjoyreader.h"

namespace {

// The state the stream gives, event by event.
struct Expected {
    int axisExist[KxJoyReader::numAxis] = {}, axisValue[KxJoyReader::numAxis] = {};
    int buttonExist[KxJoyReader::numButton] = {}, buttonValue[KxJoyReader::numButton] = {};
    int hatX = 0, hatY = 0, hat = 0;
};

int Sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

void Apply(Expected &e, const uint8_t *event, bool settingUp, int povX, int povY)
{
    static const int hatBySigns[3][3] = {{8, 7, 6}, {1, 0, 5}, {2, 3, 4}};  // [x sign + 1][y sign + 1]
    const int value = (int16_t)(uint16_t)(event[4] | (event[5] << 8));
    const int type = event[6], number = event[7];
    if ((type & 1) != 0 && number < KxJoyReader::numButton) {
        e.buttonExist[number] |= settingUp ? 1 : 0;
        e.buttonValue[number] = value;
    }
    if ((type & 2) != 0) {
        if (number < KxJoyReader::numAxis) {
            e.axisExist[number] |= settingUp ? 1 : 0;
            e.axisValue[number] = value;
        }
        e.hatX = (number == povX ? value : e.hatX);
        e.hatY = (number == povY ? value : e.hatY);
        if (number == povX || number == povY) {
            e.hat = hatBySigns[Sign(e.hatX) + 1][Sign(e.hatY) + 1];
        }
    }
}

void CheckJoyEvent(const KxJoyReader &reader, const Expected &e)
{
    for (int i = 0; i < KxJoyReader::numAxis; ++i) {
        KxFuzzCheck(reader.axis[i].exist == e.axisExist[i] && reader.axis[i].value == e.axisValue[i]);
        const double c = reader.axis[i].GetCalibratedValue();
        KxFuzzCheck(-1.0 <= c && c <= 1.0);
    }
    for (int i = 0; i < KxJoyReader::numButton; ++i) {
        KxFuzzCheck(reader.button[i].exist == e.buttonExist[i] && reader.button[i].value == e.buttonValue[i]);
    }
    KxFuzzCheck(reader.hatSwitch[0].value == e.hat);
    const int d = reader.hatSwitch[0].GetDiscreteValue();
    KxFuzzCheck(0 <= d && d <= 8);
}

void WriteAll(int fd, const uint8_t *bytes, size_t n)
{
    KxFuzzCheck(n == 0 || write(fd, bytes, n) == (ssize_t)n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static KxFuzzQuietSink sink;
    if (size < 4) {
        return 0;
    }
    KxStreamSink *before = KxStreamSink::Install(&sink);
    const size_t initial = std::min<size_t>(data[0] % 64, size - 4);
    const size_t piece = data[1] % 16 + 1;
    const int povX = data[2], povY = data[3];
    const uint8_t *stream = data + 4;
    const size_t streamSize = size - 4;

    int fds[2];
    KxFuzzCheck(pipe2(fds, O_CLOEXEC) == 0);
    WriteAll(fds[1], stream, initial);
    KxJoyReader reader;
    const std::string path = "/proc/self/fd/" + std::to_string(fds[0]);
    KxFuzzCheck(reader.SetUp(0, path.c_str()) == 1);

    char calib[64];
    snprintf(calib, sizeof(calib), "POVAXS %d %d\nENDJOY\n", povX, povY);
    FILE *fp = tmpfile();
    KxFuzzCheck(fp != nullptr && fputs(calib, fp) >= 0);
    rewind(fp);
    KxJoyCalibLineSource in(fp, "fuzz");
    KxFuzzCheck(reader.ReadCalibInfoFile(in) == 1);
    fclose(fp);

    Expected expected;
    size_t done = 0;
    for (; done + 8 <= initial; done += 8) {
        Apply(expected, stream + done, true, -1, -1);  // the hat axes come from the file after the set-up
    }
    for (size_t at = initial; at < streamSize; at += piece) {
        WriteAll(fds[1], stream + at, std::min(piece, streamSize - at));
        reader.Read();
    }
    for (; done + 8 <= streamSize; done += 8) {
        Apply(expected, stream + done, false, povX, povY);
    }
    CheckJoyEvent(reader, expected);
    close(fds[0]);
    close(fds[1]);
    KxStreamSink::Install(before);
    return 0;
}
