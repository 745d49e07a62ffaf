/*
 * Runs a timed tank mission from a single piece of state, the time left. StartSimulation prepares
 * the field and sets the clock back, OnInterval turns the elapsed time into a number of enemy
 * tanks for the mission traffic, and Draw2D shows the same clock. Nothing of the clock is saved.
 */
#include "airshow/wzsimextension_closeairsupport.h"

#include "airshow/wzextensionoverlay.h"
#include "airshow/wzmissionextension.h"
#include "app/wzrandom.h"
#include "sim/wzmissiontraffic.h"
#include "sim/wzsimulation.h"

const char *WzSimExtension_CloseAirSupport::Ident(void)
{
    return "CLOSEAIRSUPPORT";
}

std::shared_ptr<WzSimExtensionBase> WzSimExtension_CloseAirSupport::Generate(void)
{
    return std::make_shared<WzSimExtension_CloseAirSupport>();
}

WzSimExtensionRegistry::Generator WzSimExtension_CloseAirSupport::Generator(void)
{
    return &Generate;
}

const char *WzSimExtension_CloseAirSupport::GetIdent(void) const
{
    return Ident();
}

// Without an airplane of the user no side is the enemy's, and no ground object is changed.
void WzSimExtension_CloseAirSupport::StartSimulation(WzSimulation &sim)
{
    const WzAirplane *player = sim.GetPlayerAirplane();
    if (player != nullptr) {
        const WZIFF userSide = player->GetIff();
        WzDisarmGroundObjects(sim, [userSide](const WzGround &gnd) { return gnd.GetIff() != userSide; });
    }
    WzSeedRandomFromClock();
    // An object flown a second time still holds the old clock, so it has to be set back here and
    // not only at construction.
    timeRemain = timeLimit;
    sim.GetMissionTraffic().GenerateTank(numFriendlyTank, WzMissionTraffic::missionGroundFlag, KXTRUE, friendlyTankIff, friendlyRegionId, -1);
}

void WzSimExtension_CloseAirSupport::OnInterval(WzSimulation &sim, double dt)
{
    if (sim.Paused() == KXTRUE) {
        return;
    }
    // The clock moves before it is tested, so the step that brings it to zero or below asks for no
    // more tanks.
    timeRemain -= dt;
    if (timeRemain > 0.0) {
        // The number is worked out afresh from the clock, with no wave counter to keep. With 770 s
        // left, 130 s have passed: two full periods on top of the first three tanks make 5. Seven
        // periods, 420 s, bring it to the limit of 10.
        const int wanted = WzMissionWaveSize(timeLimit - timeRemain, wavePeriod, firstNumTank, maxNumTank);
        sim.GetMissionTraffic().GenerateTank(wanted, WzMissionTraffic::enemyTankFlags, KXTRUE, enemyTankIff, enemyRegionId, enemyTankStrength);
    }
}

void WzSimExtension_CloseAirSupport::Draw2D(const WzSimulation &, int windowId, int windowWidth, int, KxArray<LowerLeftAndBitmap> &pictures) const
{
    WzAppendRemainingTimeBanner(windowId, windowWidth, timeRemain, pictures);
}

KxArray<KxString> WzSimExtension_CloseAirSupport::Serialize(const WzSimulation &) const
{
    // The empty array means that no record lines follow the prefix.
    return WzMissionExtensionLines(LinePrefix(), KxArray<KxString>());
}

KXRESULT WzSimExtension_CloseAirSupport::ProcessCommand(WzSimulation &, const KxConstArrayMask<KxString> &)
{
    return KXOK;
}
