// The airplane's levers, exterior lights, radar range selector and navigation receivers.

#include <cmath>

#include "base/kxtolerance.h"
#include "vehicle/wzairplaneproperty.h"

namespace {

double Clamp(const double &value, const double &low, const double &high)
{
    return value < low ? low : (value > high ? high : value);
}

const double radarStep[] = {0.0, 5.0, 10.0, 25.0, 50.0, 100.0};
const int numRadarStep = (int)(sizeof(radarStep) / sizeof(radarStep[0]));

int RadarStepOf(const double &range)  // -1 off the steps
{
    for (int i = 0; i < numRadarStep; ++i) {
        if (fabs(range - radarStep[i]) <= KxTolerance) {
            return i;
        }
    }
    return -1;
}

}  // namespace

void WzAirplaneProperty::SetBrake(const double &value)
{
    controlBrake = Clamp(value, 0.0, 1.0);
}

void WzAirplaneProperty::SetSpoiler(const double &value)
{
    controlSpoiler = Clamp(value, 0.0, 1.0);
}

void WzAirplaneProperty::SetFlap(const double &value)
{
    controlFlap = Clamp(value, 0.0, 1.0);
}

void WzAirplaneProperty::SetVgw(const double &value)
{
    controlVgw = Clamp(value, 0.0, 1.0);
}

void WzAirplaneProperty::SetThrustReverser(const double &value)
{
    controlThrustReverser = Clamp(value, 0.0, 1.0);
}

void WzAirplaneProperty::SetElvTrim(const double &value)
{
    controlElevatorTrim = Clamp(value, -1.0, 1.0);
}

void WzAirplaneProperty::SetRudder(const double &value)
{
    rudderUser = Clamp(value, -1.0, 1.0);
}

void WzAirplaneProperty::SetPropellerAll(const double &value)
{
    for (long i = 0; i < propellerLever.GetN(); ++i) {
        propellerLever[i] = value;
    }
}

void WzAirplaneProperty::ToggleLight(void)
{
    const KXBOOL on = (beaconLight == KXTRUE ? KXFALSE : KXTRUE);
    beaconLight = navLight = strobeLight = landingLight = on;
}

void WzAirplaneProperty::IncreaseRadarRange(void)
{
    const int step = RadarStepOf(radarRange);
    radarRange = (step < 0 || step == numRadarStep - 1) ? radarStep[0] : radarStep[step + 1];
}

void WzAirplaneProperty::ReduceRadarRange(void)
{
    const int step = RadarStepOf(radarRange);
    radarRange = (step <= 0) ? radarStep[numRadarStep - 1] : radarStep[step - 1];
}

void WzAirplaneProperty::ToggleRadarRange(int direction)
{
    if (direction >= 0) {
        IncreaseRadarRange();
    } else {
        ReduceRadarRange();
    }
}

double WzAirplaneProperty::GetCurrentRadarRange(void) const
{
    return CheckRadarInop() == KXTRUE ? 0.0 : radarRange;
}

void WzAirplaneProperty::SetVorStation(int receiver, unsigned int key)
{
    if (receiver == 0 || receiver == 1) {
        vorKey[receiver] = key;
    }
}

unsigned int WzAirplaneProperty::GetVorStationKey(int receiver) const
{
    return (receiver == 0 || receiver == 1) ? vorKey[receiver] : WzSimulationLookup::nullSearchKey;
}

void WzAirplaneProperty::SetVorObs(int receiver, const double &obsAngle)
{
    if (receiver == 0 || receiver == 1) {
        obs[receiver] = obsAngle;
    }
}

double WzAirplaneProperty::GetVorObs(int receiver) const
{
    return (receiver == 0 || receiver == 1) ? obs[receiver] : obs[0];
}

void WzAirplaneProperty::SetPendingVorKvnId(int receiver, int id)
{
    if (receiver == 0 || receiver == 1) {
        pendingNavStation[receiver] = id;
    }
}

int WzAirplaneProperty::GetPendingVorKvnId(int receiver) const
{
    return (receiver == 0 || receiver == 1) ? pendingNavStation[receiver] : 0;
}
