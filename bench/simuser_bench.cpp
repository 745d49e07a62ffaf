// The simulation's per-frame work for the user, without drawing, in a flight of 64 jets
// flying level (the user boards the first) and 200 tanks: the cockpit readings of a frame
// (the indication set with both NAV receivers and the ADF tuned, and the gun sight's aim
// over every airplane), and one pass of user control polling the eight joystick slots
// (seven pipe-fed joysticks with six axes and 32 buttons, the mouse as the eighth) with no
// key waiting, through the standard assignment, handing the controls to the user's jet.
// Together with the view decision the goal is a tenth of the 1 ms frame of the step.
#include <benchmark/benchmark.h>

#include "app/wzcockpitindicationset.h"
#include "base/kxprintf.h"
#include "bench/pipejoysticks.h"
#include "sim/tests/simstep_support.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzsimulation.h"

namespace {

// The flight with the user in the first jet, its gun selected, receivers on two tanks.
class UserFlight {
public:
    UserFlight() : flight(64, 200)
    {
        WzAirplane *user = flight.air[0];
        flight.sim->SetPlayerAirplane(user, KXFALSE);
        user->Prop().SetWeaponOfChoice(WZWEAPON_GUN);
        user->Prop().SetVorStation(0, flight.gnd[0]->SearchKey());
        user->Prop().SetVorStation(1, flight.gnd[1]->SearchKey());
        user->Prop().SetNdbStation(flight.gnd[2]->SearchKey());
    }
    StepFlight flight;
};

void BM_CockpitReadings(benchmark::State &state)
{
    KxPrintf::masterSwitch = KXFALSE;
    UserFlight user;
    WzCockpitIndicationSet set;
    for (auto _ : state) {
        user.flight.sim->GetUserControl().SimMakeUpCockpitIndicationSet(set);
        WzAirplane *target = nullptr;
        KxVec3 aim;
        benchmark::DoNotOptimize(user.flight.sim->GetUserControl().SimCalculateGunAim(target, aim));
        benchmark::DoNotOptimize(set.inst.airSpeed);
    }
    KxPrintf::masterSwitch = KXTRUE;
}
BENCHMARK(BM_CockpitReadings)->Unit(benchmark::kMicrosecond);

void BM_SimControlByUser(benchmark::State &state)
{
    KxPrintf::masterSwitch = KXFALSE;
    PipeJoystickSet devices;
    UserFlight user;
    WzSimulation &sim = *user.flight.sim;
    sim.GetUserControl().GetControlAssignment().SetDefault(0);
    sim.GetUserControl().GetControlAssignment().BuildMapping();
    for (auto _ : state) {
        double dt = 0.025;
        sim.GetUserControl().SimControlByUser(dt, WZUSERCONTROL_FULL);
    }
    benchmark::DoNotOptimize(sim.GetUserInput().ctlElevator);
    KxPrintf::masterSwitch = KXTRUE;
}
BENCHMARK(BM_SimControlByUser)->Unit(benchmark::kMicrosecond);

}  // namespace
