// The ground drivers on a real flight (sim/'s PilotFlight): the simulation's own step runs
// them, its collision grid and terrain answer their questions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ai/wzautodrivers.h"
#include "base/kxtolerance.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzflightcollision.h"
#include "sim/wzflightlookup.h"

namespace {

// A fuel truck sent to a jet standing at the runway start drives up to it, stops where their
// collision spheres would meet, within one and a half times their radii, and gives up its
// driver; the jet stays where it stands.
TEST(RealFlightDrive, FuelTruckDrivesToAJetOnTheRunwayAndStops)
{
    KxRecordingOutput quiet;  // the driver's "ObjectiveAccomplished Done!"
    PilotFlight flight;
    WzAirplane *jet = flight.PlaceAirplane("TEST_JET", "RWY09_START");
    ASSERT_NE(nullptr, jet);
    const AirplaneState parked = ReadState(*jet);
    WzGround *truck = flight.PlaceGround("FUEL_TRUCK", KxVec3(150.0, 0.0, -800.0), KxAtt3(M_PI / 2.0, 0.0, 0.0));
    ASSERT_NE(nullptr, truck);

    auto *drive = new WzAutoDriveToObject;
    drive->SetUp(&flight.Sim().GetLookup(), truck, jet);
    truck->PushAutoDrive(drive);
    double nearest = 1e9, topSpeed = 0.0;
    const double taken = flight.FlyUntil(
        [&] {
            nearest = std::min(nearest, (jet->GetPosition() - truck->GetPosition()).GetLength());
            topSpeed = std::max(topSpeed, truck->Prop().GetVelocity());
            return truck->GetNumAutoDrive() == 0;
        },
        120.0);

    EXPECT_LT(taken, 120.0) << "the driver is done";
    EXPECT_EQ(0, truck->GetNumAutoDrive());
    const double touching = truck->GetApproximatedCollideRadius() + jet->GetApproximatedCollideRadius();
    EXPECT_LT((jet->GetPosition() - truck->GetPosition()).GetLength(), 1.5 * touching);
    EXPECT_GT(nearest, touching - 0.1);  // where their spheres meet, but for the motion of the frame it stops in
    EXPECT_EQ(KXTRUE, truck->IsAlive());
    EXPECT_GT(topSpeed, 3.0);
    EXPECT_LT(truck->Prop().GetVelocity(), KxTolerance);
    const AirplaneState now = ReadState(*jet);
    EXPECT_EQ(KXTRUE, now.onGround);
    EXPECT_LT((now.position - parked.position).GetLength(), 0.5);
}

// A fuel truck sent home from where it stands 11.5 m ahead of a jet's centre, within the
// 2 m clearance of its look-ahead, the jet behind it or ahead of it. It starts its turn
// home by backing: away from a jet ahead, while a jet behind it holds the backing leg, which
// then gives way to the forward leg, away from the jet. Either way it gets home without
// touching the jet; standing within the clearance it used to stay where it was for good.
TEST(RealFlightDrive, FuelTruckTurningHomeNearAStandingJetDrivesAwayFromIt)
{
    const struct {
        const char *what;
        double heading;  // rad; the jet stands facing +z at (0, 0, -900)
    } cases[] = {
        {"the jet behind the truck", 0.0},
        {"the jet ahead of the truck", M_PI},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        KxRecordingOutput quiet;  // the driver's lines
        PilotFlight flight;
        WzAirplane *jet = flight.PlaceAirplane("TEST_JET", "RWY09_START");
        ASSERT_NE(nullptr, jet);
        WzGround *truck = flight.PlaceGround("FUEL_TRUCK", KxVec3(0.0, 0.0, -888.5), KxAtt3(c.heading, 0.0, 0.0));
        ASSERT_NE(nullptr, truck);
        flight.Fly(0.1);  // settled on the ground
        const KxVec3 jetAt = jet->GetPosition();
        ASSERT_EQ(KXTRUE, flight.Sim().GetCollision().MayCollideWithAir(truck->GetPosition(), truck->GetAttitude(), 2.0, truck, 0, nullptr))
            << "within the clearance";
        ASSERT_EQ(KXFALSE, flight.Sim().GetCollision().MayCollideWithAir(truck->GetPosition(), truck->GetAttitude(), 0.0, truck, 0, nullptr)) << "not touching";

        truck->initPosition = KxVec3(200.0, 0.0, -800.0);
        truck->initAttitude = KxAtt3(M_PI / 2.0, 0.0, 0.0);
        WzSendSupplyTruckHome(flight.Sim().GetLookup(), *truck, nullptr);
        bool touched = false;
        const double taken = flight.FlyUntil(
            [&] {
                touched =
                    touched || flight.Sim().GetCollision().MayCollideWithAir(truck->GetPosition(), truck->GetAttitude(), 0.0, truck, 0, nullptr) == KXTRUE;
                return truck->GetNumAutoDrive() == 0;
            },
            300.0);
        EXPECT_LT(taken, 300.0) << "home";
        const KxVec3 &at = truck->GetPosition();
        EXPECT_LT(hypot(at.x - truck->initPosition.x, at.z - truck->initPosition.z), 2.0) << "at its home";
        EXPECT_FALSE(touched);
        EXPECT_EQ(KXTRUE, truck->IsAlive());
        EXPECT_LT((jet->GetPosition() - jetAt).GetLength(), 0.5);
    }
}

}  // namespace
