#ifndef WZ_DIALOGS_WZCONTINUEDIALOG_H
#define WZ_DIALOGS_WZCONTINUEDIALOG_H

#include "base/kxdefs.h"
#include "sim/wzcontinuequestion.h"
#include "sim/wzguiinflightdialog.h"

class WzGuiButton;
class WzGuiStatic;

// The question at the end of a flight: the clock, the player's state, "CONTINUE FLIGHT?" and
// the two buttons, CONTINUE (Y, ident "continue") and TERMINATE (Esc, ident "end"). The
// simulation makes one when the question starts, feeds it and reads the button clicked; the
// buttons themselves do nothing. Half transparent over the stopped flight. Main thread only.
class WzContinueDialog : public WzGuiInFlightDialog, public WzContinueQuestion {
public:
    static WzContinueDialog *Create(void);      // a new, empty dialog
    static void Delete(WzContinueDialog *dlg);  // one made by Create; null does nothing

    // Emptied, then built: "TIME: " with the clock to two decimals, "PLAYER STATE: " with the
    // final state of the player's airplane (alone without one; sim may be null).
    void MakeDialog(WzSimulation *sim) override;
    WzGuiDialog &GetDialog(void) override { return *this; }
    const WzGuiDialog &GetDialog(void) const override { return *this; }
    KXBOOL IsContinueButton(const WzGuiDialogItem *item) const override;   // never for null
    KXBOOL IsTerminateButton(const WzGuiDialogItem *item) const override;  // never for null
    void OnButtonClick(WzGuiButton *) override {}                          // the simulation reads the click

    // Items, null until MakeDialog
    WzGuiStatic *timeText = nullptr;
    WzGuiStatic *stateText = nullptr;
    WzGuiStatic *messageText = nullptr;
    WzGuiButton *terminateButton = nullptr;
    WzGuiButton *continueButton = nullptr;

private:
    WzSimulation *sim = nullptr;  // not owned; set by MakeDialog
};

#endif
