/*
 * Checks how KxScenery turns field text into items, settings and error messages. Text goes in
 * either as a whole through LoadFld, by path or by open FILE, or line by line through BeginLoadFld
 * and LoadFldOneLine, with EndLoadFld where the finished tree is examined. The tests then look
 * into the scenery's own lists and compare what KxRecordingOutput caught with the expected
 * messages, so a recorder has to exist before the load it watches. Fixtures come from the test
 * data directory; tests that need special names, links or pool states write small files to the
 * temporary directory and remove them at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "scenery/kxscenery.h"

namespace {

const std::string fldDir = std::string(KX_TEST_DATA_DIR) + "/fld";

// Gathers the addresses of the values inside the list's own nodes, in list order, without copying
// them. The pointers hold only as long as the scenery keeps those nodes, and because they are the
// real addresses a test can compare them with a pointer the scenery hands out.
template <class T>
std::vector<const T *> Items(const KxListContainer<T> &list)
{
    std::vector<const T *> v;
    for (const KxListItem<T> *i = list.GetFirst(); i != nullptr; i = i->GetNext()) {
        v.push_back(&i->value);
    }
    return v;
}

// Feeds lines to a scenery that began reading in dir; the result of the last line.
KXRESULT Feed(KxScenery &scn, const std::vector<std::string> &lines)
{
    // With no lines at all the result stays KXOK.
    KXRESULT res = KXOK;
    for (const std::string &l : lines) {
        res = scn.LoadFldOneLine(l.c_str());
        // Stopping here makes the returned result that of the refused line; the lines after it
        // never reach the scenery, just as a file is not read further after a failure.
        if (res != KXOK) {
            break;
        }
    }
    return res;
}

// Creates or overwrites a small text file. It returns void because the ASSERT macros need that,
// and a failed ASSERT leaves only this helper, so the calling test carries on and fails later at
// its load.
void WriteFile(const std::string &path, const std::string &text)
{
    FILE *fp = fopen(path.c_str(), "w");
    ASSERT_NE(nullptr, fp) << path;
    fputs(text.c_str(), fp);
    fclose(fp);
}

}  // namespace

TEST(FieldFile, ReadsEveryKindOfItem)
{
    KxScenery scn;
    KxRecordingOutput rec;
    // An ASSERT, since everything below looks into items that exist only after a full read; the
    // recorded messages are printed to show which line stopped it.
    ASSERT_EQ(KXOK, scn.LoadFld((fldDir + "/good.fld").c_str())) << rec.Text();
    // The output is searched for these words and not required to be empty, so a harmless message
    // does not fail the test. This also catches a complaint that did not turn the result into
    // KXERR.
    for (const char *complaint : {"Unrecognized", "Cannot read", "refused", "not read further"}) {
        EXPECT_EQ(std::string::npos, rec.Text().find(complaint)) << rec.Text();
    }
    EXPECT_EQ(KxScenery::ERROR_NOERROR, scn.GetLastError());
    EXPECT_STREQ("Aéroport Nord あ", scn.GetIdName());
    EXPECT_EQ(10, scn.GetGroundColor().Ri());
    EXPECT_EQ(30, scn.GetGroundColor().Bi());
    EXPECT_EQ(50, scn.GetSkyColor().Gi());
    EXPECT_EQ(KXSCNAREA_WATER, scn.GetDefaultAreaType());
    EXPECT_NEAR(30.48, scn.GetBaseElevation(), 1e-9);
    // Angles are kept in radians: 7 degrees is about 0.1222.
    EXPECT_NEAR(7.0 * M_PI / 180.0, scn.GetMagneticVariation(), 1e-12);
    EXPECT_EQ(KXFALSE, scn.GetCanResume());
    EXPECT_EQ(KXFALSE, scn.GetCanContinue());
    EXPECT_EQ(KXTRUE, scn.GetSpecular());
    EXPECT_EQ(0, scn.pckFileList.GetN());  // packed files live only while reading

    // The packed picture kept its comment and blank lines, and the PC2 line after it opened the map.
    const std::vector<const KxScenery2DDrawing *> maps = Items(scn.mapList);
    // The size checks in this test are ASSERTs because the lines after them index the vector; an
    // empty list would otherwise be read out of range.
    ASSERT_EQ(1u, maps.size());
    EXPECT_STREQ("runway.pc2", maps[0]->fileName);
    EXPECT_EQ(7, maps[0]->GetId());
    EXPECT_STREQ("main map", maps[0]->GetTag());
    EXPECT_EQ(5000.0, maps[0]->visibleDist);
    EXPECT_EQ(KxVec3(10, 0, 20).x, maps[0]->GetPosition().x);
    // A heading of a quarter turn; the tolerance allows for the conversion to radians.
    EXPECT_NEAR(M_PI / 2.0, maps[0]->GetAttitude().h(), 1e-12);
    ASSERT_EQ(1, maps[0]->GetDrawing().elemList.GetN());
    EXPECT_EQ(Kx2DDrawingElement::PLG, maps[0]->GetDrawing().elemList.GetFirst()->value.GetElemType());
    EXPECT_EQ(100.0, maps[0]->GetDrawing().bbx[1].x);

    const std::vector<const KxScenery2DDrawing *> signs = Items(scn.sbdList);
    ASSERT_EQ(1u, signs.size());
    EXPECT_STREQ("shared/sign.pc2", signs[0]->fileName);
    EXPECT_EQ(Kx2DDrawingElement::QDR, signs[0]->GetDrawing().elemList.GetFirst()->value.GetElemType());
    EXPECT_EQ(-50.0, signs[0]->GetPosition().z);

    const std::vector<const KxSceneryElevationGrid *> grids = Items(scn.evgList);
    ASSERT_EQ(1u, grids.size());
    EXPECT_EQ(4, grids[0]->evg.nodes.GetN());
    const KxSceneryItem *hit = nullptr;
    // GetElevation reports through its first argument which item gave the height. It starts as
    // null, so a miss cannot pass the address comparison that follows.
    EXPECT_GT(scn.GetElevation(hit, KxVec3(-95, 0, -95)), 1.0);
    EXPECT_EQ(grids[0], hit);

    const std::vector<const KxSceneryShell *> shells = Items(scn.shlList);
    ASSERT_EQ(1u, shells.size());
    EXPECT_EQ(1, shells[0]->shell.GetNumPolygon());
    EXPECT_EQ(1, shells[0]->collShell.GetNumPolygon());
    // Both meshes have one polygon, so the counts cannot tell them apart. Comparing addresses
    // proves that the separate collision mesh is handed out and not the visible one.
    EXPECT_EQ(&shells[0]->collShell, &shells[0]->GetCollisionShell());
    EXPECT_STREQ("box.srf", shells[0]->fileName);

    const std::vector<const KxSceneryRectRegion *> rgns = Items(scn.rgnList);
    ASSERT_EQ(1u, rgns.size());
    EXPECT_EQ(-5.0, rgns[0]->min.x);
    EXPECT_EQ(5.0, rgns[0]->max.y);
    EXPECT_EQ(KxSceneryRectRegion::DEADLOCKFREEAP, rgns[0]->GetSubClassType());
    EXPECT_STREQ("ignored-name.pc2", rgns[0]->fileName);  // a region only records the name

    const std::vector<const KxSceneryGndObj *> gnds = Items(scn.gndList);
    ASSERT_EQ(1u, gnds.size());
    EXPECT_STREQ("TANK", gnds[0]->GetObjName());
    EXPECT_EQ(2, gnds[0]->GetIFF());
    EXPECT_EQ(KXTRUE, gnds[0]->IsPrimaryTarget());
    EXPECT_EQ(5u, gnds[0]->GetFlag());
    EXPECT_STREQ("path1", gnds[0]->GetMotionPathName());
    EXPECT_EQ(KXTRUE, gnds[0]->GetMotionPathOffset());

    const std::vector<const KxSceneryPointSet *> psts = Items(scn.pstList);
    ASSERT_EQ(1u, psts.size());
    EXPECT_EQ(KXTRUE, psts[0]->IsLoop());
    EXPECT_EQ(KXSCNAREA_LAND, psts[0]->GetAreaType());
    EXPECT_EQ(3, psts[0]->GetNumPoint());
    // The point lies in the land area of the point set, while the default area of this field is
    // water, so the answer can only come from the point set.
    EXPECT_EQ(KXSCNAREA_LAND, scn.GetAreaTypeFromPoint(KxVec3(90, 0, 10)));

    const std::vector<const KxSceneryAir *> airs = Items(scn.airList);
    ASSERT_EQ(1u, airs.size());
    EXPECT_STREQ("FIGHTER", airs[0]->GetObjName());
    EXPECT_EQ(50, airs[0]->GetFuel());
    // Speed is kept in metres per second. 100 knots are 100 nautical miles of 1852 m in 3600 s,
    // about 51.44.
    EXPECT_NEAR(100.0 * 1852.0 / 3600.0, airs[0]->GetSpeed(), 1e-9);
    EXPECT_EQ(KXFALSE, airs[0]->GetLandingGear());
    EXPECT_EQ(0.2, airs[0]->GetLandWhenLowFuel());
    EXPECT_EQ(KxSceneryAirAction::ACTION_FLYAIRROUTE, airs[0]->GetAction().actionType);
    EXPECT_STREQ("ROUTE1", airs[0]->GetAction().airRouteTag);

    const std::vector<const KxScenery *> children = Items(scn.scnList);
    ASSERT_EQ(2u, children.size());
    EXPECT_STREQ("inner.fld", children[0]->fileName);
    ASSERT_EQ(1, children[0]->rgnList.GetN());
    EXPECT_STREQ("inner", children[0]->rgnList.GetFirst()->value.GetTag());
    EXPECT_EQ(500.0, children[0]->GetPosition().x);
    ASSERT_EQ(1, children[1]->sbdList.GetN());  // the child's own "../shared" stays inside the data directory
    EXPECT_STREQ("child-sign", children[1]->sbdList.GetFirst()->value.GetTag());
    EXPECT_EQ(1, children[1]->sbdList.GetFirst()->value.GetDrawing().elemList.GetN());

    const KxSceneryAirRoute *route = scn.FindAirRouteByTag("ROUTE1");
    ASSERT_NE(nullptr, route);
    // Tags are compared with their case: ROUTE1 is found, route1 is not.
    EXPECT_EQ(nullptr, scn.FindAirRouteByTag("route1"));
    ASSERT_EQ(2, route->GetNumSequence());
    const KxSceneryAirRoute::RouteSegment &vor = route->GetSequence(0);
    EXPECT_EQ(KxSceneryAirRoute::ROUTE_SEGMENT_VOR, vor.segmentType);
    EXPECT_STREQ("ABC", vor.label);
    EXPECT_NEAR(1524.0, vor.altitude, 1e-9);
    EXPECT_NEAR(10000.0, vor.beginApproachDist, 1e-9);
    const KxSceneryAirRoute::RouteSegment &apt = route->GetSequence(1);
    EXPECT_EQ(KxSceneryAirRoute::ROUTE_SEGMENT_AIRPORT, apt.segmentType);
    // The order of the ILS names counts as well: they are compared by index, RWY34 before RWY16.
    ASSERT_EQ(2, apt.ilsList.GetN());
    EXPECT_STREQ("RWY34", apt.ilsList[0]);
    EXPECT_STREQ("RWY16", apt.ilsList[1]);
    EXPECT_NEAR(914.4, apt.takeOffClimbAltitude, 1e-9);
    EXPECT_EQ(36000.0, apt.beginApproachDist);

    EXPECT_LE(scn.bbx[0].x, -100.0);  // the box is made at the end
    EXPECT_GE(scn.bbx[1].z, 500.0);
}

TEST(FieldFile, BadFieldsFailWithTheirMessage)
{
    // One row for each field that is read, with all that must be observable afterwards. The same
    // file may stand in several rows with different data directories, as shareddir.fld does:
    // refused within its own folder, accepted when the directory above is the limit.
    struct Case {
        const char *file;
        // An empty string is not the same as null: it becomes the fixture directory itself, one
        // level above errors, so names may climb one folder higher than with null.
        const char *dataDir;  // below the fixtures; null: the field's own folder
        KXRESULT result;
        // Pieces that must each occur somewhere in the output, in no particular order. An empty
        // list is a stronger demand: nothing may be printed at all.
        std::vector<std::string> messages;
        KxScenery::ERRORCODE lastError;
        int regions;  // regions read before the failing line
    } cases[] = {
        {"unknown.fld", nullptr, KXERR, {"Unrecognized line\nBOGUS 1\n", "unknown.fld, line 3: the field is not read further.\n"}, KxScenery::ERROR_NOERROR, 0},
        {"version.fld",
         nullptr,
         KXERR,
         {"Unrecognized line\nFLDVERSION 20150229\n", "version.fld, line 2: the field is not read further.\n"},
         KxScenery::ERROR_IO_NEED_NEW_VERSION,
         0},
        {"badterrain.fld",
         nullptr,
         KXERR,
         {"ends without END: the terrain is not used.\n", "Cannot read bad.ter.\n", "line 8: the field"},
         KxScenery::ERROR_NOERROR,
         0},
        {"pckzero.fld", nullptr, KXERR, {"Packed file a.pc2: a line count of \"0\" is refused.\n", "line 2: the field"}, KxScenery::ERROR_NOERROR, 0},
        {"pckpastend.fld", nullptr, KXERR, {"ends 2 lines into the packed file a.pc2, which needs 3 more.\n"}, KxScenery::ERROR_NOERROR, 1},
        {"leave.fld", "", KXERR, {"../../outside.pc2: the name leaves the data directory ", "line 3: the field"}, KxScenery::ERROR_NOERROR, 0},
        {"leave.fld", nullptr, KXERR, {"../../outside.pc2: the name leaves the data directory "}, KxScenery::ERROR_NOERROR, 0},
        {"absolute.fld", nullptr, KXERR, {"/etc/hostname: an absolute file name is refused"}, KxScenery::ERROR_NOERROR, 0},
        {"self.fld", nullptr, KXERR, {"self.fld: the field includes itself and is refused.\n", "line 3: the field"}, KxScenery::ERROR_NOERROR, 0},
        {"loopa.fld",
         nullptr,
         KXERR,
         {"./loopa.fld: the field includes itself and is refused.\n", "loopb.fld, line 3", "loopa.fld, line 3"},
         KxScenery::ERROR_NOERROR,
         0},
        {"missing.fld", nullptr, KXERR, {"Cannot read nothere.pc2.\n"}, KxScenery::ERROR_NOERROR, 0},
        {"lowerrem.fld", nullptr, KXERR, {"Unrecognized line\nrem lower case\n"}, KxScenery::ERROR_NOERROR, 0},
        {"nested.fld", nullptr, KXERR, {"Unrecognized line\nPC2\n"}, KxScenery::ERROR_NOERROR, 1},
        {"shareddir.fld", nullptr, KXERR, {"../shared/sign.pc2: the name leaves the data directory "}, KxScenery::ERROR_NOERROR, 0},
        {"shareddir.fld", "", KXOK, {}, KxScenery::ERROR_NOERROR, 0},
        {"folder.fld", "", KXERR, {"../shared names a folder, not a file.\n", "line 3: the field"}, KxScenery::ERROR_NOERROR, 0},
    };
    for (const Case &c : cases) {
        const std::string path = fldDir + "/errors/" + c.file;
        // Kept in a variable of its own so that the characters passed to LoadFld live through the
        // call. For the value "" it is the fixture path with a slash at its end.
        const std::string data = (c.dataDir != nullptr) ? fldDir + "/" + c.dataDir : "";
        KxScenery scn;
        KxRecordingOutput rec;
        EXPECT_EQ(c.result, scn.LoadFld(path.c_str(), c.dataDir != nullptr ? data.c_str() : nullptr)) << c.file;
        const std::string text = rec.Text();
        for (const std::string &m : c.messages) {
            EXPECT_NE(std::string::npos, text.find(m)) << c.file << ": " << m << "\nin\n" << text;
        }
        if (c.messages.empty()) {
            EXPECT_EQ("", text) << c.file;
        }
        EXPECT_EQ(c.lastError, scn.GetLastError()) << c.file;
        EXPECT_EQ(KxScenery::ERROR_NOERROR, scn.GetLastError()) << c.file;  // read once, then cleared
        // Items read before the failing line stay in the scenery; nested.fld, for example, fails
        // but leaves its one region.
        EXPECT_EQ(c.regions, scn.rgnList.GetN()) << c.file;
        // The packed files are dropped after a failed read too, not only after a good one.
        EXPECT_EQ(0, scn.pckFileList.GetN()) << c.file;
    }
}

TEST(FieldFile, FileThatDoesNotOpenFailsWithoutErrorCode)
{
    KxScenery scn;
    EXPECT_EQ(KXERR, scn.LoadFld((fldDir + "/none.fld").c_str()));
    // The cast chooses the overload for an open file; a bare nullptr would fit the path overload
    // just as well and not compile.
    EXPECT_EQ(KXERR, scn.LoadFld((FILE *)nullptr));
    EXPECT_EQ(KxScenery::ERROR_NOERROR, scn.GetLastError());
    KxRecordingOutput rec;
    EXPECT_EQ(KXERR, scn.LoadFld(fldDir.c_str()));  // a folder opens for reading but is no field
    EXPECT_NE(std::string::npos, rec.Text().find("names a folder, not a field file.\n")) << rec.Text();
}

TEST(FieldFile, LinesOneByOne)
{
    // Each row feeds its lines to a new scenery. The result is that of the last line fed, so in a
    // KXERR row the lines before the refused one were all accepted.
    struct Case {
        // Printed on failure, but also read by the loop below: a KXERR row with the word "packed"
        // in its text is not expected to print "Unrecognized line". Keep that in mind when naming
        // a new row.
        const char *what;
        std::vector<std::string> lines;
        KXRESULT result;
        // Runs after the last line and without EndLoadFld, so it can see the state in the middle
        // of reading, such as loadingState and the packed files still held.
        std::function<void(const KxScenery &)> check;
    } cases[] = {
        {"blank lines are skipped", {"", "   ", "\t", "FIELD"}, KXOK, [](const KxScenery &s) { EXPECT_EQ(0, s.loadingState); }},
        {"lower-case section keyword", {"pc2", "end"}, KXOK, [](const KxScenery &s) { EXPECT_EQ(1, s.mapList.GetN()); }},
        {"comments", {"REM x", "REM", "#x", "REM\tx"}, KXOK, [](const KxScenery &s) { EXPECT_EQ(0, s.loadingState); }},
        {"REM after blanks", {"  REM x"}, KXERR, [](const KxScenery &) {}},
        {"REMARK is no comment", {"REMARK"}, KXERR, [](const KxScenery &) {}},
        {"one colour number",
         {"GND 10"},
         KXOK,
         [](const KxScenery &s) {
             // Colour numbers left out become 0 and do not fail the line: "GND 10" gives 10, 0, 0.
             EXPECT_EQ(10, s.GetGroundColor().Ri());
             EXPECT_EQ(0, s.GetGroundColor().Gi());
             EXPECT_EQ(0, s.GetGroundColor().Bi());
         }},
        {"NAM in a point set", {"PST", "NAM x", "END"}, KXOK, [](const KxScenery &s) { EXPECT_EQ(1, s.pstList.GetN()); }},
        {"anything after ENDF", {"ENDF", "BOGUS", "PC2"}, KXOK, [](const KxScenery &s) { EXPECT_EQ(0, s.mapList.GetN()); }},
        {"top-level word inside a section", {"GOB", "GND 1 2 3"}, KXERR, [](const KxScenery &) {}},
        {"unit without its unit", {"BASEELV 100", "BASEELV 30m", "BASEELV 12parsecs"}, KXOK, [](const KxScenery &s) { EXPECT_EQ(30.0, s.GetBaseElevation()); }},
        {"boolean words",
         {"CANRESUME maybe", "GNDSPECULAR maybe"},
         KXOK,
         [](const KxScenery &s) {
             // A word that is no boolean does not fail the line. CANRESUME ends up as KXTRUE,
             // while GNDSPECULAR holds the value 2, hence the cast to compare it as a number.
             EXPECT_EQ(KXTRUE, s.GetCanResume());
             EXPECT_EQ(2, (int)s.GetSpecular());
         }},
        {"FLDNAME without a name", {"FLDNAME a", "FLDNAME"}, KXOK, [](const KxScenery &s) { EXPECT_STREQ("a", s.GetIdName()); }},
        {"unknown action word",
         {"AOB", "ACTION HOVER", "END"},
         KXOK,
         [](const KxScenery &s) { EXPECT_EQ(KxSceneryAirAction::ACTION_UNKNOWN, s.airList.GetFirst()->value.GetAction().actionType); }},
        {"fuel without a percent sign",
         {"AOB", "FUEL 75", "SPEED 0.5mach", "END"},
         KXOK,
         [](const KxScenery &s) {
             EXPECT_EQ(75, s.airList.GetFirst()->value.GetFuel());
             // A loose bound on purpose: half of Mach 1 is roughly 170 m/s near the ground, and
             // the test does not depend on the exact speed of sound used.
             EXPECT_GT(s.airList.GetFirst()->value.GetSpeed(), 100.0);
         }},
        {"two packed files of one name: the first counts",
         {"PCK a.pc2 3", "Pict2", "PST", "ENDO", "PCK a.pc2 3", "Pict2", "PLL", "ENDO", "PC2", "FIL a.pc2", "END"},
         KXOK,
         [](const KxScenery &s) { EXPECT_EQ(Kx2DDrawingElement::PST, s.mapList.GetFirst()->value.GetDrawing().elemList.GetFirst()->value.GetElemType()); }},
        {"packed lines exactly as given",
         {"PCK a.pc2 4", "# one", "", "REM two  ", "  x  ", "RGN"},
         KXOK,
         [](const KxScenery &s) {
             // A failed ASSERT inside a lambda leaves only the lambda; the loop then goes on with
             // the next row.
             ASSERT_EQ(1, s.pckFileList.GetN());
             std::vector<std::string> kept;
             // The count 4 takes the next four lines as they are, so the comment marks, the empty
             // line and the outer blanks must all still be there. RGN is the fifth line and
             // belongs to the field again.
             for (const KxListItem<KxString> *l = s.pckFileList.GetFirst()->value.GetText().GetFirst(); l != nullptr; l = l->GetNext()) {
                 kept.push_back(l->value.Txt());
             }
             EXPECT_EQ((std::vector<std::string>{"# one", "", "REM two  ", "  x  "}), kept);
             EXPECT_EQ(1, s.rgnList.GetN());  // the line after the block is read as usual
         }},
        {"skipped blocks end on their own word only",
         {"STP", "ENDATC", "PC2", "ENDSTP", "APPROACH", "endapproach", "AIRSPACE", "ENDAIRSPACE", "SPECOBJ", "ENDSPECOBJ", "AIRPORT", "ENDAIRPORT"},
         KXOK,
         [](const KxScenery &s) {
             // ENDATC does not close the STP block, so the PC2 after it is swallowed and no map
             // appears; ENDSTP closes it. The lower-case endapproach shows that the case of the
             // closing word does not matter.
             EXPECT_EQ(0, s.mapList.GetN());
             // Back at 0 after the last block, the same value the blank-line row sees outside a
             // section.
             EXPECT_EQ(0, s.loadingState);
         }},
        {"route words",
         {"AIRROUTE", "LABEL R", "FIX LABEL:F1 ALT:1000", "NDB", "CARRIER LABEL:CV", "FIX ALT:2km", "ENDAIRROUTE"},
         KXOK,
         [](const KxScenery &s) {
             const KxSceneryAirRoute *r = s.FindAirRouteByTag("R");
             ASSERT_NE(nullptr, r);
             // FIX, NDB, CARRIER and FIX, in that order. The bare NDB without any words after it
             // still counts as a segment.
             ASSERT_EQ(4, r->GetNumSequence());
             EXPECT_EQ(0.0, r->GetSequence(0).altitude);  // a length without unit is left unchanged
             EXPECT_EQ(KxSceneryAirRoute::ROUTE_SEGMENT_NDB, r->GetSequence(1).segmentType);
             EXPECT_STREQ("CV", r->GetSequence(2).label);
             // With a unit the length is converted to metres: 2km becomes 2000.
             EXPECT_EQ(2000.0, r->GetSequence(3).altitude);
         }},
        {"COLL without a name", {"SRF", "COLL", "END"}, KXOK, [](const KxScenery &s) { EXPECT_EQ(1, s.shlList.GetN()); }},
        {"FIL in a point set only records the name",
         {"PST", "FIL nothing.pc2", "END"},
         KXOK,
         [](const KxScenery &s) { EXPECT_STREQ("nothing.pc2", s.pstList.GetFirst()->value.fileName); }},
        {"packed mesh with a refused line",
         {"PCK m.srf 2", "SURF", "BOGUS LINE", "SRF", "FIL m.srf"},
         KXERR,
         [](const KxScenery &s) { EXPECT_STREQ("", s.shlList.GetFirst()->value.fileName); }},
        {"a negative packed count", {"PCK a -3"}, KXERR, [](const KxScenery &s) { EXPECT_EQ(0, s.pckFileList.GetN()); }},
    };
    for (const Case &c : cases) {
        KxScenery scn;
        KxRecordingOutput rec;
        // The directory given here is where names in the fed lines are looked up, since no file
        // stands behind them.
        scn.BeginLoadFld(fldDir.c_str());
        EXPECT_EQ(c.result, Feed(scn, c.lines)) << c.what;
        c.check(scn);
        // The rows about packed text fail for reasons with messages of their own, so only the
        // other refused rows have to show this one.
        if (KXERR == c.result && std::string(c.what).find("packed") == std::string::npos) {
            EXPECT_NE(std::string::npos, rec.Text().find("Unrecognized line\n")) << c.what;
        }
    }
}

TEST(FieldFile, ReusedAircraftSlotStartsFullAndStill)
{
    // Sixteen placements fill one block of the pool; the next field's placement must take
    // one of those used slots.
    const std::string dir = testing::TempDir();
    std::string many = "FIELD\n";
    for (int i = 0; i < 16; ++i) {
        // Fuel 20 and 300 knots differ from what a new aircraft starts with, so anything left over
        // in a used slot would show.
        many += "AOB\nNAM A\nFUEL 20\nSPEED 300kt\nEND\n";
    }
    WriteFile(dir + "air1.fld", many);
    // Only a name is given, so fuel and speed must come from the slot being set up again and not
    // from the text.
    WriteFile(dir + "air2.fld", "FIELD\nAOB\nNAM B\nEND\n");
    KxScenery::CollectGarbage();
    KxScenery scn;
    ASSERT_EQ(KXOK, scn.LoadFld((dir + "air1.fld").c_str()));
    // After DeleteList these pointers serve only as addresses to compare; nothing is read through
    // them any more.
    std::vector<const KxSceneryAir *> used = Items(scn.airList);
    ASSERT_EQ(16u, used.size());
    EXPECT_EQ(20, used[0]->GetFuel());
    scn.DeleteList(&scn);  // the slots go back without being freed
    ASSERT_EQ(KXOK, scn.LoadFld((dir + "air2.fld").c_str()));
    const KxSceneryAir &again = scn.airList.GetFirst()->value;
    // Proves that the new aircraft really sits in a used slot. Without this the two checks of the
    // starting values could pass on fresh memory and show nothing.
    EXPECT_NE(used.end(), std::find(used.begin(), used.end(), &again));
    EXPECT_STREQ("B", again.GetObjName());
    EXPECT_EQ(100, again.GetFuel());
    EXPECT_EQ(0.0, again.GetSpeed());
    remove((dir + "air1.fld").c_str());
    remove((dir + "air2.fld").c_str());
}

TEST(FieldFile, Utf8FolderNamesKeepTheirSeparator)
{
    // "あ" ends in the byte 0x82, which a two-byte character rule would pair with the "/".
    const std::string dir = testing::TempDir() + "\xE3\x81\x82";
    // The result is not looked at, so a folder left from an earlier run does no harm; the files in
    // it are written anew.
    mkdir(dir.c_str(), 0700);
    WriteFile(dir + "/sign.pc2", "Pict2\nPST\nVER 1 1\nENDO\nENDPICT\n");
    // The name is two characters of three bytes each and has a blank after it. The expected name
    // below has all six bytes but not the blank.
    WriteFile(dir + "/field.fld", "FIELD\nFLDNAME \xE3\x81\x82\xE3\x81\x82 \nPLT\nFIL sign.pc2\nEND\n");
    KxScenery scn;
    KxRecordingOutput rec;
    EXPECT_EQ(KXOK, scn.LoadFld((dir + "/field.fld").c_str())) << rec.Text();
    EXPECT_STREQ("\xE3\x81\x82\xE3\x81\x82", scn.GetIdName());
    EXPECT_EQ(1, scn.sbdList.GetN());
    // One element shows that the picture was found in the folder and read, not merely that its
    // name was recorded.
    EXPECT_EQ(1, scn.sbdList.GetFirst()->value.GetDrawing().elemList.GetN());
    remove((dir + "/sign.pc2").c_str());
    remove((dir + "/field.fld").c_str());
    // rmdir removes only an empty folder, so both files have to go first.
    rmdir(dir.c_str());
}

TEST(FieldFile, OpenFileEntryReadsInTheCurrentFolder)
{
    const std::string path = fldDir + "/errors/self.fld";
    // Opened by its full path before the folder changes. LoadFld gets only the open file and no
    // name, so it has to recognise the file itself when the field names it again.
    FILE *fp = fopen(path.c_str(), "r");
    ASSERT_NE(nullptr, fp);
    // Called with null, getcwd allocates the buffer, which is freed at the end of the test. The
    // current folder belongs to the whole process, so it must be put back or relative paths in
    // later tests would point elsewhere.
    char *cwd = getcwd(nullptr, 0);
    ASSERT_EQ(0, chdir((fldDir + "/errors").c_str()));
    KxScenery scn;
    KxRecordingOutput rec;
    EXPECT_EQ(KXERR, scn.LoadFld(fp));  // the open file is known to include itself
    EXPECT_NE(std::string::npos, rec.Text().find("self.fld: the field includes itself and is refused.\n")) << rec.Text();
    // The file stays the caller's: LoadFld does not close it, neither after a failure nor after a
    // success.
    fclose(fp);
    FILE *ok = fopen("shareddir.fld", "r");
    ASSERT_NE(nullptr, ok);
    // ".." is taken from the current folder, errors, and so means the fixture directory, which
    // lets the field reach ../shared. The scenery is the one whose last read failed; it must still
    // be usable.
    EXPECT_EQ(KXOK, scn.LoadFld(ok, "..")) << rec.Text();
    fclose(ok);
    EXPECT_EQ(0, chdir(cwd));
    free(cwd);
}

namespace {

// A field text packing a child that packs a child ..., depth levels deep; the innermost holds a region.
std::vector<std::string> Nest(int depth)
{
    // The innermost field has 4 lines, and every level around it adds 5: FIELD, PCK, FLD, FIL and
    // END. So Nest(1) has 9 lines and holds "PCK c.fld 4", and Nest(2) has 14 and holds "PCK c.fld
    // 9".
    if (depth == 0) {
        return {"FIELD", "RGN", "TAG deepest", "END"};
    }
    const std::vector<std::string> inner = Nest(depth - 1);
    std::vector<std::string> out = {"FIELD", "PCK c.fld " + std::to_string(inner.size())};
    out.insert(out.end(), inner.begin(), inner.end());
    // Every level uses the same name, c.fld. The depths that must succeed show that a packed child
    // with its parent's name is not taken for a field including itself.
    out.insert(out.end(), {"FLD", "FIL c.fld", "END"});
    return out;
}

// Counts the levels below scn by following the first child only, which is enough because Nest
// makes one child at each level.
int Depth(const KxScenery &scn)
{
    const KxScenery::ScnItem *c = scn.FindNextChildScenery(nullptr);
    return c == nullptr ? 0 : 1 + Depth(c->value);
}

}  // namespace

TEST(FieldFile, PackedChildrenReadInTheParentsFolderUpToADepthLimit)
{
    {
        KxScenery scn;
        scn.BeginLoadFld(fldDir.c_str());
        // The child exists only as four packed lines and has no folder of its own. Its picture is
        // therefore found below the directory given to BeginLoadFld.
        EXPECT_EQ(KXOK, Feed(scn, {"PCK c.fld 4", "FIELD", "PLT", "FIL shared/sign.pc2", "END", "FLD", "FIL c.fld", "END"}));
        scn.EndLoadFld();
        ASSERT_EQ(1, scn.scnList.GetN());
        const KxScenery &child = scn.scnList.GetFirst()->value;
        ASSERT_EQ(1, child.sbdList.GetN());
        EXPECT_EQ(1, child.sbdList.GetFirst()->value.GetDrawing().elemList.GetN());
    }
    // 32 levels are the last to be accepted and 33 the first to be refused; 3 is an ordinary
    // depth.
    struct Case {
        int depth;
        KXRESULT result;
    } cases[] = {{3, KXOK}, {32, KXOK}, {33, KXERR}};
    for (const Case &c : cases) {
        KxScenery scn;
        KxRecordingOutput rec;
        scn.BeginLoadFld(fldDir.c_str());
        // The result is kept and tested later, so that EndLoadFld closes the reading in the
        // refused case as well.
        KXRESULT res = Feed(scn, Nest(c.depth));
        scn.EndLoadFld();
        EXPECT_EQ(c.result, res) << c.depth;
        if (KXOK == c.result) {
            // A KXOK alone would not show that the innermost children were read, so the levels are
            // counted.
            EXPECT_EQ(c.depth, Depth(scn)) << c.depth;
        } else {
            EXPECT_NE(std::string::npos, rec.Text().find("c.fld: child sceneries nested deeper than 32 levels are refused.\n")) << c.depth;
        }
    }
}

TEST(FieldFile, DataDirectoryThroughASymbolicLink)
{
    const std::string real = testing::TempDir() + "kx_fld_real", link = testing::TempDir() + "kx_fld_link";
    mkdir(real.c_str(), 0700);
    // A link left by an earlier run would make symlink fail, as it does not replace an existing
    // name.
    unlink(link.c_str());
    ASSERT_EQ(0, symlink(real.c_str(), link.c_str()));
    WriteFile(real + "/sign.pc2", "Pict2\nPST\nVER 1 1\nENDO\nENDPICT\n");
    // The second sign leaves the folder and comes back by its real name. Compared as plain text,
    // that path lies outside a data directory given by the link's name, so it passes only if both
    // are resolved first.
    WriteFile(real + "/field.fld", "FIELD\nPLT\nFIL sign.pc2\nEND\nPLT\nFIL ../kx_fld_real/sign.pc2\nEND\n");
    struct Case {
        // The field path and the data directory, each spelled through the real folder or through
        // the link. The pair real and real is left out, as it involves no link.
        std::string field, data;
    } cases[] = {{link + "/field.fld", real}, {real + "/field.fld", link}, {link + "/field.fld", link}};
    for (const Case &c : cases) {
        KxScenery scn;
        KxRecordingOutput rec;
        EXPECT_EQ(KXOK, scn.LoadFld(c.field.c_str(), c.data.c_str())) << c.field << " in " << c.data << "\n" << rec.Text();
        EXPECT_EQ(2, scn.sbdList.GetN()) << c.field;
    }
    remove((real + "/sign.pc2").c_str());
    remove((real + "/field.fld").c_str());
    // Removes the link itself and not the folder it points to, which rmdir then takes away.
    unlink(link.c_str());
    rmdir(real.c_str());
}

TEST(FieldFile, TextureLinesFillTheSceneryTextureManager)
{
    KxScenery scn;
    KxRecordingOutput rec;
    scn.BeginLoadFld(fldDir.c_str());
    // The texture is complete before the picture that uses it is read. The packed count 6 runs
    // from Pict2 to the TXL line, so PC2 is the field's own line again. The label contains blanks
    // and is therefore quoted in both places.
    EXPECT_EQ(KXOK, Feed(scn, {"TEXMAN TEXTURE \"two by one\"", "TEXMAN TEXTUREFORMAT rawrgba", "TEXMAN TEXTURERESOLUTION 2 1", "TEXMAN TEXTUREDATA 1",
                               "TEXMAN AQIDBAUGBwg", "TEXMAN ENDTEXTURE", "PCK lit.pc2 6", "Pict2", "PLG", "VER 0 0", "VER 1 0", "VER 0 1",
                               "TXL \"two by one\"", "PC2", "FIL lit.pc2", "END"}))
        << rec.Text();
    scn.EndLoadFld();
    // The label is stored without the quotes it had in the text.
    const KxTextureManager::Handle h = scn.texMan.FindTextureFromLabel(KxString("two by one"));
    ASSERT_FALSE(h.IsNull()) << rec.Text();
    EXPECT_EQ(2, scn.texMan.GetTextureSize(h).first);
    const Kx2DDrawingElement &e = scn.mapList.GetFirst()->value.GetDrawing().elemList.GetFirst()->value;
    EXPECT_EQ(scn.texMan.GetTexture(h), e.GetTextureUnit());  // the map's element finds it in its scenery
}
