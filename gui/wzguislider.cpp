/*
 * Keeps a position from 0 to 1 and turns presses, drags and arrow keys into changes of it; the
 * scaled value is computed from it on demand. Drawing and hit testing share one geometry, derived
 * from the item's rectangle: the groove area and the two end points of the cursor's centre. The
 * input handlers store the new position first and then call Notify, which hands the owner the old
 * one. The dialog's builders at the end create, place and register the sliders.
 */
#include "gui/wzguislider.h"

#include "gui/wzguidialog.h"
#include "gui/wzguidrawingbackend.h"
#include "platform/wzkeycode.h"

WzGuiSlider::WzGuiSlider()
{
    itemType = WZGUIITEMTYPE_SLIDER;
    owner = nullptr;
    ResetOwnFields();
}

void WzGuiSlider::ResetOwnFields(void)
{
    min = 0.0;
    max = 1.0;
    position = 0.0;
    step = 0.05;
    cursorSize = 6;
    dragging = KXFALSE;
    horizontal = KXTRUE;
    dragOffsetX = 0;
    dragOffsetY = 0;
}

// The base item keeps its other fields: the builder places the slider afterwards.
void WzGuiSlider::Initialize(WzGuiDialog *newOwner)
{
    owner = newOwner;
    ResetOwnFields();
}

// The position stays as it is, so the scaled value moves with the range: at position 0.5, going
// from 0..1 to 0..100 turns 0.5 into 50.
void WzGuiSlider::SetMinMax(const double &lo, const double &hi)
{
    min = lo;
    max = hi;
}

// A share of the 0 to 1 travel, not of the value: with a step of 0.05 on a range of 0 to 200, one
// key press changes the value by 10.
void WzGuiSlider::SetStep(const double &s)
{
    step = s;
}

// Does not call Notify, unlike the mouse and key paths, so an owner can set the position from its
// own handler without being called again.
void WzGuiSlider::SetPosition(const double &p)
{
    position = Limited(p);
}

// With min equal to max every value is at position 0.
void WzGuiSlider::SetPositionByScaledValue(double v)
{
    // Dividing by the signed range also serves a reversed one: min 10, max 0 and v 7.5 give -2.5 /
    // -10 = 0.25.
    position = (max != min ? Limited((v - min) / (max - min)) : 0.0);
}

double WzGuiSlider::GetScaledValue(void) const
{
    // The weighted sum gives min itself at position 0 and max itself at 1, without a rounding
    // error at the ends.
    return (1.0 - position) * min + position * max;
}

void WzGuiSlider::GetSliderRect(int &sx0, int &sy0, int &sx1, int &sy1) const
{
    sx0 = x0 + 2;
    sy0 = y0 + 2;
    sx1 = x0 + wid - 3;
    sy1 = y0 + hei - 3;
}

// Half a cursor is kept free at both ends so that the cursor never leaves the groove area. With x0
// 0, wid 106 and cursor size 6, the centre runs from 5 to 100. For a vertical slider a is the
// larger y, because position 0 is at the bottom.
void WzGuiSlider::GetCursorMovingRange(int &a, int &b) const
{
    const int c2 = cursorSize / 2;
    if (horizontal == KXTRUE) {
        a = x0 + 2 + c2;
        b = x0 + wid - 3 - c2;
    } else {
        a = y0 + hei - 3 - c2;
        b = y0 + 2 + c2;
    }
}

void WzGuiSlider::GetCursorCenter(int &cx, int &cy) const
{
    int sx0, sy0, sx1, sy1, a, b;
    GetSliderRect(sx0, sy0, sx1, sy1);
    GetCursorMovingRange(a, b);
    // The cast cuts the fraction: position 0.5 between 5 and 100 gives 52.5, thus pixel 52.
    const int along = (int)(a * (1.0 - position) + b * position);
    if (horizontal == KXTRUE) {
        cx = along;
        cy = (sy0 + sy1) / 2;
    } else {
        cx = (sx0 + sx1) / 2;
        cy = along;
    }
}

void WzGuiSlider::GetCursorRect(int &rx0, int &ry0, int &rx1, int &ry1) const
{
    int sx0, sy0, sx1, sy1, cx, cy;
    GetSliderRect(sx0, sy0, sx1, sy1);
    GetCursorCenter(cx, cy);
    const int c2 = cursorSize / 2;
    if (horizontal == KXTRUE) {
        rx0 = cx - c2;
        ry0 = sy0;
        rx1 = cx + c2;
        ry1 = sy1;
    } else {
        rx0 = sx0;
        ry0 = cy - c2;
        rx1 = sx1;
        ry1 = cy + c2;
    }
}

// A groove no longer than the cursor leaves it no room to move: every point is position 0
// rather than a division by zero.
double WzGuiSlider::CalculatePositionFromScreenCoord(int mx, int my) const
{
    int a, b;
    GetCursorMovingRange(a, b);
    if (a == b) {
        return 0.0;
    }
    // For a vertical slider both differences are negative above the lower end, so the quotient
    // still grows upwards. Points beyond the ends give values below 0 or above 1, which the
    // callers limit.
    return (double)((horizontal == KXTRUE ? mx : my) - a) / (double)(b - a);
}

// Expects position to hold the new value already; the owner reads that from the slider and gets
// the old one as arguments. The old value is computed with the present min and max.
void WzGuiSlider::Notify(const double &previousPosition)
{
    if (owner != nullptr) {
        const double previousValue = (1.0 - previousPosition) * min + previousPosition * max;
        owner->SetNeedRedraw(KXTRUE);
        owner->OnSliderPositionChange(this, previousPosition, previousValue);
    }
}

void WzGuiSlider::Increment(void)
{
    if (position < 1.0) {
        // A copy, because Notify takes a reference: handing it position itself would report the
        // new value as the old one.
        const double previous = position;
        // The last step is shortened to end on 1 exactly: 0.98 with step 0.05 gives 1.0. At 1
        // already, the owner is not called.
        position = (position + step < 1.0 ? position + step : 1.0);
        Notify(previous);
    }
}

void WzGuiSlider::Decrement(void)
{
    if (position > 0.0) {
        const double previous = position;
        position = (position - step > 0.0 ? position - step : 0.0);
        Notify(previous);
    }
}

// An arrow key of the slider's own direction counts as handled even at the end of the travel,
// where nothing moves; the other two arrows are left to the caller.
KXBOOL WzGuiSlider::KeyIn(int key, KXBOOL, KXBOOL, KXBOOL)
{
    if (horizontal == KXTRUE) {
        if (key == WZKEY_LEFT) {
            Decrement();
            return KXTRUE;
        }
        if (key == WZKEY_RIGHT) {
            Increment();
            return KXTRUE;
        }
    } else {
        if (key == WZKEY_UP) {
            Increment();
            return KXTRUE;
        }
        if (key == WZKEY_DOWN) {
            Decrement();
            return KXTRUE;
        }
    }
    return KXFALSE;
}

void WzGuiSlider::LButtonDown(int mx, int my)
{
    int rx0, ry0, rx1, ry1;
    GetCursorRect(rx0, ry0, rx1, ry1);
    // The cursor is tested before the groove because it lies inside the groove area; the other way
    // round, grabbing it would make it jump.
    if (rx0 <= mx && mx <= rx1 && ry0 <= my && my <= ry1) {
        int cx, cy;
        GetCursorCenter(cx, cy);
        dragging = KXTRUE;
        // Distance from the pointer to the cursor's centre, added again during the drag: with the
        // centre at 52 and a press at 50 the offset is 2, so the cursor stays put under the
        // pointer.
        dragOffsetX = cx - mx;
        dragOffsetY = cy - my;
        return;
    }
    int sx0, sy0, sx1, sy1;
    GetSliderRect(sx0, sy0, sx1, sy1);
    if (sx0 <= mx && mx <= sx1 && sy0 <= my && my <= sy1) {
        const double previous = position;
        position = Limited(CalculatePositionFromScreenCoord(mx, my));
        dragging = KXTRUE;
        dragOffsetX = 0;
        dragOffsetY = 0;
        Notify(previous);
    }
}

void WzGuiSlider::LButtonUp(int, int)
{
    if (dragging == KXTRUE) {
        dragging = KXFALSE;
        if (owner != nullptr) {
            owner->SetNeedRedraw(KXTRUE);
        }
    }
}

void WzGuiSlider::SetMouseState(KXBOOL lb, KXBOOL, KXBOOL, int mx, int my)
{
    if (dragging != KXTRUE) {
        return;
    }
    // Ends the drag also when the button is found released without a call of LButtonUp; the
    // position stays at the last dragged one.
    if (lb != KXTRUE) {
        LButtonUp(mx, my);
        return;
    }
    const double previous = position;
    // The pointer may leave the groove during a drag: the position then rests at 0 or 1. Notify
    // runs on every call while dragging, also when the position came out the same.
    position = Limited(CalculatePositionFromScreenCoord(mx + dragOffsetX, my + dragOffsetY));
    Notify(previous);
}

void WzGuiSlider::Draw(KXBOOL isFocus, KXBOOL, const KxColor &bgCol, const KxColor &fgCol, const KxColor &, const KxColor &, const KxColor &frameCol) const
{
    WzGuiDrawingBackEnd &out = WzGuiDrawing();
    int sx0, sy0, sx1, sy1;
    GetSliderRect(sx0, sy0, sx1, sy1);
    if (horizontal == KXTRUE) {
        const int cy = (sy0 + sy1) / 2;
        if (isFocus == KXTRUE) {
            out.DrawLine(sx0, cy - 3, sx1, cy - 3, frameCol);
            out.DrawLine(sx0, cy + 3, sx1, cy + 3, frameCol);
            // The end marks use the two-pixel margin that GetSliderRect leaves: sx0 - 2 is x0 and
            // sx1 + 2 is x0 + wid - 1.
            out.DrawLine(sx0 - 2, sy0, sx0 - 2, sy1, frameCol);
            out.DrawLine(sx1 + 2, sy0, sx1 + 2, sy1, frameCol);
        }
        out.DrawLine(sx0, cy - 1, sx1, cy - 1, frameCol);
        out.DrawLine(sx0, cy, sx1, cy, bgCol);
        out.DrawLine(sx0, cy + 1, sx1, cy + 1, frameCol);
        out.DrawLine(sx0, sy0, sx0, sy1, frameCol);
        out.DrawLine(sx1, sy0, sx1, sy1, frameCol);
    } else {
        const int cx = (sx0 + sx1) / 2;
        if (isFocus == KXTRUE) {
            out.DrawLine(cx - 3, sy0, cx - 3, sy1, frameCol);
            out.DrawLine(cx + 3, sy0, cx + 3, sy1, frameCol);
            out.DrawLine(sx0, sy0 - 2, sx1, sy0 - 2, frameCol);
            out.DrawLine(sx0, sy1 + 2, sx1, sy1 + 2, frameCol);
        }
        out.DrawLine(cx - 1, sy0, cx - 1, sy1, frameCol);
        out.DrawLine(cx, sy0, cx, sy1, bgCol);
        out.DrawLine(cx + 1, sy0, cx + 1, sy1, frameCol);
        out.DrawLine(sx0, sy0, sx1, sy0, frameCol);
        out.DrawLine(sx0, sy1, sx1, sy1, frameCol);
    }
    int rx0, ry0, rx1, ry1;
    GetCursorRect(rx0, ry0, rx1, ry1);
    // Drawn after the groove, and filled before it is framed, so that the groove lines do not show
    // through the cursor.
    out.DrawRect(rx0, ry0, rx1, ry1, bgCol, KXTRUE);
    out.DrawRect(rx0, ry0, rx1, ry1, frameCol, KXFALSE);
    if (enabled != KXTRUE) {
        out.DrawMask(fgCol, bgCol, x0, y0, wid, hei);
    }
}

// The dialog's slider builders.

WzGuiSlider *WzGuiDialog::AddSlider(int id, int key, KXBOOL horizontal, int w, int h, const double &min, const double &max, KXBOOL newLine)
{
    KxListItem<WzGuiSlider> *item = sliderStore.Create();
    if (item == nullptr) {
        return nullptr;
    }
    WzGuiSlider *const slider = &item->value;
    // The base part has to be set up separately, as the slider's Initialize resets its own fields
    // only.
    slider->WzGuiDialogItem::Initialize(this);
    slider->Initialize(this);
    // Has to follow Initialize, which sets the slider to horizontal.
    slider->horizontal = horizontal;
    PlaceNewItem(slider, w, h, newLine);
    itemList.AppendItem(slider);
    slider->SetMinMax(min, max);
    slider->id = id;
    slider->shortcutKey = key;
    return slider;
}

WzGuiSlider *WzGuiDialog::AddHorizontalSlider(int id, int key, int widthInChar, const double &min, const double &max, KXBOOL newLine)
{
    int cw, ch;
    GetAsciiCharacterBitmapSize(cw, ch);
    return AddSlider(id, key, KXTRUE, widthInChar * cw + 6, ch + 6, min, max, newLine);
}

WzGuiSlider *WzGuiDialog::AddVerticalSlider(int id, int key, int heightInChar, const double &min, const double &max, KXBOOL newLine)
{
    int cw, ch;
    GetAsciiCharacterBitmapSize(cw, ch);
    return AddSlider(id, key, KXFALSE, cw + 8, heightInChar * ch + 6, min, max, newLine);
}
