// A ground-object definition file read into a property. Whatever the file holds, the turret
// count stays within 0 to 64 with a state for each turret, the muzzle counts within their
// two-entry tables, the stored values finite, and the six state lines the property captures
// read back into a fresh property with the same counts and placement.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/wzstdio.h"
#include "base/kxprintf.h"
#include "base/kxtextinputstream.h"
#include "fuzz/shellext_fuzz_lines.h"
#include "vehicle/wzgroundproperty.h"

namespace {

void Check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

bool Finite(const KxVec3 &v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Opens the counts the definition lines advance.
class Probe : public WzGroundProperty {
public:
    void CheckInvariants(void) const
    {
        Check(0 <= numAaaPosition && numAaaPosition <= 2);
        Check(0 <= numSamPosition && numSamPosition <= 2);
        Check(0 <= numCannonPosition && numCannonPosition <= 2);
        Check(0 <= GetNumTurret() && GetNumTurret() <= 64);
        for (int i = 0; i < GetNumTurret(); ++i) {
            Check(GetTurretProperty(i).shootingInterval > 0.0);
            Check(Finite(GetTurretProperty(i).position));
        }
        Check(groundType >= WZGROUNDTYPE_STATIC && groundType <= WZGROUNDTYPE_NAVYSHIP);
        Check(visualLandingAid >= LANDINGAID_NONE && visualLandingAid <= LANDINGAID_VASI);
        Check(missileType != WZWEAPON_NULL);
        Check(Finite(position) && std::isfinite(attitude.h()) && std::isfinite(attitude.p()) && std::isfinite(attitude.b()));
        Check(std::isfinite(maxSpeed) && std::isfinite(samRange) && std::isfinite(aaaRange) && std::isfinite(gunPrecision));
        Check(Finite(aaaPosition[0]) && Finite(aaaPosition[1]) && Finite(samPosition[0]) && Finite(samPosition[1]));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool quiet = false;
    if (!quiet) {
        wzStderr.SetSwitch(KXFALSE);  // nothing reaches the user's error file
        KxTurnOffErrorOutput();
        quiet = true;
    }
    const KxArray<KxString> lines = KxFuzzLines(data, size);
    KxTextMemoryInputStream in{KxConstArrayMask<KxString>(lines)};
    Probe prop;
    KxWString carrier;
    prop.LoadProperty(in, "fuzz.dat", carrier);
    prop.CheckInvariants();

    KxArray<KxString> state;
    prop.CaptureState(state);
    Check(state.GetN() == 6);
    Probe restored;
    for (long i = 0; i < state.GetN(); ++i) {
        Check(restored.SendCommand(state[i].Txt()) == KXOK);
    }
    Check(restored.GetDamageTolerance() == prop.GetDamageTolerance());
    Check(restored.GetNumAaaBullet() == prop.GetNumAaaBullet());
    Check(restored.GetNumSAM() == prop.GetNumSAM());
    Check(restored.GetNumCannon() == prop.GetNumCannon());
    const KxVec3 &a = prop.GetPosition(), &b = restored.GetPosition();
    Check(fabs(a.x - b.x) <= 0.005 + 1e-9 * fabs(a.x) && fabs(a.y - b.y) <= 0.005 + 1e-9 * fabs(a.y) && fabs(a.z - b.z) <= 0.005 + 1e-9 * fabs(a.z));
    restored.CheckInvariants();
    return 0;
}
