#include "platform/tests/x11_support.h"

#include <X11/Xutil.h>
#include <dlfcn.h>
#include <link.h>

#include <cstring>

#include "platform/wzopenwindowoption.h"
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

namespace {

X11VanishedWindowTolerance *tolerance = nullptr;  // the living one, if any

}  // namespace

X11VanishedWindowTolerance::X11VanishedWindowTolerance(Display *display) : display(display), previous(nullptr), vanished(0)
{
    if (tolerance != nullptr) {
        ADD_FAILURE() << "a second X11VanishedWindowTolerance while one lives";
    }
    XSync(display, False);
    tolerance = this;
    previous = XSetErrorHandler(Handle);
}

X11VanishedWindowTolerance::~X11VanishedWindowTolerance()
{
    XSync(display, False);
    XSetErrorHandler(previous);
    tolerance = nullptr;
}

int X11VanishedWindowTolerance::Handle(Display *errorDisplay, XErrorEvent *error)
{
    if (tolerance != nullptr && errorDisplay == tolerance->display && (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        ++tolerance->vanished;
        return 0;
    }
    return (tolerance != nullptr && tolerance->previous != nullptr) ? tolerance->previous(errorDisplay, error) : 0;
}

Window X11TestClient::FindWindow(const char *title) const
{
    if (display == nullptr) {
        return 0;
    }
    X11VanishedWindowTolerance vanishing(display);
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

namespace {

struct WindowLine {
    const char *title;
    int width, height;
};

// One line per window test program, in the order of their places on the screen.
const WindowLine windowLines[] = {
    // platform/tests
    {"Window layer test", 320, 240},
    {"Window layer input test", 300, 200},
    {"Window layer clipboard test", 200, 100},
    {"Window layer close test", 200, 100},
    {"Window layer destroy test", 200, 100},
    // app/tests
    {"Main loop test", 240, 160},
    {"Main loop close test", 160, 120},
    // render/tests (the tests read their pixels back at these sizes)
    {"Shader program test", 64, 64},
    {"3D renderer test", 64, 64},
    {"2D renderer test", 128, 64},
    {"Shared renderer test", 32, 32},
    {"Buffer manager test", 32, 32},
    {"Texture manager test", 32, 32},
    {"Colour target test", 32, 32},
    {"Common texture test", 32, 32},
    {"Visual model test", 64, 64},
    {"Drawn area test", 64, 64},
    {"Bitmap font test", 1024, 160},
    {"2D drawing test", 160, 120},
    {"Graphics context test", 64, 48},
    {"Lighting and fog test", 64, 48},
    {"Graphics context start-up test", 64, 48},
    {"GUI dialog test", 240, 240},
    {"GUI canvas test", 320, 240},
    {"GUI gallery test", 560, 400},
    {"GUI message box test", 960, 720},
    // resettool/gui3d/tests: the manipulator's drawing
    {"Manipulator drawing test", 128, 128},
    // menu/tests
    {"Key message box test", 320, 160},
    // program/tests: karvelon's window, placed by the window-size file the test writes
    {"Karvelon program test", 320, 240},
    {"Context loss test", 32, 32},
    {"GUI text box clipboard test", 160, 120},
    // vehicle/tests
    {"Carrier bridge test", 64, 64},
    {"Airplane stores test", 64, 64},
    // tools/datagen/tests
    {"Sample models test", 128, 128},
    // program/tests: the run loop's menu step
    {"Run loop menu test", 160, 120},
    // program/tests/e2e: the karvelon window of each end-to-end scenario
    {"Karvelon e2e startup", 320, 240},
    {"Karvelon e2e listing", 320, 240},
    {"Karvelon e2e freeflight", 320, 240},
    {"Karvelon e2e script", 320, 240},
    {"Karvelon e2e scriptfail", 320, 240},
    // app/tests
    {"On-screen console test", 320, 600},
    // sim/tests: the joystick-centring screen
    {"Joystick centring screen test", 640, 270},
    // menu/tests: the joystick calibration dialogs
    {"Joystick calibration dialog test", 800, 640},
    // program/tests/e2e
    {"Karvelon e2e joystick-calib", 800, 640},
    // program/tests/e2e: the reset tool's scenario (the tool itself runs on a display of its own)
    {"Karvelon e2e resettool", 320, 240},
    // program/tests/e2e: the set-default switches and what a run leaves for the next (a window at a
    // first start's place opens on a display of its own)
    {"Karvelon e2e defaults", 320, 240},
    {"Karvelon e2e persistence", 320, 240},
    // resettool/tests
    {"Reset tool canvas test", 512, 480},
    // program/tests: the application object started in a window
    {"Karvelon start-up test", 320, 240},
    // resettool/gui3d/tests: the view control dialog
    {"View control dialog test", 300, 480},
    // scenery/tests
    {"Scenery cache test", 64, 64},
    {"Scenery drawing test", 96, 96},
    // world/tests
    {"Field drawing test", 64, 64},
    // cockpit/tests
    {"Instrument panel test", 330, 165},
    {"Head-up display test", 480, 360},
    {"Vector HUD and radar test", 320, 240},
    // dialogs/tests: the aircraft and field choosers with their previews
    {"Chooser preview test", 1024, 640},
    // dialogs/tests: the aircraft chooser over the new-flight dialog in the default window
    {"Aircraft chooser frame test", 960, 720},
    // dialogs/tests: the in-flight autopilot menus and the continue question over a flight's picture
    {"Autopilot menu test", 1100, 160},
    {"Continue dialog test", 800, 200},
    {"Flight dialogs test", 960, 160},
    // dialogs/tests: the radio's command and formation menus
    {"Radio menu test", 1060, 200},
    // dialogs/tests: the plain list chooser of the server's users
    {"List chooser test", 640, 360},
    {"List chooser aircraft test", 800, 360},
    // dialogs/tests: the network configuration and start dialogs
    {"Net dialogs test", 800, 640},
    // net/tests: the network run modes' consoles with their dialogs
    {"Net console dialog test", 960, 720},
    // dialogs/tests: the server run mode with the program's console dialog
    {"Net console UI test", 1024, 480},
    // dialogs/tests: the air-traffic-control request menu and approach list
    {"ATC menu test", 400, 320},
    // simdraw/tests: one frame of a fixture flight; the ground and sky
    {"Flight frame test", 160, 120},
    {"Ground and sky test", 96, 72},
    {"Extension picture test", 160, 120},
    {"Cloud picture test", 240, 180},
    // world/tests
    {"Trail drawing test", 64, 64},
    // weapon/tests: explosions, particles and weapons in flight
    {"Weapon drawing test", 64, 64},
    // sim/tests: the mouse in user control
    {"User control mouse test", 160, 120},
    // program/tests: a paused replay with its dialog; the replay's end-to-end scenarios
    {"Replay frame test", 720, 300},
    {"Karvelon e2e replay", 720, 400},
    {"Karvelon e2e clreplay", 320, 240},
    {"Karvelon e2e recordutils", 320, 240},
    // program/tests/e2e: the File menu's scenarios
    {"Karvelon e2e fileroundtrip", 320, 240},
    // menu/tests: the result dialog of a finished sample flight
    {"Result dialog test", 640, 480},
    // program/tests/e2e: flights from the menu, the first one in a window large enough to see the flight
    {"Karvelon e2e menufly", 640, 480},
    {"Karvelon e2e flynowretry", 320, 240},
    // menu/tests: the main dialog over the menu bar, the front-end dialogs over them
    {"Main dialog test", 1024, 768},
    // menu/tests: the menu bar and the dialogs at every font size in the default window
    {"Font sizes test", 960, 720},
    // program/tests/e2e: the Help menu's pages and dialogs
    {"Karvelon e2e helpabout", 800, 600},
    // program/tests/e2e: the File menu's scenarios
    {"Karvelon e2e filekeys", 320, 240},
    {"Karvelon e2e fileopen", 320, 240},
    // program/tests/e2e: flights flown from the command line
    {"Karvelon e2e flykrv", 640, 480},
    {"Karvelon e2e airborne", 320, 240},
    {"Karvelon e2e inflight", 480, 300},
    // program/tests/e2e: the shipped missions opened from the File menu, the list large enough to read
    {"Karvelon e2e openmission", 640, 480},
    // airshow/tests and program/tests/e2e: the mission modes' overlays over a flight
    {"Mission overlay test", 320, 160},
    {"Karvelon e2e racing", 640, 480},
    // program/tests: the landing-practice briefing
    {"Landing briefing test", 400, 300},
    // program/tests/e2e: the missions flown from the command line, the interception's goal dialog in full
    {"Karvelon e2e endurance", 480, 300},
    {"Karvelon e2e intercept", 640, 480},
    {"Karvelon e2e demoforever", 320, 240},
    // program/tests/e2e: network play, the server and the client sharing the line
    {"Karvelon e2e netloopback", 320, 240},
    {"Karvelon e2e netother", 320, 240},
    {"Karvelon e2e netgroundfire", 320, 240},
    // airshow/tests: an air show's frame
    {"Air show picture test", 160, 120},
    // airshow/tests: the frames of a landing demonstration and an air show
    {"Demonstration frame test", 320, 200},
    // dialogs/tests: the settings dialogs; program/tests/e2e: their scenarios
    {"Settings dialogs test", 1024, 768},
    {"Karvelon e2e configdialog", 320, 240},
    {"Karvelon e2e keyassign", 1024, 768},
    // program/tests/e2e: the missions flown from the main menu through their dialogs
    {"Karvelon e2e menuendurance", 640, 480},
    {"Karvelon e2e menuintercept", 640, 480},
    {"Karvelon e2e menucas", 640, 480},
    // program/tests/e2e: the demonstrations of the Auto Demo menu
    {"Karvelon e2e demos", 640, 480},
    {"Karvelon e2e demosall", 640, 480},
    // program/tests/e2e: the loaded flight's day or night, ground fire, airplane and start position
    {"Karvelon e2e flightcmds", 640, 480},
    // menu/tests: the air-combat dialog; program/tests/e2e: its scenario
    {"Air combat dialog test", 960, 720},
    {"Karvelon e2e aircombat", 640, 480},
    // program/tests/e2e: landing practice with its briefing and analysis, the test language over the menu
    {"Karvelon e2e landing", 640, 480},
    {"Karvelon e2e language", 640, 480},
    // program/tests/e2e: the result after going on from the continue question; a sped-up replay
    {"Karvelon e2e continueresult", 640, 480},
    {"Karvelon e2e replayspeed", 640, 480},
    // menu/tests: the air-combat dialog with a drop list of its right-hand column open
    {"Air combat drop list test", 960, 720},
    // program/tests/e2e: a name typed quickly into the menu's save dialog
    {"Karvelon e2e typing", 640, 480},
    // program/tests/e2e: a replay resumed and flown on to the continue question
    {"Karvelon e2e resumeflight", 640, 480},
};

const int windowGap = 16;  // pixels around each window

// Lays the lines out in rows from the top left: a line that does not fit in the rest of
// the row starts the next row, below the highest window of the row before.
std::vector<X11TestWindowPlace> PlaceWindowLines(void)
{
    std::vector<X11TestWindowPlace> places;
    int left = windowGap, top = windowGap, rowHeight = 0;
    for (const WindowLine &line : windowLines) {
        if (left > windowGap && left + line.width + windowGap > x11TestScreenWidth) {
            left = windowGap;
            top += rowHeight + windowGap;
            rowHeight = 0;
        }
        places.push_back({line.title, left, top, line.width, line.height});
        left += line.width + windowGap;
        rowHeight = line.height > rowHeight ? line.height : rowHeight;
    }
    return places;
}

}  // namespace

const std::vector<X11TestWindowPlace> &TestWindowTable(void)
{
    static const std::vector<X11TestWindowPlace> places = PlaceWindowLines();
    return places;
}

X11TestWindowPlace TestWindowPlace(const char *title)
{
    for (const X11TestWindowPlace &place : TestWindowTable()) {
        if (strcmp(place.title, title) == 0) {
            return place;
        }
    }
    ADD_FAILURE() << "the window \"" << title << "\" has no line in the window table of platform/tests/x11_support.cpp";
    return {title, windowGap, windowGap, 100, 100};
}

void PlaceTestWindow(WzOpenWindowOption &option, const char *title)
{
    const X11TestWindowPlace place = TestWindowPlace(title);
    option.left = place.left;
    option.top = place.top;
    option.width = place.width;
    option.height = place.height;
    option.title = title;
}

void OpenTestWindow(const char *title)
{
    const X11TestWindowPlace place = TestWindowPlace(title);
    X11TestClient client;
    if (client.GetDisplay() != nullptr) {
        Screen *screen = DefaultScreenOfDisplay(client.GetDisplay());
        EXPECT_LE(place.left + place.width, WidthOfScreen(screen)) << "the screen is narrower than the window table: see scripts/xvfb.sh";
        EXPECT_LE(place.top + place.height, HeightOfScreen(screen)) << "the screen is lower than the window table: see scripts/xvfb.sh";
    }
    WzOpenWindow(place.left, place.top, place.width, place.height, true, title);
    KeepOpenGLDriverLoaded();
}
