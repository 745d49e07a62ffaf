#ifndef WZ_RESETTOOL_RESETKARVELONDIALOG_H
#define WZ_RESETTOOL_RESETKARVELONDIALOG_H

#include "gui/wzguidialog.h"
#include "resettool/wzsettingsreset.h"

class WzGui3DMainCanvas;

// The reset tool's one dialog: a title, Reset and Exit, and one check button per choice of
// settings files (all on at first). Exit ends the tool at once; Reset asks for confirmation
// in a message box and, on "Yes. Reset.", removes the files of every ticked choice
// (WzResetSettingsFiles). When some file stays in place a second message box lists them.
// The check marks stay as they are, so the user may reset again or leave. Main thread only.
class ResetKarvelonDialog : public WzGuiDialog {
public:
    void Make(WzGui3DMainCanvas *canvas);  // builds the items; the canvas is told of Exit

    WzGuiButton *GetResetButton(void) const { return resetBtn; }
    WzGuiButton *GetExitButton(void) const { return exitBtn; }
    WzGuiButton *GetChoiceButton(WZRESETCHOICE choice) const { return choiceBtn[choice]; }  // in the choices' order

    void OnButtonClick(WzGuiButton *btn) override;                                        // Exit and Reset
    void OnModalDialogClosed(int dialogIdent, WzGuiDialog *dialog, int result) override;  // a confirmed reset (result 1) removes the files
    // One of the simulator's files removed and its path printed, as the reset removes each:
    // KXOK when it is gone (or was never there), KXERR when it stays.
    KXRESULT RemoveFile(const wchar_t *path);

private:
    void ShowNotRemoved(const KxArray<KxWString> &notRemoved);  // the message box that lists the files left in place

    WzGui3DMainCanvas *canvas = nullptr;
    WzGuiButton *resetBtn = nullptr;
    WzGuiButton *exitBtn = nullptr;
    WzGuiButton *choiceBtn[WZRESET_NUMCHOICE] = {};  // first-start records, previous flight, ... blocked addresses
    WzGuiDialog *confirmation = nullptr;             // the open confirmation box, null when none
};

#endif
