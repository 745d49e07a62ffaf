/*
 * Checks that SaveFld writes text from which the same scenery can be read back. Most tests build a
 * tree in code with MakeRichField or the support helpers, save it to memory with SaveToLines, read
 * it into an empty scenery with LoadLines and compare the two with ExpectSameScenery. Others look
 * at the text itself: its settings, file names, packed line counts and rounding. The last two
 * cover saves that must fail, because of a name that would not survive reading or a file that
 * cannot be opened or written.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/kxtextmemoryoutputstream.h"
#include "base/tests/kxrecordingoutput.h"
#include "scenery/kxscenery.h"
#include "scenery/tests/scenery_support.h"

namespace {

const std::string saveFldDir = std::string(KX_TEST_DATA_DIR) + "/fld";

// Gives pointers that can be written through, even from a const list, because tests use them to
// spoil names in a finished scenery. They point into the list's nodes and end with them.
template <class T>
std::vector<T *> SavedItems(const KxListContainer<T> &list)
{
    std::vector<T *> v;
    for (KxListItem<T> *i = list.GetFirst(); i != nullptr; i = i->GetNext()) {
        v.push_back(&i->value);
    }
    return v;
}

// Copies each line into a string of its own, so the result outlives the stream it came from.
std::vector<std::string> Lines(const KxTextMemoryOutputStream &out)
{
    std::vector<std::string> v;
    for (long long i = 0; i < out.GetNumLine(); ++i) {
        v.push_back(out[i].Txt());
    }
    return v;
}

// Every line gets a line feed, the last one too. A search for some text plus a line feed therefore
// matches only where a line ends.
std::string Joined(const std::vector<std::string> &lines)
{
    std::string s;
    for (const std::string &l : lines) {
        s += l + "\n";
    }
    return s;
}

// Saves scn to memory; the lines, or none when the save failed (res tells).
std::vector<std::string> SaveToLines(KxScenery &scn, KXRESULT &res)
{
    KxTextMemoryOutputStream out;
    // Saving changes the scenery, as it gives the items their numbered file names; that is why scn
    // is not const.
    res = scn.SaveFld(out);
    return Lines(out);
}

// Reads saved lines into a fresh scenery the way a field file is read.
KXRESULT LoadLines(KxScenery &scn, const std::vector<std::string> &lines)
{
    // No directory is given: the saved text carries its meshes, pictures and children as packed
    // blocks, so nothing has to be looked up on disk.
    scn.BeginLoadFld(nullptr);
    KXRESULT res = KXOK;
    for (const std::string &l : lines) {
        if (scn.LoadFldOneLine(l.c_str()) != KXOK) {
            res = KXERR;
            break;
        }
    }
    // Reached after a refused line too, so each BeginLoadFld has its EndLoadFld.
    scn.EndLoadFld();
    return res;
}

// Fills the drawing through the reader for picture files, so its elements are made just as they
// are when a field is loaded. A failed ASSERT leaves only this helper.
void AddPicture(KxScenery2DDrawing &item, const std::vector<std::string> &lines)
{
    KxTextFile file;
    std::string text;
    for (const std::string &l : lines) {
        text += l + "\n";
    }
    FillTextFile(file, text);
    ASSERT_EQ(KXOK, item.GetDrawing().LoadPc2(file));
}

// Null starts the walk, and null comes back after the last element, so an empty drawing gives 0.
long CountElements(const KxScenery2DDrawing &item)
{
    long n = 0;
    for (const Kx2DDrawing::ElemItem *e = item.GetDrawing().FindNextElem(nullptr); e != nullptr; e = item.GetDrawing().FindNextElem(e)) {
        ++n;
    }
    return n;
}

// A field with one item of every kind, odd values everywhere, a child scenery holding a
// grandchild, and air routes of every segment kind.
void MakeRichField(KxScenery &root)
{
    // The blank is deliberate: this name is written with an underscore in its place, which the
    // round trip test expects.
    root.idName.Set("North Strip");
    root.groundColor.SetIntRGB(10, 20, 30);
    root.skyColor.SetIntRGB(200, 210, 220);
    // This setting, the default area and canResume all differ from what an untouched scenery
    // writes, so a setting lost on the way does not come back right by chance.
    root.groundSpecular = KXTRUE;
    root.defAreaType = KXSCNAREA_WATER;
    root.baseElevation = 12.34;
    root.magneticVariation = -7.5 * M_PI / 180.0;
    root.canResume = KXFALSE;

    // A box to see and a single triangle for collisions: exchanged meshes would show in the
    // polygon counts.
    KxSceneryShell &withColl = AddShell(root, BoxSrf(KxVec3(0, 0, 0), KxVec3(10, 5, 20)), KxVec3(1.25, 2.5, -3.75), 0.5,
                                        TriangleSrf(KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(0, 1, 0)));
    withColl.id = 11;
    withColl.tag.Set("hangar one");
    withColl.visibleDist = 2500.0;
    // No collision mesh here, so the saved text must do without one and still read back.
    AddShell(root, TriangleSrf(KxVec3(0, 0, 0), KxVec3(5, 0, 0), KxVec3(0, 0, 5)), KxVec3(-100, 0, 50));

    // 3 by 2 blocks and not a square, so that exchanged directions are noticed.
    KxSceneryElevationGrid &grid = AddFlatGrid(root, 3, 2, 10.0, 4.5);
    grid.pos = KxVec3(-50, 1, -60);
    grid.id = 12;

    KxScenery2DDrawing &map = root.CreateMap()->value;
    // Two elements here against one in the sign board, which tells the two drawings apart when
    // elements are counted.
    AddPicture(map, {"Pict2", "PLG", "VER 0 0", "VER 100 0", "VER 100 30", "ENDO", "LSQ", "VER 0 0", "VER 5 5", "ENDO", "ENDPICT"});
    map.pos = KxVec3(10, 0, 20);
    map.att.Set(M_PI / 2.0, 0.0, 0.0);
    map.tag.Set("main map");
    KxScenery2DDrawing &sign = root.CreateSignBoard()->value;
    AddPicture(sign, {"Pict2", "PST", "VER 1 1", "ENDO", "ENDPICT"});
    sign.pos = KxVec3(0, 3, -50);

    KxSceneryRectRegion &rgn = AddRegion(root, 3, "apron", -5.5, -6.25, 7.125, 8.0);
    rgn.subClassType = KxSceneryRectRegion::DEADLOCKFREEAP;
    AddRegion(root, 4, "", 0, 0, 1, 1);

    AddPointSet(root, 21, "lake", KXSCNAREA_WATER, {KxVec2(0, 0), KxVec2(10, 0), KxVec2(10, 10)});
    // An open line without a tag, against the closed and tagged lake above it.
    KxSceneryPointSet &line = AddPointSet(root, 22, "", KXSCNAREA_NOAREA, {KxVec2(1.5, 2.5), KxVec2(3.5, -4.5)});
    line.isLoop = KXFALSE;

    KxSceneryGndObj &tank = root.CreateGndObj()->value;
    tank.objName.Set("TANK");
    tank.iff = 2;
    // Larger than 2147483647, the top of a signed 32-bit number, so it comes back only if it is
    // written and read as unsigned.
    tank.flag = 4000000000u;
    tank.primaryTarget = KXTRUE;
    // A blank in a motion path name must survive, unlike one in the scenery's name; objName may
    // not hold a blank at all.
    tank.motionPathName.Set("path one");
    tank.motionPathOffset = KXTRUE;
    tank.pos = KxVec3(5, 0, 6);
    tank.tag.Set("tank 1");
    KxSceneryGndObj &truck = root.CreateGndObj()->value;
    // Only a name is set; every other value is the starting one, which must survive as well.
    truck.objName.Set("TRUCK");

    KxSceneryAir &jet = root.CreateAir()->value;
    jet.objName.Set("JET-1");
    jet.iff = 1;
    jet.flag = 3;
    jet.fuel = 55;
    jet.speed = 123.45;
    jet.landWhenLowFuel = 0.25;
    jet.landingGear = KXFALSE;
    jet.action.actionType = KxSceneryAirAction::ACTION_FLYAIRROUTE;
    jet.action.airRouteTag.Set("west route");
    jet.pos = KxVec3(0, 1000, 0);
    jet.att.Set(0.25, -0.125, 0.0625);
    KxSceneryAir &circler = root.CreateAir()->value;
    circler.objName.Set("PROP");
    circler.action.actionType = KxSceneryAirAction::ACTION_CIRCLE;

    KxSceneryAirRoute &route = *root.GetAirRoute(root.CreateAirRoute());
    route.routeTag.Set("west route");
    // AddSequence returns the index of the new segment, which the setters below need.
    const long fix = route.AddSequence(KxSceneryAirRoute::ROUTE_SEGMENT_FIX);
    route.SetSequenceLabel(fix, "FIX1");
    route.SetSequenceAltitude(fix, 1524.0);
    const long ap = route.AddSequence(KxSceneryAirRoute::ROUTE_SEGMENT_AIRPORT);
    route.SetSequenceLabel(ap, "RWY09");
    route.AddSequenceILS(ap, "ILS09");
    route.AddSequenceILS(ap, "ILS27");
    route.SetSequenceBeginApproachDist(ap, 20000.0);
    route.SetTakeOffClimbAltitude(ap, 914.4);
    const long cv = route.AddSequence(KxSceneryAirRoute::ROUTE_SEGMENT_CARRIER);
    route.SetSequenceLabel(cv, "CV1");
    route.SetSequenceBeginApproachDist(cv, 9000.0);
    // These two have neither label nor altitude, so a segment with nothing but its kind is covered
    // too. Their place after the first three keeps FIX at index 0 and AIRPORT at 1, which the
    // refusal test counts on.
    route.AddSequence(KxSceneryAirRoute::ROUTE_SEGMENT_VOR);
    route.AddSequence(KxSceneryAirRoute::ROUTE_SEGMENT_NDB);
    KxSceneryAirRoute &second = *root.GetAirRoute(root.CreateAirRoute());
    // A route without any segment.
    second.routeTag.Set("second");

    KxScenery &child = root.CreateChildScenery()->value;
    child.pos = KxVec3(500, 0, 500);
    child.att.Set(1.0, 0.0, 0.0);
    child.id = 30;
    child.tag.Set("town");
    AddRegion(child, 31, "square", 0, 0, 20, 20);
    AddShell(child, BoxSrf(KxVec3(0, 0, 0), KxVec3(1, 1, 1)), KxVec3(2, 0, 2));
    // A second level, so that the saver has to put a packed child inside a packed child.
    KxScenery &grandChild = child.CreateChildScenery()->value;
    grandChild.pos = KxVec3(-5, 0, 5);
    KxSceneryGndObj &gun = grandChild.CreateGndObj()->value;
    gun.objName.Set("GUN");
    gun.iff = 3;
    // Last, when every item and child is in place, so that the box takes them all in.
    root.RecomputeBoundingBox();
}

void ExpectNear3(const KxVec3 &want, const KxVec3 &got, double tol, const char *what)
{
    EXPECT_NEAR(want.x, got.x, tol) << what;
    EXPECT_NEAR(want.y, got.y, tol) << what;
    EXPECT_NEAR(want.z, got.z, tol) << what;
}

// Positions are written to two decimals, angles to two decimals of 32768/pi per radian.
const double posTol = 0.005 + 1e-9;
// Half of the last written digit is 0.005 units, and 32768 units are pi radians, so an angle may
// be off by about 4.8e-7 radians. The small addition is for floating-point error in the comparison
// itself.
const double attTol = 0.005 * M_PI / 32768.0 + 1e-12;

void ExpectCommon(const KxSceneryItem &want, const KxSceneryItem &got)
{
    // Type and tag go into each message, as the same checks run for items of every kind.
    const std::string what = std::string(KxSceneryItem::GetObjTypeString(want.objType)) + " " + want.tag.Txt();
    ExpectNear3(want.pos, got.pos, posTol, what.c_str());
    EXPECT_NEAR(want.att.h(), got.att.h(), attTol) << what;
    EXPECT_NEAR(want.att.p(), got.att.p(), attTol) << what;
    EXPECT_NEAR(want.att.b(), got.att.b(), attTol) << what;
    EXPECT_EQ(want.id, got.id) << what;
    EXPECT_STREQ(want.tag, got.tag) << what;
    EXPECT_NEAR(want.visibleDist, got.visibleDist, 0.005) << what;
}

// Every item and value of want is in got, to the writer's precision, children included.
void ExpectSameScenery(const KxScenery &want, const KxScenery &got)
{
    const std::vector<KxSceneryShell *> ws = SavedItems(want.shlList), gs = SavedItems(got.shlList);
    // The sizes are compared first and with ASSERT, because the loop uses one index for both
    // vectors. A failure ends only this call; in a child's comparison the parent's goes on.
    ASSERT_EQ(ws.size(), gs.size());
    for (size_t i = 0; i < ws.size(); ++i) {
        ExpectCommon(*ws[i], *gs[i]);
        EXPECT_EQ(ws[i]->shell.GetNumPolygon(), gs[i]->shell.GetNumPolygon());
        EXPECT_EQ(ws[i]->shell.GetNumVertex(), gs[i]->shell.GetNumVertex());
        EXPECT_EQ(ws[i]->collShell.GetNumPolygon(), gs[i]->collShell.GetNumPolygon());
    }
    const std::vector<KxSceneryElevationGrid *> wg = SavedItems(want.evgList), gg = SavedItems(got.evgList);
    ASSERT_EQ(wg.size(), gg.size());
    for (size_t i = 0; i < wg.size(); ++i) {
        ExpectCommon(*wg[i], *gg[i]);
        int wx, wz, gx, gz;
        wg[i]->evg.GetNumBlock(wx, wz);
        gg[i]->evg.GetNumBlock(gx, gz);
        ASSERT_EQ(wx, gx);
        ASSERT_EQ(wz, gz);
        // Nodes stand at the block corners, one more than there are blocks each way, hence <=. 3
        // by 2 blocks have 4 by 3 nodes, 12 in all.
        for (int x = 0; x <= wx; ++x) {
            for (int z = 0; z <= wz; ++z) {
                EXPECT_NEAR(wg[i]->GetNodeElevation(x, z), gg[i]->GetNodeElevation(x, z), 1e-6);
            }
        }
    }
    // Pointers to members let one loop compare both lists, since maps and sign boards are the same
    // class; objType is what keeps them apart.
    for (auto list : {&KxScenery::mapList, &KxScenery::sbdList}) {
        const std::vector<KxScenery2DDrawing *> wd = SavedItems(want.*list), gd = SavedItems(got.*list);
        ASSERT_EQ(wd.size(), gd.size());
        for (size_t i = 0; i < wd.size(); ++i) {
            ExpectCommon(*wd[i], *gd[i]);
            EXPECT_EQ(wd[i]->objType, gd[i]->objType);
            EXPECT_EQ(CountElements(*wd[i]), CountElements(*gd[i]));
        }
    }
    const std::vector<KxSceneryRectRegion *> wr = SavedItems(want.rgnList), gr = SavedItems(got.rgnList);
    ASSERT_EQ(wr.size(), gr.size());
    for (size_t i = 0; i < wr.size(); ++i) {
        ExpectCommon(*wr[i], *gr[i]);
        // The tolerance is half of the sixth decimal, finer than the two decimals used for
        // positions.
        EXPECT_NEAR(wr[i]->min.x, gr[i]->min.x, 5e-7);
        EXPECT_NEAR(wr[i]->min.y, gr[i]->min.y, 5e-7);
        EXPECT_NEAR(wr[i]->max.x, gr[i]->max.x, 5e-7);
        EXPECT_NEAR(wr[i]->max.y, gr[i]->max.y, 5e-7);
        EXPECT_EQ(wr[i]->subClassType, gr[i]->subClassType);
    }
    const std::vector<KxSceneryPointSet *> wp = SavedItems(want.pstList), gp = SavedItems(got.pstList);
    ASSERT_EQ(wp.size(), gp.size());
    for (size_t i = 0; i < wp.size(); ++i) {
        ExpectCommon(*wp[i], *gp[i]);
        EXPECT_EQ(wp[i]->isLoop, gp[i]->isLoop);
        EXPECT_EQ(wp[i]->areaType, gp[i]->areaType);
        ASSERT_EQ(wp[i]->GetNumPoint(), gp[i]->GetNumPoint());
        for (long k = 0; k < wp[i]->GetNumPoint(); ++k) {
            ExpectNear3(wp[i]->pointList[k], gp[i]->pointList[k], posTol, "point");
        }
    }
    const std::vector<KxSceneryGndObj *> wo = SavedItems(want.gndList), go = SavedItems(got.gndList);
    ASSERT_EQ(wo.size(), go.size());
    for (size_t i = 0; i < wo.size(); ++i) {
        ExpectCommon(*wo[i], *go[i]);
        EXPECT_STREQ(wo[i]->objName, go[i]->objName);
        EXPECT_EQ(wo[i]->iff, go[i]->iff);
        EXPECT_EQ(wo[i]->flag, go[i]->flag);
        EXPECT_EQ(wo[i]->primaryTarget, go[i]->primaryTarget);
        EXPECT_STREQ(wo[i]->motionPathName, go[i]->motionPathName);
        EXPECT_EQ(wo[i]->motionPathOffset, go[i]->motionPathOffset);
    }
    const std::vector<KxSceneryAir *> wa = SavedItems(want.airList), ga = SavedItems(got.airList);
    ASSERT_EQ(wa.size(), ga.size());
    for (size_t i = 0; i < wa.size(); ++i) {
        ExpectCommon(*wa[i], *ga[i]);
        EXPECT_STREQ(wa[i]->objName, ga[i]->objName);
        EXPECT_EQ(wa[i]->iff, ga[i]->iff);
        EXPECT_EQ(wa[i]->flag, ga[i]->flag);
        EXPECT_EQ(wa[i]->fuel, ga[i]->fuel);
        EXPECT_NEAR(wa[i]->speed, ga[i]->speed, 0.005);
        EXPECT_NEAR(wa[i]->landWhenLowFuel, ga[i]->landWhenLowFuel, 0.005);
        EXPECT_EQ(wa[i]->landingGear, ga[i]->landingGear);
        EXPECT_EQ(wa[i]->action.actionType, ga[i]->action.actionType);
        EXPECT_STREQ(wa[i]->action.airRouteTag, ga[i]->action.airRouteTag);
    }
    std::vector<const KxSceneryAirRoute *> wrt, grt;
    // A new handle stands before the first route. Each call moves it one further, until the result
    // is no longer KXOK.
    for (KxScenery::AirRouteHandle h; want.FindNextAirRoute(h) == KXOK;) {
        wrt.push_back(want.GetAirRoute(h));
    }
    for (KxScenery::AirRouteHandle h; got.FindNextAirRoute(h) == KXOK;) {
        grt.push_back(got.GetAirRoute(h));
    }
    ASSERT_EQ(wrt.size(), grt.size());
    for (size_t i = 0; i < wrt.size(); ++i) {
        EXPECT_STREQ(wrt[i]->routeTag, grt[i]->routeTag);
        ASSERT_EQ(wrt[i]->GetNumSequence(), grt[i]->GetNumSequence());
        for (long s = 0; s < wrt[i]->GetNumSequence(); ++s) {
            const KxSceneryAirRoute::RouteSegment &w = wrt[i]->GetSequence(s), &g = grt[i]->GetSequence(s);
            EXPECT_EQ(w.segmentType, g.segmentType);
            EXPECT_STREQ(w.label, g.label);
            // Half of the second decimal in feet, turned into metres: 0.005 / 3.2808399 is about
            // 0.0015.
            EXPECT_NEAR(w.altitude, g.altitude, 0.005 / 3.2808399 + 1e-6);
            // Approach distance and climb altitude are compared for airport and carrier segments
            // only; for the other kinds no match is asked for.
            if (KxSceneryAirRoute::ROUTE_SEGMENT_AIRPORT == w.segmentType || KxSceneryAirRoute::ROUTE_SEGMENT_CARRIER == w.segmentType) {
                EXPECT_NEAR(w.beginApproachDist, g.beginApproachDist, 0.005);
                EXPECT_NEAR(w.takeOffClimbAltitude, g.takeOffClimbAltitude, 0.005 / 3.2808399 + 1e-6);
            }
            ASSERT_EQ(w.ilsList.GetN(), g.ilsList.GetN());
            for (long k = 0; k < w.ilsList.GetN(); ++k) {
                EXPECT_STREQ(w.ilsList[k], g.ilsList[k]);
            }
        }
    }
    const std::vector<KxScenery *> wc = SavedItems(want.scnList), gc = SavedItems(got.scnList);
    ASSERT_EQ(wc.size(), gc.size());
    for (size_t i = 0; i < wc.size(); ++i) {
        ExpectCommon(*wc[i], *gc[i]);
        // Goes down the tree, so a grandchild is compared as fully as the top level.
        ExpectSameScenery(*wc[i], *gc[i]);
    }
}

}  // namespace

TEST(FieldSave, RoundTripKeepsEveryItemAndValue)
{
    KxScenery root;
    MakeRichField(root);
    KXRESULT res;
    const std::vector<std::string> lines = SaveToLines(root, res);
    ASSERT_EQ(KXOK, res) << root.GetSaveErrorText();

    KxScenery back;
    KxRecordingOutput rec;
    // On failure the whole saved text is printed with the messages, which allows the refused line
    // to be found.
    ASSERT_EQ(KXOK, LoadLines(back, lines)) << rec.Text() << Joined(lines);
    for (const char *complaint : {"Unrecognized", "Cannot read", "refused", "not read further", "Unkown"}) {
        EXPECT_EQ(std::string::npos, rec.Text().find(complaint)) << rec.Text();
    }

    EXPECT_STREQ("North_Strip", back.GetIdName());  // blanks become underscores: one word
    EXPECT_EQ(10, back.GetGroundColor().Ri());
    EXPECT_EQ(20, back.GetGroundColor().Gi());
    EXPECT_EQ(30, back.GetGroundColor().Bi());
    EXPECT_EQ(200, back.GetSkyColor().Ri());
    EXPECT_EQ(220, back.GetSkyColor().Bi());
    EXPECT_EQ(KXTRUE, back.GetSpecular());
    EXPECT_EQ(KXSCNAREA_WATER, back.GetDefaultAreaType());
    EXPECT_NEAR(12.34, back.GetBaseElevation(), 1e-9);
    // The value is written in degrees with two decimals. -7.5 fits exactly, so the tolerance can
    // be far tighter than the rounding step.
    EXPECT_NEAR(-7.5 * M_PI / 180.0, back.GetMagneticVariation(), 1e-9);
    EXPECT_EQ(KXFALSE, back.GetCanResume());
    // Takes care of the items and children; the settings checked above are not part of that
    // comparison for the root.
    ExpectSameScenery(root, back);
}

TEST(FieldSave, SavingWhatWasReadBackGivesTheSameText)
{
    // A field written by hand with sub-files beside it, and one made in code.
    KxScenery fromFile;
    {
        KxRecordingOutput rec;
        ASSERT_EQ(KXOK, fromFile.LoadFld((saveFldDir + "/good.fld").c_str()));
    }
    KxScenery fromCode;
    MakeRichField(fromCode);
    for (KxScenery *scn : {&fromFile, &fromCode}) {
        KXRESULT res;
        const std::vector<std::string> first = SaveToLines(*scn, res);
        ASSERT_EQ(KXOK, res) << scn->GetSaveErrorText();
        KxScenery back;
        KxRecordingOutput rec;
        ASSERT_EQ(KXOK, LoadLines(back, first)) << rec.Text();
        const std::vector<std::string> second = SaveToLines(back, res);
        ASSERT_EQ(KXOK, res);
        // The first save has already rounded the numbers and given out the file names. Reading and
        // saving again must not move any digit or change the numbering.
        EXPECT_EQ(Joined(first), Joined(second));
    }
}

TEST(FieldSave, EmptySceneryWritesOnlyItsSettings)
{
    KxScenery scn;
    // The colours are set because the expected text names them; the other settings stay as they
    // are in a new scenery.
    scn.groundColor.SetIntRGB(1, 2, 3);
    scn.skyColor.SetIntRGB(4, 5, 6);
    KXRESULT res;
    const std::vector<std::string> lines = SaveToLines(scn, res);
    ASSERT_EQ(KXOK, res);
    // A scenery without a name gets no FLDNAME line, and the text ends with one empty line.
    const std::vector<std::string> want = {"FIELD",          "FLDVERSION 20150228", "GND 1 2 3",      "SKY 4 5 6",      "GNDSPECULAR FALSE",
                                           "DEFAREA NOAREA", "BASEELV 0.00m",       "MAGVAR 0.00deg", "CANRESUME TRUE", ""};
    EXPECT_EQ(Joined(want), Joined(lines));
}

TEST(FieldSave, NamesAreNumberedAcrossTheTree)
{
    KxScenery root;
    AddShell(root, TriangleSrf(KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(0, 1, 0)), KxVec3(0, 0, 0));  // no collision shell
    AddFlatGrid(root, 1, 1, 5.0, 0.0);
    KxSceneryRectRegion &rgn = AddRegion(root, 1, "r", 0, 0, 1, 1);
    // A region packs no file, so saving must clear this old name and not write it out.
    rgn.fileName.Set("stale.pc2");
    KxScenery &child = root.CreateChildScenery()->value;
    AddShell(child, TriangleSrf(KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(0, 1, 0)), KxVec3(0, 0, 0), 0.0,
             TriangleSrf(KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(0, 1, 0)));
    root.CreateChildScenery();

    KXRESULT res;
    const std::vector<std::string> lines = SaveToLines(root, res);
    ASSERT_EQ(KXOK, res);
    const std::vector<KxSceneryShell *> shells = SavedItems(root.shlList);
    // One counter serves the whole tree and goes into a child before its next sibling: 0 and 1 for
    // the shell, 2 for the grid, 3 for the first child, 4 and 5 for that child's shell, 6 for the
    // second child.
    EXPECT_STREQ("00000000.srf", shells[0]->fileName);
    EXPECT_STREQ("00000001.srf", shells[0]->collFileName);  // used up though nothing is packed under it
    EXPECT_STREQ("00000002.ter", SavedItems(root.evgList)[0]->fileName);
    EXPECT_STREQ("", rgn.fileName);
    const std::vector<KxScenery *> children = SavedItems(root.scnList);
    EXPECT_STREQ("00000003.fld", children[0]->fileName);
    EXPECT_STREQ("00000004.srf", SavedItems(children[0]->shlList)[0]->fileName);
    EXPECT_STREQ("00000005.srf", SavedItems(children[0]->shlList)[0]->collFileName);
    EXPECT_STREQ("00000006.fld", children[1]->fileName);

    const std::string text = Joined(lines);
    EXPECT_EQ(std::string::npos, text.find("00000001.srf"));  // the empty collision shell: no block, no COLL line
    EXPECT_NE(std::string::npos, text.find("COLL 00000005.srf"));

    // Each top-level PCK count covers its block exactly, a child's own blocks included:
    // the two empty lines follow and the next line is a keyword again.
    int nBlocks = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        int n = 0;
        char name[64];
        // Both the quoted name and the count must match for a result of 2. The limit of 63
        // characters leaves room for the ending zero in name.
        if (2 == sscanf(lines[i].c_str(), "PCK \"%63[^\"]\" %d", name, &n)) {
            ++nBlocks;
            // With PCK on line i, the block fills i+1 to i+n, the empty lines are i+n+1 and i+n+2,
            // and the next keyword is i+n+3, which must still exist.
            ASSERT_LT(i + n + 3, lines.size());
            EXPECT_EQ("", lines[i + n + 1]) << name;
            EXPECT_EQ("", lines[i + n + 2]) << name;
            EXPECT_NE("", lines[i + n + 3]) << name;
            // Moves to the second empty line, and the loop's own step then reaches the keyword.
            // This jumps over the PCK lines inside a child's block, so only top-level blocks are
            // counted.
            i += n + 2;
        }
    }
    EXPECT_EQ(4, nBlocks);  // one shell, the grid, two children

    KxScenery back;
    ASSERT_EQ(KXOK, LoadLines(back, lines));
    ExpectSameScenery(root, back);
}

TEST(FieldSave, PositionsKeepTwoDecimals)
{
    struct Case {
        double x;
        const char *written;
    };
    // The values are rounded to the nearest hundredth and not cut off: -0.006 becomes -0.01. The
    // largest error here is that of 0.0049, written as 0.00, which is just inside posTol.
    const Case cases[] = {{1.004, "1.00"}, {-2.5, "-2.50"}, {123456.789, "123456.79"}, {0.0049, "0.00"}, {-0.006, "-0.01"}};
    for (const Case &c : cases) {
        KxScenery scn;
        KxSceneryGndObj &g = scn.CreateGndObj()->value;
        g.objName.Set("TANK");
        g.pos = KxVec3(c.x, 0, 0);
        KXRESULT res;
        const std::vector<std::string> lines = SaveToLines(scn, res);
        ASSERT_EQ(KXOK, res);
        // Three coordinates and then three angles; only the first differs from zero.
        const std::string want = std::string("POS ") + c.written + " 0.00 0.00 0.00 0.00 0.00";
        EXPECT_NE(std::string::npos, Joined(lines).find(want + "\n")) << c.x << "\n" << Joined(lines);
        KxScenery back;
        ASSERT_EQ(KXOK, LoadLines(back, lines));
        EXPECT_NEAR(c.x, SavedItems(back.gndList)[0]->pos.x, posTol) << c.x;
    }
}

TEST(FieldSave, RefusesNamesThatWouldNotReadBackWhole)
{
    // Each row spoils one name in a scenery that could otherwise be saved.
    struct Case {
        const char *what;
        // A plain function pointer, which works because the lambdas capture nothing.
        void (*spoil)(KxScenery &);
        // Text the error must contain, so that the message names the culprit. For the tags it is
        // only a part of the name, without the quote or line feed.
        const char *reason;
    };
    const Case cases[] = {
        {"ground object name with a blank", [](KxScenery &s) { SavedItems(s.gndList)[0]->objName.Set("BIG TANK"); }, "BIG TANK"},
        {"aircraft name with a tab", [](KxScenery &s) { SavedItems(s.airList)[0]->objName.Set("JET\t1"); }, "JET\t1"},
        {"aircraft name with a comma", [](KxScenery &s) { SavedItems(s.airList)[0]->objName.Set("JET,1"); }, "JET,1"},
        {"segment label with a blank",
         [](KxScenery &s) {
             // The first step from a new handle gives the route made first, "west route", whose
             // segment 0 is the FIX.
             KxScenery::AirRouteHandle h;
             s.FindNextAirRoute(h);
             s.GetAirRoute(h)->SetSequenceLabel(0, "FIX 1");
         },
         "FIX 1"},
        {"ILS name with a blank",
         [](KxScenery &s) {
             KxScenery::AirRouteHandle h;
             s.FindNextAirRoute(h);
             // Segment 1 is the airport, which already has two good ILS names; a third, bad one is
             // enough for a refusal.
             s.GetAirRoute(h)->AddSequenceILS(1, "ILS 09");
         },
         "ILS 09"},
        {"tag with a double quote", [](KxScenery &s) { SavedItems(s.rgnList)[0]->tag.Set("the \"apron\""); }, "apron"},
        {"tag with a line feed", [](KxScenery &s) { SavedItems(s.pstList)[0]->tag.Set("lake\nSRF"); }, "lake"},
        {"name in a grandchild", [](KxScenery &s) { SavedItems(SavedItems(SavedItems(s.scnList)[0]->scnList)[0]->gndList)[0]->objName.Set("A GUN"); }, "A GUN"},
    };
    for (const Case &c : cases) {
        KxScenery scn;
        // Built anew for every row, so that exactly one name is wrong and none of the items has a
        // file name yet.
        MakeRichField(scn);
        c.spoil(scn);
        KxTextMemoryOutputStream out;
        KxRecordingOutput rec;
        EXPECT_EQ(KXERR, scn.SaveFld(out)) << c.what;
        EXPECT_EQ(0, out.GetNumLine()) << c.what;  // nothing half-written
        EXPECT_NE(std::string::npos, std::string(scn.GetSaveErrorText()).find(c.reason)) << c.what << ": " << scn.GetSaveErrorText();
        // The reason must appear in the printed output as well as in the scenery's error text.
        EXPECT_NE(std::string::npos, rec.Text().find(c.reason)) << c.what;
        EXPECT_STREQ("", SavedItems(scn.evgList)[0]->fileName) << c.what;  // not renumbered either
    }
}

TEST(FieldSave, FileSaveReportsOpenAndWriteFailures)
{
    KxScenery scn;
    MakeRichField(scn);
    const std::string good = ::testing::TempDir() + "fieldsave_good.fld";
    EXPECT_EQ(KXOK, scn.SaveFld(good.c_str()));
    // A save that worked leaves the error text empty.
    EXPECT_STREQ("", scn.GetSaveErrorText());
    KxScenery back;
    {
        KxRecordingOutput rec;
        ASSERT_EQ(KXOK, back.LoadFld(good.c_str())) << rec.Text();
    }
    ExpectSameScenery(scn, back);
    unlink(good.c_str());

    // The folder does not exist, so the file cannot even be opened.
    EXPECT_EQ(KXERR, scn.SaveFld((::testing::TempDir() + "no-such-folder/x.fld").c_str()));
    EXPECT_NE(std::string::npos, std::string(scn.GetSaveErrorText()).find("(J)"));
    EXPECT_EQ(KxScenery::ERROR_IO_WRITE_ERROR, scn.GetLastError());

    if (access("/dev/full", W_OK) == 0) {  // a device that refuses every write: the disk is full
        EXPECT_EQ(KXERR, scn.SaveFld("/dev/full"));
        // Here the open succeeds and only the writing fails, yet the system's own reason must
        // reach the error text. The step is left out where the device is missing or cannot be
        // written.
        EXPECT_EQ(std::string(strerror(ENOSPC)) + "(J)", scn.GetSaveErrorText());
        EXPECT_EQ(KxScenery::ERROR_IO_WRITE_ERROR, scn.GetLastError());
    }

    // A refused name leaves an existing file as it was.
    const std::string kept = ::testing::TempDir() + "fieldsave_kept.fld";
    FILE *fp = fopen(kept.c_str(), "w");
    ASSERT_NE(nullptr, fp);
    fputs("FIELD\n", fp);
    fclose(fp);
    // From here on this scenery can no longer be saved, so the step has to stay after the good
    // saves above.
    SavedItems(scn.gndList)[0]->objName.Set("BIG TANK");
    {
        KxRecordingOutput rec;
        EXPECT_EQ(KXERR, scn.SaveFld(kept.c_str()));
    }
    fp = fopen(kept.c_str(), "r");
    ASSERT_NE(nullptr, fp);
    char buf[32] = {0};
    // Asks for up to 31 bytes and must get the 6 of "FIELD" and its line feed: fewer would mean
    // the file was emptied, more that something was added.
    EXPECT_EQ(6u, fread(buf, 1, sizeof(buf) - 1, fp));
    fclose(fp);
    unlink(kept.c_str());
}
