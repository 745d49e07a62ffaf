#ifndef KX_GUI_WZGUIDRAWINGBACKEND_H
#define KX_GUI_WZGUIDRAWINGBACKEND_H

#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "image/kxbitmaparray.h"

// What the toolkit draws with: the shapes of the GUI drawing back end in double window
// pixels (x to the right, y downward), colours with their own alpha. The window's back end
// (WzGuiCommonDrawing) is current unless another one is installed, as headless tests do;
// the menus, status bars and canvas read the window size through it too.
// Main thread only.
class WzGuiDrawingBackEnd {
public:
    virtual ~WzGuiDrawingBackEnd() = default;

    virtual void DrawLine(double x1, double y1, double x2, double y2, const KxColor &col) = 0;
    virtual void DrawRect(double x1, double y1, double x2, double y2, const KxColor &col, KXBOOL fill) = 0;  // corners included
    virtual void DrawCircle(double x, double y, double r, const KxColor &col, KXBOOL fill) = 0;
    virtual void DrawLineStrip(int n, const double xy[], const KxColor &col) = 0;                                 // n points x, y, x, y, ...
    virtual void DrawPolygon(int n, const double xy[], const KxColor &col) = 0;                                   // a filled fan from the first point
    virtual void DrawGradationPolygon(int n, const double xy[], const KxColor col[]) = 0;                         // point i in colour i
    virtual void DrawMask(const KxColor &col1, const KxColor &col2, double x, double y, double w, double h) = 0;  // a translucent veil
    virtual void DrawBmpArray(const KxBitmapArray &bmp, double x, double y) = 0;                                  // top-left corner at (x, y)
    virtual void GetWindowSize(int &width, int &height);               // the size drawn on: the window's drawing area (WzGetWindowSize)
    virtual void SetClipRect(double x, double y, double w, double h);  // later drawing only inside columns x to x + w, rows y to y + h
    virtual void ClearClipRect(void);                                  // no clipping
};

WzGuiDrawingBackEnd &WzGuiDrawing(void);                    // the current back end
void WzGuiSetDrawingBackEnd(WzGuiDrawingBackEnd *backEnd);  // null puts the window's back end back; not owned

#endif
