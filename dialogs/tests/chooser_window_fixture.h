#ifndef WZ_DIALOGS_TESTS_CHOOSER_WINDOW_FIXTURE_H
#define WZ_DIALOGS_TESTS_CHOOSER_WINDOW_FIXTURE_H

#include <gtest/gtest.h>

#include <algorithm>

#include "app/wzflightconfig.h"
#include "dialogs/tests/dialogs_support.h"
#include "dialogs/wzguinewflightdialogclass.h"
#include "gui/tests/gui_support.h"
#include "gui/wzguicanvas.h"
#include "image/kxbitmap.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"
#include "weapon/wzweaponholder.h"

// The fixture of the choosers' picture tests: the window named by Window::title (a line of
// the window table) with the shared renderers for the whole suite, the standard store
// shapes of misc/ and the plain GUI scheme for each test, the program's sample data and a
// canvas to attach the dialogs to, with the new-flight dialog that most of them open from.
template <class Window>
class ChooserWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithSharedRenderers(Window::title); }
    static void TearDownTestSuite()
    {
        WzWeaponHolder::FreeMissilePattern();
        CloseTestWindowWithSharedRenderers();
    }
    void SetUp() override
    {
        ASSERT_NE(nullptr, KxGLSLSharedPlain2DRenderer());
        ASSERT_EQ(KXOK, WzWeaponHolder::LoadMissilePattern());
        UseGuiScheme(0);
    }
    // dlg made for a flight from HEATHROW's first start in the F-16, attached to the canvas.
    void OpenNewFlightDialog(WzGuiNewFlightDialogClass &dlg)
    {
        WzFlightConfig cfg;
        cfg.defField.Set("HEATHROW");
        cfg.defAirplane.Set("F-16_FIGHTING_FALCON");
        cfg.defStartPos.Set("");
        WzNewFlightDialogInfo info;
        info.SetFromConfig(sample.World(), cfg);
        dlg.Make(&sample.World());
        dlg.InitializeDialog(&sample.World(), info);
        canvas.AttachModalDialog(&dlg);
    }

    SampleCatalogue sample;  // the working directory is runtime/ meanwhile
    WzGuiCanvas canvas;
};

// The pixels of a picture whose red, green and blue (an array of three) pass isCounted.
template <class Test>
int CountPixels(const KxBitmap &bmp, Test isCounted)
{
    int n = 0;
    for (int y = 0; y < bmp.GetHeight(); ++y) {
        for (int x = 0; x < bmp.GetWidth(); ++x) {
            n += isCounted(bmp.GetRGBAPixelPointer(x, y)) ? 1 : 0;
        }
    }
    return n;
}

// The pixels whose red, green and blue lie within 12 steps of each other and whose brightest
// is between 60 and 200: grey paving that stands out, neither dark ground nor a white marker.
inline int VisibleGreyPixels(const KxBitmap &bmp)
{
    return CountPixels(bmp, [](const unsigned char *p) {
        const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
        return hi - lo <= 12 && 60 < hi && hi < 200;
    });
}

#endif
