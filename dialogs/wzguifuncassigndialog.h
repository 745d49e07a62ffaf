#ifndef WZ_DIALOGS_WZGUIFUNCASSIGNDIALOG_H
#define WZ_DIALOGS_WZGUIFUNCASSIGNDIALOG_H

#include "gui/wzguidialog.h"
#include "platform/wzjoystick.h"

// The modal dialog that picks what drives one control function: every joystick axis and
// the mouse axes (axis mode), every joystick and mouse button (button mode) or every key
// (key mode), in a list with the current assignment preselected. An axis swept through
// nearly its whole travel, a joystick button pressed or a key pressed selects its row by
// itself; the mouse is chosen by hand. OK closes with 1 and leaves the choice in device,
// axis, reverse, button or key (device -1 or key 0: the function loses its assignment);
// OK without a selected row, and Cancel, close with 0, so the assignment stays as it was.
// The control-assignment dialog makes one per Change. Main thread only.
class WzGuiFuncAssignDialog : public WzGuiDialog {
public:
    enum { MODE_AXIS = 0, MODE_BUTTON = 1, MODE_KEY = 2 };
    enum { numJoystickRow = 7 };  // joysticks 1 to 7 have rows; device 7 is the mouse

    ~WzGuiFuncAssignDialog() override;

    // Each rebuilds the dialog for one function with the current assignment preselected
    // (device -1: none).
    void MakeAxisAssign(int function, int device, int axis, KXBOOL reverse);
    void MakeTrigAssign(int function, int device, int button);
    void MakeKeyAssign(int function, int key);
    void Initialize(void);  // sets the joystick devices up (the first question does)

    void UpdateJoystickState(void);  // polls the joysticks and selects the axis or button moved
    void Interval(void) override;    // UpdateJoystickState
    void OnKeyDown(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt) override;
    void OnButtonClick(WzGuiButton *btn) override;

    static int AxisRow(int device, int axis);      // the list row of a device axis; 0 ("----") for none
    static int ButtonRow(int device, int button);  // the list row of a device button; 0 for none

    int mode = MODE_AXIS;
    int function = 0;  // the function code being assigned
    // The result after OK.
    int device = -1, axis = -1;
    KXBOOL reverse = KXFALSE;
    int button = -1;
    int key = 0;

    WzGuiListBox *assignList = nullptr;
    WzGuiButton *reverseBtn = nullptr;  // axis mode only
    WzGuiButton *okBtn = nullptr, *cancelBtn = nullptr;

private:
    void BeginMake(const char *label);                                          // emptied, sized, the function's label and the empty list
    void EndMake(int row, const wchar_t *okLabel, const wchar_t *cancelLabel);  // the row selected, the buttons, the joysticks' start
    void StartDetection(void);                                                  // the current readings as the start of the detection

    WzJoystick axisMax[WZMAXNUMJOYSTICK];    // highest value of each axis since the last pick
    WzJoystick axisMin[WZMAXNUMJOYSTICK];    // lowest value
    WzJoystick lastState[WZMAXNUMJOYSTICK];  // the previous poll, for button edges
};

#endif
