/*
 * Drives the line-oriented text streams from both ends: reading from a FILE or from arrays in
 * memory, and writing to memory or to a FILE. Tables of byte texts are turned into streams,
 * drained by one helper and compared with the expected lines; a second helper turns collected
 * output back into a vector for the same comparison. The two directions treat line ends
 * differently: the file reader strips them, while the memory reader and writer keep carriage
 * returns. Streams are built on a FILE that the test itself opens and closes.
 */
#include "base/kxtextinputstream.h"
#include "base/kxtextmemoryoutputstream.h"
#include "base/kxtextoutputstream.h"
#include "base/tests/kxtempfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Drains the stream until Gets answers null, then checks what the end looks like: the line is left
// empty, and the form without an argument gives an empty string. The stream is used up afterwards.
std::vector<std::string> ReadAll(KxTextInputStream &in)
{
    std::vector<std::string> lines;
    KxString line;
    while (in.Gets(line) != nullptr) {
        lines.push_back(line.Txt());
    }
    EXPECT_EQ(KXTRUE, in.EndOfFile());
    EXPECT_STREQ("", line.Txt());
    EXPECT_EQ(nullptr, in.Gets(line));  // reading past the end keeps answering the end
    EXPECT_EQ(0, in.Gets().Strlen());
    return lines;
}

std::vector<std::string> Lines(const KxTextMemoryOutputStream &out)
{
    std::vector<std::string> lines;
    for (long long i = 0; i < out.GetNumLine(); ++i) {
        lines.push_back(out[i].Txt());
    }
    return lines;
}

TEST(KxTextInputStream, FileLines)
{
    const std::string longLine(100000, 'q');
    // The matching line feed then starts the next piece, so the carriage return can only be
    // dropped by looking back across the join.
    const std::string boundary(253, 'b');  // its carriage return ends a 254-byte read piece
    struct Case {
        const char *name;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"line feeds", "a\nbc\n\nd\n", {"a", "bc", "", "d"}},
        {"carriage return and line feed", "a\r\nbc\r\n\r\nd\r\n", {"a", "bc", "", "d"}},
        {"no final line end", "first\nlast", {"first", "last"}},
        {"empty file", "", {}},
        {"long line", longLine + "\n" + longLine, {longLine, longLine}},
        {"long lines with carriage return and line feed", longLine + "\r\n" + boundary + "\r\n" + boundary, {longLine, boundary, boundary}},
        {"carriage returns only", "\r\r\n\r", {"", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FILE *fp = KxTempFileWith(c.bytes);
        ASSERT_NE(nullptr, fp);
        KxTextFileInputStream in(fp);
        // No read has happened yet, so even the empty file does not report its end here.
        EXPECT_EQ(KXFALSE, in.EndOfFile());
        EXPECT_EQ(c.lines, ReadAll(in));
        fclose(fp);
    }
}

// A zero byte read from the file stays in the line: the count covers it, the C text ends
// there.
TEST(KxTextInputStream, FileLinesKeepZeroBytes)
{
    // The length must be given, or the string would stop at the first zero byte. Twelve bytes take
    // in the literal's own closing zero, so the last line holds e, f and a zero byte.
    FILE *fp = KxTempFileWith(std::string("ab\0cd\r\n\0\nef", 12));
    ASSERT_NE(nullptr, fp);
    KxTextFileInputStream in(fp);
    KxString line;
    ASSERT_NE(nullptr, in.Gets(line));
    EXPECT_EQ(std::string("ab\0cd", 5), std::string(line.Txt(), (size_t)line.Strlen()));
    EXPECT_STREQ("ab", line.Txt());
    ASSERT_NE(nullptr, in.Gets(line));
    EXPECT_EQ(std::string(1, '\0'), std::string(line.Txt(), (size_t)line.Strlen()));
    ASSERT_NE(nullptr, in.Gets(line));
    EXPECT_STREQ("ef", line.Txt());
    EXPECT_EQ(nullptr, in.Gets(line));
    fclose(fp);
}

// A file stream reads ahead, so two at once cannot share a file: it cannot be copied. One
// after another they can: each goes on where the last one's lines ended.
TEST(KxTextInputStream, FileStreamsOneAfterAnotherShareTheFile)
{
    static_assert(!std::is_copy_constructible<KxTextFileInputStream>::value, "a copy would share the read-ahead");
    static_assert(!std::is_copy_assignable<KxTextFileInputStream>::value, "a copy would share the read-ahead");
    FILE *fp = KxTempFileWith("one\ntwo\nthree\n");
    ASSERT_NE(nullptr, fp);
    {
        // The block ends this stream before the next one starts, and "two" must still be there for
        // it although this one may already have read past it.
        KxTextFileInputStream a(fp);
        EXPECT_STREQ("one", a.Fgets().Txt());
    }
    {
        KxTextFileInputStream b(fp);
        EXPECT_STREQ("two", b.Gets().Txt());
    }
    KxTextFileInputStream c(fp);
    EXPECT_STREQ("three", c.Gets().Txt());
    EXPECT_EQ(0, c.Gets().Strlen());
    EXPECT_EQ(KXTRUE, c.EndOfFile());
    fclose(fp);
}

TEST(KxTextInputStream, MemoryLines)
{
    // The null pointer ends the array, so the text behind it must not show up. An empty text is a
    // line of its own and not an end.
    const char *const texts[] = {"a\r\n", "", "long line\twith tab", nullptr, "after the end"};
    KxTextMemoryInputStream kind1(texts);
    EXPECT_EQ((std::vector<std::string>{"a\r\n", "", "long line\twith tab"}), ReadAll(kind1));  // lines come whole

    const char *const none[] = {nullptr};
    KxTextMemoryInputStream empty(none);
    EXPECT_EQ(std::vector<std::string>{}, ReadAll(empty));

    KxArray<KxString> strings;
    strings.Append(KxString("x"));
    strings.Append(KxString());
    strings.Append(KxString("y\r"));
    KxTextMemoryInputStream kind2{KxConstArrayMask<KxString>(strings)};
    EXPECT_EQ((std::vector<std::string>{"x", "", "y\r"}), ReadAll(kind2));
    KxTextMemoryInputStream noStrings{KxConstArrayMask<KxString>()};
    EXPECT_EQ(std::vector<std::string>{}, ReadAll(noStrings));
}

TEST(KxTextMemoryOutputStream, LineRule)
{
    // A line feed opens the next line at once, so "abc\n" gives two lines, the second empty. Empty
    // text opens none, and a piece without a line feed is joined to the line before it.
    struct Case {
        const char *name;
        std::vector<const char *> writes;
        std::vector<std::string> lines;
    } cases[] = {
        {"three letters", {"abc"}, {"abc"}},
        {"letters and a line feed", {"abc\n"}, {"abc", ""}},
        {"continued line", {"abc\n", "def"}, {"abc", "def"}},
        {"separated letters", {"a\nb\nc"}, {"a", "b", "c"}},
        {"separated letters and a line feed", {"a\nb\nc\n"}, {"a", "b", "c", ""}},
        {"a line feed alone", {"\n"}, {"", ""}},
        {"empty text", {""}, {}},
        {"pieces of one line", {"ab", "", "cd", "e\r\nf"}, {"abcde\r", "f"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KxTextMemoryOutputStream out;
        EXPECT_EQ(0, out.GetNumLine());
        for (const char *w : c.writes) {
            EXPECT_EQ(KXOK, out.Puts(w));
        }
        EXPECT_EQ(c.lines, Lines(out));
        KxTextOutputStream &base = out;  // the string form goes through the same rule
        // The line feed closes whatever line the case left open, so z stands alone on the last
        // line. After the empty case it yields an empty line and then z.
        base.Puts(KxString("\nz"));
        EXPECT_EQ("z", std::string(out[out.GetNumLine() - 1].Txt()));
    }
}

TEST(KxTextMemoryOutputStream, PrintfOfAnyLength)
{
    // The printed text is n + 3 characters long, so 255 gives 258. Its line feed opens the empty
    // second line counted below.
    for (size_t n : {255u, 256u, 257u, 10000u}) {
        SCOPED_TRACE(n);
        const std::string text(n, 'w');
        KxTextMemoryOutputStream out;
        EXPECT_EQ(KXOK, out.Printf("%s|%d\n", text.c_str(), 7));
        ASSERT_EQ(2, out.GetNumLine());
        EXPECT_EQ(text + "|7", out[0].Txt());
    }
}

TEST(KxTextMemoryOutputStream, LinesStayPutAndCleanUp)
{
    KxTextMemoryOutputStream out;
    out.Puts("first\n");
    const KxString *first = &out[0];
    for (int i = 0; i < 1000; ++i) {
        out.Printf("line %d\n", i);
    }
    EXPECT_EQ(first, &out[0]);  // lines never move while more are added
    EXPECT_STREQ("first", first->Txt());
    EXPECT_STREQ("line 999", out[1000].Txt());
    EXPECT_EQ(1002, out.GetNumLine());
    KxString *fresh = out.NewLine();
    ASSERT_NE(nullptr, fresh);
    EXPECT_EQ(1003, out.GetNumLine());
    EXPECT_EQ(fresh, out.GetCurrentLine());
    out.CleanUp();
    EXPECT_EQ(0, out.GetNumLine());
    out.Puts("again");
    EXPECT_EQ((std::vector<std::string>{"again"}), Lines(out));
}

TEST(KxTextFileOutputStream, WritesAndReportsErrors)
{
    FILE *fp = tmpfile();
    ASSERT_NE(nullptr, fp);
    KxTextFileOutputStream out(fp);
    EXPECT_EQ(KXOK, out.Puts("alpha\n"));
    EXPECT_EQ(KXOK, out.Puts(KxString("beta ")));
    EXPECT_EQ(KXOK, out.Printf("%d\r\n", 42));
    EXPECT_EQ(KXFALSE, out.WriteFailed());
    // Besides going back to the start, this flushes the pending output and permits reading after
    // writing on the same FILE. The three writes add up to 6 + 5 + 4 = 15 bytes.
    rewind(fp);
    char buf[64] = {0};
    EXPECT_EQ(15u, fread(buf, 1, sizeof(buf), fp));
    EXPECT_STREQ("alpha\nbeta 42\r\n", buf);
    fclose(fp);

    // On Linux each write to this device fails for lack of space. The buffering has to be changed
    // before anything else is done with the FILE.
    FILE *full = fopen("/dev/full", "w");
    ASSERT_NE(nullptr, full);
    setvbuf(full, nullptr, _IONBF, 0);  // unbuffered, so the write itself fails
    KxTextFileOutputStream bad(full);
    EXPECT_EQ(KXERR, bad.Puts("x"));
    EXPECT_EQ(KXTRUE, bad.WriteFailed());
    EXPECT_EQ(KXERR, bad.Printf("%s", "y"));
    EXPECT_EQ(KXTRUE, bad.WriteFailed());
    fclose(full);
}

}  // namespace
