// The mouse: button and motion events buffered for WzGetMouseEvent, the wheel as two keys,
// the pointer's state, and the touch input this window lacks.

#include <X11/Xlib.h>

#include "platform/wzwindow.h"
#include "platform/wzwindow_detail.h"

namespace {

// One buffered mouse event: button and modifier states 0 or 1, position in window pixels
// from the top left.
struct WzMouseEventRecord {
    int eventType;  // WZMOUSEEVENT_ code
    int lb, mb, rb;
    int mx, my;
    int shift, ctrl;
};

// Events leave this queue oldest first through WzGetMouseEvent, while ProcessMotion may still
// rewrite the newest entry in place.
InputBuffer<WzMouseEventRecord> mosBuffer;
// Button states as of the last button event processed, 1 while down. They change only in
// ProcessButton, and each new record copies them.
int lastKnownLb = 0, lastKnownMb = 0, lastKnownRb = 0;

// X reports a wheel notch as a press and a release of button 4 or 5. The press queues the key code
// for WzInkey and marks it held; the release only clears the held mark.
void ProcessWheel(const XButtonEvent &event)
{
    const int keyCode = event.button == Button4 ? WZKEY_WHEELUP : WZKEY_WHEELDOWN;
    if (event.type == ButtonPress) {
        WzWindowDetail::PressKey(keyCode);
    } else {
        WzWindowDetail::ReleaseKey(keyCode);
    }
}

// Buttons 1 to 3 make mouse events; other buttons (beyond the wheel) make none.
void ProcessButton(const XButtonEvent &event)
{
    int *lastKnown = nullptr;
    int downCode = WZMOUSEEVENT_NONE;
    switch (event.button) {
    case Button1:
        lastKnown = &lastKnownLb;
        downCode = WZMOUSEEVENT_LBUTTONDOWN;
        break;
    case Button2:
        lastKnown = &lastKnownMb;
        downCode = WZMOUSEEVENT_MBUTTONDOWN;
        break;
    case Button3:
        lastKnown = &lastKnownRb;
        downCode = WZMOUSEEVENT_RBUTTONDOWN;
        break;
    default:
        return;
    }
    // A full buffer drops the event before the button state changes, so the state stays in step
    // with the events a reader gets.
    if (mosBuffer.IsFull()) {
        return;
    }
    const bool press = (event.type == ButtonPress);
    *lastKnown = press ? 1 : 0;
    // The state is updated first, so a left press carries lb 1 and its release lb 0. The release
    // code is taken as the press code plus one, which the order of the WZMOUSEEVENT_ codes must
    // keep.
    const WzMouseEventRecord record = {
        press ? downCode : downCode + 1,         lastKnownLb, lastKnownMb, lastKnownRb, event.x, event.y, (event.state & ShiftMask) != 0 ? 1 : 0,
        (event.state & ControlMask) != 0 ? 1 : 0};
    mosBuffer.Append(record);
}

// A motion right after a motion with the same buttons and modifiers only moves that entry.
void ProcessMotion(const XMotionEvent &event)
{
    const WzMouseEventRecord record = {WZMOUSEEVENT_MOVE,
                                       lastKnownLb,
                                       lastKnownMb,
                                       lastKnownRb,
                                       event.x,
                                       event.y,
                                       (event.state & ShiftMask) != 0 ? 1 : 0,
                                       (event.state & ControlMask) != 0 ? 1 : 0};
    WzMouseEventRecord *newest = mosBuffer.Newest();
    // Moves to (10,10), (12,11) and (15,20) in a row leave one entry at (15,20). A button event
    // between two moves keeps them apart, so a drag still starts where the button went down.
    if (newest != nullptr && newest->eventType == WZMOUSEEVENT_MOVE && newest->lb == record.lb && newest->mb == record.mb && newest->rb == record.rb &&
        newest->shift == record.shift && newest->ctrl == record.ctrl) {
        newest->mx = record.mx;
        newest->my = record.my;
        return;
    }
    mosBuffer.Append(record);
}

}  // namespace

// Takes only mouse events off the X queue and leaves key and focus events to PollKeyboardAndFocus.
// It returns once none are waiting.
void WzWindowDetail::PollMouse(void)
{
    XEvent event;
    while (XCheckWindowEvent(display, window, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, &event)) {
        if (event.type == MotionNotify) {
            ProcessMotion(event.xmotion);
        } else if (event.xbutton.button == Button4 || event.xbutton.button == Button5) {
            ProcessWheel(event.xbutton);
        } else {
            ProcessButton(event.xbutton);
        }
    }
}

// The buttons come from events already polled, but the position is asked of the server now, so it
// can be ahead of the buffered events. Without a display the position is 0, 0.
void WzGetMouseState(int &lb, int &mb, int &rb, int &x, int &y)
{
    lb = lastKnownLb;
    mb = lastKnownMb;
    rb = lastKnownRb;
    x = 0;
    y = 0;
    if (display == nullptr) {
        return;
    }
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0;
    unsigned int mask = 0;
    XQueryPointer(display, window, &root, &child, &rootX, &rootY, &x, &y, &mask);
}

// A buffered event gives the buttons and position recorded with it, not the present ones. With an
// empty buffer the current state is filled in and the code is WZMOUSEEVENT_NONE.
int WzGetMouseEvent(int &lb, int &mb, int &rb, int &x, int &y)
{
    WzMouseEventRecord record;
    if (!mosBuffer.TakeOldest(record)) {
        WzGetMouseState(lb, mb, rb, x, y);
        return WZMOUSEEVENT_NONE;
    }
    lb = record.lb;
    mb = record.mb;
    rb = record.rb;
    x = record.mx;
    y = record.my;
    return record.eventType;
}

int WzGetNumCurrentTouch(void)
{
    return 0;
}

// Null goes with the count of 0 from WzGetNumCurrentTouch, so a caller must check the count before
// reading.
const int *WzGetCurrentTouch(void)
{
    return nullptr;
}
