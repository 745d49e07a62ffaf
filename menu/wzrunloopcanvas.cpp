/*
 * Resolves "$replayDialog" to the simulation's replay dialog, reached through run loop and world;
 * a missing link or another name gives null.
 */
#include "menu/wzrunloopcanvas.h"

#include <cstring>

#include "sim/wzsimulation.h"
#include "sim/wzworld.h"

WzGuiControlBase *WzRunLoopGuiCanvasBase::FindOwnTarget(const char *name) const
{
    WzWorld *const world = (runLoop != nullptr ? runLoop->GetWorld() : nullptr);
    const WzSimulation *const sim = (world != nullptr ? world->GetSimulation() : nullptr);
    if (sim != nullptr && strcmp(name, "$replayDialog") == 0) {
        return sim->GetReplayDialog();
    }
    return nullptr;
}
