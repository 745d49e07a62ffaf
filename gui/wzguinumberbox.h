#ifndef KX_GUI_WZGUINUMBERBOX_H
#define KX_GUI_WZGUINUMBERBOX_H

#include "gui/wzguidialogitem.h"

// An integer spin box: a label, the number and two squares at the right end, the left one
// adding the step and the right one subtracting it, clamped to [min, max]. A held square
// repeats after 400 ms, then every 100 ms; UP and DOWN (and the wheel) step it while it has
// the focus. The number cannot be typed. Each change goes to the dialog's
// OnNumberBoxChange with the number before it. Made by the dialog's AddNumberBox; main
// thread only.
class WzGuiNumberBox : public WzGuiDialogItem {
public:
    WzGuiNumberBox();
    void Initialize(WzGuiDialog *owner);

    void SetNumberAndRange(int num, int min, int max, int step);  // stored as given (not clamped)
    void SetNumber(int n);                                        // clamped to [min, max]; no notification
    int GetNumber(void) const { return num; }
    int GetMin(void) const { return min; }
    int GetMax(void) const { return max; }
    int GetStep(void) const { return step; }
    KXBOOL CheckAndClearNumberChange(void);  // a step was applied since the last call (even one that changed nothing)
    void GetIncreaseButtonArea(int &x0, int &y0, int &x1, int &y1) const;
    void GetDecreaseButtonArea(int &x0, int &y0, int &x1, int &y1) const;
    void GetNumberSize(int &w, int &h) const
    {
        w = numWid;
        h = numHei;
    }
    KXBOOL IsMouseOnIncrease(void) const { return mouseOnIncrease; }
    KXBOOL IsMouseOnDecrease(void) const { return mouseOnDecrease; }

    void Draw(KXBOOL isFocus, KXBOOL isMouseOver, const KxColor &bgCol, const KxColor &fgCol, const KxColor &activeBgCol, const KxColor &activeFgCol,
              const KxColor &frameCol) const override;
    KXBOOL KeyIn(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt) override;  // KXFALSE when the number did not change
    KXBOOL CharIn(int ch) override;                                         // always KXFALSE
    void LButtonDown(int mx, int my) override;
    void SetMouseState(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my) override;
    KXBOOL MayEatThisKeyStroke(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt) const override;  // UP and DOWN

private:
    friend class WzGuiDialog;

    // In 64 bits, so that a step near the ends of int clamps instead of overflowing.
    void Increase(void) { num = (int)((long long)num + step < max ? (long long)num + step : max); }
    void Decrease(void) { num = (int)((long long)num - step > min ? (long long)num - step : min); }
    void Notify(int previous);
    void ButtonRow(int &top, int &s, int &r) const;

    int num, min, max, step;
    unsigned int nextRepeatClock;  // a held square steps again once the GUI clock passes it
    KXBOOL increased, decreased;
    int labelWid, labelHei;
    int numWid, numHei;
    KXBOOL mouseOnIncrease, mouseOnDecrease;
};

#endif
