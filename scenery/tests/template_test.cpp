/*
 * Checks how placements get their models through templates. A placement carries a name; linking
 * walks the scenery tree and stores in each placement a pointer to the first template of that
 * name, and the template loads its model file when GetDnm first needs it. The lists of templates
 * belong to the tests, so a test unlinks or deletes its placements before it cleans up the list. A
 * placement's box depends on the link, so the scenery box is recomputed after linking.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "scenery/kxscenery.h"
#include "scenery/tests/scenery_support.h"
#include "shell/tests/kxshellfixture.h"

namespace {

// These stand at namespace scope so that they outlive the list containers which draw on them.
KxListAllocator<KxSceneryGndObjTemplate> gndTmplAllocator(4);
KxListAllocator<KxSceneryAirTemplate> airTmplAllocator(4);

// Serves ground and air templates alike. Initialize has to come before the setters, because it
// clears both the name and the file name.
template <class T>
T &AddTemplate(KxListContainer<T> &list, const char *name, const char *dnm = "")
{
    T &t = list.Create()->value;
    t.Initialize();
    t.SetObjName(name);
    t.SetDnmFileName(dnm);
    return t;
}

TEST(SceneryTemplateTest, PlacementsLinkTheFirstTemplateOfTheirNameThroughTheTree)
{
    KxListContainer<KxSceneryGndObjTemplate> gndTmpl(gndTmplAllocator);
    const KxSceneryGndObjTemplate &tank1 = AddTemplate(gndTmpl, "TANK");
    AddTemplate(gndTmpl, "TANK");  // a second of the same name is never linked
    const KxSceneryGndObjTemplate &sam = AddTemplate(gndTmpl, "SAM");

    KxScenery root;
    KxSceneryGndObj &tank = AddGnd(root, "TANK");
    KxSceneryGndObj &lower = AddGnd(root, "tank");
    KxSceneryGndObj &kept = AddGnd(root, "RADAR");
    KxScenery &child = root.CreateChildScenery()->value;
    KxSceneryGndObj &deep = AddGnd(child.CreateChildScenery()->value, "SAM");
    // Stands for a link made by an earlier pass. Linking leaves it alone when no template has the
    // placement's name, but unlinking removes it although it does not come from gndTmpl.
    KxSceneryObjTemplate earlier;
    kept.linkedTemplate = &earlier;

    // One call on the root reaches each level below it, down to the grandchild scenery.
    root.LinkGndObjTemplate(gndTmpl);
    struct {
        const char *what;
        const KxSceneryGndObj &placement;
        const KxSceneryObjTemplate *linked;
    } cases[] = {
        {"first of two templates of one name", tank, &tank1},
        {"names compare case-sensitively", lower, nullptr},
        {"no template of its name: the earlier link stays", kept, &earlier},
        {"a grand child's placement", deep, &sam},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.linked, c.placement.GetLinkedObjTemplate());
    }

    root.UnlinkGndObjTemplate();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(nullptr, c.placement.GetLinkedObjTemplate());
    }
    gndTmpl.CleanUp();
}

TEST(SceneryTemplateTest, AircraftLinkWholeTreesOrOnePlacement)
{
    KxListContainer<KxSceneryAirTemplate> airTmpl(airTmplAllocator);
    const KxSceneryAirTemplate &jet = AddTemplate(airTmpl, "JET");
    KxScenery root;
    KxSceneryAir &a = AddAir(root, "JET");
    KxSceneryAir &b = AddAir(root.CreateChildScenery()->value, "JET");
    KxSceneryGndObj &g = AddGnd(root, "JET");  // ground objects are not aircraft

    // Links the one given placement, even though it belongs to a child of root; a has the same
    // name and must stay unlinked.
    root.LinkAirTemplate(b, airTmpl);
    EXPECT_EQ(nullptr, a.GetLinkedObjTemplate());
    EXPECT_EQ(&jet, b.GetLinkedObjTemplate());
    root.LinkAirTemplate(airTmpl);
    EXPECT_EQ(&jet, a.GetLinkedObjTemplate());
    EXPECT_EQ(nullptr, g.GetLinkedObjTemplate());
    root.UnlinkAirTemplate();
    EXPECT_EQ(nullptr, a.GetLinkedObjTemplate());
    EXPECT_EQ(nullptr, b.GetLinkedObjTemplate());

    // A placement handed out again in a used slot starts unlinked.
    root.LinkAirTemplate(airTmpl);
    // The links were made again just before, so the slots hold pointers to the old template when
    // they are given back. CreateAir has to clear the link of a reused one. The references a and b
    // must not be used after this.
    root.DeleteList(&root);
    KxSceneryAir &again = root.CreateAir()->value;
    EXPECT_EQ(nullptr, again.GetLinkedObjTemplate());
    airTmpl.CleanUp();
}

TEST(SceneryTemplateTest, PlacementBoxIsTheLinkedModelsAndTheOriginWithout)
{
    // The file exists as long as this object does, so the object has to be alive when the template
    // first loads its model.
    const KxTestTempFile model("scenery_template_box.dnm", BoxSrf(KxVec3(-2, 0, -3), KxVec3(2, 5, 3)));
    KxListContainer<KxSceneryGndObjTemplate> gndTmpl(gndTmplAllocator);
    AddTemplate(gndTmpl, "HANGAR", model.Name());
    KxScenery root;
    KxSceneryGndObj &hangar = AddGnd(root, "HANGAR");
    hangar.pos.Set(100, 0, 0);
    KxSceneryGndObj &bare = AddGnd(root, "NOTHING");
    bare.pos.Set(-50, 0, 0);

    KxVec3 box[2];
    hangar.GetBoundingBox(box);
    // The sum of two squared lengths is zero only if both corners are at the origin.
    EXPECT_EQ(0.0, box[0].GetSquareLength() + box[1].GetSquareLength());
    root.RecomputeBoundingBox();
    root.GetBoundingBox(box);
    EXPECT_EQ(-50.0, box[0].x);  // an unlinked placement is a point at its position
    EXPECT_EQ(100.0, box[1].x);
    EXPECT_EQ(0.0, box[1].y);

    root.LinkGndObjTemplate(gndTmpl);
    // Asking for the box makes the linked template load its file. The result is in the model's own
    // coordinates, without the placement's position.
    hangar.GetBoundingBox(box);
    EXPECT_EQ(0.0, (box[0] - KxVec3(-2, 0, -3)).GetSquareLength());
    EXPECT_EQ(0.0, (box[1] - KxVec3(2, 5, 3)).GetSquareLength());
    root.RecomputeBoundingBox();
    root.GetBoundingBox(box);
    // The position of 100 plus the model's half width of 2. The far end in x is still set by the
    // unlinked placement at -50.
    EXPECT_EQ(102.0, box[1].x);
    EXPECT_EQ(5.0, box[1].y);
    EXPECT_EQ(-3.0, box[0].z);
    root.UnlinkGndObjTemplate();
    gndTmpl.CleanUp();
}

TEST(SceneryTemplateTest, ModelIsLoadedOnceAndAMissingFileIsTriedAgain)
{
    const std::string late = testing::TempDir() + "scenery_template_late.dnm";
    // Removes a file left by an earlier run, so that the first attempt finds none.
    std::remove(late.c_str());
    KxSceneryObjTemplate t;
    t.SetDnmFileName(late.c_str());
    KxRecordingOutput recording;
    KxVec3 box[2];
    t.GetDnm().GetBoundingBox(box);
    // A missing file does not count as loaded, so each later GetDnm tries again. The returned
    // object can be used meanwhile, but it has no model.
    EXPECT_EQ(KXFALSE, t.dnmLoaded);
    EXPECT_EQ(nullptr, t.GetDnm().GetModel());
    {
        const KxTestTempFile model("scenery_template_late.dnm", BoxSrf(KxVec3(0, 0, 0), KxVec3(1, 2, 3)));
        t.GetDnm().GetBoundingBox(box);
        EXPECT_EQ(KXTRUE, t.dnmLoaded);
        EXPECT_EQ(0.0, (box[1] - KxVec3(1, 2, 3)).GetSquareLength());
    }
    t.GetDnm().GetBoundingBox(box);  // the file is gone: the loaded model stays
    EXPECT_EQ(0.0, (box[1] - KxVec3(1, 2, 3)).GetSquareLength());
    // Neither the failed attempts nor the load printed anything: a missing file is passed over in
    // silence.
    EXPECT_EQ("", recording.Take());

    const KxTestTempFile notModel("scenery_template_bad.dnm", "PICTURE\nnot a model at all\n");
    KxSceneryObjTemplate bad;
    bad.SetDnmFileName(notModel.Name());
    bad.GetDnm();
    bad.GetDnm();
    // A file that exists but is no model does count as loaded, with a null model. That is why the
    // repeated calls neither read it again nor repeat the warning.
    EXPECT_EQ(KXTRUE, bad.dnmLoaded);
    EXPECT_EQ(nullptr, bad.GetDnm().GetModel());
    const std::string printed = recording.Take();
    const std::string warning = std::string("Warning: Cannot Load ") + notModel.Name() + " (Is it a dynamic model?)\n";
    EXPECT_NE(std::string::npos, printed.find(warning)) << printed;
    // Searching from both ends gives the same position only if the text occurs once.
    EXPECT_EQ(printed.find(warning), printed.rfind(warning)) << "warned once";

    // Besides clearing the names, this resets the loaded flag, so the template can be given
    // another file and load it.
    bad.Initialize();
    EXPECT_EQ(KXFALSE, bad.dnmLoaded);
    EXPECT_STREQ("", bad.ObjName());
    EXPECT_STREQ("", bad.dnmFileName.Txt());
}

}  // namespace
