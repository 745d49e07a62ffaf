#ifndef WZ_MENU_WZGUIRESULTDIALOGCLASS_H
#define WZ_MENU_WZGUIRESULTDIALOGCLASS_H

#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxsegmentedarray.h"
#include "base/kxstring.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"
#include "dialogs/wzguidialogwithfieldandaircraft.h"
#include "sim/wzfinalstate.h"
#include "vehicle/wzairplaneproperty.h"

class WzSimulation;

// The modal dialog shown when a flight or a replay has ended: the mission's outcome (when the
// flight had an active mission), a summary of the aircraft flown, its final state, the
// user's side's surviving primary targets and the scores, and every scored kill. The main
// canvas keeps one for the whole run and rebuilds it with Make for each flight; nothing of an
// earlier flight survives a Make. The simulation is only read, while the dialog is shown.
// A flight in which the player touched down gets a Landing Analysis page: the landings in a
// drop list, the selected one's vertical speed and crab angle, and its approach drawn below
// the dialog as a vertical or a horizontal profile.
// Texts are looked up by key with their English fallback. Scripts name the Close button
// "close" and the pages "pages" (chosen by their labels). Main thread only.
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
    // The colour and the words of what an airplane's flight came to (sim/wzfinalstate.h).
    void FinalAirplaneStateString(KxColor &col, KxWString &str, WzFinalState::KIND state) const;

    void OnButtonClick(WzGuiButton *button) override;  // Close ends the dialog with the close result

    // One touchdown of the player's airplanes, from their flight records.
    struct LandingInfo {
        unsigned int airKey = 0;  // search key of the airplane that landed
        double t = 0.0;           // s, the sample before the last airborne one
        KxString identifier;      // the airplane's type name
        KxVec3 pos;               // m, at that sample
        KxVec3 vel;               // m/s, mean over the last airborne sample interval
        float heading = 0.0f;     // rad, at that sample
    };
    // The landing analysis (wzguiresultdialogclass_landing.cpp).
    void MakeLandingArray(const WzSimulation *sim);          // rebuilds the landing list, printing what it finds
    int AddLandingAnalysisTab(const WzSimulation *sim);      // the page's index; -1 and no page without a landing
    void AddLandingAnalysis(const WzSimulation *sim);        // the page's items, the first landing selected
    void SelectLanding(const WzSimulation *sim, int index);  // shows the landing; an index outside the list changes nothing
    void OnDropListSelChange(WzGuiDropList *list, int prevSel) override;
    void CacheVerticalProfile(const WzSimulation *sim, int index);  // both profiles; empty when the airplane or its samples are gone
    void CacheHorizontalProfileTransformation(void);                // the turn that makes the ground track widest and flattest
    void Show(const WzGuiDialog *excluded) const override;          // the chosen profile on the landing page, then the dialog

    // What the landing analysis built, for the canvas and the tests
    const KxSegmentedArray<LandingInfo, 4> &GetLandings(void) const { return landings; }
    const KxArray<KxVec2> &GetVerticalProfile(void) const { return vtProfile; }
    const KxArray<KxVec2> &GetHorizontalProfile(void) const { return hzProfile; }
    int GetTouchDownIndex(void) const { return touchDownIndex; }
    int GetRunwayEntryIndex(void) const { return runwayEntryIndex; }
    KXBOOL IsRunwayFound(void) const { return runwayFound; }
    double GetViewAngle(void) const { return viewAngle; }
    WzGuiDropList *GetLandingList(void) const { return landingList; }
    WzGuiStatic *GetVerticalSpeedText(void) const { return vsText; }
    WzGuiStatic *GetCrabAngleText(void) const { return crabText; }
    WzGuiButton *GetVerticalProfileButton(void) const { return vtProfileBtn; }
    WzGuiButton *GetHorizontalProfileButton(void) const { return hzProfileBtn; }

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
    void DrawVerticalProfile(int w, int y0, int y1) const;    // the plot's columns 32 to w - 32, rows y0 to y1
    void DrawHorizontalProfile(int w, int y0, int y1) const;  // the same
    void DrawTouchDownMarker(int w, int y0, int y1) const;    // in the view chosen

    WzGuiTabControl *tab = nullptr;  // the one tab control; null until Make
    int missionGoalTab = -1;         // page indices, -1 when absent
    int summaryTab = -1;
    int scoreDetailTab = -1;
    int landingTab = -1;
    const WzSimulation *sim = nullptr;  // the flight described; not owned
    int closeResult = 0;                // given to CloseModalDialog by Close
    WzGuiButton *closeBtn = nullptr;    // the only push button
    WzGuiListBox *scoreList = nullptr;  // the Score Detail page's list

    // The landing analysis: the list of Make, the profiles of the landing selected
    KxSegmentedArray<LandingInfo, 4> landings;  // detection order; items never move
    KxArray<KxVec2> vtProfile;                  // x distance flown since the first point, y altitude, m
    KxArray<KxVec2> hzProfile;                  // x and z of the same samples, m
    int touchDownIndex = -1;                    // in both profiles, -1 when not in them
    int runwayEntryIndex = -1;                  // first point in the runway rectangle, -1 when none
    KXBOOL runwayFound = KXFALSE;               // a runway rectangle holds the landing position
    KxVec2 runwayCorner[4];                     // its corners (x, z) in order
    double viewAngle = 0.0;                     // rad, turns the horizontal profile
    KxVec2 viewCenter;                          // mean of the horizontal profile points
    double viewWidth = 0.0, viewHeight = 0.0;   // m, extents of the turned horizontal profile
    WzGuiDropList *landingList = nullptr;       // the page's items; null without the page
    WzGuiStatic *vsText = nullptr, *crabText = nullptr;
    WzGuiButton *vtProfileBtn = nullptr, *hzProfileBtn = nullptr;
};

#endif
