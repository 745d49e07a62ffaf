/*
 * Builds, lays out and draws a tree of menus, each one either a horizontal bar or a vertical
 * column. Adding an item renders its label, places it at the running position nextX, nextY and
 * enlarges the menu, so the choice between bar and column must be made before items are added. An
 * item owns its sub-menu, and the sub-menu points back to the item, which lets any level reach the
 * topmost menu. Hooks, the last selected item and redraw requests of opening, closing and clicking
 * are gathered at that topmost menu. Drawing goes from a menu to its open sub-menu and then to the
 * modal dialog, so that later ones cover earlier ones.
 */
#include "gui/wzguipopupmenu.h"

#include <cwchar>

#include "base/kxprintf.h"
#include "gui/wzguiclipboard.h"
#include "gui/wzguidialog.h"
#include "gui/wzguidrawingbackend.h"
#include "platform/wzkeymap.h"

namespace {

// The gap under the last item of a column and the vertical padding of an item.
int QuarterSpace(void)
{
    // With the default unit of 16 this is 4 pixels.
    return WzGuiObject::defVSpaceUnit / 4;
}

// Renders a text part of an item; KXERR (picture emptied) when neither renderer can.
KXRESULT RenderPart(WzGuiBitmapType &picture, const wchar_t *text)
{
    KxBitmap bmp;
    // The ASCII renderer runs only if the Unicode one fails. Both use the default normal colours,
    // which is why a fresh text item starts in colour state 1.
    if (WzGuiObject::RenderUnicodeString(bmp, text, WzGuiObject::defFgCol, WzGuiObject::defBgCol) == KXOK ||
        WzGuiObject::RenderAsciiString(bmp, text, WzGuiObject::defFgCol, WzGuiObject::defBgCol) == KXOK) {
        picture.SetBitmap(bmp);
        return KXOK;
    }
    picture.CleanUp();
    return KXERR;
}

KXBOOL EndsWith(const KxWString &text, const KxWString &tail)
{
    const long n = text.Strlen(), m = tail.Strlen();
    // The length test comes first because the pointer would otherwise start before the text. An
    // empty tail matches any text.
    return (m <= n && wcscmp(text.Txt() + (n - m), tail.Txt()) == 0) ? KXTRUE : KXFALSE;
}

}  // namespace

// Both pointers are nulled before Initialize runs, because Initialize deletes subMenu and would
// otherwise delete an unset pointer.
WzGuiPopUpMenuItem::WzGuiPopUpMenuItem() : owner(nullptr), subMenu(nullptr)
{
    Initialize();
}

WzGuiPopUpMenuItem::~WzGuiPopUpMenuItem()
{
    // Deleting the sub-menu deletes its items, whose own sub-menus go the same way, so the whole
    // branch below this item is released.
    delete subMenu;
}

// Returns the item to its blank state and deletes the branch below it. It leaves owner and
// callBackFunc alone, so code that recycles an item has to reset these itself, as NewItem does.
void WzGuiPopUpMenuItem::Initialize(void)
{
    id = 0;
    shortcutKey = 0;
    check = KXFALSE;
    isText = KXTRUE;
    bmpColorState = 1;
    label.Set(nullptr);
    x0 = 0;
    y0 = 0;
    wid = 0;
    hei = 0;
    labelWid = 0;
    labelHei = 0;
    subLabelWid = 0;
    subLabelHei = 0;
    labelBmp.CleanUp();
    subLabelBmp.CleanUp();
    delete subMenu;
    subMenu = nullptr;
    callBack = nullptr;
    callBackParam = nullptr;
}

WzGuiPopUpMenu *WzGuiPopUpMenuItem::AddSubMenu(void)
{
    if (subMenu != nullptr) {
        return subMenu;
    }
    // The default corner is the right edge of the owning menu, level with this item; without an
    // owner, the item's own right edge serves.
    return AddSubMenu(owner != nullptr ? owner->x0 + owner->wid : x0 + wid, y0);
}

// The corner is fixed now: a parent column that grows later does not move it.
WzGuiPopUpMenu *WzGuiPopUpMenuItem::AddSubMenu(int x, int y)
{
    // An existing sub-menu is returned where it stands, and the coordinates passed in are ignored.
    if (subMenu != nullptr) {
        return subMenu;
    }
    // The constructor resets position and parent link, so these are filled in afterwards. The
    // running position starts at the corner, where the first item will be placed.
    subMenu = new WzGuiPopUpMenu;
    subMenu->x0 = x;
    subMenu->y0 = y;
    subMenu->nextX = x;
    subMenu->nextY = y;
    subMenu->parentItem = this;
    return subMenu;
}

// Changes the flag alone; no redraw is requested from the menu.
void WzGuiPopUpMenuItem::SetCheck(KXBOOL sw)
{
    check = sw;
}

KXBOOL WzGuiPopUpMenuItem::InvertCheck(void)
{
    // Any value other than KXTRUE counts as unchecked and becomes KXTRUE; the new state is
    // returned.
    check = (check == KXTRUE ? KXFALSE : KXTRUE);
    return check;
}

void WzGuiPopUpMenuItem::SetCheck(WzGuiPopUpMenuItem *item, KXBOOL sw)
{
    // Null is accepted, so the result of FindMenuItem can be passed on without a test.
    if (item != nullptr) {
        item->SetCheck(sw);
    }
}

KXBOOL WzGuiPopUpMenuItem::GetCheck(const WzGuiPopUpMenuItem *item)
{
    return item != nullptr ? item->check : KXFALSE;
}

WzGuiPopUpMenu::WzGuiPopUpMenu()
{
    parentItem = nullptr;
    Initialize();
}

WzGuiPopUpMenu::~WzGuiPopUpMenu()
{
    DeleteAllItems();
}

// Items go back to the list's allocator still constructed; their sub-menus are deleted
// here, and a recycled item is initialised again when it is handed out.
void WzGuiPopUpMenu::DeleteAllItems(void)
{
    // The std::function is cleared by hand because Initialize does not touch it and the node is
    // not destroyed; whatever it captured would otherwise stay alive in the recycled node.
    for (KxListItem<WzGuiPopUpMenuItem> *i = itemList.GetFirst(); i != nullptr; i = itemList.FindNext(i)) {
        i->value.Initialize();
        i->value.callBackFunc = nullptr;
    }
    itemList.CleanUp();
    // These three point into the items just released, so they must be dropped along with them.
    openSubMenu = nullptr;
    mouseOnItem = nullptr;
    lastSelectedItem = nullptr;
}

// A full reset: the menu becomes an unparented column at (0, 0) without items or identifiers. The
// colours are copied from the defaults, so later changes to the defaults do not reach this menu
// until it is initialised again.
void WzGuiPopUpMenu::Initialize(void)
{
    ClearStringToIdentTable();
    DeleteAllItems();
    x0 = 0;
    y0 = 0;
    wid = 0;
    hei = 0;
    nextX = 0;
    nextY = 0;
    isPullDown = KXFALSE;
    prevMx = 0;
    prevMy = 0;
    prevLb = KXFALSE;
    prevMb = KXFALSE;
    prevRb = KXFALSE;
    bgCol = defBgCol;
    fgCol = defFgCol;
    activeBgCol = defActiveBgCol;
    activeFgCol = defActiveFgCol;
    frameCol = defFrameCol;
    needRedraw = KXTRUE;
    parentItem = nullptr;
}

// Empties the menu for refilling but keeps its corner, bar or column style, colours and parent
// link. New items start again at the corner.
void WzGuiPopUpMenu::CleanUp(void)
{
    DeleteAllItems();
    nextX = x0;
    nextY = y0;
    prevMx = 0;
    prevMy = 0;
    prevLb = KXFALSE;
    prevMb = KXFALSE;
    prevRb = KXFALSE;
    needRedraw = KXTRUE;
}

// Hands out a blank item bound to this menu, or null when the list gives no node. The item has no
// size or position until SetUpMenuItem has run.
WzGuiPopUpMenuItem *WzGuiPopUpMenu::NewItem(WzGuiPopUpMenuItem::CallBack callBack, void *context)
{
    KxListItem<WzGuiPopUpMenuItem> *node = itemList.Create();
    if (node == nullptr) {
        return nullptr;
    }
    WzGuiPopUpMenuItem *const item = &node->value;
    // A recycled node may still carry values of an earlier item, so everything, including the two
    // members that Initialize skips, is set here.
    item->Initialize();
    item->callBackFunc = nullptr;
    item->owner = this;
    item->callBack = callBack;
    item->callBackParam = context;
    return item;
}

// The left text is the label before its first tab plus "(key)" unless it already ends so;
// the right-hand text is everything after the tab. A null label is one blank.
WzGuiPopUpMenuItem *WzGuiPopUpMenu::AddTextItem(int id, int shortcutKey, const wchar_t *label, WzGuiPopUpMenuItem::CallBack callBack, void *context)
{
    WzGuiPopUpMenuItem *const item = NewItem(callBack, context);
    if (item == nullptr) {
        return nullptr;
    }
    KxWString left, right;
    KXBOOL hasRight = KXFALSE;
    if (label == nullptr) {
        left.Set(L" ");
    } else {
        const wchar_t *tab = wcschr(label, L'\t');
        if (tab != nullptr) {
            // Only the characters before the tab are taken: "Open\tCtrl+O" gives "Open" on the
            // left and "Ctrl+O" on the right.
            left.Set((long)(tab - label), label);
            right.Set(tab + 1);
            hasRight = KXTRUE;
        } else {
            left.Set(label);
        }
    }
    if (shortcutKey != 0) {
        KxWString suffix;
        KxString name;
        name.Printf("(%s)", WzKeyCodeToString(shortcutKey));
        suffix.SetUTF8String(name.Txt());
        // If the key's name is "O", "Open" becomes "Open(O)", while "Open(O)" stays as it is. The
        // test looks at the left part only, so text after a tab does not count.
        if (EndsWith(left, suffix) != KXTRUE) {
            left.Append(suffix.Txt());
        }
    }
    if (RenderPart(item->labelBmp, left.Txt()) == KXOK) {
        if (hasRight == KXTRUE && right.Strlen() > 0) {
            RenderPart(item->subLabelBmp, right.Txt());
        }
    } else {
        // The blank picture gives the item a size, so it still takes up a row or a place in the
        // bar.
        item->labelBmp.MakeSmallEmptyBitmap();
    }
    item->isText = KXTRUE;
    item->bmpColorState = 1;
    const int lw = item->labelBmp.GetWidth(), lh = item->labelBmp.GetHeight();
    const int sw = item->subLabelBmp.GetWidth(), sh = item->subLabelBmp.GetHeight();
    // The label width passed on covers both parts and the height is that of the taller one. Parts
    // 48 × 16 and 72 × 16 give 120 × 16, with 72 kept separately for right alignment. The item
    // stores the label as given, tab included.
    SetUpMenuItem(item, id, shortcutKey, label, lw + sw, lh > sh ? lh : sh, sw, sh);
    return item;
}

WzGuiPopUpMenuItem *WzGuiPopUpMenu::AddTextItem(int id, int shortcutKey, const char *label, WzGuiPopUpMenuItem::CallBack callBack, void *context)
{
    KxWString wide;
    wide.SetUTF8String(label);
    return AddTextItem(id, shortcutKey, wide.Txt(), callBack, context);
}

WzGuiPopUpMenuItem *WzGuiPopUpMenu::AddBmpItem(int id, int shortcutKey, const KxBitmap &bmp, const wchar_t *label, WzGuiPopUpMenuItem::CallBack callBack,
                                               void *context)
{
    WzGuiPopUpMenuItem *const item = NewItem(callBack, context);
    if (item == nullptr) {
        return nullptr;
    }
    item->labelBmp.SetBitmap(bmp);
    // This flag keeps ShowItem from recolouring the picture when the item is highlighted. The
    // label is only stored; it is not rendered.
    item->isText = KXFALSE;
    SetUpMenuItem(item, id, shortcutKey, label, bmp.GetWidth(), bmp.GetHeight(), 0, 0);
    return item;
}

// A bar item gets its (empty) column at once, under the bar as high as it is now.
int WzGuiPopUpMenu::SetUpMenuItem(WzGuiPopUpMenuItem *item, int id, int shortcutKey, const wchar_t *label, int labelWid, int labelHei, int subLabelWid,
                                  int subLabelHei)
{
    const int q = QuarterSpace();
    item->id = id;
    item->shortcutKey = shortcutKey;
    item->label.Set(label);
    item->labelWid = labelWid;
    item->labelHei = labelHei;
    item->subLabelWid = subLabelWid;
    item->subLabelHei = subLabelHei;
    item->owner = this;
    item->x0 = nextX;
    item->y0 = nextY;
    // With the default spacing, a 48 × 16 label makes a bar item of 58 × 20. The next item starts
    // at its right edge, and the bar is as high as its tallest item.
    if (isPullDown == KXTRUE) {
        item->wid = labelWid + defHSpaceUnit;
        item->hei = labelHei + q;
        wid += item->wid;
        nextX += item->wid;
        hei = (hei > item->hei ? hei : item->hei);
        if (item->subMenu == nullptr) {
            // This runs after hei has been updated, so the column starts below this item even when
            // it is the tallest so far.
            item->AddSubMenu(item->x0, item->y0 + hei);
        }
    } else {
        // The extra width leaves room for a check mark on the left and an arrow on the right,
        // whether or not they are used: a 48 × 16 label gives 102 × 20 with the default spacing.
        item->wid = labelWid + 3 * defHSpaceUnit + 2 * defHAnnotation;
        item->hei = labelHei + q;
        nextY += item->hei;
        wid = (wid > item->wid ? wid : item->wid);
        // One gap is added under the last item: after a first item 20 high, nextY is 20 below y0
        // and the column is 24 high.
        const int h = nextY - y0 + q;
        hei = (hei > h ? hei : h);
    }
    return 0;
}

WzGuiPopUpMenuItem *WzGuiPopUpMenu::GetItem(long index) const
{
    // The list is walked from its start, so the cost grows with the index. A negative index or one
    // past the end gives null.
    long i = 0;
    for (KxListItem<WzGuiPopUpMenuItem> *node = itemList.GetFirst(); node != nullptr; node = itemList.FindNext(node), ++i) {
        if (i == index) {
            return &node->value;
        }
    }
    return nullptr;
}

WzGuiPopUpMenuItem *WzGuiPopUpMenu::FindMenuItem(WzGuiPopUpMenu *menu, int id)
{
    // The cast to a const menu selects the const overload, which does the search; without it this
    // function would call itself endlessly.
    return const_cast<WzGuiPopUpMenuItem *>(FindMenuItem(static_cast<const WzGuiPopUpMenu *>(menu), id));
}

const WzGuiPopUpMenuItem *WzGuiPopUpMenu::FindMenuItem(const WzGuiPopUpMenu *menu, int id)
{
    if (menu == nullptr) {
        return nullptr;
    }
    // The search is depth-first and the first match wins. An item that has a sub-menu, even an
    // empty one, is never matched by its own id; only its branch is searched. Bar items get a
    // column when added, so they are not found this way.
    for (KxListItem<WzGuiPopUpMenuItem> *node = menu->itemList.GetFirst(); node != nullptr; node = menu->itemList.FindNext(node)) {
        const WzGuiPopUpMenuItem &item = node->value;
        if (item.subMenu != nullptr) {
            const WzGuiPopUpMenuItem *found = FindMenuItem(static_cast<const WzGuiPopUpMenu *>(item.subMenu), id);
            if (found != nullptr) {
                return found;
            }
        } else if (item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

WzGuiPopUpMenuItem *WzGuiPopUpMenu::FindMenuItem(int id)
{
    return FindMenuItem(this, id);
}

const WzGuiPopUpMenuItem *WzGuiPopUpMenu::FindMenuItem(int id) const
{
    return FindMenuItem(this, id);
}

void WzGuiPopUpMenu::SetBackgroundColor(const KxColor &col)
{
    // A redraw is requested only if one of these four components differs, but the new colour is
    // stored in either case.
    if (col.Ri() != bgCol.Ri() || col.Gi() != bgCol.Gi() || col.Bi() != bgCol.Bi() || col.Ai() != bgCol.Ai()) {
        needRedraw = KXTRUE;
    }
    bgCol = col;
}

WzGuiPopUpMenu *WzGuiPopUpMenu::GetTopMostMenu(void)
{
    WzGuiPopUpMenu *menu = this;
    // The climb stops at a menu without a parent item, or whose parent item has no owner; a
    // standalone menu is its own topmost menu.
    while (menu->parentItem != nullptr && menu->parentItem->owner != nullptr) {
        menu = menu->parentItem->owner;
    }
    return menu;
}

const WzGuiPopUpMenu *WzGuiPopUpMenu::GetTopMostMenu(void) const
{
    return const_cast<WzGuiPopUpMenu *>(this)->GetTopMostMenu();
}

WzGuiPopUpMenu *WzGuiPopUpMenu::OpenChild(void) const
{
    return openSubMenu != nullptr ? openSubMenu->subMenu : nullptr;
}

WzGuiPopUpMenu *WzGuiPopUpMenu::ParentMenu(void) const
{
    return parentItem != nullptr ? parentItem->owner : nullptr;
}

WzGuiPopUpMenu *WzGuiPopUpMenu::GetDeepestOpenMenu(void)
{
    WzGuiPopUpMenu *menu = this;
    while (menu->OpenChild() != nullptr) {
        menu = menu->OpenChild();
    }
    return menu;
}

WzGuiPopUpMenuItem *WzGuiPopUpMenu::GetLastSelectedItem(void)
{
    // Reading the selection also clears it, so each click is reported once and later calls give
    // null until the next one.
    WzGuiPopUpMenuItem *const item = lastSelectedItem;
    lastSelectedItem = nullptr;
    return item;
}

KXBOOL WzGuiPopUpMenu::NeedRedraw(void) const
{
    // A modal dialog is drawn as part of the menu's Show, so its wish to be redrawn counts as the
    // menu's own.
    if (GetModalDialog() != nullptr && GetModalDialog()->NeedRedraw() == KXTRUE) {
        return KXTRUE;
    }
    return needRedraw;
}

void WzGuiPopUpMenu::RaiseTopMostRedraw(void)
{
    GetTopMostMenu()->needRedraw = KXTRUE;
}

void WzGuiPopUpMenu::OpenSubMenu(WzGuiPopUpMenuItem *item)
{
    if (openSubMenu != nullptr) {
        // Closing must come before the assignments below, because CloseSubMenu clears both
        // openSubMenu and mouseOnItem.
        CloseSubMenu();
    }
    // The sub-menu is shifted into the window before it is shown or the hook runs. The item must
    // have a sub-menu, since it is dereferenced below.
    FitSubMenuToWindow(item->subMenu);
    openSubMenu = item;
    mouseOnItem = item;
    KxListItem<WzGuiPopUpMenuItem> *first = item->subMenu->itemList.GetFirst();
    // The first entry starts out highlighted; an empty sub-menu has none.
    item->subMenu->mouseOnItem = (first != nullptr ? &first->value : nullptr);
    WzGuiPopUpMenu *const top = GetTopMostMenu();
    top->OnOpenSubMenu(item);
    top->needRedraw = KXTRUE;
}

void WzGuiPopUpMenu::CloseSubMenu(void)
{
    if (openSubMenu != nullptr && openSubMenu->subMenu != nullptr) {
        WzGuiPopUpMenu *const top = GetTopMostMenu();
        // The hook runs while the sub-menu is still linked. The nested call then closes deeper
        // levels, so here the hook sees the outer menu before the inner ones.
        top->OnCloseSubMenu(openSubMenu);
        openSubMenu->subMenu->CloseSubMenu();
        top->needRedraw = KXTRUE;
    }
    // The highlight is dropped even if nothing was open.
    mouseOnItem = nullptr;
    openSubMenu = nullptr;
}

// Level by level from the deepest open menu up to this one.
void WzGuiPopUpMenu::CloseAllSubMenu(void)
{
    if (openSubMenu == nullptr) {
        return;
    }
    // The open chain is recorded first because closing a level breaks the links needed to walk it.
    // With A open on B and B on C, the chain is A, B: B closes C, then A closes B, and the hooks
    // run from the innermost outward.
    KxArray<WzGuiPopUpMenu *> chain;
    for (WzGuiPopUpMenu *menu = this; menu->OpenChild() != nullptr; menu = menu->OpenChild()) {
        chain.AppendItem(menu);
    }
    for (long i = chain.GetN() - 1; i >= 0; --i) {
        chain[i]->CloseSubMenu();
    }
    RaiseTopMostRedraw();
    mouseOnItem = nullptr;
    openSubMenu = nullptr;
}

void WzGuiPopUpMenu::MoveSubMenuByOffset(WzGuiPopUpMenu *menu, int dx, int dy)
{
    if (menu == nullptr) {
        return;
    }
    menu->x0 += dx;
    menu->y0 += dy;
    // Items hold absolute window positions, so each one is shifted, and the recursion carries
    // along the sub-menus below, open or not. The layout within the branch is unchanged.
    for (KxListItem<WzGuiPopUpMenuItem> *node = menu->itemList.GetFirst(); node != nullptr; node = menu->itemList.FindNext(node)) {
        node->value.x0 += dx;
        node->value.y0 += dy;
        MoveSubMenuByOffset(node->value.subMenu, dx, dy);
    }
}

void WzGuiPopUpMenu::MoveSubMenu(WzGuiPopUpMenu *menu, int x, int y)
{
    if (menu != nullptr) {
        // The target corner is turned into an offset so that the whole branch moves with the menu.
        MoveSubMenuByOffset(menu, x - menu->x0, y - menu->y0);
    }
}

// A bar's column is pushed left until its right edge meets the window's; a column's
// sub-menu opens on the left side of that column instead. Never left of x = 0.
void WzGuiPopUpMenu::FitSubMenuToWindow(WzGuiPopUpMenu *sub)
{
    if (sub == nullptr) {
        return;
    }
    int winWid, winHei;
    WzGuiDrawing().GetWindowSize(winWid, winHei);
    // In a window 800 wide, a sub-menu 100 wide at x = 750 sticks out. Under a bar it moves by -50
    // to 700; beside a column whose x0 is 650 it moves by -200 to 550, so that its right edge
    // touches the column's left edge.
    if (sub->x0 + sub->wid > winWid) {
        if (isPullDown == KXTRUE) {
            MoveSubMenuByOffset(sub, winWid - sub->wid - sub->x0, 0);
        } else {
            MoveSubMenuByOffset(sub, x0 - sub->wid - sub->x0, 0);
        }
    }
    // This comes last because the shift above can push the menu past the left edge. A sub-menu too
    // wide for the window thus shows its left part.
    if (sub->x0 < 0) {
        MoveSubMenuByOffset(sub, -sub->x0, 0);
    }
}

// Rows from the window's top-left corner; an item that does not fit after another starts a
// new row, one wider than the window stands alone at x = 0.
KXBOOL WzGuiPopUpMenu::FitPullDownMenu(int winWid)
{
    if (isPullDown != KXTRUE) {
        return KXFALSE;
    }
    // For a window 200 wide and items 80, 90 and 60 wide, all 20 high, the third would end at 230
    // and goes to x = 0, y = 20. The bar then measures 170 × 40.
    int x = 0, rowTop = 0, bottom = 0, maxX = 0;
    for (KxListItem<WzGuiPopUpMenuItem> *node = itemList.GetFirst(); node != nullptr; node = itemList.FindNext(node)) {
        WzGuiPopUpMenuItem &item = node->value;
        // The test for x above 0 keeps an over-wide first item in its row instead of leaving an
        // empty row above it.
        if (x > 0 && x + item.wid > winWid) {
            x = 0;
            rowTop = bottom;
        }
        const int dx = x - item.x0, dy = rowTop - item.y0;
        item.x0 = x;
        item.y0 = rowTop;
        // The column moves by the same offset as its item, so it keeps its place relative to it.
        MoveSubMenuByOffset(item.subMenu, dx, dy);
        x += item.wid;
        maxX = (maxX > x ? maxX : x);
        // Bottom follows the tallest item met so far, so the next row starts clear of the previous
        // one even if item heights differ.
        bottom = (bottom > rowTop + item.hei ? bottom : rowTop + item.hei);
    }
    wid = maxX;
    hei = bottom;
    return KXTRUE;
}

// The callbacks are taken first: one of them may rebuild the menu that holds the item.
void WzGuiPopUpMenu::ProcessClick(WzGuiPopUpMenuItem *item)
{
    if (item == nullptr) {
        return;
    }
    const std::function<void(void)> func = item->callBackFunc;
    const WzGuiPopUpMenuItem::CallBack callBack = item->callBack;
    void *const context = item->callBackParam;
    WzGuiPopUpMenu *const top = GetTopMostMenu();
    // The menus are closed and the selection recorded before the hook and callbacks run, so these
    // find the menu in its final state and may change it.
    top->CloseSubMenu();
    top->lastSelectedItem = item;
    top->needRedraw = KXTRUE;
    top->OnSelectMenuItem(item);
    // Both kinds of callback run if both are set, the function object first.
    if (func) {
        func();
    }
    if (callBack != nullptr) {
        callBack(context, top, item);
    }
}

// Runs the callbacks alone: no menu is closed, no selection recorded and no hook called. The
// callback receives this menu, whereas ProcessClick passes the topmost one.
void WzGuiPopUpMenu::InvokeCallBackIfAssigned(WzGuiPopUpMenuItem *item)
{
    if (item == nullptr) {
        return;
    }
    if (item->callBackFunc) {
        item->callBackFunc();
    }
    if (item->callBack != nullptr) {
        item->callBack(item->callBackParam, this, item);
    }
}

// The command language prints its own message when nothing was clicked.
KXBOOL WzGuiPopUpMenu::VirtualClick(const KxString &ident)
{
    // The identifier is translated to an id, and a negative id means that it is unknown. The id is
    // then looked up in this menu's branch, where items with a sub-menu do not match, so only end
    // items can be clicked.
    const int id = FindIdent(ident.Txt());
    if (id < 0) {
        return KXFALSE;
    }
    WzGuiPopUpMenuItem *const item = FindMenuItem(id);
    if (item == nullptr) {
        return KXFALSE;
    }
    ProcessClick(item);
    return KXTRUE;
}

// A text item's label is recoloured when its highlight state changes.
void WzGuiPopUpMenu::ShowItem(const WzGuiPopUpMenuItem *item, int lx, int ly, int rx, int) const
{
    WzGuiDrawingBackEnd &out = WzGuiDrawing();
    // State 2 is highlighted and 1 is normal, the same values as in bmpColorState. The item whose
    // sub-menu is open stays highlighted while the mouse is elsewhere.
    const int state = (item == mouseOnItem || item == openSubMenu) ? 2 : 1;
    if (state == 2) {
        // In a bar the highlight covers the item's own width; in a column it spans the full
        // column, whatever the item's width.
        if (isPullDown == KXTRUE) {
            out.DrawRect(item->x0, item->y0 - 1, item->x0 + item->wid, item->y0 + item->hei, activeBgCol, KXTRUE);
        } else {
            out.DrawRect(x0, item->y0 - 1, x0 + wid, item->y0 + item->hei, activeBgCol, KXTRUE);
        }
    }
    // The recoloured picture is kept in the item, so the pixels are rewritten only when the state
    // changes and not on each draw.
    if (state != item->bmpColorState && item->isText == KXTRUE) {
        WzGuiChangeBmpNonTransparentColor(item->labelBmp, state == 1 ? fgCol : activeFgCol);
        item->bmpColorState = state;
    }
    if (item->labelBmp.IsEmpty() != KXTRUE) {
        out.DrawBmpArray(item->labelBmp, lx, ly);
    }
    if (item->subLabelBmp.IsEmpty() != KXTRUE) {
        // The right-hand text is placed by its own width so that it ends at rx, which lines up
        // such texts down a column.
        out.DrawBmpArray(item->subLabelBmp, rx - item->subLabelWid, ly);
    }
}

void WzGuiPopUpMenu::Show(const WzGuiDialog *modal) const
{
    WzGuiDrawingBackEnd &out = WzGuiDrawing();
    if (isPullDown == KXTRUE) {
        out.DrawRect(x0, y0, x0 + wid - 1, y0 + hei, bgCol, KXTRUE);
        for (KxListItem<WzGuiPopUpMenuItem> *node = itemList.GetFirst(); node != nullptr; node = itemList.FindNext(node)) {
            const WzGuiPopUpMenuItem *item = &node->value;
            // Half the spare room goes on each side: a 58 × 20 item with a 48 × 16 label is drawn
            // 5 pixels in and 2 down.
            const int dx = (item->wid - item->labelWid) / 2, dy = (item->hei - item->labelHei) / 2;
            ShowItem(item, item->x0 + dx, item->y0 + dy, item->x0 + item->wid - dx, item->y0 + item->hei - dy);
        }
    } else {
        out.DrawRect(x0 - 1, y0 - 1, x0 + wid, y0 + hei, bgCol, KXTRUE);
        out.DrawRect(x0 - 1, y0 - 1, x0 + wid, y0 + hei, frameCol, KXFALSE);
        // Texts start after the check-mark space and end before the arrow space, the room that
        // SetUpMenuItem reserved.
        const int xl = x0 + defHSpaceUnit + defHAnnotation;
        const int xr = x0 + wid - defHAnnotation - defHSpaceUnit;
        for (KxListItem<WzGuiPopUpMenuItem> *node = itemList.GetFirst(); node != nullptr; node = itemList.FindNext(node)) {
            const WzGuiPopUpMenuItem *item = &node->value;
            const KxColor &ink = (item == mouseOnItem ? activeFgCol : fgCol);
            const int ty = item->y0 + (item->hei - item->labelHei) / 2;
            ShowItem(item, xl, ty, xr, ty);
            if (item->subMenu != nullptr) {
                // The arrow points right, with its tip at mid-height. For a column at x0 = 0 and
                // 102 wide, and an item at y0 = 0 and 20 high, the corners are (85, 4), (97, 10)
                // and (85, 16).
                const double X = x0 + wid - defHSpaceUnit * 0.5;
                const double tri[6] = {X - defHAnnotation,
                                       item->y0 + defVSpaceUnit * 0.25,
                                       X,
                                       item->y0 + item->hei * 0.5,
                                       X - defHAnnotation,
                                       item->y0 + item->hei - defVSpaceUnit * 0.25};
                out.DrawPolygon(3, tri, ink);
            }
            if (item->check == KXTRUE) {
                // The mark runs down from the left to the middle and up to the right. With x0 and
                // y0 at 0 and a height of 20 it joins (5, 10), (11, 16) and (17, 4). It is drawn
                // three times, the copies shifted one pixel right and one up, to make the strokes
                // thicker.
                const double L = x0 + defHSpaceUnit * 0.5, M = L + defHAnnotation * 0.5, R = L + defHAnnotation;
                const double mid = item->y0 + item->hei * 0.5, top = item->y0 + defVSpaceUnit * 0.25;
                const double bottom = item->y0 + item->hei - defVSpaceUnit * 0.25;
                const double shift[3][2] = {{0.0, 0.0}, {1.0, 0.0}, {0.0, -1.0}};
                for (const auto &s : shift) {
                    out.DrawLine(L + s[0], mid + s[1], M + s[0], bottom + s[1], ink);
                    out.DrawLine(M + s[0], bottom + s[1], R + s[0], top + s[1], ink);
                }
            }
        }
    }
    // The open sub-menu is drawn after this menu's own items and the modal dialog after that, so
    // each covers what lies beneath it.
    if (OpenChild() != nullptr) {
        OpenChild()->Show(modal);
    }
    if (GetModalDialog() != nullptr) {
        GetModalDialog()->Show(modal);
    }
    // Drawing clears the request, which is why this flag can change in a const method. Sub-menus
    // clear their own flags in the nested Show.
    needRedraw = KXFALSE;
}
