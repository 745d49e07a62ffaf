#include "sim/wzdemomodeinfo.h"

#include "app/wzrandom.h"

void WzDemoModeInfo::Initialize(WZDEMOMODETYPE type)
{
    demoType = type;
    useCockpitView = KXTRUE;
    useSpotPlaneView = KXTRUE;
    useCarrierView = KXTRUE;
    usePlayerToGroundView = KXTRUE;
    useGroundToPlayerView = KXTRUE;
    useAirToAirView = KXTRUE;
    useAirFromAirView = KXTRUE;
    viewChangeInterval = 20.0;
    refPoint = KxVec3(0.0, 0.0, 0.0);
    refObj = nullptr;
    acroType = 0;
    for (int i = 0; i < numFormationSlot; ++i) {
        formationPos[i] = nullptr;
        formationNeg[i] = nullptr;
    }
    flyByType = 0;
    flyByValue = 0.0;
}

int WzDemoModeInfo::GetFormationPosition(const WzAirplane *air) const
{
    if (air == nullptr) {
        return 0;  // an empty slot holds no airplane
    }
    for (int i = 0; i < numFormationSlot; ++i) {
        if (formationPos[i] == air) {
            return i + 1;
        }
    }
    for (int i = 0; i < numFormationSlot; ++i) {
        if (formationNeg[i] == air) {
            return -(i + 1);
        }
    }
    return 0;
}

// n from 1 to 20 is drawn first, always; counting n down over the occupied slots round and
// round picks the ((n - 1) mod m)-th of the m occupied slots in walking order.
WzAirplane *WzDemoModeInfo::PickRandomAirplane(int &slot, KXBOOL usePositive, KXBOOL useNegative) const
{
    const int n = WzRand() % 20 + 1;
    int occupied[2 * numFormationSlot];
    int m = 0;
    for (int i = 0; usePositive == KXTRUE && i < numFormationSlot; ++i) {
        if (formationPos[i] != nullptr) {
            occupied[m++] = i + 1;
        }
    }
    for (int i = 0; useNegative == KXTRUE && i < numFormationSlot; ++i) {
        if (formationNeg[i] != nullptr) {
            occupied[m++] = -(i + 1);
        }
    }
    if (m == 0) {
        slot = 0;
        return nullptr;
    }
    slot = occupied[(n - 1) % m];
    return slot > 0 ? formationPos[slot - 1] : formationNeg[-slot - 1];
}
