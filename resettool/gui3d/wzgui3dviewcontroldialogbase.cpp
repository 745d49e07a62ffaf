/*
 * Copies target, attitude, zoom and distance out of the attached view control and writes them back
 * on request, so a save must come before the move that a recall is to undo.
 */
#include "resettool/gui3d/wzgui3dviewcontroldialogbase.h"

#include "resettool/gui3d/wzgui3dviewcontrol.h"

void WzGui3DViewControlDialogBase::Delete(WzGui3DViewControlDialogBase *dialog)
{
    delete dialog;
}

WzGui3DViewControl *WzGui3DViewControlDialogBase::GetViewControl(void)
{
    return viewControl;
}

const WzGui3DViewControl *WzGui3DViewControlDialogBase::GetViewControl(void) const
{
    return viewControl;
}

void WzGui3DViewControlDialogBase::SaveLastView(void)
{
    if (viewControl != nullptr) {
        lastView.viewTarget = viewControl->GetViewTarget();
        lastView.viewAttitude = viewControl->GetViewAttitude();
        lastView.zoom = viewControl->GetZoom();
        lastView.viewDistance = viewControl->GetViewDistance();
    }
}

const WzGui3DViewControlDialogBase::LastView &WzGui3DViewControlDialogBase::RecallLastView(void)
{
    // Without a view control nothing is applied, but the kept view is still returned. A recall
    // leaves lastView unchanged, so it can be repeated.
    if (viewControl != nullptr) {
        viewControl->SetViewTarget(lastView.viewTarget);
        viewControl->SetViewAttitude(lastView.viewAttitude);
        viewControl->SetZoom(lastView.zoom);
        viewControl->SetViewDistance(lastView.viewDistance);
    }
    return lastView;
}
