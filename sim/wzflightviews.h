#ifndef WZ_SIM_WZFLIGHTVIEWS_H
#define WZ_SIM_WZFLIGHTVIEWS_H

#include <cmath>

#include "app/wzcontrolfunction.h"
#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxdefs.h"
#include "base/kxmatrix4x4.h"
#include "base/kxvec3.h"
#include "world/wzusercontrol.h"

class WzAirplane;
class WzExistence;
class WzGround;
class WzProjection;
class WzSimulation;
class WzVisualSrf;

// Where each window of a flight looks from. The user's view functions, the sub-menus, the
// demonstrations and the network modes set the modes requested of the main window and the
// two sub windows; once a step the decision turns each into the ActualViewMode that all
// drawing reads: the eye of the mode, its view matrix, whether it is in a cloud, its fog and
// its shadow cascades. The views also keep the objects the outside views look at, the eye
// points of the automatic and tower views, the outside views' turn and distance, the ghost
// view's speed and the user's zoom, and answer the projection and the instruments of a view.
//
// The flight (WzSimulation) makes one with itself and owns it for its whole life; the views
// read the flight's objects, settings, weather and controls. Main thread only.
//
// Files: wzflightviews.cpp (the names of the modes, the requested views, the instrument
// switch), wzflightviews_instruments.cpp (what a view shows of the instruments and markers),
// wzflightviews_projection.cpp (the projections), wzflightviews_viewpoint.cpp (the eye
// of every mode and the ghost view), wzflightviews_select.cpp (the view functions, the
// automatic changes and the candidate lists), wzflightviews_decision.cpp (the per-step
// decision of every window with its clouds and shadow cascades).
class WzFlightViews {
public:
    enum WZVIEWMODE : int {
        WZCOCKPITVIEW = 0,
        WZOUTSIDEPLAYERPLANE = 1,
        WZFIXEDPOINTPLAYERPLANE = 2,
        WZVARIABLEPOINTPLAYERPLANE = 3,
        WZFROMTOPOFPLAYERPLANE = 4,
        WZANOTHERAIRPLANE = 5,
        WZMISSILEVIEW = 6,
        WZAIRTOAIRVIEW = 7,
        WZAIRFROMAIRVIEW = 8,
        WZPLAYERPLANEFROMSIDE = 9,
        WZCARRIERVIEW = 10,
        WZTESTVIEW1 = 11,
        WZTESTVIEW2 = 12,
        WZOUTSIDEPLAYER2 = 13,
        WZOUTSIDEPLAYER3 = 14,
        WZBOMBINGVIEW = 15,
        WZTOWERVIEW = 16,
        WZPLAYERTOGNDVIEW = 17,
        WZGNDTOPLAYERVIEW = 18,
        WZSPOTPLANEVIEW = 19,
        WZMYWEAPONVIEW_OLD = 20,
        WZMYWEAPONVIEW_NEW = 21,
        WZBACKMIRRORVIEW = 22,
        WZ45DEGREERIGHTVIEW = 23,
        WZ45DEGREELEFTVIEW = 24,
        WZ90DEGREERIGHTVIEW = 25,
        WZ90DEGREELEFTVIEW = 26,
        WZTELESCOPEVIEW = 27,
        WZLOCKEDTARGETVIEW = 28,
        WZGHOSTVIEW = 29,
        WZAIRTOTOWERVIEW = 30,
        WZAIRTOTOWERVIEWSOLO = 31,
        WZTOWERVIEW_NOMAGNIFY = 32,
        WZVERTICALORBITINGVIEW = 33,
        WZHORIZONTALORBITINGVIEW = 34,
        WZTURNVIEW = 35,
        WZADDITIONALAIRPLANEVIEW = 36,
        WZADDITIONALAIRPLANEVIEW_CABIN = 37,
        WZNUMVIEWMODE = 38
    };
    // The view shown in one window for one step: a plain value. A decision writes only some
    // fields; the others keep the previous step's values.
    class ActualViewMode {
    public:
        ActualViewMode();  // cockpit view at the origin, identity matrices, magnification 1

        WZVIEWMODE viewMode;              // the mode shown (may differ from the requested one)
        double headTurnHeading;           // rad relative to the vehicle, positive left
        double headTurnPitch;             // rad relative to the vehicle
        KxVec3 viewPoint;                 // eye, world, m
        KxAtt3 viewAttitude;              // eye attitude; its forward vector is the look direction
        KxMatrix4x4 viewMatrix;           // world to eye
        double magnification;             // multiplies the user's zoom
        KXBOOL isInCloud;                 // the eye is inside a cloud layer
        double fogVisibility;             // m: 100 inside a cloud, else the weather's
        double viewTargetDistance;        // m from the eye to what it looks at; sizes shadow cascade 0
        KxMatrix4x4 shadowProjection[3];  // orthographic projection of each shadow cascade
        KxMatrix4x4 shadowView[3];        // world to light of each shadow cascade
        // Where each cascade's square was last placed: the light's eye that the view wanted
        // then (or that eye moved along the light to where the square lay), the direction to
        // the light and the cascade's size. The square stays there, widened by its margin,
        // while the eye the view wants lies within that margin of it.
        struct ShadowSquare {
            KxVec3 centre, toLight;
            double halfSize = 0.0, depth = 0.0;  // none placed yet while 0
        };
        ShadowSquare shadowSquare[3];
    };
    // One entry of the cockpit cycle, and one of the carrier and tower cycles (index: a tower
    // view index, or a carrier's search key).
    struct ViewModeAndIndex {
        WZVIEWMODE viewMode;
        int index;
    };
    struct ViewModeAndIndexAndPosition {
        WZVIEWMODE viewMode;
        int index;
        KxVec3 position;  // world, m
    };
    // A shadow-map cascade (0 nearest, 1, 2): the half size of its square window, its depth
    // and the light's back-off from its centre, m; cascade 0 follows the view target's
    // distance within 30 and 200 m.
    struct ShadowCascade {
        double halfSize, depth, backOff;
    };
    // The share of a cascade's half size by which its square reaches beyond what the view
    // needs, on every side and along the light: how far the eye moves before its map is
    // placed again.
    static constexpr double shadowSquareMargin = 0.125;

    explicit WzFlightViews(WzSimulation &sim);  // the views of sim: every window in the cockpit view, no view objects, zoom 1
    WzFlightViews(const WzFlightViews &) = delete;
    WzFlightViews &operator=(const WzFlightViews &) = delete;

    // Names, projections and instruments (wzflightviews.cpp, _projection.cpp, _instruments.cpp)
    static const char *ViewmodeToStr(WZVIEWMODE mode);                        // the mode's name; "Unknown_Viewmode" outside 0 to 37
    static WZVIEWMODE StrToViewmode(const char *str);                         // the mode of that whole name in any case of a to z; 0 for no match
    static void GetStandardProjection(WzProjection &prj);                     // 3D previews outside a flight: the window's perspective, near 0.1 m, far 20000 m
    void GetProjection(WzProjection &prj, const ActualViewMode &view) const;  // the view's perspective in the current drawing area
    unsigned int GetInstrumentDrawSwitch(const ActualViewMode &view) const;   // bits 1 classic HUD, 4 vector HUD, 8 panel; 0 without an airplane
    KXBOOL NeedToDrawInstrument(const ActualViewMode &view) const;            // the user's vehicle shows its instruments in this view
    KXBOOL NeedToDrawGameInfo(const ActualViewMode &view) const;              // the view shows markers and aiming aids
    void FlipShowUserNameMasterSwitch(void);                                  // 1 when it was not 1, else 0
    KXBOOL GetShowUserNameMasterSwitch(void) const { return showUserNameMasterSwitch; }

    // The view objects that outside views look at (null: the player's airplane); a deleted
    // object is forgotten
    WzAirplane *GetViewTargetAirplane(void) const { return viewTargetAirplane; }
    void SetViewTargetAirplane(WzAirplane *air) { viewTargetAirplane = air; }
    WzAirplane *GetViewSecondAirplane(void) const { return viewSecondAirplane; }
    void SetViewSecondAirplane(WzAirplane *air) { viewSecondAirplane = air; }
    WzExistence *GetViewReferenceObject(void) const { return viewReferenceObject; }
    void SetViewReferenceObject(WzExistence *obj) { viewReferenceObject = obj; }
    void ForgetObject(const WzExistence *obj);  // every view object that is obj becomes null

    // Requested views and their state
    void SetMainWindowViewMode(WZVIEWMODE mode, int index = 0);  // the main window's mode (index: with mode 36, the additional viewpoint)
    WZVIEWMODE GetMainWindowViewMode(void) const { return mainWindowViewMode; }
    int GetMainWindowViewIndex(void) const { return mainWindowViewIndex; }
    void SetSubWindowViewMode(int subWindow, WZVIEWMODE mode);  // sub window 0 or 1 (no other index is passed)
    WZVIEWMODE GetSubWindowViewMode(int subWindow) const { return subWindowViewMode[subWindow & 1]; }
    const ActualViewMode &GetMainWindowActualViewMode(void) const { return mainWindowActualViewMode; }
    ActualViewMode &GetMainWindowActualViewMode(void) { return mainWindowActualViewMode; }
    const ActualViewMode &GetSubWindowActualViewMode(int subWindow) const { return subWindowActualViewMode[subWindow & 1]; }
    double GetZoom(void) const { return zoom; }
    void SetZoom(double z) { zoom = z; }
    const KxAtt3 &GetRelViewAttitude(void) const { return relViewAtt; }
    void SetRelViewAttitude(const KxAtt3 &att) { relViewAtt = att; }
    double GetRelViewDist(void) const { return relViewDist; }
    void SetRelViewDist(double dist) { relViewDist = dist; }  // in the followed object's approximate collision radii
    const KxVec3 &GetAutoViewPosition(void) const { return autoViewPosition; }
    void SetAutoViewPosition(const KxVec3 &pos) { autoViewPosition = pos; }
    int GetTowerViewId(void) const { return towerViewId; }
    const KxVec3 &GetTowerViewPosition(void) const { return towerViewPosition; }
    void SetTowerViewPosition(const KxVec3 &pos) { towerViewPosition = pos; }  // the eye of the tower views, m (the demonstrations' cameras)
    double GetGhostViewSpeed(void) const { return ghostViewSpeed; }            // m/s

    // The eye of each mode (wzflightviews_viewpoint.cpp); each changes only the view given
    void SimDecideViewpoint(ActualViewMode &view, WZVIEWMODE mode) const;  // for the boarded vehicle, else the first airplane
    void SimDecideViewpoint_Air(ActualViewMode &view, WZVIEWMODE mode, const WzAirplane *air) const;
    void SimDecideViewpoint_Gnd(ActualViewMode &view, WZVIEWMODE mode, const WzGround *gnd) const;
    void SimDecideViewpoint_Common(ActualViewMode &view, WZVIEWMODE mode) const;  // modes 13, 14, 22 to 26 and 36
    void SimProcessGhostView(double dt);                                          // the main window's free eye steered by the controls for dt s

    // View functions, automatic changes and candidates (wzflightviews_select.cpp)
    void ViewingControl(WZBUTTONFUNCTION fnc, WZUSERCONTROL userControl);             // acts on the view functions; others pass
    void SimAutoViewChange(WZVIEWMODE mode, double dt);                               // the per-step change of the selected view over dt s
    void UpdateViewpointAccordingToPlayerAirplane(const double &dist, KXBOOL force);  // the automatic view position moved ahead when dist (m) away or forced
    KxArray<const WzAirplane *> MakeAvailableViewTargetAirplane(KXBOOL includePlayer) const;  // living airplanes, nearest the user's first
    KxArray<ViewModeAndIndexAndPosition> MakeAvailableILSView(void) const;                    // the carriers that serve as viewpoints
    KxArray<ViewModeAndIndexAndPosition> MakeAvailableTowerView(void) const;                  // every tower view of the field
    KXBOOL CheckNoExtAirView(void) const;  // views of other airplanes are forbidden (not in a replay of recorded airplanes)

    // The per-step decision of every window (wzflightviews_decision.cpp)
    void DecideAllViewPoint(double dt);                                                     // the main window, its automatic change, the open sub windows
    void SimDecideViewpointAndCheckIsInCloud(ActualViewMode &view, WZVIEWMODE mode) const;  // the eye, view matrix, cloud, fog and shadow cascades
    static ShadowCascade GetShadowCascade(int cascade, double viewTargetDistance);

    // The generic cockpit model "aircraft/cockpit1.srf" of the cockpit view, shared by every
    // flight (wzflightviews_cockpit.cpp): loaded by the first flight that finds it absent,
    // kept until FreeGenericCockpit.
    static const WzVisualSrf *GetGenericCockpit(void);  // null when absent
    static void LoadGenericCockpit(void);               // from the program directory when absent; an unreadable file leaves it absent
    static void FreeGenericCockpit(void);               // at the program's end, while the graphics are up
    static const wchar_t *const genericCockpitFile;     // L"aircraft/cockpit1.srf"

private:
    static constexpr double fogVisibilityInCloud = 100.0;  // m seen from inside a cloud
    void DecideShadowCascades(ActualViewMode &view) const;
    void CycleCockpitView(int d);  // d +1 forward, -1 back
    void SelectComputerAirplaneView(int d);
    void CycleFixedViewpoint(KxArray<ViewModeAndIndexAndPosition> candidate, int d);  // the carrier or tower cycle
    void ChangePlayerAirplaneForView(WZUSERCONTROL userControl);
    void DecideTowerView(ActualViewMode &view, WZVIEWMODE mode, const WzExistence &obj) const;
    void DecideLockedTargetViewOfAirplane(ActualViewMode &view, const WzAirplane &air) const;
    void DecideLockedTargetViewOfGround(ActualViewMode &view, const WzGround &gnd, const KxVec3 &userEye) const;

    WzSimulation &sim;                           // the flight whose windows look; the owner
    WzAirplane *viewTargetAirplane = nullptr;    // what the outside views follow
    WzAirplane *viewSecondAirplane = nullptr;    // the other airplane of modes 7 and 8
    WzExistence *viewReferenceObject = nullptr;  // the carrier of mode 10, the ground object of modes 17 and 18

    WZVIEWMODE mainWindowViewMode = WZCOCKPITVIEW;                     // requested mode of the main window
    int mainWindowViewIndex = 0;                                       // with mode 36, which additional viewpoint
    WZVIEWMODE subWindowViewMode[2] = {WZCOCKPITVIEW, WZCOCKPITVIEW};  // requested modes of sub windows 0 and 1
    ActualViewMode mainWindowActualViewMode;                           // the main window's view of this step
    ActualViewMode subWindowActualViewMode[2];                         // the sub windows', kept while closed
    int towerViewId = 0;                                               // the tower view in use, an index of the flight's tower views
    KxVec3 towerViewPosition = KxVec3(0.0, 0.0, 0.0);                  // eye of the tower views, m
    double ghostViewSpeed = 0.0;                                       // m/s along the ghost view's look direction
    KxVec3 autoViewPosition = KxVec3(0.0, 0.0, 0.0);                   // eye point of modes 1 to 3, m
    double zoom = 1.0;                                                 // the user's zoom factor
    KxAtt3 relViewAtt = KxAtt3(0.0, -20.0 * M_PI / 180.0, 0.0);        // attitude of the outside views 13, 14, 19, 33 to 35
    double relViewDist = 2.0;                                          // their distance in approximate collision radii
    KXBOOL showUserNameMasterSwitch = KXTRUE;                          // the markers may name the users
};

#endif
