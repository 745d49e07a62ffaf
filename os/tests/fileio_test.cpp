/*
 * Exercises the string coder and KxFileIO against a real file system: a test builds a temporary
 * directory, acts on it through a wide or byte call, and checks the outcome with plain system
 * calls or the KxTest helpers. The expected UTF-8 comes from one hand-written table, which the
 * coder tests use in both directions and the open test uses for file names. Tests that change the
 * working directory, the umask or the file size limit must undo that before the next test, since
 * such state belongs to the whole process. The ReplacingFile tests follow the sequence Open,
 * write, then Commit or Discard, and check both the target's content and what else is left in its
 * directory.
 */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/tests/kxstringtext.h"
#include "os/kxfileio.h"
#include "os/tests/ostest_support.h"

namespace {
// Copies by the reported length rather than up to the first terminator, so a wrong Strlen shows up
// in the comparison.
std::wstring Wide(const KxWString &str)
{
    return std::wstring(str.Txt(), str.Strlen());
}

// UTF-8 of a wide text, written out here byte by byte so that the test does not lean on
// the coder under test.
struct EncodingCase {
    std::wstring wide;
    std::string bytes;
};

// The rows walk through the sequence lengths from one to six bytes, including the old five- and
// six-byte forms. For example 0xE9 is binary 11 101001, which gives 0xC0+3 and 0x80+0x29, that is
// C3 A9. The largest values, 0x3FFFFFF (26 bits) and 0x7FFFFFFF (31 bits), fill five and six bytes
// completely, so wchar_t has to be 32 bits wide here.
const std::vector<EncodingCase> &EncodingCases(void)
{
    static const std::vector<EncodingCase> cases = {
        {L"", ""},
        {L"abc.txt", "abc.txt"},
        {std::wstring(1, wchar_t(0xE9)), "\xC3\xA9"},
        {std::wstring(1, wchar_t(0x3042)), "\xE3\x81\x82"},
        {std::wstring(1, wchar_t(0xD800)), "\xED\xA0\x80"},  // a lone surrogate is written, not refused
        {std::wstring(1, wchar_t(0x1F600)), "\xF0\x9F\x98\x80"},
        {std::wstring(1, wchar_t(0x3FFFFFF)), "\xFB\xBF\xBF\xBF\xBF"},
        {std::wstring(1, wchar_t(0x7FFFFFFF)), "\xFD\xBF\xBF\xBF\xBF\xBF"},
        {L"a" + std::wstring(1, wchar_t(0x65E5)) + L"/b" + std::wstring(1, wchar_t(0xE9)), "a\xE6\x97\xA5/b\xC3\xA9"},
    };
    return cases;
}

// A directory name of many non-ASCII characters: 80 characters, 240 bytes.
std::wstring LongWideComponent(wchar_t first)
{
    // The 79 repeated characters take three bytes each in UTF-8, 237 in total, so with first added
    // the name still fits the usual limit of 255 bytes for one path component. Callers vary first
    // to get distinct names.
    std::wstring name(1, first);
    name.append(79, wchar_t(0x65E5));
    return name;
}

// Relies on the coder and drops its result code, so it suits tests of file calls; the coder's own
// tests compare with the table instead.
std::string ToUTF8(const std::wstring &wide)
{
    KxString sys;
    KxUnicodeToSystemEncoding(sys, wide.c_str());
    return Str(sys);
}
}  // namespace

// Runs each row both ways, so an error that cancels itself out in a round trip is still caught by
// the comparison with the fixed bytes.
TEST(SystemEncoding, WideNamesBecomeUTF8AndBack)
{
    for (const EncodingCase &c : EncodingCases()) {
        SCOPED_TRACE(c.bytes);
        // The target starts out filled, which shows that the conversion replaces the old text
        // rather than appending to it.
        KxString sys("previous text");
        EXPECT_EQ(KXOK, KxUnicodeToSystemEncoding(sys, c.wide.c_str()));
        EXPECT_EQ(c.bytes, Str(sys));
        EXPECT_EQ((long)c.bytes.size() + 1, sys.GetN());  // the count holds the terminator

        KxWString wide(L"previous text");
        EXPECT_EQ(KXOK, KxSystemEncodingToUnicode(wide, c.bytes.c_str()));
        EXPECT_EQ(c.wide, Wide(wide));
        // Counts characters here, not bytes: 0x7FFFFFFF is six bytes in UTF-8 but gives a count of
        // 2, the character and the terminator. The empty row gives 1.
        EXPECT_EQ((long)c.wide.size() + 1, wide.GetN());
    }
}

// A null source is not an error: the call succeeds and clears whatever the target held.
TEST(SystemEncoding, NullTextGivesTheEmptyString)
{
    KxString sys("x");
    EXPECT_EQ(KXOK, KxUnicodeToSystemEncoding(sys, nullptr));
    EXPECT_EQ("", Str(sys));
    KxWString wide(L"x");
    EXPECT_EQ(KXOK, KxSystemEncodingToUnicode(wide, nullptr));
    EXPECT_EQ(L"", Wide(wide));
}

// Malformed input still returns KXOK and keeps the part decoded so far, so a caller cannot learn
// from the result code that text was cut.
TEST(SystemEncoding, DecodingStopsAtTheFirstByteThatCannotBeginACharacter)
{
    // Some literals are split because a hex escape takes in as many hex digits as follow: "\x80cd"
    // in one piece would be read as a single escape. In the last row C1 81 gives (1 << 6) + 1 =
    // 0x41, the letter A, and decoding carries on to the z.
    const struct {
        const char *bytes;
        std::wstring wide;
    } cases[] = {
        {"ab\x80"
         "cd",
         L"ab"},            // stray continuation byte
        {"A\xC3", L"A"},    // lead byte, then the end
        {"\xE3\x81", L""},  // three-byte lead cut short by the end
        {"x\xFE"
         "y",
         L"x"},
        {"\xFF", L""},
        {"\xC1\x81"
         "z",
         L"Az"},  // an overlong form decodes to its value
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        KxWString wide;
        EXPECT_EQ(KXOK, KxSystemEncodingToUnicode(wide, c.bytes));
        EXPECT_EQ(c.wide, Wide(wide));
    }
}

// The file is created under its byte name and opened under its wide name, so the open succeeds
// only if the wide form produces exactly the bytes of the table.
TEST(FileIO, WideNamesOutsideASCIIOpenTheFileOfTheirUTF8Name)
{
    KxTestDir tmp;
    for (const EncodingCase &c : EncodingCases()) {
        // A row containing '/' would name a file inside a subdirectory that does not exist here,
        // so it cannot serve as a single file name.
        if (c.wide.empty() || std::wstring::npos != c.wide.find(L'/')) {
            continue;
        }
        SCOPED_TRACE(c.bytes);
        const std::wstring name = L"n" + c.wide;
        KxTestWriteFile(tmp.Join("n" + c.bytes), "content " + c.bytes);

        // The directory part has to be decoded first, because a wide call takes the whole path as
        // wide text.
        KxWString full;
        KxSystemEncodingToUnicode(full, tmp.Path().c_str());
        const std::wstring path = Wide(full) + L"/" + name;
        FILE *fp = KxFileIO::Fopen(path.c_str(), "rb");
        ASSERT_NE(nullptr, fp);
        char buf[64] = {0};
        // Reads at most 63 bytes, enough for the 8 bytes of "content " and the longest name in the
        // table, so a full match means the whole file was read.
        const size_t got = fread(buf, 1, sizeof(buf) - 1, fp);
        fclose(fp);
        EXPECT_EQ("content " + c.bytes, std::string(buf, got));
        EXPECT_EQ(KXTRUE, KxFileIO::CheckFileExist(path.c_str()));
    }
}

// FF and FE do not occur in UTF-8, so this name has no wide form that leads back to it; decoding
// would stop after "bad". The byte calls must therefore pass the name on unchanged.
TEST(FileIO, ByteFormOpensANameThatIsNotUTF8)
{
    KxTestDir tmp;
    const std::string path = tmp.Join("bad\xFF\xFE.bin");
    FILE *fp = KxFileIO::Fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, fp);
    fputs("raw", fp);
    fclose(fp);
    EXPECT_EQ("raw", KxTestReadFile(path));
    EXPECT_EQ(KXTRUE, KxFileIO::CheckFileExist(path.c_str()));
    EXPECT_EQ(KXOK, KxFileIO::Remove(path.c_str()));
    EXPECT_FALSE(KxTestExists(path));
}

// Null behaves like the empty name, which no file can have: calls that return a result fail, and
// the existence check answers KXFALSE.
TEST(FileIO, NullWideNameIsTheMissingEmptyName)
{
    // Typed variables select the wide or the byte overload; a bare nullptr would fit both and not
    // compile.
    const wchar_t *none = nullptr;
    EXPECT_EQ(nullptr, KxFileIO::Fopen(none, "rb"));
    EXPECT_EQ(KXERR, KxFileIO::ChDir(none));
    EXPECT_EQ(KXERR, KxFileIO::MkDir(none));
    EXPECT_EQ(KXERR, KxFileIO::Remove(none));
    EXPECT_EQ(KXFALSE, KxFileIO::CheckFileExist(none));
    const char *noneBytes = nullptr;
    EXPECT_EQ(nullptr, KxFileIO::Fopen(noneBytes, "rb"));
    EXPECT_EQ(KXERR, KxFileIO::ChDir(noneBytes));
    EXPECT_EQ(KXERR, KxFileIO::MkDir(noneBytes));
    EXPECT_EQ(KXERR, KxFileIO::Remove(noneBytes));
    EXPECT_EQ(KXFALSE, KxFileIO::CheckFileExist(noneBytes));
}

TEST(FileIO, MkDirCreatesOneDirectoryWithMode0755)
{
    KxTestDir tmp;
    // With the mask at zero the mode found on disk is the one MkDir asked for; a mask of 077 would
    // turn 0755 into 0700.
    const mode_t oldMask = umask(0);
    const std::string dir = tmp.Join("made");
    const KXRESULT made = KxFileIO::MkDir(dir.c_str());
    // Restored before the first ASSERT, because a failing ASSERT returns from the test and would
    // leave the process with an empty mask.
    umask(oldMask);
    ASSERT_EQ(KXOK, made);
    struct stat status;
    ASSERT_EQ(0, stat(dir.c_str(), &status));
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(0755u, status.st_mode & 0777u);

    EXPECT_EQ(KXERR, KxFileIO::MkDir(dir.c_str()));  // exists already
    // The parent does not exist, and MkDir must neither succeed nor create it along the way.
    const std::string orphan = tmp.Join("missing/child");
    EXPECT_EQ(KXERR, KxFileIO::MkDir(orphan.c_str()));
    EXPECT_FALSE(KxTestExists(tmp.Join("missing")));
}

// Remove covers both kinds of entry through one call, but does not descend: a directory with
// something in it stays, together with its contents.
TEST(FileIO, RemoveTakesFilesAndEmptyDirectoriesOnly)
{
    KxTestDir tmp;
    KxTestWriteFile(tmp.Join("file"), "x");
    ASSERT_EQ(0, mkdir(tmp.Join("empty").c_str(), 0755));
    ASSERT_EQ(0, mkdir(tmp.Join("full").c_str(), 0755));
    KxTestWriteFile(tmp.Join("full/inside"), "y");

    const struct {
        const char *name;
        KXRESULT result;
        bool existsAfter;
    } cases[] = {
        {"file", KXOK, false},
        {"empty", KXOK, false},
        {"full", KXERR, true},
        {"never-there", KXERR, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KxWString wide;
        // The names go through the wide form, while the check afterwards uses the byte path.
        KxSystemEncodingToUnicode(wide, tmp.Join(c.name).c_str());
        EXPECT_EQ(c.result, KxFileIO::Remove(wide.Txt()));
        EXPECT_EQ(c.existsAfter, KxTestExists(tmp.Join(c.name)));
    }
    EXPECT_TRUE(KxTestExists(tmp.Join("full/inside")));
}

// The answer really means "can be opened for reading", so a file that exists but is unreadable
// counts as absent. Callers must not take KXFALSE as proof that a name is free.
TEST(FileIO, CheckFileExistProbesByOpeningForReading)
{
    KxTestDir tmp;
    KxTestWriteFile(tmp.Join("plain"), "x");
    ASSERT_EQ(0, mkdir(tmp.Join("dir").c_str(), 0755));
    EXPECT_EQ(KXTRUE, KxFileIO::CheckFileExist(tmp.Join("plain").c_str()));
    EXPECT_EQ(KXTRUE, KxFileIO::CheckFileExist(tmp.Join("dir").c_str()));  // directories open for reading
    EXPECT_EQ(KXFALSE, KxFileIO::CheckFileExist(tmp.Join("absent").c_str()));
    EXPECT_EQ(KXFALSE, KxFileIO::CheckFileExist(""));
    if (geteuid() != 0)  // the superuser reads every file
    {
        KxTestWriteFile(tmp.Join("locked"), "x");
        // Mode 0 denies reading even to the owner, yet the file is still there.
        ASSERT_EQ(0, chmod(tmp.Join("locked").c_str(), 0));
        EXPECT_EQ(KXFALSE, KxFileIO::CheckFileExist(tmp.Join("locked").c_str()));
    }
}

// Paths longer than 255 bytes built of non-ASCII directory names, created, entered,
// written and removed through the wide forms.
TEST(FileIO, PathsLongerThan255BytesWorkThroughTheWideForms)
{
    KxTestDir tmp;
    KxWString base;
    KxSystemEncodingToUnicode(base, tmp.Path().c_str());
    std::wstring path = Wide(base);
    std::vector<std::wstring> dirs;
    for (wchar_t first = L'a'; first < L'd'; ++first) {
        // Each pass goes one level deeper, so after three passes dirs holds the nested paths a,
        // a/b and a/b/c, the outermost first.
        path += L"/" + LongWideComponent(first);
        dirs.push_back(path);
        ASSERT_EQ(KXOK, KxFileIO::MkDir(path.c_str()));
    }
    const std::wstring file = path + L"/" + std::wstring(1, wchar_t(0xE9)) + L"t" + std::wstring(1, wchar_t(0xE9)) + L".txt";
    // The three directories alone give 3 * (1 + 1 + 237) = 717 bytes with their separators, so
    // this holds whatever the length of the temporary path.
    ASSERT_GT(ToUTF8(file).size(), 700u);

    FILE *fp = KxFileIO::Fopen(file.c_str(), "wb");
    ASSERT_NE(nullptr, fp);
    fputs("deep", fp);
    fclose(fp);
    EXPECT_EQ("deep", KxTestReadFile(ToUTF8(file)));
    EXPECT_EQ(KXTRUE, KxFileIO::CheckFileExist(file.c_str()));
    // Holds as long as the temporary path itself contains no link, since GetRealPath would replace
    // one.
    EXPECT_EQ(Wide(KxFileIO::GetRealPath(file.c_str())), file);

    EXPECT_EQ(KXOK, KxFileIO::Remove(file.c_str()));
    // Goes from the innermost directory outwards, because Remove refuses a directory that still
    // has an entry.
    for (auto dir = dirs.rbegin(); dir != dirs.rend(); ++dir) {
        EXPECT_EQ(KXOK, KxFileIO::Remove(dir->c_str()));
    }
    EXPECT_EQ(KXFALSE, KxFileIO::CheckFileExist(dirs.front().c_str()));
}

TEST(FileIO, ChDirAndGetcwdAgreeInEveryForm)
{
    KxTestDir tmp;
    // Declared after tmp and so destroyed before it: the process is out of the directory by the
    // time the temporary tree goes.
    KxTestCwdGuard restore;
    const std::string dir = tmp.Join("w\xC3\xA9rk \xE6\x97\xA5");
    ASSERT_EQ(0, mkdir(dir.c_str(), 0755));

    KxWString wideDir;
    KxSystemEncodingToUnicode(wideDir, dir.c_str());
    ASSERT_EQ(KXOK, KxFileIO::ChDir(wideDir.Txt()));

    KxString bytes("old");
    // Getcwd hands the path back twice, as its return value and in the caller's string, and the
    // old text must be gone from the latter.
    EXPECT_EQ(dir, std::string(KxFileIO::Getcwd(bytes)));
    EXPECT_EQ(dir, Str(bytes));
    KxWString wide(L"old");
    EXPECT_EQ(Wide(wideDir), std::wstring(KxFileIO::Getcwd(wide)));
    EXPECT_EQ(Wide(wideDir), Wide(KxFileIO::Getcwd()));

    // Relative names now resolve in the new directory.
    KxTestWriteFile(dir + "/here.txt", "h");
    EXPECT_EQ(KXTRUE, KxFileIO::CheckFileExist(L"here.txt"));
    EXPECT_EQ(KXOK, KxFileIO::ChDir(".."));
    EXPECT_EQ(tmp.Path(), std::string(KxFileIO::Getcwd(bytes)));
    EXPECT_EQ(KXERR, KxFileIO::ChDir(L"no such directory"));
    // A failed ChDir leaves the working directory where it was.
    EXPECT_EQ(tmp.Path(), std::string(KxFileIO::Getcwd(bytes)));
}

// The working directory is told whole at any length, far beyond 1023 bytes.
TEST(FileIO, GetcwdTellsAWorkingDirectoryOfAnyLength)
{
    KxTestDir tmp;
    KxTestCwdGuard restore;
    ASSERT_EQ(0, chdir(tmp.Path().c_str()));
    std::string expected = tmp.Path();
    // One component is 2 + 200 = 202 bytes, and with its separator 203. Twenty-five levels add
    // 5075 bytes, more than the 4096 that Linux accepts for a path in a single call.
    const std::string component = "\xC3\xA9" + std::string(200, 'd');
    for (int depth = 0; depth < 25; ++depth) {
        ASSERT_EQ(0, mkdir(component.c_str(), 0755));
        // Descends by one relative name at a time, since the full path would become too long to
        // pass to mkdir or chdir.
        ASSERT_EQ(KXOK, KxFileIO::ChDir(component.c_str()));
        expected += "/" + component;
    }
    ASSERT_GT(expected.size(), 5000u);
    KxString bytes;
    EXPECT_EQ(expected, std::string(KxFileIO::Getcwd(bytes)));
    EXPECT_EQ(expected, ToUTF8(Wide(KxFileIO::Getcwd())));
}

// Linux lets a process remove the directory it stands in; after that there is no path to report,
// and the caller's string must end up empty instead of keeping its old text.
TEST(FileIO, GetcwdOfARemovedDirectoryIsTheEmptyString)
{
    KxTestDir tmp;
    KxTestCwdGuard restore;
    const std::string dir = tmp.Join("gone");
    ASSERT_EQ(0, mkdir(dir.c_str(), 0755));
    ASSERT_EQ(0, chdir(dir.c_str()));
    ASSERT_EQ(0, rmdir(dir.c_str()));
    KxString bytes("old");
    EXPECT_EQ(std::string(""), KxFileIO::Getcwd(bytes));
    // The count of 1 is the terminator alone.
    EXPECT_EQ(1, bytes.GetN());
    EXPECT_EQ(L"", Wide(KxFileIO::Getcwd()));
}

// Resolution needs every component to exist. When it fails, the input comes back as it was given,
// not made absolute and not tidied up.
TEST(FileIO, GetRealPathResolvesDotsAndLinksAndKeepsWhatItCannotResolve)
{
    KxTestDir tmp;
    KxTestCwdGuard restore;
    ASSERT_EQ(0, mkdir(tmp.Join("real").c_str(), 0755));
    KxTestWriteFile(tmp.Join("real/f\xC3\xA9.txt"), "x");
    // The link's text is relative and is followed from the directory holding the link, not from
    // the working directory.
    ASSERT_EQ(0, symlink("real", tmp.Join("link").c_str()));
    KxTestWriteFile(tmp.Join("plain"), "p");
    // The relative rows are resolved against this directory, so it has to be set before the loop.
    ASSERT_EQ(0, chdir(tmp.Path().c_str()));

    const std::string resolved = tmp.Join("real/f\xC3\xA9.txt");
    const struct {
        std::string path;
        std::string expected;
    } cases[] = {
        {tmp.Join("link/f\xC3\xA9.txt"), resolved},
        {tmp.Join("real/./../real/f\xC3\xA9.txt"), resolved},
        {"link/f\xC3\xA9.txt", resolved},
        {".", tmp.Path()},
        {"missing/x", "missing/x"},                            // relative, does not exist
        {tmp.Join("missing/../x"), tmp.Join("missing/../x")},  // absolute, does not exist
        {"plain/x", "plain/x"},                                // a component that is not a directory
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        KxWString wide;
        KxSystemEncodingToUnicode(wide, c.path.c_str());
        EXPECT_EQ(c.expected, ToUTF8(Wide(KxFileIO::GetRealPath(wide.Txt()))));
    }
    // Null gives the same answer as the empty path.
    EXPECT_EQ(L"", Wide(KxFileIO::GetRealPath(nullptr)));
}

// Writes text through a ReplacingFile aimed at target; the result of Commit.
static KXRESULT ReplaceWith(const std::string &target, const std::string &text)
{
    // A refused Open and a failed Commit both come out as KXERR, so tests that must tell them
    // apart use the class directly.
    KxFileIO::ReplacingFile file;
    FILE *fp = file.Open(target.c_str());
    if (fp == nullptr) {
        return KXERR;
    }
    // The result of fputs is not looked at: stdio may keep the text in its buffer, so a write
    // error can first appear when Commit flushes it.
    fputs(text.c_str(), fp);
    return file.Commit();
}

TEST(ReplacingFile, ReplacesTheTargetWholeAndLeavesNoTemporary)
{
    KxTestDir dir;
    const std::string target = dir.Join("flight.krv");
    KxTestWriteFile(target, "old contents\n");
    // 0640 differs from what a new file gets under the common mask 022, namely 0644, so kept
    // permissions can be told from default ones.
    chmod(target.c_str(), 0640);

    ASSERT_EQ(KXOK, ReplaceWith(target, "new contents\n"));
    EXPECT_EQ("new contents\n", KxTestReadFile(target));
    // The listing holds one name, which shows that the temporary did not stay behind in the
    // directory.
    EXPECT_EQ(std::vector<std::string>{"flight.krv"}, KxTestListDir(dir.Path()));
    struct stat st;
    ASSERT_EQ(0, stat(target.c_str(), &st));
    EXPECT_EQ(0640u, st.st_mode & 07777) << "the replaced file's permissions are kept";

    const std::string fresh = dir.Join("fresh.krv");
    ASSERT_EQ(KXOK, ReplaceWith(fresh, "first\n"));
    EXPECT_EQ("first\n", KxTestReadFile(fresh));
    // The mask can be read only by setting it, so it is set to 0 and put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    ASSERT_EQ(0, stat(fresh.c_str(), &st));
    EXPECT_EQ(0666u & ~mask, st.st_mode & 07777) << "a new file gets what fopen would give";
}

// The target must not be touched before the new text is completely written; a failure on the way
// leaves the old 4096 bytes and no extra file.
TEST(ReplacingFile, AFailedWriteKeepsTheOldFile)
{
    KxTestDir dir;
    const std::string target = dir.Join("flight.krv");
    const std::string old(4096, 'o');
    KxTestWriteFile(target, old);
    {
        // The inner block ends the limit before the checks below. The 1000 bytes exceed the 100
        // allowed, so the text cannot be written whole.
        KxTestFileSizeLimit limit(100);
        EXPECT_EQ(KXERR, ReplaceWith(target, std::string(1000, 'n'))) << "the disk filled up at byte 100";
    }
    EXPECT_EQ(old, KxTestReadFile(target));
    EXPECT_EQ(std::vector<std::string>{"flight.krv"}, KxTestListDir(dir.Path())) << "the temporary is removed";
}

TEST(ReplacingFile, DiscardOrDestructionWithoutCommitKeepsTheOldFile)
{
    KxTestDir dir;
    const std::string target = dir.Join("flight.krv");
    KxTestWriteFile(target, "old\n");
    {
        // Leaves the block without Commit, so the destructor has to drop the half-written text.
        KxFileIO::ReplacingFile file;
        ASSERT_NE(nullptr, file.Open(target.c_str()));
        fputs("half a fli", file.Fp());
        // The refused second Open must not commit the first one's text either: the target still
        // reads "old" after the block.
        EXPECT_EQ(nullptr, file.Open(target.c_str())) << "one temporary at a time";
    }
    EXPECT_EQ("old\n", KxTestReadFile(target));
    KxFileIO::ReplacingFile file;
    ASSERT_NE(nullptr, file.Open(target.c_str()));
    // Ends the replacement by hand: the stream is gone, and a later Commit reports an error
    // instead of touching the target.
    file.Discard();
    EXPECT_EQ(nullptr, file.Fp());
    EXPECT_EQ(KXERR, file.Commit()) << "nothing left to commit";
    EXPECT_EQ("old\n", KxTestReadFile(target));
    EXPECT_EQ(std::vector<std::string>{"flight.krv"}, KxTestListDir(dir.Path()));
}

TEST(ReplacingFile, TargetsThatCannotBeReplacedAreRefused)
{
    KxTestDir dir;
    KxFileIO::ReplacingFile file;
    EXPECT_EQ(nullptr, file.Open(dir.Join("missing/flight.krv").c_str())) << "no such directory";
    // The cast picks the byte overload, as Open takes wide names too.
    EXPECT_EQ(nullptr, file.Open((const char *)nullptr));
    EXPECT_EQ(nullptr, file.Open(""));

    const std::string sub = dir.Join("adir");
    ASSERT_EQ(0, mkdir(sub.c_str(), 0755));
    KxTestWriteFile(sub + "/inside", "x");
    // Checks the combined result, so it does not matter whether Open or Commit refuses; the
    // directory, its content and the absence of a temporary are checked next.
    EXPECT_EQ(KXERR, ReplaceWith(sub, "text")) << "a directory is not replaced by a file";
    EXPECT_EQ("x", KxTestReadFile(sub + "/inside"));
    EXPECT_EQ((std::vector<std::string>{"adir"}), KxTestListDir(dir.Path()));
}

// Renaming a new file onto the link's own name would turn the link into a regular file and leave
// real.krv with its old text. The replacement has to go to the file the link leads to.
TEST(ReplacingFile, ALinkedTargetIsReplacedWhereTheLinkPoints)
{
    KxTestDir dir;
    const std::string real = dir.Join("real.krv");
    const std::string link = dir.Join("link.krv");
    KxTestWriteFile(real, "old\n");
    ASSERT_EQ(0, symlink(real.c_str(), link.c_str()));

    KxWString wide;
    KxSystemEncodingToUnicode(wide, link.c_str());
    KxFileIO::ReplacingFile file;
    FILE *fp = file.Open(wide.Txt());
    ASSERT_NE(nullptr, fp);
    fputs("new\n", fp);
    ASSERT_EQ(KXOK, file.Commit());
    struct stat st;
    // lstat looks at the link itself, where stat would follow it and report a regular file.
    ASSERT_EQ(0, lstat(link.c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ("new\n", KxTestReadFile(real));
}

// An existing destination is overwritten without an error, so a caller who wants to keep it must
// check beforehand.
TEST(FileIO, RenameMovesAndReplaces)
{
    KxTestDir dir;
    KxTestWriteFile(dir.Join("a"), "A");
    KxTestWriteFile(dir.Join("b"), "B");
    EXPECT_EQ(KXOK, KxFileIO::Rename(dir.Join("a").c_str(), dir.Join("b").c_str()));
    EXPECT_EQ("A", KxTestReadFile(dir.Join("b")));
    EXPECT_FALSE(KxTestExists(dir.Join("a")));
    // The first rename used up "a", so this is the case of a missing source.
    EXPECT_EQ(KXERR, KxFileIO::Rename(dir.Join("a").c_str(), dir.Join("c").c_str()));
    EXPECT_EQ(KXERR, KxFileIO::Rename((const char *)nullptr, dir.Join("c").c_str()));
}
