#include "world/wzuser.h"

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
}
