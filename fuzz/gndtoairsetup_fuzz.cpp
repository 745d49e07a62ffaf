// Untrusted ground-to-air defence set-up files: the input is read; a file that reads is
// written back and read again. The sanitizers catch overruns; the harness traps when the
// written file is refused or reads back to other encoded lines, field or ground object.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "app/wzmessagebox.h"
#include "app/wzmissionsetup.h"
#include "base/kxprintf.h"
#include "fuzz/fuzz_check.h"

namespace {

std::wstring GndToAirTempName(const char *what)
{
    const std::string name = "/tmp/kx_gndtoairsetup_fuzz_" + std::to_string(getpid()) + "_" + what;
    return std::wstring(name.begin(), name.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static KxFuzzQuietSink sink;
    KxStreamSink *before = KxStreamSink::Install(&sink);
    WzSetAutoAnswerMessageBox(KXTRUE);
    const std::wstring input = GndToAirTempName("in"), written = GndToAirTempName("out");
    const std::string inputName(input.begin(), input.end()), writtenName(written.begin(), written.end());
    FILE *fp = fopen(inputName.c_str(), "wb");
    if (fp != nullptr) {
        if (size > 0) {
            fwrite(data, 1, size, fp);
        }
        fclose(fp);
        WzGroundToAirDefenseMissionInfo info;
        if (info.Load(input.c_str()) == KXOK) {
            KxFuzzCheck(info.Save(written.c_str()) == KXOK);
            WzGroundToAirDefenseMissionInfo again;
            KxFuzzCheck(again.Load(written.c_str()) == KXOK);
            KxFuzzCheck(KxFuzzSameLines(info.Encode(), again.Encode()));
            KxFuzzCheck(strcmp(info.fieldName.Txt(), again.fieldName.Txt()) == 0 && info.gobId == again.gobId);
        }
    }
    remove(inputName.c_str());
    remove(writtenName.c_str());
    KxStreamSink::Install(before);
    return 0;
}
