// The continuous sounds of the user's airplane: engine, machine gun and warning horns.

#include <algorithm>
#include <cmath>

#include "base/kxtolerance.h"
#include "sim/wzflightsounds.h"
#include "sim/wzsimulation.h"

namespace {

const double stallHornMargin = 0.05235987755982988;  // rad (3 degrees) below the critical angle of attack
const double gearHornHeight = 152.4;                 // m (500 ft) above the ground
const double gearDown = 0.99;                        // the gear counts as down from here
const double gearHornThrottle = 0.2;
const double gearHornFlap = 0.6;
const double gearHornSpeedFactor = 1.1;  // of the estimated landing speed

// The engine's level: the throttle, or the propeller's place in the RPM range the definition
// gives for the sound of engine 0.
double EngineLevel(const WzAirplaneProperty &prop)
{
    double low = 0.0, high = 0.0;
    prop.GetRPMRangeForSoundEffect(low, high, 0);
    if (high - low > KxTolerance) {
        return std::clamp((prop.GetRealPropRPM(0) - low) / (high - low), 0.0, 1.0);
    }
    return prop.GetThrottle();
}

// Thrust vectoring that points the thrust mainly upward.
bool IsHovering(const WzAirplaneProperty &prop)
{
    if (prop.GetHasThrustVectoring() != KXTRUE) {
        return false;
    }
    const KxVec3 thrust = prop.GetThrustDirection();
    return std::fabs(thrust.x) < thrust.y && std::fabs(thrust.z) < thrust.y;
}

bool StallHornSounds(const WzAirplaneProperty &prop)
{
    return !IsHovering(prop) && prop.GetAircraftClass() != WZAIRCRAFTCLASS_HELICOPTER && prop.HasStallHorn() == KXTRUE &&
           prop.GetAOA() > prop.GetCriticalAOA() - stallHornMargin;
}

// Low, gear not down, descending, and slow, with the throttle back or the flaps out.
bool GearHornSounds(const WzAirplaneProperty &prop)
{
    if (prop.HasGearHorn() != KXTRUE || prop.GetAGL() >= gearHornHeight || prop.GetLandingGear() >= gearDown || prop.GetClimbRatio() >= 0.0) {
        return false;
    }
    return prop.GetThrottle() < gearHornThrottle || prop.GetFlap() > gearHornFlap || prop.GetVelocity() < gearHornSpeedFactor * prop.GetEstimatedLandingSpeed();
}

}  // namespace

WzFlightSounds::WzFlightSounds(WzSimulation &sim) : sim(sim) {}

// A missile after the airplane sounds over every other alarm, also in a demonstration,
// which otherwise keeps the horns quiet and plays the engine as a silent jet.
WzFlightSounds::BlastSound WzFlightSounds::DecideBlastSound(KXBOOL demoMode) const
{
    BlastSound sound;
    const WzAirplane *air = sim.GetPlayerAirplane();
    if (air == nullptr || air->IsAlive() != KXTRUE) {
        return sound;
    }
    const WzAirplaneProperty &prop = air->Prop();
    if (sim.GetWeaponHolder().IsLockedOn(air) == KXTRUE) {
        sound.alarm = WZSND_MISSILEWARNING;
    } else if (demoMode == KXTRUE) {
        sound.alarm = WZSND_NOALARM;
    } else if (StallHornSounds(prop)) {
        sound.alarm = WZSND_STALLHORN;
    } else if (GearHornSounds(prop)) {
        sound.alarm = WZSND_LANDINGGEARHORN;
    }
    sound.gun = (prop.IsFiringGun() == KXTRUE || prop.IsFiringPilotControlledTurret() == KXTRUE) ? WZSND_MACHINEGUNFIRING : WZSND_MACHINEGUNSILENT;
    sound.numEngine = 1;
    if (demoMode == KXTRUE) {
        sound.engine = WZSND_JET;
        sound.level = 0.0;
    } else {
        sound.engine = (prop.IsJet() == KXTRUE ? (prop.GetAfterBurner() == KXTRUE ? WZSND_JETAFTERBURNER : WZSND_JET) : WZSND_PROPELLER);
        sound.level = EngineLevel(prop);
    }
    return sound;
}

void WzFlightSounds::SimBlastSound(KXBOOL demoMode)
{
    const BlastSound sound = DecideBlastSound(demoMode);
    const WzAirplane *air = sim.GetPlayerAirplane();
    if (air != nullptr && air->IsAlive() == KXTRUE) {
        WzSoundSetVehicleName(air->Prop().GetIdentifier());
    }
    WzSoundSetEngine(sound.engine, sound.numEngine, sound.level);
    WzSoundSetMachineGun(sound.gun);
    WzSoundSetAlarm(sound.alarm);
    WzSoundKeepPlaying();
}
