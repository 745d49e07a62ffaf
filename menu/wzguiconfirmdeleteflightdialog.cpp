/*
 * Asks a yes-or-no question and reports the answer twice, as the dialog's close result and as a
 * flag. Make builds the text and both buttons and stores the Yes result, which OnButtonClick later
 * closes with.
 */
#include "menu/wzguiconfirmdeleteflightdialog.h"

#include "app/shared/wztextresource.h"
#include "platform/wzkeycode.h"

void WzGuiConfirmDeleteFlightDialog::Make(int modalIdent, int yes)
{
    Initialize();
    SetDialogIdent(modalIdent);
    // No closes with 0, so a caller that tells the answers apart by result must pass something
    // else here, such as 1.
    yesResult = yes;
    deleteConfirmed = KXFALSE;
    SetTransparency(KXFALSE);
    SetTopLeftCorner(16, 16);
    SetTextMessage(L"");

    const KxWString message = WzWTextOf("deletefltdlg/message", L"Delete Current Flight?");
    messageTxt = AddStaticText(0, 0, message.Txt(), 24, 1, KXTRUE);
    if (messageTxt != nullptr) {
        messageTxt->SetFill(KXFALSE);
        messageTxt->SetDrawFrame(KXFALSE);
    }
    const KxWString yesLabel = WzWTextOf("deletefltdlg/delete", L"Yes (Y)");
    yesBtn = AddTextButton(MakeIdent("ok"), WZKEY_Y, WZGUIBUTTONTYPE_PUSH, yesLabel.Txt(), KXTRUE);
    const KxWString noLabel = WzWTextOf("deletefltdlg/notdelete", L"No (N)");
    noBtn = AddTextButton(MakeIdent("cancel"), WZKEY_N, WZGUIBUTTONTYPE_PUSH, noLabel.Txt(), KXFALSE);
    Fit();
}

void WzGuiConfirmDeleteFlightDialog::OnButtonClick(WzGuiButton *btn)
{
    if (btn == nullptr) {
        return;
    }
    if (btn == yesBtn) {
        // Set before closing, so whatever the close runs can already read the answer.
        deleteConfirmed = KXTRUE;
        CloseModalDialog(yesResult);
    } else if (btn == noBtn) {
        deleteConfirmed = KXFALSE;
        CloseModalDialog(0);
    }
}
