/*
 * Presses keys, letters and mouse buttons on a list box and checks the selection, the scroll
 * position in pixels and the hooks it fires. The fixture builds the list inside a dialog whose
 * hooks append to one string, and each test reads and empties that string to compare the order of
 * events exactly. Time comes from a fake clock that the tests move by hand, so double clicks and
 * arrow repeat need no waiting. Drawing goes to a recorder whose calls are compared with the
 * list's own rectangles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/tests/gui_support.h"
#include "gui/wzguidialog.h"
#include "platform/wzkeycode.h"

namespace {

// A dialog that writes down what its list boxes tell it.
class ListBoxDialog : public WzGuiDialog {
public:
    // The number is the selection before the change, so "sel -1;" means that nothing was selected.
    // The new one has to be read from the list.
    void OnListBoxSelChange(WzGuiListBox *, int previous) override { events += "sel " + std::to_string(previous) + ";"; }
    // The previous position is in pixels, not entries: leaving entry 20 at the top gives "scroll
    // 320;".
    void OnListBoxScroll(WzGuiListBox *, int previous) override { events += "scroll " + std::to_string(previous) + ";"; }
    void OnListBoxDoubleClick(WzGuiListBox *, int i) override { events += "double " + std::to_string(i) + ";"; }
    // Empties the record as it returns it, so a comparison covers only what happened since the
    // last call. A forgotten call shows up as extra events in the next check.
    std::string Take(void)
    {
        std::string e = events;
        events.clear();
        return e;
    }
    std::string events;
};

std::vector<std::string> Numbered(int n)
{
    std::vector<std::string> texts;
    for (int i = 0; i < n; ++i) {
        texts.push_back("entry " + std::to_string(i));
    }
    return texts;
}

class ListBoxTest : public ::testing::Test {
protected:
    // A list of nShow lines (16 pixels each with the built-in font) holding the texts.
    WzGuiListBox *Make(const std::vector<std::string> &texts, int nShow)
    {
        // These pointers borrow from texts. When a test passes a temporary vector, they are valid
        // only until Make returns.
        std::vector<const char *> ptr;
        for (const std::string &t : texts) {
            ptr.push_back(t.c_str());
        }
        // The name "list" is the one the command language test looks up later. The cast gives the
        // absent label a definite pointer type for the overloaded call.
        WzGuiListBox *list = dlg.AddListBox(dlg.MakeIdent("list"), 0, (const char *)nullptr, (long)ptr.size(), ptr.data(), nShow, 20, KXTRUE);
        // Drops whatever building the list reported, so that a test starts with an empty record.
        dlg.Take();
        return list;
    }
    // A window point on entry i while the list shows from its scroll position.
    static void EntryPoint(const WzGuiListBox *list, int i, int &x, int &y)
    {
        int cx0, cy0, cx1, cy1;
        list->GetChoiceRect(cx0, cy0, cx1, cy1);
        // The small offsets put the point inside the row instead of on its edge. With entry 7 at
        // the top, entry 9 gives 144 - 112 + 3 = 35 pixels below the top of the rows. An entry
        // scrolled out of view gives a point outside them.
        x = cx0 + 5;
        y = cy0 + list->GetVerticalLocation(i) - list->GetShowTopY() + 3;
    }
    void PressEntry(WzGuiListBox *list, int i)
    {
        int x, y;
        EntryPoint(list, i, x, y);
        list->LButtonDown(x, y);
        list->LButtonUp(x, y);
    }
    // Declared before the dialog, so the fake input exists before the dialog is built and outlives
    // it.
    FakeGuiInput input;
    ListBoxDialog dlg;
};

TEST_F(ListBoxTest, BuildingGivesTheSizesOfTheLinesAndTheMargins)
{
    WzGuiListBox *list = Make(Numbered(3), 10);
    // The scroll bar's width is part of the list's width even though three entries need no scroll
    // bar, so the width does not depend on the number of entries.
    EXPECT_EQ(20 * 12 + WzGuiObject::defHScrollBar + 2 * WzGuiObject::defHSpaceUnit, list->GetWidth());
    EXPECT_EQ(10 * 16 + WzGuiObject::defVSpaceUnit, list->GetHeight());
    EXPECT_EQ(160, list->GetShowHeight());
    // The total height follows the entries, 3 * 16, while the shown height follows the lines asked
    // for, 10 * 16. The bar stays hidden because 48 fits into 160.
    EXPECT_EQ(48, list->GetTotalHeight());
    int cx0, cy0, cx1, cy1;
    list->GetChoiceRect(cx0, cy0, cx1, cy1);
    EXPECT_EQ(160, cy1 - cy0);
    EXPECT_EQ(KXFALSE, list->IsScrollBarVisible());
    EXPECT_EQ(1, dlg.GetNumItem());

    WzGuiListBox *labelled = dlg.AddEmptyListBox(0, 0, "Files", 4, 10, KXTRUE);
    // A label adds its own 16 pixel line and one more half space: half a unit above the label,
    // half between label and rows, half below the rows.
    EXPECT_EQ(16 + 4 * 16 + 3 * WzGuiObject::defVSpaceUnit / 2, labelled->GetHeight());
    labelled->GetChoiceRect(cx0, cy0, cx1, cy1);
    EXPECT_EQ(64, cy1 - cy0);
    EXPECT_EQ(labelled->GetY0() + WzGuiObject::defVSpaceUnit / 2 + 16 + WzGuiObject::defVSpaceUnit / 2, cy0);
}

// 100 entries of 16 pixels and 160 pixels shown: a page is 10 entries.
TEST_F(ListBoxTest, KeysPageAndScrollTheSelectionIntoView)
{
    WzGuiListBox *list = Make(Numbered(100), 10);
    // The page results below rest on this value, so the test stops here if it differs.
    ASSERT_EQ(10, list->GetAverageNShow());
    // Every row starts with the view at the top. PAGEDOWN from 3 selects 13, whose lower edge is
    // at 224, so the view moves to 224 - 160 = 64. With nothing selected, PAGEDOWN counts from -1
    // and reaches 9, DOWN and PAGEUP reach 0, and UP is not used.
    const struct {
        int start, key;
        KXBOOL used;
        int selection, showTopY;
        const char *events;
    } cases[] = {
        {3, WZKEY_PAGEDOWN, KXTRUE, 13, 13 * 16 + 16 - 160, "sel 3;scroll 0;"},  // 13 becomes the last fully shown entry
        {3, WZKEY_END, KXTRUE, 99, 99 * 16 + 16 - 160, "sel 3;scroll 0;"},
        {50, WZKEY_HOME, KXTRUE, 0, 0, "sel 50;"},  // already at the top: no scroll
        {5, WZKEY_PAGEUP, KXTRUE, 0, 0, "sel 5;"},
        {0, WZKEY_PAGEUP, KXFALSE, 0, 0, ""},
        {0, WZKEY_UP, KXFALSE, 0, 0, ""},
        {99, WZKEY_DOWN, KXFALSE, 99, 0, ""},
        {4, WZKEY_WHEELDOWN, KXTRUE, 5, 0, "sel 4;"},
        {4, WZKEY_WHEELUP, KXTRUE, 3, 0, "sel 4;"},
        {-1, WZKEY_UP, KXFALSE, -1, 0, ""},
        {-1, WZKEY_DOWN, KXTRUE, 0, 0, "sel -1;"},
        {-1, WZKEY_PAGEUP, KXTRUE, 0, 0, "sel -1;"},
        {-1, WZKEY_PAGEDOWN, KXTRUE, 9, 0, "sel -1;"},
        {4, WZKEY_A, KXFALSE, 4, 0, ""},
    };
    for (const auto &c : cases) {
        list->Select(c.start);
        // Has to follow Select, which may scroll by itself. In the row with 99 and DOWN the
        // selected entry is thus out of view, and a key that is not used must not bring it back.
        list->SetShowTop(0);
        dlg.Take();
        EXPECT_EQ(c.used, list->KeyIn(c.key, KXFALSE, KXFALSE, KXFALSE)) << c.start << " key " << c.key;
        EXPECT_EQ(c.selection, list->GetSelection()) << c.start << " key " << c.key;
        EXPECT_EQ(c.showTopY, list->GetShowTopY()) << c.start << " key " << c.key;
        EXPECT_EQ(c.events, dlg.Take()) << c.start << " key " << c.key;
        EXPECT_EQ(KXFALSE, list->CheckAndClearSelectionChange());  // keys do not set the press flag
    }
    // Going up aligns the new entry with the top of the view, where going down aligned it with the
    // bottom: 19 * 16 = 304, coming from 320.
    list->Select(20);
    list->SetShowTop(20);
    dlg.Take();
    list->KeyIn(WZKEY_UP, KXFALSE, KXFALSE, KXFALSE);  // above the view: it starts at the new entry
    EXPECT_EQ(19 * 16, list->GetShowTopY());
    EXPECT_EQ("sel 20;scroll 320;", dlg.Take());
}

TEST_F(ListBoxTest, ASecondPressWithin999MsIsADoubleClickAndAThirdIsNot)
{
    WzGuiListBox *list = Make(Numbered(5), 5);
    // Each time is counted from the previous step. The press at +300 is no double click, but it is
    // recorded at its real time, which is why the one 999 ms later is. In the last row the press
    // on entry 2 first selects it, and only the second one there is a double click.
    const struct {
        int after, entry;
        const char *events;
        KXBOOL doubleClicked;
    } steps[] = {
        {0, 1, "sel -1;", KXFALSE},                            // selects
        {500, 1, "double 1;", KXTRUE}, {300, 1, "", KXFALSE},  // recorded 10 s early: not another double click
        {999, 1, "double 1;", KXTRUE},                         // 999 ms after the previous press still counts
        {1000, 1, "", KXFALSE},                                // the previous press counted 10 s early
        {1000, 1, "", KXFALSE},                                // 1000 ms is too late
        {100, 2, "sel 1;", KXFALSE},   {100, 2, "double 2;", KXTRUE},
    };
    for (const auto &s : steps) {
        FakeGuiInput::now += s.after;
        PressEntry(list, s.entry);
        EXPECT_EQ(s.events, dlg.Take()) << "+" << s.after << " on " << s.entry;
        EXPECT_EQ(s.doubleClicked, list->CheckAndClearDoubleClick()) << "+" << s.after << " on " << s.entry;
        // This clock shows the real time of the press even after a double click, so the time
        // recorded 10 s early must not leak into it.
        EXPECT_EQ((unsigned int)FakeGuiInput::now, list->GetLastChangeClock());
    }
    // The loop never read this flag, so it is still set by the presses that changed the selection.
    // The second call shows that reading clears it.
    EXPECT_EQ(KXTRUE, list->CheckAndClearSelectionChange());
    EXPECT_EQ(KXFALSE, list->CheckAndClearSelectionChange());
}

TEST_F(ListBoxTest, FirstLetterSearchWrapsAroundAndSkipsTheCurrentEntry)
{
    // Two entries share a first letter in different case, and the empty text has no first letter
    // at all, so the search has to pass over it.
    WzGuiListBox *list = Make({"apple", "Banana", "blueberry", "maps", ""}, 5);
    list->SetDirectoryFlag(3, KXTRUE);
    // Each search begins after the current entry: from 1, 'b' finds 2, then wraps round to 1. The
    // second 'a' fails because the only match is already selected. '*' finds nothing although
    // entry 3 is drawn with a prefix that starts with it.
    const struct {
        int ch;
        KXBOOL used;
        int selection;
    } steps[] = {
        {'b', KXTRUE, 2}, {'b', KXTRUE, 1}, {'B', KXTRUE, 2}, {'a', KXTRUE, 0}, {'a', KXFALSE, 0}, {'z', KXFALSE, 0}, {'m', KXTRUE, 3}, {'*', KXFALSE, 3},
    };
    list->Select(1);
    for (const auto &s : steps) {
        EXPECT_EQ(s.used, list->CharIn(s.ch)) << (char)s.ch;
        EXPECT_EQ(s.selection, list->GetSelection()) << (char)s.ch;
    }
    list->SelectByString("maps", KXFALSE);  // the prefix is not part of the text
    EXPECT_EQ(3, list->GetSelection());
    EXPECT_EQ(KXTRUE, list->IsDirectory(3));
    KxString text;
    ASSERT_EQ(KXTRUE, list->GetString(text, 3));
    EXPECT_STREQ("maps", text.Txt());
    int w, h;
    // The recorded call is recognised by its size: only a bitmap as wide as the prefixed text, at
    // the height of row 3, counts.
    WzGuiObject::GetAsciiStringBitmapSize(w, h, "*DIR*maps");
    int cx0, cy0, cx1, cy1;
    list->GetChoiceRect(cx0, cy0, cx1, cy1);
    RecordingDrawing out;
    list->Draw(KXFALSE, KXFALSE, KxBlack(), KxWhite(), KxBlack(), KxWhite(), KxWhite());
    bool found = false;
    for (const RecordedDrawing &c : out.calls) {
        found = found || (c.op == "Bitmap" && c.v[1] == cy0 + 3 * 16 && c.v[2] == w);
    }
    EXPECT_TRUE(found) << "the directory entry shows the prefix";
}

TEST_F(ListBoxTest, SelectionByStringSelectsEveryEqualEntry)
{
    WzGuiListBox *list = Make({"alpha", "beta", "alpha", "gamma"}, 2);
    list->SelectByString("alpha", KXFALSE);
    EXPECT_EQ(KXTRUE, list->IsSelected(0));
    EXPECT_EQ(KXFALSE, list->IsSelected(1));
    EXPECT_EQ(KXTRUE, list->IsSelected(2));
    // With several entries selected, the lowest index is reported.
    EXPECT_EQ(0, list->GetSelection());
    EXPECT_EQ(32, list->GetShowTopY());  // the view at the last equal entry, lowered to the largest position
    list->SelectByString("delta", KXFALSE);
    EXPECT_EQ(-1, list->GetSelection());
    // The last argument decides what a text without a match does: KXFALSE leaves nothing selected,
    // KXTRUE falls back to entry 0. Both drop the earlier selection.
    list->SelectByString("delta", KXTRUE);
    EXPECT_EQ(0, list->GetSelection());
    EXPECT_EQ(KXFALSE, list->IsSelected(2));
    EXPECT_STREQ("alpha", list->GetSelectedString().Txt());
}

TEST_F(ListBoxTest, MultipleSelectionTogglesWithCtrlAndIgnoresKeys)
{
    WzGuiListBox *list = Make(Numbered(10), 10);
    list->SetMultiSelect(KXTRUE);
    FakeGuiInput::Hold(WZKEY_CTRL);
    PressEntry(list, 2);
    FakeGuiInput::now += 2000;
    PressEntry(list, 5);
    // In this mode the hook reports -1 as the previous selection, even for the second press, when
    // entry 2 was already selected.
    EXPECT_EQ("sel -1;sel -1;", dlg.Take());
    EXPECT_EQ(KXTRUE, list->IsSelected(2));
    EXPECT_EQ(KXTRUE, list->IsSelected(5));
    FakeGuiInput::ReleaseAll();
    FakeGuiInput::now += 2000;
    // Without CTRL the press replaces the whole selection, so 2 and 5 go.
    PressEntry(list, 7);
    EXPECT_EQ("sel -1;", dlg.Take());
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(i == 7 ? KXTRUE : KXFALSE, list->IsSelected(i)) << i;
    }
    FakeGuiInput::now += 300;
    PressEntry(list, 7);  // a plain press on the only selected entry: nothing changes, but it is a double click
    EXPECT_EQ(KXTRUE, list->IsSelected(7));
    EXPECT_EQ("double 7;", dlg.Take());
    EXPECT_EQ(KXFALSE, list->KeyIn(WZKEY_DOWN, KXFALSE, KXFALSE, KXFALSE));
    // All texts begin with 'e', so it is the mode that refuses the letter, not a lack of matches.
    EXPECT_EQ(KXFALSE, list->CharIn('e'));
    EXPECT_EQ(7, list->GetSelection());
}

TEST_F(ListBoxTest, AHeldArrowStepsAtOnceAfter400MsAndThenEvery100Ms)
{
    // 13 entries take 208 pixels and 160 are shown, which leaves 48 pixels, or three steps, to
    // scroll.
    WzGuiListBox *list = Make(Numbered(13), 10);
    ASSERT_EQ(KXTRUE, list->IsScrollBarVisible());
    int sx0, sy0, sx1, sy1;
    list->GetScrollBarRect(sx0, sy0, sx1, sy1);
    const int x = sx0 + 2, y = sy1 - 2;  // on the down arrow
    list->LButtonDown(x, y);
    EXPECT_EQ(16, list->GetShowTopY());
    EXPECT_EQ("scroll 0;", dlg.Take());
    const struct {
        int at, showTopY;
    } polls[] = {{400, 16}, {401, 32}, {450, 32}, {501, 48}, {700, 48}};  // 48 shows the last entry: no further step
    const int start = FakeGuiInput::now;
    for (const auto &p : polls) {
        FakeGuiInput::now = start + p.at;
        list->SetMouseState(KXTRUE, KXFALSE, KXFALSE, x, y);
        EXPECT_EQ(p.showTopY, list->GetShowTopY()) << "at " << p.at;
    }
    // One event for each step taken while polling. The poll at 700 reports nothing because the
    // position could not change.
    EXPECT_EQ("scroll 16;scroll 32;", dlg.Take());
    EXPECT_EQ(12, list->GetCurrentShowBottom());
}

TEST_F(ListBoxTest, DraggingTheSliderFollowsThePointerAndReleaseEndsIt)
{
    WzGuiListBox *list = Make(Numbered(40), 10);
    int tx0, ty0, tx1, ty1;
    list->GetScrollBarSliderRect(tx0, ty0, tx1, ty1);
    const int mid = (ty0 + ty1) / 2;
    list->LButtonDown(tx0 + 1, mid);
    // The pointer's share of the slider column is taken as a share of all 640 pixels of entries,
    // so the middle gives about 320. The bottom would give 640 and is held at 480.
    EXPECT_EQ((mid - ty0) * 640 / (ty1 - ty0), list->GetShowTopY());
    EXPECT_EQ(KXTRUE, list->IsCapturingScrollBar());
    list->SetMouseState(KXTRUE, KXFALSE, KXFALSE, tx0 - 50, ty1);  // captured: sideways is fine; the bottom is the largest position
    EXPECT_EQ(640 - 160, list->GetShowTopY());
    // The call that reports the button as up only ends the capture: the pointer is at the top of
    // the column, yet the position stays.
    list->SetMouseState(KXFALSE, KXFALSE, KXFALSE, tx0 - 50, ty0);
    EXPECT_EQ(KXFALSE, list->IsCapturingScrollBar());
    list->SetMouseState(KXTRUE, KXFALSE, KXFALSE, tx0 - 50, ty0);  // not captured and off the column: nothing moves
    EXPECT_EQ(640 - 160, list->GetShowTopY());
}

TEST_F(ListBoxTest, EmptyListsAndOutOfRangeIndexesChangeNothing)
{
    WzGuiListBox *list = Make({}, 4);
    EXPECT_EQ(KXFALSE, list->KeyIn(WZKEY_DOWN, KXFALSE, KXFALSE, KXFALSE));
    EXPECT_EQ(KXFALSE, list->CharIn('a'));
    PressEntry(list, 0);
    EXPECT_EQ("", dlg.Take());
    EXPECT_EQ(KXFALSE, list->IsScrollBarVisible());
    EXPECT_EQ(-1, list->GetSelection());
    EXPECT_EQ(0, list->GetShowTop());
    // The two getters fail differently: GetString leaves the caller's text alone,
    // GetSelectedString empties it.
    KxString out("kept");
    EXPECT_EQ(KXFALSE, list->GetString(out, 0));
    EXPECT_STREQ("kept", out.Txt());
    EXPECT_EQ(KXFALSE, list->GetSelectedString(out));
    EXPECT_STREQ("", out.Txt());
    EXPECT_EQ(KXFALSE, list->DeleteString(0));
    EXPECT_EQ(KXFALSE, list->SetString(-1, "x"));
    EXPECT_EQ(0, list->GetIntAttrib(3));

    for (int i = 0; i < 4; ++i) {
        list->AddString("row", KXFALSE);  // exactly fills the view
    }
    EXPECT_EQ(KXFALSE, list->IsScrollBarVisible());
    // KXTRUE also selects the new entry. It is the fifth in a view of four, so the scroll bar
    // appears.
    list->AddString("one more", KXTRUE);
    EXPECT_EQ(KXTRUE, list->IsScrollBarVisible());
    EXPECT_EQ(4, list->GetSelection());
    // Entry 4 would start at 64, but five entries leave only 80 - 64 = 16 pixels to scroll.
    list->SetShowTop(4);
    list->Select(5);  // past the end: nothing
    EXPECT_EQ(4, list->GetSelection());
    EXPECT_EQ(16, list->GetShowTopY());
    list->Select(-1);  // clears and scrolls to the top
    EXPECT_EQ(-1, list->GetSelection());
    EXPECT_EQ(0, list->GetShowTopY());
    EXPECT_EQ(KXTRUE, list->DeleteString(0));
    EXPECT_EQ(64, list->GetTotalHeight());
    list->ClearChoice();
    EXPECT_EQ(0, list->GetTotalHeight());
}

TEST_F(ListBoxTest, ThePressDecidesTheEntryUnderThePointerAfterScrolling)
{
    WzGuiListBox *list = Make(Numbered(30), 10);
    list->SetShowTop(7);
    EXPECT_EQ(7, list->GetCurrentShowTop());
    // The view covers pixels 112 to 272, and the bottom is the entry that starts at 272, one past
    // the last fully shown entry, 16.
    EXPECT_EQ(17, list->GetCurrentShowBottom());
    int x, y;
    EntryPoint(list, 9, x, y);
    EXPECT_EQ(9, list->GetChoiceByCoord(x, y));
    EXPECT_EQ(-1, list->GetChoiceByCoord(list->GetX0() - 1, y));
    const WzVec2i c = list->GetCenter();  // SPACE or the shortcut key presses the centre
    dlg.SetFocus(list);
    dlg.KeyIn(WZKEY_SPACE, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_EQ(list->GetChoiceByCoord(c.x, c.y), list->GetSelection());
    // The centre lies 80 pixels, or five rows, below the top of the view.
    EXPECT_EQ(7 + 5, list->GetSelection());
}

TEST_F(ListBoxTest, DrawingCopiesOnlyTheShownEntriesInsideTheClip)
{
    WzGuiListBox *list = Make(Numbered(30), 4);
    list->SetShowTop(10);
    // Entry 11 is already in view, so selecting it leaves entry 10 at the top.
    list->Select(11);
    int cx0, cy0, cx1, cy1;
    list->GetChoiceRect(cx0, cy0, cx1, cy1);
    RecordingDrawing out;
    list->Draw(KXFALSE, KXFALSE, KxBlack(), KxWhite(), KxBlack(), KxWhite(), KxWhite());
    std::vector<double> bitmapY;
    int clips = 0, noClips = 0, selectedBands = 0;
    double rowClipRight = 0.0;
    for (const RecordedDrawing &c : out.calls) {
        if (c.op == "Bitmap" && c.v[0] == cx0) {
            bitmapY.push_back(c.v[1]);
        }
        if (c.op == "Clip" && clips == 1) {  // the second: the rows'
            rowClipRight = c.v[0] + c.v[2];
        }
        clips += (c.op == "Clip" ? 1 : 0);
        noClips += (c.op == "NoClip" ? 1 : 0);
        // Entry 11 is the second row shown, from 16 to 32. For a filled rectangle the fourth value
        // is the lower edge, while a clip stores its width in the third.
        if (c.op == "FillRect" && c.col[0].Ri() == WzGuiObject::defListActiveBgCol.Ri() && c.v[1] == cy0 + 16 && c.v[3] == cy0 + 32) {
            ++selectedBands;
        }
    }
    // Entries 10 to 13, the ones the view shows: entry 9 lies wholly above it, and entry 11's
    // band fills its own cell.
    const std::vector<double> expected = {(double)cy0, (double)cy0 + 16, (double)cy0 + 32, (double)cy0 + 48};
    EXPECT_EQ(expected, bitmapY);
    EXPECT_EQ(3, clips);  // the list, its rows left of the scroll bar, the scroll bar
    int sx0, sy0, sx1, sy1;
    list->GetScrollBarRect(sx0, sy0, sx1, sy1);
    EXPECT_EQ(sx0, rowClipRight) << "the rows stop at the scroll bar";
    EXPECT_EQ(1, noClips);
    EXPECT_EQ(1, selectedBands);
}

TEST_F(ListBoxTest, TheCommandLanguageSelectsByIndexAndByText)
{
    WzGuiListBox *list = Make({"north", "south", "east"}, 3);
    // The cases build on each other, each starting from the selection the last one left. An
    // unknown text clears the selection and fires the hook, while index 7 finds nothing selected
    // and so reports nothing.
    const struct {
        bool byText;
        int index;
        const char *text;
        int selection;
        const char *events;
    } cases[] = {
        {false, 2, "", 2, "sel -1;"},    {false, 2, "", 2, ""},  // already selected: no hook
        {true, 0, "north", 0, "sel 2;"}, {true, 0, "west", -1, "sel 0;"}, {false, 7, "", -1, ""},
    };
    for (const auto &c : cases) {
        const KXBOOL got = (c.byText ? dlg.VirtualSelect("list", KxString(c.text)) : dlg.VirtualSelect("list", c.index));
        // Success means that the named control was found, even if the entry was not. An unknown
        // name fails, as the check after the loop shows.
        EXPECT_EQ(KXTRUE, got);
        EXPECT_EQ(c.selection, list->GetSelection());
        EXPECT_EQ(c.events, dlg.Take());
    }
    EXPECT_EQ(KXFALSE, dlg.VirtualSelect("nothing", 1));
    dlg.SetFocus(list);
    // The focused list claims letters, digits and the up and down arrows. PAGEDOWN is not claimed
    // here, although KeyIn uses it.
    const struct {
        int key;
        KXBOOL eats;
    } keys[] = {{WZKEY_0, KXTRUE}, {WZKEY_Z, KXTRUE}, {WZKEY_UP, KXTRUE}, {WZKEY_DOWN, KXTRUE}, {WZKEY_ESC, KXFALSE}, {WZKEY_PAGEDOWN, KXFALSE}};
    for (const auto &k : keys) {
        EXPECT_EQ(k.eats, dlg.MayEatThisKeyStroke(k.key, KXFALSE, KXFALSE, KXFALSE)) << k.key;
    }
}

TEST_F(ListBoxTest, RebuildingReusesTheReleasedLists)
{
    WzGuiListBox *first = Make(Numbered(3), 3);
    first->Select(1);
    // Taken after the first list is filled. Its three items, released by Initialize, are enough
    // for the two of the second list, so the counter must stand still.
    const int blocks = KxNPreAllocListItem.load();
    dlg.Initialize();
    EXPECT_EQ(0, dlg.GetNumItem());
    WzGuiListBox *again = Make(Numbered(2), 3);
    EXPECT_EQ(blocks, KxNPreAllocListItem.load());  // no new block of items
    EXPECT_EQ(2, again->GetNumChoice());
    EXPECT_EQ(-1, again->GetSelection());
}

}  // namespace
