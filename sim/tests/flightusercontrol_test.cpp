#include <gtest/gtest.h>

#include <memory>

#include "app/wzcockpitindicationset.h"
#include "platform/wzwindow.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzsimulation.h"

namespace {

// No key buffered or held, before and after each test.
void ForgetKeys(void)
{
    while (WzInkey() != 0) {
    }
    for (int key = 1; key < WZKEY_NUM_KEYCODE; ++key) {
        WzSetKeyState(key, 0);
    }
}

// A flight of the fixture's catalogue with one jet at 1000 m that the user flies, whose
// control assignment has only the keys a test gives it.
class FlightUserControlTest : public ::testing::Test {
protected:
    FlightUserControlTest() { ForgetKeys(); }
    ~FlightUserControlTest() override { ForgetKeys(); }

    struct Flight {
        std::unique_ptr<WzSimulation> sim;
        WzAirplane *jet = nullptr;
    };

    Flight MakeFlight(void)
    {
        Flight flight;
        flight.sim = fixture.MakeSimulation(1, 0);
        flight.jet = flight.sim->FindNextAirplane((const WzAirplane *)nullptr);
        EXPECT_EQ(KXTRUE, flight.sim->SetPlayerAirplane(flight.jet, KXFALSE));
        flight.sim->GetConfig().accurateTime = KXFALSE;
        flight.sim->GetUserControl().GetControlAssignment().CleanUp();
        return flight;
    }

    // The flight flown for a second in frames of 0.05 s.
    static void Fly(WzSimulation &sim)
    {
        for (int frame = 0; frame < 20; ++frame) {
            double dt = 0.05;
            sim.SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepRecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying,
                                WZUSERCONTROL_FULL, WzSimulation::stepReserved);
        }
    }

    static void StrokeAndFly(WzSimulation &sim, int key)
    {
        WzPushKey(key);
        Fly(sim);
    }

    SimulationFixture fixture;
};

// A lever of the airplane, as its property has it and as the cockpit reads it.
struct Lever {
    const char *name;
    double (*state)(const WzAirplaneProperty &prop);
    double (*reading)(const WzInstrumentIndication &inst);
};

const Lever throttle{"throttle", [](const WzAirplaneProperty &p) { return p.GetThrottle(); }, [](const WzInstrumentIndication &i) { return i.throttle[0]; }};
const Lever flap{"flap", [](const WzAirplaneProperty &p) { return p.GetFlap(); }, [](const WzInstrumentIndication &i) { return i.flap; }};
const Lever spoiler{"spoiler", [](const WzAirplaneProperty &p) { return p.GetSpoiler(); }, [](const WzInstrumentIndication &i) { return i.spoiler; }};
const Lever gear{"gear", [](const WzAirplaneProperty &p) { return p.GetLandingGear(); }, [](const WzInstrumentIndication &i) { return i.gear; }};

// Two flights alike but for the key stroked: the one the assignment gives the function, or
// another one that it leaves without a function. The assigned key moves the lever of the
// airplane the way the function says, and the cockpit reads the lever where it is.
TEST_F(FlightUserControlTest, AnAssignedKeyMovesTheAirplanesLeverAndTheCockpitReadsIt)
{
    const int assignedKey = WZKEY_Q, freeKey = WZKEY_W;
    const struct {
        WZBUTTONFUNCTION function;
        Lever lever;
        int direction;  // +1 the lever ends higher than without the key, -1 lower
    } rows[] = {
        {WZBUTTONFUNCTION_THROTTLEMAX, throttle, +1},  {WZBUTTONFUNCTION_THROTTLEUP, throttle, +1}, {WZBUTTONFUNCTION_FLAPFULLDOWN, flap, +1},
        {WZBUTTONFUNCTION_SPOILEREXTEND, spoiler, +1}, {WZBUTTONFUNCTION_LANDINGGEAR, gear, +1},  // the jet starts with its gear down and the user's lever up: the stroke keeps it down
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(::testing::Message() << WzGetButtonFuncString(row.function) << " on the " << row.lever.name);
        Flight pressed = MakeFlight(), untouched = MakeFlight();
        ASSERT_NE(pressed.jet, nullptr);
        ASSERT_NE(untouched.jet, nullptr);
        for (Flight *flight : {&pressed, &untouched}) {
            WzControlAssignment &ctl = flight->sim->GetUserControl().GetControlAssignment();
            ASSERT_EQ(KXOK, ctl.AddKeyAssignment(assignedKey, row.function));
            ctl.BuildMapping();
        }
        StrokeAndFly(*pressed.sim, assignedKey);
        StrokeAndFly(*untouched.sim, freeKey);

        const double moved = row.lever.state(pressed.jet->Prop()), kept = row.lever.state(untouched.jet->Prop());
        EXPECT_GT(row.direction * (moved - kept), 0.01) << "with the key " << moved << ", without " << kept;
        for (const Flight *flight : {&pressed, &untouched}) {
            WzCockpitIndicationSet set;
            flight->sim->GetUserControl().SimMakeUpCockpitIndicationSet(set);
            EXPECT_DOUBLE_EQ(row.lever.reading(set.inst), row.lever.state(flight->jet->Prop()));
        }
    }
}

// The readings are those of the vehicle boarded when they are made: another airplane once
// the user changes to it, nothing once the user leaves.
TEST_F(FlightUserControlTest, TheReadingsFollowTheBoardedAirplane)
{
    Flight flight = MakeFlight();
    ASSERT_NE(flight.jet, nullptr);
    WzAirplane *other = fixture.AddAirplane(*flight.sim, "TEST_JET", KxVec3(500.0, 2000.0, 0.0), KxAtt3(-1.0, 0.2, 0.0));
    ASSERT_NE(other, nullptr);
    flight.jet->Prop().SetAttitude(KxAtt3(0.3, -0.1, 0.0));
    ASSERT_GT(other->Prop().GetMaxFuelLoad(), 0.0);
    const struct {
        WzAirplane *boarded;
        double heading, pitch;  // the compass heading: without a field, the true heading
    } rows[] = {{flight.jet, -0.3, -0.1}, {other, 1.0, 0.2}, {nullptr, 0.0, 0.0}, {flight.jet, -0.3, -0.1}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.boarded == nullptr ? "nothing boarded" : (row.boarded == other ? "the other airplane" : "the first jet"));
        ASSERT_EQ(KXTRUE, flight.sim->SetPlayerAirplane(row.boarded, KXFALSE));
        WzCockpitIndicationSet set;
        flight.sim->GetUserControl().SimMakeUpCockpitIndicationSet(set);
        EXPECT_DOUBLE_EQ(set.inst.heading, row.heading) << "no field: no magnetic variation";
        EXPECT_DOUBLE_EQ(set.inst.pitch, row.pitch);
        EXPECT_DOUBLE_EQ(set.inst.fuelCapacity[0], row.boarded != nullptr ? row.boarded->Prop().GetMaxFuelLoad() : 0.0);
    }
}

// Every flight has its own user control: the keys given to one flight's part mark that
// flight's clock, count its ESC presses and end it, and leave the other flight alone.
TEST_F(FlightUserControlTest, EachFlightsUserControlActsOnItsOwnFlight)
{
    Flight first = MakeFlight(), second = MakeFlight();
    ASSERT_NE(&first.sim->GetUserControl(), &second.sim->GetUserControl());
    Fly(*second.sim);  // the second flight's clock a second ahead

    WzFlightUserControl &control = second.sim->GetUserControl();
    EXPECT_EQ(KXFALSE, control.SimProcessRawKey(WZKEY_4));
    EXPECT_EQ(KXFALSE, control.SimProcessRawKey(WZKEY_ESC));
    EXPECT_DOUBLE_EQ(control.GetTimeMarker(4), second.sim->CurrentTime());
    EXPECT_GT(control.GetTimeMarker(4), 0.9);
    EXPECT_EQ(1, control.GetEscKeyCount());
    EXPECT_EQ(KXFALSE, second.sim->GetTerminate());
    EXPECT_EQ(KXFALSE, control.SimProcessRawKey(WZKEY_ESC));
    EXPECT_EQ(KXTRUE, second.sim->GetTerminate()) << "the second ESC in a row ends the flight";

    const WzFlightUserControl &untouched = first.sim->GetUserControl();
    EXPECT_DOUBLE_EQ(0.0, untouched.GetTimeMarker(4));
    EXPECT_EQ(0, untouched.GetEscKeyCount());
    EXPECT_EQ(KXFALSE, first.sim->GetTerminate());
}

}  // namespace
