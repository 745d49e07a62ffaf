#include "platform/wzsubwindowmanager.h"

#include "platform/wzwindow.h"

WzSubWindowManager subWindowManager;

namespace {

bool IsSubWindowIndex(int i)
{
    return i == 0 || i == 1;
}

int SubWindowSide(int windowWidth)
{
    return windowWidth * 22 / 100;
}

int MainAreaWidth(int windowWidth, int split)
{
    return split != 0 ? windowWidth / 2 : windowWidth;
}

}  // namespace

void WzSubWindowManager::GetViewport(int windowWidth, int windowHeight, int &x, int &y, int &width, int &height) const
{
    x = 0;
    y = 0;
    width = windowWidth;
    height = windowHeight;
    if (mainWindowActive != 0) {
        width = MainAreaWidth(windowWidth, mainWindowSplit);
        x = (mainWindowSplit != 0 && activeSplitWindow == 1 ? windowWidth / 2 : 0);
    } else if (subWindowActive != 0) {
        const int side = SubWindowSide(windowWidth);
        width = side;
        height = side;
        x = (activeSubWindow == 0 ? 0 : windowWidth - side);
        y = windowHeight - side;
    }
}

void WzSubWindowManager::GetDrawingAreaSize(int windowWidth, int windowHeight, int &width, int &height) const
{
    int x = 0, y = 0;
    GetViewport(windowWidth, windowHeight, x, y, width, height);
}

int WzOpenSubWindow(int i)
{
    if (!IsSubWindowIndex(i) || subWindowManager.subWindowOpen[i] != 0) {
        return 0;
    }
    subWindowManager.subWindowOpen[i] = 1;
    return 1;
}

int WzCloseSubWindow(int i)
{
    if (!IsSubWindowIndex(i)) {
        return 0;
    }
    if (WzIsSubWindowActive(i) != 0) {
        WzSelectMainWindow();
    }
    subWindowManager.subWindowOpen[i] = 0;
    return 1;
}

int WzIsSubWindowOpen(int i)
{
    return IsSubWindowIndex(i) ? subWindowManager.subWindowOpen[i] : 0;
}

int WzSelectMainWindow(void)
{
    subWindowManager.mainWindowActive = 1;
    subWindowManager.subWindowActive = 0;
    return 1;
}

int WzSelectSubWindow(int i)
{
    if (!IsSubWindowIndex(i) || subWindowManager.subWindowOpen[i] == 0) {
        return 0;
    }
    subWindowManager.mainWindowActive = 0;
    subWindowManager.subWindowActive = 1;
    subWindowManager.activeSubWindow = i;
    return 1;
}

KXBOOL WzIsMainWindowActive(void)
{
    return subWindowManager.mainWindowActive != 0 ? KXTRUE : KXFALSE;
}

int WzIsSubWindowActive(int i)
{
    return (IsSubWindowIndex(i) && subWindowManager.subWindowOpen[i] != 0 && subWindowManager.subWindowActive != 0 && subWindowManager.activeSubWindow == i)
               ? 1
               : 0;
}

void WzSplitMainWindow(KXBOOL split)
{
    subWindowManager.mainWindowSplit = (split == KXTRUE ? 1 : 0);
}

void WzSetActiveSplitWindow(int half)
{
    subWindowManager.activeSplitWindow = half;
}

KXBOOL WzIsMainWindowSplit(void)
{
    return subWindowManager.mainWindowSplit != 0 ? KXTRUE : KXFALSE;
}

int WzGetActiveSplitWindow(void)
{
    return subWindowManager.activeSplitWindow;
}

void WzGetWindowViewport(int &x, int &y, int &width, int &height)
{
    int windowWidth = 0, windowHeight = 0;
    WzGetWindowSize(windowWidth, windowHeight);
    subWindowManager.GetViewport(windowWidth, windowHeight, x, y, width, height);
}

WzDrawingAreaSize WzGetMainWindowDrawingAreaSize(void)
{
    WzDrawingAreaSize size;
    int windowHeight = 0;
    WzGetWindowSize(size.width, windowHeight);
    size.width = MainAreaWidth(size.width, subWindowManager.mainWindowSplit);
    size.height = windowHeight;
    return size;
}

WzDrawingAreaSize WzGetSubWindowDrawingAreaSize(void)
{
    int windowWidth = 0, windowHeight = 0;
    WzGetWindowSize(windowWidth, windowHeight);
    WzDrawingAreaSize size;
    size.width = size.height = SubWindowSide(windowWidth);
    return size;
}

void WzGetDrawingAreaSize(int &width, int &height)
{
    int windowWidth = 0, windowHeight = 0;
    WzGetWindowSize(windowWidth, windowHeight);
    subWindowManager.GetDrawingAreaSize(windowWidth, windowHeight, width, height);
}

WzDrawingAreaSize WzGetDrawingAreaSize(void)
{
    WzDrawingAreaSize size;
    WzGetDrawingAreaSize(size.width, size.height);
    return size;
}
