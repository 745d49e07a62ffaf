// The network configuration and start dialogs drawn under the software renderer as the
// menu shows them: the configuration's first page, and both start dialogs filled from the
// settings.
#include "platform/tests/x11_support.h"

#include "app/wznetconfig.h"
#include "dialogs/tests/dialogs_support.h"
#include "dialogs/wzguinetconfigdialog.h"
#include "dialogs/wzguinetstartdialogs.h"
#include "gui/tests/gui_support.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"

namespace {

const char *const netDialogsTitle = "Net dialogs test";
const int netDialogsWidth = 800, netDialogsHeight = 640;
// Text edges may fall one step either way between software renderers.
const int netDialogsTolerance = 8;

class NetDialogsX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithSharedRenderers(netDialogsTitle); }
    static void TearDownTestSuite() { CloseTestWindowWithSharedRenderers(); }
    void SetUp() override
    {
        ASSERT_NE(nullptr, KxGLSLSharedPlain2DRenderer());
        UseGuiScheme(0);
        cfg.defUser.Set("alice");
        cfg.defHost.Set("192.0.2.1");
        cfg.defField.Set("EAST_AIRBASE");
    }
    // One frame of the dialog at the top left over the menu's grey, compared with the reference.
    static void ExpectDialogFrame(WzGuiDialog &dlg, const char *reference)
    {
        dlg.Move(0, 0);
        ASSERT_LE(dlg.GetWidth(), netDialogsWidth);
        ASSERT_LE(dlg.GetHeight(), netDialogsHeight);
        ClearDrawing(0.25f, 0.25f, 0.25f, 1.0f);
        UseWindowPixelDrawing();
        dlg.Show(nullptr);
        EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, netDialogsWidth, netDialogsHeight), KX_TEST_DATA_DIR, reference, netDialogsTolerance));
    }

    WzNetConfig cfg;
};

TEST_F(NetDialogsX11Test, TheConfigurationOpensOnItsGeneralPage)
{
    ChooserCatalogue catalogue;
    WzGuiNetConfigDialog dlg;
    dlg.MakeDialog();
    dlg.InitializeDialog(&catalogue.World(), cfg);
    ExpectDialogFrame(dlg, "netconfig_general");
}

TEST_F(NetDialogsX11Test, TheStartDialogsShowTheirSettings)
{
    ChooserCatalogue catalogue;
    WzGuiStartServerDialog server;
    server.Make(&catalogue.World(), cfg);
    ExpectDialogFrame(server, "start_server");
    WzGuiStartClientDialog client;
    client.Make(cfg);
    ExpectDialogFrame(client, "start_client");
}

}  // namespace
