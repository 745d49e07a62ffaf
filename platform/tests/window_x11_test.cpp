/*
 * Opens one real window on an X display and checks it from two sides: through the window layer and
 * OpenGL, and through X11TestClient, which sees what the server shows. The window is opened once
 * for the suite and shared, so the order of the tests matters: the initial state is checked before
 * other tests change it, and the window is closed at the end. Tests that compare shown pixels
 * draw, swap, let the client deliver and then read.
 */
#include "platform/wzwindow.h"

#include "base/tests/kxrecordingoutput.h"
#include "platform/tests/x11_support.h"

#include <GL/gl.h>
#include <X11/Xutil.h>

#include <string>
#include <vector>

namespace {

const char *const windowTitle = "Window layer test";
const X11TestWindowPlace place = TestWindowPlace(windowTitle);
const int windowLeft = place.left, windowTop = place.top, windowWidth = place.width, windowHeight = place.height;

std::vector<std::string> callOrder;  // the callbacks in the order they ran
int paintCount = 0;

bool OnOpenGLInitialization(void *context)
{
    // context is the pointer given at registration, so the entry records both which callback ran
    // and that its own pointer came back.
    callOrder.push_back(std::string("opengl ") + static_cast<const char *>(context));
    return true;
}

void OnAfterWindowCreation(void *context)
{
    callOrder.push_back(std::string("window ") + static_cast<const char *>(context));
}

void OnPaint(void *)
{
    ++paintCount;
}

struct Rgb {
    int r, g, b;
};

// A pixel of the window as the X server shows it, from the top left.
Rgb ShownPixel(X11TestClient &client, Window window, int x, int y)
{
    XImage *image = XGetImage(client.GetDisplay(), window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        ADD_FAILURE() << "cannot read the window at " << x << "," << y;
        return Rgb{-1, -1, -1};
    }
    const unsigned long pixel = XGetPixel(image, 0, 0);
    // The shifts fit a pixel with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7:
    // 0x804020 gives 128, 64, 32.
    const Rgb rgb = {(int)((pixel & image->red_mask) >> 16), (int)((pixel & image->green_mask) >> 8), (int)(pixel & image->blue_mask)};
    XDestroyImage(image);
    return rgb;
}

// A pixel of the drawn (back) buffer as OpenGL reads it, from the top left.
Rgb DrawnPixel(int x, int y)
{
    unsigned char rgba[4] = {0, 0, 0, 0};
    glReadBuffer(GL_BACK);
    // OpenGL counts rows from the bottom, so row 0 from the top is its row windowHeight - 1.
    glReadPixels(x, windowHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return Rgb{rgba[0], rgba[1], rgba[2]};
}

void ExpectPixel(const Rgb &actual, const Rgb &expected, const std::string &where)
{
    // One step of difference is allowed, since a colour passes through a float between 0 and 1 and
    // is rounded back to 8 bits.
    EXPECT_NEAR(actual.r, expected.r, 1) << where;
    EXPECT_NEAR(actual.g, expected.g, 1) << where;
    EXPECT_NEAR(actual.b, expected.b, 1) << where;
}

class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // static keeps the text alive after this function returns, as the callbacks get only the
        // pointer.
        static char name[] = "called";
        // The callbacks are registered before the window opens, because opening is what runs the
        // first two.
        WzRegisterOpenGLInitializationCallBack(OnOpenGLInitialization, name);
        WzRegisterAfterWindowCreationCallBack(OnAfterWindowCreation, name);
        WzRegisterOnPaintCallBack(OnPaint, nullptr);
        OpenTestWindow(windowTitle);
    }

    // Looks the window up by title on each call. A missing window fails the test without ending
    // it, and 0 is returned.
    Window Shown()
    {
        const Window window = client.FindWindow(windowTitle);
        EXPECT_NE(window, 0u) << "the window is not on the display";
        return window;
    }

    X11TestClient client;
};

TEST_F(WindowTest, OpensWithTheRequestedGeometryAndCallsTheCallbacksInOrder)
{
    EXPECT_EQ(WzCheckWindowOpen(), 1);
    int width = 0, height = 0, x = 0, y = 0;
    WzGetWindowSize(width, height);
    WzGetWindowPosition(x, y);
    EXPECT_EQ(width, windowWidth);
    EXPECT_EQ(height, windowHeight);
    EXPECT_EQ(x, windowLeft);
    EXPECT_EQ(y, windowTop);

    XWindowAttributes attributes;
    // The server is asked for the geometry as well, so a layer that merely remembered the request
    // would not pass.
    ASSERT_TRUE(XGetWindowAttributes(client.GetDisplay(), Shown(), &attributes));
    EXPECT_EQ(attributes.width, windowWidth);
    EXPECT_EQ(attributes.height, windowHeight);
    EXPECT_EQ(attributes.map_state, IsViewable);

    // Comparing the whole list shows that each of the two callbacks ran exactly once, the OpenGL
    // one first.
    EXPECT_EQ(callOrder, (std::vector<std::string>{"opengl called", "window called"}));
}

TEST_F(WindowTest, TheContextHasTheRequestedBuffersAndTheInitialState)
{
    GLint depthBits = 0, stencilBits = 0, viewport[4] = {0, 0, 0, 0};
    GLboolean doubleBuffered = GL_FALSE;
    GLfloat clearColour[4] = {0, 0, 0, 0};
    // These queries read the context that is current on this thread, as opening the window left
    // it.
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);

    EXPECT_GE(depthBits, 24);  // the software renderer offers 24 bits of depth and a stencil
    EXPECT_EQ(stencilBits, 8);
    EXPECT_EQ(doubleBuffered, GL_TRUE);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], windowWidth);
    EXPECT_EQ(viewport[3], windowHeight);
    EXPECT_FLOAT_EQ(clearColour[0], 1.0f);
    EXPECT_FLOAT_EQ(clearColour[1], 1.0f);
    EXPECT_FLOAT_EQ(clearColour[2], 1.0f);
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_FALSE);
    // Read last, so that an error raised by one of the queries above shows too.
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(WindowTest, AClearedAndSwappedFrameIsShown)
{
    const Window window = Shown();
    const Rgb colours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {128, 64, 32}, {255, 255, 255}};
    for (const Rgb &colour : colours) {
        const std::string name = "colour " + std::to_string(colour.r) + "," + std::to_string(colour.g) + "," + std::to_string(colour.b);
        glClearColor(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The four corners catch a frame that is a pixel short or shifted, which the centre alone
        // would miss.
        const int points[][2] = {{0, 0}, {windowWidth - 1, 0}, {windowWidth / 2, windowHeight / 2}, {0, windowHeight - 1}, {windowWidth - 1, windowHeight - 1}};
        // The back buffer is read before the swap, because its contents are undefined afterwards.
        for (const auto &p : points) {
            ExpectPixel(DrawnPixel(p[0], p[1]), colour, name + " drawn at " + std::to_string(p[0]) + "," + std::to_string(p[1]));
        }
        WzSwapBuffers();
        client.DeliverToWindowLayer();  // the server has drawn the frame before it is read
        for (const auto &p : points) {
            ExpectPixel(ShownPixel(client, window, p[0], p[1]), colour, name + " shown at " + std::to_string(p[0]) + "," + std::to_string(p[1]));
        }
    }
}

// A frame swapped later shows only when the pending frame is shown, once; a frame swapped
// at once replaces a pending one.
TEST_F(WindowTest, AFrameSwappedLaterShowsWhenThePendingFrameIsShown)
{
    const Window window = Shown();
    const int x = windowWidth / 2, y = windowHeight / 2;
    const auto clear = [](const Rgb &colour) {
        glClearColor(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    };
    // Delivers first, so that the swap has reached the server before the pixel is read.
    const auto expectShown = [&](const Rgb &colour, const std::string &when) {
        client.DeliverToWindowLayer();
        ExpectPixel(ShownPixel(client, window, x, y), colour, when);
    };
    const Rgb red = {255, 0, 0}, green = {0, 255, 0}, blue = {0, 0, 255}, white = {255, 255, 255};

    clear(red);
    WzSwapBuffers();
    expectShown(red, "swapped at once");
    clear(green);
    WzSwapBuffersLater();
    expectShown(red, "swapped later, not shown yet");
    ExpectPixel(DrawnPixel(x, y), green, "the pending frame is kept in the back buffer");
    WzShowPendingFrame();
    expectShown(green, "the pending frame shown");
    // Blue is drawn but not handed over, so a call that swapped without a pending frame would show
    // it.
    clear(blue);
    WzShowPendingFrame();
    expectShown(green, "nothing pending after it was shown");

    // Blue becomes the pending frame, white overwrites it in the same back buffer, and the swap at
    // once has to drop the pending mark. If the mark stayed, the last WzShowPendingFrame would
    // bring up red.
    WzSwapBuffersLater();
    clear(white);
    WzSwapBuffers();
    expectShown(white, "swapped at once over a pending frame");
    clear(red);
    WzShowPendingFrame();
    expectShown(white, "the pending frame was replaced");
}

// The initial projection is in window pixels with y growing downward from the top left.
TEST_F(WindowTest, DrawingCoordinatesStartAtTheTopLeft)
{
    const Window window = Shown();
    // With lighting on, the colour given to glColor3ub would not be the one drawn. Lighting is on
    // again at the end for the tests that follow.
    glDisable(GL_LIGHTING);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3ub(255, 0, 0);
    glRecti(0, 0, 40, 30);
    glColor3ub(0, 0, 255);
    // The rectangle starts 41 pixels before the right edge and 31 before the bottom one, so the
    // point 10 pixels from both lies well inside it.
    glRecti(windowWidth - 41, windowHeight - 31, windowWidth - 1, windowHeight - 1);
    WzSwapBuffers();
    client.DeliverToWindowLayer();

    ExpectPixel(ShownPixel(client, window, 10, 10), Rgb{255, 0, 0}, "top left");
    ExpectPixel(ShownPixel(client, window, windowWidth - 10, windowHeight - 10), Rgb{0, 0, 255}, "bottom right");
    // The two remaining corners are white only if neither axis is flipped: with y growing upward,
    // the red rectangle would land at the bottom left.
    ExpectPixel(ShownPixel(client, window, windowWidth - 10, 10), Rgb{255, 255, 255}, "top right");
    ExpectPixel(ShownPixel(client, window, 10, windowHeight - 10), Rgb{255, 255, 255}, "bottom left");
    glEnable(GL_LIGHTING);
}

TEST_F(WindowTest, APushedPaintEventExposesTheWindowAtTheNextPoll)
{
    // Exposures left over from opening the window or from earlier tests are taken and cleared
    // first, so that they do not count below.
    WzPollDevice();
    WzCheckWindowExposure();
    const int paintsBefore = paintCount;

    WzPushOnPaintEvent();
    WzPollDevice();
    EXPECT_EQ(WzCheckWindowExposure(), 1);
    EXPECT_EQ(WzCheckWindowExposure(), 0);  // reading clears it
    // The count may grow by more than one, as the server can send exposures of its own.
    EXPECT_GE(paintCount, paintsBefore + 1);
}

TEST_F(WindowTest, UnsupportedWindowChangesSaySorry)
{
    // WzSetWindowTitle takes an argument, so it is wrapped in a lambda; without captures that
    // converts to the same plain function pointer as the others.
    const struct {
        void (*call)(void);
        const char *printed;
    } cases[] = {
        {[] { WzSetWindowTitle("New title"); }, "Sorry. WzSetWindowTitle not supported on this platform yet\n"},
        {WzMaximizeWindow, "Sorry. WzMaximizeWindow not supported on this platform yet\n"},
        {WzUnmaximizeWindow, "Sorry. WzUnmaximizeWindow not supported on this platform yet\n"},
        {WzMakeFullScreen, "Sorry. WzMakeFullScreen not supported on this platform yet\n"},
    };
    for (const auto &c : cases) {
        // A new recorder for each case keeps the output of one call apart from that of the next.
        KxRecordingOutput recorded;
        c.call();
        EXPECT_EQ(recorded.Take(), c.printed);
    }
    int width = 0, height = 0;
    WzGetWindowSize(width, height);
    EXPECT_EQ(width, windowWidth);
    EXPECT_EQ(height, windowHeight);
    EXPECT_NE(client.FindWindow(windowTitle), 0u);  // the title stayed
}

TEST_F(WindowTest, ThereIsNoTouchAndNoNativeTextInput)
{
    EXPECT_EQ(WzGetNumCurrentTouch(), 0);
    EXPECT_EQ(WzGetCurrentTouch(), nullptr);
    EXPECT_FALSE(WzIsNativeTextInputAvailable());
    WzOpenNativeTextInput(0, 0, 100, 20);
    WzSetNativeTextInputText(L"typed");
    EXPECT_EQ(WzGetNativeTextInputTextLength(), 0);
    // The buffer starts out filled, so the empty text has to be written by the call; one that did
    // nothing would leave the x.
    wchar_t text[4] = {L'x', L'y', L'z', 0};
    WzGetNativeTextInputText(text, 4);
    EXPECT_EQ(text[0], L'\0');
    // A null buffer of length 0 has to be accepted without a write.
    WzGetNativeTextInputText(nullptr, 0);
    EXPECT_EQ(WzGetNativeTextInputEvent(), 0);
    WzCloseNativeTextInput();
}

// Runs last: closing ends the window for good, and the layer stays safe to call.
TEST_F(WindowTest, ClosingReleasesTheWindow)
{
    WzCloseWindow();
    EXPECT_EQ(WzCheckWindowOpen(), 0);
    XSync(client.GetDisplay(), False);
    EXPECT_EQ(client.FindWindow(windowTitle), 0u);

    // With the window gone, these calls still have to return, and the key queries report no input.
    WzPollDevice();
    WzSwapBuffers();
    EXPECT_EQ(WzInkey(), 0);
    EXPECT_EQ(WzInkeyChar(), 0);
    // length starts at -1 and bytes at a non-null address, so the 0 and the null pointer checked
    // below can only have come from the call.
    long long length = -1;
    char *bytes = reinterpret_cast<char *>(&length);
    WzX11GetClipBoardString(length, bytes);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(bytes, nullptr);
}

}  // namespace
