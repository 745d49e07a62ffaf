#ifndef WZ_SIM_WZFLIGHTAIRTRAFFIC_H
#define WZ_SIM_WZFLIGHTAIRTRAFFIC_H

#include <memory>

#include "ai/wzairtrafficsequence.h"
#include "base/kxdefs.h"
#include "world/wzairtrafficcontroller.h"

class KxString;
class WzSimulation;

// The air traffic of one flight's field: the sequence of the airplanes that come in to,
// wait at and leave the field's airports, fixes and runways, and the flight's one traffic
// controller, who talks airplanes through their approaches.
//
// The flight (WzSimulation) makes one with itself and owns it for its whole life
// (WzSimulation::GetAirTraffic); the flight's lookup (WzFlightLookup) answers the folders
// below the world with this sequence and this controller. The sequence's slots are made for
// the placed field before its first step (by the run's preparation, else by the first
// step), refreshed every 3 s, the runways' traffic every step. Main thread only.
//
// Files: wzflightairtraffic.cpp.
class WzFlightAirTraffic {
public:
    explicit WzFlightAirTraffic(WzSimulation &sim);  // the traffic of sim; the controller with every jurisdiction, no sequence yet
    WzFlightAirTraffic(const WzFlightAirTraffic &) = delete;
    WzFlightAirTraffic &operator=(const WzFlightAirTraffic &) = delete;

    // The sequence at the field's airports, fixes and runways
    WzAirTrafficSequence *GetAirTrafficSequence(void) const;  // made on first use, never null (main thread; the first step makes it)
    void PrepareAirTraffic(void);                             // the slots made for the placed field and filled; the next step only refreshes them
    void ForgetPreparation(void);                             // a new field is placed: the next step makes its slots
    void RefreshAirTraffic(void);  // at the start of a step: the slots made once a field is placed, refreshed every 3 s; the runways' traffic

    // The flight's one controller
    WzAirTrafficController *FindAirTrafficController(unsigned int key) const;            // for its key only, else null
    WzAirTrafficController *FindAirTrafficControllerByName(const KxString &name) const;  // for its exact name only, else null
    void SimProcessAirTrafficController(void);                                           // its frame; the notice sound when it spoke

private:
    WzSimulation &sim;
    // Null until first asked for, so that a flight only read, looked at or saved never builds it.
    mutable std::unique_ptr<WzAirTrafficSequence, void (*)(WzAirTrafficSequence *)> airTrafficSequence{nullptr, WzAirTrafficSequence::Delete};
    KXBOOL airTrafficPrepared = KXFALSE;  // the slots are made for the placed field
    WzAirTrafficController primaryAtc;    // the flight's controller: its key, name and every jurisdiction
};

#endif
