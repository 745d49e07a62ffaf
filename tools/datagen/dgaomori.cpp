// The AOMORI field: a coastal air base (MISAWA) with runway 10/28 at the origin, a short
// strip in the north (NORTHSTRIP), radio aids, an air route between them, targets and air
// defences around the base, two tank areas on the plain to the west, a carrier and a cargo
// ship at sea; its start positions; and the race flight of AOMORI_RACE, six gates on a loop
// north of the base.
#include <cmath>
#include <string>
#include <vector>

#include "tools/datagen/dgfield.h"
#include "tools/datagen/dgmesh.h"
#include "tools/datagen/dgmodule.h"

namespace {

typedef KxDatagenField F;
typedef KxSceneryAirRoute R;

const double east = -M_PI / 2.0;  // scenery headings
const double west = M_PI / 2.0;
const double south = M_PI;
const double feet = 0.3048;

// Terrain: flat east of -16 km, rising to a 600 m ridge along the west edge at -24 km.
double Height(double x, double z)
{
    if (x >= -16000.0) {
        return 0.0;
    }
    const double t = (-16000.0 - x) / 8000.0;  // 0 at -16 km, 1 at the ridge
    const double wave = 0.8 + 0.2 * cos(z * 2.0 * M_PI / 20000.0);
    return t >= 1.0 ? 600.0 : 600.0 * t * wave;
}

void AddMisawa(KxDatagenField &f)
{
    KxScenery &s = f.Root();
    const KxColor asphalt(0.25, 0.25, 0.27), taxi(0.35, 0.35, 0.37), white(0.95, 0.95, 0.95);

    // What the pilot sees: runway with threshold bars and centre-line dashes, taxiway, exits, ramp.
    KxScenery2DDrawing &map = F::AddMap(s);
    F::AddRectangle(map, -1525.0, -22.5, 1525.0, 22.5, asphalt);
    F::AddRunwayLights(map, -1525.0, -22.5, 1525.0, 22.5);
    F::AddRectangle(map, -1525.0, 190.0, 1525.0, 210.0, taxi);
    for (double x : {-1510.0, -1200.0, -600.0, 600.0, 1200.0, 1510.0}) {
        F::AddRectangle(map, x - 10.0, 22.5, x + 10.0, 190.0, taxi);
    }
    F::AddRectangle(map, -300.0, 220.0, 300.0, 420.0, taxi);
    F::AddRectangle(map, -30.0, 210.0, 30.0, 220.0, taxi);
    std::vector<KxVec2> marks;
    for (double x = -1350.0; x < 1350.0; x += 60.0) {
        marks.push_back(KxVec2(x, 0.0));
        marks.push_back(KxVec2(x + 30.0, 0.0));
    }
    for (double x : {-1515.0, 1515.0}) {
        for (double z = -18.0; z <= 18.0; z += 6.0) {
            marks.push_back(KxVec2(x - 10.0 * (x < 0 ? -1.0 : 1.0), z));
            marks.push_back(KxVec2(x + 10.0 * (x < 0 ? -1.0 : 1.0), z));
        }
    }
    F::AddLines(map, marks, white);

    f.AddRegion(s, KXDG_RGN_RUNWAY, "RW10_28", -1525.0, -22.5, 1525.0, 22.5);
    f.AddRegion(s, KXDG_RGN_TAXIWAY, "MISAWA_TAXIWAY", -1525.0, 190.0, 1525.0, 210.0);
    f.AddRegion(s, KXDG_RGN_TAXIWAY, "MISAWA_RAMP", -300.0, 220.0, 300.0, 420.0);
    f.AddRegion(s, KXDG_RGN_TAXIWAY, "MISAWA_RAMP_LINK", -30.0, 210.0, 30.0, 220.0);
    for (double x : {-1510.0, -1200.0, -600.0, 600.0, 1200.0, 1510.0}) {
        f.AddRegion(s, KXDG_RGN_TAXIWAY, "", x - 10.0, 22.5, x + 10.0, 190.0);
    }
    f.AddRegion(s, KXDG_RGN_AIRPORT, "MISAWA", -2000.0, -300.0, 2000.0, 600.0);
    f.AddRegion(s, KXDG_RGN_TOWER, "MISAWA_TOWER", -10.0, -10.0, 10.0, 10.0, KxVec3(0.0, 35.0, 500.0));

    // Landing aids beside the runway.
    f.AddGround(s, "ILS_L", KxVec3(-1225.0, 0.0, 150.0), east, 0, 1, "ILS_RW10");
    f.AddGround(s, "ILS_L", KxVec3(1225.0, 0.0, -150.0), west, 0, 1, "ILS_RW28");
    f.AddGround(s, "PAPI", KxVec3(-1225.0, 0.0, -40.0), east, 0, 0, "PAPI_RW10");
    f.AddGround(s, "PAPI", KxVec3(1225.0, 0.0, 40.0), west, 0, 0, "PAPI_RW28");

    // Taxi paths from the ramp to both thresholds, each ending along the runway.
    f.AddPointSet(s, KXDG_PST_TAXI, "TAXI_RW10",
                  {KxVec2(-100.0, 300.0), KxVec2(-20.0, 215.0), KxVec2(-60.0, 200.0), KxVec2(-1510.0, 200.0), KxVec2(-1510.0, 0.0), KxVec2(-1480.0, 0.0),
                   KxVec2(-1280.0, 0.0)},
                  false);
    f.AddPointSet(
        s, KXDG_PST_TAXI, "TAXI_RW28",
        {KxVec2(100.0, 300.0), KxVec2(20.0, 215.0), KxVec2(60.0, 200.0), KxVec2(1510.0, 200.0), KxVec2(1510.0, 0.0), KxVec2(1480.0, 0.0), KxVec2(1280.0, 0.0)},
        false);
    // Runway exits onto the taxiway, and along it to the ramp's spot where the taxi paths
    // start, so an airplane that left the runway can be served there and taxi out again.
    for (double x : {-1200.0, -600.0, 600.0, 1200.0}) {
        const double side = x < 0.0 ? -1.0 : 1.0;
        f.AddPointSet(s, KXDG_PST_EXIT, "",
                      {KxVec2(x, 0.0), KxVec2(x, 60.0), KxVec2(x, 200.0), KxVec2(60.0 * side, 200.0), KxVec2(20.0 * side, 215.0), KxVec2(100.0 * side, 300.0)},
                      false);
    }
    // Visual circuit to 28, south of the runway: touch-down and landing direction first.
    f.AddPointSet(s, KXDG_PST_APPROACH, "MISAWA_VFR28",
                  {KxVec2(1225.0, 0.0), KxVec2(725.0, 0.0), KxVec2(-1525.0, 0.0), KxVec2(-2800.0, -1500.0), KxVec2(4500.0, -1500.0), KxVec2(5500.0, 0.0)},
                  false);

    // Targets and buildings behind the ramp.
    f.AddGround(s, "HANGAR", KxVec3(-400.0, 0.0, 500.0), south, 0, 0, "MISAWA_HANGAR1", true);
    f.AddGround(s, "HANGAR", KxVec3(-310.0, 0.0, 500.0), south, 0, 0, "MISAWA_HANGAR2", true);
    f.AddGround(s, "HANGAR", KxVec3(-220.0, 0.0, 500.0), south, 0, 0, "MISAWA_HANGAR3", true);
    f.AddGround(s, "FUEL_DEPOT", KxVec3(250.0, 0.0, 500.0), south, 0, 0, "MISAWA_FUEL", true);
    f.AddGround(s, "CONTROL_TOWER", KxVec3(0.0, 0.0, 500.0), south, 0, 0, "MISAWA_CONTROL_TOWER");

    // Air defences and vehicles the user may board.
    f.AddGround(s, "AAA_GUN", KxVec3(-800.0, 0.0, 700.0), 0.0, 0, 384);
    f.AddGround(s, "SAM_SITE", KxVec3(800.0, 0.0, 700.0), 0.0, 0, 384);
    f.AddGround(s, "TANK_MBT", KxVec3(0.0, 0.0, 450.0), south, 0, 128);
    f.AddGround(s, "SUPPLY_TRUCK", KxVec3(-120.0, 0.0, 400.0), south, 0, 128);  // on the ramp, for the airplanes parked there
    f.AddGround(s, "SUPPLY_TRUCK", KxVec3(120.0, 0.0, 400.0), south, 0, 128);
}

void AddNorthStrip(KxDatagenField &f)
{
    KxScenery &s = f.Root();
    const double x = -8000.0, z = 14000.0;
    KxScenery2DDrawing &map = F::AddMap(s);
    F::AddRectangle(map, x - 15.0, z - 750.0, x + 15.0, z + 750.0, KxColor(0.3, 0.3, 0.3));
    F::AddRunwayLights(map, x - 15.0, z - 750.0, x + 15.0, z + 750.0);
    F::AddRectangle(map, x + 15.0, z - 740.0, x + 115.0, z - 660.0, KxColor(0.38, 0.38, 0.38));

    f.AddRegion(s, KXDG_RGN_RUNWAY, "RW18_36", x - 15.0, z - 750.0, x + 15.0, z + 750.0);
    f.AddRegion(s, KXDG_RGN_TAXIWAY, "NORTHSTRIP_RAMP", x + 15.0, z - 740.0, x + 115.0, z - 660.0);
    KxSceneryRectRegion &ap = f.AddRegion(s, KXDG_RGN_AIRPORT, "NORTHSTRIP", x - 300.0, z - 900.0, x + 300.0, z + 900.0);
    ap.SetSubClassType(KxSceneryRectRegion::DEADLOCKFREEAP);

    f.AddPointSet(s, KXDG_PST_TAXI, "TAXI_RW36", {KxVec2(x + 80.0, z - 700.0), KxVec2(x + 5.0, z - 720.0), KxVec2(x, z - 700.0), KxVec2(x, z - 500.0)}, false);
    // The strip has no exit: an airplane that landed on it turns round where it stopped and
    // back-taxis along the runway to the threshold of runway 36.
    f.AddPointSet(s, KXDG_PST_TAXI, "TAXI_RW36_BACKTRACK",
                  {KxVec2(x - 8.0, z - 600.0), KxVec2(x + 10.0, z - 735.0), KxVec2(x, z - 700.0), KxVec2(x, z - 500.0)}, false);
    f.AddPointSet(s, KXDG_PST_APPROACH, "NORTHSTRIP_VFR36",
                  {KxVec2(x, z - 550.0), KxVec2(x, z - 250.0), KxVec2(x, z + 750.0), KxVec2(x + 1200.0, z + 1800.0), KxVec2(x + 1200.0, z - 3500.0),
                   KxVec2(x, z - 4500.0)},
                  false);
}

void AddRadioAidsAndRoute(KxDatagenField &f)
{
    KxScenery &s = f.Root();
    f.AddGround(s, "VOR_STATION", KxVec3(2500.0, 0.0, 800.0), 0.0, 0, 0, "AOMORI_VOR");
    f.AddGround(s, "NDB_STATION", KxVec3(0.0, 0.0, 15000.0), 0.0, 0, 0, "NORTH_NDB");
    f.AddRegion(s, 11, "FIX_WEST", -20100.0, -100.0, -19900.0, 100.0);

    // Every segment gets a cruise altitude: the route pilot heads for a segment at its
    // altitude, and 0 m would take it down to the ground between the aids.
    KxSceneryAirRoute &route = f.AddRoute(s, "AOMORI_ROUTE");
    F::AddSegment(route, R::ROUTE_SEGMENT_AIRPORT, "MISAWA", 3000.0 * feet, {"ILS_RW28", "ILS_RW10"});
    F::AddSegment(route, R::ROUTE_SEGMENT_VOR, "AOMORI_VOR", 6000.0 * feet);
    F::AddSegment(route, R::ROUTE_SEGMENT_AIRPORT, "NORTHSTRIP", 3000.0 * feet);
    F::AddSegment(route, R::ROUTE_SEGMENT_NDB, "NORTH_NDB", 6000.0 * feet);
    f.AddAir(s, "YS-11", KxVec3(200.0, 0.0, 330.0), south, 0, 0.0, KxSceneryAirAction::ACTION_FLYAIRROUTE, "AOMORI_ROUTE");
}

void AddTankAreasAndSea(KxDatagenField &f)
{
    KxScenery &s = f.Root();
    f.AddRegion(s, KXDG_RGN_TANK_A, "ENEMY_TANK_AREA", -15000.0, -2000.0, -12000.0, 1000.0);
    f.AddGround(s, "AAA_GUN", KxVec3(-13500.0, 0.0, -500.0), east, 3, 0);
    f.AddRegion(s, KXDG_RGN_TANK_B, "FRIENDLY_TANK_AREA", -11000.0, -2000.0, -9500.0, 1000.0);

    f.AddGround(s, "AIRCRAFTCARRIER", KxVec3(25000.0, 0.0, -10000.0), 0.0, 0, 2, "MAIN_CARRIER");
    f.AddPointSet(s, 0, "SHIP_LANE", {KxVec2(12000.0, -6000.0), KxVec2(20000.0, -6000.0), KxVec2(20000.0, 6000.0), KxVec2(12000.0, 6000.0)}, true);
    KxSceneryGndObj &ship = f.AddGround(s, "CARGO_SHIP", KxVec3(12000.0, 0.0, -6000.0), east, 0, 0);
    ship.motionPathName.Set("SHIP_LANE");
}

KXRESULT WriteField(KxDatagenFiles &files)
{
    KxDatagenField f("AOMORI");
    // The ground plane around the land's terrain is the sea: blue, with the sun's highlight.
    f.SetHeader(KxColor(0.14, 0.3, 0.52), KxColor(0.55, 0.7, 0.9), KXSCNAREA_WATER, 36.0, 10.0);
    f.Root().SetSpecular(KXTRUE);
    f.AddTerrain(f.Root(), 16, 20, 2000.0, -24000.0, -20000.0, Height, KxColor(0.35, 0.5, 0.3), KxColor(0.55, 0.5, 0.4));
    f.AddPointSet(f.Root(), 0, "AOMORI_LAND", {KxVec2(-24000.0, -20000.0), KxVec2(8000.0, -20000.0), KxVec2(8000.0, 20000.0), KxVec2(-24000.0, 20000.0)}, true,
                  KXSCNAREA_LAND);
    AddMisawa(f);
    AddNorthStrip(f);
    AddRadioAidsAndRoute(f);
    AddTankAreasAndSea(f);
    return f.Write(files, "scenery/aomori.fld");
}

KXRESULT WriteStartPositions(KxDatagenFiles &files)
{
    KxDatagenStartPositions stp;
    stp.AddGround("RW10", -1480.0, -8.0, -90.0);
    stp.AddGround("RW28", 1480.0, 8.0, 90.0);
    stp.AddGround("MISAWA_RW10", -1480.0, 8.0, -90.0);
    stp.AddGround("MISAWA_RAMP01", -240.0, 330.0, 180.0);
    stp.AddGround("MISAWA_RAMP02", -120.0, 330.0, 180.0);
    stp.AddGround("MISAWA_RAMP03", 0.0, 330.0, 180.0);
    stp.AddNorthSouthSets();
    // The carrier lies at (25, -10) km heading north, its deck 19 m up.
    const KxVec3 carrier(25000.0, 0.0, -10000.0);
    stp.AddCarrier("CARRIER_CAT1", "MAIN_CARRIER", KxVec3(8.0, 20.0, 90.0), 0.0, carrier + KxVec3(8.0, 20.0, 90.0), 0.0);
    stp.AddCarrier("CARRIER_DECK2", "MAIN_CARRIER", KxVec3(15.0, 20.0, -140.0), 0.0, carrier + KxVec3(15.0, 20.0, -140.0), 0.0, 0);
    stp.AddGround("NORTHSTRIP_RW36", -8000.0, 13280.0, 0.0);
    return files.AddText("scenery/aomori.stp", stp.Text());
}

// Six gates on a 25 km loop centred 6 km north of the base, flown anticlockwise seen from
// above, climbing from 150 m to 300 m; each gate faces along the loop.
KXRESULT WriteRace(KxDatagenFiles &files)
{
    const double radius = 25000.0 / (2.0 * M_PI);
    std::string text = "KRVVERSI 20180930\n";
    for (int k = 0; k < 6; ++k) {
        const double a = 2.0 * M_PI * k / 6.0;
        const KxVec3 p(radius * cos(a), 150.0 + 30.0 * k, 6000.0 + radius * sin(a));
        // Heading h looks along (-sin h, 0, cos h), which is the loop's direction at angle a.
        text += "GROUNDOB RACE_GATE FALSE\n";
        text += "IDENTIFY 0\n";
        text += "GNDPOSIT " + KxDatagenUnit(p.x, "m") + " " + KxDatagenUnit(p.y, "m") + " " + KxDatagenUnit(p.z, "m") + "\n";
        text += "GNDATTIT " + KxDatagenUnit(a * 180.0 / M_PI, "deg") + " 0deg 0deg\n";
        text += "GNDFLAGS 16\n";
    }
    return files.AddText("scenery/aomori_race.krv", text);
}

KXRESULT WriteAomori(KxDatagenFiles &files)
{
    const bool ok = WriteField(files) == KXOK && WriteStartPositions(files) == KXOK && WriteRace(files) == KXOK;
    return ok ? KXOK : KXERR;
}

}  // namespace

KX_DATAGEN_MODULE(fieldaomori, WriteAomori)
