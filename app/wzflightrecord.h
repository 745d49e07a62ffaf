#ifndef WZ_APP_WZFLIGHTRECORD_H
#define WZ_APP_WZFLIGHTRECORD_H

#include <cstdint>

#include "app/wzrecord.h"
#include "base/kxarray.h"

// The samples that airplanes and ground objects keep in their WzRecord: where the object
// was, how it was turned, and the states of its turrets. A sample owns its turret states;
// copying a sample copies them.

// The state of one rotating turret.
class WzTurretRecord {
public:
    float h = 0.0f, p = 0.0f;  // heading and pitch, radians
    int state = 0;             // the turret's state code
};

// One airplane sample, written and applied by the airplane property.
class WzFlightRecord {
public:
    enum { numControl1 = 7, numControl2 = 9 };

    int GetNumTurret(void) const { return (int)turret.GetN(); }  // number of turret states held

    double x = 0.0, y = 0.0, z = 0.0;    // position, m
    float h = 0.0f, p = 0.0f, b = 0.0f;  // heading, pitch, bank, rad
    float g = 0.0f;                      // load factor; above 9999: not recorded
    uint8_t state = 0;                   // flight state
    uint8_t control1[numControl1] = {};  // control positions, switches and lights packed by the flight model
    uint16_t control16 = 0;              // the 16-bit control value between the two byte groups
    uint8_t control2[numControl2] = {};  // more packed control and appearance bytes
    KxArray<WzTurretRecord, 0> turret;   // turret states (the turret count is its count)
};

// One ground-object sample, written and applied by the ground property.
class WzGroundRecord {
public:
    int GetNumTurret(void) const { return (int)turret.GetN(); }  // number of turret states held

    double x = 0.0, y = 0.0, z = 0.0;                         // position, m
    float h = 0.0f, p = 0.0f, b = 0.0f;                       // heading, pitch, bank, rad
    uint8_t state = 0;                                        // the object's state: 0 alive, 1 dead
    uint8_t strength = 0;                                     // damage tolerance, low 8 bits
    int8_t steering = 0;                                      // steering x 127
    uint8_t leftDoor = 0, rightDoor = 0, rearDoor = 0;        // door openings x 255
    uint8_t brake = 0;                                        // brake x 255
    uint8_t lights = 0;                                       // light bits
    float aaaAim[3] = {}, samAim[3] = {}, cannonAim[3] = {};  // heading, pitch, bank of the three aims, rad
    KxArray<WzTurretRecord, 0> turret;                        // turret states
};

#endif
