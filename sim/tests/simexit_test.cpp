// A flight that a static owner keeps until the process ends (a benchmark's or a script's
// world) is destroyed at exit after every function-local static made later; it still
// returns its objects to the simulation's item blocks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "sim/tests/simulation_support.h"

namespace {

// The owner is made before the item blocks are first used, so the process destroys it after
// anything that first use made; the process still ends with status 0.
TEST(SimulationAtExit, AFlightKeptByAStaticOwnerIsDestroyedCleanly)
{
    EXPECT_EXIT(
        {
            static std::unique_ptr<WzSimulation> keptFlight;
            static SimulationFixture *const keptFixture = new SimulationFixture;  // kept to the end with the flight's catalogue
            keptFlight = keptFixture->MakeSimulation(2, 1);
            if (keptFlight == nullptr || keptFlight->GetNumAirplane() != 2) {
                exit(2);
            }
            exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
