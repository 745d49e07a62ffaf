#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/wzconsole.h"
#include "base/tests/kxrecordingoutput.h"

namespace {

std::vector<std::wstring> LinesOf(const WzScreenMessage &console)
{
    std::vector<std::wstring> lines;
    for (long i = 0; i < console.GetNumLine(); ++i) {
        lines.push_back(console.GetLine(i));
    }
    return lines;
}

TEST(Console, KeepsTheNewest256LinesInOrder)
{
    KxRecordingOutput output;
    WzScreenMessage console;
    for (int i = 0; i < 300; ++i) {
        console.Printf("line %d\n", i);
    }
    ASSERT_EQ(256, console.GetNumLine());
    for (long i = 0; i < 256; ++i) {
        EXPECT_EQ(L"line " + std::to_wstring(44 + i), console.GetLine(i));
    }
    EXPECT_EQ(nullptr, console.GetLine(256));
    EXPECT_EQ(nullptr, console.GetLine(-1));
}

TEST(Console, TrimsTheLineEndAndWritesEachLineToTheStandardOutput)
{
    const struct {
        const char *text;
        const wchar_t *line;
        const char *written;
    } cases[] = {
        {"ready \n", L"ready", "ready\n"},
        {"   \r\n\n", L"", "\n"},
        {"", L"", "\n"},
        {nullptr, L"", "\n"},
        {"two\nlines", L"two\nlines", "two\nlines\n"},
        {"\tindented\t\x01", L"\tindented", "\tindented\n"},
        {"Z\xc3\xbcrich \xe2\x9c\x88", L"Z\u00fcrich \u2708", "Z\xc3\xbcrich \xe2\x9c\x88\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
        KxRecordingOutput output;
        WzScreenMessage console;
        KxString text(c.text);
        console.Output(c.text != nullptr ? text.GetArray() : nullptr);
        ASSERT_EQ(1, console.GetNumLine());
        EXPECT_EQ(std::wstring(c.line), console.GetLine(0));
        EXPECT_EQ(c.written, output.Text(KXSTDOUT));
    }
}

TEST(Console, WideTextAndFormattedText)
{
    KxRecordingOutput output;
    WzScreenMessage console;
    console.Output(L"Prepared 3 airplanes.\n");
    console.Output((const wchar_t *)nullptr);
    console.Printf("%d ground objects, %s\n", 12, "done");
    EXPECT_EQ((std::vector<std::wstring>{L"Prepared 3 airplanes.", L"", L"12 ground objects, done"}), LinesOf(console));
    EXPECT_EQ("Prepared 3 airplanes.\n\n12 ground objects, done\n", output.Text(KXSTDOUT));

    KxPrintf::masterSwitch = KXFALSE;
    console.Printf("silenced\n");
    KxPrintf::masterSwitch = KXTRUE;
    EXPECT_EQ(3, console.GetNumLine());
}

TEST(Console, ReplacingTheLastLineAndClearing)
{
    KxRecordingOutput output;
    WzScreenMessage console;
    console.ReplaceLastLine("Loading 10%");  // no line yet: added
    EXPECT_EQ((std::vector<std::wstring>{L"Loading 10%"}), LinesOf(console));
    console.Printf("first\n");
    console.ReplaceLastLine("Loading 20% \n");
    EXPECT_EQ((std::vector<std::wstring>{L"Loading 10%", L"Loading 20%"}), LinesOf(console));

    // Once the lines go round, the newest is the one before the oldest.
    for (int i = 0; i < 300; ++i) {
        console.Printf("%d\n", i);
    }
    console.ReplaceLastLine("last");
    EXPECT_EQ(std::wstring(L"last"), console.GetLine(255));
    EXPECT_EQ(std::wstring(L"298"), console.GetLine(254));
    EXPECT_EQ(std::wstring(L"44"), console.GetLine(0));

    console.Clear();
    EXPECT_EQ(0, console.GetNumLine());
    console.Printf("again\n");
    EXPECT_EQ((std::vector<std::wstring>{L"again"}), LinesOf(console));
}

}  // namespace
