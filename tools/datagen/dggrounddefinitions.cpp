// The ground-object definition files (ground/<base>.dat), the carrier files of the aircraft
// carrier and the two landing-aid stations with the flat meshes they name, and the ground
// list (ground/grosample.lst).
//
// A ground definition has no comment but "#" lines; the carrier files have none at all. The
// carrier file's lines are, in order: the deck mesh, the arresting-wire zone, the catapult
// zone, the bridge model, then keyword lines.

#include <string>
#include <vector>

#include "base/kxcolor.h"
#include "base/kxprintf.h"
#include "base/kxtextmemoryoutputstream.h"
#include "shell/kxshell.h"
#include "tools/datagen/dgaircraftshapes.h"
#include "tools/datagen/dgfiles.h"
#include "tools/datagen/dgmodule.h"
#include "tools/datagen/dgtext.h"

namespace {

// What a ground type is beyond its geometry: its definition's own lines after IDENTIFY and
// GRNDTYPE, and its carrier file when it has one.
struct GroundRow {
    const char *name;
    const char *groundType;  // GRNDTYPE
    int strength;
    std::vector<const char *> lines;  // the type's own keyword lines
    const char *carrierFile;          // below ground/, or null
};

// clang-format off
const GroundRow groundRow[] = {
    {"AIRCRAFTCARRIER", "NAVYSHIP", 400,
     {"MAXSPEED 20kt", "MAXROTAT 1deg", "INITIGUN 2000", "INITISAM 0", "GUNRANGE 2km", "AAAMOUNT 18m 30m -40m",
      "AIMROTAT 60deg", "AIMPITCH 40deg", "MINAIMPI 0deg", "MAXAIMPI 80deg"},
     "aircraftcarrier.car"},
    {"ILS_L", "STATIC", 20, {"MAXSPEED 0kt", "INITIGUN 0", "INITISAM 0"}, "ils_l.car"},
    {"ILS_R", "STATIC", 20, {"MAXSPEED 0kt", "INITIGUN 0", "INITISAM 0"}, "ils_r.car"},
    {"VOR_STATION", "STATIC", 20, {"MAXSPEED 0kt", "INITIGUN 0", "INITISAM 0", "VORRANGE 200km", "DISTMESR TRUE"}, nullptr},
    {"NDB_STATION", "STATIC", 20, {"MAXSPEED 0kt", "INITIGUN 0", "INITISAM 0", "NDBRANGE 100km"}, nullptr},
    {"PAPI", "STATIC", 5, {"MAXSPEED 0kt", "INITIGUN 0", "INITISAM 0", "VISLDAID PAPI"}, nullptr},
    {"TANK_MBT", "TANK", 30,
     {"MAXSPEED 35kt", "MAXSPDRV 10kt", "MAXACCEL 3m/s", "MAXAXLRV 2m/s", "MAXBRAKE 6m/s", "MAXROTAT 30deg",
      "ANTIGRND TRUE", "CANRANGE 3km", "INITCANO 40", "CANMOUNT 0m 2.2m 1m", "CANMINPI -8deg", "CANMAXPI 20deg",
      "AIMROTAT 30deg", "AIMPITCH 10deg", "INITIGUN 0", "INITISAM 0", "COCKPITP 0m 2.6m 0.5m", "USERCTRL DRIVE CANNON"},
     nullptr},
    {"AAA_GUN", "STATIC", 10,
     {"MAXSPEED 0kt", "GUNRANGE 3km", "INITIGUN 3000", "INITISAM 0", "AAAMOUNT 0m 2m 0m", "AIMROTAT 60deg", "AIMPITCH 40deg",
      "MINAIMPI 0deg", "MAXAIMPI 85deg", "AAAGUNNR 0m 2.5m -1m", "USERCTRL GUN"},
     nullptr},
    {"SAM_SITE", "STATIC", 10,
     {"MAXSPEED 0kt", "SAMRANGE 18km", "INITISAM 8", "INITIGUN 0", "MSSLTYPE AIM9", "SAMMOUNT 0m 2m 0m", "AIMROTAT 40deg",
      "AIMPITCH 30deg", "SAMMINPI 5deg", "SAMMAXPI 80deg", "SAMGUNNR 0m 3m -2m", "USERCTRL SAM"},
     nullptr},
    {"SUPPLY_TRUCK", "VEHICLE", 8,
     {"MAXSPEED 45kt", "MAXSPDRV 10kt", "MAXACCEL 2m/s", "MAXAXLRV 1.5m/s", "MAXBRAKE 6m/s", "MAXROTAT 30deg",
      "INITIGUN 0", "INITISAM 0", "SPLYFUEL TRUE", "SPLYAMMO TRUE", "COCKPITP -0.5m 2.4m 2.8m", "USERCTRL DRIVE"},
     nullptr},
    {"HANGAR", "STATIC", 60, {"MAXSPEED 0kt", "INITIGUN 0", "INITISAM 0"}, nullptr},
    {"FUEL_DEPOT", "STATIC", 20, {"MAXSPEED 0kt", "INITIGUN 0", "INITISAM 0"}, nullptr},
    {"CONTROL_TOWER", "STATIC", 40, {"MAXSPEED 0kt", "INITIGUN 0", "INITISAM 0"}, nullptr},
    {"CARGO_SHIP", "SHIP", 150, {"MAXSPEED 15kt", "MAXROTAT 1deg", "INITIGUN 0", "INITISAM 0"}, nullptr},
    {"RACE_GATE", "STATIC", 1000, {"MAXSPEED 0kt", "INITIGUN 0", "INITISAM 0", "RACECHKP TRUE", "NOSHADOW TRUE"}, nullptr},
};
// clang-format on

// A mesh file of flat, grey, upward-facing polygons, written by the mesh writer.
KXRESULT AddPolygonMesh(KxDatagenFiles &files, const std::string &path, const std::vector<std::vector<KxVec3>> &polygons)
{
    KxShell shell;
    KxColor grey;
    grey.SetIntRGB(128, 128, 128);
    for (const std::vector<KxVec3> &polygon : polygons) {
        const KxShell::PolygonHandle plHd = shell.AddPolygonVertexH((int)polygon.size(), polygon.data());
        if (plHd.IsNull() || shell.SetNormalOfPolygon(plHd, KxVec3(0.0, 1.0, 0.0)) != KXOK || shell.SetColorOfPolygon(plHd, grey) != KXOK) {
            KxErrOut("kx_datagen: cannot make the polygons of %s\n", path.c_str());
            files.Fail();
            return KXERR;
        }
    }
    KxTextMemoryOutputStream out;
    if (shell.SaveSrf(out, 0, nullptr, 0, nullptr) != KXOK) {
        KxErrOut("kx_datagen: cannot write %s\n", path.c_str());
        files.Fail();
        return KXERR;
    }
    std::string text;
    for (long long i = 0; i < out.GetNumLine(); ++i) {
        text += out[i].Txt();
        if (i + 1 < out.GetNumLine()) {
            text += "\n";
        }
    }
    return files.AddText(path, text);
}

// The carrier: the straight and the angled deck, the wire zone near the stern and the
// catapult along the bow, all from the geometry its models are made of.
KXRESULT WriteAircraftCarrier(KxDatagenFiles &files)
{
    const KxDatagenCarrierGeometry &c = KxDatagenCarrier();
    KxDatagenText car;
    car.Line("aircraftcarrier_deck.srf").Line("aircraftcarrier_arrester.srf").Line("aircraftcarrier_catapult.srf").Line("aircraftcarrier_bridge.dnm");
    car.Line("ILS 0m 19m -70m 180deg 3.5deg 0deg 20km");
    car.Line("VIEWPOINT TRUE");
    car.Line("ARRESTINGWIRE " + KxDatagenPoint(c.wire[0]) + " " + KxDatagenPoint(c.wire[1]));
    car.Line("BRIDGEPOS " + KxDatagenPoint(c.bridgeEye));
    if (AddPolygonMesh(files, "ground/aircraftcarrier_deck.srf", {c.mainDeck, c.angledDeck}) != KXOK ||
        AddPolygonMesh(files, "ground/aircraftcarrier_arrester.srf", {c.arrester}) != KXOK ||
        AddPolygonMesh(files, "ground/aircraftcarrier_catapult.srf", {c.catapult}) != KXOK) {
        return KXERR;
    }
    return files.AddText("ground/aircraftcarrier.car", car.Text());
}

// The landing-aid stations: a carrier part whose deck lies out of reach under the ground
// and whose landing aid stands 150 m to one side of the station.
KXRESULT WriteLandingAidStations(KxDatagenFiles &files)
{
    const double y = -20.0;
    const std::vector<KxVec3> square = {KxVec3(-0.5, y, -0.5), KxVec3(0.5, y, -0.5), KxVec3(0.5, y, 0.5), KxVec3(-0.5, y, 0.5)};
    // The catapult is a line in effect; a strip 0.1 m wide, since the mesh reader drops a
    // polygon of two vertices and a carrier file without its catapult polygon fails to load.
    const std::vector<KxVec3> catapult = {KxVec3(-0.05, y, -0.5), KxVec3(0.05, y, -0.5), KxVec3(0.05, y, 0.5), KxVec3(-0.05, y, 0.5)};
    if (AddPolygonMesh(files, "ground/ils_deck.srf", {square}) != KXOK || AddPolygonMesh(files, "ground/ils_wire.srf", {square}) != KXOK ||
        AddPolygonMesh(files, "ground/ils_catapult.srf", {catapult}) != KXOK) {
        return KXERR;
    }
    for (const char *side : {"l", "r"}) {
        KxDatagenText car;
        car.Line("ils_deck.srf").Line("ils_wire.srf").Line("ils_catapult.srf").Line("ils_post.dnm");
        car.Line(std::string("ILS ") + (side[0] == 'l' ? "150m" : "-150m") + " 0m 0m 180deg 3deg 0deg 30km");
        car.Line("VIEWPOINT TRUE");
        if (files.AddText(std::string("ground/ils_") + side + ".car", car.Text()) != KXOK) {
            return KXERR;
        }
    }
    return KXOK;
}

KXRESULT WriteDefinition(KxDatagenFiles &files, const GroundRow &row, const KxDatagenGroundShape &shape)
{
    KxDatagenText out;
    out.Line("# Karvelon sample ground object, written by kx_datagen from public, approximate figures.");
    out.Line("IDENTIFY", row.name);
    out.Line("GRNDTYPE", row.groundType);
    out.Line("STRENGTH " + std::to_string(row.strength));
    const double halfDiagonal = 0.5 * shape.size.GetLength();
    out.Line("HTRADIUS", KxDatagenNumber(halfDiagonal, 1, "m"));
    for (const char *line : row.lines) {
        out.Line(line);
    }
    if (row.carrierFile != nullptr) {
        out.Line(std::string("CARRIER ground/") + row.carrierFile);
    }
    return files.AddText(std::string("ground/") + shape.base + ".dat", out.Text());
}

KXRESULT WriteGroundDefinitions(KxDatagenFiles &files)
{
    KXRESULT res = KXOK;
    KxDatagenText list;
    for (const GroundRow &row : groundRow) {
        const KxDatagenGroundShape *shape = KxDatagenFindGroundShape(row.name);
        if (shape == nullptr) {
            KxErrOut("kx_datagen: no geometry row for %s\n", row.name);
            files.Fail();
            res = KXERR;
            continue;
        }
        if (WriteDefinition(files, row, *shape) != KXOK) {
            res = KXERR;
        }
        const std::string base = std::string("ground/") + shape->base;
        list.Line(base + ".dat " + base + ".dnm " + base + "_coll.srf");
    }
    if (WriteAircraftCarrier(files) != KXOK || WriteLandingAidStations(files) != KXOK || files.AddText("ground/grosample.lst", list.Text()) != KXOK) {
        res = KXERR;
    }
    return res;
}

}  // namespace

KX_DATAGEN_MODULE(grounddefinitions, WriteGroundDefinitions)
