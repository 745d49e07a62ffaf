#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sim/tests/simulation_support.h"
#include "sim/wzflightviews.h"

// The views as a part of their flight: they keep their own state, read the objects of the
// flight they were made with, and let go of an object the flight deletes.

namespace {

using Mode = WzFlightViews::WZVIEWMODE;

class FlightViewsTest : public ::testing::Test {
protected:
    // A flight whose user boards a jet at pos, facing +z.
    std::unique_ptr<WzSimulation> FlightWithJetAt(const KxVec3 &pos)
    {
        std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation();
        WzAirplane *air = fixture.AddAirplane(*sim, "TEST_JET", pos);
        if (air != nullptr) {
            sim->SetPlayerAirplane(air, KXFALSE);
        }
        return sim;
    }

    SimulationFixture fixture;
};

void ExpectNear(const KxVec3 &expected, const KxVec3 &actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-9);
    EXPECT_NEAR(expected.y, actual.y, 1e-9);
    EXPECT_NEAR(expected.z, actual.z, 1e-9);
}

// The eye from the top of the user's airplane: 30 m above it and 10 m behind.
KxVec3 EyeFromTheTop(const WzSimulation &sim)
{
    return sim.GetPlayerAirplane()->GetPosition() + KxVec3(0.0, 30.0, -10.0);
}

TEST_F(FlightViewsTest, TheFlightGivesOutOneViewsForItsWholeLife)
{
    std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation();
    const WzSimulation &constSim = *sim;
    WzFlightViews &views = sim->GetViews();
    EXPECT_EQ(&views, &constSim.GetViews());
    views.SetZoom(4.0);
    double dt = 0.1;
    sim->SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepUnrecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying,
                         WZUSERCONTROL_FULL, WzSimulation::stepReserved);
    EXPECT_EQ(&views, &sim->GetViews());
    EXPECT_EQ(4.0, sim->GetViews().GetZoom());
}

// Two flights, each deciding its main window from the top of its own user's airplane: what
// one flight's views are set to and decide leaves the other's alone.
TEST_F(FlightViewsTest, EachFlightsViewsLookAtThatFlightOnly)
{
    std::unique_ptr<WzSimulation> first = FlightWithJetAt(KxVec3(0.0, 1000.0, 0.0));
    std::unique_ptr<WzSimulation> second = FlightWithJetAt(KxVec3(5000.0, 2000.0, -300.0));
    ASSERT_NE(nullptr, first->GetPlayerAirplane());
    ASSERT_NE(nullptr, second->GetPlayerAirplane());

    first->GetViews().SetMainWindowViewMode(Mode::WZFROMTOPOFPLAYERPLANE);
    first->GetViews().SetZoom(3.0);
    first->GetViews().SetViewTargetAirplane(first->GetPlayerAirplane());
    EXPECT_EQ(Mode::WZCOCKPITVIEW, second->GetViews().GetMainWindowViewMode());
    EXPECT_EQ(1.0, second->GetViews().GetZoom());
    EXPECT_EQ(nullptr, second->GetViews().GetViewTargetAirplane());

    second->GetViews().SetMainWindowViewMode(Mode::WZFROMTOPOFPLAYERPLANE);
    for (WzSimulation *sim : {first.get(), second.get()}) {
        sim->GetViews().DecideAllViewPoint(0.0);
    }
    ExpectNear(EyeFromTheTop(*first), first->GetViews().GetMainWindowActualViewMode().viewPoint);
    ExpectNear(EyeFromTheTop(*second), second->GetViews().GetMainWindowActualViewMode().viewPoint);
}

// Views made apart on a flight keep their own modes and eyes, and take the airplanes from
// that flight.
TEST_F(FlightViewsTest, ViewsMadeOnAFlightKeepTheirOwnStateAndReadItsAirplanes)
{
    std::unique_ptr<WzSimulation> sim = FlightWithJetAt(KxVec3(200.0, 1500.0, 40.0));
    ASSERT_NE(nullptr, sim->GetPlayerAirplane());
    WzFlightViews apart(*sim);
    EXPECT_EQ(Mode::WZCOCKPITVIEW, apart.GetMainWindowViewMode());
    EXPECT_EQ(1.0, apart.GetZoom());
    EXPECT_EQ(nullptr, apart.GetViewTargetAirplane());

    apart.SetMainWindowViewMode(Mode::WZFROMTOPOFPLAYERPLANE);
    apart.DecideAllViewPoint(0.0);
    sim->GetViews().DecideAllViewPoint(0.0);
    ExpectNear(EyeFromTheTop(*sim), apart.GetMainWindowActualViewMode().viewPoint);
    EXPECT_NEAR(-0.4 * M_PI, apart.GetMainWindowActualViewMode().viewAttitude.p(), 1e-12);
    EXPECT_EQ(Mode::WZCOCKPITVIEW, sim->GetViews().GetMainWindowActualViewMode().viewMode);
    EXPECT_GT((EyeFromTheTop(*sim) - sim->GetViews().GetMainWindowActualViewMode().viewPoint).GetLength(), 20.0);
}

// Each row holds one of the three view objects; forgetting it clears that one and leaves the
// other two, and forgetting an object that none of them holds clears nothing.
TEST_F(FlightViewsTest, ForgettingAnObjectClearsOnlyTheViewObjectsThatHoldIt)
{
    std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation();
    WzAirplane *target = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 1000.0, 0.0));
    WzAirplane *second = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(100.0, 1000.0, 0.0));
    WzGround *reference = fixture.AddGround(*sim, "TEST_TANK", KxVec3(0.0, 0.0, 500.0));
    WzAirplane *unheld = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(200.0, 1000.0, 0.0));
    ASSERT_NE(nullptr, target);
    ASSERT_NE(nullptr, second);
    ASSERT_NE(nullptr, reference);
    ASSERT_NE(nullptr, unheld);

    const struct {
        const char *name;
        const WzExistence *forgotten;
        bool targetStays, secondStays, referenceStays;
    } cases[] = {
        {"the view target", target, false, true, true},
        {"the second airplane", second, true, false, true},
        {"the reference object", reference, true, true, false},
        {"an object held by none", unheld, true, true, true},
        {"null", nullptr, true, true, true},
    };
    for (const auto &c : cases) {
        WzFlightViews &views = sim->GetViews();
        views.SetViewTargetAirplane(target);
        views.SetViewSecondAirplane(second);
        views.SetViewReferenceObject(reference);
        views.ForgetObject(c.forgotten);
        EXPECT_EQ(c.targetStays ? target : nullptr, views.GetViewTargetAirplane()) << c.name;
        EXPECT_EQ(c.secondStays ? second : nullptr, views.GetViewSecondAirplane()) << c.name;
        EXPECT_EQ(c.referenceStays ? static_cast<WzExistence *>(reference) : nullptr, views.GetViewReferenceObject()) << c.name;
    }
}

}  // namespace
