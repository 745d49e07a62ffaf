/*
 * Steers an airplane round a scenery air route by keeping a state and handing the controls to one
 * of four owned inner pilots. The set-up methods replace an inner pilot and then set routeState,
 * and ApplyControl reads that state to pick the pilot to run or to hold the airplane still. The
 * resolved array runs parallel to the route's segments, so the route must be fetched before a leg
 * is set up. Occupation is kept both in the pilot's fields and in the traffic sequence, and the
 * take-off set-up reads it for the climb altitude. The route tag, segment index and leg start are
 * written to and read from intention lines.
 */
#include "ai/wzairrouteautopilot.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ai/wzairtrafficsequence.h"
#include "ai/wzautodrivers.h"
#include "ai/wzgotoposition.h"
#include "ai/wzlandingautopilot.h"
#include "ai/wztakeoffautopilot.h"
#include "ai/wztaxiingautopilot.h"
#include "app/wzkeywordtable.h"
#include "app/wzsimulationlookup.h"
#include "app/wzstdio.h"
#include "base/kxprintf.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

const double legSpeedConstant = 5.66207408994633;  // v^2 per metre of leg, over 5

// Starts at 1 because ReadIntention treats behaviour 0 as a row that stores its values in a field;
// the AIRROUTE line carries no value to store.
enum AirRouteLine { LINE_AIRROUTE = 1 };

const WzKeywordRow<WzAirRouteAutopilot, KxString> airRouteRows[] = {
    {"AIRROUTE", LINE_AIRROUTE},
    {"ROUTETAG", &WzAirRouteAutopilot::airRouteTag, WzReadIntentionText},
    {"ROUTEIDX", &WzAirRouteAutopilot::routeIndex, WzReadIntentionInteger},
    {"LEGSTART", &WzAirRouteAutopilot::legStart, WzReadIntentionPoint},
};

const int airRouteReaderNumber = 5669;

// Drops the height: y is up, and x and z span the ground plane.
KxVec3 Ground(const KxVec3 &p)
{
    return KxVec3(p.x, 0.0, p.z);
}

// Left squared, so a caller that needs metres takes the root itself, as SetUpLeg does.
double HorizontalSquare(const KxVec3 &a, const KxVec3 &b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z);
}

// Tells the segments located through a simulation object from those with a fixed position. A
// carrier counts as a station here because it too is looked up by its object key.
KXBOOL IsStation(WzAirRouteAutopilot::SEGMENTTYPE t)
{
    return t == KxSceneryAirRoute::ROUTE_SEGMENT_VOR || t == KxSceneryAirRoute::ROUTE_SEGMENT_NDB || t == KxSceneryAirRoute::ROUTE_SEGMENT_CARRIER ? KXTRUE
                                                                                                                                                   : KXFALSE;
}

}  // namespace

WzAirRouteAutopilot *WzAirRouteAutopilot::Create(void)
{
    return new WzAirRouteAutopilot;
}

WzAirRouteAutopilot::~WzAirRouteAutopilot()
{
    ClearSubAutopilot();
}

// The route tag and index are cleared as well, so they must be set after this call, not before.
// Emptying triedTags lets routes whose fetch failed be tried again. The scenery pointers are only
// dropped, since the pilot does not own what they point to.
void WzAirRouteAutopilot::Initialize(void)
{
    ClearSubAutopilot();
    routeState = STATE_INITIAL;
    stateTimer = 0.0;
    routeIndex = 0;
    legStart = KxVec3(0.0, 0.0, 0.0);
    airRouteTag.Set("");
    scenery = nullptr;
    airRoute = nullptr;
    departureAirportArea = nullptr;
    resolved.CleanUp();
    occupiedIndex = -1;
    occupyingSegmentType = KxSceneryAirRoute::ROUTE_SEGMENT_NONE;
    occupyingSegmentLabel.Set("");
    calledSupplyTruck = KXFALSE;
    fixPassed = KXFALSE;
    taxiSearchWait = 0.0;
    triedTags.CleanUp();
    innerInEmergency = KXFALSE;
}

// Segments ------------------------------------------------------------------------------------

const KxSceneryAirRoute::RouteSegment *WzAirRouteAutopilot::Segment(long index) const
{
    if (airRoute == nullptr || index < 0 || index >= airRoute->GetNumSequence()) {
        return nullptr;
    }
    return &airRoute->GetSequence(index);
}

// Checked against both the route and the resolved array, because the array can be shorter than the
// route while it is not completely filled.
const WzAirRouteAutopilot::ResolvedSegment *WzAirRouteAutopilot::GetResolvedSegment(long index) const
{
    return Segment(index) != nullptr && index < (long)resolved.GetN() ? &resolved[index] : nullptr;
}

WzAirRouteAutopilot::SEGMENTTYPE WzAirRouteAutopilot::SegmentType(long index) const
{
    const KxSceneryAirRoute::RouteSegment *seg = Segment(index);
    return seg != nullptr ? seg->segmentType : KxSceneryAirRoute::ROUTE_SEGMENT_NONE;
}

const char *WzAirRouteAutopilot::SegmentLabel(long index) const
{
    const KxSceneryAirRoute::RouteSegment *seg = Segment(index);
    return seg != nullptr ? seg->label.Txt() : "";
}

// Wraps at the end of the route: with 4 segments, index 3 gives (3 + 1) % 4 = 0. The -1 for an
// empty route is turned into type NONE and an empty label by the segment lookups.
long WzAirRouteAutopilot::NextIndex(void) const
{
    const long n = GetNumSegment();
    return n > 0 ? ((long)routeIndex + 1) % n : -1;
}

// The height comes from the segment's altitude, not from the region or object. The origin returned
// on failure looks like an ordinary point, so a caller that must tell the two apart checks the
// object first, as SetUpLeg does.
KxVec3 WzAirRouteAutopilot::GetSegmentDestination(const WzSimulationLookup &sim, long index) const
{
    const KxSceneryAirRoute::RouteSegment *seg = Segment(index);
    const ResolvedSegment *res = GetResolvedSegment(index);
    if (seg == nullptr || res == nullptr) {
        return KxVec3(0.0, 0.0, 0.0);
    }
    switch (seg->segmentType) {
    case KxSceneryAirRoute::ROUTE_SEGMENT_FIX:
    case KxSceneryAirRoute::ROUTE_SEGMENT_AIRPORT:
        return KxVec3(res->position.x, seg->altitude, res->position.z);
    case KxSceneryAirRoute::ROUTE_SEGMENT_VOR:
    case KxSceneryAirRoute::ROUTE_SEGMENT_NDB:
    case KxSceneryAirRoute::ROUTE_SEGMENT_CARRIER: {
        const WzExistence *obj = sim.FindGround(res->objectKey);
        if (obj == nullptr) {
            return KxVec3(0.0, 0.0, 0.0);
        }
        const KxVec3 p = sim.GetPosition(obj);
        return KxVec3(p.x, seg->altitude, p.z);
    }
    default:
        return KxVec3(0.0, 0.0, 0.0);
    }
}

int WzAirRouteAutopilot::GetCurrentSegment(KxString &label) const
{
    label.Set(CurrentSegmentLabel());
    return CurrentSegmentType();
}

int WzAirRouteAutopilot::GetOccupyingSegment(KxString &label) const
{
    label.Set(OccupyingSegmentLabel());
    return OccupyingSegmentType();
}

// Legs, take-off, occupation ------------------------------------------------------------------

KXBOOL WzAirRouteAutopilot::SetUpLeg(const WzAirplane &air, const WzSimulationLookup &sim, int index)
{
    // Set before any check, so legStart changes even when the leg is then refused.
    legStart = Ground(air.GetPosition());
    const KxSceneryAirRoute::RouteSegment *seg = Segment(index);
    // A range test that relies on the enum keeping the flyable kinds contiguous from FIX to
    // CARRIER; a new kind placed between them would be accepted here.
    if (seg == nullptr || seg->segmentType < KxSceneryAirRoute::ROUTE_SEGMENT_FIX || seg->segmentType > KxSceneryAirRoute::ROUTE_SEGMENT_CARRIER) {
        return KXFALSE;
    }
    ResetCruiseAutopilot();
    // Without this test a vanished station would yield the origin as destination and the airplane
    // would fly there.
    if (IsStation(seg->segmentType) == KXTRUE && sim.FindGround(resolved[index].objectKey) == nullptr) {
        return KXFALSE;
    }
    const KxVec3 d = GetSegmentDestination(sim, index);
    cruise->SetSingleDestination(d);

    // The speed grows with the leg's length, between the cruise speed and the slow limit
    // (which wins when they cross).
    const WzAirplaneProperty &prop = air.Prop();
    // The inner root is the horizontal leg length in metres. A 20000 m leg gives 20000 / 5 * 5.662
    // = 22648, whose root is about 150 m/s; with a cruise speed of 120 and a landing speed of 60,
    // the limits below make it 120, above the floor of 72.
    double v = sqrt(sqrt(HorizontalSquare(air.GetPosition(), d)) / 5.0 * legSpeedConstant);
    v = std::min(v, prop.GetEstimatedCruiseSpeed());
    v = std::max(v, 1.2 * prop.GetEstimatedLandingSpeed());
    cruise->airspeed = v;

    // Index, state and fixPassed change only once the leg is complete, so a refused leg leaves
    // them as they were.
    routeIndex = index;
    routeState = STATE_EN_ROUTE;
    fixPassed = KXFALSE;
    return KXTRUE;
}

// Compares squared distances in three dimensions, so the height difference between the airplane
// and a segment's position counts too. The segment's altitude plays no part in the choice.
KXBOOL WzAirRouteAutopilot::InitializeInTheAir(WzAirplane &air, WzSimulationLookup &sim)
{
    const KxVec3 &p = air.GetPosition();
    long best = -1;
    double bestDistance = 0.0;
    for (long i = 0; i < GetNumSegment(); ++i) {
        const KxSceneryAirRoute::RouteSegment &seg = airRoute->GetSequence(i);
        KxVec3 at;
        if (seg.segmentType == KxSceneryAirRoute::ROUTE_SEGMENT_FIX || seg.segmentType == KxSceneryAirRoute::ROUTE_SEGMENT_AIRPORT) {
            at = resolved[i].position;
        } else if (IsStation(seg.segmentType) == KXTRUE) {
            const WzExistence *obj = sim.FindGround(resolved[i].objectKey);
            if (obj == nullptr) {
                // A station whose object is gone is passed over, so the segment chosen is one that
                // SetUpLeg can find as well.
                continue;
            }
            at = sim.GetPosition(obj);
        } else {
            continue;
        }
        const double d = (at - p).GetSquareLength();
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    if (best < 0) {
        routeState = STATE_ERROR;
        // Static, so the message appears once for the whole run of the program, whichever pilot
        // fails first.
        static KXBOOL reported = KXFALSE;
        if (reported != KXTRUE) {
            reported = KXTRUE;
            sim.AddTimedMessageWithNoLog("Cannot find the nearest fix or airport.");
        }
        return KXFALSE;
    }
    SetUpLeg(air, sim, (int)best);
    return KXTRUE;
}

// Reads occupiedIndex, so it must run before ReleaseOccupiedAirportOrFix; after the release the
// climb would fall back to defaultClimb.
KXBOOL WzAirRouteAutopilot::SetUpForTakeOff(const WzAirplane &air, const WzSimulationLookup &, const KxVec3 &centreLinePoint, const KxVec3 &takeOffDirection)
{
    double climb = defaultClimb;
    const SEGMENTTYPE occupied = SegmentType(occupiedIndex);
    if (occupied == KxSceneryAirRoute::ROUTE_SEGMENT_AIRPORT || occupied == KxSceneryAirRoute::ROUTE_SEGMENT_CARRIER) {
        // Segment cannot be null here, since an index outside the route has type NONE and fails
        // the test above.
        climb = Segment(occupiedIndex)->takeOffClimbAltitude;
    }
    ResetTakeoffAutopilot();
    takeOff->UseRunwayCenterLine(centreLinePoint, takeOffDirection);
    // The climb is relative to the airplane's present height: at y = 30 m with the default climb,
    // the climb-out altitude is about 182.4 m.
    takeOff->climbOutAltitude = air.GetPosition().y + climb;
    routeState = STATE_TAKEOFF;
    return KXTRUE;
}

// Type and label are copied into the pilot, so OccupyingSegmentType and OccupyingSegmentLabel
// answer without the route. When there is no traffic sequence, only these fields record the
// occupation.
void WzAirRouteAutopilot::OccupyAirportOrFix(const WzAirplane &air, WzSimulationLookup &sim, long index)
{
    occupiedIndex = (int)index;
    occupyingSegmentType = SegmentType(index);
    occupyingSegmentLabel.Set(SegmentLabel(index));
    WzAirTrafficSequence *sequence = sim.GetAirTrafficSequence();
    if (sequence != nullptr) {
        sequence->AddOccupyingObject(air.SearchKey(), occupyingSegmentType, occupyingSegmentLabel.Txt());
    }
}

// The sequence entry is found by the airplane's search key, so occupiedIndex plays no part in the
// release.
void WzAirRouteAutopilot::ReleaseOccupiedAirportOrFix(const WzAirplane &air, WzSimulationLookup &sim)
{
    WzAirTrafficSequence *sequence = sim.GetAirTrafficSequence();
    if (sequence != nullptr) {
        sequence->ClearOccupyingAirportOrFix(air.SearchKey());
    }
    occupiedIndex = -1;
    occupyingSegmentType = KxSceneryAirRoute::ROUTE_SEGMENT_NONE;
    occupyingSegmentLabel.Set("");
}

// Inner pilots --------------------------------------------------------------------------------

void WzAirRouteAutopilot::ResetCruiseAutopilot(void)
{
    WzAutopilot::Delete(cruise);
    cruise = WzGotoPosition::Create();
}

void WzAirRouteAutopilot::ResetTaxiingAutopilot(void)
{
    WzAutopilot::Delete(taxi);
    taxi = WzTaxiingAutopilot::Create();
}

void WzAirRouteAutopilot::ResetTakeoffAutopilot(void)
{
    WzAutopilot::Delete(takeOff);
    takeOff = WzTakeOffAutopilot::Create();
}

void WzAirRouteAutopilot::ResetLandingAutopilot(void)
{
    WzAutopilot::Delete(landing);
    landing = WzLandingAutopilot::Create();
}

// The pointers are set to null because this can run more than once on the same object, for
// instance in Initialize and again in the destructor.
void WzAirRouteAutopilot::ClearSubAutopilot(void)
{
    WzAutopilot::Delete(landing);
    WzAutopilot::Delete(cruise);
    WzAutopilot::Delete(taxi);
    WzAutopilot::Delete(takeOff);
    landing = nullptr;
    cruise = nullptr;
    taxi = nullptr;
    takeOff = nullptr;
}

// Taxiing to a runway and taxiing on a carrier deck share the one taxi pilot. States without an
// inner pilot give null, which callers must check.
WzAutopilot *WzAirRouteAutopilot::InnerPilotOfState(void) const
{
    switch (routeState) {
    case STATE_TAXI_FOR_TAKEOFF:
    case STATE_TAXI_ON_CARRIER:
        return taxi;
    case STATE_TAKEOFF:
        return takeOff;
    case STATE_EN_ROUTE:
        return cruise;
    case STATE_APPROACH:
        return landing;
    default:
        return nullptr;
    }
}

// The control step ----------------------------------------------------------------------------

KXRESULT WzAirRouteAutopilot::MakePriorityDecision(WzAirplane &)
{
    return KXOK;
}

// Standing: speed controller off, throttle closed, afterburner off, brakes on.
void WzAirRouteAutopilot::Stand(WzAirplane &air) const
{
    WzAirplaneProperty &prop = air.Prop();
    prop.TurnOffSpeedController();
    prop.SetThrottle(0.0);
    prop.SetAfterburner(KXFALSE);
    prop.SetBrake(1.0);
}

KXRESULT WzAirRouteAutopilot::ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    // Done in every state before anything else, so direct attitude input from an earlier step does
    // not carry over into this one.
    air.Prop().NeutralDirectAttitudeControl();
    switch (routeState) {
    case STATE_PARKED:
    case STATE_WAIT_FOR_FUELTRUCK:
    case STATE_WAIT_FOR_DEPARTURE:
        Stand(air);
        break;
    case STATE_CALL_FUELTRUCK: {
        WzGround *truck = sim.FindNearestSupplyTruckInTheSameRamp(air.GetPosition());
        // With no truck in the ramp the state stays as it is, so the search is repeated at the
        // next control step.
        if (truck != nullptr) {
            WzCallSupplyTruck(sim, *truck, &air);
            routeState = STATE_WAIT_FOR_FUELTRUCK;
            stateTimer = 0.0;
        }
        Stand(air);
        break;
    }
    case STATE_REFUELING: {
        KXBOOL fuel = KXFALSE, ammo = KXFALSE;
        // The truck is looked up again at each step of this state, so supply stops as soon as none
        // is nearby. Fuel and ammunition are tested separately, as one truck may carry both or
        // just one.
        const WzGround *truck = sim.FindNearbySupplyTruck(fuel, ammo, air);
        if (truck != nullptr) {
            if (truck->Prop().SuppliesFuel() == KXTRUE) {
                air.Prop().LoadFuel();
            }
            if (truck->Prop().SuppliesAmmo() == KXTRUE) {
                air.RecallReloadCommandOnly();
            }
        }
        Stand(air);
        break;
    }
    case STATE_DISMISS_FUELTRUCK:
        WzSendServingSupplyTrucksHome(sim, air);
        routeState = STATE_WAIT_FOR_DEPARTURE;
        // The timer restarts with the state change, so the wait for departure is measured from the
        // moment the trucks are sent home.
        stateTimer = 0.0;
        break;
    default: {
        WzAutopilot *inner = InnerPilotOfState();
        // During an inner pilot's emergency its normal controls are skipped, so that they do not
        // overwrite the recovery.
        if (inner != nullptr && innerInEmergency != KXTRUE) {
            inner->ApplyControl(air, sim, dt);
        }
        break;
    }
    }
    return KXOK;
}

// Intention lines -----------------------------------------------------------------------------

void WzAirRouteAutopilot::SaveIntention(FILE *fp, const WzSimulationLookup &) const
{
    fprintf(fp, "AIRROUTE\n");
    // The fetched route's own tag takes precedence; airRouteTag serves while no route has been
    // fetched. An empty tag leaves the ROUTETAG line out.
    const char *tag = airRoute != nullptr ? airRoute->routeTag.Txt() : airRouteTag.Txt();
    if (tag != nullptr && tag[0] != 0) {
        fprintf(fp, "ROUTETAG %s\n", WzIntentionWord(tag, "ROUTETAG").Txt());
    }
    fprintf(fp, "ROUTEIDX %d\n", routeIndex);
    // Each coordinate carries its unit, as in "LEGSTART 1200.000000m 0.000000m -350.000000m".
    fprintf(fp, "LEGSTART %lfm %lfm %lfm\n", legStart.x, legStart.y, legStart.z);
}

KXRESULT WzAirRouteAutopilot::ReadIntention(KxTextInputStream &in, const KxString &firstLine)
{
    // Shared by all pilots, since it is static, and passed by reference so that it persists
    // between reads.
    static KXBOOL reported = KXFALSE;
    return ReadIntentionLines(in, firstLine, airRouteReaderNumber, reported, [this](long wordCount, const KxString *words) {
        const WzKeywordRow<WzAirRouteAutopilot, KxString> *row = WzFindKeyword(airRouteRows, words[0].Txt());
        if (row == nullptr) {
            return KXFALSE;
        }
        // The keyword is cut off before reading: "ROUTEIDX 3" has two words, so Read gets a count
        // of 1 and a pointer to "3". The index is not compared with the route's length here; the
        // segment lookups do that.
        if (row->GetBehaviour() == 0) {
            row->Read(*this, (int)wordCount - 1, words + 1);  // a value that does not read leaves the field
        }
        // A known keyword counts as handled even when its value could not be read; only an unknown
        // keyword returns KXFALSE.
        return KXTRUE;
    });
}
