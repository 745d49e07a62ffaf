// One frame of a flight without drawing: SimulateOneStep with 64 jets flying level and 200
// tanks standing on a grid, no field, one sub-step of 0.025 s a frame (the accurate
// setting), recording on. The goal is 1 ms a frame. The flight is made once; every
// iteration steps it on, as a flight runs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "ai/wzairrouteautopilot.h"
#include "ai/wzdefenderautopilot.h"
#include "ai/wzdogfight.h"
#include "ai/wzformation.h"
#include "ai/wzgotoposition.h"
#include "ai/wzgroundattack.h"
#include "ai/wzlandingautopilot.h"
#include "ai/wzrefuelandtakeoffautopilot.h"
#include "ai/wztakeoffautopilot.h"
#include "ai/wztaxiingautopilot.h"
#include "base/kxprintf.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/tests/simstep_support.h"
#include "sim/wzflightairtraffic.h"
#include "sim/wzflightextensions.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"
#include "world/wzairtrafficcontroller.h"
#include "world/wzground.h"

namespace {

// 200 ground objects of side iff on a 20 by 10 grid, the last trucks of them supply trucks
// and the others tanks, then the flight stepped at 0.025 s a frame, precisely, for as long as
// the benchmark runs; the output switched back on.
void StepWithTanks(benchmark::State &state, PilotFlight &flight, int iff, int trucks = 0)
{
    for (int i = 0; i < 200; ++i) {
        flight.PlaceGround(i < 200 - trucks ? "TEST_TANK" : "FUEL_TRUCK", KxVec3(-1800.0 + 100.0 * (i % 20), 0.0, 1100.0 + 50.0 * (i / 20)), KxAtt3(), iff);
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
    KxArray<KxString> Serialize(const WzSimulation &) const override { return KxArray<KxString>(); }
    KXRESULT ProcessCommand(WzSimulation &, const KxConstArrayMask<KxString> &) override { return KXOK; }
};

// The grid flight stepped with nExtension idle extensions registered.
void StepGridFlight(benchmark::State &state, int nExtension)
{
    KxPrintf::masterSwitch = KXFALSE;
    StepFlight flight(64, 200);
    flight.sim->GetConfig().accurateTime = KXTRUE;
    for (int i = 0; i < nExtension; ++i) {
        flight.sim->GetExtensions().RegisterExtension(std::make_shared<IdleExtension>());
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

// 64 jets on ILS approaches to a carrier at the origin of the pilots' fixture field: in
// eight rows of eight, 40 to 75 km out at 2000 to 5500 m, flying toward it at 150 m/s, each
// checked in with the simulation's controller and given its five approach fixes; one frame
// made, so that every airplane has had its initial contact. The controller.
WzAirTrafficController &PlaceOnIlsApproaches(PilotFlight &flight)
{
    WzGround *carrier = flight.PlaceGround("TEST_CARRIER", KxVec3(0.0, 0.0, 0.0));
    flight.Fly(PilotFlight::frameTime);  // its ILS where the ship is
    WzAirTrafficController &atc = *flight.Sim().GetAirTraffic().FindAirTrafficController(WzAirTrafficController::PrimaryAirTrafficControllerKey);
    for (int i = 0; i < 64; ++i) {
        WzAirplane *air = flight.PlaceAirplane("TEST_JET", "AIR_START");
        PilotFlight::SetFlying(air, KxVec3(-7000.0 + 2000.0 * (i % 8), 2000.0 + 500.0 * (i / 8), 40000.0 + 5000.0 * (i / 8)), KxAtt3(M_PI, 0.0, 0.0), 150.0);
        air->AtcRequestIlsApproach(flight.Sim().GetLookup(), &atc, carrier);
    }
    flight.Sim().GetAirTraffic().SimProcessAirTrafficController();
    return atc;
}

// The controller's frame over 64 airplanes on ILS approaches (they stand where they are:
// the turn-point and heading-deviation tests of every frame).
void BM_AtcProcess(benchmark::State &state)
{
    KxPrintf::masterSwitch = KXFALSE;
    PilotFlight flight;
    WzAirTrafficController &atc = PlaceOnIlsApproaches(flight);
    double t = 1.0;
    for (auto _ : state) {
        atc.Process(flight.Sim().GetLookup(), t);
        t += 0.05;
    }
    state.counters["airplanes"] = (double)atc.GetNumAirplane();
    KxPrintf::masterSwitch = KXTRUE;
}
BENCHMARK(BM_AtcProcess)->Unit(benchmark::kMicrosecond);

// One ILS approach selection: the five fixes fitted over the terrain, 60 km out.
void BM_SelectApproachByILS(benchmark::State &state)
{
    KxPrintf::masterSwitch = KXFALSE;
    PilotFlight flight;
    WzGround *carrier = flight.PlaceGround("TEST_CARRIER", KxVec3(0.0, 0.0, 0.0));
    flight.Fly(PilotFlight::frameTime);
    WzAirplane *air = PilotFlight::SetFlying(flight.PlaceAirplane("TEST_JET", "AIR_START"), KxVec3(0.0, 3000.0, 60000.0), KxAtt3(M_PI, 0.0, 0.0), 150.0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(air->GetAirTrafficInfo().SelectApproachByILS(flight.Sim().GetLookup(), *air, carrier, "HOME"));
    }
    KxPrintf::masterSwitch = KXTRUE;
}
BENCHMARK(BM_SelectApproachByILS)->Unit(benchmark::kMicrosecond);

// The frame of BM_SimulateOneStep with the 64 jets on ILS approaches under the controller
// and 200 tanks standing on a grid. The goal is 1 ms a frame.
void BM_SimulateOneStepOnIlsApproaches(benchmark::State &state)
{
    KxPrintf::masterSwitch = KXFALSE;
    PilotFlight flight;
    PlaceOnIlsApproaches(flight);
    StepWithTanks(state, flight, 0);
}
BENCHMARK(BM_SimulateOneStepOnIlsApproaches)->Unit(benchmark::kMicrosecond);

// The same frame over AOMORI (PilotFlight's sample field) with 64 jets under computer
// pilots: 32 landing (24 from circles round MISAWA onto its runways, 8 onto MAIN_CARRIER
// under way) and 32 flying AOMORI_ROUTE (16 starting on MISAWA's ramps and runway, 16 in
// the air along the route), and 200 tanks standing on a grid. The goal is 1 ms a frame.
// Run it pinned to one core (taskset -c 0). The flight is made once and stepped on.
void BM_SimulateOneStepLandingAndAirRoutes(benchmark::State &state)
{
    KxPrintf::masterSwitch = KXFALSE;
    PilotFlight flight;
    if (flight.UseSampleField("AOMORI") != KXOK) {
        state.SkipWithError("AOMORI does not load");
        return;
    }
    for (int i = 0; i < 32; ++i) {
        const double a = 2.0 * M_PI * i / 32.0;
        const KxVec3 pos = i < 24 ? KxVec3(15000.0 * sin(a), 1200.0 + 100.0 * (i % 4), 15000.0 * cos(a))
                                  : KxVec3(25000.0 + 12000.0 * sin(a), 1200.0, -10000.0 + 12000.0 * cos(a));
        WzAirplane *air = PilotFlight::SetFlying(flight.PlaceAirplane("TEST_JET", "MISAWA_RAMP01"), pos, KxAtt3(a + M_PI, 0.0, 0.0), 150.0);
        WzLandingAutopilot *pilot = WzLandingAutopilot::Create();
        if (i >= 24) {
            pilot->ilsName.Set("MAIN_CARRIER");
        }
        air->SetAutopilot(pilot);
    }
    const char *const ramps[] = {"MISAWA_RAMP01", "MISAWA_RAMP02", "MISAWA_RAMP03", "MISAWA_RW10"};
    for (int i = 0; i < 32; ++i) {
        WzAirplane *air = flight.PlaceAirplane("TEST_JET", ramps[i % 4]);
        if (i < 16) {
            air->Prop().SetPosition(air->GetPosition() + KxVec3(30.0 * (i / 4), 0.0, 0.0));  // four apart at each start
        } else {
            PilotFlight::SetFlying(air, KxVec3(-6000.0 + 900.0 * (i - 16), 1800.0, 6000.0 + 500.0 * (i % 4)), KxAtt3(), 130.0);
        }
        WzAirRouteAutopilot *pilot = WzAirRouteAutopilot::Create();
        pilot->SetAirRouteTag("AOMORI_ROUTE");
        air->SetAutopilot(pilot);
    }
    StepWithTanks(state, flight, 0);
    int givenUp = 0;  // air-route pilots that found no way round their route
    for (WzExistence *obj = flight.Sim().FindNextAirplane(nullptr); obj != nullptr; obj = flight.Sim().FindNextAirplane(obj)) {
        const WzAutopilot *pilot = static_cast<WzAirplane *>(obj)->GetAutopilot();
        givenUp += pilot != nullptr && pilot->Type() == WzAutopilot::TYPE_AIRROUTE &&
                           static_cast<const WzAirRouteAutopilot *>(pilot)->routeState == WzAirRouteAutopilot::STATE_ERROR
                       ? 1
                       : 0;
    }
    state.counters["routesGivenUp"] = givenUp;
}
BENCHMARK(BM_SimulateOneStepLandingAndAirRoutes)->Unit(benchmark::kMicrosecond);
// The same frame with 64 mission pilots over the pilots' fixture field: 32 defenders in 8
// teams of 4 holding over their base (each team its own defended point), and 32 airplanes of
// the other side under land-refuel-take-off pilots flying home through the defended zones,
// with 200 ground objects of which 20 are supply trucks. The goal is 1 ms a frame. The
// flight is made once and stepped on, so defenders launch, close in and engage as the
// others come near.
void BM_SimulateOneStepWithMissionPilots(benchmark::State &state)
{
    KxPrintf::masterSwitch = KXFALSE;
    PilotFlight flight;
    for (int i = 0; i < 32; ++i) {
        const int team = i / 4;
        WzAirplane *air = flight.PlaceAirplane("TEST_JET", "AIR_START", 0);
        air->name.Printf("Defender%d", i);
        air->Prop().SetPosition(KxVec3(-8000.0 + 2000.0 * team, 4000.0 + 200.0 * (i % 4), -6000.0));
        WzDefenderAutopilot *pilot = WzDefenderAutopilot::Create();
        pilot->defendBase = KXFALSE;
        pilot->defTarget.AppendItem(KxVec3(-8000.0 + 2000.0 * team, 0.0, -6000.0));
        for (int m = 0; m < 4; ++m) {
            WzSimInfo::AirRef mate;
            KxString label;
            label.Printf("Defender%d", 4 * team + m);
            mate.SetKrvLabel(WZEXISTENCE_AIRPLANE, label.Txt());
            pilot->team.AppendItem(mate);
        }
        air->SetAutopilot(pilot);
    }
    for (int i = 0; i < 32; ++i) {
        WzAirplane *air = flight.PlaceAirplane("TEST_JET", "AIR_START", 1);
        air->Prop().SetPosition(KxVec3(-9000.0 + 600.0 * i, 2000.0 + 100.0 * (i % 8), 30000.0));
        air->SetAutopilot(WzRefuelAndTakeOffAutopilot::Create());
    }
    StepWithTanks(state, flight, 0, 20);
}
BENCHMARK(BM_SimulateOneStepWithMissionPilots)->Unit(benchmark::kMicrosecond);

}  // namespace
