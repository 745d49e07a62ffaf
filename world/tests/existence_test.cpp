/*
 * Tests what airplanes and ground objects have in common: search keys, type words, collision
 * shells, ground contact, regions, motion paths and model states. Most tests set members and call
 * Place directly, in place of a running simulation, and then ask one query. A collision shell has
 * two forms, a mesh in object coordinates and a transformed one that
 * SetTransformationToCollisionShell moves, and several tests check that the two stay apart. The
 * search key counter is shared by the objects of the process, so keys are compared with each other
 * or with the counter unless a network key has set it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "base/kxtextinputstream.h"
#include "base/tests/kxrecordingoutput.h"
#include "scenery/kxscenery.h"
#include "world/tests/testexistence.h"
#include "world/wzexistence.h"
#include "world/wzregionid.h"

namespace {

const double pi = 3.14159265358979323846;

// A mesh of the eight corners of the box from mn to mx, in the order x fastest, then y, then z.
WzVisualSrf MakeBoxShell(const KxVec3 &mn, const KxVec3 &mx)
{
    WzVisualSrf shl;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the x, y and z side: i = 5, binary 101, gives (mx.x, mn.y,
        // mx.z).
        shl.AddVertexH(KxVec3((i & 1) != 0 ? mx.x : mn.x, (i & 2) != 0 ? mx.y : mn.y, (i & 4) != 0 ? mx.z : mn.z));
    }
    return shl;
}

// A mesh of the given vertices, in order.
WzVisualSrf MakePointShell(std::initializer_list<KxVec3> points)
{
    WzVisualSrf shl;
    for (const KxVec3 &p : points) {
        shl.AddVertexH(p);
    }
    return shl;
}

// The tolerance is absolute and applies to each axis separately, which leaves room for the
// rounding of rotations; what names the case when a check fails.
void ExpectNear(const KxVec3 &expected, const KxVec3 &actual, const char *what)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-9) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-9) << what;
    EXPECT_NEAR(expected.z, actual.z, 1e-9) << what;
}

// Compares exactly, with no tolerance. That suits matrices that are stored and handed back as
// given; a matrix that went through a multiplication could differ by rounding and would need
// ExpectNear's kind of check.
bool SameMatrix(const KxMatrix4x4 &a, const KxMatrix4x4 &b)
{
    for (int i = 0; i < 16; ++i) {
        if (a.GetArray()[i] != b.GetArray()[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The counter goes up by one per object; keys from network peers move it past them, never
// back, never onto the null key and never round to 0. These steps share the counter, so they
// run in one test, in order.
TEST(ExistenceSearchKey, CounterFollowsObjectsAndNetworkKeys)
{
    // No object at all has a key of its own, 0x7fffffff, which is why the counter may never give
    // that number to an object.
    EXPECT_EQ(0x7fffffffu, WzExistence::GetSearchKey(nullptr));
    // A lower bound, not an exact value, because objects made earlier in the same process have
    // already moved the counter.
    EXPECT_GE(WzExistence::GetSearchKeySeed(), 65537u);

    TestExistence a;
    TestExistence b;
    // If a took key k, b took k + 1 and the counter stands at k + 2, ready for the next object.
    EXPECT_EQ(a.SearchKey() + 1, b.SearchKey());
    EXPECT_EQ(b.SearchKey() + 1, WzExistence::GetSearchKeySeed());
    EXPECT_EQ(a.SearchKey(), WzExistence::GetSearchKey(&a));

    a.Initialize();  // a new key, the next one
    EXPECT_EQ(b.SearchKey() + 1, a.SearchKey());

    struct Case {
        const char *what;
        long long offsetFromSeed;  // the key given, relative to the counter
        long long counterMoves;    // how the counter changes
    };
    // The cases run in order on the same object, each starting from the counter the previous one
    // left.
    const Case cases[] = {
        {"a key equal to the counter moves it one past", 0, 1},
        {"a smaller key leaves it", -1, 0},
        {"a larger key moves it one past that key", 10, 11},
    };
    for (const Case &c : cases) {
        const unsigned int seed = WzExistence::GetSearchKeySeed();
        // The sum is made in long long so that the offset -1 keeps its sign. With the counter at
        // 70000, the offsets 0, -1 and 10 would give the keys 70000, 69999 and 70010, and leave
        // the counter at 70001, 70000 and 70011.
        const unsigned int key = (unsigned int)((long long)seed + c.offsetFromSeed);
        a.SetSearchKeyForNetworkSynchronizationPurpose(key);
        EXPECT_EQ(key, a.SearchKey()) << c.what;
        EXPECT_EQ((unsigned int)((long long)seed + c.counterMoves), WzExistence::GetSearchKeySeed()) << c.what;
    }

    // A peer's key just below the null key: the next object skips the null key.
    a.SetSearchKeyForNetworkSynchronizationPurpose(0x7ffffffeu);
    // The counter itself may rest on the null key; the skip happens when the next object takes its
    // key. So c gets 0x80000000 and the counter ends one past that.
    EXPECT_EQ(0x7fffffffu, WzExistence::GetSearchKeySeed());
    TestExistence c;
    EXPECT_EQ(0x80000000u, c.SearchKey());
    EXPECT_EQ(0x80000001u, WzExistence::GetSearchKeySeed());

    // The top key is stored but does not wrap the counter round to 0.
    a.SetSearchKeyForNetworkSynchronizationPurpose(0xffffffffu);
    // One past 0xffffffff would be 0 in 32 bits, so the object keeps the key it was given while
    // the counter stays where c left it, and d carries on from there.
    EXPECT_EQ(0xffffffffu, a.SearchKey());
    EXPECT_EQ(0x80000001u, WzExistence::GetSearchKeySeed());
    TestExistence d;
    EXPECT_EQ(0x80000001u, d.SearchKey());
}

TEST(ExistenceKind, TypeWords)
{
    struct Case {
        const char *text;
        int type;
    };
    // Only the first three letters decide and their case matters: GNDX and AIRPLANE are accepted,
    // while AI is too short and gnd is lower case. A null pointer is allowed and gives -1, like an
    // unknown word.
    const Case cases[] = {
        {"AIR", 0}, {"GND", 1}, {"GNDX", 1}, {"AIRPLANE", 0}, {"AI", -1}, {"", -1}, {"gnd", -1}, {"NULL", -1}, {nullptr, -1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.type, WzExistence::StrToType(c.text)) << (c.text != nullptr ? c.text : "(null)");
    }
    EXPECT_STREQ("AIR", WzExistence::TypeToStr(0));
    EXPECT_STREQ("GND", WzExistence::TypeToStr(1));
    // Numbers outside the two types are written as NULL, which StrToType reads back as -1.
    EXPECT_STREQ("NULL", WzExistence::TypeToStr(2));
    EXPECT_STREQ("NULL", WzExistence::TypeToStr(-1));

    EXPECT_EQ(KXTRUE, TestExistence(WZEXISTENCE_AIRPLANE).IsAirplane());
    EXPECT_EQ(KXFALSE, TestExistence(WZEXISTENCE_GROUND).IsAirplane());
}

TEST(ExistenceLifecycle, CopyKeepsTheSearchKeyAndTheMembers)
{
    TestExistence a;
    a.name.Set("TANKER1");
    a.iff = 2;
    a.kvnId = 7;
    a.SetCollisionShell(MakeBoxShell(KxVec3(-1, -2, -3), KxVec3(1, 2, 3)));

    TestExistence b;
    // The keys must differ beforehand, or the equality after the copy would prove nothing. After
    // CopyFrom both objects answer to one key, and b's own earlier key is given up.
    EXPECT_NE(a.SearchKey(), b.SearchKey());
    b.CopyFrom(a);
    EXPECT_EQ(a.SearchKey(), b.SearchKey());
    EXPECT_STREQ("TANKER1", b.GetName());
    EXPECT_EQ(2, b.GetIff());
    EXPECT_EQ(7, b.kvnId);
    EXPECT_EQ(8, b.UntransformedCollisionShell().GetNumVertex());
    // The radius is derived from the shell, so a copy has to bring it along together with the
    // mesh.
    EXPECT_DOUBLE_EQ(a.GetRadiusFromCollision(), b.GetRadiusFromCollision());

    // The copy constructor follows the same rule as CopyFrom: it takes no new key from the
    // counter.
    TestExistence c(a);
    EXPECT_EQ(a.SearchKey(), c.SearchKey());
}

// Initialize resets what the flight changes and keeps the reload commands, the home base and
// the terrain point; CleanUp touches only the placed shell and the motion path.
TEST(ExistenceLifecycle, InitializeAndCleanUpKeepWhatTheyShould)
{
    // Declared before the object because the object keeps a pointer to it; locals are destroyed in
    // reverse order, so the point set outlives its user.
    KxSceneryPointSet pst;
    const KxVec3 pts[2] = {KxVec3(1, 0, 0), KxVec3(2, 0, 0)};
    pst.SetPointList(2, pts, KXTRUE);

    TestExistence a;
    // Each member gets a value different from its reset value, so a member that was reset can be
    // told from one that was kept. The normal (0.6, 0.8, 0) has length 1, since 0.36 + 0.64 = 1.
    a.AddReloadCommand("MAXSPEED 0kt");
    a.SetHomeBaseName(WzSimInfo::BASE_CARRIER, KxString("CV1"));
    a.terrainPoint = KxVec3(1, 2, 3);
    a.terrainNormal = KxVec3(0.6, 0.8, 0);
    a.terrainElevation = 12.0;
    a.name.Set("X");
    a.iff = 3;
    a.isPlayingRecord = KXTRUE;
    a.latticeCell[0] = a.latticeCell[1] = a.latticeCell[2] = a.latticeCell[3] = 5;
    a.prevTimeStep = 0.02;
    a.netLastAlive = KXFALSE;
    a.SetMotionPath(&pst);
    a.SetCollisionShell(MakeBoxShell(KxVec3(-1, -1, -1), KxVec3(1, 1, 1)));

    // CleanUp empties the placed shell and sets the path pointer to null, but the path's two
    // copied points remain. A null motionPath therefore does not mean that motionPathPoint is
    // empty.
    a.CleanUp();
    EXPECT_EQ(0, a.TransformedCollisionShell().GetNumVertex());
    EXPECT_EQ(8, a.UntransformedCollisionShell().GetNumVertex());
    EXPECT_EQ(nullptr, a.motionPath);
    EXPECT_EQ(2, a.motionPathPoint.GetN());
    EXPECT_STREQ("X", a.GetName());

    const unsigned int before = a.SearchKey();
    a.Initialize();
    EXPECT_NE(before, a.SearchKey());
    // Initialize goes further than CleanUp: the mesh in object coordinates, the radius and the
    // path's points go too, so the object needs a new shell before its next collision check.
    EXPECT_EQ(0, a.UntransformedCollisionShell().GetNumVertex());
    EXPECT_DOUBLE_EQ(0.0, a.GetRadiusFromCollision());
    EXPECT_STREQ("", a.GetName());
    EXPECT_EQ(0, a.GetIff());
    EXPECT_EQ(KXFALSE, a.isPlayingRecord);
    EXPECT_EQ(0, a.motionPathPoint.GetN());
    EXPECT_DOUBLE_EQ(0.0, a.GetFieldElevation());
    // The terrain members are not treated alike: the normal returns to straight up and the
    // elevation to 0, while the point keeps (1, 2, 3), as checked below.
    ExpectNear(KxVec3(0, 1, 0), a.terrainNormal, "terrain normal");
    for (int cell : a.latticeCell) {
        EXPECT_EQ(-1, cell);
    }
    EXPECT_DOUBLE_EQ(0.1, a.prevTimeStep);
    EXPECT_EQ(KXTRUE, a.netLastAlive);

    ExpectNear(KxVec3(1, 2, 3), a.terrainPoint, "terrain point kept");
    const KxArray<KxString> cmd = a.GetReloadCommand();
    ASSERT_EQ(1, cmd.GetN());
    EXPECT_STREQ("MAXSPEED 0kt", cmd[0].Txt());
    EXPECT_EQ(WzSimInfo::BASE_CARRIER, a.GetHomeBaseType());
    EXPECT_STREQ("CV1", a.GetHomeBaseName().Txt());
}

// The box comes from the mesh in object coordinates; placing the shell moves the transformed
// one only; clearing the shells leaves the box.
TEST(ExistenceCollisionShell, BoxCentreAndRadiusFromTheMesh)
{
    TestExistence a;
    a.SetCollisionShell(MakeBoxShell(KxVec3(-2, 0, -6), KxVec3(2, 3, 6)));
    KxVec3 mn, mx;
    a.GetCollisionShellBbx(mn, mx);
    ExpectNear(KxVec3(-2, 0, -6), mn, "minimum");
    ExpectNear(KxVec3(2, 3, 6), mx, "maximum");
    // The centre is the middle of the box and not the object's origin: y runs from 0 to 3, which
    // gives 1.5.
    ExpectNear(KxVec3(0, 1.5, 0), a.GetCollisionShellCenter(), "centre");
    // The radius is half the box's diagonal. The sides are 4, 3 and 12, so it is the root of 16 +
    // 9 + 144 = 169, that is 13, halved to 6.5.
    EXPECT_NEAR(sqrt(16.0 + 9.0 + 144.0) / 2.0, a.GetRadiusFromCollision(), 1e-12);

    KxMatrix4x4 m;
    // A new shell starts unplaced: both forms carry the identity matrix until a transformation is
    // set.
    a.TransformedCollisionShell().GetMatrix(m);
    EXPECT_TRUE(SameMatrix(KxMatrix4x4(), m));
    a.UntransformedCollisionShell().GetMatrix(m);
    EXPECT_TRUE(SameMatrix(KxMatrix4x4(), m));

    KxMatrix4x4 placed;
    placed.Translate(0.0, 50.0, 0.0);
    a.SetTransformationToCollisionShell(placed);
    a.TransformedCollisionShell().GetMatrix(m);
    EXPECT_TRUE(SameMatrix(placed, m));
    a.UntransformedCollisionShell().GetMatrix(m);
    EXPECT_TRUE(SameMatrix(KxMatrix4x4(), m));

    a.ClearCollisionShell();
    EXPECT_EQ(0, a.TransformedCollisionShell().GetNumVertex());
    EXPECT_EQ(0, a.UntransformedCollisionShell().GetNumVertex());
    // Clearing also forgets the placement. The box and the radius stay as they were, so they
    // cannot be used to tell whether an object still has a shell.
    a.TransformedCollisionShell().GetMatrix(m);
    EXPECT_TRUE(SameMatrix(KxMatrix4x4(), m));
    a.GetCollisionShellBbx(mn, mx);
    ExpectNear(KxVec3(2, 3, 6), mx, "box kept");
    EXPECT_GT(a.GetRadiusFromCollision(), 0.0);
}

// A shell given again to an object that was placed (an airplane reset to its type) holds the
// mesh in object coordinates, not the mesh carried back through the last placement.
TEST(ExistenceCollisionShell, AShellGivenAgainAfterAPlacementKeepsTheMeshInObjectCoordinates)
{
    TestExistence a;
    a.SetCollisionShell(MakeBoxShell(KxVec3(-2, 0, -6), KxVec3(2, 3, 6)));
    KxMatrix4x4 placed;
    placed.Translate(10.0, 50.0, 200.0);
    a.SetTransformationToCollisionShell(placed);

    // The old placement must not act on the new mesh. Taken back through it, the corner (-2, 0,
    // -6) would be stored as (-12, -50, -206), and the next placement would put the shell far
    // below the ground.
    a.SetCollisionShell(MakeBoxShell(KxVec3(-2, 0, -6), KxVec3(2, 3, 6)));
    a.Place(KxVec3(0.0, 1.0, 0.0));
    a.SetTransformationToCollisionShell(a.GetMatrix());
    const WzVisualSrf &shell = a.TransformedCollisionShell();
    ASSERT_EQ(8, shell.GetNumVertex());
    for (KxShell::VertexHandle vtHd : shell.AllVertex()) {
        KxVec3 pos;
        ASSERT_EQ(KXOK, shell.GetVertexPosition(pos, vtHd));
        // The box is 3 m high and stands at y = 1, so its corners are at 1 or 4. Exact comparison
        // works because the sums are small whole numbers, which a double holds without rounding.
        EXPECT_TRUE(pos.y == 1.0 || pos.y == 4.0) << pos.y << " m: the box's floor and top 1 m up";
        EXPECT_TRUE(fabs(pos.z) == 6.0) << pos.z;
    }
    // With level ground at height 0 the lowest corner is 1 m above it. A mesh shifted down by the
    // earlier 50 m would be reported as a strike here.
    a.terrainNormal = KxVec3(0, 1, 0);
    a.terrainElevation = 0.0;
    KxVec3 contact;
    EXPECT_EQ(KXFALSE, a.TestTailStrike(contact)) << "standing 1 m above the ground";
}

TEST(ExistenceCollisionShell, MayCollideWith)
{
    struct Case {
        const char *what;
        KxVec3 thisMin, thisMax;
        KxAtt3 thisAtt;
        KxVec3 otherPos;
        KxAtt3 otherAtt;
        double tol;
        KXBOOL expected;
    };
    const KxVec3 unitMin(-1, -1, -1), unitMax(1, 1, 1);
    const KxVec3 longMin(-5, -1, -1), longMax(5, 1, 1);
    // Two unit boxes touch when their centres are 2 apart: at 2.05 the gap of 0.05 is within the
    // tolerance 0.1, at 2.2 the gap of 0.2 is not. Turned 45 degrees a box reaches 1.414, and 1 +
    // 1.414 is more than 2.3. The long box ends at z = 1, short of the other's near face at z = 3,
    // but turned 90 degrees it reaches z = 5.
    const Case cases[] = {
        {"overlapping boxes", unitMin, unitMax, KxAtt3(), KxVec3(1.5, 0, 0), KxAtt3(), 0.0, KXTRUE},
        {"faces apart by less than the tolerance", unitMin, unitMax, KxAtt3(), KxVec3(2.05, 0, 0), KxAtt3(), 0.1, KXTRUE},
        {"faces apart by more than the tolerance", unitMin, unitMax, KxAtt3(), KxVec3(2.2, 0, 0), KxAtt3(), 0.1, KXFALSE},
        {"corners touch within the tolerance", unitMin, unitMax, KxAtt3(), KxVec3(2.05, 2.05, 2.05), KxAtt3(), 0.1, KXTRUE},
        {"entirely above by more than the tolerance", unitMin, unitMax, KxAtt3(), KxVec3(0, 2.5, 0), KxAtt3(), 0.1, KXFALSE},
        {"entirely below", unitMin, unitMax, KxAtt3(), KxVec3(0, -3, 0), KxAtt3(), 0.1, KXFALSE},
        {"apart along z", unitMin, unitMax, KxAtt3(), KxVec3(0, 0, -2.5), KxAtt3(), 0.1, KXFALSE},
        {"the other turned 45 degrees reaches over", unitMin, unitMax, KxAtt3(), KxVec3(2.3, 0, 0), KxAtt3(pi / 4, 0, 0), 0.0, KXTRUE},
        {"a long box along x misses what is ahead on z", longMin, longMax, KxAtt3(), KxVec3(0, 0, 4), KxAtt3(), 0.0, KXFALSE},
        {"the long box turned 90 degrees reaches it", longMin, longMax, KxAtt3(pi / 2, 0, 0), KxVec3(0, 0, 4), KxAtt3(), 0.0, KXTRUE},
    };
    for (const Case &c : cases) {
        TestExistence self, other;
        self.SetCollisionShell(MakeBoxShell(c.thisMin, c.thisMax));
        other.SetCollisionShell(MakeBoxShell(unitMin, unitMax));
        // Both objects are moved by the same (10, 20, 30), away from the origin, so the answer has
        // to come from their relative placement.
        self.Place(KxVec3(10, 20, 30), c.thisAtt);
        other.Place(KxVec3(10, 20, 30) + c.otherPos, c.otherAtt);
        EXPECT_EQ(c.expected, self.MayCollideWith(other, c.tol)) << c.what;
        // The long form is handed this object's inverse matrix and the other's matrix by the
        // caller. It must give the same answer as the short form in each case.
        EXPECT_EQ(c.expected, self.MayCollideWith(self.GetInverseMatrix(), other, other.GetMatrix(), c.tol)) << c.what << " (long form)";
    }
}

// The placed shell's vertices against the ground plane under the object: more than 0.2 m
// below, measured along the vertical, is a strike; the contact is in object coordinates.
TEST(ExistenceTailStrike, VerticesBelowTheGround)
{
    struct Case {
        const char *what;
        KxVec3 normal;
        KxVec3 point;      // terrainPoint
        double elevation;  // terrainElevation
        KxVec3 objectPos;  // where the object is placed
        KXBOOL expected;
        KxVec3 contact;  // object coordinates
    };
    // Object coordinates of the shell: a nose point and two tail points 1.1 and 1.3 m lower.
    const KxVec3 nose(4, 0, 5), tailHigh(4, -1.1, 0), tailLow(4, -1.3, 0);
    const KxVec3 tilted(0.6, 0.8, 0);  // ground height -0.75 x through the origin
    // With the object at y = 1.0 the tail points are at -0.1 and -0.3, so only tailLow passes the
    // 0.2 m limit. At 0.85 they are at -0.25 and -0.45: both pass, and the first in mesh order is
    // returned, not the deepest. The points at y = 99 and -99 would change the answers if level
    // ground used them instead of the elevation. Vertical ground has a normal with y = 0, so no
    // ground height can be worked out for a vertex.
    const Case cases[] = {
        {"flat ground, 0.1 m below is no strike", KxVec3(0, 1, 0), KxVec3(0, 99, 0), 0.0, KxVec3(0, 1.2, 0), KXFALSE, KxVec3()},
        {"flat ground, the second vertex 0.3 m below", KxVec3(0, 1, 0), KxVec3(0, 99, 0), 0.0, KxVec3(0, 1.0, 0), KXTRUE, tailLow},
        {"flat ground, the first vertex below is taken", KxVec3(0, 1, 0), KxVec3(0, 99, 0), 0.0, KxVec3(0, 0.85, 0), KXTRUE, tailHigh},
        {"nearly flat ground uses the elevation, not the point", KxVec3(0, 1, 1e-7), KxVec3(0, 99, 0), 10.0, KxVec3(0, 11.2, 0), KXFALSE, KxVec3()},
        {"nearly flat ground at the elevation", KxVec3(0, 1, 1e-7), KxVec3(0, -99, 0), 10.0, KxVec3(0, 10.85, 0), KXTRUE, tailHigh},
        // At x = 4 the tilted ground is at -3; tailLow is at -3.22: 0.22 m below along the
        // vertical, but only 0.176 m from the plane along its normal.
        {"tilted ground, depth along the vertical", tilted, KxVec3(), 0.0, KxVec3(0, -3.22 + 1.3, 0), KXTRUE, tailLow},
        {"tilted ground, 0.15 m below", tilted, KxVec3(), 0.0, KxVec3(0, -3.15 + 1.3, 0), KXFALSE, KxVec3()},
        {"vertical ground is never struck", KxVec3(1, 0, 0), KxVec3(), 0.0, KxVec3(0, -100, 0), KXFALSE, KxVec3()},
    };
    for (const Case &c : cases) {
        TestExistence a;
        a.SetCollisionShell(MakePointShell({nose, tailHigh, tailLow}));
        a.Place(c.objectPos);
        // The strike test reads the placed shell, so the shell has to receive the object's matrix
        // after Place and before the test.
        a.SetTransformationToCollisionShell(a.GetMatrix());
        a.terrainNormal = c.normal;
        a.terrainPoint = c.point;
        a.terrainElevation = c.elevation;
        // A value no case expects, so a contact that was not written shows up. It is compared only
        // after a strike; without one its content is left open.
        KxVec3 contact(-7, -7, -7);
        EXPECT_EQ(c.expected, a.TestTailStrike(contact)) << c.what;
        if (c.expected == KXTRUE) {
            ExpectNear(c.contact, contact, c.what);
        }
    }

    // The ground is 100 m above the object's origin, so even a single vertex there would count as
    // a strike; with no vertices there is nothing to strike.
    TestExistence empty;
    KxVec3 contact;
    empty.terrainElevation = 100.0;
    EXPECT_EQ(KXFALSE, empty.TestTailStrike(contact)) << "no shell";
}

TEST(ExistenceRegions, RunwayAndDeadLockFreeAirport)
{
    KxSceneryRectRegion runway, taxiway, area, freeArea, freeRunway;
    runway.id = WZ_RGNID_RUNWAY;
    taxiway.id = WZ_RGNID_TAXIWAY;
    area.id = WZ_RGNID_AIRPORT_AREA;
    freeArea.id = WZ_RGNID_AIRPORT_AREA;
    freeArea.SetSubClassType(KxSceneryRectRegion::DEADLOCKFREEAP);
    // A runway carrying the dead-lock-free mark shows that the mark alone is not enough: it counts
    // only on an airport area.
    freeRunway.id = WZ_RGNID_RUNWAY;
    freeRunway.SetSubClassType(KxSceneryRectRegion::DEADLOCKFREEAP);

    struct Case {
        const char *what;
        KXBOOL cached;
        std::initializer_list<const KxSceneryRectRegion *> regions;
        const KxSceneryRectRegion *runway;
        KXBOOL deadLockFree;
    };
    // The first case lists a runway and a dead-lock-free area but is marked as not cached, so both
    // queries must ignore the list. In the last case the free area comes after a plain one and a
    // runway, so the search may not stop at the first airport area.
    const Case cases[] = {
        {"not cached", KXFALSE, {&runway, &freeArea}, nullptr, KXFALSE},
        {"no regions", KXTRUE, {}, nullptr, KXFALSE},
        {"taxiway, then runway", KXTRUE, {&taxiway, &runway}, &runway, KXFALSE},
        {"the first runway", KXTRUE, {&freeRunway, &runway}, &freeRunway, KXFALSE},
        {"plain airport area", KXTRUE, {&area}, nullptr, KXFALSE},
        {"dead-lock-free area among others", KXTRUE, {&area, &runway, &freeArea}, &runway, KXTRUE},
    };
    for (const Case &c : cases) {
        TestExistence a;
        a.rectRegionCached = c.cached;
        for (const KxSceneryRectRegion *rgn : c.regions) {
            a.rectRegion.AppendItem(rgn);
        }
        EXPECT_EQ(c.runway, a.IsInsideRunway()) << c.what;
        EXPECT_EQ(c.deadLockFree, a.IsInDeadLockFreeAirport()) << c.what;
    }
}

// The path's points go up the scenery tree: the point set's placement, then its owner's.
TEST(ExistenceMotionPath, PointsInWorldCoordinates)
{
    KxScenery owner;
    owner.pos = KxVec3(0, 0, 100);
    KxSceneryPointSet pst;
    pst.owner = &owner;
    pst.pos = KxVec3(10, 0, 0);
    pst.att = KxAtt3(pi / 2, 0, 0);  // its x runs along +z of its owner, its z along -x
    const KxVec3 pts[3] = {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(0, 2, 3)};
    // The last argument makes the set a loop, which SetMotionPath has to carry over into
    // motionPathIsLoop.
    ASSERT_EQ(KXOK, pst.SetPointList(3, pts, KXTRUE));

    TestExistence a;
    a.SetMotionPath(&pst);
    EXPECT_EQ(&pst, a.motionPath);
    EXPECT_EQ(KXTRUE, a.motionPathIsLoop);
    ASSERT_EQ(3, a.motionPathPoint.GetN());
    ExpectNear(KxVec3(10, 0, 100), a.motionPathPoint[0], "origin of the point set");
    ExpectNear(KxVec3(10, 0, 101), a.motionPathPoint[1], "one along its x");
    // The point (0, 2, 3) turns to (-3, 2, 0), moves with the point set to (7, 2, 0) and with the
    // owner to (7, 2, 100). Applying the owner before the turn would give another point.
    ExpectNear(KxVec3(7, 2, 100), a.motionPathPoint[2], "up and along its z");

    // Null takes away the pointer, the loop flag and the points together, whereas CleanUp leaves
    // the points.
    a.SetMotionPath(nullptr);
    EXPECT_EQ(nullptr, a.motionPath);
    EXPECT_EQ(KXFALSE, a.motionPathIsLoop);
    EXPECT_EQ(0, a.motionPathPoint.GetN());
}

TEST(ExistenceProperty, PlacementAndHeightAboveGround)
{
    TestExistence a;
    // The object has no collision shell here, so the approximate radius checked below can only
    // come from the property.
    a.prop.SetOutsideRadius(12.5);
    a.Place(KxVec3(1, 250, 3), KxAtt3(0.5, 0, 0));
    a.terrainElevation = 40.0;
    ExpectNear(KxVec3(1, 250, 3), a.GetPosition(), "position");
    EXPECT_DOUBLE_EQ(0.5, a.GetAttitude().h());
    // The height above ground is the object's y less the terrain elevation: 250 - 40 = 210.
    EXPECT_DOUBLE_EQ(210.0, a.GetAGL());
    EXPECT_DOUBLE_EQ(12.5, a.GetApproximatedCollideRadius());
    EXPECT_EQ(nullptr, a.GetAdditionalView(0));
    KxVec3 local;
    // The last argument 1.0 treats the vector as a point, so the translation takes part; with 0
    // only the rotation would act.
    a.GetInverseMatrix().Mul(local, KxVec3(1, 250, 3), 1.0);
    ExpectNear(KxVec3(), local, "inverse matrix takes the position to the origin");
}

// A model of one part whose second state moves and hides it: resetting forgets the states
// of both models and puts every part in its first state.
TEST(ExistenceModels, ResetDnmStatePutsEveryPartInStateZero)
{
    // The last number of an STA line tells whether the part is shown: 1 in the first state, 0 in
    // the second. The first state is itself offset by 0.5 along x, so returning to it differs from
    // merely putting the part back at its origin.
    const char *const text[] = {"DYNAMODEL",
                                "DNMVER 1",
                                "PLG flap",
                                "CLA 1",
                                "NVT 3",
                                "V 0 0 0",
                                "V 1 0 0",
                                "V 0 1 0",
                                "COL 255 0 0",
                                "POS 0 0 0 0 0 0",
                                "CNT 0 0 0",
                                "PAX 0 0 2",
                                "STA 0.5 0 0 0 0 0 1",
                                "STA 0 0 1 16384 0 0 0",
                                "END",
                                nullptr};
    TestExistence a;
    {
        KxTextMemoryInputStream in(text);
        KxRecordingOutput quiet;
        ASSERT_EQ(KXOK, a.vis.Load(in, nullptr));
    }
    ASSERT_EQ(KXTRUE, a.vis.HasModel());
    const int flap = a.vis.GetDnmNodeNumberFromName("flap");
    ASSERT_NE(KxVisualDnm::NO_NODE, flap);
    // The copy has its parts in the same order, so the number found in vis also finds the flap in
    // lod.
    a.lod = a.vis;

    for (WzVisualDnm *model : {&a.vis, &a.lod}) {
        // Both models are first taken to the second state and checked to be hidden, so the reset
        // has something to undo in each.
        model->SetState(1, 1);
        ASSERT_NE(nullptr, model->GetNodeState(flap));
        ASSERT_EQ(KXFALSE, model->GetNodeState(flap)->IsShown());
    }
    a.ResetDnmState();
    for (WzVisualDnm *model : {&a.vis, &a.lod}) {
        const KxShellDnmContainer::NodeState *state = model->GetNodeState(flap);
        ASSERT_NE(nullptr, state);
        EXPECT_EQ(KXTRUE, state->IsShown());
        ExpectNear(KxVec3(0.5, 0, 0), state->pos, "the first state's offset");
    }
}

// A shared mesh is read, not copied, by the objects given it, and outlives its giver; each
// object places a copy of its own; null clears both shells.
TEST(ExistenceCollisionShell, SharedMeshIsHeldByEveryObjectGivenIt)
{
    std::shared_ptr<WzVisualSrf> mesh = std::make_shared<WzVisualSrf>(MakeBoxShell(KxVec3(-1, -1, -4), KxVec3(1, 1, 4)));
    // Done while the mesh can still be changed, since the objects receive it as const.
    mesh->Encache();
    TestExistence a, b;
    a.SetCollisionShell(std::shared_ptr<const WzVisualSrf>(mesh));
    b.SetCollisionShell(std::shared_ptr<const WzVisualSrf>(mesh));
    // A plain address for comparison only. Once mesh is reset, the two objects are the only owners
    // and keep the mesh alive.
    const WzVisualSrf *const held = mesh.get();
    mesh.reset();
    EXPECT_EQ(held, &a.UntransformedCollisionShell());
    EXPECT_EQ(held, &b.UntransformedCollisionShell());
    EXPECT_EQ(8, a.UntransformedCollisionShell().GetNumVertex());

    KxMatrix4x4 placed, m;
    placed.Translate(10.0, 0.0, 0.0);
    // Only a is placed. If the transformed shell were shared as the mesh is, b would move with it.
    a.SetTransformationToCollisionShell(placed);
    b.TransformedCollisionShell().GetMatrix(m);
    EXPECT_TRUE(SameMatrix(KxMatrix4x4(), m)) << "each object places its own copy";
    KxVec3 mn, mx;
    a.GetCollisionShellBbx(mn, mx);
    ExpectNear(KxVec3(1, 1, 4), mx, "box from the shared mesh");

    // The empty pointer is given its full type so that the shared overload is chosen. Only a lets
    // go of the mesh; b still holds it with its eight vertices.
    a.SetCollisionShell(std::shared_ptr<const WzVisualSrf>());
    EXPECT_EQ(0, a.TransformedCollisionShell().GetNumVertex());
    EXPECT_EQ(0, a.UntransformedCollisionShell().GetNumVertex());
    EXPECT_EQ(8, b.UntransformedCollisionShell().GetNumVertex());
}
