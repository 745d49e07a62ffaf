#ifndef KX_GUI_WZGUIFILEDIALOG_H
#define KX_GUI_WZGUIFILEDIALOG_H

#include "base/kxarray.h"
#include "base/kxstring.h"
#include "gui/wzguidialog.h"

class WzGuiRealFileDialog;

// The modal dialog through which the application asks for files to open or a name to save
// under. The caller sets mode, title, extensions (each with its dot; the first is the
// default type), default file name and multiple selection, attaches it as a modal dialog
// and hears the close: result 1 with the chosen full paths in selectedFileArray, 0 after
// Cancel. The dialog itself has no items: at its first drawing after being attached it
// builds the in-window file browser, lets it list the start directory (falling back to
// HOME, then "/") and attaches it as its own modal dialog; when the browser closes, the
// outcome is copied here and this dialog closes with the same result. Main thread only.
class WzGuiFileDialog : public WzGuiDialog {
public:
    enum { MODE_OPEN = 0, MODE_SAVE = 1 };

    WzGuiFileDialog();
    ~WzGuiFileDialog() override;
    void Initialize(void);  // the settings and the outcome back to their start; the title stays

    void Show(const WzGuiDialog *excluded) const override;  // draws; the first time after attachment it starts the browser
    void OnAttach(void) override {}
    static void CloseModalCallBackFunc(WzGuiControlBase *parent, WzGuiDialog *dialog, int result);  // the browser's close
    WzGuiRealFileDialog *GetBrowser(void) const { return realDialog; }
    KXBOOL IsStarted(void) const { return started; }

    // What the caller sets.
    KXBOOL multiSelect;
    int mode;                               // MODE_OPEN or MODE_SAVE
    KxArray<KxWString> fileExtensionArray;  // accepted extensions, with their dots
    KxWString defaultFileName;              // where the browser starts and the name it starts with
    KxWString title;
    // What the caller reads after the close.
    KXRESULT selectResult;                 // KXOK when at least one file was chosen
    KxArray<KxWString> selectedFileArray;  // full paths; element 0 for a single choice

private:
    void AllocatePlatformSpecificData(void);
    void DeletePlatformSpecificData(void);
    void Start(void);

    KXBOOL started;                   // from the browser's start until it closes
    WzGuiRealFileDialog *realDialog;  // owned
};

// The process's working directory, whatever its length, converted from UTF-8; the empty
// text when it cannot be read.
KxWString WzGuiGetWorkingDirectory(void);

#endif
