#include "base/kxtextinputstream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"
#include "base/tests/kxtempfile.h"

namespace {

// Every line of the stream with all its bytes, zero bytes included.
std::vector<std::string> ReadFileLines(KxTextInputStream &in)
{
    std::vector<std::string> lines;
    KxString line;
    while (in.Gets(line) != nullptr) {
        lines.push_back(std::string(line.Txt(), (size_t)line.Strlen()));
    }
    EXPECT_EQ(KXTRUE, in.EndOfFile());
    EXPECT_EQ(nullptr, in.Gets(line));  // reading past the end keeps answering the end
    return lines;
}

std::vector<std::string> ReadAllInPlace(KxTextInputStream &in)
{
    std::vector<std::string> lines;
    long length;
    for (const char *line; (line = in.NextLine(length)) != nullptr;) {
        EXPECT_EQ(0, line[length]);
        lines.push_back(std::string(line, (size_t)length));
    }
    EXPECT_EQ(KXTRUE, in.EndOfFile());
    return lines;
}

// The lines the bytes hold: each ends at a line feed, and the bytes after the last line
// feed are one more line when there are any; carriage returns at the end of a line go.
std::vector<std::string> ReferenceLines(const std::string &bytes)
{
    std::vector<std::string> lines;
    for (size_t at = 0; at < bytes.size();) {
        const size_t feed = bytes.find('\n', at);
        std::string line = bytes.substr(at, (feed == std::string::npos ? bytes.size() : feed) - at);
        while (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
        at = (feed == std::string::npos ? bytes.size() : feed + 1);
    }
    return lines;
}

const long FirstBlock = 1L << 18;  // the stream's first block in bytes

// Both ways of taking lines give the lines the bytes hold, over the line ends,
// zero bytes, and lines that cross the first block's end or are longer than it.
TEST(KxTextFileInputStream, LinesAsTheBytesHoldThem)
{
    const std::string longLine(3 * FirstBlock + 17, 'q');
    const std::string fill(FirstBlock - 5, 'f');
    struct Case {
        const char *name;
        std::string bytes;
    } cases[] = {
        {"line feeds", "a\nbc\n\nd\n"},
        {"carriage return and line feed", "a\r\nbc\r\n\r\nd\r\n"},
        {"no final line end", "first\nlast"},
        {"final carriage return", "first\nlast\r"},
        {"empty file", ""},
        {"one line feed", "\n"},
        {"carriage returns only", "\r\r\n\r"},
        {"carriage return inside a line", "a\rb\nc"},
        {"zero bytes", std::string("ab\0cd\r\n\0\nef", 12)},
        {"line feed at the first block's end", fill + "1234\nnext\n"},
        {"carriage return and line feed across the first block's end", fill + "123\r\nnext"},
        {"line across the first block's end", fill + "\n" + fill + "\nlast"},
        {"lines longer than a block", longLine + "\n" + longLine + "\r\nshort\n" + longLine},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> want = ReferenceLines(c.bytes);
        FILE *fp = KxTempFileWith(c.bytes);
        ASSERT_NE(nullptr, fp);
        {
            KxTextFileInputStream in(fp);
            EXPECT_EQ(want, ReadFileLines(in));
        }
        rewind(fp);
        {
            KxTextFileInputStream in(fp);
            EXPECT_EQ(want, ReadAllInPlace(in));
            EXPECT_EQ(KXFALSE, in.LineLost());
        }
        fclose(fp);
    }
}

// A short file's block is sized to what is left of it: lines read from the middle of a
// file, from a file whose last line fills the whole block, and from a pipe, whose size is
// not known, come out as the bytes hold them.
TEST(KxTextFileInputStream, LinesFromTheMiddleOfAFileAndFromAPipe)
{
    const std::string bytes = "skip\nfirst\r\nlast";
    FILE *fp = KxTempFileWith(bytes);
    ASSERT_NE(nullptr, fp);
    ASSERT_EQ(0, fseek(fp, 5, SEEK_SET));
    {
        KxTextFileInputStream in(fp);
        EXPECT_EQ(std::vector<std::string>({"first", "last"}), ReadAllInPlace(in));
    }
    ASSERT_EQ(0, fseek(fp, 12, SEEK_SET));
    {
        KxTextFileInputStream in(fp);
        EXPECT_EQ(std::vector<std::string>({"last"}), ReadFileLines(in));
    }
    fclose(fp);

    int ends[2];
    ASSERT_EQ(0, pipe(ends));
    ASSERT_EQ((ssize_t)bytes.size(), write(ends[1], bytes.data(), bytes.size()));
    close(ends[1]);
    FILE *pipeFp = fdopen(ends[0], "r");
    ASSERT_NE(nullptr, pipeFp);
    {
        KxTextFileInputStream in(pipeFp);
        EXPECT_EQ(ReferenceLines(bytes), ReadAllInPlace(in));
    }
    fclose(pipeFp);
}

// A stream that holds no lines of its own hands each out in place through a copy it keeps.
TEST(KxTextFileInputStream, MemoryLinesInPlaceThroughTheirCopy)
{
    const char *const texts[] = {"first", "", "third\r", nullptr};
    KxTextMemoryInputStream in(texts);
    EXPECT_EQ(std::vector<std::string>({"first", "", "third\r"}), ReadAllInPlace(in));
    long length = 7;
    EXPECT_EQ(nullptr, in.NextLine(length));
    EXPECT_EQ(0, length);
}

// Random short lines with random line ends, so that line ends fall on every place of the
// blocks (fixed seed).
TEST(KxTextFileInputStream, RandomLinesAsTheBytesHoldThem)
{
    std::mt19937 rng(1402);
    std::string bytes;
    while ((long)bytes.size() < 2 * FirstBlock + 1000) {
        const int length = (int)(rng() % 40);
        for (int i = 0; i < length; ++i) {
            bytes += "ab \t0\r9\n"[rng() % 8];
        }
    }
    FILE *fp = KxTempFileWith(bytes);
    ASSERT_NE(nullptr, fp);
    KxTextFileInputStream in(fp);
    EXPECT_EQ(ReferenceLines(bytes), ReadAllInPlace(in));
    fclose(fp);
}

// The stream reads ahead; when it goes, the file is where a line-by-line read of the lines
// handed out would have left it, so another reader can go on from there.
TEST(KxTextFileInputStream, GivesTheUnreadBytesBack)
{
    for (int taken : {0, 1, 2, 3}) {
        SCOPED_TRACE(taken);
        FILE *fp = KxTempFileWith("one\r\ntwo\nthree\n");
        ASSERT_NE(nullptr, fp);
        {
            KxTextFileInputStream in(fp);
            long length;
            for (int i = 0; i < taken; ++i) {
                ASSERT_NE(nullptr, in.NextLine(length));
            }
        }
        KxTextFileInputStream rest(fp);
        const std::vector<std::string> all = {"one", "two", "three"};
        EXPECT_EQ(std::vector<std::string>(all.begin() + taken, all.end()), ReadFileLines(rest));
        fclose(fp);
    }
}

// A read error is no end of the file: the lines stop, the file's error flag tells it, and
// the bytes read before it are no line.
TEST(KxTextFileInputStream, ReadErrorEndsTheLines)
{
    FILE *fp = fopen(".", "r");  // a directory opens, but reading it fails
    ASSERT_NE(nullptr, fp);
    KxTextFileInputStream in(fp);
    long length;
    EXPECT_EQ(nullptr, in.NextLine(length));
    EXPECT_NE(0, ferror(fp));
    EXPECT_EQ(KXFALSE, in.LineLost());
    fclose(fp);

    KxTextFileInputStream none(nullptr);
    EXPECT_EQ(nullptr, none.NextLine(length));
    EXPECT_EQ(KXTRUE, none.EndOfFile());
}

// A line that cannot be held ends the lines and is told apart from the end of the file;
// whole lines before it came out.
TEST(KxTextFileInputStream, LineThatCannotBeHeldIsLost)
{
    const std::string longLine(2 * FirstBlock, 'x');
    struct Case {
        const char *name;
        std::string bytes;
        long allocationsBefore;
        std::vector<std::string> lines;
    } cases[] = {
        {"first block", "a\nb\n", 0, {}},
        {"growing for a long line", "a\n" + longLine + "\nb\n", 1, {"a"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FILE *fp = KxTempFileWith(c.bytes);
        ASSERT_NE(nullptr, fp);
        {
            KxRecordingOutput recorded;
            KxTextFileInputStream in(fp);
            kxAllocationsBeforeFailure = c.allocationsBefore;
            std::vector<std::string> lines;
            long length;
            for (const char *line; (line = in.NextLine(length)) != nullptr;) {
                lines.push_back(line);
            }
            kxAllocationsBeforeFailure = -1;
            EXPECT_EQ(c.lines, lines);
            EXPECT_EQ(KXTRUE, in.LineLost());
            EXPECT_NE(std::string::npos, recorded.Take().find("Out of memory"));
        }
        fclose(fp);
    }
}

}  // namespace
