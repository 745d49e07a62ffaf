// The aircraft definition files (aircraft/<base>.dat) and the aircraft list
// (aircraft/airsample.lst), from one performance row per type and the type's geometry row.
//
// The performance rows hold public, approximate figures: engine thrust (N) or power (HP),
// masses (kg), wing area (m^2), speeds (kt) and the cruise altitude (m). Everything else a
// definition needs is derived here: the cruise and landing throttle settings from target drag
// coefficients, so that the simulator's derivation of the lift and drag constants (AUTOCALC)
// gives a lift slope and a drag rise above zero; the gear, cockpit, gun, smoke and store
// positions from the geometry row.

#include <cmath>
#include <string>
#include <vector>

#include "app/wzatmosphere.h"
#include "base/kxprintf.h"
#include "tools/datagen/dgaircraftshapes.h"
#include "tools/datagen/dgfiles.h"
#include "tools/datagen/dgmodule.h"
#include "tools/datagen/dgtext.h"

namespace {

const double knot = 1852.0 / 3600.0;  // m/s
const double gravity = 9.807;         // m/s^2, as the flight model
const double wattPerHp = 740.0;       // as the definition reader converts HP
const double propEfficiency = 0.8;    // PROPEFCY of every simple propeller
const double maxCruiseThrottle = 0.95;

enum EngineKind { JET, PROPELLER, BLADE_PROPELLER, ROTOR };

// How a class of aircraft handles: the limits and control constants of its definition and
// the figures the throttle settings are derived from.
struct Handling {
    double critAoaPlus, critAoaMinus;               // deg
    double maxInputAoa, maxInputSsa, maxInputRoll;  // deg
    double cPitMane, cPitStab, cYawMane, cYawStab, cRollMan;
    double maneuverSpeed1, maneuverSpeed2;  // kt
    double landingAoa;                      // deg
    double clByFlap, cdByFlap, cdByGear;
    double cd0;          // drag coefficient of the clean airframe at cruise, before induced drag
    double aspectRatio;  // for the induced drag at cruise
    int strength;
};

const Handling fighter = {25, -15, 22, 6, 360, 8.0, 3.0, 3.0, 2.0, 4.0, 60, 150, 9, 0.4, 0.6, 0.8, 0.022, 3.5, 8};
const Handling jetTrainer = {22, -14, 20, 6, 300, 7.0, 3.0, 3.0, 2.0, 3.5, 50, 130, 9, 0.6, 0.6, 0.8, 0.025, 5.0, 6};
const Handling airliner = {16, -10, 12, 4, 45, 1.5, 2.0, 1.0, 2.0, 1.0, 110, 200, 6, 1.2, 1.0, 0.6, 0.026, 9.4, 20};
const Handling supersonicAirliner = {20, -12, 16, 4, 90, 2.0, 2.0, 1.5, 2.0, 1.5, 130, 220, 12, 0.0, 0.3, 0.5, 0.015, 1.8, 20};
const Handling turboprop = {17, -12, 13, 5, 60, 2.0, 2.0, 1.5, 2.0, 1.5, 70, 140, 7, 1.0, 0.8, 0.6, 0.030, 10.0, 12};
const Handling warFighter = {18, -14, 16, 6, 180, 5.0, 2.0, 3.0, 2.0, 3.0, 45, 110, 10, 0.6, 0.6, 0.4, 0.024, 5.8, 5};
const Handling warBomber = {16, -12, 12, 4, 60, 2.0, 2.0, 1.5, 2.0, 1.5, 70, 130, 8, 0.8, 0.7, 0.5, 0.030, 8.0, 12};
const Handling heavyBomber = {16, -10, 12, 4, 40, 1.5, 2.0, 1.0, 2.0, 1.0, 110, 190, 6, 0.8, 0.8, 0.6, 0.024, 8.6, 25};
const Handling helicopter = {30, -30, 20, 20, 60, 2.0, 2.0, 2.0, 2.0, 2.0, 1, 40, 0, 0.0, 0.0, 0.0, 0.0, 1.0, 6};

// The stores a type carries and how it is armed.
enum Stores {
    NO_STORES,          // no hard points
    ALL_STORES,         // every kind: missiles, bombs, rockets, flares, tanks
    FIGHTER_STORES,     // air-to-air missiles, bombs, rockets and tanks
    AIR_SUPERIORITY,    // air-to-air missiles and tanks
    ATTACK_STORES,      // rockets and bombs first
    WAR_ATTACK_STORES,  // bombs, rockets and a tank under a wartime fighter
    BOMB_BAY,           // bombs inside the fuselage
};

// What else a definition says of its type.
enum Note : unsigned int {
    SMOKE = 1,              // a display type's smoke from the tail
    ARRESTER = 2,           // lands on a carrier's wires
    VECTORED = 4,           // the nozzles turn down
    UNVECTORED = 8,         // thrust vectoring on, both directions straight back (the nose-droop control)
    DROOP_NOSE = 16,        // the nose droops for landing
    SMALL_ECHO = 32,        // radar cross section 1
    GUN_TURRETS = 64,       // nose, back and tail turrets
    OPTIONAL_TYPE = 128,    // written only when its geometry row exists
    INSTRUMENT_PANEL = 256  // its own panel file, aircraft/<base>.isp (a propeller type)
};

struct AircraftRow {
    const char *identify;
    const char *category;
    EngineKind engine;
    double thrMilitary, thrAfterburner;       // N (JET, ROTOR); no afterburner: 0
    double power;                             // HP, all engines (PROPELLER, BLADE_PROPELLER)
    double cleanWeight, fuelWeight, maxLoad;  // kg
    double wingArea;                          // m^2
    double maxSpeed, cruiseSpeed;             // kt
    double cruiseAltitude;                    // m
    double landingSpeed;                      // kt; 0 for a helicopter
    double landingRun;                        // m
    const Handling *handling;
    int numGun, gunRounds;  // rounds 0: a display type's empty gun
    double gunInterval;     // s
    Stores stores;
    unsigned int notes;  // Note bits
};

// clang-format off
const AircraftRow aircraftRow[] = {
    {"F-18E_SUPERHORNET",    "FIGHTER",    JET, 115600, 195700, 0, 14552, 6780,  8050, 46.5,  1030, 450,  9000, 135, 900,  &fighter,    1, 412, 0.01, ALL_STORES, ARRESTER},
    {"F-16C_THUNDERBIRDS",   "AEROBATIC",  JET, 76300,  131000, 0, 8570,  3200,  0,    27.9,  1150, 480,  9000, 140, 1000, &fighter,    1, 0,   0.02, NO_STORES, SMOKE},
    {"F-18C_BLUEANGELS",     "AEROBATIC",  JET, 97900,  158400, 0, 10455, 4930,  0,    37.2,  1030, 450,  9000, 135, 900,  &fighter,    1, 0,   0.02, NO_STORES, SMOKE},
    {"T-4_BLUEIMPULSE",      "AEROBATIC",  JET, 32700,  0,      0, 3700,  1800,  0,    21.0,  560,  400,  6000, 115, 700,  &jetTrainer, 1, 0,   0.05, NO_STORES, SMOKE},
    {"T-2_BLUEIMPULSE",      "AEROBATIC",  JET, 45600,  64900,  0, 6200,  3000,  0,    21.2,  920,  450,  9000, 150, 900,  &jetTrainer, 1, 0,   0.02, NO_STORES, SMOKE},
    {"HAWK_REDARROWS",       "AEROBATIC",  JET, 23100,  0,      0, 3650,  1350,  0,    16.7,  555,  400,  6000, 110, 700,  &jetTrainer, 1, 0,   0.05, NO_STORES, SMOKE},
    {"KFIR",                 "FIGHTER",    JET, 52900,  83400,  0, 7285,  2570,  5775, 34.8,  1300, 460,  9000, 160, 1200, &fighter,    2, 280, 0.05, FIGHTER_STORES, 0},
    {"F-16_FIGHTING_FALCON", "FIGHTER",    JET, 76300,  131000, 0, 8570,  3200,  7700, 27.9,  1150, 480,  9000, 140, 1000, &fighter,    1, 511, 0.01, FIGHTER_STORES, 0},
    {"F-15C_EAGLE",          "FIGHTER",    JET, 130000, 211000, 0, 12700, 6100,  7300, 56.5,  1400, 480,  9000, 150, 1000, &fighter,    1, 940, 0.01, AIR_SUPERIORITY, 0},
    {"SU-27_FLANKER",        "FIGHTER",    JET, 149000, 245000, 0, 16380, 9400,  6000, 62.0,  1350, 480,  9000, 140, 1000, &fighter,    1, 150, 0.04, AIR_SUPERIORITY, 0},
    {"MIG-29_FULCRUM",       "FIGHTER",    JET, 98800,  162800, 0, 11000, 3500,  3500, 38.0,  1300, 470,  9000, 140, 1000, &fighter,    1, 150, 0.04, FIGHTER_STORES, 0},
    {"AV-8B_HARRIER2",       "ATTACKER",   JET, 105900, 0,      0, 6340,  3520,  6000, 22.6,  585,  420,  6000, 120, 500,  &fighter,    1, 300, 0.02, ATTACK_STORES, VECTORED | SMALL_ECHO},
    {"E-2C_HAWKEYE",         "UTILITY",    PROPELLER, 0, 0, 10280, 18090, 5620, 1000, 65.0,  350,  260,  7000, 105, 800,  &turboprop,  0, 0,   0.1,  NO_STORES, ARRESTER},
    {"YS-11",                "NORMAL",     PROPELLER, 0, 0, 6170,  15420, 5800,  5400, 94.8,  270,  250,  4500, 100, 700,  &turboprop,  0, 0,   0.1,  NO_STORES, 0},
    {"B737-800",             "NORMAL",     JET, 234000, 0,      0, 41400, 20800, 20000, 124.6, 470, 455, 10700, 145, 1600, &airliner,   0, 0,   0.1,  NO_STORES, 0},
    {"CONCORDE",             "NORMAL",     JET, 557600, 676800, 0, 78700, 95680, 12700, 358.3, 1170, 1150, 15000, 160, 2200, &supersonicAirliner, 0, 0, 0.1, NO_STORES, UNVECTORED | DROOP_NOSE},
    {"SPITFIRE",             "WW2FIGHTER", BLADE_PROPELLER, 0, 0, 1565, 2610, 280, 500, 22.5, 355, 280, 6000, 80, 400, &warFighter, 6, 1600, 0.05, NO_STORES, INSTRUMENT_PANEL},
    {"HURRICANE",            "WW2FIGHTER", PROPELLER, 0, 0, 1280,  2600,  320,   560,  23.9,  295,  240,  6000, 75,  400,  &warFighter, 8, 2664, 0.05, NO_STORES, 0},
    {"LANCASTER",            "WW2BOMBER",  PROPELLER, 0, 0, 5120,  16740, 7050,  6350, 120,   245,  175,  4500, 95,  900,  &warBomber,  0, 0,   0.1,  BOMB_BAY, GUN_TURRETS},
    {"B-52H_STRATOFORTRESS", "HEAVYBOMBER", JET, 608000, 0,     0, 83250, 141000, 31500, 370, 560, 450, 10700, 140, 1800, &heavyBomber, 0, 0, 0.1, BOMB_BAY, OPTIONAL_TYPE},
    {"P-47D_THUNDERBOLT",    "WW2ATTACKER", PROPELLER, 0, 0, 2000,  4500,  830,   1135, 27.9,  375,  300,  6000, 90,  500,  &warFighter, 8, 3400, 0.05, WAR_ATTACK_STORES, OPTIONAL_TYPE},
    {"UH-60_BLACKHAWK",      "UTILITY",    ROTOR, 127000, 0,      0, 4820,  1100,  1200, 20,    193,  150,  1000, 0,   30,   &helicopter, 0, 0,   0.1,  NO_STORES, 0},
};
// clang-format on

std::string Deg(double value)
{
    return KxDatagenNumber(value, 1, "deg");
}

std::string Kt(double value)
{
    return KxDatagenNumber(value, 0, "kt");
}

std::string Factor(double value)
{
    return KxDatagenNumber(value, 2);
}

// Thrust at full throttle without afterburner, N, at an altitude and speed, as the flight
// model's simple engines give it.
double MilitaryThrust(const AircraftRow &row, double altitude, double speed)
{
    if (row.engine == JET || row.engine == ROTOR) {
        return row.thrMilitary * WzGetJetEngineEfficiency(altitude);
    }
    const double ratio = WzGetAirDensity(altitude) / WzGetZeroAirDensity();
    return ratio * row.power * wattPerHp * propEfficiency / speed;
}

// The throttle settings that put the derived drag where the handling wants it.
struct Throttles {
    double cruise, landing;
};

// Cruise: the drag of the clean airframe plus the induced drag of the cruise lift, capped
// below full throttle. Landing: twice the cruise drag coefficient before flaps and gear,
// so that the drag of the landing attitude lies above the cruise drag.
Throttles DeriveThrottles(const AircraftRow &row)
{
    const Handling &h = *row.handling;
    const double weight = (row.cleanWeight + row.fuelWeight) * gravity;
    const double cruise = row.cruiseSpeed * knot;
    const double qCruise = 0.5 * WzGetAirDensity(row.cruiseAltitude) * cruise * cruise;
    Throttles t;
    if (row.engine == ROTOR) {
        t.cruise = 0.5;
        t.landing = 0.0;
        return t;
    }
    const double cl = weight / (qCruise * row.wingArea);
    const double cd = h.cd0 + cl * cl / (M_PI * 0.8 * h.aspectRatio);
    t.cruise = cd * qCruise * row.wingArea / MilitaryThrust(row, row.cruiseAltitude, cruise);
    t.cruise = std::round((t.cruise < maxCruiseThrottle ? t.cruise : maxCruiseThrottle) * 100.0) / 100.0;
    const double cdCruise = t.cruise * MilitaryThrust(row, row.cruiseAltitude, cruise) / (qCruise * row.wingArea);
    const double landing = row.landingSpeed * knot;
    const double qLanding = 0.5 * WzGetZeroAirDensity() * landing * landing;
    const double cdLanding = 2.0 * cdCruise * (1.0 + h.cdByFlap) * (1.0 + h.cdByGear);
    t.landing = std::round(cdLanding * qLanding * row.wingArea / MilitaryThrust(row, 0.0, landing) * 100.0) / 100.0;
    return t;
}

// The hard points of the stores, spread over the wing from the geometry row.
void WriteStores(KxDatagenText &out, const AircraftRow &row, const KxDatagenAircraftShape &shape)
{
    const double s = shape.span / 2.0;
    const double y = -0.3;
    auto pair = [&](double fraction, double z, const char *kinds) {
        const KxVec3 right(s * fraction, y, z), left(-s * fraction, y, z);
        out.Line("HRDPOINT", KxDatagenPoint(right) + " " + kinds);
        out.Line("HRDPOINT", KxDatagenPoint(left) + " " + kinds);
    };
    switch (row.stores) {
    case NO_STORES:
        return;
    case ALL_STORES:
        pair(0.98, -1.0, "AIM9 AIM9X");
        pair(0.75, -0.5, "AIM9 AIM9X AIM120 AGM65 B500 B250 B500HD RKT FLR");
        pair(0.5, 0.0, "AIM9 AIM9X AIM120 AGM65 B500 B250 B500HD RKT FUEL*1&1200");
        pair(0.28, 0.3, "AIM120 AGM65 B500 B250 B500HD FUEL*1&1200");
        out.Line("HRDPOINT", KxDatagenPoint(KxVec3(0.0, -1.0, 0.0)) + " FUEL*1&1200 B500 B250");
        out.Line("INITIAAM 2");
        out.Line("INITAAMM 2");
        return;
    case FIGHTER_STORES:
        pair(0.98, -1.0, "AIM9 AIM9X AIM120");
        pair(0.7, -0.3, "AIM9 AIM120 AGM65 B500 B250 RKT");
        pair(0.4, 0.0, "B500 B250 RKT FUEL*1&1200");
        out.Line("HRDPOINT", KxDatagenPoint(KxVec3(0.0, -1.0, 0.0)) + " FUEL*1&1200");
        out.Line("INITIAAM 2");
        out.Line("INITAAMM 2");
        return;
    case AIR_SUPERIORITY:
        pair(0.7, -0.5, "AIM9 AIM9X AIM120");
        pair(0.5, 0.0, "AIM9 AIM9X AIM120 FUEL*1&1500");
        pair(0.15, 1.5, "AIM120");
        pair(0.15, -2.5, "AIM120");
        out.Line("INITIAAM 4");
        out.Line("INITAAMM 4");
        return;
    case ATTACK_STORES:
        pair(0.9, -0.5, "AIM9 AIM9X");
        pair(0.65, -0.2, "RKT B500 B250 AGM65");
        pair(0.4, 0.0, "RKT B500 B250 AGM65 FUEL*1&900");
        out.Line("INITRCKT 38");
        out.Line("INITBOMB 2");
        return;
    case WAR_ATTACK_STORES:
        pair(0.35, 0.3, "B500 B250 RKT");
        out.Line("HRDPOINT", KxDatagenPoint(KxVec3(0.0, -1.0, 0.3)) + " B500 FUEL*1&400");
        out.Line("INITBOMB 2");
        return;
    case BOMB_BAY:
        out.Line("BOMINBAY TRUE");
        out.Line("BMBAYRCS 4.0");
        out.Line("HRDPOINT", KxDatagenPoint(KxVec3(0.0, -0.8, 2.0)) + " B500*7 B250*14 $INTERNAL");
        out.Line("HRDPOINT", KxDatagenPoint(KxVec3(0.0, -0.8, -1.0)) + " B500*7 B250*14 $INTERNAL");
        out.Line("INITBOMB 14");
        return;
    }
}

// The three gun turrets of the bomber: nose, back and tail, each a pair of guns aimed by a gunner.
void WriteTurrets(KxDatagenText &out, const KxDatagenAircraftShape &shape)
{
    const double l = shape.length / 2.0;
    const struct {
        KxVec3 position;
        double heading;                 // deg, the turret's neutral direction
        double pitchMin, pitchMax;      // deg
        double headingMin, headingMax;  // deg
    } turret[] = {
        {KxVec3(0.0, 0.5, l * 0.92), 0.0, -40.0, 40.0, -60.0, 60.0},
        {KxVec3(0.0, 1.6, -l * 0.1), 0.0, 0.0, 80.0, -180.0, 180.0},
        {KxVec3(0.0, 0.8, -l * 0.98), 180.0, -40.0, 40.0, -70.0, 70.0},
    };
    out.Line("NMTURRET 3");
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i) + " ";
        out.Line("TURRETPO", n + KxDatagenPoint(turret[i].position) + " " + Deg(turret[i].heading) + " 0deg 0deg");
        out.Line("TURRETPT", n + Deg(turret[i].pitchMin) + " " + Deg(turret[i].pitchMax) + " 0deg");
        out.Line("TURRETHD", n + Deg(turret[i].headingMin) + " " + Deg(turret[i].headingMax) + " 0deg");
        out.Line("TURRETAM", n + "1000");
        out.Line("TURRETIV", n + "0.06sec");
        out.Line("TURRETAR", std::to_string(i));
        out.Line("TURRETCT", n + "GUNNER");
        out.Line("TURRETRG", n + "1000m");
    }
}

// The guns: one in the nose, or a row along each wing for the wartime fighters.
void WriteGuns(KxDatagenText &out, const AircraftRow &row, const KxDatagenAircraftShape &shape)
{
    out.Line("NMACHNGN " + std::to_string(row.numGun));
    if (row.numGun == 0) {
        return;
    }
    if (row.numGun == 1 || row.numGun == 2) {
        const KxVec3 gun(row.numGun == 1 ? 0.6 : 0.7, 0.1, shape.length * 0.38);
        out.Line("MACHNGUN", KxDatagenPoint(gun));
        if (row.numGun == 2) {
            out.Line("MACHNGN2", KxDatagenPoint(KxVec3(-gun.x, gun.y, gun.z)));
        }
    } else {
        for (int i = 0; i < row.numGun; ++i) {
            const double side = (i % 2 == 0) ? 1.0 : -1.0;
            const double x = side * shape.span * (0.14 + 0.04 * (double)(i / 2));
            const std::string keyword = i == 0 ? "MACHNGUN" : "MACHNGN" + std::to_string(i + 1);
            out.Line(keyword, KxDatagenPoint(KxVec3(x, -0.1, 0.6)));
        }
    }
    out.Line("GUNDIREC 0m 0m 1m");
    out.Line("GUNINTVL", KxDatagenNumber(row.gunInterval, 2, "sec"));
    out.Line("INITIGUN " + std::to_string(row.gunRounds));
}

// The panel of a propeller type with numEngine blade-by-blade engines: the six flight
// instruments with an HSI in place of the heading indicator, both NAV gauges, the ADF, the
// throttle, a tachometer per engine along the top row, the bar and status gauges and the
// cross hair. Its airspeed scale follows the type's speeds.
std::string PanelFile(const AircraftRow &row, int numEngine)
{
    KxDatagenText out;
    out.Line("REM Karvelon sample instrument panel, written by kx_datagen.");
    out.Line("PNLRANGE -1 -1 " + KxDatagenNumber(1.0 + 0.32 * numEngine, 2) + " -0.27");
    const char *const gauges[] = {
        "AIRSPEED -0.64 -0.52 0.15",
        "ATTITUDE -0.32 -0.52 0.15",
        "ALTITUDE 0 -0.52 0.15",
        "ILS_____ 0.32 -0.52 0.15",
        "TRNCOORD -0.64 -0.84 0.15",
        "HSI_____ -0.32 -0.84 0.15",
        "VERTICAL 0 -0.84 0.15",
        "ADF_____ 0.32 -0.84 0.15",
        "THROTTLE 0.64 -0.84 0.15",
        "GLOADING -0.91 -0.99 -0.81 -0.69",
        "FUEL____ 0.8 -0.99 0.88 -0.69",
        "FLAP____ 0.9 -0.99 1.02 -0.69",
        "BRAKE___ -0.17 -0.35 -0.07 -0.27",
        "GEAR____ -0.05 -0.35 0.05 -0.27",
        "CROSHAIR 0 0 0.05",
    };
    for (const char *gauge : gauges) {
        out.Line(gauge);
    }
    out.Line("SPEEDRNG", Kt(row.maxSpeed * 1.2));
    out.Line("SPEEDVFE", Kt(row.landingSpeed * 1.8));
    out.Line("SPEEDVNO", Kt(row.cruiseSpeed * 1.2));
    out.Line("SPEEDVNE", Kt(row.maxSpeed));
    out.Line("NUMTACHO " + std::to_string(numEngine));
    for (int i = 0; i < numEngine; ++i) {
        const std::string index = std::to_string(i) + " ";
        out.Line("TACHOPOS " + index + KxDatagenNumber(0.64 + 0.32 * i, 2) + " -0.52 0.15");
        out.Line("TACHORPM " + index + "0 3500");
        out.Line("TACHOGRN " + index + "1800 3000");
        out.Line("TACHORED " + index + "3000");
        out.Line("TACHOTCK " + index + "0 1000 2000 3000");
        out.Line("TACHOANG " + index + "-135deg 135deg");
    }
    return out.Text();
}

// The blade-by-blade engine of the Merlin-class propeller: four blades, constant speed.
void WriteBladePropeller(KxDatagenText &out, const AircraftRow &row)
{
    out.Line("NREALPRP 1");
    const char *const lines[] = {
        "NBLADE 4",
        "AREAPERBLADE 0.25m^2",
        "CL 0deg 0.2 10deg 1.2",
        "CD 0deg 0.02 10deg 0.08",
        "MINPITCH 20deg",
        "MAXPITCH 45deg",
        "KGOVERNER 0.02",
        "WEIGHTPERBLADE 12kg",
        "GRAVITYCENTER 0.6m",
        "LIFTCENTER 1.1m",
        "IDLEPOWER 60HP",
        "RPMCTLRANGE 1800 3000",
        "SNDRPMRANGE 800 3000",
        "ENGBRKTRQRPM 2",
        "ENGBRK0THRRPM 700",
        "ENGBRKMAXTHRRPM 3000",
    };
    for (const char *line : lines) {
        out.Line(std::string("REALPROP 0 ") + line);
    }
    out.Line("REALPROP 0 MAXPOWER " + KxDatagenNumber(row.power, 0, "HP"));
}

KXRESULT WriteDefinition(KxDatagenFiles &files, const AircraftRow &row, const KxDatagenAircraftShape &shape)
{
    const Handling &h = *row.handling;
    const Throttles throttle = DeriveThrottles(row);
    const bool jet = row.engine == JET || row.engine == ROTOR;
    KxDatagenText out;
    out.Line("# Karvelon sample aircraft, written by kx_datagen from public, approximate figures.");
    out.Line("IDENTIFY", row.identify);
    out.Line("CATEGORY", row.category);
    if (row.engine == ROTOR) {
        out.Line("AIRCLASS HELICOPTER");
    }

    out.Line("# Engine");
    if (jet) {
        out.Line("AFTBURNR", row.thrAfterburner > 0.0 ? "TRUE" : "FALSE");
        out.Line("THRMILIT", KxDatagenNumber(row.thrMilitary, 0, "N"));
        out.Line("THRAFTBN", KxDatagenNumber(row.thrAfterburner > 0.0 ? row.thrAfterburner : row.thrMilitary, 0, "N"));
        // Specific fuel use: 0.08 kg per N and hour dry, 0.2 with the afterburner.
        out.Line("FUELMILI", KxDatagenNumber(row.thrMilitary * 0.08 / 3600.0, 3, "kg"));
        out.Line("FUELABRN", KxDatagenNumber(row.thrAfterburner > 0.0 ? row.thrAfterburner * 0.2 / 3600.0 : row.thrMilitary * 0.08 / 3600.0, 3, "kg"));
    } else {
        out.Line("AFTBURNR FALSE");
        out.Line("PROPELLR", KxDatagenNumber(row.power, 0, "HP"));
        out.Line("PROPEFCY", KxDatagenNumber(propEfficiency, 2));
        out.Line("PROPVMIN", Kt(row.landingSpeed * 0.6));
        // 0.23 kg per kWh.
        const double fuel = row.power * wattPerHp * 0.23 / 3.6e6;
        out.Line("FUELMILI", KxDatagenNumber(fuel, 3, "kg"));
        out.Line("FUELABRN", KxDatagenNumber(fuel, 3, "kg"));
    }

    out.Line("# Masses");
    out.Line("WEIGHCLN", KxDatagenNumber(row.cleanWeight, 0, "kg"));
    out.Line("WEIGFUEL", KxDatagenNumber(row.fuelWeight, 0, "kg"));
    out.Line("WEIGLOAD", KxDatagenNumber(row.maxLoad, 0, "kg"));

    out.Line("# Geometry");
    out.Line("LEFTGEAR", KxDatagenPoint(shape.leftGear));
    out.Line("RIGHGEAR", KxDatagenPoint(shape.rightGear));
    out.Line("WHELGEAR", KxDatagenPoint(shape.wheel));
    if ((row.notes & ARRESTER) != 0) {
        out.Line("ARRESTER", KxDatagenPoint(KxVec3(0.0, shape.leftGear.y + 0.3, -shape.length * 0.42)));
    }
    out.Line("COCKPITP", KxDatagenPoint(shape.cockpit));
    const std::string panelFile = std::string("aircraft/") + shape.base + ".isp";
    if ((row.notes & INSTRUMENT_PANEL) != 0) {
        out.Line("INSTPANL", panelFile);
    }
    out.Line("HTRADIUS", KxDatagenNumber(KxDatagenAircraftOutsideRadius(shape), 1, "m"));
    out.Line("STRENGTH " + std::to_string(h.strength));

    out.Line("# Aerodynamics");
    out.Line("CRITAOAP", Deg(h.critAoaPlus));
    out.Line("CRITAOAM", Deg(h.critAoaMinus));
    out.Line("MAXSPEED", Kt(row.maxSpeed));
    const bool spoiler = row.handling == &airliner || row.handling == &supersonicAirliner || row.handling == &fighter;
    out.Line("HASSPOIL", spoiler ? "TRUE" : "FALSE");
    if (spoiler) {
        out.Line("CDSPOILR 2.0");
    }
    out.Line("RETRGEAR", row.engine == ROTOR ? "FALSE" : "TRUE");
    out.Line("VARGEOMW FALSE");
    out.Line("CLBYFLAP", Factor(h.clByFlap));
    out.Line("CDBYFLAP", Factor(h.cdByFlap));
    out.Line("CDBYGEAR", Factor(h.cdByGear));
    out.Line("WINGAREA", KxDatagenNumber(row.wingArea, 1, "m^2"));

    out.Line("# Control");
    out.Line("MXIPTAOA", Deg(h.maxInputAoa));
    out.Line("MXIPTSSA", Deg(h.maxInputSsa));
    out.Line("MXIPTROL", Deg(h.maxInputRoll));
    out.Line("CPITMANE", Factor(h.cPitMane));
    out.Line("CPITSTAB", Factor(h.cPitStab));
    out.Line("CYAWMANE", Factor(h.cYawMane));
    out.Line("CYAWSTAB", Factor(h.cYawStab));
    out.Line("CROLLMAN", Factor(h.cRollMan));
    out.Line("MANESPD1", Kt(h.maneuverSpeed1));
    out.Line("MANESPD2", Kt(h.maneuverSpeed2));

    if (row.engine == ROTOR) {
        out.Line("TRSTVCTR TRUE");
        out.Line("TRSTDIR0 0m 1m 0m");
        out.Line("TRSTDIR1 0m 1m 0m");
        out.Line("PSTMPTCH 40deg");
        out.Line("PSTMYAW_ 40deg");
        out.Line("PSTMROLL 60deg");
        out.Line("PSTMSPD1", Kt(row.maxSpeed + 30.0));
        out.Line("PSTMSPD2", Kt(row.maxSpeed + 60.0));
        out.Line("PSTMPWR1 0");
    } else if ((row.notes & VECTORED) != 0) {
        out.Line("TRSTVCTR TRUE");
        out.Line("TRSTDIR0 0m 0m 1m");
        out.Line("TRSTDIR1 0m 1m -0.1m");
        // Reaction controls: the jets at nose, tail and wing tips turn the airplane where its
        // surfaces have no air to work in, and fade out as the wing takes over.
        out.Line("PSTMPTCH 40deg");
        out.Line("PSTMYAW_ 40deg");
        out.Line("PSTMROLL 60deg");
        out.Line("PSTMSPD1", Kt(h.maneuverSpeed1));
        out.Line("PSTMSPD2", Kt(h.maneuverSpeed2));
    } else if ((row.notes & UNVECTORED) != 0) {
        out.Line("TRSTVCTR TRUE");
        out.Line("TRSTDIR0 0m 0m 1m");
        out.Line("TRSTDIR1 0m 0m 1m");
    } else {
        out.Line("TRSTVCTR FALSE");
    }

    if ((row.notes & DROOP_NOSE) != 0) {
        out.Line("VRGMNOSE TRUE");
    }

    out.Line("# Weapons");
    WriteGuns(out, row, shape);
    if ((row.notes & SMALL_ECHO) != 0) {
        out.Line("RADARCRS 1");
    }
    WriteStores(out, row, shape);
    if ((row.notes & GUN_TURRETS) != 0) {
        WriteTurrets(out, shape);
    }
    if (row.stores != NO_STORES) {
        out.Line("FLAREPOS", KxDatagenPoint(KxVec3(0.0, -0.5, -shape.length * 0.4)) + " 0m -5m 0m");
    }
    if ((row.notes & SMOKE) != 0) {
        out.Line("SMOKEGEN", KxDatagenPoint(KxVec3(0.0, 0.0, -shape.length * 0.5)));
        out.Line("SMOKECOL ALL 255 255 255");
        out.Line("SMOKEOIL 150kg");
    }
    if (jet && row.engine != ROTOR) {
        out.Line("VAPORPO0", KxDatagenPoint(KxVec3(shape.span / 2.0, 0.0, -shape.length * 0.1)));
        out.Line("VAPORPO1", KxDatagenPoint(KxVec3(-shape.span / 2.0, 0.0, -shape.length * 0.1)));
    }
    if (row.engine == BLADE_PROPELLER) {
        WriteBladePropeller(out, row);
    }

    out.Line("# Reference figures of the derived constants");
    out.Line("REFVCRUS", Kt(row.cruiseSpeed));
    out.Line("REFACRUS", KxDatagenNumber(row.cruiseAltitude, 0, "m"));
    out.Line("REFTCRUS", Factor(throttle.cruise));
    if (row.engine != ROTOR) {
        out.Line("REFVLAND", Kt(row.landingSpeed));
        out.Line("REFAOALD", Deg(h.landingAoa));
        out.Line("REFTHRLD", Factor(throttle.landing));
    }
    out.Line("REFLNRWY", KxDatagenNumber(row.landingRun, 0, "m"));
    out.Line("AUTOCALC");
    out.Line("INITFUEL 75%");

    if (!(throttle.landing <= 1.0) || !(throttle.cruise > 0.0)) {
        KxErrOut("kx_datagen: %s needs a landing throttle of %.2f, more than the engines give\n", row.identify, throttle.landing);
        files.Fail();
        return KXERR;
    }
    if ((row.notes & INSTRUMENT_PANEL) != 0 && files.AddText(panelFile, PanelFile(row, row.engine == BLADE_PROPELLER ? 1 : 0)) != KXOK) {
        return KXERR;
    }
    return files.AddText(std::string("aircraft/") + shape.base + ".dat", out.Text());
}

KXRESULT WriteAircraftDefinitions(KxDatagenFiles &files)
{
    KxDatagenText list;
    KXRESULT res = KXOK;
    for (const AircraftRow &row : aircraftRow) {
        const KxDatagenAircraftShape *shape = KxDatagenFindAircraftShape(row.identify);
        if (shape == nullptr && (row.notes & OPTIONAL_TYPE) != 0) {
            continue;
        }
        if (shape == nullptr) {
            KxErrOut("kx_datagen: no geometry row for %s\n", row.identify);
            files.Fail();
            res = KXERR;
            continue;
        }
        if (WriteDefinition(files, row, *shape) != KXOK) {
            res = KXERR;
        }
        const std::string base = std::string("aircraft/") + shape->base;
        list.Line(base + ".dat " + base + ".dnm " + base + "_coll.srf " + base + "_cockpit.srf " + base + "_coarse.srf");
    }
    if (files.AddText("aircraft/airsample.lst", list.Text()) != KXOK) {
        res = KXERR;
    }
    return res;
}

}  // namespace

KX_DATAGEN_MODULE(aircraftdefinitions, WriteAircraftDefinitions)
