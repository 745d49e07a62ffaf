/*
 * Checks how an airplane's controls, devices and lights pose the nodes of its visual model, and
 * that a kept posed copy stays equal to one posed afresh. Most tests set inputs directly on the
 * airplane, call SetupVisual once on a small generated model, and read the result back from node
 * positions, angles and show flags. The last test drives WzAirplanePosing through a list of
 * changes that build on each other. After every change it compares the kept copy with a new copy
 * posed by SetupVisual, and checks whether Pose reported posing again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/kxtextinputstream.h"
#include "render/wzvisual.h"
#include "vehicle/wzairplaneposing.h"
#include "vehicle/wzairplaneproperty.h"
#include "vehicle/tests/posing_support.h"

namespace {

// The using declarations make these inherited members public here, so a test can set one input
// exactly without running a flight step to reach it.
class VisualAirplane : public WzAirplaneProperty {
public:
    using WzAirplaneProperty::cockpit;
    using WzAirplaneProperty::controlAileron;
    using WzAirplaneProperty::controlElevator;
    using WzAirplaneProperty::controlElevatorTrim;
    using WzAirplaneProperty::flight;
    using WzAirplaneProperty::hasAfterburner;
    using WzAirplaneProperty::rudderCoordinator;
    using WzAirplaneProperty::rudderUser;
    using WzAirplaneProperty::thrustVectoring;
    using WzAirplaneProperty::turretProp;
    using WzAirplaneProperty::turretState;
};

// The helpers of Model find nodes by these numbers, so a class must be listed here before a test
// can ask for it.
const int classes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 22, 23, 24, 30, 31, 32, 33, 34};

// One line node per class, named "c<class>", whose states 0, 1 and 2 sit at x = 0, 1 and -1:
// a node's x then tells the blend its class was given (negative toward state 2).
class Model {
public:
    // Writes the model as text and loads it through the normal reader. The order of the STA lines
    // gives the state numbers, so x = -1, the third one, is state 2.
    Model()
    {
        lines.push_back("DYNAMODEL");
        lines.push_back("DNMVER 1");
        for (int c : classes) {
            lines.push_back("LIN c" + std::to_string(c));
            lines.push_back("CLA " + std::to_string(c));
            lines.push_back("VTX 0 0 0 0 0 1");
            lines.push_back("POS 0 0 0 0 0 0");
            lines.push_back("STA 0 0 0 0 0 0 1");
            lines.push_back("STA 1 0 0 0 0 0 1");
            lines.push_back("STA -1 0 0 0 0 0 1");
            lines.push_back("END");
        }
        // Only pointers are kept here, so lines must be complete first: a later push_back could
        // move the strings and leave the pointers dangling.
        std::vector<const char *> text;
        for (const std::string &l : lines) {
            text.push_back(l.c_str());
        }
        text.push_back(nullptr);
        KxTextMemoryInputStream in(text.data());
        // The result is stored because gtest's ASSERT macros cannot be used in a constructor; a
        // test asserts on it instead.
        loaded = model.Load(in, nullptr);
    }
    // With state 0 at x = 0, the position reads directly as the blend: 0.25 is a quarter of the
    // way to state 1, and -0.6 is 0.6 of the way to state 2.
    double X(int c) { return State(c)->pos.x; }
    bool Shown(int c) { return State(c)->IsShown() == KXTRUE; }
    KxAtt3 Turn(int c) { return State(c)->att; }

    WzVisualDnm model;
    KXRESULT loaded;

private:
    // Looks the node up by name, so the tests do not depend on the order in which the loader
    // numbers the nodes. The class must be one of those in classes, as the callers dereference the
    // result at once.
    const KxShellDnmContainer::NodeState *State(int c)
    {
        const std::string name = "c" + std::to_string(c);
        return model.GetNodeState(model.GetDnmNodeNumberFromName(name.c_str()));
    }
    std::vector<std::string> lines;
};

TEST(AirplaneVisual, GearAndDoorsFollowTheGearPosition)
{
    // The expected values fit simple ramps. Class 0 follows (gear - 0.2) / 0.6 held within 0 to 1,
    // so 0.5 gives 0.5 while 0.1 still gives 0. The doors open over the first 0.2 of the travel
    // and close over the last 0.2, so both 0.1 and 0.9 give 0.5.
    struct Case {
        double gear;
        double gearClass, doors, strut, wheel, cover;  // classes 0, 14, 17, 22, 15
    } const cases[] = {
        {0.0, 0.0, 0.0, 0.0, 0.0, 0.0}, {0.1, 0.0, 0.5, 0.5, 0.0, 0.1 / 0.6}, {0.5, 0.5, 1.0, 1.0, 1.0, 0.5 / 0.6},
        {0.9, 1.0, 0.5, 1.0, 1.0, 1.0}, {1.0, 1.0, 0.0, 1.0, 1.0, 1.0},  // down: the doors are closed again
    };
    // A new model and airplane for each case, so no pose or input carries over from the case
    // before.
    for (const Case &c : cases) {
        Model m;
        ASSERT_EQ(KXOK, m.loaded);
        VisualAirplane prop;
        prop.flight.landingGear = c.gear;
        prop.SetupVisual(m.model);
        EXPECT_NEAR(c.gearClass, m.X(0), 1e-12) << "gear " << c.gear;
        EXPECT_NEAR(c.doors, m.X(14), 1e-12) << "gear " << c.gear;
        EXPECT_NEAR(c.strut, m.X(17), 1e-12) << "gear " << c.gear;
        EXPECT_NEAR(c.wheel, m.X(22), 1e-12) << "gear " << c.gear;
        EXPECT_NEAR(c.cover, m.X(15), 1e-12) << "gear " << c.gear;
    }
}

TEST(AirplaneVisual, SurfacesDeflectTowardTheirTwoStates)
{
    // Elevator and trim are added and then held: 0.8 + 0.5 = 1.3 gives 1.0, and a trim of -0.2
    // alone gives -0.2, toward state 2. The nozzle values fit vector / 0.4 held at 1, so 0.2 gives
    // 0.5 and 0.6 gives 1.0.
    struct Case {
        double elevator, trim, aileron, vector;
        double elevatorClass, aileronClass, nozzle;  // classes 6, 7, 13
    } const cases[] = {
        {0.8, 0.5, 0.25, 0.2, 1.0, 0.25, 0.5},  // elevator and trim held at full
        {-0.3, 0.0, -0.6, 0.6, -0.3, -0.6, 1.0},
        {0.0, -0.2, 0.0, 0.0, -0.2, 0.0, 0.0},
    };
    for (const Case &c : cases) {
        Model m;
        VisualAirplane prop;
        prop.controlElevator = c.elevator;
        prop.controlElevatorTrim = c.trim;
        prop.controlAileron = c.aileron;
        prop.flight.thrustVector = c.vector;
        prop.SetupVisual(m.model);
        EXPECT_NEAR(c.elevatorClass, m.X(6), 1e-12) << c.elevator << " " << c.trim;
        EXPECT_NEAR(c.aileronClass, m.X(7), 1e-12) << c.aileron;
        EXPECT_NEAR(c.nozzle, m.X(13), 1e-12) << c.vector;
    }
}

TEST(AirplaneVisual, ExhaustAndLights)
{
    // Flame and smoke are not opposites: at throttle 0.5 both show, at 0.7 only the flame and at
    // 0.2 only the smoke.
    struct Case {
        double throttle, clock, gear;
        KXBOOL beacon, strobe, landing;
        bool flame, smoke, beaconShown, strobeShown, landingShown;  // classes 20, 18, 31, 32, 34
    } const cases[] = {
        {0.7, 0.5, 1.0, KXTRUE, KXTRUE, KXTRUE, true, false, true, false, true},
        {0.5, 1.0, 0.1, KXTRUE, KXTRUE, KXTRUE, true, true, false, true, false},  // strobe at 0.0 of its 1 s
        {0.2, 1.7, 1.0, KXTRUE, KXTRUE, KXFALSE, false, true, true, false, false},
        {0.2, 0.05, 1.0, KXFALSE, KXTRUE, KXTRUE, false, true, false, true, true},
        {0.2, 0.5, 1.0, KXTRUE, KXFALSE, KXTRUE, false, true, true, false, true},
    };
    for (const Case &c : cases) {
        Model m;
        VisualAirplane prop;
        prop.flight.throttle = c.throttle;
        // Both flashing lights take their phase from this clock. The strobe is lit at 1.0 and
        // 0.05, near the start of a second, and dark at 1.7; the beacon is lit at 0.5 and 1.7 but
        // dark at 1.0.
        prop.flight.flightTimer = c.clock;
        prop.flight.landingGear = c.gear;
        prop.cockpit.beaconLight = c.beacon;
        prop.cockpit.strobeLight = c.strobe;
        prop.cockpit.landingLight = c.landing;
        prop.SetupVisual(m.model);
        EXPECT_EQ(c.flame, m.Shown(20)) << "throttle " << c.throttle;
        EXPECT_EQ(c.smoke, m.Shown(18)) << "throttle " << c.throttle;
        EXPECT_EQ(c.beaconShown, m.Shown(31)) << "clock " << c.clock;
        EXPECT_EQ(c.strobeShown, m.Shown(32)) << "clock " << c.clock;
        // Class 34 needs both the switch and the gear: in the second case the light is on, but
        // gear at 0.1 keeps it hidden.
        EXPECT_EQ(c.landingShown, m.Shown(34)) << "gear " << c.gear;
    }
}

// The devices blend their classes by their positions; the rudder adds the coordinating rudder
// and is held within -1 to 1; the thrust-vector class moves only on a vectoring airplane;
// the propeller and the wheels turn.
TEST(AirplaneVisual, DevicesEngineAndTurningParts)
{
    // The rudder sums are 0.5 + 0.2 = 0.7, then 1.4 held at 1.0, then -1.2 held at -1.0. The
    // afterburner state is 1 only when the airplane has an afterburner and it is lit; the last two
    // cases each lack one of the two.
    struct Case {
        double sweep, spoiler, flap, reverser, bay, brake, vector;
        KXBOOL vectoring, hasAfterburner, afterburner;
        double rudderUser, rudderCoordinator;
        double rudderClass, vectorClass;  // classes 8 and 23, class 10
        int afterburnerState;             // class 2
    } const cases[] = {
        {0.3, 0.5, 0.25, 0.8, 0.6, 0.9, 0.4, KXTRUE, KXTRUE, KXTRUE, 0.5, 0.2, 0.7, 0.4, 1},
        {1.0, 0.0, 1.0, 0.0, 1.0, 0.0, 0.4, KXFALSE, KXTRUE, KXFALSE, 0.8, 0.6, 1.0, 0.0, 0},
        {0.0, 1.0, 0.0, 1.0, 0.0, 1.0, 1.0, KXTRUE, KXFALSE, KXTRUE, -0.5, -0.7, -1.0, 1.0, 0},
    };
    for (const Case &c : cases) {
        Model m;
        ASSERT_EQ(KXOK, m.loaded);
        VisualAirplane prop;
        prop.flight.vgw = c.sweep;
        prop.flight.spoiler = c.spoiler;
        prop.flight.flap = c.flap;
        prop.flight.thrustReverser = c.reverser;
        prop.flight.bombBayDoor = c.bay;
        prop.flight.brake = c.brake;
        prop.flight.thrustVector = c.vector;
        prop.thrustVectoring = c.vectoring;
        prop.hasAfterburner = c.hasAfterburner;
        prop.flight.afterburner = c.afterburner;
        prop.rudderUser = c.rudderUser;
        prop.rudderCoordinator = c.rudderCoordinator;
        prop.flight.propellerAngle = 0.3;
        prop.flight.wheelAngle = -0.4;
        // Gear fully down puts class 22 in its state 1, so the wheel's rotation and its state can
        // be checked on the same node.
        prop.flight.landingGear = 1.0;
        prop.SetupVisual(m.model);
        EXPECT_NEAR(c.sweep, m.X(1), 1e-12);
        EXPECT_NEAR(c.spoiler, m.X(4), 1e-12);
        EXPECT_NEAR(c.flap, m.X(5), 1e-12);
        EXPECT_NEAR(c.reverser, m.X(11), 1e-12);
        EXPECT_NEAR(c.bay, m.X(9), 1e-12);
        EXPECT_NEAR(c.brake, m.X(16), 1e-12);
        // Class 12 follows the thrust vector even without vectoring: the second case expects 0.4
        // here and 0.0 for class 10.
        EXPECT_NEAR(c.vector, m.X(12), 1e-12);
        EXPECT_NEAR(c.rudderClass, m.X(8), 1e-12) << c.rudderUser << " + " << c.rudderCoordinator;
        EXPECT_NEAR(c.rudderClass, m.X(23), 1e-12) << c.rudderUser << " + " << c.rudderCoordinator;
        EXPECT_NEAR(c.vectorClass, m.X(10), 1e-12) << "vectoring " << c.vectoring;
        // States 0 and 1 sit at x = 0 and 1, so the position equals the state number.
        EXPECT_NEAR((double)c.afterburnerState, m.X(2), 1e-12);
        EXPECT_NEAR(0.3, m.Turn(3).h(), 1e-12);        // propeller angle
        // Only the size of the turn is checked; fabs leaves its direction open.
        EXPECT_NEAR(0.3, fabs(m.Turn(24).p()), 1e-9);  // propeller rotation about the node's x axis
        EXPECT_NEAR(-0.4, m.Turn(22).p(), 1e-12);      // wheel rotation
        EXPECT_NEAR(1.0, m.X(22), 1e-12);              // with the gear down, its state too
    }
}

TEST(AirplaneVisual, NavigationAndLandingLights)
{
    // Class 33 follows the landing light switch alone, while class 34 also needs the gear. In the
    // second case the gear is exactly at the limit of 0.2, which must still hide class 34.
    struct Case {
        KXBOOL nav, landing;
        double gear;
        bool navShown, landingShown, gearLightShown;  // classes 30, 33, 34
    } const cases[] = {
        {KXTRUE, KXTRUE, 1.0, true, true, true},
        {KXFALSE, KXTRUE, 0.2, false, true, false},  // gear light only beyond 0.2
        {KXTRUE, KXFALSE, 1.0, true, false, false},
    };
    for (const Case &c : cases) {
        Model m;
        VisualAirplane prop;
        prop.cockpit.navLight = c.nav;
        prop.cockpit.landingLight = c.landing;
        prop.flight.landingGear = c.gear;
        prop.SetupVisual(m.model);
        EXPECT_EQ(c.navShown, m.Shown(30));
        EXPECT_EQ(c.landingShown, m.Shown(33));
        EXPECT_EQ(c.gearLightShown, m.Shown(34));
    }
}

// Frame after frame, the kept copy holds the states of a copy of the model posed afresh every
// frame, it is posed only when something SetupVisual poses from changed (a parked airplane
// that starts to move, a light that flashes, other code that set a state), and the model it
// is copied from is never changed.
TEST(AirplanePosing, KeptCopyMatchesPosingEveryFrame)
{
    Model source;
    ASSERT_EQ(KXOK, source.loaded);
    VisualAirplane prop;
    prop.flight.landingGear = 1.0;
    // Both flashing lights start switched off, so that the step which only advances the clock has
    // nothing to change in the pose.
    prop.cockpit.beaconLight = KXFALSE;
    prop.cockpit.strobeLight = KXFALSE;
    prop.turretProp.Alloc(1, KXTRUE);
    prop.turretState.Alloc(1, KXTRUE);
    // Zeroed so that the later heading of 0.5 is a change from a known value.
    prop.turretState[0].heading = prop.turretState[0].pitch = 0.0;
    WzAirplanePosing kept;
    // A step may change the airplane, the source model or the kept copy, in that order of
    // arguments. These are the three places from which a kept pose can become out of date.
    typedef std::function<void(VisualAirplane &, WzVisualDnm & source, WzVisualDnm & posed)> Change;
    const Change nothing = [](VisualAirplane &, WzVisualDnm &, WzVisualDnm &) {};
    // The steps build on each other and nothing is reset between them, so their order matters. A
    // step that expects KXTRUE must write a value different from the one left by the steps before
    // it. The strobe step, for example, relies on the clock standing at 1.0 from the beacon step
    // above it, where the strobe is lit.
    const struct {
        const char *what;
        Change change;
        KXBOOL posesAgain;
    } steps[] = {
        {"nothing changed", nothing, KXFALSE},
        {"the clock ran on, no light flashing", [](VisualAirplane &p, WzVisualDnm &, WzVisualDnm &) { p.flight.flightTimer += 0.3; }, KXFALSE},
        {"the gear came up", [](VisualAirplane &p, WzVisualDnm &, WzVisualDnm &) { p.flight.landingGear = 0.5; }, KXTRUE},
        {"the wing swept", [](VisualAirplane &p, WzVisualDnm &, WzVisualDnm &) { p.flight.vgw = 0.5; }, KXTRUE},
        {"the spoiler", [](VisualAirplane &p, WzVisualDnm &, WzVisualDnm &) { p.flight.spoiler = 0.5; }, KXTRUE},
        {"the flaps", [](VisualAirplane &p, WzVisualDnm &, WzVisualDnm &) { p.flight.flap = 0.25; }, KXTRUE},
        {"the reverser", [](VisualAirplane &p, WzVisualDnm &, WzVisualDnm &) { p.flight.thrustReverser = 0.5; }, KXTRUE},
        {"the bomb bay", [](VisualAirplane &p, WzVisualDnm &, WzVisualDnm &) { p.flight.bombBayDoor = 0.5; }, KXTRUE},
        {"the elevator", [](VisualAirplane &p, WzVisualDnm &, WzVisualDnm &) { p.controlElevator = 0.3; }, KXTRUE},
        {"the trim", [](VisualAirplane &p, WzVisualDnm &, WzVisualDnm &) { p.controlElevatorTrim = -0.1; }, KXTRUE},
        {"the ailerons", [](VisualAirplane &p, WzVisualDnm &, WzVisualDnm &) { p.controlAileron = -0.4; }, KXTRUE},
        {"the coordinating rudder", [](VisualAirplane &p, WzVisualDnm &, WzVisualDnm &) { p.rudderCoordinator = 0.2; }, KXTRUE},
        {"the afterburner", [](VisualAirplane &p, WzVisualDnm &, WzVisualDnm &) { p.flight.afterburner = KXTRUE; }, KXTRUE},
        {"no thrust vectoring", [](VisualAirplane &p, WzVisualDnm &, WzVisualDnm &) { p.thrustVectoring = KXFALSE; }, KXTRUE},
        {"the thrust vector", [](VisualAirplane &p, WzVisualDnm &, WzVisualDnm &) { p.flight.thrustVector = 0.3; }, KXTRUE},
        {"the throttle", [](VisualAirplane &p, WzVisualDnm &, WzVisualDnm &) { p.flight.throttle = 0.7; }, KXTRUE},
        {"the brake", [](VisualAirplane &p, WzVisualDnm &, WzVisualDnm &) { p.flight.brake = 1.0; }, KXTRUE},
        {"the propeller turned", [](VisualAirplane &p, WzVisualDnm &, WzVisualDnm &) { p.flight.propellerAngle = 0.5; }, KXTRUE},
        {"the wheels rolled", [](VisualAirplane &p, WzVisualDnm &, WzVisualDnm &) { p.flight.wheelAngle = 0.5; }, KXTRUE},
        {"the turret turned", [](VisualAirplane &p, WzVisualDnm &, WzVisualDnm &) { p.turretState[0].heading = 0.5; }, KXTRUE},
        {"the navigation lights", [](VisualAirplane &p, WzVisualDnm &, WzVisualDnm &) { p.cockpit.navLight = KXFALSE; }, KXTRUE},
        {"the landing light", [](VisualAirplane &p, WzVisualDnm &, WzVisualDnm &) { p.cockpit.landingLight = KXFALSE; }, KXTRUE},
        {"nothing changed again", nothing, KXFALSE},
        {"the beacon switched on, lit",
         [](VisualAirplane &p, WzVisualDnm &, WzVisualDnm &) {
             p.cockpit.beaconLight = KXTRUE;
             // Puts the clock in the lit part of the beacon's flash. Moving on to 0.5 stays within
             // it and must not pose again, while 1.0 is dark and must.
             p.flight.flightTimer = 0.1;
         },
         KXTRUE},
        {"the beacon still lit", [](VisualAirplane &p, WzVisualDnm &, WzVisualDnm &) { p.flight.flightTimer = 0.5; }, KXFALSE},
        {"the beacon dark in its flash", [](VisualAirplane &p, WzVisualDnm &, WzVisualDnm &) { p.flight.flightTimer = 1.0; }, KXTRUE},
        {"the strobe switched on, lit", [](VisualAirplane &p, WzVisualDnm &, WzVisualDnm &) { p.cockpit.strobeLight = KXTRUE; }, KXTRUE},
        {"other code set a state of the copy", [](VisualAirplane &, WzVisualDnm &, WzVisualDnm &posed) { posed.SetState(0, 0); }, KXTRUE},
        {"the model's states changed", [](VisualAirplane &, WzVisualDnm &model, WzVisualDnm &) { model.SetShow(30, KXFALSE); }, KXTRUE},
        {"the model replaced by a fresh one",
         [](VisualAirplane &, WzVisualDnm &model, WzVisualDnm &) {
             // The replacement is built from the same text, so it has the same nodes and names and
             // only its states can differ: class 30, hidden by the step before, is back as loaded.
             // The local Model ends with the lambda, so the assigned copy has to stand on its own.
             Model other;
             model = other.model;
         },
         KXTRUE},
        {"nothing changed at last", nothing, KXFALSE},
    };
    // Must come before the loop, whose first step expects KXFALSE and so needs a pose already
    // kept.
    EXPECT_EQ(KXTRUE, kept.Pose(prop, source.model)) << "the first frame poses";
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        // The change goes in before Pose, as a game would alter the airplane between two frames.
        step.change(prop, source.model, kept.GetPosed());
        // Taken after the change, because some steps alter the source model themselves; from here
        // on only Pose could move the stamp.
        const uint64_t sourceStamp = source.model.GetStateStamp();
        EXPECT_EQ(step.posesAgain, kept.Pose(prop, source.model));
        EXPECT_EQ(sourceStamp, source.model.GetStateStamp()) << "the model itself changed";
        // SetupVisual writes into the model it is given, so the reference pose is made on a copy
        // and the source stays unposed for the next step.
        WzVisualDnm fresh = source.model;
        prop.SetupVisual(fresh);
        // Compared after every step, including those where Pose reported KXFALSE, so a change
        // wrongly passed over would show as a difference in the node states.
        EXPECT_TRUE(SameNodeStates(fresh, kept.GetPosed()));
    }
}

}  // namespace
