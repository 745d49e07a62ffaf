/*
 * Builds menu bars and columns, then checks their layout, lookup, opening and closing, selection
 * and drawing. An item holds its sub-menu and knows its owner, so a menu is a tree; hooks and the
 * last selected item are handled at the topmost menu, however deep the click was. Pictures of
 * known size make item sizes exact, and a recorder stands in for drawing and supplies the window
 * width. A selection runs in a fixed order: the tree closes, then the hook, the function object
 * and the plain callback follow.
 */
#include <gtest/gtest.h>

#include <string>

#include "gui/tests/gui_support.h"
#include "gui/wzguipopupmenu.h"
#include "platform/wzkeycode.h"

namespace {

// A menu that writes down the hooks it is told of.
class LoggingMenu : public WzGuiPopUpMenu {
public:
    // Only the topmost menu needs to be of this class. The sub-menus are made by the items as
    // plain menus, so an entry such as "open Recent" shows that the event was passed up to the
    // top.
    void OnOpenSubMenu(WzGuiPopUpMenuItem *item) override { log += "open " + Name(item) + ";"; }
    void OnCloseSubMenu(WzGuiPopUpMenuItem *item) override { log += "close " + Name(item) + ";"; }
    void OnSelectMenuItem(WzGuiPopUpMenuItem *item) override { log += "select " + Name(item) + ";"; }
    static std::string Name(const WzGuiPopUpMenuItem *item) { return item->GetString().GetUTF8String().Txt(); }
    std::string log;
};

// Opaque white, so that the size alone sets the item's layout, and the blue part of 255 can be
// told from a yellow label in the bar drawing test.
KxBitmap Picture(int w, int h)
{
    KxBitmap bmp;
    bmp.PrepareBitmap(w, h);
    bmp.Clear(255, 255, 255, 255);
    return bmp;
}

// The width of a text as the built-in renderer draws it.
int TextWidth(const char *text)
{
    int w = 0, h = 0;
    WzGuiObject::GetAsciiStringBitmapSize(w, h, text);
    return w;
}

// In a column the picture gains 54 in width and 4 in height, 80 x 16 giving 134 x 20, so the third
// item starts at 20 + 2 * 20 = 60. In a bar it gains only 10 in width, 80 giving 90.
TEST(PopUpMenuTest, ItemSizesFollowTheSpacingUnits)
{
    WzGuiPopUpMenu column;
    column.MoveSubMenu(&column, 0, 20);
    column.CleanUp();  // the next item starts at the new corner
    for (int i = 0; i < 3; ++i) {
        column.AddBmpItem(i + 1, 0, Picture(80, 16), L"picture", nullptr, nullptr);
    }
    const WzGuiPopUpMenuItem *first = column.GetItem(0), *third = column.GetItem(2);
    EXPECT_EQ(134, first->GetWidth());
    EXPECT_EQ(20, first->GetHeight());
    EXPECT_EQ(20, first->GetY0());
    EXPECT_EQ(60, third->GetY0());
    EXPECT_EQ(134, column.GetWidth());
    EXPECT_EQ(64, column.GetHeight());  // a quarter unit below the last item
    EXPECT_EQ(L"picture", std::wstring(first->GetString().Txt()));
    EXPECT_EQ(KXFALSE, first->IsText());

    WzGuiPopUpMenu bar;
    bar.SetIsPullDownMenu(KXTRUE);
    const WzGuiPopUpMenuItem *a = bar.AddBmpItem(1, 0, Picture(80, 16), nullptr, nullptr, nullptr);
    const WzGuiPopUpMenuItem *b = bar.AddBmpItem(2, 0, Picture(40, 26), nullptr, nullptr, nullptr);
    EXPECT_EQ(90, a->GetWidth());
    EXPECT_EQ(20, a->GetHeight());
    EXPECT_EQ(90, b->GetX0());
    EXPECT_EQ(140, bar.GetWidth());
    // The bar is as high as its tallest item, 26 + 4 = 30. The first item keeps its own 20, and so
    // does the top of its column, which was placed before the second item came.
    EXPECT_EQ(30, bar.GetHeight());
    // Every bar item owns a column at once, under the bar as high as it was then.
    ASSERT_NE(nullptr, a->GetSubMenu());
    EXPECT_EQ(20, a->GetSubMenu()->GetY0());
    EXPECT_EQ(30, b->GetSubMenu()->GetY0());
    EXPECT_EQ(90, b->GetSubMenu()->GetX0());
    // An item has at most one sub-menu: asking again returns the one it has, so its entries are
    // not lost.
    EXPECT_EQ(a->GetSubMenu(), const_cast<WzGuiPopUpMenuItem *>(a)->AddSubMenu());
}

// The label is split at the first tab, and the key's name in brackets is added to the left part
// unless that part already ends in it. "File(F)" and "File" with the key F therefore have the same
// width, and key 0 adds nothing.
TEST(PopUpMenuTest, TextLabelsSplitAtTheTabAndShowTheKeyOnce)
{
    const struct {
        const wchar_t *label;
        int key;
        const char *left, *right;
    } cases[] = {
        {L"Open\tCtrl+O", WZKEY_O, "Open(O)", "Ctrl+O"},
        {L"File(F)", WZKEY_F, "File(F)", ""},  // already ends in its key
        {L"File", WZKEY_F, "File(F)", ""},
        {L"Go\tA\tB", 0, "Go", "A\tB"},  // further tabs belong to the right part
        {L"X", 200, "X((Undefined keycode))", ""},
        {nullptr, 0, " ", ""},
        {L"", 0, "", ""},
    };
    for (const auto &c : cases) {
        WzGuiPopUpMenu column;
        const WzGuiPopUpMenuItem *item = column.AddTextItem(7, c.key, c.label, nullptr, nullptr);
        // An absent right part counts as 0, which need not be the width the renderer gives for an
        // empty text.
        const int right = (c.right[0] != 0 ? TextWidth(c.right) : 0);
        const std::string name = c.left;
        EXPECT_EQ(TextWidth(c.left) + right, item->GetLabelWidth()) << name;
        EXPECT_EQ(right, item->GetSubLabelWidth()) << name;
        // The item keeps the label as it was given, with its tabs and without the added key; a
        // null label reads back as empty text.
        EXPECT_EQ(std::wstring(c.label != nullptr ? c.label : L""), std::wstring(item->GetString().Txt())) << name;
        EXPECT_EQ(7, item->GetId());
        EXPECT_EQ(KXTRUE, item->IsText());
    }
    WzGuiPopUpMenu column;
    // The cast picks the overload for UTF-8 text. Null is measured here as "", whereas the null
    // wide label in the table is measured as a single space.
    const WzGuiPopUpMenuItem *narrow = column.AddTextItem(1, 0, static_cast<const char *>(nullptr), nullptr, nullptr);
    EXPECT_EQ(TextWidth(""), narrow->GetLabelWidth());  // a null UTF-8 label is the empty text
}

// An item with a sub-menu is passed over even when its identifier matches, because a click on it
// opens something and selects nothing. The search still goes through it to the entries below, as
// finding "deep" under "recent" shows.
TEST(PopUpMenuTest, FindMenuItemSkipsItemsThatOwnASubMenu)
{
    WzGuiPopUpMenu bar;
    bar.SetIsPullDownMenu(KXTRUE);
    WzGuiPopUpMenuItem *file = bar.AddTextItem(bar.MakeIdent("file"), WZKEY_F, "File", nullptr, nullptr);
    WzGuiPopUpMenuItem *open = file->GetSubMenu()->AddTextItem(bar.MakeIdent("open"), 0, "Open", nullptr, nullptr);
    WzGuiPopUpMenuItem *recent = file->GetSubMenu()->AddTextItem(bar.MakeIdent("recent"), 0, "Recent", nullptr, nullptr);
    // Entries of a column get no sub-menu by themselves as bar items do, so this one has to be
    // added by hand.
    WzGuiPopUpMenuItem *deep = recent->AddSubMenu()->AddTextItem(bar.MakeIdent("deep"), 0, "Deep", nullptr, nullptr);
    EXPECT_EQ(open, bar.FindMenuItem(open->GetId()));
    EXPECT_EQ(deep, bar.FindMenuItem(deep->GetId()));
    EXPECT_EQ(nullptr, bar.FindMenuItem(file->GetId()));
    EXPECT_EQ(nullptr, bar.FindMenuItem(recent->GetId()));
    // The static form accepts a null menu and finds nothing; the cast is needed to choose that
    // overload.
    EXPECT_EQ(nullptr, WzGuiPopUpMenu::FindMenuItem(static_cast<WzGuiPopUpMenu *>(nullptr), 1));
    EXPECT_EQ(&bar, deep->GetOwner()->GetTopMostMenu());
    // A sub-menu made by hand starts at the right of its owner column, at the item's top.
    EXPECT_EQ(file->GetSubMenu()->GetX0() + file->GetSubMenu()->GetWidth(), recent->GetSubMenu()->GetX0());
    EXPECT_EQ(recent->GetY0(), recent->GetSubMenu()->GetY0());

    const struct {
        const char *ident;
        KXBOOL clicked;
        const WzGuiPopUpMenuItem *selected;
    } cases[] = {{"deep", KXTRUE, deep}, {"open", KXTRUE, open}, {"file", KXFALSE, nullptr}, {"recent", KXFALSE, nullptr}, {"Open", KXFALSE, nullptr}};
    for (const auto &c : cases) {
        EXPECT_EQ(c.clicked, bar.VirtualClick(c.ident)) << c.ident;
        // Reading the last selected item also clears it. That is why "file", which selects
        // nothing, gives null here and not the "open" of the row before. "Open" with a capital
        // fails too, since it is not the identifier that was registered.
        EXPECT_EQ(c.selected, bar.GetLastSelectedItem()) << c.ident;
    }
}

// Items are put in a row while they fit: 90 + 120 = 210 is within 300, but another 110 would make
// 320, so the third item starts a new row at y 20. The bar then takes the width of its widest row,
// 210, and the height of both, 40.
TEST(PopUpMenuTest, FitPullDownMenuFlowsTheBarIntoRows)
{
    RecordingDrawing rec;
    WzGuiPopUpMenu bar;
    bar.SetIsPullDownMenu(KXTRUE);
    const int widths[3] = {80, 110, 100};  // items 90, 120 and 110 wide, 20 high
    WzGuiPopUpMenuItem *item[3];
    for (int i = 0; i < 3; ++i) {
        item[i] = bar.AddBmpItem(i + 1, 0, Picture(widths[i], 16), nullptr, nullptr, nullptr);
        item[i]->GetSubMenu()->AddTextItem(10 + i, 0, "entry", nullptr, nullptr);
    }
    EXPECT_EQ(KXTRUE, bar.FitPullDownMenu(300));
    const int expected[3][2] = {{0, 0}, {90, 0}, {0, 20}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(expected[i][0], item[i]->GetX0()) << i;
        EXPECT_EQ(expected[i][1], item[i]->GetY0()) << i;
        EXPECT_EQ(expected[i][0], item[i]->GetSubMenu()->GetX0()) << i;  // the column moves with its item
        EXPECT_EQ(expected[i][1] + 20, item[i]->GetSubMenu()->GetY0()) << i;
        EXPECT_EQ(expected[i][1] + 20, item[i]->GetSubMenu()->GetItem(0)->GetY0()) << i;
    }
    EXPECT_EQ(210, bar.GetWidth());
    EXPECT_EQ(40, bar.GetHeight());
    // No item fits into 50, yet each still gets a row and keeps its size, so the bar is 120 wide,
    // more than was asked for, and 3 * 20 = 60 high.
    EXPECT_EQ(KXTRUE, bar.FitPullDownMenu(50));  // each item alone in its row
    EXPECT_EQ(40, item[2]->GetY0());
    EXPECT_EQ(120, bar.GetWidth());
    EXPECT_EQ(60, bar.GetHeight());
    WzGuiPopUpMenu column;
    // A menu that is not a pull-down bar refuses and returns KXFALSE.
    EXPECT_EQ(KXFALSE, column.FitPullDownMenu(300));
}

// The place of a sub-menu is settled against the window width when it opens. The column would
// reach from 160 to 314 in a window of 300, so it moves left to 146, and its entries move with it.
TEST(PopUpMenuTest, OpenedSubMenusStayInsideTheWindow)
{
    RecordingDrawing rec;
    rec.windowWidth = 300;
    WzGuiPopUpMenu bar;
    bar.SetIsPullDownMenu(KXTRUE);
    bar.AddBmpItem(1, 0, Picture(150, 16), nullptr, nullptr, nullptr);
    WzGuiPopUpMenuItem *right = bar.AddBmpItem(2, 0, Picture(100, 16), nullptr, nullptr, nullptr);  // at x 160
    WzGuiPopUpMenu *column = right->GetSubMenu();
    WzGuiPopUpMenuItem *entry = column->AddBmpItem(3, 0, Picture(100, 16), nullptr, nullptr, nullptr);  // 154 wide
    WzGuiPopUpMenu *nested = entry->AddSubMenu();
    nested->AddBmpItem(4, 0, Picture(80, 16), nullptr, nullptr, nullptr);
    bar.OpenSubMenu(right);
    EXPECT_EQ(300 - 154, column->GetX0());  // pushed left until its right edge meets the window's
    EXPECT_EQ(300 - 154, entry->GetX0());
    column->OpenSubMenu(entry);
    // On the right side the nested menu would start at 146 + 154 = 300, with no room left. On the
    // left it starts at 146 - 134 = 12.
    EXPECT_EQ(300 - 154 - 134, nested->GetX0());  // opens on the left side of its column

    rec.windowWidth = 100;  // narrower than a column: never left of 0
    // Closed and opened again so that the place is worked out with the new width. 100 - 154 would
    // be -54, which is raised to 0.
    bar.CloseSubMenu();
    bar.OpenSubMenu(right);
    EXPECT_EQ(0, column->GetX0());
    column->OpenSubMenu(entry);
    EXPECT_EQ(0, nested->GetX0());
}

TEST(PopUpMenuTest, OpeningClosingAndSelectingTellTheTopMostMenu)
{
    RecordingDrawing rec;
    LoggingMenu bar;
    bar.SetIsPullDownMenu(KXTRUE);
    WzGuiPopUpMenuItem *file = bar.AddTextItem(1, 0, "File", nullptr, nullptr);
    WzGuiPopUpMenuItem *recent = file->GetSubMenu()->AddTextItem(2, 0, "Recent", nullptr, nullptr);
    WzGuiPopUpMenuItem *older = recent->AddSubMenu()->AddTextItem(3, 0, "Older", nullptr, nullptr);
    WzGuiPopUpMenuItem *last = older->AddSubMenu()->AddTextItem(4, 0, "Last", nullptr, nullptr);

    // Cleared first, because building the menu may have left the flag set; the check below then
    // proves that opening sets it.
    bar.SetNeedRedraw(KXFALSE);
    bar.OpenSubMenu(file);
    EXPECT_EQ(KXTRUE, bar.NeedRedraw());
    EXPECT_EQ(recent, file->GetSubMenu()->GetMouseOnItem());  // the first entry is highlighted
    file->GetSubMenu()->OpenSubMenu(recent);
    recent->GetSubMenu()->OpenSubMenu(older);
    EXPECT_EQ(older->GetSubMenu(), bar.GetDeepestOpenMenu());
    EXPECT_EQ("open File;open Recent;open Older;", bar.log);
    bar.log.clear();
    // CloseSubMenu reports from the outermost menu inwards, CloseAllSubMenu further down from the
    // deepest one outwards. Code that handles the close hook can't rely on one order for both.
    bar.CloseSubMenu();
    EXPECT_EQ("close File;close Recent;close Older;", bar.log);
    EXPECT_EQ(nullptr, recent->GetSubMenu()->GetMouseOnItem());  // every closed menu loses its highlight

    bar.OpenSubMenu(file);
    file->GetSubMenu()->OpenSubMenu(recent);
    recent->GetSubMenu()->OpenSubMenu(older);
    bar.log.clear();
    bar.CloseAllSubMenu();
    EXPECT_EQ("close Older;close Recent;close File;", bar.log);
    EXPECT_EQ(nullptr, bar.GetOpenSubMenu());
    bar.log.clear();
    bar.CloseAllSubMenu();  // nothing open: nothing told
    EXPECT_EQ("", bar.log);

    // Selection: the whole tree closes, then the hook, the function object and the plain
    // callback, which gets the topmost menu.
    struct Context {
        std::string *log;
        WzGuiPopUpMenu *menu;
    };
    Context context{&bar.log, nullptr};
    // A plain callback is a function pointer and can't capture anything, so the log reaches it
    // through the context pointer. That context is kept by address and has to live until the
    // click.
    WzGuiPopUpMenuItem *picked = older->GetSubMenu()->AddTextItem(
        5, 0, "Picked",
        [](void *p, WzGuiPopUpMenu *menu, WzGuiPopUpMenuItem *item) {
            Context *c = static_cast<Context *>(p);
            *c->log += "callback " + LoggingMenu::Name(item) + ";";
            c->menu = menu;
        },
        &context);
    picked->callBackFunc = [&bar]() { bar.log += "function;"; };
    bar.OpenSubMenu(file);
    file->GetSubMenu()->OpenSubMenu(recent);
    bar.log.clear();
    // The clicked item's own menu was not opened: only File and Recent are open, and so only these
    // two report closing. The click is still handled in full.
    older->GetSubMenu()->ProcessClick(picked);
    EXPECT_EQ("close File;close Recent;select Picked;function;callback Picked;", bar.log);
    // The callback receives the bar, not the column that holds the item.
    EXPECT_EQ(&bar, context.menu);
    EXPECT_EQ(picked, bar.GetLastSelectedItem());
    // The first read took the selection away, so one click can't be handled twice by code that
    // polls for it.
    EXPECT_EQ(nullptr, bar.GetLastSelectedItem());
    EXPECT_EQ(nullptr, bar.GetOpenSubMenu());
    EXPECT_EQ(KXFALSE, picked->GetCheck());  // selection does not toggle
    bar.log.clear();
    // A click on no item is ignored: no hook runs.
    bar.ProcessClick(nullptr);
    EXPECT_EQ("", bar.log);
    (void)last;
}

// The recent-file column refills itself from its own callback: the selected item's plain
// callback still runs with the context it had, and the refilled items have no function object.
TEST(PopUpMenuTest, ACallbackMayRebuildTheMenuThatHoldsTheItem)
{
    // The callback and its context have to be taken from the item before the function object runs,
    // because that function object empties the column the item belongs to.
    WzGuiPopUpMenu column;
    struct Context {
        WzGuiPopUpMenu *column;
        int calls;
    };
    Context context{&column, 0};
    WzGuiPopUpMenuItem::CallBack count = [](void *p, WzGuiPopUpMenu *, WzGuiPopUpMenuItem *) { ++static_cast<Context *>(p)->calls; };
    WzGuiPopUpMenuItem *longEntry = column.AddTextItem(1, 0, "a rather long entry", count, &context);
    column.AddTextItem(2, 0, "second", count, &context);
    const int wid = column.GetWidth(), hei = column.GetHeight();
    longEntry->callBackFunc = [&column]() {
        column.CleanUp();
        column.AddTextItem(3, 0, "x", nullptr, nullptr);
    };
    // The function object rebuilds the column first; the plain callback then counts once. A count
    // of 0 would mean that the rebuild had wiped it out.
    column.ProcessClick(longEntry);
    EXPECT_EQ(1, context.calls);
    ASSERT_EQ(1, column.GetNumItem());
    EXPECT_EQ(wid, column.GetWidth());  // the size never shrinks through CleanUp
    EXPECT_EQ(hei, column.GetHeight());
    EXPECT_EQ(0, column.GetItem(0)->GetY0());
    EXPECT_FALSE(column.GetItem(0)->callBackFunc);
    // The new entry was added without a callback. If it had kept the one of the entry before it,
    // the count would now be 2.
    column.ProcessClick(column.GetItem(0));
    EXPECT_EQ(1, context.calls);
}

// Setting a check or an equal background colour leaves the redraw flag alone; a background that
// differs in alpha only, by one step, sets it.
TEST(PopUpMenuTest, ChecksAndColoursAskForARedrawOnlyWhenTheyShould)
{
    WzGuiPopUpMenu column;
    WzGuiPopUpMenuItem *item = column.AddTextItem(1, 0, "Check", nullptr, nullptr);
    column.SetNeedRedraw(KXFALSE);
    item->SetCheck(KXTRUE);
    EXPECT_EQ(KXFALSE, column.NeedRedraw());
    // InvertCheck returns the state after the change: the check was on, so the first call gives
    // KXFALSE and the second KXTRUE.
    EXPECT_EQ(KXFALSE, item->InvertCheck());
    EXPECT_EQ(KXTRUE, item->InvertCheck());
    // The static forms accept a null item: setting does nothing, and reading gives KXFALSE.
    WzGuiPopUpMenuItem::SetCheck(nullptr, KXTRUE);
    EXPECT_EQ(KXFALSE, WzGuiPopUpMenuItem::GetCheck(nullptr));
    EXPECT_EQ(KXTRUE, WzGuiPopUpMenuItem::GetCheck(item));
    column.SetBackgroundColor(column.GetBackgroundColor());
    EXPECT_EQ(KXFALSE, column.NeedRedraw());
    KxColor other = column.GetBackgroundColor();
    other.SetIntRGBA(other.Ri(), other.Gi(), other.Bi(), other.Ai() - 1);
    column.SetBackgroundColor(other);
    EXPECT_EQ(KXTRUE, column.NeedRedraw());
}

// The first item is both highlighted and checked, the second has a right part and a sub-menu, so
// one pass draws every kind of mark. Within an item the highlight comes before the label, which it
// would otherwise cover.
TEST(PopUpMenuTest, ColumnDrawingShowsHighlightArrowAndTick)
{
    RecordingDrawing rec;
    WzGuiPopUpMenu column;
    WzGuiPopUpMenuItem *check = column.AddBmpItem(1, 0, Picture(80, 16), nullptr, nullptr, nullptr);
    WzGuiPopUpMenuItem *sub = column.AddTextItem(2, 0, "S\tm", nullptr, nullptr);
    sub->AddSubMenu();
    check->SetCheck(KXTRUE);
    column.SetMouseOnItem(check->GetX0() + 1, check->GetY0() + 1);
    ASSERT_EQ(check, column.GetMouseOnItem());
    column.Show(nullptr);
    EXPECT_EQ(KXFALSE, column.NeedRedraw());
    const std::vector<std::string> ops = {"FillRect", "Rect",                                                      // body and frame
                                          "FillRect", "Bitmap", "Line",   "Line", "Line", "Line", "Line", "Line",  // highlighted, ticked
                                          "Bitmap",   "Bitmap", "Polygon"};                                        // label, right part, arrow
    EXPECT_EQ(ops, rec.Ops());
    // Stops here on a wrong count, since the calls are read by index up to 12 below.
    ASSERT_EQ(ops.size(), rec.calls.size());
    const std::vector<double> body = {-1, -1, 134.0, (double)column.GetHeight()};
    EXPECT_EQ(body, rec.calls[0].v);
    const std::vector<double> highlight = {0, -1, 134, 20};
    EXPECT_EQ(highlight, rec.calls[2].v);
    EXPECT_EQ(22.0, rec.calls[3].v[0]);                // text starts after a space unit and a mark
    const std::vector<double> tick = {5, 10, 11, 16};  // mid 10 to (L + 6, bottom 16)
    EXPECT_EQ(tick, rec.calls[4].v);
    // The tick is drawn several times with small shifts to make it thicker; call 8 is the stroke
    // of call 4, one pixel higher.
    const std::vector<double> tickUp = {5, 9, 11, 15};
    EXPECT_EQ(tickUp, rec.calls[8].v);
    // X is the tip of the arrow, 5 inside the right edge. In a column 134 wide it lies at 129 and
    // the back edge at 117, with 4 pixels kept free above and below.
    const double X = column.GetWidth() - 5.0, y0 = sub->GetY0();
    const std::vector<double> arrow = {X - 12, y0 + 4, X, y0 + sub->GetHeight() * 0.5, X - 12, y0 + sub->GetHeight() - 4};
    EXPECT_EQ(arrow, rec.calls[12].v);
    EXPECT_EQ(column.GetWidth() - 22.0 - sub->GetSubLabelWidth(), rec.calls[11].v[0]);  // right part right-aligned
}

// In a bar the item under the pointer is highlighted; a text label is repainted in the
// highlight text colour while highlighted and back afterwards, a picture item never.
TEST(PopUpMenuTest, BarDrawingHighlightsAndRepaintsTheItemUnderThePointer)
{
    RecordingDrawing rec;
    // The menu takes its colours from the shared defaults when it is constructed. The default is
    // therefore changed only around the constructor and put back at once, so that other menus
    // don't turn yellow.
    const KxColor activeFg = WzGuiObject::defActiveFgCol;
    WzGuiObject::defActiveFgCol = KxColor(1.0, 1.0, 0.0);  // yellow, to tell it from the white text
    WzGuiPopUpMenu bar;
    WzGuiObject::defActiveFgCol = activeFg;
    bar.SetIsPullDownMenu(KXTRUE);
    WzGuiPopUpMenuItem *file = bar.AddTextItem(1, 0, "File", nullptr, nullptr);
    WzGuiPopUpMenuItem *picture = bar.AddBmpItem(2, 0, Picture(20, 16), nullptr, nullptr, nullptr);
    WzGuiPopUpMenuItem *edit = bar.AddTextItem(3, 0, "Edit", nullptr, nullptr);
    struct Frame {
        const WzGuiPopUpMenuItem *pointer;  // where the pointer is, null: off the bar
        int yellowLabel;                    // which label is drawn in the highlight colour (-1 none)
    } frames[] = {{edit, 2}, {file, 0}, {picture, -1}, {nullptr, -1}};
    // The order of the frames matters: the same bar is drawn each time, so moving from Edit to
    // File also shows that the Edit label is painted white again.
    for (const Frame &f : frames) {
        if (f.pointer != nullptr) {
            bar.SetMouseOnItem(f.pointer->GetX0() + 1, f.pointer->GetY0() + 1);
        } else {
            bar.SetMouseOnItem(500, 300);
        }
        EXPECT_EQ(f.pointer, bar.GetMouseOnItem());
        rec.calls.clear();
        bar.Show(nullptr);
        std::vector<std::string> ops = {"FillRect"};
        for (const WzGuiPopUpMenuItem *item : {file, picture, edit}) {
            if (item == f.pointer) {
                ops.push_back("FillRect");
            }
            ops.push_back("Bitmap");
        }
        ASSERT_EQ(ops, rec.Ops());
        // The bar's body ends at its width less 1, and it is the only FillRect when the pointer is
        // off the bar.
        EXPECT_EQ((std::vector<double>{0, 0, (double)bar.GetWidth() - 1, (double)bar.GetHeight()}), rec.calls[0].v);
        int label = 0;
        for (size_t i = 1; i < rec.calls.size(); ++i) {
            if (rec.calls[i].op == "FillRect") {
                // The pointer item can't be null here: the sequence checked above has a second
                // FillRect only when there is one. The highlight starts at -1, one pixel above the
                // bar.
                EXPECT_EQ((std::vector<double>{(double)f.pointer->GetX0(), -1.0, (double)(f.pointer->GetX0() + f.pointer->GetWidth()), 20.0}), rec.calls[i].v);
                continue;
            }
            ASSERT_EQ(1u, rec.calls[i].col.size());
            const KxColor &ink = rec.calls[i].col[0];
            if (label == 1) {
                EXPECT_EQ(255, ink.Bi()) << "the picture keeps its own colours";
            } else {
                // Yellow and white differ only in blue, 0 against 255, so this one channel tells
                // them apart. Labels count 0 File, 1 the picture, 2 Edit, and -1 matches none of
                // them.
                EXPECT_EQ(label == f.yellowLabel ? 0 : 255, ink.Bi()) << "label " << label;
            }
            ++label;
        }
    }
}

}  // namespace
