// The Network menu's commands: a server or a client started through the discard question,
// the no-joystick warning and its start dialog, and the network settings dialog, which
// writes its files itself.

#include "menu/wzguimaincanvas.h"

#include "app/shared/wzfilename.h"
#include "app/wznetconfig.h"
#include "dialogs/wzguinetconfigdialog.h"
#include "dialogs/wzguinetstartdialogs.h"
#include "menu/wzguinojoystickwarningdialogclass.h"
#include "sim/wzflightrun.h"
#include "sim/wzsimulation.h"

namespace {

WzNetConfig LoadedNetConfig(void)
{
    WzNetConfig cfg;
    cfg.Load(WzGetNetConfigFile());  // what does not read stays at the defaults
    return cfg;
}

using Step = void (WzGuiMainCanvas::*)(WzGuiDialog *, int);

// No flight is loaded yet when a network mode starts, so the assignment file itself is
// tested against the joysticks present. The warning's closing, in any way, runs the step;
// without a warning the step runs at once, with no dialog.
void WarnAboutMissingJoystickThen(WzGuiMainCanvas &canvas, Step step)
{
    if (WzFlightRun::TestAssignJoystick() != KXTRUE && WzFlightRun::NeedNoJoystickWarningDialog() == KXTRUE) {
        canvas.StartNoJoystickWarningDialog()->BindCloseModalCallBack(step, &canvas);
    } else {
        (canvas.*step)(nullptr, 0);
    }
}

// The start dialog attached as the canvas's modal dialog, its step bound (after its Make,
// which initialises it and so clears the callbacks).
void AttachStartDialog(WzGuiMainCanvas &canvas, WzGuiDialog *dialog, Step step)
{
    dialog->BindCloseModalCallBack(step, &canvas);
    canvas.AttachModalDialog(dialog);
    canvas.SetNeedRedraw(KXTRUE);
}

}  // namespace

void WzGuiMainCanvas::Net_StartServerMode(WzGuiPopUpMenuItem *)
{
    AskToDiscardFlightThen(&WzGuiMainCanvas::Net_StartServerMode_DeleteConfirmed);
}

void WzGuiMainCanvas::Net_StartServerMode_DeleteConfirmed(WzGuiDialog *dialog, int result)
{
    if (DiscardConfirmed(dialog, result)) {
        WarnAboutMissingJoystickThen(*this, &WzGuiMainCanvas::Net_StartServerMode_JoystickWarned);
    }
}

void WzGuiMainCanvas::Net_StartServerMode_JoystickWarned(WzGuiDialog *, int)
{
    auto *const dialog = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiStartServerDialog>();
    dialog->Make(World(), LoadedNetConfig());
    AttachStartDialog(*this, dialog, &WzGuiMainCanvas::Net_StartServerMode_OptionSelected);
}

// The dialog closes with 0 for OK and Cancel alike; its choice says which it was.
void WzGuiMainCanvas::Net_StartServerMode_OptionSelected(WzGuiDialog *dialog, int)
{
    const auto *const start = dynamic_cast<const WzGuiStartServerDialog *>(dialog);
    if (start == nullptr || GetRunLoop() == nullptr) {
        return;
    }
    const WzNetServerStartChoice choice = start->GetChoice();
    if (choice.ok == KXTRUE && choice.fieldName.Strlen() > 0) {
        GetRunLoop()->StartNetServerMode(choice.userName.Txt(), choice.fieldName.Txt(), choice.port);
    }
}

void WzGuiMainCanvas::Net_StartClientMode(WzGuiPopUpMenuItem *)
{
    AskToDiscardFlightThen(&WzGuiMainCanvas::Net_StartClientMode_DeleteConfirmed);
}

void WzGuiMainCanvas::Net_StartClientMode_DeleteConfirmed(WzGuiDialog *dialog, int result)
{
    if (DiscardConfirmed(dialog, result)) {
        WarnAboutMissingJoystickThen(*this, &WzGuiMainCanvas::Net_StartClientMode_JoystickWarned);
    }
}

void WzGuiMainCanvas::Net_StartClientMode_JoystickWarned(WzGuiDialog *, int)
{
    auto *const dialog = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiStartClientDialog>();
    dialog->Make(LoadedNetConfig());
    AttachStartDialog(*this, dialog, &WzGuiMainCanvas::Net_StartClientMode_OptionSelected);
}

// An empty host goes to the run loop as it is: the client's run reports what it cannot reach.
void WzGuiMainCanvas::Net_StartClientMode_OptionSelected(WzGuiDialog *dialog, int)
{
    const auto *const start = dynamic_cast<const WzGuiStartClientDialog *>(dialog);
    if (start == nullptr || GetRunLoop() == nullptr) {
        return;
    }
    const WzNetClientStartChoice choice = start->GetChoice();
    if (choice.ok == KXTRUE) {
        GetRunLoop()->StartNetClientMode(choice.userName.Txt(), choice.hostName.Txt(), choice.port);
    }
}

void WzGuiMainCanvas::Net_Config(WzGuiPopUpMenuItem *)
{
    auto *const dialog = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiNetConfigDialog>();
    dialog->MakeDialog();
    dialog->InitializeDialog(World(), LoadedNetConfig());
    dialog->MakeBlockedIpList();
    AttachModalDialog(dialog);
    SetNeedRedraw(KXTRUE);
}
