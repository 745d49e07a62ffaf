#ifndef WZ_RESETTOOL_GUI3D_WZGUI3DVIEWCONTROL_H
#define WZ_RESETTOOL_GUI3D_WZGUI3DVIEWCONTROL_H

#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxdefs.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"
#include "gui/wzguicanvas.h"
#include "gui/wzguiobject.h"
#include "resettool/gui3d/wzgui3ddrawingenvironment.h"
#include "resettool/gui3d/wzgui3dviewcontroldialogbase.h"

// Moves the camera of the 3D drawing environment with the mouse, touches and keys: rotates
// the view about its target, scrolls the target across the screen and zooms.
//
// Mouse schemes. Standard: with Shift held, a left drag scrolls, a right drag rotates and a
// drag with both buttons zooms. Middle button: a middle drag scrolls, and each left press
// while the middle button is held steps scroll, rotate, zoom, scroll. An attached dialog may
// choose a single-button mode, in which a plain left drag rotates or scrolls. A drag acts
// from the second event of a press. Keys: F1 to F6 preset attitudes, F7 and F8 and the wheel
// zoom, Alt (or Shift with Ctrl) and an arrow scroll by a tenth of the window. Touches: two
// fingers pinch to zoom and move to scroll, three fingers move to rotate and twist to roll.
// The orientation lock refuses rotation by mouse and touch, the translation lock scrolling
// by mouse and touch; keys ignore both.
//
// Window coordinates count y downward; W and H are the window size the host last set on the
// environment (SetWindowSize; the canvas sets it from the window layer on every interval).
// Every camera change made here requests a redraw, of this object and of the attached
// canvas. Main thread only.
class WzGui3DViewControl : public WzGui3DDrawingEnvironment {
public:
    enum VIEWCONTROLMODE {
        VIEWCONTROL_STANDARD = 0,     // Shift with the left and right buttons
        VIEWCONTROL_MIDDLEBUTTON = 1  // the middle button, stepped by the left one
    };
    enum PRESETVIEW { PRESET_FRONT, PRESET_TOP, PRESET_RIGHT, PRESET_REAR, PRESET_BOTTOM, PRESET_LEFT };  // the order of F1 to F6

    WzGui3DViewControl();                                // the environment, then Initialize
    KXRESULT Initialize(void);                           // every member back to its start, presets rebuilt from the straight attitude
    KxAtt3 MakePresetAttitude(PRESETVIEW preset) const;  // the straight attitude turned to the preset view

    // Attachments (not owned).
    void AttachCanvas(WzGuiCanvas *canvas);                              // receives redraw requests
    void AttachViewControlDialog(WzGui3DViewControlDialogBase *dialog);  // asked for the single-button mode, told targets and locks

    // Settings.
    void SetViewControlMode(VIEWCONTROLMODE mode);   // the mouse scheme
    VIEWCONTROLMODE GetViewControlMode(void) const;  // the mouse scheme
    void SetF1ViewAttitude(const KxAtt3 &att);       // preset of F1
    void SetF2ViewAttitude(const KxAtt3 &att);       // preset of F2
    void SetF3ViewAttitude(const KxAtt3 &att);       // preset of F3
    void SetF4ViewAttitude(const KxAtt3 &att);       // preset of F4
    void SetF5ViewAttitude(const KxAtt3 &att);       // preset of F5
    void SetF6ViewAttitude(const KxAtt3 &att);       // preset of F6
    void SetOrientationLock(KXBOOL lock);            // refuses rotation by mouse and touch; a change is passed to the dialog
    void SetTranslationLock(KXBOOL lock);            // refuses scrolling by mouse and touch; a change is passed to the dialog
    KXBOOL GetOrientationLock(void) const;           // the orientation lock
    KXBOOL GetTranslationLock(void) const;           // the translation lock

    // Mouse (each KXTRUE when the event was consumed).
    KXBOOL SetMouseState(KXBOOL lb, KXBOOL mb, KXBOOL rb, int x, int y);              // one event, then it is the previous one
    KXBOOL SetMouseStateKxStandard(KXBOOL lb, KXBOOL mb, KXBOOL rb, int x, int y);    // the standard scheme alone
    KXBOOL SetMouseStateMiddleButton(KXBOOL lb, KXBOOL mb, KXBOOL rb, int x, int y);  // the middle-button scheme alone
    void Drag(int x, int y, int previousX, int previousY);                            // the current drag mode on one movement
    void RotateByDragging(int x, int y, int previousX, int previousY);                // turns by the movement unless locked
    void TranslateByDragging(int x, int y, int previousX, int previousY);             // scrolls with the movement unless locked
    void ZoomByDragging(int x, int y, int previousX, int previousY);                  // zooms by the vertical movement

    // Camera.
    void Scroll(double dx, double dy);                        // target toward the view's right and top by so many pixels
    KxVec3 ViewToWorldOffset(double right, double up) const;  // an offset along the view's right and up axes in world axes
    void SetViewTarget(const KxVec3 &target);                 // the view target; the dialog is told, no redraw requested

    // Touches (all current touches at each change).
    KXBOOL SetTouchState(long long nTouch, const WzVec2i touch[]);              // KXTRUE when a gesture changed the view
    KxArray<KxVec2> MatchTouch(long long nTouch, const WzVec2i touch[]) const;  // the touches ordered to follow the previous ones

    // Keys.
    KXBOOL KeyIn(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt);  // KXTRUE when the key was taken

    // Redraw.
    KXBOOL NeedRedraw(void) const;          // a camera change since the flag was cleared
    void SetNeedRedraw(KXBOOL needRedraw);  // sets the flag and the attached canvas's

private:
    enum DRAGMODE { DRAG_NONE = 0, DRAG_TRANSLATE = 1, DRAG_ROTATE = 2, DRAG_ZOOM = 3 };
    struct MouseState {
        KXBOOL lb = KXFALSE, mb = KXFALSE, rb = KXFALSE;
        int x = 0, y = 0;
    };

    KXBOOL SetMouseStateSingleButton(DRAGMODE mode, KXBOOL lb, int x, int y);  // a plain left drag in the given mode
    bool WindowExtent(double &width, double &height) const;                    // W and H; false for a window without area
    void ChangedView(void);                                                    // the redraw request of every camera change
    bool TouchRotate(const KxArray<KxVec2> &touch);                            // three-finger move and twist; true when the view changed
    bool TouchZoomAndScroll(const KxArray<KxVec2> &touch);                     // two-finger pinch and move; true when the view changed

    KXBOOL needRedraw = KXFALSE;
    VIEWCONTROLMODE viewControlMode = VIEWCONTROL_STANDARD;
    DRAGMODE dragMode = DRAG_NONE;     // what a drag does now
    KXBOOL dragged = KXFALSE;          // the mouse moved while a drag mode was active
    KxAtt3 presetAttitude[6];          // F1 to F6
    MouseState previousMouse;          // as passed with the previous SetMouseState
    KxArray<KxVec2, 1> previousTouch;  // the touches of the last accepted touch state, window pixels
    KXBOOL orientationLock = KXFALSE;
    KXBOOL translationLock = KXFALSE;
    WzGui3DViewControlDialogBase *dialog = nullptr;  // not owned
    WzGuiCanvas *canvas = nullptr;                   // not owned
};

#endif
