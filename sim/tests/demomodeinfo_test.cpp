/*
 * Checks how WzDemoModeInfo resets itself, looks an airplane up among its formation slots and
 * picks one at random. The tests fill formationPos and formationNeg by hand from one small flight
 * and read back slot numbers: index i is slot i + 1 in the first array and -(i + 1) in the second,
 * and 0 means no slot. The random picks are checked by seeding the generator and repeating the
 * draw beside the call.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/wzrandom.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzdemomodeinfo.h"

namespace {

// Three airplanes of a flight to put into formation slots.
struct DemoModeFormation {
    DemoModeFormation() : sim(fixture.MakeSimulation())
    {
        for (WzAirplane *&a : air) {
            a = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 1000.0, 0.0), KxAtt3(), 0, "SHOW");
            // ASSERT macros cannot be used in a constructor, so a failed add is reported but the
            // test runs on with a null entry.
            EXPECT_NE(nullptr, a);
        }
    }
    // Declared before sim because the constructor's initialiser makes sim from it; it is also
    // destroyed after sim.
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
    WzAirplane *air[3] = {};
};

TEST(DemoModeInfoTest, InitializeSetsTheKindAndTheViewsAndKeepsThePreparation)
{
    DemoModeFormation f;
    WzDemoModeInfo info(WZDEMOMODE_LANDING);
    EXPECT_EQ(WZDEMOMODE_LANDING, info.demoType);
    EXPECT_EQ(20.0, info.viewChangeInterval);
    info.useCarrierView = KXFALSE;
    info.endTime = 120.0;
    info.flyByStage = 3;
    info.acroType = 7;
    info.formationNeg[4] = f.air[0];
    info.refObj = f.air[1];
    info.Initialize(WZDEMOMODE_AIRSHOW);
    EXPECT_EQ(WZDEMOMODE_AIRSHOW, info.demoType);
    EXPECT_EQ(KXTRUE, info.useCarrierView);
    EXPECT_EQ(0, info.acroType);
    EXPECT_EQ(nullptr, info.formationNeg[4]);
    EXPECT_EQ(nullptr, info.refObj);
    EXPECT_EQ(120.0, info.endTime) << "set by the preparation";
    EXPECT_EQ(3, info.flyByStage) << "set by the preparation";
}

TEST(DemoModeInfoTest, FormationPositionSearchesPositiveSlotsFirst)
{
    DemoModeFormation f;
    WzDemoModeInfo info(WZDEMOMODE_AIRSHOW);
    info.formationNeg[2] = f.air[0];
    info.formationPos[9] = f.air[1];
    // air[1] now sits in slots 10 and -1, so the lookup has to choose.
    info.formationNeg[0] = f.air[1];
    EXPECT_EQ(-3, info.GetFormationPosition(f.air[0]));
    EXPECT_EQ(10, info.GetFormationPosition(f.air[1])) << "slots 1 to 10 before -1 to -10";
    EXPECT_EQ(0, info.GetFormationPosition(f.air[2]));
    EXPECT_EQ(0, info.GetFormationPosition(nullptr)) << "an empty slot holds no airplane";
}

// With m occupied slots the draw n = WzRand() % 20 + 1 picks the ((n - 1) mod m)-th of them
// in the order 1 to 10, then -1 to -10.
TEST(DemoModeInfoTest, PickRandomAirplaneCountsRoundTheOccupiedSlots)
{
    DemoModeFormation f;
    WzDemoModeInfo info(WZDEMOMODE_AIRSHOW);
    // Neither 0 nor a slot number, so the 0 below must come from the call.
    int slot = 99;
    EXPECT_EQ(nullptr, info.PickRandomAirplane(slot, KXTRUE, KXTRUE));
    EXPECT_EQ(0, slot);

    info.formationPos[1] = f.air[0];
    for (unsigned int seed = 1; seed <= 30; ++seed) {
        WzSeedRandom(seed);
        slot = 0;
        EXPECT_EQ(f.air[0], info.PickRandomAirplane(slot, KXTRUE, KXTRUE)) << seed;
        EXPECT_EQ(2, slot) << seed;
    }
    slot = 99;
    EXPECT_EQ(nullptr, info.PickRandomAirplane(slot, KXFALSE, KXFALSE));
    EXPECT_EQ(0, slot);
    EXPECT_EQ(nullptr, info.PickRandomAirplane(slot, KXFALSE, KXTRUE)) << "slot 2 is not among the negative slots";
    EXPECT_EQ(0, slot);

    info.formationPos[6] = f.air[1];
    info.formationNeg[3] = f.air[2];
    const int walk[] = {2, 7, -4};
    WzAirplane *const at[] = {f.air[0], f.air[1], f.air[2]};
    for (unsigned int seed = 1; seed <= 30; ++seed) {
        WzSeedRandom(seed);
        const int n = WzRand() % 20 + 1;
        // Same seed, same draw: n = 6 gives (6 - 1) % 3 = 2, so air[2] in slot -4; with the
        // positive slots alone 5 % 2 = 1, so air[1] in slot 7.
        WzSeedRandom(seed);
        EXPECT_EQ(at[(n - 1) % 3], info.PickRandomAirplane(slot, KXTRUE, KXTRUE)) << seed;
        EXPECT_EQ(walk[(n - 1) % 3], slot) << seed;
        WzSeedRandom(seed);
        EXPECT_EQ(at[(n - 1) % 2], info.PickRandomAirplane(slot, KXTRUE, KXFALSE)) << seed;
        EXPECT_EQ(walk[(n - 1) % 2], slot) << seed;
    }
}

}  // namespace
