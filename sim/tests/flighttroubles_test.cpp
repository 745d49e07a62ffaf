#include <gtest/gtest.h>

#include <string>

#include "app/wzrandom.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/simstep_support.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflighttroubles.h"
#include "sim/wzsimulation.h"

namespace {

// The flight's troubles checked at each of the clock values; the lines printed.
std::string CheckAt(WzSimulation &sim, KxRecordingOutput &output, std::initializer_list<double> clocks)
{
    for (const double t : clocks) {
        sim.SetClock(t);
        sim.GetTroubles().SimPlayerAircraftGetTrouble();
    }
    return output.Take();
}

// Frequency 360 turns every check into a trouble, and reliability 95 allows only the gear
// lock, which prints one line and records nothing: the output shows each check.
void MakeEveryCheckATrouble(WzSimulation &sim)
{
    sim.GetConfig().troubleFrequency = 360.0;
    sim.GetConfig().reliability = 95;
}

const char gearLockLine[] = "Landing Gear Lock\n";

TEST(FlightTroubles, NoCheckIsSpentWhileNoAirplaneIsBoarded)
{
    KxRecordingOutput output;
    StepFlight flight(1, 1);
    WzSimulation &sim = *flight.sim;
    MakeEveryCheckATrouble(sim);

    EXPECT_EQ("", CheckAt(sim, output, {30.0})) << "nothing boarded";
    sim.SetPlayerGround(flight.gnd[0], KXFALSE);
    EXPECT_EQ("", CheckAt(sim, output, {31.0})) << "in a ground vehicle";
    sim.SetPlayerAirplane(flight.air[0], KXFALSE);
    EXPECT_EQ(gearLockLine, CheckAt(sim, output, {32.0})) << "the first check comes as soon as an airplane is boarded";
    EXPECT_EQ("", CheckAt(sim, output, {51.0})) << "then 20 s pass before the next";
}

TEST(FlightTroubles, EachFlightKeepsItsOwnCheckClock)
{
    KxRecordingOutput output;
    StepFlight first(1, 0), second(1, 0);
    for (StepFlight *flight : {&first, &second}) {
        flight->sim->SetPlayerAirplane(flight->air[0], KXFALSE);
        MakeEveryCheckATrouble(*flight->sim);
    }
    EXPECT_EQ(gearLockLine, CheckAt(*first.sim, output, {11.0}));
    EXPECT_EQ(gearLockLine, CheckAt(*second.sim, output, {11.0})) << "the first flight's check does not delay the second's";
    EXPECT_EQ("", CheckAt(*first.sim, output, {30.0}));
}

// Reliability 0 allows every trouble; the seed decides which come and in which order.
TEST(FlightTroubles, ASeededFlightRepeatsItsTroubles)
{
    const auto troublesOfSeed = [](unsigned int seed) {
        KxRecordingOutput output;
        StepFlight flight(1, 0);
        WzSimulation &sim = *flight.sim;
        sim.SetPlayerAirplane(flight.air[0], KXFALSE);
        sim.GetConfig().troubleFrequency = 180.0;
        sim.GetConfig().reliability = 0;
        WzSeedRandom(seed);
        double t = 11.0;
        for (int i = 0; i < 40; ++i, t += 20.5) {
            sim.SetClock(t);
            sim.GetTroubles().SimPlayerAircraftGetTrouble();
        }
        return output.Take();
    };
    const std::string once = troublesOfSeed(77);
    EXPECT_EQ(once, troublesOfSeed(77));
    EXPECT_NE(once, troublesOfSeed(78));
    const size_t lines = TextLines(once).size();
    EXPECT_LT(5u, lines) << "half the checks give a trouble";
    EXPECT_GT(35u, lines);
}

}  // namespace
