#include "sim/wzworld.h"

#include "app/wzstdio.h"
#include "base/kxprintf.h"
#include "sim/wzflightreplay.h"
#include "sim/wzsimulation.h"

// The world's forwarding layer: every operation asks the flight when one is prepared and
// gives a fixed answer when none is, so callers need not test for a flight first.

void WzWorld::SetEnvironment(WZENVIRONMENT env)
{
    if (simulation != nullptr) {
        simulation->SetEnvironment(env);
    }
}

WZENVIRONMENT WzWorld::GetEnvironment(void) const
{
    return simulation != nullptr ? simulation->GetEnvironment() : WZDAY;
}

void WzWorld::SetCanContinue(KXBOOL flag)
{
    if (simulation != nullptr) {
        simulation->SetCanContinue(flag);
    }
}

KXRESULT WzWorld::SetMissionGoal(const WzMissionGoal &goal)
{
    if (simulation == nullptr) {
        return KXERR;
    }
    simulation->SetMissionGoal(goal);
    return KXOK;
}

KXRESULT WzWorld::SetPlayerGround(WzGround *gnd, KXBOOL record)
{
    if (simulation == nullptr) {
        return KXERR;
    }
    simulation->SetPlayerGround(gnd, record);
    return KXOK;
}

KXRESULT WzWorld::SetAllowedWeaponType(unsigned int allowed)
{
    return simulation != nullptr ? simulation->SetAllowedWeaponType(allowed) : KXERR;
}

void WzWorld::AllowGun(KXBOOL allow)
{
    if (simulation != nullptr) {
        simulation->AllowGun(allow);
    }
}

void WzWorld::AllowAAM(KXBOOL allow)
{
    if (simulation != nullptr) {
        simulation->AllowAAM(allow);
    }
}

void WzWorld::AllowAGM(KXBOOL allow)
{
    if (simulation != nullptr) {
        simulation->AllowAGM(allow);
    }
}

void WzWorld::AllowBomb(KXBOOL allow)
{
    if (simulation != nullptr) {
        simulation->AllowBomb(allow);
    }
}

void WzWorld::AllowRocket(KXBOOL allow)
{
    if (simulation != nullptr) {
        simulation->AllowRocket(allow);
    }
}

KXRESULT WzWorld::SetFog(KXBOOL fog, const double &visibility)
{
    if (simulation == nullptr) {
        return KXERR;
    }
    simulation->SetFog(fog, visibility);
    return KXOK;
}

void WzWorld::DeleteEventByTypeAll(int kind)
{
    if (simulation != nullptr) {
        simulation->DeleteEventByTypeAll(kind);
    }
}

KXRESULT WzWorld::MakeSolidCloud(int n, const KxVec3 &center, const double &range, const double &size, const double &y0, const double &y1)
{
    if (simulation == nullptr) {
        return KXERR;
    }
    simulation->MakeSolidCloud(n, center, range, size, y0, y1);
    return KXOK;
}

void WzWorld::TestSolidCloud(void)
{
    if (simulation != nullptr) {
        simulation->TestSolidCloud();
    }
}

void WzWorld::ClearFirstPlayer(void)
{
    if (simulation != nullptr) {
        simulation->ClearFirstPlayer();
    }
}

int WzWorld::MakeCenterJoystickDialog(WzCenterJoystick &screen, int unused)
{
    return simulation != nullptr ? simulation->MakeCenterJoystickDialog(screen, unused) : 0;
}

void WzWorld::CenterJoystick(void)
{
    if (simulation != nullptr) {
        simulation->CenterJoystick();
    }
}

KXBOOL WzWorld::CheckJoystickAssignmentAndFixIfNecessary(void)
{
    return simulation != nullptr ? simulation->CheckJoystickAssignmentAndFixIfNecessary() : KXFALSE;
}

KXBOOL WzWorld::CheckStartPositionIsAvailable(int unused, const char *startPos)
{
    if (simulation == nullptr) {
        wzStderr.Printf("WzWorld::CheckStartPositionIsUsed is called beforeWzSimulation is prepared.\n");
        return KXFALSE;
    }
    return simulation->CheckStartPositionIsAvailable(unused, startPos);
}

KXRESULT WzWorld::GetRunwayRectFromPosition(const KxSceneryRectRegion *&rgn, KxVec3 rect[4], const KxVec3 &pos) const
{
    rgn = nullptr;
    if (simulation != nullptr && simulation->GetRunwayRectFromPosition(rgn, rect, pos) == KXTRUE) {
        return KXOK;
    }
    rgn = nullptr;
    return KXERR;
}

// Weather

KXRESULT WzWorld::SetWind(const KxVec3 &wind)
{
    if (simulation == nullptr || simulation->GetReplay().AtLeastOneAirplaneIsRecordedAirplane() == KXTRUE) {
        return KXERR;
    }
    simulation->GetWeather().SetWind(wind);
    return KXOK;
}

KXRESULT WzWorld::GetWind(KxVec3 &wind) const
{
    if (simulation == nullptr) {
        return KXERR;
    }
    wind = simulation->GetWeather().GetWind();
    return KXOK;
}

KXRESULT WzWorld::SetFogVisibility(const double &visibility)
{
    if (simulation == nullptr || simulation->GetReplay().AtLeastOneAirplaneIsRecordedAirplane() == KXTRUE) {
        return KXERR;
    }
    simulation->GetWeather().SetFogVisibility(visibility);
    return KXOK;
}

double WzWorld::GetFogVisibility(void) const
{
    return simulation != nullptr ? simulation->GetWeather().GetFogVisibility() : 0.0;
}

KXRESULT WzWorld::SetFog(KXBOOL fog)
{
    if (simulation == nullptr) {
        return KXERR;
    }
    simulation->GetWeather().SetFog(fog);
    return KXOK;
}

KXBOOL WzWorld::GetFog(void) const
{
    return simulation != nullptr ? simulation->GetWeather().GetFog() : KXFALSE;
}

KXRESULT WzWorld::AddOvercastLayer(const double &base, const double &top)
{
    if (simulation == nullptr || simulation->GetReplay().AtLeastOneAirplaneIsRecordedAirplane() == KXTRUE) {
        return KXERR;
    }
    WzWeatherCloudLayer layer;
    layer.kind = WzWeatherCloudLayer::WZCLOUDLAYER_OVERCAST;
    layer.base = base;
    layer.top = top;
    simulation->GetWeather().AddCloudLayer(layer);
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
    return simulation != nullptr ? simulation->CheckInterceptMissionAvailable() : KXFALSE;
}

KXBOOL WzWorld::CheckCloseAirSupportMissionAvailable(void) const
{
    return simulation != nullptr ? simulation->CheckCloseAirSupportMissionAvailable() : KXFALSE;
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
    return GetLoadedField(idName, pos, att) == KXOK ? KXTRUE : KXFALSE;
}

KXRESULT WzWorld::GetLoadedField(KxString &idName, KxVec3 &pos, KxAtt3 &att) const
{
    return simulation != nullptr ? simulation->GetLoadedField(idName, pos, att) : KXERR;
}

int WzWorld::GetAirplaneIdFromHandle(const WzAirplane *air) const
{
    return simulation != nullptr ? simulation->GetAirplaneIdFromHandle(air) : -1;
}

double WzWorld::GetFieldElevation(double x, double z) const
{
    return simulation != nullptr ? simulation->GetFieldElevation(x, z) : 0.0;
}

const double &WzWorld::GetSimulationTime(void) const
{
    static const double noFlightTime = 0.0;
    return simulation != nullptr ? simulation->GetClock() : noFlightTime;
}

// Running and records

KXRESULT WzWorld::SimulateOneStep(double &dt, KXBOOL demoMode, KXBOOL recordSamples, KXBOOL replayPlaysForward, KXBOOL standby, WZUSERCONTROL userControl,
                                  KXBOOL reservedFlag)
{
    if (simulation == nullptr) {
        return KXERR;
    }
    simulation->SimulateOneStep(dt, demoMode, recordSamples, replayPlaysForward, standby, userControl, reservedFlag);
    return KXOK;
}

// Without a flight there is nothing to fly: the state ends at once, so that the run loop
// goes back to the menu instead of waiting in flight mode.
void WzWorld::RunSimulationOneStep(WZSIMULATIONSTATE &state)
{
    if (simulation == nullptr) {
        state = WZSIMSTATE_DONE;
        return;
    }
    simulation->RunSimulationOneStep(state);
}

void WzWorld::DrawInNormalSimulationMode(WZSIMULATIONSTATE state, KXBOOL demoMode, KXBOOL showClock, KXBOOL showTimeMarker) const
{
    if (simulation != nullptr) {
        simulation->DrawInNormalSimulationMode(state, demoMode, showClock, showTimeMarker);
    }
}

void WzWorld::PrepareReplaySimulation(void)
{
    if (simulation != nullptr) {
        simulation->PrepareReplaySimulation();
    }
}

KXRESULT WzWorld::DeleteFlightRecord(const double &t0, const double &t1)
{
    if (simulation == nullptr) {
        return KXERR;
    }
    simulation->GetReplay().DeleteFlightRecord(t0, t1);
    return KXOK;
}

long long WzWorld::RerecordByNewInterval(const double &interval)
{
    return simulation != nullptr ? simulation->GetReplay().RerecordByNewInterval(interval) : 0;
}

void WzWorld::AdjustPrecisionOfFlightRecord(const double &positionStep, const double &angleStep)
{
    if (simulation != nullptr) {
        simulation->GetReplay().AdjustPrecisionOfFlightRecord(positionStep, angleStep);
    }
}

// Ground objects of the flight

KXRESULT WzWorld::SettleGround(WzGround &gnd, const KxVec3 &pos)
{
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
    emptyField.MakeEmptyTemplate();
    WzField fld;
    fld.SetField(emptyField.GetField());
    simulation->SetField(fld, KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0));
}
