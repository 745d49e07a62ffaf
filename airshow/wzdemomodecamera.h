#ifndef WZ_AIRSHOW_WZDEMOMODECAMERA_H
#define WZ_AIRSHOW_WZDEMOMODECAMERA_H

#include "base/kxdefs.h"
#include "sim/wzdemomodeinfo.h"

class WzAirplane;
class WzSimulation;

// The cameras of the demonstrations: at each change of view they set the flight's view
// state (view mode, view target and second airplane, view ground object, tower point, the
// outside views' relative attitude and distance) and, for cockpit and chase views, the
// airplane the player boards; the flight's view decision realises the view every frame.
// Random choices draw from WzRand. Main thread only.
//
// Files: wzdemomodecamera.cpp (dogfight), wzdemomodecamera_airshow.cpp,
// wzdemomodecamera_landing.cpp, wzdemomodecamera_flyby.cpp.

// Dogfight
// The pair to watch: the active dogfight-piloted airplane of the highest G limit (an equal
// one replaces the earlier with a chance of 49 in 100) and its living target, else the first
// living airplane of another side; which of the two is the view target is drawn. KXOK with
// both written, 0 with neither written when there is no pair.
KXRESULT DemoModeReconsiderViewTarget(WzSimulation &sim, WzAirplane *&viewTarget, WzAirplane *&viewSecond);
// The player boards first when its property is active, else second when it is alive, else
// stays (either may be null). KXOK.
KXRESULT DemoModeReconsiderPlayerAirplane(WzSimulation &sim, WzAirplane *first, WzAirplane *second);

// Air show
// One of the acro type's options drawn; some offered or changed only as far as the figure of
// the team's air-show pilots has gone. A recipe that finds no airplane leaves the view as it
// was. KXOK.
KXRESULT DemoModeReconsiderAcrobatViewMode(WzSimulation &sim, WzDemoModeInfo &info);
// The recipes, each on air or, for null, an airplane of its own choice; 0, nothing changed,
// when they find none. The tower views: air, else position 4, else 1, else one drawn; the
// tower point is the info's reference point.
KXRESULT DemoModeSetAcrobatViewModeTowerToAirplane(WzSimulation &sim, WzDemoModeInfo &info, WzAirplane *air);
KXRESULT DemoModeSetAcrobatViewModeAirplaneToTower(WzSimulation &sim, WzDemoModeInfo &info, WzAirplane *air);
// The player boards air, else one drawn among the positive positions, else the negative
// ones: the cockpit view by its position (1 the rear mirror, 2 and 5 right, 3 and 6 left,
// others straight ahead), or the chase view twice its size behind it.
KXRESULT DemoModeSetAcrobatViewModeCockpitView(WzSimulation &sim, WzDemoModeInfo &info, WzAirplane *air);
KXRESULT DemoModeSetAcrobatViewModeOutsideView3(WzSimulation &sim, WzDemoModeInfo &info, WzAirplane *air);

// Landing
// The view of a landing demonstration drawn among the candidates that the info's flags
// allow and the phase of the player's landing pilot suits. 0, nothing changed, when the
// player boards no airplane; else KXOK.
KXRESULT DemoModeReconsiderLandingViewMode(WzSimulation &sim, WzDemoModeInfo &info);

// Airliner fly-by
// The player boards an airliner drawn among slots 1 to 3 in the air (else among the active
// ones), the view target; then a view drawn among those the info's flags allow: cockpit;
// turn, chase and (from 150 m up) orbiting views at a drawn angle; ground-to-air and
// air-to-ground views of the reference object within 2500 m and of the first tower view
// within 5000 m; air-to-air views with the other of slots 1 and 2 when both are filled.
// KXERR when there is no airliner to look at, or no view (the boarding stays); else KXOK.
KXRESULT DemoModeReconsiderConcordeFlyByViewMode(WzSimulation &sim, WzDemoModeInfo &info);

#endif
