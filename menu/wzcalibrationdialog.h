#ifndef WZ_MENU_WZCALIBRATIONDIALOG_H
#define WZ_MENU_WZCALIBRATIONDIALOG_H

#include "gui/wzguidialog.h"

class KxJoyReader;

// The joystick calibration dialog of the menu screen (Option > Calibrate Joystick): the live
// raw and calibrated state of one chosen joystick, drawn every frame with its axes and hat
// switch, and the commands to calibrate its axes step by step (the axis dialog, whose
// completion saves the calibration file of every joystick), to erase the calibration file
// (the readers keep their calibration) and to leave. The stick-type list gives the kinds of
// the axes. Items carry idents for scripts: "calibrate", "erase", "exit" (also Esc),
// "joystick" and "stickType". Works on the process-wide readers it is given; modal on the
// menu canvas, deleted by it once closed. The stick-type list and each axis's texts start
// rows of their own, so that the dialog fits an 800-pixel window with the toolkit's fonts.
// Main thread only.
class WzCalibrationDialog : public WzGuiDialog {
public:
    enum { numStickType = 7, numJoystickChoice = 6 };

    WzCalibrationDialog() = default;
    WzCalibrationDialog(int nJoystick, KxJoyReader *readers) : nJoystick(nJoystick), readers(readers) {}
    ~WzCalibrationDialog() override;

    void SetJoystick(int n, KxJoyReader *readers);  // the opened readers (not owned)
    void MakeDialog(void);                          // 800 x 600 at (0, 24): buttons, lists, value texts

    void Interval(void) override;                                       // a redraw every frame
    void Show(const WzGuiDialog *excluded) const override;              // the dialog, then the chosen joystick's values and axes
    void OnButtonClick(WzGuiButton *btn) override;                      // calibrate, erase, exit
    void OnCalibrateAxisDialogClosed(WzGuiDialog *dialog, int result);  // 1 from the axis dialog saves the file

    void GetAxisType(int kinds[6]) const;  // the kinds of the chosen stick type
    void ClearScreen(void) const;          // the colour buffer cleared to grey 0.7
    void InitialSetup(void) {}             // nothing to set up before the dialog is made

    // The hat switches of the reader, each position in a blocking step of its own (neutral,
    // 0, 90, 180 and 270 degrees): a dialog tells the position to hold and shows the live raw
    // value, which becomes the hat's value for the position until Next (also Enter) is
    // pressed. No command of the dialog starts it, and the calibration file keeps no hat
    // values. KXOK when every step was finished; KXERR when the window closed or a step
    // passed its time limit (the values captured until then are kept).
    enum { hatStepTimeLimit = 120 };  // s
    KXRESULT CalibrateHatSwitch(KxJoyReader &reader, double stepTimeLimit = hatStepTimeLimit);
    // The dialog of one step, 800 x 600: the hat's number, the instruction, the live raw value
    // and Next, which finishes the step.
    class HatCaptureStep : public WzGuiDialog {
    public:
        void Make(int hat, const wchar_t *instruction);
        void OnButtonClick(WzGuiButton *btn) override;

        WzGuiStatic *valueText = nullptr;  // "HAT: <raw value>"
        WzGuiButton *nextBtn = nullptr;
        bool done = false;
    };
    // One step: the raw value of hat of the reader captured into *value every pass, until the
    // step dialog's Next or the end of the window or of the time limit.
    KXRESULT CaptureHat(KxJoyReader &reader, int hat, int *value, HatCaptureStep &step, double timeLimit) const;
    void SetValueText(const KxJoyReader &reader) const;  // the texts of the reader's axes, buttons and hat
    KXBOOL IsFinished(void) const { return finished; }

private:
    KxJoyReader *ChosenReader(void) const;           // the chosen joystick's reader, or null
    void StartAxisDialog(void);                      // the chosen joystick's axis dialog, or the box that says why there is none
    void ShowNoAxisMessage(const wchar_t *message);  // a one-button box over the dialog
    void ShowJoystickAxes(const KxJoyReader &reader) const;

    int nJoystick = 0;
    KxJoyReader *readers = nullptr;
    KXBOOL finished = KXFALSE;
    WzGuiButton *calibrateBtn = nullptr, *eraseBtn = nullptr, *exitBtn = nullptr;
    WzGuiDropList *joystickList = nullptr, *stickTypeList = nullptr;
    WzGuiStatic *rawText[6] = {}, *calibratedText[6] = {};
    WzGuiStatic *buttonText = nullptr, *hatRawText = nullptr, *hatText = nullptr;
};

#endif
