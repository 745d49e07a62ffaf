#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/wzoption.h"
#include "menu/tests/menuscreen_support.h"
#include "menu/wzguimainmenu.h"
#include "platform/wzkeycode.h"

namespace {

WzGuiMainMenu &MainMenuOf(WzTestMenuScreen &screen)
{
    auto *const menu = dynamic_cast<WzGuiMainMenu *>(screen.canvas.GetMainMenu());
    EXPECT_NE(nullptr, menu);
    return *menu;
}

std::wstring FlightPath(int n)
{
    return L"/flights/f" + std::to_wstring(n) + L".krv";
}

std::string FlightLine(int n)
{
    return "/flights/f" + std::to_string(n) + ".krv\n";
}

// The recent-file column's labels, one a line.
std::string RecentLabels(WzTestMenuScreen &screen)
{
    WzGuiPopUpMenu *const column = MainMenuOf(screen).GetRecentFileSubMenu();
    return column != nullptr ? WzTestItemLabels(*column) : "no column";
}

// Seventeen flights loaded in a row: the column and the list file keep the sixteen newest,
// newest first, and a menu made afresh reads them back.
TEST(WzGuiMainMenu, SeventeenFilesGiveSixteenEntriesNewestFirst)
{
    WzTestForgetRecentFiles();
    std::string expected;
    {
        WzTestMenuScreen screen;
        for (int n = 1; n <= 17; ++n) {
            MainMenuOf(screen).AddRecentlyUsedFile(FlightPath(n).c_str());
        }
        for (int n = 17; n >= 2; --n) {
            expected += FlightLine(n);
        }
        EXPECT_EQ(expected, RecentLabels(screen));
        EXPECT_EQ(17, MainMenuOf(screen).GetRecentFileList().GetN()) << "the list in memory is not cut";
        EXPECT_EQ("", screen.output.Text(KXSTDERR));
    }
    EXPECT_EQ(expected, KxTestReadFile(WzTestRecentFile()));
    WzTestMenuScreen again;
    EXPECT_EQ(expected, RecentLabels(again));
}

// A file already listed moves to the top; nothing appears twice, in the column or the file.
TEST(WzGuiMainMenu, ListedFileMovesUp)
{
    const struct {
        int added[5];  // 0 ends
        const char *order;
    } cases[] = {
        {{1, 2, 3, 2, 0}, "2 3 1"}, {{1, 2, 3, 1, 0}, "1 3 2"}, {{1, 2, 3, 3, 0}, "3 2 1"}, {{1, 1, 1, 0, 0}, "1"}, {{1, 2, 1, 2, 0}, "2 1"},
    };
    for (const auto &c : cases) {
        WzTestForgetRecentFiles();
        WzTestMenuScreen screen;
        for (int n : c.added) {
            if (n != 0) {
                MainMenuOf(screen).AddRecentlyUsedFile(FlightPath(n).c_str());
            }
        }
        std::string expected;
        for (const char *p = c.order; *p != 0; ++p) {
            if (*p != ' ') {
                expected += FlightLine(*p - '0');
            }
        }
        EXPECT_EQ(expected, RecentLabels(screen)) << c.order;
        EXPECT_EQ(expected, KxTestReadFile(WzTestRecentFile())) << c.order;
    }
}

// Entries one to nine take the keys 1 to 9; the tenth to the sixteenth share the ninth's key.
TEST(WzGuiMainMenu, EntriesPastTheNinthShareKeyNine)
{
    WzTestForgetRecentFiles();
    WzTestMenuScreen screen;
    for (int n = 16; n >= 1; --n) {
        MainMenuOf(screen).AddRecentlyUsedFile(FlightPath(n).c_str());
    }
    WzGuiPopUpMenu *const column = MainMenuOf(screen).GetRecentFileSubMenu();
    ASSERT_NE(nullptr, column);
    ASSERT_EQ(16, column->GetNumItem());
    const int keys[16] = {WZKEY_1, WZKEY_2, WZKEY_3, WZKEY_4, WZKEY_5, WZKEY_6, WZKEY_7, WZKEY_8,
                          WZKEY_9, WZKEY_9, WZKEY_9, WZKEY_9, WZKEY_9, WZKEY_9, WZKEY_9, WZKEY_9};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(keys[i], column->GetItem(i)->GetShortcutKey()) << "entry " << i + 1;
        EXPECT_EQ(0, column->GetItem(i)->GetId()) << "entry " << i + 1;
    }
}

// The list file is read when the menu is made and again when it is rebuilt after an option
// reload; a missing file gives an empty column, and a file that vanishes later leaves the
// column as it was.
TEST(WzGuiMainMenu, ListFileIsReadWhenTheMenuIsMade)
{
    WzTestForgetRecentFiles();
    {
        WzTestMenuScreen screen;
        EXPECT_EQ("", RecentLabels(screen));
    }
    KxTestWriteFile(WzTestRecentFile(), "/a/one.krv\n/b/two words.krv\r\n/c/\xC3\xA9t\xC3\xA9.krv");
    WzTestMenuScreen screen;
    EXPECT_EQ("/a/one.krv\n/b/two words.krv\n/c/\xC3\xA9t\xC3\xA9.krv\n", RecentLabels(screen));

    KxTestWriteFile(WzTestRecentFile(), "/d/three.krv\n");
    screen.canvas.AfterReloadOption(WzOption());
    EXPECT_EQ("/d/three.krv\n", RecentLabels(screen));

    WzTestForgetRecentFiles();
    MainMenuOf(screen).RefreshRecentlyUsedFileList();
    EXPECT_EQ("/d/three.krv\n", RecentLabels(screen));
}

// A list file that cannot be replaced is reported on the standard error; the entry is still
// in the column for this run.
TEST(WzGuiMainMenu, FailedWriteOfTheListIsReported)
{
    WzTestForgetRecentFiles();
    WzTestMenuScreen screen;
    std::filesystem::create_directory(WzTestRecentFile());
    MainMenuOf(screen).AddRecentlyUsedFile(FlightPath(1).c_str());
    EXPECT_EQ(FlightLine(1), RecentLabels(screen));
    const std::string err = screen.output.Text(KXSTDERR);
    EXPECT_NE(std::string::npos, err.find("Could not write the recent-file list " + WzTestRecentFile())) << err;
    EXPECT_TRUE(std::filesystem::is_directory(WzTestRecentFile())) << "nothing is written in its place";
    WzTestForgetRecentFiles();
    screen.canvas.AfterReloadOption(WzOption());
    EXPECT_EQ(FlightLine(1), RecentLabels(screen)) << "the entry stays for this run, also in a rebuilt menu";
}

}  // namespace
