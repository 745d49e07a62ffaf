#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "app/shared/wzfilename.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"

namespace {

bool IsDirectory(const std::string &path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string OverrideUtf8(const wchar_t *text)
{
    return KxWString(text).GetUTF8String().Txt();
}

// The command line's directories, set before the first use: used as given, nothing created,
// no line printed for a directory that was set.
TEST(WzFileNameOverride, DirectoriesAsGiven)
{
    KxRecordingOutput output;
    WzOverrideUserConfigDir(L"");  // an empty text leaves the directory to the rules
    WzOverrideUserDir(L"/nonexistent-kx/u/");
    WzOverrideUserConfigDir(L"/nonexistent-kx/c/");
    EXPECT_EQ("/nonexistent-kx/c//flight.cfg", OverrideUtf8(WzGetConfigFile()));
    EXPECT_EQ("/nonexistent-kx/u/recent.txt", OverrideUtf8(WzGetRecentlyUsedFile()));
    EXPECT_EQ("/nonexistent-kx/u//ipblock.txt", OverrideUtf8(WzGetIpBlockFile()));
    EXPECT_EQ("", output.Take());

    WzOverrideUserConfigDir(nullptr);
    EXPECT_EQ("/nonexistent-kx/u/config", OverrideUtf8(WzGetUserKarvelonConfigDir()));
    EXPECT_EQ("KARVELON Config Dir=/nonexistent-kx/u/config\n", output.Take());
    // Names built before keep the directory they were built with.
    EXPECT_EQ("/nonexistent-kx/c//flight.cfg", OverrideUtf8(WzGetConfigFile()));
}

// The release-preparation setting puts everything into the working directory; the
// first-launch protocol then runs there.
TEST(WzFileNameOverride, LocalFolderAndFirstLaunchRecords)
{
    const KxTestDir tmp;
    const std::string dir = tmp.Path();
    char before[4096];
    ASSERT_NE(nullptr, getcwd(before, sizeof(before)));
    ASSERT_EQ(0, chdir(dir.c_str()));
    ASSERT_EQ(0, mkdir("config", 0755));

    KxRecordingOutput output;
    WzUseLocalFolderSetting();
    WzOverrideUserConfigDir(nullptr);
    EXPECT_STREQ(L".", WzGetUserKarvelonDir());
    EXPECT_STREQ(L".", WzGetCommonKarvelonDir());
    EXPECT_STREQ(L"./config", WzGetUserKarvelonConfigDir());
    KxWString record;
    EXPECT_EQ("./20181124", OverrideUtf8(WzGetFirstStartFile(record, 0)));
    EXPECT_EQ("./config/20181124", OverrideUtf8(WzGetFirstStartFile(record, 1)));
    output.Take();

    EXPECT_EQ(KXTRUE, WzIsFirstStart());
    EXPECT_EQ(2, WzRecordFirstStart());
    FILE *fp = fopen("config/20181124", "rb");
    ASSERT_NE(nullptr, fp);
    char content[8] = {};
    EXPECT_EQ(3u, fread(content, 1, sizeof(content), fp));
    fclose(fp);
    EXPECT_STREQ("KX\n", content);
    EXPECT_EQ(KXFALSE, WzIsFirstStart());
    EXPECT_EQ("Detected ./20181124\n", output.Take());  // only the common copy is reported

    // Without the common copy, the configuration directory's copy is found.
    ASSERT_EQ(0, remove("20181124"));
    EXPECT_EQ(KXFALSE, WzIsFirstStart());
    EXPECT_EQ("Detected ./config/20181124\n", output.Take());

    WzDeleteFirstStartFiles();
    EXPECT_EQ("Removing ./20181124\nRemoving ./config/20181124\n", output.Take());
    EXPECT_EQ(KXTRUE, WzIsFirstStart());

    // An empty record counts as well.
    fp = fopen("config/20181124", "w");
    ASSERT_NE(nullptr, fp);
    fclose(fp);
    EXPECT_EQ(KXFALSE, WzIsFirstStart());

    ASSERT_EQ(0, chdir(before));
}

// A configuration directory that does not exist yet is created on first use, whether the
// command line gave it or gave the user directory it lies in, so that the settings can be
// saved there.
TEST(WzFileNameOverride, TheConfigurationDirectoryIsCreatedOnFirstUse)
{
    KxTestDir tmp;
    KxRecordingOutput output;
    const std::string given = tmp.Join("given");
    KxWString wide;
    wide.SetUTF8String(given.c_str());
    WzOverrideUserConfigDir(wide.Txt());
    EXPECT_EQ(given, OverrideUtf8(WzGetUserKarvelonConfigDir()));
    EXPECT_TRUE(IsDirectory(given));

    const std::string user = tmp.Join("user");
    ASSERT_EQ(0, mkdir(user.c_str(), 0755));
    wide.SetUTF8String(user.c_str());
    WzOverrideUserDir(wide.Txt());
    WzOverrideUserConfigDir(nullptr);
    EXPECT_EQ(user + "/config", OverrideUtf8(WzGetUserKarvelonConfigDir()));
    EXPECT_TRUE(IsDirectory(user + "/config"));
    output.Take();
    WzOverrideUserDir(nullptr);
    WzOverrideUserConfigDir(nullptr);
}

}  // namespace
