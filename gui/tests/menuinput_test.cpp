#include <gtest/gtest.h>

#include <string>

#include "gui/tests/gui_support.h"
#include "gui/wzguipopupmenu.h"
#include "platform/wzkeycode.h"

namespace {

// A bar File(F) | Edit(E) | Help(H); File's column Open(O), Save(S), Recent(R) with a
// nested column One, Two; Edit's column Copy(C), Cut(T), Paste(C); Help's column About(A).
class MenuInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bar.SetIsPullDownMenu(KXTRUE);
        file = bar.AddTextItem(0, WZKEY_F, "File", nullptr, nullptr);
        edit = bar.AddTextItem(0, WZKEY_E, "Edit", nullptr, nullptr);
        help = bar.AddTextItem(0, WZKEY_H, "Help", nullptr, nullptr);
        open = Entry(file, 1, WZKEY_O, "Open");
        save = Entry(file, 2, WZKEY_S, "Save");
        recent = Entry(file, 3, WZKEY_R, "Recent");
        recent->AddSubMenu();
        one = Entry(recent, 4, WZKEY_1, "One");
        two = Entry(recent, 5, WZKEY_2, "Two");
        copy = Entry(edit, 6, WZKEY_C, "Copy");
        cut = Entry(edit, 7, WZKEY_T, "Cut");
        paste = Entry(edit, 8, WZKEY_C, "Paste");
        about = Entry(help, 9, WZKEY_A, "About");
    }
    WzGuiPopUpMenuItem *Entry(WzGuiPopUpMenuItem *parent, int id, int key, const char *label)
    {
        WzGuiPopUpMenuItem *item = parent->GetSubMenu()->AddTextItem(id, key, label, nullptr, nullptr);
        item->callBackFunc = [this, label]() { selected += std::string(label) + ";"; };
        return item;
    }
    KXBOOL Key(int key, KXBOOL alt = KXFALSE) { return bar.KeyIn(key, KXFALSE, KXFALSE, alt); }
    KXBOOL Mouse(KXBOOL lb, const WzGuiPopUpMenuItem *item, int dy = 0)
    {
        return bar.SetMouseState(lb, KXFALSE, KXFALSE, item->GetX0() + 2, item->GetY0() + 2 + dy);
    }
    WzGuiPopUpMenu *Open(void) { return bar.GetOpenSubMenu() != nullptr ? bar.GetOpenSubMenu()->GetSubMenu() : nullptr; }

    RecordingDrawing rec;
    WzGuiPopUpMenu bar;
    WzGuiPopUpMenuItem *file, *edit, *help, *open, *save, *recent, *one, *two, *copy, *cut, *paste, *about;
    std::string selected;
};

TEST_F(MenuInputTest, AltAndAMenuKeyOpenItsColumnAndAnEntryKeySelects)
{
    EXPECT_EQ(KXFALSE, Key(WZKEY_F));  // a closed bar wants ALT
    EXPECT_EQ(nullptr, bar.GetOpenSubMenu());
    EXPECT_EQ(KXTRUE, Key(WZKEY_F, KXTRUE));
    EXPECT_EQ(file, bar.GetOpenSubMenu());
    EXPECT_EQ(open, file->GetSubMenu()->GetMouseOnItem());
    EXPECT_EQ(KXTRUE, Key(WZKEY_O));
    EXPECT_EQ("Open;", selected);
    EXPECT_EQ(nullptr, bar.GetOpenSubMenu());
    EXPECT_EQ(KXFALSE, Key(WZKEY_NULL, KXTRUE));
    EXPECT_EQ(KXFALSE, Key(WZKEY_Q, KXTRUE));  // no item has the key
}

TEST_F(MenuInputTest, ArrowKeysWalkAndWrapInsideOpenColumns)
{
    Key(WZKEY_F, KXTRUE);
    WzGuiPopUpMenu *column = file->GetSubMenu();
    const struct {
        int key;
        KXBOOL result;
        const WzGuiPopUpMenuItem *openBar;    // the bar item whose column is open afterwards
        const WzGuiPopUpMenuItem *highlight;  // the highlight of the deepest open menu afterwards
    } steps[] = {
        {WZKEY_UP, KXTRUE, file, recent},                                         // from the first to the last
        {WZKEY_DOWN, KXTRUE, file, open},                                         // from the last to the first
        {WZKEY_DOWN, KXTRUE, file, save},    {WZKEY_RIGHT, KXFALSE, edit, copy},  // no sub-menu: the next bar item's column
        {WZKEY_RIGHT, KXFALSE, help, about}, {WZKEY_RIGHT, KXFALSE, file, open},  // wraps from the last bar item to the first
        {WZKEY_LEFT, KXFALSE, help, about},                                       // and back from the first to the last
        {WZKEY_LEFT, KXFALSE, edit, copy},
    };
    for (const auto &s : steps) {
        EXPECT_EQ(s.result, Key(s.key)) << s.key;
        EXPECT_EQ(s.openBar, bar.GetOpenSubMenu()) << s.key;
        EXPECT_EQ(s.highlight, bar.GetDeepestOpenMenu()->GetMouseOnItem()) << s.key;
    }
    EXPECT_EQ("", selected);
    EXPECT_EQ(KXTRUE, Key(WZKEY_DOWN));
    EXPECT_EQ(KXTRUE, Key(WZKEY_ENTER));
    EXPECT_EQ("Cut;", selected);
    EXPECT_EQ(nullptr, bar.GetOpenSubMenu());
    (void)column;
}

TEST_F(MenuInputTest, EscapeClosesOneLevelAndAltClosesAll)
{
    Key(WZKEY_F, KXTRUE);
    Key(WZKEY_R);  // one match with a sub-menu: opens it
    EXPECT_EQ(recent->GetSubMenu(), bar.GetDeepestOpenMenu());
    EXPECT_EQ(one, recent->GetSubMenu()->GetMouseOnItem());
    EXPECT_EQ(KXTRUE, Key(WZKEY_ESC));
    EXPECT_EQ(file->GetSubMenu(), bar.GetDeepestOpenMenu());
    EXPECT_EQ(KXTRUE, Key(WZKEY_ESC));
    EXPECT_EQ(nullptr, bar.GetOpenSubMenu());
    EXPECT_EQ(KXFALSE, Key(WZKEY_ESC));  // nothing open: a search that finds nothing

    Key(WZKEY_F, KXTRUE);
    Key(WZKEY_DOWN);
    Key(WZKEY_DOWN);
    EXPECT_EQ(KXTRUE, Key(WZKEY_RIGHT));  // on Recent: opens its column
    EXPECT_EQ(recent->GetSubMenu(), bar.GetDeepestOpenMenu());
    EXPECT_EQ(KXTRUE, Key(WZKEY_LEFT));  // two levels: closes the deepest
    EXPECT_EQ(file->GetSubMenu(), bar.GetDeepestOpenMenu());
    Key(WZKEY_RIGHT);
    EXPECT_EQ(KXTRUE, Key(WZKEY_ALT));
    EXPECT_EQ(nullptr, bar.GetOpenSubMenu());
    EXPECT_EQ(nullptr, file->GetSubMenu()->GetOpenSubMenu());
    EXPECT_EQ(KXTRUE, Key(WZKEY_E, KXTRUE));
    EXPECT_EQ(KXTRUE, Key(WZKEY_ENTER));  // selects the highlighted first entry
    EXPECT_EQ("Copy;", selected);
}

TEST_F(MenuInputTest, RepeatedKeyOfSeveralEntriesWalksThroughThemWithoutSelecting)
{
    Key(WZKEY_E, KXTRUE);
    Key(WZKEY_DOWN);  // Cut, which is not one of the two
    ASSERT_EQ(cut, edit->GetSubMenu()->GetMouseOnItem());
    const WzGuiPopUpMenuItem *expected[3] = {copy, paste, copy};
    for (const WzGuiPopUpMenuItem *e : expected) {
        EXPECT_EQ(KXFALSE, Key(WZKEY_C));
        EXPECT_EQ(e, edit->GetSubMenu()->GetMouseOnItem());
    }
    EXPECT_EQ("", selected);
    EXPECT_EQ(edit, bar.GetOpenSubMenu());
}

TEST_F(MenuInputTest, PressOpensAndClosesColumnsAndReleaseSelects)
{
    EXPECT_EQ(KXTRUE, Mouse(KXTRUE, file));
    EXPECT_EQ(file, bar.GetOpenSubMenu());
    EXPECT_EQ(KXTRUE, Mouse(KXFALSE, file));  // a release over a bar item selects nothing
    EXPECT_EQ(file, bar.GetOpenSubMenu());
    EXPECT_EQ(KXTRUE, Mouse(KXTRUE, file));  // a second press closes it
    EXPECT_EQ(nullptr, bar.GetOpenSubMenu());
    Mouse(KXFALSE, file);

    Mouse(KXTRUE, file);
    Mouse(KXFALSE, file);
    EXPECT_EQ(KXTRUE, Mouse(KXTRUE, save));  // a press on an entry changes nothing
    EXPECT_EQ(file, bar.GetOpenSubMenu());
    EXPECT_EQ("", selected);
    EXPECT_EQ(KXTRUE, Mouse(KXFALSE, save));
    EXPECT_EQ("Save;", selected);
    EXPECT_EQ(nullptr, bar.GetOpenSubMenu());

    Mouse(KXTRUE, edit);  // press, drag down the column, release on an entry
    Mouse(KXTRUE, cut);
    EXPECT_EQ(KXTRUE, Mouse(KXFALSE, cut));
    EXPECT_EQ("Save;Cut;", selected);

    Mouse(KXTRUE, file);
    Mouse(KXFALSE, file);
    WzGuiPopUpMenu *column = file->GetSubMenu();
    const int margin = column->GetY0() + column->GetHeight() - 2;  // the bottom margin under Recent
    EXPECT_EQ(nullptr, column->FindItemInRange(column->GetX0() + 2, margin));
    EXPECT_EQ(KXTRUE, bar.IsMouseOnMenu(recent->GetX0() + 2, recent->GetY0() + 2));
    EXPECT_EQ(KXFALSE, bar.IsMouseOnMenu(column->GetX0() + 2, margin));
    EXPECT_EQ(KXTRUE, bar.IsMouseOnOpenSubMenu(column->GetX0() + 2, margin));
    EXPECT_EQ(KXFALSE, bar.SetMouseState(KXTRUE, KXFALSE, KXFALSE, column->GetX0() + 2, margin));
    EXPECT_EQ(nullptr, bar.GetOpenSubMenu());
    EXPECT_EQ("Save;Cut;", selected);
}

TEST_F(MenuInputTest, PointerMovesTheHighlightAndSwitchesBarColumns)
{
    Mouse(KXTRUE, file);
    Mouse(KXFALSE, file);
    EXPECT_EQ(KXFALSE, Mouse(KXFALSE, help));  // sliding along the bar switches columns
    EXPECT_EQ(help, bar.GetOpenSubMenu());
    Mouse(KXFALSE, file);
    EXPECT_EQ(file, bar.GetOpenSubMenu());
    Mouse(KXFALSE, recent);  // an entry with a sub-menu is only highlighted
    EXPECT_EQ(recent, file->GetSubMenu()->GetMouseOnItem());
    EXPECT_EQ(nullptr, file->GetSubMenu()->GetOpenSubMenu());
    EXPECT_EQ(nullptr, bar.GetMouseOnItem());  // off the bar: the bar's highlight goes
    Mouse(KXFALSE, recent, 200);               // leaving the column keeps its last highlight
    EXPECT_EQ(recent, file->GetSubMenu()->GetMouseOnItem());
    Mouse(KXTRUE, recent);  // a press opens it
    EXPECT_EQ(recent->GetSubMenu(), bar.GetDeepestOpenMenu());
    Mouse(KXFALSE, recent);
    EXPECT_EQ(KXTRUE, Mouse(KXTRUE, two));
    EXPECT_EQ(KXTRUE, Mouse(KXFALSE, two));
    EXPECT_EQ("Two;", selected);
}

TEST_F(MenuInputTest, ASingleTouchWorksAsTheLeftButton)
{
    const WzVec2i onFile[1] = {{file->GetX0() + 2, file->GetY0() + 2}};
    EXPECT_EQ(KXTRUE, bar.SetTouchState(1, onFile));  // a tap on a bar item opens its column
    EXPECT_EQ(file, bar.GetOpenSubMenu());
    // While the finger is on the screen the mouse changes nothing.
    Mouse(KXTRUE, edit);
    Mouse(KXFALSE, edit);
    EXPECT_EQ(file, bar.GetOpenSubMenu());
    EXPECT_EQ(KXTRUE, bar.SetTouchState(0, onFile));  // lifted over the bar item: nothing selected
    const WzVec2i onSave[1] = {{save->GetX0() + 2, save->GetY0() + 2}};
    EXPECT_EQ(KXTRUE, bar.SetTouchState(1, onSave));
    EXPECT_EQ("", selected);
    EXPECT_EQ(KXTRUE, bar.SetTouchState(0, onSave));
    EXPECT_EQ("Save;", selected);
    const WzVec2i pair[2] = {{file->GetX0() + 2, file->GetY0() + 2}, {edit->GetX0() + 2, edit->GetY0() + 2}};
    EXPECT_EQ(KXFALSE, bar.SetTouchState(2, pair));  // two fingers at once do nothing
    EXPECT_EQ(nullptr, bar.GetOpenSubMenu());
}

}  // namespace
