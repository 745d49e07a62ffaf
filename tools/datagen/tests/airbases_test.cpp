// The ATSUGI_AIRBASE and HEATHROW fields as committed under runtime/: what their tables fix
// (header, terrain, runways, regions, landing aids, placements, the turned second airport)
// read back from the files, their taxi and exit paths where the simulator looks for them,
// and their ground start positions on the runway or apron they name, facing along it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "os/tests/ostest_support.h"
#include "scenery/kxscenery.h"
#include "tools/datagen/dgfield.h"

namespace {

const std::string runtimeDir = std::string(KX_SOURCE_DIR) + "/runtime/";
const double unitsToRadian = M_PI / 32768.0;

// A start position: its name, field position and internal heading (degrees).
struct Start {
    std::string name;
    double x = 0.0, y = 0.0, z = 0.0, heading = 0.0;
};

std::vector<Start> ReadStarts(const std::string &path)
{
    std::vector<Start> list;
    const std::string text = KxTestReadFile(path);
    size_t at = 0;
    for (size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1) {
        const std::string line = text.substr(at, nl - at);
        if (line.compare(0, 2, "N ") == 0) {
            list.push_back(Start());
            list.back().name = line.substr(2);
        } else if (!list.empty() && line.compare(0, 11, "C POSITION ") == 0) {
            sscanf(line.c_str() + 11, "%lfm %lfm %lfm", &list.back().x, &list.back().y, &list.back().z);
        } else if (!list.empty() && line.compare(0, 11, "C ATTITUDE ") == 0) {
            sscanf(line.c_str() + 11, "%lf", &list.back().heading);
        }
    }
    return list;
}

const Start *FindStart(const std::vector<Start> &list, const std::string &name)
{
    for (const Start &s : list) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

// The tags of the regions of one id that hold a field point.
std::set<std::string> TagsAt(const KxScenery &scn, int id, double x, double z)
{
    std::set<std::string> tags;
    KxArray<const KxSceneryRectRegion *> rgn;
    scn.GetRectRegionFromPoint(rgn, KxVec3(x, 0.0, z));
    for (long i = 0; i < rgn.GetN(); ++i) {
        if (rgn[i]->GetId() == id) {
            tags.insert(rgn[i]->GetTag());
        }
    }
    return tags;
}

const KxSceneryRectRegion *Region(const KxScenery &scn, const char *tag)
{
    KxArray<const KxSceneryRectRegion *> found;
    scn.SearchRegionByTag(found, tag);
    return found.GetN() == 1 ? found[0] : nullptr;
}

// The field's (x, z) corners of a region, sorted, to a centimetre.
void FieldRect(const KxScenery &scn, const KxSceneryRectRegion *r, double &x0, double &z0, double &x1, double &z1)
{
    KxVec3 c[4];
    scn.GetRegionRect(c, r);
    x0 = x1 = c[0].x;
    z0 = z1 = c[0].z;
    for (const KxVec3 &p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        z0 = std::min(z0, p.z);
        z1 = std::max(z1, p.z);
    }
}

struct Loaded {
    KxScenery scn;
    std::vector<Start> starts;
    explicit Loaded(const char *base)
    {
        EXPECT_EQ(KXOK, scn.LoadFld((runtimeDir + "scenery/" + base + ".fld").c_str(), runtimeDir.c_str()));
        starts = ReadStarts(runtimeDir + "scenery/" + base + ".stp");
    }
};

// Every ground start lies on the paved region it is meant for; a runway start lies near the
// threshold of its take-off direction and faces along the runway.
struct GroundStart {
    const char *name;
    const char *region;       // tag of the runway (id 1) or ramp (id 2) it stands on
    double alongX, alongZ;    // take-off direction in the field, or 0, 0 on a ramp
    double maxFromThreshold;  // metres from the runway end behind it
};

void CheckGroundStarts(const Loaded &f, const std::vector<GroundStart> &table)
{
    for (const GroundStart &g : table) {
        SCOPED_TRACE(g.name);
        const Start *s = FindStart(f.starts, g.name);
        ASSERT_NE(nullptr, s);
        EXPECT_EQ(0.0, s->y);
        const bool runway = g.alongX != 0.0 || g.alongZ != 0.0;
        EXPECT_EQ(1u, TagsAt(f.scn, runway ? KXDG_RGN_RUNWAY : KXDG_RGN_TAXIWAY, s->x, s->z).count(g.region));
        if (!runway) {
            continue;
        }
        // An internal heading h looks along (-sin h, cos h) in the field: true heading is -h.
        const double h = s->heading * M_PI / 180.0;
        EXPECT_NEAR(g.alongX, -sin(h), 0.01);
        EXPECT_NEAR(g.alongZ, cos(h), 0.01);
        const KxSceneryRectRegion *r = Region(f.scn, g.region);
        ASSERT_NE(nullptr, r);
        // The runway's end behind the start, along the take-off direction through its centre.
        const KxVec3 c = f.scn.GetRectRegionCenter(r);
        const KxVec2 mn = r->min, mx = r->max;
        const double halfLength = std::max(mx.x - mn.x, mx.y - mn.y) / 2.0;
        const double fromThreshold = (s->x - c.x) * g.alongX + (s->z - c.z) * g.alongZ + halfLength;
        EXPECT_GT(fromThreshold, 0.0);
        EXPECT_LT(fromThreshold, g.maxFromThreshold);
    }
}

// Taxi paths start on a taxiway or ramp and end with two points on a runway; exits start
// strictly inside a runway and end on a taxiway.
void CheckPaths(const KxScenery &scn, int minTaxi, int minExit)
{
    const auto onRunway = [&scn](const KxVec3 &p) { return !TagsAt(scn, KXDG_RGN_RUNWAY, p.x, p.z).empty(); };
    const auto onTaxiway = [&scn](const KxVec3 &p) { return !TagsAt(scn, KXDG_RGN_TAXIWAY, p.x, p.z).empty(); };
    KxArray<const KxSceneryPointSet *> taxi, exits;
    scn.SearchPointSetById(taxi, KXDG_PST_TAXI);
    scn.SearchPointSetById(exits, KXDG_PST_EXIT);
    EXPECT_GE(taxi.GetN(), minTaxi);
    EXPECT_GE(exits.GetN(), minExit);
    for (long i = 0; i < taxi.GetN(); ++i) {
        SCOPED_TRACE(taxi[i]->GetTag());
        const long n = taxi[i]->GetNumPoint();
        ASSERT_GE(n, 3);
        EXPECT_TRUE(onTaxiway(taxi[i]->GetTransformedPoint(0)));
        EXPECT_FALSE(onRunway(taxi[i]->GetTransformedPoint(0)));
        EXPECT_TRUE(onRunway(taxi[i]->GetTransformedPoint(n - 2)));
        EXPECT_TRUE(onRunway(taxi[i]->GetTransformedPoint(n - 1)));
        for (long k = 1; k + 2 < n; ++k) {  // every corner before the runway lies on paved ground
            const KxVec3 p = taxi[i]->GetTransformedPoint(k);
            EXPECT_TRUE(onTaxiway(p) || onRunway(p)) << k;
        }
    }
    for (long i = 0; i < exits.GetN(); ++i) {
        const long n = exits[i]->GetNumPoint();
        ASSERT_GE(n, 2);
        EXPECT_TRUE(onRunway(exits[i]->GetTransformedPoint(0))) << i;
        EXPECT_TRUE(onTaxiway(exits[i]->GetTransformedPoint(n - 1))) << i;
    }
}

struct Aid {
    const char *tag;
    const char *type;
    double x, z, headingUnits;
    unsigned int flag;
};

void CheckAids(const KxScenery &scn, const std::vector<Aid> &aids)
{
    for (const Aid &a : aids) {
        SCOPED_TRACE(a.tag);
        const KxSceneryGndObj *g = scn.SearchGndObjByTag(a.tag);
        ASSERT_NE(nullptr, g);
        EXPECT_STREQ(a.type, g->GetObjName());
        KxVec3 o;
        ASSERT_EQ(KXOK, scn.GetOrigin(o, g));
        EXPECT_NEAR(a.x, o.x, 0.005);
        EXPECT_NEAR(a.z, o.z, 0.005);
        EXPECT_NEAR(a.headingUnits, g->GetAttitude().h() / unitsToRadian, 0.005);
        EXPECT_EQ(a.flag, g->GetFlag());
    }
}

TEST(Airbases, AtsugiHoldsItsRunwayHillsIlsHangarsAndCirclingTransport)
{
    Loaded f("atsugi_airbase");
    const KxScenery &scn = f.scn;
    EXPECT_STREQ("ATSUGI_AIRBASE", scn.GetIdName());
    EXPECT_EQ(KXSCNAREA_LAND, scn.GetDefaultAreaType());
    EXPECT_NEAR(62.0, scn.GetBaseElevation(), 0.005);
    EXPECT_NEAR(7.0, scn.GetMagneticVariation() * 180.0 / M_PI, 0.005);

    // 8 x 8 blocks of 4 km from (-16, -16) km; hills only west of -10 km.
    const KxScenery::EvgItem *evg = scn.FindNextElevationGrid(nullptr);
    ASSERT_NE(nullptr, evg);
    EXPECT_EQ(nullptr, scn.FindNextElevationGrid(evg));
    const KxElevationGrid &g = evg->value.evg;
    EXPECT_EQ(8, g.nBlockX);
    EXPECT_EQ(8, g.nBlockZ);
    EXPECT_DOUBLE_EQ(4000.0, g.blockSizeX);
    EXPECT_DOUBLE_EQ(4000.0, g.blockSizeZ);
    EXPECT_NEAR(-16000.0, evg->value.GetPosition().x, 0.005);
    EXPECT_NEAR(-16000.0, evg->value.GetPosition().z, 0.005);
    for (int z = 0; z <= 8; ++z) {
        EXPECT_GT(g.Node(0, z).elevation, 300.0) << z;
        EXPECT_GT(g.Node(1, z).elevation, 50.0) << z;
        for (int x = 2; x <= 8; ++x) {
            EXPECT_EQ(0.0, g.Node(x, z).elevation) << x << " " << z;
        }
    }

    // Runway 01/19: 2438 x 60 m on the z axis.
    const KxSceneryRectRegion *rw = Region(scn, "RW01_19");
    ASSERT_NE(nullptr, rw);
    EXPECT_EQ(KXDG_RGN_RUNWAY, rw->GetId());
    double x0, z0, x1, z1;
    FieldRect(scn, rw, x0, z0, x1, z1);
    EXPECT_NEAR(-30.0, x0, 0.005);
    EXPECT_NEAR(30.0, x1, 0.005);
    EXPECT_NEAR(-1219.0, z0, 0.005);
    EXPECT_NEAR(1219.0, z1, 0.005);
    EXPECT_EQ(1u, TagsAt(scn, KXDG_RGN_TAXIWAY, 150.0, 0.0).count("ATSUGI_TAXIWAY"));
    EXPECT_EQ(1u, TagsAt(scn, KXDG_RGN_AIRPORT, 0.0, 0.0).count("ATSUGI"));
    const KxSceneryRectRegion *tower = Region(scn, "ATSUGI_TOWER");
    ASSERT_NE(nullptr, tower);
    EXPECT_EQ(KXDG_RGN_TOWER, tower->GetId());
    const KxVec3 tc = scn.GetRectRegionCenter(tower);
    EXPECT_NEAR(400.0, tc.x, 0.005);
    EXPECT_NEAR(25.0, tc.y, 0.005);
    EXPECT_NEAR(0.0, tc.z, 0.005);

    CheckAids(scn, {{"ILS_RW01", "ILS_L", -150.0, -919.0, 0.0, 1}});
    KxArray<const KxSceneryGndObj *> gnd;
    scn.MakeListOfGndObj(gnd);
    int hangars = 0;
    for (long i = 0; i < gnd.GetN(); ++i) {
        hangars += std::string("HANGAR") == gnd[i]->GetObjName() ? 1 : 0;
    }
    EXPECT_EQ(2, hangars);

    KxArray<const KxSceneryAir *> air;
    scn.MakeListOfAir(air);
    ASSERT_EQ(1, air.GetN());
    EXPECT_STREQ("YS-11", air[0]->GetObjName());
    EXPECT_NEAR(0.0, air[0]->GetPosition().x, 0.005);
    EXPECT_NEAR(1500.0, air[0]->GetPosition().y, 0.005);
    EXPECT_NEAR(5000.0, air[0]->GetPosition().z, 0.005);
    EXPECT_NEAR(200.0 * 1852.0 / 3600.0, air[0]->GetSpeed(), 0.005);
    EXPECT_EQ(KxSceneryAirAction::ACTION_CIRCLE, air[0]->GetAction().actionType);
    EXPECT_EQ(KXFALSE, air[0]->GetLandingGear());

    CheckPaths(scn, 2, 3);
    CheckGroundStarts(f, {{"RW01", "RW01_19", 0.0, 1.0, 60.0}, {"RW19", "RW01_19", 0.0, -1.0, 60.0}, {"ATSUGI_RAMP01", "ATSUGI_RAMP", 0.0, 0.0, 0.0}});
}

TEST(Airbases, HeathrowHoldsTwoRunwayPairsTheirIlsMarksAndTheTurnedSecondAirport)
{
    Loaded f("heathrow");
    const KxScenery &scn = f.scn;
    EXPECT_STREQ("HEATHROW", scn.GetIdName());
    EXPECT_EQ(KXSCNAREA_LAND, scn.GetDefaultAreaType());
    EXPECT_NEAR(25.0, scn.GetBaseElevation(), 0.005);
    EXPECT_NEAR(0.0, scn.GetMagneticVariation(), 1e-9);
    EXPECT_EQ(nullptr, scn.FindNextElevationGrid(nullptr));  // no terrain

    // Regions by their field rectangles (a Gatwick region is turned with its airport).
    const struct {
        const char *tag;
        int id;
        double x0, z0, x1, z1;
    } regions[] = {
        {"RW09L_27R", KXDG_RGN_RUNWAY, -1951.0, 682.0, 1951.0, 732.0},
        {"RW09R_27L", KXDG_RGN_RUNWAY, -1830.0, -732.0, 1830.0, -682.0},
        {"HEATHROW", KXDG_RGN_AIRPORT, -2500.0, -1500.0, 2500.0, 1500.0},
        {"LHR-TOWER", KXDG_RGN_TOWER, -10.0, -10.0, 10.0, 10.0},
        {"BUCKINGHAM_SHOWCENTER", KXDG_RGN_MARK, 21100.0, 2800.0, 22100.0, 3800.0},
        {"LHR_27R_TURN", KXDG_RGN_MARK, 17500.0, 3200.0, 18500.0, 4200.0},
        {"LHR_27L_TURN", KXDG_RGN_MARK, 17300.0, -4200.0, 18300.0, -3200.0},
    };
    for (const auto &r : regions) {
        SCOPED_TRACE(r.tag);
        const KxSceneryRectRegion *rgn = Region(scn, r.tag);
        ASSERT_NE(nullptr, rgn);
        EXPECT_EQ(r.id, rgn->GetId());
        double x0, z0, x1, z1;
        FieldRect(scn, rgn, x0, z0, x1, z1);
        EXPECT_NEAR(r.x0, x0, 0.005);
        EXPECT_NEAR(r.z0, z0, 0.005);
        EXPECT_NEAR(r.x1, x1, 0.005);
        EXPECT_NEAR(r.z1, z1, 0.005);
    }
    EXPECT_NEAR(30.0, scn.GetRectRegionCenter(Region(scn, "LHR-TOWER")).y, 0.005);

    CheckAids(scn, {{"LHR_27R", "ILS_L", 1651.0, 557.0, 16384.0, 1},
                    {"LHR_9L", "ILS_L", -1651.0, 857.0, -16384.0, 1},
                    {"LHR_27L", "ILS_L", 1530.0, -857.0, 16384.0, 1},
                    {"LHR_9R", "ILS_L", -1530.0, -557.0, -16384.0, 1}});

    // Gatwick: a child scenery centred at (18.8, -35.6) km, turned to heading -14563.
    const KxScenery::ScnItem *child = scn.FindNextChildScenery(nullptr);
    ASSERT_NE(nullptr, child);
    const KxScenery &gatwick = child->value;
    EXPECT_NEAR(18800.0, gatwick.GetPosition().x, 0.005);
    EXPECT_NEAR(-35600.0, gatwick.GetPosition().z, 0.005);
    EXPECT_NEAR(-14563.0, gatwick.GetAttitude().h() / unitsToRadian, 0.005);
    const struct {
        const char *tag;
        int id;
        double length, width, offsetNorth;  // offset of the centre line from 08R/26L toward the north
    } gatwickRegions[] = {
        {"RW08R_26L", KXDG_RGN_RUNWAY, 3316.0, 45.0, 0.0},
        {"RW08L_26R", KXDG_RGN_RUNWAY, 2565.0, 45.0, 198.0},
    };
    const double h = -14563.0 * unitsToRadian;
    const double alongX = -sin(h), alongZ = cos(h);  // the runways' direction, true heading 080
    for (const auto &r : gatwickRegions) {
        SCOPED_TRACE(r.tag);
        const KxSceneryRectRegion *rgn = Region(scn, r.tag);
        ASSERT_NE(nullptr, rgn);
        EXPECT_EQ(r.id, rgn->GetId());
        KxVec3 c[4];
        scn.GetRegionRect(c, rgn);
        // Sides along and across the runway direction in the field.
        double alongMin = 1e9, alongMax = -1e9, acrossMin = 1e9, acrossMax = -1e9;
        for (const KxVec3 &p : c) {
            const double dx = p.x - 18800.0, dz = p.z + 35600.0;
            const double along = dx * alongX + dz * alongZ, left = -dx * alongZ + dz * alongX;  // left of 080 is the north side
            alongMin = std::min(alongMin, along);
            alongMax = std::max(alongMax, along);
            acrossMin = std::min(acrossMin, left);
            acrossMax = std::max(acrossMax, left);
        }
        EXPECT_NEAR(r.length, alongMax - alongMin, 0.01);
        EXPECT_NEAR(r.width, acrossMax - acrossMin, 0.01);
        EXPECT_NEAR(r.offsetNorth, (acrossMax + acrossMin) / 2.0, 0.01);
        EXPECT_NEAR(0.0, (alongMax + alongMin) / 2.0, 0.01);
    }
    EXPECT_EQ(1u, TagsAt(scn, KXDG_RGN_AIRPORT, 18800.0, -35600.0).count("GATWICK"));

    CheckPaths(scn, 6, 7);

    // The four Heathrow runway starts exactly as given, then the stand and Gatwick's ends.
    const struct {
        const char *name;
        double x, z, heading;
    } exact[] = {{"RW9L", -1900.0, 707.0, -90.0}, {"RW27R", 1900.0, 707.0, 90.0}, {"RW9R", -1780.0, -707.0, -90.0}, {"RW27L", 1780.0, -707.0, 90.0}};
    for (const auto &e : exact) {
        SCOPED_TRACE(e.name);
        const Start *s = FindStart(f.starts, e.name);
        ASSERT_NE(nullptr, s);
        EXPECT_EQ(e.x, s->x);
        EXPECT_EQ(e.z, s->z);
        EXPECT_EQ(e.heading, s->heading);
    }
    CheckGroundStarts(f, {{"RW9L", "RW09L_27R", 1.0, 0.0, 60.0},
                          {"RW27R", "RW09L_27R", -1.0, 0.0, 60.0},
                          {"RW9R", "RW09R_27L", 1.0, 0.0, 60.0},
                          {"RW27L", "RW09R_27L", -1.0, 0.0, 60.0},
                          {"LHR_STAND01", "LHR_APRON", 0.0, 0.0, 0.0},
                          {"GATWICK_8R", "RW08R_26L", alongX, alongZ, 60.0},
                          {"GATWICK_26L", "RW08R_26L", -alongX, -alongZ, 60.0},
                          {"GATWICK_8L", "RW08L_26R", alongX, alongZ, 60.0},
                          {"GATWICK_26R", "RW08L_26R", -alongX, -alongZ, 60.0}});
    for (const char *name : {"GATWICK_8R", "GATWICK_8L"}) {
        EXPECT_EQ(-80.0, FindStart(f.starts, name)->heading) << name;
    }
    for (const char *name : {"GATWICK_26L", "GATWICK_26R"}) {
        EXPECT_EQ(100.0, FindStart(f.starts, name)->heading) << name;
    }
}

}  // namespace
