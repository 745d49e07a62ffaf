#ifndef WZ_MENU_WZGUICONFIRMDELETEFLIGHTDIALOG_H
#define WZ_MENU_WZGUICONFIRMDELETEFLIGHTDIALOG_H

#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "gui/wzguidialog.h"

// The question whether the loaded flight may be discarded, asked by every menu command that
// would replace it. Yes (key Y, script name "ok") closes with the Yes result, No (key N,
// script name "cancel") with 0; Esc does not close it. The question itself removes nothing:
// the command's set-up replaces the flight later. Made self-destructive for one showing.
// Main thread only.
class WzGuiConfirmDeleteFlightDialog : public WzGuiDialog {
public:
    void Make(int modalIdent, int yesResult);  // modalIdent: the ident the parent hears on close
    void OnButtonClick(WzGuiButton *btn) override;

    KXBOOL DeleteConfirmed(void) const { return deleteConfirmed; }  // KXTRUE after Yes, KXFALSE after No or before an answer
    WzGuiStatic *GetMessageItem(void) const { return messageTxt; }
    WzGuiButton *GetYesButton(void) const { return yesBtn; }
    WzGuiButton *GetNoButton(void) const { return noBtn; }

    KxWString fileName;  // the file that replaces the flight after Yes, carried to the command's next step (File > Recent); empty otherwise

private:
    WzGuiStatic *messageTxt = nullptr;
    WzGuiButton *yesBtn = nullptr;
    WzGuiButton *noBtn = nullptr;
    int yesResult = 1;  // the result with which Yes closes the dialog
    KXBOOL deleteConfirmed = KXFALSE;
};

#endif
