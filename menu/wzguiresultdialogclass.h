#ifndef WZ_MENU_WZGUIRESULTDIALOGCLASS_H
#define WZ_MENU_WZGUIRESULTDIALOGCLASS_H

#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "dialogs/wzguidialogwithfieldandaircraft.h"
#include "vehicle/wzairplaneproperty.h"

class WzSimulation;

// The modal dialog shown when a flight or a replay has ended: the mission's outcome (when the
// flight had an active mission), a summary of the aircraft flown, its final state, the
// user's side's surviving primary targets and the scores, and every scored kill. The main
// canvas keeps one for the whole run and rebuilds it with Make for each flight; nothing of an
// earlier flight survives a Make. The simulation is only read, while the dialog is shown.
// Texts are looked up by key with their English fallback. Main thread only.
class WzGuiResultDialogClass : public WzGuiDialogWithFieldAndAircraft {
public:
    static WzGuiResultDialogClass *Create(void);         // a new, empty dialog
    static void Delete(WzGuiResultDialogClass *dialog);  // one made by Create; null does nothing

    // Rebuilds every item for the flight; Close ends the modal dialog with closeResult. KXOK.
    KXRESULT Make(const WzSimulation *sim, int closeResult);

    // The pages, each returning its index, or -1 when it is not added
    int AddMissionGoalTab(const WzSimulation *sim);  // only for an active mission
    int AddSummaryTab(const WzSimulation *sim);
    int AddScoreDetailTab(const WzSimulation *sim);
    // The colour and the words of a final flight state ("Unknown" in white outside the known states).
    void FinalAirplaneStateString(KxColor &col, KxWString &str, WZFLIGHTSTATE state) const;

    void OnButtonClick(WzGuiButton *button) override;  // Close ends the dialog with the close result

    // What Make built, for the canvas and the tests
    WzGuiTabControl *GetTabControl(void) const { return tab; }
    WzGuiButton *GetCloseButton(void) const { return closeBtn; }
    WzGuiListBox *GetScoreList(void) const { return scoreList; }
    int GetMissionGoalTab(void) const { return missionGoalTab; }
    int GetSummaryTab(void) const { return summaryTab; }
    int GetScoreDetailTab(void) const { return scoreDetailTab; }
    int GetLandingTab(void) const { return landingTab; }

private:
    WzGuiResultDialogClass() = default;
    WzGuiStatic *AddLine(const KxWString &text, const KxColor *col, KXBOOL newLine);  // a static text on the page being filled
    void AddMissionGoalLines(const WzSimulation &sim);

    WzGuiTabControl *tab = nullptr;  // the one tab control; null until Make
    int missionGoalTab = -1;         // page indices, -1 when absent
    int summaryTab = -1;
    int scoreDetailTab = -1;
    int landingTab = -1;                // never added in this form: no landing analysis
    const WzSimulation *sim = nullptr;  // the flight described; not owned
    int closeResult = 0;                // given to CloseModalDialog by Close
    WzGuiButton *closeBtn = nullptr;    // the only push button
    WzGuiListBox *scoreList = nullptr;  // the Score Detail page's list
};

#endif
