/*
 * Checks the saved window placement from three sides: parsing its text, writing and reloading its
 * file, and building the window request from the settings. Results are compared as Place values,
 * and a result equal to before shows that a reader left its arguments alone. The second test takes
 * the text reader as its reference for the file loader, so look at failures of the first test
 * first. Files go into a temporary directory, apart from the attempt on /dev/full.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/wzwindowsize.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"

namespace {

struct Place {
    int x, y, width, height;
};
// EXPECT_EQ compares with this and prints a failure with the operator below; both sit in Place's
// own namespace so that argument-dependent lookup finds them.
bool operator==(const Place &a, const Place &b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
std::ostream &operator<<(std::ostream &out, const Place &p)
{
    return out << p.x << "," << p.y << " " << p.width << "x" << p.height;
}

const Place before = {32, 32, 960, 720};

Place Read(const std::string &text)
{
    Place p = before;
    // The length is passed along, so a NUL inside the text does not end it.
    WzReadWindowSizeText(p.x, p.y, p.width, p.height, text.data(), text.size());
    return p;
}

class TempDir {
public:
    // Each byte becomes one wide character, which is right for ASCII paths only.
    std::wstring Wide(const std::string &name) const
    {
        const std::string full = path + "/" + name;
        return std::wstring(full.begin(), full.end());
    }
    // Must stay ahead of path, whose initialiser calls it: members are built in declaration order.
    KxTestDir tmp;
    std::string path = tmp.Path();
};

TEST(WzWindowSize, ReadingRuleOnLines)
{
    // The first number stands 10001 characters into the line, so a reader working in shorter fixed
    // pieces would miss it.
    const std::string longLine = "M" + std::string(10000, ' ') + "4 8 400 300";
    const struct {
        // A string, not a char pointer, so that the NUL case keeps its 25 characters: 14 of the
        // first line, the NUL and 10 more.
        std::string text;
        // A small size is raised, 100x50 to 320x240, but a number outside -32768 to 32767 makes
        // the whole line count for nothing.
        Place expected;
    } cases[] = {
        {"M 10 20 100 50\n", {10, 20, 320, 240}},  // raised to the least size
        {"m,5,6,1024,768\n", {5, 6, 1024, 768}},
        {"M\t5 ,6,, 1024\t768 extra words\n", {5, 6, 1024, 768}},
        {" M 1 2 640 480\n", before},                          // not at the line's start
        {"M 1 2 3\n", before},                                 // four words
        {"M 1 2 400 300\nM 8 9 500 400\n", {8, 9, 500, 400}},  // the last counting line wins
        {"M 1 2 400 300\nX 8 9 500 400\nM x\n", {1, 2, 400, 300}},
        {"M 1 2 400 300\r\n", {1, 2, 400, 300}},
        {"M -4 -8 400 300", {-4, -8, 400, 300}},       // no line end
        {"M 10px +20 400 300\n", {10, 20, 400, 300}},  // leading digits
        {"M a 2 400 300\n", before},
        {"M - 2 400 300\n", before},
        {"M 99999999999999999999 2 400 300\n", before},  // no window is that far
        {"M 0 0 40000 300\n", before},
        {"M -32768 32767 32767 32767\n", {-32768, 32767, 32767, 32767}},
        {"M -32769 0 400 300\n", before},
        {longLine + "\n", {4, 8, 400, 300}},                     // a long line is one line
        {longLine.substr(0, 5000) + "\n7 7 400 300\n", before},  // and never a second one
        {std::string("M 1 2 400 300\n\0M 3 3 3 3\n", 25), {1, 2, 400, 300}},
        {"", before},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.expected, Read(c.text)) << c.text.substr(0, 60);
    }
}

TEST(WzWindowSize, LinesWrittenAndReadBack)
{
    // Writing rounds each number down to a multiple of 4, below zero too: 13 gives 12, -3 gives -4
    // and not 0, 722 gives 720.
    const struct {
        Place place;
        const char *line;
    } cases[] = {
        {{13, -3, 961, 722}, "M 12 -4 960 720\n"},
        {{0, 0, 320, 240}, "M 0 0 320 240\n"},
        {{-1, 7, 1023, 803}, "M -4 4 1020 800\n"},
    };
    TempDir dir;
    const std::wstring file = dir.Wide("config/prevwindowsize.cfg");  // its directory is made
    for (const auto &c : cases) {
        EXPECT_EQ(c.line, WzWindowSizeLine(c.place.x, c.place.y, c.place.width, c.place.height));
        ASSERT_EQ(KXOK, WzWriteWindowSize(file.c_str(), c.place.x, c.place.y, c.place.width, c.place.height));
        // The whole file is compared, so the second and third rounds also show that a write
        // replaces the old line.
        EXPECT_EQ(c.line, KxTestReadFile(dir.path + "/config/prevwindowsize.cfg"));
        Place p = before;
        WzLoadWindowSize(p.x, p.y, p.width, p.height, file.c_str());
        EXPECT_EQ(Read(c.line), p);
    }
    Place p = before;
    WzLoadWindowSize(p.x, p.y, p.width, p.height, dir.Wide("missing.cfg").c_str());
    EXPECT_EQ(before, p);

    KxRecordingOutput output;
    // Fails because two directory levels are absent; the single level "config" above was made on
    // demand.
    EXPECT_EQ(KXERR, WzWriteWindowSize(dir.Wide("a/b/prevwindowsize.cfg").c_str(), 0, 0, 320, 240));
    struct stat full;
    // Where this device exists it opens normally and refuses the data, which tests a failure after
    // the open.
    if (stat("/dev/full", &full) == 0) {
        EXPECT_EQ(KXERR, WzWriteWindowSize(L"/dev/full", 0, 0, 320, 240));
    }
    EXPECT_NE(std::string::npos, output.Take().find("Cannot write"));
}

TEST(WzWindowSize, WindowRequestFromTheSettings)
{
    TempDir dir;
    const std::wstring sizeFile = dir.Wide("prevwindowsize.cfg");
    // Multiples of 4 throughout, so rounding does not alter what is read back.
    ASSERT_EQ(KXOK, WzWriteWindowSize(sizeFile.c_str(), 100, 200, 640, 480));
    const std::wstring missing = dir.Wide("missing.cfg");
    const struct {
        int scrnMode;
        KXBOOL remember;
        bool fileThere;
        KXBOOL antiAlias;
        Place expected;
        int sizeMode;
    } cases[] = {
        {0, KXTRUE, true, KXFALSE, {100, 200, 640, 480}, 0}, {0, KXFALSE, true, KXTRUE, {32, 32, 960, 720}, 0},
        {0, KXTRUE, false, KXFALSE, {32, 32, 960, 720}, 0},  {1, KXTRUE, true, KXFALSE, {0, 0, 800, 600}, 2},
        {5, KXFALSE, true, KXTRUE, {0, 0, 800, 600}, 2},     {12, KXTRUE, true, KXFALSE, {100, 200, 640, 480}, 0},  // no resolution for the mode: a window
        {-1, KXFALSE, true, KXFALSE, {32, 32, 960, 720}, 0},
    };
    for (const auto &c : cases) {
        WzOption option;
        option.scrnMode = c.scrnMode;
        option.rememberWindowSize = c.remember;
        WzFlightConfig flightConfig;
        flightConfig.useAntiAliasing = c.antiAlias;
        const char *const title = "Title";
        const WzOpenWindowOption request = WzGetOpenWindowOption(option, flightConfig, (c.fileThere ? sizeFile : missing).c_str(), title);
        // The parentheses keep the macro from splitting the braced list at its commas.
        EXPECT_EQ(c.expected, (Place{request.left, request.top, request.width, request.height})) << "mode " << c.scrnMode;
        EXPECT_EQ(c.sizeMode, request.sizeMode) << "mode " << c.scrnMode;
        EXPECT_EQ(title, request.title);
        EXPECT_TRUE(request.doubleBuffer);
        EXPECT_EQ(c.antiAlias == KXTRUE, request.multiSample);
    }
}

}  // namespace
