#include <gtest/gtest.h>

#include <vector>

#include "base/kxmatrix4x4.h"
#include "kxshellfixture.h"
#include "shell/kxshellcollision.h"

namespace {

typedef KxShell::PolygonHandle PlHd;

void Place(KxShell &shell, const KxVec3 &at)
{
    KxMatrix4x4 m;
    m.LoadIdentity();
    m.Translate(at);
    shell.SetMatrix(m);
}

std::vector<int> Marks(const KxShell &shell, const std::vector<PlHd> &plg)
{
    std::vector<int> marks;
    for (PlHd plHd : plg) {
        marks.push_back(shell.GetPolygon(plHd)->freeAttribute3);
    }
    return marks;
}

// Two unit cubes stored at the same place; the second is placed by its matrix only.
struct TwoCubes {
    KxShell a, b;
    KxTestCube ca = KxMakeTestCube(a), cb = KxMakeTestCube(b);
};

TEST(KxShellCollision, OverlappingCubesCollideUntilMovedApart)
{
    TwoCubes t;
    const struct {
        const char *name;
        KxVec3 place;
        KXBOOL collide;
    } cases[] = {
        {"stored positions overlap, moved away", KxVec3(3, 0, 0), KXFALSE},
        {"overlapping", KxVec3(0.5, 0.3, 0.2), KXTRUE},
        {"moved apart again", KxVec3(0.5, 0.3, 2.5), KXFALSE},
        {"far away", KxVec3(-40, 10, 0), KXFALSE},
    };
    for (const auto &k : cases) {
        Place(t.b, k.place);
        KxVec3 at(5, 5, 5);
        PlHd h1(3), h2(4);
        EXPECT_EQ(k.collide, KxCheckShellCollisionEx(at, h1, h2, t.a, t.b)) << k.name;
        EXPECT_EQ(k.collide, KxCheckShellCollision(t.a, t.b)) << k.name;
        if (k.collide == KXFALSE) {
            EXPECT_TRUE(h1.IsNull()) << k.name;
            EXPECT_TRUE(h2.IsNull()) << k.name;
            EXPECT_EQ(0.0, at.GetSquareLength()) << k.name;
        }
    }
}

// Second cube at [0.5, 1.5] x [0.3, 1.3] x [0.2, 1.2]. Meeting pairs (first cube's face,
// second cube's face), faces numbered z0 z1 y0 y1 x0 x1: (z1, y0), (z1, x0), (y1, z0),
// (y1, x0), (x1, z0), (x1, y0); the last one in loop order is (x1, y0).
TEST(KxShellCollision, ReportsTheLastMeetingPairAndMarksEveryMeetingFace)
{
    TwoCubes t;
    Place(t.b, KxVec3(0.5, 0.3, 0.2));
    KxVec3 at;
    PlHd h1, h2;
    ASSERT_EQ(KXTRUE, KxCheckShellCollisionEx(at, h1, h2, t.a, t.b));
    EXPECT_EQ(t.ca.plg[5], h1);
    EXPECT_EQ(t.cb.plg[2], h2);
    EXPECT_NEAR(1.0, at.x, 1e-9);
    EXPECT_NEAR(0.3, at.y, 1e-9);
    EXPECT_GE(at.z, 0.2 - 1e-9);
    EXPECT_LE(at.z, 1.0 + 1e-9);

    for (PlHd plHd : t.ca.plg) {
        t.a.GetPolygon(plHd)->freeAttribute3 = 7;
    }
    ASSERT_EQ(KXTRUE, KxCheckShellCollision(t.a, t.b));
    EXPECT_EQ(std::vector<int>({0, 1, 0, 1, 0, 1}), Marks(t.a, t.ca.plg));
    EXPECT_EQ(std::vector<int>({1, 0, 1, 0, 1, 0}), Marks(t.b, t.cb.plg));
}

TEST(KxShellCollision, EmptyShellNeverCollidesButMarksAreCleared)
{
    KxShell empty, cube;
    const KxTestCube c = KxMakeTestCube(cube);
    for (PlHd plHd : c.plg) {
        cube.GetPolygon(plHd)->freeAttribute3 = 9;
    }
    KxVec3 at(1, 1, 1);
    PlHd h1(0), h2(0);
    EXPECT_EQ(KXFALSE, KxCheckShellCollisionEx(at, h1, h2, empty, cube));
    EXPECT_TRUE(h1.IsNull() && h2.IsNull());
    EXPECT_EQ(0.0, at.GetSquareLength());
    EXPECT_EQ(KXFALSE, KxCheckShellCollisionEx(at, h1, h2, cube, empty));
    EXPECT_EQ(KXFALSE, KxCheckShellCollision(cube, empty));
    EXPECT_EQ(std::vector<int>(6, 0), Marks(cube, c.plg));
}

// A disc through the middle of a cube: positions are fetched into buffers of 256 without
// heap work, and larger polygons must take part all the same.
TEST(KxShellCollision, PolygonsOfAnySizeTakePart)
{
    for (int n : {256, 257, 600}) {
        KxShell disc, cube;
        const PlHd d = KxMakeTestDisc(disc, n, 2.0);
        KxMakeTestCube(cube, -1.0, 1.0);
        KxVec3 at;
        PlHd h1, h2;
        EXPECT_EQ(KXTRUE, KxCheckShellCollisionEx(at, h1, h2, disc, cube)) << n;
        EXPECT_EQ(d, h1) << n;
        EXPECT_NEAR(0.0, at.z, 1e-9) << n;
        EXPECT_EQ(KXTRUE, KxCheckShellCollision(disc, cube)) << n;
        EXPECT_EQ(1, disc.GetPolygon(d)->freeAttribute3) << n;
        EXPECT_EQ(KXTRUE, KxCheckShellCollision(cube, disc)) << n;
    }
}

}  // namespace
