#ifndef WZ_DIALOGS_WZGUIRADIOCOMMTOFORMATIONDIALOG_H
#define WZ_DIALOGS_WZGUIRADIOCOMMTOFORMATIONDIALOG_H

#include "base/kxdefs.h"
#include "sim/wzguiinflightdialog.h"

class WzGuiButton;
class WzSimulation;

// The radio's number-key menu of orders to the player's formation: 1 spread (every slot 1.5
// times as far from the player), 2 tighten (1.2 times closer), 0, Esc or Enter close. Each
// order closes the menu; without a player airplane it only closes. Main thread only.
class WzGuiRadioCommToFormationDialog : public WzGuiInFlightDialogThatProcessNumberKeyAndEsc {
public:
    static WzGuiRadioCommToFormationDialog *Create(void);      // a new, empty menu
    static void Delete(WzGuiRadioCommToFormationDialog *dlg);  // one made by Create; null does nothing
    void Make(WzSimulation *sim);                              // emptied, then built for sim, with a row per item

    void SpreadFormation(void);
    void TightenFormation(void);
    void Close(void);

    // Items, null until Make
    WzGuiButton *spreadButton = nullptr;
    WzGuiButton *tightenButton = nullptr;
    WzGuiButton *dontCallButton = nullptr;

private:
    WzSimulation *sim = nullptr;  // not owned; set by Make
};

#endif
