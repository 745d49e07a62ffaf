#include <gtest/gtest.h>

#include <string>

#include "scenery/kxscenery.h"
#include "scenery/tests/scenery_support.h"

namespace {

const double halfPi = 3.141592653589793 / 2.0;

// Root: model A, a 10 m box at the origin; model B, a box from x 40 to 50 whose collision
// shell is one triangle in its face x = 40 near the floor; models C1 and C2, two boxes that
// overlap between x 80 and 90 (C1 first in the list). Child scenery at (0, 0, 200) with model
// D, overlapping A's copy there, and a grand child turned by 90 degrees at (0, 0, 400) holding
// a box at its local x = 100.
class ShellCollisionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        a = &AddShell(root, BoxSrf(KxVec3(0, 0, 0), KxVec3(10, 10, 10)), KxVec3(0, 0, 0));
        b = &AddShell(root, BoxSrf(KxVec3(0, 0, 0), KxVec3(10, 10, 10)), KxVec3(40, 0, 0), 0.0, TriangleSrf(KxVec3(0, 0, 2), KxVec3(0, 0, 8), KxVec3(0, 3, 5)));
        c1 = &AddShell(root, BoxSrf(KxVec3(0, 0, 0), KxVec3(10, 10, 10)), KxVec3(75, 0, 0));
        c2 = &AddShell(root, BoxSrf(KxVec3(0, 0, 0), KxVec3(10, 10, 10)), KxVec3(80, 0, 0));
        child = &root.CreateChildScenery()->value;
        child->pos.Set(0, 0, 200);
        d = &AddShell(*child, BoxSrf(KxVec3(0, 0, 0), KxVec3(10, 10, 10)), KxVec3(0, 0, 0));
        grandChild = &child->CreateChildScenery()->value;
        grandChild->pos.Set(0, 0, 200);
        grandChild->att.SetH(halfPi);
        turned = &AddShell(*grandChild, BoxSrf(KxVec3(-2, 0, -2), KxVec3(2, 4, 2)), KxVec3(100, 0, 0));
        root.RecomputeBoundingBox();
        // Where the grand child's building stands in the world, by its own rotation.
        KxVec3 local(100, 2, 0);
        grandChild->att.Mul(local, local);
        turnedAt = local + grandChild->pos + child->pos;
        const KxVec3 grandChildOrigin = grandChild->pos + child->pos;  // the mirror of turnedAt through it
        mirrorAt.Set(2.0 * grandChildOrigin.x - turnedAt.x, turnedAt.y, 2.0 * grandChildOrigin.z - turnedAt.z);
    }

    static KxMatrix4x4 At(const KxVec3 &p)
    {
        KxMatrix4x4 m;
        m.Translate(p);
        return m;
    }

    KxScenery root;
    KxScenery *child = nullptr, *grandChild = nullptr;
    const KxSceneryShell *a = nullptr, *b = nullptr, *c1 = nullptr, *c2 = nullptr, *d = nullptr, *turned = nullptr;
    KxVec3 turnedAt, mirrorAt;
};

TEST_F(ShellCollisionTest, MovingShellHitsTheFirstModelInSearchOrder)
{
    const std::string cube = BoxSrf(KxVec3(-0.5, -0.5, -0.5), KxVec3(0.5, 0.5, 0.5));
    const KxSceneryShell *none = nullptr;
    struct {
        const char *what;
        KxVec3 at;  // the moving cube's centre in the world
        const KxSceneryShell *const *hit;
    } cases[] = {
        {"crossing a face of A", KxVec3(10, 5, 5), &a},
        {"wholly inside A, crossing no polygon", KxVec3(5, 5, 5), &none},
        {"far from every model", KxVec3(30, 5, 5), &none},
        {"B's model face, away from its collision triangle", KxVec3(40, 8, 5), &none},
        {"B's collision triangle", KxVec3(40, 1, 5), &b},
        {"across the tops of both C1 and C2: the first in the list", KxVec3(82.5, 10, 5), &c1},
        {"only C2", KxVec3(90, 5, 5), &c2},
        {"child's model D", KxVec3(10, 5, 205), &d},
        {"turned grand child's building where its rotation puts it", turnedAt + KxVec3(2, 0, 0), &turned},
        {"the mirror place of that building", mirrorAt + KxVec3(2, 0, 0), &none},
        {"below the field", KxVec3(5, -30, 5), &none},
    };
    KxShell moving;
    {
        KxScenery scratch;
        const KxSceneryShell &s = AddShell(scratch, cube, KxVec3(0, 0, 0));
        moving = s.shell;
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(*c.hit, root.CheckShellCollision(moving, At(c.at)));
    }
}

TEST_F(ShellCollisionTest, ParentModelsComeBeforeChildModelsAndABoxOnlyTouchingTheSceneryIsOutside)
{
    // A root model over the child's D: the root's is returned first.
    const KxSceneryShell *over = &AddShell(root, BoxSrf(KxVec3(0, 0, 0), KxVec3(10, 10, 10)), KxVec3(5, 0, 200));
    root.RecomputeBoundingBox();
    KxScenery scratch;
    const KxShell &cube = AddShell(scratch, BoxSrf(KxVec3(-0.5, -0.5, -0.5), KxVec3(0.5, 0.5, 0.5)), KxVec3(0, 0, 0)).shell;
    EXPECT_EQ(over, root.CheckShellCollision(cube, At(KxVec3(10, 10, 205))));
    EXPECT_EQ(d, root.CheckShellCollision(cube, At(KxVec3(2, 10, 205))));

    // A lone scenery whose box is exactly its model's: a cube lying on the top face, all its
    // corners on or above it, is not tested further although its polygons touch the model.
    KxScenery lone;
    AddShell(lone, BoxSrf(KxVec3(0, 0, 0), KxVec3(10, 10, 10)), KxVec3(0, 0, 0));
    lone.RecomputeBoundingBox();
    EXPECT_EQ(nullptr, lone.CheckShellCollision(cube, At(KxVec3(5, 10.5, 5))));
    EXPECT_NE(nullptr, lone.CheckShellCollision(cube, At(KxVec3(5, 10.4, 5))));

    // The lone scenery placed elsewhere: the matrix is read in its owner's coordinates.
    lone.pos.Set(1000, 0, 0);
    EXPECT_EQ(nullptr, lone.CheckShellCollision(cube, At(KxVec3(5, 10.4, 5))));
    EXPECT_NE(nullptr, lone.CheckShellCollision(cube, At(KxVec3(1005, 10.4, 5))));

    // A model without polygons never collides.
    KxScenery empty;
    empty.CreateShell();
    empty.RecomputeBoundingBox();
    EXPECT_EQ(nullptr, empty.CheckShellCollision(cube, At(KxVec3(0, 0, 0))));
}

TEST_F(ShellCollisionTest, SegmentHitsTheFirstModelInSearchOrderAtItsCrossing)
{
    const KxVec3 unchanged(-7, -7, -7);
    const KxSceneryShell *none = nullptr;
    struct {
        const char *what;
        KxVec3 p1, p2;
        const KxSceneryShell *const *hit;
        KxVec3 crossing;  // expected hit point when hit
    } cases[] = {
        {"into A through its top", KxVec3(5, 20, 5), KxVec3(5, 5, 5), &a, KxVec3(5, 10, 5)},
        {"inside A's box, crossing nothing", KxVec3(2, 2, 2), KxVec3(8, 8, 8), &none, unchanged},
        {"past every model", KxVec3(20, 5, 5), KxVec3(30, 5, 5), &none, unchanged},
        {"into B's model above its collision triangle", KxVec3(35, 8, 5), KxVec3(45, 8, 5), &none, unchanged},
        {"into B's collision triangle", KxVec3(35, 1, 5), KxVec3(45, 1, 5), &b, KxVec3(40, 1, 5)},
        {"through C2 then C1: C1 first in the list, though C2 is nearer", KxVec3(95, 5, 5), KxVec3(80.5, 5, 5), &c1, KxVec3(85, 5, 5)},
        {"into the child's D", KxVec3(5, 20, 205), KxVec3(5, 5, 205), &d, KxVec3(5, 10, 205)},
        {"down onto the turned building", turnedAt + KxVec3(0, 10, 0), turnedAt, &turned, turnedAt + KxVec3(0, 2, 0)},
        {"down onto the mirror place", mirrorAt + KxVec3(0, 10, 0), mirrorAt, &none, unchanged},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        KxVec3 itsc = unchanged;
        EXPECT_EQ(*c.hit, root.CheckShellCollision(itsc, c.p1, c.p2, KxMatrix4x4()));
        EXPECT_NEAR(0.0, (itsc - c.crossing).GetLength(), 1e-6);
    }
    // The points in their own coordinates: a matrix moving them by 1000 along x.
    KxVec3 itsc = unchanged;
    EXPECT_EQ(a, root.CheckShellCollision(itsc, KxVec3(-995, 20, 5), KxVec3(-995, 5, 5), At(KxVec3(1000, 0, 0))));
    EXPECT_NEAR(0.0, (itsc - KxVec3(-995, 10, 5)).GetLength(), 1e-6);
}

TEST_F(ShellCollisionTest, PointNearAModelBoxWithinTheMargin)
{
    struct {
        const char *what;
        KxVec3 p;
        double margin;
        KXBOOL inside;
    } cases[] = {
        {"on A's face", KxVec3(10, 5, 5), 0.0, KXTRUE},
        {"within tolerance of A's box", KxVec3(10 + KxTolerance / 2.0, 5, 5), 0.0, KXTRUE},
        {"1 m from A's box", KxVec3(11, 5, 5), 0.0, KXFALSE},
        {"1 m from A's box, margin 2", KxVec3(11, 5, 5), 2.0, KXTRUE},
        {"B's model box counts, not its collision triangle", KxVec3(45, 9, 5), 0.0, KXTRUE},
        {"between the models", KxVec3(25, 5, 5), 2.0, KXFALSE},
        {"child's D", KxVec3(5, 5, 205), 0.0, KXTRUE},
        {"the turned building", turnedAt, 0.0, KXTRUE},
        {"its mirror place", mirrorAt, 0.0, KXFALSE},
        {"above the field's box, within the margin of A's top", KxVec3(5, 11, 5), 2.0, KXTRUE},
        {"above the field's box, beyond the margin", KxVec3(5, 500, 5), 2.0, KXFALSE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.inside, root.GetShellCollisionByBoundingBox(c.p, c.margin));
    }
}

}  // namespace
