#include "platform/wzwindow.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/kxexit.h"
#include "base/kxprintf.h"
#include "platform/wzkeymap.h"
#include "platform/wztimer.h"

namespace {

const int inputBufferSize = 256;   // entries of each input buffer
const long pasteLimitUnits = 256;  // 32-bit units read of a paste: 1024 bytes
const int placementTime = 1000;    // ms spent correcting the window position
const int maxWindowSide = 32767;   // pixels; X11 cannot make a larger window

// One buffered mouse event: button and modifier states 0 or 1, position in window pixels
// from the top left.
struct WzMouseEventRecord {
    int eventType;  // WZMOUSEEVENT_ code
    int lb, mb, rb;
    int mx, my;
    int shift, ctrl;
};

// First-in first-out buffer of fixed capacity; a full buffer refuses new entries.
template <class T>
class InputBuffer {
public:
    bool Append(const T &item)
    {
        if (n >= inputBufferSize) {
            return false;
        }
        items[(first + n) % inputBufferSize] = item;
        ++n;
        return true;
    }
    bool TakeOldest(T &item)
    {
        if (n == 0) {
            return false;
        }
        item = items[first];
        first = (first + 1) % inputBufferSize;
        --n;
        return true;
    }
    T *Newest(void) { return n > 0 ? &items[(first + n - 1) % inputBufferSize] : nullptr; }
    bool IsFull(void) const { return n >= inputBufferSize; }

private:
    T items[inputBufferSize];
    int first = 0;  // index of the oldest entry
    int n = 0;      // entries held
};

template <class Function>
struct CallBack {
    Function func = nullptr;
    void *context = nullptr;
};

// Connection and window
Display *display = nullptr;
Window window = 0;
XVisualInfo *visual = nullptr;
Colormap colormap = 0;
GLXContext context = nullptr;
bool drawToFrontBuffer = false;         // a single-buffered request got a double-buffered visual
bool closeGranted = false;              // the window manager asked to close and the program agreed
int windowWidth = 0, windowHeight = 0;  // client size, pixels
int windowLeft = 0, windowTop = 0;      // last known top-left corner, screen pixels
Atom wmProtocolsAtom = 0, wmDeleteWindowAtom = 0;
Atom clipboardAtom = 0, targetsAtom = 0, getDataAtom = 0;

// Input
int wzKeyPress[WZKEY_NUM_KEYCODE];  // 1 while the key is held
InputBuffer<int> keyBuffer;
InputBuffer<int> charBuffer;
InputBuffer<WzMouseEventRecord> mosBuffer;
int lastKnownLb = 0, lastKnownMb = 0, lastKnownRb = 0;
int exposure = 0;

// Clipboard: the text offered by this program and the text last pasted
std::vector<char> clipBoardContent;
std::vector<char> pastedContent;

CallBack<bool (*)(void *)> closeWindowCallBack;
CallBack<bool (*)(void *)> beforeOpenGLContextCreationCallBack;
CallBack<void (*)(void *)> afterWindowCreationCallBack;
CallBack<bool (*)(void *)> openGLInitializationCallBack;
CallBack<bool (*)(void *)> swapBuffersCallBack;
CallBack<void (*)(void *)> onPaintCallBack;
CallBack<void (*)(void *, int, int)> windowResizeCallBack;
CallBack<void (*)(void *)> intervalCallBack;
CallBack<void (*)(void *)> pollDeviceCallBack;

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

// ---- Keyboard ----

KeySym UpperCaseLatin(KeySym symbol)
{
    return (XK_a <= symbol && symbol <= XK_z) ? symbol - XK_a + XK_A : symbol;
}

// Letters become upper case and the right-hand modifiers their left-hand twins, so that
// both report the same key code.
KeySym NormalizeForKeyCode(KeySym symbol)
{
    switch (symbol) {
    case XK_Alt_R:
        return XK_Alt_L;
    case XK_Shift_R:
        return XK_Shift_L;
    case XK_Control_R:
        return XK_Control_L;
    default:
        return UpperCaseLatin(symbol);
    }
}

int KeyCodeOfSymbol(KeySym symbol)
{
    return symbol <= 0xffff ? WzXKeySymToWzkey((int)symbol) : WZKEY_NULL;
}

KeySym FirstSymbolOfKey(KeyCode key)
{
    int symbolsPerKey = 0;
    KeySym *symbols = XGetKeyboardMapping(display, key, 1, &symbolsPerKey);
    if (symbols == nullptr) {
        return NoSymbol;
    }
    const KeySym first = symbolsPerKey >= 1 ? symbols[0] : NoSymbol;
    XFree(symbols);
    return first;
}

// The key code of a key from its first two symbols; false when the event is to be dropped
// (a first symbol above 0xFFFF). A key whose first symbol has no code may still report the
// code of the key that the server gives for that symbol, or of its second symbol (the
// keypad digits sit second behind the keypad cursor symbols).
bool KeyCodeOfKey(KeySym first, KeySym second, int &keyCode)
{
    const KeySym symbol = NormalizeForKeyCode(first);
    if (symbol > 0xffff) {
        return false;
    }
    keyCode = KeyCodeOfSymbol(symbol);
    if (keyCode == WZKEY_NULL && symbol != NoSymbol) {
        const KeyCode producer = XKeysymToKeycode(display, symbol);
        if (producer != 0) {
            keyCode = KeyCodeOfSymbol(NormalizeForKeyCode(FirstSymbolOfKey(producer)));
        }
    }
    if (keyCode == WZKEY_NULL && second != NoSymbol) {
        keyCode = KeyCodeOfSymbol(NormalizeForKeyCode(second));
    }
    return true;
}

// The typed character: none while ctrl or alt is held; shift takes the second symbol (the
// first, upper-cased, when the key has no second one) and caps lock upper-cases letters.
int CharacterOfKey(unsigned int state, KeySym first, KeySym second)
{
    if ((state & (ControlMask | Mod1Mask)) != 0) {
        return 0;
    }
    KeySym symbol = first;
    if ((state & ShiftMask) != 0) {
        symbol = second != NoSymbol ? second : UpperCaseLatin(first);
    }
    if ((state & LockMask) != 0) {
        symbol = UpperCaseLatin(symbol);
    }
    return symbol <= 0xffff ? WzXKeySymToChar((int)symbol) : 0;
}

void ProcessKeyEvent(const XKeyEvent &event)
{
    int symbolsPerKey = 0;
    KeySym *symbols = XGetKeyboardMapping(display, (KeyCode)event.keycode, 1, &symbolsPerKey);
    const KeySym first = (symbols != nullptr && symbolsPerKey >= 1) ? symbols[0] : NoSymbol;
    const KeySym second = (symbols != nullptr && symbolsPerKey >= 2) ? symbols[1] : NoSymbol;
    if (symbols != nullptr) {
        XFree(symbols);
    }

    int keyCode = WZKEY_NULL;
    if (!KeyCodeOfKey(first, second, keyCode)) {
        return;
    }
    if (event.type == KeyRelease) {
        wzKeyPress[keyCode] = 0;
        return;
    }
    if (keyCode == WZKEY_NULL) {
        return;
    }
    wzKeyPress[keyCode] = 1;
    keyBuffer.Append(keyCode);
    const int ch = CharacterOfKey(event.state, first, second);
    if (ch != 0) {
        charBuffer.Append(ch);
    }
}

// The key and focus events in the order they came: the releases of keys held while the
// focus leaves go to the other window, so a focus-out forgets the keys held before it, but
// not a key pressed after it (the focus may come back at once, as when a window is given
// the focus and typed to).
void PollKeyboardAndFocus(void)
{
    XEvent event;
    while (XCheckWindowEvent(display, window, KeyPressMask | KeyReleaseMask | FocusChangeMask, &event)) {
        if (event.type == FocusOut) {
            memset(wzKeyPress, 0, sizeof(wzKeyPress));
        } else if (event.type == KeyPress || event.type == KeyRelease) {
            ProcessKeyEvent(event.xkey);
        }
    }
}

// ---- Mouse ----

void ProcessWheel(const XButtonEvent &event)
{
    const int keyCode = event.button == Button4 ? WZKEY_WHEELUP : WZKEY_WHEELDOWN;
    if (event.type == ButtonPress) {
        wzKeyPress[keyCode] = 1;
        keyBuffer.Append(keyCode);
    } else {
        wzKeyPress[keyCode] = 0;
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
    if (mosBuffer.IsFull()) {
        return;
    }
    const bool press = (event.type == ButtonPress);
    *lastKnown = press ? 1 : 0;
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
    if (newest != nullptr && newest->eventType == WZMOUSEEVENT_MOVE && newest->lb == record.lb && newest->mb == record.mb && newest->rb == record.rb &&
        newest->shift == record.shift && newest->ctrl == record.ctrl) {
        newest->mx = record.mx;
        newest->my = record.my;
        return;
    }
    mosBuffer.Append(record);
}

void PollMouse(void)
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

// ---- Clipboard ----

long long LargestPropertyBytes(void)
{
    long units = XExtendedMaxRequestSize(display);
    if (units == 0) {
        units = XMaxRequestSize(display);
    }
    return (long long)units * 4 - 64;
}

// Answers another client's request for our selection: the list of targets, our text as
// STRING, or a refusal for any other target (and for requestors that name no property).
void AnswerSelectionRequest(const XSelectionRequestEvent &request)
{
    XEvent reply;
    memset(&reply, 0, sizeof(reply));
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = request.display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = request.property;
    reply.xselection.time = request.time;

    if (request.property == None) {
        reply.xselection.property = None;
    } else if (request.target == targetsAtom) {
        Atom supported[2] = {XA_STRING, targetsAtom};
        XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace, (const unsigned char *)supported, 2);
        KxPrintf("Answered supported data type.\n");
    } else if (request.target == XA_STRING && (long long)clipBoardContent.size() <= LargestPropertyBytes()) {
        XChangeProperty(display, request.requestor, request.property, XA_STRING, 8, PropModeReplace, (const unsigned char *)clipBoardContent.data(),
                        (int)clipBoardContent.size());
    } else {
        reply.xselection.property = None;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
}

void PollSelection(void)
{
    XEvent event;
    if (XCheckTypedWindowEvent(display, window, SelectionRequest, &event)) {
        AnswerSelectionRequest(event.xselectionrequest);
    } else if (XCheckTypedWindowEvent(display, window, SelectionClear, &event)) {
        KxPrintf("Lost selection ownership.\n");
    }
}

const long long selectionQueueLook = 10;  // ms between two looks at the event queue while a paste waits

// Waits, up to the answer limit, for the owner's notify, serving requests for our own
// selection meanwhile (our own paste is one of them while we own the clipboard).
bool WaitForSelectionNotify(XSelectionEvent &notify)
{
    const long long deadline = WzSubSecondTimer() + wzClipboardAnswerLimit;
    for (;;) {
        XEvent event;
        if (XCheckTypedWindowEvent(display, window, SelectionRequest, &event)) {
            AnswerSelectionRequest(event.xselectionrequest);
            continue;
        }
        if (XCheckTypedWindowEvent(display, window, SelectionClear, &event)) {
            KxPrintf("Lost selection ownership.\n");
            continue;
        }
        if (XCheckTypedWindowEvent(display, window, SelectionNotify, &event)) {
            notify = event.xselection;
            return true;
        }
        const long long remaining = deadline - WzSubSecondTimer();
        if (remaining <= 0) {
            return false;
        }
        // A check above may have read the awaited event from the connection into Xlib's
        // queue after its own type was looked for, where poll cannot see it: the queue is
        // looked at again at least every few milliseconds.
        pollfd connection = {ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, (int)(remaining < selectionQueueLook ? remaining : selectionQueueLook));
    }
}

// Takes at most 1024 bytes of the pasted property, and only 8-bit STRING data.
void ReadPastedText(Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0, remain = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, pasteLimitUnits, False, XA_STRING, &type, &format, &items, &remain, &data) != Success) {
        KxPrintf("Cannot read the pasted text.\n");
        return;
    }
    KxPrintf("Type %d\n", (int)type);
    KxPrintf("%lu bytes\n", items);
    KxPrintf("%lu remain\n", remain);
    if (type == XA_STRING && format == 8 && data != nullptr && items > 0) {
        pastedContent.assign((const char *)data, (const char *)data + items);
    } else if (items > 0 || remain > 0) {
        KxPrintf("The clipboard does not hold text.\n");
    }
    if (data != nullptr) {
        XFree(data);
    }
}

// ---- Other events ----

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

void PrintNotSupported(const char *function)
{
    KxPrintf("Sorry. %s not supported on this platform yet\n", function);
}

}  // namespace

// ---- Window ----

void WzOpenWindow(const WzOpenWindowOption &option)
{
    if (display != nullptr) {
        Fail("Error! Window is already open.\n");
    }
    WzXCreateKeyMapping();
    memset(wzKeyPress, 0, sizeof(wzKeyPress));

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
    clipboardAtom = XInternAtom(display, "CLIPBOARD", False);
    targetsAtom = XInternAtom(display, "TARGETS", False);
    getDataAtom = XInternAtom(display, "GET_DATA", False);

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

    if (openGLInitializationCallBack.func != nullptr) {
        openGLInitializationCallBack.func(openGLInitializationCallBack.context);
    }
    if (afterWindowCreationCallBack.func != nullptr) {
        afterWindowCreationCallBack.func(afterWindowCreationCallBack.context);
    }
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
    std::vector<char>().swap(clipBoardContent);
    std::vector<char>().swap(pastedContent);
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

void WzSwapBuffers(void)
{
    if (display == nullptr) {
        return;
    }
    glFlush();
    glXSwapBuffers(display, window);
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

// ---- Events and input ----

void WzPollDevice(void)
{
    if (display == nullptr) {
        return;
    }
    PollKeyboardAndFocus();
    PollMouse();
    PollConfigure();
    PollExposure();
    PollSelection();
    PollCloseRequest();
    PollDestroy();
    DiscardOtherEvents();
}

int WzInkey(void)
{
    int keyCode = 0;
    return keyBuffer.TakeOldest(keyCode) ? keyCode : 0;
}

int WzInkeyChar(void)
{
    int ch = 0;
    return charBuffer.TakeOldest(ch) ? ch : 0;
}

void WzPushKey(int keyCode)
{
    keyBuffer.Append(keyCode);
}

void WzPushChar(int ch)
{
    charBuffer.Append(ch);
}

int WzGetKeyState(int keyCode)
{
    return (1 <= keyCode && keyCode < WZKEY_NUM_KEYCODE) ? wzKeyPress[keyCode] : 0;
}

void WzSetKeyState(int keyCode, int held)
{
    if (1 <= keyCode && keyCode < WZKEY_NUM_KEYCODE) {
        wzKeyPress[keyCode] = (held != 0 ? 1 : 0);
    }
}

int WzCheckKeyHeldDown(void)
{
    for (int keyCode = 1; keyCode < WZKEY_NUM_KEYCODE; ++keyCode) {
        if (WzGetKeyState(keyCode) == 1) {
            return 1;
        }
    }
    return 0;
}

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

int WzGetNumCurrentTouch(void)
{
    return 0;
}

const int *WzGetCurrentTouch(void)
{
    return nullptr;
}

// ---- Native text input ----

void WzEnableIME(void) {}

void WzDisableIME(void) {}

bool WzIsNativeTextInputAvailable(void)
{
    return false;
}

void WzOpenNativeTextInput(int, int, int, int) {}

void WzCloseNativeTextInput(void) {}

void WzSetNativeTextInputText(const wchar_t *) {}

int WzGetNativeTextInputTextLength(void)
{
    return 0;
}

void WzGetNativeTextInputText(wchar_t *buf, int len)
{
    if (buf != nullptr && len > 0) {
        buf[0] = 0;
    }
}

int WzGetNativeTextInputEvent(void)
{
    return 0;
}

// ---- Clipboard ----

void WzX11SetClipBoardString(long long length, const char *bytes)
{
    if (bytes != nullptr && length > 0) {
        clipBoardContent.assign(bytes, bytes + length);
    } else {
        std::vector<char>().swap(clipBoardContent);
    }
    if (display == nullptr) {
        return;
    }
    XSetSelectionOwner(display, clipboardAtom, window, CurrentTime);
    XSetSelectionOwner(display, XA_PRIMARY, window, CurrentTime);
    XFlush(display);
}

// The pasted text is never printed: it may hold anything the user copied.
void WzX11GetClipBoardString(long long &length, char *&bytes)
{
    std::vector<char>().swap(pastedContent);
    length = 0;
    bytes = nullptr;
    if (display == nullptr) {
        return;
    }
    XEvent stale;
    while (XCheckTypedWindowEvent(display, window, SelectionNotify, &stale)) {
    }
    XConvertSelection(display, clipboardAtom, XA_STRING, getDataAtom, window, CurrentTime);
    XFlush(display);

    XSelectionEvent notify;
    if (!WaitForSelectionNotify(notify)) {
        KxPrintf("The clipboard owner did not answer.\n");
        return;
    }
    if (notify.property == None) {
        KxPrintf("No selection.\n");
        return;
    }
    ReadPastedText(notify.property);
    if (!pastedContent.empty()) {
        length = (long long)pastedContent.size();
        bytes = pastedContent.data();
    }
}

// ---- Callback registration ----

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
