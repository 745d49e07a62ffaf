#include "sim/wzflightevents.h"

#include "app/wzflightfilelinesource.h"
#include "base/kxtextoutputstream.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightmessages.h"
#include "sim/wzsimulation.h"

WzFlightEvents::WzFlightEvents(WzSimulation &sim) : sim(sim) {}

void WzFlightEvents::AddEvent(const WzSimulationEvent &e)
{
    store.AddEvent(sim.CurrentTime(), e);
}

// A command to the airplane's property, recorded so that a replay and the saved flight
// repeat it.
void WzFlightEvents::SendRecordedAirCommand(WzAirplane &air, const char *cmd)
{
    air.Prop().SendCommand(cmd);
    WzSimulationEvent e;
    e.eventType = WZSIMEVENT_AIRCMD;
    e.objKey = air.SearchKey();
    e.str.Set(cmd);
    AddEvent(e);
}

void WzFlightEvents::DeleteEventByTypeAll(int kind)
{
    store.DeleteEventByTypeAll(kind);
}

KXRESULT WzFlightEvents::PrepareSimulationEvent(void)
{
    store.MatchAirGndKrvId(sim.GetLookup());
    store.SortEventByTime();
    return KXOK;
}

// Plays, in list order, every event before the first one not yet due; events recorded in
// this run are passed over. Each event is copied before it acts, so that an action that
// changes the list cannot change the event under it.
void WzFlightEvents::SimPlayTimedEvent(const double &t)
{
    const double now = t;
    int next = store.GetNextEventPointer();
    while (0 <= next && next < store.GetNumEvent() && now > store.GetEvent(next).eventTime) {
        const WzSimulationEvent e = store.GetEvent(next);
        if ((e.eventFlag & WzSimulationEvent::FLAG_ADDED_IN_THIS_RUN) == 0) {
            PlayEvent(e);
        }
        ++next;
    }
    store.SetNextEventPointer(next);
}

KXRESULT WzFlightEvents::LoadSimulationEvent(WzFlightFileLineSource &in)
{
    return store.Load(in);
}

KXRESULT WzFlightEvents::SaveSimulationEvent(KxTextOutputStream &out) const
{
    return store.Save(out, sim.GetLookup());
}

void WzFlightEvents::PlayEvent(const WzSimulationEvent &e)
{
    switch (e.eventType) {
    case WZSIMEVENT_TXTEVT:
        sim.GetMessages().AddTimedMessageWithNoLog(e.str.Txt());
        break;
    case WZSIMEVENT_PLRAIR: {
        WzExistence *obj = sim.FindAirplane(e.objKey);
        if (obj == nullptr) {
            obj = sim.FindGround(e.objKey);
        }
        if (obj != nullptr) {
            sim.SetPlayerObject(obj, KXFALSE);
        }
        break;
    }
    case WZSIMEVENT_AIRCMD: {
        WzAirplane *air = sim.FindAirplane(e.objKey);
        if (air != nullptr) {
            air->SendCommand(e.str.Txt());
        }
        break;
    }
    case WZSIMEVENT_WPNCFG: {
        WzAirplane *air = sim.FindAirplane(e.objKey);
        if (air != nullptr) {
            air->Prop().ApplyWeaponConfig(e.weaponCfg.GetN(), e.weaponCfg.GetArray());
        }
        break;
    }
    case WZSIMEVENT_ENVCHG:
        sim.GetFlightEnvironment().SetEnvironment(e.env);
        break;
    case WZSIMEVENT_VISCHG:
        sim.GetFlightEnvironment().GetWeather().SetTransFogVisibility(e.visibility);
        break;
    case WZSIMEVENT_WNDCHG:
        sim.GetFlightEnvironment().GetWeather().SetTransWind(e.wind);
        break;
    case WZSIMEVENT_CLDCHG:
        sim.GetFlightEnvironment().GetWeather().SetCloudLayer(e.cldLyr.GetN(), e.cldLyr.GetArray());
        break;
    default:
        break;
    }
}
