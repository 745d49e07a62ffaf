#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "os/tests/ostest_support.h"
#include "world/tests/catalogue_support.h"

// The fixture's directories go with it, and with the process that made them when it ends by
// exit() while the fixture lives, as a death test's child does; a forked child that ends so
// leaves its parent's fixture in place.
TEST(CatalogueDirsTest, DirectoriesAreRemovedWithTheFixtureAndAtTheMakersExit)
{
    std::string root;
    {
        CatalogueDirs dirs;
        dirs.Write("user/config/option.cfg", "SOUND TRUE\n");
        root = dirs.Path("");
        ASSERT_TRUE(KxTestExists(dirs.Path("user/config/option.cfg")));
    }
    EXPECT_FALSE(KxTestExists(root));

    KxTestDir told;
    const std::string rootFile = told.Join("root.txt");
    EXPECT_EXIT(
        {
            CatalogueDirs dirs;
            dirs.Write("prog/aircraft/air.lst", "");
            KxTestWriteFile(rootFile, dirs.Path(""));
            exit(3);
        },
        ::testing::ExitedWithCode(3), "");
    const std::string childRoot = KxTestReadFile(rootFile);
    ASSERT_FALSE(childRoot.empty());
    EXPECT_FALSE(KxTestExists(childRoot));

    CatalogueDirs parents;
    parents.Write("prog/scenery/sce.lst", "");
    EXPECT_EXIT(exit(4), ::testing::ExitedWithCode(4), "");
    EXPECT_TRUE(KxTestExists(parents.Path("prog/scenery/sce.lst")));
}
