/*
 * Routes the GUI's drawing through one replaceable object. WzGuiDrawing() hands out whatever
 * current points to, and by default that is windowBackEnd, whose methods pass their arguments
 * unchanged to WzGuiCommonDrawing. The window size and the clip rectangle are implemented in the
 * base class, so an installed back end that does not override them still asks the real window and
 * sets the real clip.
 */
#include "gui/wzguidrawingbackend.h"

#include "platform/wzwindow.h"
#include "render/wzguicommondrawing.h"

namespace {

// The window's back end: the rendering layer's GUI drawing.
class WindowBackEnd : public WzGuiDrawingBackEnd {
public:
    void DrawLine(double x1, double y1, double x2, double y2, const KxColor &col) override { WzGuiCommonDrawing::DrawLine(x1, y1, x2, y2, col); }
    void DrawRect(double x1, double y1, double x2, double y2, const KxColor &col, KXBOOL fill) override
    {
        WzGuiCommonDrawing::DrawRect(x1, y1, x2, y2, col, fill);
    }
    void DrawCircle(double x, double y, double r, const KxColor &col, KXBOOL fill) override { WzGuiCommonDrawing::DrawCircle(x, y, r, col, fill); }
    void DrawLineStrip(int n, const double xy[], const KxColor &col) override { WzGuiCommonDrawing::DrawLineStrip(n, xy, col); }
    void DrawPolygon(int n, const double xy[], const KxColor &col) override { WzGuiCommonDrawing::DrawPolygon(n, xy, col); }
    void DrawGradationPolygon(int n, const double xy[], const KxColor col[]) override { WzGuiCommonDrawing::DrawGradationPolygon(n, xy, col); }
    void DrawMask(const KxColor &col1, const KxColor &col2, double x, double y, double w, double h) override
    {
        WzGuiCommonDrawing::DrawMask(col1, col2, x, y, w, h);
    }
    void DrawBmpArray(const KxBitmapArray &bmp, double x, double y) override { WzGuiCommonDrawing::DrawBmpArray(bmp, x, y); }
};

WindowBackEnd windowBackEnd;
// Never null: it starts at the object above and the setter replaces null, so WzGuiDrawing() can
// dereference it unchecked.
WzGuiDrawingBackEnd *current = &windowBackEnd;

}  // namespace

void WzGuiDrawingBackEnd::GetWindowSize(int &width, int &height)
{
    WzGetWindowSize(width, height);
}

void WzGuiDrawingBackEnd::SetClipRect(double x, double y, double w, double h)
{
    WzGuiCommonDrawing::SetClipRect(x, y, w, h);
}

void WzGuiDrawingBackEnd::ClearClipRect(void)
{
    WzGuiCommonDrawing::ClearClipRect();
}

WzGuiDrawingBackEnd &WzGuiDrawing(void)
{
    return *current;
}

void WzGuiSetDrawingBackEnd(WzGuiDrawingBackEnd *backEnd)
{
    // Only the pointer is kept, so a back end must stay alive for as long as it is current.
    current = (backEnd != nullptr ? backEnd : &windowBackEnd);
}
