// The mouse in user control, sent to a window: the current in-flight dialog takes the
// button presses over it (its button is clicked) and they fire no mouse-button function,
// while a press beside it, or with no dialog, fires the function assigned to the button.
#include <gtest/gtest.h>

#include <memory>

#include "platform/wzwindow.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzguiinflightdialog.h"
#include "sim/wzsimulation.h"

// The X headers last: their macro CurrentTime would clash with the simulation's clock.
#include "platform/tests/x11_support.h"

namespace {

const char *const mouseTitle = "User control mouse test";

// A dialog in the window's top left corner with one push button, counting its clicks.
class OneButtonDialog : public WzGuiInFlightDialog {
public:
    OneButtonDialog()
    {
        SetTopLeftCorner(0, 0);
        btn = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, "Go", KXTRUE);
        Fit();
    }
    void OnButtonClick(WzGuiButton *clicked) override { clicks += (clicked == btn ? 1 : 0); }
    WzGuiButton *btn;
    int clicks = 0;
};

// A simulation whose pause follows the mouse's left button (joystick slot 7, button 0).
class UserControlMouseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindow(mouseTitle); }

    void SetUp() override
    {
        window = client.FindWindow(mouseTitle);
        ASSERT_NE(window, 0u);
        client.DeliverToWindowLayer();
        int lb, mb, rb, x, y;
        while (WzGetMouseEvent(lb, mb, rb, x, y) != WZMOUSEEVENT_NONE) {
        }
        while (WzInkey() != 0) {
        }
        sim = fixture.MakeSimulation();
        WzControlAssignment &ctl = sim->GetUserControl().GetControlAssignment();
        ASSERT_EQ(KXOK, ctl.AddTriggerAssignment(WZMOUSEJOYSTICK, 0, WZBUTTONFUNCTION_PAUSESIMULATION));
        ctl.BuildMapping();
    }

    // One press and release of the left button at (x, y), each followed by a pass.
    void Click(int x, int y)
    {
        double dt = 0.02;
        client.SendButton(window, Button1, true, x, y, 0);
        client.DeliverToWindowLayer();
        sim->GetUserControl().SimControlByUser(dt, WZUSERCONTROL_FULL);
        client.SendButton(window, Button1, false, x, y, Button1Mask);
        client.DeliverToWindowLayer();
        sim->GetUserControl().SimControlByUser(dt, WZUSERCONTROL_FULL);
    }

    X11TestClient client;
    Window window = 0;
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
};

TEST_F(UserControlMouseTest, APressOverTheDialogIsTheDialogsAlone)
{
    OneButtonDialog dlg;
    const int inX = dlg.btn->GetX0() + dlg.btn->GetWidth() / 2, inY = dlg.btn->GetY0() + dlg.btn->GetHeight() / 2;
    int w = 0, h = 0;
    WzGetWindowSize(w, h);
    ASSERT_EQ(KXTRUE, dlg.IsMouseOnDialog(inX, inY));
    ASSERT_EQ(KXFALSE, dlg.IsMouseOnDialog(w - 4, h - 4));
    const struct {
        const char *what;
        WzGuiInFlightDialog *current;
        int x, y;
        int clicks;
        KXBOOL paused;
    } cases[] = {
        {"over the dialog", &dlg, inX, inY, 1, KXFALSE},
        {"beside the dialog", &dlg, w - 4, h - 4, 1, KXTRUE},
        {"no dialog", nullptr, inX, inY, 1, KXFALSE},  // the press pauses again: back on
    };
    for (const auto &c : cases) {
        sim->SetCurrentInFlightDialog(c.current);
        Click(c.x, c.y);
        EXPECT_EQ(c.clicks, dlg.clicks) << c.what;
        EXPECT_EQ(c.paused, sim->Paused()) << c.what;
    }
    sim->SetCurrentInFlightDialog(nullptr);
}

}  // namespace
