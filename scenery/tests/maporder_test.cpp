/*
 * Checks how KxScenery sorts its maps for drawing: which maps count as lying in one plane, which
 * matrix goes with each map, and which heights end up in the elevation cache. The tests place
 * maps, run the calculation and compare its result with the maps by address or height. Drawing
 * order and elevation cache are separate results with different tolerances, and both take in the
 * maps of child sceneries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cmath>
#include "base/tests/kxrecordingoutput.h"
#include "scenery/kxscenery.h"

namespace {

// Angles are in radians; z and heading are left at zero by the test that uses this.
struct MapPlace {
    double x, y, pitch, bank;
};

// Maps placed in one scenery, in this order; the result lists each group as map indices.
std::vector<std::vector<int>> Groups(KxScenery &scn, const std::vector<const KxScenery2DDrawing *> &maps, double tolerance)
{
    // Must exist before the calculation, which prints the number of groups; the printed count is
    // then held against the list itself.
    KxRecordingOutput rec;
    scn.CacheMapDrawingOrder(tolerance);
    EXPECT_EQ(std::to_string(scn.GetMapDrawingOrder().groupList.GetN()) + " same-plane map groups.\n", rec.Text());
    std::vector<std::vector<int>> groups;
    for (const KxScenery::SamePlaneMapGroup &g : scn.GetMapDrawingOrder().groupList) {
        groups.emplace_back();
        for (const KxScenery::MapDrawingInfo &info : g.drawingInfo) {
            // Turns map addresses back into positions in maps, so that groups can be written as
            // plain numbers in the table. An index may turn up in more than one group.
            for (size_t k = 0; k < maps.size(); ++k) {
                if (maps[k] == info.map) {
                    groups.back().push_back((int)k);
                }
            }
        }
    }
    return groups;
}

}  // namespace

TEST(MapOrder, MapsGroupByTheirPlane)
{
    // With a tolerance of 0.05, heights 0, 0.03, 0.06 give {0, 1} and {2}: the third is near the
    // second, but groups are compared by their first map. In the order 0, 0.06, 0.03 the last map
    // is within 0.05 of both first maps and joins both groups. A map banked by pi lies in the same
    // place but faces the other way, so it gets its own group.
    struct Case {
        const char *what;
        std::vector<MapPlace> maps;
        std::vector<std::vector<int>> groups;
    } cases[] = {
        {"no map", {}, {}},
        {"0.04 apart in height", {{0, 0, 0, 0}, {0, 0.04, 0, 0}}, {{0, 1}}},
        {"0.06 apart in height", {{0, 0, 0, 0}, {0, 0.06, 0, 0}}, {{0}, {1}}},
        {"far apart on the ground", {{0, 0, 0, 0}, {5000, 0, 0, 0}}, {{0, 1}}},
        {"pitched by a thousandth", {{0, 0, 0, 0}, {0, 0, 0.001, 0}}, {{0}, {1}}},
        {"upside down", {{0, 0, 0, 0}, {0, 0, 0, M_PI}}, {{0}, {1}}},
        {"compared with the first map only", {{0, 0, 0, 0}, {0, 0.03, 0, 0}, {0, 0.06, 0, 0}}, {{0, 1}, {2}}},
        {"one map in two groups", {{0, 0, 0, 0}, {0, 0.06, 0, 0}, {0, 0.03, 0, 0}}, {{0, 2}, {1, 2}}},
    };
    for (const Case &c : cases) {
        KxScenery scn;
        std::vector<const KxScenery2DDrawing *> maps;
        for (const MapPlace &m : c.maps) {
            KxScenery2DDrawing &map = scn.CreateMap()->value;
            map.pos.Set(m.x, m.y, 0.0);
            map.att.Set(0.0, m.pitch, m.bank);
            maps.push_back(&map);
        }
        EXPECT_EQ(KXFALSE, scn.MapDrawingOrderCached()) << c.what;
        EXPECT_EQ(c.groups, Groups(scn, maps, 0.05)) << c.what;
        EXPECT_EQ(KXTRUE, scn.MapDrawingOrderCached()) << c.what;
        // Initialize has to drop the cached order along with the maps, as the order holds pointers
        // to them.
        scn.Initialize();
        EXPECT_EQ(KXFALSE, scn.MapDrawingOrderCached()) << c.what;
        EXPECT_EQ(0, scn.GetMapDrawingOrder().groupList.GetN()) << c.what;
    }
}

TEST(MapOrder, ChildMapsCarryTheirSceneryMatrix)
{
    KxScenery root;
    root.pos.Set(100, 0, 0);
    const KxScenery2DDrawing *top = &root.CreateMap()->value;
    KxScenery &child = root.CreateChildScenery()->value;
    child.pos.Set(0, 20, 0);
    child.att.Set(M_PI / 2.0, 0, 0);
    KxScenery2DDrawing &low = child.CreateMap()->value;
    low.pos.Set(0, 0, 30);
    KxScenery2DDrawing &high = child.CreateMap()->value;
    high.pos.Set(0, 0.02, 0);  // joins the child's first map, not the root's
    KxRecordingOutput rec;
    // This call returns the order without marking it as cached, unlike CacheMapDrawingOrder.
    const KxScenery::MapDrawingOrder order = root.MakeMapDrawingOrder(KxMatrix4x4(), 0.05);
    EXPECT_EQ("2 same-plane map groups.\n", rec.Text());
    EXPECT_EQ(KXFALSE, order.cached);
    ASSERT_EQ(2, order.groupList.GetN());
    EXPECT_EQ(top, order.groupList[0].drawingInfo[0].map);
    ASSERT_EQ(2, order.groupList[1].drawingInfo.GetN());
    EXPECT_EQ(&low, order.groupList[1].drawingInfo[0].map);
    EXPECT_EQ(&high, order.groupList[1].drawingInfo[1].map);
    EXPECT_NEAR(20.0, order.groupList[1].planeOrigin.y, 1e-12);
    KxVec3 o;
    // the scenery matrix takes the child's own coordinates to the world, without the map's placement
    order.groupList[1].drawingInfo[0].sceneryMatrix.Mul(o, KxVec3(0, 0, 30), 1.0);
    // The point (0, 0, 30) above is low's own position, so the scenery matrix must take it to the
    // spot where the full transformation takes low's origin. The last argument of 1.0 makes the
    // translation count.
    KxVec3 expect;
    const KxMatrix4x4 full = root.GetTransformation(&low);
    full.Mul(expect, KxVec3(0, 0, 0), 1.0);
    EXPECT_NEAR(expect.x, o.x, 1e-9);
    EXPECT_NEAR(expect.y, o.y, 1e-9);
    EXPECT_NEAR(expect.z, o.z, 1e-9);
    EXPECT_NEAR(70.0, o.x, 1e-9);  // 30 along the child's z turned a quarter onto -x, then moved by the root

    root.CalculateMapElevationCache();
    const KxArray<double, 1> &h = root.GetMapElevationCache();
    // There are three heights for two groups: 20 and 20.02 share a plane at 0.05 but are kept
    // apart here.
    ASSERT_EQ(3, h.GetN());
    EXPECT_EQ(0.0, h[0]);
    EXPECT_NEAR(20.0, h[1], 1e-12);
    EXPECT_NEAR(20.02, h[2], 1e-12);
}

TEST(MapOrder, ElevationCacheSortsAndMergesCloseHeights)
{
    // Equal and nearly equal heights collapse into the lowest. Steps of 6e-6 merge even though the
    // last height is 1.2e-5 above the first, while a gap of 2e-5 keeps both.
    struct Case {
        std::vector<double> heights;
        std::vector<double> cache;
    } cases[] = {
        {{}, {}},
        {{10, 5, 10.000001, 5}, {5, 10}},
        {{0, 6e-6, 1.2e-5}, {0}},
        {{3, -2, 3.00002}, {-2, 3, 3.00002}},
    };
    for (const Case &c : cases) {
        KxScenery scn;
        for (double y : c.heights) {
            KxScenery2DDrawing &map = scn.CreateMap()->value;
            map.pos.Set(1, y, 2);
            map.att.Set(0.3, 0.4, 0.5);  // the attitude plays no part
        }
        scn.mapElevationCache.AppendItem(99.0);  // remade from scratch
        scn.CalculateMapElevationCache();
        const KxArray<double, 1> &h = scn.GetMapElevationCache();
        EXPECT_EQ(c.cache, std::vector<double>(h.begin(), h.end())) << c.heights.size();
    }
}
