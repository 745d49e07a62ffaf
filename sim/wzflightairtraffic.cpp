#include <cstring>

#include "app/wzsound.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"

WzAirTrafficController *WzSimulation::FindAirTrafficController(unsigned int key) const
{
    return key == WzAirTrafficController::PrimaryAirTrafficControllerKey ? const_cast<WzAirTrafficController *>(&primaryAtc) : nullptr;
}

WzAirTrafficController *WzSimulation::FindAirTrafficControllerByName(const KxString &name) const
{
    return strcmp(name.Txt(), WzAirTrafficController::PrimaryAirTrafficControllerName) == 0 ? const_cast<WzAirTrafficController *>(&primaryAtc) : nullptr;
}

void WzSimulation::SimProcessAirTrafficController(void)
{
    primaryAtc.Process(*lookup, currentTime);
    if (primaryAtc.GetAndClearNeedNoticeFlag() == KXTRUE) {
        WzSoundSetOneTime(WZSND_NOTICE);
    }
}
