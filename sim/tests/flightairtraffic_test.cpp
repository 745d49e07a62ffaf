#include <gtest/gtest.h>

#include "ai/wzairtrafficsequence.h"
#include "base/kxstring.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightairtraffic.h"
#include "sim/wzflightlookup.h"
#include "world/wzairtrafficcontroller.h"

namespace {

// A flight without a field; the fixture field ("TEST_FIELD", with its airport area
// "TEST_AIRPORT") is placed where a case needs it.
class FlightAirTraffic : public ::testing::Test {
protected:
    WzFlightAirTraffic &Traffic(void) { return sim->GetAirTraffic(); }
    // The slot of the fixture field's airport in the flight's sequence, or -1.
    int AirportSlot(void) { return Traffic().GetAirTrafficSequence()->FindSlotIndex(WzAirTrafficSequence::KIND_AIRPORT, "TEST_AIRPORT"); }

    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation();
};

TEST_F(FlightAirTraffic, TheControllerIsFoundByItsKeyOnly)
{
    const WzAirTrafficController *atc = Traffic().FindAirTrafficController(WzAirTrafficController::PrimaryAirTrafficControllerKey);
    ASSERT_NE(nullptr, atc);
    EXPECT_EQ(WzAirTrafficController::PrimaryAirTrafficControllerKey, atc->SearchKey());
    EXPECT_STREQ(WzAirTrafficController::PrimaryAirTrafficControllerName, atc->GetName());
    EXPECT_EQ(KXTRUE, atc->IsEnrouteController());
    EXPECT_EQ(KXTRUE, atc->IsApproachController());
    EXPECT_EQ(KXTRUE, atc->IsTowerController());
    EXPECT_EQ(KXTRUE, atc->IsGroundController());

    const unsigned int otherKeys[] = {WzAirTrafficController::NullAirTrafficControllerKey, 0u, WzAirTrafficController::PrimaryAirTrafficControllerKey - 1,
                                      WzAirTrafficController::PrimaryAirTrafficControllerKey + 1, ~0u};
    for (unsigned int key : otherKeys) {
        EXPECT_EQ(nullptr, Traffic().FindAirTrafficController(key)) << std::hex << key;
    }
}

TEST_F(FlightAirTraffic, TheControllerIsFoundByItsExactNameOnly)
{
    const WzAirTrafficController *atc = Traffic().FindAirTrafficController(WzAirTrafficController::PrimaryAirTrafficControllerKey);
    const struct {
        const char *name;
        bool found;
    } cases[] = {
        {"PrimaryAirTrafficController", true},   {"primaryairtrafficcontroller", false}, {"PrimaryAirTrafficController ", false},
        {" PrimaryAirTrafficController", false}, {"PrimaryAirTraffic", false},           {"", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.found ? atc : nullptr, Traffic().FindAirTrafficControllerByName(KxString(c.name))) << '"' << c.name << '"';
    }
}

// The folders below the world reach the traffic through the flight's lookup: the same
// sequence, made once, and the same controller.
TEST_F(FlightAirTraffic, TheLookupAnswersWithTheFlightsOwnTraffic)
{
    WzAirTrafficSequence *sequence = Traffic().GetAirTrafficSequence();
    ASSERT_NE(nullptr, sequence);
    EXPECT_EQ(sequence, Traffic().GetAirTrafficSequence()) << "made on first use only";
    EXPECT_EQ(sequence, sim->GetLookup().GetAirTrafficSequence());
    EXPECT_EQ(Traffic().FindAirTrafficController(WzAirTrafficController::PrimaryAirTrafficControllerKey),
              sim->GetLookup().FindAirTrafficController(WzAirTrafficController::PrimaryAirTrafficControllerKey));
    EXPECT_EQ(nullptr, sim->GetLookup().FindAirTrafficController(WzAirTrafficController::NullAirTrafficControllerKey));

    std::unique_ptr<WzSimulation> other = fixture.MakeSimulation();
    EXPECT_NE(sequence, other->GetAirTraffic().GetAirTrafficSequence()) << "every flight has its own";
    EXPECT_NE(Traffic().FindAirTrafficController(WzAirTrafficController::PrimaryAirTrafficControllerKey),
              other->GetAirTraffic().FindAirTrafficController(WzAirTrafficController::PrimaryAirTrafficControllerKey));
}

// A step before any field finds nothing to make slots of; placing a field makes the next
// step make that field's slots.
TEST_F(FlightAirTraffic, AFieldPlacedAfterTheFirstStepGetsItsSlotsAtTheNextStep)
{
    Traffic().RefreshAirTraffic();
    EXPECT_EQ(0, Traffic().GetAirTrafficSequence()->GetNumSlot());
    ASSERT_EQ(KXOK, fixture.PlaceField(*sim));
    EXPECT_EQ(-1, AirportSlot()) << "the slots wait for the step";
    Traffic().RefreshAirTraffic();
    EXPECT_LE(0, AirportSlot());
}

// The run's preparation makes the slots; the steps after it only refresh them, so slots the
// sequence lost are not made again until another field is placed.
TEST_F(FlightAirTraffic, AfterThePreparationTheStepsOnlyRefreshTheSlots)
{
    ASSERT_EQ(KXOK, fixture.PlaceField(*sim));
    Traffic().PrepareAirTraffic();
    ASSERT_LE(0, AirportSlot());

    Traffic().GetAirTrafficSequence()->Initialize();
    Traffic().RefreshAirTraffic();
    EXPECT_EQ(-1, AirportSlot()) << "prepared: not made again";

    Traffic().ForgetPreparation();
    Traffic().RefreshAirTraffic();
    EXPECT_LE(0, AirportSlot()) << "forgotten: made again";
}

}  // namespace
