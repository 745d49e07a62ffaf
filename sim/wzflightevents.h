#ifndef WZ_SIM_WZFLIGHTEVENTS_H
#define WZ_SIM_WZFLIGHTEVENTS_H

#include "base/kxdefs.h"
#include "sim/wzsimulationevent.h"

class KxTextOutputStream;
class WzAirplane;
class WzFlightFileLineSource;
class WzSimulation;

// The timed events of one flight: the list that the flight file's event block fills and
// that the flight records into as it runs (the user's changes of vehicle, airplane
// commands, texts shown), played as the clock passes each event, live and in a replay.
//
// The flight (WzSimulation) makes one with itself and owns it for its whole life
// (WzSimulation::GetEvents). The events own the list (sim/wzsimulationevent.h); a played
// event acts on the flight: its objects, the user's vehicle, the environment, the weather
// and the timed messages (WzSimulation::GetMessages). Main thread only.
//
// Files: wzflightevents.cpp.
class WzFlightEvents {
public:
    explicit WzFlightEvents(WzSimulation &sim);  // the events of sim; an empty list
    WzFlightEvents(const WzFlightEvents &) = delete;
    WzFlightEvents &operator=(const WzFlightEvents &) = delete;

    // Recording
    void AddEvent(const WzSimulationEvent &e);                      // a copy at the flight's clock, marked as added in this run
    void SendRecordedAirCommand(WzAirplane &air, const char *cmd);  // sent to the airplane's property and recorded as an airplane-command event
    void DeleteEventByTypeAll(int kind);                            // every event of the kind becomes kind 0

    // Playing
    KXRESULT PrepareSimulationEvent(void);  // after a flight file: ids matched to the flight's objects, then sorted; KXOK
    // Plays every event before the first one not yet due at t (t strictly later than its
    // time), passing over those added in this run. Once per sub-step, live and in a replay.
    void SimPlayTimedEvent(const double &t);

    // The flight file's event block: the lines after "EVTBLOCK" up to "EDEVTBLK"
    KXRESULT LoadSimulationEvent(WzFlightFileLineSource &in);     // appended in file order; KXERR when a line was damaged
    KXRESULT SaveSimulationEvent(KxTextOutputStream &out) const;  // objects named by their flight-file ids; KXERR when a write failed

    // The list itself: rewound, sorted and cut by the run, sought by the replay
    WzSimulationEventStore &GetEventStore(void) { return store; }
    const WzSimulationEventStore &GetEventStore(void) const { return store; }

private:
    void PlayEvent(const WzSimulationEvent &e);  // what a due event does

    WzSimulation &sim;
    WzSimulationEventStore store;  // the flight's events; empty
};

#endif
