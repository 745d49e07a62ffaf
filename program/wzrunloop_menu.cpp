/*
 * Runs and paints the main menu. RunMenuOneStep takes care of one step: reloaded options, title
 * and message pictures, then mouse, touch and key input passed to the canvas; it returns 1 to go
 * on and 0 once terminate is set. ChooseTitlePicture and BlinkMessagePicture prepare what DrawMenu
 * shows and raise needRedraw when a picture changes. NeedRedraw combines that flag with the
 * canvas's own and with window exposure to tell whether to paint.
 */
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "app/wzapplyoption.h"
#include "app/wzconsole.h"
#include "app/shared/wzfilename.h"
#include "app/wzrandom.h"
#include "base/kxcolor.h"
#include "base/kxstring.h"
#include "gui/wzguiobject.h"
#include "platform/wzkeycode.h"
#include "platform/wzsubwindowmanager.h"
#include "platform/wztimer.h"
#include "platform/wztypedinput.h"
#include "platform/wzwindow.h"
#include "program/wzrunloop.h"
#include "render/wz2ddrawing.h"
#include "render/wzfontrenderer.h"
#include "render/wzopengl.h"

namespace {

const int blinkPeriod = 300;  // ms of one blink phase of the message pictures

// A bitmap without width or height counts as no picture, and the callers then neither recolour nor
// draw it.
KXBOOL HoldsImage(const KxBitmap &bmp)
{
    return (bmp.GetWidth() > 0 && bmp.GetHeight() > 0) ? KXTRUE : KXFALSE;
}

KXBOOL KeyHeld(int keyCode)
{
    return WzGetKeyState(keyCode) != 0 ? KXTRUE : KXFALSE;
}

// The window layer's touches as (x, y) pairs; none when it gives no array.
KxArray<WzVec2i, 1> CurrentTouch(void)
{
    KxArray<WzVec2i, 1> touch;
    const int n = WzGetNumCurrentTouch();
    const int *xy = WzGetCurrentTouch();
    if (n > 0 && xy != nullptr) {
        for (int i = 0; i < n; ++i) {
            // The array is flat: touch 1, for example, has its x in element 2 and its y in element
            // 3.
            touch.AppendItem(WzVec2i{xy[i * 2], xy[i * 2 + 1]});
        }
    }
    return touch;
}

}  // namespace

int WzRunLoop::RunMenuOneStep(void)
{
    if (canvas != nullptr) {
        canvas->Interval();
        // An automatic exit waits while a modal dialog is open. The rest of the step still runs
        // before the 0 is returned.
        if (canvas->GetModalDialog() == nullptr && autoExit == KXTRUE) {
            terminate = KXTRUE;
        }
        // The counter is 0 on the first step in the menu, when dialogs left from before are
        // cleared away.
        if (GetCurrentRunModeCounter() == 0) {
            canvas->RemoveAllNonPermanentDialog();
        }
    }

    if (needReloadOption == KXTRUE) {
        if (option == nullptr) {
            option.reset(new WzOption);
        }
        // The order matters: the option is loaded, then applied, and the canvas is told last, so
        // that it is given the new values.
        option->Load(WzGetOptionFile());
        WzApplyNonScreenOption(*option);
        if (canvas != nullptr) {
            canvas->AfterReloadOption(*option);
        }
        needReloadOption = KXFALSE;
    }

    // This comes after the reload, so a changed background-picture option takes effect in the same
    // step.
    ChooseTitlePicture();
    BlinkMessagePicture();

    // Sub windows are for flights; the menu draws in the whole main window.
    WzSelectMainWindow();
    for (int i = 0; i < 2; ++i) {
        if (WzIsSubWindowOpen(i) != 0) {
            WzCloseSubWindow(i);
            // Selected again after each close, so what follows works in the main window whatever
            // the close left selected.
            WzSelectMainWindow();
        }
    }

    const KXBOOL shift = KeyHeld(WZKEY_SHIFT), ctrl = KeyHeld(WZKEY_CTRL), alt = KeyHeld(WZKEY_ALT);
    if (canvas != nullptr) {
        int event = WZMOUSEEVENT_NONE;
        // The body runs at least once, so the canvas gets the present mouse and touch state even
        // when no event is waiting.
        do {
            int lb = 0, mb = 0, rb = 0, mx = 0, my = 0;
            event = WzGetMouseEvent(lb, mb, rb, mx, my);
            canvas->SetMouseState(lb != 0 ? KXTRUE : KXFALSE, mb != 0 ? KXTRUE : KXFALSE, rb != 0 ? KXTRUE : KXFALSE, mx, my);
            const KxArray<WzVec2i, 1> touch = CurrentTouch();
            canvas->SetTouchState((long)touch.GetN(), touch.GetArray());
        } while (event != WZMOUSEEVENT_NONE);

        // One key code a step (it may open or close a dialog), with the characters around it.
        WzTakeTypedInOrder(
            1, [&](int key) { canvas->KeyIn(key, shift, ctrl, alt); }, [&](int ch) { canvas->CharIn(ch); });
    }

    WzSleep(menuStepSleep);
    return terminate == KXFALSE ? 1 : 0;
}

// With the background-picture option on, a new random title picture at the first step and
// then whenever more than 8 s have passed; a picture that does not load is not shown.
void WzRunLoop::ChooseTitlePicture(void)
{
    if (option == nullptr || option->backPicture != KXTRUE) {
        titleBmpShown = nullptr;
        return;
    }
    const long long now = (long long)time(nullptr);
    // A zero lastTitleChoice means no choice has been made yet. The absolute difference also lets
    // a choice through when the clock has been set far back. A difference of 8 s still waits, one
    // of 9 s picks again.
    if (lastTitleChoice != 0 && llabs(now - lastTitleChoice) <= titleChoiceInterval) {
        return;
    }
    // Cleared before the loads, because titleBmp is reused for them and a failed load must not
    // stay on show.
    titleBmpShown = nullptr;
    for (int i = 0; i < titleChoiceTries; ++i) {
        // Without this test, having no title pictures would mean a division by zero in the
        // remainder below.
        if (numTitleBmp > 0) {
            KxString file;
            // File numbers start at 0 and have two digits: a remainder of 7 gives
            // misc/title07.png.
            file.Printf("misc/title%02d.png", WzRand() % numTitleBmp);
            if (titleBmp.LoadPng(file.Txt()) == KXOK && HoldsImage(titleBmp) == KXTRUE) {
                titleBmpShown = &titleBmp;
                needRedraw = KXTRUE;
                break;
            }
        }
    }
    // The time is noted after failed loads too, so they are tried again after the interval and not
    // at each step.
    lastTitleChoice = now;
}

void WzRunLoop::BlinkMessagePicture(void)
{
    // A timer value of 700 gives phase 2, an even one, so black; 900 gives phase 3, so green.
    // Pixels are rewritten when the phase changes, not at each step.
    blinkPhase = WzSubSecondTimer() / blinkPeriod;
    if (blinkPhase == prevBlinkPhase) {
        return;
    }
    const KxColor &col = (blinkPhase % 2 != 0) ? KxGreen() : KxBlack();
    if (HoldsImage(newFlightMsgBmp) == KXTRUE) {
        ChangeBitmapColor(newFlightMsgBmp, col);
    }
    if (HoldsImage(replayMsgBmp) == KXTRUE) {
        ChangeBitmapColor(replayMsgBmp, col);
    }
    needRedraw = KXTRUE;
    prevBlinkPhase = blinkPhase;
}

void WzRunLoop::DrawMenu(void) const
{
    if (runModeStack.GetN() == 0 || GetCurrentRunModeCounter() == 0) {
        return;
    }
    WzClearScreenAndZBuffer(KxGrayScale(0.25));
    WzSet2DDrawing();

    // The console when Show Console asks for it, or in place of a title picture that did not
    // load; with the background picture off and Show Console off, the grey alone.
    const KXBOOL consoleAsked = (canvas != nullptr && canvas->ShowConsole() == KXTRUE) ? KXTRUE : KXFALSE;
    const KXBOOL pictureAsked = (option != nullptr && option->backPicture == KXTRUE) ? KXTRUE : KXFALSE;
    const KXBOOL pictureShown = (titleBmpShown != nullptr && HoldsImage(*titleBmpShown) == KXTRUE) ? KXTRUE : KXFALSE;
    if (consoleAsked == KXTRUE || (pictureAsked == KXTRUE && pictureShown != KXTRUE)) {
        wzConsole.Draw(nullptr);
    } else if (pictureShown == KXTRUE) {
        WzDrawTitleBmp(*titleBmpShown, KXTRUE);
    }

    if (strcmp(WzOption::GetLanguageString().Txt(), "ja") == 0) {
        // The replay message stays when a flight is prepared but neither a player airplane nor a
        // player ground object is ready. The fly message is the one picture of the three that
        // doesn't blink.
        const KxBitmap *msg = &replayMsgBmp;
        if (world == nullptr || world->SimulationIsPrepared() != KXTRUE) {
            msg = &newFlightMsgBmp;
        } else if (world->PlayerPlaneIsReady() == KXTRUE || world->PlayerGroundIsReady() == KXTRUE) {
            msg = &flyMsgBmp;
        }
        if (HoldsImage(*msg) == KXTRUE) {
            int width = 0, height = 0;
            WzGetWindowSize(width, height);
            // The picture goes one text line below the middle: in a window 600 high with a font 16
            // high, its y is 316.
            WzDrawBmp(*msg, 0, height / 2 + wzAsciiRenderer.GetFontHeight());
        }
    }

    if (canvas != nullptr) {
        canvas->Show();
        canvas->SetNeedRedraw(KXFALSE);
    }
    WzSwapBuffers();
}

KXBOOL WzRunLoop::NeedRedraw(void) const
{
    if (runModeStack.GetN() == 0) {
        return KXFALSE;
    }
    // Outside the menu a redraw is wanted on each call; the menu alone waits for a reason.
    if (GetCurrentRunMode() != KXRUNMODE_MENU) {
        return KXTRUE;
    }
    const KXBOOL canvasAsks = (canvas != nullptr && canvas->NeedRedraw() == KXTRUE) ? KXTRUE : KXFALSE;
    const KXBOOL exposed = WzCheckWindowExposure() != 0 ? KXTRUE : KXFALSE;
    return (canvasAsks == KXTRUE || exposed == KXTRUE || needRedraw == KXTRUE) ? KXTRUE : KXFALSE;
}

void WzRunLoop::ChangeBitmapColor(KxBitmap &bmp, const KxColor &col)
{
    for (int y = 0; y < bmp.GetHeight(); ++y) {
        for (int x = 0; x < bmp.GetWidth(); ++x) {
            unsigned char *pix = bmp.GetEditableRGBAPixelPointer(x, y);
            // Only fully opaque pixels take the colour, so the soft edges and the background stay.
            // Alpha isn't changed, so the next blink finds the same pixels.
            if (pix[3] == 255) {
                pix[0] = (unsigned char)col.Ri();
                pix[1] = (unsigned char)col.Gi();
                pix[2] = (unsigned char)col.Bi();
            }
        }
    }
}
