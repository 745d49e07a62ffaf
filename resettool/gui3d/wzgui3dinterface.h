#ifndef WZ_RESETTOOL_GUI3D_WZGUI3DINTERFACE_H
#define WZ_RESETTOOL_GUI3D_WZGUI3DINTERFACE_H

#include <functional>

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxmatrix4x4.h"
#include "gui/wzguiobject.h"
#include "base/kxvec3.h"

class WzGuiCanvas;
class WzGuiDialog;
class WzGui3DInputCoordDialog1;
class WzGui3DInputCoordDialog2;
class WzGui3DInputBoxDialog;
class WzGui3DRotationDialog;

// A 3D manipulator that a canvas carries: the user enters one value by dragging handles drawn
// in the 3D view and, at the same time, by typing into a small coordinate dialog that the
// manipulator shows on its canvas while the input lasts. The inputs:
//   box      an axis-aligned box, moved or resized through six face handles;
//   point-1  a point moved in a base plane (XY, XZ or YZ), or along its normal through the
//            vertical handle or with the right button;
//   point-2  a point moved along up to three axes (the coordinate axes or custom directions);
//   rotation an axis, a centre, an angle and a mirroring; the angle set by dragging a ring.
// The owner starts an input with a Begin, is told of every change through the callback (set
// it after the Begin, which clears it), reads the result with the getters and ends the input
// with End3DInterface. Per frame the owner gives the viewport and the projection-view matrix,
// then calls Draw; picking and dragging between two frames use the values of the last one.
// Mouse positions are window pixels with y downward; every pick turns them upward first
// (y = H - my, H the window height that the GUI draws on).
//
// The interface owns its four dialogs, which read and write the state fields below directly;
// it never owns the canvas. End the input before destroying the interface while the canvas
// lives on, so that the canvas holds no dialog of a destroyed interface. Main thread only.
//
// Implemented in wzgui3dinterface.cpp (set-up, inputs, results), wzgui3dinterface_pick.cpp
// (screen geometry, mouse events, drags) and wzgui3dinterface_draw.cpp (Draw).
class WzGui3DInterface {
public:
    enum INTERFACETYPE {
        INTERFACE_NONE = 0,
        INTERFACE_BOX = 1,
        INTERFACE_POINT1 = 2,
        INTERFACE_POINT2 = 3,
        INTERFACE_ROTATION = 5,  // 4 is not used
    };
    static constexpr int boxHandleFirst = 4;  // face handle codes 4 to 9: -X, +X, -Y, +Y, -Z, +Z faces
    static constexpr int boxHandleLast = 9;
    static constexpr int rotationDragModeRing = 10;  // rotationDragMode once the ring was picked

    explicit WzGui3DInterface(WzGuiCanvas *canvas);  // builds the four dialogs; none is shown
    ~WzGui3DInterface();
    WzGui3DInterface(const WzGui3DInterface &) = delete;
    WzGui3DInterface &operator=(const WzGui3DInterface &) = delete;

    // Set-up (wzgui3dinterface.cpp).
    void Initialize(void);                                   // no input, no drag, dialogs off the canvas, both callbacks cleared
    void SetViewport(int x, int y, int width, int height);   // window pixels, y upward from the bottom
    void SetViewport(const int vp[4]);                       // the same from x, y, width, height
    void SetProjViewModelMatrix(const KxMatrix4x4 &matrix);  // world to clip coordinates
    void SetNeedRedraw(KXBOOL sw) { needRedraw = sw; }
    KXBOOL NeedRedraw(void) const { return needRedraw; }
    int GetInterfaceType(void) const { return interfaceType; }

    // Change notification: the function object first, then the plain function.
    void SetCallBack(void (*func)(void *context, WzGui3DInterface &itfc), void *context);  // clears the function object
    template <class T>
    void BindCallBack(void (T::*func)(WzGui3DInterface &), T *obj)  // a member function as the function object
    {
        callBackObject = [this, func, obj]() { (obj->*func)(*this); };
    }
    void ClearCallBack(void);   // both
    void InvokeCallBack(void);  // calls what is set

    // Inputs; each Begin ends the previous input and clears the callbacks.
    void BeginInputBox(const KxVec3 &corner1, const KxVec3 &corner2, KXBOOL allowResize, KXBOOL maintainAspectRatio);
    void BeginInputPoint1(const KxVec3 &pos);
    void BeginInputPoint2(const KxVec3 &pos, const KXBOOL enabled[3], const KxVec3 dir[3]);  // null: all axes; the coordinate axes
    KXRESULT ChangeInputPoint1to2(const KXBOOL enabled[3], const KxVec3 dir[3]);             // KXERR outside point-1 input
    KXRESULT ChangeInputPoint2to1(void);                                                     // KXERR outside point-2 input
    void BeginInputRotation(const KxVec3 &axis, const KxVec3 &center, double angle, double referenceRadius, KXBOOL allowChangeAxis, KXBOOL allowMoveCenter,
                            KXBOOL allowMirror);
    void End3DInterface(void);  // no input; values and callbacks stay

    // Dialog settings.
    void SetPoint1BasePlane(int plane);  // 0 XY, 1 XZ, 2 YZ; anything else none
    void EnablePoint1BasePlaneButton(void);
    void DisablePoint1BasePlaneButton(void);
    void SetInputPoint2UseCustomOrientation(KXBOOL sw);
    void EnableInputPoint2CustomOrientationButton(KXBOOL sw);
    void EnableMaintainAspectRatioButton(void);
    void DisableMaintainAspectRatioButton(void);

    // Results.
    void GetBox(KxVec3 corner[2]) const;
    void GetOriginalBox(KxVec3 corner[2]) const;  // minimum and maximum
    void SetBox(const KxVec3 corner[2]);          // stored unsorted; the box dialog shows it
    const KxVec3 &GetPoint(void) const { return point; }
    const KxVec3 &GetOriginalPoint(void) const { return originalPoint; }
    const KxVec3 &GetRotationAxis(void) const { return rotationAxis; }
    const KxVec3 &GetRotationCenter(void) const { return rotationCenter; }
    double GetRotationAngle(void) const { return rotationAngle; }
    void GetRotationMatrix(KxMatrix4x4 &m) const;  // the turn (and mirroring) about the axis through the origin
    void SetRotationAxis(const KxVec3 &axis);      // the axis and the ring's frame

    // Events (wzgui3dinterface_pick.cpp); true when a drag ended or advanced.
    KXBOOL SetMouseState(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my);
    KXBOOL OnLButtonDown(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my);  // picks; always false
    KXBOOL OnRButtonDown(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my);  // picks as the left button; always false
    KXBOOL OnLButtonUp(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my);    // ends a drag
    KXBOOL OnRButtonUp(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my);    // ends a drag
    KXBOOL OnMouseMove(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my);    // one drag step
    KXBOOL SetTouchState(long n, const WzVec2i touch[]);                    // always false: no touches
    KXBOOL KeyIn(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt);           // always false: no keys

    // Screen geometry (wzgui3dinterface_pick.cpp); (mx, my) with y upward.
    KXRESULT CalculateLineEndPointForSpecificPixelLength(KxVec3 &start3d, KxVec3 &end3d, KxVec3 &startScreen, KxVec3 &endScreen, const KxVec3 &origin,
                                                         const KxVec3 &dir, double pixelLength) const;  // KXERR when seen end-on
    KXBOOL Is3DLinePicked(const KxVec3 &origin, const KxVec3 &dir, double pixelLength, int mx, int my) const;
    KXBOOL Is3DLinePickedAlsoGetNearestPoint(KxVec3 &nearest, const KxVec3 &p1, const KxVec3 &p2, int mx, int my) const;
    void MakeRotationHandle(KxArray<KxVec3, 37> &ring) const;  // the 36 points of the ring handle

    // Drag steps (wzgui3dinterface_pick.cpp); (mx, my) with y downward; shift and ctrl unused.
    KXBOOL DragBox(KXBOOL lb, KXBOOL rb, KXBOOL shift, KXBOOL ctrl, int mx, int my);
    KXBOOL DragPoint(KXBOOL lb, KXBOOL rb, KXBOOL shift, KXBOOL ctrl, int mx, int my);
    KXBOOL DragPoint2(KXBOOL lb, KXBOOL rb, KXBOOL shift, KXBOOL ctrl, int mx, int my);
    KXBOOL DragRotation(KXBOOL lb, KXBOOL rb, KXBOOL shift, KXBOOL ctrl, int mx, int my);  // always true

    // Drawing (wzgui3dinterface_draw.cpp): the fixed-function pipeline, immediate mode.
    void Draw(void);                                                                                // the active input; clears needRedraw
    void DrawLineByPixelLength(const KxVec3 &origin, const KxVec3 &dir, double pixelLength) const;  // nothing when end-on
    void DrawRectMarker(const KxVec3 &pos) const;                                                   // a square of 2 markerSize pixels around pos

    // The box with the other two extents scaled as the extent along axis to its original
    // extent, around their current centres; unchanged when that original extent is zero.
    static void KeepAspectRatio(KxVec3 box[2], const KxVec3 originalBox[2], int axis);
    static const KxVec3 &CoordinateAxis(int i);  // X, Y, Z for 0, 1, 2

    // State, read and written by the input dialogs.
    KXBOOL needRedraw = KXFALSE;                                  // something visible changed; cleared by Draw
    int viewport[4] = {0, 0, 0, 0};                               // x, y, width, height in window pixels, y upward
    KxMatrix4x4 projViewModel;                                    // world to clip coordinates
    KXBOOL prevLb = KXFALSE, prevMb = KXFALSE, prevRb = KXFALSE;  // buttons of the previous SetMouseState
    int prevMx = 0, prevMy = 0;                                   // position of the previous SetMouseState, y downward
    double handleWidth = 3.0;                                     // pixels: handle line width and the pick distance
    double handleLength = 32.0;                                   // pixels on screen of every handle line
    double markerSize = 8.0;                                      // pixels: handle dot size, half the side of the point marker
    std::function<void(void)> callBackObject;
    void (*callBack)(void *context, WzGui3DInterface &itfc) = nullptr;
    void *callBackContext = nullptr;
    WzGuiCanvas *canvas;  // not owned
    int interfaceType = INTERFACE_NONE;
    KXBOOL dragging = KXFALSE;
    double guideLineLength = 1000.0;      // world units: half the length of the guide lines
    WzGui3DInputCoordDialog1 *point1Dlg;  // owned, as are the three below
    WzGui3DInputCoordDialog2 *point2Dlg;
    WzGui3DInputBoxDialog *boxDlg;
    WzGui3DRotationDialog *rotationDlg;
    KxVec3 point;          // point inputs
    KxVec3 originalPoint;  // the point given to the Begin; reference of relative coordinates
    KXBOOL point2AxisEnabled[3] = {KXTRUE, KXTRUE, KXTRUE};
    KxVec3 point2Axis[3] = {KxVec3(1, 0, 0), KxVec3(0, 1, 0), KxVec3(0, 0, 1)};  // custom axis directions
    int pickedPointHandle = 0;                                                   // 0 none; point-2: axis 1 to 3; point-1: 2 the vertical handle
    KxVec3 box[2];                                                               // two corners, the minimum first after BeginInputBox
    KxVec3 originalBox[2];                                                       // minimum and maximum given to BeginInputBox
    int pickedBoxHandle = 0;                                                     // boxHandleFirst to boxHandleLast
    KXBOOL maintainAspectRatio = KXFALSE;
    KXBOOL allowResize = KXFALSE;
    KxVec3 rotationAxis = KxVec3(0, 0, 1);  // unit
    KxVec3 rotationCenter;
    KxVec3 ringU = KxVec3(0, -1, 0), ringAxis = KxVec3(0, 0, 1), ringW = KxVec3(-1, 0, 0);  // right-handed ring frame, ringW = ringU × ringAxis
    double rotationAngle = 0.0;                                                             // radians, never wrapped
    double mirrorFactor = 1.0;                                                              // -1: reflected through the plane perpendicular to the axis
    double referenceRadius = 1.0;                                                           // world units; the ring has 1.1 times this radius
    KxVec3 ringRefDir = KxVec3(0, -1, 0);                                                   // unit, perpendicular to the axis: where the drawn ring starts
    double prevRingAngle = 0.0;                                                             // ring angle at the previous step of a ring drag
    double ringAngle = 0.0;                                                                 // ring angle now
    int rotationDragMode = 0;                                                               // rotationDragModeRing once the ring was picked

private:
    static KxMatrix4x4 TurnAboutAxis(const KxVec3 &axis, double angle, double scale, double mirror);  // see GetRotationMatrix
    void GetFaceCentres(KxVec3 centre[6]) const;                                                      // of the box faces of the handles 4 to 9
    void ShowOnlyDialog(WzGuiDialog *shown);                                                          // that dialog (or none) on the canvas, then arranged
    void SetPoint2Axes(const KXBOOL enabled[3], const KxVec3 dir[3]);
    KXBOOL MakeMouseRay(KxVec3 &origin, KxVec3 &dir, int mx, int myUp) const;                // near to far through a pixel (y upward)
    void WindowSize(int &width, int &height) const;                                          // of the window the GUI draws on
    KXBOOL IsHandlePicked(const KxVec3 &origin, const KxVec3 &dir, int mx, int myUp) const;  // along +dir, then -dir
    void PickBoxHandle(int mx, int myUp);
    void PickPoint1(int mx, int myUp);
    void PickPoint2Handle(int mx, int myUp);
    void PickRing(int mx, int myUp);
    KxVec3 Point2AxisInUse(int i) const;  // axis i (0 to 2) as the custom-orientation button says
    KXBOOL ReleaseDrag(void);             // ends a drag; true when one was going on
    void DrawBox(void) const;
    void DrawPoint1(void) const;
    void DrawPoint2(void) const;
    void DrawRotation(void) const;
    void DrawHandlePair(const KxVec3 &origin, const KxVec3 &dir) const;
    void DrawDottedGuide(const KxVec3 &through, const KxVec3 &dir) const;
};

#endif
