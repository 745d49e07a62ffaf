#ifndef KX_PLATFORM_WZSUBWINDOWMANAGER_H
#define KX_PLATFORM_WZSUBWINDOWMANAGER_H

#include "base/kxdefs.h"

// Drawing targets emulated on the one real window: the main window, whole or split into a
// left and a right half, and two sub windows, squares inset at the bottom corners. The
// drawing code asks which pane it draws (WzGetWindowViewport) and limits its viewport and
// its clears to it. One process-wide manager; main thread only.

// The state of the targets. A sub window's side is window width * 22 / 100; a split main
// window's halves are window width / 2 wide (integer arithmetic).
struct WzSubWindowManager {
    int mainWindowActive = 1;   // the main window is the target
    int mainWindowSplit = 0;    // the main window is split into two halves
    int activeSplitWindow = 0;  // the half drawn while split: 0 left, 1 right
    int subWindowActive = 0;    // a sub window is the target
    int activeSubWindow = 0;    // the sub window drawn while one is active: 0 or 1
    int subWindowOpen[2] = {0, 0};

    // The pane of the current target in a window of the given size, y from the top.
    void GetViewport(int windowWidth, int windowHeight, int &x, int &y, int &width, int &height) const;
    // The size of the current drawing area in a window of the given size: the main window
    // (half its width when split) while it is the target, else the square of the active sub
    // window, else the whole window.
    void GetDrawingAreaSize(int windowWidth, int windowHeight, int &width, int &height) const;
};

// Width and height of a drawing area, pixels.
struct WzDrawingAreaSize {
    int width = 0;
    int height = 0;
};

extern WzSubWindowManager subWindowManager;

// Sub windows (index 0 or 1)
int WzOpenSubWindow(int i);         // 1 when it opens; 0 when it was open already; does not make it the target
int WzCloseSubWindow(int i);        // 1 when closed (the main window becomes the target if it was); 0 for another index
int WzIsSubWindowOpen(int i);       // its open flag; 0 for another index
int WzSelectMainWindow(void);       // the main window becomes the target; 1
int WzSelectSubWindow(int i);       // the open sub window i becomes the target; 0 for another index or a closed one
KXBOOL WzIsMainWindowActive(void);  // KXTRUE while the main window is the target
int WzIsSubWindowActive(int i);     // 1 while sub window i is open and the target

// Split main window
void WzSplitMainWindow(KXBOOL split);   // splits the main window or makes it whole again
void WzSetActiveSplitWindow(int half);  // the half drawn while split: 0 left, 1 right
KXBOOL WzIsMainWindowSplit(void);       // KXTRUE while split
int WzGetActiveSplitWindow(void);       // 0 left, 1 right

// The pane being drawn, in pixels of the window with y from its top: the main window (its
// active half when split), the active sub window's square, or, with no target, the window.
void WzGetWindowViewport(int &x, int &y, int &width, int &height);

// Drawing-area sizes in pixels, from the window's present size
WzDrawingAreaSize WzGetMainWindowDrawingAreaSize(void);  // the main window, half its width when split
WzDrawingAreaSize WzGetSubWindowDrawingAreaSize(void);   // a sub window's square
void WzGetDrawingAreaSize(int &width, int &height);      // the current target's (see GetDrawingAreaSize)
WzDrawingAreaSize WzGetDrawingAreaSize(void);            // the same as a pair

#endif
