// A weapon configuration as a network peer or a flight file hands it over: the first byte
// chooses the receiving airplane's hard points and smoke generators, the rest is read as
// little-endian 32-bit ints. Whatever arrives, no hard point carries more than it holds or a
// kind it does not take, the configuration the airplane then gives loads a fresh airplane of
// the same type to the same configuration, and every store fired leaves the count by one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/tests/fakelookup.h"
#include "base/kxprintf.h"
#include "fuzz/fuzz_check.h"
#include "vehicle/wzairplaneproperty.h"
#include "weapon/wzweaponholder.h"

namespace {

class FuzzAirplane : public WzAirplaneProperty {
public:
    void SetSmokeGenerators(int n) { numSmokeGenerator = n; }
};

const std::vector<std::vector<std::string>> hardPointSets = {
    {"AIM9*2 AIM120", "AIM9*2 AIM120", "AGM65 B500", "FUEL&1200 RKT", "FLR*10 $INTERNAL"},
    {"B500*4 B250*6 B500HD $INTERNAL", "FUEL", "FUEL RKT*19", "AIM9X AIM9"},
    {},
    {"AIM9*2147483647 FLR*2147483647", "RKT*2147483647", "FUEL&2147483647"},
};

void Build(FuzzAirplane &prop, int set, int smokeGenerators)
{
    for (const std::string &stores : hardPointSets[set]) {
        std::vector<KxString> av = {KxString("HRDPOINT"), KxString("1m"), KxString("0m"), KxString("-2m")};
        size_t at = 0;
        while (at < stores.size()) {
            const size_t end = stores.find(' ', at);
            av.emplace_back(stores.substr(at, end == std::string::npos ? std::string::npos : end - at).c_str());
            at = end == std::string::npos ? stores.size() : end + 1;
        }
        KxFuzzCheck(prop.AddWeaponSlotByArgument((int)av.size(), av.data()) == KXOK);
    }
    prop.SetSmokeGenerators(smokeGenerators);
    prop.SetNumWeapon(WZWEAPON_IFLR, 0);
}

void CheckLoadingsFit(const WzAirplaneProperty &prop)
{
    for (int i = 0; i < prop.GetNumWeaponSlot(); ++i) {
        const WzWeaponSlotLoading &loading = prop.GetWeaponSlotLoading(i);
        KxFuzzCheck(0 <= loading.count);
        if (0 < loading.count) {
            KxFuzzCheck(0 <= loading.kind && loading.kind < WzWeaponSlot::numKind);
            KxFuzzCheck(loading.count <= prop.GetWeaponSlot(i).maxLoad[loading.kind]);
            if (loading.kind == WZWEAPON_FUEL) {
                KxFuzzCheck(loading.count == 1 && loading.fuel <= prop.GetWeaponSlot(i).subUnitPerLoad[WZWEAPON_FUEL]);
            }
        }
    }
}

std::vector<int> ConfigOf(const WzAirplaneProperty &prop)
{
    KxArray<int, 64> config;
    prop.GetWeaponConfig(config);
    return std::vector<int>(config.begin(), config.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    const KXBOOL wasOn = KxPrintf::masterSwitch;
    KxPrintf::masterSwitch = KXFALSE;
    const int set = data[0] % (int)hardPointSets.size();
    const int smokeGenerators = (data[0] / 4) % 9;
    std::vector<int> config;
    for (size_t at = 1; at + 4 <= size; at += 4) {
        const uint32_t v = (uint32_t)data[at] | ((uint32_t)data[at + 1] << 8) | ((uint32_t)data[at + 2] << 16) | ((uint32_t)data[at + 3] << 24);
        config.push_back((int)v);
    }

    FuzzAirplane prop;
    Build(prop, set, smokeGenerators);
    KxFuzzCheck(prop.ApplyWeaponConfig((long)config.size(), config.data()) == KXOK);
    CheckLoadingsFit(prop);

    const std::vector<int> given = ConfigOf(prop);
    FuzzAirplane copy;
    Build(copy, set, smokeGenerators);
    KxFuzzCheck(copy.ApplyWeaponConfig((long)given.size(), given.data()) == KXOK);
    KxFuzzCheck(ConfigOf(copy) == given);

    FakeLookup sim;
    WzWeaponHolder holder(&sim);
    const WZWEAPONTYPE kinds[] = {WZWEAPON_AIM9, WZWEAPON_AIM120, WZWEAPON_AGM65, WZWEAPON_B500,  WZWEAPON_RKT,
                                  WZWEAPON_FUEL, WZWEAPON_FLR,    WZWEAPON_B250,  WZWEAPON_AIM9X, WZWEAPON_B500HD};
    for (int shot = 0; shot < 40; ++shot) {
        const WZWEAPONTYPE kind = kinds[shot % 10];
        const int before = prop.GetNumWeapon(kind);
        KXBOOL request;
        const KXBOOL fired = prop.FireWeapon(request, 0.0, holder, nullptr, kind);
        KxFuzzCheck(fired == (0 < before ? KXTRUE : KXFALSE));
        if (before < 2147483647) {  // a count held at the largest int may stay there
            KxFuzzCheck(prop.GetNumWeapon(kind) == (fired == KXTRUE ? before - 1 : before));
        }
    }
    CheckLoadingsFit(prop);
    KxPrintf::masterSwitch = wasOn;
    return 0;
}
