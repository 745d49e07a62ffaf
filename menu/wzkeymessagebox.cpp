/*
 * Runs a modal box in its own loop: each pass polls the device, draws the box, feeds mouse and
 * keyboard input to the dialog and asks Answer whether that input settled it. The sub-window state
 * is switched to the whole window for as long as the loop runs.
 */
#include "menu/wzkeymessagebox.h"

#include "base/kxcolor.h"
#include "platform/wzkeycode.h"
#include "platform/wzsubwindowmanager.h"
#include "platform/wztimer.h"
#include "platform/wzwindow.h"
#include "render/kxgl.h"
#include "render/wzopengl.h"

namespace {

const int passSleep = 25;  // ms between two passes of the box's loop

// The box covers the whole window, whatever pane was being drawn; the pane comes back after.
class WholeWindowTarget {
public:
    // The copy is taken in the initializer, before the body overwrites the global; the destructor
    // puts it back on every way out of WzKeyMessageBox.
    WholeWindowTarget() : saved(subWindowManager)
    {
        subWindowManager.mainWindowActive = 1;
        subWindowManager.mainWindowSplit = 0;
        subWindowManager.subWindowActive = 0;
    }
    ~WholeWindowTarget() { subWindowManager = saved; }

private:
    WzSubWindowManager saved;
};

void DrawBox(const WzKeyMessageBoxDialog &dialog)
{
    int width = 0, height = 0;
    WzGetWindowSize(width, height);
    glViewport(0, 0, width, height);
    const KxColor grey = KxGrayScale(0.25);
    glClearColor((float)grey.Ri() / 255.0f, (float)grey.Gi() / 255.0f, (float)grey.Bi() / 255.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    WzSet2DDrawing();
    dialog.Show(nullptr);
    WzSwapBuffers();
}

}  // namespace

void WzKeyMessageBoxDialog::Make(const char *title, const char *message, const char *firstLabel, const char *secondLabel, int windowWidth, int windowHeight)
{
    Initialize();
    SetSize(windowWidth, windowHeight);
    SetTransparency(KXFALSE);
    SetTopLeftCorner(16, 16);
    if (title != nullptr) {
        SetTextMessage(title);
    }
    AddStaticText(0, 0, message != nullptr ? message : "", KXTRUE);
    firstBtn = AddTextButton(0, WZKEY_ENTER, WZGUIBUTTONTYPE_PUSH, firstLabel != nullptr ? firstLabel : "", KXTRUE);
    // Cleared on each Make, because Answer and the closed-window answer read a null here as a box
    // with one button.
    secondBtn = nullptr;
    if (secondLabel != nullptr && secondLabel[0] != 0) {
        secondBtn = AddTextButton(1, WZKEY_ESC, WZGUIBUTTONTYPE_PUSH, secondLabel, KXFALSE);
    }
    Fit();
}

// Enter and Esc are not tested here: they are the buttons' own keys, so KeyIn turns them into
// clicks. Y, N and Space belong to no button and are compared directly.
int WzKeyMessageBoxDialog::Answer(int key)
{
    // Read once into a local, since asking again in the same pass would find the click already
    // cleared.
    const WzGuiDialogItem *clicked = GetClickedItem();
    if (secondBtn != nullptr) {
        if (clicked == firstBtn || key == WZKEY_Y) {
            return 1;
        }
        if (clicked == secondBtn || key == WZKEY_N) {
            return 0;
        }
        return -1;
    }
    return (clicked == firstBtn || key == WZKEY_SPACE) ? 1 : -1;
}

int WzKeyMessageBox(const char *title, const char *message, const char *firstLabel, const char *secondLabel)
{
    WholeWindowTarget wholeWindow;
    int width = 0, height = 0;
    WzGetWindowSize(width, height);
    WzKeyMessageBoxDialog dialog;
    dialog.Make(title, message, firstLabel, secondLabel, width, height);
    // Settled before the loop, as the window can be closed in any pass.
    const int closedAnswer = (dialog.secondBtn != nullptr ? 0 : 1);

    WzPollDevice();  // keys typed before the box appeared do not answer it
    // Polls again after each key taken, so the loop ends only when a fresh poll brings no further
    // key.
    while (WzInkey() != WZKEY_NULL) {
        WzPollDevice();
    }
    for (;;) {
        WzPollDevice();
        if (WzCheckWindowOpen() == 0) {
            return closedAnswer;
        }
        DrawBox(dialog);
        int lb = 0, mb = 0, rb = 0, mx = 0, my = 0;
        // Feeds the queued mouse events one by one, so a press and release within one pass both
        // reach the dialog. The state that comes with WZMOUSEEVENT_NONE is fed as well, before the
        // loop ends.
        for (;;) {
            const int event = WzGetMouseEvent(lb, mb, rb, mx, my);
            dialog.SetMouseState(lb != 0 ? KXTRUE : KXFALSE, mb != 0 ? KXTRUE : KXFALSE, rb != 0 ? KXTRUE : KXFALSE, mx, my);
            if (event == WZMOUSEEVENT_NONE) {
                break;
            }
        }
        // One key a pass; any others wait for the next one. The same key goes to KeyIn first and
        // then to Answer, which needs the click that KeyIn may have caused.
        const int key = WzInkey();
        if (key != WZKEY_NULL) {
            dialog.KeyIn(key, WzGetKeyState(WZKEY_SHIFT) != 0 ? KXTRUE : KXFALSE, WzGetKeyState(WZKEY_CTRL) != 0 ? KXTRUE : KXFALSE,
                         WzGetKeyState(WZKEY_ALT) != 0 ? KXTRUE : KXFALSE);
        }
        const int ch = WzInkeyChar();
        if (ch != 0) {
            dialog.CharIn(ch);
        }
        const int answer = dialog.Answer(key);
        if (answer >= 0) {
            return answer;
        }
        WzSleep(passSleep);
    }
}
