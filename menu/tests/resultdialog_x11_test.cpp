// The result dialog of a finished sample flight (the circuit at Aomori of the end-to-end
// data) and the mission-goal dialog of a fixture mission, drawn under the software renderer
// as the menu screen shows them.
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "app/tests/stderrcapture_support.h"
#include "base/tests/kxrecordingoutput.h"
#include "base/kxbase64.h"
#include "gui/tests/gui_support.h"
#include "image/kxpngenc.h"
#include "menu/tests/landing_support.h"
#include "menu/wzguimissiongoaldialogclass.h"
#include "menu/wzguiresultdialogclass.h"
#include "sim/wzmissiongoal.h"
#include "sim/wzsimulation.h"
#include "os/tests/ostest_support.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"
#include "sim/tests/navfield_support.h"
#include "sim/wzworld.h"

// Last: the X11 headers define names (CurrentTime) that the simulation uses.
#include "platform/tests/x11_support.h"

namespace {

const char *const resultTitle = "Result dialog test";
const int resultWidth = 640, resultHeight = 480;
// Text edges may fall one step either way between software renderers.
const int resultTolerance = 8;

class ResultDialogX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithSharedRenderers(resultTitle); }
    static void TearDownTestSuite() { CloseTestWindowWithSharedRenderers(); }
    void SetUp() override
    {
        ASSERT_NE(nullptr, KxGLSLSharedPlain2DRenderer());
        UseGuiScheme(0);
    }
};

// The sample flight loaded from the runtime data, with the current directory back at the end.
class SampleFlight {
public:
    SampleFlight()
    {
        EXPECT_EQ(0, chdir(KX_SOURCE_DIR "/runtime"));
        WzWorld::InitializationOption opt;
        opt.airplaneFromProgramDir = opt.fieldFromProgramDir = opt.groundFromProgramDir = KXTRUE;
        world.LoadTemplate(opt);
        KxWString flightFile;
        flightFile.SetUTF8String(KX_SOURCE_DIR "/program/tests/e2e/data/aomori_hop.dat");
        loaded = (world.Load(flightFile.Txt()) == KXOK && world.GetSimulation() != nullptr);
    }
    KxTestCwdGuard back;
    KxRecordingOutput quiet;
    WzStderrCapture errors;
    WzWorld world;
    bool loaded = false;
};

std::unique_ptr<WzGuiResultDialogClass, void (*)(WzGuiResultDialogClass *)> SampleResult(const WzSimulation *sim)
{
    std::unique_ptr<WzGuiResultDialogClass, void (*)(WzGuiResultDialogClass *)> dlg(WzGuiResultDialogClass::Create(), WzGuiResultDialogClass::Delete);
    dlg->Initialize();
    EXPECT_EQ(KXOK, dlg->Make(sim, 0));
    EXPECT_LE(dlg->GetLeftX() + dlg->GetWidth(), resultWidth);
    EXPECT_LE(dlg->GetTopY() + dlg->GetHeight(), resultHeight) << dlg->GetWidth() << "x" << dlg->GetHeight();
    return dlg;
}

TEST_F(ResultDialogX11Test, SampleFlightShowsItsSummary)
{
    SampleFlight flight;
    ASSERT_TRUE(flight.loaded) << flight.errors.Take();
    auto dlg = SampleResult(flight.world.GetSimulation());

    ClearDrawing(0.0f, 0.0f, 0.0f, 1.0f);
    UseWindowPixelDrawing();
    dlg->Show(nullptr);
    // The whole dialog with the black window around it: opaque, the Summary page in front.
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, resultWidth, resultHeight), KX_TEST_DATA_DIR, "result_dialog", resultTolerance));
    const Rgba outside = DrawnPixel(resultWidth - 2, 1);
    EXPECT_TRUE(PixelNear(outside, Rgba{0, 0, 0, 255}, 2));
}

// A landing on the runway test field's RWY09 after a turn onto the final approach, on the
// Landing Analysis page: the vertical profile with its glide path and runway, and the ground
// track seen from above.
TEST_F(ResultDialogX11Test, LandingIsPlottedBelowTheDialog)
{
    KxRecordingOutput quiet;
    NavFlight field;
    std::vector<ApproachSample> samples = StraightApproach(KxVec3(-610.0, 0.0, 0.0), KxVec3(1.0, 0.0, 0.0), 60.0, 2.0);
    for (ApproachSample &s : samples) {
        const double early = 20.0 - s.t;
        s.pos.z += (early > 0.0 ? early * early * 2.0 : 0.0);  // joining the final from the north
    }
    WzAirplane *air = field.AddAirplane("USER", samples.front().pos, KxAtt3(), 10.0, WZFLYING);
    field.Sim().SetPlayerAirplane(air, KXFALSE);
    ASSERT_EQ(KXTRUE, RecordApproach(*air, samples, -M_PI / 2.0));
    auto dlg = SampleResult(&field.Sim());
    ASSERT_GE(dlg->GetLandingTab(), 0);
    ASSERT_EQ(KXTRUE, dlg->IsRunwayFound());
    ASSERT_GE(dlg->GetTouchDownIndex(), 0);
    dlg->GetTabControl()->SelectCurrentTab(dlg->GetLandingTab());
    const struct {
        const char *view;
        bool horizontal;
    } views[] = {{"result_landing_vertical", false}, {"result_landing_horizontal", true}};
    for (const auto &v : views) {
        dlg->GetVerticalProfileButton()->SetCheck(v.horizontal ? KXFALSE : KXTRUE);
        dlg->GetHorizontalProfileButton()->SetCheck(v.horizontal ? KXTRUE : KXFALSE);
        ClearDrawing(0.0f, 0.0f, 0.0f, 1.0f);
        UseWindowPixelDrawing();
        dlg->Show(nullptr);
        const int plotTop = dlg->GetTopY() + dlg->GetHeight();
        ASSERT_LT(plotTop + 48, resultHeight) << "room for the plot";
        // The plot with its lines (the rows below the dialog, counted from the bottom); the
        // same software-renderer tolerance as the dialog's text.
        EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, resultWidth, resultHeight - plotTop), KX_TEST_DATA_DIR, v.view, resultTolerance)) << v.view;
    }
}

// A PNG file in memory, written by the program's encoder.
class MemoryPngFile : public KxGenericPngEncoder {
public:
    int StreamOut(int nByte, const unsigned char *bytes) const override
    {
        file.append((const char *)bytes, (size_t)nByte);
        return 1;
    }
    mutable std::string file;
};

// A 32 x 24 picture: red growing to the right, green upward, on a blue square in the middle.
KxArray<KxString> EmbeddedMissionPicture(void)
{
    const int w = 32, h = 24;
    std::vector<unsigned char> rgba((size_t)w * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char *p = &rgba[((size_t)y * w + x) * 4];
            const bool square = (8 <= x && x < 24 && 6 <= y && y < 18);
            p[0] = (unsigned char)(x * 8);
            p[1] = (unsigned char)(y * 10);
            p[2] = square ? 255 : 0;
            p[3] = 255;
        }
    }
    MemoryPngFile png;
    KxArray<KxString> lines;
    KxRecordingOutput quiet;  // the writer's table of codes
    EXPECT_EQ(1, png.Encode(w, h, 8, 6, rgba.data()));
    EXPECT_EQ(KXOK, KxEncodeBase64(lines, (long)png.file.size(), (const unsigned char *)png.file.data()));
    return lines;
}

TEST_F(ResultDialogX11Test, MissionShowsItsDescriptionWithThePicture)
{
    KxRecordingOutput quiet;
    std::unique_ptr<WzSimulation> sim(new WzSimulation(nullptr));
    WzMissionGoal goal;
    goal.text.AppendItem(KxString("Escort the tanker to the carrier."));
    goal.text.AppendItem(KxString("Keep the bandits away."));
    goal.base64Png = EmbeddedMissionPicture();
    goal.goalFlag = WzMissionGoal::SURVIVE | WzMissionGoal::LAND;
    goal.landCarrier.Set("SHIP");
    sim->SetMissionGoal(goal);

    WzGuiMissionGoalDialogClass dlg;
    dlg.Initialize();
    ASSERT_EQ(KXOK, dlg.Create(sim.get(), 0));
    ASSERT_EQ(3, dlg.GetTabControl()->GetNumTab());
    ASSERT_LE(dlg.GetLeftX() + dlg.GetWidth(), resultWidth);
    ASSERT_LE(dlg.GetTopY() + dlg.GetHeight(), resultHeight) << dlg.GetWidth() << "x" << dlg.GetHeight();

    ClearDrawing(0.0f, 0.0f, 0.0f, 1.0f);
    UseWindowPixelDrawing();
    dlg.Show(nullptr);
    // The texts on the Description page with the picture to their right.
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, resultWidth, resultHeight), KX_TEST_DATA_DIR, "missiongoal_dialog", resultTolerance));
}

}  // namespace
