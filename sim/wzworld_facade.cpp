/*
 * Passes the world's queries and settings on to the current simulation and its parts: field
 * services, weather, replay and mission traffic. The simulation is looked up anew in each call
 * because a successful Load replaces it, so airplane and ground pointers obtained here should be
 * fetched again after a Load. Changes to ground objects are made by walking the simulation's list
 * and sending text commands, and they reach only the objects present at that moment.
 */
#include "sim/wzflightfieldservices.h"
#include "sim/wzmissiontraffic.h"
#include "sim/wzworld.h"

#include "base/kxprintf.h"
#include "sim/wzflightreplay.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzsimulation.h"

// The world's operations that answer whether or not a flight is prepared: each asks the
// flight when there is one and gives a fixed answer when there is none.

KXRESULT WzWorld::GetRunwayRectFromPosition(const KxSceneryRectRegion *&rgn, KxVec3 rect[4], const KxVec3 &pos) const
{
    rgn = nullptr;
    if (simulation != nullptr && simulation->GetFieldServices().GetRunwayRectFromPosition(rgn, rect, pos) == KXTRUE) {
        return KXOK;
    }
    // Cleared again because the failed search may have written to it; on KXERR rgn is null, but
    // rect promises nothing.
    rgn = nullptr;
    return KXERR;
}

// Weather

KXRESULT WzWorld::SetWind(const KxVec3 &wind)
{
    // One recorded airplane is enough to refuse the change, so a replay keeps the wind it has. The
    // null test must come first, as the second test uses the simulation.
    if (simulation == nullptr || simulation->GetReplay().AtLeastOneAirplaneIsRecordedAirplane() == KXTRUE) {
        return KXERR;
    }
    simulation->GetFlightEnvironment().GetWeather().SetWind(wind);
    return KXOK;
}

KXRESULT WzWorld::SetFogVisibility(const double &visibility)
{
    if (simulation == nullptr || simulation->GetReplay().AtLeastOneAirplaneIsRecordedAirplane() == KXTRUE) {
        return KXERR;
    }
    simulation->GetFlightEnvironment().GetWeather().SetFogVisibility(visibility);
    return KXOK;
}

KXRESULT WzWorld::AddOvercastLayer(const double &base, const double &top)
{
    if (simulation == nullptr || simulation->GetReplay().AtLeastOneAirplaneIsRecordedAirplane() == KXTRUE) {
        return KXERR;
    }
    // Base and top are stored as given, without a check of their order, and each call hands over
    // one more layer.
    WzWeatherCloudLayer layer;
    layer.kind = WzWeatherCloudLayer::WZCLOUDLAYER_OVERCAST;
    layer.base = base;
    layer.top = top;
    simulation->GetFlightEnvironment().GetWeather().AddCloudLayer(layer);
    return KXOK;
}

// Queries

WzAirplane *WzWorld::GetPlayerAirplane(void) const
{
    return simulation != nullptr ? simulation->GetPlayerAirplane() : nullptr;
}

WzGround *WzWorld::GetPlayerGround(void) const
{
    return simulation != nullptr ? simulation->GetPlayerGround() : nullptr;
}

KXBOOL WzWorld::PlayerPlaneIsReady(void) const
{
    const WzAirplane *air = GetPlayerAirplane();
    // A player airplane that carries a record is being replayed, not flown, so it does not count
    // as ready.
    return (air != nullptr && air->GetRecord() == nullptr) ? KXTRUE : KXFALSE;
}

KXBOOL WzWorld::PlayerGroundIsReady(void) const
{
    const WzGround *gnd = GetPlayerGround();
    return (gnd != nullptr && gnd->GetRecord() == nullptr) ? KXTRUE : KXFALSE;
}

KXBOOL WzWorld::IsFlightRecord(void) const
{
    return simulation != nullptr ? simulation->GetReplay().AtLeastOneAirplaneIsRecordedAirplane() : KXFALSE;
}

int WzWorld::GetNumAirplaneLoaded(void) const
{
    return simulation != nullptr ? simulation->GetNumAirplane() : 0;
}

KXBOOL WzWorld::CheckInterceptMissionAvailable(void) const
{
    return simulation != nullptr ? simulation->GetMissionTraffic().CheckInterceptMissionAvailable() : KXFALSE;
}

KXBOOL WzWorld::CheckCloseAirSupportMissionAvailable(void) const
{
    return simulation != nullptr ? simulation->GetMissionTraffic().CheckCloseAirSupportMissionAvailable() : KXFALSE;
}

int WzWorld::GetNumPrimaryGroundTarget(WZIFF iff) const
{
    return simulation != nullptr ? simulation->GetNumPrimaryGroundTarget(iff) : 0;
}

KXBOOL WzWorld::IsFieldLoaded(void) const
{
    KxString idName;
    KxVec3 pos;
    KxAtt3 att;
    // The name and placement are fetched only to learn whether the call succeeds, then dropped.
    return GetLoadedField(idName, pos, att) == KXOK ? KXTRUE : KXFALSE;
}

KXRESULT WzWorld::GetLoadedField(KxString &idName, KxVec3 &pos, KxAtt3 &att) const
{
    return simulation != nullptr ? simulation->GetLoadedField(idName, pos, att) : KXERR;
}

int WzWorld::GetAirplaneIdFromHandle(const WzAirplane *air) const
{
    // Without a flight the answer is -1 rather than 0, which could be taken for an id.
    return simulation != nullptr ? simulation->GetAirplaneIdFromHandle(air) : -1;
}

// Ground objects of the flight

KXRESULT WzWorld::SettleGround(WzGround &gnd, const KxVec3 &pos)
{
    // Acts on the object itself, so it works without asking the simulation.
    return gnd.Settle(pos);
}

KXRESULT WzWorld::SettleGround(WzGround &gnd, const KxAtt3 &att)
{
    return gnd.Settle(att);
}

KXRESULT WzWorld::TieDownCarrier(void)
{
    if (simulation == nullptr) {
        return KXERR;
    }
    for (WzGround *gnd = simulation->FindNextGround(nullptr); gnd != nullptr; gnd = simulation->FindNextGround(gnd)) {
        if (gnd->Prop().IsAircraftCarrier() == KXTRUE) {
            gnd->SendCommand("MAXSPEED 0kt");
            gnd->SendCommand("MAXROTAT 0deg");
        }
    }
    return KXOK;
}

// Also run by the flight file reader for DSABLGND and a false GNDFIRE option. Ground objects added
// later in the file keep their weapons. Armed objects lose their movement too, while unarmed ones
// are left alone.
KXRESULT WzWorld::DisableGroundFire(void)
{
    KxPrintf("WzWorld::DisableGroundFire()\n");
    if (simulation == nullptr) {
        return KXERR;
    }
    for (WzGround *gnd = simulation->FindNextGround(nullptr); gnd != nullptr; gnd = simulation->FindNextGround(gnd)) {
        if (gnd->Prop().HasWeapon() == KXTRUE) {
            gnd->SendCommand("INITIGUN 0");
            gnd->SendCommand("INITISAM 0");
            gnd->SendCommand("MAXSPEED 0kt");
            gnd->SendCommand("MAXROTAT 0deg");
        }
    }
    return KXOK;
}

void WzWorld::SetEmptyField(void)
{
    if (simulation == nullptr) {
        return;
    }
    // Must run before GetField below. The scenery belongs to a member of the world, so it outlives
    // the local fld that refers to it.
    emptyField.MakeEmptyTemplate();
    WzField fld;
    fld.SetField(emptyField.GetField());
    simulation->SetField(fld, KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0));
}
