/*
 * Builds the end-of-flight question and answers which of its two buttons a given item is.
 * MakeDialog reads the clock and the player's state once, so both lines show the moment of that
 * call and don't follow the simulation afterwards. IsContinueButton and IsTerminateButton compare
 * an item with the pointers MakeDialog stored, so they can say yes only after it has run.
 */
#include "dialogs/wzcontinuedialog.h"

#include <cstdio>
#include <string>

#include "app/shared/wztextresource.h"
#include "platform/wzkeycode.h"
#include "sim/wzfinalstate.h"
#include "sim/wzsimulation.h"

namespace {

const int lineWidth = 60;  // characters of the clock and state lines

}  // namespace

WzContinueDialog *WzContinueDialog::Create(void)
{
    return new WzContinueDialog;
}

void WzContinueDialog::Delete(WzContinueDialog *dlg)
{
    delete dlg;
}

void WzContinueDialog::MakeDialog(WzSimulation *sim)
{
    Initialize();
    this->sim = sim;
    SetTextMessage("CONTINUE FLIGHT?");

    char clock[64];
    // A clock of 83.456 gives "TIME: 83.46"; without a simulation the line reads "TIME: 0.00".
    std::snprintf(clock, sizeof(clock), "TIME: %.2lf", sim != nullptr ? sim->CurrentTime() : 0.0);
    timeText = AddStaticText(0, 0, clock, lineWidth, 1, KXTRUE);
    timeText->SetDrawFrame(KXFALSE);
    timeText->SetFill(KXFALSE);

    std::string state("PLAYER STATE: ");
    const WzAirplane *air = sim != nullptr ? sim->GetPlayerAirplane() : nullptr;
    if (air != nullptr) {
        state += WzFinalState::QuestionText(WzFinalState::Of(*air));
    }
    stateText = AddStaticText(0, 0, state.c_str(), lineWidth, 1, KXTRUE);
    stateText->SetDrawFrame(KXFALSE);
    stateText->SetFill(KXFALSE);

    messageText = AddStaticText(0, 0, WzWTextOf("contdlg/message", L"CONTINUE FLIGHT?").Txt(), KXTRUE);
    continueButton = AddTextButton(MakeIdent("continue"), WZKEY_Y, WZGUIBUTTONTYPE_PUSH, WzWTextOf("contdlg/continue", L"CONTINUE (Y)").Txt(), KXTRUE);
    terminateButton = AddTextButton(MakeIdent("end"), WZKEY_ESC, WZGUIBUTTONTYPE_PUSH, WzWTextOf("contdlg/terminate", L"TERMINATE (ESC)").Txt(), KXFALSE);
    SetBackgroundAlpha(0.5);
    Fit();
}

KXBOOL WzContinueDialog::IsContinueButton(const WzGuiDialogItem *item) const
{
    // The null test matters before MakeDialog: continueButton is null then too, and a null item
    // would compare equal to it.
    return (item != nullptr && item == continueButton) ? KXTRUE : KXFALSE;
}

KXBOOL WzContinueDialog::IsTerminateButton(const WzGuiDialogItem *item) const
{
    return (item != nullptr && item == terminateButton) ? KXTRUE : KXFALSE;
}
