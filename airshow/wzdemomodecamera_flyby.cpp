// The airliner fly-by's camera: an airliner drawn to look at, then one of the views that the
// info's flags allow and the scene offers.

#include <cmath>

#include "airshow/wzdemomodecamera.h"
#include "app/wzrandom.h"
#include "base/kxarray.h"
#include "sim/wzflightviews.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"

namespace {

using VIEW = WzFlightViews::WZVIEWMODE;
typedef KxArray<VIEW, 64> FlyByViewList;

const double orbitFloor = 150.0;       // m: the orbiting views only above it
const double refObjectRange = 2500.0;  // m from the view target
const double towerViewRange = 5000.0;  // m from the view target
const int numFlyByAirliner = 3;        // slots 1 to 3

// The airliners of slots 1 to 3 that exist and are active, only those in the air unless none is.
KxArray<WzAirplane *, numFlyByAirliner> CandidateAirliners(const WzDemoModeInfo &info)
{
    KxArray<WzAirplane *, numFlyByAirliner> flying, active;
    for (int k = 0; k < numFlyByAirliner; ++k) {
        WzAirplane *air = info.formationPos[k];
        if (air == nullptr || air->Prop().IsActive() != KXTRUE) {
            continue;
        }
        active.AppendItem(air);
        if (air->Prop().GetFlightState() != WZGROUNDSTATIC) {
            flying.AppendItem(air);
        }
    }
    return flying.GetN() > 0 ? flying : active;
}

void AppendIf(FlyByViewList &list, KXBOOL flag, VIEW view)
{
    if (flag == KXTRUE) {
        list.AppendItem(view);
    }
}

// The outside views around the target at a drawn angle: from any side, up to 30 deg above.
void AppendSpotPlaneViews(WzSimulation &sim, FlyByViewList &list, const WzAirplane &target)
{
    const double h = (double)(WzRand() % 1000) * 2.0 * M_PI / 1000.0;
    const double p = (double)(WzRand() % 1000) * (-M_PI / 6.0) / 1000.0;
    sim.GetViews().SetRelViewAttitude(KxAtt3(h, p, 0.0));
    list.AppendItem(WzFlightViews::WZTURNVIEW);
    list.AppendItem(WzFlightViews::WZOUTSIDEPLAYER2);
    list.AppendItem(WzFlightViews::WZOUTSIDEPLAYER3);
    if (target.GetPosition().y >= orbitFloor) {
        list.AppendItem(WzFlightViews::WZVERTICALORBITINGVIEW);
        list.AppendItem(WzFlightViews::WZHORIZONTALORBITINGVIEW);
    }
}

// The views from and toward the ground: the reference object when near, the first near
// tower view (which becomes the tower views' eye).
void AppendGroundViews(WzSimulation &sim, FlyByViewList &list, const WzDemoModeInfo &info, const WzAirplane &target)
{
    if (info.refObj != nullptr && (info.refObj->GetPosition() - target.GetPosition()).GetLength() <= refObjectRange) {
        sim.GetViews().SetViewReferenceObject(info.refObj);
        AppendIf(list, info.useGroundToPlayerView, WzFlightViews::WZGNDTOPLAYERVIEW);
        AppendIf(list, info.usePlayerToGroundView, WzFlightViews::WZPLAYERTOGNDVIEW);
    }
    for (int k = 0; k < sim.GetNumTowerView(); ++k) {
        const KxVec3 &tower = sim.GetTowerView(k);
        if ((tower - target.GetPosition()).GetLength() <= towerViewRange) {
            sim.GetViews().SetTowerViewPosition(tower);
            AppendIf(list, info.useGroundToPlayerView, WzFlightViews::WZTOWERVIEW);
            AppendIf(list, info.usePlayerToGroundView, WzFlightViews::WZAIRTOTOWERVIEW);
            AppendIf(list, info.usePlayerToGroundView, WzFlightViews::WZAIRTOTOWERVIEWSOLO);
            break;
        }
    }
}

}  // namespace

KXRESULT DemoModeReconsiderConcordeFlyByViewMode(WzSimulation &sim, WzDemoModeInfo &info)
{
    const KxArray<WzAirplane *, numFlyByAirliner> airliners = CandidateAirliners(info);
    if (airliners.GetN() == 0) {
        return KXERR;
    }
    WzAirplane *target = airliners[WzRand() % (long)airliners.GetN()];
    sim.GetViews().SetViewTargetAirplane(target);
    sim.SetPlayerAirplane(target, KXTRUE);

    FlyByViewList list;
    AppendIf(list, info.useCockpitView, WzFlightViews::WZCOCKPITVIEW);
    if (info.useSpotPlaneView == KXTRUE) {
        AppendSpotPlaneViews(sim, list, *target);
    }
    if (info.useGroundToPlayerView == KXTRUE || info.usePlayerToGroundView == KXTRUE) {
        AppendGroundViews(sim, list, info, *target);
    }
    WzAirplane *first = info.formationPos[0], *second = info.formationPos[1];
    if (first != nullptr && second != nullptr) {
        sim.GetViews().SetViewSecondAirplane(target == first ? second : first);
        AppendIf(list, info.useAirToAirView, WzFlightViews::WZAIRTOAIRVIEW);
        AppendIf(list, info.useAirFromAirView, WzFlightViews::WZAIRFROMAIRVIEW);
    }
    if (list.GetN() == 0) {
        return KXERR;
    }
    const VIEW view = list[WzRand() % (long)list.GetN()];
    sim.GetViews().SetMainWindowViewMode(view);
    if (view == WzFlightViews::WZVERTICALORBITINGVIEW) {
        KxAtt3 att = sim.GetViews().GetRelViewAttitude();
        att.SetB(M_PI / 6.0);
        sim.GetViews().SetRelViewAttitude(att);
    }
    return KXOK;
}
