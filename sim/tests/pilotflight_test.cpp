/*
 * Checks that airplanes placed at the field's start positions stand or fly as those positions say,
 * and that unknown names place nothing. Each placed airplane is read before and after five
 * simulated seconds, and the two states are compared.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sim/tests/pilotflight_support.h"

namespace {

// At the runway start an airplane stands where the start puts it, gear down and brakes set;
// at the start in the air it flies on along +z.
TEST(PilotFlight, AirplanesStartOnTheRunwayOrInTheAirAtTheFieldsStartPositions)
{
    PilotFlight flight;
    // This type is not in the fixture's catalogue, so it has to be loaded before the loop places
    // it.
    ASSERT_EQ(KXOK, flight.AddSampleAirplane("aircraft/f18e.dat"));
    const struct {
        const char *type, *start;
        bool landed;
    } cases[] = {
        {"TEST_JET", "RWY09_START", true},
        {"TEST_PROP", "RWY09_START", true},
        {"F-18E_SUPERHORNET", "RWY09_START", true},
        {"TEST_JET", "AIR_START", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " at " + c.start);
        WzAirplane *air = flight.PlaceAirplane(c.type, c.start);
        ASSERT_NE(nullptr, air);
        const AirplaneState start = ReadState(*air);
        flight.Fly(5.0);
        const AirplaneState now = ReadState(*air);
        if (c.landed) {
            EXPECT_EQ(KXTRUE, now.onGround);
            EXPECT_NEAR(0.0, now.position.x, 1.0);
            EXPECT_NEAR(-900.0, now.position.z, 1.0);
            EXPECT_LT(now.speed, 0.5);
            EXPECT_EQ(1.0, now.landingGear);
        } else {
            EXPECT_NEAR(250.0 * 1852.0 / 3600.0, start.speed, 0.01);
            EXPECT_EQ(KXFALSE, now.onGround);
            EXPECT_GT(now.position.y, 900.0);
            // 250 kt is about 128.6 m/s, or 643 m in 5 s; the bound of 500 m leaves room for
            // slowing down.
            EXPECT_GT(now.position.z - start.position.z, 5.0 * 100.0);
        }
        EXPECT_EQ(0.0, now.throttle - start.throttle);
        EXPECT_NEAR(0.75, start.fuel / air->Prop().GetMaxFuelLoad(), 1e-9);
        // The cases share one flight, so the airplane is removed before the next one takes the
        // same runway start.
        EXPECT_EQ(KXTRUE, flight.Sim().DeleteAirplane(air));
    }
}

TEST(PilotFlight, UnknownTypesAndStartPositionsPlaceNothing)
{
    PilotFlight flight;
    EXPECT_EQ(nullptr, flight.PlaceAirplane("NO_SUCH_AIRPLANE", "RWY09_START"));
    EXPECT_EQ(nullptr, flight.PlaceAirplane("TEST_JET", "NO_SUCH_START"));
    // A refused placement must not leave an airplane behind in the simulation.
    EXPECT_EQ(nullptr, flight.Sim().FindNextAirplane(nullptr));
    EXPECT_EQ(nullptr, flight.PlaceGround("NO_SUCH_GROUND", KxVec3()));
    EXPECT_EQ(KXERR, flight.AddSampleAirplane("aircraft/no_such.dat"));
}

}  // namespace
