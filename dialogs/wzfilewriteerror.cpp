/*
 * Puts up an error box with the failed file's name on a line of its own, modal to the dialog
 * passed in.
 */
#include "dialogs/wzfilewriteerror.h"

#include "app/shared/wztextresource.h"
#include "base/kxstring.h"
#include "gui/wzguimessagebox.h"

WzGuiMessageBoxDialog *WzShowFileWriteError(WzGuiDialog &owner, const wchar_t *fileName)
{
    KxWString message = WzWTextOf("common/cannotwritefile", L"Could not write the file:");
    message.Append(L"\n");
    // A null name is shown as an empty second line, since it must not reach Append.
    message.Append(fileName != nullptr ? fileName : L"");
    WzGuiMessageBoxDialog *const box = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiMessageBoxDialog>();
    box->Initialize();
    box->Make(WzWTextOf("common/error", L"Error!").Txt(), message.Txt(), WzWTextOf("common/ok", L"OK").Txt(), nullptr, 1, 1, KXTRUE);
    owner.AttachModalDialog(box);
    owner.SetNeedRedraw(KXTRUE);
    return box;
}
