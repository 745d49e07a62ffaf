#ifndef WZ_DIALOGS_WZGUIPRIMARYJOYSTICKDIALOGCLASS_H
#define WZ_DIALOGS_WZGUIPRIMARYJOYSTICKDIALOGCLASS_H

#include "gui/wzguidialog.h"

// The modal dialog that asks which joystick is the user's primary one, for the default sets
// that depend on it. It shows the stick position of joysticks 1 to 7 and picks the one moved
// through a whole circle: both of its first two axes below 0.25 and above 0.75 since the last
// pick. The number box can be set by hand to any of 1 to 8. OK closes with 1 and the choice
// in primaryJoystick (0 to 7); Cancel closes with 0. Main thread only.
class WzGuiPrimaryJoystickDialogClass : public WzGuiDialog {
public:
    enum { numLabel = 8, numPolled = 7 };

    ~WzGuiPrimaryJoystickDialogClass() override;

    void Make(void);               // the items; the detection starts from the centre
    void Interval(void) override;  // polls, shows the positions and picks a joystick moved in a circle
    void OnButtonClick(WzGuiButton *btn) override;

    int primaryJoystick = -1;  // 0 to 7 after OK; -1 before

    WzGuiNumberBox *joystickBox = nullptr;
    WzGuiButton *okBtn = nullptr, *cancelBtn = nullptr;
    WzGuiStatic *stateLabel[numLabel] = {};

private:
    void ResetDetection(int joystick);  // the joystick's extremes back to the centre

    double minX[numLabel], minY[numLabel], maxX[numLabel], maxY[numLabel];  // axis extremes since the last pick, 0 to 1
};

#endif
