#ifndef WZ_MENU_WZGUICALIBRATEJOYSTICKAXISDIALOG_H
#define WZ_MENU_WZGUICALIBRATEJOYSTICKAXISDIALOG_H

#include "gui/wzguidialog.h"

class KxJoyReader;

// The step-by-step calibration of one joystick's axes, a modal dialog of the calibration
// dialog. Each step shows one instruction and captures into the reader every interval: a
// stick pair (an axis and the next, calibrated together) and a centred axis take three
// steps each (centre, the whole range, centre again), a lever one (its range, the centre
// in the middle). "Next >>" (Space) goes on at the next interval; after the last axis the dialog closes with 1,
// and the calibration dialog saves the file; "Exit" closes with 0 and saves nothing (what
// was captured stays in the reader). Items "next" and "exit" carry idents for scripts.
// Main thread only.
class WzGuiCalibrateJoystickAxisDialog : public WzGuiDialog {
public:
    enum AXISTYPE { STICK_PAIR = 0, LEVER = 1, CENTRED = 2 };

    WzGuiCalibrateJoystickAxisDialog() = default;
    ~WzGuiCalibrateJoystickAxisDialog() override;

    void SetUp(KxJoyReader *reader, const int axisType[6], int firstAxis);  // the reader (not owned), the kinds, the axis to start with
    void Make(int axis, int phase);                                         // rebuilds the dialog for one step
    void Make(int axis);                                                    // the axis's first step
    int FetchFirstPhase(int axis) const;                                    // 0 for a lever, else 1

    void Interval(void) override;                   // a requested advance, then the current step's capture and a redraw
    void OnButtonClick(WzGuiButton *btn) override;  // next: advance at the next interval; exit: close with 0

    int GetCurrentAxis(void) const { return curAxis; }
    int GetCurrentPhase(void) const { return curPhase; }

private:
    bool AxisExists(int axis) const;
    void Advance(void);
    void EnterStep(void);  // the captures made on entering a step

    WzGuiButton *nextBtn = nullptr, *exitBtn = nullptr;
    KxJoyReader *reader = nullptr;
    int axisType[6] = {};
    int curAxis = 0;
    int curPhase = 0;  // 1 and 3 centre, 2 range; a lever's only step
    bool advanceRequested = false;
};

#endif
