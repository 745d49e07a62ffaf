#ifndef WZ_AI_WZAIRROUTEAUTOPILOT_H
#define WZ_AI_WZAIRROUTEAUTOPILOT_H

#include "base/kxarray.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"
#include "scenery/kxscenery.h"
#include "world/wzautopilot.h"

class WzGotoPosition;
class WzLandingAutopilot;
class WzTakeOffAutopilot;
class WzTaxiingAutopilot;

// Flies an airplane round a named air route of the field's scenery for as long as the flight
// lasts: toward a fix or a radio station it cruises at the segment's altitude and goes on
// once past it; at an airport or carrier it approaches and lands, parks, is served by a
// supply truck when one is at hand, taxis out, takes off and goes on; after the last segment
// comes the first. It flies nothing itself: in each state one of its four inner pilots
// (taxi, take-off, cruise, landing) decides and flies, through the emergency gate of the
// base (ControlEmergencyOf), so an inner pilot's emergency is recovered from and ends.
// Before heading for the next segment it asks the air traffic sequence, and while it stands
// at an airport or carrier it is registered there as occupying it.
//
// The route, its regions and point sets belong to the field's scenery: the pilot keeps the
// scenery it fetched them from and starts again from state 0 when the flight's field scenery
// is another. What a fetch resolves (positions, object keys, approaches) is the pilot's own.
//
// Files: wzairrouteautopilot.cpp (segments, legs, take-off, occupation, control step,
// intention lines), wzairrouteautopilot_route.cpp (fetching the route, the ground start,
// departures), wzairrouteautopilot_decision.cpp (the decision cycle, the approach set-up).
// Lengths m, speeds m/s, times s. Main thread only.
class WzAirRouteAutopilot : public WzAutopilot {
public:
    typedef KxSceneryAirRoute::ROUTE_SEGMENT_TYPE SEGMENTTYPE;
    enum STATE {
        STATE_INITIAL = 0,
        STATE_ERROR = 1,
        STATE_PARKED = 2,
        STATE_CALL_FUELTRUCK = 3,
        STATE_WAIT_FOR_FUELTRUCK = 4,
        STATE_REFUELING = 5,
        STATE_DISMISS_FUELTRUCK = 6,
        STATE_WAIT_FOR_DEPARTURE = 7,
        STATE_TAXI_FOR_TAKEOFF = 8,
        STATE_TAKEOFF = 9,
        STATE_EN_ROUTE = 10,
        STATE_APPROACH = 12,
        STATE_TAXI_ON_CARRIER = 13,
        STATE_WAITING_FOR_SETTLING = 14
    };
    // What a fetch found for one segment of the route.
    struct ResolvedSegment {
        KxVec3 position;                                 // FIX and AIRPORT: the region's origin, field coordinates
        unsigned int objectKey = 0x7fffffff;             // VOR, NDB and CARRIER: the object's search key; none
        KxArray<unsigned int, 1> ilsKeys;                // AIRPORT: its ILS facilities
        KxArray<const KxSceneryPointSet *, 1> vfrPaths;  // AIRPORT: its visual approaches (the scenery's)
    };
    static constexpr double serviceTime = 10.0;               // s of refuelling, and of waiting after the trucks left
    static constexpr double searchInterval = 1.0;             // s between two tries of a failing taxi-path search
    static constexpr double defaultClimb = 152.399999768352;  // m (500 ft) above the take-off point without an occupied airport

    static WzAirRouteAutopilot *Create(void);  // a new pilot with the start values below
    ~WzAirRouteAutopilot() override;
    void Initialize(void);  // the inner pilots deleted, every field back to its start value

    // Set-up by the intention reader and the scenery's placements
    void SetAirRouteTag(const char *tag) { airRouteTag.Set(tag != nullptr ? tag : ""); }
    void SetAirRouteIndex(int index) { routeIndex = index; }
    void SetLegStart(const KxVec3 &p) { legStart = p; }

    // Segments (0 and "" without a route, or for an index outside it)
    SEGMENTTYPE CurrentSegmentType(void) const { return SegmentType(routeIndex); }
    const char *CurrentSegmentLabel(void) const { return SegmentLabel(routeIndex); }
    SEGMENTTYPE NextSegmentType(void) const { return SegmentType(NextIndex()); }
    const char *NextSegmentLabel(void) const { return SegmentLabel(NextIndex()); }
    SEGMENTTYPE OccupyingSegmentType(void) const { return occupyingSegmentType; }
    const char *OccupyingSegmentLabel(void) const { return occupyingSegmentLabel.Txt(); }
    long GetNumSegment(void) const { return airRoute != nullptr ? airRoute->GetNumSequence() : 0; }
    // Where segment index is at its altitude: FIX and AIRPORT the resolved position, VOR,
    // NDB and CARRIER their object (so a moving one is followed); the origin when it is gone,
    // for another kind and for an index outside the route.
    KxVec3 GetSegmentDestination(const WzSimulationLookup &sim, long index) const;
    KxVec3 GetNextDestination(const WzSimulationLookup &sim) const { return GetSegmentDestination(sim, routeIndex); }
    const ResolvedSegment *GetResolvedSegment(long index) const;  // null outside the route

    // Legs, take-off and occupation (wzairrouteautopilot.cpp)
    // legStart = the airplane's ground point; then a new cruise pilot toward segment index at
    // its altitude and speed (state 10). KXFALSE for an index outside the route, another kind,
    // or a station or carrier that is gone (the cruise pilot is then new, the state unchanged).
    KXBOOL SetUpLeg(const WzAirplane &air, const WzSimulationLookup &sim, int index);
    // The nearest segment (FIX and AIRPORT by their position, the others by their object;
    // the first of equal ones) becomes the leg. KXFALSE, state 1, when none is found.
    KXBOOL InitializeInTheAir(WzAirplane &air, WzSimulationLookup &sim);
    // A new take-off pilot holding the centre line through centreLinePoint along
    // takeOffDirection, climbing to the departure altitude of the occupied airport or carrier
    // (else defaultClimb) above the airplane; state 9. KXTRUE.
    KXBOOL SetUpForTakeOff(const WzAirplane &air, const WzSimulationLookup &sim, const KxVec3 &centreLinePoint, const KxVec3 &takeOffDirection);
    void OccupyAirportOrFix(const WzAirplane &air, WzSimulationLookup &sim, long index);  // registered at segment index in the sequence
    void ReleaseOccupiedAirportOrFix(const WzAirplane &air, WzSimulationLookup &sim);     // registered nowhere

    // Inner pilots: each replacement deletes the one it replaces
    void ResetCruiseAutopilot(void);
    void ResetTaxiingAutopilot(void);
    void ResetTakeoffAutopilot(void);
    void ResetLandingAutopilot(void);
    void ClearSubAutopilot(void);  // all four deleted

    // Route and departures (wzairrouteautopilot_route.cpp)
    // The route of that tag in the pilot's scenery, every segment resolved. KXERR, state 1,
    // without a scenery or route, for a fix or airport the scenery lacks, or an airport with
    // no approach (named by "ILS:" or, without names, standing in its area).
    KXRESULT FetchAirRoute(const WzSimulationLookup &sim, const char *tag);
    // Placed on the route from where the airplane stands (airport area, else carrier, else
    // segment 0) and its departure set up. KXERR, state 1, when it cannot depart.
    KXRESULT InitializeOnTheGround(WzAirplane &air, WzSimulationLookup &sim);
    // A new taxi pilot along the take-off taxi path best for the wind (state 8); KXERR, state
    // unchanged, without one. A failing search runs again only after searchInterval.
    KXRESULT SetUpTaxiForTakeOff(const WzAirplane &air, const WzSimulationLookup &sim);
    void IncrementRouteIndexForDeparture(const WzAirplane &air, const WzSimulationLookup &sim);  // past the airport or carrier it stands at
    // On a carrier's catapult lined up within 1 deg: the take-off (state 9); elsewhere on the
    // deck a taxi to the catapult (state 13). KXERR, nothing changed, off a carrier.
    KXRESULT SetUpDepartureFromAircraftCarrier(const WzAirplane &air, const WzSimulationLookup &sim);

    // The decision cycle (wzairrouteautopilot_decision.cpp)
    // A new landing pilot on segment index's carrier, its ILS best for the wind, or its
    // visual approach best for the wind (else its own choice); state 12. KXOK.
    KXRESULT SetUpForApproach(const WzAirplane &air, const WzSimulationLookup &sim, int index);

    // Autopilot operations
    int Type(void) const override { return TYPE_AIRROUTE; }
    KXBOOL IsTakingOff(void) const override { return routeState == STATE_TAKEOFF ? KXTRUE : KXFALSE; }
    KXRESULT MakePriorityDecision(WzAirplane &air) override;  // never an emergency of its own: the inner pilots pass the gate in the decision step
    // One step of the state machine; KXERR when the route cannot be fetched or flown from
    // here (state 1), else KXOK.
    KXRESULT MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;
    KXRESULT ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;  // the state's controls or inner pilot; KXOK
    KXBOOL Accomplished(void) override { return KXFALSE; }                                       // the route never ends
    void SaveIntention(FILE *fp, const WzSimulationLookup &sim) const override;                  // AIRROUTE, ROUTETAG, ROUTEIDX, LEGSTART
    // Its lines from firstLine (the AIRROUTE line) to ENDINTEN; KXERR when the lines end
    // before it. A value that does not read, or is not finite, leaves its field.
    KXRESULT ReadIntention(KxTextInputStream &in, const KxString &firstLine);
    int GetCurrentSegment(KxString &label) const override;    // the segment at routeIndex
    int GetOccupyingSegment(KxString &label) const override;  // the airport or fix it is registered at

    // Fields; start values as made by Create and after Initialize
    int routeState = STATE_INITIAL;
    double stateTimer = 0.0;                                    // s in the current state
    int routeIndex = 0;                                         // the segment flown to or stood at ("ROUTEIDX")
    KxVec3 legStart;                                            // where the leg began, y = 0 ("LEGSTART")
    KxString airRouteTag;                                       // "ROUTETAG"
    const KxScenery *scenery = nullptr;                         // the field's, when the route was fetched; not owned
    const KxSceneryAirRoute *airRoute = nullptr;                // the route found in it; not owned
    const KxSceneryRectRegion *departureAirportArea = nullptr;  // the airport area stood in at the ground start; not owned
    KxArray<ResolvedSegment, 4> resolved;                       // one per segment of airRoute
    int occupiedIndex = -1;                                     // the segment registered at in the sequence; -1 none
    SEGMENTTYPE occupyingSegmentType = KxSceneryAirRoute::ROUTE_SEGMENT_NONE;
    KxString occupyingSegmentLabel;
    KXBOOL calledSupplyTruck = KXFALSE;     // this pilot called the truck, so it sends it home
    KXBOOL fixPassed = KXFALSE;             // the leg's fix or station is behind
    double taxiSearchWait = 0.0;            // s before a failed taxi-path search is tried again
    KxArray<KxString> triedTags;            // routes whose fetch failed, never adopted again at the ground start
    WzLandingAutopilot *landing = nullptr;  // owned
    WzGotoPosition *cruise = nullptr;       // owned
    WzTaxiingAutopilot *taxi = nullptr;     // owned
    WzTakeOffAutopilot *takeOff = nullptr;  // owned

private:
    SEGMENTTYPE SegmentType(long index) const;
    const char *SegmentLabel(long index) const;
    long NextIndex(void) const;                                        // (routeIndex + 1) modulo the route's length; -1 for an empty route
    const KxSceneryAirRoute::RouteSegment *Segment(long index) const;  // null outside the route
    WzAutopilot *InnerPilotOfState(void) const;                        // the inner pilot the state flies, or null
    void Stand(WzAirplane &air) const;                                 // speed controller off, throttle closed, afterburner off, brakes on
    // wzairrouteautopilot_route.cpp
    KXRESULT ResolveSegment(const WzSimulationLookup &sim, long index);
    KXBOOL AdoptRouteStartingHere(const WzAirplane &air, const WzSimulationLookup &sim);
    // wzairrouteautopilot_decision.cpp
    KXRESULT DecideInitial(WzAirplane &air, WzSimulationLookup &sim, KXBOOL &timerUntouched);
    KXBOOL RequestProceed(const WzAirplane &air, const WzSimulationLookup &sim) const;
    void DepartWhenAllowed(const WzAirplane &air, WzSimulationLookup &sim);
    void DecideEnRoute(WzAirplane &air, WzSimulationLookup &sim);
    void DecideAfterLanding(WzAirplane &air, WzSimulationLookup &sim);
    KXBOOL RunInnerDecision(WzAutopilot *inner, WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    void RestartForNewField(void);
    KXBOOL innerInEmergency = KXFALSE;  // this step's inner pilot is recovering: its control step is skipped
};

#endif
