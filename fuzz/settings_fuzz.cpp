// Untrusted settings files: the input is written to a file and read by the flight
// settings, program option and network settings readers, each result written back and read
// again. The sanitizers catch overruns; the harness traps when a reader's own output cannot
// be written or fails to read back where its reader never fails.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "app/wzflightconfig.h"
#include "app/wznetconfig.h"
#include "app/wzoption.h"
#include "base/kxprintf.h"
#include "fuzz/fuzz_check.h"

namespace {

// Every message is dropped: the readers report each bad line.
std::wstring SettingsTempName(const char *what)
{
    const std::string name = "/tmp/kx_settings_fuzz_" + std::to_string(getpid()) + "_" + what;
    return std::wstring(name.begin(), name.end());
}

template <class Settings>
void ReadWriteRead(const std::wstring &input, const std::wstring &written, bool readBackNeverFails)
{
    Settings settings;
    settings.Load(input.c_str());
    if (settings.Save(written.c_str()) != KXOK) {
        __builtin_trap();
    }
    Settings again;
    if (again.Load(written.c_str()) != KXOK && readBackNeverFails) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static KxFuzzQuietSink sink;
    KxStreamSink *before = KxStreamSink::Install(&sink);
    const std::wstring input = SettingsTempName("in"), written = SettingsTempName("out");
    const std::string inputName(input.begin(), input.end()), writtenName(written.begin(), written.end());
    FILE *fp = fopen(inputName.c_str(), "wb");
    if (fp != nullptr) {
        fwrite(data, 1, size, fp);
        fclose(fp);
        ReadWriteRead<WzFlightConfig>(input, written, false);
        ReadWriteRead<WzOption>(input, written, true);
        ReadWriteRead<WzNetConfig>(input, written, true);
    }
    remove(inputName.c_str());
    remove(writtenName.c_str());
    KxStreamSink::Install(before);
    return 0;
}
