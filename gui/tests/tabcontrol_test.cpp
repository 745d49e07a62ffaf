/*
 * Checks a tab control whose pages own dialog items and show them just while their page is
 * current. Items join a page when they are added between BeginAddTabItem and EndAddTabItem, and
 * the control grows to enclose them. Pages change by presses, keys, scripts or direct calls.
 * Presses and script choices are followed through to the dialog's OnSelectTab log, while direct
 * selection stays silent there. The later tests cover label colours, pop-ups, tab widths and
 * drawing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/tests/gui_support.h"
#include "gui/wzguidialog.h"
#include "platform/wzkeycode.h"

namespace {

// A dialog that writes down the pages its tab controls report.
class TabControlDialog : public WzGuiDialog {
public:
    void OnSelectTab(WzGuiTabControl *, int tab) override { selected.push_back(tab); }
    std::vector<int> selected;
};

// A tab control of any width, for the tab expansion figures.
class SizedTabControl : public WzGuiTabControl {
public:
    // Sets the width without adding items, which would otherwise be what widens the control.
    void SetWidth(int w) { wid = w; }
};

// The content does not matter to the width tests, only the size; the pixels are opaque so that the
// picture has something to show.
KxBitmap TabPicture(int w, int h)
{
    KxBitmap bmp;
    bmp.PrepareBitmap(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bmp.SetRGBA(x, y, 200, 100, 50, 255);
        }
    }
    return bmp;
}

// The colour of the first visible pixel of a tab's label.
KxColor InkOf(const WzGuiTabControl::WzGuiTab &tab)
{
    // A copy is needed because the tab is const here while the pixel access below asks for an
    // editable pointer.
    KxBitmapArray copy(tab.labelBmp);
    for (int bx = 0; bx < copy.GetNumBlockX(); ++bx) {
        for (int by = 0; by < copy.GetNumBlockY(); ++by) {
            KxBitmap *tile = copy.GetTileBitmap(bx, by);
            // A tile can be null, which the loop condition checks on each pass before the width is
            // read.
            for (int x = 0; tile != nullptr && x < tile->GetWidth(); ++x) {
                for (int y = 0; y < tile->GetHeight(); ++y) {
                    const unsigned char *pix = tile->GetEditableRGBAPixelPointer(x, y);
                    // Pixels that are nearly transparent are passed over, since their colour says
                    // nothing about the ink. The result is given full alpha whatever the pixel
                    // had.
                    if (pix[3] > 2) {
                        KxColor col;
                        col.SetIntRGBA(pix[0], pix[1], pix[2], 255);
                        return col;
                    }
                }
            }
        }
    }
    // Reached when no pixel is visible; the caller then compares against a default colour.
    return KxColor();
}

// Compares the integer components, so a colour set from fractions equals one read back from
// pixels. Alpha is left out.
bool SameRGB(const KxColor &a, const KxColor &b)
{
    return a.Ri() == b.Ri() && a.Gi() == b.Gi() && a.Bi() == b.Bi();
}

// Two pages of two buttons each, built the way a dialog builds them.
class TabControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        control = dlg.AddTabControl(0, 0, KXTRUE);
        // Three pages with two buttons each. Filling a page makes it current, so the tests begin
        // with page 2 showing.
        for (int page = 0; page < 3; ++page) {
            const int index = dlg.AddTab(control, ("Page" + std::to_string(page)).c_str());
            ASSERT_EQ(page, index);
            // Buttons created before the matching EndAddTabItem are placed on this page and follow
            // its visibility.
            dlg.BeginAddTabItem(control, index);
            for (int k = 0; k < 2; ++k) {
                item[page][k] = dlg.AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, ("B" + std::to_string(page) + std::to_string(k)).c_str(), KXTRUE);
            }
            dlg.EndAddTabItem();
        }
    }
    // Flattens the buttons into six flags, two for each page in page order, so one comparison
    // covers shown and hidden items alike.
    std::vector<bool> Visible(void) const
    {
        std::vector<bool> v;
        for (const auto &page : item) {
            for (const WzGuiButton *b : page) {
                v.push_back(b->IsVisible() == KXTRUE);
            }
        }
        return v;
    }
    // Tabs lie side by side from the control's left edge, so the widths of the tabs before i give
    // its start. The press lands 2 pixels inside it.
    void PressTab(int i)
    {
        int tx = control->GetX0();
        for (int k = 0; k < i; ++k) {
            tx += control->GetTab(k).tabWid;
        }
        control->LButtonDown(tx + 2, control->GetY0() + 2);
    }
    TabControlDialog dlg;
    WzGuiTabControl *control = nullptr;
    WzGuiButton *item[3][2] = {};
};

TEST_F(TabControlTest, PagesShowOnlyTheirOwnItems)
{
    EXPECT_EQ(2, control->GetCurrentTab());  // the last page filled
    EXPECT_EQ((std::vector<bool>{false, false, false, false, true, true}), Visible());
    control->SelectFirstTab();
    EXPECT_EQ(0, control->GetCurrentTab());
    EXPECT_EQ((std::vector<bool>{true, true, false, false, false, false}), Visible());
    EXPECT_TRUE(dlg.selected.empty());  // only presses tell the dialog
    // Hiding one item does not last: selecting its page shows all the items of that page.
    item[1][0]->Hide();
    control->SelectCurrentTab(1);
    EXPECT_EQ((std::vector<bool>{false, false, true, true, false, false}), Visible());  // shown again with its page
    dlg.ShowAll();
    EXPECT_EQ((std::vector<bool>{false, false, true, true, false, false}), Visible());  // the other pages stay hidden
    // Indices below and beyond the pages are ignored, and 1 is the page already current; all three
    // leave the selection as it is.
    for (int bad : {-1, 3, 1}) {
        control->SelectCurrentTab(bad);
        EXPECT_EQ(1, control->GetCurrentTab());
    }
}

TEST_F(TabControlTest, PressOnATabSelectsItAndTellsTheDialogOnce)
{
    control->SelectFirstTab();
    PressTab(1);
    EXPECT_EQ(1, control->GetCurrentTab());
    EXPECT_EQ(std::vector<int>{1}, dlg.selected);
    // The tab is already current, so the press changes nothing and must not be reported a second
    // time.
    PressTab(1);
    EXPECT_EQ(std::vector<int>{1}, dlg.selected);
    control->LButtonDown(control->GetX0() + 2, control->GetY0() - 1);  // above the row
    int sum = 0;
    for (int k = 0; k < control->GetNumTab(); ++k) {
        sum += control->GetTab(k).tabWid;
    }
    // The widths add up to the first pixel after the last tab, so this checks that the right edge
    // is exclusive.
    control->LButtonDown(control->GetX0() + sum, control->GetY0() + 2);  // right of the last tab
    EXPECT_EQ(1, control->GetCurrentTab());
    EXPECT_EQ(std::vector<int>{1}, dlg.selected);
}

TEST_F(TabControlTest, DisabledPageStopsKeysAndPresses)
{
    control->SelectCurrentTab(1);
    control->DisableTab(2);
    control->DisableTab(7);  // ignored
    // The neighbour is disabled, so the page stays, yet the key counts as handled and is not
    // offered elsewhere. A disabled page blocks the step; it is not skipped over.
    EXPECT_EQ(KXTRUE, control->KeyIn(WZKEY_RIGHT, KXFALSE, KXFALSE, KXFALSE));
    EXPECT_EQ(1, control->GetCurrentTab());
    PressTab(2);
    EXPECT_EQ(1, control->GetCurrentTab());
    EXPECT_TRUE(dlg.selected.empty());
    EXPECT_EQ(KXTRUE, control->KeyIn(WZKEY_LEFT, KXFALSE, KXFALSE, KXFALSE));
    EXPECT_EQ(0, control->GetCurrentTab());
    EXPECT_EQ(KXTRUE, control->KeyIn(WZKEY_LEFT, KXFALSE, KXFALSE, KXFALSE));  // wraps to page 2, disabled
    EXPECT_EQ(0, control->GetCurrentTab());
    EXPECT_EQ(KXFALSE, control->KeyIn(WZKEY_UP, KXFALSE, KXFALSE, KXFALSE));
    control->EnableTab(2);
    // The same step from page 0 back to page 2 that was blocked above works once the page is
    // enabled.
    control->SelectPrevTab();
    EXPECT_EQ(2, control->GetCurrentTab());
    control->SelectNextTab();  // wraps forward
    EXPECT_EQ(0, control->GetCurrentTab());
}

// A script chooses a page by index or label as a press does, the dialog told once; a disabled
// page, an index out of range and an unknown label are refused and change nothing.
TEST_F(TabControlTest, AScriptChoosesAnEnabledPageByIndexOrLabel)
{
    control->SelectFirstTab();
    control->DisableTab(2);
    // Rows are cumulative, and told is the whole log so far rather than the reports of one row. An
    // unchanged list therefore means that the row notified nobody.
    const struct {
        int index;          // -2: by label
        const char *label;  // by label when index is -2
        KXBOOL taken;
        int current;
        std::vector<int> told;
    } cases[] = {
        {1, "", KXTRUE, 1, {1}},           {1, "", KXTRUE, 1, {1}},      // already current: nobody told again
        {-2, "Page0", KXTRUE, 0, {1, 0}},  {2, "", KXFALSE, 0, {1, 0}},  // disabled
        {-2, "Page2", KXFALSE, 0, {1, 0}}, {-1, "", KXFALSE, 0, {1, 0}}, {3, "", KXFALSE, 0, {1, 0}}, {-2, "page1", KXFALSE, 0, {1, 0}},  // labels are exact
    };
    for (const auto &c : cases) {
        // VirtualSelect has one overload for a label and one for an index, and -2 is used here
        // only to pick between them, as -1 is itself a case under test.
        const KXBOOL taken = c.index == -2 ? control->VirtualSelect(KxString(c.label)) : control->VirtualSelect(c.index);
        EXPECT_EQ(c.taken, taken) << c.index << " " << c.label;
        EXPECT_EQ(c.current, control->GetCurrentTab()) << c.index << " " << c.label;
        EXPECT_EQ(c.told, dlg.selected) << c.index << " " << c.label;
    }
    EXPECT_EQ((std::vector<bool>{true, true, false, false, false, false}), Visible());

    // Through the dialog, by the control's ident.
    TabControlDialog named;
    WzGuiTabControl *const pages = named.AddTabControl(named.MakeIdent("pages"), 0, KXTRUE);
    named.AddTab(pages, "One");
    named.AddTab(pages, "Two");
    pages->SelectFirstTab();
    EXPECT_EQ(KXTRUE, named.VirtualSelect(KxString("pages"), KxString("Two")));
    EXPECT_EQ(1, pages->GetCurrentTab());
    EXPECT_EQ(KXTRUE, named.VirtualSelect(KxString("pages"), 0));
    EXPECT_EQ(0, pages->GetCurrentTab());
    // No item has this ident, so the call is refused even though a page with that label exists.
    EXPECT_EQ(KXFALSE, named.VirtualSelect(KxString("tabs"), KxString("Two")));
}

TEST_F(TabControlTest, CtrlTabTurnsThePagesOfTheFirstTabControl)
{
    control->SelectFirstTab();
    dlg.SetFocus(item[0][0]);
    // With the second flag the pages turn forward; with the first flag as well they turn backward,
    // from 1 to 0 and then around to 2.
    dlg.KeyIn(WZKEY_TAB, KXFALSE, KXTRUE, KXFALSE);
    EXPECT_EQ(1, control->GetCurrentTab());
    EXPECT_EQ(item[0][0], dlg.GetFocus());  // the focus does not move
    dlg.KeyIn(WZKEY_TAB, KXTRUE, KXTRUE, KXFALSE);
    dlg.KeyIn(WZKEY_TAB, KXTRUE, KXTRUE, KXFALSE);
    EXPECT_EQ(2, control->GetCurrentTab());
    EXPECT_EQ(control, dlg.GetFirstTabControl());
    dlg.KeyIn(WZKEY_TAB, KXFALSE, KXFALSE, KXFALSE);  // plain TAB still moves the focus
    EXPECT_NE(item[0][0], dlg.GetFocus());
}

TEST_F(TabControlTest, ItemsArePlacedOnTheirPageAndTheControlGrowsAroundThem)
{
    const int tabHei = control->GetTab(0).tabHei;
    // The same figures hold for all three pages because the pages share one area, each starting
    // its items at the same corner below the tab row.
    for (int page = 0; page < 3; ++page) {
        const WzGuiButton *const first = item[page][0], *const second = item[page][1];
        EXPECT_EQ(control->GetX0() + 6, first->GetX0());  // half a cell in
        EXPECT_EQ(control->GetY0() + tabHei + 6, first->GetY0());
        EXPECT_EQ(first->GetX0(), second->GetX0());
        EXPECT_EQ(first->GetY0() + first->GetHeight() + 2, second->GetY0());
        // The control must be at least as large as its widest and tallest page, with a margin of 1
        // pixel at the right and 3 at the bottom.
        EXPECT_GE(control->GetX0() + control->GetWidth(), first->GetX0() + first->GetWidth() + 1);
        EXPECT_GE(control->GetY0() + control->GetFullHeight(), second->GetY0() + second->GetHeight() + 3);
    }
    EXPECT_EQ(tabHei, control->GetHeight());  // the item's own rectangle is the tab row
    const WzGuiButton *const after = dlg.AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, "After", KXTRUE);
    // Uses the full height, pages included. GetHeight covers the tab row alone, and placing by it
    // would put the button on top of the pages.
    EXPECT_EQ(control->GetY0() + control->GetFullHeight() + 2, after->GetY0());  // back in the dialog's column
    EXPECT_EQ(KXTRUE, after->IsVisible());

    // Same-row items go right of the last one.
    TabControlDialog d;
    WzGuiTabControl *const c = d.AddTabControl(0, 0, KXTRUE);
    d.BeginAddTabItem(c, d.AddTab(c, "One"));
    const WzGuiButton *const a = d.AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, "A", KXTRUE);
    // The last argument chooses between a new row and the current one; on the same row the gap is
    // 12 pixels.
    const WzGuiButton *const b = d.AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, "B", KXFALSE);
    d.EndAddTabItem();
    EXPECT_EQ(a->GetX0() + a->GetWidth() + 12, b->GetX0());
    EXPECT_EQ(a->GetY0(), b->GetY0());
    // The button's right edge plus 1 sets the width here, so the row of two buttons is what
    // stretched the control.
    EXPECT_EQ(b->GetX0() + b->GetWidth() - c->GetX0() + 1, c->GetWidth());
    // A page index outside the pages leaves new items in the dialog's column.
    d.BeginAddTabItem(c, 5);
    const WzGuiButton *const outside = d.AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, "X", KXTRUE);
    d.EndAddTabItem();
    EXPECT_EQ(d.GetItem(0)->GetX0(), outside->GetX0());
    EXPECT_GT(outside->GetY0(), c->GetY0() + c->GetFullHeight());
    // A null control is answered with -1, a value that no real page has.
    EXPECT_EQ(-1, d.AddTab(nullptr, "none"));
}

// Aligning rows on a page being filled widens the control to hold the realigned items.
TEST(TabPageAlignTest, AligningOnAPageWidensTheControl)
{
    TabControlDialog d;
    WzGuiTabControl *const c = d.AddTabControl(0, 0, KXTRUE);
    d.BeginAddTabItem(c, d.AddTab(c, "A"));
    WzGuiButton *const narrow = d.AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, "N", KXTRUE);
    WzGuiButton *const second = d.AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, "A wide second entry", KXFALSE);
    WzGuiButton *const wide = d.AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, "A much wider label", KXTRUE);
    WzGuiButton *const third = d.AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, "T", KXFALSE);
    // Taken after the items are placed but before they are aligned, so any growth below comes from
    // the alignment.
    const int before = c->GetWidth();
    KxArray<KxArray<WzGuiDialogItem *>> rows;
    rows.Alloc(2, KXFALSE);
    rows[0].AppendItem(narrow);
    rows[0].AppendItem(second);
    rows[1].AppendItem(wide);
    rows[1].AppendItem(third);
    // Called before EndAddTabItem, while the page is still being filled, as the control has to
    // grow around the moved items. The first column becomes as wide as "A much wider label", which
    // pushes the second entry of the first row to the right.
    d.AlignLeftMiddle(rows);
    d.EndAddTabItem();
    EXPECT_EQ(wide->GetWidth(), narrow->GetWidth());  // one column as wide as its widest entry
    EXPECT_EQ(second->GetX0(), third->GetX0());
    EXPECT_GT(c->GetWidth(), before);  // the first row's second entry moved right, past the old width
    // The moved entry is now the rightmost item, so its right edge plus 1 is the new width.
    EXPECT_EQ(second->GetX0() + second->GetWidth() - c->GetX0() + 1, c->GetWidth());
}

TEST_F(TabControlTest, GroupBoxesFollowTheirPage)
{
    TabControlDialog d;
    WzGuiTabControl *const c = d.AddTabControl(0, 0, KXTRUE);
    WzGuiGroupBox *boxes[2];
    for (int page = 0; page < 2; ++page) {
        d.BeginAddTabItem(c, d.AddTab(c, page == 0 ? "A" : "B"));
        boxes[page] = d.AddGroupBox();
        // The button is added on the page and then to the box. Both boxes are made inside their
        // page's bracket, so their visibility is tied to that page.
        boxes[page]->AddGuiItem(d.AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, "X", KXTRUE));
        d.EndAddTabItem();
    }
    EXPECT_EQ(KXFALSE, boxes[0]->IsVisible());
    EXPECT_EQ(KXTRUE, boxes[1]->IsVisible());
    c->SelectFirstTab();
    EXPECT_EQ(KXTRUE, boxes[0]->IsVisible());
    EXPECT_EQ(KXFALSE, boxes[1]->IsVisible());
}

// The current page's label is in the chosen colour, the closed ones' in the closed colour:
// the first page is current from the start, so its label is drawn on the page's colour (a
// closed label there, light grey on light grey in the program's colours, could not be read).
TEST(TabColourTest, TheCurrentPagesLabelTakesTheChosenColourFromTheStart)
{
    // The colour is static and shared by the GUI classes, so it is saved here and put back at the
    // end for the tests that run later.
    const KxColor before = WzGuiObject::defTabClosedFgCol;
    WzGuiObject::defTabClosedFgCol = KxColor(0.2, 0.4, 0.6);
    // If both colours were equal, the comparisons below would pass whichever one was used.
    ASSERT_FALSE(SameRGB(WzGuiObject::defTabClosedFgCol, WzGuiObject::defFgCol));
    {
        TabControlDialog d;
        WzGuiTabControl *const one = d.AddTabControl(0, 0, KXTRUE);
        d.AddTab(one, "Only");
        // Checked before any select call, so the colour has to be right from AddTab alone.
        EXPECT_TRUE(SameRGB(WzGuiObject::defFgCol, InkOf(one->GetTab(0))));
        one->SelectFirstTab();
        EXPECT_TRUE(SameRGB(WzGuiObject::defFgCol, InkOf(one->GetTab(0))));

        WzGuiTabControl *const three = d.AddTabControl(0, 0, KXTRUE);
        for (const char *label : {"A", "B", "C"}) {
            d.AddTab(three, label);
        }
        // AddTab by itself does not change the current page: after three additions the first is
        // still current and the others are closed.
        EXPECT_TRUE(SameRGB(WzGuiObject::defFgCol, InkOf(three->GetTab(0))));
        EXPECT_TRUE(SameRGB(WzGuiObject::defTabClosedFgCol, InkOf(three->GetTab(1))));
        three->SelectCurrentTab(2);
        EXPECT_TRUE(SameRGB(WzGuiObject::defFgCol, InkOf(three->GetTab(2))));
        // Going back must recolour both labels involved, the newly chosen one and the one just
        // left, while the tab in between stays closed.
        three->SelectCurrentTab(0);
        EXPECT_TRUE(SameRGB(WzGuiObject::defFgCol, InkOf(three->GetTab(0))));
        EXPECT_TRUE(SameRGB(WzGuiObject::defTabClosedFgCol, InkOf(three->GetTab(2))));
        EXPECT_TRUE(SameRGB(WzGuiObject::defTabClosedFgCol, InkOf(three->GetTab(1))));
        // A second tab control does not take over this role, which Ctrl+Tab depends on.
        EXPECT_EQ(one, d.GetFirstTabControl());
    }
    WzGuiObject::defTabClosedFgCol = before;
}

TEST_F(TabControlTest, SelectingAPageClosesAnOpenPopUp)
{
    // Any item can be registered as the pop-up; a button is enough to show that changing the page
    // clears the dialog's pointer.
    dlg.SetPopUp(item[2][0]);
    control->SelectCurrentTab(1);
    EXPECT_EQ(nullptr, dlg.GetPopUp());

    const char *const entries[] = {"one", "two", "three"};
    // Added after the pages were closed, so it belongs to the dialog and stays visible when the
    // page changes. ENTER opens it because it has the focus.
    WzGuiDropList *const list = dlg.AddDropList(0, 0, "List", 3, entries, 3, 8, 8, KXTRUE);
    dlg.SetFocus(list);
    dlg.KeyIn(WZKEY_ENTER, KXFALSE, KXFALSE, KXFALSE);
    ASSERT_EQ(KXTRUE, list->IsOpen());
    control->SelectCurrentTab(0);
    EXPECT_EQ(KXFALSE, list->IsOpen());  // the list knows it was closed
    EXPECT_EQ(nullptr, dlg.GetPopUp());
}

TEST(TabExpansionTest, TabsFillTheWidthEquallyOrInProportion)
{
    // Equal shares are used when the widest tab fits: 300 / 3 = 100 holds 60. For 160 the share is
    // 53, too little for 60, so tabs grow in proportion: 40 * 160 / 150 gives 42, 50 gives 53 and
    // the last takes the remaining 65. Equal shares are cut at rounded-down edges, so seven tabs
    // over 100 end at 14, 28, 42, 57, 71, 85 and 100.
    const struct {
        std::vector<int> tabs;
        int width;
        std::vector<int> expanded;
    } cases[] = {
        {{40, 50, 60}, 300, {100, 100, 100}},
        {{40, 50, 60}, 160, {42, 53, 65}},
        {{40, 50, 60}, 301, {100, 100, 101}},
        {{40, 50, 60}, 150, {40, 50, 60}},
        {{30}, 200, {200}},
        {{90}, 91, {91}},
        {{10, 10, 10, 10, 10, 10, 10}, 100, {14, 14, 14, 15, 14, 14, 15}},
    };
    for (const auto &c : cases) {
        SizedTabControl control;
        for (int w : c.tabs) {
            // A tab is 6 pixels wider than its picture, so the picture is made that much narrower
            // to get the tab width in the table.
            control.AddBmpTab(TabPicture(w - 6, 10), L"");
        }
        control.SetWidth(c.width);
        control.ExpandTab();
        std::vector<int> widths;
        int sum = 0;
        for (int i = 0; i < control.GetNumTab(); ++i) {
            widths.push_back(control.GetTab(i).tabWid);
            sum += control.GetTab(i).tabWid;
        }
        EXPECT_EQ(c.expanded, widths) << "width " << c.width;
        // Rounding must not lose pixels: together the tabs cover the control's width exactly.
        EXPECT_EQ(c.width, sum);
    }
    SizedTabControl empty;
    empty.ExpandTab();  // no pages: nothing to divide
    EXPECT_EQ(0, empty.GetNumTab());
}

TEST(TabDrawingTest, DisabledTabsAreMaskedAndTheFocusFramed)
{
    TabControlDialog d;
    WzGuiTabControl *const c = d.AddTabControl(0, 0, KXTRUE);
    d.AddTab(c, "A");
    d.AddTab(c, "B");
    d.AddTab(c, "C");
    c->DisableTab(1);
    for (KXBOOL focus : {KXFALSE, KXTRUE}) {
        // Made anew for each pass, so the counts below belong to one drawing.
        RecordingDrawing rec;
        c->Draw(focus, KXFALSE, KxColor(), KxColor(), KxColor(), KxColor(), KxColor());
        int masks = 0, bitmaps = 0, outlines = 0;
        for (const RecordedDrawing &call : rec.calls) {
            masks += call.op == "Mask" ? 1 : 0;
            bitmaps += call.op == "Bitmap" ? 1 : 0;
            outlines += call.op == "Rect" ? 1 : 0;
        }
        // One of three tabs is disabled, hence one mask. Its label is still drawn, so the bitmaps
        // remain three, and the focus adds a single outline.
        EXPECT_EQ(1, masks);
        EXPECT_EQ(3, bitmaps);
        EXPECT_EQ(focus == KXTRUE ? 1 : 0, outlines);
    }
}

}  // namespace
