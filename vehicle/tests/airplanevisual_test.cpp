#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/kxtextinputstream.h"
#include "render/wzvisual.h"
#include "vehicle/wzairplaneproperty.h"

namespace {

class TestAirplane : public WzAirplaneProperty {
public:
    using WzAirplaneProperty::beaconLight;
    using WzAirplaneProperty::controlAileron;
    using WzAirplaneProperty::controlElevator;
    using WzAirplaneProperty::controlElevatorTrim;
    using WzAirplaneProperty::flightTimer;
    using WzAirplaneProperty::landingGear;
    using WzAirplaneProperty::landingLight;
    using WzAirplaneProperty::strobeLight;
    using WzAirplaneProperty::throttle;
    using WzAirplaneProperty::thrustVector;
};

const int classes[] = {0, 6, 7, 13, 14, 15, 17, 18, 20, 22, 31, 32, 34};

// One line node per class, named "c<class>", whose states 0, 1 and 2 sit at x = 0, 1 and -1:
// a node's x then tells the blend its class was given (negative toward state 2).
class Model {
public:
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
        std::vector<const char *> text;
        for (const std::string &l : lines) {
            text.push_back(l.c_str());
        }
        text.push_back(nullptr);
        KxTextMemoryInputStream in(text.data());
        loaded = model.Load(in, nullptr);
    }
    double X(int c) { return State(c)->pos.x; }
    bool Shown(int c) { return State(c)->IsShown() == KXTRUE; }

    WzVisualDnm model;
    KXRESULT loaded;

private:
    const KxShellDnmContainer::NodeState *State(int c)
    {
        const std::string name = "c" + std::to_string(c);
        return model.GetNodeState(model.GetDnmNodeNumberFromName(name.c_str()));
    }
    std::vector<std::string> lines;
};

TEST(AirplaneVisual, GearAndDoorsFollowTheGearPosition)
{
    struct Case {
        double gear;
        double gearClass, doors, strut, wheel, cover;  // classes 0, 14, 17, 22, 15
    } const cases[] = {
        {0.0, 0.0, 0.0, 0.0, 0.0, 0.0}, {0.1, 0.0, 0.5, 0.5, 0.0, 0.1 / 0.6}, {0.5, 0.5, 1.0, 1.0, 1.0, 0.5 / 0.6},
        {0.9, 1.0, 0.5, 1.0, 1.0, 1.0}, {1.0, 1.0, 0.0, 1.0, 1.0, 1.0},  // down: the doors are closed again
    };
    for (const Case &c : cases) {
        Model m;
        ASSERT_EQ(KXOK, m.loaded);
        TestAirplane prop;
        prop.landingGear = c.gear;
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
        TestAirplane prop;
        prop.controlElevator = c.elevator;
        prop.controlElevatorTrim = c.trim;
        prop.controlAileron = c.aileron;
        prop.thrustVector = c.vector;
        prop.SetupVisual(m.model);
        EXPECT_NEAR(c.elevatorClass, m.X(6), 1e-12) << c.elevator << " " << c.trim;
        EXPECT_NEAR(c.aileronClass, m.X(7), 1e-12) << c.aileron;
        EXPECT_NEAR(c.nozzle, m.X(13), 1e-12) << c.vector;
    }
}

TEST(AirplaneVisual, ExhaustAndLights)
{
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
        TestAirplane prop;
        prop.throttle = c.throttle;
        prop.flightTimer = c.clock;
        prop.landingGear = c.gear;
        prop.beaconLight = c.beacon;
        prop.strobeLight = c.strobe;
        prop.landingLight = c.landing;
        prop.SetupVisual(m.model);
        EXPECT_EQ(c.flame, m.Shown(20)) << "throttle " << c.throttle;
        EXPECT_EQ(c.smoke, m.Shown(18)) << "throttle " << c.throttle;
        EXPECT_EQ(c.beaconShown, m.Shown(31)) << "clock " << c.clock;
        EXPECT_EQ(c.strobeShown, m.Shown(32)) << "clock " << c.clock;
        EXPECT_EQ(c.landingShown, m.Shown(34)) << "gear " << c.gear;
    }
}

}  // namespace
