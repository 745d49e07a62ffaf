// The events: WzPollDevice's pass over the pending events (the keyboard, mouse and clipboard
// files take theirs), the window's exposure, configuration, close request and destruction,
// the wait for a quiet queue, and the callbacks that the program registers.

#include <X11/Xlib.h>

#include <cstring>

#include "base/kxexit.h"
#include "base/kxprintf.h"
#include "platform/wztimer.h"
#include "platform/wzwindow.h"
#include "platform/wzwindow_detail.h"

namespace {

template <class Function>
struct CallBack {
    Function func = nullptr;
    void *context = nullptr;
};

CallBack<bool (*)(void *)> closeWindowCallBack;
CallBack<bool (*)(void *)> beforeOpenGLContextCreationCallBack;
CallBack<void (*)(void *)> afterWindowCreationCallBack;
CallBack<bool (*)(void *)> openGLInitializationCallBack;
CallBack<bool (*)(void *)> swapBuffersCallBack;
CallBack<void (*)(void *)> onPaintCallBack;
CallBack<void (*)(void *, int, int)> windowResizeCallBack;
CallBack<void (*)(void *)> intervalCallBack;
CallBack<void (*)(void *)> pollDeviceCallBack;

int exposure = 0;  // 1 once the window was exposed, until WzCheckWindowExposure reads it

void PollConfigure(void)
{
    XEvent event;
    if (XCheckTypedWindowEvent(display, window, ConfigureNotify, &event)) {
        windowWidth = event.xconfigure.width;
        windowHeight = event.xconfigure.height;
        windowLeft = event.xconfigure.x;
        windowTop = event.xconfigure.y;
    }
}

void PollExposure(void)
{
    XEvent event;
    if (XCheckTypedWindowEvent(display, window, Expose, &event)) {
        exposure = 1;
        if (onPaintCallBack.func != nullptr) {
            onPaintCallBack.func(onPaintCallBack.context);
        }
    }
}

// A close request from the window manager asks the close-window callback; a true answer,
// or no callback at all, closes the window for WzCheckWindowOpen.
void PollCloseRequest(void)
{
    XEvent event;
    while (XCheckTypedWindowEvent(display, window, ClientMessage, &event)) {
        if (event.xclient.message_type != wmProtocolsAtom || event.xclient.format != 32 || (Atom)event.xclient.data.l[0] != wmDeleteWindowAtom) {
            continue;
        }
        if (closeWindowCallBack.func == nullptr || closeWindowCallBack.func(closeWindowCallBack.context)) {
            closeGranted = true;
        }
    }
}

void PollDestroy(void)
{
    XEvent event;
    if (XCheckTypedWindowEvent(display, window, DestroyNotify, &event)) {
        KxStreamOut(KXSTDERR, "The window was destroyed.\n");
        KxExit(1);
    }
}

Bool IsEventNoPhaseTakes(Display *, XEvent *event, XPointer)
{
    switch (event->type) {
    case KeyPress:
    case KeyRelease:
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
    case ConfigureNotify:
    case Expose:
    case SelectionRequest:
    case SelectionClear:
    case ClientMessage:
    case FocusOut:
    case DestroyNotify:
        return False;
    default:
        return True;
    }
}

// Removes the events that no phase takes (map, reparent, focus-in, stale selection
// notifies), so that they do not pile up; a keyboard remapping refreshes Xlib's key map.
void DiscardOtherEvents(void)
{
    XEvent event;
    while (XCheckIfEvent(display, &event, IsEventNoPhaseTakes, nullptr)) {
        if (event.type == MappingNotify) {
            XRefreshKeyboardMapping(&event.xmapping);
        }
    }
}

}  // namespace

void WzWindowDetail::CallWindowOpenedCallBacks(void)
{
    if (openGLInitializationCallBack.func != nullptr) {
        openGLInitializationCallBack.func(openGLInitializationCallBack.context);
    }
    if (afterWindowCreationCallBack.func != nullptr) {
        afterWindowCreationCallBack.func(afterWindowCreationCallBack.context);
    }
}

// The round trip after sending puts the event in our queue before this returns.
void WzPushOnPaintEvent(void)
{
    if (display == nullptr) {
        return;
    }
    XEvent event;
    memset(&event, 0, sizeof(event));
    event.xexpose.type = Expose;
    event.xexpose.display = display;
    event.xexpose.window = window;
    event.xexpose.x = 0;
    event.xexpose.y = 0;
    event.xexpose.width = windowWidth;
    event.xexpose.height = windowHeight;
    event.xexpose.count = 0;
    XSendEvent(display, window, False, ExposureMask, &event);
    XSync(display, False);
}

int WzCheckWindowExposure(void)
{
    const int exposed = exposure;
    exposure = 0;
    return exposed;
}

void WzPollDevice(void)
{
    if (display == nullptr) {
        return;
    }
    WzWindowDetail::PollKeyboardAndFocus();
    WzWindowDetail::PollMouse();
    PollConfigure();
    PollExposure();
    WzWindowDetail::PollSelection();
    PollCloseRequest();
    PollDestroy();
    DiscardOtherEvents();
}

// Polls and empties every buffer every 50 ms until a pass finds nothing and no button or
// key is held. The interval callback is suspended meanwhile.
void WzClearEventQueue(void)
{
    const CallBack<void (*)(void *)> suspended = intervalCallBack;
    intervalCallBack = CallBack<void (*)(void *)>();
    for (;;) {
        WzPollDevice();
        bool removed = false;
        int lb = 0, mb = 0, rb = 0, x = 0, y = 0;
        while (WzGetMouseEvent(lb, mb, rb, x, y) != WZMOUSEEVENT_NONE) {
            removed = true;
        }
        while (WzInkey() != 0) {
            removed = true;
        }
        while (WzInkeyChar() != 0) {
            removed = true;
        }
        while (WzCheckWindowExposure() != 0) {
            removed = true;
        }
        if (!removed && lb == 0 && mb == 0 && rb == 0 && WzCheckKeyHeldDown() == 0) {
            break;
        }
        WzSleep(50);
    }
    intervalCallBack = suspended;
}

void WzRegisterCloseWindowCallBack(bool (*func)(void *), void *context)
{
    closeWindowCallBack.func = func;
    closeWindowCallBack.context = context;
}

void WzRegisterBeforeOpenGLContextCreationCallBack(bool (*func)(void *), void *context)
{
    beforeOpenGLContextCreationCallBack.func = func;
    beforeOpenGLContextCreationCallBack.context = context;
}

void WzRegisterAfterWindowCreationCallBack(void (*func)(void *), void *context)
{
    afterWindowCreationCallBack.func = func;
    afterWindowCreationCallBack.context = context;
}

void WzRegisterOpenGLInitializationCallBack(bool (*func)(void *), void *context)
{
    openGLInitializationCallBack.func = func;
    openGLInitializationCallBack.context = context;
}

void WzRegisterSwapBuffersCallBack(bool (*func)(void *), void *context)
{
    swapBuffersCallBack.func = func;
    swapBuffersCallBack.context = context;
}

void WzRegisterOnPaintCallBack(void (*func)(void *), void *context)
{
    onPaintCallBack.func = func;
    onPaintCallBack.context = context;
}

void WzRegisterWindowResizeCallBack(void (*func)(void *, int, int), void *context)
{
    windowResizeCallBack.func = func;
    windowResizeCallBack.context = context;
}

void WzRegisterIntervalCallBack(void (*func)(void *), void *context)
{
    intervalCallBack.func = func;
    intervalCallBack.context = context;
}

void WzRegisterPollDeviceCallBack(void (*func)(void *), void *context)
{
    pollDeviceCallBack.func = func;
    pollDeviceCallBack.context = context;
}
