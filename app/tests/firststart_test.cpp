/*
 * Runs the first-launch handling and the vote prompt, then judges them by the files left on disk
 * and the lines printed. The fixture moves the process into a fresh directory and makes the user,
 * common and configuration directories resolve there, so a test starts without records. Within a
 * test the launches build on each other: a later one sees the records and files the earlier one
 * wrote. KxRecordingOutput gathers the printed text, and each Take is compared with what was
 * printed since the Take before it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/wzcontrolassignment.h"
#include "app/shared/wzfilename.h"
#include "app/wzfirststart.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"

namespace {

std::string FirstStartUtf8(const wchar_t *name)
{
    // The std::string holds its own copy of the text, since the temporaries end with this
    // statement.
    return KxWString(name).GetUTF8String().Txt();
}

bool Exists(const char *name)
{
    // stat follows symbolic links, so a link whose target is missing counts as not existing.
    struct stat st;
    return stat(name, &st) == 0;
}

// Creates an empty file, or empties one that is there. A failed ASSERT leaves only this helper, so
// the calling test goes on.
void Touch(const char *name)
{
    FILE *fp = fopen(name, "w");
    ASSERT_NE(nullptr, fp) << name;
    fclose(fp);
}

// Local folders in a directory of the test's own: the user, configuration and common
// directories are "." and "./config".
class FirstStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, getcwd(before, sizeof(before)));
        // This has to come before mkdir and the directory settings, because they work with paths
        // relative to the working directory.
        ASSERT_EQ(0, chdir(dir.c_str()));
        ASSERT_EQ(0, mkdir("config", 0755));
        // Swallows the line about the configuration directory that the calls below can print, so a
        // test's own recorder starts empty.
        KxRecordingOutput quiet;
        WzUseLocalFolderSetting();
        // Drops a configuration directory set by an earlier test in the same process; the next
        // call then derives ./config anew.
        WzOverrideUserConfigDir(nullptr);
        WzGetUserKarvelonConfigDir();
    }
    // The members, tmp among them, are destroyed after TearDown, so the process has left the
    // directory by then.
    void TearDown() override { ASSERT_EQ(0, chdir(before)); }
    KxTestDir tmp;
    // Initialised from tmp and therefore declared after it.
    std::string dir = tmp.Path();
    char before[4096];
};

// Three launches share one directory: the first writes both records, the second stops at the
// common one and reports it, the third deletes both and does not count as a first launch.
TEST_F(FirstStartTest, FirstLaunchWritesTheRecordsAndTheNextOneFindsThem)
{
    KxRecordingOutput output;
    WzCommandParameter none;
    WzFirstStart first = WzHandleFirstStart(none);
    EXPECT_EQ(KXTRUE, first.firstStart);
    EXPECT_EQ(KXFALSE, first.recordFailed);
    EXPECT_TRUE(Exists("20181124"));
    EXPECT_TRUE(Exists("config/20181124"));
    // The fixture does not make the chat log directory, so the launch itself must have created it.
    EXPECT_TRUE(Exists(KxWString(WzGetNetChatLogDir()).GetUTF8String().Txt()));
    EXPECT_EQ("", output.Take());

    WzFirstStart second = WzHandleFirstStart(none);
    EXPECT_EQ(KXFALSE, second.firstStart);
    EXPECT_EQ("Detected ./20181124\n", output.Take());

    WzCommandParameter remove;
    remove.deleteFirstStart = KXTRUE;
    WzFirstStart removed = WzHandleFirstStart(remove);
    EXPECT_EQ(KXFALSE, removed.firstStart);
    EXPECT_EQ("Removing ./20181124\nRemoving ./config/20181124\n", output.Take());
    EXPECT_FALSE(Exists("20181124"));
    EXPECT_FALSE(Exists("config/20181124"));
}

// A control assignment file of an earlier version lacking a standard function gets it on the
// first launch of this version, and only then.
TEST_F(FirstStartTest, FirstLaunchAddsMissingStandardControls)
{
    KxRecordingOutput output;
    WzControlAssignment old;
    // Smoke loses its key as well, yet the output expected below names only the cycle selector.
    old.DeleteKeyFunction(WZBUTTONFUNCTION_SMOKE);
    old.DeleteKeyFunction(WZBUTTONFUNCTION_CYCLESMOKESELECTOR);
    ASSERT_EQ(KXOK, old.Save(WzGetControlAssignFile()));
    EXPECT_EQ(KXTRUE, WzHandleFirstStart(WzCommandParameter()).firstStart);
    EXPECT_EQ("No key was assigned to Cycle Smoke Selector\nP-key is now assigned.\n"
              "Default Key/Joystick Assignments have been added.\n",
              output.Take());
    WzControlAssignment merged;
    ASSERT_EQ(KXOK, merged.Load(WzGetControlAssignFile()));
    EXPECT_EQ(WZBUTTONFUNCTION_CYCLESMOKESELECTOR, merged.TranslateKeyStroke(WZKEY_P));

    // Takes the key off again, now with the records on disk: a second merge would print its lines
    // after the detected record.
    merged.DeleteKeyFunction(WZBUTTONFUNCTION_CYCLESMOKESELECTOR);
    ASSERT_EQ(KXOK, merged.Save(WzGetControlAssignFile()));
    EXPECT_EQ(KXFALSE, WzHandleFirstStart(WzCommandParameter()).firstStart);
    EXPECT_EQ("Detected ./20181124\n", output.Take());
}

// Opening a dangling link for writing tries to create its target, which fails here because the
// target's directory is missing. The launch still counts as a first one, with recordFailed set
// beside it.
TEST_F(FirstStartTest, NoRecordWritableIsReported)
{
    // Both records lead into a directory that does not exist.
    ASSERT_EQ(0, symlink("/nonexistent-kx/20181124", "20181124"));
    ASSERT_EQ(0, symlink("/nonexistent-kx/20181124", "config/20181124"));
    KxRecordingOutput output;
    const WzFirstStart result = WzHandleFirstStart(WzCommandParameter());
    EXPECT_EQ(KXTRUE, result.firstStart);
    EXPECT_EQ(KXTRUE, result.recordFailed);
}

TEST_F(FirstStartTest, PreparingAReleaseRemovesTheUsersFiles)
{
    const std::string chatLogs = FirstStartUtf8(WzGetNetChatLogDir());
    ASSERT_EQ(0, mkdir(chatLogs.c_str(), 0755));
    Touch((chatLogs + "/a.txt").c_str());
    // Only the .txt log may go; this neighbour must survive the clearing of the chat logs.
    Touch((chatLogs + "/keep.dat").c_str());
    // In the order of their removal; the chat logs come before the debug file.
    const std::string files[] = {FirstStartUtf8(WzGetVoteKarvelonFile()),
                                 "./20181124",
                                 "./config/20181124",
                                 FirstStartUtf8(WzGetPrevFlightFile()),
                                 FirstStartUtf8(WzGetFontConfigFile()),
                                 FirstStartUtf8(WzGetWindowSizeFile()),
                                 FirstStartUtf8(WzGetErrFile()),
                                 FirstStartUtf8(WzGetNetServerAddressHistoryFile()),
                                 FirstStartUtf8(WzGetIpBlockFile()),
                                 FirstStartUtf8(WzGetDebugInfoFile())};
    std::string expected;
    for (const std::string &name : files) {
        Touch(name.c_str());
        // a.txt is not in files, so its line is slipped in just ahead of the debug file's.
        if (name == FirstStartUtf8(WzGetDebugInfoFile())) {
            expected += "Removing " + chatLogs + "/a.txt\n";
        }
        expected += "Removing " + name + "\n";
    }

    KxRecordingOutput output;
    WzCommandParameter release;
    release.prepareRelease = KXTRUE;
    // A release run removes the records and still does not report a first launch.
    EXPECT_EQ(KXFALSE, WzHandleFirstStart(release).firstStart);
    EXPECT_EQ(expected, output.Take());
    // The removal of the launch records prints its lines even when a record is already gone, so
    // the text alone proves nothing and the disk is checked too.
    for (const std::string &name : files) {
        EXPECT_FALSE(Exists(name.c_str())) << name;
    }
    EXPECT_FALSE(Exists((chatLogs + "/a.txt").c_str()));
    EXPECT_TRUE(Exists((chatLogs + "/keep.dat").c_str()));
}

TEST_F(FirstStartTest, TheVotePromptIsShownOnceAndOnlyUpToTheLastDayOfTheVote)
{
    // Days are numbers in year, month, day order, so a later day is a greater number: 20100315
    // still shows the prompt and 20100316 does not. The last three rows lie before that limit, so
    // only the file or the command line option can hold the prompt back.
    const struct {
        int today;
        bool fileBefore, deleteFirstStart, prepareRelease, shown;
    } cases[] = {
        {20100315, false, false, false, true},  {20090101, false, false, false, true}, {20100316, false, false, false, false},
        {20261219, false, false, false, false}, {20100101, true, false, false, false}, {20100101, false, true, false, false},
        {20100101, false, false, true, false},
    };
    const std::string voteFile = FirstStartUtf8(WzGetVoteKarvelonFile());
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.today << (c.fileBefore ? " with the file" : "") << (c.deleteFirstStart ? " -deletefirststart" : "")
                                        << (c.prepareRelease ? " -preparerelease" : ""));
        // The cases share one directory and a shown prompt leaves its file, so each case clears it
        // first.
        remove(voteFile.c_str());
        if (c.fileBefore) {
            Touch(voteFile.c_str());
        }
        WzCommandParameter parameter;
        parameter.deleteFirstStart = c.deleteFirstStart ? KXTRUE : KXFALSE;
        parameter.prepareRelease = c.prepareRelease ? KXTRUE : KXFALSE;
        EXPECT_EQ(c.shown ? KXTRUE : KXFALSE, WzHandleVotePrompt(parameter, c.today));
        // The file is there afterwards if it was there before or the prompt was shown; a prompt
        // that is held back must not create it.
        EXPECT_EQ(c.shown || c.fileBefore, Exists(voteFile.c_str()));
        if (c.shown) {
            const std::string text = KxTestReadFile(voteFile);
            EXPECT_EQ(3, std::count(text.begin(), text.end(), '\n')) << text;
            // Same day and options again: the file written by the first call now holds the prompt
            // back.
            EXPECT_EQ(KXFALSE, WzHandleVotePrompt(parameter, c.today)) << "shown once";
        }
    }
}

}  // namespace
