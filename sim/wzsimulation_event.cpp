#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"

void WzSimulation::AddEvent(const WzSimulationEvent &e)
{
    simEvent->AddEvent(currentTime, e);
}

// A command to the airplane's property, recorded so that a replay and the saved flight
// repeat it.
void WzSimulation::SendRecordedAirCommand(WzAirplane &air, const char *cmd)
{
    air.Prop().SendCommand(cmd);
    WzSimulationEvent e;
    e.eventType = WZSIMEVENT_AIRCMD;
    e.objKey = air.SearchKey();
    e.str.Set(cmd);
    AddEvent(e);
}

void WzSimulation::DeleteEventByTypeAll(int kind)
{
    simEvent->DeleteEventByTypeAll(kind);
}

KXRESULT WzSimulation::PrepareSimulationEvent(void)
{
    simEvent->MatchAirGndKrvId(*lookup);
    simEvent->SortEventByTime();
    return KXOK;
}

// Plays, in list order, every event before the first one not yet due; events recorded in
// this run are passed over. Each event is copied before it acts, so that an action that
// changes the list cannot change the event under it.
void WzSimulation::SimPlayTimedEvent(const double &t)
{
    const double now = t;
    int next = simEvent->GetNextEventPointer();
    while (0 <= next && next < simEvent->GetNumEvent() && now > simEvent->GetEvent(next).eventTime) {
        const WzSimulationEvent e = simEvent->GetEvent(next);
        if ((e.eventFlag & WzSimulationEvent::FLAG_ADDED_IN_THIS_RUN) == 0) {
            PlayEvent(e);
        }
        ++next;
    }
    simEvent->SetNextEventPointer(next);
}

void WzSimulation::PlayEvent(const WzSimulationEvent &e)
{
    switch (e.eventType) {
    case WZSIMEVENT_TXTEVT:
        AddTimedMessageWithNoLog(e.str.Txt());
        break;
    case WZSIMEVENT_PLRAIR: {
        WzExistence *obj = FindAirplane(e.objKey);
        if (obj == nullptr) {
            obj = FindGround(e.objKey);
        }
        if (obj != nullptr) {
            SetPlayerObject(obj, KXFALSE);
        }
        break;
    }
    case WZSIMEVENT_AIRCMD: {
        WzAirplane *air = FindAirplane(e.objKey);
        if (air != nullptr) {
            air->SendCommand(e.str.Txt());
        }
        break;
    }
    case WZSIMEVENT_WPNCFG: {
        WzAirplane *air = FindAirplane(e.objKey);
        if (air != nullptr) {
            air->Prop().ApplyWeaponConfig(e.weaponCfg.GetN(), e.weaponCfg.GetArray());
        }
        break;
    }
    case WZSIMEVENT_ENVCHG:
        SetEnvironment(e.env);
        break;
    case WZSIMEVENT_VISCHG:
        weather->SetTransFogVisibility(e.visibility);
        break;
    case WZSIMEVENT_WNDCHG:
        weather->SetTransWind(e.wind);
        break;
    case WZSIMEVENT_CLDCHG:
        weather->SetCloudLayer(e.cldLyr.GetN(), e.cldLyr.GetArray());
        break;
    default:
        break;
    }
}
