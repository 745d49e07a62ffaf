// The ground drivers on a real flight (sim/'s PilotFlight): the simulation's own step runs
// them, its collision grid and terrain answer their questions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ai/wzautodrivers.h"
#include "base/kxtolerance.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/pilotflight_support.h"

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
    drive->SetUp(&flight.Sim(), truck, jet);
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

}  // namespace
