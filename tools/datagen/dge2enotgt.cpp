// The NOTGT field of the end-to-end scenarios (program/tests/e2e/data/scenery/): a small
// airfield that lacks what the mission and practice set-ups look for, so a scenario that
// stages it sees their refusals. One runway (09/27 along x at the origin) without an ILS, an
// apron with a hangar and the tower, none of them a primary target, no tank areas (regions 6
// and 7), and one start position, THRESHOLD09, whose name begins with none of NORTH, SOUTH
// and RW. Its own scenery list, scenotgt.lst, lists it beside the sample fields.
#include <cmath>
#include <string>

#include "tools/datagen/dgfield.h"
#include "tools/datagen/dgmodule.h"

namespace {

typedef KxDatagenField F;

const double north = 0.0;  // scenery headings

// Runway 09/27: 2000 x 45 m along x; the apron south of its middle, linked by a taxiway.
const double runwayHalfLength = 1000.0, runwayHalfWidth = 22.5;
const double apronX0 = -150.0, apronX1 = 150.0, apronZ0 = -300.0, apronZ1 = -180.0;
const double linkHalfWidth = 10.0;

void AddPicture(KxScenery &s)
{
    const KxColor asphalt(0.25, 0.25, 0.27), taxi(0.35, 0.35, 0.37), white(0.95, 0.95, 0.95);
    KxScenery2DDrawing &map = F::AddMap(s);
    F::AddRectangle(map, -runwayHalfLength, -runwayHalfWidth, runwayHalfLength, runwayHalfWidth, asphalt);
    F::AddRectangle(map, -linkHalfWidth, apronZ1, linkHalfWidth, -runwayHalfWidth, taxi);
    F::AddRectangle(map, apronX0, apronZ0, apronX1, apronZ1, taxi);
    std::vector<KxVec2> dashes;
    for (double x = -900.0; x < 900.0; x += 60.0) {
        dashes.push_back(KxVec2(x, 0.0));
        dashes.push_back(KxVec2(x + 30.0, 0.0));
    }
    F::AddLines(map, dashes, white);
}

void AddAirfield(KxDatagenField &f)
{
    KxScenery &s = f.Root();
    f.AddRegion(s, KXDG_RGN_RUNWAY, "NOTGT_09_27", -runwayHalfLength, -runwayHalfWidth, runwayHalfLength, runwayHalfWidth);
    f.AddRegion(s, KXDG_RGN_TAXIWAY, "NOTGT_LINK", -linkHalfWidth, apronZ1, linkHalfWidth, -runwayHalfWidth);
    f.AddRegion(s, KXDG_RGN_TAXIWAY, "NOTGT_APRON", apronX0, apronZ0, apronX1, apronZ1);
    f.AddRegion(s, KXDG_RGN_AIRPORT, "NOTGT", -1300.0, -500.0, 1300.0, 300.0);
    f.AddRegion(s, KXDG_RGN_TOWER, "NOTGT_TOWER", -10.0, -10.0, 10.0, 10.0, KxVec3(200.0, 20.0, -340.0));
    // Ground objects of the friendly side, so that only the missing primary mark keeps the
    // missions away.
    f.AddGround(s, "HANGAR", KxVec3(-60.0, 0.0, -350.0), north, 0, 0, "NOTGT_HANGAR");
    f.AddGround(s, "CONTROL_TOWER", KxVec3(200.0, 0.0, -340.0), north, 0, 0, "NOTGT_TOWER");
}

KXRESULT WriteField(KxDatagenFiles &files)
{
    KxDatagenField f("NOTGT");
    f.SetHeader(KxColor(0.4, 0.5, 0.3), KxColor(0.55, 0.7, 0.9), KXSCNAREA_LAND, 10.0, 0.0);
    f.AddTerrain(
        f.Root(), 4, 4, 5000.0, -10000.0, -10000.0, [](double, double) { return 0.0; }, KxColor(0.4, 0.5, 0.3), KxColor(0.4, 0.5, 0.3));
    AddPicture(f.Root());
    AddAirfield(f);
    return f.Write(files, "scenery/notgt.fld");
}

KXRESULT WriteStartPositions(KxDatagenFiles &files)
{
    KxDatagenStartPositions stp;
    stp.AddGround("THRESHOLD09", -970.0, 0.0, -90.0);
    return files.AddText("scenery/notgt.stp", stp.Text());
}

KXRESULT WriteNoTargetField(KxDatagenFiles &files)
{
    const bool ok = WriteField(files) == KXOK && WriteStartPositions(files) == KXOK &&
                    KxDatagenAddSceneryList(files, "scenery/scenotgt.lst", {{"NOTGT", "scenery/notgt.fld", "scenery/notgt.stp", "", false}}) == KXOK;
    return ok ? KXOK : KXERR;
}

}  // namespace

KX_DATAGEN_E2E_MODULE(e2enotgt, WriteNoTargetField)
