// The reset's removals on karvelon's own files, under a temporary HOME and program directory
// (resettool_support.h): exactly the chosen files go, in the dialog's order, and nothing
// that is not one of them, nor anything a link leads to, is touched.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/shared/wzfilename.h"
#include "app/wzcontrolassignment.h"
#include "app/wzfirststart.h"
#include "app/wzflightconfig.h"
#include "app/wznetconfig.h"
#include "app/wzoption.h"
#include "app/wzwindowsize.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"
#include "resettool/tests/resettool_support.h"
#include "resettool/wzsettingsreset.h"

namespace {

std::string Utf8(const wchar_t *text)
{
    return KxWString(text).GetUTF8String().Txt();
}

std::string FirstStartRecord(int index)
{
    // Index 0 is the record in the common directory and index 1 the one in the user's
    // configuration directory. An index without a file gives "".
    KxWString name;
    return WzGetFirstStartFile(name, index) != nullptr ? Utf8(name) : "";
}

// The nine files of the eight choices, in removal order, with the choice of each.
struct KarvelonFile {
    WZRESETCHOICE choice;
    std::string path;
};
std::vector<KarvelonFile> KarvelonFiles(void)
{
    // The expected output follows this order, and the first test also addresses entries by
    // position (0, 1, 2 and 8), so a new or moved entry affects both. The first-start choice has
    // two entries, which is why a single choice can print two paths.
    return {
        {WZRESET_FIRSTSTART, FirstStartRecord(0)},       {WZRESET_FIRSTSTART, FirstStartRecord(1)},           {WZRESET_PREVFLIGHT, Utf8(WzGetPrevFlightFile())},
        {WZRESET_CONFIG, Utf8(WzGetConfigFile())},       {WZRESET_CTLASSIGN, Utf8(WzGetControlAssignFile())}, {WZRESET_OPTION, Utf8(WzGetOptionFile())},
        {WZRESET_NETCONFIG, Utf8(WzGetNetConfigFile())}, {WZRESET_WINDOWPOS, Utf8(WzGetWindowSizeFile())},    {WZRESET_BLOCKEDIP, Utf8(WzGetIpBlockFile())}};
}

// The key of a path in a snapshot of the test's root.
std::string InTree(const std::string &path)
{
    // The slash is part of the prefix, so "<root>/home/x" becomes "home/x", the form SnapshotTree
    // uses for its keys.
    const std::string root = TestRoot() + "/";
    EXPECT_EQ(0u, path.find(root)) << path << " is not below the test's root " << root;
    return path.substr(root.size());
}

// The tests of one run share a single tree, and there is no teardown. SetUp therefore writes the
// files again over whatever an earlier test left.
class SettingsReset : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a test root, HOME has not been redirected and the paths below would be the
        // user's real ones. The fatal assertion ends SetUp before anything is written and keeps
        // the test body from running.
        ASSERT_NE("", TestRoot());
        KxRecordingOutput quiet;  // the directories' lines on their first use
        user = Utf8(WzGetUserKarvelonDir());
        config = Utf8(WzGetUserKarvelonConfigDir());
        outside = TestRoot() + "/outside";
        // From the second test on the directory already exists, and the failure of mkdir is
        // ignored.
        mkdir(outside.c_str(), 0755);
        WriteKarvelonFiles();
        // Files karvelon writes that no choice names, and others beside them.
        KxTestWriteFile(user + "/recent.txt", "/flights/a.krv\n");
        KxTestWriteFile(config + "/font.cfg", "FONT 16\n");
        // The name begins like a first-start record, so a removal that matched by prefix would
        // show up in the snapshots.
        KxTestWriteFile(config + "/20181124.bak", "KX\n");
        KxTestWriteFile(TestRoot() + "/program/readme.txt", "stays\n");
        KxTestWriteFile(TestRoot() + "/home/.profile", "stays\n");
        // It has the base name of the real option file, and one case below places a link to it, so
        // following that link would change or delete this text.
        KxTestWriteFile(outside + "/option.cfg", "OUTSIDE\n");
    }

    // karvelon's own writers make the files of every choice; the previous flight and the
    // blocked addresses are written at their functions' paths.
    void WriteKarvelonFiles(void)
    {
        // The result must be 2 on repeated calls too, as the tests call this again while the
        // records may still exist.
        ASSERT_EQ(2, WzRecordFirstStart());
        KxRecordingOutput quiet;
        ASSERT_EQ(KXOK, WzFlightConfig().Save(WzGetConfigFile()));
        ASSERT_EQ(KXOK, WzControlAssignment().Save(WzGetControlAssignFile()));
        ASSERT_EQ(KXOK, WzOption().Save(WzGetOptionFile()));
        ASSERT_EQ(KXOK, WzNetConfig().Save(WzGetNetConfigFile()));
        ASSERT_EQ(KXOK, WzWriteWindowSize(WzGetWindowSizeFile(), 32, 32, 960, 720));
        KxTestWriteFile(Utf8(WzGetPrevFlightFile()), "AIRPLANE F-18E_SUPERHORNET\n");
        KxTestWriteFile(Utf8(WzGetIpBlockFile()), "10.0.0.1\n");
        // With every file known to exist, one that is absent later was removed by the reset and
        // not missing from the start.
        for (const KarvelonFile &file : KarvelonFiles()) {
            ASSERT_TRUE(KxTestExists(file.path)) << file.path;
        }
    }

    // Resets the chosen choices; the standard output and the lines of the files left.
    std::string Reset(const std::vector<WZRESETCHOICE> &choices, std::vector<std::string> &notRemoved)
    {
        // The array is indexed by the value of the choice and starts as all false, so an empty
        // list asks for nothing and a repeated choice makes no difference.
        KXBOOL chosen[WZRESET_NUMCHOICE] = {};
        for (WZRESETCHOICE choice : choices) {
            chosen[choice] = KXTRUE;
        }
        // The recorder has to exist before the reset runs, so that it catches the lines printed
        // there.
        KxRecordingOutput output;
        const KxArray<KxWString> left = WzResetSettingsFiles(chosen);
        // The caller may pass the same vector to several resets, so lines of an earlier one are
        // dropped.
        notRemoved.clear();
        for (long i = 0; i < left.GetN(); ++i) {
            notRemoved.push_back(Utf8(left[i].Txt()));
        }
        return output.Take();
    }

    std::string user, config, outside;
};

std::vector<WZRESETCHOICE> AllChoices(void)
{
    std::vector<WZRESETCHOICE> all;
    // The cast relies on the choices being numbered from 0 without gaps up to WZRESET_NUMCHOICE.
    for (int choice = 0; choice < WZRESET_NUMCHOICE; ++choice) {
        all.push_back((WZRESETCHOICE)choice);
    }
    return all;
}

// The standard output and the snapshot after a reset of the choices, when each file whose
// path is in left stays with that reason and every other file of the choices goes.
std::string ExpectedOutput(const std::vector<WZRESETCHOICE> &choices, const std::map<std::string, std::string> &left)
{
    // The files form the outer loop, so the lines come in removal order whatever the order of
    // choices. The disk is not consulted: a path is expected even when its file is already gone.
    // For option.cfg left as a link, the path's line is followed by "  not removed: a symbolic
    // link".
    std::string expected;
    for (const KarvelonFile &file : KarvelonFiles()) {
        for (WZRESETCHOICE choice : choices) {
            if (choice == file.choice) {
                expected += file.path + "\n";
                if (left.count(file.path) != 0) {
                    expected += "  not removed: " + left.at(file.path) + "\n";
                }
            }
        }
    }
    return expected;
}
std::map<std::string, std::string> ExpectedTree(std::map<std::string, std::string> before, const std::vector<WZRESETCHOICE> &choices,
                                                const std::map<std::string, std::string> &left)
{
    // The snapshot is passed by value, so the caller's copy stays whole. Just the files' own keys
    // are erased, which means that the directories holding them are expected to remain.
    for (const KarvelonFile &file : KarvelonFiles()) {
        for (WZRESETCHOICE choice : choices) {
            if (choice == file.choice && left.count(file.path) == 0) {
                before.erase(InTree(file.path));
            }
        }
    }
    return before;
}
std::vector<std::string> ExpectedNotRemoved(const std::map<std::string, std::string> &left)
{
    // The choices are not a parameter here, so the result fits a reset in which every file named
    // in left was chosen.
    std::vector<std::string> lines;
    for (const KarvelonFile &file : KarvelonFiles()) {
        if (left.count(file.path) != 0) {
            lines.push_back(file.path + ": " + left.at(file.path));
        }
    }
    return lines;
}

TEST_F(SettingsReset, EveryChoiceRemovesExactlyKarvelonsFilesInTheDialogsOrder)
{
    const std::vector<KarvelonFile> files = KarvelonFiles();
    EXPECT_EQ(TestRoot() + "/program/20181124", files[0].path);  // the common directory is the program directory
    EXPECT_EQ(config + "/20181124", files[1].path);
    EXPECT_EQ(user + "/prevflight.dat", files[2].path);
    EXPECT_EQ(user + "/ipblock.txt", files[8].path);

    const std::map<std::string, std::string> before = SnapshotTree(TestRoot());
    std::vector<std::string> notRemoved;
    EXPECT_EQ(ExpectedOutput(AllChoices(), {}), Reset(AllChoices(), notRemoved));
    EXPECT_EQ(std::vector<std::string>{}, notRemoved);
    // Comparing the whole tree, not just the chosen files, also catches a removal or change among
    // the bystanders written in SetUp.
    EXPECT_EQ(ExpectedTree(before, AllChoices(), {}), SnapshotTree(TestRoot()));

    // Again with nothing there: the same lines, nothing reported, nothing else changed.
    const std::map<std::string, std::string> empty = SnapshotTree(TestRoot());
    EXPECT_EQ(ExpectedOutput(AllChoices(), {}), Reset(AllChoices(), notRemoved));
    EXPECT_EQ(std::vector<std::string>{}, notRemoved);
    EXPECT_EQ(empty, SnapshotTree(TestRoot()));
}

TEST_F(SettingsReset, EachChoiceAloneAndNoneRemoveOnlyTheirOwnFiles)
{
    // The inner braces are one empty selection, so the first round resets nothing; the loop then
    // adds a selection for each single choice.
    std::vector<std::vector<WZRESETCHOICE>> cases = {{}};
    for (WZRESETCHOICE choice : AllChoices()) {
        cases.push_back({choice});
    }
    for (const std::vector<WZRESETCHOICE> &choices : cases) {
        // Restores what the previous round removed, so that the snapshot below starts from the
        // full set.
        WriteKarvelonFiles();
        const std::map<std::string, std::string> before = SnapshotTree(TestRoot());
        std::vector<std::string> notRemoved;
        const std::string printed = Reset(choices, notRemoved);
        const std::string name = choices.empty() ? "none" : std::to_string(choices[0]);
        EXPECT_EQ(ExpectedOutput(choices, {}), printed) << "choice " << name;
        // Checked apart from the expected text: a choice missing from KarvelonFiles would make
        // both texts wrong in the same way if the reset printed nothing for it.
        EXPECT_EQ(choices.empty(), printed.empty()) << "choice " << name;
        EXPECT_EQ(std::vector<std::string>{}, notRemoved) << "choice " << name;
        EXPECT_EQ(ExpectedTree(before, choices, {}), SnapshotTree(TestRoot())) << "choice " << name;
    }
}

// What is under a name is not the file karvelon wrote: a link, a directory, a directory of
// the way that is a link, a directory that may not be changed. It stays, the reset says so,
// and what lies outside is not touched.
TEST_F(SettingsReset, WhatIsNotKarvelonsOwnRegularFileStaysAndIsReported)
{
    // These six of the nine lie in the configuration directory. The common first-start record, the
    // previous flight and the blocked addresses lie elsewhere, so they are still expected to go
    // when that directory is the obstacle.
    const std::string configFiles[] = {FirstStartRecord(1),     Utf8(WzGetConfigFile()),    Utf8(WzGetControlAssignFile()),
                                       Utf8(WzGetOptionFile()), Utf8(WzGetNetConfigFile()), Utf8(WzGetWindowSizeFile())};
    const struct {
        const char *name;
        // make sets up the obstacle after the files are written, and undo must bring back a layout
        // in which WriteKarvelonFiles works for the next case.
        std::function<void(void)> make, undo;
        // Maps the path of each file that must stay to the exact reason the reset prints; any
        // chosen file not in the map is expected to be gone.
        std::function<std::map<std::string, std::string>(void)> left;
        // Set where the obstacle is a permission, which does not hold back the superuser.
        bool unprivileged;
    } cases[] = {
        {"a link under option.cfg to a file outside",
         [&] {
             // symlink fails when the name is taken, so the file just written has to go first.
             remove(Utf8(WzGetOptionFile()).c_str());
             ASSERT_EQ(0, symlink((outside + "/option.cfg").c_str(), Utf8(WzGetOptionFile()).c_str()));
         },
         [&] { remove(Utf8(WzGetOptionFile()).c_str()); },
         [&] {
             return std::map<std::string, std::string>{{Utf8(WzGetOptionFile()), "a symbolic link"}};
         },
         false},
        {"the configuration directory a link to a directory outside",
         [&] {
             // The real files move along and stay reachable through the link, so a reset that
             // followed it would delete them. The new place is still below the test's root, where
             // the snapshot sees them.
             ASSERT_EQ(0, rename(config.c_str(), (outside + "/config").c_str()));
             ASSERT_EQ(0, symlink((outside + "/config").c_str(), config.c_str()));
         },
         [&] {
             // remove takes away the link and not the directory behind it. It must come first,
             // because a directory cannot be renamed onto a link.
             ASSERT_EQ(0, remove(config.c_str()));
             ASSERT_EQ(0, rename((outside + "/config").c_str(), config.c_str()));
         },
         [&] {
             std::map<std::string, std::string> left;
             for (const std::string &file : configFiles) {
                 left[file] = "the directory " + config + " is a symbolic link";
             }
             return left;
         },
         false},
        {"a directory named network.cfg",
         [&] {
             remove(Utf8(WzGetNetConfigFile()).c_str());
             ASSERT_EQ(0, mkdir(Utf8(WzGetNetConfigFile()).c_str(), 0755));
             // The content keeps the directory from being empty, and its loss would be visible in
             // the snapshot.
             KxTestWriteFile(Utf8(WzGetNetConfigFile()) + "/inside.txt", "stays\n");
         },
         [&] {
             // The inner file goes first, since remove refuses a directory that still has entries.
             remove((Utf8(WzGetNetConfigFile()) + "/inside.txt").c_str());
             remove(Utf8(WzGetNetConfigFile()).c_str());
         },
         [&] {
             return std::map<std::string, std::string>{{Utf8(WzGetNetConfigFile()), "a directory"}};
         },
         false},
        {"a read-only configuration directory", [&] { ASSERT_EQ(0, chmod(config.c_str(), 0555)); }, [&] { ASSERT_EQ(0, chmod(config.c_str(), 0755)); },
         [&] {
             std::map<std::string, std::string> left;
             for (const std::string &file : configFiles) {
                 left[file] = "Permission denied";
             }
             return left;
         },
         true},
    };
    for (const auto &c : cases) {
        WriteKarvelonFiles();
        c.make();
        // Taken after make, so the obstacle itself is part of what must be unchanged.
        const std::map<std::string, std::string> before = SnapshotTree(TestRoot());
        std::string printed;
        std::vector<std::string> notRemoved;
        bool skipped = false;
        if (c.unprivileged) {
            // The child's changes to variables do not reach this process, but its removals on disk
            // do. The printed text and the reported lines therefore return in one string, as
            // "text|line|line", which requires that no path or reason contains '|'.
            const std::string answer = RunWithoutPrivileges(
                [&] {
                    std::vector<std::string> lines;
                    std::string text = Reset(AllChoices(), lines);
                    for (const std::string &line : lines) {
                        text += "|" + line;
                    }
                    return text;
                },
                skipped);
            // Without a bar the position is npos: the whole answer is the printed text and the
            // loop does not run.
            const size_t bar = answer.find('|');
            printed = answer.substr(0, bar);
            for (size_t at = bar; at != std::string::npos;) {
                const size_t next = answer.find('|', at + 1);
                // For "T|a|b" the bar is at 1 and the next at 3, so one character from 2 gives
                // "a"; then no further bar is found and the rest, "b", is taken.
                notRemoved.push_back(answer.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
                at = next;
            }
        } else {
            printed = Reset(AllChoices(), notRemoved);
        }
        // The snapshot has to precede undo, which changes the tree, and undo precedes the checks
        // so that the skipped path also leaves a restored tree.
        const std::map<std::string, std::string> after = SnapshotTree(TestRoot());
        c.undo();
        if (skipped) {
            ADD_FAILURE() << c.name << ": the superuser's child could not become an unprivileged user";
            continue;
        }
        EXPECT_EQ(ExpectedOutput(AllChoices(), c.left()), printed) << c.name;
        EXPECT_EQ(ExpectedNotRemoved(c.left()), notRemoved) << c.name;
        EXPECT_EQ(ExpectedTree(before, AllChoices(), c.left()), after) << c.name;
        // The snapshots cover this file too, but here its text is compared with a fixed value that
        // does not depend on the earlier snapshot.
        EXPECT_EQ("OUTSIDE\n", KxTestReadFile(outside + "/option.cfg")) << c.name;
    }
}

}  // namespace

// Runs in both processes, so gtest's options must be left for the copy, which is where
// InitGoogleTest reads them.
int main(int argc, char **argv)
{
    return RunInTemporaryProgramDirectory(argc, argv);
}
