// The sample fields as committed under runtime/: every field of the scenery list loads with
// the scenery reader and writes back the same text, every placement names a type that the
// sample data has, the start positions follow the file's rules and lie where a flight can
// start, and the race course holds its gates. The field helpers are tested on a field built
// here.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
#include <gtest/gtest.h>

#include "base/kxtextmemoryoutputstream.h"
#include "base/tests/kxrecordingoutput.h"
#include "image/kxbitmap.h"
#include "os/tests/ostest_support.h"
#include "scenery/kxscenery.h"
#include "tools/datagen/dgfield.h"
#include "tools/datagen/dgfiles.h"

namespace {

const std::string fieldsRuntimeDir = std::string(KX_SOURCE_DIR) + "/runtime/";

std::vector<std::string> Words(const std::string &line)
{
    std::vector<std::string> w;
    std::string cur;
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == '\r') {
            if (!cur.empty()) {
                w.push_back(cur);
            }
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) {
        w.push_back(cur);
    }
    return w;
}

std::vector<std::string> SplitLines(const std::string &text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

struct ListedField {
    std::string name, fld, stp, krv;
    bool airRace = false;
};

std::vector<ListedField> ReadSceneryList(void)
{
    std::vector<ListedField> fields;
    for (const std::string &line : SplitLines(KxTestReadFile(fieldsRuntimeDir + "scenery/scesample.lst"))) {
        const std::vector<std::string> w = Words(line);
        if (w.size() < 3) {
            continue;
        }
        ListedField f;
        f.name = w[0];
        f.fld = w[1];
        f.stp = w[2];
        f.krv = w.size() > 3 ? w[3] : "";
        f.airRace = w.size() > 4 && w[4] == "AIRRACE";
        fields.push_back(f);
    }
    return fields;
}

// One start position: its name and its lines after the N line.
struct StartPos {
    std::string name;
    std::vector<std::string> lines;
};

std::vector<StartPos> ReadStartPositions(const std::string &path)
{
    std::vector<StartPos> list;
    for (const std::string &line : SplitLines(KxTestReadFile(path))) {
        if (line.compare(0, 2, "N ") == 0) {
            list.push_back(StartPos{line.substr(2), {}});
        } else if (!list.empty()) {
            list.back().lines.push_back(line);
        }
    }
    return list;
}

// The value of a unit-suffixed number ("-1480m", "90deg", "0.7").
double Number(const std::string &word)
{
    return atof(word.c_str());
}

// The words of the first line of sp starting with prefix ("C POSITION"), else none.
std::vector<std::string> LineWords(const StartPos &sp, const std::string &prefix)
{
    for (const std::string &l : sp.lines) {
        if (l.compare(0, prefix.size() + 1, prefix + " ") == 0) {
            return Words(l);
        }
    }
    return {};
}

// The first line where two texts differ, for a short failure message; "" when equal.
std::string FirstDifference(const std::string &want, const std::string &got)
{
    const std::vector<std::string> a = SplitLines(want), b = SplitLines(got);
    for (size_t i = 0; i < a.size() || i < b.size(); ++i) {
        const std::string x = i < a.size() ? a[i] : "(end)", y = i < b.size() ? b[i] : "(end)";
        if (x != y) {
            return "line " + std::to_string(i + 1) + ": \"" + x + "\" against \"" + y + "\"";
        }
    }
    return want == got ? "" : "line ends differ";
}

std::string SaveText(KxScenery &scn)
{
    KxTextMemoryOutputStream out;
    EXPECT_EQ(KXOK, scn.SaveFld(out));
    std::string text;
    for (long long i = 0; i < out.GetNumLine(); ++i) {
        text += out[i].Txt();
        if (i + 1 < out.GetNumLine()) {
            text += "\n";
        }
    }
    return text;
}

// The IDENTIFY names of the sample types of one folder ("ground", "aircraft").
std::set<std::string> TypeNames(const std::string &folder)
{
    std::set<std::string> names;
    DIR *dir = opendir((fieldsRuntimeDir + folder).c_str());
    if (dir == nullptr) {
        return names;
    }
    for (struct dirent *e = readdir(dir); e != nullptr; e = readdir(dir)) {
        const std::string file = e->d_name;
        if (file.size() < 4 || file.compare(file.size() - 4, 4, ".dat") != 0) {
            continue;
        }
        for (const std::string &line : SplitLines(KxTestReadFile(fieldsRuntimeDir + folder + "/" + file))) {
            const std::vector<std::string> w = Words(line);
            if (w.size() >= 2 && w[0] == "IDENTIFY") {
                names.insert(w[1]);
                break;
            }
        }
    }
    closedir(dir);
    return names;
}

// Every corner and end of every element of the field's maps, in field coordinates, with the
// index of its map and its element's kind.
struct MapPoint {
    long map;
    Kx2DDrawingElement::OBJTYPE kind;
    KxVec3 at;
};

std::vector<MapPoint> MapPoints(const KxScenery &scn)
{
    std::vector<MapPoint> all;
    KxArray<const KxScenery2DDrawing *> maps;
    scn.MakeListOfMap(maps);
    for (long m = 0; m < maps.GetN(); ++m) {
        const KxMatrix4x4 frame = scn.GetItemFrame(maps[m]);
        const Kx2DDrawing &drw = maps[m]->GetDrawing();
        for (const Kx2DDrawing::ElemItem *e = drw.FindNextElem(nullptr); e != nullptr; e = drw.FindNextElem(e)) {
            const KxArray<KxVec2, 1> &points = e->value.GetPointList();
            for (long i = 0; i < points.GetN(); ++i) {
                MapPoint p{m, e->value.GetElemType(), KxVec3()};
                frame.Mul(p.at, KxVec3(points[i].x, 0.0, points[i].y), 1.0);
                all.push_back(p);
            }
        }
    }
    return all;
}

// The start positions of each field, in order. A field added to the list needs its row.
const std::map<std::string, std::vector<std::string>> expectedStartNames = {
    {"AOMORI",
     {"RW10", "RW28", "MISAWA_RW10", "MISAWA_RAMP01", "MISAWA_RAMP02", "MISAWA_RAMP03", "NORTH10000_01", "NORTH10000_02", "NORTH10000_03", "SOUTH10000_01",
      "SOUTH10000_02", "SOUTH10000_03", "SOUTH10000_04", "SOUTH10000_05", "CARRIER_CAT1", "CARRIER_DECK2", "NORTHSTRIP_RW36"}},
    {"ATSUGI_AIRBASE",
     {"RW01", "RW19", "ATSUGI_RAMP01", "NORTH10000_01", "NORTH10000_02", "NORTH10000_03", "SOUTH10000_01", "SOUTH10000_02", "SOUTH10000_03", "SOUTH10000_04",
      "SOUTH10000_05"}},
    {"HEATHROW",
     {"RW9L", "RW27R", "RW9R", "RW27L", "LHR_STAND01", "GATWICK_8R", "GATWICK_26L", "GATWICK_8L", "GATWICK_26R", "NORTH10000_01", "NORTH10000_02",
      "NORTH10000_03", "SOUTH10000_01", "SOUTH10000_02", "SOUTH10000_03", "SOUTH10000_04", "SOUTH10000_05"}},
};

TEST(SampleFields, TheListNamesEveryFieldOnceWithFilesThatExist)
{
    const std::vector<ListedField> fields = ReadSceneryList();
    std::set<std::string> names;
    for (const ListedField &f : fields) {
        EXPECT_TRUE(names.insert(f.name).second) << f.name << " is listed twice";
        for (const std::string &file : {f.fld, f.stp, f.krv}) {
            if (!file.empty()) {
                FILE *fp = fopen((fieldsRuntimeDir + file).c_str(), "r");
                EXPECT_NE(nullptr, fp) << f.name << ": " << file;
                if (fp != nullptr) {
                    fclose(fp);
                }
            }
        }
    }
    EXPECT_EQ(1u, names.count("AOMORI"));
    EXPECT_EQ(1u, names.count("AOMORI_RACE"));
    for (const ListedField &f : fields) {
        if (f.name == "AOMORI_RACE") {
            EXPECT_TRUE(f.airRace);
            EXPECT_EQ("scenery/aomori_race.krv", f.krv);
        } else {
            EXPECT_FALSE(f.airRace) << f.name;
        }
    }
}

TEST(SampleFields, EveryFieldLoadsAndWritesBackTheSameText)
{
    const std::set<std::string> groundTypes = TypeNames("ground"), aircraftTypes = TypeNames("aircraft");
    ASSERT_FALSE(groundTypes.empty());
    for (const ListedField &f : ReadSceneryList()) {
        SCOPED_TRACE(f.name);
        KxScenery scn;
        ASSERT_EQ(KXOK, scn.LoadFld((fieldsRuntimeDir + f.fld).c_str(), fieldsRuntimeDir.c_str()));
        EXPECT_EQ(f.name.substr(0, f.name.find("_RACE")), scn.GetIdName());
        // The file was written from a scenery with the field writer: reading it and writing
        // again gives its text back, so every item and value survives to the writer's precision.
        const std::string once = SaveText(scn);
        EXPECT_EQ("", FirstDifference(KxTestReadFile(fieldsRuntimeDir + f.fld), once));
        KxScenery again;
        again.BeginLoadFld(nullptr);
        for (const std::string &line : SplitLines(once)) {
            ASSERT_EQ(KXOK, again.LoadFldOneLine(line.c_str())) << line;
        }
        again.EndLoadFld();
        EXPECT_EQ("", FirstDifference(once, SaveText(again)));

        KxArray<const KxSceneryGndObj *> gnd;
        scn.MakeListOfGndObj(gnd);
        EXPECT_GT(gnd.GetN(), 0);
        for (long i = 0; i < gnd.GetN(); ++i) {
            EXPECT_EQ(1u, groundTypes.count(gnd[i]->GetObjName())) << gnd[i]->GetObjName();
        }
        KxArray<const KxSceneryAir *> air;
        scn.MakeListOfAir(air);
        for (long i = 0; i < air.GetN(); ++i) {
            EXPECT_EQ(1u, aircraftTypes.count(air[i]->GetObjName())) << air[i]->GetObjName();
        }
    }
}

// The maps (runways, taxiways, ramps, their markings) are drawn before the terrain, which
// passes the depth test where it is as near: a map lying in the plane of the terrain under it
// is hidden by the terrain or fights it in stripes. Every corner and end of every map's
// element lies clearly above the ground there (the terrain, or the ground plane at 0 where
// there is none), in every sample field and in the end-to-end scenarios' field; the wheels
// stand on the ground, a few centimetres below the picture.
TEST(SampleFields, EveryMapLiesAboveTheTerrainUnderIt)
{
    std::vector<std::pair<std::string, std::string>> fields;  // field file, its program directory
    for (const ListedField &f : ReadSceneryList()) {
        fields.push_back({fieldsRuntimeDir + f.fld, fieldsRuntimeDir});
    }
    const std::string e2eDataDir = std::string(KX_SOURCE_DIR) + "/program/tests/e2e/data/";
    fields.push_back({e2eDataDir + "scenery/notgt.fld", e2eDataDir});
    for (const auto &f : fields) {
        SCOPED_TRACE(f.first);
        KxScenery scn;
        ASSERT_EQ(KXOK, scn.LoadFld(f.first.c_str(), f.second.c_str()));
        const std::vector<MapPoint> points = MapPoints(scn);
        ASSERT_FALSE(points.empty());
        std::map<long, std::pair<double, KxVec3>> lowest;  // each map's least height above the ground under it, and where
        for (const MapPoint &p : points) {
            const KxSceneryItem *hit = nullptr;
            const double above = p.at.y - scn.GetElevation(hit, p.at);
            if (lowest.count(p.map) == 0 || above < lowest[p.map].first) {
                lowest[p.map] = {above, p.at};
            }
        }
        for (const auto &m : lowest) {
            EXPECT_GE(m.second.first, 0.04) << "map " << m.first << " at " << m.second.second.x << ", " << m.second.second.z;
        }
    }
}

// Every runway of every sample field is lit for a flight by night: its map has lights along
// both long edges, one at least every runwayLightSpacing metres, and across both ends.
TEST(SampleFields, EveryRunwayIsLitAlongItsEdgesAndAcrossItsEnds)
{
    for (const ListedField &f : ReadSceneryList()) {
        SCOPED_TRACE(f.name);
        KxScenery scn;
        ASSERT_EQ(KXOK, scn.LoadFld((fieldsRuntimeDir + f.fld).c_str(), fieldsRuntimeDir.c_str()));
        std::vector<KxVec3> lights;  // field coordinates
        for (const MapPoint &p : MapPoints(scn)) {
            if (p.kind == Kx2DDrawingElement::PST) {
                lights.push_back(p.at);
            }
        }
        KxArray<const KxSceneryRectRegion *> runways;
        ASSERT_EQ(KXOK, scn.SearchRegionById(runways, KXDG_RGN_RUNWAY));
        ASSERT_GT(runways.GetN(), 0);
        for (long r = 0; r < runways.GetN(); ++r) {
            SCOPED_TRACE(runways[r]->GetTag());
            // The lights in the runway's own axes: along its length and across it.
            const KxMatrix4x4 frame = scn.GetItemFrame(runways[r]);
            const KxVec2 &lo = runways[r]->min, &hi = runways[r]->max;
            const bool alongX = hi.x - lo.x >= hi.y - lo.y;
            const double a0 = alongX ? lo.x : lo.y, a1 = alongX ? hi.x : hi.y, c0 = alongX ? lo.y : lo.x, c1 = alongX ? hi.y : hi.x;
            std::vector<double> edge[2], end[2];
            for (const KxVec3 &p : lights) {
                KxVec3 q;
                ASSERT_EQ(KXOK, frame.MulInverse(q, p, 1.0));
                const double a = alongX ? q.x : q.z, c = alongX ? q.z : q.x;
                const bool alongside = a0 - 0.5 < a && a < a1 + 0.5;
                const bool across = c0 - 0.5 < c && c < c1 + 0.5;
                for (int side = 0; side < 2; ++side) {
                    if (alongside && std::fabs(c - (side == 0 ? c0 : c1)) < 0.5) {
                        edge[side].push_back(a);
                    }
                    if (across && std::fabs(a - (side == 0 ? a0 : a1)) < 0.5) {
                        end[side].push_back(c);
                    }
                }
            }
            for (int side = 0; side < 2; ++side) {
                std::sort(edge[side].begin(), edge[side].end());
                ASSERT_GE(edge[side].size(), 2u) << "edge " << side;
                EXPECT_NEAR(a0, edge[side].front(), 0.5) << "edge " << side;
                EXPECT_NEAR(a1, edge[side].back(), 0.5) << "edge " << side;
                for (size_t i = 1; i < edge[side].size(); ++i) {
                    EXPECT_LE(edge[side][i] - edge[side][i - 1], KxDatagenField::runwayLightSpacing + 0.5) << "edge " << side << " at " << edge[side][i];
                }
                EXPECT_GE(end[side].size(), (size_t)((c1 - c0) / KxDatagenField::runwayEndLightSpacing) - 1) << "end " << side;
            }
        }
    }
}

// The ground tile is laid over every ground colour (the ground plane around the terrain, the
// terrain, the maps' untextured polygons), which multiply it: a tint in it would turn the
// sea and the asphalt green. It is grey, and light enough that a colour keeps most of itself.
TEST(SampleFields, TheGroundTileKeepsTheColoursItIsLaidOver)
{
    KxBitmap tile;
    ASSERT_EQ(KXOK, tile.LoadPng((fieldsRuntimeDir + "misc/groundtile.png").c_str()));
    ASSERT_GT(tile.GetWidth(), 0);
    long sum = 0;
    for (int y = 0; y < tile.GetHeight(); ++y) {
        for (int x = 0; x < tile.GetWidth(); ++x) {
            const unsigned char *px = tile.GetRGBAPixelPointer(x, y);
            ASSERT_TRUE(px[0] == px[1] && px[1] == px[2]) << x << ", " << y;
            ASSERT_EQ(255, px[3]) << x << ", " << y;
            ASSERT_GE(px[0], 192) << x << ", " << y;
            sum += px[0];
        }
    }
    EXPECT_GE(sum / (tile.GetWidth() * tile.GetHeight()), 217);
}

// The start positions of every listed field: the exact names in order, the NORTH and
// SOUTH sets consecutive and in order with no name before a set sharing its first five
// letters, the set-up lines of ground and air starts, and every ground start on a runway or
// taxiway of its field and every carrier start on a carrier of its field.
TEST(SampleFields, StartPositionsFollowTheRules)
{
    for (const ListedField &f : ReadSceneryList()) {
        SCOPED_TRACE(f.name);
        const std::vector<StartPos> list = ReadStartPositions(fieldsRuntimeDir + f.stp);
        std::vector<std::string> names;
        for (const StartPos &sp : list) {
            names.push_back(sp.name);
        }
        const std::string base = f.name.substr(0, f.name.find("_RACE"));
        ASSERT_EQ(1u, expectedStartNames.count(base)) << "no expected start positions for " << base;
        EXPECT_EQ(expectedStartNames.at(base), names);

        for (const char *set : {"NORTH", "SOUTH"}) {
            const int count = std::string(set) == "NORTH" ? 3 : 5;
            size_t first = names.size();
            for (size_t i = 0; i < names.size(); ++i) {
                if (names[i] == std::string(set) + "10000_01") {
                    first = i;
                    break;
                }
            }
            ASSERT_LT(first, names.size()) << set;
            for (size_t i = 0; i < first; ++i) {
                EXPECT_NE(0, names[i].compare(0, 5, set)) << names[i] << " comes before the " << set << " set";
            }
            for (int n = 1; n <= count; ++n) {
                ASSERT_LT(first + n - 1, list.size());
                const StartPos &sp = list[first + n - 1];
                EXPECT_EQ(std::string(set) + "10000_0" + std::to_string(n), sp.name);
                const std::vector<std::string> pos = LineWords(sp, "C POSITION"), att = LineWords(sp, "C ATTITUDE");
                ASSERT_EQ(5u, pos.size()) << sp.name;
                ASSERT_EQ(5u, att.size()) << sp.name;
                const bool north = std::string(set) == "NORTH";
                EXPECT_DOUBLE_EQ(200.0 * (n - (north ? 2 : 3)), Number(pos[2])) << sp.name;
                EXPECT_DOUBLE_EQ(3048.0, Number(pos[3])) << sp.name;
                EXPECT_DOUBLE_EQ(north ? 10000.0 : -10000.0, Number(pos[4])) << sp.name;
                EXPECT_DOUBLE_EQ(north ? 180.0 : 0.0, Number(att[2])) << sp.name;
            }
        }

        KxScenery scn;
        ASSERT_EQ(KXOK, scn.LoadFld((fieldsRuntimeDir + f.fld).c_str(), fieldsRuntimeDir.c_str()));
        // Where every placement stands in the field, children's placements included.
        std::vector<std::pair<std::string, KxVec3>> placed;
        KxArray<const KxSceneryGndObj *> gnd;
        scn.MakeListOfGndObj(gnd);
        for (long i = 0; i < gnd.GetN(); ++i) {
            KxVec3 o;
            scn.GetOrigin(o, gnd[i]);
            placed.emplace_back(gnd[i]->GetObjName(), o);
        }
        KxArray<const KxSceneryAir *> planes;
        scn.MakeListOfAir(planes);
        for (long i = 0; i < planes.GetN(); ++i) {
            KxVec3 o;
            scn.GetOrigin(o, planes[i]);
            placed.emplace_back(planes[i]->GetObjName(), o);
        }
        for (const StartPos &sp : list) {
            SCOPED_TRACE(sp.name);
            const std::vector<std::string> pos = LineWords(sp, "C POSITION"), carrier = LineWords(sp, "P CARRIER");
            ASSERT_EQ(5u, pos.size());
            const bool air = Number(pos[3]) > 100.0;
            const std::vector<std::string> setUp = {"C INITSPED " + std::string(air ? "250kt" : "0kt"), std::string("C CTLLDGEA ") + (air ? "FALSE" : "TRUE"),
                                                    "C CTLBRAKE TRUE", std::string("C CTLTHROT ") + (air ? "0.7" : "0"), "C INITFUEL 75%"};
            std::vector<std::string> tail;
            bool afterAttitude = false;
            for (const std::string &l : sp.lines) {
                if (afterAttitude) {
                    tail.push_back(l);
                }
                afterAttitude = afterAttitude || l.compare(0, 11, "C ATTITUDE ") == 0;
            }
            EXPECT_EQ(setUp, tail);
            if (!carrier.empty()) {
                ASSERT_EQ(9u, carrier.size());
                const KxSceneryGndObj *ship = scn.SearchGndObjByTag(carrier[2].c_str());
                ASSERT_NE(nullptr, ship);
                EXPECT_STREQ("AIRCRAFTCARRIER", ship->GetObjName());
                EXPECT_LT(std::hypot(Number(pos[2]) - ship->GetPosition().x, Number(pos[4]) - ship->GetPosition().z), 200.0);
            } else if (!air) {
                KxArray<const KxSceneryRectRegion *> rgn;
                scn.GetRectRegionFromPoint(rgn, KxVec3(Number(pos[2]), 0.0, Number(pos[4])));
                bool paved = false;
                for (long i = 0; i < rgn.GetN(); ++i) {
                    paved = paved || rgn[i]->GetId() == KXDG_RGN_RUNWAY || rgn[i]->GetId() == KXDG_RGN_TAXIWAY;
                }
                EXPECT_TRUE(paved) << "not on a runway or taxiway";
                // The largest sample airplane spans 56 m: nothing placed may stand within
                // 50 m of a ground start, or the airplane would start in a collision.
                for (const auto &p : placed) {
                    EXPECT_GE(std::hypot(p.second.x - Number(pos[2]), p.second.z - Number(pos[4])), 50.0) << p.first << " stands in the way";
                }
            }
        }
    }
}

// What the AOMORI table fixes, read back from the committed file.
TEST(SampleFields, AomoriHoldsItsAirportAidsRouteAndSea)
{
    KxScenery scn;
    ASSERT_EQ(KXOK, scn.LoadFld((fieldsRuntimeDir + "scenery/aomori.fld").c_str(), fieldsRuntimeDir.c_str()));
    EXPECT_EQ(KXSCNAREA_WATER, scn.GetDefaultAreaType());
    EXPECT_NEAR(36.0, scn.GetBaseElevation(), 0.005);
    EXPECT_NEAR(10.0, scn.GetMagneticVariation() * 180.0 / M_PI, 0.005);

    // Terrain: 16 x 20 blocks of 2 km from (-24, -20) km, flat east of -16 km, 600 m at -24 km.
    const KxScenery::EvgItem *evg = scn.FindNextElevationGrid(nullptr);
    ASSERT_NE(nullptr, evg);
    const KxElevationGrid &g = evg->value.evg;
    EXPECT_EQ(16, g.nBlockX);
    EXPECT_EQ(20, g.nBlockZ);
    EXPECT_DOUBLE_EQ(2000.0, g.blockSizeX);
    EXPECT_NEAR(-24000.0, evg->value.GetPosition().x, 0.005);
    EXPECT_NEAR(-20000.0, evg->value.GetPosition().z, 0.005);
    for (int z = 0; z <= 20; ++z) {
        EXPECT_NEAR(600.0, g.Node(0, z).elevation, 0.01);
        for (int x = 4; x <= 16; ++x) {
            EXPECT_EQ(0.0, g.Node(x, z).elevation);
        }
    }
    EXPECT_EQ(KXSCNAREA_LAND, scn.GetAreaTypeFromPoint(KxVec3(0.0, 0.0, 0.0)));
    EXPECT_EQ(KXSCNAREA_WATER, scn.GetAreaTypeFromPoint(KxVec3(25000.0, 0.0, -10000.0)));

    const struct {
        const char *tag;
        const char *type;
        double x, z, headingUnits;
        unsigned int flag;
    } objects[] = {
        {"ILS_RW10", "ILS_L", -1225.0, 150.0, -16384.0, 1},
        {"ILS_RW28", "ILS_L", 1225.0, -150.0, 16384.0, 1},
        {"AOMORI_VOR", "VOR_STATION", 2500.0, 800.0, 0.0, 0},
        {"NORTH_NDB", "NDB_STATION", 0.0, 15000.0, 0.0, 0},
        {"MAIN_CARRIER", "AIRCRAFTCARRIER", 25000.0, -10000.0, 0.0, 2},
    };
    for (const auto &o : objects) {
        const KxSceneryGndObj *g = scn.SearchGndObjByTag(o.tag);
        ASSERT_NE(nullptr, g) << o.tag;
        EXPECT_STREQ(o.type, g->GetObjName()) << o.tag;
        EXPECT_NEAR(o.x, g->GetPosition().x, 0.005) << o.tag;
        EXPECT_NEAR(o.z, g->GetPosition().z, 0.005) << o.tag;
        EXPECT_NEAR(o.headingUnits, g->GetAttitude().h() * 32768.0 / M_PI, 0.01) << o.tag;
        EXPECT_EQ(o.flag, g->GetFlag()) << o.tag;
    }

    const struct {
        const char *tag;
        int id;
        double x, z;  // a point inside
    } regions[] = {{"MISAWA", 4, 1900.0, 550.0}, {"NORTHSTRIP", 4, -8000.0, 14000.0}, {"FIX_WEST", 11, -20000.0, 0.0}, {"MISAWA_TOWER", 10, 0.0, 500.0}};
    for (const auto &r : regions) {
        KxArray<const KxSceneryRectRegion *> found;
        scn.SearchRegionByTag(found, r.tag);
        ASSERT_EQ(1, found.GetN()) << r.tag;
        EXPECT_EQ(r.id, found[0]->GetId()) << r.tag;
        EXPECT_EQ(KXTRUE, scn.IsInsideRectRegion(KxVec3(r.x, 0.0, r.z), found[0])) << r.tag;
    }
    KxArray<const KxSceneryRectRegion *> strip;
    scn.SearchRegionByTag(strip, "NORTHSTRIP");
    ASSERT_EQ(1, strip.GetN());
    EXPECT_EQ(KxSceneryRectRegion::DEADLOCKFREEAP, strip[0]->GetSubClassType());

    // Every taxi path starts on a taxiway or ramp and ends along a runway; every exit starts
    // inside a runway; every visual approach starts on a runway of an airport region.
    const auto idsAt = [&scn](const KxVec3 &p) {
        std::set<int> ids;
        KxArray<const KxSceneryRectRegion *> rgn;
        scn.GetRectRegionFromPoint(rgn, p);
        for (long i = 0; i < rgn.GetN(); ++i) {
            ids.insert(rgn[i]->GetId());
        }
        return ids;
    };
    for (int id : {KXDG_PST_EXIT, KXDG_PST_TAXI, KXDG_PST_APPROACH}) {
        KxArray<const KxSceneryPointSet *> paths;
        scn.SearchPointSetById(paths, id);
        EXPECT_GE(paths.GetN(), id == KXDG_PST_EXIT ? 4 : 2) << id;
        for (long i = 0; i < paths.GetN(); ++i) {
            const long n = paths[i]->GetNumPoint();
            ASSERT_GE(n, 2);
            const KxVec3 first = paths[i]->GetTransformedPoint(0);
            if (id == KXDG_PST_TAXI) {
                // From a taxiway, or back along a runway that has none.
                EXPECT_EQ(1u, idsAt(first).count(KXDG_RGN_TAXIWAY) + idsAt(first).count(KXDG_RGN_RUNWAY)) << paths[i]->GetTag();
                EXPECT_EQ(1u, idsAt(paths[i]->GetTransformedPoint(n - 2)).count(KXDG_RGN_RUNWAY)) << paths[i]->GetTag();
                EXPECT_EQ(1u, idsAt(paths[i]->GetTransformedPoint(n - 1)).count(KXDG_RGN_RUNWAY)) << paths[i]->GetTag();
            } else {
                EXPECT_EQ(1u, idsAt(first).count(KXDG_RGN_RUNWAY)) << id;
            }
            if (id == KXDG_PST_APPROACH) {
                EXPECT_EQ(1u, idsAt(first).count(KXDG_RGN_AIRPORT));
            }
        }
    }

    const KxSceneryAirRoute *route = scn.FindAirRouteByTag("AOMORI_ROUTE");
    ASSERT_NE(nullptr, route);
    const struct {
        KxSceneryAirRoute::ROUTE_SEGMENT_TYPE type;
        const char *label;
    } segments[] = {{KxSceneryAirRoute::ROUTE_SEGMENT_AIRPORT, "MISAWA"},
                    {KxSceneryAirRoute::ROUTE_SEGMENT_VOR, "AOMORI_VOR"},
                    {KxSceneryAirRoute::ROUTE_SEGMENT_AIRPORT, "NORTHSTRIP"},
                    {KxSceneryAirRoute::ROUTE_SEGMENT_NDB, "NORTH_NDB"}};
    ASSERT_EQ(4, route->GetNumSequence());
    for (long i = 0; i < 4; ++i) {
        EXPECT_EQ(segments[i].type, route->GetSequence(i).segmentType) << i;
        EXPECT_STREQ(segments[i].label, route->GetSequence(i).label.Txt()) << i;
        EXPECT_GT(route->GetSequence(i).altitude, 300.0) << i;  // never cruise at the ground
    }
    EXPECT_NEAR(6000.0 * 0.3048, route->GetSequence(1).altitude, 0.01);
    ASSERT_EQ(2, route->GetSequence(0).ilsList.GetN());
    EXPECT_STREQ("ILS_RW28", route->GetSequence(0).ilsList[0].Txt());
    EXPECT_STREQ("ILS_RW10", route->GetSequence(0).ilsList[1].Txt());
    for (const char *ils : {"ILS_RW28", "ILS_RW10"}) {
        EXPECT_NE(nullptr, scn.SearchGndObjByTag(ils)) << ils;
    }

    KxArray<const KxSceneryAir *> air;
    scn.MakeListOfAir(air);
    ASSERT_EQ(1, air.GetN());
    EXPECT_STREQ("YS-11", air[0]->GetObjName());
    EXPECT_EQ(KxSceneryAirAction::ACTION_FLYAIRROUTE, air[0]->GetAction().actionType);
    EXPECT_STREQ("AOMORI_ROUTE", air[0]->GetAction().airRouteTag.Txt());
    EXPECT_EQ(1u, idsAt(air[0]->GetPosition()).count(KXDG_RGN_TAXIWAY));

    KxArray<const KxSceneryGndObj *> gnd;
    scn.MakeListOfGndObj(gnd);
    std::map<std::string, int> count, targets;
    const KxSceneryGndObj *ship = nullptr;
    for (long i = 0; i < gnd.GetN(); ++i) {
        ++count[gnd[i]->GetObjName()];
        if (gnd[i]->IsPrimaryTarget() == KXTRUE) {
            ++targets[gnd[i]->GetObjName()];
        }
        if (std::string("CARGO_SHIP") == gnd[i]->GetObjName()) {
            ship = gnd[i];
        }
    }
    EXPECT_EQ(3, targets["HANGAR"]);
    EXPECT_EQ(1, targets["FUEL_DEPOT"]);
    EXPECT_EQ(1, count["CONTROL_TOWER"]);
    EXPECT_EQ(2, count["SUPPLY_TRUCK"]);
    EXPECT_EQ(2, count["AAA_GUN"]);
    EXPECT_EQ(2, count["PAPI"]);
    ASSERT_NE(nullptr, ship);
    KxArray<const KxSceneryPointSet *> lane;
    scn.SearchPointSetByTag(lane, ship->GetMotionPathName());
    ASSERT_EQ(1, lane.GetN());
    EXPECT_EQ(4, lane[0]->GetNumPoint());
    EXPECT_EQ(KXTRUE, lane[0]->IsLoop());
    EXPECT_EQ(KXSCNAREA_NOAREA, lane[0]->GetAreaType());
    for (long i = 0; i < 4; ++i) {
        EXPECT_EQ(KXSCNAREA_WATER, scn.GetAreaTypeFromPoint(lane[0]->GetTransformedPoint(i))) << i;
    }
}

TEST(SampleFields, TheRaceCoursePlacesSixGatesOnALoop)
{
    const std::vector<std::string> lines = SplitLines(KxTestReadFile(fieldsRuntimeDir + "scenery/aomori_race.krv"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("KRVVERSI 20180930", lines[0]);
    std::vector<KxVec3> gates;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i] != "GROUNDOB RACE_GATE FALSE") {
            continue;
        }
        ASSERT_LT(i + 4, lines.size());
        EXPECT_EQ("IDENTIFY 0", lines[i + 1]);
        const std::vector<std::string> pos = Words(lines[i + 2]), att = Words(lines[i + 3]);
        ASSERT_EQ(4u, pos.size());
        ASSERT_EQ(4u, att.size());
        EXPECT_EQ("GNDPOSIT", pos[0]);
        EXPECT_EQ("GNDATTIT", att[0]);
        EXPECT_EQ("GNDFLAGS 16", lines[i + 4]);
        gates.push_back(KxVec3(Number(pos[1]), Number(pos[2]), Number(pos[3])));
    }
    ASSERT_EQ(6u, gates.size());
    double length = 0.0;
    for (size_t i = 0; i < gates.size(); ++i) {
        const KxVec3 d = gates[(i + 1) % gates.size()] - gates[i];
        length += std::hypot(d.x, d.z);
        EXPECT_GE(gates[i].y, 150.0);
        EXPECT_LE(gates[i].y, 300.0);
    }
    EXPECT_GT(length, 22000.0);  // the gates' polygon inside a 25 km loop
    EXPECT_LT(length, 25000.0);
}

// The helpers on a small field: a start-position file's exact lines, and a field whose
// names the writer refuses makes no file and fails the run.
TEST(DatagenField, StartPositionLinesAndRefusedNames)
{
    KxDatagenStartPositions stp;
    stp.AddGround("RW10", -1480.0, -8.0, -90.0);
    stp.AddCarrier("CAT", "SHIP", KxVec3(8.0, 20.0, 90.0), 0.0, KxVec3(25008.0, 20.0, -9910.0), 0.0, 0);
    stp.AddAir("HIGH", 1.5, 3048.0, -2.25, 180.0);
    EXPECT_EQ(std::vector<std::string>({"RW10", "CAT", "HIGH"}), stp.Names());
    EXPECT_EQ("N RW10\nC POSITION -1480m 0m -8m\nC ATTITUDE -90deg 0deg 0deg\nC INITSPED 0kt\nC CTLLDGEA TRUE\nC CTLBRAKE TRUE\n"
              "C CTLTHROT 0\nC INITFUEL 75%\n"
              "N CAT\nP CARRIER SHIP 8m 20m 90m 0deg 0deg 0deg\nP IFF 0\nC POSITION 25008m 20m -9910m\nC ATTITUDE 0deg 0deg 0deg\n"
              "C INITSPED 0kt\nC CTLLDGEA TRUE\nC CTLBRAKE TRUE\nC CTLTHROT 0\nC INITFUEL 75%\n"
              "N HIGH\nC POSITION 1.5m 3048m -2.25m\nC ATTITUDE 180deg 0deg 0deg\nC INITSPED 250kt\nC CTLLDGEA FALSE\nC CTLBRAKE TRUE\n"
              "C CTLTHROT 0.7\nC INITFUEL 75%\n",
              stp.Text());

    KxRecordingOutput output;
    KxDatagenFiles files;
    KxDatagenField field("BAD");
    field.AddGround(field.Root(), "HANGAR", KxVec3(0.0, 0.0, 0.0), 0.0, 0, 0);
    field.AddAir(field.Root(), "TWO WORDS", KxVec3(0.0, 0.0, 0.0), 0.0, 0, 0.0, KxSceneryAirAction::ACTION_NULL);
    EXPECT_EQ(KXERR, field.Write(files, "scenery/bad.fld"));
    EXPECT_EQ(nullptr, files.Find("scenery/bad.fld"));
    EXPECT_EQ(KXTRUE, files.Failed());
    EXPECT_NE(std::string::npos, output.Take().find("scenery/bad.fld"));
}

// A field built with the helpers reads back with what was put in: a turned region, a child
// scenery's placement, the terrain's heights and colours by elevation, a route's segments.
TEST(DatagenField, WhatTheHelpersBuildReadsBack)
{
    KxDatagenField field("SMALL");
    field.SetHeader(KxColor(0.2, 0.4, 0.2), KxColor(0.5, 0.6, 0.9), KXSCNAREA_LAND, 12.5, -7.0);
    field.AddTerrain(
        field.Root(), 2, 3, 100.0, -100.0, -150.0, [](double x, double z) { return x < -50.0 ? 40.0 + z * 0.1 : 0.0; }, KxColor(0.0, 0.5, 0.0),
        KxColor(0.5, 0.5, 0.5));
    field.AddRegion(field.Root(), KXDG_RGN_RUNWAY, "RW", -500.0, -10.0, 500.0, 10.0, KxVec3(0.0, 0.0, 0.0), M_PI / 2.0);
    KxScenery &child = field.AddChild(field.Root(), "TOWN", KxVec3(1000.0, 0.0, 2000.0), M_PI);
    field.AddGround(child, "HANGAR", KxVec3(10.0, 0.0, 20.0), 0.0, 2, 5, "SHED", true);
    KxSceneryAirRoute &route = field.AddRoute(field.Root(), "LOOP");
    KxDatagenField::AddSegment(route, KxSceneryAirRoute::ROUTE_SEGMENT_AIRPORT, "RW", 900.0, {"A", "B"});
    const std::string text = field.Text();
    ASSERT_FALSE(text.empty());

    KxScenery scn;
    scn.BeginLoadFld(nullptr);
    for (const std::string &line : SplitLines(text)) {
        ASSERT_EQ(KXOK, scn.LoadFldOneLine(line.c_str())) << line;
    }
    scn.EndLoadFld();
    EXPECT_STREQ("SMALL", scn.GetIdName());
    EXPECT_NEAR(12.5, scn.GetBaseElevation(), 0.005);
    EXPECT_NEAR(-7.0, scn.GetMagneticVariation() * 180.0 / M_PI, 0.005);
    const KxScenery::EvgItem *evg = scn.FindNextElevationGrid(nullptr);
    ASSERT_NE(nullptr, evg);
    EXPECT_NEAR(40.0 - 15.0, evg->value.evg.Node(0, 0).elevation, 0.01);
    EXPECT_NEAR(40.0 + 15.0, evg->value.evg.Node(0, 3).elevation, 0.01);
    EXPECT_EQ(0.0, evg->value.evg.Node(2, 3).elevation);
    EXPECT_EQ(KXTRUE, evg->value.evg.colorByElevation);
    EXPECT_NEAR(55.0, evg->value.evg.cbeElevation[1], 0.01);

    KxArray<const KxSceneryRectRegion *> rw;
    scn.SearchRegionByTag(rw, "RW");
    ASSERT_EQ(1, rw.GetN());
    EXPECT_EQ(KXTRUE, scn.IsInsideRectRegion(KxVec3(0.0, 0.0, 400.0), rw[0]));  // turned a quarter: along z
    EXPECT_EQ(KXFALSE, scn.IsInsideRectRegion(KxVec3(400.0, 0.0, 0.0), rw[0]));

    const KxSceneryGndObj *shed = scn.SearchGndObjByTag("SHED");
    ASSERT_NE(nullptr, shed);
    EXPECT_EQ(2, shed->GetIFF());
    EXPECT_EQ(5u, shed->GetFlag());
    EXPECT_EQ(KXTRUE, shed->IsPrimaryTarget());
    KxVec3 origin;
    ASSERT_EQ(KXOK, scn.GetOrigin(origin, shed));
    EXPECT_NEAR(990.0, origin.x, 0.01);  // (10, 20) turned half round from (1000, 2000)
    EXPECT_NEAR(1980.0, origin.z, 0.01);

    const KxSceneryAirRoute *loop = scn.FindAirRouteByTag("LOOP");
    ASSERT_NE(nullptr, loop);
    ASSERT_EQ(1, loop->GetNumSequence());
    EXPECT_NEAR(900.0, loop->GetSequence(0).altitude, 0.01);
    ASSERT_EQ(2, loop->GetSequence(0).ilsList.GetN());
    EXPECT_STREQ("B", loop->GetSequence(0).ilsList[1].Txt());
}

}  // namespace
