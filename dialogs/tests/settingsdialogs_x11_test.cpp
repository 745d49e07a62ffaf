// The settings dialogs drawn under the software renderer with the toolkit's built-in font:
// the flight configuration dialog's Defaults page on the chooser catalogue and the
// control-assignment dialog with the standard assignment, each against its reference picture.
#include "platform/tests/x11_support.h"

#include "base/tests/kxrecordingoutput.h"
#include "dialogs/tests/dialogs_support.h"
#include "dialogs/wzguiconfigdialog.h"
#include "dialogs/wzguikeyassigndialogclass.h"
#include "gui/tests/gui_support.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"

namespace {

const char *const settingsTitle = "Settings dialogs test";
const int settingsWidth = 1024, settingsHeight = 768;
// Text edges may fall one step either way between software renderers.
const int settingsTolerance = 8;

class SettingsDialogsX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithSharedRenderers(settingsTitle); }
    static void TearDownTestSuite() { CloseTestWindowWithSharedRenderers(); }
    void SetUp() override
    {
        ASSERT_NE(nullptr, KxGLSLSharedPlain2DRenderer());
        UseGuiScheme(0);
    }
    // The dialog drawn at the window's top left on a dark grey window, read back whole.
    static KxBitmap SettingsFrame(const WzGuiDialog &dlg)
    {
        EXPECT_LE(dlg.GetLeftX() + dlg.GetWidth(), settingsWidth);
        EXPECT_LE(dlg.GetTopY() + dlg.GetHeight(), settingsHeight);
        ClearDrawing(0.25f, 0.25f, 0.25f, 1.0f);
        UseWindowPixelDrawing();
        dlg.Show(nullptr);
        const int w = dlg.GetLeftX() + dlg.GetWidth(), h = dlg.GetTopY() + dlg.GetHeight();
        return ReadDrawnPixels(0, settingsHeight - h, w, h);
    }

    KxRecordingOutput quiet;
};

TEST_F(SettingsDialogsX11Test, TheConfigurationDefaultsPageShowsTheCataloguesChoices)
{
    ChooserCatalogue catalogue;
    WzFlightConfig cfg;
    cfg.defAirplane.Set("TEST_PROP");
    cfg.defField.Set("WEST_AIRBASE");
    cfg.defStartPos.Set("RAMP");
    cfg.env = WZNIGHT;
    WzGuiConfigDialog dlg;
    dlg.MakeDialog(&catalogue.World(), cfg);
    dlg.InitializeDialog(&catalogue.World(), cfg);
    EXPECT_TRUE(MatchesReferenceIn(SettingsFrame(dlg), KX_TEST_DATA_DIR, "config_dialog_defaults", settingsTolerance));
}

TEST_F(SettingsDialogsX11Test, TheAssignmentDialogShowsTheStandardAxes)
{
    WzGuiKeyAssignDialogClass dlg;
    dlg.Make();
    dlg.Initialize();
    dlg.axisFuncList->Select(1);
    dlg.axisList->Select(1);
    EXPECT_TRUE(MatchesReferenceIn(SettingsFrame(dlg), KX_TEST_DATA_DIR, "key_assign_dialog", settingsTolerance));
}

}  // namespace
