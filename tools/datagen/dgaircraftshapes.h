#ifndef KX_TOOLS_DATAGEN_DGAIRCRAFTSHAPES_H
#define KX_TOOLS_DATAGEN_DGAIRCRAFTSHAPES_H

// The geometry of every aircraft and ground type that kx_datagen makes: one row per type,
// read by the model writers and by the definition writers, so that the derived values of a
// definition (outside radius, gear, cockpit) fit its model. Axes of a model: x right, y up,
// z forward, metres; an aircraft's origin is on the fuselage axis at its middle, a ground
// object's origin on the ground under its middle.

#include <vector>

#include "base/kxvec3.h"

struct KxDatagenAircraftShape {
    enum Plan { JET, PROPELLER, HELICOPTER };
    enum Part : unsigned int {
        AFTERBURNER = 1,   // afterburner flames
        SPOILER = 2,       // spoilers on the wings
        BOMBBAY = 4,       // bomb-bay doors
        VECTORING = 8,     // nozzles that turn down
        DROOPNOSE = 16,    // a nose that droops for landing
        CANARD = 32,       // foreplanes
        DELTA = 64,        // delta wing, no tailplane
        TAILWHEEL = 128,   // tail wheel behind the main wheels
        FIXEDGEAR = 256,   // gear that stays down
        ENGINEPODS = 512,  // jets or propellers on the wings
        RADOME = 1024,     // radar disc above the fuselage
    };

    const char *identify;               // IDENTIFY of the type
    const char *base;                   // file base name below aircraft/
    Plan plan;                          // jet, propeller airplane or helicopter
    double span, length, height;        // m: wing span (rotor diameter), nose to tail, ground to top
    double radius;                      // m: fuselage half width
    double rootChord, tipChord, sweep;  // m, m, degrees of the leading edge
    double wingZ;                       // m: the wing root's leading edge, forward of the origin
    double wingY;                       // wing height on the fuselage: -1 low, 0 middle, 1 high
    int nEngine;                        // engines (jets at the tail unless ENGINEPODS; propellers in the nose unless ENGINEPODS)
    int nFin;                           // vertical fins
    unsigned int parts;                 // Part bits
    int color[3], accent[3];            // RGB, 0 to 255

    // Derived from the above by the table
    double gearHeight;                  // m: fuselage axis above the ground standing on the gear
    KxVec3 leftGear, rightGear, wheel;  // ground contact points of the main gear and the nose or tail wheel
    KxVec3 cockpit;                     // pilot's eye
    bool tailWheel;                     // the wheel is behind the main gear

    bool Has(unsigned int part) const { return (parts & part) != 0; }
};

struct KxDatagenGroundShape {
    enum Kind { CARRIER, ILS, VOR, NDB, PAPI, TANK, AAA, SAM, TRUCK, HANGAR, FUELDEPOT, TOWER, CARGOSHIP, RACEGATE };

    const char *name;  // the ground type's name
    const char *base;  // file base name below ground/
    Kind kind;         // what the model shows
    KxVec3 size;       // m: width (x), height (y), length (z) of the whole object
    int color[3];      // RGB, 0 to 255
};

const std::vector<KxDatagenAircraftShape> &KxDatagenAircraftShapes(void);        // every aircraft type, in the order of the list file
const KxDatagenAircraftShape *KxDatagenFindAircraftShape(const char *identify);  // the row of an IDENTIFY, or null
const std::vector<KxDatagenGroundShape> &KxDatagenGroundShapes(void);            // every ground type
const KxDatagenGroundShape *KxDatagenFindGroundShape(const char *name);          // the row of a name, or null
// The outside radius of a type's definition: the radius about the model's origin of a sphere
// that holds its whole collision mesh, rounded up to 0.1 m (dgaircraftmodels.cpp).
double KxDatagenAircraftOutsideRadius(const KxDatagenAircraftShape &shape);

// Carrier geometry that its carrier file and its models share (ship's axes, origin at the
// waterline under the middle of the hull, bow toward +z)
struct KxDatagenCarrierGeometry {
    double deckHeight;               // m: the flight deck above the waterline
    std::vector<KxVec3> mainDeck;    // outline of the main deck, at deckHeight
    std::vector<KxVec3> angledDeck;  // outline of the angled landing deck, at deckHeight
    std::vector<KxVec3> arrester;    // the arresting zone near the stern, on the angled deck
    std::vector<KxVec3> catapult;    // the 75 x 3 m catapult track at the bow
    KxVec3 wire[2];                  // ends of the arresting wire
    KxVec3 bridgeEye;                // the view from the bridge
};
const KxDatagenCarrierGeometry &KxDatagenCarrier(void);

#endif
