#include "app/wzflightfilelinesource.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"

KXRESULT WzSimulation::LoadWeaponRecord(WzFlightFileLineSource &in)
{
    return weaponHolder.Load(in) == KXTRUE ? KXOK : KXERR;
}

KXRESULT WzSimulation::LoadExplosionRecord(WzFlightFileLineSource &in)
{
    return explosionHolder.Load(in, *lookup);
}

KXRESULT WzSimulation::LoadWeather(WzFlightFileLineSource &in)
{
    return flightEnvironment->GetWeather().Load(in);
}

KXRESULT WzSimulation::LoadCloud(WzFlightFileLineSource &in)
{
    return flightEnvironment->GetClouds().Load(in);
}

KXRESULT WzSimulation::LoadSolidCloud(WzFlightFileLineSource &in)
{
    return flightEnvironment->GetSolidClouds().Load(in);
}
