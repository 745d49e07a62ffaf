#include "sim/wzsimdrawing.h"
#include "sim/wzflightextensions.h"
#include "sim/wzsimulation.h"

void WzSimulation::SimDrawAllScreen(const WzFrameOptions &options) const
{
    if (extensions->ExtensionTakesOverDrawing() == KXTRUE) {
        return;  // the extension drew the frame itself: no drawing, no swap, no hook
    }
    if (drawing != nullptr) {
        drawing->DrawAllScreen(options);
    }
}

// The walk ends at the first living airplane whose air-to-air lock holds obj's search key.
KXBOOL WzSimulation::IsLockedOn(const WzExistence *obj) const
{
    if (obj == nullptr) {
        return KXFALSE;
    }
    const unsigned int key = obj->SearchKey();
    for (const WzAirplane *air = FindNextAirplane(nullptr); air != nullptr; air = FindNextAirplane(air)) {
        if (air->IsAlive() == KXTRUE && air->Prop().GetAirTargetKey() == key) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}
