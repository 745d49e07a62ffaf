#ifndef KX_GUI_WZGUIREALFILEDIALOG_H
#define KX_GUI_WZGUIREALFILEDIALOG_H

#include "base/kxarray.h"
#include "base/kxstring.h"
#include "gui/wzguidialog.h"

// The in-window file browser that the file dialog shows: the current directory, HOME, UP
// and MOVE buttons, a search filter, the entries of one directory (".." first, then the
// directories, then the files, each group in byte order; names beginning with "." are
// hidden), a file-name box in save mode, a drop-down list of file types and Open and
// Cancel. A directory is read when the browser moves to it; a new search text or file type
// filters the entries already read. It closes with result 1 and the chosen files as full
// paths, or with 0 after Cancel. Directory names are UTF-8 byte strings; the texts
// exchanged with the file dialog are wide. A script reaches the items by the names dir,
// home, up, move, search, fileList, fileName, fileType, open and cancel. Main thread only.
class WzGuiRealFileDialog : public WzGuiDialog {
public:
    WzGuiRealFileDialog();
    void Initialize(void);  // no items, nothing chosen, no filters

    void SetExtensionArray(long n, const KxWString ext[]);  // accepted extensions, each with its dot; all accepted at first
    KXRESULT MakeDialog(const wchar_t *title, KXBOOL noFileNameBox, KXBOOL multiSelect);
    KXRESULT MakeFileList(const char *dir, const char *file);  // reads and lists dir; KXERR (nothing changed) when it cannot be opened
    KXRESULT MakeFileList(const wchar_t *dir, const wchar_t *file);
    KXBOOL PassFilterTest(const char *name) const;  // every search word occurs in the name
    void ClearFilter(void);
    void MoveDirectoryRelative(const char *name);  // ".." up, "." nowhere, else down; stays where it was when the move fails
    void MoveDirectoryAbsolute(const char *path);
    KXBOOL MoveToDirectory(int index);         // KXTRUE when it moved to the directory entry
    KXBOOL MoveToSelectedDirectory(void);      // by the typed name, else by the selection
    void AddExtension(KxWString &name) const;  // the selected type's extension unless the name has an accepted one
    void Open(void);

    const KxString &GetCurrentDir(void) const { return currentDir; }
    const KxString &GetCurrentFile(void) const { return currentFile; }
    KXRESULT GetSelectResult(void) const { return selectResult; }
    const KxArray<KxWString> &GetSelectedFileArray(void) const { return selectedFileArray; }
    WzGuiListBox *GetFileListBox(void) const { return fileListBox; }
    WzGuiTextBox *GetFileNameTextBox(void) const { return fileNameTextBox; }
    WzGuiTextBox *GetSearchTextBox(void) const { return searchTextBox; }
    WzGuiDropList *GetFileTypeDropList(void) const { return fileTypeDropList; }
    WzGuiStatic *GetDirStatic(void) const { return dirStatic; }
    WzGuiButton *GetOpenButton(void) const { return openBtn; }
    WzGuiButton *GetCancelButton(void) const { return cancelBtn; }
    WzGuiButton *GetHomeButton(void) const { return homeBtn; }
    WzGuiButton *GetUpButton(void) const { return upBtn; }
    WzGuiButton *GetMoveButton(void) const { return moveBtn; }
    long GetNumDirectoryRead(void) const { return nRead; }  // how many times a directory was read

    void OnButtonClick(WzGuiButton *btn) override;
    void OnListBoxSelChange(WzGuiListBox *list, int previous) override;
    void OnListBoxDoubleClick(WzGuiListBox *list, int index) override;
    void OnDropListSelChange(WzGuiDropList *drop, int previous) override;
    void OnTextBoxChange(WzGuiTextBox *box) override;

private:
    KXRESULT ReadDirectory(const char *dir);  // the entries into dirNames and fileNames
    void Refill(const char *file);            // the list from the entries read, through both filters
    KXBOOL PassTypeFilter(const char *name) const;
    void ListOrStay(const KxString &previous);  // lists currentDir; on failure goes back to previous

    WzGuiStatic *dirStatic;
    WzGuiListBox *fileListBox;
    WzGuiTextBox *fileNameTextBox;  // save mode only
    WzGuiDropList *fileTypeDropList;
    WzGuiTextBox *searchTextBox;
    WzGuiButton *openBtn, *cancelBtn, *homeBtn, *upBtn, *moveBtn;
    KXBOOL multiSelect;
    KXRESULT selectResult;                   // KXOK after a choice
    KxArray<KxWString> selectedFileArray;    // the chosen files, full paths
    KxArray<KxWString> extensionArray;       // every accepted extension
    KxArray<KxString> filterExtensionArray;  // what the listing accepts, lower case; empty: every file
    KxArray<KxWString> searchWordArray;
    KxString currentDir;                    // as the moves built it
    KxString currentFile;                   // what every listing puts into the file-name box
    KxArray<KxString> dirNames, fileNames;  // the entries of currentDir as read, sorted
    long nRead;                             // directories read
};

#endif
