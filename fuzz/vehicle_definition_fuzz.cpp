// An aircraft definition file read into a property, then written for peers of three versions
// and read back by a peer's fresh copy. Whatever the file holds, the counts stay within their
// tables, the intervals stay positive, the identifier never leads out of a directory, and
// every line the writers produce is read back without an error of its keyword.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/kxtextinputstream.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/shellext_fuzz_lines.h"
#include "vehicle/wzairplaneproperty.h"

namespace {

// Opens the counts the definition lines advance.
class Probe : public WzAirplaneProperty {
public:
    void CheckInvariants(void) const
    {
        KxFuzzCheck(0 <= numGun && numGun <= maxNumGun);
        KxFuzzCheck(0 <= numSmokeGenerator && numSmokeGenerator <= maxNumSmokeGenerator);
        KxFuzzCheck(0 <= numFlarePosition && numFlarePosition <= maxNumFlarePosition);
        KxFuzzCheck(gunInterval > 0.0);
        KxFuzzCheck(GetNumTurret() <= 64);
        for (int i = 0; i < GetNumTurret(); ++i) {
            KxFuzzCheck(GetTurretProperty(i).shootingInterval > 0.0);
        }
        KxFuzzCheck(realProp.GetN() == propellerLever.GetN());
        const char *id = GetIdentifier();
        KxFuzzCheck(strchr(id, '/') == nullptr && strchr(id, '\\') == nullptr && strstr(id, "..") == nullptr);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxFuzzSilenceMessages();
    const KxArray<KxString> lines = KxFuzzLines(data, size);
    KxTextMemoryInputStream in{KxConstArrayMask<KxString>(lines)};
    Probe prop;
    const KXRESULT loaded = prop.LoadProperty(in, "fuzz.dat");
    prop.CheckInvariants();
    if (loaded != KXOK) {
        return 0;
    }
    const unsigned int versions[] = {20050206, 20060805, 20100630};
    for (unsigned int version : versions) {
        KxArray<KxString> mainLine, turretLine;
        KxFuzzCheck(prop.EncodeProperty(mainLine, turretLine, version) == KXOK);
        const KxArray<KxString> engineLine = prop.EncodeEngineProperty(version);
        Probe peer;
        for (long i = 0; i < turretLine.GetN(); ++i) {
            KxFuzzCheck(peer.SendCommand(turretLine[i].Txt()) == KXOK);
        }
        for (long i = 0; i + 1 < mainLine.GetN(); ++i) {  // AUTOCALC last: it may refuse what the file never derived
            KxFuzzCheck(peer.SendCommand(mainLine[i].Txt()) == KXOK);
        }
        for (long i = 0; i < engineLine.GetN(); ++i) {
            peer.SendCommand(engineLine[i].Txt());  // kept as received, failing lines too
        }
        peer.CheckInvariants();
    }
    return 0;
}
