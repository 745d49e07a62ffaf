#ifndef WZ_DIALOGS_WZGUIATCDIALOGS_H
#define WZ_DIALOGS_WZGUIATCDIALOGS_H

#include <functional>

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "sim/wzatcdialogs.h"
#include "sim/wzguiinflightdialogwithnonconstanttextbutton.h"

class WzAirTrafficController;
class WzAirplane;
class WzGuiButton;
class WzSimulationLookup;

// The menus through which the player talks to air traffic control with the digit keys and
// Esc. Main thread only.

// The approach list: "Request Approach", then the field's ILS facilities nearest the
// player's airplane first, five to a page ("%d...ILS [name] (n miles)", "..." past the last;
// N, PageUp and Right page on, P, PageDown and Left back, with "<<Prev" and "Next>>"), and
// "ESC: (Don't request approach.)". Refreshed every step while current; without any
// facility it says "No approach available." and closes. A digit asks the simulation's
// controller for that ILS approach and closes; 0, Esc and Enter close. Every closing starts
// the next opening on the first page.
class WzGuiSelectApproachDialog : public WzGuiInFlightDialogWithNonConstantTextButton, public WzSelectApproachDialog {
public:
    static WzGuiSelectApproachDialog *Create(void);
    static void Delete(WzGuiSelectApproachDialog *dlg);  // null does nothing

    void Make(WzSimulation *sim);  // built once for sim
    WzGuiInFlightDialog &GetInFlightDialog(void) override { return *this; }
    void Reset(void) override { WzGuiInFlightDialogWithNonConstantTextButton::Reset(); }
    void UpdateDialog(void) override;
    void Select(long index);  // the facility on that button of the page requested, then closed; nothing off the page
    void Close(void);         // the first page, no dialog current

    WzGuiButton *cancelButton = nullptr;  // null until Make

private:
    void MakeRows(void);  // closing, the nine digits on the page's buttons, and the page keys
};

// The requests: before the player's airplane is under control only "1...Request Approach";
// under control "Request Another Approach", on an ILS approach "Declare Missed Approach"
// while heading for the final fix and "Request New Vector" before it, "Request Heading"
// while guided, and "Cancel IFR", numbered from 1 in that order; last "ESC: (Don't request
// approach.)". Rebuilt at every opening. A request approach opens the approach list; the
// others close the menu and go to the airplane's controller. 0, Esc and Enter close; a
// digit past the requests is not taken.
class WzGuiAtcRequestDialog : public WzGuiInFlightDialogWithNonConstantTextButton, public WzAtcRequestDialog {
public:
    static WzGuiAtcRequestDialog *Create(void);
    static void Delete(WzGuiAtcRequestDialog *dlg);  // null does nothing

    WzGuiInFlightDialog &GetInFlightDialog(void) override { return *this; }
    void Make(WzSimulation *sim) override;  // emptied, then built for the player's airplane as it is now, a row per request

    void RequestApproach(void);  // the approach list in place of this menu
    // Each closes the menu, then asks the controller handling the player's airplane (nothing
    // without a player airplane or a controller).
    void DeclareMissedApproach(void);
    void RequestNewVector(void);
    void RequestVector(void);
    void CancelIFR(void);
    void Close(void);

    // Items of the present opening; null when not offered
    WzGuiButton *requestApproachButton = nullptr;
    WzGuiButton *declareMissedApproachButton = nullptr;
    WzGuiButton *requestNewVectorButton = nullptr;
    WzGuiButton *requestHeadingButton = nullptr;
    WzGuiButton *cancelIfrButton = nullptr;
    WzGuiButton *cancelButton = nullptr;

private:
    // "n..." and the request, n its place among the numbered requests, with its row: digit n
    // and the button run action.
    WzGuiButton *AddNumbered(const char *request, std::function<void(void)> action);
    // Closes the menu, then gives the player's airplane and its controller to request when both exist.
    void CloseAndRequest(KXBOOL (WzAirTrafficController::*request)(WzSimulationLookup &, WzAirplane &));

    int numNumbered = 0;  // numbered requests of the present opening
};

#endif
