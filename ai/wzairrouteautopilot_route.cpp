// Fetching the air route and resolving its segments, the start on the ground and the three
// ways of departing: a taxi path, the runway under the airplane, the catapult.
#include <cstring>

#include "ai/wzairrouteautopilot.h"
#include "ai/wztakeoffautopilot.h"
#include "ai/wztaxiingautopilot.h"
#include "app/wzsimulationlookup.h"
#include "base/kxprintf.h"
#include "base/kxstring.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "world/wzairplane.h"
#include "world/wzground.h"
#include "world/wzregionid.h"

namespace {

// A message of the route's set-up: shown once in the program's run (reported is its flag).
void ReportOnce(KXBOOL &reported, const WzSimulationLookup &sim, const char *msg)
{
    // The flags handed in are static locals, shared by all airplanes. After one missing fix has
    // been shown, a different missing fix on another airplane's route stays silent.
    if (reported != KXTRUE) {
        reported = KXTRUE;
        sim.AddTimedMessageWithNoLog(msg);
    }
}

// The first region of that tag, preferring an airport area; null when there is none.
const KxSceneryRectRegion *RegionOfTag(const KxScenery &scn, const char *tag)
{
    KxArray<const KxSceneryRectRegion *, 4> found;
    if (scn.SearchRegionByTag(found, tag) != KXOK || found.GetN() == 0) {
        return nullptr;
    }
    for (const KxSceneryRectRegion *rgn : found) {
        if (rgn->GetId() == WZ_RGNID_AIRPORT_AREA) {
            return rgn;
        }
    }
    // A tag carried only by regions of other kinds still gives a region, which is what a fix
    // needs. The caller cannot tell from the result that it is no airport area.
    return found[0];
}

KxVec3 RegionOrigin(const KxScenery &scn, const KxSceneryRectRegion *rgn)
{
    KxVec3 p;
    // The region's own origin is carried through its transformation; the final 1.0 makes it a
    // point, so the translation applies as well as the rotation.
    scn.GetTransformation(rgn).Mul(p, KxVec3(0.0, 0.0, 0.0), 1.0);
    return p;
}

KXBOOL HasTag(const KxArray<KxString> &tags, const char *tag)
{
    for (const KxString &t : tags) {
        if (strcmp(t.Txt(), tag) == 0) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

// The first route of the list, not among the tried ones, with a segment of that kind and label.
const KxSceneryAirRoute *RouteWithSegment(const KxArray<const KxSceneryAirRoute *> &routes, const KxArray<KxString> &tried,
                                          KxSceneryAirRoute::ROUTE_SEGMENT_TYPE kind, const char *label)
{
    for (const KxSceneryAirRoute *route : routes) {
        if (route == nullptr || HasTag(tried, route->routeTag.Txt()) == KXTRUE) {
            continue;
        }
        // The segment may stand anywhere in the route, not only at its start, since a departure
        // can begin from any index. Kind and label must both match, and the label comparison is
        // case-sensitive.
        for (long i = 0; i < route->GetNumSequence(); ++i) {
            const KxSceneryAirRoute::RouteSegment &seg = route->GetSequence(i);
            if (seg.segmentType == kind && strcmp(seg.label.Txt(), label) == 0) {
                return route;
            }
        }
    }
    return nullptr;
}

}  // namespace

// The old results are dropped before anything can fail. Each failure sets STATE_ERROR as well as
// returning KXERR, so a caller that wants to try another route must set the state again.
KXRESULT WzAirRouteAutopilot::FetchAirRoute(const WzSimulationLookup &sim, const char *tag)
{
    airRoute = scenery != nullptr && tag != nullptr ? scenery->FindAirRouteByTag(tag) : nullptr;
    resolved.CleanUp();
    if (airRoute == nullptr) {
        routeState = STATE_ERROR;
        return KXERR;
    }
    // resolved runs parallel to the route: entry i belongs to segment i. It gets its full size
    // here because ResolveSegment writes by index.
    if (resolved.Alloc((int)airRoute->GetNumSequence(), KXFALSE) != KXOK) {
        airRoute = nullptr;
        routeState = STATE_ERROR;
        return KXERR;
    }
    for (long i = 0; i < airRoute->GetNumSequence(); ++i) {
        // One segment that cannot be resolved rejects the whole route, and the segments after it
        // are not looked at.
        if (ResolveSegment(sim, i) != KXOK) {
            routeState = STATE_ERROR;
            return KXERR;
        }
    }
    return KXOK;
}

// What segment i names, into resolved[i]: a fix's or airport's position (KXERR when the
// scenery has no region of its label), a station's or carrier's object (none is no error),
// an airport's approaches: those its "ILS:" names give, else those standing in its area
// (KXERR when it has none).
KXRESULT WzAirRouteAutopilot::ResolveSegment(const WzSimulationLookup &sim, long i)
{
    static KXBOOL fixReported = KXFALSE, airportReported = KXFALSE, approachReported = KXFALSE;
    const KxSceneryAirRoute::RouteSegment &seg = airRoute->GetSequence(i);
    ResolvedSegment &res = resolved[i];
    // Starting from an empty entry leaves keys and paths at their defaults for the kinds that do
    // not fill them.
    res = ResolvedSegment();
    KxString msg;
    switch (seg.segmentType) {
    case KxSceneryAirRoute::ROUTE_SEGMENT_FIX: {
        const KxSceneryRectRegion *rgn = RegionOfTag(*scenery, seg.label.Txt());
        if (rgn == nullptr) {
            msg.Printf("No fix called %s found.", seg.label.Txt());
            ReportOnce(fixReported, sim, msg.Txt());
            return KXERR;
        }
        res.position = RegionOrigin(*scenery, rgn);
        return KXOK;
    }
    case KxSceneryAirRoute::ROUTE_SEGMENT_VOR:
        res.objectKey = sim.GetSearchKey(sim.FindVorByTag(seg.label.Txt()));
        return KXOK;
    case KxSceneryAirRoute::ROUTE_SEGMENT_NDB:
        res.objectKey = sim.GetSearchKey(sim.FindNdbByTag(seg.label.Txt()));
        return KXOK;
    case KxSceneryAirRoute::ROUTE_SEGMENT_CARRIER:
        res.objectKey = sim.GetSearchKey(sim.FindIlsOrCarrierByTag(seg.label.Txt()));
        return KXOK;
    case KxSceneryAirRoute::ROUTE_SEGMENT_AIRPORT:
        break;
    default:
        return KXOK;
    }

    const KxSceneryRectRegion *area = RegionOfTag(*scenery, seg.label.Txt());
    if (area == nullptr) {
        msg.Printf("No airport called %s found.\n", seg.label.Txt());
        ReportOnce(airportReported, sim, msg.Txt());
        return KXERR;
    }
    res.position = RegionOrigin(*scenery, area);
    for (const KxString &name : seg.ilsList) {
        // Each listed name is tried first as the tag of a ground object. Only if none is found is
        // it taken as the tag of point sets, of which just the visual approach paths are kept. One
        // name may thus give several paths.
        const WzExistence *ils = name.Strlen() > 0 ? sim.FindGroundByTag(name.Txt()) : nullptr;
        if (ils != nullptr) {
            res.ilsKeys.AppendItem(sim.GetSearchKey(ils));
            continue;
        }
        KxArray<const KxSceneryPointSet *, 4> paths;
        scenery->SearchPointSetByTag(paths, name.Txt());
        for (const KxSceneryPointSet *pst : paths) {
            if (pst->GetId() == WZ_PSTID_VISUAL_APPROACH_PATH) {
                res.vfrPaths.AppendItem(pst);
            }
        }
    }
    // The area is searched only when the route lists no names, so a listed choice is not widened
    // by other approaches at the same airport.
    if (seg.ilsList.GetN() == 0) {
        for (const WzGround *ils : sim.FindILSinRectRegion(area)) {
            res.ilsKeys.AppendItem(sim.GetGroundSearchKey(ils));
        }
        for (const KxSceneryPointSet *pst : sim.FindVFRApproachInRectRegion(area)) {
            res.vfrPaths.AppendItem(pst);
        }
        if (res.ilsKeys.GetN() == 0 && res.vfrPaths.GetN() == 0) {
            msg.Printf("No approach to the airport %s available.\n", seg.label.Txt());
            ReportOnce(approachReported, sim, msg.Txt());
            return KXERR;
        }
    }
    return KXOK;
}

// The place is sought in order: a region whose tag is an airport segment of the route, then a
// carrier of the route under the airplane, then the route's first segment as a fallback. The
// departure is set up from there without asking the traffic sequence.
KXRESULT WzAirRouteAutopilot::InitializeOnTheGround(WzAirplane &air, WzSimulationLookup &sim)
{
    KxArray<const KxSceneryRectRegion *, 4> regions;
    sim.GetRectRegionsAt(regions, air.GetPosition());
    departureAirportArea = nullptr;
    const KxSceneryRectRegion *firstAirport = nullptr;
    long match = -1;
    for (const KxSceneryRectRegion *rgn : regions) {
        if (firstAirport == nullptr && rgn->GetId() == WZ_RGNID_AIRPORT_AREA) {
            firstAirport = rgn;
        }
        // The earliest matching segment wins. On a route HOME, FIX, HOME an airplane standing at
        // HOME gets match 0, and its flight goes on to FIX.
        for (long i = 0; i < GetNumSegment() && match < 0; ++i) {
            const KxSceneryAirRoute::RouteSegment &seg = airRoute->GetSequence(i);
            if (seg.segmentType == KxSceneryAirRoute::ROUTE_SEGMENT_AIRPORT && strcmp(seg.label.Txt(), rgn->GetTag()) == 0) {
                match = i;
            }
        }
        if (match >= 0) {
            departureAirportArea = rgn;
            KxPrintf("Airplane is on the ground at %s\n", rgn->GetTag());
            break;
        }
    }

    if (match >= 0) {
        // The airplane holds the place it stands on from the start. STATE_TAKEOFF releases it once
        // the take-off is accomplished.
        routeIndex = occupiedIndex = (int)match;
        occupyingSegmentType = KxSceneryAirRoute::ROUTE_SEGMENT_AIRPORT;
        occupyingSegmentLabel.Set(departureAirportArea->GetTag());
    } else {
        const WzGround *carrier = air.Prop().OnThisCarrier();
        for (long i = 0; i < GetNumSegment() && carrier != nullptr; ++i) {
            const KxSceneryAirRoute::RouteSegment &seg = airRoute->GetSequence(i);
            if (seg.segmentType == KxSceneryAirRoute::ROUTE_SEGMENT_CARRIER && strcmp(seg.label.Txt(), carrier->GetName()) == 0) {
                routeIndex = occupiedIndex = (int)i;
                occupyingSegmentType = KxSceneryAirRoute::ROUTE_SEGMENT_CARRIER;
                occupyingSegmentLabel.Set(carrier->GetName());
                KxPrintf("Airplane is on an aircraft carrier at %s\n", carrier->GetName());
                // On a carrier neither the taxi path nor the runway search below applies, so this
                // branch returns in both cases. The index is moved on inside the call.
                if (SetUpDepartureFromAircraftCarrier(air, sim) != KXOK) {
                    routeState = STATE_ERROR;
                    return KXERR;
                }
                return KXOK;
            }
        }
        // The airplane stands nowhere on the route, so the first segment becomes its first
        // destination. An airport it stands in is still held by type and label, with index -1
        // because no segment of the route stands for it.
        routeIndex = 0;
        if (firstAirport != nullptr) {
            occupiedIndex = -1;
            occupyingSegmentType = KxSceneryAirRoute::ROUTE_SEGMENT_AIRPORT;
            occupyingSegmentLabel.Set(firstAirport->GetTag());
        }
    }

    KxVec3 origin, direction;
    // A taxi path is preferred; the runway under the airplane is tried only when there is none.
    // The short-circuit also ensures that origin and direction are used only after the centre line
    // was found.
    if (SetUpTaxiForTakeOff(air, sim) == KXOK ||
        (WzTakeOffAutopilot::FindRunwayCenterLine(origin, direction, air, sim) == KXTRUE && SetUpForTakeOff(air, sim, origin, direction) == KXTRUE)) {
        IncrementRouteIndexForDeparture(air, sim);
        return KXOK;
    }
    routeState = STATE_ERROR;
    return KXERR;
}

KXRESULT WzAirRouteAutopilot::SetUpTaxiForTakeOff(const WzAirplane &air, const WzSimulationLookup &sim)
{
    static KXBOOL noPathReported = KXFALSE, undecidedReported = KXFALSE;
    // DepartWhenAllowed may come here at every step, so after a failed search the next one waits
    // for searchInterval. A call during the wait fails at once without searching or reporting.
    if (taxiSearchWait > 0.0) {
        return KXERR;
    }
    KxArray<const KxSceneryPointSet *> candidate;
    KxString msg;
    if (sim.FindTakeOffTaxiPathWithinReach(candidate, air.GetPosition()) != KXOK) {
        msg.Printf("%s # No taxi path for take-off.", air.GetIdentifier());
        ReportOnce(noPathReported, sim, msg.Txt());
        taxiSearchWait = searchInterval;
        return KXERR;
    }
    // All candidates are within reach of the airplane; the wind decides between them.
    const KxSceneryPointSet *path = sim.FindTaxiPathBestForWindFromCandidateArray(candidate);
    if (path == nullptr) {
        msg.Printf("%s # Cannot decide taxi path for take-off (%d taxi paths).\n", air.GetIdentifier(), (int)candidate.GetN());
        ReportOnce(undecidedReported, sim, msg.Txt());
        taxiSearchWait = searchInterval;
        return KXERR;
    }
    KxPrintf("Found taxi path for take off.\n");
    // The taxi pilot is reset before its mode and points are given, so the path starts empty. The
    // points go in the order of the path, which is the order in which they are to be followed.
    ResetTaxiingAutopilot();
    taxi->SetMode(WzTaxiingAutopilot::TAXIMODE_TAKEOFF);
    for (long i = 0; i < path->GetNumPoint(); ++i) {
        taxi->AddTaxiPathPoint(path->GetTransformedPoint(i));
    }
    // The state changes only on success. After a failure the caller's state stands, and the
    // departure can be asked for again from there.
    routeState = STATE_TAXI_FOR_TAKEOFF;
    return KXOK;
}

// The index moves only if the airplane still stands at the place the current segment names. At
// HOME with HOME as segment 0 it becomes the next index; at an airport outside the route it stays
// 0, so that the first leg leads to segment 0.
void WzAirRouteAutopilot::IncrementRouteIndexForDeparture(const WzAirplane &air, const WzSimulationLookup &sim)
{
    const KxSceneryAirRoute::RouteSegment *seg = Segment(routeIndex);
    if (seg == nullptr) {
        return;
    }
    KXBOOL past = KXFALSE;
    if (seg->segmentType == KxSceneryAirRoute::ROUTE_SEGMENT_CARRIER) {
        const WzGround *carrier = air.Prop().OnThisCarrier();
        // The carrier underneath is matched by search key with the object found when the route was
        // fetched.
        past = carrier != nullptr && sim.GetGroundSearchKey(carrier) == resolved[routeIndex].objectKey ? KXTRUE : KXFALSE;
    } else if (seg->segmentType == KxSceneryAirRoute::ROUTE_SEGMENT_AIRPORT) {
        KxArray<const KxSceneryRectRegion *, 4> regions;
        sim.GetRectRegionsAt(regions, air.GetPosition());
        for (const KxSceneryRectRegion *rgn : regions) {
            // Regions may overlap, so each one at this position is tried until an airport area
            // with the segment's label turns up.
            if (rgn->GetId() == WZ_RGNID_AIRPORT_AREA && strcmp(rgn->GetTag(), seg->label.Txt()) == 0) {
                past = KXTRUE;
                break;
            }
        }
    }
    if (past == KXTRUE) {
        routeIndex = (int)NextIndex();
    }
}

// Called both at the start of the route and after service on deck. KXERR means the airplane is not
// on an object with carrier properties; the state is then unchanged.
KXRESULT WzAirRouteAutopilot::SetUpDepartureFromAircraftCarrier(const WzAirplane &air, const WzSimulationLookup &sim)
{
    const WzGround *carrier = air.Prop().OnThisCarrier();
    const WzAircraftCarrierProperty *deck = carrier != nullptr ? carrier->Prop().GetAircraftCarrierProperty() : nullptr;
    if (deck == nullptr) {
        return KXERR;
    }
    if (WzTaxiingAutopilot::IsLinedUpOnCatapult(air) == KXTRUE) {
        KxVec3 direction;
        // The catapult vector is given in the carrier's own axes, so the attitude turns it into
        // world axes. Dropping y takes out the vertical part, and the rest is brought back to
        // length one: (3, 0.5, 4) becomes (0.6, 0, 0.8).
        carrier->Prop().GetAttitude().Mul(direction, deck->GetCatapultVec());
        direction.y = 0.0;
        direction.Normalize();
        // The index moves on only in this branch. While the airplane still has to taxi to the
        // catapult it stays on the carrier segment, so DepartWhenAllowed comes back to this
        // function after the service.
        IncrementRouteIndexForDeparture(air, sim);
        SetUpForTakeOff(air, sim, air.GetPosition(), direction);
        return KXOK;
    }
    ResetTaxiingAutopilot();
    taxi->SetMode(WzTaxiingAutopilot::TAXIMODE_CATAPULT);
    routeState = STATE_TAXI_ON_CARRIER;
    return KXOK;
}

// A route that starts where the airplane stands, made the one to fetch: the first naming an
// airport area it stands in, else the carrier it stands on, never one whose fetch failed.
KXBOOL WzAirRouteAutopilot::AdoptRouteStartingHere(const WzAirplane &air, const WzSimulationLookup &sim)
{
    if (scenery == nullptr) {
        return KXFALSE;
    }
    KxArray<const KxSceneryAirRoute *> routes;
    scenery->FindAllAirRoute(routes);
    KxArray<const KxSceneryRectRegion *, 4> regions;
    sim.GetRectRegionsAt(regions, air.GetPosition());
    const KxSceneryAirRoute *found = nullptr;
    // The regions are gone through in order and the search ends at the first that yields an
    // untried route. The carrier is considered only when no region does.
    for (long i = 0; i < (long)regions.GetN() && found == nullptr; ++i) {
        if (regions[i]->GetId() == WZ_RGNID_AIRPORT_AREA) {
            found = RouteWithSegment(routes, triedTags, KxSceneryAirRoute::ROUTE_SEGMENT_AIRPORT, regions[i]->GetTag());
        }
    }
    const WzGround *carrier = air.Prop().OnThisCarrier();
    if (found == nullptr && carrier != nullptr) {
        found = RouteWithSegment(routes, triedTags, KxSceneryAirRoute::ROUTE_SEGMENT_CARRIER, carrier->GetName());
    }
    if (found == nullptr) {
        return KXFALSE;
    }
    KxPrintf("Use AirRoute [%s]\n", found->routeTag.Txt());
    // Only the tag changes here. The fetch itself is left to the next pass of DecideInitial, which
    // checks the adopted route like any other.
    airRouteTag = found->routeTag;
    return KXTRUE;
}
