// The question at the end of a flight whether to go on: made when the question starts, fed
// once a frame, and deleted once answered or once going on is no longer allowed.

#include "gui/wzguidialog.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "sim/wzcontinuequestion.h"
#include "sim/wzflightreplay.h"
#include "sim/wzflightrun.h"
#include "sim/wzinflightdialogmaker.h"
#include "sim/wzsimulation.h"

namespace {

KXBOOL KeyHeld(int key)
{
    return WzGetKeyState(key) == 1 ? KXTRUE : KXFALSE;
}

KXBOOL ButtonDown(int state)
{
    return state == 1 ? KXTRUE : KXFALSE;
}

}  // namespace

int WzFlightRun::CheckContinueOneStep(void)
{
    // A question left open when going on stopped being allowed goes too, so that a later end
    // of the flight asks afresh.
    if (sim.GetCanContinue() != KXTRUE || sim.field.CanContinue() != KXTRUE) {
        continueDialog.reset();
        return 0;
    }
    int lb = 0, mb = 0, rb = 0, mx = 0, my = 0;
    if (continueDialog == nullptr) {
        const std::unique_ptr<WzInFlightDialogMaker> dialogMaker(WzInFlightDialogMaker::maker.Make());
        if (dialogMaker != nullptr) {
            continueDialog.reset(dialogMaker->MakeContinueDialog());
        }
        if (continueDialog == nullptr) {
            return 0;  // nobody to ask: the flight ends as one that may not go on
        }
        // The question tells the player's state as the result will: from the record, closed now.
        sim.GetReplay().SimRecordAir(sim.CurrentTime(), KXTRUE);
        // It stands alone: the in-flight dialog of the flight (the stationary bar) goes while
        // it asks, and comes back by itself if the flight goes on.
        sim.SetCurrentInFlightDialog(nullptr);
        continueDialog->MakeDialog(&sim);
        // A click made during the flight must not answer the question.
        WzPollDevice();
        while (WzGetMouseEvent(lb, mb, rb, mx, my) != WZMOUSEEVENT_NONE) {
        }
    }

    WzGuiDialog &dlg = continueDialog->GetDialog();
    const int key = WzInkey();
    const int ch = WzInkeyChar();
    while (WzGetMouseEvent(lb, mb, rb, mx, my) != WZMOUSEEVENT_NONE) {
        dlg.SetMouseState(ButtonDown(lb), ButtonDown(mb), ButtonDown(rb), mx, my);
    }
    if (key != 0) {
        dlg.KeyIn(key, KeyHeld(WZKEY_SHIFT), KeyHeld(WZKEY_CTRL), KeyHeld(WZKEY_ALT));
    }
    if (ch != 0) {
        dlg.CharIn(ch);
    }

    const WzGuiDialogItem *clicked = dlg.GetClickedItem();
    if (continueDialog->IsContinueButton(clicked) == KXTRUE) {
        continueDialog.reset();
        return 1;
    }
    if (continueDialog->IsTerminateButton(clicked) == KXTRUE) {
        continueDialog.reset();
        return 0;
    }
    return 2;
}

// The flight as it stopped, with the question drawn over it by the drawing's dialog pass.
void WzFlightRun::CheckContinueDraw(void) const
{
    sim.SimDrawAllScreen(WzFrameOptions());
}
