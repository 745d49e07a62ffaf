#ifndef KX_PLATFORM_TESTS_X11_SUPPORT_H
#define KX_PLATFORM_TESTS_X11_SUPPORT_H

// GoogleTest comes before the X headers, whose macros None and Bool clash with its names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

// X's current time for the window tests: a batch of window test files drops the X headers'
// macro CurrentTime after each file (it would rename the simulation's CurrentTime()), and the
// X headers define it only once.
const Time x11CurrentTime = CurrentTime;

#include <vector>

class WzOpenWindowOption;

// A second X client for the window tests: it finds the window under test by its title and
// sends it events the way other clients and the window manager do (XSendEvent goes to the
// window itself, so tests that run beside each other on one display cannot steal input).
class X11TestClient {
public:
    X11TestClient();  // opens its own connection to DISPLAY
    ~X11TestClient();

    Display *GetDisplay(void) const { return display; }
    Window FindWindow(const char *title) const;  // the top-level window with that name, 0 when none; windows that vanish meanwhile are passed over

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

// Test programs run side by side on one display, so a top-level window that a search has
// just listed can be gone when the search asks about it. While an object of this class
// lives, an X error of its display that names a window or drawable no longer there is
// counted and survived (Xlib's default handler would end the process); every other error
// goes to the handler that was set before, which is set again when the object ends. Both
// ends wait for the server (XSync), so the errors of earlier and later requests reach the
// other handler. One at a time, on the thread that uses the display.
class X11VanishedWindowTolerance {
public:
    explicit X11VanishedWindowTolerance(Display *display);
    ~X11VanishedWindowTolerance();
    X11VanishedWindowTolerance(const X11VanishedWindowTolerance &) = delete;
    X11VanishedWindowTolerance &operator=(const X11VanishedWindowTolerance &) = delete;

    int GetNumVanished(void) const { return vanished; }  // errors survived so far

private:
    static int Handle(Display *errorDisplay, XErrorEvent *error);

    Display *display;
    int (*previous)(Display *, XErrorEvent *);
    int vanished;
};

// The places of the window test programs' windows. Each window test program (one window
// per program) has one line in the table of x11_support.cpp: its window's title and size.
// The table lays them out on the test command's Xvfb screen in their order, left to right in
// rows, so that programs run side by side never cover each other's windows (a covered
// window gets exposures it did not cause, and its pixels cannot be read back). A new window
// test program adds its line at the end of the table, which moves no window already placed.
struct X11TestWindowPlace {
    const char *title;
    int left, top, width, height;
};

// The screen that scripts/xvfb.sh gives the test command's Xvfb server, in pixels; the
// table's rows are as wide as it, and every window lies inside it.
const int x11TestScreenWidth = 8192;
const int x11TestScreenHeight = 6144;

const std::vector<X11TestWindowPlace> &TestWindowTable(void);  // every line of the table, placed
X11TestWindowPlace TestWindowPlace(const char *title);         // the place of that window; fails the test when it has no line

// Puts a window request at the place of that title's window, under that title, for tests
// whose application opens its own window.
void PlaceTestWindow(WzOpenWindowOption &option, const char *title);

// Opens the window under test at its place, double-buffered, and keeps the OpenGL driver
// loaded; fails the test when the place is not on the display's screen.
void OpenTestWindow(const char *title);

// LeakSanitizer names the library of a block from the loaded libraries, and Mesa unloads its
// driver when the window's display closes: the driver's own cached blocks would then be
// reported as leaks of an unknown module that no suppression can name. A window test calls
// this (or OpenTestWindow) once its window is open to keep the loaded OpenGL driver until
// the process ends.
void KeepOpenGLDriverLoaded(void);

#endif
