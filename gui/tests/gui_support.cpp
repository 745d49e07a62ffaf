#include "gui/tests/gui_support.h"

#include "gui/wzguiobject.h"

RecordingDrawing::RecordingDrawing()
{
    WzGuiSetDrawingBackEnd(this);
}

RecordingDrawing::~RecordingDrawing()
{
    WzGuiSetDrawingBackEnd(nullptr);
}

void RecordingDrawing::DrawLine(double x1, double y1, double x2, double y2, const KxColor &col)
{
    calls.push_back({"Line", {x1, y1, x2, y2}, {col}});
}

void RecordingDrawing::DrawRect(double x1, double y1, double x2, double y2, const KxColor &col, KXBOOL fill)
{
    calls.push_back({fill == KXTRUE ? "FillRect" : "Rect", {x1, y1, x2, y2}, {col}});
}

void RecordingDrawing::DrawCircle(double x, double y, double r, const KxColor &col, KXBOOL fill)
{
    calls.push_back({fill == KXTRUE ? "FillCircle" : "Circle", {x, y, r}, {col}});
}

void RecordingDrawing::DrawLineStrip(int n, const double xy[], const KxColor &col)
{
    calls.push_back({"LineStrip", std::vector<double>(xy, xy + 2 * n), {col}});
}

void RecordingDrawing::DrawPolygon(int n, const double xy[], const KxColor &col)
{
    calls.push_back({"Polygon", std::vector<double>(xy, xy + 2 * n), {col}});
}

void RecordingDrawing::DrawGradationPolygon(int n, const double xy[], const KxColor col[])
{
    calls.push_back({"Gradation", std::vector<double>(xy, xy + 2 * n), std::vector<KxColor>(col, col + n)});
}

void RecordingDrawing::DrawMask(const KxColor &col1, const KxColor &col2, double x, double y, double w, double h)
{
    calls.push_back({"Mask", {x, y, w, h}, {col1, col2}});
}

// The ink of a picture is the colour of its first pixel with alpha above 2, tiles in order.
void RecordingDrawing::DrawBmpArray(const KxBitmapArray &bmp, double x, double y)
{
    std::vector<KxColor> ink;
    for (int by = 0; by < bmp.GetNumBlockY() && ink.empty(); ++by) {
        for (int bx = 0; bx < bmp.GetNumBlockX() && ink.empty(); ++bx) {
            const KxBitmap *tile = bmp.GetTileBitmap(bx, by);
            const long n = (tile != nullptr ? (long)tile->GetWidth() * tile->GetHeight() : 0);
            const unsigned char *p = (tile != nullptr ? tile->GetRGBABitmapPointer() : nullptr);
            for (long i = 0; i < n && ink.empty(); ++i) {
                if (p[i * 4 + 3] > 2) {
                    KxColor c;
                    c.SetIntRGBA(p[i * 4], p[i * 4 + 1], p[i * 4 + 2], p[i * 4 + 3]);
                    ink.push_back(c);
                }
            }
        }
    }
    calls.push_back({"Bitmap", {x, y, (double)bmp.GetTotalWidth(), (double)bmp.GetTotalHeight()}, ink});
}

void RecordingDrawing::GetWindowSize(int &width, int &height)
{
    width = windowWidth;
    height = windowHeight;
}

void RecordingDrawing::SetClipRect(double x, double y, double w, double h)
{
    calls.push_back({"Clip", {x, y, w, h}, {}});
}

void RecordingDrawing::ClearClipRect(void)
{
    calls.push_back({"NoClip", {}, {}});
}

std::vector<std::string> RecordingDrawing::Ops(void) const
{
    std::vector<std::string> ops;
    for (const RecordedDrawing &c : calls) {
        ops.push_back(c.op);
    }
    return ops;
}

int FakeGuiInput::now = 100000;
std::vector<int> FakeGuiInput::held;

namespace {

int FakeClock(void)
{
    return FakeGuiInput::now;
}

int FakeKeyState(int key)
{
    for (int k : FakeGuiInput::held) {
        if (k == key) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

FakeGuiInput::FakeGuiInput()
{
    now = 100000;
    held.clear();
    WzGuiSetClockSource(FakeClock);
    WzGuiSetKeyStateSource(FakeKeyState);
}

FakeGuiInput::~FakeGuiInput()
{
    WzGuiSetClockSource(nullptr);
    WzGuiSetKeyStateSource(nullptr);
}

namespace {

KxColor *const guiDefaultColors[] = {&WzGuiObject::defBgCol,          &WzGuiObject::defFgCol,          &WzGuiObject::defActiveBgCol,
                                     &WzGuiObject::defActiveFgCol,    &WzGuiObject::defFrameCol,       &WzGuiObject::defDialogBgCol,
                                     &WzGuiObject::defTabBgCol,       &WzGuiObject::defTabClosedBgCol, &WzGuiObject::defTabClosedFgCol,
                                     &WzGuiObject::defListBgCol,      &WzGuiObject::defListFgCol,      &WzGuiObject::defListActiveBgCol,
                                     &WzGuiObject::defListActiveFgCol};

}  // namespace

GuiColorsKept::GuiColorsKept()
{
    static_assert(sizeof(guiDefaultColors) / sizeof(guiDefaultColors[0]) == nColor, "every colour kept");
    int i = 0;
    for (const KxColor *col : guiDefaultColors) {
        kept[i++] = *col;
    }
}

GuiColorsKept::~GuiColorsKept()
{
    int i = 0;
    for (KxColor *col : guiDefaultColors) {
        *col = kept[i++];
    }
}

void UseGuiScheme(int scheme)
{
    WzGuiObject::scheme = scheme;
    WzGuiObject::defRoundRadius = (scheme == 1 ? 6.0 : 0.0);
}
