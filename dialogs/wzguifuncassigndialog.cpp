/*
 * Builds a dialog around one list whose row number itself encodes the choice, so filling,
 * preselecting and reading back the list must agree on one numbering. Each Make method calls
 * BeginMake, fills the list, sets mode and function, and finishes with EndMake, which selects the
 * current row and starts the detection. After that Interval polls the joysticks and OnKeyDown
 * takes keys, and both move the selection according to mode. OnButtonClick turns the selected row
 * back into the result fields and closes, so the result is in place before the opener is told.
 */
#include "dialogs/wzguifuncassigndialog.h"

#include "app/shared/wztextresource.h"
#include "app/wzcontrolfunction.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"

namespace {

const int numMouseAxis = 2;
const int numMouseButton = 3;
// Row 0 is "----" and the mouse rows follow those of all the joysticks. If a device had 6 axes,
// the mouse axes would start at row 1 + 7 * 6 = 43.
const int mouseAxisRow = 1 + WzGuiFuncAssignDialog::numJoystickRow * WZMAXNUMJOYAXIS;
const int mouseButtonRow = 1 + WzGuiFuncAssignDialog::numJoystickRow * WZMAXNUMJOYBUTTON;

// An axis counts as swept once its lowest and highest readings since the last pick lie
// beyond these.
const double sweptLow = 0.15, sweptHigh = 0.85;

}  // namespace

WzGuiFuncAssignDialog::~WzGuiFuncAssignDialog() = default;

// The inverse of the decoding in OnButtonClick. If a device had 6 axes, device 2 axis 3 would be
// row 6 * 2 + 3 + 1 = 16, and back (16 - 1) / 6 = 2 and (16 - 1) % 6 = 3. Values out of range,
// such as the -1 of an unassigned function, give row 0.
int WzGuiFuncAssignDialog::AxisRow(int dev, int ax)
{
    if (0 <= dev && dev < numJoystickRow && 0 <= ax && ax < WZMAXNUMJOYAXIS) {
        return WZMAXNUMJOYAXIS * dev + ax + 1;
    }
    if (dev == WZMOUSEJOYSTICK && 0 <= ax && ax < numMouseAxis) {
        return mouseAxisRow + ax;
    }
    return 0;
}

int WzGuiFuncAssignDialog::ButtonRow(int dev, int btn)
{
    if (0 <= dev && dev < numJoystickRow && 0 <= btn && btn < WZMAXNUMJOYBUTTON) {
        return WZMAXNUMJOYBUTTON * dev + btn + 1;
    }
    if (dev == WZMOUSEJOYSTICK && 0 <= btn && btn < numMouseButton) {
        return mouseButtonRow + btn;
    }
    return 0;
}

void WzGuiFuncAssignDialog::Initialize(void)
{
    for (int j = 0; j < WZMAXNUMJOYSTICK; ++j) {
        for (int a = 0; a < WZMAXNUMJOYAXIS; ++a) {
            // The answer is dropped on purpose; the call is made because asking sets the device
            // up.
            WzIsJoystickAxisAvailable(j, a);
        }
    }
}

void WzGuiFuncAssignDialog::BeginMake(const char *label)
{
    // Qualified because this class has an Initialize of its own, which would leave the old items
    // in place.
    WzGuiDialog::Initialize();
    int wid = 0, hei = 0;
    WzGetWindowSize(wid, hei);
    SetSize(wid, hei);
    WzGuiStatic *const name = AddStaticText(1, 0, label != nullptr ? label : "", 32, 1, KXTRUE);
    if (name != nullptr) {
        name->SetDrawFrame(KXFALSE);
    }
    assignList = AddEmptyListBox(MakeIdent("assignList"), 0, "Assignment", 12, 32, KXTRUE);
    // Only axis mode adds this button; clearing it keeps a pointer from an earlier build out of
    // OnButtonClick.
    reverseBtn = nullptr;
}

void WzGuiFuncAssignDialog::EndMake(int row, const wchar_t *okLabel, const wchar_t *cancelLabel)
{
    // The row can be selected only once the list is filled, so the Make methods call EndMake last.
    if (assignList != nullptr) {
        assignList->Select(row);
        assignList->AdjustShowTopFromNewSelection(row);
    }
    okBtn = AddTextButton(MakeIdent("ok"), WZKEY_ENTER, WZGUIBUTTONTYPE_PUSH, okLabel, KXTRUE);
    cancelBtn = AddTextButton(MakeIdent("cancel"), WZKEY_ESC, WZGUIBUTTONTYPE_PUSH, cancelLabel, KXFALSE);
    StartDetection();
    Fit();
}

// The devices are set up first: before that every device reads as absent, and a detection
// started from an absent reading would take any axis past one end as swept.
void WzGuiFuncAssignDialog::StartDetection(void)
{
    Initialize();
    for (int j = 0; j < numJoystickRow; ++j) {
        // Both extremes start at the present reading, so an axis resting at 0.0 is swept by one
        // push past 0.85, while one resting at 0.5 must visit both ends. Keeping the reading in
        // lastState also stops a button already held down from counting as a press.
        WzPollJoystick(lastState[j], j);
        axisMax[j] = lastState[j];
        axisMin[j] = lastState[j];
    }
}

void WzGuiFuncAssignDialog::MakeAxisAssign(int func, int dev, int ax, KXBOOL rev)
{
    BeginMake(WzGetAxisFuncLabel(func));
    if (assignList != nullptr) {
        assignList->AddString("----", KXFALSE);
        // The rows must be added in the order AxisRow counts them: device by device, then the
        // mouse. The texts count from 1, the codes from 0.
        for (int j = 0; j < numJoystickRow; ++j) {
            for (int a = 0; a < WZMAXNUMJOYAXIS; ++a) {
                KxString text;
                text.Printf("JOYSTICK %d AXIS %d", j + 1, a + 1);
                assignList->AddString(text.Txt(), KXFALSE);
            }
        }
        assignList->AddString("MOUSE-X", KXFALSE);
        assignList->AddString("MOUSE-Y", KXFALSE);
    }
    reverseBtn = AddTextButton(MakeIdent("reverse"), 0, WZGUIBUTTONTYPE_CHECK, "Reverse", KXTRUE);
    if (reverseBtn != nullptr) {
        reverseBtn->SetCheck(rev == KXTRUE ? KXTRUE : KXFALSE);
    }
    mode = MODE_AXIS;
    function = func;
    EndMake(AxisRow(dev, ax), WzWTextOf("common/ok", L"OK").Txt(), WzWTextOf("common/cancel", L"Cancel").Txt());
}

void WzGuiFuncAssignDialog::MakeTrigAssign(int func, int dev, int btn)
{
    BeginMake(WzGetButtonFuncLabel(func));
    if (assignList != nullptr) {
        assignList->AddString("----", KXFALSE);
        for (int j = 0; j < numJoystickRow; ++j) {
            for (int b = 0; b < WZMAXNUMJOYBUTTON; ++b) {
                KxString text;
                text.Printf("JOYSTICK %d BUTTON %d", j + 1, b + 1);
                assignList->AddString(text.Txt(), KXFALSE);
            }
        }
        // In the order of mouse buttons 0, 1 and 2, as ButtonRow numbers them.
        for (const char *mouse : {"MOUSE LEFT BUTTON", "MOUSE RIGHT BUTTON", "MOUSE MIDDLE BUTTON"}) {
            assignList->AddString(mouse, KXFALSE);
        }
    }
    mode = MODE_BUTTON;
    function = func;
    EndMake(ButtonRow(dev, btn), L"OK", L"Cancel");
}

void WzGuiFuncAssignDialog::MakeKeyAssign(int func, int keyCode)
{
    BeginMake(WzGetButtonFuncLabel(func));
    if (assignList != nullptr) {
        // Here the row is the key code itself, with no extra row in front, so a code without a
        // label still gets a row; skipping it would shift all later keys.
        for (int k = 0; k < WZKEY_NUM_KEYCODE; ++k) {
            const char *const label = WzGetKeyLabel(k);
            assignList->AddString(label != nullptr ? label : "----", KXFALSE);
        }
    }
    mode = MODE_KEY;
    function = func;
    EndMake(0 <= keyCode && keyCode < WZKEY_NUM_KEYCODE ? keyCode : 0, L"OK", L"Cancel");
}

void WzGuiFuncAssignDialog::Interval(void)
{
    UpdateJoystickState();
}

void WzGuiFuncAssignDialog::UpdateJoystickState(void)
{
    for (int j = 0; j < numJoystickRow; ++j) {
        WzJoystick joy;
        WzPollJoystick(joy, j);
        if (mode == MODE_AXIS) {
            for (int a = 0; a < WZMAXNUMJOYAXIS; ++a) {
                axisMin[j].axis[a] = (joy.axis[a] < axisMin[j].axis[a] ? joy.axis[a] : axisMin[j].axis[a]);
                axisMax[j].axis[a] = (joy.axis[a] > axisMax[j].axis[a] ? joy.axis[a] : axisMax[j].axis[a]);
                if (axisMin[j].axis[a] < sweptLow && axisMax[j].axis[a] > sweptHigh && assignList != nullptr) {
                    assignList->Select(AxisRow(j, a));
                    assignList->AdjustShowTopFromNewSelection(AxisRow(j, a));
                    // Restarting from the middle stops the axis from being picked again at every
                    // poll, which would undo a choice made by hand. At a reading of 0.9 the next
                    // poll gives 0.5 to 0.9, so the axis must go below 0.15 to be picked again.
                    axisMin[j].axis[a] = 0.5;
                    axisMax[j].axis[a] = 0.5;
                    SetNeedRedraw(KXTRUE);
                }
            }
        } else if (mode == MODE_BUTTON) {
            for (int b = 0; b < WZMAXNUMJOYBUTTON; ++b) {
                // Only the change from released to pressed selects, so holding a button does not
                // keep taking the selection back.
                if (joy.button[b] != 0 && lastState[j].button[b] == 0 && assignList != nullptr) {
                    assignList->Select(ButtonRow(j, b));
                    assignList->AdjustShowTopFromNewSelection(ButtonRow(j, b));
                    SetNeedRedraw(KXTRUE);
                }
            }
        }
        lastState[j] = joy;
    }
}

void WzGuiFuncAssignDialog::OnKeyDown(int keyCode, KXBOOL, KXBOOL, KXBOOL)
{
    if (mode == MODE_KEY && assignList != nullptr && 0 <= keyCode && keyCode < WZKEY_NUM_KEYCODE) {
        assignList->Select(keyCode);
        // One row is left visible above the selected key, except for key 0.
        assignList->SetShowTop(keyCode > 0 ? keyCode - 1 : 0);
        SetNeedRedraw(KXTRUE);
    }
}

void WzGuiFuncAssignDialog::OnButtonClick(WzGuiButton *btn)
{
    if (btn == nullptr || (btn != okBtn && btn != cancelBtn)) {
        return;
    }
    const int row = (assignList != nullptr ? assignList->GetSelection() : -1);
    if (btn == cancelBtn || row < 0) {
        CloseModalDialog(0);
        return;
    }
    if (mode == MODE_AXIS) {
        // Mouse rows need no case of their own: the first one less 1 is 7 * WZMAXNUMJOYAXIS, which
        // divides to device 7 with axis 0.
        device = (row == 0 ? -1 : (row - 1) / WZMAXNUMJOYAXIS);
        axis = (row == 0 ? -1 : (row - 1) % WZMAXNUMJOYAXIS);
        reverse = (reverseBtn != nullptr ? reverseBtn->GetCheck() : KXFALSE);
    } else if (mode == MODE_BUTTON) {
        device = (row == 0 ? -1 : (row - 1) / WZMAXNUMJOYBUTTON);
        button = (row == 0 ? -1 : (row - 1) % WZMAXNUMJOYBUTTON);
    } else {
        key = row;
    }
    CloseModalDialog(1);
}
