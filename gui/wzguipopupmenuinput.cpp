/*
 * Turns raw pointer state and key codes into highlighting, opening, closing and selecting.
 * SetMouseState and SetTouchState compare the new state with the one stored by the previous call,
 * derive moves, presses and releases from the difference, and pass them to the same press, release
 * and highlight methods. They share prevLb and prevTouch, so a finger on the screen mutes the
 * mouse and a held left button mutes touch presses and releases. KeyIn works on the deepest open
 * menu and hands what it has not used to ShortcutSearch.
 */
#include "gui/wzguipopupmenu.h"
#include "platform/wzkeycode.h"

// Mouse, touch and keys of a menu. Only the left button acts; a press opens or closes a
// column, a release selects, keys move inside open columns and shortcut letters need ALT
// on a closed bar. Ranges are [a, b): left and top edges in, right and bottom edges out.

WzGuiPopUpMenuItem *WzGuiPopUpMenu::FindItemInRange(int mx, int my) const
{
    if (isPullDown == KXTRUE) {
        if (my < y0 || y0 + hei <= my) {
            return nullptr;
        }
        // A bar may be flowed into several rows, so both axes of the item's rectangle are tested;
        // the height test above merely rejects points outside the bar early.
        for (KxListItem<WzGuiPopUpMenuItem> *node = itemList.GetFirst(); node != nullptr; node = itemList.FindNext(node)) {
            const WzGuiPopUpMenuItem &item = node->value;
            if (item.x0 <= mx && mx < item.x0 + item.wid && item.y0 <= my && my < item.y0 + item.hei) {
                return &node->value;
            }
        }
        return nullptr;
    }
    // The column's width is tested once and the items' own widths are ignored, so a short item
    // answers across the whole column. With x0 100 and wid 80, x from 100 to 179 can hit and 180
    // misses.
    if (mx < x0 || x0 + wid <= mx) {
        return nullptr;
    }
    for (KxListItem<WzGuiPopUpMenuItem> *node = itemList.GetFirst(); node != nullptr; node = itemList.FindNext(node)) {
        const WzGuiPopUpMenuItem &item = node->value;
        if (item.y0 <= my && my < item.y0 + item.hei) {
            return &node->value;
        }
    }
    return nullptr;
}

// Needs an item under the point, so a spot inside a menu's rectangle that no item covers does not
// count, unlike in IsMouseOnOpenSubMenu.
KXBOOL WzGuiPopUpMenu::IsMouseOnMenu(int mx, int my) const
{
    for (const WzGuiPopUpMenu *menu = this; menu != nullptr; menu = menu->OpenChild()) {
        if (menu->FindItemInRange(mx, my) != nullptr) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KXBOOL WzGuiPopUpMenu::IsMouseOnOpenSubMenu(int mx, int my) const
{
    // Starts at the child, so this menu's own rectangle does not count and the answer is KXFALSE
    // while nothing is open.
    for (const WzGuiPopUpMenu *menu = OpenChild(); menu != nullptr; menu = menu->OpenChild()) {
        if (menu->x0 <= mx && mx < menu->x0 + menu->wid && menu->y0 <= my && my < menu->y0 + menu->hei) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

// In a column the highlight stays on the last item touched when the pointer leaves it or
// goes on into a deeper column; in a bar it is on the item under the pointer only.
void WzGuiPopUpMenu::SetMouseOnItem(int mx, int my)
{
    WzGuiPopUpMenu *menu = this;
    while (menu != nullptr) {
        WzGuiPopUpMenu *const next = menu->OpenChild();
        WzGuiPopUpMenuItem *item = menu->FindItemInRange(mx, my);
        KXBOOL changed;
        // An open column may cover items of this menu. Dropping the item found here keeps a
        // covered item from taking the highlight while the pointer is in the deeper menu.
        if (menu->IsMouseOnOpenSubMenu(mx, my) == KXTRUE) {
            item = nullptr;
            changed = (menu->mouseOnItem != nullptr ? KXTRUE : KXFALSE);
        } else {
            changed = (menu->mouseOnItem != item ? KXTRUE : KXFALSE);
            if (item != nullptr && changed == KXTRUE) {
                menu->mouseOnItem = item;
                RaiseTopMostRedraw();
            }
        }
        // Changed with a null item means a highlight existed and the pointer has left it, so an
        // idle bar asks for no redraw on further moves. Columns skip this step, which keeps the
        // item leading to an open sub-menu highlighted.
        if (menu->isPullDown == KXTRUE && changed == KXTRUE && item == nullptr) {
            menu->mouseOnItem = nullptr;
            RaiseTopMostRedraw();
        }
        menu = next;
    }
}

// A press never selects: it opens or closes the column of the item hit and tells which
// item it was through the out-parameter.
KXBOOL WzGuiPopUpMenu::MouseButtonPressEvent(WzGuiPopUpMenuItem *&hit, int mx, int my)
{
    // The hit is recorded before going deeper; a deeper menu overwrites it if it finds an item of
    // its own, but does not clear it.
    WzGuiPopUpMenuItem *const item = FindItemInRange(mx, my);
    if (item != nullptr) {
        hit = item;
    }
    // The open sub-menus come before this menu's own item, so a press on a column covering that
    // item does not toggle what lies beneath.
    if (IsMouseOnOpenSubMenu(mx, my) == KXTRUE) {
        return OpenChild()->MouseButtonPressEvent(hit, mx, my);
    }
    if (item != nullptr && item->subMenu != nullptr) {
        if (item == openSubMenu) {
            CloseSubMenu();
        } else {
            CloseSubMenu();
            OpenSubMenu(item);
        }
        return KXTRUE;
    }
    // An item without a sub-menu gets here too. The recursion then ends in KXFALSE with hit set,
    // which is how PressAndCloseOnMiss tells such a press from a miss.
    if (OpenChild() != nullptr) {
        return OpenChild()->MouseButtonPressEvent(hit, mx, my);
    }
    return KXFALSE;
}

// The deepest menu of the open chain with an item under the pointer decides; an item
// without a sub-menu is selected wherever the press happened.
KXBOOL WzGuiPopUpMenu::MouseButtonReleaseEvent(WzGuiPopUpMenuItem *&hit, int mx, int my)
{
    KxArray<WzGuiPopUpMenu *> chain;
    for (WzGuiPopUpMenu *menu = this; menu != nullptr; menu = menu->OpenChild()) {
        chain.AppendItem(menu);
    }
    // The chain was collected from this menu downwards, so walking it backwards lets a deeper
    // column win where menus overlap.
    for (long i = chain.GetN() - 1; i >= 0; --i) {
        WzGuiPopUpMenuItem *const item = chain[i]->FindItemInRange(mx, my);
        if (item != nullptr) {
            hit = item;
            // The release that follows a press on a bar item finds an item with a sub-menu: it
            // counts as used but selects nothing, so the column just opened stays open for a
            // second click.
            if (item->subMenu == nullptr) {
                chain[i]->ProcessClick(item);
            }
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KXBOOL WzGuiPopUpMenu::PressAndCloseOnMiss(int mx, int my)
{
    WzGuiPopUpMenuItem *hit = nullptr;
    const KXBOOL result = MouseButtonPressEvent(hit, mx, my);
    // MouseButtonPressEvent returns KXTRUE only together with a hit, so result is KXFALSE here: a
    // press that misses closes the open chain yet is reported as unused.
    if (hit == nullptr) {
        CloseSubMenu();
        return result;
    }
    return KXTRUE;
}

// Closes the open column of a bar and opens the column of the bar item step places away
// from it, wrapping around the bar.
void WzGuiPopUpMenu::SwitchBarColumn(int step)
{
    const long n = itemList.GetN();
    long open = -1;
    long i = 0;
    for (KxListItem<WzGuiPopUpMenuItem> *node = itemList.GetFirst(); node != nullptr; node = itemList.FindNext(node), ++i) {
        if (&node->value == openSubMenu) {
            open = i;
        }
    }
    if (open < 0 || n == 0) {
        return;
    }
    // Adding n keeps the dividend from going negative for a step of -1. With four items, stepping
    // left from 0 gives (0 - 1 + 4) % 4 = 3, and stepping right from 3 gives (3 + 1 + 4) % 4 = 0.
    WzGuiPopUpMenuItem *const target = GetItem((open + step + n) % n);
    CloseSubMenu();
    // A bar item without a sub-menu leaves the bar with no open column, because the old one has
    // already been closed.
    if (target != nullptr && target->subMenu != nullptr) {
        OpenSubMenu(target);
    }
}

KXBOOL WzGuiPopUpMenu::SetMouseState(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my)
{
    const KXBOOL noTouch = (prevTouch.GetN() == 0 ? KXTRUE : KXFALSE);
    const KXBOOL moved = (mx != prevMx || my != prevMy) ? KXTRUE : KXFALSE;
    KXBOOL result = KXFALSE;
    // Runs before the button tests because the column switch below reads the fresh mouseOnItem.
    // Skipping it for a resting pointer keeps a highlight set by the keys from being overwritten.
    if (moved == KXTRUE && noTouch == KXTRUE) {
        SetMouseOnItem(mx, my);
    }
    if (prevLb == KXTRUE && lb != KXTRUE && noTouch == KXTRUE) {
        WzGuiPopUpMenuItem *hit = nullptr;
        result = MouseButtonReleaseEvent(hit, mx, my);
    } else if (prevLb != KXTRUE && lb == KXTRUE && noTouch == KXTRUE) {
        // Sliding along a bar with an open column switches columns, button held or not. Inside the
        // open column SetMouseOnItem has cleared the bar's highlight, so this branch stays quiet
        // there.
        result = PressAndCloseOnMiss(mx, my);
    } else if (moved == KXTRUE && noTouch == KXTRUE && isPullDown == KXTRUE && openSubMenu != nullptr && mouseOnItem != nullptr && mouseOnItem != openSubMenu) {
        WzGuiPopUpMenuItem *const target = mouseOnItem;
        CloseSubMenu();
        OpenSubMenu(target);
    }
    // Stored even when a finger muted the actions above; otherwise a button pressed during the
    // touch would look like a new press once the finger is gone.
    prevLb = lb;
    prevMb = mb;
    prevRb = rb;
    prevMx = mx;
    prevMy = my;
    return result;
}

// A single finger works as the left button: down presses, up releases, a slide along the
// bar switches columns. Several fingers at once do nothing.
KXBOOL WzGuiPopUpMenu::SetTouchState(long n, const WzVec2i touch[])
{
    KxArray<KxVec2> now = ConvertTouch(n, touch);
    KxArray<KxVec2> prev;
    prev.Add(prevTouch.GetN(), prevTouch.GetArray());
    const TouchState state = MatchTouch(now, prev);
    // Must come before the early returns: the next call matches against these positions, and
    // SetMouseState stays muted until this array is empty.
    prevTouch.Set(now.GetN(), now.GetArray());
    if (state.movement.GetN() == 1) {
        SetMouseOnItem((int)state.movement[0].to.x, (int)state.movement[0].to.y);
    }
    if (prevLb == KXTRUE) {
        return KXFALSE;
    }
    // A new finger is tested before an ended one, so if one of each arrives in the same call the
    // press is handled and the release is dropped.
    if (state.newTouch.GetN() == 1) {
        return PressAndCloseOnMiss((int)state.newTouch[0].x, (int)state.newTouch[0].y);
    }
    if (state.endedTouch.GetN() == 1) {
        WzGuiPopUpMenuItem *hit = nullptr;
        return MouseButtonReleaseEvent(hit, (int)state.endedTouch[0].x, (int)state.endedTouch[0].y);
    }
    if (state.movement.GetN() == 1 && isPullDown == KXTRUE && openSubMenu != nullptr && mouseOnItem != nullptr && mouseOnItem != openSubMenu) {
        WzGuiPopUpMenuItem *const target = mouseOnItem;
        CloseSubMenu();
        OpenSubMenu(target);
    }
    return KXFALSE;
}

// The items of the deepest open menu whose shortcut key is the key: one is opened or
// selected; several are walked through by the highlight, selecting nothing.
KXBOOL WzGuiPopUpMenu::ShortcutSearch(int key, KXBOOL alt)
{
    WzGuiPopUpMenu *const n = GetDeepestOpenMenu();
    WzGuiPopUpMenu *const top = GetTopMostMenu();
    // With nothing open below a bar, a plain letter is left unused for others. A pop-up column at
    // the top, or an open column, answers without ALT.
    if (n == top && n->isPullDown == KXTRUE && alt != KXTRUE) {
        return KXFALSE;
    }
    KxArray<WzGuiPopUpMenuItem *> match;
    for (KxListItem<WzGuiPopUpMenuItem> *node = n->itemList.GetFirst(); node != nullptr; node = n->itemList.FindNext(node)) {
        if (node->value.shortcutKey == key) {
            match.AppendItem(&node->value);
        }
    }
    if (match.GetN() == 0) {
        return KXFALSE;
    }
    if (match.GetN() == 1) {
        if (match[0]->subMenu != nullptr) {
            n->OpenSubMenu(match[0]);
            RaiseTopMostRedraw();
        } else {
            ProcessClick(match[0]);
        }
        return KXTRUE;
    }
    // Stays 0 when no match is highlighted. With three matches, a highlight on the second gives (1
    // + 1) % 3 = 2 and one on the third wraps to 0.
    long next = 0;
    for (long i = 0; i < match.GetN(); ++i) {
        if (match[i] == n->mouseOnItem) {
            next = (i + 1) % match.GetN();
            break;
        }
    }
    n->mouseOnItem = match[next];
    // Opening the sub-menu makes it the deepest menu, so the next key is searched there instead of
    // moving on to the next match.
    if (match[next]->subMenu != nullptr) {
        n->OpenSubMenu(match[next]);
    }
    RaiseTopMostRedraw();
    return KXFALSE;
}

// Shift and ctrl are ignored. A branch that returns has used the key, while one that breaks passes
// the same key on to ShortcutSearch.
KXBOOL WzGuiPopUpMenu::KeyIn(int key, KXBOOL, KXBOOL, KXBOOL alt)
{
    if (key == WZKEY_NULL) {
        return KXFALSE;
    }
    WzGuiPopUpMenu *const d = GetDeepestOpenMenu();
    const KXBOOL open = (openSubMenu != nullptr ? KXTRUE : KXFALSE);
    // True when exactly one menu is open below this one; LEFT uses it to choose between closing a
    // level and changing the bar column.
    const KXBOOL oneLevel = (open == KXTRUE && OpenChild() != nullptr && OpenChild()->openSubMenu == nullptr) ? KXTRUE : KXFALSE;
    switch (key) {
    case WZKEY_ESC:
        // Closes the innermost menu alone by asking its parent, so each ESC goes back one level.
        if (open == KXTRUE && d->ParentMenu() != nullptr) {
            d->ParentMenu()->CloseSubMenu();
            RaiseTopMostRedraw();
            return KXTRUE;
        }
        break;
    case WZKEY_ENTER:
        if (isPullDown == KXTRUE && open == KXTRUE && d->mouseOnItem != nullptr) {
            WzGuiPopUpMenuItem *const item = d->mouseOnItem;
            if (item->subMenu != nullptr) {
                d->OpenSubMenu(item);
            } else {
                d->ProcessClick(item);
            }
            return KXTRUE;
        }
        break;
    case WZKEY_ALT:
        if (open == KXTRUE) {
            CloseAllSubMenu();
            RaiseTopMostRedraw();
            return KXTRUE;
        }
        break;
    case WZKEY_UP:
    case WZKEY_DOWN:
        if (open == KXTRUE && d->itemList.GetN() > 0) {
            if (d->mouseOnItem != nullptr) {
                KxListItem<WzGuiPopUpMenuItem> *node = nullptr;
                for (KxListItem<WzGuiPopUpMenuItem> *i = d->itemList.GetFirst(); i != nullptr; i = d->itemList.FindNext(i)) {
                    if (&i->value == d->mouseOnItem) {
                        node = i;
                    }
                }
                if (node != nullptr) {
                    KxListItem<WzGuiPopUpMenuItem> *step = (key == WZKEY_UP ? d->itemList.FindPrev(node) : d->itemList.FindNext(node));
                    // Stepping past either end wraps around: DOWN on the last item goes to the
                    // first, UP on the first to the last.
                    if (step == nullptr) {
                        step = (key == WZKEY_UP ? d->itemList.GetLast() : d->itemList.GetFirst());
                    }
                    d->mouseOnItem = &step->value;
                    RaiseTopMostRedraw();
                    return KXTRUE;
                }
            }
            // Without a highlight UP starts at the last item and DOWN at the first. The item count
            // tested above guarantees that both exist.
            d->mouseOnItem = &(key == WZKEY_UP ? d->itemList.GetLast() : d->itemList.GetFirst())->value;
            RaiseTopMostRedraw();
        }
        break;
    case WZKEY_LEFT:
        // With a sub-menu open under a bar's column, the first LEFT closes that sub-menu and the
        // next one moves to the column on the left.
        if (open == KXTRUE && oneLevel != KXTRUE && d->ParentMenu() != nullptr) {
            d->ParentMenu()->CloseSubMenu();
            RaiseTopMostRedraw();
            return KXTRUE;
        }
        if (oneLevel == KXTRUE && isPullDown == KXTRUE) {
            SwitchBarColumn(-1);
        }
        break;
    case WZKEY_RIGHT:
        if (open == KXTRUE && d->mouseOnItem != nullptr && d->mouseOnItem->subMenu != nullptr) {
            d->OpenSubMenu(d->mouseOnItem);
            RaiseTopMostRedraw();
            return KXTRUE;
        }
        // Unlike LEFT, this works from any depth: SwitchBarColumn closes the whole chain below the
        // bar before opening the neighbour.
        if (isPullDown == KXTRUE && open == KXTRUE) {
            SwitchBarColumn(1);
        }
        break;
    default:
        break;
    }
    return ShortcutSearch(key, alt);
}
