#include "platform/wzwindow.h"

#include "platform/tests/x11_support.h"

namespace {

const char *const destroyTitle = "Window layer destroy test";

// Each window is opened inside a death test's child, so this process never has one.
void OpenDestroyFromOutsideAndPoll()
{
    OpenTestWindow(destroyTitle);
    X11TestClient client;
    const Window window = client.FindWindow(destroyTitle);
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
            OpenTestWindow(destroyTitle);
            OpenTestWindow(destroyTitle);
        },
        testing::ExitedWithCode(1), "Error! Window is already open.");
}

int errorsSeen = 0;  // by the handler set before the tolerance

int CountError(Display *, XErrorEvent *)
{
    ++errorsSeen;
    return 0;
}

// Windows of the programs running beside this one come and go while the test client looks
// through the screen's top-level windows. A window gone between the list and the question
// about it is passed over, not the end of the program (this process has no window layer,
// so Xlib's default handler is the one in place); the handler set before comes back.
TEST(X11TestClientTest, AWindowThatVanishesDuringTheSearchIsPassedOver)
{
    X11TestClient client;
    Display *display = client.GetDisplay();
    ASSERT_NE(nullptr, display);
    Display *other = XOpenDisplay(nullptr);  // the program whose window goes away
    ASSERT_NE(nullptr, other);
    const Window gone = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(other, gone);
    XSync(other, False);

    char *name = nullptr;
    {
        X11VanishedWindowTolerance vanishing(display);
        EXPECT_EQ(0, XFetchName(display, gone, &name));
        XWindowAttributes attributes;
        EXPECT_EQ(0, XGetWindowAttributes(display, gone, &attributes));
        XSync(display, False);
        EXPECT_EQ(2, vanishing.GetNumVanished());
    }
    EXPECT_EQ(0u, client.FindWindow("No window has this title"));

    int (*before)(Display *, XErrorEvent *) = XSetErrorHandler(CountError);
    {
        X11VanishedWindowTolerance vanishing(display);
        XFetchName(display, gone, &name);
    }
    EXPECT_EQ(0, errorsSeen) << "the tolerance took the error while it lived";
    XFetchName(display, gone, &name);
    XSync(display, False);
    EXPECT_EQ(1, errorsSeen) << "then the handler set before takes them again";
    XSetErrorHandler(before);
    XCloseDisplay(other);
}

}  // namespace
