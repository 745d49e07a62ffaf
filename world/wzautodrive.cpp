#include "world/wzautodrive.h"

#include "app/wzsimulationlookup.h"
#include "world/wzexistence.h"

void WzHoldUntil::SetHoldUntilThisObjectGoesAway(const WzExistence *obj)
{
    holdForObjKey = (obj != nullptr ? (int)obj->SearchKey() : -1);
}

KXBOOL WzHoldUntil::NeedToHold(const WzSimulationLookup &sim, const WzExistence *self)
{
    if (holdForObjKey >= 0 && self != nullptr) {
        const unsigned int key = (unsigned int)holdForObjKey;
        const WzExistence *obj = sim.FindAirplane(key);
        if (obj == nullptr) {
            obj = sim.FindGround(key);
        }
        if (obj != nullptr && obj->IsAlive() == KXTRUE) {
            const double reach = 2.0 * (self->GetApproximatedCollideRadius() + obj->GetApproximatedCollideRadius());
            if ((obj->GetPosition() - self->GetPosition()).GetLength() < reach) {
                return KXTRUE;
            }
        }
    }
    holdForObjKey = -1;
    return KXFALSE;
}

void WzAutoDrive::SetUp(const WzSimulationLookup *sim, const WzGround *ground)
{
    if (sim != nullptr && ground != nullptr) {
        startTime = sim->CurrentSimulationTime();
    }
}
