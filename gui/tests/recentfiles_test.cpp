/*
 * Checks a most-recently-used list of file paths together with its text form and its menu form.
 * The tests build a list through AddFile, then compare it with plain vectors of UTF-8 strings.
 * Saved and Load push the list through real temporary files, so the expected values are exact
 * bytes rather than an in-memory imitation. The round trip joins the two helpers: what Saved
 * returns is fed to Load, and the order must survive.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "gui/wzguirecentfiles.h"
#include "platform/wzkeycode.h"
#include "base/tests/kxtempfile.h"

namespace {

// The list takes wide strings while the tables here are written in UTF-8, so each path is
// converted on its way in and converted back by Entries.
KxWString W(const char *utf8)
{
    KxWString wide;
    wide.SetUTF8String(utf8);
    return wide;
}

// Walks the indices from 0 to GetN() - 1, so element 0 of the result is the most recently added
// path.
std::vector<std::string> Entries(const WzGuiRecentFiles &list)
{
    std::vector<std::string> entries;
    for (long i = 0; i < list.GetN(); ++i) {
        entries.push_back(list.GetFile(i).GetUTF8String().Txt());
    }
    return entries;
}

// The bytes Save writes to a real file.
std::string Saved(const WzGuiRecentFiles &list, long maxCount)
{
    // A null file is recorded as a failure and then returned from early, because EXPECT_NE does
    // not stop the function and the stream must not be built on null.
    FILE *fp = tmpfile();
    EXPECT_NE(nullptr, fp);
    std::string bytes;
    if (fp == nullptr) {
        return bytes;
    }
    {
        // The inner scope destroys the stream before the file is flushed, rewound and read back
        // through the same handle.
        KxTextFileOutputStream out(fp);
        EXPECT_EQ(KXOK, list.Save(out, maxCount));
    }
    fflush(fp);
    rewind(fp);
    // The character stays an int until it has been compared with EOF; narrowed first, a 0xFF byte
    // could be taken for the end of the file.
    for (int c = fgetc(fp); c != EOF; c = fgetc(fp)) {
        bytes += (char)c;
    }
    fclose(fp);
    return bytes;
}

// Open on a real file holding the bytes.
KXRESULT Load(WzGuiRecentFiles &list, const std::string &bytes)
{
    FILE *fp = KxTempFileWith(bytes);
    EXPECT_NE(nullptr, fp);
    if (fp == nullptr) {
        return KXERR;
    }
    KXRESULT res;
    {
        KxTextFileInputStream in(fp);
        // The name passed here is not opened. It is the label that
        // DamagedLinesAreSkippedAndReported looks for in the messages.
        res = list.Open(in, "recent.txt");
    }
    fclose(fp);
    return res;
}

// A stream that takes nothing, as a full disk would.
class FullDisk : public KxTextOutputStream {
public:
    KXRESULT Puts(const char *) override { return KXERR; }
    KXRESULT Printf(const char *, ...) override { return KXERR; }
};

TEST(RecentFilesTest, AddingPutsThePathFirstKeepingTheOthersInOrder)
{
    // The rows are cumulative: one list lives through all of them, so each row starts from the
    // result of the row above. Adding A to C, B, A moves the old entry to the front and gives A,
    // C, B, with no second A. An empty path is an entry like the others.
    const struct {
        const char *add;
        std::vector<std::string> after;
    } steps[] = {
        {"A", {"A"}},
        {"B", {"B", "A"}},
        {"C", {"C", "B", "A"}},
        {"A", {"A", "C", "B"}},
        {"A", {"A", "C", "B"}},
        {"B", {"B", "A", "C"}},
        {"a", {"a", "B", "A", "C"}},  // letter case makes another path
        {"", {"", "a", "B", "A", "C"}},
        {"C", {"C", "", "a", "B", "A"}},
    };
    WzGuiRecentFiles list;
    for (const auto &s : steps) {
        EXPECT_EQ(KXOK, list.AddFile(W(s.add)));
        EXPECT_EQ(s.after, Entries(list)) << "after adding " << s.add;
    }
}

TEST(RecentFilesTest, PathWithALineFeedIsRefused)
{
    WzGuiRecentFiles list;
    list.AddFile(W("/flights/one.fly"));
    // The saved form holds one path per line, so a path with a line feed inside would come back as
    // two entries. Refusal must leave the existing entries untouched, whether the line feed is in
    // the middle, alone or at the end.
    for (const char *bad : {"/flights/two\n.fly", "\n", "end\n"}) {
        EXPECT_EQ(KXERR, list.AddFile(W(bad)));
        EXPECT_EQ(std::vector<std::string>{"/flights/one.fly"}, Entries(list));
    }
    EXPECT_EQ("/flights/one.fly\n", Saved(list, 16));
}

TEST(RecentFilesTest, SaveWritesTheFirstPathsUpToTheMaximum)
{
    WzGuiRecentFiles list;
    // Added from 19 down to 0, because the last path added comes first; the list then reads /f/0,
    // /f/1 and so on up to /f/19.
    for (int i = 19; i >= 0; --i) {
        list.AddFile(W(("/f/" + std::to_string(i)).c_str()));
    }
    // A maximum of zero or less means no limit, so 0 and -3 both write all 20 lines. A maximum
    // above the number of entries, such as 25, also writes 20.
    const struct {
        long maxCount;
        int lines;
    } cases[] = {{16, 16}, {0, 20}, {-3, 20}, {20, 20}, {25, 20}, {1, 1}};
    for (const auto &c : cases) {
        std::string expected;
        for (int i = 0; i < c.lines; ++i) {
            expected += "/f/" + std::to_string(i) + "\n";
        }
        EXPECT_EQ(expected, Saved(list, c.maxCount)) << "maximum " << c.maxCount;
    }
    WzGuiRecentFiles empty;
    EXPECT_EQ("", Saved(empty, 16));
}

TEST(RecentFilesTest, SaveReportsAStreamThatTakesNothing)
{
    WzGuiRecentFiles list;
    list.AddFile(W("/a"));
    FullDisk full;
    EXPECT_EQ(KXERR, list.Save(full, 16));
    WzGuiRecentFiles empty;
    EXPECT_EQ(KXOK, empty.Save(full, 16));  // nothing to write
}

TEST(RecentFilesTest, OpenReadsEveryLineInFileOrder)
{
    // An empty line is kept as an empty path, a last line without a line feed still counts, and a
    // carriage return before the line feed is dropped. An empty file gives no entries, but a lone
    // line feed gives one. The 5000-character line shows that long lines are not split.
    const struct {
        std::string bytes;
        std::vector<std::string> entries;
    } cases[] = {
        {"x\n\ny", {"x", "", "y"}},
        {"x\r\ny\r\n", {"x", "y"}},
        {"", {}},
        {"\n", {""}},
        {"/home/pilot/\xc3\xa9t\xc3\xa9.fly\n/tmp/\xe3\x83\x86.fly\n", {"/home/pilot/\xc3\xa9t\xc3\xa9.fly", "/tmp/\xe3\x83\x86.fly"}},
        {std::string(5000, 'p') + "\n", {std::string(5000, 'p')}},
    };
    for (const auto &c : cases) {
        WzGuiRecentFiles list;
        // This entry must be gone after Load, which shows that Open replaces the contents instead
        // of appending to them.
        list.AddFile(W("left over"));
        EXPECT_EQ(KXOK, Load(list, c.bytes));
        EXPECT_EQ(c.entries, Entries(list)) << c.bytes.substr(0, 40);
    }
}

TEST(RecentFilesTest, DamagedLinesAreSkippedAndReported)
{
    // Each row has one line that is not acceptable text: bytes that never occur in UTF-8, a
    // three-byte sequence cut after two, an embedded zero byte, and an overlong encoding of zero.
    // Good lines around it are still kept, and the reported number counts from 1. The explicit
    // length 4 is needed because the string would otherwise end at the zero byte.
    const struct {
        std::string bytes;
        std::vector<std::string> entries;
        const char *line;
    } cases[] = {
        {"good\n\xff\xfe bad\nalso good\n", {"good", "also good"}, "line 2"},
        {"cut \xe3\x83\n", {}, "line 1"},
        {std::string("a\0b\n", 4) + "c\n", {"c"}, "line 1"},
        {"one\ntwo\n\xc0\x80zero\n", {"one", "two"}, "line 3"},
    };
    for (const auto &c : cases) {
        WzGuiRecentFiles list;
        // Must exist before Load runs, since it collects the messages that are examined below.
        KxRecordingOutput out;
        EXPECT_EQ(KXERR, Load(list, c.bytes));
        EXPECT_EQ(c.entries, Entries(list));
        const std::string said = out.Take();
        EXPECT_NE(std::string::npos, said.find("recent.txt")) << said;
        EXPECT_NE(std::string::npos, said.find(c.line)) << said;
    }
}

TEST(RecentFilesTest, RoundTripKeepsOrderAndLimit)
{
    WzGuiRecentFiles list;
    for (const char *path : {"/a.fly", "/b b.fly", "", "/\xce\xb1.fly", "/a.fly", "/c.fly"}) {
        list.AddFile(W(path));
    }
    const std::vector<std::string> order = Entries(list);
    // "/a.fly" is added twice, so six calls leave five entries, and its second addition places it
    // ahead of the paths added in between. This is an ASSERT because the code below takes the
    // first three elements of the vector.
    ASSERT_EQ((std::vector<std::string>{"/c.fly", "/a.fly", "/\xce\xb1.fly", "", "/b b.fly"}), order);
    WzGuiRecentFiles back;
    EXPECT_EQ(KXOK, Load(back, Saved(list, 0)));
    EXPECT_EQ(order, Entries(back));
    // Loads into the same list again, so the three saved paths must replace the five from the
    // previous load.
    EXPECT_EQ(KXOK, Load(back, Saved(list, 3)));
    EXPECT_EQ((std::vector<std::string>(order.begin(), order.begin() + 3)), Entries(back));
}

// The context must point to a vector of strings, as the PopulateMenu call below passes it; the
// cast cannot check this.
void Chosen(void *context, WzGuiPopUpMenu *, WzGuiPopUpMenuItem *item)
{
    static_cast<std::vector<std::string> *>(context)->push_back(item->GetString().GetUTF8String().Txt());
}

TEST(RecentFilesTest, PopulateMenuGivesEachPathItsDigit)
{
    // The first nine items get the digits 1 to 9 and later ones share 9. Unlike in Save, a maximum
    // below 1 does not lift the limit here: 0 and -2 both give a single item.
    const struct {
        int paths;
        long maxCount;
        std::vector<int> keys;
    } cases[] = {
        {0, 16, {}},
        {12, 16, {WZKEY_1, WZKEY_2, WZKEY_3, WZKEY_4, WZKEY_5, WZKEY_6, WZKEY_7, WZKEY_8, WZKEY_9, WZKEY_9, WZKEY_9, WZKEY_9}},
        {5, 0, {WZKEY_1}},
        {5, -2, {WZKEY_1}},
        {5, 3, {WZKEY_1, WZKEY_2, WZKEY_3}},
    };
    for (const auto &c : cases) {
        WzGuiRecentFiles list;
        for (int i = c.paths - 1; i >= 0; --i) {
            list.AddFile(W(("/f/" + std::to_string(i) + ".fly").c_str()));
        }
        WzGuiPopUpMenu menu;
        // An item already in the menu must disappear, so even the row with no paths checks that
        // the menu is emptied first.
        menu.AddTextItem(0, 0, "left over", nullptr, nullptr);
        std::vector<std::string> chosen;
        list.PopulateMenu(menu, c.maxCount, Chosen, &chosen);
        // Stops the test on a mismatch, because the loop below uses the menu's item count to index
        // c.keys.
        ASSERT_EQ((long)c.keys.size(), menu.GetNumItem()) << c.paths << " paths, maximum " << c.maxCount;
        for (long i = 0; i < menu.GetNumItem(); ++i) {
            EXPECT_EQ(c.keys[i], menu.GetItem(i)->GetShortcutKey());
            EXPECT_EQ("/f/" + std::to_string(i) + ".fly", std::string(menu.GetItem(i)->GetString().GetUTF8String().Txt()));
        }
    }
}

}  // namespace
