// The air-route pilot's set-ups, segments, decisions and intention lines: on a hand-made
// route over the fixture field (TEST_JET at AIR_START), and on AOMORI's AOMORI_ROUTE
// (MISAWA, AOMORI_VOR, NORTHSTRIP, NORTH_NDB) with the sample field's objects.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ai/wzairrouteautopilot.h"
#include "ai/wzairtrafficsequence.h"
#include "ai/wzgotoposition.h"
#include "ai/wzlandingautopilot.h"
#include "ai/wztakeoffautopilot.h"
#include "ai/wztaxiingautopilot.h"
#include "app/tests/fakelookup.h"
#include "base/tests/kxrecordingoutput.h"
#include "scenery/kxscenery.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzflightairtraffic.h"
#include "sim/wzflightfieldservices.h"
#include "sim/wzflightmessages.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

typedef KxSceneryAirRoute Route;

struct RouteDeleter {
    void operator()(WzAirRouteAutopilot *p) const { WzAutopilot::Delete(p); }
};
using RoutePilot = std::unique_ptr<WzAirRouteAutopilot, RouteDeleter>;

long AddRouteSegment(Route &route, Route::ROUTE_SEGMENT_TYPE type, const char *label, double altitude)
{
    const long i = route.AddSequence(type);
    route.SetSequenceLabel(i, label);
    route.SetSequenceAltitude(i, altitude);
    return i;
}

// A pilot on route with the resolved positions given (one per segment), as a fetch leaves it.
RoutePilot OnRoute(const Route &route, std::initializer_list<KxVec3> positions)
{
    RoutePilot pilot(WzAirRouteAutopilot::Create());
    pilot->airRoute = &route;
    pilot->resolved.Alloc((int)route.GetNumSequence(), KXFALSE);
    long i = 0;
    for (const KxVec3 &p : positions) {
        pilot->resolved[i++].position = p;
    }
    return pilot;
}

int CountTimedMessages(const WzSimulation &sim)
{
    int n = 0;
    for (int i = 0; i < WzTimedMessage::NUM_SLOT; ++i) {
        n += sim.GetMessages().GetTimedMessage(i)->IsFree() == KXTRUE ? 0 : 1;
    }
    return n;
}

class AirRouteFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        air = flight.PlaceAirplane("TEST_JET", "AIR_START");
        ASSERT_NE(nullptr, air);
    }
    KxRecordingOutput quiet;
    PilotFlight flight;
    WzAirplane *air = nullptr;
};

// The leg's speed grows with its length, v = sqrt(d / 5 x 5.662...), then is held between
// the cruise speed and 1.2 times the landing speed (the slow limit winning).
TEST_F(AirRouteFixture, LegSpeedFollowsTheLegsLength)
{
    Route route;
    AddRouteSegment(route, Route::ROUTE_SEGMENT_FIX, "F", 1200.0);
    const double cruiseSpeed = air->Prop().GetEstimatedCruiseSpeed(), slow = 1.2 * air->Prop().GetEstimatedLandingSpeed();
    for (double d : {100.0, 10000.0, 1.0e6}) {
        RoutePilot pilot = OnRoute(route, {air->GetPosition() + KxVec3(d, 0.0, 0.0)});
        ASSERT_EQ(KXTRUE, pilot->SetUpLeg(*air, flight.Sim().GetLookup(), 0)) << d;
        const double expected = std::max(std::min(sqrt(d / 5.0 * 5.66207408994633), cruiseSpeed), slow);
        EXPECT_NEAR(expected, pilot->cruise->airspeed, 1e-9) << d;
        EXPECT_EQ(WzAirRouteAutopilot::STATE_EN_ROUTE, pilot->routeState);
        EXPECT_EQ(1200.0, pilot->cruise->GetNextWayPoint().y) << "at the segment's altitude";
        EXPECT_EQ(0.0, pilot->legStart.y);
        EXPECT_EQ(air->GetPosition().x, pilot->legStart.x);
    }
    EXPECT_NEAR(106.41, sqrt(10000.0 / 5.0 * 5.66207408994633), 0.01);
    // An index outside the route is no leg; the leg start moves all the same.
    RoutePilot pilot = OnRoute(route, {KxVec3()});
    pilot->legStart = KxVec3(1.0, 2.0, 3.0);
    EXPECT_EQ(KXFALSE, pilot->SetUpLeg(*air, flight.Sim().GetLookup(), 1));
    EXPECT_EQ(WzAirRouteAutopilot::STATE_INITIAL, pilot->routeState);
    EXPECT_EQ(air->GetPosition().z, pilot->legStart.z);
}

// The segments' kinds and labels: none without a route, the first after the last, none for
// an empty route (whose length never divides).
TEST_F(AirRouteFixture, CurrentAndNextSegments)
{
    Route route, empty;
    AddRouteSegment(route, Route::ROUTE_SEGMENT_FIX, "F0", 0.0);
    AddRouteSegment(route, Route::ROUTE_SEGMENT_AIRPORT, "AP1", 0.0);
    RoutePilot none(WzAirRouteAutopilot::Create());
    EXPECT_EQ(Route::ROUTE_SEGMENT_NONE, none->CurrentSegmentType());
    EXPECT_STREQ("", none->NextSegmentLabel());
    RoutePilot pilot = OnRoute(route, {KxVec3(), KxVec3()});
    const struct {
        int index;
        Route::ROUTE_SEGMENT_TYPE current, next;
        const char *currentLabel, *nextLabel;
    } cases[] = {
        {0, Route::ROUTE_SEGMENT_FIX, Route::ROUTE_SEGMENT_AIRPORT, "F0", "AP1"},
        {1, Route::ROUTE_SEGMENT_AIRPORT, Route::ROUTE_SEGMENT_FIX, "AP1", "F0"},
        {2, Route::ROUTE_SEGMENT_NONE, Route::ROUTE_SEGMENT_AIRPORT, "", "AP1"},  // outside: 3 mod 2
        {-1, Route::ROUTE_SEGMENT_NONE, Route::ROUTE_SEGMENT_FIX, "", "F0"},
    };
    for (const auto &c : cases) {
        pilot->routeIndex = c.index;
        EXPECT_EQ(c.current, pilot->CurrentSegmentType()) << c.index;
        EXPECT_STREQ(c.currentLabel, pilot->CurrentSegmentLabel()) << c.index;
        EXPECT_EQ(c.next, pilot->NextSegmentType()) << c.index;
        EXPECT_STREQ(c.nextLabel, pilot->NextSegmentLabel()) << c.index;
        KxString label;
        EXPECT_EQ(c.current, pilot->GetCurrentSegment(label)) << c.index;
        EXPECT_STREQ(c.currentLabel, label.Txt());
    }
    RoutePilot onEmpty = OnRoute(empty, {});
    EXPECT_EQ(Route::ROUTE_SEGMENT_NONE, onEmpty->NextSegmentType());
    EXPECT_STREQ("", onEmpty->NextSegmentLabel());
}

// In the air the nearest segment is flown to; of two at the same distance the earlier one.
TEST_F(AirRouteFixture, InTheAirTheNearestSegmentAndTheEarlierOfEqualOnes)
{
    Route route;
    AddRouteSegment(route, Route::ROUTE_SEGMENT_FIX, "FAR", 900.0);
    AddRouteSegment(route, Route::ROUTE_SEGMENT_FIX, "EAST", 900.0);
    AddRouteSegment(route, Route::ROUTE_SEGMENT_FIX, "WEST", 900.0);
    AddRouteSegment(route, Route::ROUTE_SEGMENT_VOR, "GONE", 900.0);  // no object: skipped
    const KxVec3 p = air->GetPosition();
    RoutePilot pilot = OnRoute(route, {p + KxVec3(0.0, 0.0, 30000.0), p + KxVec3(5000.0, 0.0, 0.0), p + KxVec3(-5000.0, 0.0, 0.0)});
    ASSERT_EQ(KXTRUE, pilot->InitializeInTheAir(*air, flight.Sim().GetLookup()));
    EXPECT_EQ(1, pilot->routeIndex);
    EXPECT_EQ(WzAirRouteAutopilot::STATE_EN_ROUTE, pilot->routeState);

    // Nothing but a missing station: given up, with its message once in the run.
    Route stations;
    AddRouteSegment(stations, Route::ROUTE_SEGMENT_NDB, "GONE", 900.0);
    flight.Sim().GetMessages().ClearTimedMessage();
    for (int k = 0; k < 2; ++k) {
        RoutePilot lost = OnRoute(stations, {KxVec3()});
        EXPECT_EQ(KXFALSE, lost->InitializeInTheAir(*air, flight.Sim().GetLookup()));
        EXPECT_EQ(WzAirRouteAutopilot::STATE_ERROR, lost->routeState);
    }
    EXPECT_EQ(1, CountTimedMessages(flight.Sim()));
}

// A fix flown past beside it counts as passed once the airplane crosses the line through it
// square to the leg; after the last segment the first one's leg follows.
TEST_F(AirRouteFixture, AFixPassedBesideItLeadsToTheNextSegment)
{
    Route route;
    AddRouteSegment(route, Route::ROUTE_SEGMENT_FIX, "F0", 900.0);
    AddRouteSegment(route, Route::ROUTE_SEGMENT_FIX, "F1", 1000.0);
    const KxVec3 fix(0.0, 0.0, 20000.0);
    RoutePilot pilot = OnRoute(route, {KxVec3(-30000.0, 0.0, 0.0), fix});
    const struct {
        double x, z;
        int index;  // the segment flown to after one step
    } cases[] = {
        {-8000.0, 19990.0, 1},  // 8 km beside it, not yet across
        {-8000.0, 20010.0, 0},  // across: the first segment comes next
    };
    for (const auto &c : cases) {
        pilot->SetUpLeg(*air, flight.Sim().GetLookup(), 1);
        pilot->legStart = KxVec3(0.0, 0.0, 0.0);
        air->Prop().SetPosition(KxVec3(c.x, 1000.0, c.z));
        ASSERT_EQ(KXOK, pilot->MakeDecision(*air, flight.Sim().GetLookup(), 0.025)) << c.z;
        EXPECT_EQ(c.index, pilot->routeIndex) << c.z;
        EXPECT_EQ(WzAirRouteAutopilot::STATE_EN_ROUTE, pilot->routeState) << c.z;
    }
    EXPECT_EQ(900.0, pilot->cruise->GetNextWayPoint().y) << "on the first segment's leg";
}

// At an airport the approach starts only inside the segment's approach distance; outside it
// the airplane cruises on toward the airport at the segment's altitude.
TEST_F(AirRouteFixture, TheApproachStartsInsideTheApproachDistance)
{
    Route route;
    const long ap = AddRouteSegment(route, Route::ROUTE_SEGMENT_AIRPORT, "TEST_AIRPORT", 800.0);
    route.SetSequenceBeginApproachDist(ap, 5000.0);
    const KxVec3 airport(0.0, 0.0, 0.0);
    RoutePilot pilot = OnRoute(route, {airport});
    for (double d : {6000.0, 4000.0}) {
        air->Prop().SetPosition(KxVec3(d, 1000.0, 0.0));
        pilot->SetUpLeg(*air, flight.Sim().GetLookup(), 0);
        pilot->MakeDecision(*air, flight.Sim().GetLookup(), 0.025);
        const bool inside = d < 5000.0;
        EXPECT_EQ(inside ? WzAirRouteAutopilot::STATE_APPROACH : WzAirRouteAutopilot::STATE_EN_ROUTE, pilot->routeState) << d;
        EXPECT_EQ(inside ? 0 : -1, pilot->occupiedIndex) << d;
        EXPECT_STREQ(inside ? "TEST_AIRPORT" : "", pilot->OccupyingSegmentLabel()) << d;
        if (inside) {
            ASSERT_NE(nullptr, pilot->landing);
            EXPECT_EQ(KXTRUE, pilot->landing->dontStop);
            EXPECT_EQ(KXTRUE, pilot->landing->useClearingPath);
        } else {
            EXPECT_EQ(800.0, pilot->cruise->GetNextWayPoint().y);
        }
    }
}

// The take-off climbs to the occupied airport's departure altitude above the start, else 500 ft.
TEST_F(AirRouteFixture, TakeOffClimbsToTheDepartureAltitude)
{
    Route route;
    const long ap = AddRouteSegment(route, Route::ROUTE_SEGMENT_AIRPORT, "AP", 900.0);
    route.SetTakeOffClimbAltitude(ap, 900.0);
    AddRouteSegment(route, Route::ROUTE_SEGMENT_FIX, "F", 900.0);
    const struct {
        int occupied;
        double climb;
    } cases[] = {{0, 900.0}, {1, 152.399999768352}, {-1, 152.399999768352}};
    for (const auto &c : cases) {
        RoutePilot pilot = OnRoute(route, {KxVec3(), KxVec3()});
        pilot->occupiedIndex = c.occupied;
        ASSERT_EQ(KXTRUE, pilot->SetUpForTakeOff(*air, flight.Sim().GetLookup(), KxVec3(1.0, 0.0, 2.0), KxVec3(0.0, 0.0, 10.0)));
        ASSERT_NE(nullptr, pilot->takeOff);
        EXPECT_DOUBLE_EQ(air->GetPosition().y + c.climb, pilot->takeOff->climbOutAltitude) << c.occupied;
        EXPECT_EQ(KXTRUE, pilot->takeOff->useCentreLine);
        EXPECT_DOUBLE_EQ(1.0, pilot->takeOff->centreLineDirection.z);
        EXPECT_EQ(WzAirRouteAutopilot::STATE_TAKEOFF, pilot->routeState);
        EXPECT_EQ(KXTRUE, pilot->IsTakingOff());
    }
}

// The inner pilots pass the base's emergency gate: a stall of the cruise pilot is its own
// emergency, recovered from instead of cruising, and it ends once the airplane flies again.
TEST_F(AirRouteFixture, TheCruisePilotsStallIsRecoveredThroughTheGate)
{
    Route route;
    AddRouteSegment(route, Route::ROUTE_SEGMENT_FIX, "F", 1200.0);
    RoutePilot pilot = OnRoute(route, {air->GetPosition() + KxVec3(0.0, 0.0, 20000.0)});
    ASSERT_EQ(KXTRUE, pilot->SetUpLeg(*air, flight.Sim().GetLookup(), 0));
    PilotFlight::SetFlying(air, air->GetPosition(), air->GetAttitude(), 0.3 * air->Prop().GetMinimumManeuvableSpeed());
    EXPECT_EQ(KXOK, pilot->MakeDecision(*air, flight.Sim().GetLookup(), 0.025));
    EXPECT_EQ(WzAutopilot::EMERGENCY_STALL, pilot->cruise->emergencyMode);
    EXPECT_EQ(WzAutopilot::EMERGENCY_NONE, pilot->emergencyMode) << "the air-route pilot itself has none";
    EXPECT_EQ(WzAirRouteAutopilot::STATE_EN_ROUTE, pilot->routeState);
    ASSERT_EQ(KXOK, air->SetAutopilot(pilot.release()));
    const WzAirRouteAutopilot &flying = static_cast<const WzAirRouteAutopilot &>(*air->GetAutopilot());
    const double flown = flight.FlyUntil([&] { return flying.cruise->emergencyMode == WzAutopilot::EMERGENCY_NONE; }, 60.0);
    EXPECT_LT(flown, 60.0) << "the recovery ends";
    EXPECT_EQ(KXTRUE, air->IsAlive());
}

// The intention lines: the tag (in quotes, blank kept), the index and the leg start; a value
// that does not read, or is not finite, leaves its field; the block reads back as written.
TEST(AirRouteIntention, LinesReadAndWrittenBack)
{
    KxRecordingOutput quiet;
    WzAutopilot *made =
        ReadIntentionLines({"AIRROUTE", "ROUTETAG \"NORTH LOOP\"", "ROUTEIDX 3", "LEGSTART 1m 2m 3km", "ROUTEIDX 2x", "ROUTEIDX 1e99", "ROUTEIDX",
                            "LEGSTART 1m 2m", "LEGSTART nanm 0m 0m", "LEGSTART 1e400m 0m 0m", "ROUTETAG", "MINIALTI 200", "ENDINTEN"});
    ASSERT_NE(nullptr, made);
    RoutePilot pilot(static_cast<WzAirRouteAutopilot *>(made));
    ASSERT_EQ(WzAutopilot::TYPE_AIRROUTE, pilot->Type());
    EXPECT_STREQ("NORTH LOOP", pilot->airRouteTag.Txt());
    EXPECT_EQ(3, pilot->routeIndex);
    EXPECT_EQ(1.0, pilot->legStart.x);
    EXPECT_EQ(2.0, pilot->legStart.y);
    EXPECT_EQ(3000.0, pilot->legStart.z);
    EXPECT_EQ(200.0, pilot->minimumAltitude);
    EXPECT_EQ(WzAirRouteAutopilot::STATE_INITIAL, pilot->routeState);

    FakeLookup sim;
    const std::string text = SavedIntentionText(*pilot, sim);
    EXPECT_NE(std::string::npos, text.find("AIRROUTE\nROUTETAG \"NORTH LOOP\"\nROUTEIDX 3\nLEGSTART 1.000000m 2.000000m 3000.000000m\n")) << text;
    std::vector<std::string> lines;
    for (size_t at = text.find('\n') + 1, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        lines.push_back(text.substr(at, end - at));
    }
    WzAutopilot *back = ReadIntentionLines(lines);
    ASSERT_NE(nullptr, back);
    RoutePilot again(static_cast<WzAirRouteAutopilot *>(back));
    EXPECT_STREQ("NORTH LOOP", again->airRouteTag.Txt());

    // No tag: no ROUTETAG line. Lines that end before ENDINTEN: no pilot.
    RoutePilot untagged(WzAirRouteAutopilot::Create());
    EXPECT_EQ(std::string::npos, SavedIntentionText(*untagged, sim).find("ROUTETAG"));
    EXPECT_EQ(nullptr, ReadIntentionLines({"AIRROUTE", "ROUTEIDX 1"}));
}

// AOMORI_ROUTE and the sample field's objects.
class AomoriRoute : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(KXOK, flight.UseSampleField("AOMORI"));
        sequence = flight.Sim().GetAirTraffic().GetAirTrafficSequence();
        ASSERT_NE(nullptr, sequence);
        ASSERT_EQ(KXOK, sequence->MakeSlotArray(flight.Sim().GetLookup()));
    }
    RoutePilot Fetched(const char *tag = "AOMORI_ROUTE")
    {
        RoutePilot pilot(WzAirRouteAutopilot::Create());
        pilot->SetAirRouteTag(tag);
        pilot->scenery = flight.Sim().GetLookup().GetFieldScenery();
        pilot->FetchAirRoute(flight.Sim().GetLookup(), tag);
        return pilot;
    }
    KxRecordingOutput quiet;
    PilotFlight flight;
    WzAirTrafficSequence *sequence = nullptr;
};

// Every segment resolves: MISAWA by its two ILS names, NORTHSTRIP (no "ILS:" names) by the
// visual approach standing in its area, the stations by their objects.
TEST_F(AomoriRoute, TheFetchResolvesEverySegment)
{
    RoutePilot pilot = Fetched();
    ASSERT_NE(nullptr, pilot->airRoute);
    ASSERT_EQ(4, pilot->GetNumSegment());
    EXPECT_EQ(WzAirRouteAutopilot::STATE_INITIAL, pilot->routeState);
    EXPECT_EQ(2, (int)pilot->GetResolvedSegment(0)->ilsKeys.GetN());
    EXPECT_NE(nullptr, flight.Sim().FindGround(pilot->GetResolvedSegment(1)->objectKey)) << "AOMORI_VOR";
    EXPECT_EQ(0, (int)pilot->GetResolvedSegment(2)->ilsKeys.GetN());
    ASSERT_EQ(1, (int)pilot->GetResolvedSegment(2)->vfrPaths.GetN());
    EXPECT_STREQ("NORTHSTRIP_VFR36", pilot->GetResolvedSegment(2)->vfrPaths[0]->GetTag());
    EXPECT_NE(nullptr, flight.Sim().FindGround(pilot->GetResolvedSegment(3)->objectKey)) << "NORTH_NDB";
    const KxVec3 ndb = pilot->GetSegmentDestination(flight.Sim().GetLookup(), 3);
    EXPECT_NEAR(15000.0, ndb.z, 1e-6);
    EXPECT_NEAR(pilot->airRoute->GetSequence(3).altitude, ndb.y, 1e-9);

    RoutePilot unknown = Fetched("NO_SUCH_ROUTE");
    EXPECT_EQ(nullptr, unknown->airRoute);
    EXPECT_EQ(WzAirRouteAutopilot::STATE_ERROR, unknown->routeState);
}

// A fix the scenery lacks fails the fetch with its message once in the run; an airport
// without approaches likewise; a route without segments is fetched.
TEST_F(AomoriRoute, FetchFailuresAndTheEmptyRoute)
{
    KxScenery own;
    Route &lost = *own.GetAirRoute(own.CreateAirRoute());
    lost.routeTag.Set("LOST");
    AddRouteSegment(lost, Route::ROUTE_SEGMENT_FIX, "NO_SUCH_FIX", 900.0);
    Route &empty = *own.GetAirRoute(own.CreateAirRoute());
    empty.routeTag.Set("EMPTY");
    flight.Sim().GetMessages().ClearTimedMessage();
    for (int k = 0; k < 2; ++k) {
        RoutePilot pilot(WzAirRouteAutopilot::Create());
        pilot->scenery = &own;
        EXPECT_EQ(KXERR, pilot->FetchAirRoute(flight.Sim().GetLookup(), "LOST"));
        EXPECT_EQ(WzAirRouteAutopilot::STATE_ERROR, pilot->routeState);
    }
    EXPECT_EQ(1, CountTimedMessages(flight.Sim())) << "\"No fix called NO_SUCH_FIX found.\" once";
    RoutePilot pilot(WzAirRouteAutopilot::Create());
    pilot->scenery = &own;
    EXPECT_EQ(KXOK, pilot->FetchAirRoute(flight.Sim().GetLookup(), "EMPTY"));
    EXPECT_EQ(0, pilot->GetNumSegment());
}

// Parked at MISAWA's ramp: the pilot finds MISAWA on its route, occupies it, taxis out and
// heads for the next segment; a tag that names no route gives way to the route that starts
// at the airport the airplane stands in.
TEST_F(AomoriRoute, TheGroundStartAndAdoptingTheRouteOfTheAirport)
{
    WzAirplane *air = flight.PlaceAirplane("TEST_JET", "MISAWA_RAMP03");
    ASSERT_NE(nullptr, air);
    WzAirRouteAutopilot *pilot = WzAirRouteAutopilot::Create();
    pilot->SetAirRouteTag("NO_SUCH_ROUTE");
    ASSERT_EQ(KXOK, air->SetAutopilot(pilot));
    KxRecordingOutput printed;
    for (int step = 0; step < 20 && pilot->routeState == WzAirRouteAutopilot::STATE_INITIAL; ++step) {
        ASSERT_EQ(KXOK, pilot->MakeDecision(*air, flight.Sim().GetLookup(), 0.025)) << step;
    }
    EXPECT_NE(std::string::npos, printed.Text().find("Use AirRoute [AOMORI_ROUTE]\n"));
    EXPECT_NE(std::string::npos, printed.Text().find("Airplane is on the ground at MISAWA\n"));
    EXPECT_STREQ("AOMORI_ROUTE", pilot->airRouteTag.Txt());
    EXPECT_TRUE(pilot->routeState == WzAirRouteAutopilot::STATE_TAXI_FOR_TAKEOFF || pilot->routeState == WzAirRouteAutopilot::STATE_TAKEOFF)
        << pilot->routeState;
    EXPECT_EQ(1, pilot->routeIndex) << "past MISAWA";
    EXPECT_EQ(0, pilot->occupiedIndex);
    EXPECT_STREQ("MISAWA", pilot->OccupyingSegmentLabel());
    KxString label;
    EXPECT_EQ(Route::ROUTE_SEGMENT_AIRPORT, air->GetOccupyingAirportOrFix(label));
    EXPECT_STREQ("MISAWA", label.Txt());
    EXPECT_EQ(Route::ROUTE_SEGMENT_VOR, air->GetCurrentDestination(label));
    EXPECT_STREQ("AOMORI_VOR", label.Txt());

    // The sequence counts it at both.
    sequence->RefreshAirTrafficSlot(flight.Sim().GetLookup());
    EXPECT_EQ(1, (int)sequence->GetSlot(sequence->FindSlotIndex(Route::ROUTE_SEGMENT_AIRPORT, "MISAWA")).occupying.GetN());
    EXPECT_EQ(1, (int)sequence->GetSlot(sequence->FindSlotIndex(Route::ROUTE_SEGMENT_VOR, "AOMORI_VOR")).incoming.GetN());

    // A tag that fails where no route starts: given up.
    WzAirplane *far = PilotFlight::SetFlying(flight.PlaceAirplane("TEST_JET", "MISAWA_RAMP01"), KxVec3(0.0, 3000.0, -15000.0), KxAtt3(), 120.0);
    ASSERT_NE(nullptr, far);
    RoutePilot lost(WzAirRouteAutopilot::Create());
    lost->SetAirRouteTag("NO_SUCH_ROUTE");
    lost->stateTimer = 1.0;
    EXPECT_EQ(KXERR, lost->MakeDecision(*far, flight.Sim().GetLookup(), 0.025));
    EXPECT_EQ(WzAirRouteAutopilot::STATE_ERROR, lost->routeState);
}

// At a passed fix a refused request keeps the airplane aimed back at the fix, asking at
// every step; once the airport is free it flies on to it.
TEST_F(AomoriRoute, ARefusedRequestKeepsTheAirplaneAtThePassedFix)
{
    WzAirplane *air = PilotFlight::SetFlying(flight.PlaceAirplane("TEST_JET", "MISAWA_RAMP01"), KxVec3(0.0, 1800.0, 14000.0), KxAtt3(M_PI, 0.0, 0.0), 120.0);
    ASSERT_NE(nullptr, air);
    RoutePilot pilot = Fetched();
    pilot->SetUpLeg(*air, flight.Sim().GetLookup(), 3);  // to NORTH_NDB from the north, 1 km past it
    pilot->legStart = KxVec3(0.0, 0.0, 30000.0);
    const unsigned int other = 0x12345;
    sequence->AddOccupyingObject(other, Route::ROUTE_SEGMENT_AIRPORT, "MISAWA");
    for (int step = 0; step < 3; ++step) {
        pilot->MakeDecision(*air, flight.Sim().GetLookup(), 0.025);
        EXPECT_EQ(3, pilot->routeIndex) << step;
        EXPECT_EQ(KXTRUE, pilot->fixPassed);
        EXPECT_NEAR(15000.0, pilot->cruise->GetNextWayPoint().z, 1e-6) << "aimed back at the station";
    }
    sequence->ClearOccupyingAirportOrFix(other);
    pilot->MakeDecision(*air, flight.Sim().GetLookup(), 0.025);
    EXPECT_EQ(0, pilot->routeIndex) << "on to MISAWA";
    EXPECT_EQ(WzAirRouteAutopilot::STATE_EN_ROUTE, pilot->routeState);
}

// With a supply truck already next to the parked airplane the pilot calls none: 10 s of
// service, then straight on to the departure, the truck left where it is.
TEST_F(AomoriRoute, ATruckAtHandServesWithoutBeingCalledOrSentHome)
{
    WzAirplane *air = flight.PlaceAirplane("TEST_JET", "MISAWA_RAMP03");
    ASSERT_NE(nullptr, air);
    WzGround *truck = flight.PlaceGround("FUEL_TRUCK", air->GetPosition() + KxVec3(8.0, 0.0, 0.0));
    ASSERT_NE(nullptr, truck);
    RoutePilot pilot = Fetched();
    pilot->routeIndex = 0;
    pilot->occupiedIndex = 0;
    pilot->routeState = WzAirRouteAutopilot::STATE_PARKED;
    air->Prop().LoadFuel(1.0);
    bool refuelled = false, called = false;
    double served = 0.0;
    for (int step = 0; step < 480 && pilot->routeState != WzAirRouteAutopilot::STATE_TAXI_FOR_TAKEOFF; ++step) {
        pilot->MakeDecision(*air, flight.Sim().GetLookup(), 0.025);
        pilot->ApplyControl(*air, flight.Sim().GetLookup(), 0.025);
        refuelled = refuelled || pilot->routeState == WzAirRouteAutopilot::STATE_REFUELING;
        called = called || pilot->routeState == WzAirRouteAutopilot::STATE_CALL_FUELTRUCK;
        served += pilot->routeState == WzAirRouteAutopilot::STATE_REFUELING ? 0.025 : 0.0;
    }
    EXPECT_TRUE(refuelled);
    EXPECT_FALSE(called);
    EXPECT_NEAR(10.0, served, 0.05);
    EXPECT_EQ(KXFALSE, pilot->calledSupplyTruck);
    EXPECT_EQ(WzAirRouteAutopilot::STATE_TAXI_FOR_TAKEOFF, pilot->routeState) << "after 10 s";
    EXPECT_EQ(1, pilot->routeIndex);
    EXPECT_DOUBLE_EQ(air->Prop().GetMaxFuelLoad(), air->Prop().GetFuelLeft()) << "refuelled";
    EXPECT_EQ(0, truck->GetNumAutoDrive()) << "not sent home";
}

// A truck called from the ramp: it comes, serves for 10 s, is sent home, and the airplane
// waits another 10 s before it taxis out.
TEST_F(AomoriRoute, ACalledTruckIsSentHomeBeforeTheDeparture)
{
    WzAirplane *air = flight.PlaceAirplane("TEST_JET", "MISAWA_RAMP03");
    ASSERT_NE(nullptr, air);
    air->Prop().SetPosition(KxVec3(100.0, air->GetPosition().y, 300.0));  // where the clearing paths end
    air->Prop().LoadFuel(1.0);
    RoutePilot fetched = Fetched();
    WzAirRouteAutopilot *pilot = fetched.release();
    pilot->routeState = WzAirRouteAutopilot::STATE_PARKED;
    ASSERT_EQ(KXOK, air->SetAutopilot(pilot));
    std::vector<int> states;
    flight.FlyUntil(
        [&] {
            if (states.empty() || states.back() != pilot->routeState) {
                states.push_back(pilot->routeState);
            }
            return pilot->routeState == WzAirRouteAutopilot::STATE_TAXI_FOR_TAKEOFF;
        },
        300.0);
    const std::vector<int> expected = {
        WzAirRouteAutopilot::STATE_PARKED,          WzAirRouteAutopilot::STATE_CALL_FUELTRUCK,    WzAirRouteAutopilot::STATE_WAIT_FOR_FUELTRUCK,
        WzAirRouteAutopilot::STATE_REFUELING,       WzAirRouteAutopilot::STATE_DISMISS_FUELTRUCK, WzAirRouteAutopilot::STATE_WAIT_FOR_DEPARTURE,
        WzAirRouteAutopilot::STATE_TAXI_FOR_TAKEOFF};
    std::vector<int> seen;  // the call and the dismissal last one control step: a frame may pass them
    for (int state : states) {
        if (state != WzAirRouteAutopilot::STATE_CALL_FUELTRUCK && state != WzAirRouteAutopilot::STATE_DISMISS_FUELTRUCK) {
            seen.push_back(state);
        }
    }
    const std::vector<int> kept = {expected[0], expected[2], expected[3], expected[5], expected[6]};
    EXPECT_EQ(kept, seen);
    EXPECT_EQ(KXTRUE, pilot->calledSupplyTruck);
    EXPECT_DOUBLE_EQ(air->Prop().GetMaxFuelLoad(), air->Prop().GetFuelLeft());
    int goingHome = 0;
    for (int i = 0; i < flight.Sim().GetFieldServices().GetNumSupplyVehicle(); ++i) {
        const WzGround *truck = flight.Sim().GetFieldServices().GetSupplyVehicle(i);
        goingHome += truck->GetNumAutoDrive() == 1 && truck->GetActiveAutoDrive()->GetType() == WzAutoDrive::TYPE_DRIVETOEXACTPOSITION ? 1 : 0;
    }
    EXPECT_GE(goingHome, 1) << "the truck that came drives home";
}

// Gear down, at rest 1 m above the runway and not on it: the pilot waits for the touch-down,
// then fetches the route 0.3 s later.
TEST_F(AomoriRoute, AnAirplaneJustAboveTheRunwayWaitsToSettle)
{
    WzAirplane *air = flight.PlaceAirplane("TEST_JET", "MISAWA_RW10");
    ASSERT_NE(nullptr, air);
    const KxVec3 onGround = air->GetPosition();
    PilotFlight::SetFlying(air, onGround + KxVec3(0.0, 1.0, 0.0), air->GetAttitude(), 0.0);
    ASSERT_GT(air->Prop().GetLandingGear(), 0.9);
    RoutePilot pilot(WzAirRouteAutopilot::Create());
    pilot->SetAirRouteTag("AOMORI_ROUTE");
    ASSERT_EQ(KXOK, pilot->MakeDecision(*air, flight.Sim().GetLookup(), 0.025));
    EXPECT_EQ(WzAirRouteAutopilot::STATE_WAITING_FOR_SETTLING, pilot->routeState);
    ASSERT_EQ(KXOK, pilot->MakeDecision(*air, flight.Sim().GetLookup(), 0.025));
    EXPECT_EQ(WzAirRouteAutopilot::STATE_WAITING_FOR_SETTLING, pilot->routeState) << "still in the air";

    air->Prop().SetPosition(onGround);
    air->Prop().SetState(WZGROUND, WZDIEDOF_NULL);
    int steps = 0;
    while (pilot->routeState <= WzAirRouteAutopilot::STATE_WAITING_FOR_SETTLING && pilot->airRoute == nullptr && steps < 40) {
        pilot->MakeDecision(*air, flight.Sim().GetLookup(), 0.025);
        ++steps;
    }
    ASSERT_NE(nullptr, pilot->airRoute);
    EXPECT_NEAR(1 + 0.3 / 0.025, steps, 1.5) << "on the ground, then 0.3 s";
}

// The route belongs to the field it came from: under another field scenery the pilot starts
// again from state 0, its inner pilots gone.
TEST_F(AomoriRoute, AnotherFieldSceneryStartsThePilotAgain)
{
    WzAirplane *air = PilotFlight::SetFlying(flight.PlaceAirplane("TEST_JET", "MISAWA_RAMP01"), KxVec3(0.0, 1800.0, 5000.0), KxAtt3(), 120.0);
    ASSERT_NE(nullptr, air);
    RoutePilot pilot = Fetched();
    ASSERT_EQ(KXTRUE, pilot->InitializeInTheAir(*air, flight.Sim().GetLookup()));
    ASSERT_NE(nullptr, pilot->cruise);
    KxScenery other;
    pilot->scenery = &other;  // fetched from a field that is no longer the flight's
    pilot->stateTimer = 5.0;
    EXPECT_EQ(KXOK, pilot->MakeDecision(*air, flight.Sim().GetLookup(), 0.025));
    EXPECT_EQ(WzAirRouteAutopilot::STATE_INITIAL, pilot->routeState);
    EXPECT_EQ(nullptr, pilot->airRoute);
    EXPECT_EQ(nullptr, pilot->cruise);
    EXPECT_STREQ("AOMORI_ROUTE", pilot->airRouteTag.Txt()) << "the tag is kept";
}

}  // namespace
