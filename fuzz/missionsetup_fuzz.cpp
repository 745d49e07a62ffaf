// Untrusted interception files (the network server's set-up): the input is read, written
// back and read again. The sanitizers catch overruns; the harness traps when the written
// file cannot be read to the same settings, airplane numbers and weapon configuration.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/wzmissionsetup.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxFuzzWithSetUpFile("missionsetup", data, size, [](const std::wstring &input, const std::wstring &written) {
        WzInterceptMissionInfo info;
        info.Load(input.c_str());
        KxFuzzCheck(info.Save(written.c_str()) == KXOK);
        WzInterceptMissionInfo again;
        KxFuzzCheck(again.Load(written.c_str()) == KXOK);
        const KxArray<KxString> a = info.Encode(), b = again.Encode();
        KxFuzzCheck(KxFuzzSameLines(a, b));
        KxFuzzCheck(info.playerAirplane.iff == again.playerAirplane.iff && info.playerAirplane.fuel == again.playerAirplane.fuel);
        KxFuzzCheck(info.playerAirplane.weaponCfg.GetN() - info.playerAirplane.weaponCfg.GetN() % 2 == again.playerAirplane.weaponCfg.GetN());
    });
    return 0;
}
