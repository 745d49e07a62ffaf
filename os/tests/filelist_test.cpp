/*
 * Exercises KxFileList on real directories: FindFileList reads a directory through prefix and
 * postfix filters, and the entries are then read back by index as wide name, stored bytes, full
 * path, directory flag and size. The tests rely on a listing that replaces the previous one only
 * when it succeeds, and on the list remembering its directory and filters for later joins and
 * additions. Results are compared as sorted byte names, because directory order differs between
 * file systems. Several cases turn on the difference between a name's stored bytes, which open the
 * file, and its decoded wide form, which may be shorter.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "os/kxfileinfo.h"
#include "os/kxfileio.h"
#include "base/tests/kxallocationfailure.h"
#include "os/tests/ostest_support.h"

namespace {
// Decoding stops at the first invalid byte, so for such a name this gives the shortened wide text,
// just as the list shows it.
std::wstring Wide(const std::string &utf8)
{
    KxWString wide;
    KxSystemEncodingToUnicode(wide, utf8.c_str());
    return std::wstring(wide.Txt(), wide.Strlen());
}

// Undoes Wide for valid UTF-8 only; bytes dropped in decoding cannot come back.
std::string Bytes(const wchar_t *wide)
{
    KxString sys;
    KxUnicodeToSystemEncoding(sys, wide);
    return std::string(sys.Txt(), sys.Strlen());
}

// Names as listed, sorted (the listing keeps directory order, which is the file system's).
std::vector<std::string> Names(const KxFileList &list)
{
    // Collects directories as well as files. The sort is by byte value, so capitals come before
    // small letters and names with leading bytes above 0x7F come last; expected lists must be in
    // the same order.
    std::vector<std::string> names;
    for (long i = 0; i < list.GetN(); ++i) {
        names.push_back(list.GetSystemEncodingName(i));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Index of the entry of a name, -1 when not listed.
long Find(const KxFileList &list, const std::string &name)
{
    // Compares stored bytes exactly, case included. The -1 can be handed to the getters, which
    // answer it like an empty entry, so tests check the index first where that would hide a
    // missing name.
    for (long i = 0; i < list.GetN(); ++i) {
        if (name == list.GetSystemEncodingName(i)) {
            return i;
        }
    }
    return -1;
}

// a.KRV, b.krv, c.txt, .hidden.krv, xy-file, x*y, sub/ and two more subdirectories.
class FileListFixture : public ::testing::Test {
protected:
    // Each file contains its own name, so "c.txt" starts with 5 bytes. Together there are nine
    // entries, six files and three directories, a number a test below depends on.
    void SetUp() override
    {
        for (const char *name : {"a.KRV", "b.krv", "c.txt", ".hidden.krv", "xy-file", "x*y"}) {
            KxTestWriteFile(tmp.Join(name), name);
        }
        for (const char *name : {"sub", "Sub.TXT.d", "xdir"}) {
            ASSERT_EQ(0, mkdir(tmp.Join(name).c_str(), 0755));
        }
    }

    // GoogleTest builds a new fixture object per test, so entries that one test adds are not seen
    // by the next.
    KxTestDir tmp;
};
// Case is ignored for A to Z, a lone "*" or "?" or a null or empty filter admits everything, and a
// file must pass both filters. Directories bypass the filters.
TEST_F(FileListFixture, SubdirectoriesAndFilesPassingBothFiltersAreListed)
{
    const std::vector<std::string> dirs = {"Sub.TXT.d", "sub", "xdir"};
    // In the row "A" with ".krv", b.krv fails the prefix and c.txt fails both, which leaves a.KRV.
    // A filter longer than a name cannot match it, and names beginning with a dot get no special
    // treatment.
    const struct {
        const char *prefix;
        const char *postfix;
        std::vector<std::string> files;
    } cases[] = {
        {"", ".krv", {".hidden.krv", "a.KRV", "b.krv"}},
        {"", "KRV", {".hidden.krv", "a.KRV", "b.krv"}},
        {nullptr, nullptr, {".hidden.krv", "a.KRV", "b.krv", "c.txt", "x*y", "xy-file"}},
        {"*", "", {".hidden.krv", "a.KRV", "b.krv", "c.txt", "x*y", "xy-file"}},
        {"?", "?", {".hidden.krv", "a.KRV", "b.krv", "c.txt", "x*y", "xy-file"}},
        {"x*", "", {"x*y"}},  // within a longer filter "*" is an ordinary character
        {"X", "", {"x*y", "xy-file"}},
        {"A", ".krv", {"a.KRV"}},
        {"", ".TXT", {"c.txt"}},
        {"", "a.krv.longer-than-any-name", {}},
        {"nothing", "", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.prefix ? c.prefix : "(null)") + " " + (c.postfix ? c.postfix : "(null)"));
        KxFileList list;
        ASSERT_EQ(KXOK, list.FindFileList(tmp.Path().c_str(), c.prefix, c.postfix));
        std::vector<std::string> expected = c.files;
        // The three directories belong to the result of each row, even where no file matches.
        expected.insert(expected.end(), dirs.begin(), dirs.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, Names(list));

        const std::wstring wideDir = Wide(tmp.Path());
        const std::wstring widePrefix = Wide(c.prefix ? c.prefix : ""), widePostfix = Wide(c.postfix ? c.postfix : "");
        KxFileList wideList;
        // Null filters stay null in the wide call, so null and empty are tried separately in both
        // forms.
        ASSERT_EQ(KXOK, wideList.FindFileList(wideDir.c_str(), c.prefix ? widePrefix.c_str() : nullptr, c.postfix ? widePostfix.c_str() : nullptr));
        EXPECT_EQ(expected, Names(wideList));
    }
}

TEST_F(FileListFixture, EntriesCarryNameFlagSizeAndFullPath)
{
    // Lengthens the file from 5 bytes to 12345, a size no other entry has.
    ASSERT_EQ(0, truncate(tmp.Join("c.txt").c_str(), 12345));
    KxFileList list;
    ASSERT_EQ(KXOK, list.FindFileList(Wide(tmp.Path()).c_str(), L"", L""));
    // Nine entries means that "." and ".." are left out, although reading the directory delivers
    // them.
    ASSERT_EQ(9, list.GetN());
    for (long i = 0; i < list.GetN(); ++i) {
        const std::string name = list.GetSystemEncodingName(i);
        SCOPED_TRACE(name);
        EXPECT_NE(".", name);
        EXPECT_NE("..", name);
        struct stat status;
        ASSERT_EQ(0, stat(tmp.Join(name).c_str(), &status));
        const bool isDir = S_ISDIR(status.st_mode);
        EXPECT_EQ(isDir ? KXTRUE : KXFALSE, list.IsDirectory(i));
        // A directory reports size 0 whatever stat says about it.
        EXPECT_EQ(isDir ? 0u : (uint64_t)status.st_size, list.GetSize(i));
        EXPECT_EQ(Wide(name), std::wstring(list.GetFileName(i)));
        EXPECT_EQ(Wide(name), std::wstring(list.GetBaseNameW(i).Txt()));
        EXPECT_EQ(Wide(tmp.Join(name)), std::wstring(list.GetFileNameW(i).Txt()));
        // The filled string shows that the joined path replaces the old content; the returned
        // pointer must give the same path.
        KxWString full(L"old");
        EXPECT_EQ(Wide(tmp.Join(name)), std::wstring(list.GetFileName(full, i)));
        KxString fullSys("old");
        EXPECT_EQ(tmp.Join(name), std::string(list.GetSystemEncodingNameWithPath(fullSys, i)));
    }
    EXPECT_EQ(12345u, list.GetSize(Find(list, "c.txt")));
    EXPECT_EQ(12345u, list.GetSizeLow(Find(list, "c.txt")));
    // 12345 is below 2^32, so the high word stays empty.
    EXPECT_EQ(0u, list.GetSizeHigh(Find(list, "c.txt")));
}

// Indices outside 0 to GetN() - 1 are answered, not treated as fatal: pointers come back null,
// strings empty, sizes 0 and the directory flag KXFALSE.
TEST_F(FileListFixture, InvalidIndicesGiveNeutralAnswers)
{
    KxFileList list;
    ASSERT_EQ(KXOK, list.FindFileList(tmp.Path().c_str(), "", ""));
    // GetN() is the first index past the end, and -1 is what Find returns for an unlisted name.
    for (long idx : {-1L, list.GetN(), list.GetN() + 100, -1000000L}) {
        SCOPED_TRACE(idx);
        EXPECT_EQ(KXFALSE, list.IsDirectory(idx));
        EXPECT_EQ(nullptr, list.GetFileName(idx));
        EXPECT_EQ(nullptr, list.GetSystemEncodingName(idx));
        EXPECT_EQ(0, list.GetBaseNameW(idx).Strlen());
        EXPECT_EQ(0, list.GetFileNameW(idx).Strlen());
        KxWString full(L"old");
        // Besides returning null, the call empties the caller's string, so an old path cannot be
        // mistaken for the answer.
        EXPECT_EQ(nullptr, list.GetFileName(full, idx));
        EXPECT_EQ(0, full.Strlen());
        KxString fullSys("old");
        EXPECT_EQ(nullptr, list.GetSystemEncodingNameWithPath(fullSys, idx));
        EXPECT_EQ(0, fullSys.Strlen());
        EXPECT_EQ(0u, list.GetSize(idx));
        EXPECT_EQ(0u, list.GetSizeLow(idx));
        EXPECT_EQ(0u, list.GetSizeHigh(idx));
    }
}

// A new listing takes over only after it has succeeded; until then entries and directory stay as
// they were.
TEST_F(FileListFixture, AFailedListingLeavesThePreviousOneAlone)
{
    KxFileList list;
    ASSERT_EQ(KXOK, list.FindFileList(tmp.Path().c_str(), "", ".krv"));
    const std::vector<std::string> before = Names(list);
    // The full path is checked besides the names because it is joined with the remembered
    // directory, which a failed call could have changed while the entries stayed intact.
    const std::string fullBefore = Bytes(list.GetFileNameW(0).Txt());
    const char *missing[] = {nullptr, "", "/no/such/directory", "b.krv-is-no-directory"};
    const std::string notADir = tmp.Join("b.krv");
    for (const char *dir : missing) {
        SCOPED_TRACE(dir ? dir : "(null)");
        // The entry beginning with 'b' is a placeholder for the full path of b.krv, an existing
        // regular file that cannot be listed as a directory.
        const char *name = (dir != nullptr && dir[0] == 'b') ? notADir.c_str() : dir;
        EXPECT_EQ(KXERR, list.FindFileList(name, "", ""));
        EXPECT_EQ(before, Names(list));
        EXPECT_EQ(fullBefore, Bytes(list.GetFileNameW(0).Txt()));
    }
    EXPECT_EQ(KXERR, list.FindFileList((const wchar_t *)nullptr, nullptr, nullptr));
    EXPECT_EQ(before, Names(list));

    // An emptied list can be filled again, as the next listing shows.
    list.CleanUp();
    EXPECT_EQ(0, list.GetN());
    ASSERT_EQ(KXOK, list.FindFileList(tmp.Path().c_str(), "", ".krv"));
    list.Initialize();
    EXPECT_EQ(0, list.GetN());
}

// An entry that cannot be kept fails the listing, which leaves the previous one alone; an
// entry that cannot be added is reported and adds nothing.
TEST_F(FileListFixture, AListingThatCannotKeepAnEntryLeavesThePreviousOneAlone)
{
    KxFileList list;
    // The three matching files and three directories listed here are what must survive the failure
    // below.
    ASSERT_EQ(KXOK, list.FindFileList(tmp.Path().c_str(), "", ".krv"));
    const std::vector<std::string> before = Names(list);
    for (int i = 0; i < 200; ++i) {
        KxTestWriteFile(tmp.Join("many" + std::to_string(i)), "m");
    }
    // Set for this one listing and reset to 0 right after it, before the checks do their own work.
    kxLargestAllocation = 4096;  // every name fits; the entries' array cannot grow to hold them all
    const KXRESULT listed = list.FindFileList(tmp.Path().c_str(), "", "");
    kxLargestAllocation = 0;
    EXPECT_EQ(KXERR, listed);
    EXPECT_EQ(before, Names(list));
    EXPECT_EQ(tmp.Join("a.KRV"), Bytes(list.GetFileNameW(Find(list, "a.KRV")).Txt())) << "the previous directory";

    KXRESULT added = KXOK;
    long n = 0;
    kxAllocationsBeforeFailure = 0;
    // The list may still have spare room, in which case an addition succeeds without memory. The
    // loop goes on until one fails, and n holds the count from just before that attempt.
    for (int i = 0; i < 100 && added == KXOK; ++i) {
        n = list.GetN();
        // The name ends in ".krv" and so passes the filter of the listing still held; a rejected
        // name would return KXOK without needing memory.
        added = list.TestAndAddFileInfo(L"more.krv", KXFALSE, 0, 1);
    }
    // Switches the failing off again before the results are checked.
    kxAllocationsBeforeFailure = -1;
    EXPECT_EQ(KXERR, added);
    EXPECT_EQ(n, list.GetN());
}

// The directory is opened without its trailing separator and joined as it was passed,
// with exactly one separator.
TEST_F(FileListFixture, TrailingSeparatorIsNotDoubledInFullPaths)
{
    KxFileList list;
    ASSERT_EQ(KXOK, list.FindFileList((tmp.Path() + "/").c_str(), "", ".txt"));
    const long idx = Find(list, "c.txt");
    ASSERT_LE(0, idx);
    EXPECT_EQ(tmp.Join("c.txt"), Bytes(list.GetFileNameW(idx).Txt()));
    EXPECT_EQ(KXFALSE, list.IsDirectory(idx));

    KxTestCwdGuard restore;
    ASSERT_EQ(0, chdir(tmp.Path().c_str()));
    // "sub" is still empty here: a directory without entries is a successful listing of length 0,
    // not an error.
    ASSERT_EQ(KXOK, list.FindFileList("sub/", "", ""));
    EXPECT_EQ(0, list.GetN());
    KxTestWriteFile("sub/inner", "i");
    ASSERT_EQ(KXOK, list.FindFileList(L"sub/", L"", L""));
    ASSERT_EQ(1, list.GetN());
    // The joined path is as relative as the directory passed in, so it opens only while the
    // working directory stays the same.
    EXPECT_EQ("sub/inner", Bytes(list.GetFileNameW(0).Txt()));
}

// Removing the trailing separator from "/" would leave an empty name, so the root must keep its
// own. The join must then give "/proc" and not "//proc". The test needs /proc to exist, as it does
// on Linux.
TEST(FileList, RootIsListedUnderItsOwnName)
{
    KxFileList list;
    ASSERT_EQ(KXOK, list.FindFileList("/", "", ""));
    ASSERT_LE(0, Find(list, "proc"));
    EXPECT_EQ(KXTRUE, list.IsDirectory(Find(list, "proc")));
    EXPECT_EQ("/proc", Bytes(list.GetFileNameW(Find(list, "proc")).Txt()));
}

// Entries are judged by what a link leads to, for the directory flag as well as for the size.
TEST(FileList, SymbolicLinksAreListedAsTheirTargets)
{
    KxTestDir tmp;
    ASSERT_EQ(0, mkdir(tmp.Join("target-dir").c_str(), 0755));
    KxTestWriteFile(tmp.Join("target-file.krv"), "0123456789");
    ASSERT_EQ(0, symlink("target-dir", tmp.Join("dir-link.x").c_str()));
    ASSERT_EQ(0, symlink("target-file.krv", tmp.Join("file-link.krv").c_str()));
    // The name passes the filter, but there is no target to take a type or size from, so the entry
    // is left out.
    ASSERT_EQ(0, symlink("nowhere", tmp.Join("dangling.krv").c_str()));

    KxFileList list;
    ASSERT_EQ(KXOK, list.FindFileList(tmp.Path().c_str(), "", ".krv"));
    // "dir-link.x" appears in spite of the ".krv" filter because its target makes it a directory.
    EXPECT_EQ((std::vector<std::string>{"dir-link.x", "file-link.krv", "target-dir", "target-file.krv"}), Names(list));
    EXPECT_EQ(KXTRUE, list.IsDirectory(Find(list, "dir-link.x")));
    EXPECT_EQ(0u, list.GetSize(Find(list, "dir-link.x")));
    EXPECT_EQ(KXFALSE, list.IsDirectory(Find(list, "file-link.krv")));
    // These are the target's ten bytes, not the 15 characters of the link's own text.
    EXPECT_EQ(10u, list.GetSize(Find(list, "file-link.krv")));
}

// A size is kept as two 32-bit words: 5 * 2^30 = 5368709120 is 1 * 2^32 + 2^30, hence a high word
// of 1 and a low word of 2^30.
TEST(FileList, SizesBeyond32BitsAreSplitIntoTwoWords)
{
    KxTestDir tmp;
    const uint64_t big = 5ULL << 30;
    const int fd = open(tmp.Join("big").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_LE(0, fd);
    const int truncated = ftruncate(fd, (off_t)big);  // sparse: no data blocks are written
    // Closes before the result is asserted, since a failing ASSERT returns and would leave the
    // descriptor open.
    close(fd);
    ASSERT_EQ(0, truncated);

    KxFileList list;
    ASSERT_EQ(KXOK, list.FindFileList(tmp.Path().c_str(), "", ""));
    ASSERT_EQ(1, list.GetN());
    EXPECT_EQ(1u, list.GetSizeHigh(0));
    EXPECT_EQ(1ULL << 30, list.GetSizeLow(0));
    EXPECT_EQ(big, list.GetSize(0));
}

TEST(FileList, NamesOutsideASCIIAndLongPaths)
{
    KxTestDir tmp;
    std::string dir = tmp.Path();
    for (int depth = 0; depth < 2; ++depth) {
        // A component is 60 + 6 + 60 = 126 bytes, 127 with its separator. Two of them make 254, so
        // with the temporary path in front the total passes 255.
        dir += "/" + std::string(60, 'p') + "\xE6\x97\xA5\xE6\x9C\xAC" + std::string(60, 'q');
        ASSERT_EQ(0, mkdir(dir.c_str(), 0755));
    }
    ASSERT_GT(dir.size(), 255u);
    const std::string names[] = {"\xC3\xA9t\xC3\xA9.KRV", "\xE3\x81\x82.krv", "\xF0\x9F\x98\x80.krv", "plain.txt"};
    for (const std::string &name : names) {
        KxTestWriteFile(dir + "/" + name, name);
    }

    KxFileList list;
    ASSERT_EQ(KXOK, list.FindFileList(Wide(dir).c_str(), L"", L".krv"));
    // The capital ".KRV" is found through the small filter, and the names sort by their lead bytes
    // C3, E3 and F0.
    EXPECT_EQ((std::vector<std::string>{"\xC3\xA9t\xC3\xA9.KRV", "\xE3\x81\x82.krv", "\xF0\x9F\x98\x80.krv"}), Names(list));
    for (long i = 0; i < list.GetN(); ++i) {
        const std::string name = list.GetSystemEncodingName(i);
        EXPECT_EQ(Wide(name), std::wstring(list.GetFileName(i)));
        const KxWString full = list.GetFileNameW(i);
        // The file holds its own name, so reading it through the joined wide path proves that the
        // path leads to the right entry.
        EXPECT_EQ(name, KxTestReadFile(Bytes(full.Txt())));
        EXPECT_EQ(KXTRUE, KxFileIO::CheckFileExist(full.Txt()));
    }

    // The filters ignore the case of A to Z only: an accented capital is not lowered.
    KxTestWriteFile(dir + "/\xC3\x89"
                          "cole.krv",
                    "E");
    // C3 A9 is the small accented e and C3 89 the capital. The two stay distinct, so either filter
    // finds just the file spelled the same way.
    ASSERT_EQ(KXOK, list.FindFileList(dir.c_str(), "\xC3\xA9", ""));
    EXPECT_EQ((std::vector<std::string>{"\xC3\xA9t\xC3\xA9.KRV"}), Names(list));
    ASSERT_EQ(KXOK, list.FindFileList(dir.c_str(), "\xC3\x89", ""));
    EXPECT_EQ((std::vector<std::string>{"\xC3\x89"
                                        "cole.krv"}),
              Names(list));
}

// A name that is not valid UTF-8 keeps its stored bytes as its system name, so it still
// opens, while its wide name is cut where decoding stops; names that decode to nothing,
// or to a path leaving the directory, are left out.
TEST(FileList, NamesThatAreNotValidUTF8)
{
    KxTestDir tmp;
    // The pair C0 AE decodes to 0x2E, a dot, and C0 AF to 0x2F, a slash. The third name thus
    // decodes to ".." and the fourth to "up/x.krv", while the second begins with a continuation
    // byte and decodes to nothing.
    for (const char *name : {"ok\x80rest.krv",
                             "\x80"
                             "only.krv",
                             "\xC0\xAE\xC0\xAE",
                             "up\xC0\xAF"
                             "x.krv",
                             "fine.krv"}) {
        KxTestWriteFile(tmp.Join(name), "x");
    }
    // Decodes to a single dot, which would stand for the listed directory itself. Being a
    // directory does not get it past this check, though it would get past the filters.
    ASSERT_EQ(0, mkdir(tmp.Join("\xC0\xAE").c_str(), 0755));
    KxFileList list;
    ASSERT_EQ(KXOK, list.FindFileList(tmp.Path().c_str(), "", ""));
    EXPECT_EQ((std::vector<std::string>{"fine.krv", "ok\x80rest.krv"}), Names(list));
    const long idx = Find(list, "ok\x80rest.krv");
    ASSERT_LE(0, idx);
    EXPECT_EQ(L"ok", std::wstring(list.GetFileName(idx)));
    // The wide path is cut as well and names no file here, so such an entry has to be opened by
    // its system name.
    EXPECT_EQ(tmp.Join("ok"), Bytes(list.GetFileNameW(idx).Txt()));
    KxString full;
    EXPECT_EQ(tmp.Join("ok\x80rest.krv"), std::string(list.GetSystemEncodingNameWithPath(full, idx)));
}

// Entries whose names decode alike, in a directory whose own name is not valid UTF-8: each
// system name with its path opens the entry's own file, never the file "ab" beside them.
TEST(FileList, SystemNamesAreTheStoredBytes)
{
    KxTestDir tmp;
    // E9 announces a three-byte character that the end cuts off, so the directory's wide name is
    // just "caf", which does not exist.
    const std::string dir = tmp.Join("caf\xE9");
    ASSERT_EQ(0, mkdir(dir.c_str(), 0755));
    const std::string names[] = {"ab",
                                 "ab\xFF"
                                 "cd",
                                 "ab\xFE"
                                 "x",
                                 "caf\xE9"};
    for (const std::string &name : names) {
        // The content differs per file, because three of the four names decode to "ab" and only
        // what is read tells which file was opened.
        KxTestWriteFile(dir + "/" + name, "content of " + name);
    }
    KxFileList list;
    ASSERT_EQ(KXOK, list.FindFileList(dir.c_str(), "", ""));
    std::vector<std::string> expected(std::begin(names), std::end(names));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, Names(list));
    for (long i = 0; i < list.GetN(); ++i) {
        const std::string name = list.GetSystemEncodingName(i);
        SCOPED_TRACE(name);
        KxString full;
        ASSERT_NE(nullptr, list.GetSystemEncodingNameWithPath(full, i));
        // The directory's bytes must be kept as passed too; joining with the decoded "caf" would
        // lead nowhere.
        EXPECT_EQ(dir + "/" + name, std::string(full.Txt()));
        EXPECT_EQ("content of " + name, KxTestReadFile(full.Txt()));
    }
}

// Only '/' separates: a backslash, leading or alone, is part of a name, and a directory
// whose name ends in a backslash is not the one without it.
TEST(FileList, BackslashesBelongToNames)
{
    KxTestDir tmp;
    KxTestWriteFile(tmp.Join("\\lead"), "lead");
    // In the source "\\" is one backslash, so this file's name is a single character.
    KxTestWriteFile(tmp.Join("\\"), "alone");
    KxTestWriteFile(tmp.Join("plain"), "plain");
    ASSERT_EQ(0, mkdir(tmp.Join("dir").c_str(), 0755));
    ASSERT_EQ(0, mkdir(tmp.Join("dir\\").c_str(), 0755));
    KxTestWriteFile(tmp.Join("dir/in-dir"), "d");
    KxTestWriteFile(tmp.Join("dir\\/in-backslash-dir"), "b");

    KxFileList list;
    ASSERT_EQ(KXOK, list.FindFileList(tmp.Path().c_str(), "", ""));
    EXPECT_EQ((std::vector<std::string>{"\\", "\\lead", "dir", "dir\\", "plain"}), Names(list));
    for (const char *name : {"\\", "\\lead"}) {
        SCOPED_TRACE(name);
        const long idx = Find(list, name);
        ASSERT_LE(0, idx);
        EXPECT_EQ(tmp.Join(name), Bytes(list.GetFileNameW(idx).Txt()));
        KxString full;
        EXPECT_EQ(tmp.Join(name), std::string(list.GetSystemEncodingNameWithPath(full, idx)));
    }

    // The trailing backslash must not be removed like a trailing '/': that would open "dir" and
    // list "in-dir" instead.
    ASSERT_EQ(KXOK, list.FindFileList(tmp.Join("dir\\").c_str(), "", ""));
    EXPECT_EQ((std::vector<std::string>{"in-backslash-dir"}), Names(list));
    EXPECT_EQ(tmp.Join("dir\\/in-backslash-dir"), Bytes(list.GetFileNameW(0).Txt()));
}

// The matchers are static and compare exactly; the case-blind behaviour comes from the caller
// lowering both sides.
TEST(FileList, FiltersMatchByCharacters)
{
    // An empty filter, "*" and "?" match when they are the entire filter. In anything longer they
    // stand for themselves: "a*" is a prefix of "a*c" but not of "abc", and "**" does not match
    // "abc" at all.
    const struct {
        const wchar_t *name;
        const wchar_t *filter;
        KXBOOL prefix;
        KXBOOL postfix;
    } cases[] = {
        {L"abc", L"", KXTRUE, KXTRUE},       {L"abc", L"*", KXTRUE, KXTRUE},     {L"abc", L"?", KXTRUE, KXTRUE},    {L"", L"", KXTRUE, KXTRUE},
        {L"", L"a", KXFALSE, KXFALSE},       {L"abc", L"abc", KXTRUE, KXTRUE},   {L"abc", L"ab", KXTRUE, KXFALSE},  {L"abc", L"bc", KXFALSE, KXTRUE},
        {L"abc", L"abcd", KXFALSE, KXFALSE}, {L"abc", L"ABC", KXFALSE, KXFALSE},  // the list lowers both sides before matching
        {L"a*c", L"a*", KXTRUE, KXFALSE},    {L"abc", L"a*", KXFALSE, KXFALSE},  {L"abc", L"**", KXFALSE, KXFALSE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(Bytes(c.name) + " / " + Bytes(c.filter));
        EXPECT_EQ(c.prefix, KxFileList::MatchPrefix(KxWString(c.name), KxWString(c.filter)));
        EXPECT_EQ(c.postfix, KxFileList::MatchPostfix(KxWString(c.name), KxWString(c.filter)));
    }
}

TEST(FileList, TestAndAddFileInfoAdmitsDirectoriesWhateverTheFilters)
{
    KxTestDir tmp;
    KxTestWriteFile(tmp.Join("seed.dat"), "s");
    KxFileList list;
    // Sets the directory and filters that the additions below are tested against and joined with.
    ASSERT_EQ(KXOK, list.FindFileList(tmp.Path().c_str(), "s", ".DAT"));
    ASSERT_EQ(1, list.GetN());
    EXPECT_EQ(KXOK, list.TestAndAddFileInfo(L"Second.Dat", KXFALSE, 2, 3));
    // Begins with 'o' and fails the prefix "s". Being filtered out is not an error, so the result
    // is KXOK and the count alone shows that nothing was added.
    EXPECT_EQ(KXOK, list.TestAndAddFileInfo(L"other.dat", KXFALSE, 0, 1));
    EXPECT_EQ(KXOK, list.TestAndAddFileInfo(L"zz", KXTRUE, 0, 0));
    ASSERT_EQ(3, list.GetN());
    EXPECT_EQ(L"Second.Dat", std::wstring(list.GetFileName(1)));  // stored as given, not lowered
    EXPECT_EQ("Second.Dat", std::string(list.GetSystemEncodingName(1)));
    // The arguments are the high word and then the low word: 2 * 2^32 + 3 = 8589934595.
    EXPECT_EQ((2ULL << 32) + 3, list.GetSize(1));
    EXPECT_EQ(KXTRUE, list.IsDirectory(2));
    // No such directory exists on disk: an added entry is taken as given, and its path is merely
    // joined with the listed directory.
    EXPECT_EQ(tmp.Join("zz"), Bytes(list.GetFileNameW(2).Txt()));
}

}  // namespace
