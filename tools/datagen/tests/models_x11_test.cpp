// The generated models drawn in a window as the simulator draws them: every aircraft and
// ground model shows, lowered gear reaches down to the gear's contact points and raised
// gear is hidden, and a lit afterburner adds its flame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"
#include "platform/tests/x11_support.h"
#include "platform/wzwindow.h"
#include "render/kxglmath.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"
#include "render/wzvisual.h"
#include "tools/datagen/dgaircraftshapes.h"
#include "tools/datagen/dgfiles.h"
#include "tools/datagen/dgmodule.h"

namespace {

const char *const title = "Sample models test";
const int size = 128;  // pixels of the square window

// What one drawing covers: pixels not of the black background, and the lowest row with any.
struct Coverage {
    long drawn = 0;
    int lowestRow = size;  // from the bottom; size when nothing is drawn
};

Coverage Covered(void)
{
    const KxBitmap shot = ReadDrawnPixels(0, 0, size, size);
    Coverage c;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const unsigned char *p = shot.GetRGBAPixelPointer(x, y);
            if (p[0] > 8 || p[1] > 8 || p[2] > 8) {
                ++c.drawn;
                c.lowestRow = std::min(c.lowestRow, y);
            }
        }
    }
    return c;
}

// Every file of one run in a program directory of its own; a window whose projection shows
// a square of `span` metres about the origin, seen from the right (+x).
class SampleModelsDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        KxRecordingOutput quiet;
        dir = new KxTestDir;
        KxDatagenFiles files;
        ASSERT_EQ(KXOK, KxDatagenGenerate(files));
        ASSERT_EQ(KXOK, files.WriteInto(dir->Path()));
        OpenTestWindow(title);
        KxGLSLCreateSharedRenderer();
        LightSharedRenderersFromViewer(0.4f);
        glEnable(GL_DEPTH_TEST);
    }
    static void TearDownTestSuite()
    {
        KxGLSLDeleteSharedRenderer();
        WzCloseWindow();
        delete dir;
        dir = nullptr;
    }

    static void Show(double span)
    {
        float proj[16];
        KxGLMakeOrthographicfv(proj, -span / 2.0, span / 2.0, -span / 2.0, span / 2.0, -500.0, 500.0);
        KxGLSLSetShared3DRendererProjection(proj);
        metresPerPixel = span / size;
    }

    static Coverage Draw(WzVisualDnm &model)
    {
        ClearDrawing(0, 0, 0, 1);
        model.CacheTransformation();
        model.Draw(KxVec3(0.0, 0.0, -200.0), KxAtt3(M_PI / 2.0, 0.0, 0.0));  // in camera axes: the right side toward the camera
        return Covered();
    }

    static KXRESULT Load(WzVisualDnm &model, const std::string &path)
    {
        KxWString wide;
        wide.SetUTF8String(dir->Join(path).c_str());
        return model.Load(wide.Txt());
    }

    // The window row (from the bottom) of a height above the origin.
    static double RowOf(double y) { return size / 2.0 + y / metresPerPixel; }

    static KxTestDir *dir;
    static double metresPerPixel;
};

KxTestDir *SampleModelsDrawing::dir = nullptr;
double SampleModelsDrawing::metresPerPixel = 1.0;

TEST_F(SampleModelsDrawing, GearShowsDownToItsContactPointsOnlyWhenLowered)
{
    for (const KxDatagenAircraftShape &a : KxDatagenAircraftShapes()) {
        WzVisualDnm model;
        ASSERT_EQ(KXOK, Load(model, std::string("aircraft/") + a.base + ".dnm")) << a.identify;
        Show(std::max(a.length, a.span) * 1.1);
        model.SetState(0, 1);
        model.SetState(22, 1);
        const Coverage down = Draw(model);
        EXPECT_GT(down.drawn, size * size / 50) << a.identify;
        EXPECT_NEAR(RowOf(a.leftGear.y), down.lowestRow, 1.5) << a.identify << ": the lowest drawn row is the gear's contact";
        if (a.Has(KxDatagenAircraftShape::FIXEDGEAR)) {
            continue;
        }
        model.SetState(0, 0);
        model.SetState(22, 0);
        const Coverage up = Draw(model);
        EXPECT_LT(up.drawn, down.drawn) << a.identify << ": raised gear is hidden";
        EXPECT_GE(up.lowestRow, down.lowestRow) << a.identify;
    }
}

TEST_F(SampleModelsDrawing, ALitAfterburnerAddsItsFlame)
{
    int nAfterburner = 0;
    for (const KxDatagenAircraftShape &a : KxDatagenAircraftShapes()) {
        if (!a.Has(KxDatagenAircraftShape::AFTERBURNER)) {
            continue;
        }
        ++nAfterburner;
        WzVisualDnm model;
        ASSERT_EQ(KXOK, Load(model, std::string("aircraft/") + a.base + ".dnm")) << a.identify;
        Show(std::max(a.length, a.span) * 1.3);
        model.SetState(2, 0);
        const long off = Draw(model).drawn;
        model.SetState(2, 1);
        EXPECT_GT(Draw(model).drawn, off) << a.identify;
    }
    EXPECT_GE(nAfterburner, 10);
}

TEST_F(SampleModelsDrawing, EveryGroundModelShows)
{
    for (const KxDatagenGroundShape &g : KxDatagenGroundShapes()) {
        WzVisualDnm model;
        ASSERT_EQ(KXOK, Load(model, std::string("ground/") + g.base + ".dnm")) << g.name;
        Show(std::max(std::max(g.size.x, g.size.y), g.size.z) * 2.2);
        EXPECT_GT(Draw(model).drawn, 0) << g.name;
    }
}

}  // namespace
