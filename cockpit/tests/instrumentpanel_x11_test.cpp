// The panel drawn under the software renderer: the default and the sample panel from fixed
// readings against their reference pictures, the needles over the faces, the cross hair of
// an empty frame, and the drawing state put back.

#include "platform/tests/x11_support.h"

#include <math.h>

#include "app/wzcockpitindicationset.h"
#include "base/tests/kxrecordingoutput.h"
#include "cockpit/wzinstrumentpanel.h"
#include "render/kxglmath.h"
#include "render/kxglsl3ddrawing.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"
#include "vehicle/wzairplaneproperty.h"

namespace {

const char *const panelTitle = "Instrument panel test";
// An orthographic view of the board, looking along the panel's normal: x from -1 to 1.2
// and y from -1.05 to 0.05 panel units, 150 pixels a unit.
const int panelWidth = 330, panelHeight = 165;
const double left = -1.0, bottom = -1.05, pixelsPerUnit = 150.0;
// Lines and triangle edges may fall one pixel either way between software renderers.
const int panelTolerance = 8;
const double panelDegree = M_PI / 180.0, panelKnot = 1852.0 / 3600.0;

// Fixed readings of a climbing turn with the gear down and the brake set.
WzCockpitIndicationSet PanelFixedReadings(void)
{
    WzCockpitIndicationSet set;
    set.CleanUp();
    WzInstrumentIndication &i = set.inst;
    i.heading = 30.0 * panelDegree;
    i.headingBug = 90.0 * panelDegree;
    i.pitch = 5.0 * panelDegree;
    i.bank = 15.0 * panelDegree;
    i.turnRate = -3.0 * panelDegree;
    i.sideSlip = 0.02;
    i.altitude = 1500.0;
    i.verticalSpeed = 5.0;
    i.airSpeed = 150.0 * panelKnot;
    i.speedVfe = 100.0 * panelKnot;
    i.speedVno = 200.0 * panelKnot;
    i.speedVne = 250.0 * panelKnot;
    i.speedRange = 300.0 * panelKnot;
    i.throttle[0] = 0.7;
    i.fuelLeft[0] = 500.0;
    i.fuelCapacity[0] = 1000.0;
    i.gForce = 1.5;
    i.gear = 1.0;
    i.brake = 1.0;
    i.flap = 0.25;
    i.spoiler = 0.5;
    i.elevatorTrim = 0.2;
    for (int r = 0; r < 2; ++r) {
        WzVORIndication &vor = set.vor[r];
        vor.receiverId = r;
        vor.stationName.Set(r == 0 ? "IAMX" : "OLE");
        vor.SetTuned(KXTRUE);
        vor.SetInRange(KXTRUE);
        vor.SetIsILS(r == 0 ? KXTRUE : KXFALSE);
        vor.SetIsDME(KXTRUE);
        vor.toFrom = r == 0 ? 0 : 1;
        vor.obs = (r == 0 ? 250.0 : 40.0) * panelDegree;
        vor.lateralDeviation = 1.0 * panelDegree;
        vor.glideSlopeDeviation = -0.3 * panelDegree;
        vor.dmeDistance = 12000.0;
    }
    set.vor[0].SetSelected(KXTRUE);
    set.adf.stationName.Set("NDB");
    set.adf.SetTuned(KXTRUE);
    set.adf.SetInRange(KXTRUE);
    set.adf.bearing = 40.0 * panelDegree;
    return set;
}

// The pixel of a panel point, counted from the bottom left.
void PanelPixel(int &x, int &y, double px, double py)
{
    x = (int)floor((px - left) * pixelsPerUnit);
    y = (int)floor((py - bottom) * pixelsPerUnit);
}

class InstrumentPanelDrawingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithSharedRenderers(panelTitle); }
    static void TearDownTestSuite() { CloseTestWindowWithSharedRenderers(); }
    void SetUp() override
    {
        KxGLSLCreateSharedRenderer();
        float proj[16], identity[16];
        KxGLMakeOrthographicfv(proj, left, left + panelWidth / pixelsPerUnit, bottom, bottom + panelHeight / pixelsPerUnit, -10.0, 10.0);
        KxGLSLSetShared3DRendererProjection(proj);
        KxGLMakeIdentityfv(identity);
        KxGLSLSetShared3DRendererModelView(identity);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        ClearDrawing(0.2f, 0.2f, 0.4f, 1.0f);
    }
    void TearDown() override { EXPECT_EQ(GL_NO_ERROR, glGetError()); }

    // One frame of the panel with the eye at the panel's origin, so that the board lies in
    // the view's plane at its own scale, in the calling order of a flight's frame.
    void DrawFrame(WzInstrumentPanel &panel, bool withGauges)
    {
        panel.BeginDraw3d(KxVec3(), prop.GetInstPanelPos(), prop);
        if (withGauges) {
            panel.Draw3d(prop, readings);
            DrawNav(panel, readings.vor[0]);
            if (panel.HasHSI() == KXTRUE) {
                const WzVORIndication &v = readings.vor[0];
                panel.DrawHsi3d(readings.inst.heading, v.IsInRange(), v.stationName.Txt(), v.IsTuned(), v.IsILS(), v.toFrom, v.obs, v.lateralDeviation,
                                v.glideSlopeDeviation, v.IsDME(), v.dmeDistance, v.IsSelected(), KXTRUE, readings.inst.headingBug,
                                readings.inst.headingBugSelected, v.IsInop());
            }
            DrawNav(panel, readings.vor[1]);
            const WzADFIndication &a = readings.adf;
            panel.DrawAdf3d(a.IsInRange(), a.stationName.Txt(), a.IsTuned(), 0.0, a.bearing, a.IsSelected(), a.IsInop());
        }
        panel.EndDraw3d();
    }
    static void DrawNav(WzInstrumentPanel &panel, const WzVORIndication &v)
    {
        panel.DrawNav3d(v.receiverId, v.IsInRange(), v.stationName.Txt(), v.IsTuned(), v.IsILS(), v.toFrom, v.obs, v.lateralDeviation, v.glideSlopeDeviation,
                        v.IsDME(), v.dmeDistance, v.IsSelected(), v.IsInop());
    }

    WzAirplaneProperty prop;
    const WzCockpitIndicationSet readings = PanelFixedReadings();
};

TEST_F(InstrumentPanelDrawingTest, DefaultPanelMatchesItsReference)
{
    WzInstrumentPanel panel;
    DrawFrame(panel, true);
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, panelWidth, panelHeight), KX_TEST_DATA_DIR, "panel_default", panelTolerance));
}

TEST_F(InstrumentPanelDrawingTest, SamplePanelMatchesItsReference)
{
    WzInstrumentPanel panel;
    ASSERT_EQ(KXOK, panel.LoadIsp(L"" KX_SOURCE_DIR "/runtime/aircraft/spitfire.isp"));
    DrawFrame(panel, true);
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, panelWidth, panelHeight), KX_TEST_DATA_DIR, "panel_sample", panelTolerance));
}

// The throttle needle (0.5: straight up) crosses the black disc of its face: drawn after it,
// it shows.
TEST_F(InstrumentPanelDrawingTest, NeedlesAreDrawnOverTheFaces)
{
    WzCockpitIndicationSet set = readings;
    set.inst.throttle[0] = 0.5;
    WzInstrumentPanel panel;
    panel.BeginDraw3d(KxVec3(), prop.GetInstPanelPos(), prop);
    panel.Draw3d(prop, set);
    panel.EndDraw3d();
    const WzInstrumentPanel::CircularInstrument &throttle = panel.GetLayout().throttle;
    int x, y, besideX, besideY;
    PanelPixel(x, y, throttle.pos.x, throttle.pos.y + 0.5 * throttle.radius);
    PanelPixel(besideX, besideY, throttle.pos.x + 0.3 * throttle.radius, throttle.pos.y + 0.5 * throttle.radius);
    const Rgba needle = DrawnPixel(x, y);
    EXPECT_GT(needle.r + needle.g + needle.b, 3 * 60) << "needle pixel " << x << "," << y;
    EXPECT_TRUE(PixelNear(DrawnPixel(besideX, besideY), Rgba{0, 0, 0, 255}, panelTolerance)) << "the face beside the needle";
}

TEST_F(InstrumentPanelDrawingTest, EmptyBuffersDrawOnlyTheCrossHair)
{
    WzInstrumentPanel panel;
    ASSERT_EQ(KXOK, panel.LoadIsp(L"" KX_SOURCE_DIR "/runtime/aircraft/spitfire.isp"));
    ASSERT_EQ(KXTRUE, panel.GetLayout().crossHair.present);
    DrawFrame(panel, false);
    // The cross lies 0.5 m ahead of the eye, on the nose axis: the view's point (0, 0).
    int cx, cy;
    PanelPixel(cx, cy, 0.0, 0.0);
    const KxBitmap drawn = ReadDrawnPixels(0, 0, panelWidth, panelHeight);
    int lit = 0;
    for (int y = 0; y < panelHeight; ++y) {
        for (int x = 0; x < panelWidth; ++x) {
            const unsigned char *p = drawn.GetRGBAPixelPointer(x, y);
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) {
                ++lit;
                EXPECT_LE(abs(x - cx), 6) << x << "," << y;
                EXPECT_LE(abs(y - cy), 6) << x << "," << y;
            } else {
                ASSERT_TRUE(p[0] < 60 && p[1] < 60 && p[2] > 80) << "background only at " << x << "," << y;
            }
        }
    }
    EXPECT_GE(lit, 8);

    WzInstrumentPanel noCross;  // the default panel has none: nothing at all
    ClearDrawing(0.2f, 0.2f, 0.4f, 1.0f);
    DrawFrame(noCross, false);
    const Rgba centre = DrawnPixel(cx, cy);
    EXPECT_TRUE(PixelNear(centre, Rgba{51, 51, 102, 255}, panelTolerance));
}

TEST_F(InstrumentPanelDrawingTest, EndPutsTheDrawingStateBack)
{
    KxGLSL3DRenderer *flat = KxGLSLSharedFlat3DRenderer();
    float before[16], after[16];
    KxGLSLUse3DRenderer(flat);
    KxGLSLGet3DRendererModelViewfv(before, flat);
    KxGLSLEndUse3DRenderer(flat);
    WzInstrumentPanel panel;
    ASSERT_EQ(KXOK, panel.LoadIsp(L"" KX_SOURCE_DIR "/runtime/aircraft/spitfire.isp"));
    DrawFrame(panel, true);
    KxGLSLUse3DRenderer(flat);
    KxGLSLGet3DRendererModelViewfv(after, flat);
    KxGLSLEndUse3DRenderer(flat);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(before[i], after[i]) << i;
    }
    GLint depthFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    EXPECT_EQ(GL_LEQUAL, depthFunc);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
}

}  // namespace
