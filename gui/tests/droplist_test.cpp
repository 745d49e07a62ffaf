/*
 * Drives a drop list and its pop-up through a dialog with simulated mouse and key input, then
 * checks the choice, the open state, the text on the face and the notifications. The dialog
 * subclass appends notifications to a string, and the tests read and empty it in between, so a
 * check sees just what happened since the last one. Click points are computed from the widgets'
 * present geometry, so they follow the pop-up when it moves or scrolls. The placement function is
 * tested on its own with a table of windows, and later tests click in lists that a window edge has
 * pushed or shortened.
 */
#include <gtest/gtest.h>

#include <string>

#include "gui/tests/gui_support.h"
#include "gui/wzguidialog.h"
#include "platform/wzkeycode.h"

namespace {

// Both handlers append to one string in the order of the calls, so a test can check that the inner
// list reports before the drop list. The number is the choice before the change, -1 for none.
class DropListDialog : public WzGuiDialog {
public:
    void OnListBoxSelChange(WzGuiListBox *, int previous) override { events += "list " + std::to_string(previous) + ";"; }
    void OnDropListSelChange(WzGuiDropList *, int previous) override { events += "drop " + std::to_string(previous) + ";"; }
    std::string Take(void)
    {
        // The text is copied before it is cleared, so a second call with no input in between
        // returns an empty string.
        std::string e = events;
        events.clear();
        return e;
    }
    std::string events;
};

// Eight entries against the four lines shown make the pop-up scroll. Only "green" begins with g,
// which the test of typed letters relies on.
const char *const colours[] = {"red", "green", "blue", "cyan", "magenta", "yellow", "white", "black"};

class DropListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        drop = dlg.AddDropList(dlg.MakeIdent("colour"), 0, "Colour", 8, colours, 4, 10, 12, KXTRUE);
        // Added after the drop list: Tab moves the focus from the list to this button, and the
        // drawing test uses it as an item that must come before the pop-up.
        ok = dlg.AddTextButton(dlg.MakeIdent("ok"), 0, WZGUIBUTTONTYPE_PUSH, "OK", KXTRUE);
    }
    // A point on entry i of the pop-up (at its present position and scroll).
    void EntryPoint(int i, int &x, int &y) const
    {
        const WzGuiListBox &list = drop->GetListBox();
        x = list.GetX0() + 5;
        // Entries are 16 pixels high below a one-pixel edge, and the scroll offset is taken off.
        // Entry 7 in a list scrolled by 96 lies at 1 + 112 - 96 + 3 = 20 pixels below the list's
        // top.
        y = list.GetY0() + 1 + 16 * i - list.GetShowTopY() + 3;
    }
    void Face(int &x, int &y) const
    {
        x = drop->GetX0() + 5;
        y = drop->GetY0() + 5;
    }
    void Click(int x, int y)
    {
        // The dialog is told the state of the buttons, not events, so a click takes two calls at
        // the same point: button down, then up.
        dlg.SetMouseState(KXTRUE, KXFALSE, KXFALSE, x, y);
        dlg.SetMouseState(KXFALSE, KXFALSE, KXFALSE, x, y);
    }
    int FaceWidth(const char *text) const
    {
        // Measures the text as a bitmap, so that a test can tell which entry the face shows by
        // comparing widths instead of pixels.
        int w = 0, h = 0;
        WzGuiObject::GetAsciiStringBitmapSize(w, h, text);
        return w;
    }
    // Declared ahead of the dialog, so the fake input exists before the dialog is built and is
    // destroyed after it.
    FakeGuiInput input;
    DropListDialog dlg;
    WzGuiDropList *drop;
    WzGuiButton *ok;
};

TEST_F(DropListTest, BuildingPlacesTheFaceAndHangsThePopUpBelowIt)
{
    EXPECT_EQ(12 * 12, drop->GetWidth());
    EXPECT_EQ(16 + 8, drop->GetHeight());
    const WzGuiListBox &list = drop->GetListBox();
    EXPECT_EQ(drop->GetX0(), list.GetX0());
    EXPECT_EQ(drop->GetY0() + 24, list.GetY0());
    EXPECT_EQ(12 * 12, list.GetWidth());
    // The list is 16 pixels higher than the 4 * 16 = 64 that it shows of its entries.
    EXPECT_EQ(5 * 16, list.GetHeight());
    EXPECT_EQ(64, list.GetShowHeight());
    EXPECT_EQ(8, drop->GetNumChoice());
    EXPECT_EQ(-1, drop->GetSelection());
    EXPECT_EQ(KXTRUE, drop->GetFaceBitmap().IsEmpty());
    EXPECT_EQ(2, dlg.GetNumItem());  // the face, not its inner list
    EXPECT_EQ(drop->GetIdent(), list.GetIdent());
}

TEST_F(DropListTest, AClickOnTheFaceOpensAndAClickOnAnEntryChoosesAndCloses)
{
    int x, y;
    Face(x, y);
    Click(x, y);
    EXPECT_EQ(KXTRUE, drop->IsOpen());
    EXPECT_EQ(drop, dlg.GetPopUp());
    EntryPoint(3, x, y);
    Click(x, y);
    EXPECT_EQ("list -1;drop -1;", dlg.Take());  // the inner list first
    EXPECT_EQ(3, drop->GetSelection());
    EXPECT_EQ(KXFALSE, drop->IsOpen());
    EXPECT_EQ(nullptr, dlg.GetPopUp());
    EXPECT_EQ(FaceWidth("cyan"), drop->GetFaceBitmap().GetWidth());
    EXPECT_EQ(KXTRUE, drop->CheckAndClearSelectionChange());

    Face(x, y);
    Click(x, y);  // open again, then a click on the face closes without a change
    Click(x, y);
    EXPECT_EQ(KXFALSE, drop->IsOpen());
    EXPECT_EQ(3, drop->GetSelection());
    EXPECT_EQ("", dlg.Take());

    Click(x, y);
    EntryPoint(3, x, y);  // the entry already chosen: closes, no notification of the face
    Click(x, y);
    EXPECT_EQ(KXFALSE, drop->IsOpen());
    EXPECT_EQ("", dlg.Take());
}

// While the button stays down the inner list's selection follows the pointer, but the drop list's
// own choice stays at -1 and nothing is notified. The release makes the choice and reports the
// drop list only, unlike a separate click on an entry, which reports the inner list too.
TEST_F(DropListTest, DraggingShowsEachEntryOnTheFaceAndOnlyTheReleaseChooses)
{
    int x, y;
    Face(x, y);
    dlg.SetMouseState(KXTRUE, KXFALSE, KXFALSE, x, y);
    ASSERT_EQ(KXTRUE, drop->IsOpen());
    for (int i = 1; i <= 3; ++i) {
        EntryPoint(i, x, y);
        dlg.SetMouseState(KXTRUE, KXFALSE, KXFALSE, x, y);
        EXPECT_EQ(i, drop->GetListBox().GetSelection());
        EXPECT_EQ(FaceWidth(colours[i]), drop->GetFaceBitmap().GetWidth()) << i;
        EXPECT_EQ(-1, drop->GetSelection());
    }
    EXPECT_EQ("", dlg.Take());
    dlg.SetMouseState(KXFALSE, KXFALSE, KXFALSE, x, y);
    EXPECT_EQ(3, drop->GetSelection());
    EXPECT_EQ("drop -1;", dlg.Take());
    EXPECT_EQ(KXFALSE, drop->IsOpen());
}

TEST_F(DropListTest, ReleasingOnThePopUpsScrollBarKeepsItOpen)
{
    int x, y;
    Face(x, y);
    Click(x, y);
    ASSERT_EQ(KXTRUE, drop->GetListBox().IsScrollBarVisible());
    int sx0, sy0, sx1, sy1;
    drop->GetListBox().GetScrollBarRect(sx0, sy0, sx1, sy1);
    // Two pixels above the bar's lower end lies the down arrow. One click moves the view by one
    // entry, 16 pixels.
    Click(sx0 + 1, sy1 - 2);  // the down arrow scrolls
    EXPECT_EQ(KXTRUE, drop->IsOpen());
    EXPECT_EQ(16, drop->GetListBox().GetShowTopY());
    int tx0, ty0, tx1, ty1;
    drop->GetListBox().GetScrollBarSliderRect(tx0, ty0, tx1, ty1);
    dlg.SetMouseState(KXTRUE, KXFALSE, KXFALSE, tx0 + 1, ty0 + 1);  // grab the slider
    dlg.SetMouseState(KXTRUE, KXFALSE, KXFALSE, tx0 - 30, ty1);     // drag it off the column
    // The button comes up left of the bar, yet no entry is chosen and the list stays open, because
    // the drag began on the slider.
    dlg.SetMouseState(KXFALSE, KXFALSE, KXFALSE, tx0 - 30, ty1);
    EXPECT_EQ(KXTRUE, drop->IsOpen());
    EXPECT_EQ(-1, drop->GetSelection());
    Click(drop->GetX0() + drop->GetWidth() + 200, drop->GetY0());  // a press outside closes
    EXPECT_EQ(KXFALSE, drop->IsOpen());
}

TEST_F(DropListTest, KeysChooseWhileClosedAndOpenOrClose)
{
    // The rows run in order on the same drop list, each from the state the row before left, so
    // they cannot be reordered alone. Escape is used only while the list is open, and End on the
    // last entry is reported as unused and notifies nobody.
    const struct {
        int key;
        KXBOOL used, open;
        int selection;
        const char *events;
    } steps[] = {
        {WZKEY_DOWN, KXTRUE, KXFALSE, 0, "list -1;drop -1;"},
        {WZKEY_DOWN, KXTRUE, KXFALSE, 1, "list 0;drop 0;"},
        {WZKEY_ESC, KXFALSE, KXFALSE, 1, ""},
        {WZKEY_ENTER, KXTRUE, KXTRUE, 1, ""},
        {WZKEY_END, KXTRUE, KXTRUE, 7, "list 1;drop 1;"},
        {WZKEY_END, KXFALSE, KXTRUE, 7, ""},
        {WZKEY_ESC, KXTRUE, KXFALSE, 7, ""},
        {WZKEY_ENTER, KXTRUE, KXTRUE, 7, ""},
        {WZKEY_ENTER, KXTRUE, KXFALSE, 7, ""},
    };
    for (const auto &s : steps) {
        EXPECT_EQ(s.used, drop->KeyIn(s.key, KXFALSE, KXFALSE, KXFALSE)) << s.key;
        EXPECT_EQ(s.open, drop->IsOpen()) << s.key;
        EXPECT_EQ(s.selection, drop->GetSelection()) << s.key;
        // One side is a std::string, so the comparison is by content and not by pointer.
        EXPECT_EQ(s.events, dlg.Take()) << s.key;
    }
    EXPECT_EQ(FaceWidth("black"), drop->GetFaceBitmap().GetWidth());
    // A letter chooses in the closed list too: g goes from "black" (7) to "green" (1), with the
    // same two notifications as a key.
    EXPECT_EQ(KXTRUE, drop->CharIn('g'));
    EXPECT_EQ(1, drop->GetSelection());
    EXPECT_EQ("list 7;drop 7;", dlg.Take());
}

TEST_F(DropListTest, NewEntriesEmptyTheFaceAndClearingForgetsTheChoice)
{
    drop->Select(2);
    EXPECT_EQ(FaceWidth("blue"), drop->GetFaceBitmap().GetWidth());
    const char *const other[] = {"one", "two", "three"};
    // Replacing the entries leaves the index alone but empties the face, so index 2 now names
    // "three" instead of "blue".
    drop->SetChoice(3, other);
    EXPECT_EQ(KXTRUE, drop->GetFaceBitmap().IsEmpty());
    EXPECT_EQ(2, drop->GetSelection());  // kept until a Select
    KxString text;
    EXPECT_EQ(KXTRUE, drop->GetSelectedString(text));
    EXPECT_STREQ("three", text.Txt());
    drop->Select(7);  // past the end: the choice stays as the list has it (none)
    EXPECT_EQ(-1, drop->GetSelection());
    drop->SelectByString("two", KXFALSE);
    EXPECT_EQ(1, drop->GetSelection());
    EXPECT_EQ(3, drop->AddString("four", KXTRUE));
    EXPECT_EQ(3, drop->GetSelection());
    drop->ClearChoice();
    EXPECT_EQ(-1, drop->GetSelection());
    EXPECT_EQ(KXTRUE, drop->GetFaceBitmap().IsEmpty());
    // With nothing chosen the call fails and also empties the string, which still held "three".
    EXPECT_EQ(KXFALSE, drop->GetSelectedString(text));
    EXPECT_STREQ("", text.Txt());
}

TEST_F(DropListTest, TabClosesTheOpenPopUpSoThatItTakesNoMoreClicks)
{
    dlg.SetFocus(drop);
    int x, y;
    Face(x, y);
    Click(x, y);
    ASSERT_EQ(KXTRUE, drop->IsOpen());
    EXPECT_EQ(KXTRUE, dlg.KeyIn(WZKEY_TAB, KXFALSE, KXFALSE, KXFALSE));
    EXPECT_EQ(KXFALSE, drop->IsOpen());
    EXPECT_EQ(nullptr, dlg.GetPopUp());
    EXPECT_EQ(ok, dlg.GetFocus());
    // The closed list still gives its last rectangle, so this point is where entry 1 was drawn.
    EntryPoint(1, x, y);
    Click(x, y);  // where the pop-up was: reaches the item below (none here), not the list
    EXPECT_EQ(-1, drop->GetSelection());
    EXPECT_EQ("", dlg.Take());
}

TEST_F(DropListTest, SpaceOnTheFocusedListPressesTheFace)
{
    dlg.SetFocus(drop);
    dlg.KeyIn(WZKEY_SPACE, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_EQ(KXTRUE, drop->IsOpen());
    dlg.KeyIn(WZKEY_SPACE, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_EQ(KXFALSE, drop->IsOpen());
    EXPECT_EQ(KXTRUE, dlg.MayEatThisKeyStroke(WZKEY_DOWN, KXFALSE, KXFALSE, KXFALSE));
    // The focused list claims the down arrow but not Enter, although its own KeyIn would open the
    // pop-up on Enter.
    EXPECT_EQ(KXFALSE, dlg.MayEatThisKeyStroke(WZKEY_ENTER, KXFALSE, KXFALSE, KXFALSE));
}

TEST_F(DropListTest, TheCommandLanguageChoosesByIndexAndText)
{
    EXPECT_EQ(KXTRUE, dlg.VirtualSelect("colour", 4));
    EXPECT_EQ(4, drop->GetSelection());
    // A choice by command reports the drop list alone, without the inner list's message. Choosing
    // the same index again still succeeds but reports nothing.
    EXPECT_EQ("drop -1;", dlg.Take());
    EXPECT_EQ(KXTRUE, dlg.VirtualSelect("colour", 4));
    EXPECT_EQ("", dlg.Take());
    // The explicit KxString selects the overload that looks an entry up by its text instead of its
    // index.
    EXPECT_EQ(KXTRUE, dlg.VirtualSelect("colour", KxString("white")));
    EXPECT_EQ(6, drop->GetSelection());
    EXPECT_EQ("drop 4;", dlg.Take());
    EXPECT_EQ(FaceWidth("white"), drop->GetFaceBitmap().GetWidth());
}

// Across, the list is moved left until it fits: a face at 700 would end at 844 in a window of 800,
// so the list starts at 800 - 144 = 656. It never starts left of 0, and a window of 100 cuts the
// width to 100.
TEST(DropListPopUpPlaceTest, TheOpenListLiesInsideTheWindow)
{
    // A pop-up of 4 lines of 16 pixels (80 pixels high, 64 shown) and 144 pixels wide,
    // opened from a face 24 pixels high.
    const struct {
        const char *name;
        int faceX0, faceY0, winWid, winHei;
        // Down, the list goes below the face, or above it if only that side has room: 540 + 24 +
        // 80 passes 600, so it starts at 540 - 80 = 460. If neither side fits, the roomier one
        // takes whole lines: 56 pixels below against 40 above give a height of 48, of which 32 are
        // shown.
        WzGuiPopUpRect expected;
    } cases[] = {
        {"fits", 100, 100, 800, 600, {100, 124, 144, 80, 64}},
        {"ends on the right edge", 656, 100, 800, 600, {656, 124, 144, 80, 64}},
        {"ends on the bottom edge", 100, 496, 800, 600, {100, 520, 144, 80, 64}},
        {"past the right edge", 700, 100, 800, 600, {656, 124, 144, 80, 64}},
        {"past the bottom edge", 100, 540, 800, 600, {100, 460, 144, 80, 64}},
        {"past both", 700, 540, 800, 600, {656, 460, 144, 80, 64}},
        {"face beyond the right edge", 900, 100, 800, 600, {656, 124, 144, 80, 64}},
        {"window narrower than the list", 20, 100, 100, 600, {0, 124, 100, 80, 64}},
        {"shortened below", 10, 40, 800, 120, {10, 64, 144, 48, 32}},
        {"shortened above", 10, 70, 800, 120, {10, 6, 144, 64, 48}},
        {"too short for two lines", 10, 0, 800, 30, {10, 0, 144, 48, 32}},
        {"no window known", 700, 540, 0, 0, {700, 564, 144, 80, 64}},
    };
    // Two rows leave the rule of staying inside: a window 30 high still gets two lines, 48 pixels
    // from the top, and a window size of 0 by 0 means no limits at all.
    for (const auto &c : cases) {
        const WzGuiPopUpRect got = WzGuiPlaceDropListPopUp(c.faceX0, c.faceY0, 24, 144, 4, 16, c.winWid, c.winHei);
        EXPECT_EQ(c.expected.x0, got.x0) << c.name;
        EXPECT_EQ(c.expected.y0, got.y0) << c.name;
        EXPECT_EQ(c.expected.wid, got.wid) << c.name;
        EXPECT_EQ(c.expected.hei, got.hei) << c.name;
        EXPECT_EQ(c.expected.showHeight, got.showHeight) << c.name;
    }
}

TEST(DropListPopUpPlaceTest, AListOfFewLinesIsNotLengthened)
{
    // The minimum of two lines does not apply to a list with one: 16 for the entry and 16 more
    // give 32.
    const WzGuiPopUpRect got = WzGuiPlaceDropListPopUp(0, 0, 24, 144, 1, 16, 800, 30);
    EXPECT_EQ(32, got.hei);
    EXPECT_EQ(16, got.showHeight);
}

TEST_F(DropListTest, AClickOnAnEntryOfAPushedListChoosesThatEntry)
{
    // Not used by name again, but while it exists the placement has a window size to work with.
    RecordingDrawing window;  // 800 x 600
    dlg.Move(720, 560);       // the face passes the right edge, its list the bottom
    int x, y;
    Face(x, y);
    Click(x, y);
    ASSERT_EQ(KXTRUE, drop->IsOpen());
    const WzGuiListBox &list = drop->GetListBox();
    EXPECT_EQ(800 - 144, list.GetX0());
    EXPECT_EQ(drop->GetY0() - 80, list.GetY0());
    EXPECT_EQ(64, list.GetShowHeight());
    EntryPoint(2, x, y);
    ASSERT_GE(drop->GetX0(), x);  // left of the face: only the pushed list is there
    Click(x, y);
    EXPECT_EQ(2, drop->GetSelection());
    EXPECT_EQ(KXFALSE, drop->IsOpen());
    EXPECT_EQ("list -1;drop -1;", dlg.Take());
}

TEST_F(DropListTest, AShortenedListScrollsToItsLastEntryAndOpensWholeWhereItFits)
{
    RecordingDrawing window;
    window.windowHeight = drop->GetY0() + drop->GetHeight() + 48;  // room below for two lines
    int x, y;
    Face(x, y);
    Click(x, y);
    ASSERT_EQ(KXTRUE, drop->IsOpen());
    const WzGuiListBox &list = drop->GetListBox();
    EXPECT_EQ(48, list.GetHeight());
    EXPECT_EQ(32, list.GetShowHeight());
    ASSERT_EQ(KXTRUE, list.IsScrollBarVisible());
    int sx0, sy0, sx1, sy1;
    list.GetScrollBarRect(sx0, sy0, sx1, sy1);
    EXPECT_LT(sy1, window.windowHeight);
    // Two of the eight entries are in view, so six clicks of 16 pixels bring the offset to 96, the
    // largest that 8 * 16 - 32 allows.
    for (int i = 0; i < 6; ++i) {
        Click(sx0 + 1, sy1 - 2);  // the down arrow, once per entry beyond the view
    }
    EXPECT_EQ(8 * 16 - 32, list.GetShowTopY());
    EntryPoint(7, x, y);
    Click(x, y);
    EXPECT_EQ(7, drop->GetSelection());

    // The place and height are worked out at each opening, so the next click on the face already
    // uses the taller window.
    window.windowHeight = 600;
    Face(x, y);
    Click(x, y);
    EXPECT_EQ(80, list.GetHeight());
    EXPECT_EQ(64, list.GetShowHeight());
    EXPECT_EQ(drop->GetY0() + drop->GetHeight(), list.GetY0());
    EXPECT_EQ(8 * 16 - 64, list.GetShowTopY());  // the view kept as far as the longer list allows
}

TEST_F(DropListTest, ThePopUpIsDrawnAfterEveryItem)
{
    int x, y;
    Face(x, y);
    Click(x, y);
    // Created after the click and before Show, so the recorded calls are those of this one
    // drawing.
    RecordingDrawing out;
    dlg.Show(nullptr);
    // Both keep the last match, and -1 means none was found. The button's face is recognised by a
    // rectangle starting at its upper left corner.
    long lastClip = -1, okFace = -1;
    for (size_t i = 0; i < out.calls.size(); ++i) {
        if (out.calls[i].op == "Clip") {
            lastClip = (long)i;
        }
        if (out.calls[i].op == "Rect" && out.calls[i].v[0] == ok->GetX0() && out.calls[i].v[1] == ok->GetY0()) {
            okFace = (long)i;
        }
    }
    EXPECT_GE(lastClip, 0);
    // Needed before the comparison below, which a missing button at -1 would pass.
    EXPECT_GE(okFace, 0);
    EXPECT_GT(lastClip, okFace);
}

}  // namespace
