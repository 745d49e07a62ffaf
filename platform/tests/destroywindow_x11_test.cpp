#include "platform/wzwindow.h"

#include "platform/tests/x11_support.h"

namespace {

const char *const title = "Window layer destroy test";

// Each window is opened inside a death test's child, so this process never has one.
void OpenDestroyFromOutsideAndPoll()
{
    OpenTestWindow(title);
    X11TestClient client;
    const Window window = client.FindWindow(title);
    if (window == 0) {
        return;
    }
    XDestroyWindow(client.GetDisplay(), window);
    for (int i = 0; i < 100; ++i) {
        client.DeliverToWindowLayer();
    }
}

TEST(DestroyWindowTest, AWindowDestroyedFromOutsideEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(OpenDestroyFromOutsideAndPoll(), testing::ExitedWithCode(1), "The window was destroyed.");
}

TEST(DestroyWindowTest, OpeningASecondWindowEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            OpenTestWindow(title);
            OpenTestWindow(title);
        },
        testing::ExitedWithCode(1), "Error! Window is already open.");
}

}  // namespace
