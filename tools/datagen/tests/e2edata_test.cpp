// The end-to-end scenarios' own data (kx_datagen --e2e, committed under
// program/tests/e2e/data/): the generator makes exactly these files and none of the sample
// data's, and the committed files read back as the scenarios take for granted: NOTGT loads
// with one runway and no ILS, no primary target and no tank area, its one start position
// begins with none of NORTH, SOUTH and RW; the test language marks each of its texts.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/kxtextresource.h"
#include "base/kxstring.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"
#include "scenery/kxscenery.h"
#include "tools/datagen/dgfield.h"
#include "tools/datagen/dgmodule.h"

namespace {

const std::string e2eDataDir = std::string(KX_SOURCE_DIR) + "/program/tests/e2e/data/";

std::set<std::string> E2eDataPaths(KxDatagenSet set)
{
    KxRecordingOutput quiet;
    KxDatagenFiles files;
    EXPECT_EQ(KXOK, KxDatagenGenerate(files, set)) << quiet.Take();
    std::set<std::string> paths;
    for (const auto &file : files.All()) {
        paths.insert(file.first);
    }
    return paths;
}

TEST(E2eData, TheGeneratorMakesTheScenariosFilesApartFromTheSampleData)
{
    const std::set<std::string> e2e = E2eDataPaths(KXDG_SET_E2E);
    EXPECT_EQ((std::set<std::string>{"language/xx.uitxt", "scenery/notgt.fld", "scenery/notgt.stp", "scenery/scenotgt.lst"}), e2e);
    const std::set<std::string> runtime = E2eDataPaths(KXDG_SET_RUNTIME);
    EXPECT_EQ(1u, runtime.count("scenery/scesample.lst"));
    for (const std::string &path : e2e) {
        EXPECT_EQ(0u, runtime.count(path)) << path << " would reach every program directory";
    }
}

TEST(E2eData, NotgtHasOneRunwayWithoutIlsNoTargetsAndOneStartOutsideTheSets)
{
    EXPECT_EQ("NOTGT scenery/notgt.fld scenery/notgt.stp\n", KxTestReadFile(e2eDataDir + "scenery/scenotgt.lst"));

    KxScenery scn;
    ASSERT_EQ(KXOK, scn.LoadFld((e2eDataDir + "scenery/notgt.fld").c_str(), e2eDataDir.c_str()));
    EXPECT_STREQ("NOTGT", scn.GetIdName());
    KxArray<const KxSceneryRectRegion *, 16> regions;
    scn.SearchRegionById(regions, KXDG_RGN_RUNWAY);
    EXPECT_EQ(1, regions.GetN());
    for (int tankArea : {KXDG_RGN_TANK_A, KXDG_RGN_TANK_B}) {
        scn.SearchRegionById(regions, tankArea);
        EXPECT_EQ(0, regions.GetN()) << "region " << tankArea;
    }
    // Ground objects stand there, friendly ones, but none is a target or a landing aid.
    KxArray<const KxSceneryGndObj *> gnd;
    scn.MakeListOfGndObj(gnd);
    EXPECT_GT(gnd.GetN(), 0);
    for (long i = 0; i < gnd.GetN(); ++i) {
        SCOPED_TRACE(gnd[i]->GetObjName());
        EXPECT_EQ(KXFALSE, gnd[i]->IsPrimaryTarget());
        EXPECT_EQ(0, gnd[i]->GetIFF());
        EXPECT_NE(0, std::string(gnd[i]->GetObjName()).compare(0, 3, "ILS"));
        EXPECT_EQ(0u, gnd[i]->GetFlag() & 1u) << "marked as an ILS";
    }

    const std::string stp = KxTestReadFile(e2eDataDir + "scenery/notgt.stp");
    std::vector<std::string> names;
    for (size_t at = stp.find("N "); at != std::string::npos; at = stp.find("\nN ", at + 1)) {
        const size_t begin = stp[at] == '\n' ? at + 3 : at + 2;
        names.push_back(stp.substr(begin, stp.find('\n', begin) - begin));
    }
    ASSERT_EQ(std::vector<std::string>{"THRESHOLD09"}, names);
    for (const char *set : {"NORTH", "SOUTH", "RW"}) {
        EXPECT_NE(0, names[0].compare(0, strlen(set), set)) << set;
    }
    // On the runway, at its west end.
    KxArray<const KxSceneryRectRegion *> under;
    scn.GetRectRegionFromPoint(under, KxVec3(-970.0, 0.0, 0.0));
    bool onRunway = false;
    for (long i = 0; i < under.GetN(); ++i) {
        onRunway = onRunway || under[i]->GetId() == KXDG_RGN_RUNWAY;
    }
    EXPECT_TRUE(onRunway);
    EXPECT_NE(std::string::npos, stp.find("C POSITION -970m 0m 0m\n"));
}

TEST(E2eData, TheTestLanguageMarksEachOfItsTextsBeforeTheEnglish)
{
    KxTextResource xx, en;
    ASSERT_EQ(KXOK, xx.LoadFile((e2eDataDir + "language/xx.uitxt").c_str()));
    ASSERT_EQ(KXOK, en.LoadFile((std::string(KX_SOURCE_DIR) + "/runtime/language/en.uitxt").c_str()));
    for (const char *key : {"common/ok", "common/cancel", "maindlg/create", "menu/fileMenu", "menu/simulationMenu"}) {
        SCOPED_TRACE(key);
        ASSERT_NE(nullptr, xx.FindWString(key));
        ASSERT_NE(nullptr, en.FindWString(key));
        EXPECT_EQ(std::string("[xx] ") + KxWString(en.FindWString(key)).GetUTF8String().Txt(), KxWString(xx.FindWString(key)).GetUTF8String().Txt());
    }
    EXPECT_EQ(nullptr, xx.FindWString("menu/file-Exit")) << "the other keys fall back to English";
}

}  // namespace
