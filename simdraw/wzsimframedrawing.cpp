#include "simdraw/wzsimframedrawing.h"

#include <cstdio>
#include <limits>

#include "app/wzcockpitindicationset.h"
#include "app/wzplugin.h"
#include "render/kxglparticlemanager.h"
#include "sim/wzcontinuequestion.h"
#include "sim/wzflightreplay.h"
#include "sim/wzflightrun.h"
#include "sim/wzflightviews.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzguiinflightdialog.h"
#include "sim/wzflightenvironment.h"
#include "weapon/wzparticlestore.h"

namespace {
const double backgroundFar = 40000.0;  // m: ground and sky reach beyond the world's far plane
}  // namespace

WzSimDrawing *WzSimFrameDrawing::Make(WzSimulation &sim)
{
    std::unique_ptr<WzSimScreenDevice> screen(new WzSimScreenDevice);
    WzSimFrameDrawing *drawing = new WzSimFrameDrawing(sim, *screen);
    drawing->ownDevice = std::move(screen);
    return drawing;
}

WzSimFrameDrawing::WzSimFrameDrawing(WzSimulation &sim, WzSimDrawDevice &device) : sim(sim), device(device) {}

WzSimFrameDrawing::~WzSimFrameDrawing() = default;

void WzSimFrameDrawing::ResetFrameRate(void)
{
    frameCount = 0;
    fpsLastMeasureMs = 0;
    fpsNextMeasureMs = 0;
    framePerSecond = 0.0;
}

// The main view (both halves when split), each open sub window, the dialogs and the swap.
void WzSimFrameDrawing::DrawAllScreen(const WzFrameOptions &options)
{
    WzCockpitIndicationSet set;
    sim.GetUserControl().SimMakeUpCockpitIndicationSet(set);
    hud.SetColor(sim.GetUserControl().GetHudColor());
    hud2.SetColor(sim.GetUserControl().GetHudColor());

    device.SelectMainWindow();
    if (device.IsMainWindowSplit() == KXTRUE) {
        device.SetActiveSplitWindow(0);
        pictureViewIndex = 0;
        SimDrawScreen(set, options, sim.GetViews().GetMainWindowActualViewMode());
        device.SetActiveSplitWindow(1);
        pictureViewIndex = 1;
        SimDrawScreen(set, options, sim.GetViews().GetMainWindowActualViewMode());
    } else {
        pictureViewIndex = 0;
        SimDrawScreen(set, options, sim.GetViews().GetMainWindowActualViewMode());
    }
    WzFrameOptions subWindowOptions;  // the clock and the time markers belong to the main window
    subWindowOptions.demoMode = options.demoMode;
    KXBOOL subWindowDrawn = KXFALSE;
    for (int i = 0; i < 2; ++i) {
        if (device.IsSubWindowOpen(i) == KXTRUE) {
            device.SelectSubWindow(i);
            pictureViewIndex = 2 + i;
            SimDrawScreen(set, subWindowOptions, sim.GetViews().GetSubWindowActualViewMode(i));
            subWindowDrawn = KXTRUE;
        }
    }
    pictureViewIndex = 0;
    if (subWindowDrawn == KXTRUE) {
        device.SelectMainWindow();
    }
    SimDrawGuiDialog();
    SimDrawFlush();
}

int WzSimFrameDrawing::MakeDepthSlices(DepthSlice slice[maxNumDepthSlice], int zbuffQuality, double nearZ, double farZ)
{
    if (zbuffQuality <= 0) {
        slice[0] = {nearZ, farZ};
        return 1;
    }
    if (zbuffQuality == 1) {
        slice[0] = {200.0, farZ};
        slice[1] = {nearZ, 201.0};
        return 2;
    }
    if (zbuffQuality == 2) {
        slice[0] = {400.0, farZ};
        slice[1] = {100.0, 401.0};
        slice[2] = {nearZ, 101.0};
        return 3;
    }
    slice[0] = {1000.0, farZ};
    slice[1] = {500.0, 1001.0};
    slice[2] = {300.0, 501.0};
    slice[3] = {100.0, 301.0};
    slice[4] = {nearZ, 101.0};
    return 5;
}

int WzSimFrameDrawing::MakeViewSlices(DepthSlice slice[maxNumDepthSlice], const ActualViewMode &view) const
{
    WzProjection own;
    sim.GetViews().GetProjection(own, view);
    return MakeDepthSlices(slice, sim.GetConfig().zbuffQuality, NearestSliceNear(view.viewMode, own.nearZ), own.farZ);
}

void WzSimFrameDrawing::MakeDepthShares(const DepthSlice slice[], int nSlice, DepthSlice share[maxNumDepthSlice])
{
    for (int i = 0; i < nSlice; ++i) {
        share[i].farZ = (i == 0 ? std::numeric_limits<double>::infinity() : share[i - 1].nearZ);
        share[i].nearZ = (i + 1 < nSlice ? 0.5 * (slice[i].nearZ + slice[i + 1].farZ) : 0.0);
    }
}

double WzSimFrameDrawing::NearestSliceNear(WZVIEWMODE mode, double projectionNear)
{
    const bool inside =
        (mode == WzFlightViews::WZCOCKPITVIEW || mode == WzFlightViews::WZADDITIONALAIRPLANEVIEW || mode == WzFlightViews::WZADDITIONALAIRPLANEVIEW_CABIN);
    return inside ? projectionNear : 1.0;
}

void WzSimFrameDrawing::SimDrawScreen(const WzCockpitIndicationSet &set, const WzFrameOptions &options, const ActualViewMode &view)
{
    const WzFlightConfig &cfg = sim.GetConfig();
    WzProjection first;
    sim.GetViews().GetProjection(first, view);
    const KxVec3 forward = view.viewAttitude.GetForwardVector();

    KxGLParticleManager &particles = viewParticles;
    particles.CleanUp();
    sim.GetParticleStore().AddToParticleManager(particles);
    viewCloudPictures = ChooseCloudPictures(view, first);
    if (viewCloudPictures != nullptr) {
        viewCloudPictures->ReadBack(sim.GetFlightEnvironment().GetSolidClouds(), viewPictureView);
    }
    if (cfg.useParticle == KXTRUE) {
        const WzFlightEnvironment &env = sim.GetFlightEnvironment();
        env.GetSolidClouds().AddToParticleManager(particles, env.GetEnvironment(), env.GetWeather(), forward, view.viewMatrix, first.nearZ, first.farZ,
                                                  ViewConeTangent(first), viewCloudPictures != nullptr ? &viewCloudPictures->GetChosen() : nullptr);
        sim.GetWeaponHolder().AddToParticleManager(particles, sim.CurrentTime());
        for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
            air->AddSmokeToParticleManager(particles, sim.CurrentTime(), cfg.smkRemainTime);
        }
    }
    particles.Sort(view.viewPoint, forward, sim.GetThreadPool());
    device.ReadyParticleSpriteTexture();
    if (device.IsPointSpriteAvailable() == KXTRUE) {
        particles.MakeBufferForTriangle(forward, WzParticleStore::spriteTileWidth, WzParticleStore::spriteNearDepth);
        particles.MakeBufferForPointSprite(WzParticleStore::spriteNearDepth);
    } else {
        particles.MakeBufferForTriangle(forward, WzParticleStore::spriteTileWidth, first.farZ);
    }

    SimDrawPrepare(view);
    const WzWeather &weather = sim.GetFlightEnvironment().GetWeather();
    const KXBOOL fog = weather.GetFog();
    if (fog == KXTRUE) {
        device.FogOn(sim.GetFlightEnvironment().GetFogColor(), view.fogVisibility);
    }
    SimPrepareModels(view.viewPoint);
    if (device.IsShadowMapAvailable() == KXTRUE) {
        SimDrawShadowMap(view);
    }
    SimRefreshCloudPictures();
    DepthSlice slice[maxNumDepthSlice], share[maxNumDepthSlice];
    const int nSlice = MakeViewSlices(slice, view);
    MakeDepthShares(slice, nSlice, share);
    const bool interiorMarked = nSlice > 1 && SimMarkInteriorCover(view, slice[nSlice - 1]);
    const WzProjection background = SimDrawPrepareBackground(view);
    SimDrawBackground(view, background);
    if (fog == KXTRUE) {
        device.FogOff();
    }

    // Every slice draws with the test of the interior's marks on, also where none are made
    // (the test then passes everywhere): the renderer makes each program's code anew for
    // every set of tests that it meets, and would otherwise make them all again in the frame
    // that first marks the interior, a pause of some 400 ms. The nearest slice draws the
    // interior itself: its clear, the marks forgotten, resets them whole.
    for (int i = 0; i < nSlice; ++i) {
        if (interiorMarked && i + 1 == nSlice) {
            device.ForgetInteriorCover();
        }
        const WzProjection prj = SimDrawPrepareRange(view, slice[i].nearZ, slice[i].farZ);
        device.LeaveInteriorCoverUndrawn(KXTRUE);
        SimDrawScreenZBufferSensitive(set, particles, view, prj, share[i]);
    }
    device.LeaveInteriorCoverUndrawn(KXFALSE);
    DisableShadowMaps();

    const WzProjection cockpit = SimDrawPrepareNormal(view);
    if (cfg.drawVirtualJoystick == KXTRUE) {
        SimDrawJoystick(view);
    }
    SimDrawForeground(view, cockpit, set, options);
    SimDrawBlackout(view);
    CountFrame();
    DrawFrameRate();
    viewCloudPictures = nullptr;
}

WzCloudImpostors *WzSimFrameDrawing::ChooseCloudPictures(const ActualViewMode &view, const WzProjection &prj)
{
    if (sim.GetConfig().useParticle != KXTRUE || device.IsPictureTargetAvailable() != KXTRUE || device.IsPointSpriteAvailable() != KXTRUE) {
        return nullptr;
    }
    std::unique_ptr<WzCloudImpostors> &pictures = cloudPictures[pictureViewIndex];
    if (pictures == nullptr) {
        pictures.reset(new WzCloudImpostors);
    }
    viewPictureView = PictureView(view, prj);
    pictureAirplanes.clear();
    for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        pictureAirplanes.push_back(WzCloudImpostors::Body{air->GetPosition(), air->GetApproximatedCollideRadius()});
    }
    pictures->Choose(sim.GetFlightEnvironment().GetSolidClouds(), viewPictureView, view.viewMatrix, ViewConeTangent(prj), pictureAirplanes);
    return pictures.get();
}

// What the view's far-cloud pictures depend on: its fog as its depth slices set it, and the
// field's top, the highest that the ground drawn in its slices reaches (the backdrop's ground
// lies under them, its depth cleared).
WzCloudImpostors::View WzSimFrameDrawing::PictureView(const ActualViewMode &view, const WzProjection &prj) const
{
    const WzFlightEnvironment &env = sim.GetFlightEnvironment();
    WzCloudImpostors::View picture;
    picture.eye = view.viewPoint;
    picture.attitude = view.viewAttitude;
    picture.pixelsPerTangent = prj.projectionPlaneDistance;
    picture.centerX = prj.centerX;
    picture.centerY = prj.centerY;
    device.GetDrawingAreaSize(picture.width, picture.height);
    picture.farZ = prj.farZ;
    picture.env = env.GetEnvironment();
    picture.fog = env.GetWeather().GetFog() == KXTRUE;
    picture.fogColor = FogColorOfWorld();
    picture.fogVisibility = view.fogVisibility;
    if (const WzField *field = sim.GetField()) {
        KxVec3 low, high;
        field->GetPlacedBoundingBox(low, high);
        picture.groundTop = high.y;
    }
    return picture;
}

void WzSimFrameDrawing::SimRefreshCloudPictures(void)
{
    if (viewCloudPictures != nullptr) {
        viewCloudPictures->Refresh(sim.GetFlightEnvironment().GetSolidClouds(), viewPictureView, sim.GetParticleStore());
    }
}

KxColor WzSimFrameDrawing::FogColorOfWorld(void) const
{
    const double grey = (sim.GetFlightEnvironment().GetEnvironment() == WZNIGHT ? 0.1 : 0.6);
    return KxColor(grey, grey, grey);
}

unsigned int WzSimFrameDrawing::PassFlags(const WzFlightConfig &cfg)
{
    return (cfg.drawTransparency == KXTRUE && cfg.drawTransparentLater == KXTRUE) ? 1u : 3u;
}

// The whole world in one slice: the near and far planes of the slice clip it.
void WzSimFrameDrawing::SimDrawScreenZBufferSensitive(const WzCockpitIndicationSet &, const KxGLParticleManager &particles, const ActualViewMode &view,
                                                      const WzProjection &prj, const DepthSlice &share)
{
    const WzFlightConfig &cfg = sim.GetConfig();
    const KXBOOL fog = sim.GetFlightEnvironment().GetWeather().GetFog();
    const KxColor fogColor = FogColorOfWorld();
    if (fog == KXTRUE) {
        device.FogOn(fogColor, view.fogVisibility);
    }
    // When the objects' transparent parts come later, their opaque parts go before the map:
    // the map's fragments behind them then fail the depth test before they are shaded (the
    // airplane's own nose covers a quarter of the cockpit view). Transparent parts drawn with
    // the opaque ones have to blend over the map, so then the map goes first.
    const unsigned int passFlags = PassFlags(cfg);
    if (passFlags != 1u) {
        SimDrawMap(view, prj, 0.0, 0.0);
    }
    objectBatch.Begin(view.viewMatrix);
    SimDrawAirplane(view, prj, passFlags);
    SimDrawGround(view, prj, passFlags);
    objectBatch.End();
    if (passFlags == 1u) {
        SimDrawMap(view, prj, 0.0, 0.0);
    }
    SimDrawWeapons(view, prj, passFlags, KXTRUE);
    SimDrawField(view, prj);
    SimDrawCloudLayer(view);
    if (cfg.useParticle != KXTRUE) {
        device.SetSceneDepthShare(prj, share.nearZ, share.farZ);
        SimDrawSolidClouds(view, prj);
        device.SetSceneDepthShare(prj, prj.nearZ, prj.farZ);
    }
    if (passFlags == 1u) {
        objectBatch.Begin(view.viewMatrix);
        SimDrawAirplane(view, prj, 2u);
        SimDrawGround(view, prj, 2u);
        objectBatch.End();
        SimDrawWeapons(view, prj, 2u, KXFALSE);
    }
    SimDrawShadow(view, prj);
    SimDrawParticles(particles, share);
    device.SetSceneDepthShare(prj, share.nearZ, share.farZ);
    SimDrawExplosions(view);
    SimDrawAirplaneVaporSmoke();
    if (fog == KXTRUE) {
        device.FogOff();
    } else if (view.isInCloud == KXTRUE) {
        SimDrawInCloudOverlay(view, fogColor);
    }
    device.SetSceneDepthShare(prj, prj.nearZ, prj.farZ);
}

// GetProjection with near and far replaced, handed to the scene, the camera set at the eye
// (with the depth buffer cleared when asked), and kept as the last projection values.
WzProjection WzSimFrameDrawing::LimitedProjection(const ActualViewMode &view, double nearZ, double farZ) const
{
    WzProjection prj;
    sim.GetViews().GetProjection(prj, view);
    prj.nearZ = nearZ;
    prj.farZ = farZ;
    prj.UncacheMatrix();
    return prj;
}

WzProjection WzSimFrameDrawing::PrepareProjection(const ActualViewMode &view, double nearZ, double farZ, KXBOOL clearZ)
{
    const WzProjection prj = LimitedProjection(view, nearZ, farZ);
    device.SetSceneProjection(prj);
    device.SetCameraPosition(view.viewPoint, view.viewAttitude, clearZ);
    lastProjectionValues.nearZ = prj.nearZ;
    lastProjectionValues.farZ = prj.farZ;
    lastProjectionValues.fovTangent = prj.halfFovTangent;
    return prj;
}

WzProjection WzSimFrameDrawing::SimDrawPrepare(const ActualViewMode &view)
{
    device.ShowPendingFrame();
    device.ClearScreenAndZBuffer(KxBlack());
    WzProjection own;
    sim.GetViews().GetProjection(own, view);
    const WzProjection prj = PrepareProjection(view, own.nearZ, own.farZ, KXFALSE);  // just cleared
    device.SetDirectionalLight(view.viewPoint, sim.GetConfig().GetLightDirection(), sim.GetFlightEnvironment().GetEnvironment());
    int w = 0, h = 0;
    device.GetWindowSize(w, h);
    hud.SetAreaByCenter(w / 2, (2 * h) / 3, 2 * ((4 * h) / 3) / 3, (2 * h) / 3);
    return prj;
}

// No clear: the prepare has cleared the pane's depth and stencil, and the shadow maps drawn
// since have their own frame buffer.
WzProjection WzSimFrameDrawing::SimDrawPrepareBackground(const ActualViewMode &view)
{
    WzProjection own;
    sim.GetViews().GetProjection(own, view);
    return PrepareProjection(view, own.nearZ, backgroundFar, KXFALSE);
}

WzProjection WzSimFrameDrawing::SimDrawPrepareRange(const ActualViewMode &view, double nearZ, double farZ)
{
    device.FlushScene();
    return PrepareProjection(view, nearZ, farZ, KXTRUE);
}

// Depth and stencil are cleared only for a foreground that tests depth: the 2D drawing
// after the slices leaves them alone, and the next frame clears them first.
WzProjection WzSimFrameDrawing::SimDrawPrepareNormal(const ActualViewMode &view)
{
    device.FlushScene();
    WzProjection own;
    sim.GetViews().GetProjection(own, view);
    return PrepareProjection(view, own.nearZ, own.farZ, IsForegroundDepthTested(view) ? KXTRUE : KXFALSE);
}

// The frame is shown when the next one begins to draw: the renderer draws this one while the
// next simulation step runs.
void WzSimFrameDrawing::SimDrawFlush(void)
{
    device.SwapBuffersLater();
    double clock = sim.CurrentTime();
    WzPlugInCallWindowBufferSwapped(clock, sim.GetWorldPtr(), &sim);
}

// The replay dialog while it is shown, then the current in-flight dialog, then the end-of-flight
// question over them, in the main window only.
void WzSimFrameDrawing::SimDrawGuiDialog(void)
{
    device.Set2DDrawing();
    const WzReplayDialogBase *replay = sim.GetReplay().GetReplayDialog();
    if (replay != nullptr && sim.GetReplay().IsReplayDialogActive() == KXTRUE) {
        device.ShowDialog(*replay);
    }
    const WzGuiInFlightDialog *dialog = sim.GetCurrentInFlightDialog();
    if (dialog != nullptr && device.IsMainWindowActive() == KXTRUE) {
        device.ShowDialog(*dialog);
    }
    const WzContinueQuestion *question = static_cast<const WzSimulation &>(sim).GetRun().GetContinueDialog();
    if (question != nullptr && device.IsMainWindowActive() == KXTRUE) {
        device.ShowDialog(question->GetDialog());
    }
    device.FlushScene();
}

// The rate counts views: with split halves or sub windows it counts each.
void WzSimFrameDrawing::CountFrame(void)
{
    ++frameCount;
    const long long t = device.SubSecondTimer();
    if (t > fpsNextMeasureMs) {
        framePerSecond = (double)frameCount / ((double)(t - fpsLastMeasureMs) / 1000.0);
        fpsLastMeasureMs = t;
        frameCount = 0;
        fpsNextMeasureMs = t + 500;
    }
}

void WzSimFrameDrawing::DrawFrameRate(void)
{
    if (sim.GetConfig().showFps != KXTRUE || device.IsMainWindowActive() != KXTRUE) {
        return;
    }
    char text[256];
    std::snprintf(text, sizeof(text), "%.2lf FPS", framePerSecond);
    int w = 0, h = 0;
    device.GetWindowSize(w, h);
    device.Set2DDrawing();
    device.Flat().AddText(0, h - 2, text, KxWhite());
    device.Flush2D();
}
