// Untrusted joystick calibration files: the input is loaded into three readers (device
// numbers 0, 1 and 5, every axis present); the calibration they got is written, loaded into
// fresh readers and written again. The sanitizers catch overruns; the harness traps when a
// loaded value lies outside the range the reader accepts, a calibrated value leaves -1 to 1,
// or the second file differs from the first.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/kxjoyreader.h"

namespace {

enum { numReader = 3 };

void MakeReaders(KxJoyReader readers[numReader])
{
    const int joyIds[numReader] = {0, 1, 5};
    for (int i = 0; i < numReader; ++i) {
        readers[i].joyId = joyIds[i];
        for (KxJoyReaderAxis &a : readers[i].axis) {
            a.exist = 1;
        }
    }
}

void Load(FILE *fp, KxJoyReader readers[numReader])
{
    rewind(fp);
    KxFuzzCheck(KxJoyReaderLoadJoystickCalibrationInfo(fp, "fuzz", numReader, readers) == 1);
}

std::string Write(const KxJoyReader readers[numReader])
{
    FILE *fp = tmpfile();
    KxFuzzCheck(fp != nullptr);
    for (int i = 0; i < numReader; ++i) {
        KxFuzzCheck(readers[i].WriteCalibInfoFile(fp) == 1);
    }
    std::string text;
    rewind(fp);
    for (int c = getc(fp); c != EOF; c = getc(fp)) {
        text.push_back((char)c);
    }
    fclose(fp);
    return text;
}

void CheckValues(const KxJoyReader readers[numReader])
{
    for (int i = 0; i < numReader; ++i) {
        for (KxJoyReaderAxis a : readers[i].axis) {
            for (int v : {(int)KxJoyReaderAxis::calibLowest, a.calibMin, a.calibCenter, a.calibMax, (int)KxJoyReaderAxis::calibHighest}) {
                KxFuzzCheck(KxJoyReaderAxis::calibLowest <= v && v <= KxJoyReaderAxis::calibHighest);
                a.value = v;
                const double c = a.GetCalibratedValue();
                KxFuzzCheck(-1.0 <= c && c <= 1.0);
            }
        }
    }
}

FILE *FileOf(const std::string &text)
{
    FILE *fp = tmpfile();
    KxFuzzCheck(fp != nullptr);
    KxFuzzCheck(fwrite(text.data(), 1, text.size(), fp) == text.size());
    return fp;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static KxFuzzQuietSink sink;
    KxStreamSink *before = KxStreamSink::Install(&sink);
    KxFuzzSilenceMessages();
    FILE *input = FileOf(std::string((const char *)data, size));
    KxJoyReader loaded[numReader];
    MakeReaders(loaded);
    Load(input, loaded);
    fclose(input);
    CheckValues(loaded);
    const std::string first = Write(loaded);

    FILE *again = FileOf(first);
    KxJoyReader reloaded[numReader];
    MakeReaders(reloaded);
    Load(again, reloaded);
    fclose(again);
    KxFuzzCheck(Write(reloaded) == first);
    KxStreamSink::Install(before);
    return 0;
}
