/*
 * Shows a row of tabs above a page area and makes the items of one page visible at a time. Each
 * page keeps pointers to its items and group boxes, and SelectCurrentTab switches between pages by
 * showing and hiding them. Clicks and VirtualSelect go through Choose, which also tells the owner.
 * In the dialog's part, tabs are added first; each page is then filled between BeginAddTabItem and
 * EndAddTabItem, while PlaceOnTabPage lays the new items out and enlarges the control around them.
 */
#include "gui/wzguitabcontrol.h"

#include <cstring>

#include "gui/wzguiclipboard.h"
#include "gui/wzguidialog.h"
#include "gui/wzguidrawingbackend.h"
#include "gui/wzguishape.h"
#include "platform/wzkeycode.h"

namespace {

int HalfCellWidth(void)
{
    int cw, ch;
    WzGuiObject::GetAsciiCharacterBitmapSize(cw, ch);
    return cw / 2;
}

}  // namespace

void WzGuiTabControl::WzGuiTab::Initialize(void)
{
    enabled = KXTRUE;
    textLabel = KXTRUE;
    label.Set(nullptr);
    labelBmp.CleanUp();
    labelLeft = 3;
    tabWid = 0;
    tabHei = 0;
    pageLeft = HalfCellWidth();
    // Counted from the lower edge of the page's tab, not from the control's top; PlaceOnTabPage
    // moves it down row by row.
    pageNextY = HalfCellWidth();
    pageItem.CleanUp();
    pageGroupBox.CleanUp();
}

WzGuiTabControl::WzGuiTabControl()
{
    itemType = WZGUIITEMTYPE_TABCONTROL;
    Initialize(nullptr);
}

void WzGuiTabControl::Initialize(WzGuiDialog *newOwner)
{
    WzGuiDialogItem::Initialize(newOwner);
    tab.CleanUp();
    currentTab = 0;
    // -1 means that the pointer has not been over a tab yet.
    mouseOverTab = -1;
    fullHeight = 0;
}

// Builds the page completely before it is appended, so a failed append returns -1 and leaves the
// control as it was. Labels are rendered in the colour of a closed tab.
int WzGuiTabControl::AppendTab(const KxBitmap *bmp, const wchar_t *text, KXBOOL isText)
{
    WzGuiTab page;
    page.textLabel = isText;
    page.label.Set(text);
    if (bmp != nullptr) {
        page.labelBmp.SetBitmap(*bmp);
    } else {
        // A blank stands in for a missing or empty text, so that there is a character to render
        // and to take the tab's size from.
        const wchar_t *const face = (text == nullptr || text[0] == 0) ? L" " : text;
        KxBitmap rendered;
        if (RenderUnicodeString(rendered, face, defTabClosedFgCol, defTabClosedBgCol) == KXOK ||
            RenderAsciiString(rendered, face, defTabClosedFgCol, defTabClosedBgCol) == KXOK) {
            page.labelBmp.SetBitmap(rendered);
        } else {
            page.labelBmp.MakeSmallEmptyBitmap();
        }
    }
    int cw = 0, ch = 0;
    if (isText == KXTRUE && (GetUnicodeCharacterBitmapSize(cw, ch) != KXOK || cw <= 0)) {
        GetAsciiCharacterBitmapSize(cw, ch);
    }
    // For a picture label cw is still 0, which gives the margin of 3. A text label with cw 16 gets
    // 8 on each side, so a label 40 wide makes a tab of 56.
    page.labelLeft = (cw / 2 > 3 ? cw / 2 : 3);  // text labels of large fonts do not run together
    page.tabWid = page.labelBmp.GetWidth() + 2 * page.labelLeft;
    page.tabHei = page.labelBmp.GetHeight() + 6;
    if (tab.Append(std::move(page)) != KXOK) {
        return -1;
    }
    const int index = (int)tab.GetN() - 1;
    if (index == currentTab && tab[index].textLabel == KXTRUE) {  // the first page is current without a selection
        WzGuiChangeBmpNonTransparentColor(tab[index].labelBmp, defFgCol);
    }
    UpdateTab();
    return index;
}

int WzGuiTabControl::AddTab(const wchar_t *text)
{
    return AppendTab(nullptr, text, KXTRUE);
}

int WzGuiTabControl::AddTab(const char *text)
{
    KxWString wide;
    wide.SetUTF8String(text);
    return AddTab(wide.Txt());
}

int WzGuiTabControl::AddBmpTab(const KxBitmap &bmp, const wchar_t *text)
{
    return AppendTab(&bmp, text, KXFALSE);
}

// Sizes only grow here, so room already taken by page items is kept. hei covers the row of tabs,
// fullHeight the tabs together with the pages.
void WzGuiTabControl::UpdateTab(void)
{
    int sum = 0, tallest = 0;
    for (const WzGuiTab &page : tab) {
        sum += page.tabWid;
        tallest = (page.tabHei > tallest ? page.tabHei : tallest);
    }
    wid = (sum > wid ? sum : wid);
    hei = (tallest > hei ? tallest : hei);
    fullHeight = (tallest > fullHeight ? tallest : fullHeight);
    if (owner != nullptr) {
        owner->SetNeedRedraw(KXTRUE);
    }
}

void WzGuiTabControl::EnableTab(int i)
{
    if (0 <= i && i < tab.GetN()) {
        tab[i].enabled = KXTRUE;
    }
}

// Disabling the current tab does not leave its page. It bars the tab from clicks, key steps,
// SelectFirstTab and VirtualSelect, but not from a direct SelectCurrentTab.
void WzGuiTabControl::DisableTab(int i)
{
    if (0 <= i && i < tab.GetN()) {
        tab[i].enabled = KXFALSE;
    }
}

// The enabled flag is not looked at here; callers that care check it first. Selecting the current
// page again returns at once, so visibility and label colours are touched only on a real change.
void WzGuiTabControl::SelectCurrentTab(int i)
{
    if (i < 0 || i >= tab.GetN() || i == currentTab) {
        return;
    }
    for (long p = 0; p < tab.GetN(); ++p) {
        for (WzGuiDialogItem *item : tab[p].pageItem) {
            if (p == i) {
                item->Show();
            } else {
                item->Hide();
            }
        }
        for (WzGuiGroupBox *box : tab[p].pageGroupBox) {
            if (p == i) {
                box->Show();
            } else {
                box->Hide();
            }
        }
    }
    // Needs the old currentTab, so it comes before the assignment. Picture labels are skipped in
    // both steps to keep their own colours.
    if (0 <= currentTab && currentTab < tab.GetN() && tab[currentTab].textLabel == KXTRUE) {
        WzGuiChangeBmpNonTransparentColor(tab[currentTab].labelBmp, defTabClosedFgCol);
    }
    currentTab = i;
    if (tab[i].textLabel == KXTRUE) {
        WzGuiChangeBmpNonTransparentColor(tab[i].labelBmp, defFgCol);
    }
    if (owner != nullptr) {
        // An open pop-up may belong to an item that has just been hidden.
        owner->CloseOpenPopUp();
        owner->SetNeedRedraw(KXTRUE);
    }
}

// With every tab disabled the selection stays as it is.
void WzGuiTabControl::SelectFirstTab(void)
{
    for (long i = 0; i < tab.GetN(); ++i) {
        if (tab[i].enabled == KXTRUE) {
            SelectCurrentTab((int)i);
            return;
        }
    }
}

// A disabled neighbour stops the step: it is not skipped.
void WzGuiTabControl::SelectNextTab(void)
{
    const long n = tab.GetN();
    if (n > 0) {
        const long next = (currentTab + 1) % n;
        if (tab[next].enabled == KXTRUE) {
            SelectCurrentTab((int)next);
        }
    }
}

void WzGuiTabControl::SelectPrevTab(void)
{
    const long n = tab.GetN();
    if (n > 0) {
        // Adding n keeps the left operand from being negative, where % would give a negative
        // result: from tab 0 of 3 it is (0 - 1 + 3) % 3 = 2, the last tab.
        const long prev = (currentTab - 1 + n) % n;
        if (tab[prev].enabled == KXTRUE) {
            SelectCurrentTab((int)prev);
        }
    }
}

// Equal widths when an equal share is wider than every tab, else widths in proportion;
// either way the tabs sum to the control's width exactly.
void WzGuiTabControl::ExpandTab(void)
{
    const long n = tab.GetN();
    if (n == 0) {
        return;
    }
    const long W = wid;
    long M = 0, T = 0;
    for (const WzGuiTab &page : tab) {
        M = (page.tabWid > M ? page.tabWid : M);
        T += page.tabWid;
    }
    if (W / n > M) {
        for (long i = 0; i < n; ++i) {
            // Differences of running totals spread the rounding: width 100 and 3 tabs give 33, 33
            // and 34.
            tab[i].tabWid = (int)(((i + 1) * W) / n - (i * W) / n);
        }
    } else if (T > 0) {
        long used = 0;
        for (long i = 0; i < n - 1; ++i) {
            tab[i].tabWid = (int)((long long)tab[i].tabWid * W / T);
            used += tab[i].tabWid;
        }
        // The last tab takes what rounding left over. Tabs of 20, 30 and 60 in a width of 165
        // become 30, 45 and 90.
        tab[n - 1].tabWid = (int)(W - used);
    }
}

// Sets the items' visibility again for the page that is already current, which SelectCurrentTab
// would not do because it returns early for that page.
void WzGuiTabControl::Refresh(void)
{
    for (WzGuiTab &page : tab) {
        for (WzGuiDialogItem *item : page.pageItem) {
            item->Hide();
        }
    }
    if (0 <= currentTab && currentTab < tab.GetN()) {
        for (WzGuiDialogItem *item : tab[currentTab].pageItem) {
            item->Show();
        }
    }
}

// Gives -1 for a point outside the tabs or on a disabled one. Each tab counts with its own height,
// so the space below a shorter tab is no hit.
int WzGuiTabControl::TabAt(int mx, int my) const
{
    if (my < y0) {
        return -1;
    }
    int tx = x0;
    for (long i = 0; i < tab.GetN(); ++i) {
        // The right edge is exclusive, so a shared edge belongs to one tab only: with two tabs of
        // 50 from x 0, pixel 50 hits the second.
        if (tab[i].enabled == KXTRUE && tx <= mx && mx < tx + tab[i].tabWid && my < y0 + tab[i].tabHei) {
            return (int)i;
        }
        // Disabled tabs take up their width too; without this the tabs after them would be hit in
        // the wrong place.
        tx += tab[i].tabWid;
    }
    return -1;
}

// The owner is told only when the page really changed, and after the items were switched, so its
// handler finds the new page current. The arrow keys call SelectCurrentTab without passing here,
// so they do not lead to OnSelectTab.
void WzGuiTabControl::Choose(int i)
{
    const int before = currentTab;
    SelectCurrentTab(i);
    if (currentTab != before && owner != nullptr) {
        owner->OnSelectTab(this, currentTab);
        owner->SetNeedRedraw(KXTRUE);
    }
}

void WzGuiTabControl::LButtonDown(int mx, int my)
{
    const int i = TabAt(mx, my);
    if (i >= 0) {
        Choose(i);
    }
}

// KXTRUE also when the tab was current already; OnSelectTab is not called then.
KXBOOL WzGuiTabControl::VirtualSelect(int index)
{
    if (index < 0 || index >= tab.GetN() || tab[index].enabled != KXTRUE) {
        return KXFALSE;
    }
    Choose(index);
    return KXTRUE;
}

KXBOOL WzGuiTabControl::VirtualSelect(const KxString &text)
{
    for (long i = 0; i < tab.GetN(); ++i) {
        // The first tab with exactly this text decides: if it is disabled the result is KXFALSE,
        // even when a later tab has the same text.
        if (strcmp(tab[i].label.GetUTF8String().Txt(), text.Txt()) == 0) {
            return VirtualSelect((int)i);
        }
    }
    return KXFALSE;
}

// The page is chosen on the press, so the release has nothing to do.
void WzGuiTabControl::LButtonUp(int, int) {}

void WzGuiTabControl::SetMouseState(KXBOOL, KXBOOL, KXBOOL, int mx, int my)
{
    const int i = TabAt(mx, my);
    // The last tab under the pointer is remembered after the pointer leaves the row; Draw
    // highlights it only while isMouseOver is set. Staying on the same tab asks for no redraw.
    if (i >= 0 && i != mouseOverTab) {
        mouseOverTab = i;
        if (owner != nullptr) {
            owner->SetNeedRedraw(KXTRUE);
        }
    }
}

// Left and right count as handled even when a disabled neighbour keeps the selection where it is.
KXBOOL WzGuiTabControl::KeyIn(int key, KXBOOL, KXBOOL, KXBOOL)
{
    if (tab.GetN() == 0) {
        return KXFALSE;
    }
    if (key == WZKEY_LEFT) {
        SelectPrevTab();
        return KXTRUE;
    }
    if (key == WZKEY_RIGHT) {
        SelectNextTab();
        return KXTRUE;
    }
    return KXFALSE;
}

void WzGuiTabControl::Draw(KXBOOL isFocus, KXBOOL isMouseOver, const KxColor &bgCol, const KxColor &, const KxColor &activeBgCol, const KxColor &,
                           const KxColor &frameCol) const
{
    WzGuiDrawingBackEnd &out = WzGuiDrawing();
    const long n = tab.GetN();
    if (scheme == 1) {
        const KXBOOL round[4] = {KXTRUE, KXTRUE, KXTRUE, KXTRUE};
        if (isFocus == KXTRUE) {
            WzGuiDrawRoundRect(x0 - 2, y0 - 2, x0 + wid + 1, y0 + fullHeight + 1, frameCol, 0.0, defRoundRadius, round);
        }
        WzGuiDrawRoundRect(x0, y0, x0 + wid - 1, y0 + fullHeight - 1, defTabBgCol, 0.0, defRoundRadius, round);
    } else {
        int m = 0;
        for (long i = 0; i < n; ++i) {
            // The lowest tab height: the page background starts at that tab's bottom row, so no
            // gap opens below a short tab when heights differ.
            m = (i == 0 || tab[i].tabHei < m ? tab[i].tabHei : m);
        }
        if (isFocus == KXTRUE) {
            out.DrawRect(x0 - 4, y0 - 4, x0 + wid + 3, y0 + fullHeight + 3, frameCol, KXFALSE);
        }
        out.DrawRect(x0, y0 + m - 1, x0 + wid, y0 + fullHeight - 1, defTabBgCol, KXTRUE);
        out.DrawLine(x0, y0 + fullHeight - 1, x0 + wid, y0 + fullHeight - 1, frameCol);
    }
    int tx = x0;
    for (long i = 0; i < n; ++i) {
        const WzGuiTab &page = tab[i];
        const int w = page.tabWid, h = page.tabHei;
        const bool over = (isMouseOver == KXTRUE && i == mouseOverTab);
        int labelY = y0 + 2;
        if (scheme == 1) {
            // Only the outer ends of the row are rounded: the first tab on the left, the last on
            // the right. A single tab gets both.
            const KXBOOL corners[4] = {i == 0 ? KXTRUE : KXFALSE, i == n - 1 ? KXTRUE : KXFALSE, KXFALSE, KXFALSE};
            WzGuiDrawFlashyRect(tx, y0, tx + w - 1, y0 + h - 1, i == currentTab ? bgCol : defTabClosedBgCol, frameCol, 0.0, defRoundRadius, KXFALSE,
                                over ? KXFALSE : KXTRUE, corners);
            if (i != 0) {
                out.DrawLine(tx, y0, tx, y0 + h - 1, frameCol);
            }
            if (i != n - 1) {
                out.DrawLine(tx + w - 1, y0, tx + w - 1, y0 + h - 1, frameCol);
            }
        } else {
            out.DrawRect(tx, y0, tx + w - 1, y0 + h - 1, over ? activeBgCol : defTabBgCol, KXTRUE);
            // Open at the bottom, with the two upper corners cut by 3 pixels. The current tab
            // stays open and so runs into its page; the others get a closing line below.
            const double outline[12] = {(double)tx,           (double)(y0 + h - 1), (double)tx,           (double)(y0 + 3),
                                        (double)(tx + 3),     (double)y0,           (double)(tx + w - 4), (double)y0,
                                        (double)(tx + w - 1), (double)(y0 + 3),     (double)(tx + w - 1), (double)(y0 + h - 1)};
            out.DrawLineStrip(6, outline, frameCol);
            if (i == 0) {
                out.DrawLine(tx, y0 + h - 1, tx, y0 + fullHeight, frameCol);
            }
            if (i == n - 1) {
                out.DrawLine(tx + w - 1, y0 + h - 1, x0 + wid - 1, y0 + h - 1, frameCol);
                out.DrawLine(x0 + wid, y0 + h - 1, x0 + wid, y0 + fullHeight - 1, frameCol);
            }
            if (i != currentTab) {
                out.DrawLine(tx, y0 + h - 1, tx + w - 1, y0 + h - 1, frameCol);
            } else {
                // Sets the current tab's label 4 pixels lower than the others. As tabHei is the
                // label's height plus 6, the label then ends on the tab's last row.
                labelY = y0 + 6;
            }
        }
        if (page.labelBmp.GetWidth() > 0 && page.labelBmp.GetHeight() > 0) {
            out.DrawBmpArray(page.labelBmp, tx + page.labelLeft, labelY);
            if (page.enabled != KXTRUE) {
                out.DrawMask(defFgCol, bgCol, tx, y0, w - 1, h - 1);
            }
        }
        // Has to advance by the same widths as TabAt, or clicks would miss the tabs drawn.
        tx += w;
    }
}

// The dialog's tab-control operations.

WzGuiTabControl *WzGuiDialog::AddTabControl(int id, int, KXBOOL newLine)
{
    KxListItem<WzGuiTabControl> *item = tabControlStore.Create();
    if (item == nullptr) {
        return nullptr;
    }
    WzGuiTabControl *const control = &item->value;
    control->Initialize(this);
    SetIdKeyLabel(control, id, 0, L"");
    int cw, ch;
    GetAsciiCharacterBitmapSize(cw, ch);
    // Starts at the size of one character; AddTab and PlaceOnTabPage enlarge the control later.
    PlaceNewItem(control, cw, ch, newLine);
    itemList.AppendItem(control);
    if (firstTabControl == nullptr) {
        firstTabControl = control;
    }
    return control;
}

int WzGuiDialog::AddTab(WzGuiTabControl *control, const wchar_t *label)
{
    if (control == nullptr) {
        return -1;
    }
    const int before = control->hei;
    const int index = control->AddTab(label);
    if (control->hei > before) {
        // Moves the next row down by the growth alone: a tab row going from 16 to 22 adds 6, and
        // further tabs of that height add nothing. Items placed earlier do not move, so the tabs
        // belong in before the rows that follow the control.
        nextRowY += control->hei - before;
    }
    return index;
}

int WzGuiDialog::AddTab(WzGuiTabControl *control, const char *label)
{
    KxWString wide;
    wide.SetUTF8String(label);
    return AddTab(control, wide.Txt());
}

int WzGuiDialog::AddBmpTab(WzGuiTabControl *control, const KxBitmap &bmp, const wchar_t *label)
{
    if (control == nullptr) {
        return -1;
    }
    const int before = control->hei;
    const int index = control->AddBmpTab(bmp, label);
    if (control->hei > before) {
        nextRowY += control->hei - before;
    }
    return index;
}

// Pages do not nest: a second call before EndAddTabItem is ignored and items keep going to the
// first page. The index is not checked here; with one out of range PlaceOnTabPage returns KXFALSE.
void WzGuiDialog::BeginAddTabItem(WzGuiTabControl *control, int index)
{
    if (tabControlBeingFilled == nullptr) {
        tabControlBeingFilled = control;
        tabPageBeingFilled = index;
    }
}

void WzGuiDialog::EndAddTabItem(void)
{
    if (tabControlBeingFilled != nullptr) {
        // Makes the filled page current and hides the items of the others, so after building, the
        // page filled last is the one shown unless another is selected.
        tabControlBeingFilled->SelectCurrentTab(tabPageBeingFilled);
        const int bottom = tabControlBeingFilled->y0 + tabControlBeingFilled->fullHeight + 2;
        // fullHeight covers the tallest page so far, so a shorter page filled later does not pull
        // the next row up.
        nextRowY = (bottom > nextRowY ? bottom : nextRowY);
    }
    tabControlBeingFilled = nullptr;
    tabPageBeingFilled = -1;
}

void WzGuiDialog::ExpandTab(WzGuiTabControl *control)
{
    if (control != nullptr) {
        control->ExpandTab();
    }
}

// While a page is being filled, a new item goes onto that page: rows from the page's
// origin below its tab, the control growing around it.
KXBOOL WzGuiDialog::PlaceOnTabPage(WzGuiDialogItem *item, int w, int h, KXBOOL newLine)
{
    WzGuiTabControl *const control = tabControlBeingFilled;
    if (control == nullptr || tabPageBeingFilled < 0 || tabPageBeingFilled >= control->tab.GetN()) {
        return KXFALSE;
    }
    WzGuiTabControl::WzGuiTab &page = control->tab[tabPageBeingFilled];
    int cw, ch;
    GetAsciiCharacterBitmapSize(cw, ch);
    // Example: y0 100, tabHei 22 and pageNextY 4 put the row at 126. An item 20 high makes ny 148,
    // and pageNextY becomes 148 - 100 - 22 = 26.
    const int px = control->x0 + page.pageLeft, py = control->y0 + page.tabHei + page.pageNextY;
    int ny;
    if (newLine == KXTRUE || itemList.GetN() == 0) {
        item->x0 = px;
        item->y0 = py;
        ny = py + h + 2;
    } else {
        // The dialog's last item, whichever page it is on, so the first item of a page needs
        // newLine. The new item must not be in itemList yet, or it would be placed beside itself.
        const WzGuiDialogItem *const last = itemList[itemList.GetN() - 1];
        item->x0 = last->x0 + last->wid + cw;
        item->y0 = last->y0;
        // The tallest item of a row decides where the next one starts: in a row at 126 whose next
        // row was to be 148, a neighbour 30 high moves that to 158.
        ny = (py > last->y0 + h + 2 ? py : last->y0 + h + 2);
    }
    page.pageNextY = ny - control->y0 - page.tabHei;
    page.pageItem.AppendItem(item);
    const int right = item->x0 + w - control->x0 + 1, bottom = item->y0 + h - control->y0 + 3;
    control->wid = (right > control->wid ? right : control->wid);
    control->fullHeight = (bottom > control->fullHeight ? bottom : control->fullHeight);
    item->newLineWhenCreated = newLine;
    item->wid = w;
    item->hei = h;
    return KXTRUE;
}

// For an item whose wid has changed since PlaceOnTabPage, with the same right-edge formula; the
// control only ever gets wider here.
void WzGuiDialog::WidenTabPageBeingFilled(const WzGuiDialogItem *item)
{
    WzGuiTabControl *const control = tabControlBeingFilled;
    if (control != nullptr && item != nullptr && 0 <= tabPageBeingFilled && tabPageBeingFilled < control->tab.GetN()) {
        const int right = item->x0 + item->wid - control->x0 + 1;
        control->wid = (right > control->wid ? right : control->wid);
    }
}

// Group boxes have a list of their own on the page, which SelectCurrentTab shows and hides along
// with the items.
void WzGuiDialog::AddGroupBoxToTabPageBeingFilled(WzGuiGroupBox *box)
{
    WzGuiTabControl *const control = tabControlBeingFilled;
    if (control != nullptr && box != nullptr && 0 <= tabPageBeingFilled && tabPageBeingFilled < control->tab.GetN()) {
        control->tab[tabPageBeingFilled].pageGroupBox.AppendItem(box);
    }
}

void WzGuiDialog::RefreshTabControls(void)
{
    for (KxListItem<WzGuiTabControl> *item = tabControlStore.GetFirst(); item != nullptr; item = tabControlStore.FindNext(item)) {
        item->value.Refresh();
    }
}
