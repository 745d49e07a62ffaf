// Untrusted interception files (the network server's set-up): the input is read, written
// back and read again. The sanitizers catch overruns; the harness traps when the written
// file cannot be read to the same settings, airplane numbers and weapon configuration.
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

std::wstring TempName(const char *what)
{
    const std::string name = "/tmp/kx_missionsetup_fuzz_" + std::to_string(getpid()) + "_" + what;
    return std::wstring(name.begin(), name.end());
}


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static KxFuzzQuietSink sink;
    KxStreamSink *before = KxStreamSink::Install(&sink);
    WzSetAutoAnswerMessageBox(KXTRUE);
    const std::wstring input = TempName("in"), written = TempName("out");
    const std::string inputName(input.begin(), input.end()), writtenName(written.begin(), written.end());
    FILE *fp = fopen(inputName.c_str(), "wb");
    if (fp != nullptr) {
        if (size > 0) {
            fwrite(data, 1, size, fp);
        }
        fclose(fp);
        WzInterceptMissionInfo info;
        info.Load(input.c_str());
        KxFuzzCheck(info.Save(written.c_str()) == KXOK);
        WzInterceptMissionInfo again;
        KxFuzzCheck(again.Load(written.c_str()) == KXOK);
        const KxArray<KxString> a = info.Encode(), b = again.Encode();
        KxFuzzCheck(KxFuzzSameLines(a, b));
        KxFuzzCheck(info.playerAirplane.iff == again.playerAirplane.iff && info.playerAirplane.fuel == again.playerAirplane.fuel);
        KxFuzzCheck(info.playerAirplane.weaponCfg.GetN() - info.playerAirplane.weaponCfg.GetN() % 2 == again.playerAirplane.weaponCfg.GetN());
    }
    remove(inputName.c_str());
    remove(writtenName.c_str());
    KxStreamSink::Install(before);
    return 0;
}
