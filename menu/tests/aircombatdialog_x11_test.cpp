// The air-combat dialog drawn under the software renderer on the sample data, as the
// Simulation menu opens it: the field and slot rows with AOMORI's north and south starts
// chosen, over the top-down picture of AOMORI with the player's start marked.
#include "platform/tests/x11_support.h"

#include "app/shared/wzfilename.h"
#include "app/wzflightconfig.h"
#include "base/tests/kxrecordingoutput.h"
#include "dialogs/tests/dialogs_support.h"
#include "gui/tests/gui_support.h"
#include "gui/wzguidroplist.h"
#include "menu/wzguiaircombatdialog.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"

namespace {

const char *const title = "Air combat dialog test";
const int width = 960, height = 720;  // the program's default window
// Edges of lit triangles and text may fall one step either way between software renderers.
const int tolerance = 8;

class AirCombatDialogX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithSharedRenderers(title); }
    static void TearDownTestSuite() { CloseTestWindowWithSharedRenderers(); }
    void SetUp() override
    {
        WzTestFreshConfigFile(WzGetOptionFile);  // no option file: the field picture is on
        ASSERT_NE(nullptr, KxGLSLSharedPlain2DRenderer());
        UseGuiScheme(0);
    }

    SampleCatalogue sample;  // the working directory is runtime/ meanwhile
};

TEST_F(AirCombatDialogX11Test, TheDialogShowsItsSlotsOverTheFieldWithThePlayersStart)
{
    WzFlightConfig cfg;
    cfg.defField.Set("AOMORI");
    cfg.defAirplane.Set("F-16_FIGHTING_FALCON");
    WzGuiAirCombatDialog dlg;
    {
        KxRecordingOutput quiet;
        dlg.Make(&sample.World());
        dlg.Initialize(&sample.World(), cfg);
    }
    ASSERT_EQ("NORTH10000_01", std::string(dlg.playerStpList->GetSelectedString().Txt()));
    ASSERT_EQ("SU-27_FLANKER", std::string(dlg.enemyAirList[0]->GetSelectedString().Txt()));
    ASSERT_EQ(KXTRUE, dlg.IsStartPosMarkerValid());
    ASSERT_LE(dlg.GetLeftX() + dlg.GetWidth(), width);
    ASSERT_LE(dlg.GetTopY() + dlg.GetHeight(), height) << dlg.GetWidth() << "x" << dlg.GetHeight();

    ClearDrawing(0.0f, 0.0f, 0.0f, 1.0f);
    UseWindowPixelDrawing();
    dlg.Show(nullptr);
    // The dialog with every row, and below it the field with the cross at the player's start.
    const int below = dlg.GetTopY() + dlg.GetHeight();
    EXPECT_TRUE(
        MatchesReferenceIn(ReadDrawnPixels(dlg.GetLeftX(), height - below, dlg.GetWidth(), dlg.GetHeight()), KX_TEST_DATA_DIR, "aircombat_dialog", tolerance));
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(490, height - below - 48, 160, 48), KX_TEST_DATA_DIR, "aircombat_field", tolerance));
}

}  // namespace
