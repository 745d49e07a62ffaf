#ifndef KX_TOOLS_DATAGEN_DGFIELD_H
#define KX_TOOLS_DATAGEN_DGFIELD_H

// Building blocks of kx_datagen's fields: a field scenery put together in code (terrain, a
// ground picture, regions, point sets, placed objects and air routes) and written as one
// self-contained field file with the scenery's own writer, and the start-position file of a
// field.
//
// Coordinates are the field's: x east, z north, y up, metres. Headings are given in radians
// as the scenery keeps them (0 north, pi/2 west, -pi/2 east), start-position headings in
// degrees as the start-position file keeps them (0 north, 90 west, -90 east, 180 south).
// Every number is written the same way on every run. Main thread only (the scenery pools).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"
#include "scenery/kxscenery.h"
#include "tools/datagen/dgfiles.h"

// Region and point-set ids that the simulator reads from a field.
enum KxDatagenFieldId {
    KXDG_RGN_RUNWAY = 1,
    KXDG_RGN_TAXIWAY = 2,  // taxiway or ramp
    KXDG_RGN_MARK = 3,     // a named mark
    KXDG_RGN_AIRPORT = 4,  // tag: the airport's name
    KXDG_RGN_TANK_A = 6,   // tank areas
    KXDG_RGN_TANK_B = 7,
    KXDG_RGN_TOWER = 10,     // tower view, at the region's centre
    KXDG_PST_EXIT = 10,      // runway exit: starts strictly inside a runway
    KXDG_PST_TAXI = 11,      // taxi path: starts on a taxiway or ramp, ends with two points along the runway
    KXDG_PST_APPROACH = 12,  // visual approach
};

class KxDatagenField {
public:
    explicit KxDatagenField(const char *name);  // an empty field of that name
    ~KxDatagenField();
    KxDatagenField(const KxDatagenField &) = delete;
    KxDatagenField &operator=(const KxDatagenField &) = delete;

    KxScenery &Root(void) { return *root; }
    const KxScenery &Root(void) const { return *root; }

    // Header: ground and sky colours, default area, base elevation (m), magnetic variation (deg).
    void SetHeader(const KxColor &ground, const KxColor &sky, KXSCNAREATYPE defArea, double baseElevation, double magVarDeg);

    // Terrain of nx by nz square blocks of blockSize from corner (x0, z0), each node at
    // height(x, z) of its field position, one colour, coloured by elevation from lowCol at 0 m
    // to highCol at the grid's top.
    KxSceneryElevationGrid &AddTerrain(KxScenery &scn, int nx, int nz, double blockSize, double x0, double z0,
                                       const std::function<double(double, double)> &height, const KxColor &lowCol, const KxColor &highCol);

    // A ground picture (map) laid on the ground at groundHeight, raised above it by
    // mapAboveGround so that terrain at that height does not hide it in the depth buffer;
    // polygons and line segments in field x and z.
    static constexpr double mapAboveGround = 0.05;
    static KxScenery2DDrawing &AddMap(KxScenery &scn, double groundHeight = 0.0);
    static void AddPolygon(KxScenery2DDrawing &map, const std::vector<KxVec2> &corners, const KxColor &col);
    static void AddRectangle(KxScenery2DDrawing &map, double x0, double z0, double x1, double z1, const KxColor &col);
    static void AddLines(KxScenery2DDrawing &map, const std::vector<KxVec2> &ends, const KxColor &col);  // pairs of ends
    // The lights of the runway (x0, z0)-(x1, z1), lit at night: white along both long edges
    // every runwayLightSpacing metres from end to end, green across both ends.
    static constexpr double runwayLightSpacing = 60.0, runwayEndLightSpacing = 5.0;
    static void AddRunwayLights(KxScenery2DDrawing &map, double x0, double z0, double x1, double z1);

    // Rectangle (x0, z0)-(x1, z1) in the plane of pos, turned by heading; tag may be empty.
    KxSceneryRectRegion &AddRegion(KxScenery &scn, int id, const char *tag, double x0, double z0, double x1, double z1,
                                   const KxVec3 &pos = KxVec3(0.0, 0.0, 0.0), double heading = 0.0);
    // Points at y 0; a loop closes on its first point; area NOAREA for a path.
    KxSceneryPointSet &AddPointSet(KxScenery &scn, int id, const char *tag, const std::vector<KxVec2> &xz, bool loop, KXSCNAREATYPE area = KXSCNAREA_NOAREA);

    // Placements. A ground object's tag and motion-path name may be empty.
    KxSceneryGndObj &AddGround(KxScenery &scn, const char *type, const KxVec3 &pos, double heading, int iff, unsigned int flag, const char *tag = "",
                               bool primaryTarget = false);
    KxSceneryAir &AddAir(KxScenery &scn, const char *type, const KxVec3 &pos, double heading, int iff, double speed, KxSceneryAirAction::ACTIONTYPE action,
                         const char *routeTag = "", bool gearDown = true);

    // Air routes: AddRoute, then its segments in order; ALT in metres.
    KxSceneryAirRoute &AddRoute(KxScenery &scn, const char *tag);
    static long AddSegment(KxSceneryAirRoute &route, KxSceneryAirRoute::ROUTE_SEGMENT_TYPE type, const char *label, double altitude = 0.0,
                           const std::vector<std::string> &ils = {});

    // Child scenery at pos, turned by heading (an outlying airport, a town).
    KxScenery &AddChild(KxScenery &scn, const char *tag, const KxVec3 &pos, double heading = 0.0);

    // The field file, packed whole, at path below the program directory; KXERR (with the
    // writer's reason printed) when the scenery refuses to be written.
    KXRESULT Write(KxDatagenFiles &files, const std::string &path);
    std::string Text(void);  // the same text; empty when the writer refused

private:
    std::unique_ptr<KxScenery> root;
};

// A start-position file: blocks of "N name" and their set-up lines, in the order added.
class KxDatagenStartPositions {
public:
    // On the ground at (x, 0, z), heading in degrees: engines idle, gear down, brakes set,
    // 75 % fuel.
    void AddGround(const std::string &name, double x, double z, double headingDeg);
    // In the air at (x, y, z), heading in degrees: the ground start's lines but 250 kt, gear up
    // and 70 % throttle.
    void AddAir(const std::string &name, double x, double y, double z, double headingDeg);
    // On the deck of the carrier of tag at rel (its own coordinates) and relHeadingDeg; the
    // field position and heading are what a preview shows before the carrier is placed.
    // iff < 0 names no side.
    void AddCarrier(const std::string &name, const std::string &carrierTag, const KxVec3 &rel, double relHeadingDeg, const KxVec3 &preview,
                    double previewHeadingDeg, int iff = -1);
    // NORTH10000_01-03 at (200 (n - 2), 3048, 10000) heading south, then SOUTH10000_01-05 at
    // (200 (n - 3), 3048, -10000) heading north.
    void AddNorthSouthSets(void);

    const std::vector<std::string> &Names(void) const { return names; }
    std::string Text(void) const;

private:
    void Begin(const std::string &name);
    void Line(const std::string &line);

    std::vector<std::string> names;
    std::string text;
};

// A line of a scenery list (scenery/sce*.lst): "name fld stp [krv] [AIRRACE]".
struct KxDatagenListedField {
    const char *name;  // case-sensitive, as the user and the flight files name the field
    const char *fld;
    const char *stp;
    const char *krv;  // "" for none
    bool airRace;
};
// The scenery list at path, one line per row; KXERR (each named in a message) when a row
// names a file that is not in the set yet, so a list never points at a missing file.
KXRESULT KxDatagenAddSceneryList(KxDatagenFiles &files, const std::string &path, const std::vector<KxDatagenListedField> &rows);

// A length, speed or angle with its unit as the set-up lines write them ("-1480m", "90deg").
std::string KxDatagenUnit(double v, const char *unit);

#endif
