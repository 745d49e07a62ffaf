// Departures from a carrier's catapult on a real flight (sim/'s PilotFlight): a jet standing
// on the catapult of the fixture's carrier, lined up with it or turned a little away, under
// the mission pilot and the air-route pilot.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "ai/wzairrouteautopilot.h"
#include "ai/wzrefuelandtakeoffautopilot.h"
#include "ai/wztakeoffautopilot.h"
#include "ai/wztaxiingautopilot.h"
#include "base/tests/kxrecordingoutput.h"
#include "scenery/kxscenery.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

const double shipHeading = 0.4;  // rad
const double departureDegree = M_PI / 180.0;

// How far the jet's nose is turned from the catapult's line, with what each pilot makes of it:
// within 1 degree the take-off starts from the catapult, beyond it the catapult has no line.
const struct DepartureCase {
    const char *what;
    double turned;  // degrees from the catapult's line
    bool linedUp;
} departureCases[] = {
    {"lined up", 0.0, true},
    {"half a degree to the left", 0.5, true},
    {"2 degrees to the left", 2.0, false},
    {"2 degrees to the right", -2.0, false},
};

// The carrier "CV_TEST" on the fixture field with a jet standing on its catapult, nose turned
// from the catapult's line, at full throttle with its brakes set, flown until the deck holds
// the jet on the catapult. A flight of its own for each case.
struct DeckStart {
    explicit DeckStart(double turnedDegrees) : turned(turnedDegrees) {}
    // The ship and the jet placed; a test failure when the jet is not held on the catapult.
    void Place(void)
    {
        ship = flight.PlaceGround("TEST_CARRIER", KxVec3(1200.0, 0.0, 800.0), KxAtt3(shipHeading, 0.0, 0.0));
        ASSERT_NE(nullptr, ship);
        ship->name = "CV_TEST";
        flight.Fly(PilotFlight::frameTime);
        deck = ship->Prop().GetAircraftCarrierProperty();
        ASSERT_NE(nullptr, deck);
        ASSERT_EQ(KXTRUE, deck->HasCatapult());
        air = flight.PlaceAirplane("TEST_JET", "RWY09_START");
        ASSERT_NE(nullptr, air);
        KxVec3 pos, normal;
        ship->GetMatrix().Mul(pos, deck->GetCatapultPos(), 1.0);
        pos.y = deck->GetDeckHeightAndNormal(normal, pos) + air->Prop().GetGroundStandingHeight();
        WzAirplaneProperty &prop = air->Prop();
        prop.SetPosition(pos);
        prop.SetAttitude(KxAtt3(shipHeading + turned * departureDegree, 0.0, 0.0));
        prop.SetVelocity(KxVec3(0.0, 0.0, 0.0));
        ASSERT_EQ(KXTRUE, deck->LoadAirplane(air, flight.Sim().GetLookup()));
        prop.SetFlightState(WZGROUND, WZDIEDOF_NULL);
        prop.SetThrottle(1.0);
        prop.SetBrake(1.0);
        // The engine spools up in about half a second; the deck takes the jet on the catapult
        // once its throttle reaches 0.95.
        flight.FlyUntil([&prop] { return prop.IsOnCatapult() == KXTRUE; }, 10.0);
        ASSERT_EQ(KXTRUE, prop.IsOnCarrier());
        ASSERT_EQ(KXTRUE, prop.IsOnCatapult());
        ASSERT_EQ(KXTRUE, deck->IsOnCatapult(prop.GetPosition()));
        ASSERT_EQ(KXTRUE, prop.IsOnGround());
    }
    // The heading of the catapult's line.
    double CatapultHeading(void) const
    {
        KxVec3 d;
        ship->GetAttitude().Mul(d, deck->GetCatapultVec());
        d.y = 0.0;
        KxAtt3 att;
        att.SetForwardVector(d);
        return att.h();
    }

    // An air-route pilot given to the jet, on a route of the carrier "CV_TEST" and a fix
    // "OUTBOUND" far out, resolved as a fetch leaves them, flying to the carrier's segment.
    WzAirRouteAutopilot *RoutePilot(void)
    {
        route.SetSequenceLabel(route.AddSequence(KxSceneryAirRoute::ROUTE_SEGMENT_CARRIER), "CV_TEST");
        route.SetSequenceLabel(route.AddSequence(KxSceneryAirRoute::ROUTE_SEGMENT_FIX), "OUTBOUND");
        WzAirRouteAutopilot *pilot = WzAirRouteAutopilot::Create();
        air->SetAutopilot(pilot);
        pilot->airRoute = &route;
        if (pilot->resolved.Alloc(2, KXFALSE) != KXOK) {
            ADD_FAILURE() << "no room for the resolved segments";
            return pilot;
        }
        pilot->resolved[0].objectKey = flight.Sim().GetLookup().GetGroundSearchKey(ship);
        pilot->resolved[0].position = ship->GetPosition();
        pilot->resolved[1].position = KxVec3(20000.0, 3000.0, 20000.0);
        pilot->SetAirRouteIndex(0);
        return pilot;
    }

    const double turned;      // degrees
    KxSceneryAirRoute route;  // the air-route pilot's, outliving the flight that holds the pilot
    KxRecordingOutput quiet;  // the pilots' and the flight's lines
    PilotFlight flight;
    WzGround *ship = nullptr;
    WzAircraftCarrierProperty *deck = nullptr;
    WzAirplane *air = nullptr;
};

// The same heading, within tolerance, whatever whole turns lie between them.
::testing::AssertionResult SameHeading(double a, double b)
{
    const double d = remainder(a - b, 2.0 * M_PI);
    if (fabs(d) < 1e-6) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "headings " << a << " and " << b << " differ by " << d << " rad";
}

// The body run for each departure case on a deck start of its own, once the jet stands on
// the catapult.
void ForEachDeckStart(const std::function<void(const DepartureCase &, DeckStart &)> &body)
{
    for (const DepartureCase &c : departureCases) {
        SCOPED_TRACE(c.what);
        DeckStart start(c.turned);
        ASSERT_NO_FATAL_FAILURE(start.Place());
        body(c, start);
    }
}

// The mission pilot takes the carrier it stands on as its base and taxis on the deck; its
// take-off set-up then finds the catapult's line only for a jet lined up within 1 degree,
// and ends in STATE_ERROR otherwise.
TEST(CarrierDeparture, TheMissionPilotTakesOffOnlyFromACatapultItIsLinedUpWith)
{
    ForEachDeckStart([](const DepartureCase &c, DeckStart &start) {
        PilotFlight &flight = start.flight;
        WzAirplane *air = start.air;
        const WzGround *ship = start.ship;
        WzRefuelAndTakeOffAutopilot *pilot = WzRefuelAndTakeOffAutopilot::Create();
        air->SetAutopilot(pilot);
        for (int i = 0; i < 40 && pilot->state == WzMissionAutopilot::STATE_INITIAL; ++i) {
            pilot->MakeDecision(*air, flight.Sim().GetLookup(), 0.025);
        }
        ASSERT_EQ(WzMissionAutopilot::STATE_TAXI_ON_CARRIER, pilot->state);
        ASSERT_EQ(WzTaxiingAutopilot::TAXIMODE_CATAPULT, pilot->taxiingAP->GetMode());
        const KxVec3 shipAt = ship->GetPosition();
        EXPECT_NEAR(shipAt.x, pilot->GetBasePoint(flight.Sim().GetLookup()).x, 1e-9) << "the carrier is the base";
        EXPECT_NEAR(shipAt.z, pilot->GetBasePoint(flight.Sim().GetLookup()).z, 1e-9);

        pilot->SetUpForTakeOff(*air, flight.Sim().GetLookup());
        EXPECT_EQ(c.linedUp ? WzMissionAutopilot::STATE_TAKEOFF : WzMissionAutopilot::STATE_ERROR, pilot->state);
        if (c.linedUp) {
            EXPECT_EQ(KXTRUE, pilot->takeOffAP->useCentreLine);
            EXPECT_TRUE(SameHeading(start.CatapultHeading(), pilot->takeOffAP->centreLineHeading)) << "the catapult's line is held";
            EXPECT_NEAR(air->GetPosition().y + pilot->takeOffAlt, pilot->takeOffAP->climbOutAltitude, 1e-9);
        }
    });
}

// The air-route pilot on a carrier that its route names: lined up on the catapult within
// 1 degree it sets up the take-off at once and heads for the next segment; turned 2 degrees
// away it taxis on the carrier instead and keeps the carrier's segment.
TEST(CarrierDeparture, TheAirRoutePilotLaunchesLinedUpAndOtherwiseTaxisOnTheDeck)
{
    ForEachDeckStart([](const DepartureCase &c, DeckStart &start) {
        PilotFlight &flight = start.flight;
        WzAirplane *air = start.air;
        WzAirRouteAutopilot *pilot = start.RoutePilot();

        ASSERT_EQ(KXOK, pilot->SetUpDepartureFromAircraftCarrier(*air, flight.Sim().GetLookup()));
        if (c.linedUp) {
            EXPECT_EQ(WzAirRouteAutopilot::STATE_TAKEOFF, pilot->routeState);
            EXPECT_EQ(1, pilot->routeIndex) << "past the carrier's segment";
            EXPECT_EQ(KXTRUE, pilot->takeOff->useCentreLine);
            EXPECT_TRUE(SameHeading(start.CatapultHeading(), pilot->takeOff->centreLineHeading)) << "the catapult's line is held";
        } else {
            EXPECT_EQ(WzAirRouteAutopilot::STATE_TAXI_ON_CARRIER, pilot->routeState);
            EXPECT_EQ(0, pilot->routeIndex);
            EXPECT_EQ(WzTaxiingAutopilot::TAXIMODE_CATAPULT, pilot->taxi->GetMode());
        }
    });
}

// The air-route pilot on the deck of the carrier it landed on, as the landing leaves it
// (taxiing to the catapult), its decisions stepped by hand with the jet at rest: more than
// 5 s of taxiing, 10 s of refuelling, then the departure by the catapult when lined up on it
// within 1 degree; turned 2 degrees away, more taxiing and the cycle again.
TEST(CarrierDeparture, TheAirRoutePilotOnTheDeckTaxiesRefuelsAndLaunchesOrTaxiesAgain)
{
    struct Change {
        int state;
        double at;  // s
    };
    ForEachDeckStart([](const DepartureCase &c, DeckStart &start) {
        PilotFlight &flight = start.flight;
        WzAirplane *air = start.air;
        air->Prop().SetFlightState(WZGROUNDSTATIC, WZDIEDOF_NULL);
        air->Prop().SetVelocity(KxVec3(0.0, 0.0, 0.0));
        WzAirRouteAutopilot *pilot = start.RoutePilot();
        pilot->ResetTaxiingAutopilot();
        pilot->taxi->SetMode(WzTaxiingAutopilot::TAXIMODE_CATAPULT);
        pilot->routeState = WzAirRouteAutopilot::STATE_TAXI_ON_CARRIER;
        pilot->stateTimer = 0.0;

        const double dt = 0.05;
        std::vector<Change> changes;
        int last = pilot->routeState;
        for (double t = dt; t < 40.0 + 1e-9 && pilot->routeState != WzAirRouteAutopilot::STATE_TAKEOFF; t += dt) {
            ASSERT_EQ(KXOK, pilot->MakeDecision(*air, flight.Sim().GetLookup(), dt));
            if (pilot->routeState != last) {
                last = pilot->routeState;
                changes.push_back({last, t});
            }
        }
        const int refuel = WzAirRouteAutopilot::STATE_REFUELING, taxi = WzAirRouteAutopilot::STATE_TAXI_ON_CARRIER;
        const std::vector<int> expected =
            c.linedUp ? std::vector<int>{refuel, WzAirRouteAutopilot::STATE_TAKEOFF} : std::vector<int>{refuel, taxi, refuel, taxi};
        ASSERT_LE(expected.size(), changes.size());
        double since = 0.0;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(expected[i], changes[i].state) << "change " << i;
            const double wanted = changes[i].state == refuel ? 5.0 : WzAirRouteAutopilot::serviceTime;  // s of taxiing, s of refuelling
            EXPECT_NEAR(wanted, changes[i].at - since, 2.5 * dt) << "change " << i;
            since = changes[i].at;
        }
        EXPECT_EQ(c.linedUp ? 1 : 0, pilot->routeIndex);
    });
}

}  // namespace
