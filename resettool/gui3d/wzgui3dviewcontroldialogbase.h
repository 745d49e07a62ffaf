#ifndef WZ_RESETTOOL_GUI3D_WZGUI3DVIEWCONTROLDIALOGBASE_H
#define WZ_RESETTOOL_GUI3D_WZGUI3DVIEWCONTROLDIALOGBASE_H

#include "base/kxatt3.h"
#include "base/kxdefs.h"
#include "base/kxvec3.h"
#include "gui/wzguicanvas.h"
#include "gui/wzguidialog.h"

class WzGui3DViewControl;

// What a view control asks of the dialog that drives it: which single-button mouse mode is
// chosen, lock changes made on the view control's side, and every new view target. The
// dialog also keeps one saved view for a one-step return. It owns neither the canvas nor the
// view control. Main thread only.
class WzGui3DViewControlDialogBase : public WzGuiDialog {
public:
    // A view for a one-step return.
    struct LastView {
        KxVec3 viewTarget;
        KxAtt3 viewAttitude;
        double zoom = 1.0;
        double viewDistance = 1.0;
    };

    ~WzGui3DViewControlDialogBase() override = default;
    static void Delete(WzGui3DViewControlDialogBase *dialog);  // deletes through the virtual destructor; null is fine

    // Asked by the view control.
    virtual KXBOOL SingleButtonRotation(void) const = 0;      // a plain left drag rotates
    virtual KXBOOL SingleButtonScroll(void) const = 0;        // a plain left drag scrolls
    virtual KXBOOL SingleButtonZoom(void) const = 0;          // a plain left drag zooms
    virtual void SetOrientationLock(KXBOOL lock) = 0;         // the view control's orientation lock changed
    virtual void SetTranslationLock(KXBOOL lock) = 0;         // the view control's translation lock changed
    virtual void UpdateViewTarget(const KxVec3 &target) = 0;  // the view target changed

    WzGui3DViewControl *GetViewControl(void);              // the camera being driven, or null
    const WzGui3DViewControl *GetViewControl(void) const;  // the camera being driven, or null
    void SaveLastView(void);                               // keeps target, attitude, zoom and distance; nothing without a view control
    const LastView &RecallLastView(void);                  // puts the kept view back when a view control is attached; the kept view

protected:
    WzGuiCanvas *canvas = nullptr;              // the canvas the dialog is shown on; not owned
    WzGui3DViewControl *viewControl = nullptr;  // not owned
    LastView lastView;
};

#endif
