// The mission pilot's decision and control steps and its calls to the supply trucks.

#include <cmath>

#include "ai/wzautodrivers.h"
#include "ai/wzmissionautopilot.h"
#include "app/wzsimulationlookup.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

const double evasiveBank = 1.2217304763960306;  // rad, 70 deg
// Given to BankController as its rate limit, large enough that the evasive roll is not held back
// by it.
const double noRollRateLimit = 1e32;

}  // namespace

KXBOOL WzMissionAutopilot::InnerDecision(WzAutopilot &inner, WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    // The gate comes first, and the inner decision is skipped when it flew the step. Callers put
    // this call ahead of MissionAccomplished in an && chain, so a gated step cannot end the state
    // through that test.
    if (inner.ControlEmergencyOf(air, dt) == KXTRUE) {
        innerGated = KXTRUE;
        return KXFALSE;
    }
    inner.MakeDecision(air, sim, dt);
    return KXTRUE;
}

void WzMissionAutopilot::InnerControl(WzAutopilot *inner, WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    // The mark was set by the decision step, so MakeDecision has to run before ApplyControl in
    // each step. Applying the inner control after a gated decision would overwrite the emergency's
    // commands.
    if (inner != nullptr && innerGated != KXTRUE) {
        inner->ApplyControl(air, sim, dt);
    }
}

KXRESULT WzMissionAutopilot::MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    // Without this reset, one gated step would silence the inner controls in the steps that
    // follow.
    innerGated = KXFALSE;
    if (cached == KXTRUE && cachedField != sim.GetFieldScenery()) {
        Decache();  // the flight's field changed: the region and the field are resolved again
    }
    // Evasion returns before the guard exists, so the state and its time stand still: a holding
    // 100 s old is still 100 s old after six seconds of evading. State decisions resume in the
    // step after the timer runs below zero.
    if (evading == KXTRUE) {
        evasionTimer -= dt;
        if (evasionTimer < 0.0) {
            ClearEmergencyManeuver(air);
        }
        return KXOK;
    }
    // Its destructor runs after DecideState has returned, so sameStateTime, as the states read it,
    // is the time up to the end of the previous step, and a newly entered state starts at 0.
    SameStateGuard guard(*this, dt);
    DecideState(air, sim, dt);
    return KXOK;
}

void WzMissionAutopilot::DecideState(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    const WzAirplaneProperty &prop = air.Prop();
    KXBOOL fuel = KXFALSE, ammo = KXFALSE;
    switch (state) {
    case STATE_INITIAL:
        // Gear down, slow and just above the ground, but not yet on it: the airplane is still
        // dropping onto its wheels, and acting now would take it for airborne. Coming back from
        // settling restarts sameStateTime, so the 0.3 s below then count from the touchdown.
        if (prop.GetLandingGear() > 0.9 && prop.GetAGL() < sim.GetApproximatedCollideRadius(&air) && prop.GetVelocity() < 0.5 && prop.IsOnGround() != KXTRUE) {
            state = STATE_WAITING_FOR_SETTLING;
        } else if (sameStateTime >= 0.3) {
            // The base is resolved before the set-ups, since a sortie begun in the air holds over
            // it.
            Encache(air, sim);
            if (prop.IsOnGround() == KXTRUE) {
                SetUpTaxiing(air, sim);
            } else {
                InitializeInTheAir(air, sim);
            }
        }
        break;
    case STATE_WAITING_FOR_SETTLING:
        if (prop.IsOnGround() == KXTRUE) {
            state = STATE_INITIAL;
        }
        break;
    case STATE_WAIT_FOR_FUELTRUCK: {
        const WzGround *truck = sim.FindNearbySupplyTruck(fuel, ammo, air);
        if (truck != nullptr && truck->Prop().GetVelocity() < KxTolerance) {
            state = STATE_REFUELING;
        }
        break;
    }
    case STATE_REFUELING:
        // ControlState loads from 5 s on, so a truck in reach has about five seconds to serve the
        // airplane. The state ends at 10 s whether or not anything was loaded.
        if (sameStateTime >= 10.0) {
            state = STATE_DISMISS_FUELTRUCK;
            fuelTruckDismissed = KXFALSE;
        }
        break;
    case STATE_DISMISS_FUELTRUCK:
        // If this pilot called no truck there is none to send home, and taxiing starts at once.
        // Otherwise it waits more than 5 s and until no supply truck is nearby.
        if (fuelTruckCalled != KXTRUE || (sameStateTime > 5.0 && sim.FindNearbySupplyTruck(fuel, ammo, air) == nullptr)) {
            SetUpTaxiing(air, sim);
        }
        break;
    case STATE_TAXI_ON_CARRIER:
        if (taxiingAP != nullptr && InnerDecision(*taxiingAP, air, sim, dt) == KXTRUE && taxiingAP->MissionAccomplished(air, sim) == KXTRUE &&
            GetNumAirplaneInMissionOrTakingOff(air, sim) < nMustBeInTheAir) {
            state = STATE_REFUELING_ON_CARRIER;
        }
        break;
    case STATE_TAXI_FOR_TAKEOFF:
        DecideTaxiForTakeOff(air, sim, dt);
        break;
    case STATE_TAKEOFF:
        if (takeOffAP != nullptr && InnerDecision(*takeOffAP, air, sim, dt) == KXTRUE && takeOffAP->MissionAccomplished(air, sim) == KXTRUE) {
            if (readiness == READINESS_ALERT) {
                SetUpMission(air, sim);
                state = STATE_IN_MISSION;
            } else {
                SetUpHolding(air, sim);
            }
        }
        break;
    case STATE_HOLDING:
        DecideHolding(air, sim, dt);
        break;
    case STATE_RTB:
        SetUpEvasiveManeuverIfMissileIsChasing(air, sim);
        // The destination is moved before the cruise pilot decides, so it steers for the ship's
        // present position.
        FollowCarrier(sim, comeBackAlt);
        if (cruiseAP != nullptr) {
            InnerDecision(*cruiseAP, air, sim, dt);
        }
        // SetUpApproach changes the state only when a landing aid suits the wind. Until then the
        // airplane stays in the return leg and the set-up is tried again at each step within
        // approachDist.
        if (HorizontalDistance(air.GetPosition(), GetBasePoint(sim)) < approachDist) {
            SetUpApproach(air, sim);
        }
        break;
    case STATE_APPROACH:
        if (landingAP != nullptr) {
            InnerDecision(*landingAP, air, sim, dt);
            if (prop.GetFlightState() == WZGROUNDSTATIC) {
                state = STATE_STATIONARY;
            }
        }
        break;
    case STATE_STATIONARY:
        DecideStationary(air, sim);
        break;
    case STATE_REFUELING_ON_CARRIER:
        if (sameStateTime >= 10.0) {
            // With nMustBeInTheAir at 2 and one team mate counted, the airplane goes; with two
            // counted it stays here, and the test is repeated each step.
            const KXBOOL go = readiness == READINESS_ALERT ? (GetNumAirplaneInMissionOrTakingOff(air, sim) < nEngage ? KXTRUE : KXFALSE)
                                                           : (GetNumAirplaneInHoldingOrTakingOff(air, sim) < nMustBeInTheAir ? KXTRUE : KXFALSE);
            if (go == KXTRUE) {
                SetUpForTakeOff(air, sim);
            }
        }
        break;
    default:
        break;  // STATE_IN_MISSION belongs to the kind; STATE_ERROR is final
    }
}

void WzMissionAutopilot::DecideTaxiForTakeOff(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    if (taxiingAP == nullptr) {
        return;
    }
    KXBOOL go = KXFALSE;
    if (readiness == READINESS_ALERT) {
        go = StartMissionCondition(air, sim) == KXTRUE && GetNumAirplaneInMissionOrTakingOff(air, sim) < nEngage ? KXTRUE : KXFALSE;
    } else {
        go = GetNumAirplaneInHoldingOrTakingOff(air, sim) < nMustBeInTheAir ? KXTRUE : KXFALSE;
    }
    // Set before the taxi decision, so that the decision already obeys this step's answer: the
    // airplane stops short of the runway while it has no leave to go.
    taxiingAP->SetHoldShortOfRunway(go == KXTRUE ? KXFALSE : KXTRUE);
    if (InnerDecision(*taxiingAP, air, sim, dt) == KXTRUE && taxiingAP->MissionAccomplished(air, sim) == KXTRUE &&
        GetNumAirplaneInMissionOrTakingOff(air, sim) < nMustBeInTheAir) {
        SetUpForTakeOff(air, sim);
    }
}

void WzMissionAutopilot::DecideHolding(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    SetUpEvasiveManeuverIfMissileIsChasing(air, sim);
    FollowCarrier(sim, holdingAlt);
    // The return is tested before the mission, so an airplane short of fuel or weapons is not sent
    // out even when the launch condition holds. The cruise pilot decides only if neither change is
    // made.
    if (sameStateTime >= holdingTime || CheckReturnToBaseCondition(air) == KXTRUE) {
        SetUpRTB(air, sim);
    } else if (StartMissionCondition(air, sim) == KXTRUE && GetNumAirplaneInMissionOrTakingOff(air, sim) < nEngage) {
        SetUpMission(air, sim);
        state = STATE_IN_MISSION;
    } else if (cruiseAP != nullptr) {
        InnerDecision(*cruiseAP, air, sim, dt);
    }
}

void WzMissionAutopilot::DecideStationary(WzAirplane &air, WzSimulationLookup &sim)
{
    KXBOOL fuel = KXFALSE, ammo = KXFALSE;
    // On a carrier no truck is looked for here; refuelling there has its own state after the taxi.
    // Both truck branches clear fuelTruckCalled: beside a truck, the dismissal then sends nobody
    // home, and with one elsewhere on the ramp, ControlState sees that it still has to call it.
    if (air.Prop().OnThisCarrier() != nullptr) {
        SetUpTaxiing(air, sim);
    } else if (sim.FindNearbySupplyTruck(fuel, ammo, air) != nullptr) {
        state = STATE_REFUELING;
        fuelTruckCalled = KXFALSE;
    } else if (sim.FindNearestSupplyTruckInTheSameRamp(air.GetPosition()) != nullptr) {
        state = STATE_WAIT_FOR_FUELTRUCK;
        fuelTruckCalled = KXFALSE;
    } else {
        SetUpTaxiing(air, sim);
    }
}

void WzMissionAutopilot::FollowCarrier(const WzSimulationLookup &sim, const double &altitude)
{
    // For an airport the carrier stays null and the destination given by the set-up is kept.
    const WzExistence *carrier = homeBase.GetType() == WzSimInfo::BASE_CARRIER ? GetCachedCarrier(sim) : nullptr;
    if (carrier != nullptr && cruiseAP != nullptr) {
        const KxVec3 ship = sim.GetPosition(carrier);
        cruiseAP->SetSingleDestination(ship.x, altitude, ship.z);
    }
}

KXRESULT WzMissionAutopilot::ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    if (evading == KXTRUE) {
        ControlEvasion(air, dt);
        return KXOK;
    }
    // Neutral comes before the state's control, so that whatever attitude the state commands is
    // given last.
    air.Prop().NeutralDirectAttitudeControl();
    ControlState(air, sim, dt);
    return KXOK;
}

// Six seconds at full power: banked one way for the first two, the other for the last four,
// at the evasive load factor; a flare at 1 s and every 4 s after.
void WzMissionAutopilot::ControlEvasion(WzAirplane &air, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    flareTimer -= dt;
    // The button is released and pressed again to make a new press for each flare. With the first
    // interval at 1 s, flares fall just after 1 s and 5 s; the next would come at 9 s, after the
    // evasion has ended.
    if (flareTimer < 0.0) {
        prop.SetDispenseFlareButton(KXFALSE);
        prop.SetDispenseFlareButton(KXTRUE);
        flareTimer = 4.0;
    }
    prop.TurnOffSpeedController();
    prop.SetThrottle(1.0);
    prop.SetAfterburner(KXTRUE);
    // The timer counts down from 6, so a value of 4 or more means the first two seconds.
    prop.BankController(evasionTimer >= 4.0 ? -evasiveBank : evasiveBank, noRollRateLimit);
    prop.GController(evasiveGLimit);
}

void WzMissionAutopilot::ControlState(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    switch (state) {
    case STATE_WAIT_FOR_FUELTRUCK:
        StayStill(air);
        // The flag is set only once a truck was found, so the call is repeated each step until
        // then.
        if (fuelTruckCalled != KXTRUE) {
            CallSupplyTruck(air, sim);
        }
        break;
    case STATE_REFUELING:
    case STATE_REFUELING_ON_CARRIER:
        StayStill(air);
        if (sameStateTime >= 5.0) {
            Refuel(air, sim);
        }
        break;
    case STATE_DISMISS_FUELTRUCK:
        StayStill(air);
        // The flag limits the order to one per dismissal; DecideState cleared it on entering this
        // state.
        if (fuelTruckCalled == KXTRUE && fuelTruckDismissed != KXTRUE) {
            WzSendServingSupplyTrucksHome(sim, air);
            fuelTruckDismissed = KXTRUE;
        }
        break;
    case STATE_TAXI_ON_CARRIER:
    case STATE_TAXI_FOR_TAKEOFF:
        InnerControl(taxiingAP, air, sim, dt);
        break;
    case STATE_TAKEOFF:
        InnerControl(takeOffAP, air, sim, dt);
        break;
    case STATE_HOLDING:
        prop.TurnOffSpeedController();
        if (cruiseAP != nullptr) {
            cruiseAP->SetThrottle(0.8);
            cruiseAP->SetUseAfterburner(KXFALSE);
        }
        InnerControl(cruiseAP, air, sim, dt);
        break;
    case STATE_IN_MISSION:
        break;  // the kind's own control
    case STATE_RTB:
        InnerControl(cruiseAP, air, sim, dt);
        // These settings follow the cruise pilot's control so that they replace any throttle it
        // chose. The afterburner burns for the first 120 s of the leg, then full throttle goes on
        // without it.
        prop.TurnOffSpeedController();
        prop.SetFlap(0.0);
        prop.SetBrake(0.0);
        prop.SetSpoiler(0.0);
        prop.SetThrottle(1.0);
        prop.SetAfterburner(sameStateTime < 120.0 ? KXTRUE : KXFALSE);
        break;
    case STATE_APPROACH:
        InnerControl(landingAP, air, sim, dt);
        break;
    default:
        StayStill(air);  // initial, settling, stationary and error
        break;
    }
}

void WzMissionAutopilot::CallSupplyTruck(const WzAirplane &air, WzSimulationLookup &sim)
{
    WzGround *truck = sim.FindNearestSupplyTruckInTheSameRamp(air.GetPosition());
    if (truck != nullptr) {
        WzCallSupplyTruck(sim, *truck, &air);
        fuelTruckCalled = KXTRUE;
    }
}

void WzMissionAutopilot::Refuel(WzAirplane &air, const WzSimulationLookup &sim)
{
    KXBOOL fuel = KXFALSE, ammo = KXFALSE;
    // The search also fills the two flags, which decide what is loaded. It is repeated at each
    // step, so a truck that arrives after the first 5 s can still serve.
    if (sim.FindNearbySupplyTruck(fuel, ammo, air) == nullptr) {
        return;
    }
    if (fuel == KXTRUE) {
        air.Prop().LoadFuel();
    }
    if (ammo == KXTRUE) {
        air.RecallReloadCommandOnly();
    }
}
