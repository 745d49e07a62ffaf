// The end-to-end runs' window tool: it finds the karvelon window of a run at the place that
// the window table of platform/tests/x11_support.cpp gives the run's title, and reads it or
// sends it what a user would. A title that is not on the table names a shown top-level
// window by its own title: a program that places its window itself (the reset tool), run
// on a display of its own.
//
//   kx_e2e_window place TITLE          prints the window-size line ("M left top width height")
//                                      that opens the program's window at that place
//   kx_e2e_window wait TITLE SECONDS   waits until a window is shown there
//   kx_e2e_window shot TITLE FILE      writes the window's pixels as a PNG file and prints
//                                      "<width> <height> <number of distinct colours>"
//   kx_e2e_window close TITLE          sends the window manager's close request to it
//   kx_e2e_window key TITLE INPUT...   gives the window the input focus and types each INPUT
//                                      through the XTest extension, as the keyboard and the
//                                      mouse do: an X key name ("Tab", "space", "y"), with
//                                      "shift+", "ctrl+" or "alt+" before it for a key held
//                                      meanwhile ("alt+f"; held until the window's picture
//                                      changes), or "click:X,Y" for a left click at that
//                                      point of the window
//   kx_e2e_window differ A.png B.png TOLERANCE
//                                      prints the number of pixels of two screenshots of one
//                                      size whose colours differ by more than TOLERANCE in
//                                      at least one channel (no display needed)
//   kx_e2e_window count A.png X Y W H R G B TOLERANCE
//                                      prints the number of pixels of the region (X, Y from
//                                      the top left, W by H) within TOLERANCE of the colour
//                                      R G B in every channel (no display needed)
//
// Status 0 on success, 1 when there is no such window (or the PNG cannot be written or read,
// or the server has no XTest), 2 on wrong arguments (an unknown key name among them,
// screenshots of different sizes).

#include "platform/tests/x11_support.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unordered_set>
#include <vector>

#include "base/kxprintf.h"
#include "image/kxbitmap.h"

namespace {

bool IsOnTheTable(const char *title)
{
    for (const X11TestWindowPlace &place : TestWindowTable()) {
        if (strcmp(place.title, title) == 0) {
            return true;
        }
    }
    return false;
}

bool IsShown(Display *display, Window window)
{
    XWindowAttributes attributes;
    return window != 0 && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// The shown top-level window whose top left corner is the place's (no window manager runs
// on the test server, so a top-level window is a child of the root at its own position).
// Windows that vanish while it looks are passed over.
Window FindShownWindowAt(Display *display, const X11TestWindowPlace &place)
{
    X11VanishedWindowTolerance vanishing(display);  // other programs' windows come and go meanwhile
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &n)) {
        return 0;
    }
    Window found = 0;
    for (unsigned int i = 0; i < n && found == 0; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable && attributes.x == place.left &&
            attributes.y == place.top) {
            found = children[i];
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

// The position of a mask's lowest bit and the pixel's component there, scaled to 0..255.
unsigned char Component(unsigned long pixel, unsigned long mask)
{
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (((mask >> shift) & 1) == 0) {
        ++shift;
    }
    const unsigned long maximum = mask >> shift;
    return (unsigned char)(((pixel & mask) >> shift) * 255 / maximum);
}

// The shown window of the title: at its place of the table, or by its own title.
Window FindShownWindow(const X11TestClient &client, const char *title)
{
    if (IsOnTheTable(title)) {
        return FindShownWindowAt(client.GetDisplay(), TestWindowPlace(title));
    }
    const Window window = client.FindWindow(title);
    X11VanishedWindowTolerance vanishing(client.GetDisplay());
    return IsShown(client.GetDisplay(), window) ? window : 0;
}

// The window's pixels, to tell when they change.
std::vector<char> Pixels(Display *display, Window window)
{
    XWindowAttributes attributes;
    std::vector<char> pixels;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        return pixels;
    }
    XImage *image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image != nullptr) {
        pixels.assign(image->data, image->data + (size_t)image->bytes_per_line * (size_t)image->height);
        XDestroyImage(image);
    }
    return pixels;
}

// A program reads whether a modifier is held when it takes the key from its queue, which
// may be after a release sent at once: the modifiers stay held until the window's picture
// changes (the key took effect), for at most modifierHoldLimit. The modifier's own press
// may change the picture before the key is read (a menu bar marks its first item on Alt),
// so after a first change they stay held for a second one, for at most secondChangeLimit.
const std::chrono::seconds modifierHoldLimit(30);
const std::chrono::seconds secondChangeLimit(5);
// The picture once it differs from before, or the last one read when the limit passed.
std::vector<char> HoldUntilThePictureChanges(Display *display, Window window, const std::vector<char> &before, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    std::vector<char> now = before;
    while (std::chrono::steady_clock::now() < end) {
        XSync(display, False);
        now = Pixels(display, window);
        if (now != before) {
            return now;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return now;
}

// Presses and releases a key through XTest, the modifiers of a "shift+", "ctrl+" or "alt+"
// prefix held around it; false for a key name the server's keyboard does not have.
bool TypeKey(Display *display, Window window, const char *input)
{
    static const struct {
        const char *prefix;
        KeySym modifier;
    } prefixes[] = {{"shift+", XK_Shift_L}, {"ctrl+", XK_Control_L}, {"alt+", XK_Alt_L}};
    std::vector<KeyCode> held;
    for (bool more = true; more;) {
        more = false;
        for (const auto &prefix : prefixes) {
            if (strncmp(input, prefix.prefix, strlen(prefix.prefix)) == 0) {
                held.push_back(XKeysymToKeycode(display, prefix.modifier));
                input += strlen(prefix.prefix);
                more = true;
            }
        }
    }
    const KeySym symbol = XStringToKeysym(input);
    const KeyCode code = symbol != NoSymbol ? XKeysymToKeycode(display, symbol) : 0;
    if (code == 0) {
        KxStreamOut(KXSTDERR, "no key \"%s\" on the keyboard\n", input);
        return false;
    }
    const std::vector<char> before = held.empty() ? std::vector<char>() : Pixels(display, window);
    for (KeyCode modifier : held) {
        XTestFakeKeyEvent(display, modifier, True, CurrentTime);
    }
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (!held.empty()) {
        const std::vector<char> first = HoldUntilThePictureChanges(display, window, before, modifierHoldLimit);
        if (first != before) {
            HoldUntilThePictureChanges(display, window, first, secondChangeLimit);
        }
    }
    for (auto modifier = held.rbegin(); modifier != held.rend(); ++modifier) {
        XTestFakeKeyEvent(display, *modifier, False, CurrentTime);
    }
    return true;
}

// A left click at the point of the window (window pixels from its top left).
void Click(Display *display, Window window, int x, int y)
{
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
}

// The pointer goes into the window (with no window manager the keyboard follows the
// pointer) and the window takes the focus; then each input in order.
int TypeInputs(Display *display, Window window, int n, char *inputs[])
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        KxStreamOut(KXSTDERR, "the X server has no XTest extension\n");
        return 1;
    }
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 1, 1, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    for (int i = 0; i < n; ++i) {
        int x = 0, y = 0;
        if (sscanf(inputs[i], "click:%d,%d", &x, &y) == 2) {
            Click(display, window, x, y);
        } else if (!TypeKey(display, window, inputs[i])) {
            return 2;
        }
    }
    XSync(display, False);
    return 0;
}

int WriteShot(Display *display, Window window, const char *file)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        return 1;
    }
    XImage *image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image == nullptr) {
        KxStreamOut(KXSTDERR, "cannot read the pixels of the window\n");
        return 1;
    }
    KxBitmap bitmap;
    bitmap.PrepareBitmap(attributes.width, attributes.height);
    std::unordered_set<unsigned long> colours;
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            colours.insert(pixel);
            // Row 0 of a bitmap is the bottom of the picture.
            bitmap.SetRGBA(x, attributes.height - 1 - y, Component(pixel, image->red_mask), Component(pixel, image->green_mask),
                           Component(pixel, image->blue_mask), 255);
        }
    }
    XDestroyImage(image);
    FILE *fp = fopen(file, "wb");
    if (fp == nullptr) {
        KxStreamOut(KXSTDERR, "cannot write %s\n", file);
        return 1;
    }
    const KXBOOL printing = KxPrintf::masterSwitch;
    KxPrintf::masterSwitch = KXFALSE;  // the encoder tells its every table otherwise
    const int written = bitmap.SavePng(fp);
    KxPrintf::masterSwitch = printing;
    if (fclose(fp) != 0 || written != 1) {
        KxStreamOut(KXSTDERR, "cannot write %s\n", file);
        return 1;
    }
    KxPrintf("%d %d %d\n", attributes.width, attributes.height, (int)colours.size());
    return 0;
}

// The pixels of two PNG files that differ by more than the tolerance in a channel.
int CountDifferentPixels(const char *fileA, const char *fileB, int tolerance)
{
    KxBitmap a, b;
    if (a.LoadPng(fileA) != KXOK || b.LoadPng(fileB) != KXOK) {
        KxStreamOut(KXSTDERR, "cannot read %s or %s\n", fileA, fileB);
        return 1;
    }
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) {
        KxStreamOut(KXSTDERR, "%s and %s differ in size\n", fileA, fileB);
        return 2;
    }
    long count = 0;
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            const unsigned char *p = a.GetRGBAPixelPointer(x, y), *q = b.GetRGBAPixelPointer(x, y);
            for (int c = 0; c < 3; ++c) {
                if (abs((int)p[c] - (int)q[c]) > tolerance) {
                    ++count;
                    break;
                }
            }
        }
    }
    KxPrintf("%ld\n", count);
    return 0;
}

// The pixels of a region of a PNG file (x and y from its top left) near a colour.
int CountPixelsOfColour(const char *file, const int region[4], const int rgb[3], int tolerance)
{
    KxBitmap bmp;
    if (bmp.LoadPng(file) != KXOK) {
        KxStreamOut(KXSTDERR, "cannot read %s\n", file);
        return 1;
    }
    long count = 0;
    for (int y = std::max(0, region[1]); y < std::min(bmp.GetHeight(), region[1] + region[3]); ++y) {
        for (int x = std::max(0, region[0]); x < std::min(bmp.GetWidth(), region[0] + region[2]); ++x) {
            const unsigned char *p = bmp.GetRGBAPixelPointer(x, bmp.GetHeight() - 1 - y);
            bool near = true;
            for (int c = 0; c < 3; ++c) {
                near = near && abs((int)p[c] - rgb[c]) <= tolerance;
            }
            count += near ? 1 : 0;
        }
    }
    KxPrintf("%ld\n", count);
    return 0;
}

}  // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        KxStreamOut(KXSTDERR, "usage: kx_e2e_window place|wait|shot|close|key TITLE [SECONDS|FILE|INPUT...], or differ A.png B.png TOLERANCE, or count A.png X "
                              "Y W H R G B TOLERANCE\n");
        return 2;
    }
    const char *command = argv[1], *title = argv[2];
    if (strcmp(command, "differ") == 0) {
        return argc >= 5 ? CountDifferentPixels(argv[2], argv[3], atoi(argv[4])) : 2;
    }
    if (strcmp(command, "count") == 0) {
        if (argc < 11) {
            return 2;
        }
        const int region[4] = {atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), atoi(argv[6])};
        const int rgb[3] = {atoi(argv[7]), atoi(argv[8]), atoi(argv[9])};
        return CountPixelsOfColour(argv[2], region, rgb, atoi(argv[10]));
    }
    if (strcmp(command, "place") == 0) {
        if (!IsOnTheTable(title)) {
            KxStreamOut(KXSTDERR, "the window \"%s\" has no line in the window table of platform/tests/x11_support.cpp\n", title);
            return 2;
        }
        const X11TestWindowPlace place = TestWindowPlace(title);
        KxPrintf("M %d %d %d %d\n", place.left, place.top, place.width, place.height);
        return 0;
    }
    X11TestClient client;
    Display *display = client.GetDisplay();
    if (display == nullptr) {
        return 1;
    }
    if (strcmp(command, "wait") == 0 && argc >= 4) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds((long)(atof(argv[3]) * 1000.0));
        while (FindShownWindow(client, title) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                KxStreamOut(KXSTDERR, "no window was shown at the place of \"%s\"\n", title);
                return 1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return 0;
    }
    const Window window = FindShownWindow(client, title);
    if (window == 0 && (strcmp(command, "shot") == 0 || strcmp(command, "close") == 0 || strcmp(command, "key") == 0)) {
        KxStreamOut(KXSTDERR, "no window is shown at the place of \"%s\"\n", title);
        return 1;
    }
    if (strcmp(command, "shot") == 0 && argc >= 4) {
        return WriteShot(display, window, argv[3]);
    }
    if (strcmp(command, "key") == 0) {
        return TypeInputs(display, window, argc - 3, argv + 3);
    }
    if (strcmp(command, "close") == 0) {
        client.SendCloseRequest(window);
        XSync(display, False);
        return 0;
    }
    KxStreamOut(KXSTDERR, "unknown command %s\n", command);
    return 2;
}
