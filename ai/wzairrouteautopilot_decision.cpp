// The air-route pilot's decision cycle: the state machine, the requests to the air traffic
// sequence before every departure and at every fix, and the approach set-up.
#include <algorithm>
#include <cmath>

#include "ai/wzairrouteautopilot.h"
#include "ai/wzairtrafficsequence.h"
#include "ai/wzgotoposition.h"
#include "ai/wzlandingautopilot.h"
#include "ai/wztakeoffautopilot.h"
#include "ai/wztaxiingautopilot.h"
#include "app/wzsimulationlookup.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

const double settleWait = 0.3;         // s in state 0 before the route is fetched
const double carrierTaxiSettle = 5.0;  // s on the deck before the service may start

// Null and airplanes both come back as null, so a caller tests one pointer. The airplane test has
// to come before the static cast, which takes everything that is not an airplane for a ground
// object.
const WzGround *AsGround(const WzExistence *obj, const WzSimulationLookup &sim)
{
    return (obj != nullptr && sim.IsAirplane(obj) != KXTRUE) ? static_cast<const WzGround *>(obj) : nullptr;
}

}  // namespace

// One step runs the branch of the current state, then updates stateTimer. States without a case
// here fall to the default, where only the timer moves on. The result is KXOK except when
// DecideInitial gives up.
KXRESULT WzAirRouteAutopilot::MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    // The route and the resolved approach paths point into the scenery they were fetched from, so
    // a changed field has to drop them before any branch uses them. A null scenery means nothing
    // has been fetched yet.
    if (scenery != nullptr && sim.GetFieldScenery() != scenery) {
        RestartForNewField();
    }
    // SetUpTaxiForTakeOff refuses to search while this is above zero. It runs down in every state
    // and stops at zero.
    taxiSearchWait = std::max(0.0, taxiSearchWait - dt);
    innerInEmergency = KXFALSE;
    const int before = routeState;
    KXBOOL timerUntouched = KXFALSE;
    KXRESULT result = KXOK;
    const WzAirplaneProperty &prop = air.Prop();
    switch (routeState) {
    case STATE_INITIAL:
        result = DecideInitial(air, sim, timerUntouched);
        break;
    case STATE_PARKED: {
        KXBOOL fuel, ammo;
        // A truck already beside the airplane starts the service at once, one elsewhere on the
        // ramp is called, and with neither the service is skipped. The flag set here decides in
        // STATE_REFUELING whether a truck has to be dismissed before departure.
        if (sim.FindNearbySupplyTruck(fuel, ammo, air) != nullptr) {
            routeState = STATE_REFUELING;
            calledSupplyTruck = KXFALSE;
        } else if (sim.FindNearestSupplyTruckInTheSameRamp(air.GetPosition()) != nullptr) {
            routeState = STATE_CALL_FUELTRUCK;
            calledSupplyTruck = KXTRUE;
        } else {
            DepartWhenAllowed(air, sim);
        }
        break;
    }
    case STATE_WAIT_FOR_FUELTRUCK: {
        KXBOOL fuel, ammo;
        const WzGround *truck = sim.FindNearbySupplyTruck(fuel, ammo, air);
        // Being near is not enough: the truck must also have practically stopped before the
        // service time starts to run.
        if (truck != nullptr && truck->Prop().GetVelocity() < KxTolerance) {
            routeState = STATE_REFUELING;
        }
        break;
    }
    case STATE_REFUELING:
        // The timer started from zero on entry, so it measures the service itself. If the
        // departure is refused the state stays and the timer keeps growing, so the request is
        // repeated at every step.
        if (stateTimer >= serviceTime) {
            if (calledSupplyTruck == KXTRUE) {
                routeState = STATE_DISMISS_FUELTRUCK;
            } else {
                DepartWhenAllowed(air, sim);
            }
        }
        break;
    case STATE_WAIT_FOR_DEPARTURE:
        if (stateTimer >= serviceTime) {
            DepartWhenAllowed(air, sim);
        }
        break;
    case STATE_TAXI_FOR_TAKEOFF: {
        KxVec3 origin, direction;
        // The order of the tests matters: the emergency gate runs first, then the check for
        // completion, and the centre line is read last. If any of them fails the state stays and
        // the next step tries again.
        if (taxi != nullptr && RunInnerDecision(taxi, air, sim, dt) == KXTRUE && taxi->MissionAccomplished(air, sim) == KXTRUE &&
            taxi->GetRunwayCenterLine(origin, direction) == KXOK) {
            SetUpForTakeOff(air, sim, origin, direction);
        }
        break;
    }
    case STATE_TAKEOFF:
        if (takeOff != nullptr && RunInnerDecision(takeOff, air, sim, dt) == KXTRUE && takeOff->MissionAccomplished(air, sim) == KXTRUE) {
            // The leg goes to routeIndex itself, not to the one after it, because the departure
            // set-up has already moved the index past the place being left. The airport stays
            // claimed until the take-off is accomplished.
            SetUpLeg(air, sim, routeIndex);
            ReleaseOccupiedAirportOrFix(air, sim);
        }
        break;
    case STATE_EN_ROUTE:
        if (cruise != nullptr && RunInnerDecision(cruise, air, sim, dt) == KXTRUE) {
            DecideEnRoute(air, sim);
        }
        break;
    case STATE_APPROACH:
        if (landing != nullptr && RunInnerDecision(landing, air, sim, dt) == KXTRUE && prop.GetFlightState() == WZGROUNDSTATIC) {
            DecideAfterLanding(air, sim);
        }
        break;
    case STATE_TAXI_ON_CARRIER:
        // An airplane that has just landed is already static when it enters this state, so
        // standing still counts only once the settling time is over. The service follows, then
        // DepartWhenAllowed checks the catapult again.
        if (taxi != nullptr && RunInnerDecision(taxi, air, sim, dt) == KXTRUE && stateTimer > carrierTaxiSettle && prop.GetFlightState() == WZGROUNDSTATIC) {
            routeState = STATE_REFUELING;
        }
        break;
    case STATE_WAITING_FOR_SETTLING:
        if (prop.IsOnGround() == KXTRUE) {
            routeState = STATE_INITIAL;
        }
        break;
    default:
        break;
    }
    if (timerUntouched != KXTRUE) {
        // Entering a state sets its timer to zero, and staying adds dt: with dt 0.1 the third step
        // after entry leaves 0.3. DecideInitial can suspend this through timerUntouched.
        stateTimer = routeState == before ? stateTimer + dt : 0.0;
    }
    return result;
}

// State 0: settle, wait, fetch the route and set the airplane on it; on the ground a route
// starting here may be adopted instead of one that failed. KXERR when it gives up (state 1).
KXRESULT WzAirRouteAutopilot::DecideInitial(WzAirplane &air, WzSimulationLookup &sim, KXBOOL &timerUntouched)
{
    const WzAirplaneProperty &prop = air.Prop();
    // Gear down, nearly still and lower than its own collision radius, yet not on the ground: the
    // airplane is about to touch down. Without this test it would be initialized as a flying one.
    // Once it is down, state 0 starts again with a fresh wait.
    if (prop.GetLandingGear() > 0.9 && air.GetAGL() < sim.GetApproximatedCollideRadius(&air) && prop.GetVelocity() < 0.5 && prop.IsOnGround() != KXTRUE) {
        routeState = STATE_WAITING_FOR_SETTLING;
        timerUntouched = KXTRUE;
        return KXOK;
    }
    if (stateTimer < settleWait) {
        return KXOK;
    }
    // From here the timer keeps its value, so when another route is adopted and the state stays 0,
    // the next step fetches it without a second settling wait.
    timerUntouched = KXTRUE;
    scenery = sim.GetFieldScenery();
    if (scenery != nullptr && FetchAirRoute(sim, airRouteTag.Txt()) == KXOK) {
        KxPrintf("Fetched Air Route\n");
        if (prop.IsOnGround() == KXTRUE) {
            return InitializeOnTheGround(air, sim);
        }
        return InitializeInTheAir(air, sim) == KXTRUE ? KXOK : KXERR;
    }
    // Recording the failed tag before looking for another route keeps the retries finite. If
    // routes A and B both start here and A fails, the next step tries B; if B fails too, the state
    // becomes STATE_ERROR.
    triedTags.AppendItem(airRouteTag);
    if (prop.IsOnGround() == KXTRUE && AdoptRouteStartingHere(air, sim) == KXTRUE) {
        // A failed fetch has already set STATE_ERROR, so state 0 must be put back for the adopted
        // route to be fetched.
        routeState = STATE_INITIAL;
        return KXOK;
    }
    routeState = STATE_ERROR;
    return KXERR;
}

// airRouteTag is kept, so the same tag is looked up in the new field. Emptying triedTags lets tags
// that failed in the old field be chosen again.
void WzAirRouteAutopilot::RestartForNewField(void)
{
    ClearSubAutopilot();
    scenery = nullptr;
    airRoute = nullptr;
    departureAirportArea = nullptr;
    resolved.CleanUp();
    triedTags.CleanUp();
    occupiedIndex = -1;
    occupyingSegmentType = KxSceneryAirRoute::ROUTE_SEGMENT_NONE;
    occupyingSegmentLabel.Set("");
    routeState = STATE_INITIAL;
    stateTimer = 0.0;
}

// The inner pilot through the emergency gate: KXTRUE when it went on to decide, KXFALSE
// when it is recovering from an emergency (its control step is then left out).
KXBOOL WzAirRouteAutopilot::RunInnerDecision(WzAutopilot *inner, WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    if (inner->ControlEmergencyOf(air, dt) == KXTRUE) {
        innerInEmergency = KXTRUE;
        return KXFALSE;
    }
    inner->MakeDecision(air, sim, dt);
    return KXTRUE;
}

KXBOOL WzAirRouteAutopilot::RequestProceed(const WzAirplane &air, const WzSimulationLookup &sim) const
{
    WzAirTrafficSequence *sequence = sim.GetAirTrafficSequence();
    // Without a traffic sequence every request is granted. Otherwise the airplane asks under its
    // search key for the segment after the current one.
    return sequence == nullptr || sequence->RequestProceed(air.SearchKey(), NextSegmentType(), NextSegmentLabel()) == KXTRUE ? KXTRUE : KXFALSE;
}

// Parked and served: once the sequence allows the next segment, the departure from the
// carrier landed on, else by a taxi path. The index moves past the airport only once the
// departure is set up, so a failing search asks again for the same next segment.
void WzAirRouteAutopilot::DepartWhenAllowed(const WzAirplane &air, WzSimulationLookup &sim)
{
    if (RequestProceed(air, sim) != KXTRUE) {
        return;
    }
    // The carrier set-up moves the index itself, and only when the airplane is lined up on the
    // catapult; the taxi branch has to do it here.
    if (CurrentSegmentType() == KxSceneryAirRoute::ROUTE_SEGMENT_CARRIER) {
        SetUpDepartureFromAircraftCarrier(air, sim);
    } else if (SetUpTaxiForTakeOff(air, sim) == KXOK) {
        IncrementRouteIndexForDeparture(air, sim);
    }
}

void WzAirRouteAutopilot::DecideEnRoute(WzAirplane &air, WzSimulationLookup &sim)
{
    const KxSceneryAirRoute::RouteSegment *seg = Segment(routeIndex);
    if (seg == nullptr) {
        return;
    }
    const KxVec3 d = GetSegmentDestination(sim, routeIndex);
    const KxVec3 &p = air.GetPosition();
    const double distance = sqrt((p.x - d.x) * (p.x - d.x) + (p.z - d.z) * (p.z - d.z));
    const SEGMENTTYPE type = seg->segmentType;
    if (type == KxSceneryAirRoute::ROUTE_SEGMENT_AIRPORT || type == KxSceneryAirRoute::ROUTE_SEGMENT_CARRIER) {
        if (distance < seg->beginApproachDist) {
            OccupyAirportOrFix(air, sim, routeIndex);
            SetUpForApproach(air, sim, routeIndex);
            fixPassed = KXFALSE;
            return;
        }
    } else {
        // This dot product turns positive once the airplane crosses the line through the fix at
        // right angles to the leg. For a leg from (0, 0) to (1000, 0), x = 990 gives -10000 and x
        // = 1010 gives 10000, whatever the sideways miss. The fix therefore need not be hit
        // exactly.
        if ((p.x - d.x) * (d.x - legStart.x) + (p.z - d.z) * (d.z - legStart.z) > 0.0) {
            fixPassed = KXTRUE;
        }
        cruise->SetSingleDestination(d);
    }
    // fixPassed holds while permission is refused, so an airplane circling back to the near side
    // of the fix still asks at each step, with the fix as its destination meanwhile.
    if (fixPassed == KXTRUE && GetNumSegment() > 0 && RequestProceed(air, sim) == KXTRUE) {
        SetUpLeg(air, sim, (int)NextIndex());
    }
}

void WzAirRouteAutopilot::DecideAfterLanding(WzAirplane &, WzSimulationLookup &)
{
    if (CurrentSegmentType() == KxSceneryAirRoute::ROUTE_SEGMENT_CARRIER) {
        ResetTaxiingAutopilot();
        taxi->SetMode(WzTaxiingAutopilot::TAXIMODE_CATAPULT);
        routeState = STATE_TAXI_ON_CARRIER;
    } else {
        routeState = STATE_PARKED;
    }
}

KXRESULT WzAirRouteAutopilot::SetUpForApproach(const WzAirplane &air, const WzSimulationLookup &sim, int index)
{
    ResetLandingAutopilot();
    landing->SetAirplaneInfo(air, M_PI / 2.0);
    landing->useClearingPath = KXTRUE;
    landing->dontStop = KXTRUE;

    const KxSceneryAirRoute::RouteSegment *seg = Segment(index);
    const ResolvedSegment *res = GetResolvedSegment(index);
    if (seg != nullptr && res != nullptr && seg->segmentType == KxSceneryAirRoute::ROUTE_SEGMENT_CARRIER) {
        const WzGround *carrier = AsGround(sim.FindGround(res->objectKey), sim);
        if (carrier != nullptr) {
            landing->SetIls(air, sim, carrier);
        }
    } else if (seg != nullptr && res != nullptr && seg->segmentType == KxSceneryAirRoute::ROUTE_SEGMENT_AIRPORT) {
        KxArray<WzGround *, 16> ils;
        // The approaches were stored as search keys, so each object is looked up again now, and
        // one that is no longer found is skipped.
        for (unsigned int key : res->ilsKeys) {
            const WzGround *gnd = AsGround(sim.FindGround(key), sim);
            if (gnd != nullptr) {
                ils.AppendItem(const_cast<WzGround *>(gnd));
            }
        }
        KxArray<KxVec3, 16> vfr;  // touch-down point and landing direction, pair by pair
        for (const KxSceneryPointSet *pst : res->vfrPaths) {
            // The direction runs from the first point to the second, so a path with fewer than two
            // points cannot be used.
            if (pst->GetNumPoint() >= 2) {
                const KxVec3 t = pst->GetTransformedPoint(0);
                KxVec3 dir = pst->GetTransformedPoint(1) - t;
                dir.Normalize();
                vfr.AppendItem(t);
                vfr.AppendItem(dir);
            }
        }
        const WzGround *best = ils.GetN() > 0 ? sim.FindIlsBestForWindFromCandidateArray(ils) : nullptr;
        // Visual paths are considered only when no ILS was chosen. The index k is that of a
        // touch-down point in the paired list: k = 2 means vfr[2] with its direction in vfr[3],
        // hence the bound on k + 1.
        const long k = best == nullptr && vfr.GetN() > 0 ? sim.FindVisualApproachBestForWindFromCandidateArray(vfr) : -1;
        if (best != nullptr) {
            landing->SetIls(air, sim, best);
        } else if (k >= 0 && k + 1 < (long)vfr.GetN()) {
            landing->SetVfr(air, sim, vfr[k], vfr[k + 1]);
        }
    }
    routeState = STATE_APPROACH;
    routeIndex = index;
    return KXOK;
}
