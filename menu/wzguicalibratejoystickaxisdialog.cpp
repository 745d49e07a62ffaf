/*
 * Walks the user through calibrating one joystick, axis by axis, with each step rebuilding the
 * same dialog. SetUp must come first, as it stores the reader and the axis kinds that Make reads;
 * Make then lays out a step and EnterStep starts its captures. From then on Interval does the
 * work: it reads the joystick and feeds the current axis, and a pair's second axis, into the
 * reader. A Next click only sets a flag, which Interval turns into a call of Advance, and Advance
 * either calls Make again or closes the dialog.
 */
#include "menu/wzguicalibratejoystickaxisdialog.h"

#include "app/wzapplyoption.h"
#include "platform/kxjoyreader.h"
#include "platform/wzkeycode.h"

namespace {

enum { numAxis = KxJoyReader::numAxis };

}  // namespace

WzGuiCalibrateJoystickAxisDialog::~WzGuiCalibrateJoystickAxisDialog() = default;

void WzGuiCalibrateJoystickAxisDialog::SetUp(KxJoyReader *reader, const int type[6], int firstAxis)
{
    // The reader is kept as a bare pointer and must outlive the dialog's use of it, while the
    // kinds are copied, so the caller's array may go. Nothing is laid out until Make is called.
    this->reader = reader;
    for (int i = 0; i < numAxis; ++i) {
        axisType[i] = type[i];
    }
    curAxis = firstAxis;
    curPhase = FetchFirstPhase(firstAxis);
}

bool WzGuiCalibrateJoystickAxisDialog::AxisExists(int axis) const
{
    // The null and range tests come first, so the array is not indexed with a bad axis, such as
    // the numAxis that Advance stores at the end.
    return reader != nullptr && 0 <= axis && axis < numAxis && reader->axis[axis].exist != 0;
}

int WzGuiCalibrateJoystickAxisDialog::FetchFirstPhase(int axis) const
{
    return (0 <= axis && axis < numAxis && axisType[axis] == LEVER) ? 0 : 1;
}

void WzGuiCalibrateJoystickAxisDialog::Make(int axis)
{
    Make(axis, FetchFirstPhase(axis));
}

// One step's items: for a lever or a centred axis its number first, then the instruction,
// "Next >>" (Space) and "Exit". A missing axis leaves the dialog empty. The items go, the
// dialog's settings and its close notification stay.
void WzGuiCalibrateJoystickAxisDialog::Make(int axis, int phase)
{
    RemoveAllItem();
    ClearStringToIdentTable();
    curAxis = axis;
    curPhase = phase;
    nextBtn = exitBtn = nullptr;
    if (!AxisExists(axis)) {
        return;
    }
    SetSize(800, 600);
    SetTopLeftCorner(0, 32);
    const int kind = axisType[axis];
    if (kind == LEVER || kind == CENTRED) {
        char text[32];
        snprintf(text, sizeof(text), "AXIS:%d", axis);
        AddStaticText(0, 0, text, 16, 1, KXTRUE);
    }
    // A lever is moved throughout its single phase 0; the other kinds move in phase 2 and rest in
    // phases 1 and 3.
    const bool moving = (kind == LEVER || phase == 2);
    KxWString instruction;
    if (kind == STICK_PAIR) {
        instruction = moving ? WzWTextOf("joycalib_stickcircle", L"Make Complete Circle with the Stick Several Times and Press SPACE key")
                             : WzWTextOf("joycalib_stickneutral", L"Center Joystick and Press SPACE key");
    } else {
        instruction = moving ? WzWTextOf("joycalib_axiscycle", L"Move Axis All the Way Up and Down Several Times and Press SPACE key")
                             : WzWTextOf("joycalib_axisneutral", L"Center Axis and Press SPACE key");
    }
    AddStaticText(0, 0, instruction.Txt(), moving ? 80 : 40, 1, KXTRUE);
    nextBtn = AddTextButton(MakeIdent("next"), WZKEY_SPACE, WZGUIBUTTONTYPE_PUSH, WzWTextOf("joycalib_next", L"Next >>").Txt(), KXTRUE);
    exitBtn = AddTextButton(MakeIdent("exit"), 0, WZGUIBUTTONTYPE_PUSH, WzWTextOf("joycalib_fileexit", L"Exit").Txt(), KXTRUE);
    SetTransparency(KXFALSE);
    Fit();
    EnterStep();
}

void WzGuiCalibrateJoystickAxisDialog::EnterStep(void)
{
    KxJoyReaderAxis &a = reader->axis[curAxis];
    if (axisType[curAxis] == LEVER) {
        // A fresh reading is taken first so that the captures start from where the lever stands
        // now, not from an older reading.
        reader->Read();
        a.CaptureCenter();
        a.BeginCaptureMinMax();
    } else if (curPhase == 2) {
        a.BeginCaptureMinMax();
        if (axisType[curAxis] == STICK_PAIR && curAxis + 1 < numAxis) {
            reader->axis[curAxis + 1].BeginCaptureMinMax();
        }
    }
}

// A Next click advances here, outside the click's handling, since the step's rebuild
// replaces the clicked button.
void WzGuiCalibrateJoystickAxisDialog::Interval(void)
{
    if (advanceRequested) {
        // Cleared before advancing, so one request moves one step.
        advanceRequested = false;
        Advance();
        if (GetEndModal() == KXTRUE) {
            return;
        }
    }
    if (AxisExists(curAxis)) {
        reader->Read();
        KxJoyReaderAxis &a = reader->axis[curAxis];
        KxJoyReaderAxis *pair = (axisType[curAxis] == STICK_PAIR && curAxis + 1 < numAxis) ? &reader->axis[curAxis + 1] : nullptr;
        if (axisType[curAxis] == LEVER) {
            // The range takes in this reading first, since the centre is then worked out from it.
            a.CaptureMinMax();
            a.CenterFromMinMax();
        } else if (curPhase == 2) {
            a.CaptureMinMax();
            if (pair != nullptr) {
                pair->CaptureMinMax();
            }
        } else {
            a.CaptureCenter();
            if (pair != nullptr) {
                pair->CaptureCenter();
            }
        }
    }
    SetNeedRedraw(KXTRUE);
}

void WzGuiCalibrateJoystickAxisDialog::OnButtonClick(WzGuiButton *btn)
{
    if (btn == nullptr) {
        return;
    }
    if (btn == nextBtn) {
        advanceRequested = true;
    } else if (btn == exitBtn) {
        CloseModalDialog(0);
    }
}

// The next step of the axis, or the first step of the next axis that exists; past the last
// axis the dialog closes with 1.
void WzGuiCalibrateJoystickAxisDialog::Advance(void)
{
    int next = curAxis + 1;
    if (AxisExists(curAxis) && axisType[curAxis] != LEVER) {
        if (curPhase == 1 || curPhase == 2) {
            Make(curAxis, curPhase + 1);
            return;
        }
        // After phase 3 a pair at axis 0 goes on to axis 2, as axis 1 was calibrated with it; a
        // centred axis goes on to the very next one.
        next = curAxis + (axisType[curAxis] == STICK_PAIR ? 2 : 1);
    }
    if (next >= numAxis) {
        CloseModalDialog(1);
        return;
    }
    while (next < numAxis && !AxisExists(next)) {
        ++next;
    }
    if (next >= numAxis) {
        curAxis = numAxis;
        CloseModalDialog(1);
        return;
    }
    Make(next);
}
