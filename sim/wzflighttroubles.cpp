// Random troubles of the user's airplane: the periodic check, the troubles a reliability
// allows, and carrying one out.

#include "app/wzrandom.h"
#include "base/kxprintf.h"
#include "sim/wzflightevents.h"
#include "sim/wzflighttroubles.h"
#include "sim/wzsimulation.h"

namespace {

const double troubleCheckInterval = 10.0;           // s; successive checks lie at least twice this apart
const double gearLockLowHeight = 60.9599999073408;  // m (200 ft) above the ground
const double gearLockDownLever = 0.8;               // the lever above this counts as down
const double gearLockStuckLever = 0.6;              // where the lever sticks in the air

// The troubles that become possible below each reliability, in the order of the draw's list.
struct TroubleBand {
    int below;
    WZAIRCRAFTTROUBLE trouble;
};
const TroubleBand troubleBand[] = {
    {100, WZTROUBLE_GEARLOCK},  {90, WZTROUBLE_AUTOPILOT}, {90, WZTROUBLE_FLAP},    {90, WZTROUBLE_RADAR},    {80, WZTROUBLE_ALTIMETER},
    {80, WZTROUBLE_VSI},        {70, WZTROUBLE_VOR},       {70, WZTROUBLE_ADF},     {60, WZTROUBLE_AIRSPEED}, {50, WZTROUBLE_ATTITUDE},
    {40, WZTROUBLE_HUDFLICKER}, {30, WZTROUBLE_POWER70},   {20, WZTROUBLE_POWER30}, {20, WZTROUBLE_POWER0},
};

}  // namespace

WzFlightTroubles::WzFlightTroubles(WzSimulation &sim) : sim(sim) {}

// The first check comes after 10 s of flight; each check moves the timer 10 s past the
// clock, so the next one waits 20 s.
void WzFlightTroubles::SimPlayerAircraftGetTrouble(void)
{
    WzAirplane *air = sim.GetPlayerAirplane();
    const double currentTime = sim.CurrentTime();
    if (air == nullptr || currentTime <= aircraftTroubleTimer + troubleCheckInterval) {
        return;
    }
    aircraftTroubleTimer = currentTime + troubleCheckInterval;
    const double r = (double)WzRand() / 2147483647.0;
    const WzFlightConfig &cfg = sim.GetConfig();
    if (cfg.troubleFrequency / 360.0 > r) {
        SendAircraftRandomTrouble(*air, cfg.reliability, KXTRUE);
    }
}

KxArray<WZAIRCRAFTTROUBLE, 16> WzFlightTroubles::PossibleAircraftTrouble(int reliability)
{
    KxArray<WZAIRCRAFTTROUBLE, 16> possible;
    for (const TroubleBand &band : troubleBand) {
        if (reliability < band.below) {
            possible.AppendItem(band.trouble);
        }
    }
    return possible;
}

void WzFlightTroubles::SendAircraftRandomTrouble(WzAirplane &air, int reliability, KXBOOL record)
{
    const KxArray<WZAIRCRAFTTROUBLE, 16> possible = PossibleAircraftTrouble(reliability);
    if (possible.GetN() > 0) {
        SendAircraftTrouble(air, possible[WzRand() % (int)possible.GetN()], record);
    }
}

// The gear lock stops the next gear movement part way while the airplane is on or near the
// ground or its gear is up; in the air with the gear down it sticks at once, silently.
void WzFlightTroubles::SendAircraftTrouble(WzAirplane &air, WZAIRCRAFTTROUBLE trouble, KXBOOL record)
{
    if (trouble < WZTROUBLE_GEARLOCK || WZTROUBLE_POWER0 < trouble) {
        return;
    }
    KxPrintf("%s\n", WzGetAircraftTroubleText(trouble));
    WzAirplaneProperty &prop = air.Prop();
    if (trouble == WZTROUBLE_GEARLOCK) {
        const WZFLIGHTSTATE state = prop.GetFlightState();
        WzFlightControl &userInput = sim.GetUserInput();
        if (state == WZGROUNDSTATIC || state == WZGROUND || prop.GetAGL() <= gearLockLowHeight || userInput.ctlLandingGear <= gearLockDownLever) {
            userInput.gearMalfunction = KXTRUE;
        } else {
            userInput.ctlLandingGear = gearLockStuckLever;
            sim.MuteNextGearSound();
        }
        return;
    }
    if (trouble == WZTROUBLE_AUTOPILOT) {
        air.SetAutopilot(nullptr);
    }
    const KxAtt3 &att = prop.GetAttitude();
    const double altitude = prop.GetTrueAltitude();
    KxString cmd;
    switch (trouble) {
    case WZTROUBLE_AIRSPEED:
        prop.MakeUpAircraftTroubleCommand(cmd, trouble, altitude, prop.GetVelocity(), 0.0);
        break;
    case WZTROUBLE_ALTIMETER:
        prop.MakeUpAircraftTroubleCommand(cmd, trouble, altitude, 0.0, 0.0);
        break;
    case WZTROUBLE_ATTITUDE:
        prop.MakeUpAircraftTroubleCommand(cmd, trouble, att.h(), att.p(), att.b());
        break;
    default:
        prop.MakeUpAircraftTroubleCommand(cmd, trouble, 0.0, 0.0, 0.0);
        break;
    }
    SendTroubleCommand(air, cmd, record);
}

void WzFlightTroubles::ClearAircraftTrouble(WzAirplane &air, WZAIRCRAFTTROUBLE trouble, KXBOOL record)
{
    KxString cmd;
    air.Prop().MakeUpClearAircraftTroubleCommand(cmd, trouble);
    SendTroubleCommand(air, cmd, record);
}

void WzFlightTroubles::SendTroubleCommand(WzAirplane &air, const KxString &cmd, KXBOOL record)
{
    if (cmd.Strlen() == 0) {
        return;
    }
    if (record == KXTRUE) {
        sim.GetEvents().SendRecordedAirCommand(air, cmd.Txt());
    } else {
        air.Prop().SendCommand(cmd.Txt());
    }
}
