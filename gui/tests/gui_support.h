#ifndef KX_GUI_TESTS_GUI_SUPPORT_H
#define KX_GUI_TESTS_GUI_SUPPORT_H

#include <string>
#include <vector>

#include "gui/wzguidrawingbackend.h"

// One drawing call as the recording back end saw it: its name ("Line", "Rect", "FillRect",
// "Circle", "FillCircle", "LineStrip", "Polygon", "Gradation", "Mask", "Bitmap", "Clip", "NoClip"), its
// numbers (points x, y, ...; a circle's x, y, r; a mask's or bitmap's x, y, w, h) and colours
// (a bitmap's: its ink, the colour of its first visible pixel, none when all are transparent).
struct RecordedDrawing {
    std::string op;
    std::vector<double> v;
    std::vector<KxColor> col;
};

// A back end that draws nothing and keeps every call, on a window of the size it is told;
// installed while it lives.
class RecordingDrawing : public WzGuiDrawingBackEnd {
public:
    RecordingDrawing();
    ~RecordingDrawing() override;

    void DrawLine(double x1, double y1, double x2, double y2, const KxColor &col) override;
    void DrawRect(double x1, double y1, double x2, double y2, const KxColor &col, KXBOOL fill) override;
    void DrawCircle(double x, double y, double r, const KxColor &col, KXBOOL fill) override;
    void DrawLineStrip(int n, const double xy[], const KxColor &col) override;
    void DrawPolygon(int n, const double xy[], const KxColor &col) override;
    void DrawGradationPolygon(int n, const double xy[], const KxColor col[]) override;
    void DrawMask(const KxColor &col1, const KxColor &col2, double x, double y, double w, double h) override;
    void DrawBmpArray(const KxBitmapArray &bmp, double x, double y) override;
    void GetWindowSize(int &width, int &height) override;               // windowWidth by windowHeight
    void SetClipRect(double x, double y, double w, double h) override;  // "Clip" x, y, w, h
    void ClearClipRect(void) override;                                  // "NoClip"

    int windowWidth = 800, windowHeight = 600;  // the window size that the toolkit reads
    std::vector<RecordedDrawing> calls;
    std::vector<std::string> Ops(void) const;  // the names of the calls in order
};

// The GUI clock and the held keys as a test sets them; installed while it lives.
class FakeGuiInput {
public:
    FakeGuiInput();
    ~FakeGuiInput();
    static int now;                // the GUI clock, ms
    static std::vector<int> held;  // key codes held down
    static void Hold(int key) { held.push_back(key); }
    static void ReleaseAll(void) { held.clear(); }
};

// The toolkit's drawing style for what a test draws next: 0 the plain style with square
// corners, 1 the rounded style with corners of 6 pixels.
void UseGuiScheme(int scheme);

// The toolkit's class-wide colours as they were when it was made, put back when it goes: a
// test may set a program's colours in between.
class GuiColorsKept {
public:
    GuiColorsKept();
    ~GuiColorsKept();
    GuiColorsKept(const GuiColorsKept &) = delete;
    GuiColorsKept &operator=(const GuiColorsKept &) = delete;

private:
    static const int nColor = 13;  // the default colours of WzGuiObject
    KxColor kept[nColor];
};

#endif
