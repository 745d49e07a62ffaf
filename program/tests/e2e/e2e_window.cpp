// The end-to-end runs' window tool: it finds the karvelon window of a run at the place that
// the window table of platform/tests/x11_support.cpp gives the run's title, and reads it or
// sends it what a user would.
//
//   kx_e2e_window place TITLE          prints the window-size line ("M left top width height")
//                                      that opens the program's window at that place
//   kx_e2e_window wait TITLE SECONDS   waits until a window is shown there
//   kx_e2e_window shot TITLE FILE      writes the window's pixels as a PNG file and prints
//                                      "<width> <height> <number of distinct colours>"
//   kx_e2e_window close TITLE          sends the window manager's close request to it
//
// Status 0 on success, 1 when there is no such window (or the PNG cannot be written), 2 on
// wrong arguments.

#include "platform/tests/x11_support.h"

#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unordered_set>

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

}  // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        KxStreamOut(KXSTDERR, "usage: kx_e2e_window place|wait|shot|close TITLE [SECONDS|FILE]\n");
        return 2;
    }
    const char *command = argv[1], *title = argv[2];
    if (!IsOnTheTable(title)) {
        KxStreamOut(KXSTDERR, "the window \"%s\" has no line in the window table of platform/tests/x11_support.cpp\n", title);
        return 2;
    }
    const X11TestWindowPlace place = TestWindowPlace(title);
    if (strcmp(command, "place") == 0) {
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
        while (FindShownWindowAt(display, place) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                KxStreamOut(KXSTDERR, "no window was shown at the place of \"%s\"\n", title);
                return 1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return 0;
    }
    const Window window = FindShownWindowAt(display, place);
    if (window == 0 && (strcmp(command, "shot") == 0 || strcmp(command, "close") == 0)) {
        KxStreamOut(KXSTDERR, "no window is shown at the place of \"%s\"\n", title);
        return 1;
    }
    if (strcmp(command, "shot") == 0 && argc >= 4) {
        return WriteShot(display, window, argv[3]);
    }
    if (strcmp(command, "close") == 0) {
        client.SendCloseRequest(window);
        XSync(display, False);
        return 0;
    }
    KxStreamOut(KXSTDERR, "unknown command %s\n", command);
    return 2;
}
