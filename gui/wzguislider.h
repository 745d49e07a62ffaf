#ifndef KX_GUI_WZGUISLIDER_H
#define KX_GUI_WZGUISLIDER_H

#include "gui/wzguidialogitem.h"

// A horizontal or vertical slider: a position from 0 to 1 (0 at the left or at the bottom)
// shown as a small cursor on a groove and mapped linearly onto [min, max] (min may exceed
// max). Dragged with the mouse, clicked on the groove to jump there and drag on, stepped
// with the arrow keys of its direction. Every movement goes to the dialog's
// OnSliderPositionChange with the position and value before it. Made by the dialog's
// AddHorizontalSlider and AddVerticalSlider; main thread only.
class WzGuiSlider : public WzGuiDialogItem {
public:
    WzGuiSlider();
    void Initialize(WzGuiDialog *owner);  // the slider's own fields to their start values

    void SetHorizontal(KXBOOL sw) { horizontal = sw; }
    KXBOOL IsHorizontal(void) const { return horizontal; }
    void SetMinMax(const double &min, const double &max);
    void SetStep(const double &step);
    void SetPosition(const double &p);        // limited to 0 to 1
    void SetPositionByScaledValue(double v);  // the position of the value; 0 when min equals max
    const double &GetPosition(void) const { return position; }
    double GetScaledValue(void) const;
    KXBOOL IsDragging(void) const { return dragging; }

    void GetSliderRect(int &x0, int &y0, int &x1, int &y1) const;  // the groove area
    void GetCursorRect(int &x0, int &y0, int &x1, int &y1) const;
    void GetCursorCenter(int &cx, int &cy) const;
    void GetCursorMovingRange(int &a, int &b) const;  // the centre along the groove at positions 0 and 1
    int GetCursorSize(void) const { return cursorSize; }
    double CalculatePositionFromScreenCoord(int mx, int my) const;  // not limited; 0 on a groove too short for the cursor to move
    void Increment(void);
    void Decrement(void);

    void Draw(KXBOOL isFocus, KXBOOL isMouseOver, const KxColor &bgCol, const KxColor &fgCol, const KxColor &activeBgCol, const KxColor &activeFgCol,
              const KxColor &frameCol) const override;
    KXBOOL KeyIn(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt) override;
    void LButtonDown(int mx, int my) override;
    void LButtonUp(int mx, int my) override;
    void SetMouseState(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my) override;

private:
    friend class WzGuiDialog;

    void ResetOwnFields(void);
    void Notify(const double &previousPosition);
    static double Limited(double p) { return p < 0.0 ? 0.0 : (p > 1.0 ? 1.0 : p); }

    double min, max;
    double position;
    double step;
    int cursorSize;
    KXBOOL dragging;
    KXBOOL horizontal;
    int dragOffsetX, dragOffsetY;
};

#endif
