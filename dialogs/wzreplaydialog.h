#ifndef WZ_DIALOGS_WZREPLAYDIALOG_H
#define WZ_DIALOGS_WZREPLAYDIALOG_H

#include "base/kxdefs.h"
#include "sim/wzreplaydialogbase.h"

class WzGuiButton;
class WzGuiTextBox;
class WzSimulation;

// The control strip of a replay, at the bottom-left corner of the window without a
// background. Its replay form has a time box with JUMP and CAPTURE, the playback buttons and
// the two-step "Resume Flight" / "Confirm Resume" pair; its record-editing form has two time
// boxes (the marks of a span), each with JUMP and CAPTURE, TRIM (keep only the span) and
// DELETE (cut it out), which ask first. Every button acts at once on the simulation or its
// world; the simulation reads back only the resume request and whether a time is being typed.
// Idents: time jump capture resume confirmResume (replay form); time0 jump0 capture0 time1
// jump1 capture1 trim delete (editing form). Main thread only.
class WzReplayDialog : public WzReplayDialogBase {
public:
    static WzReplayDialog *Create(void);      // a new, empty dialog
    static void Delete(WzReplayDialog *dlg);  // one made by Create; null does nothing
    void MakeForReplay(WzSimulation *sim);    // the replay form for sim, once on a fresh dialog
    void MakeForEdit(WzSimulation *sim);      // the record-editing form

    KXBOOL IsTakingNumberKey(void) const override;  // a time box has the focus
    KXBOOL IsResumeRequested(void) const override { return resumeRequested; }
    void ClearResumeRequest(void) override { resumeRequested = KXFALSE; }
    void OnButtonClick(WzGuiButton *button) override;

    // Items, null when the form has none
    WzGuiTextBox *timeBox0 = nullptr, *timeBox1 = nullptr;
    WzGuiButton *jumpButton0 = nullptr, *jumpButton1 = nullptr;
    WzGuiButton *captureButton0 = nullptr, *captureButton1 = nullptr;
    WzGuiButton *trimButton = nullptr, *deleteButton = nullptr;
    WzGuiButton *veryFastRewindButton = nullptr, *fastRewindButton = nullptr, *backwardButton = nullptr, *stepBackButton = nullptr;
    WzGuiButton *pauseButton = nullptr, *stepForwardButton = nullptr, *playButton = nullptr, *fastForwardButton = nullptr;
    WzGuiButton *veryFastForwardButton = nullptr, *toFirstButton = nullptr, *toLastButton = nullptr, *hideButton = nullptr;
    WzGuiButton *resumeButton = nullptr, *confirmResumeButton = nullptr;

private:
    WzReplayDialog() = default;
    WzGuiTextBox *AddTimeBox(const char *ident, const char *label);
    WzGuiButton *AddButton(const char *ident, const char *label, KXBOOL newLine);
    void AddTimeLine(const char *boxIdent, const char *label, const char *jumpIdent, const char *captureIdent, WzGuiTextBox *&box, WzGuiButton *&jump,
                     WzGuiButton *&capture);
    void AddPlaybackRow(const char *stepBackLabel, const char *stepForwardLabel);
    void PlaceAtBottomLeft(void);
    KXBOOL SetModeOfPlaybackButton(const WzGuiButton *button);  // KXTRUE when it was one
    void Jump(const double &t) const;
    void Trim(void);
    void DeleteSpan(void);
    void SpanOfMarks(double &t0, double &t1) const;  // the two marks in order

    WzSimulation *sim = nullptr;  // not owned
    KXBOOL resumeRequested = KXFALSE;
};

#endif
