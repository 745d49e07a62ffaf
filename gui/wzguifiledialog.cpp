/*
 * Wraps the in-window file browser in a dialog that callers attach like any other. The first Show
 * calls Start, which hands over the settings, works out a start directory and file text, fills the
 * list and attaches the browser as a nested modal dialog, so the settings must be in place by
 * then. When the browser closes, CloseModalCallBackFunc copies the outcome back, closes this
 * dialog and clears started, so that a later Show starts it afresh.
 */
#include "gui/wzguifiledialog.h"

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <unistd.h>

#include "base/kxprintf.h"
#include "gui/wzguirealfiledialog.h"

// Grows the buffer until the whole directory fits.
KxWString WzGuiGetWorkingDirectory(void)
{
    KxWString dir;
    // Sizes run 260, 520, 1040 and so on, up to 16 MiB at most. Only ERANGE, a buffer too short,
    // is worth another round; other errors and a failed allocation leave dir empty.
    for (size_t size = 260; size <= (1u << 24); size *= 2) {
        KxArray<char> buf;
        if (buf.Alloc((long)size, KXFALSE) != KXOK) {
            break;
        }
        if (getcwd(buf.GetArray(), size) != nullptr) {
            dir.SetUTF8String(buf.GetArray());
            return dir;
        }
        if (errno != ERANGE) {
            break;
        }
    }
    return dir;
}

WzGuiFileDialog::WzGuiFileDialog() : realDialog(nullptr)
{
    AllocatePlatformSpecificData();
    Initialize();
}

WzGuiFileDialog::~WzGuiFileDialog()
{
    DeletePlatformSpecificData();
}

void WzGuiFileDialog::AllocatePlatformSpecificData(void)
{
    realDialog = new WzGuiRealFileDialog;
}

void WzGuiFileDialog::DeletePlatformSpecificData(void)
{
    delete realDialog;
    realDialog = nullptr;
}

void WzGuiFileDialog::Initialize(void)
{
    started = KXFALSE;
    selectResult = KXERR;
    multiSelect = KXFALSE;
    mode = MODE_OPEN;
    selectedFileArray.CleanUp();
    fileExtensionArray.CleanUp();
    defaultFileName.Set(nullptr);
}

// Drawing is const, but the first drawing after attachment starts the browser.
void WzGuiFileDialog::Show(const WzGuiDialog *excluded) const
{
    WzGuiDialog::Show(excluded);
    if (started != KXTRUE) {
        const_cast<WzGuiFileDialog *>(this)->Start();
    }
}

// The start directory and file-name text: the default name cut after its last '/', '\\'
// or ':'; an empty directory part, "." or "./" means the working directory; no default
// name means the working directory and "*." with the default type.
void WzGuiFileDialog::Start(void)
{
    // Set first, so that a Show during the start cannot launch the browser twice.
    started = KXTRUE;
    SetBackgroundAlpha(0.1);
    realDialog->Initialize();
    realDialog->SetExtensionArray(fileExtensionArray.GetN(), fileExtensionArray.GetArray());
    realDialog->MakeDialog(title.Txt(), mode == MODE_OPEN ? KXTRUE : KXFALSE, multiSelect);

    KxWString type(L"*");
    if (fileExtensionArray.GetN() > 0) {
        const wchar_t *t = fileExtensionArray[0].Txt();
        // Both "*.txt" and ".txt" become "txt". Without extensions type stays "*", which gives the
        // file text "*.*".
        t += (t[0] == '*' ? 1 : 0);
        t += (t[0] == '.' ? 1 : 0);
        type.Set(t);
    }
    KxWString dir, file;
    if (defaultFileName.Strlen() == 0) {
        dir = WzGuiGetWorkingDirectory();
        file.Set(L"*.");
        file.Append(type.Txt());
    } else {
        long cut = -1;
        for (long i = 0; i < defaultFileName.Strlen(); ++i) {
            const wchar_t c = defaultFileName[i];
            cut = (c == '/' || c == '\\' || c == ':') ? i : cut;
        }
        // For "docs/a.txt" cut is 4, giving "docs/" and "a.txt". Without a separator cut stays -1,
        // so the directory is empty and the whole name is the file.
        dir.Set(cut + 1, defaultFileName.Txt());
        file.Set(defaultFileName.Txt() + cut + 1);
        if (dir.Strlen() == 0 || wcscmp(dir.Txt(), L".") == 0 || wcscmp(dir.Txt(), L"./") == 0) {
            dir = WzGuiGetWorkingDirectory();
        }
    }
    KxPrintf("%ls %ls\n", dir.Txt(), file.Txt());
    if (realDialog->MakeFileList(dir.Txt(), file.Txt()) != KXOK) {
        KxWString home;
        const char *const env = getenv("HOME");
        home.SetUTF8String(env);
        // The result of the last try, "/", is not examined; the browser is attached either way.
        if (env == nullptr || realDialog->MakeFileList(home.Txt(), file.Txt()) != KXOK) {
            realDialog->MakeFileList(L"/", file.Txt());
        }
    }
    AttachModalDialog(realDialog);
    realDialog->SetCloseModalCallBack(CloseModalCallBackFunc);
}

// The browser still names this dialog as its parent: detaching clears only the parent's
// link to it.
void WzGuiFileDialog::CloseModalCallBackFunc(WzGuiControlBase *, WzGuiDialog *dialog, int result)
{
    WzGuiRealFileDialog *const browser = dynamic_cast<WzGuiRealFileDialog *>(dialog);
    WzGuiFileDialog *const shell = (browser != nullptr ? dynamic_cast<WzGuiFileDialog *>(browser->GetParent()) : nullptr);
    if (shell == nullptr) {
        return;
    }
    // Copied before the close, so the caller finds the outcome in place. This object is written
    // again after CloseModalDialog, so nothing the close sets off may delete it.
    shell->selectResult = browser->GetSelectResult();
    shell->selectedFileArray = browser->GetSelectedFileArray();
    shell->CloseModalDialog(result);
    shell->started = KXFALSE;
}
