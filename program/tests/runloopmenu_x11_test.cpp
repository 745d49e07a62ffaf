#include "platform/tests/x11_support.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/wzconsole.h"
#include "app/shared/wzfilename.h"
#include "app/wzoption.h"
#include "base/tests/kxrecordingoutput.h"
#include "platform/wzwindow.h"
#include "program/tests/runloop_support.h"
#include "program/wzrunloop.h"
#include "render/kxgl.h"
#include "render/tests/render_support.h"
#include "render/wzfontrenderer.h"

namespace {

const char *const runLoopTitle = "Run loop menu test";
const int runLoopWidth = 160, runLoopHeight = 120;
const Rgba menuGrey{64, 64, 64, 255};  // the menu's background, grey level 0.25
const Rgba titleRed{200, 40, 40, 255};

// A picture of one colour, written as a PNG file.
bool WritePicture(const std::string &path, int w, int h, const Rgba &col)
{
    KxBitmap bmp;
    if (bmp.PrepareBitmap(w, h) != KXOK) {
        return false;
    }
    bmp.Clear((unsigned char)col.r, (unsigned char)col.g, (unsigned char)col.b, (unsigned char)col.a);
    FILE *fp = fopen(path.c_str(), "wb");
    if (fp == nullptr) {
        return false;
    }
    const int written = bmp.SavePng(fp);
    return fclose(fp) == 0 && written == 1;
}

// Each test runs in a program directory of its own (its misc/ pictures) with a configuration
// directory of its own (its option file), and makes its run loop after writing them.
class RunLoopMenuX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithSharedRenderers(runLoopTitle); }
    static void TearDownTestSuite() { CloseTestWindowWithSharedRenderers(); }
    void SetUp() override
    {
        char pattern[] = "/tmp/kx_runloopmenu_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        programDir = pattern;
        std::filesystem::create_directory(programDir + "/misc");
        ASSERT_NE(nullptr, getcwd(cwd, sizeof(cwd)));
        ASSERT_EQ(0, chdir(programDir.c_str()));
        window = client.FindWindow(runLoopTitle);
        ASSERT_NE(0u, window);
        wzConsole.Clear();
        while (WzInkey() != 0 || WzInkeyChar() != 0) {
        }
    }
    void TearDown() override
    {
        if (loop != nullptr) {
            loop->SetMainCanvas(nullptr);
        }
        delete loop;
        WzOption::SetLanguageStringOverrideFromCommandLine("");
        EXPECT_EQ(0, chdir(cwd));
        std::error_code ignored;
        std::filesystem::remove_all(programDir, ignored);
    }
    void SaveOption(KXBOOL backPicture, int fontHeight)
    {
        WzOption option;
        option.backPicture = backPicture;
        option.fontHeight = fontHeight;
        ASSERT_EQ(KXOK, option.Save(WzGetOptionFile()));
    }
    void MakeRunLoop(void)
    {
        loop = new WzRunLoop(WzRunLoop::StepByStepInitializationOption());
        loop->Initialize(WzWorld::InitializationOption());
        canvas.SetWindowSize(runLoopWidth, runLoopHeight, KXTRUE);
        loop->SetMainCanvas(&canvas);
    }
    // A pixel of what the window shows, from its top left.
    Rgba Shown(int x, int y)
    {
        glFinish();
        XSync(client.GetDisplay(), False);
        Rgba rgba{-1, -1, -1, -1};
        XImage *image = XGetImage(client.GetDisplay(), window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image != nullptr) {
            const unsigned long pixel = XGetPixel(image, 0, 0);
            XDestroyImage(image);
            rgba = Rgba{(int)((pixel >> 16) & 255), (int)((pixel >> 8) & 255), (int)(pixel & 255), 255};
        }
        return rgba;
    }
    // Pixels near white in the window's lower half, where the console writes its newest lines.
    int ConsoleInk(void)
    {
        glFinish();
        XSync(client.GetDisplay(), False);
        int n = 0;
        XImage *image = XGetImage(client.GetDisplay(), window, 0, runLoopHeight / 2, runLoopWidth, runLoopHeight / 2, AllPlanes, ZPixmap);
        if (image != nullptr) {
            for (int y = 0; y < runLoopHeight / 2; ++y) {
                for (int x = 0; x < runLoopWidth; ++x) {
                    const unsigned long pixel = XGetPixel(image, x, y);
                    n += (((pixel >> 16) & 255) > 200 && ((pixel >> 8) & 255) > 200 && (pixel & 255) > 200) ? 1 : 0;
                }
            }
            XDestroyImage(image);
        }
        return n;
    }
    void ShowRed(void)
    {
        ClearDrawing(1.0f, 0.0f, 0.0f, 1.0f);
        WzSwapBuffers();
        ClearDrawing(1.0f, 0.0f, 0.0f, 1.0f);
    }

    TestConfigDir config;
    KxRecordingOutput output;
    X11TestClient client;
    Window window = 0;
    std::string programDir;
    char cwd[4096] = {};
    RunLoopTestCanvas canvas;
    WzRunLoop *loop = nullptr;
};

// The menu frame is drawn only once the first menu step has finished, then on the grey.
TEST_F(RunLoopMenuX11Test, NothingIsDrawnBeforeTheFirstMenuStep)
{
    SaveOption(KXFALSE, 16);
    MakeRunLoop();
    ShowRed();
    loop->Draw();
    EXPECT_TRUE(PixelNear(Shown(runLoopWidth / 2, runLoopHeight / 2), Rgba{255, 0, 0, 255}, 2));
    ASSERT_EQ(1, loop->RunOneStep());
    loop->Draw();
    EXPECT_TRUE(PixelNear(Shown(runLoopWidth / 2, runLoopHeight / 2), menuGrey, 2));
}

// The title picture tiles the window behind the menu while the option asks for it and the
// canvas does not ask for the console; the console's lines show on the grey when the canvas
// asks for them, and in place of a picture of index 00 that is missing or does not read.
// With the option off and the console not asked for, the grey shows alone.
TEST_F(RunLoopMenuX11Test, TitlePictureOrConsoleBehindTheMenu)
{
    enum FILEKIND { NONE, GOOD, DAMAGED };
    const struct {
        KXBOOL backPicture;
        FILEKIND file;
        KXBOOL showConsole;
        Rgba shown;
        bool console;
    } cases[] = {
        {KXTRUE, GOOD, KXFALSE, titleRed, false}, {KXTRUE, GOOD, KXTRUE, menuGrey, true},  {KXFALSE, GOOD, KXFALSE, menuGrey, false},
        {KXFALSE, GOOD, KXTRUE, menuGrey, true},  {KXTRUE, NONE, KXFALSE, menuGrey, true}, {KXTRUE, DAMAGED, KXFALSE, menuGrey, true},
    };
    WzSetFont("", 16);
    const std::string picture = programDir + "/misc/title00.png";
    for (const auto &c : cases) {
        std::filesystem::remove(picture);
        if (c.file == GOOD) {
            ASSERT_TRUE(WritePicture(picture, 16, 16, titleRed));
        } else if (c.file == DAMAGED) {
            FILE *fp = fopen(picture.c_str(), "wb");
            ASSERT_NE(nullptr, fp);
            fputs("\x89PNG\r\n\x1a\nnot a picture", fp);
            fclose(fp);
        }
        SaveOption(c.backPicture, 16);
        delete loop;
        MakeRunLoop();
        canvas.showConsole = c.showConsole;
        wzConsole.Clear();
        for (int i = 0; i < 4; ++i) {
            wzConsole.Printf("MMMMMMMMMMMMMMMM\n");
        }
        ASSERT_EQ(1, loop->RunOneStep());
        loop->Draw();
        for (const int x : {1, runLoopWidth - 2}) {
            EXPECT_TRUE(PixelNear(Shown(x, runLoopHeight / 2), c.shown, 3)) << "option " << c.backPicture << " file " << c.file << " x " << x;
        }
        EXPECT_EQ(c.console, ConsoleInk() > 20) << "option " << c.backPicture << " file " << c.file << " console " << c.showConsole;
    }
    wzConsole.Clear();
}

// In the Japanese interface (and only there) the new-flight picture shows below the middle
// of the window, blinking green and black every 300 ms.
TEST_F(RunLoopMenuX11Test, MessagePictureBlinksInTheJapaneseInterface)
{
    ASSERT_TRUE(WritePicture(programDir + "/misc/newfltmsg.png", 24, 8, Rgba{255, 0, 0, 255}));
    SaveOption(KXFALSE, 16);
    for (const char *language : {"ja", "jap"}) {
        WzOption::SetLanguageStringOverrideFromCommandLine(language);
        delete loop;
        MakeRunLoop();
        const int x = 4, y = runLoopHeight / 2 + wzAsciiRenderer.GetFontHeight() + 4;
        bool green = false, black = false;
        const bool japanese = std::string(language) == "ja";
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(japanese ? 1500 : 400);
        while (!(green && black) && std::chrono::steady_clock::now() < end) {
            ASSERT_EQ(1, loop->RunOneStep());
            if (loop->NeedRedraw() == KXTRUE) {
                loop->Draw();
            }
            const Rgba at = Shown(x, y);
            green = green || PixelNear(at, Rgba{0, 255, 0, 255}, 2);
            black = black || PixelNear(at, Rgba{0, 0, 0, 255}, 2);
        }
        if (japanese) {
            EXPECT_TRUE(green && black) << "green " << green << " black " << black;
        } else {
            EXPECT_FALSE(green || black) << language;
            EXPECT_TRUE(PixelNear(Shown(x, y), menuGrey, 2)) << language;
        }
    }
}

// The window's keys, held modifiers, typed characters and mouse buttons reach the canvas
// in the step after they arrived.
TEST_F(RunLoopMenuX11Test, WindowInputReachesTheCanvas)
{
    SaveOption(KXFALSE, 16);
    MakeRunLoop();
    ASSERT_EQ(1, loop->RunOneStep());
    canvas.journal.clear();

    client.SendKey(window, XK_Shift_L, true, 0);
    client.SendKey(window, XK_a, true, ShiftMask);
    client.SendKey(window, XK_a, false, ShiftMask);
    client.SendKey(window, XK_b, true, ShiftMask);
    client.SendKey(window, XK_b, false, ShiftMask);
    client.DeliverToWindowLayer();
    // One key a step, each with the character it typed.
    for (int step = 0; step < 3; ++step) {
        ASSERT_EQ(1, loop->RunOneStep());
    }
    EXPECT_EQ("interval;key 58 shift 1 ctrl 0 alt 0;interval;key 12 shift 1 ctrl 0 alt 0;char 65;interval;key 13 shift 1 ctrl 0 alt 0;char 66;",
              canvas.journal);
    client.SendKey(window, XK_Shift_L, false, ShiftMask);

    canvas.journal.clear();
    client.SendButton(window, 1, true, 30, 40, 0);
    client.SendButton(window, 1, false, 30, 40, Button1Mask);
    client.DeliverToWindowLayer();
    ASSERT_EQ(1, loop->RunOneStep());
    EXPECT_NE(std::string::npos, canvas.journal.find("ldown 30 40;")) << canvas.journal;
}

// Keys typed faster than the steps take them reach the canvas in the order they were typed,
// however they come: in one pass of the window's events, or pushed as a script pushes them.
// A Backspace between letters comes between their characters, not after all of them.
TEST_F(RunLoopMenuX11Test, TypedKeysAndCharactersReachTheCanvasInTheirOrder)
{
    SaveOption(KXFALSE, 16);
    MakeRunLoop();
    ASSERT_EQ(1, loop->RunOneStep());
    canvas.journal.clear();

    for (KeySym symbol : {XK_a, XK_b, XK_BackSpace, XK_BackSpace, XK_c, XK_Return}) {
        client.SendKey(window, symbol, true, 0);
        client.SendKey(window, symbol, false, 0);
    }
    client.DeliverToWindowLayer();
    WzPushChar('x');  // a character with no key code of its own, typed after those keys
    WzPushKey(WZKEY_BS);
    WzPushChar('y');
    for (int step = 0; step < 10; ++step) {
        ASSERT_EQ(1, loop->RunOneStep());
    }
    auto key = [](int code) { return "interval;key " + std::to_string(code) + " shift 0 ctrl 0 alt 0;"; };
    auto ch = [](int c) { return "char " + std::to_string(c) + ";"; };
    EXPECT_EQ(key(WZKEY_A) + ch('a') + key(WZKEY_B) + ch('b') + key(WZKEY_BS) + ch(8) + key(WZKEY_BS) + ch(8) + key(WZKEY_C) + ch('c') + key(WZKEY_ENTER) +
                  ch(10) + ch('x') + key(WZKEY_BS) + ch('y') + "interval;interval;interval;",
              canvas.journal);
}

// A dialog that asks the options to be reloaded gets them back, read from their file, once.
TEST_F(RunLoopMenuX11Test, OptionsAreReloadedOnRequest)
{
    SaveOption(KXFALSE, 16);
    MakeRunLoop();
    ASSERT_EQ(1, loop->RunOneStep());
    SaveOption(KXFALSE, 20);
    canvas.journal.clear();
    canvas.GetRunLoop()->SetNeedReloadOption(KXTRUE);
    ASSERT_EQ(1, loop->RunOneStep());
    ASSERT_EQ(1, loop->RunOneStep());
    EXPECT_EQ("interval;options font 20;interval;", canvas.journal);
    ASSERT_NE(nullptr, loop->GetOption());
    EXPECT_EQ(20, loop->GetOption()->fontHeight);
}

}  // namespace
