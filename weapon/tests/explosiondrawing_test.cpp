/*
 * Checks the geometry and appearance of explosions as plain numbers, with no window opened and
 * nothing drawn. The geometry tests read the constant tables, have WzExplosion build its unit
 * meshes into local buffers, and examine corners, normals and winding. The look tests put an
 * explosion at a chosen moment of its life, call GetLook and compare the mesh, colour, size and
 * texture it selects. They depend on global picture tables, which the fixture fills before each
 * test and restores afterwards, so a test may change the counts freely.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "base/kxglbuffer.h"
#include "render/wzopengl.h"
#include "weapon/wzexplosion.h"

namespace {

struct MeshPoint {
    float x, y, z;
};

// The buffer is indexed by single floats, three to a vertex, so vertex 2 is floats 6 to 8. Nothing
// here checks i, so callers first assert the element count. Normals are read the same way.
MeshPoint MeshVertex(const KxGLBufferTemplate3D<float> &buffer, long i)
{
    return {buffer[i * 3], buffer[i * 3 + 1], buffer[i * 3 + 2]};
}

// (b - a) x (c - a) . (a + b + c): positive when the triangle runs counter-clockwise seen
// from outside a sphere round the origin.
double OutwardTurn(const MeshPoint &a, const MeshPoint &b, const MeshPoint &c)
{
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    // For A = (0, 0, -1), B = (1, 0, 0), T = (0, 1, 0) the cross product is (-1, -1, 1) and the
    // corner sum (1, 1, -1), which gives -3: clockwise from outside. The corner sum serves as the
    // outward direction, so the sign means nothing for a mesh that is not centred on the origin.
    return nx * (a.x + b.x + c.x) + ny * (a.y + b.y + c.y) + nz * (a.z + b.z + c.z);
}

TEST(WzExplosionGeometry, FireBallTableIsTheSplitOctahedronInItsOrder)
{
    const float *t = WzExplosion::FireBallVtx();
    // The midpoint of two axis points, such as (0.5, 0, -0.5), has length sqrt(0.5). Pushed out to
    // the unit sphere it becomes (h, 0, -h).
    const float h = (float)std::sqrt(0.5);
    // The first face (A, B, T) with A = (0, 0, -1), B = (1, 0, 0), T = (0, 1, 0) begins with
    // (A, AB, AT); the last triangle of the last face (A, E, F) ends at its pole F.
    const float first[9] = {0, 0, -1, h, 0, -h, 0, h, -h};
    for (int k = 0; k < 9; ++k) {
        EXPECT_FLOAT_EQ(first[k], t[k]) << "float " << k;
    }
    EXPECT_FLOAT_EQ(-1.0f, t[3 * 95 + 1]) << "y of the last corner";
    // The set compares floats exactly: a midpoint shared by neighbouring faces must have identical
    // coordinates in each, or it counts as an extra point. Zero and minus zero compare equal and
    // do not split a point.
    std::set<std::tuple<float, float, float>> points;
    for (int v = 0; v < WzExplosion::numFireBallVtx; ++v) {
        const float *p = t + 3 * v;
        points.insert(std::make_tuple(p[0], p[1], p[2]));
        EXPECT_NEAR(1.0, std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), 1e-6) << "corner " << v;
        // Corners 0 to 47 are the first 16 triangles, the four upper faces split in four. Corners
        // on the equator have y = 0 and satisfy both branches.
        if (v < 48) {
            EXPECT_GE(p[1], 0.0f) << "upper triangles come first; corner " << v;
        } else {
            EXPECT_LE(p[1], 0.0f) << "corner " << v;
        }
    }
    EXPECT_EQ(18u, points.size()) << "six axis points and twelve midpoints";
    // Nine floats make a triangle, so the 32 triangles cover floats 0 to 287.
    for (int tri = 0; tri < 32; ++tri) {
        const MeshPoint a = {t[9 * tri], t[9 * tri + 1], t[9 * tri + 2]}, b = {t[9 * tri + 3], t[9 * tri + 4], t[9 * tri + 5]},
                        c = {t[9 * tri + 6], t[9 * tri + 7], t[9 * tri + 8]};
        EXPECT_LT(OutwardTurn(a, b, c), 0.0) << "table triangles run clockwise from outside; triangle " << tri;
    }
}

TEST(WzExplosionGeometry, FourFireballMeshes)
{
    KxGLVertexBuffer vtx[WzExplosion::numFireballMesh];
    KxGLNormalBuffer nom[WzExplosion::numFireballMesh];
    // If the builder appended instead of replacing, this mesh would end with one vertex too many
    // and the count check would fail.
    vtx[0].Add(9.0f, 9.0f, 9.0f);  // what the arrays held before goes
    WzExplosion::MakeFireballVertexArray(vtx, nom);
    const struct {
        int mesh;
        const char *name;
        long nVtx;
        bool upperHalf;
        bool counterClockwiseFromOutside;
    } cases[] = {
        {WzExplosion::FIREBALL, "fireball", 96, false, true},
        {WzExplosion::HALF_FIREBALL, "half fireball", 48, true, true},
        {WzExplosion::REVERSE_FIREBALL, "reverse fireball", 96, false, false},
        {WzExplosion::REVERSE_HALF_FIREBALL, "reverse half fireball", 48, true, false},
    };
    // The counts are asserted, not just expected, because the loops below index the buffers up to
    // nVtx and must not run past a shorter array.
    for (const auto &c : cases) {
        ASSERT_EQ(c.nVtx, vtx[c.mesh].GetNumElement()) << c.name;
        ASSERT_EQ(c.nVtx, nom[c.mesh].GetNumElement()) << c.name;
        // Starts at the top of the unit sphere, so any vertex can only lower it.
        double lowest = 1.0;
        for (long i = 0; i < c.nVtx; ++i) {
            const MeshPoint p = MeshVertex(vtx[c.mesh], i), n = MeshVertex(nom[c.mesh], i);
            // Exact equality is intended: on a unit sphere round the origin the outward normal is
            // the position itself, so no rounding can come between them.
            EXPECT_TRUE(p.x == n.x && p.y == n.y && p.z == n.z) << c.name << ": the normal of vertex " << i << " is the vertex";
            EXPECT_NEAR(1.0, std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z), 1e-6) << c.name << " vertex " << i;
            lowest = std::min(lowest, (double)p.y);
        }
        if (c.upperHalf) {
            EXPECT_GE(lowest, 0.0) << c.name << " holds no vertex below the ground plane";
        } else {
            EXPECT_EQ(-1.0, lowest) << c.name << " reaches the lower pole";
        }
        for (long tri = 0; tri < c.nVtx / 3; ++tri) {
            const double turn = OutwardTurn(MeshVertex(vtx[c.mesh], 3 * tri), MeshVertex(vtx[c.mesh], 3 * tri + 1), MeshVertex(vtx[c.mesh], 3 * tri + 2));
            EXPECT_EQ(c.counterClockwiseFromOutside, turn > 0.0) << c.name << " triangle " << tri;
        }
    }
    // The fireball is the reverse fireball with every triangle turned round.
    for (long i = 0; i < 96; ++i) {
        // Within a triangle the index runs backwards: vertices 3, 4, 5 pair with 5, 4, 3. The
        // middle corner stays and the outer two swap, which reverses the winding without moving a
        // point.
        const MeshPoint f = MeshVertex(vtx[WzExplosion::FIREBALL], i), r = MeshVertex(vtx[WzExplosion::REVERSE_FIREBALL], (i / 3) * 3 + 2 - i % 3);
        EXPECT_TRUE(f.x == r.x && f.y == r.y && f.z == r.z) << "vertex " << i;
    }
}

TEST(WzExplosionGeometry, WaterPlumeWall)
{
    const float *circle = WzExplosion::Circle();
    for (int i = 0; i < WzExplosion::numCircle; ++i) {
        // Sixteen steps of 22.5 degrees make the full turn. The remainder brings entry 16 back to
        // angle 0, so the expected values repeat as the table must.
        const double a = (i % 16) * 22.5 * M_PI / 180.0;
        EXPECT_FLOAT_EQ((float)std::cos(a), circle[3 * i]) << "entry " << i;
        // The height alternates between 1 and 0.5, giving the wall a jagged top edge.
        EXPECT_EQ(i % 2 == 0 ? 1.0f : 0.5f, circle[3 * i + 1]) << "entry " << i;
        EXPECT_NEAR(-std::sin(a), circle[3 * i + 2], 1e-7) << "entry " << i;
    }
    for (int k = 0; k < 3; ++k) {
        // Compared without tolerance, because a rounding difference between the first and last
        // entries would leave a crack where the wall closes.
        EXPECT_EQ(circle[k], circle[48 + k]) << "entry 16 repeats entry 0 exactly";
    }

    KxGLVertexBuffer vtx;
    KxGLNormalBuffer nom;
    WzExplosion::MakeWaterPlumeVertexArray(vtx, nom);
    ASSERT_EQ(WzExplosion::numWaterPlumeVtx, vtx.GetNumElement());
    ASSERT_EQ(WzExplosion::numWaterPlumeVtx, nom.GetNumElement());
    const float c = (float)std::cos(M_PI / 8.0), s = (float)std::sin(M_PI / 8.0);
    // The first run gives bottom then top for entries 0 to 16, so entry 16 ends at vertex 2 * 16 +
    // 1 = 33. The second run starts at 34 with top before bottom and ends at 67. Vertices 33 and
    // 34 coincide, so three consecutive vertices across the seam enclose no area.
    const struct {
        long index;
        MeshPoint expected;
    } cases[] = {
        {0, {1, 0, 0}}, {1, {1, 1, 0}}, {2, {c, 0, -s}}, {3, {c, 0.5f, -s}}, {33, {1, 1, 0}}, {34, {1, 1, 0}}, {35, {1, 0, 0}}, {67, {1, 0, 0}},
    };
    for (const auto &k : cases) {
        const MeshPoint p = MeshVertex(vtx, k.index);
        EXPECT_FLOAT_EQ(k.expected.x, p.x) << "vertex " << k.index;
        EXPECT_FLOAT_EQ(k.expected.y, p.y) << "vertex " << k.index;
        EXPECT_FLOAT_EQ(k.expected.z, p.z) << "vertex " << k.index;
    }
    for (long i = 0; i < WzExplosion::numWaterPlumeVtx; ++i) {
        const MeshPoint p = MeshVertex(vtx, i), n = MeshVertex(nom, i);
        EXPECT_TRUE(n.x == p.x && n.y == 0.0f && n.z == p.z) << "normal " << i << " is horizontal, away from the axis";
    }
}

// The picture tables of the graphics start-up, given distinct names for a test and put back
// afterwards.
class ExplosionLookTest : public ::testing::Test {
protected:
    // The names 100 and up and 200 and up tell which table and which entry GetLook chose. They are
    // only compared as numbers and never bound, so they need not exist as textures.
    void SetUp() override
    {
        savedExplosion = wzNumExplosionTex;
        savedFlash = wzNumFlashTex;
        for (int i = 0; i < wzMaxNumPictureTex; ++i) {
            savedNames[i] = wzExplosionTex[i];
            savedNames[wzMaxNumPictureTex + i] = wzFlashTex[i];
            wzExplosionTex[i] = 100 + i;
            wzFlashTex[i] = 200 + i;
        }
        wzNumExplosionTex = 3;
        wzNumFlashTex = 2;
    }
    void TearDown() override
    {
        wzNumExplosionTex = savedExplosion;
        wzNumFlashTex = savedFlash;
        for (int i = 0; i < wzMaxNumPictureTex; ++i) {
            wzExplosionTex[i] = savedNames[i];
            wzFlashTex[i] = savedNames[wzMaxNumPictureTex + i];
        }
    }

    // A fireball at pos, elapsed s after its start with remaining s left.
    static WzExplosion Fireball(const KxVec3 &pos, double size1, double size2, bool flash, double elapsed, double remaining, int seed)
    {
        WzExplosion e;
        e.Explode(pos, elapsed + remaining, size1, size2, flash ? KXTRUE : KXFALSE);
        e.pos = pos;  // where the test puts it, whatever its size
        // The clock is set directly rather than by moving the explosion, so a case lands exactly
        // on its moment, including a remaining time of zero.
        e.timePassed = elapsed;
        e.timeRemain = remaining;
        // Replaces whatever seed the explosion had, so the picture chosen is the same on every
        // run.
        e.randomSeed = seed;
        return e;
    }

    int savedExplosion = 0, savedFlash = 0;
    // Explosion names fill the first half and flash names the second, starting at
    // wzMaxNumPictureTex. SetUp and TearDown must agree on this split.
    GLuint savedNames[2 * wzMaxNumPictureTex] = {};
};

TEST_F(ExplosionLookTest, FireballGrowsAndDarkens)
{
    const KxVec3 farEye(0.0, 500.0, 2000.0);
    // The colour goes from red to grey with the cube of a fraction of the first second: at 0.3 s
    // that is 0.027, so red is 1 - 0.78 * 0.027 = 0.979. With a flash, the fraction counts from
    // the flash's end at 0.05 s over the remaining 0.95 s.
    const double h3 = 0.3 * 0.3 * 0.3, c = (0.1 - 0.05) / 0.95, hFlash = c * c * c;
    // The radius grows evenly over 0.6 s: at 0.3 s from 10 to 30 it is 10 + 20 * 0.5 = 20. A flash
    // holds half the final size, 15, up to and including 0.05 s, and then normal growth takes
    // over, so at 0.1 s the radius is only 30 / 6 = 5.
    const struct {
        const char *what;
        double size1, size2;
        bool flash;
        double elapsed, remaining;
        bool visible;
        double radius;
        float r, g, b, a;
        unsigned int texture;  // seed 4: explosion picture 4 mod 3, flash picture 4 mod 2
    } cases[] = {
        {"0.3 s, growing", 0.0, 30.0, false, 0.3, 2.7, true, 15.0, (float)(1 - 0.78 * h3), (float)(0.22 * h3), (float)(0.22 * h3), 1.0f, 101},
        {"1.5 s, grown and grey", 0.0, 30.0, false, 1.5, 1.5, true, 30.0, 0.22f, 0.22f, 0.22f, 1.0f, 101},
        {"fading out", 0.0, 30.0, false, 2.5, 0.5, true, 30.0, 0.22f, 0.22f, 0.22f, 0.9f, 101},
        {"growing from its start radius", 10.0, 30.0, false, 0.3, 2.7, true, 20.0, (float)(1 - 0.78 * h3), (float)(0.22 * h3), (float)(0.22 * h3), 1.0f, 101},
        {"time run out", 0.0, 30.0, false, 1.5, 0.0, false, 0.0, 0, 0, 0, 0, 0},
        {"flash", 0.0, 30.0, true, 0.03, 2.97, true, 15.0, 1.0f, 1.0f, 1.0f, 1.0f, 200},
        {"flash to its last moment", 0.0, 30.0, true, 0.05, 2.95, true, 15.0, 1.0f, 1.0f, 1.0f, 1.0f, 200},
        {"after the flash", 0.0, 30.0, true, 0.1, 2.9, true, 5.0, (float)(1 - 0.78 * hFlash), (float)(0.22 * hFlash), (float)(0.22 * hFlash), 1.0f, 101},
    };
    for (const auto &k : cases) {
        const WzExplosion e = Fireball(KxVec3(0.0, 100.0, 0.0), k.size1, k.size2, k.flash, k.elapsed, k.remaining, 4);
        const WzExplosion::Look look = e.GetLook(farEye);
        ASSERT_EQ(k.visible ? KXTRUE : KXFALSE, look.visible) << k.what;
        if (!k.visible) {
            // An invisible look is judged by its flag alone; its other values are not compared.
            continue;
        }
        EXPECT_NEAR(k.radius, look.scale.x, 1e-5) << k.what;
        EXPECT_EQ(look.scale.x, look.scale.y) << k.what;
        EXPECT_EQ(look.scale.x, look.scale.z) << k.what;
        EXPECT_NEAR(k.r, look.color[0], 1e-6) << k.what;
        EXPECT_NEAR(k.g, look.color[1], 1e-6) << k.what;
        EXPECT_NEAR(k.b, look.color[2], 1e-6) << k.what;
        EXPECT_NEAR(k.a, look.color[3], 1e-6) << k.what;
        EXPECT_EQ(KXTRUE, look.textured) << k.what;
        EXPECT_EQ(k.texture, look.texture) << k.what;
    }
}

TEST_F(ExplosionLookTest, PictureFromTheSeed)
{
    // The remainder must not be negative: -7 of 3 gives 2, where the language's own % gives -1.
    // The smallest int of 10 also gives 2, and taking its absolute value would overflow. With no
    // pictures there must be no division, and the look is untextured with name 0.
    const struct {
        int seed, numExplosion;
        KXBOOL textured;
        unsigned int texture;
    } cases[] = {
        {7, 3, KXTRUE, 101}, {0, 3, KXTRUE, 100}, {-7, 3, KXTRUE, 102}, {-2147483647 - 1, 10, KXTRUE, 102}, {2147483647, 1, KXTRUE, 100}, {5, 0, KXFALSE, 0},
    };
    for (const auto &c : cases) {
        wzNumExplosionTex = c.numExplosion;
        const WzExplosion::Look look = Fireball(KxVec3(0.0, 100.0, 0.0), 0.0, 30.0, false, 1.0, 1.0, c.seed).GetLook(KxVec3());
        EXPECT_EQ(c.textured, look.textured) << "seed " << c.seed << " of " << c.numExplosion;
        EXPECT_EQ(c.texture, look.texture) << "seed " << c.seed << " of " << c.numExplosion;
    }
    wzNumFlashTex = 0;
    const WzExplosion::Look flash = Fireball(KxVec3(0.0, 100.0, 0.0), 0.0, 30.0, true, 0.0, 1.0, 3).GetLook(KxVec3());
    EXPECT_EQ(KXFALSE, flash.textured) << "a flash without pictures is drawn in its colour alone";
    EXPECT_EQ(1.0f, flash.color[0]);
}

TEST_F(ExplosionLookTest, MeshAndBillboardFollowTheEyeAndTheGround)
{
    // One second after the start the radius is the full 15. A height up to and including the
    // radius selects a half mesh with its origin on the ground at y = 0. From (1, 100, 2) the eye
    // at z = 50 is about 48 away, outside, and the one at z = 10 about 8, inside. An outside eye
    // gets the mesh that is clockwise from outside and an inside eye the opposite one, so the
    // triangles run clockwise as the eye sees them in both cases.
    const struct {
        const char *what;
        double height;
        KxVec3 eye;
        int mesh;
        double originY;
        float billboard;
    } cases[] = {
        {"high, eye outside", 100.0, KxVec3(0.0, 100.0, 50.0), WzExplosion::REVERSE_FIREBALL, 100.0, 0.8f * 15.0f},
        {"high, eye inside", 100.0, KxVec3(0.0, 100.0, 10.0), WzExplosion::FIREBALL, 100.0, 2.0f * 15.0f},
        {"low, eye outside", 10.0, KxVec3(0.0, 10.0, 50.0), WzExplosion::REVERSE_HALF_FIREBALL, 0.0, 0.8f * 15.0f},
        {"low, eye inside", 10.0, KxVec3(3.0, 4.0, 0.0), WzExplosion::HALF_FIREBALL, 0.0, 2.0f * 15.0f},
        {"radius equal to the height", 15.0, KxVec3(0.0, 15.0, 100.0), WzExplosion::REVERSE_HALF_FIREBALL, 0.0, 0.8f * 15.0f},
    };
    for (const auto &c : cases) {
        const WzExplosion::Look look = Fireball(KxVec3(1.0, c.height, 2.0), 0.0, 15.0, false, 1.0, 1.0, 0).GetLook(c.eye);
        EXPECT_EQ(c.mesh, look.mesh) << c.what;
        EXPECT_FLOAT_EQ(c.billboard, look.billboardSize) << c.what;
        EXPECT_EQ(1.0, look.origin.x) << c.what;
        EXPECT_EQ(c.originY, look.origin.y) << c.what;
        EXPECT_EQ(2.0, look.origin.z) << c.what;
    }
}

TEST_F(ExplosionLookTest, AnUnknownKindShowsNothing)
{
    WzExplosion e = Fireball(KxVec3(0.0, 100.0, 0.0), 0.0, 30.0, false, 1.0, 1.0, 0);
    // The explosion would otherwise be visible, with a second left to run, so only the kind can
    // hide it.
    e.kind = 2;
    EXPECT_EQ(KXFALSE, e.GetLook(KxVec3()).visible);
}

TEST_F(ExplosionLookTest, WaterPlumeFades)
{
    // Alpha is 0.4 + 0.6 * remaining / 4: with 2 s left it is 0.7, with 0.01 s left 0.4015. The
    // plume therefore disappears from about 0.4 when its time runs out rather than fading to
    // nothing.
    const struct {
        double elapsed, remaining;
        KXBOOL visible;
        float alpha;
    } cases[] = {{0.0, 4.0, KXTRUE, 1.0f}, {2.0, 2.0, KXTRUE, 0.7f}, {3.99, 0.01, KXTRUE, 0.4015f}, {4.0, 0.0, KXFALSE, 0.0f}};
    for (const auto &c : cases) {
        WzExplosion plume;
        plume.WaterPlume(KxVec3(10.0, 0.0, 20.0), 4.0, 5.0, 40.0);
        // Set after WaterPlume has started the plume, so that the start cannot overwrite the
        // chosen times.
        plume.timePassed = c.elapsed;
        plume.timeRemain = c.remaining;
        const WzExplosion::Look look = plume.GetLook(KxVec3());
        ASSERT_EQ(c.visible, look.visible) << c.elapsed;
        if (c.visible != KXTRUE) {
            continue;
        }
        // A plume uses none of the four fireball meshes, so the index is -1 and must not be used
        // to look one up.
        EXPECT_EQ(-1, look.mesh);
        EXPECT_EQ(KXFALSE, look.textured);
        EXPECT_NEAR(c.alpha, look.color[3], 1e-5) << c.elapsed;
        EXPECT_EQ(1.0f, look.color[0]);
        // Radius and height are at full size in each visible case, even at time 0: a plume changes
        // only its alpha.
        EXPECT_EQ(5.0, look.scale.x) << "radius";
        EXPECT_EQ(40.0, look.scale.y) << "height";
        EXPECT_EQ(5.0, look.scale.z) << "radius";
        EXPECT_EQ(20.0, look.origin.z);
    }
}

}  // namespace
