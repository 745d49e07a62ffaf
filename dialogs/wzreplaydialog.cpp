/*
 * Lays out a replay control strip in one of two forms and turns its button clicks into calls on
 * the simulation's replay or world. One of the two Make methods runs first and stores the
 * simulation and the item pointers; buttons that the chosen form lacks stay null. OnButtonClick
 * then finds the clicked button by pointer and jumps, captures the clock, sets a playback mode,
 * hides the strip or edits the record. Resuming a flight is not done here: two clicks set a flag
 * that is read and cleared through the base class's interface.
 */
#include "dialogs/wzreplaydialog.h"

#include <algorithm>
#include <cstdio>

#include "app/wzmessagebox.h"
#include "gui/wzguibutton.h"
#include "gui/wzguitextbox.h"
#include "sim/wzflightreplay.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"

namespace {

const int timeBoxWidth = 6;  // characters shown
const int timeDecimals = 2;  // of a captured clock

}  // namespace

WzReplayDialog *WzReplayDialog::Create(void)
{
    return new WzReplayDialog;
}

void WzReplayDialog::Delete(WzReplayDialog *dlg)
{
    delete dlg;
}

WzGuiTextBox *WzReplayDialog::AddTimeBox(const char *ident, const char *label)
{
    WzGuiTextBox *box = AddTextBox(MakeIdent(ident), 0, label, "0", timeBoxWidth, KXTRUE);
    box->SetTextType(WZGUITEXTTYPE_REAL);
    return box;
}

WzGuiButton *WzReplayDialog::AddButton(const char *ident, const char *label, KXBOOL newLine)
{
    // Without an ident the id is 0, so such buttons cannot be told apart by id; clicks are matched
    // by pointer instead.
    return AddTextButton(ident != nullptr ? MakeIdent(ident) : 0, 0, WZGUIBUTTONTYPE_PUSH, label, newLine);
}

// The reference parameters receive the new items, which lets the same code fill either the first
// or the second set of members.
void WzReplayDialog::AddTimeLine(const char *boxIdent, const char *label, const char *jumpIdent, const char *captureIdent, WzGuiTextBox *&box,
                                 WzGuiButton *&jump, WzGuiButton *&capture)
{
    box = AddTimeBox(boxIdent, label);
    jump = AddButton(jumpIdent, "JUMP", KXFALSE);
    capture = AddButton(captureIdent, "CAPTURE", KXFALSE);
}

void WzReplayDialog::AddPlaybackRow(const char *stepBackLabel, const char *stepForwardLabel)
{
    toFirstButton = AddButton(nullptr, "|<", KXTRUE);
    veryFastRewindButton = AddButton(nullptr, "<<<", KXFALSE);
    fastRewindButton = AddButton(nullptr, " <<", KXFALSE);
    backwardButton = AddButton(nullptr, "  <", KXFALSE);
    stepBackButton = AddButton(nullptr, stepBackLabel, KXFALSE);
    pauseButton = AddButton(nullptr, "||", KXFALSE);
    stepForwardButton = AddButton(nullptr, stepForwardLabel, KXFALSE);
    playButton = AddButton(nullptr, ">  ", KXFALSE);
    fastForwardButton = AddButton(nullptr, ">> ", KXFALSE);
    veryFastForwardButton = AddButton(nullptr, ">>>", KXFALSE);
    toLastButton = AddButton(nullptr, ">|", KXFALSE);
}

void WzReplayDialog::PlaceAtBottomLeft(void)
{
    // Both forms call this last, because the fitted size depends on the items and the corner
    // placement on that size.
    Fit();
    SetTransparency(KXTRUE);
    PlaceInWindow(WINDOWPLACE_BOTTOMLEFT);
}

void WzReplayDialog::MakeForReplay(WzSimulation *sim)
{
    this->sim = sim;
    resumeRequested = KXFALSE;
    AddTimeLine("time", "TIME", "jump", "capture", timeBox0, jumpButton0, captureButton0);
    AddPlaybackRow("<0.1", "0.1>");
    resumeButton = AddButton("resume", "Resume Flight", KXTRUE);
    confirmResumeButton = AddButton("confirmResume", "Confirm Resume", KXFALSE);
    confirmResumeButton->Disable();
    hideButton = AddButton(nullptr, "HIDE (ENTER key to show)", KXTRUE);
    PlaceAtBottomLeft();
}

void WzReplayDialog::MakeForEdit(WzSimulation *sim)
{
    this->sim = sim;
    resumeRequested = KXFALSE;
    AddTimeLine("time0", "TIME0", "jump0", "capture0", timeBox0, jumpButton0, captureButton0);
    AddTimeLine("time1", "TIME1", "jump1", "capture1", timeBox1, jumpButton1, captureButton1);
    trimButton = AddButton("trim", "TRIM", KXTRUE);
    deleteButton = AddButton("delete", "DELETE", KXFALSE);
    AddPlaybackRow("<0.05", "0.05>");
    hideButton = AddButton(nullptr, "HIDE (ENTER key to show)", KXTRUE);
    PlaceAtBottomLeft();
}

KXBOOL WzReplayDialog::IsTakingNumberKey(void) const
{
    // The focus is tested for null first because the replay form has no timeBox1: with nothing
    // focused, null would equal null and the answer would be KXTRUE.
    const WzGuiDialogItem *focus = GetFocus();
    return (focus != nullptr && (focus == (const WzGuiDialogItem *)timeBox0 || focus == (const WzGuiDialogItem *)timeBox1)) ? KXTRUE : KXFALSE;
}

// A jump or a capture disables "Confirm Resume" again; the playback, first, last, hide, trim
// and delete buttons leave it as it is.
void WzReplayDialog::OnButtonClick(WzGuiButton *button)
{
    // A null button must stop here, as it would match a member that the current form left null,
    // such as jumpButton1 in the replay form, whose branch reads the equally null timeBox1.
    if (button == nullptr || sim == nullptr) {
        return;
    }
    if (button == jumpButton0) {
        Jump(timeBox0->GetRealNumber());
    } else if (button == captureButton0) {
        // The box keeps two decimals, so a later jump to a captured 12.344 goes to 12.34.
        timeBox0->SetRealNumber(sim->GetClock(), timeDecimals);
    } else if (button == jumpButton1) {
        Jump(timeBox1->GetRealNumber());
    } else if (button == captureButton1) {
        timeBox1->SetRealNumber(sim->GetClock(), timeDecimals);
    } else if (button == trimButton) {
        Trim();
        return;
    } else if (button == deleteButton) {
        DeleteSpan();
        return;
    } else if (button == toFirstButton || button == toLastButton) {
        WzWorld *world = sim->GetWorldPtr();
        if (world != nullptr) {
            if (button == toFirstButton) {
                world->JumpToFirstRecordTime();
            } else {
                world->JumpToLastRecordTime();
            }
        }
        return;
    } else if (SetModeOfPlaybackButton(button) == KXTRUE) {
        return;
    } else if (button == hideButton) {
        sim->GetReplay().SetReplayDialogActive(KXFALSE);
        return;
    } else if (button == resumeButton) {
        confirmResumeButton->Enable();
        return;
    } else if (button == confirmResumeButton) {
        // A script's click reaches a disabled button too: the confirmation still needs "Resume Flight" first.
        if (confirmResumeButton->GetEnabled() == KXTRUE) {
            resumeRequested = KXTRUE;
        }
        return;
    }
    // Reached after a jump or a capture, and for a button that matched nothing; the record-editing
    // form has no confirm button, hence the test.
    if (confirmResumeButton != nullptr) {
        confirmResumeButton->Disable();
    }
}

KXBOOL WzReplayDialog::SetModeOfPlaybackButton(const WzGuiButton *button)
{
    // The table is built on each call because the button members get their values only when a form
    // is made.
    const struct {
        const WzGuiButton *button;
        WZREPLAYMODE mode;
    } playback[] = {
        {playButton, WZREPLAY_PLAY},
        {backwardButton, WZREPLAY_BACKWARD},
        {fastForwardButton, WZREPLAY_FASTFORWARD},
        {veryFastForwardButton, WZREPLAY_VERYFASTFORWARD},
        {fastRewindButton, WZREPLAY_FASTREWIND},
        {veryFastRewindButton, WZREPLAY_VERYFASTREWIND},
        {pauseButton, WZREPLAY_PAUSE},
        {stepForwardButton, WZREPLAY_STEPFORWARD},
        {stepBackButton, WZREPLAY_STEPBACK},
    };
    for (const auto &p : playback) {
        if (button == p.button) {
            sim->GetReplay().SetReplayMode(p.mode);
            return KXTRUE;
        }
    }
    return KXFALSE;
}

void WzReplayDialog::Jump(const double &t) const
{
    WzWorld *world = sim->GetWorldPtr();
    if (world != nullptr) {
        world->Jump(t);
    }
}

void WzReplayDialog::SpanOfMarks(double &t0, double &t1) const
{
    // The marks may be typed in either order: 30 and 10 give t0 = 10 and t1 = 30.
    const double a = timeBox0->GetRealNumber(), b = timeBox1->GetRealNumber();
    t0 = std::min(a, b);
    t1 = std::max(a, b);
}

// Only the span between the marks is kept, from time 0 on; the replay goes to the same
// moment of the kept span, to its start when the clock was before it, to its end after it.
void WzReplayDialog::Trim(void)
{
    const double c = sim->GetClock();
    double t0 = 0.0, t1 = 0.0;
    SpanOfMarks(t0, t1);
    char question[256];
    std::snprintf(question, sizeof(question), "Delete beginning to %.2lf and %.2lf to end?", t0, t1);
    WzWorld *world = sim->GetWorldPtr();
    if (WzYesNoDialog(question, "") != 1 || world == nullptr) {
        return;
    }
    // The tail goes first: removing the beginning moves the rest back by t0, after which t1 would
    // no longer name the same moment.
    sim->GetReplay().DeleteFlightRecord(t1, WzFlightReplay::recordEndTime);
    sim->GetReplay().DeleteFlightRecord(0.0, t0);
    // With marks 10 and 30, a clock of 5 goes to 0, a clock of 15 to 5, and a clock of 40 to 20.
    if (t0 > c) {
        Jump(0.0);
    } else if (c < t1) {
        Jump(c - t0);
    } else {
        Jump(t1 - t0);
    }
}

// The span between the marks is cut out; a clock after it goes to the same moment of the
// shortened record, a clock inside it is re-seeked where it stands, one before it stays.
void WzReplayDialog::DeleteSpan(void)
{
    const double c = sim->GetClock();
    double t0 = 0.0, t1 = 0.0;
    SpanOfMarks(t0, t1);
    char question[256];
    std::snprintf(question, sizeof(question), "Delete %.2lf to %.2lf?", t0, t1);
    WzWorld *world = sim->GetWorldPtr();
    // Any answer but 1 leaves the record and the clock as they are.
    if (WzYesNoDialog(question, "") != 1 || world == nullptr) {
        return;
    }
    sim->GetReplay().DeleteFlightRecord(t0, t1);
    // With marks 10 and 30, a clock of 40 goes to 20 and one of exactly 30 to 10. A clock of 15 is
    // sought again at 15, where the record now holds what used to be at 35.
    if (c >= t1) {
        Jump(c - (t1 - t0));
    } else if (c >= t0) {
        Jump(c);
    }
}
