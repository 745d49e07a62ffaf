/*
 * Keeps a row of text cells, each with a picture rendered when its text changes, and paints them
 * side by side. Changes raise needRedraw and Show clears it. Make sets the height and the number
 * of cells and comes before any text can be set.
 */
#include "gui/wzguistatusbar.h"

#include <cwchar>

#include "gui/wzguidrawingbackend.h"

namespace {

// The background before Make: opaque grey (180, 180, 180).
KxColor BarGrey(void)
{
    KxColor grey;
    grey.SetIntRGBA(180, 180, 180, 255);
    return grey;
}

}  // namespace

WzGuiStatusBar::WzGuiStatusBar() : wid(0), hei(0), bgCol(BarGrey()), needRedraw(KXTRUE) {}

void WzGuiStatusBar::CleanUp(void)
{
    hei = 0;
    cell.SetN(0);
    bgCol = BarGrey();
    needRedraw = KXTRUE;
}

// Cells that come into range start empty, also when an earlier Make or CleanUp left texts
// in their storage. A failed growth keeps the cells there were.
void WzGuiStatusBar::Make(int nCell, int width)
{
    int cw, ch;
    GetUnicodeCharacterBitmapSize(cw, ch);
    hei = ch + 8;
    wid = width;
    bgCol = defBgCol;
    const long long n = (nCell > 0 ? nCell : 0);
    // Read before SetN, to tell the cells in use from those coming into range: going from 3 cells
    // to 5 empties cells 3 and 4, while 0 to 2 keep their texts.
    const long long before = cell.GetN();
    if (cell.Alloc(n) == KXOK) {
        cell.SetN(n);
        for (long long i = before; i < n; ++i) {
            cell[i].str.Set(nullptr);
            cell[i].bmp.CleanUp();
        }
    }
    needRedraw = KXTRUE;
}

void WzGuiStatusBar::SetWidth(int width)
{
    if (width != wid) {
        wid = width;
        needRedraw = KXTRUE;
    }
}

void WzGuiStatusBar::SetBackgroundColor(const KxColor &col)
{
    if (col.Ri() != bgCol.Ri() || col.Gi() != bgCol.Gi() || col.Bi() != bgCol.Bi() || col.Ai() != bgCol.Ai()) {
        needRedraw = KXTRUE;
    }
    // Stored even when the four components compare equal; only the redraw request depends on the
    // comparison.
    bgCol = col;
}

void WzGuiStatusBar::Render(Cell &c)
{
    WzGuiRenderLabel(c.bmp, c.str.Txt(), defFgCol, defBgCol);
}

KXBOOL WzGuiStatusBar::SetString(long index, const wchar_t *text)
{
    if (index < 0 || index >= (long)cell.GetN()) {
        return KXFALSE;
    }
    // wcscmp cannot take null, so null stands for an empty text.
    const wchar_t *const t = (text != nullptr ? text : L"");
    Cell &c = cell[index];
    // An unchanged text counts as success but costs neither rendering nor a redraw, so callers may
    // set the same status repeatedly.
    if (wcscmp(c.str.Txt(), t) == 0) {
        return KXTRUE;
    }
    c.str.Set(t);
    Render(c);
    needRedraw = KXTRUE;
    return KXTRUE;
}

KXBOOL WzGuiStatusBar::SetString(long index, const char *text)
{
    KxWString wide;
    wide.SetUTF8String(text);
    return SetString(index, wide.Txt());
}

// Fills and returns the caller's string; an index outside the cells is no error and sets it from
// null.
KxWString &WzGuiStatusBar::GetString(KxWString &str, long index) const
{
    str.Set(index >= 0 && index < (long)cell.GetN() ? cell[index].str.Txt() : nullptr);
    return str;
}

KxString &WzGuiStatusBar::GetString(KxString &str, long index) const
{
    str.EncodeUTF8(index >= 0 && index < (long)cell.GetN() ? cell[index].str.Txt() : nullptr);
    return str;
}

void WzGuiStatusBar::ClearStringAll(void)
{
    for (long long i = 0; i < cell.GetN(); ++i) {
        // Cells without text are not rendered again, but the redraw is requested in every case.
        if (cell[i].str.Strlen() > 0) {
            cell[i].str.Set(nullptr);
            Render(cell[i]);
        }
    }
    needRedraw = KXTRUE;
}

// Each cell whole (background, picture, separator at its right edge) before the next, so
// the next cell's background hides a picture that runs into it.
void WzGuiStatusBar::Show(int y) const
{
    WzGuiDrawingBackEnd &out = WzGuiDrawing();
    const long long n = cell.GetN();
    for (long long i = 0; i < n; ++i) {
        // Computing both edges from the full width leaves no gap and puts the last edge at wid:
        // width 100 with 3 cells gives 0, 33, 66, 100. The product is formed in long long so that
        // it cannot overflow an int. Without cells the loop does not run, so nothing is divided by
        // zero.
        const int left = (int)((long long)wid * i / n), right = (int)((long long)wid * (i + 1) / n);
        out.DrawRect(left, y, right, y + hei, bgCol, KXTRUE);
        const WzGuiBitmapType &bmp = cell[i].bmp;
        if (bmp.IsEmpty() != KXTRUE) {
            out.DrawBmpArray(bmp, left, y + (hei - bmp.GetHeight()) / 2);
        }
        out.DrawLine(right, y, right, y + hei, defFgCol);
    }
    // Possible in a const method because the flag is mutable.
    needRedraw = KXFALSE;
}
