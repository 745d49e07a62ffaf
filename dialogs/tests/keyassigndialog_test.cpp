// The control-assignment dialogs without a window (the toolkit's built-in font), on pipe-fed
// joysticks: the automatic pick of a swept axis, a pressed button and a pressed key, the
// primary joystick's circle, the changes the sub-dialogs make, the paired lists, the dead
// zones, the default sets by ident, and OK and Cancel with the assignment file.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "app/shared/wzfilename.h"
#include "app/wzcontrolfunction.h"
#include "base/tests/kxrecordingoutput.h"
#include "dialogs/tests/dialogs_support.h"
#include "dialogs/wzguifuncassigndialog.h"
#include "dialogs/wzguikeyassigndialogclass.h"
#include "dialogs/wzguiprimaryjoystickdialogclass.h"
#include "gui/wzguicanvas.h"
#include "gui/wzguimessagebox.h"
#include "os/tests/ostest_support.h"
#include "platform/tests/joystick_support.h"
#include "platform/wzkeycode.h"

namespace {

// The ends are symmetrical, so that both have the same size around the centre; the full high value
// is displayed as 1.00 in the state label of the primary-joystick dialog.
const int fullLow = -32767, fullHigh = 32767;

// Text of one row, or "(none)" when there is no list or no such row, so that a wrong row number
// fails a comparison with readable text. It differs from "----", which the dialog itself shows for
// a function without an assignment.
std::string AssignRow(const WzGuiListBox *list, int row)
{
    KxString text;
    return list != nullptr && list->GetString(text, row) == KXTRUE ? text.Txt() : "(none)";
}

// Every test has its own HOME (no joystick calibration) and two pipe-fed joysticks of six
// axes and 32 buttons, all centred.
class AssignJoysticks : public ::testing::Test {
protected:
    // The devices get their shape and their centred state here, before the body of a test makes a
    // dialog that reads them.
    AssignJoysticks()
    {
        for (int i = 0; i < 2; ++i) {
            joysticks.Device(i).InitialAxes(6);
            joysticks.Device(i).InitialButtons(32);
        }
    }

    KxRecordingOutput quiet;  // the set-up's lines
    KxTestDir home;
    // Declared after home because it takes its path. HOME points into the test's own directory
    // before the members of a derived fixture are constructed.
    KxTestEnv homeEnv{"HOME", home.Path().c_str()};
    WzTestJoystickSet joysticks{2};
};

// Runs the function-assignment dialog without a canvas. A test feeds a pipe and then calls
// Interval itself, and each call is one look at the joysticks.
class FuncAssignDialogTest : public AssignJoysticks {
protected:
    int Row(void) const { return dlg.assignList->GetSelection(); }

    WzGuiFuncAssignDialog dlg;
};

TEST_F(FuncAssignDialogTest, AnAxisSweptEndToEndIsPickedAndASmallMovementIsNot)
{
    dlg.MakeAxisAssign(WZAXISFUNCTION_AILERON, -1, -1, KXFALSE);
    // Row 0 is no assignment, then come seven joysticks of six axes and the two axes of the mouse
    // as device 7: 1 + 7 * 6 + 2 = 45. Joystick and axis counted from 0 give row 1 + device * 6 +
    // axis.
    ASSERT_EQ(45, dlg.assignList->GetNumChoice());
    EXPECT_EQ(0, Row());
    WzTestJoystickPipe &second = joysticks.Device(1);
    // 8000 is about a quarter of the full 32767. The movement goes to both sides of the centre and
    // still must not count as a sweep.
    for (int value : {8000, -8000, 0}) {
        second.Axis(2, value);
        dlg.Interval();
    }
    EXPECT_EQ(0, Row()) << "around the centre";
    // Interval runs after each end, since the dialog sees only the value present at that moment.
    // Writing both ends before one call would show it the last one alone.
    for (int value : {fullHigh, fullLow}) {
        second.Axis(2, value);
        dlg.Interval();
    }
    // Device 1, axis 2 is row 1 + 6 + 2 = 9. The label counts both from one.
    EXPECT_EQ(WzGuiFuncAssignDialog::AxisRow(1, 2), Row());
    EXPECT_EQ("JOYSTICK 2 AXIS 3", AssignRow(dlg.assignList, Row()));

    dlg.assignList->Select(3);
    // Only the high end is reached since the pick. If the extremes of the earlier sweep were kept,
    // the axis would be picked again at once and the user could not choose another row.
    second.Axis(2, fullHigh);
    dlg.Interval();
    EXPECT_EQ(3, Row()) << "after a pick the axis must sweep again";
}

// The detection starts from the reading when the dialog opens, after the devices are set up:
// an axis resting at one end (a throttle at full) is not taken for a sweep.
TEST_F(FuncAssignDialogTest, AnAxisRestingAtAnEndIsNotPicked)
{
    joysticks.Device(0).Axis(3, fullHigh);
    dlg.MakeAxisAssign(WZAXISFUNCTION_THROTTLE, 0, 3, KXFALSE);
    dlg.Initialize();  // as the opener does
    dlg.assignList->Select(0);
    for (int i = 0; i < 3; ++i) {
        dlg.Interval();
    }
    EXPECT_EQ(0, Row());
}

TEST_F(FuncAssignDialogTest, APressedButtonIsPickedOnceWhileHeld)
{
    dlg.MakeTrigAssign(WZBUTTONFUNCTION_FIREWEAPON, -1, -1);
    // The same layout with 32 buttons for each of seven joysticks and three for the mouse: 1 + 7 *
    // 32 + 3 = 228. Device 0, button 4 is thus row 5.
    ASSERT_EQ(228, dlg.assignList->GetNumChoice());
    joysticks.Device(0).Button(4, 1);
    dlg.Interval();
    EXPECT_EQ(WzGuiFuncAssignDialog::ButtonRow(0, 4), Row());
    EXPECT_EQ("JOYSTICK 1 BUTTON 5", AssignRow(dlg.assignList, Row()));
    // Moves the selection away by hand while the button is still down. Only the change from up to
    // down picks a row, or a held button would pull the list back at each interval.
    dlg.assignList->Select(7);
    dlg.Interval();
    EXPECT_EQ(7, Row()) << "held, not pressed again";
}

TEST_F(FuncAssignDialogTest, AKeyPressSelectsItsRow)
{
    dlg.MakeKeyAssign(WZBUTTONFUNCTION_FIREWEAPON, 0);
    // A row number in this list is the key code itself, with code 0 as no key, so no conversion is
    // needed in either direction.
    ASSERT_EQ(WZKEY_NUM_KEYCODE, dlg.assignList->GetNumChoice());
    EXPECT_EQ(0, Row());
    dlg.OnKeyDown(WZKEY_G, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_EQ(WZKEY_G, Row());
    // The list is scrolled so that the row before the chosen one is also in view.
    EXPECT_EQ(WZKEY_G - 1, dlg.assignList->GetShowTop());
}

// The rows at the ends of each list check the conversion back from row to device. Axis row 44 less
// 1 is 43, which is 7 * 6 + 1: device 7, axis 1. Button row 227 less 1 is 226, which is 7 * 32 +
// 2: device 7, button 2.
TEST_F(FuncAssignDialogTest, OkGivesTheChosenRowsDeviceAndCancelNothing)
{
    const struct {
        int mode, row;
        int result, device, axisOrButton, key;
    } cases[] = {
        {WzGuiFuncAssignDialog::MODE_AXIS, 0, 1, -1, -1, 0},
        {WzGuiFuncAssignDialog::MODE_AXIS, 9, 1, 1, 2, 0},
        {WzGuiFuncAssignDialog::MODE_AXIS, 44, 1, 7, 1, 0},
        {WzGuiFuncAssignDialog::MODE_BUTTON, 0, 1, -1, -1, 0},
        {WzGuiFuncAssignDialog::MODE_BUTTON, 227, 1, 7, 2, 0},
        {WzGuiFuncAssignDialog::MODE_KEY, 0, 1, -1, -1, 0},
        {WzGuiFuncAssignDialog::MODE_KEY, WZKEY_Q, 1, -1, -1, WZKEY_Q},
        {WzGuiFuncAssignDialog::MODE_KEY, -1, 0, -1, -1, 0},  // no row: nothing to apply
        {WzGuiFuncAssignDialog::MODE_AXIS, -1, 0, -1, -1, 0},
    };
    for (const auto &c : cases) {
        WzGuiCanvas canvas;
        WzGuiFuncAssignDialog d;
        if (c.mode == WzGuiFuncAssignDialog::MODE_AXIS) {
            // The dialogs start with a real assignment, so that -1, -1 for row 0 can only come
            // from the chosen row and not from an untouched preset.
            d.MakeAxisAssign(WZAXISFUNCTION_AILERON, 0, 0, KXFALSE);
        } else if (c.mode == WzGuiFuncAssignDialog::MODE_BUTTON) {
            d.MakeTrigAssign(WZBUTTONFUNCTION_FIREWEAPON, 0, 0);
        } else {
            d.MakeKeyAssign(WZBUTTONFUNCTION_FIREWEAPON, WZKEY_SPACE);
        }
        canvas.AttachModalDialog(&d);
        // Row -1 clears the selection that the preset made. OK then closes the dialog with 0, as
        // if cancelled.
        d.assignList->Select(c.row);
        d.ClickEquivalent(d.okBtn);
        EXPECT_EQ(nullptr, canvas.GetModalDialog()) << c.mode << " row " << c.row;
        EXPECT_EQ(c.result, d.GetResult()) << c.mode << " row " << c.row;
        if (c.result == 1) {
            EXPECT_EQ(c.device, d.device) << c.mode << " row " << c.row;
            // A key choice goes through the button side of this expression and expects -1 there,
            // because a key belongs to no device.
            EXPECT_EQ(c.axisOrButton, c.mode == WzGuiFuncAssignDialog::MODE_AXIS ? d.axis : d.button) << c.mode << " row " << c.row;
            EXPECT_EQ(c.key, d.key) << c.mode << " row " << c.row;
        }
    }
}

TEST_F(AssignJoysticks, ThePrimaryJoystickIsTheOneMovedInAWholeCircle)
{
    WzGuiPrimaryJoystickDialogClass dlg;
    dlg.Make();
    WzTestJoystickPipe &first = joysticks.Device(0), &second = joysticks.Device(1);
    first.Axis(0, fullHigh);
    first.Axis(1, fullHigh);
    dlg.Interval();
    EXPECT_EQ(1, dlg.joystickBox->GetNumber()) << "pushed beyond 0.75 on both axes is no circle";
    EXPECT_STREQ("JOYSTICK:1 X:1.00 Y:1.00", dlg.stateLabel[0]->GetText().Txt());

    // The steps visit the four corners in turn, as x and y: low low, high low, high high, low
    // high. Interval runs at each one; the first joystick above has reached a single corner and
    // does not qualify.
    for (int step = 0; step < 4; ++step) {
        second.Axis(0, step == 0 || step == 3 ? fullLow : fullHigh);
        second.Axis(1, step < 2 ? fullLow : fullHigh);
        dlg.Interval();
    }
    EXPECT_EQ(2, dlg.joystickBox->GetNumber());
    // The box is set to another number to make a new pick visible. One corner after the circle
    // must not complete it again from the corners already visited.
    dlg.joystickBox->SetNumber(8);
    second.Axis(0, fullLow);
    second.Axis(1, fullLow);
    dlg.Interval();
    EXPECT_EQ(8, dlg.joystickBox->GetNumber()) << "its values restarted from the centre";

    WzGuiCanvas canvas;
    canvas.AttachModalDialog(&dlg);
    dlg.ClickEquivalent(dlg.okBtn);
    EXPECT_EQ(1, dlg.GetResult());
    // The box counts joysticks from one and the member from zero, so 8 becomes 7.
    EXPECT_EQ(7, dlg.primaryJoystick);
}

// The assignment dialog under a canvas, as the menu opens it, without an assignment file.
class KeyAssignDialogTest : public AssignJoysticks {
protected:
    KeyAssignDialogTest() { Open(dlg); }
    ~KeyAssignDialogTest() override { canvas.DetachModalDialog(); }

    void Open(WzGuiKeyAssignDialogClass &d)
    {
        KxWString fn;
        fn.SetUTF8String(assignFile.c_str());
        // Loading comes before Make and Initialize, which show what the assignment holds. The
        // result is not checked, because on the first opening there is no file and the dialog
        // starts from what the assignment then contains.
        d.assignment.Load(fn.Txt());
        d.assignment.BuildMapping();
        d.Make();
        d.Initialize();
        canvas.AttachModalDialog(&d);
    }
    void Command(const std::string &cmd) { ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString(cmd.c_str()))) << cmd; }
    // The function-assignment dialog for a row of a function list, opened by its Change button.
    WzGuiFuncAssignDialog *Change(WzGuiListBox *funcList, int row, WzGuiButton *change)
    {
        // VirtualSelect acts as a choice by the user and so also moves the paired list, which a
        // plain Select is not relied on to do. The Change button then works on that row.
        funcList->VirtualSelect(row);
        dlg.ClickEquivalent(change);
        // The cast gives null when no dialog or one of another type has opened; Choose checks for
        // it.
        return dynamic_cast<WzGuiFuncAssignDialog *>(dlg.GetModalDialog());
    }
    // Chooses a row in the function-assignment dialog and presses OK.
    void Choose(WzGuiFuncAssignDialog *sub, int row)
    {
        ASSERT_NE(nullptr, sub);
        sub->assignList->Select(row);
        sub->ClickEquivalent(sub->okBtn);
        // The closed sub-dialog is not deleted within its own click but by this call. The pointer
        // must not be used after it.
        dlg.PerformScheduledDeletion();
    }
    // Finds a row with something assigned, so that the tests do not depend on which functions have
    // a default. It gives -1 when all rows show "----", and the callers stop on that.
    static int FirstAssignedRow(const WzGuiListBox *list)
    {
        for (int row = 0; row < list->GetNumChoice(); ++row) {
            if (AssignRow(list, row) != "----") {
                return row;
            }
        }
        return -1;
    }

    // Built after the base class has redirected HOME, so the name is asked for with the test's own
    // directory in force. Being declared before dlg, it is ready when the constructor calls Open.
    const std::string assignFile = WzTestFreshConfigFile(WzGetControlAssignFile);
    WzGuiCanvas canvas;
    WzGuiKeyAssignDialogClass dlg;
};

TEST_F(KeyAssignDialogTest, ChoosingNoneTakesTheAssignmentAway)
{
    const int axisRow = FirstAssignedRow(dlg.axisList);
    ASSERT_GE(axisRow, 0);
    Choose(Change(dlg.axisFuncList, axisRow, dlg.axisChangeBtn), 0);
    EXPECT_EQ("----", AssignRow(dlg.axisList, axisRow));

    const int triggerRow = FirstAssignedRow(dlg.triggerList);
    ASSERT_GE(triggerRow, 0);
    Choose(Change(dlg.triggerFuncList, triggerRow, dlg.triggerChangeBtn), 0);
    EXPECT_EQ("----", AssignRow(dlg.triggerList, triggerRow));

    const int keyRow = FirstAssignedRow(dlg.keyList);
    ASSERT_GE(keyRow, 0);
    const std::string key = AssignRow(dlg.keyList, keyRow);
    // Row -1 and row 0 are different answers: the first changes nothing, the second removes the
    // key.
    Choose(Change(dlg.keyFuncList, keyRow, dlg.keyChangeBtn), -1);
    EXPECT_EQ(key, AssignRow(dlg.keyList, keyRow)) << "OK without a row keeps the key";
    Choose(Change(dlg.keyFuncList, keyRow, dlg.keyChangeBtn), 0);
    EXPECT_EQ("----", AssignRow(dlg.keyList, keyRow)) << "the row of key code 0";
    EXPECT_EQ(nullptr, dlg.GetModalDialog());
}

TEST_F(KeyAssignDialogTest, ChosenAxesButtonsAndKeysAreShown)
{
    WzGuiFuncAssignDialog *axis = Change(dlg.axisFuncList, 0, dlg.axisChangeBtn);
    ASSERT_NE(nullptr, axis);
    axis->reverseBtn->SetCheck(KXTRUE);
    // The second change below does not touch the reverse button, so its REVERSE can only come from
    // the assignment stored by this one.
    Choose(axis, WzGuiFuncAssignDialog::AxisRow(1, 2));
    EXPECT_EQ("JOY 2 AXIS 3  REVERSE", AssignRow(dlg.axisList, 0));
    Choose(Change(dlg.axisFuncList, 0, dlg.axisChangeBtn), WzGuiFuncAssignDialog::AxisRow(7, 1));
    EXPECT_EQ("MOUSE Y-AXIS REVERSE", AssignRow(dlg.axisList, 0)) << "the reverse flag preset from the assignment";
    EXPECT_EQ(0, dlg.axisList->GetSelection()) << "the list positions are kept";
    Choose(Change(dlg.triggerFuncList, 1, dlg.triggerChangeBtn), WzGuiFuncAssignDialog::ButtonRow(7, 2));
    EXPECT_EQ("MOUSE MID BUTTON", AssignRow(dlg.triggerList, 1));
    Choose(Change(dlg.keyFuncList, 1, dlg.keyChangeBtn), WZKEY_Q);
    EXPECT_STREQ(WzGetKeyLabel(WZKEY_Q), AssignRow(dlg.keyList, 1).c_str());
}

TEST_F(KeyAssignDialogTest, ThePagesListsMoveTogether)
{
    dlg.axisFuncList->VirtualSelect(10);
    EXPECT_EQ(10, dlg.axisList->GetSelection());
    dlg.keyList->VirtualSelect(30);
    EXPECT_EQ(30, dlg.keyFuncList->GetSelection());
    EXPECT_EQ(10, dlg.axisList->GetSelection()) << "another page";
    // SetShowTop is called from code and does not by itself tell the dialog, so the scroll handler
    // is called as the list would do for a user. The lists are compared with each other and not
    // with 20, since a list may limit its top row; the last check rules out that both stayed at 0.
    dlg.triggerFuncList->SetShowTop(20);
    dlg.OnListBoxScroll(dlg.triggerFuncList, 0);
    EXPECT_EQ(dlg.triggerFuncList->GetShowTop(), dlg.triggerList->GetShowTop());
    EXPECT_GT(dlg.triggerList->GetShowTop(), 0);
}

TEST_F(KeyAssignDialogTest, DefaultSetsByIdentAndCancelLeaveTheFileAlone)
{
    for (const char *ident : {"setDefault", "setMouse", "setKeyboard", "setPrimary", "setGamePad", "setKeysOnly", "save", "load", "ok", "cancel"}) {
        EXPECT_GE(dlg.FindIdent(ident), 0) << ident;
    }
    Command("CLICK $activeModalDialog setMouse");
    // Function codes start from one in this list, so a function's row is its code less one.
    EXPECT_EQ("MOUSE X-AXIS", AssignRow(dlg.axisList, WZAXISFUNCTION_AILERON - 1));
    Command("CLICK $activeModalDialog setKeyboard");
    EXPECT_EQ("----", AssignRow(dlg.axisList, WZAXISFUNCTION_AILERON - 1)) << "the arrow keys fly";
    Command("CLICK $activeModalDialog setDefault");
    // The trailing space belongs to the text of a joystick axis; a reversed one continues with "
    // REVERSE" after it. Mouse axes have no such space.
    EXPECT_EQ("JOY 1 AXIS 1 ", AssignRow(dlg.axisList, WZAXISFUNCTION_AILERON - 1));

    Command("CLICK $activeModalDialog setPrimary");
    auto *const primary = dynamic_cast<WzGuiPrimaryJoystickDialogClass *>(dlg.GetModalDialog());
    ASSERT_NE(nullptr, primary);
    primary->joystickBox->SetNumber(3);
    // $activeModalDialog now means the innermost dialog, so this ok goes to the joystick dialog
    // and not to the one beneath it. The default set is applied only after that, with joystick 3.
    Command("CLICK $activeModalDialog ok");
    dlg.PerformScheduledDeletion();
    EXPECT_EQ("JOY 3 AXIS 1 ", AssignRow(dlg.axisList, WZAXISFUNCTION_AILERON - 1));
    Command("CLICK $activeModalDialog setGamePad");
    ASSERT_NE(nullptr, dynamic_cast<WzGuiPrimaryJoystickDialogClass *>(dlg.GetModalDialog()));
    Command("CLICK $activeModalDialog cancel");
    dlg.PerformScheduledDeletion();
    EXPECT_EQ("JOY 3 AXIS 1 ", AssignRow(dlg.axisList, WZAXISFUNCTION_AILERON - 1)) << "cancelled";

    Command("CLICK $activeModalDialog cancel");
    EXPECT_EQ(nullptr, canvas.GetModalDialog());
    EXPECT_EQ(0, dlg.GetResult());
    // The sets were applied to the assignment in memory alone; only OK writes the file.
    EXPECT_FALSE(KxTestExists(assignFile));
}

TEST_F(KeyAssignDialogTest, OkWritesTheDeadZonesAndTheyAreShownAgain)
{
    // The box holds a percentage and the assignment a fraction: 12 is stored as 0.12 and shown as
    // 12 again.
    dlg.elvDeadZoneBox->SetNumber(12);
    dlg.usePovBtn->SetCheck(KXFALSE);
    Command("KEYIN ENTER");
    EXPECT_EQ(nullptr, canvas.GetModalDialog());
    EXPECT_EQ(1, dlg.GetResult());
    const std::string text = KxTestReadFile(assignFile);
    EXPECT_EQ(0u, text.find("VER 20181124")) << text.substr(0, 40);
    // A separate object reads the file back, so the values cannot come from the memory of the
    // dialog.
    WzControlAssignment saved;
    KxWString fn;
    fn.SetUTF8String(assignFile.c_str());
    ASSERT_EQ(KXOK, saved.Load(fn.Txt()));
    EXPECT_NEAR(0.12, saved.deadZoneElevator, 1e-9);
    EXPECT_EQ(KXFALSE, saved.usePovHatSwitch);

    WzGuiKeyAssignDialogClass again;
    Open(again);
    EXPECT_EQ(12, again.elvDeadZoneBox->GetNumber());
    EXPECT_EQ(KXFALSE, again.usePovBtn->GetCheck());
    // The second dialog is local to the test while the canvas belongs to the fixture and outlives
    // it, so it is detached before it goes out of scope.
    canvas.DetachModalDialog();
}

TEST_F(KeyAssignDialogTest, AFileThatCannotBeWrittenIsNamedAndTheDialogStaysOpen)
{
    // A directory in the file's place makes opening it for writing fail for any user, even one
    // whom permission bits do not stop.
    ASSERT_EQ(0, mkdir(assignFile.c_str(), 0700));
    Command("CLICK $activeModalDialog ok");
    EXPECT_EQ(&dlg, canvas.GetModalDialog());
    auto *const box = dynamic_cast<WzGuiMessageBoxDialog *>(dlg.GetModalDialog());
    ASSERT_NE(nullptr, box);
    EXPECT_NE(std::string::npos, std::string(box->GetMessageItem()->GetText().Txt()).find(assignFile));
}

}  // namespace
