/*
 * Runs the menu commands that thin, round or re-record the current flight record. The two
 * precision commands work in two steps: the command checks the record and opens a modal number
 * dialog, and a callback bound to that dialog's closing checks the number and applies it to the
 * simulation's replay. Editing the record goes straight to the run loop, or there by way of the
 * joystick warning. Since a callback runs after its command has returned, it looks up the world or
 * the run loop again.
 */
#include "menu/wzguimaincanvas.h"

#include "app/shared/wztextresource.h"
#include "base/kxstring.h"
#include "gui/wzguimessagebox.h"
#include "menu/wzguinojoystickwarningdialogclass.h"
#include "sim/wzflightreplay.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"

namespace {

// A report of a utility command: one OK button, no next step.
void ShowUtilityMessage(WzGuiMainCanvas &canvas, const wchar_t *title, const wchar_t *message)
{
    const KxWString ok = WzWTextOf("common/ok", L"OK");
    canvas.StartMessageBox(title, message, ok.Txt(), nullptr, 0, 0);
}

// The number typed in the dialog, when it was closed with OK; null otherwise.
const WzGuiInputNumberDialog *ConfirmedNumberDialog(const WzGuiDialog *dialog, int result)
{
    // A close with another result than KXOK, a null dialog or a dialog of another type gives null,
    // so callers need one test only.
    return result == KXOK ? dynamic_cast<const WzGuiInputNumberDialog *>(dialog) : nullptr;
}

const double maxTimeInterval = 2.0;      // seconds
const double minSpacePrecision = 0.001;  // metres
const double maxSpacePrecision = 1.0;    // metres
const double maxAnglePrecision = 0.01;   // radians

}  // namespace

WzGuiInputNumberDialog *WzGuiMainCanvas::StartInputNumberDialog(double value, int decimals, const wchar_t *title, const wchar_t *label)
{
    const KxWString ok = WzWTextOf("common/ok", L"OK");
    const KxWString cancel = WzWTextOf("common/cancel", L"Cancel");
    WzGuiInputNumberDialog *const dialog = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiInputNumberDialog>();
    dialog->Make(value, decimals, title, label, L"", ok.Txt(), cancel.Txt(), KXOK, KXERR);
    AttachModalDialog(dialog);
    SetNeedRedraw(KXTRUE);
    return dialog;
}

void WzGuiMainCanvas::UtilSetTimeInterval(WzGuiPopUpMenuItem *)
{
    if (CheckFlightRecord() == KXTRUE) {
        StartInputNumberDialog(0.05, 2, L"Set Time Precision", L"Record Time Interval (0.0sec to 2.0sec)")
            ->BindCloseModalCallBack(&WzGuiMainCanvas::UtilSetTimeInterval_OptionSelected, this);
    }
}

void WzGuiMainCanvas::UtilSetTimeInterval_OptionSelected(WzGuiDialog *dialog, int result)
{
    const WzGuiInputNumberDialog *const numberDialog = ConfirmedNumberDialog(dialog, result);
    WzWorld *const world = World();
    if (numberDialog == nullptr || world == nullptr) {
        return;
    }
    const double interval = numberDialog->GetNumber();
    // Both ends are allowed: 0.0 and 2.0 pass, 2.01 does not. The range test is negated as a whole
    // so that a NaN, for which both comparisons are false, is refused too.
    if (!(0.0 <= interval && interval <= maxTimeInterval)) {
        ShowUtilityMessage(*this, L"Error", L"Invalid Interval");
        return;
    }
    WzSimulation *const sim = world->GetSimulation();
    // Without a simulation the count is 0, which takes the same path as a record that lost no
    // steps.
    const long long removed = (sim != nullptr ? sim->GetReplay().RerecordByNewInterval(interval) : 0);
    if (removed < 1) {
        ShowUtilityMessage(*this, L"", L"No reduction in data length");
        return;
    }
    KxString utf8;
    utf8.Printf("Reduced %lld steps", removed);
    KxWString report;
    report.SetUTF8String(utf8.Txt());
    ShowUtilityMessage(*this, report.Txt(), report.Txt());
}

void WzGuiMainCanvas::UtilSetSpacePrecision(WzGuiPopUpMenuItem *)
{
    if (CheckFlightRecord() == KXTRUE) {
        StartInputNumberDialog(0.01, 2, L"Set Spatial Precision", L"Precision (0.001m to 1.0m)")
            ->BindCloseModalCallBack(&WzGuiMainCanvas::UtilSetSpacePrecision_OptionSelected, this);
    }
}

// The angle step is a tenth of the space step up to a cap: 0.01 m gives 0.001 rad, while 1.0 m
// would give 0.1 and is held at 0.01. The cap takes over from 0.1 m on.
double WzGuiMainCanvas::AnglePrecisionFor(double spacePrecision)
{
    const double tenth = spacePrecision / 10.0;
    return tenth < maxAnglePrecision ? tenth : maxAnglePrecision;
}

// The rounding keeps a value whose quotient by the step does not fit 32 bits, so a field
// thousands of kilometres across keeps its coordinates.
void WzGuiMainCanvas::UtilSetSpacePrecision_OptionSelected(WzGuiDialog *dialog, int result)
{
    const WzGuiInputNumberDialog *const numberDialog = ConfirmedNumberDialog(dialog, result);
    WzWorld *const world = World();
    if (numberDialog == nullptr || world == nullptr) {
        return;
    }
    const double precision = numberDialog->GetNumber();
    if (!(minSpacePrecision <= precision && precision <= maxSpacePrecision)) {
        ShowUtilityMessage(*this, L"Error", L"Invalid Precision");
        return;
    }
    if (WzSimulation *const sim = world->GetSimulation()) {
        sim->GetReplay().AdjustPrecisionOfFlightRecord(precision, AnglePrecisionFor(precision));
    }
    ShowUtilityMessage(*this, L"Done.", L"Done.");
}

void WzGuiMainCanvas::Util_EditFlightRecord(WzGuiPopUpMenuItem *)
{
    if (CheckFlightRecord() != KXTRUE) {
        return;
    }
    if (JoystickWarningIsDue() != KXTRUE) {
        GetRunLoop()->StartReplayRecord(KXTRUE);
        return;
    }
    // The recording does not start in this call; it waits in the callback until the warning
    // closes.
    StartNoJoystickWarningDialog()->BindCloseModalCallBack(&WzGuiMainCanvas::Util_EditFlightRecord_JoystickWarned, this);
}

// The dialog's result is ignored, so recording starts whichever way the warning was closed.
void WzGuiMainCanvas::Util_EditFlightRecord_JoystickWarned(WzGuiDialog *, int)
{
    if (GetRunLoop() != nullptr) {
        GetRunLoop()->StartReplayRecord(KXTRUE);
    }
}
