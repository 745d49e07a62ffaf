#ifndef KX_PLATFORM_WZWINDOW_H
#define KX_PLATFORM_WZWINDOW_H

#include <cwchar>

#include "platform/wzkeycode.h"
#include "platform/wzopenwindowoption.h"

// The simulator's one window: a top-level X11 window with one GLX OpenGL context. All state
// is process-wide; there is no window object. Nothing here runs on its own: the main loop
// and every modal loop call WzPollDevice, which takes the pending events without waiting
// into fixed buffers of 256 key codes, 256 characters and 256 mouse events.
// Main thread only.
//
// wzwindow.cpp: the window; wzwindow_events.cpp: the polling, the exposure and the
// callbacks; wzwindow_keys.cpp: the keys, characters and native text input;
// wzwindow_mouse.cpp: the mouse and touch; wzwindow_clipboard.cpp: the clipboard.

// Window
void WzOpenWindow(const WzOpenWindowOption &option);                             // opens display, context and window; ends the process on failure
void WzOpenWindow(int left, int top, int width, int height, bool doubleBuffer);  // the same, titled "Main Window"
void WzOpenWindow(int left, int top, int width, int height, bool doubleBuffer, const char *title);
void WzCloseWindow(void);                                  // releases the window, the context and the clipboard buffers
int WzCheckWindowOpen(void);                               // 1 while the window is open and no close request was granted
void WzGetWindowSize(int &width, int &height);             // client size, pixels
void WzSetWindowSizeWithoutWindow(int width, int height);  // the size reported while no window is open (headless runs); ignored while one is
void WzGetWindowPosition(int &x, int &y);                  // last known top-left corner, screen pixels
void WzSwapBuffers(void);                                  // flushes OpenGL and shows the drawn frame
void WzSwapBuffersLater(void);                             // flushes OpenGL; the frame shows at WzShowPendingFrame, or a WzSwapBuffers replaces it
void WzShowPendingFrame(void);                             // shows the frame WzSwapBuffersLater left, if any
void WzPushOnPaintEvent(void);                             // queues an exposure of the whole window for the next poll
int WzCheckWindowExposure(void);                           // 1 when the window was exposed since the last call; clears it
void WzSetWindowTitle(const char *title);                  // not supported here: prints "Sorry."
void WzMaximizeWindow(void);                               // not supported here: prints "Sorry."
void WzUnmaximizeWindow(void);                             // not supported here: prints "Sorry."
void WzMakeFullScreen(void);                               // not supported here: prints "Sorry."

// Events and input
void WzPollDevice(void);                                          // takes every pending window event, never waits
int WzInkey(void);                                                // removes and returns the oldest key code, 0 when none
int WzInkeyChar(void);                                            // removes and returns the oldest typed character, 0 when none
int WzInkeyCharBeforeNextKey(void);                               // the same, but 0 while a key code typed before it waits
void WzPushKey(int keyCode);                                      // appends a key code as if typed (dropped when the buffer is full)
void WzPushChar(int ch);                                          // appends a character as if typed (dropped when the buffer is full)
int WzGetKeyState(int keyCode);                                   // 1 while the key is held; 0 outside 1 to 110
void WzSetKeyState(int keyCode, int held);                        // as a press (1) or release (0) of the key sets it; ignored outside 1 to 110
int WzCheckKeyHeldDown(void);                                     // 1 while any key 1 to 110 is held
void WzGetMouseState(int &lb, int &mb, int &rb, int &x, int &y);  // last known buttons, current pointer position in the window
int WzGetMouseEvent(int &lb, int &mb, int &rb, int &x, int &y);   // removes the oldest mouse event and returns its WZMOUSEEVENT_ code
void WzClearEventQueue(void);                                     // waits until no input is pending and no key or button is held
int WzGetNumCurrentTouch(void);                                   // 0: there is no touch input
const int *WzGetCurrentTouch(void);                               // null: there is no touch input

// Native text input and input method: there are none in this window.
void WzEnableIME(void);                                  // does nothing
void WzDisableIME(void);                                 // does nothing
bool WzIsNativeTextInputAvailable(void);                 // false
void WzOpenNativeTextInput(int x, int y, int w, int h);  // does nothing
void WzCloseNativeTextInput(void);                       // does nothing
void WzSetNativeTextInputText(const wchar_t *text);      // does nothing
int WzGetNativeTextInputTextLength(void);                // 0
void WzGetNativeTextInputText(wchar_t *buf, int len);    // writes an empty string when len is above 0
int WzGetNativeTextInputEvent(void);                     // 0

// Clipboard (the text is untrusted outside input)
const int wzClipboardAnswerLimit = 2000;                            // ms that a paste waits for the clipboard owner's answer
void WzX11SetClipBoardString(long long length, const char *bytes);  // offers a copy of the bytes as CLIPBOARD and PRIMARY
void WzX11GetClipBoardString(long long &length, char *&bytes);      // fetches CLIPBOARD as text (at most 1024 bytes, not zero-terminated); 0 and null when none

// Callbacks: each registration replaces the previous function and its context pointer.
// Called here: the close-window callback on a close request from the window manager (a
// true answer, or no callback, makes WzCheckWindowOpen report 0), the on-paint callback on
// an exposure, and the OpenGL-initialisation and after-window-creation callbacks at the end
// of WzOpenWindow. The interval callback is suspended during WzClearEventQueue; the others
// are kept for window layers of other systems.
void WzRegisterCloseWindowCallBack(bool (*func)(void *), void *context);
void WzRegisterBeforeOpenGLContextCreationCallBack(bool (*func)(void *), void *context);
void WzRegisterAfterWindowCreationCallBack(void (*func)(void *), void *context);
void WzRegisterOpenGLInitializationCallBack(bool (*func)(void *), void *context);
void WzRegisterSwapBuffersCallBack(bool (*func)(void *), void *context);
void WzRegisterOnPaintCallBack(void (*func)(void *), void *context);
void WzRegisterWindowResizeCallBack(void (*func)(void *, int width, int height), void *context);
void WzRegisterIntervalCallBack(void (*func)(void *), void *context);
void WzRegisterPollDeviceCallBack(void (*func)(void *), void *context);

#endif
