/*
 * Fields are placed in a simulation and then queried for elevation, regions, tower views and
 * headings. CodeField builds a small scenery in memory, SetField places it at a position and
 * attitude, and the terrain and lookup objects answer from that placement. Expected points are
 * worked out separately by Placed from coordinates in the scenery's own plane. Most queries are
 * also tried where there is no field, no match or a bad index, to pin down their defaults.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "base/kxmatrix4x4.h"
#include "scenery/tests/scenery_support.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightterrain.h"
#include "world/wzregionid.h"

namespace {

// Radians in one degree; attitudes and headings here are in radians.
const double deg = M_PI / 180.0;

// Compares each axis within 1e-6 without stopping the test, so one failure still shows the other
// axes.
void ExpectNearOnField(const KxVec3 &expected, const KxVec3 &actual, const std::string &what)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-6) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-6) << what;
    EXPECT_NEAR(expected.z, actual.z, 1e-6) << what;
}

// Where a point of the scenery's own plane lies once the field is placed at pos and att.
KxVec3 Placed(const KxVec3 &pos, const KxAtt3 &att, double x, double z)
{
    KxMatrix4x4 m;
    m.Translate(pos);
    m.Rotate(att);
    KxVec3 w;
    // The last argument, 1.0, marks a point rather than a direction, so the translation counts as
    // well as the rotation.
    m.Mul(w, KxVec3(x, 0.0, z), 1.0);
    return w;
}

// A field built in code: terrain 1000 m square whose height is base + slope * x, the
// colours and magnetic variation a test reads back, viewpoint regions, a runway tagged
// "RWY" and a child scenery at (300, 0, 300) with a region of the same tag.
class CodeField {
public:
    // The scenery is filled first and handed to the field at the end. The boxes, normals and
    // point-set cache are computed from its contents, so those steps must follow the changes they
    // depend on.
    explicit CodeField(int nViewpoint, double base = 10.0, double slope = 0.0)
    {
        KxSceneryElevationGrid &g = AddFlatGrid(scn, 10, 10, 100.0, base);
        // Ten cells a side have eleven nodes a side, hence the inclusive bounds. Node x stands at
        // 100 * x metres: with base 10 and slope 0.1, node 2 gets 10 + 0.1 * 200 = 30.
        for (int z = 0; z <= 10; ++z) {
            for (int x = 0; x <= 10; ++x) {
                g.evg.Node(x, z).elevation = base + slope * 100.0 * x;
            }
        }
        // The grid was created flat, so its box and normals must be computed again after the nodes
        // are edited; otherwise a slope would keep the flat grid's normals.
        g.evg.RecomputeBoundingBox();
        g.evg.RecomputeNormal();
        for (int i = 0; i < nViewpoint; ++i) {
            // Viewpoint i spans x from 100 * i to 100 * i + 20 and z from 0 to 40, so its centre
            // is (100 * i + 10, 20), the point expected as a tower view.
            AddRegion(scn, WZ_RGNID_VIEWPOINT, "TOWER", 100.0 * i, 0.0, 100.0 * i + 20.0, 40.0);
        }
        AddRegion(scn, WZ_RGNID_RUNWAY, "RWY", 0.0, 500.0, 600.0, 540.0);
        KxScenery &child = scn.CreateChildScenery()->value;
        child.pos.Set(300.0, 0.0, 300.0);
        // Region coordinates are relative to the child, so this one spans 300 to 350 on both axes
        // of the parent and has its centre at (325, 325).
        AddRegion(child, WZ_RGNID_TAXIWAY, "RWY", 0.0, 0.0, 50.0, 50.0);
        scn.groundColor.SetIntRGB(10, 20, 30);
        scn.skyColor.SetIntRGB(40, 50, 60);
        scn.SetSpecular(KXTRUE);
        scn.magneticVariation = 0.1;
        scn.RecomputeBoundingBox();
        scn.PreparePointSetCache();
        fld.SetIdName("CODE_FIELD");
        // The field refers to this very scenery and not to a copy, so regions found later name scn
        // as their owner.
        fld.SetField(&scn);
        // The placement stored in the field handed in is not the one used.
        fld.SetPosition(KxVec3(5000.0, 0.0, 5000.0));
        fld.SetAttitude(KxAtt3(45.0 * deg, 0.0, 0.0));
    }

    // Declared before fld, which points to it, so that fld is destroyed first.
    KxScenery scn;
    WzField fld;
};

class SimFieldTest : public ::testing::Test {
protected:
    void SetUp() override { sim = fixture.MakeSimulation(); }

    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
};

TEST_F(SimFieldTest, BeforeAFieldIsPlacedQueriesGiveTheirDefaults)
{
    EXPECT_EQ(nullptr, sim->GetField());
    // The outputs start with recognisable values: a failed GetLoadedField must leave the name,
    // position and attitude as they were.
    KxString name("unchanged");
    KxVec3 pos(1, 2, 3), corner[4];
    KxAtt3 att(0.1, 0.2, 0.3);
    EXPECT_EQ(KXERR, sim->GetLoadedField(name, pos, att));
    EXPECT_STREQ("unchanged", name.Txt());
    EXPECT_EQ(2.0, pos.y);
    EXPECT_EQ(0.2, att.p());
    EXPECT_EQ(KXERR, sim->GetTerrain().GetRegionRectById(corner, WZ_RGNID_RUNWAY));
    EXPECT_EQ(KXERR, sim->GetTerrain().GetRegionCenterByTag(pos, "RWY"));
    EXPECT_EQ(0.0, sim->GetTerrain().GetFieldElevation(10.0, 10.0));
    // Unlike the calls above, this query reports no error and must overwrite its outputs, with
    // elevation 0 and a normal pointing straight up. The starting values are neither, so an
    // untouched output would show.
    double e = 5.0;
    KxVec3 n(1, 0, 0);
    sim->GetLookup().GetFieldElevationAndNormal(e, n, 10.0, 10.0);
    EXPECT_EQ(0.0, e);
    ExpectNearOnField(KxVec3(0, 1, 0), n, "normal before a field");
    EXPECT_EQ(0.0, sim->GetTerrain().GetFieldMagneticVariation());
    EXPECT_EQ(0, sim->GetNumTowerView());
}

TEST_F(SimFieldTest, PlacingTakesColoursAndTowerViewsAtTheGivenPlacement)
{
    // Differs from the placement stored inside CodeField, so using the stored one would fail the
    // checks below.
    const KxVec3 pos(100.0, 5.0, 200.0);
    const KxAtt3 att(90.0 * deg, 0.0, 0.0);
    CodeField three(3);
    const WzField *placed = sim->SetField(three.fld, pos, att);
    ASSERT_NE(nullptr, placed);
    EXPECT_EQ(placed, sim->GetField());

    KxString name;
    KxVec3 gotPos;
    KxAtt3 gotAtt;
    ASSERT_EQ(KXOK, sim->GetLoadedField(name, gotPos, gotAtt));
    EXPECT_STREQ("CODE_FIELD", name.Txt());
    ExpectNearOnField(pos, gotPos, "position");
    EXPECT_DOUBLE_EQ(att.h(), gotAtt.h());

    ASSERT_EQ(3, sim->GetNumTowerView());
    for (int i = 0; i < 3; ++i) {
        // The view lies at the height of the scenery's plane, 5 m here, not on the terrain, which
        // is 10 m above that plane.
        ExpectNearOnField(Placed(pos, att, 100.0 * i + 10.0, 20.0), sim->GetTowerView(i), "tower view " + std::to_string(i));
    }
    // One below the first index, one past the last and the largest int: a bad index gives the
    // origin instead of an error.
    for (int bad : {-1, 3, 0x7fffffff}) {
        ExpectNearOnField(KxVec3(0, 0, 0), sim->GetTowerView(bad), "index " + std::to_string(bad));
    }

    // A second field replaces the placement and appends its own viewpoints.
    CodeField one(1);
    // Tower views add up over calls: three from the first field and one from this one, at index 3.
    // They are stored as world points, so the earlier ones keep the first placement.
    sim->SetField(one.fld, KxVec3(0, 0, 0), KxAtt3());
    ASSERT_EQ(4, sim->GetNumTowerView());
    ExpectNearOnField(KxVec3(10.0, 0.0, 20.0), sim->GetTowerView(3), "the second field's viewpoint");
    ExpectNearOnField(Placed(pos, att, 10.0, 20.0), sim->GetTowerView(0), "the first field's stays");
}

TEST_F(SimFieldTest, ReplacingTheFieldDropsTheRegionsCachedUnderRestingObjects)
{
    CodeField first(0), second(0);
    sim->SetField(first.fld, KxVec3(0, 0, 0), KxAtt3());
    // The tank stands at the centre of the runway, which spans x 0 to 600 and z 500 to 540.
    WzGround *tank = fixture.AddGround(*sim, "TEST_TANK", KxVec3(300.0, 10.0, 520.0));
    ASSERT_NE(nullptr, tank);
    // Fills the cache that IsInsideRunway reads; without this call the tank knows of no region.
    sim->GetTerrain().SimCacheRectRegion();
    const KxSceneryRectRegion *runway = tank->IsInsideRunway();
    ASSERT_NE(nullptr, runway);
    EXPECT_STREQ("RWY", runway->GetTag());

    // The second field lies 3 km north: its runway is not under the tank, which rests, so
    // only a forgotten cache makes the next search look at the new field.
    sim->SetField(second.fld, KxVec3(0.0, 0.0, 3000.0), KxAtt3());
    // Checked before the next search as well: SetField itself must clear the cached region, since
    // that region belongs to the earlier field.
    EXPECT_EQ(nullptr, tank->IsInsideRunway());
    sim->GetTerrain().SimCacheRectRegion();
    EXPECT_EQ(nullptr, tank->IsInsideRunway());

    sim->SetField(second.fld, KxVec3(0, 0, 0), KxAtt3());
    sim->GetTerrain().SimCacheRectRegion();
    runway = tank->IsInsideRunway();
    ASSERT_NE(nullptr, runway);
    // Both fields have a runway tagged RWY at the same place, so only the owner tells them apart.
    EXPECT_EQ(&second.scn, runway->GetOwner()) << "the region comes from the field now placed";
}

TEST_F(SimFieldTest, AFieldWithoutViewpointsOrWithoutASceneryLeavesNoTowerView)
{
    CodeField none(0);
    sim->SetField(none.fld, KxVec3(0, 0, 0), KxAtt3());
    EXPECT_EQ(0, sim->GetNumTowerView());
    ExpectNearOnField(KxVec3(0, 0, 0), sim->GetTowerView(0), "no viewpoint");

    // The empty field: default colours, the specular switch of the last scenery kept.
    std::unique_ptr<WzSimulation> empty = fixture.MakeSimulation();
    WzField noScenery;
    empty->SetField(noScenery, KxVec3(0, 0, 0), KxAtt3());
    // A field without a scenery still counts as placed; only the queries that need a scenery fall
    // back to their defaults.
    EXPECT_NE(nullptr, empty->GetField());
    EXPECT_EQ(0, empty->GetNumTowerView());
    KxVec3 corner[4];
    EXPECT_EQ(KXERR, empty->GetTerrain().GetRegionRectById(corner, WZ_RGNID_RUNWAY));
    EXPECT_EQ(0.0, empty->GetTerrain().GetFieldMagneticVariation());
}

struct FieldTerrainCase {
    const char *what;
    double base, slope;  // terrain base + slope * x
    double x;
    double expectElevation;  // of GetFieldElevation and GetFieldElevationAndNormal
    // True when the scenery's own normal is expected, false for the water's upward normal. It is
    // also the expected result of the lookup's GetFieldElevation.
    bool expectTerrainNormal;
};

TEST_F(SimFieldTest, TerrainAtOrBelowSeaLevelIsReportedAsTheWaterSurface)
{
    // At x = 200 the sloped cases give 10 + 20 = 30, -60 + 20 = -40, which is reported as 0, and
    // -20 + 20 = 0. The last shows that a height of exactly 0 counts as water, not terrain.
    const FieldTerrainCase cases[] = {
        {"level terrain above the sea", 7.0, 0.0, 500.0, 7.0, true},     {"level terrain below the sea", -5.0, 0.0, 500.0, 0.0, false},
        {"sloped terrain above the sea", 10.0, 0.1, 200.0, 30.0, true},  {"sloped terrain below the sea", -60.0, 0.1, 200.0, 0.0, false},
        {"terrain exactly at sea level", -20.0, 0.1, 200.0, 0.0, false},
    };
    for (const FieldTerrainCase &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<WzSimulation> s = fixture.MakeSimulation();
        CodeField f(0, c.base, c.slope);
        s->SetField(f.fld, KxVec3(0, 0, 0), KxAtt3());
        // The terrain slopes along x only, so the z of 50 does not affect the result.
        EXPECT_NEAR(c.expectElevation, s->GetTerrain().GetFieldElevation(c.x, 50.0), 1e-9);
        double e = -1.0;
        KxVec3 n;
        s->GetLookup().GetFieldElevationAndNormal(e, n, c.x, 50.0);
        EXPECT_NEAR(c.expectElevation, e, 1e-9);
        // The surface y = base + slope * x has the normal (-slope, 1, 0) divided by this length;
        // for slope 0.1 that is about (-0.0995, 0.995, 0).
        const double len = sqrt(1.0 + c.slope * c.slope);
        ExpectNearOnField(c.expectTerrainNormal ? KxVec3(-c.slope / len, 1.0 / len, 0.0) : KxVec3(0, 1, 0), n, c.what);

        // The weapons' form gives what the scenery gives, and whether a scenery item gave it.
        double raw = -1.0;
        EXPECT_EQ(c.expectTerrainNormal ? KXTRUE : KXFALSE, s->GetLookup().GetFieldElevation(raw, c.x, 50.0));
        EXPECT_NEAR(c.expectElevation, raw, 1e-9);
        // The terrain is 1000 m square, so there is no elevation to find this far out.
        EXPECT_EQ(KXFALSE, s->GetLookup().GetFieldElevation(raw, 5000.0, 5000.0)) << "off the terrain";
    }
}

TEST_F(SimFieldTest, RegionsFollowThePlacementAndTheFirstOfATagIsUsed)
{
    CodeField f(0);
    const KxVec3 pos(1000.0, 0.0, -400.0);
    const KxAtt3 att(30.0 * deg, 0.0, 0.0);
    sim->SetField(f.fld, pos, att);

    KxVec3 corner[4];
    // The corners run around the rectangle: low x and low z, then high x, then high z, then back
    // to low x. The checks below depend on this order.
    ASSERT_EQ(KXOK, sim->GetTerrain().GetRegionRectByTag(corner, "RWY"));
    // The scenery's own runway, not the child's taxiway of the same tag.
    ExpectNearOnField(Placed(pos, att, 0.0, 500.0), corner[0], "corner 0");
    ExpectNearOnField(Placed(pos, att, 600.0, 500.0), corner[1], "corner 1");
    ExpectNearOnField(Placed(pos, att, 600.0, 540.0), corner[2], "corner 2");
    ExpectNearOnField(Placed(pos, att, 0.0, 540.0), corner[3], "corner 3");

    KxVec3 centre;
    // The search by id goes into child sceneries too: the taxiway exists only in the child.
    ASSERT_EQ(KXOK, sim->GetTerrain().GetRegionCenterById(centre, WZ_RGNID_TAXIWAY));
    ExpectNearOnField(Placed(pos, att, 325.0, 325.0), centre, "the child's taxiway centre");
    ASSERT_EQ(KXOK, sim->GetTerrain().GetRegionCenterByTag(centre, "RWY"));
    ExpectNearOnField(Placed(pos, att, 300.0, 520.0), centre, "runway centre");

    EXPECT_EQ(KXERR, sim->GetTerrain().GetRegionRectByTag(corner, "rwy")) << "tags are case-sensitive";
    EXPECT_EQ(KXERR, sim->GetTerrain().GetRegionRectById(corner, WZ_RGNID_AIRPORT_AREA));
    // A null tag, and below it a null region, must give an error and not be followed.
    EXPECT_EQ(KXERR, sim->GetTerrain().GetRegionCenterByTag(centre, nullptr));
    EXPECT_EQ(KXERR, sim->GetTerrain().GetRegionRect(corner, nullptr));
}

TEST(SimFieldHeading, ConversionsUseTheMagneticVariationAndNeverWrap)
{
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation();
    CodeField f(0);  // variation 0.1 rad
    sim->SetField(f.fld, KxVec3(0, 0, 0), KxAtt3());
    EXPECT_DOUBLE_EQ(0.1, sim->GetTerrain().GetFieldMagneticVariation());

    struct Case {
        const char *what;
        // A pointer to a member function lets one table cover all six conversions; the loop calls
        // it on the simulation's terrain.
        double (WzFlightTerrain::*op)(double) const;
        double in, out;
    };
    // Magnetic is true plus the variation, and internal is true with its sign reversed: internal
    // -0.5 is true 0.5, hence magnetic 0.6. Results may leave the range of one turn, as 6.25 + 0.1
    // = 6.35 exceeds 2 pi, so callers that need a wrapped heading must wrap it themselves.
    const Case cases[] = {
        {"true to magnetic", &WzFlightTerrain::TrueHeadingToMagneticHeading, 0.5, 0.6},
        {"magnetic to true", &WzFlightTerrain::MagneticHeadingToTrueHeading, 0.6, 0.5},
        {"internal to magnetic", &WzFlightTerrain::InternalHeadingToMagnetic, -0.5, 0.6},
        {"magnetic to internal", &WzFlightTerrain::MagneticHeadingToInternalHeading, 0.6, -0.5},
        {"internal to true", &WzFlightTerrain::InternalHeadingToTrueHeading, 0.3, -0.3},
        {"true to internal", &WzFlightTerrain::TrueHeadingToInternalHeading, -0.3, 0.3},
        {"true to magnetic is not wrapped", &WzFlightTerrain::TrueHeadingToMagneticHeading, 6.25, 6.35},
        {"magnetic to true is not wrapped", &WzFlightTerrain::MagneticHeadingToTrueHeading, 0.0, -0.1},
        {"internal to true is not wrapped", &WzFlightTerrain::InternalHeadingToTrueHeading, -7.0, 7.0},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(c.out, (sim->GetTerrain().*c.op)(c.in), 1e-12) << c.what;
    }

    std::unique_ptr<WzSimulation> noField = fixture.MakeSimulation();
    EXPECT_DOUBLE_EQ(0.5, noField->GetTerrain().TrueHeadingToMagneticHeading(0.5)) << "no field: no variation";
}

TEST(SimFieldRegionId, OnlyRunwaysAndTaxiwaysAreSafeGround)
{
    const struct {
        int id;
        KXBOOL safe;
    } cases[] = {{WZ_RGNID_RUNWAY, KXTRUE},
                 {WZ_RGNID_TAXIWAY, KXTRUE},
                 {3, KXFALSE},
                 {WZ_RGNID_AIRPORT_AREA, KXFALSE},
                 {WZ_RGNID_VIEWPOINT, KXFALSE},
                 {0, KXFALSE},
                 {-1, KXFALSE}};
    for (const auto &c : cases) {
        // The function is static and judges by the id alone, so neither a simulation nor a field
        // is needed.
        EXPECT_EQ(c.safe, WzFlightTerrain::IsSafeTerrainRegionId(c.id)) << c.id;
    }
}

}  // namespace
