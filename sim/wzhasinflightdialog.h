#ifndef WZ_SIM_WZHASINFLIGHTDIALOG_H
#define WZ_SIM_WZHASINFLIGHTDIALOG_H

class WzGuiInFlightDialog;

// What holds the in-flight dialog that currently takes the mouse and the keys: at most one,
// none at the start. A dialog closes itself by making none current and hands over to a
// follow-up by having the holder make that one current; making a dialog current or not
// never creates or deletes it. Main thread only.
class WzHasInFlightDialog {
public:
    void SetCurrentInFlightDialog(WzGuiInFlightDialog *dialog) { currentInFlightDialog = dialog; }  // null: none
    WzGuiInFlightDialog *GetCurrentInFlightDialog(void) const { return currentInFlightDialog; }     // null: none

protected:
    WzHasInFlightDialog() = default;
    ~WzHasInFlightDialog() = default;

private:
    WzGuiInFlightDialog *currentInFlightDialog = nullptr;  // not owned
};

#endif
