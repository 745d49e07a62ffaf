/*
 * Builds the rotation input and turns its buttons into writes on the interface, which keeps the
 * angle in radians. A press reaches OnButtonClick; a unit button only shows the stored angle anew,
 * while the others go to ChangeRotation, whose result decides whether a redraw is requested. The
 * callback comes last, when the interface already holds the new value. Typed numbers stay in their
 * boxes until the matching "Set" button reads them. MakeDialog has to run before the other
 * methods, because the item pointers are null until then.
 */
#include "resettool/gui3d/wzgui3drotationdialog.h"

#include <math.h>

#include "resettool/gui3d/wzgui3ddialogstyle.h"
#include "resettool/gui3d/wzgui3dinterface.h"

namespace {

const char *const axisLabel[3] = {"XAxis", "YAxis", "ZAxis"};
// Each direction is perpendicular to the axis of the same index: the X axis goes with (0, 1, 0),
// the Y and Z axes with (1, 0, 0).
const KxVec3 ringStartOfAxis[3] = {KxVec3(0, 1, 0), KxVec3(1, 0, 0), KxVec3(1, 0, 0)};  // where the drawn ring starts
const char *const presetLabel[4] = {"90 Deg", "180 Deg", "270 Deg", "0 Deg"};
// Parallel to presetLabel by index, as stepDegrees is to stepLabel, so a label and its value have
// to move together.
const double presetDegrees[4] = {90.0, 180.0, 270.0, 0.0};
const char *const stepLabel[4] = {"+1 Deg", "-1 Deg", "+5 Deg", "-5 Deg"};
const double stepDegrees[4] = {1.0, -1.0, 5.0, -5.0};

double Radians(double degrees)
{
    return degrees * M_PI / 180.0;
}

}  // namespace

void WzGui3DRotationDialog::MakeDialog(void)
{
    WzGui3DBeginInputDialog(*this);
    for (WzGuiTextBox *&box : axisBox) {
        box = WzGui3DAddNumberBox(*this, 0, KXFALSE);
    }
    for (int i = 0; i < 3; ++i) {
        axisBtn[i] = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, axisLabel[i], KXFALSE);
    }
    setAxisBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, "Set Axis", KXFALSE);
    for (int i = 0; i < 3; ++i) {
        centerBox[i] = WzGui3DAddNumberBox(*this, 0, i == 0 ? KXTRUE : KXFALSE);
    }
    setCenterBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, "Set Center", KXFALSE);
    angleBox = WzGui3DAddNumberBox(*this, 0, KXTRUE);
    setAngleBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, "Set Angle", KXFALSE);
    degreeBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_RADIO, "Degree", KXFALSE);
    radianBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_RADIO, "Radian", KXFALSE);
    WzGuiButton *const unit[2] = {degreeBtn, radianBtn};
    SetRadioButtonGroup(2, unit);
    degreeBtn->SetCheck(KXTRUE);
    mirrorBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, "Mirror", KXFALSE);
    for (int i = 0; i < 4; ++i) {
        presetBtn[i] = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, presetLabel[i], i == 0 ? KXTRUE : KXFALSE);
    }
    for (int i = 0; i < 4; ++i) {
        stepBtn[i] = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, stepLabel[i], KXFALSE);
    }
    Fit();
}

void WzGui3DRotationDialog::ShowAngle(double angle)
{
    // A stored angle of pi/2 is shown as 90 with "Degree" checked and as about 1.571 with
    // "Radian".
    WzGui3DShowNumber(*angleBox, degreeBtn->GetCheck() == KXTRUE ? angle * 180.0 / M_PI : angle);
}

void WzGui3DRotationDialog::SetAngle(double angle)
{
    itfc->rotationAngle = angle;
    ShowAngle(angle);
}

void WzGui3DRotationDialog::SetRotation(const KxVec3 &axis, double angle, const KxVec3 &center)
{
    // A step button pressed afterwards starts from itfc->rotationAngle, not from the angle shown
    // here.
    WzGui3DShowVector(axisBox, axis);
    WzGui3DShowVector(centerBox, center);
    ShowAngle(angle);
}

void WzGui3DRotationDialog::AllowChangeAxis(KXBOOL sw)
{
    for (int i = 0; i < 3; ++i) {
        axisBox[i]->SetEnabled(sw);
        axisBtn[i]->SetEnabled(sw);
    }
    setAxisBtn->SetEnabled(sw);
}

void WzGui3DRotationDialog::AllowMoveCenter(KXBOOL sw)
{
    for (WzGuiTextBox *box : centerBox) {
        box->SetEnabled(sw);
    }
    setCenterBtn->SetEnabled(sw);
}

void WzGui3DRotationDialog::AllowMirror(KXBOOL sw)
{
    mirrorBtn->SetEnabled(sw);
}

void WzGui3DRotationDialog::OnButtonClick(WzGuiButton *btn)
{
    if (btn == degreeBtn || btn == radianBtn) {
        // Replaces a typed angle that was not set; the rotation itself stays, so no redraw is
        // requested.
        ShowAngle(itfc->rotationAngle);
        itfc->InvokeCallBack();
    } else if (ChangeRotation(btn) == KXTRUE) {
        itfc->needRedraw = KXTRUE;
        itfc->InvokeCallBack();
    }
}

// Applies a button that changes the axis, the centre, the mirroring or the angle. The axis
// and centre boxes are not rewritten; the angle box shows an angle set by a preset or step.
KXBOOL WzGui3DRotationDialog::ChangeRotation(const WzGuiButton *btn)
{
    for (int i = 0; i < 3; ++i) {
        if (btn == axisBtn[i]) {
            itfc->SetRotationAxis(WzGui3DInterface::CoordinateAxis(i));
            // Written after SetRotationAxis, so that the table's direction stands whatever that
            // call left here.
            itfc->ringRefDir = ringStartOfAxis[i];
            return KXTRUE;
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (btn == presetBtn[i]) {
            SetAngle(Radians(presetDegrees[i]));
            return KXTRUE;
        }
        if (btn == stepBtn[i]) {
            // Adds to the stored angle, not to the text in the box: 90 degrees and "+5 Deg" give
            // 95, and 359 and "+1 Deg" give 360, not 0.
            SetAngle(itfc->rotationAngle + Radians(stepDegrees[i]));
            return KXTRUE;
        }
    }
    if (btn == setAxisBtn) {
        itfc->SetRotationAxis(WzGui3DReadVector(axisBox));  // made unit length, and ringRefDir with it, unless tiny
    } else if (btn == setCenterBtn) {
        itfc->rotationCenter = WzGui3DReadVector(centerBox);
    } else if (btn == mirrorBtn) {
        // Only the sign flips, so a second press restores the first state.
        itfc->mirrorFactor = -itfc->mirrorFactor;
    } else if (btn == setAngleBtn) {
        const double typed = angleBox->GetRealNumber();
        // The number is read in the unit selected now: 90 is stored as about 1.571 under "Degree"
        // and as 90 radians under "Radian".
        itfc->rotationAngle = (degreeBtn->GetCheck() == KXTRUE ? Radians(typed) : typed);
    } else {
        return KXFALSE;
    }
    return KXTRUE;
}
