// The computer pilots flying the sample airplanes over the sample field AOMORI (runtime/):
// runway 10/28 from x -1525 to 1525 m along z = 0, 45 m wide, at elevation 0; the ILS of
// runway 10 at (-1225, 0, 150); the taxi path of id 11 "TAXI_RW10" from the ramp to the
// threshold of runway 10.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ai/wztakeoffautopilot.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/pilotflight_support.h"
#include "world/wzairplane.h"

namespace {

const double deg = M_PI / 180.0;

class AomoriFlight : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(KXOK, flight.UseSampleField("AOMORI")); }

    // A sample airplane (its definition file in runtime/aircraft) at a start position.
    WzAirplane *Place(const char *datFile, const char *type, const char *startPosition)
    {
        if (flight.AddSampleAirplane(datFile) != KXOK) {
            return nullptr;
        }
        return flight.PlaceAirplane(type, startPosition);
    }

    KxRecordingOutput quiet;  // the field's loading lines, the pilots' lines
    PilotFlight flight;
};

// Under the take-off pilot an F-18E rolls along the centre line of runway 10 (never 10 m off
// it) and is airborne within 60 s; within 120 s it is 1500 ft above the field at more than
// 1.2 times its landing speed and circles there.
TEST_F(AomoriFlight, AnF18ETakesOffAlongTheCentreLineAndCircles)
{
    WzAirplane *air = Place("aircraft/f18e.dat", "F-18E_SUPERHORNET", "MISAWA_RW10");
    ASSERT_NE(nullptr, air);
    WzTakeOffAutopilot *pilot = WzTakeOffAutopilot::Create();
    pilot->climbOutAltitude = 1500.0 * 0.3048;
    KxVec3 origin, direction;
    ASSERT_EQ(KXTRUE, WzTakeOffAutopilot::FindRunwayCenterLine(origin, direction, *air, flight.Sim()));
    pilot->UseRunwayCenterLine(origin, direction);
    ASSERT_EQ(KXOK, air->SetAutopilot(pilot));

    double farthestOffLine = 0.0;
    const double airborne = flight.FlyUntil(
        [&] {
            const KxVec3 p = air->GetPosition() - origin;
            farthestOffLine = std::max(farthestOffLine, std::fabs(p.x * direction.z - p.z * direction.x));
            return air->Prop().IsOnGround() != KXTRUE;
        },
        60.0);
    EXPECT_LT(airborne, 60.0);
    EXPECT_LT(farthestOffLine, 10.0);

    const double climbed = flight.FlyUntil([&] { return pilot->takeOffState == WzTakeOffAutopilot::STATE_DONE; }, 120.0 - airborne);
    EXPECT_LT(airborne + climbed, 120.0);
    EXPECT_GE(air->GetPosition().y, 1500.0 * 0.3048);
    EXPECT_GT(air->Prop().GetVelocity(), 1.2 * air->Prop().GetEstimatedLandingSpeed());

    // Circling: it turns through a full circle within a few kilometres, keeping its height.
    const KxVec3 circleStart = air->GetPosition();
    double turned = 0.0, farthest = 0.0, lowest = 1e9;
    double heading = air->GetAttitude().h();
    flight.FlyUntil(
        [&] {
            const double h = air->GetAttitude().h();
            turned += std::fabs(std::remainder(h - heading, 2.0 * M_PI));
            heading = h;
            const KxVec3 d = air->GetPosition() - circleStart;
            farthest = std::max(farthest, std::sqrt(d.x * d.x + d.z * d.z));
            lowest = std::min(lowest, air->GetPosition().y);
            return turned > 2.0 * M_PI;
        },
        120.0);
    EXPECT_GT(turned, 2.0 * M_PI);
    EXPECT_LT(farthest, 5000.0);
    EXPECT_GT(lowest, 1500.0 * 0.3048 - 100.0);
    EXPECT_EQ(WZFLYING, air->Prop().GetFlightState());
}

}  // namespace
