// The HEATHROW field: a flat field without terrain holding a large airport with two parallel
// runways (09L/27R in the north, 09R/27L in the south), their taxiways and the central
// apron between them, four ILS, the turn and show marks east of it, and a second airport
// (GATWICK) to the south-east, turned along its runways as a child scenery; its start
// positions.
#include <cmath>
#include <string>
#include <vector>

#include "tools/datagen/dgfield.h"
#include "tools/datagen/dgmodule.h"

namespace {

typedef KxDatagenField F;

const double east = -M_PI / 2.0;  // scenery headings
const double west = M_PI / 2.0;

const KxColor asphalt(0.25, 0.25, 0.27), taxi(0.35, 0.35, 0.37), white(0.95, 0.95, 0.95);

// A runway along x or z: its centre, half length and half width.
struct Runway {
    const char *tag;
    double x, z;
    double halfLength, halfWidth;
    bool alongZ;
};

void AddRunway(KxDatagenField &f, KxScenery &s, KxScenery2DDrawing &map, const Runway &r)
{
    const double hx = r.alongZ ? r.halfWidth : r.halfLength, hz = r.alongZ ? r.halfLength : r.halfWidth;
    F::AddRectangle(map, r.x - hx, r.z - hz, r.x + hx, r.z + hz, asphalt);
    F::AddRunwayLights(map, r.x - hx, r.z - hz, r.x + hx, r.z + hz);
    f.AddRegion(s, KXDG_RGN_RUNWAY, r.tag, r.x - hx, r.z - hz, r.x + hx, r.z + hz);
    std::vector<KxVec2> marks;  // centre-line dashes
    for (double d = -r.halfLength + 150.0; d < r.halfLength - 180.0; d += 60.0) {
        marks.push_back(r.alongZ ? KxVec2(r.x, r.z + d) : KxVec2(r.x + d, r.z));
        marks.push_back(r.alongZ ? KxVec2(r.x, r.z + d + 30.0) : KxVec2(r.x + d + 30.0, r.z));
    }
    F::AddLines(map, marks, white);
}

// A paved rectangle that aircraft taxi on: drawn and marked as taxiway or ramp.
void AddPaved(KxDatagenField &f, KxScenery &s, KxScenery2DDrawing &map, const char *tag, double x0, double z0, double x1, double z1)
{
    F::AddRectangle(map, x0, z0, x1, z1, taxi);
    f.AddRegion(s, KXDG_RGN_TAXIWAY, tag, x0, z0, x1, z1);
}

// Heathrow: runway centres at z +707 and -707, taxiways 87 m inside them, the apron between.
const double northZ = 707.0, southZ = -707.0;
const double northTaxiZ = 620.0, southTaxiZ = -620.0;
const double northEnd = 1951.0, southEnd = 1830.0;

void AddHeathrow(KxDatagenField &f)
{
    KxScenery &s = f.Root();
    KxScenery2DDrawing &map = F::AddMap(s);
    AddRunway(f, s, map, {"RW09L_27R", 0.0, northZ, northEnd, 25.0, false});
    AddRunway(f, s, map, {"RW09R_27L", 0.0, southZ, southEnd, 25.0, false});

    AddPaved(f, s, map, "LHR_TAXIWAY_NORTH", -northEnd, northTaxiZ - 10.0, northEnd, northTaxiZ + 10.0);
    AddPaved(f, s, map, "LHR_TAXIWAY_SOUTH", -southEnd, southTaxiZ - 10.0, southEnd, southTaxiZ + 10.0);
    for (double x : {-1921.0, -1000.0, 0.0, 1000.0, 1921.0}) {
        AddPaved(f, s, map, "", x - 12.0, northTaxiZ + 10.0, x + 12.0, northZ - 25.0);
    }
    for (double x : {-1800.0, -1000.0, 0.0, 1000.0, 1800.0}) {
        AddPaved(f, s, map, "", x - 12.0, southZ + 25.0, x + 12.0, southTaxiZ - 10.0);
    }
    AddPaved(f, s, map, "LHR_APRON", -1200.0, -450.0, 1200.0, 450.0);
    for (double x : {-600.0, 600.0}) {
        AddPaved(f, s, map, "", x - 20.0, 450.0, x + 20.0, northTaxiZ - 10.0);
        AddPaved(f, s, map, "", x - 20.0, southTaxiZ + 10.0, x + 20.0, -450.0);
    }

    f.AddRegion(s, KXDG_RGN_AIRPORT, "HEATHROW", -2500.0, -1500.0, 2500.0, 1500.0);
    f.AddRegion(s, KXDG_RGN_TOWER, "LHR-TOWER", -10.0, -10.0, 10.0, 10.0, KxVec3(0.0, 30.0, 0.0));

    // The ILS of each runway end beside its touch-down zone, the localizer facing the landing direction.
    f.AddGround(s, "ILS_L", KxVec3(1651.0, 0.0, 557.0), west, 0, 1, "LHR_27R");
    f.AddGround(s, "ILS_L", KxVec3(-1651.0, 0.0, 857.0), east, 0, 1, "LHR_9L");
    f.AddGround(s, "ILS_L", KxVec3(1530.0, 0.0, -857.0), west, 0, 1, "LHR_27L");
    f.AddGround(s, "ILS_L", KxVec3(-1530.0, 0.0, -557.0), east, 0, 1, "LHR_9R");

    // Taxi paths from the apron to every threshold, each ending along its runway.
    const struct {
        const char *tag;
        double sideX;    // the apron link and the end it leads to (sign)
        double endX;     // connector at the runway's end
        double runwayZ;  // runway centre line
        double taxiZ;
    } taxiPaths[] = {
        {"TAXI_9L", -600.0, -1921.0, northZ, northTaxiZ},
        {"TAXI_27R", 600.0, 1921.0, northZ, northTaxiZ},
        {"TAXI_9R", -600.0, -1800.0, southZ, southTaxiZ},
        {"TAXI_27L", 600.0, 1800.0, southZ, southTaxiZ},
    };
    for (const auto &t : taxiPaths) {
        const double apronZ = t.runwayZ > 0.0 ? 400.0 : -400.0;
        const double rollX = t.endX > 0.0 ? t.endX - 200.0 : t.endX + 200.0;
        f.AddPointSet(s, KXDG_PST_TAXI, t.tag,
                      {KxVec2(t.sideX, apronZ), KxVec2(t.sideX, t.taxiZ), KxVec2(t.endX, t.taxiZ), KxVec2(t.endX, t.runwayZ), KxVec2(rollX, t.runwayZ)}, false);
    }
    // Runway exits onto the taxiways.
    for (double x : {-1000.0, 0.0, 1000.0}) {
        f.AddPointSet(s, KXDG_PST_EXIT, "", {KxVec2(x, northZ), KxVec2(x, northZ - 51.0), KxVec2(x, northTaxiZ)}, false);
        f.AddPointSet(s, KXDG_PST_EXIT, "", {KxVec2(x, southZ), KxVec2(x, southZ + 51.0), KxVec2(x, southTaxiZ)}, false);
    }

    // Marks east of the airport that the approach and show pilots turn at.
    const struct {
        const char *tag;
        double x, z;
    } marks[] = {{"BUCKINGHAM_SHOWCENTER", 21600.0, 3300.0}, {"LHR_27R_TURN", 18000.0, 3700.0}, {"LHR_27L_TURN", 17800.0, -3700.0}};
    for (const auto &m : marks) {
        f.AddRegion(s, KXDG_RGN_MARK, m.tag, m.x - 500.0, m.z - 500.0, m.x + 500.0, m.z + 500.0);
    }
}

// Gatwick, in its own coordinates: runways along +z (true heading 080 in the field),
// 08R/26L on the axis and 08L/26R 198 m to its north (the child's -x), the taxiway and
// apron to the south (+x).
const KxVec3 gatwickCentre(18800.0, 0.0, -35600.0);
const double gatwickHeading = -14563.0 * M_PI / 32768.0;
const double gatwick8RHalf = 3316.0 / 2.0, gatwick8LHalf = 2565.0 / 2.0, gatwick8LX = -198.0;
const double gatwickTaxiX = 120.0;

void AddGatwick(KxDatagenField &f)
{
    KxScenery &s = f.AddChild(f.Root(), "GATWICK", gatwickCentre, gatwickHeading);
    KxScenery2DDrawing &map = F::AddMap(s);
    AddRunway(f, s, map, {"RW08R_26L", 0.0, 0.0, gatwick8RHalf, 22.5, true});
    AddRunway(f, s, map, {"RW08L_26R", gatwick8LX, 0.0, gatwick8LHalf, 22.5, true});

    AddPaved(f, s, map, "GATWICK_TAXIWAY", gatwickTaxiX - 10.0, -gatwick8RHalf, gatwickTaxiX + 10.0, gatwick8RHalf);
    for (double z : {-1628.0, 0.0, 1628.0}) {
        AddPaved(f, s, map, "", 22.5, z - 12.0, gatwickTaxiX - 10.0, z + 12.0);
    }
    for (double z : {-1252.0, 1252.0}) {
        AddPaved(f, s, map, "", gatwick8LX + 22.5, z - 12.0, -22.5, z + 12.0);  // between the two runways
    }
    AddPaved(f, s, map, "GATWICK_APRON", 160.0, -300.0, 400.0, 300.0);
    AddPaved(f, s, map, "", gatwickTaxiX + 10.0, -20.0, 160.0, 20.0);
    f.AddRegion(s, KXDG_RGN_AIRPORT, "GATWICK", -600.0, -2000.0, 600.0, 2000.0);

    f.AddPointSet(s, KXDG_PST_TAXI, "TAXI_8R",
                  {KxVec2(250.0, 0.0), KxVec2(gatwickTaxiX, 0.0), KxVec2(gatwickTaxiX, -1628.0), KxVec2(0.0, -1628.0), KxVec2(0.0, -1428.0)}, false);
    f.AddPointSet(s, KXDG_PST_TAXI, "TAXI_26L",
                  {KxVec2(250.0, 0.0), KxVec2(gatwickTaxiX, 0.0), KxVec2(gatwickTaxiX, 1628.0), KxVec2(0.0, 1628.0), KxVec2(0.0, 1428.0)}, false);
    f.AddPointSet(s, KXDG_PST_EXIT, "", {KxVec2(0.0, 0.0), KxVec2(50.0, 0.0), KxVec2(gatwickTaxiX, 0.0)}, false);
}

KXRESULT WriteField(KxDatagenFiles &files)
{
    KxDatagenField f("HEATHROW");
    f.SetHeader(KxColor(0.35, 0.5, 0.3), KxColor(0.6, 0.7, 0.85), KXSCNAREA_LAND, 25.0, 0.0);
    AddHeathrow(f);
    AddGatwick(f);
    return f.Write(files, "scenery/heathrow.fld");
}

// A point of Gatwick's own coordinates in the field, to the centimetre.
KxVec3 AtGatwick(double x, double z)
{
    const double c = cos(gatwickHeading), s = sin(gatwickHeading);
    const double fx = gatwickCentre.x + x * c - z * s, fz = gatwickCentre.z + x * s + z * c;
    return KxVec3(round(fx * 100.0) / 100.0, 0.0, round(fz * 100.0) / 100.0);
}

KXRESULT WriteStartPositions(KxDatagenFiles &files)
{
    KxDatagenStartPositions stp;
    stp.AddGround("RW9L", -1900.0, northZ, -90.0);
    stp.AddGround("RW27R", 1900.0, northZ, 90.0);
    stp.AddGround("RW9R", -1780.0, southZ, -90.0);
    stp.AddGround("RW27L", 1780.0, southZ, 90.0);
    stp.AddGround("LHR_STAND01", -800.0, 300.0, 180.0);
    // Gatwick's runway ends, 30 m in from the threshold, 8 m right of the centre line.
    const struct {
        const char *name;
        double x, z, heading;
    } gatwick[] = {
        {"GATWICK_8R", 8.0, -gatwick8RHalf + 30.0, -80.0},
        {"GATWICK_26L", -8.0, gatwick8RHalf - 30.0, 100.0},
        {"GATWICK_8L", gatwick8LX + 8.0, -gatwick8LHalf + 30.0, -80.0},
        {"GATWICK_26R", gatwick8LX - 8.0, gatwick8LHalf - 30.0, 100.0},
    };
    for (const auto &g : gatwick) {
        const KxVec3 p = AtGatwick(g.x, g.z);
        stp.AddGround(g.name, p.x, p.z, g.heading);
    }
    stp.AddNorthSouthSets();
    return files.AddText("scenery/heathrow.stp", stp.Text());
}

KXRESULT WriteHeathrow(KxDatagenFiles &files)
{
    const bool ok = WriteField(files) == KXOK && WriteStartPositions(files) == KXOK;
    return ok ? KXOK : KXERR;
}

}  // namespace

KX_DATAGEN_MODULE(fieldheathrow, WriteHeathrow)
