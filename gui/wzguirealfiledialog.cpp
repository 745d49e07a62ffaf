/*
 * Lets the user walk through directories and choose one or more files. A move rewrites currentDir
 * and hands over to ListOrStay, which goes through MakeFileList to ReadDirectory for the disk and
 * to Refill for the list box; a new file type or search text changes a filter array and calls
 * Refill alone. Open first tries the choice as a directory to enter, and otherwise collects full
 * paths, sets selectResult and closes the dialog. Extensions are set after Initialize, which
 * empties the type filter, and before MakeDialog, which builds the type list from them; listing
 * works once MakeDialog has created the list box.
 */
#include "gui/wzguirealfiledialog.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

#include "base/kxstringutil.h"
#include "platform/wzkeycode.h"

namespace {

// An extension as the filters use it: without a leading "*" (a caller may write "*.png").
const wchar_t *BareExtension(const KxWString &ext)
{
    // The result points into ext's own text, so it holds while ext lives unchanged. "*.png" gives
    // ".png"; "*" alone gives an empty text, which PassTypeFilter finds at the end of every name.
    return (ext.Strlen() > 0 && ext[0] == '*') ? ext.Txt() + 1 : ext.Txt();
}

// Equal when the letters a to z are taken for A to Z.
bool EqualIgnoringCase(const wchar_t *a, const wchar_t *b)
{
    // The shorter text ends the loop: ".pn" against ".PNG" compares 0 with 'G' and returns false,
    // so neither text is read past its terminator. Letters outside a to z have to match exactly.
    for (;; ++a, ++b) {
        const wchar_t ca = ('a' <= *a && *a <= 'z') ? (wchar_t)(*a - 'a' + 'A') : *a;
        const wchar_t cb = ('a' <= *b && *b <= 'z') ? (wchar_t)(*b - 'a' + 'A') : *b;
        if (ca != cb) {
            return false;
        }
        if (ca == 0) {
            return true;
        }
    }
}

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

void SortByBytes(KxArray<KxString> &names)
{
    // strcmp compares unsigned bytes, so capitals come before small letters ("Zoo" before "apple")
    // and the order does not depend on the locale.
    std::sort(names.begin(), names.end(), [](const KxString &a, const KxString &b) { return strcmp(a.Txt(), b.Txt()) < 0; });
}

}  // namespace

WzGuiRealFileDialog::WzGuiRealFileDialog()
{
    // Initialize leaves these two alone, so they get their first values here; nRead goes on
    // counting across later calls of Initialize.
    multiSelect = KXFALSE;
    nRead = 0;
    Initialize();
}

void WzGuiRealFileDialog::Initialize(void)
{
    WzGuiDialog::Initialize();
    dirStatic = nullptr;
    fileListBox = nullptr;
    fileNameTextBox = nullptr;
    fileTypeDropList = nullptr;
    searchTextBox = nullptr;
    openBtn = cancelBtn = homeBtn = upBtn = moveBtn = nullptr;
    // Open is the one place that sets KXOK, so the result stays KXERR until files have really been
    // chosen.
    selectResult = KXERR;
    selectedFileArray.CleanUp();
    filterExtensionArray.CleanUp();
    searchWordArray.CleanUp();
}

void WzGuiRealFileDialog::SetExtensionArray(long n, const KxWString ext[])
{
    // The old items go before ext is read, so ext must not point into extensionArray itself; a
    // caller that wants to set the same extensions again passes a copy.
    extensionArray.CleanUp();
    filterExtensionArray.CleanUp();
    for (long i = 0; i < n; ++i) {
        extensionArray.AppendItem(ext[i]);
        // extensionArray keeps the caller's spelling for the type list and AddExtension, while the
        // filter gets a bare lower-case UTF-8 copy, because PassTypeFilter compares it byte by
        // byte with a lowered file name. "*.PNG" is thus filtered as ".png".
        KxString lower;
        lower.EncodeUTF8(BareExtension(ext[i]));
        KxUncapitalize((char *)lower.Txt());
        filterExtensionArray.AppendItem(lower);
    }
}

KXRESULT WzGuiRealFileDialog::MakeDialog(const wchar_t *title, KXBOOL noFileNameBox, KXBOOL multi)
{
    multiSelect = multi;
    SetTextMessage(title);
    dirStatic = AddStaticText(MakeIdent("dir"), 0, "", 40, 3, KXTRUE);
    homeBtn = AddTextButton(MakeIdent("home"), 0, WZGUIBUTTONTYPE_PUSH, "HOME", KXTRUE);
    upBtn = AddTextButton(MakeIdent("up"), 0, WZGUIBUTTONTYPE_PUSH, "UP", KXFALSE);
    moveBtn = AddTextButton(MakeIdent("move"), 0, WZGUIBUTTONTYPE_PUSH, "MOVE", KXFALSE);
    // Nothing is selected yet; OnListBoxSelChange enables the button while the selected entry is a
    // directory.
    moveBtn->Disable();
    searchTextBox = AddTextBox(MakeIdent("search"), 0, "Search Filter", "", 48, KXTRUE);
    fileListBox = AddEmptyListBox(MakeIdent("fileList"), 0, (const char *)nullptr, 12, 48, KXTRUE);
    fileListBox->SetMultiSelect(multi);
    // Without the box the pointer stays null; methods that use the name test for this and go by
    // the list's selection instead.
    fileNameTextBox = (noFileNameBox == KXTRUE ? nullptr : AddTextBox(MakeIdent("fileName"), 0, (const char *)nullptr, "", 32, KXTRUE));
    if (fileNameTextBox != nullptr) {
        fileNameTextBox->SetEatEnterKey(KXFALSE);  // Enter after typing the name presses Open
    }
    fileTypeDropList = AddEmptyDropList(MakeIdent("fileType"), 0, nullptr, 5, 32, 32, KXTRUE);
    // OnDropListSelChange goes by position, so the order here matters: 0 is "*.*", 1 all accepted
    // extensions together, 2 and up the single ones. With ".png" and ".jpg" accepted, ".jpg"
    // stands at 3.
    fileTypeDropList->AddString("*.*", extensionArray.GetN() == 0 ? KXTRUE : KXFALSE);
    if (extensionArray.GetN() > 0) {
        KxWString joined;
        for (const KxWString &ext : extensionArray) {
            joined.Append(ext.Txt());
        }
        fileTypeDropList->AddString(joined.Txt(), KXTRUE);
    }
    if (extensionArray.GetN() > 1) {  // one type alone would only repeat the joined entry
        for (const KxWString &ext : extensionArray) {
            fileTypeDropList->AddString(ext.Txt(), KXFALSE);
        }
    }
    openBtn = AddTextButton(MakeIdent("open"), WZKEY_ENTER, WZGUIBUTTONTYPE_PUSH, "Open", KXTRUE);
    cancelBtn = AddTextButton(MakeIdent("cancel"), WZKEY_ESC, WZGUIBUTTONTYPE_PUSH, "Cancel", KXFALSE);
    SetTransparency(KXFALSE);
    Fit();
    return KXOK;
}

// Every entry but those beginning with "." (which hides ".", ".." and hidden names); the
// status follows symbolic links; an entry whose status cannot be read (a dangling link, a
// name removed meanwhile) is left out. Nothing changes when the directory cannot be opened.
KXRESULT WzGuiRealFileDialog::ReadDirectory(const char *dir)
{
    DIR *d = opendir(dir);
    if (d == nullptr) {
        return KXERR;
    }
    // Entries gather in local arrays, so dirNames and fileNames keep the previous directory's
    // names until the new ones are complete and sorted.
    KxArray<KxString> dirs, files;
    KxString path;
    for (struct dirent *e = readdir(d); e != nullptr; e = readdir(d)) {
        if (e->d_ino == 0 || e->d_name[0] == '.') {
            continue;
        }
        // d_name is relative to dir and stat would look it up in the process's working directory,
        // hence the joined path.
        path.Set(dir);
        path.Append("/");
        path.Append(e->d_name);
        struct stat st;
        if (stat(path.Txt(), &st) != 0) {
            continue;
        }
        (S_ISDIR(st.st_mode) ? dirs : files).AppendItem(KxString(e->d_name));
    }
    closedir(d);
    SortByBytes(dirs);
    SortByBytes(files);
    dirNames.MoveFrom(dirs);
    fileNames.MoveFrom(files);
    ++nRead;
    return KXOK;
}

KXBOOL WzGuiRealFileDialog::PassTypeFilter(const char *name) const
{
    if (filterExtensionArray.GetN() == 0) {
        return KXTRUE;
    }
    KxString lower(name);
    KxUncapitalize((char *)lower.Txt());
    for (const KxString &ext : filterExtensionArray) {
        // Compares the end of the name: "PHOTO.PNG" becomes "photo.png" with n = 9, and with
        // ".png" (m = 4) the comparison starts at character 5. The test n >= m keeps the start
        // from falling before the name.
        const long n = lower.Strlen(), m = ext.Strlen();
        if (n >= m && strcmp(lower.Txt() + n - m, ext.Txt()) == 0) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KXBOOL WzGuiRealFileDialog::PassFilterTest(const char *name) const
{
    KxWString wide;
    wide.SetUTF8String(name);
    // All words have to occur, in any order and with the same capitals; the first one missing
    // decides. With no words every name passes.
    for (const KxWString &word : searchWordArray) {
        if (word.Strlen() > 0 && wcsstr(wide.Txt(), word.Txt()) == nullptr) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}

// ".." first (marked as a directory, never filtered), then the directories and the files
// that pass the filters; currentFile goes into the file-name box, currentDir onto the
// display.
void WzGuiRealFileDialog::Refill(const char *file)
{
    // Before MakeDialog there is no list to fill, and currentFile keeps its value too.
    if (fileListBox == nullptr) {
        return;
    }
    KxString keepFile(file);  // file may be currentFile itself
    fileListBox->ClearChoice();
    fileListBox->AddString("..", KXFALSE);
    // ".." is the first entry of the emptied list, hence index 0. The directories below use the
    // index AddString returns, since the search filter may leave some of them out.
    fileListBox->SetDirectoryFlag(0, KXTRUE);
    for (const KxString &name : dirNames) {
        if (PassFilterTest(name.Txt()) == KXTRUE) {
            const int i = fileListBox->AddString(name.Txt(), KXFALSE);
            fileListBox->SetDirectoryFlag(i, KXTRUE);
        }
    }
    for (const KxString &name : fileNames) {
        if (PassTypeFilter(name.Txt()) == KXTRUE && PassFilterTest(name.Txt()) == KXTRUE) {
            fileListBox->AddString(name.Txt(), KXFALSE);
        }
    }
    currentFile = keepFile;
    if (fileNameTextBox != nullptr) {
        fileNameTextBox->SetText(currentFile.Txt());
    }
    if (dirStatic != nullptr) {
        dirStatic->SetText(currentDir.Txt());
    }
}

KXRESULT WzGuiRealFileDialog::MakeFileList(const char *dir, const char *file)
{
    if (fileListBox == nullptr) {
        return KXERR;
    }
    const char *const d = (dir != nullptr ? dir : "");
    // A null dir has become "", which opendir refuses, so it ends here as KXERR. currentDir is set
    // after the read succeeds, so that it matches the names held in dirNames and fileNames.
    if (ReadDirectory(d) != KXOK) {
        return KXERR;
    }
    currentDir.Set(d);
    Refill(file != nullptr ? file : "");
    return KXOK;
}

KXRESULT WzGuiRealFileDialog::MakeFileList(const wchar_t *dir, const wchar_t *file)
{
    KxString d, f;
    d.EncodeUTF8(dir);
    f.EncodeUTF8(file);
    return MakeFileList(d.Txt(), f.Txt());
}

void WzGuiRealFileDialog::ClearFilter(void)
{
    if (searchTextBox != nullptr) {
        searchTextBox->SetText("");
    }
    searchWordArray.CleanUp();
}

// A move that cannot be listed goes back to where it was: the entries read there are still
// held, so the display, the list and currentDir agree again without reading anything.
void WzGuiRealFileDialog::ListOrStay(const KxString &previous)
{
    const KxString file(currentFile);
    if (MakeFileList(currentDir.Txt(), file.Txt()) != KXOK) {
        currentDir = previous;
        Refill(file.Txt());
    }
}

void WzGuiRealFileDialog::MoveDirectoryRelative(const char *name)
{
    // Taken before currentDir is edited, because ListOrStay needs the old directory if the new one
    // cannot be read.
    const KxString previous(currentDir);
    if (strcmp(name, ".") == 0) {
        return;
    }
    if (strcmp(name, "..") == 0) {
        // A trailing separator would otherwise count as the last level: "/home/u/" is first cut to
        // "/home/u", then to "/home". From "/home" the separator at index 0 leaves an empty text,
        // which becomes "/" below.
        if (currentDir.Strlen() > 0 && IsSeparator(currentDir.LastChar())) {
            currentDir.Set(currentDir.Strlen() - 1, currentDir.Txt());
        }
        for (long i = currentDir.Strlen() - 1; i >= 0; --i) {
            if (IsSeparator(currentDir[i])) {
                currentDir.Set(i, currentDir.Txt());
                break;
            }
        }
        if (currentDir.Strlen() == 0) {
            currentDir.Set("/");
        }
        ClearFilter();
    } else {
        // Going down does not touch the search filter here; the callers in this class that enter a
        // listed directory clear it first, as its words were meant for the directory being left.
        currentDir.Append("/");
        currentDir.Append(name);
    }
    ListOrStay(previous);
}

void WzGuiRealFileDialog::MoveDirectoryAbsolute(const char *path)
{
    const KxString previous(currentDir);
    // The filter is cleared before the move is tried, so a failed move lists the old directory
    // again without search words.
    ClearFilter();
    currentDir.Set(path);
    ListOrStay(previous);
}

KXBOOL WzGuiRealFileDialog::MoveToDirectory(int index)
{
    if (fileListBox == nullptr || fileListBox->IsDirectory(index) != KXTRUE) {
        return KXFALSE;
    }
    KxString name;
    // The name is fetched before the move, because the move refills the list and index would then
    // stand for another entry.
    fileListBox->GetString(name, index);
    ClearFilter();
    MoveDirectoryRelative(name.Txt());
    return KXTRUE;
}

KXBOOL WzGuiRealFileDialog::MoveToSelectedDirectory(void)
{
    if (fileListBox == nullptr) {
        return KXFALSE;
    }
    KxString typed;
    if (fileNameTextBox != nullptr) {
        fileNameTextBox->GetText(typed);
    }
    // Typed text takes precedence over the selection; the selection counts when the box is empty
    // or does not exist.
    if (typed.Strlen() == 0) {
        return MoveToDirectory(fileListBox->GetSelection());
    }
    typed.Capitalize();
    KxString entry;
    // Both sides are capitalized for the comparison, but the move uses the entry's own spelling:
    // typing "DOCS" enters "docs". The search covers the listed entries, so a directory hidden by
    // the search filter is not found.
    for (int i = 0; i < fileListBox->GetNumChoice(); ++i) {
        fileListBox->GetString(entry, i);
        KxString upper(entry);
        upper.Capitalize();
        if (strcmp(upper.Txt(), typed.Txt()) == 0 && fileListBox->IsDirectory(i) == KXTRUE) {
            ClearFilter();
            MoveDirectoryRelative(entry.Txt());
            return KXTRUE;
        }
    }
    return KXFALSE;
}

// The name's extension (from its last "." on) is kept when it is one of the accepted ones,
// letters a to z in either case; otherwise the selected type's text is appended (without
// its "*"), unless "*.*" or nothing is selected. An empty name stays empty: no name was
// typed (an open dialog has no name box), so the list's selection is what Open takes.
void WzGuiRealFileDialog::AddExtension(KxWString &name) const
{
    if (name.Strlen() == 0) {
        return;
    }
    const wchar_t *const dot = wcsrchr(name.Txt(), L'.');
    const KxWString ext(dot != nullptr ? dot : L"");
    // "photo.PNG" with ".png" accepted returns here unchanged. A name like "a.tar.gz" is judged by
    // ".gz" alone, the part from its last dot.
    for (const KxWString &accepted : extensionArray) {
        if (EqualIgnoringCase(ext.Txt(), BareExtension(accepted))) {
            return;
        }
    }
    if (fileTypeDropList == nullptr || fileTypeDropList->GetSelection() <= 0) {
        return;
    }
    KxWString type;
    fileTypeDropList->GetSelectedString(type);
    name.Append(type.Strlen() > 0 && type[0] == '*' ? type.Txt() + 1 : type.Txt());
}

void WzGuiRealFileDialog::Open(void)
{
    // A directory is entered rather than returned as a file, and the dialog stays open for the
    // next choice.
    if (fileListBox == nullptr || MoveToSelectedDirectory() == KXTRUE) {
        return;
    }
    KxWString dir, name;
    dir.SetUTF8String(currentDir.Txt());
    if (fileNameTextBox != nullptr) {
        fileNameTextBox->GetText(name);
    }
    // Done before the comparison with the selected entries below, so that with ".png" as the
    // selected type a typed "photo" is recognized as the entry "photo.png".
    AddExtension(name);
    KxWString path;
    selectedFileArray.CleanUp();
    if (multiSelect == KXTRUE) {
        bool typedListed = false;
        KxWString entry;
        for (int i = 0; i < fileListBox->GetNumChoice(); ++i) {
            if (fileListBox->IsSelected(i) == KXTRUE) {
                fileListBox->GetString(entry, i);
                typedListed = typedListed || wcscmp(entry.Txt(), name.Txt()) == 0;
                path.MakeFullPathName(dir.Txt(), entry.Txt());
                selectedFileArray.AppendItem(path);
            }
        }
        // Selecting an entry also puts its name into the box; typedListed keeps that file from
        // being returned twice, while a name that matches no selected entry is added last.
        if (name.Strlen() > 0 && !typedListed) {
            path.MakeFullPathName(dir.Txt(), name.Txt());
            selectedFileArray.AppendItem(path);
        }
    } else if (name.Strlen() > 0) {
        path.MakeFullPathName(dir.Txt(), name.Txt());
        selectedFileArray.AppendItem(path);
    } else if (fileListBox->GetSelection() >= 0) {
        KxWString entry;
        fileListBox->GetString(entry, fileListBox->GetSelection());
        path.MakeFullPathName(dir.Txt(), entry.Txt());
        selectedFileArray.AppendItem(path);
    }
    // With neither a name nor a selection nothing was collected, so the dialog stays open and
    // selectResult is unchanged.
    if (selectedFileArray.GetN() > 0) {
        selectResult = KXOK;
        CloseModalDialog(1);
    }
}

void WzGuiRealFileDialog::OnButtonClick(WzGuiButton *btn)
{
    if (btn == openBtn) {
        Open();
    } else if (btn == cancelBtn) {
        // Drops paths left from an earlier choice, so that a cancelled dialog reports no files.
        selectedFileArray.CleanUp();
        selectResult = KXERR;
        CloseModalDialog(0);
    } else if (btn == upBtn) {
        MoveDirectoryRelative("..");
    } else if (btn == moveBtn) {
        if (fileListBox != nullptr && fileListBox->IsDirectory(fileListBox->GetSelection()) == KXTRUE) {
            MoveToSelectedDirectory();
        }
    } else if (btn == homeBtn) {
        const char *const home = getenv("HOME");
        // getenv returns null when HOME is not set; the button then does nothing.
        if (home != nullptr) {
            MoveDirectoryAbsolute(home);
        }
    }
}

// Only the entry list counts: the file-type list's own list box (a list of this dialog too)
// must not write its types into the file name.
void WzGuiRealFileDialog::OnListBoxSelChange(WzGuiListBox *list, int)
{
    if (list != fileListBox) {
        return;
    }
    KxWString entry;
    if (fileNameTextBox != nullptr && fileListBox->GetSelectedString(entry) == KXTRUE) {
        fileNameTextBox->SetText(entry.Txt());
    }
    if (moveBtn != nullptr) {
        moveBtn->SetEnabled(fileListBox->IsDirectory(fileListBox->GetSelection()));
    }
}

void WzGuiRealFileDialog::OnListBoxDoubleClick(WzGuiListBox *list, int index)
{
    if (list != fileListBox) {
        return;
    }
    // With multiple selection the clicked entry is taken by its index, since Open would go by the
    // typed name or the list's current selection instead. All other double clicks act like the
    // Open button.
    if (multiSelect == KXTRUE && fileListBox->IsDirectory(index) == KXTRUE) {
        KxString name;
        fileListBox->GetString(name, index);
        ClearFilter();
        MoveDirectoryRelative(name.Txt());
    } else {
        Open();
    }
}

void WzGuiRealFileDialog::OnDropListSelChange(WzGuiDropList *drop, int)
{
    if (drop != fileTypeDropList) {
        return;
    }
    const int sel = drop->GetSelection();
    if (sel == 0) {
        filterExtensionArray.CleanUp();
    } else if (sel == 1) {
        // SetExtensionArray empties extensionArray before it reads its argument, so it has to be
        // given a temporary copy; passing the member's own array would lose the extensions.
        SetExtensionArray(extensionArray.GetN(), KxArray<KxWString>(extensionArray).GetArray());
    } else {
        KxWString type;
        drop->GetSelectedString(type);
        KxString lower;
        lower.EncodeUTF8(BareExtension(type));
        KxUncapitalize((char *)lower.Txt());
        // The filter shrinks to this one type, while extensionArray keeps them all, so that
        // position 1 can restore the full filter and AddExtension still knows every accepted
        // extension.
        filterExtensionArray.CleanUp();
        filterExtensionArray.AppendItem(lower);
    }
    Refill(currentFile.Txt());
}

void WzGuiRealFileDialog::OnTextBoxChange(WzGuiTextBox *box)
{
    if (box != searchTextBox) {
        return;
    }
    KxWString text;
    box->GetText(text);
    text.Arguments(searchWordArray, L" \t", L",");
    Refill(currentFile.Txt());
}
