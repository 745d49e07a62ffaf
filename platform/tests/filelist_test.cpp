/*
 * Exercises the wide-character directory listing calls on a real temporary directory. The fixture
 * fills it with three files that pass a .txt filter, one that does not, and a directory whose name
 * passes too. The tests then compare what lands in the lists, and check that a successful call
 * replaces old entries while a failing one keeps them.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/wzfilelist.h"
#include "os/tests/ostest_support.h"

namespace {

// Sorting makes the comparison independent of directory order. It goes by byte value, so
// "LOG3.txt" comes before "log1.txt".
std::vector<std::string> Sorted(const KxArray<KxWString> &list)
{
    std::vector<std::string> names;
    for (long i = 0; i < list.GetN(); ++i) {
        names.push_back(list[i].GetUTF8String().Txt());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class FileListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char *name : {"log1.txt", "log2.TXT", "note.dat", "LOG3.txt"}) {
            FILE *fp = fopen((dir + "/" + name).c_str(), "w");
            ASSERT_NE(nullptr, fp);
            fclose(fp);
        }
        // A directory with a matching extension: a plain file list that held it would fail the
        // comparison.
        ASSERT_EQ(0, mkdir((dir + "/sub.txt").c_str(), 0755));
        wide.assign(dir.begin(), dir.end());
    }
    KxTestDir tmp;
    // Initialised from tmp, so tmp must stay declared above it.
    std::string dir = tmp.Path();
    std::wstring wide;
};

TEST_F(FileListTest, FilesPassingBothFiltersInTheirOwnNames)
{
    const struct {
        const wchar_t *prefix, *extension;
        std::vector<std::string> expected;
    } cases[] = {
        {L"", L"", {"LOG3.txt", "log1.txt", "log2.TXT", "note.dat"}},
        {L"", L".txt", {"LOG3.txt", "log1.txt", "log2.TXT"}},  // the case of A to Z is ignored
        {L"log", L"txt", {"LOG3.txt", "log1.txt", "log2.TXT"}},
        {L"note", L"", {"note.dat"}},
        {L"none", L"", {}},
    };
    for (const auto &c : cases) {
        KxArray<KxWString> list;
        // This entry appears in no expected list, so the call has to empty the list first.
        list.Append(KxWString(L"stale"));
        ASSERT_EQ(KXOK, WzFindFileList(list, wide.c_str(), c.prefix, c.extension));
        EXPECT_EQ(c.expected, Sorted(list));
    }
}

TEST_F(FileListTest, FilesAndDirectoriesApart)
{
    KxArray<KxWString> files, dirs;
    ASSERT_EQ(KXOK, WzFindFileDirList(files, dirs, wide.c_str(), L".txt"));
    EXPECT_EQ((std::vector<std::string>{"LOG3.txt", "log1.txt", "log2.TXT"}), Sorted(files));
    const std::vector<std::string> names = Sorted(dirs);
    // Checks membership alone, so other directory entries do not matter.
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "sub.txt"));
    EXPECT_EQ(names.end(), std::find(names.begin(), names.end(), "note.dat"));
}

TEST_F(FileListTest, UnlistableDirectoryLeavesTheLists)
{
    KxArray<KxWString> files, dirs;
    files.Append(KxWString(L"kept"));
    dirs.Append(KxWString(L"kept too"));
    const std::wstring missing = wide + L"/missing";
    EXPECT_EQ(KXERR, WzFindFileList(files, missing.c_str(), L"", L""));
    EXPECT_EQ(KXERR, WzFindFileDirList(files, dirs, missing.c_str(), L""));
    EXPECT_EQ(std::vector<std::string>{"kept"}, Sorted(files));
    EXPECT_EQ(std::vector<std::string>{"kept too"}, Sorted(dirs));
}

}  // namespace
