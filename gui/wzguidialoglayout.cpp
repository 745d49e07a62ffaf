/*
 * Builds a dialog's contents: it makes items, gives them a rectangle and realigns them afterwards.
 * The Add methods share one path: take an item from the dialog's store, give it a picture, let
 * PlaceNewItem derive the position from the last item and the row cursor, then append it to
 * itemList. The cursor is nextRowY and rowStartX, with columnTopY as the height at which a new
 * column starts; the title, inserted space and column steps all move it. The Align methods and Fit
 * work on rectangles already placed and leave the cursor alone.
 */
#include "gui/wzguidialog.h"

namespace {

void LayoutCharacterCell(int &cw, int &ch)
{
    WzGuiObject::GetAsciiCharacterBitmapSize(cw, ch);
}

int LayoutMax(int a, int b)
{
    return a > b ? a : b;
}

}  // namespace

// Rows fill from top to bottom, 2 pixels apart; an item on the same row sits one character
// cell right of the last item with the same top. A new row that would pass the dialog's
// bottom starts a new column when autoNewColumn is on.
void WzGuiDialog::PlaceNewItem(WzGuiDialogItem *item, int w, int h, KXBOOL newLine)
{
    // An item that the tab page takes must not move the dialog's own row cursor, so nothing below
    // runs for it.
    if (PlaceOnTabPage(item, w, h, newLine) == KXTRUE) {
        return;
    }
    int cw, ch;
    LayoutCharacterCell(cw, ch);
    if (newLine != KXTRUE && itemList.GetN() > 0) {
        // The new item is not in itemList yet, so this is its left neighbour. Callers must append
        // after placing, or the item would be positioned against itself.
        const WzGuiDialogItem *const last = itemList[itemList.GetN() - 1];
        item->x0 = last->x0 + last->wid + cw;
        item->y0 = last->y0;
        // A taller item on a shared row pushes the next row down, and a shorter one must not pull
        // it back up.
        nextRowY = LayoutMax(nextRowY, last->y0 + h + 2);
    } else {
        // Just an explicit new line can step to another column. The fit is not tested again after
        // the step, so an item taller than the dialog still lands at the top of the new column.
        if (newLine == KXTRUE && autoNewColumn == KXTRUE && nextRowY + h > topY + height - ch) {
            StepToNextColumn();
        }
        item->x0 = rowStartX;
        item->y0 = nextRowY;
        // With nextRowY = 40 and h = 20 the item covers 40 to 59 and the next row starts at 62.
        nextRowY = nextRowY + h + 2;
    }
    item->newLineWhenCreated = newLine;
    item->wid = w;
    item->hei = h;
}

void WzGuiDialog::StepToNextColumn(void)
{
    int cw, ch;
    LayoutCharacterCell(cw, ch);
    int right = rowStartX;
    // Walks back from the newest item and stops at the first one left of rowStartX, which belongs
    // to an earlier column. If the current column is empty, right stays at rowStartX and the step
    // is one character cell.
    for (long i = itemList.GetN() - 1; i >= 0 && itemList[i]->x0 >= rowStartX; --i) {
        right = LayoutMax(right, itemList[i]->x0 + itemList[i]->wid);
    }
    nextRowY = columnTopY;
    rowStartX = right + cw;
}

void WzGuiDialog::InsertVerticalSpace(int d)
{
    int cw, ch;
    LayoutCharacterCell(cw, ch);
    int y = nextRowY + d;
    if (autoNewColumn == KXTRUE && y > topY + height - ch) {
        StepToNextColumn();
        // The gap is applied again below the top of the new column, because nextRowY was reset by
        // the step.
        y = nextRowY + d;
    }
    nextRowY = y;
}

void WzGuiDialog::Fit(void)
{
    int w, h;
    if (titleWidth > 0 && titleHeight > 0) {
        w = titleWidth + 2 * defHSpaceUnit;
        h = titleHeight + 2 * defVSpaceUnit;
    } else {
        w = 2 * defHSpaceUnit;
        h = defVSpaceUnit;
    }
    for (const WzGuiDialogItem *item : itemList) {
        // Item positions are absolute, so leftX is taken off to get a width: leftX = 100, x0 =
        // 110, wid = 50 and a margin of 10 give 70. Hidden items count too.
        w = LayoutMax(w, item->x0 + item->wid - leftX + defHSpaceUnit);
        h = LayoutMax(h, item->y0 + item->hei - topY + defVSpaceUnit);
    }
    width = w;
    height = h;
}

void WzGuiDialog::AlignRowMiddle(const KxArray<WzGuiDialogItem *> &row)
{
    bool any = false;
    int top = 0, bottom = 0;
    for (const WzGuiDialogItem *item : row) {
        if (item != nullptr) {
            // The first item found seeds top and bottom; until then their zeros mean nothing and
            // must not enter the comparison.
            top = (any && top < item->y0 ? top : item->y0);
            bottom = (any && bottom > item->y0 + item->hei ? bottom : item->y0 + item->hei);
            any = true;
        }
    }
    for (WzGuiDialogItem *item : row) {
        if (item != nullptr) {
            // Items 20 and 40 high that both start at 10 span 10 to 50, so their middle is 30 and
            // they move to 20 and 10.
            item->y0 = (top + bottom) / 2 - item->hei / 2;
        }
    }
}

// Moves each item so that its right edge meets the rightmost one, keeping its width. Entries must
// not be null here, unlike in AlignRowMiddle.
void WzGuiDialog::AlignColumnRight(const KxArray<WzGuiDialogItem *> &column)
{
    int right = 0;
    for (const WzGuiDialogItem *item : column) {
        right = LayoutMax(right, item->x0 + item->wid);
    }
    for (WzGuiDialogItem *item : column) {
        item->x0 = right - item->wid;
    }
}

// Rows aligned on their middles, then the positions of all rows made into columns as wide
// as their widest entry, defHSpaceUnit apart; a missing entry keeps its column's room.
void WzGuiDialog::AlignLeftMiddle(const KxArray<KxArray<WzGuiDialogItem *>> &rows)
{
    long n = 0;
    bool any = false;
    int left = 0;
    for (const KxArray<WzGuiDialogItem *> &row : rows) {
        AlignRowMiddle(row);
        n = (n > row.GetN() ? n : row.GetN());
        for (const WzGuiDialogItem *item : row) {
            if (item != nullptr) {
                left = (any && left < item->x0 ? left : item->x0);
                any = true;
            }
        }
    }
    if (n == 0) {
        return;
    }
    // The widths of all columns are measured before any item is changed, since the loop after this
    // overwrites wid.
    KxArray<int> colWidth;
    colWidth.Alloc(n, KXFALSE);
    for (long k = 0; k < n; ++k) {
        colWidth[k] = 0;
        for (const KxArray<WzGuiDialogItem *> &row : rows) {
            if (k < row.GetN() && row[k] != nullptr) {
                colWidth[k] = LayoutMax(colWidth[k], row[k]->wid);
            }
        }
    }
    for (const KxArray<WzGuiDialogItem *> &row : rows) {
        int x = left;
        for (long k = 0; k < row.GetN(); ++k) {
            if (row[k] != nullptr) {
                row[k]->x0 = x;
                // Narrower items are stretched to the column's width, not just moved. With widths
                // 30 and 50 in the first column, left = 10 and a gap of 8, both become 50 wide and
                // the second column starts at 68.
                row[k]->wid = colWidth[k];
                WidenTabPageBeingFilled(row[k]);
            }
            x += colWidth[k] + defHSpaceUnit;
        }
    }
}

// Replaces the title; null or empty text just removes it. Call it before adding items: it sets
// nextRowY back to just below the title without moving items already placed, so later rows could
// overlap them.
void WzGuiDialog::SetTextMessage(const wchar_t *text)
{
    titleWidth = 0;
    titleHeight = 0;
    titleText.Set(nullptr);
    titleBitmap.CleanUp();
    if (text == nullptr || text[0] == 0) {
        return;
    }
    KxBitmap bmp;
    // The ASCII renderer is tried only when the Unicode one fails. If both fail, the sizes stay 0
    // and Fit leaves no room for a title.
    if (RenderUnicodeString(bmp, text, defFgCol, defBgCol) == KXOK || RenderAsciiString(bmp, text, defFgCol, defBgCol) == KXOK) {
        titleBitmap.SetBitmap(bmp);
        titleText.Set(text);
        titleWidth = bmp.GetWidth();
        titleHeight = bmp.GetHeight();
        columnTopY = topY + titleHeight + 2 * defVSpaceUnit;
        nextRowY = columnTopY;
    }
}

void WzGuiDialog::SetTextMessage(const char *text)
{
    KxWString wide;
    wide.SetUTF8String(text);
    SetTextMessage(wide.Txt());
}

void WzGuiDialog::SetIdKeyLabel(WzGuiDialogItem *item, int id, int key, const wchar_t *label)
{
    item->id = id;
    item->shortcutKey = key;
    item->label.Set(label);
}

void WzGuiDialog::SetIdKeyLabel(WzGuiDialogItem *item, int id, int key, const char *label)
{
    KxWString wide;
    wide.SetUTF8String(label);
    SetIdKeyLabel(item, id, key, wide.Txt());
}

void WzGuiDialog::SetRadioButtonGroup(int n, WzGuiButton *const btn[])
{
    for (int i = 0; i < n; ++i) {
        // Each button receives the whole group, itself included.
        btn[i]->radioGroup.Set(n, btn);
    }
}

void WzGuiDialog::SetRadioButtonGroup(const KxArrayMask<WzGuiButton *> &btn)
{
    SetRadioButtonGroup((int)btn.GetN(), btn.GetArray());
}

void WzGuiDialog::AddCustomControl(int id, int key, WzGuiDialogItem *item, int w, int h, KXBOOL newLine)
{
    // Must come first, as it clears the rectangle, ident and label set below. It also undoes flags
    // the application set earlier, such as a disabled state. The kind is set separately because
    // Initialize does not touch it.
    item->Initialize(this);
    item->itemType = WZGUIITEMTYPE_CUSTOM;
    PlaceNewItem(item, w, h, newLine);
    SetIdKeyLabel(item, id, key, (const wchar_t *)nullptr);
    itemList.AppendItem(item);
}

WzGuiStatic *WzGuiDialog::AddStaticText(int id, int key, const wchar_t *text, int nWidth, int nHeight, KXBOOL newLine)
{
    WzGuiStatic *const item = TakeStatic();
    if (item == nullptr) {
        return nullptr;
    }
    int cw = 8, ch = 8;
    KxBitmap bmp;
    if (RenderUnicodeString(bmp, text, defFgCol, defBgCol) == KXOK) {
        item->picture.SetBitmap(bmp);
        GetUnicodeCharacterBitmapSize(cw, ch);
    } else if (RenderAsciiString(bmp, text, defFgCol, defBgCol) == KXOK) {
        item->picture.SetBitmap(bmp);
        GetAsciiCharacterBitmapSize(cw, ch);
    } else {
        item->picture.MakeSmallEmptyBitmap();
    }
    item->label.Set(text);
    // nWidth and nHeight are minimum sizes in character cells of the font that rendered the text.
    // With nWidth = 20 and cw = 8, a picture 100 wide still gets 160 pixels plus the margin; 0
    // leaves the picture's own size.
    PlaceNewItem(item, LayoutMax(item->picture.GetWidth(), nWidth * cw) + defHSpaceUnit, LayoutMax(item->picture.GetHeight(), nHeight * ch) + defVSpaceUnit / 2,
                 newLine);
    item->drawFrame = KXFALSE;
    item->fill = KXFALSE;
    item->id = id;
    item->shortcutKey = key;
    itemList.AppendItem(item);
    return item;
}

WzGuiStatic *WzGuiDialog::AddStaticText(int id, int key, const wchar_t *text, KXBOOL newLine)
{
    return AddStaticText(id, key, text, 0, 0, newLine);
}

WzGuiStatic *WzGuiDialog::AddStaticText(int id, int key, const char *text, int nWidth, int nHeight, KXBOOL newLine)
{
    KxWString wide;
    wide.SetUTF8String(text);
    return AddStaticText(id, key, wide.Txt(), nWidth, nHeight, newLine);
}

WzGuiStatic *WzGuiDialog::AddStaticText(int id, int key, const char *text, KXBOOL newLine)
{
    return AddStaticText(id, key, text, 0, 0, newLine);
}

WzGuiStatic *WzGuiDialog::AddStaticBmp(int id, int key, const KxBitmap &bmp, KXBOOL newLine)
{
    WzGuiStatic *const item = TakeStatic();
    if (item == nullptr) {
        return nullptr;
    }
    item->picture.SetBitmap(bmp);
    SetUpStatic(item, bmp.GetWidth(), bmp.GetHeight(), id, key, newLine);
    return item;
}

void WzGuiDialog::SetUpStatic(WzGuiStatic *item, int w, int h, int id, int key, KXBOOL newLine)
{
    PlaceNewItem(item, w + defHSpaceUnit, h + defVSpaceUnit / 2, newLine);
    item->drawFrame = KXFALSE;
    item->fill = KXFALSE;
    item->id = id;
    item->shortcutKey = key;
    itemList.AppendItem(item);
}

WzGuiButton *WzGuiDialog::AddTextButton(int id, int key, WZGUIBUTTONTYPE type, const wchar_t *label, KXBOOL newLine)
{
    WzGuiButton *const btn = TakeButton();
    if (btn == nullptr) {
        return nullptr;
    }
    // A missing label becomes one space, so there is still a face to render and to size the button
    // from.
    const wchar_t *const face = (label == nullptr || label[0] == 0) ? L" " : label;
    WzGuiRenderLabel(btn->picture, face, defFgCol, defBgCol);
    btn->pictureKind = 1;
    SetUpButton(btn, btn->picture.GetWidth(), btn->picture.GetHeight(), type, id, key, face, newLine);
    return btn;
}

WzGuiButton *WzGuiDialog::AddTextButton(int id, int key, WZGUIBUTTONTYPE type, const char *label, KXBOOL newLine)
{
    WzGuiButton *const btn = TakeButton();
    if (btn == nullptr) {
        return nullptr;
    }
    KxWString wide;
    wide.SetUTF8String(label);
    if (wide.Strlen() > 0) {
        WzGuiRenderLabel(btn->picture, wide.Txt(), defFgCol, defBgCol);
    }
    btn->pictureKind = 1;
    SetUpButton(btn, btn->picture.GetWidth(), btn->picture.GetHeight(), type, id, key, wide.Txt(), newLine);
    return btn;
}

WzGuiButton *WzGuiDialog::AddBmpButton(int id, int key, WZGUIBUTTONTYPE type, const KxBitmap &bmp, const wchar_t *label, KXBOOL newLine)
{
    WzGuiButton *const btn = TakeButton();
    if (btn == nullptr) {
        return nullptr;
    }
    btn->picture.SetBitmap(bmp);
    // Marks the picture as the application's own, in contrast to the 1 that text buttons set for a
    // face rendered from the label.
    btn->pictureKind = 0;
    SetUpButton(btn, btn->picture.GetWidth(), btn->picture.GetHeight(), type, id, key, label, newLine);
    return btn;
}

void WzGuiDialog::SetUpButton(WzGuiButton *btn, int w, int h, WZGUIBUTTONTYPE type, int id, int key, const wchar_t *label, KXBOOL newLine)
{
    btn->btnType = type;
    int bw, bh;
    // w and h are the size of the face; the button itself turns them into the outer size that is
    // placed.
    btn->CalculateButtonSizeFromMessageSize(bw, bh, w, h);
    PlaceNewItem(btn, bw, bh, newLine);
    SetIdKeyLabel(btn, id, key, label);
    itemList.AppendItem(btn);
}
