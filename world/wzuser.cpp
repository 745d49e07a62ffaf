/*
 * Keeps at most one of the two boarded-object pointers set, since each boarding call clears the
 * other one.
 */
#include "world/wzuser.h"

#include "world/wzground.h"

void WzUser::Initialize(void)
{
    air = nullptr;
    gnd = nullptr;
}

void WzUser::BoardAircraft(WzAirplane *air)
{
    this->air = air;
    gnd = nullptr;
}

void WzUser::BoardGround(WzGround *gnd)
{
    air = nullptr;
    this->gnd = gnd;
    if (gnd != nullptr) {
        gnd->Prop().PrepareUserWeaponofChoice();  // the first weapon the user handles aboard
    }
}
