#ifndef WZ_RESETTOOL_GUI3D_WZGUI3DVIEWCONTROLDIALOG_H
#define WZ_RESETTOOL_GUI3D_WZGUI3DVIEWCONTROLDIALOG_H

#include "base/kxdefs.h"
#include "base/kxvec3.h"
#include "gui/wzguibutton.h"
#include "gui/wzguicanvas.h"
#include "gui/wzguistatic.h"
#include "gui/wzguitextbox.h"
#include "resettool/gui3d/wzgui3dicon.h"
#include "resettool/gui3d/wzgui3dviewcontrol.h"
#include "resettool/gui3d/wzgui3dviewcontroldialogbase.h"

class WzGui3DViewControlDialog;

// What a host canvas offers the panel's "Save View" and "Load View" buttons: a canvas that
// keeps views derives from it as well (the viewpoint text of the drawing environment is the
// natural form); a canvas that does not leaves both buttons without effect.
class WzGui3DViewStore {
public:
    virtual ~WzGui3DViewStore() = default;
    virtual void OnSaveView(const WzGui3DViewControlDialog *dialog) = 0;  // "Save View" was pressed
    virtual void OnLoadView(WzGui3DViewControlDialog *dialog) = 0;        // "Load View" was pressed
};

// A non-modal panel that drives a view control with buttons: preset views, small turns of
// the view attitude, steps of the view target, zoom, the projection switch, a typed point to
// look at with a one-step return, the orientation and translation locks, and the choice of a
// single-button mouse mode. It folds to one button that opens it again; its locks survive
// the rebuild. A host makes it with Create and Make and adds it to its canvas; the panel is
// permanent, so removing the non-permanent dialogs keeps it. Item pointers are null until
// Make creates the items (in the folded form all but the open button stay null). Main thread
// only, inside the toolkit's event dispatch.
class WzGui3DViewControlDialog : public WzGui3DViewControlDialogBase {
public:
    static WzGui3DViewControlDialog *Create(void);  // a new panel on the heap; the caller owns it
    WzGui3DViewControlDialog();                     // no view control, last view at the origin, permanent

    void Make(WzGuiCanvas *canvas, WzGui3DViewControl *viewControl, KXBOOL folded);  // (re)builds the items, attaches to the view control
    void OnButtonClick(WzGuiButton *button) override;                                // the button's command
    void Translate(double fx, double fy);                                            // target by fractions of the visible width and height

    // The view control's questions and news.
    KXBOOL SingleButtonRotation(void) const override;      // the "Rotation" mode button is checked
    KXBOOL SingleButtonScroll(void) const override;        // the "Scroll" mode button is checked
    KXBOOL SingleButtonZoom(void) const override;          // always KXFALSE
    void SetOrientationLock(KXBOOL lock) override;         // keeps it, passes it on, ticks and enables the buttons
    void SetTranslationLock(KXBOOL lock) override;         // the same for the translation lock
    void UpdateViewTarget(const KxVec3 &target) override;  // writes the target into the text box

    // The items (null until made; see the class comment).
    WzGuiButton *openButton = nullptr, *closeButton = nullptr;
    WzGuiButton *modeButton[3] = {};                                                               // "-", "Rotation", "Scroll": the single-button radio group
    WzGuiButton *rollLeftButton = nullptr, *tiltUpButton = nullptr, *rollRightButton = nullptr;    // row 2
    WzGuiButton *yawLeftButton = nullptr, *straightenButton = nullptr, *yawRightButton = nullptr;  // row 3
    WzGuiButton *turnLeft90Button = nullptr, *tiltDownButton = nullptr, *turnRight90Button = nullptr;  // row 4
    WzGuiButton *presetButton[6] = {};                                                                 // "Front", "Rear", "Top", "Bottom", "Left", "Right"
    WzGuiButton *stepUpButton = nullptr, *stepLeftButton = nullptr, *centerButton = nullptr, *stepRightButton = nullptr,
                *stepDownButton = nullptr;  // rows 5 to 7
    WzGuiStatic *lockPicture = nullptr;
    WzGuiButton *rotationLockButton = nullptr, *scrollLockButton = nullptr;
    WzGuiButton *zoomButton = nullptr, *moozButton = nullptr, *orthoPersButton = nullptr;
    WzGuiTextBox *lookAtText = nullptr;
    WzGuiButton *lookAtButton = nullptr, *lastViewButton = nullptr, *lookAtCutBufferButton = nullptr;
    WzGuiButton *saveViewButton = nullptr, *loadViewButton = nullptr;

private:
    void ForgetItems(void);                         // every item pointer back to null
    void MakeFolded(void);                          // the open button alone
    void MakeFull(void);                            // every row
    void Refold(KXBOOL folded);                     // off the canvas, rebuilt, back on
    bool TurnCommand(const WzGuiButton *button);    // the nine turn buttons; true when it was one
    bool PresetCommand(const WzGuiButton *button);  // the six preset buttons
    bool StepCommand(const WzGuiButton *button);    // the five step buttons
    void LookAt(void);                              // the typed point becomes the target
    WzGuiButton *AddIconButton(const WzGui3DIconPng &icon, WZGUIBUTTONTYPE type, const wchar_t *label,
                               KXBOOL newLine);  // text alone when the icon does not decode

    KXBOOL orientationLock = KXFALSE;  // applied again by every Make
    KXBOOL translationLock = KXFALSE;
};

#endif
