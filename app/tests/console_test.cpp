/*
 * Checks the text side of the console without opening a window: how lines are stored, trimmed,
 * dropped and echoed to the standard output. Each test makes its own console next to a recorder
 * that catches what is written, feeds it through Printf, Output or ReplaceLastLine, then reads the
 * store back with GetNumLine and GetLine. Index 0 is the oldest kept line, so indexes shift once
 * the 256 places are full.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/wzconsole.h"
#include "base/tests/kxrecordingoutput.h"

namespace {

// Copies the lines into strings, oldest first, so that a whole console can be compared by text in
// one expectation.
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

// 256 lines are kept as they come; the 257th is the first that reuses the oldest line.
TEST(Console, TheFirstReuseComesWithTheLineAfterThe256th)
{
    const struct {
        int outputs;
        long kept;
        int oldest;  // number of the oldest kept line
    } cases[] = {{1, 1, 0}, {255, 255, 0}, {256, 256, 0}, {257, 256, 1}, {512, 256, 256}, {513, 256, 257}};
    for (const auto &c : cases) {
        KxRecordingOutput output;
        WzScreenMessage console;
        for (int i = 0; i < c.outputs; ++i) {
            console.Printf("%d\n", i);
        }
        // The count is asserted, not just expected, because the lookups below would get a null
        // pointer if fewer lines were kept.
        ASSERT_EQ(c.kept, console.GetNumLine()) << c.outputs;
        EXPECT_EQ(std::to_wstring(c.oldest), console.GetLine(0)) << c.outputs;
        EXPECT_EQ(std::to_wstring(c.outputs - 1), console.GetLine(c.kept - 1)) << c.outputs;
    }
}

// Without a window a change with autoFlush on has nothing to repaint: it stores, trims and
// writes as ever, and never draws.
TEST(Console, ChangesWithoutAWindowOnlyStoreAndWrite)
{
    KxRecordingOutput output;
    WzScreenMessage console;
    ASSERT_EQ(KXTRUE, console.GetAutoFlush());
    console.Printf("first \n");
    console.ReplaceLastLine("replaced\t");
    console.Clear();
    console.Printf("again\n");
    EXPECT_EQ((std::vector<std::wstring>{L"again"}), LinesOf(console));
    // The written text is a running log: neither replacing nor clearing takes back what went out
    // before, though the store ends with one line.
    EXPECT_EQ("first\nreplaced\nagain\n", output.Text(KXSTDOUT));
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
        // The null case hands over the null pointer itself, not the array of a string made from
        // it.
        console.Output(c.text != nullptr ? text.GetArray() : nullptr);
        ASSERT_EQ(1, console.GetNumLine());
        // The wrap into std::wstring makes this a comparison of text; two plain pointers would be
        // compared by address.
        EXPECT_EQ(std::wstring(c.line), console.GetLine(0));
        EXPECT_EQ(c.written, output.Text(KXSTDOUT));
    }
}

TEST(Console, WideTextAndFormattedText)
{
    KxRecordingOutput output;
    WzScreenMessage console;
    console.Output(L"Prepared 3 airplanes.\n");
    // The cast picks the wide overload, which a bare nullptr would leave ambiguous.
    console.Output((const wchar_t *)nullptr);
    console.Printf("%d ground objects, %s\n", 12, "done");
    EXPECT_EQ((std::vector<std::wstring>{L"Prepared 3 airplanes.", L"", L"12 ground objects, done"}), LinesOf(console));
    EXPECT_EQ("Prepared 3 airplanes.\n\n12 ground objects, done\n", output.Text(KXSTDOUT));

    KxPrintf::masterSwitch = KXFALSE;
    console.Printf("silenced\n");
    // The switch is static, so it must go back on or later tests in the same process would print
    // nothing.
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
    // 302 lines were added in all, so 46 are gone: the two "Loading" lines and the numbers 0 to
    // 43.
    EXPECT_EQ(std::wstring(L"44"), console.GetLine(0));

    // Clearing happens after the store has gone round, so the next line must land at index 0
    // again.
    console.Clear();
    EXPECT_EQ(0, console.GetNumLine());
    console.Printf("again\n");
    EXPECT_EQ((std::vector<std::wstring>{L"again"}), LinesOf(console));
}

}  // namespace
