/*
 * Polls the joysticks at each Interval and widens a record of the lowest and highest X and Y seen
 * for each, until one has passed the limits on both axes. That joystick's number then goes into
 * the number box, and OK reads the box, so detection and hand input end in the same place. Make
 * has to run before the first Interval, as it gives the extremes their starting values.
 */
#include "dialogs/wzguiprimaryjoystickdialogclass.h"

#include "app/shared/wztextresource.h"
#include "platform/wzjoystick.h"
#include "platform/wzkeycode.h"

namespace {

// A circle reaches both ends of both axes.
const double circleLow = 0.25, circleHigh = 0.75;

}  // namespace

WzGuiPrimaryJoystickDialogClass::~WzGuiPrimaryJoystickDialogClass() = default;

void WzGuiPrimaryJoystickDialogClass::Make(void)
{
    SetTextMessage("--- Select Primary Joystick ID ---");
    AddStaticText(0, 0,
                  WzWTextOf("assigndlg/primariaxismessage", L"Select your primary-joystick ID below, or make \na complete circle with your primary "
                                                            L"joystick to \nlet the program identify your primary joystick.")
                      .Txt(),
                  KXTRUE);
    joystickBox = AddNumberBox(MakeIdent("primaryJoystick"), 0, "Primary Joystick", 22, 1, 1, 8, 1, KXTRUE);
    okBtn = AddTextButton(MakeIdent("ok"), WZKEY_ENTER, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/ok", L"OK").Txt(), KXTRUE);
    cancelBtn = AddTextButton(MakeIdent("cancel"), WZKEY_ESC, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/cancel", L"Cancel").Txt(), KXFALSE);
    for (WzGuiStatic *&label : stateLabel) {
        label = AddStaticText(0, 0, "JOYSTICK: # X:# Y:#", KXTRUE);
    }
    primaryJoystick = -1;
    for (int i = 0; i < numLabel; ++i) {
        ResetDetection(i);
    }
    WzGetNumKxJoyReader();  // polling never sets the devices up
    Fit();
}

void WzGuiPrimaryJoystickDialogClass::ResetDetection(int joystick)
{
    // At the centre neither limit counts as passed; a start at 0 would already satisfy the low
    // one.
    minX[joystick] = minY[joystick] = maxX[joystick] = maxY[joystick] = 0.5;
}

void WzGuiPrimaryJoystickDialogClass::Interval(void)
{
    for (int i = 0; i < numPolled; ++i) {
        WzJoystick joy;
        WzPollJoystick(joy, i);
        const double x = joy.axis[0], y = joy.axis[1];
        if (stateLabel[i] != nullptr) {
            KxString text;
            text.Printf("JOYSTICK:%d X:%.2lf Y:%.2lf", i + 1, x, y);
            stateLabel[i]->SetText(text.Txt());
        }
        // The extremes add up over many polls, so the four sides may be reached in any order: X at
        // 0.80 in one poll and 0.20 in a later one fulfils the X half of the test.
        minX[i] = (x < minX[i] ? x : minX[i]);
        minY[i] = (y < minY[i] ? y : minY[i]);
        maxX[i] = (x > maxX[i] ? x : maxX[i]);
        maxY[i] = (y > maxY[i] ? y : maxY[i]);
        if (maxX[i] > circleHigh && maxY[i] > circleHigh && minX[i] < circleLow && minY[i] < circleLow) {
            if (joystickBox != nullptr) {
                joystickBox->SetNumber(i + 1);
            }
            // Without this the test would stay true and overwrite a number set by hand at each
            // later Interval.
            ResetDetection(i);
        }
    }
    SetNeedRedraw(KXTRUE);
}

void WzGuiPrimaryJoystickDialogClass::OnButtonClick(WzGuiButton *btn)
{
    if (btn != nullptr && btn == okBtn) {
        // The box counts from 1 and primaryJoystick from 0: 3 in the box gives 2.
        primaryJoystick = (joystickBox != nullptr ? joystickBox->GetNumber() - 1 : 0);
        CloseModalDialog(1);
    } else if (btn != nullptr && btn == cancelBtn) {
        CloseModalDialog(0);
    }
}
