/*
 * Runs the real message box in an X11 window and answers it from outside with keys, clicks or a
 * close request. WzKeyMessageBox blocks the main thread, so a BoxUser acts from a second thread
 * over its own X connection once the box is seen on the screen. Ask ties the two together: it
 * shows the box, joins the thread, then checks that the box appeared and answered by itself.
 */
#include "platform/tests/x11_support.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "base/tests/kxrecordingoutput.h"
#include "menu/wzkeymessagebox.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "render/kxgl.h"
#include "render/tests/graphicscontext_support.h"

namespace {

// The window is opened under this title, and the second client finds it by the same title.
const char *const keyBoxTitle = "Key message box test";

// The user of a box: a second X client on a thread of its own, since the box blocks the main
// thread. It waits until the box's grey covers the window's bottom-right corner (read back
// from the X server), then acts once. A box that has not answered 10 s later is closed
// through the window manager's protocol, so a wrong box fails the test instead of hanging it.
class BoxUser {
public:
    using Action = std::function<void(X11TestClient &, Window)>;
    explicit BoxUser(Action action) : worker([this, action]() { Run(action); }) {}
    ~BoxUser() { Finish(); }
    // Ends the waiting loops and joins the thread. A second call, as from the destructor after
    // Ask, finds nothing left to join. The plain bools may be read once this has returned, since
    // the thread that writes them is gone.
    void Finish(void)
    {
        answered = true;
        if (worker.joinable()) {
            worker.join();
        }
    }
    static void Press(X11TestClient &client, Window window, KeySym symbol)
    {
        client.SendKey(window, symbol, true, 0);
        client.SendKey(window, symbol, false, 0);
        XSync(client.GetDisplay(), False);
    }

    std::atomic<bool> answered{false};
    bool sawGrey = false;
    bool rescued = false;

private:
    void Run(const Action &action)
    {
        X11TestClient client;
        const Window window = client.FindWindow(keyBoxTitle);
        if (window == 0) {
            // Without a window sawGrey stays false, and Ask reports that as a box that never
            // appeared.
            return;
        }
        const X11TestWindowPlace place = TestWindowPlace(keyBoxTitle);
        // Both waiting loops share this one deadline, so time spent waiting for the grey is taken
        // from the time left for the answer.
        const auto give = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!answered && !sawGrey && std::chrono::steady_clock::now() < give) {
            XImage *image = XGetImage(client.GetDisplay(), window, place.width - 2, place.height - 2, 1, 1, AllPlanes, ZPixmap);
            if (image != nullptr) {
                const unsigned long pixel = XGetPixel(image, 0, 0);
                XDestroyImage(image);
                // The pixel is taken apart as eight bits each of red, green and blue from the top
                // down. A value of 0x404040 gives 64 three times, inside the band of 60 to 68 that
                // allows for rounding; the black of SetUp gives 0.
                const long r = (long)((pixel >> 16) & 255), g = (long)((pixel >> 8) & 255), b = (long)(pixel & 255);
                sawGrey = (60 <= r && r <= 68 && 60 <= g && g <= 68 && 60 <= b && b <= 68);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (sawGrey) {
            action(client, window);
        }
        while (!answered && std::chrono::steady_clock::now() < give) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!answered) {
            rescued = true;
            // A close request answers the box as ESC does, so the main thread gets out of its loop
            // and the test can fail on rescued.
            client.SendCloseRequest(window);
            XSync(client.GetDisplay(), False);
        }
    }

    // Declared last on purpose: the thread starts as soon as this member is built, and by then the
    // flags it uses have their first values.
    std::thread worker;
};

class KeyMessageBoxX11Test : public GraphicsContextWindowTest {
protected:
    static void SetUpTestSuite()
    {
        KxRecordingOutput quiet;  // the start-up's notes on missing pictures
        OpenWindow(keyBoxTitle);
    }
    static void TearDownTestSuite() { CloseWindow(); }
    void SetUp() override
    {
        GraphicsContextWindowTest::SetUp();
        WzSwapBuffers();  // black on the screen, so that the box's grey shows it is up
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        WzSwapBuffers();
        WzPollDevice();
        // Reads both queues until each is empty, so that input left from an earlier case cannot
        // answer the next box. The calls take the keys out themselves, so the body stays empty.
        while (WzInkey() != WZKEY_NULL || WzInkeyChar() != 0) {
        }
    }

    int Ask(BoxUser &user, const char *second)
    {
        const int answer = WzKeyMessageBox("Question", "Overwrite the file?", "(Y)es", second);
        // The thread must be joined before sawGrey and rescued are read.
        user.Finish();
        EXPECT_TRUE(user.sawGrey) << "the box never covered the window";
        EXPECT_FALSE(user.rescued) << "the box did not answer";
        return answer;
    }
};

TEST_F(KeyMessageBoxX11Test, KeysTypedAtTheBoxAnswerIt)
{
    const struct {
        const char *second;
        KeySym key;
        int answer;
    } cases[] = {
        {"(N)o", XK_Return, 1}, {"(N)o", XK_y, 1}, {"(N)o", XK_Escape, 0}, {"(N)o", XK_n, 0}, {nullptr, XK_space, 1}, {nullptr, XK_Return, 1},
    };
    for (const auto &c : cases) {
        // The framework calls SetUp once per test, so it is repeated for each case. Otherwise the
        // grey of the previous box would still be on the screen and the key could be sent before
        // the new box is up.
        SetUp();
        BoxUser user([&c](X11TestClient &client, Window window) { BoxUser::Press(client, window, c.key); });
        EXPECT_EQ(c.answer, Ask(user, c.second)) << "key " << XKeysymToString(c.key);
    }
}

TEST_F(KeyMessageBoxX11Test, OneButtonBoxWaitsThroughEscAndN)
{
    std::atomic<bool> upAfterEscAndN{false};
    // The action needs the BoxUser it belongs to, which does not exist yet while the lambda is
    // written. The pointer is filled in before Ask shows the box, and the action waits for the
    // box's grey.
    BoxUser *self = nullptr;
    BoxUser user([&upAfterEscAndN, &self](X11TestClient &client, Window window) {
        BoxUser::Press(client, window, XK_Escape);
        BoxUser::Press(client, window, XK_n);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));  // many passes of the box
        // answered is set after the box has returned, so finding it false here means that neither
        // ESC nor N closed the box.
        upAfterEscAndN = !self->answered;
        BoxUser::Press(client, window, XK_space);
    });
    self = &user;
    EXPECT_EQ(1, Ask(user, nullptr));
    EXPECT_TRUE(upAfterEscAndN);
}

TEST_F(KeyMessageBoxX11Test, KeyTypedBeforeTheBoxDoesNotAnswerIt)
{
    WzPushKey(WZKEY_ENTER);  // would answer yes
    BoxUser user([](X11TestClient &client, Window window) { BoxUser::Press(client, window, XK_n); });
    // The answer tells which key counted: the early ENTER would give 1, the N typed at the box
    // gives 0.
    EXPECT_EQ(0, Ask(user, "(N)o"));
}

TEST_F(KeyMessageBoxX11Test, ClickOnTheSecondButtonAnswersNo)
{
    int width = 0, height = 0;
    WzGetWindowSize(width, height);
    WzKeyMessageBoxDialog layout;  // the same box, to know where its buttons are
    layout.Make("Question", "Overwrite the file?", "(Y)es", "(N)o", width, height);
    // The centre is copied out, so the other thread never touches the layout dialog.
    const WzVec2i c = layout.secondBtn->GetCenter();
    BoxUser user([c](X11TestClient &client, Window window) {
        // The pointer is moved onto the button before the press. The release carries Button1Mask
        // because an X event states the buttons held just before it.
        client.SendMotion(window, c.x, c.y, 0);
        client.SendButton(window, Button1, true, c.x, c.y, 0);
        client.SendButton(window, Button1, false, c.x, c.y, Button1Mask);
        XSync(client.GetDisplay(), False);
    });
    EXPECT_EQ(0, Ask(user, "(N)o"));
}

// Last: the window is gone afterwards.
TEST_F(KeyMessageBoxX11Test, ClosingTheWindowAnswersAsEsc)
{
    BoxUser user([](X11TestClient &client, Window window) {
        client.SendCloseRequest(window);
        XSync(client.GetDisplay(), False);
    });
    EXPECT_EQ(0, Ask(user, "(N)o"));
    EXPECT_EQ(0, WzCheckWindowOpen());
}

}  // namespace
