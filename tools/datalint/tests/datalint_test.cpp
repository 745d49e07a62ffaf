// kx_datalint's checks on the committed program directory, on the end-to-end runs' data
// staged as their driver stages it, and on a copy with one fault in each of several files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "os/tests/ostest_support.h"
#include "tools/datalint/dllint.h"

namespace {

namespace fs = std::filesystem;

const std::string sourceDir = KX_SOURCE_DIR;

// The data directories of runtime/ under dir, as the end-to-end driver stages a program
// directory: hard links, or copies when the files are to be changed.
void StageRuntime(const std::string &dir, bool forChanges)
{
    const fs::copy_options how = fs::copy_options::recursive | (forChanges ? fs::copy_options::none : fs::copy_options::create_hard_links);
    for (const fs::directory_entry &entry : fs::directory_iterator(sourceDir + "/runtime")) {
        if (entry.is_directory()) {
            std::error_code error;
            fs::copy(entry.path(), fs::path(dir) / entry.path().filename(), how, error);
            if (error) {  // another file system: copies, as the driver falls back to
                fs::copy(entry.path(), fs::path(dir) / entry.path().filename(), fs::copy_options::recursive);
            }
        }
    }
}

std::string Joined(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST(DataLint, TheCommittedProgramDirectoryIsClean)
{
    KxDataLint lint(sourceDir + "/runtime");
    EXPECT_EQ(0, lint.Run()) << Joined(lint.Findings());
}

// The end-to-end data's own folders (the NOTGT field, the test language) are copied over the
// program directory as the scenarios stage them; its files are the flights they open.
TEST(DataLint, TheEndToEndDataIsCleanStagedAsItsDriverStagesIt)
{
    KxTestDir dir;
    StageRuntime(dir.Path(), false);
    std::vector<std::string> flights;
    for (const fs::directory_entry &entry : fs::directory_iterator(sourceDir + "/program/tests/e2e/data")) {
        if (entry.is_directory()) {  // new names only: a hard-linked file must not be written through
            std::error_code error;
            fs::copy(entry.path(), fs::path(dir.Path()) / entry.path().filename(), fs::copy_options::recursive, error);
            ASSERT_FALSE(error) << entry.path() << ": " << error.message();
        } else {
            flights.push_back(entry.path().string());
        }
    }
    ASSERT_FALSE(flights.empty());
    KxDataLint lint(dir.Path(), flights);
    EXPECT_EQ(0, lint.Run()) << Joined(lint.Findings());
}

TEST(DataLint, AFlightFileThatDoesNotLoadIsNamed)
{
    KxTestDir dir;
    StageRuntime(dir.Path(), false);
    KxTestWriteFile(dir.Join("bad.krv"), "KRVVERSI 20180930\nNOSUCHLINE 1\n");
    KxDataLint lint(dir.Path(), {dir.Join("bad.krv")});
    EXPECT_GT(lint.Run(), 0);
    ASSERT_FALSE(lint.Findings().empty());
    EXPECT_EQ(dir.Join("bad.krv") + ": Unrecognized:NOSUCHLINE 1", lint.Findings()[0]);
}

// One copy of the program directory with a fault in each of these files and data
// directories over their size; the lint names each file with the message its reader gives,
// and nothing else.
TEST(DataLint, EveryBrokenFileIsNamedWithItsReadersMessage)
{
    struct Fault {
        const char *what;
        const char *file;
        const char *from;  // the text replaced ("" appends to, null removes the file's end)
        const char *to;
        const char *message;  // a regular expression for the message after "file: "
    };
    const Fault faults[] = {
        {"a definition with a bad line", "aircraft/kfir.dat", "IDENTIFY", "NOSUCHKEYWORD 1\nIDENTIFY", "Error in keyword:NOSUCHKEYWORD 1"},
        {"a definition whose AUTOCALC warns", "aircraft/b737.dat", "WINGAREA 124.6m^2", "WINGAREA 0m^2", "AUTOCALC needs .*"},
        {"a dynamic model with a broken node", "aircraft/hurricane.dnm", "POS -1.9637 -0.455 -0.3839 0 0 0 1", "POS -1.9637 nan -0.3839 0 0 0 1",
         "Error during reading DNM"},
        {"a truncated picture", "misc/banner.png", nullptr, nullptr, "The PNG file is truncated.*"},
        {"a field with an unknown line", "scenery/heathrow.fld", "CANRESUME TRUE\n", "CANRESUME TRUE\nNOSUCHFIELDLINE 1\n", "NOSUCHFIELDLINE 1"},
        {"a list naming a missing file", "aircraft/airsample.lst", "", "aircraft/gone.dat aircraft/gone.dnm aircraft/gone_coll.srf\n",
         "names aircraft/gone.dat, which is not there"},
        {"a stray file", "ground/stray.srf", "", "SURF\nEND\n", "nothing names this file"},
        {"a mission without its title line", "mission/patrol.krv", "SIMTITLE \"Patrol\"\n", "", "no SIMTITLE line with a title in its first 20 lines"},
    };
    KxTestDir dir;
    StageRuntime(dir.Path(), true);
    for (const Fault &f : faults) {
        const std::string path = dir.Join(f.file);
        std::string text = KxTestReadFile(path);
        if (f.from == nullptr) {
            text.resize(text.size() / 2);
        } else if (f.from[0] == 0) {
            text += f.to;
        } else {
            const size_t at = text.find(f.from);
            ASSERT_NE(std::string::npos, at) << f.what;
            text.replace(at, strlen(f.from), f.to);
        }
        KxTestWriteFile(path, text);
    }
    // A page that takes the data directories over their limit (a sparse file: no disk used).
    KxTestWriteFile(dir.Join("document/big.html"), "");
    fs::resize_file(dir.Join("document/big.html"), KxDataLint::dataLimit);
    KxDataLint lint(dir.Path());
    EXPECT_GT(lint.Run(), 0);
    const std::vector<std::string> &found = lint.Findings();
    for (const Fault &f : faults) {
        bool named = false;
        for (const std::string &line : found) {
            const std::string head = std::string(f.file) + ": ";
            named = named || (line.compare(0, head.size(), head) == 0 && std::regex_match(line.substr(head.size()), std::regex(f.message)));
        }
        EXPECT_TRUE(named) << f.what << "\n" << Joined(found);
    }
    EXPECT_NE(found.end(), std::find_if(found.begin(), found.end(),
                                        [](const std::string &line) {
                                            return std::regex_match(line, std::regex("\\.: the data directories hold [0-9]+ bytes, more than 5242880"));
                                        }))
        << Joined(found);
    for (const std::string &line : found) {
        bool known = line.compare(0, 3, ".: ") == 0;
        for (const Fault &f : faults) {
            known = known || line.compare(0, strlen(f.file) + 2, std::string(f.file) + ": ") == 0;
        }
        EXPECT_TRUE(known) << "a finding of no broken file: " << line;
    }
}

// The build links the list's folders beside the program: a folder of runtime/ left out of the
// list would be missing from the built program directory.
TEST(DataLint, TheDataFoldersAreTheFoldersOfRuntime)
{
    std::vector<std::string> runtimeFolders;
    for (const fs::directory_entry &entry : fs::directory_iterator(sourceDir + "/runtime")) {
        if (entry.is_directory()) {
            runtimeFolders.push_back(entry.path().filename().string());
        }
    }
    std::vector<std::string> listed = KxDataLint::DataFolders();
    std::sort(runtimeFolders.begin(), runtimeFolders.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(Joined(runtimeFolders), Joined(listed));
}

// A program directory without one of the data folders, as a build that links only some of
// them makes it, is a finding naming the folder.
TEST(DataLint, AMissingDataFolderIsAFinding)
{
    KxTestDir dir;
    StageRuntime(dir.Path(), false);
    fs::remove_all(dir.Join("mission"));
    KxDataLint lint(dir.Path());
    EXPECT_GT(lint.Run(), 0);
    const std::vector<std::string> &found = lint.Findings();
    EXPECT_NE(found.end(), std::find(found.begin(), found.end(), "mission: the data folder is missing")) << Joined(found);
}

TEST(DataLint, AMissingProgramDirectoryIsAFinding)
{
    KxTestDir dir;
    KxDataLint lint(dir.Join("nowhere"));
    EXPECT_EQ(1, lint.Run());
}

}  // namespace
