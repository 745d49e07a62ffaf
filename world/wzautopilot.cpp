#include "world/wzautopilot.h"

WzAutopilot::~WzAutopilot() = default;

void WzAutopilot::Delete(WzAutopilot *pilot)
{
    delete pilot;
}

KXBOOL WzAutopilot::MissionAccomplished(WzAirplane &, WzSimulationLookup &)
{
    return KXFALSE;
}
