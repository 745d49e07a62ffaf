/*
 * Runs an interception against attackers that come in growing waves, with wingmen at the user's
 * side. One clock governs both: OnInterval derives the elapsed time from the time left, sizes the
 * attack by it and decides whether wingmen are due. StartSimulation must run first to set that
 * clock back, and the set-up record, filled by the constructor or by ProcessCommand, gives the
 * numbers.
 */
#include "airshow/wzsimextension_interceptmission.h"

#include "airshow/wzextensionoverlay.h"
#include "airshow/wzmissionextension.h"
#include "app/wzrandom.h"
#include "sim/wzmissiontraffic.h"
#include "sim/wzsimulation.h"

const char *WzSimExtension_InterceptMission::Ident(void)
{
    return "INTERCEPT";
}

std::shared_ptr<WzSimExtensionBase> WzSimExtension_InterceptMission::Generate(void)
{
    return std::make_shared<WzSimExtension_InterceptMission>();
}

WzSimExtensionRegistry::Generator WzSimExtension_InterceptMission::Generator(void)
{
    return &Generate;
}

WzSimExtension_InterceptMission::WzSimExtension_InterceptMission(const WzInterceptMissionInfo &info) : missionInfo(info) {}

const char *WzSimExtension_InterceptMission::GetIdent(void) const
{
    return Ident();
}

// The field's own ground objects lose their weapons too: the attackers meet only the user
// and the wingmen.
void WzSimExtension_InterceptMission::StartSimulation(WzSimulation &sim)
{
    WzSeedRandomFromClock();
    // The predicate accepts every object without looking at its side, unlike a choice by side or
    // by the user's own object.
    WzDisarmGroundObjects(sim, [](const WzGround &) { return true; });
    timeRemain = timeLimit;
}

// A paused flight keeps its clock, but the attackers and wingmen are still topped up.
void WzSimExtension_InterceptMission::OnInterval(WzSimulation &sim, double dt)
{
    if (sim.Paused() != KXTRUE) {
        timeRemain -= dt;
    }
    // Computed outside the pause test because both requests below need it. While paused it stands
    // still, so the same number of attackers is asked for again.
    const double elapsed = timeLimit - timeRemain;
    if (timeRemain > 0.0) {
        // With 500 s left, 400 s have passed: three full periods added to the first attacker give
        // 4, or the set-up's maximum if that is lower.
        const int wanted = WzMissionWaveSize(elapsed, wavePeriod, 1, missionInfo.attackerInfo.maxNumAttacker);
        sim.GetMissionTraffic().GenerateAttackerAirplane(wanted, missionInfo.attackerInfo, spawnDistance, KXFALSE, attackerSpeed);
    }
    // Kept apart from the test of the time left, as elapsed goes on growing past 900 s and wingmen
    // are still wanted then. The comparison is strict, so at exactly 10 s none are made yet.
    if (elapsed > wingmanDelay) {
        sim.GetMissionTraffic().GenerateFriendlyAirplane(missionInfo);
    }
}

void WzSimExtension_InterceptMission::Draw2D(const WzSimulation &, int windowId, int windowWidth, int, KxArray<LowerLeftAndBitmap> &pictures) const
{
    WzAppendRemainingTimeBanner(windowId, windowWidth, timeRemain, pictures);
}

KxArray<KxString> WzSimExtension_InterceptMission::Serialize(const WzSimulation &) const
{
    return WzMissionExtensionLines(LinePrefix(), missionInfo.Encode());
}

KXRESULT WzSimExtension_InterceptMission::ProcessCommand(WzSimulation &, const KxConstArrayMask<KxString> &argv)
{
    // The decoder changes the record in place, so members that no line mentions keep the values
    // the object was made with.
    return missionInfo.Decode(WzMissionRecordWords(argv));
}
