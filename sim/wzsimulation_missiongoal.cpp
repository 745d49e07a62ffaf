/*
 * Keeps the mission goal, which counts as set while goalFlag is nonzero.
 */
#include "sim/wzsimulation.h"

void WzSimulation::SetMissionGoal(const WzMissionGoal &goal)
{
    missionGoal = goal;
}

KXBOOL WzSimulation::IsMissionGoalSet(void) const
{
    return missionGoal.goalFlag != 0 ? KXTRUE : KXFALSE;
}
