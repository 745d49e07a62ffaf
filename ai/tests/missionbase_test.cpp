// The mission pilot's base on a real flight (sim/'s PilotFlight): the ILS runway of its
// airport chosen for the wind, and a carrier base whose holding and return points go with
// the ship.
#include <gtest/gtest.h>

#include <cmath>

#include "ai/wzgotoposition.h"
#include "ai/wzlandingautopilot.h"
#include "ai/wzrefuelandtakeoffautopilot.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

// The horizontal landing direction of a carrier's ILS: the reverse of the approach course,
// which its attitude's heading points out along.
KxVec3 IlsLandingDirection(const WzGround &carrier)
{
    KxVec3 touchDown;
    KxAtt3 att;
    carrier.Prop().GetAircraftCarrierProperty()->GetILS()->GetLandingPositionAndAttitude(touchDown, att);
    att.SetP(0.0);
    att.SetB(0.0);
    return -att.GetForwardVector();
}

// The ship's heading that makes its ILS land along the direction: the angle of the deck's
// approach course to the ship's heading, read from a carrier at heading 0, taken off.
double ShipHeadingLandingAlong(const KxVec3 &landing)
{
    static double deckAngle = NAN;  // rad
    if (std::isnan(deckAngle)) {
        PilotFlight probe;
        WzGround *ship = probe.PlaceGround("TEST_CARRIER", KxVec3(0.0, 0.0, 3000.0));
        probe.Fly(PilotFlight::frameTime);
        KxAtt3 course;
        course.SetForwardVector(-IlsLandingDirection(*ship));
        deckAngle = course.h();
    }
    KxAtt3 wanted;
    wanted.SetForwardVector(-landing);
    return wanted.h() - deckAngle;
}

// A mission pilot given to the airplane, its home base that named base, resolved.
WzRefuelAndTakeOffAutopilot *PilotWithBase(WzAirplane &air, WzSimulation &sim, WzSimInfo::BASE_TYPE type, const char *base)
{
    WzRefuelAndTakeOffAutopilot *pilot = WzRefuelAndTakeOffAutopilot::Create();
    air.SetAutopilot(pilot);
    pilot->SetHomeBaseType(type);
    pilot->SetHomeBaseName(KxString(base));
    pilot->Encache(air, sim.GetLookup());
    return pilot;
}

// Two carriers in the fixture field's airport area "TEST_AIRPORT", beside its runway, whose
// ILS land opposite to each other along an axis. With a wind the one landing against it is
// chosen; in calm air runways along x land toward -x, and runways within 10 degrees of the z
// axis (square to x) toward -z.
TEST(MissionAirportBase, TheApproachTakesTheIlsRunwayAgainstTheWind)
{
    const double off = 5.0 * M_PI / 180.0;
    const KxVec3 offZ(sin(off), 0.0, cos(off));
    const struct {
        const char *what;
        KxVec3 axis;     // where the first carrier's ILS lands toward; the second's lands the other way
        KxVec3 wind;     // m/s, where the air moves to
        KxVec3 landing;  // the landing direction of the one chosen
    } cases[] = {
        {"along x, wind toward +x", KxVec3(1.0, 0.0, 0.0), KxVec3(6.0, 0.0, 0.0), KxVec3(-1.0, 0.0, 0.0)},
        {"along x, wind toward -x", KxVec3(1.0, 0.0, 0.0), KxVec3(-6.0, 0.0, 0.0), KxVec3(1.0, 0.0, 0.0)},
        {"along x, wind toward -x, 30 degrees off", KxVec3(1.0, 0.0, 0.0), KxVec3(-5.0, 0.0, 2.9), KxVec3(1.0, 0.0, 0.0)},
        {"along x, calm", KxVec3(1.0, 0.0, 0.0), KxVec3(0.0, 0.0, 0.0), KxVec3(-1.0, 0.0, 0.0)},
        {"along z, wind toward +z", KxVec3(0.0, 0.0, 1.0), KxVec3(0.0, 0.0, 6.0), KxVec3(0.0, 0.0, -1.0)},
        {"along z, wind toward -z", KxVec3(0.0, 0.0, 1.0), KxVec3(0.0, 0.0, -6.0), KxVec3(0.0, 0.0, 1.0)},
        {"along z, calm", KxVec3(0.0, 0.0, 1.0), KxVec3(0.0, 0.0, 0.0), KxVec3(0.0, 0.0, -1.0)},
        {"5 degrees off z, calm", offZ, KxVec3(0.0, 0.0, 0.0), -offZ},
        {"5 degrees off z, wind toward -z", offZ, KxVec3(0.0, 0.0, -6.0), offZ},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        KxRecordingOutput quiet;  // the pilot's lines
        const double heading = ShipHeadingLandingAlong(c.axis), reversed = ShipHeadingLandingAlong(-c.axis);
        PilotFlight flight;
        WzGround *first = flight.PlaceGround("TEST_CARRIER", KxVec3(-250.0, 0.0, -700.0), KxAtt3(heading, 0.0, 0.0));
        WzGround *second = flight.PlaceGround("TEST_CARRIER", KxVec3(250.0, 0.0, 700.0), KxAtt3(reversed, 0.0, 0.0));
        ASSERT_TRUE(first != nullptr && second != nullptr);
        ASSERT_EQ(KXOK, flight.Sim().GetFlightEnvironment().GetWeather().SetWind(c.wind));
        flight.Fly(PilotFlight::frameTime);  // the ships' ILS where the ships are
        ASSERT_GT(IlsLandingDirection(*first) * c.axis, 0.9999);
        ASSERT_GT(IlsLandingDirection(*second) * -c.axis, 0.9999);
        WzAirplane *air = PilotFlight::SetFlying(flight.PlaceAirplane("TEST_JET", "AIR_START"), KxVec3(0.0, 600.0, -6000.0), KxAtt3(), 120.0);
        ASSERT_NE(nullptr, air);
        WzRefuelAndTakeOffAutopilot *pilot = PilotWithBase(*air, flight.Sim(), WzSimInfo::BASE_AIRPORT, "TEST_AIRPORT");
        ASSERT_NE(nullptr, pilot->GetCachedAirportRegion());

        pilot->SetUpApproach(*air, flight.Sim().GetLookup());
        ASSERT_EQ(WzMissionAutopilot::STATE_APPROACH, pilot->state);
        const WzGround *chosen = pilot->landingAP->GetIlsTarget(flight.Sim().GetLookup());
        ASSERT_TRUE(chosen == first || chosen == second);
        const KxVec3 landing = IlsLandingDirection(*chosen);
        EXPECT_GT(landing * c.landing, 0.9999) << "lands along " << landing.x << " " << landing.z;
    }
}

// A carrier base: the holding point (at the holding altitude) and the return point (at the
// return altitude) are over the ship, and go with it as it sails.
TEST(MissionCarrierBase, HoldingAndReturnPointsMoveWithTheShip)
{
    const struct {
        const char *what;
        void (WzMissionAutopilot::*setUp)(WzAirplane &, WzSimulationLookup &);
        WzMissionAutopilot::STATE state;
    } cases[] = {
        {"holding", &WzMissionAutopilot::SetUpHolding, WzMissionAutopilot::STATE_HOLDING},
        {"returning", &WzMissionAutopilot::SetUpRTB, WzMissionAutopilot::STATE_RTB},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        KxRecordingOutput quiet;  // the pilot's lines
        PilotFlight flight;
        WzGround *ship = flight.PlaceGround("TEST_CARRIER", KxVec3(1500.0, 0.0, 0.0), KxAtt3(0.4, 0.0, 0.0));
        ASSERT_NE(nullptr, ship);
        ship->name = "CV_HOME";
        WzAirplane *air = PilotFlight::SetFlying(flight.PlaceAirplane("TEST_JET", "AIR_START"), KxVec3(0.0, 3000.0, -40000.0), KxAtt3(), 150.0);
        ASSERT_NE(nullptr, air);
        WzRefuelAndTakeOffAutopilot *pilot = PilotWithBase(*air, flight.Sim(), WzSimInfo::BASE_CARRIER, "CV_HOME");
        ASSERT_EQ(ship, pilot->GetCachedCarrier(flight.Sim().GetLookup()));
        const double altitude = c.state == WzMissionAutopilot::STATE_HOLDING ? pilot->holdingAlt : pilot->comeBackAlt;

        (pilot->*c.setUp)(*air, flight.Sim().GetLookup());
        ASSERT_EQ(c.state, pilot->state);
        const KxVec3 start = ship->GetPosition();
        EXPECT_NEAR(start.x, pilot->cruiseAP->GetNextWayPoint().x, 1e-6);
        EXPECT_NEAR(start.z, pilot->cruiseAP->GetNextWayPoint().z, 1e-6);
        EXPECT_NEAR(altitude, pilot->cruiseAP->GetNextWayPoint().y, 1e-6);

        flight.Fly(30.0);
        ASSERT_EQ(c.state, pilot->state);
        const KxVec3 now = ship->GetPosition();
        ASSERT_GT(hypot(now.x - start.x, now.z - start.z), 50.0) << "the ship has sailed";
        const double shipStep = ship->Prop().GetVelocity() * PilotFlight::frameTime;  // m the ship moves in a frame
        const KxVec3 point = pilot->cruiseAP->GetNextWayPoint();
        EXPECT_NEAR(now.x, point.x, shipStep + 1e-6);
        EXPECT_NEAR(now.z, point.z, shipStep + 1e-6);
        EXPECT_NEAR(altitude, point.y, 1e-6);
    }
}

}  // namespace
