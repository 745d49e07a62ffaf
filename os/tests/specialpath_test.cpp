/*
 * Checks the special directories, the expansion of a leading tilde and the paths of the running
 * program. HOME is set by a KxTestEnv in each test that depends on it, and AskEveryForm requires
 * the byte, wide and UTF-8 calls for one directory to agree before it hands back a single text.
 * The program path needs a second process: ATestCopyFindsItsOwnPath copies the test program to a
 * deep directory and runs it with Probe as its one test. Probe writes its answers to a file named
 * by an environment variable, and the parent compares them.
 */
#include <limits.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "base/tests/kxstringtext.h"
#include "os/kxfileio.h"
#include "os/kxspecialpath.h"
#include "os/tests/ostest_support.h"

// POSIX leaves this declaration to the program; posix_spawn below gets it so that the child
// inherits the probe variable.
extern char **environ;

namespace {
// Brings wide text to the system encoding, so that wide and byte results are compared as the same
// kind of string.
std::string Str(const KxWString &wide)
{
    KxString sys;
    KxUnicodeToSystemEncoding(sys, wide.Txt());
    return Str(sys);
}

bool IsDirectory(const std::string &path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Every form of one directory agrees: byte, wide, W, UTF8 by reference and by value.
struct DirectoryForms {
    KXRESULT (*bytes)(KxString &);
    KXRESULT (*wide)(KxWString &);
    KxWString (*w)(void);
    KXRESULT (*utf8Ref)(KxString &);
    KxString (*utf8)(void);
    const char *name;
};

// Each row names the same overloaded function more than once; the type of the member it
// initializes picks the overload. Tests use the rows by index, 0 user, 1 documents, 2 application
// data, so the order matters.
const DirectoryForms homeForms[] = {
    {KxSpecialPath::GetUserDir, KxSpecialPath::GetUserDir, KxSpecialPath::GetUserDirW, KxSpecialPath::GetUserDirUTF8, KxSpecialPath::GetUserDirUTF8, "user"},
    {KxSpecialPath::GetUserDocDir, KxSpecialPath::GetUserDocDir, KxSpecialPath::GetUserDocDirW, KxSpecialPath::GetUserDocDirUTF8,
     KxSpecialPath::GetUserDocDirUTF8, "documents"},
    {KxSpecialPath::GetUserAppDataDir, KxSpecialPath::GetUserAppDataDir, KxSpecialPath::GetUserAppDataDirW, KxSpecialPath::GetUserAppDataDirUTF8,
     KxSpecialPath::GetUserAppDataDirUTF8, "application data"},
};

// The text every form gives, or "(failed)" when the forms agree that they failed; a
// disagreement between the forms fails the test.
std::string AskEveryForm(const DirectoryForms &forms)
{
    // A marker text, which shows whether a failing call touched its argument.
    KxString bytes("kept");
    KxWString wide(L"kept");
    KxString utf8("kept");
    const KXRESULT byteResult = forms.bytes(bytes);
    const KXRESULT wideResult = forms.wide(wide);
    const KXRESULT utf8Result = forms.utf8Ref(utf8);
    EXPECT_EQ(byteResult, wideResult);
    EXPECT_EQ(byteResult, utf8Result);
    if (byteResult != KXOK) {
        EXPECT_EQ("kept", Str(bytes));  // a failure leaves the argument as it was
        EXPECT_EQ("kept", Str(wide));
        EXPECT_EQ("kept", Str(utf8));
        // The forms that return a string have no result code, so an empty text is their sign of
        // failure.
        EXPECT_EQ("", Str(forms.w()));
        EXPECT_EQ("", Str(forms.utf8()));
        return "(failed)";
    }
    EXPECT_EQ(Str(bytes), Str(wide));
    EXPECT_EQ(Str(bytes), Str(utf8));
    EXPECT_EQ(Str(bytes), Str(forms.w()));
    EXPECT_EQ(Str(bytes), Str(forms.utf8()));
    return Str(bytes);
}

std::string OwnExecutable(void)
{
    char buf[PATH_MAX + 1];
    // readlink adds no terminating zero, so the length it returns bounds the text. A failure gives
    // an empty string, which the caller checks.
    const ssize_t length = readlink("/proc/self/exe", buf, PATH_MAX);
    return std::string(buf, length < 0 ? 0 : length);
}

// Carries the name of the output file from the parent to the child; while it is unset, Probe skips
// itself.
const char *const probeVariable = "KX_PROGRAM_PATH_PROBE";
}  // namespace

TEST(SpecialPath, HomeDirectoriesBelowAFreshHome)
{
    KxTestDir tmp;
    // The second home is the first with a trailing slash, the third has names of two- and
    // three-byte UTF-8 characters, and the last ends in a backslash, which does not separate names
    // here.
    const std::string homes[] = {tmp.Join("pilot"), tmp.Join("pilot") + "/", tmp.Join("p\xC3\xAFl\xE6\x97\xA5t"), tmp.Join("back\\")};
    for (const std::string &home : homes) {
        SCOPED_TRACE(home);
        // Not checked, because the second entry names the directory that the first round has
        // already made. That round therefore also meets existing subdirectories.
        mkdir(home.c_str(), 0755);
        KxTestEnv env("HOME", home.c_str());
        // Expects one slash at the join: "pilot" and "pilot/" both lead to "pilot/Documents", and
        // "back\" still gets its slash.
        const std::string base = home.back() == '/' ? home : home + "/";
        // The user directory is HOME as it stands, with a trailing slash kept.
        EXPECT_EQ(home, AskEveryForm(homeForms[0]));
        EXPECT_EQ(base + "Documents", AskEveryForm(homeForms[1]));
        EXPECT_EQ(base + "ApplicationData", AskEveryForm(homeForms[2]));
        EXPECT_TRUE(IsDirectory(base + "Documents"));
        EXPECT_TRUE(IsDirectory(base + "ApplicationData"));
        EXPECT_EQ(base + "Documents", AskEveryForm(homeForms[1]));  // asking again: the same
    }
}

TEST(SpecialPath, DirectoriesThatCannotBeCreatedAreStillNamed)
{
    KxTestDir tmp;
    // The parent "missing" does not exist either, so a single mkdir of the subdirectory cannot
    // succeed. The name must still come back, and no parents may be made on the way.
    const std::string home = tmp.Join("missing/home");
    KxTestEnv env("HOME", home.c_str());
    EXPECT_EQ(home + "/Documents", AskEveryForm(homeForms[1]));
    EXPECT_EQ(home + "/ApplicationData", AskEveryForm(homeForms[2]));
    EXPECT_FALSE(KxTestExists(tmp.Join("missing")));
}

TEST(SpecialPath, WithoutHomeNothingIsNamedOrCreated)
{
    KxTestDir tmp;
    KxTestCwdGuard restore;
    // Should a call fall back to a relative name, the directory would appear here, where the last
    // two checks look for it.
    ASSERT_EQ(0, chdir(tmp.Path().c_str()));
    KxTestEnv env("HOME", nullptr);
    for (const DirectoryForms &forms : homeForms) {
        SCOPED_TRACE(forms.name);
        EXPECT_EQ("(failed)", AskEveryForm(forms));
    }
    EXPECT_FALSE(KxTestExists(tmp.Join("Documents")));
    EXPECT_FALSE(KxTestExists(tmp.Join("ApplicationData")));
}

TEST(SpecialPath, EmptyHomeIsAnEmptyUserDirectory)
{
    KxTestEnv env("HOME", "");
    // An empty text here means success, since AskEveryForm turns a failure into "(failed)".
    EXPECT_EQ("", AskEveryForm(homeForms[0]));
    // A process that may write to the root, such as one run by the superuser, skips this part and
    // leaves no directory behind.
    if (access("/", W_OK) != 0)  // the documents directory would be made at the root
    {
        EXPECT_EQ("/Documents", AskEveryForm(homeForms[1]));
    }
}

TEST(SpecialPath, ThereIsNoAllUsersDirectory)
{
    KxString bytes("kept");
    KxWString wide(L"kept");
    EXPECT_EQ(KXERR, KxSpecialPath::GetAllUsersDir(bytes));
    EXPECT_EQ(KXERR, KxSpecialPath::GetAllUsersDir(wide));
    EXPECT_EQ(KXERR, KxSpecialPath::GetAllUsersDirUTF8(bytes));
    EXPECT_EQ("kept", Str(bytes));
    EXPECT_EQ("kept", Str(wide));
    // With no result code to look at, the length shows that these forms found nothing.
    EXPECT_EQ(0, KxSpecialPath::GetAllUsersDirW().Strlen());
    EXPECT_EQ(0, KxSpecialPath::GetAllUsersDirUTF8().Strlen());
}

TEST(SpecialPath, ExpandUserReplacesALeadingTilde)
{
    // The tilde is replaced by HOME and one slash, whatever slashes stand on either side:
    // "/home/pilot/" with "~/x" and "/home/pilot" with "~//x" both give "/home/pilot/x". No other
    // user's home is looked up, so "~name/x" becomes "/home/pilot/name/x". An unset HOME acts like
    // an empty one, and a tilde further on is left alone.
    const struct {
        const char *home;  // null: HOME not set
        const char *path;
        const char *expanded;
    } cases[] = {
        {"/home/pilot", "~", "/home/pilot/"},
        {"/home/pilot", "~/x", "/home/pilot/x"},
        {"/home/pilot", "~\\x", "/home/pilot/\\x"},  // '\\' is a character of a Linux file name
        {"/home/pilot", "~x", "/home/pilot/x"},
        {"/home/pilot", "~//x", "/home/pilot/x"},
        {"/home/pilot", "~name/x", "/home/pilot/name/x"},
        {"/home/pilot", "a~b", "a~b"},
        {"/home/pilot", "", ""},
        {"/home/pilot", "/abs/~/x", "/abs/~/x"},
        {"/home/pilot/", "~/x", "/home/pilot/x"},
        {"/home/pilot/", "~", "/home/pilot/"},
        {"/h\xC3\xB6me/\xE6\x97\xA5", "~/\xC3\xA9.txt", "/h\xC3\xB6me/\xE6\x97\xA5/\xC3\xA9.txt"},
        {"", "~/a", "/a"},
        {nullptr, "~/a", "/a"},
        {nullptr, "~", "/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.home ? c.home : "(unset)") + " " + c.path);
        KxTestEnv env("HOME", c.home);
        EXPECT_EQ(c.expanded, Str(KxSpecialPath::ExpandUser(KxString(c.path))));
        KxWString wide;
        // The wide form gets the same path converted, and Str converts its answer back, so one
        // expected text serves both.
        KxSystemEncodingToUnicode(wide, c.path);
        EXPECT_EQ(c.expanded, Str(KxSpecialPath::ExpandUser(wide)));
    }
}

// Run as a child by the next test from a copy of this program: writes what the program
// file and base directory queries say, one form per line.
TEST(ProgramPath, Probe)
{
    const char *out = getenv(probeVariable);
    if (out == nullptr) {
        GTEST_SKIP() << "only run as the child of ProgramPath.ATestCopyFindsItsOwnPath";
    }
    KxString fileBytes, baseBytes;
    KxWString fileWide, baseWide;
    // A failed assertion makes the child exit with a status other than 0, which the parent checks
    // before it reads the record.
    ASSERT_EQ(KXOK, KxSpecialPath::GetProgramFileName(fileBytes));
    ASSERT_EQ(KXOK, KxSpecialPath::GetProgramBaseDir(baseBytes));
    ASSERT_EQ(KXOK, KxSpecialPath::GetProgramFileName(fileWide));
    ASSERT_EQ(KXOK, KxSpecialPath::GetProgramBaseDir(baseWide));
    std::ofstream probe(out, std::ios::binary);
    // Four pairs of program file and base directory, in the order byte, wide, W, UTF8. The parent
    // expects the same pair four times, so a new line here needs a change there.
    probe << Str(fileBytes) << "\n"
          << Str(baseBytes) << "\n"
          << Str(fileWide) << "\n"
          << Str(baseWide) << "\n"
          << Str(KxSpecialPath::GetProgramFileNameW()) << "\n"
          << Str(KxSpecialPath::GetProgramBaseDirW()) << "\n"
          << Str(KxSpecialPath::GetProgramFileNameUTF8()) << "\n"
          << Str(KxSpecialPath::GetProgramBaseDirUTF8()) << "\n";
}

// The copy lies more than 511 bytes deep, below directories whose names end in a
// character of three UTF-8 bytes right before the separator; its own name holds ':' and
// '\\', which are ordinary characters of a Linux file name.
TEST(ProgramPath, ATestCopyFindsItsOwnPath)
{
    const std::string self = OwnExecutable();
    ASSERT_FALSE(self.empty());
    const std::string selfDir = self.substr(0, self.rfind('/'));
    // Must stand before tmp, whose constructor reads TMPDIR.
    KxTestEnv tmpdir("TMPDIR", selfDir.c_str());  // the build directory allows running programs
    KxTestDir tmp;

    std::string dir = tmp.Path();
    for (int depth = 0; depth < 4; ++depth) {
        // Each level adds 154 bytes: a slash, 150 letters and three bytes for the last character.
        // Four levels make 616, while a single name of 153 bytes stays below the usual limit of
        // 255.
        dir += "/" + std::string(150, char('a' + depth)) + "\xE3\x81\x82";
        ASSERT_EQ(0, mkdir(dir.c_str(), 0755));
    }
    const std::string program = dir + "/t:copy\\of karvelon \xC3\xA9";
    // Guards the premise of the test, in case the names above are shortened.
    ASSERT_GT(program.size(), 511u);
    {
        // The inner scope closes the copy before it is started: Linux refuses to run a file that
        // is still open for writing.
        std::ifstream in(self, std::ios::binary);
        std::ofstream out(program, std::ios::binary);
        out << in.rdbuf();
        ASSERT_TRUE(out.good());
    }
    ASSERT_EQ(0, chmod(program.c_str(), 0755));

    const std::string record = tmp.Join("probe.txt");
    // Set before the spawn, as the child receives the environment as it is at that moment.
    KxTestEnv probe(probeVariable, record.c_str());
    // Limits the child to Probe; without the filter it would run this test too and start a child
    // of its own.
    char filter[] = "--gtest_filter=ProgramPath.Probe";
    char *argv[] = {const_cast<char *>(program.c_str()), filter, nullptr};
    pid_t pid;
    ASSERT_EQ(0, posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ));
    int status = 0;
    // Waits for the child's end, so the record is complete when it is read.
    ASSERT_EQ(pid, waitpid(pid, &status, 0));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // The base directory is expected with its trailing slash, the program file as the full path of
    // the copy.
    const std::string expected = program + "\n" + dir + "/\n";
    EXPECT_EQ(expected + expected + expected + expected, KxTestReadFile(record));
}
