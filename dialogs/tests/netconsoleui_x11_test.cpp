// The server run mode with the program's windowed console under the software renderer: the
// console dialog that the run mode made stands at the window's top right corner, opaque over
// the console's lines, with the IFF and Lock Server boxes as the run mode's keys set them.
#include <gtest/gtest.h>

#include "app/wzconsole.h"
#include "base/tests/kxrecordingoutput.h"
#include "dialogs/wzguinetconsoleui.h"
#include "gui/tests/gui_support.h"
#include "gui/wzguibutton.h"
#include "gui/wzguistatic.h"
#include "net/tests/netrunmode.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "render/tests/render_support.h"
#include "render/wzopengl.h"

namespace {

const char *const netUiTitle = "Net console UI test";
const int netUiWidth = 1024, netUiHeight = 480;
// Text edges may fall one step either way between software renderers.
const int netUiTolerance = 8;

class NetConsoleUiX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithFonts(netUiTitle, 16); }
    static void TearDownTestSuite() { CloseTestWindowWithFonts(); }
    void SetUp() override { UseGuiScheme(0); }
    void TearDown() override
    {
        wzConsole.SetDialog(nullptr);
        wzConsole.Clear();
    }

    KxRecordingOutput output;  // the console's copy on the standard output stays out of the log
};

TEST_F(NetConsoleUiX11Test, TheServerRunModeShowsItsConsoleDialogAtTheTopRight)
{
    WzTestServerRunMode mode;
    WzNetConsoleUi::maker.Register(WzGuiNetConsoleUi::Make);  // over the fixture's test console
    mode.Make();
    ASSERT_TRUE(mode.Host());
    auto *ui = dynamic_cast<WzGuiNetConsoleUi *>(mode.loop->ui.get());
    ASSERT_NE(nullptr, ui);
    auto *dlg = dynamic_cast<WzGuiServerDialog *>(ui->GetConsoleDialog());
    ASSERT_NE(nullptr, dlg);
    while (WzInkey() != 0) {
    }
    for (int key : {WZKEY_C, WZKEY_3}) {  // Lock Server, IFF 3
        WzPushKey(key);
        mode.Frame();
    }
    ASSERT_EQ(KXTRUE, mode.loop->serverLocked);
    ASSERT_EQ(2, mode.loop->choice.join.iff);
    int width = 0, height = 0;
    WzGetWindowSize(width, height);
    ASSERT_EQ(netUiWidth, width);
    EXPECT_EQ(netUiWidth - dlg->GetWidth(), dlg->GetLeftX());
    EXPECT_EQ(0, dlg->GetTopY());
    ASSERT_LE(dlg->GetHeight(), netUiHeight);

    // The machine's own address and the free port vary: fixed texts stand in for them.
    dlg->address->SetText("192.0.2.1");
    dlg->port->SetText("7915");
    ClearDrawing(0.0f, 0.0f, 0.0f, 1.0f);
    WzSet2DDrawing();
    wzConsole.Draw(nullptr);
    // The dialog's top rows: the address, the port, the IFF buttons and the lock boxes.
    const int shownRows = 135;
    const KxBitmap drawn = ReadDrawnPixels(dlg->GetLeftX(), netUiHeight - shownRows, dlg->GetWidth(), shownRows);
    EXPECT_TRUE(MatchesReferenceIn(drawn, KX_TEST_DATA_DIR, "netconsoleui_server", netUiTolerance));
}

}  // namespace
