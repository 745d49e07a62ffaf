/*
 * Forwards the screen operations of a flight's frame to the window layer, the OpenGL set-up, the
 * fonts, the dialogs and the timer. Two things are held here between calls: the batch of flat
 * items and the interior marks. Flat items gather in the batch and are drawn when it is flushed,
 * which a picture, a wide text or a dialog does before drawing itself. Selecting a target, setting
 * a projection or swapping buffers does not flush, so Flush2D has to come before these for the
 * gathered items to land in the pane they were meant for.
 */
#include "simdraw/wzsimdrawdevice.h"

#include "gui/wzguidialog.h"
#include "platform/wzsubwindowmanager.h"
#include "platform/wztimer.h"
#include "platform/wzwindow.h"
#include "render/wz2ddrawing.h"
#include "render/wzcommontexture.h"
#include "render/wzfontrenderer.h"
#include "render/wzopengl.h"

void WzSimScreenDevice::GetWindowSize(int &width, int &height) const
{
    WzGetWindowSize(width, height);
}

void WzSimScreenDevice::GetDrawingAreaSize(int &width, int &height) const
{
    WzGetDrawingAreaSize(width, height);
}

KXBOOL WzSimScreenDevice::IsMainWindowSplit(void) const
{
    return WzIsMainWindowSplit();
}

void WzSimScreenDevice::SetActiveSplitWindow(int half)
{
    WzSetActiveSplitWindow(half);
}

void WzSimScreenDevice::SelectMainWindow(void)
{
    WzSelectMainWindow();
}

KXBOOL WzSimScreenDevice::IsSubWindowOpen(int subWindow) const
{
    // The window layer answers with an int; exactly 1 counts as open, and 0 or another value gives
    // KXFALSE.
    return WzIsSubWindowOpen(subWindow) == 1 ? KXTRUE : KXFALSE;
}

void WzSimScreenDevice::SelectSubWindow(int subWindow)
{
    WzSelectSubWindow(subWindow);
}

KXBOOL WzSimScreenDevice::IsMainWindowActive(void) const
{
    return WzIsMainWindowActive();
}

KXBOOL WzSimScreenDevice::IsSubWindowActive(int subWindow) const
{
    return WzIsSubWindowActive(subWindow) == 1 ? KXTRUE : KXFALSE;
}

KXBOOL WzSimScreenDevice::IsShadowMapAvailable(void) const
{
    return WzIsShadowMapAvailable();
}

KXBOOL WzSimScreenDevice::IsPointSpriteAvailable(void) const
{
    return WzIsPointSpriteAvailable();
}

// Frame buffers drawing into textures come with every context the program runs in, as the
// shadow maps use them.
KXBOOL WzSimScreenDevice::IsPictureTargetAvailable(void) const
{
    return KXTRUE;
}

void WzSimScreenDevice::ReadyParticleSpriteTexture(void)
{
    WzCommonTexture::GetCommonTexture()->LoadParticleSpriteTexture();
}

void WzSimScreenDevice::ShowPendingFrame(void)
{
    WzShowPendingFrame();
}

void WzSimScreenDevice::ClearScreenAndZBuffer(const KxColor &col)
{
    WzClearScreenAndZBuffer(col);
}

void WzSimScreenDevice::SetSceneProjection(const WzProjection &prj)
{
    WzSetSceneProjection(prj);
}

void WzSimScreenDevice::SetSceneFrustum(const WzProjection &prj)
{
    // Receives the matrix that the call writes out; it is dropped here, as only the effect on the
    // context is wanted.
    float m[16];
    WzSetSceneFrustum(m, prj);
}

void WzSimScreenDevice::SetSceneDepthShare(const WzProjection &prj, double nearZ, double farZ)
{
    WzSetSceneDepthShare(prj, nearZ, farZ);
}

void WzSimScreenDevice::SetCameraPosition(const KxVec3 &pos, const KxAtt3 &att, KXBOOL clearZ)
{
    WzSetCameraPosition(pos, att, clearZ);
}

void WzSimScreenDevice::SetDirectionalLight(const KxVec3 &pos, const KxVec3 &direction, WZENVIRONMENT env)
{
    WzSetDirectionalLight(pos, direction, env);
}

void WzSimScreenDevice::FogOn(const KxColor &col, double visibility)
{
    WzFogOn(col, visibility);
}

void WzSimScreenDevice::FogOff(void)
{
    WzFogOff();
}

void WzSimScreenDevice::FlushScene(void)
{
    WzFlushScene();
}

void WzSimScreenDevice::Set2DDrawing(void)
{
    WzSet2DDrawing();
}

void WzSimScreenDevice::BeginInteriorCoverMarks(void)
{
    // Marking lasts as long as this object lives. A second Begin without an End destroys the
    // earlier object before constructing the new one, so two never overlap.
    interiorMarks.emplace();
}

void WzSimScreenDevice::EndInteriorCoverMarks(void)
{
    // Destroys the marks object, which ends the marking; without a Begin before it this does
    // nothing.
    interiorMarks.reset();
}

void WzSimScreenDevice::LeaveInteriorCoverUndrawn(KXBOOL leave)
{
    WzLeaveInteriorCoverUndrawn(leave);
}

void WzSimScreenDevice::ForgetInteriorCover(void)
{
    WzForgetInteriorCover();
}

void WzSimScreenDevice::DrawBmp(const KxBitmap &bmp, int x, int y)
{
    // The picture is drawn at once, while flat items wait in the batch: without this flush, items
    // added earlier would come out on top of it.
    batch.Flush();
    WzDrawBmp(bmp, x, y);
}

void WzSimScreenDevice::DrawWideString(int x, int y, const wchar_t *text, const KxColor &col)
{
    batch.Flush();
    WzDrawString(x, y, text, col);
}

void WzSimScreenDevice::Flush2D(void)
{
    batch.Flush();
}

int WzSimScreenDevice::GetFixedFontHeight(void) const
{
    return wzAsciiRenderer.GetFontHeight();
}

int WzSimScreenDevice::GetSystemFontHeight(void) const
{
    return wzUnicodeRenderer.GetFontHeight();
}

void WzSimScreenDevice::ShowDialog(const WzGuiDialog &dialog)
{
    // Puts the items gathered so far beneath the dialog.
    batch.Flush();
    dialog.Show(nullptr);
}

void WzSimScreenDevice::SwapBuffersLater(void)
{
    WzSwapBuffersLater();
}

long long WzSimScreenDevice::SubSecondTimer(void)
{
    return WzSubSecondTimer();
}
