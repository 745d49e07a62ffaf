// The result dialog of a finished sample flight (the circuit at Aomori of the end-to-end
// data) drawn under the software renderer as the menu screen shows it.
#include "platform/tests/x11_support.h"

#include <unistd.h>

#include "app/tests/stderrcapture_support.h"
#include "base/tests/kxrecordingoutput.h"
#include "gui/tests/gui_support.h"
#include "menu/wzguiresultdialogclass.h"
#include "os/tests/ostest_support.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"
#include "sim/wzworld.h"

namespace {

const char *const title = "Result dialog test";
const int width = 640, height = 480;
// Text edges may fall one step either way between software renderers.
const int tolerance = 8;

class ResultDialogX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithSharedRenderers(title); }
    static void TearDownTestSuite() { CloseTestWindowWithSharedRenderers(); }
    void SetUp() override
    {
        ASSERT_NE(nullptr, KxGLSLSharedPlain2DRenderer());
        UseGuiScheme(0);
    }
};

TEST_F(ResultDialogX11Test, SampleFlightShowsItsSummary)
{
    KxTestCwdGuard back;
    KxRecordingOutput quiet;
    WzStderrCapture errors;
    ASSERT_EQ(0, chdir(KX_SOURCE_DIR "/runtime"));
    WzWorld world;
    WzWorld::InitializationOption opt;
    opt.airplaneFromProgramDir = opt.fieldFromProgramDir = opt.groundFromProgramDir = KXTRUE;
    world.LoadTemplate(opt);
    KxWString flightFile;
    flightFile.SetUTF8String(KX_SOURCE_DIR "/program/tests/e2e/data/aomori_hop.dat");
    ASSERT_EQ(KXOK, world.Load(flightFile.Txt())) << errors.Take();
    ASSERT_NE(nullptr, world.GetSimulation());

    std::unique_ptr<WzGuiResultDialogClass, void (*)(WzGuiResultDialogClass *)> dlg(WzGuiResultDialogClass::Create(), WzGuiResultDialogClass::Delete);
    dlg->Initialize();
    ASSERT_EQ(KXOK, dlg->Make(world.GetSimulation(), 0));
    ASSERT_LE(dlg->GetLeftX() + dlg->GetWidth(), width);
    ASSERT_LE(dlg->GetTopY() + dlg->GetHeight(), height) << dlg->GetWidth() << "x" << dlg->GetHeight();

    ClearDrawing(0.0f, 0.0f, 0.0f, 1.0f);
    UseWindowPixelDrawing();
    dlg->Show(nullptr);
    // The whole dialog with the black window around it: opaque, the Summary page in front.
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, width, height), KX_TEST_DATA_DIR, "result_dialog", tolerance));
    const Rgba outside = DrawnPixel(width - 2, 1);
    EXPECT_TRUE(PixelNear(outside, Rgba{0, 0, 0, 255}, 2));
}

}  // namespace
