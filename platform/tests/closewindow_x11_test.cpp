/*
 * Sends close requests from a test client to one window and checks how the callback's answer
 * changes WzCheckWindowOpen. The tests share that window and the running count closeRequests, so
 * their order matters: the first expects the count to start at 0, and the last closes the window.
 */
#include "platform/wzwindow.h"

#include "platform/tests/x11_support.h"

namespace {

const char *const closeTitle = "Window layer close test";

int closeRequests = 0;
bool closeAnswer = false;

bool OnCloseWindow(void *context)
{
    ++closeRequests;
    *static_cast<int *>(context) += 1;
    return closeAnswer;
}

class CloseWindowTest : public ::testing::Test {
protected:
    // Once for the suite, not per test: opening a second window ends the program.
    static void SetUpTestSuite() { OpenTestWindow(closeTitle); }

    void SetUp() override
    {
        window = client.FindWindow(closeTitle);
        // A fatal failure here skips the test body, so no message goes to window 0.
        ASSERT_NE(window, 0u);
    }

    X11TestClient client;
    Window window = 0;
};

TEST_F(CloseWindowTest, AFalseAnswerKeepsTheWindowOpen)
{
    int contextCount = 0;
    WzRegisterCloseWindowCallBack(OnCloseWindow, &contextCount);
    closeAnswer = false;
    client.SendCloseRequest(window);
    client.DeliverToWindowLayer();
    EXPECT_EQ(closeRequests, 1);
    EXPECT_EQ(contextCount, 1);  // the callback gets its own context
    EXPECT_EQ(WzCheckWindowOpen(), 1);

    // A refusal is not remembered: the next request asks the callback again, taking the count from
    // 1 to 2.
    client.SendCloseRequest(window);
    client.DeliverToWindowLayer();
    EXPECT_EQ(closeRequests, 2);
    EXPECT_EQ(WzCheckWindowOpen(), 1);
}

TEST_F(CloseWindowTest, OtherClientMessagesAreNoCloseRequests)
{
    const int before = closeRequests;
    // Each message has half of a close request: the right message type with another protocol, then
    // the right atom under another type.
    client.SendClientMessage(window, "WM_PROTOCOLS", (long)XInternAtom(client.GetDisplay(), "WM_TAKE_FOCUS", False));
    client.SendClientMessage(window, "SOME_OTHER_MESSAGE", (long)XInternAtom(client.GetDisplay(), "WM_DELETE_WINDOW", False));
    client.DeliverToWindowLayer();
    EXPECT_EQ(closeRequests, before);
    EXPECT_EQ(WzCheckWindowOpen(), 1);
}

// Runs last: without a callback a close request is granted. The window then counts as
// closed, and stays usable until WzCloseWindow releases it.
TEST_F(CloseWindowTest, WithoutACallbackACloseRequestIsGranted)
{
    WzRegisterCloseWindowCallBack(nullptr, nullptr);
    client.SendCloseRequest(window);
    client.DeliverToWindowLayer();
    EXPECT_EQ(WzCheckWindowOpen(), 0);
    // The X server still has the window, although the window layer already counts it as closed.
    EXPECT_NE(client.FindWindow(closeTitle), 0u);
    WzSwapBuffers();
    WzPollDevice();
    WzCloseWindow();
    XSync(client.GetDisplay(), False);
    EXPECT_EQ(client.FindWindow(closeTitle), 0u);
}

}  // namespace
