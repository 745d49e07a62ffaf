#ifndef KX_PLATFORM_WZWINDOW_DETAIL_H
#define KX_PLATFORM_WZWINDOW_DETAIL_H

#include <X11/Xlib.h>

// What the files of the window layer (platform/wzwindow*.cpp) share among themselves, and
// nothing outside them uses: the connection and the window that wzwindow.cpp opens, and the
// steps of WzPollDevice (wzwindow_events.cpp) that the keyboard, mouse and clipboard files
// implement. Main thread only.
namespace WzWindowDetail {

const int inputBufferSize = 256;  // entries of each input buffer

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
    const T *Oldest(void) const { return n > 0 ? &items[first] : nullptr; }
    T *Newest(void) { return n > 0 ? &items[(first + n - 1) % inputBufferSize] : nullptr; }
    bool IsFull(void) const { return n >= inputBufferSize; }

private:
    T items[inputBufferSize];
    int first = 0;  // index of the oldest entry
    int n = 0;      // entries held
};

// The connection and the window (wzwindow.cpp)
extern Display *display;               // null while no window is open
extern Window window;                  // 0 while no window is open
extern int windowWidth, windowHeight;  // client size, pixels
extern int windowLeft, windowTop;      // last known top-left corner, screen pixels
extern Atom wmProtocolsAtom, wmDeleteWindowAtom;
extern bool closeGranted;  // the window manager asked to close and the program agreed

// Keyboard (wzwindow_keys.cpp)
void ForgetHeldKeys(void);        // every key reads as released
void PressKey(int keyCode);       // held, and appended to the key buffer unless it is full
void ReleaseKey(int keyCode);     // no longer held
void PollKeyboardAndFocus(void);  // the pending key and focus events, in their order

// Mouse (wzwindow_mouse.cpp)
void PollMouse(void);  // the pending button and motion events

// Clipboard (wzwindow_clipboard.cpp)
void InternClipboardAtoms(void);  // once the display is open
void ForgetClipboardText(void);   // the offered and the pasted text, storage released
void PollSelection(void);         // answers one pending request for our selection, or notes its loss

// Callbacks (wzwindow_events.cpp)
void CallWindowOpenedCallBacks(void);  // the OpenGL-initialisation, then the after-window-creation callback

}  // namespace WzWindowDetail

// The window files name the shared state by its short names.
using WzWindowDetail::closeGranted;
using WzWindowDetail::display;
using WzWindowDetail::InputBuffer;
using WzWindowDetail::window;
using WzWindowDetail::windowHeight;
using WzWindowDetail::windowLeft;
using WzWindowDetail::windowTop;
using WzWindowDetail::windowWidth;
using WzWindowDetail::wmDeleteWindowAtom;
using WzWindowDetail::wmProtocolsAtom;

#endif
