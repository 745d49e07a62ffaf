// The rows of an in-flight menu: a key and a click of one item run its one action, the keys
// and buttons of no row are left to others, and an action may rebuild the menu it runs from.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "gui/wzguibutton.h"
#include "platform/wzkeycode.h"
#include "sim/wzguiinflightdialog.h"
#include "sim/wzinflightmenurows.h"

namespace {

// A menu of three items, as the number-key menus build theirs: "1...Left" (key 1), "2...Right"
// (key 2), and "ESC:Close" (0, Esc and Enter); each action notes its item's name. "Rebuild"
// (key R, no button) empties the menu and builds it again from inside its own action.
class RowsMenu : public WzGuiInFlightDialogThatProcessNumberKeyAndEsc {
public:
    void Make(void)
    {
        Initialize();
        left = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, "1...Left", KXTRUE);
        right = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, "2...Right", KXFALSE);
        close = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, "ESC:Close", KXTRUE);
        rows.Clear();
        rows.Add({WZKEY_1}, left, [this] { ran.push_back("left"); });
        rows.Add({WZKEY_2}, right, [this] { ran.push_back("right"); });
        rows.Add({WZKEY_0, WZKEY_ESC, WZKEY_ENTER}, close, [this] { ran.push_back("close"); });
        rows.Add({WZKEY_R}, nullptr, [this] {
            ran.push_back("rebuild");
            Make();
        });
    }

    WzGuiButton *left = nullptr, *right = nullptr, *close = nullptr;
    std::vector<std::string> ran;  // the actions run, in order
};

TEST(InFlightMenuRowsTest, AKeyAndAClickOfOneItemRunItsOneAction)
{
    RowsMenu menu;
    menu.Make();
    const struct {
        const char *what;
        int key;
        WzGuiButton *RowsMenu::*button;
        const char *action;
    } items[] = {
        {"1 and the Left button", WZKEY_1, &RowsMenu::left, "left"},    {"2 and the Right button", WZKEY_2, &RowsMenu::right, "right"},
        {"0 and the Close button", WZKEY_0, &RowsMenu::close, "close"}, {"Esc closes too", WZKEY_ESC, &RowsMenu::close, "close"},
        {"Enter closes too", WZKEY_ENTER, &RowsMenu::close, "close"},
    };
    for (const auto &item : items) {
        SCOPED_TRACE(item.what);
        menu.ran.clear();
        EXPECT_EQ(KXTRUE, menu.ProcessRawKeyInput(item.key));
        menu.OnButtonClick(menu.*item.button);
        EXPECT_EQ((std::vector<std::string>{item.action, item.action}), menu.ran);
        EXPECT_EQ(menu.GetMenuRows().FindByKey(item.key), menu.GetMenuRows().FindByButton(menu.*item.button));
    }
}

TEST(InFlightMenuRowsTest, KeysAndButtonsOfNoRowAreNotTaken)
{
    RowsMenu menu;
    menu.Make();
    RowsMenu other;
    other.Make();
    for (const int key : std::initializer_list<int>{0, WZKEY_3, WZKEY_9, WZKEY_N, WZKEY_BS}) {
        EXPECT_EQ(KXFALSE, menu.ProcessRawKeyInput(key)) << "key " << key;
    }
    menu.OnButtonClick(nullptr);
    menu.OnButtonClick(other.left);
    EXPECT_TRUE(menu.ran.empty()) << "another menu's button and null run nothing";
    EXPECT_EQ(nullptr, menu.GetMenuRows().FindByKey(0));
    EXPECT_EQ(nullptr, menu.GetMenuRows().FindByButton(nullptr)) << "the keys-only row is not the row of a null button";
}

TEST(InFlightMenuRowsTest, AnActionMayRebuildTheMenuItRunsFrom)
{
    RowsMenu menu;
    menu.Make();
    const WzGuiButton *oldLeft = menu.left;
    ASSERT_EQ(KXTRUE, menu.ProcessRawKeyInput(WZKEY_R));
    EXPECT_EQ(std::vector<std::string>{"rebuild"}, menu.ran);
    EXPECT_EQ(4, menu.GetMenuRows().GetN()) << "rebuilt once, not added to";
    ASSERT_NE(nullptr, menu.GetMenuRows().FindByButton(menu.left));
    if (oldLeft != menu.left) {
        EXPECT_EQ(nullptr, menu.GetMenuRows().FindByButton(oldLeft)) << "no row keeps a button of the old build";
    }
    menu.OnButtonClick(menu.left);
    EXPECT_EQ((std::vector<std::string>{"rebuild", "left"}), menu.ran);
}

TEST(InFlightMenuRowsTest, ARowTakesAtMostItsKeysAndAnEmptyActionDoesNothing)
{
    WzInFlightMenuRows rows;
    int runs = 0;
    rows.Add({0, WZKEY_A, WZKEY_B, WZKEY_C, WZKEY_D}, nullptr, [&runs] { ++runs; });
    rows.Add({WZKEY_E}, nullptr, nullptr);
    rows.Add({WZKEY_A}, nullptr, [&runs] { runs += 100; });
    const struct {
        int key;
        KXBOOL taken;
        int runs;  // after the key
    } keys[] = {
        {WZKEY_A, KXTRUE, 1},   // the first row with the key acts
        {WZKEY_C, KXTRUE, 2},   // 0 skipped: A, B and C are its keys
        {WZKEY_D, KXFALSE, 2},  // beyond the three keys a row has
        {WZKEY_E, KXTRUE, 2},   // listed, does nothing
    };
    for (const auto &k : keys) {
        EXPECT_EQ(k.taken, rows.PressKey(k.key)) << "key " << k.key;
        EXPECT_EQ(k.runs, runs) << "key " << k.key;
    }
    rows.Clear();
    EXPECT_EQ(0, rows.GetN());
    EXPECT_EQ(KXFALSE, rows.PressKey(WZKEY_A));
}

}  // namespace
