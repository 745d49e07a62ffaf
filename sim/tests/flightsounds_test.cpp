/*
 * Checks which sounds a flight chooses for the airplane the player sits in. Each test builds a
 * flight with one airplane, boards it, sets its trigger, rounds or life state, and reads
 * DecideBlastSound directly. No simulation step is run in between, so the choice depends on the
 * state just set.
 */
#include <gtest/gtest.h>

#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/simstep_support.h"
#include "sim/wzflightsounds.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"

namespace {

TEST(FlightSounds, TheMachineGunSoundsWhileTheGunFires)
{
    // Trigger and rounds are both needed: the second and third rows each take away one of the two.
    const struct {
        const char *what;
        bool trigger;  // the fire-gun button held
        int rounds;
        WZSND_MACHINEGUNTYPE gun;
    } cases[] = {
        {"trigger held", true, 600, WZSND_MACHINEGUNFIRING},
        {"trigger released", false, 600, WZSND_MACHINEGUNSILENT},
        {"out of rounds", true, 0, WZSND_MACHINEGUNSILENT},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        KxRecordingOutput quiet;
        StepFlight flight(1, 0);
        WzAirplane &air = *flight.air[0];
        flight.sim->SetPlayerAirplane(&air, KXFALSE);
        air.Prop().SetNumWeapon(WZWEAPON_GUN, c.rounds);
        air.Prop().SetFireGunButton(c.trigger ? KXTRUE : KXFALSE);
        EXPECT_EQ(c.gun, flight.sim->GetSounds().DecideBlastSound(KXFALSE).gun);
    }
}

TEST(FlightSounds, ADeadAirplaneAboardIsSilent)
{
    KxRecordingOutput quiet;
    StepFlight flight(1, 0);
    WzAirplane &air = *flight.air[0];
    flight.sim->SetPlayerAirplane(&air, KXFALSE);
    air.Prop().SetFireGunButton(KXTRUE);
    // Shows the gun sounding before the crash, so that the silence afterwards comes from the crash
    // and not from the setup.
    ASSERT_EQ(WZSND_MACHINEGUNFIRING, flight.sim->GetSounds().DecideBlastSound(KXFALSE).gun);

    air.Prop().Crash(WZDIEDOF_NULL);
    const WzFlightSounds::BlastSound sound = flight.sim->GetSounds().DecideBlastSound(KXFALSE);
    EXPECT_EQ(WZSND_NOENGINE, sound.engine);
    EXPECT_EQ(0, sound.numEngine);
    EXPECT_EQ(WZSND_MACHINEGUNSILENT, sound.gun);
    EXPECT_EQ(WZSND_NOALARM, sound.alarm);
}

}  // namespace
