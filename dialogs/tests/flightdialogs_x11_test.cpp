// The dialogs of standing still and the fuel-truck radio menu drawn under the software
// renderer as the simulation draws its in-flight dialog: half transparent over the flight.
#include "platform/tests/x11_support.h"

#include "dialogs/wzguiradiocommdialogs.h"
#include "dialogs/wzguistationarydialog.h"
#include "gui/tests/gui_support.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"

namespace {

const char *const flightDialogsTitle = "Flight dialogs test";
const int flightDialogsWidth = 960, flightDialogsHeight = 160;
// Text edges may fall one step either way between software renderers.
const int flightDialogsTolerance = 8;

class FlightDialogsX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithSharedRenderers(flightDialogsTitle); }
    static void TearDownTestSuite() { CloseTestWindowWithSharedRenderers(); }
    void SetUp() override
    {
        ASSERT_NE(nullptr, KxGLSLSharedPlain2DRenderer());
        UseGuiScheme(0);
    }
    // One frame of the dialog over a sky-blue picture, compared with the reference.
    static void ExpectFrame(const WzGuiDialog &dlg, const char *reference)
    {
        ASSERT_LE(dlg.GetLeftX() + dlg.GetWidth(), flightDialogsWidth);
        ASSERT_LE(dlg.GetTopY() + dlg.GetHeight(), flightDialogsHeight);
        ClearDrawing(0.0f, 0.5f, 0.75f, 1.0f);
        UseWindowPixelDrawing();
        dlg.Show(nullptr);
        EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, flightDialogsWidth, flightDialogsHeight), KX_TEST_DATA_DIR, reference, flightDialogsTolerance));
        EXPECT_TRUE(PixelNear(DrawnPixel(flightDialogsWidth - 2, 1), Rgba{0, 128, 191, 255}, 2)) << "the flight untouched beside it";
    }
};

TEST_F(FlightDialogsX11Test, TheStationaryDialogShowsItsChoicesOnOneLineWithTheDisabledOnesGreyed)
{
    WzGuiStationaryDialog dlg;
    dlg.Make(nullptr);
    dlg.SetUp(KXTRUE, KXFALSE);  // re-supply possible, no vehicle near
    dlg.Move(0, 0);
    ExpectFrame(dlg, "stationary_dialog");
}

TEST_F(FlightDialogsX11Test, TheFuelTruckMenuShowsItsNumberedChoices)
{
    WzGuiRadioCommFuelTruckDialog dlg;
    dlg.Make(nullptr);
    ExpectFrame(dlg, "fueltruck_menu");
}

}  // namespace
