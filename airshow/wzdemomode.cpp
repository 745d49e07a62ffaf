#include "airshow/wzdemomode.h"

#include "ai/wzlandingautopilot.h"
#include "airshow/wzairshowcontrol.h"
#include "airshow/wzconcordeflyby.h"
#include "airshow/wzdemomodecamera.h"
#include "app/wzrandom.h"
#include "base/kxtolerance.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "sim/wzflightrun.h"
#include "sim/wzflightmessages.h"
#include "sim/wzflightviews.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "world/wzautopilot.h"

namespace {

const double dogfightPairWatch = 5.0;    // s that a newly chosen dogfight pair is watched from behind the second
const double dogfightPairLost = 8.0;     // s from losing one of the pair to choosing a new one
const double dogfightEndDelay = 10.0;    // s from one side being out to the end
const double landingEndDelay = 3.0;      // s from the landing airplane's stop to the end
const double airshowEndDelay = 3.0;      // s from an airplane's loss of control to the end
const double landingStoppedSpeed = 0.5;  // m/s at which a landing is over

// The camera of a landing, an air show or a fly-by chooses its next view.
void ReconsiderViewOfKind(WzSimulation &sim, WzDemoModeInfo &info)
{
    switch (info.demoType) {
    case WZDEMOMODE_LANDING:
        DemoModeReconsiderLandingViewMode(sim, info);
        break;
    case WZDEMOMODE_AIRSHOW:
        DemoModeReconsiderAcrobatViewMode(sim, info);
        break;
    case WZDEMOMODE_FLYBY:
        DemoModeReconsiderConcordeFlyByViewMode(sim, info);
        break;
    default:
        break;
    }
}

// The first view of the kind and the first change of view.
void PrepareFirstView(WzSimulation &sim, WzDemoModeInfo &info)
{
    switch (info.demoType) {
    case WZDEMOMODE_DOGFIGHT: {
        sim.GetViews().SetMainWindowViewMode(WzFlightViews::WZAIRTOAIRVIEW);
        WzAirplane *target = sim.GetViews().GetViewTargetAirplane(), *second = sim.GetViews().GetViewSecondAirplane();
        if (DemoModeReconsiderViewTarget(sim, target, second) == KXOK) {
            sim.GetViews().SetViewTargetAirplane(target);
            sim.GetViews().SetViewSecondAirplane(second);
        }
        if (target != nullptr && target->Prop().IsActive() == KXTRUE) {
            sim.SetPlayerAirplane(target, KXTRUE);
        } else if (second != nullptr && second->Prop().IsAlive() == KXTRUE) {
            sim.SetPlayerAirplane(second, KXTRUE);
        }
        info.nextViewChangeTime = 0.0;
        break;
    }
    case WZDEMOMODE_LANDING:
    case WZDEMOMODE_FLYBY:
        ReconsiderViewOfKind(sim, info);
        info.nextViewChangeTime = info.viewChangeInterval;
        break;
    case WZDEMOMODE_AIRSHOW:
        ReconsiderViewOfKind(sim, info);
        info.nextViewChangeTime = info.viewChangeInterval + (double)(WzRand() % 400 - 200) / 100.0;
        break;
    default:
        break;  // no camera work; the schedule stays
    }
}

// The dogfight camera's change: from behind the pair, a new pair seen the other way for a
// while; from that, back behind it with no change scheduled. 0: no pair is left.
int ChangeDogfightView(WzSimulation &sim, WzDemoModeInfo &info)
{
    if (sim.GetViews().GetMainWindowViewMode() != WzFlightViews::WZAIRTOAIRVIEW) {
        sim.GetViews().SetMainWindowViewMode(WzFlightViews::WZAIRTOAIRVIEW);
        info.nextViewChangeTime = 0.0;
        return 1;
    }
    sim.GetViews().SetMainWindowViewMode(WzFlightViews::WZAIRFROMAIRVIEW);
    WzAirplane *target = sim.GetViews().GetViewTargetAirplane(), *second = sim.GetViews().GetViewSecondAirplane();
    if (DemoModeReconsiderViewTarget(sim, target, second) != KXOK) {
        return 0;
    }
    sim.GetViews().SetViewTargetAirplane(target);
    sim.GetViews().SetViewSecondAirplane(second);
    DemoModeReconsiderPlayerAirplane(sim, target, second);
    info.nextViewChangeTime = sim.CurrentTime() + dogfightPairWatch;
    return 1;
}

// 0 when the view change ends the demonstration.
int ChangeView(WzSimulation &sim, WzDemoModeInfo &info)
{
    switch (info.demoType) {
    case WZDEMOMODE_DOGFIGHT:
        return ChangeDogfightView(sim, info);
    case WZDEMOMODE_LANDING:
    case WZDEMOMODE_AIRSHOW:
    case WZDEMOMODE_FLYBY:
        ReconsiderViewOfKind(sim, info);
        info.nextViewChangeTime = sim.CurrentTime() + info.viewChangeInterval;
        return 1;
    default:
        return 1;
    }
}

bool IsMissingOrInactive(const WzAirplane *air)
{
    return air == nullptr || air->Prop().IsActive() != KXTRUE;
}

int DogfightEndRule(WzSimulation &sim, WzDemoModeInfo &info)
{
    const double now = sim.CurrentTime();
    if (!IsDemoTimeScheduled(info.nextViewChangeTime) &&
        (IsMissingOrInactive(sim.GetViews().GetViewTargetAirplane()) || IsMissingOrInactive(sim.GetViews().GetViewSecondAirplane()))) {
        info.nextViewChangeTime = now + dogfightPairLost;
    }
    if (sim.GetRun().DemoModeOneSideWon() == KXTRUE && !IsDemoTimeScheduled(info.terminateTime)) {
        info.terminateTime = now + dogfightEndDelay;
    }
    return 1;
}

// No airplane landing any more: none boarded, not under a landing pilot, turned onto the
// clearing path, or standing.
bool LandingIsOver(const WzAirplane *air)
{
    const WzAutopilot *pilot = air != nullptr ? air->GetAutopilot() : nullptr;
    if (pilot == nullptr || pilot->Type() != WzAutopilot::TYPE_LANDING) {
        return true;
    }
    const bool leftRunway = static_cast<const WzLandingAutopilot *>(pilot)->landingPhase == WzLandingAutopilot::PHASE_CLEARRUNWAY;
    return leftRunway || air->Prop().GetVelocity() <= landingStoppedSpeed;
}

int LandingEndRule(WzSimulation &sim, WzDemoModeInfo &info)
{
    const WzAirplane *air = sim.GetPlayerAirplane();
    if (LandingIsOver(air)) {
        info.endedByUser = KXFALSE;
        return 0;
    }
    if (info.terminateTime <= KxTolerance && air->Prop().IsActive() != KXTRUE) {
        info.terminateTime = sim.CurrentTime() + landingEndDelay;
    }
    return 1;
}

// The show is over when the first airplane's air-show pilot has accomplished its figure;
// an airplane out of control ends it 3 s later, each one found in the step announced.
int AirshowEndRule(WzSimulation &sim, WzDemoModeInfo &info)
{
    const WzAirshowControl *first = WzAirshowControl::GetAirshowAP(sim.FindNextAirplane(nullptr));
    if (first != nullptr && first->accomplished == KXTRUE) {
        info.endedByUser = KXFALSE;
        return 0;
    }
    if (IsDemoTimeScheduled(info.terminateTime)) {
        return 1;
    }
    for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (air->Prop().IsActive() != KXTRUE) {
            info.terminateTime = sim.CurrentTime() + airshowEndDelay;
            sim.GetMessages().AddTimedMessage("An airplane lost control! Aborting the maneuver!");
        }
    }
    return 1;
}

int EndRule(WzSimulation &sim, WzDemoModeInfo &info)
{
    switch (info.demoType) {
    case WZDEMOMODE_DOGFIGHT:
        return DogfightEndRule(sim, info);
    case WZDEMOMODE_LANDING:
        return LandingEndRule(sim, info);
    case WZDEMOMODE_AIRSHOW:
        return AirshowEndRule(sim, info);
    case WZDEMOMODE_FLYBY:
        sim.GetConfig().hideGameInformation = KXTRUE;  // no markers or names over the interior views
        ConcordeFlyByOneStep(sim, info);
        return 1;
    default:
        return 1;
    }
}

// A key or a button of this frame that ends the demonstration, read from the window layer.
bool UserEndsDemonstration(void)
{
    const int key = WzInkey();
    if (DemoModeInputEndsDemonstration(key, 0, 0) == KXTRUE) {
        return true;
    }
    int lb, mb, rb, mx, my;
    const int event = WzGetMouseEvent(lb, mb, rb, mx, my);
    return DemoModeInputEndsDemonstration(0, event, WzGetNumCurrentTouch()) == KXTRUE;
}

}  // namespace

KXBOOL DemoModeInputEndsDemonstration(int key, int mouseEvent, int numTouch)
{
    const bool byKey = (key != 0 && key != WZKEY_ALT);
    const bool byButton = (mouseEvent == WZMOUSEEVENT_LBUTTONDOWN || mouseEvent == WZMOUSEEVENT_RBUTTONDOWN);
    return (byKey || byButton || numTouch > 1) ? KXTRUE : KXFALSE;
}

KXRESULT PrepareRunDemoMode(WzSimulation &sim, WzDemoModeInfo &info, const char *msg, const double &timeLimit)
{
    info.endTime = timeLimit;
    sim.SetDemoCaption(msg);
    sim.GetMessages().ClearTimedMessage();
    sim.GetRun().PrepareRunSimulation();
    if (sim.GetPlayerAirplane() == nullptr) {
        sim.SetPlayerAirplane(nullptr, KXFALSE);
    }
    PrepareFirstView(sim, info);
    info.terminateTime = 0.0;
    info.endedByUser = KXFALSE;
    return KXOK;
}

int DemoModeOneStep(WzSimulation &sim, WzDemoModeInfo &info, KXBOOL record, KXBOOL keepRecord)
{
    WzFlightConfig &cfg = sim.GetConfig();
    cfg.useDelayedCamera = KXTRUE;
    if (info.demoType == WZDEMOMODE_AIRSHOW) {
        cfg.drawPlayerNameAlways = KXFALSE;
    }
    const double now = sim.CurrentTime();
    if ((IsDemoTimeScheduled(info.terminateTime) && now >= info.terminateTime) || (IsDemoTimeScheduled(info.endTime) && now >= info.endTime)) {
        return 0;
    }
    if (UserEndsDemonstration()) {
        info.endedByUser = KXTRUE;
        return 0;
    }
    double dt = sim.GetRun().PassedTime();
    if (info.nextViewChangeTime > KxTolerance && now > info.nextViewChangeTime && ChangeView(sim, info) == 0) {
        return 0;
    }
    sim.SimulateOneStep(dt, WzSimulation::stepDemonstration, record, WzSimulation::stepNotReplaying, WzSimulation::stepFlying, WZUSERCONTROL_FULL,
                        WzSimulation::stepReserved);
    if (keepRecord != KXTRUE) {
        sim.GetRun().DemoModeRipOffEarlyPartOfRecord();
    }
    return EndRule(sim, info);
}

KXRESULT AfterDemoMode(WzSimulation &sim, WzDemoModeInfo &info)
{
    (void)info;  // the run's state stays for the caller to read
    sim.GetRun().AfterSimulation();
    WzFlightRun::ClearKeyBuffer();
    sim.SetDemoCaption(nullptr);  // a kept flight flown or replayed later shows no demonstration message
    return KXOK;
}

KXRESULT PrepareRunDemoMode(WzWorld &world, WzDemoModeInfo &info, const char *msg, const double &timeLimit)
{
    WzSimulation *sim = world.GetSimulation();
    return sim != nullptr ? PrepareRunDemoMode(*sim, info, msg, timeLimit) : KXERR;
}

int DemoModeOneStep(WzWorld &world, WzDemoModeInfo &info, KXBOOL record, KXBOOL keepRecord)
{
    WzSimulation *sim = world.GetSimulation();
    return sim != nullptr ? DemoModeOneStep(*sim, info, record, keepRecord) : 0;
}

KXRESULT AfterDemoMode(WzWorld &world, WzDemoModeInfo &info)
{
    WzSimulation *sim = world.GetSimulation();
    return sim != nullptr ? AfterDemoMode(*sim, info) : KXERR;
}
