#ifndef WZ_SIMDRAW_WZSIMFRAMEDRAWING_H
#define WZ_SIMDRAW_WZSIMFRAMEDRAWING_H

#include <memory>
#include <vector>

#include "app/wzcockpitindicationset.h"
#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxmatrix4x4.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"
#include "cockpit/wzheadupdisplay.h"
#include "cockpit/wzhorizontalradar.h"
#include "cockpit/wzhud2.h"
#include "render/kxglparticlemanager.h"
#include "render/kxshellextbatch.h"
#include "render/wzcommontexture.h"
#include "render/wzopengl.h"
#include "sim/wzflightviews.h"
#include "sim/wzframeoptions.h"
#include "sim/wzsimdrawing.h"
#include "sim/wzsimextensionbase.h"
#include "sim/wzsimulation.h"
#include "simdraw/wzcloudimpostors.h"
#include "simdraw/wzgroundsky.h"
#include "simdraw/wzsimdrawdevice.h"
#include "simdraw/wzshadowmapcasters.h"

// The drawing of a flight's frames: every view of the window in depth slices from far to
// near, the cockpit with its displays, the foreground in window pixels and the in-flight
// dialogs, over the simulation it was made for. It owns the classic and the vector head-up
// displays, the frame statistics and the last projection values; it reads the simulation
// and changes nothing of it. Everything that reaches the screen outside the objects' own
// drawing goes through its WzSimDrawDevice.
//
// The drawings of the world's pieces, the cockpit interiors and the virtual joystick are
// virtual, so that a test can watch the frame's order on a recording device
// without the objects' OpenGL drawing.
//
// File map: wzsimframedrawing.cpp (lifetime, the frame, one view, depth slices, the prepare
// operations, dialogs, the drawing rate), wzsimframedrawing_world.cpp (background, map layer,
// field, objects, vapour and smoke, shadows), wzsimframedrawing_foreground.cpp (the cockpit
// interiors, the vector head-up display, the panel, the 2D dials, the radar, the foreground's
// flat items, the blackout), wzsimframedrawing_marker.cpp (target markers and aiming aids).
//
// Main thread only, with the OpenGL context current while it draws.
class WzSimFrameDrawing : public WzSimDrawing {
public:
    typedef WzFlightViews::ActualViewMode ActualViewMode;
    typedef WzFlightViews::WZVIEWMODE WZVIEWMODE;

    static WzSimDrawing *Make(WzSimulation &sim);  // the drawing of the program's window, the caller owning it

    WzSimFrameDrawing(WzSimulation &sim, WzSimDrawDevice &device);  // sim and device outlive it
    ~WzSimFrameDrawing() override;

    // The frame and one view (wzsimframedrawing.cpp)
    void DrawAllScreen(const WzFrameOptions &options) override;  // every view, dialogs, swap; an extension may take it over
    void SimDrawScreen(const WzCockpitIndicationSet &set, const WzFrameOptions &options, const ActualViewMode &view);
    WzProjection SimDrawPrepare(const ActualViewMode &view);                                  // black clear, projection, camera, light, HUD area
    WzProjection SimDrawPrepareBackground(const ActualViewMode &view);                        // the view's projection out to 40000 m
    WzProjection SimDrawPrepareRange(const ActualViewMode &view, double nearZ, double farZ);  // limited to near and far, m
    WzProjection SimDrawPrepareNormal(const ActualViewMode &view);                            // the view's own projection, for the foreground
    void SimDrawFlush(void);                                                                  // swap, then the plug-in hook
    void SimDrawGuiDialog(void);                                                              // the in-flight dialogs in 2D

    // Depth slices: (near, far) in metres in drawing order, each overlapping the next nearer
    // one by 1 m; "ZBUFFQUAL" 0 or less one slice, 1 two, 2 three, 3 or more five.
    enum { maxNumDepthSlice = 5 };
    struct DepthSlice {
        double nearZ, farZ;
    };
    static int MakeDepthSlices(DepthSlice slice[maxNumDepthSlice], int zbuffQuality, double nearZ, double farZ);  // the count
    static double CoverMargin(double distance);  // m that a slice's marks for the backdrop stay inside its plane at that distance
    int MakeViewSlices(DepthSlice slice[maxNumDepthSlice], const ActualViewMode &view) const;  // the view's, by the settings; the count
    static double NearestSliceNear(WZVIEWMODE mode, double projectionNear);                    // the projection's near in the cockpit views, else 1 m
    // The depths whose blended drawings (particles, explosions, smoke, clouds) each slice
    // draws: from the middle of its overlap with the next nearer slice to the middle of its
    // overlap with the next farther one, the farthest slice's share without end and the nearest
    // one's from the eye. The shares meet without overlapping, so that what lies in two slices'
    // planes is blended once, not twice.
    static void MakeDepthShares(const DepthSlice slice[], int nSlice, DepthSlice share[maxNumDepthSlice]);
    // The world of one depth slice, its projection already set, with the blended drawings of its share
    void SimDrawScreenZBufferSensitive(const WzCockpitIndicationSet &set, const KxGLParticleManager &particles, const ActualViewMode &view,
                                       const WzProjection &prj, const DepthSlice &share);

    // The frame statistics and the last projection
    struct ProjectionValues {
        double nearZ = 0.0, farZ = 0.0, fovTangent = 0.0;  // m, m, tangent of half the field of view
    };
    const ProjectionValues &GetLastProjectionValues(void) const { return lastProjectionValues; }
    double GetFramePerSecond(void) const { return framePerSecond; }  // views a second at the last measurement
    int GetFrameCount(void) const { return frameCount; }             // views since the last measurement
    void ResetFrameRate(void);                                       // every count and time 0, so the next view measures at once

    // The world's pieces (wzsimframedrawing_world.cpp)
    virtual void SimDrawBackground(const ActualViewMode &view, const WzProjection &prj);  // ground and sky
    // The map's and the ground grids' opaque pixels, for the backdrop to leave
    // (WzGroundSky::CoverMarking); first in SimDrawBackground
    virtual void SimMarkBackdropCover(const ActualViewMode &view, const WzProjection &background);
    // In a cockpit view, the interior's opaque pixels, for the depth slices beyond the nearest
    // and the backdrop to leave (render/wzopengl.h); whether they were marked
    virtual bool SimMarkInteriorCover(const ActualViewMode &view, const DepthSlice &nearest);
    virtual void SimDrawMap(const ActualViewMode &view, const WzProjection &prj, double dist1, double dist2);  // the field's map layer
    virtual void SimDrawField(const ActualViewMode &view, const WzProjection &prj);                            // the field's scenery
    // The weapons in flight in one pass, then with calibrator the gun calibrator's points
    virtual void SimDrawWeapons(const ActualViewMode &view, const WzProjection &prj, unsigned int passFlags, KXBOOL calibrator);
    virtual void SimDrawCloudLayer(const ActualViewMode &view);                                    // the weather's cloud layers at the eye
    virtual void SimDrawSolidClouds(const ActualViewMode &view, const WzProjection &prj);          // the solid clouds in view as meshes
    static double ViewConeTangent(const WzProjection &prj);                                        // bounds the view's x and y alike
    virtual void SimDrawAirplaneVaporSmoke(void);                                                  // trails of every airplane
    virtual void SimDrawParticles(const KxGLParticleManager &particles, const DepthSlice &share);  // the view's sorted batch, the slice's share
    virtual void SimDrawExplosions(const ActualViewMode &view);
    virtual void SimDrawInCloudOverlay(const ActualViewMode &view, const KxColor &fogColor);  // the eye inside a cloud, without fog
    virtual void SimDrawAirplane(const ActualViewMode &view, const WzProjection &prj, unsigned int passFlags);
    virtual void SimDrawGround(const ActualViewMode &view, const WzProjection &prj, unsigned int passFlags);
    // Every object's models made ready in whole, once each, and the landing aids' lights
    // coloured for the eye, before the view draws.
    virtual void SimPrepareModels(const KxVec3 &viewPoint);
    virtual void SimDrawShadowMap(const ActualViewMode &view);
    virtual void SimRefreshCloudPictures(void);  // the view's far clouds' pictures that no longer show it, drawn again
    void ListShadowCasters(int index, const WzCommonTexture::ShadowMapRegion &region, const KxMatrix4x4 &lightPrj, const KxMatrix4x4 &lightView);
    // Map index moved by whole texels across its light (from the last view's to lightView's)
    // and drawn again where the move brought texels in and where its casters changed; false,
    // with nothing drawn, when it cannot be moved.
    bool MoveShadowMap(const KxTextureManager::Unit &atlas, const WzCommonTexture::ShadowMapRegion &region, const KxMatrix4x4 &lightPrj,
                       const KxMatrix4x4 &lightView, int index, int shiftX, int shiftY);
    void DrawShadowMap(const KxTextureManager::Unit &atlas, const WzCommonTexture::ShadowMapRegion &region, const KxMatrix4x4 &lightPrj,
                       const KxMatrix4x4 &lightView, int index, const std::vector<KxGLDrawnArea> *parts);
    // Map index's listed casters drawn: the field, then the objects that may cover part (all of
    // them without one), their boxes culled against cullPrj. Returns the vertices that the
    // objects' batch gathered.
    long DrawListedShadowCasters(int index, const KxMatrix4x4 &lightView, const KxMatrix4x4 &cullPrj, const KxGLDrawnArea *part);
    // The casters as caster(who, kind, object or null for the field) takes them, and one drawn
    // into the bound shadow map or into the draw key
    template <class F>
    void ForEachShadowCaster(F &&caster) const;
    void DrawShadowCaster(const void *who, int kind, const KxMatrix4x4 &lightView, const KxMatrix4x4 &lightPrj) const;
    void DrawShadowCasterInBatch(const void *who, int kind, const KxMatrix4x4 &lightView, const KxMatrix4x4 &lightPrj);
    enum { shadowCasterField, shadowCasterAirplane, shadowCasterGround };
    virtual void DisableShadowMaps(void);                                             // the maps of SimDrawShadowMap off again, before the cockpit
    virtual void SimDrawShadow(const ActualViewMode &view, const WzProjection &prj);  // flattened shadows, without shadow maps only
    void SimDrawComplexShadow(const ActualViewMode &view, const WzProjection &prj);

    // What the pieces decide, as plain functions of their inputs
    static int GroundMeshCellSize(double eyeHeight);  // m, by the eye height in m
    // The background's sky: in fog with fog, else the gradation with "HRIZNGRAD", else the plain dome
    static WzGroundSky::SKYKIND BackgroundSky(KXBOOL fog, KXBOOL horizonGradation);
    // The background's ground, sky and horizon colours and specular switch: by day as given
    // with a 0.7 grey horizon, at night a tenth of each with a 0.1 grey horizon and no specular.
    static void BackgroundColors(KxColor &gnd, KxColor &sky, KxColor &horizon, KXBOOL &specular, WZENVIRONMENT env);
    // The detail of an airplane body by "AIRLVODTL": 0 full, 1 coarse, 3 the collision shell,
    // -1 nothing. radius m, viewZoom the view's factor, zoom the user's, dist2 m^2 from the eye.
    static int AirplaneDetail(int airLod, double radius, double viewZoom, double zoom, double dist2);
    static int GroundDetail(int gndLod, double radius, double dist2);  // the same by "GNDLVODTL"
    // A ground object is at least a pixel: radius m, image-plane distance px, distance m
    static KXBOOL IsAtLeastOnePixel(double radius, double planeDistance, double dist);
    static unsigned int PassFlags(const WzFlightConfig &cfg);  // 1 when transparent parts come later, else 3
    // The order in which a pass draws the objects at the given positions, as indices into them:
    // nearest the eye first (equal distances in the given order) in a pass of opaque parts only
    // (passFlags without 2), so that the depth test rejects the pixels of farther objects
    // before they are shaded; the given order in a pass with translucent parts, which blend.
    // The order and the distances it is sorted by go into the arrays given, which keep their
    // room from pass to pass (no heap call once they are large enough).
    struct DrawingOrder {
        std::vector<size_t> indices;
        std::vector<double> dist2;
    };
    static void ObjectDrawingOrder(const std::vector<KxVec3> &positions, const KxVec3 &eye, unsigned int passFlags, DrawingOrder &order);
    KXBOOL MapLightsOn(void) const;  // at night, or by day in fog thinner than "RLDAYVISI" with "DRWLITDAY"

    // The cockpit and the foreground (wzsimframedrawing_foreground.cpp)
    virtual void SimDrawForeground(const ActualViewMode &view, const WzProjection &prj, const WzCockpitIndicationSet &set, const WzFrameOptions &options);
    virtual void SimDrawAircraftInterior(const ActualViewMode &view, const WzProjection &prj, const WzAirplane &air, unsigned int sw,
                                         const WzCockpitIndicationSet &set);
    virtual void SimDrawGroundInterior(const ActualViewMode &view, const WzProjection &prj, const WzGround &gnd, const WzCockpitIndicationSet &set);
    virtual void SimDrawJoystick(const ActualViewMode &view);        // the virtual joystick, in the cockpit view only
    bool IsJoystickDrawn(const ActualViewMode &view) const;          // "DRAWVJSTK" on and the cockpit view
    bool IsInteriorDrawn(const ActualViewMode &view) const;          // the living player's vehicle's interior, in a view that wants it
    bool IsForegroundDepthTested(const ActualViewMode &view) const;  // the joystick, the interior or a plug-in's hook draws
    void SimDrawBlackout(const ActualViewMode &view);                // the G-force vignette and load factor over the cockpit view
    // The load factor that the blackout shows in this view: KXFALSE (g unchanged) unless
    // "GBLACKOUT" is on, the view is the cockpit's, the player's airplane is alive and flown
    // (not played from its record) and its load factor is beyond 9 or -5 G.
    KXBOOL BlackoutLoadFactor(double &g, const ActualViewMode &view) const;
    void SimDrawInstPanel3d(const KxVec3 &eyeRel, const KxVec3 &eyeLocal, const WzCockpitIndicationSet &set);
    void SimDrawHud3d(const KxVec3 &eyeRel, const KxAtt3 &cameraAtt, const WzCockpitIndicationSet &set);
    void SimDraw2dVor1(const WzCockpitIndicationSet &set);
    void SimDraw2dVor2(const WzCockpitIndicationSet &set);
    void SimDraw2dAdf(const WzCockpitIndicationSet &set);
    void SimDrawRadar(const ActualViewMode &view);

    // The foreground's layout and texts, as plain functions of their inputs
    struct ScreenRect {
        int x0, y0, x1, y1;  // window pixels, top left and bottom right
    };
    static ScreenRect RadarRect(int windowWidth);
    struct DialLayout {
        int centerX, centerY[3], radius, innerRadius;  // centres of NAV1, NAV2 and the ADF
    };
    static DialLayout NavDialLayout(int windowWidth);
    struct DamageBar {
        KxColor col;     // of the filled bar
        ScreenRect bar;  // filled, from the top centre
        ScreenRect frame;
    };
    static DamageBar MakeDamageBar(int windowWidth, int strength, int defaultStrength);
    static KxString GroundSpeedText(double speed);  // m/s as "%.0lf km/h = %.0lf mph"

    // Target markers and aiming aids (wzsimframedrawing_marker.cpp): what each draws, then
    // the drawings through the classic head-up display's scene symbols.
    struct TargetMarker {
        enum KIND { CIRCLE, CROSS, DIAGONAL_CROSS } kind = CIRCLE;
        KxMatrix4x4 viewMat;     // world to marker frame
        KxAtt3 viewerAtt;        // attitude the outline faces
        KxVec3 target, lineEnd;  // world, m
        KxColor col;
        KxString label, label2;  // below right, above right
        KXBOOL centreDot = KXFALSE;
        int startDegree = 0, stepDegree = 30;  // 0 and 30 a circle, 90 and 90 a diamond, 45 and 90 a square
    };
    // The markers of a frame in place of those marker held, whose storage and label texts
    // they take again, so that a frame with as many markers takes no heap block.
    void MakeContainerMarkers(KxArray<TargetMarker> &marker, const ActualViewMode &view) const;  // labels, lock boxes, ground target, crosses
    void MakeGunAimMarkers(KxArray<TargetMarker> &marker) const;                                 // gun aim circle and turret cross
    KXBOOL MakeBombingAimMarker(TargetMarker &marker, const ActualViewMode &view) const;         // KXFALSE: no impact marker
    static KxString RelativeSpeedText(double speed);                                             // m/s as knots of 1852 m, "%+.1lfkt" or "%+.0lfkt"
    static void AirplaneLabel(KxString &label, const char *name, const char *speedText);         // "[name]speed", long names cut to 16 and "..."
    // The container's and the gun aim's markers. The renderer makes a program's code at its
    // first draw under each state: until each has drawn a marker, a frame without one draws
    // one behind the eye (the container's with a label), which shows no pixel, so that the
    // first target marked does not wait for the marker's code (some 0.8 s).
    void SimDrawContainer(const ActualViewMode &view);
    void SimDrawGunAim(const ActualViewMode &view);
    void SimDrawBombingAim(const ActualViewMode &view);
    static void DrawTargetMarker(const TargetMarker &marker, KxArray<WzHeadUpDisplay::LabelBox> *placedLabels);  // labels placed among them, if given

    WzHeadUpDisplay &GetHud(void) { return hud; }
    WzHud2 &GetHud2(void) { return hud2; }
    const WzCloudImpostors *GetCloudPictures(int view) const { return cloudPictures[view].get(); }  // view 0 to 3 as they are kept; null before their first use

protected:
    WzSimulation &sim;
    WzSimDrawDevice &device;

private:
    KxArray<WzHeadUpDisplay::LabelBox> placedLabels;       // the container labels of the view being drawn, kept for their storage
    KxArray<TargetMarker> markers;                         // the target markers being drawn, kept for their storage and their labels
    bool containerReadied = false, gunAimReadied = false;  // SimDrawContainer, SimDrawGunAim has drawn a marker
    bool interiorCoverReadied = false;                     // SimMarkInteriorCover has marked an interior
    // The mission-mode extensions' pictures of the window being drawn, kept for their storage
    // and their bitmaps' blocks, which a banner of the same size draws into again.
    KxArray<WzSimExtensionBase::LowerLeftAndBitmap> extensionPictures;

    WzProjection LimitedProjection(const ActualViewMode &view, double nearZ, double farZ) const;           // GetProjection with near and far replaced
    WzProjection PrepareProjection(const ActualViewMode &view, double nearZ, double farZ, KXBOOL clearZ);  // LimitedProjection, set with the camera
    void DrawFrameRate(void);
    void CountFrame(void);
    KxColor FogColorOfWorld(void) const;  // 0.6 grey by day, 0.1 at night
    // The far clouds of the view drawn from pictures, chosen and left out of its particles;
    // null when the device draws no pictures or the clouds are meshes.
    WzCloudImpostors *ChooseCloudPictures(const ActualViewMode &view, const WzProjection &prj);
    WzCloudImpostors::View PictureView(const ActualViewMode &view, const WzProjection &prj) const;
    void DrawTextColumn(const ActualViewMode &view, const WzFrameOptions &options);
    int TextColumnTop(int fontHeight) const;  // below the current in-flight dialog when that covers the column's first line
    void DrawPlayerAirplaneWarnings(const WzAirplane &air, KXBOOL needInstrument, int w, int h);  // runway, death texts, damage bar
    void DrawExtensionPictures(void);  // the mission-mode extensions' pictures over the current drawing target
    int ExtensionPicturesShiftBelowDialog(const KxArray<WzSimExtensionBase::LowerLeftAndBitmap> &pictures) const;  // pixels down
    void DrawMarkersOverWorld(const ActualViewMode &view);  // world camera, depth cleared, then the markers the view shows
    void DrawPromptOrText(int x, int &y, const KxBitmap &bmp, const char *text, const KxColor &col);

    std::unique_ptr<WzSimScreenDevice> ownDevice;  // the screen device when Make made it
    WzHeadUpDisplay hud;                           // classic head-up display; area set for every view
    WzHud2 hud2;                                   // vector head-up display
    WzHorizontalRadar radar;
    WzGroundSky groundSky;              // ground and sky of every view
    KxShellExtBatch objectBatch;        // the objects of one pass, drawn together by renderer; its arrays kept between frames
    KxGLParticleManager viewParticles;  // the particles of the view being drawn; its arrays kept between views and frames
    // The far clouds' pictures of each view of the frame (the main view or its left half, the
    // right half, the two sub windows), made at its first use; the view being drawn and its
    // pictures' view, while it draws them.
    enum { numPictureViews = 4 };
    std::unique_ptr<WzCloudImpostors> cloudPictures[numPictureViews];
    int pictureViewIndex = 0;
    WzCloudImpostors *viewCloudPictures = nullptr;
    WzCloudImpostors::View viewPictureView;
    std::vector<WzCloudImpostors::Body> pictureAirplanes;  // the airplanes that a nearer cloud's picture may not hold, kept between frames
    // The light's matrices and the side that a shadow map was last drawn or keyed with.
    struct ShadowMapView {
        KxMatrix4x4 projection, view;
        int size = 0;                                                                  // none yet
        bool SameProjection(const KxMatrix4x4 &otherProjection, int otherSize) const;  // the same projection and side
        bool Differs(const KxMatrix4x4 &otherProjection, const KxMatrix4x4 &otherView, int otherSize) const;
        // Whether the other view is this one moved across the light by whole texels of the map
        // (the same projection, side, turn and depth), and by how many, right and up.
        bool MovedAcross(const KxMatrix4x4 &otherProjection, const KxMatrix4x4 &otherView, int otherSize, int &shiftX, int &shiftY) const;
    };
    ShadowMapView lastShadowMapView[WzCommonTexture::MAX_NUM_SHADOWMAP];
    // A pass's objects, their positions and drawing order, kept between passes and frames
    std::vector<const WzAirplane *> passAirplanes, orderedAirplanes;
    std::vector<const WzGround *> passGrounds, orderedGrounds;
    std::vector<KxVec3> passPositions;
    DrawingOrder passOrder;
    WzShadowMapCasters shadowMapCasters[WzCommonTexture::MAX_NUM_SHADOWMAP];  // what each map holds, by caster
    uint64_t shadowMapContent[WzCommonTexture::MAX_NUM_SHADOWMAP] = {};       // the atlas's key of each map as last drawn here
    std::vector<KxGLDrawnArea> movedMapParts;                                 // what a moved map draws again, kept between frames
    long shadowMapVertices[WzCommonTexture::MAX_NUM_SHADOWMAP] = {};          // the objects' vertices of each map as last drawn whole
    ProjectionValues lastProjectionValues;
    int frameCount = 0;              // views drawn since the last measurement
    long long fpsLastMeasureMs = 0;  // timer at the last measurement, ms
    long long fpsNextMeasureMs = 0;  // timer of the next measurement, ms
    double framePerSecond = 0.0;
};

#endif
