#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/tests/simstep_support.h"
#include "sim/wzsimulation.h"
#include "world/wzautodrive.h"
#include "world/wzautopilot.h"

namespace {

// What the test pilots did, shared by every pilot of one test.
struct PilotLog {
    std::vector<int> flown;    // the pilot's number, once per control step
    std::vector<double> dts;   // the time each control step was given
    std::vector<int> deleted;  // the numbers of deleted pilots
};

// A computer pilot that notes its steps, and reports its mission done when told to.
class TestPilot : public WzAutopilot {
public:
    TestPilot(PilotLog &log, int number, KXBOOL accomplished = KXFALSE, int type = TYPE_DOGFIGHT)
        : log(log), number(number), accomplished(accomplished), type(type)
    {
    }
    ~TestPilot() override { log.deleted.push_back(number); }
    int Type(void) const override { return type; }
    KXRESULT MakePriorityDecision(WzAirplane &) override { return KXOK; }  // never an emergency
    KXRESULT MakeDecision(WzAirplane &, WzSimulationLookup &, const double &dt) override
    {
        log.flown.push_back(number);
        log.dts.push_back(dt);
        return KXOK;
    }
    KXRESULT ApplyControl(WzAirplane &, WzSimulationLookup &, const double &) override { return KXOK; }
    KXBOOL MissionAccomplished(WzAirplane &, WzSimulationLookup &) const override { return accomplished; }

    PilotLog &log;
    int number;
    KXBOOL accomplished;
    int type;  // what Type answers
};

// A driver that counts its steps and never arrives.
class CountingDrive : public WzAutoDrive {
public:
    explicit CountingDrive(int &steps) : steps(steps) {}
    int GetType(void) const override { return 99; }
    KXRESULT Save(const WzSimulationLookup &, const WzGround *, KxTextOutputStream &) const override { return KXOK; }
    KXRESULT ReconnectObjKeyAfterLoading(const WzSimulationLookup &, const KxHashTable<int> &) override { return KXOK; }
    void Control(WzSimulationLookup &, WzGround *) override { ++steps; }
    KXBOOL ObjectiveAccomplished(const WzSimulationLookup &, const WzGround *) const override { return KXFALSE; }

    int &steps;
};

TEST(ComputerControl, QueuedPilotsFlyAndHandOver)
{
    const struct {
        const char *what;
        std::vector<KXBOOL> accomplished;  // per queued pilot
        KXBOOL alive;
        std::vector<int> flown;  // in the one pass
        int indexAfter;
    } cases[] = {
        {"the first is done: the second takes over for the next pass", {KXTRUE, KXFALSE}, KXTRUE, {0}, 1},
        {"the first is not done", {KXFALSE, KXFALSE}, KXTRUE, {0}, 0},
        {"the last pilot stays even when done", {KXTRUE}, KXTRUE, {0}, 0},
        {"a dead airplane's pilot does not fly", {KXTRUE, KXFALSE}, KXFALSE, {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PilotLog log;  // outlives the flight, whose airplane deletes the pilots
        StepFlight flight(1, 0);
        WzAirplane *jet = flight.air[0];
        for (size_t i = 0; i < c.accomplished.size(); ++i) {
            jet->AddAutoPilot(new TestPilot(log, (int)i, c.accomplished[i]));
        }
        if (c.alive != KXTRUE) {
            jet->Prop().SetFlightState(WZDEAD, WZDIEDOF_TERRAIN);
        }
        double dt = 0.025;
        flight.sim->SimControlByComputer(dt);
        EXPECT_EQ(c.flown, log.flown);
        EXPECT_EQ(c.indexAfter, jet->GetCurrentAutopilotIndex());
        EXPECT_TRUE(log.deleted.empty()) << "a finished pilot stays in the queue";
        EXPECT_EQ((int)c.accomplished.size(), jet->GetNumAutopilot());
    }
}

TEST(ComputerControl, SecondPilotFliesAfterTheHandOver)
{
    PilotLog log;
    StepFlight flight(1, 0);
    flight.air[0]->AddAutoPilot(new TestPilot(log, 0, KXTRUE));
    flight.air[0]->AddAutoPilot(new TestPilot(log, 1, KXTRUE));
    double dt = 0.025;
    for (int pass = 0; pass < 3; ++pass) {
        flight.sim->SimControlByComputer(dt);
    }
    EXPECT_EQ(std::vector<int>({0, 1, 1}), log.flown) << "the first never flies again";
}

// An airplane set to land below a fraction of its full fuel load is given a landing pilot
// alone (a helicopter the vertical-landing pilot), in the same pass, unless it is landing already.
TEST(ComputerControl, AnAirplaneLowOnFuelIsSentToLand)
{
    const struct {
        const char *what;
        const char *airClass;
        double fraction, fuel;  // of the full load
        int pilotType;
        KXBOOL alive;
        int landingType;  // the pilot it is given; 0: none
    } cases[] = {
        {"below the fraction", "HELICOPTER", 0.2, 0.199, WzAutopilot::TYPE_FORMATION, KXTRUE, WzAutopilot::TYPE_VERTICALLANDING},
        {"at the fraction", "HELICOPTER", 0.2, 0.2, WzAutopilot::TYPE_FORMATION, KXTRUE, 0},
        {"never told to land", "HELICOPTER", 0.0, 0.0, WzAutopilot::TYPE_FORMATION, KXTRUE, 0},
        {"landing vertically already", "HELICOPTER", 0.2, 0.1, WzAutopilot::TYPE_VERTICALLANDING, KXTRUE, 0},
        {"landing already", "HELICOPTER", 0.2, 0.1, WzAutopilot::TYPE_LANDING, KXTRUE, 0},
        {"dead", "HELICOPTER", 0.2, 0.1, WzAutopilot::TYPE_FORMATION, KXFALSE, 0},
        {"an airplane below the fraction", "AIRPLANE", 0.2, 0.199, WzAutopilot::TYPE_FORMATION, KXTRUE, WzAutopilot::TYPE_LANDING},
        {"an airplane at the fraction", "AIRPLANE", 0.2, 0.2, WzAutopilot::TYPE_FORMATION, KXTRUE, 0},
        {"an airplane landing already", "AIRPLANE", 0.2, 0.1, WzAutopilot::TYPE_LANDING, KXTRUE, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PilotLog log;
        StepFlight flight(1, 0);
        WzAirplane *air = flight.air[0];
        ASSERT_EQ(KXOK, air->Prop().SendCommand((std::string("AIRCLASS ") + c.airClass).c_str()));
        const double full = air->Prop().GetMaxFuelLoad();
        ASSERT_GT(full, 100.0);
        air->GetLandWhenLowFuel() = c.fraction;
        air->Prop().LoadFuel(c.fuel * full);
        // Two pilots, the first done: without the landing it hands over to the second.
        air->AddAutoPilot(new TestPilot(log, 0, KXTRUE, c.pilotType));
        air->AddAutoPilot(new TestPilot(log, 1, KXFALSE, c.pilotType));
        if (c.alive != KXTRUE) {
            air->Prop().SetFlightState(WZDEAD, WZDIEDOF_TERRAIN);
        }
        double dt = 0.025;
        flight.sim->SimControlByComputer(dt);
        if (c.landingType != 0) {
            EXPECT_EQ(std::vector<int>({0}), log.flown) << "the pilot flew its step first";
            EXPECT_EQ(std::vector<int>({0, 1}), log.deleted);
            ASSERT_EQ(1, air->GetNumAutopilot());
            EXPECT_EQ(0, air->GetCurrentAutopilotIndex());
            EXPECT_EQ(c.landingType, air->GetAutopilot()->Type());
        } else {
            EXPECT_TRUE(log.deleted.empty());
            EXPECT_EQ(2, air->GetNumAutopilot());
            EXPECT_EQ(c.alive == KXTRUE ? 1 : 0, air->GetCurrentAutopilotIndex());
        }
    }
}

// The step runs the pilots once its clock has reached the next control time, at most every
// 0.025 s of simulated time, with the time since their last run; the user's control mode does
// not stop them.
TEST(ComputerControl, StepRunsPilotsEvery25msWithTheElapsedTime)
{
    const struct {
        const char *what;
        double frame;
        int frames;
        KXBOOL accurate;
        WZUSERCONTROL userControl;
        std::vector<double> dts;
    } cases[] = {
        {"frames of 10 ms: every third frame", 0.01, 7, KXTRUE, WZUSERCONTROL_FULL, {0.03, 0.03}},
        {"the user controls nothing: pilots still fly", 0.01, 7, KXTRUE, WZUSERCONTROL_NONE, {0.03, 0.03}},
        {"one long sub-step: one run with all of it", 0.1, 2, KXFALSE, WZUSERCONTROL_FULL, {0.1, 0.1}},
        {"accurate sub-steps of a long frame: every sub-step", 0.1, 1, KXTRUE, WZUSERCONTROL_FULL, {0.025, 0.025, 0.025, 0.025}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PilotLog log;
        StepFlight flight(1, 0);
        flight.sim->GetConfig().accurateTime = c.accurate;
        flight.air[0]->AddAutoPilot(new TestPilot(log, 0));
        for (int i = 0; i < c.frames; ++i) {
            double dt = c.frame;
            flight.sim->SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepRecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying,
                                        c.userControl, WzSimulation::stepReserved);
        }
        ASSERT_EQ(c.dts.size(), log.dts.size());
        for (size_t i = 0; i < c.dts.size(); ++i) {
            EXPECT_NEAR(c.dts[i], log.dts[i], 1e-9) << "run " << i;
        }
    }
}

TEST(ComputerControl, GroundObjectsDriveThemselvesUnlessTheUserDrives)
{
    StepFlight flight(0, 3);
    int steps[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        flight.gnd[i]->PushAutoDrive(new CountingDrive(steps[i]));
    }
    flight.sim->SetPlayerGround(flight.gnd[1], KXFALSE);
    KXBOOL killed = KXFALSE;
    flight.gnd[2]->GetDamage(killed, 1000, WZDIEDOF_BULLET);
    ASSERT_EQ(KXFALSE, flight.gnd[2]->IsAlive());
    double dt = 0.025;
    flight.sim->SimControlByComputer(dt);
    EXPECT_EQ(1, steps[0]) << "a computer-driven object";
    EXPECT_EQ(0, steps[1]) << "the object the user drives";
    EXPECT_EQ(0, steps[2]) << "a destroyed object";
}

}  // namespace
