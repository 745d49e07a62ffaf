/*
 * Passes each block of a flight file to the part of the simulation that parses it, with the line
 * source handed straight on, so the lines consumed and the result come from that part.
 */
#include "app/wzflightfilelinesource.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzflightfile.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"

WzFlightFile::WzFlightFile(WzSimulation &sim) : sim(sim) {}

KXRESULT WzFlightFile::LoadWeaponRecord(WzFlightFileLineSource &in)
{
    // Load answers with a KXBOOL here, unlike the four other blocks, so anything but KXTRUE
    // becomes KXERR.
    return sim.GetWeaponHolder().Load(in) == KXTRUE ? KXOK : KXERR;
}

KXRESULT WzFlightFile::LoadExplosionRecord(WzFlightFileLineSource &in)
{
    return sim.GetExplosionHolder().Load(in, sim.GetLookup());
}

KXRESULT WzFlightFile::LoadWeather(WzFlightFileLineSource &in)
{
    return sim.GetFlightEnvironment().GetWeather().Load(in);
}

KXRESULT WzFlightFile::LoadCloud(WzFlightFileLineSource &in)
{
    return sim.GetFlightEnvironment().GetClouds().Load(in);
}

KXRESULT WzFlightFile::LoadSolidCloud(WzFlightFileLineSource &in)
{
    return sim.GetFlightEnvironment().GetSolidClouds().Load(in);
}
