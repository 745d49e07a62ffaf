#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "base/kxglbuffer.h"
#include "weapon/wzexplosion.h"

namespace {

struct MeshPoint {
    float x, y, z;
};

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
    return nx * (a.x + b.x + c.x) + ny * (a.y + b.y + c.y) + nz * (a.z + b.z + c.z);
}

TEST(WzExplosionGeometry, FireBallTableIsTheSplitOctahedronInItsOrder)
{
    const float *t = WzExplosion::FireBallVtx();
    const float h = (float)std::sqrt(0.5);
    // The first face (A, B, T) with A = (0, 0, -1), B = (1, 0, 0), T = (0, 1, 0) begins with
    // (A, AB, AT); the last triangle of the last face (A, E, F) ends at its pole F.
    const float first[9] = {0, 0, -1, h, 0, -h, 0, h, -h};
    for (int k = 0; k < 9; ++k) {
        EXPECT_FLOAT_EQ(first[k], t[k]) << "float " << k;
    }
    EXPECT_FLOAT_EQ(-1.0f, t[3 * 95 + 1]) << "y of the last corner";
    std::set<std::tuple<float, float, float>> points;
    for (int v = 0; v < WzExplosion::numFireBallVtx; ++v) {
        const float *p = t + 3 * v;
        points.insert(std::make_tuple(p[0], p[1], p[2]));
        EXPECT_NEAR(1.0, std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), 1e-6) << "corner " << v;
        if (v < 48) {
            EXPECT_GE(p[1], 0.0f) << "upper triangles come first; corner " << v;
        } else {
            EXPECT_LE(p[1], 0.0f) << "corner " << v;
        }
    }
    EXPECT_EQ(18u, points.size()) << "six axis points and twelve midpoints";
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
    for (const auto &c : cases) {
        ASSERT_EQ(c.nVtx, vtx[c.mesh].GetNumElement()) << c.name;
        ASSERT_EQ(c.nVtx, nom[c.mesh].GetNumElement()) << c.name;
        double lowest = 1.0;
        for (long i = 0; i < c.nVtx; ++i) {
            const MeshPoint p = MeshVertex(vtx[c.mesh], i), n = MeshVertex(nom[c.mesh], i);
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
        const MeshPoint f = MeshVertex(vtx[WzExplosion::FIREBALL], i), r = MeshVertex(vtx[WzExplosion::REVERSE_FIREBALL], (i / 3) * 3 + 2 - i % 3);
        EXPECT_TRUE(f.x == r.x && f.y == r.y && f.z == r.z) << "vertex " << i;
    }
}

TEST(WzExplosionGeometry, WaterPlumeWall)
{
    const float *circle = WzExplosion::Circle();
    for (int i = 0; i < WzExplosion::numCircle; ++i) {
        const double a = (i % 16) * 22.5 * M_PI / 180.0;
        EXPECT_FLOAT_EQ((float)std::cos(a), circle[3 * i]) << "entry " << i;
        EXPECT_EQ(i % 2 == 0 ? 1.0f : 0.5f, circle[3 * i + 1]) << "entry " << i;
        EXPECT_NEAR(-std::sin(a), circle[3 * i + 2], 1e-7) << "entry " << i;
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(circle[k], circle[48 + k]) << "entry 16 repeats entry 0 exactly";
    }

    KxGLVertexBuffer vtx;
    KxGLNormalBuffer nom;
    WzExplosion::MakeWaterPlumeVertexArray(vtx, nom);
    ASSERT_EQ(WzExplosion::numWaterPlumeVtx, vtx.GetNumElement());
    ASSERT_EQ(WzExplosion::numWaterPlumeVtx, nom.GetNumElement());
    const float c = (float)std::cos(M_PI / 8.0), s = (float)std::sin(M_PI / 8.0);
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

}  // namespace
