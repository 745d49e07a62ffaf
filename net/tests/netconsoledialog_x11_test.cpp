// The stand-by screens of the network run modes under the software renderer: the console
// with the server's or the client's menu and the console dialog at the window's top right
// corner, drawn as the run modes draw them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/wzconsole.h"
#include "app/wzcontrolassignment.h"
#include "base/tests/kxrecordingoutput.h"
#include "gui/tests/gui_support.h"
#include "net/tests/netserverfixture.h"
#include "net/wzguinetconsoledialog.h"
#include "net/wznetconsolemenu.h"
#include "render/tests/render_support.h"
#include "render/wzopengl.h"

namespace {

const char *const standByTitle = "Net console dialog test";
const int standByWidth = 960, standByHeight = 720;  // the program's default window
// Text edges may fall one step either way between software renderers.
const int standByTolerance = 8;

class NetConsoleDialogX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithFonts(standByTitle, 16); }
    static void TearDownTestSuite() { CloseTestWindowWithFonts(); }
    void SetUp() override
    {
        UseGuiScheme(0);
        assign.CleanUp();
        assign.BuildMapping();
        wzConsole.Clear();
        wzConsole.SetAutoFlush(KXFALSE);
    }
    void TearDown() override
    {
        wzConsole.SetDialog(nullptr);
        wzConsole.Clear();
        wzConsole.SetAutoFlush(KXTRUE);
    }
    // The console with the dialog over it, as the stand-by state shows it.
    KxBitmap DrawStandBy(WzGuiNetConsoleDialog &dlg)
    {
        dlg.AutoArrangeDialog(standByWidth);
        EXPECT_LE(0, dlg.GetLeftX()) << "the dialog fits the window: " << dlg.GetWidth();
        EXPECT_LE(dlg.GetLeftX() + dlg.GetWidth(), standByWidth);
        EXPECT_LE(dlg.GetHeight(), standByHeight);
        wzConsole.SetDialog(&dlg);
        ClearDrawing(0.0f, 0.0f, 0.0f, 1.0f);
        WzSet2DDrawing();
        wzConsole.Draw(nullptr);
        return ReadDrawnPixels(0, 0, standByWidth, standByHeight);
    }

    KxRecordingOutput output;  // the console's copy on the standard output stays out of the log
    WzControlAssignment assign;
    WzNetConsoleCommandQueue queue;
};

TEST_F(NetConsoleDialogX11Test, TheServerStandsByWithItsMenuAndDialog)
{
    WzTestNetServer net;
    net.Start();
    WzGuiServerDialog dlg;
    dlg.MakeDialog(&net.Sim(), net.server.get(), &net.cfg, &queue);
    dlg.address->SetText("192.0.2.1");  // the test machine's own address would vary
    dlg.port->SetText("7915");
    dlg.VirtualClick(KxString("endServer"));  // Confirm End Server enabled
    // The menu with a fixed address in place of the test machine's own.
    WzPrintServerMenu(assign, "TEST_JET", "RWY09_START", 1, KXTRUE, KXFALSE, 7915);
    std::vector<std::wstring> lines;
    for (long i = 0; i < wzConsole.GetNumLine() && wzConsole.GetLine(i)[0] != 0; ++i) {
        lines.push_back(wzConsole.GetLine(i));
    }
    wzConsole.Clear();
    for (const std::wstring &line : lines) {
        wzConsole.Output(line.c_str());
    }
    wzConsole.Output(L"");
    wzConsole.Output(L"SERVER ADDRESS: 192.0.2.1");
    wzConsole.Output(L"PORT=7915");
    EXPECT_TRUE(MatchesReferenceIn(DrawStandBy(dlg), KX_TEST_DATA_DIR, "server_standby", standByTolerance));
}

TEST_F(NetConsoleDialogX11Test, TheClientStandsByWithItsMenuAndDialog)
{
    WzTestNetServer net;  // for its simulation
    WzGuiClientDialog dlg;
    dlg.MakeDialog(&net.Sim(), &queue);
    dlg.iff[2]->SetCheck(KXTRUE);
    WzPrintClientMenu(assign, "TEST_JET", "AIR_START", 2);
    EXPECT_TRUE(MatchesReferenceIn(DrawStandBy(dlg), KX_TEST_DATA_DIR, "client_standby", standByTolerance));
}

}  // namespace
