// The window: the display connection, the choice of visual, the OpenGL context, the top-level
// window with its placement and first OpenGL state, its size and position, and closing.

#include "platform/wzwindow.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>

#include "base/kxexit.h"
#include "base/kxprintf.h"
#include "platform/wzkeymap.h"
#include "platform/wztimer.h"
#include "platform/wzwindow_detail.h"

namespace WzWindowDetail {

Display *display = nullptr;
Window window = 0;
int windowWidth = 0, windowHeight = 0;
int windowLeft = 0, windowTop = 0;
Atom wmProtocolsAtom = 0, wmDeleteWindowAtom = 0;
bool closeGranted = false;

}  // namespace WzWindowDetail

namespace {

const int placementTime = 1000;   // ms spent correcting the window position
const int maxWindowSide = 32767;  // pixels; X11 cannot make a larger window

XVisualInfo *visual = nullptr;
Colormap colormap = 0;
GLXContext context = nullptr;
bool drawToFrontBuffer = false;  // a single-buffered request got a double-buffered visual
bool framePending = false;       // flushed by WzSwapBuffersLater, not shown yet

[[noreturn]] void Fail(const char *message)
{
    KxStreamOut(KXSTDERR, "%s", message);
    KxExit(1);
}

// X protocol errors (a requestor window that vanished, a refused request) are reported
// and survived; Xlib's default handler would end the process.
int ReportXError(Display *errorDisplay, XErrorEvent *error)
{
    char text[256];
    XGetErrorText(errorDisplay, error->error_code, text, sizeof(text));
    KxStreamOut(KXSTDERR, "X error: %s (request %d)\n", text, error->request_code);
    return 0;
}

int ClampWindowSide(int side)
{
    return side < 1 ? 1 : (side > maxWindowSide ? maxWindowSide : side);
}

// Asks for 24 bits of depth, else 16, each with an 8-bit stencil buffer where one is offered.
XVisualInfo *ChooseVisual(bool doubleBuffered)
{
    const int depthSizes[] = {24, 16};
    const int stencilSizes[] = {8, 0};
    for (int depth : depthSizes) {
        for (int stencil : stencilSizes) {
            int attributes[8];
            int n = 0;
            attributes[n++] = GLX_RGBA;
            attributes[n++] = GLX_DEPTH_SIZE;
            attributes[n++] = depth;
            attributes[n++] = GLX_STENCIL_SIZE;
            attributes[n++] = stencil;
            if (doubleBuffered) {
                attributes[n++] = GLX_DOUBLEBUFFER;
            }
            attributes[n] = None;
            XVisualInfo *chosen = glXChooseVisual(display, DefaultScreen(display), attributes);
            if (chosen != nullptr) {
                return chosen;
            }
        }
    }
    return nullptr;
}

void ChooseVisualFor(bool doubleBuffer)
{
    drawToFrontBuffer = false;
    visual = ChooseVisual(doubleBuffer);
    if (visual == nullptr && !doubleBuffer) {
        visual = ChooseVisual(true);
        drawToFrontBuffer = (visual != nullptr);
    }
    if (visual == nullptr) {
        Fail("No RGBA OpenGL visual with a depth buffer on this display.\n"
             "Double buffer not supported?\n");
    }
    KxPrintf("Chose visual.\n");
}

void CreateWindow(const WzOpenWindowOption &option, int width, int height)
{
    const Window root = RootWindow(display, visual->screen);
    colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    KxPrintf("Created colormap.\n");

    context = glXCreateContext(display, visual, nullptr, True);
    if (context == nullptr) {
        Fail("Cannot create OpenGL context.\n");
    }
    KxPrintf("Created OpenGL context.\n");

    XSetWindowAttributes attributes;
    memset(&attributes, 0, sizeof(attributes));
    attributes.border_pixel = 0;
    attributes.colormap = colormap;
    attributes.event_mask =
        KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | ExposureMask | StructureNotifyMask | FocusChangeMask;
    window = XCreateWindow(display, root, option.left, option.top, (unsigned)width, (unsigned)height, 1, visual->depth, InputOutput, visual->visual,
                           CWBorderPixel | CWColormap | CWEventMask, &attributes);
    KxPrintf("Created Window.\n");
    windowWidth = width;
    windowHeight = height;
    windowLeft = option.left;
    windowTop = option.top;

    const char *title = option.title != nullptr ? option.title : "Main Window";
    XStoreName(display, window, title);
    XSetIconName(display, window, title);
    XWMHints hints;
    memset(&hints, 0, sizeof(hints));
    XSetWMHints(display, window, &hints);
    XSetWMProtocols(display, window, &wmDeleteWindowAtom, 1);
    XMapWindow(display, window);
}

int Sign(int value)
{
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

// For one second, moves the window until a configure event reports it within a pixel of
// the requested corner, correcting for window-manager frames that shift the client area.
// Waits by sleeping between checks.
void PlaceWindow(int left, int top)
{
    int askX = left, askY = top;
    bool asked = false;
    int askedX = 0, askedY = 0;
    const long long end = WzSubSecondTimer() + placementTime;
    while (WzSubSecondTimer() < end) {
        if (!asked || askX != askedX || askY != askedY) {
            XMoveWindow(display, window, askX, askY);
            XFlush(display);
            asked = true;
            askedX = askX;
            askedY = askY;
        }
        XEvent event;
        if (!XCheckTypedWindowEvent(display, window, ConfigureNotify, &event)) {
            WzSleep(10);
            continue;
        }
        KxPrintf("%d %d %d %d\n", event.xconfigure.x, event.xconfigure.y, left, top);
        const int dx = left - event.xconfigure.x;
        const int dy = top - event.xconfigure.y;
        if (abs(dx) <= 1 && abs(dy) <= 1) {
            break;
        }
        KxPrintf("dx %d dy %d\n", dx, dy);
        askX += dx + Sign(dx);
        askY += dy + Sign(dy);
    }
}

// The state every caller may assume after opening: white clear colour, depth test off, flat
// shading, light 0 set up, and a projection in window pixels with y growing downward.
void SetInitialOpenGLState(int width, int height)
{
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFlush();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_SMOOTH);

    const GLfloat diffuse[] = {0.8f, 0.8f, 0.8f, 1.0f};
    const GLfloat specular[] = {0.9f, 0.9f, 0.9f, 1.0f};
    const GLfloat ambient[] = {0.4f, 0.4f, 0.4f, 1.0f};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glMaterialf(GL_BACK, GL_SHININESS, 50.0f);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE);
    if (drawToFrontBuffer) {
        glDrawBuffer(GL_FRONT);
    }

    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
    glClearDepth(1.0);
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, (double)width - 1.0, (double)height - 1.0, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glShadeModel(GL_FLAT);
    glPointSize(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3ub(0, 0, 0);
}

void PrintNotSupported(const char *function)
{
    KxPrintf("Sorry. %s not supported on this platform yet\n", function);
}

}  // namespace

void WzOpenWindow(const WzOpenWindowOption &option)
{
    if (display != nullptr) {
        Fail("Error! Window is already open.\n");
    }
    WzXCreateKeyMapping();
    WzWindowDetail::ForgetHeldKeys();

    display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        Fail("Cannot Open Display.\n");
    }
    XSetErrorHandler(ReportXError);
    KxPrintf("Opened display.\n");

    int errorBase = 0, eventBase = 0;
    if (!glXQueryExtension(display, &errorBase, &eventBase)) {
        Fail("This system doesn't support OpenGL.\n");
    }
    KxPrintf("Acquired GLX extension.\n");

    wmProtocolsAtom = XInternAtom(display, "WM_PROTOCOLS", False);
    wmDeleteWindowAtom = XInternAtom(display, "WM_DELETE_WINDOW", False);
    WzWindowDetail::InternClipboardAtoms();

    ChooseVisualFor(option.doubleBuffer);
    const int width = ClampWindowSide(option.width);
    const int height = ClampWindowSide(option.height);
    closeGranted = false;
    CreateWindow(option, width, height);
    PlaceWindow(option.left, option.top);

    windowLeft = option.left;
    windowTop = option.top;
    KxPrintf("Zzz...\n");
    WzSleep(1000);
    KxPrintf("Slept one second.\n");

    glXMakeCurrent(display, window, context);
    SetInitialOpenGLState(width, height);

    WzWindowDetail::CallWindowOpenedCallBacks();
}

void WzOpenWindow(int left, int top, int width, int height, bool doubleBuffer)
{
    WzOpenWindow(left, top, width, height, doubleBuffer, nullptr);
}

void WzOpenWindow(int left, int top, int width, int height, bool doubleBuffer, const char *title)
{
    WzOpenWindowOption option;
    option.left = left;
    option.top = top;
    option.width = width;
    option.height = height;
    option.title = title;
    option.doubleBuffer = doubleBuffer;
    option.multiSample = false;
    option.sizeMode = 0;
    WzOpenWindow(option);
}

void WzCloseWindow(void)
{
    WzWindowDetail::ForgetClipboardText();
    framePending = false;
    if (display == nullptr) {
        return;
    }
    glXMakeCurrent(display, None, nullptr);
    glXDestroyContext(display, context);
    XDestroyWindow(display, window);
    XFreeColormap(display, colormap);
    XFree(visual);
    XCloseDisplay(display);
    display = nullptr;
    window = 0;
    visual = nullptr;
    colormap = 0;
    context = nullptr;
    closeGranted = false;
}

int WzCheckWindowOpen(void)
{
    return (display != nullptr && window != 0 && !closeGranted) ? 1 : 0;
}

void WzGetWindowSize(int &width, int &height)
{
    width = windowWidth;
    height = windowHeight;
}

void WzSetWindowSizeWithoutWindow(int width, int height)
{
    if (display == nullptr) {
        windowWidth = width;
        windowHeight = height;
    }
}

void WzGetWindowPosition(int &x, int &y)
{
    x = windowLeft;
    y = windowTop;
}

// The frame drawn since a pending one replaces it.
void WzSwapBuffers(void)
{
    framePending = false;
    if (display == nullptr) {
        return;
    }
    glFlush();
    glXSwapBuffers(display, window);
}

// The swap waits until the renderer has drawn the frame; the flush alone hands the frame to
// the renderer and returns, so that the renderer draws it while the caller goes on (a
// software renderer's threads while the next simulation step runs) until the frame is shown.
void WzSwapBuffersLater(void)
{
    if (display == nullptr) {
        return;
    }
    glFlush();
    framePending = true;
}

void WzShowPendingFrame(void)
{
    if (!framePending) {
        return;
    }
    framePending = false;
    if (display != nullptr) {
        glXSwapBuffers(display, window);
    }
}

void WzSetWindowTitle(const char *)
{
    PrintNotSupported("WzSetWindowTitle");
}

void WzMaximizeWindow(void)
{
    PrintNotSupported("WzMaximizeWindow");
}

void WzUnmaximizeWindow(void)
{
    PrintNotSupported("WzUnmaximizeWindow");
}

void WzMakeFullScreen(void)
{
    PrintNotSupported("WzMakeFullScreen");
}
