#include "platform/tests/x11_support.h"

#include <X11/Xutil.h>
#include <dlfcn.h>
#include <link.h>

#include <cstring>

#include "platform/wzwindow.h"

X11TestClient::X11TestClient() : display(XOpenDisplay(nullptr))
{
    if (display == nullptr) {
        ADD_FAILURE() << "the test client cannot open the display";
    }
}

X11TestClient::~X11TestClient()
{
    if (display != nullptr) {
        XCloseDisplay(display);
    }
}

Window X11TestClient::FindWindow(const char *title) const
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    Window found = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &n)) {
        return 0;
    }
    for (unsigned int i = 0; i < n && found == 0; ++i) {
        char *name = nullptr;
        if (XFetchName(display, children[i], &name) && name != nullptr) {
            if (strcmp(name, title) == 0) {
                found = children[i];
            }
            XFree(name);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

void X11TestClient::SendKey(Window window, KeySym symbol, bool press, unsigned int state)
{
    XEvent event;
    memset(&event, 0, sizeof(event));
    event.xkey.type = press ? KeyPress : KeyRelease;
    event.xkey.display = display;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.time = CurrentTime;
    event.xkey.state = state;
    event.xkey.keycode = XKeysymToKeycode(display, symbol);
    event.xkey.same_screen = True;
    XSendEvent(display, window, False, press ? KeyPressMask : KeyReleaseMask, &event);
}

void X11TestClient::SendButton(Window window, unsigned int button, bool press, int x, int y, unsigned int state)
{
    XEvent event;
    memset(&event, 0, sizeof(event));
    event.xbutton.type = press ? ButtonPress : ButtonRelease;
    event.xbutton.display = display;
    event.xbutton.window = window;
    event.xbutton.root = DefaultRootWindow(display);
    event.xbutton.x = x;
    event.xbutton.y = y;
    event.xbutton.state = state;
    event.xbutton.button = button;
    event.xbutton.same_screen = True;
    XSendEvent(display, window, False, press ? ButtonPressMask : ButtonReleaseMask, &event);
}

void X11TestClient::SendMotion(Window window, int x, int y, unsigned int state)
{
    XEvent event;
    memset(&event, 0, sizeof(event));
    event.xmotion.type = MotionNotify;
    event.xmotion.display = display;
    event.xmotion.window = window;
    event.xmotion.root = DefaultRootWindow(display);
    event.xmotion.x = x;
    event.xmotion.y = y;
    event.xmotion.state = state;
    event.xmotion.same_screen = True;
    XSendEvent(display, window, False, PointerMotionMask, &event);
}

void X11TestClient::SendClientMessage(Window window, const char *type, long value)
{
    XEvent event;
    memset(&event, 0, sizeof(event));
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = value;
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
}

void X11TestClient::SendCloseRequest(Window window)
{
    SendClientMessage(window, "WM_PROTOCOLS", (long)XInternAtom(display, "WM_DELETE_WINDOW", False));
}

void X11TestClient::SendFocusOut(Window window)
{
    XEvent event;
    memset(&event, 0, sizeof(event));
    event.xfocus.type = FocusOut;
    event.xfocus.display = display;
    event.xfocus.window = window;
    event.xfocus.mode = NotifyNormal;
    event.xfocus.detail = NotifyNonlinear;
    XSendEvent(display, window, False, FocusChangeMask, &event);
}

void X11TestClient::DeliverToWindowLayer(void)
{
    XSync(display, False);
    int lb = 0, mb = 0, rb = 0, x = 0, y = 0;
    WzGetMouseState(lb, mb, rb, x, y);
    WzPollDevice();
}

namespace {

int KeepDriverModuleLoaded(dl_phdr_info *info, size_t, void *)
{
    const char *name = info->dlpi_name;
    if (name != nullptr && (strstr(name, "_dri.so") != nullptr || strstr(name, "libgallium") != nullptr)) {
        void *handle = dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        if (handle != nullptr) {
            dlclose(handle);
        }
    }
    return 0;
}

}  // namespace

void KeepOpenGLDriverLoaded(void)
{
    dl_iterate_phdr(KeepDriverModuleLoaded, nullptr);
}

void OpenTestWindow(int left, int top, int width, int height, const char *title)
{
    WzOpenWindow(left, top, width, height, true, title);
    KeepOpenGLDriverLoaded();
}
