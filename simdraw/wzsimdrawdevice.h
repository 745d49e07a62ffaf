#ifndef WZ_SIMDRAW_WZSIMDRAWDEVICE_H
#define WZ_SIMDRAW_WZSIMDRAWDEVICE_H

#include <optional>

#include "base/kxatt3.h"
#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxvec3.h"
#include "cockpit/wzcockpit2ddrawing.h"
#include "render/wzenvironment.h"
#include "render/wzopengl.h"

class KxBitmap;
class WzGuiDialog;
class WzProjection;

// What the drawing of a flight's frame does to the screen outside the objects it draws: the
// drawing targets of the window (platform/wzsubwindowmanager.h), the scene set-up of the
// graphics context (render/wzopengl.h), the flat items of the foreground, pictures, dialogs,
// the buffer swap and the millisecond clock. WzSimScreenDevice does it for real; a test
// records the calls instead. Main thread only.
class WzSimDrawDevice {
public:
    virtual ~WzSimDrawDevice() = default;

    // Drawing targets
    virtual void GetWindowSize(int &width, int &height) const = 0;       // the whole window, pixels
    virtual void GetDrawingAreaSize(int &width, int &height) const = 0;  // the current target's
    virtual KXBOOL IsMainWindowSplit(void) const = 0;
    virtual void SetActiveSplitWindow(int half) = 0;  // 0 left, 1 right
    virtual void SelectMainWindow(void) = 0;
    virtual KXBOOL IsSubWindowOpen(int subWindow) const = 0;
    virtual void SelectSubWindow(int subWindow) = 0;
    virtual KXBOOL IsMainWindowActive(void) const = 0;
    virtual KXBOOL IsSubWindowActive(int subWindow) const = 0;

    // Scene set-up
    virtual KXBOOL IsShadowMapAvailable(void) const = 0;
    virtual KXBOOL IsPointSpriteAvailable(void) const = 0;
    virtual KXBOOL IsPictureTargetAvailable(void) const = 0;  // pictures drawn into textures, for the far clouds (simdraw/wzcloudimpostors.h)
    virtual void ReadyParticleSpriteTexture(void) = 0;        // the common particle sprite made when missing
    virtual void ShowPendingFrame(void) = 0;                  // the frame before, drawn meanwhile, shown before a new one covers it
    virtual void ClearScreenAndZBuffer(const KxColor &col) = 0;
    virtual void SetSceneProjection(const WzProjection &prj) = 0;
    virtual void SetSceneFrustum(const WzProjection &prj) = 0;  // the 3D drawings' alone, after SetSceneProjection of the same pane
    virtual void SetSceneDepthShare(const WzProjection &prj, double nearZ, double farZ) = 0;  // the frustum cut to nearZ..farZ, m, same pixels and depths
    virtual void SetCameraPosition(const KxVec3 &pos, const KxAtt3 &att, KXBOOL clearZ) = 0;
    virtual void SetDirectionalLight(const KxVec3 &pos, const KxVec3 &direction, WZENVIRONMENT env) = 0;
    virtual void FogOn(const KxColor &col, double visibility) = 0;  // visibility, m
    virtual void FogOff(void) = 0;
    virtual void FlushScene(void) = 0;
    virtual void Set2DDrawing(void) = 0;  // window pixels of the pane, top left, y down
    // The pixels of the user's vehicle interior marked between Begin and End, for the world's
    // drawings to leave while LeaveUndrawn says so, until Forget (render/wzopengl.h)
    virtual void BeginInteriorCoverMarks(void) = 0;
    virtual void EndInteriorCoverMarks(void) = 0;
    virtual void LeaveInteriorCoverUndrawn(KXBOOL leave) = 0;
    virtual void ForgetInteriorCover(void) = 0;

    // Flat items in window pixels: added to Flat, shown in their order at Flush2D; a picture
    // or a wide text shows the items added before it first.
    virtual WzCockpit2DDrawing &Flat(void) = 0;
    virtual void DrawBmp(const KxBitmap &bmp, int x, int y) = 0;                             // top left at (x, y)
    virtual void DrawWideString(int x, int y, const wchar_t *text, const KxColor &col) = 0;  // the system font
    virtual void Flush2D(void) = 0;
    virtual int GetFixedFontHeight(void) const = 0;   // the bitmap font's line step, pixels
    virtual int GetSystemFontHeight(void) const = 0;  // the system font's line step, pixels

    // Dialogs, the end of a frame, the clock
    virtual void ShowDialog(const WzGuiDialog &dialog) = 0;  // the dialog and its modal chain
    virtual void SwapBuffersLater(void) = 0;                 // the frame drawn, to be shown by ShowPendingFrame
    virtual long long SubSecondTimer(void) = 0;              // ms
};

// The device of the program's one window, with the OpenGL context current.
class WzSimScreenDevice : public WzSimDrawDevice {
public:
    void GetWindowSize(int &width, int &height) const override;
    void GetDrawingAreaSize(int &width, int &height) const override;
    KXBOOL IsMainWindowSplit(void) const override;
    void SetActiveSplitWindow(int half) override;
    void SelectMainWindow(void) override;
    KXBOOL IsSubWindowOpen(int subWindow) const override;
    void SelectSubWindow(int subWindow) override;
    KXBOOL IsMainWindowActive(void) const override;
    KXBOOL IsSubWindowActive(int subWindow) const override;

    KXBOOL IsShadowMapAvailable(void) const override;
    KXBOOL IsPointSpriteAvailable(void) const override;
    KXBOOL IsPictureTargetAvailable(void) const override;
    void ReadyParticleSpriteTexture(void) override;
    void ShowPendingFrame(void) override;
    void ClearScreenAndZBuffer(const KxColor &col) override;
    void SetSceneProjection(const WzProjection &prj) override;
    void SetSceneFrustum(const WzProjection &prj) override;
    void SetSceneDepthShare(const WzProjection &prj, double nearZ, double farZ) override;
    void SetCameraPosition(const KxVec3 &pos, const KxAtt3 &att, KXBOOL clearZ) override;
    void SetDirectionalLight(const KxVec3 &pos, const KxVec3 &direction, WZENVIRONMENT env) override;
    void FogOn(const KxColor &col, double visibility) override;
    void FogOff(void) override;
    void FlushScene(void) override;
    void Set2DDrawing(void) override;
    void BeginInteriorCoverMarks(void) override;
    void EndInteriorCoverMarks(void) override;
    void LeaveInteriorCoverUndrawn(KXBOOL leave) override;
    void ForgetInteriorCover(void) override;

    WzCockpit2DDrawing &Flat(void) override { return batch; }
    void DrawBmp(const KxBitmap &bmp, int x, int y) override;
    void DrawWideString(int x, int y, const wchar_t *text, const KxColor &col) override;
    void Flush2D(void) override;
    int GetFixedFontHeight(void) const override;
    int GetSystemFontHeight(void) const override;

    void ShowDialog(const WzGuiDialog &dialog) override;
    void SwapBuffersLater(void) override;
    long long SubSecondTimer(void) override;

private:
    WzCockpit2DBatch batch;                             // kept from frame to frame
    std::optional<WzInteriorCoverMarks> interiorMarks;  // between Begin and End
};

#endif
