// The File menu's commands of the main canvas: open, save, mission, previous flight, close,
// recent files and exit.
#include <cctype>
#include <string>

#include "app/shared/wzfilename.h"
#include "app/shared/wztextresource.h"
#include "base/kxarray.h"
#include "base/kxprintf.h"
#include "base/kxtextinputstream.h"
#include "gui/wzguifiledialog.h"
#include "menu/wzguiconfirmdeleteflightdialog.h"
#include "menu/wzguimaincanvas.h"
#include "menu/wzguimainmenu.h"
#include "menu/wzguimessageboxdialogwithpayload.h"
#include "menu/wzguiselectmissiondialog.h"
#include "os/kxfileio.h"
#include "platform/wzfilelist.h"
#include "sim/wzworld.h"

namespace {

// Runs each File command as a chain of modal dialogs: a step opens a dialog, binds the next member
// function to its closing, and that function receives the dialog and its result. Commands that
// would replace or end a loaded flight first ask whether to discard it, while saving instead
// requires a loaded flight. What a later step needs travels inside the closed dialog, as a
// selected file, a payload or a file name, and not in the canvas. The world is fetched again
// through the run loop in each step that uses it, and tested for null there.
const wchar_t *const missionDir = L"mission";  // relative to the program directory
const wchar_t *const flightFileExtension = L".krv";

// A text by key with its English fallback; a null key is a fixed text.
struct Text {
    const char *key;
    const wchar_t *fallback;
    KxWString Get(void) const { return key != nullptr ? WzWTextOf(key, fallback) : KxWString(fallback); }
};

// The one-button boxes of the File commands: title, message, button.
struct Notice {
    // The boxes below are filled by position, so changing the order of these members would
    // silently swap their texts.
    Text title, message, button;
};
// The constants hold only keys and fallbacks; the text is looked up in Get each time a box is
// shown, not when the program starts.
const Notice noFlightBox = {{"common/error", L"Error!"}, {"errmsg/createflt", L"Please create or open flight first"}, {"common/ok", L"OK"}};
const Notice cannotLoadBox = {{"common/error", L"Error!"}, {"filedlg/cannotload", L"Cannot Load File."}, {"common/ok", L"OK"}};
const Notice savedBox = {{nullptr, L""}, {"filedlg/saved", L"Saved."}, {"common/close", L"Close"}};
const Notice cannotWriteBox = {{"common/error", L"Error!"}, {"filedlg/cannotwrite", L"Cannot Write File."}, {"common/close", L"Close"}};
const Notice missionLoadBox = {{nullptr, L"ERROR"}, {nullptr, L"Cannot Load File"}, {"common/ok", L"OK"}};
const Notice noPrevFlightBox = {{nullptr, L"ERROR"}, {"errmsg/noprevflt", L"Previous Mission Data is not available or corrupted."}, {"common/ok", L"OK"}};
const Notice prevLoadBox = {{nullptr, L"Error"}, {nullptr, L"Failed to load the previous mission."}, {"common/ok", L"OK"}};
const Notice missionModeBox = {{nullptr, L"Error"},
                               {nullptr, L"Endurance Mode and Intercept Mission cannot be loaded.\nUse \"Flight\"->\"Retry Previous Mission\""},
                               {"common/ok", L"OK"}};
// The folder and extension are spelled out in this message, so a change to missionDir or
// flightFileExtension has to be repeated here.
const Notice noMissionBox = {{nullptr, L"Open Mission"},
                             {nullptr, L"No mission was found: the program directory's folder \"mission\" holds no flight file (.krv)."},
                             {"common/ok", L"OK"}};

void ShowNotice(WzGuiMainCanvas &canvas, const Notice &box)
{
    // The strings returned by Get are temporaries that live until the end of this statement, so
    // their pointers are good for the call only. The null is the missing second button, and no
    // close callback is bound, so nothing follows the box.
    canvas.StartMessageBox(box.title.Get().Txt(), box.message.Get().Txt(), box.button.Get().Txt(), nullptr, 0, 0);
}

WzWorld *WorldOf(const WzGuiMainCanvas &canvas)
{
    return canvas.GetRunLoop() != nullptr ? canvas.GetRunLoop()->GetWorld() : nullptr;
}

// A missing run loop or world counts as no flight, so the discard question is skipped and the next
// step has to cope with a null world itself.
KXBOOL FlightLoaded(const WzGuiMainCanvas &canvas)
{
    const WzWorld *const world = WorldOf(canvas);
    return world != nullptr ? world->SimulationIsPrepared() : KXFALSE;
}

// Whether the line begins with the word, letters a to z compared regardless of case.
bool BeginsWithWord(const char *line, const char *word)
{
    // The loop ends with the word, not the line, so whatever follows is ignored: "endurance 5"
    // begins with "ENDURANCE", while "END" runs out at the fourth letter and gives false.
    for (; *word != 0; ++line, ++word) {
        // The casts are needed because toupper is undefined for negative values, which a plain
        // char above 127 can have.
        if (*line == 0 || toupper((unsigned char)*line) != toupper((unsigned char)*word)) {
            return false;
        }
    }
    return true;
}

// The bytes are copied into a std::string because the wide string they are made from ends with
// this function.
std::string Utf8(const wchar_t *text)
{
    KxWString wide(text);
    return std::string(wide.GetUTF8String().Txt());
}

// A self-destructive file dialog for one flight file, attached to the canvas.
WzGuiFileDialog *StartFlightFileDialog(WzGuiMainCanvas &canvas, int mode, const wchar_t *title, const wchar_t *defaultName)
{
    return canvas.StartUserFileDialog(mode, title, flightFileExtension, defaultName);
}

// With a flight loaded, the discard question bound to the step; without one, the step at
// once with no dialog and result 1. The question itself removes nothing.
void AskToDiscardThen(WzGuiMainCanvas &canvas, void (WzGuiMainCanvas::*step)(WzGuiDialog *, int))
{
    // A step called from here gets a null dialog, so it may test the result but must not read the
    // dialog. A command that has to carry data across the question, such as File_Recent, therefore
    // builds its own question.
    if (FlightLoaded(canvas) != KXTRUE) {
        (canvas.*step)(nullptr, 1);
        return;
    }
    canvas.StartConfirmDeleteFlightDialog(1)->BindCloseModalCallBack(step, &canvas);
}

}  // namespace

// The dialog is already attached when it is returned; the caller still has to bind the close
// callback, or the selection leads nowhere. It destroys itself, so the caller must not delete it.
WzGuiFileDialog *WzGuiMainCanvas::StartUserFileDialog(int mode, const wchar_t *title, const wchar_t *extension, const wchar_t *defaultName)
{
    WzGuiFileDialog *const dialog = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiFileDialog>();
    dialog->Initialize();
    dialog->mode = mode;
    dialog->title.Set(title);
    dialog->fileExtensionArray.AppendItem(KxWString(extension));
    dialog->defaultFileName.MakeFullPathName(WzGetUserKarvelonDir(), defaultName);
    AttachModalDialog(dialog);
    SetNeedRedraw(KXTRUE);
    return dialog;
}

// Gives the first selected file, or null for another kind of dialog, a cancelled one or an empty
// selection. The pointer leads into the dialog's own array, so it must be used during the callback
// or copied, as File_SaveStep2 does.
const KxWString *WzGuiMainCanvas::ChosenFile(WzGuiDialog *dialog, int result)
{
    auto *const fileDialog = dynamic_cast<WzGuiFileDialog *>(dialog);
    if (fileDialog == nullptr || result != 1 || fileDialog->selectResult != KXOK || fileDialog->selectedFileArray.GetN() == 0) {
        return nullptr;
    }
    return &fileDialog->selectedFileArray[0];
}

void WzGuiMainCanvas::File_Open(WzGuiPopUpMenuItem *)
{
    AskToDiscardThen(*this, &WzGuiMainCanvas::File_Open_DeletedConfirmed);
}

void WzGuiMainCanvas::File_Open_DeletedConfirmed(WzGuiDialog *, int result)
{
    if (result != 1) {
        return;
    }
    // The loaded flight is still untouched at this point, so cancelling the file dialog keeps it
    // even after the discard question was answered with yes.
    WzGuiFileDialog *const dialog = StartFlightFileDialog(*this, WzGuiFileDialog::MODE_OPEN, L"Open Flight", L"/*.krv");
    dialog->BindCloseModalCallBack(&WzGuiMainCanvas::File_Open_FileSelected, this);
}

void WzGuiMainCanvas::File_Open_FileSelected(WzGuiDialog *dialog, int result)
{
    const KxWString *const fn = ChosenFile(dialog, result);
    WzWorld *const world = WorldOf(*this);
    if (fn == nullptr || world == nullptr) {
        return;
    }
    KxPrintf("[%s]\n", Utf8(fn->Txt()).c_str());
    if (world->Load(fn->Txt()) != KXOK) {
        ShowNotice(*this, cannotLoadBox);
        return;
    }
    // Reached only after a successful load, so a file that fails is not added to the recent files.
    // With another kind of menu the list is skipped and the load still stands.
    if (auto *const menu = dynamic_cast<WzGuiMainMenu *>(GetMainMenu())) {
        menu->AddRecentlyUsedFile(fn->Txt());
    }
}

void WzGuiMainCanvas::File_Save(WzGuiPopUpMenuItem *)
{
    if (FlightLoaded(*this) != KXTRUE) {
        ShowNotice(*this, noFlightBox);
        return;
    }
    WzGuiFileDialog *const dialog = StartFlightFileDialog(*this, WzGuiFileDialog::MODE_SAVE, L"Save Flight", L"/untitled.krv");
    dialog->BindCloseModalCallBack(&WzGuiMainCanvas::File_SaveStep2, this);
}

// A new name is written at once; an existing file is written only after the overwrite question has
// been confirmed in File_SaveStep3.
void WzGuiMainCanvas::File_SaveStep2(WzGuiDialog *dialog, int result)
{
    const KxWString *const fn = ChosenFile(dialog, result);
    if (fn == nullptr) {
        return;
    }
    KxPrintf("[%s]\n", Utf8(fn->Txt()).c_str());
    if (KxFileIO::CheckFileExist(fn->Txt()) != KXTRUE) {
        File_Save_Save(fn->Txt());
        return;
    }
    auto *const question = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiMessageBoxDialogWithPayload<KxWString>>();
    // The name is copied into the question because fn points into the file dialog, which will be
    // gone when the question closes.
    question->payload = *fn;
    question->Initialize();
    question->Make(L"", WzWTextOf("filedlg/ask_overwrite", L"File Exists. Overwrite?").Txt(), WzWTextOf("common/yes", L"Yes").Txt(),
                   WzWTextOf("common/no", L"No").Txt(), 1, 0, KXTRUE);
    question->BindCloseModalCallBack(&WzGuiMainCanvas::File_SaveStep3, this);
    AttachModalDialog(question);
    SetNeedRedraw(KXTRUE);
}

// Any answer but yes, which closes with 1, ends the command with nothing written; the file dialog
// does not come back.
void WzGuiMainCanvas::File_SaveStep3(WzGuiDialog *dialog, int result)
{
    auto *const question = dynamic_cast<WzGuiMessageBoxDialogWithPayload<KxWString> *>(dialog);
    if (question != nullptr && result == 1) {
        File_Save_Save(question->payload.Txt());
    }
}

void WzGuiMainCanvas::File_Save_Save(const wchar_t *fn)
{
    WzWorld *const world = WorldOf(*this);
    // A null world is caught before Save is called and is reported like a failed write.
    if (world != nullptr && world->Save(fn, 3, 4, 2, 2, 2, 2, 0.0) == KXOK) {
        ShowNotice(*this, savedBox);
    } else {
        ShowNotice(*this, cannotWriteBox);
    }
}

void WzGuiMainCanvas::File_OpenMission(WzGuiPopUpMenuItem *)
{
    AskToDiscardThen(*this, &WzGuiMainCanvas::File_OpenMission_DeleteConfirmed);
}

void WzGuiMainCanvas::File_OpenMission_DeleteConfirmed(WzGuiDialog *, int result)
{
    if (result != 1) {
        return;
    }
    WzGuiSelectMissionDialog *const dialog = StartSelectMissionDialog();
    if (dialog == nullptr) {
        ShowNotice(*this, noMissionBox);
        return;
    }
    dialog->BindCloseModalCallBack(&WzGuiMainCanvas::File_OpenMission_MissionSelected, this);
}

// The dialog closes with 0 whatever was pressed: its pressed button decides.
void WzGuiMainCanvas::File_OpenMission_MissionSelected(WzGuiDialog *dialog, int)
{
    auto *const missionDialog = dynamic_cast<WzGuiSelectMissionDialog *>(dialog);
    if (missionDialog == nullptr) {
        KxPrintf("File_OpenMission_MissionSelected: called without the mission selection dialog; nothing is loaded.\n");
        return;
    }
    KxWString file;
    WzWorld *const world = WorldOf(*this);
    // The buttons are tested first, so the selection is read only after OK or Fly Now; closing the
    // dialog in another way loads nothing.
    if ((missionDialog->OkPressed() != KXTRUE && missionDialog->FlyNowPressed() != KXTRUE) || missionDialog->GetSelectedMission(file) != KXOK ||
        world == nullptr) {
        return;
    }
    KxWString path;
    path.MakeFullPathName(missionDir, file.Txt());
    KxPrintf("[%s]\n", Utf8(path.Txt()).c_str());
    if (world->Load(path.Txt()) != KXOK) {
        ShowNotice(*this, missionLoadBox);
    } else if (missionDialog->FlyNowPressed() == KXTRUE) {
        Sim_Fly(nullptr);
    }
}

void WzGuiMainCanvas::File_OpenPrevFlight(WzGuiPopUpMenuItem *)
{
    AskToDiscardThen(*this, &WzGuiMainCanvas::File_OpenPrevFlight_DeleteConfirmed);
}

// The previous-flight file is loaded only when its first line is a flight file's; the
// mission modes' own previous flights cannot be opened here.
void WzGuiMainCanvas::File_OpenPrevFlight_DeleteConfirmed(WzGuiDialog *, int result)
{
    if (result != 1) {
        return;
    }
    KxString firstLine;
    {
        // The inner block ends the lifetime of the file and its reader before Load is given the
        // same path.
        KxFileIO::File file(WzGetPrevFlightFile(), "r");
        if (file.Fp() == nullptr) {
            ShowNotice(*this, noPrevFlightBox);
            return;
        }
        KxTextFileInputStream in(file.Fp());
        in.Gets(firstLine);
    }
    WzWorld *const world = WorldOf(*this);
    // The first line alone decides the case. An empty line matches none of the words and ends in
    // noPrevFlightBox.
    if (BeginsWithWord(firstLine.Txt(), "KRVVERSI")) {
        if (world == nullptr || world->Load(WzGetPrevFlightFile()) != KXOK) {
            ShowNotice(*this, prevLoadBox);
        }
    } else if (BeginsWithWord(firstLine.Txt(), "ENDURANCE") || BeginsWithWord(firstLine.Txt(), "INTERCEPT") || BeginsWithWord(firstLine.Txt(), "CLSAIRSPT")) {
        ShowNotice(*this, missionModeBox);
    } else {
        ShowNotice(*this, noPrevFlightBox);
    }
}

void WzGuiMainCanvas::File_CloseFlight(WzGuiPopUpMenuItem *)
{
    AskToDiscardThen(*this, &WzGuiMainCanvas::File_CloseFlight_DeleteConfirmed);
}

void WzGuiMainCanvas::File_CloseFlight_DeleteConfirmed(WzGuiDialog *, int result)
{
    WzWorld *const world = WorldOf(*this);
    if (result != 1 || world == nullptr) {
        return;
    }
    // The simulation is ended before the templates are unprepared. With no flight loaded this step
    // still runs, called directly with result 1, and then only the templates are unprepared.
    if (world->SimulationIsPrepared() == KXTRUE) {
        world->TerminateSimulation();
    }
    world->UnprepareAllTemplate();
}

void WzGuiMainCanvas::File_Recent(WzGuiPopUpMenuItem *item)
{
    if (item == nullptr) {
        return;
    }
    // The item's text is itself the file name to load, so the menu has to show names in a form
    // that Load accepts.
    const KxWString fn = item->GetString();
    if (FlightLoaded(*this) != KXTRUE) {
        File_Recent_Load(fn.Txt());
        return;
    }
    WzGuiConfirmDeleteFlightDialog *const dialog = StartConfirmDeleteFlightDialog(1);
    dialog->fileName = fn;
    dialog->BindCloseModalCallBack(&WzGuiMainCanvas::File_Recent_DeleteConfirmed, this);
}

void WzGuiMainCanvas::File_Recent_DeleteConfirmed(WzGuiDialog *dialog, int result)
{
    auto *const question = dynamic_cast<WzGuiConfirmDeleteFlightDialog *>(dialog);
    if (question != nullptr && result == 1) {
        File_Recent_Load(question->fileName.Txt());
    }
}

// Reached directly when no flight is loaded, otherwise from the confirmed question, whose fileName
// stays alive during the call.
void WzGuiMainCanvas::File_Recent_Load(const wchar_t *fn)
{
    WzWorld *const world = WorldOf(*this);
    if (fn == nullptr || world == nullptr) {
        return;
    }
    KxPrintf("File_Recent_Load\n");
    KxPrintf("[%s]\n", Utf8(fn).c_str());
    if (world->Load(fn) != KXOK) {
        ShowNotice(*this, cannotLoadBox);
        return;
    }
    if (auto *const menu = dynamic_cast<WzGuiMainMenu *>(GetMainMenu())) {
        menu->AddRecentlyUsedFile(fn);
    }
}

void WzGuiMainCanvas::File_Exit(WzGuiPopUpMenuItem *)
{
    AskToDiscardThen(*this, &WzGuiMainCanvas::File_Exit_DeleteConfirmed);
}

// With a flight loaded the user answers two questions, discard and then exit; without one, only
// the exit question.
void WzGuiMainCanvas::File_Exit_DeleteConfirmed(WzGuiDialog *, int result)
{
    if (result != 1) {
        return;
    }
    const KxWString message = WzWTextOf("exitdlg/message", L"Exit Program?");
    const KxWString exitLabel = WzWTextOf("exitdlg/exit", L"Exit (Y)");
    const KxWString backLabel = WzWTextOf("exitdlg/backtomenu", L"Back to Menu (N)");
    // The exit button closes with KXOK and the other with KXERR, the values File_Exit_ReallyExit
    // tells apart.
    WzGuiMessageBoxDialog *const dialog = StartMessageBox(L"", message.Txt(), exitLabel.Txt(), backLabel.Txt(), KXOK, KXERR);
    dialog->BindCloseModalCallBack(&WzGuiMainCanvas::File_Exit_ReallyExit, this);
}

void WzGuiMainCanvas::File_Exit_ReallyExit(WzGuiDialog *, int result)
{
    if (result == KXOK && GetRunLoop() != nullptr) {
        // This only raises the flag; the flight is not ended here.
        GetRunLoop()->SetTerminateFlag(KXTRUE);
    }
}

// A failed search and an empty folder both give null with no dialog attached, so the caller must
// test the result before binding a callback.
WzGuiSelectMissionDialog *WzGuiMainCanvas::StartSelectMissionDialog(void)
{
    KxArray<KxWString> files;
    if (WzFindFileList(files, missionDir, L"", flightFileExtension) != KXOK || files.GetN() == 0) {
        return nullptr;
    }
    WzGuiSelectMissionDialog *const dialog = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiSelectMissionDialog>();
    dialog->Make(KxWString(missionDir), files);
    AttachModalDialog(dialog);
    SetNeedRedraw(KXTRUE);
    return dialog;
}
