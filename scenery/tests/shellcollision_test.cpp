/*
 * Asks a tree of sceneries whether a moving mesh, a line segment or a point with a margin meets
 * one of the placed buildings. A building is loaded, positioned and given its lattice, then the
 * root's bounding box is recomputed, and only after that are queries made, since the tree is not
 * searched outside that box. The mesh and segment queries return the first building in search
 * order with a crossed wall, so being nearer or being inside does not count. The point query works
 * on boxes alone and does count a point inside.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/kxtextinputstream.h"
#include "base/tests/kxrecordingoutput.h"
#include "scenery/kxscenery.h"

namespace {

// The mesh text of an axis-aligned box from (0, 0, 0) to (s, s, s): six square faces.
std::vector<std::string> CubeText(double s)
{
    // std::to_string writes six decimals, so 0.5 becomes 0.500000, which is exact for the sizes
    // used here.
    const std::string a = std::to_string(s);
    // Vertices 0 to 3 are the corners at z = 0 and 4 to 7 the same corners at z = s. Faces count
    // vertices from 0; each inner E closes a face and the last one closes the mesh.
    return {"SURF",
            "V 0 0 0",
            "V " + a + " 0 0",
            "V " + a + " " + a + " 0",
            "V 0 " + a + " 0",
            "V 0 0 " + a,
            "V " + a + " 0 " + a,
            "V " + a + " " + a + " " + a,
            "V 0 " + a + " " + a,
            "F",
            "V 0 3 2 1",
            "E",
            "F",
            "V 4 5 6 7",
            "E",
            "F",
            "V 0 1 5 4",
            "E",
            "F",
            "V 1 2 6 5",
            "E",
            "F",
            "V 2 3 7 6",
            "E",
            "F",
            "V 3 0 4 7",
            "E",
            "E"};
}

// A 10 m building placed at pos in scn, read as a field reader would.
const KxSceneryShell &AddBuilding(KxScenery &scn, const KxVec3 &pos, bool asCollisionShell = false)
{
    KxSceneryShell &shl = scn.CreateShell()->value;
    KxTextFile file;
    for (const std::string &l : CubeText(10.0)) {
        file.CreateNewLine()->value.Set(l.c_str());
    }
    // As a collision shell the 10 m cube serves the queries, while the scenery box is taken from
    // the 0.5 m visual cube. The cases at the edge of the scenery box depend on this difference.
    if (asCollisionShell) {
        // EXPECT is used because the ASSERT macros return without a value and so can't stand in a
        // function that returns a reference.
        EXPECT_EQ(KXOK, shl.LoadCollSrf(file));
        KxTextFile tiny;  // a visual model far smaller than the collision shell
        for (const std::string &l : CubeText(0.5)) {
            tiny.CreateNewLine()->value.Set(l.c_str());
        }
        EXPECT_EQ(KXOK, shl.LoadSrf(tiny));
    } else {
        EXPECT_EQ(KXOK, shl.LoadSrf(file));
    }
    shl.pos = pos;
    KxRecordingOutput quiet;  // the lattice reports its progress
    // The lattice is built last, because the loads decide which mesh it covers.
    EXPECT_EQ(KXOK, shl.CacheCollLattice());
    return shl;
}

// Loads a 1 m cube with one corner at its own origin. Moved by At(x, y, z) it spans x to x + 1, y
// to y + 1 and z to z + 1, which is how the positions in the tables are to be read.
void MakeMoving(KxVisualSrf &shl)
{
    std::vector<KxString> lines;
    for (const std::string &l : CubeText(1.0)) {
        lines.push_back(KxString(l.c_str()));
    }
    KxTextMemoryInputStream in(KxConstArrayMask<KxString>((long)lines.size(), lines.data()));
    ASSERT_EQ(KXOK, shl.Load(in));
}

KxMatrix4x4 At(double x, double y, double z)
{
    KxMatrix4x4 m;
    m.Translate(x, y, z);
    return m;
}

}  // namespace

TEST(ShellCollision, MovingShellHitsTheFirstModelInSearchOrder)
{
    KxScenery root;
    const KxSceneryShell &a = AddBuilding(root, KxVec3(0, 0, 0));
    const KxSceneryShell &b = AddBuilding(root, KxVec3(5, 0, 0));
    const KxSceneryShell &far = AddBuilding(root, KxVec3(100, 0, 0), true);
    KxScenery &child = root.CreateChildScenery()->value;
    child.pos.Set(0, 0, 50);
    const KxSceneryShell &inChild = AddBuilding(child, KxVec3(0, 0, 0));
    AddBuilding(child, KxVec3(-5, 0, -50));  // at the root's first building, but in the child
    root.RecomputeBoundingBox();
    KxVisualSrf moving;
    MakeMoving(moving);

    // At (7, 9.5, 5) the cube spans y from 9.5 to 10.5 and cuts the roofs at y = 10 of both a (x 0
    // to 10) and b (x 5 to 15); a was created first and wins. At (6, 4, 4) it lies wholly within
    // both and cuts nothing. At x = 100.5 it does cut the roof of the third building's collision
    // cube, but it only touches the scenery box, so the answer is null; 0.01 m closer it is found.
    struct Case {
        const char *what;
        KxVec3 at;
        const KxSceneryShell *hit;
    } cases[] = {
        {"across a wall of the first building", KxVec3(-0.5, 5, 5), &a},
        {"across the roofs of both: the first in the list", KxVec3(7, 9.5, 5), &a},
        {"only the second", KxVec3(14.5, 5, 5), &b},
        {"inside two buildings, across no wall", KxVec3(6, 4, 4), nullptr},
        {"far from everything", KxVec3(50, 50, 50), nullptr},
        {"against the collision shell, not the small model", KxVec3(99.8, 8, 8), &far},
        {"in the child scenery", KxVec3(-0.5, 5, 55), &inChild},
        // the scenery box ends at the small model's x = 100.5; beyond it the tree is not asked
        {"on the face of the scenery box", KxVec3(100.5, 9.5, 5), nullptr},
        {"just inside the scenery box", KxVec3(100.49, 9.5, 5), &far},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.hit, root.CheckShellCollision(moving, At(c.at.x, c.at.y, c.at.z))) << c.what;
    }
}

TEST(ShellCollision, TurnedSceneryCarriesTheQueryIntoItsCoordinates)
{
    KxScenery root;
    const KxSceneryShell &bld = AddBuilding(root, KxVec3(100, 0, 0));
    root.RecomputeBoundingBox();
    // The box was computed before the turn and stays valid, because it is kept in the scenery's
    // own coordinates and the query is carried into them.
    root.att.Set(M_PI / 2.0, 0, 0);
    KxVec3 centre;  // the building's centre in the world
    // The last argument 1.0 makes the vector a point, so that translation applies as well as
    // rotation.
    root.GetTransformation(nullptr).Mul(centre, KxVec3(105, 5, 5), 1.0);
    // Guards the set-up: a quarter turn puts the local x of 105 on the world z axis, with either
    // sign. If the turn were ignored, z would be 5 and the checks below would prove nothing.
    ASSERT_GT(std::fabs(centre.z), 100.0);
    KxVisualSrf moving;
    MakeMoving(moving);
    // A cube across the wall nearest the scenery's origin, in world coordinates.
    KxVec3 wall;
    root.GetTransformation(nullptr).Mul(wall, KxVec3(100, 5, 5), 1.0);
    // Taking 0.5 off each coordinate centres the 1 m cube on the wall point, so it reaches half a
    // metre to either side of the wall.
    EXPECT_EQ(&bld, root.CheckShellCollision(moving, At(wall.x - 0.5, wall.y - 0.5, wall.z - 0.5)));
    // The same place mirrored through the vertical axis, where no building stands.
    EXPECT_EQ(nullptr, root.CheckShellCollision(moving, At(-wall.x - 0.5, wall.y - 0.5, -wall.z - 0.5)));
    // The odd starting value shows whether the query writes itsc. The segment runs from local x =
    // 0 to 105 and ends inside the building, so the wall at x = 100 is the only one it crosses and
    // the hit point must be wall, in world coordinates.
    KxVec3 itsc(7, 7, 7), start;
    root.GetTransformation(nullptr).Mul(start, KxVec3(0, 5, 5), 1.0);
    EXPECT_EQ(&bld, root.CheckShellCollision(itsc, start, centre, KxMatrix4x4()));
    EXPECT_NEAR(wall.x, itsc.x, 1e-6);
    EXPECT_NEAR(wall.z, itsc.z, 1e-6);
}

TEST(ShellCollision, SegmentHitsTheFirstModelInSearchOrder)
{
    KxScenery root;
    const KxSceneryShell &a = AddBuilding(root, KxVec3(20, 0, 0));
    const KxSceneryShell &b = AddBuilding(root, KxVec3(0, 0, 0));
    root.RecomputeBoundingBox();
    struct Case {
        const char *what;
        KxVec3 p1, p2;
        const KxSceneryShell *hit;
        // A negative value means that the hit may be on either of two walls. The segment through
        // both buildings enters a at x = 20 and leaves it at x = 30, and the query does not
        // promise which of them it reports.
        double x;  // of the hit point
    } cases[] = {
        {"through one building", KxVec3(25, 5, -5), KxVec3(25, 5, 20), &a, 25},
        {"through both: the first in the list though the other is nearer", KxVec3(-5, 5, 5), KxVec3(40, 5, 5), &a, -1},
        {"inside a building, crossing no wall", KxVec3(2, 5, 5), KxVec3(8, 5, 5), nullptr, 0},
        {"beside both", KxVec3(-5, 50, 5), KxVec3(40, 50, 5), nullptr, 0},
        {"through the second only", KxVec3(5, 5, -5), KxVec3(5, 5, 20), &b, 5},
    };
    for (const Case &c : cases) {
        KxVec3 itsc(-99, -99, -99);
        EXPECT_EQ(c.hit, root.CheckShellCollision(itsc, c.p1, c.p2, KxMatrix4x4())) << c.what;
        if (c.hit == nullptr) {
            EXPECT_EQ(-99.0, itsc.x) << c.what;  // left as it was
            continue;
        }
        if (c.x >= 0) {
            EXPECT_NEAR(c.x, itsc.x, 1e-9) << c.what;
        } else {
            EXPECT_TRUE(std::fabs(itsc.x - 20) < 1e-9 || std::fabs(itsc.x - 30) < 1e-9) << c.what << " " << itsc.x;  // on a wall of a
        }
        // Each segment that hits runs at y = 5. The z of the hit is not checked, because the
        // vertical segments cross both z = 0 and z = 10.
        EXPECT_NEAR(5.0, itsc.y, 1e-9) << c.what;
    }
}

TEST(ShellCollision, PointNearAModelBox)
{
    KxScenery root;
    AddBuilding(root, KxVec3(0, 0, 0));
    KxScenery &child = root.CreateChildScenery()->value;
    child.pos.Set(0, 0, 100);
    AddBuilding(child, KxVec3(0, 0, 0));
    root.RecomputeBoundingBox();
    // The building ends at x = 10, so with a margin of 2 the point at x = 11 is near and the one
    // at 13 is not. A margin of 0 still accepts 1e-6 beyond the face, so the test has a small
    // tolerance. The point at z = 50 lies in the scenery box, between the two buildings, and is
    // refused. At z = -11 a margin of 11 just reaches the face at z = 0, so the limit itself
    // counts as inside.
    struct Case {
        KxVec3 p;
        double margin;
        KXBOOL inside;
    } cases[] = {
        {KxVec3(10 + 1e-6, 5, 5), 0.0, KXTRUE}, {KxVec3(11, 5, 5), 0.0, KXFALSE},
        {KxVec3(11, 5, 5), 2.0, KXTRUE},        {KxVec3(5, 5, 105), 0.0, KXTRUE},  // the child's building
        {KxVec3(5, 5, 50), 0.0, KXFALSE},       {KxVec3(13, 5, 5), 2.0, KXFALSE},
        {KxVec3(5, 5, -11), 11.0, KXTRUE},  // the margin also widens the scenery's own box
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.inside, root.GetShellCollisionByBoundingBox(c.p, c.margin)) << c.p.x << " " << c.p.z << " " << c.margin;
    }
}
