// The landing demonstration's camera: the views that suit the phase of the approach,
// one drawn at every change of view.

#include <cmath>

#include "ai/wzlandingautopilot.h"
#include "airshow/wzdemomodecamera.h"
#include "app/wzrandom.h"
#include "base/kxarray.h"
#include "base/kxprintf.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightviews.h"
#include "sim/wzsimulation.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "vehicle/wzils.h"

namespace {

using VIEW = WzFlightViews::WZVIEWMODE;
typedef KxArray<VIEW, 256> CandidateList;

// What the camera knows of the landing: the ground object landed on (null without a landing
// pilot or when it has none), the heading to land on, the pilot's phase (-1 without a pilot).
struct LandingSight {
    WzGround *landingGround = nullptr;
    double landingHeading = 0.0;  // rad
    int phase = -1;
};

// With a landing pilot, its ground object and the ILS's landing heading; without one the
// airplane's own heading.
LandingSight SightLanding(WzSimulation &sim, const WzAirplane &air)
{
    LandingSight sight;
    sight.landingHeading = air.GetAttitude().h();
    const WzAutopilot *pilot = air.GetAutopilot();
    if (pilot == nullptr || pilot->Type() != WzAutopilot::TYPE_LANDING) {
        return sight;
    }
    const WzLandingAutopilot *landing = static_cast<const WzLandingAutopilot *>(pilot);
    sight.phase = landing->landingPhase;
    const WzGround *ils = landing->GetIlsTarget(sim.GetLookup());
    sight.landingGround = ils != nullptr ? sim.FindGround(ils->SearchKey()) : nullptr;
    const WzAircraftCarrierProperty *carrier = sight.landingGround != nullptr ? sight.landingGround->Prop().GetAircraftCarrierProperty() : nullptr;
    if (carrier != nullptr) {
        KxVec3 pos;
        KxAtt3 att;
        carrier->GetILS()->GetLandingPositionAndAttitude(pos, att);
        sight.landingHeading = att.h();
    }
    return sight;
}

void AppendIf(CandidateList &list, KXBOOL flag, VIEW view)
{
    if (flag == KXTRUE) {
        list.AppendItem(view);
    }
}

// The airplanes other than the player's, one of them drawn; null when there is none.
WzAirplane *DrawOtherAirplane(WzSimulation &sim, const WzAirplane &player)
{
    KxArray<WzAirplane *, 64> other;
    for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (air != &player) {
            other.AppendItem(air);
        }
    }
    return other.GetN() > 0 ? other[WzRand() % other.GetN()] : nullptr;
}

bool UnsuitedToPhase(VIEW view, int phase)
{
    const bool groundView = (view == WzFlightViews::WZGNDTOPLAYERVIEW || view == WzFlightViews::WZCARRIERVIEW);
    if (phase < 7) {
        return groundView || view == WzFlightViews::WZAIRFROMAIRVIEW;
    }
    if (phase == 7) {
        return groundView || view == WzFlightViews::WZAIRTOAIRVIEW;
    }
    return view == WzFlightViews::WZAIRTOAIRVIEW;
}

// The first two candidates always stay; from the last down to the third, an unsuited one
// gives its place to the last.
void FilterByPhase(CandidateList &list, int phase)
{
    for (long i = (long)list.GetN() - 1; i >= 2; --i) {
        if (UnsuitedToPhase(list[i], phase)) {
            list.DeleteBySwapping(i);
        }
    }
}

// A new spot-plane view stands twice the airplane's size behind it along the landing
// heading, 10 deg above, 3 deg off to a side drawn; chosen again it keeps its place.
void ApplySpotPlane(WzSimulation &sim, VIEW previous, double landingHeading)
{
    KxPrintf("Spot Plane\n");
    if (previous == WzFlightViews::WZSPOTPLANEVIEW) {
        return;
    }
    const double side = (WzRand() % 100 < 50 ? -M_PI / 60.0 : M_PI / 60.0);
    sim.GetViews().SetRelViewDist(2.0);
    sim.GetViews().SetRelViewAttitude(KxAtt3(landingHeading + M_PI + side, -M_PI / 18.0, 0.0));
}

}  // namespace

KXRESULT DemoModeReconsiderLandingViewMode(WzSimulation &sim, WzDemoModeInfo &info)
{
    WzAirplane *player = sim.GetPlayerAirplane();
    if (player == nullptr) {
        return KXERR;
    }
    const LandingSight sight = SightLanding(sim, *player);
    CandidateList list;
    AppendIf(list, info.useCockpitView, WzFlightViews::WZCOCKPITVIEW);
    AppendIf(list, info.useSpotPlaneView, WzFlightViews::WZSPOTPLANEVIEW);
    if (sight.phase >= 0) {
        AppendIf(list, info.useCarrierView, WzFlightViews::WZCARRIERVIEW);
        AppendIf(list, info.usePlayerToGroundView, WzFlightViews::WZPLAYERTOGNDVIEW);
        AppendIf(list, info.useGroundToPlayerView, WzFlightViews::WZGNDTOPLAYERVIEW);
    }
    WzAirplane *other = sim.GetNumAirplane() > 1 ? DrawOtherAirplane(sim, *player) : nullptr;
    if (other != nullptr) {
        AppendIf(list, info.useAirToAirView, WzFlightViews::WZAIRTOAIRVIEW);
        AppendIf(list, info.useAirFromAirView, WzFlightViews::WZAIRFROMAIRVIEW);
    }
    if (sight.phase >= 0) {
        FilterByPhase(list, sight.phase);
    }
    if (list.GetN() == 0) {
        list.AppendItem(WzFlightViews::WZCOCKPITVIEW);
        list.AppendItem(WzFlightViews::WZSPOTPLANEVIEW);
    }

    const VIEW previous = sim.GetViews().GetMainWindowViewMode();
    const VIEW view = list[WzRand() % list.GetN()];
    sim.GetViews().SetMainWindowViewMode(view);
    switch (view) {
    case WzFlightViews::WZCOCKPITVIEW:
        KxPrintf("Cockpit View\n");
        break;
    case WzFlightViews::WZAIRTOAIRVIEW:
    case WzFlightViews::WZAIRFROMAIRVIEW:
        sim.GetViews().SetViewTargetAirplane(player);
        sim.GetViews().SetViewSecondAirplane(other);
        break;
    case WzFlightViews::WZCARRIERVIEW:
        KxPrintf("Carrier View\n");
        sim.GetViews().SetViewTargetAirplane(player);
        sim.GetViews().SetViewReferenceObject(sight.landingGround);
        break;
    case WzFlightViews::WZPLAYERTOGNDVIEW:
    case WzFlightViews::WZGNDTOPLAYERVIEW:
        sim.GetViews().SetViewReferenceObject(sight.landingGround);
        break;
    case WzFlightViews::WZSPOTPLANEVIEW:
        ApplySpotPlane(sim, previous, sight.landingHeading);
        break;
    default:
        break;
    }
    return KXOK;
}
