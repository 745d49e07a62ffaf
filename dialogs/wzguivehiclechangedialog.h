#ifndef WZ_DIALOGS_WZGUIVEHICLECHANGEDIALOG_H
#define WZ_DIALOGS_WZGUIVEHICLECHANGEDIALOG_H

#include "sim/wzguiinflightdialog.h"
#include "sim/wzstationarydialogs.h"

class WzGuiButton;
class WzSimulation;
class WzGuiListBox;

// The vehicles near the player that the player may board, by type (list ident
// "vehicleList", each entry keeping its vehicle's search key); OK ("ok") asks the simulation
// to change into the selected one and closes, also when the simulation refuses; Cancel
// ("cancel") closes. OK without a selection does nothing. Main thread only.
class WzGuiVehicleChangeDialog : public WzGuiInFlightDialog, public WzVehicleChangeDialog {
public:
    static WzGuiVehicleChangeDialog *Create(void);
    static void Delete(WzGuiVehicleChangeDialog *dlg);  // null does nothing

    void Make(WzSimulation *sim);  // emptied, then built for sim
    WzGuiInFlightDialog &GetInFlightDialog(void) override { return *this; }
    void SetUp(long n, WzExistence *const vehicle[]) override;
    void OnButtonClick(WzGuiButton *button) override;

    // Items, null until Make
    WzGuiButton *okButton = nullptr;
    WzGuiButton *cancelButton = nullptr;
    WzGuiListBox *vehicleList = nullptr;

private:
    WzSimulation *sim = nullptr;  // not owned; set by Make
};

#endif
