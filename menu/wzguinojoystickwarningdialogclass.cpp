#include "menu/wzguinojoystickwarningdialogclass.h"

#include "app/shared/wzfilename.h"
#include "app/shared/wztextresource.h"
#include "app/wzflightconfig.h"
#include "base/kxprintf.h"
#include "platform/wzkeycode.h"

namespace {

// Turns the joystick warning of the flight settings file off. A file that cannot be read
// gives the defaults with the warning off; a file that cannot be written keeps the warning
// on for the next flight, and the failure is reported on the standard error.
void TurnJoystickWarningOff(void)
{
    WzFlightConfig cfg;
    cfg.Load(WzGetConfigFile());  // what it cannot read stays at the defaults
    cfg.noJoystickWarning = KXFALSE;
    if (cfg.Save(WzGetConfigFile()) != KXOK) {
        KxStreamOut(KXSTDERR, "Could not write the flight settings file %s\n", KxWString(WzGetConfigFile()).GetUTF8String().Txt());
    }
}

}  // namespace

void WzGuiNoJoystickWarningDialogClass::Make(int result)
{
    Initialize();
    SetTopLeftCorner(32, 32);
    closeResult = result;
    SetIdent(KxString("noJoystickDialog"));

    const KxWString message = WzWTextOf("nojoystickdlg/message", L"Joystick is not connected or configured.  If you would like to \n"
                                                                 L"use a KEYBOARD or a MOUSE as a joystick, go to\n"
                                                                 L"Option -> Joystick/Key Assignments, \nand assign a \n"
                                                                 L"keyboard or a mouse to elevator and aileron.\n\n"
                                                                 L"(The mouse is assigned to elevator and aileron temporarily.)");
    AddStaticText(0, 0, message.Txt(), KXTRUE);
    const KxWString dontShow = WzWTextOf("nojoystickdlg/dontshowagain", L"Don't show this message again.");
    dontShowAgainBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_CHECK, dontShow.Txt(), KXTRUE);
    if (dontShowAgainBtn != nullptr) {
        dontShowAgainBtn->SetCheck(KXFALSE);
    }
    const KxWString close = WzWTextOf("common/close", L"Close");
    closeBtn = AddTextButton(MakeIdent("ok"), WZKEY_ENTER, WZGUIBUTTONTYPE_PUSH, close.Txt(), KXTRUE);
    Fit();
    SetTransparency(KXFALSE);
}

void WzGuiNoJoystickWarningDialogClass::OnKeyDown(int key, KXBOOL, KXBOOL, KXBOOL)
{
    if (key == WZKEY_ESC) {
        CloseModalDialog(closeResult);
    }
}

void WzGuiNoJoystickWarningDialogClass::OnButtonClick(WzGuiButton *btn)
{
    if (btn == nullptr || btn != closeBtn) {
        return;
    }
    if (dontShowAgainBtn != nullptr && dontShowAgainBtn->GetCheck() == KXTRUE) {
        TurnJoystickWarningOff();
    }
    CloseModalDialog(closeResult);
}
