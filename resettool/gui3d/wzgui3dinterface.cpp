/*
 * Starts, switches and ends the inputs, keeps their values and supplies the box and rotation
 * arithmetic. A Begin resets through Initialize, stores the starting values, puts its dialog on
 * the canvas and then fills that dialog. The two Change methods skip the reset, so an input can
 * switch between the point kinds without losing its values or callbacks. The dialogs share the
 * state fields: they write box or point themselves and report through InvokeCallBack, whereas the
 * setters here update a dialog without notifying.
 */
#include "resettool/gui3d/wzgui3dinterface.h"

#include <math.h>

#include "base/kxconstants.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "geometry/kxboundingboxmaker3.h"
#include "gui/wzguicanvas.h"
#include "resettool/gui3d/wzgui3dinputboxdialog.h"
#include "resettool/gui3d/wzgui3dinputcoorddialog.h"
#include "resettool/gui3d/wzgui3drotationdialog.h"

namespace {

// v made unit length, unless its squared length is at most the squared tolerance.
KxVec3 UnitUnlessTiny(const KxVec3 &v)
{
    // Comparing squares postpones the root until the length is known to be large enough to divide
    // by.
    const double sq = v.GetSquareLength();
    return sq > KxTolerance * KxTolerance ? v / sqrt(sq) : v;
}

}  // namespace

// The dialogs receive a pointer to an interface still under construction. The point and box
// dialogs merely store it, and their MakeDialog does not read through it; code added there must
// not rely on a finished interface.
WzGui3DInterface::WzGui3DInterface(WzGuiCanvas *canvas)
    : canvas(canvas), point1Dlg(new WzGui3DInputCoordDialog1(this)), point2Dlg(new WzGui3DInputCoordDialog2(this)), boxDlg(new WzGui3DInputBoxDialog(this)),
      rotationDlg(new WzGui3DRotationDialog(this))
{
    point1Dlg->MakeDialog();
    point2Dlg->MakeDialog();
    boxDlg->MakeDialog();
    rotationDlg->MakeDialog();
}

WzGui3DInterface::~WzGui3DInterface()
{
    delete point1Dlg;
    delete point2Dlg;
    delete boxDlg;
    delete rotationDlg;
}

// Box, point and rotation values survive this; a Begin overwrites those of its own input
// afterwards.
void WzGui3DInterface::Initialize(void)
{
    interfaceType = INTERFACE_NONE;
    dragging = KXFALSE;
    ShowOnlyDialog(nullptr);
    ClearCallBack();
}

void WzGui3DInterface::SetViewport(int x, int y, int width, int height)
{
    viewport[0] = x;
    viewport[1] = y;
    viewport[2] = width;
    viewport[3] = height;
}

void WzGui3DInterface::SetViewport(const int vp[4])
{
    SetViewport(vp[0], vp[1], vp[2], vp[3]);
}

void WzGui3DInterface::SetProjViewModelMatrix(const KxMatrix4x4 &matrix)
{
    projViewModel = matrix;
}

void WzGui3DInterface::SetCallBack(void (*func)(void *, WzGui3DInterface &), void *context)
{
    // Dropping the function object leaves func as the sole receiver. BindCallBack does not clear
    // the plain function in return, so calling it after SetCallBack keeps both active, while the
    // reverse order keeps only func.
    callBackObject = nullptr;
    callBack = func;
    callBackContext = context;
}

void WzGui3DInterface::ClearCallBack(void)
{
    callBack = nullptr;
    callBackObject = nullptr;
}

void WzGui3DInterface::InvokeCallBack(void)
{
    if (callBackObject) {
        callBackObject();
    }
    if (callBack != nullptr) {
        callBack(callBackContext, *this);
    }
}

// Removes every dialog of this interface but the shown one from the canvas, adds that one
// when it is not there yet, and re-arranges the canvas.
void WzGui3DInterface::ShowOnlyDialog(WzGuiDialog *shown)
{
    // Without a canvas the inputs still run; just no dialog is displayed.
    if (canvas == nullptr) {
        return;
    }
    WzGuiDialog *const all[4] = {point1Dlg, point2Dlg, boxDlg, rotationDlg};
    for (WzGuiDialog *dialog : all) {
        // The dialog is removed only if the canvas has it, and a failed removal is reported
        // without stopping the loop. Removing before adding keeps the dialogs of two inputs from
        // being on the canvas together, unless a removal fails.
        if (dialog != shown && canvas->IsDialogUsed(dialog) == KXTRUE && canvas->RemoveDialog(dialog) != KXOK) {
            KxErrOut("WzGui3DInterface: the canvas did not release an input dialog\n");
        }
    }
    if (shown != nullptr && canvas->IsDialogUsed(shown) != KXTRUE && canvas->AddDialog(shown) != KXOK) {
        KxErrOut("WzGui3DInterface: the canvas did not take the input dialog\n");
    }
    canvas->ArrangeDialog();
}

void WzGui3DInterface::BeginInputBox(const KxVec3 &corner1, const KxVec3 &corner2, KXBOOL allowResize, KXBOOL maintainAspectRatio)
{
    // Has to precede the assignments below, because it sets the type back to INTERFACE_NONE.
    Initialize();
    interfaceType = INTERFACE_BOX;
    KxBoundingBoxMaker3 maker;
    maker.Begin(corner1);
    maker.Add(corner2);
    maker.Get(box);
    // Both copies start out equal and sorted; box then follows the input, while originalBox stays
    // as the reference for KeepAspectRatio.
    maker.Get(originalBox);
    this->allowResize = allowResize;
    this->maintainAspectRatio = maintainAspectRatio;
    ShowOnlyDialog(boxDlg);
    boxDlg->SetCoord(box);
    // The button is locked at every start, so an owner that lets the user choose calls
    // EnableMaintainAspectRatioButton after this method.
    boxDlg->DisableMaintainAspectRatioButton();
    // Only makes the check match; the flag that governs the resizing is the field set above.
    boxDlg->SetMaintainAspectRatio(maintainAspectRatio);
}

void WzGui3DInterface::BeginInputPoint1(const KxVec3 &pos)
{
    Initialize();
    interfaceType = INTERFACE_POINT1;
    pickedPointHandle = 0;
    point = pos;
    // The reference for "Rel"; it also outlives a change to point-2 input.
    originalPoint = pos;
    ShowOnlyDialog(point1Dlg);
    point1Dlg->SetCoord(pos.x, pos.y, pos.z);
}

// The axes of point-2 input: all enabled without flags; the given directions of the enabled
// axes (a disabled axis keeps its old one), or the coordinate axes without directions.
void WzGui3DInterface::SetPoint2Axes(const KXBOOL enabled[3], const KxVec3 dir[3])
{
    for (int i = 0; i < 3; ++i) {
        point2AxisEnabled[i] = (enabled != nullptr ? enabled[i] : KXTRUE);
    }
    for (int i = 0; i < 3; ++i) {
        if (dir == nullptr) {
            point2Axis[i] = CoordinateAxis(i);
        } else if (point2AxisEnabled[i] == KXTRUE) {
            point2Axis[i] = dir[i];
        }
    }
}

void WzGui3DInterface::BeginInputPoint2(const KxVec3 &pos, const KXBOOL enabled[3], const KxVec3 dir[3])
{
    Initialize();
    interfaceType = INTERFACE_POINT2;
    point = pos;
    originalPoint = pos;
    pickedPointHandle = 0;
    SetPoint2Axes(enabled, dir);
    ShowOnlyDialog(point2Dlg);
    point2Dlg->SetCoord(pos.x, pos.y, pos.z);
}

// Keeps point, originalPoint and the callbacks, unlike BeginInputPoint2. A point begun at (0, 0,
// 0) and moved to (5, 0, 0) therefore still has the relative value (5, 0, 0). Each dialog has its
// own "Abs" and "Rel" buttons, so the form shown can differ after the switch.
KXRESULT WzGui3DInterface::ChangeInputPoint1to2(const KXBOOL enabled[3], const KxVec3 dir[3])
{
    if (interfaceType != INTERFACE_POINT1) {
        return KXERR;
    }
    interfaceType = INTERFACE_POINT2;
    pickedPointHandle = 0;
    SetPoint2Axes(enabled, dir);
    ShowOnlyDialog(point2Dlg);
    point2Dlg->SetCoord(point.x, point.y, point.z);
    return KXOK;
}

// The way back keeps the same values; the point-2 axes stay stored too, but the next change to
// point-2 sets them anew.
KXRESULT WzGui3DInterface::ChangeInputPoint2to1(void)
{
    if (interfaceType != INTERFACE_POINT2) {
        return KXERR;
    }
    interfaceType = INTERFACE_POINT1;
    pickedPointHandle = 0;
    ShowOnlyDialog(point1Dlg);
    point1Dlg->SetCoord(point.x, point.y, point.z);
    return KXOK;
}

void WzGui3DInterface::BeginInputRotation(const KxVec3 &axis, const KxVec3 &center, double angle, double referenceRadius, KXBOOL allowChangeAxis,
                                          KXBOOL allowMoveCenter, KXBOOL allowMirror)
{
    Initialize();
    interfaceType = INTERFACE_ROTATION;
    // Run before the dialog is filled, so that SetRotation below gets the normalised axis and not
    // the one passed in.
    SetRotationAxis(axis);
    rotationAngle = angle;
    rotationCenter = center;
    this->referenceRadius = referenceRadius;
    // A new rotation starts unmirrored, whatever the previous one ended with.
    mirrorFactor = 1.0;
    ShowOnlyDialog(rotationDlg);
    rotationDlg->AllowChangeAxis(allowChangeAxis);
    rotationDlg->AllowMoveCenter(allowMoveCenter);
    rotationDlg->AllowMirror(allowMirror);
    rotationDlg->SetRotation(rotationAxis, rotationAngle, rotationCenter);
}

void WzGui3DInterface::End3DInterface(void)
{
    interfaceType = INTERFACE_NONE;
    ShowOnlyDialog(nullptr);
}

// Like the dialog settings below, this acts on the dialog whether or not it is on the canvas, and
// makes no callback.
void WzGui3DInterface::SetPoint1BasePlane(int plane)
{
    point1Dlg->SetBasePlane(plane);
}

void WzGui3DInterface::EnablePoint1BasePlaneButton(void)
{
    point1Dlg->EnableBasePlaneButton();
}

void WzGui3DInterface::DisablePoint1BasePlaneButton(void)
{
    point1Dlg->DisableBasePlaneButton();
}

void WzGui3DInterface::SetInputPoint2UseCustomOrientation(KXBOOL sw)
{
    point2Dlg->SetUseCustomOrientation(sw);
}

void WzGui3DInterface::EnableInputPoint2CustomOrientationButton(KXBOOL sw)
{
    point2Dlg->EnableCustomOrientationButton(sw);
}

void WzGui3DInterface::EnableMaintainAspectRatioButton(void)
{
    boxDlg->EnableMaintainAspectRatioButton();
}

void WzGui3DInterface::DisableMaintainAspectRatioButton(void)
{
    boxDlg->DisableMaintainAspectRatioButton();
}

void WzGui3DInterface::GetBox(KxVec3 corner[2]) const
{
    // Returned as stored, so the minimum comes first only if the last writer sorted the corners;
    // after SetBox they have the order its caller gave.
    corner[0] = box[0];
    corner[1] = box[1];
}

void WzGui3DInterface::GetOriginalBox(KxVec3 corner[2]) const
{
    corner[0] = originalBox[0];
    corner[1] = originalBox[1];
}

void WzGui3DInterface::SetBox(const KxVec3 corner[2])
{
    box[0] = corner[0];
    box[1] = corner[1];
    // Refreshes the rows without a callback, so a change callback may adjust the box here without
    // being called again. The dialog sorts a copy for display; the stored corners keep their
    // order.
    boxDlg->SetCoord(box);
}

// The axis, and the ring's frame from it: ringU an arbitrary unit perpendicular of the unit
// axis, ringW = ringU × axis. A vector too short to normalise is kept as it is.
void WzGui3DInterface::SetRotationAxis(const KxVec3 &axis)
{
    // The order matters: ringU is derived from the normalised axis, and ringW from ringU and
    // ringAxis. For the axis (0, 0, 2), rotationAxis is (0, 0, 1); were ringU (0, -1, 0), ringW
    // would be (-1, 0, 0).
    rotationAxis = UnitUnlessTiny(axis);
    ringRefDir = UnitUnlessTiny(axis.GetArbitraryPerpendicularVector());
    ringU = UnitUnlessTiny(rotationAxis.GetArbitraryPerpendicularVector());
    ringAxis = rotationAxis;
    ringW = UnitUnlessTiny(ringU ^ ringAxis);
}

void WzGui3DInterface::GetRotationMatrix(KxMatrix4x4 &m) const
{
    // rotationCenter is not included. To turn about the centre, a caller subtracts it from a point
    // before applying the matrix and adds it afterwards.
    m = TurnAboutAxis(rotationAxis, rotationAngle, 1.0, mirrorFactor);
}

// Rotate(axis, angle) · scale · (I + (mirror - 1) a aᵀ), a the unit axis: the turn about the
// axis through the origin after a uniform scale and, for mirror -1, the reflection through
// the plane perpendicular to the axis (the reflection and the turn commute). A zero axis
// gives the scale alone.
KxMatrix4x4 WzGui3DInterface::TurnAboutAxis(const KxVec3 &axis, double angle, double scale, double mirror)
{
    KxMatrix4x4 m;
    const double sq = axis.GetSquareLength();
    // Guards the division below; the angle and the mirroring are dropped too, since neither has a
    // meaning without an axis.
    if (sq <= KxTolerance * KxTolerance) {
        m.Scale(scale, scale, scale);
        return m;
    }
    const KxVec3 a = axis / sqrt(sq);
    m.Rotate(a.x, a.y, a.z, angle);
    // Mirror 1 gives k = 0 and leaves a plain scale. Mirror -1 gives k = -2, which for a = (0, 0,
    // 1) makes the diagonal (1, 1, -1) times the scale, so z is flipped. This holds only for a
    // unit a.
    const double k = mirror - 1.0;
    // The matrix is symmetric, so it reads the same by rows and by columns.
    const double s[16] = {
        scale * (1.0 + k * a.x * a.x),
        scale * k * a.x * a.y,
        scale * k * a.x * a.z,
        0.0,
        scale * k * a.y * a.x,
        scale * (1.0 + k * a.y * a.y),
        scale * k * a.y * a.z,
        0.0,
        scale * k * a.z * a.x,
        scale * k * a.z * a.y,
        scale * (1.0 + k * a.z * a.z),
        0.0,
        0.0,
        0.0,
        0.0,
        1.0,
    };
    m *= KxMatrix4x4(s);
    return m;
}

// With an original box of 4 × 2 × 2 and a present x extent of 8, axis 0 gives the ratio 2, and y
// and z become 4 wide around their present centres. The extent along axis itself is left alone.
void WzGui3DInterface::KeepAspectRatio(KxVec3 box[2], const KxVec3 originalBox[2], int axis)
{
    const double original = originalBox[1][axis] - originalBox[0][axis];
    // A flat original has no usable ratio, and dividing by it would blow up the other extents.
    if (fabs(original) <= KxTolerance) {
        return;
    }
    // The absolute value keeps the ratio positive when the corners are swapped along axis, so the
    // other two axes keep the corner order of originalBox.
    const double ratio = fabs((box[1][axis] - box[0][axis]) / original);
    for (int j = 0; j < 3; ++j) {
        if (j != axis) {
            const double m = (box[0][j] + box[1][j]) / 2.0;
            const double h = (originalBox[1][j] - originalBox[0][j]) / 2.0 * ratio;
            box[0][j] = m - h;
            box[1][j] = m + h;
        }
    }
}

const KxVec3 &WzGui3DInterface::CoordinateAxis(int i)
{
    // An index other than 0 or 1 yields Z, with no range check.
    return i == 0 ? KxXVec() : (i == 1 ? KxYVec() : KxZVec());
}

void WzGui3DInterface::GetFaceCentres(KxVec3 centre[6]) const
{
    const KxVec3 c = (box[0] + box[1]) / 2.0;
    for (int k = 0; k < 6; ++k) {
        centre[k] = c;
        // k / 2 is the axis and k % 2 the corner. For k = 3 that is y from box[1], the +Y face,
        // whose handle code is 3 + boxHandleFirst = 7. The other two coordinates stay at the box
        // centre.
        centre[k][k / 2] = box[k % 2][k / 2];
    }
}
