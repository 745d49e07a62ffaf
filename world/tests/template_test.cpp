/*
 * Checks how airplane, ground and field templates build paths from a root and a file name, load
 * data when a getter or load call asks for it, and keep or drop it afterwards. Tests write files
 * under prog/, which the root "." reaches, then compare the returned data with the text from
 * dirs.Errors(). That call hands over only what was reported since the previous call, so expected
 * messages must be taken before a later request can be shown to be silent. Unprepare or Initialize
 * makes a template forget what it loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/kxstring.h"
#include "os/tests/ostest_support.h"
#include "world/tests/catalogue_support.h"
#include "world/wzairplanetemplate.h"
#include "world/wzfieldtemplate.h"
#include "world/wzgroundtemplate.h"
#include "world/wztemplatefile.h"

namespace {

// The second face runs 0 3 0 1: without the spike 0-3-0 only an edge is left, so a loaded shell
// keeps one polygon of the two.
const char *const triangleSrf = "SURF\nV 0 0 0\nV 1 0 0\nV 0 1 0\nV 5 5 5\nF\nV 0 1 2\nE\nF\nV 0 3 0 1\nE\nEND\n";

std::string Utf8(const wchar_t *wide)
{
    return KxWString(wide).GetUTF8String().Txt();
}

// The definition names itself TEST_JET, the identifier the airplane fixture also gives its
// template.
std::string JetDefinition(void)
{
    return KxTestReadFile(KX_SOURCE_DIR "/vehicle/tests/data/jetfighter.dat");
}

TEST(TemplateFilePath, RootAndNameJoinByOneSlashAndNeverLeaveTheRoot)
{
    // What counts is the depth below the root after each part, and an accepted path keeps its ".."
    // as written. "sub/../a.dat" goes to depth 1, back to 0 and is accepted; "sub/../../a.dat"
    // would reach -1 and gives an empty path. A leading slash in the name is dropped, so it cannot
    // make the path absolute.
    struct Case {
        const wchar_t *root, *name, *path;
    } cases[] = {
        {L".", L"a.dat", L"./a.dat"},
        {L"./", L"/a.dat", L"./a.dat"},
        {L"data", L"/a.dat", L"data/a.dat"},
        {L"data/", L"sub/a.dat", L"data/sub/a.dat"},
        {L"", L"a.dat", L"./a.dat"},  // no root is the working directory, never the file system's root
        {L".", L"", L""},
        {L".", L"sub/../a.dat", L"./sub/../a.dat"},
        {L".", L"../a.dat", L""},
        {L".", L"sub/../../a.dat", L""},
        {L"data", L"/../../etc/passwd", L""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(Utf8(c.root) + " + " + Utf8(c.name));
        KxWString path;
        EXPECT_STREQ(c.path, WzMakeTemplateFilePath(path, c.root, c.name));
    }
}

class AirplaneTemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tmpl.SetRootDir(L".");
        tmpl.SetIdentifier("TEST_JET");
        tmpl.SetCategory(WZAIRPLANECATEGORY_FIGHTER);
    }

    CatalogueDirs dirs;
    WzAirplaneTemplate tmpl;
};

// A failed model load is not remembered: the second request tries the file again and reports it
// again. A model without a file name is simply absent, with no message.
TEST_F(AirplaneTemplateTest, MissingModelsAreReportedOnEveryRequestAndUnnamedOnesNever)
{
    tmpl.SetVisualFileName(L"missing.dnm");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(KXFALSE, tmpl.GetVisual().HasModel());
        EXPECT_EQ("Load Error (VISUAL):./missing.dnm\n", dirs.Errors());
    }
    EXPECT_EQ(KXFALSE, tmpl.GetCockpit().HasModel());
    EXPECT_EQ(KXFALSE, tmpl.GetLod().HasModel());
    EXPECT_EQ(nullptr, tmpl.GetCollision());
    EXPECT_EQ(nullptr, tmpl.GetProperty());
    EXPECT_EQ("", dirs.Errors());
}

TEST_F(AirplaneTemplateTest, ModelsAreLoadedOnceAndShared)
{
    dirs.Write("prog/model.dnm", KxTestReadFile(KX_TEST_DATA_DIR "/model.dnm"));
    tmpl.SetVisualFileName(L"model.dnm");
    tmpl.SetLodFileName(L"model.dnm");
    const WzVisualDnm first = tmpl.GetVisual();
    ASSERT_EQ(KXTRUE, first.HasModel());
    // With the file gone, only a model already in a cache can still be returned. The LOD was named
    // earlier but not yet requested, so its first load fails here although the visual came from
    // the same file.
    dirs.Remove("prog/model.dnm");
    EXPECT_EQ(first.GetModel(), tmpl.GetVisual().GetModel());  // the cache, not the file
    EXPECT_EQ(KXFALSE, tmpl.GetLod().HasModel());              // its own cache, loaded only now
    EXPECT_EQ("Load Error (LOD):./model.dnm\n", dirs.Errors());
    tmpl.Unprepare();
    EXPECT_EQ(KXFALSE, tmpl.GetVisual().HasModel());
    EXPECT_EQ(KXTRUE, first.HasModel());  // a holder keeps its share
    dirs.Errors();
}

// One unknown keyword at the end of an otherwise usable definition rejects the whole of it. Unlike
// a failed model, the failure is remembered, so later requests, including those for weapon shapes,
// return null without reading or reporting again.
TEST_F(AirplaneTemplateTest, FailedDefinitionIsReportedOnceAndNeverUsed)
{
    dirs.Write("prog/bad.dat", AirplaneDefinition("TEST_JET", "FIGHTER") + "NOSUCHKEYWORD 1\n");
    tmpl.SetPropFileName(L"bad.dat");
    EXPECT_EQ(nullptr, tmpl.GetProperty());
    const std::string errors = dirs.Errors();
    EXPECT_NE(std::string::npos, errors.find("Load Error :./bad.dat\n")) << errors;
    EXPECT_EQ(nullptr, tmpl.GetProperty());
    EXPECT_EQ(nullptr, tmpl.GetWeaponVisual(0, 0).GetModel());
    EXPECT_EQ("", dirs.Errors());
}

TEST_F(AirplaneTemplateTest, DefinitionIsCachedUntilUnprepare)
{
    dirs.Write("prog/jet.dat", JetDefinition());
    tmpl.SetPropFileName(L"jet.dat");
    const WzAirplaneProperty *prop = tmpl.GetProperty();
    ASSERT_NE(nullptr, prop);
    EXPECT_STREQ("TEST_JET", prop->GetIdentifier());
    EXPECT_EQ(KXTRUE, prop->IsJet());
    // The file would now fail to load, so the same pointer and no message show that it was not
    // read a second time.
    dirs.Write("prog/jet.dat", "NOSUCHKEYWORD\n");
    EXPECT_EQ(prop, tmpl.GetProperty());
    EXPECT_EQ("", dirs.Errors());
    tmpl.Unprepare();
    EXPECT_EQ(nullptr, tmpl.GetProperty());  // read again, from the changed file
    EXPECT_NE(std::string::npos, dirs.Errors().find("Load Error :./jet.dat\n"));
}

TEST_F(AirplaneTemplateTest, WeaponShapesOutsideTheirRangeAreEmpty)
{
    dirs.Write("prog/jet.dat", JetDefinition());
    tmpl.SetPropFileName(L"jet.dat");
    // Kinds -1 and 48 and forms -1 and 2 fall outside the tables. Kind 3 has ordinary indices but
    // no shape, and must be just as empty and silent.
    const struct {
        int kind, form;
    } cases[] = {{48, 0}, {-1, 0}, {0, 2}, {0, -1}, {3, 0}, {3, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << " " << c.form);
        EXPECT_EQ(KXFALSE, tmpl.GetWeaponVisual(c.kind, c.form).HasModel());
    }
    EXPECT_EQ("", dirs.Errors());
}

// The shell lies in the working directory while the root is the user directory. Finding it on the
// second try counts as success, so the miss under the root is not reported.
TEST_F(AirplaneTemplateTest, CollisionShellFallsBackToTheWorkingDirectory)
{
    dirs.Write("prog/coll.srf", triangleSrf);
    tmpl.SetRootDir(dirs.UserDir().c_str());
    tmpl.SetCollisionFileName(L"coll.srf");
    const KxShell *shell = tmpl.GetCollision();
    ASSERT_NE(nullptr, shell);
    EXPECT_EQ(1, shell->GetNumPolygon());  // the degenerate second polygon is gone
    EXPECT_EQ(shell, tmpl.GetCollision());
    EXPECT_EQ("", dirs.Errors());

    // When both places fail, the single message names the path under the root, not the fallback.
    WzAirplaneTemplate missing;
    missing.SetRootDir(dirs.UserDir().c_str());
    missing.SetCollisionFileName(L"none.srf");
    EXPECT_EQ(nullptr, missing.GetCollision());
    EXPECT_EQ("Load Error (COLLISION):" + Utf8(dirs.UserDir().c_str()) + "/none.srf\n", dirs.Errors());
}

// The angles need both the definition and the shell, so whichever arrives second must trigger the
// computation. With the property first, they stay uncomputed until GetCollision loads the shell.
TEST_F(AirplaneTemplateTest, TailStrikeAnglesComeFromTheShellWhicheverLoadsFirst)
{
    dirs.Write("prog/jet.dat", JetDefinition());
    dirs.Write("prog/coll.srf", triangleSrf);
    tmpl.SetPropFileName(L"jet.dat");
    tmpl.SetCollisionFileName(L"coll.srf");
    for (bool propertyFirst : {true, false}) {
        SCOPED_TRACE(propertyFirst ? "property first" : "shell first");
        // Drops both cached parts, so that the second pass really loads them in the other order.
        tmpl.Unprepare();
        if (propertyFirst) {
            ASSERT_NE(nullptr, tmpl.GetProperty());
            EXPECT_EQ(KXFALSE, tmpl.GetProperty()->TailStrikeAngleHasBeenComputed());
            ASSERT_NE(nullptr, tmpl.GetCollision());
        } else {
            ASSERT_NE(nullptr, tmpl.GetCollision());
            ASSERT_NE(nullptr, tmpl.GetProperty());
        }
        EXPECT_EQ(KXTRUE, tmpl.GetProperty()->TailStrikeAngleHasBeenComputed());
    }
    dirs.Errors();
}

TEST(GroundTemplate, PrepareVisualNeedsOnlyTheVisualModel)
{
    CatalogueDirs dirs;
    dirs.Write("prog/model.dnm", KxTestReadFile(KX_TEST_DATA_DIR "/model.dnm"));
    dirs.Write("prog/coll.srf", triangleSrf);
    WzGroundTemplate tmpl;
    tmpl.SetRootDir(L".");
    tmpl.SetVisualFileName(L"missing.dnm");
    tmpl.SetLodFileName(L"nolod.dnm");
    tmpl.SetCollisionFileName(L"coll.srf");
    EXPECT_EQ(KXERR, tmpl.PrepareVisual());
    EXPECT_EQ("Load Error :./missing.dnm\n", dirs.Errors());
    EXPECT_NE(nullptr, tmpl.GetCollision());
    // A new file name is enough to recover from the failed visual; no Initialize is needed in
    // between.
    tmpl.SetVisualFileName(L"model.dnm");
    EXPECT_EQ(KXOK, tmpl.PrepareVisual());
    EXPECT_EQ(KXTRUE, tmpl.GetVisual().HasModel());
    EXPECT_EQ(KXFALSE, tmpl.GetLod().HasModel());
    // The missing nolod.dnm neither fails PrepareVisual nor leaves a message.
    EXPECT_EQ("", dirs.Errors());
    tmpl.Initialize();
    EXPECT_EQ(KXFALSE, tmpl.GetVisual().HasModel());
    EXPECT_EQ(nullptr, tmpl.GetCollision());
    EXPECT_STREQ(L"", tmpl.GetRawCollisionFileName());
}

// The error code alone does not tell success from failure: a missing or unnamed file returns KXERR
// with ERROR_NOERROR, so callers must look at the result too. Version 20150228 is still read,
// while 20150229, one higher, is refused as too new.
TEST(FieldTemplate, LoadFieldKeepsTheSceneryOrTheReadersError)
{
    CatalogueDirs dirs;
    dirs.Write("prog/scenery/good.fld", "FIELD\nFLDVERSION 20150228\nENDF\n");
    dirs.Write("prog/scenery/newer.fld", "FIELD\nFLDVERSION 20150229\nENDF\n");
    struct Case {
        const wchar_t *fld;
        KXRESULT result;
        int error;
    } cases[] = {
        {L"scenery/good.fld", KXOK, 0},
        {L"scenery/newer.fld", KXERR, KxScenery::ERROR_IO_NEED_NEW_VERSION},
        {L"scenery/missing.fld", KXERR, KxScenery::ERROR_NOERROR},
        {L"", KXERR, KxScenery::ERROR_NOERROR},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(Utf8(c.fld));
        WzFieldTemplate fld;
        fld.SetRootDir(L".");
        fld.SetVisualFileName(c.fld);
        EXPECT_EQ(c.result, fld.LoadField());
        EXPECT_EQ(c.error, fld.GetLastFieldError());
        EXPECT_EQ(c.result == KXOK, fld.GetField() != nullptr);
        fld.Initialize();
        EXPECT_EQ(nullptr, fld.GetField());
    }
    dirs.Errors();
}

}  // namespace
