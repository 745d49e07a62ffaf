#ifndef WZ_RESETTOOL_GUI3D_WZGUI3DROTATIONDIALOG_H
#define WZ_RESETTOOL_GUI3D_WZGUI3DROTATIONDIALOG_H

#include "base/kxdefs.h"
#include "base/kxvec3.h"
#include "gui/wzguidialog.h"

class WzGui3DInterface;

// The dialog of the manipulator's rotation input, four rows: the axis (typed, or the X, Y
// and Z axes), the centre, the angle in degrees ("Degree") or radians ("Radian") with
// "Mirror", and buttons that set or step the angle by whole degrees. Every button writes
// into the interface and calls its change notification; the angle is never wrapped. Items
// carry ident 0. Main thread only.
class WzGui3DRotationDialog : public WzGuiDialog {
public:
    explicit WzGui3DRotationDialog(WzGui3DInterface *owner) : itfc(owner) {}

    void MakeDialog(void);
    void SetAngle(double angle);                                               // the interface's angle, shown in the selected unit
    void SetRotation(const KxVec3 &axis, double angle, const KxVec3 &center);  // shown only; the interface stays
    void AllowChangeAxis(KXBOOL sw);                                           // the axis boxes and buttons
    void AllowMoveCenter(KXBOOL sw);                                           // the centre boxes and "Set Center"
    void AllowMirror(KXBOOL sw);                                               // "Mirror"

    void OnButtonClick(WzGuiButton *btn) override;

private:
    void ShowAngle(double angle);                   // degrees while "Degree" is checked, else radians
    KXBOOL ChangeRotation(const WzGuiButton *btn);  // the buttons that change the value; false for any other

    WzGui3DInterface *itfc;  // not owned
    WzGuiTextBox *axisBox[3] = {nullptr, nullptr, nullptr}, *centerBox[3] = {nullptr, nullptr, nullptr}, *angleBox = nullptr;
    WzGuiButton *axisBtn[3] = {nullptr, nullptr, nullptr};  // "XAxis", "YAxis", "ZAxis"
    WzGuiButton *setAxisBtn = nullptr, *setCenterBtn = nullptr, *setAngleBtn = nullptr;
    WzGuiButton *degreeBtn = nullptr, *radianBtn = nullptr, *mirrorBtn = nullptr;
    WzGuiButton *presetBtn[4] = {nullptr, nullptr, nullptr, nullptr};  // "90 Deg", "180 Deg", "270 Deg", "0 Deg"
    WzGuiButton *stepBtn[4] = {nullptr, nullptr, nullptr, nullptr};    // "+1 Deg", "-1 Deg", "+5 Deg", "-5 Deg"
};

#endif
