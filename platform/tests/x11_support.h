#ifndef KX_PLATFORM_TESTS_X11_SUPPORT_H
#define KX_PLATFORM_TESTS_X11_SUPPORT_H

// GoogleTest comes before the X headers, whose macros None and Bool clash with its names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

// A second X client for the window tests: it finds the window under test by its title and
// sends it events the way other clients and the window manager do (XSendEvent goes to the
// window itself, so tests that run beside each other on one display cannot steal input).
class X11TestClient {
public:
    X11TestClient();  // opens its own connection to DISPLAY
    ~X11TestClient();

    Display *GetDisplay(void) const { return display; }
    Window FindWindow(const char *title) const;  // the top-level window with that name, 0 when none

    void SendKey(Window window, KeySym symbol, bool press, unsigned int state);
    void SendButton(Window window, unsigned int button, bool press, int x, int y, unsigned int state);
    void SendMotion(Window window, int x, int y, unsigned int state);
    void SendCloseRequest(Window window);  // WM_DELETE_WINDOW as a window manager sends it
    void SendClientMessage(Window window, const char *type, long value);
    void SendFocusOut(Window window);

    // Makes sure everything sent so far is in the window layer's queue, then polls once:
    // this client's XSync, then a round trip of the window layer (a pointer query), which
    // reads every event that the server queued for it before answering.
    void DeliverToWindowLayer(void);

private:
    Display *display;
};

// Opens the window under test, double-buffered, and keeps the OpenGL driver loaded.
void OpenTestWindow(int left, int top, int width, int height, const char *title);

// LeakSanitizer names the library of a block from the loaded libraries, and Mesa unloads its
// driver when the window's display closes: the driver's own cached blocks would then be
// reported as leaks of an unknown module that no suppression can name. A window test calls
// this (or OpenTestWindow) once its window is open to keep the loaded OpenGL driver until
// the process ends.
void KeepOpenGLDriverLoaded(void);

#endif
