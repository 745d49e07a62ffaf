// One frame of a flight without drawing: SimulateOneStep with 64 jets flying level and 200
// tanks standing on a grid, no field, one sub-step of 0.025 s a frame (the accurate
// setting), recording on. The goal is 1 ms a frame. The flight is made once; every
// iteration steps it on, as a flight runs.
#include <benchmark/benchmark.h>

#include <memory>

#include "ai/wzdogfight.h"
#include "ai/wzformation.h"
#include "ai/wzgotoposition.h"
#include "ai/wzgroundattack.h"
#include "ai/wztakeoffautopilot.h"
#include "ai/wztaxiingautopilot.h"
#include "base/kxprintf.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/tests/simstep_support.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"

namespace {

// 200 tanks of side iff on a 20 by 10 grid, then the flight stepped at
// 0.025 s a frame, precisely, for as long as the benchmark runs; the output switched back on.
void StepWithTanks(benchmark::State &state, PilotFlight &flight, int iff)
{
    for (int i = 0; i < 200; ++i) {
        flight.PlaceGround("TEST_TANK", KxVec3(-1800.0 + 100.0 * (i % 20), 0.0, 1100.0 + 50.0 * (i / 20)), KxAtt3(), iff);
    }
    flight.Sim().GetConfig().accurateTime = KXTRUE;
    for (auto _ : state) {
        double dt = 0.025;
        flight.Sim().SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepRecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying,
                                     WZUSERCONTROL_FULL, WzSimulation::stepReserved);
    }
    benchmark::DoNotOptimize(flight.Sim().CurrentTime());
    state.counters["airplanes"] = flight.Sim().GetNumAirplane();
    KxPrintf::masterSwitch = KXTRUE;
}

// A mission-mode extension with the base's answers and hooks only.
class IdleExtension : public WzSimExtensionBase {
public:
    const char *GetIdent(void) const override { return "IDLE"; }
};

// The grid flight stepped with nExtension idle extensions registered.
void StepGridFlight(benchmark::State &state, int nExtension)
{
    KxPrintf::masterSwitch = KXFALSE;
    StepFlight flight(64, 200);
    flight.sim->GetConfig().accurateTime = KXTRUE;
    for (int i = 0; i < nExtension; ++i) {
        flight.sim->RegisterExtension(std::make_shared<IdleExtension>());
    }
    for (auto _ : state) {
        double dt = 0.025;
        flight.sim->SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepRecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying,
                                    WZUSERCONTROL_FULL, WzSimulation::stepReserved);
    }
    benchmark::DoNotOptimize(flight.sim->CurrentTime());
    KxPrintf::masterSwitch = KXTRUE;
}

void BM_SimulateOneStep(benchmark::State &state)
{
    StepGridFlight(state, 0);
}
BENCHMARK(BM_SimulateOneStep)->Unit(benchmark::kMicrosecond);

// The same with five idle extensions: what their hooks cost a frame.
void BM_SimulateOneStepWithFiveIdleExtensions(benchmark::State &state)
{
    StepGridFlight(state, 5);
}
BENCHMARK(BM_SimulateOneStepWithFiveIdleExtensions)->Unit(benchmark::kMicrosecond);

// The same frame over the pilots' fixture field (PilotFlight: TEST_FIELD, its runway along z
// from -1000 to 1000 m) with 64 jets under computer pilots: 32 circling at 1000 to 2500 m,
// 16 flying a loop of three way points, 8 taxiing on the grass beside the runway and 8
// taking off from its start, and 200 tanks standing on a grid. The goal is 1 ms a frame.
// The flight is made once and stepped on, so over a long run the take-offs become circles
// and the taxiing airplanes come to the ends of their paths, as in a flight.
void BM_SimulateOneStepUnderPilots(benchmark::State &state)
{
    KxPrintf::masterSwitch = KXFALSE;
    PilotFlight flight;
    for (int i = 0; i < 32; ++i) {
        WzAirplane *air = flight.PlaceAirplane("TEST_JET", "AIR_START");
        air->Prop().SetPosition(KxVec3(-6000.0 + 400.0 * (i % 8), 1000.0 + 500.0 * (i / 8), 4000.0));
        WzGotoPosition *pilot = WzGotoPosition::Create();
        pilot->SetSingleDestination(air->GetPosition());
        air->SetAutopilot(pilot);
    }
    for (int i = 0; i < 16; ++i) {
        WzAirplane *air = flight.PlaceAirplane("TEST_JET", "AIR_START");
        air->Prop().SetPosition(KxVec3(6000.0 + 300.0 * (i % 4), 1500.0 + 300.0 * (i / 4), -4000.0));
        WzGotoPosition *pilot = WzGotoPosition::Create();
        for (const KxVec3 &p : {KxVec3(6000.0, 1500.0, 0.0), KxVec3(10000.0, 1500.0, -6000.0), KxVec3(2000.0, 1500.0, -6000.0)}) {
            pilot->AddDestination(p);
        }
        air->SetAutopilot(pilot);
    }
    for (int i = 0; i < 8; ++i) {
        WzAirplane *air = flight.PlaceAirplane("TEST_JET", "RWY09_START");
        const double x = 300.0 + 60.0 * i;
        air->Prop().SetPosition(KxVec3(x, air->GetPosition().y, -1500.0));
        WzTaxiingAutopilot *pilot = WzTaxiingAutopilot::Create();
        for (const KxVec3 &p : {KxVec3(x, 0.0, -1000.0), KxVec3(x, 0.0, 1500.0), KxVec3(x + 30.0, 0.0, 1800.0)}) {
            pilot->AddTaxiPathPoint(p);
        }
        air->SetAutopilot(pilot);
    }
    for (int i = 0; i < 8; ++i) {
        WzAirplane *air = flight.PlaceAirplane("TEST_JET", "RWY09_START");
        air->Prop().SetPosition(KxVec3(-20.0 + 40.0 * (i % 2), air->GetPosition().y, -900.0 + 120.0 * (i / 2)));
        WzTakeOffAutopilot *pilot = WzTakeOffAutopilot::Create();
        pilot->captureRunway = KXTRUE;
        pilot->climbOutAltitude = 600.0 + 100.0 * i;
        air->SetAutopilot(pilot);
    }
    StepWithTanks(state, flight, 0);
}
BENCHMARK(BM_SimulateOneStepUnderPilots)->Unit(benchmark::kMicrosecond);


// The same frame in combat over the pilots' fixture field: 64 jets under computer pilots,
// 16 dogfighting pairs (guns only, so that the fight goes on), 8 ground attackers with guns
// and rockets over 200 enemy tanks on a grid, and 6 formations of 4 (a leader circling at
// 1000 or 1500 m, three wingmen in its slots). The goal is 1 ms a frame. The flight is made
// once and stepped on, as a flight runs.
void BM_SimulateOneStepInCombat(benchmark::State &state)
{
    KxPrintf::masterSwitch = KXFALSE;
    PilotFlight flight;
    auto place = [&flight](const KxVec3 &pos, double heading, int iff) {
        WzAirplane *air = flight.PlaceAirplane("TEST_JET", "AIR_START", iff);
        air->Prop().SetPosition(pos);
        air->Prop().SetAttitude(KxAtt3(heading, 0.0, 0.0));
        air->Prop().SetVelocity(KxAtt3(heading, 0.0, 0.0).GetForwardVector() * 150.0);
        return air;
    };
    for (int i = 0; i < 16; ++i) {
        const KxVec3 centre(-8000.0 + 1000.0 * (i % 4), 2000.0 + 300.0 * (i / 4), -8000.0 + 1000.0 * (i / 4));
        for (int side = 0; side < 2; ++side) {
            WzAirplane *air = place(centre + KxVec3(0.0, 0.0, side == 0 ? -1500.0 : 1500.0), side == 0 ? 0.0 : M_PI, side);
            air->Prop().UnloadGuidedAAM();
            air->SetAutopilot(WzDogfight::Create());
        }
    }
    for (int i = 0; i < 8; ++i) {
        WzAirplane *air = place(KxVec3(-3000.0 + 800.0 * i, 1500.0, -6000.0), 0.0, 0);
        air->Prop().SetNumWeapon(WZWEAPON_RKT, 38);
        air->SetAutopilot(WzGroundAttack::Create());
    }
    for (int i = 0; i < 6; ++i) {
        WzAirplane *leader = place(KxVec3(6000.0 + 1500.0 * (i % 3), 1000.0 + 500.0 * (i / 3), 4000.0), 0.0, 0);
        WzGotoPosition *circle = WzGotoPosition::Create();
        circle->SetSingleDestination(leader->GetPosition());
        leader->SetAutopilot(circle);
        const KxVec3 slots[3] = {KxVec3(-20.0, -2.0, -20.0), KxVec3(20.0, -2.0, -20.0), KxVec3(0.0, -4.0, -40.0)};
        for (const KxVec3 &slot : slots) {
            WzAirplane *wingman = place(leader->GetPosition() + slot, 0.0, 0);
            WzFormation *pilot = WzFormation::Create();
            pilot->SetLeader(leader);
            pilot->SetShouldBe(slot);
            wingman->SetAutopilot(pilot);
        }
    }
    StepWithTanks(state, flight, 1);
}
BENCHMARK(BM_SimulateOneStepInCombat)->Unit(benchmark::kMicrosecond);

}  // namespace
