/*
 * Exercises KxFileIO::File, the holder of one C stream, against real files, a named pipe and
 * "/dev/full". The helpers in the unnamed namespace turn KxArray contents into standard strings
 * and vectors and back, so that expectations compare by value and a mismatch prints readably. The
 * tests run through reading, mode rules, writing, device errors, failed opens, reopening and
 * moving. Disk contents are checked through KxTestReadFile after the holder has closed or flushed,
 * so a mistake in the holder's own reading can't hide one in its writing.
 */
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "os/kxfileio.h"
#include "os/tests/ostest_support.h"

namespace {
std::vector<std::string> Lines(const KxArray<KxString> &text)
{
    std::vector<std::string> lines;
    for (const KxString &line : text) {
        // The length is passed explicitly so that a zero byte inside a line survives; building
        // from Txt() alone would cut "ab\0cd" to "ab".
        lines.push_back(std::string(line.Txt(), line.Strlen()));
    }
    return lines;
}

std::string Content(const KxArray<unsigned char> &dat)
{
    return std::string((const char *)dat.GetArray(), dat.GetN());
}

KxArray<unsigned char> ByteArray(const std::string &bytes)
{
    KxArray<unsigned char> dat;
    dat.Set((long)bytes.size(), (const unsigned char *)bytes.data());
    return dat;
}

KxArray<KxString> TextArray(const std::vector<std::string> &lines)
{
    KxArray<KxString> text;
    for (const std::string &line : lines) {
        // Goes through c_str(), so a line given here must not contain a zero byte: the text would
        // end there.
        text.AppendItem(KxString(line.c_str()));
    }
    return text;
}

bool IsOpenDescriptor(int fd)
{
    // F_GETFD fails on a closed descriptor. The system reuses numbers, so ask before anything else
    // is opened, or a new file may answer for the old one.
    return fcntl(fd, F_GETFD) != -1;
}
}  // namespace

TEST(File, ReadsLinesWithAnyLineEnd)
{
    const std::string longLine(600, 'L');
    // The rule the table pins down: a line feed ends a line, carriage returns directly before the
    // feed or the end of the file are dropped, and others stay. A final feed starts no further
    // line, so "\n" gives one empty line while an empty file gives none.
    const struct {
        const char *name;
        std::string content;
        std::vector<std::string> lines;
    } cases[] = {
        {"crlf", "a\r\nb", {"a", "b"}},
        {"crlf at end", "a\r\nb\r\n", {"a", "b"}},
        {"empty file", "", {}},
        {"one line feed", "\n", {""}},
        {"no line end", "x", {"x"}},
        {"empty line between", "a\n\nb\n", {"a", "", "b"}},
        {"carriage returns before the feed", "abc\r\r\n", {"abc"}},
        {"carriage return inside", "a\rb\n", {"a\rb"}},
        {"carriage returns only", "a\rb\r", {"a\rb"}},
        {"long lines", longLine + "\r\n" + longLine, {longLine, longLine}},
        {"zero byte inside a line", std::string("ab\0cd\nef\n", 9), {std::string("ab\0cd", 5), "ef"}},
    };
    KxTestDir tmp;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string fn = tmp.Join("lines.txt");
        KxTestWriteFile(fn, c.content);
        KxFileIO::File file(fn.c_str(), "rb");
        ASSERT_NE(nullptr, file.Fp());
        EXPECT_EQ(c.lines, Lines(file.ReadText()));
    }
}

TEST(File, FreadGivesTheWholeFileUnchanged)
{
    KxTestDir tmp;
    std::string binary;
    for (int i = 0; i < 70000; ++i) {
        // Since 7 is odd, each full run of 256 bytes holds every byte value once. Adding i / 256
        // shifts the next run: byte 0 is 0 but byte 256 is 1793, stored as 1, so neighbouring
        // blocks differ and a swapped or repeated one shows.
        binary.push_back(char(i * 7 + i / 256));
    }
    const std::string contents[] = {"a\r\nb", "", std::string("\0\r\n\xFF", 4), binary};
    for (const std::string &content : contents) {
        SCOPED_TRACE(content.size());
        KxTestWriteFile(tmp.Join("bytes"), content);
        KxFileIO::File file(tmp.Join("bytes").c_str(), "rb");
        ASSERT_NE(nullptr, file.Fp());
        EXPECT_EQ(content, Content(file.Fread()));
    }
}

TEST(File, FreadStartsFromTheFirstByteAndReadTextFromThePosition)
{
    KxTestDir tmp;
    KxTestWriteFile(tmp.Join("t"), "first\nsecond\nthird\n");
    KxFileIO::File file(tmp.Join("t").c_str(), "r");
    ASSERT_NE(nullptr, file.Fp());
    char buf[16];
    // Takes "first\n" off the stream directly, leaving the position at "second" for ReadText.
    // Fread then has to go back to the start by itself.
    ASSERT_NE(nullptr, fgets(buf, sizeof(buf), file.Fp()));
    EXPECT_EQ((std::vector<std::string>{"second", "third"}), Lines(file.ReadText()));
    EXPECT_EQ("first\nsecond\nthird\n", Content(file.Fread()));
    EXPECT_TRUE(Lines(file.ReadText()).empty());  // Fread leaves the position at the end
}

// A pipe has no size to seek to; its bytes are read up to its end all the same.
TEST(File, FreadReadsAStreamWithoutASizeToItsEnd)
{
    KxTestDir tmp;
    const std::string fifo = tmp.Join("fifo");
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    std::string content;
    // 100000 bytes exceed the usual 64 KiB capacity of a Linux pipe, so the writer can't finish
    // until the reader drains it, and the content can't arrive in one piece.
    for (int i = 0; i < 100000; ++i) {
        content.push_back(char('a' + i % 26));
    }
    // A second process is needed because opening a fifo for reading waits until someone opens it
    // for writing, and the other way round.
    const pid_t child = fork();
    ASSERT_LE(0, child);
    if (child == 0) {
        FILE *out = fopen(fifo.c_str(), "wb");
        const bool written = out != nullptr && content.size() == fwrite(content.data(), 1, content.size(), out);
        // _exit keeps the child from returning into the test runner or flushing stream buffers
        // copied from the parent. fclose is called before written is looked at, so the stream is
        // closed even after a short write.
        _exit((out != nullptr && fclose(out) == 0 && written) ? 0 : 1);
    }
    KxFileIO::File file(fifo.c_str(), "rb");
    ASSERT_NE(nullptr, file.Fp());
    EXPECT_EQ(content, Content(file.Fread()));
    int status = 0;
    // Must come after Fread: waiting first would hang, with the child blocked on a full pipe.
    ASSERT_EQ(child, waitpid(child, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(File, WholeFileOperationsFollowTheModesFirstCharacter)
{
    KxTestDir tmp;
    const std::string fn = tmp.Join("m");
    const KxArray<unsigned char> bytes = ByteArray("zz");
    const KxArray<KxString> lines = TextArray({"zz"});
    // Only the first character counts, so "+" adds nothing: "r+" still refuses to write, "w+"
    // still reads nothing, and the append modes do neither.
    const struct {
        const char *mode;
        bool reads;
        bool writes;
    } cases[] = {
        {"r", true, false},  {"rb", true, false}, {"r+", true, false},  {"w", false, true},   {"wb", false, true},
        {"w+", false, true}, {"a", false, false}, {"ab", false, false}, {"a+", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        KxTestWriteFile(fn, "line\n");
        {
            KxFileIO::File file(fn.c_str(), c.mode);
            ASSERT_NE(nullptr, file.Fp());
            EXPECT_EQ(c.reads ? "line\n" : "", Content(file.Fread()));
            // Fread left the position at the end; without going back, ReadText would find no lines
            // in the read modes either.
            rewind(file.Fp());
            EXPECT_EQ(c.reads ? std::vector<std::string>{"line"} : std::vector<std::string>{}, Lines(file.ReadText()));
            EXPECT_EQ(c.writes ? KXOK : KXERR, file.Fwrite(bytes));
            EXPECT_EQ(c.writes ? KXOK : KXERR, file.WriteText(lines));
        }
        // In the write modes opening empties the file, then Fwrite adds "zz" and WriteText "zz\n",
        // giving "zzzz\n". Elsewhere the refused calls must leave "line\n" untouched.
        EXPECT_EQ(c.writes ? "zzzz\n" : "line\n", KxTestReadFile(fn));
    }
}

TEST(File, WritesBytesAndLinesThatReadBack)
{
    KxTestDir tmp;
    KxWString fn;
    KxSystemEncodingToUnicode(fn, tmp.Join("\xE6\x97\xA5\xE6\x9C\xAC.txt").c_str());
    {
        KxFileIO::File file(fn.Txt(), "wb");
        ASSERT_NE(nullptr, file.Fp());
        // WriteText puts one "\n" after each item and doesn't treat a feed inside an item
        // specially, so these three items read back as four lines.
        EXPECT_EQ(KXOK, file.WriteText(TextArray({"alpha", "", "line\ntwo"})));
        EXPECT_EQ(KXOK, file.Fwrite(ByteArray("tail\r\n")));
        EXPECT_EQ(KXOK, file.Fclose());
    }
    EXPECT_EQ("alpha\n\nline\ntwo\ntail\r\n", KxTestReadFile(tmp.Join("\xE6\x97\xA5\xE6\x9C\xAC.txt")));
    KxFileIO::File file(fn.Txt(), "rb");
    EXPECT_EQ((std::vector<std::string>{"alpha", "", "line", "two", "tail"}), Lines(file.ReadText()));
}

TEST(File, WritingNothingSucceedsAndWritesNothing)
{
    KxTestDir tmp;
    {
        KxFileIO::File file(tmp.Join("empty").c_str(), "w");
        EXPECT_EQ(KXOK, file.WriteText(KxArray<KxString>()));
        EXPECT_EQ(KXOK, file.Fwrite(KxArray<unsigned char>()));
    }
    EXPECT_TRUE(KxTestExists(tmp.Join("empty")));
    EXPECT_EQ("", KxTestReadFile(tmp.Join("empty")));
}

// "/dev/full" takes every write into the stream's buffer and refuses it when flushed.
TEST(File, AWriteTheDeviceRefusesIsReported)
{
    const std::string big(100000, 'b');
    {
        KxFileIO::File file("/dev/full", "wb");
        ASSERT_NE(nullptr, file.Fp());
        // One byte would fit in the stream's buffer, so the error is seen only because Fwrite
        // flushes before it answers.
        EXPECT_EQ(KXERR, file.Fwrite(ByteArray("x")));
        EXPECT_EQ(KXERR, file.Fwrite(ByteArray(big)));
    }
    {
        KxFileIO::File file("/dev/full", "w");
        EXPECT_EQ(KXERR, file.WriteText(TextArray({"one line"})));
    }
    {
        KxFileIO::File file("/dev/full", "w");
        ASSERT_NE(nullptr, file.Fp());
        // Written past the holder, so nothing has flushed it yet and Fclose is the first to meet
        // the error. The holder must still let go of the stream, since fclose ends it even when it
        // fails.
        fputs("buffered", file.Fp());
        EXPECT_EQ(KXERR, file.Fclose());
        EXPECT_EQ(nullptr, file.Fp());
    }
}

TEST(File, FailedOpenHoldsNothing)
{
    KxTestDir tmp;
    const std::string missing = tmp.Join("missing");
    KxFileIO::File file(missing.c_str(), "rb");
    EXPECT_EQ(nullptr, file.Fp());
    EXPECT_EQ(0, file.Fread().GetN());
    EXPECT_EQ(0, file.ReadText().GetN());
    EXPECT_EQ(KXERR, file.Fwrite(ByteArray("x")));
    EXPECT_EQ(KXERR, file.WriteText(TextArray({"x"})));
    EXPECT_EQ(KXOK, file.Fclose());

    KxFileIO::File none;
    EXPECT_EQ(nullptr, none.Fp());
    // The typed pointer picks the wide overload; a bare nullptr would fit both the char and the
    // wchar_t form.
    const wchar_t *noName = nullptr;
    EXPECT_EQ(nullptr, none.Fopen(noName, "rb"));
    EXPECT_EQ(nullptr, none.Fp());
}

TEST(File, FopenRefusesToReplaceAHeldFile)
{
    KxTestDir tmp;
    KxTestWriteFile(tmp.Join("one"), "1");
    KxTestWriteFile(tmp.Join("two"), "2");
    KxFileIO::File file;
    EXPECT_EQ(&file, file.Fopen(tmp.Join("one").c_str(), "rb"));
    FILE *held = file.Fp();
    // Mode "wb" would empty "two" on opening, so its content further down proves that the refusal
    // comes before any open.
    EXPECT_EQ(nullptr, file.Fopen(tmp.Join("two").c_str(), "wb"));
    EXPECT_EQ(held, file.Fp());
    EXPECT_EQ("1", Content(file.Fread()));  // still read mode, still the first file
    EXPECT_EQ("2", KxTestReadFile(tmp.Join("two")));

    EXPECT_EQ(KXOK, file.Fclose());
    EXPECT_EQ(nullptr, file.Fp());
    KxWString two;
    KxSystemEncodingToUnicode(two, tmp.Join("two").c_str());
    EXPECT_EQ(&file, file.Fopen(two.Txt(), "rb"));
    EXPECT_EQ("2", Content(file.Fread()));
}

TEST(File, MovingHandsTheStreamOverAndClosesTheTargetsOwn)
{
    KxTestDir tmp;
    KxTestWriteFile(tmp.Join("src"), "source");
    KxTestWriteFile(tmp.Join("dst"), "target");

    KxFileIO::File source(tmp.Join("src").c_str(), "rb");
    KxFileIO::File target(tmp.Join("dst").c_str(), "rb");
    ASSERT_NE(nullptr, source.Fp());
    ASSERT_NE(nullptr, target.Fp());
    FILE *sourceStream = source.Fp();
    // Noted before the move, because afterwards the target no longer leads to its old stream.
    const int targetFd = fileno(target.Fp());

    target = std::move(source);
    EXPECT_FALSE(IsOpenDescriptor(targetFd));
    EXPECT_EQ(sourceStream, target.Fp());
    EXPECT_EQ(nullptr, source.Fp());
    EXPECT_EQ("source", Content(target.Fread()));
    EXPECT_EQ(0, source.Fread().GetN());  // a moved-from holder answers as holding nothing

    KxFileIO::File constructed(std::move(target));
    EXPECT_EQ(sourceStream, constructed.Fp());
    EXPECT_EQ(nullptr, target.Fp());
    EXPECT_EQ("source", Content(constructed.Fread()));

    KxFileIO::File third;
    third.MoveFrom(constructed);
    EXPECT_EQ(sourceStream, third.Fp());
    // Moving onto itself must not close the stream first, or the holder would be left with
    // nothing.
    third.MoveFrom(third);
    EXPECT_EQ(sourceStream, third.Fp());
    EXPECT_EQ("source", Content(third.Fread()));

    const int fd = fileno(third.Fp());
    {
        KxFileIO::File scoped(std::move(third));
    }
    EXPECT_FALSE(IsOpenDescriptor(fd));  // the end of the scope closed it
}
