#ifndef WZ_DIALOGS_WZGUICHATDIALOG_H
#define WZ_DIALOGS_WZGUICHATDIALOG_H

#include "sim/wzguiinflightdialog.h"
#include "sim/wzstationarydialogs.h"

class WzGuiButton;
class WzSimulation;
class WzGuiTextBox;

// The one-line message editor of a flight: a box of at most 140 characters ("chatTxt"),
// Send ("send", Enter) hands the text to the simulation, empties the box and closes; Cancel
// ("cancel", Esc) closes and keeps the text for the next opening; Clear ("clear") empties the
// box and stays. It takes the digit keys while current. Main thread only.
class WzGuiChatDialog : public WzGuiInFlightDialogThatProcessNumberKey, public WzChatDialog {
public:
    enum { lengthLimit = 140 };  // characters a message may have

    static WzGuiChatDialog *Create(void);
    static void Delete(WzGuiChatDialog *dlg);  // null does nothing

    void MakeDialog(WzSimulation *sim);  // emptied, then built for sim
    WzGuiInFlightDialog &GetInFlightDialog(void) override { return *this; }
    void FocusMessageBox(void) override;
    void OnButtonClick(WzGuiButton *button) override;

    // Items, null until MakeDialog
    WzGuiTextBox *messageBox = nullptr;
    WzGuiButton *sendButton = nullptr;
    WzGuiButton *cancelButton = nullptr;
    WzGuiButton *clearButton = nullptr;

private:
    WzSimulation *sim = nullptr;  // not owned; set by MakeDialog
};

#endif
