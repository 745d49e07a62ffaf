#ifndef WZ_MENU_WZGUINOJOYSTICKWARNINGDIALOGCLASS_H
#define WZ_MENU_WZGUINOJOYSTICKWARNINGDIALOGCLASS_H

#include "gui/wzguidialog.h"

// The warning, before a flight, that no joystick is assigned to elevator and aileron, found
// by scripts as "noJoystickDialog". Its Close button (key Enter, script name "ok") closes it
// with the close result; when the check button "Don't show this message again." is checked,
// it first turns the JSWARNING setting of the flight settings file off for good. Esc closes
// it with the close result and leaves the settings as they are. Made self-destructive for
// one showing. Main thread only.
class WzGuiNoJoystickWarningDialogClass : public WzGuiDialog {
public:
    void Make(int closeResult);
    void OnKeyDown(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt) override;
    void OnButtonClick(WzGuiButton *btn) override;

    WzGuiButton *GetCloseButton(void) const { return closeBtn; }
    WzGuiButton *GetDontShowAgainButton(void) const { return dontShowAgainBtn; }

private:
    int closeResult = 0;  // the result with which the dialog closes
    WzGuiButton *closeBtn = nullptr;
    WzGuiButton *dontShowAgainBtn = nullptr;  // check button
};

#endif
