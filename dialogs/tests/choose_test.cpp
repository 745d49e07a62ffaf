// The plain list chooser without a window: its cursor keys and clamp, the pages a press
// reaches, the search that narrows from the entries on show and widens from every stored
// text, choosing by name, and the OK and Cancel buttons that a release over them reports.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "dialogs/wzchoose.h"
#include "gui/tests/gui_support.h"
#include "platform/wzkeycode.h"

namespace {

// A chooser of n entries "USER00", "USER01", ... with nShow lines a page.
WzChoose NumberedChooser(int n, int nShow)
{
    WzChoose choose(nShow);
    for (int i = 0; i < n; ++i) {
        char text[16];
        // The zero-padded number keeps the names of equal length, so USER02 stands before USER10
        // in text order as well as in index order.
        snprintf(text, sizeof(text), "USER%02d", i);
        choose.AddChoice(text);
    }
    return choose;
}

// Copies the entries on show, not choiceStore, so that a test can compare what a search or a
// deletion leaves in the list.
std::vector<std::string> ShownEntries(const WzChoose &choose)
{
    return std::vector<std::string>(choose.choice.begin(), choose.choice.end());
}

// Feeds the text one character at a time with key code 0, as typed characters without a key. The
// chooser must be in search mode already, or KeyIn would not take them. The cast keeps characters
// above 127 positive when they widen to int.
void TypeSearch(WzChoose &choose, const char *text)
{
    for (const char *c = text; *c != 0; ++c) {
        EXPECT_EQ(1, choose.KeyIn(0, (unsigned char)*c)) << *c;
    }
}

TEST(Choose, CursorKeysMoveWithinTheEntriesAndAreTakenEvenWhenTheCursorStays)
{
    FakeGuiInput input;
    struct Case {
        const char *name;
        int start;
        int key;
        bool fast;  // SHIFT held
        int cursor;
    };
    // With 40 entries a cursor runs from 0 to 39. A page key moves it by the 16 lines of a page
    // and keeps its row: 3 goes to 19, while 33 + 16 = 49 is held at 39. SHIFT makes an arrow step
    // 5 entries: 7 goes to 12, and 3 - 5 is held at 0.
    const Case cases[] = {
        {"PAGEDOWN on the last page", 33, WZKEY_PAGEDOWN, false, 39},
        {"PAGEDOWN", 3, WZKEY_PAGEDOWN, false, 19},
        {"PAGEUP on the first page", 3, WZKEY_PAGEUP, false, 0},
        {"UP on the first entry", 0, WZKEY_UP, false, 0},
        {"DOWN", 7, WZKEY_DOWN, false, 8},
        {"SHIFT+DOWN", 7, WZKEY_DOWN, true, 12},
        {"SHIFT+UP near the top", 3, WZKEY_UP, true, 0},
        {"HOME", 20, WZKEY_HOME, false, 0},
        {"END", 2, WZKEY_END, false, 39},
    };
    for (const Case &c : cases) {
        WzChoose choose = NumberedChooser(40, 16);
        choose.cursor = c.start;
        // Held keys are shared by all cases, so the SHIFT of one row must be let go before the
        // next, or HOME would run with SHIFT down.
        FakeGuiInput::ReleaseAll();
        if (c.fast) {
            FakeGuiInput::Hold(WZKEY_SHIFT);
        }
        EXPECT_EQ(1, choose.KeyIn(c.key, 0)) << c.name;
        EXPECT_EQ(c.cursor, choose.GetChoiceId()) << c.name;
        // The time is stamped only when the cursor really changes. A key that is taken but leaves
        // the cursor in place, such as UP on entry 0, keeps the initial 0.
        EXPECT_EQ(c.cursor != c.start ? FakeGuiInput::now : 0, choose.lastMoveTime) << c.name;
    }
    WzChoose choose = NumberedChooser(40, 16);
    EXPECT_EQ(0, choose.KeyIn(WZKEY_A, 'a'));  // not in search mode: not taken
    // With no entries a cursor key is still taken, but the id stays -1 and GetChoice gives a
    // placeholder text to show.
    WzChoose empty(16);
    EXPECT_EQ(1, empty.KeyIn(WZKEY_DOWN, 0));
    EXPECT_EQ(-1, empty.GetChoiceId());
    EXPECT_EQ(0, empty.IsChoiceValid());
    EXPECT_STREQ("(Not Chosen Yet)", empty.GetChoice());
}

TEST(Choose, APressOnARowChoosesOnItsPageAndThePageRowsTurnThePage)
{
    FakeGuiInput input;
    struct Case {
        const char *name;
        int start;
        int my;  // the pointer's y; the list's origin is (32, 32), row r ends at 32 + 16 r
        int cursor;
        int result;
    };
    // The page comes from the cursor: at 20 it holds entries 16 to 31. A pointer at y 72 lies in
    // row 3, which is entry 16 + 2 = 18. Row 0 above the entries and row 17 below them move the
    // cursor by 16, within 0 to 39. The result is 1 only if the cursor changed.
    const Case cases[] = {
        {"row 3 of the second page", 20, 32 + 16 * 2 + 8, 18, 1},
        {"the previous-page row", 20, 32 - 8, 4, 1},
        {"the next-page row", 20, 32 + 16 * 16 + 8, 36, 1},
        {"the next-page row on the last page", 36, 32 + 16 * 16 + 8, 39, 1},
        {"the row of the cursor", 18, 32 + 16 * 2 + 8, 18, 0},
        {"below the list", 20, 32 + 16 * 18, 20, 0},
        {"the next-page row at the last entry", 39, 32 + 16 * 16 + 8, 39, 0},
    };
    for (const Case &c : cases) {
        // A fresh chooser for each case has seen no button down yet, so the first call below
        // counts as a press.
        WzChoose choose = NumberedChooser(40, 16);
        choose.cursor = c.start;
        EXPECT_EQ(c.result, choose.ProcessMouse(32, 32, KXTRUE, KXFALSE, KXFALSE, 40, c.my)) << c.name;
        EXPECT_EQ(c.cursor, choose.GetChoiceId()) << c.name;
        // Holding the button is no second press.
        EXPECT_EQ(0, choose.ProcessMouse(32, 32, KXTRUE, KXFALSE, KXFALSE, 40, 32 + 16)) << c.name;
        // The pointer has meanwhile moved to another entry's row, so the unchanged cursor shows
        // that dragging with the button down chooses nothing.
        EXPECT_EQ(c.cursor, choose.GetChoiceId()) << c.name;
    }
    WzChoose choose = NumberedChooser(40, 16);
    // The pointer is tracked with the button up too. The list is 240 pixels wide, so x = 271 is
    // the last column inside and 272 is outside, which gives -1.
    choose.ProcessMouse(32, 32, KXFALSE, KXFALSE, KXFALSE, 32 + 240, 32 + 8);  // right of the list
    EXPECT_EQ(-1, choose.mouseOverLine);
    choose.ProcessMouse(32, 32, KXFALSE, KXFALSE, KXFALSE, 32 + 239, 32 + 8);
    EXPECT_EQ(1, choose.mouseOverLine);
}

TEST(Choose, SearchNarrowsTheEntriesOnShowAndWidensFromTheStore)
{
    FakeGuiInput input;
    WzChoose choose(16);
    for (const char *text : {"001 alice ADDR=10.0.0.1", "002 bob ADDR=10.0.0.2", "003 Alina ADDR=10.0.0.3", "004 carol ADDR=10.0.0.4"}) {
        choose.AddChoice(text);
    }
    FakeGuiInput::Hold(WZKEY_CTRL);
    EXPECT_EQ(1, choose.KeyIn(WZKEY_F, 'f'));
    FakeGuiInput::ReleaseAll();
    ASSERT_EQ(1, choose.searchMode);

    TypeSearch(choose, "al");  // either case
    EXPECT_EQ((std::vector<std::string>{"001 alice ADDR=10.0.0.1", "003 Alina ADDR=10.0.0.3"}), ShownEntries(choose));
    // The index counts within the narrowed list, where alice is entry 0. Only the list on show
    // loses her, the store does not.
    choose.DeleteChoice(0);  // alice chosen and removed
    EXPECT_EQ(std::vector<std::string>{"003 Alina ADDR=10.0.0.3"}, ShownEntries(choose));

    TypeSearch(choose, "zz");  // nothing matches: the list stays, (No Match)
    EXPECT_EQ(std::vector<std::string>{"003 Alina ADDR=10.0.0.3"}, ShownEntries(choose));
    EXPECT_EQ(1, choose.noMatch);
    // The search text is "alzz" here. The first backspace leaves "alz", which still matches
    // nothing; the second leaves "al", which matches two stored texts.
    EXPECT_EQ(1, choose.KeyIn(WZKEY_BS, 0));
    EXPECT_EQ(1, choose.KeyIn(WZKEY_BS, 0));
    // Widened from the store: the removed entry is back.
    EXPECT_EQ((std::vector<std::string>{"001 alice ADDR=10.0.0.1", "003 Alina ADDR=10.0.0.3"}), ShownEntries(choose));
    EXPECT_EQ(0, choose.noMatch);

    TypeSearch(choose, "q");
    EXPECT_EQ(1, choose.noMatch);
    // From "alq" the three backspaces leave "al", "a" and an empty text, which brings all four
    // stored entries back, bob and carol included.
    EXPECT_EQ(1, choose.KeyIn(WZKEY_BS, 0));
    EXPECT_EQ(1, choose.KeyIn(WZKEY_BS, 0));
    EXPECT_EQ(1, choose.KeyIn(WZKEY_BS, 0));
    EXPECT_EQ(0, choose.noMatch);  // an empty search text clears it
    EXPECT_EQ(4, choose.GetNumChoice());
    EXPECT_EQ(0, choose.KeyIn(WZKEY_BS, 0));  // nothing left to remove: not taken

    // No entry contains this text in one piece. The address alone narrows the list to carol, and
    // "car" is then looked for as a second word.
    TypeSearch(choose, "10.0.0.4, car");  // words at blanks and commas
    EXPECT_EQ(std::vector<std::string>{"004 carol ADDR=10.0.0.4"}, ShownEntries(choose));
    EXPECT_EQ(1, choose.KeyIn(WZKEY_ENTER, 0));
    EXPECT_EQ(0, choose.searchMode);
    EXPECT_EQ(0, choose.KeyIn(WZKEY_A, 'a'));  // typing no longer goes to the search
}

TEST(Choose, TheSearchTextStopsAt80Characters)
{
    WzChoose choose(16);
    // The entry is longer than the limit and made of one letter, so each typed text up to 80
    // characters matches it and only the length can stop the typing.
    choose.AddChoice(std::string(100, 'A').c_str());
    choose.searchMode = 1;
    for (int i = 0; i < 80; ++i) {
        ASSERT_EQ(1, choose.KeyIn(WZKEY_A, 'a'));
    }
    EXPECT_EQ(0, choose.KeyIn(WZKEY_A, 'a'));
    EXPECT_EQ(80, (int)choose.searchKeyWord.Strlen());
}

TEST(Choose, ChooseByNameFindsTheEntryOrTheLastOneBeforeIt)
{
    struct Case {
        const char *text;
        int result, cursor;
    };
    // The entries are in alphabetical order. BZ falls between BRAVO and CHARLIE and gives BRAVO,
    // and AAA, with nothing before it, gives the first entry. The result is 1 for a near match
    // too, so it does not tell whether the name itself was found.
    const Case cases[] = {
        {"BRAVO", 1, 1}, {"AAA", 1, 0}, {"BZ", 1, 1}, {"ZULU", 1, 2}, {"DELTA", 1, 2},
    };
    for (const Case &c : cases) {
        WzChoose choose(16);
        for (const char *text : {"ALPHA", "BRAVO", "CHARLIE"}) {
            choose.AddChoice(text);
        }
        // Starting in the middle makes AAA move the cursor up and ZULU move it down.
        choose.cursor = 1;
        EXPECT_EQ(c.result, choose.ChooseByName(c.text)) << c.text;
        EXPECT_EQ(c.cursor, choose.GetChoiceId()) << c.text;
    }
    WzChoose empty(16);
    EXPECT_EQ(0, empty.ChooseByName("ALPHA"));
}

TEST(Choose, ButtonsReportAReleaseOverThemOncePerClick)
{
    WzChoose choose = NumberedChooser(3, 16);
    // The order is left, top, right, bottom. Nothing is drawn in this test, so the rectangles are
    // set by hand. OK and Cancel meet at x = 96.
    const int okRect[4] = {32, 400, 96, 416};
    const int cancelRect[4] = {96, 400, 160, 416};
    std::copy(okRect, okRect + 4, choose.okRect);
    std::copy(cancelRect, cancelRect + 4, choose.cancelRect);
    choose.canCancel = 1;

    // Before OK is drawn no click counts.
    choose.ProcessMouse(32, 32, KXTRUE, KXFALSE, KXFALSE, 40, 405);
    choose.ProcessMouse(32, 32, KXFALSE, KXFALSE, KXFALSE, 40, 405);
    EXPECT_EQ(0, choose.GetOkButtonClicked());
    choose.okShown = 1;
    choose.okClicked = 0;

    // A click takes two calls, one with the button down and one with it up, because ProcessMouse
    // sees one state of the button at a time.
    choose.ProcessMouse(32, 32, KXTRUE, KXFALSE, KXFALSE, 40, 405);
    EXPECT_EQ(0, choose.GetOkButtonClicked());  // pressed, not released
    choose.ProcessMouse(32, 32, KXFALSE, KXFALSE, KXFALSE, 40, 405);
    EXPECT_EQ(1, choose.GetOkButtonClicked());
    // Reading the click also clears it, so a caller that asks on every frame acts once.
    EXPECT_EQ(0, choose.GetOkButtonClicked());  // once per click

    choose.ProcessMouse(32, 32, KXTRUE, KXFALSE, KXFALSE, 40, 405);
    choose.ProcessMouse(32, 32, KXFALSE, KXFALSE, KXFALSE, 40, 300);  // released elsewhere
    EXPECT_EQ(0, choose.GetOkButtonClicked());

    choose.ProcessMouse(32, 32, KXTRUE, KXFALSE, KXFALSE, 100, 405);
    choose.ProcessMouse(32, 32, KXFALSE, KXFALSE, KXFALSE, 100, 405);
    EXPECT_EQ(0, choose.GetOkButtonClicked());
    EXPECT_EQ(1, choose.GetCancelButtonClicked());
    choose.ProcessMouse(32, 32, KXTRUE, KXFALSE, KXFALSE, 100, 405);
    choose.ProcessMouse(32, 32, KXFALSE, KXFALSE, KXFALSE, 100, 416);  // the bottom edge is outside
    EXPECT_EQ(0, choose.GetCancelButtonClicked());

    // The same press and release at (100, 405) counted as Cancel above; now only the switch
    // differs.
    choose.canCancel = 0;
    choose.ProcessMouse(32, 32, KXTRUE, KXFALSE, KXFALSE, 100, 405);
    choose.ProcessMouse(32, 32, KXFALSE, KXFALSE, KXFALSE, 100, 405);
    EXPECT_EQ(0, choose.GetCancelButtonClicked());  // no Cancel without canCancel
}

TEST(Choose, ClearEmptiesEntriesAndSearchButKeepsTheModes)
{
    WzChoose choose = NumberedChooser(5, 16);
    choose.searchMode = 1;
    // No USER entry contains "xyz", so the five entries stay and the cursor can still be put on 3.
    TypeSearch(choose, "xyz");
    ASSERT_EQ(1, choose.noMatch);
    choose.cursor = 3;
    choose.Clear();
    EXPECT_EQ(0, choose.GetNumChoice());
    EXPECT_TRUE(choose.choiceStore.empty());
    EXPECT_EQ(0, (int)choose.searchKeyWord.Strlen());
    // An emptied chooser gives id 0, while one that never had entries gives -1, so the id alone
    // does not tell whether there is an entry.
    EXPECT_EQ(0, choose.GetChoiceId());
    EXPECT_EQ(1, choose.searchMode);
    // Clear empties the search text but leaves this flag, unlike backspacing to an empty text,
    // which resets it.
    EXPECT_EQ(1, choose.noMatch);
    EXPECT_EQ(1, choose.AddChoice("ONE"));
}

}  // namespace
