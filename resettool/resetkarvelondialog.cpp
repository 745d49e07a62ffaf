/*
 * Builds the reset dialog and carries a reset through separate events: the Reset button opens a
 * confirmation box, the closing of that box starts the removal, and files left in place open one
 * more box. Both boxes report to the same close handler, which tells them apart by the
 * confirmation pointer.
 */
#include "resettool/resetkarvelondialog.h"

#include "app/shared/wztextresource.h"
#include "gui/wzguimessagebox.h"
#include "resettool/wzgui3dmaincanvas.h"

namespace {

struct ChoiceLabel {
    const char *key;
    const wchar_t *english;
};

// The check buttons' texts, in the order of WZRESETCHOICE.
const ChoiceLabel choiceLabel[WZRESET_NUMCHOICE] = {
    {"dlg/reset/firststartfile", L"First-Start File"},
    {"dlg/reset/prevflight", L"Previous Flight"},
    {"dlg/reset/configuration", L"Configuration"},
    {"dlg/reset/assignment", L"Key/Btn/Joystick Assignments"},
    {"dlg/reset/option", L"Option"},
    {"dlg/reset/netconfig", L"Network Configuration"},
    {"dlg/reset/prevwindowpos", L"Previous Window Position"},
    {"dlg/reset/blockedip", L"Blocked IP Addresses"},
};

}  // namespace

void ResetKarvelonDialog::Make(WzGui3DMainCanvas *owner)
{
    canvas = owner;
    AddStaticText(0, 0, WzWTextOf("dlg/reset/title", L"KARVELON SIMULATOR RESET TOOL").Txt(), KXTRUE);
    resetBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, WzWTextOf("dlg/reset/reset", L"Reset").Txt(), KXTRUE);
    exitBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, WzWTextOf("dlg/reset/exit", L"Exit").Txt(), KXFALSE);
    for (int choice = 0; choice < WZRESET_NUMCHOICE; ++choice) {
        // The index is the WZRESETCHOICE value, so GetChoiceButton can index by the enum and the
        // flags for WzResetSettingsFiles come out in the same order.
        choiceBtn[choice] = AddTextButton(0, 0, WZGUIBUTTONTYPE_CHECK, WzWTextOf(choiceLabel[choice].key, choiceLabel[choice].english).Txt(), KXTRUE);
        choiceBtn[choice]->SetCheck(KXTRUE);
    }
}

void ResetKarvelonDialog::OnButtonClick(WzGuiButton *btn)
{
    if (btn == exitBtn) {
        canvas->File_Exit_ReallyExit();
    } else if (btn == resetBtn) {
        WzGuiMessageBoxDialog *box = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiMessageBoxDialog>();
        box->Make(WzWTextOf("dlg/confirmreset/confirmreset", L"Confirm Reset?").Txt(),
                  WzWTextOf("dlg/confirmreset/message", L"All Selected Configurations will be reset to the initial condition.\nPlease confirm.").Txt(),
                  WzWTextOf("dlg/confirmreset/yesreset", L"Yes. Reset.").Txt(), WzWTextOf("dlg/confirmreset/nodontreset", L"No. Don't Reset").Txt(), 1, 0,
                  KXTRUE);
        // Kept only to be compared when a box closes; it is not dereferenced.
        confirmation = box;
        AttachModalDialog(box);
    }
}

void ResetKarvelonDialog::OnModalDialogClosed(int, WzGuiDialog *dialog, int result)
{
    if (dialog != confirmation) {
        return;  // the list of files left in place closed
    }
    // Cleared for every answer and before ShowNotRemoved can attach its box, so the closing of
    // that box returns at the test above.
    confirmation = nullptr;
    if (result != 1) {
        return;
    }
    KXBOOL chosen[WZRESET_NUMCHOICE];
    for (int choice = 0; choice < WZRESET_NUMCHOICE; ++choice) {
        // The marks are read after the answer, not when Reset was pressed.
        chosen[choice] = choiceBtn[choice]->GetCheck();
    }
    const KxArray<KxWString> notRemoved = WzResetSettingsFiles(chosen);
    if (notRemoved.GetN() > 0) {
        ShowNotRemoved(notRemoved);
    }
}

void ResetKarvelonDialog::ShowNotRemoved(const KxArray<KxWString> &notRemoved)
{
    KxWString message = WzWTextOf("dlg/reset/notremoved", L"These files were not removed:");
    // Each entry starts a new line, so two files give a message of three lines.
    for (long i = 0; i < notRemoved.GetN(); ++i) {
        message.Append(L"\n");
        message.Append(notRemoved[i].Txt());
    }
    WzGuiMessageBoxDialog *box = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiMessageBoxDialog>();
    // The null label leaves the box without a cancel button.
    box->Make(WzWTextOf("dlg/reset/title", L"KARVELON SIMULATOR RESET TOOL").Txt(), message.Txt(), WzWTextOf("common/ok", L"OK").Txt(), nullptr, 0, 0, KXTRUE);
    AttachModalDialog(box);
}

KXRESULT ResetKarvelonDialog::RemoveFile(const wchar_t *path)
{
    // Any outcome but WZREMOVE_LEFT gives KXOK, so removing the same path twice succeeds both
    // times.
    return WzRemoveSettingsFile(path, WzGetResetStartDirectories()).outcome == WZREMOVE_LEFT ? KXERR : KXOK;
}
