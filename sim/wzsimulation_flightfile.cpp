/*
 * Passes the flight file's line source to the member that loads each kind of record, and returns
 * that member's result to the caller.
 */
#include "app/wzflightfilelinesource.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"

KXRESULT WzSimulation::LoadWeaponRecord(WzFlightFileLineSource &in)
{
    // This holder reports a KXBOOL, so anything but KXTRUE becomes KXERR here.
    return weaponHolder.Load(in) == KXTRUE ? KXOK : KXERR;
}

KXRESULT WzSimulation::LoadExplosionRecord(WzFlightFileLineSource &in)
{
    return explosionHolder.Load(in, *lookup);
}

KXRESULT WzSimulation::LoadWeather(WzFlightFileLineSource &in)
{
    return weather->Load(in);
}

KXRESULT WzSimulation::LoadCloud(WzFlightFileLineSource &in)
{
    return cloud->Load(in);
}

KXRESULT WzSimulation::LoadSolidCloud(WzFlightFileLineSource &in)
{
    return solidCloud->Load(in);
}

KXRESULT WzSimulation::LoadSimulationEvent(WzFlightFileLineSource &in)
{
    return simEvent->Load(in);
}
