// The ATSUGI_AIRBASE field: an inland air base (ATSUGI) with runway 01/19 along the z axis
// at the origin, a parallel taxiway to the east with a ramp, two hangars and the tower
// behind it, an ILS for runway 01, hills to the west, and a transport circling north of the
// base; its start positions.
#include <cmath>
#include <string>
#include <vector>

#include "tools/datagen/dgfield.h"
#include "tools/datagen/dgmodule.h"

namespace {

typedef KxDatagenField F;

const double west = M_PI / 2.0;  // scenery headings
const double knot = 1852.0 / 3600.0;

// Runway 01/19: 2438 x 60 m, centred at the origin along z.
const double runwayHalfWidth = 30.0, runwayHalfLength = 1219.0;
// Taxiway along x = +150 and the ramp east of it.
const double taxiwayX = 150.0, taxiwayHalfWidth = 10.0;
const double rampX0 = 180.0, rampX1 = 380.0, rampZ0 = -400.0, rampZ1 = -100.0;
// Where the connectors cross from the runway to the taxiway.
const double connectorZ[] = {-1189.0, -600.0, 0.0, 600.0, 1189.0};

// Terrain: the plain of the base, hills rising west of -10 km.
double Height(double x, double z)
{
    if (x >= -10000.0) {
        return 0.0;
    }
    const double t = (-10000.0 - x) / 6000.0;  // 0 at -10 km, 1 at the west edge
    const double wave = 0.75 + 0.25 * cos(z * 2.0 * M_PI / 16000.0);
    return 700.0 * t * wave;
}

void AddPicture(KxScenery &s)
{
    const KxColor asphalt(0.25, 0.25, 0.27), taxi(0.35, 0.35, 0.37), white(0.95, 0.95, 0.95);
    KxScenery2DDrawing &map = F::AddMap(s);
    F::AddRectangle(map, -runwayHalfWidth, -runwayHalfLength, runwayHalfWidth, runwayHalfLength, asphalt);
    F::AddRunwayLights(map, -runwayHalfWidth, -runwayHalfLength, runwayHalfWidth, runwayHalfLength);
    F::AddRectangle(map, taxiwayX - taxiwayHalfWidth, -runwayHalfLength, taxiwayX + taxiwayHalfWidth, runwayHalfLength, taxi);
    for (double z : connectorZ) {
        F::AddRectangle(map, runwayHalfWidth, z - 12.0, taxiwayX - taxiwayHalfWidth, z + 12.0, taxi);
    }
    F::AddRectangle(map, taxiwayX + taxiwayHalfWidth, -320.0, rampX0, -180.0, taxi);
    F::AddRectangle(map, rampX0, rampZ0, rampX1, rampZ1, taxi);
    std::vector<KxVec2> marks;  // centre-line dashes and threshold bars
    for (double z = -1050.0; z < 1050.0; z += 60.0) {
        marks.push_back(KxVec2(0.0, z));
        marks.push_back(KxVec2(0.0, z + 30.0));
    }
    for (double z : {-1209.0, 1209.0}) {
        for (double x = -24.0; x <= 24.0; x += 6.0) {
            marks.push_back(KxVec2(x, z - 8.0));
            marks.push_back(KxVec2(x, z + 8.0));
        }
    }
    F::AddLines(map, marks, white);
}

void AddAirport(KxDatagenField &f)
{
    KxScenery &s = f.Root();
    f.AddRegion(s, KXDG_RGN_RUNWAY, "RW01_19", -runwayHalfWidth, -runwayHalfLength, runwayHalfWidth, runwayHalfLength);
    f.AddRegion(s, KXDG_RGN_TAXIWAY, "ATSUGI_TAXIWAY", taxiwayX - taxiwayHalfWidth, -runwayHalfLength, taxiwayX + taxiwayHalfWidth, runwayHalfLength);
    for (double z : connectorZ) {
        f.AddRegion(s, KXDG_RGN_TAXIWAY, "", runwayHalfWidth, z - 12.0, taxiwayX - taxiwayHalfWidth, z + 12.0);
    }
    f.AddRegion(s, KXDG_RGN_TAXIWAY, "ATSUGI_RAMP_LINK", taxiwayX + taxiwayHalfWidth, -320.0, rampX0, -180.0);
    f.AddRegion(s, KXDG_RGN_TAXIWAY, "ATSUGI_RAMP", rampX0, rampZ0, rampX1, rampZ1);
    f.AddRegion(s, KXDG_RGN_AIRPORT, "ATSUGI", -800.0, -1700.0, 800.0, 1700.0);
    f.AddRegion(s, KXDG_RGN_TOWER, "ATSUGI_TOWER", -10.0, -10.0, 10.0, 10.0, KxVec3(400.0, 25.0, 0.0));

    // The ILS of runway 01 beside the touch-down zone, the localizer facing north.
    f.AddGround(s, "ILS_L", KxVec3(-150.0, 0.0, -919.0), 0.0, 0, 1, "ILS_RW01");

    // Taxi paths from the ramp to both thresholds, each ending along the runway.
    f.AddPointSet(
        s, KXDG_PST_TAXI, "TAXI_RW01",
        {KxVec2(280.0, -250.0), KxVec2(165.0, -250.0), KxVec2(taxiwayX, -250.0), KxVec2(taxiwayX, -1189.0), KxVec2(0.0, -1189.0), KxVec2(0.0, -989.0)}, false);
    f.AddPointSet(s, KXDG_PST_TAXI, "TAXI_RW19",
                  {KxVec2(280.0, -250.0), KxVec2(165.0, -250.0), KxVec2(taxiwayX, -250.0), KxVec2(taxiwayX, 1189.0), KxVec2(0.0, 1189.0), KxVec2(0.0, 989.0)},
                  false);
    // Runway exits onto the taxiway.
    for (double z : {-600.0, 0.0, 600.0}) {
        f.AddPointSet(s, KXDG_PST_EXIT, "", {KxVec2(0.0, z), KxVec2(60.0, z), KxVec2(taxiwayX, z)}, false);
    }

    // Hangars east of the ramp, their doors facing the ramp.
    f.AddGround(s, "HANGAR", KxVec3(470.0, 0.0, -330.0), west, 0, 0, "ATSUGI_HANGAR1");
    f.AddGround(s, "HANGAR", KxVec3(470.0, 0.0, -170.0), west, 0, 0, "ATSUGI_HANGAR2");

    // A transport circling north of the base.
    f.AddAir(s, "YS-11", KxVec3(0.0, 1500.0, 5000.0), 0.0, 0, 200.0 * knot, KxSceneryAirAction::ACTION_CIRCLE, "", false);
}

KXRESULT WriteField(KxDatagenFiles &files)
{
    KxDatagenField f("ATSUGI_AIRBASE");
    f.SetHeader(KxColor(0.4, 0.5, 0.3), KxColor(0.55, 0.7, 0.9), KXSCNAREA_LAND, 62.0, 7.0);
    f.AddTerrain(f.Root(), 8, 8, 4000.0, -16000.0, -16000.0, Height, KxColor(0.4, 0.5, 0.3), KxColor(0.5, 0.45, 0.35));
    AddPicture(f.Root());
    AddAirport(f);
    return f.Write(files, "scenery/atsugi_airbase.fld");
}

KXRESULT WriteStartPositions(KxDatagenFiles &files)
{
    KxDatagenStartPositions stp;
    stp.AddGround("RW01", 8.0, -1189.0, 0.0);
    stp.AddGround("RW19", -8.0, 1189.0, 180.0);
    stp.AddGround("ATSUGI_RAMP01", 280.0, -250.0, 90.0);
    stp.AddNorthSouthSets();
    return files.AddText("scenery/atsugi_airbase.stp", stp.Text());
}

KXRESULT WriteAtsugi(KxDatagenFiles &files)
{
    const bool ok = WriteField(files) == KXOK && WriteStartPositions(files) == KXOK;
    return ok ? KXOK : KXERR;
}

}  // namespace

KX_DATAGEN_MODULE(fieldatsugi, WriteAtsugi)
