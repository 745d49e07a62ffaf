/*
 * Turns mouse, touch and key events into changes of the camera's attitude, target and zoom, which
 * the drawing environment holds. SetMouseState picks a scheme, the scheme sets the drag mode, and
 * Drag passes the movement to the rotating, scrolling or zooming method; touches are first put in
 * the order of the previous ones and then read as a gesture. Scrolling by any input ends in
 * Scroll, which converts pixels to a world offset. Mouse and touch both work on differences from a
 * remembered state, so the events have to arrive in order.
 */
#include "resettool/gui3d/wzgui3dviewcontrol.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "base/kxlinearsolver.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"

namespace {

const double viewControlPi = 3.14159265358979323846;
// A drag of 100 pixels in a window 700 pixels wide turns the view by 1 radian.
const double dragTurnPerWindow = 7.0;    // radians that a drag across the whole window turns
const double dragZoomPerWindow = 5.0;    // a drag of a fifth of the window height doubles the magnification
const double touchMoveThreshold = 10.0;  // pixels a touch centroid or midpoint must move
const double touchTwistThreshold = viewControlPi / 180.0;

KxVec2 Centroid(const KxArray<KxVec2> &p)
{
    // The list must not be empty, since the sum is divided by its count; TouchRotate passes three
    // touches.
    KxVec2 sum(0.0, 0.0);
    for (long i = 0; i < p.GetN(); ++i) {
        sum += p[i];
    }
    return sum / (double)p.GetN();
}

KxVec2 UnitOrAsIs(KxVec2 v)
{
    // A vector shorter than KxTolerance is returned unchanged, as normalising it would divide by a
    // length near zero.
    if (v.GetLength() >= KxTolerance) {
        v.Normalize();
    }
    return v;
}

}  // namespace

WzGui3DViewControl::WzGui3DViewControl()
{
    Initialize();
}

KXRESULT WzGui3DViewControl::Initialize(void)
{
    needRedraw = KXFALSE;
    viewControlMode = VIEWCONTROL_STANDARD;
    dragMode = DRAG_NONE;
    dragged = KXFALSE;
    for (int preset = PRESET_FRONT; preset <= PRESET_LEFT; ++preset) {
        presetAttitude[preset] = MakePresetAttitude((PRESETVIEW)preset);
    }
    // With no button remembered as down, the next event with a button held counts as a press and
    // not as a drag from an old position.
    previousMouse = MouseState();
    previousTouch.CleanUp();
    orientationLock = KXFALSE;
    translationLock = KXFALSE;
    // Both attachments are dropped, not deleted, so a host that calls Initialize again has to
    // attach them again. The camera of the environment is not reset here.
    dialog = nullptr;
    canvas = nullptr;
    return KXOK;
}

KxAtt3 WzGui3DViewControl::MakePresetAttitude(PRESETVIEW preset) const
{
    // The turns say where the camera looks, not where it stands: the view from the right looks
    // left (yaw left by 90 degrees) and the view from the top looks down (nose up by -90 degrees).
    KxAtt3 att = GetStraightAttitude();
    switch (preset) {
    case PRESET_FRONT:
        break;
    case PRESET_TOP:
        att.NoseUp(-viewControlPi / 2.0);
        break;
    case PRESET_RIGHT:
        att.YawLeft(viewControlPi / 2.0);
        break;
    case PRESET_REAR:
        att.YawLeft(viewControlPi);
        break;
    case PRESET_BOTTOM:
        att.NoseUp(viewControlPi / 2.0);
        break;
    case PRESET_LEFT:
        att.YawLeft(-viewControlPi / 2.0);
        break;
    }
    return att;
}

void WzGui3DViewControl::AttachCanvas(WzGuiCanvas *attached)
{
    canvas = attached;
}

void WzGui3DViewControl::AttachViewControlDialog(WzGui3DViewControlDialogBase *attached)
{
    dialog = attached;
}

void WzGui3DViewControl::SetViewControlMode(VIEWCONTROLMODE mode)
{
    viewControlMode = mode;
}

WzGui3DViewControl::VIEWCONTROLMODE WzGui3DViewControl::GetViewControlMode(void) const
{
    return viewControlMode;
}

void WzGui3DViewControl::SetF1ViewAttitude(const KxAtt3 &att)
{
    // KeyIn finds the preset by key - WZKEY_F1, so F1 is index 0 and F6 index 5. The buttons of
    // the view control dialog call MakePresetAttitude instead and do not see an attitude set here.
    presetAttitude[0] = att;
}

void WzGui3DViewControl::SetF2ViewAttitude(const KxAtt3 &att)
{
    presetAttitude[1] = att;
}

void WzGui3DViewControl::SetF3ViewAttitude(const KxAtt3 &att)
{
    presetAttitude[2] = att;
}

void WzGui3DViewControl::SetF4ViewAttitude(const KxAtt3 &att)
{
    presetAttitude[3] = att;
}

void WzGui3DViewControl::SetF5ViewAttitude(const KxAtt3 &att)
{
    presetAttitude[4] = att;
}

void WzGui3DViewControl::SetF6ViewAttitude(const KxAtt3 &att)
{
    presetAttitude[5] = att;
}

// An unchanged lock stops here, so that the dialog, which passes its own changes back, and
// the view control do not call each other without end.
void WzGui3DViewControl::SetOrientationLock(KXBOOL lock)
{
    const bool changed = lock != orientationLock;
    // Stored before the dialog is told. The dialog's setter calls this method again, and that
    // inner call has to find the new value already in place to count as unchanged.
    orientationLock = lock;
    if (changed && dialog != nullptr) {
        dialog->SetOrientationLock(lock);
    }
}

void WzGui3DViewControl::SetTranslationLock(KXBOOL lock)
{
    const bool changed = lock != translationLock;
    // The same order as in SetOrientationLock, for the same reason.
    translationLock = lock;
    if (changed && dialog != nullptr) {
        dialog->SetTranslationLock(lock);
    }
}

KXBOOL WzGui3DViewControl::GetOrientationLock(void) const
{
    return orientationLock;
}

KXBOOL WzGui3DViewControl::GetTranslationLock(void) const
{
    return translationLock;
}

KXBOOL WzGui3DViewControl::SetMouseState(KXBOOL lb, KXBOOL mb, KXBOOL rb, int x, int y)
{
    KXBOOL consumed;
    // The dialog is asked on every event and comes before viewControlMode, so its choice takes
    // effect even while a button is held.
    if (dialog != nullptr && dialog->SingleButtonRotation() == KXTRUE) {
        consumed = SetMouseStateSingleButton(DRAG_ROTATE, lb, x, y);
    } else if (dialog != nullptr && dialog->SingleButtonScroll() == KXTRUE) {
        consumed = SetMouseStateSingleButton(DRAG_TRANSLATE, lb, x, y);
    } else if (viewControlMode == VIEWCONTROL_MIDDLEBUTTON) {
        consumed = SetMouseStateMiddleButton(lb, mb, rb, x, y);
    } else {
        consumed = SetMouseStateKxStandard(lb, mb, rb, x, y);
    }
    // Saved only after the scheme has run, because the schemes compare the new event with the
    // previous one; saved earlier, every movement would be zero and no press would be seen.
    previousMouse.lb = lb;
    previousMouse.mb = mb;
    previousMouse.rb = rb;
    previousMouse.x = x;
    previousMouse.y = y;
    return consumed;
}

// A press is passed on; the drag events after it are consumed, and after a drag that moved
// the view so is every event with the button up, until the next press clears the flag.
KXBOOL WzGui3DViewControl::SetMouseStateSingleButton(DRAGMODE mode, KXBOOL lb, int x, int y)
{
    if (lb == KXTRUE) {
        // True on the first event of a press, since a release leaves DRAG_NONE, and when the
        // dialog changes its mode during a press.
        if (dragMode != mode) {
            dragMode = mode;
            dragged = KXFALSE;
        }
        if (previousMouse.lb == KXTRUE) {
            Drag(x, y, previousMouse.x, previousMouse.y);
            return KXTRUE;
        }
        return KXFALSE;
    }
    dragMode = DRAG_NONE;
    // Press, move and release return KXFALSE, KXTRUE and KXTRUE; a press followed directly by a
    // release returns KXFALSE twice, so a plain click is left to others.
    return dragged;
}

KXBOOL WzGui3DViewControl::SetMouseStateKxStandard(KXBOOL lb, KXBOOL, KXBOOL rb, int x, int y)
{
    // Shift is read from the keyboard at each event, so letting it go ends the drag at the next
    // event even with the button still down.
    if (WzGetKeyState(WZKEY_SHIFT) != 0 && (lb == KXTRUE || rb == KXTRUE)) {
        dragMode = (lb == KXTRUE && rb == KXTRUE) ? DRAG_ZOOM : (lb == KXTRUE ? DRAG_TRANSLATE : DRAG_ROTATE);
        // Either button counts as held before, so adding or releasing the second one switches
        // between zooming and the other drags without a new press.
        if (previousMouse.lb == KXTRUE || previousMouse.rb == KXTRUE) {
            Drag(x, y, previousMouse.x, previousMouse.y);
        }
        return KXTRUE;
    }
    dragMode = DRAG_NONE;
    return KXFALSE;
}

KXBOOL WzGui3DViewControl::SetMouseStateMiddleButton(KXBOOL lb, KXBOOL mb, KXBOOL, int x, int y)
{
    if (mb != KXTRUE) {
        dragMode = DRAG_NONE;
        return KXFALSE;
    }
    // Tested before the left button, so when both go down in one event the mode is set to scroll
    // and then stepped on to rotate.
    if (previousMouse.mb != KXTRUE) {
        dragMode = DRAG_TRANSLATE;
    }
    if (lb == KXTRUE && previousMouse.lb != KXTRUE) {
        // Relies on the values of DRAGMODE: 1 gives 1 % 3 + 1 = 2, 2 gives 3, and 3 gives 0 + 1 =
        // 1, so DRAG_NONE is never reached. Only the press steps, not the holding of the left
        // button.
        dragMode = (DRAGMODE)(dragMode % 3 + 1);  // scroll, rotate, zoom, scroll
    }
    if (previousMouse.mb == KXTRUE) {
        Drag(x, y, previousMouse.x, previousMouse.y);
    }
    return KXTRUE;
}

void WzGui3DViewControl::Drag(int x, int y, int previousX, int previousY)
{
    if (dragMode == DRAG_NONE) {
        return;
    }
    // Set before the locks are looked at, so a movement that a lock refuses still counts as a drag
    // when the single-button scheme decides on the release.
    if (x != previousX || y != previousY) {
        dragged = KXTRUE;
    }
    switch (dragMode) {
    case DRAG_ROTATE:
        RotateByDragging(x, y, previousX, previousY);
        break;
    case DRAG_TRANSLATE:
        TranslateByDragging(x, y, previousX, previousY);
        break;
    case DRAG_ZOOM:
        ZoomByDragging(x, y, previousX, previousY);
        break;
    case DRAG_NONE:
        break;
    }
    ChangedView();  // also when a lock refused the change
}

void WzGui3DViewControl::RotateByDragging(int x, int y, int previousX, int previousY)
{
    double w, h;
    if (orientationLock != KXTRUE && WindowExtent(w, h)) {
        // Each direction is scaled by its own window size, so a drag over the full width and one
        // over the full height turn by the same 7 radians.
        RotateView(-dragTurnPerWindow * (x - previousX) / w, -dragTurnPerWindow * (y - previousY) / h);
    }
}

void WzGui3DViewControl::TranslateByDragging(int x, int y, int previousX, int previousY)
{
    if (translationLock != KXTRUE) {
        // The target moves against the pointer so that the scene follows it: 10 pixels to the
        // right move the target 10 to the left. Window y counts downward, so 10 pixels down
        // already mean 10 up for the target, without a minus sign.
        Scroll(-(x - previousX), y - previousY);
    }
}

// A factor of 0 or less (a drag downward of a fifth of the window or more) is ignored.
void WzGui3DViewControl::ZoomByDragging(int, int y, int, int previousY)
{
    double w, h;
    if (WindowExtent(w, h)) {
        // In a window 500 pixels high, 100 pixels up give 1 - 5 * (-100) / 500 = 2, and 50 pixels
        // down give 0.5. Neither lock is asked.
        const double factor = 1.0 - dragZoomPerWindow * (y - previousY) / h;
        if (factor > 0.0) {
            Zoom(factor);
        }
    }
}

// The size of one pixel at the target times the pixels, turned from view into world axes.
void WzGui3DViewControl::Scroll(double dx, double dy)
{
    double w, h;
    if (!WindowExtent(w, h)) {
        return;
    }
    double sx, sy;
    if (GetProjectionMode() == PERSPECTIVE) {
        // The tangent is taken of GetFOVY itself and doubled, so the angle counts as half of the
        // visible one. With distance 10, tangent 0.5, height 500 and zoom 2, a pixel is 2 * 10 *
        // 0.5 / (500 * 2) = 0.01 units, in both directions.
        sx = sy = 2.0 * GetViewDistance() * tan(GetFOVY()) / (h * GetZoom());
    } else {
        double left, right, top, bottom;
        GetOrthogonalRangeWithZoom(left, right, top, bottom);
        sx = (right - left) / w;
        sy = (top - bottom) / h;
    }
    SetViewTarget(GetViewTarget() + ViewToWorldOffset(dx * sx, dy * sy));
    ChangedView();
}

// Through the inverse of the view matrix's rotation; no offset when that cannot be inverted.
KxVec3 WzGui3DViewControl::ViewToWorldOffset(double right, double up) const
{
    const double *m = GetViewMatrix().GetArray();
    // Takes the upper left 3x3 part of the 4x4 matrix; the translation is left out because an
    // offset has a direction and length but no position.
    const double rotation[9] = {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]};
    double offset[3] = {right, up, 0.0};
    if (KxMulInverse3x3(offset, rotation, offset) != KXOK) {
        return KxVec3(0.0, 0.0, 0.0);
    }
    return KxVec3(offset[0], offset[1], offset[2]);
}

void WzGui3DViewControl::SetViewTarget(const KxVec3 &target)
{
    // The qualified name calls the environment's method; without it this method would call itself.
    WzGui3DDrawingEnvironment::SetViewTarget(target);
    if (dialog != nullptr) {
        dialog->UpdateViewTarget(target);
    }
}

// Each new touch takes the index of the nearest previous one (all the same index without
// previous touches); a stable sort by that index keeps the order of touches that share one.
KxArray<KxVec2> WzGui3DViewControl::MatchTouch(long long nTouch, const WzVec2i touch[]) const
{
    // A negative count is treated as no touches.
    std::vector<long> nearest((size_t)std::max(0LL, nTouch), 0);
    for (long long i = 0; i < nTouch; ++i) {
        const KxVec2 p(touch[i].x, touch[i].y);
        double best = 0.0;
        for (long k = 0; k < previousTouch.GetN(); ++k) {
            const double d = (previousTouch[k] - p).GetSquareLength();
            // On equal distances the lower previous index is kept.
            if (k == 0 || d < best) {
                best = d;
                nearest[(size_t)i] = k;
            }
        }
    }
    std::vector<long long> order((size_t)std::max(0LL, nTouch));
    std::iota(order.begin(), order.end(), 0LL);
    // With previous touches (0,0) and (100,0), the new touches (98,0) and (3,0) get the indices 1
    // and 0 and come out as (3,0), (98,0), so each index again means the same finger.
    std::stable_sort(order.begin(), order.end(), [&nearest](long long a, long long b) { return nearest[(size_t)a] < nearest[(size_t)b]; });
    KxArray<KxVec2> matched;
    for (long long i : order) {
        matched.AppendItem(KxVec2(touch[i].x, touch[i].y));
    }
    return matched;
}

KXBOOL WzGui3DViewControl::SetTouchState(long long nTouch, const WzVec2i touch[])
{
    const KxArray<KxVec2> matched = MatchTouch(nTouch, touch);
    bool changed = false;
    if (matched.GetN() == 3 && previousTouch.GetN() == 3) {
        changed = TouchRotate(matched);
    } else if (matched.GetN() == 2 && previousTouch.GetN() == 2) {
        changed = TouchZoomAndScroll(matched);
    }
    if (changed) {
        // The reference moves on only when a gesture was accepted, so slow movements add up: three
        // moves of 4 pixels are measured as 4, 8 and 12, and the third passes the threshold of 10.
        previousTouch = matched;
        ChangedView();
        return KXTRUE;
    }
    // A finger put down or lifted only sets a new reference, so the jump of the centroid that it
    // causes does not move the view.
    if (matched.GetN() != previousTouch.GetN()) {
        previousTouch = matched;
    }
    return KXFALSE;
}

// The centroid's move turns the view as a mouse rotation does; the turn of the touch
// farthest from the previous centroid rolls it.
bool WzGui3DViewControl::TouchRotate(const KxArray<KxVec2> &touch)
{
    if (orientationLock == KXTRUE) {
        return false;
    }
    bool changed = false;
    const KxVec2 p = Centroid(previousTouch), c = Centroid(touch);
    double w, h;
    if ((p - c).GetLength() > touchMoveThreshold && WindowExtent(w, h)) {
        // p - c is previous minus current, which supplies the minus sign that RotateByDragging
        // writes out.
        RotateView(dragTurnPerWindow * (p - c).x / w, dragTurnPerWindow * (p - c).y / h);
        changed = true;
    }
    double d[3];
    for (int i = 0; i < 3; ++i) {
        d[i] = (previousTouch[i] - p).GetSquareLength();
    }
    // The farthest touch has the longest arm, where a pixel of jitter changes the angle least. On
    // equal distances the lower index wins.
    const int k = (d[2] > d[0] && d[2] > d[1]) ? 2 : (d[1] > d[0] ? 1 : 0);
    const KxVec2 u = UnitOrAsIs(previousTouch[k] - p), v = UnitOrAsIs(touch[k] - c);
    // Rounding can bring the product of two unit vectors slightly above 1, for which acos would
    // return NaN.
    double angle = acos(std::clamp(u * v, -1.0, 1.0));
    if (angle > touchTwistThreshold) {
        // acos gives no direction, so the sign of the cross product supplies it. As y counts
        // downward, a turn from (1,0) to (0,1) gives +1 and is clockwise on the screen.
        if (u.x * v.y - u.y * v.x < 0.0) {
            angle = -angle;
        }
        // Read after RotateView, so a move and a twist in the same event both take effect.
        KxAtt3 att = GetViewAttitude();
        att.AddB(angle);
        SetViewAttitude(att);
        changed = true;
    }
    return changed;
}

bool WzGui3DViewControl::TouchZoomAndScroll(const KxArray<KxVec2> &touch)
{
    bool changed = false;
    const double before = (previousTouch[1] - previousTouch[0]).GetLength();
    // Two touches at one point give no ratio to work with; the pinch is skipped, but the midpoint
    // can still scroll.
    if (before > KxTolerance) {
        const double ratio = (touch[1] - touch[0]).GetLength() / before;
        // Fingers 200 pixels apart that move to 206 give 1.03 and do nothing; 212 gives 1.06 and
        // zooms by it. A pinch and a scroll can both act in one event.
        if (ratio < 0.95 || ratio > 1.05) {
            Zoom(ratio);
            changed = true;
        }
    }
    const KxVec2 previousMiddle = (previousTouch[0] + previousTouch[1]) / 2.0, middle = (touch[0] + touch[1]) / 2.0;
    if ((middle - previousMiddle).GetLength() > touchMoveThreshold && translationLock != KXTRUE) {
        Scroll(-(middle.x - previousMiddle.x), middle.y - previousMiddle.y);
        changed = true;
    }
    return changed;
}

KXBOOL WzGui3DViewControl::KeyIn(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt)
{
    if (WZKEY_F1 <= key && key <= WZKEY_F6) {
        // Needs the key codes F1 to F6 to be consecutive.
        SetViewAttitude(presetAttitude[key - WZKEY_F1]);
        ChangedView();
        return KXTRUE;
    }
    // 0.0 marks a key that does not zoom. F7 and F8, like wheel up and down, are reciprocal, so
    // one of each restores the magnification.
    const double zoomFactor = key == WZKEY_F7 ? 1.1 : key == WZKEY_F8 ? 1.0 / 1.1 : key == WZKEY_WHEELUP ? 1.05 : key == WZKEY_WHEELDOWN ? 1.0 / 1.05 : 0.0;
    if (zoomFactor > 0.0) {
        Zoom(zoomFactor);
        ChangedView();
        return KXTRUE;
    }
    const bool arrow = key == WZKEY_UP || key == WZKEY_DOWN || key == WZKEY_LEFT || key == WZKEY_RIGHT;
    // An arrow without its modifiers is returned as not taken.
    if (!arrow || !(alt == KXTRUE || (shift == KXTRUE && ctrl == KXTRUE))) {
        return KXFALSE;
    }
    int width, height;
    WzGui3DDrawingEnvironment::GetWindowSize(width, height);
    // Integer division: a window of 800 by 605 scrolls by 60 pixels, and one with a side under 10
    // pixels by 0, though the key is still taken.
    const double d = std::min(width, height) / 10;
    Scroll(key == WZKEY_LEFT ? -d : key == WZKEY_RIGHT ? d : 0.0, key == WZKEY_UP ? d : key == WZKEY_DOWN ? -d : 0.0);
    return KXTRUE;
}

KXBOOL WzGui3DViewControl::NeedRedraw(void) const
{
    return needRedraw;
}

void WzGui3DViewControl::SetNeedRedraw(KXBOOL flag)
{
    // Clearing goes to the canvas as well, not only setting.
    needRedraw = flag;
    if (canvas != nullptr) {
        canvas->SetNeedRedraw(flag);
    }
}

void WzGui3DViewControl::ChangedView(void)
{
    SetNeedRedraw(KXTRUE);
}

bool WzGui3DViewControl::WindowExtent(double &width, double &height) const
{
    int w, h;
    WzGui3DDrawingEnvironment::GetWindowSize(w, h);
    width = w;
    height = h;
    // Callers divide by these sizes, so they do nothing when this is false, as for a window with
    // no width or height.
    return w > 0 && h > 0;
}
