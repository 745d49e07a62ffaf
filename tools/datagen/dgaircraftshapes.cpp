/*
 * Holds fixed tables of aircraft and ground objects and turns them into shape records that callers
 * read by list or by name. Each aircraft row passes through Derive, which adds gear and cockpit
 * positions; ground rows are copied as they stand, and the carrier's deck outlines are computed
 * apart from both tables. The lists and the carrier are built once, on the first call, and then
 * shared as const, so references and pointers handed out stay valid until the program's statics
 * are destroyed. Coordinates have x to the right, y up and z forward.
 */
#include "tools/datagen/dgaircraftshapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

typedef KxDatagenAircraftShape A;
typedef KxDatagenGroundShape G;

// The given part of a row; the rest of KxDatagenAircraftShape is derived.
struct Row {
    // The table fills these fields by position, so their order must match the column line above
    // the rows. Two neighbouring doubles swapped in a row still compile and only show up as a
    // wrong shape.
    const char *identify, *base;
    A::Plan plan;
    double span, length, height, radius, rootChord, tipChord, sweep, wingZ, wingY;
    int nEngine, nFin;
    // Bit mask of A:: flags joined with |, or 0 for none. Derive itself reads only TAILWHEEL; the
    // other flags pass through unchanged.
    unsigned int parts;
    int color[3], accent[3];
};

// Public, approximate sizes of each type (m) and the plan of its model; the gear and the
// cockpit follow from them in Derive.
const Row aircraftRows[] = {
    // identify, base, plan, span, length, height, radius, root chord, tip chord, sweep, wing z, wing y, engines, fins, parts, colour, accent
    {"F-18E_SUPERHORNET", "f18e", A::JET, 13.6, 18.3, 4.9, 1.0, 5.0, 1.8, 30, 1.8, 0, 2, 2, A::AFTERBURNER, {150, 156, 162}, {90, 95, 100}},
    {"F-16C_THUNDERBIRDS", "f16c_tb", A::JET, 10.0, 15.0, 5.1, 0.8, 5.0, 1.1, 40, 1.5, 0, 1, 1, A::AFTERBURNER, {235, 235, 235}, {200, 30, 40}},
    {"F-18C_BLUEANGELS", "f18c_ba", A::JET, 12.3, 17.1, 4.7, 0.95, 4.6, 1.7, 30, 1.6, 0, 2, 2, A::AFTERBURNER, {25, 45, 125}, {230, 190, 30}},
    {"T-4_BLUEIMPULSE", "t4_bi", A::JET, 9.9, 13.0, 4.6, 0.75, 3.0, 1.3, 27, 0.6, 1, 2, 1, 0, {240, 240, 240}, {30, 80, 200}},
    {"T-2_BLUEIMPULSE", "t2_bi", A::JET, 7.9, 17.9, 4.4, 0.8, 3.2, 1.2, 35, 0.6, 1, 2, 1, A::AFTERBURNER, {240, 240, 240}, {30, 80, 200}},
    {"HAWK_REDARROWS", "hawk_ra", A::JET, 9.4, 11.2, 4.0, 0.7, 2.6, 1.0, 26, 0.6, -1, 1, 1, 0, {200, 20, 30}, {240, 240, 240}},
    {"KFIR", "kfir", A::JET, 8.2, 15.7, 4.6, 0.8, 7.0, 0.6, 60, 1.8, -0.3, 1, 1, A::AFTERBURNER | A::DELTA | A::CANARD, {180, 160, 110}, {120, 100, 70}},
    {"F-16_FIGHTING_FALCON", "f16", A::JET, 10.0, 15.0, 5.1, 0.8, 5.0, 1.1, 40, 1.5, 0, 1, 1, A::AFTERBURNER, {140, 146, 152}, {100, 105, 110}},
    {"F-15C_EAGLE", "f15c", A::JET, 13.0, 19.4, 5.6, 1.1, 6.0, 1.8, 45, 1.8, 1, 2, 2, A::AFTERBURNER, {160, 170, 180}, {110, 120, 130}},
    {"SU-27_FLANKER", "su27", A::JET, 14.7, 21.9, 5.9, 1.1, 6.0, 1.6, 42, 1.8, 0, 2, 2, A::AFTERBURNER, {170, 190, 210}, {80, 110, 150}},
    {"MIG-29_FULCRUM", "mig29", A::JET, 11.4, 17.3, 4.7, 1.0, 5.0, 1.3, 42, 1.4, 0, 2, 2, A::AFTERBURNER, {150, 160, 150}, {100, 110, 100}},
    {"AV-8B_HARRIER2", "av8b", A::JET, 9.25, 14.1, 3.6, 0.9, 3.6, 1.2, 30, 1.0, 1, 1, 1, A::VECTORING, {95, 104, 110}, {60, 65, 70}},
    {"E-2C_HAWKEYE", "e2c", A::PROPELLER, 24.6, 17.6, 5.6, 1.3, 3.2, 2.0, 4, 1.2, 1, 2, 2, A::ENGINEPODS | A::RADOME, {205, 205, 210}, {60, 60, 70}},
    {"YS-11", "ys11", A::PROPELLER, 32.0, 26.3, 9.0, 1.45, 3.9, 1.6, 4, 1.8, 1, 2, 1, A::ENGINEPODS, {240, 240, 240}, {30, 60, 150}},
    {"B737-800", "b737", A::JET, 35.8, 39.5, 12.5, 1.9, 7.5, 1.3, 28, 3.2, -1, 2, 1, A::ENGINEPODS | A::SPOILER, {240, 240, 240}, {20, 50, 140}},
    {"CONCORDE",
     "concorde",
     A::JET,
     25.6,
     61.7,
     12.2,
     1.45,
     27.0,
     2.0,
     60,
     4.0,
     -1,
     4,
     1,
     A::AFTERBURNER | A::DELTA | A::DROOPNOSE | A::ENGINEPODS,
     {245, 245, 245},
     {40, 40, 120}},
    {"SPITFIRE", "spitfire", A::PROPELLER, 11.2, 9.1, 3.9, 0.6, 2.5, 1.0, 3, 1.4, -1, 1, 1, A::TAILWHEEL, {90, 100, 60}, {140, 130, 100}},
    {"HURRICANE", "hurricane", A::PROPELLER, 12.2, 9.8, 4.0, 0.65, 2.6, 1.2, 4, 1.4, -1, 1, 1, A::TAILWHEEL, {80, 90, 55}, {120, 100, 70}},
    {"LANCASTER",
     "lancaster",
     A::PROPELLER,
     31.1,
     21.1,
     6.1,
     1.1,
     4.5,
     1.8,
     4,
     3.0,
     0,
     4,
     2,
     A::TAILWHEEL | A::BOMBBAY | A::ENGINEPODS,
     {70, 75, 50},
     {30, 30, 30}},
    {"UH-60_BLACKHAWK", "uh60", A::HELICOPTER, 16.4, 15.3, 5.1, 1.2, 0, 0, 0, 0, 0, 2, 1, A::TAILWHEEL | A::FIXEDGEAR, {75, 85, 60}, {40, 45, 35}},
    {"B-52H_STRATOFORTRESS",
     "b52h",
     A::JET,
     56.4,
     48.5,
     12.4,
     1.5,
     10.0,
     3.5,
     35,
     5.0,
     1,
     8,
     1,
     A::BOMBBAY | A::ENGINEPODS | A::SPOILER,
     {120, 125, 115},
     {70, 75, 70}},
    {"P-47D_THUNDERBOLT", "p47d", A::PROPELLER, 12.4, 11.0, 4.5, 0.75, 2.8, 1.2, 3, 1.5, -1, 1, 1, A::TAILWHEEL, {165, 170, 175}, {30, 30, 30}},
};

// The gear stands the fuselage axis high enough for the belly and the wing to clear the
// ground; tricycle gear puts the nose wheel well forward, a tail wheel tilts the nose up
// by about eleven degrees; the pilot sits near the nose of a large airplane, behind the
// nose of a fighter and behind the wing of a single-engine propeller airplane.
A Derive(const Row &r)
{
    // The origin lies on the fuselage axis, so wheels have negative y. Fields are copied one by
    // one: a field added to Row reaches the result only if it is copied here as well.
    A a;
    a.identify = r.identify;
    a.base = r.base;
    a.plan = r.plan;
    a.span = r.span;
    a.length = r.length;
    a.height = r.height;
    a.radius = r.radius;
    a.rootChord = r.rootChord;
    a.tipChord = r.tipChord;
    a.sweep = r.sweep;
    a.wingZ = r.wingZ;
    a.wingY = r.wingY;
    a.nEngine = r.nEngine;
    a.nFin = r.nFin;
    a.parts = r.parts;
    for (int i = 0; i < 3; ++i) {
        a.color[i] = r.color[i];
        a.accent[i] = r.accent[i];
    }
    // The test is strict, so a span of exactly 20 counts as small. Here it only selects the
    // cockpit position.
    const bool large = a.span > 20.0 && a.plan != A::HELICOPTER;
    // The height is 0.28 of the overall height, at most 3.0, but never less than the radius plus
    // 0.6, which keeps the belly off the ground. The B737-800 gives 3.5, cut to 3.0; the Hawk
    // gives 1.12, raised to 1.3.
    a.gearHeight = std::max(a.radius + 0.6, std::min(0.28 * a.height, 3.0));
    // Distance between the main wheels, held between 2 and 6: a span of 7.9 gives 1.74 and becomes
    // 2, a span of 35.8 gives 7.88 and becomes 6.
    const double track = std::min(std::max(0.22 * a.span, 2.0), 6.0);
    a.tailWheel = a.Has(A::TAILWHEEL);
    // Helicopters use a fixed gear height and track in place of the values above, and return
    // before the airplane rules. The third wheel goes behind the main wheels whatever the
    // TAILWHEEL flag says.
    if (a.plan == A::HELICOPTER) {
        a.gearHeight = 1.5;
        const double zMain = 0.22 * a.length;
        a.leftGear = KxVec3(-1.4, -a.gearHeight, zMain);
        a.rightGear = KxVec3(1.4, -a.gearHeight, zMain);
        a.wheel = KxVec3(0.0, -a.gearHeight, -0.38 * a.length);
        a.cockpit = KxVec3(0.0, 0.5, 0.3 * a.length);
        return a;
    }
    if (a.tailWheel) {
        const double zMain = 0.12 * a.length, zTail = -0.44 * a.length;
        // The tail wheel is raised by the wheelbase times tan 11 degrees, but stays at least 0.3
        // below the axis. For the Spitfire the wheelbase is 5.096, the rise 0.99 and the gear
        // height 1.2, giving -0.21, so the limit makes it -0.3 and the nose tilts up about ten
        // degrees.
        const double yTail = std::min(-a.gearHeight + tan(11.0 * 3.14159265358979323846 / 180.0) * (zMain - zTail), -0.3);
        a.leftGear = KxVec3(-track / 2.0, -a.gearHeight, zMain);
        a.rightGear = KxVec3(track / 2.0, -a.gearHeight, zMain);
        a.wheel = KxVec3(0.0, yTail, zTail);
    } else {
        // With a nose wheel the main wheels sit slightly behind the origin, whereas with a tail
        // wheel they sit ahead of it; either way the origin lies between the main wheels and the
        // third wheel.
        const double zMain = -0.06 * a.length;
        a.leftGear = KxVec3(-track / 2.0, -a.gearHeight, zMain);
        a.rightGear = KxVec3(track / 2.0, -a.gearHeight, zMain);
        a.wheel = KxVec3(0.0, -a.gearHeight, 0.34 * a.length);
    }
    // The order of these tests matters: large propeller airplanes must be caught before the
    // PROPELLER case, which would put the pilot behind the origin. The second case serves large
    // airplanes with a tail wheel, such as the Lancaster.
    if (large && !a.tailWheel) {
        a.cockpit = KxVec3(0.0, 0.45 * a.radius, 0.43 * a.length);
    } else if (large) {
        a.cockpit = KxVec3(0.0, 0.9 * a.radius, 0.32 * a.length);
    } else if (a.plan == A::PROPELLER) {
        a.cockpit = KxVec3(0.0, 1.1 * a.radius, -0.02 * a.length);
    } else {
        a.cockpit = KxVec3(0.0, 0.95 * a.radius, 0.2 * a.length);
    }
    return a;
}

// Nothing is derived from these sizes. The carrier's row is independent of the outlines in
// KxDatagenCarrier, so a change to one has to be carried over to the other by hand.
const G groundRows[] = {
    // name, base, kind, size (width, height, length), colour
    {"AIRCRAFTCARRIER", "aircraftcarrier", G::CARRIER, {40.0, 60.0, 330.0}, {120, 125, 130}},
    {"ILS_L", "ils_l", G::ILS, {1.0, 3.0, 1.0}, {220, 220, 220}},
    {"ILS_R", "ils_r", G::ILS, {1.0, 3.0, 1.0}, {220, 220, 220}},
    {"VOR_STATION", "vor", G::VOR, {12.0, 6.0, 12.0}, {235, 235, 235}},
    {"NDB_STATION", "ndb", G::NDB, {6.0, 15.0, 6.0}, {200, 60, 40}},
    {"PAPI", "papi", G::PAPI, {12.0, 1.0, 1.0}, {60, 60, 60}},
    {"TANK_MBT", "tank_mbt", G::TANK, {3.7, 2.4, 9.8}, {90, 100, 70}},
    {"AAA_GUN", "aaa_gun", G::AAA, {3.0, 2.5, 4.0}, {95, 105, 80}},
    {"SAM_SITE", "sam_site", G::SAM, {4.0, 3.0, 6.0}, {100, 110, 85}},
    {"SUPPLY_TRUCK", "supply_truck", G::TRUCK, {2.5, 3.0, 8.0}, {85, 95, 65}},
    {"HANGAR", "hangar", G::HANGAR, {50.0, 15.0, 40.0}, {170, 175, 180}},
    {"FUEL_DEPOT", "fuel_depot", G::FUELDEPOT, {30.0, 10.0, 14.0}, {220, 220, 210}},
    {"CONTROL_TOWER", "control_tower", G::TOWER, {10.0, 30.0, 10.0}, {200, 195, 185}},
    {"CARGO_SHIP", "cargo_ship", G::CARGOSHIP, {32.0, 30.0, 200.0}, {150, 40, 35}},
    {"RACE_GATE", "race_gate", G::RACEGATE, {60.0, 60.0, 5.0}, {230, 120, 20}},
};

}  // namespace

const std::vector<KxDatagenAircraftShape> &KxDatagenAircraftShapes(void)
{
    static const std::vector<KxDatagenAircraftShape> all = [] {
        std::vector<KxDatagenAircraftShape> rows;
        for (const Row &a : aircraftRows) {
            rows.push_back(Derive(a));
        }
        return rows;
    }();
    return all;
}

// Linear search for an exact, case-sensitive match; the first of any duplicates wins. A null or
// unknown name gives nullptr, so the caller has to check the result.
const KxDatagenAircraftShape *KxDatagenFindAircraftShape(const char *identify)
{
    for (const A &a : KxDatagenAircraftShapes()) {
        if (identify != nullptr && strcmp(a.identify, identify) == 0) {
            return &a;
        }
    }
    return nullptr;
}

const std::vector<KxDatagenGroundShape> &KxDatagenGroundShapes(void)
{
    static const std::vector<KxDatagenGroundShape> all(std::begin(groundRows), std::end(groundRows));
    return all;
}

// Same rules as KxDatagenFindAircraftShape, applied to the ground list.
const KxDatagenGroundShape *KxDatagenFindGroundShape(const char *name)
{
    for (const G &g : KxDatagenGroundShapes()) {
        if (name != nullptr && strcmp(g.name, name) == 0) {
            return &g;
        }
    }
    return nullptr;
}

// The angled deck runs 9 degrees to the left of the ship's axis from the stern, as far as
// the middle of the ship; the island stands to the right of the main deck.
const KxDatagenCarrierGeometry &KxDatagenCarrier(void)
{
    static const KxDatagenCarrierGeometry carrier = [] {
        KxDatagenCarrierGeometry c;
        const double y = 19.0;
        // All the outlines and the wire share this height, but bridgeEye has its own literal y of
        // 34, 15 above the deck, and does not follow a change here.
        c.deckHeight = y;
        // Corners start at the left of the stern and run counterclockwise seen from above; the
        // other three outlines keep the same order.
        c.mainDeck = {{-20.0, y, -160.0}, {20.0, y, -160.0}, {20.0, y, 150.0}, {12.0, y, 165.0}, {-12.0, y, 165.0}, {-20.0, y, 150.0}};
        // Sideways shift to the left per unit of forward travel, about 0.158. Over the 200 units
        // of the angled deck this is 31.7, which takes its right edge from x = 10 to about -21.7.
        const double s = tan(9.0 * 3.14159265358979323846 / 180.0);
        c.angledDeck = {{-20.0, y, -160.0}, {10.0, y, -160.0}, {10.0 - 200.0 * s, y, 40.0}, {-20.0 - 200.0 * s, y, 40.0}};
        // The sides slant with the angled deck: 30 units forward shift them by 4.75, so the left
        // front corner lands at about -19.75, just inside the main deck's edge at -20.
        c.arrester = {{-15.0, y, -120.0}, {8.0, y, -120.0}, {8.0 - 30.0 * s, y, -90.0}, {-15.0 - 30.0 * s, y, -90.0}};
        c.catapult = {{4.5, y, 85.0}, {7.5, y, 85.0}, {7.5, y, 160.0}, {4.5, y, 160.0}};
        // The wire crosses halfway along the arrester area, 15 units from its aft edge, so its
        // ends use half the shift and lie on the slanted sides, at x of about -17.4 and 5.6.
        // Moving the area means moving these points too.
        c.wire[0] = KxVec3(-15.0 - 15.0 * s, y, -105.0);
        c.wire[1] = KxVec3(8.0 - 15.0 * s, y, -105.0);
        c.bridgeEye = KxVec3(17.0, 34.0, -10.0);
        return c;
    }();
    return carrier;
}
