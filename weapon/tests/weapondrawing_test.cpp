/*
 * Checks the geometry that weapons in flight, the gun calibrator and cloud layers produce, by
 * reading vertex, normal and colour arrays back without opening a window. Single weapons are built
 * by hand and drawn into the program-wide graphics cache, which is emptied before each draw and
 * read afterwards, so the order of these steps matters. The holder test goes through the holder's
 * own begin and draw steps on that same cache. Model choice needs the shapes loaded from the
 * runtime directory, so those cases share a fixture that loads them once. Most tests run a table
 * of cases and name the failing row in the message.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/tests/fakelookup.h"
#include "app/tests/stderrcapture_support.h"
#include "base/kxmatrix4x4.h"
#include "render/wzgl2variablevertexstorage.h"
#include "render/wzvisual.h"
#include "weapon/wzweapon.h"
#include "weapon/wzweapongraphiccache.h"
#include "weapon/wzweaponholder.h"
#include "weapon/wzweather.h"

namespace {

// Single precision like the stored arrays, and a plain aggregate so that the tables below can
// write expected points as {x, y, z}.
struct Xyz {
    float x, y, z;
};

// Three floats a vertex, so vertex 2 is read from floats 6, 7 and 8. The index is not checked
// here: callers first assert the vertex count.
Xyz StoredVertex(const WzGL2VariableVertexStorage &store, int i)
{
    const float *v = store.GetVertexArray() + 3 * i;
    return {v[0], v[1], v[2]};
}

// Same layout and same precondition as for vertices, but the normals have a count of their own,
// which callers assert separately.
Xyz StoredNormal(const WzGL2VariableVertexStorage &store, int i)
{
    const float *v = store.GetNormalArray() + 3 * i;
    return {v[0], v[1], v[2]};
}

::testing::AssertionResult XyzNear(const Xyz &actual, const Xyz &expected)
{
    // The tolerance applies to each axis by itself. It absorbs rotation residue, as the cosine of
    // M_PI / 2 is about 6e-17 and not 0. At cloud-layer coordinates such as 20000, neighbouring
    // floats are about 0.002 apart, so there it amounts to exact equality.
    if (std::fabs(actual.x - expected.x) > 1e-5 || std::fabs(actual.y - expected.y) > 1e-5 || std::fabs(actual.z - expected.z) > 1e-5) {
        return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x << ", " << expected.y
                                             << ", " << expected.z << ")";
    }
    return ::testing::AssertionSuccess();
}

// A weapon in flight at pos, built as the pool leaves one.
WzWeapon FlyingWeapon(int type, const KxVec3 &pos, double range, double linger)
{
    // Fields not set here keep the defaults of WzWeapon. Tests add velocity, attitude, trail or
    // firer themselves where the outcome depends on them.
    WzWeapon w;
    w.type = type;
    w.pos = pos;
    w.lifeRemain = range;
    w.timeRemain = linger;
    return w;
}

// What one weapon of a pass leaves in the emptied program-wide cache; no model and no trail
// are drawn, as the weapon has neither.
const WzWeaponGraphicCache &DrawnAlone(const WzWeapon &w, const WzSimulationLookup &sim)
{
    // Drawing appends to the cache, so without this the counts would include the previous case.
    // The returned reference is to the one shared cache: the next call changes what an earlier
    // reference shows.
    WzWeaponGraphicCache::GetCache().CleanUp();
    // The 4 is the smoke type and the last 3 the draw flags, the same two values that the trail
    // test passes to DrawsTrail.
    w.Draw(KXFALSE, KxMatrix4x4(), KxMatrix4x4(), KXTRUE, 4, 0.0, 3, sim);
    return WzWeaponGraphicCache::GetCache();
}

// The tracer is 10 long whatever the speed: velocity (300, 0, 400) at speed 500 has direction
// (0.6, 0, 0.8) and so ends at (6, 0, 8). A round without speed has no direction and gives no
// line, nor does one whose range is spent.
TEST(WzWeaponDrawing, GunRoundsLeaveATracerAlongTheirVelocity)
{
    FakeLookup sim;
    const struct {
        const char *what;
        KxVec3 vel;
        double speed, range, linger;
        int nLine;
        Xyz tip;
    } cases[] = {
        {"straight ahead", KxVec3(0.0, 0.0, 100.0), 100.0, 1000.0, 0.0, 1, {0, 0, 10}},
        {"slanted", KxVec3(300.0, 0.0, 400.0), 500.0, 1000.0, 0.0, 1, {6, 0, 8}},
        {"no speed", KxVec3(0.0, 0.0, 0.0), 0.0, 1000.0, 0.0, 0, {0, 0, 0}},
        {"range spent", KxVec3(0.0, 0.0, 100.0), 100.0, 0.0, 0.0, 0, {0, 0, 0}},
    };
    for (const auto &c : cases) {
        WzWeapon w = FlyingWeapon(WZWEAPON_GUN, KxVec3(0.0, 0.0, 0.0), c.range, c.linger);
        w.vel = c.vel;
        w.speed = c.speed;
        const WzWeaponGraphicCache &cache = DrawnAlone(w, sim);
        // Two vertices a line. This must be an ASSERT, since the checks below read vertices 0 and
        // 1 and eight colour floats.
        ASSERT_EQ(2 * c.nLine, cache.lineStore.GetNumVertex()) << c.what;
        EXPECT_EQ(2 * c.nLine, cache.lineStore.GetNumColor()) << c.what;
        EXPECT_EQ(0, cache.pointStore.GetNumVertex()) << c.what;
        EXPECT_EQ(0, cache.triangleStore.GetNumVertex()) << c.what;
        if (c.nLine == 0) {
            continue;
        }
        EXPECT_TRUE(XyzNear(StoredVertex(cache.lineStore, 0), {0, 0, 0})) << c.what;
        EXPECT_TRUE(XyzNear(StoredVertex(cache.lineStore, 1), c.tip)) << c.what;
        // Four floats a vertex, red, green, blue and alpha: yellow at the round itself, white at
        // the tip ahead of it.
        const float yellowThenWhite[8] = {1, 1, 0, 1, 1, 1, 1, 1};
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(yellowThenWhite[i], cache.lineStore.GetColorArray()[i]) << c.what << ", colour float " << i;
        }
    }
}

// The diamond lies in the debris' own horizontal plane and turns with its attitude. A heading of
// 90 degrees takes the corner at +z to -x and leaves the normal up; a bank of 90 degrees takes the
// corner at -x to -y and the normal from +y to -x.
TEST(WzWeaponDrawing, DebrisIsAPointAndAFlatDiamond)
{
    FakeLookup sim;
    const struct {
        const char *what;
        KxAtt3 att;
        double range, linger;
        // Only the first triangle is listed, as the second is its mirror image through the centre.
        Xyz first[3];
        Xyz normal;
    } cases[] = {
        {"level", KxAtt3(0.0, 0.0, 0.0), 100.0, 0.1, {{0, 0, 1}, {-1, 0, 0}, {1, 0, 0}}, {0, 1, 0}},
        {"heading 90 degrees", KxAtt3(M_PI / 2, 0.0, 0.0), 100.0, 0.1, {{-1, 0, 0}, {0, 0, -1}, {0, 0, 1}}, {0, 1, 0}},
        {"banked 90 degrees", KxAtt3(0.0, 0.0, M_PI / 2), 100.0, 0.1, {{0, 0, 1}, {0, -1, 0}, {0, 1, 0}}, {-1, 0, 0}},
        {"lingering after its range", KxAtt3(0.0, 0.0, 0.0), 0.0, 0.1, {{0, 0, 1}, {-1, 0, 0}, {1, 0, 0}}, {0, 1, 0}},
    };
    for (const auto &c : cases) {
        WzWeapon w = FlyingWeapon(WZWEAPON_DEBRIS, KxVec3(0.0, 0.0, 0.0), c.range, c.linger);
        w.att = c.att;
        const WzWeaponGraphicCache &cache = DrawnAlone(w, sim);
        EXPECT_EQ(0, cache.lineStore.GetNumVertex()) << c.what;
        ASSERT_EQ(1, cache.pointStore.GetNumVertex()) << c.what;
        EXPECT_TRUE(XyzNear(StoredVertex(cache.pointStore, 0), {0, 0, 0})) << c.what;
        ASSERT_EQ(6, cache.triangleStore.GetNumVertex()) << c.what;
        ASSERT_EQ(6, cache.triangleStore.GetNumNormal()) << c.what;
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(XyzNear(StoredVertex(cache.triangleStore, i), c.first[i])) << c.what << ", corner " << i;
            // Negating a corner gives its counterpart: (0, 0, 1) in the first triangle answers to
            // (0, 0, -1) in the second.
            const Xyz opposite = {-c.first[i].x, -c.first[i].y, -c.first[i].z};
            EXPECT_TRUE(XyzNear(StoredVertex(cache.triangleStore, 3 + i), opposite)) << c.what << ", second triangle, corner " << i;
        }
        for (int i = 0; i < 6; ++i) {
            EXPECT_TRUE(XyzNear(StoredNormal(cache.triangleStore, i), c.normal)) << c.what << ", normal " << i;
        }
    }

    // Range and linger are both 0 here. The last row above also has range 0 but 0.1 of linger
    // left, and is drawn, so for debris the remaining time decides.
    const WzWeapon gone = FlyingWeapon(WZWEAPON_DEBRIS, KxVec3(), 0.0, 0.0);
    EXPECT_EQ(0, DrawnAlone(gone, sim).pointStore.GetNumVertex()) << "debris whose time is up is not drawn";
}

TEST(WzWeaponDrawing, OtherKindsLeaveNoGeometry)
{
    FakeLookup sim;
    for (const int type : {WZWEAPON_FLR, WZWEAPON_SMK, WZWEAPON_IFLR, WZWEAPON_AIM9, WZWEAPON_B500, WZWEAPON_FUEL}) {
        // The weapon is a temporary that ends with this statement, but the reference stays valid
        // because it refers to the program-wide cache.
        const WzWeaponGraphicCache &cache = DrawnAlone(FlyingWeapon(type, KxVec3(), 100.0, 12.8), sim);
        EXPECT_EQ(0, cache.lineStore.GetNumVertex() + cache.pointStore.GetNumVertex() + cache.triangleStore.GetNumVertex()) << "kind " << type;
    }
}

// Flag value 2 has to be set for a trail: 1 alone shows none, while 2 and 3 do. Smoke type 4
// suppresses the trail whatever the flags, and a weapon without a trail shows none either.
TEST(WzWeaponDrawing, TrailsShowInTransparentPassesUnlessSmokeIsParticles)
{
    // Declared outside the loop so that it outlives each weapon that points to it.
    WzWeaponSmokeTrail trail;
    const struct {
        bool hasTrail;
        int smokeType;
        unsigned int drawFlag;
        KXBOOL drawn;
    } cases[] = {
        {true, 3, 1, KXFALSE}, {true, 3, 2, KXTRUE},  {true, 3, 3, KXTRUE},   {true, 0, 3, KXTRUE},
        {true, 4, 2, KXFALSE}, {true, 4, 3, KXFALSE}, {false, 3, 3, KXFALSE},
    };
    for (const auto &c : cases) {
        WzWeapon missile = FlyingWeapon(WZWEAPON_AIM9, KxVec3(), 0.0, 12.8);  // range spent, still lingering
        missile.trail = c.hasTrail ? &trail : nullptr;
        EXPECT_EQ(c.drawn, missile.DrawsTrail(c.smokeType, c.drawFlag))
            << "smoke type " << c.smokeType << ", flags " << c.drawFlag << (c.hasTrail ? "" : ", no trail");
    }
}

// Remaining linger keeps a missile shown after its range is spent. A range of 1e-6 already counts
// as spent, so a gun round with that little left and no linger is not shown.
TEST(WzWeaponDrawing, LingeringAndSpentWeaponsAreShownOrNot)
{
    const struct {
        int type;
        double range, linger;
        KXBOOL shown;
    } cases[] = {
        {WZWEAPON_AIM9, 500.0, 12.8, KXTRUE}, {WZWEAPON_AIM9, 0.0, 12.8, KXTRUE}, {WZWEAPON_AIM9, 0.0, 0.0, KXFALSE},
        {WZWEAPON_GUN, 0.0, 0.0, KXFALSE},    {WZWEAPON_GUN, 1e-6, 0.0, KXFALSE}, {WZWEAPON_FLR, 10.0, 12.8, KXTRUE},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.shown, FlyingWeapon(c.type, KxVec3(), c.range, c.linger).IsShown()) << "kind " << c.type << ", range " << c.range;
    }
}

// The program's shapes from runtime/misc, loaded for the suite and released after it.
class WeaponFlyingShapeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        char cwd[4096];
        ASSERT_NE(nullptr, getcwd(cwd, sizeof(cwd)));
        // Remembered before the directory changes, so that the suite can return to it afterwards.
        before = cwd;
        // The shapes are found relative to the working directory, so this has to come before
        // loading them.
        ASSERT_EQ(0, chdir(KX_SOURCE_DIR "/runtime"));
        WzStderrCapture err;
        ASSERT_EQ(KXOK, WzWeaponHolder::LoadMissilePattern());
        ASSERT_EQ("", err.Take());
    }
    static void TearDownTestSuite()
    {
        WzWeaponHolder::FreeMissilePattern();
        // Tests that run later in this process get back the working directory they started with.
        ASSERT_EQ(0, chdir(before.c_str()));
    }
    // Static because the suite's set-up and tear-down are static and share it without a fixture
    // object.
    static std::string before;
};
std::string WeaponFlyingShapeTest::before;

// Shapes are compared by address, so each row names the very object expected. Coarse wins over
// everything: even the firer with its own AIM9 shape gets aim_coarse. The firer's own shape comes
// next, then the shared one of the kind. The fuel tank uses one model for both, and a weapon with
// no range left has none.
TEST_F(WeaponFlyingShapeTest, KindCoarseAndFirerChooseTheModel)
{
    FakeLookup sim;
    WzExistence *firer = sim.AddAirplane(1, KxVec3());
    WzExistence *other = sim.AddAirplane(2, KxVec3());
    WzVisualDnm ownAim9;
    // The fake lookup now holds a special shape for this one firer and this one kind. The rows
    // with the other aircraft, no firer or an AGM65 show that it does not spread to them.
    sim.flyingShapeOwner = firer;
    sim.flyingShapeKind = WZWEAPON_AIM9;
    sim.flyingShape = &ownAim9;
    const struct {
        int type;
        WzExistence *firedBy;
        KXBOOL coarse;
        double range;
        const WzVisualDnm *expected;
    } cases[] = {
        {WZWEAPON_AIM9, other, KXFALSE, 100.0, &WzWeapon::aim9},
        {WZWEAPON_AIM9, firer, KXFALSE, 100.0, &ownAim9},
        {WZWEAPON_AIM9, firer, (KXBOOL)2, 100.0, &ownAim9},  // only KXTRUE is coarse
        {WZWEAPON_AIM9, firer, KXTRUE, 100.0, &WzWeapon::aim_coarse},
        {WZWEAPON_AIM9, firer, KXFALSE, 0.0, nullptr},  // lingering: the trail only
        {WZWEAPON_AIM9, nullptr, KXFALSE, 100.0, &WzWeapon::aim9},
        {WZWEAPON_AGM65, firer, KXFALSE, 100.0, &WzWeapon::agm65},
        {WZWEAPON_AGM65, firer, KXTRUE, 100.0, &WzWeapon::agm_coarse},
        {WZWEAPON_B500, other, KXFALSE, 100.0, &WzWeapon::bomb},
        {WZWEAPON_B500, other, KXTRUE, 100.0, &WzWeapon::bomb_coarse},
        {WZWEAPON_RKT, other, KXFALSE, 100.0, &WzWeapon::rocket},
        {WZWEAPON_RKT, other, KXTRUE, 100.0, &WzWeapon::rocket_coarse},
        {WZWEAPON_AIM120, other, KXFALSE, 100.0, &WzWeapon::aim120},
        {WZWEAPON_AIM120, other, KXTRUE, 100.0, &WzWeapon::aim120_coarse},
        {WZWEAPON_B250, other, KXFALSE, 100.0, &WzWeapon::bomb250},
        {WZWEAPON_B250, other, KXTRUE, 100.0, &WzWeapon::bomb250_coarse},
        {WZWEAPON_B500HD, other, KXFALSE, 100.0, &WzWeapon::bomb500hd},
        {WZWEAPON_B500HD, other, KXTRUE, 100.0, &WzWeapon::bomb500hd_coarse},
        {WZWEAPON_AIM9X, other, KXFALSE, 100.0, &WzWeapon::aim9x},
        {WZWEAPON_AIM9X, other, KXTRUE, 100.0, &WzWeapon::aim9x_coarse},
        {WZWEAPON_FUEL, other, KXFALSE, 100.0, &WzWeapon::fuelTank},
        {WZWEAPON_FUEL, other, KXTRUE, 100.0, &WzWeapon::fuelTank},
        {WZWEAPON_GUN, other, KXFALSE, 100.0, nullptr},
        {WZWEAPON_FLR, other, KXFALSE, 100.0, nullptr},
        {WZWEAPON_SMK, other, KXFALSE, 100.0, nullptr},
        {WZWEAPON_IFLR, other, KXFALSE, 100.0, nullptr},
        {WZWEAPON_DEBRIS, nullptr, KXFALSE, 100.0, nullptr},
    };
    for (const auto &c : cases) {
        WzWeapon w = FlyingWeapon(c.type, KxVec3(), c.range, 12.8);
        w.firedBy = c.firedBy;
        EXPECT_EQ(c.expected, w.GetFlyingShape(c.coarse, sim)) << "kind " << c.type << ", coarse " << c.coarse << ", range " << c.range;
    }

    // With the shapes released, the query that gave &WzWeapon::aim9 above has to give null. The
    // check after it is an EXPECT, so a failure there still lets the reload below run.
    WzWeaponHolder::FreeMissilePattern();
    EXPECT_EQ(nullptr, FlyingWeapon(WZWEAPON_AIM9, KxVec3(), 100.0, 12.8).GetFlyingShape(KXFALSE, sim)) << "a shape not loaded draws no model";
    WzStderrCapture err;
    // Puts back the loaded state that the fixture set up, for other tests of the suite and for its
    // tear-down.
    ASSERT_EQ(KXOK, WzWeaponHolder::LoadMissilePattern());
}

// EndDraw is left out on purpose: it issues the OpenGL calls, and this test has no graphics
// context. The cache is inspected between the holder's steps instead.
TEST(WzWeaponDrawing, HolderDrawsItsActiveWeaponsNewestFirst)
{
    FakeLookup sim;
    // The holder notes every shape that it cannot find here: the notes go to a capture of this
    // process, not to the user's error file that other test programs write at the same time.
    WzStderrCapture err;
    WzWeaponHolder holder(&sim);
    holder.Fire(0.0, KxVec3(0.0, 0.0, 0.0), KxAtt3(), 100.0, 1000.0, 1, nullptr, KXFALSE, KXFALSE);
    holder.Fire(0.0, KxVec3(5.0, 0.0, 0.0), KxAtt3(), 100.0, 1000.0, 1, nullptr, KXFALSE, KXFALSE);
    holder.ThrowDebris(0.0, KxVec3(9.0, 0.0, 0.0), KxVec3(0.0, 10.0, 0.0), 50.0);

    const WzWeaponGraphicCache &cache = WzWeaponGraphicCache::GetCache();
    // Clears what earlier tests left in the shared cache, so that the counts below belong to this
    // holder alone.
    holder.BeginDraw();
    EXPECT_EQ(0, cache.lineStore.GetNumVertex() + cache.pointStore.GetNumVertex() + cache.triangleStore.GetNumVertex());
    holder.Draw(KXFALSE, KxMatrix4x4(), KxMatrix4x4(), KXTRUE, 4, 0.0, 3);
    // Two rounds of two vertices each. Vertices 0 and 1 are the round fired second, at x = 5, and
    // vertices 2 and 3 the one fired first, at x = 0.
    ASSERT_EQ(4, cache.lineStore.GetNumVertex());
    EXPECT_EQ(5.0f, StoredVertex(cache.lineStore, 0).x) << "the newer round first";
    EXPECT_EQ(0.0f, StoredVertex(cache.lineStore, 2).x);
    EXPECT_EQ(1, cache.pointStore.GetNumVertex());
    EXPECT_EQ(9.0f, StoredVertex(cache.pointStore, 0).x);

    // Kept only to compare addresses: emptying the cache must not give up its storage, or each
    // frame would allocate again.
    const float *lines = cache.lineStore.GetVertexArray(), *triangles = cache.triangleStore.GetVertexArray();
    holder.BeginDraw();
    EXPECT_EQ(0, cache.lineStore.GetNumVertex() + cache.pointStore.GetNumVertex() + cache.triangleStore.GetNumVertex())
        << "a pass never draws what an earlier one appended";
    holder.Draw(KXFALSE, KxMatrix4x4(), KxMatrix4x4(), KXTRUE, 4, 0.0, 3);
    EXPECT_EQ(4, cache.lineStore.GetNumVertex());
    EXPECT_EQ(lines, cache.lineStore.GetVertexArray()) << "the next pass reuses the storage";
    EXPECT_EQ(triangles, cache.triangleStore.GetVertexArray());
}

TEST(WzWeaponDrawing, CalibratorPointsGoInBatchesOf32)
{
    const struct {
        int nPoint;
        std::vector<int> batches;
    } cases[] = {{0, {}}, {1, {1}}, {32, {32}}, {33, {32, 1}}, {64, {32, 32}}, {70, {32, 32, 6}}};
    for (const auto &c : cases) {
        KxArray<KxVec3, 64> points;
        for (int i = 0; i < c.nPoint; ++i) {
            // The three coordinates differ for every point but the first, so a swapped axis or a
            // wrong index shows. Whole numbers this small are exact as floats, which allows ==
            // below.
            points.AppendItem(KxVec3(i, 2.0 * i, -i));
        }
        std::vector<int> batches;
        float vtx[WzWeaponHolder::calibratorBatch * 3];
        int next = 0;
        // Each call writes points from index next on and returns how many, with 0 ending the loop.
        // For 70 points it returns 32 at 0, 32 at 32, 6 at 64 and 0 at 70.
        for (int n; (n = WzWeaponHolder::MakeCalibratorBatch(vtx, points, next)) > 0; next += n) {
            batches.push_back(n);
            for (int k = 0; k < n; ++k) {
                const int i = next + k;
                EXPECT_TRUE(vtx[3 * k] == (float)i && vtx[3 * k + 1] == 2.0f * i && vtx[3 * k + 2] == (float)-i) << "point " << i << " of " << c.nPoint;
            }
        }
        EXPECT_EQ(c.batches, batches) << c.nPoint << " points";
    }
}

// Each layer gives its base square and then its top square, six vertices each, in the order in
// which the layers were added. Square 3 is thus the top of the second layer: vertices 18 to 23 at
// height 3200.
TEST(WzWeatherCloudLayers, TwoSquaresALayerFacingAwayFromIt)
{
    WzWeather weather;
    WzGL2VariableVertexStorage store;
    weather.MakeCloudLayerVertexArray(store);
    EXPECT_EQ(0, store.GetNumVertex()) << "no layer, nothing to draw";

    WzWeatherCloudLayer overcast, clear, flat;
    overcast.kind = WzWeatherCloudLayer::WZCLOUDLAYER_OVERCAST;
    overcast.base = 1000.0;
    overcast.top = 1500.0;
    clear.kind = WzWeatherCloudLayer::WZCLOUDLAYER_CLEAR;
    clear.base = 3000.0;
    clear.top = 3200.0;
    // Base and top coincide: a layer without thickness still gives both squares, at the same
    // height with opposite normals.
    flat.base = flat.top = 5000.0;
    weather.AddCloudLayer(overcast);
    weather.AddCloudLayer(clear);
    weather.AddCloudLayer(flat);
    store.CleanUp();
    weather.MakeCloudLayerVertexArray(store);
    ASSERT_EQ(36, store.GetNumVertex()) << "12 vertices a layer, a clear one like an overcast one";
    ASSERT_EQ(36, store.GetNumNormal());
    // Two triangles that share the diagonal from (-20000, -20000) to (20000, 20000), centred on
    // the origin. The y of 0 is replaced by the square's height below. Base and top list their
    // corners in the same order, so only the normal tells them apart in facing.
    const Xyz corner[6] = {{-20000, 0, -20000}, {-20000, 0, 20000}, {20000, 0, 20000}, {20000, 0, 20000}, {20000, 0, -20000}, {-20000, 0, -20000}};
    const float height[6] = {1000, 1500, 3000, 3200, 5000, 5000};
    for (int sq = 0; sq < 6; ++sq) {
        const float facing = sq % 2 == 0 ? -1.0f : 1.0f;  // the base faces down, the top up
        for (int k = 0; k < 6; ++k) {
            const Xyz expected = {corner[k].x, height[sq], corner[k].z};
            EXPECT_TRUE(XyzNear(StoredVertex(store, 6 * sq + k), expected)) << "square " << sq << ", corner " << k;
            EXPECT_TRUE(XyzNear(StoredNormal(store, 6 * sq + k), {0, facing, 0})) << "square " << sq << ", corner " << k;
        }
    }
}

}  // namespace
