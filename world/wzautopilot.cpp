#include "world/wzautopilot.h"

#include <algorithm>
#include <cmath>

#include "app/wzstdio.h"
#include "base/kxprintf.h"
#include "world/wzairplane.h"

namespace {

const double deg = M_PI / 180.0;

}  // namespace

WzAutopilot::~WzAutopilot() = default;

KXBOOL WzAutopilot::IsTakingOff(void) const
{
    return KXUNDECIDED;
}

KXBOOL WzAutopilot::IsLanding(void)
{
    return KXUNDECIDED;
}

KXBOOL WzAutopilot::DoesRespondToRadioCall(void) const
{
    return KXTRUE;
}

unsigned int WzAutopilot::OverridedControl(void) const
{
    return 0;
}

KXBOOL WzAutopilot::ObjectiveAccomplished(void)
{
    return KXFALSE;
}

KXBOOL WzAutopilot::Accomplished(void)
{
    return KXFALSE;
}

KXBOOL WzAutopilot::MissionAccomplished(WzAirplane &, WzSimulationLookup &) const
{
    return KXFALSE;
}

void WzAutopilot::SaveIntention(FILE *fp, const WzSimulationLookup &) const
{
    fprintf(fp, "NOTHING_\n");
}

int WzAutopilot::GetCurrentSegment(KxString &label) const
{
    label.Set("");
    return 0;
}

int WzAutopilot::GetOccupyingSegment(KxString &label) const
{
    label.Set("");
    return 0;
}

void WzAutopilot::Delete(WzAutopilot *pilot)
{
    delete pilot;
}

// A stall (too slow, or the stalled state) first; then a low altitude, the threshold rising
// with a nose-down attitude and with the sink rate. Otherwise the mode stays as it was.
KXRESULT WzAutopilot::MakePriorityDecision(WzAirplane &air)
{
    const WzAirplaneProperty &prop = air.Prop();
    if (prop.GetVelocity() < prop.GetMinimumManeuvableSpeed() || prop.GetFlightState() == WZSTALL) {
        emergencyMode = EMERGENCY_STALL;
    } else if (prop.GetPosition().y < GetAllowableAltitude(minimumAltitude, air)) {
        emergencyMode = EMERGENCY_LOWALTITUDE;
    }
    return KXOK;
}

KXBOOL WzAutopilot::ControlEmergencyOf(WzAirplane &air, const double &dt)
{
    if (!(dt > 0.0) || !std::isfinite(dt)) {
        return KXTRUE;
    }
    if (emergencyMode == EMERGENCY_NONE) {
        MakePriorityDecision(air);
        return emergencyMode != EMERGENCY_NONE ? KXTRUE : KXFALSE;
    }
    EmergencyRecovery(air);
    return KXTRUE;
}

KXRESULT WzAutopilot::Control(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    if (!(dt > 0.0) || !std::isfinite(dt)) {
        KxErrOut("WzAutopilot::Control()\n  The step %lf s is not a positive finite time; nothing is flown.\n", dt);
        return KXERR;
    }
    if (ControlEmergencyOf(air, dt) == KXTRUE) {
        return KXOK;
    }
    if (MakeDecision(air, sim, dt) != KXOK) {
        return KXERR;
    }
    if (ApplyControl(air, sim, dt) != KXOK) {
        return KXERR;
    }
    return KXOK;
}

KXRESULT WzAutopilot::EmergencyRecovery(WzAirplane &air)
{
    switch (emergencyMode) {
    case EMERGENCY_LOWALTITUDE:
        RecoverFromLowAltitude(air, minimumAltitude, 8.0);
        break;
    case EMERGENCY_PITCH:
        RecoverFromHighLowPitch(air);
        break;
    case EMERGENCY_STALL:
        RecoverFromStall(air);
        break;
    case EMERGENCY_NONE:
        break;
    }
    return KXOK;
}

// Gear up once airborne, then a law by pitch: a nose high above 70 deg is let fall (no pull,
// full power), a climb-out between -5 and 70 deg holds a climbing pitch, a dive below -70 deg
// pulls at g with the power off, a dive between rolls level first and then pulls. The
// recovery ends 66 m above the threshold of the present attitude.
void WzAutopilot::RecoverFromLowAltitude(WzAirplane &air, const double &margin, double g)
{
    WzAirplaneProperty &prop = air.Prop();
    const double y = prop.GetPosition().y;
    const double pitch = prop.GetAttitude().p();
    const double bank = prop.GetAttitude().b();
    if (y > 3.0 && prop.GetFlightState() == WZFLYING) {
        prop.SetGear(0.0);
    }
    if (pitch > 70.0 * deg) {
        prop.TurnOffBankController();
        prop.SetAileron(0.0);
        prop.TurnOffSpeedController();
        prop.SetThrottle(1.0);
        prop.SetSpoiler(0.0);
        prop.SetAfterburner(KXTRUE);
        prop.GController(0.0);
    } else if (pitch > -5.0 * deg) {
        const double wantedPitch = y > 33.0 ? std::clamp(prop.GetVelocity() - 45.0, 15.0, 30.0) * deg : prop.GetTailStrikePitchAngle(0.95);
        prop.TurnOffGController();
        prop.PitchController(wantedPitch);
        prop.BankController(0.0, 1e32);
        prop.TurnOffSpeedController();
        prop.SetThrottle(1.0);
        prop.SetSpoiler(0.0);
        prop.SetAfterburner(KXTRUE);
    } else if (pitch < -70.0 * deg) {
        prop.TurnOffBankController();
        prop.SetAileron(0.0);
        prop.TurnOffSpeedController();
        prop.SetThrottle(0.0);
        prop.SetAfterburner(KXFALSE);
        prop.GController(g);
    } else if (fabs(bank) > 30.0 * deg) {
        prop.SetElevator(0.0);
        prop.BankController(0.0, 1e32);
        prop.TurnOffSpeedController();
        prop.SetThrottle(0.0);
        prop.SetAfterburner(KXFALSE);
    } else {
        prop.SetAileron(0.0);
        prop.TurnOffSpeedController();
        prop.SetThrottle(1.0);
        prop.SetAfterburner(KXFALSE);
        prop.GController(g);
    }
    if (y > GetAllowableAltitude(margin, air) + 66.0) {
        emergencyMode = EMERGENCY_NONE;
        prop.TurnOffController();
    }
}

// Beyond +-70 deg a pull at 8 G (power by the sign); between, rolled upright (or inverted
// above 30 deg) toward level pitch. Ends within +-5 deg of level.
void WzAutopilot::RecoverFromHighLowPitch(WzAirplane &air)
{
    WzAirplaneProperty &prop = air.Prop();
    const double pitch = prop.GetAttitude().p();
    if (pitch > 70.0 * deg || pitch < -70.0 * deg) {
        const KXBOOL noseUp = pitch > 0.0 ? KXTRUE : KXFALSE;
        prop.SetAileron(0.0);
        prop.GController(8.0);
        prop.TurnOffSpeedController();
        prop.SetThrottle(noseUp == KXTRUE ? 1.0 : 0.0);
        prop.SetAfterburner(noseUp);
    } else {
        prop.BankController(pitch > 30.0 * deg ? M_PI : 0.0, 1e32);
        prop.PitchController(0.0);
    }
    if (-5.0 * deg < pitch && pitch < 5.0 * deg) {
        emergencyMode = EMERGENCY_NONE;
        prop.TurnOffBankController();
        prop.TurnOffPitchController();
        prop.TurnOffGController();
    }
}

// Hands off, full power; ends at 1.2 times the minimum manoeuvrable speed out of the stall.
void WzAutopilot::RecoverFromStall(WzAirplane &air)
{
    WzAirplaneProperty &prop = air.Prop();
    prop.TurnOffBankController();
    prop.TurnOffPitchController();
    prop.TurnOffGController();
    prop.SetElevator(0.0);
    prop.SetAileron(0.0);
    prop.TurnOffSpeedController();
    prop.SetThrottle(1.0);
    prop.SetAfterburner(KXTRUE);
    if (prop.GetVelocity() > 1.2 * prop.GetMinimumManeuvableSpeed() && prop.GetFlightState() != WZSTALL) {
        emergencyMode = EMERGENCY_NONE;
    }
}
