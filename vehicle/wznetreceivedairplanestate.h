#ifndef WZ_VEHICLE_WZNETRECEIVEDAIRPLANESTATE_H
#define WZ_VEHICLE_WZNETRECEIVEDAIRPLANESTATE_H

#include <cstdint>

#include "base/kxdefs.h"

// One airplane state received from a network peer, decoded from a command-11 payload by
// network play and applied by the airplane property. A plain record; both time stamps are
// -1 until a state was received.
class WzNetReceivedAirplaneState {
public:
    // Reads a payload of the full form (version 3; 0 and 1 without the later fields) or the
    // short form (4, 5), received at arrivalTime. KXFALSE, the record fresh, when the payload
    // is shorter than its form or a float of it is not a finite number.
    KXBOOL Decode(const unsigned char *bytes, uint32_t length, double arrivalTime);

    double localTime = -1.0;                                // this program's simulation time when the state arrived, s
    double remoteTime = -1.0;                               // the sender's simulation time stamp, s
    double x = 0.0, y = 0.0, z = 0.0;                       // position, m
    double h = 0.0, p = 0.0, b = 0.0;                       // heading, pitch, bank, rad
    double vx = 0.0, vy = 0.0, vz = 0.0;                    // velocity, m/s
    double pitchRate = 0.0, yawRate = 0.0, rollRate = 0.0;  // rad/s
    double g = 0.0;                                         // load factor
    int gunBullet = 0, numAim9 = 0, numAgm65 = 0, numB500 = 0;
    int smokeOil = 0;
    double fuel = 0.0, payload = 0.0;                                             // kg
    int strength = 0;                                                             // damage tolerance
    int flightState = 0;                                                          // WZFLIGHTSTATE
    double vgw = 0.0, spoiler = 0.0, landingGear = 0.0, flap = 0.0, brake = 0.0;  // 0 to 1
    int flags = 0;                                                                // the payload's flag word
    int afterburner = 0, firingGun = 0;
    unsigned char smokeGenerator = 0;  // bit i: generator i trails smoke; 0 no smoke
    int navLight = 0, beacon = 0, strobe = 0, landingLight = 0;
    double throttle = 0.0;                                                   // 0 to 1
    double elevator = 0.0, aileron = 0.0, rudder = 0.0, elevatorTrim = 0.0;  // -1 to 1
    int numRocket = 0;
    double thrustVector = 0.0, thrustReverser = 0.0, bombBayDoor = 0.0;  // 0 to 1
};

#endif
