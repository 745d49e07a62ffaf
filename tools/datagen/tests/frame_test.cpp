// The frame of kx_datagen: the file set's paths and clashes, writing into a directory and
// finding every difference from it, and the registry's order.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"
#include "tools/datagen/dgfiles.h"
#include "tools/datagen/dgmodule.h"

namespace {

// The table marks as bad whatever leaves an empty part (an empty path, a leading, doubled or
// trailing slash), any part that is . or .., and a backslash. One plain name without a directory
// is good.
TEST(DatagenFiles, AcceptsOnlyRelativePathsWithoutDotParts)
{
    const struct {
        const char *path;
        bool good;
    } cases[] = {
        {"aircraft/f18e.dat", true}, {"misc/a.png", true}, {"a", true},     {"", false},
        {"/etc/passwd", false},      {"a//b", false},      {"a/", false},   {"../a", false},
        {"a/../b", false},           {"./a", false},       {"a\\b", false}, {"a/./b", false},
    };
    for (const auto &c : cases) {
        // The path is streamed into the message so that a failing row can be told from the other
        // eleven.
        EXPECT_EQ(c.good, KxDatagenFiles::IsGoodPath(c.path) == KXTRUE) << c.path;
    }
}

TEST(DatagenFiles, RefusesAPathTwiceOrABadPathAndRemembersTheFailure)
{
    KxRecordingOutput output;
    KxDatagenFiles files;
    EXPECT_EQ(KXOK, files.AddText("ground/a.dat", "first"));
    EXPECT_EQ(KXFALSE, files.Failed());
    EXPECT_EQ(KXERR, files.AddText("ground/a.dat", "second"));
    EXPECT_EQ(KXTRUE, files.Failed());
    EXPECT_EQ("first", files.Text("ground/a.dat"));  // the first stays
    EXPECT_NE(std::string::npos, output.Take().find("ground/a.dat is made twice"));

    // A fresh set is needed here: the first one has already failed, so its flag could not show
    // that a bad path sets it as well.
    KxDatagenFiles other;
    EXPECT_EQ(KXERR, other.AddText("../outside", "x"));
    EXPECT_EQ(KXTRUE, other.Failed());
    EXPECT_EQ(nullptr, other.Find("../outside"));
    EXPECT_NE(std::string::npos, output.Take().find("bad output path"));
}

TEST(DatagenFiles, WritesIntoNewDirectoriesAndFindsEveryDifference)
{
    KxRecordingOutput output;
    KxTestDir dir;
    KxDatagenFiles files;
    ASSERT_EQ(KXOK, files.AddText("aircraft/one.dat", "IDENTIFY ONE\n"));
    ASSERT_EQ(KXOK, files.Add("misc/deep/two.bin", {0, 1, 2, 255}));
    // An empty file still counts as one of the set: it is among the three missing files at the end
    // of this test.
    ASSERT_EQ(KXOK, files.AddText("top.txt", ""));
    ASSERT_EQ(KXOK, files.WriteInto(dir.Path()));
    EXPECT_EQ("IDENTIFY ONE\n", KxTestReadFile(dir.Join("aircraft/one.dat")));
    // The length is given because the literal begins with a zero byte; without it the string would
    // be built empty. Octal \377 is the 255 added above.
    EXPECT_EQ(std::string("\0\1\2\377", 4), KxTestReadFile(dir.Join("misc/deep/two.bin")));
    EXPECT_EQ(0, files.CountDifferences(dir.Path()));
    ASSERT_EQ(KXOK, files.WriteInto(dir.Path()));  // existing directories and files are fine
    EXPECT_EQ(0, files.CountDifferences(dir.Path()));
    // Drops what was said so far, so that the text taken below comes from the damaged files.
    output.Take();

    KxTestWriteFile(dir.Join("aircraft/one.dat"), "IDENTIFY ONF\n");           // one byte changed
    // The three bytes left equal the first three of the set's four, so only a comparison that
    // includes the length finds this one.
    KxTestWriteFile(dir.Join("misc/deep/two.bin"), std::string("\0\1\2", 3));  // cut short
    EXPECT_EQ(2, files.CountDifferences(dir.Path()));
    const std::string said = output.Take();
    EXPECT_NE(std::string::npos, said.find("aircraft/one.dat is not the file"));
    EXPECT_NE(std::string::npos, said.find("misc/deep/two.bin is not the file"));

    // Writing again replaces the damaged files, which brings the count from 2 back to 0.
    ASSERT_EQ(KXOK, files.WriteInto(dir.Path()));
    EXPECT_EQ(0, files.CountDifferences(dir.Path()));
    KxTestDir empty;
    EXPECT_EQ(3, files.CountDifferences(empty.Path()));  // all missing
    EXPECT_NE(std::string::npos, output.Take().find("top.txt is missing"));
}

TEST(DatagenFiles, FindsFilesLeftInItsFoldersThatItNoLongerMakes)
{
    KxRecordingOutput output;
    KxTestDir dir;
    KxDatagenFiles files;
    ASSERT_EQ(KXOK, files.AddText("aircraft/one.dat", "x"));
    ASSERT_EQ(KXOK, files.AddText("aircraft/sub/two.srf", "y"));
    ASSERT_EQ(KXOK, files.AddText("ground/three.dat", "z"));
    ASSERT_EQ(KXOK, files.AddText("top.txt", "t"));
    // Only the topmost directory of a path is listed, and once: aircraft/sub/two.srf adds nothing
    // to aircraft, and top.txt has no folder at all.
    EXPECT_EQ((std::vector<std::string>{"aircraft", "ground"}), files.Folders());
    ASSERT_EQ(KXOK, files.WriteInto(dir.Path()));
    EXPECT_EQ(0, files.CountStrays(dir.Path(), files.Folders()));

    KxTestWriteFile(dir.Join("aircraft/old.dnm"), "left from an earlier run");
    KxTestWriteFile(dir.Join("aircraft/sub/old.srf"), "and below");
    KxTestWriteFile(dir.Join("other.txt"), "outside the folders");
    // Three extra files were planted but two count: the search goes down into aircraft/sub, while
    // other.txt lies beside the folders and not in one.
    EXPECT_EQ(2, files.CountStrays(dir.Path(), files.Folders()));
    const std::string said = output.Take();
    EXPECT_NE(std::string::npos, said.find("aircraft/old.dnm is not made by kx_datagen"));
    EXPECT_NE(std::string::npos, said.find("aircraft/sub/old.srf is not made by kx_datagen"));
    // The folders passed in bound the search, so the two strays under aircraft do not count when
    // only ground is named.
    EXPECT_EQ(0, files.CountStrays(dir.Path(), {"ground"}));
}

TEST(DatagenFiles, ReportsAFileThatCannotBeWritten)
{
    KxRecordingOutput output;
    KxTestDir dir;
    // A plain file holds the name that the directory needs, so aircraft/one.dat has nowhere to go.
    KxTestWriteFile(dir.Join("aircraft"), "a file where a directory should be");
    KxDatagenFiles files;
    ASSERT_EQ(KXOK, files.AddText("aircraft/one.dat", "x"));
    ASSERT_EQ(KXOK, files.AddText("ok.txt", "y"));
    EXPECT_EQ(KXERR, files.WriteInto(dir.Path()));
    EXPECT_EQ("y", KxTestReadFile(dir.Join("ok.txt")));  // the others are still written
    EXPECT_NE(std::string::npos, output.Take().find("aircraft"));
}

// Two modules of this test, registered out of order; they write below frametest/.
KXRESULT WriteSecond(KxDatagenFiles &files)
{
    // The text is built from the other module's file, so it comes out as "first,second" only if
    // WriteFirst has already run.
    return files.AddText("frametest/order.txt", files.Text("frametest/first.txt") + "second");
}
KXRESULT WriteFirst(KxDatagenFiles &files)
{
    return files.AddText("frametest/first.txt", "first,");
}
// The module that must run second stands first here; the names, _a before _b, put them right.
KX_DATAGEN_MODULE(zz_frametest_b, WriteSecond)
KX_DATAGEN_MODULE(zz_frametest_a, WriteFirst)

TEST(DatagenModules, RunInTheOrderOfTheirNames)
{
    const std::vector<KxDatagenModule> all = KxDatagenAllModules();
    for (size_t k = 1; k < all.size(); ++k) {
        // Strictly less, so equal neighbours fail too. The list may hold more modules than the two
        // above.
        EXPECT_LT(all[k - 1].name, all[k].name);
    }
    KxRecordingOutput output;
    KxDatagenFiles files;
    ASSERT_EQ(KXOK, KxDatagenGenerate(files));
    EXPECT_EQ("first,second", files.Text("frametest/order.txt"));
}

TEST(DatagenModules, AClashBetweenModulesFailsTheRun)
{
    KxRecordingOutput output;
    KxDatagenFiles files;
    // Takes the path that WriteFirst will add. Its AddText then returns KXERR, the module passes
    // that on, and the run fails with a message naming zz_frametest_a.
    ASSERT_EQ(KXOK, files.AddText("frametest/first.txt", "made before"));
    EXPECT_EQ(KXERR, KxDatagenGenerate(files));
    EXPECT_NE(std::string::npos, output.Take().find("module zz_frametest_a failed"));
}

}  // namespace
