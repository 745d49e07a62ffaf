// Untrusted ground-to-air defence set-up files: the input is read; a file that reads is
// written back and read again. The sanitizers catch overruns; the harness traps when the
// written file is refused or reads back to other encoded lines, field or ground object.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/wzmissionsetup.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxFuzzWithSetUpFile("gndtoairsetup", data, size, [](const std::wstring &input, const std::wstring &written) {
        WzGroundToAirDefenseMissionInfo info;
        if (info.Load(input.c_str()) == KXOK) {
            KxFuzzCheck(info.Save(written.c_str()) == KXOK);
            WzGroundToAirDefenseMissionInfo again;
            KxFuzzCheck(again.Load(written.c_str()) == KXOK);
            KxFuzzCheck(KxFuzzSameLines(info.Encode(), again.Encode()));
            KxFuzzCheck(strcmp(info.fieldName.Txt(), again.fieldName.Txt()) == 0 && info.gobId == again.gobId);
        }
    });
    return 0;
}
