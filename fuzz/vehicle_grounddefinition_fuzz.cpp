// A ground-object definition file read into a property. Whatever the file holds, the turret
// count stays within 0 to 64 with a state for each turret, the muzzle counts within their
// two-entry tables, the stored values finite, and the six state lines the property captures
// read back into a fresh property with the same counts and placement.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/kxtextinputstream.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/shellext_fuzz_lines.h"
#include "vehicle/wzgroundproperty.h"

namespace {

// Opens the counts the definition lines advance.
class GroundDefinitionProbe : public WzGroundProperty {
public:
    void CheckInvariants(void) const
    {
        KxFuzzCheck(0 <= numAaaPosition && numAaaPosition <= 2);
        KxFuzzCheck(0 <= numSamPosition && numSamPosition <= 2);
        KxFuzzCheck(0 <= numCannonPosition && numCannonPosition <= 2);
        KxFuzzCheck(0 <= GetNumTurret() && GetNumTurret() <= 64);
        for (int i = 0; i < GetNumTurret(); ++i) {
            KxFuzzCheck(GetTurretProperty(i).shootingInterval > 0.0);
            KxFuzzCheck(KxFuzzFinite(GetTurretProperty(i).position));
        }
        KxFuzzCheck(groundType >= WZGROUNDTYPE_STATIC && groundType <= WZGROUNDTYPE_NAVYSHIP);
        KxFuzzCheck(visualLandingAid >= LANDINGAID_NONE && visualLandingAid <= LANDINGAID_VASI);
        KxFuzzCheck(missileType != WZWEAPON_NULL);
        KxFuzzCheck(KxFuzzFinite(position) && std::isfinite(attitude.h()) && std::isfinite(attitude.p()) && std::isfinite(attitude.b()));
        KxFuzzCheck(std::isfinite(maxSpeed) && std::isfinite(samRange) && std::isfinite(aaaRange) && std::isfinite(gunPrecision));
        KxFuzzCheck(KxFuzzFinite(aaaPosition[0]) && KxFuzzFinite(aaaPosition[1]) && KxFuzzFinite(samPosition[0]) && KxFuzzFinite(samPosition[1]));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxFuzzSilenceMessages();
    const KxArray<KxString> lines = KxFuzzLines(data, size);
    KxTextMemoryInputStream in{KxConstArrayMask<KxString>(lines)};
    GroundDefinitionProbe prop;
    KxWString carrier;
    prop.LoadProperty(in, "fuzz.dat", carrier);
    prop.CheckInvariants();

    KxArray<KxString> state;
    prop.CaptureState(state);
    KxFuzzCheck(state.GetN() == 6);
    GroundDefinitionProbe restored;
    for (long i = 0; i < state.GetN(); ++i) {
        KxFuzzCheck(restored.SendCommand(state[i].Txt()) == KXOK);
    }
    KxFuzzCheck(restored.GetDamageTolerance() == prop.GetDamageTolerance());
    KxFuzzCheck(restored.GetNumAaaBullet() == prop.GetNumAaaBullet());
    KxFuzzCheck(restored.GetNumSAM() == prop.GetNumSAM());
    KxFuzzCheck(restored.GetNumCannon() == prop.GetNumCannon());
    const KxVec3 &a = prop.GetPosition(), &b = restored.GetPosition();
    KxFuzzCheck(fabs(a.x - b.x) <= 0.005 + 1e-9 * fabs(a.x) && fabs(a.y - b.y) <= 0.005 + 1e-9 * fabs(a.y) && fabs(a.z - b.z) <= 0.005 + 1e-9 * fabs(a.z));
    restored.CheckInvariants();
    return 0;
}
