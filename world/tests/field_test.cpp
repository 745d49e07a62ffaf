/*
 * Tests a field placed in the world: WzField points to a scenery and adds a position, an attitude
 * and a name. The fixture writes a small field file, loads it into a scenery and gives the field
 * its address, so a query starts in world coordinates and is answered from the scenery's own.
 * Other tests use a field without a scenery, where queries have to fall back on defaults. The map
 * layer tests at the end need no scenery either.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/kxarray.h"
#include "world/tests/catalogue_support.h"
#include "world/wzfield.h"

namespace {

// A flat terrain 100 m square at height 7 from the field's origin, three regions (a strip
// along x, a square, a point) and the field's colours and flags.
const char *const fieldText = "FIELD\n"
                              "FLDVERSION 20150228\n"
                              "GND 10 20 30\n"
                              "SKY 40 50 60\n"
                              "BASEELV 12m\n"
                              "CANRESUME TRUE\n"
                              "CANCONTINUE FALSE\n"
                              "PCK flat.ter 8\n"
                              "TerrMesh\n"
                              "NBL 1 1\n"
                              "TMS 100 100\n"
                              "BLO 7\n"
                              "BLO 7\n"
                              "BLO 7\n"
                              "BLO 7\n"
                              "END\n"
                              "TER\n"
                              "FIL flat.ter\n"
                              "POS 0 0 0 0 0 0\n"
                              "END\n"
                              "RGN\nARE 0 0 100 20\nID 1\nEND\n"
                              "RGN\nARE 0 0 10 10\nID 2\nEND\n"
                              "RGN\nARE 5 5 5 5\nID 3\nEND\n"
                              "ENDF\n";

class PlacedFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One file is enough: the line PCK flat.ter 8 packs the eight lines from TerrMesh to END,
        // and the TER block refers to them by that name.
        dirs.Write("prog/flat.fld", fieldText);
        // A failed assertion in SetUp keeps the test body from running, so no test queries a
        // scenery that did not load.
        ASSERT_EQ(KXOK, scenery.LoadFld(dirs.Path("prog/flat.fld").c_str()));
        field.SetIdName("FLAT");
        field.SetField(&scenery);
    }

    // Gives the first region with this id, or null when there is none; callers check for null
    // before relying on it.
    const KxSceneryRectRegion *Region(int id)
    {
        KxArray<const KxSceneryRectRegion *, 4> found;
        scenery.SearchRegionById(found, id);
        return found.GetN() > 0 ? found[0] : nullptr;
    }

    // The order matters: field points to scenery, and members are destroyed in reverse, so the
    // field goes before the scenery it uses.
    CatalogueDirs dirs;
    KxScenery scenery;
    WzField field;
};

TEST(PlacedField, WithoutASceneryEveryQueryAnswersItsDefault)
{
    WzField field;
    // The outputs start away from their defaults, so the checks show which of them a query writes
    // when there is no scenery.
    double elv = 5.0;
    KxVec3 nom(1.0, 0.0, 0.0), mn(1.0, 1.0, 1.0), mx(2.0, 2.0, 2.0), itsc;
    EXPECT_EQ(nullptr, field.GetFieldElevation(elv, 10.0, 10.0));
    // The elevation is set to 0 even though nothing was found, so only the returned pointer tells
    // a miss from ground at height 0.
    EXPECT_EQ(0.0, elv);
    EXPECT_EQ(nullptr, field.GetFieldElevationAndNormal(elv, nom, 10.0, 10.0));
    EXPECT_EQ(0.0, nom.x);
    EXPECT_EQ(1.0, nom.y);
    field.GetBoundingBox(mn, mx);
    EXPECT_EQ(0.0, mn.GetSquareLength());
    EXPECT_EQ(0.0, mx.GetSquareLength());
    EXPECT_EQ(KXSCNAREA_NOAREA, field.GetAreaType(KxVec3(0.0, 0.0, 0.0)));
    EXPECT_EQ(KXFALSE, field.GetFieldShellCollision(itsc, KxVec3(0.0, 10.0, 0.0), KxVec3(0.0, -10.0, 0.0)));
    EXPECT_EQ(KXFALSE, field.CanResume());
    EXPECT_EQ(KXFALSE, field.CanContinue());
    EXPECT_EQ(0.0, field.GetBaseElevation());
    KxColor gnd(1.0, 1.0, 1.0), sky(1.0, 1.0, 1.0);
    EXPECT_EQ(KXERR, field.GetGroundSkyColor(gnd, sky));
    // On error the colours keep what the caller put in, here white; the map elevation cache below
    // leaves its arguments alone in the same way.
    EXPECT_EQ(255, gnd.Ri());
    KxVec3 o, v;
    EXPECT_EQ(KXERR, field.GetFieldRegionCenterLine(o, v, nullptr));
    int n = -1;
    const double *cache = nullptr;
    field.GetMapElevationCache(n, cache);
    EXPECT_EQ(-1, n);
    EXPECT_STREQ("", field.GetIdName());
}

TEST_F(PlacedFieldTest, ElevationFollowsThePlacement)
{
    struct Case {
        KxVec3 position;
        double x, z, elevation;
        // The terrain covers 0 to 100 m on each axis from the field's position. With the field at
        // x = 1000, world x 1050 is 50 m inside it, while world x 50 is 950 m before its edge. A
        // miss gives elevation 0.
        bool hit;
    } cases[] = {
        {KxVec3(0.0, 0.0, 0.0), 50.0, 50.0, 7.0, true},      {KxVec3(0.0, 0.0, 0.0), 150.0, 50.0, 0.0, false},
        {KxVec3(1000.0, 0.0, 0.0), 1050.0, 50.0, 7.0, true}, {KxVec3(1000.0, 0.0, 0.0), 50.0, 50.0, 0.0, false},
        {KxVec3(0.0, 0.0, -200.0), 50.0, -150.0, 7.0, true}, {KxVec3(0.0, 0.0, -200.0), 50.0, 50.0, 0.0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.position.x << " " << c.position.z << " at " << c.x << " " << c.z);
        field.SetPosition(c.position);
        double elv = -1.0, elv2 = -1.0;
        KxVec3 nom;
        const KxSceneryItem *item = field.GetFieldElevation(elv, c.x, c.z);
        EXPECT_EQ(c.hit, item != nullptr);
        EXPECT_NEAR(c.elevation, elv, 1e-9);
        // Both queries must find the same item, and the normal points straight up on a miss as
        // well as on the flat terrain.
        EXPECT_EQ(item, field.GetFieldElevationAndNormal(elv2, nom, c.x, c.z));
        EXPECT_NEAR(c.elevation, elv2, 1e-9);
        EXPECT_NEAR(1.0, nom.y, 1e-9);
    }
}

TEST_F(PlacedFieldTest, RegionCentreLineRunsAlongTheLongerSide)
{
    struct Case {
        int region;
        KXRESULT result;
        // Region 1 is 100 by 20 m, so its line passes through (50, 10) along x. Region 3 has no
        // length in either direction: the call fails, yet it still gives the centre, with a zero
        // direction.
        KxVec3 o, v;
    } cases[] = {
        {1, KXOK, KxVec3(50.0, 0.0, 10.0), KxVec3(1.0, 0.0, 0.0)},
        {3, KXERR, KxVec3(5.0, 0.0, 5.0), KxVec3(0.0, 0.0, 0.0)},
    };
    field.SetPosition(KxVec3(1000.0, 0.0, 0.0));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.region);
        KxVec3 o, v;
        ASSERT_NE(nullptr, Region(c.region));
        EXPECT_EQ(c.result, field.GetFieldRegionCenterLine(o, v, Region(c.region)));
        EXPECT_NEAR(c.o.x + 1000.0, o.x, 1e-9);
        EXPECT_NEAR(c.o.z, o.z, 1e-9);
        // The sign is dropped because either direction along the line will do. Unlike the centre,
        // the direction is not shifted by the field's position.
        EXPECT_NEAR(c.v.x, std::fabs(v.x), 1e-9);
        EXPECT_NEAR(c.v.z, std::fabs(v.z), 1e-9);
    }
    // A square takes the second side, c2 - c1.
    KxVec3 rect[4], o, v;
    ASSERT_EQ(KXOK, field.GetFieldRegionRect(rect, Region(2)));
    ASSERT_EQ(KXOK, field.GetFieldRegionCenterLine(o, v, Region(2)));
    // Scaled to length 1, the side's dot product with v is 1 only if both point the same way, so
    // here the sign is checked too.
    KxVec3 side = rect[2] - rect[1];
    side /= side.GetLength();
    EXPECT_NEAR(1.0, side * v, 1e-9);
}

TEST_F(PlacedFieldTest, InitializeKeepsSceneryAndNameAndCopiesShareTheScenery)
{
    field.SetPosition(KxVec3(3.0, 4.0, 5.0));
    field.SetAttitude(KxAtt3(1.0, 0.0, 0.0));
    // The copy points to the same scenery but has its own placement, so it keeps x = 3 after the
    // original is reset.
    WzField copy = field;
    field.Initialize();
    EXPECT_EQ(&scenery, field.GetFieldPtr());
    EXPECT_STREQ("FLAT", field.GetIdName());
    EXPECT_EQ(0.0, field.GetPosition().GetSquareLength());
    EXPECT_EQ(0.0, field.GetAttitude().h());
    EXPECT_EQ(&scenery, copy.GetFieldPtr());
    EXPECT_EQ(3.0, copy.GetPosition().x);

    // Colours, flags and base elevation are read from the scenery, so they survive Initialize,
    // which resets only the placement here.
    KxColor gnd, sky;
    ASSERT_EQ(KXOK, field.GetGroundSkyColor(gnd, sky));
    EXPECT_EQ(10, gnd.Ri());
    EXPECT_EQ(60, sky.Bi());
    EXPECT_EQ(KXTRUE, field.CanResume());
    EXPECT_EQ(KXFALSE, field.CanContinue());
    EXPECT_NEAR(12.0, field.GetBaseElevation(), 1e-9);
    field.SetIdName(nullptr);
    EXPECT_STREQ("", field.GetIdName());
}

}  // namespace

// The map layer sets the light points' size for night or day even without a scenery, and
// then draws nothing.
TEST(PlacedField, MapLayerSizesTheLightPointsForNightOrDay)
{
    WzField field;
    const double now = 12.0;
    struct Case {
        WZENVIRONMENT env;
        float size;
    } cases[] = {{WZNIGHT, 0.4f}, {WZDAY, 0.1f}, {WZNIGHT, 0.4f}};
    for (const Case &c : cases) {
        // The size is a static shared by all sceneries. Setting it to 7 before each call shows
        // that the call wrote it, whatever the case before left behind.
        KxScenery::lightPointSize3d = 7.0f;
        field.DrawMapVisual(c.env, KxVec3(1, 2, 3), KxAtt3(0, 0, 0), KxMatrix4x4(), 0.0, 0.0, KXTRUE, now, KXTRUE, KXTRUE);
        EXPECT_EQ(KxScenery::lightPointSize3d, c.size) << c.env;
    }
}

// The view matrix of the map layer takes world points into the eye's frame: minus the eye
// position, then the heading, pitch and bank undone.
TEST(PlacedField, MapLayerViewMatrixUndoesTheEye)
{
    struct Case {
        const char *name;
        KxAtt3 att;
        // Rows of the expected matrix, with the translation in the last column. In the heading
        // case the world point (9, 20, 30) gives (0, 0, 1), one metre ahead of the eye.
        double row[4][4];
    } cases[] = {
        {"level", KxAtt3(0, 0, 0), {{1, 0, 0, -10}, {0, 1, 0, -20}, {0, 0, 1, -30}, {0, 0, 0, 1}}},
        {"heading", KxAtt3(M_PI / 2, 0, 0), {{0, 0, 1, -30}, {0, 1, 0, -20}, {-1, 0, 0, 10}, {0, 0, 0, 1}}},
        {"pitch", KxAtt3(0, M_PI / 2, 0), {{1, 0, 0, -10}, {0, 0, -1, 30}, {0, 1, 0, -20}, {0, 0, 0, 1}}},
        {"bank", KxAtt3(0, 0, M_PI / 2), {{0, 1, 0, -20}, {-1, 0, 0, 10}, {0, 0, 1, -30}, {0, 0, 0, 1}}},
    };
    for (const Case &c : cases) {
        const KxMatrix4x4 view = WzField::ViewMatrix(KxVec3(10, 20, 30), c.att);
        for (int r = 0; r < 4; ++r) {
            for (int col = 0; col < 4; ++col) {
                // The matrix counts rows and columns from 1 and the table from 0.
                EXPECT_NEAR(view.v(r + 1, col + 1), c.row[r][col], 1e-9) << c.name << " row " << r << " column " << col;
            }
        }
    }
}
