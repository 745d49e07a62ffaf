#include "menu/wzguimaincanvas.h"

#include <cstdio>

#include "app/shared/wzfilename.h"
#include "app/shared/wztextresource.h"
#include "base/kxprintf.h"
#include "gui/wzguimessagebox.h"
#include "menu/wzguiconfirmdeleteflightdialog.h"
#include "menu/wzguinojoystickwarningdialogclass.h"
#include "os/kxfileio.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"

namespace {

// A refusal of a command: one OK button, no next step.
void ShowError(WzGuiMainCanvas &canvas, const wchar_t *message)
{
    const KxWString ok = WzWTextOf("common/ok", L"OK");
    canvas.StartMessageBox(L"ERROR", message, ok.Txt(), nullptr, 0, 0);
}

// The flight as the previous-flight file that retry flies again. The take-off goes on when
// it cannot be written; the failure is reported on the standard error.
void WritePreviousFlightFile(WzWorld &world)
{
    if (world.Save(WzGetPrevFlightFile(), 3, 4, 2, 2, 2, 2, 0.0) != KXOK) {
        KxStreamOut(KXSTDERR, "Could not write the previous flight file %s\n", KxWString(WzGetPrevFlightFile()).GetUTF8String().Txt());
    }
}

// Whether the file's first line begins with the flight-file version keyword, in any case of
// its ASCII letters. Only the keyword's bytes are read, however long the line is.
bool StartsWithVersionLine(const wchar_t *fn)
{
    static const char keyword[] = "KRVVERSI";
    FILE *const fp = KxFileIO::Fopen(fn, "rb");
    if (fp == nullptr) {
        return false;
    }
    bool matches = true;
    for (size_t i = 0; i + 1 < sizeof(keyword) && matches; ++i) {
        const int c = fgetc(fp);
        const int upper = ('a' <= c && c <= 'z') ? c - 'a' + 'A' : c;
        matches = (upper == keyword[i]);
    }
    fclose(fp);
    return matches;
}

}  // namespace

WzWorld *WzGuiMainCanvas::World(void) const
{
    return GetRunLoop() != nullptr ? GetRunLoop()->GetWorld() : nullptr;
}

// The ident by which scripts find the question; the parent hears ident 0 when it closes.
WzGuiConfirmDeleteFlightDialog *WzGuiMainCanvas::StartConfirmDeleteFlightDialog(int okResult)
{
    WzGuiConfirmDeleteFlightDialog *const dialog = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiConfirmDeleteFlightDialog>();
    dialog->Initialize();
    dialog->SetIdent(KxString("confirmDeleteDlg"));
    dialog->Make(0, okResult);
    dialog->SetCloseModalCallBack(nullptr);
    AttachModalDialog(dialog);
    SetNeedRedraw(KXTRUE);
    return dialog;
}

WzGuiNoJoystickWarningDialogClass *WzGuiMainCanvas::StartNoJoystickWarningDialog(void)
{
    WzGuiNoJoystickWarningDialogClass *const dialog = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiNoJoystickWarningDialogClass>();
    dialog->Initialize();
    dialog->Make(0);
    dialog->SetCloseModalCallBack(nullptr);
    AttachModalDialog(dialog);
    SetNeedRedraw(KXTRUE);
    return dialog;
}

void WzGuiMainCanvas::Sim_Fly(WzGuiPopUpMenuItem *)
{
    WzWorld *const world = World();
    if (world == nullptr || world->SimulationIsPrepared() != KXTRUE) {
        ShowError(*this, WzWTextOf("errmsg/createflt", L"Please create or open flight first").Txt());
    } else if (world->IsFieldLoaded() != KXTRUE) {
        ShowError(*this, L"Please Select Field.");
    } else if (world->PlayerPlaneIsReady() == KXTRUE || world->PlayerGroundIsReady() == KXTRUE) {
        WritePreviousFlightFile(*world);
        Sim_Fly_StartTakeOffSequence(WzRunLoopControl::KXRUNMODE_FLY_REGULAR);
    } else {
        ShowError(*this, L"Please Select Airplane.");
    }
}

void WzGuiMainCanvas::Sim_Fly_StartTakeOffSequence(int runMode)
{
    takeOffRunMode = runMode;
    Sim_Fly_CheckJoystick();
}

// The check may repair the flight's control assignment (the mouse flies a missing stick).
void WzGuiMainCanvas::Sim_Fly_CheckJoystick(void)
{
    WzWorld *const world = World();
    if (world == nullptr) {
        return;
    }
    if (world->CheckJoystickAssignmentAndFixIfNecessary() == KXTRUE || WzSimulation::NeedNoJoystickWarningDialog() != KXTRUE) {
        GetRunLoop()->TakeOff(takeOffRunMode);
        return;
    }
    WzGuiNoJoystickWarningDialogClass *const warning = StartNoJoystickWarningDialog();
    warning->BindCloseModalCallBack(&WzGuiMainCanvas::Sim_Fly_JoystickWarningDone, this);
}

void WzGuiMainCanvas::Sim_Fly_JoystickWarningDone(WzGuiDialog *dialog, int)
{
    if (dynamic_cast<WzGuiNoJoystickWarningDialogClass *>(dialog) != nullptr && GetRunLoop() != nullptr) {
        GetRunLoop()->TakeOff(takeOffRunMode);
    }
}

void WzGuiMainCanvas::Sim_Retry(WzGuiPopUpMenuItem *)
{
    WzWorld *const world = World();
    if (world != nullptr && world->SimulationIsPrepared() == KXTRUE) {
        WzGuiConfirmDeleteFlightDialog *const question = StartConfirmDeleteFlightDialog(1);
        question->BindCloseModalCallBack(&WzGuiMainCanvas::Sim_Retry_DeleteConfirmed, this);
    } else {
        Sim_Retry_DeleteConfirmed(nullptr, KXOK);
    }
}

// Called with the closed discard question, or with none when no flight was loaded.
void WzGuiMainCanvas::Sim_Retry_DeleteConfirmed(WzGuiDialog *dialog, int result)
{
    if (result != KXOK || (dialog != nullptr && dynamic_cast<WzGuiConfirmDeleteFlightDialog *>(dialog) == nullptr)) {
        return;
    }
    if (Sim_RetryStart() != KXOK) {
        ShowError(*this, WzWTextOf("errmsg/noprevflt", L"Previous Mission Data is not available or corrupted.").Txt());
    }
}

// The loaded flight is replaced only by a file that loads whole: a missing file, one whose
// first line is not the version line and one that fails to load leave it as it was.
KXRESULT WzGuiMainCanvas::Sim_RetryStart(void)
{
    WzWorld *const world = World();
    if (world == nullptr || !StartsWithVersionLine(WzGetPrevFlightFile()) || world->Load(WzGetPrevFlightFile()) != KXOK) {
        return KXERR;
    }
    Sim_Fly_StartTakeOffSequence(WzRunLoopControl::KXRUNMODE_FLY_REGULAR);
    return KXOK;
}
