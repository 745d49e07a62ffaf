/*
 * Runs an integer field with two step squares at its right end, and holds the dialog's builders
 * for it. A builder takes a box from the dialog's store, renders or copies its label, measures and
 * places it, and only then appends it to the item list. Mouse and key input step the number, and
 * Notify compares it with its earlier value, so the dialog hears of real changes only. Drawing and
 * hit tests both derive the squares from ButtonRow, so they agree after the box is moved or
 * resized.
 */
#include "gui/wzguinumberbox.h"

#include <string>

#include "gui/wzguidialog.h"
#include "gui/wzguidrawingbackend.h"
#include "gui/wzguishape.h"
#include "platform/wzkeycode.h"

WzGuiNumberBox::WzGuiNumberBox()
{
    itemType = WZGUIITEMTYPE_NUMBERBOX;
    Initialize(nullptr);
    // Initialize leaves these four sizes alone; for a box built by a dialog, SetUpNumberBox fills
    // them in.
    labelWid = labelHei = numWid = numHei = 0;
}

// The range starts empty (min equals max), which Draw shows as a red number without step squares
// until a range is set.
void WzGuiNumberBox::Initialize(WzGuiDialog *newOwner)
{
    WzGuiDialogItem::Initialize(newOwner);
    num = min = max = 0;
    step = 1;
    nextRepeatClock = 0;
    increased = decreased = KXFALSE;
    mouseOnIncrease = mouseOnDecrease = KXFALSE;
    label.Set(nullptr);
}

// Takes the four values as given: n is not clamped here, unlike in SetNumber. The number field
// keeps the width measured when the box was built, and the dialog gets no OnNumberBoxChange.
void WzGuiNumberBox::SetNumberAndRange(int n, int lo, int hi, int st)
{
    num = n;
    min = lo;
    max = hi;
    step = st;
    if (owner != nullptr) {
        owner->SetNeedRedraw(KXTRUE);
    }
}

// Clamps to the range: with 0 to 10, -3 becomes 0 and 12 becomes 10. It asks for a redraw but does
// not call OnNumberBoxChange, so a handler may set the number without being called again.
void WzGuiNumberBox::SetNumber(int n)
{
    num = (n < min ? min : (n < max ? n : max));
    if (owner != nullptr) {
        owner->SetNeedRedraw(KXTRUE);
    }
}

// Tells whether the user has tried to step the number since the last call. The flags are set even
// when the number stayed where it was, and reading clears them, so a second call in a row returns
// KXFALSE.
KXBOOL WzGuiNumberBox::CheckAndClearNumberChange(void)
{
    const KXBOOL changed = (increased == KXTRUE || decreased == KXTRUE) ? KXTRUE : KXFALSE;
    increased = decreased = KXFALSE;
    return changed;
}

// The row height s, the squares' top and the right end r of the decrease square.
void WzGuiNumberBox::ButtonRow(int &top, int &s, int &r) const
{
    // The taller of label and number gives the side of the squares. With y0 100, hei 30, labelHei
    // 16 and numHei 20, s is 20 and top is 100 + 15 - 10 = 105.
    s = (labelHei > numHei ? labelHei : numHei);
    r = x0 + wid - defHSpaceUnit;
    top = y0 + hei / 2 - s / 2;
}

void WzGuiNumberBox::GetIncreaseButtonArea(int &bx0, int &by0, int &bx1, int &by1) const
{
    int top, s, r;
    ButtonRow(top, s, r);
    // The increase square lies directly left of the decrease square: with r 200 and s 20 it spans
    // 160 to 180, the other 180 to 200.
    bx0 = r - 2 * s;
    bx1 = r - s;
    by0 = top;
    by1 = top + s;
}

void WzGuiNumberBox::GetDecreaseButtonArea(int &bx0, int &by0, int &bx1, int &by1) const
{
    int top, s, r;
    ButtonRow(top, s, r);
    bx0 = r - s;
    bx1 = r;
    by0 = top;
    by1 = top + s;
}

namespace {

// Both corners belong to the area, matching the inclusive rectangles that Draw passes on.
bool Hits(int mx, int my, int bx0, int by0, int bx1, int by1)
{
    return bx0 <= mx && mx <= bx1 && by0 <= my && my <= by1;
}

}  // namespace

// The number is already updated when the handler runs, and the handler gets the old one. Nothing
// happens without an owner or when the number is the same.
void WzGuiNumberBox::Notify(int previous)
{
    if (owner != nullptr && num != previous) {
        owner->OnNumberBoxChange(this, previous);
        owner->SetNeedRedraw(KXTRUE);
    }
}

void WzGuiNumberBox::LButtonDown(int mx, int my)
{
    // Kept before any step, so that Notify can tell afterwards whether the press moved the number.
    const int previous = num;
    int bx0, by0, bx1, by1;
    GetIncreaseButtonArea(bx0, by0, bx1, by1);
    if (Hits(mx, my, bx0, by0, bx1, by1)) {
        mouseOnIncrease = KXTRUE;
        increased = KXTRUE;
        Increase();
        // A held button waits longer before its first repeat than between later ones. A press at
        // clock 1000 sets 1400, so SetMouseState steps again from 1401 on, and after that once
        // more than 100 has passed since the last step.
        nextRepeatClock = (unsigned int)WzGuiClock() + 400u;
    }
    GetDecreaseButtonArea(bx0, by0, bx1, by1);
    if (Hits(mx, my, bx0, by0, bx1, by1)) {
        mouseOnDecrease = KXTRUE;
        decreased = KXTRUE;
        Decrease();
        nextRepeatClock = (unsigned int)WzGuiClock() + 400u;
    }
    Notify(previous);
}

void WzGuiNumberBox::SetMouseState(KXBOOL lb, KXBOOL, KXBOOL, int mx, int my)
{
    const int previous = num;
    // The hover flags are worked out afresh from each mouse position; Draw reads them to highlight
    // a square.
    mouseOnIncrease = mouseOnDecrease = KXFALSE;
    int bx0, by0, bx1, by1;
    GetIncreaseButtonArea(bx0, by0, bx1, by1);
    if (Hits(mx, my, bx0, by0, bx1, by1)) {
        mouseOnIncrease = KXTRUE;
        if (lb == KXTRUE && nextRepeatClock < (unsigned int)WzGuiClock()) {
            Increase();
            increased = KXTRUE;
            nextRepeatClock = (unsigned int)WzGuiClock() + 100u;
        }
    }
    GetDecreaseButtonArea(bx0, by0, bx1, by1);
    if (Hits(mx, my, bx0, by0, bx1, by1)) {
        mouseOnDecrease = KXTRUE;
        if (lb == KXTRUE && nextRepeatClock < (unsigned int)WzGuiClock()) {
            Decrease();
            decreased = KXTRUE;
            nextRepeatClock = (unsigned int)WzGuiClock() + 100u;
        }
    }
    Notify(previous);
}

// Returns KXTRUE only when the number moved and there is a dialog to tell, so an arrow key that
// changes nothing is reported as unused. The increased or decreased flag is set all the same.
KXBOOL WzGuiNumberBox::KeyIn(int key, KXBOOL, KXBOOL, KXBOOL)
{
    const int previous = num;
    if (key == WZKEY_UP || key == WZKEY_WHEELUP) {
        Increase();
        increased = KXTRUE;
    } else if (key == WZKEY_DOWN || key == WZKEY_WHEELDOWN) {
        Decrease();
        decreased = KXTRUE;
    }
    if (owner != nullptr && num != previous) {
        Notify(previous);
        return KXTRUE;
    }
    return KXFALSE;
}

// Typed characters are not taken: the number changes by steps or through the setters.
KXBOOL WzGuiNumberBox::CharIn(int)
{
    return KXFALSE;
}

// Names just the arrow keys, though KeyIn also acts on the wheel keys.
KXBOOL WzGuiNumberBox::MayEatThisKeyStroke(int key, KXBOOL, KXBOOL, KXBOOL) const
{
    return (key == WZKEY_UP || key == WZKEY_DOWN) ? KXTRUE : KXFALSE;
}

void WzGuiNumberBox::Draw(KXBOOL isFocus, KXBOOL, const KxColor &bgCol, const KxColor &, const KxColor &activeBgCol, const KxColor &,
                          const KxColor &frameCol) const
{
    WzGuiDrawingBackEnd &out = WzGuiDrawing();
    const KXBOOL round[4] = {KXTRUE, KXTRUE, KXTRUE, KXTRUE};
    if (scheme == 1) {
        if (isFocus == KXTRUE) {
            // The filled shape is two pixels larger on each side than the background drawn over it
            // below, so with the focus a solid ring remains; without it there is just the outline.
            WzGuiDrawRoundRect(x0 - 2, y0 - 2, x0 + wid + 1, y0 + hei + 1, frameCol, 0.0, defRoundRadius, round);
        }
        WzGuiDrawEmptyRoundRect(x0 - 2, y0 - 2, x0 + wid + 1, y0 + hei + 1, frameCol, 0.0, defRoundRadius, round);
        WzGuiDrawRoundRect(x0, y0, x0 + wid - 1, y0 + hei - 1, bgCol, 0.0, defRoundRadius, round);
    } else {
        out.DrawRect(x0, y0, x0 + wid - 1, y0 + hei - 1, bgCol, KXTRUE);
        DrawRect(isFocus, defFgCol);
    }
    const int my = y0 + hei / 2;
    if (picture.GetWidth() > 0 && picture.GetHeight() > 0) {
        out.DrawBmpArray(picture, x0 + defHSpaceUnit, my - labelHei / 2);
    }
    const std::string number = std::to_string(num);
    // Without a label the number starts right after the left margin. These offsets must match the
    // width summed in SetUpNumberBox.
    const int nx = x0 + defHSpaceUnit + (labelWid > 0 ? labelWid + defHSpaceUnit / 2 : 0), ny = my - numHei / 2;
    KxBitmap bmp;
    WzGuiBitmapType shown;
    // A disabled box or an empty range takes the other branch: the number in red and no step
    // squares.
    if (enabled == KXTRUE && min < max) {
        if (RenderAsciiString(bmp, number.c_str(), defFgCol, bgCol) == KXOK && shown.SetBitmap(bmp) == KXOK) {
            out.DrawBmpArray(shown, nx, ny);
        }
        for (int k = 0; k < 2; ++k) {
            int bx0, by0, bx1, by1;
            if (k == 0) {
                GetIncreaseButtonArea(bx0, by0, bx1, by1);
            } else {
                GetDecreaseButtonArea(bx0, by0, bx1, by1);
            }
            const KXBOOL over = (k == 0 ? mouseOnIncrease : mouseOnDecrease);
            if (scheme == 1) {
                WzGuiDrawFlashyRect(bx0, by0, bx1, by1, bgCol, frameCol, 0.0, defRoundRadius, KXTRUE, over == KXTRUE ? KXFALSE : KXTRUE, nullptr);
            } else {
                if (over == KXTRUE) {
                    out.DrawRect(bx0, by0, bx1, by1, activeBgCol, KXTRUE);
                }
                out.DrawRect(bx0, by0, bx1, by1, defFgCol, KXFALSE);
            }
            const double mid = (bx0 + bx1) / 2.0;
            if (k == 0) {
                // Three x, y pairs, kept three pixels inside the square. For a square from (160,
                // 105) to (180, 125) the tip is (170, 108) and the base runs from (163, 122) to
                // (177, 122).
                const double up[6] = {mid, by0 + 3.0, bx0 + 3.0, by1 - 3.0, bx1 - 3.0, by1 - 3.0};
                out.DrawPolygon(3, up, defFgCol);
            } else {
                const double down[6] = {mid, by1 - 3.0, bx0 + 3.0, by0 + 3.0, bx1 - 3.0, by0 + 3.0};
                out.DrawPolygon(3, down, defFgCol);
            }
        }
    } else if (RenderAsciiString(bmp, number.c_str(), KxRed(), bgCol) == KXOK && shown.SetBitmap(bmp) == KXOK) {
        out.DrawBmpArray(shown, nx, ny);
    }
    // Comes last so that the mask covers the label and the number too.
    if (enabled != KXTRUE) {
        out.DrawMask(defFgCol, bgCol, x0, y0, wid, hei);
    }
}

// The dialog's number-box builders.

WzGuiNumberBox *WzGuiDialog::TakeNumberBox(void)
{
    KxListItem<WzGuiNumberBox> *item = numberBoxStore.Create();
    if (item == nullptr) {
        return nullptr;
    }
    // The constructor left the box without an owner; until this call its setters and Notify could
    // not reach the dialog. The box is part of the store's list item, so callers must not delete
    // the pointer they get.
    item->value.Initialize(this);
    return &item->value;
}

// The number field is as wide as the widest text with the digits of min or max, whatever
// the digits: each text has every digit replaced by '0', then '1', ... '9' and is measured.
void WzGuiDialog::SetUpNumberBox(WzGuiNumberBox *box, int labelWid, int labelHei, int, int num, int min, int max, int step, KXBOOL newLine)
{
    box->labelWid = labelWid;
    box->labelHei = labelHei;
    box->numWid = 0;
    box->numHei = 0;
    // Both ends are measured because either may be the wider: in -100 to 5 it is min. The unnamed
    // int parameter is the label width in characters, which callers have already worked into
    // labelWid.
    for (int value : {min, max}) {
        const std::string written = std::to_string(value);
        for (char digit = '0'; digit <= '9'; ++digit) {
            std::string text = written;
            for (char &c : text) {
                if ('0' <= c && c <= '9') {
                    c = digit;
                }
            }
            int w = 0, h = 0;
            GetAsciiStringBitmapSize(w, h, text.c_str());
            box->numWid = (w > box->numWid ? w : box->numWid);
            box->numHei = (h > box->numHei ? h : box->numHei);
        }
    }
    const int s = (box->labelHei > box->numHei ? box->labelHei : box->numHei);
    // The unit is spent on margins and gaps. With a unit of 10, a label of 50, numWid 24 and s 20
    // the width is 50 + 30 + 24 + 40 = 144: margin 10, label 50, gap 5, number 24, gap 5, squares
    // 40, margin 10. Without a label one gap goes, leaving 25 + 24 + 40 = 89.
    const int w = ((labelWid > 0 && labelHei > 0) ? labelWid + 3 * defHSpaceUnit : (5 * defHSpaceUnit) / 2) + box->numWid + 2 * s;
    PlaceNewItem(box, w, s + defVSpaceUnit, newLine);
    box->num = num;
    box->min = min;
    box->max = max;
    box->step = step;
    itemList.AppendItem(box);
}

WzGuiNumberBox *WzGuiDialog::AddNumberBox(int id, int key, const wchar_t *label, int labelWidthInChar, int num, int min, int max, int step, KXBOOL newLine)
{
    WzGuiNumberBox *const box = TakeNumberBox();
    if (box == nullptr) {
        return nullptr;
    }
    if (label == nullptr) {
        SetUpNumberBox(box, 0, 0, labelWidthInChar, num, min, max, step, newLine);
        SetIdKeyLabel(box, id, key, L"");
        return box;
    }
    // These stay 0 when the label is empty or neither font renders it, and labelWidthInChar then
    // reserves no room.
    int cw = 0, ch = 0;
    if (label[0] != 0) {
        KxBitmap bmp;
        if (RenderUnicodeString(bmp, label, defFgCol, defBgCol) == KXOK) {
            box->picture.SetBitmap(bmp);
            GetUnicodeCharacterBitmapSize(cw, ch);
        } else if (RenderAsciiString(bmp, label, defFgCol, defBgCol) == KXOK) {
            box->picture.SetBitmap(bmp);
            GetAsciiCharacterBitmapSize(cw, ch);
        }
    }
    // labelWidthInChar is a minimum, useful for lining up boxes: 10 characters of 8 pixels give 80
    // for a picture 65 wide, while a picture 95 wide keeps its 95.
    const int lw = (labelWidthInChar * cw > box->picture.GetWidth() ? labelWidthInChar * cw : box->picture.GetWidth());
    const int lh = (box->picture.GetHeight() > ch ? box->picture.GetHeight() : ch);
    SetUpNumberBox(box, lw, lh, labelWidthInChar, num, min, max, step, newLine);
    SetIdKeyLabel(box, id, key, label);
    return box;
}

WzGuiNumberBox *WzGuiDialog::AddNumberBox(int id, int key, const char *label, int labelWidthInChar, int num, int min, int max, int step, KXBOOL newLine)
{
    if (label == nullptr) {
        // The cast picks the wide overload; a bare nullptr would fit both overloads equally and
        // not compile.
        return AddNumberBox(id, key, (const wchar_t *)nullptr, labelWidthInChar, num, min, max, step, newLine);
    }
    KxWString wide;
    wide.SetUTF8String(label);
    return AddNumberBox(id, key, wide.Txt(), labelWidthInChar, num, min, max, step, newLine);
}

WzGuiNumberBox *WzGuiDialog::AddBmpNumberBox(int id, int key, const KxBitmap &bmp, const char *label, int labelWidthInChar, int num, int min, int max, int step,
                                             KXBOOL newLine)
{
    WzGuiNumberBox *const box = TakeNumberBox();
    if (box == nullptr) {
        return nullptr;
    }
    // The character cell is measured even though no text is rendered, so labelWidthInChar can
    // widen the picture's column as it does for text labels.
    int cw = 0, ch = 0;
    if (GetUnicodeCharacterBitmapSize(cw, ch) != KXOK) {
        GetAsciiCharacterBitmapSize(cw, ch);
    }
    box->picture.SetBitmap(bmp);
    const int lw = (labelWidthInChar * cw > bmp.GetWidth() ? labelWidthInChar * cw : bmp.GetWidth());
    const int lh = (bmp.GetHeight() > ch ? bmp.GetHeight() : ch);
    SetUpNumberBox(box, lw, lh, labelWidthInChar, num, min, max, step, newLine);
    // The picture is what is shown; the text goes only to SetIdKeyLabel, with null passed on as an
    // empty string.
    SetIdKeyLabel(box, id, key, label != nullptr ? label : "");
    return box;
}
