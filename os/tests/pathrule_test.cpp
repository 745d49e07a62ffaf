/*
 * Checks the path rules: lexical normalizing, the test whether a path lies in a directory, and the
 * resolving of relative names against the working directory.
 */
#include <gtest/gtest.h>

#include <string>

#include "os/kxpathrule.h"
#include "os/tests/ostest_support.h"

namespace {

TEST(PathRule, NormalFormsOfAbsolutePaths)
{
    struct Case {
        const char *path, *normal;
    };
    // A ".." at the root stays at the root, while "..x" is an ordinary name and is kept.
    const Case cases[] = {
        {"/", "/"}, {"/a/b/c", "/a/b/c"}, {"//a///b/", "/a/b"}, {"/a/./b/.", "/a/b"}, {"/a/b/../c", "/a/c"}, {"/a/../../..", "/"}, {"/a/b/..x/c", "/a/b/..x/c"},
    };
    for (const Case &c : cases) {
        EXPECT_STREQ(c.normal, KxNormalizePath(c.path).Txt()) << c.path;
    }
}

TEST(PathRule, InsideTheDataDirectory)
{
    struct Case {
        const char *path, *dir;
        bool inside;
    };
    // "/database/x" begins with the text "/data" but not at a separator, so a plain prefix
    // comparison would fail here.
    const Case cases[] = {
        {"/data", "/data", true},        {"/data/ships/deck.srf", "/data", true},
        {"/database/x", "/data", false}, {"/other/data/x", "/data", false},
        {"/anything", "/", true},        {"/dat", "/data", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.inside, KxInsideDir(KxString(c.path), KxString(c.dir))) << c.path << " in " << c.dir;
    }
}

TEST(PathRule, RelativeNamesStartAtTheWorkingDirectory)
{
    KxTestDir dir;
    // Declared after dir, so the old working directory is restored before the temporary one is
    // removed.
    KxTestCwdGuard cwd;
    ASSERT_EQ(0, chdir(dir.Path().c_str()));
    EXPECT_EQ(dir.Join("a/b"), std::string(KxAbsolutePath("a/./b").Txt()));
    EXPECT_EQ(dir.Path(), std::string(KxRealDir(".").Txt()));
    EXPECT_EQ(dir.Join("missing"), std::string(KxRealDir("missing/x/..").Txt())) << "a missing folder keeps its lexical form";
}

}  // namespace
