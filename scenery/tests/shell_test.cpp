/*
 * Loads mesh texts into a scenery shell's visual and collision meshes, builds the collision
 * lattice over whichever of the two serves, and writes both meshes out to be read again. The
 * shells belong to a KxScenery, so a reference to one is good only until DeleteList or the end of
 * that scenery. The table tests make a new scenery for each row, so no mesh carries over, while a
 * second LoadSrf within a row adds to the first. The lattice has to be built after the loads, from
 * the meshes present at that time.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/kxtextmemoryoutputstream.h"
#include "base/kxconstants.h"
#include "scenery/kxscenery.h"
#include "scenery/tests/scenery_support.h"

namespace {

struct MergeCase {
    const char *what;
    std::string first, second;  // second empty: one file only
    KXRESULT result;            // of the last load
    long long nVertex, nPolygon;
};

TEST(SceneryShellTest, LoadSrfMergesPackedTextsAndStopsAtARefusedLine)
{
    const std::string tri = TriangleSrf(KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(0, 1, 0));
    const std::string box = BoxSrf(KxVec3(0, 0, 0), KxVec3(1, 1, 1));
    // Merging adds the counts and does not join equal vertices: the triangle has 3 vertices and 1
    // polygon, the box 8 and 6, so together they give 11 and 7 although three corners coincide. In
    // the last row the triangle's 3 vertices and the one read before "V 1" give 4.
    const MergeCase cases[] = {
        {"one triangle", tri, "", KXOK, 3, 1},
        {"box", box, "", KXOK, 8, 6},
        {"two files merge into one mesh", tri, box, KXOK, 11, 7},
        {"empty text is an empty merge", "", "", KXOK, 0, 0},
        {"third line refused: the first two lines' vertex stays", "SURF\nV 0 0 0\nV 1\nV 0 1 0\nEND\n", "", KXERR, 1, 0},
        {"refused line in the second file keeps the first", tri, "SURF\nV 5 5 5\nV 1\nEND\n", KXERR, 4, 1},
    };
    for (const MergeCase &c : cases) {
        SCOPED_TRACE(c.what);
        KxScenery scn;
        KxSceneryShell &s = scn.CreateShell()->value;
        KxTextFile file;
        FillTextFile(file, c.first);
        KXRESULT r = s.LoadSrf(file);
        if (!c.second.empty()) {
            // The first of two loads must succeed, because c.result describes the second one only.
            ASSERT_EQ(KXOK, r);
            // Refilling replaces the old lines, otherwise the first mesh would be merged twice.
            FillTextFile(file, c.second);
            r = s.LoadSrf(file);
        }
        EXPECT_EQ(c.result, r);
        EXPECT_EQ(c.nVertex, s.shell.GetNumVertex());
        EXPECT_EQ(c.nPolygon, s.shell.GetNumPolygon());
        EXPECT_EQ(0, s.collShell.GetNumVertex());  // LoadSrf never fills the collision shell
    }
}

TEST(SceneryShellTest, CollisionDomainIsTheCollisionShellWhenItHasAPolygon)
{
    const std::string box = BoxSrf(KxVec3(0, 0, 0), KxVec3(4, 4, 4));
    const std::string tri = TriangleSrf(KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(0, 1, 0));
    struct {
        const char *what;
        std::string model, coll;
        KXRESULT lattice;
        long long domainPolygons;
        bool collisionShellServes;
    } cases[] = {
        {"no collision shell: the model", box, "", KXOK, 6, false},
        {"one-polygon collision shell: that polygon only", box, tri, KXOK, 1, true},
        {"collision shell of vertices only: the model", box, "SURF\nV 0 0 0\nEND\n", KXOK, 6, false},
        {"both empty: no lattice", "", "", KXERR, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        KxScenery scn;
        KxSceneryShell &s = scn.CreateShell()->value;
        KxTextFile file;
        FillTextFile(file, c.model);
        ASSERT_EQ(KXOK, s.LoadSrf(file));
        FillTextFile(file, c.coll);
        ASSERT_EQ(KXOK, s.LoadCollSrf(file));
        EXPECT_EQ(c.domainPolygons, s.GetCollisionShell().GetNumPolygon());
        // Addresses are compared because counts can't tell two empty shells apart: in the last row
        // both have 0 polygons, and the model is still the one returned.
        EXPECT_EQ(c.collisionShellServes, &s.GetCollisionShell() == &s.collShell);
        EXPECT_EQ(c.lattice, s.CacheCollLattice());
        // A lattice over the domain names its polygons as candidates of a polygon inside it.
        const KxVec3 probe[3] = {KxVec3(0.1, 0.1, 0.0), KxVec3(0.5, 0.1, 0.0), KxVec3(0.1, 0.5, 0.0)};
        // The probe lies in the plane z = 0, inside both the box's bottom face and the triangle
        // (0.5 + 0.1 is less than 1), so it suits each row. After a failed CacheCollLattice the
        // query may still be made and finds no candidates.
        EXPECT_EQ(c.lattice == KXOK, s.collLattice.GetPolygonIntersectionCandidate(3, probe).GetN() > 0);
    }
}

TEST(SceneryShellTest, CreateShellResetsAReusedSlotAndInitializeKeepsTheCollisionFileName)
{
    KxScenery scn;
    KxSceneryShell *first =
        &AddShell(scn, BoxSrf(KxVec3(0, 0, 0), KxVec3(1, 1, 1)), KxVec3(5, 0, 0), 1.0, TriangleSrf(KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(0, 1, 0)));
    // Both strings are set so that the one Initialize keeps and the one it clears can be told
    // apart.
    first->collFileName.Set("coll.srf");
    first->tag.Set("HANGAR");
    first->Initialize();
    EXPECT_STREQ("coll.srf", first->collFileName.Txt());
    EXPECT_STREQ("", first->GetTag());
    EXPECT_EQ(0, first->shell.GetNumVertex());
    EXPECT_EQ(0, first->collShell.GetNumVertex());

    // This shell has a mesh and a position away from the origin, so anything left behind in a
    // reused slot would show below.
    AddShell(scn, BoxSrf(KxVec3(0, 0, 0), KxVec3(1, 1, 1)), KxVec3(5, 0, 0));
    // A null pointer starts the walk at the head of the list. The key is copied because the shell
    // is gone after DeleteList, and so is the object behind first.
    const unsigned int oldKey = scn.FindNextShell(nullptr)->value.GetSearchKey();
    scn.DeleteList(&scn);
    KxSceneryShell &again = scn.CreateShell()->value;  // the pool hands a used slot back
    EXPECT_EQ(0, again.shell.GetNumVertex());
    EXPECT_EQ(0, again.collShell.GetNumVertex());
    EXPECT_EQ(KxSceneryItem::SHELL, again.GetObjType());
    EXPECT_EQ(&scn, again.GetOwner());
    EXPECT_EQ(0.0, (again.GetPosition() - KxOrigin()).GetSquareLength());
    // Keys go on growing when slots are reused, so a key remembered from a deleted shell does not
    // match the new shell in its place.
    EXPECT_GT(again.GetSearchKey(), oldKey);
    EXPECT_EQ(&again, again.GetShell());
    EXPECT_EQ(nullptr, again.GetRectRegion());
    EXPECT_EQ(KXERR, again.CacheCollLattice());
}

TEST(SceneryShellTest, SceneryBoxTakesThePlacedModel)
{
    KxScenery scn;
    AddShell(scn, BoxSrf(KxVec3(-1, 0, -2), KxVec3(1, 3, 2)), KxVec3(100, 0, 0), 3.141592653589793 / 2.0);
    scn.RecomputeBoundingBox();
    KxVec3 box[2];
    scn.GetBoundingBox(box);
    // Turned by 90 degrees, the model's z extent of 2 lies along x.
    EXPECT_NEAR(0.0, box[0].x, 1e-9);  // the origin is always in the box
    EXPECT_NEAR(102.0, box[1].x, 1e-9);
    EXPECT_NEAR(3.0, box[1].y, 1e-9);
    // The model's x extent of 1 now lies along z, from -1 to 1. Taking the larger absolute value
    // keeps the check independent of the direction of the turn.
    EXPECT_NEAR(1.0, std::max(std::fabs(box[0].z), std::fabs(box[1].z)), 1e-9);
}

TEST(SceneryShellTest, SaveWritesAMeshThatLoadsBackAndReportsAFailedWrite)
{
    KxScenery scn;
    KxSceneryShell &s =
        AddShell(scn, BoxSrf(KxVec3(0, 0, 0), KxVec3(2, 2, 2)), KxVec3(0, 0, 0), 0.0, TriangleSrf(KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(0, 1, 0)));
    // Both meshes are written in the same text form, so LoadSrf can read back the collision mesh
    // too.
    for (int coll = 0; coll < 2; ++coll) {
        SCOPED_TRACE(coll ? "collision shell" : "model");
        KxTextMemoryOutputStream out;
        ASSERT_EQ(KXOK, coll ? s.SaveCollSrf(out) : s.Save(out));
        KxTextFile file;
        for (long long i = 0; i < out.GetNumLine(); ++i) {
            file.CreateNewLine()->value = out[i];
        }
        // The list grows while s is in use, which is allowed because new shells do not move the
        // existing ones.
        KxSceneryShell &back = scn.CreateShell()->value;
        ASSERT_EQ(KXOK, back.LoadSrf(file));
        // The cast gives both arms of the conditional one type, so that from refers to the shell's
        // own mesh.
        const KxShellExt &from = coll ? (const KxShellExt &)s.collShell : s.shell;
        EXPECT_EQ(from.GetNumVertex(), back.shell.GetNumVertex());
        EXPECT_EQ(from.GetNumPolygon(), back.shell.GetNumPolygon());
        KxVec3 a[2], b[2];
        from.GetBoundingBox(a);
        back.shell.GetBoundingBox(b);
        // Exact comparison works because the coordinates are the whole numbers 0, 1 and 2, which
        // decimal text holds without rounding.
        EXPECT_EQ(0.0, (a[0] - b[0]).GetSquareLength());
        EXPECT_EQ(0.0, (a[1] - b[1]).GetSquareLength());
    }
    // On Linux this device can be opened but refuses written data for lack of space, so the error
    // has to be noticed while writing or closing, not at opening.
    EXPECT_EQ(KXERR, s.Save("/dev/full"));
}

}  // namespace
