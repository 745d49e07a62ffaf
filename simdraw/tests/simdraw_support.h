#ifndef WZ_SIMDRAW_TESTS_SIMDRAW_SUPPORT_H
#define WZ_SIMDRAW_TESTS_SIMDRAW_SUPPORT_H

#include <string>
#include <vector>

#include <memory>

#include "cockpit/tests/cockpit2d_support.h"
#include "sim/tests/simulation_support.h"
#include "simdraw/wzsimdrawdevice.h"
#include "simdraw/wzsimframedrawing.h"

// One call that the recording device or drawing saw: its name and its numbers (a
// projection's near and far, a camera's depth-clear flag, a window index, a pass flag).
struct RecordedCall {
    std::string op;
    std::vector<double> v;
};

// A device that draws nothing and keeps every call in order, headless. The drawing targets
// are the process-wide ones of platform/wzsubwindowmanager.h (a test splits the window or
// opens sub windows there) on a window of the size set without a window; the flat items go
// to a RecordingCockpit2D; the clock reads timerMs. Call names: "Split" (half), "SelectMain",
// "SelectSub" (index), "Clear", "Projection" (near, far), "Frustum" (near, far),
// "DepthShare" (near, far), "Camera" (clearZ), "Light",
// "FogOn" (visibility), "FogOff", "Flush", "2D", "Bmp" (x, y), "WideText" (x, y), "Flush2D",
// "Dialog", "Swap", "ParticleSprite".
class RecordingSimDrawDevice : public WzSimDrawDevice {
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

    KXBOOL IsShadowMapAvailable(void) const override { return shadowMapAvailable; }
    KXBOOL IsPointSpriteAvailable(void) const override { return KXTRUE; }
    KXBOOL IsPictureTargetAvailable(void) const override { return KXFALSE; }  // the far clouds as particles: their pictures draw through OpenGL
    void ReadyParticleSpriteTexture(void) override;
    void ShowPendingFrame(void) override { Record("ShowPending"); }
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
    void BeginInteriorCoverMarks(void) override { Record("BeginInteriorCoverMarks"); }
    void EndInteriorCoverMarks(void) override { Record("EndInteriorCoverMarks"); }
    void LeaveInteriorCoverUndrawn(KXBOOL leave) override { Record("LeaveInteriorCoverUndrawn", {leave == KXTRUE ? 1.0 : 0.0}); }
    void ForgetInteriorCover(void) override { Record("ForgetInteriorCover"); }

    WzCockpit2DDrawing &Flat(void) override { return flat; }
    void DrawBmp(const KxBitmap &bmp, int x, int y) override;
    void DrawWideString(int x, int y, const wchar_t *text, const KxColor &col) override;
    void Flush2D(void) override;
    int GetFixedFontHeight(void) const override { return fixedFontHeight; }
    int GetSystemFontHeight(void) const override { return systemFontHeight; }

    void ShowDialog(const WzGuiDialog &dialog) override;
    void SwapBuffersLater(void) override;
    long long SubSecondTimer(void) override { return timerMs; }

    void Record(const std::string &op, std::vector<double> v = {}) { calls.push_back(RecordedCall{op, std::move(v)}); }
    std::vector<std::string> Ops(void) const;                     // the call names in order
    std::vector<RecordedCall> Find(const std::string &op) const;  // the calls of one name in order
    int Count(const std::string &op) const;
    int IndexOf(const std::string &op, int from = 0) const;  // first at or after from; -1 when none
    int LastIndexOf(const std::string &op) const;            // -1 when none
    void Clear(void);                                        // calls and flat items forgotten

    std::vector<RecordedCall> calls;
    RecordingCockpit2D flat;
    std::vector<std::wstring> wideTexts;
    KXBOOL shadowMapAvailable = KXFALSE;
    long long timerMs = 0;
    int fixedFontHeight = 16, systemFontHeight = 20;
};

// The frame drawing on a recording device whose world pieces, cockpit interiors and
// joystick only record themselves ("Background", "Map", "Airplane" (pass), "Ground" (pass), "Field", "VaporSmoke",
// "Weapons" (pass, calibrator), "CloudLayer",
// "Particles" (the share's near and far), "Explosions", "InCloud" (the fog colour's red),
// "ShadowMap", "ShadowMapOff", "Shadow", "AircraftInterior" (switch), "GroundInterior", "Joystick"; the models' readying does nothing), while the frame's order, the flat foreground and the dialogs run for real.
class RecordingFrameDrawing : public WzSimFrameDrawing {
public:
    RecordingFrameDrawing(WzSimulation &sim, RecordingSimDrawDevice &rec) : WzSimFrameDrawing(sim, rec), rec(rec) {}

    void SimDrawBackground(const ActualViewMode &, const WzProjection &) override { rec.Record("Background"); }
    void SimDrawMap(const ActualViewMode &, const WzProjection &, double, double) override { rec.Record("Map"); }
    void SimDrawField(const ActualViewMode &, const WzProjection &) override { rec.Record("Field"); }
    void SimDrawAirplaneVaporSmoke(void) override { rec.Record("VaporSmoke"); }
    void SimDrawWeapons(const ActualViewMode &, const WzProjection &, unsigned int passFlags, KXBOOL calibrator) override
    {
        rec.Record("Weapons", {(double)passFlags, (double)calibrator});
    }
    void SimDrawCloudLayer(const ActualViewMode &) override { rec.Record("CloudLayer"); }
    void SimDrawParticles(const KxGLParticleManager &, const DepthSlice &share) override { rec.Record("Particles", {share.nearZ, share.farZ}); }
    void SimDrawExplosions(const ActualViewMode &) override { rec.Record("Explosions"); }
    void SimDrawInCloudOverlay(const ActualViewMode &, const KxColor &col) override { rec.Record("InCloud", {(double)col.Ri()}); }
    void SimDrawAirplane(const ActualViewMode &, const WzProjection &, unsigned int passFlags) override { rec.Record("Airplane", {(double)passFlags}); }
    void SimDrawGround(const ActualViewMode &, const WzProjection &, unsigned int passFlags) override { rec.Record("Ground", {(double)passFlags}); }
    void SimPrepareModels(const KxVec3 &) override {}
    void SimDrawShadowMap(const ActualViewMode &) override { rec.Record("ShadowMap"); }
    void DisableShadowMaps(void) override { rec.Record("ShadowMapOff"); }
    void SimDrawShadow(const ActualViewMode &, const WzProjection &) override { rec.Record("Shadow"); }
    void SimDrawAircraftInterior(const ActualViewMode &, const WzProjection &, const WzAirplane &, unsigned int sw, const WzCockpitIndicationSet &) override
    {
        rec.Record("AircraftInterior", {(double)sw});
    }
    void SimDrawGroundInterior(const ActualViewMode &, const WzProjection &, const WzGround &, const WzCockpitIndicationSet &) override
    {
        rec.Record("GroundInterior");
    }
    void SimDrawJoystick(const ActualViewMode &) override { rec.Record("Joystick"); }

private:
    RecordingSimDrawDevice &rec;
};

// The screen device of the picture tests: it keeps the frame in the back buffer for reading
// (no swap) and counts the swaps asked for.
class KeptFrameScreenDevice : public WzSimScreenDevice {
public:
    void SwapBuffersLater(void) override { ++swaps; }
    int swaps = 0;
};

// A picture test suite's window (its line of the window table) with OpenGL and the 12-pixel
// font made quietly; and its end, every GPU object freed before the window closes.
void OpenFrameTestWindow(const char *title);
void CloseFrameTestWindow(void);

// The drawing maker of a test: while one lives, every new simulation gets a
// RecordingFrameDrawing on its device; the maker goes with it.
class RecordingDrawingMaker {
public:
    RecordingDrawingMaker();
    ~RecordingDrawingMaker();
    RecordingDrawingMaker(const RecordingDrawingMaker &) = delete;
    RecordingDrawingMaker &operator=(const RecordingDrawingMaker &) = delete;

    RecordingSimDrawDevice device;

private:
    static WzSimDrawing *Make(WzSimulation &sim);
    static RecordingDrawingMaker *current;
};

// The user's jet over the fixture field (SimulationFixture), 30 m up and 300 m south, seen
// from its side: the flight of the picture tests of what is drawn over a frame. It is drawn
// by the frame drawing into the back buffer of the open test window (OpenGL initialised),
// which is not swapped, so the frame can be read back. A failure to build it is a test
// failure.
class SideViewFlightFrame {
public:
    SideViewFlightFrame();
    WzSimulation &Sim(void) { return *sim; }
    // The frame drawn over black, and its part from pixel (x, y) (row 0 at the bottom) of w × h.
    KxBitmap DrawAndRead(int x, int y, int w, int h);

private:
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
};

#endif
