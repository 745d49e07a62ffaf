#ifndef WZ_SIM_WZFLIGHTTROUBLES_H
#define WZ_SIM_WZFLIGHTTROUBLES_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "vehicle/wzaircrafttrouble.h"

class WzAirplane;
class WzSimulation;

// The troubles of the user's airplane in one flight: injected at random by the flight
// settings' frequency (TRBLFREQ_, troubles an hour) and reliability (RELIABILI, 0 to 100),
// carried out by the property's MALFUNCT commands and recorded as airplane-command events,
// and repaired by its REPAIRFN commands. The gear lock alone acts on the user's gear lever
// instead (app/wzflightcontrol.h) and mutes the gear sound it causes.
//
// The flight (WzSimulation) makes one with itself and owns it for its whole life
// (WzSimulation::GetTroubles). The troubles keep the clock of the last check; every draw
// takes WzRand, so a seeded flight repeats its troubles. Main thread only.
//
// Files: wzflighttroubles.cpp.
class WzFlightTroubles {
public:
    explicit WzFlightTroubles(WzSimulation &sim);  // the troubles of sim, none checked yet
    WzFlightTroubles(const WzFlightTroubles &) = delete;
    WzFlightTroubles &operator=(const WzFlightTroubles &) = delete;

    // Injection
    void SimPlayerAircraftGetTrouble(void);                                           // once a step: every 20 s at most, one chance in 360 / frequency
    static KxArray<WZAIRCRAFTTROUBLE, 16> PossibleAircraftTrouble(int reliability);   // in the order the draw indexes; none from 100 on
    void SendAircraftRandomTrouble(WzAirplane &air, int reliability, KXBOOL record);  // one of the possible troubles, drawn

    // Carrying out and repairing
    // The trouble: its text printed; the gear lock acts on the user's gear lever; the others
    // send the property their command (recorded with record KXTRUE). Another value: nothing.
    void SendAircraftTrouble(WzAirplane &air, WZAIRCRAFTTROUBLE trouble, KXBOOL record);
    // The trouble repaired by the property's REPAIRFN command (recorded with record KXTRUE);
    // the gear lock and another value: nothing.
    void ClearAircraftTrouble(WzAirplane &air, WZAIRCRAFTTROUBLE trouble, KXBOOL record);

private:
    void SendTroubleCommand(WzAirplane &air, const KxString &cmd, KXBOOL record);  // sent or recorded; nothing for an empty command

    WzSimulation &sim;
    double aircraftTroubleTimer = 0.0;  // s of the clock of the last trouble check
};

#endif
